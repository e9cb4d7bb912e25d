#pragma once
// The boar registration's reading of the internal-replacement movement that brought a male
// from one of the farm's lots.
#include <QString>

class TvdQuery;

class TMrCadReprodutorIAEController {
public:
    // From the emrMovAnimais row the query stands on: its lot room, phase and lot, each the
    // value as text or "NULL" when blank.
    static void RetornaDadosReposicao(const TvdQuery& query, QString& cdSalaLote, QString& cdFase, QString& cdLote);
};
