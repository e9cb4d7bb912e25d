/*
 * Builds and opens one select that follows each sow from her cycle 1 covering through farrowing to
 * the complete weaning, with optional date and breed conditions added before the order.
 */
#include "data/reports/mrSQLFichaMatrizCiclos.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

void TmrSQLFichaMatrizCiclos::RetornaFichaMatrizCiclos(TvdQuery& query, const QString& racas, const QDate& fim, const QDate& inicio) {
    TmrCustomSQL& s = mrSQLFirebird;
    // The inner joins drop a sow that has not farrowed or has only partial weanings, while the
    // left join keeps one without a breed. A litter of 10 weaned at 65 kg averages 6.5; with none
    // weaned the average is 0 instead of a division by zero.
    QStringList l{QStringLiteral("SELECT M.cdMatriz, M.ID1 AS Matriz, R.nmRaca, C.Ciclo, C.dtCobertura, P.dtInicioParto,"),
                  QStringLiteral("(P.nuVivo + P.nuNatimorto + P.nuMumificado + P.nuMortoAoNascer) AS NascidosTotais, P.nuVivo,"),
                  QStringLiteral("P.nuNatimorto, P.nuMumificado, D.dtDesmame, D.nuDesmamado, D.PesoLeitegada,"),
                  QStringLiteral("(D.dtDesmame - P.dtInicioParto) AS DiasLactacao,"),
                  QStringLiteral("IIF(D.nuDesmamado > 0, D.PesoLeitegada / D.nuDesmamado, 0) AS PesoMedioDesmame"),
                  // a wet-nurse litter is no first parity of the sow
                  QStringLiteral("FROM emrMatriz M INNER JOIN emrCobertura C ON C.cdMatriz = M.cdMatriz AND C.Ciclo = 1 AND C.flMaeDeLeite = 'N'"),
                  QStringLiteral("INNER JOIN emrParto P ON P.cdCobertura = C.cdCobertura"),
                  QStringLiteral("INNER JOIN emrDesmame D ON D.cdCobertura = C.cdCobertura AND D.flDesmameParcial = 'N'"),
                  QStringLiteral("LEFT JOIN emrRaca R ON R.cdRaca = M.cdRaca"), QStringLiteral("WHERE M.") + FiltroEmpresa()};
    // Both bounds are inclusive and independent, so one valid date alone leaves the other side
    // open.
    if (inicio.isValid()) l << QStringLiteral("AND D.dtDesmame >= ") + s.getFormatedDate(inicio);
    if (fim.isValid()) l << QStringLiteral("AND D.dtDesmame <= ") + s.getFormatedDate(fim);
    const QString lista = ConvencoesSQL::FiltroCodigos(racas);
    if (!lista.isEmpty()) l << QStringLiteral("AND M.cdRaca IN (") + lista + QLatin1Char(')');
    l << QStringLiteral("ORDER BY D.dtDesmame, M.ID1");
    query.Close();
    query.SQL() = l;
    query.Open();
}
