#include "support/PastaTemporariaTestes.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Room for the databases of eight test processes side by side, with margin.
constexpr qint64 kEspacoMinimo = qint64(4) * 1024 * 1024 * 1024;

// A folder of our own: created private, or found as a real folder of this user that nobody
// else can write into.
bool pastaPropria(const QByteArray& caminho) {
    ::mkdir(caminho.constData(), 0700);
    struct stat st {};
    return ::lstat(caminho.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}
}  // namespace

void UsaPastaTemporariaEmMemoria() {
    if (qEnvironmentVariableIsSet("MIREL_TESTES_EM_DISCO")) return;
    const QString raiz = QStringLiteral("/dev/shm");
    const QFileInfo info(raiz);
    if (!info.isDir() || !info.isWritable()) return;
    if (QStorageInfo(raiz).bytesAvailable() < kEspacoMinimo) return;
    const QString pasta = raiz + QStringLiteral("/mirel-testes-%1").arg(::getuid());
    if (!pastaPropria(QFile::encodeName(pasta))) return;
    // What a crashed test left is memory taken until the machine restarts: gone after a day.
    const QDateTime limite = QDateTime::currentDateTime().addDays(-1);
    for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        if (f.lastModified() < limite) QDir(f.absoluteFilePath()).removeRecursively();
    qputenv("TMPDIR", QFile::encodeName(pasta));
}
