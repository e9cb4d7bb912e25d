#pragma once
// The common look of the analysis centre's charts and the series factory of its graphs.
#include "graphs/base/ObjetoGrafico.h"

#include <functional>
#include <memory>

class TGrafico;
class QWidget;
class TvdConnection;
class TfvdFormConfigRelGraf2009;
struct TConfigRelGraf;

// Where a chart is drawn: on screen, or the printout's device type.
inline const QString kDestinoTela = QStringLiteral("TELA");

// Styles the chart for the graph: goal and average lines for period graphs, hints only on
// screen, the legend (period graphs, grouped ones with more than one value field), margins,
// axis captions (shown when printing), and the series taken off the chart unless redrawing.
void ConfiguraChart(TGrafico& chart, const TObjetoGrafico& grafico, const QString& destino);
// A new series of the graph's kind with its settings, value format and marks; raises
// "O tipo de série informado não é válido!" for a kind other than B, L, P, H or O.
std::unique_ptr<TSerieGrafico> CriaSerie(const TObjetoGrafico& grafico);

// The report-settings button of the graph windows: the graph settings dialog gets the chosen
// colours, the draft flag and the palette; only on OK do they come back, with the effective
// colours chosen again (EscolhePaleta), and the answer is true: the caller then redraws its
// graphs from the queries already open. `executa` runs the dialog (modally by default).
bool EditaConfiguracaoGrafico(TvdConnection& conexao, TConfigRelGraf& config, QWidget* dono,
                              const std::function<int(TfvdFormConfigRelGraf2009&)>& executa = {});
