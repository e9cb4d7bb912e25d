/*
 * Exercises e-mail sending and the portal feed download end to end, over local sockets. Tests that
 * use the in-process servers wrap the blocking call in ExecutaComEventos, then compare what the
 * server recorded with what the caller got back. The encrypted path uses a separate SMTP server
 * that has a certificate. Settings are written through the system ini inside a test environment
 * created first in each test that needs one, and the feed tests share a fixture holding the
 * environment, the HTTP server and the destination path.
 */
#include "ServidoresLocais.h"
#include "core/app/Email.h"
#include "core/app/FeedPortal.h"
#include "core/text/Cifra.h"
#include "core/util/SistemaIni.h"
#include "support/AmbienteTeste.h"
#include "support/ParLocal.h"

#include <QFile>
#include <QElapsedTimer>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

// The account carries a password, so a test that wants an unauthenticated send has to clear it.
// The sink must already exist, since its port is read here.
TContaSmtp contaLocal(const TSmtpSink& sink) {
    TContaSmtp c;
    c.host = QStringLiteral("127.0.0.1");
    c.porta = sink.Porta();
    c.remetente = QStringLiteral("relatorios@granja.local");
    c.senha = QStringLiteral("s3gr3d0");
    return c;
}

// Follows one message through the whole dialogue: two recipients split from one string, a subject
// that needs encoding because of its accents, two body lines and an attachment.
TEST(Email, MensagemComAnexoChegaAoServidor) {
    TAmbienteTeste amb;
    amb.EscreveArquivo(QStringLiteral("relatorio.txt"), QStringLiteral("conteudo do anexo"));
    TSmtpSink sink;
    TContaSmtp conta = contaLocal(sink);
    conta.senha.clear();  // no credentials: plain SMTP may carry the message
    const bool ok = ExecutaComEventos([&] {
        return TvdEmail::EnviaEmail(QStringLiteral("suporte@vandorel.local; outro@vandorel.local"),
                                    QStringLiteral("Relatório de manutenção"), amb.Arquivo(QStringLiteral("relatorio.txt")),
                                    conta, {QStringLiteral("Linha um"), QStringLiteral("Linha dois")});
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(sink.mensagens, 1);
    EXPECT_EQ(sink.mailFrom, QByteArray("<relatorios@granja.local>"));
    // The recipients arrive in the order typed, one RCPT line for each, without the blank after
    // the semicolon.
    EXPECT_EQ(sink.rcptTo, (QList<QByteArray>{"<suporte@vandorel.local>", "<outro@vandorel.local>"}));
    EXPECT_TRUE(sink.usuario.isEmpty());
    EXPECT_TRUE(sink.dados.contains("Linha um"));
    EXPECT_TRUE(sink.dados.contains("relatorio.txt"));
    // The attachment is 17 bytes, so its base64 is 24 characters and fits on one line; a longer
    // one could be wrapped and not be found whole.
    EXPECT_TRUE(sink.dados.contains(QByteArray("conteudo do anexo").toBase64()));
    EXPECT_TRUE(sink.dados.contains("Subject: =?UTF-8?B?"));
}

// A password never crosses a connection that is not encrypted: no AUTH line reaches a
// server without TLS, and the send fails saying why.
TEST(Email, SenhaSoVaiPorTls) {
    // Both cases must end alike: whether STARTTLS is missing or answered with 454, the connection
    // stays unencrypted.
    struct { const char* nome; bool ofereceStartTls; } casos[] = {{"servidor sem TLS", false},
                                                                   {"STARTTLS anunciado mas recusado", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TAmbienteTeste amb;
        TSmtpSink sink;
        sink.ofereceStartTls = c.ofereceStartTls;
        const TContaSmtp conta = contaLocal(sink);
        QString erro;
        EXPECT_FALSE(ExecutaComEventos([&] { return TvdEmail::EnviaEmail("a@b.local", "x", {}, conta, {"y"}, &erro); }));
        EXPECT_EQ(erro, kMsgEmailSemTls);
        ASSERT_FALSE(sink.transcricao.isEmpty()) << "o servidor foi procurado";
        // The sink also records login answers in transcricao, so looking for the base64 password
        // would catch it on any line. The MAIL check shows the send stops before the envelope, not
        // merely before the login.
        for (const QByteArray& linha : sink.transcricao) {
            EXPECT_FALSE(linha.toUpper().startsWith("AUTH")) << linha.constData();
            EXPECT_FALSE(linha.contains(QByteArray("s3gr3d0").toBase64())) << linha.constData();
            EXPECT_FALSE(linha.toUpper().startsWith("MAIL")) << linha.constData();
        }
        EXPECT_TRUE(sink.senha.isEmpty());
        EXPECT_EQ(sink.mensagens, 0);
    }
}

// Against a real SMTP server that demands STARTTLS: the message goes after the handshake, with
// the account's login; the server's certificate is checked, and a wrong password delivers nothing.
TEST(Email, ServidorComStartTlsRecebeDepoisDoAperto) {
    TAmbienteTeste amb;
    TSumidouroSmtp sink(QStringLiteral("relatorios@granja.local"), QStringLiteral("s3gr3d0"));
    QString erro;
    ASSERT_TRUE(sink.Inicia(&erro)) << erro.toStdString();
    TContaSmtp conta;
    conta.host = QStringLiteral("127.0.0.1");
    conta.porta = sink.Porta();
    conta.remetente = QStringLiteral("relatorios@granja.local");
    conta.senha = QStringLiteral("s3gr3d0");
    // ArquivoCA is static and would leak into later tests; the destructor clears it even when a
    // failed ASSERT leaves the test early.
    struct RestauraCA {
        ~RestauraCA() { TvdEmail::ArquivoCA.clear(); }
    } restaura;

    // A certificate nobody vouches for is refused before the password goes.
    EXPECT_FALSE(TvdEmail::EnviaEmail(QStringLiteral("a@b.local"), QStringLiteral("x"), {}, conta, {QStringLiteral("y")}, &erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("O e-mail não foi enviado: "))) << erro.toStdString();
    EXPECT_TRUE(sink.Mensagens().isEmpty());

    // With the server's own certificate as the authority, the same account that was refused above
    // now passes the check.
    TvdEmail::ArquivoCA = sink.Certificado();
    ASSERT_TRUE(TvdEmail::EnviaEmail(QStringLiteral("suporte@vandorel.local"), QStringLiteral("Relatório de manutenção"), {}, conta,
                                     {QStringLiteral("Linha um"), QStringLiteral("Erro: ")}, &erro))
        << erro.toStdString();
    const auto mensagens = sink.Mensagens();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].tls);
    EXPECT_EQ(mensagens[0].usuario, QStringLiteral("relatorios@granja.local"));
    EXPECT_EQ(mensagens[0].para, QStringList{QStringLiteral("suporte@vandorel.local")});
    EXPECT_EQ(mensagens[0].assunto, QStringLiteral("Relatório de manutenção"));
    EXPECT_EQ(mensagens[0].corpo, QStringLiteral("Linha um\r\nErro: "));

    // The certificate is still accepted at this point, so the failure comes from the login, and
    // the count stays at the one message delivered before.
    conta.senha = QStringLiteral("errada");
    EXPECT_FALSE(TvdEmail::EnviaEmail(QStringLiteral("a@b.local"), QStringLiteral("x"), {}, conta, {QStringLiteral("y")}, &erro));
    EXPECT_EQ(erro, QStringLiteral("O servidor de e-mail recusou o usuário ou a senha."));
    EXPECT_EQ(sink.Mensagens().size(), 1);
}

// Failures come back as a false result rather than an exception: a send that the sink never gets
// as a message, a port with no listener and a recipient list of " ; " that holds no address.
TEST(Email, FalhasDevolvemFalso) {
    TAmbienteTeste amb;
    TSmtpSink sink;
    sink.recusaSenha = true;
    TContaSmtp conta = contaLocal(sink);
    EXPECT_FALSE(ExecutaComEventos([&] { return TvdEmail::EnviaEmail("a@b.local", "x", {}, conta, {"y"}); }));
    EXPECT_EQ(sink.mensagens, 0);
    // Nobody listening on the port.
    quint16 porta;
    {
        // Listening and then closing at the end of the block yields a port number that was free a
        // moment ago, so connecting to it should be refused.
        QTcpServer livre;
        livre.listen(QHostAddress::LocalHost, 0);
        porta = livre.serverPort();
    }
    conta.porta = porta;
    EXPECT_FALSE(ExecutaComEventos([&] { return TvdEmail::EnviaEmail("a@b.local", "x", {}, conta, {"y"}); }));
    // No recipient at all.
    EXPECT_FALSE(TvdEmail::EnviaEmail(" ; ", "x", {}, contaLocal(sink), {"y"}));
}

// The clear password and the phrase are both in the ini before the call. Afterwards the clear text
// is gone from the file, SenhaCifrada opens only with the configured phrase and not the default
// one, and ContaSuporte still returns the original password.
TEST(Email, SenhaDeSuporteClaraEhCifradaNoInicio) {
    TAmbienteTeste amb;
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Senha"), QStringLiteral("clara#123"));
    GravaIniSistema(QStringLiteral("Seguranca"), QStringLiteral("FraseCifra"), QStringLiteral("frase da granja"));
    EXPECT_TRUE(TvdEmail::CifraSenhaSuporte());
    const QString ini = amb.LeArquivo(QStringLiteral("Sistema.ini"));
    EXPECT_FALSE(ini.contains(QStringLiteral("clara#123"))) << ini.toStdString();
    const QString cifrada = LeIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("SenhaCifrada"));
    EXPECT_EQ(Descriptografa(cifrada, QStringLiteral("frase da granja")), QStringLiteral("clara#123"));
    EXPECT_TRUE(Descriptografa(cifrada, FraseCifraPadrao()) != QStringLiteral("clara#123")) << "cifrada com a frase configurada";
    EXPECT_EQ(TvdEmail::ContaSuporte().senha, QStringLiteral("clara#123"));
    EXPECT_FALSE(TvdEmail::CifraSenhaSuporte()) << "nada mais a cifrar";
}

