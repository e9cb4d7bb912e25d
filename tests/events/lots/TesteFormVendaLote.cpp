// The lot sale load as a user fills it: the balance a lot already in the load still offers,
// the total and individual weights, the declassified piglets' sale, the checks of the confirm
// and the date change that re-checks every row.
#include "LoteFormTeste.h"

#include "core/app/RegistroFormularios.h"
#include "core/herd/Integradora.h"
#include "events/lots/TfmrCadVendaLoteIAE.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>

namespace {

// The expected messages name these lots L10 and L11, so the codes and those texts go together.
constexpr int kLoteA = 10, kLoteB = 11;

// A variant that refuses one lot, as a customer variant may.
class TVendaLoteRecusaLote : public TfmrCadVendaLoteIAE {
public:
    // Returning 0 refuses the row and 1 lets it in. The refusal gives no message of its own, which
    // the test of this variant depends on.
    int ValidaLinhaLote(const QString& cdLote, const QString&, const QString&, const QString&, QChar) override {
        return cdLote == QString::number(kLoteB) ? 0 : 1;
    }
};

// Each test creates its own lots, opens the form with abre and drives its handlers directly. The
// integrator's name lives in the shared farm context, so it is saved and put back around each
// test.
class FormVendaLote : public TTesteFormLote {
protected:
    void SetUp() override {
        TTesteFormLote::SetUp();
        // The registry is static and outlives a single test, so each class is registered just
        // once, however many tests run.
        if (!TRegistroFormularios::Registrada(QStringLiteral("TfmrCadVendaLoteIAE")))
            TRegistroFormularios::RegisterClass(QStringLiteral("TfmrCadVendaLoteIAE"), [](QWidget* dono) -> QWidget* {
                return new TfmrCadVendaLoteIAE(dono);
            });
        if (!TRegistroFormularios::Registrada(QStringLiteral("TVendaLoteRecusaLote")))
            TRegistroFormularios::RegisterClass(QStringLiteral("TVendaLoteRecusaLote"), [](QWidget* dono) -> QWidget* {
                // The variant declares no constructor and does not inherit the one taking an
                // owner, so it is created bare and given its parent afterwards.
                auto* f = new TVendaLoteRecusaLote;
                f->setParent(dono);
                return f;
            });
        // Kept for TearDown, because one test replaces the integrator.
        nmIntegradora = ContextoGranja.nmIntegradora;
    }
    void TearDown() override {
        // Put back before the base class takes the environment down; otherwise the rules of the
        // changed integrator would reach the tests that follow.
        ContextoGranja.nmIntegradora = nmIntegradora;
        TTesteFormLote::TearDown();
    }
    // May return null, so the tests assert the form before using it.
    std::unique_ptr<TfmrCadVendaLoteIAE> abre(int fase = 6, const char* classe = "TfmrCadVendaLoteIAE") {
        auto f = abreMovimento<TfmrCadVendaLoteIAE>(classe, 'I', fase);
        if (f) {
            // Setting the date in code moves no focus, so the enter handler is called by hand, as
            // if the user had gone into the field.
            f->daMovimentacao->SetData(kHoje);
            f->daMovimentacaoEnter();
        }
        return f;
    }
    // The lot and quantity in the panel, then the add button.
    void adiciona(TfmrCadVendaLoteIAE& f, int cdLote, int quantidade) {
        // Lot 0 leaves the lot already in the panel, for a lot chosen beforehand or one the form
        // fixes itself.
        if (cdLote) escolhe(f.seLote, cdLote);
        f.qtAnimais->SetValor(quantidade);
        f.btAddAnimalClick();
    }
    QString nmIntegradora;
};

TEST_F(FormVendaLote, SaldoOferecidoDescontaAsLinhasDoMesmoLote) {
    lote(kLoteA, 6, QDate(2025, 5, 1), 40);
    auto f = abre();
    ASSERT_TRUE(f);
    // Compared in upper case, so the capitals used on the screen do not matter.
    EXPECT_EQ(f->stOperacaoTela->text().toUpper(), QStringLiteral("VENDA - INCLUSÃO"));
    adiciona(*f, kLoteA, 25);
    ASSERT_EQ(f->cdsGLote.Visiveis(), 1);
    EXPECT_TRUE(f->seLote->text().isEmpty());
    EXPECT_EQ(f->lqtAnimais->text(), QStringLiteral("Quantidade: 25"));

    escolhe(f->seLote, kLoteA);
    // The lot has 40 and the row in the load already takes 25, which leaves 15 although nothing
    // has been saved yet.
    EXPECT_EQ(f->GetSaldo(), 15);
    EXPECT_TRUE(f->lbSaldo->text().contains(QStringLiteral("15"))) << f->lbSaldo->text().toStdString();
    mensagens.clear();
    // 16 is the first quantity over the balance. The refused row must not enter, so the grid still
    // shows one row.
    EXPECT_THROW(adiciona(*f, 0, 16), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A quantidade deve ser menor ou igual ao saldo do lote (15 leitões).")});
    EXPECT_EQ(f->cdsGLote.Visiveis(), 1);

    f->PosicionaLinha(0);
    // Removing the row gives its 25 back, and the panel, where the lot is still selected, must
    // show 40 at once. Adding all 40 then proves that the limit itself is accepted.
    f->btExcluirClick();
    EXPECT_EQ(f->cdsGLote.Visiveis(), 0);
    EXPECT_EQ(f->GetSaldo(), 40);
    EXPECT_NO_THROW(adiciona(*f, kLoteA, 40)) << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(FormVendaLote, LinhaRecusadaPelaVarianteNaoEntraNemAvisa) {
    lote(kLoteA, 6, QDate(2025, 5, 1), 40);
    lote(kLoteB, 6, QDate(2025, 5, 1), 30);
    auto f = abre(6, "TVendaLoteRecusaLote");
    ASSERT_TRUE(f);
    mensagens.clear();
    // The row is aborted by exception but with no message, and the panel is emptied, so that the
    // next lot starts from a clean entry. Lot 10, which the variant accepts, then goes in as
    // usual.
    EXPECT_THROW(adiciona(*f, kLoteB, 5), EAbortSilencioso);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->cdsGLote.Visiveis(), 0);
    EXPECT_TRUE(f->seLote->text().isEmpty());
    EXPECT_NO_THROW(adiciona(*f, kLoteA, 5));
    EXPECT_EQ(f->cdsGLote.Visiveis(), 1);
}

TEST_F(FormVendaLote, PesoTotalEPesosIndividuais) {
    lote(kLoteA, 6, QDate(2025, 5, 1), 40);
    lote(kLoteB, 6, QDate(2025, 5, 1), 30);
    auto f = abre();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->Peso->isHidden());
    adiciona(*f, kLoteA, 30);
    adiciona(*f, kLoteB, 20);
    // 1000 kg over 30 + 20 head is 20 kg each.
    f->PesoTotal->SetValor(1000);
    EXPECT_NO_THROW(f->PesoTotalExit());
    EXPECT_EQ(f->lbPesoTotal->text(), QStringLiteral("Peso médio: 20,00 kg"));

    // From here the weight belongs to the rows: the row field appears and the total is locked,
    // since it becomes the sum of the rows.
    f->cbPeso->SetChecked(true);
    EXPECT_EQ(f->PesoIndividual(), 1);
    EXPECT_FALSE(f->Peso->isHidden());
    EXPECT_FALSE(f->PesoTotal->isEnabled());
    // In the order the rows were added: the 30 head of lot 10, then the 20 of lot 11.
    const double pesos[] = {600, 450};
    for (int i = 0; i < 2; ++i) {
        f->PosicionaLinha(i);
        // Opens the row in the panel. The grid is locked meanwhile, so the row being edited cannot
        // change under the user.
        f->btEditarClick();
        ASSERT_TRUE(f->EditandoLinha());
        EXPECT_FALSE(f->gridLote->isEnabled());
        f->Peso->SetValor(pesos[i]);
        // With a row in edit, the add button stores the change in that row; the load still has two
        // rows afterwards.
        ASSERT_NO_THROW(f->btAddAnimalClick()) << mensagens.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(f->cdsGLote.Visiveis(), 2);
    // 600 + 450 = 1050 kg, and over the same 50 head the mean rises to 21 kg.
    EXPECT_DOUBLE_EQ(f->PesoTotal->GetValor(), 1050);
    EXPECT_FALSE(f->PesoTotal->isEnabled());
    EXPECT_EQ(f->lbPesoTotal->text(), QStringLiteral("Peso médio: 21,00 kg"));
    EXPECT_EQ(f->lqtAnimais->text(), QStringLiteral("Quantidade: 50"));
}

TEST_F(FormVendaLote, DesclassificadosSemCausaComLoteFixoELimiteDe200Kg) {
    // The declassified piglets are kept in a lot with a fixed code. It must exist with stock
    // before the form opens, because the form selects it by itself and locks the field.
    r.InsereLoteComDatas(-2001, QStringLiteral("DESCLASSIFICADOS"), QStringLiteral("7"));
    movimento(-2001, 7, QStringLiteral("C"), QDate(2025, 5, 1), 12);
    auto f = abre(7);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->stOperacaoTela->text().toUpper(), QStringLiteral("VENDA DE DESCLASSIFICADO - INCLUSÃO"));
    EXPECT_TRUE(f->seCausa->isHidden());
    EXPECT_EQ(f->TipoVenda(), QLatin1Char('L'));
    EXPECT_FALSE(f->seLote->isEnabled());
    // The qualified name calls the base class's version, even if the method is overridden further
    // down.
    EXPECT_EQ(f->TfmrCadCompraVendaBaseIAE::PegaCodigoLote(), QStringLiteral("-2001"));
    adiciona(*f, 0, 5);
    ASSERT_EQ(f->cdsGLote.Visiveis(), 1);
    // the fixed lot stays after the row, its balance less the row
    EXPECT_EQ(f->seLote->text().trimmed(), QStringLiteral("DESCLASSIFICADOS"));
    // 12 in stock less the 5 in the row.
    EXPECT_EQ(f->GetSaldo(), 7);
    // 1100 kg over 5 head is 220 kg each, above the limit of 200; the 900 kg tried afterwards
    // gives 180 and passes.
    f->PesoTotal->SetValor(1100);
    f->PesoTotal->setFocus();
    mensagens.clear();
    EXPECT_THROW(f->PesoTotalExit(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Peso médio dos leitões: você registrou um valor de 220 kg. O valor máximo "
                                                    "permitido é de 200 kg.")});
    // The focus has to stay on the refused field. A null focus widget is accepted too, for a run
    // in which no window of the application has the focus.
    EXPECT_TRUE(f->PesoTotal->hasFocus() || QApplication::focusWidget() == nullptr);
    f->PesoTotal->SetValor(900);
    EXPECT_NO_THROW(f->PesoTotalExit());
}

