/*
 * Maintains a Firebird database by rebuilding it from a copy: the copy is cleaned, repaired with
 * gfix, backed up and restored with gbak, compared with the restored file by row counts, and only
 * then is the restored file renamed over the official one. Executa drives the steps in that order
 * and reports failure by exception, which ExecutaProtegido turns into a log line and false. While
 * the tools run, a timer refreshes the stamp in the official database, which works only because
 * ExecutaFerramenta keeps processing events. The backups are rotated, copied and sent after the
 * swap, and the date in Sistema.ini is written last, so a failed run stays due.
 */
#include "maintenance/ManutencaoBD.h"

#include "core/app/ComunicacaoParlavo.h"
#include "core/db/Conexao.h"
#include "core/db/MetodosBanco.h"
#include "core/db/ZipBackup.h"
#include "core/db/vdFirebird.h"
#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "core/util/Pastas.h"
#include "core/util/Plataforma.h"
#include "core/util/Produto.h"
#include "core/util/SistemaIni.h"
#include "maintenance/ManutencaoBanco.h"
#include "maintenance/RelogioManutencao.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <filesystem>

// ---- dates kept in Sistema.ini

QString FormataDataIni(const QDate& data) { return data.toString(QStringLiteral("dd/MM/yyyy")); }

// Tries the formats in order and returns an invalid date when none fits, which DataVencida takes
// as overdue.
QDate LeDataIni(const QString& texto) {
    const QString t = texto.trimmed();
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid()) {
            // Qt reads a two-digit year as 19xx, so "05/03/24" comes out as 1924 and the hundred
            // years make it 2024.
            if (QLatin1String(formato) == QLatin1String("dd/MM/yy")) d = d.addYears(100);
            return d;
        }
    }
    return {};
}

// The day that completes the interval already counts: with "15" and 01/03/2024, 15/03 gives 14
// days and is not due, 16/03 gives 15 and is. An interval of zero or less is due every day.
bool DataVencida(const QString& data, const QString& intervalo, int intervaloPadrao, const QDate& hoje) {
    const QDate d = LeDataIni(data);
    if (!d.isValid()) return true;  // empty or not a date: nothing tells when it last ran
    if (d > hoje) return true;      // a clock set back must not hold it off
    bool numero = false;
    int dias = intervalo.trimmed().toInt(&numero);
    // Blank or non-numeric text falls back to the default; a failed toInt leaves 0, which would
    // make everything due.
    if (!numero) dias = intervaloPadrao;
    return dias <= d.daysTo(hoje);
}

// ---- TvdManutencaoBD

TvdManutencaoBD::TvdManutencaoBD(const QString& caminhoBanco)
    : m_caminhoBanco(caminhoBanco.isEmpty() ? RetornaCaminhoBanco() : caminhoBanco) {
    // Trailing slashes go because every path built from this folder adds its own.
    m_pastaPrograma = Pastas::Dados();
    while (m_pastaPrograma.endsWith('/')) m_pastaPrograma.chop(1);
    // Two minutes between stamps. This only sets the interval; SetTimer starts the timer.
    m_timer.setInterval(120000);
}

TvdManutencaoBD::~TvdManutencaoBD() = default;

void TvdManutencaoBD::Log(const QString& texto) {
    if (OnLog) OnLog(texto);
}

// The step number comes from the counter, not from the second argument, which is ignored. Executa
// sets the counter to zero, so each run counts from 1.
void TvdManutencaoBD::ExecutaEtapa(const QString& arquivoEtapa, int /*etapa*/) {
    ++m_etapa;
    if (OnEtapa) OnEtapa(*this, arquivoEtapa);
    Log(QStringLiteral("Etapa: %1 de %2").arg(m_etapa).arg(TotalEtapas()));
}

void TvdManutencaoBD::SetTimer(bool ligado) {
    if (ligado) m_timer.start();
    else m_timer.stop();
}

QString TvdManutencaoBD::RetornaCaminhoAuxiliar(const QString& extensao) const {
    return m_pastaPrograma + QStringLiteral("/BDAuxiliar") + extensao;
}

