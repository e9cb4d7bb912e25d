// The female stock graphs over the days of 2023.
//   Summary reading (balances of Datas): January 1-15 10 sows and 2 gilts a day, 16-31 12 sows
//   and 4 gilts.
//   Complete reading (EstoqueDiaADia), February: a gestating sow of cycle 2 every day, a gilt with
//   no state on 1-14, a lactating sow of cycle 1 on 15-28, an empty sow ('V') of cycle 3 every
//   day and an empty sow with no state of cycle 2 on 1-14.
#include "DatasGraficosTeste.h"
#include "TesteRelatoriosBase.h"
#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLGraficosEstoqueFemeas.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using G = TmrSQLGraficosEstoqueFemeas;
using namespace ConvencoesGraficos;

// February has 28 days, so with both ends included a female present all month averages 1 and one
// present for 14 days averages 0.5.
const QDate kFevIni(2023, 2, 1), kFevFim(2023, 2, 28);

// Holds two independent stocks that must not be mixed up: the January balances feed the calls with
// resumido true, and the EstoqueDiaADia rows of February feed those with resumido false.
class GraficosEstoqueFemeas : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        // The days must be filled in before the balances, because saldos only updates rows that
        // already exist.
        PreencheDatasAno(r, 2023);
        saldos(QDate(2023, 1, 1), QDate(2023, 1, 15), 10, 2);
        saldos(QDate(2023, 1, 16), QDate(2023, 1, 31), 12, 4);
        RecriaTabelaTemp(QStringLiteral("EstoqueDiaADia"));
        // Rows over the 28 days: 28 gestating, 14 gilt, 14 lactating, 28 empty with 'V' and 14
        // empty with no state, 98 in total. The 14 of cycle 0 are the gilts and the other 84 the
        // sows. A change here alters the expected figures of nearly every February test. Number 5
        // is left free for DaysAfterTodayAreNeverAveraged.
        femea(1, 2, QStringLiteral("G"), kFevIni, kFevFim);
        femea(2, 0, QString(), kFevIni, QDate(2023, 2, 14));
        femea(3, 1, QStringLiteral("L"), QDate(2023, 2, 15), kFevFim);
        femea(4, 3, QStringLiteral("V"), kFevIni, kFevFim);
        femea(6, 2, QString(), kFevIni, QDate(2023, 2, 14));
    }
    // Both end dates are included. A day with no row in the table is skipped silently, so it has
    // to be added first.
    void saldos(const QDate& de, const QDate& ate, int matrizes, int marras) {
        r.Executa(QStringLiteral("UPDATE %1 SET Valor = %2, SaldoMarras = %3 WHERE Data BETWEEN '%4' AND '%5'")
                      .arg(TabelaDatas())
                      .arg(matrizes)
                      .arg(marras)
                      .arg(de.toString(Qt::ISODate), ate.toString(Qt::ISODate)));
    }
    // One row a day of an active female (of the fixture's breed).
    void femea(int codigo, int ciclo, const QString& estado, const QDate& de, const QDate& ate) {
        // Both ends are included, so equal dates insert one row; if de comes after ate nothing is
        // inserted.
        for (QDate d = de; d <= ate; d = d.addDays(1))
            r.Executa(QStringLiteral("INSERT INTO %1 (cdMatriz, Data, Ciclo, flSituacao, flEstadoReprodutivo, cdRaca, dias) "
                                     "VALUES (%2, '%3', %4, 'A', %5, 901, 1)")
                          .arg(RetornaTabelaTemp(QStringLiteral("EstoqueDiaADia")))
                          .arg(matriz(codigo))
                          .arg(d.toString(Qt::ISODate))
                          .arg(ciclo)
                          .arg(estado.isEmpty() ? QStringLiteral("''") : QStringLiteral("'") + estado + QStringLiteral("'")));
    }
    // Female n of the fixture is a sow of the register, so that every female has her farm.
    int matriz(int n) {
        // Only the first call for a number registers the female; later calls reuse her code, so
        // the rows of several days belong to the same animal.
        if (!m_codigos.count(n)) m_codigos[n] = r.InsereMatriz(QStringLiteral("F%1").arg(n), QDate(2022, 1, 1));
        return m_codigos[n];
    }
    // Reads the current row of q, so it has to be called before q.Next().
    double f(const char* coluna) { return q.FieldByName(QString::fromUtf8(coluna)).AsFloat(); }
    void estoque(int tipo, const QDate& de, const QDate& ate, const TFiltros& filtros, bool resumido) {
        G::RetornaGraficoEstoqueFemeas(q, tipo, de, ate, filtros, resumido);
    }
    // Descricao -> (Quantidade, perc) of a grouped graph of February.
    std::map<QString, std::pair<double, double>> distribuicao(int categoria, int femeas, QStringList* ordem = nullptr) {
        // Period 0 leaves the range whole, and the last argument asks for the complete reading.
        // The result replaces whatever q held before.
        G::RetornaGraficoDistribuicaoEstoque(q, aux, kFevIni, kFevFim, {}, 0, tpMes, categoria, femeas, false);
        std::map<QString, std::pair<double, double>> m;
        for (; !q.Eof(); q.Next()) {
            const QString d = q.FieldByName(QStringLiteral("Descricao")).AsString().trimmed();
            // A repeated description would overwrite the earlier row in the map, while ordem would
            // keep both. The percentages would then no longer add up to 100.
            m[d] = {f("Quantidade"), f("perc")};
            if (ordem) *ordem << d;
        }
        return m;
    }
    // The grouped graphs take a second query besides the one that returns the rows.
    TvdQuery aux{&r.Conexao()};
    std::map<int, int> m_codigos;
};

