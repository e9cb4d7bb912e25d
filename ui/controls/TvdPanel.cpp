/*
 * Paints a panel in layers, from the background up through shadow, face, bevel rings, line frame
 * and caption to the tiled bitmap, each layer covering what lies below it. The setters only store
 * a value and ask for a repaint, so several changes in a row cost one paint event. A single
 * rectangle, the face, travels through the painting and shrinks with the shadow, the rings and the
 * border; the caption is laid out in what is left. Shadow, face and frame take their outline from
 * the same helper, so they keep one shape.
 */
#include "ui/controls/TvdPanel.h"

#include <QPainter>
#include <QPainterPath>

TvdPanel::TvdPanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
    SetColor(CorTColor(vdCores::FundoDialogo));
}

void TvdPanel::SetvdBevelThick(int v) {
    if (v == m_bevelThick) return;
    m_bevelThick = v;
    update();
}
void TvdPanel::SetvdBevelType(TvdBevelType v) {
    if (v == m_bevelType) return;
    m_bevelType = v;
    update();
}
void TvdPanel::SetvdPanelType(TvdPanelType v) {
    if (v == m_panelType) return;
    m_panelType = v;
    update();
}
void TvdPanel::SetvdBitmap(const QPixmap& p) {
    m_bitmap = p;
    update();
}
void TvdPanel::SetvdShadowColor(const QColor& c) {
    if (c == m_shadow) return;
    m_shadow = c;
    update();
}

QColor TvdPanel::Color() const { return palette().color(QPalette::Window); }

// The colour lives in the palette's Window role and not in a field, so Color() also reflects a
// palette set from outside.
void TvdPanel::SetColor(const QColor& c) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, c);
    setPalette(pal);
    update();
}

void TvdPanel::SetCaption(const QString& c) {
    m_caption = c;
    update();
}

// The bevel thickness is the corner radius for vdEllipse and the corner cut for vdPolygon; vdRect
// ignores it. With thickness 5 and a 99 by 49 rectangle at the origin, the polygon starts at
// (5,0), runs to (94,0) and cuts down to (99,5).
QPainterPath TvdPanel::Forma(const QRectF& r) const {
    QPainterPath caminho;
    const qreal k = m_bevelThick;
    switch (m_bevelType) {
    case vdEllipse: caminho.addRoundedRect(r, k, k); break;
    case vdPolygon:
        caminho.moveTo(r.left() + k, r.top());
        caminho.lineTo(r.right() - k, r.top());
        caminho.lineTo(r.right(), r.top() + k);
        caminho.lineTo(r.right(), r.bottom() - k);
        caminho.lineTo(r.right() - k, r.bottom());
        caminho.lineTo(r.left() + k, r.bottom());
        caminho.lineTo(r.left(), r.bottom() - k);
        caminho.lineTo(r.left(), r.top() + k);
        caminho.closeSubpath();
        break;
    default: caminho.addRect(r); break;
    }
    return caminho;
}

void TvdPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Fills the whole widget first, because cut or rounded corners and the strip beside the shadow
    // are not covered by the face.
    p.fillRect(rect(), CorDoPai(this));
    QRectF face = QRectF(rect()).adjusted(0, 0, -1, -1);
    if (m_panelType == vdDropShadow) {
        // The shadow is the face moved 5 pixels right and down, and the face then gives up 5
        // pixels on those sides. On a 100 by 50 panel the face becomes 94 by 44, and the shadow
        // shows as a strip on the right and bottom.
        QRectF sombra = face.translated(DeslocamentoSombra, DeslocamentoSombra);
        if (m_bevelType == vdPolygon) sombra.adjust(m_bevelThick, m_bevelThick, 0, 0);
        p.fillPath(Forma(sombra), m_shadow);
        face.adjust(0, 0, -DeslocamentoSombra, -DeslocamentoSombra);
    }
    if (m_bevelType != vdRect) p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(Forma(face), Color());

    // Draws BevelWidth nested rings and shrinks the captured face by one pixel per side after
    // each, so the inner bevel starts where the outer one and BorderWidth ended.
    auto anel = [&](TPanelBevel tipo) {
        if (tipo == bvNone) return;
        for (int i = 0; i < BevelWidth; ++i) {
            const QColor claro = tipo == bvRaised ? Qt::white : CorTColor(0x00A0A0A0);
            const QColor escuro = tipo == bvRaised ? CorTColor(0x00A0A0A0) : Qt::white;
            if (m_bevelType == vdRect) {
                p.setPen(claro);
                p.drawLine(face.topLeft(), face.topRight());
                p.drawLine(face.topLeft(), face.bottomLeft());
                p.setPen(escuro);
                p.drawLine(face.bottomLeft(), face.bottomRight());
                p.drawLine(face.topRight(), face.bottomRight());
            } else {
                p.setPen(escuro);
                p.setBrush(Qt::NoBrush);
                p.drawPath(Forma(face));
            }
            face.adjust(1, 1, -1, -1);
        }
    };
    anel(BevelOuter);
    face.adjust(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    anel(BevelInner);
    if (m_panelType == vdLine) {
        p.setPen(m_shadow);
        p.setBrush(Qt::NoBrush);
        p.drawPath(Forma(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)));
    }
    if (!m_caption.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        p.drawText(face, int(Alignment | Qt::AlignVCenter) | Qt::TextSingleLine, m_caption);
    }
    if (!m_bitmap.isNull() && m_bitmap.width() > 0 && m_bitmap.height() > 0) p.drawTiledPixmap(rect(), m_bitmap);
}
