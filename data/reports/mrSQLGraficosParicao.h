#pragma once
// Graphs of the farrowing page: the farrowing rate per period, where every covering is placed
// in the period it was due to farrow (its date plus the farm's gestation goal), so that the
// coverings of a period are compared with their own farrowings; and the farrowings per period.
#include "data/reports/ConvencoesGraficos.h"

#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLGraficosParicao {
public:
    // Partos, Coberturas, PartosPrevistos, PartosRealizados, Perdas and TaxaParicao per year
    // and period of the due date. Coverings due after today are left out.
    static void RetornaGraficoTaxaParicaoPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial, const QDate& DataFinal,
                                                 const TFiltros& Filtros);
    // QtdePartos per period of the farrowing date (wet-nurse litters left out).
    static void RetornaGraficoPartosPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial, const QDate& DataFinal,
                                            const TFiltros& Filtros);
};
