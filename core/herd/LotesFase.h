#pragma once
// Which lots may stand in a production phase: the situation list a phase's lot lookup filters
// by, and whether that phase keeps lots at all (the windows fill the lookup through
// PreencheLotesDaFase, events/lots/LotesFase.h).
#include <QString>
#include <QStringList>

// Situation codes of the lots a consumption in `fase` may go to: below `limite` the phase and
// 'F'; from `limite` on every code from the phase to 8, then 'F'. The feed, vaccine and
// material purchases use 4; the ration sale to another farm uses 3.
QStringList SituacoesLotesFase(int fase, int limite = 4);
// The same codes as a comma list of quoted SQL strings ('4','5','6','7','8','F').
QString ListaSituacoesLotesFase(int fase, int limite = 4);
// The phase keeps lots when the list's text holds any of 3, 4, 5 or 6.
bool ListaSituacoesTemLotes(const QString& lista);
