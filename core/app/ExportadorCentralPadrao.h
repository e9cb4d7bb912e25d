#pragma once
// The exporter of the automatic export after login, given by the central export at the
// program's start (the main window includes no central export); none: not in this build.
#include "core/app/ExportacaoAutomatica.h"

#include <functional>
#include <memory>

using TCriaExportadorCentral = std::function<std::unique_ptr<IExportadorCentral>(TvdConnection& conexao)>;
void DefineCriaExportadorCentral(TCriaExportadorCentral cria);
const TCriaExportadorCentral& CriaExportadorCentral();
