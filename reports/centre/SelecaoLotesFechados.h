#pragma once
// The closed-lot page's choice between a period and an explicit list of lots, kept in the work
// table GrupoLotes of the logged-in user (rows of the current farm, in Ordem order); the list
// is what the closed-lot performance and the drill-down lists read.
#include <QString>
#include <QStringList>

class TfmrRelManejo;
class TvdConnection;

// ---- without a window
// The list view's captions: "<Ordem>:  <lot name>", one per lot of the current farm.
QStringList ItensGrupoLotes(TvdConnection& conexao);
// The lot codes of the current farm's group, in Ordem order.
QStringList CodigosGrupoLotes(TvdConnection& conexao);
// Empties the current farm's group.
void LimpaGrupoLotes(TvdConnection& conexao);

// ---- the page
// Adds "rgFormaSelecao", the list box "gbListaLotes" with "ListaLotes", the picker and clear links.
void CriaSelecaoLotesFechados(TfmrRelManejo& janela);
// The period box only for "Dentro do período"; the list for "Em uma lista de lotes", which
// re-creates the group empty each time it is chosen.
void rgFormaSelecaoClick(TfmrRelManejo& janela);
void CarregaListaLotes(TfmrRelManejo& janela);
// The page picks its lots by list ("Em uma lista de lotes") rather than by period.
bool SelecionaLotesPorLista(const TfmrRelManejo& janela);
// The comma-separated codes of the group when the page selects by list ("" by period); an empty
// list is refused with "A lista deve conter ao menos um Lote" (the print stops).
QString RetornaLotesSelecionados(TfmrRelManejo& janela);
// Appends the group's codes to the list, comma-separated (no check for an empty group).
void RetornaListaLotesGrupo(TfmrRelManejo& janela, QString& lista);
