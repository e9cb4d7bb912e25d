/*
 * Checks the conversion between text and numbers, along with rounding and the test for whole
 * numbers. ConverteFloat and FormataFloat take their separators from the shared regional format,
 * so tests that use them set it to the Brazilian defaults first. The last test changes the
 * separators and must put them back.
 */
#include "core/util/Excecoes.h"
#include "core/util/FormatoRegional.h"
#include "core/util/Numeros.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct CasoConverte {
    const char* texto;
    double esperado;
};

void PrintTo(const CasoConverte& c, std::ostream* os) { *os << "'" << c.texto << "'"; }

class ConverteFloatTest : public ::testing::TestWithParam<CasoConverte> {
protected:
    void SetUp() override { ConfiguraFormatoRegional(); }
};

TEST_P(ConverteFloatTest, ConvertsLeniently) {
    const CasoConverte& c = GetParam();
    EXPECT_DOUBLE_EQ(ConverteFloat(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

// Blanks, the currency sign and thousands dots are dropped before converting. A minus counts only
// ahead of the digits: "R$ -0,75" gives -0.75, while "5-" gives 5. A lone comma is accepted as
// zero.
INSTANTIATE_TEST_SUITE_P(Numeros, ConverteFloatTest,
                         ::testing::Values(CasoConverte{"1.234,56", 1234.56}, CasoConverte{"1234", 1234},
                                           CasoConverte{"R$ 7", 7}, CasoConverte{" 12 , 5 ", 12.5},
                                           CasoConverte{",5", 0.5}, CasoConverte{"3,", 3}, CasoConverte{",", 0},
                                           CasoConverte{"1,2,5", 12.5},  // the last separator splits
                                           CasoConverte{"-5", -5}, CasoConverte{"- 1.234,56", -1234.56},
                                           CasoConverte{"R$ -0,75", -0.75}, CasoConverte{"5-", 5}, CasoConverte{"-0", 0}));

TEST(Numeros, TextWithoutDigitsIsAnError) {
    ConfiguraFormatoRegional();
    // Lenient reading stops here: text with neither a digit nor a decimal comma raises EvdErro
    // instead of giving zero.
    for (const char* t : {"", "abc", "-", "R$"}) EXPECT_THROW(ConverteFloat(QString::fromUtf8(t)), EvdErro) << t;
}

TEST(Numeros, FormataFloatGroupsThousandsAndRounds) {
    ConfiguraFormatoRegional();
    EXPECT_EQ(FormataFloat(2, 1234567.891), QStringLiteral("1.234.567,89"));
    // Rounding can add a digit, 999.5 becoming 1000, so the thousands dot has to be placed after
    // rounding.
    EXPECT_EQ(FormataFloat(0, 999.5), QStringLiteral("1.000"));
    EXPECT_EQ(FormataFloat(3, 0.5), QStringLiteral("0,500"));
    EXPECT_EQ(FormataFloat(2, -1234.5), QStringLiteral("-1.234,50"));
    // A negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(FormataFloat(2, -0.001), QStringLiteral("0,00"));
    EXPECT_EQ(FormataFloat(1, 123), QStringLiteral("123,0"));
}

TEST(Numeros, ArredondaKeepsTheSign) {
    ConfiguraFormatoRegional();
    EXPECT_DOUBLE_EQ(Arredonda(2, 2.345678), 2.35);
    EXPECT_DOUBLE_EQ(Arredonda(1, -2.36), -2.4);
    EXPECT_DOUBLE_EQ(Arredonda(0, 1234.6), 1235);
}

TEST(Numeros, EhInteiro) {
    EXPECT_TRUE(EhInteiro(QStringLiteral("42")));
    EXPECT_TRUE(EhInteiro(QStringLiteral("-3")));
    EXPECT_FALSE(EhInteiro(QStringLiteral("4,2")));
    EXPECT_FALSE(EhInteiro(QString()));
    // Eleven nines exceed the largest 32-bit integer, 2147483647, so digits alone are not enough.
    EXPECT_FALSE(EhInteiro(QStringLiteral("99999999999")));
}

TEST(Numeros, FollowsTheRegionalDecimalSeparator) {
    FormatoRegional().separadorDecimal = QChar('.');
    FormatoRegional().separadorMilhar = QChar(',');
    EXPECT_DOUBLE_EQ(ConverteFloat(QStringLiteral("1,234.5")), 1234.5);
    EXPECT_EQ(FormataFloat(1, 1234.5), QStringLiteral("1,234.5"));
    // Restores the shared separators for the tests that follow; the line after it shows that the
    // comma is the decimal sign again.
    ConfiguraFormatoRegional();
    EXPECT_DOUBLE_EQ(ConverteFloat(QStringLiteral("1.234,5")), 1234.5);
}

}  // namespace
