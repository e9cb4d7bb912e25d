/*
 * Tests the main window against a test database: what a user sees and may open after logging in,
 * how errors turn into messages, and how the report style, the connection, the screen size and the
 * window's place are handled. The access tests build a window, log in through the real login form
 * with entra, then check menu entries, buttons and MDI children. Messages are read back from
 * mensagens, and OnEncerrar stands in for ending the program. Much state lives outside the window,
 * in vdAplicacao, the report style and static members, so tests set what they rely on before
 * building it.
 */
#include "core/app/vdAplicacao.h"
#include "core/app/RegistroFormularios.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "ui/main/AmbienteLogin.h"
#include "ui/main/ErroBanco.h"
#include "reportengine/base/LayoutPadrao.h"
#include "ui/main/EstiloRelatorio.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"
#include "ui/main/fvdFormMenu2002.h"

#include <QAction>
#include <functional>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Forms that exist only for these tests.
class TfmrTesteLivre : public QWidget {
public:
    explicit TfmrTesteLivre(QWidget* dono) : QWidget(dono) {}
};
class TfmrTesteNegado : public QWidget {
public:
    explicit TfmrTesteNegado(QWidget* dono) : QWidget(dono) {}
};
class TfmrTesteOutro : public QWidget {
public:
    explicit TfmrTesteOutro(QWidget* dono) : QWidget(dono) {}
};
// Registration makes a form openable by name: AbreFormulario puts a T before the name it is given,
// so "fmrTesteLivre" finds TfmrTesteLivre. A name without a registered class ends in a message and
// a null result.
MIREL_REGISTRA_FORM(TfmrTesteLivre);
MIREL_REGISTRA_FORM(TfmrTesteNegado);
MIREL_REGISTRA_FORM(TfmrTesteOutro);

// A main window of the base class with one area, its entries, form buttons and a tree.
class TMenuTeste : public TfvdFormMenu2002 {
public:
    // The object name is part of the access keys: together with the number of a bar button or the
    // id of a tree node it gives "fmrMenuTeste-2" or "fmrMenuTeste-8", the names the fixture
    // denies. Renaming the window would leave those rows matching nothing.
    TMenuTeste() {
        setObjectName("fmrMenuTeste");
        vdConfigAplicacao.FormDeLogin = "fmrLogin";
        vdConfigAplicacao.AtivaSeguranca = true;
        // Applies the settings above, so they have to be set first; a test that changes
        // AtivaSeguranca later calls this again.
        ConfiguraAplicacao();
        popup = new QMenu(this);
        miLivre = AdicionaItemMenu(popup, "Livre", "fmrTesteLivre");
        miNegado = AdicionaItemMenu(popup, "Negado", "fmrTesteNegado");
        miOutro = AdicionaItemMenu(popup, "Outro", "fmrTesteOutro");
        // Area 1 has no access row and stays visible, while area 2 is denied to bia through item
        // 31.
        area = AdicionaBotaoBarra("MenuArea", "Área", 1, popup);
        areaNegada = AdicionaBotaoBarra("MenuAreaNegada", "Negada", 2, nullptr);
        btNegado = CriaBotaoFormulario(PanelBase, "Abrir", "fmrTesteNegado");
        arvore = new QTreeWidget(PanelBase);
        // Node 7 has no access row; node 8 is the one item 32 denies. The id goes in the
        // PapelIdNoArvore role, apart from the node's caption.
        for (const char* id : {"7", "8"}) {
            auto* no = new QTreeWidgetItem(arvore, QStringList(id));
            no->setData(0, PapelIdNoArvore, QString(id));
        }
        // Counts the requests to end the program rather than ending it, so a test can check both
        // that the program would close and that it asks just once.
        OnEncerrar = [this] { ++encerrou; };
    }
    QMenu* popup;
    QAction *miLivre, *miNegado, *miOutro;
    QPushButton *area, *areaNegada, *btNegado;
    QTreeWidget* arvore;
    int encerrou = 0;
};

// Fixture that adds access items to the login database: 30 to 32 are denied to bia (user 5), 33 is
// granted, and 34 is granted but reserved for the administrator. fmrTesteOutro gets no item on
// purpose, to cover the rule that a form without an access row is allowed.
class Menu : public AmbienteLogin {
protected:
    void SetUp() override {
        AmbienteLogin::SetUp();
        using namespace BancoUsuariosTeste;
        // The letter tells the kind of item: M for a form opened from the menu, P for a bar area,
        // T for a tree node. It also ends the full access key, as in "fmrTesteNegado-M".
        Item(con(), 30, 1, "fmrTesteNegado", "M", "Negado");
        Item(con(), 31, 1, "fmrMenuTeste-2", "P", "Área negada");
        Item(con(), 32, 1, "fmrMenuTeste-8", "T", "Nó negado");
        Item(con(), 33, 1, "fmrTesteLivre", "M", "Livre");
        // The last "S" keeps the item for the administrator: bia is granted it below and still
        // must not see it in the product's own menu.
        Item(con(), 34, 1, "fmrMenu-6", "P", "Utilitários", "S");
        for (int item : {30, 31, 32}) Permissao(con(), 5, item, false);
        Permissao(con(), 5, 33, true);
        Permissao(con(), 5, 34, true);
        // User 0 is the administrator. Denying him every item shows that his rights come from
        // being super user and not from missing rows.
        for (int item : {30, 31, 32, 33, 34}) Permissao(con(), 0, item, false);
    }
    // The window's own login, answered through the login form.
    void entra(TfvdFormMenu2002& menu, const QString& usuario, const QString& senha, bool inicial = true) {
        // Clears every user's logged-in mark, so that a login made earlier in the same test has no
        // bearing on this one.
        con().ExecutaComando("UPDATE evdUsuario SET flLogado = 'N'");
        menu.IniciaLogin(inicial);
        auto* form = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on
        // without a login.
        ASSERT_NE(form, nullptr);
        form->ebUsuario->setText(usuario);
        form->ebSenha->setText(senha);
        form->SelecionaGranja("1");
        form->btConfirmarClick();
        // The window lets go of its login form once the login is accepted; a form still open here
        // means the user, password or farm was refused.
        EXPECT_EQ(menu.FormLoginAberto(), nullptr);
    }
    // Counts MDI children that still exist. A closed one remains in the list until its deferred
    // deletion is delivered, which is why tests send DeferredDelete events before counting again.
    int abertas(TfvdFormMenu2002& menu) { return menu.AreaMDI()->subWindowList().size(); }
};

}  // namespace

