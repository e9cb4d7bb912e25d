/*
 * Runs the main window: a button bar with popup menus, an MDI area for the forms, a side panel and
 * a status strip. The first show schedules the login, and its answer reaches concluiLogin, which
 * loads the user's rights and applies them to menus, buttons and trees. Menu choices pass through
 * ItemPopupClick to AbreFormulario, and exceptions caught there end in TrataExcecao, which may
 * close the program. Dynamic properties on actions, buttons and popups tie a menu item to its form
 * and its bar button. The remaining methods switch the database connection and keep the window's
 * size between runs.
 */
#include "ui/main/fvdFormMenu2002.h"
#include "ui/util/FormPrincipal.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/ThreadEnvioPadrao.h"
#include "core/util/Pastas.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/MetodosBanco.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "reportengine/base/LayoutPadrao.h"
#include "core/sql/Usuarios.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/ErroBanco.h"
#include "ui/main/EstiloRelatorio.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Shared by the static getter and setter. MostraPainel and EscondePainel keep it in step with the
// panel: 217 when shown, 0 when hidden.
int g_larguraPainel = 0;
// Holds the name of the form an action or button opens. AplicaAcessos checks the rights of a menu
// action only when this property is present.
const char* const kFormName = "vdFormName";
const char* const kTag = "Tag";
// Has two uses: on a bar button it is a true flag, on a popup it holds the pointer to the button
// that opens it.
const char* const kBotaoBarra = "vdBotaoBarra";
}  // namespace

// One flag for the whole program: the database helpers read the same one.
bool TfvdFormMenu2002::EmDemonstracao() { return ::EmDemonstracao(); }