TEST_F(GraficosEstoqueFemeas, SummaryReadingAveragesTheDailyBalancesOfDatas) {
    // a filter over the female table is no concern of the summary reading
    const TFiltros filtros{FiltroCategoria(2, QStringLiteral("M.Ciclo"), 0)};
    estoque(tpMes, QDate(2023, 1, 1), QDate(2023, 1, 31), filtros, true);
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Periodo")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Intervalo")).AsInteger(), 31);
    // Sows and gilts are added day by day: 10 + 2 = 12 on 15 days and 12 + 4 = 16 on 16 days, so
    // 436 / 31, about 14.06. A plain mean of the two halves would give 14.
    EXPECT_DOUBLE_EQ(f("TotalAnimais"), (15 * 12 + 16 * 16) / 31.0);
    EXPECT_DOUBLE_EQ(f("TotalMatrizes"), (15 * 10 + 16 * 12) / 31.0);
    EXPECT_DOUBLE_EQ(f("TotalMarras"), (15 * 2 + 16 * 4) / 31.0);
    // The whole month must come as a single row.
    q.Next();
    EXPECT_TRUE(q.Eof());
}

TEST_F(GraficosEstoqueFemeas, CompleteReadingCountsTheFemalesOfEachDay) {
    struct Caso {
        const char* nome;
        TFiltros filtros;
        double animais, matrizes, marras;
    };
    // Without a filter the 98 rows over 28 days give 3.5 animals, split into 84 / 28 = 3 sows and
    // 14 / 28 = 0.5 gilts.
    const std::vector<Caso> casos{
        {"no filter", {}, 98.0 / 28, 3, 0.5},
        // the year of a period bar is already the series' own
        {"year filter ignored", {FiltroAno(QStringLiteral("AD.Data"), tpMes, 2022)}, 98.0 / 28, 3, 0.5},
        // the days without a gilt still count
        {"gilts filter", {FiltroCategoria(3, QStringLiteral("M.Ciclo"), 0)}, 0.5, 0, 0.5},
        {"breed of the females", {FiltroCategoria(4, QStringLiteral("R.cdRaca"), 901)}, 98.0 / 28, 3, 0.5},
        {"another breed", {FiltroCategoria(4, QStringLiteral("R.cdRaca"), 902)}, 0, 0, 0},
        {"another farm", {FiltroCategoria(CategoriaGranja, QStringLiteral("E.cdEmpresa"), 2)}, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        estoque(tpMes, kFevIni, kFevFim, c.filtros, false);
        // A filter that matches no female still has to return the month, with zeros in place of a
        // missing row.
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.FieldByName(QStringLiteral("Periodo")).AsInteger(), 2);
        // The divisor is the number of days in the period and not of days with matching females:
        // the gilts filter finds rows on 14 days but still divides by 28.
        EXPECT_EQ(q.FieldByName(QStringLiteral("Intervalo")).AsInteger(), 28);
        EXPECT_DOUBLE_EQ(f("TotalAnimais"), c.animais);
        EXPECT_DOUBLE_EQ(f("TotalMatrizes"), c.matrizes);
        EXPECT_DOUBLE_EQ(f("TotalMarras"), c.marras);
    }
}

