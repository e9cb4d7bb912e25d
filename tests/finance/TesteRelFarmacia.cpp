// The pharmacy reports as the report engine lays them out and as a reader reads the PDF, on the
// stock fixture: AFTOSA (vaccine, 10 doses a bottle) bought 10 at 20,00 on 01/03 and 10 at 40,00
// on 05/03 from LAB FORNECEDOR (average 30,00 a bottle from 05/03), 50 doses used on 06/03, 2
// bottles sold at 45,00 on 07/03, 5 doses taken out by adjustment on 08/03; ANTIBIOTICO (medicine,
// 1 to 1) bought 4 at 12,50 on 02/03 from DROGARIA NORTE, 2 put in by adjustment on 09/03;
// VERMIFUGO, inactive, bought 1 at 10,00 on 03/03.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "data/herd/EstoqueTeste.h"
#include "finance/RelEstoqueProdutos.h"
#include "finance/RelFarmacia.h"
#include "finance/TfmrRelFarmacia.h"
#include "reportengine/Documento.h"
#include "reportengine/base/RelatorioBase.h"
#include "support/PdfTeste.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <QPushButton>
#include <QStackedWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

// The sale-type test writes 601 straight into its SQL for the AFTOSA launch, so a new value for
// kAftosa has to be carried there too.
constexpr int kAftosa = 601, kAntibiotico = 602, kVermifugo = 603;

// Gives one entry per printed item of the named component, in the order ItensDoComponente returns
// them, so comparing whole lists checks count, order and text at once. An item printed with no
// text stays in the list as an empty string, which differs from a component that printed nothing.
QStringList TextosDe(const TDocumentoRelatorio& doc, const char* nome) {
    QStringList l;
    for (const TItemPagina& i : ItensDoComponente(doc, QString::fromLatin1(nome))) l << i.texto;
    return l;
}

// Ties the stock fixture to the application globals that the report form works with. SetUp points
// them at this fixture's database and message list and TearDown lets go of them again, so a global
// added to one needs its counterpart in the other.
class RelFarmaciaTeste : public TTesteEstoque {
protected:
    // The base runs first because the connection and the helpers used below come from it. The
    // entities and products are inserted before the launches that refer to them, and the launches
    // follow in an order that puts both AFTOSA purchases before its first use.
    void SetUp() override {
        TTesteEstoque::SetUp();
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        // Messages are answered with 1 and their texts kept, so a report that stops with a message
        // does not wait for a user and the page-count assertions can print the reason. The lambda
        // holds this, so it must not outlive the fixture.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (5, 'AGROPECUARIA SUL', 'A')"));
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (6, 'LAB FORNECEDOR', 'A')"));
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (7, 'DROGARIA NORTE', 'A')"));
        vacina(kAftosa, QStringLiteral("AFTOSA"), 10, QLatin1Char('V'));
        vacina(kAntibiotico, QStringLiteral("ANTIBIOTICO"), 1, QLatin1Char('M'));
        // The last argument makes this product inactive. It has a purchase of its own below, so a
        // report that fails to filter inactive products shows it in its rows and totals.
        vacina(kVermifugo, QStringLiteral("VERMIFUGO"), 1, QLatin1Char('M'), -1, QLatin1Char('I'));
        // vac returns the code of the launch it wrote, and entidade uses that code to attach the
        // supplier or buyer afterwards.
        entidade(vac(kAftosa, QDate(2025, 3, 1), "C", 10, 20), 6);
        entidade(vac(kAftosa, QDate(2025, 3, 5), "C", 10, 40), 6);
        entidade(vac(kAntibiotico, QDate(2025, 3, 2), "C", 4, 12.5), 7);
        entidade(vac(kVermifugo, QDate(2025, 3, 3), "C", 1, 10), 7);
        // Outgoing launches are stored with a negative quantity, and the unit depends on the type:
        // uses and adjustments count doses, purchases and sales count bottles. Here -50 takes 5
        // bottles of 10 doses, while the sale's -2 below takes 2 bottles.
        vac(kAftosa, QDate(2025, 3, 6), "U", -50);
        entidade(vac(kAftosa, QDate(2025, 3, 7), "V", -2, 45), 5);
        vac(kAftosa, QDate(2025, 3, 8), "0", -5);
        vac(kAntibiotico, QDate(2025, 3, 9), "1", 2);
        // The PDFs are written in this folder. A fatal failure in SetUp keeps the test body from
        // running, so no test goes on without a place for its files.
        ASSERT_TRUE(pasta.isValid());
    }
    // The message handler is dropped because it captures this fixture, and the global connection
    // is cleared before the base fixture is taken down, so neither global keeps pointing at an
    // object that is going away.
    void TearDown() override {
        DefineHojePrograma({});
        DefineRespostaMensagens(nullptr);
        vdAplicacao.SetADOConnection(nullptr);
        TTesteEstoque::TearDown();
    }
    void entidade(int lancamento, int cdEntidade) {
        r.Executa(QStringLiteral("UPDATE emrLancamentoVacina SET cdEntidade = %1 WHERE cdLancamentoVacina = %2").arg(cdEntidade).arg(lancamento));
    }
    // Each call is a new opening of the form, which matters because costs are recalculated once
    // per opening. Events are processed after show so that pending show and layout work is done
    // before a test reads visibility or positions.
    std::unique_ptr<TfmrRelFarmacia> tela() {
        auto f = std::make_unique<TfmrRelFarmacia>(nullptr, &r.Conexao());
        f->show();
        QApplication::processEvents();
        return f;
    }
    // The chosen report printed to the screen; its PDF text in `pdf`.
    TDocumentoRelatorio imprime(TfmrRelFarmacia& f, QString* pdf = nullptr) {
        // The preview hook copies the finished document out. If no preview is shown, doc stays as
        // constructed, which is why tests assert the page count first and print the messages. The
        // lambda refers to this call's local doc, so each call installs its own hook before
        // printing.
        TDocumentoRelatorio doc;
        f.MostraPreview = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
        f.Imprime(f.btVisualizar);
        // The counter gives each PDF of a test its own file name, so a second report does not
        // write over the first. It advances only when the caller asks for the text.
        if (pdf) *pdf = TextoDoPdf(doc, pasta.filePath(QStringLiteral("farmacia_%1.pdf").arg(++impressos)));
        return doc;
    }
    // The default period takes in all the March launches of the fixture; the movement test passes
    // a later start so that the first purchase falls into the opening balance.
    void periodo(TfmrRelFarmacia& f, const QDate& inicio = QDate(2025, 3, 1), const QDate& fim = QDate(2025, 3, 10)) {
        f.dtInicialPeriodo->SetData(inicio);
        f.dtFinalPeriodo->SetData(fim);
    }
    // The iterator goes depth first, so each group title comes just before its own entries and the
    // list shows both order and grouping. The local r hides the fixture's member of that name,
    // which a static method could not use anyway.
    static QStringList arvore(TfmrRelFarmacia& f) {
        QStringList r;
        for (QTreeWidgetItemIterator it(f.TreeView1); *it; ++it) r << (*it)->text(0);
        return r;
    }
    // Texts gather over all the reports of one test and are not cleared between prints, so a
    // failure may also list messages from an earlier print.
    QStringList mensagens;
    QTemporaryDir pasta;
    int impressos = 0;
};

