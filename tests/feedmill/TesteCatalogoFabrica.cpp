// The rest of the mill's report catalogue printed from the report screen offscreen: production
// and consumption, nucleus cost and sheet, nucleus sale, the purchase forecast and the
// traceability. MILHO is bought at 2,00 and NUCLEO A at 3,00 on 01/03/2025 (5 000 kg each);
// 100 kg of NUCLEO A (1 000 MILHO in a batch of 1 000) are made on 10/03/2025 and 500 kg of
// FABRICADA (MILHO 600 and NUCLEO A 400 in 1 000) on 15/03/2025.
#include "data/feedmill/FabricaModuloTeste.h"

#include "core/app/vdAplicacao.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/util/MascaraNumero.h"
#include "data/feedmill/CadastrosFabrica.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/FormulaFabrica.h"
#include "feedmill/ImpressaoRelFabrica.h"
#include "feedmill/forms/TffabRelFabricaRacao.h"
#include "reportengine/Exportacao.h"
#include "feedmill/forms/TfrmInsumos.h"
#include "feedmill/forms/TffrmCustos.h"
#include "ui/controls/TvdUpDown.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/vdImagens.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Both dates come after the purchases of 01/03 and fall inside the 01/03 to 31/03 period that abre
// puts on the screen, so each movement counts in the period reports. The nucleus comes five days
// before the feed, so daily reports show two separate days.
const QDate kNucleoFeito{2025, 3, 10}, kRacaoFeita{2025, 3, 15};

