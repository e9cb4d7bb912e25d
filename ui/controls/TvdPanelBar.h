#pragma once
// A row of bit buttons that behaves like a tab strip: one selected button, buttons the user
// may not use hidden ("<owner form>-<Tag>-P"), and the buttons spread over the bar.
#include "ui/controls/TvdPanel.h"

#include <QList>
#include <QPointer>
#include <functional>

class TvdBitBtn;
class QAbstractButton;

class TvdPanelBar : public TvdPanel {
    Q_OBJECT
public:
    explicit TvdPanelBar(QWidget* parent = nullptr);

    int vdSpacing = 0;
    int vdMargin = 0;
    bool vdAutoSpacing = true;
    std::function<void()> vdOnChange;

    TvdBitBtn* GetSelecionado() const { return m_selecionado; }
    QWidget* PrimeiroVisivel() const;

    // Hides the buttons the user may not use and places the visible ones (done once when shown).
    void OrganizaBotoes();
    // The bar's buttons in tab order.
    QList<QAbstractButton*> BotoesEmOrdem() const;

    // A button of the bar took the focus (only an exact TvdBitBtn becomes the selected one).
    void BotaoRecebeuFoco(TvdBitBtn* botao);
    // Enter on a bar button: the control after the bar's last button takes the focus.
    void FocaDepoisDaBarra();

protected:
    virtual void Change();
    void showEvent(QShowEvent* e) override;
    // A bar that spreads its buttons spreads them again over its new width.
    void resizeEvent(QResizeEvent* e) override;

private:
    QPointer<TvdBitBtn> m_selecionado;
    bool m_organizada = false;
};
