// Parlavo on the message broker of the tests (ActiveMQ, STOMP over TLS, started once for the
// suite) with the FTP server of the tests: the notice of an upload and its answer, the reply wait,
// the synchronisation query of operation 0, the client's frames as the other side reads them, and
// the synchronisation loop from the export window to the next differential export.
#include "central/TfmrFormExportaVandorel.h"
#include "core/app/ComunicacaoParlavo.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/Usuarios.h"
#include "core/text/Mensagem.h"
#include "core/util/SistemaIni.h"
#include "programs/parlavo/ComVandorel.h"
#include "programs/parlavo/FilaComandos.h"
#include "programs/parlavo/TextosParlavo.h"
#include "programs/parlavo/TfvdComunVandorel.h"
#include "programs/parlavo/UploadFtp.h"
#include "registrations/CadLote.h"
#include "support/AmbienteTeste.h"
#include "support/ParLocal.h"
#include "support/RebanhoTeste.h"
#include "support/RestauraAplicacao.h"
#include "ui/controls/TvdBitBtn.h"
#include "tests/programs/parlavo/ProcessoParlavo.h"

#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Exchanges real messages and files with a broker and two FTP servers shared by the suite, one of
// them slow. In one direction Parlavo uploads a file and sends a notice, which the tests read back
// from the broker and compare with the file on the server. In the other, a confirmation is
// published on mirel.sync, and operation 0 fetches it into the SyncKestra section of the ini file.
// The servers outlive a test, so each test has its own serial number to find its notices by, and
// SetUp puts the broker's answer back. The last test joins both directions.
QJsonObject cabecalhos(const QJsonObject& aviso) { return aviso.value("cabecalhos").toObject(); }

class ParlavoMensageria : public ::testing::Test {
protected:
    static QString indisponivel() {
        // The first reason found is enough, as the fixture needs both the broker and the FTP
        // servers. An empty text means that both can run.
        QString m = TBrokerLocal::Indisponivel();
        if (m.isEmpty()) m = TServidorFtpLocal::Indisponivel();
        return m;
    }
    static void SetUpTestSuite() {
        if (!indisponivel().isEmpty()) return;
        s_broker = std::make_unique<TBrokerLocal>();
        s_ftp = std::make_unique<TServidorFtpLocal>();
        s_ftpLento = std::make_unique<TServidorFtpLocal>(TServidorFtpLocal::TOpcoes{true, true, 400000});
        // The first start that fails leaves its reason in s_erro and stops the chain. Dropping
        // s_broker is the sign SetUp looks for, even when an FTP server was the one to fail.
        if (!s_broker->Inicia(&s_erro) || !s_broker->IniciaRespondedor(&s_erro) || !s_ftp->Inicia(&s_erro) || !s_ftpLento->Inicia(&s_erro))
            s_broker.reset();
    }
    static void TearDownTestSuite() {
        s_broker.reset();
        s_ftp.reset();
        s_ftpLento.reset();
    }
    void SetUp() override {
        if (const QString m = indisponivel(); !m.isEmpty()) GTEST_SKIP() << m.toStdString();
        // A null broker here means that something was available but did not start, which is a
        // failure and not a reason to skip.
        ASSERT_TRUE(s_broker) << s_erro.toStdString();
        apontaFtp(*s_ftp);
        GravaIniSistema("Servidores", "Mensageria", QStringLiteral("127.0.0.1:%1").arg(s_broker->Porta()));
        GravaIniSistema("MensageriaVandorel", "Usuario", s_broker->Usuario());
        ASSERT_TRUE(GravaSenhaMensageria(s_broker->Senha()));
        GravaIniSistema("MensageriaVandorel", "CertificadoCA", s_broker->Certificado());
        // A short interval between the ticks of the reply wait keeps the tests quick. Tests that
        // count or hold back the ticks write their own value over it.
        GravaIniSistema("MensageriaVandorel", "IntervaloResposta", "200");
        GravaIniSistema("MensageriaVandorel", "TempoRecebimento", "1500");
        // A test may have changed or switched off the answer, and the broker keeps that setting,
        // so it is put back before each test.
        s_broker->DefineResposta("FILE_TRANSFER_SUCCESS", 0);
        // The counter is static, so the numbers go on through the suite (S1, S2 and so on) and no
        // two tests share one.
        serie = QStringLiteral("S%1").arg(++s_numero);
    }
    // Writes all the settings of one server together, since address, password and certificate must
    // belong to the same one. A test may call it again to change server, but before its upload
    // starts.
    void apontaFtp(const TServidorFtpLocal& ftp) {
        GravaIniSistema("Servidores", "FTP", QStringLiteral("127.0.0.1:%1").arg(ftp.Porta()));
        GravaIniSistema("FTPVandorel", "Usuario", ftp.Usuario());
        ASSERT_TRUE(GravaSenhaFtpVandorel(ftp.Senha()));
        GravaIniSistema("FTPVandorel", "CertificadoCA", ftp.Certificado());
    }
    QString escreve(const QString& nome, qint64 bytes) {
        QDir().mkpath(QFileInfo(amb.Arquivo(nome)).absolutePath());
        QFile f(amb.Arquivo(nome));
        f.open(QIODevice::WriteOnly);
        QByteArray b(bytes, Qt::Uninitialized);
        // The content repeats the letters a to w: byte 22 is 'w' and byte 23 is 'a' again. Unlike
        // a file of one repeated byte, it changes its digest if parts are swapped.
        for (qint64 i = 0; i < bytes; ++i) b[i] = char('a' + i % 23);
        f.write(b);
        // The file is closed, and so written out in full, when f is destroyed on the way out; the
        // caller gets a path that is ready to upload.
        return amb.Arquivo(nome);
    }
    // The notices of this test's serial number.
    QList<QJsonObject> avisos() const {
        // The broker's list spans the whole suite, so the notices of earlier tests are left out by
        // serial number.
        QList<QJsonObject> r;
        for (const QJsonObject& a : s_broker->Avisos())
            if (cabecalhos(a).value("nuserie").toString() == serie) r << a;
        return r;
    }
    QString log() const { return LeTexto(amb.Arquivo("LogParlavo.txt")); }
    // Operation 1 whose notice gets no usable answer: 51 ticks, then "10060".
    void esperaSemResposta();

