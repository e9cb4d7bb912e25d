// The sows' state timeline of a period read from the events into the analytics engine: each
// table (sows, coverings, occurrences, farrowings, weanings, sales) read once, raw and without
// joins, and the rows the herd at a date reads computed from them (UltimosEventosMatriz): the
// herd on the eve and the period's events day by day, with the sow-stock filters (cycle, breeds,
// suppliers, room; empty = none). No work table is written; a period without both dates throws.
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
