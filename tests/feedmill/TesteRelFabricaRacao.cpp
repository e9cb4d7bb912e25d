// The mill's report screen of the farm program offscreen on the feed-mill fixture: its tree
// without the note reports and with Consumo › Ração after the sale group, the nucleus nodes
// and the access items, the pages laid out per report, the lot filter of the ration page,
// and the reports printed from the screen.
#include "core/app/RegistroFormularios.h"
#include "core/app/EscopoGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/ContagemEstoque.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/herd/FabricaRacaoTeste.h"
#include "feedmill/forms/TffabRelFabricaRacao.h"
#include "feedmill/forms/TfrmInsumos.h"
#include "reportengine/base/RelatorioBase.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <QLabel>
#include <QTreeWidgetItemIterator>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Flattens the two-level tree into "group › node" strings in the order shown. Only direct children
// of top-level items are listed, so a group without children leaves no trace here; a test that
// asks whether a group exists must read the top-level items itself.
QStringList itens(const QTreeWidget* t) {
    QStringList r;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* g = t->topLevelItem(i);
        for (int j = 0; j < g->childCount(); ++j) r << g->text(0) + QStringLiteral(" › ") + g->child(j)->text(0);
    }
    return r;
}

// Base of the tests below: on top of the feed-mill fixture it stores a small, known set of ration
// entries, points the application globals at the fixture's database and collects message texts
// instead of leaving them to the normal handler. The globals it replaces are kept in members and
// put back in TearDown, so a test may change vdAplicacao freely.
class RelFabricaRacaoTela : public TTesteFabrica {
protected:
    void SetUp() override {
        // The base must run first, because the connection, the lots and the helpers that store
        // entries are used from here on.
        TTesteFabrica::SetUp();
        // A copy of the whole application object, taken before the connection is set, so that
        // security settings changed inside a test are undone as well.
        salvo = vdAplicacao;
        vdAplicacao.SetADOConnection(&r.Conexao());
        // the farm program's farm table, as its start plugs the mill in
        tabelaEmpresa = fabTabelaEmpresa;
        fabTabelaEmpresa = QStringLiteral("emrEmpresa");
        DefineFalhaLeituraAcessos(false);
        // These settings are global, so they are fixed before a test builds its form. The tree
        // test relies on VendeRacao being on, since it looks for the "Venda › Ração" node.
        ConfiguracaoFabrica.ProduzRacaoPeloConsumo = false;
        ConfiguracaoFabrica.VendeRacao = true;
        // One ration is bought (1000 at 2 each) and one is produced (1000), both a month before
        // the consumption, so tests can tell the bought ration from the one made at the mill.
        lancaRacao(kPronta, QDate(2025, 2, 1), QStringLiteral("C"), 1000, 2);
        lancaRacao(kFabricada, QDate(2025, 2, 1), QStringLiteral("P"), 1000);
        // Lot 1 eats 100 + 50 = 150 of the bought ration and 50 of the produced one, so the bought
        // one is 150 / 200 = 75% of that lot. Lot 2 adds 70 of the bought ration; if it leaked
        // into the report the share would be 220 / 270, about 81.48%.
        consome(kPronta, 100, QDate(2025, 3, 1), r.Lote1);
        consome(kPronta, 50, QDate(2025, 3, 2), r.Lote1);
        consome(kFabricada, 50, QDate(2025, 3, 2), r.Lote1);
        consome(kPronta, 70, QDate(2025, 3, 2), r.Lote2);
        m_resposta = RespostaMensagens();
        // The handler records each text and answers 1. It captures this fixture, so it must not
        // stay installed after the test; TearDown puts the previous one back.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    void TearDown() override {
        // The handler goes first, because it writes to a member of this object. The base teardown
        // comes last, after the globals have been given back.
        DefineRespostaMensagens(m_resposta);
        fabTabelaEmpresa = tabelaEmpresa;
        vdAplicacao = salvo;
        TTesteFabrica::TearDown();
    }
    // Texts of the messages raised since the last clear. Tests clear it before a click when they
    // want to count that click's messages alone.
    QStringList mensagens;
    TvdAplicacao salvo;
    QString tabelaEmpresa;

private:
    TRespostaMensagem m_resposta;
};

// Compares the trees of the two screens: the farm one must lack the note reports and have the
// consumption node, the mill's own must have the note reports.
TEST_F(RelFabricaRacaoTela, ArvoreSemNotasEComConsumoDepoisDaVenda) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    t.show();
    QApplication::processEvents();
    const QStringList l = itens(t.TreeView1);
    // The suffix is compared, so the check covers the node under whichever group it might appear.
    for (const QString& i : l) EXPECT_FALSE(i.endsWith(QStringLiteral("Relatório de notas"))) << i.toStdString();
    const int consumo = int(l.indexOf(QStringLiteral("Consumo › Ração"))), venda = int(l.indexOf(QStringLiteral("Venda › Ração")));
    ASSERT_GE(consumo, 0) << l.join('|').toStdString();
    ASSERT_GE(venda, 0);
    // In the flattened list the next index means the next node on screen: "Ração" must close the
    // sale group and also open the consumption group.
    EXPECT_EQ(consumo, venda + 1) << l.join('|').toStdString();
    // the mill's own screen keeps its note reports
    TffabRelFabricaRacao b(nullptr, &r.Conexao());
    b.show();
    QApplication::processEvents();
    // This also guards the loop above: if the node's label changed, the farm check would pass with
    // nothing to find, but this one would fail.
    EXPECT_TRUE(itens(b.TreeView1).contains(QStringLiteral("Compra › Relatório de notas"))) << itens(b.TreeView1).join('|').toStdString();
}

// Walks through four reports on the same form, so the lot panel has to be hidden again as well as
// shown when the selection changes.
TEST_F(RelFabricaRacaoTela, FiltroDeLoteSoNoConsumoENaCompraDeRacao) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    t.show();
    QApplication::processEvents();
    // Each pair is a report id and whether the lot panel is expected with it. The two positive ids
    // come first, so 28 is selected while the panel is still showing from 23.
    for (const auto& [id, mostra] : {std::pair{21, true}, std::pair{23, true}, std::pair{28, false}, std::pair{30, false}}) {
        t.SelecionaItem(id);
        QApplication::processEvents();
        EXPECT_EQ(t.ItemID(), id);
        // isVisibleTo asks whether the panel would show within the form, whatever the state of the
        // form's own window.
        EXPECT_EQ(t.pnLoteConsumo->isVisibleTo(&t), mostra) << id;
    }
    // Returning to the first report after the others must bring its option group back, on the
    // first option.
    t.SelecionaItem(21);
    QApplication::processEvents();
    EXPECT_TRUE(t.rgGenericoRacao1->isVisibleTo(&t));
    EXPECT_EQ(t.rgGenericoRacao1->ItemIndex(), 0);
}

