/*
 * Describes the material store's reports by id: which ones the farm sees, the template each uses,
 * the query that fills it and the adjustments made before printing. The id from
 * ItensRelAlmoxarifado is what links the functions, and each one chooses by it. The stock and cost
 * figures must be rebuilt with RecalculaEstoqueCustoMateriais before ConsultaRelAlmoxarifado runs
 * a report for which RelatorioUsaEstoqueCusto answers true; the query does not do it itself.
 */
#include "finance/RelAlmoxarifado.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/vdComum.h"

// Captions stay untranslated here. The id tells the reports apart, since several share the page
// "TabSheet1".
QList<TItemRelAlmoxarifado> ItensRelAlmoxarifado(bool vendeMaterial, const QString& integradora) {
    const QString listagens = QStringLiteral("Listagens"), gerenciais = QStringLiteral("Gerenciais");
    QList<TItemRelAlmoxarifado> r;
    r << TItemRelAlmoxarifado{listagens, QStringLiteral("Compra de Material"), QStringLiteral("TabSheet1"), RelAlmoxarifado::Compra};
    if (vendeMaterial)
        r << TItemRelAlmoxarifado{listagens, QStringLiteral("Venda de Material"), QStringLiteral("TabSheet1"), RelAlmoxarifado::Venda};
    r << TItemRelAlmoxarifado{listagens, QStringLiteral("Consumo de Material"), QStringLiteral("TabSheet1"), RelAlmoxarifado::Consumo};
    // Both names are uppercased, so the spelling of the integrator's case does not matter.
    if (integradora.toUpper() != Integradoras::Pollenta.toUpper())
        r << TItemRelAlmoxarifado{listagens, QStringLiteral("Acerto de Estoque"), QStringLiteral("TabSheet2"), RelAlmoxarifado::Acerto};
    r << TItemRelAlmoxarifado{gerenciais, QStringLiteral("Estoque"), QStringLiteral("TabSheet1"), RelAlmoxarifado::Estoque};
    r << TItemRelAlmoxarifado{gerenciais, QStringLiteral("Movimentação de Material"), QStringLiteral("TabSheet1"),
                              RelAlmoxarifado::Movimentacao};
    return r;
}

// The word is part of a template's file name, not just a text: changing it changes the file
// ModeloRelAlmoxarifado asks for.
QString PalavraRelAlmoxarifado(int id) {
    if (id == RelAlmoxarifado::Compra || id == RelAlmoxarifado::Venda) return QStringLiteral("Compra");
    if (id == RelAlmoxarifado::Consumo) return QStringLiteral("Consumo");
    return {};
}

// A sale uses the purchase template. By entity, both give "mrMaterialCompraGroupFornecedor.rtm",
// and the callbacks supply the title and column that differ. `porEntidade` has no effect on the
// last three reports.
QString ModeloRelAlmoxarifado(int id, bool porEntidade) {
    switch (id) {
    case RelAlmoxarifado::Compra:
    case RelAlmoxarifado::Venda:
    case RelAlmoxarifado::Consumo:
        return QStringLiteral("mrMaterial") + PalavraRelAlmoxarifado(id) +
               (porEntidade ? QStringLiteral("GroupFornecedor.rtm") : QStringLiteral("GroupMaterial.rtm"));
    case RelAlmoxarifado::Estoque: return QStringLiteral("mrMaterialEstoque.rtm");
    case RelAlmoxarifado::Movimentacao: return QStringLiteral("mrMovimentacao.rtm");
    case RelAlmoxarifado::Acerto: return QStringLiteral("mrAcertoEstoqueMaterial.rtm");
    default: return {};
    }
}

QDate DataEstoqueRelAlmoxarifado(const QDate& fim) { return fim.isValid() ? fim : HojePrograma(); }

// True for the ids 1 to 5. The adjustment report lists movements only, and 0 means no report
// chosen.
bool RelatorioUsaEstoqueCusto(int id) { return id != RelAlmoxarifado::Acerto && id > 0 && id <= RelAlmoxarifado::Movimentacao; }

