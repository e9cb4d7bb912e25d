#include "ui/main/AmbienteLogin.h"
#include "ui/main/SenhaAdministrador.h"
#include "ui/main/ValidacaoLogin.h"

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