// Fixture shared by the screen tests. SetUp seeds purchases and two productions whose costs can be
// worked out by hand; a test then builds the report form, abre chooses a report and hooks its
// preview, imprime presses the view button, and the hook leaves the template name in modelo and
// the page's texts in textos for the test to compare.
class CatalogoFabricaTela : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        // vdAplicacao and fabTabelaEmpresa are globals that outlive the test, so both are copied
        // before being changed and TearDown puts the copies back.
        salvo = vdAplicacao;
        vdAplicacao.SetADOConnection(&r.Conexao());
        tabelaEmpresa = fabTabelaEmpresa;
        fabTabelaEmpresa = QStringLiteral("emrEmpresa");
        DefineFalhaLeituraAcessos(false);
        // The settings are fixed before a test builds its form, because the screen reads them: the
        // cost frame, for one, starts from MetodoCusto. "P" is the method the pages print as
        // "(Média ponderada)".
        ConfiguracaoFabrica.UtilizaNucleo = true;
        ConfiguracaoFabrica.VendeNucleo = true;
        ConfiguracaoFabrica.MetodoCusto = QStringLiteral("P");
        ConfiguracaoFabrica.UsaCustosExtras = false;
        ConfiguracaoFabrica.ProduzRacaoPeloConsumo = false;
        // Purchases that the base fixture may have left are removed so that the two made below are
        // the only ones in the averages. With any other 'C' row the expected 2,00 and 3,00 would
        // shift.
        r.Executa(QStringLiteral("DELETE FROM efabLancamentoIngrediente WHERE flTipoLancamento = 'C'"));
        r.Executa(QStringLiteral("DELETE FROM efabLancamentoNucleo WHERE flTipoLancamento = 'C'"));
        compra("Ingrediente", kMilho, 2.0);
        compra("Nucleo", kNucleo, 3.0);
        // The composition row goes in before the formula line that refers to it, and the UPDATE
        // then makes it the current one of the nucleus. With 1 000 kg of ingredient 1 in a total
        // weight of 1 000, a kilo of nucleus takes a kilo of MILHO, so the 100 kg made below use
        // 100 kg.
        r.Executa(QStringLiteral("INSERT INTO efabComposicaoNucleo (cdComposicaoNucleo, cdNucleo, dtComposicao, qtPesoTotal, cdEmpresa) "
                                 "VALUES (20, 1, '1900-01-01', 1000, 1)"));
        r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) "
                                 "VALUES (1, 20, 1, 1000)"));
        r.Executa(QStringLiteral("UPDATE efabTipoNucleo SET cdComposicaoNucleoAtual = 20 WHERE cdNucleo = 1 AND cdEmpresa = 1"));
        // The nucleus production is written under a key chosen here, the largest one in the table
        // plus one, whereas compra lets the sequence number its rows.
        const QString nucleo =
            QString::number(mrSQLFirebird.GetMaxField(q, QStringLiteral("efabLancamentoNucleo"), QStringLiteral("cdLancamentoNucleo")) + 1);
        GravaProducaoNucleo(q, QLatin1Char('I'), nucleo, QString::number(kNucleo), kNucleoFeito, 100);
        alcancaChaves();
        producao = novaProducao();
        fabSQLFirebird.GravaProducaoRacao(q, QLatin1Char('I'), producao, {}, QString::number(kFabricada), kRacaoFeita, 500);
        alcancaChaves();
        m_resposta = RespostaMensagens();
        // Stands in for the message boxes, so a test never waits for someone to press a button; 1
        // is given as the answer to whatever is asked. Each text goes to mensagens, and those of
        // the error kind to erros as well. It is installed after the seeding, so these lists hold
        // only what the test itself provokes.
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& t) {
            mensagens << t;
            if (tipo == TvdMsgType::vdmtError) erros << t;
            return 1;
        });
    }
    void TearDown() override {
        // The handler captured this, so the former one must be back before the fixture is
        // destroyed. The globals are also restored ahead of the base TearDown, since vdAplicacao
        // still points at the connection of r.
        DefineRespostaMensagens(m_resposta);
        fabTabelaEmpresa = tabelaEmpresa;
        vdAplicacao = salvo;
        TTesteFabricaRacao::TearDown();
    }
    // Books 5 000 kg bought on 01/03/2025 for company 1. The first arg fills every %1, so "Nucleo"
    // gives efabLancamentoNucleo, SEQ_efabLancamentoNucleo, cdNucleo and qtNucleo at once; tipo
    // must therefore be spelled exactly as in those names. NumeroSQL writes the price as an SQL
    // number, independent of the comma used on the pages.
    void compra(const char* tipo, int codigo, double unitario) {
        r.Executa(QStringLiteral("INSERT INTO efabLancamento%1 (cdLancamento%1, cdEmpresa, cd%1, dtLancamento, flTipoLancamento, qt%1, vlUnitario) "
                                 "VALUES (GEN_ID(SEQ_efabLancamento%1, 1), 1, %2, '2025-03-01', 'C', 5000, %3)")
                      .arg(QLatin1String(tipo))
                      .arg(codigo)
                      .arg(NumeroSQL(unitario, 5)));
    }
    // The screen on a report, its texts caught at each preview.
    void abre(TfmrfabRelFabricaRacao& t, int grupo, int id) {
        // The hook is kept on the form and captures it by reference along with the fixture, so it
        // is valid as long as both live, which holds for a form local to the test. It runs only
        // when a report reaches its preview: after a refused print, modelo and textos still hold
        // the previous page, and an unchanged previews is the sign that nothing was printed.
        t.MostraPreview = [this, &t](TfvdFormPreview2002& p) {
            ++previews;
            modelo = t.Base().ModeloAtual();
            textos.clear();
            for (int i = 0; i < int(p.Documento().paginas.size()); ++i) textos << p.Documento().Textos(i);
            // the printed page kept when MIREL_TESTE_PDFS names a folder
            if (!pdf.isEmpty() && qEnvironmentVariableIsSet("MIREL_TESTE_PDFS"))
                ExportaRelatorio(p.Documento(), QDir(qEnvironmentVariable("MIREL_TESTE_PDFS")).filePath(pdf), TTipoExportacao::Pdf, false);
            // A name in pdf serves one preview only; otherwise the next report of the same test
            // would overwrite the saved file.
            pdf.clear();
        };
        t.show();
        QApplication::processEvents();
        // The group is chosen before the item, and SelecionaItem takes the report's id, not its
        // position in the list. The ItemID check below catches an id that the chosen group does
        // not offer. A failed ASSERT there leaves abre only, and the test body goes on.
        t.SelecionaGrupo(grupo);
        t.SelecionaItem(id);
        QApplication::processEvents();
        ASSERT_EQ(t.ItemID(), id);
        // Reports read their period from different pairs of date fields, so the three pairs get
        // the same March and a test need not know which one its report uses. This comes after the
        // selection, so the dates entered here are the ones that stand.
        for (TvdDate* d : {t.dtInicialRacao, t.dtInicialPeriodo, t.dtInicialPeriodoMI}) d->SetData(QDate(2025, 3, 1));
        for (TvdDate* d : {t.dtFinalRacao, t.dtFinalPeriodo, t.dtFinalPeriodoMI}) d->SetData(QDate(2025, 3, 31));
    }
    // Only mensagens starts afresh for each print, so a test can compare it with the exact list
    // the last click produced. previews and erros keep adding up over the test, which is why the
    // expected counts run 1, 2, 3.
    void imprime(TfmrfabRelFabricaRacao& t) {
        mensagens.clear();
        t.btVisualizar->click();
        QApplication::processEvents();
    }
    // The texts that follow `rotulo` on the page, `n` of them.
    QStringList apos(const QString& rotulo, int n) const {
        // Matches a whole text, not a part of one, and takes its first occurrence in page order. A
        // missing label gives an empty list and a page that ends early gives a shorter one, so
        // either shows up as a failed comparison instead of an index out of range.
        const int i = int(textos.indexOf(rotulo));
        return i < 0 ? QStringList{} : textos.mid(i + 1, n);
    }
    std::string todos() const { return textos.join(QLatin1Char('|')).toStdString(); }
    // Expected figures go through the mill's own masks, as the report's do, so the tests check the
    // amounts without fixing the number of decimals.
    static QString valor(double v) { return FormataMascara(v, MascaraValorFabrica()); }
    static QString quantidade(double v) { return FormataMascara(v, MascaraQuantidadeFabrica()); }

    QString producao, modelo;
    // textos holds the last preview's pages joined into one list, page after page; erros repeats
    // the messages of mensagens that were of the error kind.
    QStringList mensagens, erros, textos;
    int previews = 0;
    QString pdf;  // the name the next printed report is kept under
    // The screen as it stands, kept when MIREL_CAPTURAS names a folder.
    static void captura(QWidget& tela, const char* nome) {
        if (qEnvironmentVariableIsSet("MIREL_CAPTURAS")) tela.grab().save(QDir(qEnvironmentVariable("MIREL_CAPTURAS")).filePath(QLatin1String(nome)));
    }
    TvdAplicacao salvo;
    QString tabelaEmpresa;

