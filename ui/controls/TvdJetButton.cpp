/*
 * Draws a button from up to four pixmaps, cuts out one key colour, and turns presses into OnClick
 * plus the opening of a form. The up image fixes the size, the key colour and the picture used for
 * hit tests; the over image does so only while there is no up image. The mouse handlers change
 * m_sobre and m_pressionado, and paintEvent picks the picture from these and m_habilitado.
 */
#include "ui/controls/TvdJetButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

TvdJetButton::TvdJetButton(QWidget* parent) : QWidget(parent) {
    resize(50, 50);
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

// The key colour is taken from the image itself, so a colour given to SetTransparentColor lasts
// only if it is set after the bitmap. m_mascara is a plain RGB copy whose pixels PontoAtivo
// compares with that colour.
void TvdJetButton::RegraUp() {
    const QImage img = m_up.toImage();
    m_transparente = img.pixelColor(0, img.height() - 1);  // lower-left pixel
    setFixedSize(m_up.size());
    m_mascara = img.convertToFormat(QImage::Format_RGB32);
}

void TvdJetButton::RegraOver() {
    if (!m_up.isNull() || m_over.isNull()) return;
    const QImage img = m_over.toImage();
    m_transparente = img.pixelColor(0, img.height() - 1);
    setFixedSize(m_over.size());
    m_mascara = img.convertToFormat(QImage::Format_RGB32);
}

void TvdJetButton::SetTransparentColor(const QColor& c) {
    if (c == m_transparente) return;
    m_transparente = c;
    if (!m_up.isNull()) setFixedSize(m_up.size());
    update();
}

void TvdJetButton::SetBitmapUp(const QPixmap& p) {
    m_up = p;
    if (!p.isNull()) RegraUp();
    update();
}
void TvdJetButton::SetBitmapOver(const QPixmap& p) {
    m_over = p;
    RegraOver();
    update();
}
void TvdJetButton::SetBitmapDown(const QPixmap& p) {
    m_down = p;
    update();
}
void TvdJetButton::SetBitmapDisabled(const QPixmap& p) {
    m_disabled = p;
    update();
}

void TvdJetButton::SetEnabled(bool v) {
    if (v == m_habilitado) return;
    m_habilitado = v;
    // Dropping the press here keeps a later release from clicking, even if the button is enabled
    // again in between.
    m_pressionado = false;
    update();
}

bool TvdJetButton::PontoAtivo(const QPoint& p) const {
    if (m_mascara.isNull() || !vdActionOverBitmap) return true;
    if (!m_mascara.rect().contains(p)) return false;
    return m_mascara.pixelColor(p).rgb() != m_transparente.rgb();
}

QPixmap TvdJetButton::Transparente(const QPixmap& p) const {
    QPixmap r = p;
    r.setMask(p.createMaskFromColor(m_transparente, Qt::MaskInColor));
    return r;
}

void TvdJetButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap* img = &m_up;
    // Disabled beats pressed and pressed beats hover; a state without its own picture falls back
    // to m_up.
    if (!m_habilitado)
        img = m_disabled.isNull() ? &m_up : &m_disabled;
    else if (m_pressionado)
        img = m_down.isNull() ? &m_up : &m_down;
    else if (m_sobre)
        img = m_over.isNull() ? &m_up : &m_over;
    if (img->isNull() && !m_over.isNull()) img = &m_over;
    if (!img->isNull()) p.drawPixmap(0, 0, Transparente(*img));
    if (!Caption.isEmpty()) {
        p.setFont(font());
        const int d = m_pressionado ? 1 : 0;
        p.drawText(rect().translated(d, d), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, Caption);
    }
}

void TvdJetButton::mouseMoveEvent(QMouseEvent* e) {
    const bool sobre = PontoAtivo(e->position().toPoint());
    if (sobre != m_sobre) {
        m_sobre = sobre;
        // While pressed, the hover picture is not the one shown, so no repaint is needed.
        if (!m_pressionado) update();
    }
}

void TvdJetButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && m_habilitado && PontoAtivo(e->position().toPoint())) {
        m_pressionado = true;
        update();
    }
}

void TvdJetButton::mouseReleaseEvent(QMouseEvent* e) {
    const bool estava = m_pressionado;
    if (m_pressionado) {
        // Cleared before Click, so the button no longer counts as pressed while the handler or the
        // opened form runs.
        m_pressionado = false;
        update();
    }
    if (estava && PontoAtivo(e->position().toPoint()) && m_habilitado) {
        m_sobre = true;
        // Exceptions must not travel through Qt's event dispatch, so they end here.
        try {
            Click();
        } catch (const std::exception& erro) {
            TrataExcecaoControle(erro);
        }
    }
}

void TvdJetButton::leaveEvent(QEvent*) {
    m_sobre = false;
    if (!m_pressionado) update();
}

bool TvdJetButton::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut && m_habilitado) {
        Click();
        return true;
    }
    return QWidget::event(e);
}

void TvdJetButton::Click() {
    // OnClick runs first and can still change vdFormName or vdEventos, which are read afterwards.
    if (OnClick) OnClick();
    AbreFormulario(this, vdFormName, vdEventos);
}