// Prints the consumption report grouped by percentage for one lot and checks the printed share,
// then checks that a reversed period stops the print.
TEST_F(RelFabricaRacaoTela, ConsumoAgrupadoComPercentualDaTela) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    QStringList textos;
    int previews = 0;
    // Stands in for the preview window. It flattens the texts of each page into one list,
    // replacing those of the previous print, so a test can find a label and read its value by
    // offset.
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
    // Moving the lot to another situation is enough for the same search to succeed, without
    // selecting the report again. The successful search also chooses the lot, which the percentage
    // below depends on.
    r.Executa(QStringLiteral("UPDATE emrLote SET flSituacao = '4' WHERE cdLote = %1").arg(r.Lote1));
    ASSERT_EQ(t.seLoteConsumo->PesquisaCodigo(QString::number(r.Lote1)), 0);
    // The third option is the percentage layout; the model name checked below confirms that the
    // choice reached the report.
    t.rgGenericoRacao1->SetItemIndex(2);
    t.btVisualizar->click();
    QApplication::processEvents();
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(t.Base().ModeloAtual(), QStringLiteral("mrfabRacaoConsumoPercentual.rtm"));
    const int pronta = int(textos.indexOf(QStringLiteral("PRONTA")));
    ASSERT_GE(pronta, 0) << textos.join('|').toStdString();
    // The share stands two texts after the ration's name. For lot 1 it is 150 / (150 + 50) = 75%.
    // value() returns an empty string past the end, so a shorter page fails the comparison instead
    // of reading out of range.
    EXPECT_EQ(textos.value(pronta + 2), QStringLiteral("75,00"));
    // a period whose end precedes its start prints nothing
    t.dtInicialRacao->SetData(QDate(2025, 3, 31));
    t.dtFinalRacao->SetData(QDate(2025, 3, 1));
    // Cleared so that the count below covers this click alone: one warning, while the preview
    // counter stays at 1 from the first print.
    mensagens.clear();
    t.btVisualizar->click();
    QApplication::processEvents();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(mensagens.size(), 1);
}

// Every report of the three groups, as "group › node".
QStringList todosOsItens(TffabRelFabricaRacao& t) {
    QStringList r;
    for (int g = 0; g < 3; ++g) {
        // The tree holds the nodes of one group at a time, so each group has to be selected before
        // its nodes are read. The form is left on group 2, and a caller that needs another group
        // must select it again.
        t.SelecionaGrupo(g);
        QApplication::processEvents();
        r << itens(t.TreeView1);
    }
    return r;
}

// Runs the same checks with the nucleus setting on and off, so the "on" pass proves that the
// searched nodes and the filter line do exist.
TEST_F(RelFabricaRacaoTela, SemNucleoNenhumNoDeNucleoEOFiltroDeInsumosSemALinha) {
    for (const bool nucleo : {true, false}) {
        ConfiguracaoFabrica.UtilizaNucleo = nucleo;
        // Built inside the loop, after the setting changes, so each pass sees a tree made under
        // its own setting.
        TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
        t.show();
        QApplication::processEvents();
        const QStringList l = todosOsItens(t);
        // The first letter is left out because the filter is case-sensitive: this matches both
        // "Núcleo" and "núcleo".
        const QStringList deNucleo = l.filter(QStringLiteral("úcleo"));
        if (nucleo)
            EXPECT_EQ(deNucleo.size(), 8) << deNucleo.join('|').toStdString();
        else
            EXPECT_TRUE(deNucleo.isEmpty()) << deNucleo.join('|').toStdString();
        // A node that has nothing to do with the nucleus must stay in both passes, so an empty
        // tree cannot pass for a correctly filtered one.
        EXPECT_TRUE(l.contains(QStringLiteral("Estoque › Estoque")));
        t.SelecionaGrupo(1);
        t.SelecionaItem(5);
        QApplication::processEvents();
        ASSERT_EQ(t.ItemID(), 5);
        // Only the second line of the supplies filter follows the setting; the first is expected
        // in both passes.
        EXPECT_EQ(t.frmInsumos1->Linhas[1].painel->isVisibleTo(t.frmInsumos1), nucleo);
        EXPECT_TRUE(t.frmInsumos1->Linhas[0].painel->isVisibleTo(t.frmInsumos1));
    }
}

// Denies the two purchase reports and one production report, then compares a group that loses its
// last node with a group that keeps some.
TEST_F(RelFabricaRacaoTela, GrupoComTodosOsItensNegadosSome) {
    // Both calls come before the form is built, so its tree is made with the check active.
    // TearDown restores vdAplicacao, and with it these two settings.
    vdAplicacao.SetCheckSeguranca(true);
    // The entries take reports away: each names the form and the report id. The one in capitals
    // shows that the match ignores case, since report 23 must vanish too for the purchase group to
    // disappear.
    vdAplicacao.SetListaAutorizacaoUsuario({QStringLiteral("fmrfabRelFabricaRacao-2-T"), QStringLiteral("FMRFABRELFABRICARACAO-23-T"),
                                            QStringLiteral("fmrfabRelFabricaRacao-8-T")});
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    t.show();
    QApplication::processEvents();
    t.SelecionaGrupo(0);
    QApplication::processEvents();
    // The group names are read straight from the top level, because itens() would not list an
    // empty group and so could not show whether it was removed.
    QStringList grupos;
    for (int i = 0; i < t.TreeView1->topLevelItemCount(); ++i) grupos << t.TreeView1->topLevelItem(i)->text(0);
    EXPECT_FALSE(grupos.contains(QStringLiteral("Compra"))) << grupos.join('|').toStdString();
    EXPECT_TRUE(grupos.contains(QStringLiteral("Produção"))) << "one of its reports is still allowed";
    EXPECT_FALSE(itens(t.TreeView1).contains(QStringLiteral("Produção › Consumo Ingrediente")));
}

