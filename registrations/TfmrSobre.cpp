/*
 * Builds the about window in code, fills it when it is created and stores its preferences when it
 * closes. FormCreate reads the release, the computer's data, the support contacts and the settings
 * into the widgets, and FormClose writes the two check boxes and the backup folder back. In
 * between the widgets alone hold the state, so a change reaches the settings only on closing. The
 * folder check box has no setting of its own: an empty path means it is off.
 */
#include "registrations/TfmrSobre.h"

#include "core/app/vdAplicacao.h"
#include "core/app/PublicacaoPrograma.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "core/util/Plataforma.h"
#include "core/util/SistemaIni.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/vdComum.h"
#include "ui/controls/TvdEdit.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr TChaveSistemaIni kFone = ChaveSistemaIni::AtendimentoFone;
constexpr TChaveSistemaIni kEmail = ChaveSistemaIni::AtendimentoEmail;
constexpr TChaveSistemaIni kSkype = ChaveSistemaIni::AtendimentoSkype;

// A value that is missing or only blanks falls back to the key's own default, so blanking an entry
// in the settings brings the default back instead of an empty label.
QString le(const TChaveSistemaIni& c) {
    const QString v = LeIniSistema(c).trimmed();
    return v.isEmpty() ? QString::fromUtf8(c.padrao) : v;
}

// Makes an empty value label whose text is set later by FormCreate. The object name is converted
// as Latin-1, so it should stay plain ASCII.
QLabel* valor(QWidget* pai, const char* nome) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// Returns the titled box and hands its grid back through grade. The box owns the grid, so the
// caller may reuse one pointer for section after section without losing the earlier grids.
QGroupBox* grupo(QWidget* pai, const QString& titulo, QGridLayout*& grade) {
    auto* g = new QGroupBox(titulo, pai);
    grade = new QGridLayout(g);
    return g;
}
}  // namespace

// The braces fill the structure by position, so this order must follow its fields: fone, email,
// skype.
TContatosSuporte LeContatosSuporte() { return {le(kFone), le(kEmail), le(kSkype)}; }

// The locale is fixed, so the point for thousands and the comma for decimals do not depend on the
// computer's settings. There are always two decimals: 800 gives "800,00 MHz".
QString TextoVelocidadeCPU(double mhz) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(mhz, 'f', 2) + QStringLiteral(" MHz");
}

// A shorter text comes back whole, as left() does not pad.
QString TextoSistemaOperacional(const QString& descricao) { return descricao.left(50); }

