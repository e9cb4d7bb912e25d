/*
 * Checks the database helpers against real settings files, real Firebird files and the log text
 * they leave. Most of these helpers take their input from process-wide state: the application
 * object, the configured database path and the connection log's path. The base fixture therefore
 * saves or resets that state around each test, and a test sets the kind, settings file or hooks it
 * needs before calling a helper. Connecting goes through the hooks, which configure a connection
 * and then open it. A derived fixture adds an open database and SQL logging for the transaction
 * and sum tests.
 */
#include "core/app/ConfiguracaoAplicacao.h"
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/MetodosBanco.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/util/IniFile.h"
#include "support/AmbienteTeste.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Saves and puts back what the tests change in the application object.
class MetodosBancoFixture : public ::testing::Test {
protected:
    // The old values are read before anything is set, since TearDown puts back exactly what was
    // saved here. Every test then starts as Firebird and system "10", whatever ran before it.
    void SetUp() override {
        tipo = vdAplicacao.GetvdDBType();
        sistema = vdAplicacao.GetSistema();
        modelo = vdAplicacao.StringConexaoModelo;
        gravaSQL = vdAplicacao.vdGravaSQL();
        // Sends the connection log into this test's own folder, so that a test can read and count
        // just its own entries.
        SetArquivoLogConexao(ambiente.Arquivo(QStringLiteral("LogConexoes.txt")));
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetSistema(QStringLiteral("10"));
    }
    // Runs even when a test's assertion failed, so nothing leaks into the next test. The kind,
    // system, template and SQL switch go back to their saved values; the hooks, the demonstration
    // switch and the two paths are simply cleared.
    void TearDown() override {
        vdAplicacao.SeTvdDBType(tipo);
        vdAplicacao.SetSistema(sistema);
        vdAplicacao.StringConexaoModelo = modelo;
        vdAplicacao.SetvdGravaSQL(gravaSQL);
        vdAplicacao.OnAbrirConexao = nullptr;
        vdAplicacao.OnConfigurarConexao = nullptr;
        vdAplicacao.OnConfigurarConexaoDemo = nullptr;
        DefineEmDemonstracao(false);
        SetArquivoLogConexao(QString());
        SetCaminhoBanco(QString());
    }

