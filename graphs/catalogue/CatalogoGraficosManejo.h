#pragma once
// What the herd analysis centre decides without a window: the phases it offers, the tree of
// graphs per phase, which builder a graph id reaches, the period bar and the period columns,
// the goal colour, the drill-down conditions of the shared categories and the recomputation
// of the work tables its queries read.
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class TObjetoGrafico;
class TvdQuery;
struct TGlobaisGranja;

namespace CatalogoGraficosManejo {

// The phase buttons (tags 0 "Plantel" to 6 "Terminação") the farm shows.
QList<int> FasesVisiveis(const TGlobaisGranja& g);
// The phase to press on opening: the remembered one when shown, else the first shown (-1: none).
int FaseInicial(const QList<int>& visiveis, int ultima);
// "Plantel" .. "Terminação" (untranslated); empty outside 0..6.
QString LegendaFase(int fase);

// One leaf of the tree: caption, the line ("tabDoisGraficos#10") and the graph id.
struct TFolhaGrafico {
    QString titulo;
    QString linha;
    int id = 0;
};
struct TGrupoGraficos {
    QString titulo;
    QList<TFolhaGrafico> folhas;
};
// The groups and leaves of a phase in the order added; the leaves 15, 29 and 30 are left out
// for the integrator Pollenta.
QList<TGrupoGraficos> ArvoreFase(int fase, bool pollenta);

// The id the builders of a phase are chosen by: the growing phases (3 to 6) match on the last
// digit (31, 41, 51, 61 are all "Entradas"); the others the id itself.
int IdDespacho(int fase, int id);
// The growing phases have no grouped graph for G.P.D. (x3) and Conversão Alimentar (x4).
bool TemGraficoAgrupado(int fase, int id);
// The period bar offers "Semana" and "Banda" (when the farm uses groups) except for 5, 15, 29, 30.
bool TemSemanaBanda(int id);

// One button of the period bar: `nome` its caption (translated by the bar), `texto` what it shows
// when it differs (a second line), its tag.
struct TBotaoPeriodo {
    QString nome;
    QString texto;
    int tag = 0;
};
// "Semana" (5) with the first weekday's name, "Banda" (6) with the group length in days when the
// farm uses groups, then "Mês" (1), "Trimestre" (2), "Semestre" (3) and "Ano" (4).
QList<TBotaoPeriodo> BotoesPeriodo(bool comSemanaBanda, bool usaGrupos, const QString& nomeInicioSemana, const QString& diasBanda);
// The default button of the period bar on a first visit (tag -1): "Mês" with 6 controls on the
// bar (Semana without Banda), "Banda" with 7; any other count or tag unchanged.
int TagPadraoPeriodo(int controles, int tag);

// The period columns every period builder starts its table with: "Ano" (40) when a year holds more
// than one period, then the period (40 months, 45 plus "Data Início" (75) for groups, 60 others).
void AdicionaCamposPeriodo(TObjetoGrafico& g);

// The average's colour against the farm goal `tipoMeta`: kind A at or above it, kind B below;
// the kinds turned into colours (1 red, 2 blue, 3 green).
QColor CorMedia(int tipoMeta, int corA, int corB, double valor);

// ---- drill-down conditions -----------------------------------------------------------------
// Every value a condition takes from a row of the grouped query enters the SQL as a checked
// whole number or decimal, or as a quoted text; a value that is neither gives no condition
// (empty), which the drill-down refuses.

// The row's value as a whole number in SQL; empty when it is not one.
QString InteiroSQL(const QVariant& valor);
// The row's value as a decimal in SQL (point, no thousands); empty when it is not a number.
QString DecimalSQL(const QVariant& valor);
enum class TTipoValor { Inteiro, Decimal, Texto };
// expressao + " = " + the value as the kind says; a null or empty value gives expressao + " IS NULL"
// when `nuloSeVazio`, else nothing.
QString CondicaoIgual(const QString& expressao, const QVariant& valor, TTipoValor tipo, bool nuloSeVazio = false);
// expressao + " BETWEEN a AND b" from the range type and text of the row (ExtraiFaixaNumerosTipo);
// `limite` >= 0 cuts the upper bound; empty when a bound cannot be read.
QString CondicaoFaixa(const QString& expressao, const QVariant& ordem, const QVariant& descricao, int limite = -1);

// The row a condition reads ("ordem", "descricao", case ignored) and whether the graph is by ranges.
struct TLinhaCategoria {
    QVariant ordem;
    QVariant descricao;
    bool porFaixa = false;
};
// The current row of the grouped query.
TLinhaCategoria LeLinha(TvdQuery& consulta, bool porFaixa);

QString FiltroRaca(const TLinhaCategoria& l);
QString FiltroGranja(const TLinhaCategoria& l);
QString FiltroGrupoCobertura(const TLinhaCategoria& l);
// The cycle: by ranges with the upper bound cut at 255, else the cycle itself.
QString FiltroCicloCobertura(const TLinhaCategoria& l);
// Days from the covering to the occurrence date.
QString FiltroDiasOcorrencia(const TLinhaCategoria& l);
// The weaning-to-covering interval: -98 first covering without a previous weaning, -97
// re-coverings, -96 weaning after the covering, else the interval by ranges or by day.
QString FiltroIDC(const TLinhaCategoria& l);

// ---- data loading --------------------------------------------------------------------------
// The number of steps of a recomputation shown by the progress dialog.
constexpr int NumeroEtapas = 3;
// The work tables of the centre for the period: the day-by-day sow stock (Datas), the daily
// piglet stock per growing phase (EstoqueLeitaoFase) and the index tables; `passo` after the
// first two.
void RecalculaDadosCentral(TvdQuery& aux, const QDate& inicial, const QDate& final, const std::function<void()>& passo = {});

}  // namespace CatalogoGraficosManejo
