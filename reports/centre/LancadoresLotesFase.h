#pragma once
// The report centre's launchers of the lots in a phase, their delivery/sale forecast and the lot
// sales of a phase, the controls they add to their pages, and what they decide without a window.
#include <QString>

class TfmrRelManejo;

// The lots-in-a-phase template of a report type (0 "Resumido", 1 "Completo", 2 "Somente saldos",
// 3 by location): empty when nothing is to print (location on a farm without piglet location).
// A finishing farm's summary groups by partner on the general template.
QString ModeloLotesFase(int tipo, const QString& sistemaProducao, const QString& localizacao, bool agrupaParceiro);
// The forecast prints types 0 to 2 only.
QString ModeloPrevisaoEntregaVenda(int tipo, const QString& sistemaProducao, bool agrupaParceiro);

// What the lot sales of a phase ask the sales query for.
struct TFiltroVendasLotes {
    QString fases;  // the phase list
    QString tipos;  // the sale kinds
};
// The maternity's sales are those of phase 0; with the declassified piglets the nursery reports
// "4,7", and the pre-nursery "3,7" on a farm without nursery.
TFiltroVendasLotes FiltroVendasLotes(int fase, bool desclassificados, const QString& flCreche);
// 0 by date, 1 by lot, 2 by buyer.
QString OrdemVendasLotes(int ordem);
QString ModeloVendasLotes(int fase);

void RegistraLancadoresLotesFase(TfmrRelManejo& janela);
