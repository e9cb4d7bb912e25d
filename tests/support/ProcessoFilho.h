#pragma once
// Kill tests: the test that is running starts this test program again for itself alone, as a
// second process on the same data folder, which stops at a named point of the code
// (PontoPausaTeste, core/util/PausaTeste.h) and is killed there with SIGKILL, as a power cut or
// a killed program would leave it. The test's body asks EhProcessoFilho() to know which of the
// two it is.
#include <QProcess>
#include <QString>

// The environment to start this test program again for one test of its own: this process's,
// without gtest's sharding, under which the one test may fall in another part and not run.
QProcessEnvironment AmbienteProgramaDeNovo();

// True in the second process.
bool EhProcessoFilho();
// The data folder the first process gave the second.
QString PastaProcessoFilho();

class TProcessoFilho {
public:
    // `pasta`: the data folder (MIREL_HOME) of both; `ponto`: the pause point ("nome" or "nome:n").
    TProcessoFilho(const QString& pasta, const QString& ponto);
    ~TProcessoFilho();
    // Runs the current test in the second process; true once it stopped at the point, false when it
    // ended (or did not reach the point within the limit) first.
    bool ChegaAoPonto(int limiteMs = 180000);
    // SIGKILL, and its end awaited.
    void Mata();
    // What it wrote (for a failure's message).
    QString Saida();

private:
    QProcess m_processo;
    QString m_marca;
    QByteArray m_saida;
};
