/*
 * Runs the release updater against a fresh test database and checks both its result and what it
 * leaves in emrRelease and emrTipoOcorrencia. The fixture writes the script to a temporary folder,
 * points the configuration at it and collects what the callbacks report. Tests about an existing
 * database first run the update once, so that it creates the tables, then change the configuration
 * or the stored row and run it again. Script sections stand newest first in the file, but the
 * oldest has to run first because it creates the tables the others use.
 */
#include "core/db/AtualizacaoBanco.h"
#include "core/db/vdConnection.h"
#include "support/AmbienteTeste.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// A small release script: the first section creates the control table and a lookup, later ones change it.
const char* kScript =
    "[10/05/2017]\nUPDATE emrTipoOcorrencia SET Prioridade = 2;\n@\n"
    "[02/05/2017]\nINSERT INTO emrTipoOcorrencia (cdTipoOcorrencia, nmTipoOcorrencia, Prioridade) VALUES (7, 'FALSO CIO', 1);\n@\n"
    "[01/05/2017]\nCREATE TABLE emrRelease (DataScript DATE, nuRelease VARCHAR(20));\n"
    "CREATE TABLE emrTipoOcorrencia (cdTipoOcorrencia INTEGER NOT NULL PRIMARY KEY, nmTipoOcorrencia VARCHAR(60), "
    "Prioridade INTEGER);\n@\n";

class AtualizaRelease : public ::testing::Test {
protected:
    // Declared before banco, which is built from it and is therefore destroyed first.
    TAmbienteTeste amb;
    TBancoTeste banco{amb};
    // Filled by the retorno.erro callback. It grows across updates within one test, so a test that
    // runs several failing updates has to clear it between them.
    QStringList erros;
    bool terminou = false;
    TRetornoAtualizacao retorno;
    TConfigAtualizacaoBanco config;

    // The release date of 02/05 lies between the second and third sections of the script, so a
    // first run has something to apply and something to leave out.
    void SetUp() override {
        amb.EscreveArquivo("ReleasesFB.sql", kScript);
        config.pastaScripts = amb.Pasta();
        config.dataRelease = QDate(2017, 5, 2);
        config.nuRelease = "7.2.5.3";
        config.aplicaIntegradora = false;
        retorno.erro = [this](const QString& t) { erros << t; };
        // Only records the request to end the program, so the test process goes on and can inspect
        // the database afterwards.
        retorno.terminaAplicacao = [this] { terminou = true; };
    }
    // Gives the first column of the first row. Without a row the result is an invalid QVariant,
    // which converts to a null date, an empty text or 0, so a missing row fails a comparison with
    // a real value.
    QVariant valor(const QString& sql) {
        QSqlQuery q = banco.Conexao().Executa(sql);
        return q.next() ? q.value(0) : QVariant();
    }
};

}  // namespace

TEST_F(AtualizaRelease, BancoNovoEhCriadoPelasSecoesAteARelease) {
    EXPECT_EQ(AtualizaBancoRelease(banco.Conexao(), config, retorno), TResultadoRelease::Atualizado);
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_EQ(valor("SELECT DataScript FROM emrRelease").toDate(), QDate(2017, 5, 2));
    EXPECT_EQ(valor("SELECT nuRelease FROM emrRelease").toString(), "7.2.5.3");
    // A new database has no earlier date: the false-pregnancy name is left as the script wrote it.
    EXPECT_EQ(valor("SELECT nmTipoOcorrencia FROM emrTipoOcorrencia WHERE cdTipoOcorrencia = 7").toString(), "FALSO CIO");
}

TEST_F(AtualizaRelease, ReleaseNovaAplicaSoAsSecoesNovasECorrigeFalsaPrenhezDeBancoAntigo) {
    ASSERT_EQ(AtualizaBancoRelease(banco.Conexao(), config, retorno), TResultadoRelease::Atualizado);
    // The stored date is 02/05 and the new release is 10/05, so just the last section is due and
    // Prioridade goes from 1 to 2. Running the 01/05 section again would try to create existing
    // tables. The new name is in no section of the script: the updater itself writes it for a
    // database that already had a date.
    config.dataRelease = QDate(2017, 5, 10);
    config.nuRelease = "7.2.6.0";
    EXPECT_EQ(AtualizaBancoRelease(banco.Conexao(), config, retorno), TResultadoRelease::Atualizado);
    EXPECT_EQ(valor("SELECT DataScript FROM emrRelease").toDate(), QDate(2017, 5, 10));
    EXPECT_EQ(valor("SELECT nuRelease FROM emrRelease").toString(), "7.2.6.0");
    EXPECT_EQ(valor("SELECT Prioridade FROM emrTipoOcorrencia WHERE cdTipoOcorrencia = 7").toInt(), 2);
    EXPECT_EQ(valor("SELECT nmTipoOcorrencia FROM emrTipoOcorrencia WHERE cdTipoOcorrencia = 7").toString(), "FALSA PRENHEZ");
}

