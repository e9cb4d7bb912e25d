#pragma once
// Connection-level routines between BD_CONFIG.ini, the application object and the
// program's connections: the database configuration loaded at start, connection
// strings for another file, connecting and reconnecting with a log line, the
// "am I the only user" test, safety-copy names, and transactions with a log line.
// Connection failures are logged and answered with false, never raised.
#include "core/util/Sessao.h"

#include <QString>
#include <functional>
#include <memory>

class IConexao;
class TIniFile;
class TvdConnection;
class QSqlQuery;
class TvdQuery;

// BD_CONFIG.ini in the data folder.
QString CaminhoBDConfig();

// The configured database file (folder + file name) and its file name alone.
QString GetCaminhoBanco();
void SetCaminhoBanco(const QString& caminho);
QString GetNomeArquivoBanco();
// BD_CONFIG.ini CriaTabTempFora = "S": work tables kept apart from the data.
bool CriaTabelasTemporariasFora();

// Loads the edition's section: keeps the database file, fills in Host and
// CriaPainelPorFora when missing, rewrites CaminhoArquivo as the server sees it, and
// answers the database kind. A missing section is written with the edition's default;
// a missing section or BD key means Firebird, only "ACCESS" means Access.
TvdDBType CarregaConfiguracaoBanco(TIniFile& bdConfig, const QString& secao);
// The same on BD_CONFIG.ini of the data folder; sets the application object's kind.
void CarregaConfiguracaoBanco(const QString& secao);
// Writes the edition's default section (Firebird, its database in the data folder) and loads it.
TvdDBType ConfiguraBancoPadraoSistema(TIniFile& bdConfig, const QString& secao);

// The application's connection-string template with the configured file name replaced
// by the file name of `arquivo` (the folder stays the configured one); Access gets its own text.
QString MontaStringConexao(const QString& arquivo);

// How the program configures and opens its connections. The application object hands its
// hooks over at start (core/app/vdAplicacao.cpp), so this code never includes it.
struct TGanchosConexao {
    std::function<bool()> definidos;  // all three hooks below are set
    std::function<void(TvdConnection&)> abrir, configurar, configurarDemo;
    std::function<QString()> stringConexaoModelo;
    // The running program's configured database, and whether BD_CONFIG.ini was there before
    // this start (both held by the start-up configuration, core/app/ConfiguracaoAplicacao).
    std::function<std::shared_ptr<IConexao>()> conexaoConfigurada;
    std::function<bool()> bdConfigExistia;
};
void DefineGanchosConexao(TGanchosConexao ganchos);
// Through the hooks above: no configured database (empty) and false while they are not set.
std::shared_ptr<IConexao> ConexaoConfigurada();
bool BDConfigExistiaAoIniciar();

// Reopen / configure and open through the connection hooks (false at once when they are not set). Failures go to the connection log as
// "!!! Erro ao conectar" with the message and the connection string (secrets masked).
bool ReconectaBanco(TvdConnection& conexao);
bool ConectaBanco(TvdConnection& conexao, const QString& caminhoBanco);
// Closes the connection; on Firebird this ends the attachment and releases the file.
void FechaConexao(TvdConnection& conexao);
// Firebird: ends this connection's own running statements and attachment through the
// monitoring tables. Other attachments (other users) are never touched. Errors ignored.
void DerrubaConexoes(TvdConnection& conexao, TvdDBType tipo);

// The demonstration switch of the main window: ConectaBanco then uses the demonstration set-up.
void DefineEmDemonstracao(bool ligado);
bool EmDemonstracao();

bool EhFirebird();
// User attachments to the connection's database other than its own; -1 when it cannot tell.
int ContaOutrasConexoes(TvdConnection& conexao);
// Whether this program is the only user of the database. Closes `conexao` (the main
// connection), connects it to the configured database, counts the other attachments
// and closes it again: the caller reconnects afterwards.
bool BancoEmUsoExclusivo(const QString& arquivo, TvdConnection& conexao);

// Current kind: ".cpa"/".fbk" and ".mdb"/".fdb"; empty for other kinds.
QString RetornaExtensaoBackup();
QString RetornaExtensaoBanco();
int RetornaCodigoSistema();
// "ConexaoMirel" (10), "ConexaoMULT" (12), empty for other codes.
QString RetornaSecaoConexao();
// The configured database is on this computer (no section, no host, or a local host).
bool BancoLocal();
bool EhServidorLocal(const QString& texto);

// Names for a safety copy of the configured database: the path as configured (as the
// server sees it on Firebird), the file as reached from here, and the copy beside it
// ("bdmr_copia.mdb", "bdmr_COPIA.fdb").
void RetornaNomesCopiaBanco(QString& caminhoBanco, QString& arquivoAqui, QString& caminhoCopia);

// Runs the query when it is not active and sums the field over its rows; with a second
// field, the quotient of the two sums (0 unless the second sum is positive). 0 on any error.
// A scrollable query is left on its first row.
double SomaCampos(QSqlQuery& query, const QString& campo, const QString& segundoCampo = {});
// The same over the rows of a TvdQuery (opened when not active); a missing field sums 0.
double SomaCampos(TvdQuery& query, const QString& campo, const QString& segundoCampo = {});