    // Connection hooks as the start-up sets them, pointing at a database file.
    void GanchosPara(const QString& arquivo, const QString& arquivoDemo = {}) {
        // The path is captured by value because the hook is called long after GanchosPara and its
        // arguments are gone.
        vdAplicacao.OnConfigurarConexao = [arquivo](TvdConnection& c) {
            c.SetConnectionString(QStringLiteral("DbName=") + arquivo);
            c.SetCredenciais(QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        };
        // Captures this to count the calls, so the hook must not outlive the fixture; TearDown
        // clears it.
        vdAplicacao.OnConfigurarConexaoDemo = [this, arquivoDemo](TvdConnection& c) {
            ++configuracoesDemo;
            c.SetConnectionString(QStringLiteral("DbName=") + arquivoDemo);
            c.SetCredenciais(QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        };
        vdAplicacao.OnAbrirConexao = [](TvdConnection& c) { c.Open(); };
    }

    // Gives a new object on each call, over the same file that the tests write with
    // EscreveArquivo.
    TIniFile BDConfig() const { return TIniFile(ambiente.Arquivo(QStringLiteral("BD_CONFIG.ini"))); }

    TAmbienteTeste ambiente;
    int configuracoesDemo = 0;
    TvdDBType tipo{};
    QString sistema, modelo;
    bool gravaSQL = false;
};

// ---- configuration

TEST_F(MetodosBancoFixture, MissingSectionWritesTheEditionsFirebirdDefault) {
    // No settings file is written first. The second section is still missing after the first pass
    // has stored its own, so each edition gets its own file name. Pasta() is joined to the name
    // with nothing between, so it already ends in a separator.
    const struct {
        const char* secao;
        const char* arquivo;
    } casos[] = {{"ConexaoMirel", "bdmr.fdb"}, {"ConexaoMULT", "bdmrMult.fdb"}};
    for (const auto& c : casos) {
        TIniFile ini = BDConfig();
        const QString secao = QString::fromLatin1(c.secao);
        EXPECT_EQ(CarregaConfiguracaoBanco(ini, secao), TvdDBType::vddbtypeFirebird);
        EXPECT_EQ(ini.ReadString(secao, QStringLiteral("BD")), QStringLiteral("FIREBIRD"));
        EXPECT_EQ(ini.ReadString(secao, QStringLiteral("NomeArquivo")), QString::fromLatin1(c.arquivo));
        EXPECT_EQ(ini.ReadString(secao, QStringLiteral("CaminhoArquivo")), ambiente.Pasta());
        EXPECT_EQ(ini.ReadString(secao, QStringLiteral("CriaTabTempFora")), QStringLiteral("S"));
        EXPECT_EQ(GetCaminhoBanco(), ambiente.Pasta() + QString::fromLatin1(c.arquivo));
        EXPECT_EQ(GetNomeArquivoBanco(), QString::fromLatin1(c.arquivo));
        EXPECT_TRUE(CriaTabelasTemporariasFora());
    }
}

// The configured folder "servidor:C:\dados\" is split into Host "servidor" and CaminhoArquivo
// "C:\dados\"; the drive's own colon stays in the path. The section name and the kind are given in
// other letter case and still match. An existing section without CriaTabTempFora counts as no,
// unlike a missing section, which is written with S.
TEST_F(MetodosBancoFixture, FirebirdSectionGainsHostAndServerPath) {
    ambiente.EscreveArquivo(QStringLiteral("BD_CONFIG.ini"),
                            QStringLiteral("[ConexaoMirel]\r\nBD=firebird\r\nNomeArquivo=bdmr.fdb\r\nCaminhoArquivo=servidor:C:\\dados\\\r\n"));
    TIniFile ini = BDConfig();
    EXPECT_EQ(CarregaConfiguracaoBanco(ini, QStringLiteral("conexaomirel")), TvdDBType::vddbtypeFirebird);
    EXPECT_EQ(ini.ReadString(QStringLiteral("ConexaoMirel"), QStringLiteral("Host")), QStringLiteral("servidor"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("ConexaoMirel"), QStringLiteral("CaminhoArquivo")), QStringLiteral("C:\\dados\\"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("ConexaoMirel"), QStringLiteral("CriaPainelPorFora")), QStringLiteral("N"));
    EXPECT_EQ(GetCaminhoBanco(), QStringLiteral("C:\\dados\\bdmr.fdb"));
    EXPECT_FALSE(CriaTabelasTemporariasFora());
}

// Nothing stands before the path, so Host is stored empty, and the two S values already in the
// section survive. The folder has no final separator: it is stored as it was, and the slash is
// added only when the full path is put together.
TEST_F(MetodosBancoFixture, LocalFirebirdPathKeepsAnEmptyHost) {
    ambiente.EscreveArquivo(QStringLiteral("BD_CONFIG.ini"),
                            QStringLiteral("[ConexaoMirel]\r\nBD=FIREBIRD\r\nNomeArquivo=bdmr.fdb\r\nCaminhoArquivo=/srv/dados\r\n"
                                           "CriaTabTempFora=S\r\nCriaPainelPorFora=S\r\n"));
    TIniFile ini = BDConfig();
    CarregaConfiguracaoBanco(ini, QStringLiteral("ConexaoMirel"));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("ConexaoMirel"), QStringLiteral("Host")));
    // The default "x" tells a key that is present and empty from one that is absent, which would
    // give back "x".
    EXPECT_EQ(ini.ReadString(QStringLiteral("ConexaoMirel"), QStringLiteral("Host"), QStringLiteral("x")), QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("ConexaoMirel"), QStringLiteral("CaminhoArquivo")), QStringLiteral("/srv/dados"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("ConexaoMirel"), QStringLiteral("CriaPainelPorFora")), QStringLiteral("S"));
    EXPECT_EQ(GetCaminhoBanco(), QStringLiteral("/srv/dados/bdmr.fdb"));
    EXPECT_TRUE(CriaTabelasTemporariasFora());
}

