/*
 * Checks that FormataMascara writes a number by a mask of # and 0 digits, using a dot for
 * thousands and a comma for decimals whatever the mask's own signs are. Each table row gives a
 * value, a mask and the expected text, and runs as a test of its own. The row names contain
 * blanks, so they pass through NomeCaso, since googletest takes only letters, digits and
 * underscores in test names.
 */
#include "core/util/MascaraNumero.h"

#include "support/NomeCaso.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct CasoMascara {
    const char* nome;
    double valor;
    const char* mascara;
    const char* esperado;
};

void PrintTo(const CasoMascara& c, std::ostream* os) { *os << c.valor << " in '" << c.mascara << "'"; }

class MascaraNumero : public ::testing::TestWithParam<CasoMascara> {};

TEST_P(MascaraNumero, WritesTheMaskWithBrazilianSeparators) {
    const CasoMascara& c = GetParam();
    EXPECT_EQ(FormataMascara(c.valor, QString::fromUtf8(c.mascara)), QString::fromUtf8(c.esperado));
}

// Semicolons split a mask into positive, negative and zero sections: -5 in "#,##0.00;(#,##0.00)"
// uses the second, which replaces the minus sign, giving (5,00). A percent sign is plain text, so
// 12.5 gives 12,50% without multiplying by 100. A comma groups by threes wherever it stands:
// 1234.56 in "#,#0.0" gives 1.234,6.
INSTANTIATE_TEST_SUITE_P(
    Mascaras, MascaraNumero,
    ::testing::Values(CasoMascara{"percent after the digits", 12.5, "#,##0.00%", "12,50%"},
                      CasoMascara{"percent after a blank", 12.5, "#,##0.00 %", "12,50 %"},
                      CasoMascara{"three decimals", 0.6534, "#,###0.000", "0,653"},
                      CasoMascara{"three decimals grouped", 1234567.8916, "#,###0.000", "1.234.567,892"},
                      CasoMascara{"one decimal grouped", 1234.56, "#,#0.0", "1.234,6"},
                      CasoMascara{"negative section", -5, "#,##0.00;(#,##0.00)", "(5,00)"},
                      CasoMascara{"positive value with a negative section", 5, "#,##0.00;(#,##0.00)", "5,00"},
                      CasoMascara{"negative without section", -1234.5, "#,##0.00", "-1.234,50"},
                      CasoMascara{"zero section", 0, "#0;(#0);zero", "zero"},
                      CasoMascara{"integer", 7, "#0", "7"},
                      CasoMascara{"integer rounds half up", 2.5, "#0", "3"},
                      CasoMascara{"zero in integer mask", 0, "#0", "0"},
                      CasoMascara{"optional digit drops zero", 0, "#", ""},
                      CasoMascara{"axis mask", 35, "#", "35"},
                      CasoMascara{"optional decimals trimmed", 2.5, "#,##0.##", "2,5"},
                      CasoMascara{"optional decimals all gone", 2, "#,##0.##", "2"},
                      CasoMascara{"tiny negative loses its sign", -0.001, "#,##0.00", "0,00"},
                      CasoMascara{"quoted literal", 3, "0 \"kg\"", "3 kg"},
                      CasoMascara{"no grouping without comma", 1234567.891, "0.00", "1234567,89"}),
    [](const ::testing::TestParamInfo<CasoMascara>& i) { return NomeCaso(i.param.nome); });

}  // namespace
