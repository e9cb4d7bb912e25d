#pragma once
// The check box of a template (component "marca"): how a value ticks it, and how a click in the
// preview turns it over on the page already laid out.
#include "reportengine/Documento.h"

#include <QString>
#include <QVariant>

// The mark printed in a ticked box.
inline QString TextoMarcado() { return QStringLiteral("X"); }
// A column ticks the box with "S", true or a number other than 0.
bool ValorMarcado(const QVariant& valor);
// Toggles the check box behind a clicked area of the page; false (nothing changed) when the
// area is not a check box's.
bool AlternaMarca(TPaginaRelatorio& pagina, const TAreaClicavel& area);
