#pragma once
// Loading a farm's settings for the herd helpers, and the farm's words. The settings are
// the farm context (ContextoGranja, core/app/GlobaisGranja.h).
#include "core/app/GlobaisGranja.h"

#include <QString>

class TvdConnection;

// Makes the farm current in the given settings and loads its rows (see CarregaDadosGranja).
// False when the farm has no row.
bool CarregaGranjaRebanho(TvdConnection& conexao, int cdEmpresa, TGlobaisGranja& granja);

// The farm's words: gilt ("Marrã"/"Leitoa"), boar ("Reprodutor"/"Macho"), finished pig
// ("Terminado"/"Cevado"). Untranslated: callers join them into longer texts before translating.
QString TermoMarra();
QString TermoReprodutor();
QString TermoTerminado();
