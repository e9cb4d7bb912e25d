#pragma once
// The grouped general report's rows: the farm's chosen indices of some phases, and the work
// table MirelGeralAgrupado filled from the index results, one row per printed column
// (ordem 0 the goal "META", 1 a group, 2 the average "MÉDIA", 3 the total "TOTAL") with one
// column "campo" + cdCampo per index of the catalogue emrCamposRelDesempAgrup.
//
// Each writer reads the indices of its kind into `indices`, works on `trabalho` and walks
// `resultado`; the first call of a kind inserts its rows, later calls update them (a group by
// its cdGrupo, the others by ordem), so a group new to a later call gets no row. A refused
// statement shows the database-problem message with its text and the walk goes on.
#include <QString>

class TvdQuery;

class TmrSQLDesempenhoAgrupado {
public:
    // The farm's chosen indices of the phases ("1,2,3"): every catalogue column and the phase
    // name upper-cased as nmFase, by phase, index group and order in the group. With a room
    // filter the indices a room cannot give (27, 28, 29, 30, 32, 67, 68) are left out.
    static void RetornaCamposDesempenhoAgrupado(TvdQuery& query, const QString& fases, bool semFiltroSala);

    // One row per result row (cdGrupo, nmGrupo and the values named by dataField). A result
    // with a cdFase column gives only its rows of `fase`.
    static void InsereGrupoDesempenhoAgrupado(TvdQuery& resultado, TvdQuery& trabalho, TvdQuery& indices, const QString& fase);
    // The farm's goals (emrMetaSuino, read on `metas`) of every index that has a goal field,
    // with five decimals; nothing when the farm has no goal row.
    static void InsereMetaDesempenhoAgrupado(TvdQuery& metas, TvdQuery& trabalho, TvdQuery& indices);
    // From the period's row (of `fase`, when the result has a cdFase column): a summed index (flSomaTotal 'S') divided by `grupos`, any
    // other its period value.
    static void InsereMediaDesempenhoAgrupado(TvdQuery& periodo, TvdQuery& trabalho, TvdQuery& indices, const QString& fase, int grupos);
    // From the period's one row: a summed index its period value, any other NULL.
    static void InsereTotalDesempenhoAgrupado(TvdQuery& periodo, TvdQuery& trabalho, TvdQuery& indices, const QString& fase);

    // The value of the index row's dataField in the result's current row as an SQL number
    // followed by ",", or "NULL ," when it is null, empty or no number.
    static QString RetornaValorCampoDesempenho(const TvdQuery& resultado, const TvdQuery& indices);
};
