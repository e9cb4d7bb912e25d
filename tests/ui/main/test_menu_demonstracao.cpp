/*
 * Exercises the main menu window around its demonstration mode: entering and leaving it, the first
 * start on a new database, the partner entries, the export after login and the closing countdown.
 * The menu tests share a fixture with two databases, bdmr.fdb for the user and
 * bdmrDemonstracao.fdb, and one main connection that the menu moves between them. Effects are read
 * back through each database's own connection, so they can be checked wherever the menu currently
 * is. A typical test prepares rows, sets the menu's hooks, shows it, logs in and then inspects
 * widgets and tables. The last test goes through the whole program start instead, without the
 * fixture.
 */
#include "core/app/ConfiguracaoIntegradora.h"
#include "core/app/PrimeiraExecucao.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/GlobaisGranja.h"
#include "core/app/GranjaDemonstracao.h"
#include "core/app/vdAplicacao.h"
#include "core/db/MetodosBanco.h"
#include "core/db/vdConnection.h"
#include "core/sql/BancoUsuariosTeste.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/util/SenhaUsuario.h"
#include "core/util/SistemaIni.h"
#include "support/BancoFazenda.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/SenhaAdministrador.h"
#include "ui/main/fmrEntradaSistema.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"
#include "ui/main/fvdFormTimer.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The menu opens the farm creation by name ("fmrCadGranjaIAE", a window of the maintenance
// library, not linked here); this dialog stands in for it under that name: its confirm creates
// the farm by name and reports its code as the window does.
class TCriacaoGranjaTeste : public QDialog {
public:
    using QDialog::QDialog;
    // Creates the farm on the application's current main connection, so the database it lands in
    // is the one the menu is on at that moment. The code must be in the property before accept()
    // tells the opener that the dialog is done.
    void Confirma(const QString& nome) {
        setProperty("cdEmpresa", CriaNovaGranja(*vdAplicacao.GetADOConnection(), nome));
        accept();
    }
};

