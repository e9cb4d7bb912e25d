#pragma once
// The farm settings and goals that herd statements depend on: the farm globals
// (GlobaisGranja), loaded by the main window at login and at every change of farm.
// Builders read them while they build, so a statement always reflects the farm chosen
// at that moment. Tests set them directly.
#include "core/app/GlobaisGranja.h"

#include <QString>

class TvdConnection;

using TContextoGranja = TGlobaisGranja;

extern TContextoGranja& ContextoGranja;

// Makes the farm current in the globals and loads its settings and goals (CarregaDadosGranja).
void CarregaContextoGranja(TvdConnection& conexao, const QString& cdEmpresa);
