#pragma once
// Reading and writing any INI file of the suite (our own INI dialect: keys in any
// letter case, values raw). Names without a folder are files of the data folder.
#include <QString>
#include <QStringList>

// The file as addressed: absolute paths stand, anything else lives in the data folder.
QString CaminhoIni(const QString& arquivo);

QString LeIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao = {});
bool GravaIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor);
// Erases the section of <nomeBase>.ini when it has at least one key.
bool ApagaSecaoIni(const QString& nomeBase, const QString& secao);

// The "key=value" lines of a section of <nome>.ini; empty when the section is missing or empty.
QStringList LeSecaoINI(const QString& nome, const QString& secao);
QString LeValorINI(const QString& nome, const QString& secao, const QString& chave);
bool GravaValorINI(const QString& nome, const QString& secao, const QString& chave, const QString& valor);
