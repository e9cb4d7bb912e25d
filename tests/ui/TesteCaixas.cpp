// Check boxes, radio groups, static-text marks and labels.
#include "ApoioUI.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"

#include <QLineEdit>

namespace {

using TCaixasTeste = TTesteUI;

// A wide box with a short text: a click at x 150 falls to the right of the text and is ignored,
// one at x 20 lands on the text and toggles. The space bar toggles as well and raises the same
// OnClick.
TEST_F(TCaixasTeste, CheckBoxSoAlternaNaCaixaENoTexto) {
    QWidget janela;
    auto* cb = new TvdCheckBox(QStringLiteral("Ração"), &janela);
    cb->resize(200, 17);
    int cliques = 0;
    cb->OnClick = [&] { ++cliques; };
    Mostra(&janela);
    QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(150, 8));
    EXPECT_FALSE(cb->Checked());
    EXPECT_EQ(cliques, 0);
    QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(20, 8));
    EXPECT_TRUE(cb->Checked());
    EXPECT_EQ(cliques, 1);
    EXPECT_EQ(cb->ValorSN(), "S");
    QTest::keyClick(cb, Qt::Key_Space);
    EXPECT_FALSE(cb->Checked());
    EXPECT_EQ(cb->ValorSN(), "N");
    EXPECT_EQ(cliques, 2);
}

TEST_F(TCaixasTeste, CheckedPorCodigoSoDisparaVisivel) {
    QWidget janela;
    auto* cb = new TvdCheckBox(QStringLiteral("Ativo"), &janela);
    int cliques = 0;
    cb->OnClick = [&] { ++cliques; };
    cb->SetChecked(true);  // not showing yet
    EXPECT_EQ(cliques, 0);
    EXPECT_TRUE(cb->Checked());
    Mostra(&janela);
    cb->SetChecked(false);
    EXPECT_EQ(cliques, 1);
    // Setting the value it already has raises no OnClick.
    cb->SetChecked(false);
    EXPECT_EQ(cliques, 1);
    cb->DefineSN("S");
    EXPECT_TRUE(cb->Checked());
    cb->DefineSN("s");  // flags are exact
    EXPECT_FALSE(cb->Checked());
}

TEST_F(TCaixasTeste, HandlerQueDesfazAMarcaPorCodigoFicaComAUltimaPalavra) {
    // a form that refuses a tick puts the box back from its OnClick
    QWidget janela;
    auto* cb = new TvdCheckBox(QStringLiteral("Ativo"), &janela);
    int cliques = 0;
    cb->OnClick = [&] {
        ++cliques;
        if (cb->Checked()) cb->SetChecked(false);
    };
    Mostra(&janela);
    cb->SetChecked(true);
    EXPECT_FALSE(cb->Checked());
    // The outer SetChecked(true) raises OnClick once; the handler's SetChecked(false) raises it
    // again from inside, now with the box clear. Hence 2, and the outer call must not write its
    // own value after the handler returns.
    EXPECT_EQ(cliques, 2);
    QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_FALSE(cb->Checked());
}

// The check box is created between the two edits, so the default tab order would stop there; Tab
// has to pass over it and reach b.
TEST_F(TCaixasTeste, CheckBoxForaDaOrdemDeTab) {
    QWidget janela;
    auto* a = new QLineEdit(&janela);
    auto* cb = new TvdCheckBox(QStringLiteral("Ativo"), &janela);
    auto* b = new QLineEdit(&janela);
    cb->move(0, 30);
    b->move(0, 60);
    Mostra(&janela);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), b);
}

TEST_F(TCaixasTeste, RadioGroupEmColunas) {
    QWidget janela;
    auto* g = new TvdRadioGroup(&janela);
    g->resize(210, 100);
    g->SetColumns(2);
    g->SetItems({"A", "B", "C", "D", "E"});
    ASSERT_EQ(g->Botoes().size(), 5);
    const int largura = (210 - 10) / 2;
    QList<int> esquerdas;
    for (auto* b : g->Botoes()) esquerdas << b->x();
    // Items fill a column downwards before the next one: five items in two columns take three
    // rows, so D and E start the second column at 8 + 100 = 108.
    EXPECT_EQ(esquerdas, QList<int>({8, 8, 8, 8 + largura, 8 + largura}));
    EXPECT_EQ(g->Botoes()[0]->y(), g->Botoes()[3]->y());
    EXPECT_LT(g->Botoes()[0]->y(), g->Botoes()[1]->y());
    // The column count is held between 1 and 16.
    g->SetColumns(20);
    EXPECT_EQ(g->Columns(), 16);
    g->SetColumns(0);
    EXPECT_EQ(g->Columns(), 1);
}

TEST_F(TCaixasTeste, RadioGroupItemIndex) {
    QWidget janela;
    auto* g = new TvdRadioGroup(&janela);
    g->resize(200, 120);
    g->SetItems({"A", "B", "C", "D", "E"});
    const struct {
        int dado, esperado;
    } casos[] = {{9, 4}, {-5, -1}, {2, 2}, {0, 0}};
    // Out-of-range values are pulled in: 9 becomes the last index, 4, and -5 becomes -1, for which
    // i == c.esperado fails for all five buttons, so none may stay checked.
    for (const auto& c : casos) {
        g->SetItemIndex(c.dado);
        EXPECT_EQ(g->ItemIndex(), c.esperado) << c.dado;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(g->Botoes()[i]->isChecked(), i == c.esperado);
    }
    // An index is set first so that emptying the list has something to reset.
    g->SetItemIndex(2);
    g->SetItems({});
    EXPECT_EQ(g->ItemIndex(), -1);
    EXPECT_TRUE(g->Botoes().isEmpty());
}

TEST_F(TCaixasTeste, RadioGroupClique) {
    QWidget janela;
    auto* g = new TvdRadioGroup(&janela);
    g->resize(200, 120);
    g->SetItems({"Macho", "Fêmea"});
    int cliques = 0;
    g->OnClick = [&] { ++cliques; };
    Mostra(&janela);
    // The click changes both the pressed button and the group's index, but OnClick fires once.
    g->Botoes()[1]->click();
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_EQ(cliques, 1);
    EXPECT_FALSE(g->Botoes()[0]->isChecked());
    g->setEnabled(false);
    EXPECT_FALSE(g->Botoes()[0]->isEnabled());
}

TEST_F(TCaixasTeste, MarcasDoStaticText) {
    QWidget janela;
    auto* st = new TvdStaticText(QStringLiteral("Peso"), &janela);
    Mostra(&janela);
    st->SetvdRequiredField(true);
    EXPECT_EQ(st->toolTip(), "Este campo é obrigatório");
    EXPECT_TRUE(st->ShowHint());
    // The alert hint takes the place of the required-field hint while the alert is on; when it
    // goes off the required hint returns, and with neither mark the hint is cleared and turned
    // off.
    st->SetvdHintAlerta("O valor inserido está fora do padrão");
    st->SetvdMostraAlerta(true);
    EXPECT_EQ(st->toolTip(), "O valor inserido está fora do padrão");
    st->SetvdMostraAlerta(false);
    EXPECT_EQ(st->toolTip(), "Este campo é obrigatório");
    st->SetvdRequiredField(false);
    EXPECT_EQ(st->toolTip(), "");
    EXPECT_FALSE(st->ShowHint());
    // While hidden nothing changes until the mark is next updated.
    st->hide();
    st->SetvdRequiredField(true);
    EXPECT_EQ(st->toolTip(), "");
}

}  // namespace