private:
    TRespostaMensagem m_resposta;
};

// One report, three layouts chosen by rgGenericoRacao1: by day, grouped and with ingredients. The
// same 500 kg and 1 200,00 must come out of each, which ties the three queries to one another.
TEST_F(CatalogoFabricaTela, ProducaoDeRacaoDiariaAgrupadaEComOsIngredientes) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 0, 28);
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabRacaoProducao.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Produção de Ração")));
    EXPECT_TRUE(textos.contains(QStringLiteral("De 01/03/2025 até 31/03/2025"))) << todos();
    // 300 kg of MILHO at 2,00 and 200 kg of NUCLEO A at 3,00: 1 200,00 for 500 kg
    EXPECT_EQ(apos(QStringLiteral("RAÇÕES"), 3), (QStringList{quantidade(500), valor(2.4), valor(1200)})) << todos();
    // Here only quantity and value follow the label: a unit price, 1 200,00 / 500 = 2,40, is
    // expected on the production line but not in the total.
    EXPECT_EQ(apos(QStringLiteral("Total geral"), 2), (QStringList{quantidade(500), valor(1200)})) << todos();

    t.rgGenericoRacao1->SetItemIndex(1);
    imprime(t);
    ASSERT_EQ(previews, 2) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabRacaoProducaoAgrupada.rtm"));
    // In the grouped layout the feed's name comes first and its group after it, the reverse of
    // looking up "RAÇÕES" as the daily check does.
    EXPECT_EQ(apos(QStringLiteral("FABRICADA"), 3), (QStringList{QStringLiteral("RAÇÕES"), quantidade(500), valor(1200)})) << todos();

    t.rgGenericoRacao1->SetItemIndex(2);
    imprime(t);
    ASSERT_EQ(previews, 3) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabRacaoProducaoIngredientes.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("FABRICADA (RAÇÕES)"))) << todos();
    EXPECT_EQ(apos(QStringLiteral("MILHO"), 3), (QStringList{quantidade(300), valor(2), valor(600)})) << todos();
    // 200 kg at the purchase price of 3,00. The 100 kg made in the mill cost 2,00 a kilo, yet they
    // do not pull this price down: with them in the average it would be below 3,00. Together with
    // the 600,00 of MILHO this gives the 1 200,00 of the total.
    EXPECT_EQ(apos(QStringLiteral("NUCLEO A"), 3), (QStringList{quantidade(200), valor(3), valor(600)})) << todos();
    EXPECT_EQ(apos(QStringLiteral("Total geral"), 1), QStringList{valor(1200)}) << todos();

    // the group filter: FABRICADA is in group 2, none in group 1
    ASSERT_EQ(t.seGrupoRacao->PesquisaCodigo(QStringLiteral("1")), 0);
    imprime(t);
    // The count stays at 3: an empty selection must give the notice and no blank preview.
    EXPECT_EQ(previews, 3);
    EXPECT_EQ(mensagens, QStringList{msgSelecaoSemInformacao});
}

// Covers the nucleus from both sides, the 100 kg produced and the 200 kg that went into feed, on a
// single form. The layouts are taken out of order and the daily one last, so each print also shows
// that the previous choice leaves nothing behind.
TEST_F(CatalogoFabricaTela, ProducaoEConsumoDeNucleo) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 0, 12);
    ASSERT_TRUE(t.pnGrupoMistura->isVisibleTo(&t));
    // grouped: the 100 kg made of 100 kg of MILHO at 2,00
    t.rgGenericoNucleo1->SetItemIndex(1);
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabNucleoProducaoAgrupada.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Produção de Núcleo")));
    // 100 kg made at a kilo of MILHO per kilo: 100 x 2,00 = 200,00. The 3,00 paid for bought
    // nucleus plays no part in what the produced one costs.
    EXPECT_EQ(apos(QStringLiteral("Total geral"), 2), (QStringList{quantidade(100), valor(200)})) << todos();

    t.rgGenericoNucleo1->SetItemIndex(2);
    imprime(t);
    ASSERT_EQ(previews, 2) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabNucleoProducaoIngredientes.rtm"));
    EXPECT_EQ(apos(QStringLiteral("MILHO"), 3), (QStringList{quantidade(100), valor(2), valor(200)})) << todos();

    t.rgGenericoNucleo1->SetItemIndex(0);
    imprime(t);
    ASSERT_EQ(previews, 3) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabNucleoProducao.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("10/03/2025"))) << todos();
    EXPECT_EQ(apos(QStringLiteral("Total geral"), 1), QStringList{quantidade(100)}) << todos();

    // the nucleus FABRICADA used: 200 kg on 15/03
    t.SelecionaItem(13);
    QApplication::processEvents();
    ASSERT_EQ(t.ItemID(), 13);
    imprime(t);
    ASSERT_EQ(previews, 4) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabNucleoAbatimento.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Consumo de Núcleo")));
    EXPECT_EQ(apos(QStringLiteral("15/03/2025"), 2), (QStringList{QStringLiteral("FABRICADA"), quantidade(200)})) << todos();
    t.rgGenericoNucleo1->SetItemIndex(1);
    imprime(t);
    ASSERT_EQ(previews, 5);
    EXPECT_EQ(modelo, QStringLiteral("fabNucleoAbatimentoAgrupado.rtm"));
    EXPECT_EQ(apos(QStringLiteral("FABRICADA"), 1), QStringList{quantidade(200)}) << todos();
}

