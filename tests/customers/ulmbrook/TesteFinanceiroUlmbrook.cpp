// The cooperative's financial entries used as a user would, offscreen, on a real database: the
// list's two tabs with typed and imported rows, the entry form's sign rule, the saved filter
// per farm and user, and the refusals.
#include "customers/ulmbrook/UlmbrookFinanceiro.h"
#include "customers/ulmbrook/UlmbrookTeste.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookCadFinanceiroIAE.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookFiltroFinanceiro.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookFinanceiro.h"
#include "core/db/vdQuery.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "core/util/Cores.h"
#include "core/util/Excecoes.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>

using namespace TesteUlmbrook;

namespace {

// Drives the list, the entry form and the filter dialog of the financial entries, running the
// event loop a few times after each step so that queued work is done before a check. Rows reach
// the table either by direct SQL in lancamento or through the real form in grava, and the tests
// read them back from the list's query or from the database. Expenses are stored negative and
// receipts positive, and the list turns the sign of the expense tab round. The day comes from the
// fixture's hoje, on which the filter of the last days depends. The filter is one saved row per
// farm and user, which abreLista reads again whenever it opens a new window.
void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A fixed day keeps the period filters stable: entries of 15 June are inside the last 7 days and
// those of 8 June are not.
const QDate kHoje(2024, 6, 20);

class FinanceiroUlmbrook : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        // The saved filter is found by farm and user, so the user must be known before a list
        // opens.
        vdAplicacao.SetUsuario(QStringLiteral("1"));
        // The lambda reads the member at each call, so a test moves the day just by assigning
        // hoje. It holds this, which is why TearDown must remove it before the fixture is
        // destroyed.
        DefineHojePrograma([this] { return hoje; });
        // Without a saved row, the first list of a test starts from the default filter.
        conexao().ExecutaComando(QStringLiteral("DELETE FROM ecusUlmbrookFiltroFinanceiro"));
    }
    void TearDown() override {
        // The window goes before Base::TearDown because its query uses the connection. If it has
        // already been destroyed, the QPointer is null and the delete does nothing.
        delete lista.data();
        DefineHojePrograma(nullptr);
        Base::TearDown();
    }
    void lancamento(int cd, const QString& data, int conta, const QString& produto, double valor, bool importado) {
        // Writes the value with the sign it is given, so an expense must be passed as negative. An
        // imported row has the flag 'S' and volume 350, a typed one NULL in both, and company and
        // entity are fixed at 1.
        conexao().ExecutaComando(QStringLiteral("INSERT INTO ecusUlmbrookFinanceiro (cdUlmbrookFinanceiro, dtLancamento, cdEmpresa, "
                                                "cdContaFinanceira, nmProduto, Quantidade, ValorTotal, cdEntidade, flImportaUlmbrook, "
                                                "Volume) VALUES (%1, '%2', 1, %3, '%4', 1, %5, 1, %6, %7)")
                                     .arg(cd)
                                     .arg(data, QString::number(conta), produto, QString::number(valor),
                                          importado ? QStringLiteral("'S'") : QStringLiteral("NULL"),
                                          importado ? QStringLiteral("350") : QStringLiteral("NULL")));
    }
    TfcusUlmbrookFinanceiro& abreLista() {
        // Each call destroys the previous window so that the new one reads the saved filter again.
        // A reference returned by an earlier call must not be used after this.
        delete lista.data();
        lista = new TfcusUlmbrookFinanceiro;
        lista->GaranteCriacao();
        lista->show();
        processa();
        return *lista;
    }
    QStringList produtos() const {
        QStringList r;
        TvdQuery* q = lista->qyDados;
        // Reads the rows in the order of the list's own query, so comparing the result checks the
        // filter and the sorting together.
        for (int i = 0; i < q->RecordCount(); ++i) r << q->Valor(i, q->IndiceCampo(QStringLiteral("nmProduto"))).toString();
        return r;
    }
    // The entry form as the list's button opens it, filled and confirmed.
    void grava(QChar modo, QChar tipo, double valor, bool estorno, const QString& produto = QStringLiteral("DIGITADO")) {
        // The window frees itself when it closes.
        QPointer<TfcusUlmbrookCadFinanceiroIAE> f = new TfcusUlmbrookCadFinanceiroIAE;
        // Type, operation, connection and source are set before PreparaTela, which prepares the
        // screen from them.
        f->SetTipoConta(tipo);
        f->SetOperacao(modo);
        f->SetConexao(&conexao());
        f->dsDadosCad = lista ? lista->qyDados : nullptr;
        f->PreparaTela();
        f->show();
        processa();
        // Only an insertion fills in date, account and product.
        if (modo == QLatin1Char('I')) {
            f->dtLancamento->SetData(kHoje);
            // The account has to suit the type: pig sales for a receipt, medicines for an expense.
            f->seConta->PesquisaCodigo(QString::number(tipo == QLatin1Char('R') ? kContaVendaSuinos : kContaMedicamentos));
            f->ednmProduto->setText(produto);
        }
        f->moValorTotal->SetValor(valor);
        f->cbEstorno->SetChecked(estorno);
        f->Confirma();
        // If the form has already freed itself the pointer is null and this does nothing; if a
        // refusal kept it open, this frees it.
        delete f.data();
    }
    QString gravado(const QString& produto) {
        // Finds the row by product name, so a test must give each entry its own name. The name
        // goes into the SQL as it is and cannot contain an apostrophe.
        return valor(QStringLiteral("SELECT ValorTotal FROM ecusUlmbrookFinanceiro WHERE nmProduto = '") + produto + QStringLiteral("'"));
    }
    QDate hoje = kHoje;
    QPointer<TfcusUlmbrookFinanceiro> lista;
};

