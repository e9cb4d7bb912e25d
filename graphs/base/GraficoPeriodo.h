#pragma once
// What the period graph of the analysis window draws, without a window: the rows of its
// query per year, the buckets of the comparative and sequence views, the value axis with the
// goal and the fixed scale, the bucket and year of a chart point, its hint, and where the
// goal and average controls stand in the panel's bottom strip.
#include "graphs/base/ObjetoGrafico.h"
#include "ui/graficos/Grafico.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TvdQuery;
class TCoresGrafico;

// One row of the period query: its year, its bucket as the query wrote it, and one value
// per value field (empty for a NULL).
struct TLinhaPeriodo {
    int ano = 0;
    QString periodo;
    QList<std::optional<double>> valores;
};

// The rows of the open query, in its order, reading "Ano", the graph's CampoPeriodo and its
// CamposSeries; the query is left on its first row.
QList<TLinhaPeriodo> LeLinhasPeriodo(TvdQuery& consulta, const TObjetoGrafico& grafico);

// One year of the graph: per value field, the values of its buckets (empty: no value there),
// and the labels of those buckets.
struct TAnoPeriodo {
    int ano = 0;
    QStringList rotulos;
    QList<QList<std::optional<double>>> valores;  // [value field][bucket position]
};

// Comparative view: every year over the buckets inicial..final, labelled by their number; a
// bucket the year has no row for stays empty, a row outside the buckets is left out.
QList<TAnoPeriodo> AnosComparativo(const QList<TLinhaPeriodo>& linhas, int inicial, int final, int campos);
// Sequence view: the rows of each year one after the other, labelled by their bucket.
QList<TAnoPeriodo> AnosSequencia(const QList<TLinhaPeriodo>& linhas, int campos);

// The top of the value axis a single point of a line gets: its value rounded, plus 1.
double MaiorValor(const QList<TLinhaPeriodo>& linhas);

// The value axis of a period chart once its range is known: the fixed scale's limits when
// the graph has one (limits 0 and 0 count only beside a goal or an average); then a goal below the minimum or above the maximum moves that limit to
// the goal less or plus 10 % of it. The average never moves it.
TEixoValor AjustaEixoPeriodo(const TEixoValor& eixo, const TMeta& meta, bool escalaAutomatica, double limiteMinimo, double limiteMaximo);

// The bucket and year of a point of the period chart. A label "bucket/yy" holds both; any
// other label is the bucket, its year the series' tag, in the sequence view plus the index of
// the point's colour among the six series colours or their light tints.
struct TPeriodoPonto {
    int periodo = 0;
    int ano = 0;
};
TPeriodoPonto PeriodoDoPonto(const TSerieGrafico& serie, int indice, bool comparativo, const TCoresGrafico& cores);

// The hint over a point: category caption, ": ", the period (the year for the year type, the
// label when it holds "/", else label, "/" and year), a line break, value caption, ": ", the
// value in the graph's format, two line breaks and "Clique duas vezes para filtrar o período".
QString DicaPontoPeriodo(const TObjetoGrafico& grafico, const TSerieGrafico& serie, int indice, const TCoresGrafico& cores);

// The decimals of the scale dialog's edits: the zeros of the value format less one, at least 0.
int CasasDecimaisEscala(const QString& formatoValor);

// Where the goal and average controls of the bottom strip stand (left edges, pixels); -1 for
// a control that is hidden. In the table view the check boxes are hidden.
struct TPosicoesRodapePeriodo {
    int cbLinhaMeta = -1, spMeta = -1, lbMeta = -1;
    int cbLinhaMedia = -1, spMedia = -1, lbMedia = -1;
    int cbMostrarRotulos = -1;
};
TPosicoesRodapePeriodo PosicoesRodapePeriodo(bool temMeta, bool temMedia, bool tabela);
