#pragma once
// The browse window with a bar of buttons working as tabs over pages of grids, and the
// period bar (7, 15, 30 days, 6 months, 1 year, all). Every opening starts on the first bar
// button with the last 7 days.
#include "ui/forms/TfvdFormCadGridBase2002.h"

class TvdPanelBar;

class TfvdFormCadGridListBase2002 : public TfvdFormCadGridBase2002 {
    Q_OBJECT
public:
    explicit TfvdFormCadGridListBase2002(QWidget* parent = nullptr);

    TvdPanelBar* pnBotoes = nullptr;
    TvdBitBtn* Botao1 = nullptr;
    TvdPanel* pnTituloTela = nullptr;
    TvdLabel* lbTituloTela = nullptr;

    // A bar button linked to a new page holding a grid; the page is returned.
    QWidget* AdicionaPagina(TvdBitBtn* botao, const QString& nomePagina, QAbstractItemView* grade);
    // The bar button chosen (as a click on it does).
    void SelecionaBotao(TvdBitBtn* botao);
    // A period button pressed: the period takes its days when the period bar is shown.
    void PressionaPeriodo(TvdBitBtn* botao);
    bool AlargaPeriodoAte(const std::function<bool()>& mostra) override;
    int AtualizacoesDeDados() const { return m_atualizacoes; }

    virtual void AposEsconderFiltro() {}
    virtual void AtualizaDados();
    // The upper-cased name of the page of the selected bar button.
    virtual void GetItemSelecionado(QString& texto);
    virtual int PosicaoTitulo();
    virtual void LimpaOrdenacao();
    virtual void SetTituloTela(const QString& texto);
    QAbstractItemView* GetGrid() override;

    // Hides the filter and period bars (screens without a period).
    void SemFiltro();

protected:
    void FormShow() override;
    void DispoeControles() override;
    virtual void pnBotoesvdOnChange();

private:
    int m_atualizacoes = 0;
};
