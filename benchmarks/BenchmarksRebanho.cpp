// The herd's everyday operations on a generated farm, each beside one bare read of the rows it
// needs (same connection, every row fetched, warmed up the same way):
//   mirel_benchmarks --banco granja.fdb [--fim 2025-12-31] [Google Benchmark options]
// It works on a copy of the file, brought to the program's release as the program would, so the
// generated farm stays as generated, and ends with one table: case, operation time, bare-read
// time and their ratio, on the thread's processor time and on the wall clock, and the goal each
// case must meet on the wall clock beside it. With --rastreia CASO it runs that case once with
// each statement timed instead.
#include "benchmarks/gerador/GeradorGranja.h"
#include "central/CatalogoExportacao.h"
#include "central/ExportadorSync.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/LeituraLinhas.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLCustoProducao.h"
#include "data/reports/mrSQLFichaMatriz.h"
#include "data/reports/mrSQLGraficosEstoqueFemeas.h"
#include "data/reports/mrSQLGraficosProdutividade.h"
#include "data/reports/mrSQLIndicesDesempenho.h"
#include "data/reports/mrSQLMapaCoberturas.h"
#include "data/reports/mrSQLPainel.h"
#include "data/herd/ContadoresPainel.h"
#include "graphs/dashboard/CalculaPainel.h"
#include "graphs/dashboard/GraficosPainel.h"
#include "graphs/dashboard/PeriodoPainel.h"
#include "ui/graficos/Grafico.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TContexto {
    std::unique_ptr<TvdDataModule> dm;
    QDate fim;
    QString matrizLonga, matrizTipica;
    std::vector<QString> aParir;  // sows gestating 100 days or more at the end date, oldest covering first
    size_t proximaAParir = 0;
    QString situacoesAbertas;
    TvdConnection& c() { return dm->ADOConnection(); }
};
TContexto g;

QString d(const QDate& data) { return mrSQLFirebird.getFormatedDate(data); }

