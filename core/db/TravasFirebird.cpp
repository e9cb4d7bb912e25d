/*
 * Creates a lock folder and puts its path in FIREBIRD_LOCK, unless that variable already holds a
 * non-empty value.
 */
#include "core/db/TravasFirebird.h"

#include "core/util/Pastas.h"

#include <QDir>
#include <QString>

void DefinePastaTravasFirebird() {
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) return;
    const QString pasta = Pastas::ArquivoDados(QStringLiteral("firebird-lock"));
    QDir().mkpath(pasta);
    qputenv("FIREBIRD_LOCK", pasta.toLocal8Bit());
}
