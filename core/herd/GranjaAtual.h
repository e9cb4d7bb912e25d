#pragma once
// The current farm as the herd screens name it.
#include <QString>

// Sets the application's farm code and name (the farm condition "cdEmpresa=<code>" follows it).
void DefineEmpresaAtual(const QString& codigo, const QString& nome);
// The fixed batch that holds transfers in the consolidated view: 5 - 6 x farm.
QString RetornaLoteTransferenciaConsolidado();
// The access item of a farm: -2000 - farm.
QString RetornaItemAcessoGranja();
