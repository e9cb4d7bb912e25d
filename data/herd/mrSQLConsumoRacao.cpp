/*
 * Builds one SELECT that lists feed consumption launches with ration, lot and phase names and
 * printable captions, and opens it on the caller's query. The text grows in a list: columns first,
 * then joins, conditions and the order, so an optional part must be added at its own place. The
 * cost option adds its columns and the join they read together. The lot-history option moves the
 * period and phase conditions from the launch to the lot's history.
 */
#include "data/herd/mrCustomSQL.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "core/text/Traduz.h"

void TmrCustomSQL::RetornaConsumoRacao(TvdQuery& query, const QString& fases, const QDate& dtInicial, const QDate& dtFinal,
                                       const QString& cdRacao, const QString& lotes, const QString& tipoMaternidade,
                                       bool historicoLote, int ordem, const QString& situacao, bool custo) {
    const QString c = GetSQLConcat();
    const auto rotulo = [&](const QString& texto) {
        return getFormatedString(TraduzSemAtalho(texto) + QStringLiteral(": "));
    };
    const QString lote = NomeLoteCortado(QStringLiteral("LO"));
    // Campo is blank for phases below 3 and the translated word for lot from 3 on. Both branches
    // pass through ComoTexto with length 30, so the column keeps one type whichever branch a row
    // takes.
    QStringList l{QStringLiteral("SELECT LA.cdLancamentoRacao, LA.cdRacao, LA.dtLancamento, LA.qtRacao, LA.flTipoLancamento, "),
                  QStringLiteral("LA.cdorigemLancamento, LA.flGeradoAutomatico, LA.cdEmpresa, LA.cdFase, LA.cdLote,"),
                  QStringLiteral("RA.nmRacao, ") + rotulo(QStringLiteral("Ração")) + c + QStringLiteral("RA.nmRacao AS Racao,"),
                  lote + QStringLiteral(" AS nmLote, ") + rotulo(QStringLiteral("Lote")) + c + lote + QStringLiteral(" AS Lote,"),
                  QStringLiteral("-1*(LA.qtRacao) AS Quant, NULL AS Idade,"),
                  QStringLiteral("IIF(LA.cdFase<3,") + ComoTexto(QStringLiteral("''"), 30) + QStringLiteral(",") +
                      ComoTexto(TextoTraduzido(QStringLiteral("Lote")), 30) + QStringLiteral(") AS Campo,"),
                  QStringLiteral("F.nmFase, ") + rotulo(QStringLiteral("Fase")) + c + QStringLiteral("F.nmFase AS Fase")};
    if (custo) {
        const QString u = fabSQLFirebird.RetornaCampoCustoUnitario(QStringLiteral("SP"), ConfiguracaoFabrica.MetodoCusto);
        l << QStringLiteral(",") + u + QStringLiteral(" * ABS(LA.qtRacao) AS vlCustoTotal ")
          << fabSQLFirebird.RetornaCamposCusto(query, QStringLiteral("SP"), ConfiguracaoFabrica.MetodoCusto, true, false, false, {});
    }
    if (EhIntegradora(Integradoras::Ulmbrook)) l << QStringLiteral(",LA.flImportaUlmbrook");
    // The join to efabTipoRacao matches ration and farm, so a launch drops out when its ration has
    // no settings row on that farm.
    l << QStringLiteral("FROM efabLancamentoRacao AS LA") << QStringLiteral("INNER JOIN efabRacao AS RA ON LA.cdRacao = RA.cdRacao")
      << QStringLiteral("INNER JOIN efabTipoRacao AS TR ON LA.cdRacao = TR.cdRacao and TR.cdEmpresa = LA.cdEmpresa");
    // Alias SP has to be joined whenever the cost columns are selected; the procedure takes the
    // ration, farm and date of each launch.
    if (custo) l << QStringLiteral("LEFT JOIN SP_CustoRacao(LA.cdRacao, LA.cdEmpresa, LA.dtLancamento) SP ON RA.cdRacao = SP.s_cdRacao");
    l << QStringLiteral("LEFT JOIN emrLote AS LO ON LA.cdLote = LO.cdLote") << QStringLiteral("LEFT JOIN emrFase AS F ON LA.cdFase = F.cdFase");
    if (historicoLote) l << QStringLiteral("LEFT JOIN emrHistoricoLote AS H2 ON H2.cdLote = LO.cdLote");
    l << QStringLiteral("WHERE LA.") + FiltroEmpresa() << QStringLiteral("  AND LA.flTipoLancamento = 'U'");
    const QString listaFases = fases.trimmed().isEmpty() ? QString() : ListaCodigosSQL(fases);
    const QString listaLotes = lotes.trimmed().isEmpty() ? QString() : ListaCodigosSQL(lotes);
    if (historicoLote) {
        // closed-lot reports: the lot has left the phase; the period bounds its exit
        if (!listaFases.isEmpty()) {
            // Just the first code of the list is compared with the lot's situation: of 3,4 the
            // text before the comma, 3, is used, while the next condition takes the whole list.
            l << QStringLiteral("AND LO.flSituacao <> ") + getFormatedString(listaFases.section(QLatin1Char(','), 0, 0).trimmed());
            l << QStringLiteral("AND H2.cdFase IN (") + listaFases + QStringLiteral(")");
        }
        if (DataInformada(dtInicial)) l << QStringLiteral("AND H2.dtSaida >= ") + getFormatedDate(dtInicial);
        if (DataInformada(dtFinal)) l << QStringLiteral("AND H2.dtSaida <= ") + getFormatedDate(dtFinal);
        if (!listaLotes.isEmpty()) l << QStringLiteral("AND H2.cdLote IN (") + listaLotes + QStringLiteral(")");
    } else {
        if (DataInformada(dtInicial)) l << QStringLiteral("AND LA.dtLancamento >= ") + getFormatedDate(dtInicial);
        if (DataInformada(dtFinal)) l << QStringLiteral("AND LA.dtLancamento <= ") + getFormatedDate(dtFinal);
    }
    // The launch's own phase is filtered only without lot history. With it, the list has been
    // applied to H2 instead, so the lot's launches are kept whatever phase they were made in.
    if (!historicoLote && !listaFases.isEmpty()) l << QStringLiteral(" AND LA.cdFase IN (") + listaFases + QStringLiteral(")");
    if (!cdRacao.trimmed().isEmpty()) l << QStringLiteral(" AND LA.cdRacao = ") + CodigoSQL(cdRacao);
    if (!tipoMaternidade.trimmed().isEmpty())
        l << QStringLiteral(" AND TR.flMaternidadeTipoRacao = ") + getFormatedString(tipoMaternidade.trimmed());
    if (!listaLotes.isEmpty()) l << QStringLiteral("AND LO.cdLote IN (") + listaLotes + QStringLiteral(")");
    // The first letter decides, in either case: "ativo" becomes A and filters, while T or a blank
    // adds no condition.
    const QString sit = situacao.trimmed().left(1).toUpper();
    if (sit == QLatin1String("A") || sit == QLatin1String("I")) l << QStringLiteral(" AND TR.flSituacao = ") + getFormatedString(sit);
    // An order outside 0 to 3 leaves the rows in whatever order the database returns them.
    switch (ordem) {
    case 0: l << QStringLiteral("ORDER BY LA.dtLancamento, LO.nmLote, nmRacao"); break;
    case 1: l << QStringLiteral("ORDER BY LO.nmLote, LA.dtLancamento, nmRacao"); break;
    case 2: l << QStringLiteral("ORDER BY nmRacao, LA.dtLancamento, LO.nmLote"); break;
    case 3: l << QStringLiteral("ORDER BY dtLancamento DESC, RA.nmRacao"); break;
    default: break;
    }
    AbreTexto(query, l);
}
