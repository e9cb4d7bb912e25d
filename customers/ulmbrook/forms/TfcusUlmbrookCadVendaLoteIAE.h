#pragma once
// The lot sale of a cooperative installation: the sale is recorded without invoice and without
// value, the buyer in the invoice's place; everything else, the standard screen's validation
// limits and code ranges included, is the standard form's.
#include "events/lots/TfmrCadVendaLoteIAE.h"

class TfcusUlmbrookCadVendaLoteIAE : public TfmrCadVendaLoteIAE {
    Q_OBJECT
public:
    explicit TfcusUlmbrookCadVendaLoteIAE(QWidget* parent = nullptr);
    QString PegaNomeTela() override { return QStringLiteral("fmrCadVendaLoteIAE"); }
    void PreparaTela() override;
    void rgTipoVendaClick() override;
    void rbVendaExternaClick() override;
};
