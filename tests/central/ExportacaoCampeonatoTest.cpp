// The championship export of the older format over two participating farms: the archives moved
// into the chosen folder or handed to the communication program, the export records of the
// previous month, and the runs that write nothing (no farm taking part, the user stopping at
// the inconsistencies).
#include "ArquivosCentraisTeste.h"
#include "central/ExportacaoCampeonato.h"
#include "core/app/ComunicacaoParlavo.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "support/AmbienteTeste.h"
#include "support/RebanhoTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// unzip's listing of the archive's entries (names only).
QStringList entradasZip(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), arquivo});
    // A timeout returns a readable marker instead of an empty list, so a failed comparison shows
    // the cause.
    if (!p.waitForFinished(30000)) return {QStringLiteral("<unzip não terminou>")};
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The database is shared by the suite, while folders, captured texts and step counts belong to one
// test. The run takes its options and callbacks as plain structures, so no window is needed and a
// callback can interfere at a chosen step.
class ExportacaoCampeonato : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        amb = std::make_unique<TAmbienteTeste>();
        r = std::make_unique<TRebanhoTeste>(*amb);
        // The same serial that opcoes() passes to the run.
        r->Executa(QStringLiteral("UPDATE emrConfig SET nuSerie = '4711'"));
    }
    static void TearDownTestSuite() {
        r.reset();
        amb.reset();
    }
    void SetUp() override {
        r->Executa(QStringLiteral("DELETE FROM emrExportacao"));
        r->Executa(QStringLiteral("UPDATE emrEmpresa SET flParticipaRanking = 'S' WHERE cdEmpresa IN (1, 2)"));
        // The counter lives across tests, so each gets folders of its own (trabalho1, trabalho2
        // and so on). Files of an earlier test cannot disturb the checks for empty folders.
        static int n = 0;
        ++n;
        trabalho = amb->Arquivo(QStringLiteral("trabalho%1").arg(n));
        destino = amb->Arquivo(QStringLiteral("destino%1").arg(n));
        QDir().mkpath(trabalho);
        QDir().mkpath(destino);
        // Plain messages arrive here and get 1. The question about inconsistencies does not: it
        // goes through the enviaAssimMesmo callback into perguntas.
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return 1;
        });
    }
    // The hook holds this object's pointer, so it must go before the object does.
    void TearDown() override { DefineRespostaMensagens(nullptr); }

    TOpcoesCampeonato opcoes(bool internet) const {
        TOpcoesCampeonato o;
        o.tipo = QStringLiteral("M");
        o.serie = QStringLiteral("4711");
        o.release = QStringLiteral("7.2.5.3");
        o.internet = internet;
        o.pastaTrabalho = trabalho;
        o.destino = destino;
        // A fixed day makes the expected month constant: 10 March 2024 gives the previous month,
        // 2/2024, in the export rows.
        o.hoje = QDate(2024, 3, 10);
        return o;
    }
    // Builds the callbacks of a run. With inconsistente set, farm 2 alone is reported; envia is
    // the answer to the question that follows. Both are copied into the lambdas, while the
    // captured lists are reached through this.
    TPassosCampeonato passos(bool inconsistente, bool envia) {
        TPassosCampeonato p;
        p.defineEmpresa = [this](const TGranjaExportacao& g) { atuais << g.cdEmpresa; };
        p.inconsistente = [inconsistente](const TGranjaExportacao& g) { return inconsistente && g.cdEmpresa == QLatin1String("2"); };
        p.enviaAssimMesmo = [this, envia](const QString& texto) {
            perguntas << texto;
            return envia;
        };
        p.passo = [this] {
            // Counted before the hook is called, so aoPasso sees 1 at the first step.
            ++passosDados;
            if (aoPasso) aoPasso(passosDados);
        };
        return p;
    }
    QStringList exportacoes() const {
        QStringList r;
        // The local list hides the static fixture member of the same name, hence the qualified
        // access to the database.
        QSqlQuery q = ExportacaoCampeonato::r->Conexao().Executa(QStringLiteral(
            "SELECT cdEmpresa, MesReferencia, AnoReferencia, flTipoExportacao FROM emrExportacao ORDER BY cdEmpresa"));
        while (q.next())
            r << QStringLiteral("%1 %2/%3 %4").arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                                                   q.value(2).toString().trimmed(), q.value(3).toString().trimmed());
        return r;
    }

    static std::unique_ptr<TAmbienteTeste> amb;
    static std::unique_ptr<TRebanhoTeste> r;
    QString trabalho, destino;
    QStringList mensagens, perguntas, atuais;
    int passosDados = 0;
    std::function<void(int passo)> aoPasso;
};
std::unique_ptr<TAmbienteTeste> ExportacaoCampeonato::amb;
std::unique_ptr<TRebanhoTeste> ExportacaoCampeonato::r;

