/*
 * Draws horizontal bars by turning stored categories and series into chart series. The setters
 * store their value and then rebuild the whole drawing through redesenha, so they can be called in
 * any order. The chart borrows the series it draws; this widget owns them and must keep them alive
 * until the next rebuild.
 */
#include "ui/graficos/GraficoBarras.h"

#include "ui/graficos/Grafico.h"

#include <QHBoxLayout>

TGraficoBarras::TGraficoBarras(QWidget* parent) : QWidget(parent) {
    m_grafico = new TGrafico(this);
    m_grafico->SetLegendaVisivel(false);
    m_grafico->SetMargens(QMargins(1, 2, 3, 1));
    m_grafico->SetComparativo(true);
    m_grafico->SetFormatoEixoValor(QStringLiteral("#"));
    auto* caixa = new QHBoxLayout(this);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->addWidget(m_grafico);
}

TGraficoBarras::~TGraficoBarras() = default;

QList<QColor> TGraficoBarras::Paleta() {
    return {QColor(0x4F, 0x81, 0xBD), QColor(0xC0, 0x50, 0x4D), QColor(0x9B, 0xBB, 0x59), QColor(0x80, 0x64, 0xA2),
            QColor(0x4B, 0xAC, 0xC6), QColor(0xF7, 0x96, 0x46), QColor(0x2C, 0x4D, 0x75), QColor(0x77, 0x2C, 0x2A),
            QColor(0x5F, 0x75, 0x30), QColor(0x27, 0x6A, 0x7C)};
}

// Title, value, legend and colour settings survive; the next series without a colour starts again
// at the first palette entry.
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
        // The colour is fixed here by position and wraps round: with 10 colours, the series at
        // index 12 gets entry 2.
        s.cor = p.at(m_series.size() % p.size());
    }
    m_series << s;
    redesenha();
}

void TGraficoBarras::SetTitulo(const QString& titulo) {
    m_titulo = titulo;
    m_grafico->SetTitulo(titulo.isEmpty() ? QStringList() : QStringList{titulo});
    redesenha();
}

void TGraficoBarras::SetMostraValores(bool mostra, int decimais) {
    m_valores = mostra;
    m_decimais = decimais;
    redesenha();
}

void TGraficoBarras::SetMostraLegenda(bool mostra) {
    m_legenda = mostra;
    m_grafico->SetLegendaVisivel(mostra);
    redesenha();
}

void TGraficoBarras::SetCoresPorCategoria(bool v) {
    m_coresPorCategoria = v;
    redesenha();
}

void TGraficoBarras::SetCoresCategorias(const QList<QColor>& cores) {
    m_coresCategorias = cores;
    redesenha();
}

void TGraficoBarras::redesenha() {
    // The chart must let go of its pointers before the clear below destroys the series they point
    // to.
    m_grafico->RemoveSeries();
    m_desenhadas.clear();
    // Two decimals give "#,##0.00"; zero or a negative count gives "#,##0".
    const QString mascara = m_decimais > 0 ? QStringLiteral("#,##0.") + QString(m_decimais, QLatin1Char('0')) : QStringLiteral("#,##0");
    const bool porCategoria = m_coresPorCategoria && m_series.size() == 1;
    // Given colours win over the palette even with m_coresPorCategoria off; with several series
    // both are ignored and each keeps its own colour.
    const bool coresDadas = !m_coresCategorias.isEmpty() && m_series.size() == 1;
    const QList<QColor> paleta = coresDadas ? m_coresCategorias : Paleta();
    for (const TSerie& s : m_series) {
        auto serie = std::make_unique<TSerieGrafico>(u'H');
        serie->titulo = s.nome;
        serie->cor = s.cor;
        serie->marcasVisiveis = m_valores;
        serie->formatoValor = mascara;
        // The categories set the bar count: surplus values are dropped and missing ones become
        // zero, not null points.
        for (int i = 0; i < m_categorias.size(); ++i)
            serie->Adiciona(s.valores.value(i), m_categorias.at(i), porCategoria || coresDadas ? paleta.at(i % paleta.size()) : QColor());
        m_grafico->AdicionaSerie(serie.get());
        // Moving the unique_ptr leaves the object where it is, so the pointer just given to the
        // chart stays valid.
        m_desenhadas.push_back(std::move(serie));
    }
    m_grafico->Atualiza();
}
