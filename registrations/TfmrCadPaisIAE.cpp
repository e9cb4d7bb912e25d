/*
 * Supplies the country screen with what its base classes need: the widgets, the table and key
 * names, and the steps that load, check and save one record. The name is the only input, and
 * SetaInfoTabela hands it to the base as the name control. A duplicate name shows a message, puts
 * the focus back on the field and throws.
 */
#include "registrations/TfmrCadPaisIAE.h"

#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "registrations/CadLocalidade.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdStaticText.h"

TfmrCadPaisIAE::TfmrCadPaisIAE(QWidget* parent) : TfvdFormConfirmarCancelarCadGrid2002(parent) {
    setObjectName(QStringLiteral("fmrCadPaisIAE"));
    setWindowTitle(Traduz(QStringLiteral("País")));
    resize(420, 130 + TGradeDadosCadastrados::AlturaGrade());
    QWidget* p = vdPanel1;
    const int topo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 14;
    ebNome = new TvdEdit(p);
    ebNome->setObjectName(QStringLiteral("ebNome"));
    ebNome->setMaxLength(30);
    ebNome->setGeometry(120, topo, 280, 21);
    stNome = new TvdStaticText(QStringLiteral("Nome do &País"), p);
    stNome->setObjectName(QStringLiteral("stNome"));
    stNome->SetFocusControl(ebNome);
    stNome->SetvdRequiredField(true);
    stNome->setGeometry(10, topo, 108, 21);
    PrimeiroControle = ebNome;
    gridDados->AddColumn(QStringLiteral("Codigo"), QStringLiteral("Código"), 45);
    gridDados->AddColumn(QStringLiteral("Nome"), QStringLiteral("Nome"), 300);
    lbTitulo->setText(QStringLiteral("Países já cadastrados"));
}

void TfmrCadPaisIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("evdPais"));
    SetCampoChave(QStringLiteral("cdPais"));
    CampoNome = QStringLiteral("nmPais");
    ControleNome = ebNome;
}

void TfmrCadPaisIAE::PreparaTela() {
    TfvdFormConfirmarCancelarCadGrid2002::PreparaTela();
    // Added to whatever the life cycle listed.
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity << IntegridadePais();
}

void TfmrCadPaisIAE::PreencheCampos() {
    // With no record loaded the field keeps what it holds.
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    ebNome->setText(dsDadosCad->FieldByName(QStringLiteral("nmPais")).AsString().trimmed());
}

void TfmrCadPaisIAE::ValidaCamposObrigatorios() {
    TfvdFormConfirmarCancelarCadGrid2002::ValidaCamposObrigatorios();
    // The name is compared trimmed, so blanks around it don't make it look new. The exception is
    // silent because the message has already been shown.
    if (Ciclo.ExisteValorTexto(QStringLiteral("nmPais"), ebNome->text().trimmed())) {
        ::MensagemErro(msg_eJaCadastrado, {Traduz(QStringLiteral("País"))});
        FocaControle(ebNome);
        throw EAbortSilencioso();
    }
}

void TfmrCadPaisIAE::GravaDados() {
    TfvdFormConfirmarCancelarCadGrid2002::GravaDados();
    // An inclusion is written under Codigo(), the other operations under the key of the record
    // that was opened. The text goes untrimmed to GravaPais.
    GravaPais(*Ciclo.Conexao(), Operacao(), Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(), ebNome->text());
}

void TfmrCadPaisIAE::LimpaCampos() {
    TfvdFormConfirmarCancelarCadGrid2002::LimpaCampos();
    ebNome->clear();
}
