/*
 * Checks daily balances per state index: opening counts plus dated moves, with -1 meaning outside
 * the count, give one vector for each day of a period that includes both ends.
 */
#include "data/analytics/ContagemDiaria.h"

#include <gtest/gtest.h>

namespace {

const QDate kInicio(2025, 1, 1);

TEST(ContagemDiaria, SaldoDeCadaDiaSegueAsMudancasDoDia) {
    TContagemDiaria c(kInicio, QDate(2025, 1, 5), 3);
    c.Inicial(0, 2);  // two animals in 0 on the eve
    c.Inicial(1);
    // Both moves of January 2 add up: {2,1,0} becomes {1,2,0}, then {1,1,1}, which January 3
    // carries over unchanged.
    c.Muda(QDate(2025, 1, 2), 0, 1);
    c.Muda(QDate(2025, 1, 2), 1, 2);
    c.Muda(QDate(2025, 1, 4), -1, 0);  // enters the count
    c.Muda(QDate(2025, 1, 5), 2, -1);  // leaves it
    const auto s = c.Saldos();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0], (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(s[1], (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(s[2], (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(s[3], (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(s[4], (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(c.Dia(4), QDate(2025, 1, 5));
}

TEST(ContagemDiaria, MudancasForaDoPeriodoOuSemEfeitoSaoIgnoradas) {
    TContagemDiaria c(kInicio, QDate(2025, 1, 2), 2);
    c.Muda(QDate(2024, 12, 31), -1, 0);
    c.Muda(QDate(2025, 1, 3), -1, 1);
    // Moving from 1 to itself changes nothing, and index 5 lies beyond the two states, 0 and 1.
    c.Muda(QDate(2025, 1, 1), 1, 1);
    c.Muda(QDate(2025, 1, 1), 5, -1);
    const auto s = c.Saldos();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], (std::vector<int>{0, 0}));
    EXPECT_EQ(s[1], (std::vector<int>{0, 0}));
}

TEST(ContagemDiaria, PeriodoInvertidoNaoTemDias) {
    // An end before the start must give zero days, not a negative count.
    TContagemDiaria c(QDate(2025, 1, 2), kInicio, 2);
    EXPECT_EQ(c.Dias(), 0);
    EXPECT_TRUE(c.Saldos().empty());
}

}  // namespace
