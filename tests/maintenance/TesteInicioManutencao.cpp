/*
 * Tests the start-up maintenance of the Firebird database, from the bare due check to a failing
 * run in the maintenance window. Decisions rest on two pieces of state that the tests write first:
 * the date and interval in section Backup of the ini, and the flag and stamp that DefineSituacao
 * puts in the database. The tests then call the production entry point and judge it by its traces:
 * the return value, the backup file, the log, the flag and the messages shown. Configuration must
 * follow the base fixture's set-up, and the configuration and the engine hook outlive a test, so
 * they are undone at its end.
 */
#include "BancoManutencaoTeste.h"

#include "core/app/ConfiguracaoAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/util/Sistemas.h"
#include "core/util/SistemaIni.h"
#include "maintenance/Manutencao.h"
#include "maintenance/ManutencaoBD.h"
#include "maintenance/RelogioManutencao.h"
#include "maintenance/vdFormManutencao.h"
#include "programs/ProgramaTeste.h"
#include "support/NomeCaso.h"
#include "support/ParLocal.h"
#include "support/ServidorFirebird.h"
#include "core/db/MetodosBanco.h"
#include "core/util/IniFile.h"
#include "core/app/Email.h"

#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QLabel>
#include <QProgressBar>

namespace {
// The literal dates in the due-check table are counted from this day. Moving it changes which
// cases are due, so the table has to move with it.
const QDate kHoje(2026, 12, 20);
}

// ---- the due check alone

struct CasoVencimento {
    const char* nome;
    // Text exactly as it goes into the ini, day first, so a missing or unreadable date can be a
    // case too.
    const char* data;
    // Kept as text because values that are not numbers are also cases; those fall back to 3 days.
    const char* intervalo;
    bool vencida;
};

class VencimentoManutencao : public ::testing::TestWithParam<CasoVencimento> {
protected:
    TAmbienteTeste amb;
};

// Both settings go through the ini, so the check's own parsing and fallbacks are under test
// together with its date arithmetic.
TEST_P(VencimentoManutencao, PelaDataEIntervalo) {
    const CasoVencimento& c = GetParam();
    // Has to exist before the check is called and stay in scope during it, because the expected
    // results hold for kHoje and not for the real date.
    const RelogioManutencao::TDiaFixo dia(kHoje);
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao"), QString::fromLatin1(c.data));
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("IntervaloDiasManutencao"), QString::fromLatin1(c.intervalo));
    EXPECT_EQ(ManutencaoVencidaConfigurada(), c.vencida);
}

// Maintenance is due once the days since the last one reach the interval: from 17/12 to 20/12 is
// 3, which meets 3, while from 18/12 it is 2 and does not. A date that is empty or unreadable
// counts as due, and so does one in the future, so a wrong clock cannot postpone maintenance until
// that day arrives. The two "x" cases sit on either side of the limit and so pin the fallback to
// exactly 3.
INSTANTIATE_TEST_SUITE_P(
    InicioManutencao, VencimentoManutencao,
    ::testing::Values(CasoVencimento{"sem data", "", "3", true}, CasoVencimento{"hoje intervalo 3", "20/12/2026", "3", false},
                      CasoVencimento{"dois dias atras", "18/12/2026", "3", false},
                      CasoVencimento{"tres dias atras", "17/12/2026", "3", true},
                      CasoVencimento{"data no futuro", "22/12/2026", "3", true},
                      CasoVencimento{"intervalo x vale 3 ainda nao", "18/12/2026", "x", false},
                      CasoVencimento{"intervalo x vale 3 vencida", "17/12/2026", "x", true},
                      CasoVencimento{"intervalo vazio vale 3", "17/12/2026", "", true},
                      CasoVencimento{"data abc", "abc", "3", true}, CasoVencimento{"intervalo 1 ontem", "19/12/2026", "1", true}),
    [](const auto& info) { return NomeCaso(info.param.nome); });