// Host is filled in only when it is absent: this path names no server, yet "outro" is not replaced
// by an empty value.
TEST_F(MetodosBancoFixture, ExistingHostIsKept) {
    ambiente.EscreveArquivo(QStringLiteral("BD_CONFIG.ini"),
                            QStringLiteral("[ConexaoMirel]\r\nBD=FIREBIRD\r\nNomeArquivo=bdmr.fdb\r\nCaminhoArquivo=/srv/dados/\r\nHost=outro\r\n"));
    TIniFile ini = BDConfig();
    CarregaConfiguracaoBanco(ini, QStringLiteral("ConexaoMirel"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("ConexaoMirel"), QStringLiteral("Host")), QStringLiteral("outro"));
}

// Here secao holds the lines under the header, not the section's name. "Access" in mixed case is
// accepted, and a section without BD is taken as Firebird.
TEST_F(MetodosBancoFixture, KindFromTheBDKey) {
    const struct {
        const char* secao;
        TvdDBType tipo;
    } casos[] = {{"BD=ACCESS\r\nNomeArquivo=bdmr.mdb\r\nCaminhoArquivo=C:\\Mirel\\\r\n", TvdDBType::vddbtypeMSAccess},
                 {"NomeArquivo=bdmr.fdb\r\nCaminhoArquivo=/srv/\r\n", TvdDBType::vddbtypeFirebird},
                 {"BD=Access\r\nNomeArquivo=x.mdb\r\n", TvdDBType::vddbtypeMSAccess},
                 {"BD=FIREBIRD\r\n", TvdDBType::vddbtypeFirebird}};
    for (const auto& c : casos) {
        ambiente.EscreveArquivo(QStringLiteral("BD_CONFIG.ini"), QStringLiteral("[ConexaoMirel]\r\n") + QString::fromLatin1(c.secao));
        TIniFile ini = BDConfig();
        EXPECT_EQ(CarregaConfiguracaoBanco(ini, QStringLiteral("ConexaoMirel")), c.tipo) << c.secao;
        // Access on this system is never an old Windows: the dashboard stays inside the database.
        EXPECT_EQ(ini.ReadString(QStringLiteral("ConexaoMirel"), QStringLiteral("CriaPainelPorFora")), QStringLiteral("N"));
    }
    // Access sections get no Host.
    ambiente.EscreveArquivo(QStringLiteral("BD_CONFIG.ini"), QStringLiteral("[ConexaoMirel]\r\nBD=ACCESS\r\nNomeArquivo=bdmr.mdb\r\n"));
    TIniFile ini = BDConfig();
    CarregaConfiguracaoBanco(ini, QStringLiteral("ConexaoMirel"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("ConexaoMirel"), QStringLiteral("Host")));
}

// This overload takes only the section's name, finds the settings file in the data folder and also
// stores the kind in the application object. The second section is not in the file, so it falls
// back to Firebird and the other edition's file name, replacing the ACCESS kind just set.
TEST_F(MetodosBancoFixture, LoadFromTheDataFolderSetsTheApplicationKind) {
    ambiente.EscreveArquivo(QStringLiteral("BD_CONFIG.ini"), QStringLiteral("[ConexaoMirel]\r\nBD=ACCESS\r\nNomeArquivo=bdmr.mdb\r\n"));
    CarregaConfiguracaoBanco(QStringLiteral("ConexaoMirel"));
    EXPECT_EQ(vdAplicacao.GetvdDBType(), TvdDBType::vddbtypeMSAccess);
    CarregaConfiguracaoBanco(QStringLiteral("ConexaoMULT"));
    EXPECT_EQ(vdAplicacao.GetvdDBType(), TvdDBType::vddbtypeFirebird);
    EXPECT_EQ(GetCaminhoBanco(), ambiente.Pasta() + QStringLiteral("bdmrMult.fdb"));
}