TEST_F(FinanceiroUlmbrook, DespesaEReceitaSeguemARegraDoSinalEOEstornoVoltaMarcado) {
    TfcusUlmbrookFinanceiro& l = abreLista();
    grava(QLatin1Char('I'), QLatin1Char('D'), 100, false, QStringLiteral("DESPESA"));
    grava(QLatin1Char('I'), QLatin1Char('D'), 100, true, QStringLiteral("DESPESA ESTORNADA"));
    grava(QLatin1Char('I'), QLatin1Char('R'), 100, false, QStringLiteral("RECEITA"));
    grava(QLatin1Char('I'), QLatin1Char('R'), 100, true, QStringLiteral("RECEITA ESTORNADA"));
    // The user types 100 in the four cases. An expense is stored as -100 and a receipt as 100, and
    // the reversal box turns either sign round.
    EXPECT_EQ(gravado(QStringLiteral("DESPESA")), QStringLiteral("-100"));
    EXPECT_EQ(gravado(QStringLiteral("DESPESA ESTORNADA")), QStringLiteral("100"));
    EXPECT_EQ(gravado(QStringLiteral("RECEITA")), QStringLiteral("100"));
    EXPECT_EQ(gravado(QStringLiteral("RECEITA ESTORNADA")), QStringLiteral("-100"));
    // A typed entry has neither the import flag nor a volume; NULL there is what tells it from an
    // imported one.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookFinanceiro WHERE flImportaUlmbrook IS NULL AND Volume IS NULL")),
              QStringLiteral("4"));

    // The list was opened before the four entries were written, so it must be read again to show
    // them.
    l.AtualizaDados();
    processa();
    TvdQuery* q = l.qyDados;
    const int iValor = q->IndiceCampo(QStringLiteral("ValorTotal"));
    QMap<QString, double> listados;
    for (int i = 0; i < q->RecordCount(); ++i) listados[produtos()[i]] = q->Valor(i, iValor).toDouble();
    // The expense tab turns the stored sign round, -100 to 100 and the reversed 100 to -100, and
    // it leaves the two receipts out.
    EXPECT_EQ(listados, (QMap<QString, double>{{QStringLiteral("DESPESA"), 100}, {QStringLiteral("DESPESA ESTORNADA"), -100}}));

    // editing the reversed expense shows its magnitude with the box ticked and saves it again
    const int linha = produtos().indexOf(QStringLiteral("DESPESA ESTORNADA"));
    ASSERT_GE(linha, 0);
    l.gridDados->selectRow(linha);
    // The form takes its entry from the query's current row, so the query is moved as well as the
    // grid's selection.
    q->MoveTo(linha);
    QPointer<TfcusUlmbrookCadFinanceiroIAE> f = new TfcusUlmbrookCadFinanceiroIAE;
    f->SetTipoConta(QLatin1Char('D'));
    f->SetOperacao(QLatin1Char('A'));
    f->SetConexao(&conexao());
    f->dsDadosCad = q;
    f->PreparaTela();
    f->show();
    processa();
    EXPECT_EQ(f->moValorTotal->GetValor(), 100);
    EXPECT_TRUE(f->cbEstorno->Checked());
    EXPECT_EQ(f->stOperacaoTela->text(), QStringLiteral("DESPESA  - ALTERAÇÃO"));
    EXPECT_EQ(f->stEntidade->text(), QStringLiteral("&Fornecedor"));
    // Pictures of the screens are saved only when the environment names a folder for them.
    if (!qEnvironmentVariableIsEmpty("MIREL_CAPTURAS"))
        f->grab().save(QDir(qEnvironmentVariable("MIREL_CAPTURAS")).filePath(QStringLiteral("financeiro_lancamento.png")));
    f->Confirma();
    // Saving without a change must keep 100. If the form lost the ticked box, the entry would come
    // back as an ordinary expense of -100.
    EXPECT_EQ(gravado(QStringLiteral("DESPESA ESTORNADA")), QStringLiteral("100"));
    delete f.data();
}

