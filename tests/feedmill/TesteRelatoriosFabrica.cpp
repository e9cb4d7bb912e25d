// The mill's stock and formula reports printed from the report screen offscreen on the feed-mill
// fixture: the stock with its costs (one farm and every farm), the quantity and valued movement,
// the daily history and the count form on one month of MILHO at farm 1; the ration sheet with its
// batches and the use of an ingredient.
#include "core/app/EscopoGranja.h"
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/MascaraNumero.h"
#include "core/text/Mensagem.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/FormulaFabrica.h"
#include "data/herd/FabricaRacaoTeste.h"
#include "feedmill/forms/TffabRelFabricaRacao.h"
#include "reportengine/Exportacao.h"
#include "feedmill/forms/TfrmInsumos.h"
#include "feedmill/forms/TffrmCustos.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

// Runs the mill's report screen against the fixture database and checks the texts that reach the
// preview. The set-up points the application globals at the fixture's connection, fixes the cost
// settings and writes one month of MILHO movements with a known balance. A test opens a report
// with abre, sets its filters and calls imprime. The preview hook installed by abre then counts
// the preview and copies its template name and texts, while message boxes go to a list instead of
// waiting for a user. Because the globals are shared by the whole process, the tear-down puts back
// what the set-up replaced.
class RelEstoqueFabricaTela : public TTesteFabrica {
protected:
    void SetUp() override {
        TTesteFabrica::SetUp();
        // The whole application object is copied before its connection is replaced, so TearDown
        // can put it back in one assignment.
        salvo = vdAplicacao;
        vdAplicacao.SetADOConnection(&r.Conexao());
        tabelaEmpresa = fabTabelaEmpresa;
        fabTabelaEmpresa = QStringLiteral("emrEmpresa");
        DefineFalhaLeituraAcessos(false);
        // This copy must be taken before any setting changes: TearDown restores it whole, which
        // also covers settings that a single test or a derived set-up alters later.
        configuracao = ConfiguracaoFabrica;
        ConfiguracaoFabrica.UtilizaNucleo = true;
        // "P" is the weighted average, the first option of the screen's cost frame. The figures
        // expected below, such as 2,20 a kg for MILHO, depend on it.
        ConfiguracaoFabrica.MetodoCusto = QStringLiteral("P");
        ConfiguracaoFabrica.UsaCustosExtras = false;
        // March of MILHO: 1 500 bought, 300 deducted by a production, 20 lost, 100 sold
        r.Executa(QStringLiteral("DELETE FROM efabLancamentoIngrediente WHERE cdIngrediente = 1 AND flTipoLancamento = 'C'"));
        // Exits are written with a negative quantity and no unit value, so the balance is a plain
        // sum: 1 000 + 500 - 300 - 20 - 100 = 1 080 kg. The purchases are worth 1 000 × 2,00 + 500
        // × 2,60 = 3 300,00. Changing a row here changes expected values in most of the stock
        // tests.
        lanca(QDate(2025, 3, 1), "C", 1000, 2.0);
        lanca(QDate(2025, 3, 10), "C", 500, 2.6);
        lanca(QDate(2025, 3, 15), "R", -300);
        lanca(QDate(2025, 3, 20), "0", -20);
        lanca(QDate(2025, 3, 25), "V", -100);
        m_resposta = RespostaMensagens();
        // Messages are collected and answered with 1, so no dialog stops the run. The handler
        // captures this fixture, so it must be replaced by the earlier one before the fixture is
        // destroyed.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    // Undoes SetUp in reverse: the message handler, which points at this object, goes first, and
    // the base fixture is torn down last, once the application object no longer carries the
    // connection set for the test.
    void TearDown() override {
        DefineRespostaMensagens(m_resposta);
        ConfiguracaoFabrica = configuracao;
        fabTabelaEmpresa = tabelaEmpresa;
        vdAplicacao = salvo;
        TTesteFabrica::TearDown();
    }
    // Writes one ingredient movement. The quantity carries its own sign, negative for an exit, and
    // a unit value of zero or less is stored as NULL, so a movement without a price is not
    // recorded as costing zero. QString::arg fills the lowest marker still left, so the calls
    // follow the marker numbers and not their places in the text: the ingredient is %6 and comes
    // last although it stands third in the VALUES list.
    void lanca(const QDate& data, const char* tipo, double quantidade, double unitario = 0, int empresa = 1, int ingrediente = 1) {
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                                 "flTipoLancamento, qtIngrediente, vlUnitario) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), %1, %6, %2, "
                                 "'%3', %4, %5)")
                      .arg(empresa)
                      .arg(mrSQLFirebird.getFormatedDate(data))
                      .arg(QLatin1String(tipo))
                      .arg(NumeroSQL(quantidade, 5))
                      .arg(unitario > 0 ? NumeroSQL(unitario, 5) : QStringLiteral("NULL"))
                      .arg(ingrediente));
    }
    // The screen on a report of the stock page, its texts caught at each preview.
    void abre(TfmrfabRelFabricaRacao& t, int grupo, int id) {
        // The hook replaces the preview window, so printing returns at once and leaves its result
        // in the fixture. It refers to both the fixture and the screen, so both must outlive each
        // print.
        t.MostraPreview = [this, &t](TfvdFormPreview2002& p) {
            ++previews;
            modelo = t.Base().ModeloAtual();
            // The list is emptied for each preview and then filled page by page in order. A print
            // that reaches no preview leaves the texts of the one before, so tests check the
            // counter before they read the texts.
            textos.clear();
            for (int i = 0; i < int(p.Documento().paginas.size()); ++i) textos << p.Documento().Textos(i);
            // the printed page kept when MIREL_TESTE_PDFS names a folder
            if (!pdf.isEmpty() && qEnvironmentVariableIsSet("MIREL_TESTE_PDFS"))
                ExportaRelatorio(p.Documento(), QDir(qEnvironmentVariable("MIREL_TESTE_PDFS")).filePath(pdf), TTipoExportacao::Pdf, false);
            // The name is dropped even when nothing was exported, so it applies to one print and a
            // later one cannot overwrite that file.
            pdf.clear();
        };
        t.show();
        QApplication::processEvents();
        // The group comes before the item, and the events are processed afterwards so that the
        // screen has settled before a test touches its controls.
        t.SelecionaGrupo(grupo);
        t.SelecionaItem(id);
        QApplication::processEvents();
        // A fatal assertion leaves just this helper, not the test that called it: after a wrong
        // item the test goes on and its own assertions fail too.
        ASSERT_EQ(t.ItemID(), id);
    }
    // Clears the messages but neither the counter nor the texts. After a call, mensagens holds
    // what this print said, and an unchanged previews shows that nothing was printed. The click
    // takes the same path as a user's.
    void imprime(TfmrfabRelFabricaRacao& t) {
        mensagens.clear();
        t.btVisualizar->click();
        QApplication::processEvents();
    }
    // The texts that follow `rotulo` on the page, `n` of them.
    QStringList apos(const QString& rotulo, int n) const {
        // The match is on a whole text and the first one wins, so "Total" does not stop at "Total
        // geral". A missing label gives an empty list, and a label near the end gives fewer than n
        // texts; in both cases the comparison in the test fails without reading out of range.
        const int i = int(textos.indexOf(rotulo));
        return i < 0 ? QStringList{} : textos.mid(i + 1, n);
    }
    // Joined for searching part of a text and for the failure output. textos.contains, by
    // contrast, needs a whole entry to be equal, and several tests rely on that difference.
    QString todos() const { return textos.join(QLatin1Char('|')); }

    // The messages belong to the last imprime, the texts to the last preview that was reached.
    QStringList mensagens, textos;
    QString modelo;
    // Counts over the whole test and is not reset by abre or imprime, so the expected number rises
    // with each successful print.
    int previews = 0;
    QString pdf;  // the name the next printed report is kept under
    // The screen as it stands, kept when MIREL_CAPTURAS names a folder.
    static void captura(QWidget& tela, const char* nome) {
        if (qEnvironmentVariableIsSet("MIREL_CAPTURAS")) tela.grab().save(QDir(qEnvironmentVariable("MIREL_CAPTURAS")).filePath(QLatin1String(nome)));
    }
    // The values found at set-up, kept to be written back by TearDown.
    TvdAplicacao salvo;
    TConfiguracaoFabrica configuracao;
    QString tabelaEmpresa;

