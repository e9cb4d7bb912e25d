// A farm user's round through "Lançamentos": opened from the main window's Manejo menu on the
// herd fixture, every visible phase pressed, items picked, the period changed, Incluir, Alterar
// and Excluir pressed on the farrowings, and the screen reopened on the phase it was left in.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/Usuarios.h"
#include "core/text/Mensagem.h"
#include "core/util/SenhaUsuario.h"
#include "data/herd/mrCustomSQL.h"
#include "events/hub/TfmrManejo.h"
#include "support/RebanhoTeste.h"
#include "tests/events/hub/FormRegistroManejo.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"
#include "support/EntradaMenu.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

// Walks through the herd screen as a user reaches it, from the login and the main menu to the
// phases, lists and record buttons. The test logs in, sets the farm's context and hands
// usaManejo() a piece of work, which a timer runs once the screen is visible. The screen stores
// the phase it was left in in ContextoGranja, so the second opening depends on the first, and the
// context must not be reset between them. This helper gives pending events several passes after
// each press.
void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

class ManejoPeloMenu : public ::testing::Test {
protected:
    void SetUp() override {
        salvo = vdAplicacao;
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetNomeSistema(QStringLiteral("VANDOREL Mirel"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        DefineFalhaLeituraAcessos(false);
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        RegistraFormRegistroManejo();
        RegistroManejo() = {};
        GravaHashSenhaUsuario(r.Conexao(), QStringLiteral("0"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000));
    }
    void TearDown() override {
        // The handler captures the test object, so it is taken out before that object is
        // destroyed.
        DefineRespostaMensagens(nullptr);
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
    }

    // Triggers the menu entry and runs `uso` on the screen while it is open, then closes it.
    void usaManejo(QAction* entrada, const std::function<void(TfmrManejo&)>& uso) {
        bool usado = false;
        // trigger() may not return until the screen is closed, so the work cannot simply follow
        // it. A timer also fires inside an event loop started by the screen.
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            TfmrManejo* f = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<TfmrManejo*>(w); m && m->isVisible()) f = m;
            // The screen may be embedded in another window instead of being a window itself, so
            // all widgets are searched when no top-level one matches.
            if (!f) {
                for (QWidget* w : QApplication::allWidgets())
                    if (auto* m = qobject_cast<TfmrManejo*>(w); m && m->isVisible()) f = m;
            }
            if (!f || usado) return;
            // Set, and the timer stopped, before `uso` runs: `uso` processes events itself, and
            // another tick would start it a second time inside the first.
            usado = true;
            vigia.stop();
            uso(*f);
            // Closing the screen lets a trigger() that was waiting on it return.
            f->close();
        });
        vigia.start();
        entrada->trigger();
        // Covers a trigger() that returns at once. The limit of 50 rounds makes a screen that
        // never opens fail at the assertion below instead of hanging the test.
        for (int i = 0; i < 50 && !usado; ++i) processa();
        vigia.stop();
        processa();
        ASSERT_TRUE(usado) << "Lançamentos não abriu: " << mensagens.join(" | ").toStdString();
    }

    TvdAplicacao salvo;
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    QStringList mensagens;
};

