#pragma once
// Graphs of the coverings: coverings per period and by category, the rate of one reproductive
// occurrence (return to heat, abortion, false pregnancy...) against the coverings, per period.
// Coverings of wet nurses are left out.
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
    // QtdeCoberturas per period of the covering date, with the first coverings of gilts
    // (nuPrimiparasCobertas, PercPrimiparasCobertas) and their age in days
    // (IdadePrimeiraCobertura, SomaIdadePrimeiraCobertura), and dtInicioSem. Reads the work
    // tables of the performance indices (CobRelCompleto, DesmAntRel, MontasCobertura).
    static void RetornaGraficoCoberturasPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial, const QDate& DataFinal,
                                                const TFiltros& Filtros);
    // The coverings of the range by category (Descricao, Ordem, QuantCobertura, TotalCobertura,
    // PercDistribCobertura): 1 age at first covering ("IPC"), 2 cycle ("CCO"), 3 breed,
    // 4 weekday (DiaSemana), 5 heats recorded, 6 sow weight ("PCM"), 7 matings, 8 weaning-to-
    // covering interval ("IDC", with the repeat coverings, gilts and lactating sows apart),
    // 9 covering group, 99 farm. SomentePrimeirasLeitoas keeps the first covering of each gilt,
    // SomenteDesmamadas the first covering of the cycle of sows with a weaning before it.
    static void RetornaGraficoDistribuicaoCoberturas(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                     const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                                                     int TipoPeriodo, int Categoria, bool PorClasses, bool SomentePrimeirasLeitoas,
                                                     bool SomenteDesmamadas);
    // One occurrence type (TipoOcorrencia, a whole code) against the coverings, by category:
    // QuantCobertura (coverings of the range by covering date), QuantOcorrencia (occurrences
    // of the range by occurrence date), their totals TotalCobertura and TotalOcorrencia, and
    // PercDistribCobertura, PercDistribOcorrencia and PercOcorrencia. Categories: 1 days of
    // gestation at the occurrence (classes TipoClasseDias: "DGR", "DGA"), 2 cycle ("CCO"),
    // 4 technician, 5 breed, 6 age at first covering ("IPC", first coverings of gilts only),
    // 7 weekday of the covering, 99 farm, 100 the sows with an occurrence; 3 days of gestation x
    // cycle is written into DadosCruzamentos<NumeroCruzamento> instead of opened. The filter
    // of the days of gestation (key 1) narrows the occurrences only (its condition names the
    // occurrence date as a bare dtOcorrencia, which the statement resolves wherever it applies
    // the filter); the year filter (key -1)
    // is read on the occurrence date for the occurrences. A covering with several occurrences
    // of the type counts once among the coverings of its category.
    static void RetornaGraficoDistribuicaoOcorrencias(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                      const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                                                      int TipoPeriodo, int Categoria, bool PorClasses, const QString& TipoOcorrencia,
                                                      const QString& TipoClasseDias, int NumeroCruzamento);
};
