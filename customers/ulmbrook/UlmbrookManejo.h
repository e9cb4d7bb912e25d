#pragma once
// What the cooperative's herd management hub does differently: the sale lists show no value or
// invoice (the cooperative handles them), and a feed consumption the cooperative's import wrote
// may not be altered or deleted by hand. No window.
#include <QChar>
#include <QString>

class TLinhaManejo;

// The piglet sale of maternity and the lot sales (tree items 40, 41, 51, 61, 71).
bool ItemVendaUlmbrook(int item);
// The feed lists of every phase (tree items 9, 22, 36, 46, 56, 66, 76).
bool ItemRacaoUlmbrook(int item);
// The row came from the cooperative's import (flImportaUlmbrook 'S').
bool ConsumoImportadoUlmbrook(const TLinhaManejo& linha);
// The refusal of an alteration ('A') or exclusion ('E') of the row on the item; empty when the
// standard checks decide.
QString RecusaConsumoImportadoUlmbrook(int item, QChar modo, const TLinhaManejo& linha);
