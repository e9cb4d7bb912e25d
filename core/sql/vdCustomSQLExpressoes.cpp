// Expressions spelled differently by Access (Jet) and Firebird: the report and graph
// queries ask for them instead of writing them.
#include "core/sql/vdCustomSQL.h"

#include "core/util/Excecoes.h"

using T = TvdDBType;

// Both tests are false for Oracle, PostgreSQL and MySQL, and each method settles that case itself:
// some raise an error, GetSQLConcat falls back to "||" and GetNomeFuncaoLength returns an empty
// name.
static bool access() { return TvdCustomSQL::TipoBanco() == T::vddbtypeMSAccess; }
static bool firebird() { return TvdCustomSQL::TipoBanco() == T::vddbtypeFirebird; }

// Access text, Firebird text, else "Banco nao definido [nome]".
#define DIALETO(nome, textoAccess, textoFirebird)                     \
    do {                                                              \
        if (access()) return textoAccess;                             \
        if (firebird()) return textoFirebird;                         \
        BancoNaoDefinido(QStringLiteral(nome));                       \
    } while (0)

static QString par(const QString& s) { return QLatin1Char('(') + s + QLatin1Char(')'); }

// The macro returns from the method for either database and otherwise ends in a call that does not
// return, so no return statement follows it. Only the text of the connected database is built.
QString TvdCustomSQL::GetSQLDataCorrente() const { DIALETO("GetSQLDataCorrente", QStringLiteral("DATE()"), QStringLiteral("CURRENT_DATE")); }

QString TvdCustomSQL::GetSQLDataHoraCorrente() const {
    DIALETO("GetSQLDataCorrente", QStringLiteral("NOW"), QStringLiteral("CURRENT_TIMESTAMP"));
}

// Firebird gets the text from the stored procedure SP_FORMATFLOAT, read as a one-value subquery,
// so the database must contain it. Pass the mask without quotes; it becomes a literal here.
QString TvdCustomSQL::GetSQLFormatFloat(const QString& x, const QString& mascara) const {
    DIALETO("GetSQLFormatFloat", QStringLiteral("FORMAT(") + x + QLatin1Char(',') + getFormatedString(mascara) + QLatin1Char(')'),
            QStringLiteral("(SELECT RVALOR FROM SP_FORMATFLOAT(CAST (") + x + QStringLiteral(" AS Double PRECISION),") +
                getFormatedString(mascara) + QStringLiteral("))"));
}

// Needs the procedure SP_FORMATDATE in a Firebird database. The same mask text goes to both
// engines.
QString TvdCustomSQL::GetSQLFormatDate(const QString& x, const QString& mascara) const {
    DIALETO("GetSQLFormatDate", QStringLiteral("FORMAT(") + x + QLatin1Char(',') + getFormatedString(mascara) + QLatin1Char(')'),
            QStringLiteral("(select rdata from SP_FORMATDATE(") + x + QLatin1Char(',') + getFormatedString(mascara) +
                QStringLiteral("))"));
}

QString TvdCustomSQL::GetSQLDateToInt(const QString& x, bool comoData) const {
    // The base date is cast to the type expected of x: DATE when the caller says so or x mentions
    // CURRENT_DATE, else TIMESTAMP. A difference of two DATEs is a whole number of days, so
    // 01/01/1900 gives 2.
    const bool data = comoData || x.toUpper().contains(QLatin1String("CURRENT_DATE"));
    DIALETO("GetSQLDateToInt", QStringLiteral("INT(") + x + QLatin1Char(')'),
            QLatin1Char('(') + x + QStringLiteral(" - cast('30.12.1899' as ") +
                (data ? QStringLiteral("DATE") : QStringLiteral("TIMESTAMP")) + QStringLiteral("))"));
}

// The fraction is dropped before the days are added, so the result falls on midnight: 2.75 becomes
// 2 and gives 01/01/1900 00:00.
QString TvdCustomSQL::GetSQLIntToDate(const QString& x) const {
    DIALETO("GetSQLIntToDate", QStringLiteral("CDATE(INT(") + x + QStringLiteral("))"),
            QStringLiteral("( cast( '30.12.1899' as timestamp ) + CAST( FLOOR( ") + x + QStringLiteral(") AS INTEGER ) )"));
}

