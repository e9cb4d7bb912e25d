/*
 * Checks how the keys of one INI section become a database path, a connection string and a
 * password, and how a connection behaves once opened with them. Except for the path-splitting
 * test, each test starts from its own TAmbienteTeste and reads or writes its files there. The
 * controller tests build a connection object from a TIniFile and pass it to TConexaoController,
 * which runs Configura and then Conecta on a TvdConnection. The later tests take a ready database
 * from TBancoTeste and run SQL on it directly.
 */
#include "core/app/ConfiguracaoAplicacao.h"
#include "core/db/Conexao.h"
#include "core/db/CriaBancoFirebird.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/util/IniFile.h"
#include "support/AmbienteTeste.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {
// Number 10 selects the system with the ConexaoMirel section and the default file name bdmr, so
// the paths expected below depend on it.
ISistemaPtr mirel() { return TFabricaSistema::GetSistema(10); }
}

TEST(BDConfig, ChavesQueFaltamSaoGravadasComPadrao) {
    TAmbienteTeste amb;
    TIniFile ini(amb.Arquivo("BD_CONFIG.ini"));
    TConexaoFirebird fb(&ini, mirel());
    const QString caminho = fb.RetornaCaminhoBanco();
    fb.RetornaStringConexao(caminho);  // the client library is written when the first string is built
    EXPECT_EQ(caminho, amb.Pasta() + "bdmr.fdb") << "sem host: o motor embutido abre o arquivo";
    // A second TIniFile opens the file afresh, so the checks see what was saved. ModoPadrao must
    // stay absent: no default is written for it.
    TIniFile relido(amb.Arquivo("BD_CONFIG.ini"));
    EXPECT_EQ(relido.ReadString("ConexaoMirel", "CaminhoArquivo"), amb.Pasta());
    EXPECT_EQ(relido.ReadString("ConexaoMirel", "NomeArquivo"), "bdmr.fdb");
    EXPECT_TRUE(relido.ValueExists("ConexaoMirel", "Host"));
    EXPECT_EQ(relido.ReadString("ConexaoMirel", "Porta"), "3050");
    EXPECT_FALSE(relido.ReadString("ConexaoMirel", "Biblioteca").isEmpty());
    EXPECT_FALSE(relido.ValueExists("ConexaoMirel", "ModoPadrao"));

    TIniFile iniAccess(amb.Arquivo("BD_ACCESS.ini"));
    TConexaoAccess acc(&iniAccess, mirel());
    EXPECT_EQ(acc.RetornaCaminhoBanco(), amb.Pasta() + "bdmr.mdb");
    acc.RetornaStringConexao(acc.RetornaCaminhoBanco());
    // The full key list is compared, so a host, port or library key written for Access would fail
    // here; sorting frees the check from the order in the file.
    QStringList chaves = TIniFile(amb.Arquivo("BD_ACCESS.ini")).ReadSection("ConexaoMirel");
    chaves.sort();
    EXPECT_EQ(chaves, QStringList({"CaminhoArquivo", "NomeArquivo"}));
}

TEST(BDConfig, CaminhoComServidorENomeDoArquivo) {
    TAmbienteTeste amb;
    amb.EscreveArquivo("BD_CONFIG.ini", "[ConexaoMirel]\r\nCaminhoArquivo=/srv/dados/\r\nNomeArquivo=BANCO.FDB\r\n"
                                        "Host=LOCALHOST\r\nPorta=3051\r\nBiblioteca=libfbclient.so.2\r\n");
    TIniFile ini(amb.Arquivo("BD_CONFIG.ini"));
    TConexaoFirebird fb(&ini, mirel());
    // Host and port are joined by a slash and set before the file by a colon. The extension FDB
    // comes out in lower case while BANCO keeps its case.
    EXPECT_EQ(fb.RetornaCaminhoBanco(), "LOCALHOST/3051:/srv/dados/BANCO.fdb");
    EXPECT_TRUE(fb.BancoLocal());
    EXPECT_EQ(fb.RetornaCaminhoBancoDemo(), "/srv/dados/bdmrDemonstracao.fdb");
    ini.WriteString("ConexaoMirel", "NomeArquivo", "semextensao");
    // CarregaSecao makes the existing object take up a key changed after it was built. A name
    // without an extension stays as written.
    fb.CarregaSecao();
    EXPECT_EQ(fb.RetornaCaminhoBanco(), "LOCALHOST/3051:/srv/dados/semextensao");
    ini.WriteString("ConexaoMirel", "Host", "servidor");
    fb.CarregaSecao();
    EXPECT_FALSE(fb.BancoLocal());
}

