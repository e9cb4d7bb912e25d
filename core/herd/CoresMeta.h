#pragma once
// Colours of index values against the farm's goals (Windows colour values, low byte red).
#include <QString>

// 0 when off; kind 1 red (255), 2 blue (16711680), 3 green (32768); any other kind 0.
int RetornaCorTipo(bool ligado, int tipo);
// Switched on by the farm's flUtilizaCorMetaMirel = "S".
int RetornaCorTipoConfig(int tipo);
int RetornaCorTipoSempre(int tipo);
// The goal of a kind: 0 today's date (day serial), 1..69 the emrMetaSuino columns; -1 otherwise.
double RetornaValorMeta(int tipoMeta);
// The emrMetaSuino column of a goal kind; empty for kinds without one.
QString ColunaMeta(int tipoMeta);
// `corAbaixo` when the value is below the kind's goal, else `corAcima`.
int RetornaCorMeta(int tipoMeta, int corAcima, int corAbaixo, double valor);
// 0 while the farm's goal colours are off.
int RetornaCorMetaConfig(int tipoMeta, int corAcima, int corAbaixo, double valor);