// Executa without exceptions for the caller: true when it ran to its end, otherwise the message
// goes to the log and to OnErro.
bool TvdManutencaoBD::ExecutaProtegido() {
    try {
        Executa();
        return true;
    } catch (const std::exception& e) {
        // The failure may have come while the timer was still running; left on, it would go on
        // stamping the database as under maintenance.
        SetTimer(false);
        const QString mensagem = MensagemDaExcecao(e);
        Log(mensagem);
        if (OnErro) OnErro(mensagem);
        return false;
    }
}

QString TvdManutencaoBD::ArquivoLog() const { return m_pastaPrograma + QStringLiteral("/LogBackupRestoreFB.txt"); }

// Replaces the previous run's log. A file that cannot be opened is ignored, so logging cannot make
// a maintenance fail.
void TvdManutencaoBD::SalvaLog(const QStringList& linhas) const {
    QFile f(ArquivoLog());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) f.write(linhas.join('\n').toUtf8() + '\n');
}

// Starts the next interval. Executa calls it as its last act, so a run that raised earlier keeps
// the old date.
void TvdManutencaoBD::GravaDataUltimaManutencao() {
    const QDate hoje = RelogioManutencao::Hoje();
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao"), FormataDataIni(hoje));
    Log(QStringLiteral("Manutenção realizada com sucesso na Data: ") + hoje.toString(QStringLiteral("dd/MM/yyyy")));
}

QString TvdManutencaoBD::RetornaArquivoUltimoBackup() const {
    return m_pastaPrograma + QStringLiteral("/BkpUltimaManutencao") + RetornaExtensaoBackup(TipoBanco());
}

QString TvdManutencaoBD::RetornaArquivoPenultimoBackup() const {
    return m_pastaPrograma + QStringLiteral("/BkpPenultimaManutencao") + RetornaExtensaoBackup(TipoBanco());
}

// The program's own code wins; without one, the system's code is accepted only if it is 10 or 12,
// and "0" stands for no known product.
QString TvdManutencaoBD::CodigoProduto() {
    const QString doPrograma = RetornaCodigoProduto();
    if (!doPrograma.isEmpty()) return doPrograma;
    const int sistema = RetornaCodigoSistema();
    return sistema == 10 || sistema == 12 ? QString::number(sistema) : QStringLiteral("0");
}

QString TvdManutencaoBD::RetornaNomeProduto(const QString& codigo) {
    if (codigo == QLatin1String("10")) return QStringLiteral("Mirel");
    if (codigo == QLatin1String("12")) return QStringLiteral("Mirel_MULT");
    return {};
}

// The configured connection's path comes first, and GetCaminhoBanco serves when no connection is
// configured.
QString TvdManutencaoBD::RetornaCaminhoBanco() {
    if (const auto conexao = ConexaoConfigurada()) return conexao->RetornaCaminhoBanco();
    return GetCaminhoBanco();
}

QString TvdManutencaoBD::LogSemSenha(QString linha, const QString& senha) {
    // The empty test matters: replacing an empty text would match at every position and scatter
    // asterisks through the line.
    if (!senha.isEmpty()) linha.replace(senha, QStringLiteral("***"), Qt::CaseInsensitive);
    return linha;
}

// ---- TvdManutencaoFirebird

namespace {
// Removes one surrounding pair of quotes. The size test keeps a lone quote from being taken as
// both the opening and the closing one.
QString semAspas(QString s) {
    s = s.trimmed();
    if (s.size() >= 2 && s.startsWith('"') && s.endsWith('"')) s = s.mid(1, s.size() - 2);
    return s;
}

// Unlike QFile::rename, this replaces an existing target in one operation, which substituiBanco
// depends on. It does not fall back to copying, so both paths must be on the same file system.
// Errors come back as false, not as an exception.
bool renomeiaArquivo(const QString& de, const QString& para) {
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(de).toStdString()),
                            std::filesystem::path(QFile::encodeName(para).toStdString()), ec);
    return !ec;
}

// The installation's tool (Debian puts gfix and gbak on the PATH).
QString ferramenta(const QString& nome) {
    const QString achado = QStandardPaths::findExecutable(nome);
    // A tool that is not found keeps its bare name, so the start fails later with a message that
    // names it.
    return achado.isEmpty() ? nome : achado;
}

