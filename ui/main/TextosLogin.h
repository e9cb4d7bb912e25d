#pragma once
// Message texts of the login and of the main window's access rights.
#include "core/text/MensagensMr.h"
#include "core/text/MensagensVd.h"

#include <QString>

inline const QString msg_eLeituraUsuarios =
    QStringLiteral("Não foi possível ler os usuários do banco de dados.\n\n%p");
