// The finance entry, payment and filter windows offscreen on the finance screen's data (the
// list of the farm's entries): what they show, how their controls answer one another and what
// a confirm writes.
#include "finance/TfmrCadFinanceiroIAE.h"
#include "finance/TfmrCadFinanceiroPagarIAE.h"
#include "finance/TfmrFiltroMovFinanceira.h"
#include "registrations/TfvdCadContaFinanceiraIAE.h"

#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "tests/finance/FinanceiroTeste.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

#include <QApplication>
#include <QTest>
#include <memory>
#include <set>

using namespace TesteFinanceiro;

namespace {

// Holds what the entry and payment tests share. A form keeps a plain pointer to its list, so the
// tests declare the list before the form: locals are destroyed in reverse order and the list
// outlives its user.
class FormulariosFinanceiros : public Base {
protected:
    // The finance screen's list of the kind, on the row of the entry.
    std::unique_ptr<TvdQuery> lista(const QString& tipo, const QString& cdMov) {
        // The query is returned with its cursor on the wanted entry, because the form works on the
        // current row. If the entry is missing, the failure is recorded and the query comes back
        // at its end, so the test goes on instead of stopping here.
        auto q = std::make_unique<TvdQuery>(&conexao());
        mrSQLFirebird.SelectMovFinanceiraNota(*q, {}, {}, {}, {}, {}, tipo, {}, {}, false);
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName(QStringLiteral("cdMovFinanceira")).AsString().trimmed() == cdMov) return q;
        ADD_FAILURE() << "entry " << cdMov.toStdString() << " not listed";
        return q;
    }
    template <typename F>
    std::unique_ptr<F> abre(const QString& tipo, QChar modo, TvdQuery* dados = nullptr) {
        auto f = std::make_unique<F>();
        // The unique_ptr owns the form. With delete on close left on, a confirm that closes the
        // window would free it and the pointer would free it again.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->SetTipo(tipo);
        f->SetOperacao(modo);
        f->dsDadosCad = dados;
        f->SetConexao(&conexao());
        // Kind, mode, list and connection are set before the screen is prepared, since captions,
        // visible rows and loaded values differ with them in the tests below.
        f->PreparaTela();
        f->show();
        // Lets the pending show and layout events run, so that visibility and positions can be
        // checked at once.
        QApplication::processEvents();
        return f;
    }
    std::set<qint64> contasDaPesquisa(TvdSearch* s) {
        TvdQuery q(&conexao());
        // Runs the search's own SQL instead of opening its window. The std::set drops duplicates
        // and sorts the codes, so the first element is the lowest account offered.
        q.SQL() = s->Config.vdSQL;
        q.Open();
        std::set<qint64> r;
        for (q.First(); !q.Eof(); q.Next()) r.insert(q.FieldByName(QStringLiteral("cdConta")).AsInteger());
        return r;
    }
};

// ---- the entry -------------------------------------------------------------------------------

