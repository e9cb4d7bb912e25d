#pragma once
// Quillet, the database translation utility: `quillet <system code> <language index>` stores the
// installation's language in Sistema.ini and rewrites the database's fixed texts in it, without a
// window and without asking anything.
#include "maintenance/TraducaoBanco.h"

#include <QStringList>

// What the utility does differently from the login's run: the phases' own fallback names, the
// occurrence type 7, no texts translated by their own text, the interval texts for the
// languages 2 and 5 to 8 only, the country and its states, emrConfig left alone.
TOpcoesTraducaoBanco OpcoesQuillet();

// The language index of the command line as the utility uses it: clamped to -1 .. 9; false when
// it is not a number.
bool IndiceIdiomaQuillet(const QString& argumento, int& indice);

// The whole run on the arguments after the program's name (the process's own set-up, the data
// folder's rights and the engine's lock folder, is the program's). Any number of arguments but
// two, a system code of no edition or an index that is not a number: nothing happens. The exit
// code: 0 when translated (or nothing was asked), 1 when the database did not open.
int ExecutaQuillet(const QStringList& argumentos);
