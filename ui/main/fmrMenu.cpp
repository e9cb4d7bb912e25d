/*
 * Runs the program's main window, from building its menus to the follow-up of login, farm switches
 * and logout. The first show checks the database version, then offers the first-run options or the
 * administrator password when needed, and otherwise goes on to the base window's login.
 * AposFormLogin and AposLogin then load the chosen farm, adjust the menus and start the timers.
 * ContextoGranja and vdAplicacao hold the current farm, while m_cdUsuario and m_saidaRegistrada
 * tell whether a logout is still owed. The main connection can be swapped between the user's
 * database and the demonstration one, so a swap is followed by a new connection session. Optional
 * modules plug in through the Define functions, whose stored callbacks are tested before they are
 * called.
 */
#include "ui/main/fmrMenu.h"
#include "ui/main/ExportacaoRankingMenu.h"
#include "ui/main/ImportacaoCadastrosMenu.h"

#include "core/app/ComunicacaoParlavo.h"

#include "core/util/FormatoRegional.h"
#include "ui/controls/vdComum.h"

#include "core/app/ExportacaoAutomatica.h"
#include "core/app/FeedPortal.h"
#include "core/app/GranjaDemonstracao.h"
#include "core/app/ConfiguracaoAplicacao.h"
#include "core/util/Pastas.h"
#include "core/app/GlobaisGranja.h"
#include "core/app/ExportadorCentralPadrao.h"
#include "core/app/RegistroFormularios.h"
#include "core/herd/GranjaAtual.h"
#include "core/app/VersaoBanco.h"
#include "core/app/vdAplicacao.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/MetodosBanco.h"
#include "core/util/Sessao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/sql/Usuarios.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/herd/CalendarDates.h"
#include "core/herd/GranjaAtual.h"
#include "core/herd/Integradora.h"
#include "core/herd/ListaGranjas.h"
#include "core/util/Excecoes.h"
#include "core/util/LinhaComando.h"
#include "core/util/MonitorBateria.h"
#include "core/util/Plataforma.h"
#include "core/util/SistemaIni.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/RelatorioPalm.h"
#include "ui/main/SenhaAdministrador.h"
#include "ui/main/fmrEntradaSistema.h"
#include "ui/main/fvdFormTimer.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/forms/TfvdFormPercentual2002.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <memory>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QDate>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
// The backup windows, by the names the product's menu gives them.
const QString kFormCopia = QStringLiteral("fvdFormBackUpCria2002");
// AntesDeAbrirFormulario closes the windows and stops the timers for this name, and
// AposAbrirFormulario restarts them or asks for a new login. The constructor gives the same name
// to the base's restore entry, so all three must agree or the restore would run with the timers
// still using the database.
const QString kFormRestauracao = QStringLiteral("fvdFormBackupRestaura2002");
}  // namespace
QString MensagemCentralAnaliseResolucao() {
    return QStringLiteral("A Central de Análise não pode ser utilizada na resolução 800x600.\r\r"
                          "Por favor, aumente a resolução do seu monitor para desfrutar dessa ferramenta.\r\r"
                          "Em caso de dúvida, entre em contato com a equipe de atendimento da Vandorel.");
}

// Turns a battery reading into two independent decisions. Readings below 0 or above 15 return the
// default result. From 8 to 15 there is a warning only; at 7 on battery both flags are set; from 0
// to 6 on battery only the closing flag is set. On mains power the closing flag stays false, so 5%
// while plugged in asks for nothing.
TAvisoBateria AvaliaBateria(int percentual, bool naTomada) {
    TAvisoBateria a;
    if (percentual < 0 || percentual > 15) return a;
    a.aviso = percentual >= 7;
    a.fecha = percentual <= 7 && !naTomada;
    return a;
}

