// The program-state guard every test program runs under: a window a test leaves on screen must not
// outlive it, or a later program start never ends when its main window closes.
#include "support/EstadoPrograma.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(GuardaEstadoPrograma, JanelaDeixadaPeloTesteEEscondidaEAsDeAntesFicam) {
    QWidget antes;
    antes.show();
    TGuardaEstadoPrograma guarda;
    const ::testing::TestInfo* teste = ::testing::UnitTest::GetInstance()->current_test_info();
    guarda.OnTestStart(*teste);
    QWidget deixada;
    deixada.show();
    guarda.OnTestEnd(*teste);
    EXPECT_FALSE(deixada.isVisible());
    EXPECT_TRUE(antes.isVisible());
}

}  // namespace
