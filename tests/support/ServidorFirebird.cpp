#include "support/ServidorFirebird.h"

#include "support/ArquivoGuardado.h"
#include "support/BancoFazenda.h"

#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <memory>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {
const QString kServidor = QStringLiteral("/usr/sbin/firebird");
const QString kSeguranca = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");
const QString kConf = QStringLiteral("/etc/firebird/3.0");

// What the kept security database was made from: the installed one and the password set in it.
QByteArray assinaturaSeguranca() {
    QCryptographicHash h(QCryptographicHash::Sha1);
    QFile instalado(kSeguranca);
    if (instalado.open(QIODevice::ReadOnly)) h.addData(&instalado);
    h.addData(TServidorFirebird::Senha().toUtf8());
    return h.result().toHex().left(16);
}

int portaLivre() {
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0)) return 0;
    return s.serverPort();
}
}  // namespace

TServidorFirebird::TServidorFirebird() {
    if (!QFile::exists(kServidor) || !QFile::exists(kSeguranca)) {
        m_motivo = QStringLiteral("o servidor Firebird (pacote firebird3.0-server) não está instalado");
        return;
    }
    const QString raiz = m_dir.path();
    for (const QString& nome : QDir(kConf).entryList({"*.conf"}, QDir::Files)) QFile::copy(kConf + '/' + nome, raiz + '/' + nome);
    // The installed security database with the test's password set, kept for the next servers:
    // setting it is a run of isql, most of a server's start.
    const TArquivoGuardado seguranca(QStringLiteral("mirel-seguranca-"), assinaturaSeguranca(), QStringLiteral(".fdb"));
    const bool senhaDefinida = seguranca.Existe() && QFile::copy(seguranca.Caminho(), raiz + "/security3.fdb");
    if (!senhaDefinida && !QFile::copy(kSeguranca, raiz + "/security3.fdb")) {
        m_motivo = QStringLiteral("sem acesso ao banco de segurança do Firebird");
        return;
    }
    QFile::setPermissions(raiz + "/security3.fdb", QFile::ReadOwner | QFile::WriteOwner);
    // The character sets other than the built-in ones (WIN1252 of the farm database) come from the
    // international module, which the server loads from "<root>/intl". It is copied, not linked: the
    // engine takes a module's entry points only from the file it resolved on loading, so a linked
    // module loads but gives no character set ("CHARACTER SET WIN1252 is not installed").
    QDir().mkpath(raiz + "/intl");
    QStringList pastasIntl{QStringLiteral("/usr/lib/firebird/3.0/intl")};
    for (const QString& lib : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        pastasIntl.prepend(QStringLiteral("/usr/lib/%1/firebird/3.0/intl").arg(lib));
    for (const QString& intl : pastasIntl)
        if (QFile::copy(intl + "/libfbintl.so", raiz + "/intl/libfbintl.so")) break;
    if (!QFile::exists(raiz + "/intl/libfbintl.so")) {
        m_motivo = QStringLiteral("o módulo de conjuntos de caracteres do Firebird (libfbintl.so) não foi encontrado");
        return;
    }
    {
        QFile db(raiz + "/databases.conf");
        db.open(QIODevice::WriteOnly | QIODevice::Truncate);
        db.write(("security.db = " + raiz + "/security3.fdb\n").toUtf8());
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", raiz);
    env.insert("FIREBIRD_LOCK", raiz + "/lock");
    if (!senhaDefinida) {
        QProcess isql;
        isql.setProcessEnvironment(env);
        isql.start("isql-fb", {"-q", "-user", "SYSDBA", raiz + "/security3.fdb"});
        isql.write(("create or alter user SYSDBA password '" + Senha() + "' using plugin Srp;\ncommit;\nquit;\n").toUtf8());
        isql.closeWriteChannel();
        if (!isql.waitForFinished(30000) || isql.exitCode() != 0) {
            m_motivo = QStringLiteral("não foi possível definir a senha do servidor de teste: ") + QString::fromUtf8(isql.readAll());
            return;
        }
        seguranca.Guarda(raiz + "/security3.fdb");
    }
    m_servidor.setProcessEnvironment(env);
    // A free port may be taken by a server started beside this one at the same moment: then
    // that one answers on it, and this one starts again on another.
    QString saida;
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        m_porta = portaLivre();
        // The installed configuration may already set these (Debian binds to "localhost"):
        // drop its lines so ours are the only ones.
        QFile conf(raiz + "/firebird.conf");
        conf.open(QIODevice::ReadOnly);
        QStringList linhas;
        for (const QString& l : QString::fromUtf8(conf.readAll()).split('\n')) {
            const QString t = l.trimmed();
            if (t.startsWith("RemoteServicePort") || t.startsWith("RemoteBindAddress") || t.startsWith("SecurityDatabase")) continue;
            linhas << l;
        }
        conf.close();
        while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
        linhas << QStringLiteral("RemoteServicePort = %1").arg(m_porta) << QStringLiteral("RemoteBindAddress = 127.0.0.1")
               << QStringLiteral("SecurityDatabase = %1/security3.fdb").arg(raiz) << QString();
        conf.open(QIODevice::WriteOnly | QIODevice::Truncate);
        conf.write(linhas.join('\n').toUtf8());
        conf.close();
        m_servidor.start(kServidor, {"-e", raiz, "-el", raiz + "/lock"});
        if (!m_servidor.waitForStarted(10000)) {
            m_motivo = QStringLiteral("o servidor Firebird não iniciou");
            return;
        }
        // Without /proc to tell whose the port is, an answer on it is taken as this server's.
        const bool semProc = !QFileInfo::exists(QStringLiteral("/proc/net/tcp"));
        for (int i = 0; i < 100 && m_servidor.state() == QProcess::Running; ++i) {
            if (!semProc && PortaDoProcesso(m_porta, m_servidor.processId())) return;
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, m_porta);
            if (s.waitForConnected(200)) {
                if (semProc) return;
                QThread::msleep(20);  // answered, by another server so far
            } else {
                QThread::msleep(100);
            }
        }
        saida = QString::fromUtf8(m_servidor.readAll()).trimmed();
        para();
    }
    m_motivo = QStringLiteral("o servidor Firebird não atendeu na porta %1: %2").arg(m_porta).arg(saida);
}

