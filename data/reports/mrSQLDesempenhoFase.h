#pragma once
// Phase performance: how each growing phase did over a period (optionally split into months,
// quarters, semesters, years, weeks, farm batches, windows or farms) and per sow and year; the
// accumulated card of a lot across its phases; the entries and exits of a fixed lot.
#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLDesempenhoFase {
public:
    // Fills DesempenhoFase for the phases of Fases (digits "3" to "6", empty all four, "9" the
    // single hospital) and opens it with SaldoInicial, SaldoFinal and, for farms with breeding
    // and grouping 0, the per-sow-per-year columns. Agrupamento: 0 one group, 1 windows of 1, 3,
    // 6 and 12 months ending at the period, 10 weeks, 11 months, 12 quarters, 13 semesters,
    // 14 years, 15 farm batches, 20 farms; any other code as 0. EstoqueMedioMatrizes is read for
    // the Pollenta integrator only. With PreencheEstoque the daily phase stock is rebuilt first.
    static void GeraDesempenhoFase(TvdQuery& Query, TvdQuery& QueryAux, const QString& Fases, const QDate& DataInicial,
                                   const QDate& DataFinal, bool IncluiHospital, double EstoqueMedioMatrizes, int Agrupamento,
                                   bool PreencheEstoque);
    // One lot (or every lot) across its phases above 2 (or in the one phase), with the
    // conversion, mortality and daily gain accumulated up to each phase. The target ages are
    // whole numbers of days for phases 3, 4, 5 and the others.
    static void RetornaDesempenhoFaseAcumulado(TvdQuery& Query, const QString& Lote, const QString& Fase, const QString& IdadeMetaPC,
                                               const QString& IdadeMetaC, const QString& IdadeMetaRC, const QString& IdadeMetaT);
    // The entries and exits of a fixed lot (the hospital or the declassified piglets) in the
    // period: one row for the lot, or for the phase when given.
    static void RetornaEntradasSaidasFase(TvdQuery& Query, const QString& Lote, const QDate& DataInicial, const QDate& DataFinal,
                                          const QString& Fase);
};