TEST_F(GraficosEstoqueFemeas, DaysAfterTodayAreNeverAveraged) {
    // The dates move with the clock, so the range can cross New Year and return one row for each
    // of two years.
    const QDate hoje = QDate::currentDate();
    int valor = 10;
    for (int i : {-1, 0, 1, 2}) {
        // The day has to exist before saldos can set its balance.
        AcrescentaDia(r, hoje.addDays(i), 50, hoje.addDays(i).year(), 17);
        saldos(hoje.addDays(i), hoje.addDays(i), valor, 0);
        valor += 10;
        // Cycle 0 makes her a gilt even with state 'V'.
        femea(5, 0, QStringLiteral("V"), hoje.addDays(i), hoje.addDays(i));
    }
    // Totals and day counts can be added across the yearly rows, which averages could not.
    // Counting the two future days as well would give 10 + 20 + 30 + 40 = 100 over 4 days.
    double soma = 0, intervalo = 0;
    estoque(tpAno, hoje.addDays(-1), hoje.addDays(2), {}, true);
    for (; !q.Eof(); q.Next()) {
        soma += f("SomaMatrizes");
        intervalo += f("Intervalo");
    }
    EXPECT_EQ(soma, 30);  // 10 yesterday and 20 today
    EXPECT_EQ(intervalo, 2);

    // The same limit holds for the grouped graph: dividing the two rows up to today by the 4 days
    // of the range would give 0.5.
    G::RetornaGraficoDistribuicaoEstoque(q, aux, hoje.addDays(-1), hoje.addDays(2), {}, 0, tpAno, 3, G::FemeasTodas, false);
    ASSERT_FALSE(q.Eof());
    EXPECT_DOUBLE_EQ(f("Quantidade"), 1);  // one gilt on each of the two days counted
    EXPECT_DOUBLE_EQ(f("perc"), 100);
}