// Every row of the statement fetched; the count keeps the read from being skipped.
qint64 leTudo(const QString& sql) {
    QSqlQuery q = g.c().Executa(sql);
    qint64 n = 0;
    while (q.next()) n += q.value(0).isNull() ? 0 : 1;
    return n;
}
qint64 leTudo(TvdQuery& q) {
    qint64 n = 0;
    for (q.First(); !q.Eof(); q.Next()) ++n;
    return n;
}
QString um(const QString& sql) {
    QSqlQuery q = g.c().Executa(sql);
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

constexpr int kAquecimento = 2;  // unmeasured runs before a case's first repetition, the operation and the read alike

// One run of a case's operation or of its bare read on the data of iteration k (the same data
// every time the program runs).
using TPasso = std::function<void(int k)>;

// ---- the sow event history ---------------------------------------------------------------------
TPasso historico(const QString& matriz) {
    return [matriz](int) {
        TvdQuery q(&g.c());
        mrSQLFirebird.PreencheDadosMatriz(q, matriz, g.fim, QLatin1Char('2'));
        benchmark::DoNotOptimize(leTudo(q));
    };
}
// The rows the history reads: the sow, her coverings, farrowings, weanings, occurrences,
// sales and her litters' piglet deaths and moves.
QString leituraHistorico(const QString& m) {
    return QStringLiteral(
               "SELECT cdMatriz FROM emrMatriz WHERE cdMatriz = %1 "
               "UNION ALL SELECT cdCobertura FROM emrCobertura WHERE cdMatriz = %1 "
               "UNION ALL SELECT cdParto FROM emrParto WHERE cdMatriz = %1 "
               "UNION ALL SELECT cdDesmame FROM emrDesmame WHERE cdMatriz = %1 "
               "UNION ALL SELECT cdOcorrencia FROM emrOcorrencia WHERE cdMatriz = %1 "
               "UNION ALL SELECT cdVenda FROM emrVenda WHERE cdMatriz = %1 "
               "UNION ALL SELECT M.cdMovAnimais FROM emrParto P JOIN emrMovAnimais M ON M.cdRelacionado = P.cdParto "
               "WHERE P.cdMatriz = %1 AND M.flTipo = 'O' AND M.cdFase = 2 "
               "UNION ALL SELECT M.cdMovMaternidade FROM emrParto P JOIN emrMovMaternidade M ON M.cdPartoOrigem = P.cdParto "
               "WHERE P.cdMatriz = %1 "
               "UNION ALL SELECT M.cdMovMaternidade FROM emrParto P JOIN emrMovMaternidade M ON M.cdPartoDestino = P.cdParto "
               "WHERE P.cdMatriz = %1")
        .arg(m);
}
TPasso leitura(const QString& sql) {
    return [sql](int) { benchmark::DoNotOptimize(leTudo(sql)); };
}

// ---- saving a farrowing ------------------------------------------------------------------------
TParto partoDe(const QString& matriz) {
    QSqlQuery q = g.c().Executa(
        QStringLiteral("SELECT FIRST 1 cdCobertura, Ciclo FROM emrCobertura WHERE cdMatriz = %1 ORDER BY dtCobertura DESC, cdCobertura DESC")
            .arg(matriz));
    q.next();
    TParto p;
    p.cdCobertura = q.value(0).toString();
    p.ciclo = q.value(1).toString();
    p.cdEmpresa = QStringLiteral("1");
    p.cdMatriz = matriz;
    p.cdTipoParto = QStringLiteral("1");
    p.cdSala = um(QStringLiteral("SELECT FIRST 1 cdSala FROM emrSala WHERE cdEmpresa = 1 AND cdFase = 2 ORDER BY cdSala"));
    p.nuBaia = QStringLiteral("1");
    p.dtInicioParto = g.fim;
    p.nuVivo = 13;
    p.nuNatimorto = 1;
    p.pesoLeitegada = 18.2;
    return p;
}
void gravaParto(const QString& matriz, bool grava) {
    TEscopoTransacao t(g.c());
    TvdQuery q(&g.c());
    TParto p = partoDe(matriz);
    p.cdParto = QString::number(mrSQLFirebird.GetMaxField(q, QStringLiteral("emrParto"), QStringLiteral("cdParto")) + 1);
    QString mov;
    mrSQLFirebird.GravaParto(q, p, mov);
    if (grava) t.Commit();
}
// Iteration k >= 0 saves (and commits) on the k-th sow due after the first kAquecimento; a
// warm-up run (k < 0) saves on one of those first sows and rolls back, leaving her due.
QString matrizAParir(int k) { return g.aParir.at(size_t(k < 0 ? -k - 1 : kAquecimento + k)); }
void parto(int k) { gravaParto(matrizAParir(k), k >= 0); }
// What saving a farrowing needs to read: the sow's last covering and her own row (the rows it
// writes are the operation's own).
void leituraParto(int k) {
    const QString m = matrizAParir(k);
    benchmark::DoNotOptimize(leTudo(
        QStringLiteral("SELECT FIRST 1 cdCobertura FROM emrCobertura WHERE cdMatriz = %1 ORDER BY dtCobertura DESC, cdCobertura DESC").arg(m)));
    benchmark::DoNotOptimize(leTudo(QStringLiteral("SELECT flEstadoReprodutivo, nuCiclos FROM emrMatriz WHERE cdMatriz = %1").arg(m)));
}

// ---- balances of the open lots -----------------------------------------------------------------
void saldos(int) {
    TvdQuery q(&g.c());
    mrSQLFirebird.RetornaSaldoLote(q.SQL(), QStringLiteral("1"), {}, {}, g.situacoesAbertas, {}, false, 1);
    q.Open();
    benchmark::DoNotOptimize(leTudo(q));
}
QString leituraSaldos() {
    return QStringLiteral("SELECT M.qtAnimais FROM emrMovAnimais M JOIN emrLote L ON L.cdLote = M.cdLote "
                          "WHERE L.cdEmpresa = 1 AND L.flSituacao <> 'F'");
}

// ---- the 12-month performance indices ----------------------------------------------------------
QDate inicioIndices() { return g.fim.addMonths(-12).addDays(1); }
void preencheDatas() {
    // the farm's sows of each day, as the callers fill the day table before asking, numbered by
    // week and by 21-day batch for the covering map; to its projected farrowings and weanings
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    g.c().ExecutaComando(QStringLiteral("DELETE FROM ") + datas);
    int k = 0;
    TEscopoTransacao t(g.c());
    const QDate primeiro = inicioIndices().addYears(-1);
    for (QDate dia = primeiro; dia <= g.fim.addDays(160); dia = dia.addDays(1)) {
        const QString n = um(QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE cdEmpresa = 1 AND dtEntrada <= %1 "
                                            "AND (dtSaida IS NULL OR dtSaida > %1)")
                                 .arg(d(dia)));
        const qint64 dias = primeiro.daysTo(dia);
        g.c().ExecutaComando(QStringLiteral("INSERT INTO %1 (Codigo, cdEmpresa, Data, SaldoMatrizes, SaldoMarras, SaldoGestantes, "
                                            "SaldoLactantes, SaldoVazias, Semana, AnoSemana, nuGrupo, AnoGrupo) VALUES (%2, 1, %3, %4, 0, 0, 0, 0, "
                                            "%5, %6, %7, %6)")
                                 .arg(datas)
                                 .arg(++k)
                                 .arg(d(dia), n)
                                 .arg(dias / 7 + 1)
                                 .arg(dia.year())
                                 .arg(dias / 21 + 1));
    }
    t.Commit();
}
void indicesDaGranja(int agrupamento = 0) {
    TvdQuery q(&g.c()), aux(&g.c());
    TIndicesNumaTransacao transacao(g.c());
    TmrSQLIndicesDesempenho::PreparaTabelasIndices(aux, d(inicioIndices()), d(g.fim), false);
    TmrSQLIndicesDesempenho::RetornaIndicesDesempenho(q, aux, inicioIndices(), g.fim, agrupamento, false, false, false, true, false, {}, {},
                                                      {}, {}, {}, {}, {}, {}, {});
    benchmark::DoNotOptimize(leTudo(q));
    transacao.Commit();
}
void indices(int) { indicesDaGranja(); }
// the same grouped by farm (20) and by month (11), as the report centre asks for them
void indicesPorGranja(int) { indicesDaGranja(20); }
void indicesPorMes(int) { indicesDaGranja(11); }
// every farm of the database as one (the current farm "0"), put back afterwards
void indicesConsolidados(int) {
    const QString antes = vdAplicacao.GetEmpresa();
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    try {
        indicesDaGranja();
    } catch (...) {
        vdAplicacao.SetEmpresa(antes);
        throw;
    }
    vdAplicacao.SetEmpresa(antes);
}
// The rows the one farm's 12-month indices depend on, each event kind's window read once with
// the columns the figures use, as an engine computing them in the program reads its rows
// (ParaCadaLinha: the client API on the driver's own statement): the floor such an engine cannot
// go under.
void janelasIndices(int) {
    const QDate S = inicioIndices(), E = g.fim;
    const auto entre = [](const QDate& a, const QDate& b) { return QStringLiteral(" BETWEEN %1 AND %2").arg(d(a), d(b)); };
    // (farm and phase "+ 0": read through the date indexes alone, as the indices' statements are)
    const QStringList leituras{
        // the cycles' coverings, and the coverings of the period and of the expected farrowings
        QStringLiteral("SELECT cdCobertura, cdMatriz, Ciclo, dtCobertura, flMaeDeLeite, flInseminacao, flCompraGestante, IDCobertura, "
                       "PesoMatriz, EspessuraToucinhoMatriz FROM emrCobertura WHERE cdEmpresa + 0 = 1 AND dtCobertura") + entre(S.addDays(-400), E.addDays(400)),
        // previous farrowings and the farrowings of the weanings before each cycle
        QStringLiteral("SELECT cdParto, cdMatriz, Ciclo, cdCobertura, dtInicioParto, nuVivo, nuNatimorto, nuMumificado, nuMortoAoNascer, "
                       "PesoLeitegada, cdTipoParto, dtFimParto, horaInicioParto, horaFimParto, PesoMatriz, dtMediaNascimento, "
                       "PesoMedioNascimento FROM emrParto WHERE cdEmpresa + 0 = 1 AND dtInicioParto") + entre(S.addDays(-600), E.addDays(600)),
        // the weanings of the period, the partial ones and those before each cycle
        QStringLiteral("SELECT cdDesmame, cdMatriz, Ciclo, cdCobertura, dtDesmame, flDesmameParcial, nuDesmamado, nuMorto, nuRecebido, "
                       "nuDoado, PesoLeitegada, cdMovAnimais, PesoMatriz FROM emrDesmame WHERE cdEmpresa + 0 = 1 AND dtDesmame") +
            entre(S.addDays(-400), E.addDays(400)),
        // each covering's first loss and the losses of the period
        QStringLiteral("SELECT cdOcorrencia, cdMatriz, cdCobertura, cdTipoOcorrencia, dtOcorrencia, cdPerdaReprodRelacionada, flAnimal, "
                       "cdCausa FROM emrOcorrencia WHERE cdEmpresa + 0 = 1 AND dtOcorrencia") + entre(S.addDays(-400), E.addDays(400)),
        QStringLiteral("SELECT cdCobertura FROM emrMonta WHERE cdEmpresa + 0 = 1 AND dtMonta") + entre(S.addDays(-400), E.addDays(10)),
        QStringLiteral("SELECT cdMatriz, dtEntrada, dtNascimento, CicloEntrada, nuCiclos, flCompraGestante FROM emrMatriz WHERE cdEmpresa = 1"),
        // the maternity's deaths, adjustments, weaning moves and piglet sales of the period
        QStringLiteral("SELECT cdMovAnimais, cdRelacionado, flTipo, cdFase, qtAnimais, Peso, dtMovimentacao, dtNascimento FROM emrMovAnimais "
                       "WHERE cdEmpresa + 0 = 1 AND cdFase + 0 = 2 AND dtMovimentacao") + entre(S, E),
        QStringLiteral("SELECT cdVenda, cdMatriz, flAnimal, PesoSaida FROM emrVenda WHERE cdEmpresa + 0 = 1 AND dtVenda") + entre(S, E),
        QStringLiteral("SELECT cdRacao, cdFase, qtRacao FROM efabLancamentoRacao WHERE cdEmpresa + 0 = 1 AND flTipoLancamento = 'U' AND dtLancamento") +
            entre(S, E),
    };
    qint64 n = 0;
    for (const QString& sql : leituras)
        ParaCadaLinha(g.c(), sql, QStringLiteral("JanelasIndices"), [&](const TLinhaLida& l) { n += l.Nulo(0) ? 0 : 1; });
    benchmark::DoNotOptimize(n);
}
QString leituraIndices() {
    const QString a = d(inicioIndices()), b = d(g.fim);
    return QStringLiteral("SELECT cdCobertura FROM emrCobertura WHERE dtCobertura BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdParto FROM emrParto WHERE dtInicioParto BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdDesmame FROM emrDesmame WHERE dtDesmame BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdOcorrencia FROM emrOcorrencia WHERE dtOcorrencia BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdMovMaternidade FROM emrMovMaternidade WHERE dtMovimentacao BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdMovAnimais FROM emrMovAnimais WHERE cdFase = 2 AND dtMovimentacao BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdVenda FROM emrVenda WHERE dtVenda BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdMatriz FROM emrMatriz WHERE dtEntrada BETWEEN %1 AND %2")
        .arg(a, b);
}

