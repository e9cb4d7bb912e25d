// The females' full stock day by day as its readers see it: the analysis centre's "Estoque ›
// Completo" series by month and by week, its breakdowns (reproductive state, cycle, breed, farm)
// over the whole period and for single months, one drilled down by a state bar, and the feed
// consumption per sow-day of the work schedule.
#include "benchmarks/despejo/SecoesDespejo.h"

#include "core/db/ConexaoValores.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLGraficosEstoqueFemeas.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>

namespace {

void despeja(TvdQuery& q, QTextStream& out) {
    out << q.FieldNames().join(QLatin1Char('\t')) << '\n';
    for (int l = 0; l < q.RecordCount(); ++l) {
        QStringList linha;
        for (int c = 0; c < q.FieldCount(); ++c) linha << TextoDespejo(q.Valor(l, c));
        out << linha.join(QLatin1Char('\t')) << '\n';
    }
    q.Close();
}

const TRegistraSecaoDespejo grafico(QStringLiteral("EstoqueCompleto"), [](const TParametrosDespejo& p, QTextStream& out) {
    using G = TmrSQLGraficosEstoqueFemeas;
    const TEmpresaDespejo empresa(p);
    TvdQuery q(p.conexao), aux(p.conexao);
    // as the analysis centre prepares it: the day table first, then the full stock
    mrSQLFirebird.PreencheEstoqueMatrizDia(q, {}, p.inicio, p.fim, {}, {}, {});
    mrSQLFirebird.GeraEstoqueDiaADia(q, p.inicio, p.fim);
    for (const int tipo : {12, 53}) {
        out << "# série, períodos " << tipo << '\n';
        G::RetornaGraficoEstoqueFemeas(q, tipo, p.inicio, p.fim, {}, false);
        despeja(q, out);
    }
    const QDate meio = p.inicio.addDays(p.inicio.daysTo(p.fim) / 2);
    for (const int mes : {0, p.inicio.month(), meio.month(), p.fim.month()})
        for (const int categoria : {2, 3, 4, ConvencoesGraficos::CategoriaGranja})
            for (const int femeas : {0, 1, 2}) {
                out << "# distribuição, mês " << mes << ", categoria " << categoria << ", fêmeas " << femeas << '\n';
                G::RetornaGraficoDistribuicaoEstoque(q, aux, p.inicio, p.fim, {}, mes, 12, categoria, femeas, false);
                despeja(q, out);
            }
    // a bar of the state breakdown clicked: the cycle breakdown of the gestating females
    const TFiltros gestantes{ConvencoesGraficos::FiltroCategoria(2, QStringLiteral("M.flEstadoReprodutivo"), QStringLiteral("G"))};
    out << "# detalhe das gestantes por ciclo\n";
    G::RetornaGraficoDistribuicaoEstoque(q, aux, p.inicio, p.fim, gestantes, 0, 12, 3, 0, false);
    despeja(q, out);
    out << "# série das gestantes\n";
    G::RetornaGraficoEstoqueFemeas(q, 12, p.inicio, p.fim, gestantes, false);
    despeja(q, out);
});

const TRegistraSecaoDespejo racao(QStringLiteral("EstoqueRacaoPlanilha"), [](const TParametrosDespejo& p, QTextStream& out) {
    const TEmpresaDespejo empresa(p);
    TvdQuery q(p.conexao);
    // A generated farm has no work schedule: on the dump's copy, a feeding line per sow ration
    // consumed, state and days-in-state range, so that the sow-days of each range are written
    // (the state told apart in the output by the line's quantity, its position in the list).
    static const char* const estados[] = {"G", "L", "V", "X"};
    static const int faixas[][2] = {{0, 0}, {1, 7}, {8, 30}, {31, 114}, {115, 400}, {401, 100000}};
    int codigo = 0;
    {
        QSqlQuery m = p.conexao->Executa(QStringLiteral("SELECT COALESCE(MAX(cdPlanilhaTrabalho), 0) FROM emrPlanilhaTrabalho"));
        if (m.next()) codigo = m.value(0).toInt();
    }
    QList<QVariantList> consumos;
    {
        QSqlQuery c = p.conexao->Executa(QStringLiteral("SELECT DISTINCT cdEmpresa, cdFase, cdRacao FROM efabLancamentoRacao "
                                                        "WHERE flTipoLancamento = 'U' AND cdFase < 3 ORDER BY 1, 2, 3"));
        while (c.next()) consumos << QVariantList{c.value(0), c.value(1), c.value(2)};
    }
    for (const QVariantList& c : consumos)
        for (int e = 0; e < 4; ++e)
            for (const auto& f : faixas)
                ExecutaComValores(*p.conexao,
                                  QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdTarefaPlanilhaTrabalho, "
                                                 "cdFase, Inicio, Fim, Quantidade, flAnimal, cdRacao) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?)"),
                                  {++codigo, c[0], c[1], f[0], f[1], e + 1, QString::fromLatin1(estados[e]), c[2]});
    mrSQLFirebird.RetornaEstoqueRacaoPlanilha(q, {}, p.inicio, p.fim, {});
    DespejaQueryOrdenada(q, out);
});

}  // namespace

namespace {

// Wall-clock times of the two day-by-day stocks over the 730 days up to the end, on the standard
// error (the dump itself only says the section ran): the sow stock three times, the full stock
// once after it, as its readers call it.
const TRegistraSecaoDespejo tempo(QStringLiteral("TempoEstoques730Dias"), [](const TParametrosDespejo& p, QTextStream& out) {
    TvdQuery q(p.conexao);
    const QDate inicio = p.fim.addDays(-729);
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        mrSQLFirebird.PreencheEstoqueMatrizDia(q, {}, inicio, p.fim, {}, {}, {});
        std::fprintf(stderr, "PreencheEstoqueMatrizDia 730 dias: %lld ms\n", t.elapsed());
    }
    QElapsedTimer t;
    t.start();
    mrSQLFirebird.GeraEstoqueDiaADia(q, inicio, p.fim);
    std::fprintf(stderr, "GeraEstoqueDiaADia 730 dias: %lld ms\n", t.elapsed());
    out << "ok\n";
});

}  // namespace