// Output that marks a run as failed; ExecutaFerramenta looks for either text, ignoring case, in
// everything the tool wrote.
const char* const kFalhasFerramenta[] = {"exiting before completion due to errors",
                                          "Run gfix -online to bring database online without active indices."};

// Every user table with its row count, by name.
QMap<QString, qint64> contagemTabelas(const QString& caminho) {
    QMap<QString, qint64> contagem;
    auto conexao = AbreConexaoManutencao(caminho);
    QStringList tabelas;
    {
        // Views, system tables and relations of another type, such as temporary tables, are left
        // out. COALESCE is there because these columns may be null, and a null would drop the
        // table from the check.
        QSqlQuery q = conexao->Executa(QStringLiteral(
            "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
            "AND COALESCE(RDB$RELATION_TYPE, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
        while (q.next()) tabelas << q.value(0).toString();
        q.finish();
    }
    for (const QString& t : tabelas) {
        // The name is quoted because a table may have been created with lower case, spaces or a
        // reserved word.
        QSqlQuery q = conexao->Executa(QStringLiteral("SELECT COUNT(*) FROM ") + IdentificadorCitadoSQL(t));
        contagem.insert(t, q.next() ? q.value(0).toLongLong() : -1);
        q.finish();
    }
    conexao->Close();
    return contagem;
}

}  // namespace

// The tools and the rename function are plain defaults that a preparation callback can replace
// before Executa runs. The credentials are read once here and serve every tool call.
TvdManutencaoFirebird::TvdManutencaoFirebird(const QString& caminhoBanco)
    : TvdManutencaoBD(caminhoBanco),
      programaGfix(ferramenta(QStringLiteral("gfix"))),
      programaGbak(ferramenta(QStringLiteral("gbak"))),
      renomeia(renomeiaArquivo),
      m_credenciais(CredenciaisManutencao()) {
    connect(&m_timer, &QTimer::timeout, this, [this] { Batimento(); });
}

QString TvdManutencaoFirebird::MsgErroRestauracao() {
    return QStringLiteral(
        "Ocorreu um erro na etapa de restauração do firebird, e por este motivo o banco oficial não vai ser substituido "
        "pelo restaurado.");
}

// Called by the timer from inside the event loop, where an exception must not escape.
void TvdManutencaoFirebird::Batimento() {
    // The stamp other stations read while the tools run; a failed refresh must not stop the run.
    try {
        TvdManutencaoFirebirdBanco().AtualizaDataManutencao(m_caminhoBanco);
    } catch (const std::exception& e) {
        Log(QStringLiteral("Não foi possível atualizar a data da manutenção: ") + MensagemDaExcecao(e));
    }
}

void TvdManutencaoFirebird::SetTimer(bool ligado) { TvdManutencaoBD::SetTimer(ligado); }

// Keeps the auxiliary copy in the database's own folder; the extension asked for is ignored. With
// a base name of "DADOS", "dados_1.fdb" becomes "BDAuxiliar_1.fdb".
QString TvdManutencaoFirebird::RetornaCaminhoAuxiliar(const QString& /*extensao*/) const {
    const QString local = RetornaCaminhoNoServidor(m_caminhoBanco);
    const QFileInfo info(local);
    QString nome = info.fileName();
    const QString base = RetornaNomeBancoProduto(CodigoProduto().toInt());
    // An empty base name would match between all the letters, so the replacement is skipped and
    // the fallback below supplies the name.
    if (!base.isEmpty()) nome.replace(base, QStringLiteral("BDAuxiliar"), Qt::CaseInsensitive);
    // Never the database itself: a name without the base name gets the plain auxiliary name.
    if (nome.compare(info.fileName(), Qt::CaseInsensitive) == 0) nome = QStringLiteral("BDAuxiliar.fdb");
    return info.dir().filePath(nome);
}

QString TvdManutencaoFirebird::RetornaNumeroSerie() { return TvdManutencaoFirebirdBanco().RetornaNumeroSerie(m_caminhoBanco); }

void TvdManutencaoFirebird::GravaSituacao(const QString& caminho, const QString& flag) {
    TvdManutencaoFirebirdBanco().GravaSituacao(caminho, flag);
    Log(QStringLiteral("Situação da manutenção gravada em: ") + caminho);
}

// Version 2.1 gives a single blank, 2.5 and 3 give the option that converts metadata text from
// win1252, and other versions or an unknown one give nothing.
QString TvdManutencaoFirebird::RetornaParametroCharset(const QString& versao) {
    const QString v = versao.trimmed();
    if (v.startsWith(QLatin1String("2.1"))) return QStringLiteral(" ");
    if (v.startsWith(QLatin1String("2.5")) || v.startsWith('3')) return QStringLiteral(" -FIX_FSS_M win1252 ");
    return {};
}

QStringList TvdManutencaoFirebird::ArgumentosCharset(const QString& versao) {
    // Dropping the empty parts turns the lone blank into no argument at all; gbak would take an
    // empty argument for a file name.
    return RetornaParametroCharset(versao).split(' ', Qt::SkipEmptyParts);
}

// Makes gbak work through the server's service manager, so the server process opens the files. A
// host "SERVIDOR" with server "SERVIDOR/3051" gives "servidor/3051:service_mgr"; without a slash
// the port comes from TvdFirebird.
QStringList TvdManutencaoFirebird::ArgumentosServico(const QString& caminhoBanco) {
    const QString servidor = RetornaNomeServidor(caminhoBanco);
    if (servidor.isEmpty()) return {};  // the embedded engine: the tools open the files themselves
    QString host = RetornaHost(caminhoBanco);
    const qsizetype barra = servidor.indexOf('/');
    const QString porta = barra >= 0 ? servidor.mid(barra + 1) : TvdFirebird::GetPorta(QString());
    return {QStringLiteral("-se"), QStringLiteral("%1/%2:service_mgr").arg(host, porta).toLower()};
}

// Executa reads this list by position: 0 to 3 go to gfix, 4 is the backup and 5 the restore, so
// the order must not change. `a` is the auxiliary copy, `b` the backup made from it and `r` the
// restored database. The copy is validated, mended, freed of limbo transactions and swept before
// gbak reads it.
QList<QStringList> TvdManutencaoFirebird::ArgumentosEtapas(const QString& a, const QString& b, const QString& r,
                                                           const QString& versao, const QString& caminhoBanco) {
    const QStringList servico = ArgumentosServico(caminhoBanco);
    return {{QStringLiteral("-v"), QStringLiteral("-full"), a},
            {QStringLiteral("-mend"), QStringLiteral("-full"), QStringLiteral("-ignore"), a},
            {QStringLiteral("-commit"), QStringLiteral("all"), a},
            {QStringLiteral("-sweep"), a},
            QStringList{QStringLiteral("-backup"), QStringLiteral("-v"), QStringLiteral("-ignore"), QStringLiteral("-garbage"),
                        QStringLiteral("-limbo")} + servico + QStringList{a, b},
            // No "-g" here: Firebird 3's gbak refuses it on a restore.
            QStringList{QStringLiteral("-v"), QStringLiteral("-r"), QStringLiteral("-rep"), QStringLiteral("-p"),
                        QStringLiteral("4096"), QStringLiteral("-o")} +
                ArgumentosCharset(versao) + servico + QStringList{b, r}};
}

int TvdManutencaoFirebird::TempoLimiteFerramentaMinutos() {
    bool ok = false;
    const int minutos = LeIniSistema(QStringLiteral("Backup"), QStringLiteral("TempoLimiteFerramentaMinutos")).trimmed().toInt(&ok);
    // Missing, non-numeric, zero and negative settings all give 240 minutes, so a tool never runs
    // without a limit.
    return ok && minutos > 0 ? minutos : 240;
}

// Runs one tool to its end and returns its output with the password masked. It raises EvdErro when
// the tool does not start, passes the time limit, prints one of the failure texts or ends
// abnormally.
QString TvdManutencaoFirebird::ExecutaFerramenta(const QString& programa, const QStringList& argumentos) {
    const QString senha = m_credenciais.senha;
    Log(LogSemSenha(programa + ' ' + argumentos.join(' '), senha));
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();  // the engine's lock folder included
    // The credentials travel in the environment, which the Firebird tools read, so the password
    // does not appear in the command line.
    ambiente.insert(QStringLiteral("ISC_USER"), m_credenciais.usuario);
    ambiente.insert(QStringLiteral("ISC_PASSWORD"), senha);
    processo.setProcessEnvironment(ambiente);
    // Error output joins the normal output, so the search for failure texts below sees both.
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.setWorkingDirectory(m_pastaPrograma);
    // No keyboard: a tool that asks a question (gbak on a cut backup asks for the next volume)
    // reads the end of its input instead of waiting for an answer that never comes.
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.start(programa, argumentos);
    if (!processo.waitForStarted(30000))
        throw EvdErro(QStringLiteral("Não foi possível executar %1: %2").arg(programa, processo.errorString()));
    QByteArray saida;
    // Logs each piece as it arrives, for progress, and also keeps the raw bytes: a failure text or
    // a password may be split between two reads, and only the joined output can be searched
    // reliably.
    auto le = [&] {
        const QByteArray parte = processo.readAll();
        if (parte.isEmpty()) return;
        saida += parte;
        Log(LogSemSenha(QString::fromLocal8Bit(parte).trimmed(), senha));
    };
    const int minutos = tempoLimiteMs > 0 ? 0 : TempoLimiteFerramentaMinutos();
    // tempoLimiteMs, when positive, overrides the setting. The 64-bit product matters because an
    // int would overflow above 35,791 minutes.
    const QDeadlineTimer prazo(tempoLimiteMs > 0 ? qint64(tempoLimiteMs) : qint64(minutos) * 60000);
    while (processo.state() != QProcess::NotRunning && !prazo.hasExpired()) {
        // Waits at most 200 ms, so events are processed several times a second even when the tool
        // is silent.
        processo.waitForReadyRead(200);
        le();
        // Keeps the heartbeat and the window alive while the tool works.
        QCoreApplication::processEvents();
    }
    if (processo.state() != QProcess::NotRunning) {
        // The tool is killed and given five seconds to go; what it had written is still read, so
        // the log shows how far it got.
        processo.kill();
        processo.waitForFinished(5000);
        le();
        const QString motivo = QStringLiteral("%1 não terminou dentro do tempo limite e foi encerrado.").arg(QFileInfo(programa).fileName());
        Log(motivo);
        throw EvdErro(MsgErroRestauracao() + QStringLiteral(" (") + motivo + ')');
    }
    // Collects what arrived between the last read in the loop and the end of the process.
    le();
    const QString texto = LogSemSenha(QString::fromLocal8Bit(saida), senha);
    Log(texto);
    for (const char* falha : kFalhasFerramenta)
        if (texto.contains(QLatin1String(falha), Qt::CaseInsensitive)) throw EvdErro(MsgErroRestauracao());
    if (processo.exitStatus() != QProcess::NormalExit)
        throw EvdErro(MsgErroRestauracao() + QStringLiteral(" (%1 terminou de forma anormal)").arg(QFileInfo(programa).fileName()));
    return texto;
}

// Compares the restored file with the copy, not with the official database, because the clean-up
// may have changed the copy's rows. An error while counting is refused like a difference: a file
// that cannot be read must not replace the official one.
void TvdManutencaoFirebird::confereRestaurado(const QString& copia, const QString& restaurado) {
    QMap<QString, qint64> antes, depois;
    try {
        antes = contagemTabelas(copia);
        depois = contagemTabelas(restaurado);
    } catch (const std::exception& e) {
        throw EvdErro(MsgErroRestauracao() + QStringLiteral(" (") + MensagemDaExcecao(e) + ')');
    }
    // A table missing from the restored file reads as -1 and so differs from any real count: 120
    // rows against 119, or against no table, both stop the run.
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        if (depois.value(it.key(), -1) != it.value())
            throw EvdErro(MsgErroRestauracao() + QStringLiteral(" (a tabela %1 não confere)").arg(it.key()));
    Log(QStringLiteral("Banco restaurado conferido: %1 tabelas com as mesmas linhas.").arg(antes.size()));
}

// The order protects the official file: everything that can fail in the clean-up, repair, backup
// or restore happens on other files, and the swap comes after the check.
void TvdManutencaoFirebird::Executa() {
    m_etapa = 0;
    SetTimer(true);
    const QString oficial = RetornaCaminhoRede(RetornaNomeServidor(m_caminhoBanco), RetornaCaminhoNoServidor(m_caminhoBanco));
    // An empty path means the database is on another computer, where its file cannot be copied or
    // replaced from here.
    if (oficial.isEmpty()) throw EvdErro(QStringLiteral("Ocorreu um erro o Banco oficial não foi encontrado."));
    const QString auxiliar = RetornaCaminhoAuxiliar(QStringLiteral(".fdb"));

    ExecutaEtapa(QStringLiteral("copia"), 1);
    // QFile::copy does not overwrite, so a copy left by an earlier run goes first; if it cannot be
    // removed, the run stops rather than work on old data.
    QFile::remove(auxiliar);
    if (QFileInfo::exists(auxiliar) || !QFile::copy(oficial, auxiliar))
        throw EvdErro(QStringLiteral("Ocorreu um erro ao fazer uma cópia do banco: ") + oficial + QStringLiteral(" para: ") + auxiliar);
    // The copy takes the permissions of the original; these let the tools write to it and keep
    // other users out.
    QFile::setPermissions(auxiliar, QFile::ReadOwner | QFile::WriteOwner);
    Log(QStringLiteral("Copiado Banco: ") + oficial + QStringLiteral(" para: ") + auxiliar);

    ExecutaEtapa(QStringLiteral("situacao"), 2);
    // What is written here passes through the backup and the restore into the file that becomes
    // official, so it is the status the stations find after the swap.
    GravaSituacao(auxiliar, QStringLiteral("N"));

    ExecutaEtapa(QStringLiteral("limpeza"), 3);
    {
        TvdManutencaoFirebirdBanco banco;
        auto log = [this](const QString& linha) { Log(linha); };
        // Done before the tools, so both the backup and the row comparison see the cleaned copy.
        banco.ApagaObjetosEstranhos(auxiliar, log);
        banco.SincronizaSequencias(auxiliar, log);
        try {
            auto conexao = AbreConexaoManutencao(auxiliar);
            {
                // The statement ends before the attachment does, or the file stays held by this process.
                QSqlQuery q = conexao->Executa(QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE"));
                m_versaoMotor = q.next() ? q.value(0).toString() : QString();
                q.finish();
            }
            conexao->Close();
        } catch (const std::exception&) {
            // An unknown version is no reason to stop: the restore simply gets no charset option.
            m_versaoMotor.clear();
        }
    }
    Log(QStringLiteral("Limpeza das tabelas temporaria sendo executado."));

    const QString instante = RelogioManutencao::Agora().toString(QStringLiteral("dd-MM-yyyy-HH-mm"));
    const QString backup = m_pastaPrograma + QStringLiteral("/BKPVANDOREL_") + RetornaNomeProduto() + '_' + instante + QStringLiteral(".FBK");
    // The restored file shares the backup's name with another extension. The pattern is anchored
    // at the end, so an ".FBK" elsewhere in the path is left alone.
    m_caminhoRestaurado = QString(backup).replace(QRegularExpression(QStringLiteral("\\.FBK$"), QRegularExpression::CaseInsensitiveOption),
                                                  QStringLiteral(".FDB"));
    // The names go only to the minute, so files from a run started in the same minute are removed
    // first.
    QFile::remove(backup);
    QFile::remove(m_caminhoRestaurado);
    // Built only now because the restore's charset option depends on the version read above.
    const QList<QStringList> argumentos = ArgumentosEtapas(auxiliar, backup, m_caminhoRestaurado, m_versaoMotor, m_caminhoBanco);
    // The four gfix calls are steps 4 to 7.
    for (int i = 0; i < 4; ++i) {
        ExecutaEtapa(QStringLiteral("gfix"), 4 + i);
        ExecutaFerramenta(programaGfix, argumentos[i]);
    }
    ExecutaEtapa(QStringLiteral("backup"), 8);
    ExecutaFerramenta(programaGbak, argumentos[4]);
    ExecutaEtapa(QStringLiteral("restauracao"), 9);
    try {
        ExecutaFerramenta(programaGbak, argumentos[5]);
        // The tools are done; the heartbeat must not write to the official database while its file
        // is being replaced.
        SetTimer(false);
        if (!QFileInfo::exists(m_caminhoRestaurado))
            throw EvdErro(QStringLiteral("Ocorreu um erro ao realizar o backup ou restore e o banco restaurado não existe."));
        QFile::setPermissions(m_caminhoRestaurado, QFile::ReadOwner | QFile::WriteOwner);
        confereRestaurado(auxiliar, m_caminhoRestaurado);
    } catch (...) {
        // Any failure discards the restored file, whole or partial, and passes the error on with
        // the official database still in place.
        QFile::remove(m_caminhoRestaurado);
        throw;
    }

    ExecutaEtapa(QStringLiteral("substituicao"), 10);
    substituiBanco(oficial, m_caminhoRestaurado);

    // The file system's compression has no counterpart here: the step is counted and logged.
    ExecutaEtapa(QStringLiteral("compactacao"), 11);
    Log(QStringLiteral("Compactação do arquivo de backup não se aplica neste sistema: ") + backup);

    ExecutaEtapa(QStringLiteral("rotacao"), 12);
    // Rotation waits for the swap, so a run that failed earlier leaves the two kept backups as
    // they were.
    rotacionaBackups(backup, RetornaExtensaoBackup(TipoBanco()));
    GravaDataUltimaManutencao();
}

void TvdManutencaoFirebird::substituiBanco(const QString& oficial, const QString& restaurado) {
    const QString o = semAspas(oficial), r = semAspas(restaurado);
    if (!QFileInfo::exists(o)) throw EvdErro(QStringLiteral("Ocorreu um erro o Banco oficial não foi encontrado."));
    // One rename puts the restored file in the database's place: the database is never deleted,
    // and a failed rename leaves it where it was.
    Log(QStringLiteral("RENOMEANDO Banco: ") + r + QStringLiteral(" para: ") + o);
    // Tries again because the file may be held for a moment. With a limit of 3, the first two
    // failures wait and the third removes the restored file and raises.
    for (int tentativa = 1;; ++tentativa) {
        if (renomeia(r, o)) break;
        if (tentativa >= tentativasRenomeio) {
            QFile::remove(r);
            throw EvdErro(QStringLiteral("Ocorreu um erro e o Banco restaurado não foi renomeado para Oficial."));
        }
        if (esperaRenomeioMs > 0) QThread::msleep(static_cast<unsigned long>(esperaRenomeioMs));
    }
    Log(QStringLiteral("RENOMEADO: ") + r + QStringLiteral(" para: ") + o);
}

// Shifts the backups by one: the older is deleted, the last becomes the older and the new one
// becomes the last. The order matters because QFile::rename refuses an existing target.
void TvdManutencaoFirebird::rotacionaBackups(const QString& backup, const QString& extensao) {
    const QString ultimo = RetornaArquivoUltimoBackup();
    const QString penultimo = m_pastaPrograma + QStringLiteral("/BkpPenultimaManutencao") + extensao;
    QFile::remove(penultimo);
    if (QFileInfo::exists(ultimo) && QFile::rename(ultimo, penultimo))
        Log(QStringLiteral("Renomeado arquivo: ") + ultimo + QStringLiteral(" para: ") + penultimo);
    const QString b = semAspas(backup);
    // Without the new backup under its final name there is nothing to copy or send; the
    // maintenance itself still counts as done.
    if (!QFile::rename(b, ultimo)) return;
    QFile::setPermissions(ultimo, QFile::ReadOwner | QFile::WriteOwner);
    Log(QStringLiteral("Renomeado arquivo: ") + b + QStringLiteral(" para: ") + ultimo);
    copiaParaPastaBackup(ultimo, extensao);
    // The database has already been replaced, so a failed delivery is only logged and does not
    // keep Executa from recording the date.
    try {
        enviaBackupServidor(ultimo, extensao);
    } catch (const std::exception& e) {
        Log(QStringLiteral("Ocorreu erro ao enviar a backup da manutenção. ") + MensagemDaExcecao(e));
    }
}

// An extra copy in the folder the user chose; problems here are logged and never raised.
void TvdManutencaoFirebird::copiaParaPastaBackup(const QString& arquivo, const QString& extensao) {
    QString pasta = RetornaDiretorioBackup().trimmed();
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
        Log(QStringLiteral("O diretório para backup não existe ou não configurado: ") + pasta);
        return;
    }
    if (!pasta.endsWith('/')) pasta += '/';
    QString produto = RetornaNomeProduto();
    if (produto.isEmpty()) produto = QStringLiteral("Mirel");
    // One file per product and day, such as "produto-05-03-2024" plus the extension; a second
    // maintenance on the same day replaces it.
    const QString destino = pasta + produto + '-' + RelogioManutencao::Hoje().toString(QStringLiteral("dd-MM-yyyy")) + extensao;
    QFile::remove(destino);
    if (QFile::copy(arquivo, destino)) Log(QStringLiteral("Armazenado backup na pasta escolhida: ") + destino);
    else Log(QStringLiteral("Não foi possível copiar o backup para: ") + destino);
}

// Sends the backup on its own interval, apart from the maintenance's. Early returns leave
// DataUltimoEnvio alone, so the next maintenance tries again.
void TvdManutencaoFirebird::enviaBackupServidor(const QString& arquivo, const QString& extensao) {
    const QString ultimoEnvio = LeIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimoEnvio"));
    QString intervalo = LeIniSistema(QStringLiteral("Backup"), QStringLiteral("IntervaloDiasEnvioCopia"));
    if (intervalo.isEmpty()) {
        intervalo = QStringLiteral("15");
        // The default is written back, so the setting shows up in Sistema.ini and can be changed
        // there.
        GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("IntervaloDiasEnvioCopia"), intervalo);
    }
    const bool vencido = DataVencida(ultimoEnvio, intervalo, 15, RelogioManutencao::Hoje());
    // The connection is tested last, only when a delivery is due and enabled.
    if (!(vencido && EnviaBackupAutomatico() && Plataforma::ConectadoInternet())) {
        Log(QStringLiteral("Não configurado para enviar o backup para vandorel ou sem internet;"));
        return;
    }
    // The zip layer removes what it zips: it zips a copy, so the kept backup stays.
    const QString pastaTemp = m_pastaPrograma + QStringLiteral("/temp");
    QDir().mkpath(pastaTemp);
    const QString copia = pastaTemp + QStringLiteral("/ArquivoEnvio") + RelogioManutencao::Agora().toString(QStringLiteral("yyyyMMddHHmm")) + extensao;
    QFile::remove(copia);
    // Raised to rotacionaBackups, which logs it.
    if (!QFile::copy(arquivo, copia)) throw EvdErro(QStringLiteral("Não foi possível copiar o backup para: ") + copia);
    const QString zip = CompactaBackup(copia);
    if (!QFileInfo::exists(zip)) {
        Log(QStringLiteral("Arquivo de envio para Vandore não encontrado;"));
        return;
    }
    if (!Parlavo::ProgramaExiste()) {
        Log(QStringLiteral("Arquivo de comunicação com a Vandorel não encontrado;"));
        return;
    }
    const QString serie = RetornaNumeroSerie();
    // The name sent is the serial number, the extension and a "z": serial 123 with ".fbk" gives
    // "123.fbkz".
    Parlavo::EnviaBackup(nullptr, QString(), {serie, Plataforma::NomeComputador()}, zip, serie + extensao + 'z', true);
    Log(QStringLiteral("Enviou o backup para o servidor da vandorel."));
    // Recorded only after the call above returned, so an exception there leaves the delivery due.
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimoEnvio"), FormataDataIni(RelogioManutencao::Hoje()));
}
