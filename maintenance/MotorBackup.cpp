/*
 * Makes, restores and rotates copies of the Firebird database around the backup engine, reporting
 * progress through optional callbacks. The manual copy and the restore check for exclusive use,
 * count tables and indexes while the connection is open, run the engine, reopen the connection and
 * show the user what went wrong. The restore also checks the product and release of the restored
 * database and puts the previous one back if it is refused. The daily copy shows no messages of
 * its own and keeps a set of copies of growing age beside the database.
 */
#include "maintenance/MotorBackup.h"

#include "core/db/AtualizacaoBanco.h"
#include "core/db/BackupFirebird.h"
#include "core/db/MetodosBanco.h"
#include "core/db/ZipBackup.h"
#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/Pastas.h"
#include "core/util/Produto.h"
#include "core/util/Sessao.h"
#include "core/util/SistemaIni.h"
#include "core/util/Versao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

#include <filesystem>
#include <sys/statvfs.h>

QString msgEspacoDisco() {
    return QStringLiteral(
        "O disco na unidade [%p] não possui espaço suficiente para a gravação da cópia de segurança. Talvez o disco "
        "contenha outros arquivos ou possua alguns setores danificados.\rSubstitua o disco e tente novamente!");
}
QString msgBancoEmUsoCopia() {
    return QStringLiteral(
        "Não foi possível gerar a cópia de segurança porque o banco de dados está sendo utilizado por outro usuário.");
}
// The %p receives the text of the exception, both when a copy fails and when the check for
// exclusive use before a restore throws.
QString msgFalhaCopia() {
    return QStringLiteral(
        "Não foi possível gerar a cópia de segurança. Favor entrar em contato com a equipe de atendimento da "
        "Vandorel.\r\n\r\nERRO: %p");
}
QString msgBancoEmUsoRestauracao() {
    return QStringLiteral(
        "Não foi possível restaurar a cópia de segurança porque o banco de dados está sendo utilizado por outro "
        "usuário.");
}
QString msgFalhaRestauracao() {
    return QStringLiteral(
        "Ocorreram erros durante a restauração do arquivo, selecione outra cópia e tente restaurá-la novamente.\r\nCaso "
        "o problema persista, entre em contato com a equipe de atendimento da Vandorel.");
}
QString msgSomenteNoServidor() {
    return QStringLiteral(
        "A restauração e a cópia de segurança só podem ser executadas no Servidor. Em caso de dúvida, contate o "
        "Administrador do Computador.");
}
// The first %p is the product the data belongs to, the second the running program's; callers must
// keep that order.
QString msgSistemaDiferente() { return QStringLiteral("Você está tentando recuperar dados do \"%p\" dentro do \"%p\"."); }
// The first %p is the installed release, the second the one found in the restored database.
QString msgReleaseSuperior() {
    return QStringLiteral(
        "Os dados que você está tentando recuperar estão em uma versão superior a que está instalada (%p).\r\rPara "
        "recuperar essa cópia de segurança, você precisa primeiramente atualizar o sistema para a versão %p.");
}
QString msgArquivoCorrompido() {
    return QStringLiteral(
        "Não foi possível fazer a restauração da cópia de segurança. \rO arquivo selecionado parece estar corrompido.");
}
QString msgBackupRestaurado() {
    return QStringLiteral(
        "A seguir você deverá informar novamente seu nome de usuário e senha para ter acesso aos dados restaurados.");
}
QString msgErroCopiaDiaria() {
    return QStringLiteral("Ocorreram erros durante a criação da cópia de segurança.\r\rEntre em contato com a VANDOREL.");
}

namespace {

// Each callback may be left empty, so these helpers test it first and callers can supply just the
// ones they need.
void estado(const TRetornoMotorBackup& r, const QString& titulo, const QString& progresso) {
    if (r.estado) r.estado(titulo, progresso);
}
void medidor(const TRetornoMotorBackup& r, int posicao, int maximo) {
    if (r.medidor) r.medidor(posicao, maximo);
}
void esconde(const TRetornoMotorBackup& r) {
    if (r.esconde) r.esconde();
}

}  // namespace

