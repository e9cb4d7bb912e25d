#pragma once
// What the central export tests share: reading a written file back and asking xmllint
// (Debian's libxml2-utils) whether a document is well formed.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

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

// ---- the record file (".vdr") read back -----------------------------------------------------

// The file's lines (Windows-1252, CR LF) as text.
inline QStringList linhasRegistro(const QString& caminho) {
    const QByteArray b = BytesArquivo(caminho);
    QStringList linhas = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}
inline QStringList campos(const QString& linha) { return linha.split(QLatin1Char('^')); }

// The lines of one table code.
inline QStringList linhasDoCodigo(const QStringList& linhas, int codigo) {
    QStringList r;
    for (const QString& l : linhas)
        if (l.section(QLatin1Char('^'), 0, 0) == QString::number(codigo)) r << l;
    return r;
}
// The line of a code whose field 3 holds the key.
inline QString linhaDaChave(const QStringList& linhas, int codigo, const QString& chave) {
    for (const QString& l : linhasDoCodigo(linhas, codigo))
        if (campos(l).value(2) == chave) return l;
    return {};
}

// A line of 60 fields from the fields given (1-based), the others empty.
inline QString linhaEsperada(const std::map<int, QString>& preenchidos) {
    QStringList c;
    for (int i = 1; i <= 60; ++i) c << (preenchidos.count(i) ? preenchidos.at(i) : QString());
    return c.join(QLatin1Char('^'));
}

// Field by field, so a difference names its field.
inline void comparaCampos(const QString& obtida, const QString& esperada) {
    const QStringList a = campos(obtida), b = campos(esperada);
    ASSERT_EQ(a.size(), 60) << obtida.toStdString();
    for (int i = 0; i < 60; ++i) EXPECT_EQ(a[i], b[i]) << "field " << i + 1 << " of " << obtida.toStdString();
}
