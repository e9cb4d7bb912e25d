// The rooms of the farm for the entry forms' room lookups, limited to some phases.
#include "data/herd/mrCustomSQL.h"
#include "core/sql/RotuloSQL.h"

#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"

#include <QStringList>

void TmrCustomSQL::RetornaExpressaoNomeFase(QStringList& sql, const QList<int>& fases) {
    // the phase's name by its code, nested from the last phase down
    QString nome = QStringLiteral("''");
    for (int f = 9; f >= 0; --f)
        nome = QStringLiteral("IIF(cdFase = %1, ").arg(f) + RotuloSQL(RetornaNomeFase(f)) + QStringLiteral(", ") + nome + QLatin1Char(')');
    QStringList lista;
    for (int f : fases) lista << QString::number(f);
    sql = {QStringLiteral("SELECT cdSala, nuSala, nmSala, nuBaias, cdFase, nuSala AS Codigo, nmSala AS Nome, ") + nome +
               QStringLiteral(" AS Fase"),
           QStringLiteral("FROM emrSala"), QStringLiteral("WHERE ") + FiltroEmpresa() + QStringLiteral(" AND cdSala >= 0")};
    if (!lista.isEmpty())
        sql << QStringLiteral("AND (cdFase IN (") + lista.join(QLatin1Char(',')) + QStringLiteral(") OR cdFase IS NULL)");
    sql << QStringLiteral("ORDER BY cdFase, nuSala");
}
