#pragma once
// The gilts the gilt worksheet can be printed for: the farm's active gilts not yet covered,
// those already chosen for the worksheet's group marked. Animal lists reuse the keys-only
// text as a subquery of the same gilts.
#include <QStringList>

class TvdQuery;

class TmrSQLSelecaoMarras {
public:
    // Appends the selection to `sql`: "SELECT M.cdMatriz" and, unless only the keys are
    // asked, ID1 (the identification), Id2, nuCiclos, EstadoReprodutivo (the empty-sow
    // text), Selecionada ('>' when the gilt is in the worksheet's group), Dias and cdEmpresa;
    // the longest waiting first.
    static void RetornaSelecaoMarrasFormulario(QStringList& sql, bool somenteChaves);
    // Opens the selection with every column.
    static void AbreSelecaoMarrasFormulario(TvdQuery& query);
};
