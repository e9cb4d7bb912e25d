#pragma once
// Quenda's death of a sow or boar (form.custom "fmrCadMorteMatrizReprodutorIAE;
// fcusCadMorteMatrizReprodutorIAEQuenda"): the standard death with the animals' weight, kept as
// the animal's exit weight and cleared when the death is deleted.
#include "events/sows/TfmrCadMorteMatrizReprodutorIAE.h"

class TfcusCadMorteMatrizReprodutorIAEQuenda : public TfmrCadMorteMatrizReprodutorIAE {
    Q_OBJECT
public:
    explicit TfcusCadMorteMatrizReprodutorIAEQuenda(QWidget* parent = nullptr);

    TvdStaticText* lbPesoQuenda = nullptr;
    TvdMoney* PesoQuenda = nullptr;

    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;
};
