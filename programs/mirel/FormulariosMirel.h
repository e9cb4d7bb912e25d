#pragma once
// The forms this program holds, registered by name in one place: a form missing here cannot be
// opened by a menu entry, button, tree node or form.custom line, whatever library holds it.
#include <QStringList>

// Registers every form class of the list; called once at the start, before anything opens by name.
void RegistraFormulariosMirel();
// The class names of the list ("TfmrMenu", ...).
QStringList FormulariosMirel();
