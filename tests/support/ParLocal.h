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
    // port accepts a connection; on failure the process's output is in *erro.
    bool Inicia(const QString& programa, QStringList argumentos, QString* erro = nullptr);
    // SIGTERM to the process, then SIGKILL when it has not ended in five seconds.
    void Para();
    quint16 Porta() const { return m_porta; }
    bool Rodando() const { return m_processo.state() == QProcess::Running; }
    qint64 Pid() const { return m_processo.processId(); }

    // A port of 127.0.0.1 that nobody listens on right now.
    static quint16 PortaLivre();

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

// Debian's vsftpd speaking explicit FTPS only (logins and data over TLS), on a free port of
// 127.0.0.1, with a certificate made for 127.0.0.1 and the virtual logins given, each closed in a
// folder of its own. It needs root: the logins are checked by PAM (a service file it writes into
// /etc/pam.d for its life, over a user file of its folder) and mapped onto the package's "ftp"
// account. `passivo` false refuses passive data connections (PASV and EPSV).
class TServidorFTPS : public TParLocal {
public:
    struct TConta {
        QString usuario;
        QString senha;
    };
    TServidorFTPS(const QList<TConta>& contas, bool passivo = true);
    ~TServidorFTPS() override;
    // Empty when the peer can run here; otherwise why not (not root, vsftpd not installed...).
    static QString Indisponivel();
    bool Inicia(QString* erro = nullptr);
    void Para();
    QString Certificado() const { return m_pasta.filePath(QStringLiteral("cert.pem")); }
    // A file of an account's tree ("Envio/x.MirelR"), readable and deletable by the server.
    void PoeArquivo(const QString& usuario, const QString& caminho, const QByteArray& conteudo) const;
    // The names in a folder of an account's tree, sorted.
    QStringList Arquivos(const QString& usuario, const QString& pasta) const;
    // Empties a folder of an account's tree.
    void EsvaziaPasta(const QString& usuario, const QString& pasta) const;
    // The server's log of every command and reply so far.
    QString Protocolo() const;

private:
    QTemporaryDir m_pasta;
    QList<TConta> m_contas;
    bool m_passivo;
    QString m_servicoPam;
};
