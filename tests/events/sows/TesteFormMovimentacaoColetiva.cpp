// The collective piglet movement: its typing rules without a window, and the window on the
// herd fixture opened from the hub: what one confirm writes for each changed sow, the
// all-or-nothing write, the filters that ask before dropping typed values and the typing
// mode kept between openings.
#include "MaternidadeFormTeste.h"

#include "core/text/MensagensMr.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "data/herd/mrCustomSQL.h"
#include "events/hub/TfmrManejo.h"
#include "tests/events/hub/ManejoTeste.h"
#include "support/RestauraAplicacao.h"
#include "events/sows/MovimentacaoColetivaRegras.h"
#include "events/sows/TfmrCadMovimentacaoColetivaI.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/main/fmrMenu.h"

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>

namespace {

using TForm = TfmrCadMovimentacaoColetivaI;
using TDigitacao = TGradeMovimentacaoColetiva::TDigitacao;

// ---- the typing rules -----------------------------------------------------------------

class GradeColetiva : public TTesteFormMaternidade {
protected:
    // The sows listed with their balances.
    TGradeMovimentacaoColetiva grade(const QList<int>& saldos) {
        // The counter is raised before it is used, so ids start at GC1 and farrowing days at 1
        // May; day 0 would be an invalid QDate. A list of {20, 10} gives GC1 with 20 piglets,
        // farrowed on the 1st, and GC2 with 10, farrowed on the 2nd. More than 31 balances would
        // run past the end of May.
        int i = 0;
        for (int s : saldos) {
            ++i;
            ninhada(QStringLiteral("GC%1").arg(i), QDate(2025, 5, i), s);
        }
        TvdQuery q(&r.Conexao());
        // The query dies when this helper returns while the tests go on using the grid, so Carrega
        // has to take what it needs from q here; a grid that read from the query later would find
        // it gone.
        mrSQLFirebird.AbreMovimentacaoColetiva(q, {}, {}, {});
        TGradeMovimentacaoColetiva g;
        g.Carrega(q, kHoje);
        return g;
    }
    // Renders a refusal as the text the user would read, with its parameters filled in, and an
    // accepted value as an empty string, so a case table can state both outcomes in one column.
    static QString recusa(const TRecusaColetiva& r) { return r.Recusada() ? SubstituiParametros(r.mensagem, r.valores) : QString(); }
};

// The cases run in order on the same row and each starts from what the one before left. A refused
// value must leave the row untouched: 29 is turned down and the row stays at 27 and 0, 28 is taken
// and gives 28 and +1, and the next two refusals still show 28 and +1.
TEST_F(GradeColetiva, LimitesDoSaldoNovoEDaDiferenca) {
    TGradeMovimentacaoColetiva g = grade({27});
    const int i = g.LinhaDaMatriz(QString::number(inteiro(QStringLiteral("SELECT cdMatriz FROM emrMatriz WHERE Id1 = 'GC1'"))));
    // A sow that is not listed gives a negative index, so the test has to stop here before using
    // it as a row number.
    ASSERT_GE(i, 0);
    ASSERT_EQ(g.Linha(i).Saldo, 27);
    // The receptor's balance quoted is the stored 27, even in the third case, where the new
    // balance already stands at 28.
    const QString acima = QStringLiteral("Não pode haver mais que 28 leitões para uma Matriz. A Matriz receptora tem atualmente 27 leitões.");
    struct Caso {
        const char* nome;
        TDigitacao modo;
        int valor;
        QString mensagem;
        int saldoNovo, diferenca;
    } casos[] = {
        {"new balance 29", TDigitacao::SaldoNovo, 29, acima, 27, 0},
        {"new balance 28", TDigitacao::SaldoNovo, 28, {}, 28, 1},
        {"difference +2", TDigitacao::Diferenca, 2, acima, 28, 1},
        {"difference -28", TDigitacao::Diferenca, -28, QStringLiteral("A quantidade deve ser menor ou igual ao saldo da matriz \"GC1\" (27 leitões)."), 28, 1},
        {"difference -27", TDigitacao::Diferenca, -27, {}, 0, -27},
    };
    // In difference mode the value counts from the stored balance of 27, not from the new balance
    // of 28 left by the second case: +2 gives 29 and breaks the bound of 28, -28 gives -1 and is
    // refused, -27 gives exactly 0 and passes. Counted from 28, the -28 would have been accepted.
    for (const Caso& c : casos) {
        g.SetDigitacao(c.modo);
        EXPECT_EQ(recusa(g.Digita(i, c.valor)), c.mensagem) << c.nome;
        EXPECT_EQ(g.Linha(i).SaldoNovo, c.saldoNovo) << c.nome;
        EXPECT_EQ(g.Linha(i).Diferenca, c.diferenca) << c.nome;
    }
    // The last accepted case left her with 0 piglets, which is what puts the null-weaning note on
    // the row.
    EXPECT_EQ(g.Linha(i).DesmameNulo, QStringLiteral("Desm. Nulo"));
    EXPECT_TRUE(g.Editado());
}

// A second difference on the same row replaces the first: 20 + 5 = 25, where adding them up would
// give 28. Rows 0 and 1 are addressed directly, so the test relies on GC1 being listed ahead of
// GC2.
TEST_F(GradeColetiva, DiferencaDigitadaDuasVezesValeAUltimaETotais) {
    TGradeMovimentacaoColetiva g = grade({20, 10});
    g.SetDigitacao(TDigitacao::Diferenca);
    // 20 + 10. The sum also shows that no other listed sow adds a balance, which the totals
    // further down depend on.
    EXPECT_EQ(g.SaldoAnterior(), 30);
    ASSERT_FALSE(g.Digita(0, 3).Recusada());
    ASSERT_FALSE(g.Digita(0, 5).Recusada());
    EXPECT_EQ(g.Linha(0).SaldoNovo, 25);
    EXPECT_EQ(g.Linha(0).Diferenca, 5);
    // Changing the mode keeps what was typed in the other one. Row 0 stays at 25 and row 1 goes
    // from 10 to 4, so the new total is 29 against the earlier 30, a difference of -1.
    g.SetDigitacao(TDigitacao::SaldoNovo);
    ASSERT_FALSE(g.Digita(1, 4).Recusada());
    EXPECT_EQ(g.SaldoAtual(), 29);
    EXPECT_EQ(g.DiferencaTotal(), -1);
    EXPECT_TRUE(g.Linha(0).DesmameNulo.isEmpty());
}

// The key filter depends on the mode alone, so the grid is left without rows. Signs pass just for
// a difference, since a new balance cannot be negative; letters and blanks pass in neither mode.
TEST_F(GradeColetiva, TeclasPeloModo) {
    TGradeMovimentacaoColetiva g;
    struct Caso {
        TDigitacao modo;
        const char* teclas;
        const char* aceitas;
    } casos[] = {{TDigitacao::SaldoNovo, "7+-a ", "7"}, {TDigitacao::Diferenca, "7+-a ", "7+-"}};
    for (const Caso& c : casos) {
        g.SetDigitacao(c.modo);
        QString aceitas;
        // Accepted characters are gathered in the order they were offered, so a single string
        // comparison shows both what was let through and what was dropped.
        for (const char* t = c.teclas; *t; ++t)
            if (g.AceitaTecla(QLatin1Char(*t))) aceitas += QLatin1Char(*t);
        EXPECT_EQ(aceitas, QLatin1String(c.aceitas)) << int(c.modo);
        // Backspace reaches the filter as character 8. If it were refused like the letters, a
        // typed digit could not be erased.
        EXPECT_TRUE(g.AceitaTecla(QChar(8))) << "backspace";
    }
}

// ---- the window --------------------------------------------------------------------------

class FormColetiva : public TTesteFormMaternidade {
protected:
    const QDate kParto{2025, 5, 10};
    // Ten days after kParto, and still later than the litters that some tests farrow one or two
    // days after it.
    const QDate kMovimento{2025, 5, 20};

