/*
 * Checks how facts about a Firebird installation are worked out: port and server type from the
 * text of firebird.conf, and host, library folder and ModoPadrao from the edition's section of
 * BD_CONFIG.ini. Several answers depend on the database type or the system number held in the
 * global vdAplicacao, so a test that changes either puts the old value back.
 */
#include "core/app/vdAplicacao.h"
#include "core/db/vdFirebird.h"
#include "support/AmbienteTeste.h"
#include "support/RestauraAplicacao.h"

#include <gtest/gtest.h>

// The function takes the text of the file, not its path. A # starts a comment at the head of a
// line or after a value, so 3054 is read without the remark; with no active line the result is
// empty.
TEST(FirebirdInstalacao, PortaDoFirebirdConf) {
    struct Caso { const char* conf; const char* porta; };
    const Caso casos[] = {
        {"RemoteServicePort = 3051\n", "3051"},
        {"RemoteServicePort=3052\n", "3052"},
        {"#RemoteServicePort = 3053\n", ""},
        {"# comentário\n#RemoteServicePort = 3050\nOutra = 1\n", ""},
        {"RemoteServicePort = 3054 # porta da fazenda\n", "3054"},
    };
    for (const Caso& c : casos) EXPECT_EQ(TvdFirebird::PortaDoFirebirdConf(c.conf), c.porta) << c.conf;
}

// Three sources are tried in order: the configured port, 3060 here, wins; then an active line in
// firebird.conf; then 3050, also when the file is missing or the line is commented out.
TEST(FirebirdInstalacao, PortaConfiguradaConfOuPadrao) {
    TAmbienteTeste amb;
    EXPECT_EQ(TvdFirebird::GetPorta("3060", amb.Arquivo("firebird.conf")), "3060");
    EXPECT_EQ(TvdFirebird::GetPorta("", amb.Arquivo("firebird.conf")), "3050") << "sem arquivo";
    amb.EscreveArquivo("firebird.conf", "#RemoteServicePort = 3099\n");
    EXPECT_EQ(TvdFirebird::GetPorta("", amb.Arquivo("firebird.conf")), "3050");
    amb.EscreveArquivo("firebird.conf", "RemoteServicePort = 3099\n");
    EXPECT_EQ(TvdFirebird::GetPorta("", amb.Arquivo("firebird.conf")), "3099");
}

TEST(FirebirdInstalacao, VersaoDoServidor) {
    const TRestauraAplicacao restaura;  // whatever way the test ends
    TAmbienteTeste amb;
    TBancoTeste banco(amb);
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    EXPECT_TRUE(TvdFirebird::GetVersaoServidor(banco.Conexao()).startsWith("3.0"));
    // The connection stays the same; only the type in vdAplicacao changes, and that alone empties
    // the answer.
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
    EXPECT_EQ(TvdFirebird::GetVersaoServidor(banco.Conexao()), "");
}

// The facts read from the edition's section of BD_CONFIG.ini.
class FirebirdBDConfig : public ::testing::Test {
protected:
    // System 10 makes the fixture's tests read the ConexaoMirel section; the former system is kept
    // for TearDown, as vdAplicacao outlives the test.
    void SetUp() override {
        sistema = vdAplicacao.GetSistema();
        vdAplicacao.SetSistema("10");
    }
    void TearDown() override { vdAplicacao.SetSistema(sistema); }
    TAmbienteTeste amb;
    QString sistema;
};

TEST_F(FirebirdBDConfig, ModoPadraoHostEPortaDaSecaoDaEdicao) {
    amb.EscreveArquivo("BD_CONFIG.ini",
                       "[ConexaoMirel]\nModoPadrao=s\nHost=servidor.granja\nPorta=3051\nBiblioteca=/opt/fb/lib/libfbclient.so\n"
                       "[ConexaoMULT]\nModoPadrao=N\n");
    EXPECT_TRUE(TvdFirebird::ModoPadraoSistema("10")) << "lower-case s counts";
    EXPECT_FALSE(TvdFirebird::ModoPadraoSistema("12"));
    EXPECT_FALSE(TvdFirebird::ModoPadraoSistema("99")) << "an unknown edition has no section";
    EXPECT_TRUE(TvdFirebird::ModoPadrao());
    EXPECT_EQ(TvdFirebird::GetHost(), "SERVIDOR.GRANJA");
    EXPECT_EQ(TvdFirebird::GetHostPorta(), "SERVIDOR.GRANJA/3051");
    EXPECT_EQ(TvdFirebird::GetCaminhoFirebird(), "/opt/fb/lib/");
}

TEST_F(FirebirdBDConfig, SemChavesUsaOEmbutidoEAInstalacao) {
    amb.EscreveArquivo("BD_CONFIG.ini", "[ConexaoMirel]\n");
    EXPECT_FALSE(TvdFirebird::ModoPadrao());
    EXPECT_EQ(TvdFirebird::GetHost(), "");
    // With no Host only the port part remains, so the text begins with the slash that would follow
    // the host.
    EXPECT_TRUE(TvdFirebird::GetHostPorta().startsWith('/'));
    const QString pasta = TvdFirebird::GetCaminhoFirebird();
    // The installed client library's folder, or nothing when only its bare name is known.
    if (!pasta.isEmpty()) {
        EXPECT_TRUE(pasta.endsWith('/'));
        EXPECT_TRUE(TvdFirebird::GetCaminhoFbClient().startsWith(pasta));
    } else {
        EXPECT_FALSE(TvdFirebird::GetCaminhoFbClient().contains('/'));
    }
}

TEST(FirebirdInstalacao, TipoDeServidorPeloServerMode) {
    struct Caso {
        const char* conf;
        const char* tipo;
    };
    // Of the values tried, Classic and SuperClassic give Classic/SuperClassic; Super,
    // ThreadedDedicated and a missing or commented ServerMode give SuperServer.
    const Caso casos[] = {
        {"", "SuperServer"},
        {"#ServerMode = Classic\n", "SuperServer"},
        {"ServerMode = Super\n", "SuperServer"},
        {"ServerMode=ThreadedDedicated\n", "SuperServer"},
        {"ServerMode = SuperClassic\n", "Classic/SuperClassic"},
        {"ServerMode = Classic # processo por conexão\n", "Classic/SuperClassic"},
    };
    for (const Caso& c : casos) EXPECT_EQ(TipoServidorDoFirebirdConf(c.conf), c.tipo) << c.conf;
    const TvdDBType antes = vdAplicacao.GetvdDBType();
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
    EXPECT_EQ(RetornaTipoServidorFirebird(), "");
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    EXPECT_FALSE(RetornaTipoServidorFirebird().isEmpty());
    vdAplicacao.SeTvdDBType(antes);
}