// Without an ini entry the account falls back to built-in values, port 25 among them. Each
// ContaSuporte call sees what was just written, and the text "587" comes back as the number 587.
TEST(Email, ContaDeSuporteVemDoSistemaIni) {
    TAmbienteTeste amb;
    EXPECT_EQ(TvdEmail::ContaSuporte().senha, QStringLiteral("vortelin7395"));
    EXPECT_EQ(TvdEmail::ContaSuporte().porta, 25);
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Senha"), QStringLiteral("outra"));
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Porta"), QStringLiteral("587"));
    EXPECT_EQ(TvdEmail::ContaSuporte().senha, QStringLiteral("outra"));
    EXPECT_EQ(TvdEmail::ContaSuporte().porta, 587);
}

TEST(Email, ListaDeEnderecos) {
    // Semicolons and commas both separate; blanks are trimmed, "B <b@y>" is reduced to b@y, and
    // the empty item between the two commas is dropped.
    EXPECT_EQ(ListaEnderecosEmail(" a@x ; B <b@y>,, c@z "), (QStringList{"a@x", "b@y", "c@z"}));
    EXPECT_TRUE(ListaEnderecosEmail("  ").isEmpty());
}

// Members are built in the order declared, so the environment exists before the path in arquivo is
// worked out; keep amb first.
class Feed : public ::testing::Test {
protected:
    TAmbienteTeste amb;
    THttpLocal http;
    QString arquivo = CaminhoArquivoFeedPortal();
    // The marker tells a file that can't be opened from one that is merely empty.
    QByteArray le() {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    bool baixa() { return ExecutaComEventos([&] { return BaixaFeedPortal(http.Url(), arquivo, 10); }); }
};

TEST_F(Feed, DocumentoChegaAoArquivoComOsCabecalhos) {
    http.corpo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss><channel><title>Notícias</title></channel></rss>";
    ASSERT_TRUE(baixa());
    EXPECT_EQ(le(), http.corpo);
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral("/FeedPortalVandorel.XML")));
    ASSERT_EQ(http.pedidos.size(), 1);
    const QByteArray pedido = http.pedidos[0];
    EXPECT_TRUE(pedido.startsWith("GET /feed HTTP/1.1"));
    EXPECT_TRUE(pedido.contains("User-Agent: Mozilla/3.0 (compatible; IndyLibrary)"));
    EXPECT_TRUE(pedido.contains("Accept: text/html, */*"));
}

