// Test programs run with a QApplication (offscreen) so GUI and database code share one setup.
#include "core/text/MensagensMr.h"
#include "core/text/MensagensVd.h"
#include "support/EstadoPrograma.h"
#include "support/PastaTemporariaTestes.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    UsaPastaTemporariaEmMemoria();
    // Each test process gets its own lock folder for the embedded Firebird engine: test
    // processes running side by side otherwise wait on each other's engine for minutes.
    QTemporaryDir travas;
    qputenv("FIREBIRD_LOCK", travas.path().toLocal8Bit());
    QApplication app(argc, argv);
    // The message texts hold their Portuguese defaults, as after a start without translation.
    CarregaMensagens();
    InicializaTextos();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TGuardaEstadoPrograma);
    return RUN_ALL_TESTS();
}