// The counts set the total of the gauge, so they have to be taken beforehand, while the database
// can still be queried.
TAcompanhamentoMotor::TAcompanhamentoMotor(const TRetornoMotorBackup& r, const TTamanhoBanco& tamanho) : m_r(r), m_tamanho(tamanho) {}

void TAcompanhamentoMotor::Etapa(const QString& descricao) {
    estado(m_r, {}, descricao + QStringLiteral("..."));
    if (m_r.passo) m_r.passo();
}

// Turns the engine's output into progress. With 10 tables and 5 indexes a copy has 2 * 10 = 20
// steps, so the fifth counted line shows 25%; a restore has 10 + 5 = 15, so the third shows 20%.
void TAcompanhamentoMotor::Linha(const QString& linha) {
    // The engine names each table twice when it copies (its definition, then its data), and each
    // table and then each index when it restores: those lines are the steps of the gauge.
    static const QRegularExpression passo(QStringLiteral("\\b(writing|restoring) (data for )?(table|index) (\\S+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (const auto m = passo.match(linha); m.hasMatch()) {
        const bool restaurando = m.captured(1).compare(QLatin1String("restoring"), Qt::CaseInsensitive) == 0;
        const bool dados = !m.captured(2).isEmpty();
        const bool indice = m.captured(3).compare(QLatin1String("index"), Qt::CaseInsensitive) == 0;
        // An index line leaves the last table name in place, since its fourth capture is the name
        // of an index.
        if (!indice) m_tabela = m.captured(4).toUpper();
        // a restore writes data only for the tables that have rows: those lines name the table, no step
        const bool conta = !(restaurando && dados);
        const int total = restaurando ? m_tamanho.tabelas + m_tamanho.indices : 2 * m_tamanho.tabelas;
        // A total of zero, as when the counts could not be read, skips gauge and text and avoids a
        // division by zero.
        if (total > 0) {
            // The limit keeps the gauge at 100% if the engine prints more lines than were counted.
            if (conta) m_feitas = qMin(m_feitas + 1, total);
            medidor(m_r, m_feitas, total);
            const int pct = int(100.0 * m_feitas / total);
            estado(m_r, {},
                   indice ? QStringLiteral("Restaurando os índices (%1%)...").arg(pct)
                          : QStringLiteral("%1 a tabela %2 (%3%)...")
                                .arg(restaurando ? QStringLiteral("Restaurando") : QStringLiteral("Copiando"), m_tabela)
                                .arg(pct));
        }
    }
    // The raw line is passed on whether or not it matched a step.
    if (m_r.linha) m_r.linha(linha);
}

// A failed query is swallowed because the counts serve only the progress display: what was not
// read stays 0, and the copy or restore goes on.
TTamanhoBanco TamanhoBanco(TvdConnection& conexao) {
    TTamanhoBanco t;
    try {
        // The result set is finished before returning, so no open cursor is left on the connection
        // the caller may close next.
        const auto conta = [&](const QString& sql) {
            QSqlQuery q = conexao.Executa(sql);
            const int n = q.next() ? q.value(0).toInt() : 0;
            q.finish();
            return n;
        };
        // Views are also rows of RDB$RELATIONS and are left out by the RDB$VIEW_BLR test; a null
        // system flag counts as a user table.
        t.tabelas = conta(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
        t.indices = conta(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    } catch (const std::exception&) {
    }
    return t;
}

namespace {

// Finds the database in the connection string: "User=x;DbName=srv:/dados/a.fdb" gives
// "srv:/dados/a.fdb". The key matches in any letter case, the value runs from the first "=" to the
// next ";", and the result is empty when there is no such part.
QString dbName(const TvdConnection& conexao) {
    for (const QString& parte : conexao.ConnectionString().split(QLatin1Char(';')))
        if (parte.trimmed().startsWith(QLatin1String("DbName="), Qt::CaseInsensitive))
            return parte.mid(parte.indexOf(QLatin1Char('=')) + 1).trimmed();
    return {};
}

// The logged user's flag; "_5" is how the access tables write -5.
void marcaLogado(TvdConnection& conexao, bool logado) {
    const QString usuario = Sessao().cdUsuario.trimmed();
    bool ok = false;
    // A user of "_5" becomes "-5" and then -5. A text that is not a number, such as an empty one
    // with nobody logged in, leaves the table untouched.
    const int codigo = QString(usuario).replace(QLatin1Char('_'), QLatin1Char('-')).toInt(&ok);
    if (!ok) return;
    conexao.ExecutaComando(QStringLiteral("UPDATE evdUsuario SET flLogado = %1 WHERE cdUsuario = %2")
                               .arg(TextoSQL(logado ? QStringLiteral("S") : QStringLiteral("N")), NumeroSQL(codigo, 0)),
                           QStringLiteral("Cópia de segurança"));
}

// Does nothing on an open connection, so callers can repeat it on every way out. A failure goes to
// the log and is not thrown, so the connection may still be closed afterwards.
void reabre(TvdConnection& conexao) {
    if (conexao.Connected()) return;
    try {
        conexao.Open();
    } catch (const std::exception& e) {
        GravaLogConexao(dbName(conexao), QStringLiteral("!!! Erro ao conectar: ") + MensagemDaExcecao(e));
    }
}

// A copy keeps its source's last-write time, as the age rules read it.
bool copiaComData(const QString& de, const QString& para) {
    if (!QFileInfo::exists(de)) return false;
    // QFile::copy does not overwrite, so the old target has to go first.
    QFile::remove(para);
    if (!QFile::copy(de, para)) return false;
    QFile f(para);
    if (f.open(QIODevice::ReadWrite)) {
        // Qt sets the time through an open file. If the file cannot be opened, the copy stays with
        // its own new date and the function still returns true.
        f.setFileTime(QFileInfo(de).lastModified(), QFileDevice::FileModificationTime);
        f.close();
    }
    return true;
}

void renomeia(const QString& de, const QString& para) {
    // Tested before the target is removed: without a source, the existing target must survive. The
    // rotation relies on this after an interrupted run.
    if (!QFileInfo::exists(de)) return;
    QFile::remove(para);
    QFile::rename(de, para);
}

// Counts calendar days, not hours: a file written at 23:00 yesterday is 1 day old at 01:00 today.
qint64 idadeDias(const QString& arquivo, const QDate& hoje) {
    return QFileInfo(arquivo).lastModified().date().daysTo(hoje);
}


// Puts the database an earlier restore moved aside back in place of the restored one.
void devolveBancoAnterior(TvdConnection& conexao, const QString& arquivoBanco) {
    // Closed before the file is swapped, so that the connection does not keep hold of the refused
    // database.
    conexao.Close();
    const QStringList anteriores = CopiasAnterioresBanco(arquivoBanco);
    // one rename over the refused database: there is never a moment without a database file
    std::error_code ec;
    // The form with an error code does not throw, so the reopening below is reached even if the
    // rename fails.
    if (!anteriores.isEmpty())
        std::filesystem::rename(QFile::encodeName(anteriores.first()).toStdString(), QFile::encodeName(arquivoBanco).toStdString(), ec);
    reabre(conexao);
}

}  // namespace

// A serial of "AB-12/3" and a copy "/x/dados.fbk" give "AB-123.fbk". Only the last suffix is kept,
// so "dados.fbk.zip" would end in ".zip".
QString NomeEnvioCopia(const QString& serie, const QString& arquivoCopia) {
    // letters, digits, "-" and "_" only
    QString nome = serie.trimmed();
    nome.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")));
    // with no serial number known, the copy goes under its own name
    if (nome.isEmpty()) return QFileInfo(arquivoCopia).fileName();
    return nome + QLatin1Char('.') + QFileInfo(arquivoCopia).suffix();
}

// The folder GeraCopiaSeguranca last stored is used only while it still exists; if it was removed
// or its disk is absent, the data folder takes its place.
QString PastaCopias() {
    const QString ultima = LeIniSistema(QStringLiteral("Backup"), QStringLiteral("PastaUltimaCopia")).trimmed();
    return !ultima.isEmpty() && QFileInfo(ultima).isDir() ? QFileInfo(ultima).absoluteFilePath() : QDir(Pastas::Dados()).absolutePath();
}

qint64 EspacoLivre(const QString& caminho) {
    QFileInfo info(caminho);
    QString pasta = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    // The destination may not exist yet, so the search climbs to the nearest existing folder: for
    // "/dados/novo/a.fbk" with only "/dados" present, "/dados" is measured.
    while (!pasta.isEmpty() && !QFileInfo(pasta).isDir()) {
        const QString acima = QFileInfo(pasta).absolutePath();
        // The root is its own parent; without this stop the loop could not end there.
        if (acima == pasta) break;
        pasta = acima;
    }
    struct statvfs s {};
    // -1 means unknown, which GeraCopiaSeguranca does not treat as a full disk.
    if (statvfs(QFile::encodeName(pasta).constData(), &s) != 0) return -1;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize; both are widened
    // first so that the product is computed in 64 bits.
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}

// Splits the server from the path in DbName and joins them again into a path this machine can use
// for files. Empty when the connection string names no database.
QString ArquivoBancoConexao(const TvdConnection& conexao) {
    const QString caminho = dbName(conexao);
    if (caminho.isEmpty()) return {};
    const QString servidor = RetornaNomeServidor(caminho);
    return RetornaCaminhoRede(servidor, RetornaCaminhoNoServidor(caminho));
}

// The copies sit in the database's own folder. System 12 has its own base name, so its set does
// not overwrite that of another system kept in the same folder.
TNomesCopiaDiaria NomesCopiaDiaria(const QString& arquivoBanco, int codigoSistema) {
    TNomesCopiaDiaria n;
    n.pasta = QFileInfo(arquivoBanco).absolutePath() + QLatin1Char('/');
    n.base = codigoSistema == 12 ? QStringLiteral("bck_Mirel_MULT") : QStringLiteral("bck_Mirel");
    return n;
}

// Between runs the two newest copies are called _hoj and _ont; during the rotation they are _1 and
// _2. The older slots _3, _15 and _30 keep their names and are filled by copying, so the source
// stays where it is.
void RotacionaCopiasDiarias(const TNomesCopiaDiaria& n, const QDate& hoje,
                            const std::function<void(const QString& destino)>& geraCopia) {
    // If an earlier run stopped halfway, there is no _hoj or _ont and the _1 and _2 it left are
    // used as they are.
    renomeia(n.Nome(QStringLiteral("_hoj")), n.Nome(QStringLiteral("_1")));
    renomeia(n.Nome(QStringLiteral("_ont")), n.Nome(QStringLiteral("_2")));
    // Fills empty slots from the next newer one. The order matters: with only _2 present, _3 is
    // made from it, then _15 from _3 and _30 from _15, all in one run.
    if (!QFileInfo::exists(n.Nome(QStringLiteral("_3")))) copiaComData(n.Nome(QStringLiteral("_2")), n.Nome(QStringLiteral("_3")));
    if (!QFileInfo::exists(n.Nome(QStringLiteral("_15")))) copiaComData(n.Nome(QStringLiteral("_3")), n.Nome(QStringLiteral("_15")));
    if (!QFileInfo::exists(n.Nome(QStringLiteral("_30")))) copiaComData(n.Nome(QStringLiteral("_15")), n.Nome(QStringLiteral("_30")));
    // Goes from the oldest slot to the newest, so each copy is passed on before its own slot is
    // overwritten. In the reverse order a fresh _2 would land in _3 before the old _3 could reach
    // _15.
    const struct {
        const char* de;
        const char* para;
        int dias;
    } promocoes[] = {{"_15", "_30", 30}, {"_3", "_15", 15}, {"_2", "_3", 3}, {"_1", "_2", 1}};
    for (const auto& p : promocoes) {
        const QString de = n.Nome(QString::fromLatin1(p.de));
        // The age is that of the source file, whose date copiaComData preserves. A _2 of 3 days
        // replaces _3, one of 2 days does not; a second run on the same day finds _1 at 0 days and
        // leaves _2 alone.
        if (QFileInfo::exists(de) && idadeDias(de, hoje) >= p.dias) copiaComData(de, n.Nome(QString::fromLatin1(p.para)));
    }
    // Runs after the promotions, because the new copy takes the _1 slot. If it throws, the renames
    // below are skipped and the next run continues from _1 and _2.
    geraCopia(n.Nome(QStringLiteral("_1")));
    renomeia(n.Nome(QStringLiteral("_1")), n.Nome(QStringLiteral("_hoj")));
    renomeia(n.Nome(QStringLiteral("_2")), n.Nome(QStringLiteral("_ont")));
}

// One user row is enough to tell the product. An empty table, a code that is not a number or a
// session without a system number passes unchecked; a different product throws EvdErro with both
// names.
void ValidaSistemaBanco(TvdConnection& conexao) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT FIRST 1 cdSistema FROM evdUsuario"), QStringLiteral("Restauração"));
    if (!q.next()) return;
    bool ok = false;
    const int codigo = q.value(0).toInt(&ok);
    q.finish();
    // An empty or non-numeric session value gives 0, which turns the comparison off.
    const int programa = Sessao().cdSistema.trimmed().toInt();
    if (ok && programa != 0 && codigo != programa)
        throw EvdErro(SubstituiParametros(msgSistemaDiferente(), {RetornaNomeSistema(codigo), RetornaNomeSistema(programa)}));
}

// Goes through the rows and throws at the first one newer than the program, by script date or by
// release number. An invalid date is ignored and leaves the decision to the release; an empty
// table passes.
void ValidaReleaseBanco(TvdConnection& conexao) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT DataScript, nuRelease FROM emrRelease"), QStringLiteral("Restauração"));
    while (q.next()) {
        const QDate data = q.value(0).toDate();
        const QString release = q.value(1).toString().trimmed();
        if ((data.isValid() && data > DataReleasePrograma()) ||
            RetornaNumeroVersao(release) > RetornaNumeroVersao(NumeroReleasePrograma()))
            throw EvdErro(SubstituiParametros(msgReleaseSuperior(), {NumeroReleasePrograma(), release}));
    }
}

// Returns the finished file in arquivoCopia, which stays empty when no copy was produced. Engine
// errors are shown to the user here and not thrown to the caller.
bool GeraCopiaSeguranca(TvdConnection& conexao, const TPedidoCopia& pedido, QString& arquivoCopia,
                        const TRetornoMotorBackup& retorno) {
    arquivoCopia.clear();
    const QString caminhoBanco = dbName(conexao);
    QString destino = pedido.destino;
    bool ok = false;
    try {
        const qint64 livre = EspacoLivre(destino);
        // From 0 to 32000 bytes free the copy is refused at once; 32001, or -1 for unknown, goes
        // on.
        if (livre >= 0 && livre <= 32000) {
            esconde(retorno);
            MensagemErro(msgEspacoDisco(), {QFileInfo(destino).absolutePath()});
            return false;
        }
        // Cleared before the engine runs, so that the copy does not record this user as logged in.
        // Each way out from here has to set the flag again.
        marcaLogado(conexao, false);
        if (!UsoExclusivo(conexao)) {
            // This early return skips the common ending below, so the flag is restored here; the
            // connection is still open and needs no reopening.
            marcaLogado(conexao, true);
            esconde(retorno);
            MensagemErro(msgBancoEmUsoCopia());
            return false;
        }
        try {
            medidor(retorno, 0, 2);
            estado(retorno, {}, QStringLiteral("Gerando cópia de segurança..."));
            // The counting needs the open connection, so it comes before Close.
            TAcompanhamentoMotor acompanhamento(retorno, TamanhoBanco(conexao));
            conexao.Close();
            ok = GeraBackup(caminhoBanco, destino, pedido.compactar, pedido.limiteDisquete,
                            {conexao.Usuario(), conexao.Senha()}, &acompanhamento);
            // A compressed copy asked for as .fbk ends up under another name, and from here on
            // destino must be the file that really exists.
            if (ok && pedido.compactar && destino.endsWith(QStringLiteral(".fbk"), Qt::CaseInsensitive))
                destino = NomeBackupCompactado(destino);
            if (ok) {
                // One file per copy: the send names it after the serial number (NomeEnvioCopia).
                arquivoCopia = destino;
                // Remembered for PastaCopias.
                GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("PastaUltimaCopia"), QFileInfo(destino).absolutePath());
                medidor(retorno, 2, 2);
                estado(retorno, QStringLiteral("Operação concluída."), QStringLiteral("Cópia de segurança gerada!"));
            }
        } catch (const std::exception& e) {
            ok = false;
            estado(retorno, QStringLiteral("Operação cancelada."), QStringLiteral("O processo de gravação foi interrompido!"));
            esconde(retorno);
            MensagemErro(msgFalhaCopia(), {MensagemDaExcecao(e)});
            // An error can come before or after destino was changed to the compressed name, so
            // both names are removed and no partial copy is left.
            QFile::remove(destino);
            if (destino != pedido.destino) QFile::remove(pedido.destino);
        }
    } catch (const std::exception& e) {
        // The checks before the copy: the database could not be read.
        ok = false;
        esconde(retorno);
        MensagemErro(msgFalhaCopia(), {MensagemDaExcecao(e)});
    }
    // Runs after success and failure alike, and before the flag is set, since that update needs
    // the connection.
    reabre(conexao);
    try {
        // The user goes on working: logged in again whatever happened.
        marcaLogado(conexao, true);
    } catch (const std::exception&) {
    }
    return ok;
}

