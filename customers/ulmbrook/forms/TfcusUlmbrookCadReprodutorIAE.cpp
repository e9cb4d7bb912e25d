/*
 * Keeps the invoice and purchase value controls off the boar and semen form: the constructor and
 * each override end in the same hiding step, which also empties the invoice lookup.
 */
#include "customers/ulmbrook/forms/TfcusUlmbrookCadReprodutorIAE.h"

#include "customers/ulmbrook/forms/EscondeControles.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

TfcusUlmbrookCadReprodutorIAE::TfcusUlmbrookCadReprodutorIAE(QWidget* parent) : TfmrCadReprodutorIAE(parent) {
    setObjectName(QStringLiteral("fcusUlmbrookCadReprodutorIAE"));
    escondeNotaValor();
}

void TfcusUlmbrookCadReprodutorIAE::escondeNotaValor() {
    // an invoice chosen earlier goes with the lookup: the cooperative keeps the invoices
    if (seNota && !seNota->text().isEmpty()) seNota->Clear();
    EscondeControlesUlmbrook({stNota, seNota, btFichaNota, stValor, vlCompra});
}

// An invoice the base loads into seNota is emptied again by the call after it, so the order of the
// two calls matters.
void TfcusUlmbrookCadReprodutorIAE::PreencheCampos() {
    TfmrCadReprodutorIAE::PreencheCampos();
    escondeNotaValor();
}

void TfcusUlmbrookCadReprodutorIAE::PreparaTela() {
    TfmrCadReprodutorIAE::PreparaTela();
    escondeNotaValor();
}

void TfcusUlmbrookCadReprodutorIAE::AjustaTipoReprodutor() {
    TfmrCadReprodutorIAE::AjustaTipoReprodutor();
    escondeNotaValor();
}
