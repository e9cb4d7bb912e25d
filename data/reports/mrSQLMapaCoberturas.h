#pragma once
// The covering map: for each week, batch or covering group of coverings, what became of them
// week by week over the sixteen weeks after covering and, where the real events are still to
// come, the farrowings, weanings, outputs and gilts to select projected from the farm's goals.
// The map adds to Datas the days it reads, from the period's first day to its last farrowing,
// real or projected, with their weeks and batches, whatever the caller filled.
#include <QDate>
#include <QString>

#include <vector>

class TvdQuery;
struct TLinhaMapaCoberturas;

class TmrSQLMapaCoberturas {
public:
    enum TAgrupamento { PorSemana = 0, PorGrupoCobertura = 1, PorBanda = 2 };

    // The replacement gilts expected per period (R): the yearly replacement share of the sow
    // stock spread over 53 weeks or over the batches of `diasBanda` days, rounded to the nearest
    // whole number with halves to even; 0 by covering group.
    static double ReposicaoEsperada(double peReposicao, double saldoMatrizes, int agrupamento, int diasBanda);
    // The coverings to make per period (T): the weekly goal, the weekly goal times the weeks of
    // a batch, 0 by covering group.
    static double CoberturasMeta(double coberturasSemana, int agrupamento, int diasBanda);
    // The batch length of the farm as a positive whole number, or a message naming the setting.
    static int DiasBanda();

    // The farm's sow stock at the end date, as the day-by-day stock of any period ending there
    // counts it (Datas is left as it was); 0 when not positive.
    static double RetornaSaldoMatrizesData(TvdQuery& query, const QDate& inicio, const QDate& fim);

    // The last day a row's farrowing falls on: the real farrowings' mean (a day on for its
    // rounding) or the mean covering with the gestation goal; invalid for no row.
    static QDate UltimoPartoDoMapa(const std::vector<TLinhaMapaCoberturas>& linhas, int diasGestacao);

    // Opens the map on the query; by batch, a farm without batches is told so. Breeds are comma lists of codes, empty for all.
    static void RetornaMapaCoberturas(TvdQuery& query, const QString& racasMatrizes, const QDate& inicio, const QDate& fim,
                                      const QString& racasReprodutores, int agrupamento);
};
