#pragma once
// The current farm's settings as the herd helpers name them. They are the farm globals
// (GlobaisGranja), loaded at login and at every change of farm; tests set them directly.
#include "core/app/GlobaisGranja.h"

#include <QString>

class TvdConnection;

using TGranjaRebanho = TGlobaisGranja;

TGranjaRebanho& GranjaRebanho();

// Makes the farm current in the given settings and loads its rows (see CarregaDadosGranja).
// False when the farm has no row.
bool CarregaGranjaRebanho(TvdConnection& conexao, int cdEmpresa, TGranjaRebanho& granja);

// The farm's words: gilt ("Marrã"/"Leitoa"), boar ("Reprodutor"/"Macho"), finished pig
// ("Terminado"/"Cevado"). Untranslated: callers join them into longer texts before translating.
QString TermoMarra();
QString TermoReprodutor();
QString TermoTerminado();
