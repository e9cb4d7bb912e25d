#pragma once
// A sale of a material (emrLancamentoMaterial 'V'): to an outside buyer with an optional note,
// or to another farm of the database, whose purchase and, when it consumes by purchase,
// consumption are written on that farm. Suggests the price from the farm's mark-up and marks a
// quantity above the stock without refusing it. Writes and checks in finance/VendaMaterial.
#include "finance/VendaMaterial.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class QLabel;
class TGroupBox;
class TvdBitBtn;
class TvdDate;
class TvdMoney;
class TvdRadioButton;
class TvdSearch;
class TvdStaticText;

class TfmrCadVendaMaterialIAE : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TfmrCadVendaMaterialIAE(QWidget* parent = nullptr);

    TvdStaticText* stData = nullptr;
    TvdDate* dtMovMaterial = nullptr;
    TvdStaticText* stMaterial = nullptr;
    TvdSearch* seMaterial = nullptr;
    TvdStaticText* stQuantidade = nullptr;
    TvdMoney* qtMovMaterial = nullptr;
    TvdStaticText* stUnitario = nullptr;
    TvdMoney* moUnitario = nullptr;
    QLabel* lbPrecoSugerido = nullptr;
    TGroupBox* gbTipoVenda = nullptr;
    TvdRadioButton* rbVendaExterna = nullptr;
    TvdRadioButton* rbVendaGranjaMirel = nullptr;
    TvdStaticText* stNota = nullptr;
    TvdSearch* seNota = nullptr;
    TvdBitBtn* btFichaNota = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;
    TvdStaticText* stGranja = nullptr;
    TvdSearch* seGranja = nullptr;
    TvdStaticText* stFase = nullptr;
    TvdSearch* seFase = nullptr;
    TvdStaticText* stLote = nullptr;
    TvdSearch* seLote = nullptr;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;
    TVendaMaterial Dados() const;

    void rbVendaExternaClick();
    void rbVendaGranjaMirelClick();
    // A sale-kind click before a material is chosen is refused (the kind decides the phases).
    bool gbTipoVendaClick(bool granja);
    void seMaterialvdAfterLookup();
    void seGranjavdAfterLookup();
    void seFasevdAfterLookup();
    void seNotavdAfterLookup();
    void qtMovMaterialExit();
    void dtMovMaterialExit();
    void btFichaNotaClick();
    // The buying farm's phases for the material; clears the farm when there is none.
    void PreencheFasesConsumo();
    // The sale kind, buyer or farm, phase and lot of the caller's row.
    void PreencheTipoVenda();

    double Estoque() const { return m_estoque; }
    bool HaOutrasGranjas() const { return m_outrasGranjas; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void btConfirmarClick() override;

private:
    void posiciona();
    double m_estoque = -1;
    double m_totalInicial = 0;
    bool m_outrasGranjas = false;
    QString m_granjaAnterior;
};