// The order of construction matters: panelMenu and its layout must exist before AdicionaBotaoBarra
// is called, the popups before the buttons that open them, and the vdConfigAplicacao values before
// ConfiguraAplicacao copies them to vdAplicacao.
TfvdFormMenu2002::TfvdFormMenu2002(QWidget* dono) : QMainWindow(dono) {
    setObjectName(QStringLiteral("fvdFormMenu2002"));
    setWindowTitle(QStringLiteral("Menu Principal - MDI"));
    ContextoGranja.dtInicializacao = QDate::currentDate();
    vdConfigAplicacao.TabelaUsuario = QStringLiteral("evdUsuario");
    vdConfigAplicacao.vdPastaRelatorios = QStringLiteral("RELS");
    vdConfigAplicacao.MultiLanguage = true;
    vdConfigAplicacao.AtivaSeguranca = false;
    // The window's own report thread, else the one the program's start handed over.
    EnvioDados.CriaThreadEnvio = [this] {
        std::unique_ptr<IThreadEnvioDados> t = CriaThreadEnvio();
        return t ? std::move(t) : CriaThreadEnvioPadrao();
    };
    // The default way out used by encerra. Closing first lets closeEvent store the window's size
    // before the event loop is told to stop.
    OnEncerrar = [this] {
        close();
        QCoreApplication::quit();
    };

    auto* central = new QWidget(this);
    auto* raiz = new QVBoxLayout(central);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    PanelTop = new QWidget(central);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    PanelTop->setAutoFillBackground(true);
    PanelTop->setStyleSheet(QStringLiteral("#PanelTop { background:#2A4BEE; }"));  // TColor 15615274
    auto* topo = new QVBoxLayout(PanelTop);
    topo->setContentsMargins(8, 4, 2, 0);
    stDisponivel = new QLabel(PanelTop);
    stDisponivel->setObjectName(QStringLiteral("stDisponivel"));
    stDisponivel->setStyleSheet(QStringLiteral("color:white; font-weight:bold; font-size:15px;"));
    topo->addWidget(stDisponivel);

    panelMenu = new QWidget(PanelTop);
    panelMenu->setObjectName(QStringLiteral("panelMenu"));
    panelMenu->setFixedHeight(28);
    panelMenu->setStyleSheet(QStringLiteral("#panelMenu { background:#F2F2F2; }"));  // TColor 15921906
    auto* barra = new QHBoxLayout(panelMenu);
    barra->setContentsMargins(2, 0, 3, 0);
    barra->addStretch();
    lbUsuarioLogado = new QLabel(panelMenu);
    lbUsuarioLogado->setObjectName(QStringLiteral("lbUsuarioLogado"));
    lbUsuarioLogado->hide();
    barra->addWidget(lbUsuarioLogado);
    topo->addWidget(panelMenu);
    // Windows open below the menu bar, never over it.
    DefineBarraMenuPrincipal(panelMenu);
    raiz->addWidget(PanelTop);

    auto* meio = new QHBoxLayout;
    meio->setContentsMargins(0, 0, 0, 0);
    meio->setSpacing(0);
    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("AreaMDI"));
    m_mdi->setBackground(Qt::white);
    meio->addWidget(m_mdi, 1);
    pnPainelCentral = new QWidget(central);
    pnPainelCentral->setObjectName(QStringLiteral("pnPainelCentral"));
    // The same 217 that MostraPainel reports as the panel's width, so the two must change
    // together.
    pnPainelCentral->setFixedWidth(217);
    pnPainelCentral->hide();
    meio->addWidget(pnPainelCentral);
    raiz->addLayout(meio, 1);

    PanelBase = new QWidget(central);
    PanelBase->setObjectName(QStringLiteral("PanelBase"));
    auto* base = new QHBoxLayout(PanelBase);
    base->setContentsMargins(6, 2, 6, 2);
    lbInfoSys = new QLabel(PanelBase);
    lbInfoSys->setObjectName(QStringLiteral("lbInfoSys"));
    base->addWidget(lbInfoSys);
    base->addStretch();
    raiz->addWidget(PanelBase);
    setCentralWidget(central);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("&Sair"), this, &QWidget::close);
    PopupUtilitarios = new QMenu(this);
    PopupUtilitarios->setObjectName(QStringLiteral("PopupUtilitarios"));
    // This item and the SQL one carry no form name, so AplicaAcessos leaves their visibility
    // alone.
    miLogin = PopupUtilitarios->addAction(QStringLiteral("&Login"));
    miLogin->setObjectName(QStringLiteral("miLogin"));
    connect(miLogin, &QAction::triggered, this, [this] { IniciaLogin(false); });
    PopupUtilitarios->addAction(QStringLiteral("&SQL"), this, [] { vdAplicacao.SetvdGravaSQL(true); });
    AdicionaItemMenu(PopupUtilitarios, QStringLiteral("&Criar cópia de segurança"), QStringLiteral("fvdFormBackUpCria"));
    AdicionaItemMenu(PopupUtilitarios, QStringLiteral("&Recuperar dados de uma cópia de segurança"),
                     QStringLiteral("fvdFormBackUpRestaura"));
    PopupAjuda = new QMenu(this);
    PopupAjuda->setObjectName(QStringLiteral("PopupAjuda"));
    PopupAjuda->addAction(QStringLiteral("&Conteúdo e Índice"));
    PopupAjuda->addAction(QStringLiteral("&Sobre"));

    // The number is the button's tag, from which AplicaAcessos builds the access key of the area.
    // Changing it changes which right governs the button.
    Menu1 = AdicionaBotaoBarra(QStringLiteral("Menu1"), QStringLiteral("Menu"), 0, PopupMenu1);
    MenuAjuda = AdicionaBotaoBarra(QStringLiteral("MenuAjuda"), QStringLiteral("Ajuda"), 7, PopupAjuda);
    MenuAjuda->setEnabled(false);
    MenuUtilitarios = AdicionaBotaoBarra(QStringLiteral("MenuUtilitarios"), QString(), 6, PopupUtilitarios);
    MenuUtilitarios->setText(QStringLiteral("⚙"));
    MenuUtilitarios->setToolTip(QStringLiteral("Utilitários"));
    MenuUtilitarios->hide();
    // Created without AdicionaBotaoBarra, so it has neither the bar flag nor a form name and the
    // access rules pass over it.
    MenuPainel = new QPushButton(QStringLiteral("◧"), panelMenu);
    MenuPainel->setObjectName(QStringLiteral("MenuPainel"));
    MenuPainel->setFlat(true);
    MenuPainel->setToolTip(QStringLiteral("Painel"));
    MenuPainel->hide();
    barra->addWidget(MenuPainel);
    connect(MenuPainel, &QPushButton::clicked, this, [this] {
        if (pnPainelCentral->isHidden()) MostraPainel();
        else EscondePainel();
    });
    // The utilities button sits at the right end of the bar, before the user's name.
    barra->removeWidget(MenuUtilitarios);
    // The label's index is read after the removal, since taking the button out shifts it. The bar
    // then holds Menu, Ajuda, stretch, label and MenuPainel, so the label is at 3 and the button
    // goes in at 4.
    barra->insertWidget(barra->indexOf(lbUsuarioLogado) + 1, MenuUtilitarios);

    ConfiguraAplicacao();
    resize(1024, 700);
    auto* timerBarra = new QTimer(this);
    timerBarra->setObjectName(QStringLiteral("TimerBarra"));
    timerBarra->setInterval(1000);
    connect(timerBarra, &QTimer::timeout, this, &TfvdFormMenu2002::AtualizaBotoesBarra);
    timerBarra->start();
}

