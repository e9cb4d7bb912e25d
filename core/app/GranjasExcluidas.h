#pragma once
// The consolidated view narrowed by a report's farm choice: the farms left out of the farm
// condition of ContextoGranja ("cdEmpresa NOT IN (0,2,3)"); empty: every farm. Cleared when
// the current farm changes, put back by TEscopoGranja.
#include <QList>
#include <QString>

QList<int>& GranjasExcluidasConsolidado();
// "cdEmpresa NOT IN (0,2,3)": farm 0 (the consolidated pseudo-farm) and each farm not chosen.
QString MontaFiltroGranjasExcluidas(const QList<int>& naoSelecionadas);