// MILHO leaves the stock along two paths, through the nucleus and straight into the feed. The
// summary and the daily layout must both add up to 400 kg and 800,00, though the daily one spreads
// them over 10/03 and 15/03.
TEST_F(CatalogoFabricaTela, ConsumoDeIngredienteResumidoEDiario) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 0, 8);
    // one line: 100 kg into NUCLEO A and 300 kg into FABRICADA, all at 2,00
    t.rgGenericoIngr1->SetItemIndex(2);
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabIngredienteAbatimentoResumido.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Utilização de Ingrediente")));
    EXPECT_EQ(apos(QStringLiteral("MILHO"), 3), (QStringList{quantidade(400), valor(2), valor(800)})) << todos();

    t.rgGenericoIngr1->SetItemIndex(0);
    imprime(t);
    ASSERT_EQ(previews, 2) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabIngredienteAbatimento.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("10/03/2025"))) << todos();
    EXPECT_TRUE(textos.contains(QStringLiteral("15/03/2025"))) << todos();
    EXPECT_EQ(apos(QStringLiteral("Total geral"), 2), (QStringList{quantidade(400), valor(800)})) << todos();
}

TEST_F(CatalogoFabricaTela, VendaDeNucleoPorComprador) {
    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (990201, 'COMPRADOR DE NUCLEO')"));
    // A sale is stored as a movement of type 'V' with a negative quantity, since it leaves the
    // stock. The report turns the sign round: -100 kg at 4,00 must appear as 100 kg and 400,00,
    // with an average of 400 / 100 = 4,00.
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoNucleo (cdLancamentoNucleo, cdEmpresa, cdNucleo, dtLancamento, flTipoLancamento, "
                             "qtNucleo, vlUnitario, cdEntidade) VALUES (GEN_ID(SEQ_efabLancamentoNucleo, 1), 1, 1, '2025-03-20', 'V', -100, 4, "
                             "990201)"));
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 0, 17);
    ASSERT_TRUE(t.pnCompradorMistura->isVisibleTo(&t));
    // Index 1 groups the sales by buyer, which selects the template with GroupComprador in its
    // name and brings the buyer's name onto the page.
    t.rgAgruparAbatMi->SetItemIndex(1);
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabNucleoVendaGroupComprador.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Venda de Núcleo")));
    EXPECT_TRUE(textos.contains(QStringLiteral("COMPRADOR DE NUCLEO"))) << todos();
    EXPECT_EQ(apos(QStringLiteral("Total geral"), 2), (QStringList{quantidade(100), valor(400)})) << todos();
    EXPECT_EQ(apos(QStringLiteral("Valor médio (R$/kg):"), 1), QStringList{valor(4)}) << todos();
}

// This report values the recipe, not what was produced: the quantity expected is the 1 000 kg
// batch of the composition, although only 100 kg were made. Both templates are named after Racao
// even though the title speaks of the nucleus.
TEST_F(CatalogoFabricaTela, CustoDoNucleoResumidoECompleto) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 1, 31);
    EXPECT_FALSE(t.dtInicialPeriodoMI->isVisibleTo(&t)) << "a single date";
    ASSERT_EQ(t.rgGenericoNucleo1->ItemIndex(), 0) << "the summary first";
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabRacaoCustoResumido.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Custo do Núcleo Produzido")));
    EXPECT_TRUE(textos.contains(QStringLiteral("(Média ponderada)"))) << todos();
    // 1 000 kg of MILHO at 2,00 in 1 000 kg
    EXPECT_EQ(apos(QStringLiteral("NUCLEO A"), 2), (QStringList{quantidade(1000), valor(2)})) << todos();

    t.rgGenericoNucleo1->SetItemIndex(1);
    imprime(t);
    ASSERT_EQ(previews, 2) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabRacaoCusto.rtm"));
    EXPECT_EQ(apos(QStringLiteral("MILHO"), 2), (QStringList{quantidade(1000), QStringLiteral("100,00")})) << todos();
}

