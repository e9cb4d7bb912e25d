// Parlavo started for real (its command line, the single instance, the queue and the FTP upload)
// against the FTP server of the tests (vsftpd, explicit FTPS, a virtual user of the test's own).
#include "core/app/ComunicacaoParlavo.h"
#include "core/app/InstanciaUnica.h"
#include "core/util/SistemaIni.h"
#include "programs/parlavo/FilaComandos.h"
#include "programs/parlavo/UploadFtp.h"
#include "support/AmbienteTeste.h"
#include "support/ParLocal.h"
#include "tests/programs/parlavo/ProcessoParlavo.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The fixed seed makes the bytes repeatable: the same n gives the same array on each run, and a
// shorter array is a prefix of a longer one. The loop fills every position, so the uninitialised
// buffer is never read.
QByteArray bytesAleatorios(qint64 n) {
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator g(42);
    for (qint64 i = 0; i < n; ++i) b[i] = char(g.bounded(256));
    return b;
}

// Creates missing parent folders, so tests can name paths such as saida/a.xml directly. The
// ASSERTs return only from this helper, not from the calling test. QFile closes on return, so the
// bytes are written out before a process is started.
void escreveBytes(const QString& arquivo, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A file that cannot be opened gives an empty array, so a comparison with non-empty data simply
// fails, and a polling lambda can call this before the file is there.
QByteArray leBytes(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One FTP server is shared by the suite, while each test gets its own fixture object and so its
// own amb. Files uploaded to s_ftp remain for later tests: a test that counts received files needs
// a remote name no other test sends there, or a server of its own.
class ParlavoProcessos : public ::testing::Test {
protected:
    // Leaves s_ftp null in two cases that SetUp tells apart: a server that is unavailable skips
    // the tests, while one that is available but does not start fails them with the text kept in
    // s_erro.
    static void SetUpTestSuite() {
        if (!TServidorFtpLocal::Indisponivel().isEmpty()) return;
        s_ftp = std::make_unique<TServidorFtpLocal>();
        QString erro;
        if (!s_ftp->Inicia(&erro)) {
            s_erro = erro;
            s_ftp.reset();
        }
    }
    static void TearDownTestSuite() { s_ftp.reset(); }
    void SetUp() override {
        if (const QString motivo = TServidorFtpLocal::Indisponivel(); !motivo.isEmpty()) GTEST_SKIP() << motivo.toStdString();
        ASSERT_TRUE(s_ftp) << s_erro.toStdString();
    }
    // Sistema.ini of the test's data folder pointed at a server.
    void apontaPara(quint16 porta, const QString& usuario, const QString& senha, const QString& certificado) {
        GravaIniSistema("Servidores", "FTP", QStringLiteral("127.0.0.1:%1").arg(porta));
        GravaIniSistema("FTPVandorel", "Usuario", usuario);
        // The password goes through its own function instead of GravaIniSistema. If it fails, the
        // ASSERT leaves only this helper, before the certificate is written, and the test carries
        // on with the failure recorded.
        ASSERT_TRUE(GravaSenhaFtpVandorel(senha));
        GravaIniSistema("FTPVandorel", "CertificadoCA", certificado);
    }
    void apontaPara(const TServidorFtpLocal& s) { apontaPara(s.Porta(), s.Usuario(), s.Senha(), s.Certificado()); }
    // Reads the file again on each call, so the waiting lambdas see lines added by the running
    // process.
    QString log() const { return LeTexto(amb.Arquivo("LogParlavo.txt")); }
    // The nine arguments are positional. The eighth is the flag that decides whether the local
    // file is deleted after sending, and the second comes back from the queue as nuSerieCliente. A
    // queued command holds the same nine fields in this order, separated by semicolons.
    QStringList argumentos(const QString& op, const QString& arquivo, const QString& remoto, const QString& apaga) const {
        return {op, "4711", "1", "/", arquivo, remoto, "TRUE", apaga, "{G-1}"};
    }

    static inline std::unique_ptr<TServidorFtpLocal> s_ftp;
    static inline QString s_erro;
    TAmbienteTeste amb;
};

TEST_F(ParlavoProcessos, SincronizacaoEnviadaFicaNaTela) {
    apontaPara(*s_ftp);
    const QByteArray dados = bytesAleatorios(3 * 1024 * 1024);
    escreveBytes(amb.Arquivo("saida/sinc.xml"), dados);
    // DataSync holds whole seconds, so a file synchronised at 12:00:05.900 is recorded as
    // 12:00:05, earlier than a start taken at 12:00:05.500. Moving the start back one second keeps
    // such a run inside the range.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    TProcessoParlavo p(amb.Pasta());
    ASSERT_TRUE(p.Inicia(argumentos("3", amb.Arquivo("saida/sinc.xml"), "sinc.xml", "TRUE")));
    const QString pasta = s_ftp->Raiz() + "/mirel_sync";
    // DataSync is the signal that the upload has finished: the received file is compared right
    // after it, with no further wait. The deletion of the local file may come later and is polled
    // separately.
    ASSERT_TRUE(EsperaAte([&] { return !LeIni(amb.Pasta(), "SyncKestra", "DataSync").isEmpty(); }, 60000)) << log().toStdString();
    const QStringList nomes = ArquivosRecebidos(pasta, "sinc.xml");
    ASSERT_EQ(nomes.size(), 1);
    EXPECT_EQ(leBytes(pasta + "/" + nomes[0]), dados);
    EXPECT_TRUE(EsperaAte([&] { return !QFileInfo::exists(amb.Arquivo("saida/sinc.xml")); }, 5000)) << "apagado: o indicador é TRUE";
    const QDateTime sinc = QDateTime::fromString(LeIni(amb.Pasta(), "SyncKestra", "DataSync"), "dd/MM/yyyy HH:mm:ss");
    EXPECT_TRUE(sinc >= antes && sinc <= QDateTime::currentDateTime()) << LeIni(amb.Pasta(), "SyncKestra", "DataSync").toStdString();
    EXPECT_EQ(LeIni(amb.Pasta(), "FTP", "FTPVandorelPassive"), "1");
    // No result and no countdown after a synchronisation: the window stays until it is closed.
    QThread::msleep(1500);
    EXPECT_TRUE(p.Rodando());
    EXPECT_FALSE(log().contains("Resultado:")) << log().toStdString();
}

TEST_F(ParlavoProcessos, ModoPassivoRecusadoVaiNoAtivo) {
    // The options are, in order, passive mode allowed, TLS offered and a transfer rate limit,
    // where 0 is used for the tests that need no slowing.
    TServidorFtpLocal semPassivo(TServidorFtpLocal::TOpcoes{false, true, 0});
    QString erro;
    ASSERT_TRUE(semPassivo.Inicia(&erro)) << erro.toStdString();
    apontaPara(semPassivo);
    escreveBytes(amb.Arquivo("sinc.xml"), bytesAleatorios(200000));
    TProcessoParlavo p(amb.Pasta());
    ASSERT_TRUE(p.Inicia(argumentos("3", amb.Arquivo("sinc.xml"), "sinc.xml", "FALSE")));
    ASSERT_TRUE(EsperaAte([&] { return !LeIni(amb.Pasta(), "SyncKestra", "DataSync").isEmpty(); }, 60000)) << log().toStdString();
    EXPECT_EQ(ArquivosRecebidos(semPassivo.Raiz() + "/mirel_sync", "sinc.xml").size(), 1);
    // The key holds the mode that got through: 1 for passive, as in the previous test, and 0 here,
    // after the fallback to active.
    EXPECT_EQ(LeIni(amb.Pasta(), "FTP", "FTPVandorelPassive"), "0");
    EXPECT_TRUE(QFileInfo::exists(amb.Arquivo("sinc.xml"))) << "o indicador FALSE mantém o arquivo";
}

TEST_F(ParlavoProcessos, TamanhoDiferenteNoServidorTentaDeNovo) {
    TServidorFtpTamanhoErrado falso;
    QString erro;
    ASSERT_TRUE(falso.Inicia(&erro)) << erro.toStdString();
    GravaIniSistema("Servidores", "FTP", QStringLiteral("127.0.0.1:%1").arg(falso.Porta()));
    GravaIniSistema("FTPVandorel", "CertificadoCA", falso.Certificado());
    escreveBytes(amb.Arquivo("sinc.xml"), bytesAleatorios(5000));
    TProcessoParlavo p(amb.Pasta());
    ASSERT_TRUE(p.Inicia(argumentos("3", amb.Arquivo("sinc.xml"), "sinc.xml", "TRUE")));
    // A failed command never writes DataSync, so the failure tests wait for the result line in the
    // log instead.
    ASSERT_TRUE(EsperaAte([&] { return log().contains("Resultado:"); }, 60000));
    EXPECT_TRUE(log().contains("Resultado: -100010 [Erro no envio do arquivo.]")) << log().toStdString();
    EXPECT_EQ(falso.Logins(), 2) << "a segunda tentativa, no outro modo";
    EXPECT_TRUE(LeIni(amb.Pasta(), "SyncKestra", "DataSync").isEmpty());
    // The mode is recorded on connecting, not on success: the file was refused both times and the
    // key still shows the second attempt's mode.
    EXPECT_EQ(LeIni(amb.Pasta(), "FTP", "FTPVandorelPassive"), "0") << "a segunda tentativa conectou no modo ativo";
}

TEST_F(ParlavoProcessos, ArquivoAusenteFalhaAsDuasTentativas) {
    apontaPara(*s_ftp);
    TProcessoParlavo p(amb.Pasta());
    // Neither the folder nor the file is created, so the open fails. The server settings are
    // valid, which leaves the missing file as the cause of the error.
    ASSERT_TRUE(p.Inicia(argumentos("3", amb.Arquivo("nao/existe.xml"), "existe.xml", "TRUE")));
    ASSERT_TRUE(EsperaAte([&] { return log().contains("Resultado:"); }, 60000));
    EXPECT_TRUE(log().contains(QStringLiteral("Resultado: Não foi possível abrir o arquivo \"%1\"").arg(amb.Arquivo("nao/existe.xml"))))
        << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("[Erro na comunicação.]")));
    EXPECT_TRUE(LeIni(amb.Pasta(), "SyncKestra", "DataSync").isEmpty());
}

