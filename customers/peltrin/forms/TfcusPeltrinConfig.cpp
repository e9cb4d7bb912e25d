/*
 * Edits the farm's Peltrin settings and can write the file at once from the folder in the box,
 * saved or not. FormShow loads the row into the controls, btConfirmarClick saves them, and
 * btnGerarArquivoClick works on the typed folder without saving it. Folders are shown with the
 * platform's separators and turned back to "/" before they go to the settings functions or the
 * dialog.
 */
#include "customers/peltrin/forms/TfcusPeltrinConfig.h"

#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "customers/peltrin/ConfiguracaoPeltrin.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/vdComum.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

// One hook shared by all windows of this class; while it is empty, btnCaminhoArquivoClick opens
// Qt's own folder dialog.
std::function<QString(QWidget*, const QString&, const QString&)> TfcusPeltrinConfig::OnEscolhePasta;

namespace {
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 16;
}  // namespace

TfcusPeltrinConfig::TfcusPeltrinConfig(QWidget* dono) : TfvdFormConfirmarCancelarBase2002(dono) {
    setObjectName(QStringLiteral("fcusPeltrinConfig"));
    setWindowTitle(QStringLiteral("Configurar Peltrin"));
    // Closing must not destroy the window: with this off, it lives until its owner or creator
    // deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QWidget* p = vdPanel1;
    lblCaminhoArquivo = new QLabel(QStringLiteral("Caminho do Arquivo:"), p);
    lblCaminhoArquivo->setObjectName(QStringLiteral("lblCaminhoArquivo"));
    lblCaminhoArquivo->setGeometry(12, kTopo, 200, 18);
    edtCaminhoArquivo = new TvdEdit(p);
    edtCaminhoArquivo->setObjectName(QStringLiteral("edtCaminhoArquivo"));
    edtCaminhoArquivo->setGeometry(12, kTopo + 20, 330, 22);
    btnCaminhoArquivo = new QPushButton(QStringLiteral("..."), p);
    btnCaminhoArquivo->setObjectName(QStringLiteral("btnCaminhoArquivo"));
    btnCaminhoArquivo->setGeometry(346, kTopo + 20, 26, 22);
    connect(btnCaminhoArquivo, &QPushButton::clicked, this, [this] { btnCaminhoArquivoClick(); });
    rgGerarAutomatico = new TvdRadioGroup(p);
    rgGerarAutomatico->setObjectName(QStringLiteral("rgGerarAutomatico"));
    rgGerarAutomatico->SetCaption(QStringLiteral("Gerar Arquivo Automaticamente:"));
    rgGerarAutomatico->SetColumns(2);
    // The order counts: index 0 is "Sim", and both FormShow and btConfirmarClick rely on it. "Não"
    // is the start value and stays when the farm has no row.
    rgGerarAutomatico->SetItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    rgGerarAutomatico->SetItemIndex(1);
    rgGerarAutomatico->setGeometry(12, kTopo + 52, 360, 44);
    lblGerarArquivo = new QLabel(QStringLiteral("Gerar Arquivo"), p);
    lblGerarArquivo->setObjectName(QStringLiteral("lblGerarArquivo"));
    lblGerarArquivo->setGeometry(44, kTopo + 108, 200, 22);
    btnGerarArquivo = new QPushButton(p);
    btnGerarArquivo->setObjectName(QStringLiteral("btnGerarArquivo"));
    btnGerarArquivo->setFlat(true);
    btnGerarArquivo->setText(QStringLiteral("▶"));
    btnGerarArquivo->setToolTip(QStringLiteral("Gerar Arquivo"));
    btnGerarArquivo->setGeometry(12, kTopo + 108, 26, 22);
    connect(btnGerarArquivo, &QPushButton::clicked, this, [this] { btnGerarArquivoClick(); });
    // A QLabel has no clicked signal, so its mouse release is caught in eventFilter.
    lblGerarArquivo->installEventFilter(this);
    resize(390, kTopo + 150 + AlturaFaixa);
}

