// The full female stock day by day as its readers sum it, swept from the sows' stays in the
// herd: the females of each day grouped by farm, breed, cycle and state (the stock graph and its
// breakdowns), and the sow-days of each state by days in the state (the feed per sow-day of the
// work schedule). The cost is the stays plus the groups times the days, never the sows times
// the days.
#pragma once

#include "data/analytics/SituacoesMatrizes.h"

#include <QHash>

#include <vector>

// What the register says of a sow: her farm and breed (-1: none). A sow the register does not
// hold is not in the stock.
struct TCadastroFemea {
    qint32 empresa = 0;
    qint32 raca = -1;
};
using TCadastroFemeas = QHash<qint32, TCadastroFemea>;

// `quantidade` females of one farm, breed (-1: none), cycle (-1: none) and state (0: none)
// present on `dia` (Julian).
struct TGrupoFemeasDia {
    qint32 dia = 0;
    qint32 empresa = 0;
    qint32 raca = -1;
    qint32 ciclo = -1;
    char estado = 0;
    qint32 quantidade = 0;
};

// `quantidade` sow-days in state `estado` (0: none) on the `dias`-th day of the state.
struct TDiasNoEstado {
    char estado = 0;
    qint32 dias = 0;
    qint64 quantidade = 0;
};

// The groups present on each day of [primeiro, ultimo] (Julian), day by day; a group's day
// without females gives no row.
std::vector<TGrupoFemeasDia> FemeasPorDia(const std::vector<TPermanenciaMatriz>& estadias, const TCadastroFemeas& cadastro, qint32 primeiro,
                                          qint32 ultimo);

// The sow-days of [primeiro, ultimo] (Julian) by state and days in the state (a stay's day d
// is its d - desde + 1-th), by state then days; none gives no row.
std::vector<TDiasNoEstado> DiasNoEstado(const std::vector<TPermanenciaMatriz>& estadias, const TCadastroFemeas& cadastro, qint32 primeiro,
                                        qint32 ultimo);
