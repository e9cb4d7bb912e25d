/*
 * Gives a multi-line edit a hand-painted frame on the outer widget, around the viewport that holds
 * the text. Escape passes to the parent, and the background follows the read-only state.
 */
#include "ui/controls/TvdMemo.h"

#include "ui/controls/vdAparenciaEdit.h"

#include <QEvent>
#include <QKeyEvent>

TvdMemo::TvdMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    vdAparenciaEdit::AplicaFundo(this, false);
    viewport()->setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    // Leaves a two-pixel band of the memo itself uncovered by the viewport, where the frame can be
    // seen; the white Window colour fills it.
    setViewportMargins(2, 2, 2, 2);
    setTabChangesFocus(true);
}

void TvdMemo::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

bool TvdMemo::event(QEvent* e) {
    // In a scroll area paintEvent serves the viewport, while the memo's own paint arrives here.
    // The base runs first so the frame is drawn over its result.
    const bool r = QPlainTextEdit::event(e);
    // The frame goes around the viewport, on the memo itself.
    if (e->type() == QEvent::Paint) vdAparenciaEdit::PintaMoldura(this, vdRounded, vdRoundedSize, isReadOnly());
    return r;
}

void TvdMemo::focusInEvent(QFocusEvent* e) {
    QPlainTextEdit::focusInEvent(e);
    // Repaints the memo itself, which carries the frame, not just the viewport.
    update();
}

void TvdMemo::focusOutEvent(QFocusEvent* e) {
    QPlainTextEdit::focusOutEvent(e);
    update();
}

void TvdMemo::changeEvent(QEvent* e) {
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange) vdAparenciaEdit::AplicaFundo(this, isReadOnly());
}
