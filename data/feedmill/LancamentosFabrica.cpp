/*
 * Writes and removes the purchases and sales of ingredients, nuclei and rations, and answers the
 * checks made before them. A TTabelaLancamentoFabrica names the table and columns of a kind, so
 * the same functions serve all three. One sale may own further rows, a purchase on the buying farm
 * and a production of the ration sold, which carry its key in cdOrigemLancamento; the key must be
 * known before they are written, and they go before the sale does. Several operations take more
 * than one statement and none here opens a transaction, so the caller's should surround them.
 */
#include "data/feedmill/LancamentosFabrica.h"

#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/MascaraNumero.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/fabSQLComum.h"
#include "data/feedmill/fabSQLFirebird.h"

#include <cmath>

using namespace fabSQL;

namespace {
const QString kNulo = QStringLiteral("NULL");

// An invalid date becomes the NULL literal instead of a malformed date. In GravaProducaoPelaVenda
// the parameter of the same name hides this helper.
QString data(const QDate& d) { return d.isValid() ? vdCustomSQL.getFormatedDate(d) : kNulo; }
QString numero(double v) { return NumeroSQL(v, 5); }
double cincoCasas(double v) { return std::nearbyint(v * 100000.0) / 100000.0; }
// Answers the first column of the first row. No row, NULL and a blank value all come back as an
// empty string, so callers cannot tell them apart. It reuses the caller's query, which must not be
// in the middle of a loop.
QString primeiro(TvdQuery& q, const QStringList& sql) {
    abre(q, sql);
    const QString v = q.IsEmpty() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
    q.Close();
    return v;
}
QString novaChave(TvdQuery& q, const TTabelaLancamentoFabrica& t) {
    return QString::number(vdCustomSQL.GetMaxField(q, t.tabela, t.chave) + 1);
}
// The purchase generated by a sale. The type condition is essential in the ration table, where an
// automatic production ('P') can carry the same origin and would otherwise be found or deleted as
// well. Lookups and deletion share this text, so they mean the same rows.
QString compraGerada(const TTabelaLancamentoFabrica& t, const QString& cdVenda) {
    return QStringLiteral(" WHERE cdOrigemLancamento = ") + codigo(cdVenda) +
           QStringLiteral(" AND flTipoLancamento = 'C' AND flGeradoAutomatico = 'S'");
}
}  // namespace

TTabelaLancamentoFabrica TabelaLancamentoFabrica(QChar tipo) {
    switch (tipo.toUpper().unicode()) {
        case 'I':
            return {QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("cdLancamentoIngrediente"), QStringLiteral("cdIngrediente"),
                    QStringLiteral("qtIngrediente"), true};
        case 'N':
            return {QStringLiteral("efabLancamentoNucleo"), QStringLiteral("cdLancamentoNucleo"), QStringLiteral("cdNucleo"),
                    QStringLiteral("qtNucleo"), false};
        default:
            return {QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao"), QStringLiteral("cdRacao"),
                    QStringLiteral("qtRacao"), true};
    }
}

// With "U" the unit price rules and the total follows; with anything else the total rules. A total
// of 100 for 3 gives a unit of 33.33333, and going back by the unit gives 99.99999, so the choice
// decides which figure stays exact. A zero quantity gives a unit of 0 instead of a division by
// zero.
void AjustaValoresLancamento(const QString& mostraValor, double quantidade, double& unitario, double& total) {
    if (mostraValor.trimmed().toUpper() != QLatin1String("U")) unitario = quantidade != 0 ? cincoCasas(total / quantidade) : 0;
    else total = cincoCasas(unitario * quantidade);
}

// The key comes from the caller in both modes. A change keeps the row's farm but renews dtRegistro
// with today's date.
void GravaCompraFabrica(TvdQuery& query, const TTabelaLancamentoFabrica& t, QChar modo, const QString& chave, const TLancamentoFabrica& l) {
    TCamposSQL campos{{t.produto, codigo(l.cdProduto)},
                      {QStringLiteral("cdEntidade"), codigoOuNulo(l.cdEntidade)},
                      {QStringLiteral("cdNota"), codigoOuNulo(l.cdNota)},
                      {QStringLiteral("dtRegistro"), data(QDate::currentDate())},
                      {QStringLiteral("dtLancamento"), data(l.data)},
                      {t.quantidade, numero(l.quantidade)},
                      {QStringLiteral("vlUnitario"), numero(l.unitario)}};
    if (modo.toUpper() == QLatin1Char('I')) {
        campos.prepend({QStringLiteral("cdEmpresa"), codigo(empresaAtual())});
        campos.prepend({t.chave, codigo(chave)});
        campos << TCampoSQL{QStringLiteral("flTipoLancamento"), QStringLiteral("'C'")} << TCampoSQL{QStringLiteral("vlTotal"), numero(l.total)};
        vdCustomSQL.SQLInsert(query, t.tabela, campos);
        return;
    }
    // Only a change sets vlCustoAtual, to the unit price; the insert leaves that column out.
    campos << TCampoSQL{QStringLiteral("vlCustoAtual"), numero(l.unitario)} << TCampoSQL{QStringLiteral("flTipoLancamento"), QStringLiteral("'C'")}
           << TCampoSQL{QStringLiteral("vlTotal"), numero(l.total)};
    vdCustomSQL.SQLUpdate(query, t.tabela, campos, {{t.chave, codigo(chave)}});
}

