#pragma once
// The farm checks ("Inconsistências"): alert lines about animals and stocks that need
// attention, written into the work table ChecagensGranja after the farm's row of
// emrChecagensGranja (one enabling flag and, for the herd and lot checks, a number of days
// per check) and read back by the dashboard, the report centre and the central export.
#include <QDate>
#include <QString>
#include <QStringList>

class TvdQuery;
struct TProgressoDados;

class TmrSQLChecagensGranja {
public:
    // The list builders append one SELECT (no leading FROM, so that the caller can wrap it in
    // "FROM (" ... ")"). `minimo`/`maximo` bound the day count (days up to the database's
    // current date); empty adds no bound. `ordem` is the caller's own ORDER BY text.

    // Active gilts: Matriz, nuCiclos, CampoAuxiliar2/3 (NULL), Idade (days since birth),
    // PrevisaoCobertura (birth plus the first-covering age goal).
    static void RetornaChecagemMarras(QStringList& sql, const QString& minimo, const QString& maximo, const QString& ordem);
    // Culled sows still in the herd: Matriz, nuCiclos, CampoAuxiliar2 (cull date),
    // CampoAuxiliar3 (NULL), CampoAuxiliar5 (cause), SalaBaia, DiasDescartada, Previsao (NULL).
    static void RetornaChecagemMatrizesDescartadas(QStringList& sql, const QString& minimo, const QString& maximo,
                                                   const QString& ordem);
    // Culled boars still in the herd (not semen, not teasers): Reprodutor, NULO,
    // CampoAuxiliar2 (cull date), CampoAuxiliar3 (NULL), CampoAuxiliar5 (cause), DiasDescartado, Previsao (NULL).
    static void RetornaChecagemReprodutoresDescartados(QStringList& sql, const QString& minimo, const QString& maximo,
                                                       const QString& ordem);
    // Active boars by their last mating, else by their entry: Reprodutor, UltimaOperacao,
    // dtUltimaOperacao, DiasParado (NULL for a boar that never mated).
    static void RetornaChecagemReprodutoresParados(QStringList& sql, const QString& minimo, const QString& maximo,
                                                   const QString& ordem);
    // The open lots of phase `fase` ('3' to '6') with their balance there, their age from the
    // quantity-weighted mean birth day of their entries in the phase, and the exit forecast
    // from the phase's exit-age goal. A lot without entries in the phase has no forecast.
    static void RetornaChecagemSaidaLotes(QStringList& sql, const QString& fase);

    // Empties ChecagensGranja and writes the enabled checks of the current farm. With a
    // progress, each step advances it first; a cancel stops at that step and keeps the lines
    // already written. The date is not used.
    static void GeraChecagensGranja(const TProgressoDados* progresso, TvdQuery& query, const QDate& data = {});
    // Opens the checks (regenerated first when asked) with the first column "Data: <D>";
    // `soRebanhoAte` keeps only the herd checks with a forecast up to D.
    static void RetornaChecagensGranja(const TProgressoDados* progresso, TvdQuery& query, const QDate& data,
                                       bool soRebanhoAte, bool regenera);
};
