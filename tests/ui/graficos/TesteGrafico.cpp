// The chart interface drawn offscreen: what it says it drew, checked against the PNG.
#include "ui/graficos/Grafico.h"

#include "core/util/Excecoes.h"
#include "support/ImpressaoQt.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Checks the chart by setting two accounts of the same drawing against each other: the geometry
// returned by Desenho() and the pixels of a rendered image. Series come from NovaSerieGrafico, get
// their points and nulls, and are handed to a TGrafico by raw pointer while the test keeps
// ownership. After a change to series or settings, Atualiza() is called before the chart's
// geometry is read again. Mouse tests take their coordinates from that geometry and send events to
// AreaDesenho(). The last test does the same through the TGraficoBarras wrapper and its inner
// chart.
const QColor kAzul(30, 60, 200);
const QColor kVermelho(210, 30, 30);

// The PNG written and read back; kept in MIREL_SHOTS when set, to be looked at.
QImage SalvaELe(const QImage& imagem, const QString& nome) {
    // One directory serves all calls until the program ends, so each picture needs its own name or
    // it overwrites an earlier one.
    static QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(nome + QStringLiteral(".png"));
    // EXPECT and not ASSERT, since GoogleTest's fatal assertions work only in functions returning
    // void.
    EXPECT_TRUE(imagem.save(arquivo));
    const QString fotos = qEnvironmentVariable("MIREL_SHOTS");
    if (!fotos.isEmpty() && QDir().mkpath(fotos)) imagem.save(fotos + QStringLiteral("/") + nome + QStringLiteral(".png"));
    // RGB32 carries no alpha, so the colour checks compare opaque pixels whatever format the PNG
    // was loaded in.
    return QImage(arquivo).convertToFormat(QImage::Format_RGB32);
}

// Compares channel by channel, limits included: with the default 12, kAzul (30, 60, 200) accepts
// red 18 to 42, green 48 to 72 and blue 188 to 212. Alpha is ignored.
bool Perto(const QColor& a, const QColor& b, int tolerancia = 12) {
    return std::abs(a.red() - b.red()) <= tolerancia && std::abs(a.green() - b.green()) <= tolerancia &&
           std::abs(a.blue() - b.blue()) <= tolerancia;
}

// A line crosses the column near the point: some pixel within two rows has its colour.
bool LinhaPassa(const QImage& png, const QPointF& p, const QColor& cor) {
    // For y = 100.6 the centre row is 101 and rows 99 to 103 are tried. The wide tolerance of 40
    // lets a line pixel partly blended with the background count.
    for (int dy = -2; dy <= 2; ++dy)
        if (Perto(png.pixelColor(int(p.x()), int(std::round(p.y())) + dy), cor, 40)) return true;
    return false;
}


// Handling one event can post others, as when a shown widget is laid out, hence several rounds.
// The number is fixed; it does not wait for the queue to stay empty.
void Processa() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The position is local to the target widget. A move carries no button, so it is a hover and not a
// drag. sendEvent delivers at once, so the chart's callbacks have already run when this returns.
void EnviaMouse(QWidget* alvo, QEvent::Type tipo, const QPointF& pos) {
    QMouseEvent e(tipo, pos, alvo->mapToGlobal(pos), tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &e);
}

// A month chart: 5, none, 12 in "#0", marks on.
class GraficoMes : public ::testing::Test {
protected:
    void SetUp() override {
        serie = NovaSerieGrafico(u'B');
        serie->cor = kAzul;
        serie->formatoValor = QStringLiteral("#0");
        serie->marcasVisiveis = true;
        serie->titulo = QStringLiteral("2026");
        serie->Adiciona(5, QStringLiteral("1"));
        // The null takes index 1 and its label like any other point, so the value 12 has index 2.
        serie->AdicionaNulo(QStringLiteral("2"));
        serie->Adiciona(12, QStringLiteral("3"));
        grafico.resize(420, 300);
        grafico.AdicionaSerie(serie.get());
        // Shown and laid out before Atualiza(), so that the geometry is computed for the size the
        // widget really has.
        grafico.show();
        Processa();
        grafico.Atualiza();
    }
    void TearDown() override { grafico.hide(); }

