#pragma once
// Animal lists of the report centre: gilts in anoestrus, registered gilt heats and the
// gilt worksheet's group filled with every gilt at once.
#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLListasAnimais {
public:
    // Active (or, with `descartadas` 'S', culled) sows: `ciclo` a parity, with `incluiMarras`
    // 'S' every gilt too; orders 0 identification, 1 entry date, 2 state, 10 to 12 the same by parity.
    static void RetornaListaMatrizes(TvdQuery& query, const QString& ciclo, const QString& racas, const QString& fornecedor,
                                     const QString& incluiMarras, const QString& descartadas, int ordem, const QString& sala);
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
