#pragma once
// Graphs of the born and birth-weight pages: piglets born per litter (alive, stillborn,
// mummified, dead at birth) and the litter and piglet weight at birth, per period and by
// category. Every graph counts the farrowings dated by their start day, wet-nurse litters
// left out; per-litter means divide by the number of farrowings.
#include "data/reports/ConvencoesGraficos.h"

#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLGraficosNascidos {
public:
    // Categories of the born graphs.
    enum TCategoriaNascidos : int {
        cnTamanhoLeitegada = 1,
        cnCiclo = 2,
        cnRaca = 3,
        cnLactacaoAnterior = 4,
        cnIntervaloDesmameCobertura = 5,
        cnFaixaHorario = 6,
        cnDuracao = 7,
        cnDiaSemanaParto = 8,
        cnFuncionarioParto = 9,
        cnDiaSemanaCobertura = 10,
        cnPrimeiroParto = 11,
        cnFuncionario = 12,
        cnSegundoParto = 13,
        cnGrupoCobertura = 15,
        cnMontas = 16,
        cnCruzamentoCiclo = 22,
        cnCruzamentoRaca = 23,
        cnCruzamentoLactacao = 24,
        cnCruzamentoIntervalo = 25,
        cnGranja = 99,
        cnPartos = 100,
    };

    // Per year and period: TotalPartos, TotalVivos, TotalMortoAoNascer, TotalMumificado,
    // TotalNatimorto, TotalNascidos, Ano, ContPeriodo, Periodo (DataInicioGrupo before it for
    // batches), MediaVivo, MediaNascidos, the three loss percentages of the born and the three
    // loss means per litter. A period without farrowings has no row. Grafico is not used.
    static void RetornaGraficoNascidosPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial, const QDate& DataFinal,
                                              const TFiltros& Filtros, int Grafico = 0);

    // Born per litter by category (TCategoriaNascidos). Variante: for the litter-size
    // categories 1 or 3 count the born alive, anything else every born piglet; for 9 the loss
    // that orders the employees (0 stillborn, 1 mummified, 2 dead at birth, 3 every loss);
    // for 11 and 13 1 age at first covering, 2 heats, 3 weight at covering; for 12 1 the
    // covering's employee, otherwise the farrowing's. SomenteRegulares keeps only a sow's
    // first covering of the cycle after a weaning. The percentages of the farrowings are
    // taken of every farrowing of the period (categories 11 and 13 included). The cross
    // categories 22 to 25 (cycle, breed, previous lactation, weaning-to-covering interval x
    // litter-size class) fill DadosCruzamentos<NumeroCruzamento> and leave the query closed.
    static void RetornaGraficoDistribuicaoNascidos(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial, const QDate& DataFinal,
                                                   const TFiltros& Filtros, int NumeroPeriodo, int TipoPeriodo, int Categoria,
                                                   int Variante, bool PorClasses, bool SomenteRegulares, int NumeroCruzamento);

    // Per year and period: PesoTotalLeitegada, TotalVivos, TotalNascidos, TotalPartos,
    // TotalLeitaoInviaveis, Ano, ContPeriodo, Periodo, then MediaVivos, PesoLeitegada (per
    // litter), PesoMedio (per piglet born alive) and PercLeitaoInviaveis (NULL without piglets
    // born alive). Grafico is not used.
    static void RetornaGraficoPesoNascimento(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial, const QDate& DataFinal,
                                             const TFiltros& Filtros, int Grafico = 0);

    // The birth-weight figures by category (1 piglet weight, 2 cycle, 3 breed, 99 farm,
    // 100 farrowings) over the litters with at least one piglet born alive, with
    // TotalVivosGeral and PercDistribVivos, the category's share of the born alive.
    static void RetornaGraficoDistribuicaoPesoNascimento(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                         const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                                                         int TipoPeriodo, int Categoria, bool PorClasses);
};
