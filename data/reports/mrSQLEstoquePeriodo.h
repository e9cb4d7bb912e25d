#pragma once
// Stock over a period: the piglet stock of every lot phase day by day, and the mean number of
// sows and of boars over a period.
#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLEstoquePeriodo {
public:
    // Refills EstoqueLeitaoFase with, per phase, an opening row (ordem 1: the stock up to and
    // including the start) and one row per day of Datas after the start up to the end (ordem 2:
    // the day's net movement and the stock at its end). Fases is a comma list of phase codes;
    // empty: every phase above 2. Hospital lots count only when the farm keeps one hospital in
    // each phase (flHospital 'V').
    static void GeraEstoqueLeitaoFase(TvdQuery& Query, const QString& Fases, const QDate& DataInicial, const QDate& DataFinal);
    // The mean of the farm's active sows (gilts not yet covered left out) over the days of Datas
    // in the period; 0 when there are none. Datas holds the days; its Valor is rewritten.
    static double RetornaEstoqueMedioMatrizes(TvdQuery& Query, const QDate& DataInicial, const QDate& DataFinal);
    // The same for the farm's boars.
    static double RetornaEstoqueMedioReprodutores(TvdQuery& Query, const QDate& DataInicial, const QDate& DataFinal);
};
