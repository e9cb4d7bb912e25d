#pragma once
// The multi-line edit with the set's flat look. Enter makes a new line here (the form leaves
// it alone); Escape goes to the form.
#include "ui/controls/vdComum.h"

#include <QPlainTextEdit>

class TvdMemo : public QPlainTextEdit {
    Q_OBJECT
    MIREL_VDAUTOR
public:
    explicit TvdMemo(QWidget* parent = nullptr);
    bool vdRounded = true;
    int vdRoundedSize = 3;
    QString Text() const { return toPlainText(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
};
