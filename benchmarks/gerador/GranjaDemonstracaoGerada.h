#pragma once
// The demonstration farm is a small generated herd: a program that links the generator gets
// it in every new demonstration database (the dates-forward rule then brings it to today).
#include "benchmarks/gerador/GeradorGranja.h"

#include <optional>

// The herd of the demonstration farm: farm 1, a few hundred sows over two years, a fixed end.
TParametrosGranja ParametrosGranjaDemonstracao();
// The summary of the last demonstration farm this process generated (none yet: empty).
std::optional<TResumoGranja> UltimoResumoDemonstracao();
