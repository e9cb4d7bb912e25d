#pragma once
// What the grouped graph of the analysis window and the drill-down filters compute, without a
// window: the pie's slices with the small categories merged and the slice count kept per
// grouped graph, the colour of a category, the columns and bands of a related cross table,
// the hint over a grouped point, the filters of a screen (category, period, back, clear), the
// filter bar's texts, colours and places, and the colours of the filtered period.
#include "graphs/base/CoresGrafico.h"
#include "graphs/base/ObjetoGrafico.h"
#include "ui/graficos/Grafico.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// ---- pie ----------------------------------------------------------------------------------------

struct TFatiaPizza {
    QString rotulo;
    double valor = 0;
    QColor cor;
};
struct TLinhaPizza {
    QString rotulo;
    double valor = 0;
};
// The slices of the grouped pie: with the graph highlighted in a colour other than white every
// row in that colour; otherwise the first `numeroFatias` rows (all with -1) in CorFatia and the
// rest summed into "CATEGORIAS AGRUPADAS" in CorFatia(numeroFatias) when the sum is above 0.
QList<TFatiaPizza> FatiasPizza(const QList<TLinhaPizza>& linhas, int numeroFatias, bool destacado, const QColor& corDestaque,
                               const TCoresGrafico& cores);
// The slice count of a grouped graph for a query of `linhas` rows and text `sql`: the count kept
// for the graph while the text is the same, all rows for a text never shown (kept with it).
int NumeroFatiasPizza(TObjetoTela& tela, int cdGrafico, int numeroFatias, int linhas, const QStringList& sql);
// The colour of the point labelled `texto` (case ignored); without one, the merged slice's
// (point `numeroFatias`) when the pie merges, else black.
QColor CorCategoria(const QString& texto, const TSerieGrafico& serie, int numeroFatias);

// ---- related cross table --------------------------------------------------------------------------

// Which percentages the panel's boxes ask for.
struct TPercentuaisCruzados {
    bool coluna = false;
    bool linha = false;
    bool ambos = true;
};
// The columns of a related cross table into the graph's CamposTabela: " x  " and the variable
// over the first, one band per column of the query (`titulosColunas`, "nmTituloColuna<k>" of the
// current row), then "Total"; quantities (65 pixels) or the percentages asked (46 pixels with
// "Ambos", else 65). CampoCategoria becomes "nmVariavel".
void MontaTabelaCruzada(TObjetoGrafico& grafico, const QString& titulo, const QString& variavel, int larguraPrimeira,
                        const QStringList& titulosColunas, bool soQuantidade, const TPercentuaisCruzados& percentuais);
// One band over consecutive columns of the same Grupo.
struct TBandaTabela {
    QString titulo;
    int primeira = 0;  // index of its first column
    int colunas = 0;
    int largura = 0;   // sum of its columns' widths
    quint8 alinhamento = 0;
};
QList<TBandaTabela> BandasTabela(const QList<TCampoTabela>& campos);

// ---- hint -----------------------------------------------------------------------------------------

// Category caption, ": ", the label, a line break, value caption, ": ", the value; when the graph
// allows drill-down, two line breaks and its DicaFiltro or "Clique duas vezes para filtrar".
QString DicaPontoAgrupado(const TObjetoGrafico& grafico, const TSerieGrafico& serie, int indice);

// ---- filters --------------------------------------------------------------------------------------

inline const char* const kMsgLimiteFiltros = "É possível filtrar no máximo 2 campos";
inline const char* const kMsgCategoriaSemFiltro = "Não é possível filtrar essa categoria";

// The year condition of a period filter: "AD.AnoSemana" for weeks, "AD.AnoGrupo" for batches,
// otherwise the year of the date column; " = " and the year.
QString RetornaCampoPeriodo(const QString& campoData, int periodosPorAno, int ano);
// "<name> = <year>" for the year type, else "<name> = <bucket>/<year>".
QString DescricaoFiltroPeriodo(const QString& nome, int periodosPorAno, int periodo, int ano);
// A third filter is refused (false); a period filter already there is replaced in its place.
bool AplicaFiltroPeriodo(TObjetoTela& tela, const TObjetoGrafico& graficoPeriodo, int periodo, int ano);
// Appends the category filter (its condition still empty); false with two filters already.
bool AdicionaFiltroCategoria(TObjetoTela& tela, int cdGrafico, const QString& nome, const QString& descricao);
// Takes back the last filter (the period's resets PeriodoFiltro).
void VoltaFiltro(TObjetoTela& tela);
void LimpaFiltros(TObjetoTela& tela);

// ---- filter bar -----------------------------------------------------------------------------------

// The colours of the bar's labels (BGR values of the settings' palette).
QColor CorFiltroAtual();
QColor CorFiltroAnterior();
struct TPainelFiltro {
    QString texto1, texto2;
    QColor cor1, cor2;
    bool nenhum = true, campo1 = false, separador = false, campo2 = false, limpa = false, volta = false;
    int xCampo1 = 0, xSeparador = 0, xCampo2 = 0, xLimpa = 0, xVolta = 0;
};
// Widths are those of the labels with their texts and of the clear button.
TPainelFiltro PainelFiltro(const TFiltros& filtros, int xNenhum, int largura1, int larguraSeparador, int largura2, int larguraLimpa);

// ---- filtered period ------------------------------------------------------------------------------

// The colour of a period point: its reference colour when it is the filtered period, else its
// light tint.
QColor CorPeriodoFiltrado(int periodo, int ano, int periodoFiltro, int anoFiltro, const QColor& referencia);
// A row of the period table is the filtered one: same bucket and year, or for the year type
// any row of the filtered year.
bool LinhaPeriodoFiltrada(int periodo, int ano, int periodoFiltro, int anoFiltro, int periodosPorAno);
