// Parlavo on the message broker of the tests (ActiveMQ, STOMP over TLS, started once for the
// suite) with the FTP server of the tests: the notice of an upload and its answer, the reply wait,
// the synchronisation query of operation 0, and the client's frames as the other side reads them.
#include "core/util/SistemaIni.h"
#include "programs/parlavo/ComVandorel.h"
#include "programs/parlavo/FilaComandos.h"
#include "programs/parlavo/TextosParlavo.h"
#include "programs/parlavo/TfvdComunVandorel.h"
#include "programs/parlavo/UploadFtp.h"
#include "support/AmbienteTeste.h"
#include "support/ParLocal.h"
#include "tests/programs/parlavo/ProcessoParlavo.h"

#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

QJsonObject cabecalhos(const QJsonObject& aviso) { return aviso.value("cabecalhos").toObject(); }

class ParlavoMensageria : public ::testing::Test {
protected:
    static QString indisponivel() {
        QString m = TBrokerLocal::Indisponivel();
        if (m.isEmpty()) m = TServidorFtpLocal::Indisponivel();
        return m;
    }
    static void SetUpTestSuite() {
        if (!indisponivel().isEmpty()) return;
        s_broker = std::make_unique<TBrokerLocal>();
        s_ftp = std::make_unique<TServidorFtpLocal>();
        s_ftpLento = std::make_unique<TServidorFtpLocal>(TServidorFtpLocal::TOpcoes{true, true, 400000});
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
        ASSERT_TRUE(s_broker) << s_erro.toStdString();
        apontaFtp(*s_ftp);
        GravaIniSistema("Servidores", "Mensageria", QStringLiteral("127.0.0.1:%1").arg(s_broker->Porta()));
        GravaIniSistema("MensageriaVandorel", "Usuario", s_broker->Usuario());
        ASSERT_TRUE(GravaSenhaMensageria(s_broker->Senha()));
        GravaIniSistema("MensageriaVandorel", "CertificadoCA", s_broker->Certificado());
        GravaIniSistema("MensageriaVandorel", "IntervaloResposta", "200");
        GravaIniSistema("MensageriaVandorel", "TempoRecebimento", "1500");
        s_broker->DefineResposta("FILE_TRANSFER_SUCCESS", 0);
        serie = QStringLiteral("S%1").arg(++s_numero);
    }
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
        for (qint64 i = 0; i < bytes; ++i) b[i] = char('a' + i % 23);
        f.write(b);
        return amb.Arquivo(nome);
    }
    // The notices of this test's serial number.
    QList<QJsonObject> avisos() const {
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
    s_broker->DefineResposta("FILE_TRANSFER_SUCCESS", 3.0);
    const QString arquivo = escreve("saida/arquivo.vdr", 40000);
    TProcessoParlavo p(amb.Pasta());
    ASSERT_TRUE(p.Inicia({"1", serie, "3", "/", arquivo, "arquivo.vdr", "TRUE", "FALSE", "{G-1}"}));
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
    EXPECT_FALSE(h.contains("content-length")) << "uma mensagem de texto";
    const QString nome = h.value("filename").toString();
    EXPECT_TRUE(QRegularExpression("^\\d{6}_arquivo\\.vdr$").match(nome).hasMatch()) << nome.toStdString();
    EXPECT_TRUE(QFileInfo::exists(s_ftp->Raiz() + "/mirel_vdr/" + nome)) << "o nome do aviso é o do arquivo enviado";
    QProcess md5sum;
    md5sum.start("md5sum", {arquivo});
    ASSERT_TRUE(md5sum.waitForFinished(10000));
    EXPECT_EQ(h.value("md5").toString(), QString::fromLatin1(md5sum.readAll().left(32)).toUpper());
    EXPECT_TRUE(p.Rodando()) << "a contagem de fechamento corre";
}

TEST_F(ParlavoMensageria, SemRespostaSao51Tiques) {
    s_broker->DefineResposta({}, 0, false);
    esperaSemResposta();
}

TEST_F(ParlavoMensageria, RespostaSemStatusContinuaEsperando) {
    s_broker->DefineResposta("", 0);
    esperaSemResposta();
}

void ParlavoMensageria::esperaSemResposta() {
    GravaIniSistema("MensageriaVandorel", "IntervaloResposta", "40");
    InicializaConstMensagens(0);
    TfvdComunVandorel tela;
    tela.DefineAoEncerrar([] {});
    int tiques = 0;
    QObject::connect(tela.timerWaitResponse, &QTimer::timeout, [&] { ++tiques; });
    tela.InicializaParametros(TComandoParlavo::DosArgumentos({"1", serie, "3", "/", escreve("a.vdr", 1000), "a.vdr", "TRUE", "FALSE", " "}));
    tela.RealizaProcessoComunicacaoVandorel();
    EXPECT_TRUE(tela.AguardandoResposta());
    EXPECT_TRUE(EsperaAte([&] {
        QCoreApplication::processEvents();
        return !tela.AguardandoResposta();
    }, 20000));
    EXPECT_EQ(tiques, 51);
    EXPECT_TRUE(log().contains("Resultado: 10060 [Arquivo enviado.]")) << log().toStdString();
    EXPECT_EQ(tela.lbStatus->text(), QStringLiteral("Arquivo enviado."));
    EXPECT_EQ(avisos().size(), 1);
}

