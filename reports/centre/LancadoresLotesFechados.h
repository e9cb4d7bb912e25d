#pragma once
// The complete closed-lot report of the report centre: one row per closed lot of the phase, one
// column per index the farm chose in the closed-lot column picker, the phase's totals below. Its
// template holds only the fixed parts; the columns are laid out when it prints. The layout is
// built without a window.
#include <QList>
#include <QString>
#include <functional>

class TfmrRelManejo;
class TvdQuery;
struct TModeloRelatorio;

// One chosen column (a row of emrCamposRelDesempLote).
struct TCampoLotesFechados {
    int cdCampo = 0;
    QString grupo;       // caption key of the group
    QString nmCampoRel;  // caption key of the header
    QString nmCampo;     // data field of the lot rows and of the totals
    QString descricao;
    QString formato;
    int alinhamento = 0;  // 0 left, 1 centred, 2 right
    double tamanho = 0;   // millimetres
    bool somatorio = false;
};
// The rows of an open query of the chosen columns (SelecaoCamposFase::AbreCamposEscolhidos).
QList<TCampoLotesFechados> CamposLotesFechados(TvdQuery& q);

// The data sets the built report reads: the lots and the phase's totals.
inline const char* kDadosLinhasLotesFechados = "ppGeral";
inline const char* kDadosTotaisLotesFechados = "ppTotais";
// Where the chosen columns start: the template's lot column occupies the left.
constexpr double kInicioColunasLotesFechados = 21;

// The width in millimetres a group caption takes (8 pt, bold italic).
double LarguraLegendaLotesFechados(const QString& texto);
using TMedidaLegenda = std::function<double(const QString&)>;

// Adds the columns to the loaded template `m` (its header band's "ppShape1" marks where the
// column headings start), sizes "ppShape1", "ppShape2", "ppLine2" and "ppLine4" to them and turns
// the page portrait, with "Titulo" and "Periodo" 60 mm narrower, when they end before 200 mm.
// `rotuloConvAjustada` heads the adjusted-conversion column (the lot rows' nmCampoConvAosXDias).
// Returns where the last column ends.
double MontaRelatorioLotesFechados(TModeloRelatorio& m, const QList<TCampoLotesFechados>& campos, const QString& rotuloConvAjustada,
                                   const TMedidaLegenda& medida = LarguraLegendaLotesFechados);

// The partner chosen on the closed-lot page ("P&arceiro", shown to finishing-system farms only):
// its code, name and the lookup's label; all empty when the box is hidden or nothing is chosen.
struct TParceiroLotesFechados {
    QString codigo, nome, rotulo;
};
TParceiroLotesFechados ParceiroLotesFechados(const TfmrRelManejo& janela);

void RegistraLancadoresLotesFechados(TfmrRelManejo& janela);
