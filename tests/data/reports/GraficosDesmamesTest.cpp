// The weaning graphs over litters of 2022 and 2023 (the shared fixture's own weanings live in
// 2024), one sow per litter:
//   A farrowed 20/01/2023 (12 alive): partial weanings 10/02 (3) and 10/03 (2), final 05/04 (6);
//   B farrowed 10/05 (10 alive, 1,4 kg each): final 31/05, 10 piglets with 60 kg, 21 days old;
//   C farrowed 20/07/2022: partial weanings 04/08/2022 (4, 20 kg) and 05/08/2022 (2, 10 kg),
//     301 and 300 days before 01/06/2023; final 10/06/2023 (5, 40 kg);
//   D farrowed 14/06 (11 alive, 1,5 kg each): final 05/07, 9 piglets with 54 kg;
//   N a nurse sow: her litter of 25/06 (no birth weight) weaned 20/07, 8 piglets with 56 kg;
//   Z farrowed 20/07 (5 alive): final 10/08 of no piglet.
#include "DatasGraficosTeste.h"
#include "TesteRelatoriosBase.h"
#include "core/app/GlobaisGranja.h"
#include "core/util/Excecoes.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLGraficosDesmames.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

namespace {

using G = TmrSQLGraficosDesmames;
using namespace ConvencoesGraficos;

// Runs the weaning graph queries against a handful of litters and compares their rows with figures
// worked out by hand. SetUp builds the data through ninhada, which creates sow, covering and
// farrowing and returns the covering, and desmame, which hangs weanings on that covering. The
// matrizes map carries the sow from one to the other, so ninhada has to run first. Each graph call
// replaces the result in q, and f reads a column of its current row, so values needed later are
// copied before q moves.
struct TLinha {
    double desmames = 0, desmamados = 0, vivos = 0;
};

class GraficosDesmames : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        // The lactation goal comes back from the weight graph as IdadeMeta.
        ContextoGranja.DiasLactacao_R = 21;
        PreencheDatasAno(r, 2023);

        // A's weanings carry neither weight nor birth date, so they get no animal movement and
        // serve the counting tests alone.
        const int a = ninhada(QStringLiteral("A"), QDate(2023, 1, 20), 12);
        desmame(a, QDate(2023, 2, 10), 3, true);
        desmame(a, QDate(2023, 3, 10), 2, true);
        desmame(a, QDate(2023, 4, 5), 6);

        const int b = ninhada(QStringLiteral("B"), QDate(2023, 5, 10), 10, 1.4);
        desmame(b, QDate(2023, 5, 31), 10, false, 60, QDate(2023, 5, 10));

        // The partial weanings lie in 2022 and the final one in 2023, which lets a test move the
        // start of the range across the 300-day limit. The pieces add up to the 11 born alive: 4 +
        // 2 + 5.
        const int c = ninhada(QStringLiteral("C"), QDate(2022, 7, 20), 11);
        desmame(c, QDate(2022, 8, 4), 4, true, 20, QDate(2022, 7, 20));
        desmame(c, QDate(2022, 8, 5), 2, true, 10, QDate(2022, 7, 20));
        desmame(c, QDate(2023, 6, 10), 5, false, 40);

