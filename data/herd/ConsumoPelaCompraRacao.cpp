/*
 * Finds, writes and deletes the feed consumption tied to a purchase through cdOrigemLancamento in
 * efabLancamentoRacao. Writing goes through the shared herd SQL object, with one function turning
 * the caller's data into its launch record; lookups and deletions are statements built here.
 * Updating first looks for the existing row and falls back on the insert only when the caller
 * allows it. Nothing here commits, so the calls belong inside the transaction that saves the
 * purchase or sale.
 */
#include "data/herd/ConsumoPelaCompraRacao.h"

#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"
#include "data/feedmill/LancamentosFabrica.h"
#include "data/feedmill/fabSQLComum.h"
#include "data/herd/mrCustomSQL.h"

using namespace fabSQL;

namespace {
// The first column of the first row, trimmed. No row, NULL and blank all give an empty string, so
// callers cannot tell them apart. The query is closed again and free for the next statement.
QString primeiro(TvdQuery& q, const QStringList& sql) {
    abre(q, sql);
    const QString v = q.IsEmpty() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
    q.Close();
    return v;
}
// The quantity goes over positive, as bought; no sign is changed here. The purchase key becomes
// the origin, which is how the other functions find the row again.
TLancamentoRacao lancamento(const TDadosConsumoPelaCompra& d, const QString& chave) {
    TLancamentoRacao l;
    l.cdLancamentoRacao = chave;
    l.cdEmpresa = d.cdEmpresa;
    l.cdRacao = d.cdRacao;
    l.cdFase = d.consumo.cdFase;
    l.cdLote = d.consumo.cdLote;
    l.data = d.data;
    l.quantidade = d.quantidade;
    l.cdOrigem = d.cdCompra;
    return l;
}
}  // namespace

bool ConsumoRacaoPelaCompraGranja(TvdQuery& query, const QString& cdEmpresa) {
    if (!codigoPositivo(cdEmpresa)) return false;
    return primeiro(query, {QStringLiteral("SELECT flConsumoRacaoPelaCompra FROM emrEmpresa WHERE cdEmpresa = ") + codigo(cdEmpresa)})
               .toUpper() == QLatin1String("S");
}

// Uses a query of its own on the connection. The result is not empty in any case: an invalid code,
// an unregistered ration and a ration without phases all give "-1".
QString FasesRacaoGranja(TvdConnection& conexao, const QString& cdRacao, const QString& cdEmpresa) {
    if (!codigoPositivo(cdRacao) || !codigoPositivo(cdEmpresa)) return QStringLiteral("-1");
    TvdQuery q(&conexao);
    abre(q, {QStringLiteral("SELECT flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao FROM efabTipoRacao "
                            "WHERE cdRacao = ") +
                 codigo(cdRacao) + QStringLiteral(" AND cdEmpresa = ") + codigo(cdEmpresa)});
    if (q.IsEmpty()) return QStringLiteral("-1");
    const auto f = [&](int i) { return q.Fields(i).AsString().trimmed(); };
    // Positional: the flags must stay in the order of the SELECT's columns.
    const TFlagsFases racao{f(0), f(1), f(2), f(3), f(4), f(5)};
    q.Close();
    QStringList fases = RetornaFasesEmpresa(conexao, racao, cdEmpresa.toInt()).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // A list "4,5,7" becomes "4,5", and a lone "7" ends as "-1".
    fases.removeAll(QStringLiteral("7"));
    fases.removeAll(QStringLiteral("-1"));
    return fases.isEmpty() ? QStringLiteral("-1") : fases.join(QLatin1Char(','));
}

// Looks at rows of any launch type, unlike ConsumoDaCompra, which accepts only 'U'.
bool CompraTemConsumoGerado(TvdQuery& query, const QString& cdCompra) {
    if (!codigoPositivo(cdCompra)) return false;
    return !primeiro(query, {QStringLiteral("SELECT FIRST 1 cdLancamentoRacao FROM efabLancamentoRacao WHERE cdOrigemLancamento = ") +
                             codigo(cdCompra)})
                .isEmpty();
}

// When nothing is found, consumo and cdConsumo keep what the caller had in them; test the result
// first. With several rows, the lowest key is taken.
bool ConsumoDaCompra(TvdQuery& query, const QString& cdCompra, TConsumoPelaCompra& consumo, QString* cdConsumo) {
    if (!codigoPositivo(cdCompra)) return false;
    abre(query, {QStringLiteral("SELECT FIRST 1 cdLancamentoRacao, cdFase, cdLote FROM efabLancamentoRacao WHERE cdOrigemLancamento = ") +
                 codigo(cdCompra) + QStringLiteral(" AND flTipoLancamento = 'U' ORDER BY cdLancamentoRacao")});
    const bool achou = !query.IsEmpty();
    if (achou) {
        const auto f = [&](int i) { return query.Fields(i).IsNull() ? QString() : query.Fields(i).AsString().trimmed(); };
        if (cdConsumo) *cdConsumo = f(0);
        consumo = {f(1), f(2)};
    }
    query.Close();
    return achou;
}

void InsereConsumoPelaCompra(TvdQuery& query, const TDadosConsumoPelaCompra& d) {
    const QString chave =
        QString::number(mrSQLFirebird.GetMaxField(query, QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao")) + 1);
    mrSQLFirebird.InsereLancamentoRacao(query, lancamento(d, chave));
}

// The phase and lot read into atual are dropped; the row gets those in d, under its old key.
void AtualizaConsumoPelaCompra(TvdQuery& query, const TDadosConsumoPelaCompra& d, bool insereSeFaltar) {
    TConsumoPelaCompra atual;
    QString chave;
    if (ConsumoDaCompra(query, d.cdCompra, atual, &chave)) mrSQLFirebird.AtualizaLancamentoRacao(query, lancamento(d, chave));
    else if (insereSeFaltar) InsereConsumoPelaCompra(query, d);
}

// The guard keeps an empty or invalid key from reaching the DELETE.
void ExcluiConsumoPelaCompra(TvdQuery& query, const QString& cdCompra) {
    if (!codigoPositivo(cdCompra)) return;
    executa(query, {QStringLiteral("DELETE FROM efabLancamentoRacao WHERE cdOrigemLancamento = ") + codigo(cdCompra)});
}

// Goes from sale to purchase to consumption, so it must run while the purchase can still be found
// from the sale. Only generated 'U' rows go.
void ExcluiConsumoOutraGranja(TvdQuery& query, const QString& cdVenda) {
    const QString compra = CompraOutraGranjaFabrica(query, TabelaLancamentoFabrica(QLatin1Char('R')), cdVenda);
    if (compra.isEmpty()) return;
    executa(query, {QStringLiteral("DELETE FROM efabLancamentoRacao WHERE cdOrigemLancamento = ") + codigo(compra) +
                    QStringLiteral(" AND flGeradoAutomatico = 'S' AND flTipoLancamento = 'U'")});
}
