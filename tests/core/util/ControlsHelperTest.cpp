/*
 * Checks the drawing and layout helpers for widgets using small inputs whose results can be worked
 * out by hand. Images are altered in place, edit colours and frames are derived from the widget's
 * state and geometry, and the column helper returns a new list of widths. Widgets are never shown;
 * their properties are read directly.
 */
#include "core/widgets/ControlsHelper.h"
#include "core/util/Cores.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ControlsHelper, DisabledLookIsGreyLightenedTowardWhite) {
    QImage img(3, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgb(255, 0, 0));     // grey 77 (76.5 rounds up)
    img.setPixel(1, 0, qRgb(0, 0, 0));
    img.setPixel(2, 0, qRgb(100, 200, 50));  // 30 + 118 + 5.5 = 153.5 -> 154
    // The call changes the image it is given, so each factor works on its own copy of img.
    QImage semFator = img;
    ControlsHelper().GeraBitmapDesabilitado(semFator, 0);
    EXPECT_EQ(semFator.pixel(0, 0), qRgb(77, 77, 77));
    EXPECT_EQ(semFator.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(semFator.pixel(2, 0), qRgb(154, 154, 154));
    QImage meio = img;
    ControlsHelper().GeraBitmapDesabilitado(meio, 0.5);
    EXPECT_EQ(meio.pixel(1, 0), qRgb(128, 128, 128));  // 127.5 rounds up
    QImage branco = img;
    ControlsHelper().GeraBitmapDesabilitado(branco, 3.0);  // more than 1 counts as 1
    EXPECT_EQ(branco.pixel(2, 0), qRgb(255, 255, 255));
}

TEST(ControlsHelper, EditColoursAndFrame) {
    QLineEdit edit;
    EXPECT_EQ(TControlsHelper::CorEdit(&edit), QColor(0xA6, 0xE3, 0xFB));
    edit.setReadOnly(true);
    EXPECT_EQ(TControlsHelper::CorEdit(&edit), QColor(0xD3, 0xD4, 0xD7));
    // A TColor keeps red in its lowest byte: 0x00EBE8E6 has red E6, green E8 and blue EB.
    EXPECT_EQ(CorTColor(0x00EBE8E6), QColor(0xE6, 0xE8, 0xEB));

    QWidget pai;
    QWidget filho(&pai);
    filho.setGeometry(10, 20, 100, 30);
    // The frame lies one pixel outside the child, in the parent's coordinates. The child covers x
    // 10 to 109 and y 20 to 49, hence 9 to 110 and 19 to 50.
    EXPECT_EQ(TControlsHelper::RetanguloBorda(&filho), QRect(QPoint(9, 19), QPoint(110, 50)));
}

TEST(ControlsHelper, RoundedEditKeepsItsTextAwayFromTheCorners) {
    QLineEdit edit;
    edit.resize(100, 24);
    ControlsHelper().ArredondaControle(&edit, 4, true);
    EXPECT_FALSE(edit.mask().isEmpty());
    EXPECT_FALSE(edit.mask().contains(QPoint(0, 0)));  // the corner is cut
    EXPECT_TRUE(edit.mask().contains(QPoint(50, 12)));
    EXPECT_EQ(edit.textMargins(), QMargins(4, 4, 4, 4));
}

// The column at the given index takes the width the others leave: 300 - 100 = 200. Grid lines cost
// one pixel per column, giving 198, and the indicator takes 11 more: 300 - 50 - 2 - 11 = 237. An
// index outside the list changes nothing.
TEST(ControlsHelper, ColumnFitting) {
    const struct {
        int cliente;
        std::vector<int> larguras;
        bool linhas, indicador;
        int indice;
        std::vector<int> esperado;
    } casos[] = {{300, {100, 50}, false, false, 1, {100, 200}},
                 {300, {100, 50}, true, false, 1, {100, 198}},
                 {300, {100, 50}, true, true, 0, {237, 50}},
                 {120, {100, 50}, false, false, 1, {100, 20}},  // shrinks
                 {300, {100, 50}, false, false, 2, {100, 50}},
                 {300, {100, 50}, false, false, -1, {100, 50}}};
    for (const auto& c : casos)
        EXPECT_EQ(AjustaLarguraColunas(c.cliente, c.larguras, c.linhas, c.indicador, c.indice), c.esperado);
}

TEST(ControlsHelper, MissingBitmapIsNull) {
    EXPECT_TRUE(ControlsHelper().CarregaBitmap(QStringLiteral("NAO_EXISTE_IMAGEM"), true).isNull());
}

}  // namespace
