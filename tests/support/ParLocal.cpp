#include "support/ParLocal.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QCoreApplication>
#include <QFileInfo>
#include <csignal>
#include <pwd.h>
#include <unistd.h>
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

namespace {
bool executaProcesso(const QString& programa, const QStringList& argumentos, QString* erro) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (erro) *erro = programa + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}

// The package's account the virtual logins act as.
bool usuarioFtp(uid_t& uid, gid_t& gid) {
    const struct passwd* pw = ::getpwnam("ftp");
    if (!pw) return false;
    uid = pw->pw_uid;
    gid = pw->pw_gid;
    return true;
}

void entregaAoFtp(const QString& caminho) {
    uid_t uid;
    gid_t gid;
    if (usuarioFtp(uid, gid)) {
        const QByteArray c = QFile::encodeName(caminho);
        if (::chown(c.constData(), uid, gid) != 0) return;
    }
}
}  // namespace

TServidorFTPS::TServidorFTPS(const QList<TConta>& contas, bool passivo) : m_contas(contas), m_passivo(passivo) {}

TServidorFTPS::~TServidorFTPS() { Para(); }

QString TServidorFTPS::Indisponivel() {
    if (::geteuid() != 0) return QStringLiteral("o servidor FTPS de teste precisa de root (PAM)");
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/vsftpd"))) return QStringLiteral("vsftpd não está instalado");
    uid_t uid;
    gid_t gid;
    if (!usuarioFtp(uid, gid)) return QStringLiteral("falta a conta \"ftp\" do pacote vsftpd");
    if (!QFileInfo::exists(QStringLiteral("/etc/pam.d"))) return QStringLiteral("sem /etc/pam.d");
    return {};
}

bool TServidorFTPS::Inicia(QString* erro) {
    if (const QString motivo = Indisponivel(); !motivo.isEmpty()) {
        if (erro) *erro = motivo;
        return false;
    }
    const QString pasta = m_pasta.path();
    QDir(pasta).mkpath(QStringLiteral("vazio"));
    if (!executaProcesso(QStringLiteral("openssl"),
                         {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                          QStringLiteral("-nodes"), QStringLiteral("-keyout"), m_pasta.filePath(QStringLiteral("chave.pem")),
                          QStringLiteral("-out"), Certificado(), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                          QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")},
                         erro))
        return false;
    // The logins' file in the Berkeley DB format pam_userdb reads, written by Perl's DB_File.
    QStringList argumentos{QStringLiteral("-MDB_File"), QStringLiteral("-MFcntl"), QStringLiteral("-e"),
                           QStringLiteral("tie my %h, 'DB_File', shift, O_RDWR|O_CREAT, 0600, $DB_HASH or die $!; "
                                          "while (@ARGV) { my $u = shift; $h{$u} = shift; } untie %h"),
                           m_pasta.filePath(QStringLiteral("usuarios.db"))};
    for (const TConta& c : m_contas) {
        argumentos << c.usuario << c.senha;
        QDir(pasta).mkpath(QStringLiteral("contas/") + c.usuario + QStringLiteral("/Envio"));
        entregaAoFtp(pasta + QStringLiteral("/contas/") + c.usuario + QStringLiteral("/Envio"));
    }
    if (!executaProcesso(QStringLiteral("perl"), argumentos, erro)) return false;
    // The server enters the account's folder as the "ftp" account: the way there must be open to it.
    constexpr QFileDevice::Permissions kAberta = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::ExeOther;
    QFile::setPermissions(pasta, kAberta);
    QFile::setPermissions(pasta + QStringLiteral("/contas"), kAberta);
    for (const TConta& c : m_contas) QFile::setPermissions(pasta + QStringLiteral("/contas/") + c.usuario, kAberta);

    m_servicoPam = QStringLiteral("mirel-teste-ftps-%1-%2").arg(QCoreApplication::applicationPid()).arg(PortaLivre());
    QFile pam(QStringLiteral("/etc/pam.d/") + m_servicoPam);
    if (!pam.open(QIODevice::WriteOnly)) {
        if (erro) *erro = QStringLiteral("não foi possível escrever ") + pam.fileName();
        return false;
    }
    const QByteArray db = QFile::encodeName(m_pasta.filePath(QStringLiteral("usuarios")));
    pam.write("auth required pam_userdb.so db=" + db + "\naccount required pam_userdb.so db=" + db + "\n");
    pam.close();

    QFile modelo(QStringLiteral(MIREL_PARES_DIR "/vsftpd_ftps.conf"));
    if (!modelo.open(QIODevice::ReadOnly)) {
        if (erro) *erro = QStringLiteral("falta ") + modelo.fileName();
        return false;
    }
    QString conf = QString::fromUtf8(modelo.readAll());
    conf.replace(QStringLiteral("{pasta}"), pasta).replace(QStringLiteral("{pam}"), m_servicoPam);
    conf.replace(QStringLiteral("{pasv}"), m_passivo ? QStringLiteral("YES") : QStringLiteral("NO"));
    QFile arquivoConf(m_pasta.filePath(QStringLiteral("vsftpd.conf")));
    if (!arquivoConf.open(QIODevice::WriteOnly)) return false;
    arquivoConf.write(conf.toUtf8());
    arquivoConf.close();
    return TParLocal::Inicia(QStringLiteral("/usr/sbin/vsftpd"),
                             {arquivoConf.fileName(), QStringLiteral("-olisten_port={porta}")}, erro);
}

void TServidorFTPS::Para() {
    TParLocal::Para();
    if (!m_servicoPam.isEmpty()) QFile::remove(QStringLiteral("/etc/pam.d/") + m_servicoPam);
    m_servicoPam.clear();
}

void TServidorFTPS::PoeArquivo(const QString& usuario, const QString& caminho, const QByteArray& conteudo) const {
    const QString arquivo = m_pasta.path() + QStringLiteral("/contas/") + usuario + QLatin1Char('/') + caminho;
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(conteudo);
    f.close();
    entregaAoFtp(arquivo);
}

QStringList TServidorFTPS::Arquivos(const QString& usuario, const QString& pasta) const {
    return QDir(m_pasta.path() + QStringLiteral("/contas/") + usuario + QLatin1Char('/') + pasta).entryList(QDir::Files, QDir::Name);
}

void TServidorFTPS::EsvaziaPasta(const QString& usuario, const QString& pasta) const {
    const QDir d(m_pasta.path() + QStringLiteral("/contas/") + usuario + QLatin1Char('/') + pasta);
    for (const QString& nome : d.entryList(QDir::Files)) QFile::remove(d.filePath(nome));
}

QString TServidorFTPS::Protocolo() const {
    QFile f(m_pasta.filePath(QStringLiteral("protocolo.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
