/*
 * Gives one-call access to INI files: each function resolves the path, builds a short-lived
 * TIniFile on it and forwards the request. No parsed content survives between calls, so each call
 * loads the file from disk again.
 */
#include "core/util/Ini.h"

#include "core/util/Pastas.h"
#include "core/util/IniFile.h"

#include <QFileInfo>

QString CaminhoIni(const QString& arquivo) {
    if (QFileInfo(arquivo).isAbsolute()) return arquivo;
    return Pastas::ArquivoDados(arquivo);
}

// Adds the extension without looking for one: "Sistema" becomes Sistema.ini. LeIni and GravaIni
// skip this step and need the full file name.
static QString comExtensao(const QString& nome) { return CaminhoIni(nome + QStringLiteral(".ini")); }

QString LeIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao) {
    return TIniFile(CaminhoIni(arquivo)).ReadString(secao, chave, padrao);
}

bool GravaIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor) {
    return TIniFile(CaminhoIni(arquivo)).WriteString(secao, chave, valor);
}

bool ApagaSecaoIni(const QString& nomeBase, const QString& secao) {
    TIniFile ini(comExtensao(nomeBase));
    // A section that is missing or holds only comments counts as success, and the file is not
    // rewritten.
    if (ini.ReadSection(secao).isEmpty()) return true;
    return ini.EraseSection(secao);
}

QStringList LeSecaoINI(const QString& nome, const QString& secao) {
    return TIniFile(comExtensao(nome)).ReadSectionValues(secao);
}

QString LeValorINI(const QString& nome, const QString& secao, const QString& chave) {
    return TIniFile(comExtensao(nome)).ReadString(secao, chave);
}

bool GravaValorINI(const QString& nome, const QString& secao, const QString& chave, const QString& valor) {
    return TIniFile(comExtensao(nome)).WriteString(secao, chave, valor);
}