    static inline std::unique_ptr<TBrokerLocal> s_broker;
    static inline std::unique_ptr<TServidorFtpLocal> s_ftp, s_ftpLento;
    static inline QString s_erro;
    static inline int s_numero = 0;
    TAmbienteTeste amb;
    QString serie;
    QString erro;
};

TEST_F(ParlavoMensageria, AvisoDoEnvioConfirmadoDepoisDeTresSegundos) {
    // The answer comes three seconds after the notice, so at the 200 ms interval several ticks
    // find nothing before one finds it.
    s_broker->DefineResposta("FILE_TRANSFER_SUCCESS", 3.0);
    const QString arquivo = escreve("saida/arquivo.vdr", 40000);
    TProcessoParlavo p(amb.Pasta());
    ASSERT_TRUE(p.Inicia({"1", serie, "3", "/", arquivo, "arquivo.vdr", "TRUE", "FALSE", "{G-1}"}));
    // The wait is for the log line and not for the end of the process, which stays open for its
    // closing countdown.
    ASSERT_TRUE(EsperaAte([&] { return log().contains("Resultado:"); }, 60000)) << p.Saida().toStdString();
    EXPECT_TRUE(log().contains("Resultado: FILE_TRANSFER_SUCCESS [Arquivo enviado com SUCESSO.]")) << log().toStdString();
    const QList<QJsonObject> lista = avisos();
    ASSERT_EQ(lista.size(), 1);
    const QJsonObject h = cabecalhos(lista[0]);
    EXPECT_EQ(lista[0].value("corpo").toString(), QStringLiteral("Arquivo de exportação VDR enviado via FTP"));
    EXPECT_EQ(h.value("correlation-id").toString(), serie);
    EXPECT_EQ(h.value("nucomputador").toString(), "3");
    EXPECT_EQ(h.value("src-path").toString(), "/mirel_vdr/");
    EXPECT_EQ(h.value("dest-path").toString(), "/");
    // ActiveMQ takes a STOMP message with a content-length as bytes and one without it as text, so
    // the header must be absent.
    EXPECT_FALSE(h.contains("content-length")) << "uma mensagem de texto";
    const QString nome = h.value("filename").toString();
    EXPECT_TRUE(QRegularExpression("^\\d{6}_arquivo\\.vdr$").match(nome).hasMatch()) << nome.toStdString();
    // The time prefix is set by the process and unknown to the test, so the name is taken from the
    // notice and looked up on the server.
    EXPECT_TRUE(QFileInfo::exists(s_ftp->Raiz() + "/mirel_vdr/" + nome)) << "o nome do aviso é o do arquivo enviado";
    QProcess md5sum;
    md5sum.start("md5sum", {arquivo});
    ASSERT_TRUE(md5sum.waitForFinished(10000));
    // md5sum prints 32 hex digits in lower case and then the file name. The header holds the
    // digits in upper case, so the output is cut and converted.
    EXPECT_EQ(h.value("md5").toString(), QString::fromLatin1(md5sum.readAll().left(32)).toUpper());
    EXPECT_TRUE(p.Rodando()) << "a contagem de fechamento corre";
}