TEST_F(FormulariosFinanceiros, DespesaAVistaComLoteGravaEFicaAbertaParaAProxima) {
    auto f = abre<TfmrCadFinanceiroIAE>(QStringLiteral("S"), QLatin1Char('I'));
    EXPECT_EQ(f->stOperacaoTela->text(), QStringLiteral("DESPESA - INCLUSÃO"));
    EXPECT_EQ(f->stEntidade->text(), QStringLiteral("&Fornecedor"));
    EXPECT_EQ(f->stConta->text(), QStringLiteral("T&ipo de despesa"));
    EXPECT_EQ(f->rgFormaPagamento->title(), QStringLiteral(" Forma de pagamento "));
    EXPECT_EQ(f->seNomeConta->vdSearchFormCaption, QStringLiteral("Despesas"));
    EXPECT_TRUE(f->seLote->isVisibleTo(f.get()));
    EXPECT_TRUE(f->rbAVista->isChecked());
    f->dtMovimento->SetData(QDate(2026, 12, 14));
    f->seNomeConta->PesquisaCodigo(kContaConsultoria);
    f->seEntidade->PesquisaCodigo(kFornecedor);
    f->moValor->SetValor(150);
    // Zero is the result expected when the lot is found. ASSERT stops here otherwise, because the
    // row checked below needs the lot, and the messages shown so far are printed to tell why.
    ASSERT_EQ(f->seLote->PesquisaCodigo(kLote), 0) << mensagens.join(" | ").toStdString();
    f->Confirma();
    // An expense typed as 150 is stored as -150. F and V are the settled state and the payment
    // type of a cash entry, followed by lot 7, account 21 and entity 5. A list with exactly one
    // element also proves that just one row was added.
    EXPECT_EQ(novas(QStringLiteral("vlMovimento, flSituacao, flTipoPagamento, cdLote, cdConta, cdEntidade")),
              QStringList{QStringLiteral("-150 F V 7 21 5")});
    const QString cd = novas(QStringLiteral("cdMovFinanceira"))[0];
    // An entry that comes from no other one names itself as its origin, so the code has to be
    // known when the row is written.
    EXPECT_EQ(coluna(cd, QStringLiteral("cdOrigemMovimento")), cd);
    EXPECT_EQ(valor(QStringLiteral("SELECT ValorPK FROM evdLog WHERE nmTabela = 'evdMovFinanceira' AND flOperacao = 'I'")), cd)
        << "the change log names the row written";
    EXPECT_TRUE(f->isVisible()) << "an insert leaves the form open";
    // Accepts a blank field or a zero, as either leaves the value free for the next entry.
    EXPECT_TRUE(f->moValor->text().trimmed().isEmpty() || f->moValor->GetValor() == 0);
    f->grab().save(QStringLiteral("/tmp/h142_lancamento_despesa.png"));
}

TEST_F(FormulariosFinanceiros, ContaDoGrupoDeSalariosPreencheOsSalarios) {
    auto f = abre<TfmrCadFinanceiroIAE>(QStringLiteral("S"), QLatin1Char('I'));
    f->seNomeConta->PesquisaCodigo(kContaSalarios);
    // The value was not typed: choosing an account of the salary group fills it in.
    EXPECT_EQ(f->moValor->text(), QStringLiteral("3.220,00"));
    // A value of 10 replaces the filled one first, so the next check can tell a value left alone
    // from one filled in again or cleared.
    f->moValor->SetValor(10);
    f->seNomeConta->PesquisaCodigo(kContaConsultoria);
    EXPECT_EQ(f->moValor->text(), QStringLiteral("10,00")) << "another group leaves the value";
}

TEST_F(FormulariosFinanceiros, PesquisaDeContasDoSuinoSemAsReservadas) {
    auto f = abre<TfmrCadFinanceiroIAE>(QStringLiteral("S"), QLatin1Char('I'));
    const std::set<qint64> contas = contasDaPesquisa(f->seNomeConta);
    // The set is sorted, so a first element of 14 means that no account with a lower code is
    // offered for an expense.
    EXPECT_EQ(*contas.begin(), 14);
    EXPECT_TRUE(contas.count(15) && contas.count(20) && contas.count(21));
    auto r = abre<TfmrCadFinanceiroIAE>(QStringLiteral("E"), QLatin1Char('I'));
    // For income the whole set is compared: account 22 and nothing else, so an expense account in
    // the search would fail here.
    EXPECT_EQ(contasDaPesquisa(r->seNomeConta), (std::set<qint64>{22}));
}

