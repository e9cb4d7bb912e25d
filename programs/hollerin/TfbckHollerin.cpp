/*
 * Shows the state of the configured database and restores it from a daily copy, a chosen backup or
 * a database file. Once the window shows, a queued call runs the diagnosis and, when the program
 * was started with a file, goes on to its restore. The option buttons set the file details and the
 * dialog's filter, and btConfirmarClick reads the marked option and starts one of two restore
 * methods. These share m_conexao, which is closed between operations, and m_trabalhando, which
 * holds off closing while the engine works. After a change of location the configuration is read
 * again and the diagnosis repeated.
 */
#include "programs/hollerin/TfbckHollerin.h"

#include "core/app/ConfiguracaoAplicacao.h"
#include "core/app/vdAplicacao.h"
#include "core/db/BackupFirebird.h"
#include "core/db/MetodosBanco.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "maintenance/TfvdFormExecutaSQL.h"
#include "programs/hollerin/AssociacaoCopias.h"
#include "programs/hollerin/LogHollerin.h"
#include "programs/hollerin/TextosHollerin.h"
#include "programs/hollerin/TfbckAcessoSuporte.h"
#include "programs/hollerin/TfbckLocalArquivo.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTimer>

namespace {

TvdStaticText* rotulo(QWidget* pai, const char* nome, const QString& texto, int x, int y, int largura, bool negrito = false) {
    auto* s = new TvdStaticText(texto, pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->setGeometry(x, y, largura, 18);
    if (negrito) {
        QFont f = s->font();
        f.setBold(true);
        s->setFont(f);
    }
    return s;
}

TvdRadioButton* opcao(QWidget* pai, const char* nome, const QString& texto, int y) {
    auto* r = new TvdRadioButton(texto, pai);
    r->setObjectName(QString::fromLatin1(nome));
    r->setGeometry(15, y, 540, 20);
    return r;
}

TvdBitBtn* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new TvdBitBtn(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->vdCaptionColor = Qt::black;
    b->vdCaptionColorOver = Qt::black;
    return b;
}

// An option of an exclusive set cannot be unchecked on its own.
void desmarca(TvdRadioButton* r) {
    // Exclusivity is lifted only for the change and then put back. The set is left with nothing
    // marked, a case btConfirmarClick answers with hol_SelecioneOpcao.
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
}

}  // namespace

// The engine's steps and lines keep the window painted while it works.
class TfbckHollerin::TAcompanhamentoHollerin : public IAcompanhamentoBackup {
public:
    explicit TAcompanhamentoHollerin(TfbckHollerin& tela) : m_tela(tela) {}
    void Etapa(const QString& descricao) override {
        m_tela.lbEtapa->setText(descricao + QStringLiteral("..."));
        processa();
    }
    // The text of the line is not shown; each line is only an occasion to handle pending events.
    void Linha(const QString&) override { processa(); }

private:
    // Painting and timers run here, while clicks and keys wait in the queue until the work is
    // over. A request to close the window can still arrive, which is why closeEvent tests
    // m_trabalhando.
    static void processa() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
    TfbckHollerin& m_tela;
};

// Places everything by fixed numbers below the header band. The three groups start at 10, 170 and
// 408 with heights 150, 228 and 118, so they end at 160, 398 and 526 with 10 pixels between them.
// Changing one height means moving all that stands below it.
TfbckHollerin::TfbckHollerin(const TArgumentoHollerin& argumento, ISistemaPtr sistema, TvdConnection& conexao, QWidget* parent)
    : TfvdFormConfirmarCancelarBase2002(parent), m_argumento(argumento), m_sistema(std::move(sistema)), m_conexao(conexao) {
    setObjectName(QStringLiteral("fbckHollerin"));
    setWindowTitle(SubstituiParametros(hol_TituloJanela, {kVersaoHollerin}));
    resize(600, 610);
    QWidget* p = vdPanel1;

    // Diagnóstico dos dados atuais
    gbDiagnostico = new TGroupBox(hol_GrupoDiagnostico, p);
    gbDiagnostico->setObjectName(QStringLiteral("gbDiagnostico"));
    gbDiagnostico->setGeometry(10, AlturaFaixa + 10, 580, 150);
    lbDiagnostico = rotulo(gbDiagnostico, "lbDiagnostico", hol_Normal, 15, 22, 550, true);
    QFont grande = lbDiagnostico->font();
    grande.setPixelSize(16);
    lbDiagnostico->setFont(grande);
    lbDiagnostico->setFixedHeight(24);
    rotulo(gbDiagnostico, "stArquivoDados", hol_ArquivoDeDados, 15, 52, 120);
    LLocalArquivo = rotulo(gbDiagnostico, "LLocalArquivo", QString(), 140, 52, 425);
    LLocalArquivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rotulo(gbDiagnostico, "stReleaseAtual", hol_NumeroRelease, 15, 74, 120);
    lbReleaseAtual = rotulo(gbDiagnostico, "lbReleaseAtual", QString(), 140, 74, 200);

    pnFirebird = new QWidget(gbDiagnostico);
    pnFirebird->setObjectName(QStringLiteral("pnFirebird"));
    pnFirebird->setGeometry(15, 104, 330, 26);
    rotulo(pnFirebird, "stLocal", hol_Local, 0, 3, 40);
    edtLocal = new TvdEdit(pnFirebird);
    edtLocal->setObjectName(QStringLiteral("edtLocal"));
    edtLocal->setGeometry(42, 0, 150, 22);
    // Host and port are only shown here; they are changed through btnAlteraLocalClick, which
    // writes the configuration.
    edtLocal->setReadOnly(true);
    rotulo(pnFirebird, "stPorta", hol_Porta, 205, 3, 45);
    edtPorta = new TvdEdit(pnFirebird);
    edtPorta->setObjectName(QStringLiteral("edtPorta"));
    edtPorta->setGeometry(252, 0, 70, 22);
    edtPorta->setReadOnly(true);

    btnAlteraLocal = botao(gbDiagnostico, "btnAlteraLocal", hol_AlterarLocal);
    btnAlteraLocal->setGeometry(375, 102, 190, 26);
    btnAlteraLocal->OnClick = [this] { btnAlteraLocalClick(); };

    // Shown by the support shortcut only; this system works on Firebird databases alone.
    rgTipoBanco = new TvdRadioGroup(gbDiagnostico);
    rgTipoBanco->setObjectName(QStringLiteral("rgTipoBanco"));
    rgTipoBanco->SetCaption(hol_TipoBanco);
    rgTipoBanco->SetItems({QStringLiteral("Firebird")});
    rgTipoBanco->SetItemIndex(0);
    rgTipoBanco->setGeometry(345, 16, 225, 50);
    rgTipoBanco->hide();
    // The choice takes effect when the focus leaves the group, not on a click. Moving inside the
    // group does nothing, since both widgets are then its descendants. A null new widget, as when
    // another window becomes active, counts as leaving.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        if (rgTipoBanco->isVisible() && antes && rgTipoBanco->isAncestorOf(antes) && !(agora && rgTipoBanco->isAncestorOf(agora)))
            rgTipoBancoClick();
    });

    // Recuperar dados de uma cópia de segurança
    gbRecuperar = new TGroupBox(hol_GrupoRecuperar, p);
    gbRecuperar->setObjectName(QStringLiteral("gbRecuperar"));
    gbRecuperar->setGeometry(10, AlturaFaixa + 170, 580, 228);
    rbCopiaHoje = opcao(gbRecuperar, "rbCopiaHoje", hol_CopiaHoje, 24);
    rbCopiaOntem = opcao(gbRecuperar, "rbCopiaOntem", hol_CopiaOntem, 46);
    rbBancoArquivo = opcao(gbRecuperar, "rbBancoArquivo", hol_BancoArquivo, 68);
    rbArquivo = opcao(gbRecuperar, "rbArquivo", hol_CopiaRemovivel, 90);
    rbArquivo->setToolTip(hol_DicaRemovivel);
    // clicked is sent for a user's click but not for setChecked, so code that marks an option
    // itself has to call the handler too, as WMRestauraArquivo does. It also means that desmarca
    // does not start a handler again.
    connect(rbCopiaHoje, &QAbstractButton::clicked, this, [this] { rbCopiaHojeClick(); });
    connect(rbCopiaOntem, &QAbstractButton::clicked, this, [this] { rbCopiaOntemClick(); });
    connect(rbBancoArquivo, &QAbstractButton::clicked, this, [this] { rbBancoArquivoClick(); });
    connect(rbArquivo, &QAbstractButton::clicked, this, [this] { rbArquivoClick(); });

    pnArquivo = new QWidget(gbRecuperar);
    pnArquivo->setObjectName(QStringLiteral("pnArquivo"));
    pnArquivo->setGeometry(15, 118, 550, 48);
    rotulo(pnArquivo, "stSelecioneArquivo", hol_SelecioneOArquivo, 0, 0, 300);
    edArquivo = new TvdEdit(pnArquivo);
    edArquivo->setObjectName(QStringLiteral("edArquivo"));
    edArquivo->setGeometry(0, 22, 505, 22);
    edArquivo->setReadOnly(true);  // the box shows the file the dialog chose
    btSelecionar = botao(pnArquivo, "btSelecionar", QStringLiteral("..."));
    btSelecionar->setGeometry(512, 20, 36, 26);
    btSelecionar->OnClick = [this] { btSelecionarClick(); };
    pnArquivo->hide();

    pnAviso = new QWidget(gbRecuperar);
    pnAviso->setObjectName(QStringLiteral("pnAviso"));
    pnAviso->setGeometry(15, 172, 550, 50);
    rotulo(pnAviso, "stAviso", hol_Recuperando, 0, 0, 260, true);
    lbEtapa = rotulo(pnAviso, "lbEtapa", QString(), 265, 0, 285);
    gaProgresso = new QProgressBar(pnAviso);
    gaProgresso->setObjectName(QStringLiteral("gaProgresso"));
    gaProgresso->setGeometry(0, 24, 550, 18);
    gaProgresso->setTextVisible(false);
    pnAviso->hide();

    // Diagnóstico da cópia de segurança selecionada
    gbCopia = new TGroupBox(hol_GrupoCopia, p);
    gbCopia->setObjectName(QStringLiteral("gbCopia"));
    gbCopia->setGeometry(10, AlturaFaixa + 408, 580, 118);
    rotulo(gbCopia, "stNomeArquivo", hol_NomeArquivo, 15, 24, 180);
    lbNomeArquivo = rotulo(gbCopia, "lbNomeArquivo", QString(), 200, 24, 365);
    rotulo(gbCopia, "stDataCopia", hol_DataCopia, 15, 46, 180);
    lbDataCopia = rotulo(gbCopia, "lbDataCopia", QString(), 200, 46, 200);
    rotulo(gbCopia, "stTamanhoArquivo", hol_TamanhoArquivo, 15, 68, 180);
    lbTamanhoArquivo = rotulo(gbCopia, "lbTamanhoArquivo", QString(), 200, 68, 200);
    rotulo(gbCopia, "stReleaseCopia", hol_NumeroRelease, 15, 90, 180);
    lbReleaseCopia = rotulo(gbCopia, "lbReleaseCopia", QString(), 200, 90, 200);

    btCancelar->setText(hol_Fechar);
    stCancelar->setText(hol_Fechar);
    btExeSql = botao(p, "btExeSql", hol_Suporte);
    // Uses the height set by resize at the top: 610 - 36 places the button at 574.
    btExeSql->setGeometry(15, height() - 36, 100, 26);
    btExeSql->OnClick = [this] { btExeSqlClick(); };
    btExeSql->hide();

    // The open dialog starts in the folder of the last file restored, when it is still there.
    m_arquivoDialogo = LeIniSistema(QStringLiteral("Hollerin"), QStringLiteral("UltimoArquivo")).trimmed();
    // Only the folder has to exist, not the file. When it is gone, m_pastaDialogo stays empty and
    // btSelecionarClick starts in the database's folder.
    if (!m_arquivoDialogo.isEmpty() && QFileInfo(QFileInfo(m_arquivoDialogo).absolutePath()).isDir())
        m_pastaDialogo = QFileInfo(m_arquivoDialogo).absolutePath();
}

