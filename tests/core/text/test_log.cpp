/*
 * Exercises the connection log and the two SQL logs through the files they leave in the test
 * folder. A statement is logged in two steps, GravaLogSQL for its text and then GravaTempoSQL for
 * the time and affected count, and GravaTemposSQL adds the summary of times to the trace. The
 * per-user log follows its ini setting at the next statement, while the tests call IniciaLogSQL
 * after changing the trace setting. That trace state is read through the global vdAplicacao, so it
 * can outlive a test.
 */
#include "core/app/vdAplicacao.h"
#include "core/text/LogFile.h"
#include "core/util/Plataforma.h"
#include "core/util/SistemaIni.h"
#include "support/AmbienteTeste.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(LogConexao, MascaraUsuariosESenhas) {
    TAmbienteTeste amb;
    DefineArquivoLogConexao(amb.Arquivo("bdmr.fdb"));
    // A registered secret is masked whatever its case, so both spellings in the message become
    // ***.
    RegistraSegredo("SenhaLocal77");
    ASSERT_TRUE(GravaLogConexao(amb.Arquivo("bdmr.fdb"),
                                "SYSDBA falhou com quillsafe; de novo sysdba; Administrador; senhalocal77 e SenhaLocal77"));
    const QString log = amb.LeArquivo("LogConexoes.txt");
    // The built-in words are matched by case and also inside longer words: SYSDBA is masked but
    // sysdba stays, and Administrador keeps only its tail, "istrador".
    EXPECT_TRUE(log.contains("*** falhou com ***; de novo sysdba; ***istrador; *** e ***")) << log.toStdString();
    EXPECT_FALSE(log.contains("quillsafe"));
    EXPECT_TRUE(log.contains(" - Computador: " + Plataforma::NomeComputador() + " - UsuarioWindows: "));
    EXPECT_TRUE(log.contains(" - Caminho do Banco: " + amb.Arquivo("bdmr.fdb")));
    EXPECT_TRUE(log.endsWith("\r\n\r\n")) << "cada registro termina com uma linha vazia";
}

TEST(LogConexao, PastaDoBancoOuDadosParaServidorRemoto) {
    TAmbienteTeste amb;
    DefineArquivoLogConexao("/var/dados/bdmr.fdb");
    EXPECT_EQ(ArquivoLogConexao(), "/var/dados/LogConexoes.txt");
    DefineArquivoLogConexao("localhost/3050:/var/dados/bdmr.fdb");
    EXPECT_EQ(ArquivoLogConexao(), "/var/dados/LogConexoes.txt");
    // A server other than localhost has its database path on another machine, so the log goes to
    // the local data folder instead of the folder in the path.
    DefineArquivoLogConexao("srv/3050:/var/dados/bdmr.fdb");
    EXPECT_EQ(ArquivoLogConexao(), amb.Arquivo("LogConexoes.txt"));
}

TEST(LogConexao, PastaInacessivelCaiNaSegundaOpcao) {
    TAmbienteTeste amb;
    SetArquivoLogConexao("/proc/nao/pode/LogConexoes.txt");
    // Nothing can be created under /proc, so the first path fails and the line must land in the
    // second. The result is true as soon as one of the paths takes it.
    EXPECT_TRUE(GravaLinhaPrimeiroArquivo({"/proc/nao/pode/x.txt", amb.Arquivo("b.txt")}, "linha", false));
    EXPECT_EQ(amb.LeArquivo("b.txt"), "linha\r\n");
    EXPECT_FALSE(GravaLinhaArquivo("", "x", false));
}

TEST(LogSQL, ArquivoPorDiaEPorUsuario) {
    TAmbienteTeste amb;
    const QString arquivo = "logs/" + QDate::currentDate().toString("yyyy-MM-dd") + "/" + Plataforma::UsuarioSistema() + ".txt";
    GravaIniSistema("Config", "GravaLogSQL", "s");
    GravaLogSQL("SELECT 1 FROM RDB$DATABASE");
    EXPECT_FALSE(QFile::exists(amb.Arquivo(arquivo))) << "só \"S\" maiúsculo liga o log";
    GravaIniSistema("Config", "GravaLogSQL", "S");
    GravaLogSQL("SELECT 2 FROM RDB$DATABASE");
    // The argument is the number of affected rows, which closes the entry opened by the statement
    // above and appears as "Afetados: 3".
    GravaTempoSQL(3);
    const QString log = amb.LeArquivo(arquivo);
    EXPECT_TRUE(log.contains("SELECT 2 FROM RDB$DATABASE;\r\n")) << log.toStdString();
    EXPECT_TRUE(QRegularExpression("--\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d; \\d\\dm\\d\\ds\\d\\d\\dms; Afetados: 3").match(log).hasMatch())
        << log.toStdString();
}