TEST_F(FormVendaLote, LeitaoDesclassificadoNaCrecheExigeACausa) {
    lote(kLoteA, 4, QDate(2025, 5, 1), 40);
    auto f = abre(4);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->seCausa->isHidden());
    // The index is set and the click handler run by hand, which together stand for the user's
    // choice of the second sale type.
    f->rgTipoVenda->SetItemIndex(1);
    f->rgTipoVendaClick();
    EXPECT_EQ(f->TipoVenda(), QLatin1Char('L'));
    EXPECT_FALSE(f->seCausa->isHidden());
    // The cause is marked as required at the moment it is shown, and the add below must be refused
    // for lack of it.
    EXPECT_TRUE(f->stCausa->vdRequiredField());
    mensagens.clear();
    EXPECT_THROW(adiciona(*f, kLoteA, 5), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.first().contains(QStringLiteral("Causa"))) << mensagens.first().toStdString();
    EXPECT_EQ(f->cdsGLote.Visiveis(), 0);
}

TEST_F(FormVendaLote, ConfirmacaoRecusaCargaVaziaLotePendenteEEdicaoAberta) {
    lote(kLoteA, 6, QDate(2025, 5, 1), 40);
    lote(kLoteB, 6, QDate(2025, 5, 1), 30);
    auto f = abre();
    ASSERT_TRUE(f);
    // The list is cleared once for the three refusals, so the final comparison also checks their
    // order.
    mensagens.clear();
    EXPECT_THROW(f->ValidaCamposObrigatorios(), EAbortSilencioso);
    adiciona(*f, kLoteA, 10);
    escolhe(f->seLote, kLoteB);
    // The answer the test gives to the question about the lot left in the panel; with it the
    // confirm stops.
    resposta = 7;
    EXPECT_THROW(f->ValidaCamposObrigatorios(), EAbortSilencioso);
    // Takes the pending lot out of the panel, so that the next confirm gets as far as the row open
    // for edit.
    f->LimpaLinhaLote();
    f->PosicionaLinha(0);
    f->btEditarClick();
    EXPECT_THROW(f->ValidaCamposObrigatorios(), EAbortSilencioso);
    EXPECT_EQ(mensagens, (QStringList{QStringLiteral("Você precisa adicionar pelo menos 1 animal a venda\r\nSe deseja remover toda "
                                                     "a carga use a exclusão da tela anterior"),
                                      QStringLiteral("Você selecionou o Lote L11 mas não confirmou, deseja continuar?"),
                                      QStringLiteral("Antes de confirmar você precisa concluir a alteração do Lote L10")}));
}