// The text shown to the user must state the interval that the due check applies, fallback
// included: "x" reads as 3 in both places. The second write shows that the value is read again at
// each call.
TEST(InicioManutencao, MensagemDoPeriodoLeOIntervalo) {
    TAmbienteTeste amb;
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("IntervaloDiasManutencao"), QStringLiteral("x"));
    EXPECT_TRUE(MensagemPeriodoManutencao().startsWith(QStringLiteral("A cada 3 dia(s) seu banco passa")));
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("IntervaloDiasManutencao"), QStringLiteral("7"));
    EXPECT_TRUE(MensagemPeriodoManutencao().startsWith(QStringLiteral("A cada 7 dia(s)")));
}

// ---- the start-up decision on the configured database

struct CasoInicio {
    const char* nome;
    const char* flag;
    // Meaning depends on the flag: with "S" it tells a station at work from an abandoned flag,
    // with "N" it tells whether the database was attended to moments ago.
    int minutos;        // age of the database's stamp
    // Zero means maintained today. The interval is not written by these cases, so 3 days being due
    // relies on the default.
    int diasUltima;     // DataUltimaManutencao this many days before today
    // Start argument; an upper-case "S" forces a run, a lower-case one does not.
    const char* argumento;
    bool resultado;     // the program goes on
    bool executou;      // a maintenance ran
    bool mensagem;      // the other station's message was shown
};

// The decision reads and writes the station's flag and stamp only, and a run it starts is the
// cycle's: a small database holds every case (the cycle over the farm database has its own case).
class DecisaoInicio : public TBancoManutencaoTeste, public ::testing::WithParamInterface<CasoInicio> {
protected:
    DecisaoInicio() : TBancoManutencaoTeste(TPequeno{}) {}
    void SetUp() override {
        // The base set-up comes first because Configura must find the test database already in
        // place; the test asserts that the resulting path is Caminho().
        TBancoManutencaoTeste::SetUp();
        TConfiguracaoAplicacao::Configura(TFabricaSistema::GetSistema(10));
        // Stands in for the user: each message is recorded and answered with 1 at once, so no
        // dialog waits for a click.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        // The engine is created inside the start-up call, out of the test's reach, so this hook is
        // the way to adjust it before it runs. Zero removes the rename wait. The cast holds only
        // while the configured database is Firebird.
        uvdManutencao::DefinePreparoMotor([](TvdManutencaoBD& motor) { static_cast<TvdManutencaoFirebird&>(motor).esperaRenomeioMs = 0; });
    }
    // The hook and the configuration are not members of the fixture, so without this they would
    // carry over into the next test of the process.
    void TearDown() override {
        uvdManutencao::DefinePreparoMotor(nullptr);
        TConfiguracaoAplicacao::Finaliza();
    }
    QStringList mensagens;
};

