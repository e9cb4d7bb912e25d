// The integrator conversion at start: a copy of the farm database configured for an
// integrator, the safety copy answered by a test double or by the start-time maintenance.
#include "BancoManutencaoTeste.h"

#include "core/app/ConfiguracaoAplicacao.h"
#include "core/db/vdDataModule.h"
#include "core/text/Mensagem.h"
#include "core/util/Sistemas.h"
#include "core/util/SistemaIni.h"
#include "maintenance/ConversorIntegradora.h"
#include "maintenance/Manutencao.h"
#include "maintenance/ManutencaoBD.h"
#include "maintenance/RelogioManutencao.h"
#include "programs/ProgramaTeste.h"
#include "support/NomeCaso.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>

namespace {

// The two arrays are read in parallel: kChaves[i] is the key column of kTabelasFlag[i], so index 2
// pairs emrRaca with cdRaca. The loop that uses both is bounded by the size of kTabelasFlag alone,
// so a new table needs its key at the same position or the read runs past the end of kChaves.
const char* const kTabelasFlag[] = {"efabRacao", "efabIngrediente", "emrRaca",  "emrCausa", "emrVacina",
                                    "evdEntidade", "emrMaterial",    "evdConta"};
const char* const kChaves[] = {"cdRacao", "cdIngrediente", "cdRaca", "cdCausa", "cdVacina", "cdEntidade", "cdMaterial", "cdConta"};
// Written to the ini before each test of the fixture. Finding it again after a run means the date
// was kept or put back; an empty value or another day means the run changed it.
const QString kDataManutencao = QStringLiteral("10/12/2026");

// Gives each test a farm database, a data module and a recorder for messages. A test first calls
// ConfiguraIntegradora, takes Rastros as the state before, runs the conversion, then compares with
// Rastros again or calls ExpectConvertido.
class ConversorIntegradora : public TBancoManutencaoTeste {
protected:
    // The base goes first because amb, used below for the scripts folder, belongs to it. The
    // application is configured before the data module is made, and TearDown releases the two in
    // the opposite order.
    void SetUp() override {
        TBancoManutencaoTeste::SetUp();
        TConfiguracaoAplicacao::Configura(TFabricaSistema::GetSistema(10));
        modulo = std::make_unique<TvdDataModule>();
        // The handler stands in for the message box: it keeps the text and answers 1, so a test
        // can assert that nothing was shown. It captures the fixture, which is why TearDown has to
        // take it out.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        // Making a converter deletes integrator scripts from this folder, so it has to point
        // inside the test's own folder.
        TConversor::DefinePastaScripts(amb.Arquivo(QStringLiteral("scripts")));
        GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao"), kDataManutencao);
    }
    // The scripts folder and the message handler are global settings, so they are reset here to
    // keep them from reaching the next test.
    void TearDown() override {
        TConversor::DefinePastaScripts(QString());
        DefineRespostaMensagens(nullptr);
        modulo.reset();
        TConfiguracaoAplicacao::Finaliza();
    }

