// Cull, death and replacement rates of the sow herd over a small breeding herd of 2023 (the
// shared fixture's own sows live in 2024 and 2025 and stay out of these ranges).
//
// Days table: 1 to 10 March 150 sows and 50 gilts a day (200 females); 1 to 5 April no stock.
// Culls (type 2): 03/03 sow A (2 cycles, weaned no piglet that day), 08/03 gilt B (no cycle),
//   02/04 sow A again (a stock of 0 that day). A death (type 1) on 04/03 stays out of the culls.
// Entries: 05/03 C at cycle 0 internal replacement, 06/03 D bought pregnant at cycle 1,
//   07/03 E at cycle 0 without a reason, 07/03 F at cycle 2 (no gilt entry).
#include "DatasGraficosTeste.h"
#include "TesteRelatoriosBase.h"
#include "core/util/Excecoes.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLGraficosTaxasRebanho.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using G = TmrSQLGraficosTaxasRebanho;
using namespace ConvencoesGraficos;

// Checks the cull, death and replacement rates and the distribution of gilt entries against a herd
// small enough to work out by hand. SetUp fills the days table with a known stock for two short
// ranges, one of them with no animals, and adds culls, a death and four entries. The rate tests
// run a graph for each range and copy its rows out of the shared query q through serie, keyed by
// month, before the next call reuses q. A percentage is events over average daily stock, and the
// projection stretches it to 365 days.
const QDate Inicio(2023, 3, 1), FimMarco(2023, 3, 10), InicioAbril(2023, 4, 1), Fim(2023, 4, 5);

class GraficosTaxasRebanho : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        // The days of the year must exist before estoque is called, because estoque updates rows
        // and inserts none.
        PreencheDatasAno(r, 2023);
        estoque(Inicio, FimMarco, 150, 50);
        estoque(InicioAbril, Fim, 0, 0);

        const int a = r.InsereMatriz(QStringLiteral("A"), QDate(2022, 1, 10));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 2 WHERE cdMatriz = %1").arg(a));
        const int cob = r.InsereCobertura(a, 2, QDate(2022, 11, 1));
        // The weaning refers to the covering, so the covering is inserted first. It shares its
        // date with A's cull, and the sows-only test still expects that cull to count.
        r.InsereDesmame(a, cob, 2, QDate(2023, 3, 3), 0);
        r.InsereOcorrencia(a, 2, QDate(2023, 3, 3));
        // A second cull of the same sow gives April an event on a stock of 0, the case in which a
        // rate has nothing to divide by.
        r.InsereOcorrencia(a, 2, QDate(2023, 4, 2));
        const int b = r.InsereMatriz(QStringLiteral("B"), QDate(2022, 12, 1));
        r.InsereOcorrencia(b, 2, QDate(2023, 3, 8));
        // The death lies in the same March range as the culls, so mixing the two types would give
        // 3 events instead of 2.
        r.InsereOcorrencia(b, 1, QDate(2023, 3, 4));

        // The four entries differ in what the tests separate: entry cycle, pregnancy and reason. D
        // is pregnant with a NULL reason and E has an empty one, so both must be classified
        // without a reason code.
        entrada(QStringLiteral("C"), QDate(2023, 3, 5), 0, false, QStringLiteral("'R'"));
        entrada(QStringLiteral("D"), QDate(2023, 3, 6), 1, true, QStringLiteral("NULL"));
        entrada(QStringLiteral("E"), QDate(2023, 3, 7), 0, false, QStringLiteral("''"));
        entrada(QStringLiteral("F"), QDate(2023, 3, 7), 2, false, QStringLiteral("'R'"));
    }

    // Sets the same stock on each day from de to ate, both included. Sows and gilts go to separate
    // columns, so a graph can use the sows alone or the two together. Days missing from the table
    // are left missing, without an error.
    void estoque(const QDate& de, const QDate& ate, int matrizes, int marras) {
        r.Executa(QStringLiteral("UPDATE %1 SET Valor = %2, SaldoMarras = %3 WHERE Data BETWEEN '%4' AND '%5'")
                      .arg(TabelaDatas())
                      .arg(matrizes)
                      .arg(marras)
                      .arg(de.toString(Qt::ISODate), ate.toString(Qt::ISODate)));
    }
    // motivo is pasted into the statement as it stands, so the caller passes a complete SQL
    // literal: quotes included for a text, or the bare word NULL.
    void entrada(const QString& id, const QDate& dia, int ciclo, bool gestante, const QString& motivo) {
        const int m = r.InsereMatriz(id, dia, 1, gestante);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = %1, flMotivoEntrada = %2 WHERE cdMatriz = %3").arg(ciclo).arg(motivo).arg(m));
    }

    // soma is the stock added up over the days, intervalo the number of days and media the first
    // over the second: 2000 / 10 = 200. perc is quantidade over media in percent, and proj is perc
    // * 365 / intervalo. serie fills the fields by position, so their order must match its list.
    struct TTaxa {
        double soma, intervalo, media, quantidade, perc, proj;
    };
    // The rows of a monthly series by month.
    std::map<int, TTaxa> serie(const QString& quantidade, const QString& perc) {
        // The key is the month without the year, so a range covering the same month of two years
        // would keep only the later row read. The projection column is named after the percentage
        // column with AnoProj added.
        std::map<int, TTaxa> s;
        for (q.First(); !q.Eof(); q.Next())
            s[q.FieldByName(QStringLiteral("Periodo")).AsInteger()] = {
                q.FieldByName(QStringLiteral("SomaAnimais")).AsFloat(), q.FieldByName(QStringLiteral("Intervalo")).AsFloat(),
                q.FieldByName(QStringLiteral("TotalAnimais")).AsFloat(),  q.FieldByName(quantidade).AsFloat(),
                q.FieldByName(perc).AsFloat(),                            q.FieldByName(perc + QStringLiteral("AnoProj")).AsFloat()};
        return s;
    }
};

