#pragma once
// The boar and semen entry form of a cooperative installation: no purchase value or invoice in
// either layout; the standard screen's validation limits and code ranges.
#include "events/sows/TfmrCadReprodutorIAE.h"

class TfcusUlmbrookCadReprodutorIAE : public TfmrCadReprodutorIAE {
    Q_OBJECT
public:
    explicit TfcusUlmbrookCadReprodutorIAE(QWidget* parent = nullptr);
    QString PegaNomeTela() override { return QStringLiteral("fmrCadReprodutorIAE"); }
    void PreencheCampos() override;
    void PreparaTela() override;
    void AjustaTipoReprodutor() override;

private:
    void escondeNotaValor();
};
