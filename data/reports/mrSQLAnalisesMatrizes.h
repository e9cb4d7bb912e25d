#pragma once
// Analyses of individual sows: the body condition report (a sow's weight at covering,
// farrowing and weaning of her previous cycle and at the new covering, with the changes) and
// the gilt retention report (of the gilts that entered in each day or week, the share that
// reached each cycle 0 to 10) with its drill-down of the gilts that left.
#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLAnalisesMatrizes {
public:
    // One row per last covering of a cycle in the covering period (an invalid date leaves its side
    // open) whose sow was weighed at the covering, the farrowing and the weaning of the cycle
    // before; refills FichaMatrizResumo with each sow's lifetime totals for the means.
    static void RetornaVariacaoCorporal(TvdQuery& query, const QDate& inicio, const QDate& fim);

    // Gilts entered as such (CicloEntrada 0) in the period, breed list and supplier optional.
    // Grouping 0 per entry day, 1 per entry week, 3 one summary row whose cycle n share counts
    // only the gilts on the farm long enough to have reached it by the goals (NULL when none).
    // A gilt's cycle is her highest farrowed cycle, 0 when covered and never farrowed.
    enum TAgrupamentoRetencao { RetencaoPorDia = 0, RetencaoPorSemana = 1, RetencaoResumo = 3 };
    static void RetornaRetencaoLeitoas(TvdQuery& query, const QString& racas, const QDate& inicio, const QDate& fim,
                                       const QString& cdEntidade, int agrupamento);
    // The gilts of the entry day (its code in Datas, as the retention rows give it) or of that
    // day's whole week, those that left first, with the cause of their first death or cull; the
    // summary counts them per situation and cause (and their share of `leitoas` when above 0).
    static void RetornaPerdasRetencaoLeitoas(TvdQuery& query, const QString& racas, int leitoas, bool resumo, int codigoDia,
                                             bool porSemana, const QString& cdEntidade);
};