// The Firebird text subtracts x from the base date and turns the sign: 01/01/1900 12:00 gives
// -2.5, then 2.5. Three decimals are kept, so the time is held in steps of 0.001 day, about 86
// seconds.
QString TvdCustomSQL::GetSQLDateToFloat(const QString& x) const {
    DIALETO("GetSQLDateToInt", QStringLiteral("CDbl(") + x + QLatin1Char(')'),
            QStringLiteral("( -1 * cast( (cast( '30.12.1899 00:00:00' as timestamp ) - cast( (") + x +
                QStringLiteral(") as TIMESTAMP)) as numeric(18,3) ) )"));
}

// Goes the opposite way from GetSQLDateToFloat and keeps the time: 2.5 gives 01/01/1900 12:00.
QString TvdCustomSQL::GetSQLFloatToDate(const QString& x) const {
    DIALETO("GetSQLFloatToDate", QStringLiteral("CDATE(") + x + QLatin1Char(')'),
            QStringLiteral("( cast( '30.12.1899 00:00:00' as timestamp) + CAST( ") + x + QStringLiteral(" AS Double PRECISION) )"));
}

QString TvdCustomSQL::GetSQLDataMinima() const { return getFormatedDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0))); }

QString TvdCustomSQL::GetSQLYear(const QString& x) const {
    DIALETO("GetSQLYear", QStringLiteral("YEAR(") + x + QLatin1Char(')'), QStringLiteral("EXTRACT(YEAR FROM ") + x + QLatin1Char(')'));
}

QString TvdCustomSQL::GetSQLMonth(const QString& x) const {
    DIALETO("GetSQLMonth", QStringLiteral("MONTH(") + x + QLatin1Char(')'), QStringLiteral("EXTRACT(MONTH FROM ") + x + QLatin1Char(')'));
}

// Firebird counts weekdays from 0 for Sunday, so 1 is added to match Access, where Sunday is 1 and
// Saturday 7. The Access result is text, the Firebird one a number.
QString TvdCustomSQL::GetSQLWeekDay(const QString& x) const {
    DIALETO("GetSQLWeekDay", QStringLiteral("FORMAT(") + x + QStringLiteral(",'w')"),
            QStringLiteral("(EXTRACT(WEEKDAY FROM ") + x + QStringLiteral(")+1)"));
}

// In the Firebird text YEARDAY starts at 0 and the weekday is that of the day before, so Monday
// counts 0. Monday 08/01/2024 gives (7-0+7)/7 = 2, and Sunday 07/01/2024 gives (6-6+7)/7 = 1. Days
// before the year's first Monday fall in week 0.
QString TvdCustomSQL::GetSQLWeekYear(const QString& x) const {
    DIALETO("GetSQLWeekYear", QStringLiteral(" DATEPART('ww',") + x + QStringLiteral(") "),
            QStringLiteral(" (EXTRACT(YEARDAY FROM ") + x + QStringLiteral(" )-EXTRACT(WEEKDAY FROM ") + x + QStringLiteral("-1)+7)/7 "));
}

QString TvdCustomSQL::GetSQLHour(const QString& x) const {
    DIALETO("GetSQLHour", QStringLiteral("Hour(") + x + QLatin1Char(')'), QStringLiteral("EXTRACT(Hour FROM ") + x + QLatin1Char(')'));
}

QString TvdCustomSQL::GetSQLMinute(const QString& x) const {
    DIALETO("GetSQLMinute", QStringLiteral("Minute(") + x + QLatin1Char(')'), QStringLiteral("EXTRACT(Minute FROM ") + x + QLatin1Char(')'));
}

// The Access form does not wrap its operands, so a compound one such as "x + 1" must arrive in
// parentheses.
QString TvdCustomSQL::GetSQLMod(const QString& a, const QString& b) const {
    DIALETO("GetSQLMod", a + QStringLiteral(" mod ") + b, QStringLiteral("mod(") + a + QLatin1Char(',') + b + QLatin1Char(')'));
}

// Firebird averages integers as an integer, so 1 and 2 would give 1; the cast makes it 1.5.
QString TvdCustomSQL::GetSQLAVG(const QString& x) const {
    DIALETO("GetSQLAVG", QStringLiteral("AVG(") + x + QLatin1Char(')'), QStringLiteral("AVG(CAST(") + x + QStringLiteral(" AS Double PRECISION))"));
}

// Firebird averages the day numbers, so the result is a number that GetSQLFloatToDate can turn
// back into a date. Day 0 becomes NULL, which AVG skips: days 0, 10 and 20 give 15, not 10.
QString TvdCustomSQL::GetSQLAVGDate(const QString& x) const {
    if (access()) return QStringLiteral("AVG(") + x + QLatin1Char(')');
    // Tested before GetSQLDateToFloat is called, so the error carries this method's name.
    if (!firebird()) BancoNaoDefinido(QStringLiteral("GetSQLAVGDate"));
    const QString f = GetSQLDateToFloat(x);
    return QStringLiteral("AVG(IIF(") + f + QStringLiteral(" = 0 ,NULL,") + f + QStringLiteral("))");
}

