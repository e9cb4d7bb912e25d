#pragma once
// Sistema.ini in the data folder, shared by every program of the suite.
// Every setting the core reads is listed here with its default; flags are exactly
// "S" or "N" (letter case counts).
#include <QString>
#include <functional>

class TIniFile;

QString CaminhoIniSistema();
TIniFile& IniSistema();
QString LeIniSistema(const QString& secao, const QString& chave, const QString& padrao = {});
bool GravaIniSistema(const QString& secao, const QString& chave, const QString& valor);
// [Config] AbreVarios = "S" (or a developer's build folder) lets several copies of the program run at once.
bool PermiteVariasInstancias();

struct TChaveSistemaIni {
    const char* secao;
    const char* chave;
    const char* padrao;  // "" when an absent key reads as an empty text
};

namespace ChaveSistemaIni {
inline constexpr TChaveSistemaIni Idioma{"Config", "Idioma", "0"};
inline constexpr TChaveSistemaIni VerificaTraducao{"Config", "VerificaTraducao", "N"};
inline constexpr TChaveSistemaIni GravaSQL{"Config", "GravaSQL", ""};
inline constexpr TChaveSistemaIni GravaLogSQL{"Config", "GravaLogSQL", ""};
inline constexpr TChaveSistemaIni AbreVarios{"Config", "AbreVarios", ""};
inline constexpr TChaveSistemaIni AjustarFonte{"Config", "AjustarFonte", "S"};
inline constexpr TChaveSistemaIni VerificaAtualizacaoAuto{"AtualizacaoVersao", "VerificaAtualizacaoAuto", ""};
inline constexpr TChaveSistemaIni EnviaBackupAuto{"Backup", "EnviaBackupAuto", ""};
inline constexpr TChaveSistemaIni DiretorioBackup{"Backup", "DiretorioBackup", ""};
inline constexpr TChaveSistemaIni AmbienteVandorel{"TesteInterno", "AmbienteVandorel", "N"};
// The support contacts the program shows (an empty value reads as the default).
inline constexpr TChaveSistemaIni AtendimentoFone{"Atendimento", "Fone", "(00) 0000-0000"};
inline constexpr TChaveSistemaIni AtendimentoEmail{"Atendimento", "Email", "suporte@mirel.local"};
inline constexpr TChaveSistemaIni AtendimentoSkype{"Atendimento", "Skype", "mirel.suporte"};
// Emptied whenever the automatic backup setting is asked.
inline constexpr const char* SecaoBackupAutomatico = "BackupAutomatico";
}  // namespace ChaveSistemaIni

QString LeIniSistema(const TChaveSistemaIni& chave);
bool GravaIniSistema(const TChaveSistemaIni& chave, const QString& valor);

// [Config] Idioma, "0" when absent.
QString LeIdiomaConfigurado();
// [Config] VerificaTraducao = "S".
bool VerificaTraducaoLigada();
// [Config] AjustarFonte: written as "S" when it reads empty; true only for "S".
bool AjustarFonte();
// [AtualizacaoVersao] VerificaAtualizacaoAuto = "S".
bool VerificaAtualizacaoAutomatica();
// Erases [BackupAutomatico], then: [Backup] EnviaBackupAuto is not "N".
bool EnviaBackupAutomatico();
// [Backup] DiretorioBackup.
QString RetornaDiretorioBackup();
// [TesteInterno] AmbienteVandorel = "S" and the internal test service answers 200 to
// `sonda` (the caller's HTTP GET; a throw counts as no answer).
bool VerificaAmbienteTeste(const std::function<int()>& sonda);
