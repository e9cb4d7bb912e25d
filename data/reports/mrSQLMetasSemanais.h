#pragma once
// The covered sows of a period by production week, covering group or farm batch, with each
// covering's expected farrowing, attempts, previous occurrence, boars and outcome, and the
// mean covering and farrowing dates of its group (work table SemanaMediaPartos).
#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLMetasSemanais {
public:
    enum TAgrupamento { PorSemana = 0, PorGrupoCobertura = 1, PorBanda = 2 };
    // The grouping code the coverings' statement takes: 0 week, 2 batch, anything else group.
    static int AgrupamentoCoberturas(int agrupamento);
    // Refills SemanaMediaPartos and opens the coverings from inicio to fim (an invalid date
    // switches its bound off); breeds are comma lists of codes, empty for all.
    static void RetornaMetasSemanais(TvdQuery& query, bool somenteGestantes, int agrupamento, const QString& grupoCobertura,
                                     const QString& racasMachos, const QString& racasFemeas, const QDate& fim, const QDate& inicio);
};
