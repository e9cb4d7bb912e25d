#pragma once
// The sow and boar sale form of a cooperative installation: no sale value or invoice; the
// standard screen's validation limits and code ranges.
#include "events/sows/TfmrCadVendaIAE.h"

class TfcusUlmbrookCadVendaIAE : public TfmrCadVendaIAE {
    Q_OBJECT
public:
    explicit TfcusUlmbrookCadVendaIAE(QWidget* parent = nullptr);
    QString PegaNomeTela() override { return QStringLiteral("fmrCadVendaIAE"); }
    void PreencheCampos() override;
    void PreparaTela() override;
    void raTipoClick() override;

private:
    void escondeNotaValor();
};
