/*
 * Builds a dialog with a centred bold caption, a chart and two buttons, and prints that caption
 * and chart on one landscape page. The caption lines are kept as a list because the screen label
 * and the page each join them with line breaks. Callers fill the chart through Grafico(), and
 * printing draws that same object, so the paper shows what the chart holds at that moment.
 */
#include "ui/graficos/JanelaGrafico.h"

#include "ui/graficos/Grafico.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

TJanelaGrafico::TJanelaGrafico(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TJanelaGrafico"));
    resize(640, 440);
    auto* caixa = new QVBoxLayout(this);
    m_rotulo = new QLabel(this);
    m_rotulo->setObjectName(QStringLiteral("lbTitulo"));
    m_rotulo->setAlignment(Qt::AlignCenter);
    QFont f = m_rotulo->font();
    f.setBold(true);
    m_rotulo->setFont(f);
    caixa->addWidget(m_rotulo);
    m_grafico = new TGrafico(this);
    m_grafico->setObjectName(QStringLiteral("Chart1"));
    // Stretch 1 gives the chart the extra height when the window grows; the caption and buttons
    // keep theirs.
    caixa->addWidget(m_grafico, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("btImprimir"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btFechar"));
    botoes->addWidget(imprimir);
    botoes->addWidget(fechar);
    caixa->addLayout(botoes);
    connect(imprimir, &QPushButton::clicked, this, &TJanelaGrafico::Imprime);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
}

void TJanelaGrafico::SetTitulo(const QStringList& linhas) {
    m_titulo = linhas;
    m_rotulo->setText(linhas.join(QLatin1Char('\n')));
    // value(0) yields an empty title for an empty list, where indexing would fail.
    setWindowTitle(linhas.value(0));
}

void TJanelaGrafico::Imprime() {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialogo(&impressora, this);
    // Cancelling leaves before a painter opens on the printer, so no print job starts.
    if (dialogo.exec() != QDialog::Accepted) return;
    QPainter p(&impressora);
    const QRectF pagina = impressora.pageRect(QPrinter::DevicePixel);
    const QRectF mm = impressora.pageRect(QPrinter::Millimeter);
    // the title lines above, the chart below at the page's width
    QFont f(QStringLiteral("Arial"), 12, QFont::Bold);
    p.setFont(f);
    const double alturaTitulo = pagina.height() * 0.12;
    p.drawText(QRectF(0, 0, pagina.width(), alturaTitulo), Qt::AlignCenter, m_titulo.join(QLatin1Char('\n')));
    // The size in millimetres must shrink with the pixel rectangle, or the two would describe
    // different scales. The title takes 12% of the height, so the factor is 0.88 and a page 200 mm
    // high passes 176 mm.
    const double proporcao = (pagina.height() - alturaTitulo) / pagina.height();
    m_grafico->Desenha(p, QRectF(0, alturaTitulo, pagina.width(), pagina.height() - alturaTitulo),
                       QSizeF(mm.width(), mm.height() * proporcao));
}
