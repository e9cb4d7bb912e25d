#pragma once
// The stock count's print "fabContagemEstoque.rtm": over the count being made (its preview)
// or over the adjusted items of a period (the listing). The template shows a product's kind
// by its name and a translated legend.
#include "data/feedmill/ContagemEstoque.h"

#include <memory>

class TConjuntoDadosMemoria;
class TRelatorio;

extern const QString kModeloContagemEstoque;  // "fabContagemEstoque.rtm"
extern const QString kLegendaContagemEstoque;

// The rows of the count as the listing's query names them: Tipo, dtAcerto, cdProduto,
// nmProduto, nmGrupo, Estoque, Contagem, qtDiferenca.
std::shared_ptr<TConjuntoDadosMemoria> ConjuntoContagemEstoque(const QList<TItemContagem>& itens, const QDate& data);
// "Ingrediente", "Núcleo" or "Ração" (translated) for the kind letter; the letter otherwise.
QString NomeTipoProduto(const QString& letra);
// Binds the template's kind-name and legend handlers.
void LigaEventosContagemEstoque(TRelatorio& relatorio);
