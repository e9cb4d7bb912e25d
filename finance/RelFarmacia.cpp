/*
 * Supplies what each pharmacy report needs, chosen by its numeric id: the menu entry, the template
 * name, the titles, the rows and the adjustments of the loaded template. Id and grouping together
 * pick the template and the grouping letter of the query, so those two choices must agree.
 * ConsultaRelFarmacia returns the rows as a data set, and AntesDeImprimirRelFarmacia then passes
 * titles and flags to the shared stock report code before adding the pharmacy's own callbacks and
 * fields. Nothing here refreshes the vaccine costs on its own; RecalculaCustosVacinas is a
 * separate step for the caller.
 */
#include "finance/RelFarmacia.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/RelEstoqueProdutos.h"
#include "reportengine/Relatorio.h"
#include "ui/controls/vdComum.h"

// Entries are appended in list order, so the optional ones keep their place among the fixed ones:
// four entries at least, six when both the sale and the adjustment are included.
QList<TItemRelFarmacia> ItensRelFarmacia(bool vendeVacina, const QString& integradora) {
    const QString listagens = QStringLiteral("Listagens"), gerenciais = QStringLiteral("Gerenciais");
    QList<TItemRelFarmacia> r;
    r << TItemRelFarmacia{listagens, QStringLiteral("Compra de Vacina/Medicamento"), QStringLiteral("TabSheet1"), RelFarmacia::Compra};
    if (vendeVacina)
        r << TItemRelFarmacia{listagens, QStringLiteral("Venda de Vacina/Medicamento"), QStringLiteral("TabSheet1"), RelFarmacia::Venda};
    r << TItemRelFarmacia{listagens, QStringLiteral("Consumo de Vacina/Medicamento"), QStringLiteral("TabSheet1"), RelFarmacia::Consumo};
    // Both names are put in upper case so that the integrator matches whatever its capitals.
    if (integradora.toUpper() != Integradoras::Pollenta.toUpper())
        r << TItemRelFarmacia{listagens, QStringLiteral("Acerto de Estoque"), QStringLiteral("TabSheet2"), RelFarmacia::Acerto};
    r << TItemRelFarmacia{gerenciais, QStringLiteral("Estoque"), QStringLiteral("TabSheet1"), RelFarmacia::Estoque};
    r << TItemRelFarmacia{gerenciais, QStringLiteral("Movimentação de Vacina/Medicamento"), QStringLiteral("TabSheet1"),
                          RelFarmacia::Movimentacao};
    return r;
}

// Sales share the word of purchases, and ModeloRelFarmacia builds file names from it, so both
// reports load the same templates. Changing the word for sales would change the template looked
// for.
QString PalavraRelFarmacia(int id) {
    if (id == RelFarmacia::Compra || id == RelFarmacia::Venda) return QStringLiteral("Compra");
    if (id == RelFarmacia::Consumo) return QStringLiteral("Consumo");
    return {};
}

// Consumption grouped by type gives "mrVacina" + "Consumo" + "GroupTipo.rtm". The grouping matters
// only to the three movement listings, where an unknown value falls back to the vaccine grouping;
// an unknown id gives an empty name.
QString ModeloRelFarmacia(int id, int agrupamento) {
    switch (id) {
    case RelFarmacia::Compra:
    case RelFarmacia::Venda:
    case RelFarmacia::Consumo: {
        const QString grupo = agrupamento == RelFarmacia::PorTipo       ? QStringLiteral("GroupTipo.rtm")
                              : agrupamento == RelFarmacia::PorEntidade ? QStringLiteral("GroupFornecedor.rtm")
                                                                        : QStringLiteral("GroupVacina.rtm");
        return QStringLiteral("mrVacina") + PalavraRelFarmacia(id) + grupo;
    }
    case RelFarmacia::Estoque: return QStringLiteral("mrVacinaEstoque.rtm");
    case RelFarmacia::Movimentacao: return QStringLiteral("mrMovimentacao.rtm");
    case RelFarmacia::Acerto: return QStringLiteral("mrAcertoEstoqueVacinaMedicamento.rtm");
    default: return {};
    }
}

