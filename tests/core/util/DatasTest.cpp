/*
 * Pins down the calendar arithmetic, the running day number that starts with 1 on 01/01/1969, and
 * the reading and writing of dates as text. Two ways of adding months are kept apart: SomaData
 * rolls a missing day into the next month, while SomaMeses stops at the month's last day. The
 * calendar kind, the translation hook and the reference date are shared state that outlives a
 * call, so the tests that change them put them back.
 */
#include "core/app/vdAplicacao.h"
#include "core/util/Datas.h"
#include "core/util/FormatoRegional.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

QDate d(int a, int m, int dia) { return QDate(a, m, dia); }

struct CasoSomaData {
    // Negative amounts step backwards.
    int anos, meses, dias;
    QDate data, esperado;
};

void PrintTo(const CasoSomaData& c, std::ostream* os) {
    *os << c.data.toString(Qt::ISODate).toStdString() << "+" << c.anos << "a" << c.meses << "m" << c.dias << "d";
}

class SomaDataTest : public ::testing::TestWithParam<CasoSomaData> {};

// The order of the steps decides the result. From 30/11/2021, two years give 30/11/2023 and three
// months give 30/02/2024, which becomes 01/03; only then are the four days added, reaching
// 05/03/2024.
TEST_P(SomaDataTest, StepsYearsMonthsThenDays) {
    const CasoSomaData& c = GetParam();
    EXPECT_EQ(SomaData(c.anos, c.meses, c.dias, c.data), c.esperado) << c.data.toString(Qt::ISODate).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Datas, SomaDataTest,
    ::testing::Values(CasoSomaData{0, 1, 0, d(2023, 1, 31), d(2023, 3, 3)},   // no 31 February: rolls over
                      CasoSomaData{0, 1, 0, d(2024, 1, 31), d(2024, 3, 2)},   // leap year
                      CasoSomaData{0, 1, 0, d(2023, 3, 15), d(2023, 4, 15)},
                      CasoSomaData{0, 12, 0, d(2023, 5, 10), d(2024, 5, 10)},
                      CasoSomaData{0, -1, 0, d(2024, 1, 15), d(2023, 12, 15)},  // back across the year
                      CasoSomaData{0, -13, 0, d(2024, 1, 15), d(2022, 12, 15)},
                      CasoSomaData{1, 0, 0, d(2024, 2, 29), d(2025, 3, 1)},
                      CasoSomaData{0, 0, 10, d(2023, 12, 25), d(2024, 1, 4)},
                      CasoSomaData{0, 0, -1, d(2024, 3, 1), d(2024, 2, 29)},
                      CasoSomaData{2, 3, 4, d(2021, 11, 30), d(2024, 3, 5)},  // 30/02/2024 rolls to 01/03, + 4 days
                      CasoSomaData{0, 0, 0, d(1900, 2, 28), d(1900, 2, 28)}));

// Here 31/01/2023 plus one month is 28/02/2023, where SomaData gives 03/03/2023. A null date stays
// invalid.
TEST(Datas, SomaMesesClampsToTheLastDay) {
    const struct {
        int meses;
        QDate data, esperado;
    } casos[] = {{1, d(2023, 1, 31), d(2023, 2, 28)}, {1, d(2024, 1, 31), d(2024, 2, 29)},
                 {-1, d(2024, 3, 31), d(2024, 2, 29)}, {12, d(2024, 2, 29), d(2025, 2, 28)},
                 {-2, d(2024, 1, 10), d(2023, 11, 10)}, {3, d(2023, 11, 30), d(2024, 2, 29)}};
    for (const auto& c : casos) EXPECT_EQ(SomaMeses(c.meses, c.data), c.esperado);
    EXPECT_FALSE(SomaMeses(1, QDate()).isValid());
}

TEST(Datas, MonthLengthsAndLeapYears) {
    EXPECT_EQ(DiasNoMes(2024, 2), 29);
    EXPECT_EQ(DiasNoMes(2023, 2), 28);
    // Century years are leap only when divisible by 400, so 1900 has 28 days and 2000 has 29.
    EXPECT_EQ(DiasNoMes(1900, 2), 28);
    EXPECT_EQ(DiasNoMes(2000, 2), 29);
    EXPECT_EQ(DiasNoMes(2024, 4), 30);
    // A month outside the year gives 0 days.
    EXPECT_EQ(DiasNoMes(2024, 13), 0);
    EXPECT_TRUE(AnoBissexto(d(2000, 6, 1)));
    EXPECT_FALSE(AnoBissexto(d(2100, 6, 1)));
    EXPECT_TRUE(AnoBissexto(d(2024, 1, 1)));
    EXPECT_EQ(UltimoDiaMes(d(2024, 2, 3)), 29);
    EXPECT_EQ(UltimoDiaMes(d(2023, 12, 3)), 31);
}

