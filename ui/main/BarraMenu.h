#pragma once
// The main window's menu bar upkeep: the area button of the open form stays pressed, none
// once every form is closed; and the look of its pop-up menus (light frame, dark selected
// entry, grey disabled entries and separators).
#include <QPointer>

class QMenu;
class QPushButton;

class TEstadoBarraMenu {
public:
    // A bar button's pop-up opened (it is the hovered button) or closed.
    void PopupAberto(QPushButton* botao);
    void PopupFechado() { m_popupAberto = false; }
    // An entry of the pop-up of `botaoDaBarra` was chosen: that button is now the pressed one.
    void ItemEscolhido(QPushButton* botaoDaBarra);
    // The timer's upkeep; nothing while a pop-up is open.
    void Atualiza(bool haFormularioAberto);

    QPushButton* Selecionado() const { return m_selecionado; }
    QPushButton* Pairado() const { return m_pairado; }
    bool PopupEstaAberto() const { return m_popupAberto; }
    // The pressed look of a bar button (a property its style sheet reads).
    static bool Pressionado(const QPushButton* botao);
    static void DefinePressionado(QPushButton* botao, bool pressionado);

private:
    QPointer<QPushButton> m_pairado;
    QPointer<QPushButton> m_selecionado;
    bool m_popupAberto = false;
};

// The pop-up look, for a menu and every sub-menu it holds.
void AplicaEstiloPopup(QMenu* menu);
