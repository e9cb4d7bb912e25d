// The formula editor offscreen on the feed-mill fixture, opened by name as its openers open it
// (a new ration's first formula in insert mode, the current formula through
// ConfiguraAlteracaoFormula as the feed launch does): items moved in from the lists,
// quantities typed in the grid, the save confirmed, and the compositions read back.
#include "core/app/RegistroFormularios.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/util/Sessao.h"
#include "data/feedmill/FabricaModuloTeste.h"
#include "data/feedmill/FormulaFabrica.h"
#include "feedmill/forms/TffabCadFormulaIAE.h"
#include "feedmill/forms/TffabCadMisturaIAE.h"
#include "events/lots/TfmrLancRacaoBase.h"
#include "support/JanelaAberta.h"
#include "ui/main/fmrMenu.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdEdit.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include <gtest/gtest.h>

namespace {

using TEditor = TffabCadFormulaRacaoIAE;
// The same codes also stand as plain literals in the SQL, such as 2 in the SOJA inserts and
// cdRacao = 3 in the exclusion test, so changing a constant means changing those texts too.
constexpr int kR3 = 3, kSoja = 2;

// Seeds the mill's data on top of the base fixture and gives the tests the user's gestures: open
// an editor, move an item in, type a quantity, confirm. Messages don't wait for a person: they are
// recorded in mensagens and answered with resposta. The alteration tests use ration kFabricada,
// whose current composition is 10 with lines of 600 and 400, and nucleus 1 with composition 40.
class FormulaFabrica : public TTesteFabricaRacao {
protected:
    // The base SetUp goes first because the inserts below need its connection and its master rows,
    // such as ingredient 1 and nucleus 1.
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        // Kept so that TearDown can put back the answerer that was in place before this test.
        m_resposta = RespostaMensagens();
        // The ration tests move 1 - NUCLEO A into formulas, so the option is on before any editor
        // is created.
        ConfiguracaoFabrica.UtilizaNucleo = true;
        // B (SOJA) with a purchase, R3 made at the mill without a formula yet, N with a formula
        r.Executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (2, 'SOJA', 1)"));
        r.Executa(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) VALUES (2, 1, 'A', 0)"));
        // This launch has quantity 0 and no unit price, so it carries no weight in the mean cost;
        // the purchases inserted next give the prices.
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                                 "flTipoLancamento, qtIngrediente) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), 1, 2, '1900-01-01', 'S', 0)"));
        // A and B bought within the farm's cost months: 1 and 2 per kg
        for (const auto& [ingrediente, preco] : {std::pair{1, 1}, std::pair{2, 2}})
            r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                                     "flTipoLancamento, qtIngrediente, vlUnitario) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), 1, %1, "
                                     "%2, 'C', 1000, %3)")
                          .arg(ingrediente)
                          .arg(mrSQLFirebird.getFormatedDate(QDate::currentDate().addDays(-5)))
                          .arg(preco));
        racao(kR3, QStringLiteral("NOVA"), QLatin1Char('P'), {}, QStringLiteral("flCreche = 'S'"));
        // Composition 40 is consistent by itself: its lines of 200 and 800 add up to the 1000 of
        // qtPesoTotal. SOJA has the larger quantity, which is why the nucleus test finds it in the
        // first row of the grid.
        r.Executa(QStringLiteral("INSERT INTO efabComposicaoNucleo (cdComposicaoNucleo, cdNucleo, dtComposicao, qtPesoTotal, flUnidade, "
                                 "cdEmpresa) VALUES (40, 1, '1900-01-01', 1000, 'K', 1)"));
        r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) "
                                 "VALUES (1, 40, 1, 200)"));
        r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) "
                                 "VALUES (2, 40, 2, 800)"));
        // The row of efabTipoNucleo holds the pointer to the current composition, and an
        // alteration starts from the current formula, so composition 40 has to be pointed to as
        // well as inserted.
        r.Executa(QStringLiteral("UPDATE efabTipoNucleo SET cdComposicaoNucleoAtual = 40 WHERE cdNucleo = 1 AND cdEmpresa = 1"));
        // The rows were inserted with codes fixed by hand (3, 40, 1, 2), so the keys handed out
        // next must be brought past them before an editor saves, or a new row could collide with a
        // seeded one. A table seeded by hand and written by an editor needs its entry here.
        for (const char* t : {"efabComposicaoRacao|cdComposicaoRacao", "efabFormulaRacao|cdFormulaRacao", "efabComposicaoNucleo|cdComposicaoNucleo",
                              "efabFormulaNucleo|cdFormulaNucleo", "efabRacao|cdRacao", "efabNucleo|cdNucleo"}) {
            // An entry is table and key column in one text: "efabRacao|cdRacao" gives p[0] =
            // efabRacao and p[1] = cdRacao.
            const QStringList p = QString::fromLatin1(t).split(QLatin1Char('|'));
            mrSQLFirebird.AlcancaMaiorChave(q, p[0], p[1]);
        }
        // Installed after the seeding. The lambda reads resposta when a message comes up, so a
        // test can change the answer between two actions. It captures the fixture, so it must not
        // stay installed after the test ends.
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return resposta;
        });
    }
    // The answerer is replaced first, because the one installed in SetUp points into this fixture,
    // which is about to be destroyed.
    void TearDown() override {
        DefineRespostaMensagens(m_resposta);
        TTesteFabricaRacao::TearDown();
    }

    // Creates the form from its registered class name and makes it ready for an operation:
    // creation completed first, then the connection. The result is empty when the name gives no F,
    // and the callers pass that on to the test's ASSERT_TRUE.
    template <typename F = TEditor>
    std::unique_ptr<F> cria(const char* classe) {
        // Created without a parent, so the unique_ptr returned below is its one owner.
        QWidget* w = TRegistroFormularios::Cria(QLatin1String(classe), nullptr);
        auto* f = qobject_cast<F*>(w);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so can't be
        // used in a function that returns a pointer.
        EXPECT_NE(f, nullptr) << classe;
        if (!f) {
            // The widget may exist and still be of another class, and nobody else owns it here.
            // Deleting a null pointer does nothing, so the case of an unknown name needs no test
            // of its own.
            delete w;
            return {};
        }
        // With delete-on-close the widget would be destroyed after close() and then again by the
        // unique_ptr; the tests also read result() and fields after the editor has closed.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->GaranteCriacao();
        f->SetConexao(&r.Conexao());
        return std::unique_ptr<F>(f);
    }
    // A new ration's first formula, as the ration registration opens it.
    template <typename F = TEditor>
    std::unique_ptr<F> abreInsercao(int produto, const char* classe = "TffabCadFormulaRacaoIAE") {
        auto f = cria<F>(classe);
        if (!f) return f;
        // The operation is set before PreparaTela so that the screen is prepared for an insert;
        // the product is positioned on the prepared screen, and the form is shown last.
        f->SetOperacao(QLatin1Char('I'));
        f->PreparaTela();
        f->PosicionaProduto(QString::number(produto));
        f->show();
        // Lets the events posted by show() run, so the test meets the editor as it is once
        // displayed.
        QApplication::processEvents();
        return f;
    }
    // The current formula, as the feed launch's formula button opens it.
    template <typename F = TEditor>
    std::unique_ptr<F> abreAlteracao(int produto, const char* classe = "TffabCadFormulaRacaoIAE") {
        auto f = cria<F>(classe);
        if (!f) return f;
        // Called by name, so the method must stay invokable through the meta-object with one
        // QString. A true result proves that it was found and called, not that a formula was
        // loaded; the tests check the lines for that. PreparaTela and SetOperacao are left to the
        // method here.
        EXPECT_TRUE(QMetaObject::invokeMethod(f.get(), "ConfiguraAlteracaoFormula", Q_ARG(QString, QString::number(produto))));
        f->show();
        QApplication::processEvents();
        return f;
    }
    // The item chosen in the page's list and moved in with the add button.
    static void adiciona(TffabCadFormulaIAE& f, const QString& texto) {
        QListWidget* lista = f.lbIngredientes;
        // Nuclei are looked up first and the match is on the whole text, because codes repeat
        // between the two lists: 1 - MILHO and 1 - NUCLEO A both have code 1. The page holding the
        // item is brought to the front before the add button is clicked.
        if (f.lbNucleos->findItems(texto, Qt::MatchExactly).size()) {
            f.pcIngrNucleo->setCurrentWidget(f.tsNucleos);
            lista = f.lbNucleos;
        } else {
            f.pcIngrNucleo->setCurrentWidget(f.tsIngredientes);
        }
        const QList<QListWidgetItem*> itens = lista->findItems(texto, Qt::MatchExactly);
        // A fatal assertion in a helper leaves the helper but not the test, so after a missing
        // item the test goes on and its own checks of the lines fail too. An item already in the
        // formula has left the list and ends here as well.
        ASSERT_EQ(itens.size(), 1) << texto.toStdString();
        // Any selection left from an earlier addition would be moved in along with this item.
        lista->clearSelection();
        itens.first()->setSelected(true);
        f.btAdicionar->click();
        QApplication::processEvents();
    }
    // The quantity typed in the line's cell and the cell left with Tab.
    static void digita(TffabCadFormulaIAE& f, int linha, const QString& texto, int coluna = TGradeFormula::ColQuant) {
        // Goes through the real cell editor instead of setting the item's text, so the grid's own
        // handling of typed text, of Tab and of the totals is part of what is tested.
        TGradeFormula* g = f.grFormula;
        g->setCurrentCell(linha, coluna);
        g->edit(g->model()->index(linha, coluna));
        QApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // The cell editor may not hold the application focus when the tests run offscreen. The
        // view creates its editors as children of the viewport, so the visible line edit found
        // there is taken instead.
        if (!editor) {
            for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible()) editor = e;
        }
        ASSERT_NE(editor, nullptr);
        // The whole text is selected so that the keys replace the old quantity: typing 550 over
        // 600,000 must give 550 and not a mixture of both.
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        // Tab both commits the typed text and moves the current cell, so after typing in row 0 the
        // grid stands on row 1.
        QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // A cell without an item gives an empty text instead of a crash, so a comparison fails with a
    // readable difference.
    static QString celula(const TffabCadFormulaIAE& f, int linha, int coluna = TGradeFormula::ColQuant) {
        const QTableWidgetItem* i = f.grFormula->item(linha, coluna);
        return i ? i->text() : QString();
    }
    // Confirm as the user: the messages of a refusal, empty when it saved.
    QString confirma(TffabCadFormulaIAE& f) {
        // Cleared first, so the text returned belongs to this confirmation alone.
        mensagens.clear();
        // A refusal may leave the click as EAbortSilencioso after its message was recorded, so the
        // exception is dropped and the message is what the test compares. Other exceptions pass
        // through and fail the test.
        try {
            f.btConfirmar->click();
        } catch (const EAbortSilencioso&) {
        }
        QApplication::processEvents();
        // An alteration returns text even when it saves, because its confirmation question goes
        // through the same recorder. There the test expects the question itself, and not an empty
        // text.
        return mensagens.join(QLatin1Char('|'));
    }
    // Every composition row, line and product pointer, to show a refusal changed nothing.
    QString fotografia() {
        // A test takes one photograph before opening the editor and one after the refusal, then
        // compares the texts. The queries are ordered by key so that equal data gives equal texts.
        // Columns left out of these lists, such as cdFuncionario, can change unnoticed.
        QStringList l;
        for (const char* sql : {"SELECT cdComposicaoRacao, cdRacao, dtComposicao, qtPesoTotal, flUnidade FROM efabComposicaoRacao ORDER BY 1",
                                "SELECT cdFormulaRacao, cdComposicaoRacao, cdIngrediente, cdNucleo, qtFormula FROM efabFormulaRacao ORDER BY 1",
                                "SELECT cdRacao, cdEmpresa, cdComposicaoRacaoAtual FROM efabTipoRacao ORDER BY 1, 2",
                                "SELECT cdComposicaoNucleo, dtComposicao, qtPesoTotal FROM efabComposicaoNucleo ORDER BY 1",
                                "SELECT cdFormulaNucleo, cdComposicaoNucleo, qtIngrediente FROM efabFormulaNucleo ORDER BY 1",
                                "SELECT cdNucleo, cdEmpresa, cdComposicaoNucleoAtual FROM efabTipoNucleo ORDER BY 1, 2"}) {
            // Reads through the same connection that was given to the editor, so it sees what the
            // editor has written there.
            TvdQuery c(&r.Conexao());
            c.SQL() << QLatin1String(sql);
            c.Open();
            for (c.First(); !c.Eof(); c.Next()) {
                QStringList campos;
                for (int i = 0; i < c.FieldCount(); ++i) campos << c.Fields(i).AsString();
                l << campos.join(QLatin1Char(';'));
            }
        }
        return l.join(QLatin1Char('\n'));
    }
    // The code of the composition the farm's ration points to, or an empty text when it points to
    // none. Callers check for empty before appending the code to another SELECT, which would
    // otherwise be malformed.
    QString atual(int racao) {
        return valor(QStringLiteral("SELECT cdComposicaoRacaoAtual FROM efabTipoRacao WHERE cdEmpresa = 1 AND cdRacao = %1").arg(racao)).toString();
    }
    // Quantities as stored, in the order of the line codes, so the expected lists follow the order
    // in which the lines were saved. Ingredient and nucleus lines come together.
    QList<double> linhas(const QString& composicao) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT qtFormula FROM efabFormulaRacao WHERE cdComposicaoRacao = %1 ORDER BY cdFormulaRacao").arg(composicao);
        c.Open();
        QList<double> v;
        for (c.First(); !c.Eof(); c.Next()) v << c.Fields(0).AsFloat();
        return v;
    }
    // A production of R2 that used its current composition.
    void producaoR2(const QDate& data) {
        // The launch is made first and then tied to composition 10 through the code that
        // lancaRacao returns. That tie is what marks the composition as used, and the date given
        // here is the one the date refusal quotes.
        const int k = lancaRacao(kFabricada, data, QStringLiteral("P"), 500);
        r.Executa(QStringLiteral("UPDATE efabLancamentoRacao SET cdComposicaoRacao = 10 WHERE cdLancamentoRacao = %1").arg(k));
    }
    // The three lines of the percent formula: A, B and N.
    void tresLinhas(TffabCadFormulaIAE& f) {
        // The order matters: it fixes rows 0, 1 and 2, to which the tests then type 50, 30 and the
        // nucleus's share.
        adiciona(f, QStringLiteral("1 - MILHO"));
        adiciona(f, QStringLiteral("2 - SOJA"));
        adiciona(f, QStringLiteral("1 - NUCLEO A"));
    }

    // Grows until someone clears it. confirma does so by itself; a test that provokes messages in
    // another way must clear it first.
    QStringList mensagens;
    // The usual message-box codes: 6 is Yes and 7 is No. Yes is the default, so questions are
    // accepted unless a test says otherwise.
    int resposta = 6;

