#pragma once
// The product's farm list: the SQL text lookups and the login open to list the farms.
#include <QString>

// Farms above 0; farm 0 (all farms together) only when asked for and emrConfig.flEmpresaGlobalVisivel
// is 'S'; the current farm left out unless asked for. No order.
QString RetornaGranjas(bool incluiGranja0, bool incluiAtual = true, const QString& cdEmpresaAtual = {});
