#pragma once
// The one way values and caller-given names enter SQL text. A text literal doubles
// its apostrophes, so no value can leave its quotes; numbers and dates are written
// the same on every machine, whatever its regional settings.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

// 'text' with every apostrophe doubled ("O'Brien" -> 'O''Brien'). A character the
// database's character set cannot hold, or a control character (NUL and the others below a
// blank, DEL; tab and line breaks are text), raises EvdErro with a Portuguese message, so the
// text never reaches the engine.
QString TextoSQL(const QString& texto);
// The trimmed text as a literal; a blank text is NULL.
QString TextoOuNuloSQL(const QString& texto);

// The first character of the text that the database's character set (WIN1252) cannot
// hold, as written (a pair of surrogates for "🐷"); empty when every character fits.
QString CaractereForaDoBanco(const QString& texto);
// The refusal naming the field ("Nome") and the character; without a field name when empty.
QString MensagemCaractereForaDoBanco(const QString& campo, const QString& caractere);

// The first control character of the text (its code), -1 when there is none.
int CaractereDeControle(const QString& texto);
// The refusal naming the field and the character ("o caractere nulo (NUL)"); without a field name when empty.
QString MensagemCaractereDeControle(const QString& campo, int codigo);

// Fixed notation with a point, never a locale separator; raises on NaN/infinity.
QString NumeroSQL(double valor, int decimais);

// Day number of the run-time date system (day 0 is 30/12/1899), with the time as fraction.
double DiaSerial(const QDate& data, const QTime& hora = QTime(0, 0));
QDate DataDoDiaSerial(double dia);

// A table or column name as written in SQL: letters, digits, "_" and "$", optionally
// qualified ("A.cdMatriz", "[bdAuxiliar.mdb].AUXT_Datas_7") or double-quoted. Anything else (blanks, quotes,
// operators) is refused, so a name from a caller cannot carry a statement.
bool IdentificadorSQLValido(const QString& nome);
// The name unchanged when valid; raises EvdErro naming it otherwise.
const QString& ExigeIdentificadorSQL(const QString& nome);
// A table name optionally followed by one alias ("emrParto P").
const QString& ExigeTabelaComAliasSQL(const QString& texto);
// An object name from the system tables, written as a quoted identifier.
QString IdentificadorCitadoSQL(const QString& nome);
