#pragma once
// The print of what a refused production needs, "fabIngredienteSemEstoque.rtm": one line per
// controlled ingredient or nucleus of the formula with the quantity needed, the stock there is
// and what is missing. Shared by the mill's productions and sales and the farm's feed launch.
#include "data/herd/IngredientesSemEstoque.h"

#include <functional>
#include <memory>

class QWidget;
class TConjuntoDadosMemoria;
class TfvdFormPreview2002;
class TvdConnection;

extern const QString kModeloIngredientesSemEstoque;   // "fabIngredienteSemEstoque.rtm"
extern const QString kPerguntaIngredientesSemEstoque;  // the question a refused production asks

// The rows as the template names them: Tipo, cdProduto, nmProduto, Necessario, Estoque, Falta
// (what is missing; empty for an item whose stock suffices).
std::shared_ptr<TConjuntoDadosMemoria> ConjuntoIngredientesSemEstoque(const QList<TItemSemEstoque>& itens);
// The preview of the list (tests keep it through `mostra`; by default shown modally).
void VisualizaIngredientesSemEstoque(QWidget* pai, TvdConnection* conexao, const QList<TItemSemEstoque>& itens,
                                     const std::function<void(TfvdFormPreview2002&)>& mostra = {});
// Asks whether to see the list and previews it on "Sim".
void PerguntaIngredientesSemEstoque(QWidget* pai, TvdConnection* conexao, const QList<TItemSemEstoque>& itens,
                                    const std::function<void(TfvdFormPreview2002&)>& mostra = {});
