// What the grouped graph and the drill-down filters compute, without a window.
#include "graphs/base/GraficoAgrupado.h"

#include "core/app/vdAplicacao.h"
#include "core/util/Cores.h"

#include <gtest/gtest.h>

namespace {

// Six colours for at most six separate slices. Cor counts from 1, so the slice at index i is
// expected in Cor(i + 1).
const TCoresGrafico kCores({QColor(200, 30, 30), QColor(30, 160, 30), QColor(30, 30, 200), QColor(220, 160, 0), QColor(120, 0, 160),
                            QColor(0, 150, 150)});

// Rows C0, C1, ... with the values 10, 11, ... No value is zero and no two are alike, so the sum
// of a merged slice tells exactly which rows went into it.
QList<TLinhaPizza> Linhas(int n) {
    QList<TLinhaPizza> r;
    for (int i = 0; i < n; ++i) r.append({QStringLiteral("C%1").arg(i), double(10 + i)});
    return r;
}

TEST(FatiasPizza, SixSlicesAndTheRestMergedInTheFirstColourMovedTowardsWhite) {
    // Ten rows with a limit of six: C0 to C5 stay separate and C6 to C9 share a seventh slice. The
    // flag is the highlight and the colour after it belongs to that highlight.
    const QList<TFatiaPizza> f = FatiasPizza(Linhas(10), 6, false, QColor(Qt::white), kCores);
    ASSERT_EQ(f.size(), 7);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(f.at(i).cor, kCores.Cor(i + 1)) << i;
        EXPECT_EQ(f.at(i).rotulo, QStringLiteral("C%1").arg(i));
    }
    EXPECT_EQ(f.at(6).rotulo, QStringLiteral("CATEGORIAS AGRUPADAS"));
    // The merged rows hold 10 + 6 up to 10 + 9, which makes 70.
    EXPECT_DOUBLE_EQ(f.at(6).valor, 16 + 17 + 18 + 19);
    // The merged slice comes after all six colours are used, so it takes a paler form of the first
    // one instead of repeating it.
    EXPECT_EQ(f.at(6).cor, CorEmDirecaoAoBranco(kCores.Cor(1), 36));
}

TEST(FatiasPizza, EveryCategoryItsOwnSliceAndNoMergeOfNothing) {
    // A limit of -1 means no limit. A limit equal to the row count leaves no rest, so there must
    // not be an eleventh, empty slice.
    EXPECT_EQ(FatiasPizza(Linhas(10), -1, false, QColor(Qt::white), kCores).size(), 10);
    EXPECT_EQ(FatiasPizza(Linhas(10), 10, false, QColor(Qt::white), kCores).size(), 10);
    // the rest sums to zero: no merged slice
    QList<TLinhaPizza> zeros = Linhas(3);
    // Z is the one row past the limit of 3. With its zero it gets neither a slice of its own nor a
    // merged one.
    zeros.append({QStringLiteral("Z"), 0});
    EXPECT_EQ(FatiasPizza(zeros, 3, false, QColor(Qt::white), kCores).size(), 3);
}

TEST(FatiasPizza, AHighlightedGraphIsAllInItsColourUnlessWhite) {
    const QColor destaque(10, 20, 30);
    const QList<TFatiaPizza> f = FatiasPizza(Linhas(8), 3, true, destaque, kCores);
    // The highlight overrides the limit of 3: all eight rows stay separate and nothing is merged.
    ASSERT_EQ(f.size(), 8);
    for (const TFatiaPizza& x : f) EXPECT_EQ(x.cor, destaque);
    // White counts as no highlight even with the flag set, so the limit applies again: 3 slices
    // and the merged one make 4.
    EXPECT_EQ(FatiasPizza(Linhas(8), 3, true, QColor(Qt::white), kCores).size(), 4);
}