namespace {

// The week table every week-based screen reads, kept one year ahead of today.
void atualizaSemanasCalendario(TvdConnection& conexao, QWidget* dono) {
    // The progress window is created inside the callback, at the first reported step, so a run
    // that reports no step shows no window. The QPointer turns null if the window is destroyed
    // meanwhile, which the test after the try relies on.
    QPointer<TfvdFormPercentual2002> progresso;
    try {
        AtualizaTabelaDatas(conexao, QDate::currentDate().addDays(365), [&](int passo, int total, const QString& titulo) {
            if (!progresso) {
                progresso = new TfvdFormPercentual2002(dono);
                progresso->setWindowTitle(titulo);
                progresso->stTitulo->setText(titulo);
                progresso->btCancelar->hide();
                progresso->show();
            }
            progresso->SetMaximo(total);
            progresso->SetPosicao(passo);
            // Lets the progress window repaint during the long update while mouse and keyboard
            // events stay queued, so the user cannot start another action on the same connection
            // halfway through.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const std::exception& e) {
        // A failed update is logged and shown but not thrown further: the farm still opens, with
        // the weeks the table already holds.
        GravaLogSQL(QStringLiteral("AtualizaTabelaDatas: ") + MensagemDaExcecao(e));
        MensagemErro(MensagemDaExcecao(e));
    }
    // Reached on success and on failure alike, so an exception halfway through does not leave the
    // progress window on screen. deleteLater postpones the deletion until control is back in the
    // event loop.
    if (progresso) {
        progresso->close();
        progresso->deleteLater();
    }
}

}  // namespace

// The championship export entry (its hook is set by the program's start).
static bool exportarDadosParaRanking(QWidget* dono, TvdConnection* c);

// Holds the feed factory callbacks in a function-local static, built at first use.
// DefineModuloFabrica can therefore fill it before a window exists; it has to, because the
// constructor reads the form names from it while building the menu.
static TModuloFabricaMenu& moduloFabrica() {
    static TModuloFabricaMenu modulo;
    return modulo;
}

// Prepares everything that does not depend on a logged-in user: connection, application settings,
// menus, timer intervals and the empty work area. Entries that depend on the farm, the user or the
// integrator start hidden and are shown later by ConfiguraMenuGranjas,
// CarregaConfiguracaoIntegradora and ConfiguraItensIntegracao. The timers are configured here but
// not started; AposLogin does that.
TfmrMenu::TfmrMenu(QWidget* dono) : TfvdFormMenu2002(dono) {
    setObjectName(QStringLiteral("fmrMenu"));
    setWindowTitle(vdAplicacao.GetNomeSistema());
    ContextoGranja.UltimaFaseManejo = 0;  // the herd screen opens on its first phase
    // The connection log marks every opening, before the database is reached.
    GravaLogConexao(TConfiguracaoAplicacao::RetornaCaminhoBanco(), QStringLiteral("--- Abrindo o Sistema"), false);
    if (vdDataModule) {
        TvdConnection& conexao = vdDataModule->ADOConnection();
        // The application object receives the connection before either hook runs, so a hook may
        // already reach it there. The configuring hook goes first, so whatever it sets on the
        // connection is in place when the opening hook is called.
        vdAplicacao.SetADOConnection(&conexao);
        if (vdAplicacao.OnConfigurarConexao) vdAplicacao.OnConfigurarConexao(conexao);
        if (vdAplicacao.OnAbrirConexao) vdAplicacao.OnAbrirConexao(conexao);
    }
    vdConfigAplicacao.NomeSistema = QStringLiteral("VANDOREL Mirel");
    vdConfigAplicacao.cdSistema = QStringLiteral("10");
    LeFormatoData();  // an installation may keep its own date format
    vdConfigAplicacao.FormDeLogin = QStringLiteral("fmrLogin");
    vdConfigAplicacao.vdPastaRelatorios = QStringLiteral("Rels");
    vdConfigAplicacao.AtivaSeguranca = true;
    ConfiguraAplicacao();
    vdAplicacao.SetTipoCalendario(QLatin1Char('G'));

    MenuAjuda->hide();
    // Minha Granja: its form entries go before the base's separator and "Sair".
    Menu1->setText(QStringLiteral("Minha &Granja"));
    // The base menu's first action serves as a fixed anchor. Inserting each new entry directly
    // before it keeps them in the order of the calls: after "Dados da Granja" and then
    // "Localidades", both stand above the anchor in that order.
    QAction* sair = PopupMenu1->actions().value(0);
    // addAction appends at the end of the menu, below the anchor, so the action is taken out and
    // put back before it. The action itself is returned, which lets the caller store it in the
    // same statement.
    const auto antes = [&](QAction* a) {
        PopupMenu1->removeAction(a);
        PopupMenu1->insertAction(sair, a);
        return a;
    };
    // Adds a form entry and records it in m_itens under the form's name.
    // escondeItensForaDoContexto finds the entries by that key, so an entry that has to be hidden
    // by context must be added this way or inserted in the map by hand.
    const auto form = [&](QMenu* p, const char* texto, const char* nome) {
        QAction* a = AdicionaItemMenu(p, QString::fromUtf8(texto), QString::fromLatin1(nome));
        m_itens.insert(QString::fromLatin1(nome), a);
        return a;
    };
    antes(form(PopupMenu1, "&Dados da Granja", "fmrInfoGranja"));
    antes(form(PopupMenu1, "Localidades", "fmrCadLocalidade"));
    antes(form(PopupMenu1, "Controle de Usuários", "fmrFormControleAcesso"));
    antes(form(PopupMenu1, "A&genda", "fmrAgenda"));
    antes(PopupMenu1->addSeparator());
    miCriarGranja = antes(PopupMenu1->addAction(QStringLiteral("&Criar uma nova Granja")));
    miCriarGranja->setObjectName(QStringLiteral("mnCriarGranja"));
    // the form each entry opens as its own dialog (the menu walk reads it)
    miCriarGranja->setProperty("vdFormDialogo", QStringLiteral("fmrCadGranjaIAE"));
    connect(miCriarGranja, &QAction::triggered, this, [this] { mnCriarGranjaClick(); });
    miExcluirGranja = antes(PopupMenu1->addAction(QStringLiteral("E&xcluir uma Granja")));
    miExcluirGranja->setObjectName(QStringLiteral("mnExcluirGranja"));
    miExcluirGranja->setProperty("vdFormDialogo", QStringLiteral("fmrCadGranjaExclusao"));
    connect(miExcluirGranja, &QAction::triggered, this, [this] { mnExcluirGranjaClick(); });
    miVoltarMinhaGranja = antes(PopupMenu1->addAction(QStringLiteral("&Voltar para a minha granja")));
    miVoltarMinhaGranja->setObjectName(QStringLiteral("Voltarparaaminhagranja2"));
    connect(miVoltarMinhaGranja, &QAction::triggered, this, [this] { Voltarparaaminhagranja2Click(); });
    miEntrarDemonstracao = antes(PopupMenu1->addAction(QStringLiteral("&Entrar na Granja Demonstração")));
    miEntrarDemonstracao->setObjectName(QStringLiteral("EntrarnaGranjaDemonstrao2"));
    connect(miEntrarDemonstracao, &QAction::triggered, this, [this] { EntrarnaGranjaDemonstrao2Click(); });
    mnMudarGranja = new QMenu(QStringLiteral("Mudar de Granja"), this);
    mnMudarGranja->setObjectName(QStringLiteral("mnMudarGranja"));
    miMudarGranja = antes(mnMudarGranja->menuAction());
    PopupMenu1->insertAction(sair, miMudarGranja);
    miMudarUsuario = antes(PopupMenu1->addAction(QStringLiteral("Mudar de usuário")));
    connect(miMudarUsuario, &QAction::triggered, this, [this] { IniciaLogin(false); });
    // Hidden until ConfiguraMenuGranjas knows how many farms and users the database has and
    // whether the user is the administrator. Before a login none of these entries has a farm or
    // user to act on.
    for (QAction* a : {miCriarGranja, miExcluirGranja, miVoltarMinhaGranja, miMudarGranja, miMudarUsuario}) a->setVisible(false);

    const auto area = [&](const char* nome, const char* texto, int tag) {
        auto* popup = new QMenu(this);
        // The popup's object name comes from the button's name: "MenuManejo" gives "PopupManejo".
        // The button keeps the original name, so the two can be told apart when looked up by name.
        popup->setObjectName(QString::fromLatin1(nome).replace(QLatin1String("Menu"), QLatin1String("Popup")));
        AdicionaBotaoBarra(QString::fromLatin1(nome), QString::fromUtf8(texto), tag, popup);
        return popup;
    };
    PopupManejo = area("MenuManejo", "&Manejo", 1);
    form(PopupManejo, "&Lançamentos", "fmrManejo");
    form(PopupManejo, "&Relatórios", "fmrRelManejo");
    form(PopupManejo, "&Central de Análise", "fmrGrafManejoNovo");
    form(PopupManejo, "&Formulários de Coleta", "fmrFormulariosManejo");
    PopupFabrica = area("MenuFabrica", "Fábrica de &Ração", 2);
    // The names set here are the defaults. The module's hook runs before the entries are added, so
    // the names found in the two variables after it are the ones used both for the menu and as
    // keys in m_itens.
    QString fabricaLancamentos = QStringLiteral("fmrfabFabricaRacao"), fabricaRelatorios = QStringLiteral("fmrfabRelFabricaRacao");
    if (moduloFabrica().criacao) moduloFabrica().criacao(fabricaLancamentos, fabricaRelatorios);
    for (const auto& [texto, nome] : {std::pair{"&Lançamentos", fabricaLancamentos}, std::pair{"&Relatórios / Formulários", fabricaRelatorios}})
        m_itens.insert(nome, AdicionaItemMenu(PopupFabrica, QString::fromUtf8(texto), nome));
    popupFarmacia = area("MenuFarmacia", "Farmá&cia", 3);
    form(popupFarmacia, "&Lançamentos", "fmrFarmacia");
    form(popupFarmacia, "&Relatórios", "fmrRelFarmacia");
    form(popupFarmacia, "&Vacinas/Medicamentos", "fmrListaVacinas");
    PopupAlmoxarifado = area("MenuAlmoxarifado", "&Almoxarifado", 4);
    form(PopupAlmoxarifado, "&Lançamentos", "fmrAlmoxarifado");
    form(PopupAlmoxarifado, "&Relatórios", "fmrRelAlmoxarifado");
    PopupFinanceiro = area("MenuFinanceiro", "&Financeiro", 5);
    form(PopupFinanceiro, "&Notas de Compra e Venda", "fmrCentralNotas");
    form(PopupFinanceiro, "&Lançamentos", "fmrFinanceiro");
    form(PopupFinanceiro, "&Relatórios", "fmrRelMovFinanceira");

    // Utilities: the base gives login, SQL trace and the copies; the product adds the rest.
    for (QAction* a : PopupUtilitarios->actions()) {
        // The base entries carry the form to open in a property, so changing the property
        // redirects the entry while its text, position and handler stay as the base made them.
        const QString nome = a->property("vdFormName").toString();
        if (nome == QLatin1String("fvdFormBackUpCria")) a->setProperty("vdFormName", kFormCopia);
        else if (nome == QLatin1String("fvdFormBackUpRestaura")) a->setProperty("vdFormName", kFormRestauracao);
    }
    PopupUtilitarios->addSeparator();
    form(PopupUtilitarios, "&Emissão de Calendário", "fmrRelCalendario");
    form(PopupUtilitarios, "Reparar banco de dados", "fmrReparaDados")->setVisible(false);
    form(PopupUtilitarios, "&Suporte", "fvdFormExecutaSQL")->setVisible(false);
    PopupUtilitarios->addSeparator();
    {
        QAction* palm = PopupUtilitarios->addAction(QStringLiteral("Palm® - Relatório do sincronismo"));
        palm->setObjectName(QStringLiteral("RelatrioPALM1Click"));
        // The connection is fetched at the moment of the click, not captured when the menu is
        // built, because entering or leaving the demonstration farm can change what the main
        // connection points to.
        connect(palm, &QAction::triggered, this, [this] {
            if (TvdConnection* c = Conexao()) ImprimeRelatorioPalm(this, *c);
        });
    }
    // The partner entries show by the integrator settings and the farm's flags (ConfiguraItensIntegracao).
    const QString exportar = Traduz(QStringLiteral("Exportar dados"), QStringLiteral("EXPORTAR DADOS"));
    miEnqueteNorvia = AdicionaItemMenu(PopupUtilitarios, QStringLiteral("Enquete Norvia"), QStringLiteral("fmrFormExportador"));
    miEnqueteNorvia->setObjectName(QStringLiteral("ExportadorDadosEnqueteNorviaClick"));
    miExportacaoCentral = PopupUtilitarios->addAction(exportar + QStringLiteral(" - VANDOREL CENTRAL"));
    miExportacaoCentral->setObjectName(QStringLiteral("ExportacaoOnClick"));
    connect(miExportacaoCentral, &QAction::triggered, this, [this] { ExportacaoOnClick(); });
    miExportarOsmarin = AdicionaItemMenu(PopupUtilitarios, exportar + QStringLiteral(" - Osmarin"), QStringLiteral("fmrExportadorOsmarin"));
    miExportarOsmarin->setObjectName(QStringLiteral("fmrExportadorOsmarin"));
    miExportarSaidasPlantel =
        costura(PopupUtilitarios,
                exportar + QStringLiteral(" - ") + Traduz(QStringLiteral("Saídas do Plantel"), QStringLiteral("SAIDAS_DO_PLANTEL")),
                QStringLiteral("fmrExportadorSaidasPlantel"));
    miExportarRanking = PopupUtilitarios->addAction(exportar + QStringLiteral(" - VANDOREL"));
    miExportarRanking->setObjectName(QStringLiteral("ExportarDadosParaRankingClick"));
    connect(miExportarRanking, &QAction::triggered, this, [this] {
        // With the synchronisation integration its export window; without it the older championship export.
        if (exportarDadosParaRanking(this, Conexao())) return;
        // Reached when the synchronisation export did not take the request. Availability is tested
        // first so that a missing form gives the "function unavailable" message instead of the
        // class error abreDialogoGranja would show.
        const QString form = QStringLiteral("frkgFormExportaCentral");
        if (!FormularioDisponivel(form)) {
            MensagemInformacao(MensagemFuncaoIndisponivel());
            return;
        }
        QPointer<QDialog> f = abreDialogoGranja(form);
        if (!f) return;
        // exec runs its own event loop, in which the dialog may be destroyed, for example if it
        // deletes itself on closing. The QPointer is tested again afterwards so that it is not
        // deleted twice.
        f->exec();
        if (f) delete f.data();
    });
    miExportarBDPORC = AdicionaItemMenu(PopupUtilitarios, exportar + QStringLiteral(" - BDPORC"), QStringLiteral("fmrExportadorBDPORC"));
    miExportarBDPORC->setObjectName(QStringLiteral("fmrExportadorBDPORC"));
    m_itens.insert(QStringLiteral("fmrExportadorBDPORC"), miExportarBDPORC);
    miExportarNorvia = AdicionaItemMenu(PopupUtilitarios, exportar + QStringLiteral(" - Norvia"), QStringLiteral("fcusExportadorNorviaQalvi"));
    miExportarNorvia->setObjectName(QStringLiteral("ExportarDadosParaNorviaQalvi"));
    miIntegracaoDrevix = PopupUtilitarios->addAction(QStringLiteral("Integração Mirel - Drevix"));
    miIntegracaoDrevix->setObjectName(QStringLiteral("IntegracaoDrevixClick"));
    connect(miIntegracaoDrevix, &QAction::triggered, this, [this] { IntegracaoDrevixClick(); });
    // These depend on settings stored in the database, which are read after login. Until then they
    // stay hidden, so a partner's entry does not appear on an installation that has no use for it.
    for (QAction* a : {miEnqueteNorvia, miExportacaoCentral, miExportarOsmarin, miExportarSaidasPlantel, miExportarNorvia,
                       miIntegracaoDrevix})
        a->setVisible(false);
    // The configured language gives the first answer before login; ConfiguraItensIntegracao
    // decides again once the farm and the user are known.
    miExportarBDPORC->setVisible(LeIdiomaConfigurado() == QLatin1String("10"));
    costura(PopupUtilitarios, QStringLiteral("Suporte Remoto Vandorel"), QStringLiteral("nmSuporteRemotoClick"))
        ->setVisible(Plataforma::ConectadoInternet());
    PopupUtilitarios->addSeparator();
    form(PopupUtilitarios, "Sobre", "fmrSobre");

    // The window's own pop-up: the calendar kind, applied by the timer.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // An action group is exclusive by default, so checking one calendar unchecks the other and
    // exactly one of the two stays marked.
    auto* grupo = new QActionGroup(PopupMenu2);
    calGregoriano = PopupMenu2->addAction(QStringLiteral("Calendário Gregoriano"));
    calCorrido = PopupMenu2->addAction(QStringLiteral("Calendário Corrido"));
    for (QAction* a : {calGregoriano, calCorrido}) {
        a->setCheckable(true);
        grupo->addAction(a);
    }
    calGregoriano->setChecked(true);
    // The click only records the choice in ContextoGranja. Timer1Timer notices the difference from
    // vdAplicacao within about a second and then saves it, recalculates the dashboard and repaints
    // the windows. triggered is used because setChecked does not emit it, so CarregaDadosGranja
    // can mark the right entry without counting as a user's choice.
    connect(calGregoriano, &QAction::triggered, this,
            [] { ContextoGranja.flCalendario = QStringLiteral("G"); });
    connect(calCorrido, &QAction::triggered, this,
            [] { ContextoGranja.flCalendario = QStringLiteral("S"); });

    // Intervals are in milliseconds: the user's last access is written once a minute, and the
    // title, pending sends and calendar choice are looked at once a second.
    TimerUsuarioConectado.setInterval(60000);
    connect(&TimerUsuarioConectado, &QTimer::timeout, this, &TfmrMenu::AtualizaUsuarioConectado);
    Timer1.setInterval(1000);
    // The sender asks the window about the internet, so a replacement set in OnConectadoInternet
    // holds for the sending of data as well as for the feed and the exports.
    EnvioDados.ConectadoInternet = [this] { return conectadoInternet(); };
    connect(&Timer1, &QTimer::timeout, this, &TfmrMenu::Timer1Timer);

    // The empty work area: a soft gradient with the product's name.
    QPixmap fundo(1600, 1000);
    {
        // The inner block ends the painter before the pixmap is handed to the work area. A pixmap
        // should not be used or copied while a painter is still active on it.
        QPainter p(&fundo);
        QLinearGradient g(0, 0, 0, fundo.height());
        g.setColorAt(0, QColor(0xF4, 0xF7, 0xFC));
        g.setColorAt(1, QColor(0xDD, 0xE6, 0xF5));
        p.fillRect(fundo.rect(), g);
        QFont f(QStringLiteral("Arial"), 54, QFont::Bold);
        p.setFont(f);
        p.setPen(QColor(42, 75, 238, 40));
        p.drawText(QRect(0, 260, 1100, 200), Qt::AlignCenter, QStringLiteral("VANDOREL Mirel"));
        p.setFont(QFont(QStringLiteral("Arial"), 16));
        p.setPen(QColor(42, 75, 238, 90));
        p.drawText(QRect(0, 400, 1100, 60), Qt::AlignCenter, QStringLiteral("Gestão de granjas de suínos"));
    }
    AreaMDI()->setBackground(fundo);
    // The dashboard frame fills the side panel once it is created.
    auto* painel = new QVBoxLayout(pnPainelCentral);
    painel->setContentsMargins(0, 0, 0, 0);
    painel->setSpacing(0);

    // The partner's logo on the top strip, shown by the integrator settings.
    imgParceiro = new QLabel(PanelTop);
    imgParceiro->setObjectName(QStringLiteral("imgParceiro"));
    imgParceiro->hide();
    // The file's presence is read once, when the window is built, and marks a customer's
    // installation. It influences the first-run options, the outcome of a cancelled farm creation
    // and whether the demonstration entry is offered.
    m_formCustom = QFileInfo::exists(Pastas::ArquivoDados(QStringLiteral("form.custom")));

    MostraNomeSistema();
    MostraInformacoesSistema();
    resize(1024, 700);
}

QString TfmrMenu::PegaVersao() const { return NumeroReleasePrograma(); }

namespace {
// The factory lives in a function-local static so that it can be set before the window exists and
// whatever the order in which the program's globals are built. The other hooks below follow the
// same pattern: empty until the matching Define function fills them.
std::function<TPainelMenu*(QWidget*)>& criaPainel() {
    static std::function<TPainelMenu*(QWidget*)> cria;
    return cria;
}
// One-way signal from the analysis centre to the window. GraficosFechados raises it without
// needing a pointer to the window, and Timer1Timer lowers it at its next tick and expands the
// dashboard.
bool& graficosFechados() {
    static bool fechados = false;
    return fechados;
}
}  // namespace

void DefinePainelMenu(std::function<TPainelMenu*(QWidget* dono)> cria) { criaPainel() = std::move(cria); }
void GraficosFechados() { graficosFechados() = true; }

// The frame is created and refreshed before the base shows the panel, so the panel does not appear
// empty. With too little screen resolution the panel is hidden instead and no frame is created.
void TfmrMenu::MostraPainel() {
    if (!ResolucaoSuficiente()) {
        EscondePainel();
        return;
    }
    AposMostrarPainel();
    AtualizaPainel();
    TfvdFormMenu2002::MostraPainel();
    // No frame exists when no factory was set or the factory returned null; the panel then keeps
    // the width the base gave it.
    if (m_painel) {
        // the frame decides the panel's width (expanded or its collapsed strip)
        pnPainelCentral->setFixedWidth(m_painel->Janela()->width());
        DefineLarguraPainel(m_painel->Janela()->width());
    }
}

// Creates the frame at most once per farm or user: a second call returns at once while m_painel is
// set. After liberaPainel the next MostraPainel builds a new one, which is how a farm switch gets
// a dashboard with its own data.
void TfmrMenu::AposMostrarPainel() {
    if (m_painel || !criaPainel()) return;
    m_painel = criaPainel()(pnPainelCentral);
    if (!m_painel) return;
    QWidget* w = m_painel->Janela();
    w->setObjectName(QStringLiteral("frmPainelMirel"));
    w->move(0, 0);
    pnPainelCentral->layout()->addWidget(w);
}

void TfmrMenu::EscondePainel() {
    TfvdFormMenu2002::EscondePainel();
    // Lets the hiding be painted before the caller's next, possibly long, step. User input is held
    // back so that no click is handled in between.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfmrMenu::AtualizaPainel() {
    if (m_painel) m_painel->AtualizaPainel();
}

// Frees the dashboard in a fixed order: a running calculation is told to stop, m_painel is
// cleared, then the widget is deleted. Clearing the pointer first means that code reached during
// the deletion finds no dashboard rather than one half destroyed. With no dashboard the call does
// nothing.
void TfmrMenu::liberaPainel() {
    if (!m_painel) return;
    if (m_painel->Calculando()) m_painel->LiberaCalculoPainel();
    QWidget* w = m_painel->Janela();
    m_painel = nullptr;
    // The remembered collapse belonged to the frame being freed. Left set, it would make
    // Timer1Timer expand the next farm's frame when the analysis centre closes.
    m_recolhidoParaAnalise = false;
    delete w;
}

// The dashboard holds figures of the user and farm that are being left, so it is freed rather than
// refreshed. It is expanded first, so a collapse made for the previous user is undone before the
// frame goes.
void TfmrMenu::AposTrocarUsuario() {
    if (!m_painel) return;
    m_painel->SetPainelRecolhido(false);
    liberaPainel();
}

// Covers a window destroyed without passing through closeEvent. When closeEvent has already
// recorded the logout, m_saidaRegistrada makes this call return at once.
TfmrMenu::~TfmrMenu() { RegistraSaida(); }

// Adds an entry whose click only reports that the function is unavailable, and notes its name so
// that Costuras can list such entries. It is not put in m_itens, so the context rules do not touch
// it.
QAction* TfmrMenu::costura(QMenu* popup, const QString& texto, const QString& nome) {
    QAction* a = popup->addAction(texto);
    a->setObjectName(nome);
    m_costuras << nome;
    // The subsystem behind this entry is not part of this build.
    connect(a, &QAction::triggered, this, [] { MensagemInformacao(MensagemFuncaoIndisponivel()); });
    return a;
}

QStringList TfmrMenu::Costuras() const { return m_costuras; }

// Asked before a form opens; false cancels the opening. The analysis centre is checked first
// because it needs room and pushes the dashboard aside, then availability is checked, with extra
// preparation for the restore form. A form that is unavailable and also refused to the user
// returns true, so the base goes on to its own access refusal and the user is not told that
// something he may not open is missing.
bool TfmrMenu::AntesDeAbrirFormulario(const QString& nomeForm) {
    if (RetornaNomeFormMapeado(nomeForm) == QLatin1String("fmrGrafManejoNovo") &&
        TRegistroFormularios::Registrada(QStringLiteral("TfmrGrafManejoNovo"))) {
        // The measure is the window's own width, so a narrow window on a large screen is refused
        // too: 900 pixels is refused, 901 is accepted.
        if (width() <= 900) {
            MensagemInformacao(MensagemCentralAnaliseResolucao());
            return false;
        }
        // The analysis centre takes the screen: the dashboard steps aside until it closes.
        graficosFechados() = false;
        m_recolhidoParaAnalise = false;
        // The collapse is remembered only when it was made here. A dashboard the user had already
        // collapsed, or one that is hidden, is left as it is and does not expand by itself when
        // the analysis centre closes.
        if (m_painel && !pnPainelCentral->isHidden() && !m_painel->PainelRecolhido()) {
            m_painel->SetPainelRecolhido(true);
            m_recolhidoParaAnalise = true;
        }
    }
    if (FormularioDisponivel(nomeForm)) {
        if (nomeForm == kFormRestauracao) {
            // Nothing else may hold the database while a copy replaces it.
            AreaMDI()->closeAllSubWindows();
            Timer1.stop();
            TimerUsuarioConectado.stop();
            // Clears the mark of an earlier restore, so that AposAbrirFormulario reacts to what
            // happens in this opening and not to an older one.
            DefineRestauracaoRealizada(false);
        }
        return true;
    }
    if (!PodeAbrirFormulario(nomeForm)) return true;  // the access refusal comes first
    MensagemInformacao(MensagemFuncaoIndisponivel());
    return false;
}

// Second half of the restore handling begun in AntesDeAbrirFormulario. A completed restore leads
// to a new login, since the users may have changed; a cancelled one resumes the timers.
void TfmrMenu::AposAbrirFormulario(const QString& nomeForm) {
    if (nomeForm != kFormRestauracao) return;
    if (RestauracaoRealizada()) {
        ReloginAposRestauracao();
        return;
    }
    // The timers were stopped before the form opened. They resume only if somebody was logged in;
    // otherwise AposLogin starts them later.
    if (!m_cdUsuario.isEmpty() && !LoginPendente()) {
        Timer1.start();
        TimerUsuarioConectado.start();
    }
}

void TfmrMenu::contextMenuEvent(QContextMenuEvent* e) { PopupMenu2->popup(e->globalPos()); }

// Answers whether the program may work with the open database. With no connection it returns true,
// because there is no version to compare and the login has to deal with that case. Besides the
// first show, it runs after a restore and on entering the demonstration farm, since each of these
// can bring in a database of another version.
bool TfmrMenu::VerificaVersaoBanco() {
    TvdConnection* c = Conexao();
    if (!c || !c->Connected()) return true;
    TVerificacaoVersaoBanco v;
    v.versaoPrograma = PegaVersao();
    // An administrator is offered the update the installation report's answer carries.
    v.ofertaAtualizacao = [this](const QString& versaoBanco) {
        const TPerguntaAtualizarVersao& pergunta = PerguntaAtualizarVersaoDefinida();
        if (!pergunta || !EnvioDados.UsuarioAdministrador || !EnvioDados.UsuarioAdministrador()) return false;
        if (!EnvioDados.IniciaEnvioDados(false)) return false;
        const std::unique_ptr<IThreadEnvioDados> thread = EnvioDados.RetiraThread();
        return pergunta(AguardaRespostaEnvio(*thread), versaoBanco);
    };
    return v.Verifica(*c) == TResultadoVersaoBanco::Liberado;
}

// Decides what the user meets first. The version check runs once per window, at the first show.
// When a check fails or a dialog takes over, QMainWindow's handler is called directly, so the base
// menu's own show handling is skipped; the base handler runs only when nothing else stands before
// the login.
void TfmrMenu::showEvent(QShowEvent* e) {
    if (!m_versaoVerificada) {
        // Marked before the check, not after, because the check may show messages and a show event
        // arriving meanwhile must not start it a second time.
        m_versaoVerificada = true;
        if (!VerificaVersaoBanco()) {
            QMainWindow::showEvent(e);
            // The version was refused, so the connection is closed before the program is asked to
            // end and nothing further reaches this database.
            if (TvdConnection* c = Conexao()) c->Close();
            if (OnEncerrar) OnEncerrar();
            return;
        }
        // A database without farms: the first-run options or the first farm come before any login.
        if (LoginPendente() && !VerificaEntradaInicial()) {
            QMainWindow::showEvent(e);
            return;
        }
    }
    if (LoginPendente() && !m_senhaVerificada && abreSenhaAdministrador()) {
        QMainWindow::showEvent(e);
        return;
    }
    TfvdFormMenu2002::showEvent(e);
}

// Returns true when the password dialog took over, in which case the dialog itself continues to
// the login, and false when the caller should go on. The dialog is opened without blocking, so the
// show event that led here can finish.
bool TfmrMenu::abreSenhaAdministrador() {
    // A new database: the administrator sets a password before anyone logs in.
    TvdConnection* c = Conexao();
    if (!c || !c->Connected()) return false;
    // Set as soon as a connected database is there to ask, so the question is put once per window
    // even if the query fails. A missing connection leaves it unset and a later call tries again.
    m_senhaVerificada = true;
    bool semSenha = false;
    try {
        semSenha = AdministradorSemSenha(*c);
    } catch (const std::exception& ex) {
        // On failure semSenha stays false and the ordinary login follows: without an answer the
        // window does not offer to set a new password.
        GravaLogSQL(QStringLiteral("AdministradorSemSenha: ") + MensagemDaExcecao(ex));
    }
    if (!semSenha) return false;
    auto* f = new TfmrSenhaAdministrador(*c, this);
    f->setAttribute(Qt::WA_DeleteOnClose);
    connect(f, &QDialog::finished, this, [this](int r) {
        if (r != QDialog::Accepted) {
            if (OnEncerrar) OnEncerrar();
            return;
        }
        // the first login proposes the administrator whose password was just set (user 0)
        if (LeIniSistema(QStringLiteral("Identificacao"), QStringLiteral("Usuario")).trimmed().isEmpty())
            GravaIniSistema(QStringLiteral("Identificacao"), QStringLiteral("Usuario"), QStringLiteral("0"));
        IniciaLogin(true);
    });
    f->open();
    return true;
}

// Common exit of the first-run dialogs: once a farm exists, the password step comes before the
// login, as it does at a normal start.
void TfmrMenu::continuaEntrada() {
    if (!abreSenhaAdministrador()) IniciaLogin(true);
}

// Keeps the two holders of the current farm in step. vdAplicacao supplies the code and name to
// menus, logs and exports, while ContextoGranja is what the loading routines fill, so changing
// just one would mix two farms. The farm's data is not loaded here; call CarregaDadosGranja
// afterwards.
void TfmrMenu::DefineEmpresa(const QString& cdEmpresa, const QString& nmEmpresa) {
    vdAplicacao.SetEmpresa(cdEmpresa);
    vdAplicacao.SetNomeEmpresa(nmEmpresa);
    DefineEmpresaGlobais(ContextoGranja, cdEmpresa);
}

namespace {
std::function<void(TvdConnection&)>& preparoGranja() {
    static std::function<void(TvdConnection&)> preparo;
    return preparo;
}
}  // namespace

void DefinePreparoGranja(std::function<void(TvdConnection&)> preparo) { preparoGranja() = std::move(preparo); }

namespace {
std::function<void(TvdConnection&)>& copiaDiaria() {
    static std::function<void(TvdConnection&)> copia;
    return copia;
}
}  // namespace

void DefineCopiaDiaria(std::function<void(TvdConnection&)> copia) { copiaDiaria() = std::move(copia); }

namespace {
std::function<void(TvdConnection&)>& traducaoBanco() {
    static std::function<void(TvdConnection&)> traducao;
    return traducao;
}
}  // namespace
void DefineTraducaoBanco(std::function<void(TvdConnection&)> traducao) { traducaoBanco() = std::move(traducao); }

namespace {
std::function<void(TvdConnection&, const QString&, QWidget*)>& importacaoCadastros() {
    static std::function<void(TvdConnection&, const QString&, QWidget*)> importacao;
    return importacao;
}
}  // namespace
void DefineImportacaoCadastrosCentral(std::function<void(TvdConnection&, const QString&, QWidget*)> importacao) {
    importacaoCadastros() = std::move(importacao);
}
namespace {
std::function<void(TvdConnection&, QWidget*)>& exportacaoRanking() {
    static std::function<void(TvdConnection&, QWidget*)> exportacao;
    return exportacao;
}
}  // namespace
void DefineExportacaoRanking(std::function<void(TvdConnection&, QWidget*)> exportacao) { exportacaoRanking() = std::move(exportacao); }

namespace {
// Two separate hooks for the automatic export: the first says whether an export is due, the second
// carries it out when a synchronisation system is set up.
std::function<bool(TvdConnection&, const TEntradaExportacaoPendente&)>& exportacaoPendente() {
    static std::function<bool(TvdConnection&, const TEntradaExportacaoPendente&)> pendente;
    return pendente;
}
std::function<void(TvdConnection&, const TPassosExportacao&, const TGranjaExportacao&, const QDate&)>& exportacaoAutomaticaSync() {
    static std::function<void(TvdConnection&, const TPassosExportacao&, const TGranjaExportacao&, const QDate&)> exportacao;
    return exportacao;
}
}  // namespace
void DefineExportacaoPendente(std::function<bool(TvdConnection&, const TEntradaExportacaoPendente&)> pendente) {
    exportacaoPendente() = std::move(pendente);
}
void DefineExportacaoAutomaticaSync(
    std::function<void(TvdConnection&, const TPassosExportacao&, const TGranjaExportacao&, const QDate&)> exportacao) {
    exportacaoAutomaticaSync() = std::move(exportacao);
}

// What the window knows after login decides, through the central export's rules, whether an export is due.
static bool exportacaoPendentePadrao(TvdConnection* c, bool internet) {
    // Without a connection or without the hook nothing is due, and the integration tables are not
    // queried at all.
    if (!c || !exportacaoPendente()) return false;
    TEntradaExportacaoPendente e;
    e.hoje = HojePrograma();
    e.internet = internet;
    // The call gives two results: whether there are integration systems and, through the last
    // argument, their names, written into the same structure.
    e.sistemasIntegracao = RetornaSistemasIntegracao(*c, -1, e.nomesSistemas);
    e.cdEmpresa = vdAplicacao.GetEmpresa();
    e.flSPS = ContextoGranja.flSPS;
    return exportacaoPendente()(*c, e);
}

// True when the synchronisation export window took the request.
static bool exportarDadosParaRanking(QWidget* dono, TvdConnection* c) {
    // The tests go from cheap to costly: the integration query runs only with a connection and an
    // export window to open. A false result tells the menu entry to try the older championship
    // export.
    QString nomes;
    if (c && exportacaoRanking() && RetornaSistemasIntegracao(*c, -1, nomes)) {
        exportacaoRanking()(*c, dono);
        return true;
    }
    return false;
}

void DefineModuloFabrica(TModuloFabricaMenu modulo) { moduloFabrica() = std::move(modulo); }

namespace {
std::function<TBancoRestaurado(QWidget*)>& restauracaoGeral() {
    static std::function<TBancoRestaurado(QWidget*)> restauracao;
    return restauracao;
}
}  // namespace

void DefineRestauracaoGeral(std::function<TBancoRestaurado(QWidget*)> restauracao) { restauracaoGeral() = std::move(restauracao); }

// Loads the farm set by DefineEmpresa, in an order that matters: factory settings, farm settings
// into ContextoGranja, the dashboard decision that depends on them, the module's preparation, the
// week table and finally the calendar. Each loading step catches its own errors, so a failure in
// the factory module is logged and the farm still opens.
void TfmrMenu::CarregaDadosGranja() {
    TvdConnection* c = Conexao();
    if (!c) return;
    if (moduloFabrica().carregaGranja) {
        try {
            moduloFabrica().carregaGranja(*c);
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("CarregaConfiguracaoFabrica: ") + MensagemDaExcecao(e));
        }
    }
    // The leading :: selects the free function that fills ContextoGranja; inside this method the
    // plain name would find the method itself, which takes no arguments.
    try {
        ::CarregaDadosGranja(*c, ContextoGranja, VerificaTraducaoLigada());
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("CarregaDadosGranja: ") + MensagemDaExcecao(e));
    }
    // A database that turned the dashboard off frees it at once.
    if (!ContextoGranja.flPainelVisivel) liberaPainel();
    // Every way into a farm passes here (login, farm switch, demonstration and back).
    if (preparoGranja()) {
        try {
            preparoGranja()(*c);
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("PreparoGranja: ") + MensagemDaExcecao(e));
        }
    }
    atualizaSemanasCalendario(*c, this);
    // Read after the farm is loaded, because the calendar kind is a setting of the farm. It goes
    // both to the menu mark and to vdAplicacao, whose value Timer1Timer compares with the user's
    // choice; left out of step, they would look like a change of calendar just after the farm
    // opens.
    const QChar tipo = ContextoGranja.TipoCalendario();
    (tipo == QLatin1Char('S') ? calCorrido : calGregoriano)->setChecked(true);
    vdAplicacao.SetTipoCalendario(tipo);
}

