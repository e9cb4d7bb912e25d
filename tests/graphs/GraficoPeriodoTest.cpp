// What the period graph draws, without a window: buckets per year, the value axis with goal
// and fixed scale, the bucket and year of a point, its hint, and the bottom strip's places.
#include "graphs/base/GraficoPeriodo.h"

#include "graphs/base/CoresGrafico.h"
#include "reportengine/base/ConfigRelGraf.h"

#include <gtest/gtest.h>

namespace {

// 01/11/2008 to 31/03/2009, one value per month.
QList<TLinhaPeriodo> CincoMeses() {
    // The bucket is text, and the inner braces hold one value for each value field, here a single
    // one.
    return {{2008, QStringLiteral("11"), {30}}, {2008, QStringLiteral("12"), {45}}, {2009, QStringLiteral("1"), {20}},
            {2009, QStringLiteral("2"), {35}},  {2009, QStringLiteral("3"), {25}}};
}

TCoresGrafico Cores() { return TCoresGrafico(PaletaCores(0)); }

// The positions of the empty buckets, counted from 1 so that they read as month numbers. The test
// is whether the optional holds something, so a stored 0 is not reported as empty.
QList<int> Nulos(const QList<std::optional<double>>& valores) {
    QList<int> r;
    for (qsizetype k = 0; k < valores.size(); ++k)
        if (!valores.at(k)) r << int(k + 1);
    return r;
}

TEST(GraficoPeriodo, TheComparativeViewPutsEachYearOverTheTwelveMonths) {
    QList<TLinhaPeriodo> linhas = CincoMeses();
    // Placed between the two years, so the rows stay in year order and the stray bucket is the
    // only oddity.
    linhas.insert(2, {2008, QStringLiteral("13"), {99}});  // outside the buckets: left out
    // The arguments after the rows are the first bucket, the last bucket and the number of value
    // fields.
    const QList<TAnoPeriodo> anos = AnosComparativo(linhas, 1, 12, 1);
    ASSERT_EQ(anos.size(), 2);
    EXPECT_EQ(anos.at(0).ano, 2008);
    EXPECT_EQ(anos.at(1).ano, 2009);
    // A year gets all twelve labels even if it has rows for only two of them; this lets the years
    // lie over each other month by month.
    EXPECT_EQ(anos.at(0).rotulos, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(Nulos(anos.at(0).valores.at(0)), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Nulos(anos.at(1).valores.at(0)), (QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Index 11 is month 12. The outer at(0) picks the value field, the inner index the bucket.
    EXPECT_EQ(anos.at(0).valores.at(0).at(11), 45);
    EXPECT_EQ(anos.at(1).valores.at(0).at(2), 25);
}

TEST(GraficoPeriodo, AValueOfMinusOneIsAValueNotAMissingBucket) {
    // Buckets 1 to 4 with a row for bucket 2 alone. A gap is an empty optional and not a special
    // number, so -1 comes through as data.
    const QList<TAnoPeriodo> anos = AnosComparativo({{2009, QStringLiteral("2"), {-1}}}, 1, 4, 1);
    ASSERT_EQ(anos.size(), 1);
    EXPECT_EQ(Nulos(anos.at(0).valores.at(0)), (QList<int>{1, 3, 4}));
    EXPECT_EQ(anos.at(0).valores.at(0).at(1), -1);
}

TEST(GraficoPeriodo, TheSequenceViewPutsTheYearsOneAfterTheOther) {
    // No bucket range is passed here: each year carries just the labels of its own rows, two for
    // 2008 and three for 2009, with no gaps filled in.
    const QList<TAnoPeriodo> anos = AnosSequencia(CincoMeses(), 1);
    ASSERT_EQ(anos.size(), 2);
    EXPECT_EQ(anos.at(0).rotulos, (QStringList{"11", "12"}));
    EXPECT_EQ(anos.at(1).rotulos, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(anos.at(1).valores.at(0), (QList<std::optional<double>>{20, 35, 25}));
}

struct TCasoMaior {
    const char* nome;
    double valor;
    double topo;
};
class MaiorValorPeriodo : public ::testing::TestWithParam<TCasoMaior> {};
TEST_P(MaiorValorPeriodo, IsTheValueRoundedPlusOne) {
    // 7.4 rounds to 7 and gives 8; 7.6 rounds to 8 and gives 9. A half goes to the even number:
    // 8.5 becomes 8 and gives 9, where rounding up would give 10. Zero still gives 1, so the axis
    // has some height.
    EXPECT_EQ(MaiorValor({{2009, QStringLiteral("6"), {GetParam().valor}}}), GetParam().topo);
}
INSTANTIATE_TEST_SUITE_P(Casos, MaiorValorPeriodo,
                         ::testing::Values(TCasoMaior{"SeteVirgulaQuatro", 7.4, 8}, TCasoMaior{"SeteVirgulaSeis", 7.6, 9},
                                           TCasoMaior{"OitoEMeioParaOPar", 8.5, 9}, TCasoMaior{"Zero", 0, 1}),
                         [](const auto& i) { return std::string(i.param.nome); });

// One axis case: the axis before, the goal and average switches, the scale settings and the
// expected limits. minimo and maximo are the fixed scale and matter when automatica is false.
struct TCasoEixo {
    const char* nome;
    TEixoValor eixo;
    bool temMeta, temMedia;
    double meta;
    bool automatica;
    double minimo, maximo;
    double esperadoMinimo, esperadoMaximo;
};
class EixoPeriodo : public ::testing::TestWithParam<TCasoEixo> {};
TEST_P(EixoPeriodo, KeepsTheGoalInSightAndTakesTheFixedScale) {
    const TCasoEixo& c = GetParam();
    TMeta m;
    m.TemMeta = c.temMeta;
    m.TemMedia = c.temMedia;
    m.ValorMeta = c.meta;
    m.ValorMedia = 400;  // an average never moves the axis
    const TEixoValor e = AjustaEixoPeriodo(c.eixo, m, c.automatica, c.minimo, c.maximo);
    // Compared with a tolerance, since the margin around the goal is computed in floating point.
    EXPECT_DOUBLE_EQ(e.minimo, c.esperadoMinimo);
    EXPECT_DOUBLE_EQ(e.maximo, c.esperadoMaximo);
}
// A goal outside the axis moves the nearer limit past it by a tenth of the goal: 80 over 50 gives
// 88, 30 over a fixed 20 gives 33, 5 under a fixed 10 gives 4.5, and -10 gives -11. A goal inside
// changes nothing. A fixed scale of 0 to 0 counts as unset when there is neither goal nor average,
// and the axis stays at 0 to 50; with an average it is taken as it is.
INSTANTIATE_TEST_SUITE_P(
    Casos, EixoPeriodo,
    ::testing::Values(TCasoEixo{"MetaAcimaDoMaximoAutomatico", {true, 0, 50}, true, false, 80, true, 0, 0, 0, 88},
                      TCasoEixo{"MetaDentro", {true, 0, 50}, true, true, 30, true, 0, 0, 0, 50},
                      TCasoEixo{"MetaZero", {true, 0, 50}, true, false, 0, true, 0, 0, 0, 50},
                      TCasoEixo{"SoMedia", {true, 0, 50}, false, true, 0, true, 0, 0, 0, 50},
                      TCasoEixo{"MetaAbaixoDaEscalaFixa", {true, 0, 50}, true, false, 5, false, 10, 20, 4.5, 20},
                      TCasoEixo{"MetaAcimaDaEscalaFixa", {true, 0, 50}, true, false, 30, false, 10, 20, 10, 33},
                      TCasoEixo{"EscalaFixaSemMeta", {true, 0, 50}, false, false, 0, false, 10, 20, 10, 20},
                      TCasoEixo{"EscalaZeroComMedia", {true, 0, 50}, false, true, 0, false, 0, 0, 0, 0},
                      TCasoEixo{"SemLimitesNemMetaNemMedia", {true, 0, 50}, false, false, 0, false, 0, 0, 0, 50},
                      TCasoEixo{"MetaNegativa", {true, 0, 50}, true, false, -10, true, 0, 0, -11, 50},
                      TCasoEixo{"LinhaDeUmPonto", {false, 0, 8}, false, false, 0, true, 0, 0, 0, 8}),
    [](const auto& i) { return std::string(i.param.nome); });

TSerieGrafico Sequencia(const TCoresGrafico& cores) {
    // 11/2008 .. 3/2009 on the first series, each point in its year's colour
    TSerieGrafico s(u'B');
    // The tag holds the first year for all five points, so an answer of 2009 can only come from
    // the point's colour.
    s.tag = 2008;
    const char* rotulos[] = {"11", "12", "1", "2", "3"};
    // The values run from 10 to 14. The first two points get the colour of year 0, which is 2008,
    // and the other three that of year 1.
    for (int k = 0; k < 5; ++k) s.Adiciona(10 + k, QString::fromLatin1(rotulos[k]), cores.CorAno(k < 2 ? 0 : 1));
    return s;
}

TEST(GraficoPeriodo, ThePointsBucketAndYear) {
    const TCoresGrafico cores = Cores();
    const TSerieGrafico s = Sequencia(cores);
    // Point 4 has the label "3", which is the period, and the second year colour, which is one
    // year after the tag: 2008 + 1 = 2009.
    const TPeriodoPonto marco = PeriodoDoPonto(s, 4, false, cores);
    EXPECT_EQ(marco.periodo, 3);
    EXPECT_EQ(marco.ano, 2009);
    EXPECT_EQ(PeriodoDoPonto(s, 0, false, cores).ano, 2008);
    // a dimmed point of the year (a period filter elsewhere) still tells its year
    TSerieGrafico clara(u'B');
    clara.tag = 2008;
    // The tint of the second year's colour has to be recognised as well as the full colour, or the
    // point would fall back to 2008.
    clara.Adiciona(5, QStringLiteral("2"), CorClara(cores.CorAno(1)));
    EXPECT_EQ(PeriodoDoPonto(clara, 0, false, cores).ano, 2009);
    // the comparative view: the series' year
    TSerieGrafico ano(u'B');
    ano.tag = 2009;
    // The colour is the second year's on purpose: counted from the tag as in the sequence view, it
    // would give 2010.
    ano.Adiciona(5, QStringLiteral("7"), cores.CorAno(1));
    EXPECT_EQ(PeriodoDoPonto(ano, 0, true, cores).ano, 2009);
    // several value fields: "bucket/yy"
    TSerieGrafico campos(u'L');
    campos.tag = 2008;
    // These points are given no colour, so the label is the source: the bucket before the slash, a
    // two-digit year after it. "1/09" gives 2009 although the tag says 2008.
    campos.Adiciona(5, QStringLiteral("12/08"));
    campos.Adiciona(6, QStringLiteral("1/09"));
    EXPECT_EQ(PeriodoDoPonto(campos, 1, true, cores).periodo, 1);
    EXPECT_EQ(PeriodoDoPonto(campos, 1, true, cores).ano, 2009);
    EXPECT_EQ(PeriodoDoPonto(campos, 0, true, cores).ano, 2008);
}

TEST(GraficoPeriodo, TheHintNamesPeriodAndValue) {
    const TCoresGrafico cores = Cores();
    TObjetoGrafico g;
    g.TituloEixoCategoria = QStringLiteral("Mês");
    g.TituloEixoValor = QStringLiteral("Mortalidade (%)");
    g.FormatoValor = QStringLiteral("#,##0.00");
    g.PeriodosPorAno = 12;
    const TSerieGrafico s = Sequencia(cores);
    // Point 4 has the value 10 + 4, written with a decimal comma. Its year is worked out from the
    // colour and added to the label "3".
    EXPECT_EQ(DicaPontoPeriodo(g, s, 4, cores), QStringLiteral("Mês: 3/2009\nMortalidade (%): 14,00\n\nClique duas vezes para filtrar o período"));
    TSerieGrafico campos(u'L');
    campos.Adiciona(1234.5, QStringLiteral("12/08"));
    // A label that already names its year is shown as it stands, with two digits.
    EXPECT_EQ(DicaPontoPeriodo(g, campos, 0, cores), QStringLiteral("Mês: 12/08\nMortalidade (%): 1.234,50\n\nClique duas vezes para filtrar o período"));
    // the year type: the year alone
    g.PeriodosPorAno = 1;
    g.TituloEixoCategoria = QStringLiteral("Ano");
    TSerieGrafico anos(u'B');
    anos.tag = 2008;
    anos.Adiciona(3, QStringLiteral("2008"), cores.CorAno(0));
    anos.Adiciona(4, QStringLiteral("2009"), cores.CorAno(1));
    // Label and year are the same here, so the year must appear once and not as 2009/2009.
    EXPECT_TRUE(DicaPontoPeriodo(g, anos, 1, cores).startsWith(QStringLiteral("Ano: 2009\n")));
    // Index 7 is beyond the two points and gives an empty hint.
    EXPECT_EQ(DicaPontoPeriodo(g, anos, 7, cores), QString());
}

TEST(GraficoPeriodo, TheScaleDialogsDecimalsComeFromTheValueFormat) {
    // The zeros after the point are counted; a format without a point has no decimals.
    EXPECT_EQ(CasasDecimaisEscala(QStringLiteral("#,##0.00")), 2);
    EXPECT_EQ(CasasDecimaisEscala(QStringLiteral("#,##0.0")), 1);
    EXPECT_EQ(CasasDecimaisEscala(QStringLiteral("#0")), 0);
    EXPECT_EQ(CasasDecimaisEscala(QStringLiteral("#")), 0);
}

// One bottom strip: which lines exist, whether the table is shown, and the left edges expected. An
// edge of -1 stands for a control that gets no place.
struct TCasoRodape {
    const char* nome;
    bool meta, media, tabela;
    TPosicoesRodapePeriodo esperado;
};
class RodapePeriodo : public ::testing::TestWithParam<TCasoRodape> {};
TEST_P(RodapePeriodo, PlacesTheGoalAndAverageControls) {
    const TPosicoesRodapePeriodo p = PosicoesRodapePeriodo(GetParam().meta, GetParam().media, GetParam().tabela);
    const TPosicoesRodapePeriodo& e = GetParam().esperado;
    // Compared as lists, so that a failure prints all seven positions side by side.
    EXPECT_EQ((QList<int>{p.cbLinhaMeta, p.spMeta, p.lbMeta, p.cbLinhaMedia, p.spMedia, p.lbMedia, p.cbMostrarRotulos}),
              (QList<int>{e.cbLinhaMeta, e.spMeta, e.lbMeta, e.cbLinhaMedia, e.spMedia, e.lbMedia, e.cbMostrarRotulos}));
}
// A group of check box, colour and label takes 111 pixels: the goal starts at 4, the average at
// 115 and the labels box at 226. Without a goal the average moves into its place and the labels
// box to 115; without both the box starts at 4. With the table the check boxes go, but the other
// two controls keep their places as if the boxes were there.
INSTANTIATE_TEST_SUITE_P(Casos, RodapePeriodo,
                         ::testing::Values(TCasoRodape{"MetaEMedia", true, true, false, {4, 20, 34, 115, 131, 145, 226}},
                                           TCasoRodape{"SoMeta", true, false, false, {4, 20, 34, -1, -1, -1, 226}},
                                           TCasoRodape{"SoMedia", false, true, false, {-1, -1, -1, 4, 20, 34, 115}},
                                           TCasoRodape{"Nenhuma", false, false, false, {-1, -1, -1, -1, -1, -1, 4}},
                                           TCasoRodape{"TabelaMetaEMedia", true, true, true, {-1, 20, 34, -1, 131, 145, -1}},
                                           TCasoRodape{"TabelaSoMedia", false, true, true, {-1, -1, -1, -1, 20, 34, -1}}),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
