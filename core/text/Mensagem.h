#pragma once
// The message dialogs of the suite. An error is logged before it is shown.
#include <QString>

void MensagemErro(const QString& texto);
