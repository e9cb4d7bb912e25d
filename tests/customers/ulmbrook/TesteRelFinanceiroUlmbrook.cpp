// The cooperative's financial reports printed as a user would, offscreen, on a real database: the
// economic result in each period template and the listings, read back from the PDF the preview
// exports and from the laid-out pages (colours).
#include "customers/ulmbrook/UlmbrookRelFinanceiro.h"
#include "customers/ulmbrook/UlmbrookTeste.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookFiltroRelFinanceiro.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookRelFinanceiro.h"
#include "core/app/GlobaisGranja.h"
#include "reportengine/Documento.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace TesteUlmbrook;

namespace {

// Fixture for the reports window and the standalone listing. A test opens a form, sets its
// controls, prints through imprime, and then checks two results: the text of the exported PDF in
// pdf and the laid-out items in doc, which carry the component name and colour that the text
// lacks.
class RelFinanceiroUlmbrook : public Base {
protected:
    // Runs once for the suite, after the base has prepared the database. It adds group accounts 11
    // and 22 with expense accounts 1102 and 53, which the entries made in SetUp refer to.
    static void SetUpTestSuite() {
        Base::SetUpTestSuite();
        for (const char* sql : {
                 "INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (11, 'DESPESAS GERAIS')",
                 "INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (22, 'DESPESAS FINANCEIRAS')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (53, 'JUROS PAGOS', 22, 'D')",
                 "INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (1102, 'ALUGUEL', 11, 'D')",
             })
            rebanho->Executa(QString::fromUtf8(sql));
    }
    // Runs before each test. The current farm is set to 1 because lancamento writes its rows with
    // cdEmpresa 1.
    void SetUp() override {
        Base::SetUp();
        DefineEmpresaGlobais(ContextoGranja, QStringLiteral("1"));
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test tries to export
        // a PDF into a folder that could not be created.
        ASSERT_TRUE(pasta.isValid());
        // revenue, a financial expense of -1234,56 (kept with its sign), an account adding up to zero
        lancamento(1, "2024-01-10", kContaVendaSuinos, "SUINOS GORDOS", 5000, "'S'");
        // The amount is printed with two decimals and a point, so -1234.56 reaches the SQL
        // unchanged; the report later shows it as (1.234,56).
        lancamento(2, "2024-03-05", 53, "JUROS DO CUSTEIO", -1234.56, "'S'");
        lancamento(3, "2024-05-05", 1102, "ALUGUEL GALPAO", -50, "NULL");
        lancamento(4, "2024-05-06", 1102, "ESTORNO ALUGUEL", 50, "'N'");
        // The last argument marks the origin: 'S' for imported rows, 'N' or NULL for typed ones.
        // Entries 1, 2 and 5 are therefore imported and 3, 4 and 6 typed, which the origin filter
        // and the asterisk tests rely on.
        lancamento(5, "2024-02-01", kContaRacao, "RACAO INICIAL", -800, "'S'");
        lancamento(6, "2024-02-03", kContaMedicamentos, "VACINA TYPED", -120, "NULL");
    }
    // The forms were built on the test connection, so they go before the base tears down. A window
    // that a test never opened, or has already deleted, is a null QPointer, and deleting null does
    // nothing.
    void TearDown() override {
        delete janela;
        delete listagem;
        Base::TearDown();
    }
    // Inserts one entry of farm 1 with quantity 1. The importado text goes into the SQL without
    // quotes around it, so the caller passes either a quoted letter such as "'S'" or the bare word
    // NULL.
    void lancamento(int cd, const char* data, int conta, const char* produto, double valor, const char* importado) {
        conexao().ExecutaComando(QStringLiteral("INSERT INTO ecusUlmbrookFinanceiro (cdUlmbrookFinanceiro, dtLancamento, cdEmpresa, "
                                                "cdContaFinanceira, nmProduto, Quantidade, ValorTotal, cdEntidade, flImportaUlmbrook) "
                                                "VALUES (%1, '%2', 1, %3, '%4', 1, %5, 1, %6)")
                                     .arg(cd)
                                     .arg(QLatin1String(data))
                                     .arg(conta)
                                     .arg(QLatin1String(produto))
                                     .arg(valor, 0, 'f', 2)
                                     .arg(QLatin1String(importado)));
    }
    // Opens the window without a parent and runs the pending events, so that the show has been
    // handled before a test touches the controls. Call it once per test, since TearDown deletes
    // just the window that janela points to at the end.
    TfcusUlmbrookRelFinanceiro& tela() {
        janela = new TfcusUlmbrookRelFinanceiro(nullptr, &conexao());
        janela->show();
        QApplication::processEvents();
        return *janela;
    }
    // The chosen report through the Visualizar button; its pages and the text of the PDF the
    // preview's document exports. False when nothing reached the preview.
    bool imprime(TfvdFormCustomRelGrafBase& f, const std::function<void()>& aperta) {
        // Set by the preview hook alone, which is how a print that was refused, as with inverted
        // dates, is told from one that produced pages.
        bool mostrado = false;
        // Cleared first so that a refused print cannot leave the pages of the previous one to be
        // checked.
        doc = {};
        // The hook captures this call's local by reference, so it is assigned anew on each call.
        // After imprime returns, print this form again only through imprime.
        f.MostraPreview = [&](TfvdFormPreview2002& p) {
            mostrado = true;
            doc = p.Documento();
        };
        aperta();
        // The counter gives each print in a test its own file name, ulmbrook_1.pdf, ulmbrook_2.pdf
        // and so on. When nothing was shown, pdf becomes empty instead of keeping the earlier
        // text.
        pdf = mostrado ? TextoDoPdf(doc, pasta.filePath(QStringLiteral("ulmbrook_%1.pdf").arg(++impressos))) : QString();
        return mostrado;
    }
    // Fills the economic result page. Item 3 is its place in the tree, periodo runs from 0
    // (monthly) to 3 (half-yearly), and tipo is 0 for detailed or 1 for summary. The year must be
    // typed because the box starts on the current one, while the entries are from 2024.
    void resultado(TfcusUlmbrookRelFinanceiro& f, int periodo, int tipo = 0) {
        f.SelecionaItem(3);
        f.edAno->setText(QStringLiteral("2024"));
        f.rgPeriodo->SetItemIndex(periodo);
        f.rgTipoRelatorio->SetItemIndex(tipo);
    }

