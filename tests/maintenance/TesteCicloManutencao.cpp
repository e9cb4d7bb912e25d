/*
 * Runs the maintenance cycle on real Firebird files in a temporary folder and checks what it
 * leaves behind: rows, kept backups, settings, log and error messages. The full farm database
 * serves the complete run, and a small one serves the copies, the failed restore and the file
 * swap. The fixture closes its own connection before the engine starts, then collects the engine's
 * callbacks in lists that the tests read afterwards. The failure cases compare a hash of the
 * official file from before and after the run. The last tests call the path, charset, argument and
 * log functions without running a cycle.
 */
#include "BancoManutencaoTeste.h"

#include "core/app/vdAplicacao.h"
#include "core/util/SistemaIni.h"
#include "maintenance/ManutencaoBD.h"
#include "maintenance/RelogioManutencao.h"
#include "support/NomeCaso.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
// A stand-in for gbak that fails the restore as gbak reports it, and records every argument list.
QString ferramentaQueFalha(const TAmbienteTeste& amb) {
    const QString script = amb.Arquivo(QStringLiteral("gbak_falha.sh"));
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    // Each call appends its arguments and then the number of environment lines naming
    // ISC_PASSWORD, so the value itself is not written. The spaces around $* let -r match as a
    // whole word in any position. Every other call goes on to the real gbak, so the backup
    // succeeds and only the restore fails.
    f.write(QStringLiteral("#!/bin/sh\n"
                           "echo \"$@\" >> '%1'\n"
                           "env | grep -c ISC_PASSWORD >> '%1'\n"
                           "case \" $* \" in *\" -r \"*) echo 'gbak: ERROR: something went wrong'; "
                           "echo 'gbak:Exiting Before Completion Due To Errors'; exit 1;; esac\n"
                           "exec '%2' \"$@\"\n")
                .arg(amb.Arquivo(QStringLiteral("argumentos.txt")), QStandardPaths::findExecutable(QStringLiteral("gbak")))
                .toUtf8());
    // The script has to be flushed and closed before it is run; a file still open for writing may
    // be refused for execution.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}
}  // namespace

class CicloManutencao : public TBancoManutencaoTeste {
protected:
    CicloManutencao() = default;
    explicit CicloManutencao(TPequeno pequeno) : TBancoManutencaoTeste(pequeno) {}
    // The base closes the fixture's connection first. Breed 901 is then added as a marker, so a
    // test can tell that the data survived the backup, the restore and the swap.
    void SetUp() override {
        TBancoManutencaoTeste::SetUp();
        Executa(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca) VALUES (901, 'RACA DO CICLO')"));
        motor.OnLog = [this](const QString& l) { log << l; };
        motor.OnErro = [this](const QString& m) { erros << m; };
        motor.esperaRenomeioMs = 0;
        // One entry is added per step, so index i belongs to step i + 1.
        motor.OnEtapa = [this](TvdManutencaoBD& m, const QString&) { batimento << m.TimerLigado(); };
    }
    QString Log() const { return log.join('\n'); }

    // The base class is built first, so the database file and its path already exist when this
    // member is initialised.
    TvdManutencaoFirebird motor{Caminho()};
    QStringList log, erros;
    QList<bool> batimento;  // the heartbeat's state as each step begins
};

