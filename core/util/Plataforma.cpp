/*
 * Gathers facts about the machine from Qt, POSIX calls and the text files Linux keeps under /proc,
 * /sys and /etc. Several readings are split in two: a parser that takes the content, and a thin
 * function that loads the real file through leArquivoTexto and hands it over. A file that cannot
 * be opened arrives as empty text, which the parsers turn into their own "unknown" result; some
 * callers then try a second source. Files are read again on each call.
 */
#include "core/util/Plataforma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {
QString leArquivoTexto(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // readAll goes on until the end of the data, which matters under /proc, where files report a
    // size of zero.
    return QString::fromUtf8(f.readAll());
}

// "chave : valor" lines (cpuinfo, meminfo) of the first block, keys lower-cased.
QString valorDe(const QString& conteudo, const QString& chave) {
    for (const QString& linha : conteudo.split('\n')) {
        if (linha.trimmed().isEmpty()) break;  // only the first processor
        const qsizetype dp = linha.indexOf(':');
        if (dp < 0) continue;
        // The key is compared whole, so asking for "model" does not pick up the "model name" line.
        // Only the first colon splits, so a value may contain others.
        if (linha.left(dp).trimmed().compare(chave, Qt::CaseInsensitive) == 0) return linha.mid(dp + 1).trimmed();
    }
    return {};
}
}  // namespace

