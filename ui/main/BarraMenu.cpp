#include "ui/main/BarraMenu.h"

#include <QMenu>
#include <QPushButton>
#include <QStyle>

namespace {
constexpr const char* kPressionado = "vdPressionado";
}

void TEstadoBarraMenu::PopupAberto(QPushButton* botao) {
    m_pairado = botao;
    m_popupAberto = true;
}

void TEstadoBarraMenu::ItemEscolhido(QPushButton* botaoDaBarra) {
    if (m_selecionado && m_selecionado != botaoDaBarra) DefinePressionado(m_selecionado, false);
    m_selecionado = botaoDaBarra;
    if (m_selecionado) DefinePressionado(m_selecionado, true);
}

void TEstadoBarraMenu::Atualiza(bool haFormularioAberto) {
    if (m_popupAberto) return;
    if (m_pairado != m_selecionado) {
        if (m_selecionado) DefinePressionado(m_selecionado, false);
        m_selecionado = m_pairado;
    }
    if (m_selecionado && !Pressionado(m_selecionado)) DefinePressionado(m_selecionado, true);
    if (!haFormularioAberto && m_selecionado) {
        QPushButton* botao = m_selecionado;
        m_selecionado = nullptr;
        m_pairado = nullptr;
        DefinePressionado(botao, false);
    }
}

bool TEstadoBarraMenu::Pressionado(const QPushButton* botao) { return botao && botao->property(kPressionado).toBool(); }

void TEstadoBarraMenu::DefinePressionado(QPushButton* botao, bool pressionado) {
    if (!botao || Pressionado(botao) == pressionado) return;
    botao->setProperty(kPressionado, pressionado);
    // The style sheet reads the property only when the button is polished again.
    botao->style()->unpolish(botao);
    botao->style()->polish(botao);
    botao->update();
}

void AplicaEstiloPopup(QMenu* menu) {
    if (!menu) return;
    // A one-pixel light frame with two white lines inside; white entries with near-black
    // text; the selected entry white on the dark strip colour; disabled entries and
    // separators in light grey; a checked entry's mark white on dark blue.
    menu->setStyleSheet(QStringLiteral(
        "QMenu { background: #FFFFFF; border: 1px solid #E8EBF0; padding: 2px; }"
        "QMenu::item { background: #FFFFFF; color: #121212; padding: 3px 24px 3px 24px; }"
        "QMenu::item:selected:enabled { background: #404B5F; color: #FFFFFF; }"
        "QMenu::item:disabled { color: #EFEFEF; }"
        "QMenu::separator { height: 1px; background: #EFEFEF; margin: 4px 0px 4px 0px; }"
        "QMenu::indicator { width: 11px; height: 11px; left: 6px; }"
        "QMenu::indicator:checked { background: #333399; border: 1px solid #FFFFFF; }"));
    for (QMenu* sub : menu->findChildren<QMenu*>()) sub->setStyleSheet(menu->styleSheet());
}