void RecalculaEstoqueCustoMateriais(TvdConnection& conexao) {
    TvdQuery q(&conexao);
    mrSQLFirebird.CalculaEstoqueCustoMaterial(q, {});
}

// Opens the query that belongs to the id; an unknown id gives an empty set instead of null, so the
// caller can use the result without a test.
std::shared_ptr<const IConjuntoDados> ConsultaRelAlmoxarifado(TvdConnection& conexao, const TParametrosRelAlmoxarifado& p) {
    TvdQuery q(&conexao);
    const bool ativos = !p.inativos;
    switch (p.id) {
    case RelAlmoxarifado::Compra:
    case RelAlmoxarifado::Venda:
    case RelAlmoxarifado::Consumo: {
        // Movement letters: "C" purchase, "V" sale and "U" consumption; the adjustment below asks
        // for "A".
        const QString tipo = p.id == RelAlmoxarifado::Compra ? QStringLiteral("C") : p.id == RelAlmoxarifado::Venda ? QStringLiteral("V")
                                                                                                                   : QStringLiteral("U");
        mrSQLFirebird.AbreRelMovMaterial(q, tipo, p.inicio, p.fim, p.cdMaterial, p.cdEntidade, p.cdGranja, p.tipoParceiro,
                                         p.porEntidade ? QStringLiteral("E") : QStringLiteral("M"), ativos);
        break;
    }
    case RelAlmoxarifado::Estoque:
        // Stock is the position on a single date, so `inicio` is ignored. The movement report
        // takes the period as it was given.
        mrSQLFirebird.AbreEstoqueMaterialData(q, p.cdMaterial, DataEstoqueRelAlmoxarifado(p.fim), QStringLiteral("nmMaterial"), ativos);
        break;
    case RelAlmoxarifado::Movimentacao: mrSQLFirebird.AbreEstoqueMateriais(q, 0, p.inicio, p.fim, ativos); break;
    case RelAlmoxarifado::Acerto:
        // This call receives `inativos` itself, while the others receive its opposite. Swapping
        // the two would reverse the filter.
        mrSQLFirebird.RetornaMovimentosMaterial(q, {}, p.inicio, p.fim, p.cdMaterial, {}, {}, QStringLiteral("A"), p.inativos);
        break;
    default: return std::make_shared<TConjuntoDadosMemoria>();
    }
    return ConjuntoDaConsulta(q);
}

// Empty for consumption, stock and movement, which get no title from here.
QString TituloCallbackRelAlmoxarifado(int id) {
    switch (id) {
    case RelAlmoxarifado::Compra: return Traduz(QStringLiteral("Compra de Material"));
    case RelAlmoxarifado::Venda: return Traduz(QStringLiteral("Venda de Material"));
    case RelAlmoxarifado::Acerto: return Traduz(QStringLiteral("Acerto de Estoque"));
    default: return {};
    }
}

// Purchase and sale share a template, so the column's caption has to come from the id.
QString ColunaEntidadeRelAlmoxarifado(int id) {
    if (id == RelAlmoxarifado::Compra) return Traduz(QStringLiteral("Fornecedor"));
    if (id == RelAlmoxarifado::Venda) return Traduz(QStringLiteral("Comprador"));
    return {};
}

// Fills the adjustments specific to materials and leaves the work on the template to the shared
// AntesDeImprimirRelEstoqueProdutos. Call it once the template is loaded.
void AntesDeImprimirRelAlmoxarifado(TRelatorio& r, const TEventosRelAlmoxarifado& e) {
    TAjusteRelEstoqueProdutos a;
    a.titulo = e.titulo;
    a.periodo = e.periodo;
    // Only the purchase hides its costs; the sale keeps them although it prints from the same
    // template.
    a.ocultaCustos = e.id == RelAlmoxarifado::Compra;
    a.tituloCallback = TituloCallbackRelAlmoxarifado(e.id);
    a.colunaEntidade = ColunaEntidadeRelAlmoxarifado(e.id);
    a.eventoQuantidadeAcerto = QStringLiteral("ppDBTqtMaterialGetText");
    a.cor = e.cor;
    AntesDeImprimirRelEstoqueProdutos(r, a);
}
