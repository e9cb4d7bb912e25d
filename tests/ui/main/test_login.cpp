/*
 * Drives the two login windows and the rules behind them against a small farm database, then looks
 * at the dialog result, the recorded message, the user's row and the remembered ini values.
 * TfmrLogin asks for a farm and marks the user as logged in; TfvdFormLogin2002 has no farm and
 * leaves the row alone. An accepted TfmrLogin login sets flLogado to S, which is why tests that
 * log in repeatedly often reset it in between. Opening a TfmrLogin also converts old stored
 * passwords, so rows in an old form must be inserted before the window is created.
 */
#include "core/app/vdAplicacao.h"
#include "core/util/IniFile.h"
#include "core/util/Plataforma.h"
#include "core/util/SistemaIni.h"
#include "ui/main/AmbienteLogin.h"
#include "ui/main/TextosLogin.h"
#include "ui/main/ValidacaoLogin.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fvdFormLogin2002.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {

// Keeps the last window open to inspection after confirma returns. It lives until the next
// confirma or until the fixture is destroyed, which is after TearDown has dropped the database.
class Login : public AmbienteLogin {
protected:
    // Types into a fresh login window and confirms; the window's result.
    int confirma(const QString& usuario, const QString& senha, const QString& granja) {
        janela = std::make_unique<TfmrLogin>();
        janela->ebUsuario->setText(usuario);
        janela->ebSenha->setText(senha);
        // An empty farm leaves the selection untouched, which is how the cases without a farm are
        // made.
        if (!granja.isEmpty()) EXPECT_TRUE(janela->SelecionaGranja(granja)) << granja.toStdString();
        // Called directly, without exec(), so nothing blocks. A refused login leaves result() at
        // QDialog::Rejected, its starting value.
        janela->btConfirmarClick();
        return janela->result();
    }
    std::unique_ptr<TfmrLogin> janela;
};

}  // namespace

// The rows also fix the order of the checks. With all three inputs empty the farm is the one
// reported, so it is looked at first; a wrong password is reported before a farm without
// permission would be. Blanks alone count as an empty user name, and a password cut short by one
// character is refused.
TEST_F(Login, RecusasEAceitesPelaJanela) {
    const QString obrigatorio = "O campo \"%1\" é obrigatório.";
    struct TCaso {
        const char* usuario;
        const char* senha;
        // Bia may enter farm 1 but not farm 2. The administrator has no permission row in the
        // set-up and still enters farm 2.
        const char* granja;
        QString mensagem;  // empty: accepted
        TvdMsgType tipo;
        // Object name of the control that must hold the focus after a refusal. Accepted rows leave
        // it empty, and neither it nor tipo is looked at for them.
        const char* foco;
    } casos[] = {
        {"", "bia123", "1", obrigatorio.arg("Usuário"), TvdMsgType::vdmtError, "ebUsuario"},
        {"  ", "bia123", "1", obrigatorio.arg("Usuário"), TvdMsgType::vdmtError, "ebUsuario"},
        {"bia", "", "1", obrigatorio.arg("Senha"), TvdMsgType::vdmtError, "ebSenha"},
        {"bia", "bia123", "", "O campo \"Granja\" deve ser selecionado.", TvdMsgType::vdmtError, "seGranja"},
        {"", "", "", "O campo \"Granja\" deve ser selecionado.", TvdMsgType::vdmtError, "seGranja"},
        {"ninguem", "x", "1", msg_eLoginUsuario, TvdMsgType::vdmtError, "ebUsuario"},
        {"bia", "errada", "1", msg_eLoginSenha, TvdMsgType::vdmtError, "ebSenha"},
        {"bia", "bia12", "1", msg_eLoginSenha, TvdMsgType::vdmtError, "ebSenha"},
        {"bia", "bia123", "2", msg_aUsuarioSemAcessoGranja, TvdMsgType::vdmtAlert, "seGranja"},
        {"admin", "Adm!n202", "2", msg_eLoginSenha, TvdMsgType::vdmtError, "ebSenha"},
        {"BIA", "bia123", "1", {}, TvdMsgType::vdmtError, ""},
        {"admin", "Adm!n2024", "2", {}, TvdMsgType::vdmtError, ""},
        // Letter case is ignored, accented letters included.
        {"bia", "BIA123", "1", {}, TvdMsgType::vdmtError, ""},
        {"admin", "adm!n2024", "2", {}, TvdMsgType::vdmtError, ""},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + "/" + c.senha + "/" + c.granja);
        mensagens.clear();
        vdAplicacao = salvo;  // nobody logged in before each case
        // The saved copy dates from before SetUp pointed the application at the test database, so
        // type, system and connection have to be set again.
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetSistema("10");
        vdAplicacao.SetADOConnection(&con());
        // An accepted row leaves its user marked as logged in, which could affect the rows that
        // follow for the same user.
        con().ExecutaComando("UPDATE evdUsuario SET flLogado = 'N'");
        const int r = confirma(c.usuario, c.senha, c.granja);
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(r, QDialog::Accepted);
            EXPECT_TRUE(mensagens.empty()) << ultimaMensagem().toStdString();
            EXPECT_TRUE(janela->ebSenha->text().isEmpty()) << "a senha não fica na janela";
        } else {
            EXPECT_NE(r, QDialog::Accepted);
            // ASSERT, because the lines below index the first message and would read past the end
            // of an empty vector.
            ASSERT_EQ(mensagens.size(), 1u);
            EXPECT_EQ(mensagens[0].texto, c.mensagem);
            EXPECT_EQ(mensagens[0].tipo, c.tipo);
            // focusWidget() gives the child that last asked for the focus, so it works although
            // the window is not shown.
            EXPECT_EQ(janela->focusWidget() ? janela->focusWidget()->objectName() : QString(), c.foco);
            EXPECT_EQ(janela->ebUsuario->text(), c.usuario) << "a janela guarda o que foi digitado";
        }
    }
}

