#pragma once
// The generator that gives a table its integer keys: SEQ_<TABLE>, or a shorter name kept
// here when the table's name leaves no room within Firebird's 31 characters.
#include <QString>

// The generator's name (unquoted, so any letter case names the same generator); raises EvdErro for a name too long that has no
// shorter name here (or that is not a plain name).
QString NomeGeradorTabela(const QString& tabela);
