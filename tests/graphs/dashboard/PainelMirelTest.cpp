// The dashboard as a farm user meets it: logged in to the main window on the herd fixture, the frame
// beside the work area, its bar by the farm's phases, its period row, the period dialog opened from
// its button, collapsing, the analysis centre, and the report links.
#include "graphs/dashboard/TfrmPainelMirel.h"
#include "graphs/dashboard/TfmrPainelPeriodo.h"
#include "graphs/dashboard/CalculaPainel.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/sql/BancoUsuariosTeste.h"
#include "core/text/Mensagem.h"
#include "core/util/Datas.h"
#include "core/util/SenhaUsuario.h"
#include "reportengine/base/Broadcast.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/vdComum.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Handling one event can post another, so a single pass may leave work behind. Five passes let
// such chains settle without waiting on a clock.
void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Each test gets its own herd database and a fixed "today", then logs in through the real login
// form with entra and works on the frame that painel finds. The hooks and globals set here are
// shared by the whole program, so SetUp and TearDown must stay in step.
class PainelMirel : public ::testing::Test {
protected:
    void SetUp() override {
        salvo = vdAplicacao;
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetNomeSistema(QStringLiteral("VANDOREL Mirel"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        DefineFalhaLeituraAcessos(false);
        // Messages are answered with 1 at once and their text is kept, so no box waits for a user
        // and the tests can compare exactly what was said.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        // The expected dates, periods and labels below are worked out from this day, 15 March
        // 2026; changing it changes them all.
        DefineHojePrograma([] { return QDate(2026, 3, 15); });
        // no news nor championship whatever the machine's connection
        DefineWebPainel({[] { return false; }, {}});
        RegistraPainelMirel();
        // User 0 must have the password that entra uses by default, or the login in nearly all the
        // tests fails.
        GravaHashSenhaUsuario(r.Conexao(), QStringLiteral("0"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000));
        // Without a period row the first refresh has to create the default one, which the first
        // test checks.
        r.Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrPainelPeriodo"));
        r.Conexao().ExecutaComando(QStringLiteral("UPDATE emrConfig SET flPainelVisivel = 'S'"));
    }
    // The message hook captures this fixture, and the others would carry a fixed day, a menu panel
    // or a report centre over to the next test. ContextoGranja is put back to its defaults for the
    // same reason.
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        DefineHojePrograma(nullptr);
        DefinePainelMenu(nullptr);
        DefineCentralRelatoriosPainel({});
        DefineWebPainel({});
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
    }

    // Takes "S" or "N" for each phase and writes them to farm 1, the one entra logs in to. Call it
    // before entra, as the bar test does.
    void fases(const QString& rep, const QString& mat, const QString& pre, const QString& cre, const QString& rec,
               const QString& ter) {
        r.Conexao().ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flReproducao = '%1', flMaternidade = '%2', "
                                                  "flPreCreche = '%3', flCreche = '%4', flRecria = '%5', flTerminacao = '%6' "
                                                  "WHERE cdEmpresa = 1")
                                       .arg(rep, mat, pre, cre, rec, ter));
    }

    // Shows the main window, waits for its login form, fills it in and confirms. A failed ASSERT
    // here returns only from this helper, so callers go on to check painel(menu) themselves. The
    // recorded messages are added to a failure, as they usually tell why the login was refused.
    void entra(TfmrMenu& menu, const QString& usuario = QStringLiteral("ADMINISTRADOR"),
               const QString& senha = QStringLiteral("Adm!n2024")) {
        menu.OnEncerrar = [] {};
        menu.resize(1280, 800);
        menu.show();
        processa();
        auto* login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
        ASSERT_NE(login, nullptr) << mensagens.join(" | ").toStdString();
        login->ebUsuario->setText(usuario);
        login->ebSenha->setText(senha);
        ASSERT_TRUE(login->SelecionaGranja(QStringLiteral("1")));
        login->btConfirmarClick();
        processa();
        ASSERT_EQ(menu.FormLoginAberto(), nullptr) << mensagens.join(" | ").toStdString();
    }

    // Null when the menu holds no dashboard, which is how the tests for missing permission and for
    // the switched-off flag recognise that case.
    static TfrmPainelMirel* painel(TfmrMenu& menu) { return menu.pnPainelCentral->findChild<TfrmPainelMirel*>(); }

    // The period row of farm 1 and user 0, in the order type, closed lots, number of days, start
    // and end. No row gives an empty list, while a null column gives the word "NULL", so the two
    // cannot be confused.
    QStringList linhaPeriodo() {
        QSqlQuery q = r.Conexao().Executa(QStringLiteral(
            "SELECT flTipoData, flLoteFechado, nuUltXDias, dtInicialPeriodo, dtFinalPeriodo FROM emrPainelPeriodo "
            "WHERE cdEmpresa = 1 AND cdUsuario = 0"));
        if (!q.next()) return {};
        QStringList l;
        for (int i = 0; i < 5; ++i) l << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString().trimmed());
        return l;
    }

    // Presses the period button and runs `uso` on the dialog while it is open.
    bool usaPeriodo(TfrmPainelMirel& p, const std::function<void(TfmrPainelPeriodo&)>& uso) {
        bool usado = false;
        // Queued before the click, because the click does not return while the modal dialog is
        // open; the timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TfmrPainelPeriodo*>(QApplication::activeModalWidget());
            if (!d) {
                // Some other modal window came up instead. It is closed so that the click can
                // return, and the caller sees false.
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
                return;
            }
            usado = true;
            uso(*d);
            // A callback that only looks at the dialog leaves it open, and it is then cancelled
            // here so that the test can go on.
            if (d->isVisible()) d->reject();
        });
        p.btPeriodo->click();
        processa();
        // False means the callback never ran, so callers must assert this value or their checks
        // inside it would be skipped unnoticed.
        return usado;
    }

    TvdAplicacao salvo;
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    QStringList mensagens;
};

