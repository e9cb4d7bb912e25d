// Born and birth-weight graphs over four litters of 2021 (the shared fixture's own litters
// live in 2024 and 2025) and a wet nurse's litter that no graph counts:
//   A gilt,  cycle 1, covered 05/01, farrowed 01/05: 10 alive, 1 stillborn, 1 mummified,
//            litter weight 15.0 kg, 2 piglets below the viability weight, employee JOAO;
//   B sow,   cycle 2, covered 10/01 (first covering after the weaning of 28/12/2020, which
//            ended a 23-day lactation), farrowed 03/05: 12 alive, 2 dead at birth, no litter
//            weight, employee MARIA;
//   D sow,   cycle 2, covered 01/03 and again 25/03 (weaned 20/02 after 24 days), farrowed
//            20/07 from the re-covering: 3 stillborn, none alive, employee MARIA;
//   F gilt,  cycle 1, covered 20/02, farrowed 14/06: 9 alive, 1 dead at birth, 12.6 kg,
//            employee JOAO;
//   a wet nurse's litter of 8 on 10/05.
#include "DatasGraficosTeste.h"
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "core/util/Excecoes.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLGraficosCruzamento.h"
#include "data/reports/mrSQLGraficosNascidos.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using G = TmrSQLGraficosNascidos;
using namespace ConvencoesGraficos;

// Fills a report database with litters small enough to work out by hand, runs the born and
// birth-weight graph queries on it, and compares the rows with those figures. SetUp inserts sows,
// coverings and farrowings, then the work-table rows some graphs join to. Most tests call
// distribuicao, which leaves its result in the inherited q, and read q forward to the end, so a
// second check needs a new run or q.First(). Added up, the four counted litters hold 39 born and
// 31 alive, the base of most expected shares. Parameterised suites derive from this fixture and
// start from the same data.
class GraficosNascidos : public TTesteRelatorios {
protected:
    void SetUp() override {
        // The override has to call the base SetUp itself, since gtest does not chain them, and the
        // lines below already use what the base prepares.
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        PreencheDatasAno(r, 2021);
        // Recreated empty for each test, so rows of an earlier test cannot join to this one's
        // farrowings. MontasCobertura gets no rows in SetUp, yet the category 16 case still
        // expects four farrowings.
        for (const char* t : {"CobRelCompleto", "DesmAntRel", "OCioRel", "MontasCobertura"}) RecriaTabelaTemp(QLatin1String(t));
        // Only MARIA is added here; employee 901, who shows up as JOAO in the results, comes from
        // the base fixture.
        r.Executa(QStringLiteral("INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, flAtivo) VALUES (902, 1, 'MARIA', 'S')"));

        const int a = r.InsereMatriz(QStringLiteral("A"), QDate(2020, 8, 1));
        // Kept in a member, unlike the other coverings, because the employee test later clears the
        // employee of this one.
        cobA = r.InsereCobertura(a, 1, QDate(2021, 1, 5));
        parto(a, cobA, 1, QDate(2021, 5, 1), 10, 1, 1, 0, QStringLiteral("15.0"), 2, 901);
        // The first covering date is set for the two gilts only. The age rows of the
        // first-farrowing test follow from it: the sow dates passed in lie 157 days (A) and 172
        // days (F) before it, the same 15 days apart as the expected 357 and 372.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET dtPrimeiraCobertura = '2021-01-05' WHERE cdMatriz = %1").arg(a));

        const int b = r.InsereMatriz(QStringLiteral("B"), QDate(2019, 6, 1));
        const int cobB = r.InsereCobertura(b, 2, QDate(2021, 1, 10));
        // The weight is passed as SQL text, so the word NULL stores a missing weight instead of
        // zero. B therefore counts as a litter and with its 12 alive, but adds nothing to a weight
        // sum.
        parto(b, cobB, 2, QDate(2021, 5, 3), 12, 0, 0, 2, QStringLiteral("NULL"), 0, 902);

        const int dd = r.InsereMatriz(QStringLiteral("D"), QDate(2019, 6, 1));
        const int cobD1 = r.InsereCobertura(dd, 2, QDate(2021, 3, 1));
        const int cobD2 = r.InsereCobertura(dd, 2, QDate(2021, 3, 25));
        // The farrowing hangs on the second covering. The graphs must take the interval and the
        // weekday from 25/03 and not from 01/03.
        parto(dd, cobD2, 2, QDate(2021, 7, 20), 0, 3, 0, 0, QStringLiteral("NULL"), 0, 902);

        const int f = r.InsereMatriz(QStringLiteral("F"), QDate(2020, 9, 1));
        const int cobF = r.InsereCobertura(f, 1, QDate(2021, 2, 20));
        parto(f, cobF, 1, QDate(2021, 6, 14), 9, 0, 0, 1, QStringLiteral("12.6"), 0, 901);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET dtPrimeiraCobertura = '2021-02-20' WHERE cdMatriz = %1").arg(f));

        // The last argument marks the covering as a wet nurse's. Its litter falls in May on
        // purpose: if it were counted, May would show 3 farrowings and 30 alive instead of 2 and
        // 22.
        const int ama = r.InsereCobertura(b, 2, QDate(2021, 4, 1), true);
        parto(b, ama, 2, QDate(2021, 5, 10), 8, 0, 0, 0, QStringLiteral("12"), 0, 901);

        // the work tables the graph centre prepares for the period
        cicloTemp(a, 1, cobA);
        // The row names the first covering of the cycle. For A, B and F it is also the covering
        // that led to the farrowing.
        cicloTemp(b, 2, cobB);
        // The first covering is cobD1 while the farrowing belongs to cobD2; this difference is
        // what makes D a re-covering in the expected results.
        cicloTemp(dd, 2, cobD1);
        cicloTemp(f, 1, cobF);
        // B's previous farrowing of 05/12 and weaning of 28/12 give a lactation of 23 days, and
        // the covering of 10/01 comes 13 days after the weaning. CicloAux has to match the cycle
        // of the farrowing, 2.
        r.Executa(QStringLiteral("INSERT INTO %1 (cdEmpresa, cdMatriz, CicloAux, dtDesmameAnterior, dtPartoAnterior) VALUES "
                                 "(1, %2, 2, '2020-12-28', '2020-12-05')")
                      .arg(RetornaTabelaTemp(QStringLiteral("DesmAntRel")))
                      .arg(b));
        // D's dates give 24 days of lactation (27/01 to 20/02) and 33 days from weaning to the
        // re-covering of 25/03, one step outside the classes that the cross tests set up for B.
        r.Executa(QStringLiteral("INSERT INTO %1 (cdEmpresa, cdMatriz, CicloAux, dtDesmameAnterior, dtPartoAnterior) VALUES "
                                 "(1, %2, 2, '2021-02-20', '2021-01-27')")
                      .arg(RetornaTabelaTemp(QStringLiteral("DesmAntRel")))
                      .arg(dd));
        // Only A gets a heat count. F has no row here, so the graph by number of heats must show
        // it as "Sem Registro" and not drop it.
        r.Executa(QStringLiteral("INSERT INTO %1 (cdMatriz, nuCios) VALUES (%2, 2)").arg(RetornaTabelaTemp(QStringLiteral("OCioRel"))).arg(a));
    }

