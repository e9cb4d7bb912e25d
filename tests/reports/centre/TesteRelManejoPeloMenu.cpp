// The report centre opened as a farm user opens it: logged in on the herd fixture, Manejo ->
// Relatórios of the main window, the phases pressed, a report chosen and Visualizar pressed.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/sql/Usuarios.h"
#include "core/text/Mensagem.h"
#include "core/util/SenhaUsuario.h"
#include "data/herd/mrCustomSQL.h"
#include "programs/mirel/FormulariosMirel.h"
#include "reports/centre/TfmrRelManejo.h"
#include "support/ImpressaoQt.h"
#include "support/RebanhoTeste.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"
#include "support/EntradaMenu.h"
#include "HiperlinksTeste.h"
#include "core/db/vdConnection.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Works the real main window by clicks and lets the queued events run after them, in five rounds
// because handling one event may post another. The fixture points the global vdAplicacao at the
// test database and collects message texts in mensagens. Each test logs in, registers the
// temporary tables, triggers the menu's action and finds the form among the menu's children. Farm
// settings must be in the database before the login that reads them, and mensagens is cleared
// before a step whose own messages are checked.
void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

class RelManejoPeloMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // Copies the whole object before the lines below change it, so that TearDown can put every
        // setting back at once.
        salvo = vdAplicacao;
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetNomeSistema(QStringLiteral("VANDOREL Mirel"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        DefineFalhaLeituraAcessos(false);
        // Answers 1 at once, so no message waits for a user, and keeps the text for the checks.
        // The lambda holds this fixture's pointer, which is why TearDown must remove it.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        RegistraFormulariosMirel();
        // Stores a known password hash for user "0" before any test logs in.
        GravaHashSenhaUsuario(r.Conexao(), QStringLiteral("0"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000));
        // The last phase chosen outlives the form, so it is zeroed before and after each test;
        // otherwise the form could start from another test's phase.
        UltimaFaseEscolhida() = 0;
    }
    void TearDown() override {
        // Must happen before the fixture is destroyed, or a later message would be added to a list
        // that no longer exists.
        DefineRespostaMensagens(nullptr);
        // Goes back to a default-built value rather than to a saved copy, as vdAplicacao does.
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
        UltimaFaseEscolhida() = 0;
    }

    TvdAplicacao salvo;
    TAmbienteTeste amb;
    // Built from amb, so it must be declared after it: members are constructed in this order and
    // destroyed in reverse.
    TRebanhoTeste r{amb};
    QStringList mensagens;
};