// Sets flag, stamp and last date, makes one start-up call and then compares the traces. The return
// value and the run are independent: a forced run does its maintenance and still returns false, so
// the program does not go on, whereas a due run returns true.
TEST_P(DecisaoInicio, DecideEExecuta) {
    const CasoInicio& c = GetParam();
    const RelogioManutencao::TDiaFixo dia(kHoje);
    // Guards the rest: with another path configured, the start would work on a database other than
    // the one DefineSituacao prepares.
    ASSERT_EQ(TvdManutencaoBD::RetornaCaminhoBanco(), Caminho());
    DefineSituacao(QString::fromLatin1(c.flag), c.minutos);
    // For diasUltima 3 this writes the date of 17/12/2026, for 0 that of kHoje itself.
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao"), FormataDataIni(kHoje.addDays(-c.diasUltima)));
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("EnviaBackupAuto"), QStringLiteral("N"));
    // Taken before the start so that the counts after a backup and restore cycle can be compared
    // with it; a difference means the cycle lost or added data.
    const auto antes = Contagens();
    EXPECT_EQ(uvdManutencao::ExecutaManutencaoInicial(QString::fromLatin1(c.argumento)), c.resultado);
    // The backup and the log must both be there after a run and both be absent without one, so a
    // cycle that was merely begun also fails the cases that expect none.
    EXPECT_EQ(QFileInfo::exists(amb.Arquivo(QStringLiteral("BkpUltimaManutencao.fbk"))), c.executou);
    EXPECT_EQ(QFileInfo::exists(amb.Arquivo(QStringLiteral("LogBackupRestoreFB.txt"))), c.executou);
    if (c.executou) {
        // The date moves to today only through a completed run, which is what keeps the next start
        // from repeating it.
        EXPECT_EQ(LeIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao")), FormataDataIni(kHoje));
        EXPECT_TRUE(amb.LeArquivo(QStringLiteral("LogBackupRestoreFB.txt")).contains(QStringLiteral("Etapa: 12 de 12")));
        EXPECT_EQ(Contagens(), antes);
    }
    // The flag is "N" afterwards unless another station holds it.
    EXPECT_EQ(TvdManutencaoFirebirdBanco().LeFlag(Caminho()), c.mensagem ? QStringLiteral("S") : QStringLiteral("N"));
    // Fatal on purpose: the checks below call first(), which is not valid on an empty list.
    ASSERT_EQ(mensagens.size(), c.mensagem ? 1 : 0) << mensagens.join(" | ").toStdString();
    if (c.mensagem) {
        EXPECT_TRUE(mensagens.first().contains(QStringLiteral("\"ESTACAO2\"")));
        EXPECT_TRUE(mensagens.first().contains(QStringLiteral("usuário: maria")));
    }
}

// Flag "S" with a 10 minute stamp stops the program, even though maintenance is due. At 301
// minutes the same flag is taken as abandoned and cleared; that case uses 0 days so the release is
// seen without a run. With flag "N" a stamp of 5 minutes skips a due maintenance that a stamp of
// 60 lets through, so the limit for "N" lies between those two.
INSTANTIATE_TEST_SUITE_P(InicioManutencao, DecisaoInicio,
                         ::testing::Values(CasoInicio{"vencida", "N", 60, 3, "", true, true, false},
                                           CasoInicio{"nao vencida", "N", 60, 0, "", true, false, false},
                                           CasoInicio{"forcada S mesmo hoje", "N", 60, 0, "S", false, true, false},
                                           CasoInicio{"s minusculo nao forca", "N", 60, 0, "s", true, false, false},
                                           CasoInicio{"outra estacao mantendo", "S", 10, 3, "", false, false, true},
                                           CasoInicio{"flag S antiga libera", "S", 301, 0, "", true, false, false},
                                           CasoInicio{"carimbo recente pula", "N", 5, 3, "", true, false, false}),
                         [](const auto& info) { return NomeCaso(info.param.nome); });

