#pragma once
// The base of a product's main window: the MDI frame from which every other window is
// opened by name, the menu bar of area buttons with their pop-ups, the login and the
// access rights of the logged-in user, the database-error messages, the report style
// and the switching of the database connection.
#include "core/util/SistemaIni.h"
#include "core/app/EnvioDadosInstalacao.h"
#include "core/app/vdConfigAplicacao.h"
#include "ui/main/BarraMenu.h"

#include <QMainWindow>
#include <QSize>
#include <functional>
#include <exception>

class QAction;
class QDialog;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QTreeWidget;
class QWidget;
class TvdConnection;

class TfvdFormMenu2002 : public QMainWindow {
    Q_OBJECT
public:
    explicit TfvdFormMenu2002(QWidget* dono = nullptr);
    ~TfvdFormMenu2002() override;

    TvdConfigAplicacao vdConfigAplicacao;

    // Building the menu: a bar button with its pop-up, a pop-up entry that opens a form,
    // a button of any window that opens a form, tree nodes that carry an access key.
    QPushButton* AdicionaBotaoBarra(const QString& nome, const QString& texto, int tag, QMenu* popup);
    QAction* AdicionaItemMenu(QMenu* popup, const QString& texto, const QString& nomeForm);
    QPushButton* CriaBotaoFormulario(QWidget* pai, const QString& texto, const QString& nomeForm);

    // The one way this window opens a form by name (see AbreFormularioPorNome).
    QWidget* AbreFormulario(const QString& nomeForm);
    QMdiArea* AreaMDI() const { return m_mdi; }

    // The first login (on the first show) and a new login from the menu.
    void IniciaLogin(bool inicial);
    // The login form currently open, if any.
    QDialog* FormLoginAberto() const { return m_formLogin; }
    bool LoginPendente() const { return m_loginPendente; }
    // A login that did not go through the login form (the demonstration farm) ends the wait.
    void DefineLoginPendente(bool pendente) { m_loginPendente = pendente; }

    // The access rules applied to this window's menus, bar buttons, form buttons and trees.
    void AplicaAcessos();

    // Exceptions that reach the window: mapped to fixed texts and shown.
    void TrataExcecao(const std::exception& e);

    // Connection switching: 0 main database, 1 demonstration database, 2 the file of PegaArquivoConexao.
    void ConfiguraConexao(TvdConnection& conexao, const QString& arquivo, bool reconecta);
    void TrocaConexao(TvdConnection& conexao, int tipo, bool teste);
    void TrocaConexaoPrincipal(int tipo, bool teste);
    static bool EmDemonstracao();

    QString TextoInformacoesSistema() const;

    // Screen size: below 800 x 600 (both) the program cannot run; the dashboard needs 1024 x 768.
    static bool ResolucaoPermiteAbrir(const QSize& tamanho);
    virtual void DefineResolucaoMinima();
    bool ResolucaoSuficiente();
    static QString MensagemResolucaoMonitor();

    // The dashboard panel at the right edge; its width is read by the windows that fit beside it.
    virtual void MostraPainel();
    virtual void AposMostrarPainel() {}
    virtual void EscondePainel();
    static int LarguraPainel();
    // The dashboard's own width while it shows (expanded or collapsed).
    static void DefineLarguraPainel(int largura);
    // The work area is laid out again beside the dashboard (after the dashboard's width changed).
    void AjustaTelaFilha();
    // Called where the program must end (login refused at start, lost connection); tests replace it.
    std::function<void()> OnEncerrar;

    // Controls of the frame, named as the product's code expects.
    QWidget* PanelTop;
    QLabel* stDisponivel;
    QWidget* panelMenu;
    QPushButton* Menu1;
    QPushButton* MenuUtilitarios;
    QPushButton* MenuAjuda;
    QPushButton* MenuPainel;
    QWidget* pnPainelCentral;
    QLabel* lbUsuarioLogado;
    QWidget* PanelBase;
    QLabel* lbInfoSys;
    QMenu* PopupMenu1;
    QMenu* PopupUtilitarios;
    QMenu* PopupAjuda;
    QAction* miLogin;

    // Overridable steps.
    virtual void AposTrocarUsuario() {}
    virtual void ConfiguraAplicacao();
    virtual void AposLogin(const QString& cdUsuario, const QString& status);
    virtual void AposFormLogin(QDialog* /*formLogin*/) {}
    // A login form closed without a login (the first one ends the program before this).
    virtual void AposLoginCancelado() {}
    virtual QString TraduzErroBanco(const std::exception& e, bool& encerrar);
    virtual void CarregaEstiloRelatorio();
    virtual void CarregaAcessos();
    virtual void FechaOutrasTelas(bool porNome, const QString& nomeForm);
    virtual void ConfiguraMenuUtilitarios();
    virtual QString PegaTextoInformacao() const { return {}; }
    virtual void MostraNomeSistema();
    virtual QString PegaVersao() const { return {}; }
    virtual void MostraInformacoesSistema();
    virtual QString PegaArquivoConexao() const { return {}; }
    // Asked before any form is opened by name; false stops the opening (the reason was shown).
    virtual bool AntesDeAbrirFormulario(const QString& /*nomeForm*/) { return true; }
    // Told once an opening by name has returned: a dialog has been closed by then.
    virtual void AposAbrirFormulario(const QString& /*nomeForm*/) {}

    void AtualizaUsuarioLogado(const QString& cdUsuario);
    void ItemPopupClick(QAction* item);

    // The installation report: started after login, its answer collected by the timer.
    TEnvioDadosInstalacao EnvioDados;
    bool IniciaEnvioDados(bool processaResposta) { return EnvioDados.IniciaEnvioDados(processaResposta); }
    void IniciaEnvioDadosPadrao() { EnvioDados.IniciaEnvioDadosPadrao(); }
    void FinalizaEnvioDados(const QString& resposta) { EnvioDados.FinalizaEnvioDados(resposta); }
    // The report thread; none until the export services supply one.
    virtual std::unique_ptr<IThreadEnvioDados> CriaThreadEnvio() { return nullptr; }

    // The bar buttons' pressed state, kept by a one-second timer.
    TEstadoBarraMenu EstadoBarra;
    void AtualizaBotoesBarra();
    // The bar button whose pop-up holds the entry (also inside a sub-menu); null when none.
    QPushButton* BotaoBarraDoItem(const QAction* item) const;

    // Where the program's start opens the window: maximised on the first start, else as the user left it (Sistema.ini
    // [Config] JanelaPrincipal: the window's saveGeometry in base64).
    // The older value, "M" maximised or "x;y;largura;altura", is still read, until the window closes and writes the new one.
    // False when the text is no place on a screen of this machine: then the window opens maximised.
    static bool LeTamanhoJanela(const QString& texto, QRect& normal, bool& maximizada);
    static const TChaveSistemaIni kChaveJanelaPrincipal;
    void AplicaTamanhoGuardado();
    // A screen below the program's least size (1024 × 700) keeps the window at that size, not maximised.
    static bool TelaComportaJanela();
    void GuardaTamanho() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    TvdConnection* Conexao() const;

private:
    void concluiLogin(QDialog* form, int resultado, bool inicial);
    void encerra();

    QMdiArea* m_mdi;
    int m_larguraMinima = 0;
    int m_alturaMinima = 0;
    QDialog* m_formLogin = nullptr;
    bool m_loginPendente = true;
};