TEST_F(FormVendaLote, IntegradoraPollentaExigeADataDaNotaEDesclassificadosParaOComprador60) {
    ContextoGranja.nmIntegradora = QStringLiteral("pollenta");
    // The invoice is dated 30 May, while abre has put kHoje on the load; the two differ, and this
    // is what the first refusal is about.
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoNota, cdEntidade) "
                             "VALUES (75, 1, 'N-75', '2025-05-30', 1000, 'E', %1)")
                  .arg(kEntidade));
    lote(kLoteA, 6, QDate(2025, 5, 1), 40);
    auto f = abre();
    ASSERT_TRUE(f);
    adiciona(*f, kLoteA, 10);
    ASSERT_EQ(f->seNota->PesquisaCodigo(QStringLiteral("75")), 0);
    mensagens.clear();
    EXPECT_THROW(f->ValidaCamposObrigatorios(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A data de venda dos leitões deve ser igual à data da nota fiscal (30/05/25).")});
    f->daMovimentacao->SetData(QDate(2025, 5, 30));
    mensagens.clear();
    EXPECT_NO_THROW(f->ValidaCamposObrigatorios()) << mensagens.join(QLatin1Char('|')).toStdString();
    // buyer 60 takes declassified piglets only
    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (60, 'FRIGORIFICO 60', 'A')"));
    // With the invoice gone, the date rule has nothing to compare, and the buyer's rule is checked
    // by itself.
    f->seNota->Clear();
    escolhe(f->seEntidade, 60);
    EXPECT_THROW(f->ValidaCamposObrigatorios(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Apenas leitões desclassificados podem ser vendidos para \"FRIGORIFICO 60\".")});
    // The same load passes once the sale is of declassified piglets; the row added before the
    // change of type stays in it.
    f->rgTipoVenda->SetItemIndex(1);
    f->rgTipoVendaClick();
    mensagens.clear();
    EXPECT_NO_THROW(f->ValidaCamposObrigatorios()) << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(FormVendaLote, DataAntesDaEntradaDeUmLoteReverificaTodasAsLinhas) {
    lote(kLoteA, 6, QDate(2025, 5, 1), 40);
    lote(kLoteB, 6, QDate(2025, 5, 20), 30);
    auto f = abre();
    ASSERT_TRUE(f);
    adiciona(*f, kLoteA, 10);
    adiciona(*f, kLoteB, 5);
    // Leaves the panel half filled, with lot 10 and a quantity of 3, to show that the check of the
    // rows does not disturb what the user was typing.
    escolhe(f->seLote, kLoteA);
    f->qtAnimais->SetValor(3);
    f->daMovimentacaoEnter();
    // 10 May suits lot 10, in since the 1st, but not lot 11, which came in on the 20th. A check of
    // the panel's lot alone would let this date through.
    f->daMovimentacao->SetData(QDate(2025, 5, 10));
    mensagens.clear();
    EXPECT_THROW(f->daMovimentacaoExit(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A data de entrada do lote \"L11\" na terminação foi 20/05/25.\r\rVocê está "
                                                    "tentando registrar uma operação com data anterior.")});
    // After the abort the form must be usable again: enabled, with no row left in edit, the grid
    // unlocked and the panel as it was before the check.
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(f->EditandoLinha());
    EXPECT_EQ(f->TfmrCadCompraVendaBaseIAE::PegaCodigoLote(), QString::number(kLoteA));
    EXPECT_EQ(f->qtAnimais->GetValorInteiro(), 3);
    EXPECT_TRUE(f->gridLote->isEnabled());
    EXPECT_TRUE(f->daMovimentacao->hasFocus() || QApplication::focusWidget() == nullptr);
    // a date inside both lots' lives passes and keeps the panel
    f->daMovimentacao->SetData(QDate(2025, 5, 25));
    EXPECT_NO_THROW(f->daMovimentacaoExit()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->qtAnimais->GetValorInteiro(), 3);
    EXPECT_EQ(f->cdsGLote.Visiveis(), 2);
}

