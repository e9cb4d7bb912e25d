// Form and control helpers.
#include "ApoioUI.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdEdit.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>
#include <QRadioButton>

namespace {

using TFormHelpersTeste = TTesteUI;

// The tooltip receives the whole text in both calls, so a title cut to fit can still be read
// there. "Curto" fits in 500 pixels and stays as it is; the long title is shortened until the text
// and its three dots together fit in 80.
TEST_F(TFormHelpersTeste, AjustaTextoRotulo) {
    QLabel rotulo;
    AjustaTextoRotulo("Curto", &rotulo, 500);
    EXPECT_EQ(rotulo.text(), "Curto");
    EXPECT_EQ(rotulo.toolTip(), "Curto");
    const QString longo = "Relatório de desempenho reprodutivo das matrizes";
    AjustaTextoRotulo(longo, &rotulo, 80);
    EXPECT_TRUE(rotulo.text().endsWith("..."));
    EXPECT_LE(rotulo.fontMetrics().horizontalAdvance(rotulo.text()), 80);
    // Without the three dots, what is left must be a prefix of the original, so the cut takes
    // characters from the end only.
    EXPECT_TRUE(longo.startsWith(rotulo.text().chopped(3)));
    EXPECT_EQ(rotulo.toolTip(), longo);
}

TEST_F(TFormHelpersTeste, CarregaBitmapsSemNomeMantemOAnterior) {
    TvdBitBtn b;
    // A 5x5 pixmap cannot be mistaken for the 91x26 images, so the size alone tells whether the
    // over state was kept or replaced.
    QPixmap antigo(5, 5);
    antigo.fill(Qt::green);
    b.SetvdBitmapOver(antigo);
    CarregaBitmapsBotao(&b, "CONFIRMAR_GRANDE", "", "CONFIRMAR_DOWN_GRANDE");
    EXPECT_EQ(b.vdBitmapUp().size(), QSize(91, 26));
    EXPECT_EQ(b.vdBitmapOver().size(), QSize(5, 5));
    EXPECT_EQ(b.vdBitmapDown().size(), QSize(91, 26));
}

TEST_F(TFormHelpersTeste, HabilitaControlesRespeitaAExclusao) {
    QWidget c;
    auto* a = new TvdEdit(&c);
    a->setObjectName("a");
    auto* b = new TvdEdit(&c);
    b->setObjectName("b");
    auto* oculto = new TvdEdit(&c);
    oculto->setObjectName("oculto");
    oculto->hide();
    // The last list wins over the one before it: b is in both and stays enabled.
    HabilitaControles(&c, false, false, {a, b}, {b});
    EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(b->isEnabled());
    // With no lists the call reaches the children of c by itself, and b loses the protection it
    // had. The window c is never shown, so isVisible() is false for all of them; what sets oculto
    // apart is its own explicit hide().
    HabilitaControles(&c, false, false);
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(oculto->isEnabled());  // only visible controls change
}

TEST_F(TFormHelpersTeste, DeslocaControlesUmNivelAMais) {
    QWidget c;
    auto* painel = new QWidget(&c);
    painel->setObjectName("painel");
    painel->move(0, 10);
    auto* filho = new QWidget(painel);
    filho->setObjectName("filho");
    filho->move(0, 5);
    auto* neto = new QWidget(filho);
    neto->setObjectName("neto");
    neto->move(0, 1);
    // Positions are relative to the parent. The panel goes from 10 to 30 and its child from 5 to
    // 25, so on the window the child moves 40 in all. The grandchild keeps its 1 and is only
    // carried along by its parents.
    DeslocaControles(&c, 20, true);
    EXPECT_EQ(painel->y(), 30);
    EXPECT_EQ(filho->y(), 25);
    EXPECT_EQ(neto->y(), 1);
}

TEST_F(TFormHelpersTeste, PosicionaRotuloValor) {
    QWidget c;
    auto* antes = new QLabel("Avisar %p dias antes", &c);
    auto* depois = new QLabel(&c);
    auto* edit = new TvdEdit(&c);
    edit->resize(40, 20);
    antes->move(10, 10);
    // The text is split at %p: the part before it stays in the first label, the rest goes to the
    // second, and the edit sits between them with 2 pixels on each side.
    PosicionaRotuloValor(antes, depois, edit, "chave");
    EXPECT_EQ(antes->text(), "Avisar ");
    EXPECT_EQ(depois->text(), " dias antes");
    EXPECT_EQ(edit->x(), antes->x() + antes->width() + 2);
    EXPECT_EQ(depois->x(), edit->x() + edit->width() + 2);
    auto* radio = new QRadioButton("Após %p dias", &c);
    PosicionaRadioValor(radio, depois, edit, "chave");
    EXPECT_EQ(radio->text(), "Após ");
    // A radio button needs room for its round mark besides the text, hence the 30 pixels added to
    // the text width.
    EXPECT_EQ(radio->width(), radio->fontMetrics().horizontalAdvance("Após ") + 30);
}

struct TCasoFaixa {
    // Serves both as the suffix of the test name and as the printed parameter, so it must be
    // unique and hold only letters, digits or underscores, as GoogleTest requires.
    const char* nome;
    int deslocamento, larguraMinima, larguraExtra;
    bool comTerceiro;
};
void PrintTo(const TCasoFaixa& c, std::ostream* os) { *os << c.nome; }
class TFaixaValores : public TTesteUI, public ::testing::WithParamInterface<TCasoFaixa> {};

// From left to right the order is first label, edit2, second label, edit1, third label: the edit
// passed last comes first on screen. The edits are 50 and 40 wide, so swapping them would break
// the expected positions.
TEST_P(TFaixaValores, PecasEEditsEmSequencia) {
    const TCasoFaixa& c = GetParam();
    QWidget janela;
    auto* primeiro = new QLabel("Leitões entre %p e %p dias de idade", &janela);
    auto* segundo = new QLabel(&janela);
    auto* terceiro = c.comTerceiro ? new QLabel(&janela) : nullptr;
    auto* edit1 = new TvdEdit(&janela);
    auto* edit2 = new TvdEdit(&janela);
    edit1->resize(40, 20);
    edit2->resize(50, 20);
    primeiro->move(8, 10);
    auto largura = [](QLabel* l, const char* t) { return l->fontMetrics().horizontalAdvance(QString::fromUtf8(t)); };
    // With a displacement of 1, each label that follows an edit starts 21 pixels further right:
    // the second label is then at edit2's x + 50 + 1 + 21.
    const int folga = c.deslocamento == 1 ? 21 : 0;

    PosicionaRotuloFaixaValores(primeiro, segundo, terceiro, "chave", edit1, edit2, c.deslocamento, c.larguraMinima,
                                c.larguraExtra);
    EXPECT_EQ(primeiro->text(), QString::fromUtf8("Leitões entre "));
    // The minimum applies to the finished width, extras included. When the text needs less than
    // 300, the LarguraMinima case gives a 300 wide label and puts edit2 at 8 + 300 + 1 = 309.
    EXPECT_EQ(primeiro->width(), qMax(c.larguraMinima, largura(primeiro, "Leitões entre ") + c.larguraExtra + 2));
    EXPECT_EQ(edit2->x(), primeiro->x() + primeiro->width() + 1);
    EXPECT_EQ(segundo->text(), " e ");
    EXPECT_EQ(segundo->width(), largura(segundo, " e ") + 10);
    EXPECT_EQ(segundo->x(), edit2->x() + edit2->width() + 1 + folga);
    EXPECT_EQ(edit1->x(), segundo->x() + segundo->width() + 1);
    if (terceiro) {
        EXPECT_EQ(terceiro->text(), " dias de idade");
        EXPECT_EQ(terceiro->width(), largura(terceiro, " dias de idade") + 15);
        EXPECT_EQ(terceiro->x(), edit1->x() + edit1->width() + 1 + folga);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, TFaixaValores,
                         ::testing::Values(TCasoFaixa{"SemDeslocamento", 0, 0, 0, true},
                                           TCasoFaixa{"ComDeslocamento", 1, 0, 4, true},
                                           TCasoFaixa{"LarguraMinima", 0, 300, 0, true},
                                           TCasoFaixa{"SemTerceiro", 1, 0, 0, false}),
                         [](const ::testing::TestParamInfo<TCasoFaixa>& i) { return std::string(i.param.nome); });

TEST_F(TFormHelpersTeste, EstilosDeFonteComoInteiro) {
    // The values 0 to 15 cover each combination of four style flags. Every pass starts from a new
    // QFont, so no style carries over from the previous number.
    for (int estilo = 0; estilo < 16; ++estilo) {
        QFont f;
        InteiroParaFontStyle(estilo, f);
        EXPECT_EQ(FontStyleParaInteiro(f), estilo);
    }
}

TEST_F(TFormHelpersTeste, AjustaFonteRespeitaNaoPersonalizavel) {
    QLabel comum, fixo;
    QFont pequena("DejaVu Sans", 6);
    comum.setFont(pequena);
    fixo.setFont(pequena);
    // Only an explicit false opts a control out; comum never sets the property and is changed.
    fixo.setProperty("vdCustomizable", false);
    AjustaFontePadrao(&comum);
    AjustaFontePadrao(&fixo);
    EXPECT_EQ(comum.font().pointSize(), 9);
    EXPECT_EQ(fixo.font().pointSize(), 6);
    EXPECT_EQ(comum.font().family(), "Arial");
}

}  // namespace

#include "ui/controls/TvdPanelBar.h"

#include <QTreeView>

namespace {

TEST(FormataBarraEMenuLateral, Medidas) {
    QWidget janela;
    auto* barra = new TvdPanelBar(&janela);
    auto* b1 = new TvdBitBtn(barra);
    b1->setText("Granja");
    auto* b2 = new TvdBitBtn(barra);
    b2->setText("Estoque");
    FormataBarraBotoes(barra, 800);
    // The side buttons leave equal margins: b1 starts at 41, and b2 ends at 664 + 95 = 759, which
    // is 41 short of 800.
    EXPECT_EQ(barra->geometry(), QRect(0, 55, 800, 76));
    EXPECT_EQ(b1->size(), QSize(95, 76));
    EXPECT_EQ(b1->text(), "GRANJA");
    EXPECT_EQ(b1->x(), 41);
    EXPECT_EQ(b2->x(), 800 - 95 - 40 - 1);

    auto* menu = new QTreeView(&janela);
    auto* trabalho = new QWidget(&janela);
    auto* titulo = new QLabel("Manejo", &janela);
    auto* painelTitulo = new QWidget(&janela);
    auto* rodape = new QWidget(&janela);
    // The footer needs its size before the call, because its height is taken off the work area and
    // its width is used to centre it.
    rodape->resize(100, 20);
    FormataMenuLateral(barra, menu, trabalho, 800, 600, titulo, painelTitulo, rodape);
    EXPECT_EQ(painelTitulo->geometry(), QRect(0, 131, 230, 45));
    EXPECT_EQ(titulo->pos(), QPoint(30, 15));
    EXPECT_EQ(menu->geometry(), QRect(0, 176, 230, 600 - 76 - 55));
    // The work area starts under the bar, at 55 + 76 = 131, and is 449 high, so it ends at 580,
    // exactly where the footer begins. The footer's own 20 pixels then reach the window height of
    // 600.
    EXPECT_EQ(trabalho->geometry(), QRect(230, 131, 570, 469 - 20));
    EXPECT_EQ(rodape->pos(), QPoint(230 + (570 - 100) / 2, 580));
}

}  // namespace