// The login form hands over the farm through dynamic properties, so this window needs no knowledge
// of the form's class. An empty code means no farm was chosen, and the current one then stays
// loaded.
void TfmrMenu::AposFormLogin(QDialog* formLogin) {
    if (!formLogin) return;
    const QString cd = formLogin->property("cdEmpresa").toString();
    if (cd.isEmpty()) return;
    DefineEmpresa(cd, formLogin->property("nmEmpresa").toString());
    CarregaDadosGranja();
}

// Only hides entries and does not show them, so it has to run after the access rights have been
// applied, as MudaDeGranja does. Calling it first would let the rights bring back what the context
// forbids. An entry missing from m_itens is skipped.
void TfmrMenu::escondeItensForaDoContexto() {
    // The demonstration database has its own single farm to write into, so the rule for all farms
    // together is not applied there.
    const bool consolidado = ContextoGranja.Consolidado() && !EmDemonstracao();
    // Entries that write into one farm make no sense on all farms at once.
    for (const char* nome : {"fmrCadLocalidade", "fmrManejo", "fmrFormulariosManejo", "fmrfabFabricaRacao", "fmrFarmacia",
                             "fmrListaVacinas", "fmrAlmoxarifado", "fmrFinanceiro", "fmrCentralNotas", "fmrFormControleAcesso"})
        if (QAction* a = m_itens.value(QString::fromLatin1(nome)); a && consolidado) a->setVisible(false);
    // The data repair works on Access files only; the access rights alone would show it.
    if (QAction* a = m_itens.value(QStringLiteral("fmrReparaDados")); a && Sessao().tipoBanco != TvdDBType::vddbtypeMSAccess)
        a->setVisible(false);
    // The support console runs any statement on the database: the administrator's alone.
    if (QAction* a = m_itens.value(QStringLiteral("fvdFormExecutaSQL")); a && !vdAplicacao.SuperUsuario()) a->setVisible(false);
}

