#pragma once
// Graphs of the female stock: the average number of females (sows plus gilts, sows, gilts)
// per day of each period, and the average per day by reproductive state, cycle, breed or farm.
//
// The summary reading takes the daily sow and gilt balances the days table Datas already
// holds; the complete reading sums the females of the daily female table EstoqueDiaADia
// (filled beforehand by TmrCustomSQL::GeraEstoqueDiaADia, a row per day and group), and only it
// can be drilled down.
// Days after today are never averaged: a period that is still running covers its days up to
// today.
#include "data/reports/ConvencoesGraficos.h"

#include <QDate>

class TvdQuery;

class TmrSQLGraficosEstoqueFemeas {
public:
    // Which females a grouped graph counts (the graph's index option).
    enum TFemeas { FemeasTodas = 0, FemeasMatrizes = 1, FemeasMarras = 2 };

    // SomaAnimais, SomaMatrizes, SomaMarras, Intervalo (days counted), TotalAnimais,
    // TotalMatrizes and TotalMarras (the sums per day) per year and period. The summary
    // reading applies no drill-down filter; the complete one every filter not made from a
    // period bar.
    static void RetornaGraficoEstoqueFemeas(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial, const QDate& DataFinal,
                                            const TFiltros& Filtros, bool Resumido);
    // Quantidade (females per day) and perc (its share of all females per day) by 2
    // reproductive state, 3 cycle (classes "CCO" when asked), 4 breed or 99 farm, from the
    // daily female table; the day count is read first on the auxiliary query, the average of all
    // females by the grouped statement itself.
    static void RetornaGraficoDistribuicaoEstoque(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial, const QDate& DataFinal,
                                                  const TFiltros& Filtros, int NumeroPeriodo, int TipoPeriodo, int Categoria, int Femeas,
                                                  bool PorClasses);
    // The last day of the period selected on a period series (the date of the lot balances);
    // an invalid date when no day matches.
    static QDate RetornaDataFinalPeriodo(TvdQuery& Query, int NumeroPeriodo, const QDate& DataInicial, const QDate& DataFinal,
                                         int TipoPeriodo, const TFiltros& Filtros);
};