// A good download first puts a known document in place; each failure after it must return false
// and leave that document byte for byte.
TEST_F(Feed, FalhasGuardamOArquivoAnterior) {
    const QByteArray antigo = "<rss><channel><title>antigo</title></channel></rss>";
    http.corpo = antigo;
    ASSERT_TRUE(baixa());
    struct TCaso {
        const char* status;
        QByteArray corpo;
    };
    // The two error statuses come with well-formed XML, so the status alone must reject them; the
    // two 200 replies have a broken and an empty body, so there the content must.
    for (const TCaso& c : {TCaso{"500 Internal Server Error", "<rss/>"}, TCaso{"404 Not Found", "<rss/>"},
                           TCaso{"200 OK", "isto nao e xml <"}, TCaso{"200 OK", ""}}) {
        http.status = c.status;
        http.corpo = c.corpo;
        EXPECT_FALSE(baixa()) << c.status;
        EXPECT_EQ(le(), antigo) << c.status;
    }
    // Nobody listening.
    quint16 porta;
    {
        QTcpServer livre;
        livre.listen(QHostAddress::LocalHost, 0);
        porta = livre.serverPort();
    }
    EXPECT_FALSE(BaixaFeedPortal(QStringLiteral("http://127.0.0.1:%1/feed").arg(porta), arquivo, 5));
    EXPECT_EQ(le(), antigo);
}