        const int d = ninhada(QStringLiteral("D"), QDate(2023, 6, 14), 11, 1.5);
        desmame(d, QDate(2023, 7, 5), 9, false, 54, QDate(2023, 6, 14));
        // No piglets born alive and no birth weight: this litter may add weaned piglets but must
        // change neither the live-born total nor the birth weight average.
        const int n = ninhada(QStringLiteral("N"), QDate(2023, 6, 25), 0, 0, true);
        desmame(n, QDate(2023, 7, 20), 8, false, 56, QDate(2023, 6, 25));
        const int z = ninhada(QStringLiteral("Z"), QDate(2023, 7, 20), 5);
        desmame(z, QDate(2023, 8, 10), 0);
    }

    // A sow and her covering and farrowing; returns the covering.
    int ninhada(const QString& id, const QDate& parto, int vivos, double pesoNascimento = 0, bool maeDeLeite = false) {
        const int m = r.InsereMatriz(id, QDate(2022, 1, 1));
        // The covering is dated 115 days before the farrowing, so litters are described by their
        // farrowing date alone.
        const int c = r.InsereCobertura(m, 1, parto.addDays(-115), maeDeLeite);
        const int p = r.InserePartos(m, c, 1, parto, vivos);
        // A birth weight of 0 is stored as NULL, meaning unknown. Stored as 0 it would be a real
        // value and could pull down the average that the July test expects to be 1.5.
        r.Executa(QStringLiteral("UPDATE emrParto SET dtMediaNascimento = '%1', PesoMedioNascimento = %2 WHERE cdParto = %3")
                      .arg(parto.toString(Qt::ISODate), pesoNascimento > 0 ? QString::number(pesoNascimento) : QStringLiteral("NULL"))
                      .arg(p));
        // desmame looks the sow up here; a covering that is not in the map would give sow 0.
        matrizes[c] = m;
        return c;
    }
    // A weaning of the litter; with a birth date the piglets go to a lot through a movement of
    // that weight.
    void desmame(int cobertura, const QDate& dia, int leitoes, bool parcial = false, double peso = 0, const QDate& nascimento = {}) {
        // peso is the weight of the whole litter, not of one piglet: 60 for B's 10 piglets means 6
        // kg each.
        const int k = r.InsereDesmame(matrizes[cobertura], cobertura, 1, dia, leitoes, parcial);
        if (peso > 0) r.Executa(QStringLiteral("UPDATE emrDesmame SET PesoLeitegada = %1 WHERE cdDesmame = %2").arg(peso).arg(k));
        // The birth date travels on the movement and gives the age at weaning: B's 10/05 to 31/05
        // is 21 days. Without a date no movement is written and the weaning stays unlinked.
        if (nascimento.isValid()) {
            TMovimentoTeste mv;
            mv.lote = r.Lote1;
            mv.fase = 3;
            mv.tipo = QStringLiteral("E");
            mv.data = dia;
            mv.quantidade = leitoes;
            mv.nascimento = nascimento;
            mv.peso = peso;
            const int cdMov = r.InsereMovimento(mv);
            // The link is written last because it needs the keys of both rows.
            r.Executa(QStringLiteral("UPDATE emrDesmame SET cdMovAnimais = %1 WHERE cdDesmame = %2").arg(cdMov).arg(k));
        }
    }

    // Weaned piglets per month of the range.
    std::map<int, TLinha> desmamados(const QDate& de, const QDate& ate, bool todos) {
        G::RetornaGraficoDesmamadosPeriodo(q, tpMes, de, ate, {}, 0, todos);
        // Months without a row get no key. Reading one with the index operator would add a line of
        // zeros, which is why the first test checks the size before it looks at a month.
        std::map<int, TLinha> m;
        for (; !q.Eof(); q.Next())
            m[q.FieldByName(QStringLiteral("Periodo")).AsInteger()] = {q.FieldByName(QStringLiteral("TotalDesmames")).AsFloat(),
                                                                       q.FieldByName(QStringLiteral("TotalDesmamados")).AsFloat(),
                                                                       q.FieldByName(QStringLiteral("TotalVivos")).AsFloat()};
        return m;
    }
    double f(const char* coluna) { return q.FieldByName(QString::fromUtf8(coluna)).AsFloat(); }

    std::map<int, int> matrizes;
    // A second query on the same connection, which the distribution graphs take beside q; the
    // tests read their results from q alone.
    TvdQuery aux{&r.Conexao()};
};

// The range covers A's three weanings and no other. Closed litters put all 11 piglets in April,
// the month of the final weaning; asking for every weaning spreads them as 3, 2 and 6.
TEST_F(GraficosDesmames, ALitterWeanedInStepsCountsOnceUnlessEveryWeaningIsAsked) {
    const QDate de(2023, 1, 1), ate(2023, 4, 30);
    auto finais = desmamados(de, ate, false);
    ASSERT_EQ(finais.size(), 1u);
    EXPECT_EQ(finais[4].desmames, 1);
    EXPECT_EQ(finais[4].desmamados, 11);  // 6 + the partial 3 and 2
    EXPECT_EQ(finais[4].vivos, 12);

    auto todos = desmamados(de, ate, true);
    ASSERT_EQ(todos.size(), 3u);
    EXPECT_EQ(todos[2].desmamados, 3);
    EXPECT_EQ(todos[3].desmamados, 2);
    EXPECT_EQ(todos[4].desmamados, 6);
    // In this mode a partial weaning counts as a weaning of its own month.
    for (int mes : {2, 3, 4}) EXPECT_EQ(todos[mes].desmames, 1) << "month " << mes;

    // The count of weanings follows the closed litters, so February and March have no row.
    G::RetornaGraficoDesmamesPeriodo(q, tpMes, de, ate, {});
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Periodo")).AsInteger(), 4);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QtdeDesmames")).AsInteger(), 1);
    q.Next();
    EXPECT_TRUE(q.Eof());
}

