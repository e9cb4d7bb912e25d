/*
 * Writes a dead animal's weight to its own herd record with a single update.
 */
#include "customers/quenda/MorteQuenda.h"

#include "data/herd/LiteraisRebanho.h"
#include "data/herd/mrCustomSQL.h"

// 'M' selects the sow table and its key; any other letter selects the boar's. A weight of 0 clears
// PesoSaida to NULL.
void GravaPesoMorteQuenda(TvdQuery& query, QChar flAnimal, const QString& cdAnimal, double peso) {
    const bool matriz = flAnimal == QLatin1Char('M');
    mrSQLFirebird.SQLUpdate(query, matriz ? QStringLiteral("emrMatriz") : QStringLiteral("emrReprodutor"),
                            {{QStringLiteral("PesoSaida"), LiteraisRebanho::PositivoOuNulo(mrSQLFirebird, peso)}},
                            {{matriz ? QStringLiteral("cdMatriz") : QStringLiteral("cdReprodutor"), TmrCustomSQL::CodigoSQL(cdAnimal)}});
}
