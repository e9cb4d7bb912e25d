#pragma once
// The report centre's launchers of the lot cards, the lot history and the production-cost
// statement, the cost recomputation they share (once per window), the cost statement's template
// callbacks and the controls of the cost page. What they decide without a window (the cost
// period, the grouping letters, the template, the phase columns, the amounts' texts) are free
// functions here.
#include <QChar>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <array>

class TfmrRelManejo;
class TRelatorio;

// The cost statement's period typed as a year (grouping "Por período"): the whole year, but
// when it ends after today and today's month is past January, up to the last day of the month
// before today's, in the typed year.
QPair<QDate, QDate> PeriodoAnoCustoProducao(int ano, const QDate& hoje);

// 'G' general, 'F' by phase, or by the period list 'M' month, 'T' quarter, 'S' half-year.
QChar LetraAgrupamentoCusto(int agrupamento, int visaoPeriodo);
// 'R' summary, 'C' complete.
QChar LetraTipoCusto(int tipo);
// The template of a grouping letter; empty for another letter.
QString ModeloCustoProducao(QChar agrupamento);

// Where the cost statement's phase columns go: the phases the farm runs (reproduction, maternity,
// pre-nursery, nursery, rearing, finishing) take the next column each, w = 185 div n wide, from
// 58.738 mm. A farm running none of them lays out no column.
struct TColunaFaseCusto {
    bool visivel = false;
    double esquerda = 0, largura = 0;
};
std::array<TColunaFaseCusto, 6> ColunasFasesCusto(const std::array<bool, 6>& fasesDaGranja);

// The text of a statement amount: " - " for "", "0" and "0,00"; otherwise the value in the
// component's own format, or "#,###0.000" per kilogram and "#,##0.00" for totals.
QString TextoValorCusto(const QString& texto, const QVariant& valor, const QString& formatoProprio, bool porKg);

// The sentence of the statement's summary about the weight it divides by (empty when the weight
// option is hidden): option 0 all the animals sold, 1 only the lots'.
QString SumarioPesoCustoProducao(bool opcaoVisivel, int opcao, const QString& machos, const QString& terminados);
QString TextoRateioPendente();

void RegistraLancadoresLotes(TfmrRelManejo& janela);
// Vaccine and material stock costs recomputed once per window (CustosRecalculados set only when
// done); `porGranja` with all farms chosen recomputes farm by farm, the farm put back after.
void RecalculaCustosRelManejo(TfmrRelManejo& janela, bool porGranja);

struct TComponenteImpresso;
// `eventoPintaLucroRelatorioCusto`: the profit black, a loss red (the row's own Lucro, else the
// main data set's).
void PintaLucroRelatorioCusto(TComponenteImpresso& c);
