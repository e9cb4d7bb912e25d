#pragma once
// The reproduction graphs of the analysis centre: "Coberturas" (10), "Repetição de Cio" (11),
// "Aborto" (12), "Primíparas Cobertas" (13), "Taxa de Parição" (14), "Falsa Prenhez" (16) and
// "Partos" (20). Their set-ups, period builders and goals; they hang on the centre through
// RegistraGraficosReproducao, which the centre calls once.
#include "graphs/catalogue/CatalogoGraficosManejo.h"

#include <QColor>
#include <QString>

class TfmrGrafManejoNovo;

namespace GraficosReproducao {

// Hangs the builders of the seven graphs on the centre (phase 1, and 20 on phase 2).
void RegistraGraficosReproducao();

// The weekly coverings goal scaled to the period bucket: weeks (53) as they are, covering
// groups (99) × the group's days / 7, the others × 365.25 / periods per year / 7.
double MetaCoberturasPeriodo(double metaSemanal, int periodosPorAno, double diasBanda);

// The colour of an average against a plain goal value: `corAcima` (a kind, 1 red, 2 blue,
// 3 green) when it is at or above the goal, `corAbaixo` below; the other way round when
// `menorMelhor`.
QColor CorContraMeta(double meta, bool menorMelhor, int corAcima, int corAbaixo, double valor);

// The mean age at first covering against the goal: `corAcima` within the goal ± 2 % (bounds
// included), else `corAbaixo`.
QColor CorIdadePrimeiraCobertura(double meta, int corAcima, int corAbaixo, double idade);

// The drill-down condition of a weight row of the coverings: by ranges the weight within the
// range, the coverings without weight when the range cannot be read; otherwise the weight
// itself, or no weight for the row without one.
QString CondicaoPesoCobertura(const CatalogoGraficosManejo::TLinhaCategoria& l);

}  // namespace GraficosReproducao
