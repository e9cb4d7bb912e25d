#include "ui/graficos/GraficoBarras.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLocale>
#include <QBarSet>
#include <QValueAxis>

struct TGraficoBarras::TPrivado {
    QChart* grafico = nullptr;
    QChartView* vista = nullptr;
};

TGraficoBarras::TGraficoBarras(QWidget* parent) : QWidget(parent), d(new TPrivado) {
    d->grafico = new QChart;
    d->grafico->setAnimationOptions(QChart::NoAnimation);
    d->grafico->legend()->setVisible(false);
    d->grafico->setMargins(QMargins(2, 2, 2, 2));
    d->grafico->setBackgroundRoundness(0);
    d->vista = new QChartView(d->grafico, this);
    d->vista->setRenderHint(QPainter::Antialiasing);
    auto* caixa = new QHBoxLayout(this);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->addWidget(d->vista);
}

TGraficoBarras::~TGraficoBarras() { delete d; }

QList<QColor> TGraficoBarras::Paleta() {
    return {QColor(0x4F, 0x81, 0xBD), QColor(0xC0, 0x50, 0x4D), QColor(0x9B, 0xBB, 0x59), QColor(0x80, 0x64, 0xA2),
            QColor(0x4B, 0xAC, 0xC6), QColor(0xF7, 0x96, 0x46), QColor(0x2C, 0x4D, 0x75), QColor(0x77, 0x2C, 0x2A),
            QColor(0x5F, 0x75, 0x30), QColor(0x27, 0x6A, 0x7C)};
}

void TGraficoBarras::Limpa() {
    m_categorias.clear();
    m_series.clear();
    redesenha();
}

void TGraficoBarras::SetCategorias(const QStringList& categorias) {
    m_categorias = categorias;
    redesenha();
}

void TGraficoBarras::AdicionaSerie(const TSerie& serie) {
    TSerie s = serie;
    if (!s.cor.isValid()) {
        const QList<QColor> p = Paleta();
        s.cor = p.at(m_series.size() % p.size());
    }
    m_series << s;
    redesenha();
}

void TGraficoBarras::SetTitulo(const QString& titulo) {
    m_titulo = titulo;
    d->grafico->setTitle(titulo);
}

void TGraficoBarras::SetMostraValores(bool mostra, int decimais) {
    m_valores = mostra;
    m_decimais = decimais;
    redesenha();
}

void TGraficoBarras::SetMostraLegenda(bool mostra) {
    m_legenda = mostra;
    d->grafico->legend()->setVisible(mostra);
}

void TGraficoBarras::SetCoresPorCategoria(bool v) {
    m_coresPorCategoria = v;
    redesenha();
}

void TGraficoBarras::redesenha() {
    QChart* g = d->grafico;
    g->removeAllSeries();
    for (QAbstractAxis* eixo : g->axes()) {
        g->removeAxis(eixo);
        delete eixo;
    }
    if (m_categorias.isEmpty() || m_series.isEmpty()) return;
    // the chart draws the first category at the bottom; ours reads from the top
    QStringList categorias = m_categorias;
    std::reverse(categorias.begin(), categorias.end());
    QAbstractBarSeries* barras = nullptr;
    double maximo = 0;
    const int n = int(m_categorias.size());
    if (m_coresPorCategoria && m_series.size() == 1) {
        // one set per category, stacked: each bar takes the full width and a colour of its own
        barras = new QHorizontalStackedBarSeries;
        const TSerie& s = m_series.first();
        const QList<QColor> p = Paleta();
        for (int i = 0; i < n; ++i) {
            auto* conjunto = new QBarSet(m_categorias.at(i));
            const QColor cor = p.at(i % p.size());
            conjunto->setColor(cor);
            conjunto->setBorderColor(cor.darker(120));
            for (int j = n - 1; j >= 0; --j) *conjunto << (j == i ? s.valores.value(i) : 0.0);
            maximo = qMax(maximo, s.valores.value(i));
            barras->append(conjunto);
        }
    } else {
        barras = new QHorizontalBarSeries;
        for (const TSerie& s : m_series) {
            auto* conjunto = new QBarSet(s.nome);
            conjunto->setColor(s.cor);
            conjunto->setBorderColor(s.cor.darker(120));
            for (int i = n - 1; i >= 0; --i) {
                const double v = s.valores.value(i);
                *conjunto << v;
                maximo = qMax(maximo, v);
            }
            barras->append(conjunto);
        }
    }
    const bool porCategoria = m_coresPorCategoria && m_series.size() == 1;
    if (porCategoria && m_valores) {
        // stacked bars would label their empty parts too: the values go with the names
        const QLocale local(QLocale::Portuguese, QLocale::Brazil);
        for (int i = 0; i < n; ++i)
            categorias[n - 1 - i] = m_categorias.at(i) + QStringLiteral(": ") +
                                    local.toString(m_series.first().valores.value(i), 'f', m_decimais);
    }
    barras->setLabelsVisible(m_valores && !porCategoria);
    barras->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    barras->setLabelsPrecision(m_decimais + 6);
    barras->setLabelsFormat(QStringLiteral("@value"));
    g->addSeries(barras);
    auto* eixoCategorias = new QBarCategoryAxis;
    eixoCategorias->append(categorias);
    g->addAxis(eixoCategorias, Qt::AlignLeft);
    barras->attachAxis(eixoCategorias);
    auto* eixoValores = new QValueAxis;
    // room at the right for the values written past the bars' ends
    eixoValores->setRange(0, maximo > 0 ? maximo * 1.15 : 1);
    eixoValores->applyNiceNumbers();
    eixoValores->setLabelFormat(QStringLiteral("%.0f"));
    g->addAxis(eixoValores, Qt::AlignBottom);
    barras->attachAxis(eixoValores);
}
