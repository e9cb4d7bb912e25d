#pragma once
// The feed mill's report screen: its reports as a tree under the groups "Operação", "Analise"
// and "Formulários", the chosen report's filter page at the right. The farm program opens
// TfmrfabRelFabricaRacao, which drops the note reports and adds the herd's ration
// consumption (Consumo › Ração) with its lot filter.
#include "ui/reports/fvdRelBase2002.h"

#include <functional>

class QAbstractButton;
class QLabel;
class QTreeWidgetItem;
class TfrmInsumos;
class TffrmCustos;
class TvdUpDown;
class TfvdFormPercentual2002;
class TGroupBox;
class TvdMoney;
class TvdCheckBox;
class TvdDate;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;
class TvdQuery;
class TRelatorio;

class TffabRelFabricaRacao : public TfvdRel2ListBase2002 {
    Q_OBJECT
public:
    explicit TffabRelFabricaRacao(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    QWidget *TabSheet1 = nullptr, *tabMistura = nullptr, *tabRacao = nullptr, *tabNotasFab = nullptr, *tabAcerto = nullptr,
            *TabFormulario = nullptr;
    // the group buttons: Operação, Analise, Formulários
    QAbstractButton *btPrimeiro = nullptr, *btAnalise = nullptr, *btFORMULARIOS = nullptr;
    // the ration page
    TGroupBox* gbPeriodoRacao = nullptr;
    TvdStaticText *stInicialRacao = nullptr, *stFinalRacao = nullptr;
    TvdDate *dtInicialRacao = nullptr, *dtFinalRacao = nullptr;
    TGroupBox* gbFiltroRacao = nullptr;
    QWidget* pnRacao = nullptr;
    TvdStaticText* stRacao = nullptr;
    TvdSearch* seRacao = nullptr;
    TvdCheckBox* ckListarInativasRacao = nullptr;
    TGroupBox* gbTextoRacaoInativa = nullptr;  // "ATENÇÃO" over the inactive box
    QWidget* pnFuncionarioRacao = nullptr;
    TvdSearch* seFuncionarioRacao = nullptr;
    QWidget *pnFornecedorRacao = nullptr, *pnCompradorRacao = nullptr, *pnGrupoRacao = nullptr, *pnTipoVendaRacao = nullptr,
            *pnCompradorInternoRacao = nullptr;
    TvdStaticText *stFornecedorRacao = nullptr, *stCompradorRacao = nullptr, *stCompradorInternoRacao = nullptr;
    TvdSearch *seFornecedorRacao = nullptr, *seCompradorRacao = nullptr, *seGrupoRacao = nullptr, *seCompradorInternoRacao = nullptr;
    TvdRadioGroup* rgTipoVendaRacao = nullptr;  // "Comprador": Todos, Externo, Interno
    // the production lot of the traceability
    QWidget* pnLoteProducao = nullptr;
    TvdStaticText* stLoteProducao = nullptr;
    TvdSearch* seLoteProducao = nullptr;
    QLabel* lObsRastreioNucleo = nullptr;
    TvdRadioGroup* rgGenericoRacao1 = nullptr;
    TvdRadioGroup* rgTipoRelRacao = nullptr;  // " &Selecione o tipo de relatório": Resumida, Completa
    TvdRadioGroup* rgOrdenarRacao = nullptr;
    // the cost of the ration cost report
    TffrmCustos* ffrmCustos1 = nullptr;
    // the batches of the ration sheet
    TGroupBox* gbBatidaR = nullptr;
    TvdCheckBox* cbBatidaCadastradaR = nullptr;
    TGroupBox* gbBatidasFixasR = nullptr;
    TvdMoney* edNumBatidasR = nullptr;
    TvdUpDown* UpDown2 = nullptr;
    TvdMoney *edBatida1R = nullptr, *edBatida2R = nullptr, *edBatida3R = nullptr;

    // the notes page
    TGroupBox* rgPeriodoNotasFab = nullptr;
    TvdDate *dtInicialNotasFab = nullptr, *dtFinalNotasFab = nullptr;
    TGroupBox* rgFiltrosNotaFab = nullptr;
    QWidget *pnFornecedorNotaFab = nullptr, *pnCompradorNotaFab = nullptr, *pnNotaFab = nullptr;
    TvdSearch *seFornecedorNotasFab = nullptr, *seCompradorNotasFab = nullptr, *seNotaFab = nullptr;
    TvdRadioGroup* rgOrdenarNotasFab = nullptr;

    // the nucleus page
    TGroupBox* gbPeriodoMistura = nullptr;
    TvdStaticText *stInicialPeriodoMI = nullptr, *stFinalPeriodoMI = nullptr;
    TvdDate *dtInicialPeriodoMI = nullptr, *dtFinalPeriodoMI = nullptr;
    TGroupBox* gbFiltroMistura = nullptr;
    QWidget *pnMistura = nullptr, *pnFuncionario = nullptr, *pnCompradorMistura = nullptr, *pnGrupoMistura = nullptr;
    TvdSearch *seMistura = nullptr, *seFuncionario = nullptr, *seCompradorMistura = nullptr, *seGrupoMistura = nullptr;
    TvdCheckBox* ckListarInativasMI = nullptr;
    TGroupBox* gbTextoNucleoInativo = nullptr;
    // the cost of the nucleus cost report
    TffrmCustos* ffrmCustosNucleo = nullptr;
    TvdRadioGroup *rgAgruparAbatMi = nullptr, *rgGenericoNucleo1 = nullptr, *rgGenericoNucleo2 = nullptr;
    // the batches of the nucleus sheet
    TGroupBox* gbBatidas = nullptr;
    TvdCheckBox* cbBatidaCadastrada = nullptr;
    TGroupBox* gbBatidasFixas = nullptr;
    TvdMoney* edNumBatidas = nullptr;
    TvdUpDown* UpDown1 = nullptr;
    TvdMoney *edBatida1 = nullptr, *edBatida2 = nullptr, *edBatida3 = nullptr;

    // the ingredient page
    TGroupBox* rgIntervaloDatas = nullptr;
    TvdStaticText *stInicialPeriodo = nullptr, *stFinalPeriodo = nullptr;
    TvdDate *dtInicialPeriodo = nullptr, *dtFinalPeriodo = nullptr;
    TGroupBox* gbFiltros = nullptr;
    QWidget *pnIngrediente = nullptr, *pnFornecedor = nullptr, *pnGrupoIngrediente = nullptr, *pnConsumidor = nullptr,
            *pnTipoVenda = nullptr, *pnCompradorInterno = nullptr;
    TvdStaticText *stFornecedor = nullptr, *stComprador = nullptr, *stCompradorInterno = nullptr;
    TvdSearch *seIngrediente = nullptr, *seFornecedor = nullptr, *seGrupoIngrediente = nullptr, *seComprador = nullptr,
              *seCompradorInterno = nullptr;
    TvdRadioGroup* rgTipoVendaIngrediente = nullptr;  // "Comprador": Todos, Externo, Interno
    QWidget* pnNota = nullptr;
    TvdSearch* seNotaIngrediente = nullptr;
    TvdCheckBox* ckListarInativasIngr = nullptr;
    TGroupBox* gbTextoIngrInativa = nullptr;
    TvdRadioGroup *rgGenericoIngr1 = nullptr, *rgGenericoIngr2 = nullptr, *rgGenericoIngr3 = nullptr;
    // the purchase forecast: its base date, the days of consumption and the ingredients
    TGroupBox* gbDataBase = nullptr;
    TvdDate* dtDataBase = nullptr;
    TvdMoney* seSemanas = nullptr;
    TvdUpDown* udSemanas = nullptr;
    TGroupBox* gbFiltros2 = nullptr;
    TfrmInsumos* frmInsumos2 = nullptr;
    TvdCheckBox *cbEstoqueMinimo = nullptr, *cbEstoqueMaior = nullptr;  // no report shows them
    // More than one farm the user can switch to: purchases and sales tell external from internal parties.
    bool VariasGranjas = false;

    // the stock page
    TGroupBox* gbFiltroDataAcerto = nullptr;
    TvdStaticText *stIniAcertoRel = nullptr, *stFinAcertoRel = nullptr;
    TvdDate *dtIniAcertoRel = nullptr, *dtFinAcertoRel = nullptr;
    TGroupBox* gbFiltroDataEstoque = nullptr;
    TvdStaticText* stDataEstoque = nullptr;
    TvdDate* dtDataEstoque = nullptr;
    TGroupBox* gbFiltroProdutos = nullptr;
    TfrmInsumos* frmInsumos1 = nullptr;
    TvdRadioGroup* rgGenericoAcerto1 = nullptr;
    TvdCheckBox* ckListarInativasAcerto = nullptr;
    TGroupBox* gbInativasTabAcerto = nullptr;
    TvdCheckBox* ck_FiltrarSomenteNaoUtilizados = nullptr;
    TvdCheckBox* ck_FiltrarSomenteComSaldo = nullptr;
    // the cost of the stock, formula analysis and valued movement
    TffrmCustos* ffrmCustosAcerto = nullptr;

    // the blank forms' page
    TvdRadioGroup* opNumCopias = nullptr;
    TvdMoney* edNumCopias = nullptr;

    virtual void TreeView1Change();
    // The set-ups of the pages for the chosen report.
    virtual void ConfiguraAbaRacao();
    void ConfiguraAbaEstoque();
    void ConfiguraAbaIngrediente();
    void ConfiguraAbaNucleo();
    void ConfiguraAbaNotas();
    // The party of a purchase or sale: all, an outside one, or one of the other farms.
    void rgTipoVendaIngredienteClick();
    void rgTipoVendaRacaoClick();
    // A nucleus chosen on the nucleus sheet: its batch weight becomes the first batch.
    void seMisturavdAfterLookup();
    void ExecutaRelatorio() override;
    // The size the screen opens at, in a window of its own or in the main window's area: tall
    // enough for the stock tab with the cost frame's months row and the inactive items' box.
    QSize sizeHint() const override;
    void cbBatidaCadastradaClick();
    void edNumBatidasChange();
    // Either batch arrow: the count's change runs as if typed.
    void UpDown1Click();
    // A cost frame's choice changed: the frame's own layout, then what sits under it.
    void ffrmCustos1rgCustoClick();
    void ffrmCustosNucleorgCustoClick();
    void ffrmCustosAcertorgCustoClick();
    // The ration row of the stock page's inputs: the extra costs apply to rations only.
    void AoSelecionarRacao();
    // A cost frame shown and enabled loads the mill's settings; hidden, it is disabled.
    static void MostraCustos(TffrmCustos* frame, bool mostra);
    // A formula chosen on the ration sheet: its batch weight becomes the first batch.
    void seRacaovdAfterLookup();
    // A production lot chosen on the traceability: its day, no other ration filter; cleared: all again.
    void seLoteProducaovdAfterLookup();
    void seLoteProducaovdOnClear();
    // The sale of rations grouped by buyer offers the summary.
    void rgGenericoRacao1Click();
    // The options of a report laid out as the screen's option groups are.
    static void ConfiguraRadioGroup(TvdRadioGroup* rg, int topo, int altura, int colunas, const QString& titulo,
                                    const QStringList& itens);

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
    // The progress of one report: four steps, Cancelar stopping at the next one.
    void AbreProgresso();
    void FechaProgresso();
    void IniciaProgresso(int maximo);
    void AvancaProgresso();
    // The common end of a launcher: period text, the rows printed on the template.
    void ImprimeConsulta(TvdQuery& query, const QString& modelo, const std::function<void(TRelatorio&)>& liga = {});
    // What the screen hands every template it prints.
    QString Titulo, TextoPeriodo, LegendaParte, LegendaTipoItem;
    // The ration lookup: the farm's rations, only those made at the mill, inactive ones too.
    void ConfiguraPesquisaRacaoTela(bool soProduzidas, bool comInativas);
    // The ration page's boxes placed one under the other.
    void posicionaAbaRacao(int id);
    void posicionaAbaNucleo();
    void posicionaAbaEstoque();
    // The ration page's filter panels in their order; a variant adds its own.
    virtual QList<QWidget*> PaineisFiltroRacao() const;
    void EmpilhaPaineisRacao();

private:
    void ImprimeAcertoEstoque();
    void ImprimeFormularioEmBranco(int id);
    void ImprimeHistoricoRacao();
    void ImprimeHistoricoNucleo();
    void ImprimeItensNotas(bool compra);
    void ImprimeLancamentosIngrediente(bool compra);
    void ImprimeEstoque();
    void ImprimeHistoricoEstoque();
    void ImprimeMovimentacaoEstoque();
    void ImprimeFormularioContagem();
    void ImprimeFichaRacao();
    void ImprimeUsoIngrediente();
    void ImprimeCustoRacao();
    void ImprimeAnaliseFormula();
    void ImprimeLancamentosRacao(bool compra);
    void ImprimeUsoNucleo();
    void ImprimeQualidade();
    void ImprimeAbatimentoIngredientes();
    void ImprimeProducaoNucleo();
    void ImprimeAbatimentoNucleos();
    void ImprimeVendaNucleo();
    void ImprimePrevisaoCompra();
    void ImprimeRastreabilidade();
    void ImprimeProducaoRacao();
    void ImprimeCustoNucleo();
    void ImprimeFichaNucleo();
    bool m_mostrado = false;
    TfvdFormPercentual2002* m_progresso = nullptr;
};

class TfmrfabRelFabricaRacao : public TffabRelFabricaRacao {
    Q_OBJECT
public:
    explicit TfmrfabRelFabricaRacao(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    QWidget* pnLoteConsumo = nullptr;
    TvdStaticText* stLoteConsumo = nullptr;
    TvdSearch* seLoteConsumo = nullptr;

    void TreeView1Change() override;
    void ConfiguraAbaRacao() override;
    // The ration page of the consumption report.
    void ConfiguraPaginaRacao();

protected:
    void AdicionaNotasCompra(QTreeWidgetItem*) override {}
    void AdicionaNotasVenda(QTreeWidgetItem*) override {}
    void AdicionaItensOperacao(QTreeWidgetItem* grupoVenda) override;
    bool ExecutaRelatorioItem(int id) override;
    QList<QWidget*> PaineisFiltroRacao() const override;

private:
    void ImprimeConsumoRacao();
};
