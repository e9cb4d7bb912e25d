#pragma once
// Before the main window: where the database is and whether it may be created. A new database is
// created only at the first start in the default data folder, or when the user confirms it for a
// configured file that is missing; a configured folder that does not exist changes nothing.
#include <QString>
#include <functional>

// What the user is asked and shown while the database is prepared (the data layer opens no window).
struct TRetornoPreparaBanco {
    // The configured database file does not exist: true creates a new, empty one at that path.
    std::function<bool(const QString& caminho)> confirmaCriacao;
    // Progress of the creation and of the update scripts: step done of total, with what is being done.
    std::function<void(int feitos, int total, const QString& texto)> progresso;
};

enum class TDecisaoBanco {
    Abrir,             // the file is there (or on a server): open it
    Criar,             // first start, default folder: create it
    Perguntar,         // configured file missing in an existing folder: ask before creating
    PastaInexistente,  // the configured folder does not exist (an unmounted network folder)
};

// The decision for a local database file; bdConfigExistia: BD_CONFIG.ini was there before this start.
TDecisaoBanco DecideBancoLocal(bool bdConfigExistia, const QString& arquivo);

// Prepares the configured local Firebird database and runs the registered update on it.
// False when the user declined the creation (nothing was created; the program ends).
// Throws EErroConexao when the database's folder does not exist.
bool PreparaBancoLocal(const TRetornoPreparaBanco& retorno = {});

// The schema update run on the freshly opened database (set by the update-script runner).
void DefineAtualizacaoBanco(std::function<void(const TRetornoPreparaBanco&)> atualizacao);

// "O sistema não conseguiu conectar-se ao banco de dados. ..." with the engine's own text as its last line.
QString MensagemFalhaConexao(const QString& detalhe);
// "O banco de dados "%p" não foi encontrado. ..." asked before a missing configured file is created.
QString MensagemBancoInexistente(const QString& caminho);