// Checks denial from both sides: what is denied must be hidden, and must also be refused when it
// is reached anyway.
TEST_F(Menu, UsuarioComItensNegadosNaoVeNemAbre) {
    TMenuTeste menu;
    EXPECT_TRUE(menu.LoginPendente());
    EXPECT_EQ(menu.AbreFormulario("fmrTesteLivre"), nullptr) << "antes do login nada abre";
    // The refusal before the login may have left a message; clearing it lets the check below speak
    // for the login alone.
    mensagens.clear();
    entra(menu, "bia", "bia123");
    EXPECT_FALSE(menu.LoginPendente());
    EXPECT_EQ(vdAplicacao.GetcdUsuario(), "5");
    EXPECT_FALSE(vdAplicacao.SuperUsuario());
    EXPECT_TRUE(mensagens.empty()) << ultimaMensagem().toStdString();

    // The window is never shown in this test, so isVisible would be false for every widget.
    // Actions keep their own visible flag, but buttons, areas and nodes have to be checked with
    // isHidden.
    EXPECT_TRUE(menu.miLivre->isVisible());
    EXPECT_FALSE(menu.miNegado->isVisible());
    EXPECT_TRUE(menu.miOutro->isVisible()) << "sem linha de acesso: permitido";
    EXPECT_FALSE(menu.area->isHidden());
    EXPECT_TRUE(menu.areaNegada->isHidden());
    EXPECT_TRUE(menu.btNegado->isHidden()) << "o botão abre um formulário negado no menu";
    EXPECT_FALSE(menu.arvore->topLevelItem(0)->isHidden());
    EXPECT_TRUE(menu.arvore->topLevelItem(1)->isHidden());
    EXPECT_FALSE(menu.MenuUtilitarios->isHidden()) << "a base não guarda os utilitários com um item";

    // Every path to the denied form is refused: the menu entry, the button, a call by name.
    struct { const char* caminho; std::function<void()> abre; } caminhos[] = {
        {"menu", [&] { menu.miNegado->trigger(); }},
        {"botão", [&] { menu.btNegado->click(); }},
        {"por nome", [&] { EXPECT_EQ(menu.AbreFormulario("fmrTesteNegado"), nullptr); }},
        {"nome em outra caixa", [&] { EXPECT_EQ(menu.AbreFormulario("FMRTESTENEGADO"), nullptr); }},
    };
    // Each path must give exactly one message: none would be a silent refusal, and two would mean
    // that both the caller and the opening routine report it. The last path shows that the access
    // check ignores the case of the name.
    for (auto& c : caminhos) {
        mensagens.clear();
        c.abre();
        EXPECT_EQ(abertas(menu), 0) << c.caminho;
        ASSERT_EQ(mensagens.size(), 1u) << c.caminho;
        EXPECT_EQ(mensagens[0].texto, MensagemAcessoNegado()) << c.caminho;
    }
    // The counterpart of the refusals: the same kind of menu entry opens its form when access is
    // granted.
    menu.miLivre->trigger();
    EXPECT_EQ(abertas(menu), 1);
}

// The fixture denies user 0 the same items as bia, so everything visible here is visible in spite
// of a denying row.
TEST_F(Menu, AdministradorVeTudo) {
    TMenuTeste menu;
    entra(menu, "admin", "Adm!n2024");
    EXPECT_TRUE(vdAplicacao.SuperUsuario());
    EXPECT_TRUE(menu.miNegado->isVisible());
    EXPECT_FALSE(menu.areaNegada->isHidden());
    EXPECT_FALSE(menu.btNegado->isHidden());
    EXPECT_FALSE(menu.arvore->topLevelItem(1)->isHidden());
    EXPECT_FALSE(menu.MenuUtilitarios->isHidden());
    EXPECT_NE(menu.AbreFormulario("fmrTesteNegado"), nullptr);
    EXPECT_EQ(menu.lbUsuarioLogado->text(), "Admin");
}