// The nucleus cost is valued by the frame on the screen. MILHO: 5 000 kg at 2,00 on 01/03 and
// 1 000 kg at 3,20 on 05/03, so the weighted average is (10 000,00 + 3 200,00) / 6 000 = 2,20 and the
// last purchase 3,20; NUCLEO A is 1 000 kg of MILHO in 1 000 kg, so a kg of it costs what a kg of MILHO does.
TEST_F(CatalogoFabricaTela, CustoDoNucleoPeloQuadroDeCustoDaTela) {
    // Written out instead of using compra, which always books 5 000 kg on 01/03. That first
    // purchase is already there from SetUp, and this one, being later, is the last purchase.
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                             "flTipoLancamento, qtIngrediente, vlUnitario) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), 1, %1, "
                             "'2025-03-05', 'C', 1000, 3.2)")
                  .arg(kMilho));
    // Turned on before the form is built, so that the cleared and disabled box below proves that
    // the frame overrides the setting for a nucleus and did not simply copy a false.
    ConfiguracaoFabrica.UsaCustosExtras = true;
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 1, 31);
    TffrmCustos* quadro = t.ffrmCustosNucleo;
    ASSERT_TRUE(quadro->isVisibleTo(&t));
    EXPECT_TRUE(quadro->isEnabled());
    EXPECT_EQ(quadro->rgCusto->ItemIndex(), 0) << "loaded from the settings";
    EXPECT_FALSE(quadro->cbCustosExtras->isEnabled()) << "a nucleus has no extra cost";
    EXPECT_FALSE(quadro->cbCustosExtras->Checked());
    EXPECT_FALSE(quadro->UsaCustosExtras());
    // The frame must sit between the filter box and the layout options. QRect::bottom is the last
    // row still inside the rectangle, so strictly greater means that the controls share no row.
    EXPECT_GT(quadro->y(), t.gbFiltroMistura->geometry().bottom());
    EXPECT_GT(t.rgGenericoNucleo1->y(), quadro->geometry().bottom());
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("(Média ponderada)"))) << todos();
    EXPECT_EQ(apos(QStringLiteral("NUCLEO A"), 2), (QStringList{quantidade(1000), valor(2.2)})) << todos();

    // Presses the real radio button, as a user would, so the screen's own reaction to the change
    // is exercised too. The next print must then go from 2,20 to 3,20 without the report being
    // chosen again.
    quadro->rgCusto->Botoes()[1]->click();
    EXPECT_EQ(quadro->MetodoCusto(), QStringLiteral("U"));
    EXPECT_GT(t.rgGenericoNucleo1->y(), quadro->geometry().bottom());
    imprime(t);
    ASSERT_EQ(previews, 2) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("(Última compra)"))) << todos();
    EXPECT_EQ(apos(QStringLiteral("NUCLEO A"), 2), (QStringList{quantidade(1000), valor(3.2)})) << todos();
    EXPECT_EQ(ConfiguracaoFabrica.MetodoCusto, QStringLiteral("P")) << "the report screen never saves the frame";

    // another report hides the frame; coming back loads the settings again
    t.SelecionaItem(29);
    QApplication::processEvents();
    EXPECT_FALSE(quadro->isVisibleTo(&t));
    EXPECT_FALSE(quadro->isEnabled());
    t.SelecionaItem(31);
    QApplication::processEvents();
    // The choice was "U" when the report was left; index 0 again shows that it was reloaded from
    // MetodoCusto, still "P", and not remembered by the frame.
    EXPECT_EQ(quadro->rgCusto->ItemIndex(), 0);
}

