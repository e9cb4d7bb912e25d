#pragma once
// Graphs of the coverings: the rate of one reproductive occurrence (return to heat, abortion,
// false pregnancy...) against the coverings, per period. Coverings of wet nurses are left out.
#include "data/reports/ConvencoesGraficos.h"

#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLGraficosCoberturas {
public:
    // QtdeCoberturas (by covering date), QtdeOcorrencias of the type (by occurrence date),
    // PercOcoAux (their ratio in %) and PercOco (the same, at most 100) per period. A covering
    // with several occurrences of the type counts once among the coverings.
    static void RetornaGraficoTaxaOcorrencia(TvdQuery& Query, const QString& TipoOcorrencia, const QDate& DataInicial,
                                             const QDate& DataFinal, int TipoPeriodo, const TFiltros& Filtros);
};