TfmrSobre::TfmrSobre(QWidget* parent) : TfvdFormBase2002(parent) {
    setObjectName(QStringLiteral("fmrSobre"));
    setWindowTitle(QStringLiteral("Sobre"));
    auto* raiz = new QVBoxLayout(this);
    QGridLayout* g = nullptr;

    // Each call to grupo points g at the new section's grid, so the rows added after it belong to
    // that section. Moving a call above the previous section's addWidget lines would put those
    // rows in the wrong box.
    raiz->addWidget(grupo(this, QStringLiteral("DADOS DO PRODUTO"), g));
    lbNome = valor(this, "lbNome");
    lbVersao = valor(this, "lbVersao");
    lbAtualizacao = valor(this, "lbAtualizacao");
    lbPublicacao = valor(this, "lbPublicacao");
    // The caption is created without a parent because the layout gives it one when the widget is
    // added.
    g->addWidget(new QLabel(QStringLiteral("Nome:")), 0, 0);
    g->addWidget(lbNome, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Versão:")), 1, 0);
    g->addWidget(lbVersao, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Atualização:")), 2, 0);
    g->addWidget(lbAtualizacao, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Publicação:")), 3, 0);
    g->addWidget(lbPublicacao, 3, 1);

    raiz->addWidget(grupo(this, QStringLiteral("DADOS DO COMPUTADOR"), g));
    lbClock = valor(this, "lbClock");
    lbSO = valor(this, "lbSO");
    lbMemoria = valor(this, "lbMemoria");
    lbCPU = valor(this, "lbCPU");
    g->addWidget(new QLabel(QStringLiteral("Clock:")), 0, 0);
    g->addWidget(lbClock, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("S.O:")), 1, 0);
    g->addWidget(lbSO, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Memória:")), 2, 0);
    g->addWidget(lbMemoria, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("CPU:")), 3, 0);
    g->addWidget(lbCPU, 3, 1);

    raiz->addWidget(grupo(this, QStringLiteral("ATENDIMENTO AO CLIENTE"), g));
    lbFone = valor(this, "lbFone");
    lbEmail = valor(this, "lbEmail");
    lbSkype = valor(this, "lbSkype");
    lbEmail->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so the link behaviour of this label is made in eventFilter.
    lbEmail->installEventFilter(this);
    {
        // palette() and font() give copies, so each has to be set back on the label after the
        // change.
        QPalette p = lbEmail->palette();
        p.setColor(QPalette::WindowText, CorTColor(14854955));
        lbEmail->setPalette(p);
        QFont f = lbEmail->font();
        f.setBold(true);
        lbEmail->setFont(f);
    }
    g->addWidget(new QLabel(QStringLiteral("Fone:")), 0, 0);
    g->addWidget(lbFone, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("E-mail:")), 1, 0);
    g->addWidget(lbEmail, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Skype:")), 2, 0);
    g->addWidget(lbSkype, 2, 1);

    raiz->addWidget(grupo(this, QStringLiteral("ATUALIZAÇÃO"), g));
    cbBaixaAutomaticamente = new QCheckBox(
        Traduz(QStringLiteral("Quero que o Mirel verifique automaticamente se há atualizações disponíveis"),
               QStringLiteral("verificaAtualizacaoDisponivel")),
        this);
    cbBaixaAutomaticamente->setObjectName(QStringLiteral("cbBaixaAutomaticamente"));
    g->addWidget(cbBaixaAutomaticamente, 0, 0);

    raiz->addWidget(grupo(this, QStringLiteral("BACKUP AUTOMÁTICO DE DADOS"), g));
    // The texts span both columns, since the second one is only as wide as the folder button needs
    // further down.
    g->addWidget(new QLabel(QStringLiteral("O backup será gerado automaticamente ao rodar a manutenção")), 0, 0, 1, 2);
    cbEnviaBackup = new QCheckBox(QStringLiteral("Quero que o Mirel envie automaticamente o backup para a Vandorel"), this);
    cbEnviaBackup->setObjectName(QStringLiteral("cbEnviaBackup"));
    g->addWidget(cbEnviaBackup, 1, 0, 1, 2);
    cbPastaBackup = new QCheckBox(QStringLiteral("Quero que o Mirel grave os backups gerados na pasta:"), this);
    cbPastaBackup->setObjectName(QStringLiteral("cbPastaBackup"));
    g->addWidget(cbPastaBackup, 2, 0, 1, 2);
    edtCaminhoBackup = new TvdEdit(this);
    edtCaminhoBackup->setObjectName(QStringLiteral("edtCaminhoBackup"));
    btDir = new TvdBitBtn(this);
    btDir->setObjectName(QStringLiteral("btDir"));
    btDir->setText(QStringLiteral("..."));
    btDir->setFixedWidth(28);
    g->addWidget(edtCaminhoBackup, 3, 0);
    g->addWidget(btDir, 3, 1);

    btFechar = new TvdBitBtn(this);
    btFechar->setObjectName(QStringLiteral("btFechar"));
    btFechar->setText(QStringLiteral("&Fechar"));
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    linha->addWidget(btFechar);
    raiz->addLayout(linha);

    // clicked is emitted for the user's action but not for setChecked, which is why FormCreate
    // calls the handler itself.
    connect(cbPastaBackup, &QCheckBox::clicked, this, [this] { cbPastaBackupClick(); });
    connect(btDir, &QPushButton::clicked, this, [this] { btDirClick(); });
    connect(btFechar, &QPushButton::clicked, this, [this] { close(); });
    // The result is dropped here: the handler shows the message and brings the focus back on its
    // own.
    edtCaminhoBackup->OnExit = [this](QObject*) { edtCaminhoBackupExit(); };
    resize(520, 560);
}

void TfmrSobre::FormCreate() {
    TfvdFormBase2002::FormCreate();
    lbNome->setText(vdAplicacao.GetNomeSistema());
    lbVersao->setText(NumeroReleasePrograma());  // the version the main window shows
    lbAtualizacao->setText(NumeroReleasePrograma());
    lbPublicacao->setText(DateToStr(DataPublicacaoPrograma()));
    lbClock->setText(TextoVelocidadeCPU(Plataforma::VelocidadeCPU()));
    const QString so = Plataforma::DescricaoSistemaOperacional();
    lbSO->setText(TextoSistemaOperacional(so));
    lbSO->setToolTip(so);
    lbMemoria->setText(QString::number(Plataforma::MemoriaTotalMB()) + QStringLiteral(" MB"));
    lbCPU->setText(Plataforma::NomeCPU());
    const TContatosSuporte contatos = LeContatosSuporte();
    lbFone->setText(contatos.fone);
    lbEmail->setText(contatos.email);
    lbSkype->setText(contatos.skype);

    cbBaixaAutomaticamente->setChecked(VerificaAtualizacaoAutomatica());
    cbEnviaBackup->setChecked(EnviaBackupAutomatico());
    edtCaminhoBackup->setText(RetornaDiretorioBackup());
    // The check box is derived from the stored folder: a saved path ticks it, an empty one leaves
    // it clear. The edit must therefore be filled first.
    cbPastaBackup->setChecked(!edtCaminhoBackup->text().isEmpty());
    // Brings the enabled state of the edit and its button into line with the box just set.
    cbPastaBackupClick();
}

void TfmrSobre::cbPastaBackupClick() {
    const bool ligado = cbPastaBackup->isChecked();
    edtCaminhoBackup->setEnabled(ligado);
    btDir->setEnabled(ligado);
    // Unticking discards the path at once, and ticking again does not restore it. The empty text
    // is what FormClose stores, so the box is clear the next time the window opens.
    if (!ligado) edtCaminhoBackup->clear();
}

void TfmrSobre::btDirClick() {
    const QString pasta = QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione a pasta"), edtCaminhoBackup->text());
    // Cancelling the dialog returns an empty string, and the path already typed is then kept. Qt
    // returns paths with forward slashes, so on Windows "D:/Granja" is shown as "D:\Granja".
    if (!pasta.isEmpty()) edtCaminhoBackup->setText(QDir::toNativeSeparators(pasta));
}

bool TfmrSobre::edtCaminhoBackupExit() {
    const QString texto = edtCaminhoBackup->text().trimmed();
    // An empty text is accepted as "no folder". isDir is false both for a path that does not exist
    // and for one that names a file, so both end in the message.
    if (texto.isEmpty() || QFileInfo(texto).isDir()) return true;
    MensagemErro(QStringLiteral("Diretório inválido"));
    // After the focus change is over, so the next control does not take it back.
    QMetaObject::invokeMethod(edtCaminhoBackup, [e = edtCaminhoBackup] { e->setFocus(Qt::OtherFocusReason); },
                              Qt::QueuedConnection);
    return false;
}

// The address is taken from the label, so a contact changed in the settings is the one used, and
// the subject is filled in beforehand.
QString TfmrSobre::EnderecoEmail() const {
    return QStringLiteral("mailto:") + lbEmail->text() + QStringLiteral("?subject=Mirel");
}

void TfmrSobre::lbEmailClick() { QDesktopServices::openUrl(QUrl(EnderecoEmail())); }

// Receives the events of lbEmail before the label does: entering and leaving switch the underline,
// and releasing the mouse button opens the mail program. Events of other objects go straight to
// the base class.
bool TfmrSobre::eventFilter(QObject* o, QEvent* e) {
    if (o == lbEmail) {
        QFont f = lbEmail->font();
        switch (e->type()) {
        case QEvent::Enter:
            f.setBold(true);
            f.setUnderline(true);
            lbEmail->setFont(f);
            break;
        case QEvent::Leave:
            // Bold is set in both cases so that only the underline changes under the pointer.
            f.setBold(true);
            f.setUnderline(false);
            lbEmail->setFont(f);
            break;
        case QEvent::MouseButtonRelease:
            lbEmailClick();
            // True ends the handling here, so the label itself does not get the release. The hover
            // events leave the switch and still reach the base class.
            return true;
        default:
            break;
        }
    }
    return TfvdFormBase2002::eventFilter(o, e);
}

// Writes all three settings at every closing, changed or not. The check boxes are stored as "S" or
// "N", the folder as trimmed text.
void TfmrSobre::FormClose() {
    TfvdFormBase2002::FormClose();
    GravaIniSistema(ChaveSistemaIni::VerificaAtualizacaoAuto, cbBaixaAutomaticamente->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    GravaIniSistema(ChaveSistemaIni::EnviaBackupAuto, cbEnviaBackup->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    GravaIniSistema(ChaveSistemaIni::DiretorioBackup, edtCaminhoBackup->text().trimmed());
}
