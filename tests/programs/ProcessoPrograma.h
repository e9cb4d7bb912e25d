#pragma once
// A program of the suite started for real from the build's program folder, on the test's data
// folder, offscreen.
#include "core/util/IniFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>
#include <csignal>
#include <functional>

#ifndef MIREL_PASTA_PROGRAMAS
#error "MIREL_PASTA_PROGRAMAS must name the build's program folder"
#endif

inline QString ExecutavelPrograma(const QString& nome) { return QStringLiteral(MIREL_PASTA_PROGRAMAS "/") + nome; }

// Polls until the condition holds or ms pass.
inline bool EsperaAte(const std::function<bool()>& condicao, int ms) {
    const QDeadlineTimer prazo(ms);
    while (!prazo.hasExpired()) {
        if (condicao()) return true;
        QThread::msleep(50);
    }
    return condicao();
}

// A value of the data folder's Sistema.ini as the other process left it (read afresh).
inline QString LeIni(const QString& pastaDados, const QString& secao, const QString& chave) {
    return TIniFile(pastaDados + QStringLiteral("Sistema.ini")).ReadString(secao, chave);
}

inline QString LeTexto(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class TProcessoPrograma {
public:
    TProcessoPrograma(const QString& executavel, const QString& pastaDados) : m_executavel(executavel) {
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert(QStringLiteral("MIREL_HOME"), pastaDados);
        amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_processo.setProcessEnvironment(amb);
        m_processo.setProcessChannelMode(QProcess::MergedChannels);
        m_processo.setStandardInputFile(QProcess::nullDevice());
    }
    ~TProcessoPrograma() { Encerra(); }
    bool Inicia(const QStringList& argumentos) {
        m_processo.start(m_executavel, argumentos);
        return m_processo.waitForStarted(20000);
    }
    bool Rodando() const { return m_processo.state() != QProcess::NotRunning; }
    bool EsperaFim(int ms) { return !Rodando() || m_processo.waitForFinished(ms); }
    int CodigoSaida() const { return m_processo.exitCode(); }
    QString Saida() { return QString::fromLocal8Bit(m_processo.readAll()); }
    // The test ends what it started (a window stays until closed).
    void Encerra() {
        if (!Rodando()) return;
        ::kill(pid_t(m_processo.processId()), SIGTERM);
        if (!m_processo.waitForFinished(5000)) {
            m_processo.kill();
            m_processo.waitForFinished(5000);
        }
    }

private:
    QString m_executavel;
    QProcess m_processo;
};