TfvdFormMenu2002::~TfvdFormMenu2002() = default;

// May return null when neither the application nor the data module has a connection, so callers
// test it or take a default.
TvdConnection* TfvdFormMenu2002::Conexao() const {
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) return c;
    return vdDataModule ? &vdDataModule->ADOConnection() : nullptr;
}

// Creates a flagged button and, when a popup is given, links the two in both directions: the click
// opens the popup, and the popup remembers its button for BotaoBarraDoItem. panelMenu must already
// have its QHBoxLayout, because the cast is not checked.
QPushButton* TfvdFormMenu2002::AdicionaBotaoBarra(const QString& nome, const QString& texto, int tag, QMenu* popup) {
    auto* botao = new QPushButton(texto, panelMenu);
    botao->setObjectName(nome);
    botao->setFlat(true);
    botao->setProperty(kTag, tag);
    botao->setProperty(kBotaoBarra, true);
    auto* barra = static_cast<QHBoxLayout*>(panelMenu->layout());
    // Area buttons line up from the left, before the stretch.
    int pos = 0;
    // Stops at the first item that is not a flagged button. The stretch has no widget, so with
    // Menu and Ajuda in place the next button goes in at 2. Buttons to the right of the stretch
    // are not counted.
    while (pos < barra->count() && barra->itemAt(pos)->widget() &&
           barra->itemAt(pos)->widget()->property(kBotaoBarra).toBool())
        ++pos;
    barra->insertWidget(pos, botao);
    // The pressed look of the area of the open form.
    botao->setStyleSheet(QStringLiteral("QPushButton[vdPressionado=\"true\"] { background:#404B5F; color:white; }"));
    if (popup) {
        popup->setProperty(kBotaoBarra, QVariant::fromValue<QObject*>(botao));
        AplicaEstiloPopup(popup);
        connect(popup, &QMenu::aboutToHide, this, [this] { EstadoBarra.PopupFechado(); });
        connect(botao, &QPushButton::clicked, this, [this, botao, popup] {
            // The bar state learns of the button before the popup appears, and aboutToHide reports
            // the end. popup() returns at once, so nothing here waits for a choice.
            EstadoBarra.PopupAberto(botao);
            popup->popup(botao->mapToGlobal(QPoint(0, botao->height())));
        });
    }
    return botao;
}

// The item starts out visible whatever the user's rights are. AplicaAcessos hides it after login
// if it belongs to a menu found under this window.
QAction* TfvdFormMenu2002::AdicionaItemMenu(QMenu* popup, const QString& texto, const QString& nomeForm) {
    QAction* item = popup->addAction(texto);
    item->setProperty(kFormName, nomeForm);
    connect(item, &QAction::triggered, this, [this, item] { ItemPopupClick(item); });
    return item;
}

// The rights are checked once here, for buttons created after login, and again by AplicaAcessos at
// each login as long as the button is a descendant of this window.
QPushButton* TfvdFormMenu2002::CriaBotaoFormulario(QWidget* pai, const QString& texto, const QString& nomeForm) {
    auto* botao = new QPushButton(texto, pai);
    botao->setProperty(kFormName, nomeForm);
    botao->setVisible(PodeAbrirFormulario(nomeForm));
    connect(botao, &QPushButton::clicked, this, [this, nomeForm] { AbreFormulario(nomeForm); });
    return botao;
}

// Returns null when AntesDeAbrirFormulario refuses or when a step throws. The exception has then
// already been shown by TrataExcecao, so a caller has no need to report it again.
QWidget* TfvdFormMenu2002::AbreFormulario(const QString& nomeForm) {
    try {
        if (!AntesDeAbrirFormulario(nomeForm)) return nullptr;
        QWidget* form = AbreFormularioPorNome(nomeForm, m_mdi, this);
        AposAbrirFormulario(nomeForm);
        return form;
    } catch (const std::exception& e) {
        TrataExcecao(e);
        return nullptr;
    }
}