private:
    // The message handler in force before the test.
    TRespostaMensagem m_resposta;
};

// Prints the stock on a date three times from one screen, changing the filters between prints. The
// two filters that leave no row must end in the no-information message and leave the preview
// counter where it was.
TEST_F(RelEstoqueFabricaTela, EstoqueComCustosETotaisPorTipo) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 1, 5);
    t.dtDataEstoque->SetData(QDate(2025, 3, 31));
    t.frmInsumos1->cbIngrediente()->SetChecked(true);
    t.frmInsumos1->cbNucleo()->SetChecked(true);
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabEstoque.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Estoque")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Até 31/03/2025"))) << todos().toStdString();
    // MILHO at the weighted average of March (3 300,00 / 1 500 kg); NUCLEO A, bought but without a
    // composition of its own, is costed by its formula: nothing. Values in the module's decimals.
    const auto valor = [](double v) { return FormataMascara(v, MascaraValorFabrica()); };
    const auto quantidade = [](double v) { return FormataMascara(v, MascaraQuantidadeFabrica()); };
    const QStringList milho = apos(QStringLiteral("MILHO"), 5);
    // The first two texts after the name are skipped; then come quantity, unit cost and value: 1
    // 080 × 2,20 = 2 376,00.
    EXPECT_EQ(milho.mid(2), (QStringList{quantidade(1080), valor(2.2), valor(2376)})) << todos().toStdString();
    const QStringList nucleo = apos(QStringLiteral("NUCLEO A"), 5);
    EXPECT_EQ(nucleo.mid(2), (QStringList{quantidade(5000), valor(0), valor(0)})) << todos().toStdString();
    // each kind's total, then the grand total
    EXPECT_EQ(apos(QStringLiteral("Total"), 2), (QStringList{quantidade(1080), valor(2376)}));
    // NUCLEO A contributes nothing in value, so the grand total equals the ingredients' total.
    EXPECT_EQ(apos(QStringLiteral("Total geral"), 1), QStringList{valor(2376)});

    // only products outside every formula: MILHO is in FABRICADA's (the filter reads ingredients only)
    t.frmInsumos1->cbNucleo()->SetChecked(false);
    t.ck_FiltrarSomenteNaoUtilizados->SetChecked(true);
    imprime(t);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(mensagens, QStringList{msgSelecaoSemInformacao});

    // only with balance: the rations of the fixture have none
    t.ck_FiltrarSomenteNaoUtilizados->SetChecked(false);
    t.frmInsumos1->cbIngrediente()->SetChecked(false);
    t.frmInsumos1->cbRacao()->SetChecked(true);
    imprime(t);
    // PRONTA is listed while the balance filter is off. This proves that the empty result after
    // the filter comes from the balance and not from the choice of rations.
    ASSERT_EQ(previews, 2) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("PRONTA"))) << todos().toStdString();
    t.ck_FiltrarSomenteComSaldo->SetChecked(true);
    imprime(t);
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(mensagens, QStringList{msgSelecaoSemInformacao});
}