TfbckHollerin::~TfbckHollerin() = default;

QString TfbckHollerin::CopiaDiaria(bool hoje) const { return CopiaDiariaHollerin(ArquivoBancoHollerin(), m_sistema->GetCodigo(), hoje); }

void TfbckHollerin::FormShow() {
    TfvdFormConfirmarCancelarBase2002::FormShow();
    // The diagnosis, or the restore of the file the program was started with, once the window shows.
    QTimer::singleShot(0, this, [this] { WMRestauraArquivo(); });
    // Runs before the queued call above, which waits for the event loop, so the title is set and
    // the connection closed by the time the diagnosis starts.
    ConfiguraBanco();
}

void TfbckHollerin::FormClose() {
    FechaConexao(m_conexao);
    TfvdFormConfirmarCancelarBase2002::FormClose();
}

// Also called after the location or the kind of database changed, so that no connection made with
// the former configuration stays open.
void TfbckHollerin::ConfiguraBanco() {
    TCursorEspera espera;
    stOperacaoTela->setText(windowTitle());
    FechaConexao(m_conexao);
    rgTipoBanco->SetItemIndex(0);
}

void TfbckHollerin::WMRestauraArquivo() {
    if (m_argumento.tipo != TArgumentoHollerin::TTipo::Arquivo) {
        FazerDiagnosticoDados();
        return;
    }
    // The state of the current data shows behind the question.
    FazerDiagnosticoDados();
    // Repeats what a user would do: mark the option, choose the file and confirm. rbArquivoClick
    // comes first because it shows the details of whatever the box holds, still empty at this
    // point. The user is still asked before anything is overwritten, because RestauraCopia puts
    // the question.
    rbArquivo->setChecked(true);
    rbArquivoClick();
    edArquivo->setText(m_argumento.arquivo);
    m_arquivoDialogo = m_argumento.arquivo;
    MostraDadosArquivo(m_argumento.arquivo);
    btConfirmarClick();
}