TEST(BDConfig, ModoPadraoEscolheAStringSemBiblioteca) {
    TAmbienteTeste amb;
    amb.EscreveArquivo("BD_CONFIG.ini", "[ConexaoMirel]\r\nModoPadrao=S\r\n");
    TIniFile ini(amb.Arquivo("BD_CONFIG.ini"));
    IConexaoPtr c = TFabricaConexao::CriaConexao(TvdDBType::vddbtypeFirebird, &ini, mirel());
    ASSERT_TRUE(std::dynamic_pointer_cast<TConexaoFirebirdCracker>(c));
    EXPECT_TRUE(c->RetornaStringConexao("/x/bdmr.fdb").endsWith("DbName=/x/bdmr.fdb"));
    // Here the letter case of ModoPadrao matters, unlike in TvdFirebird::ModoPadraoSistema, which
    // accepts a lower-case s; with s the factory returns the connection whose string asks for
    // ServerType=1.
    amb.EscreveArquivo("BD_CONFIG.ini", "[ConexaoMirel]\r\nModoPadrao=s\r\n");
    TIniFile ini2(amb.Arquivo("BD_CONFIG.ini"));
    c = TFabricaConexao::CriaConexao(TvdDBType::vddbtypeFirebird, &ini2, mirel());
    EXPECT_FALSE(std::dynamic_pointer_cast<TConexaoFirebirdCracker>(c)) << "só 'S' maiúsculo";
    EXPECT_TRUE(c->RetornaStringConexao("/x/bdmr.fdb").contains("ServerType=1"));
}

TEST(BDConfig, SemSecaoOuSemTipoEhFirebird) {
    TAmbienteTeste amb;
    TIniFile ini(amb.Arquivo("BD_CONFIG.ini"));
    EXPECT_EQ(CarregaConfiguracaoBanco(ini, "ConexaoMirel"), TvdDBType::vddbtypeFirebird);
    ini.WriteString("ConexaoMirel", "BD", "access");
    EXPECT_EQ(CarregaConfiguracaoBanco(ini, "ConexaoMirel"), TvdDBType::vddbtypeMSAccess);
    ini.WriteString("ConexaoMirel", "BD", "FIREBIRD");
    EXPECT_EQ(CarregaConfiguracaoBanco(ini, "ConexaoMirel"), TvdDBType::vddbtypeFirebird);
}

TEST(BDConfig, SenhaDoBancoEhConfiguravelENuncaVaiParaAString) {
    TAmbienteTeste amb;
    TIniFile ini(amb.Arquivo("BD_CONFIG.ini"));
    TConexaoFirebird fb(&ini, mirel());
    EXPECT_EQ(fb.RetornaSenha(), "quillsafe");
    EXPECT_FALSE(fb.RetornaStringConexao(fb.RetornaCaminhoBanco()).contains("quillsafe"));
    ini.WriteString("ConexaoMirel", "SenhaBanco", "OutraSenha9");
    fb.CarregaSecao();
    EXPECT_EQ(fb.RetornaSenha(), "OutraSenha9");
    EXPECT_FALSE(fb.RetornaStringConexao(fb.RetornaCaminhoBanco()).contains("OutraSenha9"));
}

