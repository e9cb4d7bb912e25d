#pragma once
// The flat group frame the forms use for their group boxes: a one-pixel light-grey frame
// with the caption written 8 pixels from the left on the box's colour.
#include "ui/controls/vdComum.h"

#include <QGroupBox>

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent = nullptr);
    explicit TGroupBox(const QString& titulo, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};
