#pragma once
// The rebuild of the running stock and average cost of every vaccine on an Access database
// (evdAuxEstoqueCustoVacina), as statement texts in their order. Access cannot be opened on
// this system, so the texts are built and checked here and run by whoever holds a Jet connection.
#include <QStringList>

namespace ListaSQL {

// One row per vaccine and day, in grouping order: the day's quantity and purchase price.
QString SQLInsereAuxEstoqueCustoVacina();
// Each row from its predecessor (numbered by cdAuto): running stock and average cost.
QString SQLAcumulaAuxEstoqueCustoVacina();
// The entries take the cost of their day.
QString SQLAtualizaCustoLancamentoVacina();
// The whole rebuild, to run in one transaction, in this order.
QStringList SQLRecalculaCustoVacinaAccess();

}  // namespace ListaSQL