// A press on the upper or lower half of a count's arrows.
void Seta(TvdUpDown* setas, bool sobe) {
    // x stays on the control and only y decides the direction: 3 lies in the upper half and 13 in
    // the lower one. These points depend on the control's height, whose middle must fall between
    // them.
    const QPointF ponto(8, sobe ? 3 : 13);
    // The press reports the left button as held and the release reports none, as Qt does for a
    // real click. sendEvent delivers at once, so the count can be read as soon as Seta returns.
    QMouseEvent aperta(QEvent::MouseButtonPress, ponto, setas->mapToGlobal(ponto), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(setas, &aperta);
    QMouseEvent solta(QEvent::MouseButtonRelease, ponto, setas->mapToGlobal(ponto), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(setas, &solta);
}

TEST_F(CatalogoFabricaTela, SetasDasBatidasLigamASegundaEATerceiraBatida) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    // Nucleus and feed have twin sets of controls, the feed's ending in R. One table drives the
    // same steps over both, so a handler wired to the wrong twin shows up in one of the cases.
    struct Caso {
        const char* nome;
        int id;
        TvdCheckBox* cadastrada;
        TvdUpDown* setas;
        TvdMoney *numero, *segunda, *terceira;
    } casos[] = {{"nucleo", 51, t.cbBatidaCadastrada, t.UpDown1, t.edNumBatidas, t.edBatida2, t.edBatida3},
                 {"racao", 52, t.cbBatidaCadastradaR, t.UpDown2, t.edNumBatidasR, t.edBatida2R, t.edBatida3R}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(t, 2, c.id);
        // The handler is called directly after the box is cleared, so the test does not depend on
        // SetChecked raising a click. Without the registered batches the count and its arrows
        // become available.
        c.cadastrada->SetChecked(false);
        t.cbBatidaCadastradaClick();
        ASSERT_TRUE(c.setas->isVisibleTo(&t));
        ASSERT_EQ(c.numero->GetValorInteiro(), 1);
        EXPECT_FALSE(c.segunda->isEnabled());
        Seta(c.setas, true);
        EXPECT_EQ(c.numero->GetValorInteiro(), 2);
        // Rule for the batch fields: the second is open from a count of 2 and the third only at 3,
        // and each closes again when the count drops below that.
        EXPECT_TRUE(c.segunda->isEnabled());
        EXPECT_FALSE(c.terceira->isEnabled());
        Seta(c.setas, true);
        // The count goes 2, 3 and then stays at 3, so the extra press must neither pass the limit
        // nor wrap round to 1.
        Seta(c.setas, true);
        EXPECT_EQ(c.numero->GetValorInteiro(), 3) << "three batches at most";
        EXPECT_TRUE(c.terceira->isEnabled());
        Seta(c.setas, false);
        EXPECT_EQ(c.numero->GetValorInteiro(), 2);
        EXPECT_FALSE(c.terceira->isEnabled());
        // the arrows go on from what was typed
        c.numero->setText(QStringLiteral("3"));
        Seta(c.setas, false);
        EXPECT_EQ(c.numero->GetValorInteiro(), 2);
        Seta(c.setas, false);
        // The count goes from 2 to 1 and the second press is held at 1, which also closes the
        // second batch field.
        Seta(c.setas, false);
        EXPECT_EQ(c.numero->GetValorInteiro(), 1) << "one batch at least";
        EXPECT_FALSE(c.segunda->isEnabled());
    }
}

TEST_F(CatalogoFabricaTela, BotoesDosGruposComSuasFigurasEAvisosDosInativos) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 0, 2);
    const struct {
        QAbstractButton* botao;
        const char* figura;
    } grupos[] = {{t.btPrimeiro, "RACAO"}, {t.btAnalise, "FABRICA_ANALISE"}, {t.btFORMULARIOS, "FORMULARIO"}};
    // Brings the button's icon to a 24 x 24 image in ARGB32, the format the resource pictures are
    // converted to as well, because QImage compares equal only when the formats agree too.
    const auto figura = [](QAbstractButton* b) { return b->icon().pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32); };
    for (const auto& g : grupos) {
        const QString base = QLatin1String(g.figura);
        SCOPED_TRACE(g.figura);
        ASSERT_NE(g.botao, nullptr);
        // The property holds the name of the resting picture even on the chosen button; what
        // changes with the state is the icon, checked further down.
        EXPECT_EQ(g.botao->property("vdBitmap").toString(), base + QStringLiteral("_UP"));
        for (const char* sufixo : {"_UP", "_OVER", "_DOWN"}) EXPECT_FALSE(ImagemRecurso(base + QLatin1String(sufixo)).isNull()) << sufixo;
        // Exactly which button is pressed depends on the open group, so the expected suffix is
        // taken from isChecked: _DOWN for the chosen one and _UP for the others.
        EXPECT_EQ(figura(g.botao), ImagemRecurso(base + (g.botao->isChecked() ? QStringLiteral("_DOWN") : QStringLiteral("_UP")))
                                       .toImage()
                                       .convertToFormat(QImage::Format_ARGB32));
    }
    // the chosen group shows its pressed picture, under the mouse the others their hover one
    QEvent entra(QEvent::Enter);
    QApplication::sendEvent(t.btAnalise, &entra);
    EXPECT_EQ(figura(t.btAnalise), ImagemRecurso(QStringLiteral("FABRICA_ANALISE_OVER")).toImage().convertToFormat(QImage::Format_ARGB32));
    QEvent sai(QEvent::Leave);
    QApplication::sendEvent(t.btAnalise, &sai);
    EXPECT_EQ(figura(t.btAnalise), ImagemRecurso(QStringLiteral("FABRICA_ANALISE_UP")).toImage().convertToFormat(QImage::Format_ARGB32));

    // "ATENÇÃO" stands over each list-inactive box, and only where the box shows
    const struct {
        int grupo, id;
        TGroupBox* aviso;
        TvdCheckBox* inativas;
        bool mostra;
    } avisos[] = {{0, 2, t.gbTextoIngrInativa, t.ckListarInativasIngr, true},   {1, 9, t.gbTextoIngrInativa, t.ckListarInativasIngr, false},
                  {0, 12, t.gbTextoNucleoInativo, t.ckListarInativasMI, true},  {0, 16, t.gbTextoNucleoInativo, t.ckListarInativasMI, false},
                  {0, 23, t.gbTextoRacaoInativa, t.ckListarInativasRacao, true}, {1, 19, t.gbTextoRacaoInativa, t.ckListarInativasRacao, false},
                  {1, 5, t.gbInativasTabAcerto, t.ckListarInativasAcerto, true}, {1, 7, t.gbInativasTabAcerto, t.ckListarInativasAcerto, false}};
    for (const auto& a : avisos) {
        SCOPED_TRACE(a.id);
        t.SelecionaGrupo(a.grupo);
        t.SelecionaItem(a.id);
        QApplication::processEvents();
        ASSERT_EQ(t.ItemID(), a.id);
        EXPECT_EQ(a.aviso->isVisibleTo(&t), a.mostra);
        EXPECT_EQ(a.inativas->isVisibleTo(&t), a.mostra);
        EXPECT_EQ(a.aviso->title(), QStringLiteral("ATENÇÃO"));
        // Positions are compared only for the rows that show the box; for hidden controls the
        // geometry says nothing about what the user sees.
        if (a.mostra) EXPECT_GT(a.inativas->y(), a.aviso->geometry().bottom()) << "the box under its notice";
    }
}

