#pragma once
// The report centre's configuration links: the cycle classes the performance report groups by,
// the farm's choice of the grouped performance reports' indices, of the closed-lot report's
// columns and of the lot card's operations.
#include <QString>
#include <QStringList>

class QWidget;
class TvdConnection;

// The range editor over the cycle classes ("CCO"). True when confirmed.
bool ConfiguraFaixasCiclo(QWidget* dono, TvdConnection& conexao);
// The index picker for the phase ("1" to "6"; empty: the picker's own phase bar). True when confirmed.
bool ConfiguraIndicesDesempenho(QWidget* dono, const QString& fase);
// The closed-lot report's columns of the lot phase (3 to 6). True when confirmed.
bool ConfiguraIndicesLotesFechados(QWidget* dono, int fase);
// The lot card's operations of the phase. True when confirmed.
bool ConfiguraOperacoesFichaLote(QWidget* dono, int fase);
// The breeds the performance report compares (codes and names, in order). True when confirmed,
// and then both lists hold the new choice; cancelled, they stay as they were.
bool SelecionaRacasComparacao(QWidget* dono, QStringList& codigos, QStringList& nomes);