// The caller never deletes the thread object; the test learns of its end through the destroyed
// signal.
TEST_F(Feed, ThreadTrabalhaSozinhaESeLibera) {
    http.corpo = "<rss><channel><title>thread</title></channel></rss>";
    TRecebeFeedPortal* t = TRecebeFeedPortal::Inicia(http.Url(), arquivo);
    bool liberada = false;
    QObject::connect(t, &QObject::destroyed, [&] { liberada = true; });
    QElapsedTimer limite;
    limite.start();
    // The loop also serves the HTTP reply the thread is waiting for. The 20 second limit turns an
    // object that is never freed into a failed check instead of a hang.
    while (!liberada && limite.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents does not handle deferred deletions, so they are delivered explicitly;
        // otherwise an object released with deleteLater could stay alive until the limit.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(liberada);  // freed itself
    EXPECT_EQ(le(), http.corpo);
}

// The argument true selects the Spanish address, which the FeedEspanhol key replaces; the two
// defaults must differ.
TEST(FeedEndereco, IdiomaEscolheOEndereco) {
    TAmbienteTeste amb;
    EXPECT_NE(EnderecoFeedPortal(false), EnderecoFeedPortal(true));
    GravaIniSistema(QStringLiteral("Portal"), QStringLiteral("FeedEspanhol"), QStringLiteral("http://x/es"));
    EXPECT_EQ(EnderecoFeedPortal(true), QStringLiteral("http://x/es"));
}

}  // namespace
