#pragma once
// "Acerto de estoque": one manual entry into or out of the stock of a product, with its
// reason. The base holds the behaviour; a variant names its product family (table, columns,
// word) and sets up its product lookup. The row is written by finance/AcertoEstoque.
#include "finance/AcertoEstoque.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class QLabel;
class TGroupBox;
class TvdDate;
class TvdEdit;
class TvdMoney;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;

class TfmrAcertoEstoque : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TfmrAcertoEstoque(QWidget* parent = nullptr);

    TvdStaticText* stData = nullptr;
    TvdDate* dtAcerto = nullptr;
    TvdStaticText* stProdutoAcerto = nullptr;
    TvdSearch* seProdutoAcerto = nullptr;
    TvdStaticText* stQuantidade = nullptr;
    TvdMoney* moqtMovAcerto = nullptr;
    QLabel* lbUnidade = nullptr;
    TvdRadioGroup* rgTipoAcerto = nullptr;
    TvdStaticText* stObservacao = nullptr;
    TvdEdit* edObservacao = nullptr;
    TGroupBox* gbAtencao = nullptr;
    QLabel* lbAtencao = nullptr;

    // The variant's table and columns.
    virtual const TFamiliaAcerto& Familia() const = 0;
    // What the controls hold.
    TAcertoEstoque Dados() const;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void LimpaCampos() override;
    void GravaDados() override;

protected:
    // The variant's product lookup.
    virtual void PreparaPesquisaProduto() = 0;
};

class TfmrAcertoEstoqueAlmoxarifado : public TfmrAcertoEstoque {
    Q_OBJECT
public:
    explicit TfmrAcertoEstoqueAlmoxarifado(QWidget* parent = nullptr);
    const TFamiliaAcerto& Familia() const override { return FamiliaAcertoMaterial(); }

protected:
    void PreparaPesquisaProduto() override;
};

class TfmrAcertoEstoqueVacina : public TfmrAcertoEstoque {
    Q_OBJECT
public:
    explicit TfmrAcertoEstoqueVacina(QWidget* parent = nullptr);
    const TFamiliaAcerto& Familia() const override { return FamiliaAcertoVacina(); }
    // The unit label follows the chosen product's consumption unit.
    void seProdutoAcertovdAfterLookup();

protected:
    void PreparaPesquisaProduto() override;
};