// ---- the heaviest report families ------------------------------------------------------------
// The sow card of one sow and what it reads: her row and events, her litters' deaths and moves.
TPasso ficha(const QString& matriz) {
    return [matriz](int) {
        TvdQuery q(&g.c());
        TmrSQLFichaMatriz::GeraFichaMatriz(q, matriz, false, false);
        benchmark::DoNotOptimize(leTudo(q));
    };
}
// The covering map of the 12 months by week, and the coverings with their losses, farrowings and weanings.
void mapa(int) {
    TvdQuery q(&g.c());
    TmrSQLMapaCoberturas::RetornaMapaCoberturas(q, {}, inicioIndices(), g.fim, {}, TmrSQLMapaCoberturas::PorSemana);
    benchmark::DoNotOptimize(leTudo(q));
}
QString leituraMapa() {
    const QString a = d(inicioIndices()), b = d(g.fim);
    return QStringLiteral("SELECT C.cdCobertura FROM emrCobertura C WHERE C.cdEmpresa = 1 AND C.dtCobertura BETWEEN %1 AND %2 "
                          "UNION ALL SELECT O.cdOcorrencia FROM emrCobertura C JOIN emrOcorrencia O ON O.cdCobertura = C.cdCobertura "
                          "WHERE C.cdEmpresa = 1 AND C.dtCobertura BETWEEN %1 AND %2 "
                          "UNION ALL SELECT P.cdParto FROM emrCobertura C JOIN emrParto P ON P.cdCobertura = C.cdCobertura "
                          "WHERE C.cdEmpresa = 1 AND C.dtCobertura BETWEEN %1 AND %2 "
                          "UNION ALL SELECT D.cdDesmame FROM emrCobertura C JOIN emrDesmame D ON D.cdCobertura = C.cdCobertura "
                          "WHERE C.cdEmpresa = 1 AND C.dtCobertura BETWEEN %1 AND %2")
        .arg(a, b);
}
// The production cost of the 12 months by phase, and the period's money, animal, feed, vaccine and material rows.
void custo(int) {
    TvdQuery q(&g.c()), aux(&g.c());
    TmrSQLCustoProducao::GeraCustoProducao(q, aux, inicioIndices(), g.fim, QLatin1Char('C'), QLatin1Char('F'), 0, 0, {},
                                           [](const QString&) {});
    benchmark::DoNotOptimize(leTudo(q));
}
QString leituraCusto() {
    const QString a = d(inicioIndices()), b = d(g.fim);
    return QStringLiteral("SELECT cdMovFinanceira FROM evdMovFinanceira WHERE dtMovimento BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdMovAnimais FROM emrMovAnimais WHERE flTipo IN ('C', 'V') AND dtMovimentacao BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdVenda FROM emrVenda WHERE dtVenda BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdLancamentoRacao FROM efabLancamentoRacao WHERE dtLancamento BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdLancamentoVacina FROM emrLancamentoVacina WHERE dtLancamento BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdLancamentoMaterial FROM emrLancamentoMaterial WHERE dtLancamento BETWEEN %1 AND %2")
        .arg(a, b);
}

