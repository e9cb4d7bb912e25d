/*
 * Wraps each installed Firebird tool in a small shell script, tries it once, and keeps only the
 * scripts that work. The work happens once per process, when the single instance is first built;
 * later calls just look up the result.
 */
#include "support/FerramentasFirebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
const char* const kCarregador = "/lib64/ld-linux-x86-64.so.2";
const char* const kFerramentas[] = {"gbak", "gfix", "nbackup"};

// A path inside single quotes for sh.
QString citadoSh(const QString& texto) {
    QString r = texto;
    // Closes the quotes, adds an escaped quote and reopens them: a'b becomes 'a'\''b'.
    r.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

class TFerramentas {
public:
    static TFerramentas& Instancia() {
        static TFerramentas f;
        return f;
    }
    QString Programa(const QString& nome) const {
        if (m_scripts.contains(nome)) return m_pasta.filePath(nome);
        const QString instalado = QStandardPaths::findExecutable(nome);
        return instalado.isEmpty() ? nome : instalado;
    }

private:
    TFerramentas() {
        if (!m_pasta.isValid() || !QFileInfo(QString::fromLatin1(kCarregador)).isExecutable()) return;
        for (const char* n : kFerramentas) {
            const QString nome = QString::fromLatin1(n);
            // Must run before PATH changes below, or the script would find and start itself.
            const QString instalado = QStandardPaths::findExecutable(nome);
            if (instalado.isEmpty()) continue;
            const QString script = m_pasta.filePath(nome);
            QFile f(script);
            if (!f.open(QIODevice::WriteOnly)) continue;
            f.write(QStringLiteral("#!/bin/sh\nexec %1 --inhibit-cache %2 \"$@\"\n")
                        .arg(citadoSh(QString::fromLatin1(kCarregador)), citadoSh(instalado))
                        .toUtf8());
            // Closed before the trial run, so the whole text is on disk.
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            // The tool through the script must say what it is; else the installed one is used.
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(script, {QStringLiteral("-z")});
            // The exit code is not checked, only a normal end within 30 seconds and the name in
            // the output. A rejected script is removed because it would hide the installed tool
            // once the folder is on PATH.
            if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit &&
                QString::fromUtf8(p.readAll()).contains(QStringLiteral("Firebird")))
                m_scripts << nome;
            else
                QFile::remove(script);
        }
        if (m_scripts.isEmpty()) return;
        const QByteArray path = qgetenv("PATH");
        // No colon after an empty PATH: an empty entry would mean the current directory.
        qputenv("PATH", QFile::encodeName(m_pasta.path()) + (path.isEmpty() ? QByteArray() : ':' + path));
    }
    QTemporaryDir m_pasta;
    QStringList m_scripts;
};
}  // namespace

QString FerramentaFirebird(const QString& nome) { return TFerramentas::Instancia().Programa(nome); }

void UsaFerramentasFirebirdRapidas() { TFerramentas::Instancia(); }
