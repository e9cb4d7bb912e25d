/*
 * Keeps the host read from Sistema.ini in a process-wide string, which stays empty until
 * DefineServidorFTP runs.
 */
#include "core/app/ServidorFTP.h"

#include "core/util/SistemaIni.h"

namespace {
QString& servidor() {
    static QString s;
    return s;
}
}  // namespace

void DefineServidorFTP(bool ambienteTeste) {
    servidor() = LeIniSistema(QStringLiteral("Servidores"), ambienteTeste ? QStringLiteral("FTPTesteInterno") : QStringLiteral("FTP"))
                     .trimmed();
}

const QString& ServidorFTP() { return servidor(); }
