/*
 * Copies and deletes files, probes whether a folder can be written, and finds the stored letter
 * case of paths. The two path functions share nomeGuardado, which looks for one name in one
 * folder: RetornaNomeReal uses it for the last part only, RetornaCaminhoReal for each part in
 * turn.
 */
#include "core/util/Arquivos.h"

#include "core/util/Pastas.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/text/Traduz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

bool CopiaArquivo(const QString& origem, const QString& destino) {
    if (!QFileInfo::exists(origem)) return false;
    // QFile::copy does not overwrite, so an old target must go first. The source was checked
    // before this, so a missing source leaves the target alone.
    if (QFileInfo::exists(destino) && !QFile::remove(destino)) return false;
    return QFile::copy(origem, destino);
}

QString RetornaPastaTemp() {
    // "temp/" is appended without a separator, so the data folder's path has to end with one.
    const QString pasta = Pastas::Dados() + QStringLiteral("temp/");
    QDir().mkpath(pasta);
    return pasta;
}

void ExcluiPasta(const QString& pasta, bool recursivo, bool remove) {
    QDir dir(pasta);
    if (!dir.exists()) return;
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) dir.remove(f);
    if (recursivo)
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            ExcluiPasta(dir.filePath(sub), true, remove);
    // rmdir removes only an empty folder, so this must come last; a folder that still holds
    // sub-folders stays.
    if (remove) QDir().rmdir(dir.absolutePath());
}

bool PastaGravavel(const QString& pasta) {
    const QString nome = QStringLiteral("chk%1.tmp").arg(QRandomGenerator::global()->bounded(1000), 4, 10, QChar('0'));
    QFile f(QDir(pasta).filePath(nome));
    if (f.exists()) return false;  // create-new: never touch someone else's file
    // NewOnly makes the open fail if the file appeared after the check above.
    if (!f.open(QIODevice::NewOnly | QIODevice::WriteOnly)) return false;
    f.close();
    // A folder where the probe can be created but not deleted counts as not writable.
    return f.remove();
}

bool VerificaPastaGravavel(const QString& pasta, bool levanta) {
    if (PastaGravavel(pasta)) return true;
    // The text is translated before the folder is put in, so the lookup sees the fixed wording.
    if (levanta)
        throw EvdErro(SubstituiParametros(
            Traduz(QStringLiteral("Não é possível gravar na pasta \"%p\".\rVerifique se a pasta existe e se você tem "
                                             "permissão de escrita."),
                              QStringLiteral("uvdConst_msg_eNaoPodeGravarNaPasta")),
            {pasta}));
    return false;
}

namespace {
// The entry of `pasta` named `nome` in any letter case; empty when there is none.
QString nomeGuardado(const QString& pasta, const QString& nome) {
    const QDir dir(pasta.isEmpty() ? QStringLiteral("/") : pasta);
    // An exact match wins when names differ only in case.
    if (dir.exists(nome)) return nome;
    for (const QString& e : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (e.compare(nome, Qt::CaseInsensitive) == 0) return e;
    return {};
}
}  // namespace

QString RetornaNomeReal(const QString& caminho, bool* achou) {
    if (achou) *achou = false;
    QString base = caminho;
    const bool barraFinal = base.size() > 1 && base.endsWith('/');
    if (barraFinal) base.chop(1);
    const qsizetype barra = base.lastIndexOf('/');
    // A bare name or the root has no parent part to search, so it comes back as written.
    if (barra < 0 || base == QLatin1String("/")) {
        if (achou) *achou = QFileInfo::exists(caminho);
        return caminho;
    }
    const QString pasta = base.left(barra), nome = base.mid(barra + 1);
    // For "/Tmp" the parent part is empty and stands for the root; it stays empty in the result,
    // which avoids a double slash.
    const QString guardado = nomeGuardado(pasta.isEmpty() ? QStringLiteral("/") : pasta, nome);
    if (guardado.isEmpty()) return caminho;
    if (achou) *achou = true;
    return pasta + '/' + guardado + (barraFinal ? QStringLiteral("/") : QString());
}

QString RetornaCaminhoReal(const QString& caminho) {
    const bool absoluto = caminho.startsWith('/');
    const QStringList partes = caminho.split('/', Qt::SkipEmptyParts);
    QString atual = absoluto ? QStringLiteral("/") : QString();
    QStringList feitas;
    qsizetype i = 0;
    for (; i < partes.size(); ++i) {
        const QString pasta = atual.isEmpty() ? QStringLiteral(".") : atual;
        // Each part found becomes the folder searched for the next, so a wrong case early in the
        // path does not hide the later parts.
        const QString guardado = nomeGuardado(pasta, partes[i]);
        if (guardado.isEmpty()) break;
        feitas << guardado;
        atual = (absoluto ? QStringLiteral("/") : QString()) + feitas.join('/');
    }
    // The parts after the first missing one stay as written.
    for (; i < partes.size(); ++i) feitas << partes[i];
    QString r = (absoluto ? QStringLiteral("/") : QString()) + feitas.join('/');
    // The split dropped the final slash; the second test keeps "/" from becoming "//".
    if (caminho.endsWith('/') && !r.endsWith('/')) r += '/';
    return r;
}