// Each Configura is closed by a Finaliza before the next one. Emptying the file between them shows
// that the second call reads it again: the kind goes from Access back to Firebird.
TEST_F(MetodosBancoFixture, ApplicationConfigurationStillReadsTheKind) {
    ambiente.EscreveArquivo(QStringLiteral("BD_CONFIG.ini"), QStringLiteral("[ConexaoMirel]\r\nBD=ACCESS\r\nNomeArquivo=bdmr.mdb\r\n"));
    TConfiguracaoAplicacao::Configura(TFabricaSistema::GetSistema(10));
    EXPECT_EQ(vdAplicacao.GetvdDBType(), TvdDBType::vddbtypeMSAccess);
    TConfiguracaoAplicacao::Finaliza();
    ambiente.EscreveArquivo(QStringLiteral("BD_CONFIG.ini"), QString());
    TConfiguracaoAplicacao::Configura(TFabricaSistema::GetSistema(10));
    EXPECT_EQ(vdAplicacao.GetvdDBType(), TvdDBType::vddbtypeFirebird);
    EXPECT_EQ(TConfiguracaoAplicacao::RetornaCaminhoBanco(), ambiente.Pasta() + QStringLiteral("bdmr.fdb"));
    TConfiguracaoAplicacao::Finaliza();
}

// ---- connection strings

TEST_F(MetodosBancoFixture, MontaStringConexaoPutsAnotherFileIntoTheTemplate) {
    // Only the file name of the argument is used. The folder comes from the template, so
    // "D:\outro\bdmrDemonstracao.fdb" becomes "C:\dados\bdmrDemonstracao.fdb". The configured name
    // is found in the template despite its capitals, and the name is cut from the argument after
    // either kind of slash.
    ambiente.EscreveArquivo(QStringLiteral("BD_CONFIG.ini"),
                            QStringLiteral("[ConexaoMirel]\r\nBD=FIREBIRD\r\nNomeArquivo=bdmr.fdb\r\nCaminhoArquivo=C:\\dados\\\r\n"));
    CarregaConfiguracaoBanco(QStringLiteral("ConexaoMirel"));
    vdAplicacao.StringConexaoModelo = QStringLiteral("Uid=SYSDBA;DbName=C:\\dados\\BDMR.FDB;Client=x");
    EXPECT_EQ(MontaStringConexao(QStringLiteral("D:\\outro\\bdmrDemonstracao.fdb")),
              QStringLiteral("Uid=SYSDBA;DbName=C:\\dados\\bdmrDemonstracao.fdb;Client=x"));
    EXPECT_EQ(MontaStringConexao(QStringLiteral("/outro/copia.fdb")), QStringLiteral("Uid=SYSDBA;DbName=C:\\dados\\copia.fdb;Client=x"));

    // Access ignores the template and builds its string around the whole path it is given; a kind
    // with no string of its own, such as Oracle below, gives an empty one.
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
    EXPECT_EQ(MontaStringConexao(QStringLiteral("C:\\m\\bdmr.mdb")),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\m\\bdmr.mdb;User Id=Admin;Jet OLEDB:Database "
                             "Password=\"57130846\""));
    EXPECT_FALSE(MascaraSegredos(MontaStringConexao(QStringLiteral("x.mdb"))).contains(QStringLiteral("57130846")));
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeOracle);
    EXPECT_EQ(MontaStringConexao(QStringLiteral("x")), QString());
}

// ---- connecting

TEST_F(MetodosBancoFixture, ConnectingNeedsTheHooks) {
    TBancoTeste banco(ambiente);
    TvdConnection conexao(QStringLiteral("principal"));
    // SetUp installs no hooks, so even a database that exists cannot be reached yet; the answer is
    // false, not an exception.
    EXPECT_FALSE(ConectaBanco(conexao, banco.Caminho()));
    EXPECT_FALSE(ReconectaBanco(conexao));
    GanchosPara(banco.Caminho());
    EXPECT_TRUE(ConectaBanco(conexao, banco.Caminho()));
    EXPECT_TRUE(conexao.Connected());
    EXPECT_TRUE(ReconectaBanco(conexao));
    EXPECT_TRUE(conexao.Connected());
    FechaConexao(conexao);
    EXPECT_FALSE(conexao.Connected());
}