TEST_F(AtualizaRelease, BancoJaNaReleaseNaoMudaNada) {
    ASSERT_EQ(AtualizaBancoRelease(banco.Conexao(), config, retorno), TResultadoRelease::Atualizado);
    // A marker: had the second run stored the release number again, 'antiga' would have become
    // 7.2.5.3.
    banco.Conexao().Executa("UPDATE emrRelease SET nuRelease = 'antiga'");
    EXPECT_EQ(AtualizaBancoRelease(banco.Conexao(), config, retorno), TResultadoRelease::JaAtualizado);
    EXPECT_EQ(valor("SELECT nuRelease FROM emrRelease").toString(), "antiga");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM emrTipoOcorrencia").toInt(), 1);
}

TEST_F(AtualizaRelease, ReleaseIlegivelEncerraOPrograma) {
    // The order matters: the first case needs the row in order to null its date, and the second
    // then removes that row.
    const struct {
        const char* nome;
        const char* preparo;
    } casos[] = {{"data nula", "UPDATE emrRelease SET DataScript = NULL"}, {"sem linha", "DELETE FROM emrRelease"}};
    ASSERT_EQ(AtualizaBancoRelease(banco.Conexao(), config, retorno), TResultadoRelease::Atualizado);
    for (const auto& c : casos) {
        // Both cases share the fixture's collectors, so the first one's message and flag must not
        // count for the second.
        erros.clear();
        terminou = false;
        banco.Conexao().Executa(c.preparo);
        EXPECT_EQ(AtualizaBancoRelease(banco.Conexao(), config, retorno), TResultadoRelease::Terminar) << c.nome;
        EXPECT_TRUE(terminou) << c.nome;
        ASSERT_EQ(erros.size(), 1) << c.nome;
        EXPECT_EQ(erros[0], msgLeituraRelease());
    }
}

TEST_F(AtualizaRelease, OutroUsuarioConectadoImpedeAAtualizacao) {
    ASSERT_EQ(AtualizaBancoRelease(banco.Conexao(), config, retorno), TResultadoRelease::Atualizado);
    // Holds a second connection to the same database open until the reset below, which is what
    // takes exclusive use away from the first.
    auto outro = banco.NovaConexao("outro-usuario");
    EXPECT_FALSE(UsoExclusivo(banco.Conexao()));
    config.dataRelease = QDate(2017, 5, 10);
    EXPECT_THROW(AtualizaBancoRelease(banco.Conexao(), config, retorno), EAbortSilencioso);
    EXPECT_TRUE(terminou);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("atualizem para a versão 7.2.5.3")) << erros[0].toStdString();
    EXPECT_EQ(valor("SELECT DataScript FROM emrRelease").toDate(), QDate(2017, 5, 2));
    outro.reset();
    EXPECT_TRUE(UsoExclusivo(banco.Conexao()));
}

TEST_F(AtualizaRelease, ScriptAusenteAvisaEContinua) {
    config.arquivoRelease = "NaoExiste.sql";
    EXPECT_EQ(AtualizaBancoRelease(banco.Conexao(), config, retorno), TResultadoRelease::SemScript);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("\"NaoExiste.sql\""));
    EXPECT_FALSE(terminou);
}

TEST_F(AtualizaRelease, ScriptDaIntegradoraSoForaDoBancoVazioEDaDemonstracao) {
    // Both sections write the same column, so 'APLICADA' at the end means the 02/05 section ran
    // last although it comes first in the file.
    amb.EscreveArquivo("IntegradoraFB.sql",
                       "[02/05/2017]\nUPDATE emrConfigIntegradora SET nmIntegradora = 'APLICADA';\n@\n"
                       "[01/05/2017]\nUPDATE emrConfigIntegradora SET nmIntegradora = 'X';\n@\n");
    ASSERT_EQ(AtualizaBancoRelease(banco.Conexao(), config, retorno), TResultadoRelease::Atualizado);
    banco.Conexao().Executa("CREATE TABLE emrConfigIntegradora (nmIntegradora VARCHAR(60), DataScript DATE)");
    // A date before both sections, so both are still due when the script is allowed to run.
    banco.Conexao().Executa("INSERT INTO emrConfigIntegradora (nmIntegradora, DataScript) VALUES ('', '01.01.1900')");
    config.aplicaIntegradora = true;
    // The case that applies the script comes last: all three share one row, and 'APLICADA' written
    // earlier would spoil the cases that expect it to be absent.
    const struct {
        bool demonstracao;
        const char* conexao;
        bool aplica;
    } casos[] = {{true, "DbName=/tmp/demo.fdb", false}, {false, "DbName=/tmp/BDMR_VAZIO.fdb", false},
                 {false, "DbName=/tmp/bdmr.fdb", true}};
    for (const auto& c : casos) {
        config.bancoDemonstracao = c.demonstracao;
        // Only the text in the configuration changes; the update still works on the connection of
        // banco.
        config.stringConexao = c.conexao;
        AtualizaBancoRelease(banco.Conexao(), config, retorno);
        EXPECT_EQ(valor("SELECT nmIntegradora FROM emrConfigIntegradora").toString() == "APLICADA", c.aplica) << c.conexao;
    }
    EXPECT_EQ(valor("SELECT DataScript FROM emrConfigIntegradora").toDate(), QDate(2017, 5, 2));
}
