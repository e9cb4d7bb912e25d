/*
 * Lays out the buttons of a bar, hides those the user has no right to and tracks which one is
 * selected. The first show event triggers the layout, and later width changes repeat it when
 * automatic spacing is on. Placing the buttons and moving the focus past the bar both rely on the
 * same tab-ordered button list, so changing the tab order also changes the positions.
 */
#include "ui/controls/TvdPanelBar.h"

#include "core/app/vdAplicacao.h"
#include "ui/controls/TvdBitBtn.h"

#include <QAbstractButton>
#include <QResizeEvent>

TvdPanelBar::TvdPanelBar(QWidget* parent) : TvdPanel(parent) {
    SetCaption(QStringLiteral(" "));
    BevelOuter = bvNone;
    // This colour lasts only until OrganizaBotoes runs, which sets the dialog background.
    if (parent) SetColor(parent->palette().color(parent->backgroundRole()));
}

// Goes by child order, not tab order. It tests isHidden() and not isVisible(), so it also answers
// while the bar itself is not yet on screen.
QWidget* TvdPanelBar::PrimeiroVisivel() const {
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden()) return w;
    return nullptr;
}

QList<QAbstractButton*> TvdPanelBar::BotoesEmOrdem() const {
    QList<QAbstractButton*> filhos;
    for (QObject* o : children())
        if (auto* b = qobject_cast<QAbstractButton*>(o); b && (qobject_cast<TvdBitBtn*>(b) || b->inherits("QPushButton")))
            filhos << b;
    // Tab order is the window's focus chain.
    QList<QAbstractButton*> ordem;
    // The focus chain is circular, so the walk ends on returning to the window; the counter bounds
    // it should the window never come round. Buttons not met on the way are appended in child
    // order, so none is lost.
    QWidget* w = window()->nextInFocusChain();
    for (int guarda = 0; w && w != window() && guarda < 10000; ++guarda, w = w->nextInFocusChain())
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && filhos.contains(b) && !ordem.contains(b)) ordem << b;
    for (auto* b : filhos)
        if (!ordem.contains(b)) ordem << b;
    return ordem;
}

void TvdPanelBar::OrganizaBotoes() {
    SetColor(CorTColor(vdCores::FundoDialogo));
    const QList<QAbstractButton*> botoes = BotoesEmOrdem();
    const QString dono = window()->objectName();
    QList<QAbstractButton*> visiveis;
    for (auto* b : botoes) {
        // A button without a Tag property reads as 0 and is checked under "<form>-0-P".
        const int tag = b->property("Tag").toInt();
        const bool permitido = vdAplicacao.UsuarioAutorizado(dono + '-' + QString::number(tag) + QStringLiteral("-P"));
        // A button already hidden stays hidden, so a later layout never brings one back, even if
        // the right has since been granted.
        b->setVisible(!b->isHidden() && permitido);
        if (!b->isHidden()) visiveis << b;
    }
    const int n = int(visiveis.size());
    if (n == 0) return;
    if (vdAutoSpacing) {
        if (n == 1) {
            visiveis[0]->move((width() - visiveis[0]->width()) / 2, visiveis[0]->y());
            return;
        }
        int soma = 0;
        for (auto* b : visiveis) soma += b->width();
        // The free width is shared among the n - 1 gaps. With a 300 pixel bar, three buttons of 80
        // and no margin, the gap is (300 - 240) / 2 = 30 and the buttons land at 1, 111 and 219;
        // the last is placed from the right edge, which absorbs the rounding.
        const int gap = (width() - soma - 2 * vdMargin) / (n - 1);
        int esquerda = vdMargin + 1;
        for (int i = 0; i < n; ++i) {
            if (i == n - 1) esquerda = width() - visiveis[i]->width() - vdMargin - 1;
            visiveis[i]->move(esquerda, visiveis[i]->y());
            esquerda += visiveis[i]->width() + gap;
        }
    } else {
        int esquerda = 1;
        for (auto* b : visiveis) {
            b->move(esquerda, 1);
            esquerda += b->width() + vdSpacing;
        }
    }
}

void TvdPanelBar::BotaoRecebeuFoco(TvdBitBtn* botao) {
    // A subclass such as TvdPageBtn has its own meta-object, so its focus changes neither the
    // selection nor calls vdOnChange.
    if (botao->metaObject() != &TvdBitBtn::staticMetaObject) return;
    m_selecionado = botao;
    Change();
}

void TvdPanelBar::Change() {
    if (vdOnChange) vdOnChange();
}

void TvdPanelBar::FocaDepoisDaBarra() {
    const auto botoes = BotoesEmOrdem();
    if (botoes.isEmpty()) return;
    QWidget* w = botoes.last()->nextInFocusChain();
    // Looks for the next enabled, visible control that accepts Tab, skipping the bar's own
    // children, and gives up once the window has been reached.
    for (int guarda = 0; w && guarda < 10000; ++guarda, w = w->nextInFocusChain()) {
        if (w->parentWidget() == this) continue;
        if (w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
        if (w == window()) return;
    }
}

void TvdPanelBar::resizeEvent(QResizeEvent* e) {
    TvdPanel::resizeEvent(e);
    // Before the first show there is nothing to redo, and a change of height alone does not affect
    // the spacing.
    if (m_organizada && vdAutoSpacing && e->size().width() != e->oldSize().width()) OrganizaBotoes();
}

void TvdPanelBar::showEvent(QShowEvent* e) {
    TvdPanel::showEvent(e);
    if (!m_organizada) {
        m_organizada = true;
        OrganizaBotoes();
    }
}