// Purchases by vaccine: 10 x 20,00 + 10 x 40,00 + 4 x 12,50 = 650,00 over 24 units, 27,08 each.
TEST_F(RelFarmaciaTeste, CompraPorVacinaSomaEValorMedioSemOsCustos) {
    auto f = tela();
    f->SelecionaItem(RelFarmacia::Compra);
    // isHidden reads the control's own flag and not whether it can be seen on screen, so the
    // checks hold even for controls on a page or box that is not showing.
    EXPECT_FALSE(f->seFornecedor->isHidden());
    EXPECT_TRUE(f->seLote->isHidden()) << "sem consumo pela compra, sem lote";
    EXPECT_TRUE(f->rgCompraOuConsumo->isHidden());
    EXPECT_EQ(f->rgAgrupar->Items(), (QStringList{QStringLiteral("Por nome de vacina/medicamento"),
                                                  QStringLiteral("Por tipo (vacina ou medicamento)"), QStringLiteral("Por fornecedor")}));
    periodo(*f);
    QString pdf;
    const TDocumentoRelatorio doc = imprime(*f, &pdf);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    EXPECT_EQ(f->Base().ModeloAtual(), QStringLiteral("mrVacinaCompraGroupVacina.rtm"));
    // The purchase report recalculates the costs although it prints none of them, as the check on
    // the cost components further down shows.
    EXPECT_TRUE(f->CustosRecalculados());
    EXPECT_EQ(TextosDe(doc, "Titulo"), QStringList{QStringLiteral("Compra de Vacina/Medicamento")});
    EXPECT_EQ(TextosDe(doc, "lbEntidade"), QStringList{QStringLiteral("Fornecedor")});
    EXPECT_EQ(TextosDe(doc, "qtVacina"), (QStringList{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("4")}));
    // One total per product: 10 x 20,00 + 10 x 40,00 = 600,00 for AFTOSA and 4 x 12,50 = 50,00 for
    // ANTIBIOTICO.
    EXPECT_EQ(TextosDe(doc, "TotalGrupo"), (QStringList{QStringLiteral("600,00"), QStringLiteral("50,00")}));
    EXPECT_EQ(TextosDe(doc, "SomaQuantidade"), QStringList{QStringLiteral("24")});
    EXPECT_EQ(TextosDe(doc, "SomaValorTotal"), QStringList{QStringLiteral("650,00")});
    // The average is weighted by quantity: 650,00 / 24 = 27,08. A plain mean of the three prices
    // would give 24,17, so this value tells the two apart.
    EXPECT_EQ(TextosDe(doc, "SomaValorUnitario"), QStringList{QStringLiteral("27,08")});
    // The cost components are checked one by one, with the name in the failure text, so a heading
    // or value that comes back on this template is identified at once.
    for (const char* custo : {"ppLBCustoUnit", "ppLBCustoTotal", "ppDBCustoUnit", "ppDBCustoTotal", "ppDBCalcCustoTotal", "ppDBCalcCustoTotal2"})
        EXPECT_TRUE(ItensDoComponente(doc, QString::fromLatin1(custo)).isEmpty()) << custo;
    // what the reader reads: the title, the period, each row in order and the totals
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(pdf.contains(QStringLiteral("Compra de Vacina/Medicamento")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("Custo unit.")));
    // Finds the PDF line that holds all the pieces and returns where it starts, or -1 when there
    // is none, so rows can be compared by position.
    const auto onde = [&](const QStringList& pecas) {
        const QString l = LinhaDoPdf(pdf, pecas);
        return l.isEmpty() ? -1 : int(pdf.indexOf(l));
    };
    const int aftosa1 = onde(QStringList{QStringLiteral("01/03/25"), QStringLiteral("AFTOSA"), QStringLiteral("LAB FORNECEDOR"),
                                                QStringLiteral("10"), QStringLiteral("20,00"), QStringLiteral("200,00")});
    const int aftosa2 = onde(QStringList{QStringLiteral("05/03/25"), QStringLiteral("AFTOSA"), QStringLiteral("LAB FORNECEDOR"),
                                                QStringLiteral("10"), QStringLiteral("40,00"), QStringLiteral("400,00")});
    const int antibiotico = onde(QStringList{QStringLiteral("02/03/25"), QStringLiteral("ANTIBIOTICO"),
                                                    QStringLiteral("DROGARIA NORTE"), QStringLiteral("4"), QStringLiteral("12,50"),
                                                    QStringLiteral("50,00")});
    // Proving the first row present is enough for all three: the others must lie strictly after
    // it, which a missing row's -1 cannot do.
    EXPECT_GE(aftosa1, 0) << pdf.toStdString();
    EXPECT_LT(aftosa1, aftosa2);
    EXPECT_LT(aftosa2, antibiotico);
    EXPECT_FALSE(LinhaDoPdf(pdf, {QStringLiteral("Total geral:"), QStringLiteral("24"), QStringLiteral("27,08"), QStringLiteral("650,00")}).isEmpty())
        << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("VERMIFUGO")));
}

