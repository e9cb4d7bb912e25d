#pragma once
// The lot movements made against a buyer or supplier: total weight with the average piglet
// weight and its limits, value, entity and invoice (with the invoice-total question and the
// invoice items), and the movement's finance entries removed with it. Never opened alone.
#include "events/lots/TfmrCadMovimentacaoBaseIAE.h"

class TfmrCadCompraVendaBaseIAE : public TfmrCadMovimentacaoBaseIAE {
    Q_OBJECT
public:
    explicit TfmrCadCompraVendaBaseIAE(QWidget* parent = nullptr);

    TvdStaticText *stPeso = nullptr, *stValor = nullptr, *stEntidade = nullptr, *stNota = nullptr;
    TvdMoney *Peso = nullptr, *moValor = nullptr;
    QLabel* lbPeso = nullptr;
    TvdSearch *seEntidade = nullptr, *seNota = nullptr;
    TvdBitBtn* btFichaNota = nullptr;

    // The finance account of the movement.
    virtual int PegaCodigoTipo() = 0;
    virtual void PreencheEntidadePadrao();
    virtual void ValidaPesoMedio(double media);

    void PreparaTela() override;
    void PreencheCampos() override;
    void PegaValoresMovimento(TValoresMovimento& v) override;
    void LimpaCampos() override;
    void ExcluiDados() override;
    void qtAnimaisExit() override;

    // The average weight check on leaving quantity, weight or value.
    void PesoExit();
    void moValorChange();
    void seNotavdAfterLookup();
    void btFichaNotaClick();
    // The label's average ("Peso médio: 6,50 kg"), empty when none.
    static QString TextoPesoMedio(double media);

protected:
    void FormCreate() override;
    void FormShow() override;
    void btConfirmarClick() override;
    // Rows as placed under the movement base's rows; subclasses reorder them.
    double m_valorCarregado = 0;
};
