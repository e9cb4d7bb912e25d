#pragma once
// The double click on a lot or a sow of a grouped graph of the analysis centre opens the card of
// that lot or sow, filled in and sent to the screen, instead of adding a drill-down filter. Both
// cards belong to other libraries: they are created by class name ("TfmrFiltroRelFichaLote",
// "TfmrFiltroRelFichaMatriz") and reached through their properties and child controls.
#include <QString>

class TfmrGrafManejoNovo;
class TSerieGrafico;

namespace FichasGraficos {

extern const QString kMsgFichaLoteIndisponivel;  // "Não é possível acessar a ficha do lote selecionado"

// A growing-phase graph (ids 31 to 69) whose grouped graph lists lots (category 4).
bool ListaLotes(int cdItemId, int cdGrafico);
// A list of sows (category 100) of any graph.
bool ListaMatrizes(int cdGrafico);

// The double click of the grouped chart (a series and its point) or of its table (`serie` null,
// the table's row already current): the lot card or the sow card when the graph lists them,
// true then; false leaves the click to the drill-down.
bool AbreFichaDaCategoria(TfmrGrafManejoNovo& j, TSerieGrafico* serie, int indice);

// The complete card of the current row's lot ("ordem") for the selected phase; a code below 1
// gives the warning and opens nothing.
void AbreFichaLote(TfmrGrafManejoNovo& j);
// The card of the current row's sow ("cdMatriz"), its look-up over every sow of the farm.
void AbreFichaMatriz(TfmrGrafManejoNovo& j);

}  // namespace FichasGraficos
