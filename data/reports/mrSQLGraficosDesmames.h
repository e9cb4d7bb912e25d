#pragma once
// Graphs of the weaning page: weanings, weaned piglets and weaning weight, each as a period
// series and as a grouped graph.
//
// A litter may be weaned in steps: partial weanings first, then its final weaning. Unless a
// query is asked for every weaning, only final weanings are counted, in the period of the final
// weaning, and the partial weanings of the same litter are added to it wherever piglets,
// weights or ages are summed. A nurse sow's weaning is not a weaning of her own (it is left out
// of the weaning counts) but its piglets are weaned piglets.
#include "data/reports/ConvencoesGraficos.h"

#include <QDate>

class TvdQuery;

class TmrSQLGraficosDesmames {
public:
    // QtdeDesmames per year and period of the final weanings (by farm when one farm is read).
    static void RetornaGraficoDesmamesPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial, const QDate& DataFinal,
                                              const TFiltros& Filtros, int Grafico = 0);
    // Final weanings of the range by 1 lactation length (classes "DLD"), 2 kind of weaning
    // ("Normal", "Nulo", "Mãe de Leite") or 99 farm: QtdeDesmames, TotalDesmames and
    // PercDistribDesmames, ordered by Ordem.
    static void RetornaGraficoDistribuicaoDesmames(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial, const QDate& DataFinal,
                                                   const TFiltros& Filtros, int NumeroPeriodo, int TipoPeriodo, int Categoria,
                                                   bool PorClasses, int Fase = 0);
    // TotalDesmames (nurse sows left out), TotalVivos, TotalDesmamados, MediaVivos and
    // MediaDesmamados per year and period. TodosDesmames counts every weaning, partial ones in
    // their own periods; otherwise final weanings carry their litters' partial piglets.
    static void RetornaGraficoDesmamadosPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial, const QDate& DataFinal,
                                                const TFiltros& Filtros, int Grafico, bool TodosDesmames);
    // The same sums by 1 piglets weaned (classes "NLD"), 2 cycle ("CCO"), 3 breed or 99 farm,
    // with TotalGeralDesmames and PercDistribDesmames.
    static void RetornaGraficoDistribuicaoDesmamados(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                     const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo, int TipoPeriodo,
                                                     int Categoria, bool PorClasses, bool TodosDesmames);
    // Weights and ages of the final weanings with their litters' partial weanings of the last
    // 300 days before the range: PesoLeitegada (per litter), PesoMedioDesm (per piglet),
    // IdadeMediaDesm, PesoMedioNasc, IdadeMeta (the farm's lactation goal) and GPD per period.
    static void RetornaGraficoPesoDesmamePeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial, const QDate& DataFinal,
                                                 const TFiltros& Filtros, int Grafico = 0);
    // The same by 1 piglet weaning weight (classes "PSD"), 2 cycle ("CCO"), 3 breed, 4 weaning
    // age (classes "IS2") or 99 farm, with TotalDesmamadosGeral and PercDistribDesmamados.
    // Weanings of no piglet are left out of categories 1 and 4.
    static void RetornaGraficoDistribuicaoPesoDesmame(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                      const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo, int TipoPeriodo,
                                                      int Categoria, bool PorClasses);
};
