/*
 * Supplies the stock count template with its rows, one per counted item, and with the two handlers
 * it calls by name. The rows live in memory, so no query is needed to print a count in progress.
 */
#include "feedmill/RelContagemEstoque.h"

#include "core/text/Traduz.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"

const QString kModeloContagemEstoque = QStringLiteral("fabContagemEstoque.rtm");
const QString kLegendaContagemEstoque =
    QStringLiteral("Diferença = Contagem - Estoque. Diferença negativa: perda (saída do estoque); positiva: sobra (entrada no estoque).");

// Values are added by position and must follow the column list. An invalid date becomes a null
// value, and a code that is not a number becomes 0.
std::shared_ptr<TConjuntoDadosMemoria> ConjuntoContagemEstoque(const QList<TItemContagem>& itens, const QDate& data) {
    auto c = std::make_shared<TConjuntoDadosMemoria>(QStringList{QStringLiteral("Tipo"), QStringLiteral("dtAcerto"), QStringLiteral("cdProduto"),
                                                                 QStringLiteral("nmProduto"), QStringLiteral("nmGrupo"), QStringLiteral("Estoque"),
                                                                 QStringLiteral("Contagem"), QStringLiteral("qtDiferenca")});
    for (const TItemContagem& i : itens)
        c->AdicionaLinha({i.tipo, data.isValid() ? QVariant(data) : QVariant(), i.cdProduto.toLongLong(), i.nmProduto, i.nmGrupo,
                          i.estoqueAtual, i.contagem, i.Diferenca()});
    return c;
}

// Spaces and case are ignored, so " i " gives "Ingrediente"; an unknown letter returns exactly as
// it came.
QString NomeTipoProduto(const QString& letra) {
    const QString l = letra.trimmed().toUpper();
    if (l == QLatin1String("I")) return Traduz(QStringLiteral("Ingrediente"));
    if (l == QLatin1String("N")) return Traduz(QStringLiteral("Núcleo"));
    if (l == QLatin1String("R")) return Traduz(QStringLiteral("Ração"));
    return letra;
}

// The event names must match those in the template. The first handler replaces the kind letter
// already in the text.
void LigaEventosContagemEstoque(TRelatorio& relatorio) {
    relatorio.RegistraEventoTexto(QStringLiteral("eventoTipoProduto"), [](TComponenteImpresso&, QString& texto) { texto = NomeTipoProduto(texto); });
    relatorio.RegistraEvento(QStringLiteral("eventoLegenda"), [](TComponenteImpresso& c) {
        c.texto = Traduz(kLegendaContagemEstoque, QStringLiteral("msg_LegendaRelAcertoEstoqueFabricaRacao1"));
    });
}
