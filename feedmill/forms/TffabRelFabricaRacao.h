#pragma once
// The feed mill's report screen: its reports as a tree under the groups "Operação", "Analise"
// and "Formulários", the chosen report's filter page at the right. The farm program opens
// TfmrfabRelFabricaRacao, which drops the note reports and adds the herd's ration
// consumption (Consumo › Ração) with its lot filter.
#include "ui/reports/fvdRelBase2002.h"

class QTreeWidgetItem;
class TGroupBox;
class TvdCheckBox;
class TvdDate;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;

class TffabRelFabricaRacao : public TfvdRel2ListBase2002 {
    Q_OBJECT
public:
    explicit TffabRelFabricaRacao(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    QWidget *TabSheet1 = nullptr, *tabMistura = nullptr, *tabRacao = nullptr, *tabNotasFab = nullptr, *tabAcerto = nullptr,
            *TabFormulario = nullptr;
    // the ration page
    TGroupBox* gbPeriodoRacao = nullptr;
    TvdStaticText *stInicialRacao = nullptr, *stFinalRacao = nullptr;
    TvdDate *dtInicialRacao = nullptr, *dtFinalRacao = nullptr;
    TGroupBox* gbFiltroRacao = nullptr;
    QWidget* pnRacao = nullptr;
    TvdStaticText* stRacao = nullptr;
    TvdSearch* seRacao = nullptr;
    TvdCheckBox* ckListarInativasRacao = nullptr;
    TvdRadioGroup* rgGenericoRacao1 = nullptr;

    virtual void TreeView1Change();
    // Lays the ration page out for the chosen report.
    virtual void ConfiguraPaginaRacao();
    void ExecutaRelatorio() override;

protected:
    void CarregaRelatorios() override;
    // Tree hooks: the notes' reports under the purchase and sale groups, and what a variant adds
    // after the sale group.
    virtual void AdicionaNotasCompra(QTreeWidgetItem* grupo);
    virtual void AdicionaNotasVenda(QTreeWidgetItem* grupo);
    virtual void AdicionaItensOperacao(QTreeWidgetItem* grupoVenda) { (void)grupoVenda; }
    // Filter panels stacked in their box from `topo`, `passo` apart, the box ending `base` below the last.
    static void EmpilhaPaineis(int topo, int passo, int base, const QList<QWidget*>& paineis, QWidget* caixa);
    // The reports of this screen that print: the others answer that they are not available.
    virtual bool ExecutaRelatorioItem(int id);
    void showEvent(QShowEvent* e) override;

private:
    bool m_mostrado = false;
};

class TfmrfabRelFabricaRacao : public TffabRelFabricaRacao {
    Q_OBJECT
public:
    explicit TfmrfabRelFabricaRacao(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    QWidget* pnLoteConsumo = nullptr;
    TvdStaticText* stLoteConsumo = nullptr;
    TvdSearch* seLoteConsumo = nullptr;

    void TreeView1Change() override;
    void ConfiguraPaginaRacao() override;
    void rgGenericoRacao1Click();

protected:
    void AdicionaNotasCompra(QTreeWidgetItem*) override {}
    void AdicionaNotasVenda(QTreeWidgetItem*) override {}
    void AdicionaItensOperacao(QTreeWidgetItem* grupoVenda) override;
    bool ExecutaRelatorioItem(int id) override;

private:
    void ImprimeConsumoRacao();
};