TEST_F(FormulariosFinanceiros, LinhaDoLoteSoParaDespesaDeGranjaComLotes) {
    auto despesa = abre<TfmrCadFinanceiroIAE>(QStringLiteral("S"), QLatin1Char('I'));
    auto receita = abre<TfmrCadFinanceiroIAE>(QStringLiteral("E"), QLatin1Char('I'));
    EXPECT_TRUE(despesa->seLote->isVisibleTo(despesa.get()));
    EXPECT_FALSE(receita->seLote->isVisibleTo(receita.get()));
    // Hiding the lot row takes its 27 pixels out of the form, and the controls below move up by
    // the same amount. Checking height and edObs together catches a form that shrinks without
    // moving them, or the reverse.
    EXPECT_EQ(receita->height(), despesa->height() - 27);
    EXPECT_EQ(receita->edObs->y(), despesa->edObs->y() - 27);
    EXPECT_EQ(receita->stOperacaoTela->text(), QStringLiteral("RECEITA - INCLUSÃO"));
    EXPECT_EQ(receita->stEntidade->text(), QStringLiteral("&Cliente"));
    EXPECT_EQ(receita->rgFormaPagamento->title(), QStringLiteral(" Forma de recebimento "));
    // The farm's context is shared state outside the form, so it is changed before the third form
    // is opened. The two forms above were already prepared with the earlier value.
    ContextoGranja.flSPS = QStringLiteral("D");
    auto semLotes = abre<TfmrCadFinanceiroIAE>(QStringLiteral("S"), QLatin1Char('I'));
    EXPECT_FALSE(semLotes->seLote->isVisibleTo(semLotes.get()));
}

TEST_F(FormulariosFinanceiros, ReceitaAPrazoPedePlanoECanceladaNaoGrava) {
    auto f = abre<TfmrCadFinanceiroIAE>(QStringLiteral("E"), QLatin1Char('I'));
    f->dtMovimento->SetData(QDate(2026, 12, 14));
    f->seNomeConta->PesquisaCodigo(kContaAluguel);
    f->moValor->SetValor(300);
    // Payment in instalments makes the confirm ask for a plan. The request is recorded in pedidos
    // and here comes back cancelled.
    f->rbAPrazo->setChecked(true);
    const qint64 antes = linhas();
    // Cancelling the plan ends the confirm with the silent abort, before anything is written: the
    // row count stays the same and the change log has no line for the table.
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].tipoMovimento, QLatin1Char('E'));
    EXPECT_DOUBLE_EQ(pedidos[0].valorTotal, 300.0);
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM evdLog WHERE nmTabela = 'evdMovFinanceira'")), 0);
}

TEST_F(FormulariosFinanceiros, AlteracaoNaListaDaTelaMantemAFormaEExigeValor) {
    // An edit takes its values from the row the list stands on, so the list is placed on the open
    // expense before the form is prepared.
    auto dados = lista(QStringLiteral("S"), kDespesaAberta);
    auto f = abre<TfmrCadFinanceiroIAE>(QStringLiteral("S"), QLatin1Char('A'), dados.get());
    EXPECT_EQ(f->stOperacaoTela->text(), QStringLiteral("DESPESA - ALTERAÇÃO"));
    EXPECT_FALSE(f->rgFormaPagamento->isVisibleTo(f.get()));
    // The stored amount of an expense is negative, but the form shows it without the sign. The
    // sign comes back on writing, as 210 is saved as -210 below.
    EXPECT_EQ(f->moValor->text(), QStringLiteral("200,00"));
    EXPECT_EQ(f->edObs->text(), QStringLiteral("VISITA TECNICA"));
    EXPECT_EQ(f->seLote->text(), QStringLiteral("LOTE SETE"));
    EXPECT_EQ(f->Dados().cdConta, kContaConsultoria);
    // A value of 0 is refused by the required check; the writer stores NULL for it (tested beside it).
    f->moValor->SetValor(0);
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens.value(0), QStringLiteral("O campo \"Valor\" deve ser maior que zero."));
    // The refused confirm leaves the form usable, so the same window is corrected and confirmed
    // again.
    f->moValor->SetValor(210);
    f->edObs->clear();
    f->Confirma();
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("vlMovimento")), QStringLiteral("-210"));
    // A cleared note is stored as NULL and not as an empty text.
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("Obs")), QStringLiteral("NULL"));
    // The payment choice is hidden in an edit, so the type has to stay as it was. The lot, which
    // the test does not touch, stays too.
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("flTipoPagamento")), QStringLiteral("P"));
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("cdLote")), QStringLiteral("7"));
}

