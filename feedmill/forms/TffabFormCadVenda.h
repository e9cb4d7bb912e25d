#pragma once
// A sale of the feed mill: one negative row ('V') in the product's movement table, to an outside
// buyer with an optional sale note, or (ingredients and rations) to another farm of the database,
// which gets its purchase. Suggests the price from the cost and the farm's mark-up, refuses a
// quantity above the controlled stock, and a ration made at the mill may be produced by its sale.
// Writes in data/feedmill/LancamentosFabrica.
#include "data/feedmill/LancamentosFabrica.h"
#include "data/herd/IngredientesSemEstoque.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class QLabel;
class TGroupBox;
class TvdBitBtn;
class TvdDate;
class TvdEdit;
class TvdMoney;
class TvdRadioButton;
class TvdSearch;
class TvdStaticText;

class TffabFormCadVenda : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TffabFormCadVenda(QWidget* parent = nullptr);

    TvdStaticText* stData = nullptr;
    TvdDate* dtLancamento = nullptr;
    TvdStaticText* stProduto = nullptr;
    TvdSearch* seProduto = nullptr;
    TvdStaticText* stQuantidade = nullptr;
    TvdMoney* qtProduto = nullptr;
    TvdStaticText* stUnitario = nullptr;
    TvdMoney* moUnitario = nullptr;
    QLabel* lbPrecoSugerido = nullptr;
    TvdStaticText* stValorTotal = nullptr;
    TvdMoney* moValorTotal = nullptr;
    TvdStaticText* stObservacao = nullptr;
    TvdEdit* edtObservacao = nullptr;
    TGroupBox* gbTipoVenda = nullptr;
    TvdRadioButton* rbVendaExterna = nullptr;
    TvdRadioButton* rbVendaGranjaMirel = nullptr;
    TvdStaticText* stNota = nullptr;
    TvdSearch* seNota = nullptr;
    TvdBitBtn* btFichaNota = nullptr;
    TvdStaticText* stGranja = nullptr;
    TvdSearch* seGranja = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;

    bool ControlaEstoque = false;
    QString NomeTipoProduto;
    double EstoqueDisponivel = -1;
    QString CodigoVenda;
    double ValorTotalOriginal = 0;
    bool VendaParaGranja = false;
    bool ItemColetivo = false;
    bool RecalculaTotal = true;
    // The last error of the save ("EstoqueNegativo" after a shortage), read by the collective note.
    QString UltimoErro;
    // The shortage question and list after a production by sale failed; tests answer for it.
    TMostraIngredientesSemEstoque MostraIngredientesSemEstoque;

    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;

    virtual bool EstoqueSuficiente();
    TLancamentoFabrica Dados() const;
    TTabelaLancamentoFabrica Tabela() const { return m_tabela; }

    virtual void seProdutovdAfterLookup();
    void qtProdutoExit();
    void eventoCalculaVlTotal();
    void eventoCalculaVlUnitario();
    void seNotavdAfterLookup();
    virtual void rbVendaExternaClick();
    void rbVendaGranjaMirelClick();
    void btFichaNotaClick();
    void dtLancamentoExit();

protected:
    TffabFormCadVenda(QWidget* parent, QChar tipo);
    void FormCreate() override;
    void FormShow() override;
    void btConfirmarClick() override;
    void SetaInfoTabela() override;
    virtual void ConfiguraPesquisaProduto() = 0;
    virtual void ConfiguraControleEstoque() = 0;
    virtual void ConfiguraNomeTipoProduto() = 0;
    // The farm sale is offered by this form (the nucleus sale writes no farm).
    virtual bool AceitaVendaGranja() const { return true; }
    // The entry type the suggested price is read for.
    virtual QString ModoPreco() = 0;
    virtual void ConfiguraPesquisaGranja();
    void Posiciona();
    // Rows a subclass lays out below the buying farm; answers the next free top.
    virtual int PosicionaAposGranja(int y) { return y; }

    TTabelaLancamentoFabrica m_tabela;
    QChar m_tipo;
    bool m_granjaCarregada = false;
};

class TffabCadVendaIngredienteIAE : public TffabFormCadVenda {
    Q_OBJECT
public:
    explicit TffabCadVendaIngredienteIAE(QWidget* parent = nullptr);

protected:
    void ConfiguraPesquisaProduto() override;
    void ConfiguraControleEstoque() override;
    void ConfiguraNomeTipoProduto() override;
    QString ModoPreco() override { return QStringLiteral("C"); }
};

class TffabCadVendaMisturaIAE : public TffabFormCadVenda {
    Q_OBJECT
public:
    explicit TffabCadVendaMisturaIAE(QWidget* parent = nullptr);

protected:
    void ConfiguraPesquisaProduto() override;
    void ConfiguraControleEstoque() override;
    void ConfiguraNomeTipoProduto() override;
    bool AceitaVendaGranja() const override { return false; }
    QString ModoPreco() override { return QStringLiteral("P"); }
};

class TffabCadVendaRacaoIAE : public TffabFormCadVenda {
    Q_OBJECT
public:
    explicit TffabCadVendaRacaoIAE(QWidget* parent = nullptr);
    bool EstoqueSuficiente() override;
    void GravaDados() override;

protected:
    void ConfiguraPesquisaProduto() override;
    void ConfiguraControleEstoque() override;
    void ConfiguraNomeTipoProduto() override;
    QString ModoPreco() override;
    // Made at the mill and produced by its consumption or sale.
    bool ProduzidaPelaVenda();
};
