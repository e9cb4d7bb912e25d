#pragma once
// The product's user form: the shared one with the user's e-mail.
#include "registrations/TfvdCadUsuarioIAE2002.h"

class TfmrCadUsuarioIAE : public TfvdCadUsuarioIAE2002 {
    Q_OBJECT
public:
    explicit TfmrCadUsuarioIAE(QWidget* parent = nullptr);

    TvdStaticText* stEmail = nullptr;
    TvdEdit* edEmail = nullptr;

    void PreencheCampos() override;
    void LimpaCampos() override;
    TDadosUsuario DadosDigitados() const override;
};
