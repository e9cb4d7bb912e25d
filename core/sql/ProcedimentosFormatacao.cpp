/*
 * Reads the two formatting procedure scripts from the shared folder and runs them in turn on the
 * connection. A script that cannot be opened raises EvdErro; if it is the second, the first has
 * already been run.
 */
#include "core/sql/ProcedimentosFormatacao.h"

#include "core/util/Pastas.h"
#include "core/db/TabelasTemp.h"
#include "core/util/Excecoes.h"

#include <QFile>

static QString leProcedimento(const QString& arquivo) {
    QFile f(Pastas::ArquivoCompartilhado(QStringLiteral("scripts/Procedimentos/") + arquivo));
    if (!f.open(QIODevice::ReadOnly)) throw EvdErro(QStringLiteral("Arquivo não encontrado: %1").arg(f.fileName()));
    return QString::fromUtf8(f.readAll());
}

void InstalaProcedimentosFormatacao(TvdConnection& conexao) {
    for (const char* arquivo : {"sp_formatfloat.sql", "sp_formatdate.sql"})
        ExecutaDDLTransacaoPropria(conexao, leProcedimento(QString::fromLatin1(arquivo)));
}