// Two reports share one option group with different labels. Switching between them must refill the
// options and go back to the first, while the dates typed by the user stay.
TEST_F(RelFabricaRacaoTela, SelecionarDeNovoReiniciaAsOpcoesEGuardaOsFiltros) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    t.show();
    QApplication::processEvents();
    t.SelecionaGrupo(1);
    t.SelecionaItem(44);
    QApplication::processEvents();
    ASSERT_TRUE(t.rgGenericoAcerto1->isVisibleTo(&t));
    EXPECT_EQ(t.rgGenericoAcerto1->Items(), (QStringList{QStringLiteral("Quantitativo"), QStringLiteral("Financeiro")}));
    // The second option and a date are set before leaving the report, so that the return can show
    // the option reset and the date kept.
    t.rgGenericoAcerto1->SetItemIndex(1);
    t.dtIniAcertoRel->SetData(QDate(2025, 3, 1));
    t.SelecionaItem(43);
    QApplication::processEvents();
    // The same control now carries the other report's labels, which is why an index kept from the
    // previous report would have no meaning.
    EXPECT_EQ(t.rgGenericoAcerto1->Items().value(0), QStringLiteral("Agrupar movimentações por dia"));
    t.SelecionaItem(44);
    QApplication::processEvents();
    EXPECT_EQ(t.rgGenericoAcerto1->ItemIndex(), 0);
    EXPECT_EQ(t.dtIniAcertoRel->GetData(), QDate(2025, 3, 1));
    // the stock report takes the single date, the count the period
    t.SelecionaItem(5);
    QApplication::processEvents();
    EXPECT_TRUE(t.gbFiltroDataEstoque->isVisibleTo(&t));
    EXPECT_FALSE(t.gbFiltroDataAcerto->isVisibleTo(&t));
    EXPECT_TRUE(t.ck_FiltrarSomenteComSaldo->isVisibleTo(&t));
    EXPECT_FALSE(t.rgGenericoAcerto1->isVisibleTo(&t));
    // The visible boxes are stacked with a gap of 5, so the product filter must follow the
    // single-date box directly, with no space left for the hidden period box.
    EXPECT_EQ(t.gbFiltroProdutos->y(), t.gbFiltroDataEstoque->y() + t.gbFiltroDataEstoque->height() + 5);
}

// Stores one stock count and prints it, then tries a reversed period and a period without counts.
// In each of the first two cases the progress form must be gone afterwards.
TEST_F(RelFabricaRacaoTela, AcertoDeEstoqueImprimeAContagemDoPeriodo) {
    {
        TContagemEstoque c;
        c.cdAcertoEstoque = QStringLiteral("1");
        c.data = QDate(2025, 3, 10);
        // The item has 1000 in stock and 950 counted, so the report should show a difference of
        // 950 - 1000 = -50.
        c.itens = {TItemContagem{QStringLiteral("I"), QString::number(kMilho), QStringLiteral("MILHO"), {}, 1000, 950}};
        GravaContagemEstoque(q, QLatin1Char('I'), c);
    }
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    QStringList textos;
    int previews = 0, copias = 0;
    t.MostraPreview = [&](TfvdFormPreview2002& p) {
        ++previews;
        // Read during the preview, since this is the moment when the copy count of the running
        // print applies.
        copias = t.Base().Copias;
        textos.clear();
        for (int i = 0; i < int(p.Documento().paginas.size()); ++i) textos << p.Documento().Textos(i);
    };
    t.show();
    QApplication::processEvents();
    t.SelecionaGrupo(0);
    t.SelecionaItem(4);
    QApplication::processEvents();
    ASSERT_EQ(t.ItemID(), 4);
    t.dtIniAcertoRel->SetData(QDate(2025, 3, 1));
    t.dtFinAcertoRel->SetData(QDate(2025, 3, 31));
    // The ingredient line is ticked because the stored count is of an ingredient.
    t.frmInsumos1->cbIngrediente()->SetChecked(true);
    t.btVisualizar->click();
    QApplication::processEvents();
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(t.Base().ModeloAtual(), QStringLiteral("fabContagemEstoque.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Acerto de Estoque"))) << textos.join('|').toStdString();
    const int milho = int(textos.indexOf(QStringLiteral("MILHO")));
    ASSERT_GE(milho, 0) << textos.join('|').toStdString();
    // Takes the name and the four texts after it, so the amounts are looked for in the item's own
    // row and not elsewhere on the page.
    const QStringList linha = textos.mid(milho, 5);
    EXPECT_TRUE(linha.contains(QStringLiteral("1.000,000"))) << linha.join('|').toStdString();
    EXPECT_TRUE(linha.contains(QStringLiteral("950,000")));
    EXPECT_TRUE(linha.contains(QStringLiteral("-50,000")));
    EXPECT_EQ(copias, 1);
    EXPECT_EQ(t.findChild<TfvdFormPercentual2002*>(), nullptr) << "the progress goes with the report";

    // a period whose end precedes its start prints nothing
    mensagens.clear();
    // The start is set after the end date, so the launcher is expected to stop with one message
    // and leave the preview counter at 1.
    t.dtIniAcertoRel->SetData(QDate(2025, 3, 31));
    t.dtFinAcertoRel->SetData(QDate(2025, 3, 1));
    t.btVisualizar->click();
    QApplication::processEvents();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(mensagens.size(), 1);
    EXPECT_EQ(t.findChild<TfvdFormPercentual2002*>(), nullptr) << "closed also when the launcher stops";

    // a period without counts
    mensagens.clear();
    // A valid period one year earlier gets as far as looking for data and finds none.
    t.dtIniAcertoRel->SetData(QDate(2024, 3, 1));
    t.dtFinAcertoRel->SetData(QDate(2024, 3, 31));
    t.btVisualizar->click();
    QApplication::processEvents();
    EXPECT_EQ(previews, 1);
    // Comparing the whole list checks both the wording and that no second message follows.
    EXPECT_EQ(mensagens, QStringList{msgSelecaoSemInformacao});
}

