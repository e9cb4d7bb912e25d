// The common set-up of the analysis centre's charts, drawn offscreen.
#include "graphs/base/ConfiguraGrafico.h"
#include "graphs/base/CoresGrafico.h"
#include "ui/graficos/Grafico.h"

#include "core/util/Excecoes.h"
#include "core/util/MascaraNumero.h"
#include "reportengine/base/ConfigRelGraf.h"
#include "support/ImpressaoQt.h"

#include <QApplication>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The picture is written and read back, so the pixel checks look at what the file holds.
// Converting to RGB32 gives them one format without transparency. With MIREL_SHOTS set, a copy
// also goes to that folder, created if needed.
QImage SalvaELe(const QImage& imagem, const QString& nome) {
    // Static, so one folder serves the whole run and is removed when the program ends. Names must
    // differ between calls, or a later picture overwrites an earlier one.
    static QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(nome + QStringLiteral(".png"));
    EXPECT_TRUE(imagem.save(arquivo));
    const QString fotos = qEnvironmentVariable("MIREL_SHOTS");
    if (!fotos.isEmpty() && QDir().mkpath(fotos)) imagem.save(fotos + QStringLiteral("/") + nome + QStringLiteral(".png"));
    return QImage(arquivo).convertToFormat(QImage::Format_RGB32);
}

// Compares channel by channel, each within the tolerance, so that smoothed edges and small
// rounding differences do not fail a check. Thin lines need a wider tolerance than filled areas.
bool Perto(const QColor& a, const QColor& b, int t = 12) {
    return std::abs(a.red() - b.red()) <= t && std::abs(a.green() - b.green()) <= t && std::abs(a.blue() - b.blue()) <= t;
}

// A line crosses the column near the point: some pixel within two rows has its colour.
bool LinhaPassa(const QImage& png, const QPointF& p, const QColor& cor) {
    // Two rows either way allow for the rounding of the line's position, and 40 per channel allows
    // for its colour blending with the background.
    for (int dy = -2; dy <= 2; ++dy)
        if (Perto(png.pixelColor(int(p.x()), int(std::round(p.y())) + dy), cor, 40)) return true;
    return false;
}


TCoresGrafico Cores() {
    // EscolhePaleta fills in the effective colours from the palette number, so it has to run
    // before coresSerie is read.
    TConfigRelGraf c;
    c.paletaCor = 0;
    EscolhePaleta(c);
    return TCoresGrafico(c.coresSerie);
}

// A grouped graph of causes with one or two value fields.
void Agrupado(TObjetoGrafico& g, int campos) {
    g.Agrupado = true;
    g.TipoSerie = u'B';
    g.Comparativo = true;
    g.FormatoValor = QStringLiteral("#0");
    g.TituloEixoValor = QStringLiteral("Mortes");
    g.TituloEixoCategoria = QStringLiteral("Causa");
    for (int i = 0; i < campos; ++i) g.AdicionaSerieTitulo(QStringLiteral("Campo %1").arg(i + 1), QStringLiteral("q%1").arg(i));
}

// Sets the chart up, builds one series per value field with two causes each, and redraws. It can
// be called again on the same chart and graph, as the printing test does.
void Desenha(TGrafico& chart, TObjetoGrafico& g, const QString& destino) {
    // This comes before the clear below because the chart holds plain pointers to series that the
    // graph owns. ConfiguraChart takes them off the chart first, so none is left pointing at a
    // destroyed series.
    ConfiguraChart(chart, g, destino);
    g.Series.clear();
    const TCoresGrafico cores = Cores();
    for (int i = 0; i < g.CamposSeries.size(); ++i) {
        // The reference is to the series now held by the graph, so the graph has to outlive its
        // use by the chart. The tests declare the graph first, which makes the chart go first.
        TSerieGrafico& s = g.AdicionaSerieGrafico(CriaSerie(g));
        s.titulo = g.TitulosSeries.at(i);
        s.cor = cores.CorSeriePeriodo(i);
        // The field's index is added to the values so that two fields give bars of different
        // height.
        s.Adiciona(10 + i, QStringLiteral("Diarreia"));
        s.Adiciona(4 + i, QStringLiteral("Esmagamento"));
        chart.AdicionaSerie(&s);
    }
    chart.Atualiza();
}

