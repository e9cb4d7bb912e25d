/*
 * Takes invoice and value off the lot sale form by letting the standard click handlers lay the
 * screen out and then hiding and moving controls.
 */
#include "customers/ulmbrook/forms/TfcusUlmbrookCadVendaLoteIAE.h"

#include "customers/ulmbrook/forms/EscondeControles.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

TfcusUlmbrookCadVendaLoteIAE::TfcusUlmbrookCadVendaLoteIAE(QWidget* parent) : TfmrCadVendaLoteIAE(parent) {
    setObjectName(QStringLiteral("fcusUlmbrookCadVendaLoteIAE"));
}

void TfcusUlmbrookCadVendaLoteIAE::rgTipoVendaClick() {
    TfmrCadVendaLoteIAE::rgTipoVendaClick();
    EscondeControlesUlmbrook({stNota, seNota, btFichaNota});
    // the buyer takes the invoice's line
    stEntidade->move(stEntidade->x(), stNota->y());
    // The hidden invoice controls still serve as position marks; the lookup's buttons are placed
    // after the move so that they follow it.
    seEntidade->move(seEntidade->x(), seNota->y());
    seEntidade->PosicionaBotoes();
    EscondeControlesUlmbrook({stValor, moValor});
    cbPeso->move(stValor->x(), cbPeso->y());
}

void TfcusUlmbrookCadVendaLoteIAE::rbVendaExternaClick() {
    TfmrCadVendaLoteIAE::rbVendaExternaClick();
    EscondeControlesUlmbrook({stNota, seNota});
}

void TfcusUlmbrookCadVendaLoteIAE::PreparaTela() {
    TfmrCadVendaLoteIAE::PreparaTela();
    if (!OutrasGranjas()) return;
    // Reruns the handler of the checked option so that its layout comes after the base's
    // preparation; when OutrasGranjas() is false the base's result stands.
    if (rbVendaExterna->isChecked()) rbVendaExternaClick();
    else rbVendaGranjaMirelClick();
}
