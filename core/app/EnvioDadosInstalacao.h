#pragma once
// The installation report sent to the maker's service after login: the main window starts
// a worker thread and its timer collects the answer once the thread has finished. The
// thread itself is supplied by whoever builds it (the export services); until one is
// supplied no thread starts and the window simply goes on.
#include <QString>
#include <functional>
#include <memory>

// What the window needs of the report thread: it runs on its own from creation, and the
// window only reads its finished flag and its answer (the service's answer; empty on failure).
// Its destructor must wait for a thread still running.
class IThreadEnvioDados {
public:
    virtual ~IThreadEnvioDados() = default;
    virtual bool Terminou() const = 0;
    virtual QString RetornaResposta() const = 0;
};

// What every new sender hands the answer to (the program's start sets the update offer's handler).
void DefineProcessaRespostaAtualizacaoPadrao(std::function<void(const QString& resposta)> processa);

class TEnvioDadosInstalacao {
public:
    TEnvioDadosInstalacao();
    ~TEnvioDadosInstalacao();

    // Seams: the thread (none by default), the demonstration farm, the internet connection,
    // the administrator test and the update offer that takes the answer.
    std::function<std::unique_ptr<IThreadEnvioDados>()> CriaThreadEnvio;
    std::function<bool()> EmDemonstracao;
    std::function<bool()> ConectadoInternet;
    std::function<bool()> UsuarioAdministrador;
    std::function<void(const QString& resposta)> ProcessaRespostaAtualizacao;

    // Outside the demonstration farm and with an internet connection, starts the thread and
    // keeps it; with `processaResposta` the answer is awaited by the timer. False when no
    // thread was started.
    bool IniciaEnvioDados(bool processaResposta);
    // After login: outside the demonstration farm, IniciaEnvioDados with the answer awaited.
    void IniciaEnvioDadosPadrao();
    // The timer's poll: when an answer is awaited and the thread has finished, collects it.
    // True when it collected one.
    bool VerificaEnvioDados();
    // Stops awaiting, lets the thread go and, when automatic update checks are on
    // ([AtualizacaoVersao] VerificaAtualizacaoAuto = "S") and the user is an administrator,
    // hands the answer to the update offer.
    void FinalizaEnvioDados(const QString& resposta);

    bool AguardandoResposta() const { return m_aguardando; }
    IThreadEnvioDados* Thread() const { return m_thread.get(); }
    // The thread of a start without awaiting, for the caller that waits on it itself.
    std::unique_ptr<IThreadEnvioDados> RetiraThread();

private:
    std::unique_ptr<IThreadEnvioDados> m_thread;
    bool m_aguardando = false;
};

// Waits for a report thread's answer, polling at most `passos` times; empty when it did not finish.
QString AguardaRespostaEnvio(IThreadEnvioDados& thread, int passos = 15, int intervaloMs = 1000);
