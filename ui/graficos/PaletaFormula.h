#pragma once
// The colours of a formula's bars (the feed mill's formula charts and production forms): the
// line at position p takes entry p. The list repeats two colours on purpose, as the mill's
// users know it; TGraficoBarras::Paleta stays the general list of the other charts.
#include <QColor>
#include <QList>

// The 20 entries as TColor values ($00BBGGRR).
const QList<unsigned int>& PaletaFormulaTColor();
QList<QColor> PaletaFormula();
// The colour of the formula line at 0-based position p (past the last entry the list starts over).
QColor CorLinhaFormula(int posicao);