// A negative count goes back in time in both forms: "(x + -3)" and "DATEADD( DAY, -3,x)".
QString TvdCustomSQL::GetSQLDiasAdd(const QString& x, int dias) const {
    DIALETO("GetSQLDiasAdd", par(x + QStringLiteral(" + ") + QString::number(dias)),
            QStringLiteral("DATEADD( DAY, ") + QString::number(dias) + QLatin1Char(',') + x + QLatin1Char(')'));
}

// FLOOR comes first because Firebird's cast to INTEGER rounds. With it 2.7 gives 2 and -2.5 gives
// -3, as INT does in Access.
QString TvdCustomSQL::GetSQLInt(const QString& x) const {
    DIALETO("GetSQLInt", QStringLiteral("INT(") + x + QLatin1Char(')'), QStringLiteral("CAST(FLOOR(") + x + QStringLiteral(") AS INTEGER)"));
}

// Leaves FLOOR out, so in Firebird 2.7 becomes 3 where GetSQLInt gives 2.
QString TvdCustomSQL::GetSQLIntCast(const QString& x) const {
    DIALETO("GetSQLInt", QStringLiteral("INT(") + x + QLatin1Char(')'), QStringLiteral("CAST(") + x + QStringLiteral(" AS INTEGER)"));
}

// Firebird divides integers without decimals; casting one side makes 1/2 give 0.5 instead of 0.
QString TvdCustomSQL::GetSQLFloat(const QString& x) const {
    DIALETO("GetSQLFloat", x, QStringLiteral("CAST(") + x + QStringLiteral(" AS Double PRECISION)"));
}

// An Access date is a number whose fraction is the time, so INT removes the time.
QString TvdCustomSQL::GetSQLDateTimeToDate(const QString& x) const {
    DIALETO("GetSQLDateTimeToDate", QStringLiteral("INT(") + x + QLatin1Char(')'), QStringLiteral("CAST(") + x + QStringLiteral(" AS DATE)"));
}

QString TvdCustomSQL::GetSQLDateToDateTime(const QString& x) const {
    DIALETO("GetSQLDateToDateTime", x, QStringLiteral("CAST(") + x + QStringLiteral(" AS TIMESTAMP)"));
}

// Access has no Coalesce, so its form tests the first expression and writes it out twice.
QString TvdCustomSQL::GetSQLCoalesce(const QString& a, const QString& b) const {
    DIALETO("GetSQLCoalesce", QStringLiteral("IIF(") + a + QStringLiteral(" is not null,") + a + QLatin1Char(',') + b + QLatin1Char(')'),
            QStringLiteral("Coalesce(") + a + QLatin1Char(',') + b + QLatin1Char(')'));
}

QString TvdCustomSQL::GetSQLUpper(const QString& x) const {
    if (access()) return QStringLiteral("UCASE(") + x + QLatin1Char(')');
    if (firebird()) return QStringLiteral("UPPER(") + x + QLatin1Char(')');
    throw EvdErro(QStringLiteral("Cláusula não definida para o banco de dados selecionado"));
}

// Takes the raw search text and quotes it here. InStr returns the position counted from 1, or 0
// when nothing is found, hence the comparison; CONTAINING ignores case.
QString TvdCustomSQL::GetSQLContem(const QString& x, const QString& texto) const {
    DIALETO("GetSQLTop", QStringLiteral("InStr(1,") + x + QLatin1Char(',') + getFormatedString(texto) + QStringLiteral(") >= 1"),
            x + QStringLiteral(" CONTAINING ") + getFormatedString(texto));
}

// The blanks on both sides let it stand directly after SELECT, and the caller adds the row count
// behind it.
QString TvdCustomSQL::GetSQLTop() const { DIALETO("GetSQLTop", QStringLiteral(" TOP "), QStringLiteral(" FIRST ")); }

QString TvdCustomSQL::GetSQLConcat() const { return access() ? QStringLiteral("+") : QStringLiteral("||"); }

QString TvdCustomSQL::GetNomeFuncaoLength() const {
    if (access()) return QStringLiteral("LEN");
    if (firebird()) return QStringLiteral("CHAR_LENGTH");
    return {};
}