TEST(Datas, EnesimoDiaUtil) {
    // June 2024 starts on a Saturday.
    EXPECT_EQ(EnesimoDiaUtil(2024, 6, 1, false), 3);
    // The last argument makes Saturday count as a working day, so the 1st itself is the first one.
    EXPECT_EQ(EnesimoDiaUtil(2024, 6, 1, true), 1);
    EXPECT_EQ(EnesimoDiaUtil(2024, 6, 5, false), 7);
    // Counts 1, 3, 4, 5 and 6, skipping Sunday the 2nd; without Saturdays the count is 3, 4, 5, 6
    // and 7.
    EXPECT_EQ(EnesimoDiaUtil(2024, 6, 5, true), 6);
    // June 2024 has 20 weekdays; asking for more gives the last one (Friday 28).
    EXPECT_EQ(EnesimoDiaUtil(2024, 6, 20, false), 28);
    EXPECT_EQ(EnesimoDiaUtil(2024, 6, 25, false), 28);
    // With Saturdays the 29th is the last working day.
    EXPECT_EQ(EnesimoDiaUtil(2024, 6, 40, true), 29);
}

struct CasoCorrida {
    QDate data;
    int numero;
    // The short text is the number without its first two digits: 20980 gives "980", 100 gives "0",
    // and numbers of one or two digits give nothing.
    const char* curto;
};

void PrintTo(const CasoCorrida& c, std::ostream* os) { *os << c.numero; }

class DataCorridaTest : public ::testing::TestWithParam<CasoCorrida> {};

// Number and date must convert into each other without loss, also for 0, the day before the count
// starts.
TEST_P(DataCorridaTest, ConvertsBothWays) {
    const CasoCorrida& c = GetParam();
    EXPECT_EQ(DateToDataCorrida(c.data), c.numero);
    EXPECT_EQ(DataCorridaToDate(c.numero), c.data);
    EXPECT_EQ(TextoDataCorrida(c.numero, true), QString::fromLatin1(c.curto));
    // The same number counted from the day-0 of 30/12/1899, minus 25203.
    EXPECT_EQ(QDate(1899, 12, 30).daysTo(c.data) - 25203, c.numero);
}

INSTANTIATE_TEST_SUITE_P(Datas, DataCorridaTest,
                         ::testing::Values(CasoCorrida{d(1969, 1, 1), 1, ""}, CasoCorrida{d(1969, 1, 2), 2, ""},
                                           CasoCorrida{d(1968, 12, 31), 0, ""}, CasoCorrida{d(1969, 4, 10), 100, "0"},
                                           CasoCorrida{d(1996, 5, 18), 10000, "000"},
                                           CasoCorrida{d(2026, 6, 10), 20980, "980"},
                                           CasoCorrida{d(2024, 2, 29), 20148, "148"}));

TEST(Datas, CompletaDataCorridaTakesTheReferenceDigits) {
    const QDate hoje = d(2026, 6, 10);  // day 20980
    // Three digits borrow the leading ones of the reference day: 20980 supplies 20, so 123 becomes
    // 20123. Five digits are taken as they are.
    EXPECT_EQ(CompletaDataCorrida(QStringLiteral("123"), hoje), 20123);
    EXPECT_EQ(CompletaDataCorrida(QStringLiteral("20981"), hoje), 20981);
    // Other lengths give -1, and so do three characters that are not all digits, such as "abc" and
    // "-12".
    for (const char* t : {"12", "1", "1234", "", "abc", "-12", "123456"})
        EXPECT_EQ(CompletaDataCorrida(QString::fromLatin1(t), hoje), -1) << t;
    EXPECT_EQ(DataCorridaToDate(CompletaDataCorrida(QStringLiteral("980"), hoje)), hoje);
}

TEST(Datas, TypedDates) {
    ConfiguraFormatoRegional();
    EXPECT_EQ(TextoParaData(QStringLiteral("15/03/2024")), d(2024, 3, 15));
    EXPECT_EQ(TextoParaData(QStringLiteral("1/2/2024")), d(2024, 2, 1));
    EXPECT_EQ(TextoParaData(QStringLiteral("15/03/24")), d(2024, 3, 15));
    // A date typed without a year takes the current one.
    EXPECT_EQ(TextoParaData(QStringLiteral("15/03")), d(QDate::currentDate().year(), 3, 15));
    // Rejects days and months that do not exist, separators other than the slash and a surplus
    // fourth part.
    for (const char* t : {"", "31/02/2024", "15-03-2024", "aa/bb/cccc", "15/03/2024/1", "0/1/2024", "15/13/2024"})
        EXPECT_FALSE(EhData(QString::fromLatin1(t))) << t;
    QString texto = QStringLiteral("5/3/24");
    // On success the text is rewritten in place with two-digit day and month and a four-digit
    // year; on failure it stays as typed.
    EXPECT_TRUE(ValidaData(texto));
    EXPECT_EQ(texto, QStringLiteral("05/03/2024"));
    texto = QStringLiteral("32/01/2024");
    EXPECT_FALSE(ValidaData(texto));
    EXPECT_EQ(texto, QStringLiteral("32/01/2024"));
}

