/*
 * Keeps one named Qt connection to a Firebird database and runs its statements and transactions.
 * SetConnectionString and SetCredenciais come before Open, which reads both. Statements without
 * values pass through executa; those with bound values use the free functions, which work on
 * Database() and report through NotificaInicio and NotificaFim, so listeners see the same pair of
 * events either way. A refused statement is masked with MascaraSenha and goes to lanca, which
 * picks the exception type. m_emTransacao is the shared state: the transaction methods set it and
 * Close reads it to decide on a rollback.
 */
#include "core/db/vdConnection.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/ConexaoValores.h"

#include "core/db/ColunasTexto.h"
#include "core/db/ConflitoGravacao.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/LogFile.h"

#include "core/util/Excecoes.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QUuid>
#include <algorithm>

// Only the name is stored here; the Qt connection under that name is registered by the first Open.
TvdConnection::TvdConnection(const QString& nome, QObject* parent) : QObject(parent), m_nome(nome) {}

// Qt wants no handle or query in use when a connection is removed from its registry. Close keeps
// its own handle local, so it is gone by then; queries obtained from this object must be gone too.
TvdConnection::~TvdConnection() {
    Close();
    if (QSqlDatabase::contains(m_nome)) QSqlDatabase::removeDatabase(m_nome);
}

// The password goes first because it may contain the user name: with "ana" and "ana123", replacing
// the user first would leave "***123" in the text. Empty values are skipped, since replacing an
// empty string would put "***" between all the characters.
QString MascaraSenha(const QString& texto, const QString& usuario, const QString& senha) {
    QString r = texto;
    if (!senha.isEmpty()) r.replace(senha, QStringLiteral("***"), Qt::CaseInsensitive);
    if (!usuario.isEmpty()) r.replace(usuario, QStringLiteral("***"), Qt::CaseInsensitive);
    return r;
}

// Masks the statement as well as the message, since either can quote a credential.
EvdErroBanco TvdConnection::erroBanco(const QString& mensagem, const QString& operacao, const QString& sql) const {
    return EvdErroBanco(MascaraSenha(mensagem, m_usuario, m_senha), operacao, MascaraSenha(sql, m_usuario, m_senha));
}

// A write that collided with another user's goes up as EvdConflitoGravacao, the engine's text kept for the log;
// a text longer than its column as the one refusal every writer gives (ColunasTexto.h).
[[noreturn]] static void lanca(const EvdErroBanco& e) {
    // The length test comes before the conflict test, so a message that matched both would be
    // reported as a text too long. An error that matches neither is thrown as it came.
    if (EhTruncamentoTexto(e.Mensagem())) {
        // The exception thrown next receives the message and the statement but not the operation,
        // so the what() text is logged first.
        GravaLogSQL(QStringLiteral("Texto maior que o campo: ") + QString::fromUtf8(e.what()));
        throw TruncamentoTexto(e.Mensagem(), e.Comando());
    }
    if (EhConflitoGravacao(e.Mensagem()))
        throw EvdConflitoGravacao(MensagemConflitoGravacao(), e.Operacao(), e.Comando() + QStringLiteral("\n") + e.Mensagem());
    throw e;
}

// An open connection keeps the login it was opened with; the new pair is used by the next Open.
// Masking, however, uses the new values at once.
void TvdConnection::SetCredenciais(const QString& usuario, const QString& senha) {
    m_usuario = usuario;
    m_senha = senha;
}

// For "srv/3051:/dados/x.fdb" the first colon is at 8, so the server part is "srv/3051" and the
// slash at 3 splits it into host "srv" and port 3051. "srv:/dados/x.fdb" leaves the port at 0.
TLocalBancoFirebird TvdConnection::DecompoeCaminho(const QString& dbName) {
    TLocalBancoFirebird local;
    const QString nome = dbName.trimmed();
    // Gives -1 without a colon and 1 for a drive letter, so the test below takes both as local
    // files.
    const int doisPontos = nome.indexOf(':');
    // A Linux path starts with "/"; "C:\..." is a Windows path on this machine, never a host.
    if (nome.startsWith('/') || doisPontos <= 1) {
        local.arquivo = nome;
        return local;
    }
    QString servidor = nome.left(doisPontos);
    local.arquivo = nome.mid(doisPontos + 1);
    const int barra = servidor.indexOf('/');
    if (barra >= 0) {
        // toInt gives 0 for text that is not a number, and Open treats 0 as the default port.
        local.porta = servidor.mid(barra + 1).toInt();
        servidor = servidor.left(barra);
    }
    local.host = servidor;
    return local;
}

