// The instalment plan dialog offscreen on the farm database: generation, due dates, the sum,
// the validations, the save and the reopening of a plan, and its opening by the engine.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "data/herd/Financeiro.h"
#include "registrations/TfvdCadFinanceiroParcelasIAE.h"
#include "ui/controls/TvdStaticText.h"
#include "support/BancoFazenda.h"
#include "support/RestauraAplicacao.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStringGrid.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test opens the real dialog on the farm database through abre, fills it with plano, presses
// its buttons and then compares the grid, the messages collected and the rows that movimentos
// reads back.
class ParcelasDialogo : public ::testing::Test {
protected:
    void SetUp() override {
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        // The application gets only the address of the connection, which belongs to the fixture.
        // Members are destroyed in reverse order, so restaura goes before banco while the
        // connection still exists.
        vdAplicacao.SetADOConnection(&banco.Conexao());
        // Answers each message with 1 and records its text, so no message box waits for a user and
        // a test can compare exactly what was said.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    // The handler holds this fixture's address, so it must be removed before the fixture goes
    // away.
    void TearDown() override { DefineRespostaMensagens(nullptr); }

    std::unique_ptr<TfvdCadFinanceiroParcelasIAE> abre(QChar tipo, double total, const QString& nota = QStringLiteral("40"),
                                                       QChar operacao = QLatin1Char('I'), bool suino = false) {
        TPresetsParcelas p;
        p.tipoMovimento = tipo;
        p.operacao = operacao;
        p.conta = QStringLiteral("14");
        p.valorTotal = total;
        p.nota = nota;
        p.dataDocumento = QDate(2024, 1, 31);
        p.suino = suino;
        // The derived dialog is held through its base; QObject's virtual destructor makes that
        // deletion correct.
        std::unique_ptr<TfvdCadFinanceiroParcelasIAE> f(suino ? new TfmrCadFinanceiroParcelasIAE : new TfvdCadFinanceiroParcelasIAE);
        // The unique_ptr deletes the dialog. If closing deleted it too, result() would read freed
        // memory and the object would be destroyed twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        // Presets and connection go in before show, so the dialog has both when it appears.
        f->SetPresets(p);
        f->SetConexao(&banco.Conexao());
        f->show();
        // Lets the events raised by showing the dialog run before a test touches its fields.
        QApplication::processEvents();
        return f;
    }
    // Column 0 holds the due dates and column 1 the values. Row 0 is already the first instalment.
    static QStringList coluna(const TfvdCadFinanceiroParcelasIAE& f, int c) {
        QStringList l;
        for (int r = 0; r < f.sgParcelas->rowCount(); ++r) l << f.sgParcelas->Celula(c, r);
        return l;
    }
    // Fills in the plan but does not generate it. forma 0 means monthly, 1 every so many days and
    // -1 nothing chosen.
    static void plano(TfvdCadFinanceiroParcelasIAE& f, double aPagar, int n, const QDate& primeira, int forma = 0) {
        f.vlAPagar->SetValor(aPagar);
        f.nuParcelas->SetValor(n);
        f.dtParcela->SetData(primeira);
        f.rgParcelas->SetItemIndex(forma);
        // Setting values from code moves no focus, so the handler for leaving the entry value is
        // called by hand.
        f.vlEntradaExit();
    }
    // Describes each saved movement as value, weight, situation and plan, for example "-50 - F sem
    // plano". The order by date puts the entry payment before the instalments.
    QStringList movimentos(const QString& nota) {
        QSqlQuery q = banco.Conexao().Executa(
            QStringLiteral("SELECT vlMovimento, PesoMovimento, flSituacao, cdConfigParcelas FROM evdMovFinanceira WHERE cdNota = ") + nota +
            QStringLiteral(" ORDER BY dtMovimento, cdMovFinanceira"));
        QStringList l;
        while (q.next()) {
            QStringList c;
            // A lone dash stands for NULL, so a movement in weight reads "- -25 A plano": no
            // value, and a weight of -25.
            for (int i = 0; i < 3; ++i) c << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString().trimmed());
            // The plan's key is not predictable, so only its presence is compared.
            c << (q.value(3).isNull() ? QStringLiteral("sem plano") : QStringLiteral("plano"));
            l << c.join(QLatin1Char(' '));
        }
        return l;
    }

