#pragma once
// The declared lengths of text columns, read from the database's schema.
#include <QHash>
#include <QString>

class TvdConnection;

// Every text column of a table with its length in characters, keyed by the column name in
// upper case; empty for a table that does not exist.
QHash<QString, int> TamanhosColunasTexto(TvdConnection& conexao, const QString& tabela);
// One column's length; 0 for a column that is not text or does not exist. Names are matched
// without regard to case.
int TamanhoColunaTexto(TvdConnection& conexao, const QString& tabela, const QString& coluna);