TEST_F(ParlavoProcessos, ServidorQueNaoRespondeEsgotaOTempo) {
    QTcpServer mudo;  // accepts the connection (the system does) and never says a word
    // No port is given, so the system picks a free one, and serverPort() has a value only after
    // listen().
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    apontaPara(mudo.serverPort(), "x", "y", s_ftp->Certificado());
    GravaIniSistema("FTPVandorel", "TempoConexao", "2");
    escreveBytes(amb.Arquivo("sinc.xml"), "x");
    QElapsedTimer relogio;
    relogio.start();
    TProcessoParlavo p(amb.Pasta());
    ASSERT_TRUE(p.Inicia(argumentos("3", amb.Arquivo("sinc.xml"), "sinc.xml", "TRUE")));
    ASSERT_TRUE(EsperaAte([&] { return log().contains("Resultado:"); }, 30000));
    EXPECT_TRUE(log().contains("Resultado: -100003 [Envio não finalizado.]")) << log().toStdString();
    // The clock starts before the process does, so it covers startup plus two attempts of 2 s,
    // about 4 s of waiting. The limit of 20 s leaves room for a slow machine yet still shows that
    // TempoConexao was respected.
    EXPECT_LT(relogio.elapsed(), 20000) << "duas tentativas de 2 s";
}

