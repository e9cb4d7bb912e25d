/*
 * Keeps the invoice and purchase value controls off the sow entry form by hiding them in the
 * constructor and again after each inherited step overridden here.
 */
#include "customers/ulmbrook/forms/TfcusUlmbrookCadMatrizIAE.h"

#include "customers/ulmbrook/forms/EscondeControles.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

TfcusUlmbrookCadMatrizIAE::TfcusUlmbrookCadMatrizIAE(QWidget* parent) : TfmrCadMatrizIAE(parent) {
    setObjectName(QStringLiteral("fcusUlmbrookCadMatrizIAE"));
    escondeNotaValor();
}

void TfcusUlmbrookCadMatrizIAE::escondeNotaValor() { EscondeControlesUlmbrook({stNota, seNota, btFichaNota, Statictext7, vlCompra}); }

void TfcusUlmbrookCadMatrizIAE::PreencheCampos() {
    TfmrCadMatrizIAE::PreencheCampos();
    escondeNotaValor();
}

void TfcusUlmbrookCadMatrizIAE::PreparaTela() {
    TfmrCadMatrizIAE::PreparaTela();
    escondeNotaValor();
}

// The base runs first here, as in the other overrides, so a control it shows again is hidden
// before the method returns.
void TfcusUlmbrookCadMatrizIAE::AjustaTela() {
    TfmrCadMatrizIAE::AjustaTela();
    escondeNotaValor();
}
