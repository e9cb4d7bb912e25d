/*
 * Tests how the Parlavo command lines are built and when they are launched, without running the
 * program: the fixture swaps the starter for a lambda that records each command, and the message
 * box for one that records its text. A send first needs the program file and the file to send, and
 * only then reaches the recorder, so the tests judge by the two recorded lists. The last test goes
 * the other way and turns a date kept in the ini into a position in the log table.
 */
#include "core/app/ComunicacaoParlavo.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/util/SistemaIni.h"
#include "support/BancoFazenda.h"
#include "support/RestauraAplicacao.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class Parlavo_ : public ::testing::Test {
protected:
    void SetUp() override {
        // GuidGranja gives a GUID only under Firebird, so the tests that expect one depend on this
        // type being set first.
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        Parlavo::DefinePastaPrograma(amb.Pasta() + QStringLiteral("bin/"));
        QDir().mkpath(amb.Pasta() + QStringLiteral("bin"));
        // Returning true reports a successful start, which is what lets the send functions return
        // true in the tests.
        Parlavo::DefineIniciador([this](const Parlavo::TComando& c) {
            iniciados.push_back(c);
            return true;
        });
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    void TearDown() override {
        // Both hooks are global and their lambdas hold this fixture's address; left installed,
        // they would point at a destroyed object in the next test.
        Parlavo::DefineIniciador(nullptr);
        Parlavo::DefinePastaPrograma({});
        DefineRespostaMensagens(nullptr);
    }
    // One character is enough, because the fake starter never runs the file and the sends only
    // need it to exist.
    void instalaParlavo() { amb.EscreveArquivo(QStringLiteral("bin/parlavo"), QStringLiteral("#")); }
    // Gives an empty string when the farm has no row, so a caller can assert that a GUID was
    // really found before comparing with it.
    QString guid(int cd) {
        QSqlQuery q = banco.Conexao().Executa(QStringLiteral("SELECT GUID FROM emrEmpresa WHERE cdEmpresa = %1").arg(cd));
        return q.next() ? q.value(0).toString().trimmed() : QString();
    }
    // Must stay above banco, which is built from it: members are initialised in the order they are
    // declared.
    TAmbienteTeste amb;
    TBancoFazenda banco{amb};
    std::vector<Parlavo::TComando> iniciados;
    QStringList mensagens;
    Parlavo::TInstalacao inst{QStringLiteral("SER-42"), QStringLiteral("7")};
    TRestauraAplicacao restaura;  // last: puts the application object back right after TearDown
};

TEST_F(Parlavo_, LinhaDeComandoDeCadaOperacao) {
    using Parlavo::TOperacao;
    struct TCaso {
        TOperacao op;
        const char* arquivo;
        const char* remoto;
        bool apaga;
        const char* guid;
        QStringList esperado;
    };
    // Positions are fixed: operation number, serial, computer, "/", local file, remote name,
    // "TRUE", the delete flag and the farm's GUID. An empty text becomes one blank so the later
    // positions don't shift; the backup case has neither remote name nor GUID and so shows " " at
    // positions 5 and 8.
    const TCaso casos[] = {
        {TOperacao::BuscaConfirmacao, "", "", false, "{G-1}",
         {"0", "SER-42", "7", "/", " ", " ", "TRUE", "FALSE", "{G-1}"}},
        {TOperacao::EnviaExportacao, "/d/exp.vdr", "exp.vdr", true, "{G-2}",
         {"1", "SER-42", "7", "/", "/d/exp.vdr", "exp.vdr", "TRUE", "TRUE", "{G-2}"}},
        {TOperacao::EnviaBackup, "/d/copia.fbk", "", false, "",
         {"2", "SER-42", "7", "/", "/d/copia.fbk", " ", "TRUE", "FALSE", " "}},
        {TOperacao::EnviaSincronizacao, "/d/sinc.xml", "sinc.xml", true, "{G-3}",
         {"3", "SER-42", "7", "/", "/d/sinc.xml", "sinc.xml", "TRUE", "TRUE", "{G-3}"}},
    };
    for (const TCaso& c : casos) {
        const auto cmd = Parlavo::MontaComando(c.op, inst.serie, inst.computador, c.arquivo, c.remoto, c.apaga, c.guid);
        EXPECT_EQ(cmd.argumentos, c.esperado) << int(c.op);
        EXPECT_EQ(cmd.argumentos.size(), 9);
        EXPECT_EQ(cmd.programa, amb.Pasta() + QStringLiteral("bin/parlavo"));
    }
    const auto cmd = Parlavo::MontaComando(TOperacao::EnviaBackup, "S", "1", "/a b/c.fbk", "", false, "");
    // Texto puts quotes around each argument, which keeps "/a b/c.fbk" in one piece and the blank
    // placeholders visible.
    EXPECT_EQ(cmd.Texto(), amb.Pasta() + QStringLiteral("bin/parlavo \"2\" \"S\" \"1\" \"/\" \"/a b/c.fbk\" \" \" \"TRUE\" \"FALSE\" \" \""));
}

TEST_F(Parlavo_, GuidDaGranjaSoNoFirebirdComConexaoAberta) {
    const QString g1 = guid(0);
    // Without this guard, two empty strings could compare equal below and prove nothing.
    ASSERT_FALSE(g1.isEmpty());
    EXPECT_EQ(Parlavo::GuidGranja(&banco.Conexao(), "0"), g1);
    // An unknown farm and a null connection both give the same single blank that MontaComando uses
    // for an absent GUID, not an empty string and not an error.
    EXPECT_EQ(Parlavo::GuidGranja(&banco.Conexao(), "999"), QStringLiteral(" "));
    EXPECT_EQ(Parlavo::GuidGranja(nullptr, "0"), QStringLiteral(" "));
    // The connection and farm are those that gave the GUID above, so the database type alone
    // causes the blank.
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
    EXPECT_EQ(Parlavo::GuidGranja(&banco.Conexao(), "0"), QStringLiteral(" "));
}

