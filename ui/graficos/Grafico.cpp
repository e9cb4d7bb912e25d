/*
 * Turns a list of series into a chart at a given size and tells which point lies under a position.
 * The setters store their values in a TEstado; a TCena built from it does the whole layout in its
 * constructor and leaves the geometry in a TDesenhoGrafico, which TCamada paints over the chart
 * library's drawing and PontoEm searches. Changed chart settings reach the screen when Atualiza
 * builds a new scene, as a resize also does. Imagem and Desenha build a scene of their own at the
 * output size.
 */
#include "ui/graficos/Grafico.h"

#include "core/util/Excecoes.h"
#include "core/util/MascaraNumero.h"

#include <QBarCategoryAxis>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QRegularExpression>
#include <QPieSlice>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

const QColor kCorEixo = QColor(0x6E, 0x6E, 0x6E);  // TColor 7237230
constexpr double kLarguraGrupo = 0.7;              // of a category's width
constexpr double kDpiLayout = 96.0;

// B is vertical bars, H horizontal bars, L a line, P a pie and O separate points. Either case is
// accepted, but the series stores the upper-case letter, and the comparisons further down rely on
// that.
bool tipoValido(QChar t) {
    const QChar u = t.toUpper();
    return u == u'B' || u == u'L' || u == u'P' || u == u'H' || u == u'O';
}

QFont fonte(double pontos, bool negrito = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

QFont fonteEixo() {
    QFont f(QStringLiteral("Arial"));
    // Sized in pixels, like the layout, so axis labels take the same room whatever the screen's
    // resolution.
    f.setPixelSize(11);
    return f;
}

}  // namespace

// ---------------------------------------------------------------- series

TSerieGrafico::TSerieGrafico(QChar tipo) : m_tipo(tipo.toUpper()) {
    if (!tipoValido(tipo)) throw EvdErro(QStringLiteral("O tipo de série informado não é válido!"));
}

std::unique_ptr<TSerieGrafico> NovaSerieGrafico(QChar tipo) { return std::make_unique<TSerieGrafico>(tipo); }

void TSerieGrafico::Adiciona(double valor, const QString& rotulo, const QColor& c) { m_pontos.append({valor, false, rotulo, c}); }

// A null point keeps its place and label among the categories, but it adds nothing to the total,
// gets no bar or mark, and breaks a line in two.
void TSerieGrafico::AdicionaNulo(const QString& rotulo) { m_pontos.append({0, true, rotulo, {}}); }

QColor TSerieGrafico::CorPonto(int i) const {
    const QColor c = m_pontos.at(i).cor;
    // A point added without a valid colour takes the series colour, read at drawing time, so
    // changing the series colour later still reaches it.
    return c.isValid() ? c : cor;
}

double TSerieGrafico::Total() const {
    double t = 0;
    for (const TPontoGrafico& p : m_pontos)
        if (!p.nulo) t += p.valor;
    return t;
}

QString TSerieGrafico::TextoMarca(int i) const {
    const TPontoGrafico& p = m_pontos.at(i);
    if (p.nulo) return {};
    if (marcasPercentuais) {
        // The share is taken of the series total: 25 in a total of 200 gives 12.5 before the mask.
        // A total of 0 gives 0. This branch returns early, so the rule for crowded pies below does
        // not touch percentage marks.
        const double total = Total();
        return FormataMascara(total != 0 ? p.valor * 100.0 / total : 0, QStringLiteral("##0.## %"));
    }
    QString texto = FormataMascara(p.valor, formatoValor.isEmpty() ? QStringLiteral("#,##0.##") : formatoValor);
    int fatias = 0;
    // Just the positive points count, as they are the ones that become slices.
    if (m_tipo == u'P')
        for (const TPontoGrafico& q : m_pontos)
            if (!q.nulo && q.valor > 0) ++fatias;
    if (fatias >= 7) {
        // a crowded pie: the sign goes and the small slices keep no mark
        const qsizetype pc = texto.indexOf(u'%');
        if (pc >= 0) texto.remove(pc, 1);
        texto = texto.trimmed();
        bool ok = false;
        // The number is read back from the formatted text with Brazilian separators, so the limit
        // of 5 applies to what would be shown, not to the slice's share. With seven or more slices
        // "4,9" is dropped and "12,5" stays; a text that does not read as a number is dropped too.
        const double n = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto, &ok);
        if (!ok || n < 5) texto.clear();
    }
    return texto;
}

// ---------------------------------------------------------------- state and layout