// The user's database (bdmr.fdb) and the demonstration database beside it, the main
// connection switching between them through the application's hooks.
class MenuDemonstracao : public ::testing::Test {
protected:
    // Starts from fresh globals and the user's database. The application object is copied first
    // because the calls below overwrite its database type, names, connection and hooks; TearDown
    // puts the copy back.
    void SetUp() override {
        salvo = vdAplicacao;
        ContextoGranja = TGlobaisGranja();
        DefineEmDemonstracao(false);
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetSistema("10");
        vdAplicacao.SetNomeSistema("VANDOREL Mirel");
        // A connection of its own, separate from usuario.Conexao(): the menu can redirect this one
        // while the tests go on reading the user's tables through the other.
        principal = usuario.NovaConexao("principal");
        vdAplicacao.SetADOConnection(principal.get());
        // Each of the two hooks only rewrites the connection string. Which of them runs decides
        // the database, and naDemonstracao() reads the outcome from that same string.
        vdAplicacao.OnConfigurarConexao = [this](TvdConnection& c) {
            c.SetConnectionString("DbName=" + usuario.Caminho());
        };
        vdAplicacao.OnConfigurarConexaoDemo = [this](TvdConnection& c) {
            c.SetConnectionString("DbName=" + demo.Caminho());
        };
        DefineFalhaLeituraAcessos(false);
        // The name registered here has the leading T of the class, while the menu asks for the
        // window without it. The registration is static, so TearDown has to take it out again.
        TRegistroFormularios::RegisterClass("TfmrCadGranjaIAE", [](QWidget* dono) -> QWidget* { return new TCriacaoGranjaTeste(dono); });
        // Answers 1 to each message in place of a user and keeps its text, so a test can compare
        // the exact messages and a failed assertion can print them.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        PreencheBancoDemonstracao(demo.Conexao());
        // The last update is placed 20 days before today, counted from the current date so that
        // the test does not depend on the day it runs. Entering the demonstration moves its dates
        // by that distance: the export of 2026-01-10 is later expected on 2026-01-30.
        demo.Conexao().ExecutaComando(QStringLiteral("UPDATE emrConfig SET dtUltimaAtualizacao = '%1'")
                                          .arg(QDate::currentDate().addDays(-20).toString(Qt::ISODate)));
        // The same export row goes into both databases. After a visit, a moved date in one and an
        // unchanged date in the other show which database was touched.
        for (TvdConnection* c : {&usuario.Conexao(), &demo.Conexao()})
            c->ExecutaComando("INSERT INTO emrExportacao (cdExportacao, cdEmpresa, dtExportacao) VALUES (1, 0, '2026-01-10')");
    }
    // The message hook captures this fixture, so it must be gone before the fixture is. The
    // application object still holds the raw pointer to the main connection between the reset and
    // the assignment after it; no database work may be put between those two lines.
    void TearDown() override {
        TRegistroFormularios::RemoveClass("TfmrCadGranjaIAE");
        DefineRespostaMensagens(nullptr);
        DefineEmDemonstracao(false);
        principal.reset();
        vdAplicacao = salvo;
        ContextoGranja = TGlobaisGranja();
    }
    // Gives the user's database a farm 1 and the administrator a password. With both in place the
    // menu starts at the login; tests that skip this call get the first-run options instead.
    void comGranjas() {
        using namespace BancoUsuariosTeste;
        usuario.Conexao().ExecutaComando("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (1, 'Granja Sol')");
        GravaHashSenhaUsuario(usuario.Conexao(), "0", GeraHashSenha("Adm!n2024", 1000));
    }
    // Handling one event can queue another, such as a window opened by a zero timer. Several
    // rounds let such chains finish, where a single pass could stop halfway.
    void processa() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // Logs in as administrator to farm 1 and needs comGranjas() to have run. A failed ASSERT
    // leaves only this helper, not the calling test; the login form being gone at the end is the
    // sign of success.
    void entra(TfmrMenu& menu) {
        processa();
        auto* form = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
        ASSERT_NE(form, nullptr) << mensagens.join(" | ").toStdString();
        form->ebUsuario->setText("ADMINISTRADOR");
        form->ebSenha->setText("Adm!n2024");
        ASSERT_TRUE(form->SelecionaGranja("1"));
        form->btConfirmarClick();
        ASSERT_EQ(menu.FormLoginAberto(), nullptr) << mensagens.join(" | ").toStdString();
    }
    // Reads the first column of the first row. Trimming removes the padding of fixed-length
    // columns, and the marker text keeps "no row" distinct from an empty value.
    static QString um(TvdConnection& c, const QString& sql) {
        QSqlQuery q = c.Executa(sql);
        return q.next() ? q.value(0).toString().trimmed() : QStringLiteral("<nenhuma>");
    }
    QString dataExportacao(TvdConnection& c) {
        return um(c, "SELECT dtExportacao FROM emrExportacao WHERE cdExportacao = 1");
    }
    // Judged by the connection string and not by the application's flag, so tests can check the
    // two separately and notice if they disagree.
    bool naDemonstracao() const { return principal->ConnectionString().contains("bdmrDemonstracao"); }
    // Finds an open dialog of the given type among the menu's children at any depth. Visibility is
    // tested because a closed dialog may still exist as a hidden child; null means that none is
    // open.
    template <class T>
    T* dialogo(TfmrMenu& menu) {
        processa();
        for (T* d : menu.findChildren<T*>())
            if (d->isVisible()) return d;
        return nullptr;
    }

    TvdAplicacao salvo;
    // Declared before the databases because they are built on it: members are constructed in this
    // order and destroyed in reverse, so the environment outlives both.
    TAmbienteTeste amb;
    TBancoFazenda usuario{amb, "bdmr.fdb"};
    TBancoFazenda demo{amb, "bdmrDemonstracao.fdb"};
    // Owned here, while vdAplicacao only receives the raw pointer.
    std::unique_ptr<TvdConnection> principal;
    QStringList mensagens;
};

