#pragma once
// What the central export tests share: reading a written file back and asking xmllint
// (Debian's libxml2-utils) whether a document is well formed.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

inline QByteArray BytesArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// xmllint's exit code and messages for "--noout" on the file; -1 when xmllint cannot start.
struct TResultadoXmllint {
    int codigo = -1;
    QString mensagens;
};
inline TResultadoXmllint Xmllint(const QString& caminho) {
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), caminho});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}
