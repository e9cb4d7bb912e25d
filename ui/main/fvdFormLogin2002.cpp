/*
 * Runs a modal login whose result the main window picks up from dynamic properties. The first show
 * fills in the remembered user and farm, and the confirm button sends the typed name and password
 * through Executa_Validacao. A refusal only moves the focus, while an acceptance stores the user,
 * runs AposValidacao, publishes the properties and closes. A derived dialog can replace these
 * steps without touching that order.
 */
#include "ui/main/fvdFormLogin2002.h"

#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/util/Excecoes.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfvdFormLogin2002::TfvdFormLogin2002(QWidget* dono) : QDialog(dono) {
    setObjectName(QStringLiteral("fvdFormLogin2002"));
    setWindowTitle(QStringLiteral("Identificação"));
    setModal(true);

    m_topo = new QLabel(QStringLiteral("  ") + windowTitle(), this);
    m_topo->setObjectName(QStringLiteral("lbTopo"));
    m_topo->setMinimumHeight(44);
    m_topo->setStyleSheet(QStringLiteral("background:#404B5F; color:white; font-weight:bold; font-size:15px;"));

    lbUsuario = new QLabel(QStringLiteral("&Usuário"), this);
    lbSenha = new QLabel(QStringLiteral("&Senha"), this);
    ebUsuario = new QLineEdit(this);
    ebUsuario->setObjectName(QStringLiteral("ebUsuario"));
    ebUsuario->setMaxLength(15);
    ebUsuario->setToolTip(QStringLiteral("Informe o nome do usuário"));
    ebSenha = new QLineEdit(this);
    ebSenha->setObjectName(QStringLiteral("ebSenha"));
    ebSenha->setMaxLength(15);
    ebSenha->setEchoMode(QLineEdit::Password);
    ebSenha->setToolTip(QStringLiteral("Informe a senha de acesso ao programa"));
    // The buddies make the underlined letters work: Alt+U goes to the user field and Alt+S to the
    // password.
    lbUsuario->setBuddy(ebUsuario);
    lbSenha->setBuddy(ebSenha);
    m_campos = new QFormLayout;
    m_campos->addRow(lbUsuario, ebUsuario);
    m_campos->addRow(lbSenha, ebSenha);

    btConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btConfirmar->setObjectName(QStringLiteral("btConfirmar"));
    btConfirmar->setDefault(true);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btConfirmar);
    botoes->addWidget(btCancelar);

    m_corpo = new QVBoxLayout;
    m_corpo->setContentsMargins(16, 12, 16, 12);
    m_corpo->addLayout(m_campos);
    m_corpo->addLayout(botoes);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(m_topo);
    raiz->addLayout(m_corpo);
    setFixedWidth(420);

    connect(btConfirmar, &QPushButton::clicked, this, &TfvdFormLogin2002::btConfirmarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Passwords still in older stored forms are brought to hashes before anyone logs in.
    if (TvdConnection* c = conexao()) CriptografaSenhas(*c);
}

// The application's connection comes first and the data module's is the fallback. The result is
// null when neither exists, so callers test it.
TvdConnection* TfvdFormLogin2002::conexao() const {
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) return c;
    return vdDataModule ? &vdDataModule->ADOConnection() : nullptr;
}

// Looks the code up and shows the user's name, not the code. A code that is not found leaves the
// field as it was.
void TfvdFormLogin2002::DefineNomeUsuario(const QString& cdUsuario) {
    TvdConnection* c = conexao();
    if (!c || cdUsuario.isEmpty()) return;
    try {
        TUsuario u;
        if (LeUsuario(*c, cdUsuario, u)) ebUsuario->setText(u.nmUsuario);
    } catch (const std::exception&) {
        // An unreadable remembered user just leaves the field empty.
    }
}

void TfvdFormLogin2002::PreencheUltimoLogin() {
    QString usuario, empresa;
    LeUltimoLogin(usuario, empresa);
    DefineNomeUsuario(usuario);
    m_cdEmpresa.clear();
    bool ok = false;
    // The number itself is not used. The conversion only tests the text before it is joined to the
    // SQL: "12" goes on to the query, while an empty text or "abc" leaves m_cdEmpresa empty.
    empresa.toInt(&ok);
    if (ok && conexao()) {
        try {
            if (conexao()->Executa(QStringLiteral("SELECT cdEmpresa FROM evdEmpresa WHERE cdEmpresa = ") + empresa).next())
                m_cdEmpresa = empresa;
        } catch (const std::exception&) {
        }
    }
    (ebUsuario->text().isEmpty() ? ebUsuario : ebSenha)->setFocus();
}

// The null test matters during construction: setWindowTitle sends this event before the strip has
// been created.
void TfvdFormLogin2002::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowTitleChange && m_topo) m_topo->setText(QStringLiteral("  ") + windowTitle());
    QDialog::changeEvent(e);
}

void TfvdFormLogin2002::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Later shows keep what is in the fields. The filling waits for the first show because a
    // virtual call from the constructor would not reach a derived PreencheUltimoLogin.
    if (m_mostrado) return;
    m_mostrado = true;
    PreencheUltimoLogin();
}

TResultadoLogin TfvdFormLogin2002::Executa_Validacao() {
    TvdConnection* c = conexao();
    if (!c) return {};
    TValidacaoLogin validacao(*c);
    return validacao.ValidaBase({ebUsuario->text(), ebSenha->text(), {}});
}

void TfvdFormLogin2002::AposValidacao() { GravaUltimoLogin(m_usuario.cdUsuario, m_cdEmpresa); }

// A null result leaves the focus where it is.
QWidget* TfvdFormLogin2002::CampoDoFoco(TCampoLogin campo) {
    switch (campo) {
    case TCampoLogin::Usuario: return ebUsuario;
    case TCampoLogin::Senha: return ebSenha;
    default: return nullptr;
    }
}

void TfvdFormLogin2002::btConfirmarClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TResultadoLogin r;
    {
        // The destructor gives the cursor back at the end of the block, also when the validation
        // throws.
        struct TCursor {
            ~TCursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        r = Executa_Validacao();
    }
    if (!r.aceito) {
        if (QWidget* foco = CampoDoFoco(r.foco)) foco->setFocus();
        return;
    }
    // Must be set before AposValidacao, which saves the code of this user as the last login.
    m_usuario = r.usuario;
    AposValidacao();
    // What the main window reads from any login form.
    setProperty("cdUsuario", m_usuario.cdUsuario);
    // Both properties have to be in place before accept(), because the finished signal it emits is
    // what makes the main window read them.
    setProperty("flStatus", m_usuario.flStatus);
    ebSenha->clear();
    accept();
}