// The demonstration hook runs only when the switch is on and the path is the demonstration file.
// The counter follows that: 0 with the switch off, 1 once both hold, and still 1 when the normal
// file is opened with the switch on.
TEST_F(MetodosBancoFixture, DemonstrationDatabaseUsesItsOwnSetUp) {
    TBancoTeste banco(ambiente);
    TBancoTeste demo(ambiente, QStringLiteral("bdmrDemonstracao.fdb"));
    GanchosPara(banco.Caminho(), demo.Caminho());
    TvdConnection conexao(QStringLiteral("principal"));
    EXPECT_TRUE(ConectaBanco(conexao, demo.Caminho()));
    EXPECT_EQ(configuracoesDemo, 0);  // switch off
    DefineEmDemonstracao(true);
    EXPECT_TRUE(ConectaBanco(conexao, demo.Caminho()));
    EXPECT_EQ(configuracoesDemo, 1);
    EXPECT_TRUE(conexao.ConnectionString().contains(QStringLiteral("bdmrDemonstracao.fdb")));
    EXPECT_TRUE(ConectaBanco(conexao, banco.Caminho()));
    EXPECT_EQ(configuracoesDemo, 1);
}

TEST_F(MetodosBancoFixture, ConnectionFailureIsLoggedAndAnsweredFalse) {
    const QString faltando = ambiente.Arquivo(QStringLiteral("nao_existe.fdb"));
    GanchosPara(faltando);
    TvdConnection conexao(QStringLiteral("principal"));
    EXPECT_FALSE(ConectaBanco(conexao, faltando));
    // ReconectaBanco takes no path, so the configured one is pointed at the missing file too.
    SetCaminhoBanco(faltando);
    EXPECT_FALSE(ReconectaBanco(conexao));
    const QString log = ambiente.LeArquivo(QStringLiteral("LogConexoes.txt"));
    // One entry for each of the two failed attempts; the text shows the database tried but not the
    // password.
    EXPECT_EQ(log.count(QStringLiteral("!!! Erro ao conectar\r\n")), 2) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("DbName=") + faltando)) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("masterkey")));
}

// ---- exclusive use