    void SetUp() override {
        TTesteFormMaternidade::SetUp();
        // the fixture's own lactating sows are weaned out of the way
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'V' WHERE flEstadoReprodutivo = 'L'"));
    }
    // The condition 1 = 0 brings the table's columns without a row, which is enough for a window
    // opened for insertion.
    std::unique_ptr<TForm> abre() { return Abre<TForm>("TfmrCadMovimentacaoColetivaI", 'I', QStringLiteral("SELECT * FROM emrMovMaternidade WHERE 1 = 0")); }
    // Negative when the sow is not listed, and the tests check for that as well. The row is looked
    // up again on each call because a filter or a confirm reloads the list and can move or drop
    // her.
    int linha(TForm& f, const TNinhada& n) { return f.Grade.LinhaDaMatriz(QString::number(n.matriz)); }
    // Typing into the grid's typed column as the user does.
    void digita(TForm& f, const TNinhada& n, int valor) {
        // The ASSERT leaves just this helper: the failure is recorded, but the calling test
        // carries on with its next step.
        const int i = linha(f, n);
        ASSERT_GE(i, 0) << n.id.toStdString();
        // The column follows the mode in force at the time of the call, so a test that wants
        // differences has to switch the mode before it types; otherwise the same number lands as a
        // new balance.
        const int coluna = f.Grade.Digitacao() == TDigitacao::Diferenca ? TForm::cDiferenca : TForm::cSaldoNovo;
        // Setting the item's text makes the table widget emit its item-changed signal, as an edit
        // by hand does, so the value reaches f.Grade through the window's own handling and not by
        // a direct call.
        f.gridMatrizes->item(i, coluna)->setText(QString::number(valor));
    }
    // Counts the whole table, rows from before the test included, so it is useful as a
    // before-and-after comparison and not as an absolute number.
    int movimentos() { return inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMovMaternidade")); }
};

TEST_F(FormColetiva, SaldoZeradoDoaTudoEDesmamaNulo) {
    const TNinhada n = ninhada(QStringLiteral("CZ1"), kParto, 10);
    auto f = abre();
    ASSERT_GE(linha(*f, n), 0);
    f->daMovimentacao->SetData(kMovimento);
    // From 10 piglets to 0 is a difference of -10, the figure that the total and the question
    // below both have to show.
    digita(*f, n, 0);
    EXPECT_EQ(f->gridMatrizes->item(linha(*f, n), TForm::cObs)->text(), QStringLiteral("Desm. Nulo"));
    EXPECT_EQ(f->moSaldoDiferenca->text().trimmed(), QStringLiteral("-10"));
    // 6 answers yes and 7 answers no to the window's questions. The total of -10 is not zero, so
    // without the yes the confirm would stop at the question.
    resposta = 6;
    mensagens.clear();
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Essa operação irá gerar uma diferença de \"-10 leitões\" no mapa de maternidade. "
                                                    "Tem certeza que deseja continuar?")});
    // The common tail of the next queries; each one puts its own column in front. The donating
    // farrowing is the key because the piglets leave her litter.
    const QString mov = QStringLiteral(" FROM emrMovMaternidade WHERE cdPartoOrigem = %1").arg(n.parto);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*)") + mov), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais") + mov), 10);
    // Nobody received the ten piglets, so the destination stays null in the row instead of naming
    // a farrowing.
    EXPECT_TRUE(valor(QStringLiteral("SELECT cdPartoDestino") + mov).isNull());
    EXPECT_EQ(texto(QStringLiteral("SELECT flEstadoReprodutivo FROM emrMatriz WHERE cdMatriz = %1").arg(n.matriz)), QStringLiteral("V"));
    // Giving the whole litter away closes it: the window adds a weaning with 0 piglets weaned,
    // marked as generated automatically, and the sow goes to state V.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrDesmame WHERE cdCobertura = %1 AND nuDesmamado = 0 AND flGeradoAutomaticamente = 'S'")
                          .arg(n.cobertura)),
              1);
    // the list is read again: she is no longer lactating
    EXPECT_LT(linha(*f, n), 0);
}

