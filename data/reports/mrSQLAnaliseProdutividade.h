#pragma once
// How many sows the productivity analysis can list: active sows that farrowed, by state,
// breed and room, within an interval of days since their last operation (with a state) or of
// cycles (without), optionally only those whose last farrowing is of cycle 3 or later.
#include <QString>

class TvdQuery;

class TmrSQLAnaliseProdutividade {
public:
    // estado 'G', 'L', 'V' or empty; racas and salas code lists; de and ate whole numbers or empty.
    static int RetornaAnaliseProdutividade(TvdQuery& query, const QString& estado, const QString& racas, const QString& salas,
                                           const QString& de, const QString& ate, bool tresPartos);
};