// Follows a round trip: login, entry into the demonstration, a return that is cancelled, and a
// return that is completed. The order matters, since the cancelled return must leave a state from
// which the second one still works.
TEST_F(MenuDemonstracao, EntraPeloMenuEVoltaPeloLogin) {
    comGranjas();
    TfmrMenu menu;
    // Set before show(), because the menu can already decide to end the program during its start.
    // Here the end of the program has no effect on the test process.
    menu.OnEncerrar = [] {};
    menu.show();
    entra(menu);
    ASSERT_TRUE(menu.miEntrarDemonstracao->isVisible());
    EXPECT_FALSE(menu.miVoltarMinhaGranja->isVisible());

    menu.miEntrarDemonstracao->trigger();
    ASSERT_TRUE(naDemonstracao()) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(TfvdFormMenu2002::EmDemonstracao());
    // Code 1 is also the code of the user's own farm, so this check alone would not prove the
    // change; the farm name that follows does.
    EXPECT_EQ(vdAplicacao.GetEmpresa(), "1");
    EXPECT_EQ(vdAplicacao.GetNomeEmpresa(), NomeGranjaDemonstracao);
    EXPECT_FALSE(vdAplicacao.SuperUsuario()) << "a demonstração não entra como administrador";
    EXPECT_EQ(menu.stDisponivel->text(), "VANDOREL Mirel  -  " + NomeGranjaDemonstracao);
    EXPECT_FALSE(menu.miEntrarDemonstracao->isVisible());
    EXPECT_TRUE(menu.miVoltarMinhaGranja->isVisible());
    EXPECT_FALSE(menu.miMudarGranja->isVisible());
    EXPECT_FALSE(menu.LoginPendente());
    // The demonstration's dates moved; the user's database only got the logout.
    EXPECT_EQ(dataExportacao(demo.Conexao()), "2026-01-30");
    EXPECT_EQ(dataExportacao(usuario.Conexao()), "2026-01-10");
    EXPECT_EQ(um(usuario.Conexao(), "SELECT flLogado FROM evdUsuario WHERE cdUsuario = 0"), "N");

    // Leaving: the login of the user's database; cancelled, the demonstration stays.
    menu.miVoltarMinhaGranja->trigger();
    // The login opened by the return is reached through the event loop, so the events must run
    // before the form is looked up.
    processa();
    auto* login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
    ASSERT_NE(login, nullptr);
    // The visit did not replace the last user and farm: the login proposes them.
    EXPECT_EQ(login->ebUsuario->text(), "ADMINISTRADOR");
    EXPECT_EQ(login->cdEmpresa(), "1");
    // While the login is open the main connection is already back on the user's database, since
    // the login has to check the user there. Rejecting it must therefore switch the connection to
    // the demonstration again.
    EXPECT_FALSE(naDemonstracao());
    login->reject();
    processa();
    EXPECT_TRUE(naDemonstracao());
    EXPECT_TRUE(TfvdFormMenu2002::EmDemonstracao());

    menu.miVoltarMinhaGranja->trigger();
    // This time the login is confirmed, so the flag, the administrator's rights, the farm name and
    // both menu entries must all return to their state before the visit.
    entra(menu);
    EXPECT_FALSE(naDemonstracao());
    EXPECT_FALSE(TfvdFormMenu2002::EmDemonstracao());
    EXPECT_TRUE(vdAplicacao.SuperUsuario());
    EXPECT_EQ(vdAplicacao.GetNomeEmpresa(), "Granja Sol");
    EXPECT_TRUE(menu.miEntrarDemonstracao->isVisible());
    EXPECT_FALSE(menu.miVoltarMinhaGranja->isVisible());
    EXPECT_EQ(dataExportacao(usuario.Conexao()), "2026-01-10");
    menu.close();
}

// Each case sets at most one of the two conditions, so a hidden entry can be traced to a single
// cause; the first case, with neither, shows that the entry appears by default.
TEST_F(MenuDemonstracao, DemonstracaoEscondidaParaIntegradoraOuFormCustom) {
    comGranjas();
    struct {
        bool integradora, formCustom, visivel;
    } casos[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : casos) {
        // The cases share one database and one folder. What an earlier case left, the partner row
        // here and the file below, must go first or it would hide the entry in the next case too.
        usuario.Conexao().ExecutaComando("DELETE FROM emrConfigIntegradora WHERE nmIntegradora <> ''");
        if (c.integradora)
            usuario.Conexao().ExecutaComando("INSERT INTO emrConfigIntegradora (nmIntegradora) VALUES ('Varnel')");
        QFile::remove(amb.Arquivo("form.custom"));
        if (c.formCustom) amb.EscreveArquivo("form.custom", "");
        TfmrMenu menu;
        menu.OnEncerrar = [] {};
        menu.show();
        entra(menu);
        EXPECT_EQ(menu.miEntrarDemonstracao->isVisible(), c.visivel) << c.integradora << c.formCustom;
        menu.close();
    }
}

