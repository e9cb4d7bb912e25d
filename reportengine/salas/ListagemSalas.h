#pragma once
// The room (location) listing: the farm's rooms grouped by phase, with their pens.
#include "reportengine/ConjuntoDados.h"

#include <memory>

class TvdConnection;
class TRelatorio;
class TRelatorioBase;

extern const QString kModeloListagemSalas;  // "mrListagemSalas.rtm"

// The farm's rooms (fixed rooms, with negative codes, left out), by phase and number.
std::shared_ptr<TConjuntoDadosMemoria> ConsultaSalas(TvdConnection& conexao, int empresa);
// Binds the listing's callbacks.
void PreparaListagemSalas(TRelatorio& relatorio);
// Runs the listing for the current farm through the base (screen or printer);
// false, after the information message, when the farm has no rooms.
bool ImprimeListagemSalas(TRelatorioBase& base);
