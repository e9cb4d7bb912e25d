#pragma once
// The productions of the mill: a ration (TffabProducaoRacao) or a nucleus (TffabProducaoMistura)
// made, its formula taken out of stock in the same transaction. Under stock control a
// production that would leave an item below zero writes nothing, and the user may see what
// is missing; the form keeps what was typed.
#include "data/herd/IngredientesSemEstoque.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

#include <functional>

class TPainelFormulaFabrica;
class TfvdFormPreview2002;
class TvdBitBtn;
class TvdDate;
class TvdMoney;
class TvdSearch;
class TvdStaticText;

class TffabProducaoRacao : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TffabProducaoRacao(QWidget* parent = nullptr);

    TvdStaticText* stProduto = nullptr;
    TvdSearch* seRacao = nullptr;  // the nucleus form's seMistura
    TvdStaticText* stData = nullptr;
    TvdDate* daMovRacao = nullptr;
    TvdStaticText* stQuantidade = nullptr;
    TvdMoney* moqtMovRacao = nullptr;
    TvdBitBtn* btDados = nullptr;
    TPainelFormulaFabrica* pnFormula = nullptr;
    TvdQuery* qyFormula = nullptr;

    // The shortage question and its list (the dialogs; tests keep them).
    TMostraIngredientesSemEstoque MostraIngredientesSemEstoque;
    // The preview of the shortage report (tests keep it); by default shown modally.
    std::function<void(TfvdFormPreview2002&)> MostraRelatorioFaltas;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;

    void seRacaovdAfterLookup();
    void daMovRacaoExit();
    void btDadosClick();
    void btAlterarFormulaClick();
    bool FormulaVisivel() const;
    bool EhNucleo() const { return m_nucleo; }

protected:
    TffabProducaoRacao(QWidget* parent, bool nucleo);
    void FormShow() override;
    void FormClose() override;
    void alternaFormula(bool mostra);
    void carregaFormula();
    QString codigoProduto() const;
    const bool m_nucleo;
    int m_alturaCheia = 0;
};

class TffabProducaoMistura : public TffabProducaoRacao {
    Q_OBJECT
public:
    explicit TffabProducaoMistura(QWidget* parent = nullptr);
};