private:
    TRespostaMensagem m_resposta;
};

// ---- percent and kilograms -----------------------------------------------------------------------

TEST_F(FormulaFabrica, PercentualGravaQuilosDaBatidaEReabreEmPercentual) {
    // Percentages are a way of typing and showing; the table keeps kilograms. With a batch of 1000
    // kg, 50, 30 and 20 % are saved as 500, 300 and 200, and reopening turns them back into the
    // same percentages.
    auto f = abreInsercao(kR3);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Fórmula de Ração"));
    EXPECT_EQ(f->seProduto->text(), QStringLiteral("NOVA"));
    EXPECT_DOUBLE_EQ(f->qtBatida->GetValor(), 1000);
    tresLinhas(*f);
    ASSERT_EQ(f->cdsFormula.Quantidade(), 3);
    EXPECT_EQ(f->lbIngredientes->findItems(QStringLiteral("1 - MILHO"), Qt::MatchExactly).size(), 0) << "moved out of the list";
    // The first button of the group is the percent one, which the assertion on Percentual()
    // confirms before anything is typed.
    f->rgUnidadeBatida->Botoes()[0]->click();
    QApplication::processEvents();
    ASSERT_TRUE(f->Percentual());
    EXPECT_FALSE(f->cbFixar->isEnabled());
    digita(*f, 0, QStringLiteral("50"));
    EXPECT_EQ(f->grFormula->currentRow(), 1) << "Tab goes to the next line";
    EXPECT_EQ(f->grFormula->currentColumn(), int(TGradeFormula::ColQuant));
    digita(*f, 1, QStringLiteral("30"));
    digita(*f, 2, QStringLiteral("20"));
    EXPECT_EQ(celula(*f, 0), QStringLiteral("50,000"));
    EXPECT_TRUE(f->stTotais->text().contains(QStringLiteral("Quantidade informada: 100,000 %"))) << f->stTotais->text().toStdString();
    f->daDataAlteracao->SetData(QDate(2025, 3, 1));
    // ASSERT because the rest reads back the saved rows, which don't exist after a refusal.
    ASSERT_EQ(confirma(*f), QString());
    EXPECT_EQ(f->result(), 1) << "an insert closes with OK";
    const QString cd = atual(kR3);
    ASSERT_FALSE(cd.isEmpty());
    EXPECT_EQ(f->CodigoComposicao, cd);
    EXPECT_EQ(linhas(cd), (QList<double>{500, 300, 200}));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT qtPesoTotal FROM efabComposicaoRacao WHERE cdComposicaoRacao = ") + cd).toDouble(), 1000);
    // The unit records how the formula was typed, and it is what lets the reopened editor choose
    // percent again although the lines are in kilograms.
    EXPECT_EQ(valor(QStringLiteral("SELECT flUnidade FROM efabComposicaoRacao WHERE cdComposicaoRacao = ") + cd).toString(), QStringLiteral("%"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtComposicao FROM efabComposicaoRacao WHERE cdComposicaoRacao = ") + cd).toDate(), QDate(2025, 3, 1));
    // The third line must carry the nucleus in cdNucleo, since ingredient 1 and nucleus 1 share
    // the same number.
    EXPECT_EQ(conta(QStringLiteral("efabFormulaRacao WHERE cdComposicaoRacao = %1 AND cdNucleo = 1").arg(cd)), 1);

    auto a = abreAlteracao(kR3);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->Percentual());
    QStringList mostradas;
    // Worked back from the stored weights: 500 of 1000 shows as 50,000.
    for (int i = 0; i < a->cdsFormula.Quantidade(); ++i) mostradas << celula(*a, i);
    EXPECT_EQ(mostradas, (QStringList{QStringLiteral("50,000"), QStringLiteral("30,000"), QStringLiteral("20,000")}));
    // Converting the lines for display must not count as an edit, or closing would ask about
    // changes the user didn't make. The list of messages was last cleared by confirma, so a
    // question from close() would appear in it.
    EXPECT_FALSE(a->FormulaAlterada);
    a->close();
    EXPECT_TRUE(mensagens.isEmpty()) << "nothing changed, nothing asked";
}

// 50 + 30 + 19,999 makes 99,999 %, one unit short in the last decimal shown, so no rounding
// tolerance may let it through. The photograph is taken before the editor opens and therefore
// covers the opening as well as the refused save.
TEST_F(FormulaFabrica, PercentualSomando99999Recusado) {
    const QString antes = fotografia();
    auto f = abreInsercao(kR3);
    ASSERT_TRUE(f);
    tresLinhas(*f);
    f->rgUnidadeBatida->Botoes()[0]->click();
    digita(*f, 0, QStringLiteral("50"));
    digita(*f, 1, QStringLiteral("30"));
    digita(*f, 2, QStringLiteral("19.999"));
    EXPECT_EQ(celula(*f, 2), QStringLiteral("19,999")) << "the dot typed as the comma";
    f->daDataAlteracao->SetData(QDate(2025, 3, 1));
    EXPECT_EQ(confirma(*f), QStringLiteral("Erro na fórmula. A soma das quantidades tem que ser igual a 100%"));
    EXPECT_EQ(fotografia(), antes);
    EXPECT_TRUE(f->isVisible()) << "the user corrects it";
}

// One formula of two lines typed in kilograms, with the outcome expected from the sum rule.
struct TCasoQuilos {
    const char* nome;
    // False unticks cbFixar, so the batch weight is no longer a fixed target.
    bool fixar;
    const char* a;
    const char* n;
    // The refusal's text; an empty one means that the formula is saved.
    const char* recusa;
    // Total weight expected in the saved composition. It is not compared in a refused case, where
    // the 0 is just a filler.
    double peso;
};
class FormulaEmQuilos : public FormulaFabrica, public ::testing::WithParamInterface<TCasoQuilos> {};

TEST_P(FormulaEmQuilos, SomaContraABatida) {
    const TCasoQuilos& c = GetParam();
    const QString antes = fotografia();
    auto f = abreInsercao(kR3);
    ASSERT_TRUE(f);
    adiciona(*f, QStringLiteral("1 - MILHO"));
    adiciona(*f, QStringLiteral("1 - NUCLEO A"));
    // The box starts ticked, so the fixed cases leave it alone. The batch weight can be edited
    // exactly while it is fixed.
    if (!c.fixar) f->cbFixar->SetChecked(false);
    EXPECT_EQ(f->qtBatida->isEnabled(), c.fixar);
    digita(*f, 0, QLatin1String(c.a));
    digita(*f, 1, QLatin1String(c.n));
    f->daDataAlteracao->SetData(QDate(2025, 3, 1));
    // The expected text has accented letters in a plain char array, hence fromUtf8 and not a
    // Latin-1 conversion.
    EXPECT_EQ(confirma(*f), QString::fromUtf8(c.recusa));
    // Tests the first character: an empty text is the accepted case, which goes on to the saved
    // weight and unit.
    if (*c.recusa) {
        EXPECT_EQ(fotografia(), antes);
        return;
    }
    const QString cd = atual(kR3);
    ASSERT_FALSE(cd.isEmpty());
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT qtPesoTotal FROM efabComposicaoRacao WHERE cdComposicaoRacao = ") + cd).toDouble(), c.peso);
    EXPECT_EQ(valor(QStringLiteral("SELECT flUnidade FROM efabComposicaoRacao WHERE cdComposicaoRacao = ") + cd).toString(), QStringLiteral("K"));
}

// With the batch fixed at 1000, 600 + 400 fits and 700 + 400 = 1100 is refused. With it loose, the
// same 1100 is accepted and becomes the total weight. The last argument turns the case name into
// the test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Casos, FormulaEmQuilos,
                         ::testing::Values(TCasoQuilos{"FixadaSomaABatida", true, "600", "400", "", 1000},
                                           TCasoQuilos{"FixadaForaDaBatida", true, "700", "400",
                                                       "Erro na fórmula. A soma das quantidades tem que ser igual a 1.000,000 Kg.", 0},
                                           TCasoQuilos{"SoltaSegueAsLinhas", false, "700", "400", "", 1100}),
                         [](const auto& i) { return std::string(i.param.nome); });