TEST_F(PainelMirel, ApareceNoLugarDoResumoComPeriodoPadrao) {
    Broadcast().Compacta();
    // Baseline taken after compacting. The later check asks for at least one more, as other
    // objects may register besides the frame.
    const int antes = Broadcast().Quantidade();
    TfmrMenu menu;
    entra(menu);
    TfrmPainelMirel* p = painel(menu);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->objectName(), "frmPainelMirel");
    EXPECT_EQ(p->parentWidget(), menu.pnPainelCentral);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(menu.Painel(), p);
    // Registered with the broadcaster once created.
    Broadcast().Compacta();
    EXPECT_GE(Broadcast().Quantidade(), antes + 1);
    EXPECT_EQ(menu.pnPainelCentral->width(), TfrmPainelMirel::LarguraExpandido);
    EXPECT_EQ(TfvdFormMenu2002::LarguraPainel(), TfrmPainelMirel::LarguraExpandido);
    // The old summary label is gone; the welcome page shows.
    EXPECT_EQ(menu.findChild<QLabel*>(QStringLiteral("lbResumoGranja")), nullptr);
    EXPECT_EQ(p->PageControl1->currentWidget(), p->tabEntrada);
    EXPECT_FALSE(p->pnPeriodo->isVisible());
    EXPECT_EQ(p->lbBemVindo->text(), "Bem Vindo,");
    EXPECT_EQ(p->lbDataAtual->text(), "15 de março de 2026");
    // The label can hold a shortened name with the full one in its tooltip, so the tooltip is
    // compared when there is one.
    EXPECT_EQ(p->lbNomeGranja->toolTip().isEmpty() ? p->lbNomeGranja->text() : p->lbNomeGranja->toolTip(),
              vdAplicacao.GetNomeEmpresa());
    EXPECT_TRUE(p->mmDica->toPlainText().contains("Acesse esta área abaixo com"));
    // A user without a period row gets the default one on the first refresh.
    EXPECT_EQ(linhaPeriodo(), (QStringList{"D", "N", "30", "NULL", "NULL"}));
    // The default period ends yesterday and starts 30 days before that end: 14 March less 30 days
    // is 12 February.
    EXPECT_EQ(p->Limites(), (TLimitesPeriodo{QDate(2026, 2, 12), QDate(2026, 3, 14)}));
    EXPECT_EQ(p->lbPeriodo->text(), "12/02/26 a 14/03/26");
    // A phase button shows its page with the period strip.
    p->btReproducao->Click();
    processa();
    EXPECT_EQ(p->PageControl1->currentWidget(), p->tabReproducao);
    EXPECT_TRUE(p->pnPeriodo->isVisible());
    EXPECT_EQ(p->BotaoAtual(), p->btReproducao);
    p->btFavoritos->Click();
    processa();
    EXPECT_FALSE(p->pnPeriodo->isVisible());
    // A change of calendar mode reaches the period text through the main window's timer.
    menu.calCorrido->trigger();
    // The timer's handler is called directly, so the test need not wait for a tick.
    menu.Timer1Timer();
    // In the running-day calendar the label shows only the last three digits of each day number.
    const QString inicio = QString::number(DateToDataCorrida(QDate(2026, 2, 12))).right(3);
    const QString fim = QString::number(DateToDataCorrida(QDate(2026, 3, 14))).right(3);
    EXPECT_EQ(p->lbPeriodo->text(), inicio + " a " + fim);
    menu.calGregoriano->trigger();
    menu.Timer1Timer();
    EXPECT_EQ(p->lbPeriodo->text(), "12/02/26 a 14/03/26");
    // The integrator Galdren with translation on writes the date without "de".
    ContextoGranja.nmIntegradora = QStringLiteral("GALDREN");
    // The language switch matters as well as the integrator's name: turning it off below brings
    // the "de" back while the name is still GALDREN.
    vdAplicacao.SetMultiLanguage(true);
    p->MostraDataAtual();
    EXPECT_EQ(p->lbDataAtual->text(), "15   março   2026");
    vdAplicacao.SetMultiLanguage(false);
    p->MostraDataAtual();
    EXPECT_EQ(p->lbDataAtual->text(), "15 de março de 2026");
}

