/*
 * Tests the main menu window on one farm database, from the administrator's first password through
 * login, user rights, change of farm, calendar and partner integration to the messages for
 * functions that are not available. The menu and the checks share a single connection, so a test
 * can prepare rows, drive the window and read its effects directly. Work that would leave the
 * process, such as threads, internet checks and started programs, goes through hooks that the
 * tests replace. Time-driven steps are run by calling the timer handler by hand. Without an
 * administrator password the menu does not reach the login, so most tests store one first.
 */
#include "core/app/ComunicacaoParlavo.h"
#include "core/app/VersaoBanco.h"
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/sql/BancoUsuariosTeste.h"
#include "core/text/Mensagem.h"
#include "core/util/SenhaUsuario.h"
#include "support/BancoFazenda.h"
#include "support/ThreadRespostaFixa.h"
#include "core/util/SistemaIni.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/SenhaAdministrador.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"
#include "ui/main/RelatorioPalm.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Provides farms 1 and 2 and user 5, BIA, who may enter only farm 1. The administrator is left
// without a password, which the first test relies on.
class MenuProduto : public ::testing::Test {
protected:
    void SetUp() override {
        salvo = vdAplicacao;
        ContextoGranja = TGlobaisGranja();
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetSistema("10");
        vdAplicacao.SetNomeSistema("VANDOREL Mirel");
        // The application gets a pointer to the fixture's own connection; banco keeps the
        // ownership.
        vdAplicacao.SetADOConnection(&con());
        DefineFalhaLeituraAcessos(false);
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        using namespace BancoUsuariosTeste;
        // The two farms differ in calendar and naming so that a change of farm is visible: farm 1
        // has 'G' and 'M', which gives "Marrã", and farm 2 has 'S' and 'L', which gives "Leitoa"
        // and the running calendar.
        con().ExecutaComando("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flCalendario, flNome1) "
                             "VALUES (1, 'Granja Sol', 'G', 'M')");
        con().ExecutaComando("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flCalendario, flNome1) "
                             "VALUES (2, 'Granja Lua', 'S', 'L')");
        Usuario(con(), 5, "BIA", GeraHashSenha("bia12345", 1000));
        PermissaoGranja(con(), 5, 1, true);
        PermissaoGranja(con(), 5, 2, false);
    }
    // Runs before the members are destroyed, so the application has let go of the connection by
    // the time banco closes it. The message hook goes first because it captures the fixture.
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        vdAplicacao = salvo;
        ContextoGranja = TGlobaisGranja();
    }
    TvdConnection& con() { return banco.Conexao(); }
    void processa() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // Logs in through the real form. It expects the form to be open already, and a failed ASSERT
    // ends only this helper, so the messages printed at the end are the best hint why a login was
    // refused.
    void entra(TfmrMenu& menu, const QString& usuario, const QString& senha, const QString& granja) {
        processa();
        auto* form = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
        ASSERT_NE(form, nullptr);
        form->ebUsuario->setText(usuario);
        form->ebSenha->setText(senha);
        ASSERT_TRUE(form->SelecionaGranja(granja));
        form->btConfirmarClick();
        ASSERT_EQ(menu.FormLoginAberto(), nullptr) << mensagens.join(" | ").toStdString();
    }
    // Lists the captions as stored, with the & of the keyboard shortcut, so expected texts must
    // contain it too. Separators and hidden entries are left out.
    QStringList visiveis(QMenu* m) {
        QStringList r;
        for (QAction* a : m->actions())
            if (a->isVisible() && !a->isSeparator()) r << a->text();
        return r;
    }
    TvdAplicacao salvo;
    TAmbienteTeste amb;
    TBancoFazenda banco{amb};
    QStringList mensagens;
};