namespace {

// All that a drawing depends on, so that screen, image and printer can show the same chart at
// different sizes. The series are borrowed pointers: the chart does not free them, and they must
// be alive whenever a scene is built.
struct TEstado {
    QList<TSerieGrafico*> series;
    bool comparativo = false;
    bool legenda = false;
    // Percentages of the chart's width or height, not pixels: a top margin of 4 on a chart 300
    // high gives 12.
    QMargins margens{1, 4, 1, 1};
    QString tituloValor, tituloCategoria;
    bool mostraTitulos = false;
    QString formatoEixo = QStringLiteral("#");
    QStringList titulo;
    QList<TLinhaHorizontal> linhas;
    TEixoValor eixo;
    std::function<TEixoValor(const TEixoValor&)> ajusteEixo;
};

// The layer painted over the chart: bars, marks and horizontal lines.
class TCamada : public QGraphicsItem {
public:
    // Keeps a pointer into the TCena that made it, so that object has to stay at one address; this
    // is why the widget holds its scene through a unique_ptr.
    explicit TCamada(const TDesenhoGrafico* desenho) : m_desenho(desenho) {}
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_desenho->tamanho); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        const TDesenhoGrafico& d = *m_desenho;
        p->save();
        // One pixel of slack at the top, right and bottom keeps a line on the very edge from being
        // cut. The marks are painted after the restore because they may stand outside the plot
        // area, as those of a pie can.
        p->setClipRect(d.areaPlotagem.adjusted(0, -1, 1, 1));
        for (const TDesenhoGrafico::TItem& b : d.barras) {
            p->setPen(Qt::NoPen);
            p->setBrush(b.cor);
            p->drawRect(b.area);
        }
        // the lines sharp on their pixel row
        p->setRenderHint(QPainter::Antialiasing, false);
        for (const TDesenhoGrafico::TLinha& l : d.linhas) {
            // A pen of width 0 is cosmetic in Qt: one device pixel however the scene is scaled.
            p->setPen(QPen(l.cor, 0));
            p->drawLine(QPointF(d.areaPlotagem.left(), l.y), QPointF(d.areaPlotagem.right(), l.y));
        }
        p->restore();
        p->setPen(Qt::black);
        for (const TDesenhoGrafico::TMarca& m : d.marcas) {
            p->setFont(fonte(m.tamanhoFonte));
            p->drawText(m.area, Qt::AlignCenter, m.texto);
        }
    }

private:
    const TDesenhoGrafico* m_desenho;
};

// One drawing of the state at a size: the chart library's scene and what was drawn on it.
struct TCena {
    QGraphicsScene cena;
    QChart* grafico = nullptr;
    TDesenhoGrafico desenho;
    QList<std::pair<double, double>> angulosFatias;  // start and span of each slice, clockwise from twelve o'clock

    TCena(const TEstado& e, const QSizeF& tamanho);
    std::pair<int, int> PontoEm(const QPointF& p) const;
};

// Rounds up to the next half step of the value's power of ten: 137 becomes 150 and 0.23 becomes
// 0.25. Zero and negative values come back unchanged, since the logarithm needs a positive number;
// for a negative minimum the caller flips the sign before and after.
double arredondaAcima(double v) {
    if (v <= 0) return v;
    const double passo = std::pow(10.0, std::floor(std::log10(v)));
    return std::ceil(v / passo * 2) / 2 * passo;
}

