/*
 * Reads and writes the suite's settings through one shared TIniFile. The routines that take a
 * TChaveSistemaIni unpack its section, key and default and go on to the ones that take texts,
 * which fetch the object from IniSistema() on each call. Flags come from exact comparisons with
 * "S" or "N", so the letter compared decides what an absent or odd value means. Two of the
 * questions also change settings: AjustarFonte may write its default, and EnviaBackupAutomatico
 * may erase a section.
 */
#include "core/util/SistemaIni.h"

#include "core/util/Pastas.h"
#include "core/text/LogFile.h"
#include "core/util/IniFile.h"

#include <memory>

QString CaminhoIniSistema() { return Pastas::ArquivoDados(QStringLiteral("Sistema.ini")); }

TIniFile& IniSistema() {
    // Re-created when the data folder changes (tests point MIREL_HOME elsewhere).
    static std::unique_ptr<TIniFile> ini;
    const QString caminho = CaminhoIniSistema();
    // Replacing the object destroys the previous one, so a reference kept from an earlier call
    // dangles once the path changes; call IniSistema() again instead of storing it.
    if (!ini || ini->FileName() != caminho) ini = std::make_unique<TIniFile>(caminho);
    return *ini;
}

QString LeIniSistema(const QString& secao, const QString& chave, const QString& padrao) {
    return IniSistema().ReadString(secao, chave, padrao);
}

bool GravaIniSistema(const QString& secao, const QString& chave, const QString& valor) {
    return IniSistema().WriteString(secao, chave, valor);
}

bool PermiteVariasInstancias() {
    // The folder test comes first: when it holds, the setting is not read at all.
    return PastaDesenvolvimento() || LeIniSistema(ChaveSistemaIni::AbreVarios) == QLatin1String("S");
}

QString LeIniSistema(const TChaveSistemaIni& chave) {
    return LeIniSistema(QString::fromLatin1(chave.secao), QString::fromLatin1(chave.chave), QString::fromLatin1(chave.padrao));
}

bool GravaIniSistema(const TChaveSistemaIni& chave, const QString& valor) {
    return GravaIniSistema(QString::fromLatin1(chave.secao), QString::fromLatin1(chave.chave), valor);
}

QString LeIdiomaConfigurado() { return LeIniSistema(ChaveSistemaIni::Idioma); }

bool VerificaTraducaoLigada() { return LeIniSistema(ChaveSistemaIni::VerificaTraducao) == QLatin1String("S"); }

bool AjustarFonte() {
    // An empty value counts as absent: the default is written so the key can be found and changed.
    const QString valor = LeIniSistema(QString::fromLatin1(ChaveSistemaIni::AjustarFonte.secao),
                                       QString::fromLatin1(ChaveSistemaIni::AjustarFonte.chave));
    // The read above passes no default, so a missing key shows up here as empty instead of being
    // hidden by the "S" of the table. Any other text is left as it stands, and "s" answers false.
    if (valor.isEmpty()) {
        GravaIniSistema(ChaveSistemaIni::AjustarFonte, QString::fromLatin1(ChaveSistemaIni::AjustarFonte.padrao));
        return true;
    }
    return valor == QLatin1String("S");
}

bool VerificaAtualizacaoAutomatica() {
    return LeIniSistema(ChaveSistemaIni::VerificaAtualizacaoAuto) == QLatin1String("S");
}

bool EnviaBackupAutomatico() {
    TIniFile& ini = IniSistema();
    const QString secao = QString::fromLatin1(ChaveSistemaIni::SecaoBackupAutomatico);
    if (!ini.ReadSection(secao).isEmpty()) ini.EraseSection(secao);
    // Compared with "N", so an unset key, which reads as "", answers true.
    // VerificaAtualizacaoAutomatica compares with "S" and answers false in the same case.
    return LeIniSistema(ChaveSistemaIni::EnviaBackupAuto) != QLatin1String("N");
}

QString RetornaDiretorioBackup() { return LeIniSistema(ChaveSistemaIni::DiretorioBackup); }

bool VerificaAmbienteTeste(const std::function<int()>& sonda) {
    // The setting is tested before the probe, so no request goes out unless it is "S".
    if (LeIniSistema(ChaveSistemaIni::AmbienteVandorel) != QLatin1String("S")) return false;
    if (!sonda) return false;
    try {
        return sonda() == 200;
    } catch (...) {
        return false;
    }
}
