#pragma once
// The program's own number and date format (Brazilian), independent of the
// computer's locale: the main window applies it at start and every conversion
// of typed numbers and dates follows it.
#include <QChar>
#include <QString>

struct TFormatoRegional {
    QChar separadorDecimal = QChar(',');
    QChar separadorMilhar = QChar('.');
    QChar separadorData = QChar('/');
    QString formatoDataCurta = QStringLiteral("dd/MM/yyyy");  // Qt notation of "dd/mm/yyyy"
    QString formatoDataLonga = QStringLiteral("DD/MM/YYYY");  // kept as the variable holds it
    QString formatoHoraLonga = QStringLiteral("HH:mm");       // "HH:NN"
};

TFormatoRegional& FormatoRegional();
// Puts back the suite's format: "," decimals, "." thousands, "/" dates, dd/mm/yyyy.
void ConfiguraFormatoRegional();
