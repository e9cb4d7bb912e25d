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

// A date format as the settings write it ("dd/mm/yyyy", "MM-DD-YY") in Qt notation
// ("dd/MM/yyyy", "MM-dd-yy"): letters in any case, m always the month.
QString FormatoDataQt(const QString& formatoIni);
// Sistema.ini [Geral] FormatoData, when set, becomes the short date format; the date
// separator follows it. False when the key is empty or holds no day, month and year.
bool LeFormatoData();