TEST_F(FormVendaLote, TelaDaTerminacaoComTipificacaoEGta) {
    // Set before the form is opened, because the classification group is expected to be visible
    // from the start.
    ContextoGranja.DefineFlag(QStringLiteral("flTipificacaoCarcaca"), QStringLiteral("S"));
    lote(kLoteA, 6, QDate(2025, 5, 1), 40);
    lote(kLoteB, 6, QDate(2025, 5, 1), 30);
    auto f = abre();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->gbTipificacao->isHidden());
    EXPECT_TRUE(f->gbGTA->isHidden());
    // Checking the box is enough to show the group; no click handler is called here.
    f->cbGTA->SetChecked(true);
    EXPECT_FALSE(f->gbGTA->isHidden());
    EXPECT_FALSE(f->gbRetiradaRacao->isHidden());
    EXPECT_FALSE(f->daCarrega->isHidden());
    adiciona(*f, kLoteA, 30);
    adiciona(*f, kLoteB, 20);
    // 5500 kg over 50 head is 110 kg each, accepted on leaving the field.
    f->PesoTotal->SetValor(5500);
    f->PesoTotalExit();
    f->moValor->SetValor(40000);
    captura(f.get(), QStringLiteral("venda_lote_terminacao"));
    f->cbGTA->SetChecked(false);
    EXPECT_TRUE(f->gbGTA->isHidden());
}

}  // namespace

