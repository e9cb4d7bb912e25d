/*
 * Asks for an administrator's user and password and closes with Accepted only when TValidacaoLogin
 * takes them. The caller opens the connection beforehand and reads Usuario() after acceptance,
 * while the dialog still exists. A refused attempt leaves the dialog open with the focus on the
 * field at fault.
 */
#include "programs/hollerin/TfbckAcessoSuporte.h"

#include "core/util/SenhaUsuario.h"
#include "programs/hollerin/TextosHollerin.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/main/ValidacaoLogin.h"

TfbckAcessoSuporte::TfbckAcessoSuporte(TvdConnection& conexao, QWidget* parent)
    : TfvdFormConfirmarCancelarBase2002(parent), m_conexao(conexao) {
    setObjectName(QStringLiteral("fbckAcessoSuporte"));
    setWindowTitle(hol_AcessoSuporte);
    resize(400, 190);
    auto* texto = new TvdLabel(hol_TextoAcessoSuporte, vdPanel1);
    texto->setObjectName(QStringLiteral("stTexto"));
    texto->setWordWrap(true);
    texto->setGeometry(12, AlturaFaixa + 8, 376, 30);
    // Builds one label and box pair; the name serves both, so "Senha" gives "stSenha" and
    // "ebSenha".
    auto campo = [this](const QString& nome, const QString& rotulo, int y, bool senha) {
        auto* l = new TvdLabel(rotulo, vdPanel1);
        l->setObjectName(QStringLiteral("st") + nome);
        l->vdRequiredField = true;
        l->setGeometry(12, y + 3, 90, 18);
        auto* e = new TvdEdit(vdPanel1);
        e->setObjectName(QStringLiteral("eb") + nome);
        if (senha) {
            e->setEchoMode(QLineEdit::Password);
            e->setMaxLength(kTamanhoMaximoSenha);
        }
        e->setGeometry(108, y, 200, 22);
        l->SetFocusControl(e);
        return e;
    };
    ebUsuario = campo(QStringLiteral("Usuario"), hol_Usuario, AlturaFaixa + 44, false);
    ebSenha = campo(QStringLiteral("Senha"), hol_Senha, AlturaFaixa + 72, true);
    btConfirmar->setDefault(true);
    ebUsuario->setFocus();
}

// Goes through accept(), so the button cannot close the dialog without the check.
void TfbckAcessoSuporte::btConfirmarClick() { accept(); }

void TfbckAcessoSuporte::btCancelarClick() { reject(); }

void TfbckAcessoSuporte::accept() {
    TValidacaoLogin validacao(m_conexao);
    const TResultadoLogin r = validacao.ValidaAdministrador({ebUsuario->text(), ebSenha->text(), {}});
    // Emptied whatever the result, so a refused password has to be typed again and an accepted one
    // does not stay in the box.
    ebSenha->clear();
    if (!r.aceito) {
        (r.foco == TCampoLogin::Senha ? ebSenha : ebUsuario)->setFocus();
        return;
    }
    m_usuario = r.usuario;
    // Calls done() directly, since accept() is this very method and would run the check again.
    done(QDialog::Accepted);
}