// Checks that printing for every farm separates the farms, and that the screen then goes back to
// the current farm with nothing of the others left in its data.
TEST_F(RelEstoqueFabricaTela, EstoqueDeTodasAsGranjasMostraCadaGranjaEVoltaAGranjaAtual) {
    // UPDATE OR INSERT works whether or not the fixture already has the farm. Farms above 3 are
    // removed so that the report covers a known set.
    r.Executa(QStringLiteral("UPDATE OR INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (2, 'Granja Dois') MATCHING (cdEmpresa)"));
    r.Executa(QStringLiteral("UPDATE OR INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (3, 'Granja Tres') MATCHING (cdEmpresa)"));
    r.Executa(QStringLiteral("DELETE FROM emrEmpresa WHERE cdEmpresa > 3"));
    for (int empresa : {2, 3}) {
        // Each farm needs its own row for the ingredient besides the movement, since status and
        // minimum stock are kept per farm.
        r.Executa(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) VALUES (1, %1, 'A', 0)")
                      .arg(empresa));
        // The quantity depends on the farm code, 200 kg for farm 2 and 300 kg for farm 3, so each
        // figure on the page can be traced to one farm.
        lanca(QDate(2025, 3, 3), "C", 100.0 * empresa, 2.0, empresa);
    }
    const QString atual = ContextoGranja.cdEmpresa;
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 1, 5);
    t.dtDataEstoque->SetData(QDate(2025, 3, 31));
    t.frmInsumos1->cbIngrediente()->SetChecked(true);
    {
        // The farm code "0" stands for every farm and holds while this object lives. The print
        // must happen inside the block; at its end the earlier code is back, as checked after it.
        TEscopoGranja todas;
        todas.Troca(QStringLiteral("0"), ContextoGranja.flSPS);
        imprime(t);
        EXPECT_EQ(ContextoGranja.cdEmpresa, QStringLiteral("0")) << "the every-farm choice stays";
    }
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    // The farm's label is searched in the joined texts because it may be part of a longer text.
    // The code is padded to four places.
    for (const char* granja : {"   2 - Granja Dois", "   3 - Granja Tres"})
        EXPECT_TRUE(todos().contains(QString::fromUtf8(granja))) << granja << " in " << todos().toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("200,000"))) << todos().toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("300,000")));
    EXPECT_TRUE(textos.contains(QStringLiteral("1.080,000")));
    EXPECT_EQ(ContextoGranja.cdEmpresa, atual);

    // afterwards the screen works on the current farm alone
    imprime(t);
    ASSERT_EQ(previews, 2) << mensagens.join(" | ").toStdString();
    EXPECT_FALSE(todos().contains(QStringLiteral("Granja Dois"))) << todos().toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("1.080,000")));
    EXPECT_FALSE(textos.contains(QStringLiteral("200,000")));
}

// Takes the movement report through its two forms, by quantity and by value, and then through two
// periods that must print nothing, each for a different reason.
TEST_F(RelEstoqueFabricaTela, MovimentacaoQuantitativaEFinanceiraDeMarco) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 1, 44);
    t.dtIniAcertoRel->SetData(QDate(2025, 3, 1));
    t.dtFinAcertoRel->SetData(QDate(2025, 3, 31));
    t.frmInsumos1->cbIngrediente()->SetChecked(true);
    ASSERT_EQ(t.rgGenericoAcerto1->ItemIndex(), 0);
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabMovimentacaoQuantitativa.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("De 01/03/2025 até 31/03/2025"))) << todos().toStdString();
    // opening, bought, made, adjustment gain and loss, sold, consumed, used in rations and nuclei, closing
    const QStringList milho = apos(QStringLiteral("MILHO"), 11);
    // The positions follow the columns listed above, counted from zero. They close as 0 + 1 500 -
    // 20 - 100 - 300 = 1 080, and exits are printed as positive numbers although they are stored
    // negative.
    EXPECT_EQ(milho.mid(0, 2), (QStringList{QStringLiteral("0,000"), QStringLiteral("1.500,000")})) << todos().toStdString();
    EXPECT_EQ(milho.value(4), QStringLiteral("20,000"));
    EXPECT_EQ(milho.value(5), QStringLiteral("100,000"));
    EXPECT_EQ(milho.value(7), QStringLiteral("300,000"));
    EXPECT_EQ(milho.value(9), QStringLiteral("1.080,000"));

    // valued: 3 300,00 in, the exits at the day's average, 1 080 kg worth 2 376,00 at the end
    t.rgGenericoAcerto1->SetItemIndex(1);
    pdf = QStringLiteral("RelFabrica_MovimentacaoFinanceira.pdf");
    imprime(t);
    ASSERT_EQ(previews, 2) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabMovimentacao.rtm"));
    const QStringList valorado = apos(QStringLiteral("MILHO"), 9);
    // Here the values are looked for anywhere among the nine texts, so the test does not fix their
    // columns.
    EXPECT_TRUE(valorado.contains(QStringLiteral("3.300,00"))) << valorado.join('|').toStdString();
    EXPECT_TRUE(valorado.contains(QStringLiteral("1.080,000")));
    EXPECT_TRUE(valorado.contains(QStringLiteral("2.376,00")));

    // a period whose end precedes its start prints nothing
    t.dtIniAcertoRel->SetData(QDate(2025, 3, 31));
    t.dtFinAcertoRel->SetData(QDate(2025, 3, 1));
    imprime(t);
    EXPECT_EQ(previews, 2);
    // One message is expected and it must differ from the no-information one: the period itself is
    // refused, which is not the same as a valid period without rows.
    EXPECT_EQ(mensagens.size(), 1);
    EXPECT_NE(mensagens.value(0), msgSelecaoSemInformacao);
    // After the refusal no form of this type may remain under the screen; findChild looks through
    // every level of children.
    EXPECT_EQ(t.findChild<TfvdFormPercentual2002*>(), nullptr);

    // April moved nothing
    t.rgGenericoAcerto1->SetItemIndex(0);
    t.dtIniAcertoRel->SetData(QDate(2025, 4, 1));
    t.dtFinAcertoRel->SetData(QDate(2025, 4, 30));
    imprime(t);
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(mensagens, QStringList{msgSelecaoSemInformacao});
}

// One way of printing the daily history and what is expected of it.
struct CasoHistorico {
    // Used as the suffix of the test's name, so it must be unique and made of letters and digits,
    // as GoogleTest requires.
    const char* nome;
    // Index in rgGenericoAcerto1, which selects the form of the history.
    int opcao;
    const char* modelo;
    int linhas;  // rows of March under MILHO
};

// Adds the parameter to the existing fixture. WithParamInterface is used because the fixture
// already derives from a GoogleTest test class, which TestWithParam would bring in a second time.
class HistoricoEstoqueTela : public RelEstoqueFabricaTela, public ::testing::WithParamInterface<CasoHistorico> {};