TEST_F(FormulariosFinanceiros, ContaCadastradaPelaPesquisaVemNoTipoComOsGruposDele) {
    auto f = abre<TfmrCadFinanceiroIAE>(QStringLiteral("E"), QLatin1Char('I'));
    EXPECT_EQ(f->seNomeConta->vdFormName(), QStringLiteral("fmrCadContaFinanceiraIAE"));
    TfmrCadContaFinanceiraIAE conta;
    conta.setAttribute(Qt::WA_DeleteOnClose, false);
    // The controls of the account form must exist before the handler sets them, and here no search
    // window creates the form.
    conta.GaranteCriacao();
    // The handler is called directly with a form made by hand, in place of the search's button. It
    // must put the new account on the kind of the entry, index 1 for income, and in insert mode.
    f->seNomeContavdOnAfterCreateForm(&conta);
    EXPECT_EQ(conta.rgTipo->ItemIndex(), 1);
    EXPECT_EQ(conta.Operacao(), QLatin1Char('I'));
    TvdQuery grupos(&conexao());
    grupos.SQL() = conta.seGrupoConta->Config.vdSQL;
    grupos.Open();
    // Without this the loop below would pass on an empty list without checking a single group.
    ASSERT_FALSE(grupos.IsEmpty());
    for (grupos.First(); !grupos.Eof(); grupos.Next())
        EXPECT_EQ(grupos.FieldByName(QStringLiteral("Tipo")).AsString().trimmed(), QStringLiteral("Entrada"));
}

TEST_F(FormulariosFinanceiros, ExclusaoPelaTela) {
    auto dados = lista(QStringLiteral("E"), kReceitaAberta);
    // The two E's are different things: the first is the kind, income, and the second is the mode,
    // deletion.
    auto f = abre<TfmrCadFinanceiroIAE>(QStringLiteral("E"), QLatin1Char('E'), dados.get());
    EXPECT_EQ(f->stOperacaoTela->text(), QStringLiteral("RECEITA - EXCLUSÃO"));
    f->Confirma();
    // The reader's text for no row found shows that the entry is gone, and not merely emptied or
    // marked.
    EXPECT_EQ(coluna(kReceitaAberta, QStringLiteral("cdMovFinanceira")), QStringLiteral("<nenhuma linha>"));
}

// ---- the payment -----------------------------------------------------------------------------

TEST_F(FormulariosFinanceiros, DescontoNaParcelaDaNotaMostraPercentualEValorAtual) {
    auto dados = lista(QStringLiteral("S"), kParcelaNota);
    auto f = abre<TfmrCadFinanceiroPagarIAE>(QStringLiteral("S"), QLatin1Char('A'), dados.get());
    EXPECT_EQ(f->stOperacaoTela->text(), QStringLiteral("CONFIRMAÇÃO DE PAGAMENTO"));
    EXPECT_TRUE(f->gbDescontos->isVisibleTo(f.get()));
    EXPECT_EQ(f->stTipo->text(), QStringLiteral("Número da nota"));
    EXPECT_FALSE(f->moValor->isEnabled());
    EXPECT_EQ(f->moValor->text(), QStringLiteral("1.000,00"));
    // With no discount or interest chosen the amount field is locked. The click on rbDesconto
    // below is what allows a value and names the field.
    EXPECT_FALSE(f->moDesconto->isEnabled()) << "\"Não Incluir\" comes chosen";
    f->rbDesconto->click();
    EXPECT_EQ(f->stDesconto->text(), QStringLiteral("Descontos"));
    f->moDesconto->SetValor(50);
    // The exit handler is called directly, in place of moving the focus. Its argument tells which
    // field was edited and so which one is worked out: 50 of 1.000,00 gives 5 percent and a final
    // value of 950,00.
    f->moDescontoExit(f->moDesconto);
    EXPECT_EQ(f->peDesconto->text(), QStringLiteral("5,00000"));
    EXPECT_EQ(f->moValorFinal->text(), QStringLiteral("950,00"));
    f->grab().save(QStringLiteral("/tmp/h142_pagamento_nota.png"));
    f->dtMovimento->SetData(QDate(2025, 12, 3));
    f->Confirma();
    EXPECT_EQ(coluna(kParcelaNota, QStringLiteral("vlMovimento")), QStringLiteral("-950"));
    EXPECT_EQ(coluna(kParcelaNota, QStringLiteral("flSituacao")), QStringLiteral("F"));
    // The note's total follows its instalment: the discount of 50 takes it to 2950, and interest
    // of the same 50 in the next test takes it to 3050.
    EXPECT_EQ(totalAtualNota(), QStringLiteral("2950"));
}