TEST_F(Login, AceiteMarcaOUsuarioELembraOUltimoLogin) {
    // Both the application and the row say that user 0 is in, so that the login of user 5 has
    // someone to log out.
    vdAplicacao.SetUsuario("0");  // the administrator was logged in on this program
    con().ExecutaComando("UPDATE evdUsuario SET flLogado = 'S' WHERE cdUsuario = 0");
    ASSERT_EQ(confirma("bia", "bia123", "1"), QDialog::Accepted);
    EXPECT_EQ(janela->UsuarioLogado().cdUsuario, "5");
    // The user handed on to the program carries no password, not even the stored hash.
    EXPECT_TRUE(janela->UsuarioLogado().deSenha.isEmpty());
    EXPECT_EQ(janela->property("cdUsuario").toString(), "5");
    EXPECT_EQ(janela->property("flStatus").toString(), "0");
    EXPECT_EQ(janela->nmEmpresa(), "Sol");
    EXPECT_EQ(umValor("SELECT flLogado FROM evdUsuario WHERE cdUsuario = 5"), "S");
    // Computer and system account are stored together because the check for a login still marked
    // elsewhere compares against them.
    EXPECT_EQ(umValor("SELECT nuComputador FROM evdUsuario WHERE cdUsuario = 5"), NumeroComputador());
    EXPECT_EQ(umValor("SELECT nmWinUser FROM evdUsuario WHERE cdUsuario = 5"), Plataforma::UsuarioSistema());
    EXPECT_EQ(umValor("SELECT flLogado FROM evdUsuario WHERE cdUsuario = 0"), "N") << "o usuário anterior sai";
    TIniFile ini(ArquivoIniPrograma());
    EXPECT_EQ(ini.ReadString("Login", "Usuario"), "5");
    EXPECT_EQ(ini.ReadString("Login", "Empresa"), "1");

    // The next window offers the remembered user and farm.
    TfmrLogin outra;
    // The ini keeps the code 5, not the typed text, so the name comes back as stored, "Bia",
    // although "bia" was typed.
    outra.PreencheUltimoLogin();
    EXPECT_EQ(outra.ebUsuario->text(), "Bia");
    EXPECT_EQ(outra.cdEmpresa(), "1");
    // Login still says user 5 and farm 1 in the program's ini; the values under Identificacao win
    // over them.
    GravaIniSistema("Identificacao", "Usuario", "0");
    GravaIniSistema("Identificacao", "Empresa", "2");
    outra.PreencheUltimoLogin();
    EXPECT_EQ(outra.ebUsuario->text(), "Admin");
    EXPECT_EQ(outra.cdEmpresa(), "2");
}

