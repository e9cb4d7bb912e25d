#pragma once
// "Itens da Nota" of the swine notes centre: an account line of a note with, on a purchase note
// of a farm that keeps lots, the lot it was spent on. Once a note is chosen only the accounts of
// its kind above the fixed ones (13) are offered.
#include "registrations/TfvdCadContaNotaIAE.h"

class TvdBitBtn;

class TfmrCadContaNotaIAE : public TfvdCadContaNotaIAE {
    Q_OBJECT
public:
    explicit TfmrCadContaNotaIAE(QWidget* parent = nullptr);

    TvdStaticText* stLote = nullptr;
    TvdSearch* seLote = nullptr;
    TvdBitBtn* btFichaNota = nullptr;

    void PreparaTela() override;
    void PreencheCampos() override;
    void GravaDados() override;
    // The lot is shown only on 'C', 'H', 'T' and 'U' farms for a purchase note.
    void AplicaRegraLote();
    void btFichaNotaClick();
    // The account list of the chosen note's kind.
    QStringList SQLContasDaNota() const;

protected:
    void FormCreate() override;
};
