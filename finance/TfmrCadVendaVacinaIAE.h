#pragma once
// A sale of a vaccine or medicine (emrLancamentoVacina 'V'): to an outside buyer with an
// optional note, or to another farm of the database, whose purchase and, when it consumes by
// purchase, consumption are written on that farm. Suggests the price from the farm's mark-up
// and marks a quantity above the stock. Writes and checks in finance/Farmacia.
#include "finance/Farmacia.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class QLabel;
class TGroupBox;
class TvdBitBtn;
class TvdDate;
class TvdMoney;
class TvdRadioButton;
class TvdSearch;
class TvdStaticText;
class TvdUpDown;

class TfmrCadVendaVacinaIAE : public TfvdFormConfirmarCancelarCad2002 {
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
    TVendaVacina Dados() const;

    void rbVendaExternaClick();
    void rbVendaGranjaMirelClick();
    void seGranjavdAfterLookup();
    void seVacinavdAfterLookup();
    void seFasevdAfterLookup();
    void seNotavdAfterLookup();
    void qtMovVacinaExit();
    void dtMovVacinaExit();
    void btFichaNotaClick();
    // The buying farm's phases for the product; clears the farm when there is none.
    void PreencheFasesConsumo();
    // The sale kind of the caller's row.
    void PreencheTipoVenda();
    void CasasDecimaisMudaram(bool valor);

    double Estoque() const { return m_estoque; }
    bool HaOutrasGranjas() const { return m_outrasGranjas; }

protected:
    void FormShow() override;
    void btConfirmarClick() override;

private:
    void posiciona();
    int m_alturaCheia = 0;
    double m_estoque = -1;
    double m_totalInicial = 0;
    bool m_outrasGranjas = false;
    QString m_granjaAnterior;
    TProdutoFarmacia m_produto;
};
