/*
 * Checks the texts that describe spans of days and dates, the reading of typed ranges, and the
 * filling of the month and weekday combos. Zero or an invalid date stands for an open end in the
 * texts, while -1 marks a range that could not be read. The expected dates rely on the default
 * dd/MM/yyyy format being in force.
 */
#include "core/util/Datas.h"
#include "core/util/Periodos.h"
#include "core/widgets/CombosPeriodo.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <ostream>

namespace {

TEST(Periodos, FormataDias) {
    // A year is a fixed 365 days with no leap years, so 731 is 2 x 365 + 1 and gives "2 anos e 1
    // dia". A remainder of zero is left out, and one year or one day takes the singular.
    const struct {
        int dias;
        const char* esperado;
    } casos[] = {{0, "0 dias"},     {1, "1 dia"},           {2, "2 dias"},          {364, "364 dias"},
                 {365, "1 ano"},    {366, "1 ano e 1 dia"}, {367, "1 ano e 2 dias"}, {400, "1 ano e 35 dias"},
                 {730, "2 anos"},   {731, "2 anos e 1 dia"}};
    for (const auto& c : casos) EXPECT_EQ(FormataDias(c.dias), QString::fromUtf8(c.esperado)) << c.dias;
}

TEST(Periodos, FormataFaixaDias) {
    EXPECT_EQ(FormataFaixaDias(10, 20), QStringLiteral("10 - 20 dias"));
    EXPECT_EQ(FormataFaixaDias(10, 0), QStringLiteral("a partir de 10 dias"));
    EXPECT_EQ(FormataFaixaDias(0, 20), QStringLiteral("até 20 dias"));
    EXPECT_EQ(FormataFaixaDias(0, 0), QString());
    // Negative limits count as open, just like zero.
    EXPECT_EQ(FormataFaixaDias(-1, -5), QString());
}

TEST(Periodos, RetornaTextoPeriodo) {
    const QDate ini(2024, 1, 5), fim(2024, 2, 10);
    EXPECT_EQ(RetornaTextoPeriodo({}, ini, fim), QStringLiteral("Lançamentos entre 05/01/2024 e 10/02/2024 "));
    EXPECT_EQ(RetornaTextoPeriodo({}, ini, QDate()), QStringLiteral("Lançamentos a partir de 05/01/2024"));
    EXPECT_EQ(RetornaTextoPeriodo({}, QDate(), fim), QStringLiteral("Lançamentos até 10/02/2024"));
    EXPECT_EQ(RetornaTextoPeriodo({}, QDate(), QDate()), QString());
    const QDate hoje = QDate::currentDate();
    // A number of days takes precedence over the two dates passed: the range runs from that many
    // days ago until today.
    EXPECT_EQ(RetornaTextoPeriodo(QStringLiteral("30"), ini, fim),
              QStringLiteral("Lançamentos entre ") + DataParaTexto(hoje.addDays(-30)) + QStringLiteral(" e ") +
                  DataParaTexto(hoje) + QStringLiteral("  (últimos 30 dias)"));
}

struct CasoFaixa {
    const char* tipo;
    const char* texto;
    int primeiro, segundo;
};

void PrintTo(const CasoFaixa& c, std::ostream* os) { *os << (c.tipo ? c.tipo : "-") << ":'" << c.texto << "'"; }

class FaixaTest : public ::testing::TestWithParam<CasoFaixa> {};

TEST_P(FaixaTest, ReadsTheTypedRange) {
    const CasoFaixa& c = GetParam();
    // Starting at 99 proves that the function itself writes -1 into both limits when it finds no
    // range.
    int a = 99, b = 99;
    const bool achou = c.tipo ? ExtraiFaixaNumerosTipo(QString::fromLatin1(c.tipo), QString::fromUtf8(c.texto), a, b)
                              : ExtraiFaixaNumeros(QString::fromUtf8(c.texto), a, b);
    EXPECT_EQ(a, c.primeiro) << c.texto;
    EXPECT_EQ(b, c.segundo) << c.texto;
    EXPECT_EQ(achou, c.primeiro != -1) << c.texto;
}

// Only the first two numbers count, so " de 5 até 7 e 9" gives 5 and 7. A single number needs a
// type to become a range: type 6 uses it as the lower limit, 150 giving 150 to 1000, and type 1 as
// the upper, 90 giving 0 to 90. Type 3 gives it no range. Two typed numbers are used as they are.
INSTANTIATE_TEST_SUITE_P(
    Periodos, FaixaTest,
    ::testing::Values(CasoFaixa{nullptr, "10 a 20", 10, 20}, CasoFaixa{nullptr, "10-20", 10, 20},
                      CasoFaixa{nullptr, " de 5 até 7 e 9", 5, 7}, CasoFaixa{nullptr, "Todas", -1, -1},
                      CasoFaixa{nullptr, "   ", -1, -1}, CasoFaixa{nullptr, "150", -1, -1},
                      CasoFaixa{"6", "150", 150, 1000}, CasoFaixa{"1", "90", 0, 90}, CasoFaixa{"1", "10 a 20", 10, 20},
                      CasoFaixa{"3", "90", -1, -1}, CasoFaixa{"6", "Todas", -1, -1}, CasoFaixa{"6", "", -1, -1}));

TEST(Periodos, CombosAreFilled) {
    QComboBox meses, dias;
    // An item from before must be gone after filling, or the count would be 13.
    meses.addItem(QStringLiteral("velho"));
    PreencheMeses(&meses);
    ASSERT_EQ(meses.count(), 12);
    EXPECT_EQ(meses.itemText(0), QStringLiteral("Janeiro"));
    PreencheDiasSemana(&dias);
    dias.setCurrentIndex(3);
    // Filling again must neither duplicate the seven days nor lose the user's selection.
    PreencheDiasSemana(&dias);
    EXPECT_EQ(dias.count(), 7);
    EXPECT_EQ(dias.currentIndex(), 3);
}

}  // namespace