// Opening by name adds a window or brings the existing one to the front; choosing a pop-up entry
// also closes the other children.
TEST_F(Menu, FormAbertoVemParaFrenteEOsOutrosFecham) {
    TMenuTeste menu;
    entra(menu, "bia", "bia123");
    QWidget* livre = menu.AbreFormulario("fmrTesteLivre");
    ASSERT_NE(livre, nullptr);
    QWidget* outro = menu.AbreFormulario("fmrTesteOutro");
    ASSERT_NE(outro, nullptr);
    EXPECT_EQ(abertas(menu), 2);
    EXPECT_EQ(menu.AbreFormulario("fmrTesteLivre"), livre) << "a mesma janela, sem outra cópia";
    EXPECT_EQ(abertas(menu), 2);
    EXPECT_EQ(menu.AreaMDI()->activeSubWindow()->widget(), livre);
    menu.miOutro->trigger();  // a pop-up entry closes the other MDI children
    // The closed window is deleted later, through the event loop. Without delivering that event
    // here the count below would still be 2.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(abertas(menu), 1);
    // The entry reused the window already open for that form, so the survivor is the same widget
    // and not a new copy.
    EXPECT_EQ(menu.AreaMDI()->subWindowList().first()->widget(), outro);

    mensagens.clear();
    EXPECT_EQ(menu.AbreFormulario("fmrNaoRegistrado"), nullptr);
    EXPECT_EQ(ultimaMensagem(), "Classe de Fomulário (TfmrNaoRegistrado) não registrada!");
}

// The area button of the open form stays pressed; none once every form is closed.
TEST_F(Menu, BotaoDaAreaDoFormAbertoFicaPressionado) {
    TMenuTeste menu;
    entra(menu, "bia", "bia123");
    EXPECT_EQ(menu.BotaoBarraDoItem(menu.miLivre), menu.area);
    // Plays by hand the signals of a real pop-up, in the order they occur: opened, entry chosen,
    // closed. The choice has to fall between the other two for the area to be tied to the form.
    menu.EstadoBarra.PopupAberto(menu.area);  // the area's pop-up opened ...
    menu.miLivre->trigger();                  // ... and an entry was chosen
    menu.EstadoBarra.PopupFechado();
    ASSERT_EQ(abertas(menu), 1);
    menu.AtualizaBotoesBarra();
    EXPECT_TRUE(TEstadoBarraMenu::Pressionado(menu.area));
    EXPECT_FALSE(TEstadoBarraMenu::Pressionado(menu.areaNegada));
    menu.AreaMDI()->closeAllSubWindows();
    // The areas are worked out from the windows still present, so the closed ones must be gone
    // before the buttons are updated.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    menu.AtualizaBotoesBarra();
    EXPECT_FALSE(TEstadoBarraMenu::Pressionado(menu.area));
    EXPECT_EQ(menu.EstadoBarra.Selecionado(), nullptr);
}

// The two lists are paired by position: Livre is replaced by Negado, and Outro by Livre. Access is
// checked on the replacement, so asking for the permitted Livre is refused because it leads to
// Negado.
TEST_F(Menu, SubstitutoDoFormCustomTambemPassaPeloAcesso) {
    vdAplicacao.ListaMapeamentoOriginal = QStringList{"fmrTesteLivre", "fmrTesteOutro"};
    vdAplicacao.ListaMapeamentoNovo = QStringList{"fmrTesteNegado", "fmrTesteLivre"};
    TMenuTeste menu;
    entra(menu, "bia", "bia123");
    mensagens.clear();
    EXPECT_EQ(menu.AbreFormulario("fmrTesteLivre"), nullptr);
    EXPECT_EQ(ultimaMensagem(), MensagemAcessoNegado());
    // The replacement is made once only: Outro becomes Livre and stops there. Followed further,
    // Livre would become Negado and the call would be refused.
    QWidget* w = menu.AbreFormulario("fmrTesteOutro");
    ASSERT_NE(w, nullptr);
    EXPECT_NE(dynamic_cast<TfmrTesteLivre*>(w), nullptr) << "abre o formulário do cliente";
}

// Access rows that cannot be read must not count as absent rows, since an absent row means
// permitted. Hence even fmrTesteOutro, which has no row, is refused to bia here, while the
// administrator, who does not depend on the rows, still opens it.
TEST_F(Menu, FalhaAoLerAcessosRecusaTudoMenosAoAdministrador) {
    TMenuTeste menu;
    con().ExecutaComando("DROP TABLE evdAcessoUsuario");
    // The user is set and AposLogin called directly, without the login form, since only the
    // reading of the rights is under test.
    vdAplicacao.SetUsuario("5");
    menu.AposLogin("5", "0");
    EXPECT_TRUE(FalhaLeituraAcessos());
    EXPECT_FALSE(menu.miLivre->isVisible());
    EXPECT_FALSE(menu.miOutro->isVisible());
    EXPECT_EQ(menu.AbreFormulario("fmrTesteOutro"), nullptr);
    menu.AposLogin("0", "1");
    EXPECT_TRUE(menu.miNegado->isVisible());
    EXPECT_NE(menu.AbreFormulario("fmrTesteOutro"), nullptr);
}

// No login is made: with security off the form opens without one, even though the user's list
// holds the very key of that form.
TEST_F(Menu, SegurancaDesligadaPermiteTudo) {
    TMenuTeste menu;
    menu.vdConfigAplicacao.AtivaSeguranca = false;
    menu.ConfiguraAplicacao();
    vdAplicacao.SetListaAutorizacaoUsuario({"fmrTesteNegado-M"});
    EXPECT_NE(menu.AbreFormulario("fmrTesteNegado"), nullptr);
}

