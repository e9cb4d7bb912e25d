/*
 * Runs real servers as child processes and exchanges data with them through files. TParLocal picks
 * a port, puts it into the command line, starts the process and polls until a connection succeeds.
 * The derived classes first prepare certificates, accounts and configuration in a temporary
 * folder, then hand their command line to that common start. What the servers and the STOMP client
 * record (messages, logs, notices) is read back from the same folder. The broker has a second
 * process, the responder, which depends on the broker's port and is stopped before it.
 */
#include "support/ParLocal.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUuid>
#include <unistd.h>
#include <csignal>
#include <sys/types.h>

#ifndef MIREL_PARES_DIR
#error "MIREL_PARES_DIR must name the folder of the peer scripts"
#endif

// By now the members of a derived class, its folder included, are destroyed. TServidorFtpLocal and
// TBrokerLocal therefore call Para() in their own destructors, and this call then finds nothing
// running.
TParLocal::~TParLocal() { Para(); }

quint16 TParLocal::PortaLivre() {
    // Listening on port 0 lets the system choose. The listener closes on return, so the peer can
    // bind the port; nothing reserves it in between. A failed listen gives 0.
    QTcpServer s;
    if (!s.listen(QHostAddress(QHostAddress::LocalHost), 0)) return 0;
    return s.serverPort();
}

bool TParLocal::Inicia(const QString& programa, QStringList argumentos, QString* erro, int prazoMs) {
    // A second Inicia replaces the running process and moves to a new port, so clients must read
    // Porta() again.
    Para();
    m_porta = PortaLivre();
    // The mark may sit inside an argument: with port 40123, "-olisten_port={porta}" becomes
    // "-olisten_port=40123".
    for (QString& a : argumentos) a.replace(QStringLiteral("{porta}"), QString::number(m_porta));
    m_processo.setProcessChannelMode(QProcess::MergedChannels);
    m_processo.start(programa, argumentos);
    // The output is read before Para(), while it still belongs to the failed run. Returning false
    // lets each caller write "return falha(...)".
    const auto falha = [&](const QString& motivo) {
        if (erro) *erro = motivo + QStringLiteral(": ") + QString::fromLocal8Bit(m_processo.readAll());
        Para();
        return false;
    };
    // The launch has ten seconds of its own; prazoMs starts counting after it.
    if (!m_processo.waitForStarted(10000)) return falha(QStringLiteral("não iniciou"));
    const QDeadlineTimer prazo(prazoMs);
    while (!prazo.hasExpired()) {
        // A process that has ended, for example over a bad configuration, fails at once instead of
        // using up the deadline.
        if (m_processo.state() != QProcess::Running) return falha(QStringLiteral("terminou antes de atender"));
        // The probe is a real connection, so the server sees one client that connects and leaves
        // without a command.
        QTcpSocket s;
        s.connectToHost(QHostAddress(QHostAddress::LocalHost), m_porta);
        if (s.waitForConnected(500)) {
            s.disconnectFromHost();
            return true;
        }
        // A refused connection returns immediately; without the pause the loop would spin.
        QThread::msleep(100);
    }
    return falha(QStringLiteral("não atendeu na porta %1").arg(m_porta));
}

void TParLocal::Para() {
    // Makes the call harmless before any start and when repeated.
    if (m_processo.state() == QProcess::NotRunning) return;
    const qint64 pid = m_processo.processId();
    // kill() with 0 or a negative number would signal a whole process group, the tests' own among
    // them for 0.
    if (pid > 0) ::kill(pid_t(pid), SIGTERM);
    if (!m_processo.waitForFinished(5000)) {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
}

TSumidouroSmtp::TSumidouroSmtp(const QString& usuario, const QString& senha) : m_usuario(usuario), m_senha(senha) {
    // The folder exists before the server is given its path, and Mensagens() can list it at any
    // time.
    QDir(m_pasta.path()).mkpath(QStringLiteral("mensagens"));
}

bool TParLocal::GeraCertificado(const QString& certificado, const QString& chave, QString* erro) {
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    // -nodes leaves the key without a passphrase, so a server can load it unattended. The address
    // is also in subjectAltName, because clients that check an IP address look for it there.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), chave, QStringLiteral("-out"), certificado,
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // A program that could not be started also ends here, since waitForFinished() then returns
    // false.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        if (erro) *erro = QStringLiteral("openssl: ") + QString::fromLocal8Bit(openssl.readAll());
        return false;
    }
    return true;
}