// July holds D with 9 piglets and N with 8. The piglets add up to 17, but the one weaning and the
// 11 born alive are D's.
TEST_F(GraficosDesmames, ANurseSowWeaningAddsPigletsButNoWeaning) {
    auto julho = desmamados(QDate(2023, 7, 1), QDate(2023, 7, 31), false);
    EXPECT_EQ(julho[7].desmames, 1);
    EXPECT_EQ(julho[7].desmamados, 17);
    EXPECT_EQ(julho[7].vivos, 11);
    G::RetornaGraficoDesmamadosPeriodo(q, tpMes, QDate(2023, 7, 1), QDate(2023, 7, 31), {}, 0, false);
    // The averages divide by that one weaning, so 17 piglets give 17 and not 8.5.
    EXPECT_DOUBLE_EQ(f("MediaDesmamados"), 17);
    EXPECT_DOUBLE_EQ(f("MediaVivos"), 11);
}

// B is May's single weaning: 60 kg over 10 piglets is 6 kg, and the gain from 1.4 kg over 21 days
// is about 0.219 kg a day.
TEST_F(GraficosDesmames, DailyGainRunsFromTheBirthWeightToTheWeaningWeight) {
    G::RetornaGraficoPesoDesmamePeriodo(q, tpMes, QDate(2023, 5, 1), QDate(2023, 5, 31), {});
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Periodo")).AsInteger(), 5);
    EXPECT_DOUBLE_EQ(f("PesoLeitegada"), 60);
    EXPECT_DOUBLE_EQ(f("PesoMedioDesm"), 6);
    EXPECT_DOUBLE_EQ(f("IdadeMediaDesm"), 21);
    EXPECT_DOUBLE_EQ(f("PesoMedioNasc"), 1.4);
    EXPECT_DOUBLE_EQ(f("IdadeMeta"), 21);
    EXPECT_NEAR(f("GPD"), (6 - 1.4) / 21, 1e-9);
    q.Next();
    EXPECT_TRUE(q.Eof());
}

TEST_F(GraficosDesmames, BirthWeightAveragesOnlyLittersThatHaveOne) {
    G::RetornaGraficoPesoDesmamePeriodo(q, tpMes, QDate(2023, 7, 1), QDate(2023, 7, 31), {});
    ASSERT_FALSE(q.Eof());
    EXPECT_DOUBLE_EQ(f("TotalDesmames"), 1);  // the nurse sow's weaning is not one
    EXPECT_DOUBLE_EQ(f("TotalDesmamados"), 17);
    EXPECT_DOUBLE_EQ(f("PesoMedioNasc"), 1.5);
    // Weight and age are weighted by piglets, the nurse sow's included: 54 + 56 kg over 17 is
    // about 6.47 kg, and 189 + 200 days over 17 is about 22.9 days.
    EXPECT_DOUBLE_EQ(f("PesoMedioDesm"), 110.0 / 17);
    EXPECT_DOUBLE_EQ(f("IdadeMediaDesm"), (21.0 * 9 + 25 * 8) / 17);
}

// The partial weanings of litter C are 301 and 300 days before 01/06: one day earlier both
// are recent enough.
TEST_F(GraficosDesmames, PartialWeaningsMoreThan300DaysBeforeTheStartAreNotAdded) {
    struct Caso {
        QDate inicio;
        double desmamados, peso;
    };
    // From 01/06 the partial weaning 301 days back drops out and the one at 300 stays: 5 + 2
    // piglets with 40 + 10 kg. From 31/05 they are 300 and 299 days back, so both count: 5 + 4 + 2
    // piglets with 70 kg.
    for (const Caso& c : {Caso{QDate(2023, 6, 1), 7, 50}, Caso{QDate(2023, 5, 31), 11, 70}}) {
        SCOPED_TRACE(c.inicio.toString(Qt::ISODate).toStdString());
        // Starting on 31/05 also brings in B's weaning of that day, so the loop passes over the
        // May row to reach June.
        G::RetornaGraficoPesoDesmamePeriodo(q, tpMes, c.inicio, QDate(2023, 6, 30), {});
        while (!q.Eof() && q.FieldByName(QStringLiteral("Periodo")).AsInteger() != 6) q.Next();
        ASSERT_FALSE(q.Eof());
        EXPECT_DOUBLE_EQ(f("TotalDesmamados"), c.desmamados);
        EXPECT_DOUBLE_EQ(f("PesoTotalLeitegada"), c.peso);
    }
}

