#pragma once
// An ingredient of the mill, shared by every farm, with its minimum stock and situation at
// this farm and the quality items its purchases control; the farm variant adds the active
// principle and withdrawal period of the medicines' group.
#include "data/feedmill/CadastrosFabrica.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class QTableWidget;
class TvdBitBtn;
class TvdCheckBox;
class TvdEdit;
class TvdMoney;
class TvdPanel;
class TvdSearch;
class TvdStaticText;

class TffabCadIngredienteIAE : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TffabCadIngredienteIAE(QWidget* parent = nullptr);

    TvdStaticText* stNome = nullptr;
    TvdEdit* ednmIngrediente = nullptr;
    TvdStaticText* stEstoqueMinimo = nullptr;
    TvdMoney* moEstoqueMinimo = nullptr;
    TvdStaticText* stGrupo = nullptr;
    TvdSearch* seGrupoIngrediente = nullptr;
    TvdPanel* pnItemQualidade = nullptr;
    QTableWidget* gridItens = nullptr;
    TvdBitBtn* btIncluir = nullptr;
    TvdBitBtn* btExcluir = nullptr;
    TvdCheckBox* cbDesativar = nullptr;

    // The quality list: the items in list order.
    QList<TItemQualidade> ItensQualidade;
    // Opens the chooser modally; a test may answer for it (the code chosen, empty when cancelled).
    std::function<QString()> EscolheItemQualidade;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;

    void btIncluirClick();
    void btExcluirClick();
    // Appends the item to the list unless it is there (refused with its message).
    void AdicionaItemQualidade(const QString& cdItemQualidade);

protected:
    // What the form saves of the controls (the farm variant adds its fields).
    virtual TIngrediente LeIngrediente() const;
    void mostraItens();
    int m_alturaCheia = 0;
};

class TfmrfabCadIngredienteIAE : public TffabCadIngredienteIAE {
    Q_OBJECT
public:
    explicit TfmrfabCadIngredienteIAE(QWidget* parent = nullptr);

    TvdStaticText* stPrincipioAtivo = nullptr;
    TvdEdit* edPrincipioAtivo = nullptr;
    TvdStaticText* stCarencia = nullptr;
    TvdMoney* moCarencia = nullptr;
    TvdStaticText* stDias = nullptr;

    bool CamposMedicamento() const { return m_medicamento; }
    void seGrupoIngredientevdAfterLookup();
    void PreencheCampos() override;

protected:
    TIngrediente LeIngrediente() const override;
    void FormClose() override;
    void mostraMedicamento(bool mostra);
    bool m_medicamento = false;
};