bool TSumidouroSmtp::Inicia(QString* erro) {
    // The certificate is made anew at each start, so a client that loaded the previous one must
    // load it again after a restart.
    if (!GeraCertificado(Certificado(), m_pasta.filePath(QStringLiteral("chave.pem")), erro)) return false;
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
    // The order is that of the file names. A file that cannot be opened is skipped, while one that
    // is not valid JSON yields a message with default values.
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
        // The raw message lies beside its description: "1.json" goes with "1.eml". Without that
        // file bruta stays empty.
        QFile eml(pasta.filePath(QString(nome).replace(QStringLiteral(".json"), QStringLiteral(".eml"))));
        if (eml.open(QIODevice::ReadOnly)) m.bruta = eml.readAll();
        r << m;
    }
    return r;
}

namespace {
// Id128 gives 32 hexadecimal digits without braces or hyphens; the first 16 are kept.
QString segredo() { return QUuid::createUuid().toString(QUuid::Id128).left(16); }

// A short write counts as failure. With no permissions given, the file keeps those it was created
// with.
bool escreve(const QString& arquivo, const QByteArray& conteudo, QFileDevice::Permissions permissoes = {}) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size()) return false;
    if (permissoes) f.setPermissions(permissoes);
    return true;
}

// A program run to its end; false with its output in *erro.
bool executa(const QString& programa, const QStringList& argumentos, QString* erro, const QByteArray& entrada = {}) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!entrada.isEmpty()) {
        p.write(entrada);
        // Tells the program that its input has ended; one that reads to the end would otherwise
        // wait until the time limit.
        p.closeWriteChannel();
    }
    // exitStatus() is tested before exitCode() because the code means nothing after a crash.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (erro) *erro = programa + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}
}  // namespace

// The password is new for each object and stays the same across restarts. "vazio" becomes vsftpd's
// secure_chroot_dir, which has to be an empty directory.
TServidorFtpLocal::TServidorFtpLocal(TOpcoes opcoes) : m_opcoes(opcoes), m_senha(segredo()) {
    QDir(m_pasta.path()).mkpath(QStringLiteral("raiz/mirel_vdr"));
    QDir(m_pasta.path()).mkpath(QStringLiteral("raiz/mirel_backup"));
    QDir(m_pasta.path()).mkpath(QStringLiteral("raiz/mirel_sync"));
    QDir(m_pasta.path()).mkpath(QStringLiteral("vazio"));
}

TServidorFtpLocal::~TServidorFtpLocal() {
    // The server stops before its PAM file goes. That file lies outside m_pasta, so the temporary
    // folder's own cleanup would leave it behind.
    Para();
    if (!m_servicoPam.isEmpty()) QFile::remove(m_servicoPam);
}

// Static, so a test can ask before building a server; Inicia() asks again and reports the same
// reason.
QString TServidorFtpLocal::Indisponivel() {
    if (!QFileInfo(QStringLiteral("/usr/sbin/vsftpd")).isExecutable()) return QStringLiteral("vsftpd não instalado");
    if (::geteuid() != 0) return QStringLiteral("o servidor de FTP dos testes precisa de root (serviço PAM em /etc/pam.d)");
    return {};
}

