#pragma once
// The herd inventory movement of a period: for each category of animals, the stock at the
// start, what came in and went out by each cause, and the stock at the end.
//
// The six breeding categories (active and culled gilts, sows and boars) take their closing
// stock from the herd rebuilt at the end date (mrSQLEstoqueRebanho.h) and work back to the
// opening stock from the period's entries and exits; the production phases and the hospital
// take their opening stock from the movement balance before the start and work forward.
// Seven work tables (MovPlantelParte1..7) receive finished rows, and the report query is
// their union with the two footnotes of the maternity stock adjustments.
//
// Entry and exit columns are texts: a count, '-' where the cause does not apply to the
// category, NULL when nothing happened (breeding categories only).
#include <QDate>
#include <QString>
#include <QStringList>

class TvdQuery;

class TmrSQLMovimentacaoPlantel {
public:
    // Closes the query, writes the report through MontaMovimentacaoPlantel and opens it.
    static void AbreMovimentacaoPlantel(TvdQuery& Query, TvdQuery& QueryAux, int Ordem, const QDate& DataInicial,
                                        const QDate& DataFinal, bool Refaz, bool HospitalConsiderado);
    // Runs every fill on QueryAux and writes the report SQL into Linhas (replacing them).
    // Refaz: rebuild the herd at the end date when it is before today. HospitalConsiderado:
    // the report's option to count the hospital inside the phases (farms with one hospital per
    // phase only). Ordem is written into every row.
    static void MontaMovimentacaoPlantel(QStringList& Linhas, TvdQuery& QueryAux, int Ordem, const QDate& DataInicial,
                                         const QDate& DataFinal, bool Refaz, bool HospitalConsiderado);
    // The end of the TransfFaseSai column over the movements MV: lot transfers out to the
    // farm's single hospital (any farm's with all farms chosen), closing the conditional sum
    // the caller opened.
    static QString RetornaTransferenciaFaseSaida();
};