TEST_F(ParlavoMensageria, SemRespostaSao51Tiques) {
    s_broker->DefineResposta({}, 0, false);
    esperaSemResposta();
}

TEST_F(ParlavoMensageria, RespostaSemStatusContinuaEsperando) {
    // An answer does arrive, but without a status. It has to count as no answer, with the same 51
    // ticks as silence.
    s_broker->DefineResposta("", 0);
    esperaSemResposta();
}

void ParlavoMensageria::esperaSemResposta() {
    // At 40 ms a tick, 51 ticks take about two seconds, against more than ten at the 200 ms of
    // SetUp.
    GravaIniSistema("MensageriaVandorel", "IntervaloResposta", "40");
    InicializaConstMensagens(0);
    // The window runs inside the test and not as a process, because the ticks are counted on its
    // own timer.
    TfvdComunVandorel tela;
    tela.DefineAoEncerrar([] {});
    int tiques = 0;
    // Connected before the run, so that the first tick is counted too.
    QObject::connect(tela.timerWaitResponse, &QTimer::timeout, [&] { ++tiques; });
    tela.InicializaParametros(TComandoParlavo::DosArgumentos({"1", serie, "3", "/", escreve("a.vdr", 1000), "a.vdr", "TRUE", "FALSE", " "}));
    tela.RealizaProcessoComunicacaoVandorel();
    // The run returns with the reply wait still open. The rest happens in timer ticks, which need
    // the event loop run below.
    EXPECT_TRUE(tela.AguardandoResposta());
    EXPECT_TRUE(EsperaAte([&] {
        QCoreApplication::processEvents();
        return !tela.AguardandoResposta();
    }, 20000));
    // The wait starts with 50 attempts, so the window gives up on the tick after the last of them.
    EXPECT_EQ(tiques, 51);
    EXPECT_TRUE(log().contains("Resultado: 10060 [Arquivo enviado.]")) << log().toStdString();
    EXPECT_EQ(tela.lbStatus->text(), QStringLiteral("Arquivo enviado."));
    // Waiting does not send the notice again: one upload gives one notice, however many ticks
    // pass.
    EXPECT_EQ(avisos().size(), 1);
}

TEST_F(ParlavoMensageria, BrokerParadoDaOArquivoEnviadoSemConfirmacao) {
    // Replaces the address written by SetUp with a port nobody listens on. The FTP server stays
    // reachable, so just the notice fails.
    GravaIniSistema("Servidores", "Mensageria", QStringLiteral("127.0.0.1:%1").arg(TParLocal::PortaLivre()));
    TProcessoParlavo p(amb.Pasta());
    ASSERT_TRUE(p.Inicia({"2", serie, "3", "/", escreve("copia.fbk", 5000), "copia.fbk", "TRUE", "TRUE", " "}));
    ASSERT_TRUE(EsperaAte([&] { return log().contains("Resultado:"); }, 60000));
    EXPECT_TRUE(log().contains("10061")) << log().toStdString();
    // A notice that cannot be sent does not turn the upload into an error: the text says the file
    // was sent, without confirmation.
    EXPECT_TRUE(log().contains("[Arquivo enviado.]")) << log().toStdString();
    EXPECT_EQ(QDir(s_ftp->Raiz() + "/mirel_backup").entryList({"*_copia.fbk"}).size(), 1);
}

TEST_F(ParlavoMensageria, ConsultaGravaAConfirmacaoDaGranja) {
    const QString guid = "{" + serie + "-A}", outra = "{" + serie + "-B}";
    // The other farm's message goes first, so a query that took whatever is at the head of the
    // queue would pick the wrong one.
    ASSERT_TRUE(s_broker->Publica("mirel.sync", {"farmGuid=" + outra, "logDateTime=2024-01-01T08:00:00"}, {}, &erro)) << erro.toStdString();
    ASSERT_TRUE(s_broker->Publica("mirel.sync", {"farmGuid=" + guid, "logDateTime=2024-03-05T14:20:00"}, {}, &erro)) << erro.toStdString();
    // The ini file keeps whole seconds. A start at 10:00:00.700 and a stored 10:00:00 would
    // compare as earlier, so one second is taken off.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    TProcessoParlavo p(amb.Pasta());
    ASSERT_TRUE(p.Inicia({"0", serie, "3", "/", " ", " ", "TRUE", "FALSE", guid}));
    ASSERT_TRUE(p.EsperaFim(60000)) << "a operação 0 termina sozinha";
    EXPECT_EQ(p.CodigoSaida(), 0);
    // The broker's ISO time is stored as dd/MM/yyyy, under the farm's own GUID as the key.
    EXPECT_EQ(LeIni(amb.Pasta(), "SyncKestra", guid), "05/03/2024 14:20:00") << log().toStdString();
    const QDateTime confirmada = QDateTime::fromString(LeIni(amb.Pasta(), "SyncKestra", "DataConfirmacao"), "dd/MM/yyyy HH:mm:ss");
    EXPECT_TRUE(confirmada >= antes && confirmada <= QDateTime::currentDateTime());
    EXPECT_TRUE(LeIni(amb.Pasta(), "SyncKestra", outra).isEmpty());
    // The other farm's confirmation stays on the queue.
    const QList<QJsonObject> resto = s_broker->Le("mirel.sync");
    QStringList guids;
    for (const QJsonObject& m : resto) guids << cabecalhos(m).value("farmGuid").toString();
    // Finding the other farm's message proves that the queue was really read, so the missing one
    // below was taken and not overlooked.
    EXPECT_TRUE(guids.contains(outra));
    EXPECT_FALSE(guids.contains(guid));
}