// Prints a blank form with three copies, then an ordinary report and another blank form, to show
// that the copy count does not carry over to the next print.
TEST_F(RelFabricaRacaoTela, FormularioEmBrancoComCopiasEspecificadasEOProximoComUma) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    QStringList textos;
    QList<int> copias;
    t.MostraPreview = [&](TfvdFormPreview2002& p) {
        copias << t.Base().Copias;
        textos.clear();
        for (int i = 0; i < int(p.Documento().paginas.size()); ++i) textos << p.Documento().Textos(i);
    };
    t.show();
    QApplication::processEvents();
    t.SelecionaGrupo(2);
    t.SelecionaItem(75);
    QApplication::processEvents();
    ASSERT_EQ(t.ItemID(), 75);
    // Makes sure that the fourth button used below exists.
    ASSERT_EQ(t.opNumCopias->Items().size(), 4);
    EXPECT_FALSE(t.edNumCopias->isEnabled());
    // BotaoClicado makes the screen react as to a user's click. The copies field, disabled until
    // then, is enabled by the fourth option.
    t.opNumCopias->BotaoClicado(t.opNumCopias->Botoes().at(3));
    EXPECT_TRUE(t.edNumCopias->isEnabled());
    t.edNumCopias->SetValor(3);
    t.btVisualizar->click();
    QApplication::processEvents();
    // The list holds one entry per preview, so this checks at once that there was a single print
    // and that it ran with three copies.
    ASSERT_EQ(copias, QList<int>{3}) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(t.Base().ModeloAtual(), QStringLiteral("fabFormularioCompraVenda.rtm"));
    for (const char* texto : {"Venda de Ingrediente", "Cliente", "Ingrediente"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(texto))) << texto << " in " << textos.join('|').toStdString();
    EXPECT_EQ(t.Base().Copias, 1) << "the copies hold for that form only";

    // the next report prints one copy
    t.SelecionaGrupo(0);
    // An ordinary report follows on the same form and the same engine, where a leftover count of 3
    // would show.
    t.SelecionaItem(21);
    QApplication::processEvents();
    t.dtInicialRacao->SetData(QDate(2025, 3, 1));
    t.dtFinalRacao->SetData(QDate(2025, 3, 31));
    t.btVisualizar->click();
    QApplication::processEvents();
    EXPECT_EQ(copias, (QList<int>{3, 1})) << mensagens.join(" | ").toStdString();

    // the ticket has no party
    t.SelecionaGrupo(2);
    t.SelecionaItem(78);
    QApplication::processEvents();
    t.opNumCopias->BotaoClicado(t.opNumCopias->Botoes().at(0));
    t.btVisualizar->click();
    QApplication::processEvents();
    // This is the third preview. value() gives 0 if it never happened, so a print that stopped
    // fails here without reading past the list.
    EXPECT_EQ(copias.value(2), 1);
    EXPECT_EQ(t.Base().ModeloAtual(), QStringLiteral("fabFormularioTicketProducao.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Ticket produção"))) << textos.join('|').toStdString();
}

// Checks how the options of the ration sheet are laid out and how the batch fields depend on the
// checkbox, on the number of batches and on the chosen ration.
TEST_F(RelFabricaRacaoTela, FichaDeRacaoComAsBatidasAbaixoDosFiltros) {
    // Gives the formula a weight of its own before the form reads it, so that the 800 expected in
    // the first batch can be traced to this row.
    r.Executa(QStringLiteral("UPDATE efabComposicaoRacao SET qtPesoTotal = 800 WHERE cdComposicaoRacao = 10"));
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    t.show();
    QApplication::processEvents();
    t.SelecionaGrupo(2);
    t.SelecionaItem(52);
    QApplication::processEvents();
    ASSERT_EQ(t.ItemID(), 52);
    EXPECT_FALSE(t.gbPeriodoRacao->isVisibleTo(&t));
    EXPECT_FALSE(t.pnLoteConsumo->isVisibleTo(&t));
    ASSERT_TRUE(t.gbBatidaR->isVisibleTo(&t));
    // With the period and lot panels hidden, the batch box moves up to 5 below the ration filter.
    // The checks further down then fix the order: batches, size, sorting.
    EXPECT_EQ(t.gbBatidaR->y(), t.gbFiltroRacao->y() + t.gbFiltroRacao->height() + 5);
    EXPECT_EQ(t.rgGenericoRacao1->Items(), (QStringList{QStringLiteral("Normal"), QStringLiteral("Grande")}));
    EXPECT_EQ(t.rgGenericoRacao1->Caption(), QStringLiteral(" &Mostrar em tamanho "));
    EXPECT_EQ(t.rgGenericoRacao1->Columns(), 2);
    EXPECT_TRUE(t.rgOrdenarRacao->isVisibleTo(&t));
    EXPECT_EQ(t.rgOrdenarRacao->Items(), (QStringList{QStringLiteral("Código"), QStringLiteral("Nome")}));
    EXPECT_GT(t.rgOrdenarRacao->y(), t.rgGenericoRacao1->y());
    EXPECT_GT(t.rgGenericoRacao1->y(), t.gbBatidaR->y());
    // the batches: the stored weight, or up to three fixed ones
    t.cbBatidaCadastradaR->SetChecked(true);
    // The handler is called by the test itself after the box is ticked; using the stored weight
    // must close the field for a typed one.
    t.cbBatidaCadastradaClick();
    EXPECT_FALSE(t.edBatida1R->isEnabled());
    t.cbBatidaCadastradaR->SetChecked(false);
    t.cbBatidaCadastradaClick();
    // The number of batches decides how many of the three fields open: with 2, the first two are
    // enabled and the third is not.
    t.edNumBatidasR->SetValor(2);
    EXPECT_TRUE(t.edBatida1R->isEnabled());
    EXPECT_TRUE(t.edBatida2R->isEnabled());
    EXPECT_FALSE(t.edBatida3R->isEnabled());
    // a formula of 800 kg gives the first batch
    ASSERT_EQ(t.seRacao->PesquisaCodigo(QString::number(kFabricada)), 0);
    // Runs the screen's reaction to the chosen ration, which copies the weight of its formula into
    // the first batch field.
    t.seRacaovdAfterLookup();
    EXPECT_DOUBLE_EQ(t.edBatida1R->GetValor(), 800);
}