TCena::TCena(const TEstado& e, const QSizeF& tamanho) {
    TDesenhoGrafico& d = desenho;
    d.tamanho = tamanho;
    d.posicaoValor = [](double) { return 0.0; };  // a pie has no value axis
    grafico = new QChart;
    cena.addItem(grafico);
    grafico->setAnimationOptions(QChart::NoAnimation);
    grafico->setBackgroundRoundness(0);
    grafico->setBackgroundBrush(Qt::white);
    grafico->setBackgroundPen(Qt::NoPen);
    grafico->setDropShadowEnabled(false);
    grafico->setPlotAreaBackgroundVisible(true);
    grafico->setPlotAreaBackgroundBrush(Qt::white);
    grafico->setPlotAreaBackgroundPen(Qt::NoPen);
    grafico->setLocalizeNumbers(true);
    grafico->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    grafico->layout()->setContentsMargins(0, 0, 0, 0);
    d.margemSuperior = std::round(tamanho.height() * e.margens.top() / 100.0);
    grafico->setMargins(QMargins(int(std::round(tamanho.width() * e.margens.left() / 100.0)), int(d.margemSuperior),
                                 int(std::round(tamanho.width() * e.margens.right() / 100.0)),
                                 int(std::round(tamanho.height() * e.margens.bottom() / 100.0))));
    if (!e.titulo.isEmpty()) {
        grafico->setTitleFont(fonte(9, true));
        // QChart reads the title as HTML, so the lines are joined with a break tag rather than a
        // newline.
        grafico->setTitle(e.titulo.join(QStringLiteral("<br>")));
    }
    QLegend* legenda = grafico->legend();
    legenda->setVisible(e.legenda);
    legenda->setAlignment(Qt::AlignTop);
    legenda->setFont(fonteEixo());
    legenda->setMarkerShape(QLegend::MarkerShapeRectangle);
    d.legendaVisivel = e.legenda;

    // Holds positions in e.series, not a renumbered list. The series numbers stored in the
    // drawing, and answered by PontoEm, therefore still match the caller's list when some series
    // are hidden.
    QList<int> visiveis;
    for (int i = 0; i < e.series.size(); ++i)
        if (e.series.at(i)->visivel) visiveis << i;

    // a pie takes the whole chart
    int indicePizza = -1;
    // The first visible pie wins, and the other series are then left out of the drawing.
    for (int i : visiveis)
        if (e.series.at(i)->Tipo() == u'P') {
            indicePizza = i;
            break;
        }
    // A null name hides every legend marker of the series; otherwise the first marker takes the
    // name and colour and the rest are hidden. Helper series go through here so that the legend
    // keeps one entry per real series. The legend has markers just for series already in the
    // chart, so addSeries must come first.
    auto escondeMarcadores = [&](QAbstractSeries* s, const QString& nome, const QColor& cor) {
        const QList<QLegendMarker*> marcadores = legenda->markers(s);
        for (int k = 0; k < marcadores.size(); ++k) {
            if (k == 0 && !nome.isNull()) {
                marcadores.at(k)->setLabel(nome);
                marcadores.at(k)->setBrush(cor);
                marcadores.at(k)->setPen(QPen(cor));
            } else {
                marcadores.at(k)->setVisible(false);
            }
        }
    };

    if (indicePizza >= 0) {
        d.pizza = true;
        const TSerieGrafico& s = *e.series.at(indicePizza);
        auto* pizza = new QPieSeries;
        pizza->setPieSize(0.7);
        double total = 0;
        for (const TPontoGrafico& p : s.Pontos())
            if (!p.nulo && p.valor > 0) total += p.valor;
        grafico->addSeries(pizza);
        for (int k = 0; k < s.Quantidade(); ++k) {
            const TPontoGrafico& p = s.Ponto(k);
            // Null, zero and negative points make no slice. The geometry loop below skips the same
            // points, so its slices line up with those drawn here.
            if (p.nulo || p.valor <= 0) continue;
            auto* fatia = pizza->append(p.rotulo, p.valor);
            fatia->setColor(s.CorPonto(k));
            fatia->setPen(Qt::NoPen);
            fatia->setLabelVisible(false);
            d.legenda << p.rotulo;
        }
        // The plot area is right just after the layout has run at the final size, and activate
        // makes it run now instead of at a later event.
        grafico->resize(tamanho);
        grafico->layout()->activate();
        d.areaPlotagem = grafico->plotArea();
        const QRectF a = d.areaPlotagem;
        // The chart library draws the slices, but marks and hit tests use this radius, so the 0.7
        // must equal the one given to setPieSize. A plot area of 400 by 300 gives a radius of 105.
        const double raio = 0.7 * std::min(a.width(), a.height()) / 2;
        const QPointF centro = a.center();
        double angulo = 0;  // degrees clockwise from twelve o'clock
        for (int k = 0; k < s.Quantidade(); ++k) {
            const TPontoGrafico& p = s.Ponto(k);
            if (p.nulo || p.valor <= 0 || total <= 0) continue;
            // Slices follow each other clockwise: values 30 and 90 span 90 and 270 degrees, the
            // second starting where the first ends. The stored number k is the point's own index,
            // with skipped points still counted.
            const double vao = 360.0 * p.valor / total;
            d.fatias.append({indicePizza, k, QRectF(centro.x() - raio, centro.y() - raio, 2 * raio, 2 * raio), s.CorPonto(k)});
            angulosFatias.append({angulo, vao});
            if (s.marcasVisiveis) {
                const QString texto = s.TextoMarca(k);
                if (!texto.isEmpty()) {
                    const double meio = qDegreesToRadians(angulo + vao / 2);
                    // The mark is centred 10 px outside the rim, on the slice's middle angle.
                    // Angles start at twelve o'clock, so the sine gives x, and the cosine is
                    // subtracted because y grows downwards.
                    const QPointF ponto(centro.x() + (raio + 10) * std::sin(meio), centro.y() - (raio + 10) * std::cos(meio));
                    const QFontMetricsF m(fonte(s.tamanhoFonteMarcas));
                    QRectF r(0, 0, m.horizontalAdvance(texto) + 4, m.height());
                    r.moveCenter(ponto);
                    d.marcas.append({indicePizza, k, texto, r, s.tamanhoFonteMarcas});
                }
            }
            angulo += vao;
        }
        auto* camada = new TCamada(&d);
        camada->setZValue(1000);
        cena.addItem(camada);
        // Fixed to the asked size, since a scene otherwise takes its rectangle from its items and
        // a mark outside the chart would change the scale of the output.
        cena.setSceneRect(QRectF(QPointF(0, 0), tamanho));
        return;
    }

    bool horizontal = false;
    int n = 0;
    for (int i : visiveis) {
        // One visible H series is enough to turn the whole chart, vertical bar and line series
        // included. The longest series sets the number of categories.
        horizontal = horizontal || e.series.at(i)->Tipo() == u'H';
        n = std::max(n, e.series.at(i)->Quantidade());
    }
    d.horizontal = horizontal;
    for (int k = 0; k < n; ++k) {
        QString rotulo;
        // Each category takes the first non-empty label found among the visible series, so a
        // series without labels can borrow those of another.
        for (int i : visiveis)
            if (k < e.series.at(i)->Quantidade() && !e.series.at(i)->Ponto(k).rotulo.isEmpty()) {
                rotulo = e.series.at(i)->Ponto(k).rotulo;
                break;
            }
        d.categorias << rotulo;
    }

    // the value range
    TEixoValor eixo = e.eixo;
    if (eixo.automatico) {
        // Both ends start at 0, so an automatic axis includes zero. Values up to 120 with marks on
        // become 129.6 with the extra room, and then 150 after rounding up. If the points are all
        // zero or null the range becomes 0 to 1.
        double minimo = 0, maximo = 0;
        bool marcas = false;
        for (int i : visiveis)
            for (const TPontoGrafico& p : e.series.at(i)->Pontos())
                if (!p.nulo) {
                    minimo = std::min(minimo, p.valor);
                    maximo = std::max(maximo, p.valor);
                    marcas = marcas || e.series.at(i)->marcasVisiveis;
                }
        if (marcas) maximo += (maximo - minimo) * 0.08;  // room for the marks above the tallest bar
        if (maximo <= minimo) maximo = minimo + 1;
        eixo.minimo = minimo < 0 ? -arredondaAcima(-minimo) : minimo;
        eixo.maximo = arredondaAcima(maximo);
    } else if (eixo.maximo <= eixo.minimo) {
        // An inverted fixed range is flattened onto its minimum. The chart's own axis still gets a
        // width of 1 below, while posValor sees equal ends and puts every value at the start of
        // the axis.
        eixo.maximo = eixo.minimo;
    }
    d.eixo = eixo;

    auto* eixoCategoria = new QBarCategoryAxis;
    // The padding is done on a copy, so d.categorias keeps the labels as given. "A", an empty
    // label and "A" become "A", one blank, and "A" followed by a blank.
    QStringList categorias = d.categorias;
    // the chart library refuses empty and repeated categories: blanks keep them apart
    for (int k = 0; k < categorias.size(); ++k) {
        if (categorias.at(k).isEmpty()) categorias[k] = QStringLiteral(" ");
        while (categorias.indexOf(categorias.at(k)) != k) categorias[k] += QChar(u' ');
    }
    // horizontal bars read from the top down; the axis counts from the bottom up
    if (horizontal) std::reverse(categorias.begin(), categorias.end());
    if (categorias.isEmpty()) categorias << QString();
    eixoCategoria->append(categorias);
    auto* eixoValor = new QValueAxis;
    eixoValor->setRange(eixo.minimo, eixo.maximo > eixo.minimo ? eixo.maximo : eixo.minimo + 1);
    if (eixo.automatico) {
        // round steps on the axis
        eixoValor->applyNiceNumbers();
        // applyNiceNumbers may widen the range, so it is read back; bars placed by the earlier
        // figures would not match the printed ticks.
        eixo.minimo = eixoValor->min();
        eixo.maximo = eixoValor->max();
        d.eixo = eixo;
    }
    if (e.ajusteEixo) {
        // The hook gets the range after rounding, and its answer is taken as it is, except that a
        // maximum below the minimum is raised to it. If the answer clears automatico, the axis is
        // given 6 ticks below.
        eixo = e.ajusteEixo(eixo);
        if (eixo.maximo < eixo.minimo) eixo.maximo = eixo.minimo;
        eixoValor->setRange(eixo.minimo, eixo.maximo > eixo.minimo ? eixo.maximo : eixo.minimo + 1);
        d.eixo = eixo;
    }
    for (QAbstractAxis* a : {static_cast<QAbstractAxis*>(eixoCategoria), static_cast<QAbstractAxis*>(eixoValor)}) {
        a->setLinePen(QPen(kCorEixo, 1));
        a->setGridLineVisible(false);
        a->setMinorGridLineVisible(false);
        a->setLabelsFont(fonteEixo());
        a->setLabelsColor(Qt::black);
        a->setTitleFont(fonteEixo());
        a->setTitleBrush(Qt::black);
    }
    if (!eixo.automatico) eixoValor->setTickCount(6);
    {
        // a mask without decimals: whole steps, so no two ticks read the same
        const qsizetype ponto = e.formatoEixo.indexOf(u'.');
        const double faixa = eixoValor->max() - eixoValor->min();
        // A range from 0 to 4 gets 5 ticks, one per unit. Ranges wider than 10, or with a
        // fractional width, keep the tick count they had.
        if (ponto < 0 && faixa > 0 && faixa <= 10 && std::floor(faixa) == faixa) eixoValor->setTickCount(int(faixa) + 1);
    }
    {
        // the mask's decimals, more when the step between ticks needs them (a 0,2-0,5 kg gain
        // under "#" would read "0" at every tick)
        const qsizetype ponto = e.formatoEixo.indexOf(u'.');
        // Digits after the mask's point set the starting number of decimals. A step of 0.25 under
        // a mask without decimals goes 0.25, 2.5, 25, which is whole at two decimals, so the label
        // format becomes %.2f. The search stops at four decimals.
        int casas = ponto < 0 ? 0 : int(e.formatoEixo.mid(ponto + 1).count(QRegularExpression(QStringLiteral("[0#]"))));
        const int ticks = eixoValor->tickCount();
        const double passo = ticks > 1 ? (eixoValor->max() - eixoValor->min()) / (ticks - 1) : 0;
        if (passo > 0)
            while (casas < 4 && std::abs(passo * std::pow(10.0, casas) - std::round(passo * std::pow(10.0, casas))) > 1e-6) ++casas;
        eixoValor->setLabelFormat(QStringLiteral("%.%1f").arg(casas));
        const QLocale local(QLocale::Portuguese, QLocale::Brazil);
        for (int k = 0; k < ticks; ++k) d.rotulosEixoValor << local.toString(eixoValor->min() + k * passo, 'f', casas);
    }
    if (e.mostraTitulos) {
        eixoValor->setTitleText(e.tituloValor);
        eixoCategoria->setTitleText(e.tituloCategoria);
        (horizontal ? d.tituloEixoInferior : d.tituloEixoEsquerdo) = e.tituloValor;
        (horizontal ? d.tituloEixoEsquerdo : d.tituloEixoInferior) = e.tituloCategoria;
    }
    grafico->addAxis(eixoCategoria, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    grafico->addAxis(eixoValor, horizontal ? Qt::AlignBottom : Qt::AlignLeft);

    // every series: a carrier of its legend entry, then what the chart library draws
    QAbstractSeries* referencia = nullptr;  // positions come from the chart library's own mapping
    for (int i : visiveis) {
        const TSerieGrafico& s = *e.series.at(i);
        const QChar t = s.Tipo();
        if (t == u'B' || t == u'H') {
            // The bar series carries just zeros. It supplies the legend entry and gives
            // mapToPosition a series to work with, while TCamada paints the real rectangles, each
            // in its point's colour.
            QAbstractBarSeries* portador = t == u'H' ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                                     : static_cast<QAbstractBarSeries*>(new QBarSeries);
            auto* conjunto = new QBarSet(s.titulo);
            conjunto->setColor(s.cor);
            conjunto->setPen(Qt::NoPen);
            for (int k = 0; k < n; ++k) *conjunto << 0.0;  // the bars themselves are ours
            portador->append(conjunto);
            grafico->addSeries(portador);
            portador->attachAxis(eixoCategoria);
            portador->attachAxis(eixoValor);
            if (!referencia) referencia = portador;
            d.legenda << s.titulo;
            continue;
        }
        if (t == u'L') {
            auto* portador = new QLineSeries;
            portador->setName(s.titulo);
            portador->setColor(s.cor);
            grafico->addSeries(portador);
            portador->attachAxis(eixoCategoria);
            portador->attachAxis(eixoValor);
            if (!referencia) referencia = portador;
            // one piece per run of points that are not null; a piece takes its last point's colour
            for (int k = 1; k < s.Quantidade(); ++k) {
                // A null at either end drops the piece: with values at 0, 1 and 3 and a null at 2,
                // just the stretch from 0 to 1 is drawn.
                if (s.Ponto(k).nulo || s.Ponto(k - 1).nulo) continue;
                auto* trecho = new QLineSeries;
                trecho->setPen(QPen(s.CorPonto(k), s.larguraLinha));
                trecho->append(k - 1, s.Ponto(k - 1).valor);
                trecho->append(k, s.Ponto(k).valor);
                grafico->addSeries(trecho);
                trecho->attachAxis(eixoCategoria);
                trecho->attachAxis(eixoValor);
                escondeMarcadores(trecho, QString(), {});
            }
            d.legenda << s.titulo;
            continue;
        }
        // 'O': one scatter per colour, the first also the legend's
        auto* portador = new QScatterSeries;
        portador->setName(s.titulo);
        portador->setColor(s.cor);
        portador->setMarkerSize(8);
        grafico->addSeries(portador);
        portador->attachAxis(eixoCategoria);
        portador->attachAxis(eixoValor);
        if (!referencia) referencia = portador;
        QHash<QRgb, QScatterSeries*> porCor;
        for (int k = 0; k < s.Quantidade(); ++k) {
            if (s.Ponto(k).nulo) continue;
            const QColor c = s.CorPonto(k);
            // Looking up a new colour inserts a null pointer, and the reference lets the new
            // scatter be stored in that same entry. Later points of the colour then join it.
            QScatterSeries*& alvo = porCor[c.rgba()];
            if (!alvo) {
                alvo = new QScatterSeries;
                alvo->setColor(c);
                alvo->setBorderColor(c);
                alvo->setMarkerSize(8);
                grafico->addSeries(alvo);
                alvo->attachAxis(eixoCategoria);
                alvo->attachAxis(eixoValor);
                escondeMarcadores(alvo, QString(), {});
            }
            alvo->append(k, s.Ponto(k).valor);
        }
        d.legenda << s.titulo;
    }

    // Every position below comes from the plot area or from mapToPosition, so the final size and
    // the layout must be settled first.
    grafico->resize(tamanho);
    grafico->layout()->activate();
    d.areaPlotagem = grafico->plotArea();
    if (!horizontal) {
        // a short chart keeps as many value labels as fit between its ticks: the chart library
        // cuts a label that does not fit down to "..."
        const double porRotulo = QFontMetricsF(fonteEixo()).height() + 8;
        // A plot area 90 px high with 22 px per label has room for 4 ticks; 2 are kept however
        // short the chart is. Fewer labels can change the layout, hence the second activate and
        // the new reading of the plot area.
        const int cabem = std::max(2, int(d.areaPlotagem.height() / porRotulo));
        if (eixoValor->tickCount() > cabem) {
            eixoValor->setTickCount(cabem);
            grafico->layout()->activate();
            d.areaPlotagem = grafico->plotArea();
        }
    }
    const QRectF a = d.areaPlotagem;
    // Bars grow from zero when the axis contains it, otherwise from the nearer end: an axis of 10
    // to 50 starts them at 10, one of -30 to -5 at -5. The max keeps the upper limit from falling
    // below the lower one, which std::clamp requires.
    const double base = std::clamp(0.0, eixo.minimo, std::max(eixo.minimo, eixo.maximo));
    // a value's position along the value axis, and a category's centre along the other
    auto posValor = [&](double v) {
        // A flat range, or a chart without series, has nothing to map, so every value falls on the
        // start of the axis.
        if (eixo.maximo <= eixo.minimo || !referencia) return horizontal ? a.left() : a.bottom();
        return horizontal ? grafico->mapToPosition(QPointF(v, 0), referencia).x() : grafico->mapToPosition(QPointF(0, v), referencia).y();
    };
    auto posCategoria = [&](double k) {
        if (!referencia) return horizontal ? a.top() : a.left();
        // The categories were reversed for horizontal bars, so the index is too: with four
        // categories, number 0 maps to position 3, the top one.
        return horizontal ? grafico->mapToPosition(QPointF(0, n - 1 - k), referencia).y()
                          : grafico->mapToPosition(QPointF(k, 0), referencia).x();
    };
    const double passo = n > 0 ? (horizontal ? a.height() : a.width()) / n : 0;
    {
        // the axis is linear: two of its positions give every other
        const double p0 = posValor(eixo.minimo), p1 = posValor(eixo.maximo), v0 = eixo.minimo, v1 = eixo.maximo;
        // The function is kept in the drawing and called after this constructor has ended, so it
        // captures copies of four numbers and no reference to a local.
        d.posicaoValor = [p0, p1, v0, v1](double v) { return v1 > v0 ? p0 + (v - v0) / (v1 - v0) * (p1 - p0) : p0; };
    }
    QList<int> barrasVisiveis;
    for (int i : visiveis)
        if (e.series.at(i)->Tipo() == u'B' || e.series.at(i)->Tipo() == u'H') barrasVisiveis << i;
    // In comparative mode the bar series share each category side by side. Otherwise they take the
    // same place at full width, and later series are painted over earlier ones.
    const int lado = e.comparativo ? std::max<int>(1, int(barrasVisiveis.size())) : 1;
    for (int i : visiveis) {
        const TSerieGrafico& s = *e.series.at(i);
        const QChar t = s.Tipo();
        const QFontMetricsF m(fonte(s.tamanhoFonteMarcas));
        // Adds a mark beside its anchor with a 3 px gap, to the right for horizontal bars and
        // above for the rest. Series with marks off and points with an empty text add nothing.
        auto marca = [&](int k, const QPointF& ancora, bool aDireita) {
            if (!s.marcasVisiveis) return;
            const QString texto = s.TextoMarca(k);
            if (texto.isEmpty()) return;
            QRectF r(0, 0, m.horizontalAdvance(texto) + 4, m.height());
            if (aDireita)
                r.moveCenter(QPointF(ancora.x() + 3 + r.width() / 2, ancora.y()));
            else
                r.moveCenter(QPointF(ancora.x(), ancora.y() - 3 - r.height() / 2));
            d.marcas.append({i, k, texto, r, s.tamanhoFonteMarcas});
        };
        if (t == u'B' || t == u'H') {
            const int j = e.comparativo ? int(barrasVisiveis.indexOf(i)) : 0;
            // In a category 100 px wide the group takes 70. Two comparative series get 35 each,
            // the first starting 35 left of the centre and the second at the centre.
            const double largura = passo * kLarguraGrupo / lado;
            for (int k = 0; k < s.Quantidade(); ++k) {
                const TPontoGrafico& p = s.Ponto(k);
                if (p.nulo) continue;
                const double ini = posCategoria(k) - passo * kLarguraGrupo / 2 + j * largura;
                // A value beyond the axis gives a bar that stops at the axis end, while its mark
                // still shows the real number.
                const double v0 = posValor(base), v1 = posValor(std::clamp(p.valor, eixo.minimo, std::max(eixo.minimo, eixo.maximo)));
                QRectF r = horizontal ? QRectF(QPointF(std::min(v0, v1), ini), QPointF(std::max(v0, v1), ini + largura))
                                      : QRectF(QPointF(ini, std::min(v0, v1)), QPointF(ini + largura, std::max(v0, v1)));
                d.barras.append({i, k, r, s.CorPonto(k)});
                if (horizontal)
                    marca(k, QPointF(r.right(), r.center().y()), true);
                else
                    marca(k, QPointF(r.center().x(), p.valor >= base ? r.top() : r.bottom()), false);
            }
        } else {
            QPolygonF trecho;
            // Runs one step past the last point so that the final run is closed by the same code
            // as a run ended by a null. The end test comes first in the condition, because Ponto
            // must not be asked for that extra index.
            for (int k = 0; k <= s.Quantidade(); ++k) {
                if (k == s.Quantidade() || s.Ponto(k).nulo) {
                    if (t == u'L' && !trecho.isEmpty()) d.segmentos.append({i, trecho});
                    trecho.clear();
                    continue;
                }
                const QPointF ponto(posCategoria(k), posValor(s.Ponto(k).valor));
                trecho << ponto;
                if (t == u'O') d.pontos.append({i, k, QRectF(ponto - QPointF(4, 4), QSizeF(8, 8)), s.CorPonto(k)});
                marca(k, ponto, false);
            }
        }
    }
    // A value of zero or less draws no line. The others are held inside the plot area when they
    // pass the axis end, and rounded so that the line falls on one pixel row.
    for (const TLinhaHorizontal& l : e.linhas)
        if (l.valor > 0) {
            const double y = std::round(std::clamp(posValor(l.valor), a.top(), a.bottom()));
            d.linhas.append({l.valor, y, l.cor});
        }
    auto* camada = new TCamada(&d);
    camada->setZValue(1000);
    cena.addItem(camada);
    cena.setSceneRect(QRectF(QPointF(0, 0), tamanho));
}

// Answers the series and point under a scene position, or -1 for both. Bars are searched from the
// last to the first because later ones are painted on top. Scatter points accept 2 px around their
// area and line vertices a distance of 5 px, since the exact shapes would be hard to hit.
std::pair<int, int> TCena::PontoEm(const QPointF& p) const {
    const TDesenhoGrafico& d = desenho;
    for (qsizetype k = d.barras.size() - 1; k >= 0; --k)
        if (d.barras.at(k).area.contains(p)) return {d.barras.at(k).serie, d.barras.at(k).ponto};
    for (const TDesenhoGrafico::TItem& it : d.pontos)
        if (it.area.adjusted(-2, -2, 2, 2).contains(p)) return {it.serie, it.ponto};
    for (const TDesenhoGrafico::TSegmento& s : d.segmentos)
        for (const QPointF& q : s.pontos)
            if (std::hypot(q.x() - p.x(), q.y() - p.y()) <= 5) {
                // the point's index: its category
                const double passo = d.areaPlotagem.width() / std::max<qsizetype>(1, d.categorias.size());
                return {s.serie, int((q.x() - d.areaPlotagem.left()) / passo)};
            }
    if (!d.fatias.isEmpty()) {
        const QRectF r = d.fatias.first().area;
        const QPointF c = r.center();
        const double dx = p.x() - c.x(), dy = p.y() - c.y();
        if (std::hypot(dx, dy) > r.width() / 2) return {-1, -1};
        // Swapping the arguments and negating y makes the angle run clockwise from twelve o'clock,
        // as the stored slices do. A position straight to the right gives 90; one straight to the
        // left gives -90, which becomes 270.
        double angulo = qRadiansToDegrees(std::atan2(dx, -dy));
        if (angulo < 0) angulo += 360;
        for (qsizetype k = 0; k < d.fatias.size(); ++k)
            if (angulo >= angulosFatias.at(k).first && angulo < angulosFatias.at(k).first + angulosFatias.at(k).second)
                return {d.fatias.at(k).serie, d.fatias.at(k).ponto};
    }
    return {-1, -1};
}

}  // namespace

