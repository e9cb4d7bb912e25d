/*
 * Lets blocking client code be tested against servers that live on the calling thread.
 * ExecutaComEventos runs the client in another thread and keeps this thread's event loop turning,
 * and that turning is what makes the sockets of both servers accept, read and reply. The servers'
 * public fields carry the exchange: a test sets the wanted replies before the client starts and
 * reads what was recorded once the call has returned, so no lock is used.
 */
#pragma once
// Tiny servers on 127.0.0.1 for the tests of the network code: an SMTP sink that keeps
// what it was given and an HTTP server that answers every request with one reply.
// The code under test runs in another thread while these answer on the test's thread.
#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <future>

template <typename F>
auto ExecutaComEventos(F&& f) {
    // The async policy forces a real thread; a deferred task would never report ready, and the
    // loop below would not end.
    auto futuro = std::async(std::launch::async, std::forward<F>(f));
    // Calling get() straight away would block this thread, and the servers could not answer the
    // client it waits for.
    while (futuro.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // An exception thrown by the callable in the other thread is rethrown here.
    return futuro.get();
}

class TSmtpSink : public QObject {
public:
    TSmtpSink() {
        // Port 0 makes the system pick a free one, so tests don't collide; Porta() tells which.
        m_servidor.listen(QHostAddress::LocalHost, 0);
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_servidor.nextPendingConnection()) atende(s);
        });
    }
    quint16 Porta() const { return m_servidor.serverPort(); }

    QByteArray mailFrom;
    QList<QByteArray> rcptTo;
    QByteArray dados;
    QByteArray usuario, senha;  // as given by AUTH LOGIN
    bool recusaSenha = false;
    bool ofereceStartTls = false;  // advertised, but the handshake is refused (no certificate here)
    QList<QByteArray> transcricao;  // every line the client sent outside DATA
    int mensagens = 0;

private:
    void atende(QTcpSocket* s) {
        // Protocol state belongs to one connection, while the recorded fields belong to the sink
        // and are shared by its connections.
        struct TEstado {
            bool emDados = false;
            int passoLogin = 0;  // 1: user expected, 2: password expected
            QByteArray buffer;
        };
        auto* e = new TEstado;
        // The socket is still emitting its own signal here, so it is deleted later rather than at
        // once.
        connect(s, &QTcpSocket::disconnected, s, [s, e] {
            delete e;
            s->deleteLater();
        });
        s->write("220 sink ESMTP\r\n");
        connect(s, &QTcpSocket::readyRead, this, [this, s, e] {
            e->buffer.append(s->readAll());
            // TCP keeps no line boundaries: one read may bring half a command or several, so the
            // loop consumes complete ones and leaves the rest in the buffer.
            while (true) {
                if (e->emDados) {
                    const int fim = e->buffer.indexOf("\r\n.\r\n");
                    if (fim < 0) return;
                    // For "Oi\r\n.\r\n" fim is 2: dados keeps "Oi\r\n" and all 7 bytes leave the
                    // buffer. A later message replaces dados.
                    dados = e->buffer.left(fim + 2);
                    e->buffer.remove(0, fim + 5);
                    e->emDados = false;
                    ++mensagens;
                    s->write("250 OK queued\r\n");
                    continue;
                }
                const int fim = e->buffer.indexOf("\r\n");
                if (fim < 0) return;
                const QByteArray linha = e->buffer.left(fim);
                e->buffer.remove(0, fim + 2);
                transcricao << linha;
                const QByteArray cmd = linha.left(4).toUpper();
                // The login steps come before the verbs, because a base64 answer is not a command
                // and must not be matched as one.
                if (e->passoLogin == 1) {
                    usuario = QByteArray::fromBase64(linha);
                    e->passoLogin = 2;
                    s->write("334 UGFzc3dvcmQ6\r\n");
                } else if (e->passoLogin == 2) {
                    senha = QByteArray::fromBase64(linha);
                    e->passoLogin = 0;
                    s->write(recusaSenha ? "535 no\r\n" : "235 ok\r\n");
                } else if (cmd == "EHLO") {
                    s->write(ofereceStartTls ? "250-sink\r\n250-STARTTLS\r\n250 AUTH LOGIN\r\n" : "250-sink\r\n250 AUTH LOGIN\r\n");
                } else if (linha.toUpper() == "STARTTLS") {
                    s->write("454 TLS not available\r\n");
                } else if (cmd == "AUTH") {
                    e->passoLogin = 1;
                    s->write("334 VXNlcm5hbWU6\r\n");
                } else if (cmd == "MAIL") {
                    // "MAIL FROM:" is 10 characters and "RCPT TO:" is 8, so the address is kept
                    // with its angle brackets.
                    mailFrom = linha.mid(10);
                    s->write("250 OK\r\n");
                } else if (cmd == "RCPT") {
                    rcptTo << linha.mid(8);
                    s->write("250 OK\r\n");
                } else if (cmd == "DATA") {
                    e->emDados = true;
                    s->write("354 go\r\n");
                } else if (cmd == "QUIT") {
                    s->write("221 bye\r\n");
                    s->disconnectFromHost();
                    return;
                } else {
                    s->write("250 OK\r\n");
                }
            }
        });
    }
    QTcpServer m_servidor;
};

class THttpLocal : public QObject {
public:
    THttpLocal() {
        m_servidor.listen(QHostAddress::LocalHost, 0);
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_servidor.nextPendingConnection()) {
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    m_pedido += s->readAll();
                    // Headers may arrive in pieces; the reply waits for the blank line that ends
                    // them.
                    if (!m_pedido.contains("\r\n\r\n")) return;
                    pedidos << m_pedido;
                    m_pedido.clear();
                    // The reply is built from status and corpo at each request, so a test can
                    // change them between downloads.
                    s->write("HTTP/1.1 " + status + "\r\nContent-Type: application/xml\r\nContent-Length: " +
                             QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString Url(const QString& caminho = QStringLiteral("/feed")) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_servidor.serverPort()).arg(caminho);
    }
    QByteArray status = "200 OK";
    QByteArray corpo;
    QList<QByteArray> pedidos;

private:
    QTcpServer m_servidor;
    QByteArray m_pedido;
};
