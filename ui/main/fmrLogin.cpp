/*
 * Adds a farm list and two start-up check boxes to the framework login dialog. The farms are read
 * once, while the window is built, and each item carries its code as data. The overrides supply
 * the product's part of the login: Executa_Validacao sends the typed values to ValidaProduto,
 * CampoDoFoco maps a farm refusal to the list, and AposValidacao hands the outcome on through the
 * start flags, the settings file and two properties of the window.
 */
#include "ui/main/fmrLogin.h"

#include "core/app/RegistroFormularios.h"
#include "core/db/vdConnection.h"
#include "core/herd/ListaGranjas.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmrLogin::TfmrLogin(QWidget* dono) : TfvdFormLogin2002(dono) {
    setObjectName(QStringLiteral("fmrLogin"));
    setWindowTitle(QStringLiteral("IDENTIFICAÇÃO"));
    btCancelar->setText(QStringLiteral("Fech&ar"));
    ebUsuario->setMaxLength(30);

    auto* lbGranja = new QLabel(QStringLiteral("&Granja"), this);
    seGranja = new QComboBox(this);
    seGranja->setObjectName(QStringLiteral("seGranja"));
    seGranja->setToolTip(QStringLiteral("Granjas"));
    lbGranja->setBuddy(seGranja);
    m_campos->addRow(lbGranja, seGranja);

    gbAgenda = new QGroupBox(this);
    gbAgenda->setObjectName(QStringLiteral("gbAgenda"));
    cbChecagens = new QCheckBox(QStringLiteral("Visualizar &inconsistências nos dados da granja"), gbAgenda);
    cbAgenda = new QCheckBox(QStringLiteral("&Visualizar os &compromissos agendados para hoje"), gbAgenda);
    auto* agenda = new QVBoxLayout(gbAgenda);
    agenda->addWidget(cbChecagens);
    agenda->addWidget(cbAgenda);
    // The group goes in at index 1, after the first item of the base dialog's body layout.
    m_corpo->insertWidget(1, gbAgenda);

    cbChecagens->setChecked(LeIniSistema(QStringLiteral("Agenda"), QStringLiteral("Checagens")) == QLatin1String("S"));
    cbAgenda->setChecked(LeIniSistema(QStringLiteral("Agenda"), QStringLiteral("Compromissos")) == QLatin1String("S"));
    carregaGranjas();
}

// Without a connection the list holds just the blank entry. A query error goes to the log without
// a message, and the rows read before it remain.
void TfmrLogin::carregaGranjas() {
    seGranja->clear();
    // The blank entry means no farm is chosen yet; its empty code is what ValidaProduto answers
    // with the farm message.
    seGranja->addItem(QString(), QString());
    TvdConnection* c = conexao();
    if (!c) return;
    try {
        // the farms by code; farm 0 is the model every new farm copies and is never worked in
        // from the login (its all-farms view is reached through "Mudar de Granja")
        QSqlQuery q = c->Executa(RetornaGranjas(false) + QStringLiteral("\nORDER BY cdEmpresa"));
        while (q.next()) {
            const QString cd = q.value(QStringLiteral("cdEmpresa")).toString();
            // nmEmpresa takes this text apart again, so the separator must be the same in both
            // places.
            seGranja->addItem(cd + QStringLiteral(" - ") + q.value(QStringLiteral("nmEmpresa")).toString().trimmed(), cd);
        }
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("fmrLogin: ") + MensagemDaExcecao(e));
    }
}

QString TfmrLogin::cdEmpresa() const { return seGranja->currentData().toString(); }

// Cuts at the first separator, so "3 - Sul - Norte" gives "Sul - Norte". The blank entry has no
// separator and gives an empty name.
QString TfmrLogin::nmEmpresa() const {
    const QString t = seGranja->currentText();
    const int sep = t.indexOf(QLatin1String(" - "));
    return sep < 0 ? QString() : t.mid(sep + 3);
}

bool TfmrLogin::SelecionaGranja(const QString& cd) {
    // An empty code is turned away before the search, which could otherwise match the blank entry
    // and report success. On false the current selection stays.
    const int i = cd.isEmpty() ? -1 : seGranja->findData(cd);
    if (i < 0) return false;
    seGranja->setCurrentIndex(i);
    return true;
}

void TfmrLogin::PreencheUltimoLogin() {
    QString usuario, empresa;
    LeUltimoLogin(usuario, empresa);
    const QString usuarioIdent = LeIniSistema(QStringLiteral("Identificacao"), QStringLiteral("Usuario")).trimmed();
    const QString empresaIdent = LeIniSistema(QStringLiteral("Identificacao"), QStringLiteral("Empresa")).trimmed();
    // Values under Identificacao take the place of the last login's, each independently of the
    // other. Only a user from there has underscores changed: "ana_1" becomes "ana-1".
    if (!usuarioIdent.isEmpty()) usuario = QString(usuarioIdent).replace('_', '-');
    if (!empresaIdent.isEmpty()) empresa = empresaIdent;
    DefineNomeUsuario(usuario);
    SelecionaGranja(empresa);
    (ebUsuario->text().isEmpty() ? ebUsuario : ebSenha)->setFocus();
}

TResultadoLogin TfmrLogin::Executa_Validacao() {
    TvdConnection* c = conexao();
    if (!c) return {};
    // A new validator for each attempt keeps sistemaServidor at false, so the same account on the
    // same computer may enter again at once.
    TValidacaoLogin validacao(*c);
    return validacao.ValidaProduto({ebUsuario->text(), ebSenha->text(), cdEmpresa()});
}

QWidget* TfmrLogin::CampoDoFoco(TCampoLogin campo) {
    return campo == TCampoLogin::Granja ? seGranja : TfvdFormLogin2002::CampoDoFoco(campo);
}

void TfmrLogin::AposValidacao() {
    // Both flags return to 'N' first, since they outlive this window and would otherwise keep an
    // earlier login's choice. If the group is hidden they stay there, even with a box ticked.
    LoginMostraChecagens() = QLatin1Char('N');
    LoginMostraAgenda() = QLatin1Char('N');
    if (!gbAgenda->isHidden()) {
        if (cbChecagens->isChecked()) LoginMostraChecagens() = QLatin1Char('S');
        if (cbAgenda->isChecked()) LoginMostraAgenda() = QLatin1Char('S');
    }
    // Kept for PreencheUltimoLogin to offer the next time.
    GravaUltimoLogin(m_usuario.cdUsuario, cdEmpresa());
    setProperty("cdEmpresa", cdEmpresa());
    setProperty("nmEmpresa", nmEmpresa());
}

// QDialog's accept and reject both end in done, so the two ticks are remembered even when the
// login is cancelled.
void TfmrLogin::done(int resultado) {
    GravaIniSistema(QStringLiteral("Agenda"), QStringLiteral("Checagens"),
                    cbChecagens->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    GravaIniSistema(QStringLiteral("Agenda"), QStringLiteral("Compromissos"),
                    cbAgenda->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    TfvdFormLogin2002::done(resultado);
}