TEST(ConexaoController, AbreOBancoEmbutido) {
    TAmbienteTeste amb;
    TIniFile ini(amb.Arquivo("BD_CONFIG.ini"));
    auto fb = std::make_shared<TConexaoFirebird>(&ini, mirel());
    // The controller opens an existing database and does not create one, so the file is made first
    // with the same path, user and password it will use.
    CriaBancoFirebird(fb->RetornaCaminhoBanco(), fb->RetornaUsuario(), fb->RetornaSenha());
    TConexaoController controller(fb);
    TvdConnection conexao("teste-controller");
    controller.Configura(&conexao);
    controller.Conecta(&conexao);
    ASSERT_TRUE(conexao.Connected());
    QSqlQuery q = conexao.Executa("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE");
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toString().startsWith("3."));
}

TEST(ConexaoController, FalhaMascaradaEGravadaNoLog) {
    TAmbienteTeste amb;
    amb.EscreveArquivo("BD_CONFIG.ini", "[ConexaoMirel]\r\nNomeArquivo=naoexiste.fdb\r\nSenhaBanco=Segredo123\r\n");
    TIniFile ini(amb.Arquivo("BD_CONFIG.ini"));
    auto fb = std::make_shared<TConexaoFirebird>(&ini, mirel());
    // The log's place is derived from the database path, which is why LogConexoes.txt is later
    // found in the test folder.
    DefineArquivoLogConexao(fb->RetornaCaminhoBanco());
    TConexaoController controller(fb);
    TvdConnection conexao("teste-falha");
    controller.Configura(&conexao);
    try {
        controller.Conecta(&conexao);
        FAIL() << "um arquivo que não existe não abre";
    } catch (const EErroConexao& e) {
        EXPECT_TRUE(e.Mensagem().startsWith("A conexão com o banco \"naoexiste.fdb\" em \"" + amb.Pasta() + "naoexiste.fdb\" falhou. Erro: "))
            << e.Mensagem().toStdString();
        EXPECT_FALSE(e.Mensagem().contains("Segredo123", Qt::CaseInsensitive));
    }
    const QString log = amb.LeArquivo("LogConexoes.txt");
    EXPECT_TRUE(log.contains("A conexão com o banco \"naoexiste.fdb\""));
    EXPECT_FALSE(log.contains("Segredo123", Qt::CaseInsensitive));
}

TEST(ConexaoController, MascaraSenhaEmQualquerCaixa) {
    TAmbienteTeste amb;
    amb.EscreveArquivo("BD_CONFIG.ini", "[ConexaoMirel]\r\nSenhaBanco=Segredo\r\n");
    TIniFile ini(amb.Arquivo("BD_CONFIG.ini"));
    TConexaoController controller(std::make_shared<TConexaoFirebird>(&ini, mirel()));
    // Masking covers the user name as well as the password and ignores letter case: both halves of
    // sysdba/SEGREDO are replaced, and so is the later segredo.
    EXPECT_EQ(controller.MascaraSenha("login sysdba/SEGREDO falhou; segredo"), "login ***/*** falhou; ***");
}

// Port 0 means the name carries none. A single letter before the colon, as in C:, is taken as a
// drive and not as a host, while srv: is a host.
TEST(Conexao, DecompoeOCaminho) {
    struct Caso { const char* nome; const char* host; int porta; const char* arquivo; };
    const Caso casos[] = {
        {"/dados/bdmr.fdb", "", 0, "/dados/bdmr.fdb"},
        {"srv:/dados/bdmr.fdb", "srv", 0, "/dados/bdmr.fdb"},
        {"127.0.0.1/3051:/dados/bdmr.fdb", "127.0.0.1", 3051, "/dados/bdmr.fdb"},
        {"C:\\dados\\bdmr.fdb", "", 0, "C:\\dados\\bdmr.fdb"},
    };
    for (const Caso& c : casos) {
        const TLocalBancoFirebird l = TvdConnection::DecompoeCaminho(c.nome);
        EXPECT_EQ(l.host, c.host) << c.nome;
        EXPECT_EQ(l.porta, c.porta) << c.nome;
        EXPECT_EQ(l.arquivo, c.arquivo) << c.nome;
    }
}

