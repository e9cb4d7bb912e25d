#pragma once
// The date a user typed into a date field.
#include <QDate>
#include <QString>

// Day first: "10122026", "101226", "10/12/2026", "1/2/26" ("/", "-" or "." between the parts).
// Day, month and year must all be there; a two-digit year takes the first two digits of
// `hoje`'s year. Null for anything shorter, impossible or before 1900: nothing is guessed.
QDate DataDigitada(const QString& texto, const QDate& hoje);
