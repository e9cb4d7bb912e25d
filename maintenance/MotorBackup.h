#pragma once
// The backup engine without its window: the daily rotating copy of the Firebird database,
// the making of a backup copy, the restore over the current database with the checks that
// the data belong to this program and release, and the rollback when they do not.
// What the user reads goes through the message routines; progress through TRetornoMotorBackup.
#include "core/db/BackupFirebird.h"

#include <QDate>
#include <QString>
#include <functional>

class TvdConnection;

// What the engine tells the window while it works. Unset members are ignored.
struct TRetornoMotorBackup {
    std::function<void(const QString& titulo, const QString& progresso)> estado;  // empty texts stay
    std::function<void(int posicao, int maximo)> medidor;
    std::function<void(const QString& linha)> linha;  // a line of the engine's own output
    std::function<void()> esconde;                    // before a message: the window goes out of the way
    // A new step began (after its estado): its text may stay on screen for long (a compression,
    // a check), so a window that draws the engine's many lines at its own pace draws it now.
    std::function<void()> passo;
};

// What the gauge of a copy or a restore of the database measures: its tables and its indexes.
struct TTamanhoBanco {
    int tabelas = 0;
    int indices = 0;
};
TTamanhoBanco TamanhoBanco(TvdConnection& conexao);

// The engine's steps and verbose lines reach the window: each table the engine copies (its
// definition, then its data) or restores (each table, then each index) moves the gauge one step,
// and the label names the table, so a long copy or restore shows where it is.
class TAcompanhamentoMotor : public IAcompanhamentoBackup {
public:
    TAcompanhamentoMotor(const TRetornoMotorBackup& r, const TTamanhoBanco& tamanho);
    void Etapa(const QString& descricao) override;
    void Linha(const QString& linha) override;
    int Feitas() const { return m_feitas; }

private:
    const TRetornoMotorBackup& m_r;
    TTamanhoBanco m_tamanho;
    int m_feitas = 0;
    QString m_tabela;
};

// --- Texts the user reads ---
QString msgEspacoDisco();           // %p: the destination
QString msgBancoEmUsoCopia();
QString msgFalhaCopia();            // %p: the error
QString msgBancoEmUsoRestauracao();
QString msgFalhaRestauracao();
QString msgSomenteNoServidor();
QString msgSistemaDiferente();      // %p: the data's product, the program's title
QString msgReleaseSuperior();       // %p: the program's release, the data's release
QString msgArquivoCorrompido();
QString msgBackupRestaurado();      // the warning after a restore
QString msgErroCopiaDiaria();       // shown by the main window when the daily copy fails

// The name a copy is sent under: the serial number (letters, digits, "-", "_") and the copy's extension;
// the copy's own name when the serial number is not known.
QString NomeEnvioCopia(const QString& serie, const QString& arquivoCopia);
// Where the copies are: the folder the last copy was written to (Sistema.ini [Backup]
// PastaUltimaCopia), else the data folder.
QString PastaCopias();

// Free bytes of the file system that holds `caminho` (its nearest existing folder); -1 unknown.
qint64 EspacoLivre(const QString& caminho);

// --- Daily rotation ---
// name(x) = folder + base + x + extension; x is "_hoj", "_ont", "_1", "_2", "_3", "_15", "_30".
struct TNomesCopiaDiaria {
    QString pasta;  // ends with "/"
    QString base;   // "bck_Mirel", "bck_Mirel_MULT"
    QString extensao = QStringLiteral(".fbk");
    QString Nome(const QString& x) const { return pasta + base + x + extensao; }
};
// The names beside the database file for the running edition (code 12: the multi-farm one).
TNomesCopiaDiaria NomesCopiaDiaria(const QString& arquivoBanco, int codigoSistema);
// Renames, copies and promotes the copies by age (a copy keeps its source's date), has
// `geraCopia` write name("_1") and renames the newest ones to "_hoj" and "_ont". Renames and
// copies of missing files fail silently; an exception of geraCopia leaves the rest undone.
void RotacionaCopiasDiarias(const TNomesCopiaDiaria& nomes, const QDate& hoje,
                            const std::function<void(const QString& destino)>& geraCopia);

// --- The checks of a restored database (on a connection to it) ---
// Throw EvdErro with msgSistemaDiferente / msgReleaseSuperior.
void ValidaSistemaBanco(TvdConnection& conexao);
void ValidaReleaseBanco(TvdConnection& conexao);

// --- Making a copy ---
struct TPedidoCopia {
    QString destino;         // the file to write (".fbk"; with compactar it ends as ".fbkz")
    bool limiteDisquete = false;
    bool compactar = true;
};
// Free space, exclusive use (flLogado 'N' meanwhile, 'S' again on refusal) and the Firebird
// backup: one file, given back in `arquivoCopia`, its folder remembered (PastaCopias). False
// (and the message shown) on failure. The connection is open again in every case.
bool GeraCopiaSeguranca(TvdConnection& conexao, const TPedidoCopia& pedido, QString& arquivoCopia,
                        const TRetornoMotorBackup& retorno = {});

// --- Restoring ---
// Restores a .fbk/.fbkz over the connection's database: only on its own machine and with no
// other user; the restored database is checked and, when it is not this program's or is of
// a newer release, the previous one is put back. On success the log line and the warning;
// the connection is open again in every case.
bool RestauraCopiaSegurancaBanco(TvdConnection& conexao, const QString& arquivoBackup,
                                 const TRetornoMotorBackup& retorno = {});

// --- The daily copy ---
// On the connection's database when it is a local Firebird file that no other attachment
// holds: the rotation in its folder with a plain ".fbk" from the services backup. False
// when no copy was due (not exclusive, not local); an error throws.
bool ExecutaBackupDiarioBanco(TvdConnection& conexao, const QDate& hoje = QDate::currentDate(),
                              const TRetornoMotorBackup& retorno = {});

// The database file the connection opens (its DbName), as this computer reaches it; empty
// for a remote server.
QString ArquivoBancoConexao(const TvdConnection& conexao);