TEST(NumeroFatiasPizza, StoredPerGraphWithItsQueryTextAndResetByANewText) {
    TObjetoTela t;
    const QStringList sql1{QStringLiteral("SELECT 1")}, sql2{QStringLiteral("SELECT 2")};
    // The arguments are the graph's key, the wanted count, the row count and the query text. With
    // nothing stored yet, -1 yields the row count, 10, and the call also stores it in the screen
    // object.
    EXPECT_EQ(NumeroFatiasPizza(t, 7, -1, 10, sql1), 10);
    // Must stop the test on failure, since the next lines read entry 0 directly.
    ASSERT_EQ(t.IndiceFatias(7), 0);
    EXPECT_EQ(t.Fatias.at(0).Quantidade, 10);
    EXPECT_EQ(t.Fatias.at(0).SQL, sql1);
    // the user's choice is kept for the same text, also when the graph comes back (-1)
    EXPECT_EQ(NumeroFatiasPizza(t, 7, 3, 10, sql1), 3);
    EXPECT_EQ(NumeroFatiasPizza(t, 7, -1, 10, sql1), 3);
    // another graph keeps its own
    EXPECT_EQ(NumeroFatiasPizza(t, 8, -1, 5, sql1), 5);
    // Entry 0 still belongs to graph 7: the call for graph 8 must not overwrite the 3 chosen
    // there.
    EXPECT_EQ(t.Fatias.at(0).Quantidade, 3);
    // a new text: all rows again
    EXPECT_EQ(NumeroFatiasPizza(t, 7, 3, 12, sql2), 12);
    // The wanted 3 was passed again but is dropped, because the stored text differs from the new
    // one. The entry is updated in place with the new row count and the new text.
    EXPECT_EQ(t.Fatias.at(0).Quantidade, 12);
    EXPECT_EQ(t.Fatias.at(0).SQL, sql2);
}

TEST(CorCategoria, ThePointOfTheTextCaseIgnoredElseTheMergedSlice) {
    TSerieGrafico s(u'P');
    s.Adiciona(1, QStringLiteral("Landrace"), QColor(1, 2, 3));
    s.Adiciona(1, QStringLiteral("Duroc"), QColor(4, 5, 6));
    s.Adiciona(1, QStringLiteral("CATEGORIAS AGRUPADAS"), QColor(7, 8, 9));
    // The last argument is the index of the merged slice's point. "duroc" matches point 1 in spite
    // of its case; "Pietrain" has no point and takes the colour of point 2; with -1 there is no
    // merged slice to fall back on, and black is the answer.
    EXPECT_EQ(CorCategoria(QStringLiteral("duroc"), s, 2), QColor(4, 5, 6));
    EXPECT_EQ(CorCategoria(QStringLiteral("Pietrain"), s, 2), QColor(7, 8, 9));
    EXPECT_EQ(CorCategoria(QStringLiteral("Pietrain"), s, -1), QColor(Qt::black));
}

// The field names in column order, so that one comparison checks names, order and count together.
QStringList Campos(const TObjetoGrafico& g) {
    QStringList r;
    for (const TCampoTabela& c : g.CamposTabela) r << c.Campo;
    return r;
}