QString TvdCustomSQL::GetSQLLength(const QString& x) const {
    if (access()) return QStringLiteral("LEN(") + x + QLatin1Char(')');
    if (firebird()) return QStringLiteral("CHAR_LENGTH(") + x + QLatin1Char(')');
    ClausulaNaoDefinida();
}

// Only Firebird uses largura, and it must hold the longest value: 1234 in a width of 3 makes the
// cast fail. Trim removes the blank that Str leaves for the sign of a positive number.
QString TvdCustomSQL::GetSQLIntToStr(const QString& x, int largura) const {
    if (access()) return QStringLiteral("Trim(Str(") + x + QStringLiteral("))");
    if (firebird()) return QStringLiteral("Trim(Cast(") + x + QStringLiteral(" AS VarChar(") + QString::number(largura) + QStringLiteral(")))");
    ClausulaNaoDefinida();
}

// Positions start at 1 in both databases. The piece is trimmed after the cut, so three characters
// from 'AB CD' give 'AB'.
QString TvdCustomSQL::GetSQLSubstring(const QString& x, int inicio, int tamanho) const {
    const QString i = QString::number(inicio), n = QString::number(tamanho);
    if (access()) return QStringLiteral("Trim(MID(") + x + QLatin1Char(',') + i + QLatin1Char(',') + n + QStringLiteral("))");
    if (firebird()) return QStringLiteral("Trim(SUBSTRING(") + x + QStringLiteral(" from ") + i + QStringLiteral(" for ") + n + QStringLiteral("))");
    ClausulaNaoDefinida();
}

QString TvdCustomSQL::GetSQLDiasAteHoje(const QString& x) const {
    if (access()) return QStringLiteral(" IIF(") + x + QStringLiteral(" IS NOT NULL, (Date() - ") + x + QStringLiteral("), NULL) ");
    if (firebird())
        return QStringLiteral(" IIF(") + x + QStringLiteral(" IS NOT NULL, DATEDIFF(DAY, ") + x + QStringLiteral(",CURRENT_DATE), NULL) ");
    if (TipoBanco() == T::vddbtypeOracle)
        return QStringLiteral(" CASE WHEN ") + x + QStringLiteral(" IS NOT NULL THEN SYSDATE() - ") + x + QStringLiteral(" ELSE NULL END ");
    ClausulaNaoDefinida();
}

// Gives a minus b. DATEDIFF expects the earlier date first, so b is written before a: 10/05 and
// 07/05 give 3.
QString TvdCustomSQL::GetSQLDiferencaDias(const QString& a, const QString& b) const {
    if (access()) return par(a + QStringLiteral(" - ") + b);
    if (firebird()) return QStringLiteral(" DATEDIFF(DAY, ") + b + QLatin1Char(',') + a + QLatin1Char(')');
    if (TipoBanco() == T::vddbtypeOracle) return a + QStringLiteral(" - ") + b;
    ClausulaNaoDefinida();
}

// The parts must already be SQL expressions or literals. A single part comes back unchanged, with
// no operator.
QString TvdCustomSQL::GetSQLConcatena(const QStringList& partes) const {
    if (partes.isEmpty()) throw EvdErro(QStringLiteral("Defina os campos..."));
    return partes.join(GetSQLConcat());
}

// For period types 53 and 99 the year comes from a column of its own and x is not used; alias "g"
// gives "g.AnoSemana", and a blank alias leaves out the dot as well.
QString TvdCustomSQL::GetSQLAnoCampo(const QString& x, const QString& alias, int tipoPeriodo) const {
    const QString prefixo = alias.trimmed().isEmpty() ? QString() : alias + QLatin1Char('.');
    if (tipoPeriodo == 53) return prefixo + QStringLiteral("AnoSemana");
    if (tipoPeriodo == 99) return prefixo + QStringLiteral("AnoGrupo");
    return GetSQLYear(x);
}

QString TvdCustomSQL::GetSQLDataCalendario(const QString& x, QChar tipoCalendario) const {
    if (tipoCalendario == QLatin1Char('G')) return GetSQLFormatDate(x, QStringLiteral("dd/mm/yy"));
    // Takes the last three digits of the day number less 25203: 01/01/2024 is day 45292, which
    // leaves 20089, and Right gives "089". The width of 3 passed on matches those three
    // characters.
    return GetSQLIntToStr(QStringLiteral("Right((") + GetSQLInt(GetSQLDateToFloat(x)) + QStringLiteral("-25203),3)"), 3);
}
