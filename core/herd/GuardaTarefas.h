#pragma once
// Guard before deleting or inactivating a ration or vaccine that work-schedule tasks use.
#include <QString>
#include <QStringList>

class TvdConnection;

// The condition on emrPlanilhaTrabalho for the item (Firebird: also the current farm);
// empty for database kinds without the check. `campo` is cdRacao or cdVacina.
QString CondicaoTarefasItem(const QString& campo, int codigo);
// The question's values: operation word, item, scope, item ("E" deletes, else inactivates).
QStringList ValoresPerguntaTarefas(const QString& campo, const QString& operacao, const QString& item);
// When tasks use the item: asks (msg_cExcluirTarefas); no: EAbortSilencioso; yes: deletes them.
void VerificaRacaoPlanilha(TvdConnection& conexao, int codigo, const QString& campo, const QString& operacao,
                           const QString& item);