// Walks through a new database in order: the administrator chooses a password, the login opens,
// the farm's settings are loaded and closing logs the user out. Each stage needs the one before
// it.
TEST_F(MenuProduto, BancoNovoSenhaDoAdministradorLoginGranjaEJanela) {
    TfmrMenu menu;
    int encerrou = 0;
    menu.OnEncerrar = [&] { ++encerrou; };
    menu.show();
    processa();
    // No login form before the administrator has a password of his own.
    EXPECT_EQ(menu.FormLoginAberto(), nullptr);
    auto* senha = menu.findChild<TfmrSenhaAdministrador*>();
    ASSERT_NE(senha, nullptr);
    // Both fields hold the same text, so the refusal cannot come from a differing confirmation.
    senha->ebSenha->setText("curta");
    senha->ebConfirmacao->setText("curta");
    senha->accept();
    EXPECT_TRUE(senha->isVisible()) << "senha curta recusada";
    EXPECT_TRUE(AdministradorSemSenha(con()));
    senha->ebSenha->setText("N0va!Senha");
    senha->ebConfirmacao->setText("N0va!Senha");
    senha->accept();
    EXPECT_FALSE(AdministradorSemSenha(con()));
    // An empty password still does not open the door.
    processa();
    // The login opens after the password dialog has been accepted, once the events have run;
    // before that point the lookup would return null.
    auto* login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
    ASSERT_NE(login, nullptr);
    login->ebUsuario->setText("ADMINISTRADOR");
    login->ebSenha->setText("");
    login->SelecionaGranja("1");
    login->btConfirmarClick();
    EXPECT_NE(menu.FormLoginAberto(), nullptr);
    entra(menu, "ADMINISTRADOR", "N0va!Senha", "1");
    EXPECT_EQ(encerrou, 0);
    EXPECT_TRUE(vdAplicacao.SuperUsuario());
    EXPECT_EQ(vdAplicacao.GetEmpresa(), "1");
    // The filter text is what limits queries to the chosen farm, so it must follow the login at
    // once.
    EXPECT_EQ(FiltroEmpresa(ContextoGranja), "cdEmpresa = 1");
    EXPECT_EQ(ContextoGranja.Nome1.singular, QStringLiteral("Marrã"));
    EXPECT_EQ(menu.stDisponivel->text(), "VANDOREL Mirel  -  Granja Sol");
    QStringList botoes;
    for (const char* b : {"Menu1", "MenuManejo", "MenuFabrica", "MenuFarmacia", "MenuAlmoxarifado", "MenuFinanceiro"}) {
        auto* p = menu.findChild<QPushButton*>(b);
        ASSERT_NE(p, nullptr) << b;
        // isHidden() reports only the button's own state, whereas isVisible() would also depend on
        // the windows around it.
        if (!p->isHidden()) botoes << p->text();
    }
    EXPECT_EQ(botoes, (QStringList{"Minha &Granja", "&Manejo", "Fábrica de &Ração", "Farmá&cia", "&Almoxarifado",
                                   "&Financeiro"}));
    EXPECT_TRUE(visiveis(menu.PopupMenu1).contains("&Criar uma nova Granja"));
    EXPECT_TRUE(visiveis(menu.PopupMenu1).contains("Mudar de Granja"));
    // the model farm 0 is no farm to work in, as at the login
    EXPECT_EQ(visiveis(menu.mnMudarGranja), (QStringList{"1 - Granja Sol", "2 - Granja Lua"}));
    EXPECT_EQ(con().Executa("SELECT flLogado FROM evdUsuario WHERE cdUsuario = 0").next(), true);
    // Closing marks the user logged out.
    menu.close();
    // Read from the table after close(), because the logout is recorded there by the closing
    // window. The value is trimmed as the column may be padded.
    QSqlQuery q = con().Executa("SELECT flLogado FROM evdUsuario WHERE cdUsuario = 0");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), "N");
}

