#pragma once
// Kill tests stop a run at a named point and kill it there. With the environment variable
// MIREL_PAUSA_TESTE naming the point ("nome", or "nome:n" for its n-th passage), the process
// writes the file MIREL_PAUSA_ARQUIVO and waits there until it is killed. Without the variable
// nothing happens: a program run by a user never stops.
void PontoPausaTeste(const char* ponto);