// The inactive box: VERMIFUGO's 1 x 10,00 joins, 660,00 over 25 = 26,40; the kind panel and the
// supplier grouping.
TEST_F(RelFarmaciaTeste, CompraComInativasPorTipoEPorFornecedor) {
    auto f = tela();
    f->SelecionaItem(RelFarmacia::Compra);
    periodo(*f);
    f->ckListarInativas->SetChecked(true);
    TDocumentoRelatorio doc = imprime(*f);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    EXPECT_EQ(TextosDe(doc, "SomaQuantidade"), QStringList{QStringLiteral("25")});
    EXPECT_EQ(TextosDe(doc, "SomaValorTotal"), QStringList{QStringLiteral("660,00")});
    EXPECT_EQ(TextosDe(doc, "SomaValorUnitario"), QStringList{QStringLiteral("26,40")});

    // The box is cleared again so that the next totals depend on the kind filter alone: with
    // vaccines only, AFTOSA's 600,00 over 20 bottles gives 30,00.
    f->ckListarInativas->SetChecked(false);
    f->rbVacina->click();
    EXPECT_EQ(f->Parametros().tipoVacina, QStringLiteral("V"));
    doc = imprime(*f);
    EXPECT_EQ(TextosDe(doc, "SomaValorTotal"), QStringList{QStringLiteral("600,00")});
    EXPECT_EQ(TextosDe(doc, "SomaValorUnitario"), QStringList{QStringLiteral("30,00")});

    // Back to both kinds before grouping by supplier, since otherwise the medicine's supplier
    // would have no rows and its group would be missing.
    f->rbAmbos->click();
    f->rgAgrupar->SetItemIndex(RelFarmacia::PorEntidade);
    QString pdf;
    doc = imprime(*f, &pdf);
    EXPECT_EQ(f->Base().ModeloAtual(), QStringLiteral("mrVacinaCompraGroupFornecedor.rtm"));
    // The groups follow the supplier's name and not its code: DROGARIA NORTE has code 7 and still
    // comes before LAB FORNECEDOR with code 6.
    EXPECT_EQ(TextosDe(doc, "lbGrupo"), (QStringList{QStringLiteral("DROGARIA NORTE"), QStringLiteral("LAB FORNECEDOR")}));
    EXPECT_EQ(TextosDe(doc, "TotalGrupo"), (QStringList{QStringLiteral("50,00"), QStringLiteral("600,00")}));
    EXPECT_LT(pdf.indexOf(QStringLiteral("DROGARIA NORTE")), pdf.indexOf(QStringLiteral("LAB FORNECEDOR")));

    f->rgAgrupar->SetItemIndex(RelFarmacia::PorTipo);
    doc = imprime(*f);
    EXPECT_EQ(f->Base().ModeloAtual(), QStringLiteral("mrVacinaCompraGroupTipo.rtm"));
    EXPECT_EQ(TextosDe(doc, "lbGrupo"), (QStringList{QStringLiteral("Medicamento"), QStringLiteral("Vacina")}));
}

