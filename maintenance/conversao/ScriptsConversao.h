#pragma once
// The two writers that turn a table of the Access working copy into a script of INSERT
// statements for Firebird's isql, and the runner that executes isql and counts its errors.
// Scripts are written in UTF-8: isql reads them with "-ch UTF8" (ArgumentosIsql).
#include "maintenance/conversao/LeitorAccess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// ---- the own INSERT writer (the tables flagged 1) ----------------------------------------
// A column name as the target takes it: cut to its first 31 characters.
QString NomeColunaDestino(const QString& campo);
// One value: NULL; text in quotes with apostrophes doubled; a date 'mm/dd/yyyy', with
// ' hh:nn:ss' when it has a time of day; numbers with "."; yes/no 'S' or 'N'; binary as x'..'.
QString ValorScriptInsert(const TCampoAccess& campo, const QVariant& valor);
// "INSERT INTO t" / "  (cols)" / "VALUES" / "  (values);" and an empty line, per row.
QString TextoScriptInsert(const TTabelaAccess& tabela, const QString& tabelaDestino);
// Writes the script anew; raises EvdErro when the file cannot be written.
void GeraScriptInsert(const TTabelaAccess& tabela, const QString& caminho, const QString& tabelaDestino);

// ---- the export writer (the tables flagged 0) ----------------------------------------------
// One "INSERT INTO t (cols) VALUES (values);" line per row and "COMMIT;" at the end; dates
// 'yyyy.mm.dd[ hh:nn:ss]', "." as decimal separator, no thousands separator, yes/no 'S' or 'N'.
QString ValorScriptExportacao(const TCampoAccess& campo, const QVariant& valor);
QString TextoScriptExportacao(const TTabelaAccess& tabela, const QString& tabelaDestino);
void GeraScriptExportacao(const TTabelaAccess& tabela, const QString& caminho, const QString& tabelaDestino);

// Either writer by the entry's flag.
void GeraScript(bool geradorProprio, const TTabelaAccess& tabela, const QString& caminho, const QString& tabelaDestino);

// ---- the runner ------------------------------------------------------------------------------
// Counts a marker in output read in pieces, also one split between two pieces.
class TContadorMarcador {
public:
    explicit TContadorMarcador(QByteArray marcador = QByteArrayLiteral("After line"));
    void Le(const QByteArray& parte);
    int Total() const { return m_total; }

private:
    QByteArray m_marcador;
    QByteArray m_resto;  // the tail of the last piece that may begin a marker
    int m_total = 0;
};

// Runs the program with its arguments (no command interpreter, no terminal input) in the folder
// and returns its output and errors as they came; every "After line" (isql's error trailer) adds
// one to `erros`. A program still running after Sistema.ini [Conversao] TempoLimiteIsqlMinutos
// (240 by default) is ended, counted as one error and said so in the output. A program that
// cannot be started gives an empty text and leaves `erros` as it was.
QString ExecutaPrompt(const QString& programa, const QStringList& argumentos, const QString& pasta, int& erros);

// isql's program name and the arguments that run a script on a database file through the
// embedded engine (which asks for no password, so none is put on a command line).
QString ProgramaIsql();
QStringList ArgumentosIsql(const QString& script, const QString& banco, const QString& usuario = QStringLiteral("SYSDBA"));