TEST_F(CatalogoFabricaTela, FichaDeNucleoComDuasBatidas) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 2, 51);
    ASSERT_TRUE(t.gbBatidas->isVisibleTo(&t));
    t.cbBatidaCadastrada->SetChecked(false);
    t.cbBatidaCadastradaClick();
    // Setting the count through SetValor, without the arrows, must open the fields in the same
    // way: at 2 the second batch is open and the third closed.
    t.edNumBatidas->SetValor(2);
    ASSERT_TRUE(t.edBatida2->isEnabled());
    EXPECT_FALSE(t.edBatida3->isEnabled());
    ASSERT_EQ(t.seMistura->PesquisaCodigo(QString::number(kNucleo)), 0);
    // The after-lookup step is called by hand once the code is found. It brings the composition's
    // total weight, 1 000, into the first batch, so it has to run before edBatida1 is read and
    // before the second batch is filled in.
    t.seMisturavdAfterLookup();
    ASSERT_DOUBLE_EQ(t.edBatida1->GetValor(), 1000);
    t.edBatida2->SetValor(250);
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabNucleoBatidas.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Fórmula de Núcleo")));
    EXPECT_EQ(apos(QStringLiteral("Batidas (kg):"), 2), (QStringList{quantidade(1000), quantidade(250)})) << todos();
    // 1 000 kg of MILHO in 1 000: the whole batch, then a quarter
    EXPECT_EQ(apos(QStringLiteral("MILHO"), 2), (QStringList{quantidade(1000), quantidade(250)})) << todos();

    // Index 1 prints the same sheet on the variant template whose name ends in G.
    t.rgGenericoNucleo1->SetItemIndex(1);
    imprime(t);
    ASSERT_EQ(previews, 2);
    EXPECT_EQ(modelo, QStringLiteral("fabNucleoBatidasG.rtm"));
}

TEST_F(CatalogoFabricaTela, PrevisaoDeCompraComHojeImprimeComOntemSoAvisa) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 1, 18);
    EXPECT_TRUE(t.gbDataBase->isVisibleTo(&t));
    EXPECT_FALSE(t.gbFiltros->isVisibleTo(&t));
    EXPECT_FALSE(t.frmInsumos2->cbNucleo()->isVisibleTo(&t)) << "ingredients only";
    ASSERT_EQ(t.rgGenericoIngr3->ItemIndex(), 1) << "without the items that need no purchase, at first";
    // Index 0 also lists items that need no purchase, so MILHO is on the page whatever the
    // forecast makes of its 4 600 kg in stock.
    t.rgGenericoIngr3->SetItemIndex(0);
    // The base date may not lie before the current day, so it is taken from HojePrograma; a fixed
    // date would be refused as soon as it had passed.
    t.dtDataBase->SetData(HojePrograma());
    // Despite the name seSemanas, the page prints this number as days: "Número de Dias: 30".
    t.seSemanas->SetValor(30);
    pdf = QStringLiteral("RelFabrica_PrevisaoCompra.pdf");
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabIngredientePrevisaoCompra.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Previsão Compra de Ingredientes para a Produção")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Data base: ") + HojePrograma().toString(QStringLiteral("dd/MM/yyyy")) +
                                QStringLiteral("   Número de Dias: 30")))
        << todos();
    // 5 000 bought, 400 used in March: 4 600 in stock
    EXPECT_EQ(apos(QStringLiteral("MILHO"), 1), QStringList{quantidade(4600)}) << todos();

    t.rgGenericoIngr1->SetItemIndex(1);
    imprime(t);
    ASSERT_EQ(previews, 2);
    EXPECT_EQ(modelo, QStringLiteral("fabIngredientePrevisaoCompraAgrupado.rtm"));

    // Yesterday is the nearest date that must be refused, which pins the limit exactly: today
    // prints and one day less does not.
    t.dtDataBase->SetData(HojePrograma().addDays(-1));
    imprime(t);
    EXPECT_EQ(previews, 2) << "nothing printed";
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A Data Base, deve ser igual ou superior a data corrente.")});
    // The refusal is a plain notice and not a message of the error kind, which would have been
    // added to erros.
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(CatalogoFabricaTela, RastreabilidadeImprimeOsIngredientesDaProducao) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    // The traceability needs no further filter here: with the March period alone, the feed made on
    // 15/03 and the MILHO in it must be on the page.
    abre(t, 1, 19);
    ASSERT_TRUE(t.pnCompradorRacao->isVisibleTo(&t));
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabRastreioIngrediente.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Rastreabilidade")));
    EXPECT_TRUE(textos.contains(QStringLiteral("FABRICADA"))) << todos();
    EXPECT_TRUE(textos.contains(QStringLiteral("MILHO"))) << todos();
}