    // The database as an integrator delivers it: its configuration and screen switches, every
    // flagged table with at least one row marked as the integrator's, origins on the entities.
    void ConfiguraIntegradora(const QString& nome) const {
        // The name is set by an UPDATE, so the configuration row must already exist; with an empty
        // table the statement would change nothing. The name goes between quotes as it stands and
        // must not hold an apostrophe.
        QStringList sqls{
            QStringLiteral("UPDATE emrConfigIntegradora SET nmIntegradora = '%1'").arg(nome),
            QStringLiteral("INSERT INTO emrControleTelasIntegradora (nmTela, flPermiteInclusaoSuper) VALUES ('TfmrCadRacaIAE', 'N')"),
            QStringLiteral("INSERT INTO emrControleTelasIntegradora (nmTela, flPermiteInclusaoSuper) VALUES ('TfmrCadVacinaIAE', 'S')")};
        // RDB$DATABASE has exactly one row, so the INSERT adds key 900001 only when the table is
        // empty and nothing otherwise. Without a row to mark, the counts would be 0 before the
        // conversion too, and the checks after it would prove nothing.
        for (size_t i = 0; i < std::size(kTabelasFlag); ++i) {
            sqls << QStringLiteral("INSERT INTO %1 (%2) SELECT 900001 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM %1)")
                        .arg(QLatin1String(kTabelasFlag[i]), QLatin1String(kChaves[i]));
            sqls << QStringLiteral("UPDATE %1 SET flIntegradora = 'S'").arg(QLatin1String(kTabelasFlag[i]));
        }
        sqls << QStringLiteral("UPDATE evdEntidade SET cdProcedencia = 7");
        // A farm of the user's beside the model farm 0, which the survey switch leaves alone.
        sqls << QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) SELECT 1, 'GRANJA DA INTEGRADORA' FROM RDB$DATABASE "
                               "WHERE NOT EXISTS (SELECT 1 FROM emrEmpresa WHERE cdEmpresa = 1)");
        // All farms start at 'N', so any 'S' counted after a run was put there by the conversion.
        sqls << QStringLiteral("UPDATE emrEmpresa SET flUtilizaEnqueteNorvia = 'N'");
        ExecutaTodos(sqls);
    }
    // An invalid value becomes 0 here, whereas Rastros keeps it apart as -1.
    qint64 Conta(const QString& sql, const QString& arquivo = {}) const { return Valor(sql, arquivo).toLongLong(); }
    // Every trace of the integrator, by table (the two integrator tables by row count).
    QMap<QString, qint64> Rastros(const QString& arquivo = {}) const {
        // The names and the statements grow together, in the same order, since the result is
        // matched to its name by position alone.
        QStringList nomes{QStringLiteral("emrConfigIntegradora"), QStringLiteral("emrControleTelasIntegradora"), QStringLiteral("cdProcedencia")};
        QStringList sqls{QStringLiteral("SELECT COUNT(*) FROM emrConfigIntegradora"), QStringLiteral("SELECT COUNT(*) FROM emrControleTelasIntegradora"),
                         QStringLiteral("SELECT COUNT(*) FROM evdEntidade WHERE cdProcedencia IS NOT NULL")};
        for (const char* t : kTabelasFlag) {
            nomes << QLatin1String(t);
            sqls << QStringLiteral("SELECT COUNT(*) FROM %1 WHERE flIntegradora = 'S'").arg(QLatin1String(t));
        }
        const QVariantList valores = Valores(sqls, arquivo);
        QMap<QString, qint64> r;
        // value(i) gives an invalid QVariant past the end of the list, so a short answer yields -1
        // just as an unreadable one does, and neither can pass for a count of 0.
        for (int i = 0; i < nomes.size(); ++i) r.insert(nomes[i], valores.value(i).isValid() ? valores[i].toLongLong() : -1);
        return r;
    }
    // Checks 3 + 2 x 8 = 19 counts, all of which must be 0. An ASSERT that fails here leaves only
    // this helper; the calling test goes on with its next line.
    void ExpectConvertido() const {
        QStringList sqls{QStringLiteral("SELECT COUNT(*) FROM emrConfigIntegradora"), QStringLiteral("SELECT COUNT(*) FROM emrControleTelasIntegradora"),
                         QStringLiteral("SELECT COUNT(*) FROM evdEntidade WHERE cdProcedencia IS NOT NULL")};
        for (const char* t : kTabelasFlag) {
            sqls << QStringLiteral("SELECT COUNT(*) FROM %1 WHERE flIntegradora = 'S'").arg(QLatin1String(t));
            // IS DISTINCT FROM also counts rows where the flag is NULL, which a plain <> would
            // pass over. The flag must therefore end as 'N', not merely stop being 'S'.
            sqls << QStringLiteral("SELECT COUNT(*) FROM %1 WHERE flIntegradora IS DISTINCT FROM 'N'").arg(QLatin1String(t));
        }
        const QVariantList v = Valores(sqls);
        ASSERT_EQ(v.size(), sqls.size());
        for (int i = 0; i < sqls.size(); ++i) {
            ASSERT_TRUE(v[i].isValid()) << sqls[i].toStdString();
            EXPECT_EQ(v[i].toLongLong(), 0) << sqls[i].toStdString();
        }
    }
    // Joins the .txt and .log files of the test folder, so a search does not depend on which of
    // them the connection log is. A text not found here is in none of them.
    QString LogConexao() const {
        QString todos;
        for (const QString& f : QDir(amb.Pasta()).entryList({QStringLiteral("*.txt"), QStringLiteral("*.log")}, QDir::Files))
            todos += amb.LeArquivo(f);
        return todos;
    }
    // A hook that records the backup names it was asked for and answers `resposta`.
    TGanchoCopiaConversao Gancho(bool resposta) {
        // The lambda writes to the fixture's pedidos and must not outlive it. The list adds up
        // over runs, so a test that runs twice clears it in between.
        return [this, resposta](const QString& nome) {
            pedidos << nome;
            return resposta;
        };
    }

    std::unique_ptr<TvdDataModule> modulo;
    QStringList mensagens;
    QStringList pedidos;
};