// Must stay in step with the grouping choice in ModeloRelFarmacia, including the fallback to
// vaccine, so that the rows arrive ordered for the groups the template prints.
QString LetraGrupoRelFarmacia(int agrupamento) {
    if (agrupamento == RelFarmacia::PorTipo) return QStringLiteral("T");
    if (agrupamento == RelFarmacia::PorEntidade) return QStringLiteral("E");
    return QStringLiteral("V");
}

// The text is left untranslated because the shared adjustment translates it when it fills the
// title. Stock with kind "M " gives "Estoque de Medicamento"; movement and adjustment ignore the
// kind and name both.
QString TituloRelFarmacia(int id, const QString& tipoVacina) {
    const QString tipo = tipoVacina.trimmed();
    const QString complemento = tipo == QLatin1String("V")   ? QStringLiteral(" de Vacina")
                                : tipo == QLatin1String("M") ? QStringLiteral(" de Medicamento")
                                                             : QStringLiteral(" de Vacina/Medicamento");
    switch (id) {
    case RelFarmacia::Compra:
    case RelFarmacia::Venda:
    case RelFarmacia::Consumo: return PalavraRelFarmacia(id) + complemento;
    case RelFarmacia::Estoque: return QStringLiteral("Estoque") + complemento;
    case RelFarmacia::Movimentacao: return QStringLiteral("Movimentação de Vacina/Medicamento");
    case RelFarmacia::Acerto: return QStringLiteral("Acerto de Estoque de Vacina/Medicamento");
    default: return {};
    }
}

QDate DataEstoqueRelFarmacia(const QDate& fim) { return fim.isValid() ? fim : HojePrograma(); }

// A range test over the ids 1 to 5, which leaves out only the adjustment, 6. A new or renumbered
// id changes the answer without this line being touched.
bool RelatorioUsaCustoVacina(int id) { return id >= RelFarmacia::Compra && id <= RelFarmacia::Movimentacao; }

// ConsultaRelFarmacia does not call this. For a report where RelatorioUsaCustoVacina is true it
// has to run before the query, or the rows are read with the costs as they were.
void RecalculaCustosVacinas(TvdConnection& conexao) {
    TvdQuery q(&conexao);
    mrSQLFirebird.RecalculaCustoVacina(q, {});
}

std::shared_ptr<const IConjuntoDados> ConsultaRelFarmacia(TvdConnection& conexao, const TParametrosRelFarmacia& p) {
    TvdQuery q(&conexao);
    // The listings, stock and movement queries take the flag as "only active", the opposite of the
    // parameter; the adjustment query below receives p.inativos as it is.
    const bool ativos = !p.inativos;
    switch (p.id) {
    case RelFarmacia::Compra:
    case RelFarmacia::Venda:
    case RelFarmacia::Consumo: {
        // This letter selects the kind of movement. It is separate from the grouping letter passed
        // further on, where "V" means vaccine and not sale.
        const QString tipo = p.id == RelFarmacia::Compra ? QStringLiteral("C") : p.id == RelFarmacia::Venda ? QStringLiteral("V")
                                                                                                          : QStringLiteral("U");
        mrSQLFirebird.AbreRelMovVacina(q, tipo, p.inicio, p.fim, p.tipoVacina, p.cdVacina, p.cdEntidade, p.cdGranja, p.cdLote,
                                       p.tipoParceiro, LetraGrupoRelFarmacia(p.agrupamento), ativos);
        break;
    }
    case RelFarmacia::Estoque:
        mrSQLFirebird.AbreEstoqueVacinaData(q, p.cdVacina, DataEstoqueRelFarmacia(p.fim), p.tipoVacina, QStringLiteral("nmVacina"), ativos);
        break;
    // Only the period and the active flag reach this query; a vaccine, kind or entity set in the
    // parameters has no effect on the movement report.
    case RelFarmacia::Movimentacao: mrSQLFirebird.AbreEstoqueVacinas(q, 1, p.inicio, p.fim, ativos); break;
    case RelFarmacia::Acerto:
        mrSQLFirebird.SelectLancamentoVacina(q, {}, p.inicio, p.fim, p.cdVacina, {}, QStringLiteral("A"), p.inativos);
        break;
    // An unknown id gives a data set object and not a null pointer.
    default: return std::make_shared<TConjuntoDadosMemoria>();
    }
    return ConjuntoDaConsulta(q);
}

