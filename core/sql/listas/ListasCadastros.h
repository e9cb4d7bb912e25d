#pragma once
// The registration lists the basic listings print: rations, employees, installations and
// equipment, income and expense accounts. Each builds the statement's lines in the dialect
// of the connected database; `ordem` is the caller's ORDER BY column list (checked, never
// pasted as it comes). Farm-bound lists keep to the current farm.
#include <QString>
#include <QStringList>

namespace ListaSQL {

// The current farm's rations (cdRacao, nmRacao, nmGrupoRacao, flTipoEntrada, flSituacao, and
// nmTipoEntrada "Produzida"/"Comprada", nmSituacao "Inativa"/"Ativa"), for "R.cdRacao" or "R.nmRacao".
QStringList SQLRacoes(const QString& ordem);
// The current farm's employees: code, name, charges, salary, active flag (and nmAtivo "Sim"/"Não"),
// daily hours and the share of their hours in each phase (peReproducao ... peTerminacao), for
// "F.cdFuncionario" or "F.nmFuncionario".
QStringList SQLFuncionarios(const QString& ordem);
// The current farm's installations and equipment with value, useful life, quantity and start;
// nmTipo reads "Instalação" or "Equipamento". For "cdInstalacao" or "nmInstalacao".
QStringList SQLInstalacoes(const QString& ordem);
// Every account with its group; nmOperacao reads "Receita" or "Despesa". For "nuConta" or "nmConta".
QStringList SQLContasReceitaDespesa(const QString& ordem);

}  // namespace ListaSQL
