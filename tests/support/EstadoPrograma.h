#pragma once
// The program-wide state a test may change (the application object with its session and
// current farm, the demonstration mark, the translation controller, the farm context, the
// message answers, the demonstration herd, MIREL_HOME, the file mode mask, the application name,
// the report style and standard layout, the windows on screen), taken before each test suite and
// each test and put back after it, however it ends (a window shown since is hidden). Tests run in
// any order in one process: what one test or suite set up never reaches the next. A suite's own
// set-up (SetUpTestSuite) stays for its tests.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

class TGuardaEstadoPrograma : public ::testing::EmptyTestEventListener {
public:
    TGuardaEstadoPrograma();
    ~TGuardaEstadoPrograma() override;
    void OnTestSuiteStart(const ::testing::TestSuite&) override { guarda(); }
    void OnTestStart(const ::testing::TestInfo&) override { guarda(); }
    void OnTestEnd(const ::testing::TestInfo&) override { restaura(); }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { restaura(); }

private:
    struct TEstado;
    void guarda();
    void restaura();
    std::vector<std::unique_ptr<TEstado>> m_pilha;
};
