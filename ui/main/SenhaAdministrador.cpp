/*
 * Gives user 0 a first password, through a rule function that needs no window and a small dialog
 * that calls it. The dialog passes both typed texts to DefineSenhaAdministrador, which checks
 * them, looks at the stored password and writes a hash, not the text itself. The returned text
 * drives the dialog: empty closes it, anything else is shown and the dialog stays open.
 */
#include "ui/main/SenhaAdministrador.h"

#include "core/db/vdConnection.h"
#include "core/sql/Usuarios.h"
#include "core/text/Mensagem.h"
#include "core/util/SenhaUsuario.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdStaticText.h"

#include <QSqlQuery>

// A null or blank deSenha gives true, since both are empty once trimmed. A missing user 0 gives
// false, the same answer as a user who has a password.
bool AdministradorSemSenha(TvdConnection& conexao) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT deSenha FROM evdUsuario WHERE cdUsuario = 0"));
    return q.next() && q.value(0).toString().trimmed().isEmpty();
}

QString DefineSenhaAdministrador(TvdConnection& conexao, const QString& senha, const QString& confirmacao) {
    // Outer blanks do not count towards the length, yet the password is hashed as typed: "  abc  "
    // counts 3 and is refused, while " abcdef" counts 6 and keeps its blank.
    if (senha.trimmed().size() < 6) return QStringLiteral("A senha deve ter pelo menos 6 caracteres.");
    if (const QString longa = ConfereTamanhoSenha(senha); !longa.isEmpty()) return longa;
    if (senha != confirmacao) return QStringLiteral("A confirmação não confere com a senha informada.");
    // Asked again at the moment of storing, so a password set while the window was open is not
    // replaced.
    if (!AdministradorSemSenha(conexao)) return QStringLiteral("O administrador já possui senha.");
    const QString hash = GeraHashSenha(senha);
    if (hash.isEmpty() || !GravaHashSenhaUsuario(conexao, QStringLiteral("0"), hash))
        return QStringLiteral("Não foi possível gravar a senha do administrador.");
    return {};
}

TfmrSenhaAdministrador::TfmrSenhaAdministrador(TvdConnection& conexao, QWidget* dono)
    : TfvdFormConfirmarCancelarBase2002(dono), m_conexao(conexao) {
    setObjectName(QStringLiteral("fmrSenhaAdministrador"));
    setWindowTitle(QStringLiteral("Senha do administrador"));
    resize(400, 210);
    // Alt+O still presses the first button: "&OK" keeps its letter.
    btConfirmar->setText(QStringLiteral("&OK"));
    stConfirmar->setText(QStringLiteral("&OK"));

    auto* texto = new TvdLabel(QStringLiteral("Este é o primeiro acesso ao sistema.\nDefina a senha do usuário "
                                              "ADMINISTRADOR; ela será pedida a cada entrada."),
                               vdPanel1);
    texto->setObjectName(QStringLiteral("stTexto"));
    texto->setWordWrap(true);
    texto->setGeometry(12, AlturaFaixa + 8, 376, 46);

    auto campo = [this](const QString& nome, const QString& rotulo, int y) {
        auto* l = new TvdLabel(rotulo, vdPanel1);
        l->setObjectName(QStringLiteral("st") + nome);
        l->vdRequiredField = true;
        l->setGeometry(12, y + 3, 90, 18);
        auto* e = new TvdEdit(vdPanel1);
        e->setObjectName(QStringLiteral("eb") + nome);
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(kTamanhoMaximoSenha);  // a longer password cannot be typed at all
        e->setGeometry(108, y, 200, 22);
        l->SetFocusControl(e);
        return e;
    };
    ebSenha = campo(QStringLiteral("Senha"), QStringLiteral("&Senha"), AlturaFaixa + 62);
    ebConfirmacao = campo(QStringLiteral("Confirmacao"), QStringLiteral("&Confirmação"), AlturaFaixa + 90);
    btConfirmar->setDefault(true);
    // the user types the password at once
    ebSenha->setFocus();
}

void TfmrSenhaAdministrador::btConfirmarClick() { accept(); }

void TfmrSenhaAdministrador::btCancelarClick() { reject(); }

// Both boxes are emptied whatever the outcome, so a refusal means typing both texts again.
void TfmrSenhaAdministrador::accept() {
    const QString erro = DefineSenhaAdministrador(m_conexao, ebSenha->text(), ebConfirmacao->text());
    ebSenha->clear();
    ebConfirmacao->clear();
    if (!erro.isEmpty()) {
        MensagemAtencao(erro);
        ebSenha->setFocus();
        return;
    }
    // Closes through done because calling accept here would enter this same override again.
    done(QDialog::Accepted);
}
