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
    SQLDelete(query, QStringLiteral("emrDesmameRelatorio"), {{QStringLiteral("cdMatriz"), matriz}});
    ExecutaTexto(query, {QStringLiteral("INSERT INTO emrDesmameRelatorio (cdMatriz, Ciclo, dtDesm)"),
                         QStringLiteral("SELECT cdMatriz, Ciclo+1, MAX(dtDesmame)"), QStringLiteral("FROM emrDesmame"),
                         QStringLiteral("WHERE cdMatriz = ") + matriz + QStringLiteral(" AND Ciclo IS NOT NULL"),
                         QStringLiteral("GROUP BY cdMatriz, Ciclo")});
}
