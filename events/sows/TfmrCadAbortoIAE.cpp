/*
 * Sets the shared reproductive-loss form up as an abortion: type 4 with the limits row
 * Cobertura_Aborto, given in the constructor and again whenever the table information is set.
 */
#include "events/sows/TfmrCadAbortoIAE.h"

#include "ui/controls/TvdStaticText.h"

TfmrCadAbortoIAE::TfmrCadAbortoIAE(QWidget* parent) : TfmrCadPerdaReprodutivaIAE(parent) {
    setObjectName(QStringLiteral("fmrCadAbortoIAE"));
    setWindowTitle(QStringLiteral("Aborto"));
    stdaOcorrencia->setText(QStringLiteral("&Data do aborto"));
    DefinePerda(4, QStringLiteral("Cobertura_Aborto"));
}

void TfmrCadAbortoIAE::SetaInfoTabela() {
    TfmrCadPerdaReprodutivaIAE::SetaInfoTabela();
    DefinePerda(4, QStringLiteral("Cobertura_Aborto"));
}