// Completes a purchase already written by GravaCompraFabrica: these are updates, so the row must
// exist first.
void GravaDadosCompraIngrediente(TvdQuery& query, const QString& cdLancamento, const TCompraIngrediente& c) {
    TCamposSQL campos{{QStringLiteral("qtPreLimpeza"), numero(c.preLimpeza)}};
    // With traceability off, the lot and date columns are left out of the update and keep what
    // they hold.
    if (c.rastreabilidade)
        campos << TCampoSQL{QStringLiteral("nmLote"), TextoOuNuloSQL(c.lote)} << TCampoSQL{QStringLiteral("dtFabricacao"), data(c.fabricacao)}
               << TCampoSQL{QStringLiteral("dtValidade"), data(c.validade)};
    vdCustomSQL.SQLUpdate(query, QStringLiteral("efabLancamentoIngrediente"), campos,
                          {{QStringLiteral("cdLancamentoIngrediente"), codigo(cdLancamento)}});
    // With quality control off, the items stored earlier remain untouched.
    if (!c.qualidade) return;
    // All items are removed and the ticked ones inserted again, so one that was unticked
    // disappears and saving twice leaves no duplicates.
    vdCustomSQL.SQLDelete(query, QStringLiteral("efabLancIngredItemQualid"), {{QStringLiteral("cdLancamentoIngrediente"), codigo(cdLancamento)}});
    for (const TItemQualidadeCompra& i : c.itens) {
        if (!i.marcado) continue;
        vdCustomSQL.SQLInsert(query, QStringLiteral("efabLancIngredItemQualid"),
                              {{QStringLiteral("cdLancamentoIngrediente"), codigo(cdLancamento)},
                               {QStringLiteral("cdItemQualidade"), codigo(i.cdItemQualidade)},
                               {QStringLiteral("qtItemQualidade"), numero(i.valor)}});
    }
}

// Lists the quality items set up for the ingredient, with the purchase's values when a purchase
// code is given. Without a valid ingredient the list is empty and no query runs.
QList<TItemQualidadeCompra> ItensQualidadeCompra(TvdQuery& query, const QString& cdIngrediente, const QString& cdLancamento) {
    QList<TItemQualidadeCompra> itens;
    if (!codigoPositivo(cdIngrediente)) return itens;
    const bool comValores = codigoPositivo(cdLancamento);
    // The purchase is matched in the join, not in WHERE, so items without a value still come back,
    // with NULL. Without a purchase a typed NULL holds the fourth column, and the reading loop can
    // use the same positions in both cases.
    abre(query, {QStringLiteral("SELECT IQ.cdItemQualidade, IQ.nmItemQualidade, IQ.nmUnidade") +
                     (comValores ? QStringLiteral(", L.qtItemQualidade") : QStringLiteral(", CAST(NULL AS DOUBLE PRECISION)")),
                 QStringLiteral("FROM efabIngredienteQualidade Q"),
                 QStringLiteral("INNER JOIN efabItemQualidade IQ ON IQ.cdItemQualidade = Q.cdItemQualidade"),
                 comValores ? QStringLiteral("LEFT JOIN efabLancIngredItemQualid L ON L.cdItemQualidade = IQ.cdItemQualidade AND "
                                             "L.cdLancamentoIngrediente = ") + codigo(cdLancamento)
                            : QString(),
                 QStringLiteral("WHERE Q.cdIngrediente = ") + codigo(cdIngrediente), QStringLiteral("ORDER BY IQ.nmItemQualidade")});
    for (; !query.Eof(); query.Next()) {
        TItemQualidadeCompra i;
        i.cdItemQualidade = query.Fields(0).AsString().trimmed();
        i.nmItemQualidade = query.Fields(1).AsString().trimmed();
        i.nmUnidade = query.Fields(2).AsString().trimmed();
        // The presence of a value is the tick, so a stored 0 is still a ticked item.
        i.marcado = !query.Fields(3).IsNull();
        i.valor = i.marcado ? query.Fields(3).AsFloat() : 0;
        itens << i;
    }
    query.Close();
    return itens;
}

