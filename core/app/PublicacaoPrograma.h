#pragma once
// The day this build of the program was made (the build's configuration, in UTC): what the
// about window shows as its publication. The database's release sections keep their own dates.
#include <QDate>

QDate DataPublicacaoPrograma();
