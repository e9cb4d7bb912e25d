// The STOMP frames of Parlavo's broker client, without a broker.
#include "programs/parlavo/ClienteStomp.h"
#include "programs/parlavo/ComVandorel.h"
#include "programs/parlavo/ErrosRede.h"
#include "core/text/Mensagem.h"
#include "support/AmbienteTeste.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Exercises the broker client's text work in memory: header escaping, frames encoded and parsed
// back, the notice built from the parameters, refused parameters, socket error texts and the
// selector. A frame goes from TQuadroStomp to bytes and, through the reader, back to a frame. For
// the notice, InicializaParametros has to succeed before MontaAviso is asked for the frame. The
// tests share no data; the one global they replace is the message responder, set and cleared
// within a single test.
TEST(ParlavoStomp, EscapeDosCabecalhos) {
    struct TCaso {
        QString texto;
        QString escapado;
    };
    // The last row mixes all four special characters. The backslash has to be escaped before the
    // others or in the same pass: done later, it would double the one just written for the colon,
    // and C: would give C\\c instead of C\c.
    const TCaso casos[] = {{"simples", "simples"},
                           {"a:b", "a\\cb"},
                           {"linha\nnova", "linha\\nnova"},
                           {"cr\rlf", "cr\\rlf"},
                           {"barra\\fim", "barra\\\\fim"},
                           {"C:\\x\r\n:", "C\\c\\\\x\\r\\n\\c"}};
    for (const TCaso& c : casos) {
        EXPECT_EQ(EscapaCabecalhoStomp(c.texto), c.escapado);
        // Starts false, so the check after the call also proves that a good text sets the flag;
        // the bad escape below starts from true for the same reason.
        bool ok = false;
        EXPECT_EQ(DesescapaCabecalhoStomp(c.escapado, &ok), c.texto);
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    DesescapaCabecalhoStomp("a\\tb", &ok);
    EXPECT_FALSE(ok) << "\\t não é um escape do STOMP 1.2";
}

TEST(ParlavoStomp, QuadrosIdaEVolta) {
    TQuadroStomp q;
    q.comando = "SEND";
    q.Com("destination", "/queue/mirel").Com("src-path", "/mirel_vdr/").Com("nome", "a:b\nc");
    q.corpo = QStringLiteral("Arquivo de exportação VDR enviado via FTP").toUtf8();
    const QByteArray bytes = CodificaQuadroStomp(q);
    // The headers must come out in the order of the Com calls, and only the value with special
    // characters changes.
    EXPECT_TRUE(bytes.startsWith("SEND\ndestination:/queue/mirel\nsrc-path:/mirel_vdr/\nnome:a\\cb\\nc\n\n"));
    EXPECT_TRUE(bytes.endsWith('\0'));
    EXPECT_FALSE(bytes.contains("content-length")) << "sem content-length o broker faz uma mensagem de texto";
    // CONNECT is not escaped.
    TQuadroStomp c;
    c.comando = "CONNECT";
    c.Com("login", "us:er");
    // The length is given because the text ends in a NUL that a plain C string would lose: 8 bytes
    // for the command line, 12 for login, 1 for the blank line and 1 for the NUL make 22.
    EXPECT_EQ(CodificaQuadroStomp(c), QByteArray("CONNECT\nlogin:us:er\n\n\0", 22));

    // Heart-beats between frames, frames cut anywhere, a body by content-length that holds a NUL.
    TLeitorQuadrosStomp leitor;
    // The content-length of 3 covers a, NUL and b; the NUL after b ends the frame. A reader that
    // stopped at the first NUL would return only a.
    static const char kMensagem[] = "MESSAGE\r\ncontent-length:3\r\nstatus:OK\\c1\r\nstatus:segundo\r\n\r\na\0b\0";
    // The sizeof keeps the inner NULs, and the minus 1 drops just the terminator the compiler adds
    // to the literal.
    const QByteArray fluxo = QByteArray("\n\r\n") + bytes + "\n" + QByteArray(kMensagem, sizeof kMensagem - 1) + "\n";
    TQuadroStomp lido;
    int quadros = 0;
    // One byte at a time cuts the stream at every possible place, inside the CR LF pairs, the
    // escapes and the body too.
    for (char ch : fluxo) {
        leitor.Acrescenta(QByteArray(1, ch));
        QString erro;
        while (leitor.Proximo(lido, &erro)) {
            ++quadros;
            if (quadros == 1) {
                EXPECT_EQ(lido.comando, "SEND");
                EXPECT_EQ(lido.Cabecalho("nome"), "a:b\nc");
                EXPECT_EQ(QString::fromUtf8(lido.corpo), QStringLiteral("Arquivo de exportação VDR enviado via FTP"));
            } else {
                EXPECT_EQ(lido.comando, "MESSAGE");
                EXPECT_EQ(lido.corpo, QByteArray("a\0b", 3));
                EXPECT_EQ(lido.Cabecalho("status"), "OK:1") << "o primeiro cabeçalho repetido vale";
            }
        }
        // An incomplete frame must be reported as nothing yet, not as an error, after each single
        // byte.
        EXPECT_TRUE(erro.isEmpty());
    }
    // Without this count the checks in the loop could pass by never running. It also shows that
    // the line ends between frames produce no empty frame.
    EXPECT_EQ(quadros, 2);
}

TEST(ParlavoStomp, AvisoDeEnvioNaOrdemDasPropriedades) {
    TAmbienteTeste amb;
    amb.EscreveArquivo("103015_arquivo.vdr", "conteúdo do arquivo");
    oComVandorel c;
    // The codes are passed with blanks around them, while the correlation-id expected below is a
    // bare 4711.
    ASSERT_TRUE(c.InicializaParametros(" 1 ", " 4711 ", " 3 ", amb.Arquivo("103015_arquivo.vdr"), "103015_arquivo.vdr", "/mirel_vdr/", "/",
                                       "{G}"));
    c.file_hash = Md5Arquivo(amb.Arquivo("103015_arquivo.vdr"));
    QFile f(amb.Arquivo("103015_arquivo.vdr"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(c.file_hash, QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex().toUpper()));
    const TQuadroStomp q = c.MontaAviso("/temp-queue/r");
    QStringList nomes;
    for (const auto& h : q.cabecalhos) nomes << h.first;
    // Comparing the whole list fixes the order and also refuses an extra or repeated header.
    EXPECT_EQ(nomes, QStringList({"destination", "reply-to", "correlation-id", "persistent", "nuserie", "nucomputador", "src-path",
                                  "dest-path", "filename", "md5"}));
    EXPECT_EQ(q.Cabecalho("destination"), "/queue/mirel");
    EXPECT_EQ(q.Cabecalho("correlation-id"), "4711");
    EXPECT_EQ(q.Cabecalho("persistent"), "false");
    EXPECT_EQ(q.Cabecalho("filename"), "103015_arquivo.vdr");
    EXPECT_EQ(QString::fromUtf8(q.corpo), QStringLiteral("Arquivo de exportação VDR enviado via FTP"));
    // Operation 2 has its own text; without a remote name neither filename nor md5 go.
    oComVandorel b;
    // The test never writes the file x, so the parameters are accepted without it being there.
    ASSERT_TRUE(b.InicializaParametros("2", "4711", "3", amb.Arquivo("x"), "x.fbk", "/mirel_backup/", "/", ""));
    EXPECT_EQ(QString::fromUtf8(b.MontaAviso({}).corpo), "Backup enviado via FTP");
    oComVandorel zero;
    // A name is passed here as well, yet with operation 0 the notice must carry no filename.
    ASSERT_TRUE(zero.InicializaParametros("0", "4711", "3", amb.Arquivo("x"), "x", "/", "/", "{G}"));
    EXPECT_EQ(zero.queue_name, "mirel.sync");
    EXPECT_FALSE(zero.MontaAviso({}).Tem("filename"));
}

TEST(ParlavoStomp, ConferenciasDosParametros) {
    QStringList avisos;
    // Collects the texts in place of a user's answer. The lambda holds a reference to the local
    // list, so it must be removed before the test returns.
    DefineRespostaMensagens([&](TvdMsgType, const QString& t) {
        avisos << t;
        return 1;
    });
    oComVandorel c;
    // Each refused call has one blank argument, with blanks only or empty, so each adds one
    // message. The list compared at the end follows the order of the calls and also shows that the
    // accepted one added none.
    EXPECT_FALSE(c.InicializaParametros(" ", "1", "1", "a", "a", "/", "/", ""));
    EXPECT_FALSE(c.InicializaParametros("1", "  ", "1", "a", "a", "/", "/", ""));
    EXPECT_FALSE(c.InicializaParametros("1", "1", "", "a", "a", "/", "/", ""));
    EXPECT_FALSE(c.InicializaParametros("2", "1", "1", "a", " ", "/", "/", ""));
    EXPECT_TRUE(c.InicializaParametros("0", "1", "1", "", "", "/", "/", "{G}")) << "a consulta não envia arquivo";
    DefineRespostaMensagens(nullptr);
    EXPECT_EQ(avisos, QStringList({"Tipo de conexão não informado. Operação não realizada.",
                                   "Número de série não informado. Operação não realizada.",
                                   "Número do computador não informado. Operação não realizada.",
                                   "Faltou nome do arquivo. Operação não realizada."}));
}

TEST(ParlavoStomp, ErrosDeRedeComONumeroDoSoquete) {
    struct TCaso {
        QAbstractSocket::SocketError erro;
        const char* texto;
    };
    // The last row has no socket number: the text is then the detail alone, without the prefix.
    const TCaso casos[] = {
        {QAbstractSocket::ConnectionRefusedError, "Erro de soquete # 10061: conexão recusada. detalhe"},
        {QAbstractSocket::SocketTimeoutError, "Erro de soquete # 10060: tempo de conexão esgotado. detalhe"},
        {QAbstractSocket::RemoteHostClosedError, "Erro de soquete # 10054: conexão reiniciada pelo servidor. detalhe"},
        {QAbstractSocket::NetworkError, "Erro de soquete # 10065: conexão perdida. detalhe"},
        {QAbstractSocket::HostNotFoundError, "Erro de soquete # 11001: servidor não encontrado. detalhe"},
        {QAbstractSocket::SslHandshakeFailedError, "detalhe"},
    };
    for (const TCaso& c : casos) EXPECT_EQ(TextoErroRede(ErroRedeSocket(c.erro), "detalhe"), QString::fromUtf8(c.texto)) << int(c.erro);
}

TEST(ParlavoStomp, SeletorComAspasDobradas) {
    EXPECT_EQ(SeletorGranja("farmGuid", "{A-1}"), "farmGuid = '{A-1}'");
    // Each quote in the value is doubled, so x' becomes x'' and the whole value stays one literal
    // between the outer quotes.
    EXPECT_EQ(SeletorGranja("farmGuid", "x' OR farmGuid LIKE '%"), "farmGuid = 'x'' OR farmGuid LIKE ''%'");
}

}  // namespace
