// The plain edit's buttons and the up-down stepper.
#include "ApoioUI.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMaskEdit.h"
#include "ui/controls/TvdMemo.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdUpDown.h"
#include "ui/controls/vdComum.h"

#include <QImage>
#include <QLabel>
#include <functional>

namespace {

using TvdEditTeste = TTesteUI;

// The clear button lies inside the edit, but the linked buttons are its siblings in the window. Qt
// does not pass on position, enabled state or visibility between siblings, so the edit must do it,
// and this test checks all three.
TEST_F(TvdEditTeste, BotoesADireitaNaOrdemCertaESeguindoOEstado) {
    QWidget janela;
    auto* edit = new TvdEdit(&janela);
    auto* ligado = new TvdBitBtn(&janela);
    auto* extra = new TvdBitBtn(&janela);
    edit->setGeometry(20, 10, 200, 20);
    edit->SetvdShowBtnClear(true);
    edit->SetvdLinkedButton(ligado);
    edit->SetvdExtraLinkedButton(extra);
    Mostra(&janela);
    // Right edge of the edit in window coordinates, 220. Each button takes 19 pixels, 16 for
    // itself and 3 of gap. From the right come the clear button, the extra one at 220 - 38 - 1 =
    // 181 and the linked one at 220 - 57 - 1 = 162.
    const int direita = 20 + 200;
    EXPECT_EQ(edit->BotaoLimpar()->x(), 200 - 16 - 3);  // inside the edit
    EXPECT_EQ(extra->x(), direita - 2 * 19 - 1);
    EXPECT_EQ(ligado->x(), direita - 3 * 19 - 1);
    EXPECT_EQ(ligado->size(), QSize(16, 16));
    EXPECT_EQ(ligado->y(), 10 + 20 / 2 - 8);

    edit->setReadOnly(true);
    // Read-only uses the same grey that a disabled field is painted with further down.
    EXPECT_EQ(edit->palette().color(QPalette::Base), CorTColor(0x00EBE8E6));
    EXPECT_FALSE(ligado->isEnabled());
    EXPECT_FALSE(edit->BotaoLimpar()->isEnabled());
    edit->setReadOnly(false);
    EXPECT_TRUE(ligado->isEnabled());
    EXPECT_TRUE(extra->isEnabled());

    // isHidden is true only for a widget that was itself hidden, so this shows that the edit hid
    // the buttons and the window did not.
    edit->hide();
    EXPECT_TRUE(ligado->isHidden());
    EXPECT_TRUE(extra->isHidden());
}

TEST_F(TvdEditTeste, BotaoLimparEsvaziaEAvisa) {
    TvdEdit edit;
    edit.SetvdShowBtnClear(true);
    edit.setText("abc");
    QObject* avisado = nullptr;
    // The handler receives the edit as sender, not the button that was clicked.
    edit.vdOnClearButtonClick = [&](QObject* s) { avisado = s; };
    edit.BotaoLimpar()->click();
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(avisado, &edit);
}

TEST_F(TvdEditTeste, EnterEEscNaoEntramNoTexto) {
    TvdEdit edit;
    QTest::keyClicks(&edit, "ab");
    // Key events for Return and Escape carry a control character as their text, which must not end
    // up in the edit.
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.text(), "ab");
}

TEST_F(TvdEditTeste, UpDownPassaOValorDentroDosLimites) {
    QWidget janela;
    auto* edit = new TvdEdit(&janela);
    edit->setGeometry(10, 10, 80, 20);
    auto* ud = new TvdUpDown(&janela);
    ud->Min = 0;
    ud->Max = 2;
    ud->SetAssociate(edit);
    Mostra(&janela);
    // The stepper sits over the right end of the edit: x is 10 + 80 - 19 = 71, one pixel below the
    // top edge.
    EXPECT_EQ(ud->geometry(), QRect(10 + 80 - 19, 11, 16, 16));
    EXPECT_EQ(edit->UpDown(), ud);
    // The stepper is 16 pixels high, so y 3 falls on the upper arrow and y 13 on the lower one.
    const QPoint cima(8, 3), baixo(8, 13);
    // The edit starts empty and Max is 2, so the clicks up may not take the value beyond 2. One
    // click down then gives 1.
    QTest::mouseClick(ud, Qt::LeftButton, {}, cima);
    QTest::mouseClick(ud, Qt::LeftButton, {}, cima);
    QTest::mouseClick(ud, Qt::LeftButton, {}, cima);
    EXPECT_EQ(edit->text(), "2");
    QTest::mouseClick(ud, Qt::LeftButton, {}, baixo);
    EXPECT_EQ(edit->text(), "1");
    edit->setEnabled(false);
    EXPECT_FALSE(ud->isEnabled());
}