TEST_F(ParlavoProcessos, ServidorSemTlsNaoRecebeASenha) {
    TServidorFtpLocal semTls(TServidorFtpLocal::TOpcoes{true, false, 0});
    QString erro;
    ASSERT_TRUE(semTls.Inicia(&erro)) << erro.toStdString();
    apontaPara(semTls);
    escreveBytes(amb.Arquivo("sinc.xml"), "dados");
    TProcessoParlavo p(amb.Pasta());
    ASSERT_TRUE(p.Inicia(argumentos("3", amb.Arquivo("sinc.xml"), "sinc.xml", "TRUE")));
    ASSERT_TRUE(EsperaAte([&] { return log().contains("Resultado:"); }, 60000));
    EXPECT_TRUE(log().contains("Resultado: -100003")) << log().toStdString();
    EXPECT_TRUE(ArquivosRecebidos(semTls.Raiz() + "/mirel_sync", "sinc.xml").isEmpty());
    EXPECT_FALSE(log().contains(semTls.Senha()));
    // The server's log lies beside its root folder, not inside it, hence the parent path.
    const QString conversa = LeTexto(QFileInfo(semTls.Raiz()).absolutePath() + "/vsftpd.log");
    // The opening quote ties the match to a command as the server logs it, so the word appearing
    // elsewhere in the log does not count.
    EXPECT_FALSE(conversa.contains("\"PASS")) << "a senha nunca sai sem TLS";
    EXPECT_FALSE(conversa.contains("\"USER")) << conversa.toStdString();
}

