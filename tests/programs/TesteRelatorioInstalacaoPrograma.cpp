// The installation report as the program sends it: the program started on a fresh data folder
// whose Sistema.ini names the test's HTTP peer as the report host; after the first login the
// program's own report thread posts the record, the window's timer hands the answer to the update
// offer once and frees the thread; in the demonstration farm and offline nothing is sent.
#include "core/app/vdAplicacao.h"
#include "core/db/MetodosBanco.h"
#include "core/util/SistemaIni.h"
#include "programs/ProgramaTeste.h"
#include "support/ServidorHttpLocal.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QThread>

namespace {

class RelatorioInstalacaoPrograma : public ProgramaTeste::TProgramaIniciado {
protected:
    static void SetUpTestSuite() {
        s_par = std::make_unique<TServidorHttpLocal>();
        QString erro;
        if (!s_par->Inicia(&erro)) s_erro = erro;
        s_par->DefineResposta("{\"success\":false}");
    }
    static void TearDownTestSuite() { s_par.reset(); }
    void SetUp() override {
        TProgramaIniciado::SetUp();
        ASSERT_TRUE(s_erro.isEmpty()) << s_erro.toStdString();
        s_par->LimpaPedidos();
    }
    // Events for `ms` milliseconds, or until `pronto` holds.
    static void aguarda(int ms, const std::function<bool()>& pronto = {}) {
        const QDeadlineTimer prazo(ms);
        while (!prazo.hasExpired() && !(pronto && pronto())) {
            QApplication::processEvents();
            QThread::msleep(20);
        }
    }
    static inline std::unique_ptr<TServidorHttpLocal> s_par;
    static inline QString s_erro;
};

TEST_F(RelatorioInstalacaoPrograma, UmRelatorioAposOLoginENadaNaDemonstracaoOuSemInternet) {
    GravaIniSistema(QStringLiteral("Servidores"), QStringLiteral("Orbis"), QStringLiteral("127.0.0.1:%1").arg(s_par->Porta()));
    GravaIniSistema(QStringLiteral("AtualizacaoVersao"), QStringLiteral("VerificaAtualizacaoAuto"), QStringLiteral("S"));
    bool percorreu = false;
    EXPECT_EQ(Executa([&](TfmrMenu& menu) {
                  bool online = true;
                  menu.OnConectadoInternet = [&] { return online; };
                  menu.EnvioDados.UsuarioAdministrador = [] { return true; };
                  QStringList respostas;
                  menu.EnvioDados.ProcessaRespostaAtualizacao = [&](const QString& r) { respostas << r; };
                  const int propria = ProgramaTeste::RespondePrimeiraExecucao(menu);
                  ASSERT_GT(propria, 0) << mensagens.join(" | ").toStdString();

                  aguarda(20000, [&] { return !respostas.isEmpty(); });
                  aguarda(1100);  // the next timer tick hands nothing more
                  EXPECT_EQ(respostas, QStringList{QStringLiteral("{\"success\":false}")});
                  EXPECT_EQ(menu.EnvioDados.Thread(), nullptr);
                  EXPECT_FALSE(menu.EnvioDados.AguardandoResposta());
                  const auto pedidos = s_par->Pedidos();
                  ASSERT_EQ(pedidos.size(), 1);
                  EXPECT_EQ(pedidos[0].linha, "POST /ProjetoOrbis/rest/api/copia-cliente/salvar HTTP/1.0");
                  const QByteArray& corpo = pedidos[0].corpo;
                  EXPECT_TRUE(corpo.startsWith("{\"produto\":\"10\",")) << corpo.toStdString();
                  QString caminho = vdAplicacao.GetCaminhoDatabase();
                  EXPECT_TRUE(corpo.contains("\"caminhoBD\":\"" + caminho.toUtf8() + "\"")) << caminho.toStdString();
                  EXPECT_TRUE(corpo.contains("\"firebird\":true,"));
                  EXPECT_TRUE(corpo.endsWith(",\"logPerformance\":[]}")) << corpo.toStdString();
                  s_par->LimpaPedidos();

                  menu.miEntrarDemonstracao->trigger();
                  ProgramaTeste::Processa();
                  ASSERT_TRUE(EmDemonstracao()) << mensagens.join(" | ").toStdString();
                  // The thread would have been made by the login itself.
                  EXPECT_EQ(menu.EnvioDados.Thread(), nullptr);

                  online = false;
                  ASSERT_TRUE(menu.miVoltarMinhaGranja->isVisible());
                  menu.miVoltarMinhaGranja->trigger();
                  ProgramaTeste::Processa();
                  auto* login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
                  ASSERT_NE(login, nullptr) << mensagens.join(" | ").toStdString();
                  login->ebUsuario->setText(QStringLiteral("ADMINISTRADOR"));
                  login->ebSenha->setText(ProgramaTeste::kSenha);
                  ASSERT_TRUE(login->SelecionaGranja(QString::number(propria)));
                  login->btConfirmarClick();
                  ProgramaTeste::Processa();
                  ASSERT_EQ(menu.FormLoginAberto(), nullptr) << mensagens.join(" | ").toStdString();
                  EXPECT_EQ(menu.EnvioDados.Thread(), nullptr);
                  EXPECT_TRUE(s_par->Pedidos().isEmpty());
                  EXPECT_EQ(respostas.size(), 1);
                  percorreu = true;
              }),
              0);
    EXPECT_TRUE(percorreu);
}

}  // namespace
