/*
 * Starts the separate communication program with a fixed list of arguments and reads back what the
 * system's ini settings and the database hold about synchronisation. The send functions check that
 * the file exists and hand over to ExecutaComunicacao, which checks the program, looks up the
 * farm's GUID, builds the command and launches it. The launch does not wait, so a true result
 * means that the program started and says nothing about the transfer. The folder and the starter
 * are shared by the whole process and can be replaced.
 */
#include "core/app/ComunicacaoParlavo.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/Plataforma.h"
#include "core/util/SistemaIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>

namespace Parlavo {
namespace {
// Empty means the folder of the running application.
QString g_pasta;
TIniciador g_iniciador;
const QString kBranco = QStringLiteral(" ");
const char* const kNome = "Parlavo";
// Its executable, in lower case like every program of the suite, beside the running program.
const char* const kExecutavel = "parlavo";

// An empty value travels as a single blank, so each argument keeps a visible content at its
// position.
QString ouBranco(const QString& v) { return v.isEmpty() ? kBranco : v; }

}  // namespace

QString MensagemUtilitarioAusente() {
    return QStringLiteral("Um utilitário do sistema não foi encontrado. \rNão será possível enviar dados pela internet "
                          "enquanto o utilitário '%p' não for instalado.\rEntre em contato com a equipe de atendimento "
                          "da Vandorel.");
}

// Only a readable form of the command: Inicia hands the program and the argument list over
// separately and does not parse this text.
QString TComando::Texto() const {
    QStringList partes;
    for (const QString& a : argumentos) partes << QLatin1Char('"') + a + QLatin1Char('"');
    return programa + QLatin1Char(' ') + partes.join(QLatin1Char(' '));
}

// Trailing slashes are removed so that CaminhoPrograma can add its own: "/opt/app//" becomes
// "/opt/app". The size test keeps a lone "/" from becoming empty.
QString PastaPrograma() {
    QString p = g_pasta.isEmpty() ? QCoreApplication::applicationDirPath() : g_pasta;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}
void DefinePastaPrograma(const QString& pasta) { g_pasta = pasta; }
QString CaminhoPrograma() { return PastaPrograma() + QLatin1Char('/') + QLatin1String(kExecutavel); }
bool ProgramaExiste() { return QFileInfo(CaminhoPrograma()).isFile(); }

TComando MontaComando(TOperacao operacao, const QString& serie, const QString& computador, const QString& arquivoLocal,
                      const QString& nomeRemoto, bool apagaArquivo, const QString& guidGranja) {
    TComando c;
    c.programa = CaminhoPrograma();
    // Nine arguments told apart by position alone, so none may be left out or moved. The local
    // file, the remote name and the GUID, in places 5, 6 and 9, become a blank when empty.
    c.argumentos = {QString::number(int(operacao)),
                    serie,
                    computador,
                    QStringLiteral("/"),
                    ouBranco(arquivoLocal),
                    ouBranco(nomeRemoto),
                    QStringLiteral("TRUE"),
                    apagaArquivo ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                    ouBranco(guidGranja)};
    return c;
}

// Answers a blank, not an empty text, when there is no open connection, the database is not
// Firebird, the code is not a whole number, the farm has no GUID or the query fails. A failed
// query is logged and does not stop the sending.
QString GuidGranja(TvdConnection* conexao, const QString& cdEmpresa) {
    if (!conexao || !conexao->Connected() || vdAplicacao.GetvdDBType() != TvdDBType::vddbtypeFirebird) return kBranco;
    bool ok = false;
    // Only the parsed number goes into the SQL, so " 12 " works as 12 and any other text ends
    // here.
    const int cd = cdEmpresa.trimmed().toInt(&ok);
    if (!ok) return kBranco;
    try {
        QSqlQuery q = conexao->Executa(QStringLiteral("SELECT GUID FROM emrEmpresa WHERE cdEmpresa = ") +
                                       QString::number(cd));
        if (q.next()) return ouBranco(q.value(0).toString().trimmed());
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("Parlavo GUID: ") + MensagemDaExcecao(e));
    }
    return kBranco;
}

TInstalacao InstalacaoDoBanco(TvdConnection* conexao) {
    TInstalacao i;
    // Filled before the connection is tested, so the computer's name is there even when the serial
    // cannot be read and stays empty.
    i.computador = Plataforma::NomeComputador();
    if (!conexao || !conexao->Connected()) return i;
    try {
        QSqlQuery q = conexao->Executa(QStringLiteral("SELECT FIRST 1 nuSerie FROM emrConfig"));
        if (q.next()) i.serie = q.value(0).toString().trimmed();
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("Parlavo série: ") + MensagemDaExcecao(e));
    }
    return i;
}

void DefineIniciador(TIniciador iniciador) { g_iniciador = std::move(iniciador); }

bool Inicia(const TComando& comando) {
    // When a starter is set, its answer is the result and no process is launched here.
    if (g_iniciador) return g_iniciador(comando);
    // Parlavo runs on its own: nobody waits for it or reads its exit code.
    return QProcess::startDetached(comando.programa, comando.argumentos, PastaPrograma());
}