// ---------------------------------------------------------------- widget

struct TGrafico::TPrivado {
    TEstado estado;
    std::unique_ptr<TCena> cena;
    QGraphicsView* vista = nullptr;
    bool dicas = false;
    std::pair<int, int> sobMouse{-1, -1};
};

TGrafico::TGrafico(QWidget* parent) : QWidget(parent), d(std::make_unique<TPrivado>()) {
    d->vista = new QGraphicsView(this);
    d->vista->setFrameShape(QFrame::NoFrame);
    d->vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->vista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->vista->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    d->vista->setRenderHint(QPainter::Antialiasing);
    d->vista->viewport()->setMouseTracking(true);
    d->vista->viewport()->installEventFilter(this);
    auto* caixa = new QHBoxLayout(this);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->addWidget(d->vista);
    // Builds the first scene at once, so d->cena is set for the rest of the widget's life; Desenho
    // and PontoEm use it without a null test.
    Atualiza();
}

TGrafico::~TGrafico() {
    // The scene goes away with d, but the view is a child widget that the QWidget destructor
    // deletes afterwards, so it must let go of the scene first.
    d->vista->setScene(nullptr);
}

void TGrafico::AdicionaSerie(TSerieGrafico* serie) {
    // A null or repeated pointer is ignored.
    if (serie && !d->estado.series.contains(serie)) d->estado.series << serie;
}
// A built scene keeps no pointer to the series, so the chart stays on screen after this. Series
// must be taken out of the list before they are freed, as the next resize would read them.
void TGrafico::RemoveSeries() { d->estado.series.clear(); }
QList<TSerieGrafico*> TGrafico::Series() const { return d->estado.series; }
void TGrafico::SetComparativo(bool v) { d->estado.comparativo = v; }
bool TGrafico::Comparativo() const { return d->estado.comparativo; }
void TGrafico::SetLegendaVisivel(bool v) { d->estado.legenda = v; }
bool TGrafico::LegendaVisivel() const { return d->estado.legenda; }
void TGrafico::SetMargens(const QMargins& m) { d->estado.margens = m; }
QMargins TGrafico::Margens() const { return d->estado.margens; }
void TGrafico::SetTitulosEixos(const QString& valor, const QString& categoria) {
    d->estado.tituloValor = valor;
    d->estado.tituloCategoria = categoria;
}
QString TGrafico::TituloEixoValor() const { return d->estado.tituloValor; }
QString TGrafico::TituloEixoCategoria() const { return d->estado.tituloCategoria; }
void TGrafico::SetMostraTitulosEixos(bool v) { d->estado.mostraTitulos = v; }
void TGrafico::SetFormatoEixoValor(const QString& mascara) { d->estado.formatoEixo = mascara; }
void TGrafico::SetTitulo(const QStringList& linhas) { d->estado.titulo = linhas; }
void TGrafico::SetLinhasHorizontais(const QList<TLinhaHorizontal>& linhas) { d->estado.linhas = linhas; }
void TGrafico::SetEixoValor(const TEixoValor& eixo) { d->estado.eixo = eixo; }
void TGrafico::SetAjusteEixoValor(std::function<TEixoValor(const TEixoValor&)> ajuste) { d->estado.ajusteEixo = std::move(ajuste); }
TEixoValor TGrafico::EixoValor() const {
    // Answers the range as drawn, after rounding and the adjustment hook, not the one asked for.
    // The automatic flag is taken from the setting because the hook may have changed it in the
    // drawing.
    TEixoValor e = d->cena ? d->cena->desenho.eixo : d->estado.eixo;
    e.automatico = d->estado.eixo.automatico;
    return e;
}
void TGrafico::SetDicasAtivas(bool v) { d->dicas = v; }

