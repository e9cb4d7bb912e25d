#pragma once
// Peers for the tests that talk to a real server: a local server process on a free port of
// 127.0.0.1, started, awaited until it answers, and stopped by its process id.
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TParLocal {
public:
    TParLocal() = default;
    TParLocal(const TParLocal&) = delete;
    TParLocal& operator=(const TParLocal&) = delete;
    virtual ~TParLocal();

    // Starts `programa`; every "{porta}" in `argumentos` becomes the chosen port. True once the
    // port accepts a connection (within prazoMs); on failure the process's output is in *erro.
    bool Inicia(const QString& programa, QStringList argumentos, QString* erro = nullptr, int prazoMs = 20000);
    // SIGTERM to the process, then SIGKILL when it has not ended in five seconds.
    void Para();
    quint16 Porta() const { return m_porta; }
    qint64 Pid() const { return m_processo.processId(); }

    // A port of 127.0.0.1 that nobody listens on right now.
    static quint16 PortaLivre();

    // A self-signed certificate and its key for 127.0.0.1 (openssl); false with the reason in *erro.
    static bool GeraCertificado(const QString& certificado, const QString& chave, QString* erro = nullptr);

private:
    QProcess m_processo;
    quint16 m_porta = 0;
};

// An SMTP sink that requires STARTTLS before AUTH and MAIL and accepts one account; its
// certificate is made for 127.0.0.1 by openssl. Each message is saved in its own folder.
class TSumidouroSmtp : public TParLocal {
public:
    TSumidouroSmtp(const QString& usuario, const QString& senha);
    bool Inicia(QString* erro = nullptr);
    // The sink's certificate, for the client to trust.
    QString Certificado() const { return m_pasta.filePath(QStringLiteral("cert.pem")); }

    struct TMensagem {
        bool tls = false;
        QString usuario, de, assunto, corpo;
        QStringList para;
        QByteArray bruta;
    };
    // The messages received so far, in order.
    QList<TMensagem> Mensagens() const;

private:
    QTemporaryDir m_pasta;
    QString m_usuario, m_senha;
};

// The FTP server of the tests: Debian's vsftpd as a process of its own on 127.0.0.1, explicit FTPS
// only (plain logins and plain data refused), one login of the test's own (a virtual user: a PAM
// service file the server names, removed again, over a user database in the test's folder), and
// the folders of the uploads under Raiz(). Needs root (the PAM service lives in /etc/pam.d).
// Given `contas`, those are the logins instead, each closed in Raiz() + "/" + its name.
class TServidorFtpLocal : public TParLocal {
public:
    struct TConta {
        QString usuario;
        QString senha;
    };
    struct TOpcoes {
        bool passivo = true;     // false: PASV and EPSV refused
        bool tls = true;         // false: the server offers no TLS at all
        int bytesPorSegundo = 0; // a slow server when set
        QList<TConta> contas = {};
    };
    explicit TServidorFtpLocal(TOpcoes opcoes);
    TServidorFtpLocal() : TServidorFtpLocal(TOpcoes{}) {}
    ~TServidorFtpLocal() override;
    bool Inicia(QString* erro = nullptr);
    // Empty when the server can run here; else why not.
    static QString Indisponivel();
    QString Usuario() const { return QStringLiteral("mirelteste"); }
    QString Senha() const { return m_senha; }
    QString Certificado() const { return m_pasta.filePath(QStringLiteral("cert.pem")); }
    // The server's "/": the uploads land in Raiz() + "/mirel_sync/..." and the like.
    QString Raiz() const { return m_pasta.filePath(QStringLiteral("raiz")); }
    // The server's log of every command and reply so far.
    QString Protocolo() const;

private:
    QTemporaryDir m_pasta;
    TOpcoes m_opcoes;
    QString m_senha;
    QString m_servicoPam;
};

// An FTPS server that answers SIZE with one byte more than it holds (tests/support/pares/
// ftp_tamanho_errado.py); it counts the logins.
class TServidorFtpTamanhoErrado : public TParLocal {
public:
    TServidorFtpTamanhoErrado();
    bool Inicia(QString* erro = nullptr);
    QString Certificado() const { return m_pasta.filePath(QStringLiteral("cert.pem")); }
    QString Raiz() const { return m_pasta.filePath(QStringLiteral("raiz")); }
    int Logins() const;

private:
    QTemporaryDir m_pasta;
};

// The broker of the tests: Debian's ActiveMQ as a process of its own (about 8 s to start: share
// it), one STOMP over TLS connector on 127.0.0.1, nothing persistent, one account; and the second
// client (python3-stomp, tests/support/pares/cliente_stomp.py) that answers notices, publishes and
// reads queues.
class TBrokerLocal : public TParLocal {
public:
    TBrokerLocal();
    ~TBrokerLocal() override;
    bool Inicia(QString* erro = nullptr);
    static QString Indisponivel();
    QString Usuario() const { return QStringLiteral("mirelteste"); }
    QString Senha() const { return m_senha; }
    QString Certificado() const { return m_pasta.filePath(QStringLiteral("broker.pem")); }

    // The responder on the queue "mirel": each notice saved, then answered as DefineResposta says.
    bool IniciaRespondedor(QString* erro = nullptr);
    void ParaRespondedor();
    void DefineResposta(const QString& status, double atrasoSeg, bool responde = true);
    // The notices received so far, in order: {"cabecalhos": {...}, "corpo": "..."}.
    QList<QJsonObject> Avisos() const;
    void LimpaAvisos();
    bool Publica(const QString& fila, const QStringList& propriedades, const QString& corpo = {}, QString* erro = nullptr);
    // What the queue holds (taken from it), read for that many seconds.
    QList<QJsonObject> Le(const QString& fila, double segundos = 1.0);

private:
    QStringList argumentosCliente(const QString& modo) const;
    QTemporaryDir m_pasta;
    QString m_senha;
    QProcess m_respondedor;
};
