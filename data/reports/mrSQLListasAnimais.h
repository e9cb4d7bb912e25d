#pragma once
// Animal lists of the report centre: sows by state, gilts, boars, gilts in anoestrus,
// registered gilt heats and the gilt worksheet's group filled with every gilt at once.
// Days, cycles and codes come in as texts (an empty text sets no condition).
#include <QDate>
#include <QString>
#include <QStringList>

class TvdQuery;

class TmrSQLListasAnimais {
public:
    // Active (or, with `descartadas` 'S', culled) sows: `ciclo` a parity, with `incluiMarras`
    // 'S' every gilt too; orders 0 identification, 1 entry date, 2 state, 10 to 12 the same by parity.
    static void RetornaListaMatrizes(TvdQuery& query, const QString& ciclo, const QString& racas, const QString& fornecedor,
                                     const QString& incluiMarras, const QString& descartadas, int ordem, const QString& sala);
    // Covered sows: active, gestating or lactating and covered again, whose last covering has
    // no farrowing yet. Appends its SELECT to `sql` (the farm checks wrap it as a derived
    // table). IDMatriz ends in "*" for a covered lactating sow; CicloMatriz is parity "/"
    // attempts of the cycle; `detalhes` adds the registration columns and the boars (Machos).
    // Days since covering bounded by `diasMinimo`/`diasMaximo`; `repetidas` keeps the sows
    // with more than one attempt; order 0 identification, 1 covering date, other none.
    static void RetornaListaMatrizesGestantes(QStringList& sql, const QString& ciclo, const QString& diasMinimo,
                                              const QString& diasMaximo, const QString& racas, const QString& fornecedor,
                                              bool repetidas, bool detalhes, int ordem, const QString& sala);
    static void AbreListaMatrizesGestantes(TvdQuery& query, const QString& ciclo, const QString& diasMinimo, const QString& diasMaximo,
                                           const QString& racas, const QString& fornecedor, bool repetidas, int ordem,
                                           const QString& sala);
    // The lactating-sows list of the herd SQL object with its detail columns, opened. (The
    // empty-sows list opens through TmrCustomSQL::AbreListaMatrizesVazias.)
    static void AbreListaMatrizesLactantes(TvdQuery& query, const QString& ciclo, const QString& idadeMinima,
                                           const QString& idadeMaxima, const QString& racas, const QString& fornecedor, int ordem,
                                           const QString& sala);
    // Active gilts of the farm (one when `cdMarra` is given) with their captions, the age
    // bounded by `idadeMinima`/`idadeMaxima`, and DiasVazia: days past the expected first
    // covering (birth + covering-age goal for a gilt that came in as a gilt, else her entry), 0 before.
    static void RetornaListaMarras(QStringList& sql, const QString& cdMarra, const QString& racas, const QString& fornecedor,
                                   const QString& idadeMinima, const QString& idadeMaxima);
    // The gilt list opened; order 0 identification, 1 birth date, 2 entry date, other none.
    static void AbreListaMarras(TvdQuery& query, const QString& cdMarra, const QString& racas, const QString& fornecedor,
                                const QString& idadeMinima, const QString& idadeMaxima, int ordem);
    // Active (or culled, with their cull occurrence) boars never sold; semen stocks and teasers
    // left out when asked. The multiplier edition adds the boar's covering count. Order 0
    // identification, 1 newest entry first.
    static void RetornaListaReprodutores(TvdQuery& query, const QString& racas, const QString& fornecedor, bool semSemen,
                                         bool descartados, bool semRufiao, int ordem);
    // Active gilts of the farm with no gilt-heat occurrence, one row each with the date of
    // her latest occurrence of another kind. `idadeAnestro` (s) and `idadeMaxima` bound the
    // age in days when > 0; Dias = age - s when the age passes `idadeCobertura` (f), else 0;
    // Prev1Cobertura = birth + f. Order 0 identification, 1 birth date.
    static void RetornaMarrasEmAnestro(TvdQuery& query, int idadeAnestro, int idadeMaxima, int idadeCobertura,
                                       const QString& racas, int ordem);
    // Gilt-heat occurrences: `cios` a comma list of heat numbers (a heat without number is the
    // first), ages at the heat bounded when > 0, dates bounded when valid.
    static void RetornaCiosMarras(TvdQuery& query, const QString& cios, int idadeMinima, int idadeMaxima, const QDate& inicio,
                                  const QDate& fim);
    // Puts every gilt of the worksheet selection not yet in the group at its end.
    static void InsereMarrasGrupoFormulario(TvdQuery& query);
};
