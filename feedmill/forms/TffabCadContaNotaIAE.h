#pragma once
// "Itens da nota" of the feed mill: an account line of a purchase or sale note, the account taken
// from the mill's account group; one line per account and note. An account registered from the
// lookup goes into that group, with the note's kind.
#include "registrations/TfvdCadContaNotaIAE.h"

class TvdBitBtn;

class TffabCadContaNotaIAE : public TfvdCadContaNotaIAE {
    Q_OBJECT
public:
    explicit TffabCadContaNotaIAE(QWidget* parent = nullptr);

    TvdBitBtn* btFichaNota = nullptr;
    // A line of a collective note: the note is the collective's and stays when the fields clear.
    bool ItemColetivo = false;

    void PreparaTela() override;
    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;
    void btFichaNotaClick();

protected:
    void FormCreate() override;
};
