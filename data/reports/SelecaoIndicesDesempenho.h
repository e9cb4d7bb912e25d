#pragma once
// The current farm's choice of the grouped performance reports' indices (emrConfigRelDesempAgrup)
// out of the catalogue emrCamposRelDesempAgrup, phase by phase and group by group. A chosen row
// keeps the index's phase in cdFase and its group number in `ordem`: the rows are read by group
// and code, never by a position. No transaction here: the picker holds one while it is open.
#include <QList>
#include <QString>

class TvdQuery;

namespace SelecaoIndicesDesempenho {

struct TGrupoIndices {
    int ordemGrupo = 0;
    QString grupo;  // caption key
};

// The catalogue's groups of the phase, by group number.
QList<TGrupoIndices> Grupos(TvdQuery& q, int fase);
// The phases (1 to 6) the catalogue has indices for.
QList<int> FasesDoCatalogo(TvdQuery& q);
// Opens the indices of the phase and group the farm has not chosen (cdCampo, cdFase, ordemGrupo,
// descricao, grupo), by code.
void AbreDisponiveis(TvdQuery& q, int fase, int grupo);
// Opens the farm's chosen indices of the phase (cdCampo, cdEmpresa, descricao, ordem, cdFase,
// grupo), of one group or, with `grupo` < 0, of all, by group and code.
void AbreSelecionados(TvdQuery& q, int fase, int grupo);
// Adds the index to the farm's choice unless it is there: true when added.
bool Envia(TvdQuery& q, qint64 cdCampo);
// Adds every index of the phase and group the farm has not chosen.
void EnviaTodos(TvdQuery& q, int fase, int grupo);
void Retira(TvdQuery& q, qint64 cdCampo);
// Takes out the farm's indices of the phase and group; the other groups and phases stay.
void RetiraTodos(TvdQuery& q, int fase, int grupo);

// How an index is named on screen: the three low-birth-weight keys take the farm's caption
// (`rotuloBaixoPeso`), any other description its translation.
QString NomeIndice(const QString& descricao, const QString& rotuloBaixoPeso);

}  // namespace SelecaoIndicesDesempenho
