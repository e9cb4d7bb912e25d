#pragma once
// The shared entry form with the expandable list of the records already registered below
// its fields: the product's grid entry form without the product's additions. Its toggle is
// fixed (not an override point), it asks nothing of the subclass when no table is set, its
// hints are not translated, and the list is opened through AbreDadosCadastrados.
#include "ui/forms/CadastroComGrade.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class TfvdFormConfirmarCancelarCadGrid2002 : public TCadastroComGrade<TfvdFormConfirmarCancelarCad2002> {
    Q_OBJECT
public:
    explicit TfvdFormConfirmarCancelarCadGrid2002(QWidget* parent = nullptr);

    // Opens or closes the list.
    void MostraEscondeDados();
    void AbreDadosCadastrados() override;

protected:
    void alternaDados() final { MostraEscondeDados(); }
};
