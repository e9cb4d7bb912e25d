/*
 * Appends dated lines to one text file in the data folder, handing the file to TruncaArquivo with
 * size limits before each write.
 */
#include "programs/hollerin/LogHollerin.h"

#include "core/text/LogFile.h"
#include "core/util/Pastas.h"

#include <QDateTime>

QString ArquivoLogHollerin() { return Pastas::ArquivoDados(QStringLiteral("LogHollerin.txt")); }

void GravaLogHollerin(const QString& texto) {
    const QString arquivo = ArquivoLogHollerin();
    TruncaArquivo(arquivo, 1024 * 1024, 256 * 1024);
    const QString linha =
        texto.isEmpty() ? QString() : QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral("->") + texto;
    // The mask runs over the finished line, just before it is written.
    GravaLinhaArquivo(arquivo, MascaraSegredos(linha), false);
}
