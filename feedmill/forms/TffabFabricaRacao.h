#pragma once
// "Fábrica de Ração": the mill's formulas, purchases, productions, sales, stock counts and
// registrations listed, filtered and opened from one screen, and the settings pages every
// feed-mill form reads. What it decides without a window lives in feedmill/TelaFabricaRacao.
#include "feedmill/forms/TffrmCustos.h"
#include "feedmill/TelaFabricaRacao.h"
#include "ui/forms/TfvdFormCadGrid2ListBase2002.h"

class QLabel;
class QSplitter;
class QStackedWidget;
class TGroupBox;
class TGraficoBarras;
class TvdCheckBox;
class TvdDBGrid;
class TvdEdit;
class TvdMoney;
class TvdRadioGroup;
class TvdUpDown;
class TfrmPersonalizaRel;

class TffabFabricaRacao : public TfvdFormCadGrid2ListBase2002 {
    Q_OBJECT
public:
    explicit TffabFabricaRacao(QWidget* parent = nullptr);

    TvdBitBtn* btOperacao = nullptr;
    TvdBitBtn* btConfiguracoes = nullptr;
    TvdBitBtn* spESColetiva = nullptr;
    TvdDBGrid* gridLista = nullptr;
    QWidget* tabLista = nullptr;
    QSplitter* spDetalhe = nullptr;
    QStackedWidget* pnDetalhe = nullptr;
    TGraficoBarras* Chart1 = nullptr;
    TvdDBGrid* gridFormula = nullptr;
    QLabel* pnRacaoSemFormula = nullptr;
    TvdBitBtn* btAlternarVisualizacao = nullptr;
    TvdQuery* qyFormula = nullptr;

    // Settings pages.
    QWidget *tabNomeFabrica = nullptr, *tabConfigProducao = nullptr, *tabConfigCompra = nullptr, *tabConfigVenda = nullptr,
            *tabCustos = nullptr, *tabConfigRel = nullptr, *tabGerais = nullptr, *tabEstoque = nullptr;
    TvdEdit* ebNome = nullptr;
    TvdRadioGroup *rgControleEstoqueRacao = nullptr, *rgUtilizaNucleo = nullptr;
    TvdMoney* edPercentualCompra = nullptr;
    TvdRadioGroup *rgControlaQualidade = nullptr, *rgControlaRastreabilidade = nullptr;
    TvdRadioGroup* rgRegistraConsumoRacaoPelaCompra = nullptr;
    TGroupBox* gbVendeInsumos = nullptr;
    TvdCheckBox *ckVendeIngrediente = nullptr, *ckVendeRacao = nullptr, *ckVendeNucleo = nullptr;
    TGroupBox *gbVendaIngrediente = nullptr, *gbVendaRacao = nullptr, *gbVendaNucleo = nullptr;
    TvdMoney *vdMoney1 = nullptr, *edPercentualVendaR = nullptr, *edPercentualVendaMistura = nullptr;
    TffrmCustos* frmCustos = nullptr;
    TvdRadioGroup* rgCustoSugerido = nullptr;
    TfrmPersonalizaRel* frmPersonalizaRel = nullptr;
    TvdEdit *moCasasDecimaisValor = nullptr, *moCasasDecimaisQuantidade = nullptr;
    TvdUpDown *UpDownVl = nullptr, *UpDownQt = nullptr;
    TvdRadioGroup* rgMostraValor = nullptr;
    TvdCheckBox *ckControlaEstoqueIngrediente = nullptr, *ckControlaEstoqueRacao = nullptr, *ckControlaEstoqueNucleo = nullptr;

    // The screen's filter (the saved row as read, or what the dialog chose).
    TFiltroFabrica Filtro;

    int GrupoAtual() const;
    int ItemAtual() const;
    // The farm variant of the herd program.
    virtual bool Fazenda() const { return false; }

    // ---- the nine operations of the screen ----
    virtual bool PodeFechar();
    virtual void CarregaItensOperacao();
    virtual void CarregaItensCadastros();
    virtual void CarregaItensConfiguracoes();
    virtual void AbreRacoes();
    virtual void DefineFormularioVendaRacao();
    virtual void MostraConfiguracaoVenda();
    virtual QString RetornaFormularioCompraRacao();
    virtual QString RetornaFormularioIngrediente();

    void CarregaItens() override;
    void MostraItem() override;
    void AtualizaDados() override;
    void PeriodoPadrao() override;
    bool TemFiltro() override;
    bool UsaFiltroPeriodo() override;
    int PegaCodigoFiltro() override;
    void PreparaFiltro(QObject* sender, QWidget* formFiltro) override;
    void AplicaFiltro(QObject* sender, QWidget* formFiltro, int resultado) override;
    void LimpaFiltro() override;
    void PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) override;

    // Applies a filter as the dialog would hand it over (kept in the user's row).
    void AplicaFiltroFabrica(const TFiltroFabrica& f);
    // The selected row drawn in the detail panel.
    void qyDadosAfterScroll();
    // The costs page saved; false (with the message shown) when it refuses.
    bool GravaCustos();

    // Settings handlers.
    void GravaConfiguracao();
    void ebNomeExit();
    bool tabNomeFabricaExit();
    void rgUtilizaNucleoClick();
    void rgControleEstoqueRacaoClick();
    void edPercentualCompraExit();
    void rgControlaQualidadeClick();
    void rgControlaRastreabilidadeClick();
    void ckVendeClick();
    void tabConfigVendaExit();
    void rgCustoSugeridoClick();
    void tabConfigRelExit();
    void CasasDecimaisClick();
    void rgMostraValorClick();
    void ckControlaEstoqueClick();
    void rgRegistraConsumoRacaoPelaCompraClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    void closeEvent(QCloseEvent* e) override;
    void pnBotoesvdOnChange() override;
    void spEditarClick();
    void spExcluirClick() override;

private:
    void criaLista();
    void criaPaginas();
    void colunas(int item);
    void textoFiltro(int item);
    void carregaPagina(int item);
    void guarda(bool alterar);
    void desenhaFormula(const QString& campoNome, const QString& campoValor);
    void mostraPagina(QWidget* pagina);
    bool m_producaoMudou = false, m_estoqueMudou = false, m_custosMostrado = false, m_carregando = false;
    int m_itemAnterior = -1;
    bool m_voltando = false;
};

// The screen inside the herd program.
class TfmrfabFabricaRacao : public TffabFabricaRacao {
    Q_OBJECT
public:
    explicit TfmrfabFabricaRacao(QWidget* parent = nullptr);
    bool Fazenda() const override { return true; }
    void DefineFormularioVendaRacao() override;
    QString RetornaFormularioCompraRacao() override;
    QString RetornaFormularioIngrediente() override;
};