// Runs the four answers of the first-run dialog against the same database. The flags beside each
// answer are the expected results: main connection on the demonstration, farm creation open,
// program ended.
TEST_F(MenuDemonstracao, PrimeiraExecucaoOferecePrimeiraGranjaOuDemonstracao) {
    // A new database: only the model row 0, and an administrator without a password.
    struct {
        TOpcaoEntradaSistema opcao;
        bool demonstracao, novaGranja, encerra;
    } casos[] = {{TOpcaoEntradaSistema::Demonstracao, true, false, false},
                 {TOpcaoEntradaSistema::NovaGranja, false, true, false},
                 {TOpcaoEntradaSistema::RestaurarCopia, false, true, false},
                 {TOpcaoEntradaSistema::Cancelar, false, false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.opcao));
        mensagens.clear();
        TfmrMenu menu;
        int encerrou = 0;
        // Counts the calls instead of ending anything, so the test can tell "ended once" from "not
        // ended" and from "ended twice".
        menu.OnEncerrar = [&] { ++encerrou; };
        menu.show();
        auto* opcoes = dialogo<TfmrEntradaSistema>(menu);
        ASSERT_NE(opcoes, nullptr);
        EXPECT_EQ(opcoes->windowTitle(), "O que você deseja fazer?");
        EXPECT_EQ(menu.FormLoginAberto(), nullptr) << "nada de login antes da escolha";
        opcoes->Escolhe(c.opcao);
        processa();
        EXPECT_EQ(naDemonstracao(), c.demonstracao);
        EXPECT_EQ(encerrou, c.encerra ? 1 : 0);
        // Looked up for each answer, also for those that must not open it: a null pointer is the
        // expected result for Demonstracao and Cancelar.
        auto* nova = dialogo<TCriacaoGranjaTeste>(menu);
        EXPECT_EQ(nova != nullptr, c.novaGranja);
        // Choosing to restore a copy shows the "function unavailable" message once and then
        // continues to the farm creation, which is why this case also has novaGranja set.
        if (c.opcao == TOpcaoEntradaSistema::RestaurarCopia)
            EXPECT_EQ(mensagens, QStringList{MensagemFuncaoIndisponivel()});
        if (nova) {
            // The dialog writes through the menu's main connection and the next check reads
            // through usuario, so finding the row proves that the farm went into the user's
            // database.
            nova->Confirma("Granja Nova");
            processa();
            EXPECT_EQ(um(usuario.Conexao(), "SELECT COUNT(*) FROM emrEmpresa WHERE nmEmpresa = 'Granja Nova'"), "1");
            // Then the ordinary start: the administrator's password first.
            EXPECT_NE(dialogo<TfmrSenhaAdministrador>(menu), nullptr);
            // Takes the new farm out again, its dependent rows before the farm itself. Row 0 is
            // kept by the condition, so the next case again finds a database with only the model
            // row.
            usuario.Conexao().ExecutaComando("DELETE FROM emrMetaSuino WHERE cdEmpresa > 0");
            usuario.Conexao().ExecutaComando("DELETE FROM emrEmpresa WHERE cdEmpresa > 0");
        }
        // The main connection outlives the menu, and after the Demonstracao case it points at the
        // demonstration. It has to be back on the user's database before the next menu starts.
        menu.TrocaConexaoPrincipal(0, true);
        menu.close();
    }
}

// Cancelling the first farm has two outcomes. Without a partner the menu falls back to the
// demonstration; with one the demonstration is not available, so the program ends.
TEST_F(MenuDemonstracao, PrimeiraGranjaCanceladaAbreDemonstracaoOuEncerra) {
    struct {
        bool integradora, demonstracao;
    } casos[] = {{false, true}, {true, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.integradora);
        usuario.Conexao().ExecutaComando("DELETE FROM emrConfigIntegradora WHERE nmIntegradora <> ''");
        if (c.integradora)
            usuario.Conexao().ExecutaComando("INSERT INTO emrConfigIntegradora (nmIntegradora) VALUES ('Varnel')");
        TfmrMenu menu;
        int encerrou = 0;
        menu.OnEncerrar = [&] { ++encerrou; };
        menu.show();
        // The way to the farm creation differs: without a partner it is chosen in the options
        // dialog, with one it opens directly and the options must not appear.
        if (!c.integradora) {
            auto* opcoes = dialogo<TfmrEntradaSistema>(menu);
            ASSERT_NE(opcoes, nullptr);
            opcoes->Escolhe(TOpcaoEntradaSistema::NovaGranja);
        } else {
            EXPECT_EQ(dialogo<TfmrEntradaSistema>(menu), nullptr) << "integradora: direto para a primeira granja";
        }
        auto* nova = dialogo<TCriacaoGranjaTeste>(menu);
        ASSERT_NE(nova, nullptr);
        nova->reject();
        processa();
        EXPECT_EQ(naDemonstracao(), c.demonstracao);
        EXPECT_EQ(encerrou, c.demonstracao ? 0 : 1);
        menu.TrocaConexaoPrincipal(0, true);
        menu.close();
    }
}

