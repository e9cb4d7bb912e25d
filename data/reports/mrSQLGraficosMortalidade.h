#pragma once
// Graphs of the suckling piglets' deaths: the mortality of the farrowing unit per period and
// per farm, and the deaths by cause, age, weekday, hour, employee or cause x age.
//
// A death is a row of emrMovAnimais (M) of kind 'O' in the maternity phase (2), its quantity
// negative, cdRelacionado the litter's farrowing. Two readings:
//   - relative to weanings: the deaths of the litters whose final weaning falls in the period
//     (whatever the day of the death), against the piglets those litters had after fostering
//     (born alive - given + received); partial weanings never carry deaths;
//   - in the period: the deaths dated in the period against the piglets born alive in it
//     (wet-nurse litters left out).
// PercMorteMater is capped at 100 (late records and fostering can give more deaths than
// piglets) and is NULL where no piglet was there to die.
//
// A farm drill-down filter (its condition names cdEmpresa over M) restricts the deaths and,
// with its alias moved to the weanings or the farrowings, the piglets they are compared with.
#include "data/reports/ConvencoesGraficos.h"

#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLGraficosMortalidade {
public:
    // ---- period series: QdeMorteMater, TotalVivos, PercMorteMaterAux, PercMorteMater, Ano,
    // ContPeriodo, Periodo (the window's date column: D.dtDesmame / M.dtMovimentacao) -------
    static void RetornaGraficoMortalidadeRelDesmames(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial, const QDate& DataFinal,
                                                     const TFiltros& Filtros);
    static void RetornaGraficoMortalidadeNoPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial, const QDate& DataFinal,
                                                   const TFiltros& Filtros);

    // ---- per farm (the grouped category "Granja"): Ordem (farm code), Descricao (farm name),
    // QdeMorteMater, TotalVivos, PercMorteMaterAux, PercMorteMater ------------------------------
    static void RetornaGraficoMortalidadeNoPeriodoEmpresa(TvdQuery& Query, const TFiltros& Filtros, const QDate& DataInicial,
                                                          const QDate& DataFinal);
    static void RetornaGraficoMortalidadeRelDesmamesEmpresa(TvdQuery& Query, const TFiltros& Filtros, const QDate& DataInicial,
                                                            const QDate& DataFinal);

    // ---- grouped graph ------------------------------------------------------------------------
    // The deaths by 1 cause, 2 age in days (classes "IMM" when asked), 4 weekday, 5 hour (the
    // four hour bands when asked), 6 employee, with Quantidade, Total and PercMorte (opened);
    // or 3 cause x short age class written into DadosCruzamentos<NumeroCruzamento> (executed).
    // NoPeriodo picks the period reading, otherwise the weaning reading. An invalid date sets
    // no bound. The phase is the graph's and is not read.
    static void RetornaGraficoDistribuicaoMortesMaternidade(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                            const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                                                            int TipoPeriodo, int Fase, int Categoria, bool PorClasses, bool NoPeriodo,
                                                            int NumeroCruzamento);

    // The filters a query on the weanings (alias "D") or the farrowings ("P") takes from the
    // farm drill-down: each condition naming cdEmpresa, its first "M." moved to the alias.
    static QStringList LinhasFiltrosEmpresa(const TFiltros& Filtros, const QString& Alias);
};
