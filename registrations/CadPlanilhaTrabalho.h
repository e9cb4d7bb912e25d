#pragma once
// The farm's work-schedule tasks (emrPlanilhaTrabalho) as the task form needs them, without a
// window: the animal category codes, the phase a task is stored under, the maternity tasks a
// farm sets once, the interval captions and the task's save.
#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

class TvdConnection;

// Task kinds with a fixed meaning on the form.
namespace TipoTarefa {
constexpr int Racao = 1, Vacina = 2, Medicamento = 3;
// Maternity tasks a farm configures only once.
bool UnicaPorGranja(int tipo);
}  // namespace TipoTarefa

// Animal categories (flAnimal): 'M' gilts, 'G' pregnant, 'G1' pregnant of first parity,
// 'L' lactating, 'V' empty, 'C' piglets or finishing pigs.
namespace CategoriaTarefa {
// Gilts and empty sows belong to the breeding herd (phase 0) whatever phase the form runs in.
int FaseGravada(const QString& categoria, int faseFormulario);
// The pregnant category narrowed to first-parity sows when the box is ticked.
QString Categoria(const QString& categoria, bool apenasPrimeiroParto);
}  // namespace CategoriaTarefa

// What the task form saves.
struct TTarefa {
    QString cdEmpresa;
    int cdTarefa = 0;  // task kind
    int faseFormulario = 1;
    QString categoria;
    std::optional<int> inicio, fim;  // fim only for the ration task
    double quantidade = 0;           // 0 or less: none
    QString obs;
    QString cdRacao, cdVacina;  // the ration for the ration task, the product for any other
    QString unidade;            // "dose"/"ml" while the unit is asked; empty: none
    QString flIdadeMediaLeitao, flDiasGranjaMarra;  // 'S'/'N' while asked; empty: none
};

// 'I' inserts under cdPlanilhaTrabalho, 'A' rewrites the task. Run inside the saving transaction.
void GravaTarefa(TvdConnection& conexao, QChar operacao, const QString& cdPlanilhaTrabalho, const TTarefa& t);
// True when another task of the farm already uses a once-per-farm kind (mode 'A' ignores the task itself).
bool TarefaUnicaJaRegistrada(TvdConnection& conexao, const QString& cdEmpresa, int tipo, QChar operacao,
                             const QString& cdPlanilhaTrabalho);
// The day group's caption and the unit after the last day of a phase and category; empty when none.
struct TIntervaloTarefa {
    QString nmIntervalo, unidade;
};
TIntervaloTarefa IntervaloTarefa(TvdConnection& conexao, int fase, const QString& categoria);
// The SQL of the task kinds offered in the phase.
QStringList SQLTiposTarefaFase(int fase);
// The SQL of the vaccines ('V') or medicines ('M') used in the phase, active ones only when asked.
QStringList SQLProdutosFase(QChar tipo, int fase, bool somenteAtivos);
