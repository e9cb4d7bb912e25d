// Two programs saving into one database on a Firebird server at the same moment: every row
// of both arrives once, none twice, and a collision reaches the user as the Portuguese
// message to save again, never as the engine's text.
#include "core/app/vdAplicacao.h"
#include "core/db/ConflitoGravacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/EventosMatriz.h"
#include "data/herd/mrCustomSQL.h"
#include "support/ProcessoFilho.h"
#include "support/RebanhoTeste.h"
#include "support/ServidorFirebird.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Rounds each program runs. Round i uses lot kPrimeiroLote + i in both programs, so the lots are
// 1000 to 1199 and each one is written by both.
constexpr int kEventos = 200;
constexpr int kPrimeiroLote = 1000;
constexpr int kMatrizes = 5;
// Environment variable through which the test hands the second program its work, as port, database
// path, program number and sow list separated by bars.
const char* const kVariavelTrabalho = "MIREL_TESTE_CONCORRENCIA";

// One unit of work in its own transaction, saved again after a collision as the user would.
// Returns the number of collisions; any other error fails the run with the text the user would see.
int gravaComNovaTentativa(TvdConnection& c, const std::function<void()>& grava, QString& erro) {
    int conflitos = 0;
    // The bound turns an endless run of collisions into a reported error instead of a test that
    // hangs.
    for (int tentativa = 0; tentativa < 200; ++tentativa) {
        try {
            // The transaction lives inside the try block, so an exception destroys it uncommitted
            // before the handler runs and the next attempt opens a new one.
            TEscopoTransacao t(c);
            grava();
            t.Commit();
            return conflitos;
        } catch (const EvdConflitoGravacao& e) {
            // A collision with any other text counts as a failure and is not retried, since the
            // wording the user sees is part of what is tested.
            if (e.Mensagem() != MensagemConflitoGravacao()) {
                erro = e.Mensagem();
                return conflitos;
            }
            ++conflitos;
            // A random wait of 5 to 39 ms keeps the two programs from retrying in step and
            // colliding again.
            QThread::msleep(QRandomGenerator::global()->bounded(5, 40));
        } catch (const EvdErro& e) {
            erro = e.Mensagem();
            return conflitos;
        }
    }
    // Reached only when all 200 attempts ended in a collision.
    erro = QStringLiteral("sem sucesso depois de 200 tentativas");
    return conflitos;
}