// The limit of 0.0015 day is 129.6 seconds: a mark 10 seconds old blocks the login and one 600
// seconds old does not. A fresh mark with no computer or account recorded blocks it too.
TEST_F(Login, LoginAindaMarcadoEmOutroComputador) {
    struct { const char* computador; const char* conta; int segundosAtras; bool aceito; } casos[] = {
        {"outro-pc", "outra", 10, false},
        {"outro-pc", "outra", 600, true},   // stale after 0.0015 day
        {"", "", 10, false},
    };
    for (auto c : casos) {
        SCOPED_TRACE(std::string(c.computador) + " " + std::to_string(c.segundosAtras));
        mensagens.clear();
        // The first arg call fills %1 and %2 together and the second fills %3. The seconds are
        // negated so that DATEADD goes back from the database's own clock.
        con().ExecutaComando(QString("UPDATE evdUsuario SET flLogado = 'S', nuComputador = '%1', nmWinUser = '%2', "
                                     "dtUltimoAcesso = DATEADD(%3 SECOND TO CURRENT_TIMESTAMP) WHERE cdUsuario = 5")
                                 .arg(c.computador, c.conta).arg(-c.segundosAtras));
        EXPECT_EQ(confirma("bia", "bia123", "1") == QDialog::Accepted, c.aceito);
        if (!c.aceito) EXPECT_EQ(ultimaMensagem(), msg_aUsuarioJahLogado);
    }
    // The same account on this computer enters again at once.
    con().ExecutaComando(QString("UPDATE evdUsuario SET flLogado = 'S', nuComputador = '%1', nmWinUser = '%2', "
                                 "dtUltimoAcesso = CURRENT_TIMESTAMP WHERE cdUsuario = 5")
                             .arg(NumeroComputador(), Plataforma::UsuarioSistema()));
    EXPECT_EQ(confirma("bia", "bia123", "1"), QDialog::Accepted);
}

TEST(RegrasLogin, TabelaDeFrescor) {
    const QDateTime agora(QDate(2026, 5, 1), QTime(12, 0, 0));
    TUsuario u;
    u.flLogado = "S";
    u.nuComputador = "pc-2";
    u.nmWinUser = "ana";
    struct { int segundos; bool produto; bool base; } casos[] = {
        {0, false, false}, {129, false, false}, {130, true, false}, {863, true, false}, {864, true, true}};
    for (auto c : casos) {
        u.dtUltimoAcesso = agora.addSecs(-c.segundos);
        EXPECT_EQ(LoginLiberadoProduto(u, "bia", "pc-1", false, agora), c.produto) << c.segundos;
        EXPECT_EQ(LoginLiberadoBase(u, "pc-1", agora), c.base) << c.segundos;
    }
    // At age zero only the identity can let the login through. Same account and computer pass,
    // unless the fourth argument says this is a server.
    u.dtUltimoAcesso = agora;
    EXPECT_FALSE(LoginLiberadoProduto(u, "ana", "pc-2", true, agora)) << "servidor: o mesmo usuário não passa";
    EXPECT_TRUE(LoginLiberadoProduto(u, "ana", "pc-2", false, agora));
    // Without a valid time the age cannot be worked out, and the login counts as still fresh.
    EXPECT_FALSE(LoginLiberadoProduto(u, "bia", "pc-1", false, QDateTime())) << "hora do servidor ilegível";
    // This rule takes no account name; the same computer is enough.
    EXPECT_TRUE(LoginLiberadoBase(u, "pc-2", agora));
    u.flLogado = "N";
    // Only S counts as logged in. With N or an empty flag the age does not matter, so even an
    // invalid time passes.
    EXPECT_TRUE(LoginLiberadoProduto(u, "bia", "pc-1", false, QDateTime()));
    u.flLogado = "";
    EXPECT_TRUE(LoginLiberadoProduto(u, "bia", "pc-1", false, agora));
}