    // Inserts the farrowing with its piglets born alive, then fills in the losses, weight and
    // employee by an update on the returned key. The total born is not stored here; the graphs
    // reach it from the parts, as in A: 10 + 1 + 1 + 0 = 12.
    void parto(int matriz, int cobertura, int ciclo, const QDate& dia, int vivos, int natimortos, int mumificados, int mortos,
               const QString& peso, int abaixo, int funcionario) {
        const int p = r.InserePartos(matriz, cobertura, ciclo, dia, vivos);
        r.Executa(QStringLiteral("UPDATE emrParto SET nuNatimorto = %1, nuMumificado = %2, nuMortoAoNascer = %3, PesoLeitegada = %4, "
                                 "nuLeitoesAbaixo = %5, cdFuncionario = %6 WHERE cdParto = %7")
                      .arg(natimortos)
                      .arg(mumificados)
                      .arg(mortos)
                      .arg(peso)
                      .arg(abaixo)
                      .arg(funcionario)
                      .arg(p));
    }
    // Adds one row to CobRelCompleto, tying a sow's cycle to the first covering of that cycle. A
    // cycle with several coverings still gets a single row, as a second one could double its
    // farrowings in a join.
    void cicloTemp(int matriz, int ciclo, int primeira) {
        r.Executa(QStringLiteral("INSERT INTO %1 (cdEmpresa, cdMatriz, Ciclo, cdPrimeiraCobertura) VALUES (1, %2, %3, %4)")
                      .arg(RetornaTabelaTemp(QStringLiteral("CobRelCompleto")))
                      .arg(matriz)
                      .arg(ciclo)
                      .arg(primeira));
    }
    // Adds one class of a type, with both bounds belonging to it: lactation class 20 to 23 takes
    // in B's 23 days. The description goes through UTF-8 because some names carry accents.
    void classe(const char* tipo, int codigo, int de, int ate, const char* descricao) {
        r.Executa(QStringLiteral("INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('%1', %2, %3, %4, '%5')")
                      .arg(QLatin1String(tipo))
                      .arg(codigo)
                      .arg(de)
                      .arg(ate)
                      .arg(QString::fromUtf8(descricao)));
    }
    // Clears the classes of one type before a test defines its own, so that classes already in the
    // database can neither overlap them nor add rows to the result.
    void semClasses(const char* tipo) { r.Executa(QStringLiteral("DELETE FROM evdConfigIntervalo WHERE tipo = '%1'").arg(QLatin1String(tipo))); }

    // Runs the born graph over the whole of 2021 by month. The 0 after the filters means no single
    // month is picked; the drill-down test passes 5 or 6 there to narrow to May or June. The
    // closing 5 numbers the cross table, and the cross tests must read that same number.
    void distribuicao(int categoria, int variante = 0, bool porClasses = false, bool regulares = false, const TFiltros& filtros = {}) {
        G::RetornaGraficoDistribuicaoNascidos(q, aux, QDate(2021, 1, 1), QDate(2021, 12, 31), filtros, 0, tpMes, categoria, variante,
                                              porClasses, regulares, 5);
    }
    // Descricao -> the column, over every row of the result.
    std::map<QString, double> porDescricao(const char* coluna) {
        // Reading starts at the current row and leaves q at its end. A map loses the row order and
        // lets a repeated description overwrite the earlier one, so tests that care about order
        // use descricoes instead.
        std::map<QString, double> m;
        for (; !q.Eof(); q.Next())
            m[q.FieldByName(QStringLiteral("Descricao")).AsString().trimmed()] = q.FieldByName(QLatin1String(coluna)).AsFloat();
        return m;
    }
    QStringList descricoes() {
        // Keeps row order and repeats. It starts at the current row, so tests may look at columns
        // of the first row beforehand and still find that row in the list, as long as they have
        // not called q.Next().
        QStringList l;
        for (; !q.Eof(); q.Next()) l << q.FieldByName(QStringLiteral("Descricao")).AsString().trimmed();
        return l;
    }
    double f(const char* coluna) { return q.FieldByName(QLatin1String(coluna)).AsFloat(); }
    bool nulo(const char* coluna) { return q.FieldByName(QLatin1String(coluna)).IsNull(); }