// An ordinary user sees fewer entries and is held to the permitted farms. The test goes from a
// refused change to a permitted one and then to all farms, and each step starts from the farm the
// previous one left.
TEST_F(MenuProduto, UsuarioComumTrocaDeGranjaSoComPermissao) {
    using namespace BancoUsuariosTeste;
    // Needed although BIA is the one who logs in: while the administrator has no password, the
    // menu asks for that instead of opening the login.
    GravaHashSenhaUsuario(con(), "0", GeraHashSenha("Adm!n2024", 1000));
    // Registers the finance window as an access item and denies it to user 5. The management
    // window gets no such denial and serves as the counterexample below.
    Item(con(), 40, 1, "fmrFinanceiro", "M", "Financeiro");
    Permissao(con(), 5, 40, false);
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.show();
    entra(menu, "BIA", "bia12345", "1");
    EXPECT_FALSE(vdAplicacao.SuperUsuario());
    // Collects hidden entries by the form name they carry as a property, which does not change
    // with the caption. Entries without that property open no form and are skipped.
    QStringList escondidos;
    for (QMenu* m : menu.findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->property("vdFormName").isValid() && !a->isVisible()) escondidos << a->property("vdFormName").toString();
    EXPECT_TRUE(escondidos.contains("fmrFinanceiro"));
    EXPECT_FALSE(escondidos.contains("fmrManejo"));
    EXPECT_FALSE(visiveis(menu.PopupMenu1).contains("&Criar uma nova Granja"));
    // Farm 2 is denied: message, farm 1 stays with its settings.
    mensagens.clear();
    EXPECT_FALSE(menu.MudaDeGranja("2", "Granja Lua"));
    // An ASSERT, because the next line reads the first element and must not run on an empty list.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("O usuário não tem permissão para entrar nesta granja!")));
    EXPECT_EQ(vdAplicacao.GetEmpresa(), "1");
    EXPECT_EQ(ContextoGranja.Nome1.singular, QStringLiteral("Marrã"));
    // Allowed now: the globals follow the farm, and the calendar it keeps.
    con().ExecutaComando("UPDATE evdAcessoUsuario SET flPermissao = 'S' WHERE cdUsuario = 5 AND cdItemAcesso = 2002");
    // The same call that was refused above now succeeds; only the permission row has changed, so
    // the right is read again at each change of farm and not kept from the login.
    EXPECT_TRUE(menu.MudaDeGranja("2", "Granja Lua"));
    EXPECT_EQ(vdAplicacao.GetEmpresa(), "2");
    EXPECT_EQ(FiltroEmpresa(ContextoGranja), "cdEmpresa = 2");
    EXPECT_EQ(ContextoGranja.Nome1.singular, QStringLiteral("Leitoa"));
    EXPECT_TRUE(menu.calCorrido->isChecked());
    // All farms: the farm filter and the entries that write into one farm hidden.
    EXPECT_TRUE(menu.MudaDeGranja("0", "GRANJA MODELO"));
    // Farm 0 stands for all farms: the comparison changes from = to >=, which lets each code from
    // 0 upwards through.
    EXPECT_EQ(FiltroEmpresa(ContextoGranja), "cdEmpresa >= 0");
    EXPECT_TRUE(ContextoGranja.Consolidado());
    EXPECT_FALSE(visiveis(menu.PopupMenu1).contains("Localidades"));
}

// The data repair is for Access files: on this Firebird database it stays hidden even for the
// administrator, whose rights show every other entry, and after a change of farm.
TEST_F(MenuProduto, ReparoDeDadosSoNumBancoAccess) {
    GravaHashSenhaUsuario(con(), "0", GeraHashSenha("Adm!n2024", 1000));
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.show();
    entra(menu, "ADMINISTRADOR", "Adm!n2024", "1");
    // Shows that the utilities menu is filled, so the absence of the repair entry below is not
    // just the result of an empty menu.
    EXPECT_TRUE(visiveis(menu.PopupUtilitarios).contains("&Emissão de Calendário"));
    EXPECT_FALSE(visiveis(menu.PopupUtilitarios).contains("Reparar banco de dados"));
    EXPECT_TRUE(menu.MudaDeGranja("2", "Granja Lua"));
    EXPECT_FALSE(visiveis(menu.PopupUtilitarios).contains("Reparar banco de dados"));
}