TEST_F(ManejoPeloMenu, UsuarioPercorreFasesItensEBotoes) {
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.show();
    processa();
    ASSERT_TRUE(EntraComoAdministrador(menu)) << mensagens.join(" | ").toStdString();
    mrSQLFirebird.RegistraTabelasTemp();
    // Set after the login, so nothing it loads into the context can replace these values.
    TGlobaisGranja& g = ContextoGranja;
    g.flSPS = QStringLiteral("D");
    g.flReproducao = g.flMaternidade = g.flCreche = g.flTerminacao = QStringLiteral("S");
    g.flPreCreche = g.flRecria = QStringLiteral("N");
    g.flHospital = QStringLiteral("U");

    QAction* lancamentos = AcaoDoMenu(menu, QStringLiteral("fmrManejo"));
    ASSERT_NE(lancamentos, nullptr);
    // Drops what the login may have shown, so the empty check at the end speaks only for the herd
    // screen.
    mensagens.clear();
    // The newest farrowing of the list is its sow's latest event, so Excluir passes the guard.
    const int sow = r.InsereMatriz(QStringLiteral("300"), QDate(2024, 5, 1));
    // The farrowing comes 114 days after the covering of 20 August. Its date, 12 December, is
    // meant to put it first in the list, where row 0 is selected later.
    const int ultimoParto = r.InserePartos(sow, r.InsereCobertura(sow, 1, QDate(2024, 8, 20)), 1, QDate(2024, 12, 12), 11);

    usaManejo(lancamentos, [&](TfmrManejo& f) {
        // Every visible phase shows its tree, its first item chosen.
        QStringList fases;
        for (TvdBitBtn* b : f.BotoesFase()) {
            // Phases switched off with N have hidden buttons, so pre-nursery and rearing are
            // missing from the seven names expected below.
            if (b->isHidden()) continue;
            f.PressionaFase(b);
            processa();
            fases << b->text();
            EXPECT_GT(f.ListEsq->topLevelItemCount(), 0) << b->text().toStdString();
            EXPECT_GT(f.ListEsq->vdItemID(), 0) << b->text().toStdString();
        }
        EXPECT_EQ(fases, (QStringList{"Plantel", "Reprodução", "Maternidade", "Creche", "Terminação", "Leitões desclassificados",
                                      "HOSPITAL"}));

        // The fixture's records, once the period takes every date.
        struct {
            int fase, id;
            QString campo;
            int chave;
        } itens[] = {{0, 7, QStringLiteral("cdOcorrencia"), r.OcoDescarteM1},
                     {1, 21, QStringLiteral("cdCobertura"), r.CobM1C2b},
                     {2, 34, QStringLiteral("cdDesmame"), r.DesmM1C1},
                     {2, 31, QStringLiteral("cdParto"), r.PartoM1C2}};
        // The farrowings, item 31, come last on purpose: the steps after the loop work on the list
        // this leaves open.
        for (const auto& i : itens) {
            f.PressionaFase(f.BotaoFase(i.fase));
            f.ListEsq->SelecionaItem(i.id);
            // The week must show nothing and every date must show the record, so each item proves
            // that the period really reaches its query.
            f.PressionaPeriodo(f.btSemana);
            processa();
            EXPECT_EQ(f.qyDados->RecordCount(), 0) << i.id;
            f.PressionaPeriodo(f.btTodos);
            processa();
            QStringList chaves;
            const int c = f.qyDados->IndiceCampo(i.campo);
            for (int l = 0; l < f.qyDados->RecordCount(); ++l) chaves << f.qyDados->Valor(l, c).toString().trimmed();
            EXPECT_TRUE(chaves.contains(QString::number(i.chave))) << i.id << ": " << chaves.join(',').toStdString();
        }

        // On the farrowing list: the stand-in farrowing form receives each mode.
        if (const QString arquivo = qEnvironmentVariable("MIREL_CAPTURA_MANEJO"); !arquivo.isEmpty()) {
            f.resize(1200, 680);
            processa();
            f.grab().save(arquivo);
        }
        f.gridParto->setCurrentIndex(f.gridParto->model()->index(0, 0));
        QString modos;
        // Each press opens the registered form, which notes its mode; joined in order they give
        // IAE. The row key checked afterwards is the one from the last press, Excluir.
        for (TvdBitBtn* b : {f.spIncluir, f.spEditar, f.spExcluir}) {
            b->click();
            processa();
            modos += RegistroManejo().modo;
            EXPECT_EQ(RegistroManejo().fase, 2);
            EXPECT_EQ(RegistroManejo().conexao, &r.Conexao());
        }
        EXPECT_EQ(modos, QStringLiteral("IAE"));
        EXPECT_EQ(RegistroManejo().chaveLinha, QString::number(ultimoParto));
        // Leaves the screen on phase 6, the value expected in UltimaFaseManejo and again when the
        // screen is reopened.
        f.PressionaFase(f.btTerminacao);
        processa();
    });
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(ContextoGranja.UltimaFaseManejo, 6);

    usaManejo(lancamentos, [&](TfmrManejo& f) { EXPECT_EQ(f.FaseSelecionada(), 6); });
    menu.close();
}

}  // namespace