// Completes a login, whether ordinary or of the demonstration farm. Menus, translation, integrator
// settings, registrations, session and dashboard come first; the one-second timer, the feed, the
// automatic export and the data sending come last, when the farm is fully set up. Most optional
// steps catch their errors, so one of them failing does not stop the login.
void TfmrMenu::AposLogin(const QString& cdUsuario, const QString& status) {
    TfvdFormMenu2002::AposLogin(cdUsuario, status);
    m_cdUsuario = cdUsuario;
    // Opens a new period for which a logout is owed. RegistraSaida sets the flag once it has dealt
    // with the logout, so it acts once per login.
    m_saidaRegistrada = false;
    // The arguments are given in one arg call, which replaces the markers in a single pass. With
    // chained calls a farm name containing "%3" would be taken for a marker.
    GravaLogSQL(QStringLiteral("Novo Login\r\nUsuário: %1 - %2\r\nGranja : %3 - %4")
                    .arg(cdUsuario, lbUsuarioLogado->text(), vdAplicacao.GetEmpresa(), vdAplicacao.GetNomeEmpresa()));
    TimerUsuarioConectado.start();
    // The monitor is created at the first login and reused afterwards, so changing user does not
    // leave a second one reporting. A computer without a battery gets the object but it is not
    // started.
    if (!m_bateria) {
        m_bateria = new TvdMonitorBateriaPC(this);
        m_bateria->OnVerificaBateria = [this](TvdMonitorBateriaPC& m) {
            VerificaBateria(m.RetornaPercentualBateria(), m.LigadoTomada());
        };
    }
    if (m_bateria->PossuiBateria()) m_bateria->Inicia();
    // The demonstration's own user and farm are not the user's: the next login proposes the user's.
    if (!EmDemonstracao()) {
        GravaIniSistema(QStringLiteral("Identificacao"), QStringLiteral("Usuario"), cdUsuario);
        GravaIniSistema(QStringLiteral("Identificacao"), QStringLiteral("Empresa"), vdAplicacao.GetEmpresa());
    }
    escondeItensForaDoContexto();
    // Runs before the integrator settings are read and the farm menu is filled.
    if (TvdConnection* c = Conexao(); c && traducaoBanco()) {
        try {
            traducaoBanco()(*c);
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("AposLogin: ") + MensagemDaExcecao(e));
        }
    }
    // The integrator settings decide whether the demonstration entry shows, so they come first.
    CarregaConfiguracaoIntegradora();
    // the central's registrations belong to the user's own farms, never to the demonstration
    if (TvdConnection* c = Conexao(); c && importacaoCadastros() && !EmDemonstracao()) {
        // An EAbortSilencioso ends the import without log or message. Other errors are logged and
        // shown, and the login goes on in both cases.
        try {
            importacaoCadastros()(*c, m_integradora.nmIntegradora, this);
        } catch (const EAbortSilencioso&) {
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("ImportacaoCadastrosCentral: ") + MensagemDaExcecao(e));
            MensagemErro(MensagemDaExcecao(e));
        }
    }
    ConfiguraMenuGranjas(EmDemonstracao());
    if (vdDataModule) {
        try {
            // The connection session was registered before the user was known, so the user is
            // added to it now. The clean-up of leftover work tables needs the same defined session
            // and is skipped without it.
            if (SessaoConexaoDefinida()) {
                GravaUsuarioSessaoConexao(cdUsuario);
                // the work tables this user's ended runs left behind
                SessaoTabTemp().ApagaObjetosTemporarios(cdUsuario);
            }
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("AposLogin: ") + MensagemDaExcecao(e));
        }
    }
    // Entering the demonstration farm shows the dashboard itself once this method returns, so it
    // is left alone here.
    if (!EmDemonstracao()) {
        if (painelPermitido()) MostraPainel();
        else EscondePainel();
    }
    // The timer starts after the menus, session and dashboard are ready, because its tick touches
    // the title, the dashboard and the database.
    panelMenu->setEnabled(true);
    Timer1.start();
    if (conectadoInternet())
        TRecebeFeedPortal::Inicia(EnderecoFeedPortal(VerificaTraducaoLigada()), CaminhoArquivoFeedPortal());
    // The order matters: the partner entries are settled before the automatic export, which in one
    // of its cases triggers the export entry of the same menu.
    ConfiguraItensIntegracao();
    VerificaExportacaoAutomatica();
    IniciaEnvioDadosPadrao();
}