void TfbckHollerin::MostraLocalBanco() {
    // The location as configured: on this system a path's letter case names another file, so it is shown as it is.
    LLocalArquivo->setText(TConfiguracaoAplicacao::RetornaCaminhoBanco());
    LLocalArquivo->setToolTip(LLocalArquivo->text());
    // Host and port come straight from the configuration file, so an empty host box means a
    // database on this computer.
    const TLocalBanco local = LeLocalBanco(m_sistema->GetSecaoConexao());
    pnFirebird->setVisible(Sessao().tipoBanco == TvdDBType::vddbtypeFirebird);
    edtLocal->setText(local.host);
    edtPorta->setText(local.porta);
}

// Returns true only when the database opened, and leaves the connection closed. Callers that need
// it open, such as btExeSqlClick, have to connect again.
bool TfbckHollerin::FazerDiagnosticoDados() {
    lbReleaseAtual->hide();
    lbDiagnostico->setText(hol_Conectando);
    lbDiagnostico->repaint();
    // The diagnosis blocks this thread while it connects, so the "connecting" text has to be
    // painted before it starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    MostraLocalBanco();
    const TDiagnosticoBanco d = DiagnosticaBanco(m_conexao);
    lbDiagnostico->setText(TextoEstadoBanco(d.estado));
    QPalette pal = lbDiagnostico->palette();
    pal.setColor(QPalette::WindowText, d.estado == TEstadoBanco::Normal ? QColor(0, 128, 0) : QColor(192, 0, 0));
    lbDiagnostico->setPalette(pal);
    const bool conectou = d.estado == TEstadoBanco::Normal;
    // The console works on the database: it is offered while the database opens.
    btExeSql->setVisible(conectou);
    // In the other states the release label stays hidden as set at the top, so a release from an
    // earlier diagnosis is not shown beside an error.
    if (conectou) {
        lbReleaseAtual->setText(d.release);
        lbReleaseAtual->show();
    }
    raise();
    activateWindow();
    return conectou;
}