// D is the normal weaning, Z the null one with no piglet, and N the nurse sow's. All three count
// in the total here, unlike in the period graphs, so each has a third.
TEST_F(GraficosDesmames, WeaningKindsSplitNormalNullAndNurseSowWeanings) {
    G::RetornaGraficoDistribuicaoDesmames(q, aux, QDate(2023, 7, 1), QDate(2023, 8, 31), {}, 0, tpMes, 2, false);
    const QStringList esperado{QStringLiteral("Normal"), QStringLiteral("Nulo"), QStringLiteral("Mãe de Leite")};
    for (int ordem = 0; ordem < 3; ++ordem, q.Next()) {
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), ordem);
        EXPECT_EQ(q.FieldByName(QStringLiteral("Descricao")).AsString(), esperado[ordem]);
        EXPECT_EQ(q.FieldByName(QStringLiteral("QtdeDesmames")).AsInteger(), 1);
        EXPECT_EQ(q.FieldByName(QStringLiteral("TotalDesmames")).AsInteger(), 3);
        EXPECT_NEAR(f("PercDistribDesmames"), 100.0 / 3, 1e-9);
    }
    EXPECT_TRUE(q.Eof());
}

// Z falls in the range but has no piglets, so it gives no row. D and N are far enough apart in
// weight and in age to form two groups under either category.
TEST_F(GraficosDesmames, WeaningsOfNoPigletStayOutOfWeightAndAgeDistributions) {
    struct Caso {
        int categoria;
        double ordemD, ordemN;
    };
    // D: 54 kg / 9 at 21 days; N: 56 kg / 8 at 25 days
    for (const Caso& c : {Caso{1, 6.0, 7.0}, Caso{4, 21, 25}}) {
        // Category 1 groups by mean piglet weight and category 4 by age in days; Ordem carries the
        // grouped value itself.
        SCOPED_TRACE(c.categoria);
        G::RetornaGraficoDistribuicaoPesoDesmame(q, aux, QDate(2023, 7, 1), QDate(2023, 8, 31), {}, 0, tpMes, c.categoria, false);
        ASSERT_FALSE(q.Eof());
        EXPECT_DOUBLE_EQ(f("Ordem"), c.ordemD);
        EXPECT_DOUBLE_EQ(f("TotalDesmamados"), 9);
        EXPECT_DOUBLE_EQ(f("TotalDesmamadosGeral"), 17);
        // Kept before q moves on, to be added to the second row's share: 9/17 and 8/17 make 100.
        const double soma = f("PercDistribDesmamados");
        // D's gain from 1.5 to 6 kg in 21 days, the same under both categories because the group
        // holds the same litter.
        EXPECT_NEAR(f("GPD"), (6 - 1.5) / 21, 1e-9);
        q.Next();
        ASSERT_FALSE(q.Eof());
        EXPECT_DOUBLE_EQ(f("Ordem"), c.ordemN);
        EXPECT_DOUBLE_EQ(f("TotalDesmamados"), 8);
        EXPECT_NEAR(soma + f("PercDistribDesmamados"), 100, 1e-9);
        q.Next();
        EXPECT_TRUE(q.Eof());
    }
}

TEST_F(GraficosDesmames, GroupedGraphsApplyTheYearFilterThatPeriodSeriesIgnore) {
    // The filter asks for 2022 while the range lies in July 2023, so a graph that applies it must
    // come back empty.
    const TFiltros outroAno{FiltroAno(QStringLiteral("AD.Data"), tpMes, 2022)};
    G::RetornaGraficoDesmamadosPeriodo(q, tpMes, QDate(2023, 7, 1), QDate(2023, 7, 31), outroAno, 0, false);
    EXPECT_FALSE(q.Eof());
    G::RetornaGraficoDistribuicaoDesmamados(q, aux, QDate(2023, 7, 1), QDate(2023, 7, 31), outroAno, 0, tpMes, 1, false, false);
    EXPECT_TRUE(q.Eof());

    // piglets weaned per weaning: D's 9 and the nurse sow's 8, one weaning of the sow's own
    G::RetornaGraficoDistribuicaoDesmamados(q, aux, QDate(2023, 7, 1), QDate(2023, 7, 31), {}, 0, tpMes, 1, false, false);
    ASSERT_FALSE(q.Eof());
    // Ordem is the number of piglets in the weaning, so N's 8 comes before D's 9.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 8);
    // The nurse sow's row brings piglets but no weaning. That leaves D with 1 of 1 weanings, a
    // share of 100 even though the result has two rows.
    EXPECT_DOUBLE_EQ(f("TotalDesmames"), 0);
    EXPECT_DOUBLE_EQ(f("TotalDesmamados"), 8);
    q.Next();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 9);
    EXPECT_DOUBLE_EQ(f("TotalGeralDesmames"), 1);
    EXPECT_DOUBLE_EQ(f("PercDistribDesmames"), 100);
}

