/*
 * Runs the entry window for an installation or a piece of equipment, above a grid of the records
 * already stored. The type radio drives the layout: equipment shows the quantity row and changes
 * the value caption, and the window height follows. FormCreate must run before the height can be
 * adjusted, because it records the full height that ajustaAltura subtracts from. A stored record
 * reaches the controls through PreencheCampos. For saving, ValidaCamposObrigatorios refuses a
 * duplicate name and GravaDados packs the controls into a TInstalacao for GravaInstalacao.
 */
#include "registrations/TfmrCadInstalacaoIAE.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdPanel.h"

namespace {
// Vertical step between field rows in pixels. ajustaAltura takes off the same amount when the
// quantity row is hidden, so layout and height must keep sharing it.
constexpr int kLinha = 25;
}

TfmrCadInstalacaoIAE::TfmrCadInstalacaoIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadGrid(parent) {
    setObjectName(QStringLiteral("fmrCadInstalacaoIAE"));
    setWindowTitle(QStringLiteral("Instalação/Equipamento"));
    resize(470, 470);
    QWidget* p = vdPanel1;
    const int topo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 8;
    // Returns the label so that stValor and stQuantidade, whose caption or visibility changes
    // later, can be kept in members; the other labels just live under the panel as their parent.
    auto rotulo = [&](const char* nome, const char* texto, QWidget* controle, int y, bool obrigatorio) {
        auto* s = new TvdStaticText(QString::fromUtf8(texto), p);
        s->setObjectName(QString::fromLatin1(nome));
        s->SetFocusControl(controle);
        s->SetvdRequiredField(obrigatorio);
        s->setGeometry(10, y, 108, 21);
        return s;
    };
    rgTipo = new TvdRadioGroup(p);
    rgTipo->setObjectName(QStringLiteral("rgTipo"));
    rgTipo->SetCaption(QStringLiteral(" Tipo "));
    rgTipo->SetItems({QStringLiteral("&Instalação"), QStringLiteral("&Equipamento")});
    rgTipo->SetColumns(2);
    // The index is set before OnClick is assigned: rgTipoClick uses Quantidade and the labels,
    // which do not exist yet at this point.
    rgTipo->SetItemIndex(0);
    rgTipo->setGeometry(120, topo, 260, 40);
    rgTipo->OnClick = [this] { rgTipoClick(); };
    int y = topo + 46;
    ednmInstalacao = new TvdEdit(p);
    ednmInstalacao->setObjectName(QStringLiteral("ednmInstalacao"));
    ednmInstalacao->setMaxLength(30);
    ednmInstalacao->setGeometry(120, y, 300, 21);
    rotulo("stDescricao", "&Descrição", ednmInstalacao, y, true);
    y += kLinha;
    vlInstalacao = new TvdMoney(p);
    vlInstalacao->setObjectName(QStringLiteral("vlInstalacao"));
    vlInstalacao->SetvdDecimals(2);
    vlInstalacao->SetvdSufix(QStringLiteral("R$"));
    vlInstalacao->setGeometry(120, y, 120, 21);
    stValor = rotulo("stValor", "&Valor", vlInstalacao, y, true);
    y += kLinha;
    VidaUtil = new TvdMoney(p);
    VidaUtil->setObjectName(QStringLiteral("VidaUtil"));
    VidaUtil->SetvdDecimals(0);
    VidaUtil->SetvdMaxValue(100);
    VidaUtil->SetvdSufix(QStringLiteral("anos"));
    VidaUtil->setGeometry(120, y, 120, 21);
    rotulo("stVidaUtil", "Vida ú&til", VidaUtil, y, true);
    y += kLinha;
    daInicio = new TvdDate(p);
    daInicio->setObjectName(QStringLiteral("daInicio"));
    daInicio->setGeometry(120, y, 100, 21);
    rotulo("stInicio", "&Data de início", daInicio, y, true);
    y += kLinha;
    Quantidade = new TvdMoney(p);
    Quantidade->setObjectName(QStringLiteral("Quantidade"));
    Quantidade->SetvdDecimals(0);
    Quantidade->setGeometry(120, y, 80, 21);
    stQuantidade = rotulo("stQuantidade", "&Quantidade", Quantidade, y, true);
    gridDados->AddColumn(QStringLiteral("Codigo"), QStringLiteral("Código"), 45);
    gridDados->AddColumn(QStringLiteral("Nome"), QStringLiteral("Nome"), 300);
    lbTitulo->setText(QStringLiteral("Instalações e Equipamentos já cadastrados"));
    PrimeiroControle = rgTipo;
}

void TfmrCadInstalacaoIAE::FormCreate() {
    TfmrFormConfirmarCancelarCadGrid::FormCreate();
    // Taken after the base FormCreate so that a height set there is included. Until then the field
    // is 0 and ajustaAltura does nothing.
    m_alturaCheia = height();
}

void TfmrCadInstalacaoIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrInstalacao"));
    SetCampoChave(QStringLiteral("cdInstalacao"));
    CampoNome = QStringLiteral("nmInstalacao");
    ControleNome = ednmInstalacao;
    ControleChave = nullptr;
}