// A database on another computer is never maintained from here: the start only refreshes its
// stamp, and only while no station holds its flag. "127.1" is 127.0.0.1 written as another
// host would be, so the test's private server stands for the other computer.
class InicioBancoRemoto : public TBancoManutencaoTeste {
protected:
    void SetUp() override {
        TBancoManutencaoTeste::SetUp();
        // A skip leaves SetUp at this point, yet TearDown still runs, so whatever comes later must
        // not be assumed done there.
        if (!servidor.MotivoIndisponivel().isEmpty()) GTEST_SKIP() << servidor.MotivoIndisponivel().toStdString();
        if (const QString motivo = servidor.MotivoSemBancoFazenda(); !motivo.isEmpty()) GTEST_SKIP() << motivo.toStdString();
        const ISistemaPtr sistema = TFabricaSistema::GetSistema(10);
        {
            // The connection values must be in the ini before Configura is called, and the inner
            // block ends the TIniFile's life before that call.
            TIniFile ini(CaminhoBDConfig());
            ini.WriteString(sistema->GetSecaoConexao(), QStringLiteral("Host"), QStringLiteral("127.1"));
            ini.WriteString(sistema->GetSecaoConexao(), QStringLiteral("Porta"), QString::number(servidor.Porta()));
            ini.WriteString(sistema->GetSecaoConexao(), QStringLiteral("SenhaBanco"), TServidorFirebird::Senha());
        }
        TConfiguracaoAplicacao::Configura(sistema);
        configurado = true;
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    void TearDown() override {
        if (configurado) TConfiguracaoAplicacao::Finaliza();
    }
    // Both times come from the database server, so the clock of the test process plays no part.
    // DATEDIFF counts turned minutes and not elapsed seconds: a stamp of 10:00:59 read at 10:01:00
    // is already 1 minute old.
    int IdadeCarimbo() const {
        return Valor(QStringLiteral("SELECT DATEDIFF(MINUTE FROM DTBDMANUTENCAO TO CURRENT_TIMESTAMP) FROM EMRCONFIG")).toInt();
    }
    // The stamp's age in minutes is `minutos`, or one more when a minute turned between the
    // write and the read (a loaded machine takes seconds between them).
    ::testing::AssertionResult CarimboCom(int minutos) const {
        // Read once, so that both comparisons and the failure text speak of the same value.
        const int idade = IdadeCarimbo();
        if (idade == minutos || idade == minutos + 1) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "stamp " << idade << " minutes old, expected " << minutos;
    }
    TServidorFirebird servidor;
    // Set once Configura has run; TearDown uses it to leave Finaliza out after a skipped set-up.
    bool configurado = false;
    QStringList mensagens;
};

// Three starts follow one another on the same database, each after its own DefineSituacao: flag
// free, flag held, and flag free with the forcing argument. The 60 minute stamp makes a refresh
// visible, because only a new write can bring the age back to 0.
TEST_F(InicioBancoRemoto, SoAtualizaOCarimboComOFlagLivre) {
    const RelogioManutencao::TDiaFixo dia(kHoje);
    // The host and port in front of the path are what mark the database as remote; with a bare
    // path this test would exercise the local decision instead.
    ASSERT_EQ(TvdManutencaoBD::RetornaCaminhoBanco(), QStringLiteral("127.1/%1:%2").arg(servidor.Porta()).arg(Caminho()));
    // Ten days is well past the interval, so the absence of a backup is due to the remote host and
    // not to the date.
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao"), FormataDataIni(kHoje.addDays(-10)));

    DefineSituacao(QStringLiteral("N"), 60);
    EXPECT_TRUE(uvdManutencao::ExecutaManutencaoInicial(QString()));
    EXPECT_TRUE(CarimboCom(0));
    EXPECT_EQ(TvdManutencaoFirebirdBanco().LeFlag(Caminho()), QStringLiteral("N"));
    // Due as it is, nothing was maintained from this computer.
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo(QStringLiteral("BkpUltimaManutencao.fbk"))));
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo(QStringLiteral("LogBackupRestoreFB.txt"))));
    EXPECT_TRUE(mensagens.isEmpty());

    // Another station maintaining it: the stamp stays and the program does not start.
    DefineSituacao(QStringLiteral("S"), 10);
    // The same refusal as for a local database: a held flag with a 10 minute stamp returns false
    // and shows one message.
    EXPECT_FALSE(uvdManutencao::ExecutaManutencaoInicial(QString()));
    EXPECT_TRUE(CarimboCom(10));
    // The list is not cleared between starts; one entry is right because the first start was
    // checked to have added none.
    EXPECT_EQ(mensagens.size(), 1);
    // The forced run is not for a database on another computer either.
    DefineSituacao(QStringLiteral("N"), 60);
    // Returns true, unlike a forced run on a local database, because here no maintenance takes
    // place and the program may go on.
    EXPECT_TRUE(uvdManutencao::ExecutaManutencaoInicial(QStringLiteral("S")));
    EXPECT_TRUE(CarimboCom(0));
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo(QStringLiteral("BkpUltimaManutencao.fbk"))));
}

