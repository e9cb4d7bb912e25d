/*
 * Sets up the reproductive-loss form for type 7, with its own captions and table name.
 */
#include "events/sows/TfmrCadFalsaPrenhezIAE.h"

#include "ui/controls/TvdStaticText.h"

TfmrCadFalsaPrenhezIAE::TfmrCadFalsaPrenhezIAE(QWidget* parent) : TfmrCadPerdaReprodutivaIAE(parent) {
    setObjectName(QStringLiteral("fmrCadFalsaPrenhezIAE"));
    setWindowTitle(QStringLiteral("Falsa Prenhez"));
    stdaOcorrencia->setText(QStringLiteral("&Data da falsa prenhez"));
    DefinePerda(7, QStringLiteral("Cobertura_FalsaPrenhez"));
}

void TfmrCadFalsaPrenhezIAE::SetaInfoTabela() {
    TfmrCadPerdaReprodutivaIAE::SetaInfoTabela();
    // Set again after the base call, so the base cannot leave another type in place.
    DefinePerda(7, QStringLiteral("Cobertura_FalsaPrenhez"));
}