TEST_F(FinanceiroUlmbrook, LancamentoImportadoNaoMudaEApareceNaCorDaImportacao) {
    lancamento(801, QStringLiteral("2024-06-18"), kContaMedicamentos, QStringLiteral("IMPORTADO"), -250, true);
    lancamento(802, QStringLiteral("2024-06-19"), kContaMedicamentos, QStringLiteral("DIGITADO"), -50, false);
    TfcusUlmbrookFinanceiro& l = abreLista();
    // The newest entry comes first, so row 0 is the typed one and row 1 the imported one in the
    // checks below.
    ASSERT_EQ(produtos(), (QStringList{QStringLiteral("DIGITADO"), QStringLiteral("IMPORTADO")}));
    QColor cor;
    for (int linha : {0, 1}) {
        QColor c = Qt::black;
        // The handler receives the colour by reference and may leave it alone, so it starts from
        // black: the typed row must not take the import's colour.
        l.Grade()->OnCorTexto(linha, c);
        if (linha == 0) EXPECT_NE(c, CorTColor(5531122));
        else cor = c;
    }
    // 5531122 is 0x5465F2, which holds blue 0x54, green 0x65 and red 0xF2, so it reads as 242,
    // 101, 84 in red, green and blue.
    EXPECT_EQ(cor, QColor(242, 101, 84));
    // The volume is stored as 350, and the expense tab turns its sign round as it does with the
    // value.
    EXPECT_EQ(l.qyDados->Valor(1, l.qyDados->IndiceCampo(QStringLiteral("Volume"))).toDouble(), -350);
    l.gridDados->selectRow(1);
    processa();
    // The answer is about the selected row. Changing and deleting are both refused, each with its
    // own text.
    EXPECT_FALSE(l.PodeMudarLinha(QLatin1Char('A')));
    EXPECT_FALSE(l.PodeMudarLinha(QLatin1Char('E')));
    EXPECT_EQ(mensagens, (QStringList{QStringLiteral("Esse lançamento financeiro foi gerado automaticamente pela importação dos dados "
                                                     "da Trialis. Não é possível alterá-lo."),
                                      QStringLiteral("Esse lançamento financeiro foi gerado automaticamente pela importação dos dados "
                                                     "da Trialis. Não é possível excluí-lo.")}));
    mensagens.clear();
    // The same question on the typed row must pass without a message, which shows that the refusal
    // belongs to the row and not to the screen.
    l.gridDados->selectRow(0);
    processa();
    EXPECT_TRUE(l.PodeMudarLinha(QLatin1Char('A')));
    EXPECT_TRUE(mensagens.isEmpty());
    if (!qEnvironmentVariableIsEmpty("MIREL_CAPTURAS")) l.grab().save(QDir(qEnvironmentVariable("MIREL_CAPTURAS")).filePath(QStringLiteral("financeiro_lista.png")));
}