TEST_F(GraficosEstoqueFemeas, ReproductiveStatePutsGiltsApartFromEmptySows) {
    // The gilts' label comes from the farm's own term, so it is looked up the same way here and
    // not written out.
    const QString marras = TraduzSemAtalho(ContextoGranja.Termo(1).plural);
    QStringList ordem;
    auto todas = distribuicao(2, G::FemeasTodas, &ordem);
    // The order of the rows is checked too, since the map loses it.
    EXPECT_EQ(ordem, (QStringList{marras, QStringLiteral("Vazias"), QStringLiteral("Gestantes"), QStringLiteral("Lactantes")}));
    EXPECT_DOUBLE_EQ(todas[marras].first, 0.5);
    EXPECT_DOUBLE_EQ(todas[QStringLiteral("Vazias")].first, 1.5);  // 'V' and no state are both empty
    EXPECT_DOUBLE_EQ(todas[QStringLiteral("Gestantes")].first, 1);
    EXPECT_DOUBLE_EQ(todas[QStringLiteral("Lactantes")].first, 0.5);
    EXPECT_DOUBLE_EQ(todas[QStringLiteral("Vazias")].second, 1.5 / 3.5 * 100);

    // Without the gilts the shares are taken over 3 sows, so the empty ones go from 1.5 / 3.5 to
    // 1.5 / 3.
    auto matrizes = distribuicao(2, G::FemeasMatrizes);
    // Uses count because the [] operator would insert the missing label.
    EXPECT_EQ(matrizes.count(marras), 0u);
    EXPECT_DOUBLE_EQ(matrizes[QStringLiteral("Vazias")].second, 50);

    auto soMarras = distribuicao(2, G::FemeasMarras);
    ASSERT_EQ(soMarras.size(), 1u);
    EXPECT_DOUBLE_EQ(soMarras[marras].first, 0.5);
    EXPECT_DOUBLE_EQ(soMarras[marras].second, 100);
}

TEST_F(GraficosEstoqueFemeas, PercentagesOfEveryGroupingAddUpTo100) {
    struct Caso {
        int categoria, femeas;
        size_t grupos;
    };
    // Females 0 keeps the gilts and 1 leaves them out, which removes one group from the states (4
    // to 3) and one from the cycles (0 to 3 becomes 1 to 3). Breed and farm have a single group,
    // as the females share both.
    for (const Caso& c : {Caso{2, 0, 4}, Caso{2, 1, 3}, Caso{3, 0, 4}, Caso{3, 1, 3}, Caso{4, 0, 1}, Caso{CategoriaGranja, 0, 1}}) {
        SCOPED_TRACE(QStringLiteral("category %1, females %2").arg(c.categoria).arg(c.femeas).toStdString());
        auto m = distribuicao(c.categoria, c.femeas);
        EXPECT_EQ(m.size(), c.grupos);
        double soma = 0;
        for (const auto& [d, v] : m) soma += v.second;
        // The shares are fractions such as 1.5 / 3.5, so their sum may miss 100 by a rounding
        // error.
        EXPECT_NEAR(soma, 100, 1e-9);
    }
}

TEST_F(GraficosEstoqueFemeas, CyclesAreCountedPerDay) {
    G::RetornaGraficoDistribuicaoEstoque(q, aux, kFevIni, kFevFim, {}, 0, tpMes, 3, G::FemeasTodas, false);
    // Cycle 2 joins the gestating sow's 28 rows and the stateless one's 14: 42 / 28 = 1.5. The
    // rows must come in ascending cycle order.
    const std::vector<std::pair<int, double>> esperado{{0, 0.5}, {1, 0.5}, {2, 1.5}, {3, 1}};
    for (const auto& [ciclo, quantidade] : esperado) {
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), ciclo);
        EXPECT_DOUBLE_EQ(f("Quantidade"), quantidade);
        q.Next();
    }
    EXPECT_TRUE(q.Eof());
}

// The reader of a grouped graph takes its columns by name: the state breakdown carries the
// state besides the others.
TEST_F(GraficosEstoqueFemeas, BreakdownColumnsOfEveryGrouping) {
    const QStringList comuns{QStringLiteral("DESCRICAO"), QStringLiteral("ORDEM"), QStringLiteral("QUANTIDADE"), QStringLiteral("PERC"),
                             QStringLiteral("NMLEGENDA")};
    for (const int categoria : {2, 3, 4, CategoriaGranja}) {
        SCOPED_TRACE(categoria);
        G::RetornaGraficoDistribuicaoEstoque(q, aux, kFevIni, kFevFim, {}, 0, tpMes, categoria, G::FemeasTodas, false);
        QStringList nomes;
        // Upper case makes the comparison independent of the letter case of the returned names;
        // their order still counts.
        for (const QString& n : q.FieldNames()) nomes << n.toUpper();
        EXPECT_EQ(nomes, categoria == 2 ? QStringList{QStringLiteral("FLESTADOREPRODUTIVO")} + comuns : comuns);
    }
}

