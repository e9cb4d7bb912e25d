// The herd's everyday operations on a generated farm, each beside one bare read of the rows it
// needs (same connection, every row fetched, warmed up the same way):
//   mirel_benchmarks --banco granja.fdb [--fim 2025-12-31] [Google Benchmark options]
// It works on a copy of the file, so the generated farm stays as generated, and ends with one
// table: case, operation time, bare-read time and their ratio.
#include "benchmarks/gerador/GeradorGranja.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLIndicesDesempenho.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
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

constexpr int kAquecimento = 2;

// ---- the sow event history ---------------------------------------------------------------------
void historico(benchmark::State& s, const QString& matriz) {
    TvdQuery q(&g.c());
    for (int i = 0; i < kAquecimento; ++i) {
        mrSQLFirebird.PreencheDadosMatriz(q, matriz, g.fim, QLatin1Char('2'));
        leTudo(q);
    }
    for (auto _ : s) {
        mrSQLFirebird.PreencheDadosMatriz(q, matriz, g.fim, QLatin1Char('2'));
        benchmark::DoNotOptimize(leTudo(q));
    }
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
void leitura(benchmark::State& s, const QString& sql) {
    for (int i = 0; i < kAquecimento; ++i) leTudo(sql);
    for (auto _ : s) benchmark::DoNotOptimize(leTudo(sql));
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
void parto(benchmark::State& s) {
    // warmed on the first sows due, then rolled back
    for (int i = 0; i < kAquecimento; ++i) gravaParto(g.aParir.at(size_t(i)), false);
    for (auto _ : s) {
        if (g.proximaAParir >= g.aParir.size()) {
            s.SkipWithError("faltam matrizes a parir");
            break;
        }
        gravaParto(g.aParir[g.proximaAParir++], true);
    }
}
// What saving a farrowing reads: the sow's last covering and the active sows of the farm
// (the herd composition the save refreshes).
QString leituraParto(const QString& matriz) {
    return QStringLiteral("SELECT FIRST 1 cdCobertura FROM emrCobertura WHERE cdMatriz = %1 ORDER BY dtCobertura DESC, cdCobertura DESC")
        .arg(matriz);
}
void leituraPartoCaso(benchmark::State& s) {
    const QString herd = QStringLiteral("SELECT cdMatriz, flEstadoReprodutivo, nuCiclos FROM emrMatriz WHERE cdEmpresa = 1 AND flSituacao = 'A'");
    size_t k = 0;
    for (int i = 0; i < kAquecimento; ++i) {
        leTudo(leituraParto(g.aParir.at(size_t(i))));
        leTudo(herd);
    }
    for (auto _ : s) {
        benchmark::DoNotOptimize(leTudo(leituraParto(g.aParir.at(k++ % g.aParir.size()))));
        benchmark::DoNotOptimize(leTudo(herd));
    }
}

// ---- balances of the open lots -----------------------------------------------------------------
void saldos(benchmark::State& s) {
    TvdQuery q(&g.c());
    auto roda = [&] {
        q.Close();
        mrSQLFirebird.RetornaSaldoLote(q.SQL(), QStringLiteral("1"), {}, {}, g.situacoesAbertas, {}, false, 1);
        q.Open();
        return leTudo(q);
    };
    for (int i = 0; i < kAquecimento; ++i) roda();
    for (auto _ : s) benchmark::DoNotOptimize(roda());
}
QString leituraSaldos() {
    return QStringLiteral("SELECT M.qtAnimais FROM emrMovAnimais M JOIN emrLote L ON L.cdLote = M.cdLote "
                          "WHERE L.cdEmpresa = 1 AND L.flSituacao <> 'F'");
}

// ---- the 12-month performance indices ----------------------------------------------------------
QDate inicioIndices() { return g.fim.addMonths(-12).addDays(1); }
void preencheDatas() {
    // the farm's sows of each day, as the callers fill the day table before asking
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    g.c().ExecutaComando(QStringLiteral("DELETE FROM ") + datas);
    int k = 0;
    TEscopoTransacao t(g.c());
    for (QDate dia = inicioIndices().addYears(-1); dia <= g.fim; dia = dia.addDays(1)) {
        const QString n = um(QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE cdEmpresa = 1 AND dtEntrada <= %1 "
                                            "AND (dtSaida IS NULL OR dtSaida > %1)")
                                 .arg(d(dia)));
        g.c().ExecutaComando(QStringLiteral("INSERT INTO %1 (Codigo, cdEmpresa, Data, SaldoMatrizes, SaldoMarras, SaldoGestantes, "
                                            "SaldoLactantes, SaldoVazias) VALUES (%2, 1, %3, %4, 0, 0, 0, 0)")
                                 .arg(datas)
                                 .arg(++k)
                                 .arg(d(dia), n));
    }
    t.Commit();
}
void indices(benchmark::State& s) {
    TvdQuery q(&g.c()), aux(&g.c());
    auto roda = [&] {
        TmrSQLIndicesDesempenho::PreparaTabelasIndices(aux, d(inicioIndices()), d(g.fim), false);
        TmrSQLIndicesDesempenho::RetornaIndicesDesempenho(q, aux, inicioIndices(), g.fim, 0, false, false, false, true, false, {}, {}, {}, {},
                                                          {}, {}, {}, {}, {});
        return leTudo(q);
    };
    for (int i = 0; i < kAquecimento; ++i) roda();
    for (auto _ : s) benchmark::DoNotOptimize(roda());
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

// Each case runs kRepeticoes times and the table takes the fastest repetition: other programs
// busy on the machine only ever add time, so the least disturbed repetition is the one that
// repeats from run to run. The time is the CPU time of the whole process, the embedded database
// engine's threads included, which a busy machine inflates far less than the wall clock; the
// fastest wall clock is shown beside it.
constexpr int kRepeticoes = 5;
constexpr double kTempoMinimo = 2.0;  // seconds of each repetition: fast cases run many iterations

// Keeps each case's fastest time per iteration for the closing table.
class TRelator : public benchmark::ConsoleReporter {
public:
    struct TTempo {
        double cpu = 0, parede = 0;
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const bool minimo = r.run_type == Run::RT_Aggregate && r.aggregate_name == "min";
            // a run without repetitions (--benchmark_repetitions=1) has no aggregate
            if (!minimo && (r.run_type == Run::RT_Aggregate || r.repetitions > 1)) continue;
            const double escala = benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) / benchmark::GetTimeUnitMultiplier(r.time_unit);
            tempos[r.run_name.function_name] = {r.GetAdjustedCPUTime() * escala, r.GetAdjustedRealTime() * escala};
        }
    }
    std::map<std::string, TTempo> tempos;
};