TEST_F(Menu, NomeDoSistemaVaiParaOCabecalhoDosRelatorios) {
    const QString antes = ConfigLayoutPadrao().nomePrograma;
    // A placeholder goes in first, so the check passes only if building the window really writes
    // the name. The layout settings are shared by the whole process, hence the old value is put
    // back at the end.
    ConfigLayoutPadrao().nomePrograma = QStringLiteral("falta definir o nome");
    vdAplicacao.SetNomeSistema(QStringLiteral("VANDOREL Mirel"));
    TMenuTeste menu;
    EXPECT_EQ(ConfigLayoutPadrao().nomePrograma, QStringLiteral("VANDOREL Mirel"));
    ConfigLayoutPadrao().nomePrograma = antes;
}

// Runs the product's real menu instead of the test one. Every action carrying a vdFormName
// property is sorted into seen or hidden, then the entries hidden for other reasons are taken out
// until only the denied form may remain.
TEST_F(Menu, LoginDoProdutoEscondeEntradasNegadas) {
    using namespace BancoUsuariosTeste;
    Item(con(), 40, 1, "fmrFinanceiro", "M", "Financeiro");
    Permissao(con(), 5, 40, false);
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    entra(menu, "bia", "bia123");
    QStringList vistos, escondidos;
    for (QMenu* m : menu.findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->property("vdFormName").isValid())
                (a->isVisible() ? vistos : escondidos) << a->property("vdFormName").toString();
    // the Access repair is hidden by the kind of database, whatever the rights
    EXPECT_EQ(escondidos.removeAll(QStringLiteral("fmrReparaDados")), 1);
    // the support console is the administrator's alone, whatever the rights
    EXPECT_EQ(escondidos.removeAll(QStringLiteral("fvdFormExecutaSQL")), 1);
    // the partner exports show by the farm's flag and the language, which this installation lacks
    EXPECT_EQ(escondidos.removeAll(QStringLiteral("fcusExportadorNorviaQalvi")), 1);
    EXPECT_EQ(escondidos.removeAll(QStringLiteral("fmrExportadorBDPORC")), 1);
    // the customer survey and the Osmarin line show by the farm's flags, which this farm lacks
    EXPECT_EQ(escondidos.removeAll(QStringLiteral("fmrFormExportador")), 1);
    EXPECT_EQ(escondidos.removeAll(QStringLiteral("fmrExportadorOsmarin")), 1);
    // Each removeAll above had to return 1, so each of those entries was hidden exactly once. What
    // is left must be just the denied form; a new entry hidden for any other reason makes this
    // fail and needs its own line above.
    EXPECT_EQ(escondidos, QStringList{"fmrFinanceiro"});
    EXPECT_EQ(vdAplicacao.GetEmpresa(), "1");
    EXPECT_EQ(vdAplicacao.GetNomeEmpresa(), "Sol");
    EXPECT_EQ(menu.stDisponivel->text(), "VANDOREL Mirel  -  Sol");
    EXPECT_TRUE(vistos.contains("fmrManejo"));
    EXPECT_TRUE(menu.MenuUtilitarios->isHidden()) << "fmrMenu-6-P é exclusivo do administrador";
    mensagens.clear();
    EXPECT_EQ(menu.AbreFormulario("fmrFinanceiro"), nullptr);
    EXPECT_EQ(ultimaMensagem(), MensagemAcessoNegado());
}

// Turning on SQL tracing must not open a way past the login: the form still appears, and until
// someone logs in the user stays "-1" without super user rights.
TEST_F(Menu, RastreamentoSqlNaoDispensaOLogin) {
    vdAplicacao.SetvdGravaSQL(true);
    TMenuTeste menu;
    menu.IniciaLogin(true);
    ASSERT_NE(menu.FormLoginAberto(), nullptr);
    EXPECT_EQ(vdAplicacao.GetcdUsuario(), "-1");
    EXPECT_FALSE(vdAplicacao.SuperUsuario());
    menu.FormLoginAberto()->reject();
    EXPECT_EQ(menu.encerrou, 1) << "login inicial cancelado encerra o programa";
    EXPECT_EQ(vdAplicacao.GetcdUsuario(), "-1");
}

// The argument of IniciaLogin decides what a cancel means: for the first login it ends the
// program, for a later one it keeps the current user.
TEST_F(Menu, NovoLoginPeloMenu) {
    TMenuTeste menu;
    entra(menu, "admin", "Adm!n2024");
    menu.IniciaLogin(false);
    ASSERT_NE(menu.FormLoginAberto(), nullptr);
    menu.FormLoginAberto()->reject();
    EXPECT_EQ(menu.encerrou, 0) << "novo login cancelado mantém o atual";
    EXPECT_EQ(vdAplicacao.GetcdUsuario(), "0");
    entra(menu, "bia", "bia123", false);
    EXPECT_EQ(vdAplicacao.GetcdUsuario(), "5");
    // The administrator saw this entry a moment ago in the same window, so the rights are applied
    // afresh at each login and can also take entries away.
    EXPECT_FALSE(menu.miNegado->isVisible());
    EXPECT_EQ(umValor("SELECT flLogado FROM evdUsuario WHERE cdUsuario = 0"), "N");
}

// Without a login form nobody could ever log in, so a first login with an unregistered class shows
// the message and ends the program.
TEST_F(Menu, FormularioDeLoginNaoRegistrado) {
    TMenuTeste menu;
    menu.vdConfigAplicacao.FormDeLogin = "fmrLoginInexistente";
    menu.IniciaLogin(true);
    EXPECT_EQ(ultimaMensagem(), "Classe de Fomulário \"TfmrLoginInexistente\" não registrada.");
    EXPECT_EQ(menu.encerrou, 1);
}