// Accepts only a gross quantity strictly above the pre-cleaning one: 100 against 100 is refused,
// and so is 0 against 0.
QString RecusaPreLimpeza(double bruta, double preLimpeza, int casas) {
    if (bruta > preLimpeza) return {};
    // Two decimals give "#,##0.00"; with none the point is left out too.
    const QString mascara = casas > 0 ? QStringLiteral("#,##0.") + QString(casas, QLatin1Char('0')) : QStringLiteral("#,##0");
    return SubstituiParametros(Traduz(MsgPreLimpeza), {FormataMascara(preLimpeza, mascara), FormataMascara(bruta, mascara)});
}

// A missing date on either side is no refusal, and buying on the day of manufacture is accepted;
// only a purchase earlier than the manufacture is refused.
QString RecusaDataFabricacao(const QDate& fabricacao, const QDate& compra, const QString& dataCompraTexto) {
    if (!fabricacao.isValid() || !compra.isValid() || compra >= fabricacao) return {};
    return SubstituiParametros(Traduz(MsgDataMaior), {Traduz(QStringLiteral("de Fabricação")),
                                                      Traduz(QStringLiteral("de Compra")) + QStringLiteral(" (") + dataCompraTexto +
                                                          QLatin1Char(')')});
}

// The sign only chooses the wording: -5 is shown as 5 with the "abaixo" text. No variation gives
// no text.
QString TextoVariacaoPreco(double variacao, int casas) {
    if (variacao == 0) return {};
    const QString mascara = casas > 0 ? QStringLiteral("#,##0.") + QString(casas, QLatin1Char('0')) : QStringLiteral("#,##0");
    const QString inicio = Traduz(QStringLiteral("O valor informado está ")) + FormataMascara(std::abs(variacao), mascara);
    return inicio + Traduz(variacao > 0 ? QStringLiteral("% acima da última compra lançada.") : QStringLiteral("% abaixo da última compra lançada."));
}

// Any entry of the product under the note counts, whatever its type or farm. Without a positive
// note and product code the answer is false and no query runs.
bool ItemJaLancadoNota(TvdQuery& query, const TTabelaLancamentoFabrica& t, const QString& cdProduto, const QString& cdNota) {
    if (!codigoPositivo(cdNota) || !codigoPositivo(cdProduto)) return false;
    return !primeiro(query, {QStringLiteral("SELECT FIRST 1 ") + t.chave + QStringLiteral(" FROM ") + t.tabela + QStringLiteral(" WHERE ") +
                                 t.produto + QStringLiteral(" = ") + codigo(cdProduto) + QStringLiteral(" AND cdNota = ") + codigo(cdNota)})
                .isEmpty();
}

bool ConfirmaItemRepetidoNota(TvdQuery& query, const TTabelaLancamentoFabrica& t, const QString& cdProduto, const QString& cdNota,
                              const QString& produto, const QString& nota) {
    if (!ItemJaLancadoNota(query, t, cdProduto, cdNota)) return true;
    // The question appears only for a repeated item, and only the answer 1 lets the entry go on.
    return MensagemOkCancelar(Traduz(MsgItemRepetidoNota), {produto, nota}) == 1;
}

bool ConfirmaItemRepetidoNota(TvdQuery& query, QChar modo, bool verifica, const TTabelaLancamentoFabrica& t, const QString& cdProduto,
                              const QString& cdNota, const QString& produto, const QString& nota) {
    // Restricted to inclusion because an entry being changed is already stored and would find
    // itself as the repetition.
    if (!verifica || modo != QLatin1Char('I') || cdNota.trimmed().isEmpty()) return true;
    return ConfirmaItemRepetidoNota(query, t, cdProduto, cdNota, produto, nota);
}

// ---- sales -----------------------------------------------------------------------------------

QString CompraOutraGranjaFabrica(TvdQuery& query, const TTabelaLancamentoFabrica& t, const QString& cdVenda) {
    if (!t.outraEmpresa || !codigoPositivo(cdVenda)) return {};
    return primeiro(query, {QStringLiteral("SELECT FIRST 1 ") + t.chave + QStringLiteral(" FROM ") + t.tabela + compraGerada(t, cdVenda)});
}