// ---- the name in the database decides the kind and the statements

struct CasoNome {
    const char* nome;
    const char* gravado;  // nullptr: no configuration row
    TTipoIntegradora tipo;
    int instrucoes;  // 0: no integrator
};

class NomeIntegradora : public ConversorIntegradora, public ::testing::WithParamInterface<CasoNome> {};

// Follows one name through the whole path: read from the database, mapped to a kind, turned into
// an integrator with its statements, then converted. An unknown name must stop at the null
// integrator even though the flagged rows are there.
TEST_P(NomeIntegradora, DefineOTipoEAsInstrucoes) {
    const CasoNome& c = GetParam();
    ConfiguraIntegradora(c.gravado ? QString::fromUtf8(c.gravado) : QString());
    // The row is removed only after ConfiguraIntegradora has marked the tables, so this case too
    // has traces that a wrong conversion would wipe.
    if (!c.gravado) Executa(QStringLiteral("DELETE FROM emrConfigIntegradora"));
    const auto antes = Rastros();

    const QString nome = uvdConversorController::LeNomeIntegradora();
    EXPECT_FALSE(vdDataModule->ADOConnection().Connected());  // closed again after reading
    EXPECT_EQ(TFabricaPadraoIntegradora::GetTipo(nome), c.tipo) << nome.toStdString();
    const IIntegradoraPtr integradora = TFabricaPadraoIntegradora::CriaIntegradora(nome);
    if (c.instrucoes == 0) {
        EXPECT_EQ(integradora, nullptr);
    } else {
        ASSERT_NE(integradora, nullptr);
        EXPECT_EQ(integradora->GetConversor()->GetLista().size(), c.instrucoes);
        EXPECT_EQ(integradora->NomeBackup(), QStringLiteral("BDAntesConversao.fbk"));
    }

    uvdConversorController::ExecutaConversaoIntegradora(Gancho(true));
    if (c.instrucoes == 0) {
        // The hook is not even asked: the name decides, and rows flagged 'S' do not start a
        // conversion by themselves.
        EXPECT_TRUE(pedidos.isEmpty());
        EXPECT_EQ(Rastros(), antes);
        EXPECT_EQ(LeIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao")), kDataManutencao);
    } else {
        EXPECT_EQ(pedidos, QStringList{QStringLiteral("BDAntesConversao.fbk")});
        ExpectConvertido();
        // Only the Brisca list ends with the survey statement, which is limited to cdempresa > 0.
        // Farm 1 goes from 'N' to 'S' and counts 1; for the other kinds the count stays 0.
        const qint64 enquete = Conta(QStringLiteral("SELECT COUNT(*) FROM emrEmpresa WHERE cdEmpresa > 0 AND flUtilizaEnqueteNorvia = 'S'"));
        EXPECT_EQ(enquete, c.tipo == TTipoIntegradora::Brisca ? 1 : 0);
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM emrEmpresa WHERE cdEmpresa = 0 AND flUtilizaEnqueteNorvia = 'S'")), 0);
    }
}

// The first three names show that blanks, letter case and accents do not matter in the match. The
// labels hold spaces, which GoogleTest does not accept in a test name, hence NomeCaso.
INSTANTIATE_TEST_SUITE_P(
    ConversorIntegradora, NomeIntegradora,
    ::testing::Values(CasoNome{"brisca minusculo com brancos", " brisca ", TTipoIntegradora::Brisca, 12},
                      CasoNome{"varnel com acento", "Várnel", TTipoIntegradora::Varnel, 11},
                      CasoNome{"velmora maiusculo", "VELMORA", TTipoIntegradora::Velmora, 11},
                      CasoNome{"nome desconhecido", "Integradora Qualquer", TTipoIntegradora::NONE, 0},
                      CasoNome{"nome vazio", "", TTipoIntegradora::NONE, 0},
                      CasoNome{"sem linha", nullptr, TTipoIntegradora::NONE, 0}),
    [](const auto& info) { return NomeCaso(info.param.nome); });

// Has a suite name of its own because GoogleTest does not let TEST and TEST_F share one suite.
TEST(ConversorIntegradoraTipos, FabricasSemBanco) {
    EXPECT_EQ(TFabricaPadraoIntegradora::GetTipo(QStringLiteral("oSmArIn")), TTipoIntegradora::Osmarin);
    EXPECT_EQ(TFabricaPadraoIntegradora::GetTipo(QStringLiteral("NONE")), TTipoIntegradora::NONE);
    // The converter factory answers for NONE as well, with the common 11 statements. That there is
    // nothing to convert is decided one level up, where CriaIntegradora returns null.
    EXPECT_EQ(TFabricaConversorPadrao::CriaConversor(TTipoIntegradora::NONE)->GetLista().size(), 11);
    // The twelfth Brisca statement must come last, after the common ones.
    EXPECT_EQ(TFabricaConversorPadrao::CriaConversor(TTipoIntegradora::Brisca)->GetLista().last(),
              QStringLiteral("update emrempresa set flutilizaenqueteNorvia = 'S' where cdempresa > 0"));
    EXPECT_EQ(TFabricaConversorPadrao::CriaConversor(TTipoIntegradora::Pendrel)->TipoBanco(), 3);
    const auto conversor = TFabricaConversorPadrao::CriaConversor(TTipoIntegradora::Astrava);
    // Only the value of the DbName line is returned, without the other settings or the line break
    // after it.
    EXPECT_EQ(conversor->RetornaCaminhoBanco(QStringLiteral("User=SYSDBA\nDbName=/dados/bdmr.fdb\n")), QStringLiteral("/dados/bdmr.fdb"));
    // A try block instead of EXPECT_THROW, because the message of the exception is checked too.
    // ADD_FAILURE is reached only if the constructor accepts the null converter.
    try {
        TAstrava semConversor(nullptr);
        ADD_FAILURE() << "sem conversor deveria falhar";
    } catch (const EConversorIndefinido& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Conversor padrão de banco indefinido."));
    }
}

// ---- the start-up run

TEST_F(ConversorIntegradora, ConverteUmaVezENaoMexeNaDataAposACopia) {
    ConfiguraIntegradora(QStringLiteral("Pendrel"));
    uvdConversorController::ExecutaConversaoIntegradora(Gancho(true));
    ExpectConvertido();
    EXPECT_FALSE(vdDataModule->ADOConnection().Connected());
    // The date stays as the copy's maintenance left it (here: emptied, so the maintenance is due).
    EXPECT_TRUE(LeIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao")).isEmpty());
    EXPECT_FALSE(LogConexao().contains(QStringLiteral(">> Erro ao converter Banco: ")));

    // The next start finds no integrator: no copy is asked for and the date is left alone.
    pedidos.clear();
    // The first run left the date empty, so a known value is written again; otherwise the last
    // check could not tell a date left alone from one emptied.
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao"), kDataManutencao);
    uvdConversorController::ExecutaConversaoIntegradora(Gancho(true));
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_EQ(LeIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao")), kDataManutencao);
}

// A refused copy and a missing hook must end alike: the integrator's data untouched and the old
// date in the ini. The conversion never goes ahead without a copy.
TEST_F(ConversorIntegradora, SemCopiaNadaConverteEADataVolta) {
    ConfiguraIntegradora(QStringLiteral("Osmarin"));
    const auto antes = Rastros();
    uvdConversorController::ExecutaConversaoIntegradora(Gancho(false));
    EXPECT_EQ(pedidos.size(), 1);
    EXPECT_EQ(Rastros(), antes);
    EXPECT_EQ(LeIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao")), kDataManutencao);
    // No hook at all: the same.
    uvdConversorController::ExecutaConversaoIntegradora(TGanchoCopiaConversao());
    EXPECT_EQ(Rastros(), antes);
    EXPECT_EQ(LeIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao")), kDataManutencao);
}

// A converter whose seventh statement the database refuses.
class TConversorFalhaSetima : public TConversorFirebird {
public:
    // A virtual call made while the base is being constructed reaches the base's own version. The
    // tag therefore holds back the base's set-up, and Inicializa runs here, where the
    // PreencheLista below is the one called.
    TConversorFalhaSetima() : TConversorFirebird(SemInicializar{}) { Inicializa(); }

protected:
    void PreencheLista() override {
        TConversorFirebird::PreencheLista();
        // Index 6 is the seventh statement. The base must fill the list first so that the index
        // exists, and six good statements run before the bad one, which gives the rollback
        // something to undo.
        m_lista[6] = QStringLiteral("update emrCausa set colunaQueNaoExiste = 'N'");
    }
};

TEST_F(ConversorIntegradora, FalhaNaSetimaDesfazTudoEOProximoInicioTentaDeNovo) {
    ConfiguraIntegradora(QStringLiteral("Varnel"));
    const auto antes = Rastros();
    // Built by hand rather than through uvdConversorController, which would pick the ordinary
    // converter from the name in the database.
    TConversorController controlador(std::make_shared<TVarnel>(std::make_shared<TConversorFalhaSetima>()), &vdDataModule->ADOConnection());
    controlador.gancho = Gancho(true);
    controlador.Executa();
    // Statements 1 to 6 were undone with the seventh.
    EXPECT_EQ(Rastros(), antes);
    // This row holds the name by which the next start recognises the integrator; were it lost in a
    // failed run, the conversion would not be tried again.
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM emrConfigIntegradora")), 1);
    EXPECT_TRUE(LogConexao().contains(QStringLiteral(">> Erro ao converter Banco: "))) << LogConexao().toStdString();
    // Firebird turns unquoted identifiers into upper case, so its error text does not spell the
    // column as the statement does.
    EXPECT_TRUE(LogConexao().contains(QStringLiteral("COLUNAQUENAOEXISTE"), Qt::CaseInsensitive));
    EXPECT_FALSE(vdDataModule->ADOConnection().Connected());
    EXPECT_TRUE(mensagens.isEmpty());

    // The same database with the ordinary converter: the failed run left nothing behind that
    // blocks a later one.
    uvdConversorController::ExecutaConversaoIntegradora(Gancho(true));
    ExpectConvertido();
}

// The controller has to open the connection itself. If it finds it open, Conecta returns false and
// Executa logs the error and changes nothing, even with a hook that agrees to the copy.
TEST_F(ConversorIntegradora, ConexaoJaAbertaNaoConverte) {
    ConfiguraIntegradora(QStringLiteral("Astrava"));
    const auto antes = Rastros();
    TConversorController controlador(TFabricaPadraoIntegradora::CriaIntegradora(QStringLiteral("Astrava")), &vdDataModule->ADOConnection());
    ASSERT_TRUE(ConectaBanco(vdDataModule->ADOConnection(), Caminho()));
    EXPECT_FALSE(controlador.Conecta());
    controlador.gancho = Gancho(true);
    controlador.Executa();
    vdDataModule->ADOConnection().Close();
    EXPECT_EQ(Rastros(), antes);
    EXPECT_TRUE(LogConexao().contains(QStringLiteral(">> Erro ao converter Banco: A conexão com o banco de dados não está definida corretamente.")));
}

// The real hook: the start-time maintenance makes the copy, which Firebird's gbak restores into
// a database that still holds everything of the integrator.
TEST_F(ConversorIntegradora, CopiaDaManutencaoGuardaOBancoDaIntegradora) {
    // Holds the maintenance clock at 20/12/2026, the date expected in the ini further down, so the
    // result does not depend on the day the test runs.
    const RelogioManutencao::TDiaFixo dia(QDate(2026, 12, 20));
    // The static_cast is not checked at run time; it holds as long as the engine handed over is
    // the Firebird one. The wait is set to 0 so the test does not sit through it.
    uvdManutencao::DefinePreparoMotor([](TvdManutencaoBD& motor) { static_cast<TvdManutencaoFirebird&>(motor).esperaRenomeioMs = 0; });
    // The reset sits in a destructor so that it also happens when an ASSERT below leaves the test
    // early.
    struct Restaura {
        ~Restaura() { uvdManutencao::DefinePreparoMotor(nullptr); }
    } restaura;
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("EnviaBackupAuto"), QStringLiteral("N"));
    DefineSituacao(QStringLiteral("N"), 60);
    ConfiguraIntegradora(QStringLiteral("Brisca"));
    const auto antes = Rastros();

    // With no argument the default hook is used, the one that calls the maintenance.
    uvdConversorController::ExecutaConversaoIntegradora();
    ExpectConvertido();
    const QString copia = amb.Arquivo(QStringLiteral("BDAntesConversao.fbk"));
    ASSERT_TRUE(QFileInfo::exists(copia)) << QDir(amb.Pasta()).entryList().join(' ').toStdString();
    // The maintenance's own date survives, so the conversion must empty the old one before the
    // copy is made, not after it.
    EXPECT_EQ(LeIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao")), QStringLiteral("20/12/2026"));

    const QString conferencia = amb.Arquivo(QStringLiteral("conferencia.fdb"));
    QProcess gbak;
    // Merges the error channel into the output, so that readAll below shows gbak's complaint if
    // the restore fails.
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    // -c creates a new database from the copy, in a file of its own, so the converted database is
    // not touched and both states can be read.
    gbak.start(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), copia, conferencia});
    ASSERT_TRUE(gbak.waitForFinished(120000));
    ASSERT_EQ(gbak.exitCode(), 0) << gbak.readAll().toStdString();
    // Equal traces show that the copy was taken before the first statement of the conversion took
    // effect.
    EXPECT_EQ(Rastros(conferencia), antes);
    EXPECT_EQ(Valor(QStringLiteral("SELECT nmIntegradora FROM emrConfigIntegradora"), conferencia).toString(), QStringLiteral("Brisca"));
}

// ---- the integrator scripts beside the release script

TEST_F(ConversorIntegradora, ApagaOsScriptsDaIntegradoraSoNaPastaGravavel) {
    const QString pasta = amb.Arquivo(QStringLiteral("scripts"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QStringList nomes{QStringLiteral("IntegradoraFB.sql"), QStringLiteral("Integradora.sql"), QStringLiteral("ReleasesFB.sql")};
    for (const QString& n : nomes) amb.EscreveArquivo(QStringLiteral("scripts/") + n, QStringLiteral("-- script"));

    // On Unix, deleting a file needs write permission on its folder, not on the file. Taking it
    // away makes the deletion fail, and creating the integrator must carry on regardless. This
    // holds for an ordinary user, as root is not bound by it.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    TFabricaPadraoIntegradora::CriaIntegradora(QStringLiteral("Velmora"));
    for (const QString& n : nomes) EXPECT_TRUE(QFileInfo::exists(pasta + QLatin1Char('/') + n)) << n.toStdString();

    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Any kind, none included, makes the converter and so deletes the two.
    EXPECT_EQ(TFabricaPadraoIntegradora::CriaIntegradora(QStringLiteral("desconhecida")), nullptr);
    EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("/IntegradoraFB.sql")));
    EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("/Integradora.sql")));
    // The release script lies in the same folder and must survive: the deletion goes by file name
    // and does not empty the folder.
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/ReleasesFB.sql")));
}

}  // namespace