// Consumption by vaccine: 50 doses at 30,00 / 10 = 3,00 a dose, 150,00; a launch written after the
// first report of this opening is not costed again, a new opening recalculates.
TEST_F(RelFarmaciaTeste, ConsumoACustoDoDiaECustosRecalculadosUmaVezPorAbertura) {
    auto f = tela();
    f->SelecionaItem(RelFarmacia::Consumo);
    // Consumption has no supplier, so the search goes and the grouping list drops its third
    // choice, leaving vaccine and kind.
    EXPECT_TRUE(f->seFornecedor->isHidden());
    EXPECT_EQ(f->rgAgrupar->Items().size(), 2);
    periodo(*f);
    QString pdf;
    const TDocumentoRelatorio doc = imprime(*f, &pdf);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    EXPECT_EQ(f->Base().ModeloAtual(), QStringLiteral("mrVacinaConsumoGroupVacina.rtm"));
    // The use is stored as -50 and printed as a positive quantity. Its cost comes from the average
    // at that moment: (200,00 + 400,00) / 20 bottles = 30,00 a bottle, shared among 10 doses.
    EXPECT_EQ(TextosDe(doc, "dbqtVacina"), QStringList{QStringLiteral("50,00")});
    EXPECT_EQ(TextosDe(doc, "dbvlCusto"), QStringList{QStringLiteral("3,0000")});
    EXPECT_EQ(TextosDe(doc, "dbValorTotalConsumo"), QStringList{QStringLiteral("150,00")});
    // the template shared with the production cost prints the full date
    EXPECT_FALSE(LinhaDoPdf(pdf, {QStringLiteral("06/03/2025"), QStringLiteral("Vacina"), QStringLiteral("50,00"), QStringLiteral("3,0000"),
                             QStringLiteral("150,00")})
                     .isEmpty())
        << pdf.toStdString();

    // 10 more at 60,00 on 07/03 and 10 doses used that day: only a recalculation costs that use
    const int compra = vac(kAftosa, QDate(2025, 3, 7), "C", 10, 60);
    vac(kAftosa, QDate(2025, 3, 7), "U", -10);
    // This prints on the same form on purpose: it has already recalculated once, so the new use
    // must not show the cost that a recalculation would give it.
    const QStringList semRecalculo = TextosDe(imprime(*f), "dbvlCusto");
    // The second form's first print is what triggers the recalculation; selecting the report or
    // setting the period on it would not show the difference by itself.
    auto outra = tela();
    outra->SelecionaItem(RelFarmacia::Consumo);
    periodo(*outra);
    const QStringList recalculados = TextosDe(imprime(*outra), "dbvlCusto");
    // The size is asserted before indexing because the two rows are read by position. The earlier
    // use must keep 3,0000, as a later purchase does not change what it cost, while the new one
    // must move away from it because 60,00 lifts the 30,00 average.
    ASSERT_EQ(recalculados.size(), 2) << recalculados.join('|').toStdString();
    EXPECT_EQ(recalculados[0], QStringLiteral("3,0000"));
    EXPECT_NE(recalculados[1], QStringLiteral("3,0000"));
    // An empty cost would also differ from 3,0000 and could be absent from the earlier list, so it
    // is ruled out separately.
    EXPECT_FALSE(recalculados[1].isEmpty());
    EXPECT_FALSE(semRecalculo.contains(recalculados[1])) << semRecalculo.join('|').toStdString();
    // The recalculation is stored, not just printed: the new purchase row itself now carries a
    // value in vlCustoAtual.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrLancamentoVacina WHERE vlCustoAtual IS NOT NULL AND cdLancamentoVacina = %1").arg(compra)).toInt(), 1);

    outra->rgAgrupar->SetItemIndex(RelFarmacia::PorTipo);
    const TDocumentoRelatorio tipo = imprime(*outra);
    EXPECT_EQ(outra->Base().ModeloAtual(), QStringLiteral("mrVacinaConsumoGroupTipo.rtm"));
    EXPECT_EQ(TextosDe(tipo, "lbGrupo"), QStringList{QStringLiteral("Vacina")});
}

// The consumption by vaccine names the kind chosen in its title and prints the period under it.
TEST_F(RelFarmaciaTeste, ConsumoPorVacinaComOTipoNoTituloEOPeriodo) {
    auto f = tela();
    f->SelecionaItem(RelFarmacia::Consumo);
    periodo(*f);
    // The fixture's one use is of a vaccine, so both choices print the same row and the title is
    // what tells them apart. The same form serves both rounds, each click replacing the kind left
    // by the one before.
    for (const auto& [botao, titulo] : {std::pair{f->rbVacina, "Consumo de Vacina"}, std::pair{f->rbAmbos, "Consumo de Vacina/Medicamento"}}) {
        botao->click();
        QString pdf;
        const TDocumentoRelatorio doc = imprime(*f, &pdf);
        ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
        EXPECT_EQ(f->Base().ModeloAtual(), QStringLiteral("mrVacinaConsumoGroupVacina.rtm"));
        EXPECT_EQ(TextosDe(doc, "Titulo"), QStringList{QString::fromUtf8(titulo)});
        EXPECT_EQ(TextosDe(doc, "Periodo"), QStringList{QStringLiteral("De 01/03/2025 até 10/03/2025")});
        EXPECT_TRUE(pdf.contains(QStringLiteral("De 01/03/2025 até 10/03/2025"))) << pdf.toStdString();
    }
}