// Farm 1 starts with calendar 'G', so finding 'S' in the application and in the table proves that
// the choice was both applied and stored.
TEST_F(MenuProduto, CalendarioEscolhidoGravaNaGranja) {
    GravaHashSenhaUsuario(con(), "0", GeraHashSenha("Adm!n2024", 1000));
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.show();
    entra(menu, "ADMINISTRADOR", "Adm!n2024", "1");
    menu.calCorrido->trigger();
    // Runs the window's periodic handler by hand, so the test does not have to wait for the real
    // timer.
    menu.Timer1Timer();
    EXPECT_EQ(vdAplicacao.TipoCalendario(), QLatin1Char('S'));
    QSqlQuery q = con().Executa("SELECT flCalendario FROM emrEmpresa WHERE cdEmpresa = 1");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "S");
}

// After login the installation report starts; the window's timer collects the finished
// thread's answer and hands it to the update offer.
TEST_F(MenuProduto, RelatorioDeInstalacaoIniciaNoLoginEOTimerColheAResposta) {
    GravaHashSenhaUsuario(con(), "0", GeraHashSenha("Adm!n2024", 1000));
    // Switches on the automatic update check before the menu is created, so the login finds it
    // active.
    GravaIniSistema(QStringLiteral("AtualizacaoVersao"), QStringLiteral("VerificaAtualizacaoAuto"), QStringLiteral("S"));
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.OnConectadoInternet = [] { return true; };
    // Only observes the thread: ownership passes to EnvioDados with the returned unique_ptr. The
    // pointer is used until the answer is collected and not afterwards.
    TThreadRespostaFixa* thread = nullptr;
    menu.EnvioDados.CriaThreadEnvio = [&]() -> std::unique_ptr<IThreadEnvioDados> {
        auto t = std::make_unique<TThreadRespostaFixa>(QStringLiteral("{\"ok\":true}"));
        thread = t.get();
        return t;
    };
    menu.EnvioDados.UsuarioAdministrador = [] { return true; };
    QStringList respostas;
    menu.EnvioDados.ProcessaRespostaAtualizacao = [&](const QString& r) { respostas << r; };
    menu.show();
    entra(menu, "ADMINISTRADOR", "Adm!n2024", "1");
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(menu.EnvioDados.AguardandoResposta());
    menu.Timer1Timer();
    EXPECT_TRUE(respostas.isEmpty());  // still running
    // The thread is first allowed to finish and then waited for. Without the wait the next tick
    // could still find it running, and the result would depend on timing.
    thread->Libera();
    thread->AguardaFim();
    menu.Timer1Timer();
    EXPECT_EQ(respostas, QStringList{QStringLiteral("{\"ok\":true}")});
    // The answer must be handed over once and the wait ended, otherwise a later tick would deliver
    // it again.
    EXPECT_FALSE(menu.EnvioDados.AguardandoResposta());
}

