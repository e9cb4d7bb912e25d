#include "support/ParLocal.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <csignal>
#include <sys/types.h>

#ifndef MIREL_PARES_DIR
#error "MIREL_PARES_DIR must name the folder of the peer scripts"
#endif

TParLocal::~TParLocal() { Para(); }

quint16 TParLocal::PortaLivre() {
    QTcpServer s;
    if (!s.listen(QHostAddress(QHostAddress::LocalHost), 0)) return 0;
    return s.serverPort();
}

bool TParLocal::Inicia(const QString& programa, QStringList argumentos, QString* erro) {
    Para();
    m_porta = PortaLivre();
    for (QString& a : argumentos) a.replace(QStringLiteral("{porta}"), QString::number(m_porta));
    m_processo.setProcessChannelMode(QProcess::MergedChannels);
    m_processo.start(programa, argumentos);
    const auto falha = [&](const QString& motivo) {
        if (erro) *erro = motivo + QStringLiteral(": ") + QString::fromLocal8Bit(m_processo.readAll());
        Para();
        return false;
    };
    if (!m_processo.waitForStarted(10000)) return falha(QStringLiteral("não iniciou"));
    const QDeadlineTimer prazo(20000);
    while (!prazo.hasExpired()) {
        if (m_processo.state() != QProcess::Running) return falha(QStringLiteral("terminou antes de atender"));
        QTcpSocket s;
        s.connectToHost(QHostAddress(QHostAddress::LocalHost), m_porta);
        if (s.waitForConnected(500)) {
            s.disconnectFromHost();
            return true;
        }
        QThread::msleep(100);
    }
    return falha(QStringLiteral("não atendeu na porta %1").arg(m_porta));
}

void TParLocal::Para() {
    if (m_processo.state() == QProcess::NotRunning) return;
    const qint64 pid = m_processo.processId();
    if (pid > 0) ::kill(pid_t(pid), SIGTERM);
    if (!m_processo.waitForFinished(5000)) {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
}

TSumidouroSmtp::TSumidouroSmtp(const QString& usuario, const QString& senha) : m_usuario(usuario), m_senha(senha) {
    QDir(m_pasta.path()).mkpath(QStringLiteral("mensagens"));
}

bool TSumidouroSmtp::Inicia(QString* erro) {
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), m_pasta.filePath(QStringLiteral("chave.pem")),
                   QStringLiteral("-out"), Certificado(), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        if (erro) *erro = QStringLiteral("openssl: ") + QString::fromLocal8Bit(openssl.readAll());
        return false;
    }
    // The system's Python, where the Debian package of the SMTP server is installed.
    return TParLocal::Inicia(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral(MIREL_PARES_DIR "/sumidouro_smtp.py"), QStringLiteral("--porta"), QStringLiteral("{porta}"),
                              QStringLiteral("--pasta"), m_pasta.filePath(QStringLiteral("mensagens")), QStringLiteral("--cert"),
                              Certificado(), QStringLiteral("--chave"), m_pasta.filePath(QStringLiteral("chave.pem")),
                              QStringLiteral("--usuario"), m_usuario, QStringLiteral("--senha"), m_senha},
                             erro);
}

QList<TSumidouroSmtp::TMensagem> TSumidouroSmtp::Mensagens() const {
    QList<TMensagem> r;
    const QDir pasta(m_pasta.filePath(QStringLiteral("mensagens")));
    for (const QString& nome : pasta.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(pasta.filePath(nome));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        TMensagem m;
        m.tls = o.value(QStringLiteral("tls")).toBool();
        m.usuario = o.value(QStringLiteral("usuario")).toString();
        m.de = o.value(QStringLiteral("de")).toString();
        m.assunto = o.value(QStringLiteral("assunto")).toString();
        m.corpo = o.value(QStringLiteral("corpo")).toString();
        for (const auto& v : o.value(QStringLiteral("para")).toArray()) m.para << v.toString();
        QFile eml(pasta.filePath(QString(nome).replace(QStringLiteral(".json"), QStringLiteral(".eml"))));
        if (eml.open(QIODevice::ReadOnly)) m.bruta = eml.readAll();
        r << m;
    }
    return r;
}