// Each raw text maps to the text shown and to what happens next: just show it, test whether the
// connection still lives, or show it and end the program. A text that matches no rule is kept as
// it is and leads to the connection test.
TEST(ErroBanco, TabelaDeMensagens) {
    // Order and kind of match both matter. "key VIOLATION and ORA-00001" fits two rules and the
    // key violation wins, whatever the case. "Data inválida!" must match whole, so "Data inválida!
    // agora" is unknown. The PRIMARY or UNIQUE KEY text lacks the words "key violation" together
    // and is unknown too.
    struct { const char* mensagem; const char* texto; TAcaoErroBanco acao; } casos[] = {
        {"Key violation.", "Registro já cadastrado...", TAcaoErroBanco::Mostrar},
        {"key VIOLATION and ORA-00001", "Registro já cadastrado...", TAcaoErroBanco::Mostrar},
        {"Record locked by another user", "Este registro já está sendo usado por outro usuário...", TAcaoErroBanco::Mostrar},
        {"'31/02' is not a valid date", "Data inválida", TAcaoErroBanco::Mostrar},
        {"Please enter a valid date", "Data inválida", TAcaoErroBanco::Mostrar},
        {"ORA-00001: unique constraint", "Item já cadastrado...", TAcaoErroBanco::Mostrar},
        {"ORA-02292: integrity", "Item não pode ser excluído. \rEstá vinculado a uma das tabelas...", TAcaoErroBanco::Mostrar},
        {"Data inválida!", "Data inválida", TAcaoErroBanco::Mostrar},
        {"Data inválida! agora", "Data inválida! agora", TAcaoErroBanco::ProvarConexao},
        {"A pasta do servidor não está compartilhada", "A pasta do servidor não está compartilhada",
         TAcaoErroBanco::MostrarEEncerrar},
        {"violation of PRIMARY or UNIQUE KEY constraint", "violation of PRIMARY or UNIQUE KEY constraint",
         TAcaoErroBanco::ProvarConexao},
    };
    for (auto c : casos) {
        const TErroTraduzido t = TraduzErroBanco(QString::fromUtf8(c.mensagem));
        EXPECT_EQ(t.texto, QString::fromUtf8(c.texto)) << c.mensagem;
        EXPECT_EQ(t.acao, c.acao) << c.mensagem;
    }
}

// What a window shows for an error: the engine's refusal of a statement becomes the program's own
// Portuguese text naming the operation, never the engine's words; the program's own refusals keep theirs.
TEST(ErroBanco, ErroDoMotorViraMensagemDoProgramaComAOperacao) {
    // Contains "SQL" on purpose: the loop below checks that no shown text has that word, which
    // catches any part of the engine's message leaking through.
    const QString motor = QStringLiteral("Dynamic SQL Error SQL error code = -204 Table unknown AUXT_DADOSMATRIZ_0");
    struct {
        const char* nome;
        std::function<void()> lanca;
        QString operacao, esperado;
    } casos[] = {
        {"MotorComOperacao", [&] { throw EvdErroBanco(motor, QStringLiteral("TvdQuery.Open"), QStringLiteral("SELECT 1")); },
         QStringLiteral("Cobertura"),
         QStringLiteral("Não foi possível concluir a operação \"Cobertura\": o banco de dados recusou o pedido. Os detalhes "
                        "foram gravados no registro de erros do sistema.")},
        {"MotorSemJanela", [&] { throw EvdErroBanco(motor, QStringLiteral("TvdQuery.ExecSQL"), QString()); }, QString(),
         QStringLiteral("Não foi possível concluir a operação: o banco de dados recusou o pedido. Os detalhes foram gravados "
                        "no registro de erros do sistema.")},
        {"ChaveRepetidaMapeada",
         [&] { throw EvdErroBanco(QStringLiteral("key violation"), QStringLiteral("TvdQuery.ExecSQL"), QStringLiteral("INSERT")); },
         QStringLiteral("Parto"), QStringLiteral("Registro já cadastrado...")},
        {"RecusaDoProgramaMantida", [&] { throw EvdErroBanco(QStringLiteral("A consulta não tem uma conexão aberta com o banco de dados.")); },
         QStringLiteral("Parto"), QStringLiteral("A consulta não tem uma conexão aberta com o banco de dados.")},
        {"ErroComum", [&] { throw EvdErro(QStringLiteral("Informe a matriz.")); }, QStringLiteral("Parto"),
         QStringLiteral("Informe a matriz.")},
    };
    // The source given to EvdErroBanco, such as "TvdQuery.Open", marks an error as the engine's;
    // the one built from a text alone keeps its words. Known engine errors get their fixed
    // translation first, so the repeated key does not fall into the general "could not complete"
    // text.
    for (const auto& c : casos) {
        try {
            c.lanca();
            // Reached only if the case threw nothing, which would otherwise pass without checking
            // anything.
            ADD_FAILURE() << c.nome;
        } catch (const std::exception& e) {
            const QString texto = TextoErroParaUsuario(e, c.operacao);
            EXPECT_EQ(texto, c.esperado) << c.nome;
            EXPECT_FALSE(texto.contains(QStringLiteral("SQL"))) << c.nome;
        }
    }
}