// Runs once for each form of the history on the same movements; what changes is the template and
// how many dated rows appear.
TEST_P(HistoricoEstoqueTela, CadaMovimentoComOEstoqueAntesEDepois) {
    const CasoHistorico c = GetParam();
    // a second movement on the 10th: by day it is one row
    lanca(QDate(2025, 3, 10), "V", -30);
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 1, 43);
    t.dtIniAcertoRel->SetData(QDate(2025, 3, 1));
    t.dtFinAcertoRel->SetData(QDate(2025, 3, 31));
    t.frmInsumos1->cbIngrediente()->SetChecked(true);
    t.rgGenericoAcerto1->SetItemIndex(c.opcao);
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QLatin1String(c.modelo));
    EXPECT_TRUE(textos.contains(QStringLiteral("Histórico Diário do Estoque")));
    EXPECT_TRUE(textos.contains(QStringLiteral("MILHO"))) << todos().toStdString();
    // The pattern is anchored at both ends, so it counts the texts that are just a date; a period
    // heading holding two dates does not match.
    EXPECT_EQ(int(textos.filter(QRegularExpression(QStringLiteral("^\\d\\d/03/2025$"))).size()), c.linhas) << todos().toStdString();
    // the month ends at 1 050 kg either way
    EXPECT_TRUE(textos.contains(QStringLiteral("1.050,000"))) << todos().toStdString();
}

// The row counts depend on the movements of the fixture plus the one added in the test body: a new
// movement in SetUp would change them.
INSTANTIATE_TEST_SUITE_P(Opcoes, HistoricoEstoqueTela,
                         ::testing::Values(CasoHistorico{"PorDia", 0, "fabHistoricoEstoqueAgrupadoDia.rtm", 5},
                                           CasoHistorico{"Completo", 1, "fabHistoricoEstoque.rtm", 6}),
                         [](const ::testing::TestParamInfo<CasoHistorico>& i) { return std::string(i.param.nome); });

// At its opening size the screen shows the whole stock tab, the cost frame with its months row
// and the inactive items' box included: nothing is cut off below.
TEST_F(RelEstoqueFabricaTela, AbaDeEstoqueCabeInteiraNaTelaAoAbrir) {
    // Set before the screen is created, because the cost frame takes its starting state from these
    // settings.
    ConfiguracaoFabrica.UsaCustosExtras = true;
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 1, 5);
    t.resize(t.sizeHint());  // as the main window's area opens it
    QApplication::processEvents();
    // Checked first so that the measurements below are made with the frame at its tallest; with
    // the shorter frame the test could pass without proving anything.
    ASSERT_EQ(t.ffrmCustosAcerto->height(), TffrmCustos::AlturaComExtras) << "the months row shows";
    captura(t, "TelaRelFabrica_EstoqueAoAbrir.png");
    // The page control's own rectangle, starting at 0,0, is the area in which the controls must
    // fit.
    const QRect pagina = t.vdPageControl1->rect();
    for (QWidget* w : {static_cast<QWidget*>(t.ffrmCustosAcerto), static_cast<QWidget*>(t.ck_FiltrarSomenteComSaldo),
                       static_cast<QWidget*>(t.ckListarInativasAcerto)}) {
        ASSERT_TRUE(w->isVisibleTo(&t)) << w->objectName().toStdString();
        // The controls may have different parents, so each position is converted to the page
        // control's coordinates before it is compared. This rectangle hides the fixture's r inside
        // the loop.
        const QRect r(w->mapTo(t.vdPageControl1, QPoint(0, 0)), w->size());
        EXPECT_TRUE(pagina.contains(r)) << w->objectName().toStdString() << " bottom " << r.bottom() << " below " << pagina.bottom();
    }
}

// The movement has no title of its own: it prints its template's, not the title of the report the
// screen printed before it.
TEST_F(RelEstoqueFabricaTela, MovimentacaoDepoisDoEstoqueTrazOTituloDoProprioModelo) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 1, 5);
    t.dtDataEstoque->SetData(QDate(2025, 3, 31));
    t.frmInsumos1->cbIngrediente()->SetChecked(true);
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    // Fatal, because the rest of the test means something only if the title "Estoque" was really
    // printed before.
    ASSERT_TRUE(textos.contains(QStringLiteral("Estoque")));

    // Opening again on the same screen installs the hook once more but keeps the counter, hence
    // the comparison with the count before each print.
    abre(t, 1, 44);
    t.dtIniAcertoRel->SetData(QDate(2025, 3, 1));
    t.dtFinAcertoRel->SetData(QDate(2025, 3, 31));
    t.frmInsumos1->cbIngrediente()->SetChecked(true);
    for (const auto& [opcao, titulo] : {std::pair{0, "Movimentação Quantitativa do Estoque"}, std::pair{1, "Movimentação Financeira do Estoque"}}) {
        t.rgGenericoAcerto1->SetItemIndex(opcao);
        const int antes = previews;
        imprime(t);
        ASSERT_EQ(previews, antes + 1) << mensagens.join(" | ").toStdString();
        EXPECT_TRUE(textos.contains(QString::fromUtf8(titulo))) << titulo << " in " << todos().toStdString();
        // Whole texts are compared, so the movement's own titles, which end in the same word, do
        // not match here.
        EXPECT_FALSE(textos.contains(QStringLiteral("Estoque"))) << "the stock report's title carried over: " << todos().toStdString();
    }
}

