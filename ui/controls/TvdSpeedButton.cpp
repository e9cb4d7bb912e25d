/*
 * A click runs OnClick first and then opens the form named in vdFormName; an exception from either
 * ends in the click handler, which passes it to TrataExcecaoControle.
 */
#include "ui/controls/TvdSpeedButton.h"

#include <QShortcutEvent>

TvdSpeedButton::TvdSpeedButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [this] {
        try {
            Click();
        } catch (const std::exception& e) {
            TrataExcecaoControle(e);
        }
    });
}

void TvdSpeedButton::Click() {
    if (OnClick) OnClick();
    AbreFormulario(this, vdFormName, vdEventos);
}

bool TvdSpeedButton::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut) {
        auto* se = static_cast<QShortcutEvent*>(e);
        if (se->key() == QKeySequence::mnemonic(text())) {
            // A disabled button still consumes its accelerator, without a click.
            if (isEnabled()) click();
            return true;
        }
    }
    return QToolButton::event(e);
}