    TAmbienteTeste ambiente;
    TBancoFazenda banco{ambiente};
    TRestauraAplicacao restaura;
    QStringList mensagens;
};

TEST_F(ParcelasDialogo, GeraValoresComRestoNaPrimeiraEDatasMensais) {
    auto f = abre(QLatin1Char('E'), 100);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Recebimento à Prazo - Inclusão"));
    plano(*f, 100, 3, QDate(2024, 1, 31));
    f->btGerarParcelas->click();
    // 3 x 33.33 is 99.99, and the cent left over goes to the first instalment.
    EXPECT_EQ(coluna(*f, 1), (QStringList{QStringLiteral("33,34"), QStringLiteral("33,33"), QStringLiteral("33,33")}));
    // Each date is a month after the one before, not after the first: 31 January becomes 29
    // February, as 2024 is a leap year, and from there 29 March, not the 31st.
    EXPECT_EQ(coluna(*f, 0), (QStringList{QStringLiteral("31/01/2024"), QStringLiteral("29/02/2024"), QStringLiteral("29/03/2024")}));
    EXPECT_EQ(f->vlSomaParcelas->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f->vlSomaParcelas->palette().color(QPalette::WindowText), QColor(Qt::black));
    // A cell changed by hand: the sum no longer matches and shows red.
    f->sgParcelas->SetCelula(1, 2, QStringLiteral("30,00"));
    // SetCelula is followed by an explicit refresh: 33.34 + 33.33 + 30.00 = 96.67.
    f->AtualizaSomaParcelas();
    EXPECT_EQ(f->vlSomaParcelas->text(), QStringLiteral("96,67"));
    EXPECT_EQ(f->vlSomaParcelas->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Drops anything said so far, so that the comparison below sees only the answer to the
    // confirmation.
    mensagens.clear();
    f->btConfirmar->click();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A soma das parcelas (96,67) deve ser igual ao valor parcelado (100,00).")});
    // The refusal comes before any row is written.
    EXPECT_TRUE(movimentos(QStringLiteral("40")).isEmpty());
}

// A new plan starts with the entry's whole value to split (its sum beside it); without a value
// to split it starts empty, as before.
TEST_F(ParcelasDialogo, ValorAParcelarComecaNoValorDoLancamento) {
    auto f = abre(QLatin1Char('S'), 1234.5);
    EXPECT_EQ(f->stValorAPagar->text(), QStringLiteral("Valor a parcelar"));
    EXPECT_EQ(f->vlAPagar->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(f->vlSomatorio->text(), QStringLiteral("1.234,50"));
    // The picture is taken only when the variable names a folder; an ordinary run writes no file.
    if (const QString pasta = qEnvironmentVariable("MIREL_CAPTURA"); !pasta.isEmpty())
        EXPECT_TRUE(f->grab().save(pasta + QStringLiteral("/parcelas_valor_inicial.png")));
    // plano is not used here because it would overwrite the value to split, and that starting
    // value is what the test is about: 1234.50 / 2 = 617.25.
    f->nuParcelas->SetValor(2);
    f->dtParcela->SetData(QDate(2024, 2, 1));
    f->rgParcelas->SetItemIndex(0);
    f->btGerarParcelas->click();
    EXPECT_EQ(coluna(*f, 1), (QStringList{QStringLiteral("617,25"), QStringLiteral("617,25")}));
    // With a total of 0 there is nothing to propose, and the field stays at 0.
    auto g = abre(QLatin1Char('S'), 0);
    EXPECT_EQ(g->vlAPagar->GetValor(), 0);
}

TEST_F(ParcelasDialogo, NumeroDeDiasEscolheACadaNDias) {
    auto f = abre(QLatin1Char('S'), 0);
    // Nothing is chosen at first, so the change seen below can only come from typing the days.
    EXPECT_EQ(f->rgParcelas->ItemIndex(), -1);
    f->nuDias->setText(QStringLiteral("15"));
    EXPECT_EQ(f->rgParcelas->ItemIndex(), 1);
    // The 15 days typed above stay in place, as plano does not touch them.
    plano(*f, 90, 3, QDate(2024, 2, 1), 1);
    f->btGerarParcelas->click();
    // 1 February plus 15 days is the 16th, and 15 more, past 29 February, is 2 March.
    EXPECT_EQ(coluna(*f, 0), (QStringList{QStringLiteral("01/02/2024"), QStringLiteral("16/02/2024"), QStringLiteral("02/03/2024")}));
    EXPECT_FALSE(f->vlTotal->isVisibleTo(f.get()));  // no document total to match
}

TEST_F(ParcelasDialogo, ValidacoesDoPlano) {
    // One way of filling in the plan and the single message it must bring. An empty QDate leaves
    // the date field blank.
    struct Caso {
        const char* nome;
        double entrada;
        QDate dtEntrada;
        double aPagar;
        int n;
        QDate primeira;
        int forma;
        const char* mensagem;
    };
    // Each case fails one rule against a document total of 100. In the first, 10 + 90 adds up and
    // only the entry date is missing; in the last, 0 + 90 falls short of 100. The case with zero
    // days works because nobody fills in nuDias.
    const Caso casos[] = {
        {"entrada sem data", 10, {}, 90, 1, QDate(2024, 2, 1), 0, "O campo \"Data do recebimento\" deve ser preenchido."},
        {"data de entrada sem valor", 0, QDate(2024, 2, 1), 100, 1, QDate(2024, 2, 1), 0,
         "O campo \"Valor de entrada\" deve ser preenchido. Para gerar parcelas sem entrada, não preencha o campo \"Data do recebimento\"."},
        {"sem valor a parcelar", 0, {}, 0, 1, QDate(2024, 2, 1), 0, "Você deve informar o valor do campo \"valor a parcelar\" para fazer o parcelamento."},
        {"sem primeira data", 0, {}, 100, 2, {}, 0, "Você deve informar a data da 1ª parcela."},
        {"sem forma das demais", 0, {}, 100, 2, QDate(2024, 2, 1), -1, "Você deve selecionar a forma de pagamento das demais parcelas."},
        {"a cada zero dias", 0, {}, 100, 2, QDate(2024, 2, 1), 1, "Você deve informar o dia de cada parcela."},
        {"soma diferente do total", 0, {}, 90, 1, QDate(2024, 2, 1), 0,
         "A soma do valor de entrada e das parcelas deve ser igual ao valor total (100,00)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto f = abre(QLatin1Char('E'), 100);
        // An entry of 0 is not typed at all, so the field stays as the dialog opened it.
        if (c.entrada > 0) f->vlEntrada->SetValor(c.entrada);
        f->dtEntrada->SetData(c.dtEntrada);
        // Comes after the entry fields, because plano ends by running the handler for leaving the
        // entry value.
        plano(*f, c.aPagar, c.n, c.primeira, c.forma);
        mensagens.clear();
        f->btConfirmar->click();
        // Comparing the whole list also proves that the dialog stops at the first problem instead
        // of piling up messages.
        EXPECT_EQ(mensagens, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_NE(f->result(), QDialog::Accepted);
    }
    // All the cases share note 40, so one look at the end covers them.
    EXPECT_TRUE(movimentos(QStringLiteral("40")).isEmpty());
}

TEST_F(ParcelasDialogo, GravaEntradaEParcelasPorTipoEDivida) {
    // divida 0 is a debt in money and 1 in weight; suino opens the derived dialog.
    struct Caso {
        const char* nome;
        QChar tipo;
        int divida;
        bool suino;
        QStringList esperado;
    };
    // The entry is saved as settled (F) and outside the plan, the instalments as open (A) and tied
    // to it. Money going out is negative. With a debt in weight the instalments move to the weight
    // column, while the entry stays in money.
    const Caso casos[] = {
        {"recebimento em dinheiro", QLatin1Char('E'), 0, false,
         {QStringLiteral("50 - F sem plano"), QStringLiteral("25 - A plano"), QStringLiteral("25 - A plano")}},
        {"pagamento em dinheiro", QLatin1Char('S'), 0, true,
         {QStringLiteral("-50 - F sem plano"), QStringLiteral("-25 - A plano"), QStringLiteral("-25 - A plano")}},
        {"pagamento em peso", QLatin1Char('S'), 1, false,
         {QStringLiteral("-50 - F sem plano"), QStringLiteral("- -25 A plano"), QStringLiteral("- -25 A plano")}},
    };
    int nota = 40;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets a note of its own, from 41 on, so its rows don't mix with those of the
        // case before.
        const QString cdNota = QString::number(++nota);
        // Outgoing entries arrive with a negative total, yet the fields below are filled with
        // positive amounts.
        auto f = abre(c.tipo, c.tipo == QLatin1Char('E') ? 100 : -100, cdNota, QLatin1Char('I'), c.suino);
        f->rgDivida->SetItemIndex(c.divida);
        // The handler is called by hand after the choice is set from code.
        f->rgDividaClick();
        f->dtEntrada->SetData(QDate(2024, 1, 31));
        f->vlEntrada->SetValor(50);
        // The 50 of the entry plus 2 x 25 make up the total of 100.
        plano(*f, 50, 2, QDate(2024, 2, 29), 0);
        mensagens.clear();
        f->btConfirmar->click();
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f->result(), QDialog::Accepted);
        EXPECT_EQ(movimentos(cdNota), c.esperado);
        // The plan keeps the amount split as a positive number, also for payments.
        EXPECT_EQ(ValorTexto(banco.Conexao(), QStringLiteral("SELECT vlAPagar FROM evdMovFinanceiraConfigParcelas WHERE cdNota = ") + cdNota),
                  QStringLiteral("50"));
    }
}

TEST_F(ParcelasDialogo, ReabertoMostraSoAsParcelasEGravaAEntradaUmaVez) {
    {
        // This first dialog lives in its own block, so it is gone before the plan is opened again.
        auto f = abre(QLatin1Char('S'), -100, QStringLiteral("45"));
        f->dtEntrada->SetData(QDate(2024, 1, 31));
        f->vlEntrada->SetValor(40);
        plano(*f, 60, 2, QDate(2024, 2, 29), 0);
        f->btConfirmar->click();
        ASSERT_EQ(f->result(), QDialog::Accepted);
    }
    auto f = abre(QLatin1Char('S'), -100, QStringLiteral("45"), QLatin1Char('A'));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Pagamento à Prazo - Alteração"));
    EXPECT_EQ(f->vlEntrada->GetValor(), 40);
    EXPECT_EQ(f->dtEntrada->GetData(), QDate(2024, 1, 31));
    // Three movements were saved, but the entry is not counted as an instalment.
    EXPECT_EQ(f->nuParcelas->GetValor(), 2);
    EXPECT_EQ(coluna(*f, 1), (QStringList{QStringLiteral("30,00"), QStringLiteral("30,00")}));
    // 40 of entry plus 2 x 30.
    EXPECT_EQ(f->vlSomatorio->text(), QStringLiteral("100,00"));
    f->btConfirmar->click();
    ASSERT_EQ(f->result(), QDialog::Accepted);
    // Confirming without a change must leave the same three rows. A second row of -40 would mean
    // that the entry had been saved again.
    EXPECT_EQ(movimentos(QStringLiteral("45")),
              (QStringList{QStringLiteral("-40 - F sem plano"), QStringLiteral("-30 - A plano"), QStringLiteral("-30 - A plano")}));
}

// Here the engine opens the dialog itself and waits for it, so the test can only act from inside
// the dialog's event loop.
TEST_F(ParcelasDialogo, AbertoPeloMotorCanceladoParaOSalvamento) {
    // Queued before the call that blocks; it fires once the dialog runs its loop. The cast gives
    // null for any other window, and then nothing is pressed.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<TfvdCadFinanceiroParcelasIAE*>(QApplication::activeModalWidget())) d->btCancelar->click();
    });
    // Cancelling has to reach the caller as an exception, so that the save in progress stops
    // instead of going on without a plan.
    EXPECT_THROW(mrFinanceiro.ExecutaComLote(banco.Conexao(), QStringLiteral("N"), QStringLiteral("46"), QStringLiteral("14"), {},
                                             QStringLiteral("I"), QStringLiteral("P"), {}, {}, 80, QDate(2024, 1, 31)),
                 EAbortSilencioso);
    EXPECT_TRUE(movimentos(QStringLiteral("46")).isEmpty());
}

}  // namespace