// With a partner integration system available, the login asks Parlavo for every farm's last
// confirmed synchronisation (operation 0, the farm's GUID); without one, or offline, nothing starts.
TEST_F(MenuProduto, ConfirmacoesDeSincronizacaoAposOLogin) {
    GravaHashSenhaUsuario(con(), "0", GeraHashSenha("Adm!n2024", 1000));
    // The program must exist as a file in the folder given to Parlavo; its content does not matter
    // because the starter below is replaced.
    QDir().mkpath(amb.Pasta() + "bin");
    amb.EscreveArquivo("bin/parlavo", "#");
    Parlavo::DefinePastaPrograma(amb.Pasta() + "bin");
    std::vector<Parlavo::TComando> iniciados;
    // Records each command and reports success without starting a process. It captures a local
    // list, so it has to be removed before the test ends.
    Parlavo::DefineIniciador([&](const Parlavo::TComando& c) {
        iniciados.push_back(c);
        return true;
    });
    con().ExecutaComando("UPDATE emrConfig SET nuSerie = '4711'");
    con().ExecutaComando("INSERT INTO emrIntegracaoSistema (cdIntegracaoSistema, nmSistema, flIntegracaoDisponivel) "
                         "VALUES (1, 'Parceiro', 'S')");
    QStringList guids;
    // Has no condition, so the model farm 0 is included. The order by farm code is the order in
    // which the commands are compared below.
    QSqlQuery q = con().Executa("SELECT GUID FROM emrEmpresa ORDER BY cdEmpresa");
    while (q.next()) guids << q.value(0).toString().trimmed();
    bool online = true;
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.OnConectadoInternet = [&] { return online; };
    menu.show();
    entra(menu, "ADMINISTRADOR", "Adm!n2024", "1");
    // Stops the test if the numbers differ, because the loop uses the same index in both lists.
    ASSERT_EQ(int(iniciados.size()), int(guids.size()));
    for (size_t i = 0; i < iniciados.size(); ++i) {
        EXPECT_EQ(iniciados[i].programa, amb.Pasta() + "bin/parlavo");
        // Position 0 holds the operation, 1 the serial number stored above and 8 the farm's GUID.
        // value() gives an empty string for a missing position, so a short list fails the
        // comparison instead of crashing.
        EXPECT_EQ(iniciados[i].argumentos.value(0), "0");
        EXPECT_EQ(iniciados[i].argumentos.value(1), "4711");
        EXPECT_EQ(iniciados[i].argumentos.value(8), guids[int(i)]);
    }
    iniciados.clear();
    online = false;
    // Repeats the step that started the requests at login. First only the internet is gone, then
    // only the available system, so each condition is shown to be enough to stop them.
    menu.ConfiguraItensIntegracao();
    EXPECT_TRUE(iniciados.empty()) << "sem internet";
    online = true;
    con().ExecutaComando("UPDATE emrIntegracaoSistema SET flIntegracaoDisponivel = 'N'");
    menu.ConfiguraItensIntegracao();
    EXPECT_TRUE(iniciados.empty()) << "sem sistema de integração disponível";
    // Starter and folder are global to Parlavo, so both are reset for the tests that follow.
    Parlavo::DefineIniciador(nullptr);
    Parlavo::DefinePastaPrograma({});
}

TEST_F(MenuProduto, BancoMaisNovoNaoAbre) {
    con().ExecutaComando("UPDATE emrRelease SET nuRelease = '9.0.0.0'");
    TfmrMenu menu;
    int encerrou = 0;
    menu.OnEncerrar = [&] { ++encerrou; };
    menu.show();
    processa();
    EXPECT_EQ(encerrou, 1);
    EXPECT_EQ(menu.FormLoginAberto(), nullptr);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Os dados do sistema estão numa versão superior")));
}

// A database newer than the program: an administrator's installation report is awaited and
// its answer goes to the update offer with the database's version; the refusal shows only
// when the offer had nothing newer (or nobody could be offered anything).
struct CasoOfertaBanco {
    // Becomes the last part of the test's name, so it may hold only letters and digits and must be
    // different for each case.
    const char* nome;
    bool administrador;
    // The answer the replaced question gives back: true means that something newer was offered,
    // and the refusal is then left out.
    bool ofertaMaisNova;
    int perguntas;
    bool recusa;
};

class OfertaBancoMaisNovo : public MenuProduto, public ::testing::WithParamInterface<CasoOfertaBanco> {
protected:
    // The question hook captures locals of the test body and must not outlive it. It is removed
    // before the shared clean-up of the base fixture.
    void TearDown() override {
        DefinePerguntaAtualizarVersao(nullptr);
        MenuProduto::TearDown();
    }
};

