#pragma once
// The installation report thread of the running program: the program's start hands its maker
// over (the report is built by the export services, which the main window does not include).
#include "core/app/EnvioDadosInstalacao.h"

#include <functional>
#include <memory>

void DefineCriaThreadEnvioPadrao(std::function<std::unique_ptr<IThreadEnvioDados>()> cria);
// A new running report thread; none while no maker was handed over.
std::unique_ptr<IThreadEnvioDados> CriaThreadEnvioPadrao();
