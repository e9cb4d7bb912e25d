#pragma once
#include "core/util/Excecoes.h"
// Backup and restore of the Firebird database through the services API: a plain
// .fbk or a zipped .fbkz with one entry. The data layer opens no window: progress
// reaches the caller through IAcompanhamentoBackup.
//
// The embedded engine holds the database file for this process. A backup runs
// while the program's connection stays open; a restore needs that connection
// closed (RestauraBackupConexao closes and reopens it).
#include <QDate>
#include <QString>
#include <QStringList>

class TvdConnection;

class IAcompanhamentoBackup {
public:
    virtual ~IAcompanhamentoBackup() = default;
    virtual void Etapa(const QString& descricao) = 0;  // a new step begins
    virtual void Linha(const QString& linha) = 0;      // one output line of the service
};

struct TCredenciaisFirebird {
    QString usuario;
    QString senha;
};

// --- Where the database is ---
// EhServidorLocal (this computer or not) lives with the database helpers.
// The host of a database path: "localhost" for a plain path, else the host before
// any "/port".
QString RetornaHost(const QString& caminhoBanco);
// The path as the server sees it: the part after "host[/port]:", or the path itself.
QString RetornaCaminhoNoServidor(const QString& caminhoBanco);
// "" for the embedded engine, "host" or "host/port" for a server.
QString RetornaNomeServidor(const QString& caminhoBanco);
// A server file as this computer reaches it: unchanged for a local server; empty for
// a remote one, whose files this computer cannot reach.
QString RetornaCaminhoRede(const QString& nomeServidor, const QString& caminhoNoServidor);
// x.fdb -> x + sufixo (".fdb" matched without regard to case); a name without that
// extension gets the suffix appended, so the result never names the database itself.
QString TrocaExtensaoBanco(const QString& caminho, const QString& sufixo);

// --- Backup ---
// Backs the database up into `destino` (.fbk); with `zip` the result is the .fbkz
// beside it and the .fbk is removed. The server's own file gets a name no other run holds.
// True on success; a failure throws EvdErro with MensagemFalhaBackup naming its cause (a
// missing database or folder, the engine's refusal), the advice on write permission when the
// files could not be written; the details go to the connection log.
bool GeraBackup(const QString& caminhoBanco, const QString& destino, bool zip, bool dividir,
                const TCredenciaisFirebird& credenciais, IAcompanhamentoBackup* acompanhamento = nullptr);
bool ExecutaBackup(const QString& nomeServidor, const QString& caminhoNoServidor, const QString& destino, bool zip,
                   bool dividir, const TCredenciaisFirebird& credenciais, IAcompanhamentoBackup* acompanhamento = nullptr);
// The refusal of a copy: with its cause; without one (the files could not be written), the
// advice on write permission.
// The refusal of a copy: with its cause; without one (the files could not be written), the
// advice on write permission.
QString MensagemFalhaBackup();
QString MensagemFalhaBackup(const QString& causa);

// --- Restore ---
// Restores a .fbk or .fbkz over the database. The backup is restored into a new file
// beside the database first; only when that file opens and is this product's database
// (the tables its release expects, its release row, the model farm, users of the running
// system) does it take the database's place through SubstituiArquivoBanco. On any failure the
// current database stays in place, untouched, and EvdErro carries the cause. The database must
// not be open in this process.
//
// The databases restores put aside (<name>_anterior_<date>_<time>.fdb, a name no later restore
// reuses) are removed by age: every one younger than kDiasCopiasAnteriores days stays, the
// kCopiasAnterioresGuardadas newest whatever their age, and the newest that holds a farm.
constexpr int kCopiasAnterioresGuardadas = 3;
constexpr int kDiasCopiasAnteriores = 30;
// The databases earlier restores put aside, newest first.
QStringList CopiasAnterioresBanco(const QString& arquivoBanco);
// Removes the copies put aside that the rule above no longer keeps.
void RemoveCopiasAnterioresAntigas(const QString& arquivoBanco, const TCredenciaisFirebird& credenciais,
                                   const QDate& hoje = QDate::currentDate());
// Puts the file `novo` in the database's place. The database as it is stays under a dated name
// first (a second name of the same file where the file system allows, else a copy); `novo`, when
// it lies in another folder, is copied beside the database under a name of its own; one rename
// then replaces the database. A kill at any moment leaves a database at its name and the farm as
// it was in it or in the dated copy. Returns the dated copy (empty when there was no database);
// raises EvdErro naming the cause, with the database untouched.
QString SubstituiArquivoBanco(const QString& arquivoBanco, const QString& novo);
// What a restore that was killed left beside the database: its restored file, its unzipped
// backup, its swap copy. Removed when the next restore starts.
QStringList RestosRestauracao(const QString& arquivoBanco);
void RemoveRestosRestauracao(const QString& arquivoBanco);
// A copy refused because it holds the database of another product of the maker (its users are
// of that product only): the caller tells the user which product the copy came from.
class ECopiaOutroSistema : public EvdErro {
public:
    ECopiaOutroSistema(QString mensagem, int cdSistema) : EvdErro(std::move(mensagem)), m_cdSistema(cdSistema) {}
    int CdSistema() const { return m_cdSistema; }

private:
    int m_cdSistema;
};
bool RestauraBackup(const QString& caminhoBanco, const QString& arquivoBackup, const TCredenciaisFirebird& credenciais,
                    IAcompanhamentoBackup* acompanhamento = nullptr);
bool ExecutaRestauracao(const QString& caminhoNoServidor, const QString& nomeServidor, const QString& arquivoBackup,
                        const QString& arquivoBancoLocal, const TCredenciaisFirebird& credenciais,
                        IAcompanhamentoBackup* acompanhamento = nullptr);
// Restores from a database file (a .fdb from another disk) instead of a backup: the file is
// copied beside the database, opened, backed up and restored as a backup is, every file under
// the names RestosRestauracao knows, so a run killed halfway leaves nothing the next restore
// does not remove. A file that cannot be copied, or is no database, raises EArquivoBancoRecusado
// with the database untouched; the restore itself fails as RestauraBackup does.
class EArquivoBancoRecusado : public EvdErro {
public:
    enum TMotivo { NaoCopiou, NaoEhBanco };
    EArquivoBancoRecusado(TMotivo motivo, QString detalhe) : EvdErro(std::move(detalhe)), m_motivo(motivo) {}
    TMotivo Motivo() const { return m_motivo; }

private:
    TMotivo m_motivo;
};
void RestauraArquivoBanco(const QString& caminhoBanco, const QString& arquivo, const TCredenciaisFirebird& credenciais,
                          IAcompanhamentoBackup* acompanhamento = nullptr);
// Closes `conexao` (when open), restores, and reopens it in every case, so the
// program keeps a usable connection to whichever database is in place.
bool RestauraBackupConexao(TvdConnection& conexao, const QString& caminhoBanco, const QString& arquivoBackup,
                           IAcompanhamentoBackup* acompanhamento = nullptr);

// Writes the database anew through a backup and a restore, so no page keeps bytes of rows
// that were replaced or deleted (the engine frees such space without clearing it, and a
// sweep leaves it as it is). The copy of the database as it was is removed, its bytes
// overwritten first. Needs the database on this computer and no other connection to it;
// otherwise nothing changes and the reason is returned. Empty on success.
QString RegravaBancoPorCopia(TvdConnection& conexao);
