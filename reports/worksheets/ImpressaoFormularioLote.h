#pragma once
// What the lot worksheet prints, decided without a window: the lot's header row (or a blank
// header to fill by hand), the causes legend of the phase, the lot's task list and, per option,
// one numbered row per ruled line, for the template "mrFormLote2.rtm".
#include "data/reports/ModelosFormularioLote.h"

#include <QString>

#include <array>
#include <memory>

class IConjuntoDados;
class TvdConnection;

inline const QString ModeloFormularioLote = QStringLiteral("mrFormLote2.rtm");

// The data set each option of rows 2 to 9 prints through, in the options' order
// (Morte ... Anotações gerais): "SubRel2", "SubRel3", "SubRel4", "SubRel6", "SubRel7",
// "SubRel8", "SubRel5", "SubRel9".
inline constexpr std::array<int, SecoesLinhasFormLote> SubRelatorioSecaoFormLote{2, 3, 4, 6, 7, 8, 5, 9};

struct TImpressaoFormLote {
    std::shared_ptr<const IConjuntoDados> geral;    // the header: one row per lot printed
    std::shared_ptr<const IConjuntoDados> tarefas;  // "Aux": none when the task list is off
    // per option row 2 to 9, Codigo 1..N: N its line count when ticked, else no rows
    std::array<std::shared_ptr<const IConjuntoDados>, SecoesLinhasFormLote> linhas;
    QString legenda;  // the death causes of the phase ("code:name  -  ...")
};

// Rows numbered 1..n in the column Codigo (none when n is below 1), made in memory so that no
// table's length ever shortens a block.
std::shared_ptr<const IConjuntoDados> LinhasNumeradasFormLote(int n);

// The tasks of the phase for the lot (without one, the phase's tasks without dates): what the
// sheet lists and what the screen counts on the page.
std::shared_ptr<const IConjuntoDados> TarefasFormLote(TvdConnection& conexao, const QString& lote, int fase);

// The sheet of the phase (3 to 6, or 9 for the farm's single hospital lot) for the lot (cdLote,
// empty: none) with the options shown. The hospital prints the farm's hospital lot; another
// phase the lot's card without date limits; without a lot, or when the lot has nothing open in
// the phase, one blank header with the phase's name, the lot's name if any and "Localização:".
TImpressaoFormLote PreparaImpressaoFormLote(TvdConnection& conexao, int fase, const QString& lote, const QString& nomeLote,
                                           const TFaseModeloFormLote& opcoes);