TEST_F(FormulariosFinanceiros, JuroPeloPercentualEPeloValor) {
    auto dados = lista(QStringLiteral("S"), kParcelaNota);
    auto f = abre<TfmrCadFinanceiroPagarIAE>(QStringLiteral("S"), QLatin1Char('A'), dados.get());
    f->dtMovimento->SetData(QDate(2025, 12, 3));
    f->rbJuro->click();
    EXPECT_EQ(f->stDesconto->text(), QStringLiteral("Juros"));
    // First the amount leads: 100 on 1.000,00 shows as 10 percent.
    f->moDesconto->SetValor(100);
    f->moDescontoExit(f->moDesconto);
    EXPECT_EQ(f->peDesconto->text(), QStringLiteral("10,00000"));
    f->peDesconto->SetValor(5);
    // Now the percentage leads, so it is passed as the sender: 5 percent of 1.000,00 replaces the
    // earlier 100 with 50, and the final value becomes 1.050,00. Passing moDesconto here would
    // tell the handler that the amount was edited.
    f->moDescontoExit(f->peDesconto);
    EXPECT_EQ(f->moDesconto->text(), QStringLiteral("50,00"));
    EXPECT_EQ(f->moValorFinal->text(), QStringLiteral("1.050,00"));
    f->Confirma();
    EXPECT_EQ(coluna(kParcelaNota, QStringLiteral("vlMovimento")), QStringLiteral("-1050"));
    EXPECT_EQ(totalAtualNota(), QStringLiteral("3050"));
}

TEST_F(FormulariosFinanceiros, DescontoDoValorTodoAvisaEZeraOsDois) {
    auto dados = lista(QStringLiteral("S"), kParcelaNota);
    auto f = abre<TfmrCadFinanceiroPagarIAE>(QStringLiteral("S"), QLatin1Char('A'), dados.get());
    f->rbDesconto->click();
    // Equal to the whole instalment is already too much, since the discount must be lower than the
    // value. Amount and percentage are both zeroed, so neither keeps a figure the other no longer
    // matches.
    f->moDesconto->SetValor(1000);
    f->moDescontoExit(f->moDesconto);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O valor de desconto tem que ser menor que o valor da nota")});
    EXPECT_EQ(f->moDesconto->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->peDesconto->text(), QStringLiteral("0,00000"));
}

TEST_F(FormulariosFinanceiros, CompletoNaDespesaSemNotaSobeOsGrupos) {
    auto dados = lista(QStringLiteral("S"), kDespesaAberta);
    auto f = abre<TfmrCadFinanceiroPagarIAE>(QStringLiteral("S"), QLatin1Char('A'), dados.get());
    auto nota = lista(QStringLiteral("S"), kParcelaNota);
    // The second form, on an instalment of a note, is there to give the full height. The first has
    // no discount group and must be exactly 73 pixels shorter.
    auto g = abre<TfmrCadFinanceiroPagarIAE>(QStringLiteral("S"), QLatin1Char('A'), nota.get());
    EXPECT_FALSE(f->gbDescontos->isVisibleTo(f.get()));
    EXPECT_EQ(f->height(), g->height() - 73);
    EXPECT_EQ(f->stTipo->text(), QStringLiteral("Conta financeira"));
    EXPECT_EQ(f->seTipo->text(), QStringLiteral("CONSULTORIA"));
    EXPECT_FALSE(f->seLote->isVisibleTo(f.get())) << "only a finishing farm keeps the lot";
    EXPECT_FALSE(f->lbDivida->isVisibleTo(f.get()));
    EXPECT_FALSE(f->moValor->isEnabled());
    f->grab().save(QStringLiteral("/tmp/h142_pagamento_despesa.png"));
    f->dtMovimento->SetData(QDate(2025, 12, 12));
    f->Confirma();
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("vlMovimento")), QStringLiteral("-200"));
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("dtMovimento")), QStringLiteral("2025-12-12"));
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("flSituacao")), QStringLiteral("F"));
    // The lot is hidden on this form, and confirming the payment must not clear it from the row.
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("cdLote")), QStringLiteral("7"));
}

