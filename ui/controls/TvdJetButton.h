#pragma once
// A button painted entirely from images with one colour treated as transparent, so it can have
// any shape; only its opaque pixels react to the mouse. Opens a form by name (no access check).
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdComum.h"

#include <QBitmap>
#include <QPixmap>
#include <QWidget>

class TvdJetButton : public QWidget {
    Q_OBJECT
    MIREL_VDAUTOR
public:
    explicit TvdJetButton(QWidget* parent = nullptr);

    QString vdFormName;
    TvdEventosFormulario vdEventos;
    std::function<void()> OnClick;
    bool vdActionOverBitmap = true;

    QColor TransparentColor() const { return m_transparente; }
    void SetTransparentColor(const QColor& c);
    void SetBitmapUp(const QPixmap& p);
    void SetBitmapDown(const QPixmap& p);
    void SetBitmapOver(const QPixmap& p);
    void SetBitmapDisabled(const QPixmap& p);
    const QPixmap& BitmapUp() const { return m_up; }
    QString Caption;

    // Its own enabled state: a disabled jet button still receives the mouse.
    bool Enabled() const { return m_habilitado; }
    void SetEnabled(bool v);
    bool Pressionado() const { return m_pressionado; }
    bool Sobre() const { return m_sobre; }
    // A hit: no mask, or the whole rectangle reacts, or the pixel is opaque.
    bool PontoAtivo(const QPoint& p) const;
    virtual void Click();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void RegraUp();
    void RegraOver();
    QPixmap Transparente(const QPixmap& p) const;
    QPixmap m_up, m_down, m_over, m_disabled;
    QColor m_transparente = Qt::white;
    QImage m_mascara;  // true where opaque
    bool m_habilitado = true, m_pressionado = false, m_sobre = false;
};