// Finds the first part whose key matches, ignoring case and outer blanks. The value runs from the
// first "=" to the next ";", so it may hold "=" but not ";". An absent key gives an empty string.
static QString valorConexao(const QString& s, const QString& chave) {
    for (const QString& parte : s.split(';')) {
        const int eq = parte.indexOf('=');
        if (eq > 0 && parte.left(eq).trimmed().compare(chave, Qt::CaseInsensitive) == 0) return parte.mid(eq + 1).trimmed();
    }
    return {};
}

// Closing first means that reopening rolls back a pending transaction.
void TvdConnection::Open() {
    Close();
    // A connection registered by an earlier Open is reused, because adding the same name again
    // would make Qt replace it with a warning. The false argument fetches the handle without
    // opening it, as the settings below must come first.
    QSqlDatabase db = QSqlDatabase::contains(m_nome) ? QSqlDatabase::database(m_nome, false)
                                                     : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_nome);
    // Without a DbName the path is empty and no host is set, so the existence check below refuses
    // it.
    const TLocalBancoFirebird local = DecompoeCaminho(valorConexao(m_connectionString, QStringLiteral("DbName")));
    // Without a host the embedded engine opens the file; a missing file would otherwise
    // send the client looking for a local server first.
    if (local.host.isEmpty() && !QFileInfo::exists(local.arquivo))
        throw EvdErroBanco(QStringLiteral("O arquivo do banco de dados não foi encontrado: ") + local.arquivo);
    db.setDatabaseName(local.arquivo);
    db.setHostName(local.host);
    // -1 is Qt's value for a port that is not set.
    db.setPort(local.porta > 0 ? local.porta : -1);
    db.setUserName(m_usuario);
    db.setPassword(m_senha);
    // Columns hold WIN1252; the client speaks UTF-8 and the server converts between the two.
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) {
        const QString erro = db.lastError().text();
        throw EvdErroBanco(erro.isEmpty() ? QStringLiteral("Não foi possível abrir o banco de dados.") : erro);
    }
    m_emTransacao = false;
}

// May be called repeatedly, or before any Open. Uncommitted work is rolled back, without the
// RollbackTransComplete signal.
void TvdConnection::Close() {
    if (!QSqlDatabase::contains(m_nome)) return;
    QSqlDatabase db = QSqlDatabase::database(m_nome, false);
    if (db.isOpen()) {
        if (m_emTransacao) db.rollback();
        db.close();
    }
    m_emTransacao = false;
}

// The false argument matters: by default, asking Qt for the handle would open the connection and
// so change the answer.
bool TvdConnection::Connected() const {
    return QSqlDatabase::contains(m_nome) && QSqlDatabase::database(m_nome, false).isOpen();
}

// The returned handle is a light copy that refers to the same connection, so a transaction begun
// through one copy covers queries made from another.
QSqlDatabase TvdConnection::Database() const { return QSqlDatabase::database(m_nome, false); }

// The flag and the signal follow only a successful start, so Close never rolls back a transaction
// that did not begin.
void TvdConnection::BeginTrans() {
    if (!Database().transaction()) lanca(erroBanco(Database().lastError().text(), QStringLiteral("BeginTrans")));
    m_emTransacao = true;
    emit BeginTransComplete();
}

void TvdConnection::CommitTrans() {
    QSqlDatabase db = Database();
    if (!db.commit()) {
        // Read before the rollback, which can replace the driver's last error.
        const QString erro = db.lastError().text();
        // Firebird keeps the transaction after a failed commit; undo it so the connection stays usable.
        db.rollback();
        m_emTransacao = false;
        lanca(erroBanco(QStringLiteral("Falha ao confirmar a transação: ") + erro, QStringLiteral("CommitTrans")));
    }
    m_emTransacao = false;
    emit CommitTransComplete();
}

