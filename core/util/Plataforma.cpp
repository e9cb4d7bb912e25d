#include "core/util/Plataforma.h"

#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

namespace Plataforma {

QString NomeComputador() { return QSysInfo::machineHostName(); }

QString UsuarioSistema() {
    if (const passwd* pw = getpwuid(geteuid())) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

}