TEST_F(FormulariosFinanceiros, ReparcelarReceitaCanceladoDeixaALinha) {
    auto dados = lista(QStringLiteral("E"), kReceitaAberta);
    auto f = abre<TfmrCadFinanceiroPagarIAE>(QStringLiteral("E"), QLatin1Char('A'), dados.get());
    EXPECT_EQ(f->stOperacaoTela->text(), QStringLiteral("CONFIRMAÇÃO DE RECEBIMENTO"));
    EXPECT_EQ(f->rgFormaPagamento->title(), QStringLiteral(" Recebimento "));
    EXPECT_EQ(f->stEntidade->text(), QStringLiteral("&Comprador"));
    f->rbAPrazo->setChecked(true);
    // Asking for new instalments makes the confirm request a plan for the whole 600. The cancelled
    // plan aborts it, and the entry keeps its amount and stays open. Income is stored with a
    // positive sign, so the row reads 600.
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_DOUBLE_EQ(pedidos[0].valorTotal, 600.0);
    EXPECT_EQ(pedidos[0].tipoMovimento, QLatin1Char('E'));
    EXPECT_EQ(coluna(kReceitaAberta, QStringLiteral("vlMovimento")) + ' ' + coluna(kReceitaAberta, QStringLiteral("flSituacao")),
              QStringLiteral("600 A"));
}

TEST_F(FormulariosFinanceiros, DividaEmKgMostraORotuloEDeixaDigitarOValor) {
    auto dados = lista(QStringLiteral("S"), kDividaKg);
    auto f = abre<TfmrCadFinanceiroPagarIAE>(QStringLiteral("S"), QLatin1Char('A'), dados.get());
    EXPECT_TRUE(f->lbDivida->isVisibleTo(f.get()));
    EXPECT_EQ(f->lbDivida->text(), QStringLiteral("Dívida: 1.500,00 Kg"));
    // The debt is kept in kilos, so the amount in money has to be typed by the user. In the other
    // payment tests the entry already has its value and the field is locked.
    EXPECT_TRUE(f->moValor->isEnabled());
    f->grab().save(QStringLiteral("/tmp/h142_pagamento_kg.png"));
    f->dtMovimento->SetData(QDate(2025, 12, 20));
    f->moValor->SetValor(7350);
    // The messages are added to the failure text because a refused confirm says why in a message
    // and not in the exception.
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(coluna(kDividaKg, QStringLiteral("vlMovimento")), QStringLiteral("-7350"));
    EXPECT_EQ(coluna(kDividaKg, QStringLiteral("flSituacao")), QStringLiteral("F"));
}

TEST_F(FormulariosFinanceiros, CompletoComDataFuturaPerguntaENaoNaoGrava) {
    auto dados = lista(QStringLiteral("S"), kDespesaAberta);
    auto f = abre<TfmrCadFinanceiroPagarIAE>(QStringLiteral("S"), QLatin1Char('A'), dados.get());
    // Tomorrow is worked out from the current date, so the question comes up on whatever day the
    // test runs.
    f->dtMovimento->SetData(QDate::currentDate().addDays(1));
    // The answer is set before the confirm, since the question is asked and answered inside it.
    // With 7 the confirm is given up and the entry stays open.
    resposta = 7;
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral(
                             "Você está confirmando essa operação em data futura. Tem certeza que deseja confirmar?")});
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("flSituacao")), QStringLiteral("A"));
    // The same form is confirmed again with the other answer, which settles the entry. This shows
    // that the first refusal left the window and its data ready for another try.
    resposta = 6;
    f->Confirma();
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("flSituacao")), QStringLiteral("F"));
}