// Checks the form used for counting the stock by hand: its quantities, without any date set by the
// test, and its two orders.
TEST_F(RelEstoqueFabricaTela, FormularioDeContagemComOEstoqueDeHojeEOrdem) {
    // AVEIA has the higher code but comes first by name, so the two orders give different results;
    // with names in the order of their codes the test could not tell them apart.
    r.Executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (2, 'AVEIA', 1)"));
    r.Executa(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) VALUES (2, 1, 'A', 0)"));
    lanca(QDate(2025, 3, 2), "C", 40, 1.5, 1, 2);
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 2, 70);
    t.frmInsumos1->cbIngrediente()->SetChecked(true);
    // Compares the first places of the two names in the texts. If either is missing the result is
    // an empty string, which equals neither expected order.
    const auto ordem = [&] {
        const int milho = int(textos.indexOf(QStringLiteral("MILHO"))), aveia = int(textos.indexOf(QStringLiteral("AVEIA")));
        return milho < 0 || aveia < 0 ? QString() : milho < aveia ? QStringLiteral("MILHO AVEIA") : QStringLiteral("AVEIA MILHO");
    };
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabFormularioContagemEstoque.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Formulário de Acerto de Estoque")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Contagem (kg)")));
    // The quantity is the second text after the name. value returns an empty string when the text
    // is missing, so the comparison fails without an index error.
    EXPECT_EQ(apos(QStringLiteral("MILHO"), 2).value(1), FormataMascara(1080, MascaraQuantidadeFabrica())) << todos().toStdString();
    EXPECT_EQ(apos(QStringLiteral("AVEIA"), 2).value(1), FormataMascara(40, MascaraQuantidadeFabrica()));
    EXPECT_EQ(ordem(), QStringLiteral("MILHO AVEIA")) << "by code: " << todos().toStdString();
    t.rgGenericoAcerto1->SetItemIndex(1);
    imprime(t);
    ASSERT_EQ(previews, 2);
    EXPECT_EQ(ordem(), QStringLiteral("AVEIA MILHO")) << "by name";
}

// Prints the ration sheet with the weight recorded in the formula, then with two batches typed in,
// then in large print.
TEST_F(RelEstoqueFabricaTela, FichaDeRacaoEscalaCadaLinhaPelaSegundaBatida) {
    // The lines still add up to 600 + 400 = 1 000 kg while the formula's weight becomes 800. This
    // shows which one divides: for a batch of 1 000 kg MILHO must be 600 × 1 000 / 800 = 750;
    // dividing by the sum of the lines would give 600.
    r.Executa(QStringLiteral("UPDATE efabComposicaoRacao SET qtPesoTotal = 800 WHERE cdComposicaoRacao = 10"));
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 2, 52);
    const auto quantidade = [](double v) { return FormataMascara(v, MascaraQuantidadeFabrica()); };
    // the formula's own weight and lines
    t.cbBatidaCadastradaR->SetChecked(true);
    // The click handler is called directly after the box is set in code, so the dependent fields
    // follow the choice.
    t.cbBatidaCadastradaClick();
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabRacaoBatidas.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Fórmula de Ração")));
    EXPECT_FALSE(todos().contains(QStringLiteral("PRONTA"))) << "a ration bought ready has no formula";
    EXPECT_EQ(apos(QStringLiteral("Batidas (kg):"), 1), QStringList{quantidade(800)}) << todos().toStdString();
    EXPECT_EQ(apos(QStringLiteral("MILHO"), 1), QStringList{quantidade(600)}) << todos().toStdString();

    // two fixed batches: 800 from the chosen formula, then 1 000
    t.cbBatidaCadastradaR->SetChecked(false);
    t.cbBatidaCadastradaClick();
    t.edNumBatidasR->SetValor(2);
    // The search must return 0 before the step that follows a lookup is run by hand. That step
    // brings the formula's 800 kg into the first batch, as the next assertion confirms.
    ASSERT_EQ(t.seRacao->PesquisaCodigo(QString::number(kFabricada)), 0);
    t.seRacaovdAfterLookup();
    ASSERT_DOUBLE_EQ(t.edBatida1R->GetValor(), 800);
    captura(t, "TelaRelFabrica_FichaRacao.png");
    pdf = QStringLiteral("RelFabrica_FichaRacao.pdf");
    // Filled after the ration is chosen, so the second batch keeps its own weight beside the one
    // taken from the formula.
    t.edBatida2R->SetValor(1000);
    imprime(t);
    ASSERT_EQ(previews, 2) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(apos(QStringLiteral("Batidas (kg):"), 2), (QStringList{quantidade(800), quantidade(1000)})) << todos().toStdString();
    // each line × batch / 800
    EXPECT_EQ(apos(QStringLiteral("MILHO"), 2), (QStringList{quantidade(600), quantidade(750)})) << todos().toStdString();
    EXPECT_EQ(apos(QStringLiteral("NUCLEO A"), 2), (QStringList{quantidade(400), quantidade(500)}));

    // large print
    t.rgGenericoRacao1->SetItemIndex(1);
    imprime(t);
    ASSERT_EQ(previews, 3);
    EXPECT_EQ(modelo, QStringLiteral("fabRacaoBatidasG.rtm"));
    EXPECT_EQ(apos(QStringLiteral("MILHO"), 2), (QStringList{quantidade(600), quantidade(750)}));
}

// No ingredient is chosen by the test: the report opens with code 1 already selected, as its
// heading confirms.
TEST_F(RelEstoqueFabricaTela, UsoDoIngredienteNasFormulasAtuais) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 1, 9);
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabUsoIngrediente.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Uso de Ingrediente")));
    // MILHO is 600 of FABRICADA's 1 000 kg, in its first formula
    EXPECT_EQ(apos(QStringLiteral("Ingrediente:"), 1), QStringList{QStringLiteral("1 - MILHO")});
    // The texts after the ration's name are a dash, the quantity in the formula, the formula's
    // weight and the percentage, 600 / 1 000 = 60,00.
    const QStringList uso = apos(QStringLiteral("FABRICADA"), 4);
    EXPECT_EQ(uso, (QStringList{QStringLiteral("-"), FormataMascara(600, QStringLiteral("#,##0.000")), FormataMascara(1000, QStringLiteral("#,##0.000")),
                                       QStringLiteral("60,00")}))
        << todos().toStdString();
}