// Works in stages: refusals that leave the database untouched, the engine's restore, the checks on
// the restored data, and one common failure ending. True means the restored database was accepted.
bool RestauraCopiaSegurancaBanco(TvdConnection& conexao, const QString& arquivoBackup, const TRetornoMotorBackup& retorno) {
    const QString caminhoBanco = dbName(conexao);
    const QString arquivoBanco = ArquivoBancoConexao(conexao);
    // The restore works on the database file itself, so it needs a file path and a database on
    // this machine.
    if (arquivoBanco.isEmpty() || !BancoLocal()) {
        esconde(retorno);
        MensagemErro(msgSomenteNoServidor());
        return false;
    }
    try {
        if (!UsoExclusivo(conexao)) {
            esconde(retorno);
            MensagemErro(msgBancoEmUsoRestauracao());
            return false;
        }
    } catch (const std::exception& e) {
        esconde(retorno);
        MensagemErro(msgFalhaCopia(), {MensagemDaExcecao(e)});
        return false;
    }
    estado(retorno, {}, QStringLiteral("Restaurando cópia de segurança..."));
    medidor(retorno, 0, 2);
    bool ok = false;
    // Holds the refusal text until the connection has been reopened, and is shown after that.
    QString mensagemRecusa;
    try {
        TAcompanhamentoMotor acompanhamento(retorno, TamanhoBanco(conexao));
        ok = RestauraBackupConexao(conexao, caminhoBanco, arquivoBackup, &acompanhamento);
    } catch (const ECopiaOutroSistema& e) {
        // refused before it took the database's place: the user is told which product the copy is of
        GravaLogConexao(caminhoBanco, QStringLiteral(">> Erro Backup/Restore: ") + e.Mensagem());
        mensagemRecusa = SubstituiParametros(msgSistemaDiferente(), {RetornaNomeSistema(e.CdSistema()),
                                                                     RetornaNomeSistema(Sessao().cdSistema.trimmed().toInt())});
        ok = false;
    } catch (const std::exception& e) {
        GravaLogConexao(caminhoBanco, QStringLiteral(">> Erro Backup/Restore: ") + MensagemDaExcecao(e));
        ok = false;
    }
    // The engine may have left the connection closed, and the two checks below query the restored
    // database through it.
    reabre(conexao);

    if (ok) {
        // The restored database must be this program's, of this release or an older one.
        QString mensagem;
        try {
            // A database error here is dropped and the release check still runs; a wrong product
            // fills mensagem and makes that check unnecessary.
            ValidaSistemaBanco(conexao);
        } catch (const EvdErroBanco&) {
            // An unreadable user table is left to the release check.
        } catch (const EvdErro& e) {
            mensagem = e.Mensagem();
        }
        if (mensagem.isEmpty()) {
            try {
                ValidaReleaseBanco(conexao);
            } catch (const EvdErroBanco&) {
                // If not even the release table can be read, the copy is reported as corrupted.
                mensagem = msgArquivoCorrompido();
            } catch (const EvdErro& e) {
                mensagem = e.Mensagem();
            }
        }
        if (!mensagem.isEmpty()) {
            esconde(retorno);
            MensagemErro(mensagem);
            // The engine had already put the restored file in place, so a refusal at this point
            // has to bring the earlier database back. With ok now false, the common failure ending
            // below also runs.
            devolveBancoAnterior(conexao, arquivoBanco);
            ok = false;
        }
    }
    if (!mensagemRecusa.isEmpty()) {
        esconde(retorno);
        MensagemErro(mensagemRecusa);
    }
    // Shared by engine errors and both kinds of refusal, so the general message follows the
    // specific one.
    if (!ok) {
        esconde(retorno);
        estado(retorno, QStringLiteral("Operação cancelada."), QStringLiteral("O processo de restauração foi interrompido!"));
        MensagemErro(msgFalhaRestauracao());
        // Another attempt, in case the earlier reopening failed; it does nothing if the connection
        // is open.
        reabre(conexao);
        return false;
    }
    medidor(retorno, 2, 2);
    estado(retorno, QStringLiteral("Operação concluída."), QStringLiteral("Cópia de segurança restaurada!"));
    DefineArquivoLogConexao(caminhoBanco);
    // Written only once the checks have passed, so a refused copy does not appear in the log as
    // restored.
    GravaLogConexao(caminhoBanco, QStringLiteral("!!! Backup Restaurado: ") + arquivoBackup);
    esconde(retorno);
    MensagemAtencao(msgBackupRestaurado());
    reabre(conexao);
    return true;
}