// The second program: the farm chosen, the herd writers on its own connection to the server.
int trabalha(const QStringList& parametros) {
    // The order of the values must match the string the parent test builds: port, path, program
    // number, sows.
    const int porta = parametros.value(0).toInt();
    const QString caminho = parametros.value(1);
    const int numero = parametros.value(2).toInt();
    const QStringList matrizes = parametros.value(3).split(QLatin1Char(','));
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    vdAplicacao.SetUsuario(QString::number(numero));
    vdAplicacao.SetEmpresa(QStringLiteral("1"));
    auto dm = std::make_unique<TvdDataModule>();
    TvdConnection& c = dm->ADOConnection();
    c.SetConnectionString(QStringLiteral("DbName=127.0.0.1/%1:%2").arg(porta).arg(caminho));
    c.SetCredenciais(QStringLiteral("SYSDBA"), TServidorFirebird::Senha());
    c.Open();
    // A value of its own, 3, tells a failed session registration from a failed write, which gives
    // 2.
    if (!RegistraSessaoConexao()) return 3;
    CarregaContextoGranja(c, QStringLiteral("1"));
    mrSQLFirebird.RegistraTabelasTemp();
    TvdQuery q(&c);
    int conflitos = 0;
    QString erro;
    for (int i = 0; i < kEventos && erro.isEmpty(); ++i) {
        // The whole event is built inside the lambda, so a retry reads the highest number again. A
        // number computed outside would be the same one that had just collided.
        conflitos += gravaComNovaTentativa(c, [&] {
            TOcorrenciaMatriz o;
            // Both programs take the highest number plus one, so at the same moment they can
            // choose the same code; this is one way the collisions arise.
            o.cdOcorrencia = QString::number(mrSQLFirebird.GetMaxField(q, QStringLiteral("emrOcorrencia"), QStringLiteral("cdOcorrencia")) + 1);
            o.cdEmpresa = QStringLiteral("1");
            o.cdMatriz = matrizes.value(i % matrizes.size());
            o.cdTipoOcorrencia = 5;
            o.dtOcorrencia = QDate(2026, 1, 1).addDays(i);
            o.Obs = QStringLiteral("processo %1").arg(numero);
            mrSQLFirebird.InsereOcorrenciaMatriz(q, o);
        }, erro);
        // Skips the movement of this round, whose call would otherwise run after the event had
        // already failed.
        if (!erro.isEmpty()) break;
        // Both programs put animals into the same lot at the same moment: its history row is read, then created.
        conflitos += gravaComNovaTentativa(c, [&] {
            TMovimentoAnimais m;
            // These text fields carry their own SQL quotes, or the word NULL, as part of the
            // value.
            m.flTipo = QStringLiteral("'C'");  // a purchase: an entry into the lot
            m.cdLote = QString::number(kPrimeiroLote + i);
            m.cdLote2 = QStringLiteral("NULL");
            m.cdFase = QStringLiteral("4");
            m.qtAnimais = 10;
            m.dtMovimentacao = QDate(2026, 1, 1).addDays(i);
            m.dtNascimento = m.dtMovimentacao.addDays(-25);
            m.cdSalaLote = QStringLiteral("NULL");
            m.cdSalaLote2 = QStringLiteral("NULL");
            mrSQLFirebird.InsereMovimentoAnimais(q, m);
        }, erro);
    }
    // The parent reads this output. The erro= line is written only on failure, and the parent
    // looks for exactly that text.
    QTextStream saida(stdout);
    saida << "conflitos=" << conflitos << "\n";
    if (!erro.isEmpty()) saida << "erro=" << erro << "\n";
    saida.flush();
    return erro.isEmpty() ? 0 : 2;
}

qint64 conta(TvdConnection& c, const QString& sql) {
    TvdQuery q(&c);
    q.SQL() << sql;
    q.Open();
    return q.Fields(0).AsInteger();
}

}  // namespace

// Runs only as the second program the test below starts.
TEST(ConcorrenciaServidor, DISABLED_Trabalhador) {
    // The test is disabled by its name, and when disabled tests are run by hand without the
    // variable it skips instead of failing.
    const QString parametros = qEnvironmentVariable(kVariavelTrabalho);
    if (parametros.isEmpty()) GTEST_SKIP() << "só como processo do teste de concorrência";
    EXPECT_EQ(trabalha(parametros.split(QLatin1Char('|'))), 0);
}