// Follows one control through two reports: in the ration sale it depends on the grouping, in the
// ration cost it is always shown, and each starts on a different option.
TEST_F(RelFabricaRacaoTela, VendaDeRacaoPorCompradorOfereceOTipoDeRelatorio) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    t.show();
    QApplication::processEvents();
    t.SelecionaGrupo(0);
    t.SelecionaItem(24);
    QApplication::processEvents();
    ASSERT_EQ(t.ItemID(), 24);
    // This bought ration stays chosen in the filter until the change to the cost report below,
    // which must drop it.
    ASSERT_EQ(t.seRacao->PesquisaCodigo(QString::number(kPronta)), 0) << "a sale takes any ration";
    EXPECT_FALSE(t.rgTipoRelRacao->isVisibleTo(&t));
    // The second button groups by buyer. The click has to go through BotaoClicado because the test
    // checks how the screen reacts to it.
    t.rgGenericoRacao1->BotaoClicado(t.rgGenericoRacao1->Botoes().at(1));
    ASSERT_TRUE(t.rgTipoRelRacao->isVisibleTo(&t)) << "grouped by buyer";
    EXPECT_EQ(t.rgTipoRelRacao->Items(), (QStringList{QStringLiteral("Resumida"), QStringLiteral("Completa")}));
    EXPECT_EQ(t.rgTipoRelRacao->ItemIndex(), 1);
    // The control appears 5 below the grouping options, the same gap as between the other boxes.
    EXPECT_EQ(t.rgTipoRelRacao->y(), t.rgGenericoRacao1->y() + t.rgGenericoRacao1->height() + 5);
    // Another grouping must hide the control again.
    t.rgGenericoRacao1->BotaoClicado(t.rgGenericoRacao1->Botoes().at(2));
    EXPECT_FALSE(t.rgTipoRelRacao->isVisibleTo(&t));
    // the ration cost shows it always, on "Resumida"
    t.SelecionaGrupo(1);
    t.SelecionaItem(29);
    QApplication::processEvents();
    EXPECT_TRUE(t.rgTipoRelRacao->isVisibleTo(&t));
    EXPECT_EQ(t.rgTipoRelRacao->ItemIndex(), 0);
    EXPECT_TRUE(t.seRacao->text().trimmed().isEmpty()) << "a ration bought ready has no cost of production";
    EXPECT_FALSE(t.dtInicialRacao->isVisibleTo(&t)) << "a single date";
}

// The forecast refuses a base date in the past. The refusal must leave neither a preview nor an
// open progress form.
TEST_F(RelFabricaRacaoTela, PrevisaoComDataBasePassadaAvisaEFechaOProgresso) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    int previews = 0;
    t.MostraPreview = [&](TfvdFormPreview2002&) { ++previews; };
    t.show();
    QApplication::processEvents();
    t.SelecionaGrupo(1);
    t.SelecionaItem(18);
    QApplication::processEvents();
    ASSERT_EQ(t.ItemID(), 18);
    // Yesterday is the closest date that is refused, since the message accepts the current one. It
    // is counted from the program's own date, so the test does not depend on a fixed day.
    t.dtDataBase->SetData(HojePrograma().addDays(-1));
    t.btVisualizar->click();
    QApplication::processEvents();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A Data Base, deve ser igual ou superior a data corrente.")});
    EXPECT_EQ(t.findChild<TfvdFormPercentual2002*>(), nullptr);
}

// Prints the formula history of one ration and checks the amount of each part against the
// formula's total.
TEST_F(RelFabricaRacaoTela, HistoricoDeAlteracaoDaRacaoImprimeAsLinhasDaFormula) {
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
    t.SelecionaGrupo(0);
    t.SelecionaItem(30);
    QApplication::processEvents();
    ASSERT_EQ(t.ItemID(), 30);
    EXPECT_FALSE(t.ckListarInativasRacao->isVisibleTo(&t));
    ASSERT_TRUE(t.pnFuncionarioRacao->isVisibleTo(&t));
    EXPECT_GT(t.pnFuncionarioRacao->y(), t.pnRacao->y());
    // The filter box has to grow with the employee panel: its height must reach at least the
    // panel's bottom edge, or the panel would be cut off.
    EXPECT_GE(t.gbFiltroRacao->height(), t.pnFuncionarioRacao->y() + t.pnFuncionarioRacao->height());
    // A start this early keeps the period from leaving out the fixture's formula, whatever its
    // date.
    t.dtInicialRacao->SetData(QDate(1900, 1, 1));
    t.dtFinalRacao->SetData(QDate(2025, 12, 31));
    // only the rations made at the mill have a formula history
    EXPECT_EQ(t.seRacao->PesquisaCodigo(QString::number(kPronta)), -1);
    ASSERT_EQ(t.seRacao->PesquisaCodigo(QString::number(kFabricada)), 0);
    t.btVisualizar->click();
    QApplication::processEvents();
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(t.Base().ModeloAtual(), QStringLiteral("fabHistAlteracaoRacao.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Histórico de alteração de Ração"))) << textos.join('|').toStdString();
    const int milho = int(textos.indexOf(QStringLiteral("MILHO")));
    ASSERT_GE(milho, 0) << textos.join('|').toStdString();
    // The amount is the text right after the name. The two parts add up to the total checked
    // below: 600 + 400 = 1000.
    EXPECT_EQ(textos.value(milho + 1), QStringLiteral("600,000"));
    const int nucleo = int(textos.indexOf(QStringLiteral("NUCLEO A")));
    ASSERT_GE(nucleo, 0);
    EXPECT_EQ(textos.value(nucleo + 1), QStringLiteral("400,000"));
    EXPECT_TRUE(textos.contains(QStringLiteral("1.000,000"))) << "the formula's total";
    // The bought ration has no place here; its name on the page would mean that the filter was
    // ignored.
    EXPECT_FALSE(textos.contains(QStringLiteral("PRONTA"))) << "only the ration chosen";
}

