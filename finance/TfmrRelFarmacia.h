#pragma once
// Farmácia › "Relatórios": listings of purchases, sales, consumption and stock adjustments of
// vaccines and medicines, and the stock at a date and the movement of a period. The vaccine
// costs are recalculated once per opening, before the first report that reads them.
// Rows, templates and callbacks live in finance/RelFarmacia.
#include "finance/FiltroRelEstoqueProdutos.h"
#include "finance/RelFarmacia.h"
#include "ui/reports/fvdRelBase2002.h"

class QGridLayout;
class QLabel;
class QVBoxLayout;
class TGroupBox;
class TvdCheckBox;
class TvdDate;
class TvdRadioButton;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;

class TfmrRelFarmacia : public TfvdRel2ListBase2002 {
    Q_OBJECT
public:
    explicit TfmrRelFarmacia(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr;
    TGroupBox* gbPeriodo = nullptr;
    TvdStaticText *stInicialPeriodo = nullptr, *stFinalPeriodo = nullptr;
    TvdDate *dtInicialPeriodo = nullptr, *dtFinalPeriodo = nullptr;
    TGroupBox* gbFiltro = nullptr;
    TvdStaticText *stVacina = nullptr, *stFornecedor = nullptr, *stGranja = nullptr, *stLote = nullptr;
    TvdSearch *seVacina = nullptr, *seFornecedor = nullptr, *seGranjaVendaVacina = nullptr, *seLote = nullptr;
    QWidget* pnTipo = nullptr;
    TvdRadioButton *rbVacina = nullptr, *rbMedicamento = nullptr, *rbAmbos = nullptr;
    TGroupBox* gbTipoVenda = nullptr;
    TvdRadioButton *rbVendaExterna = nullptr, *rbVendaGranjaMirel = nullptr, *rbTodos = nullptr;
    TvdRadioGroup* rgAgrupar = nullptr;
    TvdRadioGroup* rgCompraOuConsumo = nullptr;
    TvdStaticText *stInicialAcerto = nullptr, *stFinalAcerto = nullptr, *stVacinaAcerto = nullptr;
    TvdDate *dtInicialListagemAcertoVacinaMedicamento = nullptr, *dtFinalListagemAcertoVacinaMedicamento = nullptr;
    TvdSearch* seVacinaMedicamentoListagemAcerto = nullptr;
    QWidget* pnInativos = nullptr;  // the warning and the box, under the page shown
    QLabel *lbAtencao = nullptr, *lbInativos = nullptr;
    TvdCheckBox* ckListarInativas = nullptr;

    void TreeView1Change();
    void rbVendaExternaClick();
    TParceiroVenda parceiroVenda() const;
    void ExecutaRelatorio() override;
    // The parameters of the chosen report as the page holds them.
    TParametrosRelFarmacia Parametros() const;
    bool CustosRecalculados() const { return m_recalculado; }
    bool HaOutrasGranjas() const { return m_outrasGranjas; }
    const TEventosRelFarmacia& Eventos() const { return m_eventos; }

protected:
    void CarregaRelatorios() override;
    bool ValidaCamposObrigatorios() override;
    void showEvent(QShowEvent* e) override;

private:
    void ajustaAgrupar();
    bool m_recalculado = false;
    bool m_outrasGranjas = false;
    bool m_mostrado = false;
    QVBoxLayout *m_pagina1 = nullptr, *m_pagina2 = nullptr;
    TEventosRelFarmacia m_eventos;
};
