#pragma once
// Graphs of the growing-pig phases (pre-nursery to finishing): performance, feed conversion
// and mean piglet stock by period, the open lots' balances at a date, and the entries, exits
// and deaths of a phase distributed by category.
//
// The movements a phase graph reads: the phase's rows of emrMovAnimais (M) of the current
// farm, placed in time by the movement date, or by the lot's exit from the phase (H.dtSaida)
// when the graph counts the lots that left the phase in the period. Counting movements,
// transfers between lots count only when they go into or out of a hospital lot (one hospital
// for the farm, or one per phase left out of the figures); hospital lots themselves count
// only when included. Transfers between rooms are left out of the performance and the
// distributions, but not of the conversion (they carry feed).
#include "data/reports/ConvencoesGraficos.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TvdQuery;

class TmrSQLGraficosLoteFase {
public:
    // ---- period series ---------------------------------------------------------------------
    // Entries, exits, deaths, mean weights and ages per period; PercMortalidade, DiasFase and
    // GPD (daily gain, kg) on top.
    static void RetornaGraficoDesempenhoFase(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial, const QDate& DataFinal,
                                             int Fase, const TFiltros& Filtros, bool LotesQueSairam, bool IncluiHospital);
    // Entries, exits, their weights and the feed of the period; GanhoPesoTotal and Conversao on
    // top. For the integrator that projects its stock the gain adds the projected live weight of
    // the phase's stock at the period's end and takes off the one before its start.
    static void RetornaGraficoConversaoAlimentar(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial, const QDate& DataFinal,
                                                 int Fase, const TFiltros& Filtros, bool LotesQueSairam, bool IncluiHospital);
    // The mean of the daily piglet stock of EstoqueLeitaoFase (filled by the caller) per
    // period, days after today left out.
    static void RetornaGraficoEstoqueMedioLeitoes(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial, const QDate& DataFinal,
                                                  int Fase, const TFiltros& Filtros);
    // The lots of the phase with animals on the date, with their balance and age; with all
    // farms, the balance of each farm (DESCRICAO, SaldoLote).
    static void RetornaGraficoSaldoLotes(TvdQuery& Query, int Fase, const QDate& Data);

    // ---- grouped graphs ---------------------------------------------------------------------
    // Entries ("E") or exits ("S") of the phase by 1 movement type, 2 age, 3 mean weight,
    // 4 lot or 99 farm; ages and weights by the configured classes when asked.
    static void RetornaGraficoDistribuicaoMovimentacao(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                       const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                                                       int TipoPeriodo, int Categoria, int Fase, bool PorClasses,
                                                       bool LotesQueSairam, bool IncluiHospital, const QString& Direcao);
    // Deaths of the phase by 1 cause or 2 age (opened), or 3 cause x age class written into
    // the cross table DadosCruzamentos<NumeroCruzamento> (executed).
    static void RetornaGraficoMortalidadeCausaIdade(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial, const QDate& DataFinal,
                                                    const TFiltros& Filtros, int NumeroPeriodo, int TipoPeriodo, int Fase, int Categoria,
                                                    bool PorClasses, int NumeroCruzamento, bool LotesQueSairam, bool IncluiHospital);

    // ---- the movement selection the phase graphs share ---------------------------------------
    // The date that places a movement in time.
    static QString ColunaDataMovimento(bool LotesQueSairam);
    // The transfer and hospital lines (without farm, phase or dates), in order: transfers
    // between lots (counting movements only), rooms (when asked), hospital lots.
    static QStringList CondicoesSelecao(bool LotesQueSairam, bool IncluiHospital, bool SemTransfSala);
    // The entry and exit columns of the performance, from TotalEntrada to TotalMortos.
    static QStringList ColunasEntradaSaida();
};