// Choosing a production lot already fixes the ration and the dates, so those filters are locked;
// clearing the lot must open them again.
TEST_F(RelFabricaRacaoTela, RastreabilidadePorLoteTravaOsOutrosFiltros) {
    // The returned key lets the next statement put just this entry into lot 77. Its date differs
    // from that of the fixture's production, so the dates shown later can only come from the lot.
    const int producao = lancaRacao(kFabricada, QDate(2025, 3, 12), QStringLiteral("P"), 500);
    r.Executa(QStringLiteral("UPDATE efabLancamentoRacao SET cdLoteProducao = 77 WHERE cdLancamentoRacao = %1").arg(producao));
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    t.show();
    QApplication::processEvents();
    t.SelecionaGrupo(1);
    t.SelecionaItem(19);
    QApplication::processEvents();
    ASSERT_EQ(t.ItemID(), 19);
    ASSERT_TRUE(t.pnLoteProducao->isVisibleTo(&t));
    EXPECT_TRUE(t.lObsRastreioNucleo->isVisibleTo(&t));
    EXPECT_TRUE(t.lObsRastreioNucleo->text().startsWith(QStringLiteral("*Os ingredientes dos núcleos")));
    EXPECT_EQ(t.seRacao->PesquisaCodigo(QString::number(kPronta)), -1) << "traced: the rations made at the mill";
    // A ration is chosen first, so that the test can see it being emptied when the lot is picked.
    ASSERT_EQ(t.seRacao->PesquisaCodigo(QString::number(kFabricada)), 0);
    EXPECT_TRUE(t.seRacao->isEnabled());

    ASSERT_EQ(t.seLoteProducao->PesquisaCodigo(QStringLiteral("77")), 0);
    // The screen's reaction to the chosen lot is run explicitly; the locks and the dates checked
    // below come from it.
    t.seLoteProducaovdAfterLookup();
    EXPECT_FALSE(t.seRacao->isEnabled());
    EXPECT_TRUE(t.seRacao->text().isEmpty()) << "the lot tells its ration";
    EXPECT_FALSE(t.dtInicialRacao->isEnabled());
    EXPECT_FALSE(t.dtFinalRacao->isEnabled());
    EXPECT_TRUE(t.seLoteProducao->isEnabled());
    // The lot has a single entry, on March 12, so the period starts and ends on that day.
    EXPECT_EQ(t.dtInicialRacao->GetData(), QDate(2025, 3, 12));
    EXPECT_EQ(t.dtFinalRacao->GetData(), QDate(2025, 3, 12));
    // A locked date cannot be filled in by the user, so it must not stay marked as required.
    EXPECT_FALSE(t.stInicialRacao->vdRequiredField());
    EXPECT_FALSE(t.stFinalRacao->vdRequiredField());

    // Clearing empties the lot and undoes the locks, and the period becomes required again.
    t.seLoteProducaovdOnClear();
    EXPECT_TRUE(t.seLoteProducao->text().isEmpty());
    EXPECT_TRUE(t.seRacao->isEnabled());
    EXPECT_TRUE(t.dtInicialRacao->isEnabled());
    EXPECT_TRUE(t.stInicialRacao->vdRequiredField());
    EXPECT_TRUE(t.stFinalRacao->vdRequiredField());
}

// Prints ingredient purchases grouped by supplier and checks the group values, the grand total and
// the average price, then a reversed period.
TEST_F(RelFabricaRacaoTela, CompraDeIngredientePorFornecedorComTotaisEValorMedio) {
    // The average price is expected with two decimals, "2,20".
    ConfiguracaoFabrica.DecimaisValor = QStringLiteral("2");
    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (901, 'FORNECEDOR UM')"));
    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (902, 'FORNECEDOR DOIS')"));
    // The first supplier sells 1000 at 2 = 2000 and the second 500 at 2.6 = 1300. Different prices
    // make the weighted average differ from the simple one: 2.20 against 2.30.
    for (const char* l : {"(50, 1, 1, '2025-03-01', 'C', 1000, 2, 901)", "(51, 1, 1, '2025-03-10', 'C', 500, 2.6, 902)"})
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                                 "flTipoLancamento, qtIngrediente, vlUnitario, cdEntidade) VALUES ") +
                  QLatin1String(l));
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
    t.SelecionaGrupo(0);
    t.SelecionaItem(2);
    QApplication::processEvents();
    ASSERT_EQ(t.ItemID(), 2);
    EXPECT_TRUE(t.pnTipoVenda->isVisibleTo(&t)) << "the herd fixture has a second farm";
    EXPECT_TRUE(t.pnFornecedor->isVisibleTo(&t));
    EXPECT_FALSE(t.pnConsumidor->isVisibleTo(&t));
    EXPECT_EQ(t.rgGenericoIngr1->Items(), (QStringList{QStringLiteral("Por Ingrediente"), QStringLiteral("Por Fornecedor"), QStringLiteral("Por Grupo")}));
    t.dtInicialPeriodo->SetData(QDate(2025, 3, 1));
    t.dtFinalPeriodo->SetData(QDate(2025, 3, 31));
    // The second option groups by supplier, and the model checked after the print follows from it.
    t.rgGenericoIngr1->SetItemIndex(1);
    t.btVisualizar->click();
    QApplication::processEvents();
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(t.Base().ModeloAtual(), QStringLiteral("fabIngredienteCompraGroupFornecedor.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Compra de Ingrediente"))) << textos.join('|').toStdString();
    const int um = int(textos.indexOf(QStringLiteral("FORNECEDOR UM"))), dois = int(textos.indexOf(QStringLiteral("FORNECEDOR DOIS")));
    ASSERT_GE(um, 0) << textos.join('|').toStdString();
    ASSERT_GE(dois, 0);
    // Ten texts starting at each supplier's name are taken as its group, so each amount is looked
    // for close to the supplier it belongs to.
    const QStringList grupoUm = textos.mid(um, 10), grupoDois = textos.mid(dois, 10);
    EXPECT_TRUE(grupoUm.contains(QStringLiteral("1.000,000")) && grupoUm.contains(QStringLiteral("2.000,00"))) << grupoUm.join('|').toStdString();
    EXPECT_TRUE(grupoDois.contains(QStringLiteral("500,000")) && grupoDois.contains(QStringLiteral("1.300,00"))) << grupoDois.join('|').toStdString();
    const int total = int(textos.indexOf(QStringLiteral("Total geral")));
    ASSERT_GE(total, 0);
    // The list runs to the end of the document, so nothing may follow the average. Totals: 1000 +
    // 500 = 1500, 2000 + 1300 = 3300, and 3300 / 1500 = 2.20.
    EXPECT_EQ(textos.mid(total + 1), (QStringList{QStringLiteral("1.500,000"), QStringLiteral("3.300,00"), QStringLiteral("Valor médio (R$/kg):"),
                                                  QStringLiteral("2,20")}));
    // contains() compares whole texts, so the quantity "1.000,000" printed for the first supplier
    // does not match this value.
    EXPECT_FALSE(textos.contains(QStringLiteral("1.000,00"))) << "the purchase of 2024 is outside the period";

    // a period whose end precedes its start prints nothing
    mensagens.clear();
    t.dtInicialPeriodo->SetData(QDate(2025, 3, 31));
    t.dtFinalPeriodo->SetData(QDate(2025, 3, 1));
    t.btVisualizar->click();
    QApplication::processEvents();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(mensagens.size(), 1);
}

