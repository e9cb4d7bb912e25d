// The print queue through the program's own start: the analysis centre opened from the menu
// after a login, a graph added with "Adicionar a impressão", Visualizar shows it with its
// commands and the queue stays for the next printing.
#include "graphs/catalogue/TfmrGrafManejoNovo.h"
#include "graphs/catalogue/CatalogoGraficosManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/SenhaUsuario.h"
#include "data/herd/mrCustomSQL.h"
#include "programs/mirel/FormulariosMirel.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPageBtn.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStackedWidget>
#include <QLabel>
#include <QPushButton>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>
#include "graphs/base/DialogosGrafico.h"
#include "support/JanelaAberta.h"
#include "ui/reports/fvdFormPreview2002.h"
#include "support/EntradaMenu.h"
#include <QToolButton>

namespace {

// Several rounds, because handling one event can post others, and a fixed number so that the wait
// ends in every case.
void processa() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
}

// Saves the application object and farm context, collects messages and resets the remembered
// phase, so that what this test changes does not reach others.
class FilaCentralAnalise : public ::testing::Test {
protected:
    void SetUp() override {
        salvo = vdAplicacao;
        contexto = ContextoGranja;
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetNomeSistema(QStringLiteral("VANDOREL Mirel"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        DefineFalhaLeituraAcessos(false);
        // The lambda writes into a member of the fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        UltimaFaseEscolhida() = 0;
    }
    // The window goes before the globals it was opened with are restored.
    void TearDown() override {
        janela.reset();
        DefineRespostaMensagens(nullptr);
        ContextoGranja = contexto;
        vdAplicacao = salvo;
        UltimaFaseEscolhida() = 0;
    }
    template <typename T = TfmrGrafManejoNovo>
    T& abre() {
        janela.reset();
        auto* j = new T(nullptr, &r.Conexao());
        janela.reset(j);
        j->resize(1280, 760);
        j->show();
        processa();
        return *j;
    }
    int conta(const QString& sql) {
        TvdQuery q(&r.Conexao());
        q.SQL() << sql;
        q.Open();
        return int(q.Fields(0).AsInteger());
    }
    TvdAplicacao salvo;
    TGlobaisGranja contexto;
    TAmbienteTeste amb;
    // Built from amb, which therefore has to be declared before it.
    TRebanhoTeste r{amb};
    QStringList mensagens;
    std::unique_ptr<TfmrGrafManejoNovo> janela;
};

// Follows one graph from the button to the queue, the preview and the print history, using the
// window that the menu opened.
TEST_F(FilaCentralAnalise, AdicionaPeloBotaoEVisualizaAFilaComSeusComandos) {
    RegistraFormulariosMirel();
    GravaHashSenhaUsuario(r.Conexao(), QStringLiteral("0"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000));
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.resize(1280, 760);
    menu.show();
    processa();
    // Without a login the menu entry cannot be tested, so failure ends the test here.
    ASSERT_TRUE(EntraComoAdministrador(menu)) << mensagens.join(" | ").toStdString();
    mrSQLFirebird.RegistraTabelasTemp();
    QAction* central = AcaoDoMenu(menu, QStringLiteral("fmrGrafManejoNovo"));
    ASSERT_NE(central, nullptr);
    central->trigger();
    processa();
    auto* j = menu.findChild<TfmrGrafManejoNovo*>();
    ASSERT_NE(j, nullptr);
    j->AplicaPeriodo(QDate(2024, 1, 1), QDate(2024, 12, 31));
    processa();
    // The period graph must exist before it can be added to the queue.
    ASSERT_NE(j->GraficoPeriodo(), nullptr);
    // The first lambda presses the button that opens the size dialog; the second acts on the
    // dialog once shown and confirms with its button of the same name.
    EXPECT_TRUE(AoMostrar<TfvdConfigTamanhoGraf>([j] { j->btAddGrafPeriodo->click(); },
                                                 [](TfvdConfigTamanhoGraf& d) { d.btAddGrafPeriodo->click(); }));
    EXPECT_EQ(j->lbFilaDeImpressao->text(), QStringLiteral("Limpar fila (1)"));
    mensagens.clear();
    QStringList textos;
    int comandos = 0;
    // The hook receives the preview form and reads its first page. It writes to the locals
    // declared above by reference.
    j->MostraPreview = [&](TfvdFormPreview2002& p) {
        textos = p.Documento().Textos(0);
        // Each comparison adds 0 or 1, so the sum is the number of clickable areas on the page
        // whose action ends in that name.
        for (const TAreaClicavel& a : p.Documento().paginas.at(0).areas) comandos += a.acao.endsWith(QStringLiteral("DrawCommandClick"));
    };
    j->btVisualizar->click();
    processa();
    // The hook refers to local variables and is removed while they still exist.
    j->MostraPreview = nullptr;
    EXPECT_TRUE(textos.contains(QStringLiteral("Período: 01/01/2024 - 31/12/2024"))) << textos.join(" | ").toStdString()
                                                                                    << mensagens.join(" | ").toStdString();
    EXPECT_EQ(comandos, 3);
    // Showing the queue does not empty it: the graph added before is still there.
    EXPECT_EQ(j->TamanhoFila(), 1);
    EXPECT_EQ(j->Destino(), QStringLiteral("TELA"));
    // The preview leaves exactly one history record of type G.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EMRHISTORICORELATORIO WHERE FLTPDOCUMENTO = 'G'")), 1);
    j->close();
    processa();
}

}  // namespace