TEST_F(FormColetiva, MaisEMenosDoisNaoPerguntamECodigosSeguidos) {
    // the change log is written for a registered user
    const QString usuario = vdAplicacao.GetcdUsuario();
    vdAplicacao.SetUsuario(QStringLiteral("0"));
    // The user is global to the program. A destructor puts it back even when an ASSERT leaves the
    // test early, which a line at the end of the test would not do.
    struct TVolta {
        QString u;
        ~TVolta() { vdAplicacao.SetUsuario(u); }
    } volta{usuario};
    const TNinhada a = ninhada(QStringLiteral("CM1"), kParto, 10);
    const TNinhada b = ninhada(QStringLiteral("CM2"), kParto, 10);
    auto f = abre();
    f->rgTipoDigitacao->SetItemIndex(1);
    // The click handler is called by hand after the index is set in code. It has to run before the
    // first digita, which picks its column by the mode.
    f->rgTipoDigitacaoClick();
    f->daMovimentacao->SetData(kMovimento);
    digita(*f, a, 2);
    digita(*f, b, -2);
    // +2 and -2 cancel out. With no net difference for the farrowing map there is nothing to ask,
    // so the list of messages must stay empty through the confirm.
    EXPECT_EQ(f->Grade.DiferencaTotal(), 0);
    mensagens.clear();
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    // Each changed sow gets a movement of her own with one side filled: the one who gains is found
    // as destination and the one who loses as origin. There is no single row joining the two.
    const int recebe = inteiro(QStringLiteral("SELECT cdMovMaternidade FROM emrMovMaternidade WHERE cdPartoDestino = %1").arg(a.parto));
    const int doa = inteiro(QStringLiteral("SELECT cdMovMaternidade FROM emrMovMaternidade WHERE cdPartoOrigem = %1").arg(b.parto));
    ASSERT_GT(recebe, 0);
    ASSERT_GT(doa, 0);
    // The codes must be neighbours, but which of the two sows is written first is left open, hence
    // the absolute value.
    EXPECT_EQ(qAbs(recebe - doa), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuRecebido FROM emrParto WHERE cdParto = %1").arg(a.parto)), 2);
    // The donation is stored as a positive 2 although the typed difference was -2; the direction
    // is told by the counter that holds it.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuDoado FROM emrParto WHERE cdParto = %1").arg(b.parto)), 2);
    // one change-log row per movement
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM evdLog WHERE UPPER(nmTabela) = 'EMRMOVMATERNIDADE' AND ValorPK IN ('%1', '%2')")
                          .arg(recebe)
                          .arg(doa)),
              2);
}

