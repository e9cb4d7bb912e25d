#pragma once
// The program's database connection: a Firebird database reached through Qt's
// InterBase driver, embedded when no host is named. It reports every command and
// transaction to whoever listens (the data module turns that into the SQL logs).
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

class EvdErroBanco;

// The text with the password and the user name replaced by "***" (case ignored): what a
// log or an error may show of a connection string, a login message or a statement.
QString MascaraSenha(const QString& texto, const QString& usuario, const QString& senha);

struct TLocalBancoFirebird {
    QString host;   // empty: the embedded engine opens the file
    int porta = 0;  // 0: the driver's default
    QString arquivo;
};

class TvdConnection : public QObject {
    Q_OBJECT
public:
    explicit TvdConnection(const QString& nome, QObject* parent = nullptr);
    ~TvdConnection() override;

    const QString& Nome() const { return m_nome; }

    // "Key=Value;..." as the connection classes build it; DbName says where the database is.
    void SetConnectionString(const QString& s) { m_connectionString = s; }
    const QString& ConnectionString() const { return m_connectionString; }
    // The credentials stay out of the connection string.
    void SetCredenciais(const QString& usuario, const QString& senha);
    const QString& Usuario() const { return m_usuario; }
    const QString& Senha() const { return m_senha; }

    // "host/port:path", "host:path" or a plain path.
    static TLocalBancoFirebird DecompoeCaminho(const QString& dbName);

    void Open();  // throws EvdErroBanco
    void Close();
    bool Connected() const;
    QSqlDatabase Database() const;

    void BeginTrans();
    void CommitTrans();    // a failed commit throws
    void RollbackTrans();  // a failed rollback throws
    bool InTransaction() const { return m_emTransacao; }

    // The one statement executor. Runs one statement as it stands (no placeholder parsing,
    // so EXECUTE BLOCK keeps its :variables); a refusal throws EvdErroBanco with the
    // database's message, the operation's name and the statement (passwords masked).
    QSqlQuery Executa(const QString& sql, const QString& operacao = {});
    // A statement that returns no rows; the number of rows it changed.
    int ExecutaComando(const QString& sql, const QString& operacao = {});
    // As Executa, but the caller reports the end (NotificaFim) once it has read the rows.
    QSqlQuery ExecutaLeitura(const QString& sql, const QString& operacao);
    // After reading the rows of ExecutaLeitura: a row the database failed to give (an error
    // raised while fetching, such as a bad conversion) throws, so it never reads as the end.
    void VerificaLeitura(const QSqlQuery& q, const QString& operacao) const;
    // The same refusal for a read that fetched its rows through the client API itself.
    [[noreturn]] void FalhaLeitura(const QString& mensagemBanco, const QString& operacao, const QString& sql) const;
    // Rows changed by an executed statement; 0 for a SELECT and for DDL, whose count the
    // driver cannot give (it would only print a warning).
    static int LinhasAfetadas(QSqlQuery& q);

    // Lets the query component report the commands it runs itself.
    void NotificaInicio(const QString& sql) { emit WillExecute(sql); }
    void NotificaFim(int linhas) { emit ExecuteComplete(linhas); }

signals:
    void WillExecute(const QString& sql);
    void ExecuteComplete(int linhasAfetadas);
    void BeginTransComplete();
    void CommitTransComplete();
    void RollbackTransComplete();

private:
    // The statement run and, when `linhas` is given, its row count (asked of the driver once)
    // reported to the listeners.
    QSqlQuery executa(const QString& sql, const QString& operacao, int* linhas);
    EvdErroBanco erroBanco(const QString& mensagem, const QString& operacao, const QString& sql = {}) const;
    QString m_nome;
    QString m_connectionString;
    QString m_usuario;
    QString m_senha;
    bool m_emTransacao = false;
};