// The calendar kind lives in the global vdAplicacao, so it returns to 'G' even when an assertion
// fails.
class CalendarioFixture : public ::testing::Test {
protected:
    void TearDown() override { vdAplicacao.SetTipoCalendario(QChar('G')); }
};

TEST_F(CalendarioFixture, FormataDataCalendarioFollowsTheCalendarKind) {
    vdAplicacao.SetTipoCalendario(QChar('G'));
    EXPECT_EQ(FormataDataCalendario(false, d(2024, 3, 15)), QStringLiteral("15/03/2024"));
    EXPECT_EQ(FormataDataCalendario(true, d(2024, 3, 15)), QStringLiteral("15/03/24"));
    // With 'S' the same function writes the running day number instead of day, month and year, and
    // the short form drops its first two digits. Day 1 therefore has an empty short form.
    vdAplicacao.SetTipoCalendario(QChar('S'));
    EXPECT_EQ(FormataDataCalendario(false, d(2026, 6, 10)), QStringLiteral("20980"));
    EXPECT_EQ(FormataDataCalendario(true, d(2026, 6, 10)), QStringLiteral("980"));
    EXPECT_EQ(FormataDataCalendario(false, d(1969, 1, 1)), QStringLiteral("1"));
    EXPECT_EQ(FormataDataCalendario(true, d(1969, 1, 1)), QString());
}

TEST(Datas, Weekdays) {
    const QDate quarta = d(2024, 6, 12);  // a Wednesday
    // Weekdays run from 1 for Sunday to 7 for Saturday.
    EXPECT_EQ(DiaSemana(quarta), 4);
    EXPECT_EQ(DiaSemana(d(2024, 6, 9)), 1);   // Sunday
    EXPECT_EQ(DiaSemana(d(2024, 6, 15)), 7);  // Saturday
    // A date already on the wanted weekday is returned unchanged, in both search directions.
    // Otherwise the nearest one is taken: Thursday before Wednesday the 12th is the 6th.
    EXPECT_EQ(RetornaDiaSemanaAnterior(4, quarta), quarta);
    EXPECT_EQ(RetornaDiaSemanaAnterior(2, quarta), d(2024, 6, 10));
    EXPECT_EQ(RetornaDiaSemanaAnterior(5, quarta), d(2024, 6, 6));
    EXPECT_EQ(RetornaProximoDiaSemana(4, quarta), quarta);
    EXPECT_EQ(RetornaProximoDiaSemana(2, quarta), d(2024, 6, 17));
    EXPECT_EQ(RetornaProximoDiaSemana(7, quarta), d(2024, 6, 15));
    // The first argument is the weekday on which the week starts, so the week ends on the day
    // before it, on or after the given date.
    EXPECT_EQ(RetornaFimSemana(1, quarta), d(2024, 6, 15));   // week from Sunday ends Saturday
    EXPECT_EQ(RetornaFimSemana(2, quarta), d(2024, 6, 16));   // week from Monday ends Sunday
    EXPECT_EQ(RetornaFimSemana(5, quarta), quarta);           // week from Thursday ends Wednesday
}

TEST(Datas, Names) {
    EXPECT_EQ(RetornaNomeMes(3), QStringLiteral("Março"));
    EXPECT_EQ(RetornaNomeMes(12), QStringLiteral("Dezembro"));
    // Months count from 1; numbers outside 1 to 12 give an empty name.
    EXPECT_EQ(RetornaNomeMes(0), QString());
    EXPECT_EQ(RetornaNomeMes(13), QString());
    EXPECT_EQ(NomesMeses().size(), 12);
    // Sunday comes first, so a DiaSemana value minus one is the index into this list.
    EXPECT_EQ(NomesDiasSemana(), QStringList({QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"),
                                              QStringLiteral("Quarta"), QStringLiteral("Quinta"), QStringLiteral("Sexta"),
                                              QStringLiteral("Sábado")}));
}

TEST(Datas, NamesGoThroughTheTranslationHook) {
    QStringList chaves;
    // The hook receives the text, a key and the result to fill in. The key for "Março" is the
    // plain "MARCO", so lookups do not depend on accents.
    vdAplicacao.OnTraduzTexto = [&](const QString& texto, const QString& chave, QString& resultado) {
        chaves << chave;
        resultado = texto.toUpper();
    };
    EXPECT_EQ(NomesMeses().at(2), QStringLiteral("MARÇO"));
    // The hook captures chaves by reference and must be gone before that list is destroyed.
    vdAplicacao.OnTraduzTexto = nullptr;
    EXPECT_TRUE(chaves.contains(QStringLiteral("MARCO")));
}

TEST(Datas, DataReferenciaDefaultsToToday) {
    // A null date means no fixed reference, so the current day is used.
    DefineDataReferencia(QDate());
    EXPECT_EQ(DataReferencia(), QDate::currentDate());
    DefineDataReferencia(d(2020, 1, 1));
    EXPECT_EQ(DataReferencia(), d(2020, 1, 1));
    // Clears the fixed date, which would otherwise stay in force for later tests.
    DefineDataReferencia(QDate());
}

}  // namespace
