// The per-screen insert/alter permission of integrator installations.
#include "ApoioUI.h"
#include "core/db/vdConnection.h"
#include "core/util/FormHelpers.h"

namespace {

// Runs RetornaPermissaoTela against a test database whose control table each test creates for
// itself. The kind of user is kept in the global vdAplicacao, so TearDown puts it back to an
// ordinary user for the tests that follow.
class TPermissaoTelaTeste : public TTesteUI {
protected:
    void TearDown() override {
        vdAplicacao.SetSuperUsuario(false);
        TTesteUI::TearDown();
    }
    std::pair<bool, bool> Permissao(const QString& tela) {
        // Both flags start as false, so a pair of true values can only have been set by the call.
        bool i = false, a = false;
        RetornaPermissaoTela(banco.Conexao(), tela, i, a);
        return {i, a};
    }
    TBancoTeste banco{ambiente};
};

TEST_F(TPermissaoTelaTeste, SemTabelaOuSemLinhaPermiteTudo) {
    EXPECT_EQ(Permissao("fmrCadSalaIAE"), std::make_pair(true, true));
    banco.Conexao().ExecutaComando(
        "CREATE TABLE emrControleTelasIntegradora (nmTela VARCHAR(60) NOT NULL PRIMARY KEY, "
        "flPermiteInclusaoSuper CHAR(1), flPermiteAlteracaoSuper CHAR(1), flPermiteInclusaoUsuario CHAR(1), "
        "flPermiteAlteracaoUsuario CHAR(1))");
    EXPECT_EQ(Permissao("fmrCadSalaIAE"), std::make_pair(true, true));
}

TEST_F(TPermissaoTelaTeste, LinhaDecidePorTipoDeUsuario) {
    banco.Conexao().ExecutaComando(
        "CREATE TABLE emrControleTelasIntegradora (nmTela VARCHAR(60) NOT NULL PRIMARY KEY, "
        "flPermiteInclusaoSuper CHAR(1), flPermiteAlteracaoSuper CHAR(1), flPermiteInclusaoUsuario CHAR(1), "
        "flPermiteAlteracaoUsuario CHAR(1))");
    // The values follow the column order of the CREATE TABLE. The two kinds of user get opposite
    // answers, S/N and N/S, so reading the wrong pair of columns or swapping insert and alter
    // fails the test.
    banco.Conexao().ExecutaComando(
        "INSERT INTO emrControleTelasIntegradora VALUES ('fmrCadSalaIAE', 'S', 'N', 'N', 'S')");
    vdAplicacao.SetSuperUsuario(true);
    EXPECT_EQ(Permissao("fmrCadSalaIAE"), std::make_pair(true, false));
    vdAplicacao.SetSuperUsuario(false);
    EXPECT_EQ(Permissao("fmrCadSalaIAE"), std::make_pair(false, true));
    // A name holding an apostrophe is only ever a value.
    EXPECT_EQ(Permissao("x' OR '1'='1"), std::make_pair(true, true));
}

}  // namespace