TEST_F(ParlavoMensageria, DuasConfirmacoesAPrimeiraETomadaASegundaFica) {
    const QString guid = "{" + serie + "'X}";  // an apostrophe stays inside the quoted selector
    ASSERT_TRUE(s_broker->Publica("mirel.sync", {"farmGuid=" + guid, "logDateTime=2024-03-05T14:20:00"}, {}, &erro)) << erro.toStdString();
    ASSERT_TRUE(s_broker->Publica("mirel.sync", {"farmGuid=" + guid, "logDateTime=2024-03-06T09:10:11"}, {}, &erro)) << erro.toStdString();
    TProcessoParlavo p(amb.Pasta());
    ASSERT_TRUE(p.Inicia({"0", serie, "3", "/", " ", " ", "TRUE", "FALSE", guid}));
    ASSERT_TRUE(p.EsperaFim(60000));
    // One run takes one confirmation, the earlier one, even though a later one was waiting.
    EXPECT_EQ(LeIni(amb.Pasta(), "SyncKestra", guid), "05/03/2024 14:20:00") << log().toStdString();
    const QList<QJsonObject> resto = s_broker->Le("mirel.sync");
    QStringList datas;
    for (const QJsonObject& m : resto)
        if (cabecalhos(m).value("farmGuid").toString() == guid) datas << cabecalhos(m).value("logDateTime").toString();
    EXPECT_EQ(datas, QStringList{"2024-03-06T09:10:11"});
}

TEST_F(ParlavoMensageria, SemConfirmacaoOuIlegivelNadaEGravado) {
    const QString guid = "{" + serie + "}";
    TProcessoParlavo vazio(amb.Pasta());
    // The first run finds no message for this farm. DataConfirmacao staying empty shows that the
    // query alone does not count as a confirmation.
    ASSERT_TRUE(vazio.Inicia({"0", serie, "3", "/", " ", " ", "TRUE", "FALSE", guid}));
    ASSERT_TRUE(vazio.EsperaFim(60000));
    EXPECT_TRUE(LeIni(amb.Pasta(), "SyncKestra", "DataConfirmacao").isEmpty());
    ASSERT_TRUE(s_broker->Publica("mirel.sync", {"farmGuid=" + guid, "logDateTime=ontem à tarde"}, {}, &erro)) << erro.toStdString();
    TProcessoParlavo ilegivel(amb.Pasta());
    ASSERT_TRUE(ilegivel.Inicia({"0", serie, "3", "/", " ", " ", "TRUE", "FALSE", guid}));
    ASSERT_TRUE(ilegivel.EsperaFim(60000));
    // An unreadable time must leave both keys empty. A DataConfirmacao without the farm's time
    // would claim a confirmation that was not understood.
    EXPECT_TRUE(LeIni(amb.Pasta(), "SyncKestra", guid).isEmpty());
    EXPECT_TRUE(LeIni(amb.Pasta(), "SyncKestra", "DataConfirmacao").isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("sem data legível"))) << log().toStdString();
}

