#pragma once
// The start-up of Mirel as the program runs it: its forms, texts, database preparation and splash.
// The program's main and the tests that start the real main window share it.
#include "core/widgets/InicioMirel.h"

TEtapasInicio EtapasMirel();

// The daily copy made when the main window closes (the program's main sets it; tests that
// start the program set it only where they look at it).
void DefineCopiaDiariaMirel();

// The dashboard's links into the herd report centre (set by EtapasMirel).
void DefineCentralRelatoriosPainelMirel();
