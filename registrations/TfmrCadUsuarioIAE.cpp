/*
 * Adds an e-mail field to the shared user form and takes it through loading, clearing and
 * collecting, each time after the base has done its own part.
 */
#include "registrations/TfmrCadUsuarioIAE.h"

#include "core/db/vdQuery.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdPanel.h"

TfmrCadUsuarioIAE::TfmrCadUsuarioIAE(QWidget* parent) : TfvdCadUsuarioIAE2002(parent) {
    setObjectName(QStringLiteral("fmrCadUsuarioIAE"));
    resize(width(), height() + 28);
    // Measured from the status combo, so the new row follows the base layout; the 28 pixels added
    // above make room for it.
    const int y = cbStatus->geometry().bottom() + 8;
    edEmail = new TvdEdit(vdPanel1);
    edEmail->setObjectName(QStringLiteral("edEmail"));
    edEmail->setMaxLength(30);
    edEmail->setGeometry(130, y, 270, 21);
    stEmail = new TvdStaticText(QStringLiteral("&E-mail"), vdPanel1);
    stEmail->setObjectName(QStringLiteral("stEmail"));
    stEmail->SetFocusControl(edEmail);
    stEmail->setGeometry(10, y, 118, 21);
}

void TfmrCadUsuarioIAE::PreencheCampos() {
    TfvdCadUsuarioIAE2002::PreencheCampos();
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdField email = dsDadosCad->FieldByName(QStringLiteral("email"));
    // A null e-mail leaves the field as it was.
    if (!email.IsNull()) edEmail->setText(email.AsString().trimmed());
}

void TfmrCadUsuarioIAE::LimpaCampos() {
    TfvdCadUsuarioIAE2002::LimpaCampos();
    edEmail->clear();
}

TDadosUsuario TfmrCadUsuarioIAE::DadosDigitados() const {
    TDadosUsuario d = TfvdCadUsuarioIAE2002::DadosDigitados();
    d.email = edEmail->text().trimmed();
    // Set even when the text is empty, so the structure carries the flag in both cases.
    d.gravaEmail = true;
    return d;
}
