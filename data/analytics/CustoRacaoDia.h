// The unit cost of a ration at a farm on given days: the weighted average of the valued entries
// (purchases and productions that bring it in with a value) over the farm's cost months up to the
// day, and the unit price of the latest of them. One ordered pass over the entries serves every
// day, instead of summing the ration's history once per day.
#pragma once

#include <QtGlobal>

#include <vector>

// One valued entry; the entries come in (day, code) order.
struct TEntradaCustoRacao {
    qint32 dia = 0;  // Julian day
    double quantidade = 0;
    double valor = 0;     // the entry's total value
    double unitario = 0;  // its unit price
};

struct TCustoRacaoNoDia {
    double mediaPonderada = 0;  // 0 without entries in the window
    double ultimaCompra = 0;    // 0 without any entry up to the day
};

// The cost on each of `dias` (ascending Julian days). The window of the weighted average is
// (day less `meses` months, day], months added as the calendar does (the 31st of a shorter month
// falls on its last day); the latest entry is the last of the day order up to the day.
std::vector<TCustoRacaoNoDia> CustoRacaoNosDias(const std::vector<TEntradaCustoRacao>& entradas, const std::vector<qint32>& dias,
                                                int meses);
