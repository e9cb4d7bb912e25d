#pragma once
// Summary values over the rows of a query, kept by name (the totals under a grid or in a
// report band): SUM, COUNT, MIN, MAX or AVG of a field, or COUNT(*).
#include <QList>
#include <QString>
#include <QVariant>

class TvdQuery;

struct TvdAgregado {
    QString AggregateName;
    QString Expression;  // "SUM(vlTotal)", "COUNT(*)" ...
    bool Active = true;
    QVariant Value;  // null until computed, and for MIN/MAX/AVG over no value
};

// Computes every active aggregate over all rows of the open query (nulls are skipped);
// raises for an expression it does not know or a field the query lacks.
void CalculaAgregados(QList<TvdAgregado>& agregados, const TvdQuery& dados);