// Checks the entries a partner configuration brings to the menu, then takes the conditions away
// one after another. The steps build on each other; the dropped table must stay last because
// nothing can be configured after it.
TEST_F(MenuDemonstracao, LogoEEntradasDaIntegradora) {
    comGranjas();
    // Row 0 gets the flags as well as farm 1, because the test later changes to farm 0. The Norvia
    // entry disappearing there is then due to the farm choice and not to a missing flag.
    usuario.Conexao().ExecutaComando("UPDATE emrEmpresa SET flUtilizaExportadorOsmarin = 'S', "
                                     "flUtilizaExportadorNorviaQalvi = 'S' WHERE cdEmpresa IN (0, 1)");
    usuario.Conexao().ExecutaComando("INSERT INTO emrConfigIntegradora (nmIntegradora, nmExportador, nmItemMenu, "
                                     "flExportarDados) VALUES ('Pollenta', 'exportador.sh', 'Enviar à Pollenta', 'S')");
    // The program file has to exist in the folder: the export entry stays hidden when the
    // configured program is not found there.
    amb.EscreveArquivo("exportador.sh", "#!/bin/sh\n");
    // The unusual width of 120 is the mark by which the label's picture is recognised further down
    // as the one from this file.
    QPixmap logo(120, 30);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(amb.Arquivo("logo.bmp"), "BMP"));
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.show();
    entra(menu);
    EXPECT_TRUE(menu.IntegradoraConfigurada());
    // With the partner configured a year counts 365 days; once the configuration can no longer be
    // read, the end of the test expects 365.25.
    EXPECT_EQ(DiasPorAno(), 365);
    EXPECT_TRUE(menu.miExportacaoCentral->isVisible());
    EXPECT_EQ(menu.miExportacaoCentral->text(), "Enviar à Pollenta");
    EXPECT_FALSE(menu.imgParceiro->isHidden());
    EXPECT_EQ(menu.imgParceiro->pixmap().width(), 120);
    EXPECT_TRUE(menu.miExportarOsmarin->isVisible());
    EXPECT_TRUE(menu.miExportarNorvia->isVisible());
    EXPECT_FALSE(menu.miEnqueteNorvia->isVisible());
    EXPECT_FALSE(menu.miExportarSaidasPlantel->isVisible());
    // All farms: the Norvia export is per farm.
    EXPECT_TRUE(menu.MudaDeGranja("0", "GRANJA MODELO"));
    // Called by hand so that the integration entries are worked out again for the farm just
    // chosen.
    menu.ConfiguraItensIntegracao();
    EXPECT_FALSE(menu.miExportarNorvia->isVisible());
    // Exporting switched off: the entry hides. An unreadable configuration drops the logo file.
    usuario.Conexao().ExecutaComando("UPDATE emrConfigIntegradora SET flExportarDados = 'N'");
    menu.CarregaConfiguracaoIntegradora();
    EXPECT_FALSE(menu.miExportacaoCentral->isVisible());
    // Dropping the table makes the read itself fail, which is a different case from a table that
    // merely has no rows.
    usuario.Conexao().ExecutaComando("DROP TABLE emrConfigIntegradora");
    menu.CarregaConfiguracaoIntegradora();
    EXPECT_TRUE(menu.imgParceiro->isHidden());
    EXPECT_FALSE(QFile::exists(amb.Arquivo("logo.bmp")));
    EXPECT_EQ(DiasPorAno(), 365.25);
    menu.close();
}