TEST_F(TvdEditTeste, TextoDoValorParaAntesDoUpDownDepoisDeMostradoERedimensionado) {
    // a right-aligned amount would run its last digits under the arrows
    QWidget janela;
    auto* edit = new TvdEdit(&janela);
    edit->setAlignment(Qt::AlignRight);
    edit->setGeometry(10, 10, 80, 20);
    auto* ud = new TvdUpDown(&janela);
    ud->SetvdLinkedEdit(edit);
    Mostra(&janela);
    // The margin is what keeps right-aligned text clear of the arrows, which cover 19 pixels at
    // the right end of the edit.
    EXPECT_GE(edit->textMargins().right(), 20);
    // A resize moves the right edge, so the stepper and the margin both have to be worked out
    // again. Pending events run first, so that a delayed adjustment counts.
    edit->resize(100, 20);
    QCoreApplication::processEvents();
    EXPECT_GE(edit->textMargins().right(), 20);
    // Both sides are measured from the left of the edit: where the text may end, and where the
    // arrows begin. With a margin of 20 the text ends at 80 of 100.
    EXPECT_LE(edit->width() - edit->textMargins().right(), ud->geometry().left() - edit->x());
}

}  // namespace

namespace {
// A disabled field looks it on the screen, not only in its palette: the pixels inside it are
// the read-only grey, an enabled field beside it stays white.
struct TCasoCampoDesabilitado {
    const char* nome;
    // A function rather than a widget, because each case needs two controls of the same class with
    // a parent that exists only while the test runs.
    std::function<QWidget*(QWidget*)> cria;
};
// Googletest finds this by argument-dependent lookup and prints the control's name on failure
// instead of the bytes of the struct.
void PrintTo(const TCasoCampoDesabilitado& c, std::ostream* os) { *os << c.nome; }

class CampoDesabilitado : public TTesteUI, public ::testing::WithParamInterface<TCasoCampoDesabilitado> {};

QColor CorNoMeio(QWidget* w) {
    // grab() paints the widget into an image, so a control whose style ignores its palette is
    // caught here.
    const QImage img = w->grab().toImage();
    // a point right of any text and left of any button, away from the rounded outline
    return img.pixelColor(img.width() / 2, img.height() - 4);
}

TEST_P(CampoDesabilitado, FundoPintadoNoCinzaDeSomenteLeitura) {
    QWidget janela;
    janela.resize(300, 80);
    // Both controls come from the same function and differ only in being enabled, so a difference
    // in colour can have no other cause.
    QWidget* ativo = GetParam().cria(&janela);
    QWidget* inativo = GetParam().cria(&janela);
    ativo->setGeometry(10, 10, 200, 21);
    inativo->setGeometry(10, 40, 200, 21);
    inativo->setEnabled(false);
    Mostra(&janela);
    EXPECT_EQ(CorNoMeio(ativo), CorTColor(0x00FFFFFF));
    EXPECT_EQ(CorNoMeio(inativo), CorTColor(0x00EBE8E6));
    // enabled again, it is white again
    inativo->setEnabled(true);
    EXPECT_EQ(CorNoMeio(inativo), CorTColor(0x00FFFFFF));
}

// A new control is covered by one more line here. The name also becomes part of the test's name,
// so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Controles, CampoDesabilitado,
    ::testing::Values(TCasoCampoDesabilitado{"TvdEdit", [](QWidget* p) -> QWidget* { return new TvdEdit(p); }},
                      TCasoCampoDesabilitado{"TvdMoney", [](QWidget* p) -> QWidget* { return new TvdMoney(p); }},
                      TCasoCampoDesabilitado{"TvdDate", [](QWidget* p) -> QWidget* { return new TvdDate(p); }},
                      TCasoCampoDesabilitado{"TvdSearch", [](QWidget* p) -> QWidget* { return new TvdSearch(p); }},
                      TCasoCampoDesabilitado{"TvdMaskEdit", [](QWidget* p) -> QWidget* { return new TvdMaskEdit(p); }},
                      TCasoCampoDesabilitado{"TvdMemo", [](QWidget* p) -> QWidget* { return new TvdMemo(p); }},
                      TCasoCampoDesabilitado{"TvdComboBox", [](QWidget* p) -> QWidget* { return new TvdComboBox(p); }}),
    [](const ::testing::TestParamInfo<TCasoCampoDesabilitado>& i) { return std::string(i.param.nome); });
}  // namespace