// Steps through the three kinds of supplier (all, internal, external) and checks which panel
// shows, where it stands and whether it can be used.
TEST_F(RelFabricaRacaoTela, ComVariasGranjasInternoMostraAGranjaNoLugarDoFornecedor) {
    // the herd fixture holds a second farm
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrEmpresa WHERE cdEmpresa = 2")).toInt(), 1);
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    t.show();
    QApplication::processEvents();
    t.SelecionaGrupo(0);
    t.SelecionaItem(2);
    QApplication::processEvents();
    ASSERT_TRUE(t.pnTipoVenda->isVisibleTo(&t));
    EXPECT_EQ(t.rgTipoVendaIngrediente->Caption(), QStringLiteral("Fornecedor"));
    EXPECT_EQ(t.rgTipoVendaIngrediente->ItemIndex(), 0);
    EXPECT_TRUE(t.pnFornecedor->isVisibleTo(&t));
    EXPECT_FALSE(t.pnFornecedor->isEnabled()) << "all parties";
    EXPECT_FALSE(t.pnCompradorInterno->isVisibleTo(&t));
    // Kept before the change, to compare with the position of the panel that replaces this one.
    const int yParte = t.pnFornecedor->y();

    t.rgTipoVendaIngrediente->BotaoClicado(t.rgTipoVendaIngrediente->Botoes().at(2));
    EXPECT_FALSE(t.pnFornecedor->isVisibleTo(&t));
    ASSERT_TRUE(t.pnCompradorInterno->isVisibleTo(&t));
    EXPECT_EQ(t.pnCompradorInterno->y(), yParte) << "in the supplier's place";
    EXPECT_EQ(t.stCompradorInterno->text(), QStringLiteral("Fornecedor interno"));
    // The search finds farm 2 and leaves it chosen, which gives the last check of this test
    // something to see cleared.
    EXPECT_EQ(t.seCompradorInterno->PesquisaCodigo(QStringLiteral("2")), 0);
    EXPECT_EQ(t.seCompradorInterno->PesquisaCodigo(QStringLiteral("1")), -1) << "not the current farm";

    // With an external supplier the panel returns, now enabled. The farm chosen before must be
    // emptied, so that a hidden filter does not keep a value.
    t.rgTipoVendaIngrediente->BotaoClicado(t.rgTipoVendaIngrediente->Botoes().at(1));
    EXPECT_TRUE(t.pnFornecedor->isVisibleTo(&t));
    EXPECT_TRUE(t.pnFornecedor->isEnabled());
    EXPECT_FALSE(t.pnCompradorInterno->isVisibleTo(&t));
    EXPECT_TRUE(t.seCompradorInterno->text().isEmpty());
}

// Stores two compositions of one nucleus with different amounts and prints a period that covers
// only the later one.
TEST_F(RelFabricaRacaoTela, HistoricoDeAlteracaoDoNucleoImprimeCadaComposicao) {
    ConfiguracaoFabrica.UtilizaNucleo = true;
    // Composition 20, of February, takes 250 of the ingredient and composition 21, of March, takes
    // 300, so the amount printed tells which of them was read.
    r.Executa(QStringLiteral("INSERT INTO efabComposicaoNucleo (cdComposicaoNucleo, cdNucleo, dtComposicao, qtPesoTotal, cdEmpresa) "
                             "VALUES (20, 1, '2025-02-01', 1000, 1)"));
    r.Executa(QStringLiteral("INSERT INTO efabComposicaoNucleo (cdComposicaoNucleo, cdNucleo, dtComposicao, qtPesoTotal, cdEmpresa) "
                             "VALUES (21, 1, '2025-03-05', 1000, 1)"));
    r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) VALUES (1, 20, 1, 250)"));
    r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) VALUES (2, 21, 1, 300)"));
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
    t.SelecionaGrupo(0);
    t.SelecionaItem(16);
    QApplication::processEvents();
    ASSERT_EQ(t.ItemID(), 16);
    EXPECT_TRUE(t.pnFuncionario->isVisibleTo(&t));
    EXPECT_FALSE(t.ckListarInativasMI->isVisibleTo(&t));
    // March only: the second composition
    t.dtInicialPeriodoMI->SetData(QDate(2025, 3, 1));
    t.dtFinalPeriodoMI->SetData(QDate(2025, 3, 31));
    t.btVisualizar->click();
    QApplication::processEvents();
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(t.Base().ModeloAtual(), QStringLiteral("fabHistAlteracaoNucleo.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Histórico de alteração de núcleo"))) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("05/03/2025")));
    EXPECT_FALSE(textos.contains(QStringLiteral("01/02/2025")));
    const int milho = int(textos.indexOf(QStringLiteral("MILHO")));
    ASSERT_GE(milho, 0) << textos.join('|').toStdString();
    // 300 belongs to the March composition; 250 here would mean that the formula of the earlier
    // one was printed.
    EXPECT_EQ(textos.value(milho + 1), QStringLiteral("300,000"));
}

