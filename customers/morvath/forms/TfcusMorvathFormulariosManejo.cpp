/*
 * Extends the worksheet screen with a choice between printing the sow card's header alone and the
 * whole card. The constructor creates the radio group and then has the base rebuild its panels and
 * the current sheet's options, which brings the new control into the layout. The chosen item
 * decides both which card options are visible and which template name is returned.
 */
#include "customers/morvath/forms/TfcusMorvathFormulariosManejo.h"

#include "core/text/Traduz.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdRadioGroup.h"

#include <QBoxLayout>
#include <QGroupBox>

namespace {
// The sow-card panels stand this far apart.
constexpr int kDistancia = 10;
}  // namespace

TfcusMorvathFormulariosManejo::TfcusMorvathFormulariosManejo(QWidget* dono, const QString& modeloCabecalho)
    : TfmrFormulariosManejo(dono), m_modeloCabecalho(modeloCabecalho) {
    rgTipoFormMatriz = new TvdRadioGroup(tabMatriz);
    rgTipoFormMatriz->setObjectName(QStringLiteral("rgTipoFormMatriz"));
    rgTipoFormMatriz->SetCaption(Traduz(QStringLiteral(" Selecione o tipo de formulário ")));
    rgTipoFormMatriz->SetItems({Traduz(QStringLiteral("Apenas cabeçalho (padrão gráfica)")), Traduz(QStringLiteral("Formulário inteiro"))});
    rgTipoFormMatriz->SetColumns(2);
    rgTipoFormMatriz->SetItemIndex(kApenasCabecalho);
    rgTipoFormMatriz->setMinimumHeight(44);
    rgTipoFormMatriz->hide();
    // Connected after the default item is set, so the setup above cannot reach the handler.
    connect(rgTipoFormMatriz, &TvdRadioGroup::Click, this, [this] { rgTipoFormMatrizClick(); });
    // The base's creation laid the screen out before this class's controls existed.
    RefazPaineisOpcoes();
    TreeView1Change();
}

void TfcusMorvathFormulariosManejo::MostraOpcoesFormMatriz() {
    TfmrFormulariosManejo::MostraOpcoesFormMatriz();
    if (!rgTipoFormMatriz) return;  // still inside the base's creation
    Arranja(tabMatriz, {gbGrupoMatrizes, rgTipoFormMatriz, cbAnotarMatrizesMov, rgConfigFormMatriz});
    static_cast<QBoxLayout*>(tabMatriz->layout())->setSpacing(kDistancia);
    // Applies the current choice again at each display, so the two whole-card options match it
    // without a click.
    rgTipoFormMatrizClick();
}

void TfcusMorvathFormulariosManejo::rgTipoFormMatrizClick() {
    const bool inteiro = rgTipoFormMatriz->ItemIndex() == kFormularioInteiro;
    cbAnotarMatrizesMov->setVisible(inteiro);
    rgConfigFormMatriz->setVisible(inteiro);
}

QString TfcusMorvathFormulariosManejo::RetornaTemplateFormMatriz() const {
    // Without the control, or with the whole card chosen, the base class picks the template.
    if (rgTipoFormMatriz && rgTipoFormMatriz->ItemIndex() == kApenasCabecalho) return m_modeloCabecalho;
    return TfmrFormulariosManejo::RetornaTemplateFormMatriz();
}

void TfcusMorvathFormulariosManejo::RegistraPaineisOpcoes() {
    TfmrFormulariosManejo::RegistraPaineisOpcoes();
    RegistraPainel(rgTipoFormMatriz);
}
