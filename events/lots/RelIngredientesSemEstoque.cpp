/*
 * Turns the items that lack stock into an in-memory data set and previews it with a report
 * template. The question comes first, then the preview window, which builds the data set from the
 * same list of items.
 */
#include "events/lots/RelIngredientesSemEstoque.h"

#include "core/text/Mensagem.h"

#include "core/text/Traduz.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "ui/reports/fvdFormCustomRelGrafBase.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <algorithm>

const QString kModeloIngredientesSemEstoque = QStringLiteral("fabIngredienteSemEstoque.rtm");
const QString kPerguntaIngredientesSemEstoque =
    QStringLiteral("Não existe estoque suficiente para esta produção.\r\rDeseja visualizar os items de estoque que faltam?");

std::shared_ptr<TConjuntoDadosMemoria> ConjuntoIngredientesSemEstoque(const QList<TItemSemEstoque>& itens) {
    auto c = std::make_shared<TConjuntoDadosMemoria>(QStringList{QStringLiteral("Tipo"), QStringLiteral("cdProduto"), QStringLiteral("nmProduto"),
                                                                 QStringLiteral("Necessario"), QStringLiteral("Estoque"), QStringLiteral("Falta")});
    // Cells go in the order of the column names above, so both lists must change together.
    for (const TItemSemEstoque& i : itens) {
        // Any type other than "Nucleo" is printed as an ingredient.
        const QString tipo = Traduz(i.tipo == QLatin1String("Nucleo") ? QStringLiteral("Núcleo") : QStringLiteral("Ingrediente"));
        // Needing 120 with 45.5 in stock prints 74.5 missing; the result never drops below 0. An
        // item not marked as missing gets a null cell, not a zero.
        c->AdicionaLinha({tipo, i.codigo.toLongLong(), i.nome.trimmed(), i.necessario, i.estoque,
                          i.falta ? QVariant(std::max(0.0, i.necessario - i.estoque)) : QVariant()});
    }
    return c;
}

void VisualizaIngredientesSemEstoque(QWidget* pai, TvdConnection* conexao, const QList<TItemSemEstoque>& itens,
                                     const std::function<void(TfvdFormPreview2002&)>& mostra) {
    TfvdRelSimples janela(pai, conexao);
    janela.setObjectName(QStringLiteral("fabIngredienteSemEstoque"));
    // An empty function leaves the window's own way of showing the preview in place.
    if (mostra) janela.MostraPreview = mostra;
    janela.Base().TituloRelatorio = Traduz(QStringLiteral("Itens sem estoque"));
    janela.Visualiza(ConjuntoIngredientesSemEstoque(itens), kModeloIngredientesSemEstoque);
}

void PerguntaIngredientesSemEstoque(QWidget* pai, TvdConnection* conexao, const QList<TItemSemEstoque>& itens,
                                    const std::function<void(TfvdFormPreview2002&)>& mostra) {
    // Only 6, the "Sim" button, opens the preview.
    if (MensagemConfirmacao(kPerguntaIngredientesSemEstoque) == 6) VisualizaIngredientesSemEstoque(pai, conexao, itens, mostra);
}