bool ExecutaComunicacao(TvdConnection* conexao, TOperacao operacao, const QString& cdEmpresa,
                        const TInstalacao& inst, const QString& arquivoLocal, bool apagaArquivo,
                        const QString& nomeRemoto) {
    if (!ProgramaExiste()) {
        MensagemErro(MensagemUtilitarioAusente(), {QLatin1String(kNome)});
        return false;
    }
    return Inicia(MontaComando(operacao, inst.serie, inst.computador, arquivoLocal, nomeRemoto, apagaArquivo,
                               GuidGranja(conexao, cdEmpresa)));
}

static bool enviaArquivo(TvdConnection* conexao, TOperacao op, const QString& cdEmpresa, const TInstalacao& inst,
                         const QString& arquivo, const QString& nomeRemoto, bool apaga) {
    // A missing file gives false without a message, unlike a missing program. Because the launch
    // returns at once, the caller must leave an accepted file in place for the program to read.
    if (!QFileInfo(arquivo).isFile()) return false;
    return ExecutaComunicacao(conexao, op, cdEmpresa, inst, arquivo, apaga, nomeRemoto);
}

bool EnviaExportacao(TvdConnection* conexao, const QString& cdEmpresa, const TInstalacao& inst,
                     const QString& arquivo, const QString& nomeRemoto, bool apagaArquivo) {
    return enviaArquivo(conexao, TOperacao::EnviaExportacao, cdEmpresa, inst, arquivo, nomeRemoto, apagaArquivo);
}

bool EnviaSincronizacao(TvdConnection* conexao, const QString& cdEmpresa, const TInstalacao& inst,
                        const QString& arquivo, const QString& nomeRemoto, bool apagaArquivo) {
    return enviaArquivo(conexao, TOperacao::EnviaSincronizacao, cdEmpresa, inst, arquivo, nomeRemoto, apagaArquivo);
}

bool EnviaBackup(TvdConnection* conexao, const QString& cdEmpresaAtual, const TInstalacao& inst,
                 const QString& arquivo, const QString& nomeRemoto, bool apagaArquivo) {
    return enviaArquivo(conexao, TOperacao::EnviaBackup, cdEmpresaAtual, inst, arquivo, nomeRemoto, apagaArquivo);
}

int BuscaConfirmacoesSincronizacao(TvdConnection& conexao, const TInstalacao& inst,
                                   const std::function<bool()>& conectadoInternet) {
    if (!ProgramaExiste()) {
        MensagemErro(MensagemUtilitarioAusente(), {QLatin1String(kNome)});
        return 0;
    }
    if (conectadoInternet && !conectadoInternet()) return 0;
    QStringList granjas;
    // The codes are all read before the launches begin, since GuidGranja runs a further query on
    // the same connection for each farm.
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT cdEmpresa FROM emrEmpresa ORDER BY cdEmpresa"));
    while (q.next()) granjas << q.value(0).toString();
    int iniciados = 0;
    // One process per farm, started without waiting for the one before. A launch that fails is
    // skipped and not counted: three farms with one failure give 2.
    for (const QString& cd : granjas)
        if (Inicia(MontaComando(TOperacao::BuscaConfirmacao, inst.serie, inst.computador, {}, {}, false,
                                GuidGranja(&conexao, cd))))
            ++iniciados;
    return iniciados;
}

QDateTime RetornaDataSincronizacao(const QString& guid) {
    if (guid.trimmed().isEmpty()) return {};
    const QString v = LeIniSistema(QStringLiteral("SyncKestra"), guid.trimmed()).trimmed();
    if (v.isEmpty()) return {};
    // The whole text has to match a format, so a value with hours and minutes but no seconds fails
    // the first and is taken by the second. A date alone becomes midnight, and a text that fits
    // none gives an invalid date and time.
    for (const QString& formato : {QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy HH:mm"),
                                   QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                   QStringLiteral("yyyy-MM-ddTHH:mm:ss")}) {
        const QDateTime d = QDateTime::fromString(v, formato);
        if (d.isValid()) return d;
    }
    return {};
}

int RetornaUltimoLogSincronizado(TvdConnection& conexao, const QString& cdEmpresa) {
    // Trimming turns GuidGranja's blank placeholder into an empty text, for which
    // RetornaDataSincronizacao gives an invalid value, and so the answer is -1.
    const QString guid = GuidGranja(&conexao, cdEmpresa).trimmed();
    const QDateTime quando = RetornaDataSincronizacao(guid);
    if (!quando.isValid()) return -1;
    bool ok = false;
    const int cd = cdEmpresa.trimmed().toInt(&ok);
    if (!ok) return -1;
    // Several entries can share the confirmed second: the first of them, so the next differential
    // export sends that second's entries again rather than skip one the maker never received.
    QSqlQuery q = conexao.Executa(
        QStringLiteral("SELECT FIRST 1 cdLog FROM evdLog WHERE cdEmpresa = ") + QString::number(cd) +
        QStringLiteral(" AND dtRegistro = CAST(") + TextoSQL(quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) +
        QStringLiteral(" AS TIMESTAMP) ORDER BY cdLog"));
    // Also -1 when the farm has no log entry at the confirmed moment.
    return q.next() ? q.value(0).toInt() : -1;
}

}  // namespace Parlavo