TEST_F(ParlavoProcessos, SegundaPartidaEntraNaFilaEAPrimeiraEnviaDepois) {
    // At 300000 bytes per second the 1200000 bytes of a.xml take about 4 s, long enough to start
    // the second process while the first is still sending.
    TServidorFtpLocal lento(TServidorFtpLocal::TOpcoes{true, true, 300000});
    QString erro;
    ASSERT_TRUE(lento.Inicia(&erro)) << erro.toStdString();
    apontaPara(lento);
    // With the fixed seed, b would be just the first 70000 bytes of a. The extra letter makes its
    // content distinct.
    const QByteArray a = bytesAleatorios(1200000), b = bytesAleatorios(70000).append("b");
    escreveBytes(amb.Arquivo("saida/a.xml"), a);
    escreveBytes(amb.Arquivo("saida/b.xml"), b);
    TProcessoParlavo primeiro(amb.Pasta());
    ASSERT_TRUE(primeiro.Inicia(argumentos("3", amb.Arquivo("saida/a.xml"), "a.xml", "TRUE")));
    const QString pasta = lento.Raiz() + "/mirel_sync";
    // Seeing a.xml on the server, even partly written, proves that the first process is already
    // running and busy. Starting the second one earlier could let it become the one that sends.
    ASSERT_TRUE(EsperaAte([&] { return !ArquivosRecebidos(pasta, "a.xml").isEmpty(); }, 30000)) << "o primeiro está enviando";
    TProcessoParlavo segundo(amb.Pasta());
    ASSERT_TRUE(segundo.Inicia(argumentos("3", amb.Arquivo("saida/b.xml"), "b.xml", "FALSE")));
    ASSERT_TRUE(segundo.EsperaFim(20000));
    EXPECT_EQ(segundo.CodigoSaida(), 0);
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo("saida/b.xml"))) << "o arquivo foi para a fila";
    EXPECT_EQ(leBytes(amb.Arquivo("comunica/b.xml")), b);
    const QString linhas = LeTexto(amb.Arquivo("comunica/comunica.ini"));
    // The queued line points to the copy in comunica, not to the original path, and keeps the
    // delete flag as given. Each field, the last included, ends in a semicolon, and the line ends
    // in CRLF.
    EXPECT_EQ(linhas, QStringLiteral("3;4711;1;/;%1;b.xml;TRUE;FALSE;{G-1};\r\n").arg(amb.Arquivo("comunica/b.xml")));
    EXPECT_TRUE(ArquivosRecebidos(pasta, "b.xml").isEmpty()) << "a segunda partida não envia nada";
    const QDateTime enfileirado = QDateTime::currentDateTime();
    // The first takes it after its own command, stamped when it took it.
    ASSERT_TRUE(EsperaAte([&] { return ArquivosRecebidos(pasta, "b.xml").size() == 1 && leBytes(pasta + "/" + ArquivosRecebidos(pasta, "b.xml")[0]) == b; },
                          60000))
        << log().toStdString();
    // Compared only now because a.xml was still partial when first seen; b.xml is sent after it,
    // so a.xml is complete once b.xml has arrived.
    EXPECT_EQ(leBytes(pasta + "/" + ArquivosRecebidos(pasta, "a.xml")[0]), a);
    // Received names start with the time as HHmmss. With a stamped 101502 and b stamped 101506,
    // secsTo gives 4, which passes the minimum of 2; stamping b when it was queued would give a
    // smaller gap.
    const QTime carimboA = QTime::fromString(ArquivosRecebidos(pasta, "a.xml")[0].left(6), "HHmmss");
    const QTime carimboB = QTime::fromString(ArquivosRecebidos(pasta, "b.xml")[0].left(6), "HHmmss");
    EXPECT_GE(carimboA.secsTo(carimboB), 2) << "o envio de a leva uns 4 s; b é carimbado quando sai da fila";
    EXPECT_GE(enfileirado.time().secsTo(carimboB), -1);
    EXPECT_TRUE(EsperaAte([&] { return !QFileInfo::exists(amb.Arquivo("comunica/b.xml")); }, 5000))
        << "a cópia da fila é apagada mesmo com o indicador FALSE";
    EXPECT_TRUE(LeTexto(amb.Arquivo("comunica/comunica.ini")).isEmpty());
    EXPECT_TRUE(primeiro.Rodando());
}