// Returns false without a message when the database file is not reachable here, the connection is
// closed or others are using the database. True means the rotation ran to its end; exceptions from
// the engine pass to the caller.
bool ExecutaBackupDiarioBanco(TvdConnection& conexao, const QDate& hoje, const TRetornoMotorBackup& retorno) {
    const QString arquivoBanco = ArquivoBancoConexao(conexao);
    if (arquivoBanco.isEmpty() || !QFileInfo::exists(arquivoBanco) || !conexao.Connected()) return false;
    if (!UsoExclusivo(conexao)) return false;
    const QString log = ArquivoLogConexao();
    if (!log.isEmpty()) TruncaArquivo(log, 1048576, 768000);
    estado(retorno, {}, QStringLiteral("Garantindo a segurança dos dados..."));
    const QString caminhoBanco = dbName(conexao);
    const TCredenciaisFirebird credenciais{conexao.Usuario(), conexao.Senha()};
    // Counted once before the rotation, as the callback only needs the totals for its gauge.
    const TTamanhoBanco tamanho = TamanhoBanco(conexao);
    // The rotation picks the destination and the moment, and the callback makes the copy there:
    // neither compressed nor limited to diskette size, with the credentials read above.
    RotacionaCopiasDiarias(NomesCopiaDiaria(arquivoBanco, Sessao().cdSistema.trimmed().toInt()), hoje,
                           [&](const QString& destino) {
                               TAcompanhamentoMotor acompanhamento(retorno, tamanho);
                               GeraBackup(caminhoBanco, destino, false, false, credenciais, &acompanhamento);
                           });
    return true;
}
