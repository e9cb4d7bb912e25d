// The sows' state timeline of a period read from the events into the analytics engine: the
// herd on the eve (the latest event of each kind up to it, as the herd at a date reads it) and
// the period's events day by day, one SELECT per event kind each, with the sow-stock filters
// (cycle, breeds, suppliers, room; empty = none). No work table is written.
#pragma once

#include "data/analytics/SituacoesMatrizes.h"

class TmrCustomSQL;
class TvdQuery;

TSituacoesMatrizes LeSituacoesMatrizes(TmrCustomSQL& s, TvdQuery& query, const QDate& inicio, const QDate& fim, const QString& ciclo = {},
                                       const QString& racas = {}, const QString& entidades = {}, const QString& sala = {});