// Rebuilds the farm submenu from the database and decides which farm entries show. It runs at
// login, on entering the demonstration and after a farm is deleted, so the submenu is emptied
// first or farms would appear twice. In the demonstration nothing is queried and the counters stay
// at zero.
void TfmrMenu::ConfiguraMenuGranjas(bool demonstracao) {
    TvdConnection* c = Conexao();
    mnMudarGranja->clear();
    int granjas = 0;
    bool variosUsuarios = false;
    if (c && !demonstracao) {
        try {
            // the farms the login offers: never the model farm 0
            QSqlQuery q = c->Executa(RetornaGranjas(false) + QStringLiteral("\nORDER BY cdEmpresa"));
            while (q.next()) {
                const QString cd = q.value(QStringLiteral("cdEmpresa")).toString();
                const QString nome = q.value(QStringLiteral("nmEmpresa")).toString().trimmed();
                ++granjas;
                // Qt takes "&" in an action's text as a shortcut mark, so it is removed from the
                // caption: farm 3 named "Boa Vista & Filhos" is listed without the sign. The click
                // handler keeps the unchanged name, which then becomes the current farm's name.
                QAction* a = mnMudarGranja->addAction(cd + QStringLiteral(" - ") + QString(nome).remove(QLatin1Char('&')));
                a->setData(cd);
                connect(a, &QAction::triggered, this, [this, cd, nome] { MudaDeGranja(cd, nome); });
            }
            QSqlQuery u = c->Executa(QStringLiteral("SELECT COUNT(*) FROM evdUsuario"));
            // The query counts the rows of the user table; with a single user there is nobody to
            // change to and the entry stays hidden.
            variosUsuarios = u.next() && u.value(0).toInt() > 1;
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("ConfiguraMenuGranjas: ") + MensagemDaExcecao(e));
        }
    }
    // A switch needs at least two farms, so one farm hides the submenu. If the query failed, the
    // farms read before the error still count.
    miMudarGranja->setVisible(!demonstracao && granjas > 1);
    miMudarUsuario->setVisible(!demonstracao && variosUsuarios);
    miCriarGranja->setVisible(!demonstracao && vdAplicacao.SuperUsuario());
    miExcluirGranja->setVisible(!demonstracao && vdAplicacao.SuperUsuario());
    // Integrators' and customers' installations have no demonstration farm.
    miEntrarDemonstracao->setVisible(!demonstracao && !m_integradora.configurada && !m_formCustom);
    // m_granjasUsuario was taken from the user's database on entering the demonstration, because
    // the database open now cannot tell. With zero there is no farm to go back to and the entry is
    // hidden.
    miVoltarMinhaGranja->setVisible(demonstracao && m_granjasUsuario > 0);
}

// Two conditions must hold: the farm's setting keeps the dashboard on, and the user is the
// administrator or has the right to it. Turning it off for the farm therefore hides it from the
// administrator as well.
bool TfmrMenu::painelPermitido() const {
    return ContextoGranja.flPainelVisivel &&
           (vdAplicacao.SuperUsuario() || AcessoPermitido(QStringLiteral("frmPainelMirel-P")));
}

// Changes the farm without a new login and returns false if the user has no access to it.
// Dashboard and windows go first because they show the previous farm's data. After that the farm
// is set and loaded, then the title, rights and context rules are applied again, since all of them
// depend on the farm.
bool TfmrMenu::MudaDeGranja(const QString& cdEmpresa, const QString& nmEmpresa) {
    TvdConnection* c = Conexao();
    AposTrocarUsuario();
    AreaMDI()->closeAllSubWindows();
    if (c && cdEmpresa != QLatin1String("0") && !vdAplicacao.SuperUsuario()) {
        // Starts as refused, so a query that fails denies the switch. The administrator and farm
        // code 0 skip the question.
        bool pode = false;
        try {
            pode = RetornaGranjasUsuario(*c, vdAplicacao.GetcdUsuario(), vdConfigAplicacao.cdSistema, cdEmpresa);
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("MudaDeGranja: ") + MensagemDaExcecao(e));
        }
        if (!pode) {
            MensagemInformacao(msg_aUsuarioSemAcessoGranja);
            return false;  // the previous farm stays current
        }
    }
    DefineEmpresa(cdEmpresa, nmEmpresa);
    CarregaDadosGranja();
    MostraNomeSistema();
    AplicaAcessos();
    escondeItensForaDoContexto();
    // Noted only after the switch has succeeded, so the next login proposes the farm really in use
    // and not one that was refused.
    GravaIniSistema(QStringLiteral("Identificacao"), QStringLiteral("Empresa"), cdEmpresa);
    // the frame was freed with the previous farm: the new farm gets its own
    if (!pnPainelCentral->isHidden()) {
        if (painelPermitido()) MostraPainel();
        else EscondePainel();
    }
    return true;
}

void TfmrMenu::AtualizaUsuarioConectado() {
    TvdConnection* c = Conexao();
    if (!c || m_cdUsuario.isEmpty()) return;
    bool ok = false;
    // The code must be numeric to be written into the statement. With a code that is not a number
    // nothing is updated, and the next tick meets the same condition.
    const int cd = m_cdUsuario.toInt(&ok);
    if (!ok) return;
    try {
        c->ExecutaComando(QStringLiteral("UPDATE evdUsuario SET dtUltimoAcesso = CURRENT_TIMESTAMP, flLogado = 'S' "
                                         "WHERE cdUsuario = ") + QString::number(cd));
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("AtualizaUsuarioConectado: ") + MensagemDaExcecao(e));
    }
}

// The one-second tick. It refreshes the title, expands the dashboard after the analysis centre
// closes and lets pending data be sent; the rest of the method runs just when the calendar choice
// has changed.
void TfmrMenu::Timer1Timer() {
    MostraNomeSistema();
    // The analysis centre closed: the dashboard collapsed for it expands again.
    if (graficosFechados()) {
        graficosFechados() = false;
        // Expands only a dashboard that was collapsed on opening the analysis centre and still
        // exists. The remembered state is cleared either way, so it cannot act on a later closing.
        if (m_recolhidoParaAnalise && m_painel) m_painel->SetPainelRecolhido(false);
        m_recolhidoParaAnalise = false;
    }
    EnvioDados.VerificaEnvioDados();
    TGlobaisGranja& g = ContextoGranja;
    // Any value other than "S", including an empty one, counts as "G", so the comparison with
    // vdAplicacao is between two valid kinds.
    const QChar escolhido = g.flCalendario == QLatin1String("S") ? QLatin1Char('S') : QLatin1Char('G');
    if (escolhido == vdAplicacao.TipoCalendario()) return;
    // Changed before the database is written. If the update fails, the next tick finds both values
    // equal and does not repeat the attempt and its log entry each second; the choice then holds
    // for this session but is not stored.
    vdAplicacao.SetTipoCalendario(escolhido);
    bool ok = false;
    const int cd = g.cdEmpresa.toInt(&ok);
    if (TvdConnection* c = Conexao(); c && ok) {
        try {
            c->ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flCalendario = '%1' WHERE cdEmpresa = %2")
                                  .arg(escolhido)
                                  .arg(cd));
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("Timer1Timer: ") + MensagemDaExcecao(e));
        }
    }
    if (m_painel) m_painel->CalculaPeriodo();
    // Open windows redraw their dates in the new calendar.
    for (QWidget* w : findChildren<QWidget*>()) w->update();
}

