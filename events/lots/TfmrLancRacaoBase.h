#pragma once
// Feed consumed by a phase: one consumption of the feed mill's ration ledger. A ration made at
// the mill shows its formula (bars or grid) and, where the mill produces by consumption, is
// produced automatically in the same transaction; a shortage of its ingredients rolls both
// back after listing what is missing. With the mill's ration stock control a bought ration
// cannot be consumed beyond its stock at the date.
#include "data/herd/IngredientesSemEstoque.h"
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"

class QLabel;
class TGraficoBarras;
class TPageControl;
class TvdBitBtn;
class TvdDate;
class TvdDBGrid;
class TvdMoney;
class TvdPanel;
class TvdSearch;
class TvdStaticText;

class TfmrLancRacaoBase : public TfmrFormConfirmarCancelarCadFase {
    Q_OBJECT
public:
    explicit TfmrLancRacaoBase(QWidget* parent = nullptr);

    TvdStaticText *Statictext4 = nullptr, *Statictext1 = nullptr, *Statictext5 = nullptr;
    TvdDate* daLancamento = nullptr;
    TvdSearch* seRacao = nullptr;
    TvdMoney* qtRacao = nullptr;
    TvdPanel* pnFormula = nullptr;
    QLabel* pnTitulo = nullptr;
    TPageControl* PageControl1 = nullptr;
    QWidget *tabGrafico = nullptr, *tabGrade = nullptr;
    TGraficoBarras* tcFormula = nullptr;
    TvdDBGrid* grFormula = nullptr;
    TvdQuery* qyFormula = nullptr;
    TvdBitBtn *btAlternarVisualizacao = nullptr, *btAlterarFormula = nullptr, *btDados = nullptr;

    double EstoqueRacao = -1;  // -1: not read
    bool ControlaEstoque = false;
    QString CodigoLote;        // the lot written with the launch; empty: none
    // How the shortage of a failed automatic production is shown (the dialog; tests keep it).
    TMostraIngredientesSemEstoque MostraIngredientesSemEstoque;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;
    virtual int PegaMargemBotao() { return 6; }

    void seRacaovdAfterLookup();
    void daLancamentoExit();
    void qtRacaoExit();
    void btDadosClick();
    void btAlternarVisualizacaoClick();
    void btAlterarFormulaClick();
    void AlternaFormula(bool mostra);
    void DesenhaFormula();
    bool CarregaFormula();
    double PegaPesoFormula();
    bool ControleEstoqueAtivo() const;
    bool EstoqueSuficiente() const;
    bool RacaoProduzida() const;
    bool FormulaVisivel() const { return m_formulaVisivel; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    // The top of the first row: the lot form puts its lot above the base's rows.
    int m_topo = 0;
    QString m_cdRacaoRegistro;
    QDate m_dataRegistro;
    double m_quantidadeRegistro = 0;
    int m_alturaCheia = 0;  // the form's height with the formula shown

private:
    void leEstoque();
    bool m_formulaVisivel = false;
};