TEST_F(ParlavoMensageria, CabecalhosComDoisPontosEQuebraChegamInteiros) {
    const QString arquivo = escreve("r.vdr", 10);
    // The colon, the line break and the backslash all have a meaning in a STOMP header line and
    // must be escaped. Unescaped, the break would split one header into two lines.
    const QString serieEstranha = serie + ":12\n34\\x";
    oComVandorel c;
    ASSERT_TRUE(c.InicializaParametros("1", serieEstranha, "c:1\r", arquivo, "10:20:30 r.vdr", "/mirel_vdr/", "/", "{G}"));
    // The connection has to be open before the notice is sent. The class is used directly here,
    // without window or upload.
    ASSERT_NO_THROW(c.CreateConnection());
    ASSERT_NO_THROW(c.EnviaMensagemVandorel(false, nullptr));
    QJsonObject h;
    ASSERT_TRUE(EsperaAte([&] {
        // avisos() filters by serie and would not find this notice, whose serial number is the
        // altered one, so the whole list is searched.
        for (const QJsonObject& a : s_broker->Avisos())
            if (cabecalhos(a).value("nuserie").toString() == serieEstranha) h = cabecalhos(a);
        return !h.isEmpty();
    }, 20000));
    EXPECT_EQ(h.value("nucomputador").toString(), "c:1");  // the values go trimmed
    EXPECT_EQ(h.value("filename").toString(), "10:20:30 r.vdr");
    EXPECT_EQ(h.value("correlation-id").toString(), serieEstranha);
}

TEST_F(ParlavoMensageria, SegundoAvisoNoMesmoProcessoComecaDoZero) {
    // The first answer arrives while the queued backup uploads; the backup's wait starts afresh.
    apontaFtp(*s_ftpLento);
    // With ten seconds between ticks, the reply wait has time for neither using up the first
    // answer nor lowering the count before the test reads them.
    GravaIniSistema("MensageriaVandorel", "IntervaloResposta", "10000");
    QDir().mkpath(PastaFila());
    QFile copia(PastaFila() + "copia.fbk");
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write(QByteArray(900000, 'c'));
    copia.close();
    // Queued before the first command runs, with its file already in the queue folder, so the
    // window finds it as soon as it looks.
    ASSERT_TRUE(addFile_INI("comunica", QStringLiteral("2;%1;3;/;%2;copia.fbk;TRUE;FALSE; ;").arg(serie, PastaFila() + "copia.fbk")));
    InicializaConstMensagens(0);
    TfvdComunVandorel tela;
    tela.DefineAoEncerrar([] {});
    // The starting values mark what has not been read yet: "x" differs from the empty text
    // expected, and -1 from a real count.
    QString durante, depois = "x";
    int tentativas = -1;
    bool trocou = false;
    QTimer espia;
    QObject::connect(&espia, &QTimer::timeout, [&] {
        const int n = int(avisos().size());
        // The change has to come after the first notice, which needs its answer, and before the
        // second. The slow upload of 900000 bytes gives the time for it.
        if (n >= 1 && !trocou) {
            s_broker->DefineResposta({}, 0, false);  // the backup's notice gets no answer
            trocou = true;
        }
        // One notice sent and operation 2 current means that the backup is being uploaded, and the
        // text seen now is the answer to the first file.
        if (n == 1 && tela.Parametros().operacao == 2 && durante.isEmpty()) durante = tela.TextoResposta();
        // Read once, as soon as the second notice is out: the old answer must be gone and the
        // count back at 50.
        if (n == 2 && tentativas < 0) {
            depois = tela.TextoResposta();
            tentativas = tela.TentativasResposta();
        }
    });
    // The run handles events while it uploads, so this timer fires during the call below as well
    // as in the wait after it.
    espia.start(20);
    tela.InicializaParametros(TComandoParlavo::DosArgumentos({"1", serie, "3", "/", escreve("a.vdr", 1000), "a.vdr", "TRUE", "FALSE", " "}));
    tela.RealizaProcessoComunicacaoVandorel();
    EXPECT_TRUE(EsperaAte([&] {
        QCoreApplication::processEvents();
        return tentativas >= 0;
    }, 20000));
    EXPECT_EQ(durante, "FILE_TRANSFER_SUCCESS") << "a resposta do primeiro aviso chegou durante o envio da cópia";
    EXPECT_EQ(depois, "");
    EXPECT_EQ(tentativas, 50);
    EXPECT_EQ(tela.Parametros().operacao, 2);
}

