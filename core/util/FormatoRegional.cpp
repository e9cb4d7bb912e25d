/*
 * Holds one process-wide format object, built with its defaults on first use and handed out by
 * reference. Resetting or loading a date format overwrites that object in place, so whoever asks
 * afterwards gets the new values. A reset also discards a loaded date format, so LeFormatoData has
 * to run after ConfiguraFormatoRegional.
 */
#include "core/util/FormatoRegional.h"

#include "core/util/SistemaIni.h"

TFormatoRegional& FormatoRegional() {
    static TFormatoRegional f;
    return f;
}

void ConfiguraFormatoRegional() { FormatoRegional() = TFormatoRegional{}; }

QString FormatoDataQt(const QString& formatoIni) {
    QString r;
    for (const QChar c : formatoIni) {
        const QChar l = c.toLower();
        if (l == QLatin1Char('m')) r += QLatin1Char('M');
        else if (l == QLatin1Char('d') || l == QLatin1Char('y')) r += l;
        else r += c;
    }
    return r;
}

bool LeFormatoData() {
    const QString ini = LeIniSistema(QStringLiteral("Geral"), QStringLiteral("FormatoData")).trimmed();
    if (ini.isEmpty()) return false;
    const QString qt = FormatoDataQt(ini);
    // A format without all three parts could not be read back: the current one stays.
    if (!qt.contains(QLatin1Char('d')) || !qt.contains(QLatin1Char('M')) || !qt.contains(QLatin1Char('y'))) return false;
    TFormatoRegional& f = FormatoRegional();
    f.formatoDataCurta = qt;
    // The first character that is not a letter becomes the separator: "MM-dd-yy" gives '-'. With
    // none, as in "ddMMyyyy", the previous separator stays.
    for (const QChar c : qt)
        if (!c.isLetter()) {
            f.separadorData = c;
            break;
        }
    return true;
}
