#pragma once
// The report centre's launchers of the global sales report ("Vendas", item 78) and the feed
// change map ("Mapa de Troca de Rações", item 85), the controls of their pages and the choice of
// their templates; the rules are free functions, testable without a window.
#include <QList>
#include <QString>
#include <QStringList>

class TfmrRelManejo;
struct TFiltrosRelManejo;
struct TModeloRelManejo;

// The sales template by type (0 complete, 1 summary) and grouping (0 by phase, 1 by buyer).
QString ModeloVendaGlobal(int tipo, int agrupamento);
// The feed map template by order (0 date, 1 ration, 2 lot).
QString ModeloMapaRacao(int ordem);
// The buyers' average age: the weighted age sum over the animals, "#,#0.0", or "0" when the
// divisor is not above 0 (or does not read as a number).
QString IdadeMediaComprador(const QString& soma, const QString& divisor);

// The templates these launchers print and the callbacks they bind, for the template contract.
QList<TModeloRelManejo> ModelosVendas();
QStringList EventosLancadoresVendas();

// The periods of the two pages into the filters (the sales template shows its period).
void LeFiltrosVendas(TfmrRelManejo& janela, TFiltrosRelManejo& filtros);

// Adds the controls of the two pages and registers the launchers.
void RegistraLancadoresVendas(TfmrRelManejo& janela);
