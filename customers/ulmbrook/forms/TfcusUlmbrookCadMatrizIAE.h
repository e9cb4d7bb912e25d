#pragma once
// The sow entry form of a cooperative installation: no purchase invoice or value; the standard
// screen's validation limits and code ranges.
#include "events/sows/TfmrCadMatrizIAE.h"

class TfcusUlmbrookCadMatrizIAE : public TfmrCadMatrizIAE {
    Q_OBJECT
public:
    explicit TfcusUlmbrookCadMatrizIAE(QWidget* parent = nullptr);
    QString PegaNomeTela() override { return QStringLiteral("fmrCadMatrizIAE"); }
    void PreencheCampos() override;
    void PreparaTela() override;
    void AjustaTela() override;

private:
    void escondeNotaValor();
};