// A month bar and a drill-down filter narrow both the averages and the total they share: over
// the year, February's females of cycle 2 alone (the gestating sow every day, the empty one
// with no state on 1-14), averaged over February's 28 days.
TEST_F(GraficosEstoqueFemeas, MonthAndFilterNarrowTheSharesTotal) {
    const TFiltros ciclo2{FiltroCategoria(3, QStringLiteral("M.Ciclo"), 2)};
    // The 2 before tpMes picks February out of the year's range.
    G::RetornaGraficoDistribuicaoEstoque(q, aux, QDate(2023, 1, 1), QDate(2023, 12, 31), ciclo2, 2, tpMes, 2, G::FemeasTodas, false);
    std::map<QString, std::pair<double, double>> m;
    for (; !q.Eof(); q.Next()) m[q.FieldByName(QStringLiteral("Descricao")).AsString().trimmed()] = {f("Quantidade"), f("perc")};
    ASSERT_EQ(m.size(), 2u);
    EXPECT_DOUBLE_EQ(m[QStringLiteral("Gestantes")].first, 1);
    EXPECT_DOUBLE_EQ(m[QStringLiteral("Vazias")].first, 0.5);
    // The total is 1 + 0.5 = 1.5, giving 66.67 %. Over the unfiltered 3.5 it would be 28.57 %.
    EXPECT_DOUBLE_EQ(m[QStringLiteral("Gestantes")].second, 100.0 * 2 / 3);
    EXPECT_DOUBLE_EQ(m[QStringLiteral("Vazias")].second, 100.0 / 3);
}

TEST_F(GraficosEstoqueFemeas, UnknownCategoryOrFemalesAreRefused) {
    EXPECT_THROW(G::RetornaGraficoDistribuicaoEstoque(q, aux, kFevIni, kFevFim, {}, 0, tpMes, 1, 0, false), EvdErro);
    // Category 2 is valid, so only the females value 3 can cause this refusal.
    EXPECT_THROW(G::RetornaGraficoDistribuicaoEstoque(q, aux, kFevIni, kFevFim, {}, 0, tpMes, 2, 3, false), EvdErro);
}

// Unlike the series, this lookup applies the year filter: with 2022 no day is left and the date
// comes back null.
TEST_F(GraficosEstoqueFemeas, FinalDayOfTheSelectedPeriod) {
    struct Caso {
        const char* nome;
        int periodo, tipo;
        TFiltros filtros;
        QDate esperado;
    };
    const QDate ini(2023, 1, 1), fim(2023, 12, 31);
    // Week 5 ends on 4 February, the 35th day of a year whose weeks are counted from 1 January.
    const std::vector<Caso> casos{
        {"February", 2, tpMes, {}, QDate(2023, 2, 28)},
        {"first quarter", 1, tpTrimestre, {}, QDate(2023, 3, 31)},
        {"week 5", 5, tpSemana, {}, QDate(2023, 2, 4)},
        {"February of the year chosen", 2, tpMes, {FiltroAno(QStringLiteral("AD.Data"), tpMes, 2023)}, QDate(2023, 2, 28)},
        {"February of a year without days", 2, tpMes, {FiltroAno(QStringLiteral("AD.Data"), tpMes, 2022)}, QDate()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(G::RetornaDataFinalPeriodo(q, c.periodo, ini, fim, c.tipo, c.filtros), c.esperado);
    }
    // Only 2023 was filled in, so a range in 2030 finds no day and gives an invalid date, without
    // throwing.
    EXPECT_FALSE(G::RetornaDataFinalPeriodo(q, 2, QDate(2030, 1, 1), QDate(2030, 12, 31), tpMes, {}).isValid());
}

}  // namespace
