#pragma once
// The communication program Parlavo does every upload to the maker's services and
// fetches the synchronisation confirmations. We only build its command line and start
// it detached (argument list, no shell); it reports a confirmation back by writing
// Sistema.ini [SyncKestra] <farm GUID> = <date and time>.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class TvdConnection;

namespace Parlavo {

enum class TOperacao { BuscaConfirmacao = 0, EnviaExportacao = 1, EnviaBackup = 2, EnviaSincronizacao = 3 };

struct TComando {
    QString programa;
    QStringList argumentos;  // always nine
    // The command as text: the program, then each argument between double quotes.
    QString Texto() const;
};

// The program folder holding Parlavo; the running program's folder unless a test points elsewhere.
QString PastaPrograma();
void DefinePastaPrograma(const QString& pasta);
QString CaminhoPrograma();
bool ProgramaExiste();
// The message for a missing sending program; %p: its name.
QString MensagemUtilitarioAusente();

// The nine arguments in their order; empty file, remote name or GUID become a single blank.
TComando MontaComando(TOperacao operacao, const QString& serie, const QString& computador, const QString& arquivoLocal,
                      const QString& nomeRemoto, bool apagaArquivo, const QString& guidGranja);

// The farm's GUID, read only when the connection is open on Firebird; blank otherwise.
QString GuidGranja(TvdConnection* conexao, const QString& cdEmpresa);

// Starts Parlavo; the default starts it detached. Tests replace it to see the command.
using TIniciador = std::function<bool(const TComando&)>;
void DefineIniciador(TIniciador iniciador);
bool Inicia(const TComando& comando);

// The calls of the rest of the program. Each returns false when nothing was started
// (Parlavo missing: the error message is shown; the file to send missing: silently).
struct TInstalacao {
    QString serie;       // installation serial number
    QString computador;  // this computer within the installation
};
// This installation: the serial number of emrConfig (empty when the database cannot tell) and this computer.
TInstalacao InstalacaoDoBanco(TvdConnection* conexao);
bool ExecutaComunicacao(TvdConnection* conexao, TOperacao operacao, const QString& cdEmpresa,
                        const TInstalacao& inst, const QString& arquivoLocal, bool apagaArquivo,
                        const QString& nomeRemoto);
bool EnviaExportacao(TvdConnection* conexao, const QString& cdEmpresa, const TInstalacao& inst,
                     const QString& arquivo, const QString& nomeRemoto, bool apagaArquivo);
bool EnviaSincronizacao(TvdConnection* conexao, const QString& cdEmpresa, const TInstalacao& inst,
                        const QString& arquivo, const QString& nomeRemoto, bool apagaArquivo);
bool EnviaBackup(TvdConnection* conexao, const QString& cdEmpresaAtual, const TInstalacao& inst,
                 const QString& arquivo, const QString& nomeRemoto, bool apagaArquivo);
// One Parlavo per farm; nothing without an internet connection. Returns the number started.
int BuscaConfirmacoesSincronizacao(TvdConnection& conexao, const TInstalacao& inst,
                                   const std::function<bool()>& conectadoInternet);

// [SyncKestra] <guid> as a date and time; invalid when missing, empty or not a date and time.
QDateTime RetornaDataSincronizacao(const QString& guid);
// The cdLog of the farm's evdLog row written at the confirmed synchronisation time; -1 when none.
int RetornaUltimoLogSincronizado(TvdConnection& conexao, const QString& cdEmpresa);

}  // namespace Parlavo