void TGrafico::MostraDica(const QString& texto) {
    if (texto.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), texto, d->vista->viewport());
}

void TGrafico::Atualiza() {
    // At least 10 by 10, so a widget not yet laid out still gives the chart a usable area.
    const QSize tamanho = size().expandedTo(QSize(10, 10));
    auto nova = std::make_unique<TCena>(d->estado, QSizeF(tamanho));
    // The view moves to the new scene before the old one is destroyed by the assignment below. The
    // remembered point is cleared because its numbers may mean another point now.
    d->vista->setScene(&nova->cena);
    d->cena = std::move(nova);
    d->sobMouse = {-1, -1};
}

TDesenhoGrafico TGrafico::Desenho() const { return d->cena->desenho; }

std::pair<int, int> TGrafico::PontoEm(const QPointF& posicao) const {
    // The position is in the viewport's coordinates, as the mouse events in eventFilter deliver
    // it.
    return d->cena->PontoEm(d->vista->mapToScene(posicao.toPoint()));
}

QImage TGrafico::Imagem(const QSize& pixels) const {
    QImage imagem(pixels, QImage::Format_ARGB32);
    imagem.fill(Qt::white);
    // The chart is laid out again at the image's size instead of scaling the screen's scene, so
    // fonts and margins suit the new size.
    TCena cena(d->estado, QSizeF(pixels));
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    cena.cena.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)), cena.cena.sceneRect());
    return imagem;
}