TEST_F(ParlavoMensageria, BrokerParadoDaOArquivoEnviadoSemConfirmacao) {
    GravaIniSistema("Servidores", "Mensageria", QStringLiteral("127.0.0.1:%1").arg(TParLocal::PortaLivre()));
    TProcessoParlavo p(amb.Pasta());
    ASSERT_TRUE(p.Inicia({"2", serie, "3", "/", escreve("copia.fbk", 5000), "copia.fbk", "TRUE", "TRUE", " "}));
    ASSERT_TRUE(EsperaAte([&] { return log().contains("Resultado:"); }, 60000));
    EXPECT_TRUE(log().contains("10061")) << log().toStdString();
    EXPECT_TRUE(log().contains("[Arquivo enviado.]")) << log().toStdString();
    EXPECT_EQ(QDir(s_ftp->Raiz() + "/mirel_backup").entryList({"*_copia.fbk"}).size(), 1);
}

TEST_F(ParlavoMensageria, ConsultaGravaAConfirmacaoDaGranja) {
    const QString guid = "{" + serie + "-A}", outra = "{" + serie + "-B}";
    ASSERT_TRUE(s_broker->Publica("mirel.sync", {"farmGuid=" + outra, "logDateTime=2024-01-01T08:00:00"}, {}, &erro)) << erro.toStdString();
    ASSERT_TRUE(s_broker->Publica("mirel.sync", {"farmGuid=" + guid, "logDateTime=2024-03-05T14:20:00"}, {}, &erro)) << erro.toStdString();
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    TProcessoParlavo p(amb.Pasta());
    ASSERT_TRUE(p.Inicia({"0", serie, "3", "/", " ", " ", "TRUE", "FALSE", guid}));
    ASSERT_TRUE(p.EsperaFim(60000)) << "a operação 0 termina sozinha";
    EXPECT_EQ(p.CodigoSaida(), 0);
    EXPECT_EQ(LeIni(amb.Pasta(), "SyncKestra", guid), "05/03/2024 14:20:00") << log().toStdString();
    const QDateTime confirmada = QDateTime::fromString(LeIni(amb.Pasta(), "SyncKestra", "DataConfirmacao"), "dd/MM/yyyy HH:mm:ss");
    EXPECT_TRUE(confirmada >= antes && confirmada <= QDateTime::currentDateTime());
    EXPECT_TRUE(LeIni(amb.Pasta(), "SyncKestra", outra).isEmpty());
    // The other farm's confirmation stays on the queue.
    const QList<QJsonObject> resto = s_broker->Le("mirel.sync");
    QStringList guids;
    for (const QJsonObject& m : resto) guids << cabecalhos(m).value("farmGuid").toString();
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
    ASSERT_TRUE(vazio.Inicia({"0", serie, "3", "/", " ", " ", "TRUE", "FALSE", guid}));
    ASSERT_TRUE(vazio.EsperaFim(60000));
    EXPECT_TRUE(LeIni(amb.Pasta(), "SyncKestra", "DataConfirmacao").isEmpty());
    ASSERT_TRUE(s_broker->Publica("mirel.sync", {"farmGuid=" + guid, "logDateTime=ontem à tarde"}, {}, &erro)) << erro.toStdString();
    TProcessoParlavo ilegivel(amb.Pasta());
    ASSERT_TRUE(ilegivel.Inicia({"0", serie, "3", "/", " ", " ", "TRUE", "FALSE", guid}));
    ASSERT_TRUE(ilegivel.EsperaFim(60000));
    EXPECT_TRUE(LeIni(amb.Pasta(), "SyncKestra", guid).isEmpty());
    EXPECT_TRUE(LeIni(amb.Pasta(), "SyncKestra", "DataConfirmacao").isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("sem data legível"))) << log().toStdString();
}

TEST_F(ParlavoMensageria, CabecalhosComDoisPontosEQuebraChegamInteiros) {
    const QString arquivo = escreve("r.vdr", 10);
    const QString serieEstranha = serie + ":12\n34\\x";
    oComVandorel c;
    ASSERT_TRUE(c.InicializaParametros("1", serieEstranha, "c:1\r", arquivo, "10:20:30 r.vdr", "/mirel_vdr/", "/", "{G}"));
    ASSERT_NO_THROW(c.CreateConnection());
    ASSERT_NO_THROW(c.EnviaMensagemVandorel(false, nullptr));
    QJsonObject h;
    ASSERT_TRUE(EsperaAte([&] {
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
    GravaIniSistema("MensageriaVandorel", "IntervaloResposta", "10000");
    QDir().mkpath(PastaFila());
    QFile copia(PastaFila() + "copia.fbk");
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write(QByteArray(900000, 'c'));
    copia.close();
    ASSERT_TRUE(addFile_INI("comunica", QStringLiteral("2;%1;3;/;%2;copia.fbk;TRUE;FALSE; ;").arg(serie, PastaFila() + "copia.fbk")));
    InicializaConstMensagens(0);
    TfvdComunVandorel tela;
    tela.DefineAoEncerrar([] {});
    QString durante, depois = "x";
    int tentativas = -1;
    bool trocou = false;
    QTimer espia;
    QObject::connect(&espia, &QTimer::timeout, [&] {
        const int n = int(avisos().size());
        if (n >= 1 && !trocou) {
            s_broker->DefineResposta({}, 0, false);  // the backup's notice gets no answer
            trocou = true;
        }
        if (n == 1 && tela.Parametros().operacao == 2 && durante.isEmpty()) durante = tela.TextoResposta();
        if (n == 2 && tentativas < 0) {
            depois = tela.TextoResposta();
            tentativas = tela.TentativasResposta();
        }
    });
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

}  // namespace