// An unknown error makes the window test the connection. Here it is open, so "Outro erro qualquer"
// is shown unchanged and the program goes on; the closed connection at the end gives the other
// outcome.
TEST_F(Menu, ExcecoesViramMensagensFixas) {
    TMenuTeste menu;
    struct { const char* erro; QString mostrado; int encerrou; } casos[] = {
        {"KEY VIOLATION", "Registro já cadastrado...", 0},
        {"Outro erro qualquer", "Outro erro qualquer", 0},
        {"A pasta do servidor não está compartilhada", "A pasta do servidor não está compartilhada", 1},
    };
    for (auto c : casos) {
        // Message list and counter are reset per case, because the window is the same for all of
        // them and both would add up.
        mensagens.clear();
        menu.encerrou = 0;
        menu.TrataExcecao(EvdErroBanco(QString::fromUtf8(c.erro)));
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0].tipo, TvdMsgType::vdmtError);
        EXPECT_EQ(mensagens[0].texto, c.mostrado);
        EXPECT_EQ(menu.encerrou, c.encerrou) << c.erro;
    }
    mensagens.clear();
    menu.TrataExcecao(EAbortSilencioso());
    EXPECT_TRUE(mensagens.empty()) << "uma recusa já mostrada não aparece de novo";

    // An unknown error after the connection was lost ends the program.
    con().Close();
    // With the connection closed, the same kind of unknown error is replaced by the lost
    // connection message and asks to end the program.
    menu.encerrou = 0;
    menu.TrataExcecao(EvdErroBanco("connection lost"));
    EXPECT_EQ(ultimaMensagem(), MensagemPerdaConexao(true));
    EXPECT_EQ(menu.encerrou, 1);
}

TEST_F(Menu, EstiloDosRelatorios) {
    con().ExecutaComando("DELETE FROM evdPersonalizaRel");  // no style row: the built-in style
    const TEstiloRelatorio padrao = LeEstiloRelatorio(con());
    EXPECT_EQ(padrao.cor, QColor(Qt::white));
    EXPECT_EQ(padrao.titulo.family(), "Arial");
    EXPECT_EQ(padrao.titulo.pointSize(), 10);
    EXPECT_TRUE(padrao.titulo.bold());
    EXPECT_EQ(padrao.subtitulo.pointSize(), 8);
    EXPECT_FALSE(padrao.subtitulo.bold());

    // A font is stored as name;size;colour;style, the style being a sum of 1 bold, 2 italic, 4
    // underline and 8 strike out. So 3 is bold and italic, and 12 is underline and strike out
    // without bold.
    con().ExecutaComando("INSERT INTO evdPersonalizaRel (flCorRelatorio, flFontTitulo, flFontSubTitulo) VALUES ('$00FF8000', 'Verdana;14;$000000FF;3', "
                         "'Tahoma;9;clNavy;12')");
    const TEstiloRelatorio e = LeEstiloRelatorio(con());
    // The stored colour has blue first: $00FF8000 is blue FF, green 80, red 00, which becomes
    // QColor(0x00, 0x80, 0xFF). Read as RGB it would come out orange.
    EXPECT_EQ(e.cor, QColor(0x00, 0x80, 0xFF)) << "$00BBGGRR";
    EXPECT_EQ(e.titulo.family(), "Verdana");
    EXPECT_EQ(e.titulo.pointSize(), 14);
    EXPECT_TRUE(e.titulo.bold());
    EXPECT_TRUE(e.titulo.italic());
    EXPECT_EQ(e.corTitulo, QColor(0xFF, 0, 0));
    EXPECT_TRUE(e.subtitulo.underline());
    EXPECT_TRUE(e.subtitulo.strikeOut());
    EXPECT_FALSE(e.subtitulo.bold());
    EXPECT_EQ(e.corSubtitulo, QColor(0, 0, 0x80));

    TMenuTeste menu;  // the window loads it at creation
    EXPECT_EQ(EstiloRelatorio().titulo.family(), "Verdana");

    // The size "grande" is not a number. The whole font then falls back to the default, so even
    // the readable name Verdana is dropped.
    con().ExecutaComando("UPDATE evdPersonalizaRel SET flFontTitulo = 'Verdana;grande;0;1'");
    EXPECT_EQ(LeEstiloRelatorio(con()).titulo.family(), "Arial") << "linha ilegível: padrões";
}

namespace {
// A Qt message handler is a plain function pointer and cannot capture anything, so the warnings
// are collected in a global list.
QStringList g_avisosQt;
void GuardaAvisoQt(QtMsgType, const QMessageLogContext&, const QString& texto) { g_avisosQt << texto; }
}  // namespace

// The stored row differs from the default in colour and fonts, so any value read from it would
// show in the checks at the end.
TEST_F(Menu, EstiloSemConexaoAbertaFicaNoPadraoSemAvisos) {
    con().ExecutaComando("DELETE FROM evdPersonalizaRel");
    con().ExecutaComando("INSERT INTO evdPersonalizaRel (flCorRelatorio, flFontTitulo, flFontSubTitulo) VALUES ('clRed', "
                         "'Verdana;14;clBlack;1', 'Tahoma;9;clNavy;0')");
    con().Close();  // the base window is built before its connection is opened
    // Puts a font in the shared style that is neither the default nor the stored one; finding
    // Arial later proves that building the window reset it.
    EstiloRelatorio().titulo.setFamily("Courier");
    g_avisosQt.clear();
    // Installed only around the code under test, and the former handler is put back before the
    // checks, so their own output is not caught in the list.
    const QtMessageHandler anterior = qInstallMessageHandler(GuardaAvisoQt);
    {
        TMenuTeste menu;
    }
    const TEstiloRelatorio lido = LeEstiloRelatorio(con());
    qInstallMessageHandler(anterior);
    EXPECT_TRUE(g_avisosQt.filter("not open").isEmpty()) << g_avisosQt.join('\n').toStdString();
    EXPECT_EQ(EstiloRelatorio().titulo.family(), "Arial") << "sem conexão: o estilo padrão";
    EXPECT_EQ(lido.cor, QColor(Qt::white));
}

