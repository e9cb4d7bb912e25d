#include "core/util/Arquivos.h"

#include "core/app/Pastas.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/Traducao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

bool CopiaArquivo(const QString& origem, const QString& destino) {
    if (!QFileInfo::exists(origem)) return false;
    if (QFileInfo::exists(destino) && !QFile::remove(destino)) return false;
    return QFile::copy(origem, destino);
}

QString RetornaPastaTemp() {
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
    if (remove) QDir().rmdir(dir.absolutePath());
}

bool PastaGravavel(const QString& pasta) {
    const QString nome = QStringLiteral("chk%1.tmp").arg(QRandomGenerator::global()->bounded(1000), 4, 10, QChar('0'));
    QFile f(QDir(pasta).filePath(nome));
    if (f.exists()) return false;  // create-new: never touch someone else's file
    if (!f.open(QIODevice::NewOnly | QIODevice::WriteOnly)) return false;
    f.close();
    return f.remove();
}

bool VerificaPastaGravavel(const QString& pasta, bool levanta) {
    if (PastaGravavel(pasta)) return true;
    if (levanta)
        throw EvdErro(SubstituiParametros(
            TraduzTextoHelper(QStringLiteral("Não é possível gravar na pasta \"%p\".\rVerifique se a pasta existe e se você tem "
                                             "permissão de escrita."),
                              QStringLiteral("uvdConst_msg_eNaoPodeGravarNaPasta")),
            {pasta}));
    return false;
}
