/*
 * Exercises the file side of the conversion: first the connection settings in BD_CONFIG.ini, then
 * the copying of the Access and Firebird files into a folder. Each test builds its own
 * TAmbienteTeste, seeds it with stale content and checks that the controller replaced what it must
 * and kept the rest. The copy test ends by opening the new Firebird file and counting known
 * tables, so a file that merely exists is not enough.
 */
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "core/util/Pastas.h"
#include "maintenance/conversao/ConversaoFirebirdController.h"
#include "support/AmbienteTeste.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(ArquivosConversao, ConfiguraFirebirdSemServidor) {
    TAmbienteTeste ambiente;
    TIniFile ini(Pastas::ArquivoDados("BD_CONFIG.ini"));
    // Host, Porta and Biblioteca are seeded so that their removal can be seen below; SenhaBanco
    // stands for a key that must survive the rewrite.
    ini.WriteString("ConexaoMirel", "Host", "servidor");
    ini.WriteString("ConexaoMirel", "Porta", "3057");
    ini.WriteString("ConexaoMirel", "Biblioteca", "fbclient.dll");
    ini.WriteString("ConexaoMirel", "SenhaBanco", "mantida");
    // The file name decides the section: bdmr.fdb is expected in ConexaoMirel, BDMRMULT.fdb in
    // conexaomult.
    EXPECT_TRUE(TConversaoFirebirdController::ConfiguraFirebird(ambiente.Arquivo("novos/bdmr.fdb")));
    EXPECT_TRUE(TConversaoFirebirdController::ConfiguraFirebird(ambiente.Arquivo("novos/BDMRMULT.fdb")));
    TIniFile lido(Pastas::ArquivoDados("BD_CONFIG.ini"));
    // The path is stored in two parts, and the folder keeps its final slash: novos/bdmr.fdb
    // becomes novos/ and bdmr.fdb.
    EXPECT_EQ(lido.ReadString("ConexaoMirel", "CaminhoArquivo"), ambiente.Arquivo("novos/"));
    EXPECT_EQ(lido.ReadString("ConexaoMirel", "NomeArquivo"), QStringLiteral("bdmr.fdb"));
    EXPECT_EQ(lido.ReadString("conexaomult", "NomeArquivo"), QStringLiteral("BDMRMULT.fdb"));
    for (const char* chave : {"Host", "Porta", "Biblioteca"}) EXPECT_FALSE(lido.ValueExists("ConexaoMirel", chave)) << chave;
    EXPECT_EQ(lido.ReadString("ConexaoMirel", "SenhaBanco"), QStringLiteral("mantida"));
}

TEST(ArquivosConversao, CopiaBancosCriaODestinoEACopiaDeTrabalho) {
    TAmbienteTeste ambiente;
    ambiente.EscreveArquivo("antigo.mdb", "conteúdo do arquivo Access");
    ambiente.EscreveArquivo("trabalho.mdb", "cópia de trabalho velha");
    // Plain text under the database's name: ConectaFirebird can open it at the end only if the
    // copy replaced it.
    ambiente.EscreveArquivo("bdmr.fdb", "não é um banco");
    const QString pasta = ambiente.Pasta();
    // An edition that is not handled gives false, not an exception, even though both Access files
    // exist.
    EXPECT_FALSE(TConversaoFirebirdController::CopiaBancos(11, pasta, "bdmr.fdb", ambiente.Arquivo("trabalho.mdb"), ambiente.Arquivo("antigo.mdb")));
    try {
        // A missing Access file is an EvdErro that names the path; ADD_FAILURE catches a call that
        // returns normally.
        TConversaoFirebirdController::CopiaBancos(kEdicaoPrincipal, pasta, "bdmr.fdb", ambiente.Arquivo("trabalho.mdb"), ambiente.Arquivo("falta.mdb"));
        ADD_FAILURE() << "sem o arquivo Access";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Arquivo não encontrado: ") + ambiente.Arquivo("falta.mdb"));
    }
    // ASSERT rather than EXPECT, because the steps below open the files this call leaves behind.
    ASSERT_TRUE(TConversaoFirebirdController::CopiaBancos(kEdicaoPrincipal, pasta, "bdmr.fdb", ambiente.Arquivo("trabalho.mdb"),
                                                          ambiente.Arquivo("antigo.mdb")));
    // The old working copy is overwritten with the content of the source file.
    EXPECT_EQ(ambiente.LeArquivo("trabalho.mdb"), QStringLiteral("conteúdo do arquivo Access"));
    auto conexao = TConversaoFirebirdController::ConectaFirebird(ambiente.Arquivo("bdmr.fdb"), "teste-conversao");
    TvdQuery q(conexao.get());
    // the schema's tables, the legacy conversion targets among them
    q.SQL() << "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('EMRMONTA', 'EFARMOVRACAO', 'ECUSORVISTOCAMPOSRELHISTFEMEAS')";
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
}
