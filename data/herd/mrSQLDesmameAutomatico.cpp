// The weaning rows the system keeps by itself: the automatic weaning of a covering and
// the per-cycle weaning dates the weaning report reads.
#include "data/herd/mrCustomSQL.h"

#include "core/db/vdQuery.h"

void TmrCustomSQL::ExcluiDesmameAutomatico(TvdQuery& query, const QString& cdCobertura) {
    SQLDelete(
        query, QStringLiteral("emrDesmame"),
        {{QStringLiteral("cdCobertura"), CodigoSQL(cdCobertura)}, {QStringLiteral("flGeradoAutomaticamente"), QStringLiteral("'S'")}});
}

void TmrCustomSQL::AtualizaDesmameRelatorio(TvdQuery& query, const QString& cdMatriz) {
    // without a sow there is nothing to refresh (and nobody else's rows to drop)
    if (cdMatriz.trimmed().isEmpty()) return;
    const QString matriz = CodigoSQL(cdMatriz);
    // only the rows that differ are written: rewriting the sow's every row dirtied the table's
    // and its indexes' pages, each a synchronous write at the commit of the save
    ExecutaTexto(query, {QStringLiteral("DELETE FROM emrDesmameRelatorio R"), QStringLiteral("WHERE R.cdMatriz = ") + matriz,
                         QStringLiteral("AND NOT EXISTS (SELECT 1 FROM emrDesmame D WHERE D.cdMatriz = R.cdMatriz AND D.Ciclo IS NOT NULL"),
                         QStringLiteral("AND D.Ciclo + 1 = R.Ciclo)")});
    ExecutaTexto(query, {QStringLiteral("MERGE INTO emrDesmameRelatorio R"),
                         QStringLiteral("USING (SELECT cdMatriz, Ciclo+1 AS Ciclo, MAX(dtDesmame) AS dtDesm"), QStringLiteral("FROM emrDesmame"),
                         QStringLiteral("WHERE cdMatriz = ") + matriz + QStringLiteral(" AND Ciclo IS NOT NULL"),
                         QStringLiteral("GROUP BY cdMatriz, Ciclo) S"), QStringLiteral("ON R.cdMatriz = S.cdMatriz AND R.Ciclo = S.Ciclo"),
                         QStringLiteral("WHEN MATCHED AND R.dtDesm IS DISTINCT FROM S.dtDesm THEN UPDATE SET dtDesm = S.dtDesm"),
                         QStringLiteral("WHEN NOT MATCHED THEN INSERT (cdMatriz, Ciclo, dtDesm) VALUES (S.cdMatriz, S.Ciclo, S.dtDesm)")});
}
