#include "core/herd/ListaGranjas.h"

#include "core/sql/LiteralSQL.h"

QString RetornaGranjas(bool incluiGranja0, bool incluiAtual, const QString& cdEmpresaAtual) {
    QString sql = QStringLiteral("SELECT *\nFROM emrEmpresa\n");
    // FIRST 1: a settings table with a stray second row must not break the farm list.
    sql += incluiGranja0 ? QStringLiteral("WHERE ( (cdEmpresa > 0) OR (cdEmpresa = 0 AND (SELECT FIRST 1 flEmpresaGlobalVisivel "
                                          "FROM emrConfig) = 'S'))")
                         : QStringLiteral("WHERE cdEmpresa > 0");
    if (!incluiAtual && !cdEmpresaAtual.trimmed().isEmpty())
        sql += QStringLiteral("\nAND cdEmpresa <> ") + TextoSQL(cdEmpresaAtual.trimmed());
    return sql;
}