TEST_P(OfertaBancoMaisNovo, AguardaARespostaEPergunta) {
    const CasoOfertaBanco& c = GetParam();
    con().ExecutaComando("UPDATE emrRelease SET nuRelease = '9.0.0.0'");
    QList<QStringList> perguntas;
    DefinePerguntaAtualizarVersao([&](const QString& resposta, const QString& versaoBanco) {
        perguntas << QStringList{resposta, versaoBanco};
        return c.ofertaMaisNova;
    });
    TfmrMenu menu;
    int encerrou = 0;
    menu.OnEncerrar = [&] { ++encerrou; };
    menu.EnvioDados.ConectadoInternet = [] { return true; };
    menu.EnvioDados.UsuarioAdministrador = [&] { return c.administrador; };
    // Hands over a thread that has already finished, so the start, which waits for the answer,
    // goes on at once and the test does not depend on timing.
    menu.EnvioDados.CriaThreadEnvio = []() -> std::unique_ptr<IThreadEnvioDados> {
        auto t = std::make_unique<TThreadRespostaFixa>(QStringLiteral("{\"success\":true}"));
        t->Libera();
        t->AguardaFim();
        return t;
    };
    menu.show();
    processa();
    EXPECT_EQ(encerrou, 1);
    // Checked as an ASSERT because the next line reads the first entry whenever a question is
    // expected.
    ASSERT_EQ(perguntas.size(), c.perguntas);
    if (c.perguntas) EXPECT_EQ(perguntas[0], (QStringList{QStringLiteral("{\"success\":true}"), QStringLiteral("9.0.0.0")}));
    // The emptiness test comes first, so the first message is read only if there is one; with no
    // message the result is false, as the case with an offer expects.
    EXPECT_EQ(!mensagens.isEmpty() && mensagens[0].startsWith(QStringLiteral("Os dados do sistema estão numa versão superior")), c.recusa)
        << mensagens.join(" | ").toStdString();
}