TEST_F(ParlavoProcessos, SemArgumentosTerminaLogo) {
    TProcessoParlavo p(amb.Pasta());
    ASSERT_TRUE(p.Inicia({}));
    ASSERT_TRUE(p.EsperaFim(20000));
    EXPECT_EQ(p.CodigoSaida(), 0);
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo("comunica")));
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo("Vandorel.lock")));
}

TEST_F(ParlavoProcessos, OperacaoDesconhecidaNaoEnviaNada) {
    apontaPara(*s_ftp);
    escreveBytes(amb.Arquivo("x.dat"), "x");
    TProcessoParlavo p(amb.Pasta());
    ASSERT_TRUE(p.Inicia(argumentos("7", amb.Arquivo("x.dat"), "x.dat", "FALSE")));
    // There is no event to wait for when nothing should happen, so a fixed pause gives the process
    // time to do something wrong.
    QThread::msleep(2000);
    EXPECT_TRUE(p.Rodando()) << "a janela fica até ser fechada";
    EXPECT_TRUE(ArquivosRecebidos(s_ftp->Raiz() + "/", "x.dat").isEmpty());
    EXPECT_TRUE(QFileInfo::exists(amb.Arquivo("x.dat")));
    EXPECT_TRUE(LeIni(amb.Pasta(), "FTP", "FTPVandorelPassive").isEmpty()) << "nenhuma conexão";
}

TEST_F(ParlavoProcessos, NomeComPontoEVirgulaPassaPelaFila) {
    apontaPara(*s_ftp);
    // The semicolon is also the field separator of the queue line, so an unprotected path would
    // split into two fields and shift the ones after it.
    escreveBytes(amb.Arquivo("saida/dados;1.xml"), "conteúdo;");
    {
        // While another Parlavo runs (here the test holds its lock), a start only queues.
        QLockFile trava(ArquivoTravaInstancia("Vandorel"));
        // The lock is released when the block ends and trava is destroyed. Held any longer, it
        // would make the next Parlavo queue its command and exit too, and nothing would be sent.
        ASSERT_TRUE(trava.tryLock(0));
        TProcessoParlavo p(amb.Pasta());
        ASSERT_TRUE(p.Inicia(argumentos("3", amb.Arquivo("saida/dados;1.xml"), "dados1.xml", "TRUE")));
        ASSERT_TRUE(p.EsperaFim(20000));
    }
    EXPECT_TRUE(QFileInfo::exists(amb.Arquivo("comunica/dados;1.xml")));
    // A Parlavo with nothing to send looks at the queue and sends the queued file.
    TProcessoParlavo p(amb.Pasta());
    // Operation 7 sends nothing itself, as the previous test shows, so whatever reaches the server
    // came from the queue.
    ASSERT_TRUE(p.Inicia(argumentos("7", " ", " ", "FALSE")));
    const QString pasta = s_ftp->Raiz() + "/mirel_sync";
    // Checks the content as well as the name, since a file can be listed on the server before its
    // last byte arrives.
    const auto chegou = [&] {
        const QStringList r = ArquivosRecebidos(pasta, "dados1.xml");
        return r.size() == 1 && leBytes(pasta + "/" + r[0]) == QStringLiteral("conteúdo;").toUtf8();
    };
    EXPECT_TRUE(EsperaAte(chegou, 60000)) << log().toStdString();
    EXPECT_TRUE(EsperaAte([&] { return !QFileInfo::exists(amb.Arquivo("comunica/dados;1.xml")); }, 5000));
}

