// The sows' state timeline of a period read from the events into the analytics engine: the
// herd on the eve (the latest event of each kind up to it, as the herd at a date reads it) and
// the period's events day by day, one SELECT per event kind each, with the sow-stock filters
// (cycle, breeds, suppliers, room; empty = none). No work table is written.
#pragma once

#include "data/analytics/SituacoesMatrizes.h"

#include <memory>

class TmrCustomSQL;
class TvdConnection;
class TvdQuery;

TSituacoesMatrizes LeSituacoesMatrizes(TmrCustomSQL& s, TvdQuery& query, const QDate& inicio, const QDate& fim, const QString& ciclo = {},
                                       const QString& racas = {}, const QString& entidades = {}, const QString& sala = {});

// The timeline the sow stock day by day last read without filters on this thread and connection,
// when it was for this period and the farms now chosen; otherwise null. The full stock builds
// on it as it built on the work tables the sow stock used to leave.
std::shared_ptr<const TSituacoesMatrizes> SituacoesMatrizesLidas(const TvdConnection& conexao, const QDate& inicio, const QDate& fim);