// Each case is one login with its own setting. "N" asks nothing; "S" asks once and gives one
// message only if an export is pending; "I" with an export pending and no internet opens the
// window for exporting by hand.
TEST_F(MenuDemonstracao, ExportacaoAutomaticaAposLogin) {
    comGranjas();
    struct {
        const char* modo;
        bool pendente, internet;
        int avisos;
        int janelas;  // the championship export window, opened for the user to export by hand
    } casos[] = {{"N", true, true, 0, 0}, {"S", false, true, 0, 0}, {"S", true, true, 1, 0}, {"I", true, false, 0, 1}};
    for (const auto& c : casos) {
        // Written before the menu exists, so the setting is in place whenever the menu reads it.
        GravaIniSistema("Backup", "ExecutaManutencaoInterno", c.modo);
        TfmrMenu menu;
        menu.OnEncerrar = [] {};
        // the rules (and their questions) only when the setting switches the export on
        int perguntas = 0;
        menu.OnExportacaoPendente = [&] {
            ++perguntas;
            return c.pendente;
        };
        menu.OnConectadoInternet = [&] { return c.internet; };
        menu.show();
        // Cleared after show(), so the count below covers what the login itself produces.
        mensagens.clear();
        int janelas = 0;
        // The export window is modal and keeps control inside entra() until it is closed. This
        // timer also fires in the modal event loop, every 50 ms, and closes the window; without it
        // the test would hang there.
        QTimer fecha;
        QObject::connect(&fecha, &QTimer::timeout, [&janelas] {
            // Checks the object name, so another modal window is neither counted nor closed by
            // mistake.
            if (QWidget* w = QApplication::activeModalWidget(); w && w->objectName() == QLatin1String("frkgFormExportaCentral")) {
                ++janelas;
                w->close();
            }
        });
        fecha.start(50);
        entra(menu);
        fecha.stop();
        EXPECT_EQ(mensagens.count(MensagemFuncaoIndisponivel()), c.avisos) << c.modo << c.pendente << c.internet;
        EXPECT_EQ(perguntas, QLatin1String(c.modo) == QLatin1String("N") ? 0 : 1) << c.modo;
        EXPECT_EQ(janelas, c.janelas) << c.modo << c.pendente << c.internet;
        menu.close();
    }
}

// Steps the countdown without window or clock. Each call lowers tempo and reports the value from
// before the step: the first call shows 30 and leaves 29, the thirtieth shows 1, leaves 0 and asks
// to close.
TEST(FormTimer, ContagemTrazAFrenteACadaCincoEFechaNoZero) {
    int tempo = 30;
    QList<int> mostrados, frente;
    int fechou = 0;
    // The limit of 40 lies above the 30 expected steps, so a countdown that does not close ends
    // the loop and fails the size check instead of running forever.
    for (int i = 0; i < 40 && !fechou; ++i) {
        const TPassoContagem p = PassoContagem(tempo);
        mostrados << p.mostrado;
        // Records the value after the step, unlike mostrados. That is why this list runs from 25
        // down to 0 and has no 30, while the shown values run from 30 to 1.
        if (p.trazFrente) frente << tempo;
        if (p.fecha) ++fechou;
    }
    EXPECT_EQ(mostrados.size(), 30);
    EXPECT_EQ(mostrados.first(), 30);
    EXPECT_EQ(mostrados.last(), 1);
    EXPECT_EQ(frente, (QList<int>{25, 20, 15, 10, 5, 0}));
    EXPECT_EQ(fechou, 1);
}

class FormTimerBanco : public ::testing::Test {
protected:
    TAmbienteTeste amb;
    TBancoFazenda banco{amb};
    // Counts through a second connection, which does not see the uncommitted rows of the first and
    // works after that one is closed. The query is declared after the connection and so is
    // destroyed before it.
    QString conta() {
        auto outra = banco.NovaConexao("conta");
        QSqlQuery q = outra->Executa("SELECT COUNT(*) FROM emrExportacao");
        return q.next() ? q.value(0).toString() : QString();
    }
};

