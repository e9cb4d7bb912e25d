#pragma once
#include <QString>

// True when another copy of the program with this title already runs for the same
// data folder. The first caller keeps the lock for the life of the process.
bool JaEstaExecutando(const QString& titulo);

// The lock file a running copy holds (in the data folder).
QString ArquivoTravaInstancia(const QString& titulo);