void TfbckHollerin::MostraDadosArquivo(const QString& arquivo) {
    const TDadosArquivo dados = DadosArquivo(arquivo);
    lbNomeArquivo->setText(dados.nome);
    lbDataCopia->setText(dados.data);
    lbTamanhoArquivo->setText(dados.tamanho);
    // A copy's release is not read from the file. It stays blank until btConfirmarClick has
    // restored the copy and takes the release from the database.
    lbReleaseCopia->clear();
}

void TfbckHollerin::ClicaCopiaDiaria(TvdRadioButton* opcao, bool hoje) {
    pnArquivo->hide();
    const QString copia = CopiaDiaria(hoje);
    // The name is empty for a database on another computer, so there the daily copies are always
    // reported as missing.
    const bool existe = !copia.isEmpty() && QFileInfo(copia).isFile();
    MostraDadosArquivo(existe ? copia : QString());
    if (!existe) {
        MensagemErro(hol_CopiaInexistente, {hoje ? txt_Hoje : txt_Ontem});
        // Unmarked so that confirming cannot start a restore from a copy that is not there.
        desmarca(opcao);
    }
    btCancelar->setFocus();
}

void TfbckHollerin::rbCopiaHojeClick() { ClicaCopiaDiaria(rbCopiaHoje, true); }

