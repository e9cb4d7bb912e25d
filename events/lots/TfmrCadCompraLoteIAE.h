#pragma once
// Piglets bought into a lot (movement 'C') with their average age or birth date: either one
// gives the other from the movement date.
#include "events/lots/TfmrCadCompraVendaBaseIAE.h"

class TfmrCadCompraLoteIAE : public TfmrCadCompraVendaBaseIAE {
    Q_OBJECT
public:
    explicit TfmrCadCompraLoteIAE(QWidget* parent = nullptr);

    TvdStaticText *stIdadeMedia = nullptr, *stNascimento = nullptr;
    TvdMoney* IdadeMedia = nullptr;
    TvdDate* daNascimento = nullptr;

    int PegaCodigoTipo() override { return 3; }
    virtual void PosicionaLocalizacaoLote() {}
    void PreparaTela() override;
    void PreencheCampos() override;
    void PegaValoresMovimento(TValoresMovimento& v) override;
    void ValidaCamposObrigatorios() override;
    void daMovimentacaoExit() override;
    void LimpaCampos() override;
    // Leaving the age, the birth date or the movement date.
    void IdadeMediaExit(QWidget* origem);

protected:
    void FormCreate() override;
};