    // Declared before the chart, and so destroyed after it: the chart holds a raw pointer to this
    // series.
    std::unique_ptr<TSerieGrafico> serie;
    TGrafico grafico;
};

// The indices 0 and 2 show that the null keeps its place on the axis and its category. With the
// axis starting at zero the heights are as 12 to 5, a ratio of 2.4, which is why the second bar
// must be more than twice the first.
TEST_F(GraficoMes, ANullBucketHasNeitherBarNorMark) {
    const TDesenhoGrafico d = grafico.Desenho();
    ASSERT_EQ(d.barras.size(), 2);
    EXPECT_EQ(d.barras.at(0).ponto, 0);
    EXPECT_EQ(d.barras.at(1).ponto, 2);
    ASSERT_EQ(d.marcas.size(), 2);
    EXPECT_EQ(d.marcas.at(0).texto, QStringLiteral("5"));
    EXPECT_EQ(d.marcas.at(1).texto, QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(d.marcas.at(0).tamanhoFonte, 7);
    EXPECT_EQ(d.categorias, (QStringList{"1", "2", "3"}));
    // the taller bar is the longer one, both standing on the axis
    EXPECT_GT(d.barras.at(1).area.height(), d.barras.at(0).area.height() * 2);
    EXPECT_NEAR(d.barras.at(0).area.bottom(), d.posicaoValor(0), 1);

    // Rendered at the chart's own size, so that coordinates from Desenho() can be used directly as
    // pixels of the PNG. Another size would shift them.
    const QImage png = SalvaELe(grafico.Imagem(grafico.size()), QStringLiteral("grafico-mes-barras"));
    for (const TDesenhoGrafico::TItem& b : d.barras) EXPECT_TRUE(Perto(png.pixelColor(b.area.center().toPoint()), kAzul)) << b.ponto;
    // the middle bucket is empty from the axis up
    const QPointF meio((d.barras.at(0).area.center().x() + d.barras.at(1).area.center().x()) / 2, d.posicaoValor(3));
    // The height of value 3 lies below the tops of both neighbours (5 and 12), so a bar as high as
    // either would cover this pixel. White is compared exactly, without tolerance.
    EXPECT_EQ(png.pixelColor(meio.toPoint()), QColor(Qt::white));
}

TEST_F(GraficoMes, MarksFollowTheSwitch) {
    serie->marcasVisiveis = false;
    grafico.Atualiza();
    EXPECT_TRUE(grafico.Desenho().marcas.isEmpty());
    EXPECT_EQ(grafico.Desenho().barras.size(), 2);
}

TEST_F(GraficoMes, AGoalLineLiesOnItsValueAndZeroDrawsNone) {
    // The line at 0 is red, a colour used nowhere else in this chart, so that any trace of it can
    // be told from the black line at 8.
    grafico.SetLinhasHorizontais({{8, Qt::black, 1}, {0, kVermelho, 1}});
    grafico.Atualiza();
    const TDesenhoGrafico d = grafico.Desenho();
    ASSERT_EQ(d.linhas.size(), 1);
    EXPECT_DOUBLE_EQ(d.linhas.first().valor, 8);
    const QImage png = SalvaELe(grafico.Imagem(grafico.size()), QStringLiteral("grafico-mes-meta"));
    // the null bucket's column: nothing but the line crosses it
    const int x = int((d.barras.at(0).area.right() + d.barras.at(1).area.left()) / 2);
    const int y = int(std::round(d.posicaoValor(8)));
    // Stays -1 when no dark pixel is found, which makes the comparison with the expected row fail.
    int escuro = -1;
    // Scans downwards from two pixels inside the plot area, to keep its frame from being taken for
    // the line. The first pixel darker than half lightness wins.
    for (int yy = int(d.areaPlotagem.top()) + 2; yy < int(d.areaPlotagem.bottom()) - 2; ++yy)
        if (png.pixelColor(x, yy).lightness() < 128) {
            escuro = yy;
            break;
        }
    EXPECT_NEAR(escuro, y, 1);
    // no line at 0 in red anywhere along the axis
    for (int xx = int(d.areaPlotagem.left()) + 2; xx < int(d.areaPlotagem.right()) - 2; xx += 5)
        EXPECT_FALSE(Perto(png.pixelColor(xx, int(d.posicaoValor(0)) - 1), kVermelho, 40));
}

TEST_F(GraficoMes, DoubleClickAndHoverReportSeriesAndPoint) {
    // -9 is a value the chart is not expected to report, so a callback that never ran differs from
    // one reporting -1, -1 for "no point".
    std::pair<int, int> clicado{-9, -9};
    QList<std::pair<int, int>> passou;
    grafico.aoDuploClique = [&](int s, int p) { clicado = {s, p}; };
    grafico.aoPassarMouse = [&](int s, int p) { passou.append({s, p}); };
    grafico.SetDicasAtivas(true);
    const TDesenhoGrafico d = grafico.Desenho();
    QWidget* area = grafico.AreaDesenho();
    EnviaMouse(area, QEvent::MouseButtonDblClick, d.barras.at(1).area.center());
    EXPECT_EQ(clicado, std::make_pair(0, 2));
    EnviaMouse(area, QEvent::MouseMove, d.barras.at(0).area.center());
    // A spot in the empty middle column, at half the height of the taller bar.
    const QPointF entre((d.barras.at(0).area.right() + d.barras.at(1).area.left()) / 2, d.barras.at(1).area.center().y());
    EnviaMouse(area, QEvent::MouseMove, entre);
    ASSERT_EQ(passou.size(), 2);
    EXPECT_EQ(passou.at(0), std::make_pair(0, 0));
    // Leaving a bar for empty space is itself reported, as -1, -1.
    EXPECT_EQ(passou.at(1), std::make_pair(-1, -1));
    EnviaMouse(area, QEvent::MouseButtonDblClick, entre);
    EXPECT_EQ(clicado, std::make_pair(-1, -1));
}

// The points are 5, 6, null, 12, 10, so the runs hold the indices 0 to 1 and 3 to 4.
TEST_F(GraficoMes, LinesBreakAtTheNullPoint) {
    auto linha = NovaSerieGrafico(u'L');
    linha->cor = kVermelho;
    for (double v : {5.0, 6.0}) linha->Adiciona(v);
    linha->AdicionaNulo();
    for (double v : {12.0, 10.0}) linha->Adiciona(v);
    // Takes the fixture's bar series out first; otherwise the check that there are no bars would
    // fail.
    grafico.RemoveSeries();
    grafico.AdicionaSerie(linha.get());
    grafico.Atualiza();
    const TDesenhoGrafico d = grafico.Desenho();
    ASSERT_EQ(d.segmentos.size(), 2);
    EXPECT_EQ(d.segmentos.at(0).pontos.size(), 2);
    EXPECT_EQ(d.segmentos.at(1).pontos.size(), 2);
    EXPECT_TRUE(d.barras.isEmpty());
    const QImage png = SalvaELe(grafico.Imagem(grafico.size()), QStringLiteral("grafico-mes-linhas"));
    // The middle of a run's first two points, a spot only the connecting line can reach, not a
    // point itself.
    auto meio = [](const QPolygonF& p) { return (p.at(0) + p.at(1)) / 2; };
    EXPECT_TRUE(LinhaPassa(png, meio(d.segmentos.at(0).pontos), kVermelho));
    EXPECT_TRUE(LinhaPassa(png, meio(d.segmentos.at(1).pontos), kVermelho));
    // across the gap nothing is drawn
    const QPointF gap = (d.segmentos.at(0).pontos.last() + d.segmentos.at(1).pontos.first()) / 2;
    EXPECT_EQ(png.pixelColor(gap.toPoint()), QColor(Qt::white));

    // the month chart itself as lines: 5 | none | 12, two runs of one point each
    auto mes = NovaSerieGrafico(u'L');
    mes->Adiciona(5);
    mes->AdicionaNulo();
    mes->Adiciona(12);
    grafico.RemoveSeries();
    grafico.AdicionaSerie(mes.get());
    grafico.Atualiza();
    // A run of a single point still counts as a segment, although there is nothing to connect it
    // to.
    EXPECT_EQ(grafico.Desenho().segmentos.size(), 2);
}

TEST(Grafico, BarsOverlapUnlessComparative) {
    auto a = NovaSerieGrafico(u'B');
    auto b = NovaSerieGrafico(u'B');
    a->cor = kAzul;
    b->cor = kVermelho;
    for (double v : {10.0, 20.0, 15.0}) a->Adiciona(v);
    for (double v : {5.0, 8.0, 12.0}) b->Adiciona(v);
    TGrafico g;
    g.resize(400, 260);
    g.AdicionaSerie(a.get());
    g.AdicionaSerie(b.get());
    g.show();
    Processa();
    g.SetComparativo(false);
    g.Atualiza();
    TDesenhoGrafico d = g.Desenho();
    ASSERT_EQ(d.barras.size(), 6);
    // Bars are listed series by series: 0 to 2 belong to the first, 3 to 5 to the second. Bars 0
    // and 3 therefore share a category.
    EXPECT_DOUBLE_EQ(d.barras.at(0).area.left(), d.barras.at(3).area.left());
    EXPECT_DOUBLE_EQ(d.barras.at(0).area.width(), d.barras.at(3).area.width());
    QImage png = SalvaELe(g.Imagem(g.size()), QStringLiteral("grafico-sobrepostas"));
    // the second series is drawn over the first where both stand
    EXPECT_TRUE(Perto(png.pixelColor(d.barras.at(3).area.center().toPoint()), kVermelho));
    g.SetComparativo(true);
    g.Atualiza();
    // The earlier copy still describes the overlapping bars, so it has to be read again after
    // Atualiza().
    d = g.Desenho();
    // The 0.01 allows for rounding where the two bars touch.
    EXPECT_LE(d.barras.at(0).area.right(), d.barras.at(3).area.left() + 0.01);
    png = SalvaELe(g.Imagem(g.size()), QStringLiteral("grafico-lado-a-lado"));
    EXPECT_TRUE(Perto(png.pixelColor(d.barras.at(0).area.center().toPoint()), kAzul));
    EXPECT_TRUE(Perto(png.pixelColor(d.barras.at(3).area.center().toPoint()), kVermelho));
    g.hide();
}

TEST(Grafico, AShortChartKeepsItsValueLabelsWhole) {
    // the dashboard's charts are a few dozen pixels high
    auto a = NovaSerieGrafico(u'B');
    for (double v : {3.0, 7.0, 5.0}) a->Adiciona(v);
    TGrafico g;
    g.resize(190, 110);
    g.AdicionaSerie(a.get());
    g.show();
    Processa();
    g.Atualiza();
    Processa();
    // Collects the visible text items from the scenes of all graphics views inside the chart,
    // since Desenho() does not tell how a label was finally written.
    QStringList rotulos;
    for (QGraphicsView* v : g.findChildren<QGraphicsView*>())
        for (QGraphicsItem* item : v->scene()->items())
            if (auto* t = dynamic_cast<QGraphicsTextItem*>(item); t && t->isVisible()) rotulos << t->toPlainText();
    // Without this the loop below would pass on an empty list. It looks for both spellings of an
    // ellipsis, three dots and the single character.
    EXPECT_GE(rotulos.size(), 2) << rotulos.join(" | ").toStdString();
    for (const QString& r : rotulos) EXPECT_FALSE(r.contains(QStringLiteral("...")) || r.contains(QChar(0x2026))) << r.toStdString();
    g.hide();
}

TEST(Grafico, ACrowdedPieDropsThePercentSignAndSmallMarks) {
    auto pizza = NovaSerieGrafico(u'P');
    pizza->formatoValor = QStringLiteral("#,##0.00%");
    pizza->marcasVisiveis = true;
    // The values add up to 100, so each one is also its slice's percentage.
    const double valores[] = {12.5, 3, 20, 15, 10, 14.5, 12, 13};
    for (int i = 0; i < 8; ++i) pizza->Adiciona(valores[i], QStringLiteral("C%1").arg(i), QColor::fromHsv(i * 40, 200, 220));
    EXPECT_EQ(pizza->TextoMarca(0), QStringLiteral("12,50"));
    // The slice of 3 gets an empty mark here, yet the same value in the two-slice pie below keeps
    // "3,00%".
    EXPECT_EQ(pizza->TextoMarca(1), QString());
    TGrafico g;
    g.resize(400, 300);
    g.AdicionaSerie(pizza.get());
    g.Atualiza();
    const TDesenhoGrafico d = g.Desenho();
    EXPECT_TRUE(d.pizza);
    EXPECT_EQ(d.fatias.size(), 8);
    QStringList textos;
    for (const auto& m : d.marcas) textos << QStringLiteral("%1:%2").arg(m.ponto).arg(m.texto);
    // Point 1 is missing from the marks although eight slices were counted: the small slice is
    // drawn and only loses its text.
    EXPECT_EQ(textos, (QStringList{"0:12,50", "2:20,00", "3:15,00", "4:10,00", "5:14,50", "6:12,00", "7:13,00"}));
    // a double-click inside the third slice names it
    g.show();
    Processa();
    g.Atualiza();
    std::pair<int, int> clicado{-9, -9};
    g.aoDuploClique = [&](int s, int p) { clicado = {s, p}; };
    // Read again after showing, because the layout may have moved the pie since the first copy.
    const TDesenhoGrafico dd = g.Desenho();
    const QRectF r = dd.fatias.first().area;
    // the third slice spans 15.5 % to 35.5 % of the turn, clockwise from twelve o'clock
    const double meio = (0.155 + 0.355) / 2 * 2 * M_PI;
    // The middle of the slice is at 25.5 % of the turn, about 92 degrees. Measured clockwise from
    // the top, x takes the sine and y the negative cosine, as y grows downwards. A quarter of the
    // width is half the radius, so the point lies right of the centre and just below it, well
    // inside the slice.
    const QPointF dentro(r.center().x() + r.width() / 4 * std::sin(meio), r.center().y() - r.height() / 4 * std::cos(meio));
    EnviaMouse(g.AreaDesenho(), QEvent::MouseButtonDblClick, dentro);
    EXPECT_EQ(clicado, std::make_pair(0, 2));
    EnviaMouse(g.AreaDesenho(), QEvent::MouseButtonDblClick, QPointF(2, 2));
    EXPECT_EQ(clicado, std::make_pair(-1, -1));
    g.hide();
    // six slices or fewer keep the mask's text
    auto pequena = NovaSerieGrafico(u'P');
    pequena->formatoValor = QStringLiteral("#,##0.00%");
    for (double v : {3.0, 97.0}) pequena->Adiciona(v);
    EXPECT_EQ(pequena->TextoMarca(0), QStringLiteral("3,00%"));
    // slices without value are not drawn and do not crowd the pie
    for (int i = 0; i < 5; ++i) pequena->Adiciona(0);
    pequena->AdicionaNulo();
    // The series now has eight points, as many as the crowded pie, but only two with a value, so
    // the percent sign stays.
    EXPECT_EQ(pequena->TextoMarca(0), QStringLiteral("3,00%"));
}

TEST(Grafico, PointsTakeTheirOwnColours) {
    auto s = NovaSerieGrafico(u'O');
    s->cor = kAzul;
    s->Adiciona(3, QStringLiteral("a"));
    s->AdicionaNulo(QStringLiteral("b"));
    // The third argument overrides the series colour for this point only; the first point passes
    // none and falls back to kAzul.
    s->Adiciona(6, QStringLiteral("c"), kVermelho);
    TGrafico g;
    g.resize(300, 200);
    g.AdicionaSerie(s.get());
    g.Atualiza();
    const TDesenhoGrafico d = g.Desenho();
    ASSERT_EQ(d.pontos.size(), 2);
    EXPECT_EQ(d.pontos.at(0).cor, kAzul);
    EXPECT_EQ(d.pontos.at(1).cor, kVermelho);
    EXPECT_EQ(d.pontos.at(1).ponto, 2);
    EXPECT_TRUE(d.segmentos.isEmpty());
    const QImage png = SalvaELe(g.Imagem(g.size()), QStringLiteral("grafico-pontos"));
    EXPECT_TRUE(Perto(png.pixelColor(d.pontos.at(0).area.center().toPoint()), kAzul, 30));
    EXPECT_TRUE(Perto(png.pixelColor(d.pontos.at(1).area.center().toPoint()), kVermelho, 30));
}

TEST(Grafico, AnUnknownKindIsRefused) {
    try {
        NovaSerieGrafico(u'X');
        FAIL() << "no error";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O tipo de série informado não é válido!"));
    }
    // Lower-case letters are accepted too: 'l' here and 'L' in the line test both give a series.
    for (QChar t : {u'B', u'l', u'P', u'h', u'O'}) EXPECT_NO_THROW(NovaSerieGrafico(t)) << QString(t).toStdString();
}

TEST(Grafico, AFixedAxisIsKeptAndReadBack) {
    auto s = NovaSerieGrafico(u'B');
    s->Adiciona(30);
    TGrafico g;
    g.resize(300, 200);
    g.AdicionaSerie(s.get());
    g.Atualiza();
    EXPECT_TRUE(g.EixoValor().automatico);
    EXPECT_GE(g.EixoValor().maximo, 30);
    // The fields are automatico, minimo and maximo, so this fixes the axis to 0 to 20, below the
    // bar's value of 30.
    g.SetEixoValor({false, 0, 20});
    g.Atualiza();
    EXPECT_FALSE(g.EixoValor().automatico);
    EXPECT_DOUBLE_EQ(g.EixoValor().maximo, 20);
    // a value beyond the fixed top is cut at the plot's edge
    EXPECT_NEAR(g.Desenho().barras.first().area.top(), g.Desenho().areaPlotagem.top(), 1);
}

TEST(Grafico, TheAxisAdjustmentSeesTheRangeFoundAndItsAnswerIsDrawn) {
    auto s = NovaSerieGrafico(u'B');
    s->Adiciona(30);
    TGrafico g;
    g.resize(300, 200);
    g.AdicionaSerie(s.get());
    QList<TEixoValor> vistos;
    g.SetAjusteEixoValor([&vistos](const TEixoValor& e) {
        vistos << e;
        // The answer doubles the top, so the drawn axis can be told from the one passed in.
        return TEixoValor{false, e.minimo, 2 * e.maximo};
    });
    g.Atualiza();
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_TRUE(vistos.at(0).automatico);
    EXPECT_GE(vistos.at(0).maximo, 30);
    EXPECT_DOUBLE_EQ(g.Desenho().eixo.maximo, 2 * vistos.at(0).maximo);
    // the same on an image drawn apart, and with a fixed axis
    g.SetEixoValor({false, 0, 20});
    g.Imagem(QSize(300, 200));
    // Imagem() alone ran the adjustment once more, without a call to Atualiza().
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_FALSE(vistos.at(1).automatico);
    EXPECT_DOUBLE_EQ(vistos.at(1).maximo, 20);
    // An empty function removes the adjustment. The axis then drawn ends at 20 and not 40: the
    // doubled answer never replaced the fixed setting.
    g.SetAjusteEixoValor({});
    g.Atualiza();
    EXPECT_DOUBLE_EQ(g.Desenho().eixo.maximo, 20);
    EXPECT_EQ(vistos.size(), 2);
}

TEST(Grafico, DrawnOnAPdfItFillsTheSizeGiven) {
    auto s = NovaSerieGrafico(u'B');
    s->cor = kAzul;
    s->titulo = QStringLiteral("Partos");
    for (double v : {4.0, 9.0, 7.0, 11.0}) s->Adiciona(v, QStringLiteral("M%1").arg(v));
    TGrafico g;
    g.AdicionaSerie(s.get());
    g.SetLegendaVisivel(true);
    g.SetMargens(QMargins(1, 1, 1, 1));
    g.SetTitulosEixos(QStringLiteral("Partos"), QStringLiteral("Mês"));
    g.SetMostraTitulosEixos(true);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("grafico.pdf"));
    {
        // The inner block ends the painter first and the writer after it, so the PDF is complete
        // before pdftoppm opens it.
        QPdfWriter escritor(pdf);
        escritor.setPageSize(QPageSize(QSizeF(180, 88), QPageSize::Millimeter));
        escritor.setPageMargins(QMarginsF(0, 0, 0, 0));
        escritor.setResolution(300);
        QPainter p(&escritor);
        // The rectangle is in device pixels, about 2126 x 1039 at 300 dpi, while the last argument
        // gives the same area in millimetres.
        g.Desenha(p, QRectF(0, 0, escritor.width(), escritor.height()), QSizeF(180, 88));
    }
    QProcess conv;
    // With -singlefile the output is named pagina.png, without a page number.
    conv.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                            pasta.filePath(QStringLiteral("pagina"))});
    // Also false when pdftoppm cannot be started, so the test needs that program installed.
    ASSERT_TRUE(conv.waitForFinished(60000));
    ASSERT_EQ(conv.exitCode(), 0);
    const QImage png = SalvaELe(QImage(pasta.filePath(QStringLiteral("pagina.png"))), QStringLiteral("grafico-pdf-180x88"));
    // 180 x 88 mm at 96 dpi
    EXPECT_NEAR(png.width(), 680, 2);
    EXPECT_NEAR(png.height(), 333, 2);
    // Each bound starts at the opposite edge, so a blank page leaves them there and fails the
    // checks below.
    int esquerda = png.width(), direita = 0, topo = png.height(), baixo = 0, azuis = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const QColor c = png.pixelColor(x, y);
            // Nearly white pixels count as background and do not widen the bounds.
            if (c.lightness() > 240) continue;
            esquerda = std::min(esquerda, x);
            direita = std::max(direita, x);
            topo = std::min(topo, y);
            baixo = std::max(baixo, y);
            if (Perto(c, kAzul)) ++azuis;
        }
    EXPECT_LT(esquerda, png.width() * 0.05);
    EXPECT_GT(direita, png.width() * 0.9);
    EXPECT_LT(topo, png.height() * 0.1);
    EXPECT_GT(baixo, png.height() * 0.9);
    EXPECT_GT(azuis, 2000);  // the bars, at the page's scale
}

}  // namespace

