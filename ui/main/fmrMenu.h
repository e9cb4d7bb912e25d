#pragma once
// The product's main window: the frame of TfvdFormMenu2002 with the product's areas, the
// farm chosen at login and switched from the menu, the farm settings loaded into the
// context, the heartbeat of the logged user, the battery warnings and the calendar switch.
// Functions whose subsystem is not in this build show that they are not available yet.
#include "ui/main/fvdFormMenu2002.h"

#include "core/app/ConfiguracaoIntegradora.h"
#include "core/app/PrimeiraExecucao.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/RestauracaoBackup.h"
#include "ui/main/fvdFormTimer.h"

#include <QPointer>
#include <QTimer>
#include <functional>

class QActionGroup;
class TvdMonitorBateriaPC;
class TvdConnection;

// What a battery reading asks for: the low-charge warning, the closing.
struct TAvisoBateria {
    bool aviso = false;
    bool fecha = false;
};
TAvisoBateria AvaliaBateria(int percentual, bool naTomada);

// The analysis centre refused on a window at most 900 pixels wide.
QString MensagemCentralAnaliseResolucao();

// What the program does each time a farm is entered, once its settings are read: the herd's
// work tables of the run and the settings the herd code reads. The program's start sets it, so
// this window links no herd library; nothing is done without it.
void DefinePreparoGranja(std::function<void(TvdConnection&)> preparo);

// The daily copy the main window makes of its database while it closes (once per run, never on
// the demonstration farm). The program's start sets it, so this window links no maintenance library.
void DefineCopiaDiaria(std::function<void(TvdConnection&)> copia);
// The seeded texts of the database put in the program's language after every login (the
// program's start sets it, so this window links no maintenance library).
void DefineTraducaoBanco(std::function<void(TvdConnection&)> traducao);
// The feed-mill module as this window drives it (the program's start sets it; this window links
// no feed-mill library): `criacao` at the window's creation gives the form names of the mill's
// "&Lançamentos" and "&Relatórios / Formulários" items; `carregaGranja` runs at each farm load,
// before the farm's other settings.
struct TModuloFabricaMenu {
    std::function<void(QString& lancamentos, QString& relatorios)> criacao;
    std::function<void(TvdConnection&)> carregaGranja;
};
void DefineModuloFabrica(TModuloFabricaMenu modulo);
// The restore from any backup file, shown modally by the first run (the program's start sets it;
// this window links no maintenance library): what it restored into its working folder.
void DefineRestauracaoGeral(std::function<TBancoRestaurado(QWidget* dono)> restauracao);

// The dashboard as this window drives it: the program's start sets its maker, so this window links
// no graph library; without it the side panel stays empty.
class TPainelMenu {
public:
    virtual ~TPainelMenu() = default;
    virtual QWidget* Janela() = 0;
    virtual void AtualizaPainel() = 0;
    // Recomputes the period (after a change of calendar mode).
    virtual void CalculaPeriodo() = 0;
    virtual void LiberaCalculoPainel() = 0;
    virtual void SetPainelRecolhido(bool recolhido) = 0;
    virtual bool PainelRecolhido() const = 0;
    virtual bool Calculando() const = 0;  // the wait strip shows
};
void DefinePainelMenu(std::function<TPainelMenu*(QWidget* dono)> cria);
// The analysis centre tells the main window it closed (the dashboard collapsed for it expands again).
void GraficosFechados();

class TfmrMenu : public TfvdFormMenu2002 {
    Q_OBJECT
public:
    explicit TfmrMenu(QWidget* dono = nullptr);
    ~TfmrMenu() override;

    QString PegaTextoInformacao() const override { return QStringLiteral("fmrMenu-6-P"); }
    // The version the build carries: the same in the status line, the log header and the database release.
    QString PegaVersao() const override;
    void AposFormLogin(QDialog* formLogin) override;
    void AposLogin(const QString& cdUsuario, const QString& status) override;
    bool AntesDeAbrirFormulario(const QString& nomeForm) override;
    void MostraPainel() override;
    void AposMostrarPainel() override;
    // The dashboard frame is freed (expanded first); the next showing creates a new one.
    void AposTrocarUsuario() override;
    void EscondePainel() override;
    // The dashboard's refresh (after login, after a farm change).
    void AtualizaPainel();
    // The dashboard frame once the panel showed; null before, without its maker or after a user change.
    TPainelMenu* Painel() const { return m_painel; }

    // The farm becomes current and its settings are read into the context.
    void DefineEmpresa(const QString& cdEmpresa, const QString& nmEmpresa);
    void CarregaDadosGranja();
    // Switching farm from the menu; false when the user may not enter it (message shown).
    bool MudaDeGranja(const QString& cdEmpresa, const QString& nmEmpresa);
    void ConfiguraMenuGranjas(bool demonstracao);
    // Every minute after login: the user is still here.
    void AtualizaUsuarioConectado();
    void Timer1Timer();
    void VerificaBateria(int percentual, bool naTomada);
    // Program against database; false when this program may not open it (message shown).
    bool VerificaVersaoBanco();
    // Marks the user logged out; called when the window closes.
    void RegistraSaida();

