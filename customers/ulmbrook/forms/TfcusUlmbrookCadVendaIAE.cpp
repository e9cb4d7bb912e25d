/*
 * Keeps the invoice and sale value controls off the sow and boar sale form, in the constructor and
 * after each inherited step overridden here.
 */
#include "customers/ulmbrook/forms/TfcusUlmbrookCadVendaIAE.h"

#include "customers/ulmbrook/forms/EscondeControles.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

TfcusUlmbrookCadVendaIAE::TfcusUlmbrookCadVendaIAE(QWidget* parent) : TfmrCadVendaIAE(parent) {
    setObjectName(QStringLiteral("fcusUlmbrookCadVendaIAE"));
    escondeNotaValor();
}

void TfcusUlmbrookCadVendaIAE::escondeNotaValor() { EscondeControlesUlmbrook({stNota, seNota, btFichaNota, stValor, moValor}); }

void TfcusUlmbrookCadVendaIAE::PreencheCampos() {
    TfmrCadVendaIAE::PreencheCampos();
    escondeNotaValor();
}

void TfcusUlmbrookCadVendaIAE::PreparaTela() {
    TfmrCadVendaIAE::PreparaTela();
    escondeNotaValor();
}

// The base's handler runs first, so whatever it shows again is hidden before the click ends.
void TfcusUlmbrookCadVendaIAE::raTipoClick() {
    TfmrCadVendaIAE::raTipoClick();
    escondeNotaValor();
}
