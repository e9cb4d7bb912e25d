#include "ui/main/AmbienteLogin.h"
#include "ui/main/SenhaAdministrador.h"
#include "ui/main/ValidacaoLogin.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include "ui/controls/TvdEdit.h"

namespace {

class SenhaAdministrador : public AmbienteLogin {};

}  // namespace

// The first-run password must fit the login's password field, or the administrator is locked out.
TEST_F(SenhaAdministrador, PrimeiraSenhaCabeNoCampoDoLogin) {
    const QString longa = "O campo \"Senha\" aceita no máximo 15 caracteres.";
    struct {
        const char* nome;
        QString senha;
        QString confirmacao;
        QString erro;  // empty: stored
    } casos[] = {
        {"16 caracteres", QString(16, 'a'), QString(16, 'a'), longa},
        {"16 com acento", QString(16, QChar(0x00E3)), QString(16, QChar(0x00E3)), longa},
        {"curta", "abc12", "abc12", "A senha deve ter pelo menos 6 caracteres."},
        {"confirmação diferente", "Porca#2024", "Porca#2025", "A confirmação não confere com a senha informada."},
        {"15 caracteres", "Ração#Porca2024", "Ração#Porca2024", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        con().ExecutaComando("UPDATE evdUsuario SET deSenha = '' WHERE cdUsuario = 0");
        ASSERT_TRUE(AdministradorSemSenha(con()));
        EXPECT_EQ(DefineSenhaAdministrador(con(), c.senha, c.confirmacao), c.erro);
        EXPECT_EQ(AdministradorSemSenha(con()), !c.erro.isEmpty());
    }
    // The 15-character password opens the login in any letter case.
    TValidacaoLogin v(con());
    TDadosLogin dados;
    dados.usuario = "admin";
    dados.senha = "RAÇÃO#PORCA2024";
    dados.cdEmpresa = "1";
    EXPECT_TRUE(v.ValidaProduto(dados).aceito) << ultimaMensagem().toStdString();
    con().ExecutaComando("UPDATE evdUsuario SET flLogado = 'N'");
    dados.senha += "X";
    const TResultadoLogin r = v.ValidaProduto(dados);
    EXPECT_FALSE(r.aceito);
    EXPECT_EQ(r.foco, TCampoLogin::Senha);
    EXPECT_EQ(ultimaMensagem(), longa);
}

// The first-run window is one of the system's dialogs: its title strip, "OK" and "Cancelar".
// OK with a good password stores it and closes; a refused one keeps the window open; Cancelar
// (or Esc) leaves the administrator without a password and the window answers "not accepted".
TEST_F(SenhaAdministrador, JanelaDoSistemaComOkECancelar) {
    struct {
        const char* nome;
        QString senha;
        bool cancela;
        bool aberta;     // the window stays open
        bool aceita;     // finished with Accepted
        bool semSenha;   // the administrator still has none
    } casos[] = {
        {"OK com senha boa", "Porca#2024", false, false, true, false},
        {"OK com senha curta", "abc", false, true, false, true},
        {"Cancelar", "Porca#2024", true, false, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        con().ExecutaComando("UPDATE evdUsuario SET deSenha = '' WHERE cdUsuario = 0");
        mensagens.clear();
        // the system's windows free themselves when they close
        QPointer<TfmrSenhaAdministrador> p = new TfmrSenhaAdministrador(con());
        TfmrSenhaAdministrador& janela = *p;
        EXPECT_NE(qobject_cast<TfvdFormConfirmarCancelarBase2002*>(&janela), nullptr);
        int fim = -1;
        QObject::connect(&janela, &QDialog::finished, [&](int r) { fim = r; });
        janela.open();
        QCoreApplication::processEvents();
        EXPECT_EQ(janela.stOperacaoTela->text(), "Senha do administrador");
        EXPECT_EQ(janela.focusWidget(), janela.ebSenha) << "a senha se digita sem clicar";
        EXPECT_EQ(janela.btConfirmar->text(), "&OK");
        EXPECT_EQ(janela.btCancelar->text(), "C&ancelar");
        EXPECT_TRUE(janela.btConfirmar->isVisible());
        EXPECT_TRUE(janela.btCancelar->isVisible());
        janela.ebSenha->setText(c.senha);
        janela.ebConfirmacao->setText(c.senha);
        (c.cancela ? janela.btCancelar : janela.btConfirmar)->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(!p.isNull() && janela.isVisible(), c.aberta);
        EXPECT_EQ(fim == QDialog::Accepted, c.aceita);
        if (!c.aberta) EXPECT_NE(fim, -1) << "a janela fechou sem responder";
        EXPECT_EQ(AdministradorSemSenha(con()), c.semSenha);
        EXPECT_EQ(mensagens.empty(), !c.aberta) << ultimaMensagem().toStdString();
        delete p;
    }
}

// The password fields take no more than the login's 15 characters as they are typed.
TEST_F(SenhaAdministrador, CamposNaoAceitamMaisDeQuinzeCaracteres) {
    QPointer<TfmrSenhaAdministrador> p = new TfmrSenhaAdministrador(con());
    for (TvdEdit* e : {p->ebSenha, p->ebConfirmacao}) {
        SCOPED_TRACE(e->objectName().toStdString());
        e->setFocus();
        QTest::keyClicks(e, QStringLiteral("Porca#2024abcdefXYZ"));
        EXPECT_EQ(e->text(), QStringLiteral("Porca#2024abcde"));
    }
    delete p;
}