// ---- the dashboard and the analysis centre --------------------------------------------------
// The nine monthly series of the last 12 months as the dashboard asks them (months, every
// period, no employee), the lot phase ones for the nursery.
void seriesPainel(int) {
    using P = TmrSQLPainel;
    TvdQuery q(&g.c());
    const QDate a = inicioIndices(), b = g.fim;
    P::RetornaPainelPartos(q, {}, {}, QStringLiteral("V"), 12, 0, a, b);
    benchmark::DoNotOptimize(leTudo(q));
    P::RetornaPainelTaxaParicao(q, {}, 12, 0, a, b);
    benchmark::DoNotOptimize(leTudo(q));
    P::RetornaPainelPesoNascimento(q, {}, 12, 0, a, b);
    benchmark::DoNotOptimize(leTudo(q));
    P::RetornaPainelDesmamados(q, {}, 12, 0, a, b);
    benchmark::DoNotOptimize(leTudo(q));
    P::RetornaPainelPesoDesmame(q, 12, 0, a, b);
    benchmark::DoNotOptimize(leTudo(q));
    P::RetornaPainelMortalidadeMaternidade(q, 12, 0, a, b);
    benchmark::DoNotOptimize(leTudo(q));
    P::RetornaPainelDesempenhoFase(q, 4, false, 12, 0, a, b);
    benchmark::DoNotOptimize(leTudo(q));
    P::RetornaPainelMortalidadeFase(q, {}, 4, false, 12, 0, a, b);
    benchmark::DoNotOptimize(leTudo(q));
    P::RetornaPainelConversaoAlimentar(q, 4, false, 12, 0, a, b);
    benchmark::DoNotOptimize(leTudo(q));
}
QString leituraSeries() {
    const QString a = d(inicioIndices()), b = d(g.fim);
    return QStringLiteral("SELECT P.cdParto FROM emrParto P JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura "
                          "WHERE P.cdEmpresa = 1 AND P.dtInicioParto BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdCobertura FROM emrCobertura WHERE cdEmpresa = 1 AND dtCobertura BETWEEN %1 - 120 AND %2 "
                          "UNION ALL SELECT D.cdDesmame FROM emrDesmame D JOIN emrParto P ON P.cdCobertura = D.cdCobertura "
                          "WHERE D.cdEmpresa = 1 AND D.dtDesmame BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdMovAnimais FROM emrMovAnimais WHERE cdEmpresa = 1 AND cdFase IN (2, 4) "
                          "AND dtMovimentacao BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdLancamentoRacao FROM efabLancamentoRacao WHERE cdEmpresa = 1 AND cdFase = 4 "
                          "AND dtLancamento BETWEEN %1 AND %2")
        .arg(a, b);
}
// What choosing "Estoque › Completo" over the last 730 days waits for: the full female stock
// filled for its readers (the sows' states from the events it reads itself, swept into the
// females of each day by farm, breed, cycle and state), then the graph's monthly series and its
// breakdown by reproductive state read whole.
QDate inicioEstoque() { return g.fim.addDays(-729); }
void estoqueDiaADia(int) {
    TvdQuery q(&g.c()), aux(&g.c());
    mrSQLFirebird.GeraEstoqueDiaADia(q, inicioEstoque(), g.fim);
    TmrSQLGraficosEstoqueFemeas::RetornaGraficoEstoqueFemeas(q, 12, inicioEstoque(), g.fim, {}, false);
    benchmark::DoNotOptimize(leTudo(q));
    TmrSQLGraficosEstoqueFemeas::RetornaGraficoDistribuicaoEstoque(q, aux, inicioEstoque(), g.fim, {}, 0, 12, 2, 0, false);
    benchmark::DoNotOptimize(leTudo(q));
}
// the sows' events up to the end, each kind once
QString leituraEstoque() {
    const QString b = d(g.fim);
    return QStringLiteral("SELECT cdMatriz FROM emrMatriz WHERE cdEmpresa = 1 AND dtEntrada <= %1 "
                          "UNION ALL SELECT cdMatriz FROM emrOcorrencia WHERE cdEmpresa = 1 AND dtOcorrencia <= %1 "
                          "UNION ALL SELECT cdMatriz FROM emrCobertura WHERE cdEmpresa = 1 AND dtCobertura <= %1 "
                          "UNION ALL SELECT cdMatriz FROM emrParto WHERE cdEmpresa = 1 AND dtInicioParto <= %1 "
                          "UNION ALL SELECT cdMatriz FROM emrDesmame WHERE cdEmpresa = 1 AND dtDesmame <= %1 "
                          "UNION ALL SELECT cdMatriz FROM emrVenda WHERE flAnimal = 'M' AND dtVenda <= %1")
        .arg(b);
}
// The non-productive days of the last 12 months sow by sow, as the management graphs show them:
// the window prepares the index tables of its period when it loads (in transactions of their
// own, read by every graph after: not timed), then the graph asks its blocks.
void preparaGraficosManejo(int) {
    TvdQuery aux(&g.c());
    TmrSQLIndicesDesempenho::PreparaTabelasIndices(aux, d(inicioIndices()), d(g.fim), false);
}
void dnpPorMatriz(int) {
    TvdQuery q(&g.c()), aux(&g.c());
    TmrSQLGraficosProdutividade::RetornaGraficoDNP(q, aux, inicioIndices(), g.fim, 12, 100, {});
    benchmark::DoNotOptimize(leTudo(q));
}

// ---- the report centre and the dashboard as a session first opens them ------------------------
// Both start from an empty day table, as in a session that has shown no report yet; emptying it
// is not timed (see registra).
void esvaziaDatas(int) { g.c().ExecutaComando(QStringLiteral("DELETE FROM ") + RetornaTabelaTemp(QStringLiteral("Datas"))); }
// The sows' day-by-day stock of the last 730 days alone, as the reproduction reports fill it.
void estoqueMatrizDia(int) {
    TvdQuery q(&g.c());
    mrSQLFirebird.PreencheEstoqueMatrizDia(q, {}, inicioEstoque(), g.fim, {}, {}, {});
}
// What it reads: the farm's sows and their events that change a sow's state, over the 730 days.
QString leituraEstoqueMatrizDia() {
    const QString a = d(inicioEstoque()), b = d(g.fim);
    return QStringLiteral("SELECT cdMatriz FROM emrMatriz WHERE cdEmpresa = 1 "
                          "UNION ALL SELECT cdCobertura FROM emrCobertura WHERE dtCobertura BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdParto FROM emrParto WHERE dtInicioParto BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdDesmame FROM emrDesmame WHERE dtDesmame BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdOcorrencia FROM emrOcorrencia WHERE dtOcorrencia BETWEEN %1 AND %2")
        .arg(a, b);
}
// The reproduction performance report of the report centre ("Geral", no filters) over the 12
// months, up to the rows it prints: the sows' day-by-day stock from a year before the start, the
// index work tables, then the indices.
void relatorioReproducao(int) {
    TvdQuery geral(&g.c()), q(&g.c());
    const QDate inicio = inicioIndices(), fim = g.fim;
    mrSQLFirebird.PreencheEstoqueMatrizDia(geral, {}, inicio.addDays(-365), fim, {}, {}, {});
    TIndicesNumaTransacao transacao(g.c());
    TmrSQLIndicesDesempenho::PreparaTabelasIndices(geral, d(inicio), d(fim), false);
    TmrSQLIndicesDesempenho::RetornaIndicesDesempenho(q, geral, inicio, fim, 0, false, false, false, false, false, {}, {}, {}, {}, {}, {},
                                                      {}, {}, {});
    benchmark::DoNotOptimize(leTudo(q));
    transacao.Commit();
}
// The general indices of the 12 months as the callers that fill no stock ask them (the partner
// export, in the indices' own transaction): the preparation, then the indices, which fill the stock.
void indicesSemDatas(int) { indicesDaGranja(); }
QString leituraRelatorioReproducao() { return leituraIndices() + QStringLiteral(" UNION ALL ") + leituraEstoqueMatrizDia(); }
// The dashboard's first opening on its default period (the 30 days up to the end date): the
// reproduction and maternity indices, the herd counters and the reproduction page's chart.
void painelPrimeiraAbertura(int) {
    const TLimitesPeriodo periodo = CalculaPeriodoPainel(TPeriodoPainel{}, g.fim.addDays(1));
    TCalculaPainelDentro painel(g.c());
    painel.SetDataInicial(periodo.inicio);
    painel.SetDataFinal(periodo.fim);
    painel.CalculaReproducaoMaternidade();
    benchmark::DoNotOptimize(painel.Reproducao().TaxaParicao);
    TvdQuery q(&g.c());
    AtualizaContadoresAlerta(q);
    TGraficoPainel grafico(GraficosPadraoPainel(1).first);
    DescricaoGraficoPainel(grafico.RetornaTipo(), grafico);
    TSerieGrafico serie(QLatin1Char('B'));
    PreencheGraficoPainel(g.c(), grafico, serie, g.fim.addDays(1), periodo.inicio, periodo.fim, false);
    benchmark::DoNotOptimize(serie.Pontos().size());
}
// What it reads: the events of its indices (the period and the year before for the stock) and
// of the chart's 12 months, and the sows for the counters.
QString leituraPainel() {
    const QString a = d(g.fim.addDays(-30 - 365)), b = d(g.fim), m = d(JanelaGraficoPainel(g.fim.addDays(1)).first);
    return QStringLiteral("SELECT cdCobertura FROM emrCobertura WHERE dtCobertura BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdParto FROM emrParto WHERE dtInicioParto BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdDesmame FROM emrDesmame WHERE dtDesmame BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdOcorrencia FROM emrOcorrencia WHERE dtOcorrencia BETWEEN %1 AND %2 "
                          "UNION ALL SELECT cdCobertura FROM emrCobertura WHERE cdEmpresa = 1 AND dtCobertura BETWEEN %3 AND %2 "
                          "UNION ALL SELECT cdMatriz FROM emrMatriz WHERE cdEmpresa = 1")
        .arg(a, b, m);
}

