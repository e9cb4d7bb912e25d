#pragma once
// The feed change map: for every lot now in the growing phases, the date of each ration change
// of the farm's work schedule from today on, with the quantity for the whole lot and the next
// change beside it; and the schedule's rations for the map's ration look-up.
#include <QDate>
#include <QString>
#include <QStringList>

class TvdQuery;

class TmrSQLMapaRacao {
public:
    // Refills the work table MapaRacao and opens the map. An empty ration code means every ration,
    // an invalid date no bound. Order 0 by change date, 1 by schedule day and ration, 2 by lot
    // (youngest first).
    static void GeraMapaRacao(TvdQuery& query, const QString& cdRacao, const QDate& inicio, const QDate& fim, int ordem);
    // The rations of the farm's work schedule with their days and quantity.
    static void RetornaRacoesPlanilhaTrabalho(QStringList& sql);
};
