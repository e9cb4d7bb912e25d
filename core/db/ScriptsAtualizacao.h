#pragma once
// Dated database update scripts and the SQL-script runner.
//
// A script file holds sections headed by a line "[dd/mm/yyyy]", newest first. The database
// remembers in a date column of a control table the date of the last section applied; every
// section dated after it and not after the program's release date is applied, oldest first, each
// in its own transaction, and its date is recorded in that same transaction.
#include "core/util/Excecoes.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class TvdConnection;

// Raised when sections are pending while other users hold the database.
inline const QString kBancoNaoMonoUsuario = QStringLiteral("BANCO NAO MONO USUARIO");

class EBancoNaoMonoUsuario : public EvdErro {
public:
    EBancoNaoMonoUsuario() : EvdErro(kBancoNaoMonoUsuario) {}
};

// A statement of a script failed: says which section and which statement.
class EErroScriptSQL : public EvdErroBanco {
public:
    EErroScriptSQL(const QString& mensagem, QString secao, QString comando, QString erro)
        : EvdErroBanco(mensagem), m_secao(std::move(secao)), m_comando(std::move(comando)), m_erro(std::move(erro)) {}
    const QString& Secao() const { return m_secao; }      // header text, "[15/03/2018]"; empty outside a section
    const QString& Comando() const { return m_comando; }  // the failing statement
    const QString& ErroBanco() const { return m_erro; }   // the database's own message

private:
    QString m_secao;
    QString m_comando;
    QString m_erro;
};

// One section header of a script file.
struct TSecaoScript {
    QDate data;
    QString cabecalho;  // the header line as written, e.g. "[15/03/2018]"
    int linha = 0;      // index of the header line in the file
};

// True when the text begins with "[", ends with "]" and holds a valid date "dd/mm/yyyy" between them.
bool EhDataScript(const QString& texto);

// The section headers of the script lines, in file order. A header whose date does not convert raises.
std::vector<TSecaoScript> ListaDatasScript(const QStringList& linhas, const QString& nomeArquivo = {});

// Splits script text into statements and runs them through a callback: follows SET TERM, runs the files
// named by EXECUTE SCRIPT "file" (from the folder of the script being applied) in place, and stops at the
// end mark "@" that is followed by a blank, a line end, ";" or a section header.
class TExecutorScriptSQL {
public:
    using TExecuta = std::function<void(const QString& comando)>;
    TExecutorScriptSQL(QString pastaScripts, TExecuta executa);

    // Runs every statement of the text. A nested file starts with the terminator in force where it is named,
    // so a file holding one procedure body can be included between SET TERM statements.
    void ExecutaScriptSQL(const QString& texto, QChar terminadorInicial = QChar(';'));

private:
    QString m_pasta;
    TExecuta m_executa;
    int m_profundidade = 0;
};

// True when the error of a DROP is only "the object does not exist": the one failure a script may skip.
bool EhErroObjetoInexistente(const QString& erroBanco);

// Result of AtualizaBancoPorScript: the newest section date applied, none when nothing was applied.
using TDataScript = std::optional<QDate>;

// Applies the pending sections of a script file on the connection. Returns std::nullopt when the file
// does not exist or nothing was pending. Raises EBancoNaoMonoUsuario when a non-empty section is pending
// and the exclusive-use flag is false, EErroScriptSQL when a statement fails (that section is rolled back,
// the sections applied before it stay applied).
// progresso, when given, hears the statements done of all the pending ones, at each whole percent.
using TProgressoScript = std::function<void(int feitos, int total)>;
TDataScript AtualizaBancoPorScript(TvdConnection& conexao, const QString& arquivoScript, const QString& tabela,
                                   bool usoExclusivo, const QString& coluna, const QDate& dataRelease,
                                   const QDate& ultimaData, const TProgressoScript& progresso = {});

// The date literal a section date is recorded with ('15.03.2018').
QString DataScriptSQL(const QDate& data);