TEST(ControlesPainel, DicaAbreAEsquerdaDoCursor) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    const QString texto = QStringLiteral("Reprodução");
    // The tip ends 5 pixels left of the cursor at the same height. The text is measured with the
    // same font on both sides, so the result does not hang on the fonts installed. The leading
    // "::" is needed because the plain name would find the fixture class of this file.
    EXPECT_EQ(::PainelMirel::PosicaoDicaEsquerda(QPoint(900, 300), texto, f),
              QPoint(900 - QFontMetrics(f).horizontalAdvance(texto) - 5, 300));
}

TEST_F(PainelMirel, BarraSoComAsFasesDaGranjaSemBuracos) {
    fases("S", "S", "N", "N", "N", "N");
    TfmrMenu menu;
    entra(menu);
    TfrmPainelMirel* p = painel(menu);
    ASSERT_NE(p, nullptr);
    QStringList visiveis;
    QList<QPoint> posicoes;
    // Listed from top to bottom of the bar, so the positions collected must also come out in this
    // order.
    for (auto* b : {p->btPortal, p->btPremiale, p->btReproducao, p->btMaternidade, p->btPreCreche, p->btCreche, p->btRecria,
                    p->btTerminacao, p->btFavoritos}) {
        if (b->isHidden()) continue;
        visiveis << b->objectName();
        posicoes << b->pos();
    }
    EXPECT_EQ(visiveis, (QStringList{"btReproducao", "btMaternidade", "btFavoritos"}));
    // Visible buttons close up in steps of 26 pixels: 2, 28 and 54. Favourites follows straight
    // after maternity, with no room kept for the hidden phases. News and championship are out
    // because SetUp reports no connection.
    EXPECT_EQ(posicoes, (QList<QPoint>{{4, 2}, {4, 28}, {4, 54}}));
    // Phases the farm does not run count as calculated; the others wait for their first click.
    EXPECT_EQ(p->Calculados(), (std::array<bool, 6>{false, false, true, true, true, true}));
}