TEST(ConfiguraChart, TheLegendAndTopMarginFollowTheValueFields) {
    for (int campos : {1, 2}) {
        TObjetoGrafico g;
        Agrupado(g, campos);
        TGrafico chart;
        // The margins are percentages of the chart's size, so the height of 260 enters the figures
        // checked below.
        chart.resize(400, 260);
        Desenha(chart, g, kDestinoTela);
        const TDesenhoGrafico d = chart.Desenho();
        EXPECT_EQ(d.legendaVisivel, campos > 1) << campos;
        EXPECT_EQ(chart.Margens().top(), campos > 1 ? 1 : 4) << campos;
        // With one field the top margin is 4 % of 260 = 10.4, drawn as 10 pixels. With two, the
        // legend is shown and the margin is 1 %, 2.6 drawn as 3.
        EXPECT_EQ(d.margemSuperior, std::round(260 * (campos > 1 ? 1 : 4) / 100.0)) << campos;
        EXPECT_EQ(d.barras.size(), 2 * campos);
    }
    // period graphs always have it
    TObjetoGrafico periodo;
    // Agrupado is left off here, so a single value field is enough to show that the legend no
    // longer depends on their number.
    periodo.TipoSerie = u'B';
    periodo.AdicionaSerie(QStringLiteral("QtdePartos"));
    TGrafico chart;
    ConfiguraChart(chart, periodo, kDestinoTela);
    EXPECT_TRUE(chart.LegendaVisivel());
}

TEST(ConfiguraChart, AxisCaptionsShowOnlyWhenPrinting) {
    TObjetoGrafico g;
    Agrupado(g, 1);
    TGrafico chart;
    chart.resize(400, 260);
    Desenha(chart, g, QStringLiteral("IMPRESSORA"));
    TDesenhoGrafico d = chart.Desenho();
    EXPECT_EQ(d.tituloEixoEsquerdo, QStringLiteral("Mortes"));
    EXPECT_EQ(d.tituloEixoInferior, QStringLiteral("Causa"));
    SalvaELe(chart.Imagem(chart.size()), QStringLiteral("agrupado-impresso"));
    // The same chart goes from print to screen, so captions left over from the first drawing would
    // be caught.
    Desenha(chart, g, kDestinoTela);
    d = chart.Desenho();
    EXPECT_TRUE(d.tituloEixoEsquerdo.isEmpty());
    EXPECT_TRUE(d.tituloEixoInferior.isEmpty());
    // kept for the hints all the same
    EXPECT_EQ(chart.TituloEixoValor(), QStringLiteral("Mortes"));
    EXPECT_EQ(chart.TituloEixoCategoria(), QStringLiteral("Causa"));
}

TEST(ConfiguraChart, SeriesAreTakenOffUnlessRedrawing) {
    TObjetoGrafico g;
    Agrupado(g, 2);
    TGrafico chart;
    Desenha(chart, g, kDestinoTela);
    EXPECT_EQ(chart.Series().size(), 2);
    // With Redesenho on, the set-up leaves the chart's series in place. Switched off again, the
    // same call empties the chart.
    g.Redesenho = true;
    ConfiguraChart(chart, g, kDestinoTela);
    EXPECT_EQ(chart.Series().size(), 2);
    g.Redesenho = false;
    ConfiguraChart(chart, g, kDestinoTela);
    EXPECT_TRUE(chart.Series().isEmpty());
}

