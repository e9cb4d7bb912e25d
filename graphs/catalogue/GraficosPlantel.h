#pragma once
// The breeding-herd graphs of the analysis centre under "Plantel": "Descarte" (1),
// "Mortalidade" (2), "Reposição" (3) and "Estoque" (4), with their set-ups, period and grouped
// builders and drill-down conditions; and the productivity per sow and year: "Dias não
// produtivos" (5), "Partos/Fêmea/Ano" (15), "Desmamados/Fêmea/Ano" (29) and
// "Kg/Desmamados/Fêmea/Ano" (30). They hang on the centre through RegistraGraficosPlantel, which
// the centre calls once.
#include "graphs/catalogue/CatalogoGraficosManejo.h"

#include <QColor>
#include <QString>

namespace GraficosPlantel {

// Hangs the builders on the centre (1 to 5 on phase 0, 15 on phase 1, 29 and 30 on phase 2).
void RegistraGraficosPlantel();

// The colour of a cull or replacement rate: `corAcima` (a kind, 1 red, 2 blue, 3 green) within
// 10 % of the goal on either side, bounds included, else `corAbaixo`.
QColor CorFaixaMeta(double meta, int corAcima, int corAbaixo, double valor);

// The yearly rate of the whole period: occurrences / (female-days / days) × 100 × 365 / days,
// 0 when there were no female-days or no days.
double TaxaAnualProjetada(double ocorrencias, double somaAnimais, double dias);

// The drill-down conditions of the occurrence graphs (1, 2) and of the replacement (3) from the
// clicked row of their category; empty when the row cannot give one.
QString CondicaoOcorrencia(int categoria, const CatalogoGraficosManejo::TLinhaCategoria& l);
QString CondicaoReposicao(int categoria, const CatalogoGraficosManejo::TLinhaCategoria& l);
// The drill-down conditions of the non-productive days (5): for "Tipo" the component number
// itself, which the query reads back.
QString CondicaoDNP(int categoria, const CatalogoGraficosManejo::TLinhaCategoria& l);
// The drill-down conditions of the female stock (4).
QString CondicaoEstoque(int categoria, const CatalogoGraficosManejo::TLinhaCategoria& l);

}  // namespace GraficosPlantel
