#pragma once
// Almoxarifado › "Relatórios" and the store screen's view button: listings of purchases, sales,
// consumption and stock adjustments, and the stock at a date and the movement of a period. The
// daily stock and cost are rebuilt once per opening, before the first report that reads them.
// Rows, templates and callbacks live in finance/RelAlmoxarifado.
#include "finance/FiltroRelEstoqueProdutos.h"
#include "finance/RelAlmoxarifado.h"
#include "ui/reports/fvdRelBase2002.h"

class QLabel;
class TGroupBox;
class TvdCheckBox;
class TvdDate;
class TvdRadioButton;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;

class TfmrRelAlmoxarifado : public TfvdRel2ListBase2002 {
    Q_OBJECT
public:
    explicit TfmrRelAlmoxarifado(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr;
    TGroupBox* gbPeriodo = nullptr;
    TvdStaticText *stInicialPeriodo = nullptr, *stFinalPeriodo = nullptr;
    TvdDate *dtInicialPeriodo = nullptr, *dtFinalPeriodo = nullptr;
    TGroupBox* gbFiltro = nullptr;
    TvdStaticText *stMaterial = nullptr, *stFornecedor = nullptr, *stGranja = nullptr;
    TvdSearch *seMaterial = nullptr, *seFornecedor = nullptr, *seGranjaVendaMaterial = nullptr;
    TGroupBox* gbTipoVenda = nullptr;
    TvdRadioButton *rbVendaExterna = nullptr, *rbVendaGranjaMirel = nullptr, *rbTodos = nullptr;
    TvdRadioGroup* rgAgrupar = nullptr;
    QLabel *lbAtencao = nullptr, *lbInativos = nullptr;
    TvdCheckBox* ckListarInativas = nullptr;
    TvdStaticText *stInicialAcerto = nullptr, *stFinalAcerto = nullptr, *stMaterialAcerto = nullptr;
    TvdDate *dtInicialListagemAcertoMateriais = nullptr, *dtFinalListagemAcertoMateriais = nullptr;
    TvdSearch* seMaterialListagemAcerto = nullptr;
    TvdCheckBox* CkListarInativos = nullptr;

    void TreeView1Change();
    void rbVendaExternaClick();
    TParceiroVenda parceiroVenda() const;
    void ExecutaRelatorio() override;
    // The parameters of the chosen report as the page holds them.
    TParametrosRelAlmoxarifado Parametros() const;
    bool EstoqueRecalculado() const { return m_recalculado; }
    bool HaOutrasGranjas() const { return m_outrasGranjas; }
    const TEventosRelAlmoxarifado& Eventos() const { return m_eventos; }

protected:
    void CarregaRelatorios() override;
    bool ValidaCamposObrigatorios() override;
    void showEvent(QShowEvent* e) override;

private:
    void empilha();
    bool m_recalculado = false;
    bool m_outrasGranjas = false;
    bool m_mostrado = false;
    TEventosRelAlmoxarifado m_eventos;
};