// On a farm without feed-mill entries every report of the tree answers with the empty-data
// message, prints a page (the blank forms) or says it is not available yet; none fails.
TEST_F(RelFabricaRacaoTela, GranjaSemLancamentosNenhumRelatorioFalha) {
    // With these options on, the nodes that depend on them are in the tree as well, which the
    // total of 35 reports at the end relies on.
    ConfiguracaoFabrica.UtilizaNucleo = true;
    ConfiguracaoFabrica.VendeIngrediente = true;
    ConfiguracaoFabrica.VendeNucleo = true;
    ConfiguracaoFabrica.ControlaQualidade = true;
    TEscopoGranja escopo;
    // Farm 2 has no mill entries. The change comes before the form is built, so the form starts on
    // that farm.
    escopo.Troca(QStringLiteral("2"), ContextoGranja.flSPS);
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    int previews = 0;
    t.MostraPreview = [&](TfvdFormPreview2002&) { ++previews; };
    t.show();
    QApplication::processEvents();
    // This is the one message accepted in the loop; a different text fails the test and is shown
    // with the report's id.
    const QStringList permitidas{msgSelecaoSemInformacao};
    int relatorios = 0, vazios = 0;
    for (int g = 0; g < 3; ++g) {
        t.SelecionaGrupo(g);
        QApplication::processEvents();
        // The ids are gathered before anything is printed, so the tree is no longer being walked
        // while the reports are selected and run.
        QList<int> ids;
        for (QTreeWidgetItemIterator it(t.TreeView1); *it; ++it)
            if ((*it)->parent()) {
                // ItemID follows the current node, so making each node current is how its id is
                // read. Group headers have no parent and are skipped.
                t.TreeView1->setCurrentItem(*it);
                ids << t.ItemID();
            }
        for (const int id : ids) {
            t.SelecionaItem(id);
            QApplication::processEvents();
            ASSERT_EQ(t.ItemID(), id);
            // The start and end fields of the four filter boxes are filled without asking which
            // one the report uses, so no report stops over a missing or reversed period.
            for (TvdDate* d : {t.dtInicialRacao, t.dtIniAcertoRel, t.dtInicialPeriodo, t.dtInicialPeriodoMI}) d->SetData(QDate(2025, 1, 1));
            for (TvdDate* d : {t.dtFinalRacao, t.dtFinAcertoRel, t.dtFinalPeriodo, t.dtFinalPeriodoMI}) d->SetData(QDate(2025, 12, 31));
            mensagens.clear();
            const int antes = previews;
            t.btVisualizar->click();
            QApplication::processEvents();
            ++relatorios;
            // A new preview means that the report printed without data, which is expected from the
            // blank forms only, and then with no message at all.
            if (previews > antes) {
                EXPECT_GE(id, 71) << "only the blank forms print without rows";
                EXPECT_TRUE(mensagens.isEmpty()) << id << ": " << mensagens.join(" | ").toStdString();
                continue;
            }
            // Without a preview there must be exactly one message; the assertion also protects the
            // calls to first() below.
            ASSERT_EQ(mensagens.size(), 1) << id << ": " << mensagens.join(" | ").toStdString();
            EXPECT_TRUE(permitidas.contains(mensagens.first())) << id << ": " << mensagens.first().toStdString();
            if (mensagens.first() == msgSelecaoSemInformacao) ++vazios;
        }
    }
    EXPECT_EQ(relatorios, 35) << "13 + 11 + 11: no note reports on the farm screen";
    // The two outcomes add up to the whole: 8 printed and 27 empty make the 35 reports run.
    EXPECT_EQ(previews, 8) << "the eight blank forms";
    EXPECT_EQ(vazios, 27) << "every other report finds nothing on a farm without entries";
}

// Prints the items of purchase notes twice, first for the whole period and then for one chosen
// note, where the summary must be left out.
TEST_F(RelFabricaRacaoTela, ItensDaNotaDeCompraNaTelaDaFabrica) {
    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (901, 'FORNECEDOR UM')"));
    // arg() replaces both places marked %1, so the key and the printed number go together: note 60
    // becomes "NF-60".
    for (int nota : {60, 61})
        r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, cdEntidade, flTipoPagamento, "
                                 "flTipoNota) VALUES (%1, 1, 'NF-%1', '2025-03-10', 30, 901, 'V', 'S')")
                      .arg(nota));
    // Note 60 gets 10 units and note 61 gets 4. The different quantities show which note's items
    // are on the page.
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                             "flTipoLancamento, qtIngrediente, vlUnitario, cdNota) VALUES (101, 1, 1, '2025-03-10', 'C', 10, 2.5, 60)"));
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                             "flTipoLancamento, qtIngrediente, vlUnitario, cdNota) VALUES (102, 1, 1, '2025-03-11', 'C', 4, 2.5, 61)"));
    // The mill's own screen is used because the farm one does not have the note reports.
    TffabRelFabricaRacao t(nullptr, &r.Conexao());
    QStringList textos;
    int previews = 0;
    t.MostraPreview = [&](TfvdFormPreview2002& p) {
        ++previews;
        textos.clear();
        for (int i = 0; i < int(p.Documento().paginas.size()); ++i) textos << p.Documento().Textos(i);
    };
    t.show();
    QApplication::processEvents();
    t.SelecionaGrupo(0);
    t.SelecionaItem(41);
    QApplication::processEvents();
    ASSERT_EQ(t.ItemID(), 41);
    EXPECT_TRUE(t.pnFornecedorNotaFab->isVisibleTo(&t));
    EXPECT_FALSE(t.pnCompradorNotaFab->isVisibleTo(&t));
    EXPECT_EQ(t.rgOrdenarNotasFab->Items(), (QStringList{QStringLiteral("Por Nota"), QStringLiteral("Por Fornecedor")}));
    // every purchase note of the period, with its summary
    t.dtInicialNotasFab->SetData(QDate(2025, 3, 1));
    t.dtFinalNotasFab->SetData(QDate(2025, 3, 31));
    t.btVisualizar->click();
    QApplication::processEvents();
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(t.Base().ModeloAtual(), QStringLiteral("fabItensNotaUnico.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Itens da Nota de Compra"))) << textos.join('|').toStdString();
    // Whole texts are compared, so "10" and "4" match only a cell with exactly that quantity, not
    // part of a date or a note number.
    EXPECT_TRUE(textos.contains(QStringLiteral("10")) && textos.contains(QStringLiteral("4"))) << "the items of both notes";
    const bool comSumario = !textos.filter(QStringLiteral("Total")).isEmpty();
    EXPECT_TRUE(comSumario) << textos.join('|').toStdString();
    // one note chosen: its items only, without the summary
    ASSERT_EQ(t.seNotaFab->PesquisaCodigo(QStringLiteral("61")), 0);
    t.btVisualizar->click();
    QApplication::processEvents();
    ASSERT_EQ(previews, 2) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("NF-61"))) << textos.join('|').toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("NF-60")));
    EXPECT_FALSE(textos.contains(QStringLiteral("10"))) << "the other note's item";
    // filter() looks inside each text, so no label containing "Total" may remain. The same search
    // found one in the first print.
    EXPECT_TRUE(textos.filter(QStringLiteral("Total")).isEmpty()) << textos.join('|').toStdString();
}

}  // namespace
