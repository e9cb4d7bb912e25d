#pragma once
// The one chart interface of the program. Every chart (the graphs of the analysis centre and
// their printouts, the dashboard's, the lot mortality chart, the feed launch's formula bars)
// draws through TGrafico; the chart library stays inside the .cpp files of this folder.
//
// The series are plain data (TSerieGrafico), owned by whoever builds the graph; the chart
// draws them as they are each time it is laid out, on the widget, into an image or onto any
// painter. Value marks, bars and the horizontal lines are painted by us over the chart
// library's frame, axes, legend, lines, points and pies, so their text is exactly the mask's.
#include <QColor>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QPainter;

struct TPontoGrafico {
    double valor = 0;
    bool nulo = false;  // a bucket without value: no bar, no mark, a line broken there
    QString rotulo;
    QColor cor;  // invalid: the series' colour
};

class TSerieGrafico {
public:
    // 'B' vertical bars, 'L' lines, 'P' pie, 'H' horizontal bars, 'O' points (upper or lower
    // case); any other kind raises EvdErro "O tipo de série informado não é válido!".
    explicit TSerieGrafico(QChar tipo);

    QChar Tipo() const { return m_tipo; }
    QString titulo;
    QColor cor = Qt::black;
    bool visivel = true;
    bool marcasVisiveis = false;
    QString formatoValor;           // mask of the marks (FormataMascara); empty: "#,##0.##"
    double tamanhoFonteMarcas = 7;  // points
    bool marcasPercentuais = false; // marks show the point's share of the series' total
    int larguraLinha = 2;
    int tag = 0;

    void Adiciona(double valor, const QString& rotulo = {}, const QColor& cor = {});
    void AdicionaNulo(const QString& rotulo = {});
    void Limpa() { m_pontos.clear(); }
    int Quantidade() const { return int(m_pontos.size()); }
    const TPontoGrafico& Ponto(int i) const { return m_pontos.at(i); }
    const QList<TPontoGrafico>& Pontos() const { return m_pontos; }
    QColor CorPonto(int i) const;
    double Total() const;  // of the points that are not null
    // The text of the point's mark ("" for a null point).
    QString TextoMarca(int i) const;

private:
    QChar m_tipo;
    QList<TPontoGrafico> m_pontos;
};

// A horizontal line drawn after the plot at a value of the value axis (goal, average).
struct TLinhaHorizontal {
    double valor = 0;
    QColor cor = Qt::black;
    int largura = 1;
};

struct TEixoValor {
    bool automatico = true;
    double minimo = 0, maximo = 0;
};

// What a drawing holds, in its own pixels: read by the tests, the hit tests and the hints.
struct TDesenhoGrafico {
    struct TItem {
        int serie = -1, ponto = -1;
        QRectF area;  // a bar's rectangle; a point's marker; a slice's bounding square
        QColor cor;
    };
    struct TMarca {
        int serie = -1, ponto = -1;
        QString texto;
        QRectF area;
        double tamanhoFonte = 0;
    };
    struct TSegmento {
        int serie = -1;
        QPolygonF pontos;
    };
    struct TLinha {
        double valor = 0, y = 0;
        QColor cor;
    };
    QSizeF tamanho;
    QRectF areaPlotagem;
    QList<TItem> barras, pontos, fatias;
    QList<TSegmento> segmentos;
    QList<TMarca> marcas;  // only the ones with text
    QList<TLinha> linhas;
    bool legendaVisivel = false;
    QStringList legenda;  // one entry per visible series (per slice for a pie)
    QString tituloEixoEsquerdo, tituloEixoInferior;  // as shown ("" when hidden)
    QStringList categorias;
    TEixoValor eixo;  // the range in use
    QStringList rotulosEixoValor;  // the value axis's tick labels as shown
    double margemSuperior = 0;  // pixels
    // The row (column for horizontal bars) the value axis gives for a value (0 for a pie).
    std::function<double(double)> posicaoValor;
    bool horizontal = false, pizza = false;
};

// Creates a series of the kind (see TSerieGrafico).
std::unique_ptr<TSerieGrafico> NovaSerieGrafico(QChar tipo);

class TGrafico : public QWidget {
    Q_OBJECT
public:
    explicit TGrafico(QWidget* parent = nullptr);
    ~TGrafico() override;

    // The series drawn, in order; the chart does not own them. Call Atualiza after changing them.
    void AdicionaSerie(TSerieGrafico* serie);
    void RemoveSeries();
    QList<TSerieGrafico*> Series() const;

    // Bars of several series side by side (true) or drawn over each other (false).
    void SetComparativo(bool v);
    bool Comparativo() const;
    void SetLegendaVisivel(bool v);
    bool LegendaVisivel() const;
    // Percent of the drawing's width (left, right) and height (top, bottom).
    void SetMargens(const QMargins& percentuais);
    QMargins Margens() const;
    // The captions are kept for the hints; shown on the left and bottom axes only when asked.
    void SetTitulosEixos(const QString& valor, const QString& categoria);
    QString TituloEixoValor() const;
    QString TituloEixoCategoria() const;
    void SetMostraTitulosEixos(bool v);
    void SetFormatoEixoValor(const QString& mascara);
    void SetTitulo(const QStringList& linhas);
    void SetLinhasHorizontais(const QList<TLinhaHorizontal>& linhas);
    // Automatic: from the values (zero included); fixed: the limits given.
    void SetEixoValor(const TEixoValor& eixo);
    // The range drawn now, and whether it was automatic.
    TEixoValor EixoValor() const;
    // Runs on every drawing once the range is known (automatic or fixed), before anything is
    // placed on it; its answer is the range drawn (the goal line of the analysis centre's
    // period graphs widens it so the goal shows). Empty: the range as found.
    void SetAjusteEixoValor(std::function<TEixoValor(const TEixoValor&)> ajuste);
    // Hover hints: reported through aoPassarMouse only when on.
    void SetDicasAtivas(bool v);
    void MostraDica(const QString& texto);

    // Series and point under the mouse (-1, -1 for none); reported when it changes.
    std::function<void(int serie, int ponto)> aoPassarMouse;
    // Series and point double-clicked (-1, -1 for none).
    std::function<void(int serie, int ponto)> aoDuploClique;

    // Draws again after the series or the settings changed.
    void Atualiza();
    // What the widget shows now.
    TDesenhoGrafico Desenho() const;
    // Series and point at a position of the widget, (-1, -1) for none.
    std::pair<int, int> PontoEm(const QPointF& posicao) const;

    QImage Imagem(const QSize& pixels) const;
    // Laid out as on a screen of 96 dpi at the size given in millimetres, then drawn scaled
    // into `destino` (device units of the painter: a page, a PDF).
    void Desenha(QPainter& pintor, const QRectF& destino, const QSizeF& milimetros) const;
    // The widget that receives the mouse (tests send their clicks there).
    QWidget* AreaDesenho() const;
    // The texts on screen the chart library had to cut short ("Mê...") for want of room.
    QStringList TextosCortados() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct TPrivado;
    std::unique_ptr<TPrivado> d;
};