TEST(LogSQL, RastroTodasSQLComResumoDeTempos) {
    TAmbienteTeste amb;
    GravaIniSistema("Config", "GravaSQL", "S");
    // Brings the ini setting into vdAplicacao, which the next assertion reads.
    IniciaLogSQL();
    ASSERT_TRUE(vdAplicacao.vdGravaSQL());
    GravaTemposSQL();
    EXPECT_FALSE(QFile::exists(amb.Arquivo("todasSQL.txt"))) << "nada coletado, nada escrito";
    // Opens the operation whose statements and times the later GravaTemposSQL sums up.
    IniciaOperacaoSQL();
    GravaLogSQL("UPDATE T SET A = 1");
    GravaTempoSQL(1);
    GravaTemposSQL();
    const QString rastro = amb.LeArquivo("todasSQL.txt");
    EXPECT_TRUE(rastro.contains("UPDATE T SET A = 1;"));
    EXPECT_TRUE(rastro.contains("Tempos utilizados:\r\n"));
    EXPECT_TRUE(rastro.contains("Total = "));
    GravaIniSistema("Config", "GravaSQL", "N");
    // Starting again removes the earlier trace even though the setting is now off.
    IniciaLogSQL();
    EXPECT_FALSE(vdAplicacao.vdGravaSQL());
    EXPECT_FALSE(QFile::exists(amb.Arquivo("todasSQL.txt"))) << "o rastro recomeça a cada início";
}

// Every statement passes through the SQL logs: with both switched off nothing is written, with
// both on each gets the statement with its secrets masked.
TEST(LogSQL, DesligadosNadaGravamLigadosMascaramSegredos) {
    TAmbienteTeste amb;
    const QString usuario = "logs/" + QDate::currentDate().toString("yyyy-MM-dd") + "/" + Plataforma::UsuarioSistema() + ".txt";
    RegistraSegredo("Tr3vo#Azul");
    GravaIniSistema("Config", "GravaSQL", "N");
    GravaIniSistema("Config", "GravaLogSQL", "N");
    // Both settings are written before this call, so the statement that follows meets both logs
    // switched off.
    IniciaLogSQL();
    GravaLogSQL("ALTER USER X PASSWORD 'Tr3vo#Azul'");
    GravaTempoSQL(0);
    EXPECT_FALSE(QFile::exists(amb.Arquivo("todasSQL.txt")));
    EXPECT_FALSE(QFile::exists(amb.Arquivo(usuario)));

    GravaIniSistema("Config", "GravaSQL", "S");
    GravaIniSistema("Config", "GravaLogSQL", "S");
    IniciaLogSQL();
    GravaLogSQL("ALTER USER X PASSWORD 'Tr3vo#Azul'");
    GravaTempoSQL(0);
    // Both logs must mask the password while keeping the rest of the statement and its count,
    // including a count of zero.
    for (const QString& arquivo : {QStringLiteral("todasSQL.txt"), usuario}) {
        const QString log = amb.LeArquivo(arquivo);
        EXPECT_TRUE(log.contains("ALTER USER X PASSWORD '***';")) << arquivo.toStdString() << "\n" << log.toStdString();
        EXPECT_FALSE(log.contains("Tr3vo")) << arquivo.toStdString();
        EXPECT_TRUE(log.contains("; Afetados: 0")) << arquivo.toStdString();
    }
    // Switches the trace off again so that the state held in vdAplicacao does not reach the next
    // test.
    GravaIniSistema("Config", "GravaSQL", "N");
    IniciaLogSQL();
}

TEST(LogArquivo, TruncaMantemOsUltimosBytes) {
    TAmbienteTeste amb;
    QByteArray dados;
    for (int i = 0; i < 2000; ++i) dados += char('a' + i % 26);
    amb.EscreveArquivo("grande.txt", QString::fromLatin1(dados));
    // The second argument is the size that triggers the cut and the third is what remains: 2000
    // bytes exceed 1500, so 700 are left. The next call finds 700, below 1500, and leaves the file
    // alone although it asks for 100.
    TruncaArquivo(amb.Arquivo("grande.txt"), 1500, 700);
    EXPECT_EQ(amb.LeArquivo("grande.txt").toLatin1(), dados.right(700));
    TruncaArquivo(amb.Arquivo("grande.txt"), 1500, 100);
    EXPECT_EQ(amb.LeArquivo("grande.txt").size(), 700) << "abaixo do limite não muda";
    // 61234 ms is 1 minute, 1 second and 234 ms, each part padded with zeros to a fixed width.
    EXPECT_EQ(FormataDuracao(61234), "01m01s234ms");
}
