/*
 * Hands the caller's filters to RetornaCoberturasAgrupadas, whose dates and breed lists run in the
 * opposite order to this class's own signature, after turning the grouping into the code that
 * statement takes; an unknown grouping becomes 1.
 */
#include "data/reports/mrSQLMetasSemanais.h"

#include "data/herd/mrCustomSQL.h"

int TmrSQLMetasSemanais::AgrupamentoCoberturas(int agrupamento) {
    switch (agrupamento) {
    case PorSemana: return 0;
    case PorBanda: return 2;
    default: return 1;
    }
}

void TmrSQLMetasSemanais::RetornaMetasSemanais(TvdQuery& query, bool somenteGestantes, int agrupamento, const QString& grupoCobertura,
                                               const QString& racasMachos, const QString& racasFemeas, const QDate& fim, const QDate& inicio) {
    mrSQLFirebird.RetornaCoberturasAgrupadas(query, somenteGestantes, inicio, fim, racasFemeas, racasMachos, grupoCobertura,
                                             AgrupamentoCoberturas(agrupamento));
}