// Choice 2 connects to the file PegaArquivoConexao returns, which the local class overrides to
// avoid asking the user. Choice 1 leaves the connection string to the OnConfigurarConexaoDemo
// callback.
TEST_F(Menu, TrocaDeConexao) {
    struct TMenuArquivo : TMenuTeste {
        QString PegaArquivoConexao() const override { return "outro.fdb"; }
    } menu;
    TBancoTeste outro(amb, "outro.fdb");
    auto conexao = banco->NovaConexao("troca");
    menu.TrocaConexao(*conexao, 2, true);
    EXPECT_TRUE(conexao->Connected());
    EXPECT_EQ(conexao->ConnectionString(), "DbName=" + amb.Arquivo("outro.fdb"));
    EXPECT_FALSE(TfvdFormMenu2002::EmDemonstracao());

    bool demo = false;
    vdAplicacao.OnConfigurarConexaoDemo = [&](TvdConnection& c) {
        demo = true;
        c.SetConnectionString("DbName=" + amb.Arquivo("naoexiste.fdb"));
    };
    // The callback points to a file that does not exist, so opening fails. The demonstration flag
    // is already set by then and stays set after the exception.
    EXPECT_THROW(menu.TrocaConexao(*conexao, 1, true), EErroConexao);
    EXPECT_TRUE(demo);
    EXPECT_TRUE(TfvdFormMenu2002::EmDemonstracao());
    // The flag is static and outlives this window; going back to choice 2 is what clears it.
    menu.TrocaConexao(*conexao, 2, false);
    EXPECT_FALSE(TfvdFormMenu2002::EmDemonstracao());
}

TEST_F(Menu, LinhaDeInformacoes) {
    TfmrMenu menu;
    EXPECT_TRUE(menu.lbInfoSys->text().startsWith(" VANDOREL Mirel | Versão 7.2.5.3 - FIREBIRD    "))
        << menu.lbInfoSys->text().toStdString();
}

// One side is enough in both rules. 799 x 599 may not open, yet 799 x 700 may; 1000 x 700 opens
// but is not sufficient, while 1024 x 600 passes by its width and 1023 x 768 by its height.
TEST_F(Menu, ResolucaoEPainel) {
    TMenuTeste menu;
    struct { int l, a; bool abre; bool suficiente; } casos[] = {
        {1000, 700, true, false}, {799, 599, false, false}, {799, 700, true, false},
        {1024, 600, true, true}, {1023, 768, true, true}, {1280, 1024, true, true}};
    for (auto c : casos) {
        EXPECT_EQ(TfvdFormMenu2002::ResolucaoPermiteAbrir(QSize(c.l, c.a)), c.abre) << c.l << "x" << c.a;
        // A fixed size keeps layouts and minimum sizes from altering the numbers being tested.
        menu.setFixedSize(c.l, c.a);
        EXPECT_EQ(menu.ResolucaoSuficiente(), c.suficiente) << c.l << "x" << c.a;
    }
    // Both sides are too small here, and showing the window is what triggers the check: it gives
    // the message and asks to end the program.
    menu.setFixedSize(700, 500);
    menu.show();
    EXPECT_EQ(ultimaMensagem(), TfvdFormMenu2002::MensagemResolucaoMonitor());
    EXPECT_EQ(menu.encerrou, 1);

    menu.MostraPainel();
    EXPECT_FALSE(menu.pnPainelCentral->isHidden());
    // The panel width is static, so it can be read without a window; hiding the panel brings it
    // back to 0.
    EXPECT_EQ(TfvdFormMenu2002::LarguraPainel(), 217);
    menu.EscondePainel();
    EXPECT_TRUE(menu.pnPainelCentral->isHidden());
    EXPECT_EQ(TfvdFormMenu2002::LarguraPainel(), 0);
}

TEST_F(Menu, ImagemDaJanelaPrincipal) {
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    entra(menu, "admin", "Adm!n2024");
    menu.resize(1024, 700);
    const QPixmap imagem = menu.grab();
    EXPECT_EQ(imagem.width(), 1024);
    // Saving the picture is optional: without the variable the test still checks that the window
    // can be drawn at the size asked.
    const QString pasta = qEnvironmentVariable("MIREL_CAPTURAS");
    if (!pasta.isEmpty()) EXPECT_TRUE(imagem.save(pasta + "/fmrMenu.png"));
}