TEST(MontaTabelaCruzada, BothPercentagesOfThreeColumnsInFiveBands) {
    TObjetoGrafico g;
    // The single flag asks for quantities. The three in the list choose column percentages alone,
    // row percentages alone, or both, in that order.
    MontaTabelaCruzada(g, QStringLiteral("Raça"), QStringLiteral("Causa"), 120, {"Jan", "Fev", "Mar"}, false, {false, false, true});
    EXPECT_EQ(Campos(g), (QStringList{"nmVariavel", "PercLinha0", "PercColuna0", "PercLinha1", "PercColuna1", "PercLinha2", "PercColuna2",
                                      "PercTotalLinha", "PercTotalColuna"}));
    // One category column, a row and a column percentage for each of three months, and two totals:
    // 9.
    EXPECT_EQ(g.CamposTabela.size(), 1 + 3 * 2 + 2);
    EXPECT_EQ(g.CamposTabela.at(0).Largura, 120);
    EXPECT_EQ(g.CamposTabela.at(0).Titulo, QStringLiteral("Raça"));
    for (qsizetype i = 1; i < g.CamposTabela.size(); ++i) EXPECT_EQ(g.CamposTabela.at(i).Largura, 46) << i;
    // Within a pair the image index tells the two percentages apart: 0 for the row, 1 for the
    // column.
    EXPECT_EQ(g.CamposTabela.at(1).Imagem, 0);
    EXPECT_EQ(g.CamposTabela.at(2).Imagem, 1);
    // Index 7 is the first total column, marked S; the month columns before it are marked N.
    EXPECT_EQ(g.CamposTabela.at(7).TipoTotal, u'S');
    EXPECT_EQ(g.CamposTabela.at(1).TipoTotal, u'N');
    EXPECT_EQ(g.CampoCategoria, QStringLiteral("nmVariavel"));
    // The nine columns fall into five header bands: the category, one for each month pair, and the
    // totals.
    const QList<TBandaTabela> b = BandasTabela(g.CamposTabela);
    ASSERT_EQ(b.size(), 5);
    EXPECT_EQ(b.at(0).titulo, QStringLiteral(" x  Causa"));
    EXPECT_EQ(b.at(1).titulo, QStringLiteral("Jan"));
    EXPECT_EQ(b.at(3).titulo, QStringLiteral("Mar"));
    EXPECT_EQ(b.at(4).titulo, QStringLiteral("Total"));
    // Band 0 covers column 0, so month k starts at column 1 + 2k and the totals at 1 + 2 * 3 = 7.
    // The width of a band is the sum of its columns: 2 * 46 = 92.
    EXPECT_EQ(b.at(1).primeira, 1);
    EXPECT_EQ(b.at(1).colunas, 2);
    EXPECT_EQ(b.at(1).largura, 92);
    EXPECT_EQ(b.at(4).primeira, 7);
}

TEST(MontaTabelaCruzada, RowPercentagesAloneLeaveOutTheColumnOnes) {
    TObjetoGrafico g;
    MontaTabelaCruzada(g, QStringLiteral("Raça"), QStringLiteral("Causa"), 120, {"Jan", "Fev", "Mar"}, false, {false, true, false});
    EXPECT_EQ(Campos(g), (QStringList{"nmVariavel", "PercLinha0", "PercLinha1", "PercLinha2", "PercTotalLinha"}));
    // With one percentage per month instead of two, the columns are 65 wide and not 46.
    for (qsizetype i = 1; i < g.CamposTabela.size(); ++i) EXPECT_EQ(g.CamposTabela.at(i).Largura, 65) << i;
    // The same graph object is filled a second time. The new columns have to replace the old ones;
    // if they were appended, the row percentages would still be in the list.
    MontaTabelaCruzada(g, QStringLiteral("Raça"), QStringLiteral("Causa"), 120, {"Jan", "Fev", "Mar"}, false, {true, false, false});
    EXPECT_EQ(Campos(g), (QStringList{"nmVariavel", "PercColuna0", "PercColuna1", "PercColuna2", "PercTotalColuna"}));
}

TEST(MontaTabelaCruzada, QuantitiesOnlyAre65PixelsWithTheirTotal) {
    TObjetoGrafico g;
    // Quantities win over the percentage flags: the one for both is set here and still no
    // percentage column appears.
    MontaTabelaCruzada(g, QStringLiteral("Raça"), QStringLiteral("Causa"), 120, {"Jan", "Fev"}, true, {false, false, true});
    EXPECT_EQ(Campos(g), (QStringList{"nmVariavel", "quantidade0", "quantidade1", "TotalLinha"}));
    for (qsizetype i = 1; i < g.CamposTabela.size(); ++i) {
        EXPECT_EQ(g.CamposTabela.at(i).Largura, 65) << i;
        EXPECT_EQ(g.CamposTabela.at(i).Formato, QStringLiteral("#0")) << i;
    }
}