#include <QTest>

namespace {

// After the lot is typed and found, Tab and Enter go on down the entry column: the date
// stands above the lot and is never where the focus lands.
TEST_F(FormVendaLote, TabDepoisDoLoteSegueParaAQuantidade) {
    lote(kLoteA, 6, QDate(2025, 5, 1), 40);
    auto f = abre();
    ASSERT_TRUE(f);
    // The window has to be shown and its events handled, as keyboard focus does not move among the
    // fields of a hidden form.
    f->show();
    QApplication::processEvents();
    mensagens.clear();
    for (const Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(tecla == Qt::Key_Tab ? "Tab" : "Enter");
        // Emptied so that the second round, with Enter, has to find the lot again and does not
        // pass on what Tab left behind.
        f->seLote->Clear();
        f->daMovimentacao->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // The first Tab leaves the date and must arrive at the lot; the key under test is the one
        // pressed inside the lot field.
        QTest::keyClick(f->daMovimentacao, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f->seLote);
        QTest::keyClicks(f->seLote, QString::number(kLoteA));
        QTest::keyClick(f->seLote, tecla);
        QApplication::processEvents();
        // The typed code 10 has been resolved to the lot's name by the time the focus moves on.
        EXPECT_EQ(f->seLote->text().trimmed(), QStringLiteral("L10"));
        EXPECT_EQ(QApplication::focusWidget(), f->qtAnimais)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nada");
    }
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    // The picture is saved just when the environment names a folder for it; otherwise the test
    // writes no file.
    if (const QString pasta = qEnvironmentVariable("MIREL_CAPTURA"); !pasta.isEmpty())
        EXPECT_TRUE(f->grab().save(pasta + QStringLiteral("/venda_lote_tab_quantidade.png")));
}

}  // namespace
