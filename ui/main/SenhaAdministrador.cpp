#include "ui/main/SenhaAdministrador.h"

#include "core/db/vdConnection.h"
#include "core/sql/Usuarios.h"
#include "core/text/Mensagem.h"
#include "core/util/SenhaUsuario.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

bool AdministradorSemSenha(TvdConnection& conexao) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT deSenha FROM evdUsuario WHERE cdUsuario = 0"));
    return q.next() && q.value(0).toString().trimmed().isEmpty();
}

QString DefineSenhaAdministrador(TvdConnection& conexao, const QString& senha, const QString& confirmacao) {
    if (senha.trimmed().size() < 6) return QStringLiteral("A senha deve ter pelo menos 6 caracteres.");
    if (const QString longa = ConfereTamanhoSenha(senha); !longa.isEmpty()) return longa;
    if (senha != confirmacao) return QStringLiteral("A confirmação não confere com a senha informada.");
    if (!AdministradorSemSenha(conexao)) return QStringLiteral("O administrador já possui senha.");
    const QString hash = GeraHashSenha(senha);
    if (hash.isEmpty() || !GravaHashSenhaUsuario(conexao, QStringLiteral("0"), hash))
        return QStringLiteral("Não foi possível gravar a senha do administrador.");
    return {};
}

TfmrSenhaAdministrador::TfmrSenhaAdministrador(TvdConnection& conexao, QWidget* dono)
    : QDialog(dono), m_conexao(conexao) {
    setObjectName(QStringLiteral("fmrSenhaAdministrador"));
    setWindowTitle(QStringLiteral("Senha do administrador"));
    auto* raiz = new QVBoxLayout(this);
    auto* texto = new QLabel(QStringLiteral("Este é o primeiro acesso ao sistema.\nDefina a senha do usuário "
                                            "ADMINISTRADOR; ela será pedida a cada entrada."),
                             this);
    texto->setWordWrap(true);
    raiz->addWidget(texto);
    auto* campos = new QFormLayout;
    ebSenha = new QLineEdit(this);
    ebSenha->setEchoMode(QLineEdit::Password);
    ebConfirmacao = new QLineEdit(this);
    ebConfirmacao->setEchoMode(QLineEdit::Password);
    campos->addRow(QStringLiteral("&Senha"), ebSenha);
    campos->addRow(QStringLiteral("&Confirmação"), ebConfirmacao);
    raiz->addLayout(campos);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    raiz->addWidget(botoes);
}

void TfmrSenhaAdministrador::accept() {
    const QString erro = DefineSenhaAdministrador(m_conexao, ebSenha->text(), ebConfirmacao->text());
    ebSenha->clear();
    ebConfirmacao->clear();
    if (!erro.isEmpty()) {
        MensagemAtencao(erro);
        ebSenha->setFocus();
        return;
    }
    QDialog::accept();
}
