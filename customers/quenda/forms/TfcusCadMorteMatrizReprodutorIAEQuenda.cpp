/*
 * Adds a weight box to the standard death window and keeps the animal's exit weight in step with
 * it. Each override calls the standard step first and then handles the weight; ExcluiDados also
 * reads the animal beforehand. Saving writes the typed weight and deleting writes 0, both through
 * GravaPesoMorteQuenda on the form's own query, so the weight shares the transaction of the death.
 */
#include "customers/quenda/forms/TfcusCadMorteMatrizReprodutorIAEQuenda.h"

#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "customers/quenda/MorteQuenda.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TGroupBox.h"

TfcusCadMorteMatrizReprodutorIAEQuenda::TfcusCadMorteMatrizReprodutorIAEQuenda(QWidget* parent) : TfmrCadMorteMatrizReprodutorIAE(parent) {
    setObjectName(QStringLiteral("fcusCadMorteMatrizReprodutorIAEQuenda"));
    // the weight takes the line of the usable-carcass option, which moves one line down with its box
    const int linha = LinhaControle(4) - LinhaControle(3);
    QWidget* p = vdPanel1;
    PesoQuenda = new TvdMoney(p);
    PesoQuenda->setObjectName(QStringLiteral("PesoQuenda"));
    PesoQuenda->SetvdDecimals(2);
    PesoQuenda->SetvdSufix(QStringLiteral("Kg"));
    PesoQuenda->setToolTip(QStringLiteral("Informe o peso dos animais"));
    // Takes the position of cbAproveitavel, so this and the label's geometry must be set before
    // that box moves below.
    PesoQuenda->setGeometry(cbAproveitavel->x(), cbAproveitavel->y(), 110, 21);
    lbPesoQuenda = new TvdStaticText(QStringLiteral("&Peso"), p);
    lbPesoQuenda->setObjectName(QStringLiteral("lbPesoQuenda"));
    lbPesoQuenda->setGeometry(gbAproveitavel->x(), cbAproveitavel->y(), 95, 21);
    lbPesoQuenda->SetFocusControl(PesoQuenda);
    lbPesoQuenda->SetvdRequiredField(true);
    cbAproveitavel->move(cbAproveitavel->x(), cbAproveitavel->y() + linha);
    gbAproveitavel->move(gbAproveitavel->x(), gbAproveitavel->y() + linha);
    resize(width(), height() + linha);
    // typed after the cause, before the carcass option
    setTabOrder(seCausa, PesoQuenda);
    setTabOrder(PesoQuenda, cbAproveitavel);
}

void TfcusCadMorteMatrizReprodutorIAEQuenda::PreencheCampos() {
    TfmrCadMorteMatrizReprodutorIAE::PreencheCampos();
    // With no record loaded the box keeps what the standard step left in it.
    if (dsDadosCad && !dsDadosCad->IsEmpty()) PesoQuenda->SetValor(dsDadosCad->FieldByName(QStringLiteral("Peso")).AsFloat());
}

void TfcusCadMorteMatrizReprodutorIAEQuenda::GravaDados() {
    TfmrCadMorteMatrizReprodutorIAE::GravaDados();
    // Runs after the standard save, so an exception there leaves the exit weight untouched.
    GravaPesoMorteQuenda(qyGeral(), FlAnimal(), CdAnimal(), PesoQuenda->GetValor());
}

void TfcusCadMorteMatrizReprodutorIAEQuenda::ExcluiDados() {
    // the animal of the record, read before the standard deletion moves on
    const QChar fl = CampoRegistro(QStringLiteral("flAnimal")) == QLatin1String("M") ? QLatin1Char('M') : QLatin1Char('R');
    const QString animal = CampoRegistro(fl == QLatin1Char('M') ? QStringLiteral("cdMatriz") : QStringLiteral("cdReprodutor"));
    TfmrCadMorteMatrizReprodutorIAE::ExcluiDados();
    // A weight of 0 is stored as NULL, so the animal no longer carries an exit weight once its
    // death is removed.
    GravaPesoMorteQuenda(qyGeral(), fl, animal, 0);
}

void TfcusCadMorteMatrizReprodutorIAEQuenda::LimpaCampos() {
    TfmrCadMorteMatrizReprodutorIAE::LimpaCampos();
    // Without this the last animal's weight would stay in the box and could be saved for the next
    // one.
    PesoQuenda->SetValor(0);
}
