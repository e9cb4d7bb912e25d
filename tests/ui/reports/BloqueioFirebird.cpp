// The embedded Firebird engine keeps its lock files in one folder per machine; test programs
// of other checkouts running at the same time then wait on each other's engine start-up.
// This program's engine gets a lock folder of its own (its databases are its own too).
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct PastaBloqueio : ::testing::Environment {
    QTemporaryDir pasta{QDir::tempPath() + QStringLiteral("/mirel-fb-lock-XXXXXX")};
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK") && pasta.isValid()) qputenv("FIREBIRD_LOCK", pasta.path().toLocal8Bit());
    }
};
const auto* registro = ::testing::AddGlobalTestEnvironment(new PastaBloqueio);
}  // namespace