#include "ui/graficos/GraficoBarras.h"

namespace {

TEST(GraficoBarras, OneBarPerCategoryInItsOwnColourWithTheValue) {
    TGraficoBarras g;
    g.resize(436, 160);
    g.SetMostraValores(true, 1);
    g.SetCoresPorCategoria(true);
    g.SetCategorias({QStringLiteral("MILHO"), QStringLiteral("FARELO"), QStringLiteral("NUCLEO A")});
    g.AdicionaSerie({QStringLiteral("Fórmula"), {600, 300, 100}, {}});
    // The wrapper is not shown here, so the inner chart is given its size directly.
    g.Grafico()->resize(436, 160);
    g.Grafico()->Atualiza();
    const TDesenhoGrafico d = g.Grafico()->Desenho();
    EXPECT_TRUE(d.horizontal);
    EXPECT_EQ(d.categorias, (QStringList{"MILHO", "FARELO", "NUCLEO A"}));
    ASSERT_EQ(d.barras.size(), 3);
    QStringList marcas;
    for (const auto& m : d.marcas) marcas << m.texto;
    // The 1 passed to SetMostraValores gives one decimal place: 600 becomes "600,0".
    EXPECT_EQ(marcas, (QStringList{"600,0", "300,0", "100,0"}));
    const QList<QColor> paleta = TGraficoBarras::Paleta();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.barras.at(i).cor, paleta.at(i)) << i;
    EXPECT_LT(d.barras.at(0).area.top(), d.barras.at(2).area.top());  // read from the top down
    const QImage png = SalvaELe(g.Grafico()->Imagem(QSize(436, 160)), QStringLiteral("formula-barras"));
    EXPECT_TRUE(Perto(png.pixelColor(d.barras.at(1).area.center().toPoint()), paleta.at(1)));
    g.Limpa();
    // The bars are gone right after Limpa(), with no Atualiza() from the caller.
    EXPECT_TRUE(g.Grafico()->Desenho().barras.isEmpty());
}

}  // namespace
