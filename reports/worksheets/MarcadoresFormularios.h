#pragma once
// The herd placeholders column captions of the worksheets may hold ("[PesoVenda]*10",
// "[Semana]", ...) and the phases legend printed under the lot worksheets, decided from the
// farm's flags and goals without a window.
#include <QDate>
#include <QString>
#include <QStringList>

struct TGlobaisGranja;

struct TDadosMarcadores {
    QString flSPS = QStringLiteral("C");
    QString flReproducao = QStringLiteral("S"), flMaternidade = QStringLiteral("S"), flPreCreche = QStringLiteral("S"),
            flCreche = QStringLiteral("S"), flRecria = QStringLiteral("S"), flTerminacao = QStringLiteral("S");
    QString nomeID1 = QStringLiteral("Brinco");
    QString termoMacho = QStringLiteral("Macho"), termoMarra = QStringLiteral("Marrã");
    double IdadeSaida_C = 0, PesoSaida_C = 0, PesoSaida_PC = 0, PesoSaida_RC = 0, PesoSaida_T = 0;
    QDate hoje;  // invalid: today
    // A date as the farm's calendar writes it (Gregorian dd/mm/yyyy when unset).
    QString (*formataData)(const QDate&) = nullptr;
};
// The values of the current farm.
TDadosMarcadores DadosMarcadoresGranja(const TGlobaisGranja& g);

// The herd placeholder the text holds, the first of the table's order deciding; `semMarcador`
// when it holds none.
QString SubstituiMarcadoresRebanho(const QString& texto, const TDadosMarcadores& d, const QString& semMarcador);

// "Fases:  PR=Plantel Reprodutivo  -  ...  -  T=Terminação" of the enabled phases, without the
// final separator; each piece translated by its key.
QString LegendaFases(const TDadosMarcadores& d);

class IConjuntoDados;
// The sow card's task list (nmTarefa, TipoAnimal rows grouped by kind) as two columns of lines,
// so that every task name, cut to `tamanho` characters, faces its date blank "_____/_____/_____".
void ListaTarefasFichaMatriz(const IConjuntoDados& tarefas, int tamanho, QStringList& nomes, QStringList& datas);
