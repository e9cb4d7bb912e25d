#pragma once
// The running-day calendar ("data corrida"): day 1 is 1 January 1969.
#include <QDate>

inline const QDate& InicioDataCorrida() {
    static const QDate d(1969, 1, 1);
    return d;
}
inline qint64 DateToDataCorrida(const QDate& d) { return InicioDataCorrida().daysTo(d) + 1; }
inline QDate DataCorridaToDate(qint64 n) { return InicioDataCorrida().addDays(n - 1); }
