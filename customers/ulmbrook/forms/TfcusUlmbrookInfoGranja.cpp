/*
 * Adds to the farm's identification page a group with its cooperative and the kinds of file it
 * imports. The constructor builds the controls, FinalizaCriacao fills them from the stored
 * settings after the base has finished, and GravaDadosGranja writes them back once the base's own
 * save succeeds.
 */
#include "customers/ulmbrook/forms/TfcusUlmbrookInfoGranja.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Traduz.h"
#include "customers/ulmbrook/UlmbrookConfiguracao.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"

TfcusUlmbrookInfoGranja::TfcusUlmbrookInfoGranja(QWidget* parent) : TfmrInfoGranja(parent) {
    setObjectName(QStringLiteral("fcusUlmbrookInfoGranja"));
    gbTrialis = new TGroupBox(QStringLiteral(" Trialis "), tabNomeGranja);
    gbTrialis->setObjectName(QStringLiteral("gbTrialis"));
    gbTrialis->setGeometry(8, 386, 560, 56);
    cbCooperativa = CriaControle<TvdComboBox>(gbTrialis, "cbCooperativa", 150);
    // The position in this list is what gets stored as the cooperative's code, so changing the
    // order would change the meaning of saved settings.
    cbCooperativa->addItems(CooperativasUlmbrook());
    CriaRotulo(gbTrialis, "stCooperativa", QStringLiteral("C&ooperativa"), cbCooperativa, 12, 22, 90, 100, true);
    auto* stDados = CriaRotulo(gbTrialis, "stDadosImportados", QStringLiteral("&Dados importados"), nullptr, 280, 22, 110, 0);
    ckRacao = new TvdCheckBox(QStringLiteral("Ração"), gbTrialis);
    ckRacao->setObjectName(QStringLiteral("ckRacao"));
    ckRacao->setGeometry(395, 22, 65, 21);
    ckFinanceiro = new TvdCheckBox(QStringLiteral("Financeiro"), gbTrialis);
    ckFinanceiro->setObjectName(QStringLiteral("ckFinanceiro"));
    ckFinanceiro->setGeometry(462, 22, 90, 21);
    // Set here because the label is created before the check box it leads to.
    stDados->SetFocusControl(ckRacao);
}

void TfcusUlmbrookInfoGranja::FinalizaCriacao() {
    TfmrInfoGranja::FinalizaCriacao();
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return;
    const TConfigImportaUlmbrook config = LeConfigImportaUlmbrook(*c, vdAplicacao.GetEmpresa());
    // A code outside the list falls back to the first entry: with three entries, both -1 and 3
    // select 0.
    cbCooperativa->setCurrentIndex(config.codCooperativa >= 0 && config.codCooperativa < cbCooperativa->count() ? config.codCooperativa : 0);
    ckRacao->SetChecked(config.importaRacao);
    ckFinanceiro->SetChecked(config.importaFinanceiro);
}

bool TfcusUlmbrookInfoGranja::GravaDadosGranja() {
    const bool r = TfmrInfoGranja::GravaDadosGranja();
    TvdConnection* c = vdAplicacao.GetADOConnection();
    // A refused base save leaves the cooperative settings untouched.
    if (!r || !c) return r;
    GravaConfigImportaUlmbrook(*c, vdAplicacao.GetEmpresa(), {ckRacao->Checked(), ckFinanceiro->Checked(), cbCooperativa->currentIndex()});
    return r;
}