// The farm database's text columns are WIN1252: a server that cannot load that character set
// (its international module) cannot stand for the embedded engine.
QString TServidorFirebird::MotivoSemBancoFazenda() {
    if (!m_motivo.isEmpty()) return m_motivo;
    const QString arquivo = Pasta() + QStringLiteral("verificacao.fdb");
    try {
        // A copy of the farm template: creating a database through the server takes seconds.
        if (!QFile::copy(CaminhoBancoModelo(), arquivo)) throw EvdErro(QStringLiteral("cópia do banco modelo falhou"));
        QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
        TvdConnection c(QStringLiteral("verificacao-servidor-") + QString::number(m_porta));
        c.SetConnectionString(QStringLiteral("DbName=") + CaminhoRemoto(arquivo));
        c.SetCredenciais(QStringLiteral("SYSDBA"), Senha());
        c.Open();
        // Committed on its own: a missing character set surfaces only when the table is committed.
        c.BeginTrans();
        c.ExecutaComando(QStringLiteral("CREATE TABLE T (V VARCHAR(10) CHARACTER SET WIN1252)"));
        c.CommitTrans();
        c.ExecutaComando(QStringLiteral("INSERT INTO T VALUES ('ração')"));
        c.Close();
    } catch (const EvdErro& e) {
        QFile::remove(arquivo);
        return QStringLiteral("o servidor Firebird de teste não trabalha com o conjunto de caracteres WIN1252: ") + e.Mensagem();
    }
    QFile::remove(arquivo);
    return {};
}

TServidorFirebird::~TServidorFirebird() { para(); }

void TServidorFirebird::para() {
    if (m_servidor.state() != QProcess::NotRunning) {
        m_servidor.terminate();
        if (!m_servidor.waitForFinished(10000)) m_servidor.kill();
        m_servidor.waitForFinished(5000);
    }
}

bool TServidorFirebird::PortaDoProcesso(int porta, qint64 pid) {
    QFile tcp(QStringLiteral("/proc/net/tcp"));
    if (!tcp.open(QIODevice::ReadOnly)) return false;
    // the listening socket (state 0A) of 127.0.0.1:<port>, by its inode
    const QByteArray local = "0100007F:" + QByteArray::number(porta, 16).toUpper().rightJustified(4, '0');
    QByteArray inode;
    for (const QByteArray& linha : tcp.readAll().split('\n')) {
        const QList<QByteArray> campos = linha.simplified().split(' ');
        if (campos.size() > 9 && campos[1] == local && campos[3] == "0A") inode = campos[9];
    }
    if (inode.isEmpty() || pid <= 0) return false;
    const QByteArray alvo = "socket:[" + inode + "]";
    const QString pasta = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(pasta).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char destino[64] = {};
        const ssize_t n = ::readlink(QFile::encodeName(pasta + '/' + fd).constData(), destino, sizeof destino - 1);
        if (n > 0 && QByteArray(destino, int(n)) == alvo) return true;
    }
    return false;
}

QString TServidorFirebird::CaminhoRemoto(const QString& arquivo) const {
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_porta).arg(arquivo);
}

namespace {
TServidorFirebird* servidorEmUso = nullptr;
}

TServidorFirebird::TUsoNosTestes::TUsoNosTestes(TServidorFirebird& servidor) : m_anterior(servidorEmUso) { servidorEmUso = &servidor; }
TServidorFirebird::TUsoNosTestes::~TUsoNosTestes() { servidorEmUso = m_anterior; }

TServidorFirebird* TServidorFirebird::DosTestes() {
    if (servidorEmUso) return servidorEmUso;
    if (qEnvironmentVariableIsEmpty("MIREL_TESTE_SERVIDOR")) return nullptr;
    static std::unique_ptr<TServidorFirebird> servidor = [] {
        auto s = std::make_unique<TServidorFirebird>();
        if (const QString motivo = s->MotivoSemBancoFazenda(); !motivo.isEmpty()) {
            // The run that goes through the server has nothing to test without one: ctest counts it as skipped.
            std::fprintf(stderr, "servidor Firebird dos testes: %s\n", motivo.toUtf8().constData());
            s.reset();  // exit() does not unwind: the server process is stopped here
            std::exit(kCodigoSemServidor);
        }
        return s;
    }();
    return servidor.get();
}
