#pragma once
// The program's translation: the controller (oTraducao, core/text/ControleTraducao.h) wired
// into the application object's hooks for texts and windows.

// Creates oTraducao (once) and sets the application's translation hooks and multi-language flag.
void IniciaTraducao();
// Frees oTraducao, which writes its files.
void FinalizaTraducao();