void TfbckHollerin::rbCopiaOntemClick() { ClicaCopiaDiaria(rbCopiaOntem, false); }

// The file box is shared with rbArquivo, so a backup chosen there stays in it after switching.
// btConfirmarClick then refuses it by its extension, until a matching file is chosen.
void TfbckHollerin::rbBancoArquivoClick() {
    MostraDadosArquivo(edArquivo->text());
    pnArquivo->show();
    m_extensaoDialogo = RetornaExtensaoBanco();
    m_filtroDialogo = FiltroArquivoDados(m_extensaoDialogo);
}

void TfbckHollerin::rbArquivoClick() {
    MostraDadosArquivo(edArquivo->text());
    pnArquivo->show();
    // The extension and filter kept here are used later, when btSelecionarClick opens the dialog.
    m_extensaoDialogo = RetornaExtensaoBackup();
    m_filtroDialogo = FiltroCopiaSeguranca(m_extensaoDialogo);
}

void TfbckHollerin::btSelecionarClick() {
    QString pasta = m_pastaDialogo;
    if (pasta.isEmpty()) pasta = QFileInfo(ArquivoBancoHollerin()).absolutePath();
    QString arquivo;
    // When EscolheArquivo is set it answers in place of the dialog and gets the same folder and
    // filter; an empty answer means cancelled in both cases.
    if (EscolheArquivo) {
        arquivo = EscolheArquivo(pasta, m_filtroDialogo);
    } else {
        QFileDialog dialogo(this, hol_SelecioneOArquivo, pasta, m_filtroDialogo);
        dialogo.setFileMode(QFileDialog::ExistingFile);
        // The extension is kept with its dot, so mid(1) turns ".fbk" into "fbk".
        dialogo.setDefaultSuffix(m_extensaoDialogo.mid(1));
        if (!m_arquivoDialogo.isEmpty()) dialogo.selectFile(m_arquivoDialogo);
        if (dialogo.exec() == QDialog::Accepted) arquivo = dialogo.selectedFiles().value(0);
    }
    // Cancelling empties the box, so a file chosen earlier is no longer restored. The remembered
    // folder and file stay, and the next dialog starts there again.
    if (arquivo.isEmpty()) {
        edArquivo->clear();
        MostraDadosArquivo(QString());
        return;
    }
    arquivo = QFileInfo(arquivo).absoluteFilePath();
    m_arquivoDialogo = arquivo;
    m_pastaDialogo = QFileInfo(arquivo).absolutePath();
    edArquivo->setText(arquivo);
    MostraDadosArquivo(arquivo);
}

