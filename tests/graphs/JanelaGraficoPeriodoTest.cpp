// The period graph of the analysis window, drawn by the test subclass from its monthly
// fixture on a farm database: what the chart holds, the panel's options, and PNGs of the
// views (kept in MIREL_SHOTS when it is set).
#include "JanelaGraficoTeste.h"

#include "graphs/base/DialogosGrafico.h"
#include "reportengine/base/ConfigRelGraf.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdMoney.h"
#include "ui/graficos/Grafico.h"
#include "ui/reports/fvdFormConfigRelGraf2002.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

namespace {

// The window's period panel, saved to be looked at.
void Salva(QWidget* w, const QString& nome) {
    // One temporary folder serves the whole run and is deleted when the program ends, so the PNGs
    // in it prove only that the widget could be drawn and saved. Calls that pass the same name
    // overwrite each other's picture.
    static QTemporaryDir pasta;
    EXPECT_TRUE(w->grab().save(pasta.filePath(nome + QStringLiteral(".png"))));
    const QString fotos = qEnvironmentVariable("MIREL_SHOTS");
    // The lasting copy is made only when the variable names a folder that exists or can be
    // created. Its result is not checked, so a failed copy does not fail the test.
    if (!fotos.isEmpty() && QDir().mkpath(fotos)) w->grab().save(fotos + QStringLiteral("/") + nome + QStringLiteral(".png"));
}

// Titles come in the chart's own series order, and a series without points is listed too. That
// matters in the sequence view, where the second series exists without a single point.
QStringList Titulos(const TGrafico& chart) {
    QStringList r;
    for (const TSerieGrafico* s : chart.Series()) r << s->titulo;
    return r;
}

// Gives the labels of the null points, not their positions, so month 4 is reported as 4 although
// its index is 3. It needs plain month labels: toInt() turns a label such as "11/08" into 0.
QList<int> PontosNulos(const TSerieGrafico& s) {
    QList<int> r;
    for (int k = 0; k < s.Quantidade(); ++k)
        if (s.Ponto(k).nulo) r << s.Ponto(k).rotulo.toInt();
    return r;
}

// Null points are included, so a comparative series of 2008 with only two months of data still
// gives twelve labels.
QStringList Rotulos(const TSerieGrafico& s) {
    QStringList r;
    for (const TPontoGrafico& p : s.Pontos()) r << p.rotulo;
    return r;
}

class JanelaGraficoPeriodo : public JanelaGraficoBase {
protected:
    // The window on 01/11/2008 to 31/03/2009 with the "Mês" graph drawn.
    std::unique_ptr<TJanelaTeste> abreCincoMeses(const TMeta& meta = {}) {
        // The goal and average are set before the period is applied, so the drawing that follows
        // already sees them. A test that changes j->meta later must cause another drawing itself.
        auto j = abre();
        j->meta = meta;
        j->AplicaPeriodo(QDate(2008, 11, 1), QDate(2009, 3, 31));
        processa();
        return j;
    }
    // Built on each call from the colours the window holds at that moment, so the expected colours
    // follow the configured palette instead of being fixed in the tests.
    TCoresGrafico cores(TJanelaTeste& j) { return TCoresGrafico(j.Base().Config.coresSerie); }
};

// In the comparative view a series is a year and a point is a calendar month. Months outside the
// period are kept as null points, so that the same month of both years falls in the same category.
TEST_F(JanelaGraficoPeriodo, TheComparativeViewShowsEachYearOverTheTwelveMonths) {
    auto j = abreCincoMeses();
    const TObjetoGrafico& g = *j->GraficoPeriodo();
    EXPECT_TRUE(g.Comparativo);
    EXPECT_EQ(j->pgControlPeriodo->currentWidget(), j->tabChartPeriodo);
    EXPECT_TRUE(j->btBarra1->isChecked());
    const QList<TSerieGrafico*> series = j->ChartPeriodo->Series();
    ASSERT_EQ(series.size(), 2);
    // The space after the year is part of the title, and the legend repeats it unchanged.
    EXPECT_EQ(Titulos(*j->ChartPeriodo), (QStringList{"2008 ", "2009 "}));
    EXPECT_EQ(series.at(0)->tag, 2008);
    EXPECT_EQ(series.at(1)->tag, 2009);
    EXPECT_EQ(Rotulos(*series.at(0)), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    // The period starts in November, so months 1 to 10 of 2008 are null, and 4 to 12 of 2009 are
    // null because it ends in March. That leaves 2 + 3 = 5 points with a value, the number of bars
    // checked below.
    EXPECT_EQ(PontosNulos(*series.at(0)), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(PontosNulos(*series.at(1)), (QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // CorAno takes the position of the year among those shown, counted from 0, not the year
    // itself.
    EXPECT_EQ(series.at(0)->cor, cores(*j).CorAno(0));
    EXPECT_EQ(series.at(1)->cor, cores(*j).CorAno(1));
    const TDesenhoGrafico d = j->ChartPeriodo->Desenho();
    EXPECT_EQ(d.barras.size(), 5);
    EXPECT_EQ(d.legenda, (QStringList{"2008 ", "2009 "}));
    EXPECT_EQ(d.categorias.size(), 12);
    // isVisibleTo() asks whether the widget would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(j->pnEscalaErro->isVisibleTo(j.get()));
    // the drawing's performance row
    EXPECT_GE(conta(QStringLiteral("SELECT COUNT(*) FROM EVDLOGPERFORMANCE WHERE cdrelatorio = -100 AND nmrelatorio = 'Mês'")), 1);
    Salva(j->pnPainelGrafPeriodo, QStringLiteral("janela-periodo-comparativo-barras"));
    Salva(j.get(), QStringLiteral("janela-periodo-inteira"));
}

// With Redesenho set, a drawing must refill the existing series objects rather than replace them.
// The lists hold pointers, so comparing them compares identities, not contents.
TEST_F(JanelaGraficoPeriodo, ARedrawReusesTheSeries) {
    auto j = abreCincoMeses();
    const QList<TSerieGrafico*> antes = j->ChartPeriodo->Series();
    ASSERT_EQ(antes.size(), 2);
    TObjetoGrafico& g = *j->GraficoPeriodo();
    g.Redesenho = true;
    j->MostraGraficoPeriodo();
    EXPECT_EQ(j->ChartPeriodo->Series(), antes);
    // Filling without clearing first would leave 24 points here.
    EXPECT_EQ(antes.at(0)->Quantidade(), 12);  // cleared, then filled again
    EXPECT_EQ(antes.at(1)->Quantidade(), 12);
    // the sequence view: the first series holds every point again
    j->rbSequencia->setChecked(true);
    const QList<TSerieGrafico*> sequencia = j->ChartPeriodo->Series();
    EXPECT_EQ(sequencia, antes);
    // Going from the comparative view to the sequence, the first series drops from 12 points to
    // the 5 months of the period, while the second is emptied but stays in the chart.
    EXPECT_EQ(sequencia.at(0)->Quantidade(), 5);
    EXPECT_EQ(sequencia.at(0)->cor, cores(*j).Cor(1));
    EXPECT_EQ(sequencia.at(1)->Quantidade(), 0);
    EXPECT_EQ(j->ChartPeriodo->Desenho().barras.size(), 5);
    // From here on the old list is not read again. Without the flag the series may be new objects,
    // so the checks fetch them from the chart each time.
    g.Redesenho = false;
    j->MostraGraficoPeriodo();
    EXPECT_NE(j->ChartPeriodo->Series().at(0), nullptr);
    EXPECT_EQ(j->ChartPeriodo->Series().size(), 2);
    EXPECT_EQ(j->ChartPeriodo->Series().at(0)->Quantidade(), 5);
}

// In the sequence view the months follow each other in time across the turn of the year. One
// series holds them, so the year can only be told from the colour of the single bar, which is why
// the bars are checked one by one.
TEST_F(JanelaGraficoPeriodo, TheSequenceViewIsOneRowOfBarsColouredByYear) {
    auto j = abreCincoMeses();
    j->rbSequencia->setChecked(true);
    processa();
    const TObjetoGrafico& g = *j->GraficoPeriodo();
    EXPECT_FALSE(g.Comparativo);
    const QList<TSerieGrafico*> series = j->ChartPeriodo->Series();
    ASSERT_EQ(series.size(), 2);
    // The order is that of the period, starting at 11, and months without data outside it get no
    // point, unlike the twelve fixed places of the comparative view.
    EXPECT_EQ(Rotulos(*series.at(0)), (QStringList{"11", "12", "1", "2", "3"}));
    EXPECT_EQ(series.at(1)->Quantidade(), 0);  // only the legend's entry of 2009
    const TCoresGrafico c = cores(*j);
    // November and December 2008 take the first year's colour, January to March 2009 the second's.
    const QList<QColor> esperadas{c.CorAno(0), c.CorAno(0), c.CorAno(1), c.CorAno(1), c.CorAno(1)};
    const TDesenhoGrafico d = j->ChartPeriodo->Desenho();
    ASSERT_EQ(d.barras.size(), 5);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(d.barras.at(k).cor, esperadas.at(k)) << k;
    EXPECT_EQ(d.legenda, (QStringList{"2008 ", "2009 "}));
    EXPECT_EQ(d.categorias, (QStringList{"11", "12", "1", "2", "3"}));
    // the hint over March, as the mouse brings it
    const QString dica = QStringLiteral("Mês: 3/2009\nMortalidade (%): 25,0\n\nClique duas vezes para filtrar o período");
    // The arguments are series and point, so (0, 4) is the fifth bar, March 2009. The axis label
    // is just "3"; the hint adds the year.
    EXPECT_EQ(j->DicaPeriodo(0, 4), dica);
    // The bar's centre is in the coordinates of the drawing area. The events below use it as their
    // local position and need it mapped to the screen for the global one.
    const QPointF marco = d.barras.at(4).area.center();
    QMouseEvent move(QEvent::MouseMove, marco, j->ChartPeriodo->AreaDesenho()->mapToGlobal(marco), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent() delivers at once, without the event loop, so the tooltip can be read on the next
    // line.
    QApplication::sendEvent(j->ChartPeriodo->AreaDesenho(), &move);
    EXPECT_EQ(QToolTip::text(), dica);
    // a double-click on it hands bucket and year to the drill-down, the chart to be redrawn
    QMouseEvent duplo(QEvent::MouseButtonDblClick, marco, j->ChartPeriodo->AreaDesenho()->mapToGlobal(marco), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(j->ChartPeriodo->AreaDesenho(), &duplo);
    ASSERT_EQ(j->periodosFiltrados.size(), 1);
    // The drill-down receives the month, 3, and not the point's index, 4.
    EXPECT_EQ(j->periodosFiltrados.at(0).periodo, 3);
    EXPECT_EQ(j->periodosFiltrados.at(0).ano, 2009);
    EXPECT_TRUE(j->periodosFiltrados.at(0).redesenha);
    // The tooltip belongs to the whole application, so it is closed here to keep its text out of
    // the tests that follow.
    QToolTip::hideText();
}

// Covers the line graph with both reference lines, then the layout of the strip below it, and last
// the switching off of the average through its caption.
TEST_F(JanelaGraficoPeriodo, SequenceLinesWithGoalAndAverage) {
    TMeta m;
    m.TemMeta = m.TemMedia = true;
    m.ValorMeta = 40;
    m.ValorMedia = 31;
    m.CorMedia = QColor(0, 150, 0);
    auto j = abreCincoMeses(m);
    j->rbSequencia->setChecked(true);
    j->btLinha1->click();
    processa();
    EXPECT_TRUE(j->btLinha1->isChecked());
    EXPECT_EQ(j->GraficoPeriodo()->TipoSerie, QLatin1Char('L'));
    const TDesenhoGrafico d = j->ChartPeriodo->Desenho();
    // The change of year does not break the line: one segment runs through all five months. The
    // comparative view has one per year instead.
    ASSERT_EQ(d.segmentos.size(), 1);
    EXPECT_EQ(d.segmentos.at(0).pontos.size(), 5);
    ASSERT_EQ(d.linhas.size(), 2);
    // The goal's line comes first and the average's second; the checks by index rely on that
    // order.
    EXPECT_EQ(d.linhas.at(0).valor, 40);
    EXPECT_EQ(d.linhas.at(0).cor, QColor(Qt::black));
    EXPECT_EQ(d.linhas.at(1).valor, 31);
    EXPECT_EQ(d.linhas.at(1).cor, QColor(0, 150, 0));
    // the bottom strip: goal and average side by side, their captions in the goal's format
    EXPECT_EQ(j->lbMeta->text(), QStringLiteral("Meta: 40,0"));
    EXPECT_EQ(j->lbMedia->text(), QStringLiteral("Média: 31,0"));
    EXPECT_EQ(j->cbLinhaMeta->x(), 4);
    // The strip has places 111 pixels apart: 4, 115, 226. Within a place the colour mark stands 16
    // and the caption 30 pixels after the box, so the average has 115, 115 + 16 = 131 and 115 + 30
    // = 145.
    EXPECT_EQ((QList<int>{j->cbLinhaMedia->x(), j->spMedia->x(), j->lbMedia->x(), j->cbMostrarRotulos->x()}), (QList<int>{115, 131, 145, 226}));
    // The step is 111 pixels unless the box with its text needs more. A box 100 wide gives 226 +
    // 111 = 337, one 120 wide gives 226 + 128 = 354. The width depends on the font, so it is
    // measured and not written as a number.
    EXPECT_EQ(j->cbEscalaFixa->x(), 226 + std::max(111, j->cbMostrarRotulos->width() + 8));
    EXPECT_GT(j->cbEscalaFixa->x(), j->cbMostrarRotulos->geometry().right());
    // QRect::right() is the last pixel inside the rectangle, so adding 2 leaves one free pixel
    // between the box and the button.
    EXPECT_EQ(j->btConfigEscala->x(), j->cbEscalaFixa->geometry().right() + 2);
    EXPECT_TRUE(j->spMedia->styleSheet().contains(QColor(0, 150, 0).name()));
    Salva(j->pnPainelGrafPeriodo, QStringLiteral("janela-periodo-sequencia-linhas-meta-media"));
    // a click on "Média" unticks its box: no average line
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(3, 3), j->lbMedia->mapToGlobal(QPointF(3, 3)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Only the release is sent, with no press before it, and that alone must untick the box.
    QApplication::sendEvent(j->lbMedia, &solta);
    EXPECT_FALSE(j->cbLinhaMedia->isChecked());
    EXPECT_FALSE(j->GraficoPeriodo()->Meta.MostraLinhaMedia);
    ASSERT_EQ(j->ChartPeriodo->Desenho().linhas.size(), 1);
    EXPECT_EQ(j->ChartPeriodo->Desenho().linhas.at(0).valor, 40);
    // The choice is already in the database at this point, without the window having been closed.
    EXPECT_EQ(linha(QStringLiteral("SELECT flMostraLinhaMedia FROM evdConfGraficoPeriodo WHERE cdBotaoFase = 2 AND cdItemId = 10")), QStringList{"N"});
}

TEST_F(JanelaGraficoPeriodo, LongCaptionsPushTheNextControlsRight) {
    // values of seven digits do not fit the captions' places: nothing may overlap
    TMeta m;
    m.TemMeta = m.TemMedia = true;
    m.ValorMeta = 1234567.5;
    m.ValorMedia = 7654321.5;
    auto j = abreCincoMeses(m);
    // The caption keeps one decimal and uses points for the thousands, which makes it wide enough
    // to overrun its 111-pixel place.
    EXPECT_EQ(j->lbMedia->text(), QStringLiteral("Média: 7.654.321,5"));
    EXPECT_EQ(j->cbLinhaMeta->x(), 4);
    EXPECT_GT(j->cbLinhaMedia->x(), j->lbMeta->geometry().right());
    // The colour mark keeps its 16 pixels from the box, so the average's controls move right as a
    // group and not one at a time.
    EXPECT_EQ(j->spMedia->x() - j->cbLinhaMedia->x(), 16);
    EXPECT_GT(j->cbMostrarRotulos->x(), j->lbMedia->geometry().right());
    EXPECT_GT(j->cbEscalaFixa->x(), j->cbMostrarRotulos->geometry().right());
    // the table view has no boxes: the average's caption still clears the goal's
    j->btTabela1->click();
    processa();
    EXPECT_GT(j->spMedia->x(), j->lbMeta->geometry().right());
}

// With no goal its controls are hidden and the average's move one place to the left: 4, 20 and 34
// instead of 115, 131 and 145. The next box moves from 226 to 115 in the same way.
TEST_F(JanelaGraficoPeriodo, OnlyTheAverageTakesTheGoalsPlaces) {
    TMeta m;
    m.TemMedia = true;
    m.ValorMedia = 40;
    m.CorMedia = QColor(200, 0, 0);
    auto j = abreCincoMeses(m);
    EXPECT_FALSE(j->cbLinhaMeta->isVisibleTo(j.get()));
    EXPECT_FALSE(j->lbMeta->isVisibleTo(j.get()));
    EXPECT_EQ((QList<int>{j->cbLinhaMedia->x(), j->spMedia->x(), j->lbMedia->x(), j->cbMostrarRotulos->x()}), (QList<int>{4, 20, 34, 115}));
    const TDesenhoGrafico d = j->ChartPeriodo->Desenho();
    ASSERT_EQ(d.linhas.size(), 1);  // no goal: no goal line
    EXPECT_EQ(d.linhas.at(0).valor, 40);
    EXPECT_EQ(d.linhas.at(0).cor, QColor(200, 0, 0));
    // The line is drawn on a whole pixel, so the exact position of the value has to be rounded
    // before comparing.
    EXPECT_DOUBLE_EQ(d.linhas.at(0).y, std::round(d.posicaoValor(40)));
}

// Goes through four cases on one window: no goal, a goal above the values, a goal of 0, and a goal
// below a fixed scale. Each new goal is set in j->meta and takes effect only with the next
// drawing.
TEST_F(JanelaGraficoPeriodo, TheGoalWidensTheAxisAndAFixedScaleHoldsIt) {
    TMeta m;
    m.TemMeta = true;
    m.ValorMeta = 80;
    auto j = abreCincoMeses(m);
    j->rbSequencia->setChecked(true);
    // the values (at most 45 with their marks) give an automatic axis up to 50
    TMeta sem;
    j->meta = sem;
    // Moving to the other index brings the drawing that picks up the new goal. The test alternates
    // between 1 and 0 because a combo box does not report a change when it is given the index it
    // already has.
    j->cbOpcoesIndices->setCurrentIndex(1);
    ASSERT_EQ(j->ChartPeriodo->Desenho().eixo.maximo, 50);
    j->meta = m;
    j->cbOpcoesIndices->setCurrentIndex(0);
    TDesenhoGrafico d = j->ChartPeriodo->Desenho();
    EXPECT_DOUBLE_EQ(d.eixo.minimo, 0);
    // The axis ends a tenth above the goal: 80 + 8 = 88, in place of the automatic 50.
    EXPECT_DOUBLE_EQ(d.eixo.maximo, 88);
    ASSERT_EQ(d.linhas.size(), 1);
    EXPECT_EQ(d.linhas.at(0).valor, 80);
    EXPECT_DOUBLE_EQ(d.linhas.at(0).y, std::round(d.posicaoValor(80)));
    // Pixel positions grow downwards, so the smaller y is the higher one.
    EXPECT_LT(d.linhas.at(0).y, d.posicaoValor(45));  // above the tallest bar
    // a goal of 0 draws no line and moves nothing
    j->meta.ValorMeta = 0;
    j->cbOpcoesIndices->setCurrentIndex(1);
    d = j->ChartPeriodo->Desenho();
    EXPECT_TRUE(d.linhas.isEmpty());
    EXPECT_DOUBLE_EQ(d.eixo.maximo, 50);
    // a goal of 5 with a fixed scale of 10 to 20: the minimum goes to 4,5; the values above
    // 20 are drawn and the warning shows
    c().ExecutaComando(QStringLiteral("UPDATE evdConfGraficoEscala SET flLimiteAutomatico = 'N', LimiteMinimo = 10, LimiteMaximo = 20 "
                                      "WHERE cdBotaoFase = 2 AND cdItemId = 10 AND cdCampoAnalise = 0"));
    j->meta.ValorMeta = 5;
    j->cbOpcoesIndices->setCurrentIndex(0);
    // The box was not clicked: it follows the scale row just changed in the database.
    EXPECT_TRUE(j->cbEscalaFixa->isChecked());
    d = j->ChartPeriodo->Desenho();
    // The goal of 5 lies below the fixed minimum of 10, so the axis is opened to a tenth under it,
    // 5 - 0.5 = 4.5. The maximum of 20 already contains the goal and stays, even though March, at
    // 25, exceeds it.
    EXPECT_DOUBLE_EQ(d.eixo.minimo, 4.5);
    EXPECT_DOUBLE_EQ(d.eixo.maximo, 20);
    EXPECT_EQ(d.barras.size(), 5);
    EXPECT_TRUE(j->pnEscalaErro->isVisibleTo(j.get()));
    EXPECT_EQ(j->pnEscalaErro->text(), QStringLiteral("Os valores excederam os limites da escala do gráfico"));
    Salva(j->pnPainelGrafPeriodo, QStringLiteral("janela-periodo-escala-fixa-excedida"));
    // the automatic scale again: no warning
    j->cbEscalaFixa->setChecked(false);
    // No processa() is needed, as unticking the box takes the warning away before setChecked()
    // returns.
    EXPECT_FALSE(j->pnEscalaErro->isVisibleTo(j.get()));
}

TEST_F(JanelaGraficoPeriodo, AFixedScaleWithTheValuesInsideShowsNoWarning) {
    // The row is inserted before the window opens, so the first drawing already has the fixed
    // scale. The limits 0 to 60 leave room for the tallest bar.
    c().ExecutaComando(QStringLiteral("INSERT INTO evdConfGraficoEscala (cdBotaoFase, cdItemId, cdCampoAnalise, flLimiteAutomatico, LimiteMinimo, LimiteMaximo) "
                                      "VALUES (2, 10, 0, 'N', 0, 60)"));
    auto j = abreCincoMeses();
    const TDesenhoGrafico d = j->ChartPeriodo->Desenho();
    EXPECT_DOUBLE_EQ(d.eixo.minimo, 0);
    EXPECT_DOUBLE_EQ(d.eixo.maximo, 60);
    EXPECT_FALSE(j->pnEscalaErro->isVisibleTo(j.get()));
}

// Equal limits give a range of 0, in which no value has a proportional position. The average of 40
// must still get a usable y, and the bottom edge is the agreed one.
TEST_F(JanelaGraficoPeriodo, AScaleOfZeroToZeroPutsTheLinesOnTheBottomEdge) {
    c().ExecutaComando(QStringLiteral("INSERT INTO evdConfGraficoEscala (cdBotaoFase, cdItemId, cdCampoAnalise, flLimiteAutomatico, LimiteMinimo, LimiteMaximo) "
                                      "VALUES (2, 10, 0, 'N', 0, 0)"));
    TMeta m;
    m.TemMeta = m.TemMedia = true;
    m.ValorMeta = 0;
    m.ValorMedia = 40;
    auto j = abreCincoMeses(m);
    const TDesenhoGrafico d = j->ChartPeriodo->Desenho();
    EXPECT_DOUBLE_EQ(d.eixo.minimo, d.eixo.maximo);
    ASSERT_EQ(d.linhas.size(), 1);  // the goal of 0 draws none
    EXPECT_DOUBLE_EQ(d.linhas.at(0).y, std::round(d.areaPlotagem.bottom()));
}

// With two value fields a series is a field and no longer a year. The labels therefore carry the
// year themselves, as in "11/08", and the choice of view and the fixed scale are hidden.
TEST_F(JanelaGraficoPeriodo, TwoValueFieldsAreTwoSeriesOverBucketAndYear) {
    auto j = abre();
    // The number of fields is set before the period, so the query that fills the chart already has
    // both.
    j->camposValor = 2;
    j->AplicaPeriodo(QDate(2008, 11, 1), QDate(2009, 3, 31));
    processa();
    EXPECT_FALSE(j->rbSequencia->isVisibleTo(j.get()));
    EXPECT_FALSE(j->cbEscalaFixa->isVisibleTo(j.get()));
    const QList<TSerieGrafico*> series = j->ChartPeriodo->Series();
    ASSERT_EQ(series.size(), 2);
    EXPECT_EQ(Titulos(*j->ChartPeriodo), (QStringList{"Mortos", "Outros"}));
    for (const TSerieGrafico* s : series) EXPECT_EQ(Rotulos(*s), (QStringList{"11/08", "12/08", "1/09", "2/09", "3/09"}));
    EXPECT_EQ(series.at(0)->cor, cores(*j).CorSeriePeriodo(0));
    EXPECT_EQ(series.at(1)->cor, cores(*j).CorSeriePeriodo(1));
    EXPECT_EQ(series.at(0)->tag, 2008);
    EXPECT_EQ(series.at(1)->Ponto(4).valor, 11);
    const TDesenhoGrafico d = j->ChartPeriodo->Desenho();
    // Two fields over five months give 2 x 5 = 10 bars.
    EXPECT_EQ(d.barras.size(), 10);
    EXPECT_EQ(d.legenda, (QStringList{"Mortos", "Outros"}));
    // Series 1, point 2 is the second field in January 2009. Only the start of the hint is
    // compared; what follows the first value is left open.
    EXPECT_TRUE(j->DicaPeriodo(1, 2).startsWith(QStringLiteral("Mês: 1/09\nMortalidade (%): 9,0")));
    Salva(j->pnPainelGrafPeriodo, QStringLiteral("janela-periodo-dois-campos"));
}

// One row gives a line a single point and no spread to take an axis from. The maximum is the value
// rounded to the nearest whole number plus one: 7.4 becomes 7, then 8. Rounding up before adding
// would give 9.
TEST_F(JanelaGraficoPeriodo, ALineOfOneRowGetsAnAxisFromZeroToItsValueRoundedPlusOne) {
    auto j = abre();
    j->btLinha1->click();
    j->AplicaPeriodo(QDate(2010, 6, 1), QDate(2010, 6, 30));
    processa();
    const TDesenhoGrafico d = j->ChartPeriodo->Desenho();
    EXPECT_DOUBLE_EQ(d.eixo.minimo, 0);
    EXPECT_DOUBLE_EQ(d.eixo.maximo, 8);
    ASSERT_EQ(j->ChartPeriodo->Series().size(), 1);
    EXPECT_EQ(j->ChartPeriodo->Series().at(0)->Ponto(0).valor, 7.4);
}

TEST_F(JanelaGraficoPeriodo, AnEmptyQueryShowsTheEmptyPageAndHidesTheStrip) {
    // A period with data is drawn first, so the empty one has to clear an existing chart and hide
    // a strip that was showing.
    auto j = abreCincoMeses();
    ASSERT_TRUE(j->pnPainelBaseGrafPeriodo->isVisibleTo(j.get()));
    j->AplicaPeriodo(QDate(2005, 1, 1), QDate(2005, 12, 31));
    processa();
    EXPECT_EQ(j->pgControlPeriodo->currentWidget(), j->tabVazioPeriodo);
    EXPECT_FALSE(j->pnPainelBaseGrafPeriodo->isVisibleTo(j.get()));
    const QList<QLabel*> textos = j->tabVazioPeriodo->findChildren<QLabel*>();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_EQ(textos.at(0)->text(), QStringLiteral("Não foram encontrados informações para os parâmetros informados"));
    EXPECT_TRUE(j->ChartPeriodo->Series().isEmpty());  // nothing left of the freed series
}

TEST_F(JanelaGraficoPeriodo, LinesWithoutMarksInTheComparativeViewAreKeptForTheNextOpening) {
    {
        // The inner block destroys this window before the next one is opened, so what the second
        // shows can only come from what was stored.
        auto j = abreCincoMeses();
        j->rbSequencia->setChecked(true);
        const int consultas = j->montagensPeriodo;
        j->btLinha1->click();
        j->cbMostrarRotulos->setChecked(false);
        j->rbComparativo->setChecked(true);
        EXPECT_EQ(j->montagensPeriodo, consultas);  // redrawn from the open query
        // Line graph, no marks, comparative view. All three were changed after the first drawing
        // and are stored together in one row.
        EXPECT_EQ(linha(QStringLiteral("SELECT tipoSerie, flMostraRotulos, flAgrupado FROM evdConfGraficoPeriodo WHERE cdBotaoFase = 2 AND cdItemId = 10")),
                  (QStringList{"L", "N", "S"}));
        // "Escala fixa" with both limits at 0 asks for them first; cancelled, the box stays unticked
        bool aberto = false;
        // The dialog is modal and setChecked() below does not return until it closes. The timer is
        // therefore started first, and it fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&aberto] {
            auto* d = qobject_cast<TfvdConfigLimitesGraf*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            aberto = true;
            EXPECT_EQ(d->ValorMetaEscala, -1);  // no goal
            EXPECT_EQ(d->moLimiteMinimo->vdDecimals(), 1);  // "#,##0.0"
            d->reject();
        });
        j->cbEscalaFixa->setChecked(true);
        processa();
        // An unticked box alone would also be the result if no dialog had come up; the flag shows
        // that it did.
        EXPECT_TRUE(aberto);
        EXPECT_FALSE(j->cbEscalaFixa->isChecked());
        EXPECT_TRUE(j->GraficoPeriodo()->EscalaAutomatica);
        j->close();
    }
    // the period kept, the first visit draws at once (while the window is busy)
    auto j = abre();
    EXPECT_EQ(j->DataFinal(), QDate(2009, 3, 31));
    EXPECT_TRUE(j->btLinha1->isChecked());
    EXPECT_FALSE(j->btBarra1->isChecked());
    EXPECT_TRUE(j->rbComparativo->isChecked());
    EXPECT_FALSE(j->cbMostrarRotulos->isChecked());
    const TDesenhoGrafico d = j->ChartPeriodo->Desenho();
    EXPECT_EQ(d.segmentos.size(), 2);  // one line per year
    EXPECT_TRUE(d.barras.isEmpty());
    EXPECT_TRUE(d.marcas.isEmpty());
    EXPECT_EQ(d.categorias.size(), 12);
}

// Both attempts are made in one timer call. The refused confirmation leaves the dialog open, so
// the same pointer is used again for the second one.
TEST_F(JanelaGraficoPeriodo, TheScaleDialogGivesTheLimitsAndTicksTheBox) {
    TMeta m;
    m.TemMeta = true;
    m.ValorMeta = 30;
    auto j = abreCincoMeses(m);
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TfvdConfigLimitesGraf*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->ValorMetaEscala, 30);
        d->moLimiteMinimo->SetValor(0);
        d->moLimiteMaximo->SetValor(0);  // refused: the goal lies outside
        d->btConfirmar->click();
        // The goal of 30 lies between 0 and 50, so this confirmation is accepted and closes the
        // dialog, where 0 to 0 was turned down.
        d->moLimiteMaximo->SetValor(50);
        d->btConfirmar->click();
    });
    j->cbEscalaFixa->setChecked(true);
    processa();
    // Comparing the whole list also proves that the second confirmation gave no message.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A meta deve estar entre o limite mínimo e máximo.")});
    EXPECT_TRUE(j->cbEscalaFixa->isChecked());
    EXPECT_FALSE(j->GraficoPeriodo()->EscalaAutomatica);
    EXPECT_EQ(j->cbEscalaFixa->toolTip(), QStringLiteral("0,0 - 50,0"));
    EXPECT_DOUBLE_EQ(j->ChartPeriodo->Desenho().eixo.maximo, 50);
    EXPECT_EQ(linha(QStringLiteral("SELECT flLimiteAutomatico, LimiteMinimo, LimiteMaximo FROM evdConfGraficoEscala "
                                   "WHERE cdBotaoFase = 2 AND cdItemId = 10 AND cdCampoAnalise = 0")),
              (QStringList{"N", "0", "50"}));
}

TEST_F(JanelaGraficoPeriodo, TheTableViewShowsTheColumnsWithoutTheBoxes) {
    TMeta m;
    m.TemMeta = m.TemMedia = true;
    m.ValorMeta = 40;
    m.ValorMedia = 31;
    auto j = abreCincoMeses(m);
    j->barraProgresso = true;
    j->btTabela1->click();
    // the progress column comes with the builder: query again
    j->cbOpcoesIndices->setCurrentIndex(1);
    processa();
    EXPECT_EQ(j->pgControlPeriodo->currentWidget(), j->tabTabelaPeriodo);
    EXPECT_TRUE(j->btTabela1->isChecked());
    EXPECT_EQ(linha(QStringLiteral("SELECT tipoSerie FROM evdConfGraficoPeriodo WHERE cdBotaoFase = 2 AND cdItemId = 10")), QStringList{"T"});
    for (QWidget* w : std::initializer_list<QWidget*>{j->cbLinhaMeta, j->cbLinhaMedia, j->cbMostrarRotulos, j->cbEscalaFixa, j->rbSequencia})
        EXPECT_FALSE(w->isVisibleTo(j.get())) << w->objectName().toStdString();
    // The marks and captions keep the places they have beside the boxes in the chart view, so they
    // do not jump when the view changes.
    EXPECT_EQ((QList<int>{j->spMeta->x(), j->lbMeta->x(), j->spMedia->x(), j->lbMedia->x()}), (QList<int>{20, 34, 131, 145}));
    EXPECT_TRUE(j->lbMedia->isVisibleTo(j.get()));
    TvdDBGrid* grid = j->gridTabelaPeriodo;
    ASSERT_EQ(grid->DataSet(), j->qyGrafPeriodo);
    ASSERT_EQ(grid->Columns().size(), 4);
    EXPECT_EQ(grid->Columns().at(2).Title, QStringLiteral("Mortalidade (%)"));
    EXPECT_EQ(grid->Columns().at(2).Alignment, Qt::AlignRight);
    EXPECT_EQ(grid->Columns().at(0).TitleAlignment, Qt::AlignHCenter);
    const TvdColumn& barra = grid->Columns().at(3);
    EXPECT_EQ(barra.vdColStyle, vdcosProgressBar);
    EXPECT_EQ(grid->TituloColuna(j->qyGrafPeriodo->IndiceCampo(QStringLiteral("Percentual"))), QString());
    EXPECT_EQ(barra.Cor, cores(*j).Cor(1));
    // The progress column takes the width that remains after 240 + 45 = 285 pixels; a grid 600
    // wide would give it 315.
    EXPECT_EQ(barra.Width, grid->width() - 240 - 45);
    EXPECT_EQ(j->GraficoPeriodo()->CorTabela, cores(*j).Cor(1));
    // Row 4 is March 2009, the same 25,0 that the chart's hint shows.
    EXPECT_EQ(grid->TextoCelula(4, j->qyGrafPeriodo->IndiceCampo(QStringLiteral("Valor"))), QStringLiteral("25,0"));
    Salva(j->pnPainelGrafPeriodo, QStringLiteral("janela-periodo-tabela"));
    // a double-click on a row hands its bucket and year to the drill-down, the chart untouched
    emit grid->doubleClicked(grid->model()->index(2, 0));
    ASSERT_EQ(j->periodosFiltrados.size(), 1);
    // Row 2 is the third month of the period, January 2009, so the bucket handed over is 1.
    EXPECT_EQ(j->periodosFiltrados.at(0).periodo, 1);
    EXPECT_EQ(j->periodosFiltrados.at(0).ano, 2009);
    EXPECT_FALSE(j->periodosFiltrados.at(0).redesenha);
    // back to bars: the boxes return, the chart is drawn from the open query
    const int consultas = j->montagensPeriodo;
    j->btBarra1->click();
    EXPECT_EQ(j->montagensPeriodo, consultas);
    EXPECT_EQ(j->pgControlPeriodo->currentWidget(), j->tabChartPeriodo);
    EXPECT_TRUE(j->cbLinhaMeta->isVisibleTo(j.get()));
    EXPECT_TRUE(j->cbEscalaFixa->isVisibleTo(j.get()));
}

// The dialog is opened twice, first cancelled and then accepted, so that the unchanged colour
// after the first proves something against the changed one after the second.
TEST_F(JanelaGraficoPeriodo, TheSettingsButtonRedrawsInTheNewColoursOnlyOnOk) {
    auto j = abreCincoMeses();
    const int consultas = j->montagensPeriodo;
    const QColor antes = j->ChartPeriodo->Series().at(0)->cor;
    // As the dialog blocks the click that opens it, its answer has to be queued beforehand, once
    // for each opening.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TfvdFormConfigRelGraf2009*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->reject();
    });
    j->btConfig->click();
    processa();
    EXPECT_EQ(j->ChartPeriodo->Series().at(0)->cor, antes);
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TfvdFormConfigRelGraf2009*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->SetCdPaletaCor(3);
        d->accept();
    });
    j->btConfig->click();
    processa();
    EXPECT_EQ(j->Base().Config.coresSerie, PaletaCores(3));
    EXPECT_EQ(j->ChartPeriodo->Series().at(0)->cor, PaletaCores(3).at(0));
    // Guards the check above: if palette 3 began with the old colour, a chart that had not been
    // redrawn would pass too.
    EXPECT_NE(PaletaCores(3).at(0), antes);
    EXPECT_EQ(j->montagensPeriodo, consultas);  // no new query
}

}  // namespace
