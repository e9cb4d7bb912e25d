#pragma once
// The entry form that keeps one database transaction open for as long as it is open: it
// begins the transaction when it is prepared, each Confirmar commits the work inside it,
// an insert then begins the next one, and closing the form rolls back what was left
// uncommitted. A caller's outer transaction is used as it is and never ended here.
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class TfvdFormConfirmarCancelarCadTransaction : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TfvdFormConfirmarCancelarCadTransaction(QWidget* parent = nullptr);

    void LimpaCampos() override;
    void ExecutaOperacao() override;
    void PreparaTela() override;

protected:
    void FormClose() override;

private:
    void desfazPropria();
};