    int cobA = 0;
    // A second query on the same connection, handed to the distribution graphs next to q. The base
    // class is built before this member, so r already exists when its connection is taken.
    TvdQuery aux{&r.Conexao()};
};

TEST_F(GraficosNascidos, BornPerMonthLeavesOutTheWetNurse) {
    G::RetornaGraficoNascidosPeriodo(q, tpMes, QDate(2021, 1, 1), QDate(2021, 12, 31), {});
    // Month first, then column name, so the checks below do not depend on the order of the rows.
    std::map<int, std::map<QString, double>> meses;
    for (; !q.Eof(); q.Next())
        for (const char* c : {"TotalPartos", "TotalVivos", "TotalNascidos", "MediaVivo", "MediaNascidos", "PercNatimorto", "PercMortoAoNascer",
                              "MediaMortoAoNascer", "MediaNatimorto", "ContPeriodo", "Ano"})
            meses[q.FieldByName(QStringLiteral("Periodo")).AsInteger()][QLatin1String(c)] = f(c);
    ASSERT_EQ(meses.size(), 3u);  // May, June, July: no row for a month without farrowings
    // The size check above has to come first: operator[] on a missing month would quietly add an
    // empty one and the failures would read as zeros.
    auto& maio = meses[5];
    EXPECT_EQ(maio["TotalPartos"], 2);  // A and B, not the wet nurse
    EXPECT_EQ(maio["TotalVivos"], 22);
    // A 12 and B 14 born, which gives the mean of 13. The shares below are taken of these 26
    // piglets: 1 stillborn from A, 2 dead at birth from B.
    EXPECT_EQ(maio["TotalNascidos"], 26);
    EXPECT_DOUBLE_EQ(maio["MediaVivo"], 11);
    EXPECT_DOUBLE_EQ(maio["MediaNascidos"], 13);
    EXPECT_NEAR(maio["PercNatimorto"], 100.0 / 26, 1e-9);
    EXPECT_NEAR(maio["PercMortoAoNascer"], 200.0 / 26, 1e-9);
    EXPECT_DOUBLE_EQ(maio["MediaMortoAoNascer"], 1);
    EXPECT_EQ(maio["Ano"], 2021);
    EXPECT_EQ(maio["ContPeriodo"], 1);
    auto& julho = meses[7];  // D: stillborn only
    // Three stillborn out of three born: the mean alive is a true 0 and the loss is 100 per cent.
    EXPECT_DOUBLE_EQ(julho["MediaVivo"], 0);
    EXPECT_DOUBLE_EQ(julho["PercNatimorto"], 100);
    EXPECT_DOUBLE_EQ(julho["MediaNatimorto"], 3);
}

TEST_F(GraficosNascidos, BornPerBatchCarriesTheBatchStart) {
    // The period starts on 01/05, yet the row must carry the start of the whole batch, 16/04, not
    // cut to the period.
    G::RetornaGraficoNascidosPeriodo(q, tpGrupo, QDate(2021, 5, 1), QDate(2021, 5, 31), {});
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("DataInicioGrupo")).AsDate(), QDate(2021, 4, 16));  // batch 6: 16/04 to 06/05
    EXPECT_EQ(q.FieldByName(QStringLiteral("Periodo")).AsInteger(), 6);
    EXPECT_EQ(q.FieldByName(QStringLiteral("TotalPartos")).AsInteger(), 2);
    q.Next();
    // The wet nurse's litter of 10/05 lies past the end of this batch, so counting it would show
    // up here as a second row.
    EXPECT_TRUE(q.Eof());
}

TEST_F(GraficosNascidos, LitterSizeCountsTheBornOrTheBornAliveAsTheVariantSays) {
    // Variant 0 groups by piglets born: D 3, F 10, A 12, B 14. The order is numeric; sorted as
    // text, "3" would come last.
    distribuicao(G::cnTamanhoLeitegada, 0);
    EXPECT_EQ(descricoes(), (QStringList{"3", "10", "12", "14"}));
    // Variant 1 groups by piglets born alive. D moves to size 0 and stays in the graph as one of
    // four farrowings, hence the 25 per cent.
    distribuicao(G::cnTamanhoLeitegada, 1);
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 0);  // D, none alive
    EXPECT_DOUBLE_EQ(f("PercDistribPartos"), 25);
    EXPECT_EQ(q.FieldByName(QStringLiteral("TotalPartos")).AsInteger(), 4);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmLegenda")).AsString().trimmed(), QStringLiteral("legenda"));
    EXPECT_EQ(descricoes(), (QStringList{"0", "9", "10", "12"}));
}

TEST_F(GraficosNascidos, CycleMeansAndLossesPerLitter) {
    // Cycle 1 holds A and F with 12 + 10 = 22 born, one of them dead at birth. Cycle 2 holds B and
    // D with 14 + 3 = 17 born, three of them stillborn. Shares of piglets use the born of the
    // cycle, the share of farrowings the four of the period.
    distribuicao(G::cnCiclo);
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QtdePartos")).AsInteger(), 2);
    EXPECT_DOUBLE_EQ(f("MediaVivos"), 9.5);      // (10 + 9) / 2
    EXPECT_DOUBLE_EQ(f("MediaNascidos"), 11);    // (12 + 10) / 2
    EXPECT_NEAR(f("PercMortoAoNascer"), 100.0 / 22, 1e-9);
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("TotalNatimorto")).AsInteger(), 3);
    EXPECT_NEAR(f("PercNatimorto"), 300.0 / 17, 1e-9);
    EXPECT_DOUBLE_EQ(f("PercDistribPartos"), 50);
    q.Next();
    EXPECT_TRUE(q.Eof());
}