TEST(DicaPontoAgrupado, TheDrillDownLineOnlyWhereFilteringIsAllowed) {
    TObjetoGrafico g;
    g.TituloEixoCategoria = QStringLiteral("Raça");
    g.TituloEixoValor = QStringLiteral("Mortos");
    g.FormatoValor = QStringLiteral("#,##0");
    TSerieGrafico s(u'B');
    // 1234 in the format #,##0 is expected as 1.234, with the point as thousands separator.
    s.Adiciona(1234, QStringLiteral("Landrace"));
    EXPECT_EQ(DicaPontoAgrupado(g, s, 0), QStringLiteral("Raça: Landrace\nMortos: 1.234\n\nClique duas vezes para filtrar"));
    g.DicaFiltro = QStringLiteral("Clique para ver a raça");
    EXPECT_EQ(DicaPontoAgrupado(g, s, 0), QStringLiteral("Raça: Landrace\nMortos: 1.234\n\nClique para ver a raça"));
    // DicaFiltro is still set at this point, so this shows that PermiteFiltro decides alone
    // whether the last line and the blank line before it appear.
    g.PermiteFiltro = false;
    EXPECT_EQ(DicaPontoAgrupado(g, s, 0), QStringLiteral("Raça: Landrace\nMortos: 1.234"));
    // The series has a single point, so index 1 is out of range and gives an empty hint.
    EXPECT_EQ(DicaPontoAgrupado(g, s, 1), QString());
}

// One period type. nome becomes the suffix of the test name, so it must be unique and made of
// letters, digits or underscores.
struct TCasoCampoPeriodo {
    const char* nome;
    int periodosPorAno;
    const char* esperado;
};
class RetornaCampoPeriodoCaso : public ::testing::TestWithParam<TCasoCampoPeriodo> {};

TEST_P(RetornaCampoPeriodoCaso, TheYearColumnOfThePeriodType) {
    // The database type lives in the global vdAplicacao and shapes the SQL text. It is kept here
    // and put back at the end, so that other tests don't inherit Firebird; EXPECT lets the run
    // reach that line after a mismatch.
    const TvdDBType antes = vdAplicacao.GetvdDBType();
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    EXPECT_EQ(RetornaCampoPeriodo(QStringLiteral("AD.Data"), GetParam().periodosPorAno, 2009), QString::fromUtf8(GetParam().esperado));
    vdAplicacao.SeTvdDBType(antes);
}
// Months and years take the year from the date itself. Types 53 and 99 compare a stored year
// column instead, and that column keeps the table alias of the date field: AD.Data leads to
// AD.AnoSemana.
INSTANTIATE_TEST_SUITE_P(Tipos, RetornaCampoPeriodoCaso,
                         ::testing::Values(TCasoCampoPeriodo{"Mes", 12, "EXTRACT(YEAR FROM AD.Data) = 2009"},
                                           TCasoCampoPeriodo{"Ano", 1, "EXTRACT(YEAR FROM AD.Data) = 2009"},
                                           TCasoCampoPeriodo{"Semana", 53, "AD.AnoSemana = 2009"},
                                           TCasoCampoPeriodo{"Grupo", 99, "AD.AnoGrupo = 2009"}),
                         [](const auto& i) { return std::string(i.param.nome); });

// Sets just what a period filter reads from the graph. Nome becomes the left side of the filter's
// legend, as in "Mês = 3/2009". The object is changed in place and returned.
TObjetoGrafico& Periodo(TObjetoGrafico& g, int periodosPorAno) {
    g.Nome = periodosPorAno == 1 ? QStringLiteral("Ano") : QStringLiteral("Mês");
    g.CampoData = QStringLiteral("AD.Data");
    g.PeriodosPorAno = periodosPorAno;
    return g;
}

