/*
 * Paints a combo box entirely by hand, while QComboBox keeps the list, the popup and the
 * selection. The focus and hover handlers only record state and ask for a repaint; paintEvent then
 * derives the background, text colour and arrow from the current state.
 */
#include "ui/controls/TvdComboBox.h"

#include "ui/controls/vdAparenciaEdit.h"
#include "ui/controls/vdImagens.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionComboBox>

TvdComboBox::TvdComboBox(QWidget* parent) : QComboBox(parent) {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Button, Qt::white);
    pal.setColor(QPalette::Text, CorTColor(vdCores::TextoCinza));
    pal.setColor(QPalette::Highlight, CorTColor(vdCores::FaixaEscura));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(pal);
    // The popup list is a widget of its own, so it is given the palette explicitly.
    view()->setPalette(pal);
}

void TvdComboBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), isEnabled() ? (hasFocus() ? vdOnEnterColor : vdOnExitColor) : CorTColor(vdCores::SomenteLeitura));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    p.setPen(isEnabled() ? CorTColor(vdCores::TextoCinza) : QColor(Qt::gray));
    p.setFont(font());
    // The 22 pixels kept free on the right hold the 16-pixel arrow, its 3-pixel margin and a
    // 3-pixel gap before the text.
    const QRect texto = rect().adjusted(4, 0, -22, 0);
    p.drawText(texto, Qt::AlignVCenter | Qt::AlignLeft, p.fontMetrics().elidedText(currentText(), Qt::ElideRight, texto.width()));
    // An open popup wins over hover, and hover over the resting image.
    const QPixmap seta = ImagemRecurso(view()->isVisible() ? QStringLiteral("TVDCOMBOBOX_DOWN")
                                                          : m_sobre ? QStringLiteral("TVDCOMBOBOX_OVER")
                                                                    : QStringLiteral("TVDCOMBOBOX_UP"));
    p.drawPixmap(width() - 16 - 3, (height() - 16) / 2, seta);
    // The painter is ended before the frame is drawn on this same widget, as Qt allows one active
    // painter per device.
    p.end();
    vdAparenciaEdit::PintaMoldura(this, vdRounded, vdRoundedSize, false);
}

void TvdComboBox::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
        // An ignored key event travels on to the parent widget.
        e->ignore();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void TvdComboBox::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    update();
}
void TvdComboBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    update();
}
void TvdComboBox::enterEvent(QEnterEvent* e) {
    m_sobre = true;
    update();
    QComboBox::enterEvent(e);
}
void TvdComboBox::leaveEvent(QEvent* e) {
    m_sobre = false;
    update();
    QComboBox::leaveEvent(e);
}
