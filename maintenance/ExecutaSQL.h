#pragma once
// What the support console runs, without a window: the script split into statements, the
// kind of each, the run in one transaction with its history in evdHistoricoSQL, and the
// passwords a statement carries kept out of the logs and the history.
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

// evdHistoricoSQL, created when it cannot be read, in a transaction of its own; errors ignored.
void CriaTabelaHistoricoSQL(TvdConnection& conexao);
// One history row (the statement's first 2 048 characters, passwords masked) in the caller's
// transaction; errors ignored.
void GravaHistoricoSQL(TvdConnection& conexao, const QString& comando);

struct TResultadoExecucaoSQL {
    std::shared_ptr<TvdQuery> consulta;  // the last statement's rows; null when it was executed
    int registros = 0;                   // rows of the last statement (read or changed)
    bool alterou = false;
    qint64 milissegundos = 0;
    int comandos = 0;                    // statements run
};

// Runs the script's statements in one transaction and commits them. A failing statement
// (other than a DROP) undoes the whole run and raises EvdErro with "Ocorreu um problema."
// naming the statement and the database's message. A blank script runs nothing.
TResultadoExecucaoSQL ExecutaScriptSQL(TvdConnection& conexao, const QString& script);

// "hh:nn:ss:z" of the elapsed time.
QString FormataTempoSQL(qint64 milissegundos);