void TGrafico::Desenha(QPainter& pintor, const QRectF& destino, const QSizeF& milimetros) const {
    // The paper size decides the layout: 254 mm is 10 inches, or 960 px at 96 per inch. The result
    // is then stretched over destino, ignoring proportions, so destino should have the shape given
    // in milimetros.
    const QSizeF pixels(milimetros.width() / 25.4 * kDpiLayout, milimetros.height() / 25.4 * kDpiLayout);
    TCena cena(d->estado, pixels);
    cena.cena.render(&pintor, destino, cena.cena.sceneRect(), Qt::IgnoreAspectRatio);
}

QWidget* TGrafico::AreaDesenho() const { return d->vista->viewport(); }

QStringList TGrafico::TextosCortados() const {
    QStringList r;
    if (!d->vista->scene()) return r;
    for (QGraphicsItem* i : d->vista->scene()->items()) {
        if (!i->isVisible()) continue;
        QString t;
        if (auto* x = dynamic_cast<QGraphicsTextItem*>(i)) t = x->toPlainText();
        else if (auto* x = dynamic_cast<QGraphicsSimpleTextItem*>(i)) t = x->text();
        // Finds texts that hold an ellipsis, which is how the chart library marks a cut label. A
        // text written with three dots by the caller is listed too; the marks are not, as TCamada
        // paints them without text items.
        if (t.contains(QStringLiteral("...")) || t.contains(QChar(0x2026))) r << t;
    }
    return r;
}

void TGrafico::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Atualiza();
}

bool TGrafico::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == d->vista->viewport()) {
        if (evento->type() == QEvent::MouseButtonDblClick) {
            const auto* m = static_cast<QMouseEvent*>(evento);
            const auto [serie, ponto] = PontoEm(m->position());
            // A double click away from every point is reported as well, with -1 for both numbers.
            if (aoDuploClique) aoDuploClique(serie, ponto);
            return true;
        } else if (evento->type() == QEvent::MouseMove && d->dicas) {
            const auto* m = static_cast<QMouseEvent*>(evento);
            const std::pair<int, int> sob = PontoEm(m->position());
            // The callback runs when the point under the mouse changes, not at every move. Leaving
            // a point reports -1 for both, which lets the owner take down its hint.
            if (sob != d->sobMouse) {
                d->sobMouse = sob;
                if (aoPassarMouse) aoPassarMouse(sob.first, sob.second);
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