TEST(CriaSerie, EachKindWithItsSettings) {
    TObjetoGrafico g;
    g.FormatoValor = QStringLiteral("#,##0.00");
    g.MostraRotulos = false;
    // The lower-case b checks that the kind is read without regard to case, and the series reports
    // it in capitals.
    for (QChar t : {u'B', u'L', u'P', u'H', u'O', u'b'}) {
        g.TipoSerie = t;
        const auto s = CriaSerie(g);
        EXPECT_EQ(s->Tipo(), t.toUpper());
        EXPECT_EQ(s->formatoValor, g.FormatoValor);
        EXPECT_FALSE(s->marcasVisiveis);
        EXPECT_DOUBLE_EQ(s->tamanhoFonteMarcas, 7);
    }
    g.TipoSerie = u'L';
    g.MostraRotulos = true;
    EXPECT_EQ(CriaSerie(g)->larguraLinha, 2);
    EXPECT_TRUE(CriaSerie(g)->marcasVisiveis);
    // T is a valid view in the stored settings but has no series to draw, so it is refused here
    // like an unknown letter or a null character.
    for (QChar t : {QChar(u'X'), QChar(u'T'), QChar()}) {
        g.TipoSerie = t;
        // Caught by hand instead of with EXPECT_THROW so that the message can be compared.
        // Reaching the line after the call is itself the failure.
        try {
            CriaSerie(g);
            ADD_FAILURE() << "no error for " << QString(t).toStdString();
        } catch (const EvdErro& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("O tipo de série informado não é válido!"));
        }
    }
}

TEST(ConfiguraChart, GoalAndAverageLinesOnlyOnPeriodGraphs) {
    TObjetoGrafico g;
    g.TipoSerie = u'B';
    g.AdicionaSerie(QStringLiteral("Partos"));
    // Filled by position, with a goal of 30 and an average of 22. The last colour is the average
    // line's, while the goal line is drawn black.
    g.Meta = {true, true, 30, 22, QStringLiteral("#0"), QColor(200, 0, 0), true, true};
    TGrafico chart;
    chart.resize(460, 280);
    ConfiguraChart(chart, g, kDestinoTela);
    TSerieGrafico& s = g.AdicionaSerieGrafico(CriaSerie(g));
    s.titulo = QStringLiteral("Partos");
    s.cor = Cores().Cor(1);
    const int valores[] = {18, 25, 31, 22, 27, 12};
    for (int m = 0; m < 6; ++m) s.Adiciona(valores[m], QString::number(m + 1));
    chart.AdicionaSerie(&s);
    chart.Atualiza();
    const TDesenhoGrafico d = chart.Desenho();
    ASSERT_EQ(d.linhas.size(), 2);
    EXPECT_EQ(d.linhas.at(0).cor, QColor(Qt::black));
    EXPECT_EQ(d.linhas.at(1).cor, QColor(200, 0, 0));
    // Pixel rows are numbered downwards, so the lower value has the greater y.
    EXPECT_GT(d.linhas.at(1).y, d.linhas.at(0).y);  // the average lies below the goal
    const QImage png = SalvaELe(chart.Imagem(chart.size()), QStringLiteral("periodo-barras-meta-media"));
    // The line is sampled at the right edge of the plot because a bar could cover it further in.
    const int x = int(d.areaPlotagem.right()) - 3;  // right of the last bar
    EXPECT_TRUE(Perto(png.pixelColor(x, int(std::round(d.linhas.at(1).y))), QColor(200, 0, 0), 60));
    // The goal and average settings are still on. Turning the graph into a grouped one is enough
    // for the next set-up to drop both lines.
    g.Agrupado = true;
    ConfiguraChart(chart, g, kDestinoTela);
    chart.Atualiza();
    EXPECT_TRUE(chart.Desenho().linhas.isEmpty());
}

