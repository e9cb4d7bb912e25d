#pragma once
// "Compra de Material": a purchase into the current farm's store, optionally on a purchase note
// and from a supplier; the price decimals belong to the whole installation and are written when
// the form closes. The consumption form adds the phase and lot where the purchase is consumed at
// once, on a farm that books consumption by purchase. Writes in finance/CompraMaterial.
#include "finance/CompraMaterial.h"
#include "ui/forms/TfmrFormConfirmarCancelarCad.h"

class QLabel;
class TvdBitBtn;
class TvdDate;
class TvdMoney;
class TvdSearch;
class TvdStaticText;
class TvdUpDown;

class TfmrCadCompraMaterialIAE : public TfmrFormConfirmarCancelarCad {
    Q_OBJECT
public:
    explicit TfmrCadCompraMaterialIAE(QWidget* parent = nullptr);

    TvdStaticText* stData = nullptr;
    TvdDate* dtMovMaterial = nullptr;
    TvdStaticText* stMaterial = nullptr;
    TvdSearch* seMaterial = nullptr;
    TvdStaticText* stQuantidade = nullptr;
    TvdMoney* qtMovMaterial = nullptr;
    TvdStaticText* stUnitario = nullptr;
    TvdMoney* moUnitario = nullptr;
    TvdMoney* moCasasDecimaisValor = nullptr;
    TvdUpDown* UpDown1 = nullptr;
    TvdStaticText* stNota = nullptr;
    TvdSearch* seNota = nullptr;
    TvdBitBtn* btFichaNota = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;

    // What the controls hold.
    TCompraMaterial Dados() const;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void LimpaCampos() override;
    void GravaDados() override;

    void dtMovMaterialExit();
    void seNotavdAfterLookup();
    void btFichaNotaClick();
    void moCasasDecimaisValorChange();
    void UpDown1Click(bool paraCima);

protected:
    void FormCreate() override;
    void FormClose() override;
    void btConfirmarClick() override;
    // The lowest control's bottom edge: the consumption form adds its own below.
    int m_alturaCheia = 0;
    double m_totalCarregado = 0;
};

class TfmrCadCompraMaterialConsumoAuto : public TfmrCadCompraMaterialIAE {
    Q_OBJECT
public:
    explicit TfmrCadCompraMaterialConsumoAuto(QWidget* parent = nullptr);

    QLabel* lbConsumo = nullptr;
    TvdStaticText* stFase = nullptr;
    TvdSearch* seFase = nullptr;
    TvdStaticText* stLote = nullptr;
    TvdSearch* seLote = nullptr;

    TConsumoCompraMaterial Consumo() const;

    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;

    void seMaterialvdAfterLookup();
    void seFasevdAfterLookup();

private:
    void mostraLote(bool mostra);
    QString m_fases;
};
