// The bar-button upkeep step by step, and the look of the pop-up menus.
#include "ui/ApoioUI.h"
#include "ui/main/BarraMenu.h"

#include <QMenu>
#include <QPushButton>

namespace {

class BarraMenu : public TTesteUI {
protected:
    QWidget barra;
    QPushButton* a = new QPushButton("A", &barra);
    QPushButton* b = new QPushButton("B", &barra);
    TEstadoBarraMenu estado;
};

TEST_F(BarraMenu, PressionadoSegueOFormAbertoENadaMudaComPopupAberto) {
    estado.PopupAberto(a);
    estado.Atualiza(true);  // a pop-up is open: nothing changes
    EXPECT_FALSE(TEstadoBarraMenu::Pressionado(a));
    estado.ItemEscolhido(a);
    estado.PopupFechado();
    EXPECT_TRUE(TEstadoBarraMenu::Pressionado(a));
    estado.Atualiza(true);
    EXPECT_TRUE(TEstadoBarraMenu::Pressionado(a));

    // Another area's pop-up opened and left: its button takes the pressed state.
    estado.PopupAberto(b);
    estado.PopupFechado();
    estado.Atualiza(true);
    EXPECT_FALSE(TEstadoBarraMenu::Pressionado(a));
    EXPECT_TRUE(TEstadoBarraMenu::Pressionado(b));
    EXPECT_EQ(estado.Selecionado(), b);

    estado.Atualiza(false);  // every form closed
    EXPECT_FALSE(TEstadoBarraMenu::Pressionado(b));
    EXPECT_EQ(estado.Selecionado(), nullptr);
    EXPECT_EQ(estado.Pairado(), nullptr);
}

TEST_F(BarraMenu, EstiloDoPopupComMolduraEEntradaSelecionadaEscura) {
    QMenu menu;
    QAction* primeira = menu.addAction("Matrizes");
    menu.addSeparator();
    QAction* desligada = menu.addAction("Machos");
    desligada->setEnabled(false);
    QMenu* sub = menu.addMenu("Relatórios");
    sub->addAction("Rebanho");
    AplicaEstiloPopup(&menu);
    EXPECT_EQ(sub->styleSheet(), menu.styleSheet());
    menu.popup(QPoint(10, 10));
    menu.setActiveAction(primeira);
    Processa();
    const QImage img = menu.grab().toImage();
    EXPECT_EQ(img.pixelColor(0, img.height() / 2), QColor(0xE8, 0xEB, 0xF0));  // the frame line
    EXPECT_EQ(img.pixelColor(1, img.height() / 2), QColor(Qt::white));         // the white lines inside it
    const QRect r = menu.actionGeometry(primeira);
    EXPECT_EQ(img.pixelColor(r.right() - 3, r.center().y()), QColor(0x40, 0x4B, 0x5F));  // selected entry
    const QRect rd = menu.actionGeometry(desligada);
    EXPECT_EQ(img.pixelColor(rd.right() - 3, rd.center().y()), QColor(Qt::white));
    menu.hide();
}

}  // namespace