// ---- the central export -----------------------------------------------------------------------
// The synchronisation export of the whole farm (mode "T") into its record file and XML document,
// both deleted after each run.
void exportacaoTudo(int) {
    QTemporaryDir pasta;
    TExportadorSync e;
    e.SetTipoExportacao(QStringLiteral("T"));
    e.SetNumeroSerie(QStringLiteral("123"));
    e.SetCodigoGranja(QStringLiteral("1"));
    e.SetNomeGranja(QStringLiteral("GRANJA 1"));
    e.SetCodigoSistema(10);
    e.SetCodigoProduto(10);
    e.SetPasta(pasta.path());
    e.GeraNomesArquivos();
    benchmark::DoNotOptimize(e.Exporta(g.c(), QStringLiteral("123"), {}, e.CalculaDataInicial(g.fim), QStringLiteral("1")));
}
// Every column of the rows the export writes, table by table, as plainly as they can be read.
void leituraExportacao(int) {
    using CatalogoExportacao::TSelecao;
    for (int codigo : CatalogoExportacao::Passos(10)) {
        const CatalogoExportacao::TTabela* t = CatalogoExportacao::Tabela(codigo);
        if (!t) continue;
        QString sql;
        switch (t->selecao) {
        case TSelecao::JuncaoPai:
            sql = QStringLiteral("SELECT a.* FROM %1 a JOIN %2 b ON b.%3 = a.%3 WHERE b.cdEmpresa = 1").arg(t->tabela, t->tabelaPai, t->colunaPai);
            break;
        case TSelecao::InfoVendaLeitoes:
            sql = QStringLiteral("SELECT b.*, a.GUID FROM emrMovAnimais a JOIN emrInfoVendaLeitao b ON b.cdMovAnimais = a.cdMovAnimais "
                                 "WHERE a.cdEmpresa = 1");
            break;
        case TSelecao::VacinaAnimal:
            sql = QStringLiteral("SELECT a.* FROM emrLancamentoVacinaAnimal a JOIN emrLancamentoVacina b "
                                 "ON b.cdLancamentoVacina = a.cdLancamentoVacina WHERE b.cdEmpresa = 1");
            break;
        case TSelecao::Usuarios:
            sql = QStringLiteral("SELECT U.* FROM evdUsuario U JOIN evdAcessoUsuario A ON A.cdUsuario = U.cdUsuario WHERE A.cdItemAcesso = 3001");
            break;
        default:
            sql = QStringLiteral("SELECT * FROM ") + t->tabela + (t->filtroGranja ? QStringLiteral(" WHERE cdEmpresa = 1") : QString());
        }
        if (t->selecao == TSelecao::LancamentosRacaoUso) sql += QStringLiteral(" AND flTipoLancamento = 'U'");
        QSqlQuery q = g.c().Executa(sql);
        const int colunas = q.record().count();
        qint64 n = 0;
        while (q.next())
            for (int i = 0; i < colunas; ++i) n += q.value(i).isNull() ? 0 : 1;
        benchmark::DoNotOptimize(n);
    }
}

// Every record of every table visited once before the first case: the versions the generator's
// updates left behind are collected now, not in the middle of whichever case reads them first,
// and the pages are in the cache for every case alike.
void assentaBanco() {
    QStringList tabelas;
    QSqlQuery q = g.c().Executa(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                                               "AND RDB$VIEW_BLR IS NULL AND COALESCE(RDB$RELATION_TYPE, 0) = 0"));
    while (q.next()) tabelas << q.value(0).toString();
    q = QSqlQuery();
    for (const QString& t : tabelas) benchmark::DoNotOptimize(um(QStringLiteral("SELECT COUNT(*) FROM ") + IdentificadorCitadoSQL(t)));
}

