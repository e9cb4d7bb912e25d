// The breeding-herd graphs of Manejo › "Central de Análise" as a new user meets them: the program
// started by its own start on a fresh data folder, the first run answered, the centre opened from
// the menu and each leaf of "Plantel" chosen.
#include "core/db/vdQuery.h"
#include "graphs/catalogue/TfmrGrafManejoNovo.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdRadioGroup.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QStackedWidget>

namespace {

class CentralPlantelPrograma : public ProgramaTeste::TProgramaIniciado {};

TEST_F(CentralPlantelPrograma, CadaGraficoDoPlantelAbreDaSuaFolha) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        ProgramaTeste::Processa();
        QAction* central = nullptr;
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->property("vdFormName").toString() == QLatin1String("fmrGrafManejoNovo")) central = a;
        ASSERT_NE(central, nullptr);
        mensagens.clear();
        central->trigger();
        ProgramaTeste::Processa();
        auto* j = menu.findChild<TfmrGrafManejoNovo*>();
        ASSERT_NE(j, nullptr) << mensagens.join(" | ").toStdString();
        j->btPrimeiro->click();
        ProgramaTeste::Processa();
        for (int id : {1, 2, 3, 4}) {
            j->SelecionaItem(id);
            ProgramaTeste::Processa();
            ASSERT_EQ(j->ItemID(), id);
            EXPECT_EQ(j->pgControlPeriodo->currentWidget(), j->tabChartPeriodo) << id;
            EXPECT_TRUE(j->qyGrafPeriodo->Active()) << id;
            EXPECT_GT(j->cbOpcoesIndices->count(), 0) << id;
        }
        // the productivity graphs run their queries on the empty herd without a message
        const std::pair<QAbstractButton*, int> produtividade[] = {{j->btPrimeiro, 5}, {j->btReproducao, 15}, {j->btMaternidade, 29}, {j->btMaternidade, 30}};
        for (const auto& [fase, id] : produtividade) {
            fase->click();
            ProgramaTeste::Processa();
            j->SelecionaItem(id);
            ProgramaTeste::Processa();
            ASSERT_EQ(j->ItemID(), id);
            EXPECT_TRUE(j->qyGrafPeriodo->Active()) << id;
            EXPECT_TRUE(mensagens.isEmpty()) << id << ": " << mensagens.join(" | ").toStdString();
        }
        j->btPrimeiro->click();
        ProgramaTeste::Processa();
        j->SelecionaItem(4);
        ProgramaTeste::Processa();
        // the female stock in its complete mode offers the grouped graph
        j->rgOpcaoEstoque->SetItemIndex(1);
        j->rgOpcaoEstoqueClick();
        ProgramaTeste::Processa();
        EXPECT_TRUE(j->EstoqueCompletoGerado);
        EXPECT_FALSE(j->pnPainelGrafAgrupado->isHidden());
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
        j->close();
        ProgramaTeste::Processa();
    });
}

}  // namespace