// ---- the filter ------------------------------------------------------------------------------

class FiltroFinanceiroJanela : public Base {
protected:
    // Unlike the forms above, this window gets no list, mode or connection from the test. The kind
    // is set before it is shown, as it decides the captions and is refused when invalid.
    std::unique_ptr<TfmrFiltroMovFinanceira> abre(const QString& tipo) {
        auto f = std::make_unique<TfmrFiltroMovFinanceira>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->DefineOperacao(tipo);
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Joining with || gives NULL as soon as one part is NULL, so each column passes through
    // COALESCE, and the numeric ones are cast to text first. The order is days back, days ahead,
    // situation, account and including the note.
    QString linha() {
        return valor(QStringLiteral("SELECT COALESCE(dias, '-') || ' ' || COALESCE(CAST(DiasDepois AS VARCHAR(5)), '-') || ' ' || "
                                    "COALESCE(flSituacao, '-') || ' ' || COALESCE(CAST(cdConta AS VARCHAR(5)), '-') || ' ' || "
                                    "COALESCE(flIncluiNota, '-') FROM evdFiltroMovFinanceira WHERE cdFiltroMovFinanceira = 1"));
    }
};

TEST_F(FiltroFinanceiroJanela, ZeroParaTrasEQuinzeParaFrenteGravaEFecha) {
    auto f = abre(QStringLiteral("S"));
    EXPECT_TRUE(f->raTodasDatas->isChecked());
    EXPECT_EQ(f->stConta->text(), QStringLiteral("&Tipo de despesa"));
    EXPECT_EQ(f->cbIncluirNota->Caption(), QStringLiteral("Incluir as notas vinculadas a essa despesa"));
    EXPECT_EQ(f->raContaEspecifica->text(), QStringLiteral("apenas do tipo de despesa selecionado abaixo"));
    EXPECT_EQ(f->stNota->text(), QStringLiteral("Nota de compra"));
    // Real key events are sent instead of a setText, because the test is about typing: the first
    // digit must move the choice from all dates to the days.
    QTest::keyClicks(f->Dias, QStringLiteral("0"));
    EXPECT_TRUE(f->raUltimosDias->isChecked()) << "typing the days chooses them";
    QTest::keyClicks(f->DiasDepois, QStringLiteral("15"));
    f->grab().save(QStringLiteral("/tmp/h142_filtro.png"));
    f->btConfirmar->click();
    EXPECT_EQ(linha(), QStringLiteral("0 15 - - N"));
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // The window's own query must show the 15 just written, so whoever reads it after the dialog
    // closes gets the new filter and not the one it opened with.
    EXPECT_EQ(f->qyFiltro->FieldByName(QStringLiteral("DiasDepois")).AsInteger(), 15) << "the row is read again";
}

TEST_F(FiltroFinanceiroJanela, RecusasDeixamODialogoAbertoENadaGravado) {
    auto f = abre(QStringLiteral("E"));
    f->raUltimosDias->click();
    // The days were chosen by the click above, so the text can be set directly. Zero in both
    // directions is no filter and is refused.
    f->Dias->setText(QStringLiteral("0"));
    f->DiasDepois->setText(QStringLiteral("0"));
    f->btConfirmar->click();
    EXPECT_EQ(mensagens.value(0), MsgFiltroDias);
    EXPECT_TRUE(f->isVisible());
    f->raPeriodoData->click();
    f->dtInicial->SetData(QDate(2026, 12, 31));
    f->dtFinal->SetData(QDate(2026, 12, 1));
    f->btConfirmar->click();
    // The window shows the finished sentence, with "inicial" and "final" in place of the two %p
    // marks. Messages pile up across the test, so the index is the number of the refused confirm,
    // counted from 0.
    EXPECT_EQ(mensagens.value(1), QStringLiteral("A data inicial não pode ser maior do que a data final."));
    // Clearing the initial date leaves a valid window with a final date alone. Otherwise the date
    // refusal would come again and hide the one for the blank account.
    f->dtInicial->clear();
    f->raContaEspecifica->click();
    f->btConfirmar->click();
    EXPECT_EQ(mensagens.value(2), MsgFiltroConta);
    f->raNotaEspecifica->click();
    f->btConfirmar->click();
    EXPECT_EQ(mensagens.value(3), MsgFiltroNota);
    // After four refused confirms the row is still as it was: no days, situation or account, and N
    // for the note.
    EXPECT_EQ(linha(), QStringLiteral("- - - - N"));
    EXPECT_TRUE(f->isVisible());
    // Only the final date is a period.
    f->raTodasContas->click();
    f->raPeriodoData->click();
    f->btConfirmar->click();
    // Still four messages: this confirm was accepted, and the row below holds the final date with
    // the initial one NULL.
    EXPECT_EQ(mensagens.size(), 4);
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(CAST(dtInicial AS VARCHAR(10)), '-') || ' ' || CAST(dtFinal AS VARCHAR(10)) "
                                   "FROM evdFiltroMovFinanceira WHERE cdFiltroMovFinanceira = 1")),
              QStringLiteral("- 2026-12-01"));
}