TEST_F(FormTimerBanco, FechaDesfazendoATransacaoAbertaPorContagemOuAMao) {
    for (bool aMao : {false, true}) {
        TvdConnection& c = banco.Conexao();
        // The first pass ends with the connection closed by the form, so the second pass has to
        // open it again.
        if (!c.Connected()) c.Open();
        c.BeginTrans();
        // Left uncommitted on purpose: this row must be gone after the form closes. It also lets
        // the second pass insert the same key again.
        c.ExecutaComando("INSERT INTO emrExportacao (cdExportacao, cdEmpresa) VALUES (7, 0)");
        auto* f = new TfvdFormTimer;
        int encerrou = 0;
        f->Conexao = &c;
        f->OnEncerrar = [&] { ++encerrou; };
        // Set before Inicia() so that the countdown starts from a known value; the tick count
        // below depends on it.
        f->Tempo = 30;
        f->Inicia();
        f->show();
        EXPECT_TRUE(f->FTimer.isActive());
        if (aMao) {
            // Closing by hand must do the same as reaching zero: end the program once, roll back
            // and disconnect.
            f->reject();
        } else {
            // Ticks are called directly instead of waiting for the running timer. The first shows
            // 30, so the twenty-ninth shows 2 and nothing has ended yet; the thirtieth, after
            // these checks, closes the form.
            for (int i = 0; i < 29; ++i) f->FTimerTimer();
            EXPECT_EQ(encerrou, 0);
            EXPECT_EQ(f->lbTempo->text(), "2");
            f->FTimerTimer();
        }
        // Lets work that the closing may have queued run before the results are counted.
        QApplication::processEvents();
        EXPECT_EQ(encerrou, 1) << aMao;
        EXPECT_FALSE(c.Connected());
        EXPECT_EQ(conta(), "0") << "a transação aberta foi desfeita";
    }
}

// Covers the way from a battery reading to the end of the program: the reading opens the countdown
// window, and only the closing of that window ends the program.
TEST_F(MenuDemonstracao, BateriaDescarregadaAbreFechamentoAutomatico) {
    comGranjas();
    TfmrMenu menu;
    int encerrou = 0;
    menu.OnEncerrar = [&] { ++encerrou; };
    menu.show();
    entra(menu);
    // Charge 5 without mains power is a case in which AvaliaBateria asks for closing without a
    // warning, so the countdown window must open directly.
    menu.VerificaBateria(5, false);
    ASSERT_NE(menu.FormTimer(), nullptr);
    EXPECT_TRUE(menu.FormTimer()->isVisible());
    EXPECT_EQ(menu.FormTimer()->Tempo, 30);
    EXPECT_EQ(encerrou, 0);
    menu.FormTimer()->reject();
    QApplication::processEvents();
    EXPECT_EQ(encerrou, 1);
}

// Skips comGranjas() so that the menu offers the first-run options and the demonstration is
// entered from there, without a login. Pictures of the dialog and the menu can be kept on the way.
TEST_F(MenuDemonstracao, ImagemNaGranjaDemonstracaoDeVerdade) {
    demo.Conexao().ExecutaComando("UPDATE emrEmpresa SET flReproducao = 'S', flMaternidade = 'S', flCreche = 'S', "
                                  "flTerminacao = 'S' WHERE cdEmpresa = 1");
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.show();
    auto* opcoes = dialogo<TfmrEntradaSistema>(menu);
    ASSERT_NE(opcoes, nullptr);
    // Files are written only when this variable names a folder. Without it the windows are still
    // drawn and checked, but nothing is saved.
    const QString pasta = qEnvironmentVariable("MIREL_CAPTURAS");
    if (!pasta.isEmpty()) EXPECT_TRUE(opcoes->grab().save(pasta + "/fmrEntradaSistema.png"));
    opcoes->Escolhe(TOpcaoEntradaSistema::Demonstracao);
    processa();
    ASSERT_TRUE(naDemonstracao());
    menu.resize(1280, 800);
    processa();
    EXPECT_FALSE(menu.pnPainelCentral->isHidden());
    const QPixmap imagem = menu.grab();
    // The picture is measured in device pixels, so it matches the window's 1280 at a display scale
    // of 1.
    EXPECT_EQ(imagem.width(), 1280);
    if (!pasta.isEmpty()) EXPECT_TRUE(imagem.save(pasta + "/fmrMenu_granja_demonstracao.png"));
}

}  // namespace

