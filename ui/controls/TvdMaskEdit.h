#pragma once
// The masked edit with the set's flat look; Enter and Escape belong to the form.
#include "ui/controls/vdComum.h"

#include <QLineEdit>

class TvdMaskEdit : public QLineEdit {
    Q_OBJECT
    MIREL_VDAUTOR
public:
    explicit TvdMaskEdit(QWidget* parent = nullptr);
    bool vdRounded = true;
    int vdRoundedSize = 3;
    // The edit mask in Qt's input-mask notation ("99/99/9999;_").
    void SetEditMask(const QString& m) { setInputMask(m); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
};