TEST_F(Parlavo_, EnviosConferemProgramaEArquivo) {
    amb.EscreveArquivo(QStringLiteral("exp.vdr"), QStringLiteral("x"));
    const QString arq = amb.Arquivo(QStringLiteral("exp.vdr"));
    // Parlavo missing: the message names it and nothing starts.
    EXPECT_FALSE(Parlavo::EnviaExportacao(&banco.Conexao(), "0", inst, arq, "exp.vdr", true));
    // Fatal on purpose, since the next line reads the first element.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("o utilitário 'Parlavo' não for instalado")));
    EXPECT_TRUE(iniciados.empty());
    instalaParlavo();
    // The file to send missing: silently nothing.
    EXPECT_FALSE(Parlavo::EnviaSincronizacao(&banco.Conexao(), "0", inst, arq + "x", "s", true));
    EXPECT_TRUE(iniciados.empty());
    EXPECT_TRUE(Parlavo::EnviaExportacao(&banco.Conexao(), "0", inst, arq, "exp.vdr", true));
    EXPECT_TRUE(Parlavo::EnviaSincronizacao(&banco.Conexao(), "0", inst, arq, "", false));
    EXPECT_TRUE(Parlavo::EnviaBackup(&banco.Conexao(), "0", inst, arq, "", false));
    ASSERT_EQ(iniciados.size(), 3u);
    EXPECT_EQ(iniciados[0].argumentos.value(0), "1");
    // value() returns an empty string for a position that doesn't exist, so a short argument list
    // fails the comparison instead of going out of bounds.
    EXPECT_EQ(iniciados[0].argumentos.value(8), guid(0));
    EXPECT_EQ(iniciados[1].argumentos.value(0), "3");
    EXPECT_EQ(iniciados[1].argumentos.value(5), " ");
    EXPECT_EQ(iniciados[2].argumentos.value(0), "2");
    // Still the one message from the missing program: neither the missing file nor the three
    // starts added another.
    EXPECT_EQ(mensagens.size(), 1);
}

TEST_F(Parlavo_, ConfirmacoesUmProcessoPorGranja) {
    instalaParlavo();
    // The test database already holds farm 0, so these two inserts bring the total to the three
    // processes expected below.
    banco.Conexao().ExecutaComando("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (1, 'Sol')");
    banco.Conexao().ExecutaComando("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (2, 'Lua')");
    // With the connection test answering false the result is 0 and nothing starts, even though the
    // program is installed.
    EXPECT_EQ(Parlavo::BuscaConfirmacoesSincronizacao(banco.Conexao(), inst, [] { return false; }), 0);
    EXPECT_TRUE(iniciados.empty());
    EXPECT_EQ(Parlavo::BuscaConfirmacoesSincronizacao(banco.Conexao(), inst, [] { return true; }), 3);
    ASSERT_EQ(iniciados.size(), 3u);
    EXPECT_EQ(iniciados[2].argumentos,
              (QStringList{"0", "SER-42", "7", "/", " ", " ", "TRUE", "FALSE", guid(2)}));
}

TEST_F(Parlavo_, DataSincronizadaEUltimoLog) {
    const QString g = guid(0);
    // No ini entry yet: the date is invalid, and the log lookup answers -1 because it has no date
    // to search with.
    EXPECT_FALSE(Parlavo::RetornaDataSincronizacao(g).isValid());
    EXPECT_EQ(Parlavo::RetornaUltimoLogSincronizado(banco.Conexao(), "0"), -1);
    // two entries in the confirmed second, the later written first: the earlier one is the position
    banco.Conexao().ExecutaComando(
        "INSERT INTO evdLog (cdLog, cdEmpresa, dtRegistro) VALUES (79, 0, '2026-03-04 10:20:30')");
    banco.Conexao().ExecutaComando(
        "INSERT INTO evdLog (cdLog, cdEmpresa, dtRegistro) VALUES (77, 0, '2026-03-04 10:20:30')");
    banco.Conexao().ExecutaComando(
        "INSERT INTO evdLog (cdLog, cdEmpresa, dtRegistro) VALUES (78, 0, '2026-03-04 10:20:31')");
    // The key is the farm's GUID and the text is day first, so "04/03/2026" is 4 March and matches
    // the rows stored as 2026-03-04.
    GravaIniSistema("SyncKestra", g, "04/03/2026 10:20:30");
    EXPECT_EQ(Parlavo::RetornaDataSincronizacao(g), QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
    // Rows 77 and 79 share the confirmed second and the lowest code wins; 78 is one second later
    // and doesn't count.
    EXPECT_EQ(Parlavo::RetornaUltimoLogSincronizado(banco.Conexao(), "0"), 77);
    GravaIniSistema("SyncKestra", g, "ontem à tarde");
    EXPECT_FALSE(Parlavo::RetornaDataSincronizacao(g).isValid());
    EXPECT_EQ(Parlavo::RetornaUltimoLogSincronizado(banco.Conexao(), "0"), -1);
    // This date parses but is older than the three log rows, so here -1 means that no row matched.
    GravaIniSistema("SyncKestra", g, "01/01/2020 00:00:00");
    EXPECT_EQ(Parlavo::RetornaUltimoLogSincronizado(banco.Conexao(), "0"), -1);
}

}  // namespace