    // The demonstration farm: entered from the menu or the first-run options, left for the
    // user's own database through the login form.
    virtual QString PegaCaminhoBancoDemonstracao() const;
    bool EntrarnaGranjaDemonstrao2Click();
    void Voltarparaaminhagranja2Click();
    // Farms of the user's database, counted when the demonstration farm was entered.
    int GranjasBancoUsuario() const { return m_granjasUsuario; }

    // The first run: options when the database has no farm yet, the first farm's creation.
    // False when the ordinary login should not follow (a window is open or the program ends).
    bool VerificaEntradaInicial();
    void MostraEntradaSistema();
    void CriaNovaGranja();
    void OpcaoEntradaEscolhida(TOpcaoEntradaSistema opcao);
    // Minha Granja: a new farm (the login runs again on it) and the deletion of farms (when the
    // farm in use went, the login runs again, or the demonstration farm opens when none is left).
    void mnCriarGranjaClick();
    void mnExcluirGranjaClick();
    // The first-run restore: the restored copy put in place of the database; false when nothing was restored.
    bool RestauraCopiaInicial();
    // After a copy was restored over the database: a new connection number, fresh work tables, the login again.
    void ReloginAposRestauracao();
    void AposAbrirFormulario(const QString& nomeForm) override;

    // Integrator settings and the partner entries, after every login.
    void CarregaConfiguracaoIntegradora();
    void ConfiguraItensIntegracao();
    const TConfiguracaoIntegradora& ConfiguracaoIntegradora() const { return m_integradora; }
    bool IntegradoraConfigurada() const { return m_integradora.configurada; }
    class QLabel* imgParceiro = nullptr;
    QAction* miExportacaoCentral = nullptr;
    QAction* miExportarRanking = nullptr;
    QAction* miExportarOsmarin = nullptr;
    QAction* miEnqueteNorvia = nullptr;
    QAction* miExportarSaidasPlantel = nullptr;
    QAction* miExportarBDPORC = nullptr;
    QAction* miExportarNorvia = nullptr;
    QAction* miIntegracaoDrevix = nullptr;

    // The manual central export: the integrator's export program with the farm, serial and user.
    void IntegracaoDrevixClick();
    void ExportacaoOnClick();
    // The installation serial number (kept by the central export); empty without it.
    std::function<QString()> OnSerieInstalacao;
    // The automatic export after login; due only when the central export says so (its seam).
    void VerificaExportacaoAutomatica();
    std::function<bool()> OnExportacaoPendente;
    std::function<bool()> OnConectadoInternet;
    // The timed closing window opened by the battery check, while it is open.
    TfvdFormTimer* FormTimer() const { return m_formTimer; }

    // Entries named as the product's code expects.
    QMenu* PopupManejo;
    QMenu* PopupFabrica;
    QMenu* popupFarmacia;
    QMenu* PopupAlmoxarifado;
    QMenu* PopupFinanceiro;
    QMenu* PopupMenu2;
    QMenu* mnMudarGranja;
    QAction* miMudarGranja;
    QAction* miMudarUsuario;
    QAction* miCriarGranja;
    QAction* miExcluirGranja;
    QAction* miEntrarDemonstracao;
    QAction* miVoltarMinhaGranja;
    QAction* calGregoriano;
    QAction* calCorrido;
    QTimer TimerUsuarioConectado;
    QTimer Timer1;

    // The seams: each call into a subsystem not built here, by name.
    QStringList Costuras() const;

protected:
    void AposLoginCancelado() override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void liberaPainel();
    bool painelPermitido() const;
    QAction* costura(QMenu* popup, const QString& texto, const QString& nome);
    // The farm windows, opened by name as modal dialogs of this window; null when this build lacks them.
    QDialog* abreDialogoGranja(const QString& nomeForm);
    void continuaEntrada();
    bool abreSenhaAdministrador();
    void posicionaLogoParceiro();
    bool conectadoInternet() const;
    // Entries that do not apply here: those writing into one farm on all farms at once, and
    // the Access repair on any other database.
    void escondeItensForaDoContexto();
    QHash<QString, QAction*> m_itens;  // by form name
    TPainelMenu* m_painel = nullptr;
    bool m_recolhidoParaAnalise = false;  // the dashboard collapsed for the analysis centre
    QStringList m_costuras;
    TvdMonitorBateriaPC* m_bateria = nullptr;
    bool m_versaoVerificada = false;
    bool m_senhaVerificada = false;
    bool m_saidaRegistrada = false;
    bool m_copiaDiariaFeita = false;
    QString m_cdUsuario;
    int m_granjasUsuario = 0;
    bool m_voltandoDemonstracao = false;
    bool m_formCustom = false;
    TConfiguracaoIntegradora m_integradora;
    QPointer<TfvdFormTimer> m_formTimer;
};
