#include "core/app/ProtecaoDados.h"

#include "core/app/Email.h"
#include "core/util/Pastas.h"
#include "core/text/LogFile.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {
// Group and others lose every right; the owner's rights stay as they are (a folder made
// read-only on purpose stays so).
bool soDono(const QString& caminho) {
    const QByteArray c = QFile::encodeName(caminho);
    struct stat st {};
    if (::lstat(c.constData(), &st) != 0) return false;
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) == 0) return true;
    return ::chmod(c.constData(), st.st_mode & S_IRWXU) == 0;
}
}  // namespace

bool RestringePasta(const QString& pasta) {
    bool ok = soDono(pasta);
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        if (f.isSymLink()) continue;  // a link's target is not ours to change
        ok = soDono(f.filePath()) && ok;
    }
    return ok;
}

void ProtegeDadosAoIniciar() {
    ::umask(S_IRWXG | S_IRWXO);
    if (!RestringePasta(Pastas::Dados()))
        GravaLogSQL(QStringLiteral("Não foi possível restringir as permissões da pasta de dados ") + Pastas::Dados());
    TvdEmail::CifraSenhaSuporte();
}
