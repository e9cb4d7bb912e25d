/*
 * Gives a line edit a hand-painted frame in place of Qt's own and leaves Enter and Escape to the
 * parent. The background follows the read-only state through changeEvent.
 */
#include "ui/controls/TvdMaskEdit.h"

#include "ui/controls/vdAparenciaEdit.h"

#include <QKeyEvent>

TvdMaskEdit::TvdMaskEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setTextMargins(3, 0, 3, 0);
    vdAparenciaEdit::AplicaFundo(this, false);
}

void TvdMaskEdit::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
        // An ignored key event goes on to the parent widget; QLineEdit never sees the key, so
        // returnPressed is not emitted for it.
        e->ignore();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TvdMaskEdit::paintEvent(QPaintEvent* e) {
    QLineEdit::paintEvent(e);
    // Painted after the base class so that the frame lies on top of the edit's own drawing.
    vdAparenciaEdit::PintaMoldura(this, vdRounded, vdRoundedSize, isReadOnly());
}

void TvdMaskEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    update();
}

void TvdMaskEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    update();
}

void TvdMaskEdit::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange) vdAparenciaEdit::AplicaFundo(this, isReadOnly());
}
