#pragma once
// The system radio button with the set's circle image painted over the standard one.
#include "ui/controls/vdComum.h"

#include <QRadioButton>

class TvdRadioButton : public QRadioButton {
    Q_OBJECT
    MIREL_VDAUTOR
    Q_PROPERTY(bool vdCustomizable MEMBER vdCustomizable)
public:
    explicit TvdRadioButton(QWidget* parent = nullptr);
    explicit TvdRadioButton(const QString& texto, QWidget* parent = nullptr);
    bool vdCustomizable = true;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class TvdRadioGroup;

// One button of a radio group, created by the group.
class TvdGroupButton : public TvdRadioButton {
    Q_OBJECT
public:
    explicit TvdGroupButton(TvdRadioGroup* grupo);
    ~TvdGroupButton() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void nextCheckState() override;

private:
    TvdRadioGroup* m_grupo;
    bool m_emClique = false;
};