namespace {

// The main window opens maximised on the first start; closed at a size of the user's, it opens
// there the next time; closed maximised, maximised again (as the program's start places it).
TEST_F(Menu, JanelaPrincipalAbreMaximizadaEGuardaOTamanhoDeixado) {
    // An empty setting stands for the first start.
    GravaIniSistema(TfvdFormMenu2002::kChaveJanelaPrincipal, QString());
    // maximised on a screen that holds the program's least size, 1024 × 700; else at that size
    const bool cabe = TfvdFormMenu2002::TelaComportaJanela();
    QRect deixada;
    {
        TMenuTeste menu;
        menu.AplicaTamanhoGuardado();
        EXPECT_EQ(bool(menu.windowState() & Qt::WindowMaximized), cabe);
        menu.show();
        // State and geometry changes may reach the window through events, so these are processed
        // before reading what it became.
        QCoreApplication::processEvents();
        EXPECT_EQ(menu.isMaximized(), cabe);
        if (!cabe) EXPECT_EQ(menu.size(), QSize(1024, 700));
        menu.showNormal();
        menu.setGeometry(40, 30, 640, 480);
        QCoreApplication::processEvents();
        // Keeps the geometry the window really took, since the platform or the window's minimum
        // size may not grant 640 x 480.
        deixada = menu.geometry();
        // Closing writes the setting, so it has to come before the setting is read below.
        menu.close();
    }
    // the window's own geometry record, in base64, no longer the hand-made "x;y;largura;altura"
    const QString guardado = LeIniSistema(TfvdFormMenu2002::kChaveJanelaPrincipal);
    EXPECT_FALSE(guardado.isEmpty());
    EXPECT_FALSE(guardado.contains(QLatin1Char(';'))) << guardado.toStdString();
    // Qt's decoder skips characters that are not base64, so decoding alone would accept nearly any
    // text. Only genuine base64 comes back identical when encoded again.
    EXPECT_EQ(QByteArray::fromBase64(guardado.toLatin1()).toBase64(), guardado.toLatin1());
    {
        TMenuTeste menu;
        menu.AplicaTamanhoGuardado();
        EXPECT_FALSE(menu.windowState() & Qt::WindowMaximized);
        menu.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(menu.geometry(), deixada);
        menu.showMaximized();
        QCoreApplication::processEvents();
        menu.close();
    }
    // Closed maximised, the window must have replaced the record; the same text as before would
    // mean the second closing saved nothing.
    EXPECT_NE(LeIniSistema(TfvdFormMenu2002::kChaveJanelaPrincipal), guardado);
    TMenuTeste menu;
    menu.AplicaTamanhoGuardado();
    EXPECT_EQ(bool(menu.windowState() & Qt::WindowMaximized), cabe);
}

// A setting written by an older program ("M" or "x;y;largura;altura") still places the window
// once; its closing writes the geometry record, which places it alike the next time.
TEST_F(Menu, JanelaPrincipalLeOValorAntigoUmaVez) {
    // What the screen of the test machine can hold decides the expected state, so the test passes
    // on small virtual screens as well.
    const bool cabe = TfvdFormMenu2002::TelaComportaJanela();
    const struct {
        const char* texto;
        bool maximizada;
        QRect normal;
    } casos[] = {{"40;30;640;480", false, QRect(40, 30, 640, 480)}, {"M", true, {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        GravaIniSistema(TfvdFormMenu2002::kChaveJanelaPrincipal, QString::fromLatin1(c.texto));
        QRect deixada;
        {
            TMenuTeste menu;
            menu.AplicaTamanhoGuardado();
            menu.show();
            QCoreApplication::processEvents();
            EXPECT_EQ(menu.isMaximized(), c.maximizada && cabe);
            if (!c.maximizada) EXPECT_EQ(menu.geometry(), c.normal);
            deixada = menu.geometry();
            menu.close();
        }
        // After one closing the old text must be gone, and the second window below is placed from
        // the new record alone.
        const QString novo = LeIniSistema(TfvdFormMenu2002::kChaveJanelaPrincipal);
        EXPECT_NE(novo, QString::fromLatin1(c.texto));
        EXPECT_FALSE(novo.contains(QLatin1Char(';')));
        TMenuTeste menu;
        menu.AplicaTamanhoGuardado();
        menu.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(menu.isMaximized(), c.maximizada && cabe);
        // on a screen under the program's least size the window keeps that size, wherever it fits
        if (c.maximizada && !cabe) EXPECT_TRUE(menu.size().expandedTo(QSize(1024, 700)) == menu.size()) << menu.width() << "x" << menu.height();
        else EXPECT_EQ(menu.geometry(), deixada);
        menu.close();
    }
}

// What an older program's setting may hold: a place on a screen of this machine, else the window opens maximised.
TEST(TamanhoJanelaPrincipal, SoUmLugarNumaTelaDestaMaquinaAbreForaDoMaximo) {
    struct Caso {
        const char* texto;
        bool lido, maximizada;
        QRect normal;
    };
    // A refused text returns false and asks for a maximised window with an empty rectangle: too
    // few fields, a field that is not a number, a place outside the screens, or a size too small.
    // "M" also gives an empty rectangle, but counts as read.
    const Caso casos[] = {
        {"M", true, true, {}},
        {"10;20;600;400", true, false, QRect(10, 20, 600, 400)},
        {"", false, true, {}},
        {"10;20;600", false, true, {}},
        {"10;20;seiscentos;400", false, true, {}},
        {"90000;90000;600;400", false, true, {}},  // a screen unplugged since
        {"10;20;50;40", false, true, {}},          // too small to be found
    };
    for (const Caso& c : casos) {
        // Starts from values that no case expects in the rectangle, and from false for the flag,
        // so the checks show that both outputs are written even when the text is refused.
        QRect normal(1, 1, 1, 1);
        bool maximizada = false;
        EXPECT_EQ(TfvdFormMenu2002::LeTamanhoJanela(QString::fromLatin1(c.texto), normal, maximizada), c.lido) << c.texto;
        EXPECT_EQ(maximizada, c.maximizada) << c.texto;
        EXPECT_EQ(normal, c.normal) << c.texto;
    }
}

}  // namespace