bool TServidorFtpLocal::Inicia(QString* erro) {
    if (const QString motivo = Indisponivel(); !motivo.isEmpty()) {
        if (erro) *erro = motivo;
        return false;
    }
    const QString cert = Certificado(), chave = m_pasta.filePath(QStringLiteral("chave.pem"));
    // An existing certificate is kept, so a client that trusts it can go on after a restart.
    if (!QFileInfo::exists(cert) && !GeraCertificado(cert, chave, erro)) return false;
    // The virtual users: a Berkeley DB of user and password, read by pam_userdb.
    const QString banco = m_pasta.filePath(QStringLiteral("usuarios"));
    // The script receives the database path, then user and password in turn: for two accounts a
    // has four items and i takes 0 and 2. Mode 'n' starts an empty database, so a restart rebuilds
    // the logins.
    QStringList usuarios{QStringLiteral("-c"),
                         QStringLiteral("import dbm.ndbm,sys; d=dbm.ndbm.open(sys.argv[1],'n',0o600); a=sys.argv[2:]\n"
                                        "for i in range(0, len(a), 2): d[a[i].encode()]=a[i+1].encode()\nd.close()"),
                         banco};
    // The account of Usuario() and Senha() exists only when no contas were given.
    if (m_opcoes.contas.isEmpty()) usuarios << Usuario() << m_senha;
    for (const TConta& c : m_opcoes.contas) {
        usuarios << c.usuario << c.senha;
        QDir(Raiz()).mkpath(c.usuario);
    }
    if (!executa(QStringLiteral("/usr/bin/python3"), usuarios, erro)) return false;
    if (m_servicoPam.isEmpty()) {
        // The process id and the object's address in hexadecimal keep the names apart between
        // parallel test runs and between servers of one run. The file is written once and reused
        // on restarts, since the database path does not change.
        m_servicoPam = QStringLiteral("/etc/pam.d/mirel-teste-ftp-%1-%2").arg(QCoreApplication::applicationPid()).arg(quintptr(this), 0, 16);
        const QByteArray pam = "auth required pam_userdb.so db=" + QFile::encodeName(banco) + "\naccount required pam_permit.so\n";
        if (!escreve(m_servicoPam, pam)) {
            if (erro) *erro = QStringLiteral("não foi possível escrever ") + m_servicoPam;
            // With the name cleared, the destructor removes nothing and the next Inicia() tries to
            // write the file again.
            m_servicoPam.clear();
            return false;
        }
    }
    const auto sn = [](bool v) { return v ? QByteArrayLiteral("YES") : QByteArrayLiteral("NO"); };
    QByteArray conf;
    // background=NO keeps vsftpd as the child that QProcess started; detached, it would look ended
    // to TParLocal::Inicia() and escape Para().
    conf += "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nbackground=NO\n";
    conf += "anonymous_enable=NO\nlocal_enable=YES\nwrite_enable=YES\nlocal_umask=022\n";
    // PAM looks services up by name in /etc/pam.d, hence the file name without its folder.
    conf += "pam_service_name=" + QFile::encodeName(QFileInfo(m_servicoPam).fileName()) + "\n";
    // The virtual users have no system account, so their sessions run as the guest user.
    // virtual_use_local_privs gives them the rights of local users instead of the narrower
    // anonymous ones.
    conf += "guest_enable=YES\nguest_username=root\nvirtual_use_local_privs=YES\n";
    // With contas, vsftpd puts the login name in place of $USER: "ana" lands in Raiz()/ana, the
    // folder created above.
    if (m_opcoes.contas.isEmpty())
        conf += "local_root=" + QFile::encodeName(Raiz()) + "\n";
    else
        conf += "user_sub_token=$USER\nlocal_root=" + QFile::encodeName(Raiz()) + "/$USER\n";
    // vsftpd refuses a login whose chroot root is writable unless allow_writeable_chroot is set.
    conf += "chroot_local_user=YES\nallow_writeable_chroot=YES\n";
    conf += "secure_chroot_dir=" + QFile::encodeName(m_pasta.filePath(QStringLiteral("vazio"))) + "\nnopriv_user=nobody\n";
    conf += "ssl_enable=" + sn(m_opcoes.tls) + "\n";
    if (m_opcoes.tls) {
        conf += "rsa_cert_file=" + QFile::encodeName(cert) + "\nrsa_private_key_file=" + QFile::encodeName(chave) + "\n";
        // require_ssl_reuse=NO accepts data connections that do not resume the TLS session of the
        // control connection.
        conf += "force_local_logins_ssl=YES\nforce_local_data_ssl=YES\nrequire_ssl_reuse=NO\nssl_ciphers=HIGH\n";
    }
    // Active mode stays enabled, so transfers remain possible when passivo is false.
    conf += "pasv_enable=" + sn(m_opcoes.passivo) + "\nport_enable=YES\nconnect_from_port_20=NO\n";
    if (m_opcoes.bytesPorSegundo > 0) conf += "local_max_rate=" + QByteArray::number(m_opcoes.bytesPorSegundo) + "\n";
    conf += "seccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\n";
    // log_ftp_protocol records the commands and replies that Protocolo() returns.
    conf += "xferlog_enable=YES\nlog_ftp_protocol=YES\nvsftpd_log_file=" + QFile::encodeName(m_pasta.filePath(QStringLiteral("vsftpd.log"))) + "\n";
    const QString arquivoConf = m_pasta.filePath(QStringLiteral("vsftpd.conf"));
    if (!escreve(arquivoConf, conf, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (erro) *erro = QStringLiteral("não foi possível escrever ") + arquivoConf;
        return false;
    }
    // The port goes on the command line because TParLocal::Inicia() chooses it after the
    // configuration file is written.
    return TParLocal::Inicia(QStringLiteral("/usr/sbin/vsftpd"), {arquivoConf, QStringLiteral("-olisten_port={porta}")}, erro);
}

QString TServidorFtpLocal::Protocolo() const {
    QFile f(m_pasta.filePath(QStringLiteral("vsftpd.log")));
    // Empty as well while the log does not exist yet.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TServidorFtpTamanhoErrado::TServidorFtpTamanhoErrado() { QDir(m_pasta.path()).mkpath(QStringLiteral("raiz")); }

bool TServidorFtpTamanhoErrado::Inicia(QString* erro) {
    const QString chave = m_pasta.filePath(QStringLiteral("chave.pem"));
    // As in TServidorFtpLocal, restarts keep the certificate.
    if (!QFileInfo::exists(Certificado()) && !GeraCertificado(Certificado(), chave, erro)) return false;
    return TParLocal::Inicia(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral(MIREL_PARES_DIR "/ftp_tamanho_errado.py"), QStringLiteral("--porta"),
                              QStringLiteral("{porta}"), QStringLiteral("--pasta"), m_pasta.path(), QStringLiteral("--cert"),
                              Certificado(), QStringLiteral("--chave"), chave},
                             erro);
}

int TServidorFtpTamanhoErrado::Logins() const {
    QFile f(m_pasta.filePath(QStringLiteral("logins")));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // One line stands for one login: "a\nb\n" counts 2. No file yet means 0.
    return int(f.readAll().count('\n'));
}

TBrokerLocal::TBrokerLocal() : m_senha(segredo()) {}

TBrokerLocal::~TBrokerLocal() {
    // The responder is a client of the broker, so it goes first.
    ParaRespondedor();
    Para();
}

// Checks the broker, Java and the STOMP module in that order and names the first one absent.
QString TBrokerLocal::Indisponivel() {
    if (!QFileInfo(QStringLiteral("/usr/share/activemq/bin/activemq.jar")).exists()) return QStringLiteral("activemq não instalado");
    if (!QFileInfo(QStringLiteral("/usr/bin/java")).isExecutable()) return QStringLiteral("java não instalado");
    if (!QFileInfo(QStringLiteral("/usr/lib/python3/dist-packages/stomp")).isDir()) return QStringLiteral("python3-stomp não instalado");
    return {};
}

bool TBrokerLocal::Inicia(QString* erro) {
    if (const QString motivo = Indisponivel(); !motivo.isEmpty()) {
        if (erro) *erro = motivo;
        return false;
    }
    const QString pasta = m_pasta.path();
    const QString senhaChaves = segredo();
    const QString chaves = m_pasta.filePath(QStringLiteral("broker.p12"));
    // The key store is made on the first start and kept. The second keytool call exports its
    // certificate as PEM text (-rfc), the form in which Certificado() offers it to clients.
    if (!QFileInfo::exists(chaves)) {
        if (!executa(QStringLiteral("keytool"),
                     {QStringLiteral("-genkeypair"), QStringLiteral("-alias"), QStringLiteral("broker"), QStringLiteral("-keyalg"),
                      QStringLiteral("RSA"), QStringLiteral("-keysize"), QStringLiteral("2048"), QStringLiteral("-validity"),
                      QStringLiteral("2"), QStringLiteral("-dname"), QStringLiteral("CN=127.0.0.1"), QStringLiteral("-ext"),
                      QStringLiteral("SAN=ip:127.0.0.1"), QStringLiteral("-keystore"), chaves, QStringLiteral("-storetype"),
                      QStringLiteral("PKCS12"), QStringLiteral("-storepass"), senhaChaves, QStringLiteral("-keypass"), senhaChaves},
                     erro) ||
            !executa(QStringLiteral("keytool"),
                     {QStringLiteral("-exportcert"), QStringLiteral("-rfc"), QStringLiteral("-alias"), QStringLiteral("broker"),
                      QStringLiteral("-keystore"), chaves, QStringLiteral("-storepass"), senhaChaves, QStringLiteral("-file"),
                      Certificado()},
                     erro))
            return false;
        // Each Inicia() draws a new senhaChaves, but the kept store still opens with the first
        // one, so that one is saved beside it.
        escreve(m_pasta.filePath(QStringLiteral("senha_chaves")), senhaChaves.toUtf8());
    }
    QFile f(m_pasta.filePath(QStringLiteral("senha_chaves")));
    // On a restart this is the password of the first start, not the one just drawn.
    const QString senhaGuardada = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : senhaChaves;
    // Headless, small, quick to start; the values of the configuration as system properties.
    const QStringList argumentos{
        QStringLiteral("-Xmx192m"), QStringLiteral("-XX:+UseSerialGC"), QStringLiteral("-XX:TieredStopAtLevel=1"),
        QStringLiteral("-Djava.awt.headless=true"), QStringLiteral("--add-reads=java.xml=java.logging"),
        QStringLiteral("--add-opens"), QStringLiteral("java.base/java.lang=ALL-UNNAMED"),
        QStringLiteral("-Dactivemq.classpath=") + pasta, QStringLiteral("-Dactivemq.home=/usr/share/activemq"),
        QStringLiteral("-Dactivemq.base=") + pasta, QStringLiteral("-Dactivemq.conf=") + pasta,
        QStringLiteral("-Dactivemq.data=") + pasta + QStringLiteral("/data"), QStringLiteral("-Dmirel.pasta=") + pasta,
        QStringLiteral("-Dmirel.porta={porta}"), QStringLiteral("-Dmirel.usuario=") + Usuario(),
        QStringLiteral("-Dmirel.senha=") + m_senha, QStringLiteral("-Dmirel.senhaChaves=") + senhaGuardada,
        QStringLiteral("-jar"), QStringLiteral("/usr/share/activemq/bin/activemq.jar"), QStringLiteral("start"),
        QStringLiteral("xbean:file:" MIREL_PARES_DIR "/activemq.xml")};
    // Two minutes instead of the default twenty seconds, as a Java broker starts slowly.
    return TParLocal::Inicia(QStringLiteral("/usr/bin/java"), argumentos, erro, 120000);
}

// The part of the command line shared by responder, publisher and reader. Porta() is read at the
// call, so the broker must be started first, and a responder from before a broker restart still
// holds the old port.
QStringList TBrokerLocal::argumentosCliente(const QString& modo) const {
    return {QStringLiteral(MIREL_PARES_DIR "/cliente_stomp.py"), modo, QStringLiteral("--porta"), QString::number(Porta()),
            QStringLiteral("--cert"), Certificado(), QStringLiteral("--usuario"), Usuario(), QStringLiteral("--senha"), m_senha,
            QStringLiteral("--pasta"), m_pasta.filePath(QStringLiteral("respondedor"))};
}

bool TBrokerLocal::IniciaRespondedor(QString* erro) {
    ParaRespondedor();
    QDir(m_pasta.path()).mkpath(QStringLiteral("respondedor"));
    // A marker left by an earlier responder would end the wait below before the new one is ready.
    QFile::remove(m_pasta.filePath(QStringLiteral("respondedor/pronto")));
    m_respondedor.setProcessChannelMode(QProcess::MergedChannels);
    m_respondedor.start(QStringLiteral("/usr/bin/python3"), argumentosCliente(QStringLiteral("responde")));
    const QDeadlineTimer prazo(30000);
    while (!prazo.hasExpired()) {
        if (QFileInfo::exists(m_pasta.filePath(QStringLiteral("respondedor/pronto")))) return true;
        // An ended process leaves the loop early; the error text below then carries its output.
        if (m_respondedor.state() == QProcess::NotRunning) break;
        // Serves as the pause between checks, up to 100 ms, and returns sooner when output
        // arrives.
        m_respondedor.waitForReadyRead(100);
    }
    if (erro) *erro = QStringLiteral("respondedor: ") + QString::fromLocal8Bit(m_respondedor.readAll());
    ParaRespondedor();
    return false;
}

void TBrokerLocal::ParaRespondedor() {
    // The same stop sequence as Para(), for the second process; the state check also ensures a
    // valid process id for kill().
    if (m_respondedor.state() == QProcess::NotRunning) return;
    ::kill(pid_t(m_respondedor.processId()), SIGTERM);
    if (!m_respondedor.waitForFinished(5000)) {
        m_respondedor.kill();
        m_respondedor.waitForFinished(5000);
    }
}

void TBrokerLocal::DefineResposta(const QString& status, double atrasoSeg, bool responde) {
    // Lets the answer be set before the responder has been started.
    QDir(m_pasta.path()).mkpath(QStringLiteral("respondedor"));
    const QJsonObject o{{QStringLiteral("status"), status}, {QStringLiteral("atraso"), atrasoSeg}, {QStringLiteral("responde"), responde}};
    const QString arquivo = m_pasta.filePath(QStringLiteral("respondedor/resposta.json"));
    // Written under another name and renamed, so the final name does not appear on a half-written
    // file. The old file is removed first because QFile::rename() does not overwrite.
    escreve(arquivo + QStringLiteral(".tmp"), QJsonDocument(o).toJson());
    QFile::remove(arquivo);
    QFile::rename(arquivo + QStringLiteral(".tmp"), arquivo);
}

QList<QJsonObject> TBrokerLocal::Avisos() const {
    QList<QJsonObject> r;
    const QDir pasta(m_pasta.filePath(QStringLiteral("respondedor/avisos")));
    // Sorted by file name; a folder that does not exist gives an empty list.
    for (const QString& nome : pasta.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(pasta.filePath(nome));
        if (f.open(QIODevice::ReadOnly)) r << QJsonDocument::fromJson(f.readAll()).object();
    }
    return r;
}

// Removes the folder itself, after which Avisos() returns an empty list.
void TBrokerLocal::LimpaAvisos() { QDir(m_pasta.filePath(QStringLiteral("respondedor/avisos"))).removeRecursively(); }

bool TBrokerLocal::Publica(const QString& fila, const QStringList& propriedades, const QString& corpo, QString* erro) {
    QStringList a = argumentosCliente(QStringLiteral("publica"));
    a << QStringLiteral("--fila") << fila << QStringLiteral("--corpo") << corpo;
    // Each property gets its own option: two entries p and q become "--prop p --prop q".
    for (const QString& p : propriedades) a << QStringLiteral("--prop") << p;
    return executa(QStringLiteral("/usr/bin/python3"), a, erro);
}

QList<QJsonObject> TBrokerLocal::Le(const QString& fila, double segundos) {
    QStringList a = argumentosCliente(QStringLiteral("le"));
    a << QStringLiteral("--fila") << fila << QStringLiteral("--tempo") << QString::number(segundos);
    QProcess p;
    // Standard error stays in its own channel here, unlike in executa(), because the standard
    // output must parse as JSON.
    p.start(QStringLiteral("/usr/bin/python3"), a);
    // segundos has to stay well below this limit of one minute, which also covers the client's
    // start.
    p.waitForFinished(60000);
    QList<QJsonObject> r;
    // Output that is not a JSON array gives an empty list, which looks the same as an empty queue.
    for (const auto& v : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) r << v.toObject();
    return r;
}