TEST_F(CicloManutencao, RodadaMantemAsLinhasEGuardaOBackup) {
    // Holds the maintenance clock on one day while the object lives, which makes the stored date
    // predictable.
    const RelogioManutencao::TDiaFixo dia(QDate(2026, 12, 20));
    // Counted after SetUp, so breed 901 is already included in the figures compared after the run.
    const auto antes = Contagens();
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("EnviaBackupAuto"), QStringLiteral("N"));
    ASSERT_TRUE(motor.ExecutaProtegido()) << Log().toStdString();
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_EQ(motor.Etapa(), 12);
    // The heartbeat keeps the stamp fresh while the tools run, and stops before the swap.
    ASSERT_EQ(batimento.size(), 12);
    // Indexes 3 and 8 are steps 4 and 9, with the heartbeat running; index 9 is step 10, where it
    // must already be off.
    EXPECT_TRUE(batimento[3] && batimento[8]);
    EXPECT_FALSE(batimento[9]);
    EXPECT_FALSE(motor.TimerLigado());
    EXPECT_EQ(motor.IntervaloBatimentoMs(), 120000);
    for (int i = 1; i <= 12; ++i) EXPECT_TRUE(log.contains(QStringLiteral("Etapa: %1 de 12").arg(i))) << i;
    EXPECT_EQ(Contagens(), antes);
    EXPECT_EQ(Valor(QStringLiteral("SELECT nmRaca FROM emrRaca WHERE cdRaca = 901")).toString(), QStringLiteral("RACA DO CICLO"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT FLBDMANUTENCAO FROM EMRCONFIG")).toString(), QStringLiteral("N"));
    EXPECT_EQ(LeIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao")), QStringLiteral("20/12/2026"));
    // No backup folder is configured in this test, and the cycle must log that and still succeed.
    EXPECT_TRUE(Log().contains(QStringLiteral("O diretório para backup não existe ou não configurado: ")));
    EXPECT_TRUE(Log().contains(QStringLiteral("Não configurado para enviar o backup para vandorel ou sem internet;")));
    EXPECT_TRUE(QDir(amb.Arquivo(QStringLiteral("temp"))).entryList({QStringLiteral("*.fbkz")}).isEmpty());
    // Only the kept backup stays: no backup or restored file of the run is left behind.
    EXPECT_TRUE(QDir(amb.Pasta()).entryList({QStringLiteral("BKPVANDOREL_*")}).isEmpty());

    // Firebird's own gbak restores the kept backup into a database with the same rows.
    const QString ultimo = amb.Arquivo(QStringLiteral("BkpUltimaManutencao.fbk"));
    ASSERT_TRUE(QFileInfo::exists(ultimo));
    const QString conferencia = amb.Arquivo(QStringLiteral("conferencia.fdb"));
    QProcess gbak;
    // Joins the error output to the normal one, so the failure message below shows whatever gbak
    // reported.
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.start(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), ultimo, conferencia});
    ASSERT_TRUE(gbak.waitForFinished(120000));
    ASSERT_EQ(gbak.exitCode(), 0) << gbak.readAll().toStdString();
    EXPECT_EQ(Contagens(conferencia), antes);
}

// The cycle's copies, failures and swap hold on any database: a small one.
class CicloManutencaoBancoPequeno : public CicloManutencao {
protected:
    // The tag selects the base constructor that copies the small database in place of the farm
    // one.
    CicloManutencaoBancoPequeno() : CicloManutencao(TPequeno{}) {}
};

TEST_F(CicloManutencaoBancoPequeno, SegundaRodadaGuardaOPenultimoECopiaParaAPasta) {
    const RelogioManutencao::TDiaFixo dia(QDate(2026, 12, 21));
    const QString pasta = amb.Arquivo(QStringLiteral("copias"));
    QDir().mkpath(pasta);
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("EnviaBackupAuto"), QStringLiteral("N"));
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("DiretorioBackup"), pasta);
    ASSERT_TRUE(motor.ExecutaProtegido()) << Log().toStdString();
    // Taken between the two runs, because the second one moves this backup to the Penultima name
    // and writes a new Ultima.
    const QByteArray primeiro = Hash(amb.Arquivo(QStringLiteral("BkpUltimaManutencao.fbk")));
    TvdManutencaoFirebird segundo{Caminho()};
    ASSERT_TRUE(segundo.ExecutaProtegido());
    EXPECT_EQ(Hash(amb.Arquivo(QStringLiteral("BkpPenultimaManutencao.fbk"))), primeiro);
    EXPECT_TRUE(QFileInfo::exists(amb.Arquivo(QStringLiteral("BkpUltimaManutencao.fbk"))));
    // The name carries the fixed day, 21 December 2026, as day-month-year.
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/Mirel-21-12-2026.fbk"))) << Log().toStdString();
}

