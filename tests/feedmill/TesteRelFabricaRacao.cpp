// The mill's report screen of the farm program offscreen on the feed-mill fixture: its tree
// without the note reports and with Consumo › Ração after the sale group, the lot filter of
// the ration page, and the consumption report printed from the screen.
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/herd/FabricaRacaoTeste.h"
#include "feedmill/forms/TffabRelFabricaRacao.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

QStringList itens(const QTreeWidget* t) {
    QStringList r;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* g = t->topLevelItem(i);
        for (int j = 0; j < g->childCount(); ++j) r << g->text(0) + QStringLiteral(" › ") + g->child(j)->text(0);
    }
    return r;
}

class RelFabricaRacaoTela : public TTesteFabrica {
protected:
    void SetUp() override {
        TTesteFabrica::SetUp();
        salvo = vdAplicacao;
        vdAplicacao.SetADOConnection(&r.Conexao());
        DefineFalhaLeituraAcessos(false);
        ConfiguracaoFabrica.ProduzRacaoPeloConsumo = false;
        ConfiguracaoFabrica.VendeRacao = true;
        lancaRacao(kPronta, QDate(2025, 2, 1), QStringLiteral("C"), 1000, 2);
        lancaRacao(kFabricada, QDate(2025, 2, 1), QStringLiteral("P"), 1000);
        consome(kPronta, 100, QDate(2025, 3, 1), r.Lote1);
        consome(kPronta, 50, QDate(2025, 3, 2), r.Lote1);
        consome(kFabricada, 50, QDate(2025, 3, 2), r.Lote1);
        consome(kPronta, 70, QDate(2025, 3, 2), r.Lote2);
        m_resposta = RespostaMensagens();
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    void TearDown() override {
        DefineRespostaMensagens(m_resposta);
        vdAplicacao = salvo;
        TTesteFabrica::TearDown();
    }
    QStringList mensagens;
    TvdAplicacao salvo;

private:
    TRespostaMensagem m_resposta;
};

TEST_F(RelFabricaRacaoTela, ArvoreSemNotasEComConsumoDepoisDaVenda) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    t.show();
    QApplication::processEvents();
    const QStringList l = itens(t.TreeView1);
    for (const QString& i : l) EXPECT_FALSE(i.endsWith(QStringLiteral("Relatório de notas"))) << i.toStdString();
    const int consumo = int(l.indexOf(QStringLiteral("Consumo › Ração"))), venda = int(l.indexOf(QStringLiteral("Venda › Ração")));
    ASSERT_GE(consumo, 0) << l.join('|').toStdString();
    ASSERT_GE(venda, 0);
    EXPECT_EQ(consumo, venda + 1) << l.join('|').toStdString();
    // the mill's own screen keeps its note reports
    TffabRelFabricaRacao b(nullptr, &r.Conexao());
    b.show();
    QApplication::processEvents();
    EXPECT_TRUE(itens(b.TreeView1).contains(QStringLiteral("Compra › Relatório de notas"))) << itens(b.TreeView1).join('|').toStdString();
}

TEST_F(RelFabricaRacaoTela, FiltroDeLoteSoNoConsumoENaCompraDeRacao) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    t.show();
    QApplication::processEvents();
    for (const auto& [id, mostra] : {std::pair{21, true}, std::pair{23, true}, std::pair{28, false}, std::pair{30, false}}) {
        t.SelecionaItem(id);
        QApplication::processEvents();
        EXPECT_EQ(t.ItemID(), id);
        EXPECT_EQ(t.pnLoteConsumo->isVisibleTo(&t), mostra) << id;
    }
    t.SelecionaItem(21);
    QApplication::processEvents();
    EXPECT_TRUE(t.rgGenericoRacao1->isVisibleTo(&t));
    EXPECT_EQ(t.rgGenericoRacao1->ItemIndex(), 0);
}

TEST_F(RelFabricaRacaoTela, ConsumoAgrupadoComPercentualDaTela) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    QStringList textos;
    int previews = 0;
    t.MostraPreview = [&](TfvdFormPreview2002& p) {
        ++previews;
        textos.clear();
        for (int i = 0; i < int(p.Documento().paginas.size()); ++i) textos << p.Documento().Textos(i);
    };
    t.show();
    QApplication::processEvents();
    t.SelecionaItem(21);
    QApplication::processEvents();
    t.dtInicialRacao->SetData(QDate(2025, 3, 1));
    t.dtFinalRacao->SetData(QDate(2025, 3, 31));
    // the lot filter offers the lots of the growing phases (4 here) and the finished ones, not an active sow lot
    EXPECT_EQ(t.seLoteConsumo->PesquisaCodigo(QString::number(r.Lote1)), -1);
    r.Executa(QStringLiteral("UPDATE emrLote SET flSituacao = '4' WHERE cdLote = %1").arg(r.Lote1));
    ASSERT_EQ(t.seLoteConsumo->PesquisaCodigo(QString::number(r.Lote1)), 0);
    t.rgGenericoRacao1->SetItemIndex(2);
    t.btVisualizar->click();
    QApplication::processEvents();
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(t.Base().ModeloAtual(), QStringLiteral("mrfabRacaoConsumoPercentual.rtm"));
    const int pronta = int(textos.indexOf(QStringLiteral("PRONTA")));
    ASSERT_GE(pronta, 0) << textos.join('|').toStdString();
    EXPECT_EQ(textos.value(pronta + 2), QStringLiteral("75,00"));
    // a period whose end precedes its start prints nothing
    t.dtInicialRacao->SetData(QDate(2025, 3, 31));
    t.dtFinalRacao->SetData(QDate(2025, 3, 1));
    mensagens.clear();
    t.btVisualizar->click();
    QApplication::processEvents();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(mensagens.size(), 1);
}

}  // namespace
