#pragma once
// Value formatting of the list queries, in the dialect of the connected database.
//
// Each function here gives the same text as one formatting operation of TvdCustomSQL
// (Texto -> getFormatedString, Data -> getFormatedDate, Numero -> getFormatedFloat,
// Concat -> GetSQLConcat, FormataNumeroSQL -> GetSQLFormatFloat, FiltroEmpresa -> FiltroEmpresa).
#include "core/app/vdAplicacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace ListaSQL {

TvdDBType TipoBanco();  // the kind the application object holds now
bool EhAccess();

// A text literal: apostrophes doubled, so the value keeps them and cannot leave the
// literal; an empty text is NULL on Access and '' elsewhere.
QString Texto(const QString& valor);
// A date literal; an invalid date is NULL. Access #M/D/YYYY#, Firebird " Cast('M/D/YYYY' AS Date)".
QString Data(const QDate& data);
// A number with 5 decimals and a point, whatever the locale.
QString Numero(double valor);
// A code the callers pass as digits. Anything else would be SQL text of its own, so it
// is refused (EvdErro) instead of being written into the statement.
QString Codigo(const QString& codigo);
// "(1, 2, 3)"; an empty list gives "(NULL)", which matches nothing.
QString ListaCodigos(const QList<int>& codigos);
// An ORDER BY list from a caller: column names (with alias), commas, ASC/DESC only.
QString OrdemVerificada(const QString& ordem);
// A table name from a caller (work tables): one identifier.
QString NomeTabelaVerificado(const QString& nome);

QString Concat();  // "+" on Access, "||" elsewhere
QString FormataNumeroSQL(const QString& expressao, const QString& mascara);
// "Banco nao definido [<metodo>]".
[[noreturn]] void BancoNaoDefinido(const QString& metodo);

}  // namespace ListaSQL