TEST_F(CicloManutencaoBancoPequeno, FalhaNaRestauracaoNaoTocaNoBancoOficial) {
    const QByteArray antes = Hash(Caminho());
    motor.programaGbak = ferramentaQueFalha(amb);
    EXPECT_FALSE(motor.ExecutaProtegido());
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros.first(), TvdManutencaoFirebird::MsgErroRestauracao());
    // The engine stays on the step that failed: the restore is step 9, so the swap is not reached.
    EXPECT_EQ(motor.Etapa(), 9);
    EXPECT_FALSE(motor.TimerLigado());
    // Compared before Valor below opens the database, since a Firebird transaction can change
    // bytes in the file even when it only reads.
    EXPECT_EQ(Hash(Caminho()), antes);
    EXPECT_FALSE(QFileInfo::exists(motor.CaminhoRestaurado()));
    EXPECT_EQ(Valor(QStringLiteral("SELECT nmRaca FROM emrRaca WHERE cdRaca = 901")).toString(), QStringLiteral("RACA DO CICLO"));
    EXPECT_TRUE(LeIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao")).isEmpty());
    // The tools got the password through their environment only.
    const QString argumentos = amb.LeArquivo(QStringLiteral("argumentos.txt"));
    const QString senha = CredenciaisManutencao().senha;
    // Shows that the script did record the calls; on an empty file the negative checks below would
    // pass without proving anything.
    EXPECT_TRUE(argumentos.contains(QStringLiteral("-backup")));
    EXPECT_FALSE(argumentos.contains(senha, Qt::CaseInsensitive));
    // The short form also catches -pass and -password.
    EXPECT_FALSE(argumentos.contains(QStringLiteral("-pas"), Qt::CaseInsensitive));
    EXPECT_FALSE(Log().contains(senha, Qt::CaseInsensitive));
    // The trailing space keeps the -garbage option of the backup from matching.
    EXPECT_FALSE(Log().contains(QStringLiteral("-g "), Qt::CaseInsensitive));
}

TEST_F(CicloManutencaoBancoPequeno, TrocaQueNaoRenomeiaDeixaOOficialNoLugar) {
    const QByteArray antes = Hash(Caminho());
    int tentativas = 0;
    motor.tentativasRenomeio = 3;
    // Replaces the real rename with one that always fails, so the count shows that the engine
    // gives up after exactly tentativasRenomeio attempts.
    motor.renomeia = [&tentativas](const QString&, const QString&) {
        ++tentativas;
        return false;
    };
    EXPECT_FALSE(motor.ExecutaProtegido());
    EXPECT_EQ(tentativas, 3);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros.first(), QStringLiteral("Ocorreu um erro e o Banco restaurado não foi renomeado para Oficial."));
    EXPECT_EQ(Hash(Caminho()), antes);
    EXPECT_EQ(Valor(QStringLiteral("SELECT nmRaca FROM emrRaca WHERE cdRaca = 901")).toString(), QStringLiteral("RACA DO CICLO"));
    EXPECT_FALSE(QFileInfo::exists(motor.CaminhoRestaurado()));
}

TEST_F(CicloManutencaoBancoPequeno, RenomeioQueFuncionaNaTerceiraTentativa) {
    int tentativas = 0;
    motor.renomeia = [&tentativas](const QString& de, const QString& para) {
        // The first two calls stop at the counter and touch no file. The third sets the official
        // file aside, moves the restored one into its place and deletes the old one, each step
        // only if the one before worked.
        return ++tentativas >= 3 && QFile::rename(para, para + QStringLiteral(".x")) && QFile::rename(de, para) &&
               QFile::remove(para + QStringLiteral(".x"));
    };
    EXPECT_TRUE(motor.ExecutaProtegido()) << Log().toStdString();
    EXPECT_EQ(tentativas, 3);
}

