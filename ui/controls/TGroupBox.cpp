#include "ui/controls/TGroupBox.h"

#include "ui/controls/TvdRadioGroup.h"

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, CorTColor(vdCores::TextoCinza));
    setPalette(pal);
}

TGroupBox::TGroupBox(const QString& titulo, QWidget* parent) : TGroupBox(parent) { setTitle(titulo); }

void TGroupBox::paintEvent(QPaintEvent*) { PintaMolduraPlana(this, title()); }