// Follows one cost through the summary, the complete form and another costing method, all on the
// same screen.
TEST_F(RelEstoqueFabricaTela, CustoDaRacaoProduzidaResumidaECompleta) {
    // NUCLEO A bought in March at 2,80: FABRICADA costs 600 × 2,20 + 400 × 2,80 per 1 000 kg = 2,44 a kg
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoNucleo (cdLancamentoNucleo, cdEmpresa, cdNucleo, dtLancamento, flTipoLancamento, "
                             "qtNucleo, vlUnitario) VALUES (50, 1, 1, '2025-03-05', 'C', 1000, 2.8)"));
    const auto valor = [](double v) { return FormataMascara(v, MascaraValorFabrica()); };
    const auto quantidade = [](double v) { return FormataMascara(v, MascaraQuantidadeFabrica()); };
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 1, 29);
    t.dtFinalRacao->SetData(QDate(2025, 3, 31));
    ASSERT_EQ(t.rgTipoRelRacao->ItemIndex(), 0) << "the summary first";
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabRacaoCustoResumido.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Custo da Ração Produzida")));
    EXPECT_TRUE(textos.contains(QStringLiteral("(Média ponderada)"))) << todos().toStdString();
    EXPECT_FALSE(todos().contains(QStringLiteral("PRONTA"))) << "a ration bought ready has no formula";
    EXPECT_EQ(apos(QStringLiteral("FABRICADA"), 2), (QStringList{quantidade(1000), valor(2.44)})) << todos().toStdString();

    // every line with its share of the cost
    t.rgTipoRelRacao->SetItemIndex(1);
    pdf = QStringLiteral("RelFabrica_CustoRacaoCompleta.pdf");
    imprime(t);
    ASSERT_EQ(previews, 2) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabRacaoCusto.rtm"));
    // the line's cost and its share of a kg in the module's value decimals, as their total below
    EXPECT_EQ(apos(QStringLiteral("MILHO"), 6), (QStringList{quantidade(600), QStringLiteral("60,00"), valor(2.2), valor(1320),
                                                          valor(1.32), QStringLiteral("54,10")}))
        << todos().toStdString();
    EXPECT_EQ(apos(QStringLiteral("NUCLEO A"), 6), (QStringList{quantidade(400), QStringLiteral("40,00"), valor(2.8), valor(1120),
                                                             valor(1.12), QStringLiteral("45,90")}));
    EXPECT_EQ(apos(QStringLiteral("Total"), 2), (QStringList{quantidade(1000), valor(2.44)}));

    // by the last purchase chosen on the screen's cost frame: MILHO's 2,60, so 600 × 2,60 + 400 × 2,80 = 2,68 a kg;
    // the mill's own setting stays the weighted average
    ASSERT_TRUE(t.ffrmCustos1->isVisibleTo(&t));
    ASSERT_EQ(t.ffrmCustos1->rgCusto->ItemIndex(), 0) << "loaded from the settings";
    // The button is clicked, as a user would do, instead of setting the index, so whatever reacts
    // to the click runs as well.
    t.ffrmCustos1->rgCusto->Botoes()[1]->click();
    EXPECT_GT(t.rgTipoRelRacao->y(), t.ffrmCustos1->geometry().bottom()) << "the report kind stays under the frame";
    t.rgTipoRelRacao->SetItemIndex(0);
    imprime(t);
    ASSERT_EQ(previews, 3) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("(Última compra)"))) << todos().toStdString();
    // 600 × 2,60 + 400 × 2,80 = 1 560 + 1 120 = 2 680,00 for 1 000 kg. The line with the method's
    // name in the texts changes together with the figure.
    EXPECT_EQ(apos(QStringLiteral("FABRICADA"), 2), (QStringList{quantidade(1000), valor(2.68)}));
    EXPECT_EQ(ConfiguracaoFabrica.MetodoCusto, QStringLiteral("P"));
}

// The cost reports are valued by what the user sets on the screen's cost frame, not by the mill's
// settings, which the frame only loads. MILHO in March: 1 000 kg at 2,00 and 500 kg at 2,60, so the
// weighted average is 3 300,00 / 1 500 = 2,20 and the last purchase 2,60; 1 080 kg in stock on 31/03.
TEST_F(RelEstoqueFabricaTela, EstoqueValoradoPeloQuadroDeCustoDaTela) {
    // Must come before the screen is opened, since the frame reads the setting then; "U" is its
    // second option.
    ConfiguracaoFabrica.MetodoCusto = QStringLiteral("U");
    const auto valor = [](double v) { return FormataMascara(v, MascaraValorFabrica()); };
    const auto quantidade = [](double v) { return FormataMascara(v, MascaraQuantidadeFabrica()); };
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 1, 5);
    ASSERT_TRUE(t.ffrmCustosAcerto->isVisibleTo(&t));
    EXPECT_TRUE(t.ffrmCustosAcerto->isEnabled());
    EXPECT_EQ(t.ffrmCustosAcerto->rgCusto->ItemIndex(), 1) << "loaded from the settings";
    // between the two check boxes
    EXPECT_GT(t.ffrmCustosAcerto->y(), t.ck_FiltrarSomenteNaoUtilizados->y());
    EXPECT_GT(t.ck_FiltrarSomenteComSaldo->y(), t.ffrmCustosAcerto->geometry().bottom());
    t.dtDataEstoque->SetData(QDate(2025, 3, 31));
    t.frmInsumos1->cbIngrediente()->SetChecked(true);
    captura(t, "TelaRelFabrica_Estoque.png");
    pdf = QStringLiteral("RelFabrica_Estoque.pdf");
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    // 1 080 × 2,60 = 2 808,00
    EXPECT_EQ(apos(QStringLiteral("MILHO"), 5).mid(2), (QStringList{quantidade(1080), valor(2.6), valor(2808)})) << todos().toStdString();

    // Back to the weighted average on the frame while the setting still says last purchase: the
    // printed value must follow the frame.
    t.ffrmCustosAcerto->rgCusto->Botoes()[0]->click();
    imprime(t);
    ASSERT_EQ(previews, 2) << mensagens.join(" | ").toStdString();
    // 1 080 × 2,20 = 2 376,00
    EXPECT_EQ(apos(QStringLiteral("MILHO"), 5).mid(2), (QStringList{quantidade(1080), valor(2.2), valor(2376)})) << todos().toStdString();
    EXPECT_EQ(ConfiguracaoFabrica.MetodoCusto, QStringLiteral("U")) << "the report screen never saves the frame";
}

