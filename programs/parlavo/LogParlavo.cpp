/*
 * Masks secrets in a line and appends it to the log, whose size is kept in bounds before each
 * write.
 */
#include "programs/parlavo/LogParlavo.h"

#include "core/text/LogFile.h"
#include "core/util/Pastas.h"

QString ArquivoLogParlavo() { return Pastas::ArquivoDados(QStringLiteral("LogParlavo.txt")); }

void GravaLogParlavo(const QString& linha) {
    const QString arquivo = ArquivoLogParlavo();
    TruncaArquivo(arquivo, 1024 * 1024, 256 * 1024);
    GravaLinhaArquivo(arquivo, MascaraSegredos(linha), true);
}
