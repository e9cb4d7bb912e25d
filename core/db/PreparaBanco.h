#pragma once
#include <functional>

// Before the main window: a local Firebird database that does not exist yet is
// created empty, then the registered schema update brings it to the current release.
void PreparaBancoLocal();

// The schema update run on the freshly opened database (set by the update-script runner).
void DefineAtualizacaoBanco(std::function<void()> atualizacao);
