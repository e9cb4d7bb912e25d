/*
 * Holds a thread on a semaphore until Libera() lets it publish the answer. RetornaResposta() is
 * empty before that and m_pronta has no lock, so read it after Terminou() or AguardaFim().
 */
#pragma once
// A report thread of the tests' own: it finishes with a fixed answer once released.
#include "core/app/EnvioDadosInstalacao.h"

#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <memory>

class TThreadRespostaFixa : public IThreadEnvioDados {
public:
    explicit TThreadRespostaFixa(QString resposta) : m_resposta(std::move(resposta)) {
        m_thread.reset(QThread::create([this] {
            m_liberada.acquire();
            m_pronta = m_resposta;
        }));
        m_thread->start();
    }
    ~TThreadRespostaFixa() override {
        // Without this release, wait() would block forever on a thread the test never let go.
        Libera();
        m_thread->wait();
    }
    void Libera() {
        // Repeated calls release only one permit.
        if (!m_liberou.exchange(true)) m_liberada.release();
    }
    void AguardaFim() { m_thread->wait(); }
    bool Terminou() const override { return m_thread->isFinished(); }
    QString RetornaResposta() const override { return m_pronta; }

private:
    QString m_resposta;
    QString m_pronta;
    QSemaphore m_liberada;
    std::atomic<bool> m_liberou{false};
    std::unique_ptr<QThread> m_thread;
};