// Starts from the full height, not the current one, so repeated calls do not shrink the window
// further. With a full height of 470 and the grid shown, an installation gives 470 - 25 = 445 and
// equipment stays at 470.
void TfmrCadInstalacaoIAE::ajustaAltura() {
    if (!m_alturaCheia) return;
    int altura = m_alturaCheia;
    if (!DadosVisiveis()) altura -= TGradeDadosCadastrados::AlturaGrade();
    // isHidden reports an explicit hide, so it gives the right answer even before the window is on
    // screen, when isVisible would still be false.
    if (Quantidade->isHidden()) altura -= kLinha;
    resize(width(), altura);
}

void TfmrCadInstalacaoIAE::rgTipoClick() {
    const bool equipamento = rgTipo->ItemIndex() == 1;
    // Going back to installation drops the typed quantity, so the hidden field does not carry an
    // old number into GravaDados.
    if (!equipamento) Quantidade->clear();
    Quantidade->setVisible(equipamento);
    stQuantidade->setVisible(equipamento);
    stValor->setText(Traduz(equipamento ? QStringLiteral("&Valor unitário") : QStringLiteral("&Valor")));
    ajustaAltura();
}

void TfmrCadInstalacaoIAE::PreparaTela() {
    TfmrFormConfirmarCancelarCadGrid::PreparaTela();
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity.clear();
    // Same captions and visibility as rgTipoClick, but without clearing Quantidade, which may hold
    // a stored number. The height is left to FormShow.
    const bool equipamento = rgTipo->ItemIndex() == 1;
    Quantidade->setVisible(equipamento);
    stQuantidade->setVisible(equipamento);
    stValor->setText(Traduz(equipamento ? QStringLiteral("&Valor unitário") : QStringLiteral("&Valor")));
}

void TfmrCadInstalacaoIAE::FormShow() {
    TfmrFormConfirmarCancelarCadGrid::FormShow();
    ajustaAltura();
    if (Operacao() != QLatin1Char('E')) FocaControle(rgTipo);
}

void TfmrCadInstalacaoIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    ednmInstalacao->setText(dsDadosCad->FieldByName(QStringLiteral("nmInstalacao")).AsString().trimmed());
    vlInstalacao->SetValor(dsDadosCad->FieldByName(QStringLiteral("vlInstalacao")).AsString().toDouble());
    VidaUtil->SetValor(dsDadosCad->FieldByName(QStringLiteral("VidaUtil")).AsString().toDouble());
    Quantidade->SetValor(dsDadosCad->FieldByName(QStringLiteral("Quantidade")).AsString().toDouble());
    // Read as a raw variant so that a null date can be told apart; a null leaves daInicio as it
    // is. The - 1 turns the record number into a zero-based row.
    const QVariant inicio = dsDadosCad->Valor(dsDadosCad->RecNo() - 1, dsDadosCad->IndiceCampo(QStringLiteral("dtInicio")));
    if (!inicio.isNull()) daInicio->SetData(inicio.toDate());
    // Set without the click, which would clear the quantity.
    rgTipo->SetItemIndex(dsDadosCad->FieldByName(QStringLiteral("flTipo")).AsString().trimmed() == QLatin1String("E") ? 1 : 0);
}

void TfmrCadInstalacaoIAE::ValidaCamposObrigatorios() {
    // This test runs before the inherited checks. Once the message is shown and the name has the
    // focus, the exception keeps the caller from going on to save.
    if (Ciclo.ExisteValorTextoEmpresa(QStringLiteral("nmInstalacao"), ednmInstalacao->text().trimmed())) {
        ::MensagemErro(msg_eJaCadastrado, {Traduz(QStringLiteral("Instalação/Equipamento"))});
        FocaControle(ednmInstalacao);
        throw EAbortSilencioso();
    }
    TfmrFormConfirmarCancelarCadGrid::ValidaCamposObrigatorios();
}

void TfmrCadInstalacaoIAE::GravaDados() {
    TfmrFormConfirmarCancelarCadGrid::GravaDados();
    TInstalacao i;
    i.cdEmpresa = vdAplicacao.GetEmpresa();
    i.equipamento = rgTipo->ItemIndex() == 1;
    i.nome = ednmInstalacao->text();
    // A blank amount is passed as an empty string, distinct from a typed zero: 0 gives "0.00" and
    // 1234.5 gives "1234.50", with a decimal point whatever the locale.
    i.valor = vlInstalacao->text().trimmed().isEmpty() ? QString() : QString::number(vlInstalacao->GetValor(), 'f', 2);
    i.vidaUtil = VidaUtil->text().trimmed().isEmpty() ? QString() : QString::number(VidaUtil->GetValorInteiro());
    i.quantidade = int(Quantidade->GetValorInteiro());
    i.inicio = daInicio->GetData();
    // An insertion is stored under the form's new code; other operations use the key of the record
    // being edited.
    GravaInstalacao(*Ciclo.Conexao(), Operacao(), Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(), i);
}

// Empties the fields for another entry. The type is not reset here, so the quantity row keeps
// matching the radio without a call to rgTipoClick.
void TfmrCadInstalacaoIAE::LimpaCampos() {
    TfmrFormConfirmarCancelarCadGrid::LimpaCampos();
    ednmInstalacao->clear();
    vlInstalacao->clear();
    VidaUtil->clear();
    Quantidade->clear();
    daInicio->clear();
    if (Operacao() != QLatin1Char('E')) FocaControle(rgTipo);
}
