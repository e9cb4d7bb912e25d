#pragma once
// Graphs of the sow herd's renewal: the cull or death rate of the females and the replacement
// rate per period, each against the average female stock of the period read day by day from
// Datas (Valor the sows, SaldoMarras the gilts, filled by the caller for the range), and the
// gilts that entered the herd by breed, origin or farm.
//
// A gilt entry is a female that entered at cycle 0, or at cycle 1 bought pregnant.
#include "data/reports/ConvencoesGraficos.h"

#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLGraficosTaxasRebanho {
public:
    // The condition of a gilt entry over emrMatriz M.
    static QString CondicaoEntradaMarra();

    // Occurrences of the type (culls or deaths) per period: SomaAnimais, Intervalo (days of
    // the period up to today), TotalAnimais (the average stock), TotalOcorrencias, PercOco and
    // PercOcoAnoProj (the rate projected to a year). Sows only: the stock and the occurrences
    // of females that have farrowed; otherwise the gilts too.
    static void RetornaGraficoTaxaDescarteMorte(TvdQuery& Query, const QString& TipoOcorrencia, const QDate& DataInicial,
                                                const QDate& DataFinal, const QString& Animal, int TipoPeriodo,
                                                const TFiltros& Filtros, bool SomenteMatrizes);
    // Gilt entries per period against the sow stock: SomaAnimais, Intervalo, TotalAnimais,
    // TotalReposicoes, PercReposicao and PercReposicaoAnoProj.
    static void RetornaGraficoTaxaReposicao(TvdQuery& Query, const QString& Animal, const QDate& DataInicial, const QDate& DataFinal,
                                            int TipoPeriodo, const TFiltros& Filtros);
    // Gilt entries by 2 breed, 3 origin (bought pregnant, internal replacement, bought gilt)
    // or 99 farm, with QuantOcorrencia, TotalOcorrencia and PercDistribOcorrencia.
    static void RetornaGraficoDistribuicaoReposicao(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                    const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                                                    int TipoPeriodo, int Categoria, bool PorClasses, const QString& Animal);
};