TEST_F(MetodosBancoFixture, ExclusiveUseCountsTheOtherAttachments) {
    TBancoTeste banco(ambiente);
    GanchosPara(banco.Caminho());
    TvdConnection& principal = banco.Conexao();
    EXPECT_TRUE(BancoEmUsoExclusivo(banco.Caminho(), principal));
    EXPECT_FALSE(principal.Connected());  // left closed for the caller to reconnect
    {
        // Lives only inside this block. Its attachment ends at the closing brace, which is why the
        // same question is answered true again afterwards.
        auto outroUsuario = banco.NovaConexao(QStringLiteral("outro-usuario"));
        EXPECT_FALSE(BancoEmUsoExclusivo(banco.Caminho(), principal));
        // The check may have closed principal, and the counts below run through it, so a failure
        // here must stop the test.
        ASSERT_TRUE(ConectaBanco(principal, banco.Caminho()));
        // The connection that asks is left out of its own count: with two attached, each one sees
        // 1.
        EXPECT_EQ(ContaOutrasConexoes(principal), 1);
        EXPECT_EQ(ContaOutrasConexoes(*outroUsuario), 1);
        // The other user's session went on working throughout.
        EXPECT_NO_THROW(outroUsuario->Executa(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
    }
    EXPECT_TRUE(BancoEmUsoExclusivo(banco.Caminho(), principal));
}

// An empty path is false, a missing file is true under Firebird, and the same missing file is
// false under Oracle, where exclusive use is never confirmed.
TEST_F(MetodosBancoFixture, ExclusiveUseEdgeCases) {
    TvdConnection conexao(QStringLiteral("principal"));
    EXPECT_FALSE(BancoEmUsoExclusivo(QString(), conexao));
    // No database file at all: nobody else can be using it.
    const QString faltando = ambiente.Arquivo(QStringLiteral("nao_existe.fdb"));
    GanchosPara(faltando);
    EXPECT_TRUE(BancoEmUsoExclusivo(faltando, conexao));
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeOracle);
    EXPECT_FALSE(BancoEmUsoExclusivo(faltando, conexao));
}

// Access is judged by the lock file beside the database. The one written here is held by nobody,
// so it can be deleted and the use counts as exclusive. Its capital extension shows that the name
// is matched without regard to case.
TEST_F(MetodosBancoFixture, AccessExclusiveUseLooksAtTheLockFile) {
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
    TvdConnection conexao(QStringLiteral("principal"));
    ambiente.EscreveArquivo(QStringLiteral("bdmr.LDB"), QStringLiteral("trava"));
    EXPECT_TRUE(BancoEmUsoExclusivo(ambiente.Arquivo(QStringLiteral("bdmr.mdb")), conexao));
    EXPECT_FALSE(QFile::exists(ambiente.Arquivo(QStringLiteral("bdmr.LDB"))));
}

TEST_F(MetodosBancoFixture, DerrubaConexoesNeverEndsAnotherUsersSession) {
    TBancoTeste banco(ambiente);
    auto outroUsuario = banco.NovaConexao(QStringLiteral("outro-usuario"));
    DerrubaConexoes(banco.Conexao(), TvdDBType::vddbtypeFirebird);
    EXPECT_NO_THROW(outroUsuario->Executa(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
    auto terceiro = banco.NovaConexao(QStringLiteral("terceiro"));
    // At least one, not exactly one: the fixture's main connection may be attached as well, and
    // this test does not settle that.
    EXPECT_GE(ContaOutrasConexoes(*terceiro), 1);  // the other user is still attached
    // Other kinds: nothing runs.
    DerrubaConexoes(*outroUsuario, TvdDBType::vddbtypeMSAccess);
    EXPECT_NO_THROW(outroUsuario->Executa(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
}

// ---- small facts

TEST_F(MetodosBancoFixture, KindFacts) {
    // A kind without extensions of its own gives empty text. Further down, system 10 maps to
    // ConexaoMirel and 12 to ConexaoMULT, while 5 has no section and gives an empty name.
    const struct {
        TvdDBType tipo;
        const char *backup, *banco;
        bool firebird;
    } casos[] = {{TvdDBType::vddbtypeMSAccess, ".cpa", ".mdb", false},
                 {TvdDBType::vddbtypeFirebird, ".fbk", ".fdb", true},
                 {TvdDBType::vddbtypePostgreSQL, "", "", false}};
    for (const auto& c : casos) {
        vdAplicacao.SeTvdDBType(c.tipo);
        EXPECT_EQ(RetornaExtensaoBackup(), QString::fromLatin1(c.backup));
        EXPECT_EQ(RetornaExtensaoBanco(), QString::fromLatin1(c.banco));
        EXPECT_EQ(EhFirebird(), c.firebird);
    }
    EXPECT_EQ(RetornaCodigoSistema(), 10);
    EXPECT_EQ(RetornaSecaoConexao(), QStringLiteral("ConexaoMirel"));
    vdAplicacao.SetSistema(QStringLiteral("12"));
    EXPECT_EQ(RetornaSecaoConexao(), QStringLiteral("ConexaoMULT"));
    vdAplicacao.SetSistema(QStringLiteral("5"));
    EXPECT_EQ(RetornaSecaoConexao(), QString());
}

// For Firebird the Host key decides: loopback names are local, with or without a port after the
// slash, and so is an empty Host. Another name or address is not.
TEST_F(MetodosBancoFixture, BancoLocal) {
    EXPECT_TRUE(BancoLocal());  // no section
    const struct {
        const char* host;
        bool local;
    } casos[] = {{"127.0.0.1", true}, {"localhost/3050", true}, {"", true}, {"servidor", false}, {"10.0.0.5", false}};
    for (const auto& c : casos) {
        ambiente.EscreveArquivo(QStringLiteral("BD_CONFIG.ini"),
                                QStringLiteral("[ConexaoMirel]\r\nBD=FIREBIRD\r\nHost=") + QString::fromLatin1(c.host) + QStringLiteral("\r\n"));
        EXPECT_EQ(BancoLocal(), c.local) << c.host;
    }
    // For Access the folder decides, as there is no Host: a network share is remote, a drive
    // letter is local.
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
    ambiente.EscreveArquivo(QStringLiteral("BD_CONFIG.ini"), QStringLiteral("[ConexaoMirel]\r\nBD=ACCESS\r\nCaminhoArquivo=\\\\srv\\m\\\r\n"));
    EXPECT_FALSE(BancoLocal());
    ambiente.EscreveArquivo(QStringLiteral("BD_CONFIG.ini"), QStringLiteral("[ConexaoMirel]\r\nBD=ACCESS\r\nCaminhoArquivo=c:\\Mirel\\\r\n"));
    EXPECT_TRUE(BancoLocal());
}

// The configured path is split three ways: caminho is the path as the server knows it, aqui the
// same file as reached from this machine, and copia is aqui with a suffix before the extension.
// With "servidor/3050:C:\dados\bdmr.fdb" the port and the drive are dropped to give
// "\\servidor\dados\bdmr.fdb", while localhost keeps the plain path. The folder "v1.2" shows that
// only the file name's dot counts. A bare Access name is placed in the data folder.
TEST_F(MetodosBancoFixture, SafetyCopyNames) {
    const struct {
        TvdDBType tipo;
        QString configurado, caminho, aqui, copia;
    } casos[] = {
        {TvdDBType::vddbtypeFirebird, QStringLiteral("C:\\dados\\bdmr.fdb"), QStringLiteral("C:\\dados\\bdmr.fdb"),
         QStringLiteral("C:\\dados\\bdmr.fdb"), QStringLiteral("C:\\dados\\bdmr_COPIA.fdb")},
        {TvdDBType::vddbtypeFirebird, QStringLiteral("servidor/3050:C:\\dados\\bdmr.fdb"), QStringLiteral("C:\\dados\\bdmr.fdb"),
         QStringLiteral("\\\\servidor\\dados\\bdmr.fdb"), QStringLiteral("\\\\servidor\\dados\\bdmr_COPIA.fdb")},
        {TvdDBType::vddbtypeFirebird, QStringLiteral("localhost:/srv/v1.2/bdmr.fdb"), QStringLiteral("/srv/v1.2/bdmr.fdb"),
         QStringLiteral("/srv/v1.2/bdmr.fdb"), QStringLiteral("/srv/v1.2/bdmr_COPIA.fdb")},
        {TvdDBType::vddbtypeMSAccess, QStringLiteral("C:\\m\\bdmr.mdb"), QStringLiteral("C:\\m\\bdmr.mdb"),
         QStringLiteral("C:\\m\\bdmr.mdb"), QStringLiteral("C:\\m\\bdmr_copia.mdb")},
        {TvdDBType::vddbtypeMSAccess, QStringLiteral("bdmr.mdb"), QStringLiteral("bdmr.mdb"), ambiente.Arquivo(QStringLiteral("bdmr.mdb")),
         ambiente.Arquivo(QStringLiteral("bdmr_copia.mdb"))},
    };
    for (const auto& c : casos) {
        vdAplicacao.SeTvdDBType(c.tipo);
        SetCaminhoBanco(c.configurado);
        QString caminho, aqui, copia;
        RetornaNomesCopiaBanco(caminho, aqui, copia);
        EXPECT_EQ(caminho, c.caminho) << c.configurado.toStdString();
        EXPECT_EQ(aqui, c.aqui) << c.configurado.toStdString();
        EXPECT_EQ(copia, c.copia) << c.configurado.toStdString();
    }
}

// ---- transactions and sums

class TransacaoFixture : public MetodosBancoFixture {
protected:
    // The base runs first so that it saves the old SQL logging switch before it is turned on here;
    // the other way round, TearDown would leave it on. The database is opened last, with logging
    // already active.
    void SetUp() override {
        MetodosBancoFixture::SetUp();
        vdAplicacao.SetvdGravaSQL(true);
        banco = std::make_unique<TBancoTeste>(ambiente);
    }
    // The database goes first, while the settings it was opened under and the test folder still
    // exist.
    void TearDown() override {
        banco.reset();
        MetodosBancoFixture::TearDown();
    }
    // Reads the file again on each call, so a check sees what was logged up to that moment.
    QString Log() const { return ambiente.LeArquivo(QStringLiteral("todasSQL.txt")); }
    std::unique_ptr<TBancoTeste> banco;
};

// The first scope is committed and the second is left without a Commit, so its destructor rolls it
// back. Both write a begin and an end line carrying the scope's description.
TEST_F(TransacaoFixture, LoggedTransactions) {
    TvdConnection& c = banco->Conexao();
    {
        TEscopoTransacao t(c, QStringLiteral("gravando parto"));
        c.ExecutaComando(QStringLiteral("CREATE TABLE T (V INTEGER)"));
        EXPECT_NO_THROW(t.Commit());
    }
    { TEscopoTransacao t(c, QStringLiteral("desfazendo")); }
    const QString log = Log();
    EXPECT_TRUE(log.contains(QStringLiteral("Begin Transaction gravando parto;"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Commit Transaction gravando parto;")));
    EXPECT_TRUE(log.contains(QStringLiteral("Begin Transaction desfazendo;")));
    EXPECT_TRUE(log.contains(QStringLiteral("RollBack Transaction desfazendo;")));
    EXPECT_FALSE(log.contains(QStringLiteral(" - Erro: ")));
}

TEST_F(TransacaoFixture, FailuresAreLoggedAndRaised) {
    TvdConnection& c = banco->Conexao();
    {
        // A joined scope neither begins nor ends anything, so it writes nothing.
        c.BeginTrans();
        // The connection already has an open transaction, so this scope joins it. Its Commit
        // leaves that transaction open, and RollbackTrans below is still the one that ends it.
        TEscopoTransacao interno(c, QStringLiteral("interno"));
        interno.Commit();
        EXPECT_FALSE(Log().contains(QStringLiteral("interno")));
        c.RollbackTrans();
    }
    {
        TEscopoTransacao t(c, QStringLiteral("sem conexao"));
        // Closes the database underneath the open scope, so the commit has nothing to work on and
        // must both log and throw.
        c.Database().close();
        // A commit that fails is never taken for success.
        EXPECT_THROW(t.Commit(), EvdErroBanco);
    }
    EXPECT_TRUE(Log().contains(QStringLiteral("Commit Transaction sem conexao - Erro: "))) << Log().toStdString();
    TvdConnection nuncaAberta(QStringLiteral("nunca-aberta"));
    // Here the constructor itself throws, so no scope exists and no destructor runs; the failed
    // begin is still logged.
    EXPECT_THROW(TEscopoTransacao(nuncaAberta, QStringLiteral("fechada")), EvdErroBanco);
    EXPECT_TRUE(Log().contains(QStringLiteral("Begin Transaction fechada - Erro: "))) << Log().toStdString();
}

TEST_F(TransacaoFixture, SomaCampos) {
    TvdConnection& c = banco->Conexao();
    c.ExecutaComando(QStringLiteral("CREATE TABLE PESOS (PESO DOUBLE PRECISION, QTDE INTEGER)"));
    c.ExecutaComando(QStringLiteral("INSERT INTO PESOS VALUES (10.5, 2)"));
    c.ExecutaComando(QStringLiteral("INSERT INTO PESOS VALUES (20, 3)"));
    c.ExecutaComando(QStringLiteral("INSERT INTO PESOS VALUES (-0.5, 0)"));
    QSqlQuery q(c.Database());
    // Only prepared: SomaCampos runs the query itself.
    q.prepare(QStringLiteral("SELECT PESO, QTDE FROM PESOS ORDER BY PESO"));
    // 10.5 + 20 - 0.5 = 30.
    EXPECT_DOUBLE_EQ(SomaCampos(q, QStringLiteral("PESO")), 30.0);
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), -0.5);  // back on the first row
    // With a second field the result is the first sum divided by the second: 30 / (2 + 3 + 0) = 6.
    // It is neither a sum of products nor an average of the rows.
    EXPECT_DOUBLE_EQ(SomaCampos(q, QStringLiteral("PESO"), QStringLiteral("QTDE")), 6.0);
    QSqlQuery vazia(c.Database());
    vazia.prepare(QStringLiteral("SELECT PESO, QTDE FROM PESOS WHERE QTDE > 100"));
    // No rows make both sums zero, and the answer is 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(SomaCampos(vazia, QStringLiteral("PESO"), QStringLiteral("QTDE")), 0.0);
    QSqlQuery errada(c.Database());
    errada.prepare(QStringLiteral("SELECT NADA FROM NENHUMA"));
    // A query that cannot run also gives 0, with no exception, so a caller cannot tell it from an
    // empty result by the value alone.
    EXPECT_DOUBLE_EQ(SomaCampos(errada, QStringLiteral("NADA")), 0.0);
}

}  // namespace
