#pragma once
// The formula editor of one composition of a nucleus or ration: the user picks ingredients
// (and, for a ration, nuclei) from lists, types each quantity in percent of the batch or in
// kilograms, sees the current and a simulated cost of the batch and of one kilogram, may
// print the simulation, and saves a new composition or a rewrite of the current one.
// Never used by itself: TffabCadFormulaRacaoIAE and TffabCadFormulaMisturaIAE edit rations
// and nuclei.
#include "data/feedmill/FormulaFabrica.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

class QLabel;
class QListWidget;
class QTabWidget;
class TfvdFormPreview2002;
class TvdBitBtn;
class TvdCheckBox;
class TvdDate;
class TvdMoney;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;
class TffabCadFormulaIAE;

// The grid of the lines: the cursor rests on Quant and Simul only; Delete writes 0, a typed
// "." is a ",", only digits and one "," are taken, Enter is swallowed and Tab goes down.
class TGradeFormula : public QTableWidget {
    Q_OBJECT
public:
    enum Coluna { ColDescricao = 0, ColIngredientes, ColQuant, ColCusto, ColSimul };
    explicit TGradeFormula(TffabCadFormulaIAE* form, QWidget* parent);
    // The cell's value typed (empty is 0), posted to the line.
    void PostaCelula(int linha, int coluna, const QString& texto);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override;
    // Tab in a cell posts it and goes to the same column of the next line.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica) override;

private:
    TffabCadFormulaIAE* m_form;
};

class TffabCadFormulaIAE : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TffabCadFormulaIAE(QWidget* parent = nullptr);

    // "Nucleo" or "Racao": every table and column name of the editor is built from it.
    QString TipoProduto = QStringLiteral("Nucleo");
    bool FormulaAlterada = false;
    bool ConfirmouFormula = false;
    bool UnidadePercentual = false;
    QDate DataComposicaoAtual;
    // The composition written by the last save (the ration registration reads it).
    QString CodigoComposicao;
    TTabelaFormula cdsFormula;

    TvdStaticText* stProduto = nullptr;
    TvdSearch* seProduto = nullptr;
    TvdStaticText* stBatida = nullptr;
    TvdMoney* qtBatida = nullptr;
    TvdCheckBox* cbFixar = nullptr;
    TvdRadioGroup* rgUnidadeBatida = nullptr;
    TvdStaticText* stDataAlteracao = nullptr;
    TvdDate* daDataAlteracao = nullptr;
    TvdStaticText* stFuncionario = nullptr;
    TvdSearch* seFuncionario = nullptr;
    QTabWidget* pcIngrNucleo = nullptr;
    QWidget* tsIngredientes = nullptr;
    QWidget* tsNucleos = nullptr;
    TvdSearch* seGrupoIngrediente = nullptr;
    TvdSearch* seIngrediente = nullptr;
    QListWidget* lbIngredientes = nullptr;
    TvdSearch* seGrupoNucleo = nullptr;
    TvdSearch* seNucleo = nullptr;
    QListWidget* lbNucleos = nullptr;
    QLabel* stSelecionar = nullptr;
    QLabel* stFormulacao = nullptr;
    TvdBitBtn* btAdicionar = nullptr;
    TvdBitBtn* btRemover = nullptr;
    TvdBitBtn* btImprimir = nullptr;
    TGradeFormula* grFormula = nullptr;
    QLabel* stTotais = nullptr;
    QLabel* stUltimoFuncionario = nullptr;
    QLabel* stUltimaData = nullptr;
    QLabel* stCustoTotal = nullptr;
    QLabel* stCustoUnitario = nullptr;
    QLabel* stSimulTotal = nullptr;
    QLabel* stSimulUnitario = nullptr;

    // The simulation's preview (tests keep it); by default shown on the screen.
    std::function<void(TfvdFormPreview2002&)> MostraSimulacao;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;
    QString ProximoCodigo() override;

    virtual void HabilitaNucleos();
    virtual void CarregaFormula(const QString& cdComposicao) { (void)cdComposicao; }
    virtual void AdicionaItemFormula(bool ingrediente, const QString& texto, double quantidade, double custo);

    // Positions the product lookup on the product (an insert of its first formula).
    void PosicionaProduto(const QString& cdProduto);
    // Alteration of the current formula of the product at this farm (the feed launch and the
    // productions open it so); the form's own query holds the product's row.
    Q_INVOKABLE void ConfiguraAlteracaoFormula(const QString& cdProduto);

    bool Percentual() const;
    void IncluiSelecionados();
    void RemoveLinha();
    void AtualizaTotais();
    void ConverteUnidade();
    void CarregaListaDisponiveis(QListWidget* lista, const QString& cdGrupo);
    void CarregaListaItem(bool ingrediente);
    void RecarregaListas();
    void MudaPagina();
    void ImprimeSimulacao();
    // Redraws the grid from the lines.
    void MostraLinhas();
    // A cell the user left: the value posted, rounded for Quant.
    void PostaValor(int linha, int coluna, double valor);

    // The texts of the simulation's template, by their handlers' names.
    Q_INVOKABLE QString ppLabel1GetText() const;
    Q_INVOKABLE QString ppLabel7GetText() const;
    Q_INVOKABLE QString ppLabel8GetText() const;
    Q_INVOKABLE QString ppCustoAtualGetText() const;
    Q_INVOKABLE QString ppLabel9GetText() const;
    Q_INVOKABLE QString ppCustoSimuladoGetText() const;

    void done(int resultado) override;

protected:
    void FormShow() override;
    void btConfirmarClick() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // The product's row of the current farm, for ConfiguraAlteracaoFormula.
    virtual void SelecionaProduto(TvdQuery& query, const QString& cdProduto);
    QString campoComposicaoAtual() const { return QStringLiteral("cdComposicao") + TipoProduto + QStringLiteral("Atual"); }
    void configuraPesquisaProduto();
    bool podeFechar();
    void configuraFuncionario(bool somenteAtivos);
    bool ValidaDataAlteracao();
    bool ValidaTotalFormula();

    TvdQuery* m_produto = nullptr;  // the row ConfiguraAlteracaoFormula reads
    bool m_funcionariosAtivos = true;  // the employee list once the row's employee was shown
    bool m_fechando = false;
};

class TffabCadFormulaRacaoIAE : public TffabCadFormulaIAE {
    Q_OBJECT
public:
    explicit TffabCadFormulaRacaoIAE(QWidget* parent = nullptr);
    void SetaInfoTabela() override;
    void PreparaTela() override;
    void CarregaFormula(const QString& cdComposicao) override;
    void GravaDados() override;

protected:
    void SelecionaProduto(TvdQuery& query, const QString& cdProduto) override;
};

class TffabCadFormulaMisturaIAE : public TffabCadFormulaIAE {
    Q_OBJECT
public:
    explicit TffabCadFormulaMisturaIAE(QWidget* parent = nullptr);
    void CarregaFormula(const QString& cdComposicao) override;
};
