/*
 * Checks the product lookups, which go from a program path, product code or database kind to fixed
 * names, and the file helpers that copy, empty folders, probe write access and recover stored
 * letter case. Unknown products are expected to give an empty string, except for the system name,
 * which has its own fallback text. One product test changes the global vdAplicacao and puts it
 * back through a guard object. The file tests share a fixture whose ambiente member supplies the
 * folder they work in, and some run in stages where each call starts from what the previous one
 * left.
 */
#include "core/app/vdAplicacao.h"
#include "core/util/Arquivos.h"
#include "core/util/Excecoes.h"
#include "core/util/Produto.h"
#include "support/AmbienteTeste.h"
#include "support/RestauraAplicacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(Produto, ProductFacts) {
    // The code comes from the file name alone, whatever its folder, letter case or extension. The
    // backslash path must work too, although outside Windows Qt's path functions do not treat a
    // backslash as a separator.
    EXPECT_EQ(RetornaCodigoProdutoDoArquivo(QStringLiteral("C:\\Programas\\MIREL.EXE")), QStringLiteral("10"));
    EXPECT_EQ(RetornaCodigoProdutoDoArquivo(QStringLiteral("/opt/mirel/bin/mirel_mult")), QStringLiteral("12"));
    EXPECT_EQ(RetornaCodigoProdutoDoArquivo(QStringLiteral("/usr/bin/outro")), QString());
    EXPECT_EQ(RetornaNomeSistema(10), QStringLiteral("Mirel Comercial"));
    EXPECT_EQ(RetornaNomeSistema(99), QStringLiteral("Não implementada"));
    EXPECT_EQ(RetornaSecaoConexao(12), QStringLiteral("ConexaoMULT"));
    EXPECT_EQ(RetornaSecaoConexao(99), QString());
    EXPECT_EQ(RetornaNomeBancoProduto(10), QStringLiteral("BDMR"));
    EXPECT_EQ(RetornaNomeBancoProduto(12), QStringLiteral("BDMRMULT"));
    EXPECT_EQ(RetornaNomeBancoProduto(3), QString());
    // The two paths differ only in the "Demonstracao" part of the name, so that part decides the
    // answer.
    EXPECT_TRUE(BancoDemonstracao(QStringLiteral("/dados/bdmrDemonstracao.fdb")));
    EXPECT_FALSE(BancoDemonstracao(QStringLiteral("/dados/bdmr.fdb")));
}

TEST(Produto, TablesByDatabaseKind) {
    // Kinds without a file of their own still get the placeholders .NONE and .none, but an empty
    // text. The comparison is case-sensitive: database extensions are upper case, backup
    // extensions lower case.
    const struct {
        TvdDBType tipo;
        const char *banco, *backup, *texto;
    } casos[] = {{TvdDBType::vddbtypeMSAccess, ".MDB", ".cpa", "ACCESS"},
                 {TvdDBType::vddbtypeFirebird, ".FDB", ".fbk", "FIREBIRD"},
                 {TvdDBType::vddbtypeOracle, ".NONE", ".none", ""},
                 {TvdDBType::vddbtypeParadox, ".NONE", ".none", ""}};
    for (const auto& c : casos) {
        EXPECT_EQ(RetornaExtensaoBanco(c.tipo), QString::fromLatin1(c.banco));
        EXPECT_EQ(RetornaExtensaoBackup(c.tipo), QString::fromLatin1(c.backup));
        EXPECT_EQ(RetornaTextoTipoBanco(c.tipo), QString::fromLatin1(c.texto));
    }
}

TEST(Produto, CurrentSystemFacts) {
    const TRestauraAplicacao restaura;  // whatever way the test ends
    // System and database kind change together between the two halves, so the test fixes the
    // answers for these pairs: 12 with Firebird, 7 with Access.
    vdAplicacao.SetSistema(QStringLiteral("12"));
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    EXPECT_EQ(RetornaSecaoConexaoSistemaAtual(), QStringLiteral("ConexaoMULT"));
    EXPECT_EQ(RetornaTabelaConfigProduto(), QStringLiteral("EMRCONFIG"));
    EXPECT_EQ(RetornaAvisoManutencao(), QStringLiteral("Tente mais tarde, o banco de dados pode estar em manutenção.\r\n\r\n"));
    vdAplicacao.SetSistema(QStringLiteral("7"));
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
    EXPECT_EQ(RetornaTabelaConfigProduto(), QString());
    EXPECT_EQ(RetornaAvisoManutencao(), QString());
}

class ArquivosFixture : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this member is created before the
    // test body and destroyed after it.
    TAmbienteTeste ambiente;
};

TEST_F(ArquivosFixture, TempFolderAndCopies) {
    const QString temp = RetornaPastaTemp();
    // The path ends in a slash, so a file name can be appended directly.
    EXPECT_EQ(temp, ambiente.Pasta() + QStringLiteral("temp/"));
    EXPECT_TRUE(QFileInfo(temp).isDir());
    ambiente.EscreveArquivo(QStringLiteral("a.txt"), QStringLiteral("novo"));
    // The old target is longer than the source (13 characters against 4), so a copy that overwrote
    // without truncating would leave a visible tail. QFile::copy alone refuses an existing target.
    ambiente.EscreveArquivo(QStringLiteral("b.txt"), QStringLiteral("velho e maior"));
    EXPECT_TRUE(CopiaArquivo(ambiente.Arquivo(QStringLiteral("a.txt")), ambiente.Arquivo(QStringLiteral("b.txt"))));
    EXPECT_EQ(ambiente.LeArquivo(QStringLiteral("b.txt")), QStringLiteral("novo"));
    // With a missing source the target must survive, so it may not be deleted before the source is
    // known to be there.
    EXPECT_FALSE(CopiaArquivo(ambiente.Arquivo(QStringLiteral("nao.txt")), ambiente.Arquivo(QStringLiteral("b.txt"))));
    EXPECT_EQ(ambiente.LeArquivo(QStringLiteral("b.txt")), QStringLiteral("novo"));
}