TEST_F(GraficosTaxasRebanho, CullRateOfTheFemalesAgainstTheirAverageStock) {
    G::RetornaGraficoTaxaDescarteMorte(q, QStringLiteral("2"), Inicio, FimMarco, QStringLiteral("M"), tpMes, {}, false);
    auto s = serie(QStringLiteral("TotalOcorrencias"), QStringLiteral("PercOco"));
    G::RetornaGraficoTaxaDescarteMorte(q, QStringLiteral("2"), InicioAbril, Fim, QStringLiteral("M"), tpMes, {}, false);
    // merge keeps the entry already present when a key repeats; here the first call gives month 3
    // and the second month 4, so nothing is dropped.
    s.merge(serie(QStringLiteral("TotalOcorrencias"), QStringLiteral("PercOco")));
    ASSERT_EQ(s.size(), 2u);
    // 10 days of 200 females with 2 culls: 1 % in the period, 36.5 % a year
    EXPECT_DOUBLE_EQ(s[3].soma, 2000);
    EXPECT_DOUBLE_EQ(s[3].intervalo, 10);
    EXPECT_DOUBLE_EQ(s[3].media, 200);
    EXPECT_DOUBLE_EQ(s[3].quantidade, 2);
    EXPECT_NEAR(s[3].perc, 1.00, 1e-9);
    EXPECT_NEAR(s[3].proj, 36.5, 1e-9);
    // a cull on days without stock gives no rate
    EXPECT_DOUBLE_EQ(s[4].intervalo, 5);
    EXPECT_DOUBLE_EQ(s[4].quantidade, 1);
    EXPECT_DOUBLE_EQ(s[4].perc, 0);
    EXPECT_DOUBLE_EQ(s[4].proj, 0);
}

TEST_F(GraficosTaxasRebanho, SowsOnlyCountTheSowStockAndTheSowsCulls) {
    G::RetornaGraficoTaxaDescarteMorte(q, QStringLiteral("2"), Inicio, FimMarco, QStringLiteral("M"), tpMes, {}, true);
    auto s = serie(QStringLiteral("TotalOcorrencias"), QStringLiteral("PercOco"));
    ASSERT_EQ(s.size(), 1u);
    // The last argument, true, takes the 50 gilts out of the stock, leaving 150 of the 200
    // females.
    EXPECT_DOUBLE_EQ(s[3].media, 150);
    EXPECT_DOUBLE_EQ(s[3].quantidade, 1);  // the gilt's cull is left out
    EXPECT_NEAR(s[3].perc, 100.0 / 150, 1e-6);
    // One cull on 150 sows is 0.667 % in ten days, or about 24.33 % a year.
    EXPECT_NEAR(s[3].proj, 100.0 / 150 * 365 / 10, 1e-6);
}

TEST_F(GraficosTaxasRebanho, DeathsAreTheirOwnType) {
    G::RetornaGraficoTaxaDescarteMorte(q, QStringLiteral("1"), Inicio, FimMarco, QStringLiteral("M"), tpMes, {}, false);
    auto s = serie(QStringLiteral("TotalOcorrencias"), QStringLiteral("PercOco"));
    EXPECT_DOUBLE_EQ(s[3].quantidade, 1);
    // One death on 200 females, gilts included, is 0.5 %.
    EXPECT_NEAR(s[3].perc, 0.5, 1e-9);
    // The type is passed as text, and text that goes on past the number must be refused with
    // EvdErro.
    EXPECT_THROW(G::RetornaGraficoTaxaDescarteMorte(q, QStringLiteral("2 OR 1=1"), Inicio, FimMarco, QStringLiteral("M"), tpMes, {}, false),
                 EvdErro);
}

