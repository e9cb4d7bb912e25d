#pragma once
// The grouped performance report without a window: the sow indices of one column per group or
// period (the index query's rows, one per group) turned into one row per index, as the grouped
// template prints them, and the groups' captions.
#include <QChar>
#include <QList>
#include <QString>
#include <memory>

class IConjuntoDados;
class TConjuntoDadosMemoria;

// The most columns the grouped template holds (the period limit).
constexpr int kColunasDesempenhoAgrupado = 12;

struct TIndiceAgrupado {
    const char* campo;
    const char* legenda;
    int decimais;
};
// The indices of the reproduction ('R') or maternity ('M') section, in print order.
const QList<TIndiceAgrupado>& IndicesAgrupados(QChar secao);

// Columns Secao, Indice, G1..G12: each index of the section one row, the value of each group in
// the text of its decimals ("#,0.00"), empty for a null value or a column without a group.
std::shared_ptr<TConjuntoDadosMemoria> LinhasDesempenhoAgrupado(const IConjuntoDados& grupos, QChar secao);
// One row N1..N12 with the groups' names (nmGrupo), and Colunas with how many there are.
std::shared_ptr<TConjuntoDadosMemoria> GruposDesempenhoAgrupado(const IConjuntoDados& grupos);

// ---- "Mirel - Geral" grouped: the layout built when the report prints ----------------------
// The farm's chosen indices decide the rows, MirelGeralAgrupado's rows the value columns (the
// goal, each group, the average, the total). Millimetres throughout.
class TvdQuery;
struct TModeloRelatorio;

struct TIndiceGeralAgrupado {
    int cdCampo = 0, cdFase = 0;
    QString nmFase, grupo, descricao, formato, dataField;
    bool negrito = false;
};
// The rows of an open query of the chosen indices (TmrSQLDesempenhoAgrupado::RetornaCamposDesempenhoAgrupado).
QList<TIndiceGeralAgrupado> IndicesGeralAgrupado(TvdQuery& q);

// The width taken by the index captions before the first value column.
constexpr double kLegendaGeralAgrupado = 35.454;
constexpr double kAlturaLinhaGeralAgrupado = 4.763, kPassoGeralAgrupado = 4.499;

struct TGeometriaGeralAgrupado {
    bool paisagem = false;
    double largura = 0;         // W, the printable width
    double altura = 0;          // H, the rows' space
    double coluna = 0;          // CW = (W - 35.454) / N
    double espacoPrimeira = 0;  // the rows' space of the first page and of the others
    double espacoDemais = 0;
};
// Up to 6 value columns portrait, from 7 landscape, over the template's paper and margins.
TGeometriaGeralAgrupado GeometriaGeralAgrupado(const TModeloRelatorio& m, int colunas);

// The data sets the built report reads: the main one (one row) and the value columns.
inline const char* kDadosValoresGeralAgrupado = "ppValores";

// Puts the sections into the loaded template `m` (its fixed parts: "Titulo", "Periodo"), one
// per phase and a continuation where a page's space runs out, each a copy of the section
// template's sub-report with its column grid over ppValores. Returns the geometry used.
TGeometriaGeralAgrupado MontaRelatorioGeralAgrupado(TModeloRelatorio& m, const TModeloRelatorio& secao,
                                                   const QList<TIndiceGeralAgrupado>& indices, int colunas);