void TfcusPeltrinConfig::FormShow() {
    TfvdFormConfirmarCancelarBase2002::FormShow();
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) {
        const TConfiguracaoPeltrin cfg = LeConfiguracaoPeltrin(*c, vdAplicacao.GetEmpresa());
        if (cfg.existe) {
            rgGerarAutomatico->SetItemIndex(cfg.automatico ? 0 : 1);
            edtCaminhoArquivo->setText(QDir::toNativeSeparators(cfg.caminhoArq));
        }
    }
}

bool TfcusPeltrinConfig::eventFilter(QObject* o, QEvent* e) {
    // The label is disabled while a file is being generated, so a click on it then starts no
    // second run. A handled release returns true and goes no further.
    if (o == lblGerarArquivo && e->type() == QEvent::MouseButtonRelease && lblGerarArquivo->isEnabled()) {
        btnGerarArquivoClick();
        return true;
    }
    return TfvdFormConfirmarCancelarBase2002::eventFilter(o, e);
}

void TfcusPeltrinConfig::btnCaminhoArquivoClick() {
    const QString titulo = Traduz(QStringLiteral("Selecionar Pasta onde será gerado o arquivo Peltrin"));
    const QString inicio = QDir::fromNativeSeparators(edtCaminhoArquivo->text().trimmed());
    // The dialog starts from the folder in the box, even if it was typed and not yet saved.
    const QString escolhida = OnEscolhePasta ? OnEscolhePasta(this, titulo, inicio) : QFileDialog::getExistingDirectory(this, titulo, inicio);
    // a cancelled dialog leaves the folder as it was
    if (escolhida.isEmpty()) return;
    edtCaminhoArquivo->setText(QDir::toNativeSeparators(PastaPeltrin(escolhida)));
}

void TfcusPeltrinConfig::btnGerarArquivoClick() {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return;
    lblGerarArquivo->setEnabled(false);
    lblGerarArquivo->setText(Traduz(QStringLiteral("Gerando Arquivo...")));
    btnGerarArquivo->setEnabled(false);
    // Lets the disabled buttons and the "Gerando Arquivo..." caption be painted before the long
    // call, while clicks and keys are held back.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    bool gerado = false;
    try {
        // Lives only inside the try block, so it is gone before either the error or the success
        // message opens.
        TCursorEspera espera;
        gerado = GeraArquivoPeltrin(*c, QDir::fromNativeSeparators(edtCaminhoArquivo->text()));
    } catch (const std::exception& e) {
        // There is no return here: the lines below must still run after a failure, or the button
        // and its caption would stay disabled.
        MensagemErro(MensagemDaExcecao(e));
    }
    // gerado becomes true only when the call returned true, so neither an exception nor a run
    // without active sows reports success.
    if (gerado) MensagemInformacao(Traduz(QStringLiteral("Arquivo gerado com sucesso!")));
    btnGerarArquivo->setEnabled(true);
    lblGerarArquivo->setEnabled(true);
    lblGerarArquivo->setText(Traduz(QStringLiteral("Gerar Arquivo")));
}

void TfcusPeltrinConfig::btConfirmarClick() {
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) {
        try {
            // The folder may be typed without its last separator; GravaConfiguracaoPeltrin adds
            // it.
            GravaConfiguracaoPeltrin(*c, vdAplicacao.GetEmpresa(), QDir::fromNativeSeparators(edtCaminhoArquivo->text()),
                                     rgGerarAutomatico->ItemIndex() == 0);
        } catch (const std::exception& e) {
            MensagemErro(MensagemDaExcecao(e));
            // Leaves before the base confirmation, so a failed save is not treated as confirmed
            // and the typed values stay in the controls.
            return;
        }
    }
    TfvdFormConfirmarCancelarBase2002::btConfirmarClick();
}