TEST_F(ArquivosFixture, ExcluiPasta) {
    QDir().mkpath(ambiente.Pasta() + QStringLiteral("x/sub"));
    ambiente.EscreveArquivo(QStringLiteral("x/1.txt"), QStringLiteral("1"));
    ambiente.EscreveArquivo(QStringLiteral("x/sub/2.txt"), QStringLiteral("2"));
    // With both flags false only the files directly in x go; x/sub/2.txt stays.
    ExcluiPasta(ambiente.Pasta() + QStringLiteral("x"), false, false);
    EXPECT_FALSE(QFile::exists(ambiente.Arquivo(QStringLiteral("x/1.txt"))));
    EXPECT_TRUE(QFile::exists(ambiente.Arquivo(QStringLiteral("x/sub/2.txt"))));
    // The first flag extends the deletion to files in subfolders, but the folders themselves
    // remain until the second flag is set too.
    ExcluiPasta(ambiente.Pasta() + QStringLiteral("x"), true, false);
    EXPECT_FALSE(QFile::exists(ambiente.Arquivo(QStringLiteral("x/sub/2.txt"))));
    EXPECT_TRUE(QFileInfo(ambiente.Pasta() + QStringLiteral("x/sub")).isDir());
    ExcluiPasta(ambiente.Pasta() + QStringLiteral("x"), true, true);
    EXPECT_FALSE(QFileInfo::exists(ambiente.Pasta() + QStringLiteral("x")));
}

TEST_F(ArquivosFixture, WritableFolderProbeLeavesNothingBehind) {
    EXPECT_TRUE(PastaGravavel(ambiente.Pasta()));
    // The second argument picks how failure is reported: true throws EvdErro, false returns false.
    EXPECT_TRUE(VerificaPastaGravavel(ambiente.Pasta(), true));
    const QString somenteLeitura = ambiente.Pasta() + QStringLiteral("ro");
    QDir().mkpath(somenteLeitura);
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    QFile::setPermissions(somenteLeitura, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (::geteuid() != 0) {  // root writes anywhere
        EXPECT_FALSE(PastaGravavel(somenteLeitura));
        EXPECT_FALSE(VerificaPastaGravavel(somenteLeitura, false));
        try {
            VerificaPastaGravavel(somenteLeitura, true);
            ADD_FAILURE() << "no exception";
        } catch (const EvdErro& e) {
            EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Não é possível gravar na pasta \"") + somenteLeitura + '"'));
        }
    }
    EXPECT_FALSE(PastaGravavel(ambiente.Pasta() + QStringLiteral("nao_existe")));
    QFile::setPermissions(somenteLeitura, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // This folder was created empty, so any file in it is a leftover of the probe; in the base
    // folder only names matching chk*.tmp count.
    EXPECT_TRUE(QDir(somenteLeitura).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(ambiente.Pasta()).entryList({QStringLiteral("chk*.tmp")}, QDir::Files).isEmpty());
}

}  // namespace

namespace {

TEST_F(ArquivosFixture, StoredLetterCase) {
    QDir().mkpath(ambiente.Pasta() + QStringLiteral("Dados/Copias"));
    ambiente.EscreveArquivo(QStringLiteral("Dados/Copias/BDMR.fdb"), QStringLiteral("x"));
    const QString base = ambiente.Pasta();  // the temp folder's own case is already right
    bool achou = false;
    // RetornaNomeReal is given a path whose folders are already right and corrects the last
    // component.
    EXPECT_EQ(RetornaNomeReal(base + QStringLiteral("Dados/Copias/bdmr.FDB"), &achou), base + QStringLiteral("Dados/Copias/BDMR.fdb"));
    EXPECT_TRUE(achou);
    // With a trailing slash the component before it is corrected, and the slash is kept.
    EXPECT_EQ(RetornaNomeReal(base + QStringLiteral("Dados/copias/"), &achou), base + QStringLiteral("Dados/Copias/"));
    EXPECT_TRUE(achou);
    // A missing name comes back as typed. The flag was true from the call before, so this also
    // shows that it is reset.
    EXPECT_EQ(RetornaNomeReal(base + QStringLiteral("Dados/nada.fdb"), &achou), base + QStringLiteral("Dados/nada.fdb"));
    EXPECT_FALSE(achou);
    // RetornaCaminhoReal corrects every component, not just the last.
    EXPECT_EQ(RetornaCaminhoReal(base + QStringLiteral("DADOS/copias/bdmr.fdb")), base + QStringLiteral("Dados/Copias/BDMR.fdb"));
    // Correction ends at the first component not found: dados becomes Dados, but FALTA and all
    // after it stay as typed.
    EXPECT_EQ(RetornaCaminhoReal(base + QStringLiteral("dados/FALTA/bdmr.fdb")), base + QStringLiteral("Dados/FALTA/bdmr.fdb"));
}

}  // namespace