// The stock on 10/03: AFTOSA 10 + 10 - 5 - 2 - 0,5 = 12,5 bottles (125 doses) at 30,00 = 375,00;
// ANTIBIOTICO 4 + 2 = 6 at 12,50 = 75,00; medicines first.
TEST_F(RelFarmaciaTeste, EstoqueNaDataEmUnidadeDeCompraOuDeConsumo) {
    auto f = tela();
    f->SelecionaItem(RelFarmacia::Estoque);
    EXPECT_TRUE(f->dtInicialPeriodo->isHidden());
    EXPECT_EQ(f->gbPeriodo->title(), QStringLiteral(" Defina a data "));
    EXPECT_EQ(f->stFinalPeriodo->text(), QStringLiteral("Da&ta"));
    EXPECT_FALSE(f->rgCompraOuConsumo->isHidden());
    // The stock is taken at a single date, so just the final field is set; the initial one is
    // hidden for this report.
    f->dtFinalPeriodo->SetData(QDate(2025, 3, 10));
    QString pdf;
    TDocumentoRelatorio doc = imprime(*f, &pdf);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    EXPECT_EQ(f->Base().ModeloAtual(), QStringLiteral("mrVacinaEstoque.rtm"));
    EXPECT_EQ(TextosDe(doc, "Titulo"), QStringList{QStringLiteral("Estoque de Vacina/Medicamento")});
    // AFTOSA would come first by name, so this order proves that the rows are sorted by kind
    // before product.
    EXPECT_EQ(TextosDe(doc, "lbTipoVacinaMedicamento"), (QStringList{QStringLiteral("Medicamento"), QStringLiteral("Vacina")}));
    EXPECT_EQ(TextosDe(doc, "lbdbEstoque"), (QStringList{QStringLiteral("6"), QStringLiteral("12,5")}));
    EXPECT_EQ(TextosDe(doc, "lbdbUnidade"), (QStringList{QStringLiteral("Frasco"), QStringLiteral("Frasco")}));
    EXPECT_EQ(TextosDe(doc, "CustoTotal"), (QStringList{QStringLiteral("75,00"), QStringLiteral("375,00")}));
    EXPECT_EQ(TextosDe(doc, "Total"), QStringList{QStringLiteral("450,00")});
    EXPECT_EQ(TextosDe(doc, "lbUnidade"), QStringList{QStringLiteral("Unidade Compra")});
    EXPECT_FALSE(LinhaDoPdf(pdf, {QStringLiteral("AFTOSA"), QStringLiteral("Vacina"), QStringLiteral("Frasco"), QStringLiteral("12,5"),
                             QStringLiteral("30,00"), QStringLiteral("375,00")})
                     .isEmpty())
        << pdf.toStdString();

    // Index 1 switches to the consumption unit: 12,5 bottles x 10 doses = 125, while ANTIBIOTICO,
    // at one to one, keeps 6 and changes just its unit name.
    f->rgCompraOuConsumo->SetItemIndex(1);
    doc = imprime(*f);
    EXPECT_EQ(TextosDe(doc, "lbdbEstoque"), (QStringList{QStringLiteral("6"), QStringLiteral("125")}));
    EXPECT_EQ(TextosDe(doc, "lbdbUnidade"), (QStringList{QStringLiteral("Dose"), QStringLiteral("Dose")}));
    EXPECT_EQ(TextosDe(doc, "lbUnidade"), QStringList{QStringLiteral("Unidade Consumo")});

    f->rbMedicamento->click();
    doc = imprime(*f);
    EXPECT_EQ(TextosDe(doc, "Titulo"), QStringList{QStringLiteral("Estoque de Medicamento")});
    EXPECT_EQ(TextosDe(doc, "CustoTotal"), QStringList{QStringLiteral("75,00")});
}

