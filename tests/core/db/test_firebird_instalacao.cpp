#include "core/app/vdAplicacao.h"
#include "core/db/vdFirebird.h"
#include "support/AmbienteTeste.h"
#include "support/RestauraAplicacao.h"

#include <gtest/gtest.h>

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
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
    EXPECT_EQ(TvdFirebird::GetVersaoServidor(banco.Conexao()), "");
}
