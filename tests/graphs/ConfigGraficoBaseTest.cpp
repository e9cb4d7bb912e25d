// The analysis window's stored settings, period types and dialog checks, without a window.
#include "graphs/base/ChecaDialogosGrafico.h"
#include "graphs/base/ConfigGraficoBase.h"
#include "graphs/base/ObjetoGrafico.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "support/BancoFazenda.h"
#include "support/NomeCaso.h"

#include <gtest/gtest.h>

namespace {

// Reads the first column of the first row, so the statement has to be a SELECT COUNT(*), which
// returns a row even when nothing matches.
int ContaLinhas(TvdConnection& c, const QString& sql) {
    TvdQuery q(&c);
    q.SQL() << sql;
    q.Open();
    return static_cast<int>(q.Fields(0).AsInteger());
}

// googletest builds a new fixture for each test, so rows inserted by one test are not there for
// the next. The environment is declared before the database because the database's constructor
// takes it, and members are built in the order of declaration.
class ConfigGraficoBase : public ::testing::Test {
protected:
    void SetUp() override { vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird); }
    TAmbienteTeste ambiente;
    TBancoFazenda banco{ambiente};
    TvdConnection& c() { return banco.Conexao(); }
    // The SQL below spells the same pair out as cdBotaoFase = 3 and cdItemId = 12, so both have to
    // change together.
    const TChaveTela tela{3, 12};
};

TEST_F(ConfigGraficoBase, PeriodSettingsInsertTheirDefaultsOnceAndReadBackChanges) {
    // Reading settings that do not exist yet also writes them: the query below finds the row this
    // call inserted, with each flag stored as S.
    const TConfigPeriodo padrao = CarregaConfigPeriodo(c(), tela);
    EXPECT_EQ(padrao.tipoSerie, QLatin1Char('B'));
    EXPECT_TRUE(padrao.mostraLinhaMeta && padrao.mostraLinhaMedia && padrao.mostraRotulos && padrao.comparativo);
    TvdQuery q(&c());
    q.SQL() << QStringLiteral("SELECT tipoSerie, flMostraLinhaMeta, flMostraLinhaMedia, flMostraRotulos, flAgrupado "
                              "FROM evdConfGraficoPeriodo WHERE cdBotaoFase = 3 AND cdItemId = 12");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    QStringList linha;
    for (int i = 0; i < 5; ++i) linha << q.Fields(i).AsString().trimmed();
    EXPECT_EQ(linha, (QStringList{"B", "S", "S", "S", "S"}));

    // The values go by position: series type, goal line, average line, labels, comparison. Only
    // the average line stays on, so mixing it up with a neighbour would be noticed.
    GravaConfigPeriodo(c(), tela, {QLatin1Char('L'), false, true, false, false});
    const TConfigPeriodo lido = CarregaConfigPeriodo(c(), tela);
    EXPECT_EQ(lido.tipoSerie, QLatin1Char('L'));
    EXPECT_FALSE(lido.mostraLinhaMeta);
    EXPECT_TRUE(lido.mostraLinhaMedia);
    EXPECT_FALSE(lido.mostraRotulos);
    EXPECT_FALSE(lido.comparativo);
    // Still one row after two loads and a save, so the save updates the row made by the first
    // load.
    EXPECT_EQ(ContaLinhas(c(), QStringLiteral("SELECT COUNT(*) FROM evdConfGraficoPeriodo")), 1);
    // another screen keeps its own row
    EXPECT_EQ(CarregaConfigPeriodo(c(), {3, 13}).tipoSerie, QLatin1Char('B'));
}