// Returns nothing, so btConfirmarClick, void as well, can show the message and leave in a single
// return statement.
void TfbckHollerin::Recusa(const QString& texto) {
    MensagemErro(texto);
    btSelecionar->setFocus();
}

// Checks the marked option and its file, starts the matching restore and then diagnoses the
// result. Each refusal returns before the last file is saved. Past that point the file is saved
// even when the restore failed or the user declined it.
void TfbckHollerin::btConfirmarClick() {
    {
        TCursorEspera espera;
        FechaConexao(m_conexao);
    }
    bool restaurou = false;
    const QString arquivo = edArquivo->text().trimmed();
    if (rbBancoArquivo->isChecked()) {
        if (arquivo.isEmpty()) return Recusa(hol_SelecioneArquivoDados);
        if (!EhArquivoDados(arquivo, GetNomeArquivoBanco())) return Recusa(hol_ArquivoDadosInvalido);
        restaurou = RestauraArquivoBanco(arquivo);
    } else if (rbCopiaHoje->isChecked() || rbCopiaOntem->isChecked()) {
        // The daily copy's name is built again here, from the configuration as it is now, rather
        // than taken from the click.
        restaurou = RestauraCopia(CopiaDiaria(rbCopiaHoje->isChecked()));
    } else if (rbArquivo->isChecked()) {
        if (arquivo.isEmpty()) return Recusa(hol_SelecioneCopia);
        if (!EhCopiaSeguranca(arquivo)) return Recusa(hol_CopiaInvalida);
        restaurou = RestauraCopia(arquivo);
    } else {
        return Recusa(hol_SelecioneOpcao);
    }
    GravaIniSistema(QStringLiteral("Hollerin"), QStringLiteral("UltimoArquivo"), m_arquivoDialogo);
    // The diagnosis runs only after a successful restore. The database then comes from the chosen
    // source, so its release is shown as that of the copy.
    if (restaurou && FazerDiagnosticoDados()) lbReleaseCopia->setText(lbReleaseAtual->text());
    FechaConexao(m_conexao);
}

void TfbckHollerin::closeEvent(QCloseEvent* e) {
    if (m_trabalhando) {
        // The request is only noted; AvisoVisivel issues it again once the work has ended.
        m_fecharAoTerminar = true;
        e->ignore();
        return;
    }
    TfvdFormConfirmarCancelarBase2002::closeEvent(e);
}

