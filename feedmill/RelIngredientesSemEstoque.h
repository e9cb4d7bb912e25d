#pragma once
// The print of what a failed production lacks, "fabIngredienteSemEstoque.rtm": one line per
// controlled ingredient or nucleus of the formula with the quantity needed, the stock there is
// and what is missing.
#include "data/herd/IngredientesSemEstoque.h"

#include <functional>
#include <memory>

class QWidget;
class TConjuntoDadosMemoria;
class TfvdFormPreview2002;
class TvdConnection;

extern const QString kModeloIngredientesSemEstoque;  // "fabIngredienteSemEstoque.rtm"

// The rows as the template names them: Tipo, cdProduto, nmProduto, Necessario, Estoque, Falta
// (what is missing, never below 0).
std::shared_ptr<TConjuntoDadosMemoria> ConjuntoIngredientesSemEstoque(const QList<TItemSemEstoque>& itens);
// The preview of the list (tests keep it through `mostra`; by default shown modally).
void VisualizaIngredientesSemEstoque(QWidget* pai, TvdConnection* conexao, const QList<TItemSemEstoque>& itens,
                                     const std::function<void(TfvdFormPreview2002&)>& mostra = {});