// With no database file the start succeeds, records today as the last maintenance and must not
// create the database itself. The date written here is why a database made later is not due at
// once.
TEST(InicioManutencao, SemBancoNadaAManterEMarcaOInicio) {
    TAmbienteTeste amb;
    const RelogioManutencao::TDiaFixo dia(kHoje);
    TConfiguracaoAplicacao::Configura(TFabricaSistema::GetSistema(10));
    EXPECT_TRUE(uvdManutencao::ExecutaManutencaoInicial(QString()));
    TConfiguracaoAplicacao::Finaliza();
    EXPECT_EQ(LeIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao")), FormataDataIni(kHoje));
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo(QStringLiteral("bdmr.fdb"))));
}

// ---- the program's own start

class InicioProgramaManutencao : public ProgramaTeste::TProgramaIniciado {};

// Goes through the program's real start twice: the first creates the database, the second finds it
// overdue, maintains it and must still reach the login window with exit code 0.
TEST_F(InicioProgramaManutencao, ManutencaoVencidaRodaEChegaAoLogin) {
    ExecutaAposPrimeiraExecucao([](TfmrMenu&) {});
    // The first start made the database and dated it: nothing is due yet.
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo(QStringLiteral("BkpUltimaManutencao.fbk"))));
    // Counted from the real date, since this test fixes no day; kHoje would give a wrong distance.
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao"), FormataDataIni(QDate::currentDate().addDays(-10)));
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("EnviaBackupAuto"), QStringLiteral("N"));
    // Installed after the first start and removed by hand below, because this fixture adds no
    // TearDown of its own to do it.
    uvdManutencao::DefinePreparoMotor([](TvdManutencaoBD& motor) { static_cast<TvdManutencaoFirebird&>(motor).esperaRenomeioMs = 0; });
    // A new process starts without the first run's session (its connection is gone with it).
    vdAplicacao = salvo;
    bool login = false;
    EXPECT_EQ(Executa([&](TfmrMenu& menu) {
                  // Lets pending events run first, so that a login window opened through the event
                  // loop exists by the time it is looked for.
                  ProgramaTeste::Processa();
                  login = menu.FormLoginAberto() != nullptr;
              }),
              0);
    uvdManutencao::DefinePreparoMotor(nullptr);
    EXPECT_TRUE(login) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(QFileInfo::exists(amb.Arquivo(QStringLiteral("BkpUltimaManutencao.fbk"))));
    EXPECT_EQ(LeIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao")), FormataDataIni(QDate::currentDate()));
    EXPECT_TRUE(amb.LeArquivo(QStringLiteral("LogBackupRestoreFB.txt")).contains(QStringLiteral("Etapa: 12 de 12")));
}

// ---- the window's run and the conversion's safety copy

class JanelaManutencao : public TBancoManutencaoTeste {
protected:
    void SetUp() override {
        TBancoManutencaoTeste::SetUp();
        TConfiguracaoAplicacao::Configura(TFabricaSistema::GetSistema(10));
    }
    void TearDown() override {
        uvdManutencao::DefinePreparoMotor(nullptr);
        TConfiguracaoAplicacao::Finaliza();
    }
    // A stand-in for gfix that fails as the tool reports it.
    QString FerramentaQueFalha() const {
        // The script ends with echo, so its exit status is 0 and the failure shows only in the
        // printed text. An engine that looked at the status alone would take this run as a
        // success.
        const QString arquivo = amb.Arquivo(QStringLiteral("ferramenta_que_falha.sh"));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\necho 'gfix: EXITING BEFORE COMPLETION DUE TO ERRORS'\n");
        f.close();
        // The file is closed first so that its text is complete, and needs the execute permission
        // because it is started as a program in place of gfix.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return arquivo;
    }
};