// Climbs from the action through nested menus to the first one that holds a button. The property
// is tested before the type, and the climb ends at the first parent that is not a menu. A null
// item, or a menu outside the bar, gives null.
QPushButton* TfvdFormMenu2002::BotaoBarraDoItem(const QAction* item) const {
    for (QObject* o = item ? item->parent() : nullptr; o; o = o->parent()) {
        if (auto* botao = qobject_cast<QPushButton*>(o->property(kBotaoBarra).value<QObject*>())) return botao;
        if (!qobject_cast<QMenu*>(o)) break;
    }
    return nullptr;
}

// Called every second by TimerBarra, so the bar also notices forms closed by other means than the
// menu.
void TfvdFormMenu2002::AtualizaBotoesBarra() { EstadoBarra.Atualiza(!m_mdi->subWindowList().isEmpty()); }

// The bar state is told first, then the other forms are closed, and the chosen one is opened last.
// A form of the same class that is already open survives the closing.
void TfvdFormMenu2002::ItemPopupClick(QAction* item) {
    const QString nome = item->property(kFormName).toString();
    if (nome.isEmpty()) return;
    EstadoBarra.ItemEscolhido(BotaoBarraDoItem(item));
    FechaOutrasTelas(true, nome);
    AbreFormulario(nome);
}

// By name, the windows whose vdNomeClasse matches "T" plus the mapped form name stay, ignoring
// case. Otherwise only the active window stays and nomeForm decides nothing. subWindowList returns
// a copy, so closing windows does not disturb the loop.
void TfvdFormMenu2002::FechaOutrasTelas(bool porNome, const QString& nomeForm) {
    const QString classe = QStringLiteral("T") + RetornaNomeFormMapeado(nomeForm);
    for (QMdiSubWindow* s : m_mdi->subWindowList()) {
        const bool fica = porNome ? (s->widget() && s->widget()->property("vdNomeClasse").toString().compare(
                                                        classe, Qt::CaseInsensitive) == 0)
                                  : s == m_mdi->activeSubWindow();
        if (!fica) s->close();
    }
}

// Works in both directions: the system's name and code come from vdAplicacao unless they are empty
// there, while the user table, the security switch and the report folder go to it from
// vdConfigAplicacao. The connection is set first.
void TfvdFormMenu2002::ConfiguraAplicacao() {
    if (TvdConnection* c = Conexao()) vdAplicacao.SetADOConnection(c);
    if (!vdAplicacao.GetNomeSistema().isEmpty()) vdConfigAplicacao.NomeSistema = vdAplicacao.GetNomeSistema();
    if (!vdAplicacao.GetSistema().isEmpty()) vdConfigAplicacao.cdSistema = vdAplicacao.GetSistema();
    // the program's name every report carries in its header
    if (!vdConfigAplicacao.NomeSistema.isEmpty()) ConfigLayoutPadrao().nomePrograma = vdConfigAplicacao.NomeSistema;
    vdAplicacao.SetTabelaUsuario(vdConfigAplicacao.TabelaUsuario);
    vdAplicacao.SetCheckSeguranca(vdConfigAplicacao.AtivaSeguranca);
    vdAplicacao.SetPastaRelatorios(vdConfigAplicacao.vdPastaRelatorios);
    CarregaEstiloRelatorio();
}

void TfvdFormMenu2002::CarregaEstiloRelatorio() {
    TvdConnection* c = Conexao();
    // The accessors return the program-wide settings by reference, so these assignments replace
    // them for everyone. Without a connection the defaults are used.
    EstiloRelatorio() = c ? LeEstiloRelatorio(*c) : EstiloRelatorioPadrao();
    AplicaEstiloRelatorio(EstiloRelatorio());
    MargensFormulario() = c ? LeMargensFormulario(*c) : TMargensFormulario();
}

// Refuses only when both sides are short: 790x580 is refused, 790x700 is allowed.
bool TfvdFormMenu2002::ResolucaoPermiteAbrir(const QSize& tamanho) {
    return !(tamanho.width() < 800 && tamanho.height() < 600);
}

void TfvdFormMenu2002::DefineResolucaoMinima() {
    m_larguraMinima = 1024;
    m_alturaMinima = 768;
}

// Compares the window's own size, not the screen's, and again needs both sides short to fail:
// 1000x700 is not enough, 1000x800 is. The minimum is set on every call, so values placed in the
// two fields beforehand do not count.
bool TfvdFormMenu2002::ResolucaoSuficiente() {
    DefineResolucaoMinima();
    return !(width() < m_larguraMinima && height() < m_alturaMinima);
}