// The movement from 02/03 to 10/03: AFTOSA opens with 10 bottles (100 doses) worth 200,00, takes in
// the 400,00 purchase and closes at 125 doses worth 375,00; ANTIBIOTICO opens with nothing and
// closes at 6 worth 75,00.
TEST_F(RelFarmaciaTeste, MovimentacaoDoPeriodo) {
    auto f = tela();
    f->SelecionaItem(RelFarmacia::Movimentacao);
    EXPECT_TRUE(f->gbFiltro->isHidden());
    EXPECT_TRUE(f->rgAgrupar->isHidden());
    periodo(*f, QDate(2025, 3, 2), QDate(2025, 3, 10));
    QString pdf;
    const TDocumentoRelatorio doc = imprime(*f, &pdf);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    EXPECT_EQ(f->Base().ModeloAtual(), QStringLiteral("mrMovimentacao.rtm"));
    EXPECT_EQ(TextosDe(doc, "nmCategoria"), (QStringList{QStringLiteral("AFTOSA"), QStringLiteral("ANTIBIOTICO")}));
    // This report counts in doses: 10 bottles x 10 = 100,00. A product with no opening stock
    // prints an empty text and not 0,00, but its item is still there, hence the QString() in the
    // list.
    EXPECT_EQ(TextosDe(doc, "EstoqueInicial"), (QStringList{QStringLiteral("100,00"), QString()}));
    EXPECT_EQ(TextosDe(doc, "SaldoInicialFinanceiro"), (QStringList{QStringLiteral("200,00"), QString()}));
    // The value taken in covers purchases alone: ANTIBIOTICO shows 4 x 12,50 = 50,00, although its
    // 2 units put in by adjustment do count in the closing 6 worth 75,00.
    EXPECT_EQ(TextosDe(doc, "EntSaldoFinanceiro"), (QStringList{QStringLiteral("400,00"), QStringLiteral("50,00")}));
    // In doses, AFTOSA runs 100 + 100 bought - 50 used - 20 sold - 5 adjusted = 125. The closing
    // total of 450,00 is the same that the stock report gives for that date.
    EXPECT_EQ(TextosDe(doc, "EstoqueFinal"), (QStringList{QStringLiteral("125,00"), QStringLiteral("6,00")}));
    EXPECT_EQ(TextosDe(doc, "SaldoFinalFinanceiro"), (QStringList{QStringLiteral("375,00"), QStringLiteral("75,00")}));
    EXPECT_EQ(TextosDe(doc, "TotalFinal"), QStringList{QStringLiteral("450,00")});
    EXPECT_TRUE(pdf.contains(QStringLiteral("Movimentação de Vacina/Medicamento"))) << pdf.toStdString();
}

// Sales print on the purchase template with the buyer's column; with farm 2 in the database the
// sale-type box picks external buyers, the other farm or both.
TEST_F(RelFarmaciaTeste, VendaPorTipoDeVendaNoModeloDeCompra) {
    // The farm's permission to sell has to be in the database before the form opens, as the sales
    // entry is in the tree, or missing from it, from the opening on.
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flVendeVacinaMedicamento = 'S' WHERE cdEmpresa = 1"));
    // This sale goes to farm 2 through cdGranja and has no entity, which sets it apart from the
    // fixture's sale to an external buyer. Like other outgoing launches, its quantity is negative.
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, flTipoLancamento, "
                             "qtVacina, vlUnitario, cdGranja) VALUES (99101, 1, 601, '2025-03-08', 'V', -1, 50, 2)"));
    auto f = tela();
    ASSERT_TRUE(f->HaOutrasGranjas());
    ASSERT_TRUE(arvore(*f).contains(QStringLiteral("Venda de Vacina/Medicamento")));
    f->SelecionaItem(RelFarmacia::Venda);
    EXPECT_FALSE(f->gbTipoVenda->isHidden());
    EXPECT_TRUE(f->rbTodos->isChecked());
    EXPECT_TRUE(f->seFornecedor->isHidden());
    EXPECT_TRUE(f->seGranjaVendaVacina->isHidden());
    // The third grouping choice is relabelled for sales. value(2) returns an empty string when the
    // list is shorter, so a missing choice fails the comparison without an index out of range.
    EXPECT_EQ(f->rgAgrupar->Items().value(2), QStringLiteral("Por comprador"));
    periodo(*f);
    EXPECT_EQ(f->Parametros().tipoParceiro, QStringLiteral("T"));
    QString pdf;
    TDocumentoRelatorio doc = imprime(*f, &pdf);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    EXPECT_EQ(f->Base().ModeloAtual(), QStringLiteral("mrVacinaCompraGroupVacina.rtm"));
    EXPECT_EQ(TextosDe(doc, "Titulo"), QStringList{QStringLiteral("Venda de Vacina/Medicamento")});
    EXPECT_EQ(TextosDe(doc, "lbEntidade"), QStringList{QStringLiteral("Comprador")});
    EXPECT_EQ(TextosDe(doc, "qtVacina"), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    // Both sales count: 2 x 45,00 + 1 x 50,00 = 140,00, and over 3 bottles that makes 46,67 each.
    EXPECT_EQ(TextosDe(doc, "SomaValorTotal"), QStringList{QStringLiteral("140,00")});
    EXPECT_EQ(TextosDe(doc, "SomaValorUnitario"), QStringList{QStringLiteral("46,67")});
    EXPECT_TRUE(pdf.contains(QStringLiteral("Venda de Vacina/Medicamento")));
    EXPECT_FALSE(LinhaDoPdf(pdf, {QStringLiteral("07/03/25"), QStringLiteral("AFTOSA"), QStringLiteral("AGROPECUARIA SUL"), QStringLiteral("2"),
                             QStringLiteral("45,00"), QStringLiteral("90,00")})
                     .isEmpty())
        << pdf.toStdString();

    f->rbVendaGranjaMirel->click();
    EXPECT_FALSE(f->seGranjaVendaVacina->isHidden());
    EXPECT_TRUE(f->seFornecedor->isHidden());
    // Choosing the other-farm button reveals this search, and the farm picked in it reaches the
    // parameters as cdGranja. The report then keeps just the single bottle sold to farm 2.
    f->seGranjaVendaVacina->PesquisaCodigo(QStringLiteral("2"));
    EXPECT_EQ(f->Parametros().tipoParceiro, QStringLiteral("S"));
    EXPECT_EQ(f->Parametros().cdGranja, QStringLiteral("2"));
    doc = imprime(*f);
    EXPECT_EQ(TextosDe(doc, "qtVacina"), QStringList{QStringLiteral("1")});

    // The external choice brings the buyer search back. The farm picked before must no longer
    // narrow the report, which now shows the 2 bottles of the entity's sale.
    f->rbVendaExterna->click();
    EXPECT_FALSE(f->seFornecedor->isHidden());
    EXPECT_EQ(f->Parametros().tipoParceiro, QStringLiteral("E"));
    doc = imprime(*f);
    EXPECT_EQ(TextosDe(doc, "qtVacina"), QStringList{QStringLiteral("2")});
}