    // QPointer turns null when the form is deleted, which lets both the tests and TearDown delete
    // it without freeing it twice.
    QPointer<TfcusUlmbrookRelFinanceiro> janela;
    QPointer<TfcusUlmbrookFiltroRelFinanceiro> listagem;
    // Holds the exported PDFs and is removed with the fixture object, which GoogleTest creates
    // anew for each test.
    QTemporaryDir pasta;
    TDocumentoRelatorio doc;
    QString pdf;
    int impressos = 0;
};

TEST_F(RelFinanceiroUlmbrook, ArvoreEPaginasDaJanela) {
    auto& f = tela();
    QStringList arvore;
    // The iterator walks parents before their children, so the positions in this list match the
    // numbers given to SelecionaItem: 1 for expenses, 2 for revenues, 3 for the economic result.
    for (QTreeWidgetItemIterator it(f.TreeView1); *it; ++it) arvore << (*it)->text(0);
    EXPECT_EQ(arvore, (QStringList{"Financeiro", "Despesas", "Receitas", "Resultado Econômico"}));
    f.SelecionaItem(2);
    // The same label serves both listings: selecting revenues turns it into the buyer and
    // selecting expenses into the supplier. The ampersand marks the keyboard shortcut and is part
    // of the text.
    EXPECT_EQ(f.stEntidade->text(), QStringLiteral("Com&prador"));
    f.SelecionaItem(1);
    EXPECT_EQ(f.stEntidade->text(), QStringLiteral("Fornece&dor"));
    f.SelecionaItem(3);
    EXPECT_EQ(f.edAno->text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(f.rgPeriodo->Items(), (QStringList{"Mensal", "Bimestral", "Trimestral", "Semestral"}));
    EXPECT_EQ(f.rgTipoRelatorio->Items(), (QStringList{"Analítico", "Sintético"}));
    EXPECT_TRUE(f.rbNenhuma->isChecked());
    EXPECT_EQ(f.rbConverter->text(), QStringLiteral("Converter à              kg"));
    EXPECT_EQ(f.edConversao->text(), QStringLiteral("100"));
    EXPECT_EQ(f.rbLeitoes->text(), QStringLiteral("Leitões produzidos creche"));
}

// Prints the result once for each period choice in the same window and repeats the same checks,
// because the columns change with the period while the accounts, subtotals and totals do not.
TEST_F(RelFinanceiroUlmbrook, CadaModeloDoResultadoImprimeComNegativosEmVermelhoEZerosComoTraco) {
    auto& f = tela();
    struct Caso {
        int periodo;
        const char* coluna;  // the caption of the first period column
        const char* nome;    // the component of the first account column
    };
    for (const Caso& c : {Caso{0, "Jan", "vlMes01t"}, Caso{1, "1º Bimestre", "vlBi01"}, Caso{2, "1º Trimestre", "vlTri01"},
                          Caso{3, "1º Semestre", "vlSem01"}}) {
        // Adds the period index to the failure messages, since the checks below are the same lines
        // for all four cases.
        SCOPED_TRACE(c.periodo);
        resultado(f, c.periodo);
        ASSERT_TRUE(imprime(f, [&] { f.Imprime(f.btVisualizar); }));
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(c.coluna)));
        EXPECT_TRUE(pdf.contains(QStringLiteral("Resultado Econômico")));
        for (const char* rodape : {"RECEITA OPER. BRUTA", "RECEITA OPER. LÍQUIDA", "MARGEM DE CONTRIBUIÇÃO 1", "MARGEM DE CONTRIBUIÇÃO 2",
                                   "RESULTADO FINANCEIRO", "RESULTADO FINAL"})
            EXPECT_TRUE(pdf.contains(QString::fromUtf8(rodape))) << rodape;
        // -1234,56 of the financial expense: absolute, in parentheses, red
        EXPECT_FALSE(LinhaDoPdf(pdf, {QStringLiteral("JUROS PAGOS"), QStringLiteral("(1.234,56)")}).isEmpty()) << pdf.toStdString();
        // Starts false, so a missing cell fails the test just like one in the wrong colour. If
        // several cells carry this text, the last one decides.
        bool vermelho = false;
        for (const TItemPagina& i : ItensDoComponente(doc, QStringLiteral("ValorConta")))
            if (i.texto == QLatin1String("(1.234,56)")) vermelho = i.cor == QColor(Qt::red);
        EXPECT_TRUE(vermelho);
        // the account adding up to zero prints " - " in black, the revenue in black
        bool traco = false;
        // The zero comes from the ALUGUEL entries of -50 and 50. The text is compared whole,
        // spaces included, so a cell with a minus sign inside a number does not match.
        for (const TItemPagina& i : ItensDoComponente(doc, QStringLiteral("ValorConta")))
            if (i.texto == QLatin1String(" - ")) traco = i.cor == QColor(Qt::black);
        EXPECT_TRUE(traco);
        EXPECT_FALSE(LinhaDoPdf(pdf, {QStringLiteral("ALUGUEL"), QStringLiteral("-")}).isEmpty());
        EXPECT_FALSE(LinhaDoPdf(pdf, {QStringLiteral("VENDA DE SUINOS"), QStringLiteral("5.000,00")}).isEmpty());
        // The component name differs by period, vlMes01t against vlSem01 for instance, so finding
        // it shows that the layout for the chosen period was the one printed.
        EXPECT_FALSE(ItensDoComponente(doc, QLatin1String(c.nome)).isEmpty());
        EXPECT_TRUE(pdf.contains(QStringLiteral("TOTAL")));
    }
}