void TvdConnection::RollbackTrans() {
    QSqlDatabase db = Database();
    const bool ok = db.rollback();
    // Cleared even when the rollback failed, so Close will not try it a second time.
    m_emTransacao = false;
    if (!ok)
        lanca(erroBanco(QStringLiteral("Falha ao desfazer a transação: ") + db.lastError().text(),
                        QStringLiteral("RollbackTrans")));
    emit RollbackTransComplete();
}

// The end is reported before the query is returned, so for a SELECT the listeners get 0 and not
// the number of rows read later.
QSqlQuery TvdConnection::Executa(const QString& sql, const QString& operacao) {
    int linhas = 0;
    return executa(sql, operacao.isEmpty() ? QStringLiteral("Executa") : operacao, &linhas);
}

int TvdConnection::ExecutaComando(const QString& sql, const QString& operacao) {
    int linhas = 0;
    executa(sql, operacao.isEmpty() ? QStringLiteral("ExecutaComando") : operacao, &linhas);
    return linhas;
}

// The null count keeps executa from reporting the end after success. After a refusal executa has
// already reported it, so a caller that gets an exception here must not call NotificaFim.
QSqlQuery TvdConnection::ExecutaLeitura(const QString& sql, const QString& operacao) {
    return executa(sql, operacao, nullptr);
}

QSqlQuery TvdConnection::executa(const QString& sql, const QString& operacao, int* linhas) {
    QSqlQuery q(Database());
    // Must be set before exec. The driver then need not cache rows, and the caller can only move
    // forward through the result.
    q.setForwardOnly(true);
    emit WillExecute(sql);
    if (!q.exec(sql)) {
        // The text is taken before the signal, so nothing a listener does can change it. The
        // signal closes the WillExecute pair before the exception leaves.
        const QString erro = q.lastError().text();
        emit ExecuteComplete(0);
        lanca(erroBanco(erro, operacao, sql));
    }
    if (linhas) {
        *linhas = LinhasAfetadas(q);
        emit ExecuteComplete(*linhas);
    }
    return q;
}

// next() returns false both at the end of the rows and on a failed fetch; only lastError tells
// them apart.
void TvdConnection::VerificaLeitura(const QSqlQuery& q, const QString& operacao) const {
    if (q.lastError().type() != QSqlError::NoError) lanca(erroBanco(q.lastError().text(), operacao, q.lastQuery()));
}

void TvdConnection::FalhaLeitura(const QString& mensagemBanco, const QString& operacao, const QString& sql) const {
    lanca(erroBanco(mensagemBanco, operacao, sql));
}