TEST(FiltrosTela, CategoryThenPeriodThenBackAndAReplacedPeriod) {
    TObjetoTela t;
    TObjetoGrafico g;
    Periodo(g, 12);
    ASSERT_TRUE(AdicionaFiltroCategoria(t, 5, QStringLiteral("Raça"), QStringLiteral("Landrace")));
    ASSERT_TRUE(AplicaFiltroPeriodo(t, g, 3, 2009));
    ASSERT_EQ(t.Filtros.size(), 2);
    EXPECT_EQ(t.Filtros.at(0).legenda, QStringLiteral("Raça = Landrace"));
    EXPECT_EQ(t.Filtros.at(0).chave, 5);
    EXPECT_EQ(t.Filtros.at(1).legenda, QStringLiteral("Mês = 3/2009"));
    // A period filter has no graph key of its own and carries -1, where a category filter keeps
    // the key it was given.
    EXPECT_EQ(t.Filtros.at(1).chave, -1);
    EXPECT_EQ(t.PeriodoFiltro, 3);
    EXPECT_EQ(t.AnoFiltro, 2009);
    // a second period replaces the first in its place
    ASSERT_TRUE(AplicaFiltroPeriodo(t, g, 4, 2009));
    // The limit of two filters doesn't stop this call, because the period already in the list is
    // overwritten and the size stays 2.
    ASSERT_EQ(t.Filtros.size(), 2);
    EXPECT_EQ(t.Filtros.at(1).legenda, QStringLiteral("Mês = 4/2009"));
    EXPECT_EQ(t.PeriodoFiltro, 4);
    // a third filter is refused, the two stay
    EXPECT_FALSE(AdicionaFiltroCategoria(t, 6, QStringLiteral("Causa"), QStringLiteral("Diarreia")));
    EXPECT_EQ(t.Filtros.size(), 2);
    // Going back removes the newest filter. Here that is the period, so PeriodoFiltro must return
    // to 0 as well, or the screen would still hold a period with no filter behind it.
    VoltaFiltro(t);
    ASSERT_EQ(t.Filtros.size(), 1);
    EXPECT_EQ(t.PeriodoFiltro, 0);
    EXPECT_EQ(t.Filtros.at(0).legenda, QStringLiteral("Raça = Landrace"));
    // back over a category keeps no period to reset
    VoltaFiltro(t);
    EXPECT_TRUE(t.Filtros.isEmpty());
    // Going back with no filter left must do nothing.
    VoltaFiltro(t);
    EXPECT_TRUE(t.Filtros.isEmpty());
}

TEST(FiltrosTela, APeriodIsRefusedOverTwoCategoriesAndClearEmptiesAll) {
    TObjetoTela t;
    TObjetoGrafico g;
    Periodo(g, 12);
    AdicionaFiltroCategoria(t, 5, QStringLiteral("Raça"), QStringLiteral("Landrace"));
    AdicionaFiltroCategoria(t, 6, QStringLiteral("Causa"), QStringLiteral("Diarreia"));
    // Both places are taken by categories and there is no period to replace. The refusal must also
    // leave PeriodoFiltro untouched at 0.
    EXPECT_FALSE(AplicaFiltroPeriodo(t, g, 3, 2009));
    EXPECT_EQ(t.Filtros.size(), 2);
    EXPECT_EQ(t.PeriodoFiltro, 0);
    LimpaFiltros(t);
    EXPECT_TRUE(t.Filtros.isEmpty());
}

TEST(FiltrosTela, AYearlyPeriodReadsTheNameAndTheYear) {
    const TvdDBType antes = vdAplicacao.GetvdDBType();
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    TObjetoTela t;
    TObjetoGrafico g;
    Periodo(g, 1);
    // With one period per year the period number is the year itself, so 2009 is passed twice and
    // the legend shows it once, without the slash.
    ASSERT_TRUE(AplicaFiltroPeriodo(t, g, 2009, 2009));
    EXPECT_EQ(t.Filtros.at(0).legenda, QStringLiteral("Ano = 2009"));
    EXPECT_EQ(t.Filtros.at(0).condicao, QStringLiteral("EXTRACT(YEAR FROM AD.Data) = 2009"));
    vdAplicacao.SeTvdDBType(antes);
}

