#pragma once
// The maternity graphs of the analysis centre: "Nascidos" (21), "Perdas de Nascimento" (22),
// "Peso Nascidos" (23), "Mortalidade" (25), "Desmames" (26), "Desmamados" (27) and "Peso Desmamados" (28), each with
// its set-up, period builder, grouped builder and drill-down conditions, hung on the centre by
// RegistraGraficosMaternidade, which the centre calls once. The conditions are told here
// without a window.
#include "graphs/catalogue/CatalogoGraficosManejo.h"

#include <QString>

class TvdQuery;

namespace GraficosMaternidade {

// Hangs the builders of the seven graphs on the centre under phase 2.
void RegistraGraficosMaternidade();

// The condition of a "Nascidos" or "Perdas de Nascimento" row by category (1 number born,
// 2 cycle, 3 breed, 4 lactation period, 5 IDC, 6 hour of farrowing, 7 its duration, 8 its
// weekday, 9 farrowing employee, 10 covering weekday, 12 covering employee, 15 covering group,
// 99 farm); `opcao` 1 and 3 count the born alive; `codigo` is the row's employee (9, 12) or
// weekday (8, 10). Empty when the category has none or the row cannot be read.
QString FiltroNascidos(const CatalogoGraficosManejo::TLinhaCategoria& l, int categoria, int opcao, const QVariant& codigo = {});

// The condition of a "Peso Nascidos" row (also 15, 27, 29 and 30): 1 mean piglet birth weight
// (rounded to 0.1 kg, by ranges or by value, as decimals), 2 cycle, 3 breed, 99 farm.
QString FiltroPesoNascidos(const CatalogoGraficosManejo::TLinhaCategoria& l, int categoria);

// The condition of a "Mortalidade" row: 1 cause, 2 age in days (by ranges of `codigo`, the row's
// OrdemIdade, and its caption), 4 weekday, 5 hour (a band by ranges; "Sem hora" the deaths
// without hour), 6 employee, 99 farm. `codigo` is the row's cause, age order, weekday or employee.
QString FiltroMortalidadeMaternidade(const CatalogoGraficosManejo::TLinhaCategoria& l, int categoria, const QVariant& codigo = {});

// The condition of a "Desmames" row: 1 lactation length, 2 weaning type by "ordem" (0 normal,
// 1 no piglet weaned, 2 wet nurse; any other none), 99 farm.
QString FiltroDesmames(const CatalogoGraficosManejo::TLinhaCategoria& l, int categoria);

// The condition of a "Peso Desmamados" row: 2 the weaning's cycle (by ranges up to 255), 3 breed,
// 99 farm; the weight and age distributions none.
QString FiltroPesoDesmamados(const CatalogoGraficosManejo::TLinhaCategoria& l, int categoria);

}  // namespace GraficosMaternidade
