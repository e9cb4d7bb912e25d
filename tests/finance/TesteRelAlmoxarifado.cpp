// The material store reports as the report engine lays them out, on the stock fixture: a
// material bought 10 at 2,00 on 01/03, 10 at 4,00 on 05/03 and consumed 5 on 06/03 (average cost
// 3,00 from 05/03); the stock at a date, the movement of a period, the consumption listing, the
// adjustments in red within parentheses, and the tree and filter pages by farm settings.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "data/herd/EstoqueTeste.h"
#include "finance/RelAlmoxarifado.h"
#include "finance/TfmrRelAlmoxarifado.h"
#include "reportengine/Documento.h"
#include "reportengine/base/RelatorioBase.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/vdComum.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include "support/PdfTeste.h"

#include <gtest/gtest.h>

namespace {

// Prints the store reports from their window and compares the laid-out texts, picked by component
// name, with sums worked out by hand on one small stock history. SetUp writes that history and
// points the application's globals at the test database. A test then opens the window with tela,
// selects a report, sets its dates and calls imprime, which returns the document caught in the
// preview. The costs are rebuilt once for each window opened, so a test that needs them fresh
// opens another window.
constexpr int kMaterial = 501;

// The texts of all pages in one list, used to show what was printed when a check fails.
QStringList Textos(const TDocumentoRelatorio& doc) {
    QStringList t;
    for (int p = 0; p < doc.NumPaginas(); ++p) t << doc.Textos(p);
    return t;
}

// One entry for each time the component was printed. Comparing with a list of one value checks the
// text and also that it appears once; a component left off the page gives an empty list.
QStringList TextosDe(const TDocumentoRelatorio& doc, const QString& nome) {
    QStringList l;
    for (const TItemPagina& i : ItensDoComponente(doc, nome)) l << i.texto;
    return l;
}

// Fixture with the store's history for material 501 on farm 1. It replaces application-wide state
// (connection, farm and message answers), which TearDown has to undo for the tests that follow.
class RelAlmoxarifadoTeste : public TTesteEstoque {
protected:
    // The base goes first, as the connection and the material helpers used here come from it.
    void SetUp() override {
        TTesteEstoque::SetUp();
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        // Messages are recorded and answered at once, so no dialog waits for a user. The handler
        // holds this fixture's address and must be removed before the fixture goes away.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        material(kMaterial, QStringLiteral("LUVA"));
        // Purchases go in positive and consumption negative. After the second purchase the average
        // is (10 x 2 + 10 x 4) / 20 = 3,00; the consumption is given no value because it leaves at
        // that average.
        mat(kMaterial, QDate(2025, 3, 1), "C", 10, 2);
        mat(kMaterial, QDate(2025, 3, 5), "C", 10, 4);
        mat(kMaterial, QDate(2025, 3, 6), "U", -5);
    }
    // Runs in the reverse order of SetUp: the globals let go of the connection before the base
    // takes down what owns it. The first line drops the fixed date that a test may have set as
    // today.
    void TearDown() override {
        DefineHojePrograma({});
        DefineRespostaMensagens(nullptr);
        vdAplicacao.SetADOConnection(nullptr);
        TTesteEstoque::TearDown();
    }
    // Farm settings have to be written before this call: the tests that change them open the
    // window afterwards to see the effect. The window is shown and its events handled so that the
    // hidden or visible state of its controls is settled.
    std::unique_ptr<TfmrRelAlmoxarifado> tela() {
        auto f = std::make_unique<TfmrRelAlmoxarifado>(nullptr, &r.Conexao());
        f->show();
        QApplication::processEvents();
        return f;
    }
    // The chosen report printed to the screen.
    TDocumentoRelatorio imprime(TfmrRelAlmoxarifado& f) {
        // Stays without pages when the window refuses to print, which is how a refusal is
        // recognised. The hook refers to this local variable, so each call installs a new one
        // before printing.
        TDocumentoRelatorio doc;
        f.MostraPreview = [&](TfvdFormPreview2002& p) {
            doc = p.Documento();
            // with MIREL_CAPTURA set, a picture of the preview in that folder
            if (const QString pasta = qEnvironmentVariable("MIREL_CAPTURA"); !pasta.isEmpty())
                p.grab().save(pasta + QStringLiteral("/almoxarifado_%1.png").arg(f.ItemID()));
        };
        f.Imprime(f.btVisualizar);
        return doc;
    }
    void periodo(TfmrRelAlmoxarifado& f, const QDate& inicio, const QDate& fim) {
        f.dtInicialPeriodo->SetData(inicio);
        f.dtFinalPeriodo->SetData(fim);
    }
    // Lists the tree from top to bottom, each group heading just ahead of its own reports, so one
    // comparison covers both the items and their order.
    static QStringList arvore(TfmrRelAlmoxarifado& f) {
        QStringList r;
        for (QTreeWidgetItemIterator it(f.TreeView1); *it; ++it) r << (*it)->text(0);
        return r;
    }
    // Texts of the messages shown, in order; printed when a report comes out empty and compared
    // directly when a refusal is expected.
    QStringList mensagens;
};

// By 10/03 the stock is 10 + 10 - 5 = 15, and 15 x 3,00 = 45,00. With a single material, the grand
// total repeats the value of its line.
TEST_F(RelAlmoxarifadoTeste, EstoqueNaDataImprimeQuinzeATresPorQuarentaECinco) {
    auto f = tela();
    f->SelecionaItem(RelAlmoxarifado::Estoque);
    // A stock report has no period: the start date is hidden and the final date serves as the date
    // of the stock.
    EXPECT_TRUE(f->dtInicialPeriodo->isHidden());
    EXPECT_EQ(f->gbPeriodo->title(), QStringLiteral(" Defina a data "));
    f->dtFinalPeriodo->SetData(QDate(2025, 3, 10));
    const TDocumentoRelatorio doc = imprime(*f);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    EXPECT_EQ(f->Base().ModeloAtual(), QStringLiteral("mrMaterialEstoque.rtm"));
    // This report needs current costs, so printing it rebuilds them; the adjustments listing
    // further down does not.
    EXPECT_TRUE(f->EstoqueRecalculado());
    EXPECT_EQ(TextosDe(doc, QStringLiteral("Titulo")), QStringList{QStringLiteral("Estoque de Material")});
    EXPECT_EQ(TextosDe(doc, QStringLiteral("qtEstoqueAtual")), QStringList{QStringLiteral("15")});
    EXPECT_EQ(TextosDe(doc, QStringLiteral("vlCustoAtual")), QStringList{QStringLiteral("3,00")});
    EXPECT_EQ(TextosDe(doc, QStringLiteral("CustoTotal")), QStringList{QStringLiteral("45,00")});
    EXPECT_EQ(TextosDe(doc, QStringLiteral("Total")), QStringList{QStringLiteral("45,00")});
}

TEST_F(RelAlmoxarifadoTeste, EstoqueSemDataUsaHoje) {
    // Today is fixed on the day before the consumption, so a fallback to the real date would print
    // 15 instead of 20.
    DefineHojePrograma([] { return QDate(2025, 3, 5); });
    auto f = tela();
    f->SelecionaItem(RelAlmoxarifado::Estoque);
    f->dtFinalPeriodo->clear();
    const TDocumentoRelatorio doc = imprime(*f);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    // on 05/03 nothing was consumed yet: 20 at 3,00
    EXPECT_EQ(TextosDe(doc, QStringLiteral("qtEstoqueAtual")), QStringList{QStringLiteral("20")});
    EXPECT_EQ(TextosDe(doc, QStringLiteral("CustoTotal")), QStringList{QStringLiteral("60,00")});
    // The rule behind the empty field: an invalid date becomes the program's today.
    EXPECT_EQ(DataEstoqueRelAlmoxarifado({}), QDate(2025, 3, 5));
}

// The period starts on 02/03, so the purchase of 01/03 is the opening balance: 10 at 2,00 = 20,00.
// Inside it, 10 come in at 4,00 = 40,00 and 5 go out at 3,00 = 15,00. The close is 10 + 10 - 5 =
// 15 units, worth 20 + 40 - 15 = 45,00.
TEST_F(RelAlmoxarifadoTeste, MovimentacaoAbreNaVesperaEntraSaiEFecha) {
    auto f = tela();
    f->SelecionaItem(RelAlmoxarifado::Movimentacao);
    EXPECT_TRUE(f->gbFiltro->isHidden());
    EXPECT_TRUE(f->rgAgrupar->isHidden());
    periodo(*f, QDate(2025, 3, 2), QDate(2025, 3, 10));
    const TDocumentoRelatorio doc = imprime(*f);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    EXPECT_EQ(f->Base().ModeloAtual(), QStringLiteral("mrMovimentacao.rtm"));
    // A component printed more than once comes back joined with bars, and a missing one as empty
    // text, so either case fails with what was printed in view.
    const auto um = [&](const char* nome) {
        const QStringList t = TextosDe(doc, QString::fromLatin1(nome));
        return t.size() == 1 ? t[0] : t.join('|');
    };
    EXPECT_EQ(um("EstoqueInicial"), QStringLiteral("10,00"));
    EXPECT_EQ(um("SaldoInicialFinanceiro"), QStringLiteral("20,00"));
    EXPECT_EQ(um("CustoInicial"), QStringLiteral("2,000"));
    EXPECT_EQ(um("EntCompraOuProducao"), QStringLiteral("10,00"));
    EXPECT_EQ(um("EntSaldoFinanceiro"), QStringLiteral("40,00"));
    EXPECT_EQ(um("EntCusto"), QStringLiteral("4,000"));
    // Goods leave at the average, (20 + 40) / 20, and not at the 4,00 of the latest purchase.
    EXPECT_EQ(um("SaiCusto"), QStringLiteral("3,000"));
    EXPECT_EQ(um("SaiConsumoOuVenda"), QStringLiteral("5,00"));
    EXPECT_EQ(um("SaiSaldoFinanceiro"), QStringLiteral("15,00"));
    EXPECT_EQ(um("EstoqueFinal"), QStringLiteral("15,00"));
    EXPECT_EQ(um("SaldoFinalFinanceiro"), QStringLiteral("45,00"));
}

TEST_F(RelAlmoxarifadoTeste, ConsumoImprimeCincoATresEOEstoqueRecalculadoUmaVez) {
    auto f = tela();
    f->SelecionaItem(RelAlmoxarifado::Consumo);
    periodo(*f, QDate(2025, 3, 1), QDate(2025, 3, 10));
    const TDocumentoRelatorio doc = imprime(*f);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    EXPECT_EQ(f->Base().ModeloAtual(), QStringLiteral("mrMaterialConsumoGroupMaterial.rtm"));
    EXPECT_EQ(TextosDe(doc, QStringLiteral("Titulo")), QStringList{QStringLiteral("Consumo de Material")});
    // Stored as -5 but printed without the sign, since the report is already about what was
    // consumed.
    EXPECT_EQ(TextosDe(doc, QStringLiteral("qtMaterial")), QStringList{QStringLiteral("5")});
    EXPECT_EQ(TextosDe(doc, QStringLiteral("vlUnitario")), QStringList{QStringLiteral("3,00")});
    EXPECT_EQ(TextosDe(doc, QStringLiteral("ValorTotal")), QStringList{QStringLiteral("15,00")});
    EXPECT_EQ(TextosDe(doc, QStringLiteral("SomaValorUnitario")), QStringList{QStringLiteral("3,00")});
    // a launch written after the first report of this opening is not costed again
    mat(kMaterial, QDate(2025, 3, 7), "C", 10, 10);
    mat(kMaterial, QDate(2025, 3, 8), "U", -1);
    const TDocumentoRelatorio segundo = imprime(*f);
    ASSERT_GT(segundo.NumPaginas(), 0);
    // Two lines show that the second print does read the new consumption; only the rebuilding of
    // costs is skipped.
    EXPECT_EQ(TextosDe(segundo, QStringLiteral("qtMaterial")).size(), 2);
    // rebuilt, the new consumption would cost (15 x 3,00 + 10 x 10,00) / 25 = 5,80
    EXPECT_FALSE(TextosDe(segundo, QStringLiteral("vlUnitario")).contains(QStringLiteral("5,80")))
        << TextosDe(segundo, QStringLiteral("vlUnitario")).join('|').toStdString();
    auto outra = tela();  // a new opening rebuilds
    outra->SelecionaItem(RelAlmoxarifado::Consumo);
    periodo(*outra, QDate(2025, 3, 1), QDate(2025, 3, 10));
    EXPECT_TRUE(TextosDe(imprime(*outra), QStringLiteral("vlUnitario")).contains(QStringLiteral("5,80")));
}

// Purchases whose quantities add up to nothing have no average unit value: the sum of the values
// is not divided by zero, nor is a made-up 0,00 shown.
TEST_F(RelAlmoxarifadoTeste, CompraSemQuantidadeNaoTemValorMedio) {
    // Dated after the fixture's movements, with the period below narrowed to that one day, so this
    // is the only purchase in the report and its quantities add up to zero.
    mat(kMaterial, QDate(2025, 3, 20), "C", 0, 2);
    auto f = tela();
    f->SelecionaItem(RelAlmoxarifado::Compra);
    periodo(*f, QDate(2025, 3, 20), QDate(2025, 3, 20));
    const TDocumentoRelatorio doc = imprime(*f);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    // The total must be there once, which proves that the summary was printed. Without this check,
    // a missing summary would pass the loop below, which has nothing to test when the average is
    // absent.
    ASSERT_EQ(ItensDoComponente(doc, QStringLiteral("SomaValorTotal")).size(), 1) << Textos(doc).join('|').toStdString();
    for (const QString& t : TextosDe(doc, QStringLiteral("SomaValorUnitario"))) EXPECT_TRUE(t.trimmed().isEmpty()) << t.toStdString();
    EXPECT_EQ(TextoValorUnitarioMedio(60, 0), QString());
    // The ordinary case beside the empty one: 60 over 20 units gives 3,00.
    EXPECT_EQ(TextoValorUnitarioMedio(60, 20), QStringLiteral("3,00"));
}

// Both purchases fall in the period: 10 x 2 + 10 x 4 = 60,00, and 60 / 20 units gives the average
// of 3,00.
TEST_F(RelAlmoxarifadoTeste, CompraEscondeOsCustosEDaOValorMedio) {
    auto f = tela();
    f->SelecionaItem(RelAlmoxarifado::Compra);
    EXPECT_FALSE(f->seFornecedor->isHidden());
    EXPECT_EQ(f->rgAgrupar->Items().size(), 2);
    periodo(*f, QDate(2025, 3, 1), QDate(2025, 3, 10));
    const TDocumentoRelatorio doc = imprime(*f);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    EXPECT_EQ(f->Base().ModeloAtual(), QStringLiteral("mrMaterialCompraGroupMaterial.rtm"));
    EXPECT_EQ(TextosDe(doc, QStringLiteral("Titulo")), QStringList{QStringLiteral("Compra de Material")});
    // Purchases are shown at the price paid, so the cost columns and their sums must not be laid
    // out at all; blank text would still leave items on the page.
    for (const char* custo : {"ppLBCustoUnit", "ppLBCustoTotal", "ppDBCustoUnit", "ppDBCustoTotal", "ppDBCalcCustoTotal", "ppDBCalcCustoTotal2"})
        EXPECT_TRUE(ItensDoComponente(doc, QString::fromLatin1(custo)).isEmpty()) << custo;
    EXPECT_EQ(TextosDe(doc, QStringLiteral("SomaValorTotal")), QStringList{QStringLiteral("60,00")});
    EXPECT_EQ(TextosDe(doc, QStringLiteral("SomaValorUnitario")), QStringList{QStringLiteral("3,00")});
    // Sales print on the same template, where this label reads Comprador instead.
    EXPECT_EQ(TextosDe(doc, QStringLiteral("lbEntidade")), QStringList{QStringLiteral("Fornecedor")});
}

TEST_F(RelAlmoxarifadoTeste, AcertoDeSaidaEntreParentesesEmVermelhoEDeEntradaEmPreto) {
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flVendeMaterial = 'S' WHERE cdEmpresa = 1"));
    // The two adjustments cancel out: 3 leave with type 0 and 3 enter with type 1. Equal amounts
    // make the parentheses and the colour the only difference between the printed lines.
    mat(kMaterial, QDate(2025, 3, 7), "0", -3);
    mat(kMaterial, QDate(2025, 3, 8), "1", 3);
    auto f = tela();
    f->SelecionaItem(RelAlmoxarifado::Acerto);
    // This listing has its own pair of dates, so the periodo helper is not used.
    f->dtInicialListagemAcertoMateriais->SetData(QDate(2025, 3, 1));
    f->dtFinalListagemAcertoMateriais->SetData(QDate(2025, 3, 10));
    const TDocumentoRelatorio doc = imprime(*f);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    EXPECT_EQ(f->Base().ModeloAtual(), QStringLiteral("mrAcertoEstoqueMaterial.rtm"));
    // The listing shows quantities as they were entered and does not rebuild the stock.
    EXPECT_FALSE(f->EstoqueRecalculado());
    const QList<TItemPagina> qt = ItensDoComponente(doc, QStringLiteral("ppDBTqtMaterial"));
    ASSERT_EQ(qt.size(), 2);
    // Either line may come first, so each is judged by its own text: parentheses must be red, a
    // plain 3 must be black.
    for (const TItemPagina& i : qt) {
        if (i.texto == QLatin1String("(3)")) EXPECT_EQ(i.cor, QColor(Qt::red));
        else {
            EXPECT_EQ(i.texto, QStringLiteral("3"));
            EXPECT_EQ(i.cor, QColor(Qt::black));
        }
    }
    // Needed because two plain black lines would satisfy the loop above.
    EXPECT_TRUE(TextosDe(doc, QStringLiteral("ppDBTqtMaterial")).contains(QStringLiteral("(3)")));
}

TEST_F(RelAlmoxarifadoTeste, ArvorePorVendaEIntegradora) {
    {
        // The inner block destroys this window before the settings change, and a second one is
        // opened to see the new tree.
        auto f = tela();
        EXPECT_EQ(arvore(*f), (QStringList{QStringLiteral("Listagens"), QStringLiteral("Compra de Material"), QStringLiteral("Consumo de Material"),
                                           QStringLiteral("Acerto de Estoque"), QStringLiteral("Gerenciais"), QStringLiteral("Estoque"),
                                           QStringLiteral("Movimentação de Material")}));
    }
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flVendeMaterial = 'S' WHERE cdEmpresa = 1"));
    // Set in the global farm context and not in the table. Together with the sale flag, it brings
    // in the sale report and removes the adjustments.
    ContextoGranja.nmIntegradora = QStringLiteral("pollenta");
    auto f = tela();
    const QStringList a = arvore(*f);
    EXPECT_TRUE(a.contains(QStringLiteral("Venda de Material")));
    EXPECT_FALSE(a.contains(QStringLiteral("Acerto de Estoque")));
}

TEST_F(RelAlmoxarifadoTeste, VendaComOutrasGranjasMostraOTipoEFiltraPorGranja) {
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flVendeMaterial = 'S' WHERE cdEmpresa = 1"));
    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (5, 'AGROPECUARIA SUL', 'A')"));
    // One sale of each kind: 2 units to an outside buyer, named by cdEntidade, and below it 1 unit
    // to farm 2, named by cdGranja. The different quantities tell which sale passed a filter.
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, flTipoLancamento, "
                             "qtMaterial, vlUnitario, cdEntidade) VALUES (9101, 1, 501, '2025-03-07', 'V', -2, 6, 5)"));
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, flTipoLancamento, "
                             "qtMaterial, vlUnitario, cdGranja) VALUES (9102, 1, 501, '2025-03-08', 'V', -1, 7, 2)"));
    auto f = tela();
    // The fixture already has a second farm; without one the choice of sale type would not be
    // shown.
    ASSERT_TRUE(f->HaOutrasGranjas());
    f->SelecionaItem(RelAlmoxarifado::Venda);
    EXPECT_FALSE(f->gbTipoVenda->isHidden());
    EXPECT_TRUE(f->rbTodos->isChecked());
    // With all sales chosen there is no single kind of buyer to look for, so both search fields
    // stay hidden.
    EXPECT_TRUE(f->seFornecedor->isHidden());
    EXPECT_TRUE(f->seGranjaVendaMaterial->isHidden());
    periodo(*f, QDate(2025, 3, 1), QDate(2025, 3, 10));
    EXPECT_EQ(f->Parametros().tipoParceiro, QStringLiteral("T"));
    TDocumentoRelatorio doc = imprime(*f);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    EXPECT_EQ(f->Base().ModeloAtual(), QStringLiteral("mrMaterialCompraGroupMaterial.rtm"));
    EXPECT_EQ(TextosDe(doc, QStringLiteral("Titulo")), QStringList{QStringLiteral("Venda de Material")});
    EXPECT_EQ(TextosDe(doc, QStringLiteral("lbEntidade")), QStringList{QStringLiteral("Comprador")});
    EXPECT_EQ(TextosDe(doc, QStringLiteral("qtMaterial")).size(), 2);

    f->rbVendaGranjaMirel->click();
    EXPECT_FALSE(f->seGranjaVendaMaterial->isHidden());
    EXPECT_TRUE(f->seFornecedor->isHidden());
    f->seGranjaVendaMaterial->PesquisaCodigo(QStringLiteral("2"));
    EXPECT_EQ(f->Parametros().tipoParceiro, QStringLiteral("S"));
    EXPECT_EQ(f->Parametros().cdGranja, QStringLiteral("2"));
    doc = imprime(*f);
    // Only the sale to farm 2 is left, stored as -1 and printed as 1.
    EXPECT_EQ(TextosDe(doc, QStringLiteral("qtMaterial")), QStringList{QStringLiteral("1")});

    f->rbVendaExterna->click();
    EXPECT_FALSE(f->seFornecedor->isHidden());
    EXPECT_EQ(f->Parametros().tipoParceiro, QStringLiteral("E"));
    doc = imprime(*f);
    // Only the outside sale is left. The farm code typed before no longer restricts the result, or
    // this list would be empty.
    EXPECT_EQ(TextosDe(doc, QStringLiteral("qtMaterial")), QStringList{QStringLiteral("2")});
}