// ---- through the program's own start

namespace {

// Reads and changes the database from outside the program. Each call opens its own connection and
// closes it again, so none is left open when the program starts.
class ConversaoPrograma : public ProgramaTeste::TProgramaIniciado {
protected:
    QVariant Valor(const QString& sql) const {
        auto c = TBancoTeste::AbreBanco(amb.Arquivo(QStringLiteral("bdmr.fdb")), QStringLiteral("conferencia-integradora"));
        QVariant v;
        {
            // The inner block destroys the query before the connection closes; Qt expects no query
            // to be alive on a connection being closed.
            QSqlQuery q = c->Executa(sql);
            if (q.next()) v = q.value(0);
            q.finish();
        }
        c->Close();
        return v;
    }
    void Executa(const QString& sql) const {
        auto c = TBancoTeste::AbreBanco(amb.Arquivo(QStringLiteral("bdmr.fdb")), QStringLiteral("prepara-integradora"));
        // The change must be committed before closing, or the program's own connection would not
        // see it.
        c->BeginTrans();
        c->ExecutaComando(sql);
        c->CommitTrans();
        c->Close();
    }
};

// A data folder whose database was made by a first start and then configured for an integrator:
// the next start converts it before the main window shows, and the program opens as usual.
TEST_F(ConversaoPrograma, InicioConverteOBancoDaIntegradora) {
    ExecutaAposPrimeiraExecucao([](TfmrMenu&) {});
    Executa(QStringLiteral("UPDATE emrConfigIntegradora SET nmIntegradora = 'Osmarin'"));
    Executa(QStringLiteral("INSERT INTO emrControleTelasIntegradora (nmTela) VALUES ('TfmrCadRacaIAE')"));
    Executa(QStringLiteral("UPDATE emrCausa SET flIntegradora = 'S'"));
    Executa(QStringLiteral("UPDATE evdEntidade SET cdProcedencia = 3"));
    // Makes sure the first start created rows in emrCausa for the UPDATE to mark; with an empty
    // table the zero expected at the end would prove nothing.
    ASSERT_GT(Valor(QStringLiteral("SELECT COUNT(*) FROM emrCausa WHERE flIntegradora = 'S'")).toInt(), 0);
    // A maintenance made just now: the hook takes its backup as the safety copy.
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    amb.EscreveArquivo(QStringLiteral("BkpUltimaManutencao.fbk"), QStringLiteral("copia recente"));

    // Set inside the callback, so it also shows that the program got as far as its main window;
    // the exit code 0 alone would not.
    bool abriu = false;
    EXPECT_EQ(ProgramaTeste::Executa([&](TfmrMenu& menu) { abriu = menu.isVisible(); }), 0);
    EXPECT_TRUE(abriu);
    // The text is no real backup, so finding the same words under the new name proves that the
    // recent file was taken over and no new backup was made.
    EXPECT_EQ(amb.LeArquivo(QStringLiteral("BDAntesConversao.fbk")), QStringLiteral("copia recente"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM emrConfigIntegradora")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM emrControleTelasIntegradora")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM emrCausa WHERE flIntegradora IS DISTINCT FROM 'N'")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM evdEntidade WHERE cdProcedencia IS NOT NULL")).toInt(), 0);
}

}  // namespace