// Checks without printing when the cost frame appears and when its extra costs can be used.
TEST_F(RelEstoqueFabricaTela, QuadroDeCustoDaMovimentacaoSoNoFinanceiroEOsExtrasSoComRacao) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 1, 44);
    ASSERT_EQ(t.rgGenericoAcerto1->ItemIndex(), 0);
    EXPECT_FALSE(t.ffrmCustosAcerto->isVisibleTo(&t)) << "the quantity movement has no cost";
    // Clicks, and not changes of index, drive this part, because the frame must react to what the
    // user does.
    t.rgGenericoAcerto1->Botoes()[1]->click();
    ASSERT_TRUE(t.ffrmCustosAcerto->isVisibleTo(&t));
    EXPECT_TRUE(t.ffrmCustosAcerto->isEnabled());
    EXPECT_GT(t.ffrmCustosAcerto->y(), t.rgGenericoAcerto1->geometry().bottom());
    t.rgGenericoAcerto1->Botoes()[0]->click();
    EXPECT_FALSE(t.ffrmCustosAcerto->isVisibleTo(&t));
    // Hidden and also disabled: the two states are checked separately, since a hidden control may
    // still be enabled.
    EXPECT_FALSE(t.ffrmCustosAcerto->isEnabled());

    // the extra costs are the rations': the box follows the ration row and is cleared without it
    t.rgGenericoAcerto1->Botoes()[1]->click();
    TvdCheckBox* racao = t.frmInsumos1->cbRacao();
    racao->SetChecked(true);
    // Called by hand after the box is changed in code, so the frame learns whether rations are
    // among the chosen kinds.
    t.AoSelecionarRacao();
    ASSERT_TRUE(t.ffrmCustosAcerto->cbCustosExtras->isEnabled());
    t.ffrmCustosAcerto->cbCustosExtras->SetChecked(true);
    ASSERT_TRUE(t.ffrmCustosAcerto->UsaCustosExtras());
    EXPECT_TRUE(t.ffrmCustosAcerto->moXMeses->isVisibleTo(&t));
    EXPECT_EQ(t.ffrmCustosAcerto->height(), TffrmCustos::AlturaComExtras);
    EXPECT_GT(t.gbInativasTabAcerto->y(), t.ffrmCustosAcerto->geometry().bottom()) << "what follows the taller frame moved down";
    // Taking the rations out must undo the whole state: the box is disabled and unticked, the
    // frame reports no extra costs and its height returns to the smaller one. A tick left behind
    // would keep extra costs on for kinds that have none.
    racao->SetChecked(false);
    t.AoSelecionarRacao();
    EXPECT_FALSE(t.ffrmCustosAcerto->cbCustosExtras->isEnabled());
    EXPECT_FALSE(t.ffrmCustosAcerto->cbCustosExtras->Checked());
    EXPECT_FALSE(t.ffrmCustosAcerto->UsaCustosExtras());
    EXPECT_EQ(t.ffrmCustosAcerto->height(), TffrmCustos::AlturaSemExtras);
}

// Checks that the analysis takes the formulas dated inside the period, not every formula of the
// ration.
TEST_F(RelEstoqueFabricaTela, AnaliseDasFormulasDoPeriodoPorSituacao) {
    // FABRICADA's formula of March: MILHO 700 and NUCLEO A 300
    r.Executa(QStringLiteral("INSERT INTO efabComposicaoRacao (cdComposicaoRacao, cdRacao, dtComposicao, qtPesoTotal, cdEmpresa) "
                             "VALUES (11, 2, '2025-03-10', 1000, 1)"));
    r.Executa(QStringLiteral("INSERT INTO efabFormulaRacao (cdFormulaRacao, cdComposicaoRacao, cdIngrediente, cdNucleo, qtFormula) "
                             "VALUES (3, 11, 1, NULL, 700)"));
    r.Executa(QStringLiteral("INSERT INTO efabFormulaRacao (cdFormulaRacao, cdComposicaoRacao, cdIngrediente, cdNucleo, qtFormula) "
                             "VALUES (4, 11, NULL, 1, 300)"));
    const auto quantidade = [](double v) { return FormataMascara(v, MascaraQuantidadeFabrica()); };
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 1, 7);
    EXPECT_FALSE(t.frmInsumos1->cbIngrediente()->isVisibleTo(&t)) << "nuclei and rations only";
    t.dtIniAcertoRel->SetData(QDate(2025, 3, 1));
    t.dtFinAcertoRel->SetData(QDate(2025, 3, 31));
    t.frmInsumos1->cbRacao()->SetChecked(true);
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabAnaliseFormula.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Análise de Fórmula")));
    EXPECT_TRUE(textos.contains(QStringLiteral("De 01/03/2025 até 31/03/2025"))) << todos().toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Ração"))) << "the kind's word: " << todos().toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("10/03/2025"))) << todos().toStdString();
    EXPECT_EQ(apos(QStringLiteral("MILHO"), 1), QStringList{quantidade(700)}) << todos().toStdString();
    EXPECT_EQ(apos(QStringLiteral("NUCLEO A"), 1), QStringList{quantidade(300)});
    EXPECT_FALSE(textos.contains(quantidade(600))) << "the first formula is older than the period";
    EXPECT_TRUE(textos.contains(quantidade(1000))) << "the formula's total";

    // only inactive rations: none
    t.rgGenericoAcerto1->SetItemIndex(2);
    imprime(t);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(mensagens, QStringList{msgSelecaoSemInformacao});
}

// The counterpart of the ingredient's use report, again with code 1 already selected; 400 / 1 000
// gives the 40,00 %.
TEST_F(RelEstoqueFabricaTela, UsoDoNucleoNasRacoes) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 1, 14);
    imprime(t);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabUsoNucleo.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Uso de Núcleo")));
    // NUCLEO A is 400 of FABRICADA's 1 000 kg, in its first formula
    EXPECT_EQ(apos(QStringLiteral("Núcleo:"), 1), QStringList{QStringLiteral("1 - NUCLEO A")}) << todos().toStdString();
    EXPECT_EQ(apos(QStringLiteral("FABRICADA"), 4), (QStringList{QStringLiteral("-"), FormataMascara(400, QStringLiteral("#,##0.000")),
                                                              FormataMascara(1000, QStringLiteral("#,##0.000")), QStringLiteral("40,00")}))
        << todos().toStdString();
}