TEST_F(FinanceiroUlmbrook, FiltroSalvoDeQuinzeDiasAcompanhaODiaEContaSemPeriodoListaTudo) {
    lancamento(811, QStringLiteral("2024-01-10"), kContaMedicamentos, QStringLiteral("JANEIRO"), -10, false);
    lancamento(812, QStringLiteral("2024-06-15"), kContaMedicamentos, QStringLiteral("SEMANA"), -10, false);
    lancamento(813, QStringLiteral("2024-06-08"), kContaRacao, QStringLiteral("DUAS SEMANAS"), -10, true);
    // no filter: the last 7 days
    TfcusUlmbrookFinanceiro& l = abreLista();
    // From 20 June the period reaches back to 13 June, so 15 June is in while 8 June and January
    // are out.
    EXPECT_EQ(produtos(), QStringList{QStringLiteral("SEMANA")});
    // Just opening the list creates the saved filter of this farm and user; the updates below
    // change that row.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookFiltroFinanceiro WHERE cdEmpresa = 1 AND cdUsuario = 1")), 1);

    conexao().ExecutaComando(QStringLiteral("UPDATE ecusUlmbrookFiltroFinanceiro SET dias = 15"));
    // The row keeps a number of days and not dates, so the period moves with the day: 15 days back
    // from 23 June is 8 June. An entry of that very day is included.
    hoje = QDate(2024, 6, 23);
    TfcusUlmbrookFinanceiro& m = abreLista();
    EXPECT_EQ(m.CopiaInicial(), QDate(2024, 6, 8));
    EXPECT_EQ(m.CopiaFinal(), QDate(2024, 6, 23));
    EXPECT_EQ(produtos(), (QStringList{QStringLiteral("SEMANA"), QStringLiteral("DUAS SEMANAS")}));

    conexao().ExecutaComando(QStringLiteral("UPDATE ecusUlmbrookFiltroFinanceiro SET dias = NULL, cdContaFinanceira = %1").arg(kContaMedicamentos));
    TfcusUlmbrookFinanceiro& n = abreLista();
    // An account without a period lifts the date limit, so January comes back, while the feed
    // entry drops out because of its account.
    EXPECT_EQ(produtos(), (QStringList{QStringLiteral("SEMANA"), QStringLiteral("JANEIRO")}));
    EXPECT_EQ(n.MontaTextoFiltro(), QStringLiteral("Conta Financeira: MEDICAMENTOS"));
    conexao().ExecutaComando(QStringLiteral("UPDATE ecusUlmbrookFiltroFinanceiro SET cdEntidade = 1"));
    TfcusUlmbrookFinanceiro& o = abreLista();
    // The entity is named as supplier because the list is on the expense tab.
    EXPECT_EQ(o.MontaTextoFiltro(), QStringLiteral("Conta Financeira: MEDICAMENTOS   -   Fornecedor: COOP AGRO ULMBROOK"));

    // clearing leaves the five fields NULL and the list on the last 7 days
    hoje = kHoje;
    o.btLimpar->click();
    processa();
    // In SQL a NULL joined to a text makes the whole text NULL, so each field goes through
    // COALESCE first. The result is the bare 'x' when the five fields are empty, and anything
    // saved would show before it.
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(CAST(dtInicial AS VARCHAR(30)), '') || COALESCE(CAST(dtFinal AS VARCHAR(30)), '') || "
                                   "COALESCE(CAST(dias AS VARCHAR(10)), '') || COALESCE(CAST(cdContaFinanceira AS VARCHAR(10)), '') || "
                                   "COALESCE(CAST(cdEntidade AS VARCHAR(10)), '') || 'x' FROM ecusUlmbrookFiltroFinanceiro")),
              QStringLiteral("x"));
    EXPECT_EQ(produtos(), QStringList{QStringLiteral("SEMANA")});
}