TEST_F(ConfigGraficoBase, GroupedSettingsFollowTheChosenSubGraph) {
    const TConfigAgrupado padrao = CarregaConfigAgrupado(c(), tela, 7);
    EXPECT_EQ(padrao.cdSubGrafico, 1);
    EXPECT_EQ(padrao.tipoSerie, QLatin1Char('T'));
    EXPECT_TRUE(padrao.porFaixa);
    // Counts the rows marked as chosen for button 7 of this screen. The rule checked throughout is
    // that exactly one is marked, whichever sub-graph was picked last.
    const QString selecionados =
        QStringLiteral("SELECT COUNT(*) FROM evdConfGraficoAgrupado WHERE cdBotaoFase = 3 AND cdItemId = 12 AND cdGrafico = 7 AND flSelecionado = 'S'");
    EXPECT_EQ(ContaLinhas(c(), selecionados), 1);

    // Choosing a sub-graph without a row creates one with the default view and moves the mark to
    // it. That leaves two rows, for sub-graphs 1 and 3, of which one is marked.
    SelecionaSubGrafico(c(), tela, 7, 3);
    EXPECT_EQ(ContaLinhas(c(), selecionados), 1);
    EXPECT_EQ(ContaLinhas(c(), QStringLiteral("SELECT COUNT(*) FROM evdConfGraficoAgrupado WHERE cdGrafico = 7")), 2);
    TConfigAgrupado lido = CarregaConfigAgrupado(c(), tela, 7);
    EXPECT_EQ(lido.cdSubGrafico, 3);
    EXPECT_EQ(lido.tipoSerie, QLatin1Char('T'));

    // The view is saved for sub-graph 3 alone, which the return to sub-graph 1 below confirms by
    // still reading T.
    GravaConfigAgrupado(c(), tela, 7, 3, QLatin1Char('P'), false);
    lido = CarregaConfigAgrupado(c(), tela, 7);
    EXPECT_EQ(lido.tipoSerie, QLatin1Char('P'));
    EXPECT_FALSE(lido.porFaixa);
    // back to sub-graph 1: its row keeps its own view, still one row selected
    SelecionaSubGrafico(c(), tela, 7, 1);
    EXPECT_EQ(ContaLinhas(c(), selecionados), 1);
    lido = CarregaConfigAgrupado(c(), tela, 7);
    EXPECT_EQ(lido.cdSubGrafico, 1);
    EXPECT_EQ(lido.tipoSerie, QLatin1Char('T'));
    // another grouped button of the same screen is untouched
    EXPECT_EQ(CarregaConfigAgrupado(c(), tela, 8).cdSubGrafico, 1);
    // Button 8 has its own marked row by now, since loading wrote it. Moving the mark on button 7
    // must leave that one on sub-graph 1.
    SelecionaSubGrafico(c(), tela, 7, 3);
    EXPECT_EQ(CarregaConfigAgrupado(c(), tela, 8).cdSubGrafico, 1);
}

TEST_F(ConfigGraficoBase, ScaleSettingsPerAnalysisOption) {
    const TConfigEscala padrao = CarregaConfigEscala(c(), tela, 0);
    EXPECT_TRUE(padrao.automatica);
    EXPECT_EQ(padrao.limiteMinimo, 0);
    EXPECT_EQ(padrao.limiteMaximo, 0);
    // Only option 0 gets a fixed scale. Loading option 1 afterwards still gives an automatic one
    // and inserts its row, hence the two rows counted.
    GravaConfigEscala(c(), tela, 0, {false, 2.5, 1234.75});
    const TConfigEscala lido = CarregaConfigEscala(c(), tela, 0);
    EXPECT_FALSE(lido.automatica);
    EXPECT_DOUBLE_EQ(lido.limiteMinimo, 2.5);
    EXPECT_DOUBLE_EQ(lido.limiteMaximo, 1234.75);
    EXPECT_TRUE(CarregaConfigEscala(c(), tela, 1).automatica);
    EXPECT_EQ(ContaLinhas(c(), QStringLiteral("SELECT COUNT(*) FROM evdConfGraficoEscala")), 2);
    // The hint uses the comma for decimals, the point for thousands and one decimal place at most
    // here: 1234.75 becomes 1.234,8.
    EXPECT_EQ(DicaEscalaFixa(2.5, 1234.75), QStringLiteral("2,5 - 1.234,8"));
}

TEST_F(ConfigGraficoBase, TheDefaultPeriodIsWrittenIntoEveryRow) {
    QDate ini, fim;
    ASSERT_TRUE(LePeriodoPadrao(c(), ini, fim));  // a new database has its one row
    GravaPeriodoPadrao(c(), QDate(2008, 11, 1), QDate(2009, 1, 31));
    ASSERT_TRUE(LePeriodoPadrao(c(), ini, fim));
    EXPECT_EQ(ini, QDate(2008, 11, 1));
    EXPECT_EQ(fim, QDate(2009, 1, 31));
    // The two counts agree only if no row was left with other dates, however many rows the table
    // holds.
    EXPECT_EQ(ContaLinhas(c(), QStringLiteral("SELECT COUNT(*) FROM evdConfGraficoBase WHERE DataInicial = '2008-11-01' AND DataFinal = '2009-01-31'")),
              ContaLinhas(c(), QStringLiteral("SELECT COUNT(*) FROM evdConfGraficoBase")));
}

// The period types of the period buttons.
struct CasoPeriodo {
    // The names are passed through NomeCaso to become test names, so they may hold blanks but
    // should differ from one another.
    const char* nome;
    int tag;
    QString diasBanda;
    bool valido;
    // Read only for valid cases. The refused ones leave the test before these are compared, so
    // their zeros mean nothing.
    int porAno, inicial, final;
    const char* campo;
};