// Acts on what AvaliaBateria decides. At 12% the user gets the low-battery message; at 5% on
// battery just the closing message and the countdown; at 7% on battery both messages, one after
// the other.
void TfmrMenu::VerificaBateria(int percentual, bool naTomada) {
    const TAvisoBateria a = AvaliaBateria(percentual, naTomada);
    if (!a.aviso && !a.fecha) return;
    // Stopped before the messages, so that a new reading does not open another message while one
    // is still waiting for the user. AposLogin starts the monitor again.
    if (m_bateria) m_bateria->Para();
    if (a.aviso) MensagemInformacao(msg_BateriaAcabando);
    if (a.fecha) {
        MensagemInformacao(msg_FechandoSemBateria);
        // The program closes on its own after 30 seconds, unless the user closes it first.
        if (!m_formTimer) {
            m_formTimer = new TfvdFormTimer(this);
            // OnEncerrar is tested when the time runs out, not now, so a handler set or removed
            // during the countdown is respected.
            m_formTimer->OnEncerrar = [this] {
                if (OnEncerrar) OnEncerrar();
            };
            m_formTimer->Tempo = 30;
            m_formTimer->Inicia();
            m_formTimer->show();
        }
    }
}

// Records the user's logout and ends the connection session. The destructor, closeEvent and the
// return from the demonstration all come here, and the flag makes repeated calls harmless. It
// needs the database where the user logged in to be still open, so it must run before the
// connection is swapped.
void TfmrMenu::RegistraSaida() {
    if (m_saidaRegistrada || m_cdUsuario.isEmpty()) return;
    // Set before the database is touched: if the write fails it is logged, and the destructor does
    // not try again on a connection that may already be gone.
    m_saidaRegistrada = true;
    TimerUsuarioConectado.stop();
    Timer1.stop();
    TvdConnection* c = Conexao();
    if (!c || !c->Connected()) return;
    try {
        RegistraSaidaUsuario(*c, m_cdUsuario);
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("RegistraSaida: ") + MensagemDaExcecao(e));
    }
    // In its own try, so that an error in writing the user's logout does not keep the connection
    // session from being ended.
    try {
        if (vdDataModule && SessaoConexaoDefinida()) FinalizaSessaoConexao();
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("RegistraSaida: ") + MensagemDaExcecao(e));
    }
}

// Order of closing: logout, dashboard calculation, daily copy, battery monitor, then the base. The
// copy comes after the logout so that it contains it, and after the calculation was told to stop
// so that both do not compete for the database.
void TfmrMenu::closeEvent(QCloseEvent* e) {
    RegistraSaida();
    // a calculation still running is told to stop before the connection goes
    if (m_painel && m_painel->Calculando()) m_painel->LiberaCalculoPainel();
    if (copiaDiaria() && !m_copiaDiariaFeita && !EmDemonstracao()) {
        // Set before the copy starts, so that a second close event does not start another one. In
        // the demonstration there is no copy, as the open file is not the user's.
        m_copiaDiariaFeita = true;
        if (TvdConnection* c = Conexao(); c && c->Connected()) copiaDiaria()(*c);
    }
    if (m_bateria) m_bateria->Para();
    TfvdFormMenu2002::closeEvent(e);
}

// ---- demonstration farm ---------------------------------------------------------------------

namespace {
// A new connection number for the database just opened: the number of the other file means nothing here.
void novaSessaoConexao() {
    if (!vdDataModule) return;
    try {
        TvdSessaoTabTemp& s = SessaoTabTemp();
        // The old number is discarded before a new one is asked for. The session row is inserted
        // only if the registration succeeded, and the temporary tables are reset in both cases,
        // because those created on the other file do not exist here.
        s.DefineNumeroConexao(-1);
        if (s.RegistraSessaoConexao()) s.InsereSessaoConexao();
        s.ReiniciaTabelasTemp();
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("novaSessaoConexao: ") + MensagemDaExcecao(e));
    }
}

// The general flag and the one of the temporary tables must change together. It is called before
// TrocaConexaoPrincipal so that whatever runs during the swap already sees the right mode.
void marcaDemonstracao(bool ligado) {
    DefineEmDemonstracao(ligado);
    if (vdDataModule) SessaoTabTemp().BancoDemonstracao = ligado;
}

}  // namespace

// The path configured for the installation comes first; the file in the data folder is the
// fallback when there is no configured connection.
QString TfmrMenu::PegaCaminhoBancoDemonstracao() const {
    if (IConexaoPtr c = TConfiguracaoAplicacao::Conexao()) return c->RetornaCaminhoBancoDemo();
    return Pastas::ArquivoDados(QStringLiteral("bdmrDemonstracao.fdb"));
}

// Closes the user's work, opens the demonstration database and logs its user in without asking.
// Returns false when it could not enter; the callers then choose the next step, such as showing
// the first-run options again. The steps that touch the connection are handed to
// TGranjaDemonstracao as callbacks, and what follows here is the window's own state.
bool TfmrMenu::EntrarnaGranjaDemonstrao2Click() {
    TvdConnection* c = Conexao();
    if (!c) return false;
    // Stopped first, because this function handles events while it waits, and a tick in the middle
    // of the swap would read from or write to the wrong database.
    Timer1.stop();
    TimerUsuarioConectado.stop();
    AposTrocarUsuario();
    AreaMDI()->closeAllSubWindows();
    // The wait window shows at once and moves with every stage: building the file, its herd,
    // moving its dates; each step lets the window paint.
    TJanelaAguarde progresso(this, QStringLiteral("Abrindo a Granja Demonstração..."));
    // Limits repainting: events are handled at the first call, when the timer is not yet valid,
    // and after that once at least 50 ms have passed. Reports 10 ms apart thus cause about one
    // repaint in five, so many small steps are not slowed down by painting.
    QElapsedTimer pintura;
    const auto mostra = [&progresso, &pintura](int feitas, int total, const QString& etapa) {
        // the date update names its tables; the stage is what the user reads
        if (etapa == EtapaCopiandoDemonstracao || etapa == EtapaCriandoBancoDemonstracao || etapa == EtapaGerandoRebanhoDemonstracao)
            progresso.Etapa(etapa);
        else if (!etapa.isEmpty()) progresso.Etapa(EtapaAtualizandoDatasDemonstracao);
        // A stage may report a total of zero; the range is kept at 1 or more so that the progress
        // bar has a real maximum.
        progresso.Posicao(feitas, qMax(total, 1));
        if (!pintura.isValid() || pintura.elapsed() >= 50) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            pintura.restart();
        }
    };
    mostra(0, 1, QString());
    TPassosDemonstracao passos;
    // Used in both directions: true prepares the demonstration file and connects to it, false just
    // goes back to the user's database. The file has to be prepared before the swap, since the
    // connection needs it to exist.
    passos.abreBanco = [this, &mostra](bool demonstracao) {
        if (demonstracao) {
            // The first entry takes the ready-made copy the program ships, or builds the file without one.
            if (IConexaoPtr conf = TConfiguracaoAplicacao::Conexao())
                PreparaBancoDemonstracao(PegaCaminhoBancoDemonstracao(), conf->RetornaUsuario(), conf->RetornaSenha(), {}, mostra,
                                         ArquivoDemonstracaoPronta());
        }
        marcaDemonstracao(demonstracao);
        TrocaConexaoPrincipal(demonstracao ? 1 : 0, true);
    };
    passos.verificaVersao = [this] { return VerificaVersaoBanco(); };
    passos.novaSessao = novaSessaoConexao;
    passos.apagaObjetosUsuario = [](const QString& cd) {
        if (vdDataModule) SessaoTabTemp().ApagaObjetosTemporarios(cd);
    };
    passos.progresso = mostra;
    TGranjaDemonstracao demo(*c, passos);
    bool entrou = false;
    {
        TCursorEspera espera;
        try {
            // When the logout was already recorded, an empty user is passed so that it is not
            // written a second time.
            entrou = demo.Entra(m_saidaRegistrada ? QString() : m_cdUsuario, QDate::currentDate());
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("EntrarnaGranjaDemonstracao: ") + MensagemDaExcecao(e));
            MensagemErro(MensagemDaExcecao(e));
            // Back to where the user was.
            try {
                marcaDemonstracao(false);
                TrocaConexaoPrincipal(0, true);
            } catch (const std::exception& e2) {
                TrataExcecao(e2);
            }
        }
    }
    progresso.Fecha();
    if (!entrou) {
        // Also covers a refusal without an exception, where the recovery above did not run. The
        // timers resume only if a user was logged in when the attempt began.
        marcaDemonstracao(false);
        if (!m_cdUsuario.isEmpty() && !LoginPendente()) {
            Timer1.start();
            TimerUsuarioConectado.start();
        }
        return false;
    }
    // Taken now, because the count was made in the user's database and the current connection is
    // the demonstration's. ConfiguraMenuGranjas needs it just below to decide on the way back.
    m_granjasUsuario = demo.GranjasBancoUsuario();
    // With the flag set and the user cleared, RegistraSaida and the one-minute update have nothing
    // to write until AposLogin sets the demonstration's user. Otherwise the user's code would be
    // written into the demonstration database.
    m_saidaRegistrada = true;  // the user's logout was written in the user's database
    m_cdUsuario.clear();
    // The demonstration has a fixed farm 1 and user 1. The farm is set before its data is loaded,
    // and the pending login is cleared before AposLogin runs, because no login form will do it.
    DefineEmpresa(QStringLiteral("1"), demo.NomeGranja());
    MostraNomeSistema();
    ConfiguraMenuGranjas(true);
    ConfiguraMenuUtilitarios();
    AtualizaUsuarioLogado(QStringLiteral("1"));
    CarregaDadosGranja();
    DefineLoginPendente(false);
    AposLogin(QStringLiteral("1"), QStringLiteral("0"));
    MostraPainel();
    return true;
}

void TfmrMenu::Voltarparaaminhagranja2Click() {
    {
        TCursorEspera espera;
        // Runs while the demonstration database is still open, since its user's logout belongs
        // there; after the swap it would go to the user's database.
        RegistraSaida();
        try {
            marcaDemonstracao(false);
            TrocaConexaoPrincipal(0, true);
        } catch (const std::exception& e) {
            TrataExcecao(e);
            return;
        }
        novaSessaoConexao();
    }
    // Set just before the login, so that AposLoginCancelado knows where the user came from and can
    // reopen the demonstration.
    m_voltandoDemonstracao = true;
    IniciaLogin(false);
}

