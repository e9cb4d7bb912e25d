#pragma once
// The lot purchase form of a cooperative installation: no purchase value or invoice; the
// standard screen's validation limits and code ranges.
#include "events/lots/TfmrCadCompraLoteIAE.h"

class TfcusUlmbrookCadCompraLoteIAE : public TfmrCadCompraLoteIAE {
    Q_OBJECT
public:
    explicit TfcusUlmbrookCadCompraLoteIAE(QWidget* parent = nullptr);
    QString PegaNomeTela() override { return QStringLiteral("fmrCadCompraLoteIAE"); }
    void PreencheCampos() override;
    void PreparaTela() override;

private:
    void escondeNotaValor();
};
