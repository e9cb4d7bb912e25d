#pragma once
// Loading the farm context (ContextoGranja, core/app/GlobaisGranja.h) that herd statements
// depend on. Builders read it while they build, so a statement always reflects the farm
// chosen at that moment.
#include "core/app/GlobaisGranja.h"

#include <QString>

class TvdConnection;

// Makes the farm current in the globals and loads its settings and goals (CarregaDadosGranja)
// and its feed-mill settings (ConfiguracaoFabrica).
void CarregaContextoGranja(TvdConnection& conexao, const QString& cdEmpresa);
