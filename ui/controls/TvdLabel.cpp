/*
 * Paints label text with an optional relief or shadow. Without a style the work goes to QLabel;
 * otherwise the same text is drawn several times at small offsets, and the setters repaint only on
 * a real change.
 */
#include "ui/controls/TvdLabel.h"

#include <QPainter>

TvdLabel::TvdLabel(QWidget* parent) : QLabel(parent) { PintaTextoCinza(this); }
TvdLabel::TvdLabel(const QString& texto, QWidget* parent) : TvdLabel(parent) { setText(texto); }

void TvdLabel::SetvdShadowColor(const QColor& c) {
    if (c == m_sombra) return;
    m_sombra = c;
    update();
}
void TvdLabel::SetvdShadowDepth(int d) {
    if (d == m_profundidade) return;
    m_profundidade = d;
    update();
}
void TvdLabel::SetvdTextStyle(TvdTextStyle s) {
    if (s == m_estilo) return;
    m_estilo = s;
    update();
}

void TvdLabel::paintEvent(QPaintEvent* e) {
    if (m_estilo == vdtsNone) return QLabel::paintEvent(e);
    QPainter p(this);
    if (autoFillBackground()) p.fillRect(rect(), palette().color(backgroundRole()));
    p.setFont(font());
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextExpandTabs | Qt::TextShowMnemonic;
    const QColor claro = Qt::white, escuro = CorTColor(0x00A0A0A0);
    // Draws the whole text once, moved by (dx, dy); alignment and wrapping are the same in each
    // pass, so the copies line up.
    auto escreve = [&](int dx, int dy, const QColor& cor) {
        p.setPen(cor);
        p.drawText(rect().translated(dx, dy), flags, text());
    };
    switch (m_estilo) {
    case vdtsRaised:
        escreve(1, 1, escuro);
        escreve(-1, -1, claro);
        break;
    case vdtsRecessed:
        escreve(1, 1, claro);
        escreve(-1, -1, escuro);
        break;
    // With the default depth of 2 the copy lands two pixels right and down; a negative depth moves
    // it left and up.
    case vdtsShadow: escreve(m_profundidade, m_profundidade, m_sombra); break;
    default: break;
    }
    // The face goes last because it must cover the offset copies.
    escreve(0, 0, isEnabled() ? palette().color(QPalette::WindowText) : QColor(Qt::gray));
}