TEST_F(RelManejoPeloMenu, AbreAsFasesEEscolheUmRelatorio) {
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.show();
    processa();
    // Nothing after this makes sense without a login, so a failure ends the test and shows the
    // messages collected on the way.
    ASSERT_TRUE(EntraComoAdministrador(menu)) << mensagens.join(" | ").toStdString();
    mrSQLFirebird.RegistraTabelasTemp();

    QAction* relatorios = AcaoDoMenu(menu, QStringLiteral("fmrRelManejo"));
    ASSERT_NE(relatorios, nullptr);
    // The menu text may carry Qt's "&" shortcut mark, which is dropped before comparing.
    EXPECT_EQ(QString(relatorios->text()).remove(QLatin1Char('&')), QStringLiteral("Relatórios"));
    mensagens.clear();
    relatorios->trigger();
    processa();
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(" | ").toStdString();
    // The form opens in a sub-window inside the menu, so it is found by type among the menu's
    // descendants.
    TfmrRelManejo* f = menu.findChild<TfmrRelManejo*>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->objectName(), QStringLiteral("fmrRelManejo"));

    // Every phase the farm runs shows its reports in groups, the first one chosen.
    const TCondicoesCatalogo c = f->Condicoes();
    for (QAbstractButton* b : {f->btPrimeiro, f->btReproducao, f->btMaternidade, f->btPreCreche, f->btCreche, f->btRecria,
                               f->btTerminacao, f->btGeral}) {
        // A phase button may be null and is then skipped; btReproducao is asserted after the loop
        // because the rest of the test needs it.
        if (!b) continue;
        b->click();
        processa();
        EXPECT_GT(f->TreeView1->topLevelItemCount(), 0) << b->text().toStdString();
        EXPECT_GT(f->ItemID(), 0) << b->text().toStdString();
        EXPECT_EQ(f->TreeView1->topLevelItem(0)->text(0), QStringLiteral("Gerenciais"));
    }
    ASSERT_NE(f->btReproducao, nullptr);
    f->btReproducao->click();
    // Choosing by item number must update both the title label and the filter page, which the next
    // checks read.
    f->SelecionaItem(14);
    processa();
    EXPECT_EQ(f->lbRelatorioSelecionado->text(), QStringLiteral("MAPA DE COBERTURAS"));
    EXPECT_EQ(f->vdPageControl1->currentWidget()->objectName(), QStringLiteral("tabMapaCoberturas"));
    // Its launcher runs: on the first start's farm, without coverings, the map has no rows.
    mensagens.clear();
    f->btVisualizar->click();
    processa();
    // Compares the whole list, so a second message would fail the test as well as a missing one.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não foram encontradas informações para os parâmetros informados.")});
    // The item is recorded even though the report ended without rows.
    EXPECT_EQ(f->ItemImpresso, 14);

    // Saves a picture of the window only when the environment variable names a file; an ordinary
    // run skips this block.
    if (const QString arquivo = qEnvironmentVariable("MIREL_CAPTURA_RELMANEJO"); !arquivo.isEmpty()) {
        f->window()->resize(1280, 760);
        processa();
        f->window()->grab().save(arquivo);
    }
    // Its own Fechar takes the whole sub-window away, frame included.
    auto* area = menu.findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->subWindowList().size(), 1);
    f->btFechar->click();
    for (int i = 0; i < 3; ++i) {
        processa();
        // A widget removed with deleteLater goes only when its DeferredDelete event is delivered,
        // which processEvents does not ensure here, so it is sent by hand. The rounds are repeated
        // because one deletion may lead to another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(menu.findChild<TfmrRelManejo*>(), nullptr);
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

// A link of a previewed report opens its detail: the sow of the active-sow list opens her card.
TEST_F(RelManejoPeloMenu, AMatrizDaListaAbreAFichaPeloLink) {
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.show();
    processa();
    ASSERT_TRUE(EntraComoAdministrador(menu)) << mensagens.join(" | ").toStdString();
    mrSQLFirebird.RegistraTabelasTemp();
    // Gives the sow one cycle and state 'L', in step with the farrowing in the summary row
    // inserted next. Both are written before the report reads them.
    r.Conexao().ExecutaComando(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1, flEstadoReprodutivo = 'L' WHERE cdMatriz = %1").arg(r.M2));
    r.InsereResumoMatriz(r.M2, r.CobM2Ama, r.PartoM2Ama, 1);
    AcaoDoMenu(menu, QStringLiteral("fmrRelManejo"))->trigger();
    processa();
    TfmrRelManejo* f = menu.findChild<TfmrRelManejo*>();
    ASSERT_NE(f, nullptr);
    f->btPrimeiro->click();
    processa();
    f->SelecionaItem(2);
    processa();
    // This choice and the gilts left out narrow the list to a single sow, which the link check
    // below counts on.
    f->rgMatrizes->Botoes().at(0)->click();
    f->ckMarras->SetChecked(false);
    TPrevias previas;
    // Runs on the first preview, the list, and clicks its only sow link; that click is what opens
    // the second preview.
    previas.clique[1] = [](TfvdFormPreview2002& p) {
        const auto links = AreasDe(p.Documento(), QStringLiteral("LinkMatriz"));
        // A failed assert leaves only this lambda. No click follows, so the count of documents
        // further down fails too.
        ASSERT_EQ(links.size(), 1);
        ClicaArea(p, links.first());
    };
    // Must come before Visualizar, so that the previews are caught when they open.
    previas.Liga(*f);
    mensagens.clear();
    f->btVisualizar->click();
    processa();
    // Expects the list and then the card; the checks below read the second document by index.
    ASSERT_EQ(previas.docs.size(), 2) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(previas.titulos.at(1), QStringLiteral("Ficha da Matriz"));
    EXPECT_TRUE(previas.docs.at(1).Textos(0).join(' ').contains(QStringLiteral("102")));
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(" | ").toStdString();
    // No link title may stay on the form once both previews are done.
    EXPECT_TRUE(f->TituloHiperlink.isEmpty());
}

// A farm that says "Leitoa", "Macho" and "Enfermaria" and runs the nursery and the finishing:
// its first start's settings, read at the login, word the filter pages the user walks.
TEST_F(RelManejoPeloMenu, PaginasDeFiltroFalamComAsPalavrasDaGranja) {
    // Runs before the login, which reads these settings; later it would be too late for the words
    // on the pages. Nursery and finishing are the growing phases set to 'S', hence "(creche,
    // terminação)" in the caption checked below.
    r.Conexao().ExecutaComando(QStringLiteral(
        "UPDATE emrEmpresa SET flSPS = 'C', flNome1 = 'L', flNome2 = 'C', flNome3 = 'M', flNome4 = 'E', flHospital = 'V', "
        "flReproducao = 'S', flMaternidade = 'S', flPreCreche = 'N', flCreche = 'S', flRecria = 'N', flTerminacao = 'S' "
        "WHERE cdEmpresa = 1"));
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.show();
    processa();
    ASSERT_TRUE(EntraComoAdministrador(menu)) << mensagens.join(" | ").toStdString();
    mrSQLFirebird.RegistraTabelasTemp();
    AcaoDoMenu(menu, QStringLiteral("fmrRelManejo"))->trigger();
    processa();
    TfmrRelManejo* f = menu.findChild<TfmrRelManejo*>();
    ASSERT_NE(f, nullptr);
    // Presses the phase before choosing the item and checks that the expected page is the current
    // one, so the captions read afterwards belong to the page on show.
    const auto escolhe = [&](QAbstractButton* fase, int item, const char* pagina) {
        fase->click();
        processa();
        f->SelecionaItem(item);
        processa();
        EXPECT_EQ(f->vdPageControl1->currentWidget()->objectName(), QLatin1String(pagina));
    };
    escolhe(f->btPrimeiro, 7, "tabAnestro");
    EXPECT_EQ(f->lbAnestro->text(), QStringLiteral("Considerar em anestro as leitoas a partir de"));
    escolhe(f->btPrimeiro, 4, "tabMachos");
    EXPECT_EQ(f->rgMachos->Items(), (QStringList{"Todos os machos ativos no plantel", "Todos os machos descartados no plantel",
                                                 "Apenas os machos pré-descartados"}));
    escolhe(f->btGeral, 73, "tabMirelGeral");
    EXPECT_EQ(f->rgOpcaoMirelGeral->Caption(), QStringLiteral("  Calcular índices de &desempenho (creche, terminação)  "));
    // isVisible is true only when the parents are shown too, so this must be checked while the
    // item's page is still the current one.
    EXPECT_TRUE(f->cbHospital->isVisible());
    EXPECT_EQ(f->cbHospital->Caption(), QStringLiteral("Considerar &enfermaria no desempenho"));
    escolhe(f->btGeral, 74, "tabCustoProducao");
    EXPECT_EQ(f->rgCustoOpcao->Items(), (QStringList{"de todos os animais (inclusive matrizes e machos)",
                                                     "apenas dos leitões/cevados (sem contar matrizes e Macho)"}));
    escolhe(f->btCreche, 42, "tabLotesFase");
    EXPECT_EQ(f->ckMostrarHospital->Caption(), QStringLiteral("Mostrar também o lote de &enfermaria"));
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(" | ").toStdString();
}

}  // namespace
