#pragma once
// Analyses of individual sows: the body condition report (a sow's weight at covering,
// farrowing and weaning of her previous cycle and at the new covering, with the changes).
#include <QDate>

class TvdQuery;

class TmrSQLAnalisesMatrizes {
public:
    // One row per last covering of a cycle in the covering period (an invalid date leaves its side
    // open) whose sow was weighed at the covering, the farrowing and the weaning of the cycle
    // before; refills FichaMatrizResumo with each sow's lifetime totals for the means.
    static void RetornaVariacaoCorporal(TvdQuery& query, const QDate& inicio, const QDate& fim);
};