// Follows a failure through the window: the flag is taken, the tool fails at step 4, and then the
// flag, the database, the log and the mail text are checked.
TEST_F(JanelaManutencao, FalhaMostraOErroMontaOEmailEVoltaOFlag) {
    DefineSituacao(QStringLiteral("N"), 60);
    TvdFormManutencao form;
    form.SetTipoBanco(TvdDBType::vddbtypeFirebird);
    // The engine exists only after SetTipoBanco has chosen its kind, and the cast relies on that
    // kind being Firebird.
    auto* motor = static_cast<TvdManutencaoFirebird*>(form.Motor());
    ASSERT_NE(motor, nullptr);
    // 120000 ms is one beat every two minutes, far more often than the 301 minutes after which a
    // start takes a held flag as abandoned.
    EXPECT_EQ(motor->IntervaloBatimentoMs(), 120000);
    motor->programaGfix = FerramentaQueFalha();
    // Taking the flag is a separate step that comes before the run; the run then has to give it
    // back, even when it fails.
    ASSERT_TRUE(form.MarcaManutencao(true));
    EXPECT_EQ(TvdManutencaoFirebirdBanco().LeFlag(Caminho()), QStringLiteral("S"));
    // Escape and closing during the run leave the window, which the controller owns, in place.
    bool tentou = false;
    // The zero timer is queued now and fires once ExecutaManutencao processes events, which puts
    // the key and the close in the middle of the run. Storing isVisible() also proves that the
    // window was on screen by then.
    QTimer::singleShot(0, &form, [&form, &tentou] {
        tentou = form.isVisible();
        QTest::keyClick(&form, Qt::Key_Escape);
        form.close();
    });
    form.ExecutaManutencao();
    EXPECT_TRUE(tentou);
    // The heartbeat has to stop with the run; one still ticking would keep renewing the stamp of a
    // flag already released.
    EXPECT_FALSE(motor->TimerLigado());
    // Label and gauge stay at the failing step, so the user can see how far the run got.
    EXPECT_EQ(form.lblEtapaProgresso->text(), QStringLiteral("Executando etapa 4 de 12"));
    EXPECT_EQ(form.GaugeEtapas->value(), 4);
    // The official database was neither replaced nor emptied.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM emrConfig")).toInt(), 1);
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo(QStringLiteral("BkpUltimaManutencao.fbk"))));
    EXPECT_EQ(TvdManutencaoFirebirdBanco().LeFlag(Caminho()), QStringLiteral("N"));
    const QString log = amb.LeArquivo(QStringLiteral("LogBackupRestoreFB.txt"));
    EXPECT_TRUE(log.contains(TvdManutencaoFirebird::MsgErroRestauracao()));
    EXPECT_TRUE(log.contains(QStringLiteral("Endereço para o aviso de falha não configurado")));
    // The reason is passed in and must come last, straight after its "Erro: " heading. value() is
    // used for the line before it because it returns an empty string for a bad index.
    const QStringList linhas = form.LinhasEmailFalha(QStringLiteral("motivo"));
    EXPECT_EQ(linhas.first(), QStringLiteral("Nome do produto: Mirel"));
    EXPECT_EQ(linhas.value(linhas.size() - 2), QStringLiteral("Erro: "));
    EXPECT_EQ(linhas.last(), QStringLiteral("motivo"));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Local do banco de dados: ") + Caminho()));
    EXPECT_EQ(form.AssuntoEmailFalha(), QStringLiteral("Ocorreu falha no processo de manutenção Firebird."));
    EXPECT_FALSE(linhas.join('\n').contains(CredenciaisManutencao().senha, Qt::CaseInsensitive));
}

