#pragma once
// Production cost: what the farm earned (animal sales, income movements) beside what it spent
// (animal purchases, expense movements, feed, vaccines and medicines, materials and the
// depreciation of installations) over a period, as totals, per kilogram sold, spread over the
// production phases or over the months; and a few single production indicators.
//
// The statement is built in the work table CustoProducao, one row per line and the five total
// lines, then opened from it. Phases: 0 and 1 reproduction, 2 maternity, 3 pre-nursery, 4 and 7
// nursery, 5 rearing, 6 finishing; on a farm without a nursery phase 7 counts as pre-nursery.
#include "data/herd/EventosMatriz.h"
#include "data/herd/ProgressoDados.h"

#include <QChar>
#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLCustoProducao {
public:
    // The report: fills CustoProducao (40 progress steps) and opens the statement on Query.
    // detalhe 'C' lists the accounts, any other letter only the account groups; agrupamento 'G'
    // general, 'F' by phase, 'M' by month, 'T' by quarter, 'S' by half-year; opcaoPeso 0 divides
    // by the weight of every animal sold (sows and boars too), any other value by the lots'
    // only; tipoValor 1 shows values per kilogram sold, 0 totals. A cancel through the progress
    // stops the build: the lines written so far stay, the statement is not opened and the
    // answer is false. The attention message (installations without a start date) goes to
    // `aviso`, or to the attention dialog when none is given.
    static bool GeraCustoProducao(TvdQuery& Query, TvdQuery& QueryAux, const QDate& DataInicial, const QDate& DataFinal, QChar Detalhe,
                                  QChar Agrupamento, int OpcaoPeso, int TipoValor, const TProgressoDados& Progresso = {},
                                  const TAvisoRelatorio& Aviso = {});
    // Fills CustoProducao through QueryAux and returns the sum of the per-kilogram values of the
    // revenue lines, of the cost lines, and the weight sold W. False when cancelled.
    static bool PreencheCustoProducao(const TProgressoDados& Progresso, TvdQuery& Query, TvdQuery& QueryAux, const QDate& DataInicial,
                                      const QDate& DataFinal, QChar Detalhe, QChar Agrupamento, int OpcaoPeso, double& ValorTotalVenda,
                                      double& ValorTotalCompra, double& PesoTotalVenda, const TAvisoRelatorio& Aviso = {});
    // Opens the statement over CustoProducao; QueryAux is not used. ApenasLeitoes: the monthly
    // weight sold counts the lots' sales only. PorKg: values divided by the weight sold.
    static void RetornaDemonstrativoCustoProducao(TvdQuery& Query, TvdQuery& QueryAux, const QDate& DataInicial, const QDate& DataFinal,
                                                  QChar Detalhe, QChar Agrupamento, bool ApenasLeitoes, bool PorKg, double ValorTotalVenda,
                                                  double ValorTotalCompra, double PesoTotalVenda);

    // Opens the lot sales of the period: AnimaisVendidos, PesoVenda and IdadeMediaVenda (NULL
    // when the sales carried no animals).
    static void RetornaVendaAnimaisPeriodo(TvdQuery& Query, const QDate& DataInicial, const QDate& DataFinal);
    // The equipment cost per production cycle over the farm's installations (of one kind when
    // given): with a rate above 0 (written as the user types it, "0,05"), the payment of an
    // annuity at that rate per cycle over the useful life's cycles, else the value spread over
    // them. Installations without a useful life count nothing; 0 for a cycle not above 0 days.
    static double RetornaCustoEquipamentoCiclo(TvdQuery& Query, const QString& TaxaJuros, const QString& DiasCiclo, const QString& Tipo);
    // The mean of -vlCompra of the sows (boars, semen left out) that entered in the period.
    static double RetornaValorMedioMatriz(TvdQuery& Query, const QDate& DataInicial, const QDate& DataFinal);
    static double RetornaValorMedioMacho(TvdQuery& Query, const QDate& DataInicial, const QDate& DataFinal);
    // Own farrowings (nurse ones left out) per sow and year over the period for the mean number
    // of sows given; 0 without sows.
    static double RetornaPartosFemeaAno(TvdQuery& Query, const QDate& DataInicial, const QDate& DataFinal, double MediaMatrizes);
};
