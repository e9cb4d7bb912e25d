#pragma once
// The current farm's choice, phase by phase, of the closed-lot report's columns
// (emrConfigRelDesempLote out of emrCamposRelDesempLote) and of the lot card's operations
// (emrConfigRelFichaLote out of emrCamposRelFichaLote). A chosen row keeps the phase the opener
// gave in cdFase and the group number in `ordem`: rows are read by group and code. Each
// catalogue carries its own condition on the offered rows (the carcass-typing group, the
// operations a phase has), which holds for what is listed, sent one by one and sent all at
// once. No transaction here: the picker holds one while it is open.
#include <QList>
#include <QString>

class TvdQuery;

namespace SelecaoCamposFase {

struct TCatalogo {
    QString origem;    // catalogue table (alias C in the statements)
    QString selecao;   // the farms' choice
    QString condicao;  // " AND ..." on C, empty for none
};

struct TGrupoCampos {
    int ordemGrupo = 0;
    QString grupo;  // caption key
};

// The closed-lot columns for the phase: the carcass-typing group (4) only in finishing on a farm
// that types carcasses (`tipificacao` the farm's flag; anything but "N" counts).
TCatalogo LotesFechados(int fase, const QString& tipificacao);
// The farm's carcass-typing flag (emrEmpresa.flTipificacaoCarcaca).
QString TipificacaoGranja(TvdQuery& q);

// The farm settings the lot card's operations depend on.
struct TGranjaFicha {
    QString preCreche = QStringLiteral("N"), creche = QStringLiteral("N"), recria = QStringLiteral("N");
    QString sistema = QStringLiteral("U");  // production system letter
    int ultimaFaseLote = 0;
    // The current farm's.
    static TGranjaFicha Atual();
};
// The operations' filter for the phase, as " AND ..." on C: weaning entries (1) only in the first
// lot phase, phase transfers in (3) never there nor on a finishing-only system, declassified
// sales (6) never on a "U" system and declassification (10) only there, phase transfers out (11)
// never in the farm's last lot phase. Flags and letter go in as quoted literals.
QString FiltroOperacoes(int fase, const TGranjaFicha& g);
TCatalogo FichaLote(int fase, const TGranjaFicha& g);

QList<TGrupoCampos> Grupos(TvdQuery& q, const TCatalogo& c);
// The catalogue's rows of the group the farm has not chosen in the phase, by code.
void AbreDisponiveis(TvdQuery& q, const TCatalogo& c, int fase, int grupo);
// The farm's chosen rows of the phase (E.*, C.grupo), of one group or, with `grupo` < 0, of all.
void AbreSelecionados(TvdQuery& q, const TCatalogo& c, int fase, int grupo);
int ContaSelecionados(TvdQuery& q, const TCatalogo& c, int fase);
// The catalogue's rows (C.*) the farm chose in the phase, by group and code: what a report built
// from the choice lays out.
void AbreCamposEscolhidos(TvdQuery& q, const TCatalogo& c, int fase);
// Adds the row to the farm's choice of the phase unless it is there or the condition refuses it:
// true when added.
bool Envia(TvdQuery& q, const TCatalogo& c, int fase, qint64 cdCampo);
// Adds every row of the group the condition allows and the farm has not chosen in the phase.
void EnviaTodos(TvdQuery& q, const TCatalogo& c, int fase, int grupo);
int ContaDisponiveis(TvdQuery& q, const TCatalogo& c, int fase, int grupo);
void Retira(TvdQuery& q, const TCatalogo& c, int fase, qint64 cdCampo);
// Takes out the farm's rows of the phase and group; the other groups and phases stay.
void RetiraTodos(TvdQuery& q, const TCatalogo& c, int fase, int grupo);

}  // namespace SelecaoCamposFase
