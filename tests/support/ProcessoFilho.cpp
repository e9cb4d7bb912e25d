/*
 * Starts the running gtest test again in a second copy of this executable and follows it through a
 * marker file. The constructor only prepares the command and its environment; ChegaAoPonto starts
 * the process and polls for the marker, whose path the child gets in MIREL_PAUSA_ARQUIVO. Mata
 * ends the child, and Saida returns the output gathered so far, standard error included.
 */
#include "support/ProcessoFilho.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

QProcessEnvironment AmbienteProgramaDeNovo() {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    ambiente.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    ambiente.remove(QStringLiteral("GTEST_SHARD_STATUS_FILE"));
    return ambiente;
}

bool EhProcessoFilho() { return !qEnvironmentVariableIsEmpty("MIREL_PROCESSO_FILHO"); }

QString PastaProcessoFilho() { return qEnvironmentVariable("MIREL_HOME"); }

TProcessoFilho::TProcessoFilho(const QString& pasta, const QString& ponto) {
    // Null outside a running test and used unchecked, so the object has to be created inside a
    // test.
    const ::testing::TestInfo* teste = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString nome = QString::fromUtf8(teste->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(teste->name());
    m_marca = pasta + QStringLiteral("/pausa-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    QProcessEnvironment ambiente = AmbienteProgramaDeNovo();
    ambiente.insert(QStringLiteral("MIREL_HOME"), pasta);
    ambiente.insert(QStringLiteral("MIREL_PROCESSO_FILHO"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("MIREL_PAUSA_TESTE"), ponto);
    ambiente.insert(QStringLiteral("MIREL_PAUSA_ARQUIVO"), m_marca);
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // the engine's lock folder is the second process's own (its main makes one)
    ambiente.remove(QStringLiteral("FIREBIRD_LOCK"));
    m_processo.setProcessEnvironment(ambiente);
    m_processo.setProcessChannelMode(QProcess::MergedChannels);
    m_processo.setStandardInputFile(QProcess::nullDevice());
    m_processo.setProgram(QCoreApplication::applicationFilePath());
    m_processo.setArguments({QStringLiteral("--gtest_filter=") + nome});
}

// The child dies before its marker is removed; in the other order it could still create the file
// afterwards.
TProcessoFilho::~TProcessoFilho() {
    Mata();
    QFile::remove(m_marca);
}

bool TProcessoFilho::ChegaAoPonto(int limiteMs) {
    m_processo.start();
    if (!m_processo.waitForStarted(30000)) return false;
    const QDeadlineTimer prazo(limiteMs);
    while (!prazo.hasExpired()) {
        if (QFile::exists(m_marca)) return true;
        // The marker may appear between the check above and the child's end, so it is looked for
        // once more.
        if (m_processo.state() == QProcess::NotRunning) return QFile::exists(m_marca);
        // Serves as the pause between two looks at the marker, and returns early if the child
        // ends.
        m_processo.waitForFinished(50);
        m_saida += m_processo.readAll();
    }
    return false;
}

void TProcessoFilho::Mata() {
    if (m_processo.state() == QProcess::NotRunning) return;
    m_processo.kill();
    m_processo.waitForFinished(30000);
}

QString TProcessoFilho::Saida() {
    m_saida += m_processo.readAll();
    return QString::fromLocal8Bit(m_saida);
}