TEST_F(FormColetiva, RecusaNaTerceiraDesfazAsDuasPrimeiras) {
    const TNinhada a = ninhada(QStringLiteral("CR1"), kParto, 10);
    const TNinhada b = ninhada(QStringLiteral("CR2"), kParto.addDays(1), 10);
    // the third had 5 piglets on the 20th and received 5 more on the 22nd: giving 8 away on
    // the 20th leaves her 2 today but -3 on that day
    const TNinhada c = ninhada(QStringLiteral("CR3"), kParto.addDays(2), 5);
    // The later reception is entered twice, as a movement dated the 22nd and as the counter on the
    // farrowing, so that today's balance of 10 and the balance of 5 on the 20th both come out
    // right.
    r.InsereMovMaternidade(0, c.parto, QDate(2025, 5, 22), 5);
    r.Executa(QStringLiteral("UPDATE emrParto SET nuRecebido = 5 WHERE cdParto = %1").arg(c.parto));
    auto f = abre();
    f->rgTipoDigitacao->SetItemIndex(1);
    f->rgTipoDigitacaoClick();
    f->daMovimentacao->SetData(kMovimento);
    digita(*f, a, 1);
    digita(*f, b, 1);
    digita(*f, c, -8);
    const int antes = movimentos();
    // The differences add up to 1 + 1 - 8 = -6, so the window asks first. The yes is needed to get
    // as far as the writing, where the refusal under test happens.
    resposta = 6;
    mensagens.clear();
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    ASSERT_FALSE(mensagens.isEmpty());
    // The question about the total is also in the list, so the refusal is looked for as the last
    // message.
    EXPECT_TRUE(mensagens.last().startsWith(QStringLiteral("Essa quantidade de animais (8) não está disponível em"))) << mensagens.last().toStdString();
    EXPECT_TRUE(mensagens.last().contains(QStringLiteral("CR3"))) << mensagens.last().toStdString();
    // Neither the rows nor the counters of the first two sows may survive the third one's refusal.
    // A write sow by sow would leave two movements and a counter of 1 on the first farrowing.
    EXPECT_EQ(movimentos(), antes);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuRecebido FROM emrParto WHERE cdParto = %1").arg(a.parto)), 0);
    // the typed values are still there for another try
    EXPECT_EQ(f->Grade.Linha(linha(*f, a)).Diferenca, 1);
}