TEST(Conexao, TextoWin1252IdaEVolta) {
    TAmbienteTeste amb;
    TBancoTeste banco(amb);
    banco.Conexao().ExecutaComando("CREATE TABLE T (NOME VARCHAR(40))");
    banco.Conexao().ExecutaComando("INSERT INTO T VALUES ('Ração São João ç€')");
    QSqlQuery q = banco.Conexao().Executa("SELECT NOME, OCTET_LENGTH(NOME) FROM T");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QString::fromUtf8("Ração São João ç€"));
    // The text has 17 characters and takes 17 bytes in WIN1252; in UTF-8 it would take 24, so the
    // byte count tells which encoding was stored.
    EXPECT_EQ(q.value(1).toInt(), 17) << "um byte por letra: a coluna guarda WIN1252";
}

TEST(Conexao, TransacaoDesfeitaNaoDeixaLinha) {
    TAmbienteTeste amb;
    TBancoTeste banco(amb);
    TvdConnection& c = banco.Conexao();
    c.ExecutaComando("CREATE TABLE T (A INTEGER)");
    c.BeginTrans();
    c.ExecutaComando("INSERT INTO T VALUES (1)");
    c.RollbackTrans();
    c.BeginTrans();
    c.ExecutaComando("INSERT INTO T VALUES (2)");
    c.CommitTrans();
    // LIST joins the values of all rows, so a lone 2 proves both that the first insert was undone
    // and that the second was kept.
    QSqlQuery q = c.Executa("SELECT LIST(A) FROM T");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "2");
    EXPECT_THROW(c.Executa("SELECT * FROM NAO_EXISTE"), EvdErroBanco);
}

namespace {
// Kept at namespace scope because a Qt message handler is a plain function and cannot capture a
// local list.
QStringList avisosQt;
void guardaAviso(QtMsgType, const QMessageLogContext&, const QString& m) { avisosQt << m; }
}  // namespace

// Row counts of every kind of statement, and no driver warning for DDL (it has no count).
TEST(Conexao, LinhasAfetadasPorTipoDeComando) {
    TAmbienteTeste amb;
    TBancoTeste banco(amb);
    TvdConnection& c = banco.Conexao();
    // The order matters, since the statements work on what the earlier ones left: A holds 1, then
    // 1 and 2, then 10 and 20 after the UPDATE, so the DELETE removes one row.
    const struct {
        const char* sql;
        int linhas;
    } casos[] = {
        {"CREATE TABLE T (A INTEGER)", 0},
        {"  -- comentário\n/* bloco */ CREATE SEQUENCE S_T", 0},
        {"INSERT INTO T VALUES (1)", 1},
        {"INSERT INTO T SELECT A + 1 FROM T", 1},
        {"UPDATE T SET A = A * 10", 2},
        {"ALTER TABLE T ADD B INTEGER", 0},
        {"SET GENERATOR S_T TO 5", 0},
        {"DELETE FROM T WHERE A = 10", 1},
        {"EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN X = 1; END", 0},
        {"COMMENT ON TABLE T IS 'x'", 0},
        {"DROP TABLE T", 0},
    };
    avisosQt.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(guardaAviso);
    // EXPECT_EQ lets the loop run on after a mismatch and reach the line that puts the earlier
    // handler back; an ASSERT would return with guardaAviso still installed.
    for (const auto& k : casos) EXPECT_EQ(c.ExecutaComando(QString::fromUtf8(k.sql)), k.linhas) << k.sql;
    qInstallMessageHandler(anterior);
    EXPECT_TRUE(avisosQt.isEmpty()) << avisosQt.join('\n').toStdString();
}