TEST_F(ExportacaoCampeonato, SemInternetDoisArquivosZipNaPastaEDoisRegistrosDoMesAnterior) {
    TExportacaoCampeonato run(r->Conexao(), passos(false, true));
    // The second argument is the farm that is current when the run starts, and the one to return
    // to.
    ASSERT_TRUE(run.Executa(opcoes(false), {QStringLiteral("1"), QStringLiteral("GRANJA 1"), {}, {}}));
    const QStringList zips = QDir(destino).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(zips.size(), 2) << zips.join(QLatin1Char(' ')).toStdString();
    for (int i = 0; i < 2; ++i) {
        // After the prefix comes the serial filled with zeros to ten digits, 0000004711, and then
        // the farm in three, 001 or 002. The first two zeros of the farm are part of the literal.
        EXPECT_TRUE(zips[i].startsWith(QStringLiteral("zip_VandorelMirel000000471100%1").arg(i + 1))) << zips[i].toStdString();
        EXPECT_TRUE(zips[i].endsWith(QLatin1String(".vdr")));
        // The single entry has the archive's name without "zip_".
        EXPECT_EQ(entradasZip(destino + QLatin1Char('/') + zips[i]), QStringList{zips[i].mid(4)});
    }
    // nothing left behind in the working folder
    EXPECT_TRUE(QDir(trabalho).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(exportacoes(), (QStringList{QStringLiteral("1 2/2024 M"), QStringLiteral("2 2/2024 M")}));
    EXPECT_TRUE(perguntas.isEmpty());
    // the checks, then each farm exported, then the farm of before again
    EXPECT_EQ(atuais, (QStringList{"1", "2", "1", "2", "1"}));
    // Each farm accounts for 38 steps: its check, its title and the 36 of the exporter. Two farms
    // give 76, and PassosCampeonato(2) is one above that.
    EXPECT_EQ(passosDados, 2 * 38);
    EXPECT_EQ(PassosCampeonato(2), 77);
}

TEST_F(ExportacaoCampeonato, ComInternetOperacao1ParaCadaArquivo) {
    QDir().mkpath(amb->Pasta() + QStringLiteral("bin"));
    amb->EscreveArquivo(QStringLiteral("bin/parlavo"), "#");
    Parlavo::DefinePastaPrograma(amb->Pasta() + QStringLiteral("bin"));
    std::vector<Parlavo::TComando> iniciados;
    Parlavo::DefineIniciador([&](const Parlavo::TComando& c) {
        iniciados.push_back(c);
        return true;
    });
    TExportacaoCampeonato run(r->Conexao(), passos(false, true));
    const bool ok = run.Executa(opcoes(true), {QStringLiteral("1"), QStringLiteral("GRANJA 1"), {}, {}});
    // The hooks are put back before any assertion. The starter refers to the local vector, and
    // TearDown resets only the messages, so an ASSERT that left earlier would keep a dangling
    // reference alive.
    Parlavo::DefineIniciador(nullptr);
    Parlavo::DefinePastaPrograma({});
    ASSERT_TRUE(ok);
    // One command per farm: this format has no document beside the archive, so operation 3 does
    // not occur.
    ASSERT_EQ(iniciados.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(iniciados[i].argumentos.value(0), QStringLiteral("1"));
        EXPECT_EQ(iniciados[i].argumentos.value(1), QStringLiteral("4711"));
        // the archive to send and its remote name
        EXPECT_TRUE(QFileInfo(iniciados[i].argumentos.value(4)).fileName().startsWith(QLatin1String("zip_VandorelMirel00")))
            << iniciados[i].Texto().toStdString();
        EXPECT_EQ(iniciados[i].argumentos.value(5), QFileInfo(iniciados[i].argumentos.value(4)).fileName());
        EXPECT_EQ(entradasZip(iniciados[i].argumentos.value(4)).size(), 1);
    }
    // With internet the destination folder stays unused, although the options still name it.
    EXPECT_TRUE(QDir(destino).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(exportacoes().size(), 2);
}

TEST_F(ExportacaoCampeonato, NenhumaGranjaParticipanteAvisaENaoGravaNada) {
    r->Executa(QStringLiteral("UPDATE emrEmpresa SET flParticipaRanking = 'N'"));
    TExportacaoCampeonato run(r->Conexao(), passos(false, true));
    // A run that has nothing to export returns false after the message and does not throw.
    EXPECT_FALSE(run.Executa(opcoes(false), {QStringLiteral("1"), QStringLiteral("GRANJA 1"), {}, {}}));
    EXPECT_EQ(mensagens, QStringList{QString::fromUtf8("É necessário selecionar ao menos uma granja.")});
    EXPECT_TRUE(QDir(destino).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(trabalho).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(exportacoes().isEmpty());
}

TEST_F(ExportacaoCampeonato, GranjaInconsistenteECancelarNaoGravaNada) {
    // This fixture does not set the farms' names, so the expected one is read from the database.
    QSqlQuery q = r->Conexao().Executa(QStringLiteral("SELECT nmEmpresa FROM emrEmpresa WHERE cdEmpresa = 2"));
    ASSERT_TRUE(q.next());
    const QString nome = q.value(0).toString().trimmed();
    TExportacaoCampeonato run(r->Conexao(), passos(true, false));
    EXPECT_FALSE(run.Executa(opcoes(false), {QStringLiteral("1"), QStringLiteral("GRANJA 1"), {}, {}}));
    // Executa also returns false when no farm takes part; this flag tells that it was the user who
    // stopped at the question.
    EXPECT_TRUE(run.ParouEmInconsistencias());
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas.first(), QStringLiteral("A granja \"") + nome +
                                     QString::fromUtf8("\" apresenta inconsistências nos seus dados.\rEssas inconsistências podem "
                                                       "interferir nos índices de produtividade avaliados.\r\rO que você deseja fazer? "));
    EXPECT_TRUE(QDir(destino).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(trabalho).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(exportacoes().isEmpty());
    // The checks had already switched to farm 2, so even a cancelled run has to bring farm 1 back.
    EXPECT_EQ(atuais.last(), QStringLiteral("1"));
}

TEST_F(ExportacaoCampeonato, ArquivoNaoCriadoParaAExportacaoAntesDaGranjaSeguinte) {
    // the first farm's file disappears while its last table is written (steps: 2 checks, its title, 36 of the exporter)
    aoPasso = [this](int passo) {
        // Step 39 is the last one of the first farm: 2 checks, 1 title and 36 tables. Deleting
        // earlier would leave time for more to be written, and later the file would already be
        // packed.
        if (passo == 2 + 1 + 36)
            for (const QString& f : QDir(trabalho).entryList(QDir::Files)) QFile::remove(trabalho + QLatin1Char('/') + f);
    };
    TExportacaoCampeonato run(r->Conexao(), passos(false, true));
    try {
        // The missing file is reported by an exception, not by a false result, so the farm of
        // before also has to be restored on that path.
        run.Executa(opcoes(false), {QStringLiteral("1"), QStringLiteral("GRANJA 1"), {}, {}});
        FAIL() << "sem erro";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Ocorreu um problema na criação do arquivo de exportação."));
    }
    EXPECT_TRUE(QDir(destino).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(trabalho).entryList(QDir::Files).isEmpty()) << "the second farm was not exported";
    // no month recorded without its file
    EXPECT_TRUE(exportacoes().isEmpty());
    EXPECT_EQ(atuais.last(), QStringLiteral("1"));
}

TEST(TextoInconsistencias, DuasGranjasListadasComMarcadorEQuebraDeLinha) {
    // Two farms give two marked lines, followed by an empty line before the closing sentence. The
    // newer question in PerguntaInconsistencia has no such empty line.
    EXPECT_EQ(TextoInconsistencias({QStringLiteral("A"), QStringLiteral("B")}),
              QString::fromUtf8("As seguintes granjas apresentam inconsistências nos seus dados:\r\n* A\r\n* B\r\n\r\nEssas "
                                "inconsistências podem interferir nos índices de produtividade avaliados.\r\rO que você deseja fazer? "));
}

}  // namespace
