/*
 * Checks the application object's denied-item list, its user code and the reading of one value
 * from a connection string.
 */
#include "core/app/vdAplicacao.h"

#include <gtest/gtest.h>

TEST(Aplicacao, AcessoNegado) {
    TvdAplicacao app;
    app.SetListaAutorizacaoUsuario({"fmrCadSala-T", "fmrRelatorio-M"});
    // The list names denied items, and it has no effect until SetCheckSeguranca(true).
    EXPECT_TRUE(app.UsuarioAutorizado("fmrCadSala-T")) << "sem checagem tudo é permitido";
    app.SetCheckSeguranca(true);
    EXPECT_FALSE(app.UsuarioAutorizado("FMRCADSALA-T")) << "a letra não importa";
    EXPECT_TRUE(app.UsuarioAutorizado("fmrCadSala-M")) << "outro tipo de item";
    EXPECT_TRUE(app.UsuarioAutorizado(""));
    EXPECT_FALSE(app.UsuarioAutorizado("fmrRelatorio-M"));
}

TEST(Aplicacao, CodigoDoUsuario) {
    TvdAplicacao app;
    EXPECT_EQ(app.GetcdUsuario(), "-1");
    // The code "-1" shows as user "_1" but reads back as "-1", the same code as before any user is
    // set.
    app.SetUsuario("-1");
    EXPECT_EQ(app.GetUsuario(), "_1");
    EXPECT_EQ(app.GetcdUsuario(), "-1");
    app.SetUsuario("0");
    EXPECT_TRUE(app.SuperUsuario());
    app.SetUsuario("7");
    EXPECT_FALSE(app.SuperUsuario());
    app.SetSuperUsuario(true);
    EXPECT_TRUE(app.SuperUsuario());
    EXPECT_ANY_THROW(app.SetUsuario("abc"));
}

TEST(Aplicacao, CaminhoDoBancoNaStringDeConexao) {
    // The key is found whatever its case, and the value runs to the next semicolon or the end of
    // the text, keeping colons and slashes.
    EXPECT_EQ(TvdAplicacao::ExtraiValorConexao("Driver=x;DbName=srv/3050:/dados/bdmr.fdb;Client=lib", "DBNAME"),
              "srv/3050:/dados/bdmr.fdb");
    EXPECT_EQ(TvdAplicacao::ExtraiValorConexao("Driver=x;DbName=/dados/Bdmr.fdb", "DBNAME"), "/dados/Bdmr.fdb");
    EXPECT_ANY_THROW(TvdAplicacao::ExtraiValorConexao("Provider=Jet;Data Source=/a.mdb", "DBNAME"));
}