TEST_F(GraficosNascidos, RegularCoveringsLeaveGiltsAndReCoveringsOutOfCategoriesAndTotal) {
    // With the regular coverings only, A and F drop out as gilts and D as a re-covering. The total
    // shrinks with them, so B makes 100 per cent and not 25.
    distribuicao(G::cnCiclo, 0, false, true);
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QtdePartos")).AsInteger(), 1);  // B only
    EXPECT_EQ(q.FieldByName(QStringLiteral("TotalPartos")).AsInteger(), 1);
    EXPECT_DOUBLE_EQ(f("PercDistribPartos"), 100);
    q.Next();
    EXPECT_TRUE(q.Eof());
}

TEST_F(GraficosNascidos, FirstFarrowingSharesAreTakenOfEveryFarrowing) {
    // Variant 1 groups the gilts by age in days. The two shares add up to 50 only, because B and D
    // stay in the divisor although they have no row of their own.
    distribuicao(G::cnPrimeiroParto, 1);
    const auto perc = porDescricao("PercDistribPartos");
    // A and F, the gilts, against the four farrowings of the period
    EXPECT_EQ(perc, (std::map<QString, double>{{"357", 25}, {"372", 25}}));

    // Variant 2 groups by number of heats: A has 2 recorded, F none.
    distribuicao(G::cnPrimeiroParto, 2);
    EXPECT_EQ(descricoes(), (QStringList{"2", "Sem Registro"}));

    // The second-farrowing graph takes the cycle 2 sows, B and D. Variant 3 groups by weight, so
    // the map holds the count of farrowings under each rounded weight.
    distribuicao(G::cnSegundoParto, 3);
    const auto peso = porDescricao("QtdePartos");
    EXPECT_EQ(peso, (std::map<QString, double>{{"181", 2}}));  // 180.5 kg at covering, rounded
}

TEST_F(GraficosNascidos, PreviousLactationOfGiltsIsTheirFirstFarrowing) {
    // A gilt has no earlier lactation, so A and F share a row of their own. Its order of -99 keeps
    // it ahead of the real day counts, 23 for B and 24 for D.
    distribuicao(G::cnLactacaoAnterior);
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Descricao")).AsString().trimmed(), QStringLiteral("1º Parto"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), -99);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QtdePartos")).AsInteger(), 2);
    EXPECT_EQ(descricoes(), (QStringList{"1º Parto", "23", "24"}));
}

TEST_F(GraficosNascidos, WeaningToCoveringIntervalKeepsGiltsAndReCoveringsApart) {
    distribuicao(G::cnIntervaloDesmameCobertura);
    ASSERT_FALSE(q.Eof());
    // Gilts take order -98 and re-coverings -97, below a real interval, so these two rows lead the
    // graph with and without classes.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), -98);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QtdePartos")).AsInteger(), 2);  // A and F
    EXPECT_EQ(descricoes(), (QStringList{"Primíparas", "Recoberturas", "13"}));  // D, then B 13 days after weaning

    semClasses("IDC");
    classe("IDC", 1, 0, 7, "Até 7 dias");
    classe("IDC", 2, 8, 20, "8 a 20 dias");
    distribuicao(G::cnIntervaloDesmameCobertura, 0, true);
    // B's 13 days fall in class 2, whose code becomes the order. The class up to 7 days has no
    // farrowing and gives no row, and D stays among the re-coverings instead of being sorted by
    // its 33 days.
    EXPECT_EQ(porDescricao("Ordem"), (std::map<QString, double>{{"Primíparas", -98}, {"Recoberturas", -97}, {"8 a 20 dias", 2}}));
}

struct CasoPerda {
    int variante;
    // The employee expected on the first row, which is the one with the highest loss of the kind
    // the variant selects.
    const char* primeiro;
    const char* nome;
};
// Makes gtest print a case by its name; without it the struct would be printed as raw bytes. The
// name also becomes part of the test name, so it must be unique in its suite and hold only ASCII
// letters, digits or underscores.
void PrintTo(const CasoPerda& c, std::ostream* os) { *os << c.nome; }
class FuncionarioPorPerda : public GraficosNascidos, public ::testing::WithParamInterface<CasoPerda> {};

TEST_P(FuncionarioPorPerda, TheHighestLossComesFirst) {
    // Stillborn: MARIA 3 of 17 against JOAO 1 of 22. Mummified: JOAO 1, MARIA none. Dead at birth:
    // MARIA 2 of 17 against 1 of 22. All losses: MARIA 5 of 17 against 3 of 22. Counts and shares
    // give the same order in these four variants.
    distribuicao(G::cnFuncionarioParto, GetParam().variante);
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Descricao")).AsString().trimmed(), QLatin1String(GetParam().primeiro));
    EXPECT_EQ(descricoes().size(), 2);
}
// JOAO: 22 born, 1 stillborn, 1 mummified, 1 dead at birth; MARIA: 17 born, 3 stillborn, 2 dead at birth
INSTANTIATE_TEST_SUITE_P(Perdas, FuncionarioPorPerda,
                         ::testing::Values(CasoPerda{0, "MARIA", "Natimortos"}, CasoPerda{1, "JOAO", "Mumificados"},
                                           CasoPerda{2, "MARIA", "MortosAoNascer"}, CasoPerda{3, "MARIA", "Todas"}),
                         [](const ::testing::TestParamInfo<CasoPerda>& i) { return std::string(i.param.nome); });

