#pragma once
// A sale of a material (emrLancamentoMaterial 'V'): to an outside buyer with an optional note,
// or to another farm of the database, whose purchase and, when it consumes by purchase,
// consumption are written on that farm. Suggests the price from the farm's mark-up and marks a
// quantity above the stock without refusing it. Writes and checks in finance/VendaMaterial.
#include "finance/TfmrCadVendaProdutoIAE.h"
#include "finance/VendaMaterial.h"

class QLabel;
class TvdDate;
class TvdMoney;

class TfmrCadVendaMaterialIAE : public TfmrCadVendaProdutoIAE {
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

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;
    TVendaMaterial Dados() const;

    void seMaterialvdAfterLookup();
    void qtMovMaterialExit();
    void dtMovMaterialExit();

protected:
    void FormShow() override;
    void btConfirmarClick() override;
    void posiciona() override;
    TvdSearch* PesquisaProduto() const override { return seMaterial; }
    TvdStaticText* RotuloProduto() const override { return stMaterial; }
    QString ProdutoEscolhido() const override;
    bool ConsomePelaCompra(const QString& granja) const override;
    QString FasesConsumo(const QString& granja) const override;
    QString MensagemSemFase() const override;
};