// The buyer is read from the generated purchase itself, so this tells where that purchase stands
// now, whatever the sale is about to be changed to.
QString GranjaCompraOutraGranjaFabrica(TvdQuery& query, const TTabelaLancamentoFabrica& t, const QString& cdVenda) {
    if (!t.outraEmpresa || !codigoPositivo(cdVenda)) return {};
    return primeiro(query, {QStringLiteral("SELECT FIRST 1 cdEmpresa FROM ") + t.tabela + compraGerada(t, cdVenda)});
}

// Kinds that cannot be sold to another farm return early.
void ExcluiCompraOutraGranjaFabrica(TvdQuery& query, const TTabelaLancamentoFabrica& t, const QString& cdVenda) {
    if (!t.outraEmpresa || !codigoPositivo(cdVenda)) return;
    executa(query, {QStringLiteral("DELETE FROM ") + t.tabela + compraGerada(t, cdVenda)});
}

// Writes the sale and then brings the buying farm's purchase into line with it. If farm 1 sells 50
// to farm 2, the sale has cdEmpresa 1, cdOutraEmpresa 2 and quantity -50, and the purchase has
// cdEmpresa 2, cdOutraEmpresa 1 and quantity 50. The totals are positive on both sides.
void GravaVendaFabrica(TvdQuery& query, const TTabelaLancamentoFabrica& t, QChar modo, const QString& chave, const TLancamentoFabrica& l) {
    // A sale to a farm takes precedence over entity and note, which are then written as NULL even
    // if they were filled in.
    const bool paraGranja = t.outraEmpresa && codigoPositivo(l.cdOutraEmpresa);
    TCamposSQL campos{{t.produto, codigo(l.cdProduto)},
                      {QStringLiteral("cdEntidade"), paraGranja ? kNulo : codigoOuNulo(l.cdEntidade)},
                      {QStringLiteral("cdNota"), paraGranja ? kNulo : codigoOuNulo(l.cdNota)},
                      {QStringLiteral("dtRegistro"), data(QDate::currentDate())},
                      {QStringLiteral("dtLancamento"), data(l.data)}};
    const bool insercao = modo.toUpper() == QLatin1Char('I');
    if (insercao) campos << TCampoSQL{QStringLiteral("flTipoLancamento"), QStringLiteral("'V'")};
    // an exit is the negated number, never a sign put before a text
    campos << TCampoSQL{t.quantidade, numero(-std::abs(l.quantidade))} << TCampoSQL{QStringLiteral("vlUnitario"), numero(l.unitario)};
    if (!insercao) campos << TCampoSQL{QStringLiteral("vlCustoAtual"), numero(l.unitario)};
    campos << TCampoSQL{QStringLiteral("deObservacao"), TextoOuNuloSQL(l.deObservacao)};
    // Writing NULL matters on a change: it clears the farm of a sale that now goes to an ordinary
    // customer.
    if (t.outraEmpresa) campos << TCampoSQL{QStringLiteral("cdOutraEmpresa"), paraGranja ? codigo(l.cdOutraEmpresa) : kNulo};
    campos << TCampoSQL{QStringLiteral("vlTotal"), numero(std::abs(l.total))};
    if (insercao) {
        campos.prepend({QStringLiteral("cdEmpresa"), codigo(empresaAtual())});
        campos.prepend({t.chave, codigo(chave)});
        vdCustomSQL.SQLInsert(query, t.tabela, campos);
    } else {
        vdCustomSQL.SQLUpdate(query, t.tabela, campos, {{t.chave, codigo(chave)}});
    }
    if (!t.outraEmpresa) return;
    if (!paraGranja) {
        // The sale may have gone to a farm before this change; its purchase must go, or that farm
        // would keep stock it did not receive. A new sale has none to remove.
        if (!insercao) ExcluiCompraOutraGranjaFabrica(query, t, chave);
        return;
    }
    // Empty on an inclusion, and also when a stored sale is turned into a farm sale only now; both
    // cases end in the insert below.
    const QString compra = insercao ? QString() : CompraOutraGranjaFabrica(query, t, chave);
    TCamposSQL c{{t.produto, codigo(l.cdProduto)},
                 {QStringLiteral("cdEntidade"), kNulo},
                 {QStringLiteral("cdNota"), kNulo},
                 {QStringLiteral("dtRegistro"), data(QDate::currentDate())},
                 {QStringLiteral("dtLancamento"), data(l.data)},
                 {t.quantidade, numero(std::abs(l.quantidade))},
                 {QStringLiteral("vlUnitario"), numero(l.unitario)},
                 {QStringLiteral("vlTotal"), numero(std::abs(l.total))},
                 {QStringLiteral("deObservacao"), TextoOuNuloSQL(l.deObservacao)},
                 {QStringLiteral("cdEmpresa"), codigo(l.cdOutraEmpresa)},
                 // the buying farm's list and guards name the selling farm
                 {QStringLiteral("cdOutraEmpresa"), codigo(empresaAtual())}};
    if (!compra.isEmpty()) {
        c << TCampoSQL{QStringLiteral("vlCustoAtual"), numero(l.unitario)};
        // The buyer's cdEmpresa is among these fields, so choosing another farm moves the existing
        // purchase there instead of creating a second one.
        vdCustomSQL.SQLUpdate(query, t.tabela, c, {{t.chave, codigo(compra)}});
        return;
    }
    c.prepend({t.chave, novaChave(query, t)});
    // These marks are what compraGerada searches for; without them later changes and deletions of
    // the sale would not find this purchase. They are set once, at the insert.
    c << TCampoSQL{QStringLiteral("flTipoLancamento"), QStringLiteral("'C'")} << TCampoSQL{QStringLiteral("cdOrigemLancamento"), codigo(chave)}
      << TCampoSQL{QStringLiteral("flGeradoAutomatico"), QStringLiteral("'S'")};
    vdCustomSQL.SQLInsert(query, t.tabela, c);
}

