/*
 * Dashboard variants of a button, an image label and a panel: tool tips of the first two open to
 * the left of the cursor, the image answers clicks, and the panel can paint its title vertically.
 * The button and the panel share their names with global classes, so the :: prefix in the base
 * calls is what reaches the base.
 */
#include "graphs/dashboard/ControlesPainel.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace PainelMirel {

// With the cursor at x 500 and a text 120 wide, the tip starts at 375.
QPoint PosicaoDicaEsquerda(const QPoint& cursor, const QString& texto, const QFont& fonte) {
    return {cursor.x() - QFontMetrics(fonte).horizontalAdvance(texto) - 5, cursor.y()};
}

namespace {
bool mostraDicaEsquerda(QWidget* w, QEvent* e) {
    if (e->type() != QEvent::ToolTip || w->toolTip().isEmpty()) return false;
    auto* he = static_cast<QHelpEvent*>(e);
    QToolTip::showText(PosicaoDicaEsquerda(he->globalPos(), w->toolTip(), QToolTip::font()), w->toolTip(), w);
    return true;
}
}  // namespace

bool TvdBitBtn::event(QEvent* e) { return mostraDicaEsquerda(this, e) || ::TvdBitBtn::event(e); }

bool TImage::event(QEvent* e) { return mostraDicaEsquerda(this, e) || QLabel::event(e); }

void TImage::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    // Releasing the button outside the image cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick) OnClick();
}

void TvdPanel::SetTituloVertical(bool ligado) {
    m_vertical = ligado;
    update();
}

void TvdPanel::SetTitulo(const QString& titulo) {
    m_titulo = titulo;
    update();
}

void TvdPanel::paintEvent(QPaintEvent* e) {
    ::TvdPanel::paintEvent(e);
    if (!m_vertical || m_titulo.trimmed().isEmpty()) return;
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(font());
    const int largura = fm.horizontalAdvance(m_titulo);
    // read from bottom to top, centred on the strip
    const int x = width() / 2 - fm.horizontalAdvance(QLatin1Char('A')) / 2 - 1;
    const int y = height() / 2 - largura / 2;
    // The origin goes to the lower end of the centred text, since turning by -90 degrees makes it
    // run upwards: height 200 and text 80 give y 60 and origin 140, so the text ends at 60.
    p.translate(x + fm.ascent() / 2, y + largura);
    p.rotate(-90);
    p.drawText(0, 0, m_titulo);
}

}  // namespace PainelMirel
