#pragma once
// The note form of the farm information screen's list of notes: purchase or sale chosen on the
// form itself, and a new note left in the finance pending list unless the user gives it a form
// of payment. The reduced layout for users without finance does not apply here.
#include "registrations/TfmrCadNotaIAE.h"

class TvdRadioGroup;

class TfmrCadNotaSemFinanceiroIAE : public TfmrCadNotaIAE {
    Q_OBJECT
public:
    explicit TfmrCadNotaSemFinanceiroIAE(QWidget* parent = nullptr);

    TvdRadioGroup* rgTipoNota = nullptr;  // "Nota de compra", "Nota de venda"

    void PreparaTela() override;
    void AjustaSemFinanceiro() override {}
    void rgTipoNotaClick();
};