QString TfvdFormMenu2002::MensagemResolucaoMonitor() {
    return QStringLiteral("A resolução de seu monitor não está no padrão adequado para executar esse programa.\r"
                          "Você precisa ajustar a resolução para 1024 x 768 dpi.\r\r"
                          "Em caso de dúvida, entre em contato com a equipe de atendimento da Vandorel.");
}

int TfvdFormMenu2002::LarguraPainel() { return g_larguraPainel; }
void TfvdFormMenu2002::DefineLarguraPainel(int largura) { g_larguraPainel = largura; }

void TfvdFormMenu2002::AjustaTelaFilha() {
    // Forces the pending layout to be computed now, so that sizes read right afterwards are up to
    // date.
    if (QLayout* l = centralWidget() ? centralWidget()->layout() : nullptr) l->activate();
}

void TfvdFormMenu2002::MostraPainel() {
    MenuPainel->hide();
    pnPainelCentral->show();
    g_larguraPainel = 217;
}

void TfvdFormMenu2002::EscondePainel() {
    MenuPainel->hide();
    pnPainelCentral->hide();
    g_larguraPainel = 0;
}

void TfvdFormMenu2002::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Judged by the window's current size. When it is too small the program ends before a login is
    // scheduled.
    if (!ResolucaoPermiteAbrir(size())) {
        MensagemAtencao(MensagemResolucaoMonitor());
        encerra();
        return;
    }
    if (m_loginPendente && !vdConfigAplicacao.FormDeLogin.isEmpty() && !m_formLogin)
        QTimer::singleShot(0, this, [this] {
            if (m_loginPendente && !m_formLogin) IniciaLogin(true);
        });
}

// Creates the configured dialog by its registered class name and opens it. inicial tells the first
// login from a change of user, which decides whether a failure or a cancel ends the program. While
// a dialog is open further calls do nothing.
void TfvdFormMenu2002::IniciaLogin(bool inicial) {
    if (m_formLogin) return;
    const QString nome = RetornaNomeFormMapeado(vdConfigAplicacao.FormDeLogin);
    QWidget* w = TRegistroFormularios::Cria(QStringLiteral("T") + nome, this);
    auto* form = qobject_cast<QDialog*>(w);
    if (!form) {
        // Covers a widget that is not a dialog as well as a class that could not be created, since
        // deleting null has no effect.
        delete w;
        MensagemErro(QStringLiteral("Classe de Fomulário \"T") + nome + QStringLiteral("\" não registrada."));
        // Keeps a later show from trying the same missing form again.
        m_loginPendente = false;
        if (inicial) encerra();
        return;
    }
    m_formLogin = form;
    // Window-modal without a nested event loop: the answer arrives through finished().
    connect(form, &QDialog::finished, this, [this, form, inicial](int r) { concluiLogin(form, r, inicial); });
    form->open();
}

// Takes over when the login dialog finishes. On acceptance the previous user's windows are closed
// and the code and status are copied out of the form before it is released. On refusal the session
// is left as it was or the program ends.
void TfvdFormMenu2002::concluiLogin(QDialog* form, int resultado, bool inicial) {
    // Cleared before anything else so that a new login can be started from the steps below.
    m_formLogin = nullptr;
    m_loginPendente = false;
    const bool aceito = resultado == QDialog::Accepted;
    QString cd, status;
    if (aceito) {
        update();
        m_mdi->closeAllSubWindows();
        cd = form->property("cdUsuario").toString();
        status = form->property("flStatus").toString();
        AposFormLogin(form);
    }
    // This runs inside the form's own finished signal, so deleting it directly would destroy the
    // object that is still emitting.
    form->deleteLater();
    if (!aceito) {
        // A cancelled first login ends the program; a cancelled new login keeps the current one.
        if (inicial) encerra();
        else AposLoginCancelado();
        return;
    }
    try {
        // Runs only for a change of user, and before AposLogin brings in the new user's rights.
        if (!inicial) AposTrocarUsuario();
        AposLogin(cd, status);
    } catch (const std::exception& e) {
        TrataExcecao(e);
    }
}

void TfvdFormMenu2002::encerra() {
    if (OnEncerrar) OnEncerrar();
}

