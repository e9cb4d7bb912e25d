#pragma once
// Pre-culling: the lists of sows and boars marked to be culled, and the mark the sow productivity
// report puts on a sow (flPreDescarte 'S' with an occurrence of type 9 holding the date and the
// reason). The mark shares the occurrence writer of the pre-cull entry form.
#include <QString>

class TvdQuery;

class TmrSQLPreDescarte {
public:
    // The current farm's active pre-culled sows with room and pen and the days since the mark.
    // Cycle, room, supplier and breed list are codes (empty: no filter); order 0 by sow, 1 by
    // pre-cull date, other none.
    static void RetornaMatrizesPreDescarte(TvdQuery& query, const QString& ciclos, const QString& cdSala, int ordem,
                                           const QString& cdEntidade, const QString& racas);
    // The current farm's active pre-culled boars with age and the days since the mark; order 0 by
    // boar, 1 by pre-cull date.
    static void RetornaReprodutoresPreDescarte(TvdQuery& query, const QString& racas, int ordem, const QString& cdEntidade);
    // Marks the sow for low productivity on the start-up date, in one transaction with its
    // occurrence (keyed by the table's generator); marking again adds another occurrence.
    static void MarcaPreDescarte(TvdQuery& query, const QString& cdMatriz);
    // Clears the sow's mark and removes every pre-cull occurrence of hers, in one transaction.
    static void DesmarcaPreDescarte(TvdQuery& query, const QString& cdMatriz);
    // The sow is marked; false for a code that is no sow.
    static bool VerificaPreDescarte(TvdQuery& query, const QString& cdMatriz);
};
