#pragma once
// A flat button that opens a form by name (no access check of its own). The forms also use
// it as a hot-key button hidden behind a panel: the caption gives the accelerator ("&A").
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdComum.h"

#include <QToolButton>

class TvdSpeedButton : public QToolButton {
    Q_OBJECT
    MIREL_VDAUTOR
public:
    explicit TvdSpeedButton(QWidget* parent = nullptr);
    QString vdFormName;
    TvdEventosFormulario vdEventos;
    std::function<void()> OnClick;
    virtual void Click();

protected:
    // The accelerator of the caption clicks the button, even when it sits behind a panel.
    bool event(QEvent* e) override;
};
