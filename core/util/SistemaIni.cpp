#include "core/util/SistemaIni.h"

#include "core/app/Pastas.h"
#include "core/util/IniFile.h"

#include <memory>

QString CaminhoIniSistema() { return Pastas::ArquivoDados(QStringLiteral("Sistema.ini")); }

TIniFile& IniSistema() {
    // Re-created when the data folder changes (tests point MIREL_HOME elsewhere).
    static std::unique_ptr<TIniFile> ini;
    const QString caminho = CaminhoIniSistema();
    if (!ini || ini->FileName() != caminho) ini = std::make_unique<TIniFile>(caminho);
    return *ini;
}

QString LeIniSistema(const QString& secao, const QString& chave, const QString& padrao) {
    return IniSistema().ReadString(secao, chave, padrao);
}

bool GravaIniSistema(const QString& secao, const QString& chave, const QString& valor) {
    return IniSistema().WriteString(secao, chave, valor);
}

bool PermiteVariasInstancias() { return LeIniSistema(QStringLiteral("Config"), QStringLiteral("AbreVarios")) == QLatin1String("S"); }