// The four kinds the analysis centre and the dashboard show, saved to be looked at.
TEST(GraficosExemplo, TwoYearLinesPieWithMergedSliceAndPercentBars) {
    const TCoresGrafico cores = Cores();
    // two years in sequence: one line whose points carry their year's colour
    {
        TObjetoGrafico g;
        g.TipoSerie = u'L';
        g.FormatoValor = QStringLiteral("#,##0.00");
        g.AdicionaSerie(QStringLiteral("Leitões"));
        TGrafico chart;
        chart.resize(520, 300);
        ConfiguraChart(chart, g, kDestinoTela);
        TSerieGrafico& linha = g.AdicionaSerieGrafico(CriaSerie(g));
        // The second series gets no points. It is there for its title and colour in the legend,
        // while the line itself runs through the first series, which is why one segment with six
        // points and six marks is expected.
        TSerieGrafico& ano2 = g.AdicionaSerieGrafico(CriaSerie(g));
        linha.titulo = QStringLiteral("2025 ");
        linha.cor = cores.CorAno(0);
        ano2.titulo = QStringLiteral("2026 ");
        ano2.cor = cores.CorAno(1);
        const double v[] = {11.2, 11.8, 12.4, 12.1, 12.9, 13.3};
        const char* rotulos[] = {"10", "11", "12", "1", "2", "3"};
        // The first three months belong to 2025 and the rest to 2026, so each point brings its own
        // colour instead of using the series colour.
        for (int k = 0; k < 6; ++k) linha.Adiciona(v[k], QString::fromLatin1(rotulos[k]), cores.CorAno(k < 3 ? 0 : 1));
        chart.AdicionaSerie(&linha);
        chart.AdicionaSerie(&ano2);
        chart.Atualiza();
        const TDesenhoGrafico d = chart.Desenho();
        EXPECT_EQ(d.legenda, (QStringList{"2025 ", "2026 "}));
        ASSERT_EQ(d.segmentos.size(), 1);
        EXPECT_EQ(d.segmentos.first().pontos.size(), 6);
        EXPECT_EQ(d.marcas.size(), 6);
        const QImage png = SalvaELe(chart.Imagem(chart.size()), QStringLiteral("periodo-linhas-dois-anos"));
        const QPolygonF& p = d.segmentos.first().pontos;
        // The points halfway between two months of the same year are sampled, away from the join
        // between the third and fourth points, where the colour changes.
        EXPECT_TRUE(LinhaPassa(png, (p.at(0) + p.at(1)) / 2, cores.CorAno(0)));
        EXPECT_TRUE(LinhaPassa(png, (p.at(4) + p.at(5)) / 2, cores.CorAno(1)));
    }
    // ten causes, six slices and the rest merged
    {
        TObjetoGrafico g;
        g.Agrupado = true;
        g.TipoSerie = u'P';
        g.FormatoValor = QStringLiteral("#,##0.00%");
        g.NumeroFatias = 6;
        g.AdicionaSerie(QStringLiteral("Percentual"));
        TGrafico chart;
        chart.resize(420, 320);
        ConfiguraChart(chart, g, kDestinoTela);
        TSerieGrafico& pizza = g.AdicionaSerieGrafico(CriaSerie(g));
        const double v[] = {30, 20, 12, 10, 8, 6, 5, 4, 3, 2};
        double resto = 0;
        // The first six causes keep their own slices and add up to 86. The other four, 5 + 4 + 3 +
        // 2 = 14, go into one last slice, so seven are drawn.
        for (int i = 0; i < 10; ++i) {
            if (i < g.NumeroFatias)
                pizza.Adiciona(v[i], QStringLiteral("Causa %1").arg(i + 1), cores.CorFatia(i));
            else
                resto += v[i];
        }
        pizza.Adiciona(resto, QStringLiteral("CATEGORIAS AGRUPADAS"), cores.CorFatia(g.NumeroFatias));
        chart.AdicionaSerie(&pizza);
        chart.Atualiza();
        const TDesenhoGrafico d = chart.Desenho();
        ASSERT_EQ(d.fatias.size(), 7);
        // The merged slice takes the colour that follows the six used, which is the first colour
        // moved towards white.
        EXPECT_EQ(d.fatias.last().cor, CorEmDirecaoAoBranco(cores.Cor(1), 36));
        // seven slices: marks without the sign, the small ones empty
        QStringList textos;
        for (const auto& m : d.marcas) textos << m.texto;
        EXPECT_EQ(textos, (QStringList{"30,00", "20,00", "12,00", "10,00", "8,00", "6,00", "14,00"}));
        const QImage png = SalvaELe(chart.Imagem(chart.size()), QStringLiteral("agrupado-pizza-fatia-agrupada"));
        // the merged slice, the last one, just left of twelve o'clock
        const QRectF r = d.fatias.first().area;
        // A point 8 % of the width to the side and 35 % of the height above the centre lies about
        // 13 degrees from twelve o'clock and inside the circle. The merged slice covers 14 %,
        // about 50 degrees, so the point falls well within it.
        const QPoint dentro(int(r.center().x() - r.width() * 0.08), int(r.center().y() - r.height() * 0.35));
        EXPECT_TRUE(Perto(png.pixelColor(dentro), d.fatias.last().cor, 20));
        // the first slice just right of it
        const QPoint primeira(int(r.center().x() + r.width() * 0.08), int(r.center().y() - r.height() * 0.35));
        EXPECT_TRUE(Perto(png.pixelColor(primeira), cores.CorFatia(0), 20));
    }
    // the dashboard's deaths by cause: horizontal bars with percentage marks at font 6
    {
        TGrafico chart;
        chart.resize(360, 200);
        // Built without a TObjetoGrafico or ConfiguraChart, so the marks, their font and the
        // margins have to be set here.
        auto s = NovaSerieGrafico(u'H');
        s->marcasVisiveis = true;
        s->marcasPercentuais = true;
        s->tamanhoFonteMarcas = 6;
        const double v[] = {6, 3, 2, 1};
        const char* causas[] = {"DIARREIA", "ESMAGAMENTO", "REFUGO", "OUTRAS"};
        for (int i = 0; i < 4; ++i) s->Adiciona(v[i], QString::fromLatin1(causas[i]), cores.CorFatia(i));
        chart.SetMargens(QMargins(1, 4, 1, 1));
        chart.AdicionaSerie(s.get());
        chart.Atualiza();
        const TDesenhoGrafico d = chart.Desenho();
        EXPECT_TRUE(d.horizontal);
        ASSERT_EQ(d.barras.size(), 4);
        EXPECT_LT(d.barras.at(0).area.top(), d.barras.at(1).area.top());  // the first on top
        EXPECT_GT(d.barras.at(0).area.width(), d.barras.at(1).area.width());
        QStringList textos;
        for (const auto& m : d.marcas) textos << m.texto;
        // Each mark is the value's share of the total of 12: 6 gives 50 % and 2 gives 16,67 %.
        // Decimals appear only where the share needs them.
        EXPECT_EQ(textos, (QStringList{"50 %", "25 %", "16,67 %", "8,33 %"}));
        EXPECT_DOUBLE_EQ(d.marcas.first().tamanhoFonte, 6);
        const QImage png = SalvaELe(chart.Imagem(chart.size()), QStringLiteral("painel-barras-horizontais-percentual"));
        EXPECT_TRUE(Perto(png.pixelColor(d.barras.at(0).area.center().toPoint()), cores.CorFatia(0)));
    }
}

}  // namespace