namespace Plataforma {

QString NomeComputador() { return QSysInfo::machineHostName(); }

QString UsuarioSistema() {
    // The effective user is looked up, so a program started through sudo reports root. getpwuid
    // returns storage that a later call may overwrite, hence the immediate copy into a QString.
    if (const passwd* pw = getpwuid(geteuid())) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString EnderecoIP() {
    // fromName blocks until the lookup ends, so a slow resolver holds up the caller. A loopback
    // address listed for the host name is accepted; only the interface scan below filters those
    // out.
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    for (const QHostAddress& a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) return a.toString();
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
    return {};
}

bool EhAdministrador(unsigned uid, const QStringList& grupos) {
    // Root counts whatever its groups are, so this test comes before the list.
    if (uid == 0) return true;
    static const QStringList kAdministradores{QStringLiteral("sudo"), QStringLiteral("adm"), QStringLiteral("wheel"),
                                              QStringLiteral("admin")};
    for (const QString& g : grupos)
        if (kAdministradores.contains(g)) return true;
    return false;
}

QStringList GruposDoUsuario() {
    QStringList nomes;
    // A size of zero only asks how many groups there are; the second call fills the buffer. If
    // that one fails, for instance because the list grew in between, the ids are dropped and only
    // the effective group remains.
    const int n = getgroups(0, nullptr);
    std::vector<gid_t> ids(n > 0 ? n : 0);
    if (n > 0 && getgroups(n, ids.data()) < 0) ids.clear();
    // POSIX leaves open whether getgroups includes the effective group, so it is added by hand;
    // the name check below removes the repetition.
    ids.push_back(getegid());
    for (gid_t id : ids)
        if (const group* g = getgrgid(id)) {
            const QString nome = QString::fromLocal8Bit(g->gr_name);
            if (!nomes.contains(nome)) nomes << nome;
        }
    return nomes;
}

bool UsuarioAdministrador() { return EhAdministrador(geteuid(), GruposDoUsuario()); }

QString DescricaoDeOsRelease(const QString& conteudo) {
    for (const QString& linha : conteudo.split('\n')) {
        const QString t = linha.trimmed();
        if (!t.startsWith(QLatin1String("PRETTY_NAME="))) continue;
        // 12 is the length of "PRETTY_NAME=". For a value written as "Abc 1" in quotes, 7
        // characters in all, mid(1, 5) leaves Abc 1. The size test keeps a lone quote from
        // counting as both the opening and the closing one.
        QString valor = t.mid(12).trimmed();
        if (valor.size() >= 2 && (valor.startsWith('"') || valor.startsWith('\'')) && valor.endsWith(valor[0]))
            valor = valor.mid(1, valor.size() - 2);
        return valor;
    }
    return {};
}

QString DescricaoSistemaOperacional() {
    QString d = DescricaoDeOsRelease(leArquivoTexto(QStringLiteral("/etc/os-release")));
    if (d.isEmpty()) d = QSysInfo::prettyProductName();
    return d;
}

QString VersaoSistemaOperacional() { return QSysInfo::kernelVersion(); }

qint64 MemoriaTotalMBDeMeminfo(const QString& conteudo) {
    static const QRegularExpression re(QStringLiteral("^MemTotal:\\s*(\\d+)\\s*kB"), QRegularExpression::MultilineOption);
    const auto m = re.match(conteudo);
    // The file counts in kB, so 16384000 becomes 16000 MB; the division rounds down.
    return m.hasMatch() ? m.captured(1).toLongLong() / 1024 : 0;
}

qint64 MemoriaTotalMB() {
    qint64 mb = MemoriaTotalMBDeMeminfo(leArquivoTexto(QStringLiteral("/proc/meminfo")));
    if (mb <= 0) {
        const long paginas = sysconf(_SC_PHYS_PAGES), tamanho = sysconf(_SC_PAGESIZE);
        // The cast comes before the multiplication so that the product does not overflow where
        // long has 32 bits. 4194304 pages of 4096 bytes give 16384 MB.
        if (paginas > 0 && tamanho > 0) mb = static_cast<qint64>(paginas) * tamanho / (1024 * 1024);
    }
    return mb;
}

QString NomeCPUDeCpuInfo(const QString& conteudo) {
    const QString nome = valorDe(conteudo, QStringLiteral("model name"));
    QString identificador;
    const QString familia = valorDe(conteudo, QStringLiteral("cpu family"));
    // The identifier hangs on "cpu family": without that line, model, stepping and vendor are not
    // looked at, and the result rests on the model name alone.
    if (!familia.isEmpty()) {
        identificador = QStringLiteral("Family %1 Model %2 Stepping %3")
                            .arg(familia, valorDe(conteudo, QStringLiteral("model")), valorDe(conteudo, QStringLiteral("stepping")));
        const QString fabricante = valorDe(conteudo, QStringLiteral("vendor_id"));
        if (!fabricante.isEmpty()) identificador = fabricante + ' ' + identificador;
    }
    if (!nome.isEmpty() && !identificador.isEmpty()) return nome + QStringLiteral(" / ") + identificador;
    if (!nome.isEmpty()) return nome;
    if (!identificador.isEmpty()) return identificador;
    return QStringLiteral("Processador não identificado");
}

QString NomeCPU() { return NomeCPUDeCpuInfo(leArquivoTexto(QStringLiteral("/proc/cpuinfo"))); }

double VelocidadeCPUDeCpuInfo(const QString& conteudo) {
    bool ok = false;
    const double mhz = valorDe(conteudo, QStringLiteral("cpu MHz")).toDouble(&ok);
    return ok ? mhz : 0.0;
}

double VelocidadeCPU() {
    // The nominal top speed when the kernel reports it; else the current clock of the first processor.
    bool ok = false;
    const double khz =
        leArquivoTexto(QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")).trimmed().toDouble(&ok);
    // The kernel gives this file in kHz: 3600000 becomes 3600 MHz. An absent file reads as empty
    // text, fails the conversion and leads to the fallback.
    if (ok && khz > 0) return khz / 1000.0;
    return VelocidadeCPUDeCpuInfo(leArquivoTexto(QStringLiteral("/proc/cpuinfo")));
}

TEstadoEnergia LeEstadoEnergia(const QString& pasta) {
    TEstadoEnergia e;
    bool temFonte = false, fonteLigada = false, descarregando = false;
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        const QString base = dir.filePath(nome) + '/';
        const QString tipo = leArquivoTexto(base + QStringLiteral("type")).trimmed();
        if (tipo.compare(QLatin1String("Battery"), Qt::CaseInsensitive) == 0) {
            // Only an explicit "0" rules the battery out; when the "present" file is missing the
            // text is empty and the battery still counts.
            if (leArquivoTexto(base + QStringLiteral("present")).trimmed() == QLatin1String("0")) continue;
            if (leArquivoTexto(base + QStringLiteral("scope")).trimmed().compare(QLatin1String("Device"), Qt::CaseInsensitive) == 0)
                continue;  // a mouse's or keyboard's battery is not the computer's
            e.possuiBateria = true;
            bool ok = false;
            const int capacidade = leArquivoTexto(base + QStringLiteral("capacity")).trimmed().toInt(&ok);
            // 255 doubles as the "not read yet" mark, so the first battery with a readable charge
            // decides and later ones do not overwrite it. A reading of 103 is cut to 100.
            if (ok && e.percentualBateria == 255) e.percentualBateria = qBound(0, capacidade, 100);
            if (leArquivoTexto(base + QStringLiteral("status")).trimmed().compare(QLatin1String("Discharging"), Qt::CaseInsensitive) == 0)
                descarregando = true;
        } else if (tipo.compare(QLatin1String("Mains"), Qt::CaseInsensitive) == 0) {
            temFonte = true;
            if (leArquivoTexto(base + QStringLiteral("online")).trimmed() == QLatin1String("1")) fonteLigada = true;
        }
    }
    // Once a Mains entry exists, it alone decides, and one online supply among several is enough.
    // Battery status counts only without such an entry: "Discharging" means off mains, anything
    // else means on.
    if (temFonte) e.ligadoTomada = fonteLigada;
    else e.ligadoTomada = !descarregando;  // a desktop without a battery runs on mains
    return e;
}

namespace {
bool ehProgramaDaSuite(const QString& arquivo) {
    static const QStringList kProgramas{QStringLiteral("mirel"),   QStringLiteral("mirel_mult"), QStringLiteral("parlavo"),
                                        QStringLiteral("hollerin"), QStringLiteral("quillet"),  QStringLiteral("brisbel"),
                                        QStringLiteral("dorvane")};
    const QFileInfo fi(arquivo);
    if (!fi.exists()) return false;
    // Without an application object the path is empty, so the folder comparison at the end fails
    // for any existing file. Canonical paths resolve symbolic links, which lets a link to the
    // running program be recognised as the program itself.
    const QString app = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    if (!app.isEmpty() && fi.canonicalFilePath() == QFileInfo(app).canonicalFilePath()) return true;
    QString nome = fi.fileName().toLower();
    if (nome.endsWith(QLatin1String(".exe"))) nome.chop(4);
    const QString pastaApp = app.isEmpty() ? QString() : QFileInfo(app).canonicalPath();
    return kProgramas.contains(nome) && fi.canonicalPath() == pastaApp;
}

QString versaoDaCompilacao() {
    QStringList partes = QStringLiteral(MIREL_VERSION).split('.');
    while (partes.size() < 4) partes << QStringLiteral("0");
    QStringList numeros;
    for (int i = 0; i < 4; ++i) numeros << QString::number(partes[i].toInt());
    return numeros.join('.');
}
}  // namespace

QString GetVersaoArquivo(const QString& arquivo) { return ehProgramaDaSuite(arquivo) ? versaoDaCompilacao() : QString(); }

QString GetVersaoSistema() { return versaoDaCompilacao(); }

bool DonoProcesso(qint64 pid, QString& usuario, QString& dominio) {
    struct stat st {};
    const QByteArray caminho = QByteArrayLiteral("/proc/") + QByteArray::number(pid);
    // The owner of the /proc entry is taken as the owner of the process. Both outputs are written
    // only after the two lookups succeed, so they keep their old values on false.
    if (pid <= 0 || ::stat(caminho.constData(), &st) != 0) return false;
    const passwd* pw = getpwuid(st.st_uid);
    if (!pw) return false;
    usuario = QString::fromLocal8Bit(pw->pw_name);
    dominio = NomeComputador();
    return true;
}

bool FinalizaProcessoOutrosUsuarios(const QString&) { return false; }

bool ConectadoInternet() {
    // The instance is null until a backend has been loaded, so the first call loads one and later
    // calls reuse it.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) return false;
    const QNetworkInformation* info = QNetworkInformation::instance();
    // Reaching only the local network or site is not enough; just Online counts.
    return info && info->reachability() == QNetworkInformation::Reachability::Online;
}

}  // namespace Plataforma

const TvdSistemaOperacional& SistemaOperacional() {
    // Built at the first call, so code that runs during static initialisation can use it too.
    static const TvdSistemaOperacional so;
    return so;
}

namespace Plataforma {
QString CaminhoCalculadora(const QStringList& pastas) {
    static const char* const kCalculadoras[] = {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk",
                                                "mate-calc", "xcalc"};
    // The list is in order of preference: each name is searched in all the folders before the next
    // is tried, so an earlier name in the last folder beats a later name in the first.
    for (const char* nome : kCalculadoras) {
        const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(nome), pastas);
        if (!caminho.isEmpty()) return caminho;
    }
    return {};
}

bool AbreCalculadora() {
    const QString caminho = CaminhoCalculadora();
    return !caminho.isEmpty() && QProcess::startDetached(caminho, {});
}
}  // namespace Plataforma
