#pragma once
// The rules every graph query of the herd follows, once, for the graph families to call.
//
// Two kinds of chart read these queries: a period series (one point per month, quarter,
// semester, year, week or farm batch of the range) and a grouped graph (one bar per category:
// cycle, class of age or weight, lot, farm...), with drill-down from one to the other.
//   - A query places a record in time by joining the work table Datas under the alias AD (D1,
//     D2 or AD2 when it needs two dates) on that record's date; periods and years are read from
//     that row (weeks and batches are the farm's own numbering there).
//   - A period series ends its columns with Ano, ContPeriodo (1, summed by the window to count
//     periods) and Periodo (DataInicioGrupo before it when the batch start is asked), grouped
//     by year and period, not sorted.
//   - A grouped graph returns Descricao and Ordem, its values, its percentages and the
//     constant legend column.
//   - Drill-down filters are appended as "AND (condition)" lines after a query's own
//     conditions by one of three rules (A, B, C below). A filter's condition is SQL the graph
//     window builds from the codes it holds (FiltroAno, FiltroCategoria): never text a user
//     typed.
//   - Cross tables: a graph crossing two categories re-creates DadosCruzamentos<n> first and
//     fills it with one INSERT ... SELECT; the cross-table reader opens it afterwards.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TvdQuery;

// Period kind: the number of periods in a year (the graph window's buttons "Mês",
// "Trimestre", "Semestre", "Ano", "Semana", "Grupo").
enum TTipoPeriodo : int {
    tpMes = 12,
    tpTrimestre = 4,
    tpSemestre = 2,
    tpAno = 1,
    tpSemana = 53,
    tpGrupo = 99,
};

// One drill-down filter of a graph.
struct TFiltro {
    // -1: the year of a bar of the period series; otherwise the number of the grouped graph
    // (category) the user clicked.
    int chave = 0;
    QString legenda;
    // SQL condition over the queries' aliases (AD for Datas, M, L, E...).
    QString condicao;
    // The series of the chart the filter came from (-1: none).
    int serie = -1;
    // The chosen category's colour (its pie slice), white when none; the filtered graph is
    // drawn in it.
    QColor cor = QColor(Qt::white);
};
using TFiltros = QList<TFiltro>;

// Which filters a query applies.
enum class TRegraFiltro {
    A,  // period series: skip the year filter (key -1), the year is already a column
    B,  // skip keys -1 and 1
    C,  // grouped graphs: every filter, the year included
};

namespace ConvencoesGraficos {

// The key of the filter made from a bar of the period series.
constexpr int ChaveFiltroAno = -1;
// Category number of the by-farm grouped graph (all farms only).
constexpr int CategoriaGranja = 99;
// Order and text of a value outside every configured class.
constexpr int OrdemSemClasse = 9999;
constexpr int OrdemSemClasseResumida = 999;

// Refuses any kind other than 12, 4, 2, 1, 53 and 99 with a Portuguese message.
void ExigeTipoPeriodo(int tipoPeriodo);

// The logical name of the days table and its physical name for this connection.
QString TabelaDatas();

// Period expression of a Datas date column ("AD.Data"): month, quarter or semester number,
// calendar year, the row's Semana, or its nuGrupo ("AD.DataInicioGrupo,AD.nuGrupo" with
// the batch start).
QString ExpressaoPeriodo(const QString& colunaData, int tipoPeriodo, bool inicioGrupo = false);
// Year expression of the same row: AnoSemana for weeks, AnoGrupo for batches, the calendar
// year otherwise. The alias is the part of the column before the dot.
QString ExpressaoAno(const QString& colunaData, int tipoPeriodo);

// The select-list tail of a period series: "<year> AS Ano, 1 AS ContPeriodo, <period> AS
// Periodo" (no ContPeriodo when not asked; "<start> AS DataInicioGrupo" before Periodo when
// the batch start is asked for kind 99).
QString ColunasPeriodo(const QString& colunaData, int tipoPeriodo, bool comContPeriodo = true, bool inicioGrupo = false);
// What a period series groups by: the year, then the period (the batch start with it).
QString AgrupamentoPeriodo(const QString& colunaData, int tipoPeriodo, bool inicioGrupo = false);

// "AND <period> = <n>" for a grouped graph whose period n was chosen on the series; empty
// when no period was chosen (0) or the kind is a year (the year filter alone covers it).
QString CondicaoPeriodoSelecionado(const QString& colunaData, int tipoPeriodo, int numeroPeriodo);

// The filter made from a bar of the period series: its year over the Datas date column.
TFiltro FiltroAno(const QString& colunaData, int tipoPeriodo, int ano, const QString& legenda = {});
// The filter made from a bar of a grouped graph: the category's column equal to the code the
// bar holds (a whole number, a decimal or a text, quoted as such); a null code gives "IS NULL".
TFiltro FiltroCategoria(int categoria, const QString& expressao, const QVariant& codigo, const QString& legenda = {});

// One "AND (condition)" line per filter the rule keeps, in the order given; empty conditions
// are skipped.
QStringList LinhasFiltros(const TFiltros& filtros, TRegraFiltro regra);
// True when the rule applies the filter.
bool AplicaFiltro(const TFiltro& filtro, TRegraFiltro regra);

// The join of the by-farm category: "  INNER JOIN EMREMPRESA E on E.CDEMPRESA = <column>".
QString JuncaoEmpresa(const QString& colunaEmpresa);
// The constant legend column of a grouped graph.
QString ColunaLegenda();

// Class kind of a phase: "IS" + phase, "PS" + phase, "IM" + phase.
QString TipoClasse(const QString& prefixo, int fase);

// The two nested expressions of the configured classes of a kind over a value.
struct TClassesGrafico {
    QString descricao;
    QString ordem;
};
// Full classes read on the auxiliary query's connection: the class text and its cdIntervalo,
// or the given text (translated; "Não identificado" by default) and 9999 outside every class.
TClassesGrafico Classes(TvdQuery& auxiliar, const QString& tipo, const QString& valor,
                        const QString& semClasse = QStringLiteral("Não identificado"));
// The short form for the columns of cross tables: "<= b", "a a b", ">= a", or
// "Não Identificado" and 999 outside every class.
TClassesGrafico ClassesResumidas(TvdQuery& auxiliar, const QString& tipo, const QString& valor);

// Declares the work table DadosCruzamentos<n> (ordemVariavel text when tipoOrdem is 'S',
// integer otherwise) and re-creates it empty; the re-creation is committed on its own before
// the caller's INSERT fills it. Returns the table's physical name.
QString RetornaGraficoTotaisReproducao(int numeroTabela, QChar tipoOrdem);
// The logical name of cross table n.
QString NomeTabelaCruzamento(int numeroTabela);
// An occurrence type given as text, as the whole code that goes into the statement; anything
// else is refused.
QString CodigoTipoOcorrencia(const QString& tipo);

}  // namespace ConvencoesGraficos