// The order is fixed: CarregaAcessos reads the user code set here, and AplicaAcessos reads the
// list that CarregaAcessos loads. The status "1", with or without blanks around it, marks the
// administrator.
void TfvdFormMenu2002::AposLogin(const QString& cdUsuario, const QString& status) {
    vdAplicacao.SetUsuario(cdUsuario);
    vdAplicacao.SetSuperUsuario(status.trimmed() == QLatin1String("1"));
    CarregaAcessos();
    // AplicaAcessos never brings a hidden bar button back, so buttons hidden for an earlier user
    // are shown again here. Disabled ones, such as Ajuda, are left as they are.
    if (vdAplicacao.SuperUsuario())
        for (QPushButton* b : panelMenu->findChildren<QPushButton*>())
            if (b->property(kBotaoBarra).toBool() && b->isEnabled() && b != MenuUtilitarios) b->show();
    AplicaAcessos();
    ConfiguraMenuUtilitarios();
    AtualizaUsuarioLogado(cdUsuario);
    MostraNomeSistema();
}

void TfvdFormMenu2002::CarregaAcessos() {
    TvdConnection* c = Conexao();
    try {
        // Thrown into the catch below, so a missing connection ends like a failed query: empty
        // list, failure flag and a log entry.
        if (!c) throw EvdErroBanco(QStringLiteral("Sem conexão com o banco de dados."));
        QSqlQuery q = SelectAutorizacaoUsuario(*c, vdAplicacao.GetcdUsuario());
        vdAplicacao.MontaListaAutorizacaoUsuario(q);
        DefineFalhaLeituraAcessos(false);
    } catch (const std::exception& e) {
        // Rights that cannot be read are not granted (the administrator keeps all).
        vdAplicacao.SetListaAutorizacaoUsuario({});
        DefineFalhaLeituraAcessos(true);
        GravaLogSQL(QStringLiteral("CarregaAcessos: ") + MensagemDaExcecao(e));
    }
}

// Goes through the menus, buttons and trees found under this window. Whatever is created later has
// to be checked by its creator or by another call.
void TfvdFormMenu2002::AplicaAcessos() {
    for (QMenu* menu : findChildren<QMenu*>())
        for (QAction* a : menu->actions()) {
            const QVariant nome = a->property(kFormName);
            if (nome.isValid()) a->setVisible(AcessoPermitido(ChaveAcessoMenu(nome.toString())));
        }
    for (QPushButton* b : findChildren<QPushButton*>()) {
        if (b->property(kBotaoBarra).toBool()) {
            // Has a rule of its own in ConfiguraMenuUtilitarios.
            if (b == MenuUtilitarios) continue;
            // Only takes away: a button already hidden stays hidden. isHidden is asked instead of
            // isVisible because the latter is also false while the main window itself is not
            // shown.
            if (!b->isHidden()) b->setVisible(AcessoPermitido(ChaveAcessoBarra(objectName(), b->property(kTag).toInt())));
        } else if (b->property(kFormName).isValid()) {
            // A button shows only when its form could be opened at all.
            b->setVisible(PodeAbrirFormulario(b->property(kFormName).toString()));
        }
    }
    for (QTreeWidget* arvore : findChildren<QTreeWidget*>()) AplicaAcessoArvore(arvore, objectName());
}

void TfvdFormMenu2002::ConfiguraMenuUtilitarios() {
    // The demonstration only disables the button. Whether it is seen depends on the user.
    MenuUtilitarios->setEnabled(!EmDemonstracao());
    MenuUtilitarios->setVisible(vdAplicacao.SuperUsuario() || AcessoPermitido(PegaTextoInformacao()));
}

// Only cosmetic, so a failure goes to the log and the login carries on. A user that is not found
// leaves the label as it was.
void TfvdFormMenu2002::AtualizaUsuarioLogado(const QString& cdUsuario) {
    TvdConnection* c = Conexao();
    if (!c) return;
    try {
        TUsuario u;
        if (LeUsuario(*c, cdUsuario, u)) {
            lbUsuarioLogado->setText(u.nmUsuario);
            lbUsuarioLogado->show();
        }
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("AtualizaUsuarioLogado: ") + MensagemDaExcecao(e));
    }
}

void TfvdFormMenu2002::MostraNomeSistema() {
    stDisponivel->setText(QStringLiteral("%1  -  %2").arg(vdConfigAplicacao.NomeSistema, vdAplicacao.GetNomeEmpresa()));
}