TEST(PainelFiltro, TextsColoursVisibilityAndPlaces) {
    TFiltros f;
    // After the filters come the left edge and the widths of the first text, the separator, the
    // second text and the clear button.
    TPainelFiltro p = PainelFiltro(f, 50, 0, 10, 0, 20);
    EXPECT_TRUE(p.nenhum);
    EXPECT_FALSE(p.campo1 || p.limpa || p.separador || p.campo2 || p.volta);
    f.append(TFiltro{5, QStringLiteral("Raça = Landrace"), QStringLiteral("x"), -1, QColor(Qt::white)});
    p = PainelFiltro(f, 50, 100, 10, 0, 20);
    EXPECT_FALSE(p.nenhum);
    EXPECT_TRUE(p.campo1 && p.limpa);
    EXPECT_FALSE(p.separador || p.campo2 || p.volta);
    EXPECT_EQ(p.texto1, QStringLiteral("Raça = Landrace"));
    EXPECT_EQ(p.cor1, CorTColor(11236163));
    EXPECT_EQ(p.xCampo1, 50);
    // The clear button stands 4 pixels after the last text: 50 + 100 + 4.
    EXPECT_EQ(p.xLimpa, 154);
    f.append(TFiltro{-1, QStringLiteral("Mês = 3/2009"), QStringLiteral("y"), -1, QColor(Qt::white)});
    p = PainelFiltro(f, 50, 100, 10, 80, 20);
    EXPECT_TRUE(p.campo1 && p.separador && p.campo2 && p.limpa && p.volta);
    // The newest filter has the current colour. Once a second one is added, the first changes to
    // the other colour.
    EXPECT_EQ(p.cor1, CorTColor(7368816));
    EXPECT_EQ(p.cor2, CorTColor(11236163));
    EXPECT_EQ(p.texto2, QStringLiteral("Mês = 3/2009"));
    // The places build on each other: separator 50 + 100 = 150, second text 150 + 10 = 160, clear
    // 160 + 80 + 4 = 244, back 244 + 20 + 1 = 265.
    EXPECT_EQ(p.xSeparador, 150);
    EXPECT_EQ(p.xCampo2, 160);
    EXPECT_EQ(p.xLimpa, 244);
    EXPECT_EQ(p.xVolta, 265);
    // read as BGR: 11236163 is 0xAB7343
    EXPECT_EQ(CorFiltroAtual(), QColor(0x43, 0x73, 0xAB));
}

TEST(PeriodoFiltrado, TheFilteredPointKeepsItsColourTheOthersTheirTint) {
    const QColor c(200, 30, 30);
    // The point's period and year come first, then the filter's. Both must match: the same month
    // of 2008 and another month of 2009 are both tinted.
    EXPECT_EQ(CorPeriodoFiltrado(3, 2009, 3, 2009, c), c);
    EXPECT_EQ(CorPeriodoFiltrado(3, 2008, 3, 2009, c), CorClara(c));
    EXPECT_EQ(CorPeriodoFiltrado(4, 2009, 3, 2009, c), CorClara(c));
    EXPECT_TRUE(LinhaPeriodoFiltrada(3, 2009, 3, 2009, 12));
    EXPECT_FALSE(LinhaPeriodoFiltrada(3, 2008, 3, 2009, 12));
    // A filter of period 0 and year 0 means that none is set, so no row is marked.
    EXPECT_FALSE(LinhaPeriodoFiltrada(3, 2009, 0, 0, 12));
    // the year type: every row of the year
    EXPECT_TRUE(LinhaPeriodoFiltrada(2009, 2009, 2009, 2009, 1));
    // With one period per year only the years are compared; the row's own period, 7, plays no
    // part.
    EXPECT_TRUE(LinhaPeriodoFiltrada(7, 2009, 2009, 2009, 1));
    EXPECT_FALSE(LinhaPeriodoFiltrada(2008, 2008, 2009, 2009, 1));
}

}  // namespace