TEST_F(RelFinanceiroUlmbrook, LinhaDeFiltroEConversaoDigitadaComVirgula) {
    auto& f = tela();
    resultado(f, 0);
    // Selects the conversion by weight; the text typed next, with a decimal comma, has to appear
    // unchanged in the filter line.
    f.rbConverter->setChecked(true);
    f.edConversao->setText(QStringLiteral("2,5"));
    EXPECT_EQ(f.LinhaFiltro(),
              QStringLiteral("FILTROS:    Ano: 2024 || Período: Mensal || Tipo de relatório: Analítico || Ajustado à 2,5 kg"));
    ASSERT_TRUE(imprime(f, [&] { f.Imprime(f.btVisualizar); }));
    const auto filtro = ItensDoComponente(doc, QStringLiteral("pplFiltro"));
    // This must be an ASSERT, because front() on an empty list is undefined and the test has to
    // stop here.
    ASSERT_FALSE(filtro.isEmpty());
    EXPECT_EQ(filtro.front().texto,
              QStringLiteral("FILTROS:    Ano: 2024 || Período: Mensal || Tipo de relatório: Analítico || Ajustado à 2,5 kg"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Ajustado à 2,5 kg")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("VL. Pond.")));
    // no sales in the fixture: every converted value is 0, printed " - "
    EXPECT_TRUE(LinhaDoPdf(pdf, {QStringLiteral("JUROS PAGOS"), QStringLiteral("(1.234,56)")}).isEmpty());

    // the other kinds of the line
    struct Caso {
        // The conversion is 0 for none, 1 for kilograms and 2 for nursery piglets; the window part
        // above has covered 1.
        int periodo, tipo, conversao;
        const char* linha;
    };
    for (const Caso& c : {Caso{1, 1, 0, "FILTROS:    Ano: 2024 || Período: Bimestral || Tipo de relatório: Sintético"},
                          Caso{2, 0, 2, "FILTROS:    Ano: 2024 || Período: Trimestral || Tipo de relatório: Analítico || Ajustado à Leitões "
                                        "Produzidos Creche"},
                          Caso{3, 1, 0, "FILTROS:    Ano: 2024 || Período: Semestral || Tipo de relatório: Sintético"}}) {
        // Builds the line straight from the filter, with no window. The factor 100 is filled in,
        // yet it does not show in the expected lines, because none of these cases converts by
        // weight.
        TFiltroResultadoUlmbrook filtro{QStringLiteral("2024"), c.periodo, c.tipo, c.conversao, QStringLiteral("100")};
        EXPECT_EQ(LinhaFiltroResultadoUlmbrook(filtro), QString::fromUtf8(c.linha));
    }
}

TEST_F(RelFinanceiroUlmbrook, SinteticoEscondeAsContasEMantemOsSubtotais) {
    auto& f = tela();
    // Type 1 is the summary kind: account names such as JUROS PAGOS must vanish while the group
    // account line and the subtotals stay.
    resultado(f, 0, 1);
    ASSERT_TRUE(imprime(f, [&] { f.Imprime(f.btVisualizar); }));
    EXPECT_FALSE(pdf.contains(QStringLiteral("JUROS PAGOS")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("ALUGUEL")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("DESPESAS FINANCEIRAS")));  // the group account's line stays
    EXPECT_TRUE(pdf.contains(QStringLiteral("RESULTADO FINAL")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("MARGEM DE CONTRIBUIÇÃO 2")));
}

TEST_F(RelFinanceiroUlmbrook, DespesasDaJanelaPorOrigemEDatasInvertidas) {
    auto& f = tela();
    f.SelecionaItem(1);
    // The range spans all six entries, so the one row missing from the listing, SUINOS GORDOS, is
    // left out for being a revenue and not for its date.
    f.dtInicial->SetData(QDate(2024, 1, 1));
    f.dtFinal->SetData(QDate(2024, 12, 31));
    ASSERT_TRUE(imprime(f, [&] { f.Imprime(f.btVisualizar); }));
    for (const char* produto : {"RACAO INICIAL", "VACINA TYPED", "JUROS DO CUSTEIO", "ALUGUEL GALPAO", "ESTORNO ALUGUEL"})
        EXPECT_TRUE(pdf.contains(QLatin1String(produto))) << produto;
    EXPECT_FALSE(pdf.contains(QStringLiteral("SUINOS GORDOS")));  // a revenue
    EXPECT_FALSE(ItensDoComponente(doc, QStringLiteral("Titulo")).isEmpty());
    EXPECT_EQ(ItensDoComponente(doc, QStringLiteral("Titulo")).front().texto, QStringLiteral("Despesas"));
    EXPECT_EQ(ItensDoComponente(doc, QStringLiteral("lbEntidade")).front().texto, QStringLiteral("Fornecedor"));

    // "Somente os registros lançados no &Mirel": typed rows, also those whose flag is NULL
    f.rgRegistros->SetItemIndex(2);
    ASSERT_TRUE(imprime(f, [&] { f.Imprime(f.btVisualizar); }));
    for (const char* produto : {"VACINA TYPED", "ALUGUEL GALPAO", "ESTORNO ALUGUEL"}) EXPECT_TRUE(pdf.contains(QLatin1String(produto))) << produto;
    for (const char* produto : {"RACAO INICIAL", "JUROS DO CUSTEIO"}) EXPECT_FALSE(pdf.contains(QLatin1String(produto))) << produto;
    // Index 1 keeps the imported rows, those flagged 'S'. VACINA TYPED has a NULL flag and must
    // drop out.
    f.rgRegistros->SetItemIndex(1);
    ASSERT_TRUE(imprime(f, [&] { f.Imprime(f.btVisualizar); }));
    EXPECT_TRUE(pdf.contains(QStringLiteral("RACAO INICIAL")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("VACINA TYPED")));

    // a start after the end prints nothing
    f.dtInicial->SetData(QDate(2024, 6, 1));
    f.dtFinal->SetData(QDate(2024, 5, 1));
    // Emptied so that the comparison below sees just the message of this attempt.
    mensagens.clear();
    // The refusal shows up as the preview hook never running, which makes imprime return false.
    EXPECT_FALSE(imprime(f, [&] { f.Imprime(f.btVisualizar); }));
    EXPECT_EQ(mensagens, (QStringList{"A data inicial não pode ser maior do que a data final."}));
}

TEST_F(RelFinanceiroUlmbrook, ListagemMarcaOsImportadosComAsterisco) {
    listagem = new TfcusUlmbrookFiltroRelFinanceiro(nullptr, &conexao());
    // The account type decides the title, the entity label and which entries are listed: 'D' for
    // expenses here and 'R' for revenues further down.
    listagem->SetTipoConta(QLatin1Char('D'));
    listagem->show();
    QApplication::processEvents();
    EXPECT_EQ(listagem->windowTitle(), QStringLiteral("Listagem de Despesas "));
    EXPECT_EQ(listagem->stEntidade->text(), QStringLiteral("&Fornecedor"));
    ASSERT_TRUE(imprime(*listagem, [&] { listagem->Imprime(true); }));
    EXPECT_EQ(ItensDoComponente(doc, QStringLiteral("Titulo")).front().texto, QStringLiteral("Despesas"));
    // The three fragments must be found on one line of the PDF, which ties the asterisk to this
    // entry. The amount is stored as -800 and listed as 800,00.
    EXPECT_FALSE(LinhaDoPdf(pdf, {QStringLiteral("RACAO INICIAL"), QStringLiteral("800,00"), QStringLiteral("*")}).isEmpty()) << pdf.toStdString();
    EXPECT_FALSE(LinhaDoPdf(pdf, {QStringLiteral("VACINA TYPED"), QStringLiteral("120,00")}).isEmpty());
    // Read together with the check above it: the row is there without an asterisk, so the empty
    // result means the mark is absent and not the whole line.
    EXPECT_TRUE(LinhaDoPdf(pdf, {QStringLiteral("VACINA TYPED"), QStringLiteral("120,00"), QStringLiteral("*")}).isEmpty());
    // ordered by date: February's feed before March's interest
    EXPECT_LT(pdf.indexOf(QStringLiteral("RACAO INICIAL")), pdf.indexOf(QStringLiteral("JUROS DO CUSTEIO")));
    // The rent dates from May and the feed from February, so the rent coming first cannot be left
    // over from the date order.
    listagem->rgOrdenar->SetItemIndex(1);  // by account name: ALUGUEL first
    ASSERT_TRUE(imprime(*listagem, [&] { listagem->Imprime(true); }));
    EXPECT_LT(pdf.indexOf(QStringLiteral("ALUGUEL GALPAO")), pdf.indexOf(QStringLiteral("RACAO INICIAL")));

    listagem->close();
    // The first listing is deleted before the pointer is reused; otherwise TearDown would free
    // just the second one.
    delete listagem;
    listagem = new TfcusUlmbrookFiltroRelFinanceiro(nullptr, &conexao());
    listagem->SetTipoConta(QLatin1Char('R'));
    listagem->show();
    QApplication::processEvents();
    EXPECT_EQ(listagem->windowTitle(), QStringLiteral("Listagem de Receitas "));
    EXPECT_EQ(listagem->stEntidade->text(), QStringLiteral("&Comprador"));
    ASSERT_TRUE(imprime(*listagem, [&] { listagem->Imprime(true); }));
    EXPECT_TRUE(pdf.contains(QStringLiteral("SUINOS GORDOS")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Comprador")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("RACAO INICIAL")));
}

}  // namespace
