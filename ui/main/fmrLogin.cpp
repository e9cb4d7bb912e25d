#include "ui/main/fmrLogin.h"

#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

MIREL_REGISTRA_FORM(TfmrLogin);

TfmrLogin::TfmrLogin(QWidget* dono) : QDialog(dono) {
    setObjectName(QStringLiteral("fmrLogin"));
    setWindowTitle(QStringLiteral("IDENTIFICAÇÃO"));
    setModal(true);

    auto* topo = new QLabel(QStringLiteral("  ") + (vdAplicacao.GetNomeSistema().isEmpty() ? QStringLiteral("Mirel")
                                                                                            : vdAplicacao.GetNomeSistema()),
                            this);
    topo->setObjectName(QStringLiteral("lbTopo"));
    topo->setMinimumHeight(44);
    topo->setStyleSheet(QStringLiteral("background:#404B5F; color:white; font-weight:bold; font-size:15px;"));

    lbUsuario = new QLabel(QStringLiteral("&Usuário"), this);
    lbSenha = new QLabel(QStringLiteral("&Senha"), this);
    auto* lbGranja = new QLabel(QStringLiteral("&Granja"), this);
    ebUsuario = new QLineEdit(this);
    ebUsuario->setObjectName(QStringLiteral("ebUsuario"));
    ebUsuario->setMaxLength(30);
    ebUsuario->setToolTip(QStringLiteral("Informe o nome do usuário"));
    ebSenha = new QLineEdit(this);
    ebSenha->setObjectName(QStringLiteral("ebSenha"));
    ebSenha->setMaxLength(15);
    ebSenha->setEchoMode(QLineEdit::Password);
    ebSenha->setToolTip(QStringLiteral("Informe a senha de acesso ao programa"));
    seGranja = new QComboBox(this);
    seGranja->setObjectName(QStringLiteral("seGranja"));
    seGranja->setToolTip(QStringLiteral("Granjas"));
    lbUsuario->setBuddy(ebUsuario);
    lbSenha->setBuddy(ebSenha);
    lbGranja->setBuddy(seGranja);

    auto* campos = new QFormLayout;
    campos->addRow(lbUsuario, ebUsuario);
    campos->addRow(lbSenha, ebSenha);
    campos->addRow(lbGranja, seGranja);

    gbAgenda = new QGroupBox(this);
    gbAgenda->setObjectName(QStringLiteral("gbAgenda"));
    cbChecagens = new QCheckBox(QStringLiteral("Visualizar &inconsistências nos dados da granja"), gbAgenda);
    cbAgenda = new QCheckBox(QStringLiteral("&Visualizar os &compromissos agendados para hoje"), gbAgenda);
    auto* agenda = new QVBoxLayout(gbAgenda);
    agenda->addWidget(cbChecagens);
    agenda->addWidget(cbAgenda);

    btConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btConfirmar->setObjectName(QStringLiteral("btConfirmar"));
    btConfirmar->setDefault(true);
    btCancelar = new QPushButton(QStringLiteral("Fech&ar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btConfirmar);
    botoes->addWidget(btCancelar);

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(16, 12, 16, 12);
    corpo->addLayout(campos);
    corpo->addWidget(gbAgenda);
    corpo->addLayout(botoes);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(topo);
    raiz->addLayout(corpo);
    setFixedWidth(420);

    connect(btConfirmar, &QPushButton::clicked, this, &TfmrLogin::btConfirmarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Passwords still in older stored forms are brought to hashes before anyone logs in.
    if (TvdConnection* c = conexao()) CriptografaSenhas(*c);
    cbChecagens->setChecked(LeIniSistema(QStringLiteral("Agenda"), QStringLiteral("Checagens")) == QLatin1String("S"));
    cbAgenda->setChecked(LeIniSistema(QStringLiteral("Agenda"), QStringLiteral("Compromissos")) == QLatin1String("S"));
    carregaGranjas();
}

TvdConnection* TfmrLogin::conexao() const {
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) return c;
    return vdDataModule ? &vdDataModule->ADOConnection() : nullptr;
}

void TfmrLogin::carregaGranjas() {
    seGranja->clear();
    seGranja->addItem(QString(), QString());
    TvdConnection* c = conexao();
    if (!c) return;
    try {
        QSqlQuery q = c->Executa(QStringLiteral(
            "SELECT cdEmpresa, nmEmpresa\nFROM emrEmpresa\nWHERE ( (cdEmpresa > 0) OR (cdEmpresa = 0 AND "
            "(SELECT FIRST 1 flEmpresaGlobalVisivel FROM emrConfig) = 'S'))\nORDER BY cdEmpresa"));
        while (q.next()) {
            const QString cd = q.value(0).toString();
            seGranja->addItem(cd + QStringLiteral(" - ") + q.value(1).toString().trimmed(), cd);
        }
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("fmrLogin: ") + MensagemDaExcecao(e));
    }
}

QString TfmrLogin::cdEmpresa() const { return seGranja->currentData().toString(); }

QString TfmrLogin::nmEmpresa() const {
    const QString t = seGranja->currentText();
    const int sep = t.indexOf(QLatin1String(" - "));
    return sep < 0 ? QString() : t.mid(sep + 3);
}

bool TfmrLogin::SelecionaGranja(const QString& cd) {
    const int i = cd.isEmpty() ? -1 : seGranja->findData(cd);
    if (i < 0) return false;
    seGranja->setCurrentIndex(i);
    return true;
}

void TfmrLogin::defineNomeUsuario(const QString& cdUsuario) {
    TvdConnection* c = conexao();
    if (!c || cdUsuario.isEmpty()) return;
    try {
        TUsuario u;
        if (LeUsuario(*c, cdUsuario, u)) ebUsuario->setText(u.nmUsuario);
    } catch (const std::exception&) {
        // An unreadable remembered user just leaves the field empty.
    }
}

void TfmrLogin::PreencheUltimoLogin() {
    QString usuario, empresa;
    LeUltimoLogin(usuario, empresa);
    const QString usuarioIdent = LeIniSistema(QStringLiteral("Identificacao"), QStringLiteral("Usuario")).trimmed();
    const QString empresaIdent = LeIniSistema(QStringLiteral("Identificacao"), QStringLiteral("Empresa")).trimmed();
    if (!usuarioIdent.isEmpty()) usuario = QString(usuarioIdent).replace('_', '-');
    if (!empresaIdent.isEmpty()) empresa = empresaIdent;
    defineNomeUsuario(usuario);
    SelecionaGranja(empresa);
    (ebUsuario->text().isEmpty() ? ebUsuario : ebSenha)->setFocus();
}

void TfmrLogin::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    PreencheUltimoLogin();
}

