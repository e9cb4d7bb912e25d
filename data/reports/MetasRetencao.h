#pragma once
// The farm's gilt retention targets (emrMetaTaxaRetencao): the share of an entry's gilts still in
// the herd when covered (target 0) and at farrowings 1 .. 10. Read and written without a window.
#include <QDate>
#include <QVector>

class TvdConnection;

namespace MetasRetencao {
constexpr int Quantidade = 11;
constexpr double Maximo = 100;
// The targets a farm starts with.
QVector<double> Padrao();
// The farm's row; a farm without one gets the defaults written first.
QVector<double> Carrega(TvdConnection& conexao, int granja);
// The eleven targets in one transaction: a failure midway leaves the row as it was.
void Grava(TvdConnection& conexao, int granja, const QVector<double>& metas);
// The report's default entry period from the farm's goals: with L the days from selection to
// the first farrowing and C the days of one cycle, from hoje - L - 5C to hoje - L - 2C.
struct TPeriodo {
    QDate inicio, fim;
};
TPeriodo PeriodoPadrao(const QDate& hoje, double idadeSelecao, double idadeCobertura, double diasGestacao, double diasLactacao,
                       double intervaloDesmameCio);
}  // namespace MetasRetencao