TEST_F(PainelMirel, UsuarioSemPermissaoNaoVePainel) {
    using namespace BancoUsuariosTeste;
    // User 5 may enter farm 1 but is refused the dashboard's own entry. The form name and the "P"
    // given to Item make up the key "frmPainelMirel-P" asked for below.
    Usuario(r.Conexao(), 5, QStringLiteral("BIA"), GeraHashSenha(QStringLiteral("bia12345"), 1000));
    PermissaoGranja(r.Conexao(), 5, 1, true);
    Item(r.Conexao(), 9125, 0, QStringLiteral("frmPainelMirel"), QStringLiteral("P"), QStringLiteral("Painel"));
    Permissao(r.Conexao(), 5, 9125, false);
    {
        TfmrMenu menu;
        entra(menu, QStringLiteral("BIA"), QStringLiteral("bia12345"));
        // These two asserts make sure the frame is missing because of the refused permission, not
        // through some other state of the login.
        ASSERT_FALSE(vdAplicacao.SuperUsuario());
        ASSERT_FALSE(AcessoPermitido(QStringLiteral("frmPainelMirel-P")));
        EXPECT_EQ(painel(menu), nullptr);
        EXPECT_TRUE(menu.pnPainelCentral->isHidden());
        // The static width must be 0 as well, or the work area would keep room for a panel that is
        // not there.
        EXPECT_EQ(TfvdFormMenu2002::LarguraPainel(), 0);
    }
    // A common user allowed the dashboard has it, with a period row of his own.
    Usuario(r.Conexao(), 6, QStringLiteral("CAIO"), GeraHashSenha(QStringLiteral("caio1234"), 1000));
    PermissaoGranja(r.Conexao(), 6, 1, true);
    TfmrMenu menu;
    entra(menu, QStringLiteral("CAIO"), QStringLiteral("caio1234"));
    ASSERT_FALSE(vdAplicacao.SuperUsuario());
    EXPECT_NE(painel(menu), nullptr);
    EXPECT_FALSE(menu.pnPainelCentral->isHidden());
    // The default period row is made per farm and user, so this one belongs to user 6.
    QSqlQuery q = r.Conexao().Executa(QStringLiteral("SELECT COUNT(*) FROM emrPainelPeriodo WHERE cdEmpresa = 1 AND cdUsuario = 6"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST_F(PainelMirel, TrocaDeGranjaTrazUmPainelNovo) {
    TfmrMenu menu;
    entra(menu);
    // A QPointer turns null when its object is destroyed, which shows that the old frame is really
    // deleted and not just hidden.
    QPointer<TfrmPainelMirel> antes = painel(menu);
    ASSERT_FALSE(antes.isNull());
    // Collapsed on purpose: if the new frame took over the old state, the check for an expanded
    // one would fail.
    antes->SetPainelRecolhido(true);
    ASSERT_TRUE(menu.MudaDeGranja(QStringLiteral("2"), QStringLiteral("Granja Dois")));
    processa();
    EXPECT_TRUE(antes.isNull());
    TfrmPainelMirel* depois = painel(menu);
    ASSERT_NE(depois, nullptr);
    // every new frame starts expanded, with the new farm's name and a period row of its own
    EXPECT_FALSE(depois->PainelRecolhido());
    EXPECT_EQ(menu.pnPainelCentral->width(), TfrmPainelMirel::LarguraExpandido);
    EXPECT_EQ(depois->lbNomeGranja->text(), "Granja Dois");
    QSqlQuery q = r.Conexao().Executa(QStringLiteral("SELECT COUNT(*) FROM emrPainelPeriodo WHERE cdEmpresa = 2 AND cdUsuario = 0"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST_F(PainelMirel, GranjaSemPainelNaoMostra) {
    // Set before the login, since the menu decides there whether to create the frame.
    r.Conexao().ExecutaComando(QStringLiteral("UPDATE emrConfig SET flPainelVisivel = 'N'"));
    TfmrMenu menu;
    entra(menu);
    EXPECT_EQ(painel(menu), nullptr);
    EXPECT_TRUE(menu.pnPainelCentral->isHidden());
}

TEST_F(PainelMirel, DialogoDoPeriodoGravaERecalculaOuNaoMudaNada) {
    TfmrMenu menu;
    entra(menu);
    TfrmPainelMirel* p = painel(menu);
    ASSERT_NE(p, nullptr);
    // Opens the finishing page first, so that there is a page in view whose figures the dialog
    // must bring up to date.
    p->btTerminacao->Click();
    processa();
    // Cancelling changes nothing.
    ASSERT_TRUE(usaPeriodo(*p, [&](TfmrPainelPeriodo& d) {
        EXPECT_TRUE(d.raUltimosDias->isChecked());
        EXPECT_EQ(d.Dias->text(), "30");
        // A value that would show up in the saved row if cancelling wrote anything.
        d.Dias->setText(QStringLiteral("90"));
        d.btCancelar->click();
    }));
    EXPECT_EQ(linhaPeriodo(), (QStringList{"D", "N", "30", "NULL", "NULL"}));
    EXPECT_EQ(p->lbPeriodo->text(), "12/02/26 a 14/03/26");
    // Confirming the last quarter from the lots that left the phase: written, recomputed, page kept.
    ASSERT_TRUE(usaPeriodo(*p, [&](TfmrPainelPeriodo& d) {
        d.cbTipoPeriodo->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. It is
        // emitted by hand because the dialog picks the radio button from it.
        emit d.cbTipoPeriodo->activated(1);
        EXPECT_TRUE(d.raUltimoPeriodo->isChecked());
        d.rgOpcaoMirelGeral->SetItemIndex(1);
        d.btConfirmar->click();
    }));
    // Type "T" is the quarter and "S" the closed lots. The number of days stays at 30, untouched
    // by the 90 typed before cancelling.
    EXPECT_EQ(linhaPeriodo(), (QStringList{"T", "S", "30", "NULL", "NULL"}));
    // The quarter is the three whole months before the current one, not a calendar quarter: from
    // 15 March 2026 it runs from 1 December to 28 February.
    EXPECT_EQ(p->Limites(), (TLimitesPeriodo{QDate(2025, 12, 1), QDate(2026, 2, 28)}));
    EXPECT_EQ(p->lbPeriodo->text(), "01/12/25 a 28/02/26");
    EXPECT_EQ(p->ParametrosCalculo().loteFechado, QLatin1Char('S'));
    EXPECT_EQ(p->PageControl1->currentWidget(), p->tabTerminacao);
    // the page in view was calculated again, for the new period from the closed lots
    EXPECT_TRUE(p->Calculados()[5]);
    EXPECT_EQ(p->Calculador().DataInicial(), QDate(2025, 12, 1));
    EXPECT_EQ(p->Calculador().DataFinal(), QDate(2026, 2, 28));
    // Each query is listed once and the one for closed lots comes last, so confirming recalculated
    // the page a single time and from the new basis.
    EXPECT_EQ(p->Calculador().Consultas().count("GeraDesempenhoFase"), 1);
    EXPECT_EQ(p->Calculador().Consultas().count("GeraDesempenhoLotesFechados"), 1);
    EXPECT_EQ(p->Calculador().Consultas().last(), "GeraDesempenhoLotesFechados");
    // The dialog reopens on what was saved.
    ASSERT_TRUE(usaPeriodo(*p, [&](TfmrPainelPeriodo& d) {
        EXPECT_TRUE(d.raUltimoPeriodo->isChecked());
        EXPECT_EQ(d.cbTipoPeriodo->currentIndex(), 1);
        EXPECT_EQ(d.rgOpcaoMirelGeral->ItemIndex(), 1);
    }));
}

TEST_F(PainelMirel, DialogoEscolheSeuRadioERecusaOQueFalta) {
    // No one logs in here, so the farm's phases are set straight in the global context that the
    // dialog reads.
    ContextoGranja.flPreCreche = ContextoGranja.flCreche = ContextoGranja.flRecria = ContextoGranja.flTerminacao =
        QStringLiteral("S");
    TfmrPainelPeriodo d;
    // The dialog is never shown in this test, so its creation step is called explicitly before the
    // controls are read.
    d.GaranteCriacao();
    EXPECT_EQ(d.windowTitle(), "Período dos Índices");
    EXPECT_EQ(d.cbTipoPeriodo->count(), 4);
    EXPECT_EQ(d.cbTipoPeriodo->itemText(0), "Mês");
    EXPECT_EQ(d.raUltimosDias->text(), "nos últimos ");
    EXPECT_EQ(d.lbUltimosDias2->text(), " dias");
    EXPECT_FALSE(d.rgOpcaoMirelGeral->isHidden());
    const int altura = d.height();
    // Each control chooses its own radio.
    d.Dias->setText(QStringLiteral("15"));
    EXPECT_TRUE(d.raUltimosDias->isChecked());
    emit d.cbTipoPeriodo->activated(2);
    EXPECT_TRUE(d.raUltimoPeriodo->isChecked());
    // Only the end date is filled in. That is enough to choose the date radio button, and it
    // leaves the start date missing for the refusal that follows.
    d.dtFinal->SetData(QDate(2026, 1, 10));
    EXPECT_TRUE(d.raPeriodoData->isChecked());
    // A single date is refused.
    mensagens.clear();
    d.btConfirmar->click();
    EXPECT_EQ(mensagens, QStringList{"Para filtrar os lançamentos dentro de um período específico, você precisa informar a "
                                     "data inicial e a data final."});
    // The result stays at 0, so the refused confirmation did not accept the dialog.
    EXPECT_EQ(d.result(), 0);
    // 0 days is refused.
    d.Dias->setText(QStringLiteral("0"));
    d.raUltimosDias->setChecked(true);
    mensagens.clear();
    d.btConfirmar->click();
    EXPECT_EQ(mensagens, QStringList{"Para filtrar os lançamentos dos últimos dias, você precisa informar quantos dias para "
                                     "trás deseja visualizar."});
    // An end before the start, even with the last days chosen.
    d.Dias->setText(QStringLiteral("10"));
    // The end date is still 10 January from above, so this start on 1 February comes after it.
    d.dtInicial->SetData(QDate(2026, 2, 1));
    // Entering a date moves the choice to the date radio button, so the last days have to be
    // chosen again. The wrong order of dates is refused even so.
    d.raUltimosDias->setChecked(true);
    mensagens.clear();
    d.btConfirmar->click();
    EXPECT_EQ(mensagens, QStringList{"A data inicial não pode ser maior do que a data final."});
    EXPECT_EQ(d.result(), 0);

    // A farm without grower phases: no basis group, 65 pixels lower.
    ContextoGranja.flPreCreche = ContextoGranja.flCreche = ContextoGranja.flRecria = ContextoGranja.flTerminacao =
        QStringLiteral("N");
    TfmrPainelPeriodo semCrescimento;
    semCrescimento.GaranteCriacao();
    EXPECT_TRUE(semCrescimento.rgOpcaoMirelGeral->isHidden());
    // The height is compared with that of the first dialog, so only the space of the hidden group
    // counts and not the absolute size.
    EXPECT_EQ(semCrescimento.height(), altura - TfmrPainelPeriodo::AlturaOpcaoDesempenho);
}

TEST_F(PainelMirel, RecolheExpandeEAbreAoClicarNaBarra) {
    TfmrMenu menu;
    entra(menu);
    TfrmPainelMirel* p = painel(menu);
    ASSERT_NE(p, nullptr);
    processa();
    // Left edge while expanded, for comparing both the collapsed and the reopened position.
    const int esquerda = menu.pnPainelCentral->x();
    p->btTamanhoPainel->click();
    processa();
    EXPECT_TRUE(p->PainelRecolhido());
    EXPECT_EQ(menu.pnPainelCentral->width(), 30);
    // The right edge stays where it was: going from 222 to 30 pixels wide moves the left edge 192
    // to the right.
    EXPECT_EQ(menu.pnPainelCentral->x(), esquerda + 192);
    EXPECT_EQ(TfvdFormMenu2002::LarguraPainel(), 30);
    // Collapsed, the frame keeps its button bar and the vertical title; the report tree and the
    // pages are out of view.
    EXPECT_TRUE(p->pnlHistResumido->isVisible());
    EXPECT_TRUE(p->pnlHistResumido->TituloVertical());
    EXPECT_FALSE(p->tvHistRel->isVisible());
    EXPECT_FALSE(p->pnPageControl->isVisible());
    EXPECT_TRUE(p->btMaternidade->isVisible());
    // A bar button expands the frame first.
    p->btMaternidade->Click();
    processa();
    EXPECT_FALSE(p->PainelRecolhido());
    EXPECT_EQ(menu.pnPainelCentral->width(), 222);
    // Back at the same left edge, so collapsing and expanding does not make the panel drift.
    EXPECT_EQ(menu.pnPainelCentral->x(), esquerda);
    EXPECT_EQ(p->PageControl1->currentWidget(), p->tabMaternidade);
    // The documents alone, and back.
    p->btRelatoriosVisualizados->click();
    EXPECT_TRUE(p->pnCentral->isHidden());
    p->btRelatoriosVisualizados->click();
    EXPECT_FALSE(p->pnCentral->isHidden());
}

// An empty dialog, enough to be registered under the chart form's class name without bringing in
// the real charts.
class TGraficosTeste : public QDialog {
public:
    using QDialog::QDialog;
};

TEST_F(PainelMirel, CentralDeAnaliseRecolheEDevolveOPainel) {
    const QString classe = QStringLiteral("TfmrGrafManejoNovo");
    // The class registry is shared by the whole program, so the test registers the class only when
    // it is missing and at the end removes only what it added itself.
    const bool registrada = TRegistroFormularios::Registrada(classe);
    if (!registrada)
        TRegistroFormularios::RegisterClass(classe, [](QWidget* dono) -> QWidget* { return new TGraficosTeste(dono); });
    TfmrMenu menu;
    entra(menu);
    TfrmPainelMirel* p = painel(menu);
    ASSERT_NE(p, nullptr);
    // The menu's hook is called directly, without opening the form. It must allow the opening and
    // collapse the dashboard on the way.
    EXPECT_TRUE(menu.AntesDeAbrirFormulario(QStringLiteral("fmrGrafManejoNovo")));
    EXPECT_TRUE(p->PainelRecolhido());
    menu.Timer1Timer();
    EXPECT_TRUE(p->PainelRecolhido());  // still open
    GraficosFechados();
    // The frame is given back its width on the timer's turn after the charts have closed; the turn
    // before, with them still open, had to leave it collapsed.
    menu.Timer1Timer();
    EXPECT_FALSE(p->PainelRecolhido());
    // A dashboard the user collapsed himself stays collapsed after the centre closes.
    p->SetPainelRecolhido(true);
    EXPECT_TRUE(menu.AntesDeAbrirFormulario(QStringLiteral("fmrGrafManejoNovo")));
    GraficosFechados();
    menu.Timer1Timer();
    EXPECT_TRUE(p->PainelRecolhido());
    if (!registrada) TRegistroFormularios::RemoveClass(classe);
}

TEST_F(PainelMirel, LigacoesComACentralDeRelatorios) {
    QList<int> itens;
    QList<std::tuple<int, QDate, QDate, bool>> desempenhos;
    TfmrMenu menu;
    entra(menu);
    TfrmPainelMirel* p = painel(menu);
    ASSERT_NE(p, nullptr);
    // Without the report centre's entry points the user is told, and nothing opens.
    mensagens.clear();
    // The handler takes the widget that was clicked, so the test can call it with the label itself
    // as argument.
    p->lbEstoqueTerminacaoClick(p->lbEstoqueTerminacao);
    EXPECT_EQ(mensagens, QStringList{MensagemFuncaoIndisponivel()});

    TCentralRelatoriosPainel central;
    central.abrePorItem = [&](int item) {
        // the centre's entry point refuses what the user may not open
        if (item == 62) {
            MensagemInformacao(QStringLiteral("Você não tem permissão para visualizar este relatório."));
            return;
        }
        itens << item;
    };
    // Records the button's tag, the period and whether closed lots were asked for, in place of
    // opening a report.
    central.visualizaDesempenho = [&](int tag, const QDate& i, const QDate& f, bool fechados) {
        desempenhos << std::make_tuple(tag, i, f, fechados);
    };
    DefineCentralRelatoriosPainel(central);
    mensagens.clear();
    for (QLabel* l : {p->lbEstoqueVazia, p->lbEstoqueLeitoas, p->lbEstoqueGestante, p->lbEstoqueLactante, p->lbEstoqueMaternidade,
                      p->lbEstoquePreCreche, p->lbEstoqueCreche, p->lbEstoqueRecria, p->lbEstoqueTerminacao, p->lbListaTarefas}) {
        // A QLabel has no click(), so a release of the left button inside the label is sent to it
        // directly.
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(l, &solta);
    }
    p->lbEstoqueTerminacaoClick(p->Image5);
    // Eleven clicks, ten from the labels and one from Image5, give ten items here, because 62 was
    // refused and shows up as the message checked next. Image5 shares a handler with the finishing
    // label, yet opens 71.
    EXPECT_EQ(itens, (QList<int>{2, 3, 22, 26, 25, 32, 42, 52, 71, 71}));
    EXPECT_EQ(mensagens, QStringList{"Você não tem permissão para visualizar este relatório."});
    for (int i = 0; i < 6; ++i) p->btImprimePainel[i]->Click();
    ASSERT_EQ(desempenhos.size(), 6);
    QList<int> tags;
    for (const auto& d : desempenhos) {
        tags << std::get<0>(d);
        // The default period goes along with each request, and false stands for the "N" in the
        // closed-lots column.
        EXPECT_EQ(std::get<1>(d), QDate(2026, 2, 12));
        EXPECT_EQ(std::get<2>(d), QDate(2026, 3, 14));
        EXPECT_FALSE(std::get<3>(d));
    }
    // A button's tag is not its index: the six buttons carry 0, 1, 3, 4, 5 and 6, with 2 left out.
    EXPECT_EQ(tags, (QList<int>{0, 1, 3, 4, 5, 6}));
}

}  // namespace