TEST_F(RelFarmaciaTeste, GranjaUnicaSoOComprador) {
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flVendeVacinaMedicamento = 'S' WHERE cdEmpresa = 1"));
    // The rows that carry farm 2's code go before the farm itself, so no launch, material or lot
    // is left pointing at a deleted farm. All of it precedes the opening of the form.
    r.Executa(QStringLiteral("DELETE FROM emrLancamentoVacina WHERE cdEmpresa = 2"));
    r.Executa(QStringLiteral("DELETE FROM emrLancamentoMaterial WHERE cdEmpresa = 2"));
    r.Executa(QStringLiteral("DELETE FROM emrLote WHERE cdEmpresa = 2"));
    r.Executa(QStringLiteral("DELETE FROM emrEmpresa WHERE cdEmpresa = 2"));
    auto f = tela();
    EXPECT_FALSE(f->HaOutrasGranjas());
    f->SelecionaItem(RelFarmacia::Venda);
    // With no other farm there is nothing to choose between, so the sale-type box stays hidden,
    // the buyer search shows at once and the partner type is left empty instead of taking one of
    // the letters T, S or E.
    EXPECT_TRUE(f->gbTipoVenda->isHidden());
    EXPECT_FALSE(f->seFornecedor->isHidden());
    EXPECT_EQ(f->stFornecedor->text(), QStringLiteral("Compra&dor"));
    EXPECT_TRUE(f->Parametros().tipoParceiro.isEmpty());
}

// Adjustments out within parentheses in red, in black otherwise; inactive products only when
// asked; the costs are not recalculated for this listing.
TEST_F(RelFarmaciaTeste, AcertoDeSaidaEntreParentesesEmVermelho) {
    vac(kVermifugo, QDate(2025, 3, 9), "1", 3);
    auto f = tela();
    f->SelecionaItem(RelFarmacia::Acerto);
    // This listing has a page and date fields of its own, so the periodo helper would fill the
    // wrong ones. The box for inactive products, also used by the purchase report, must be found
    // on this page, with one widget between.
    EXPECT_EQ(f->vdPageControl1->currentWidget(), f->TabSheet2);
    EXPECT_EQ(f->ckListarInativas->parentWidget()->parentWidget(), f->TabSheet2);
    f->dtInicialListagemAcertoVacinaMedicamento->SetData(QDate(2025, 3, 1));
    f->dtFinalListagemAcertoVacinaMedicamento->SetData(QDate(2025, 3, 10));
    QString pdf;
    TDocumentoRelatorio doc = imprime(*f, &pdf);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    EXPECT_EQ(f->Base().ModeloAtual(), QStringLiteral("mrAcertoEstoqueVacinaMedicamento.rtm"));
    EXPECT_FALSE(f->CustosRecalculados());
    EXPECT_EQ(TextosDe(doc, "Titulo"), QStringList{QStringLiteral("Acerto de Estoque de Vacina/Medicamento")});
    // The items are read directly because the colour is needed as well, and TextosDe keeps just
    // the text. The stored -5 prints as (5), the parentheses standing in for the minus sign.
    const QList<TItemPagina> qt = ItensDoComponente(doc, QStringLiteral("ppDBTQTVacina"));
    ASSERT_EQ(qt.size(), 2) << TextosDe(doc, "ppDBTQTVacina").join('|').toStdString();
    EXPECT_EQ(qt[0].texto, QStringLiteral("2"));  // 09/03 first
    EXPECT_EQ(qt[0].cor, QColor(Qt::black));
    EXPECT_EQ(qt[1].texto, QStringLiteral("(5)"));
    EXPECT_EQ(qt[1].cor, QColor(Qt::red));
    EXPECT_FALSE(LinhaDoPdf(pdf, {QStringLiteral("08/03/25"), QStringLiteral("AFTOSA"), QStringLiteral("(5)"), QStringLiteral("Dose")}).isEmpty())
        << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("VERMIFUGO")));

    f->ckListarInativas->SetChecked(true);
    // pdf is overwritten with the second print's text, so the check below no longer looks at the
    // listing without inactive products.
    doc = imprime(*f, &pdf);
    EXPECT_EQ(TextosDe(doc, "ppDBTQTVacina").size(), 3);
    EXPECT_TRUE(pdf.contains(QStringLiteral("VERMIFUGO")));
}

