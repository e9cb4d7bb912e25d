// The females' full stock day by day as its readers see it: the analysis centre's "Estoque ›
// Completo" series by month and by week, its breakdowns (reproductive state, cycle, breed, farm)
// over the whole period and for single months, one drilled down by a state bar, and the feed
// consumption per sow-day of the work schedule.
#include "benchmarks/despejo/SecoesDespejo.h"

#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLGraficosEstoqueFemeas.h"

#include <QElapsedTimer>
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
    mrSQLFirebird.RetornaEstoqueRacaoPlanilha(q, {}, p.inicio, p.fim, {});
    despeja(q, out);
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