TEST_F(ParlavoProcessos, TresProcessosEnfileirandoNaoPerdemLinha) {
    // The test holds the running Parlavo's lock and takes lines while three others queue at once.
    QLockFile trava(ArquivoTravaInstancia("Vandorel"));
    ASSERT_TRUE(trava.tryLock(0));
    constexpr int kPorProcesso = 6;
    std::vector<std::unique_ptr<TProcessoParlavo>> rodando;
    QStringList tomadas;
    // Rounds do not wait for the processes of earlier ones, so writers overlap with each other and
    // with the reads below. Six rounds of three processes give 18 lines, each with its own serial,
    // from S0-0 to S2-5.
    for (int rodada = 0; rodada < kPorProcesso; ++rodada) {
        for (int p = 0; p < 3; ++p) {
            auto proc = std::make_unique<TProcessoParlavo>(amb.Pasta());
            ASSERT_TRUE(proc->Inicia({"1", QStringLiteral("S%1-%2").arg(p).arg(rodada), "1", "/", " ", "x", "TRUE", "FALSE", " "}));
            rodando.push_back(std::move(proc));
        }
        // Each true result removes one line from the queue and puts it in c, so the loop ends when
        // the queue is empty at that moment; later lines are picked up by the next drain.
        TComandoParlavo c;
        while (HaComandosNaFila(c)) tomadas << c.nuSerieCliente;
    }
    // All writers must have ended before the last drain, or a line written after it would look
    // lost.
    for (auto& p : rodando) ASSERT_TRUE(p->EsperaFim(30000));
    TComandoParlavo c;
    while (HaComandosNaFila(c)) tomadas << c.nuSerieCliente;
    QStringList esperadas;
    for (int rodada = 0; rodada < kPorProcesso; ++rodada)
        for (int p = 0; p < 3; ++p) esperadas << QStringLiteral("S%1-%2").arg(p).arg(rodada);
    // Arrival order depends on how the processes are scheduled, so both lists are sorted.
    // Comparing whole lists catches a repeated line as well as a missing one.
    QStringList ordenadas = tomadas;
    ordenadas.sort();
    esperadas.sort();
    EXPECT_EQ(ordenadas, esperadas) << "cada linha chega uma vez";
}

// Uses TEST rather than the fixture, so it runs even where the FTP server is unavailable. The
// macro has to be a string literal, since it is joined to the program names at compile time.
TEST(ParlavoPrograma, ParlavoAoLadoDoMirel) {
    Parlavo::DefinePastaPrograma(QStringLiteral(MIREL_PASTA_PROGRAMAS));
    EXPECT_TRUE(Parlavo::ProgramaExiste());
    EXPECT_EQ(Parlavo::CaminhoPrograma(), QStringLiteral(MIREL_PASTA_PROGRAMAS "/parlavo"));
    EXPECT_TRUE(QFileInfo(QStringLiteral(MIREL_PASTA_PROGRAMAS "/mirel")).isExecutable());
    // The folder is state shared by the whole test process, so it is cleared again for the tests
    // that follow.
    Parlavo::DefinePastaPrograma({});
}

}  // namespace
