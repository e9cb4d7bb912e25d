// The report mail's body and subject, sent only with a connection; the FTP host by the
// internal test switch; the product's SQL object when one is kept.
#include "core/app/RelatorioPorEmail.h"
#include "core/app/ServidorFTP.h"
#include "core/app/vdAplicacao.h"
#include "core/sql/SQLProduto.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/SistemaIni.h"
#include "support/AmbienteTeste.h"

#include <gtest/gtest.h>

namespace {

// Serial, farm, system and user, in the order in which the mail body prints them.
const TDadosEmailRelatorio kDados{QStringLiteral("A1B2"), QStringLiteral("Granja Sol"), QStringLiteral("Mirel"), QStringLiteral("5")};

TEST(EmailRelatorio, CorpoEAssuntoConformeAsOpcoes) {
    const QStringList linhas{QStringLiteral("Backup concluído"), QStringLiteral("Tamanho: 12 MB")};
    // The blank first and last lines are there even with both options off.
    EXPECT_EQ(CorpoEmailRelatorio(linhas, false, false, kDados),
              (QStringList{"", "Backup concluído", "Tamanho: 12 MB", ""}));
    // With both options on, the identification block goes between the opening blank line and the
    // report.
    EXPECT_EQ(CorpoEmailRelatorio(linhas, true, true, kDados),
              (QStringList{"", "Numero de serie: A1B2", "", "Granja  : Granja Sol", "Sistema : Mirel", "Usuário : 5", "",
                           "Backup concluído", "Tamanho: 12 MB", ""}));
    EXPECT_EQ(CorpoEmailRelatorio({}, true, false, kDados).first(), "");
    EXPECT_EQ(AssuntoEmailRelatorio("Backup", true, "A1B2"), "Numero de serie: A1B2 - Backup");
    EXPECT_EQ(AssuntoEmailRelatorio("Backup", false, "A1B2"), "Backup");
}

TEST(EmailRelatorio, SoEnviaComConexaoESilenciaFalhas) {
    int envios = 0;
    QString assunto;
    const TEnviaEmailSuporte envia = [&](const QString&, const QString& a, const QStringList&) {
        ++envios;
        assunto = a;
        return true;
    };
    // The connection is tested before sending: a false answer returns false and the sender is
    // never called, as the zero count shows.
    EXPECT_FALSE(EnviaEmailRelatorio("suporte@x", "Backup", {}, false, true, kDados, [] { return false; }, envia));
    EXPECT_EQ(envios, 0);
    EXPECT_TRUE(EnviaEmailRelatorio("suporte@x", "Backup", {}, false, true, kDados, [] { return true; }, envia));
    EXPECT_EQ(envios, 1);
    EXPECT_EQ(assunto, "Numero de serie: A1B2 - Backup");
    // The return type is written out because a body that only throws would be deduced as void. The
    // exception must become a plain false, so a mail failure can't interrupt the caller.
    const TEnviaEmailSuporte falha = [](const QString&, const QString&, const QStringList&) -> bool {
        throw std::runtime_error("smtp caiu");
    };
    EXPECT_FALSE(EnviaEmailRelatorio("suporte@x", "Backup", {}, false, false, kDados, [] { return true; }, falha));
}

TEST(ServidorFTP, TesteInternoTrocaOServidor) {
    TAmbienteTeste amb;
    GravaIniSistema("Servidores", "FTP", "ftp.fabricante.exemplo");
    GravaIniSistema("Servidores", "FTPTesteInterno", "ftp-teste.fabricante.exemplo");
    // The switch chooses which of the two ini keys supplies the host, and passing false goes back
    // to the normal one.
    DefineServidorFTP(true);
    EXPECT_EQ(ServidorFTP(), "ftp-teste.fabricante.exemplo");
    DefineServidorFTP(false);
    EXPECT_EQ(ServidorFTP(), "ftp.fabricante.exemplo");
}

TEST(SQLProduto, ObjetoDoProdutoQuandoDefinido) {
    TvdCustomSQL& antes = RetornaSQLProduto();
    // With no product object set, the global vdCustomSQL answers in its place.
    DefineSQLProduto(nullptr);
    EXPECT_EQ(&RetornaSQLProduto(), &vdCustomSQL);
    TvdCustomSQL produto;
    DefineSQLProduto(&produto);
    EXPECT_EQ(&RetornaSQLProduto(), &produto);
    // The setting is global, and produto dies at the end of this test, so the pointer must be
    // replaced before then. If the object found at the start was the default one, null brings that
    // fallback back.
    DefineSQLProduto(&antes == &vdCustomSQL ? nullptr : &antes);
}

}  // namespace
