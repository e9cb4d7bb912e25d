#pragma once
// An Access (Jet 3/4) file read with mdbtools' library. Jet's database password only obscures
// the file's header: the library reads a protected file without it, so none is asked for.
#include "maintenance/conversao/LeitorAccess.h"

#include <memory>

// Opens the file for reading; raises EvdErro when it is missing or is not an Access file.
std::unique_ptr<TLeitorAccess> AbreLeitorMdb(const QString& caminho);