TEST(ConcorrenciaServidor, DoisProgramasGravamOsMesmosLotesAoMesmoTempo) {
    std::optional<TServidorFirebird> proprio;
    TServidorFirebird* servidor = TServidorFirebird::DosTestes();
    // The server shared by the tests is used when there is one. Otherwise the test starts its own
    // and skips with the stated reason if that is not possible.
    if (!servidor) {
        proprio.emplace();
        if (const QString motivo = proprio->MotivoSemBancoFazenda(); !motivo.isEmpty()) GTEST_SKIP() << motivo.toStdString();
        servidor = &*proprio;
    }
    // Declared after the optional server, so it is destroyed before the server it refers to.
    TServidorFirebird::TUsoNosTestes uso(*servidor);
    // The chosen farm is application-wide state; it is put back at the end of the test.
    const QString empresaAntes = vdAplicacao.GetEmpresa();
    TAmbienteTeste amb;
    std::optional<TRebanhoTeste> r;
    r.emplace(amb, TRebanhoInicial::SoCadastros);
    QStringList matrizes;
    for (int m = 1; m <= kMatrizes; ++m) matrizes << QString::number(r->InsereMatriz(QStringLiteral("C%1").arg(m), QDate(2025, 6, 1)));
    // The lots exist before the programs start, so what both try to create for a lot is its
    // history row and not the lot itself.
    for (int i = 0; i < kEventos; ++i) r->InsereLote(kPrimeiroLote + i, QStringLiteral("A"));
    // Events already in the database are subtracted at the end, so the check does not depend on
    // what the fixture writes.
    const qint64 ocorrenciasAntes = conta(r->Conexao(), QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia"));
    // The path is copied first because the next line destroys the fixture that owns the database
    // object.
    const QString caminho = r->Banco().Caminho();
    r.reset();  // the two programs alone on the database

    std::vector<std::unique_ptr<QProcess>> programas;
    for (int n = 1; n <= 2; ++n) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = AmbienteProgramaDeNovo();
        env.insert(QLatin1String(kVariavelTrabalho), QStringLiteral("%1|%2|%3|%4").arg(servidor->Porta()).arg(caminho).arg(n).arg(matrizes.join(QLatin1Char(','))));
        env.remove(QStringLiteral("MIREL_TESTE_SERVIDOR"));
        p->setProcessEnvironment(env);
        // Error output arrives together with standard output, so a failure message shows
        // everything the program printed.
        p->setProcessChannelMode(QProcess::MergedChannels);
        // The second program is this same test executable, limited to the worker test.
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ConcorrenciaServidor.DISABLED_Trabalhador"),
                                                            QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(p->waitForStarted(10000));
        programas.push_back(std::move(p));
    }
    // Both programs are already running, so waiting for them one after the other does not make
    // them work in turn.
    for (auto& p : programas) {
        const bool terminou = p->waitForFinished(240000);
        // A program still running after four minutes is killed, and terminou stays false so that
        // the check below fails with its output.
        if (!terminou) p->kill();
        const QString saida = QString::fromUtf8(p->readAll());
        EXPECT_TRUE(terminou && p->exitCode() == 0) << saida.toStdString();
        EXPECT_FALSE(saida.contains(QStringLiteral("erro="))) << saida.toStdString();
    }

    auto c = TBancoTeste::AbreBanco(caminho, QStringLiteral("conferencia-concorrencia"));
    // Two programs with 200 events each: 400 new rows, with neither a lost save nor a repeated
    // one.
    EXPECT_EQ(conta(*c, QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia")) - ocorrenciasAntes, 2 * kEventos);
    EXPECT_EQ(conta(*c, QStringLiteral("SELECT COUNT(*) FROM emrMovAnimais WHERE cdLote >= %1").arg(kPrimeiroLote)), 2 * kEventos);
    // One history row per lot, 200 and not 400, because the second program to arrive must add to
    // the row the first created.
    EXPECT_EQ(conta(*c, QStringLiteral("SELECT COUNT(*) FROM emrHistoricoLote WHERE cdLote >= %1").arg(kPrimeiroLote)), kEventos);
    // The total alone could hide one lot with two rows and another with none, so repeated keys are
    // looked for separately.
    EXPECT_EQ(conta(*c, QStringLiteral("SELECT COUNT(*) FROM (SELECT cdEmpresa, cdLote, cdFase FROM emrHistoricoLote "
                                       "GROUP BY cdEmpresa, cdLote, cdFase HAVING COUNT(*) > 1)")),
              0);
    EXPECT_EQ(conta(*c, QStringLiteral("SELECT COUNT(*) FROM (SELECT cdMovAnimais FROM emrMovAnimais GROUP BY cdMovAnimais HAVING COUNT(*) > 1)")), 0);
    c.reset();
    vdAplicacao.SetEmpresa(empresaAntes);
}