TEST_F(GraficosNascidos, EmployeeOfTheCoveringOrOfTheFarrowing) {
    // The coverings come from the base helper with JOAO as employee. Clearing A's leaves one
    // farrowing that must show up as not informed instead of being lost in the join.
    r.Executa(QStringLiteral("UPDATE emrCobertura SET cdFuncionario = NULL WHERE cdCobertura = %1").arg(cobA));
    distribuicao(G::cnFuncionario, 1);
    EXPECT_EQ(porDescricao("QtdePartos"), (std::map<QString, double>{{"(Não informado)", 1}, {"JOAO", 3}}));
    // Variant 2 takes the employee of the farrowing, so the cleared covering no longer matters: A
    // and F go to JOAO, B and D to MARIA.
    distribuicao(G::cnFuncionario, 2);
    EXPECT_EQ(porDescricao("QtdePartos"), (std::map<QString, double>{{"JOAO", 2}, {"MARIA", 2}}));
}

TEST_F(GraficosNascidos, FarrowingsOfOneSowListTheSowAndItsCycle) {
    distribuicao(G::cnPartos);
    QStringList l;
    for (; !q.Eof(); q.Next())
        l << q.FieldByName(QStringLiteral("Descricao")).AsString().trimmed() + QString::number(q.FieldByName(QStringLiteral("Ciclo")).AsInteger());
    // One row per farrowing in order of farrowing date. D was inserted before F but farrowed
    // later, 20/07 against 14/06, so it comes last.
    EXPECT_EQ(l, (QStringList{"A1", "B2", "F1", "D2"}));
}

TEST_F(GraficosNascidos, CycleByLitterSizeClassFillsTheCrossTable) {
    semClasses("CCO");
    semClasses("NLV");
    classe("CCO", 1, 1, 1, "Primeiro");
    classe("CCO", 2, 2, 99, "Segundo ou mais");
    // These descriptions must not appear in the result: the column titles are made from the
    // bounds, with the first and last class left open, as "<= 9", "10 a 12" and ">= 13".
    classe("NLV", 1, 0, 9, "Pequena");
    classe("NLV", 2, 10, 12, "Média");
    classe("NLV", 3, 13, 30, "Grande");
    distribuicao(G::cnCruzamentoCiclo);
    // A cross category leaves no result open in q. It writes its cells to the work table numbered
    // 5, which the next line opens.
    EXPECT_FALSE(q.Active());
    Abre(QStringLiteral("SELECT * FROM ") + RetornaTabelaTemp(NomeTabelaCruzamento(5)) + QStringLiteral(" ORDER BY ordemVariavel, cdTituloColuna"));
    QStringList celulas;
    for (; !q.Eof(); q.Next())
        celulas << QStringLiteral("%1|%2|%3|%4")
                       .arg(q.FieldByName(QStringLiteral("nmVariavel")).AsString().trimmed(),
                            q.FieldByName(QStringLiteral("nmTituloColuna")).AsString().trimmed())
                       .arg(q.FieldByName(QStringLiteral("QtdePartos")).AsInteger())
                       .arg(q.FieldByName(QStringLiteral("TotalPartos")).AsInteger());
    // A 12 and F 10 born in cycle 1; D 3 and B 14 in cycle 2
    EXPECT_EQ(celulas, (QStringList{"Primeiro|10 a 12|2|4", "Segundo ou mais|<= 9|1|4", "Segundo ou mais|>= 13|1|4"}));

    // read back as the related table: the litter-size classes as columns, in class order
    ASSERT_EQ(TmrSQLGraficosCruzamento::RetornaGraficoCruzamento(q, true, 5), 3);
    // The table above stores only the three cells that hold farrowings. Read back as a grid, the
    // missing ones must come out as 0, each row must close with its sum, and a total row must
    // follow.
    QStringList linhas;
    for (; !q.Eof(); q.Next()) {
        QString l = q.FieldByName(QStringLiteral("nmVariavel")).AsString().trimmed();
        for (int i = 0; i < 3; ++i) l += QLatin1Char('|') + q.FieldByName(QStringLiteral("quantidade%1").arg(i)).AsString();
        linhas << l + QLatin1Char('|') + q.FieldByName(QStringLiteral("TotalLinha")).AsString();
    }
    EXPECT_EQ(linhas, (QStringList{"Primeiro|0|2|0|2", "Segundo ou mais|1|0|1|2", "Total|1|2|1|4"}));
}

TEST_F(GraficosNascidos, HourBandsAndDurationsOfTheFarrowings) {
    // The farrowing date picks the litter, as no two litters of this fixture share one. The values
    // bring their own quotes so that NULL can be passed without them.
    const QString horas = QStringLiteral("UPDATE emrParto SET HoraInicioParto = %1, dtFimParto = %2, HoraFimParto = %3 WHERE dtInicioParto = %4");
    // A 07:15 to 10:45, B 23:30 to 01:10 the next day, F from 14:00 without end, D without hours
    r.Executa(horas.arg("'2021-05-01 07:15'", "'2021-05-01'", "'2021-05-01 10:45'", "'2021-05-01'"));
    // The end lies on the next day, so the duration must come from date and hour together: 1 h 40
    // min, not a negative span from 23:30 to 01:10.
    r.Executa(horas.arg("'2021-05-03 23:30'", "'2021-05-04'", "'2021-05-04 01:10'", "'2021-05-03'"));
    r.Executa(horas.arg("'2021-06-14 14:00'", "'2021-06-14'", "NULL", "'2021-06-14'"));

    // With classes the hours fall into bands of six; without them, into the starting hour alone. D
    // has no hour and keeps a row of its own either way, so the counts still add up to four.
    distribuicao(G::cnFaixaHorario, 0, true);
    EXPECT_EQ(porDescricao("QtdePartos"), (std::map<QString, double>{
                                              {"06:00 às 11:59", 1}, {"12:00 às 17:59", 1}, {"18:00 às 23:59", 1}, {"Sem hora", 1}}));
    distribuicao(G::cnFaixaHorario, 0, false);
    EXPECT_EQ(descricoes(), (QStringList{"07", "14", "23", "Sem hora"}));
    // A's 3 h 30 min counts as 3 to 4 hours, or "03" without classes: the whole hours are kept,
    // not rounded. F has no end and D no hours, so both go without duration.
    distribuicao(G::cnDuracao, 0, true);
    EXPECT_EQ(porDescricao("QtdePartos"), (std::map<QString, double>{{"1 a 2h", 1}, {"3 a 4h", 1}, {"Sem Duração", 2}}));
    distribuicao(G::cnDuracao, 0, false);
    EXPECT_EQ(porDescricao("QtdePartos"), (std::map<QString, double>{{"01", 1}, {"03", 1}, {"Sem Duração", 2}}));
}