TEST_F(GraficosDesmames, LactationLengthByConfiguredClasses) {
    // Classes already stored for this type are removed first, so the two inserted below are the
    // whole set.
    r.Executa(QStringLiteral("DELETE FROM evdConfigIntervalo WHERE tipo = 'DLD'"));
    r.Executa(QStringLiteral("INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DLD', 1, 0, 21, 'Até 21')"));
    r.Executa(QStringLiteral("INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DLD', 2, 22, 24, '22 a 24')"));
    // D and Z weaned at 21 days, the nurse sow's litter at 25 (no class)
    G::RetornaGraficoDistribuicaoDesmames(q, aux, QDate(2023, 7, 1), QDate(2023, 8, 31), {}, 0, tpMes, 1, true);
    // Both limits of a class belong to it: 21 days falls in the first. The class from 22 to 24
    // holds nothing and gives no row, and 25 days, beyond the last limit, goes to the unclassified
    // group, which comes last.
    const std::vector<std::tuple<int, QString, int>> esperado{{1, QStringLiteral("Até 21"), 2},
                                                               {OrdemSemClasse, QStringLiteral("Não identificado"), 1}};
    for (const auto& [ordem, descricao, quantidade] : esperado) {
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), ordem);
        EXPECT_EQ(q.FieldByName(QStringLiteral("Descricao")).AsString().trimmed(), descricao);
        EXPECT_EQ(q.FieldByName(QStringLiteral("QtdeDesmames")).AsInteger(), quantidade);
        q.Next();
    }
    EXPECT_TRUE(q.Eof());
}

// The fixture's sows share one breed and one farm, so either grouping must give a single bar with
// the full 100.
TEST_F(GraficosDesmames, BreedAndFarmGroupTheWholePopulation) {
    for (int categoria : {3, CategoriaGranja}) {
        SCOPED_TRACE(categoria);
        G::RetornaGraficoDistribuicaoPesoDesmame(q, aux, QDate(2023, 7, 1), QDate(2023, 8, 31), {}, 0, tpMes, categoria, false);
        ASSERT_FALSE(q.Eof());
        EXPECT_DOUBLE_EQ(f("TotalDesmamados"), 17);
        EXPECT_DOUBLE_EQ(f("PercDistribDesmamados"), 100);
        q.Next();
        EXPECT_TRUE(q.Eof());
        G::RetornaGraficoDistribuicaoDesmamados(q, aux, QDate(2023, 7, 1), QDate(2023, 8, 31), {}, 0, tpMes, categoria, false, false);
        ASSERT_FALSE(q.Eof());
        EXPECT_DOUBLE_EQ(f("TotalDesmames"), 2);  // D and Z
        EXPECT_DOUBLE_EQ(f("PercDistribDesmames"), 100);
    }
    // a filter made from another breed's bar leaves nothing
    const TFiltros outraRaca{FiltroCategoria(3, QStringLiteral("R.cdRaca"), 902)};
    // Breed 902 is not that of the fixture's sows, so the range that gave 17 piglets above now
    // gives no row.
    G::RetornaGraficoDistribuicaoDesmamados(q, aux, QDate(2023, 7, 1), QDate(2023, 8, 31), outraRaca, 0, tpMes, 1, false, false);
    EXPECT_TRUE(q.Eof());
}

// Category numbers belong to each graph: 3 is the breed for the weight distribution, yet the
// weaning distribution refuses it.
TEST_F(GraficosDesmames, UnknownCategoriesAreRefused) {
    EXPECT_THROW(G::RetornaGraficoDistribuicaoDesmames(q, aux, QDate(2023, 7, 1), QDate(2023, 7, 31), {}, 0, tpMes, 3, false), EvdErro);
    EXPECT_THROW(G::RetornaGraficoDistribuicaoPesoDesmame(q, aux, QDate(2023, 7, 1), QDate(2023, 7, 31), {}, 0, tpMes, 5, false), EvdErro);
}

}  // namespace
