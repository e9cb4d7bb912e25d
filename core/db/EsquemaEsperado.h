#pragma once
// What a database of this program holds, read from the schema scripts it ships: the tables of
// the schema and of the dated sections a database of a given release has received. A restored
// copy is checked against it before it may take the farm's place, so a file that only carries a
// few of the expected names is refused.
#include <QDate>
#include <QSet>
#include <QString>

class TvdConnection;

// The tables (upper case) a database whose newest applied section is `dataScript` holds: those of
// the schema's table script, less those that only a later section creates. Empty when the date is
// before the oldest section (no database of this program).
QSet<QString> TabelasEsperadasBanco(const QDate& dataScript, const QString& pastaScripts = {});

// Why the database on the connection is not a farm database of this program (missing tables,
// no release, no model farm 0); empty when it is.
QString MotivoEsquemaInvalido(TvdConnection& conexao, const QString& pastaScripts = {});