TEST_F(GraficosNascidos, WeekdaysOfTheFarrowingAndOfTheCovering) {
    distribuicao(G::cnDiaSemanaParto);
    EXPECT_EQ(descricoes(), (QStringList{"Segunda", "Terça", "Sábado"}));  // B and F on Mondays
    // The covering that counts is the one that led to the farrowing. D gives Thursday 25/03; its
    // first covering, 01/03, was a Monday, and no Monday appears in the list.
    distribuicao(G::cnDiaSemanaCobertura);
    ASSERT_FALSE(q.Eof());
    // Weekdays are numbered from Sunday as 1, so B's covering of 10/01 comes first.
    EXPECT_EQ(q.FieldByName(QStringLiteral("DiaSemana")).AsInteger(), 1);
    EXPECT_EQ(descricoes(), (QStringList{"Domingo", "Terça", "Quinta", "Sábado"}));
}

// Every category splits the same farrowings: its counts add up to the farrowings it covers,
// none lost to a join and none counted twice.
struct CasoCategoria {
    // Given as the plain category number. The test body treats 99, the graph by farm, apart from
    // the others.
    int categoria;
    int variante;
    bool porClasses;
    int partos;  // farrowings over all the rows
    const char* nome;
};
void PrintTo(const CasoCategoria& c, std::ostream* os) { *os << c.nome; }
class CategoriasNascidos : public GraficosNascidos, public ::testing::WithParamInterface<CasoCategoria> {};

TEST_P(CategoriasNascidos, CountEveryFarrowingOnce) {
    const CasoCategoria& c = GetParam();
    semClasses("NLV");
    // Leaves sizes above 11 without a class on purpose: A with 12 and B with 14 born must still be
    // counted in some row.
    classe("NLV", 1, 0, 11, "Até 11");
    // The graph by farm runs with farm 0 chosen in place of the 1 from SetUp, and must find the
    // same four farrowings.
    if (c.categoria == 99) EscolheGranja(QStringLiteral("0"));
    distribuicao(c.categoria, c.variante, c.porClasses);
    int partos = 0, linhas = 0;
    for (; !q.Eof(); q.Next(), ++linhas) {
        partos += q.FieldByName(QStringLiteral("QtdePartos")).AsInteger();
        // The total stays at four even in the cases of categories 11 and 13, whose rows cover only
        // the two gilts or the two cycle 2 sows.
        EXPECT_EQ(q.FieldByName(QStringLiteral("TotalPartos")).AsInteger(), 4);
    }
    EXPECT_GT(linhas, 0);
    EXPECT_EQ(partos, c.partos);
}
// The last number but the name is what the rows must add up to. The second-farrowing case by heats
// expects 2 although neither B nor D has a row in the heat table.
INSTANTIATE_TEST_SUITE_P(Categorias, CategoriasNascidos,
                         ::testing::Values(CasoCategoria{1, 0, true, 4, "TamanhoPorClasse"}, CasoCategoria{2, 0, true, 4, "CicloPorClasse"},
                                           CasoCategoria{3, 0, false, 4, "Raca"}, CasoCategoria{4, 0, true, 4, "LactacaoPorClasse"},
                                           CasoCategoria{6, 0, false, 4, "Horario"}, CasoCategoria{7, 0, true, 4, "Duracao"},
                                           CasoCategoria{11, 3, true, 2, "PrimiparasPeso"}, CasoCategoria{13, 1, true, 2, "SegundoPartoIdade"},
                                           CasoCategoria{13, 2, false, 2, "SegundoPartoCios"}, CasoCategoria{15, 0, false, 4, "GrupoCobertura"},
                                           CasoCategoria{16, 0, false, 4, "Montas"}, CasoCategoria{99, 0, false, 4, "Granja"},
                                           CasoCategoria{100, 0, false, 4, "Partos"}),
                         [](const ::testing::TestParamInfo<CasoCategoria>& i) { return std::string(i.param.nome); });

// The cross categories fill one cell per row class and litter-size class.
struct CasoCruzamento {
    int categoria;
    const char* linhas;  // nmVariavel of the cells, in row order
    const char* nome;
};
void PrintTo(const CasoCruzamento& c, std::ostream* os) { *os << c.nome; }
class CruzamentosNascidos : public GraficosNascidos, public ::testing::WithParamInterface<CasoCruzamento> {};

