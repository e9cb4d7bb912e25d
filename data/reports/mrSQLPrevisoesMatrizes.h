#pragma once
// The breeding-herd lists of the report centre: the gilt map, the farrowing forecast, the
// coverings with their outcome (detail and summary), the weaning forecast, the weanings
// forecast against done, and the boar productivity ranking.
//
// Dates: an invalid date switches its bound off. Day counts, gestation and lactation lengths,
// cycles, covering groups, ages and breed lists are texts of whole numbers or code lists
// (checked before they enter the statement); an empty text switches its filter off. Order 0
// lists by urgency, 1 by tag.
#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLPrevisoesMatrizes {
public:
    // Situation filter of the gilt map: 0 all, 1 active, 2 empty, 3 gestating, 4 culled or sold, 5 dead.
    static void RetornaMapaMarras(TvdQuery& query, bool porPrimeiroCio, const QDate& inicio, const QDate& fim, int situacao,
                                  const QString& racas);
    static void RetornaPrevisaoPartos(TvdQuery& query, const QString& diasDe, const QDate& inicio, const QDate& fim,
                                      const QString& diasAte, const QString& racasFemeas, const QString& racasMachos,
                                      const QString& diasGestacao, const QString& ciclo, bool completo, int ordem);
    static void RetornaCoberturasPrevisaoParto(TvdQuery& query, const QString& diasDe, const QDate& inicio, const QDate& fim,
                                               const QString& diasAte, const QString& racasFemeas, const QString& racasMachos,
                                               const QString& diasGestacao, const QString& grupoCobertura, const QString& ciclo,
                                               bool resumo, bool porDataCobertura, int ordem);
    static void RetornaPrevisaoDesmames(TvdQuery& query, const QString& diasDe, const QDate& inicio, const QDate& fim,
                                        const QString& diasAte, const QString& racasFemeas, const QString& racasMachos,
                                        const QString& diasLactacao, int ordem);
    static void RetornaPrevisaoDesmamesRealizados(TvdQuery& query, const QString& diasDe, const QDate& inicio, const QDate& fim,
                                                  const QString& diasAte, const QString& racasFemeas, const QString& racasMachos,
                                                  const QString& diasLactacao, const QString& grupoCobertura, bool porDataCobertura,
                                                  int ordem);
    // ordenacao 0 by return-to-heat percentage, 1 by total born; montas 0 all, 1 exclusive, 2 mixed.
    static void RetornaDesempenhoReprodutores(TvdQuery& query, int ordenacao, int montas, bool melhores, const QDate& inicio,
                                              const QDate& fim, const QString& idadeMinima, const QString& idadeMaxima);

    // The coverings whose matings were all with boars of one breed of the list.
    static QString RetornaCoberturasRacaMacho(const QString& racas);
};
