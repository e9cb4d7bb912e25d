/*
 * Pins down the string helpers: trimming, padding, splitting, replacing, counting, accent folding
 * and wrapping, plus small selection and flag helpers. Each test calls free functions with literal
 * input and compares the results, with no shared state. Splitting and folding run as parameterised
 * suites, where one test body is repeated for each row of a value table.
 */
#include "core/util/Texto.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

TEST(Texto, TrimStrRemovesOnlySpaces) {
    EXPECT_EQ(TrimStr(QStringLiteral("  abc  ")), QStringLiteral("abc"));
    // In Qt a null QString equals an empty one, so the checks against QString() accept either.
    EXPECT_EQ(TrimStr(QStringLiteral("   ")), QString());
    // The leading tab is not a space, so it stays while the trailing space goes.
    EXPECT_EQ(TrimStr(QStringLiteral("\tabc ")), QStringLiteral("\tabc"));
}

TEST(Texto, CompletaEspacosPadsButNeverCuts) {
    // The text is trimmed before it is padded: " ab " becomes "ab", then three spaces bring it to
    // width 5.
    EXPECT_EQ(CompletaEspacos(QStringLiteral(" ab "), 5), QStringLiteral("ab   "));
    EXPECT_EQ(CompletaEspacos(QStringLiteral("abcdef"), 3), QStringLiteral("abcdef"));
}

struct CasoPiece {
    const char* texto;
    int n;
    const char* esperado;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. A failing row is then shown as, for example, abc;def#2.
void PrintTo(const CasoPiece& c, std::ostream* os) { *os << c.texto << "#" << c.n; }

class PieceStrTest : public ::testing::TestWithParam<CasoPiece> {};

TEST_P(PieceStrTest, TakesTheNthPiece) {
    const CasoPiece& c = GetParam();
    EXPECT_EQ(PieceStr(QString::fromUtf8(c.texto), QChar(';'), c.n), QString::fromUtf8(c.esperado));
}

// Pieces count from 1. Index 0 and an index past the end give an empty string, and a leading
// separator makes the first piece empty.
INSTANTIATE_TEST_SUITE_P(Texto, PieceStrTest,
                         ::testing::Values(CasoPiece{"abc;def", 1, "abc"}, CasoPiece{"abc;def", 2, "def"},
                                           CasoPiece{"abc;def", 3, ""}, CasoPiece{"abc;def", 0, ""},
                                           CasoPiece{";x;", 1, ""}, CasoPiece{";x;", 2, "x"}, CasoPiece{"", 1, ""}));

TEST(Texto, ReplacementsAndCounts) {
    // Only the first occurrence is replaced, unlike ReplaceAllStr below.
    EXPECT_EQ(ReplaceStr(QStringLiteral("a-b-c"), QStringLiteral("-"), QStringLiteral("+")), QStringLiteral("a+b-c"));
    EXPECT_EQ(ReplaceStr(QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("y")), QStringLiteral("abc"));
    // The replacement contains the searched character, so inserted text must not be searched
    // again.
    EXPECT_EQ(ReplaceAllStr(QStringLiteral("a-b-c"), QChar('-'), QStringLiteral("--")), QStringLiteral("a--b--c"));
    EXPECT_EQ(DeleteStr(QStringLiteral("1.234.567"), QChar('.')), QStringLiteral("1234567"));
    // Separators are counted, not pieces: three here, although they delimit four pieces.
    EXPECT_EQ(ContaStr(QStringLiteral("a;b;;c"), QChar(';')), 3);
    EXPECT_EQ(ContaCaracter(QStringLiteral("aaa"), QChar('b')), 0);
    EXPECT_EQ(SomenteNumeros(QStringLiteral("R$ 1.234,5x6")), QStringLiteral("123456"));
    // The repeated character defaults to a carriage return.
    EXPECT_EQ(RepeteCaracter(3), QStringLiteral("\r\r\r"));
    EXPECT_EQ(RepeteCaracter(0), QString());
}

TEST(Texto, StrZeroPadsToWidth) {
    EXPECT_EQ(StrZero(7, 3), QStringLiteral("007"));
    // The width is a minimum, so longer numbers keep all their digits.
    EXPECT_EQ(StrZero(1234, 2), QStringLiteral("1234"));
    EXPECT_EQ(StrZero(0, 1), QStringLiteral("0"));
}

// One input with the result expected from each of the three folding routines, so a row shows where
// they differ.
struct CasoDobra {
    const char* texto;
    const char* changeCharEsp;
    const char* retiraEspeciais;
    const char* removeAcentos;
};

void PrintTo(const CasoDobra& c, std::ostream* os) { *os << c.texto; }

class DobraTest : public ::testing::TestWithParam<CasoDobra> {};

TEST_P(DobraTest, FoldsAsEachRoutineSays) {
    const CasoDobra& c = GetParam();
    const QString t = QString::fromUtf8(c.texto);
    EXPECT_EQ(ChangeCharEsp(t), QString::fromUtf8(c.changeCharEsp));
    EXPECT_EQ(RetiraCaracteresEspeciais(t), QString::fromUtf8(c.retiraEspeciais));
    EXPECT_EQ(RemoveAcentos(t), QString::fromUtf8(c.removeAcentos));
}

// The last rows separate the routines. RetiraCaracteresEspeciais and RemoveAcentos both fold ª, º
// and ² and drop &, but only the first also trims the ends. The degree sign is folded by
// RemoveAcentos alone.
INSTANTIATE_TEST_SUITE_P(
    Texto, DobraTest,
    ::testing::Values(CasoDobra{"ÀÁÂÃ ÇÈÉÊ ÌÍÎ ÒÓÔÕ ÙÚÛ", "AAAA CEEE III OOOO UUU", "AAAA CEEE III OOOO UUU", "AAAA CEEE III OOOO UUU"},
                      CasoDobra{"àáâã çèéê ìíî òóôõ ùúû", "aaaa ceee iii oooo uuu", "aaaa ceee iii oooo uuu", "aaaa ceee iii oooo uuu"},
                      // Diaereses stay in ChangeCharEsp; ü alone is folded by the special table.
                      CasoDobra{"Üü ë", "Üü ë", "Üu ë", "Üu ë"},
                      CasoDobra{" 1ª 2º m² P&D\t", " 1ª 2º m² P&D\t", "1a 2o m2 PD", " 1a 2o m2 PD\t"},
                      CasoDobra{"30°", "30°", "30°", "30o"}));

TEST(Texto, QuebraTextoCutsIntoWidthPieces) {
    EXPECT_EQ(QuebraTexto(QStringLiteral("abcdefgh"), 3), QStringLiteral("abc\rdef\rgh"));
    EXPECT_EQ(QuebraTexto(QStringLiteral("abc"), 3), QStringLiteral("abc"));
    // Breaks go between pieces only, so a length that is an exact multiple of the width gets none
    // at the end.
    EXPECT_EQ(QuebraTexto(QStringLiteral("abcdef"), 3), QStringLiteral("abc\rdef"));
}

TEST(Texto, SmallValueHelpers) {
    EXPECT_EQ(IifStr(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
    EXPECT_EQ(IifStr(false, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b"));
    EXPECT_EQ(IfStr(false, QStringLiteral("a")), QString());
    EXPECT_EQ(IifInt(false, 1, 2), 2);
    // All requested bits must be set: 0b1010 shares just one of the two bits in 0b0110 and fails.
    EXPECT_TRUE(ContemFlags(0b1110, 0b0110));
    EXPECT_FALSE(ContemFlags(0b1010, 0b0110));
}

}  // namespace