#include "support/BancoFazenda.h"
#include "ui/reports/fvdFormConfigRelGraf2002.h"

namespace {

// The dialog is replaced by a callback that plays the user: it notes the colours the dialog opened
// with, changes the palette and one colour, and returns the result to be tested.
TEST(EditaConfiguracaoGrafico, OnlyOkTakesTheColoursBack) {
    TAmbienteTeste ambiente;
    TBancoFazenda banco{ambiente};
    TConfigRelGraf config;
    config.paletaCor = 0;
    // The farm's own colours start as a copy of palette 1 while palette 0 is in use, so the two
    // sources can be told apart in the result.
    config.coresPersonalizadas = PaletaCores(1);
    EscolhePaleta(config);
    const TConfigRelGraf antes = config;
    const QColor nova(0x10, 0x20, 0x30);
    QList<QColor> recebidas;
    auto escolhe = [&](TfvdFormConfigRelGraf2009& d, int resultado) {
        recebidas = d.CoresSeries();
        d.SetCdPaletaCor(7);
        // The dialog counts series from 1, while the list is indexed from 0, so this colour is
        // expected at position 0 below.
        d.SetCorSerie(1, nova);
        return resultado;
    };
    // cancelled: nothing changes, no redraw
    EXPECT_FALSE(EditaConfiguracaoGrafico(banco.Conexao(), config, nullptr,
                                          [&](TfvdFormConfigRelGraf2009& d) { return escolhe(d, QDialog::Rejected); }));
    EXPECT_EQ(recebidas, PaletaCores(0));  // the dialog opened on the palette in use
    EXPECT_EQ(config.paletaCor, antes.paletaCor);
    EXPECT_EQ(config.coresSerie, antes.coresSerie);
    // confirmed: the farm's own colours become the effective ones
    EXPECT_TRUE(EditaConfiguracaoGrafico(banco.Conexao(), config, nullptr,
                                         [&](TfvdFormConfigRelGraf2009& d) { return escolhe(d, QDialog::Accepted); }));
    EXPECT_EQ(config.paletaCor, 7);
    ASSERT_EQ(config.coresSerie.size(), 6);
    EXPECT_EQ(config.coresSerie.at(0), nova);
    // Only the first colour was changed. The second still comes from the farm's own set, not from
    // palette 0, with which the dialog opened.
    EXPECT_EQ(config.coresSerie.at(1), PaletaCores(1).at(1));
    EXPECT_EQ(TCoresGrafico(config.coresSerie).CorFatia(0), nova);
}

}  // namespace