TEST_F(FinanceiroUlmbrook, DoisUsuariosGuardamFiltrosSeparados) {
    GaranteFiltroFinanceiroUlmbrook(conexao(), QStringLiteral("1"), QStringLiteral("1"));
    GaranteFiltroFinanceiroUlmbrook(conexao(), QStringLiteral("1"), QStringLiteral("2"));
    // Changes the account of user 2 and passes an empty entity; user 1's row must stay as it was
    // created.
    GravaContaEntidadeFiltroUlmbrook(conexao(), QStringLiteral("1"), QStringLiteral("2"), QString::number(kContaRacao), {});
    EXPECT_EQ(GaranteFiltroFinanceiroUlmbrook(conexao(), QStringLiteral("1"), QStringLiteral("1")).conta, QString());
    EXPECT_EQ(GaranteFiltroFinanceiroUlmbrook(conexao(), QStringLiteral("1"), QStringLiteral("2")).conta, QString::number(kContaRacao));
    // Asking again for a filter that exists reads it and adds no second row, so the calls above
    // leave one row per user.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookFiltroFinanceiro")), 2);
}

// The filter dialog's checks and what it saves.
TEST_F(FinanceiroUlmbrook, FiltroRecusaZeroDiasEDatasInvertidasEAceitaSoADataFinal) {
    GaranteFiltroFinanceiroUlmbrook(conexao(), QStringLiteral("1"), QStringLiteral("1"));
    // The dialog frees itself when it closes.
    QPointer<TfcusUlmbrookFiltroFinanceiro> f = new TfcusUlmbrookFiltroFinanceiro;
    f->qyFiltro->SetConnection(&conexao());
    f->SetTipoConta(QLatin1Char('R'));
    f->GaranteCriacao();
    f->show();
    processa();
    // The receipt type set before creation changes the entity's label to buyer, and the window's
    // title too.
    EXPECT_EQ(f->stEntidade->text(), QStringLiteral("&Comprador"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Filtro de Receitas "));
    f->raUltimosDias->click();
    f->Dias->setText(QStringLiteral("0"));
    // The refusal leaves the dialog open, so the test goes on in the same window with the other
    // kind of period.
    f->btConfirmar->click();
    processa();
    f->raPeriodoData->click();
    f->dtInicial->SetData(QDate(2024, 6, 10));
    f->dtFinal->SetData(QDate(2024, 6, 1));
    f->btConfirmar->click();
    processa();
    EXPECT_EQ(mensagens, (QStringList{QStringLiteral("Para filtrar os lançamentos dos últimos dias, você precisa informar quantos dias para "
                                                     "trás deseja visualizar."),
                                      QStringLiteral("A data inicial não pode ser maior do que a data final.")}));
    // Without the first date there is nothing to compare, so a final date alone is accepted.
    f->dtInicial->clear();
    f->seConta->PesquisaCodigo(QString::number(kContaVendaSuinos));
    f->btConfirmar->click();
    processa();
    // The count is still that of the two refusals, so this confirmation raised no message.
    EXPECT_EQ(mensagens.size(), 2);
    // Depending on whether the deferred deletion has run, the dialog is either gone or just
    // closed, and both count.
    EXPECT_TRUE(!f || !f->isVisible());
    delete f.data();
    // The dashes stand for NULL. The row keeps the final date 1 June and account 20, and neither
    // the zero days nor the first date of the refused attempts.
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(CAST(dtInicial AS VARCHAR(30)), '-') || ' ' || CAST(CAST(dtFinal AS DATE) AS VARCHAR(10)) "
                                   "|| ' ' || COALESCE(CAST(dias AS VARCHAR(5)), '-') || ' ' || cdContaFinanceira FROM "
                                   "ecusUlmbrookFiltroFinanceiro")),
              QStringLiteral("- 2024-06-01 - 20"));
}