TEST_P(CruzamentosNascidos, RowClassesAgainstLitterSize) {
    semClasses("NLV");
    classe("NLV", 1, 0, 11, "Até 11");
    classe("NLV", 2, 12, 30, "12 ou mais");
    semClasses("DLD");
    // Ends exactly at B's 23 days, which must fall inside, while D's 24 days must fall outside and
    // be shown as not identified.
    classe("DLD", 1, 20, 23, "20 a 23");
    semClasses("IDC");
    classe("IDC", 1, 0, 15, "Até 15");
    distribuicao(GetParam().categoria);
    // Adds up the litter-size columns of each row class, so the expected text depends only on how
    // the rows are classed. By breed, D and F (3 and 10 born) and A and B (12 and 14) sit in
    // different columns, yet the sum is 4.
    Abre(QStringLiteral("SELECT nmVariavel, SUM(QtdePartos) FROM ") + RetornaTabelaTemp(NomeTabelaCruzamento(5)) +
         QStringLiteral(" GROUP BY ordemVariavel, nmVariavel ORDER BY ordemVariavel"));
    QStringList l;
    // Read by position because the sum has no column name of its own in the query.
    for (; !q.Eof(); q.Next()) l << q.Fields(0).AsString().trimmed() + QLatin1Char('=') + q.Fields(1).AsString();
    EXPECT_EQ(l.join(QLatin1Char(';')), QString::fromUtf8(GetParam().linhas));
}
// B lactated 23 days and was covered 13 days after weaning; D lactated 24 days and its farrowing
// came from the re-covering 33 days after weaning: outside every class, yet no first farrowing;
// A and F are gilts.
INSTANTIATE_TEST_SUITE_P(Cruzamentos, CruzamentosNascidos,
                         ::testing::Values(CasoCruzamento{23, "LANDRACE TESTE=4", "Raca"},
                                           CasoCruzamento{24, "1º Parto=2;20 a 23=1;Não identificado=1", "Lactacao"},
                                           CasoCruzamento{25, "1º Parto=2;Até 15=1;Não identificado=1", "Intervalo"}),
                         [](const ::testing::TestParamInfo<CasoCruzamento>& i) { return std::string(i.param.nome); });

TEST_F(GraficosNascidos, BirthWeightPerMonth) {
    G::RetornaGraficoPesoNascimento(q, tpMes, QDate(2021, 1, 1), QDate(2021, 12, 31), {});
    // Remembers at which row each month stands, so that the checks can return to it from the first
    // row without relying on the months' order.
    std::map<int, int> linha;
    int i = 0;
    for (; !q.Eof(); q.Next(), ++i) linha[q.FieldByName(QStringLiteral("Periodo")).AsInteger()] = i;
    // Must hold before the map is indexed: a missing month would read as row 0 and the checks
    // would run on the wrong row.
    ASSERT_EQ(linha.size(), 3u);
    q.First();
    for (int k = 0; k < linha[5]; ++k) q.Next();
    // May: A's 15 kg for 10 alive, B's litter without weight
    EXPECT_EQ(q.FieldByName(QStringLiteral("TotalPartos")).AsInteger(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("TotalVivos")).AsInteger(), 22);
    EXPECT_DOUBLE_EQ(f("PesoTotalLeitegada"), 15);
    // B has no weight but still counts in both divisors: 15 kg over 2 litters, and 15 kg over 22
    // piglets alive.
    EXPECT_DOUBLE_EQ(f("PesoLeitegada"), 7.5);
    EXPECT_DOUBLE_EQ(f("PesoMedio"), 15.0 / 22);
    EXPECT_DOUBLE_EQ(f("MediaVivos"), 11);
    EXPECT_NEAR(f("PercLeitaoInviaveis"), 200.0 / 22, 1e-9);
    q.First();
    for (int k = 0; k < linha[7]; ++k) q.Next();
    // July: D's litter without piglets born alive still counts
    EXPECT_EQ(q.FieldByName(QStringLiteral("TotalPartos")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("TotalNascidos")).AsInteger(), 3);
    // With no piglet born alive there is nothing to divide by, so the share must be null and not
    // zero.
    EXPECT_TRUE(nulo("PercLeitaoInviaveis"));
}

TEST_F(GraficosNascidos, BirthWeightByCycleLeavesOutLittersWithoutPigletsBornAlive) {
    // Unlike the graph by month, this one leaves D out altogether. Cycle 1 has A and F: 15.0 +
    // 12.6 = 27.6 kg, over 2 litters 13.8, with 10 + 9 = 19 alive and 2 of them below the
    // viability weight.
    G::RetornaGraficoDistribuicaoPesoNascimento(q, aux, QDate(2021, 1, 1), QDate(2021, 12, 31), {}, 0, tpMes, 2, false);
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 1);
    EXPECT_NEAR(f("PesoTotalLeitegada"), 27.6, 1e-9);
    EXPECT_NEAR(f("PesoLeitegada"), 13.8, 1e-9);
    EXPECT_NEAR(f("PesoMedio"), 27.6 / 19, 1e-9);
    EXPECT_NEAR(f("PercLeitaoInviaveis"), 200.0 / 19, 1e-9);
    EXPECT_EQ(q.FieldByName(QStringLiteral("TotalVivosGeral")).AsInteger(), 31);
    // Shares are taken of piglets alive, not of litters: 19 of the 31 in the period.
    EXPECT_NEAR(f("PercDistribVivos"), 1900.0 / 31, 1e-9);
    q.Next();
    ASSERT_FALSE(q.Eof());  // cycle 2: B only, D had none alive
    EXPECT_EQ(q.FieldByName(QStringLiteral("TotalPartos")).AsInteger(), 1);
    // B's 14 alone; D's 3 stillborn would make it 17.
    EXPECT_EQ(q.FieldByName(QStringLiteral("TotalNascidos")).AsInteger(), 14);
    // No litter of this cycle was weighed, so the weight is null rather than 0 kg.
    EXPECT_TRUE(nulo("PesoLeitegada"));
    q.Next();
    EXPECT_TRUE(q.Eof());
}

