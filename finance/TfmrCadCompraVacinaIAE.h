#pragma once
// A purchase of a vaccine or medicine (emrLancamentoVacina 'C'), with its note and supplier;
// the variant used when the farm consumes by purchase also books the consumption of the whole
// purchase in a phase and lot. Writes and checks in finance/Farmacia.
#include "finance/Farmacia.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class QLabel;
class TvdBitBtn;
class TvdDate;
class TvdMoney;
class TvdPanel;
class TvdSearch;
class TvdStaticText;
class TvdUpDown;

class TfmrCadCompraVacinaIAE : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TfmrCadCompraVacinaIAE(QWidget* parent = nullptr);

    TvdStaticText* stData = nullptr;
    TvdDate* dtMovVacina = nullptr;
    TvdStaticText* stVacina = nullptr;
    TvdSearch* seVacina = nullptr;
    TvdStaticText* stQuantidade = nullptr;
    TvdMoney* qtMovVacina = nullptr;
    QLabel* lbUnidade = nullptr;
    TvdStaticText* stUnitario = nullptr;
    TvdMoney* moUnitario = nullptr;
    TvdStaticText* stNota = nullptr;
    TvdSearch* seNota = nullptr;
    TvdBitBtn* btFichaNota = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;
    QLabel* lbCasasQuantidade = nullptr;
    TvdMoney* moCasasDecimaisQuantidade = nullptr;
    TvdUpDown* UpDown2 = nullptr;
    QLabel* lbCasasValor = nullptr;
    TvdMoney* moCasasDecimaisValor = nullptr;
    TvdUpDown* UpDown1 = nullptr;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;
    virtual TCompraVacina Dados() const;

    virtual void seVacinavdAfterLookup();
    void seNotavdAfterLookup();
    void dtMovVacinaExit();
    void btFichaNotaClick();
    // The decimals of a purchase field, kept for the product's unit.
    void CasasDecimaisMudaram(bool valor);

protected:
    void FormClose() override;
    void btConfirmarClick() override;
    int m_alturaCheia = 0;
    double m_totalInicial = 0;
    TProdutoFarmacia m_produto;
};

class TfmrCadCompraVacinaConsumoAuto : public TfmrCadCompraVacinaIAE {
    Q_OBJECT
public:
    explicit TfmrCadCompraVacinaConsumoAuto(QWidget* parent = nullptr);

    TvdPanel* pnTitulo = nullptr;
    TvdStaticText* stFase = nullptr;
    TvdSearch* seFase = nullptr;
    TvdStaticText* stLote = nullptr;
    TvdSearch* seLote = nullptr;

    void PreparaTela() override;
    void PreencheCampos() override;
    void LimpaCampos() override;
    void ValidaCamposObrigatorios() override;
    TCompraVacina Dados() const override;
    void seVacinavdAfterLookup() override;
    void seFasevdAfterLookup();
    // The phase and lot hidden and cleared, the form at its reduced height.
    void LayoutReduzido();
};