TEST_F(RelAlmoxarifadoTeste, GranjaUnicaEscondeOTipoDeVenda) {
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flVendeMaterial = 'S' WHERE cdEmpresa = 1"));
    // The rows that carry farm 2's code are removed before the farm itself, so that nothing still
    // refers to it.
    r.Executa(QStringLiteral("DELETE FROM emrLancamentoMaterial WHERE cdEmpresa = 2"));
    r.Executa(QStringLiteral("DELETE FROM emrLote WHERE cdEmpresa = 2"));
    r.Executa(QStringLiteral("DELETE FROM emrEmpresa WHERE cdEmpresa = 2"));
    auto f = tela();
    EXPECT_FALSE(f->HaOutrasGranjas());
    f->SelecionaItem(RelAlmoxarifado::Venda);
    EXPECT_TRUE(f->gbTipoVenda->isHidden());
    EXPECT_FALSE(f->seFornecedor->isHidden());
    // With no choice to make, the sale type is passed on empty, not as the T that stands for all
    // when other farms exist, and the outside buyer's field is shown at once.
    EXPECT_TRUE(f->Parametros().tipoParceiro.isEmpty());
}

TEST_F(RelAlmoxarifadoTeste, DataInicialVaziaRecusaAImpressao) {
    auto f = tela();
    f->SelecionaItem(RelAlmoxarifado::Consumo);
    f->dtInicialPeriodo->clear();
    const TDocumentoRelatorio doc = imprime(*f);
    // No preview was opened, so the document is still the empty one that imprime started with.
    EXPECT_EQ(doc.NumPaginas(), 0);
    // Comparing the whole list also proves that the refusal gives this one message and nothing
    // after it.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O campo \"Data inicial\" é obrigatório.")});
}

}  // namespace