// Undoes Voltarparaaminhagranja2Click when its login is cancelled: mode and connection go back to
// the demonstration, a new session is registered there, and the farm is loaded and logged in
// again. Without that earlier step there is nothing to undo and it returns at once.
void TfmrMenu::AposLoginCancelado() {
    if (!m_voltandoDemonstracao) return;
    m_voltandoDemonstracao = false;
    // No login on the user's database: the demonstration farm stays open.
    try {
        marcaDemonstracao(true);
        TrocaConexaoPrincipal(1, true);
        novaSessaoConexao();
        m_saidaRegistrada = false;
        CarregaDadosGranja();  // the demonstration's settings and work tables again
        AposLogin(QStringLiteral("1"), QStringLiteral("0"));
    } catch (const std::exception& e) {
        TrataExcecao(e);
    }
}

// ---- first run -------------------------------------------------------------------------------

bool TfmrMenu::VerificaEntradaInicial() {
    // True means the ordinary login goes on; false means a dialog has taken over and will continue
    // by itself. A missing connection or a failed query gives true, so an unexpected database does
    // not trap the user in the first-run options.
    TvdConnection* c = Conexao();
    if (!c || !c->Connected()) return true;
    int granjas = 0;
    try {
        granjas = ContaGranjas(*c);
        m_integradora = LeConfiguracaoIntegradora(*c, vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeFirebird);
    } catch (const std::exception& e) {
        // Not a farm database this window can judge: the ordinary login decides.
        GravaLogSQL(QStringLiteral("VerificaEntradaInicial: ") + MensagemDaExcecao(e));
        return true;
    }
    // The decision uses the farm count, the integrator settings and the customer file, so the
    // integrator settings are read here already, ahead of the login that normally loads them.
    switch (DecideEntradaInicial(granjas, m_integradora.configurada, m_formCustom)) {
    case TEntradaInicial::Normal: return true;
    case TEntradaInicial::Opcoes: MostraEntradaSistema(); return false;
    case TEntradaInicial::CriaGranja: CriaNovaGranja(); return false;
    }
    return true;
}

void TfmrMenu::MostraEntradaSistema() {
    auto* f = new TfmrEntradaSistema(this);
    connect(f, &QDialog::finished, this, [this, f](int) {
        // The choice is read before the dialog is scheduled for deletion, and the next step starts
        // after that, because it may open another dialog or, if the demonstration fails, these
        // same options again.
        const TOpcaoEntradaSistema opcao = f->Opcao();
        f->deleteLater();
        OpcaoEntradaEscolhida(opcao);
    });
    f->open();
}

// Each option ends in a login, the demonstration or the end of the program. A demonstration that
// does not open brings the options back, and a restore that fails or is cancelled leads to
// creating a farm, since the database still has none.
void TfmrMenu::OpcaoEntradaEscolhida(TOpcaoEntradaSistema opcao) {
    switch (opcao) {
    case TOpcaoEntradaSistema::Demonstracao:
        if (!EntrarnaGranjaDemonstrao2Click()) MostraEntradaSistema();
        break;
    case TOpcaoEntradaSistema::NovaGranja: CriaNovaGranja(); break;
    case TOpcaoEntradaSistema::RestaurarCopia:
        if (RestauraCopiaInicial()) continuaEntrada();
        else CriaNovaGranja();
        break;
    case TOpcaoEntradaSistema::Cancelar:
        if (OnEncerrar) OnEncerrar();
        break;
    }
}

// Finds the dialog by class name: "T" in front of the mapped form name, so a form mapped to
// "fmrCadGranjaIAE" gives "TfmrCadGranjaIAE". Returns null if the class is not registered or is
// not a QDialog; the error has been shown by then, so callers just stop. The window is the parent,
// but the caller decides when to delete the dialog.
QDialog* TfmrMenu::abreDialogoGranja(const QString& nomeForm) {
    const QString classe = QStringLiteral("T") + RetornaNomeFormMapeado(nomeForm);
    auto* f = qobject_cast<QDialog*>(TRegistroFormularios::Registrada(classe) ? TRegistroFormularios::Cria(classe, this) : nullptr);
    if (!f) {
        MensagemErro(MensagemClasseNaoRegistrada(RetornaNomeFormMapeado(nomeForm)));
        return nullptr;
    }
    f->setProperty("vdNomeClasse", classe);
    return f;
}

void TfmrMenu::mnCriarGranjaClick() {
    AreaMDI()->closeAllSubWindows();
    QPointer<QDialog> f = abreDialogoGranja(QStringLiteral("fmrCadGranjaIAE"));
    if (!f) return;
    // read as it closes: the window may free itself once closed
    QString cd;
    // The handler writes to a local variable by reference, so the connection is removed right
    // after exec. A later finished signal would otherwise write to a variable that no longer
    // exists.
    const auto lido = connect(f, &QDialog::finished, this, [&] { cd = f->property("cdEmpresa").toString(); });
    const int r = f->exec();
    disconnect(lido);
    if (f) f->deleteLater();
    if (r != QDialog::Accepted) return;
    // With no user noted, the one-minute update and the logout have nothing to write until the
    // next login. The new farm is then proposed because its code is stored before the login opens.
    m_cdUsuario.clear();
    if (!cd.isEmpty()) GravaIniSistema(QStringLiteral("Identificacao"), QStringLiteral("Empresa"), cd);
    IniciaLogin(false);
}

void TfmrMenu::mnExcluirGranjaClick() {
    AreaMDI()->closeAllSubWindows();
    QPointer<QDialog> f = abreDialogoGranja(QStringLiteral("fmrCadGranjaExclusao"));
    if (!f) return;
    bool excluiu = false, atual = false;
    // Both answers are read while the dialog still exists: whether a farm was deleted, and whether
    // it was the one in use. Just the second case forces a new login; deleting another farm only
    // refreshes the menu.
    const auto lido = connect(f, &QDialog::finished, this, [&] {
        excluiu = f->property("excluiu").toBool();
        atual = f->property("granjaAtualExcluida").toBool();
    });
    f->exec();
    disconnect(lido);
    if (f) f->deleteLater();
    {
        if (!excluiu) return;
        ConfiguraMenuGranjas(EmDemonstracao());
        if (!atual) return;
        // The farm in use is gone: another farm's login, or the demonstration farm when none is left.
        int granjas = 0;
        if (TvdConnection* c = Conexao()) {
            try {
                granjas = ContaGranjas(*c);
            } catch (const std::exception& e) {
                GravaLogSQL(QStringLiteral("ExcluirGranja: ") + MensagemDaExcecao(e));
            }
        }
        m_cdUsuario.clear();
        // With no farm left the demonstration is the way out. If it does not open, the code goes
        // on, finds no farm to switch to and ends in the login. A failed count also leaves zero
        // and takes this path.
        if (granjas == 0 && EntrarnaGranjaDemonstrao2Click()) return;
        // the first farm left becomes the one in use: the captions and the dashboard name it
        // and the login proposes it
        QString cd, nome;
        if (TvdConnection* c = Conexao()) {
            try {
                QSqlQuery q = c->Executa(RetornaGranjas(false) + QStringLiteral("\nORDER BY cdEmpresa"));
                if (q.next()) {
                    cd = q.value(QStringLiteral("cdEmpresa")).toString();
                    nome = q.value(QStringLiteral("nmEmpresa")).toString().trimmed();
                }
            } catch (const std::exception& e) {
                GravaLogSQL(QStringLiteral("ExcluirGranja: ") + MensagemDaExcecao(e));
            }
        }
        // The switch frees the old dashboard and closes the windows before the login. Its result
        // is not needed, since the login asks for user and farm anyway.
        if (!cd.isEmpty()) MudaDeGranja(cd, nome);
        IniciaLogin(false);
    }
}

// Restores a copy during the first run. Returns true only if a copy was chosen, put in place and
// accepted by the version check; the caller then continues to the login, and in the other cases
// offers to create a farm.
bool TfmrMenu::RestauraCopiaInicial() {
    TvdConnection* c = Conexao();
    if (!c) return false;
    if (!restauracaoGeral()) {
        MensagemInformacao(MensagemFuncaoIndisponivel());
        return false;
    }
    TBancoRestaurado r = restauracaoGeral()(this);
    if (!r.restaurou) return false;
    {
        TCursorEspera espera;
        // The replacement reports failure as text, and an empty text means success. The new
        // session is registered only after success, because its number must belong to the restored
        // database.
        const QString erro = SubstituiBancoRestaurado(*c, r);
        if (!erro.isEmpty()) {
            GravaLogSQL(QStringLiteral("SubstituiBancoRestaurado: ") + erro);
            MensagemErro(erro);
            return false;
        }
        novaSessaoConexao();
    }
    // The restore is fully dealt with here, so the mark is cleared; AposAbrirFormulario would
    // otherwise react to it later and ask for another login.
    DefineRestauracaoRealizada(false);
    return VerificaVersaoBanco();
}

void TfmrMenu::ReloginAposRestauracao() {
    TimerUsuarioConectado.stop();
    Timer1.stop();
    DefineRestauracaoRealizada(false);
    // A restored copy may come from another program version. If it is refused, the method stops
    // with the timers still off and no new login is offered.
    if (!VerificaVersaoBanco()) return;
    novaSessaoConexao();
    // The restored database's users: whoever logs in next is asked again.
    m_saidaRegistrada = true;
    m_cdUsuario.clear();
    IniciaLogin(false);
}

// Opens the farm registration without blocking and continues in the handler. Accepted, it goes on
// to the password and login; cancelled, it opens the demonstration or ends the program, since the
// program cannot work without a farm.
void TfmrMenu::CriaNovaGranja() {
    TvdConnection* c = Conexao();
    if (!c) return;
    QDialog* f = abreDialogoGranja(QStringLiteral("fmrCadGranjaIAE"));
    const auto terminou = [this, f](int r) {
        if (f) f->deleteLater();
        // deleteLater only schedules the deletion, so the dialog can still be read here. With no
        // dialog the code is empty and the handler follows the cancelled path.
        const QString cd = f ? f->property("cdEmpresa").toString() : QString();
        if (r == QDialog::Accepted) {
            m_cdUsuario.clear();
            // the login that follows proposes the farm just created
            if (!cd.isEmpty()) GravaIniSistema(QStringLiteral("Identificacao"), QStringLiteral("Empresa"), cd);
            continuaEntrada();
        } else if (AbreDemonstracaoAposCancelar(m_integradora.configurada, m_formCustom)) {
            // The program ends only if the demonstration did not open; when it opens, its own
            // login has been completed and nothing more is due.
            if (!EntrarnaGranjaDemonstrao2Click() && OnEncerrar) OnEncerrar();
        } else if (OnEncerrar) {
            OnEncerrar();
        }
    };
    // The dialog could not be created and the error was shown. Calling the handler directly with a
    // rejection keeps the user from being left with an empty window and no way forward.
    if (!f) {
        terminou(QDialog::Rejected);
        return;
    }
    connect(f, &QDialog::finished, this, terminou);
    f->open();
}

// ---- integrator settings and partner entries ----------------------------------------------

bool TfmrMenu::conectadoInternet() const {
    // The hook replaces the platform's test when it is set, so the callers in this window share
    // one answer to whether there is internet.
    return OnConectadoInternet ? OnConectadoInternet() : Plataforma::ConectadoInternet();
}

