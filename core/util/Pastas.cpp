/*
 * Works out the data and share folders from the environment on each call, with nothing cached.
 * Both results end with a slash, which lets the file functions simply append the name.
 */
#include "core/util/Pastas.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace Pastas {

static QString comBarra(QString p) {
    if (!p.endsWith('/')) p += '/';
    return p;
}

QString Dados() {
    QString pasta = qEnvironmentVariable("MIREL_HOME");
    if (pasta.isEmpty()) {
        QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
        if (xdg.isEmpty()) xdg = QDir::homePath() + "/.local/share";
        pasta = xdg + "/Mirel";
    }
    // A relative folder is resolved against the current directory, and absolutePath drops a
    // trailing slash, so comBarra comes last.
    pasta = comBarra(QDir(pasta).absolutePath());
    QDir().mkpath(pasta);
    return pasta;
}

QString Compartilhada() {
    const QString env = qEnvironmentVariable("MIREL_SHARE");
    if (!env.isEmpty()) return comBarra(QDir(env).absolutePath());
    // applicationDirPath needs an application object; without one the folder fixed at build time
    // is used.
    if (QCoreApplication::instance()) {
        const QString instalada = QCoreApplication::applicationDirPath() + "/../share/mirel";
        // canonicalPath resolves the ".." but is empty for a missing folder, hence the check
        // first.
        if (QDir(instalada).exists()) return comBarra(QDir(instalada).canonicalPath());
    }
    return comBarra(QStringLiteral(MIREL_SHARE_SOURCE_DIR));
}

QString ArquivoDados(const QString& nome) { return Dados() + nome; }
QString ArquivoCompartilhado(const QString& nome) { return Compartilhada() + nome; }

}