// The failure reaches the configured mailbox through a server that demands STARTTLS, with the
// product, the log and the error, and without the database password.
TEST_F(JanelaManutencao, FalhaChegaPorEmailDepoisDoStartTls) {
    // The account and password given here must match the EmailSuporte values written below.
    TSumidouroSmtp sink(QStringLiteral("manutencao@granja.local"), QStringLiteral("c0nta#smtp"));
    QString erro;
    ASSERT_TRUE(sink.Inicia(&erro)) << erro.toStdString();
    // Clears the static certificate path from a destructor because a failed ASSERT returns from
    // the test early; a plain line at the end would then be passed over and later tests would keep
    // this certificate.
    struct RestauraCA {
        ~RestauraCA() { TvdEmail::ArquivoCA.clear(); }
    } restaura;
    TvdEmail::ArquivoCA = sink.Certificado();
    // Server, account and recipient are complete before the form runs; the previous test leaves
    // them out and gets a log line in place of a mail.
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Servidor"), QStringLiteral("127.0.0.1"));
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Porta"), QString::number(sink.Porta()));
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Conta"), QStringLiteral("manutencao@granja.local"));
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Senha"), QStringLiteral("c0nta#smtp"));
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("EmailFalhaManutencao"), QStringLiteral("erros@vandorel.local"));
    DefineSituacao(QStringLiteral("N"), 60);

    TvdFormManutencao form;
    form.SetTipoBanco(TvdDBType::vddbtypeFirebird);
    auto* motor = static_cast<TvdManutencaoFirebird*>(form.Motor());
    ASSERT_NE(motor, nullptr);
    motor->programaGfix = FerramentaQueFalha();
    ASSERT_TRUE(form.MarcaManutencao(true));
    form.ExecutaManutencao();

    EXPECT_EQ(TvdManutencaoFirebirdBanco().LeFlag(Caminho()), QStringLiteral("N"));
    const auto mensagens = sink.Mensagens();
    // Fatal because first() follows. The log is printed on failure, as that is where a mail that
    // could not be sent leaves its reason.
    ASSERT_EQ(mensagens.size(), 1) << amb.LeArquivo(QStringLiteral("LogBackupRestoreFB.txt")).toStdString();
    const auto& m = mensagens.first();
    EXPECT_TRUE(m.tls);
    EXPECT_EQ(m.usuario, QStringLiteral("manutencao@granja.local"));
    EXPECT_EQ(m.para, QStringList{QStringLiteral("erros@vandorel.local")});
    EXPECT_EQ(m.assunto, QStringLiteral("Ocorreu falha no processo de manutenção Firebird."));
    EXPECT_TRUE(m.corpo.startsWith(QStringLiteral("Nome do produto: Mirel\r\n"))) << m.corpo.toStdString();
    // Lines are joined with CR LF, and the engine's general message comes directly under the
    // heading; the tool's own output is looked for separately.
    EXPECT_TRUE(m.corpo.contains(QStringLiteral("\r\nErro: \r\n") + TvdManutencaoFirebird::MsgErroRestauracao())) << m.corpo.toStdString();
    EXPECT_TRUE(m.corpo.contains(QStringLiteral("EXITING BEFORE COMPLETION")));
    // Searches the raw message, headers included, and ignores case so that a password written in
    // other capitals is found too.
    EXPECT_FALSE(QString::fromUtf8(m.bruta).contains(CredenciaisManutencao().senha, Qt::CaseInsensitive));
    EXPECT_FALSE(amb.LeArquivo(QStringLiteral("LogBackupRestoreFB.txt")).contains(QStringLiteral("c0nta#smtp")));
}

// A backup made moments ago serves as the safety copy before a conversion, with no new cycle. The
// file's made-up text shows where the copy came from, and the missing source shows that the backup
// is moved, not duplicated.
TEST_F(JanelaManutencao, CopiaAntesDaConversaoUsaOBackupRecente) {
    DefineSituacao(QStringLiteral("N"), 60);
    // An empty date counts as due, so the absence of a log below shows that the recent backup
    // decides here and not the date.
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao"), QString());
    amb.EscreveArquivo(QStringLiteral("BkpUltimaManutencao.fbk"), QStringLiteral("backup de agora"));
    EXPECT_TRUE(TuvdManutencao::CopiaSegurancaAntesConversao(QStringLiteral("BDAntesConversao.fbk")));
    EXPECT_EQ(amb.LeArquivo(QStringLiteral("BDAntesConversao.fbk")), QStringLiteral("backup de agora"));
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo(QStringLiteral("BkpUltimaManutencao.fbk"))));
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo(QStringLiteral("LogBackupRestoreFB.txt"))));  // no maintenance ran
}
