// The installation report's start and collection: refused in the demonstration farm and
// without internet, no thread while none is supplied, and the answer of a finished thread
// collected once and handed to the update offer only with automatic checks and an administrator.
#include "core/app/EnvioDadosInstalacao.h"
#include "core/util/SistemaIni.h"
#include "support/AmbienteTeste.h"
#include "support/ThreadRespostaFixa.h"

#include <gtest/gtest.h>

namespace {

// The hooks set up here read the fixture's fields when they are called, so a test changes
// demonstracao, internet or administrador without installing them again.
class EnvioDados : public ::testing::Test {
protected:
    void SetUp() override {
        envio.EmDemonstracao = [this] { return demonstracao; };
        envio.ConectadoInternet = [this] { return internet; };
        envio.UsuarioAdministrador = [this] { return administrador; };
        envio.ProcessaRespostaAtualizacao = [this](const QString& r) { respostas << r; };
        envio.CriaThreadEnvio = [this]() -> std::unique_ptr<IThreadEnvioDados> {
            ++criadas;
            auto t = std::make_unique<TThreadRespostaFixa>(QStringLiteral("{\"versao\":\"5.1\"}"));
            // Ownership goes to the caller; ultima only borrows the object and is valid until the
            // thread is collected and freed.
            ultima = t.get();
            return t;
        };
    }
    TAmbienteTeste ambiente;
    TEnvioDadosInstalacao envio;
    bool demonstracao = false;
    bool internet = true;
    bool administrador = true;
    int criadas = 0;
    TThreadRespostaFixa* ultima = nullptr;
    QStringList respostas;
};

// A refusal must come before the factory is called: criadas grows by 1 only in the third case,
// where the farm is real and there is internet.
TEST_F(EnvioDados, RecusaNaDemonstracaoESemInternet) {
    const struct {
        const char* nome;
        bool demonstracao, internet, inicia;
    } casos[] = {{"demonstracao", true, true, false}, {"sem_internet", false, false, false}, {"granja_com_internet", false, true, true}};
    for (const auto& c : casos) {
        TEnvioDadosInstalacao e;
        e.EmDemonstracao = [&] { return c.demonstracao; };
        e.ConectadoInternet = [&] { return c.internet; };
        // The copied factory still captures the fixture, so threads made for the local object are
        // counted in criadas too.
        e.CriaThreadEnvio = envio.CriaThreadEnvio;
        const int antes = criadas;
        EXPECT_EQ(e.IniciaEnvioDados(true), c.inicia) << c.nome;
        EXPECT_EQ(criadas - antes, c.inicia ? 1 : 0) << c.nome;
        EXPECT_EQ(e.AguardandoResposta(), c.inicia) << c.nome;
        EXPECT_EQ(e.Thread() != nullptr, c.inicia) << c.nome;
    }
}

// Demonstration and internet both allow the start here, so the missing factory is the only reason
// left for the refusal, and nothing is left waiting.
TEST_F(EnvioDados, SemThreadFornecidaNadaComecaEAJanelaSegue) {
    TEnvioDadosInstalacao e;  // the default: no sender yet
    e.EmDemonstracao = [] { return false; };
    e.ConectadoInternet = [] { return true; };
    EXPECT_FALSE(e.IniciaEnvioDados(true));
    EXPECT_FALSE(e.AguardandoResposta());
    EXPECT_FALSE(e.VerificaEnvioDados());
    e.IniciaEnvioDadosPadrao();
    EXPECT_FALSE(e.AguardandoResposta());
}

TEST_F(EnvioDados, OTimerColheARespostaSoDepoisQueAThreadTermina) {
    // Delivery needs this setting as well as an administrator, which the fixture has by default.
    GravaIniSistema(QStringLiteral("AtualizacaoVersao"), QStringLiteral("VerificaAtualizacaoAuto"), QStringLiteral("S"));
    envio.IniciaEnvioDadosPadrao();
    ASSERT_NE(ultima, nullptr);
    EXPECT_FALSE(envio.VerificaEnvioDados());  // still running: nothing collected
    EXPECT_TRUE(envio.AguardandoResposta());
    // Libera lets the thread finish and AguardaFim waits until it has, so the next check can't run
    // too early.
    ultima->Libera();
    ultima->AguardaFim();
    EXPECT_TRUE(envio.VerificaEnvioDados());
    EXPECT_EQ(respostas, QStringList{QStringLiteral("{\"versao\":\"5.1\"}")});
    EXPECT_FALSE(envio.AguardandoResposta());
    EXPECT_EQ(envio.Thread(), nullptr);  // freed once collected
    EXPECT_FALSE(envio.VerificaEnvioDados());  // collected once
    EXPECT_EQ(respostas.size(), 1);
}

// Collecting and delivering are separate: VerificaEnvioDados returns true in all four cases, but
// the answer reaches the hook only with "S" and an administrator. An empty setting counts as no.
TEST_F(EnvioDados, RespostaSoVaiParaAAtualizacaoComVerificacaoAutomaticaEAdministrador) {
    const struct {
        const char* nome;
        const char* ini;
        bool administrador;
        bool entrega;
    } casos[] = {{"auto_admin", "S", true, true}, {"auto_sem_admin", "S", false, false}, {"sem_auto", "N", true, false}, {"vazio", "", true, false}};
    for (const auto& c : casos) {
        // The setting is written anew in each round on the same envio object, so an earlier value
        // must not be remembered.
        GravaIniSistema(QStringLiteral("AtualizacaoVersao"), QStringLiteral("VerificaAtualizacaoAuto"), QString::fromLatin1(c.ini));
        administrador = c.administrador;
        respostas.clear();
        ASSERT_TRUE(envio.IniciaEnvioDados(true)) << c.nome;
        ultima->Libera();
        ultima->AguardaFim();
        EXPECT_TRUE(envio.VerificaEnvioDados()) << c.nome;
        EXPECT_EQ(respostas.size(), c.entrega ? 1 : 0) << c.nome;
    }
}

// Started with false, the object does not wait for the answer, so the check collects nothing even
// though the thread has finished.
TEST_F(EnvioDados, SemAguardarORelogioNaoColhe) {
    ASSERT_TRUE(envio.IniciaEnvioDados(false));
    ultima->Libera();
    ultima->AguardaFim();
    EXPECT_FALSE(envio.VerificaEnvioDados());
    // RetiraThread hands over ownership, and the caller reads the answer itself without the update
    // hook being called.
    std::unique_ptr<IThreadEnvioDados> t = envio.RetiraThread();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->RetornaResposta(), QStringLiteral("{\"versao\":\"5.1\"}"));
    EXPECT_TRUE(respostas.isEmpty());
}

}  // namespace