// The administrator is asked once, and the refusal follows only when nothing newer was offered.
// The ordinary user is not asked although the hook would answer true, so the refusal appears.
INSTANTIATE_TEST_SUITE_P(MenuProduto, OfertaBancoMaisNovo,
                         ::testing::Values(CasoOfertaBanco{"AdministradorComOferta", true, true, 1, false},
                                           CasoOfertaBanco{"AdministradorSemOferta", true, false, 1, true},
                                           CasoOfertaBanco{"UsuarioComum", false, true, 0, true}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Functions without a subsystem behind them must say so when chosen instead of doing nothing.
TEST_F(MenuProduto, FuncaoSemSubsistemaAvisa) {
    GravaHashSenhaUsuario(con(), "0", GeraHashSenha("Adm!n2024", 1000));
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.show();
    entra(menu, "ADMINISTRADOR", "Adm!n2024", "1");
    mensagens.clear();
    EXPECT_EQ(menu.AbreFormulario("fmrExportadorSaidasPlantel"), nullptr);
    EXPECT_EQ(mensagens, QStringList{MensagemFuncaoIndisponivel()});
    // Costuras() gives the object names of the entries concerned, so the loop follows that list by
    // itself. The messages are cleared each time, so one trigger must give exactly one message.
    for (const QString& nome : menu.Costuras()) {
        mensagens.clear();
        menu.findChild<QAction*>(nome)->trigger();
        EXPECT_EQ(mensagens, QStringList{MensagemFuncaoIndisponivel()}) << nome.toStdString();
    }
}

// Utilitários › "Palm® - Relatório do sincronismo": the no-data message on an empty table, the
// rows the handheld's synchronisation wrote on a filled one.
TEST_F(MenuProduto, RelatorioDoSincronismoDoPalm) {
    GravaHashSenhaUsuario(con(), "0", GeraHashSenha("Adm!n2024", 1000));
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.show();
    entra(menu, "ADMINISTRADOR", "Adm!n2024", "1");
    QAction* palm = menu.findChild<QAction*>(QStringLiteral("RelatrioPALM1Click"));
    ASSERT_NE(palm, nullptr);
    EXPECT_EQ(palm->text(), QStringLiteral("Palm® - Relatório do sincronismo"));
    // The entry must not be among those that only show the "unavailable" message, since it opens a
    // real report.
    EXPECT_FALSE(menu.Costuras().contains(QStringLiteral("RelatrioPALM1Click")));
    mensagens.clear();
    palm->trigger();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não foram encontradas informações para os parâmetros informados.")});

    con().ExecutaComando("INSERT INTO EmrRelatorioPalm (cdFase, flTipo, ID, DataOperacaoPalm) VALUES (2, 'P', 'MATRIZ 1020', '2025-03-04')");
    con().ExecutaComando("INSERT INTO EmrRelatorioPalm (cdFase, flTipo, ID, DataOperacaoPalm) VALUES (4, 'L', 'LOTE 7', '2025-03-05')");
    mensagens.clear();
    TDocumentoRelatorio doc;
    // Calls the report directly with a callback that copies the document out of the preview, so
    // its text can be examined after the call has returned.
    EXPECT_TRUE(ImprimeRelatorioPalm(&menu, con(), [&](TfvdFormPreview2002& p) { doc = p.Documento(); }));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    // Page 0 is read next, so the test has to stop here if the report came out empty.
    ASSERT_GT(doc.NumPaginas(), 0);
    const QString texto = doc.Textos(0).join(QLatin1Char('|'));
    EXPECT_TRUE(texto.contains(QStringLiteral("Palm® - Relatório do sincronismo"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("MATRIZ 1020"))) << texto.toStdString();
    // The table holds 2025-03-04 and the report prints the day first.
    EXPECT_TRUE(texto.contains(QStringLiteral("04/03/2025"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("LOTE 7"))) << texto.toStdString();
    // Neither inserted row contains this word, so it has to come from the report itself.
    EXPECT_TRUE(texto.contains(QStringLiteral("Maternidade"))) << texto.toStdString();
}

// Traces the rule by charge and mains power. At 16 without mains nothing happens; at 15, 10 and 7
// on mains there is a warning; at 7 without mains a warning and closing; at 5 without mains
// closing alone, and at 5 on mains neither. A reading of 255 must not trigger anything.
TEST(Bateria, AvisosPorCarga) {
    struct {
        int carga;
        bool tomada, aviso, fecha;
    } casos[] = {{16, false, false, false}, {15, true, true, false}, {10, true, true, false}, {7, false, true, true},
                 {7, true, true, false},    {5, false, false, true}, {5, true, false, false}, {255, false, false, false}};
    for (auto c : casos) {
        const TAvisoBateria a = AvaliaBateria(c.carga, c.tomada);
        EXPECT_EQ(a.aviso, c.aviso) << c.carga << c.tomada;
        EXPECT_EQ(a.fecha, c.fecha) << c.carga << c.tomada;
    }
}

// Draws the menu after a normal login, on a farm 1 renamed and given all four production phases,
// and checks that the central panel is shown.
TEST_F(MenuProduto, ImagemNaGranjaDemonstracao) {
    con().ExecutaComando("UPDATE emrEmpresa SET nmEmpresa = 'Granja Demonstração', flReproducao = 'S', "
                         "flMaternidade = 'S', flCreche = 'S', flTerminacao = 'S' WHERE cdEmpresa = 1");
    GravaHashSenhaUsuario(con(), "0", GeraHashSenha("Adm!n2024", 1000));
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.show();
    entra(menu, "ADMINISTRADOR", "Adm!n2024", "1");
    menu.resize(1280, 800);
    processa();
    EXPECT_FALSE(menu.pnPainelCentral->isHidden()) << mensagens.join(" | ").toStdString();
    const QPixmap imagem = menu.grab();
    EXPECT_EQ(imagem.width(), 1280);
    // The picture is saved only when the variable names a folder; the checks above run either way.
    const QString pasta = qEnvironmentVariable("MIREL_CAPTURAS");
    if (!pasta.isEmpty()) EXPECT_TRUE(imagem.save(pasta + "/fmrMenu_demonstracao.png"));
}

}  // namespace
