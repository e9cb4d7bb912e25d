/*
 * Lets the user insert, change and delete breeds in emrRaca through a name field and a
 * deactivation box. SetaInfoTabela ties the base form to the table, and PreparaTela fits the
 * screen to the operation. PreencheCampos loads the record, ValidaCamposObrigatorios refuses a
 * repeated name by throwing, and GravaDados hands the result to GravaRaca.
 */
#include "registrations/TfmrCadRacaIAE.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "registrations/CadRaca.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdStaticText.h"

TfmrCadRacaIAE::TfmrCadRacaIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadGrid(parent) {
    setObjectName(QStringLiteral("fmrCadRacaIAE"));
    setWindowTitle(QStringLiteral("Raça"));
    resize(460, 360);
    ednmRaca = new TvdEdit(vdPanel1);
    ednmRaca->setObjectName(QStringLiteral("ednmRaca"));
    ednmRaca->setMaxLength(30);
    stNome = new TvdStaticText(QStringLiteral("&Nome"), vdPanel1);
    stNome->setObjectName(QStringLiteral("stNome"));
    stNome->SetvdRequiredField(true);
    stNome->vdGenero = geFeminino;
    stNome->SetFocusControl(ednmRaca);
    stNome->setGeometry(10, 40, 60, 21);
    ednmRaca->setGeometry(72, 40, 300, 21);
    cbDesativar = new TvdCheckBox(vdPanel1);
    cbDesativar->setObjectName(QStringLiteral("cbDesativar"));
    cbDesativar->SetCaption(QStringLiteral("Desativar o uso dessa raça em todo o sistema"));
    cbDesativar->setGeometry(10, 68, 400, 20);
    gridDados->AddColumn(QStringLiteral("Codigo"), QStringLiteral("Código"), 45);
    gridDados->AddColumn(QStringLiteral("Nome"), QStringLiteral("Nome"), 260);
    lbTitulo->setText(QStringLiteral("Raças já cadastradas"));
}

void TfmrCadRacaIAE::FormCreate() {
    TfmrFormConfirmarCancelarCadGrid::FormCreate();
    // Taken after the base has finished creating the form, so PreparaTela has a fixed height to
    // start from.
    m_alturaCheia = height();
}

void TfmrCadRacaIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrRaca"));
    SetCampoChave(QStringLiteral("cdRaca"));
    CampoNome = QStringLiteral("nmRaca");
    ControleNome = ednmRaca;
    ControleChave = nullptr;
}

void TfmrCadRacaIAE::PreparaTela() {
    // Restoring the full height first keeps the 15 pixels below from being taken off again when
    // the form is prepared for a second insertion.
    if (m_alturaCheia) resize(width(), m_alturaCheia);
    TfmrFormConfirmarCancelarCadGrid::PreparaTela();
    const bool incluindo = Operacao() == QLatin1Char('I');
    cbDesativar->setVisible(!incluindo);
    if (incluindo) resize(width(), height() - 15);
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity = IntegridadeRaca(vdAplicacao.GetSistema());
}

void TfmrCadRacaIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    ednmRaca->setText(dsDadosCad->FieldByName(QStringLiteral("nmRaca")).AsString().trimmed());
    // Any value other than "I", blank included, leaves the box unticked.
    cbDesativar->SetChecked(dsDadosCad->FieldByName(QStringLiteral("flSituacao")).AsString().trimmed() == QLatin1String("I"));
}

void TfmrCadRacaIAE::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCadGrid::ValidaCamposObrigatorios();
    if (Ciclo.ExisteValorTexto(QStringLiteral("nmRaca"), ednmRaca->text().trimmed())) {
        ::MensagemErro(msg_eJaCadastrada, {Traduz(QStringLiteral("Raça"))});
        FocaControle(ednmRaca);
        // The message is already on screen; the exception keeps the caller from going on to save.
        throw EAbortSilencioso();
    }
}

void TfmrCadRacaIAE::GravaDados() {
    TfmrFormConfirmarCancelarCadGrid::GravaDados();
    // An insertion uses the new code, the other operations the key of the chosen record. The box
    // is hidden on insertion, so a new breed goes in with false whatever the tick says.
    GravaRaca(*Ciclo.Conexao(), Operacao(), Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(), ednmRaca->text(),
              !cbDesativar->isHidden() && cbDesativar->Checked());
}
