// The daily sow stock of each farm apart, for the figures grouped by farm: Datas counts the farms
// chosen as one herd under the current farm, so a farm of the group would find no day of its own.
#pragma once

#include <QDate>

class TmrCustomSQL;
class TvdQuery;

// From one read of the sows' timeline (the one the day-by-day stock just read, when it was for this
// period), the work table EstoqueMatrizGranja gets a row per farm and day: cdEmpresa, Data and the
// balances SaldoMatrizes, SaldoMarras, SaldoVazias, SaldoGestantes, SaldoLactantes, counted as Datas
// counts them. Only the farms chosen (FiltroEmpresa), never the model farm 0. A period without both
// dates throws.
void PreencheEstoqueMatrizGranjas(TmrCustomSQL& s, TvdQuery& query, const QDate& inicio, const QDate& fim);