// A text longer than its column never reaches the database: the form's edit takes no more, and
// the write refuses it with a message.
TEST_F(FinanceiroUlmbrook, ProdutoMaiorQueACOlunaERecusadoComMensagem) {
    TLancamentoUlmbrook l;
    l.data = kHoje;
    l.conta = QString::number(kContaMedicamentos);
    // One character more than the 100 that the column takes.
    l.produto = QString(101, QLatin1Char('P'));
    l.valor = 10;
    try {
        GravaLancamentoUlmbrook(conexao(), QLatin1Char('I'), QLatin1Char('D'), {}, QStringLiteral("1"), l, kHoje);
        // Reached only if the write went through, which would otherwise pass unnoticed because
        // nothing else in the try fails.
        ADD_FAILURE() << "gravou";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O campo \"Produto\" aceita no máximo 100 caracteres."));
    }
    l.produto = QStringLiteral("P");
    l.serie = QStringLiteral("12345678901");
    // The check can also be called alone: it returns the message instead of throwing. The series
    // has 11 characters against a limit of 10.
    EXPECT_EQ(VerificaTextosLancamentoUlmbrook(l), QStringLiteral("O campo \"Série\" aceita no máximo 10 caracteres."));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookFinanceiro")), 0);

    QPointer<TfcusUlmbrookCadFinanceiroIAE> f = new TfcusUlmbrookCadFinanceiroIAE;
    f->SetTipoConta(QLatin1Char('D'));
    f->SetOperacao(QLatin1Char('I'));
    f->SetConexao(&conexao());
    f->PreparaTela();
    f->show();
    processa();
    f->ednmProduto->setFocus();
    // The 101 letters are typed as key events, so the edit's own limit drops the last one.
    QTest::keyClicks(f->ednmProduto, QString(101, QLatin1Char('P')));
    EXPECT_EQ(f->ednmProduto->text().size(), 100);
    delete f.data();
}

TEST_F(FinanceiroUlmbrook, OrigemDosLancamentosEAColunaDaEntidadeSeguemAAba) {
    lancamento(821, QStringLiteral("2024-06-18"), kContaMedicamentos, QStringLiteral("IMPORTADO"), -250, true);
    lancamento(822, QStringLiteral("2024-06-19"), kContaMedicamentos, QStringLiteral("DIGITADO"), -50, false);
    TvdQuery q(&conexao());
    // The local name hides the fixture's window pointer in this test. Only type and origin are
    // given, so no date or account limits the result.
    const auto lista = [&](const QString& origem) {
        AbreLancamentosFinanceiros(q, QStringLiteral("D"), {}, {}, {}, {}, origem, {});
        QStringList r;
        for (int i = 0; i < q.RecordCount(); ++i) r << q.Valor(i, q.IndiceCampo(QStringLiteral("nmProduto"))).toString();
        return r;
    };
    EXPECT_EQ(lista(QStringLiteral("I")), QStringList{QStringLiteral("IMPORTADO")});
    EXPECT_EQ(lista(QStringLiteral("N")), QStringList{QStringLiteral("DIGITADO")});
    EXPECT_EQ(lista(QStringLiteral("T")), (QStringList{QStringLiteral("DIGITADO"), QStringLiteral("IMPORTADO")}));
    // A parameter that should hold a code is refused with an error when it carries other text, so
    // it does not get into the SQL.
    EXPECT_THROW(AbreLancamentosFinanceiros(q, {}, {}, QStringLiteral("1; DELETE FROM emrMatriz"), {}, {}, {}, {}), EvdErro);

    TfcusUlmbrookFinanceiro& l = abreLista();
    // The entity's column is found by its position, 6, so inserting a column before it changes
    // what this checks.
    EXPECT_EQ(l.Grade()->Columns()[6].Title, QStringLiteral("Fornecedor"));
    EXPECT_EQ(l.lbTituloTela->text(), QStringLiteral("DESPESAS"));
    l.btReceitas->click();
    processa();
    EXPECT_EQ(l.TipoConta(), QLatin1Char('R'));
    EXPECT_EQ(l.Grade()->Columns()[6].Title, QStringLiteral("Comprador"));
    EXPECT_EQ(l.lbTituloTela->text(), QStringLiteral("RECEITAS"));
    // Both entries are on the medicines account, an expense, so the receipts tab has nothing to
    // list.
    EXPECT_TRUE(produtos().isEmpty());
}

}  // namespace
