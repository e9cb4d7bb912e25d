#pragma once
// Farrowings, weaned piglets and kilograms weaned per sow and year, with the non-productive
// days, from the event blocks of the performance indices (read from the work tables that
// TmrSQLIndicesDesempenho::PreparaTabelasIndices filled for the period).
#include "data/reports/ConvencoesGraficos.h"

#include <QDate>

class TvdQuery;

class TmrSQLGraficosProdutividade {
public:
    // Grouping 0: one row per year and period of the range (Ano, Periodo, ContPeriodo), days
    // after today left out; 1: one row for the whole range; 2 per cycle (1 to 31; with PorFaixa
    // per cycle class "CCO", 9999 "Não identificado" outside them), 3 per breed, 99 per farm
    // (Ordem, Descricao). Columns PeriodoMedioGestacao,
    // DiasLactacaoMatriz, MediaDesmamados, SomaDNP, TotalDNP, MediaDNP, PartosFemeaAno,
    // DesmamadosFemeaAno, KgDesmamadosFemeaAno and VivosFemeaAno; groups without farrowings or
    // without weaned piglets are left out. The drill-down filters (not the year's with grouping
    // 0) and, in the other groupings, the period NumeroPeriodo chosen on the period graph
    // restrict every block. Other groupings, and weeks or batches where a period is needed,
    // are refused.
    static void RetornaGraficoPartosFemeaAno(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial, const QDate& DataFinal,
                                             int TipoPeriodo, int Agrupamento, const TFiltros& Filtros, int NumeroPeriodo = 0,
                                             bool PorFaixa = false);
    // The non-productive days: SomaDNP, TotalDNP (farrowings) and MediaDNP (days a farrowing) with
    // their components, by the groupings above, 100 per sow (cdMatriz, the sows with days only,
    // most days first) or 4: one row per component (Ordem 1 to 9,
    // Descricao, MediaDNP, PercDNP, TotalDNP), most days first. A filter of the category "Tipo"
    // (key 1) holds a component number: the sums are that component's alone, and grouping 4
    // keeps its row only.
    static void RetornaGraficoDNP(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial, const QDate& DataFinal, int TipoPeriodo,
                                  int Agrupamento, const TFiltros& Filtros, int NumeroPeriodo = 0, bool PorFaixa = false);
};