// The synchronisation loop on the herd fixture, with the real Parlavo started as the main program
// starts it: the export window hands over the farm's document and archive, the maker's side
// confirms the notice and publishes a confirmation at the time of a change-log entry, the
// confirmations fetched after login bring that time into Sistema.ini, and the next differential
// export sends only the lot changed after it.
TEST_F(ParlavoMensageria, LacoDeSincronizacaoAteAExportacaoDiferencial) {
    TRestauraAplicacao restaura;
    TRebanhoTeste r(amb);
    serie = QStringLiteral("79%1").arg(s_numero);  // the exporter takes only a numeric serial
    TvdConnection& c = r.Conexao();
    const QString guid = QStringLiteral("{LACO-%1}").arg(serie);
    // The flag is cleared on all farms first, so that farm 1 alone has it and the export has a
    // single farm to deal with.
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flParticipaRanking = 'N'"));
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flParticipaRanking = 'S', nmEmpresa = 'GRANJA LACO', GUID = %1 WHERE cdEmpresa = 1")
                  .arg(TextoSQL(guid)));
    r.Executa(QStringLiteral("UPDATE emrConfig SET nuSerie = %1").arg(TextoSQL(serie)));
    vdAplicacao.SetSistema(QStringLiteral("10"));
    // Both lots with pigs in them since twenty days ago (a lot goes out with its first entry).
    for (int lote : {1, 2})
        r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdLote, cdFase, dtEntrada) VALUES (%1, %2, 3, %3)")
                      .arg(900 + lote)
                      .arg(lote)
                      .arg(TextoSQL(QDate::currentDate().addDays(-20).toString(Qt::ISODate))));
    // Both lots registered two hours ago; lot 2 changed an hour ago: the time the maker will confirm.
    const QDateTime entrada = QDateTime::currentDateTime().addSecs(-7200);
    // Two hours ago plus 3600 s is one hour ago: later than both registrations and earlier than
    // the rename made further down.
    const QDateTime confirmada = entrada.addSecs(3600);
    for (const char* lote : {"1", "2"})
        c.ExecutaComando(SQLGravaLog("1", {}, {}, QString::fromLatin1(lote), "emrLote", "TfmrCadLote", "I", "0", entrada));
    // Written last, so the highest cdLog read next belongs to this change of lot 2, the one the
    // confirmation must lead back to.
    c.ExecutaComando(SQLGravaLog("1", {}, {}, "2", "emrLote", "TfmrCadLote", "A", "0", confirmada));
    QSqlQuery q = c.Executa(QStringLiteral("SELECT MAX(cdLog) FROM evdLog"));
    ASSERT_TRUE(q.next());
    const int logConfirmado = q.value(0).toInt();

    // Parlavo as the main program starts it, each process the test's to end.
    std::vector<std::unique_ptr<TProcessoPrograma>> processos;
    // The processes are kept in processos because they must outlive the call that starts them. The
    // commands are recorded beside them so that their arguments can be checked.
    QList<Parlavo::TComando> comandos;
    QStringList mensagens;
    // The hooks set below are global and hold references to this test's locals. This object is
    // declared after those locals and so is destroyed before them, which removes the hooks in time
    // even when an ASSERT leaves the test early.
    struct TRestaura {
        ~TRestaura() {
            Parlavo::DefineIniciador({});
            Parlavo::DefinePastaPrograma({});
            TfmrFormExportaVandorel::DefineConectadoInternet({});
            DefineRespostaMensagens({});
        }
    } restauraGlobais;
    Parlavo::DefinePastaPrograma(QFileInfo(ExecutavelParlavo()).absolutePath());
    // Takes the place of the normal start: it records the command and runs the real program on the
    // test's data folder.
    Parlavo::DefineIniciador([&](const Parlavo::TComando& k) {
        comandos << k;
        processos.push_back(std::make_unique<TProcessoPrograma>(k.programa, amb.Pasta()));
        return processos.back()->Inicia(k.argumentos);
    });
    TfmrFormExportaVandorel::DefineConectadoInternet([] { return true; });
    // Answers each message with 1 and keeps its text, so no dialog holds up the export and the
    // texts can be compared.
    DefineRespostaMensagens([&](TvdMsgType, const QString& texto) {
        mensagens << texto;
        return 1;
    });
    const auto terminaram = [&] {
        // Looks at each process for 10 ms at most and leaves the repeating to EsperaAte, so that
        // the time limit is set in one place. processos is not emptied between steps, so the
        // processes of the export count too.
        for (const auto& p : processos)
            if (!p->EsperaFim(10)) return false;
        return true;
    };
    const QString sync = s_ftp->Raiz() + QStringLiteral("/mirel_sync/");
    const QString vdr = s_ftp->Raiz() + QStringLiteral("/mirel_vdr/");
    // One run of the export window, synchronising through the internet; the document it sent.
    // What the maker received from one run: the document and the lines of the archive's record file.
    struct TRecebido {
        QString documento;
        QStringList registros;
    };
    // aviso is the number of notices already sent by earlier runs: 0 for the first call and 1 for
    // the second. Failures use ADD_FAILURE and return an empty result, because an ASSERT cannot be
    // used in a function that returns a value.
    const auto exporta = [&](int aviso) -> TRecebido {
        comandos.clear();
        mensagens.clear();
        TfmrFormExportaVandorel j;
        // The window is a local variable, so closing it must not delete it.
        j.setAttribute(Qt::WA_DeleteOnClose, false);
        j.show();
        EXPECT_TRUE(j.rbSincronizar->isChecked());
        EXPECT_TRUE(j.rbInternet->isChecked());
        j.btConfirmar->click();
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Exportação finalizada com sucesso")});
        // Two commands are expected, the document and then the archive. The lines below index
        // both, so any other number ends the run here.
        if (comandos.size() != 2) {
            ADD_FAILURE() << comandos.size() << " comandos";
            return {};
        }
        // Both names refer into comandos, so the list must not change until this lambda returns.
        const QStringList& xml = comandos[0].argumentos;
        const QStringList& zip = comandos[1].argumentos;
        EXPECT_EQ(comandos[0].programa, ExecutavelParlavo());
        EXPECT_EQ(xml.value(0), QStringLiteral("3"));
        EXPECT_EQ(zip.value(0), QStringLiteral("1"));
        for (const QStringList& a : {xml, zip}) {
            EXPECT_EQ(a.value(1), serie);
            EXPECT_EQ(a.value(8), guid);
        }
        // Uploaded, announced and confirmed. Parlavo removes each file once its steps are over; the
        // two commands may run in either order (the first process to start takes the other's
        // command, its file moved into the queue folder).
        EXPECT_TRUE(EsperaAte(
            [&] {
                // The log keeps the lines of earlier runs, so the second run has to wait for two
                // success lines. A count of at least one would be met at once by the first run's
                // line.
                return !QFileInfo::exists(xml.value(4)) && !QFileInfo::exists(zip.value(4)) &&
                       QDir(PastaFila()).entryList({QStringLiteral("*.XML"), QStringLiteral("*.vdr")}, QDir::Files).isEmpty() &&
                       log().count(QStringLiteral("Resultado: FILE_TRANSFER_SUCCESS [Arquivo enviado com SUCESSO.]")) > aviso;
            },
            60000))
            << log().toStdString();
        const QList<QJsonObject> lista = avisos();
        const QStringList documentos = ArquivosRecebidos(sync, xml.value(5));
        // A run adds exactly one notice, that of the archive; the document is uploaded without
        // one.
        if (lista.size() != aviso + 1 || documentos.size() != 1) {
            ADD_FAILURE() << lista.size() << " avisos, " << documentos.size() << " documentos\n" << log().toStdString();
            return {};
        }
        // With aviso earlier notices in the list, index aviso is the one this run added.
        const QJsonObject h = cabecalhos(lista[aviso]);
        EXPECT_EQ(lista[aviso].value("corpo").toString(), QStringLiteral("Arquivo de exportação VDR enviado via FTP"));
        EXPECT_EQ(h.value("src-path").toString(), QStringLiteral("/mirel_vdr/"));
        const QString arquivo = h.value("filename").toString();
        // The file named in the notice must be the one copy on the server that ends in the
        // archive's name, which also rules out a double upload.
        EXPECT_EQ(ArquivosRecebidos(vdr, zip.value(5)), QStringList{arquivo});
        QProcess unzip;
        // With -p, unzip writes the content alone to its output, without file names, so the output
        // can be split straight into records.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), vdr + arquivo});
        EXPECT_TRUE(unzip.waitForFinished(20000));
        return {LeTexto(sync + documentos.first()), QString::fromUtf8(unzip.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)};
    };

    // Nothing has been confirmed for this farm yet, so the first export carries both lots.
    const TRecebido primeiro = exporta(0);
    EXPECT_TRUE(primeiro.documento.contains(QStringLiteral("<guidGranja>") + guid + QStringLiteral("</guidGranja>")))
        << primeiro.documento.toStdString();
    for (const char* lote : {"LOTE 1", "LOTE 2"}) {
        EXPECT_TRUE(primeiro.documento.contains(QStringLiteral("<nmLote>%1</nmLote>").arg(QLatin1String(lote)))) << lote;
        // filter looks for plain text here, so each ^ is the field separator of the record and not
        // an anchor. With both separators, "LOTE 1" cannot match part of a longer name.
        EXPECT_EQ(primeiro.registros.filter(QStringLiteral("^%1^").arg(QLatin1String(lote))).size(), 1) << lote;
    }
    EXPECT_FALSE(LeIni(amb.Pasta(), "SyncKestra", "DataSync").isEmpty()) << "o documento foi enviado";

    // The maker confirms up to the change of lot 2; the login fetches the confirmations.
    ASSERT_TRUE(s_broker->Publica("mirel.sync", {"farmGuid=" + guid, "logDateTime=" + confirmada.toString(Qt::ISODate)}, {}, &erro))
        << erro.toStdString();
    // Emptied so that the loop below sees the queries alone and not the two commands of the
    // export.
    comandos.clear();
    QStringList granjas;
    for (QSqlQuery g = c.Executa(QStringLiteral("SELECT cdEmpresa FROM emrEmpresa")); g.next();) granjas << g.value(0).toString();
    // One query is started per farm in the table, whether or not it takes part, so the result is
    // compared with the number of rows.
    EXPECT_EQ(Parlavo::BuscaConfirmacoesSincronizacao(c, Parlavo::InstalacaoDoBanco(&c), [] { return true; }), granjas.size());
    QStringList guids;
    for (const Parlavo::TComando& k : comandos) {
        EXPECT_EQ(k.argumentos.value(0), QStringLiteral("0"));
        guids << k.argumentos.value(8);
    }
    EXPECT_TRUE(guids.contains(guid)) << guids.join(' ').toStdString();
    // The limit is longer than the 61.7 s closing countdown, which a process left over from the
    // export may still be running.
    ASSERT_TRUE(EsperaAte(terminaram, 90000)) << "o Parlavo termina depois das consultas\n" << log().toStdString();
    EXPECT_EQ(LeIni(amb.Pasta(), "SyncKestra", guid), confirmada.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))) << log().toStdString();
    // The confirmed time leads back to the log entry of lot 2's change. The next export starts
    // after that entry.
    EXPECT_EQ(Parlavo::RetornaUltimoLogSincronizado(c, QStringLiteral("1")), logConfirmado);

    // Lot 1 renamed as the lot form saves it: the row, then its log entry.
    {
        // The row and its log entry are written in one transaction, because the differential
        // export finds a changed lot through the log.
        TEscopoTransacao t(c);
        TLote lote;
        lote.cdEmpresa = QStringLiteral("1");
        lote.nmLote = QStringLiteral("LOTE 1 RENOMEADO");
        GravaLote(c, QLatin1Char('A'), QStringLiteral("1"), lote);
        QString info, guidLote;
        // Fills info and guidLote, which the log entry needs, so it has to run before GravaLog.
        RetornaGuidRegistro(c, QStringLiteral("emrLote"), info, guidLote, QStringLiteral("1"), QStringLiteral("cdLote"));
        GravaLog(c, QStringLiteral("1"), info, guidLote, QStringLiteral("1"), QStringLiteral("emrLote"), QStringLiteral("TfmrCadLote"),
                 QStringLiteral("A"), QStringLiteral("0"));
        t.Commit();
    }
    // One notice was sent by the first export, and the queries since then send none, so the count
    // passed is 1.
    const TRecebido segundo = exporta(1);
    // The document holds the lots' block alone, with lot 1 as an update.
    QStringList blocos;
    // Finds opening tags alone on a line with exactly eight spaces before them. Closing tags fail
    // on the slash. The $ matches before the line feed, so a carriage return left there has to be
    // allowed for.
    const QRegularExpression bloco(QStringLiteral("^ {8}<(\\w+)>\r?$"), QRegularExpression::MultilineOption);
    for (auto m = bloco.globalMatch(segundo.documento); m.hasNext();) blocos << m.next().captured(1);
    EXPECT_EQ(blocos, QStringList{QStringLiteral("lotes")}) << segundo.documento.toStdString();
    // Lot 2 is absent because its last change is the confirmed one: the limit itself is not sent
    // again.
    EXPECT_EQ(segundo.documento.count(QStringLiteral("<lote>")), 1) << segundo.documento.toStdString();
    EXPECT_TRUE(segundo.documento.contains(QStringLiteral("<nmLote>LOTE 1 RENOMEADO</nmLote>"))) << segundo.documento.toStdString();
    EXPECT_TRUE(segundo.documento.contains(QStringLiteral("<operacao>U</operacao>")));
    // The record file: the header of a differential export, lot 1 and the trailer.
    ASSERT_EQ(segundo.registros.size(), 3) << segundo.registros.join('\n').toStdString();
    // The first record marks the file as differential, so the receiver can tell it from a full
    // export.
    EXPECT_TRUE(segundo.registros[0].contains(QStringLiteral("#DIFF#"))) << segundo.registros[0].toStdString();
    EXPECT_TRUE(segundo.registros[1].startsWith(QStringLiteral("1^%1-1^1^").arg(serie))) << segundo.registros[1].toStdString();
    EXPECT_TRUE(segundo.registros[1].contains(QStringLiteral("^LOTE 1 RENOMEADO^"))) << segundo.registros[1].toStdString();
    // The 3 equals the size asserted above, so the trailer's count takes in the header and the
    // trailer itself as well as the lot.
    EXPECT_EQ(segundo.registros[2], QStringLiteral("99^^3"));
}

}  // namespace