// Covers the ciphered form, which can be turned back into text and so is converted without the
// user taking part.
TEST_F(Login, SenhaCifradaAntigaViraHashAoAbrirAJanela) {
    UsuarioSenhaCifrada();
    // Makes sure the row really starts in the old form, or the conversion below would prove
    // nothing.
    EXPECT_EQ(umValor("SELECT deSenha FROM evdUsuario WHERE cdUsuario = 6"), Criptografa("Caio#1"));
    janela = std::make_unique<TfmrLogin>();  // its creation replaces every old form at once
    const QString armazenada = umValor("SELECT deSenha FROM evdUsuario WHERE cdUsuario = 6");
    EXPECT_TRUE(EhHashSenha(armazenada)) << armazenada.toStdString();
    EXPECT_EQ(confirma("caio", "caio#1", "1"), QDialog::Accepted) << "a caixa não conta, como antes";
    con().ExecutaComando("UPDATE evdUsuario SET flLogado = 'N'");
    EXPECT_EQ(confirma("caio", "Caio#1", "1"), QDialog::Accepted);
    // Two more windows have been opened since, and the stored hash is still the same: a converted
    // password is not converted again.
    EXPECT_EQ(umValor("SELECT deSenha FROM evdUsuario WHERE cdUsuario = 6"), armazenada);
}

// A hash cannot be turned back into text, so opening the window does not convert this form. It is
// replaced during a login with the exact password, the moment when the text is at hand.
TEST_F(Login, HashExatoAntigoValeUmaVezExatoEViraHashSemCaixa) {
    BancoUsuariosTeste::Usuario(con(), 11, "Gil", BancoUsuariosTeste::HashExatoAntigo("Leitão7"));
    BancoUsuariosTeste::PermissaoGranja(con(), 11, 1, true);
    EXPECT_EQ(confirma("gil", "LEITÃO7", "1"), QDialog::Rejected) << "o hash antigo só confere exato";
    EXPECT_EQ(ultimaMensagem(), msg_eLoginSenha);
    ASSERT_EQ(confirma("gil", "Leitão7", "1"), QDialog::Accepted);
    const QString nova = umValor("SELECT deSenha FROM evdUsuario WHERE cdUsuario = 11");
    // The prefix marks the new form, the one that ignores letter case.
    EXPECT_TRUE(nova.startsWith("pbkdf2u$")) << nova.toStdString();
    con().ExecutaComando("UPDATE evdUsuario SET flLogado = 'N'");
    EXPECT_EQ(confirma("gil", "leitÃo7", "1"), QDialog::Accepted) << "a forma nova ignora a caixa";
}

TEST_F(Login, SenhaEmTextoClaroViraHashAoAbrirAJanela) {
    // Inserted by hand with the password in plain text, active and in system 10, so that the login
    // below can find the user.
    con().ExecutaComando("INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, deSenha, flStatus, flAtivo) "
                         "VALUES (7, 10, 'Davi', 'davi7', '0', 'S')");
    BancoUsuariosTeste::PermissaoGranja(con(), 7, 1, true);
    // Checked before any login, so the conversion can only come from opening the window.
    TfmrLogin janelaNova;  // its creation converts the passwords still in the clear
    EXPECT_TRUE(EhHashSenha(umValor("SELECT deSenha FROM evdUsuario WHERE cdUsuario = 7")));
    EXPECT_EQ(confirma("davi", "davi7", "1"), QDialog::Accepted);
}

// Users 5 and 8 share a name, and the password decides which one enters. A search that stopped at
// the first matching name would fail one of the two logins.
TEST_F(Login, MesmoNomeSenhasDiferentes) {
    BancoUsuariosTeste::Usuario(con(), 8, "Bia", GeraHashSenha("outra", 1000));
    BancoUsuariosTeste::PermissaoGranja(con(), 8, 1, true);
    ASSERT_EQ(confirma("bia", "outra", "1"), QDialog::Accepted);
    EXPECT_EQ(janela->UsuarioLogado().cdUsuario, "8");
    con().ExecutaComando("UPDATE evdUsuario SET flLogado = 'N'");
    ASSERT_EQ(confirma("bia", "bia123", "1"), QDialog::Accepted);
    EXPECT_EQ(janela->UsuarioLogado().cdUsuario, "5");
}

TEST_F(Login, InativoEOutroSistemaNaoEntram) {
    // Both users give their right password. Edu is inactive and Fábio belongs to system 12 while
    // the application runs as 10; each gets the same answer as an unknown name.
    BancoUsuariosTeste::Usuario(con(), 9, "Edu", GeraHashSenha("edu", 1000), "1", 1, "N");
    BancoUsuariosTeste::Usuario(con(), 10, "Fábio", GeraHashSenha("fa", 1000), "1", 1, "S", 12);
    EXPECT_EQ(confirma("edu", "edu", "1"), QDialog::Rejected);
    EXPECT_EQ(ultimaMensagem(), msg_eLoginUsuario);
    EXPECT_EQ(confirma("fábio", "fa", "1"), QDialog::Rejected);
    EXPECT_EQ(ultimaMensagem(), msg_eLoginUsuario);
}