// ---- measuring ---------------------------------------------------------------------------------
// A busy machine slows the operation and its bare read alike, so both are measured in the same
// repetition, one after the other, in turn first (a slow spell falls on both). Each repetition
// does a fixed number of iterations on fixed data, the first after the case's warm-up runs.
// Both clocks are kept: the CPU time of the calling thread, which other programs disturb far
// less, and the wall clock, which also holds the synchronous disk writes of each commit (forced
// writes on, as the program runs) and on which the goals are judged. The embedded engine runs each statement and commit on the caller's thread;
// its background threads (garbage collection of the versions the farrowing commits leave) are
// left out, since they would charge one case's clean-up to whichever case runs next. The table
// takes the median of the repetitions; the figure that carries from run to run and machine to
// machine is the ratio.
int repeticoes = 9;  // --repeticoes

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
double relogioMs() { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// One repetition's times per iteration (ms).
struct TMedida {
    double operacao = 0, leitura = 0, operacaoRelogio = 0, leituraRelogio = 0;
    double minOperacao = 1e300, minLeitura = 1e300;  // the least disturbed iteration of each
    double razao() const { return leitura > 0 ? operacao / leitura : 0; }
};
std::map<std::string, std::vector<TMedida>> medidas;

// `preparo` (optional) runs untimed before each run of the operation: the state it starts from.
void mede(benchmark::State& s, const std::string& caso, const TPasso& operacao, const TPasso& leituraPura, const TPasso& preparo) {
    if (medidas[caso].empty())
        for (int k = 1; k <= kAquecimento; ++k) {
            if (preparo) preparo(-k);
            operacao(-k);
            leituraPura(-k);
        }
    TMedida m;
    auto cronometra = [](const TPasso& p, int k, double& cpu, double& relogio, double& minimo) {
        const double c0 = cpuMs(), r0 = relogioMs();
        p(k);
        const double c = cpuMs() - c0;
        cpu += c;
        minimo = std::min(minimo, c);
        relogio += relogioMs() - r0;
    };
    int k = 0;
    const int base = int(medidas[caso].size()) * int(s.max_iterations);  // the farrowing case's sows of this repetition
    for (auto _ : s) {
        if (k % 2 == 0) {
            if (preparo) preparo(base + k);
            cronometra(operacao, base + k, m.operacao, m.operacaoRelogio, m.minOperacao);
            cronometra(leituraPura, base + k, m.leitura, m.leituraRelogio, m.minLeitura);
        } else {
            cronometra(leituraPura, base + k, m.leitura, m.leituraRelogio, m.minLeitura);
            if (preparo) preparo(base + k);
            cronometra(operacao, base + k, m.operacao, m.operacaoRelogio, m.minOperacao);
        }
        ++k;
    }
    if (k == 0) return;
    for (double* v : {&m.operacao, &m.leitura, &m.operacaoRelogio, &m.leituraRelogio}) *v /= k;
    medidas[caso].push_back(m);
    s.counters["operacao_ms"] = m.operacao;
    s.counters["leitura_ms"] = m.leitura;
    s.counters["razao"] = m.razao();
}

double mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct TLinhaTabela {
    std::string caso;
    double operacao = 0, leitura = 0, razao = 0, dispersao = 0, operacaoRelogio = 0, leituraRelogio = 0;
    double minOperacao = 1e300, minLeitura = 1e300, razaoMinimos = 0;  // over every iteration of the case
    int repeticoes = 0;
};

// A case's line of the table: medians of the repetitions; the spread is the ratios' middle half
// (interquartile range) over their median, in percent.
TLinhaTabela linhaDoCaso(const std::string& caso, const std::vector<TMedida>& ms) {
    TLinhaTabela l;
    l.caso = caso;
    l.repeticoes = int(ms.size());
    std::vector<double> o, le, r, orl, lrl;
    for (const TMedida& m : ms) {
        o.push_back(m.operacao);
        le.push_back(m.leitura);
        r.push_back(m.razao());
        orl.push_back(m.operacaoRelogio);
        lrl.push_back(m.leituraRelogio);
        l.minOperacao = std::min(l.minOperacao, m.minOperacao);
        l.minLeitura = std::min(l.minLeitura, m.minLeitura);
    }
    l.razaoMinimos = l.minLeitura > 0 ? l.minOperacao / l.minLeitura : 0;
    l.operacao = mediana(o);
    l.leitura = mediana(le);
    l.razao = mediana(r);
    l.operacaoRelogio = mediana(orl);
    l.leituraRelogio = mediana(lrl);
    std::sort(r.begin(), r.end());
    if (r.size() >= 4 && l.razao > 0) l.dispersao = 100.0 * (r[r.size() * 3 / 4] - r[r.size() / 4]) / l.razao;
    return l;
}

// The table of another run (written by --tabela), by case.
std::map<std::string, TLinhaTabela> leTabela(const QString& arquivo) {
    std::map<std::string, TLinhaTabela> r;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList p = linha.split(QLatin1Char('\t'));
        if (p.size() < 4 || p[0].startsWith(QLatin1Char('#'))) continue;
        TLinhaTabela l;
        l.caso = p[0].toStdString();
        l.operacao = p[1].toDouble();
        l.leitura = p[2].toDouble();
        l.razao = p[3].toDouble();
        if (p.size() > 7) l.razaoMinimos = p[7].toDouble();
        r[l.caso] = l;
    }
    return r;
}

// The goal a case must meet on the wall clock: at most so many milliseconds, at most so many
// times its bare read, or both (0: no such bound). Cases with neither only show their figures.
struct TMeta {
    double maxMs = 0, maxRazao = 0;
    bool Existe() const { return maxMs > 0 || maxRazao > 0; }
    bool Cumpre(double ms, double razao) const { return (maxMs <= 0 || ms <= maxMs) && (maxRazao <= 0 || razao <= maxRazao); }
    std::string Texto() const {
        std::string t;
        char b[64];
        if (maxMs > 0) {
            std::snprintf(b, sizeof b, "<= %.0f ms", maxMs);
            t += b;
        }
        if (maxRazao > 0) {
            std::snprintf(b, sizeof b, "%s<= %.1fx leitura", t.empty() ? "" : ", ", maxRazao);
            t += b;
        }
        return t.empty() ? std::string("-") : t;
    }
};
TMeta metaDoCaso(const std::string& caso) {
    static const std::map<std::string, TMeta> metas{
        {"HistoricoMatrizMaisLonga", {300, 0}},
        {"HistoricoMatrizTipica", {300, 0}},
        {"GravaPartoComCommit", {50, 0}},
        {"SaldoLotesAbertos", {0, 2}},
        {"IndicesDesempenho12Meses", {1000, 3}},
        {"IndicesConsolidados12Meses", {1500, 0}},
        {"IndicesPorGranja12Meses", {1500, 0}},
        {"IndicesPorMes12Meses", {1500, 0}},
        {"FichaMatrizMaisLonga", {50, 0}},
        {"MapaCoberturas12Meses", {1000, 0}},
        {"CustoProducao12Meses", {1000, 0}},
        {"EstoqueDiaADia730Dias", {1000, 0}},
        {"DNPPorMatriz12Meses", {1000, 0}},
        {"EstoqueMatrizDia730Dias", {500, 0}},
        {"RelatorioReproducaoSemDatas", {2000, 0}},
        {"PainelPrimeiraAbertura", {2000, 0}},
    };
    const auto m = metas.find(caso);
    return m == metas.end() ? TMeta{} : m->second;
}

// The cases in the order registered: the table lists every one of them.
std::vector<std::string> casos;
std::map<std::string, std::pair<TPasso, TPasso>> operacoes;  // each case's operation and untimed preparation

// One run of a case's operation with every statement timed on the wall clock, from the moment it
// is sent to the end of its rows (--rastreia): where the time goes, statement by statement.
void rastreia(const std::string& caso) {
    const auto o = operacoes.find(caso);
    if (o == operacoes.end()) {
        std::fprintf(stderr, "Caso desconhecido: %s\n", caso.c_str());
        return;
    }
    const auto& [operacao, preparo] = o->second;
    for (int k = 1; k <= kAquecimento; ++k) {
        if (preparo) preparo(-k);
        operacao(-k);
    }
    struct TComando {
        QString sql;
        double inicio = 0, ms = 0;
        int linhas = 0;
    };
    std::vector<TComando> comandos;
    // the untimed preparation outside the trace
    if (preparo) preparo(0);
    const QMetaObject::Connection a = QObject::connect(&g.c(), &TvdConnection::WillExecute, [&](const QString& sql) {
        comandos.push_back({sql.simplified(), relogioMs()});
    });
    const QMetaObject::Connection b = QObject::connect(&g.c(), &TvdConnection::ExecuteComplete, [&](int linhas) {
        if (comandos.empty() || comandos.back().ms > 0) return;
        comandos.back().ms = relogioMs() - comandos.back().inicio;
        comandos.back().linhas = linhas;
    });
    const double r0 = relogioMs();
    operacao(0);
    const double total = relogioMs() - r0;
    QObject::disconnect(a);
    QObject::disconnect(b);
    double emComandos = 0;
    std::map<std::string, std::pair<int, double>> porVerbo;
    std::printf("%-4s %10s %9s  %s\n", "n", "ms", "linhas", "comando");
    int n = 0;
    for (const TComando& c : comandos) {
        emComandos += c.ms;
        const std::string verbo = c.sql.section(QLatin1Char(' '), 0, 0).toUpper().toStdString();
        porVerbo[verbo].first++;
        porVerbo[verbo].second += c.ms;
        std::printf("%-4d %10.1f %9d  %s\n", ++n, c.ms, c.linhas, qPrintable(c.sql.left(150)));
    }
    std::printf("\n%s: %.1f ms no relógio, %.1f ms em %zu comandos, %.1f ms no programa\n", caso.c_str(), total, emComandos, comandos.size(),
                total - emComandos);
    for (const auto& [verbo, v] : porVerbo) std::printf("  %-10s %4d comandos %10.1f ms\n", verbo.c_str(), v.first, v.second);
    // the slowest statement whole, to be taken apart
    const auto lento = std::max_element(comandos.begin(), comandos.end(), [](const TComando& x, const TComando& y) { return x.ms < y.ms; });
    if (lento != comandos.end()) std::printf("\nO mais lento (%.1f ms):\n%s\n", lento->ms, qPrintable(lento->sql));
}