// Every true has to be followed by a false on each way out, exceptions included. Otherwise the
// controls stay disabled and closeEvent goes on ignoring requests to close.
void TfbckHollerin::AvisoVisivel(bool visivel) {
    m_trabalhando = visivel;
    // m_trabalhando is already false here, so the repeated close is no longer ignored by
    // closeEvent.
    if (!visivel && m_fecharAoTerminar) QTimer::singleShot(0, this, [this] { close(); });
    lbEtapa->clear();
    // A range of 0 to 0 makes the bar show a busy movement; 0 to 1 puts it at rest.
    gaProgresso->setRange(0, visivel ? 0 : 1);  // the engine does not tell how far it is
    pnAviso->setVisible(visivel);
    // The options and pnArquivo are listed one by one instead of their group gbRecuperar, because
    // disabling the group would disable pnAviso too, which lies inside it and shows the progress.
    const QList<QWidget*> controles{gbDiagnostico, pnArquivo, btConfirmar, btCancelar, btExeSql,
                                    rbCopiaHoje, rbCopiaOntem, rbBancoArquivo, rbArquivo};
    for (QWidget* w : controles)
        w->setEnabled(!visivel);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Asks first, then tests that the database is free, so the test is made as late as possible before
// the restore. Returns true only when the engine finished without an exception.
bool TfbckHollerin::RestauraCopia(const QString& arquivo) {
    if (MensagemConfirmacao(hol_ConfirmaSobrescrever) != 6) return false;
    if (!BancoLivreParaRestaurar(m_conexao, *m_sistema)) {
        MensagemErro(hol_BancoEmUso);
        return false;
    }
    AvisoVisivel(true);
    TAcompanhamentoHollerin acompanhamento(*this);
    try {
        TCursorEspera espera;
        RestauraCopiaHollerin(m_conexao, arquivo, &acompanhamento);
    } catch (const std::exception& e) {
        // The controls are enabled again before the message, so the window behind it no longer
        // shows work in progress.
        AvisoVisivel(false);
        MensagemErro(MensagemDaExcecao(e));
        return false;
    }
    AvisoVisivel(false);
    MensagemInformacao(msg_OperacaoConcluidaComSucesso);
    return true;
}

// Differs from RestauraCopia in that it puts no question of its own and shows the notice before
// testing that the database is free. The early exit therefore has to take the notice down as well.
bool TfbckHollerin::RestauraArquivoBanco(const QString& arquivo) {
    AvisoVisivel(true);
    if (!BancoLivreParaRestaurar(m_conexao, *m_sistema)) {
        AvisoVisivel(false);
        MensagemErro(hol_BancoEmUso);
        return false;
    }
    TAcompanhamentoHollerin acompanhamento(*this);
    try {
        TCursorEspera espera;
        RestauraArquivoBancoHollerin(m_conexao, arquivo, &acompanhamento);
    } catch (const std::exception& e) {
        AvisoVisivel(false);
        MensagemErro(MensagemDaExcecao(e));
        return false;
    }
    AvisoVisivel(false);
    MensagemInformacao(msg_OperacaoConcluidaComSucesso);
    return true;
}

void TfbckHollerin::btCancelarClick() { close(); }

void TfbckHollerin::MostraTipoBanco() {
    rgTipoBanco->show();
    rgTipoBanco->raise();
    // The focus has to enter the group, because the choice is applied when it leaves again;
    // without this the selector would stay open with nothing to close it.
    if (!rgTipoBanco->Botoes().isEmpty()) rgTipoBanco->Botoes().first()->setFocus();
}

// Runs when the focus leaves the selector. It hides the group first, because the focus handler
// tests its visibility and would otherwise react again to later focus changes.
void TfbckHollerin::rgTipoBancoClick() {
    rgTipoBanco->hide();
    FechaConexao(m_conexao);
    GravaTipoBancoFirebird(m_sistema->GetSecaoConexao(), TConfiguracaoAplicacao::RetornaCaminhoBanco(), GetNomeArquivoBanco());
    // The file was just written, so the configuration has to be read again before the connection
    // is prepared and the diagnosis looks at the new path.
    TConfiguracaoAplicacao::Reconfigura();
    ConfiguraBanco();
    FazerDiagnosticoDados();
    // The names of the daily copies, the extension and the filter depend on the configured
    // database, so the marked option's handler runs again to bring them up to date.
    if (rbCopiaHoje->isChecked()) rbCopiaHojeClick();
    else if (rbCopiaOntem->isChecked()) rbCopiaOntemClick();
    else if (rbBancoArquivo->isChecked()) rbBancoArquivoClick();
    else if (rbArquivo->isChecked()) rbArquivoClick();
}

void TfbckHollerin::btnAlteraLocalClick() {
    FechaConexao(m_conexao);
    auto* local = new TfbckLocalArquivo(m_sistema->GetSecaoConexao(), GetNomeArquivoBanco(), this);
    // Without this the dialog could delete itself on closing, and the delete below would then free
    // it a second time.
    local->setAttribute(Qt::WA_DeleteOnClose, false);
    const int resultado = local->exec();
    delete local;
    // A cancelled dialog leaves the configuration and the shown diagnosis as they were; only the
    // connection has been closed.
    if (resultado != QDialog::Accepted) return;
    TConfiguracaoAplicacao::Reconfigura();
    ConfiguraBanco();
    FazerDiagnosticoDados();
}

// Opens the connection anew, because the diagnosis leaves it closed, and uses it for both the
// administrator's check and the console. Each way out after connecting closes it again.
void TfbckHollerin::btExeSqlClick() {
    FechaConexao(m_conexao);
    try {
        TConfiguracaoAplicacao::Controller()->Configura(&m_conexao);
        TConfiguracaoAplicacao::Controller()->Conecta(&m_conexao);
    } catch (const std::exception& e) {
        MensagemErro(MensagemDaExcecao(e));
        return;
    }
    // Hollerin has no login: the administrator enters here, and is the session's user while the console is open.
    auto* acesso = new TfbckAcessoSuporte(m_conexao, this);
    acesso->setAttribute(Qt::WA_DeleteOnClose, false);
    const bool entrou = acesso->exec() == QDialog::Accepted;
    // Usuario() returns a reference into the dialog, so the user is copied before the dialog is
    // deleted.
    const TUsuario administrador = acesso->Usuario();
    delete acesso;
    if (!entrou) {
        FechaConexao(m_conexao);
        return;
    }
    // The whole session is copied, not just the user, so putting it back also undoes the
    // super-user mark set for the console.
    const TSessao antes = Sessao();
    vdAplicacao.SetUsuario(administrador.cdUsuario);
    vdAplicacao.SetSuperUsuario(true);
    {
        auto* console = new TfvdFormExecutaSQL(this);
        console->setAttribute(Qt::WA_DeleteOnClose, false);
        console->setWindowTitle(hol_TituloConsole);
        console->Conexao = &m_conexao;
        console->GaranteCriacao();
        console->setGeometry(20, 35, 650, 500);
        console->exec();
        delete console;
    }
    Sessao() = antes;
    FechaConexao(m_conexao);
}

void TfbckHollerin::RegistraExtensaoCopias() {
    // The result is an error text, and an empty one means success. The path passed is that of the
    // running program, so moving the program afterwards calls for registering again.
    const QString erro = RegistraAssociacaoCopias(QCoreApplication::applicationFilePath());
    if (!erro.isEmpty()) {
        MensagemErro(erro);
        return;
    }
    MensagemInformacao(msg_OperacaoConcluidaComSucesso);
}

bool TfbckHollerin::FormKeyPress(QWidget* receptor, QKeyEvent* e) {
    // The base form sees the key first, and a key it consumes does not count for the shortcuts.
    if (TfvdFormConfirmarCancelarBase2002::FormKeyPress(receptor, e)) return true;
    const QString texto = e->text().toUpper();
    // Keys without text, such as Shift alone, leave m_ultimaTecla as it was, so "b", Shift and "D"
    // still match. Upper case makes the letters match in either form.
    if (texto.size() != 1) return false;
    const QChar tecla = texto.at(0);
    // Support shortcuts, typed anywhere in the window: B then D shows the database-kind selector,
    // A then C makes Hollerin open the backup files.
    if (m_ultimaTecla == QLatin1Char('B') && tecla == QLatin1Char('D')) MostraTipoBanco();
    else if (m_ultimaTecla == QLatin1Char('A') && tecla == QLatin1Char('C')) RegistraExtensaoCopias();
    // Only the last key is remembered: typing X, B, D compares B with D and shows the selector,
    // while B, X, D does nothing. The method returns false even after a shortcut, so the key is
    // not reported as consumed.
    m_ultimaTecla = tecla;
    return false;
}
