/*
 * Hides the inherited lot purchase form's invoice and value controls on construction, and again
 * after the inherited PreencheCampos and PreparaTela.
 */
#include "customers/ulmbrook/forms/TfcusUlmbrookCadCompraLoteIAE.h"

#include "customers/ulmbrook/forms/EscondeControles.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

TfcusUlmbrookCadCompraLoteIAE::TfcusUlmbrookCadCompraLoteIAE(QWidget* parent) : TfmrCadCompraLoteIAE(parent) {
    setObjectName(QStringLiteral("fcusUlmbrookCadCompraLoteIAE"));
    escondeNotaValor();
}

void TfcusUlmbrookCadCompraLoteIAE::escondeNotaValor() { EscondeControlesUlmbrook({stNota, seNota, btFichaNota, stValor, moValor}); }

void TfcusUlmbrookCadCompraLoteIAE::PreencheCampos() {
    TfmrCadCompraLoteIAE::PreencheCampos();
    // Comes after the base call, so that a control the base may have shown again ends up hidden.
    escondeNotaValor();
}

void TfcusUlmbrookCadCompraLoteIAE::PreparaTela() {
    TfmrCadCompraLoteIAE::PreparaTela();
    escondeNotaValor();
}