// The whole base name is replaced while folder and extension stay as given. The first path has a
// folder also called bdmr, which must not change, and fazenda.fdb shows that a name without bdmr
// still gets a path different from the database.
TEST(ManutencaoFirebird, CaminhoAuxiliarNuncaEOBanco) {
    TAmbienteTeste amb;
    vdAplicacao.SetSistema(QStringLiteral("10"));  // the main edition: base name "bdmr"
    EXPECT_EQ(TvdManutencaoFirebird(QStringLiteral("/dados/bdmr/bdmr.fdb")).RetornaCaminhoAuxiliar(),
              QStringLiteral("/dados/bdmr/BDAuxiliar.fdb"));
    EXPECT_EQ(TvdManutencaoFirebird(QStringLiteral("/dados/BDMR.FDB")).RetornaCaminhoAuxiliar(), QStringLiteral("/dados/BDAuxiliar.FDB"));
    EXPECT_EQ(TvdManutencaoFirebird(QStringLiteral("/dados/fazenda.fdb")).RetornaCaminhoAuxiliar(), QStringLiteral("/dados/BDAuxiliar.fdb"));
}

struct CasoCharset {
    const char* versao;
    const char* parametro;
};

class ParametroCharset : public ::testing::TestWithParam<CasoCharset> {};

TEST_P(ParametroCharset, PelaVersaoDoMotor) {
    EXPECT_EQ(TvdManutencaoFirebird::RetornaParametroCharset(QString::fromLatin1(GetParam().versao)),
              QString::fromLatin1(GetParam().parametro));
}

// Version 2.1.7 gives a single space and 4.0.2 an empty text, and the comparison is exact, so the
// two are not interchangeable. Test names allow only letters, digits and underscores, hence
// NomeCaso for the dots.
INSTANTIATE_TEST_SUITE_P(ManutencaoFirebird, ParametroCharset,
                         ::testing::Values(CasoCharset{"2.1.7", " "}, CasoCharset{"2.5.9", " -FIX_FSS_M win1252 "},
                                           CasoCharset{"3.0.11", " -FIX_FSS_M win1252 "}, CasoCharset{"4.0.2", ""}),
                         [](const auto& info) { return NomeCaso(std::string("v") + info.param.versao); });

TEST(ManutencaoFirebird, ArgumentosSemSenhaESemGNaRestauracao) {
    const auto etapas = TvdManutencaoFirebird::ArgumentosEtapas(QStringLiteral("/d/BDAuxiliar.fdb"), QStringLiteral("/d/b.FBK"),
                                                                QStringLiteral("/d/b.FDB"), QStringLiteral("3.0.11"),
                                                                QStringLiteral("/d/bdmr.fdb"));
    ASSERT_EQ(etapas.size(), 6);
    EXPECT_EQ(etapas[0], (QStringList{"-v", "-full", "/d/BDAuxiliar.fdb"}));
    // The backup reads the auxiliary copy, not the official path given as the last argument.
    EXPECT_EQ(etapas[4], (QStringList{"-backup", "-v", "-ignore", "-garbage", "-limbo", "/d/BDAuxiliar.fdb", "/d/b.FBK"}));
    // For 3.0.11 the charset text is split into two separate arguments, without its surrounding
    // spaces.
    EXPECT_EQ(etapas[5], (QStringList{"-v", "-r", "-rep", "-p", "4096", "-o", "-FIX_FSS_M", "win1252", "/d/b.FBK", "/d/b.FDB"}));
    const auto servidor = TvdManutencaoFirebird::ArgumentosEtapas(QStringLiteral("/d/a.fdb"), QStringLiteral("/d/b.FBK"),
                                                                  QStringLiteral("/d/b.FDB"), QStringLiteral("3.0"),
                                                                  QStringLiteral("Servidor/3051:/d/bdmr.fdb"));
    // A host before the database path makes the backup use that server's service manager, with the
    // host in lower case.
    EXPECT_TRUE(servidor[4].join(' ').contains(QStringLiteral("-se servidor/3051:service_mgr")));
}

// The password is found whatever its case and replaced by three asterisks, while the rest of the
// command stays as it was.
TEST(ManutencaoFirebird, LogSemSenhaEmQualquerCaixa) {
    EXPECT_EQ(TvdManutencaoBD::LogSemSenha(QStringLiteral("gbak -user SYSDBA -pass QuillSafe"), QStringLiteral("quillsafe")),
              QStringLiteral("gbak -user SYSDBA -pass ***"));
}
