#pragma once
// The order in which the herd at a date reads an animal's chronology (sows and boars alike):
// latest date first; on one date an exit (sale, death: situation 'V' or 'M') before anything
// else, since nothing recorded that day can keep the animal in the herd; then the higher
// priority; then the higher record code and the kind, so that rows equal in date and
// priority always come in the same order and the same events always give the same stock.
#include <QString>

// The ORDER BY list over the chronology columns of the alias (Data, Situacao, Prioridade,
// Codigo, Flag).
inline QString OrdemUltimoEvento(const QString& alias) {
    const QString a = alias + QLatin1Char('.');
    return a + QStringLiteral("Data DESC, IIF(") + a + QStringLiteral("Situacao IN ('V','M'), 1, 0) DESC, ") + a +
           QStringLiteral("Prioridade DESC, ") + a + QStringLiteral("Codigo DESC, ") + a + QStringLiteral("Flag DESC");
}

// The same order read forwards (earliest first): the last row of a sow up to a date is her state
// at that date.
inline QString OrdemCronologicaEventos(const QString& alias) {
    const QString a = alias + QLatin1Char('.');
    return a + QStringLiteral("Data, IIF(") + a + QStringLiteral("Situacao IN ('V','M'), 1, 0), ") + a + QStringLiteral("Prioridade, ") + a +
           QStringLiteral("Codigo, ") + a + QStringLiteral("Flag");
}