namespace {

// The partner row names a program that is not written to the folder. The entry is therefore
// hidden, and calling the handler directly is the way to reach the message about the absent
// program.
TEST_F(MenuDemonstracao, ExportacaoManualSemProgramaAvisa) {
    comGranjas();
    usuario.Conexao().ExecutaComando("INSERT INTO emrConfigIntegradora (nmIntegradora, nmExportador, flExportarDados) "
                                     "VALUES ('Varnel', 'exportador.sh', 'S')");
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.OnSerieInstalacao = [] { return QStringLiteral("INST-7"); };
    menu.show();
    entra(menu);
    EXPECT_FALSE(menu.miExportacaoCentral->isVisible()) << "sem o programa na pasta, a entrada não aparece";
    mensagens.clear();
    menu.ExportacaoOnClick();
    EXPECT_EQ(mensagens, QStringList{SubstituiParametros(msg_cExportadorInexistente, {"exportador.sh"})});
    // The serial number supplied by the hook is stored even though the export itself stopped at
    // the message.
    EXPECT_EQ(um(usuario.Conexao(), "SELECT nuSerie FROM emrConfig"), "INST-7");
    // BRISCA's farms answer the customer survey instead: its window opens, no program is run.
    usuario.Conexao().ExecutaComando("UPDATE emrConfigIntegradora SET nmIntegradora = 'Brisca' WHERE nmIntegradora = 'Varnel'");
    // The changed partner name takes effect once the configuration is loaded again; the handler
    // then chooses the survey instead of the export program.
    menu.CarregaConfiguracaoIntegradora();
    mensagens.clear();
    menu.ExportacaoOnClick();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    QWidget* enquete = menu.findChild<QWidget*>(QStringLiteral("fmrFormExportador"));
    ASSERT_NE(enquete, nullptr);
    EXPECT_TRUE(enquete->isVisible());
    enquete->close();
    menu.close();
}

}  // namespace

#include "core/widgets/InicioMirel.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/PreparaBanco.h"

#include <QTimer>

namespace {

// The program as it starts on a new installation: its database created from the scripts, the
// first-run options, the demonstration farm built on its first entry.
TEST(MirelNovo, PrimeiraExecucaoAteAGranjaDemonstracao) {
    // There is no fixture here, so the test saves the application object itself and, once the
    // program has returned, undoes its global hooks before checking the results.
    TvdAplicacao salvo = vdAplicacao;
    TAmbienteTeste amb;
    QStringList mensagens;
    DefineRespostaMensagens([&](TvdMsgType, const QString& t) {
        mensagens << t;
        return 1;
    });
    DefineAtualizacaoBanco(AtualizaBancoNaPartida);
    TEtapasInicio etapas;
    // Replaces the database preparation of the start with the local one, leaving out the parent
    // window it is offered.
    etapas.preparaBanco = [](QWidget*) { return PreparaBancoLocal(); };
    QString empresa, demonstracao;
    bool opcoesVistas = false;
    etapas.aposMostrar = [&](QWidget* w) {
        // The zero timer runs once the program's event loop is active. The window pointer is
        // captured by value because the outer parameter no longer exists by then; the references
        // are to the test's locals, which live until ExecutaMirel returns.
        QTimer::singleShot(0, w, [&, w] {
            auto* menu = qobject_cast<TfmrMenu*>(w);
            auto* opcoes = w->findChild<TfmrEntradaSistema*>();
            opcoesVistas = opcoes && opcoes->isVisible();
            if (menu && opcoes) {
                opcoes->Escolhe(TOpcaoEntradaSistema::Demonstracao);
                QApplication::processEvents();
                // Name and connection string are copied now, while the program is running, because
                // they are compared only after it has ended and the application object has been
                // restored.
                empresa = vdAplicacao.GetNomeEmpresa();
                demonstracao = vdAplicacao.GetADOConnection()->ConnectionString();
                menu->resize(1280, 800);
                QApplication::processEvents();
                const QString pasta = qEnvironmentVariable("MIREL_CAPTURAS");
                if (!pasta.isEmpty()) menu->grab().save(pasta + "/mirel_granja_demonstracao.png");
            }
            // Stands outside the condition so that the window closes even when the menu or the
            // options were not found. Otherwise the program's loop would not end and the call
            // below would not return.
            w->close();
        });
    };
    EXPECT_EQ(ExecutaMirel(*qApp, {"mirel"}, etapas), 0);
    DefineAtualizacaoBanco(nullptr);
    DefineRespostaMensagens(nullptr);
    DefineEmDemonstracao(false);
    vdAplicacao = salvo;
    EXPECT_TRUE(opcoesVistas);
    EXPECT_EQ(empresa, NomeGranjaDemonstracao) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(demonstracao.contains("bdmrDemonstracao.fdb")) << demonstracao.toStdString();
    EXPECT_TRUE(QFile::exists(amb.Arquivo("bdmrDemonstracao.fdb")));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
}

}  // namespace