TEST_F(Login, OpcoesDeInicioEAgenda) {
    // Written before the window is created, because the boxes take their state from the ini at
    // that point.
    GravaIniSistema("Agenda", "Checagens", "S");
    janela = std::make_unique<TfmrLogin>();
    EXPECT_TRUE(janela->cbChecagens->isChecked());
    EXPECT_FALSE(janela->cbAgenda->isChecked());
    janela->cbAgenda->setChecked(true);
    janela->reject();  // closing with cancel still saves both boxes
    EXPECT_EQ(LeIniSistema("Agenda", "Compromissos"), "S");
    // confirma opens a new window, so both S values below have passed through the ini, one set by
    // hand above and one saved by the cancelled window.
    ASSERT_EQ(confirma("bia", "bia123", "1"), QDialog::Accepted);
    EXPECT_EQ(LoginMostraChecagens(), QChar('S'));
    EXPECT_EQ(LoginMostraAgenda(), QChar('S'));
    janela = std::make_unique<TfmrLogin>();
    // confirma cannot be used here: it would create another window with the group visible. The
    // boxes are still ticked from the ini, so the N values come from the hidden group.
    janela->gbAgenda->hide();
    con().ExecutaComando("UPDATE evdUsuario SET flLogado = 'N'");
    janela->ebUsuario->setText("bia");
    janela->ebSenha->setText("bia123");
    janela->SelecionaGranja("1");
    janela->btConfirmarClick();
    EXPECT_EQ(LoginMostraChecagens(), QChar('N')) << "grupo oculto: as duas opções ficam N";
    EXPECT_EQ(LoginMostraAgenda(), QChar('N'));
}

// The band label is compared after trimming, so padding around the title does not matter. The
// framework dialog shows its own title in a label of the same name.
TEST_F(Login, FaixaDoTopoMostraOTituloDaJanela) {
    janela = std::make_unique<TfmrLogin>();
    auto* topo = janela->findChild<QLabel*>("lbTopo");
    ASSERT_NE(topo, nullptr);
    EXPECT_EQ(janela->windowTitle(), "IDENTIFICAÇÃO");
    EXPECT_EQ(topo->text().trimmed(), "IDENTIFICAÇÃO");
    TfvdFormLogin2002 base;
    EXPECT_EQ(base.findChild<QLabel*>("lbTopo")->text().trimmed(), "Identificação");
}

TEST_F(Login, BancoIlegivelRecusa) {
    // Opened while the tables still exist, since its creation reads the stored passwords; the
    // failure then falls in the confirmation itself.
    janela = std::make_unique<TfmrLogin>();
    con().ExecutaComando("DROP TABLE evdAcessoUsuario");
    con().ExecutaComando("DROP TABLE evdUsuario");
    janela->ebUsuario->setText("bia");
    janela->ebSenha->setText("bia123");
    janela->SelecionaGranja("1");
    janela->btConfirmarClick();
    EXPECT_NE(janela->result(), QDialog::Accepted);
    // Only the start of the message is compared, which leaves its ending free to vary.
    EXPECT_TRUE(ultimaMensagem().startsWith("Não foi possível ler os usuários")) << ultimaMensagem().toStdString();
}

