#pragma once
// The combo box of the set: flat white field, the set's own drop arrow, the selected list
// item on the dark strip colour, Enter and Escape left to the form.
#include "ui/controls/vdComum.h"

#include <QComboBox>

class TvdComboBox : public QComboBox {
    Q_OBJECT
    MIREL_VDAUTOR
public:
    explicit TvdComboBox(QWidget* parent = nullptr);
    QColor vdOnEnterColor = Qt::white;
    QColor vdOnExitColor = Qt::white;
    bool vdRounded = true;
    int vdRoundedSize = 3;
    QString Text() const { return currentText(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    bool m_sobre = false;
};