TEST_F(FormColetiva, TrocarASalaDepoisDeDigitarPergunta) {
    r.InsereSala(21, 2);
    r.InsereSala(22, 2);
    const TNinhada a = ninhada(QStringLiteral("CS1"), kParto, 10);
    const TNinhada b = ninhada(QStringLiteral("CS2"), kParto, 10);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET cdSala = 21 WHERE cdMatriz = %1").arg(a.matriz));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET cdSala = 22 WHERE cdMatriz = %1").arg(b.matriz));
    auto f = abre();
    // Nothing has been typed yet, so this first filter has no values to lose and goes straight
    // through.
    f->seSalaAtual->PesquisaCodigo(QStringLiteral("21"));
    ASSERT_GE(linha(*f, a), 0);
    EXPECT_LT(linha(*f, b), 0);
    digita(*f, a, 7);
    // The no must undo the change of filter altogether: the typed 7 stays, and so does room 21 in
    // the search field, checked below. A field left at 22 over the list of room 21 would misstate
    // what is shown.
    resposta = 7;
    mensagens.clear();
    EXPECT_THROW(f->seSalaAtual->PesquisaCodigo(QStringLiteral("22")), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Ao alterar esse filtro, você vai perder o que foi digitado até agora. Tem certeza que deseja continuar?")});
    EXPECT_EQ(f->Grade.Linha(linha(*f, a)).SaldoNovo, 7);
    EXPECT_EQ(f->seSalaAtual->RetornaCampo(QStringLiteral("cdSala")).AsInteger(), 21);
    // "Sim" drops them and lists the other room
    resposta = 6;
    EXPECT_NO_THROW(f->seSalaAtual->PesquisaCodigo(QStringLiteral("22")));
    EXPECT_LT(linha(*f, a), 0);
    EXPECT_GE(linha(*f, b), 0);
    // The reload also clears the edited mark; if it stayed set, the next change of filter would
    // ask about values that are already gone.
    EXPECT_FALSE(f->Grade.Editado());
}

TEST_F(FormColetiva, TeclasDaGrade) {
    const TNinhada a = ninhada(QStringLiteral("CK1"), kParto, 10);
    const TNinhada b = ninhada(QStringLiteral("CK2"), kParto.addDays(1), 8);
    auto f = abre();
    const int la = linha(*f, a), lb = linha(*f, b);
    // The Tab check needs the two sows on neighbouring rows, with the later farrowing directly
    // below the earlier one.
    ASSERT_EQ(lb, la + 1);
    // the cursor never leaves the typed column
    f->gridMatrizes->setCurrentCell(la, TForm::cVivos);
    EXPECT_EQ(f->gridMatrizes->currentColumn(), int(TForm::cSaldoNovo));
    // Delete: no piglet left with her
    QTest::keyClick(f->gridMatrizes, Qt::Key_Delete);
    EXPECT_EQ(f->Grade.Linha(la).SaldoNovo, 0);
    EXPECT_EQ(f->gridMatrizes->item(la, TForm::cObs)->text(), QStringLiteral("Desm. Nulo"));
    // Tab: the next sow, in the typed column; on the last row it stays
    QTest::keyClick(f->gridMatrizes, Qt::Key_Tab);
    EXPECT_EQ(f->gridMatrizes->currentRow(), lb);
    EXPECT_EQ(f->gridMatrizes->currentColumn(), int(TForm::cSaldoNovo));
    // The last row is taken from the grid's count and not from lb, so this step does not depend on
    // CK2 being the last sow listed.
    f->gridMatrizes->setCurrentCell(f->Grade.Quantidade() - 1, TForm::cSaldoNovo);
    QTest::keyClick(f->gridMatrizes, Qt::Key_Tab);
    EXPECT_EQ(f->gridMatrizes->currentRow(), f->Grade.Quantidade() - 1);
    // Tab on the last row must not add a row either: the widget and the grid behind it have to
    // keep the same number of rows, since the same index is used for both.
    EXPECT_EQ(f->gridMatrizes->rowCount(), f->Grade.Quantidade());
}