// No way in as administrator without the administrator's password.
TEST_F(Login, SemAtalhoParaAdministrador) {
    // Login by system account works only with this setting on; it is switched off further down to
    // show the refusal.
    con().ExecutaComando("UPDATE emrConfig SET FLLoginADWindows = 'S'");
    // No password is given on this path. Admin is a real user and is refused all the same, while
    // Bia enters with her own rights.
    struct { const char* conta; bool aceito; } casos[] = {{"Admin", false}, {"Bia", true}, {"Ninguem", false}};
    for (auto c : casos) {
        const TResultadoLogin r = LoginPelaContaSistema(con(), c.conta, "1");
        EXPECT_EQ(r.aceito, c.aceito) << c.conta;
        if (r.aceito) {
            EXPECT_FALSE(r.usuario.Administrador());
            EXPECT_EQ(r.usuario.flStatus, "0") << "os direitos do próprio usuário";
        }
    }
    EXPECT_FALSE(LoginPelaContaSistema(con(), "Bia", "2").aceito) << "granja sem permissão";
    con().ExecutaComando("UPDATE emrConfig SET FLLoginADWindows = 'N'");
    EXPECT_FALSE(LoginPelaContaSistema(con(), "Bia", "1").aceito) << "desligado na configuração";

    // Stored with the same "1" that the set-up gives the administrator, yet the demonstration
    // login must hand back a user without administrator rights.
    BancoUsuariosTeste::Usuario(con(), 1, "Demo", GeraHashSenha("d", 1000), "1");
    const TResultadoLogin demo = LoginDemonstracao(con());
    ASSERT_TRUE(demo.aceito);
    EXPECT_EQ(demo.usuario.cdUsuario, "1");
    EXPECT_FALSE(demo.usuario.Administrador()) << "a demonstração não dá direitos de administrador";
}

TEST_F(Login, ImagemDaJanela) {
    janela = std::make_unique<TfmrLogin>();
    janela->ebUsuario->setText("Bia");
    janela->ebSenha->setText("bia123");
    janela->SelecionaGranja("1");
    janela->show();
    // Fits the window to its contents before the grab, so the size checks see the laid-out form.
    janela->adjustSize();
    const QPixmap imagem = janela->grab();
    EXPECT_GT(imagem.width(), 300);
    EXPECT_GT(imagem.height(), 150);
    // Without this variable the test checks only the size; with it the picture is also written to
    // that folder, which is created if needed.
    const QString pasta = qEnvironmentVariable("MIREL_CAPTURAS");
    if (!pasta.isEmpty()) {
        QDir().mkpath(pasta);
        EXPECT_TRUE(imagem.save(pasta + "/fmrLogin.png"));
    }
}

// The framework dialog: no farm, its own logged-in rule on the local clock, records nothing.
TEST_F(Login, DialogoDoFramework) {
    // The ages lie on either side of the 864 seconds tested above: 600 is refused and 900 passes.
    // The last two rows use 900 so that a fresh mark cannot be the reason for the refusal.
    struct { const char* usuario; const char* senha; int segundosAtras; bool aceito; QString mensagem; } casos[] = {
        {"bia", "bia123", 600, false, msg_aUsuarioJahLogado},  // 10 minutes: still fresh for the framework
        {"bia", "bia123", 900, true, {}},
        {"bia", "x", 900, false, msg_eLoginSenha},
        {"", "x", 900, false, "O campo \"Usuário\" é obrigatório."},
    };
    for (auto c : casos) {
        SCOPED_TRACE(std::to_string(c.segundosAtras) + c.senha);
        mensagens.clear();
        con().ExecutaComando(QString("UPDATE evdUsuario SET flLogado = 'S', nuComputador = 'outro-pc', "
                                     "dtUltimoAcesso = DATEADD(%1 SECOND TO CURRENT_TIMESTAMP) WHERE cdUsuario = 5")
                                 .arg(-c.segundosAtras));
        TfvdFormLogin2002 dialogo;
        EXPECT_EQ(dialogo.ebUsuario->maxLength(), 15);
        dialogo.ebUsuario->setText(c.usuario);
        dialogo.ebSenha->setText(c.senha);
        dialogo.btConfirmarClick();
        EXPECT_EQ(dialogo.result() == QDialog::Accepted, c.aceito);
        EXPECT_EQ(ultimaMensagem(), c.mensagem);
        if (c.aceito) {
            EXPECT_EQ(dialogo.property("cdUsuario").toString(), "5");
            // Still the value written by the UPDATE above, so the accepted login did not touch the
            // row.
            EXPECT_EQ(umValor("SELECT nuComputador FROM evdUsuario WHERE cdUsuario = 5"), "outro-pc")
                << "o framework não grava o login";
            EXPECT_EQ(TIniFile(ArquivoIniPrograma()).ReadString("Login", "Usuario"), "5");
        }
    }
    // The accepted row left code 5 in the ini, and the refused rows after it did not clear it, so
    // a new dialog offers Bia.
    TfvdFormLogin2002 outro;
    outro.PreencheUltimoLogin();
    EXPECT_EQ(outro.ebUsuario->text(), "Bia");
}