int TvdConnection::LinhasAfetadas(QSqlQuery& q) {
    if (q.isSelect()) return 0;
    // The first word of the statement, past blanks and comments: schema changes and savepoints
    // change no rows (and the driver would only print a warning for them).
    static const QRegularExpression inicio(QStringLiteral(R"(^(?:\s+|--[^\n]*\n|/\*.*?\*/)*([A-Za-z]+))"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QString palavra = inicio.match(q.lastQuery()).captured(1).toUpper();
    static const QStringList ddl{QStringLiteral("CREATE"), QStringLiteral("ALTER"),  QStringLiteral("DROP"),
                                 QStringLiteral("RECREATE"), QStringLiteral("COMMENT"), QStringLiteral("GRANT"),
                                 QStringLiteral("REVOKE"), QStringLiteral("DECLARE"), QStringLiteral("SET"),
                                 QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"), QStringLiteral("ROLLBACK")};
    if (ddl.contains(palavra)) return 0;
    // The driver answers -1 when it does not know the count; that becomes 0.
    return std::max(0, q.numRowsAffected());
}

// Values fill the "?" marks in list order. No transaction is begun here, so the statement belongs
// to the caller's when there is one.
int ExecutaComValores(TvdConnection& conexao, const QString& sql, const QVariantList& valores, const QString& operacao) {
    const QString op = operacao.isEmpty() ? QStringLiteral("ExecutaComValores") : operacao;
    QSqlQuery q(conexao.Database());
    q.setForwardOnly(true);
    conexao.NotificaInicio(sql);
    // Serves both prepare and exec. It ends in lanca, which does not return, so no code after a
    // failed step runs.
    const auto falha = [&] {
        const QString erro = q.lastError().text();
        conexao.NotificaFim(0);
        lanca(EvdErroBanco(MascaraSenha(erro, conexao.Usuario(), conexao.Senha()), op,
                           MascaraSenha(sql, conexao.Usuario(), conexao.Senha())));
    };
    if (!q.prepare(sql)) falha();
    for (const QVariant& v : valores) q.addBindValue(v);
    if (!q.exec()) falha();
    const int linhas = TvdConnection::LinhasAfetadas(q);
    conexao.NotificaFim(linhas);
    return linhas;
}

int GravaLinhas(TvdConnection& conexao, const QString& tabela, const QStringList& colunas, const std::vector<std::vector<QVariant>>& linhas,
                const QString& operacao) {
    // With no rows the listeners are not told of any statement.
    if (linhas.empty()) return 0;
    QStringList nomes, marcas;
    for (const QString& c : colunas) {
        // Names cannot be sent as bound values, so they pass through ExigeIdentificadorSQL before
        // joining the text. Two columns give "VALUES (?, ?)".
        nomes << ExigeIdentificadorSQL(c);
        marcas << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO ") + ExigeIdentificadorSQL(tabela) + QStringLiteral(" (") + nomes.join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    return ExecutaPorLinha(conexao, sql, int(colunas.size()), linhas, operacao.isEmpty() ? QStringLiteral("GravaLinhas") : operacao);
}

// Prepares the statement once and runs it for each row, binding by position. The result counts the
// executions, not the rows they changed: an UPDATE run for 3 rows of values returns 3 even if it
// matched nothing.
int ExecutaPorLinha(TvdConnection& conexao, const QString& sql, int valores, const std::vector<std::vector<QVariant>>& linhas,
                    const QString& operacao) {
    if (linhas.empty()) return 0;
    const QString op = operacao.isEmpty() ? QStringLiteral("ExecutaPorLinha") : operacao;
    QSqlQuery q(conexao.Database());
    q.setForwardOnly(true);
    conexao.NotificaInicio(sql);
    // Takes the text as an argument because a malformed row has no driver error to read. Rows are
    // numbered from 1 in that message, so linhas[2] is row 3.
    const auto falha = [&](const QString& erro) {
        conexao.NotificaFim(0);
        lanca(EvdErroBanco(MascaraSenha(erro, conexao.Usuario(), conexao.Senha()), op, MascaraSenha(sql, conexao.Usuario(), conexao.Senha())));
    };
    // a malformed row refuses the whole call before anything is written
    for (size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].size() != size_t(valores))
            falha(QStringLiteral("A linha %1 tem %2 valores para %3 colunas.").arg(i + 1).arg(linhas[i].size()).arg(valores));
    // one transaction for all the rows (joined when the caller holds one), begun before the
    // statement is prepared: a statement prepared outside it commits each row on its own
    TEscopoTransacao transacao(conexao);
    if (!q.prepare(sql)) falha(q.lastError().text());
    int feitas = 0;
    for (const std::vector<QVariant>& linha : linhas) {
        for (int i = 0; i < valores; ++i) {
            const QVariant& v = linha[size_t(i)];
            // an empty text the program holds as QString() is '' (the driver would send it as NULL);
            // a NULL is a variant without a value
            if (!v.isNull() && v.typeId() == QMetaType::QString && v.toString().isNull())
                q.bindValue(i, QString(QLatin1String("")));
            else
                q.bindValue(i, v);
        }
        // A refusal here throws before Commit is reached, so the rows already sent are not
        // confirmed by this call.
        if (!q.exec()) falha(q.lastError().text());
        ++feitas;
    }
    // Releases the statement's result before the transaction ends.
    q.finish();
    transacao.Commit();
    conexao.NotificaFim(feitas);
    return feitas;
}

// The UUID keeps the name unique in Qt's registry; a repeated name would make two objects share,
// and close, one connection. The sibling has its own transaction and does not see uncommitted work
// of the first. No listener is connected to it here.
std::unique_ptr<TvdConnection> AbreConexaoIrma(const TvdConnection& conexao, const QString& sufixoNome) {
    auto r = std::make_unique<TvdConnection>(conexao.Nome() + QStringLiteral("-") + sufixoNome + QStringLiteral("-") +
                                             QUuid::createUuid().toString(QUuid::WithoutBraces));
    r->SetConnectionString(conexao.ConnectionString());
    r->SetCredenciais(conexao.Usuario(), conexao.Senha());
    r->Open();
    return r;
}