class PeriodosGrafico : public ::testing::TestWithParam<CasoPeriodo> {};

TEST_P(PeriodosGrafico, FollowTheButtonTag) {
    const CasoPeriodo& p = GetParam();
    TObjetoGrafico g;
    // A value that no period type produces, so a refused call can be shown to have left the object
    // as it was.
    g.PeriodosPorAno = -7;
    // The dates run from 2007 to 2009 for the sake of the yearly type, whose periods are the
    // calendar years themselves. The other types number their periods from 1 whatever the dates.
    const bool ok = DefinePeriodosGrafico(g, p.tag, QDate(2007, 11, 1), QDate(2009, 1, 31), p.diasBanda);
    ASSERT_EQ(ok, p.valido);
    if (!ok) {
        EXPECT_EQ(g.PeriodosPorAno, -7);  // untouched
        return;
    }
    EXPECT_EQ(g.PeriodosPorAno, p.porAno);
    EXPECT_EQ(g.PeriodoInicial, p.inicial);
    EXPECT_EQ(g.PeriodoFinal, p.final);
    EXPECT_EQ(g.CampoPeriodo, QString::fromLatin1(p.campo));
    EXPECT_EQ(g.CampoAno, QStringLiteral("Ano"));
}

// For a batch the last period is 365 divided by the days, rounded, plus one: 7 days give 52.14, so
// 52 + 1 = 53, and 21 days give 17.38, so 17 + 1 = 18. Blanks around the number are accepted.
// Zero, blank or non-numeric days are refused, which also keeps the division from a zero divisor.
INSTANTIATE_TEST_SUITE_P(
    Tipos, PeriodosGrafico,
    ::testing::Values(CasoPeriodo{"month", 1, "7", true, 12, 1, 12, "Periodo"}, CasoPeriodo{"quarter", 2, "7", true, 4, 1, 4, "Periodo"},
                      CasoPeriodo{"semester", 3, "7", true, 2, 1, 2, "Periodo"}, CasoPeriodo{"year", 4, "7", true, 1, 2007, 2009, "Ano"},
                      CasoPeriodo{"week", 5, "7", true, 53, 1, 53, "Periodo"}, CasoPeriodo{"batch of 7 days", 6, "7", true, 99, 1, 53, "Periodo"},
                      CasoPeriodo{"batch of 21 days", 6, " 21 ", true, 99, 1, 18, "Periodo"},
                      // 365/146 = 2.5: the tie goes to the even 2
                      CasoPeriodo{"batch tie to even", 6, "146", true, 99, 1, 3, "Periodo"},
                      // 365/730 = 0.5: the tie goes to the even 0
                      CasoPeriodo{"batch tie to even zero", 6, "730", true, 99, 1, 1, "Periodo"},
                      CasoPeriodo{"batch of zero days", 6, "0", false, 0, 0, 0, ""},
                      CasoPeriodo{"batch of blank days", 6, "  ", false, 0, 0, 0, ""},
                      CasoPeriodo{"batch not a number", 6, "sete", false, 0, 0, 0, ""},
                      CasoPeriodo{"unknown tag", 9, "7", false, 0, 0, 0, ""}),
    [](const auto& i) { return NomeCaso(i.param.nome); });

TEST(SequenciaComparativo, ShownForOneValueFieldAcrossYearsOnAChart) {
    // Only three months, but they touch two calendar years, and it is the years that count.
    // Starting in January 2009 leaves one year and the answer turns to no.
    const QDate ini(2008, 11, 1), fim(2009, 1, 31);
    EXPECT_TRUE(MostraSequenciaComparativo(QLatin1Char('B'), ini, fim, 1));
    EXPECT_TRUE(MostraSequenciaComparativo(QLatin1Char('L'), ini, fim, 1));
    EXPECT_FALSE(MostraSequenciaComparativo(QLatin1Char('T'), ini, fim, 1));
    EXPECT_FALSE(MostraSequenciaComparativo(QLatin1Char('B'), ini, fim, 2));
    EXPECT_FALSE(MostraSequenciaComparativo(QLatin1Char('B'), QDate(2009, 1, 1), fim, 1));
}