// Here sales get their own word, unlike in PalavraRelFarmacia, so the shared template can still be
// headed as a sale. An empty result tells the callback to keep the component's text.
QString TituloCallbackRelFarmacia(int id) {
    switch (id) {
    case RelFarmacia::Compra: return Traduz(QStringLiteral("Compra de Vacina/Medicamento"));
    case RelFarmacia::Venda: return Traduz(QStringLiteral("Venda de Vacina/Medicamento"));
    case RelFarmacia::Acerto: return Traduz(QStringLiteral("Acerto de Estoque de Vacina/Medicamento"));
    default: return {};
    }
}

// Translated at this point because the callback that prints it copies the text as it is.
QString ColunaEntidadeRelFarmacia(int id) {
    if (id == RelFarmacia::Compra) return Traduz(QStringLiteral("Fornecedor"));
    if (id == RelFarmacia::Venda) return Traduz(QStringLiteral("Comprador"));
    return {};
}

QString TextoTipoVacina(const QString& tipo) {
    const QString t = tipo.trimmed();
    if (t == QLatin1String("V")) return Traduz(QStringLiteral("Vacina"));
    if (t == QLatin1String("M")) return Traduz(QStringLiteral("Medicamento"));
    return QStringLiteral("----");
}

void AntesDeImprimirRelFarmacia(TRelatorio& r, const TEventosRelFarmacia& e) {
    TAjusteRelEstoqueProdutos a;
    a.titulo = e.titulo;
    a.periodo = e.periodo;
    // Tied to the purchase id alone: sales use the same templates but keep their cost columns.
    a.ocultaCustos = e.id == RelFarmacia::Compra;
    a.tituloCallback = TituloCallbackRelFarmacia(e.id);
    a.colunaEntidade = ColunaEntidadeRelFarmacia(e.id);
    a.eventoQuantidadeAcerto = QStringLiteral("ppDBTQTVacinaGetText");
    a.quantidadeComSinal = true;  // the adjustment listing keeps the sign of the launch
    a.cor = e.cor;
    AntesDeImprimirRelEstoqueProdutos(r, a);

    TModeloRelatorio& m = r.Modelo();
    if (TComponenteModelo* c = m.Componente(QStringLiteral("lbTipoVacinaMedicamento"))) {
        if (c->aoObterTexto.isEmpty()) c->aoObterTexto = QStringLiteral("lbTipoVacinaMedicamentoGetText");
        // The field's letter comes in through t and the printed word goes out through it, so "V"
        // becomes the translated "Vacina" and an unknown or empty kind becomes dashes.
        r.RegistraEventoTexto(c->aoObterTexto, [](TComponenteImpresso&, QString& t) { t = TextoTipoVacina(t); });
    }
    TComponenteModelo* unidade = m.Componente(QStringLiteral("lbdbUnidade"));
    TComponenteModelo* estoque = m.Componente(QStringLiteral("lbdbEstoque"));
    // Unit and quantity are switched together, and only when both components exist, so a quantity
    // in consumption units cannot print beside a purchase unit. The caption lbUnidade follows the
    // same flag and may be absent.
    if (unidade && estoque) {
        unidade->campo = e.unidadeConsumo ? QStringLiteral("unidadeConsumo") : QStringLiteral("unidadeCompra");
        estoque->campo = e.unidadeConsumo ? QStringLiteral("qtEstoqueConsumo") : QStringLiteral("qtEstoqueCompra");
        if (TComponenteModelo* c = m.Componente(QStringLiteral("lbUnidade")))
            c->texto = Traduz(e.unidadeConsumo ? QStringLiteral("Unidade Consumo") : QStringLiteral("Unidade Compra"));
    }
}