QString TfvdFormMenu2002::TextoInformacoesSistema() const {
    static const char* const nomes[] = {"Paradox", "Access",     "Interbase",  "Firebird", "Oracle",
                                        "Sybase",  "SQLServer", "PostgreSQL", "MySQL"};
    // The database type's number indexes the list directly, so the list must keep the order of
    // TvdDBType. Type 3 gives "FIREBIRD", and a number outside 0 to 8 gives an empty name.
    const int tipo = int(vdAplicacao.GetvdDBType());
    const QString banco = tipo >= 0 && tipo < 9 ? QString::fromLatin1(nomes[tipo]).toUpper() : QString();
    return QStringLiteral(" %1 | %2 %3 - %4    %5 | %6  ")
        .arg(vdConfigAplicacao.NomeSistema, QStringLiteral("Versão"), PegaVersao(), banco,
             QStringLiteral("(00) 0000-0000"), QStringLiteral("suporte@mirel.local"));
}

void TfvdFormMenu2002::MostraInformacoesSistema() { lbInfoSys->setText(TextoInformacoesSistema()); }

// Returns the text for the user and sets encerrar when the program must stop. Known errors are
// settled by the free function of the same name. The action ProvarConexao leads to a test query
// that separates a lost database from an ordinary error.
QString TfvdFormMenu2002::TraduzErroBanco(const std::exception& e, bool& encerrar) {
    encerrar = false;
    const TErroTraduzido t = ::TraduzErroBanco(MensagemDaExcecao(e));
    if (t.acao == TAcaoErroBanco::MostrarEEncerrar) encerrar = true;
    if (t.acao != TAcaoErroBanco::ProvarConexao) return t.texto;
    // An unknown error: when the database no longer answers, the program cannot go on.
    TvdConnection* c = Conexao();
    bool respondeu = false;
    if (c && c->Connected()) {
        try {
            // The rows are not looked at. Reaching the next line is the proof that the database
            // still answers.
            c->Executa(QStringLiteral("SELECT * FROM ") + vdConfigAplicacao.TabelaUsuario);
            respondeu = true;
        } catch (const std::exception&) {
        }
    }
    if (!respondeu) {
        encerrar = true;
        return MensagemPerdaConexao(vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeFirebird);
    }
    QWidget* janela = QApplication::activeModalWidget();
    return TextoErroParaUsuario(e, janela ? janela->windowTitle() : QString());
}

// The common end for exceptions caught in this window. A silent abort returns without a message.
// For the rest the program ends only after the user has seen the text.
void TfvdFormMenu2002::TrataExcecao(const std::exception& e) {
    if (dynamic_cast<const EAbortSilencioso*>(&e)) return;
    bool encerrar = false;
    const QString texto = TraduzErroBanco(e, encerrar);
    // The failed work may have left a wait cursor, which would otherwise stay over the message.
    // One level is removed, and with none set the call does nothing.
    QApplication::restoreOverrideCursor();
    MensagemErro(texto);
    if (encerrar) encerra();
}

// The connection string for arquivo is set after the configuration hook and before the reopening.
// With reconecta false the connection is neither closed nor opened, which is left to the caller.
// An error from Open goes up to the caller.
void TfvdFormMenu2002::ConfiguraConexao(TvdConnection& conexao, const QString& arquivo, bool reconecta) {
    if (reconecta) conexao.Close();
    if (vdAplicacao.OnConfigurarConexao) vdAplicacao.OnConfigurarConexao(conexao);
    conexao.SetConnectionString(QStringLiteral("DbName=") + Pastas::ArquivoDados(arquivo));
    if (reconecta) conexao.Open();
}

// tipo 1 configures the demonstration database, 2 the file from PegaArquivoConexao, and other
// values the normal connection. With teste the connection is closed first and opened at the end,
// so that a failure shows up here.
void TfvdFormMenu2002::TrocaConexao(TvdConnection& conexao, int tipo, bool teste) {
    if (teste) conexao.Close();
    // Set for every type, so moving to another database also clears the demonstration flag.
    DefineEmDemonstracao(tipo == 1);
    if (tipo == 1) {
        if (vdAplicacao.OnConfigurarConexaoDemo) vdAplicacao.OnConfigurarConexaoDemo(conexao);
    } else if (tipo == 2) {
        // Closes and reopens the connection by itself, even when teste is false.
        ConfiguraConexao(conexao, PegaArquivoConexao(), true);
    } else if (vdAplicacao.OnConfigurarConexao) {
        vdAplicacao.OnConfigurarConexao(conexao);
    }
    if (!teste) return;
    try {
        conexao.Open();
    } catch (const std::exception& e) {
        // The log keeps the original message, while the caller receives a general one as
        // EErroConexao.
        GravaLogSQL(QStringLiteral("TrocaConexao: ") + MensagemDaExcecao(e));
        throw EErroConexao(QStringLiteral("Não foi possível conectar ao banco de dados."));
    }
}

