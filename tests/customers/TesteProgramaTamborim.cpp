// The salvage-sale customer in the started program, on the database and the farm its first
// start made: form.custom puts its herd screen in the place of the standard one, "Lançamentos"
// opens it with the salvage mode on, and its salvage items open both entry forms.
#include "customers/tamborim/forms/TfcusCadVendaAproveitavelIAE.h"
#include "customers/tamborim/forms/TfcusCadVendaLoteAproveitavelIAE.h"
#include "customers/tamborim/forms/TfcusTamborimManejo.h"
#include "core/app/GlobaisGranja.h"
#include "support/EntradaMenu.h"
#include "support/JanelaAberta.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdTreeView.h"

#include <QAction>
#include <QApplication>

namespace {

class ProgramaTamborim : public ProgramaTeste::TProgramaIniciado {
protected:
    void TearDown() override {
        ContextoGranja.ModoVendaAproveitamento = false;
        ProgramaTeste::TProgramaIniciado::TearDown();
    }
};

TEST_F(ProgramaTamborim, LancamentosAbreAsVendasDeAproveitamento) {
    amb.EscreveArquivo(QStringLiteral("form.custom"), QStringLiteral("fmrManejo;fcusTamborimManejo\r\n"));
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        QAction* lancamentos = AcaoDoMenu(menu, QStringLiteral("fmrManejo"));
        ASSERT_NE(lancamentos, nullptr);
        QStringList abertos;
        const bool hub = AoMostrar<TfcusTamborimManejo>([&] { lancamentos->trigger(); }, [&](TfcusTamborimManejo& f) {
            EXPECT_TRUE(ContextoGranja.ModoVendaAproveitamento);
            // the herd's item, then the first lot phase the farm shows
            f.PressionaFase(f.BotaoFase(0));
            f.ListEsq->SelecionaItem(TfcusTamborimManejo::kItemVendaAproveitamentoAnimal);
            EXPECT_EQ(f.ListEsq->vdItemID(), TfcusTamborimManejo::kItemVendaAproveitamentoAnimal);
            AoMostrar<TfcusCadVendaAproveitavelIAE>([&] { f.spIncluir->click(); },
                                                    [&](TfcusCadVendaAproveitavelIAE& v) { abertos << v.windowTitle(); });
            for (int fase = 3; fase <= 6; ++fase) {
                TvdBitBtn* b = f.BotaoFase(fase);
                if (!b || b->isHidden()) continue;
                f.PressionaFase(b);
                const int item = (fase + 1) * 1000 + 1;
                f.ListEsq->SelecionaItem(item);
                EXPECT_EQ(f.ListEsq->vdItemID(), item);
                AoMostrar<TfcusCadVendaLoteAproveitavelIAE>([&] { f.spIncluir->click(); },
                                                            [&](TfcusCadVendaLoteAproveitavelIAE& v) { abertos << v.windowTitle(); });
                break;
            }
        });
        EXPECT_TRUE(hub) << mensagens.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(abertos, (QStringList{QStringLiteral("Venda Aproveitamento"), QStringLiteral("Venda de Aproveitamento")}))
            << mensagens.join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(mensagens.join(QLatin1Char('|')).contains(QStringLiteral("ainda não está disponível nesta versão do Mirel")))
            << mensagens.join(QStringLiteral(" | ")).toStdString();
    });
}

}  // namespace