void TfmrLogin::btConfirmarClick() {
    TvdConnection* c = conexao();
    if (!c) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TValidacaoLogin validacao(*c);
    TResultadoLogin r;
    {
        struct TCursor {
            ~TCursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        r = validacao.ValidaProduto({ebUsuario->text(), ebSenha->text(), cdEmpresa()});
    }
    if (!r.aceito) {
        switch (r.foco) {
        case TCampoLogin::Usuario: ebUsuario->setFocus(); break;
        case TCampoLogin::Senha: ebSenha->setFocus(); break;
        case TCampoLogin::Granja: seGranja->setFocus(); break;
        case TCampoLogin::Nenhum: break;
        }
        return;
    }
    m_usuario = r.usuario;
    LoginMostraChecagens() = QLatin1Char('N');
    LoginMostraAgenda() = QLatin1Char('N');
    if (!gbAgenda->isHidden()) {
        if (cbChecagens->isChecked()) LoginMostraChecagens() = QLatin1Char('S');
        if (cbAgenda->isChecked()) LoginMostraAgenda() = QLatin1Char('S');
    }
    GravaUltimoLogin(m_usuario.cdUsuario, cdEmpresa());
    // What the main window reads from any login form.
    setProperty("cdUsuario", m_usuario.cdUsuario);
    setProperty("flStatus", m_usuario.flStatus);
    setProperty("cdEmpresa", cdEmpresa());
    setProperty("nmEmpresa", nmEmpresa());
    ebSenha->clear();
    accept();
}

void TfmrLogin::done(int resultado) {
    GravaIniSistema(QStringLiteral("Agenda"), QStringLiteral("Checagens"),
                    cbChecagens->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    GravaIniSistema(QStringLiteral("Agenda"), QStringLiteral("Compromissos"),
                    cbAgenda->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    QDialog::done(resultado);
}