void registra(const std::string& caso, const std::function<void(benchmark::State&)>& operacao,
              const std::function<void(benchmark::State&)>& leituraPura, int iteracoes = 0) {
    auto* a = benchmark::RegisterBenchmark(("Operacao/" + caso).c_str(), operacao);
    auto* b = benchmark::RegisterBenchmark(("Leitura/" + caso).c_str(), leituraPura);
    for (auto* x : {a, b}) {
        x->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Repetitions(kRepeticoes)->DisplayAggregatesOnly(true);
        x->ComputeStatistics("min", [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); });
        if (iteracoes > 0) x->Iterations(iteracoes);
        else x->MinTime(kTempoMinimo);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QString banco;
    g.fim = QDate(2025, 12, 31);
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--banco") && i + 1 < argc) banco = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--fim") && i + 1 < argc) g.fim = QDate::fromString(QString::fromLocal8Bit(argv[++i]), Qt::ISODate);
    }
    if (banco.isEmpty() || !QFileInfo::exists(banco) || !g.fim.isValid()) {
        std::fprintf(stderr, "Uso: mirel_benchmarks --banco granja.fdb [--fim aaaa-mm-dd] [opções do Google Benchmark]\n");
        return 2;
    }
    // the generated file stays as generated
    QTemporaryDir pasta;
    const QString copia = pasta.filePath(QStringLiteral("granja.fdb"));
    if (!QFile::copy(banco, copia)) {
        std::fprintf(stderr, "Não foi possível copiar %s.\n", qPrintable(banco));
        return 1;
    }
    QFile(copia).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    TRelator relator;
    try {
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetUsuario(QStringLiteral("1"));
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        g.dm = std::make_unique<TvdDataModule>();
        g.c().SetConnectionString(QStringLiteral("DbName=") + copia);
        g.c().SetCredenciais(QStringLiteral("SYSDBA"), qEnvironmentVariable("MIREL_SENHA_BANCO", QStringLiteral("masterkey")));
        g.c().Open();
        RegistraSessaoConexao();
        mrSQLFirebird.RegistraTabelasTemp();
        CarregaContextoGranja(g.c(), QStringLiteral("1"));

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
        QStringList abertas;
        QSqlQuery s = g.c().Executa(QStringLiteral("SELECT DISTINCT flSituacao FROM emrLote WHERE cdEmpresa = 1 AND flSituacao <> 'F'"));
        while (s.next()) abertas << s.value(0).toString().trimmed();
        g.situacoesAbertas = abertas.join(QLatin1Char(','));
        if (g.matrizLonga.isEmpty() || g.matrizTipica.isEmpty() || g.aParir.size() < size_t(kAquecimento + 10) || abertas.isEmpty()) {
            std::fprintf(stderr, "O banco não tem uma granja gerada até %s (matrizes, gestantes a parir, lotes abertos).\n",
                         qPrintable(g.fim.toString(Qt::ISODate)));
            return 1;
        }
        std::printf("Matriz de histórico mais longo: %s; típica: %s; gestantes a parir: %zu; situações de lotes abertos: %s\n",
                    qPrintable(g.matrizLonga), qPrintable(g.matrizTipica), g.aParir.size(), qPrintable(g.situacoesAbertas));
        preencheDatas();

        const QString longa = g.matrizLonga, tipica = g.matrizTipica;
        registra("HistoricoMatrizMaisLonga", [longa](benchmark::State& st) { historico(st, longa); },
                 [longa](benchmark::State& st) { leitura(st, leituraHistorico(longa)); });
        registra("HistoricoMatrizTipica", [tipica](benchmark::State& st) { historico(st, tipica); },
                 [tipica](benchmark::State& st) { leitura(st, leituraHistorico(tipica)); });
        // every repetition saves on sows of its own
        const int partos = int(std::min<size_t>(60, (g.aParir.size() - kAquecimento) / kRepeticoes));
        registra("GravaPartoComCommit", parto, leituraPartoCaso, partos);
        registra("SaldoLotesAbertos", saldos, [](benchmark::State& st) { leitura(st, leituraSaldos()); });
        registra("IndicesDesempenho12Meses", indices, [](benchmark::State& st) { leitura(st, leituraIndices()); });

        benchmark::RunSpecifiedBenchmarks(&relator);
        benchmark::Shutdown();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Falha: %s\n", qPrintable(MensagemDaExcecao(e)));
        return 1;
    }
    // closed while the application object still lives
    g.c().Close();
    g.dm.reset();

    std::printf("\nTempo de CPU do processo por iteração, a mais rápida de %d repetições (entre parênteses: tempo de relógio)\n", kRepeticoes);
    std::printf("%-28s %14s %14s %8s %14s %14s\n", "caso", "operação (ms)", "leitura (ms)", "razão", "(operação)", "(leitura)");
    for (const char* caso : {"HistoricoMatrizMaisLonga", "HistoricoMatrizTipica", "GravaPartoComCommit", "SaldoLotesAbertos",
                             "IndicesDesempenho12Meses"}) {
        const auto o = relator.tempos.find(std::string("Operacao/") + caso), l = relator.tempos.find(std::string("Leitura/") + caso);
        if (o == relator.tempos.end() || l == relator.tempos.end()) {
            std::printf("%-28s %14s %14s %8s\n", caso, "-", "-", "-");
            continue;
        }
        const TRelator::TTempo op = o->second, le = l->second;
        std::printf("%-28s %14.3f %14.3f %8.1f %14.3f %14.3f\n", caso, op.cpu, le.cpu, le.cpu > 0 ? op.cpu / le.cpu : 0.0, op.parede,
                    le.parede);
    }
    return 0;
}
