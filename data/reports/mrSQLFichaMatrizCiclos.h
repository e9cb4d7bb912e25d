#pragma once
// The first-parity performance: one row per sow whose first litter was weaned in the period,
// with the cycle's covering, farrowing and weaning figures.
#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLFichaMatrizCiclos {
public:
    // Breed list optional; dates invalid for no bound (the weaning date is the one filtered).
    static void RetornaFichaMatrizCiclos(TvdQuery& query, const QString& racas, const QDate& fim, const QDate& inicio);
};
