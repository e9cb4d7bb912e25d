#pragma once
// Our STOMP 1.2 client on Qt's TLS socket: frames with their headers in order and escaped as
// STOMP 1.2 says, CONNECT with login, passcode and heart-beats, SEND, SUBSCRIBE, ACK and DISCONNECT
// with a receipt. The client's calls block; TLinhaMensageria runs them on the broker client's own
// thread while the window goes on, and reads the frames that arrive between calls.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QSslSocket;
class QThread;

struct TQuadroStomp {
    QByteArray comando;
    QList<QPair<QString, QString>> cabecalhos;  // in the order sent or received
    QByteArray corpo;

    // The first header of that name (a repeated header: the first counts); empty when absent.
    QString Cabecalho(const QString& nome) const;
    bool Tem(const QString& nome) const;
    TQuadroStomp& Com(const QString& nome, const QString& valor) {
        cabecalhos.append({nome, valor});
        return *this;
    }
};

// Header escaping of STOMP 1.2 (backslash, CR, LF and colon); CONNECT and CONNECTED are not escaped.
QString EscapaCabecalhoStomp(const QString& texto);
// False in *ok on an undefined escape.
QString DesescapaCabecalhoStomp(const QString& texto, bool* ok = nullptr);
QByteArray CodificaQuadroStomp(const TQuadroStomp& quadro);

// Reads frames from a byte stream: heart-beat line ends between frames, bodies by content-length
// or up to the NUL.
class TLeitorQuadrosStomp {
public:
    void Acrescenta(const QByteArray& dados) { m_buffer += dados; }
    // True with the next whole frame; false when more bytes are needed. *erro on a malformed frame.
    bool Proximo(TQuadroStomp& quadro, QString* erro = nullptr);

private:
    QByteArray m_buffer;
};

struct TConfigStomp {
    QString host;
    quint16 porta = 61613;
    QString login;
    QString passcode;
    QString arquivoCA;      // a certificate file to trust instead of the system's store
    int tempoConexaoMs = 15000;
    int heartBeatMs = 1000;
};

// The client itself; every call on the thread that made it.
class TClienteStomp {
public:
    TClienteStomp();
    ~TClienteStomp();
    // TLS connection, CONNECT, CONNECTED. The error text carries the socket error number.
    bool Conecta(const TConfigStomp& config, QString* erro);
    bool Conectado() const;
    bool Envia(const TQuadroStomp& quadro, QString* erro = nullptr);
    // The next frame other than a heart-beat, within ms; heart-beats are sent while it waits.
    // False on time-out (*erro empty) or on a lost connection (*erro set).
    bool Recebe(TQuadroStomp& quadro, int ms, QString* erro = nullptr);
    // A heart-beat when the connection has been quiet for half the interval.
    void MantemViva();
    // DISCONNECT with a receipt, awaited for at most ms; then the socket is closed.
    void Desconecta(int ms = 2000);

private:
    bool escreve(const QByteArray& bytes, QString* erro);
    QString textoErroSocket() const;

    std::unique_ptr<QSslSocket> m_socket;
    TLeitorQuadrosStomp m_leitor;
    QElapsedTimer m_ultimoEnvio;
    int m_heartBeatMs = 0;
    int m_recibo = 0;
};

// The broker client's thread: runs one job at a time on it, and between jobs, once a listener
// is set, reads the frames that arrive and hands them over (on this thread).
class TLinhaMensageria {
public:
    TLinhaMensageria();
    ~TLinhaMensageria();
    // Runs the job on the thread; the calling thread goes on serving its events until it ends.
    bool Executa(const std::function<bool(TClienteStomp&)>& job);
    void Escuta(std::function<void(const TQuadroStomp&)> aoReceber);
    // Disconnects and ends the thread.
    void Para();

private:
    void laco();

    std::unique_ptr<QThread> m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::function<void(TClienteStomp&)>> m_jobs;
    std::function<void(const TQuadroStomp&)> m_aoReceber;
    bool m_parar = false;
};