TEST_F(RelFarmaciaTeste, ArvorePorVendaEIntegradora) {
    {
        // The inner block closes this form before the settings change. The second part needs a
        // newly opened form to see the sale permission and the integrator's name.
        auto f = tela();
        EXPECT_EQ(arvore(*f), (QStringList{QStringLiteral("Listagens"), QStringLiteral("Compra de Vacina/Medicamento"),
                                           QStringLiteral("Consumo de Vacina/Medicamento"), QStringLiteral("Acerto de Estoque"),
                                           QStringLiteral("Gerenciais"), QStringLiteral("Estoque"),
                                           QStringLiteral("Movimentação de Vacina/Medicamento")}));
        EXPECT_EQ(f->ItemID(), RelFarmacia::Compra);
    }
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flVendeVacinaMedicamento = 'S' WHERE cdEmpresa = 1"));
    ContextoGranja.nmIntegradora = QStringLiteral("pollenta");
    auto f = tela();
    const QStringList a = arvore(*f);
    // Two settings changed together, each with its own effect on the tree: the permission adds the
    // sales entry, and the integrator's name removes the stock adjustment.
    EXPECT_TRUE(a.contains(QStringLiteral("Venda de Vacina/Medicamento")));
    EXPECT_FALSE(a.contains(QStringLiteral("Acerto de Estoque")));
}

// A farm consuming at purchase offers the lot under the supplier, except in an integrated system.
TEST_F(RelFarmaciaTeste, LoteSoComConsumoPelaCompraForaDoSistemaIntegrado) {
    ContextoGranja.flConsumoVacinaPelaCompra = true;
    ContextoGranja.flSPS = QStringLiteral("C");
    auto f = tela();
    f->SelecionaItem(RelFarmacia::Compra);
    EXPECT_FALSE(f->seLote->isHidden());
    // Both positions are relative to the parent, so a greater y means that the lot is placed lower
    // than the supplier.
    EXPECT_GT(f->seLote->y(), f->seFornecedor->y());
    f->SelecionaItem(RelFarmacia::Consumo);
    EXPECT_TRUE(f->seLote->isHidden());
    // Just flSPS changes here; consumption at purchase is still on. A new form is opened under the
    // new value, and the lot search must stay hidden in it.
    ContextoGranja.flSPS = QStringLiteral("I");
    auto g = tela();
    g->SelecionaItem(RelFarmacia::Compra);
    EXPECT_TRUE(g->seLote->isHidden());
}

TEST(RelFarmacia, ValorUnitarioVazioSemQuantidade) {
    // These functions need neither database nor form, so the test uses no fixture. A quantity of
    // zero gives an empty text whatever the total is, so nothing is divided by zero.
    EXPECT_EQ(TextoValorUnitarioMedio(0, 0), QString());
    EXPECT_EQ(TextoValorUnitarioMedio(10, 0), QString());
    EXPECT_EQ(TextoValorUnitarioMedio(1234.5, 1), QStringLiteral("1.234,50"));
    EXPECT_EQ(TextoTipoVacina(QStringLiteral("V")), QStringLiteral("Vacina"));
    EXPECT_EQ(TextoTipoVacina(QStringLiteral("M")), QStringLiteral("Medicamento"));
    // A letter that is neither V nor M prints dashes, so an unknown kind remains visible in a
    // report.
    EXPECT_EQ(TextoTipoVacina(QStringLiteral("X")), QStringLiteral("----"));
}

// A purchase of no quantity leaves the sums' unit value empty.
TEST_F(RelFarmaciaTeste, CompraSemQuantidadeDeixaOValorUnitarioVazio) {
    // The launch lies a month after all the others, so the period chosen below isolates it and the
    // quantities add up to exactly zero.
    vac(kAntibiotico, QDate(2025, 4, 2), "C", 0, 12.5);
    auto f = tela();
    f->SelecionaItem(RelFarmacia::Compra);
    periodo(*f, QDate(2025, 4, 1), QDate(2025, 4, 30));
    const TDocumentoRelatorio doc = imprime(*f);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    EXPECT_EQ(TextosDe(doc, "SomaQuantidade"), QStringList{QStringLiteral("0")});
    // Joining the texts accepts either no item or an item with empty text. The quantity still
    // prints as 0, and the report has a page because the row exists.
    EXPECT_TRUE(TextosDe(doc, "SomaValorUnitario").join(QString()).isEmpty());
}

}  // namespace