TEST(SequenciaComparativo, EhComparativoFollowsFieldsTypeAndYears) {
    const QDate ini(2008, 11, 1), fim(2009, 1, 31);
    TObjetoGrafico g;
    g.CamposSeries = {QStringLiteral("a")};
    g.PeriodosPorAno = 12;
    EXPECT_TRUE(EhComparativo(g, ini, fim, true));
    EXPECT_FALSE(EhComparativo(g, ini, fim, false));
    EXPECT_FALSE(EhComparativo(g, QDate(2009, 1, 1), fim, true));  // one calendar year
    // With a single value field, neither yearly periods (1) nor batches (99) can be compared
    // across years, even with the option on and two years chosen.
    g.PeriodosPorAno = 1;
    EXPECT_FALSE(EhComparativo(g, ini, fim, true));
    g.PeriodosPorAno = 99;
    EXPECT_FALSE(EhComparativo(g, ini, fim, true));
    g.CamposSeries << QStringLiteral("b");
    // The period count is still 99, the range lies within one year and the option is off, so the
    // second field alone decides.
    EXPECT_TRUE(EhComparativo(g, QDate(2009, 1, 1), fim, false));  // two value fields always
}

// The period dialog's check.
struct CasoDatas {
    const char* nome;
    QDate inicial, final;
    const char* mensagem;  // empty: accepted
};

class ChecaPeriodo : public ::testing::TestWithParam<CasoDatas> {};

// The expected text also tells the expected outcome: an empty one means accepted. The field to
// receive the focus is checked only for a refusal.
TEST_P(ChecaPeriodo, AcceptsOrRefusesWithTheMessage) {
    const auto r = ChecaPeriodoGrafico(GetParam().inicial, GetParam().final);
    const QString esperado = QString::fromUtf8(GetParam().mensagem);
    EXPECT_EQ(r.valido, esperado.isEmpty());
    EXPECT_EQ(r.TextoCompleto(), esperado);
    if (!r.valido) EXPECT_EQ(r.foco, TCampoGrafico::DataInicial);
}

// The limit counts calendar years, not days. From 1 January 2007 to 31 December 2009 the
// difference is 2 and passes, though it is almost three full years. From 31 December 2007 to 1
// January 2010 it is 3 and is refused, though it is little over two.
INSTANTIATE_TEST_SUITE_P(
    Casos, ChecaPeriodo,
    ::testing::Values(CasoDatas{"two calendar years apart", QDate(2007, 1, 1), QDate(2009, 12, 31), ""},
                      CasoDatas{"three calendar years apart", QDate(2007, 12, 31), QDate(2010, 1, 1),
                                "O período selecionado não pode ultrapassar três anos"},
                      CasoDatas{"final one day before initial", QDate(2009, 3, 10), QDate(2009, 3, 9),
                                "A data inicial não pode ser maior do que a data final."},
                      CasoDatas{"same day", QDate(2009, 3, 10), QDate(2009, 3, 10), ""}),
    [](const auto& i) { return NomeCaso(i.param.nome); });

struct CasoLimites {
    const char* nome;
    // A goal of -1 stands for no goal, so it is accepted although it lies below the minimum of 10.
    double minimo, maximo, meta;
    const char* mensagem;
    TCampoGrafico foco;
};

class ChecaLimites : public ::testing::TestWithParam<CasoLimites> {};

// The focus is compared for accepted cases as well, where it must be Nenhum.
TEST_P(ChecaLimites, AcceptsOrRefusesWithTheMessage) {
    const CasoLimites& p = GetParam();
    const auto r = ChecaLimitesGrafico(p.minimo, p.maximo, p.meta);
    EXPECT_EQ(r.valido, QString::fromUtf8(p.mensagem).isEmpty());
    EXPECT_EQ(r.TextoCompleto(), QString::fromUtf8(p.mensagem));
    EXPECT_EQ(r.foco, p.foco);
}

// The goal may lie on a limit: 20 passes with a maximum of 20, while 25 and 5 fall outside 10 to
// 20. A goal out of range sends the focus to the minimum, and limits in the wrong order send it to
// the maximum.
INSTANTIATE_TEST_SUITE_P(
    Casos, ChecaLimites,
    ::testing::Values(CasoLimites{"maximum below minimum", 10, 5, -1, "O limite máximo não pode ser menor que o limite mínimo.",
                                  TCampoGrafico::LimiteMaximo},
                      CasoLimites{"goal above maximum", 10, 20, 25, "A meta deve estar entre o limite mínimo e máximo.",
                                  TCampoGrafico::LimiteMinimo},
                      CasoLimites{"goal below minimum", 10, 20, 5, "A meta deve estar entre o limite mínimo e máximo.",
                                  TCampoGrafico::LimiteMinimo},
                      CasoLimites{"no goal", 10, 20, -1, "", TCampoGrafico::Nenhum},
                      CasoLimites{"goal on the maximum", 10, 20, 20, "", TCampoGrafico::Nenhum},
                      CasoLimites{"both zero", 0, 0, 0, "", TCampoGrafico::Nenhum}),
    [](const auto& i) { return NomeCaso(i.param.nome); });

}  // namespace
