/*
 * Starts a report thread and carries its answer to the update handler. In the awaited path
 * IniciaEnvioDadosPadrao starts it, repeated calls of VerificaEnvioDados watch it, and
 * FinalizaEnvioDados releases it and passes the answer on. In the other, the caller starts without
 * awaiting, takes the thread with RetiraThread and can block on it in AguardaRespostaEnvio. The
 * default handler must be defined before a sender is built, because the constructor copies it.
 */
#include "core/app/EnvioDadosInstalacao.h"
#include "core/app/ThreadEnvioPadrao.h"

#include "core/db/MetodosBanco.h"
#include "core/util/Plataforma.h"
#include "core/util/SistemaIni.h"

#include <QThread>

namespace {
std::function<void(const QString&)>& processaPadrao() {
    static std::function<void(const QString&)> f;
    return f;
}
std::function<std::unique_ptr<IThreadEnvioDados>()>& criaPadrao() {
    static std::function<std::unique_ptr<IThreadEnvioDados>()> f;
    return f;
}
}  // namespace

void DefineProcessaRespostaAtualizacaoPadrao(std::function<void(const QString& resposta)> processa) {
    processaPadrao() = std::move(processa);
}

void DefineCriaThreadEnvioPadrao(std::function<std::unique_ptr<IThreadEnvioDados>()> cria) { criaPadrao() = std::move(cria); }

std::unique_ptr<IThreadEnvioDados> CriaThreadEnvioPadrao() { return criaPadrao() ? criaPadrao()() : nullptr; }

// CriaThreadEnvio stays empty here, and until it is assigned IniciaEnvioDados returns false.
TEnvioDadosInstalacao::TEnvioDadosInstalacao()
    : EmDemonstracao([] { return ::EmDemonstracao(); }),
      ConectadoInternet([] { return Plataforma::ConectadoInternet(); }),
      UsuarioAdministrador([] { return Plataforma::UsuarioAdministrador(); }),
      ProcessaRespostaAtualizacao(processaPadrao()) {}

TEnvioDadosInstalacao::~TEnvioDadosInstalacao() = default;

bool TEnvioDadosInstalacao::IniciaEnvioDados(bool processaResposta) {
    // An empty EmDemonstracao counts as not being in demonstration, while an empty
    // ConectadoInternet counts as no connection.
    if (EmDemonstracao && EmDemonstracao()) return false;
    if (!ConectadoInternet || !ConectadoInternet()) return false;
    std::unique_ptr<IThreadEnvioDados> t = CriaThreadEnvio ? CriaThreadEnvio() : nullptr;
    if (!t) return false;
    // Replacing a thread destroys the previous one, whose destructor waits, so a second start can
    // block here while the first is still running.
    m_thread = std::move(t);
    m_aguardando = processaResposta;
    return true;
}

void TEnvioDadosInstalacao::IniciaEnvioDadosPadrao() {
    if (EmDemonstracao && EmDemonstracao()) return;
    IniciaEnvioDados(true);
}

bool TEnvioDadosInstalacao::VerificaEnvioDados() {
    if (!m_aguardando || !m_thread || !m_thread->Terminou()) return false;
    FinalizaEnvioDados(m_thread->RetornaResposta());
    return true;
}

// The state is cleared before the handler runs, so the handler may start a new send. The answer
// outlives the thread because VerificaEnvioDados passes a copy returned by value.
void TEnvioDadosInstalacao::FinalizaEnvioDados(const QString& resposta) {
    m_aguardando = false;
    m_thread.reset();
    if (!VerificaAtualizacaoAutomatica()) return;
    if (!UsuarioAdministrador || !UsuarioAdministrador()) return;
    if (ProcessaRespostaAtualizacao) ProcessaRespostaAtualizacao(resposta);
}

std::unique_ptr<IThreadEnvioDados> TEnvioDadosInstalacao::RetiraThread() {
    m_aguardando = false;
    return std::move(m_thread);
}

QString AguardaRespostaEnvio(IThreadEnvioDados& thread, int passos, int intervaloMs) {
    // Blocks the calling thread, with the defaults for about 15 x 1000 ms = 15 s at most. The flag
    // is tested before each sleep, so a finished thread costs no wait, and once more afterwards to
    // catch one that ended during the last sleep.
    for (int i = 0; i < passos && !thread.Terminou(); ++i) QThread::msleep(intervaloMs);
    return thread.Terminou() ? thread.RetornaResposta() : QString();
}
