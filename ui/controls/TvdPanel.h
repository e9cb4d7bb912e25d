/*
 * Holds the settings the panel is painted from, split into two kinds. Those with setters repaint
 * on change, while the plain public fields are simply read at the next paint. Subclasses can
 * extend the painting through the protected paint event, but the outline helper stays private.
 */
#pragma once
// The framed panel behind the fields of every form: plain, drop-shadow or line face,
// rectangular, cut-corner or rounded frames, an optional tiled bitmap over everything.
#include "ui/controls/vdComum.h"

#include <QPixmap>
#include <QWidget>

enum TvdBevelType { vdRect, vdPolygon, vdEllipse };
enum TvdPanelType { vdPlain, vdDropShadow, vdLine };
enum TPanelBevel { bvNone, bvLowered, bvRaised };

class TvdPanel : public QWidget {
    Q_OBJECT
    MIREL_VDAUTOR
public:
    explicit TvdPanel(QWidget* parent = nullptr);

    int vdBevelThick() const { return m_bevelThick; }
    void SetvdBevelThick(int v);
    TvdBevelType vdBevelType() const { return m_bevelType; }
    void SetvdBevelType(TvdBevelType v);
    TvdPanelType vdPanelType() const { return m_panelType; }
    void SetvdPanelType(TvdPanelType v);
    const QPixmap& vdBitmap() const { return m_bitmap; }
    void SetvdBitmap(const QPixmap& p);
    QColor vdShadowColor() const { return m_shadow; }
    void SetvdShadowColor(const QColor& c);

    QColor Color() const;
    void SetColor(const QColor& c);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& c);
    // Assigning this or one of the bevel and border fields below does not repaint; on a panel
    // already shown, call update() afterwards.
    Qt::Alignment Alignment = Qt::AlignHCenter;
    TPanelBevel BevelOuter = bvRaised;
    TPanelBevel BevelInner = bvNone;
    int BevelWidth = 1;
    int BorderWidth = 0;

    // Pixels the shadow is shifted, and also the width and height the face loses to make room for
    // it.
    static constexpr int DeslocamentoSombra = 5;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPainterPath Forma(const QRectF& r) const;
    // Corner size in pixels, not the thickness of the frame lines, which is BevelWidth.
    int m_bevelThick = 5;
    TvdBevelType m_bevelType = vdRect;
    TvdPanelType m_panelType = vdPlain;
    QPixmap m_bitmap;
    QColor m_shadow = Qt::black;
    QString m_caption;
};