void registra(const std::string& caso, const TPasso& operacao, const TPasso& leituraPura, int iteracoes, const TPasso& preparo = {}) {
    casos.push_back(caso);
    operacoes[caso] = {operacao, preparo};
    auto* b = benchmark::RegisterBenchmark(caso.c_str(), [caso, operacao, leituraPura, preparo](benchmark::State& s) {
        mede(s, caso, operacao, leituraPura, preparo);
    });
    b->Unit(benchmark::kMillisecond)->Repetitions(repeticoes)->Iterations(iteracoes);
    b->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QString banco, tabela, compara, rastreado;
    double fator = 1;
    g.fim = QDate(2025, 12, 31);
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const bool valor = i + 1 < argc;
        if (a == QLatin1String("--banco") && valor) banco = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--fim") && valor) g.fim = QDate::fromString(QString::fromLocal8Bit(argv[++i]), Qt::ISODate);
        else if (a == QLatin1String("--tabela") && valor) tabela = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--compara") && valor) compara = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--iteracoes") && valor) fator = QString::fromLocal8Bit(argv[++i]).toDouble();
        else if (a == QLatin1String("--rastreia") && valor) rastreado = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--repeticoes") && valor) repeticoes = QString::fromLocal8Bit(argv[++i]).toInt();
    }
    if (banco.isEmpty() || !QFileInfo::exists(banco) || !g.fim.isValid() || fator <= 0 || repeticoes < 1) {
        std::fprintf(stderr, "Uso: mirel_benchmarks --banco granja.fdb [--fim aaaa-mm-dd] [--iteracoes fator] [--repeticoes n] [--tabela saida.tsv] "
                             "[--compara outra.tsv] [--rastreia caso] [opções do Google Benchmark]\n");
        return 2;
    }
    auto iteracoes = [fator](int n) { return std::max(1, int(std::lround(n * fator))); };
    QTemporaryDir pasta;
    try {
        g.dm = AbreCopiaGranjaGerada(banco, pasta.path(), QStringLiteral("1"));

        g.matrizLonga = um(QStringLiteral("SELECT FIRST 1 M.cdMatriz FROM emrMatriz M WHERE M.cdEmpresa = 1 ORDER BY "
                                          "(SELECT COUNT(*) FROM emrCobertura C WHERE C.cdMatriz = M.cdMatriz) DESC, M.cdMatriz"));
        // typical: the active sow at the median of the cycle counts
        const int ativas = um(QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE cdEmpresa = 1 AND flSituacao = 'A'")).toInt();
        g.matrizTipica = um(QStringLiteral("SELECT FIRST 1 SKIP %1 cdMatriz FROM emrMatriz WHERE cdEmpresa = 1 AND flSituacao = 'A' "
                                           "ORDER BY nuCiclos, cdMatriz")
                                .arg(ativas / 2));
        QSqlQuery q = g.c().Executa(QStringLiteral("SELECT M.cdMatriz FROM emrMatriz M JOIN econResumoMatriz R ON R.cdMatriz = M.cdMatriz "
                                                   "WHERE M.cdEmpresa = 1 AND M.flSituacao = 'A' AND M.flEstadoReprodutivo = 'G' "
                                                   "AND R.DATAULTIMACOBERTURA <= %1 ORDER BY R.DATAULTIMACOBERTURA, M.cdMatriz")
                                        .arg(d(g.fim.addDays(-100))));
        while (q.next()) g.aParir.push_back(q.value(0).toString());
        // a statement left open keeps its transaction, and the engine keeps every record version
        // since then: the cases would slow down one repetition after the other
        q = QSqlQuery();
        QStringList abertas;
        QSqlQuery s = g.c().Executa(QStringLiteral("SELECT DISTINCT flSituacao FROM emrLote WHERE cdEmpresa = 1 AND flSituacao <> 'F'"));
        while (s.next()) abertas << s.value(0).toString().trimmed();
        s = QSqlQuery();
        g.situacoesAbertas = abertas.join(QLatin1Char(','));
        if (g.matrizLonga.isEmpty() || g.matrizTipica.isEmpty() || g.aParir.size() < size_t(kAquecimento + repeticoes) || abertas.isEmpty()) {
            std::fprintf(stderr, "O banco não tem uma granja gerada até %s (matrizes, gestantes a parir, lotes abertos).\n",
                         qPrintable(g.fim.toString(Qt::ISODate)));
            return 1;
        }
        std::printf("Matriz de histórico mais longo: %s; típica: %s; gestantes a parir: %zu; situações de lotes abertos: %s\n",
                    qPrintable(g.matrizLonga), qPrintable(g.matrizTipica), g.aParir.size(), qPrintable(g.situacoesAbertas));
        // the sows' states of the 730 days the day-by-day stock starts from; the day table is
        // then written again as the other cases read it
        {
            TvdQuery q(&g.c());
            mrSQLFirebird.PreencheEstoqueMatrizDia(q, {}, inicioEstoque(), g.fim, {}, {}, {});
        }
        preencheDatas();
        assentaBanco();

        const QString longa = g.matrizLonga, tipica = g.matrizTipica;
        registra("HistoricoMatrizMaisLonga", historico(longa), leitura(leituraHistorico(longa)), iteracoes(10));
        registra("HistoricoMatrizTipica", historico(tipica), leitura(leituraHistorico(tipica)), iteracoes(20));
        // every iteration of every repetition saves on a sow of its own
        registra("GravaPartoComCommit", parto, leituraParto, std::min(iteracoes(20), int(g.aParir.size() - kAquecimento) / repeticoes));
        registra("SaldoLotesAbertos", saldos, leitura(leituraSaldos()), iteracoes(10));
        registra("IndicesDesempenho12Meses", indices, leitura(leituraIndices()), iteracoes(2));
        registra("JanelasIndices12Meses", janelasIndices, leitura(leituraIndices()), iteracoes(2));
        registra("IndicesConsolidados12Meses", indicesConsolidados, leitura(leituraIndices()), iteracoes(2));
        registra("IndicesPorGranja12Meses", indicesPorGranja, leitura(leituraIndices()), iteracoes(2));
        registra("IndicesPorMes12Meses", indicesPorMes, leitura(leituraIndices()), iteracoes(1));
        registra("FichaMatrizMaisLonga", ficha(longa), leitura(leituraHistorico(longa)), iteracoes(5));
        registra("MapaCoberturas12Meses", mapa, leitura(leituraMapa()), iteracoes(2));
        registra("CustoProducao12Meses", custo, leitura(leituraCusto()), iteracoes(2));
        registra("SeriesPainel12Meses", seriesPainel, leitura(leituraSeries()), iteracoes(2));
        registra("EstoqueDiaADia730Dias", estoqueDiaADia, leitura(leituraEstoque()), iteracoes(1));
        registra("DNPPorMatriz12Meses", dnpPorMatriz, leitura(leituraIndices()), iteracoes(2), preparaGraficosManejo);
        registra("ExportacaoSincronizacaoTudo", exportacaoTudo, leituraExportacao, iteracoes(1));
        // these four leave the day table as they filled it, not as the cases above read it: last
        registra("EstoqueMatrizDia730Dias", estoqueMatrizDia, leitura(leituraEstoqueMatrizDia()), iteracoes(1), esvaziaDatas);
        registra("RelatorioReproducaoSemDatas", relatorioReproducao, leitura(leituraRelatorioReproducao()), iteracoes(1), esvaziaDatas);
        registra("PainelPrimeiraAbertura", painelPrimeiraAbertura, leitura(leituraPainel()), iteracoes(1), esvaziaDatas);
        registra("IndicesDesempenhoSemDatas", indicesSemDatas, leitura(leituraRelatorioReproducao()), iteracoes(1), esvaziaDatas);

        if (!rastreado.isEmpty()) {
            rastreia(rastreado.toStdString());
            g.c().Close();
            g.dm.reset();
            return 0;
        }
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Falha: %s\n", qPrintable(MensagemDaExcecao(e)));
        return 1;
    }
    // closed while the application object still lives
    g.c().Close();
    g.dm.reset();

    const std::map<std::string, TLinhaTabela> anterior = compara.isEmpty() ? std::map<std::string, TLinhaTabela>{} : leTabela(compara);
    std::printf("\nTempo de CPU da linha de execução por iteração: mediana de %d repetições (operação e leitura alternadas em cada uma) e a\n"
                "iteração mais rápida de todas (mín.). Dispersão: intervalo interquartil das razões das repetições sobre a mediana.\n"
                "Relógio: tempo de parede (mediana), com as escritas síncronas ao disco; as metas são julgadas nele.\n",
                repeticoes);
    std::printf("%-28s %12s %12s %7s %9s %11s %11s %9s %12s %12s %8s  %-22s %s%s\n", "caso", "operação ms", "leitura ms", "razão", "dispersão",
                "op. mín ms", "leit. mín ms", "razão mín", "relógio op.", "relógio leit.", "razão rel.", "meta (relógio)", "",
                anterior.empty() ? "" : "  | antes: razão   dif.  razão mín   dif.");
    QStringList saida{QStringLiteral("# caso\toperacao_ms\tleitura_ms\trazao\tdispersao_pct\tmin_operacao_ms\tmin_leitura_ms\trazao_minimos"
                                     "\trelogio_operacao_ms\trelogio_leitura_ms\trazao_relogio\tmeta")};
    auto diferenca = [](double agora, double antes) { return antes > 0 ? 100.0 * (agora - antes) / antes : 0.0; };
    int metasFalhas = 0;
    for (const std::string& nome : casos) {
        const char* caso = nome.c_str();
        const auto m = medidas.find(nome);
        if (m == medidas.end() || m->second.empty()) {
            std::printf("%-28s %12s %12s %7s  %-22s %s\n", caso, "-", "-", "-", metaDoCaso(nome).Texto().c_str(), "não medido");
            continue;
        }
        const TLinhaTabela l = linhaDoCaso(caso, m->second);
        const double razaoRelogio = l.leituraRelogio > 0 ? l.operacaoRelogio / l.leituraRelogio : 0;
        const TMeta meta = metaDoCaso(caso);
        const bool cumpre = meta.Cumpre(l.operacaoRelogio, razaoRelogio);
        if (!cumpre) ++metasFalhas;
        std::printf("%-28s %12.2f %12.2f %7.2f %8.1f%% %11.2f %11.2f %9.2f %12.1f %12.1f %8.2f  %-22s %s", caso, l.operacao, l.leitura, l.razao,
                    l.dispersao, l.minOperacao, l.minLeitura, l.razaoMinimos, l.operacaoRelogio, l.leituraRelogio, razaoRelogio,
                    meta.Texto().c_str(), meta.Existe() ? (cumpre ? "cumpre" : "NÃO CUMPRE") : "");
        const auto a = anterior.find(caso);
        if (a != anterior.end())
            std::printf("  | %12.2f %+6.1f%% %9.2f %+6.1f%%", a->second.razao, diferenca(l.razao, a->second.razao), a->second.razaoMinimos,
                        diferenca(l.razaoMinimos, a->second.razaoMinimos));
        std::printf("\n");
        saida << QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9")
                     .arg(QString::fromStdString(caso))
                     .arg(l.operacao, 0, 'f', 3)
                     .arg(l.leitura, 0, 'f', 3)
                     .arg(l.razao, 0, 'f', 4)
                     .arg(l.dispersao, 0, 'f', 2)
                     .arg(l.minOperacao, 0, 'f', 3)
                     .arg(l.minLeitura, 0, 'f', 3)
                     .arg(l.razaoMinimos, 0, 'f', 4)
                     .arg(l.operacaoRelogio, 0, 'f', 3) +
                 QStringLiteral("\t%1\t%2\t%3")
                     .arg(l.leituraRelogio, 0, 'f', 3)
                     .arg(razaoRelogio, 0, 'f', 4)
                     .arg(QString::fromStdString(meta.Texto()));
    }
    std::printf("Metas não cumpridas: %d\n", metasFalhas);
    // each repetition's ratio, in the order run: a drift shows here
    for (const auto& [caso, ms] : medidas) {
        std::printf("%-26s razões:", caso.c_str());
        for (const TMedida& m : ms) std::printf(" %.2f", m.razao());
        std::printf("  operação (ms):");
        for (const TMedida& m : ms) std::printf(" %.1f", m.operacao);
        std::printf("\n");
    }
    if (!tabela.isEmpty()) {
        QFile f(tabela);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write((saida.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0)
            std::fprintf(stderr, "Não foi possível gravar %s.\n", qPrintable(tabela));
    }
    return 0;
}
