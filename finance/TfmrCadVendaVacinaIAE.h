#pragma once
// A sale of a vaccine or medicine (emrLancamentoVacina 'V'): to an outside buyer with an
// optional note, or to another farm of the database, whose purchase and, when it consumes by
// purchase, consumption are written on that farm. Suggests the price from the farm's mark-up
// and marks a quantity above the stock. Writes and checks in finance/Farmacia.
#include "finance/Farmacia.h"
#include "finance/TfmrCadVendaProdutoIAE.h"

class QLabel;
class TvdDate;
class TvdMoney;
class TvdUpDown;

class TfmrCadVendaVacinaIAE : public TfmrCadVendaProdutoIAE {
    Q_OBJECT
public:
    explicit TfmrCadVendaVacinaIAE(QWidget* parent = nullptr);

    TvdStaticText* stData = nullptr;
    TvdDate* dtMovVacina = nullptr;
    TvdStaticText* stVacinaMedicamento = nullptr;
    TvdSearch* seVacina = nullptr;
    TvdStaticText* Statictext5 = nullptr;
    TvdMoney* qtMovVacina = nullptr;
    QLabel* lbUnidade = nullptr;
    TvdStaticText* stUnitario = nullptr;
    TvdMoney* moUnitario = nullptr;
    QLabel* lbPrecoSugerido = nullptr;
    QLabel* lbCasasQuantidade = nullptr;
    TvdMoney* moCasasDecimaisQuantidade = nullptr;
    TvdUpDown* UpDown2 = nullptr;
    QLabel* lbCasasValor = nullptr;
    TvdMoney* moCasasDecimaisValor = nullptr;
    TvdUpDown* UpDown1 = nullptr;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;
    TVendaVacina Dados() const;

    void seVacinavdAfterLookup();
    void qtMovVacinaExit();
    void dtMovVacinaExit();
    void CasasDecimaisMudaram(bool valor);

protected:
    void FormShow() override;
    void btConfirmarClick() override;
    void posiciona() override;
    TvdSearch* PesquisaProduto() const override { return seVacina; }
    TvdStaticText* RotuloProduto() const override { return stVacinaMedicamento; }
    QString ProdutoEscolhido() const override;
    bool ConsomePelaCompra(const QString& granja) const override;
    QString FasesConsumo(const QString& granja) const override;
    QString MensagemSemFase() const override;

private:
    TProdutoFarmacia m_produto;
};