// Ration purchases and sales: 1 000 kg of PRONTA for 2 000,00 and 500 kg for 1 300,00 bought;
// sold 100 kg for 300,00 and 50 kg for 160,00 to one buyer, 200 kg for 700,00 to another.
class LancamentosRacaoTela : public RelEstoqueFabricaTela {
protected:
    // Runs after the base set-up, which has already saved the settings, so the change to
    // VendeRacao is undone by the inherited TearDown and this class needs none of its own.
    void SetUp() override {
        RelEstoqueFabricaTela::SetUp();
        ConfiguracaoFabrica.VendeRacao = true;
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (990101, 'GRANJA COMPRADORA')"));
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (990102, 'SITIO VIZINHO')"));
        lancaRacao(kPronta, QDate(2025, 3, 2), QStringLiteral("C"), 1000, 2);
        lancaRacao(kPronta, QDate(2025, 3, 5), QStringLiteral("C"), 500, 2.6);
        // Two sales to the same buyer give the summary something to join: 150 kg for 460,00. With
        // the other buyer's 200 kg for 700,00 the sales come to 350 kg and 1 160,00.
        for (const auto& [comprador, quantidade, unitario] :
             {std::tuple{990101, 100.0, 3.0}, std::tuple{990101, 50.0, 3.2}, std::tuple{990102, 200.0, 3.5}}) {
            // The sale is written with a negative quantity. The code returned is that of the new
            // movement, which the next statement uses to attach the buyer.
            const int c = lancaRacao(kPronta, QDate(2025, 3, 20), QStringLiteral("V"), -quantidade, unitario);
            r.Executa(QStringLiteral("UPDATE efabLancamentoRacao SET cdEntidade = %1 WHERE cdLancamentoRacao = %2").arg(comprador).arg(c));
        }
    }
    // Selects the report, fills March as the period, sets the grouping and prints. The kind is set
    // last, after the grouping has been processed, because it is not offered under every grouping;
    // a negative tipo leaves that control untouched.
    void imprimeRacao(TfmrfabRelFabricaRacao& t, int id, int agrupamento, int tipo = -1) {
        t.SelecionaItem(id);
        QApplication::processEvents();
        t.dtInicialRacao->SetData(QDate(2025, 3, 1));
        t.dtFinalRacao->SetData(QDate(2025, 3, 31));
        t.rgGenericoRacao1->SetItemIndex(agrupamento);
        QApplication::processEvents();
        if (tipo >= 0) t.rgTipoRelRacao->SetItemIndex(tipo);
        imprime(t);
    }
    QString valor(double v) const { return FormataMascara(v, MascaraValorFabrica()); }
    QString quantidade(double v) const { return FormataMascara(v, MascaraQuantidadeFabrica()); }
};

// The purchases are 1 000 × 2,00 + 500 × 2,60 = 3 300,00 for 1 500 kg, an average of 2,20. The
// sales in the same period must stay out of these totals.
TEST_F(LancamentosRacaoTela, CompraDeRacaoPorRacaoComTotaisEValorMedio) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 0, 23);
    imprimeRacao(t, 23, 0);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabRacaoCompraGroupRacao.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Compra de Ração")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Fornecedor")));
    // the group's (in the template's format) and the grand totals, then the average 3 300,00 / 1 500 kg
    EXPECT_EQ(apos(QStringLiteral("Total"), 2), (QStringList{quantidade(1500), QStringLiteral("3.300,00")})) << todos().toStdString();
    EXPECT_EQ(apos(QStringLiteral("Total geral"), 2), (QStringList{quantidade(1500), valor(3300)}));
    EXPECT_EQ(apos(QStringLiteral("Valor médio (R$/kg):"), 1), QStringList{valor(2.2)});
    EXPECT_FALSE(textos.contains(quantidade(200))) << "no sale among the purchases";
}

// Prints the sales by buyer in full, then summed, then grouped by ration, and checks that the
// template changes with each choice.
TEST_F(LancamentosRacaoTela, VendaPorCompradorResumidaOuCompletaNosModelosDaCompra) {
    TfmrfabRelFabricaRacao t(nullptr, &r.Conexao());
    abre(t, 0, 24);
    // complete: every sale on the purchase template by party, whose caption reads buyer
    imprimeRacao(t, 24, 1, 1);
    ASSERT_EQ(previews, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabRacaoCompraGroupFornecedor.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Venda de Ração")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Comprador"))) << todos().toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("Fornecedor:")));
    // 160,00 is the value of the 50 kg sale alone, so it shows that single sales are listed; its
    // absence from the summary further down shows that they were joined.
    EXPECT_TRUE(textos.contains(valor(160))) << todos().toStdString();
    EXPECT_EQ(apos(QStringLiteral("Total geral"), 2), (QStringList{quantidade(350), valor(1160)}));

    // summary: one row per buyer and ration through the summary
    imprimeRacao(t, 24, 1, 0);
    ASSERT_EQ(previews, 2) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabRacaoVendaFornecedorResumida.rtm"));
    // The first buyer's two sales become one row: 100 + 50 = 150 kg and 300,00 + 160,00 = 460,00.
    const QStringList primeiro = apos(QStringLiteral("GRANJA COMPRADORA"), 4);
    EXPECT_EQ(primeiro.value(0), QStringLiteral("PRONTA")) << todos().toStdString();
    EXPECT_EQ(primeiro.value(1), quantidade(150));
    EXPECT_EQ(primeiro.value(3), valor(460));
    EXPECT_EQ(apos(QStringLiteral("SITIO VIZINHO"), 4), (QStringList{QStringLiteral("PRONTA"), quantidade(200), valor(3.5), valor(700)}));
    EXPECT_FALSE(textos.contains(valor(160))) << "no single sale in the summary";

    // grouped by ration the summary is not offered
    imprimeRacao(t, 24, 0);
    ASSERT_EQ(previews, 3) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabRacaoCompraGroupRacao.rtm"));
}

}  // namespace