TEST_F(GraficosTaxasRebanho, DaysAfterTodayAreNotInTheInterval) {
    const QDate hoje = QDate::currentDate();
    // The ten days around today must exist before estoque can set their stock. Those of 2023 are
    // skipped because SetUp has already added that year.
    for (int i = -4; i <= 5; ++i)
        if (hoje.addDays(i).year() != 2023) AcrescentaDia(r, hoje.addDays(i), 50, hoje.year(), 17);
    estoque(hoje.addDays(-4), hoje.addDays(5), 100, 0);
    G::RetornaGraficoTaxaDescarteMorte(q, QStringLiteral("2"), hoje.addDays(-4), hoje.addDays(5), QStringLiteral("M"), tpAno, {}, true);
    ASSERT_FALSE(q.Eof());
    // Of the ten days from -4 to 5, today and the four before it count, giving 5 days and 5 * 100
    // = 500 animals.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Intervalo")).AsInteger(), 5);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("SomaAnimais")).AsFloat(), 500);
}

TEST_F(GraficosTaxasRebanho, ReplacementRateCountsGiltEntriesAgainstTheSows) {
    G::RetornaGraficoTaxaReposicao(q, QStringLiteral("M"), Inicio, FimMarco, tpMes, {});
    auto s = serie(QStringLiteral("TotalReposicoes"), QStringLiteral("PercReposicao"));
    G::RetornaGraficoTaxaReposicao(q, QStringLiteral("M"), InicioAbril, Fim, tpMes, {});
    s.merge(serie(QStringLiteral("TotalReposicoes"), QStringLiteral("PercReposicao")));
    ASSERT_EQ(s.size(), 2u);
    // C, D (bought pregnant at cycle 1) and E; F entered at cycle 2
    EXPECT_DOUBLE_EQ(s[3].media, 150);
    // Replacement is measured against the 150 sows, not the 200 females: 3 / 150 is 2 %, and 2 *
    // 365 / 10 gives 73 % a year.
    EXPECT_DOUBLE_EQ(s[3].quantidade, 3);
    EXPECT_NEAR(s[3].perc, 2.0, 1e-9);
    EXPECT_NEAR(s[3].proj, 73.0, 1e-9);
    // A month with days but no entry still has its row, with zeros, which is why two rows are
    // expected above.
    EXPECT_DOUBLE_EQ(s[4].quantidade, 0);
    EXPECT_DOUBLE_EQ(s[4].perc, 0);
}

TEST_F(GraficosTaxasRebanho, GiltEntriesByOrigin) {
    ContextoGranja.flNome1 = QStringLiteral("L");
    TvdQuery aux(&r.Conexao());
    // The 0 before tpMes asks for no particular month, so the whole range counts, and the 3 after
    // it groups by origin.
    G::RetornaGraficoDistribuicaoReposicao(q, aux, Inicio, Fim, {}, 0, tpMes, 3, false, QStringLiteral("M"));
    std::map<int, std::pair<QString, int>> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        linhas[q.FieldByName(QStringLiteral("ordem")).AsInteger()] = {q.FieldByName(QStringLiteral("descricao")).AsString().trimmed(),
                                                                      q.FieldByName(QStringLiteral("QuantOcorrencia")).AsInteger()};
        EXPECT_EQ(q.FieldByName(QStringLiteral("TotalOcorrencia")).AsInteger(), 3);
        // The tight tolerance around 33.33 means that the column comes rounded to two decimals: 1
        // / 3 unrounded would fail.
        EXPECT_NEAR(q.FieldByName(QStringLiteral("PercDistribOcorrencia")).AsFloat(), 33.33, 1e-9);
    }
    ASSERT_EQ(linhas.size(), 3u);
    // D's pregnancy alone puts her here, as her reason is NULL; C's reason 'R' makes her an
    // internal replacement.
    EXPECT_EQ(linhas[2].first, QStringLiteral("Compra de Gestante"));
    EXPECT_EQ(linhas[1].first, QStringLiteral("Reposição Interna"));
    EXPECT_EQ(linhas[0].first, QStringLiteral("Compra de Leitoa"));  // E, without a reason
}

TEST_F(GraficosTaxasRebanho, GiltEntriesByBreedInTheChosenPeriod) {
    TvdQuery aux(&r.Conexao());
    // April has no entry; March has the three
    G::RetornaGraficoDistribuicaoReposicao(q, aux, Inicio, Fim, {}, 4, tpMes, 2, false, QStringLiteral("M"));
    // Unlike the replacement rate, the distribution returns no row at all for a month without
    // entries.
    EXPECT_TRUE(q.Eof());
    G::RetornaGraficoDistribuicaoReposicao(q, aux, Inicio, Fim, {}, 3, tpMes, 2, false, QStringLiteral("M"));
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("ordem")).AsInteger(), 901);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QuantOcorrencia")).AsInteger(), 3);
    // The three entries share one breed, so its single row holds 3 of 3.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("PercDistribOcorrencia")).AsFloat(), 100);
    // Grouping 5 is not accepted and must raise EvdErro.
    EXPECT_THROW(G::RetornaGraficoDistribuicaoReposicao(q, aux, Inicio, Fim, {}, 0, tpMes, 5, false, QStringLiteral("M")), EvdErro);
}

}  // namespace