void TfvdFormMenu2002::TrocaConexaoPrincipal(int tipo, bool teste) {
    if (TvdConnection* c = Conexao()) TrocaConexao(*c, tipo, teste);
}

const TChaveSistemaIni TfvdFormMenu2002::kChaveJanelaPrincipal{"Config", "JanelaPrincipal", ""};

// Reads the text form of the size: "M" for maximised, or x;y;width;height as in "100;50;1024;700".
// The result tells whether the text could be used. When it is false the outputs keep their
// starting values, an empty rectangle and maximised.
bool TfvdFormMenu2002::LeTamanhoJanela(const QString& texto, QRect& normal, bool& maximizada) {
    normal = QRect();
    maximizada = true;
    if (texto.trimmed() == QLatin1String("M")) return true;
    const QStringList p = texto.split(QLatin1Char(';'));
    if (p.size() != 4) return false;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = p.at(i).trimmed().toInt(&ok);
        if (!ok) return false;
    }
    const QRect r(v[0], v[1], v[2], v[3]);
    if (r.width() < 200 || r.height() < 150) return false;
    // a window left on a screen this machine no longer has opens maximised
    for (const QScreen* s : QGuiApplication::screens())
        if (s->availableGeometry().intersected(r).width() >= 200 && s->availableGeometry().intersected(r).height() >= 100) {
            // Reached when at least 200 by 100 pixels of the window lie on this one screen. A
            // window 1024 wide at x 1800, on a single screen that ends at 1920, shows only 120 and
            // is turned down.
            normal = r;
            maximizada = false;
            return true;
        }
    return false;
}

// Accepts two stored forms, the base64 geometry that GuardaTamanho writes and the plain text that
// LeTamanhoJanela reads. When neither gives a usable size the window is maximised if the screen
// can hold it, and otherwise keeps its present size.
void TfvdFormMenu2002::AplicaTamanhoGuardado() {
    const QString texto = LeIniSistema(kChaveJanelaPrincipal).trimmed();
    // Base64 has no semicolon, so three of them are enough to recognise the plain text. The lone
    // "M" is tested separately.
    const bool antigo = texto == QLatin1String("M") || texto.count(QLatin1Char(';')) == 3;
    if (!texto.isEmpty() && !antigo && restoreGeometry(QByteArray::fromBase64(texto.toLatin1()))) {
        // kept maximised on a screen under the program's least size: the size it was left at instead
        if ((windowState() & Qt::WindowMaximized) && !TelaComportaJanela()) setWindowState(windowState() & ~Qt::WindowMaximized);
        return;
    }
    QRect normal;
    bool maximizada = true;
    if (antigo) LeTamanhoJanela(texto, normal, maximizada);
    if (!maximizada) {
        // The maximised state is removed before the rectangle is applied, so that it becomes the
        // size on screen.
        setWindowState(windowState() & ~Qt::WindowMaximized);
        setGeometry(normal);
    } else if (TelaComportaJanela()) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

// Measures the primary screen without the taskbar, and both sides must fit. With 768 lines and a
// 40-pixel bar 728 remain and it passes, while an 80-pixel bar leaves 688 and it fails. The limits
// equal the size set in the constructor.
bool TfvdFormMenu2002::TelaComportaJanela() {
    const QScreen* tela = QGuiApplication::primaryScreen();
    return tela && tela->availableGeometry().width() >= 1024 && tela->availableGeometry().height() >= 700;
}

void TfvdFormMenu2002::GuardaTamanho() const {
    // The saved geometry holds the normal size as well as the maximised state. Base64 turns its
    // bytes into plain text for the ini file.
    GravaIniSistema(kChaveJanelaPrincipal, QString::fromLatin1(saveGeometry().toBase64()));
}

void TfvdFormMenu2002::closeEvent(QCloseEvent* e) {
    // The size is stored while the window is still on screen, so closing a hidden window does not
    // replace the stored value.
    if (isVisible()) GuardaTamanho();
    m_mdi->closeAllSubWindows();
    QMainWindow::closeEvent(e);
}