// Every birth-weight category splits the three litters with piglets born alive.
struct CasoPeso {
    int categoria;
    bool porClasses;
    const char* nome;
};
void PrintTo(const CasoPeso& c, std::ostream* os) { *os << c.nome; }
class CategoriasPeso : public GraficosNascidos, public ::testing::WithParamInterface<CasoPeso> {};

TEST_P(CategoriasPeso, SplitTheLittersBornAlive) {
    semClasses("CCO");
    // Only cycle 1 gets a class. B, in cycle 2, must still be counted in the case by classes, or
    // the sums would fall to 2 litters and 19 alive.
    classe("CCO", 1, 1, 1, "Primeiro");
    if (GetParam().categoria == 99) EscolheGranja(QStringLiteral("0"));
    G::RetornaGraficoDistribuicaoPesoNascimento(q, aux, QDate(2021, 1, 1), QDate(2021, 12, 31), {}, 0, tpMes, GetParam().categoria,
                                                GetParam().porClasses);
    int partos = 0, vivos = 0;
    double perc = 0;
    for (; !q.Eof(); q.Next()) {
        partos += q.FieldByName(QStringLiteral("TotalPartos")).AsInteger();
        vivos += q.FieldByName(QStringLiteral("TotalVivos")).AsInteger();
        perc += f("PercDistribVivos");
        EXPECT_EQ(q.FieldByName(QStringLiteral("TotalVivosGeral")).AsInteger(), 31);
    }
    EXPECT_EQ(partos, 3);
    EXPECT_EQ(vivos, 31);
    // The shares are rounded binary fractions, so their sum is compared with a tolerance.
    EXPECT_NEAR(perc, 100, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(Categorias, CategoriasPeso,
                         ::testing::Values(CasoPeso{1, false, "PesoLeitao"}, CasoPeso{2, true, "CicloPorClasse"}, CasoPeso{3, false, "Raca"},
                                           CasoPeso{99, false, "Granja"}, CasoPeso{100, false, "Partos"}),
                         [](const ::testing::TestParamInfo<CasoPeso>& i) { return std::string(i.param.nome); });

TEST_F(GraficosNascidos, PigletBirthWeightByClass) {
    semClasses("PNV");
    classe("PNV", 1, 0, 1, "Leve");
    // Shares the bound 1 with the class before it; the weights tested, 1.4 and 1.5 kg, stay clear
    // of that edge.
    classe("PNV", 2, 1, 2, "Normal");
    G::RetornaGraficoDistribuicaoPesoNascimento(q, aux, QDate(2021, 1, 1), QDate(2021, 12, 31), {}, 0, tpMes, 1, true);
    // A 1.5 and F 1.4 kg a piglet; B without litter weight
    EXPECT_EQ(porDescricao("TotalPartos"), (std::map<QString, double>{{"Normal", 2}, {"Não identificado", 1}}));
    G::RetornaGraficoDistribuicaoPesoNascimento(q, aux, QDate(2021, 1, 1), QDate(2021, 12, 31), {}, 0, tpMes, 1, false);
    // Without classes the weight itself is the description, written with a decimal comma.
    // Filtering on the comma sets aside the row of B, which has no weight.
    EXPECT_EQ(descricoes().filter(QStringLiteral(",")), (QStringList{"1,4", "1,5"}));
}

TEST_F(GraficosNascidos, DrillDownFiltersAndTheChosenPeriodNarrowTheGroupedGraphs) {
    // The filters name columns by the aliases of the graph's own query, AD.Data and P.Ciclo, so
    // renaming an alias there breaks the drill-down. Together they keep cycle 1 of 2021, that is A
    // and F, and the chosen month then leaves one of the two.
    const TFiltros filtros{FiltroAno(QStringLiteral("AD.Data"), tpMes, 2021), FiltroCategoria(2, QStringLiteral("P.Ciclo"), 1)};
    G::RetornaGraficoDistribuicaoNascidos(q, aux, QDate(2021, 1, 1), QDate(2021, 12, 31), filtros, 5, tpMes, G::cnTamanhoLeitegada, 0,
                                          false, false, 5);
    EXPECT_EQ(porDescricao("TotalPartos"), (std::map<QString, double>{{"12", 1}}));  // A: May, cycle 1
    G::RetornaGraficoDistribuicaoPesoNascimento(q, aux, QDate(2021, 1, 1), QDate(2021, 12, 31), filtros, 6, tpMes, 3, false);
    // The overall total must follow the filters too: F's 9 alive, not the 31 of the year.
    EXPECT_EQ(porDescricao("TotalVivosGeral"), (std::map<QString, double>{{"LANDRACE TESTE", 9}}));  // F: June, cycle 1
}

TEST_F(GraficosNascidos, UnknownCategoriesAreRefused) {
    // 14 is refused although 13 and 15 on either side of it are valid categories.
    EXPECT_THROW(distribuicao(14), EvdErro);
    // A valid category with an unknown variant is refused as well, instead of falling back to
    // another grouping.
    EXPECT_THROW(distribuicao(G::cnPrimeiroParto, 4), EvdErro);
    // Category 4 is valid in the born graph but not in the birth-weight one, so the two lists of
    // categories must not be taken for the same.
    EXPECT_THROW(G::RetornaGraficoDistribuicaoPesoNascimento(q, aux, QDate(2021, 1, 1), QDate(2021, 12, 31), {}, 0, tpMes, 4, false),
                 EvdErro);
}

}  // namespace
