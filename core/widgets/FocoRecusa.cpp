// The checks of core/util/Validacao.h put the focus back on the refused control through
// this, installed when the window library loads.
#include "core/util/Validacao.h"

#include <QLineEdit>
#include <QWidget>

namespace {
void focaControle(QWidget* controle, bool limpa) {
    controle->setFocus();
    if (limpa)
        if (auto* edit = qobject_cast<QLineEdit*>(controle)) edit->clear();
}

[[maybe_unused]] const bool focoDefinido = (DefineFocoRecusa(focaControle), true);
}  // namespace