// The daily gain of a growing phase in kilograms: the set-up's mask "#" would read "0" at every
// tick; the axis takes the decimals of its step instead.
TEST(ConfiguraChart, ASmallRangeUnderAWholeMaskGetsTheDecimalsItsTicksNeed) {
    TObjetoGrafico g;
    g.TipoSerie = u'L';
    g.FormatoValor = QStringLiteral("#,###0.000");
    g.EscalaAutomatica = true;
    TGrafico chart;
    chart.resize(460, 280);
    ConfiguraChart(chart, g, QStringLiteral("Printer"));
    TSerieGrafico& s = g.AdicionaSerieGrafico(CriaSerie(g));
    s.titulo = QStringLiteral("G.P.D.");
    // The values lie between 0.21 and 0.5, so ticks rounded to whole numbers would repeat the same
    // label.
    const double ganhos[] = {0.21, 0.34, 0.48, 0.29, 0.5};
    for (int m = 0; m < 5; ++m) s.Adiciona(ganhos[m], QString::number(m + 1));
    chart.AdicionaSerie(&s);
    chart.Atualiza();
    const QStringList rotulos = chart.Desenho().rotulosEixoValor;
    // At least three labels are asked for, as the checks below would prove little on an almost
    // empty axis.
    ASSERT_GE(rotulos.size(), 3);
    // A set drops repeated texts, so equal sizes mean that each tick reads differently.
    EXPECT_EQ(QSet<QString>(rotulos.begin(), rotulos.end()).size(), rotulos.size()) << rotulos.join(" | ").toStdString();
    for (const QString& r : rotulos) EXPECT_TRUE(r.contains(QLatin1Char(','))) << rotulos.join(" | ").toStdString();
    // whole counts keep whole ticks
    TObjetoGrafico partos;
    partos.TipoSerie = u'B';
    TGrafico outro;
    outro.resize(460, 280);
    ConfiguraChart(outro, partos, QStringLiteral("Printer"));
    TSerieGrafico& p = partos.AdicionaSerieGrafico(CriaSerie(partos));
    // The values go from 10 to 50, so the step is whole and the labels must carry no decimal
    // comma.
    for (int m = 0; m < 5; ++m) p.Adiciona(10 * (m + 1), QString::number(m + 1));
    outro.AdicionaSerie(&p);
    outro.Atualiza();
    for (const QString& r : outro.Desenho().rotulosEixoValor) EXPECT_FALSE(r.contains(QLatin1Char(','))) << r.toStdString();
}

// The average of whole counts ("Desmames", mask "#0") is a fraction: two decimals.
TEST(MetaGrafico, TheAverageOfWholeCountsShowsTwoDecimals) {
    // FormatoMedia derives the average's mask from the graph's own. A mask without decimals is
    // widened to two, so 2.5 reads 2,50 instead of a rounded whole number. A mask that already has
    // decimals is kept, so 27.14 reads 27,1.
    TMeta m;
    m.Formato = QStringLiteral("#0");
    EXPECT_EQ(FormataMascara(2.5, m.FormatoMedia()), QStringLiteral("2,50"));
    m.Formato = QStringLiteral("#,##0.0");
    EXPECT_EQ(FormataMascara(27.14, m.FormatoMedia()), QStringLiteral("27,1"));
}
