/*
 * Draws a check box and its caption and toggles it by mouse, keyboard or the caption's Alt
 * shortcut. User actions go through Alterna, which always notifies, while code uses SetChecked,
 * which notifies only on a real change of a visible box. Both end in DisparaClick, which calls
 * OnClick and then emits Click.
 */
#include "ui/controls/TvdCheckBox.h"

#include "ui/controls/vdImagens.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>

TvdCheckBox::TvdCheckBox(QWidget* parent) : TCustomFlatControl(parent) {
    resize(97, 17);
    setFocusPolicy(Qt::ClickFocus);  // never reached by Tab
    AplicaFonteTitulo(this);
    PintaTextoCinza(this);
}

TvdCheckBox::TvdCheckBox(const QString& caption, QWidget* parent) : TvdCheckBox(parent) { SetCaption(caption); }

void TvdCheckBox::SetChecked(bool v) {
    // Worked out before m_checked is overwritten. Filling in a form that is not yet showing
    // therefore runs no handlers.
    const bool dispara = v != m_checked && isVisible();
    m_checked = v;
    update();
    // last, so that a handler that puts the box back has the final word
    if (dispara) DisparaClick();
}

void TvdCheckBox::SetCaption(const QString& c) {
    m_caption = c;
    // The previous shortcut is released first, or the old letter would go on toggling the box.
    // "&Ativo" grabs Alt+A; a caption without a mnemonic leaves m_atalho at 0.
    if (m_atalho) releaseShortcut(m_atalho);
    m_atalho = 0;
    const QKeySequence seq = QKeySequence::mnemonic(c);
    if (!seq.isEmpty()) m_atalho = grabShortcut(seq);
    update();
}

void TvdCheckBox::DisparaClick() {
    if (OnClick) OnClick();
    emit Click();
}

void TvdCheckBox::Alterna() {
    m_checked = !m_checked;
    update();
    DisparaClick();
}

int TvdCheckBox::LarguraAtiva() const {
    QString t = m_caption;
    // The mnemonic mark is drawn as an underline, not as a character, so it must not add to the
    // width.
    t.remove(QLatin1Char('&'));
    return fontMetrics().horizontalAdvance(t) + 12;
}

void TvdCheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm(font());
    const int alturaTexto = fm.height();
    const int y = height() / 2 - alturaTexto / 2;
    // Builds the resource name from both flags, for example TVDCHECKBOXCHECKEDENABLED.
    const QString nome = QStringLiteral("TVDCHECKBOX%1%2")
                             .arg(m_checked ? QStringLiteral("CHECKED") : QStringLiteral("UNCHECKED"))
                             .arg(isEnabled() ? QStringLiteral("ENABLED") : QStringLiteral("DISABLED"));
    p.drawPixmap(2, height() / 2 - 6, ImagemRecurso(nome));
    const QRect r(17, y, width() - 17, height() - y);
    const int flags = int(Alignment) | Qt::AlignTop | Qt::TextShowMnemonic | (WordWrap ? Qt::TextWordWrap : 0);
    p.setFont(font());
    if (isEnabled()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r, flags, m_caption);
    } else {
        // The white copy, one pixel down and right, goes first so that the grey text lies over it
        // and looks engraved.
        p.setPen(Qt::white);
        p.drawText(r.translated(1, 1), flags, m_caption);
        p.setPen(CorTColor(0x00A0A0A0));
        p.drawText(r, flags, m_caption);
    }
    if (hasFocus()) {
        p.setPen(QPen(CorTColor(vdCores::MolduraCinza), 1, Qt::DotLine));
        // The frame starts two pixels left of the caption, and the limit of width() - 16 keeps its
        // right edge on the last pixel column.
        p.drawRect(QRect(15, 0, qMin(LarguraAtiva() - 10, width() - 16), height() - 1));
    }
}

void TvdCheckBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    if (isEnabled() && isVisible()) {
        setFocus(Qt::MouseFocusReason);
        update();
        const int x = int(e->position().x());
        // A click to the right of the active width still takes the focus but does not toggle.
        if (x >= 0 && x <= LarguraAtiva()) Alterna();
    }
}

void TvdCheckBox::mouseDoubleClickEvent(QMouseEvent* e) { mouseReleaseEvent(e); }

void TvdCheckBox::keyPressEvent(QKeyEvent* e) {
    // Enter is consumed here, so it toggles the box instead of reaching the dialog's default
    // button.
    if (isEnabled() && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        Alterna();
        return;
    }
    TCustomFlatControl::keyPressEvent(e);
}

bool TvdCheckBox::event(QEvent* e) {
    // Shortcuts taken with grabShortcut arrive only through event(), as they have no handler of
    // their own.
    if (e->type() == QEvent::Shortcut) {
        if (isEnabled()) {
            setFocus(Qt::ShortcutFocusReason);
            Alterna();
        }
        return true;
    }
    return TCustomFlatControl::event(e);
}

void TvdCheckBox::enterEvent(QEnterEvent*) {
    m_mouseDentro = true;
    update();
}
void TvdCheckBox::leaveEvent(QEvent*) {
    m_mouseDentro = false;
    update();
}
void TvdCheckBox::focusInEvent(QFocusEvent*) { update(); }
void TvdCheckBox::focusOutEvent(QFocusEvent*) { update(); }
void TvdCheckBox::changeEvent(QEvent* e) {
    TCustomFlatControl::changeEvent(e);
    // The enabled flag selects both picture and text colours, and the font sets the caption's
    // position, so either change needs a repaint.
    if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange) update();
}
