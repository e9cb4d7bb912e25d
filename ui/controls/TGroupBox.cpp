/*
 * Hands all painting of the box to PintaMolduraPlana, so the style's own frame is not drawn.
 */
#include "ui/controls/TGroupBox.h"

#include "ui/controls/TvdRadioGroup.h"

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {
    PintaTextoCinza(this);
}

TGroupBox::TGroupBox(const QString& titulo, QWidget* parent) : TGroupBox(parent) { setTitle(titulo); }

void TGroupBox::paintEvent(QPaintEvent*) { PintaMolduraPlana(this, title()); }
