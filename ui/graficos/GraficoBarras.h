#pragma once
// Horizontal bars in one or more series, a label per category, values shown at the bars'
// ends: a small widget on the chart interface (TGrafico), for forms that only need this.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class TGrafico;
class TSerieGrafico;

class TGraficoBarras : public QWidget {
    Q_OBJECT
public:
    struct TSerie {
        QString nome;
        QList<double> valores;  // one per category, in the categories' order
        QColor cor;             // invalid: the palette's next colour
    };

    explicit TGraficoBarras(QWidget* parent = nullptr);
    ~TGraficoBarras() override;

    // Removes every series and category.
    void Limpa();
    // The categories, drawn from the top down in the order given.
    void SetCategorias(const QStringList& categorias);
    QStringList Categorias() const { return m_categorias; }
    void AdicionaSerie(const TSerie& serie);
    QList<TSerie> Series() const { return m_series; }
    void SetTitulo(const QString& titulo);
    QString Titulo() const { return m_titulo; }
    // Values at the bars' ends, with the decimals given.
    void SetMostraValores(bool mostra, int decimais = 0);
    // The legend only makes sense with more than one series; off by default.
    void SetMostraLegenda(bool mostra);
    // One series drawn with a colour of the palette per category (a formula's lines).
    void SetCoresPorCategoria(bool v);
    // One series drawn with the colours given, one per category in order (a formula's
    // palette); an empty list goes back to the palette of SetCoresPorCategoria.
    void SetCoresCategorias(const QList<QColor>& cores);

    // The fixed palette the series take their colours from, in order.
    static QList<QColor> Paleta();

    // The chart it draws on.
    TGrafico* Grafico() const { return m_grafico; }

private:
    void redesenha();
    TGrafico* m_grafico = nullptr;
    std::vector<std::unique_ptr<TSerieGrafico>> m_desenhadas;
    QStringList m_categorias;
    QList<TSerie> m_series;
    QString m_titulo;
    QList<QColor> m_coresCategorias;
    bool m_valores = true, m_legenda = false, m_coresPorCategoria = false;
    int m_decimais = 0;
};
