#pragma once
// The work schedule turned into what is due: every registered task (feed, vaccine, medicine,
// handling) that falls inside a date window for the farm's gilts, empty, gestating and
// lactating sows, litters and the lots of the growing phases, counted from each animal's or
// lot's reference event; and the tasks of one phase for one lot, as the lot worksheets print
// them.
#include "data/herd/ProgressoDados.h"

#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLPlanilhaTrabalho {
public:
    // Which groups of animals the schedule lists. With a phase ("0" to "6") the phase decides
    // and only `leitoesLotes` is read; with an empty phase the four flags decide.
    struct TGruposPlanilha {
        bool marrasVazias = false;
        bool gestantes = false;
        bool lactantes = false;
        bool leitoesLotes = false;
    };

    // Refills the work table PlanilhaTrabalho with the tasks due from inicio to fim (both
    // inclusive) and opens it on the query, ordered by phase, day, animal kind and task, then
    // by date and identification (ordem 0) or identification and date (ordem 1); any other
    // ordem is refused before anything is done. Six progress steps; a cancel stops the work,
    // leaves the work table empty and raises EAbortSilencioso.
    static void RetornaPlanilhaTrabalho(TvdQuery& query, const TProgressoDados& progresso, const QString& fase,
                                        const TGruposPlanilha& grupos, const QDate& inicio, const QDate& fim, int ordem);
    // The tasks of the phase for the lot, with their dates counted from the lot's mean birth
    // date in the phase and the feed quantity for every animal that entered it; without a lot,
    // RetornaTarefasFase.
    static void RetornaTarefasPlanilhaTrabalho(TvdQuery& query, const QString& lote, const QString& fase);
    // The tasks of the phase without dates.
    static void RetornaTarefasFase(TvdQuery& query, const QString& fase);
    // The animals that entered the lot in the phase on the current farm; 0 when none.
    static int RetornaEntradasLoteFase(TvdQuery& query, const QString& lote, const QString& fase);
    // The lot's mean birth date in the phase on the current farm; invalid when none.
    static QDate RetornaNascimentoMedioLoteFase(TvdQuery& query, const QString& lote, const QString& fase);
};