void TfmrMenu::CarregaConfiguracaoIntegradora() {
    TvdConnection* c = Conexao();
    // Reset to defaults before reading, so that a failed read does not leave the settings of the
    // previous database, for instance after moving between the demonstration and the user's farms.
    m_integradora = TConfiguracaoIntegradora();
    bool falhou = !c;
    if (c) {
        try {
            m_integradora = LeConfiguracaoIntegradora(*c, vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeFirebird);
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("CarregaConfiguracaoIntegradora: ") + MensagemDaExcecao(e));
            falhou = true;
        }
    }
    // Assigned through the reference the function returns. It happens after a failure too, so the
    // program's days per year go back to the default instead of keeping the last farm's value.
    DiasPorAno() = m_integradora.diasPorAno;
    // The export program is a file of the data folder, never a path from the database.
    const bool existe = !CaminhoExportador(m_integradora.nmExportador).isEmpty();
    const QString padrao = Traduz(QStringLiteral("Exportar dados"), QStringLiteral("EXPORTAR DADOS")) +
                           QStringLiteral(" - VANDOREL CENTRAL");
    // The caption is translated on a copy; m_integradora keeps the text as stored, so the
    // translation is not applied to an already translated value.
    TConfiguracaoIntegradora traduzida = m_integradora;
    if (!traduzida.nmItemMenu.isEmpty()) traduzida.nmItemMenu = Traduz(traduzida.nmItemMenu);
    const TEntradaExportacaoCentral entrada = EntradaExportacaoCentral(traduzida, padrao, existe);
    miExportacaoCentral->setText(entrada.texto);
    miExportacaoCentral->setVisible(entrada.visivel);

    const QString logo = CaminhoLogoParceiro();
    // Hidden first and shown again only at the end, so each early return below leaves no logo from
    // earlier settings on the strip.
    imgParceiro->hide();
    if (falhou) {
        // Without settings it is not known which partner applies, so the stored logo file is
        // removed as well and cannot show up under the wrong integrator.
        QFile::remove(logo);
        return;
    }
    if (!QFileInfo::exists(logo)) return;
    QPixmap imagem(logo);
    if (imagem.isNull()) return;
    // Only taller images are reduced, keeping their proportions: 200 by 80 becomes 100 by 40,
    // while 100 by 30 stays as it is.
    if (imagem.height() > 40) imagem = imagem.scaledToHeight(40, Qt::SmoothTransformation);
    imgParceiro->setPixmap(imagem);
    imgParceiro->resize(imagem.size());
    imgParceiro->show();
    posicionaLogoParceiro();
}

void TfmrMenu::posicionaLogoParceiro() {
    if (!imgParceiro || imgParceiro->isHidden()) return;
    // Right of the title line, 20 pixels from the edge where the maker's mark sits.
    imgParceiro->move(PanelTop->width() - imgParceiro->width() - 20, 2);
    imgParceiro->raise();
}

void TfmrMenu::resizeEvent(QResizeEvent* e) {
    // The base lays out its panels first, so PanelTop already has its new width when the logo is
    // placed.
    TfvdFormMenu2002::resizeEvent(e);
    posicionaLogoParceiro();
}

void TfmrMenu::ConfiguraItensIntegracao() {
    TvdConnection* c = Conexao();
    if (!c) return;
    // Stays false if the query fails. The confirmations are then not requested, while the entries
    // are still decided from the farm, language and user.
    bool sistemas = false;
    try {
        QString nomes;
        sistemas = RetornaSistemasIntegracao(*c, -1, nomes);
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("ConfiguraItensIntegracao: ") + MensagemDaExcecao(e));
    }
    // A farm's last confirmed synchronisation comes back through Parlavo (one per farm with a GUID).
    if (sistemas)
        Parlavo::BuscaConfirmacoesSincronizacao(*c, Parlavo::InstalacaoDoBanco(c), [this] { return conectadoInternet(); });
    TEntradaItensIntegracao entrada;
    entrada.cdEmpresa = vdAplicacao.GetEmpresa();
    entrada.consolidado = ContextoGranja.Consolidado();
    entrada.idioma = LeIdiomaConfigurado();
    entrada.administrador = vdAplicacao.SuperUsuario();
    entrada.sistemasIntegracao = sistemas;
    const TItensIntegracao itens = LeItensIntegracao(*c, entrada);
    miExportarOsmarin->setVisible(itens.osmarin);
    miEnqueteNorvia->setVisible(itens.enqueteNorvia);
    miExportarSaidasPlantel->setVisible(itens.saidasPlantel);
    miExportarNorvia->setVisible(itens.norvia);
    miExportarBDPORC->setVisible(itens.bdporc);
    miIntegracaoDrevix->setVisible(itens.drevix);
}

// ---- automatic export ------------------------------------------------------------------------

void TfmrMenu::VerificaExportacaoAutomatica() {
    // The decision is made twice with the same rule. The first call supposes that an export is due
    // and there is internet; if even then there is nothing to do, the setting is off and the
    // costly question is skipped. The second call uses the real answers. An error in the question
    // leaves the export as not due.
    const QString modo = LeModoExportacaoAutomatica();
    // Whether an export is due is the central export's to say; without it nothing is due. It is
    // asked only when the setting switches the automatic export on: its questions are for that.
    bool pendente = false;
    try {
        if (DecideExportacaoAutomatica(modo, true, true) != TAcaoExportacao::Nenhuma)
            pendente = OnExportacaoPendente ? OnExportacaoPendente() : exportacaoPendentePadrao(Conexao(), conectadoInternet());
    } catch (const EAbortSilencioso&) {
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("VerificaExportacaoPendente: ") + MensagemDaExcecao(e));
        MensagemErro(MensagemDaExcecao(e));
    }
    switch (DecideExportacaoAutomatica(modo, pendente, conectadoInternet())) {
    case TAcaoExportacao::Nenhuma: break;
    case TAcaoExportacao::ExportaCentral: {
        TvdConnection* c = Conexao();
        if (!c) break;
        // With the synchronisation integration its unseen export; without it the older exporter,
        // both handed over by the program's start.
        QString nomes;
        // The synchronisation export needs both its hook and an integration system in the
        // database. If one is missing, the older exporter is used, and if that was not supplied
        // either, the user is told that the function is unavailable.
        const bool sincronizacao = exportacaoAutomaticaSync() && RetornaSistemasIntegracao(*c, -1, nomes);
        if (!sincronizacao && !CriaExportadorCentral()) {
            MensagemInformacao(MensagemFuncaoIndisponivel());
            break;
        }
        TPassosExportacao passos;
        // Lets the export pause the one-second timer while it works, so that a tick does not use
        // the connection or react to a farm the export has set temporarily.
        passos.timers = [this](bool ligados) {
            if (ligados) Timer1.start();
            else Timer1.stop();
        };
        passos.defineEmpresa = [](const TGranjaExportacao& g) { DefineEmpresaAtual(g.cdEmpresa, g.nmEmpresa); };
        if (sincronizacao) {
            // Tells the export which farm is in use, since the steps given to it can change the
            // current farm along the way.
            const TGranjaExportacao atual{vdAplicacao.GetEmpresa(), vdAplicacao.GetNomeEmpresa(), ContextoGranja.flSPS, {}};
            try {
                exportacaoAutomaticaSync()(*c, passos, atual, HojePrograma());
            } catch (const EAbortSilencioso&) {
            } catch (const std::exception& e) {
                GravaLogSQL(QStringLiteral("ExportacaoAutomatica: ") + MensagemDaExcecao(e));
                MensagemErro(MensagemDaExcecao(e));
            }
            break;
        }
        std::unique_ptr<IExportadorCentral> exportador = CriaExportadorCentral()(*c);
        // Created hidden and shown at the first progress report. The callback captures the
        // QPointer by value and tests it, so a report that comes after the window is gone does
        // nothing.
        QPointer<TfvdFormPercentual2002> progresso = new TfvdFormPercentual2002(this);
        passos.progresso = [progresso](int posicao, int maximo, const QString& titulo) {
            if (!progresso) return;
            progresso->SetMaximo(maximo);
            progresso->SetPosicao(posicao);
            if (!titulo.isEmpty()) progresso->stTitulo->setText(titulo);
            progresso->show();
            QCoreApplication::processEvents();
        };
        // The wait cursor is a stack in Qt, so this call must be matched by one restore on each
        // way out, the normal one and the exception.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            TExportacaoCentral(*c, *exportador, passos)
                .Executa({vdAplicacao.GetEmpresa(), vdAplicacao.GetNomeEmpresa(), {}, {}}, HojePrograma());
        } catch (const std::exception& e) {
            // Cursor and progress window go before the message, so that the user answers it with a
            // normal pointer and nothing on top.
            QApplication::restoreOverrideCursor();
            delete progresso;
            GravaLogSQL(QStringLiteral("Exportação automática: ") + MensagemDaExcecao(e));
            MensagemErro(MensagemDaExcecao(e));
            break;
        }
        QApplication::restoreOverrideCursor();
        delete progresso;
        break;
    }
    case TAcaoExportacao::ExportaManual:
        // Triggers the menu entry instead of calling the export, so the automatic and manual ways
        // share the same choice between the synchronisation window and the older form.
        miExportarRanking->trigger();
        break;
    }
}

void TfmrMenu::IntegracaoDrevixClick() {
    // the partner system Drevix is system 2 of emrIntegracaoSistema
    QPointer<QDialog> f = abreDialogoGranja(QStringLiteral("fmrConfigIntegracaoSistemas"));
    if (!f) return;
    // Set before exec, so the form already knows which partner system to edit when it opens.
    f->setProperty("CodigoSistema", 2);
    f->exec();
    if (f) delete f.data();
}

// Manual export to the central. Depending on the integrator it opens a survey form or runs an
// external program with the farm, serial, user and system as arguments. The current user and farm
// are read at the click, so the entry follows a farm switch.
void TfmrMenu::ExportacaoOnClick() {
    TvdConnection* c = Conexao();
    if (!c) return;
    const QString serie = SerieExportacao(*c, OnSerieInstalacao ? OnSerieInstalacao() : QString());
    if (ModoExportacaoManual(m_integradora.nmIntegradora) == TModoExportacaoManual::FormularioCliente) {
        // this integrator's farms answer the customer's survey instead
        AbreFormulario(QStringLiteral("fmrFormExportador"));
        return;
    }
    const QString programa = CaminhoExportador(m_integradora.nmExportador);
    // An empty path means the configured program was not found in the data folder. The message
    // names the program as written in the settings, so the user can tell which one is missing.
    if (programa.isEmpty()) {
        MensagemErro(msg_cExportadorInexistente, {m_integradora.nmExportador});
        return;
    }
    const QStringList parametros = ParametrosExportador(vdAplicacao.GetEmpresa(), serie, ContextoGranja.Nome1.plural,
                                                        vdAplicacao.GetcdUsuario(), vdConfigAplicacao.cdSistema);
    // Waits for the program to end, with the data folder as its working folder. A negative result
    // means it could not be run and gives the same message as a missing file; other results are
    // not examined.
    if (ExecutaEAguarda(programa, parametros, Pastas::Dados(), false) < 0)
        MensagemErro(msg_cExportadorInexistente, {m_integradora.nmExportador});
}
