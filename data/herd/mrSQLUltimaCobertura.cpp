// A sow's last own covering and the covering attempts of each sow and cycle, read by the
// covering, farrowing, sale and loss writes and by the covering reports.
#include "data/herd/mrCustomSQL.h"

#include "core/db/vdQuery.h"

bool TmrCustomSQL::RetornaUltimaCoberturaMatriz(TvdQuery& query, const QString& cdMatriz, const QDate& limite) {
    QStringList l{QStringLiteral("SELECT tbl1.*"), QStringLiteral("FROM ("),
                  QStringLiteral("   SELECT ") + GetSQLTop() + QStringLiteral(" 1 cdMatriz, cdCobertura AS Codigo, dtCobertura AS Data"),
                  QStringLiteral("   FROM emrCobertura"), QStringLiteral("   WHERE cdMatriz =") + CodigoSQL(cdMatriz),
                  QStringLiteral("   AND flMaeDeLeite = 'N' ")};
    if (DataInformada(limite)) l << QStringLiteral("   AND dtCobertura <=") + getFormatedDate(limite);
    l << QStringLiteral("   ORDER BY dtCobertura DESC, Ciclo DESC, cdCobertura DESC") << QStringLiteral(") AS tbl1");
    AbreTexto(query, l);
    return !query.IsEmpty();
}

QString TmrCustomSQL::RetornaTentativasCobertura(const QDate& limite) const {
    QString t = QStringLiteral("(  SELECT C.cdMatriz, C.Ciclo, Count(C.Ciclo) AS Tentativas, Max(C.cdCobertura) AS Codigo  FROM"
                               " emrCobertura AS C  WHERE C.cdMatriz IS NOT NULL AND C.flMaeDeLeite = 'N'");
    if (DataInformada(limite)) t += QStringLiteral(" AND C.dtCobertura <=") + getFormatedDate(limite);
    return t + QStringLiteral("  GROUP BY C.cdMatriz, C.Ciclo)");
}
