#pragma once
// What the support console runs, without a window: the script split into statements, the
// kind of each, the run in one transaction, its trail in evdHistoricoSQL, and the passwords a
// statement carries kept out of the logs and the history.
#include <QString>
#include <QStringList>
#include <memory>

class TvdConnection;
class TvdQuery;

// The statements of a script: "@" ends it, ";" ends a statement; "\\;" and "\\@" (two
// backslashes) stand for a literal ";" and "@"; "SET TERM x" makes x the terminator (or the
// end mark, when it stood at the end); a terminator followed by "]" stays in the statement.
QStringList DivideScriptSQL(const QString& script);

// What the console does with a statement, by the first rule its words match (string literals
// and comments do not count, and a word inside a name such as RDB$PROCEDURES is no match).
enum class TAcaoComandoSQL {
    ExecutaIgnorandoErro,  // DROP
    Executa,               // PROCEDURE, TRIGGER, EXECUTE without RETURNS, DELETE, ALTER, anything else
    Abre,                  // SELECT without INTO or UPDATE; EXECUTE with RETURNS
};
struct TClasseComandoSQL {
    TAcaoComandoSQL acao = TAcaoComandoSQL::Executa;
    bool altera = true;  // counts as a change (the completion warning)
};
TClasseComandoSQL ClassificaComandoSQL(const QString& comando);

// The statement with each password literal (PASSWORD '...') written '***'.
QString MascaraSenhasSQL(const QString& comando);

// Why the console does not run the statement, empty when it does: a statement that names the
// history table (other than a SELECT), or one that manages the engine's users (CREATE, ALTER,
// DROP or RECREATE USER: on an embedded install they reach the computer's own security database).
// Words inside literals count too, so EXECUTE STATEMENT cannot carry them past.
QString RecusaComandoSQL(const QString& comando);

// evdHistoricoSQL, created when it cannot be read, in a transaction of its own; errors ignored.
void CriaTabelaHistoricoSQL(TvdConnection& conexao);

// The console's trail, written on an attachment of its own: each row committed before its
// statement runs and its outcome after, so neither the script's transaction nor its rollback
// reaches them. Errors are logged and never stop a run.
class THistoricoSQL {
public:
    explicit THistoricoSQL(TvdConnection& conexao);
    ~THistoricoSQL();
    // The statement's first 2 048 characters, passwords masked; its row's key (0 when not written).
    qint64 Registra(const QString& comando);
    void Resultado(qint64 registro, const QString& resultado);

private:
    TvdConnection& m_conexao;
    std::unique_ptr<TvdConnection> m_propria;
};

struct TResultadoExecucaoSQL {
    std::shared_ptr<TvdQuery> consulta;  // the last statement's rows; null when it was executed
    int registros = 0;                   // rows of the last statement (read or changed)
    bool alterou = false;
    qint64 milissegundos = 0;
    int comandos = 0;                    // statements run
};

// Runs the script's statements in one transaction and commits them. A script holding a refused
// statement (RecusaComandoSQL) runs nothing and raises EvdErro with the refusal. A failing
// statement (other than a DROP) undoes the whole run and raises EvdErro with "Ocorreu um
// problema." naming the statement and the database's message. Each statement's row and outcome
// are in the trail whatever happens. A blank script runs nothing.
TResultadoExecucaoSQL ExecutaScriptSQL(TvdConnection& conexao, const QString& script);

// "hh:nn:ss:z" of the elapsed time.
QString FormataTempoSQL(qint64 milissegundos);