// Keeps the production that goes with a ration sale. The quantity is made positive because a sale
// is stored negative while the production brings the ration in.
void GravaProducaoPelaVenda(TvdQuery& query, QChar modo, const QString& cdVenda, const QString& cdRacao, const QDate& data,
                            double quantidade) {
    const TTabelaLancamentoFabrica t = TabelaLancamentoFabrica(QLatin1Char('R'));
    if (modo.toUpper() == QLatin1Char('I')) {
        fabSQLFirebird.GravaProducaoRacao(query, QLatin1Char('I'), novaChave(query, t), cdVenda, cdRacao, data, std::abs(quantidade));
        return;
    }
    // The type tells the production apart from a generated purchase with the same origin, and the
    // automatic mark leaves out productions entered by hand.
    const QString producao =
        primeiro(query, {QStringLiteral("SELECT FIRST 1 cdLancamentoRacao FROM efabLancamentoRacao WHERE cdOrigemLancamento = ") +
                         codigo(cdVenda) + QStringLiteral(" AND flTipoLancamento = 'P' AND flGeradoAutomatico = 'S'")});
    // A change does not create a production that the sale never had.
    if (producao.isEmpty()) return;
    fabSQLFirebird.GravaProducaoRacao(query, QLatin1Char('A'), producao, cdVenda, cdRacao, data, std::abs(quantidade));
}

// The dependent rows are found through the sale's code, so they are removed before the sale
// itself. Only the ration table has an automatic production to undo.
void ExcluiVendaFabrica(TvdQuery& query, const TTabelaLancamentoFabrica& t, const QString& cdVenda) {
    if (t.tabela.compare(QLatin1String("efabLancamentoRacao"), Qt::CaseInsensitive) == 0)
        fabSQLFirebird.ExcluiProducaoAutomaticaRacao(query, cdVenda);
    ExcluiCompraOutraGranjaFabrica(query, t, cdVenda);
    vdCustomSQL.SQLDelete(query, t.tabela, {{t.chave, codigo(cdVenda)}});
}

// The farm's own setting comes first and the ration's general one is the fallback. A blank flag in
// the farm's row counts as missing, because primeiro answers an empty string for it too.
QString TipoEntradaRacao(TvdQuery& query, const QString& cdRacao) {
    if (!codigoPositivo(cdRacao)) return {};
    QString tipo = primeiro(query, {QStringLiteral("SELECT flTipoEntrada FROM efabTipoRacao WHERE cdRacao = ") + codigo(cdRacao) +
                                    QStringLiteral(" AND cdEmpresa = ") + codigo(empresaAtual())});
    if (tipo.isEmpty()) tipo = primeiro(query, {QStringLiteral("SELECT flTipoEntrada FROM efabRacao WHERE cdRacao = ") + codigo(cdRacao)});
    return tipo.toUpper();
}

// A table name cannot be sent as a quoted value, so it passes through the identifier check before
// being joined to the SQL. The name is read at each call and follows ConfiguraModulo; if it is
// empty, emrEmpresa is used. An answer that is not a number gives 0.
int QuantidadeEmpresas(TvdQuery& query) {
    return primeiro(query, {QStringLiteral("SELECT COUNT(*) FROM ") + ExigeIdentificadorSQL(fabTabelaEmpresa.isEmpty() ? QStringLiteral("emrEmpresa")
                                                                                                                    : fabTabelaEmpresa)})
        .toInt();
}