TEST_F(FormColetiva, ModoDeDigitacaoVoltaNaProximaAbertura) {
    // Both directions are tried, so a window that opened in a fixed mode would fail one of the
    // rounds. Ending on 0 leaves the new-balance mode behind, which suits the tests that type
    // balances without choosing a mode.
    for (int modo : {1, 0}) {
        {
            // The inner block destroys the first window before the second is opened, so the mode
            // can't be carried over by a form that is still alive.
            auto f = abre();
            f->rgTipoDigitacao->SetItemIndex(modo);
            f->rgTipoDigitacaoClick();
            f->close();
        }
        auto g = abre();
        EXPECT_EQ(g->rgTipoDigitacao->ItemIndex(), modo);
        EXPECT_EQ(g->Grade.Digitacao(), modo == 1 ? TDigitacao::Diferenca : TDigitacao::SaldoNovo);
        g->close();
    }
}

TEST_F(FormColetiva, AbreDoManejoPeloBotaoColetivo) {
    const TNinhada a = ninhada(QStringLiteral("CH1"), kParto, 10);
    const TNinhada b = ninhada(QStringLiteral("CH2"), kParto.addDays(1), 12);
    const TNinhada c = ninhada(QStringLiteral("CH3"), kParto.addDays(2), 9);
    // Taken after the litters are set up, so that the later comparison covers just what the window
    // writes.
    const int antes = movimentos();
    TRestauraAplicacao volta;
    vdAplicacao.SetADOConnection(&r.Conexao());
    auto manejo = ManejoTeste::Abre(2, 32);
    TfmrManejo& hub = *manejo;
    ASSERT_EQ(hub.spIncluirColetiva->vdFormName(), QStringLiteral("fmrCadMovimentacaoColetivaI"));
    ASSERT_FALSE(hub.spIncluirColetiva->isHidden());
    // The button is pressed inside AoAbrir and the lambda works on the window that this opens. The
    // returned flag tells whether one opened at all; without it, a lambda that never ran would
    // pass unnoticed.
    const bool aberto = ManejoTeste::AoAbrir<TForm>(hub.spIncluirColetiva, [&](TForm& form) {
        auto* f = &form;
        f->daMovimentacao->SetData(kMovimento);
        digita(*f, a, 12);
        digita(*f, b, 8);
        // Her own balance typed again is no change, so she gets no movement. The first goes from
        // 10 to 12 and the second from 12 to 8, hence two new rows below and a total of -2, which
        // calls for the yes.
        digita(*f, c, 9);
        captura(f, QStringLiteral("movimentacao_coletiva"));
        resposta = 6;
        EXPECT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
        f->close();
    });
    ASSERT_TRUE(aberto);
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuRecebido FROM emrParto WHERE cdParto = %1").arg(a.parto)), 2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuDoado FROM emrParto WHERE cdParto = %1").arg(b.parto)), 4);
    EXPECT_EQ(movimentos(), antes + 2);
    // the list stands on the last movement written
    const int ultimo = inteiro(QStringLiteral("SELECT MAX(cdMovMaternidade) FROM emrMovMaternidade"));
    const int campo = hub.qyDados->IndiceCampo(QStringLiteral("cdMovMaternidade"));
    ASSERT_GE(campo, 0);
    const QModelIndex atual = hub.GradeAtual()->currentIndex();
    ASSERT_TRUE(atual.isValid());
    // The view's current row is used directly as the row of the dataset; the two have to run in
    // the same order for this check to mean anything.
    EXPECT_EQ(hub.qyDados->Valor(atual.row(), campo).toInt(), ultimo);
}

}  // namespace
