#pragma once
// Before a farm is deleted: whether other farms bought from it or sold to it, and their rows
// detached from it, pointed to an inactive entity named after the farm. Inside the caller's
// transaction; no window.
#include <QString>

class TvdConnection;

// True when a row of another farm names the farm as the other side of a purchase or sale
// (animals, vaccines, rations, ingredients, materials).
bool TemLigacaoOutrasGranjas(TvdConnection& conexao, int cdEmpresa);

// The new inactive entity named `nome`, its negative code from a generator of its own (a code
// already used is skipped); the other farms' rows that named the farm name the entity instead
// and lose their links to the farm's rows. Answers the entity's code.
int DesligaOutrasGranjas(TvdConnection& conexao, const QString& nome, int cdEmpresa);