// ---- alteration: rewrite or history --------------------------------------------------------------

struct TCasoAlteracao {
    const char* nome;
    bool produzida;      // a production used composition 10 on 01/03/2025
    QDate data;          // the change date typed
    bool mesmoCodigo;    // composition 10 rewritten
};
class AlteracaoDaFormula : public FormulaFabrica, public ::testing::WithParamInterface<TCasoAlteracao> {};

// Composition 10 is dated 1900-01-01. A save rewrites it when no production used it and the date
// is unchanged; in the other cases a new composition is created and becomes the current one. The
// new lines, 550 and 450, still add up to 1000, so the sum rule doesn't interfere.
TEST_P(AlteracaoDaFormula, ReescreveSoSemProducaoEComAMesmaData) {
    const TCasoAlteracao& c = GetParam();
    if (c.produzida) producaoR2(QDate(2025, 3, 1));
    auto f = abreAlteracao(kFabricada);
    ASSERT_TRUE(f);
    // The seeded date 1900-01-01 is shown as the first formulation; the calendar test moves the
    // date to see a real one here.
    EXPECT_TRUE(f->stUltimaData->text().endsWith(QStringLiteral("Primeira formulação"))) << f->stUltimaData->text().toStdString();
    ASSERT_EQ(f->cdsFormula.Quantidade(), 2);
    EXPECT_EQ(celula(*f, 0, TGradeFormula::ColIngredientes), QStringLiteral("1 - MILHO")) << "largest quantity first";
    digita(*f, 0, QStringLiteral("550"));
    digita(*f, 1, QStringLiteral("450"));
    f->daDataAlteracao->SetData(c.data);
    // The question is the one message expected, and the default answer Yes lets the save go on.
    ASSERT_EQ(confirma(*f), QStringLiteral("Você está alterando a formulação atual.\r\nDeseja Continuar?"));
    const QString cd = atual(kFabricada);
    // Compares two truths: whether the code is still 10, and whether the case expects it to be.
    EXPECT_EQ(cd == QLatin1String("10"), c.mesmoCodigo) << cd.toStdString();
    EXPECT_EQ(linhas(cd), (QList<double>{550, 450}));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtComposicao FROM efabComposicaoRacao WHERE cdComposicaoRacao = ") + cd).toDate(), c.data);
    if (!c.mesmoCodigo) {
        // History is kept whole: the old composition must keep both its lines and its date, since
        // past productions refer to it.
        EXPECT_EQ(linhas(QStringLiteral("10")), (QList<double>{600, 400})) << "the old composition stays for its productions";
        EXPECT_EQ(valor(QStringLiteral("SELECT dtComposicao FROM efabComposicaoRacao WHERE cdComposicaoRacao = 10")).toDate(), QDate(1900, 1, 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, AlteracaoDaFormula,
                         ::testing::Values(TCasoAlteracao{"NuncaProduzidaMesmaData", false, QDate(1900, 1, 1), true},
                                           TCasoAlteracao{"NuncaProduzidaOutraData", false, QDate(2025, 3, 5), false},
                                           TCasoAlteracao{"JaProduzida", true, QDate(2025, 3, 5), false}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(FormulaFabrica, DataAnteriorAUltimaProducaoRecusadaNomeandoAData) {
    producaoR2(QDate(2025, 3, 1));
    const QString antes = fotografia();
    auto f = abreAlteracao(kFabricada);
    ASSERT_TRUE(f);
    // 550 + 450 keeps the batch at 1000, so the date is the one thing wrong: 01/02/2025 lies
    // before the production of 01/03/2025.
    digita(*f, 0, QStringLiteral("550"));
    digita(*f, 1, QStringLiteral("450"));
    f->daDataAlteracao->SetData(QDate(2025, 2, 1));
    EXPECT_EQ(confirma(*f), QStringLiteral("Há registro de produção desta fórmula em 01/03/2025, logo a data de alteração deve ser igual a "
                                           "01/03/2025 ou mais recente. "));
    EXPECT_EQ(fotografia(), antes);
    // closing without saving asks, and No keeps the editor open
    resposta = 7;
    // confirma left its refusal in the list; it is cleared so that the comparison below sees just
    // the question asked on closing.
    mensagens.clear();
    f->close();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Nenhuma alteração será realizada.\r\nDeseja Continuar?")});
    EXPECT_TRUE(f->isVisible());
    // Back to Yes, or the second close would be turned down like the first and leave the editor
    // visible.
    resposta = 6;
    f->close();
    EXPECT_FALSE(f->isVisible());
}

// The change-date refusal and the last change show dates as the farm's calendar does.
struct TCasoCalendario {
    const char* nome;
    char calendario;
};
// Lets the test framework print the case by its name; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& o, const TCasoCalendario& c) { return o << c.nome; }

// The calendar lives in the session, which outlasts a test, so it is saved in SetUp and put back
// in TearDown. It is set before the test opens an editor.
class CalendarioDaFormula : public FormulaFabrica, public ::testing::WithParamInterface<TCasoCalendario> {
protected:
    void SetUp() override {
        FormulaFabrica::SetUp();
        m_calendario = Sessao().tipoCalendario;
        Sessao().tipoCalendario = QLatin1Char(GetParam().calendario);
    }
    void TearDown() override {
        Sessao().tipoCalendario = m_calendario;
        FormulaFabrica::TearDown();
    }

private:
    QChar m_calendario;
};

TEST_P(CalendarioDaFormula, DatasDasMensagensNoCalendarioDaGranja) {
    const QDate producao(2025, 3, 1), composicao(2024, 11, 5);
    // Moved away from 1900-01-01, which would be shown as the first formulation and not as a date.
    r.Executa(QStringLiteral("UPDATE efabComposicaoRacao SET dtComposicao = '2024-11-05' WHERE cdComposicaoRacao = 10"));
    producaoR2(producao);
    const bool gregoriano = GetParam().calendario == 'G';
    // the running-day number as the farm counts its days
    const auto dia = [&](const QDate& d) {
        // The expected text is built by the same rule for both dates: 01/03/2025 in the Gregorian
        // case, the running-day number in the other.
        return gregoriano ? d.toString(QStringLiteral("dd/MM/yyyy")) : TextoDataCorrida(DateToDataCorrida(d), false);
    };
    // Guards the test itself: if both calendars wrote the date alike, the running-day case would
    // pass without proving anything.
    if (!gregoriano) ASSERT_NE(dia(producao), producao.toString(QStringLiteral("dd/MM/yyyy")));
    auto f = abreAlteracao(kFabricada);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->stUltimaData->text().endsWith(dia(composicao))) << f->stUltimaData->text().toStdString();
    digita(*f, 0, QStringLiteral("550"));
    digita(*f, 1, QStringLiteral("450"));
    f->daDataAlteracao->SetData(QDate(2025, 2, 1));
    // One arg() call fills both places, because it replaces all occurrences of %1.
    EXPECT_EQ(confirma(*f), QStringLiteral("Há registro de produção desta fórmula em %1, logo a data de alteração deve ser igual a "
                                           "%1 ou mais recente. ").arg(dia(producao)));
    resposta = 6;
    f->close();
}

INSTANTIATE_TEST_SUITE_P(Casos, CalendarioDaFormula,
                         ::testing::Values(TCasoCalendario{"Gregoriano", 'G'}, TCasoCalendario{"DiaCorrido", 'S'}),
                         [](const auto& i) { return std::string(i.param.nome); });

// The employee of a change: the last one is named whoever it is; the list offers the active
// employees of the farm unless the last one is inactive.
struct TCasoFuncionario {
    const char* nome;
    bool ultimoAtivo;      // the composition's employee is the active one
    bool inativoNaLista;   // the inactive employee can be chosen
};
std::ostream& operator<<(std::ostream& o, const TCasoFuncionario& c) { return o << c.nome; }

class FuncionarioDaAlteracao : public FormulaFabrica, public ::testing::WithParamInterface<TCasoFuncionario> {};

TEST_P(FuncionarioDaAlteracao, ListaDeFuncionarios) {
    const TCasoFuncionario& c = GetParam();
    // Codes just above the highest in use, or 1 and 2 when the table is empty. inativo is
    // initialised from ativo, so the order of the two declarations matters.
    const int ativo = valor(QStringLiteral("SELECT COALESCE(MAX(cdFuncionario), 0) + 1 FROM emrFuncionario")).toInt(), inativo = ativo + 1;
    r.Executa(QStringLiteral("INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, flAtivo) VALUES (%1, 1, 'ATIVO', 'S')").arg(ativo));
    r.Executa(QStringLiteral("INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, flAtivo) VALUES (%1, 1, 'SAIU', 'N')").arg(inativo));
    r.Executa(QStringLiteral("UPDATE efabComposicaoRacao SET cdFuncionario = %1 WHERE cdComposicaoRacao = 10").arg(c.ultimoAtivo ? ativo : inativo));
    auto f = abreAlteracao(kFabricada);
    ASSERT_TRUE(f);
    // The label names the last employee even when inactive; what changes with the case is the
    // search list checked below.
    EXPECT_TRUE(f->stUltimoFuncionario->text().endsWith(c.ultimoAtivo ? QStringLiteral("ATIVO") : QStringLiteral("SAIU")))
        << f->stUltimoFuncionario->text().toStdString();
    mensagens.clear();
    // A result of 0 means the code was found. The active employee must be found in both cases, the
    // inactive one just when he made the last change.
    EXPECT_EQ(f->seFuncionario->PesquisaCodigo(QString::number(ativo)), 0);
    EXPECT_EQ(f->seFuncionario->PesquisaCodigo(QString::number(inativo)) == 0, c.inativoNaLista);
    resposta = 6;
    f->close();
}

INSTANTIATE_TEST_SUITE_P(Casos, FuncionarioDaAlteracao,
                         ::testing::Values(TCasoFuncionario{"UltimoAtivoSoAtivos", true, false},
                                           TCasoFuncionario{"UltimoInativoTodos", false, true}),
                         [](const auto& i) { return std::string(i.param.nome); });

// ---- the lines -----------------------------------------------------------------------------------

TEST_F(FormulaFabrica, ItemRepetidoDeleteEImpressaoVazia) {
    // Goes through three refusals on an existing formula and on an empty one: an item added twice,
    // a line with zero quantity, and a formula without lines.
    auto f = abreAlteracao(kFabricada);
    ASSERT_TRUE(f);
    // MILHO is in the formula: the item lookup leaves the list empty, and adding it again is refused
    EXPECT_EQ(f->seIngrediente->PesquisaCodigo(QStringLiteral("1")), 0);
    f->CarregaListaItem(true);
    EXPECT_EQ(f->lbIngredientes->count(), 0);
    mensagens.clear();
    // Called directly because the list no longer offers the item, so the button can't reach this
    // check. The count must stay at 2.
    f->AdicionaItemFormula(true, QStringLiteral("1 - MILHO"), 0, 0);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("\"%p\" já está selecionado.").replace(QStringLiteral("%p"), QStringLiteral("1 - MILHO"))});
    EXPECT_EQ(f->cdsFormula.Quantidade(), 2);
    // Delete writes 0 in the quantity, and the save refuses a zero line
    const QString antes = fotografia();
    f->grFormula->setFocus();
    f->grFormula->setCurrentCell(1, TGradeFormula::ColQuant);
    // The key goes to the grid and not to an open cell editor, where it would delete characters
    // instead of setting the quantity to zero.
    QTest::keyClick(f->grFormula, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(f->cdsFormula.Linha(1).quant, 0);
    EXPECT_EQ(celula(*f, 1), QStringLiteral("0,000"));
    f->daDataAlteracao->SetData(QDate(2025, 3, 5));
    // The remaining line of 600 doesn't add up to the batch of 1000 either, yet the zero quantity
    // is the one message reported.
    EXPECT_EQ(confirma(*f), QStringLiteral("Não é possível salvar uma fórmula com quantidades nulas."));
    EXPECT_EQ(fotografia(), antes);
    resposta = 6;
    f->close();

    // a formula without lines prints nothing
    auto n = abreInsercao(kR3);
    ASSERT_TRUE(n);
    bool previa = false;
    // The hook receives the preview in place of the user, so the flag shows whether a preview was
    // produced at all.
    n->MostraSimulacao = [&previa](TfvdFormPreview2002&) { previa = true; };
    mensagens.clear();
    EXPECT_THROW(n->ImprimeSimulacao(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não foram encontradas informações para os parâmetros informados.")});
    EXPECT_FALSE(previa);
    n->daDataAlteracao->SetData(QDate(2025, 3, 1));
    EXPECT_EQ(confirma(*n), QStringLiteral("Operação não permitida. Não foram incluídos ingredientes a esta fórmula."));
}

// The costs are those of the seeded purchases, 1 for MILHO and 2 for SOJA, and the simulation
// replaces a price without touching the real cost.
TEST_F(FormulaFabrica, CustosESimulacaoPorBatidaEPorQuilo) {
    auto f = abreInsercao(kR3);
    ASSERT_TRUE(f);
    adiciona(*f, QStringLiteral("1 - MILHO"));
    adiciona(*f, QStringLiteral("2 - SOJA"));
    // the weighted mean of the purchases: 1 and 2 per kg
    EXPECT_NEAR(f->cdsFormula.Linha(0).custo, 1, 1e-9);
    EXPECT_NEAR(f->cdsFormula.Linha(1).custo, 2, 1e-9);
    digita(*f, 0, QStringLiteral("600"));
    digita(*f, 1, QStringLiteral("400"));
    // Simulates SOJA at 3 while MILHO keeps its cost of 1. The real total is 600 x 1 + 400 x 2 =
    // 1400, or 1,4 per kg of the 1000 kg batch; the simulated one is 600 x 1 + 400 x 3 = 1800, or
    // 1,8.
    digita(*f, 1, QStringLiteral("3"), TGradeFormula::ColSimul);
    EXPECT_EQ(f->stCustoTotal->text(), QStringLiteral("  Custo Total: 1.400,000"));
    EXPECT_EQ(f->stCustoUnitario->text(), QStringLiteral("  R$/Kg: 1,400"));
    EXPECT_EQ(f->stSimulTotal->text(), QStringLiteral("  Custo Total: 1.800,000"));
    EXPECT_EQ(f->stSimulUnitario->text(), QStringLiteral("  R$/Kg: 1,800"));
    EXPECT_EQ(f->stTotais->text(), QStringLiteral("Restante: 0,000 Kg          Quantidade informada: 1.000,000 Kg "));
    // 700 + 400 = 1100 passes the batch of 1000, and the totals line changes its colour before any
    // attempt to save.
    digita(*f, 0, QStringLiteral("700"));
    EXPECT_EQ(f->stTotais->palette().color(QPalette::WindowText), QColor(0xF2, 0x65, 0x54)) << "over the batch";
    int previas = 0;
    f->MostraSimulacao = [&previas](TfvdFormPreview2002&) { ++previas; };
    f->ImprimeSimulacao();
    EXPECT_EQ(previas, 1);
    EXPECT_EQ(f->ppLabel1GetText(), QStringLiteral("Ração:"));
    EXPECT_EQ(f->ppLabel7GetText(), QStringLiteral("NOVA"));
}

// ---- nucleus -------------------------------------------------------------------------------------

TEST_F(FormulaFabrica, FormulaDeNucleoSoComIngredientesEGravaEmQtIngrediente) {
    // Held through the base editor type, while the class name selects the nucleus form; the cast
    // in cria accepts a derived class.
    auto f = abreAlteracao<TffabCadFormulaIAE>(kNucleo, "TffabCadFormulaMisturaIAE");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Fórmula de Núcleo"));
    EXPECT_TRUE(f->pcIngrNucleo->tabBar()->isHidden()) << "nucleus formulas hold ingredients only";
    ASSERT_EQ(f->cdsFormula.Quantidade(), 2);
    // SOJA leads with 800 against 200 for MILHO, so row 0 is ingredient 2. The 700 typed there is
    // what the last check looks for under cdIngrediente = 2.
    EXPECT_EQ(celula(*f, 0, TGradeFormula::ColIngredientes), QStringLiteral("2 - SOJA"));
    digita(*f, 0, QStringLiteral("700"));
    digita(*f, 1, QStringLiteral("300"));
    f->daDataAlteracao->SetData(QDate(2025, 3, 5));
    ASSERT_EQ(confirma(*f), QStringLiteral("Você está alterando a formulação atual.\r\nDeseja Continuar?"));
    const QString cd =
        valor(QStringLiteral("SELECT cdComposicaoNucleoAtual FROM efabTipoNucleo WHERE cdNucleo = 1 AND cdEmpresa = 1")).toString();
    // The date typed differs from the stored 1900-01-01, so the change goes to a new composition
    // and not into 40.
    EXPECT_NE(cd, QStringLiteral("40"));
    EXPECT_NEAR(valor(QStringLiteral("SELECT SUM(qtIngrediente) FROM efabFormulaNucleo WHERE cdComposicaoNucleo = ") + cd).toDouble(), 1000, 1e-9);
    EXPECT_NEAR(valor(QStringLiteral("SELECT qtIngrediente FROM efabFormulaNucleo WHERE cdIngrediente = 2 AND cdComposicaoNucleo = ") + cd).toDouble(),
                700, 1e-9);
}

TEST_F(FormulaFabrica, NucleoNovoGanhaSuaFormulaNoMesmoSalvamento) {
    const int antes = conta(QStringLiteral("efabNucleo"));
    QWidget* w = TRegistroFormularios::Cria(QStringLiteral("TffabCadMisturaIAE"), nullptr);
    std::unique_ptr<TffabCadMisturaIAE> n(qobject_cast<TffabCadMisturaIAE*>(w));
    ASSERT_TRUE(n);
    n->setAttribute(Qt::WA_DeleteOnClose, false);
    n->GaranteCriacao();
    n->SetOperacao(QLatin1Char('I'));
    n->SetConexao(&r.Conexao());
    n->PreparaTela();
    n->ednmMistura->setText(QStringLiteral("NUCLEO B"));
    ASSERT_EQ(n->seCategoriaMistura->PesquisaCodigo(QStringLiteral("1")), 0);
    // the registration's own opening of the editor, answered as the user would
    bool abriu = false;
    // Queued before Confirma(), because that call opens the editor and doesn't return until it
    // closes. The zero timer fires when the editor's event loop starts, which is where the answers
    // can be given.
    QTimer::singleShot(0, [&] {
        auto* e = qobject_cast<TffabCadFormulaIAE*>(QApplication::activeModalWidget());
        // If no modal widget is reported as active, the visible nucleus editor is looked for among
        // the top-level windows.
        if (!e) {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* x = qobject_cast<TffabCadFormulaMisturaIAE*>(t); x && x->isVisible()) e = x;
        }
        // This leaves just the lambda, not the test; abriu, set after it and checked outside,
        // tells whether the editor was really reached.
        ASSERT_NE(e, nullptr);
        abriu = true;
        EXPECT_EQ(e->seProduto->text(), QStringLiteral("NUCLEO B"));
        adiciona(*e, QStringLiteral("1 - MILHO"));
        digita(*e, 0, QStringLiteral("1000"));
        e->daDataAlteracao->SetData(QDate(2025, 3, 1));
        // Saving also closes the editor, which is what lets the waiting Confirma() go on.
        EXPECT_EQ(confirma(*e), QString());
    });
    n->Confirma();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(conta(QStringLiteral("efabNucleo")), antes + 1);
    // The count has just been checked to be one higher, and new codes come after the seeded ones,
    // so the highest code is the new nucleus.
    const QString cd = valor(QStringLiteral("SELECT MAX(cdNucleo) FROM efabNucleo")).toString();
    const QString comp =
        valor(QStringLiteral("SELECT cdComposicaoNucleoAtual FROM efabTipoNucleo WHERE cdEmpresa = 1 AND cdNucleo = ") + cd).toString();
    ASSERT_FALSE(comp.isEmpty());
    EXPECT_NEAR(valor(QStringLiteral("SELECT qtIngrediente FROM efabFormulaNucleo WHERE cdComposicaoNucleo = ") + comp).toDouble(), 1000, 1e-9);
}

// ---- the feed launch's formula button ------------------------------------------------------------

TEST_F(FormulaFabrica, BotaoDaFormulaDoLancamentoAbreOEditorNaFormulaAtual) {
    QWidget* w = TRegistroFormularios::Cria(QStringLiteral("TfmrLancRacaoBase"), nullptr);
    std::unique_ptr<TfmrLancRacaoBase> l(qobject_cast<TfmrLancRacaoBase*>(w));
    ASSERT_TRUE(l);
    l->setAttribute(Qt::WA_DeleteOnClose, false);
    TvdQuery lista(&r.Conexao());
    // The condition 1 = 0 gives the form a dataset with all the columns and no rows, enough for a
    // new launch.
    lista.SQL() << QStringLiteral("SELECT * FROM efabLancamentoRacao WHERE 1 = 0");
    lista.Open();
    l->cdFase = 4;
    l->SetOperacao(QLatin1Char('I'));
    l->dsDadosCad = &lista;
    l->SetConexao(&r.Conexao());
    l->PreparaTela();
    l->show();
    l->seRacao->setText(QString::number(kFabricada));
    ASSERT_EQ(l->seRacao->PesquisaCodigo(QString::number(kFabricada)), 0);
    QApplication::processEvents();
    mensagens.clear();
    QString produto, modo;
    int linhasMostradas = 0;
    // The first function clicks the button and the second inspects the editor while it is open.
    // The values are copied into locals because the assertions come after the editor's turn is
    // over.
    const bool abriu = AoMostrar<TffabCadFormulaRacaoIAE>([&] { l->btAlterarFormula->click(); },
                                                           [&](TffabCadFormulaRacaoIAE& e) {
                                                               produto = e.seProduto->text();
                                                               modo = QString(e.Operacao());
                                                               linhasMostradas = e.cdsFormula.Quantidade();
                                                           });
    EXPECT_TRUE(abriu);
    EXPECT_EQ(produto, QStringLiteral("FABRICADA"));
    EXPECT_EQ(modo, QStringLiteral("A"));
    EXPECT_EQ(linhasMostradas, 2);
    // The button must open the editor and not answer that the function is unavailable.
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(QLatin1Char('|')).toStdString();
}

// ---- exclusion ---------------------------------------------------------------------------------------

TEST_F(FormulaFabrica, ExclusaoRecusadaComMovimentoESemEleLevaAsLinhasDaGranja) {
    // R2 gets a real production and its exclusion is refused; R3 gets a launch of quantity 0 dated
    // 1900-01-01, which doesn't count as movement and disappears with the ration.
    producaoR2(QDate(2025, 3, 1));
    const auto exclui = [this](int racao) {
        // The dataset is declared before the form, so it is destroyed after it; the form holds a
        // plain pointer to it through dsDadosCad.
        auto dados = std::make_unique<TvdQuery>(&r.Conexao());
        fabSQLFirebird.SelecionaRacoes(*dados, {}, QString::number(racao), {}, {}, {});
        dados->Open();
        auto f = cria("TffabCadFormulaRacaoIAE");
        f->SetOperacao(QLatin1Char('E'));
        f->dsDadosCad = dados.get();
        f->PreparaTela();
        // In exclusion mode the formula can be seen but no item can be added.
        EXPECT_FALSE(f->btAdicionar->isEnabled());
        return confirma(*f);
    };
    EXPECT_EQ(exclui(kFabricada), QStringLiteral("Operação não permitida. Item não pode ser excluído.\r\rEstá vinculado a tabela de Movimentação."));
    EXPECT_EQ(conta(QStringLiteral("efabRacao WHERE cdRacao = 2")), 1);
    // Made after the first exclusion was refused, so the checks below also show that this launch
    // is removed together with the farm's row and the ration itself.
    lancaRacao(kR3, QDate(1900, 1, 1), QStringLiteral("S"), 0);
    EXPECT_EQ(exclui(kR3), QString());
    EXPECT_EQ(conta(QStringLiteral("efabRacao WHERE cdRacao = 3")), 0);
    EXPECT_EQ(conta(QStringLiteral("efabTipoRacao WHERE cdRacao = 3")), 0);
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdRacao = 3")), 0);
}

}  // namespace