TEST_F(CatalogoFabricaTela, RastreabilidadeRecusadaMostraOMotivoEntreAsQuebrasDePagina) {
    // a procedure that refuses with its reason between form feeds, as the real one does
    r.Executa(QStringLiteral(
        "CREATE OR ALTER PROCEDURE SP_RASTREIOINGREDIENTE (DTINICIAL DATE, DTFINAL DATE, CDRACAOFILTRO INTEGER, CDLOTEFILTRO INTEGER, "
        "CDCOMPRADORFILTRO INTEGER, CDEMPRESAFILTRO INTEGER) RETURNS (CDLANCAMENTONUCLEO INTEGER, CDINGREDIENTE INTEGER, CDNUCLEO INTEGER, "
        "NMNUCLEO VARCHAR(100), NMINGREDIENTE VARCHAR(100), FLTIPOENTRADA VARCHAR(1), CDRACAO INTEGER, NMRACAO VARCHAR(100), "
        "CDLOTEPRODUCAO INTEGER, DTPRODUCAO DATE, CDCOMPRADOR INTEGER, NMCOMPRADOR VARCHAR(100), NMGRUPOINGREDIENTE VARCHAR(100), "
        "DTCOMPRA DATE, NMVENDEDOR VARCHAR(100), NUNOTA VARCHAR(15), QTINGREDIENTE DOUBLE PRECISION, NMLOTE VARCHAR(100), DTFABRICACAO DATE, "
        "DTVALIDADE DATE) AS BEGIN EXCEPTION E_RASTREIO 'antes' || ASCII_CHAR(12) || 'O lote foi produzido em outra granja.' || "
        "ASCII_CHAR(12) || 'depois'; SUSPEND; END"));
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 1, 19);
    imprime(t);
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join(" | ").toStdString();
    // Of 'antes', the reason and 'depois', only the middle part may reach the user, in a single
    // message under the fixed opening line. The database's own wording around the form feeds is
    // dropped.
    EXPECT_EQ(mensagens.first(), QStringLiteral("Não é possível exibir o relatório pois:\r\nO lote foi produzido em outra granja."));
    // findChild looks through all descendants of the screen, so a null result means that the
    // failed report left no progress window behind.
    EXPECT_EQ(t.findChild<TfvdFormPercentual2002*>(), nullptr);
}

TEST_F(CatalogoFabricaTela, AnaliseDeQualidadePorFornecedorENota) {
    // Quality control is switched on before the form is built, along with the other data that the
    // screen and its report rely on.
    ConfiguracaoFabrica.ControlaQualidade = true;
    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (990301, 'CEREALISTA')"));
    r.Executa(QStringLiteral("UPDATE efabLancamentoIngrediente SET cdEntidade = 990301 WHERE flTipoLancamento = 'C'"));
    r.Executa(QStringLiteral("INSERT INTO efabItemQualidade (cdItemQualidade, nmItemQualidade, nmUnidade) VALUES (1, 'UMIDADE', '%')"));
    // Copies one moisture result of 13.5 onto the purchase. The constant IDREGISTRO of 1 works
    // because SetUp leaves a single ingredient purchase; a second 'C' row would receive the same
    // number.
    r.Executa(QStringLiteral("INSERT INTO efabLancIngredItemQualid (IDREGISTRO, cdLancamentoIngrediente, cdItemQualidade, qtItemQualidade) "
                             "SELECT 1, cdLancamentoIngrediente, 1, 13.5 FROM efabLancamentoIngrediente WHERE flTipoLancamento = 'C'"));
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 1, 6);
    ASSERT_TRUE(t.pnNota->isVisibleTo(&t));
    ASSERT_TRUE(t.pnFornecedor->isVisibleTo(&t));
    EXPECT_FALSE(t.pnIngrediente->isVisibleTo(&t));
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabQualidadeFornecedor.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("(Agrupado por fornecedor)"))) << todos();
    EXPECT_TRUE(textos.contains(QStringLiteral("CEREALISTA"))) << todos();
    // The value must come out with two decimals and a decimal comma, followed by the unit stored
    // with the item: 13.5 becomes "13,50" and "%".
    EXPECT_EQ(apos(QStringLiteral("UMIDADE"), 2), (QStringList{QStringLiteral("13,50"), QStringLiteral("%")})) << todos();

    t.rgGenericoIngr1->SetItemIndex(1);
    imprime(t);
    ASSERT_EQ(previews, 2) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabQualidadeNota.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("(Agrupado por nota)"))) << todos();
}

// Tests the text function alone, so it needs neither the fixture nor a database.
TEST(MensagemRastreioRecusado, SoOTextoEntreAPrimeiraEAUltimaQuebraDePagina) {
    const QChar ff(12);
    // The cut runs from the first form feed to the last, so one in between stays in the reason:
    // "erro" and "fim" go, while "um", the form feed and "dois" remain.
    EXPECT_EQ(MensagemRastreioRecusado(QStringLiteral("erro") + ff + QStringLiteral("um") + ff + QStringLiteral("dois") + ff + QStringLiteral("fim")),
              QStringLiteral("Não é possível exibir o relatório pois:\r\num") + ff + QStringLiteral("dois"));
    // A text without form feeds gives an empty result, which lets a caller tell a refusal with a
    // reason from any other failure.
    EXPECT_TRUE(MensagemRastreioRecusado(QStringLiteral("falha de conexão")).isEmpty()) << "other failures stay as they are";
}

}  // namespace
