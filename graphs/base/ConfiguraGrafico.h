#pragma once
// The common look of the analysis centre's charts and the series factory of its graphs.
#include "graphs/base/ObjetoGrafico.h"

#include <memory>

class TGrafico;

// Where a chart is drawn: on screen, or the printout's device type.
inline const QString kDestinoTela = QStringLiteral("TELA");

// Styles the chart for the graph: goal and average lines for period graphs, hints only on
// screen, the legend (period graphs, grouped ones with more than one value field), margins,
// axis captions (shown when printing), and the series taken off the chart unless redrawing.
void ConfiguraChart(TGrafico& chart, const TObjetoGrafico& grafico, const QString& destino);
// A new series of the graph's kind with its settings, value format and marks; raises
// "O tipo de série informado não é válido!" for a kind other than B, L, P, H or O.
std::unique_ptr<TSerieGrafico> CriaSerie(const TObjetoGrafico& grafico);
