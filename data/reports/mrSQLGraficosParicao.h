#pragma once
// Graphs of the farrowing page: the farrowing rate per period, where every covering is placed
// in the period it was due to farrow (its date plus the farm's gestation goal), so that the
// coverings of a period are compared with their own farrowings; and the farrowings per period.
#include "data/reports/ConvencoesGraficos.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TvdQuery;

class TmrSQLGraficosParicao {
public:
    // Partos, Coberturas, PartosPrevistos, PartosRealizados, Perdas and TaxaParicao per year
    // and period of the due date. Coverings due after today are left out.
    static void RetornaGraficoTaxaParicaoPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial, const QDate& DataFinal,
                                                 const TFiltros& Filtros);
    // Reproductive losses of the coverings due in the range (only losses not caused by an
    // earlier loss): 1 by days of gestation (classes "DGT" when asked), 5 by kind of loss
    // (opened), or 6 loss kind x class of days written into DadosCruzamentos<NumeroCruzamento>
    // (executed); QuantOcorrencias against TotalCoberturas, the coverings due.
    static void RetornaGraficoPerdasReprodutivas(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial, const QDate& DataFinal,
                                                 int NumeroPeriodo, int TipoPeriodo, const TFiltros& Filtros, int Categoria,
                                                 bool PorClasses, int NumeroCruzamento);
    // QtdePartos per period of the farrowing date (wet-nurse litters left out).
    static void RetornaGraficoPartosPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial, const QDate& DataFinal,
                                            const TFiltros& Filtros);

    // The coverings placed on their due date (the farm's gestation goal after the covering),
    // shared by the farrowing-rate graphs: the joins after "FROM emrCobertura C" (Datas AD on
    // the due date, the sow M, the work tables C1 and DAnt) ...
    static QStringList JuncoesCoberturasPrevistas();
    // ... and the conditions: farm, no wet nurse, due in the range and not after today.
    static QStringList CondicoesCoberturasPrevistas(const QDate& DataInicial, const QDate& DataFinal);
    // The gestation goal in whole days.
    static int DiasGestacao();
};