TEST_F(FiltroFinanceiroJanela, ReabreOQueFoiGravadoEAcoplaOsControles) {
    // The row is prepared before the window opens, because the controls are filled from it on
    // opening. It combines '0' days, which count as no day filter, with an open and not overdue
    // situation that shows as item 1.
    conexao().ExecutaComando(QStringLiteral("UPDATE evdFiltroMovFinanceira SET dias = '0', flSituacao = 'A', flAtrasado = 'N', "
                                            "cdConta = 21, flIncluiNota = 'S' WHERE cdFiltroMovFinanceira = 1"));
    auto f = abre(QStringLiteral("S"));
    EXPECT_TRUE(f->raTodasDatas->isChecked()) << "\"0\" days is no day filter";
    EXPECT_EQ(f->Opcoes->ItemIndex(), 1);
    EXPECT_TRUE(f->raContaEspecifica->isChecked());
    EXPECT_EQ(f->seNomeConta->text(), QStringLiteral("CONSULTORIA"));
    EXPECT_TRUE(f->cbIncluirNota->Checked());
    EXPECT_TRUE(f->cbIncluirNota->isEnabled());
    // Going back to all accounts empties the account field and locks the box for the linked notes,
    // so a hidden leftover cannot be confirmed.
    f->raTodasContas->click();
    EXPECT_TRUE(f->seNomeConta->text().isEmpty());
    EXPECT_FALSE(f->cbIncluirNota->isEnabled());
    f->raPeriodoData->click();
    // With the window chosen Dias reads "0", and returning to the days leaves the initial date
    // blank: the half of the period that is not in use holds no filter.
    EXPECT_EQ(f->Dias->text(), QStringLiteral("0"));
    f->raUltimosDias->click();
    EXPECT_TRUE(f->dtInicial->text().trimmed().isEmpty());
    f->dtFinal->SetData(QDate(2026, 12, 31));
    EXPECT_TRUE(f->raPeriodoData->isChecked()) << "editing a date chooses the window";
    // Together with the final date set above, this moves account, situation and period away from
    // their defaults, so the clear button has something to undo in each of them.
    f->raContaEspecifica->click();
    f->Opcoes->SetItemIndex(SituacaoFiltro::Quitadas);
    f->btLimpar->click();
    EXPECT_TRUE(f->raTodasDatas->isChecked());
    EXPECT_TRUE(f->raTodasContas->isChecked());
    EXPECT_EQ(f->Opcoes->ItemIndex(), SituacaoFiltro::Todas);
    EXPECT_TRUE(f->dtFinal->text().trimmed().isEmpty());
}

TEST_F(FiltroFinanceiroJanela, OperacaoInvalidaLevanta) {
    TfmrFiltroMovFinanceira f;
    // The window lives on the stack, so it must not delete itself on closing. It is not shown
    // either: the invalid kind is refused by DefineOperacao itself.
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_THROW(f.DefineOperacao(QStringLiteral("X")), EvdErro);
}

}  // namespace
