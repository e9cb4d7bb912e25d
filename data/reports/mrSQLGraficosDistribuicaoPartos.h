#pragma once
// Grouped graphs of the farrowing page: the farrowings of the period per category (gestation
// length, farrowing type, duration, cycle, hour band, weekday, farm), and the farrowing rate
// per category of the coverings due in the period (cycle, breed, gilts by age, heats or weight,
// weaning-to-covering interval, covering group, farm). Wet-nurse litters are never counted.
#include "data/reports/ConvencoesGraficos.h"

#include <QDate>

class TvdQuery;

class TmrSQLGraficosDistribuicaoPartos {
public:
    // Categories of the farrowings.
    enum TCategoriaPartos {
        cpDiasGestacao = 1,  // classes "DGP" when asked
        cpTipoParto = 2,
        cpDuracao = 3,       // "Sem Duração" without both hours; hour classes when asked
        cpCiclo = 4,         // classes "CCO" when asked
        cpHorario = 5,       // "Sem hora" without a start hour; the four bands when asked
        cpDiaSemana = 6,
    };
    // Descricao, the category's sort column (Ordem, or DiaSemana for the weekday; none for the
    // duration and the hour band), QtdePartos, TotalPartos (every farrowing of the selection),
    // PercDistribParto and nmLegenda, in the category's order.
    static void RetornaGraficoDistribuicaoPartos(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial, const QDate& DataFinal,
                                                 const TFiltros& Filtros, int NumeroPeriodo, int TipoPeriodo, int Categoria,
                                                 bool PorClasses);

    // Categories of the farrowing rate.
    enum TCategoriaTaxa {
        ctCiclo = 2,          // classes "CCO" when asked
        ctRaca = 3,
        ctPrimiparas = 4,     // first cycle, by the variant below
        ctIDC = 7,            // classes "IDC" when asked, with the groups of re-coverings,
                              // gilts and sows covered while lactating
        ctGrupoCobertura = 8,
    };
    enum TVariantePrimiparas {
        vpIdadePrimeiraCobertura = 1,  // classes "IPC" when asked
        vpCios = 2,
        vpPeso = 3,                    // classes "PCM" when asked
    };
    // Descricao, Ordem, Partos, Coberturas, PartosPrevistos, PartosRealizados, TaxaParicao and
    // Perdas of the coverings due in the range (covering date plus the gestation goal), coverings
    // due after today left out. With CoberturasRegulares only a sow's first covering of a cycle
    // that follows a weaning counts (no gilts, no re-coverings).
    static void RetornaGraficoDistribuicaoTaxaParicao(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                      const QDate& DataFinal, int NumeroPeriodo, int TipoPeriodo,
                                                      const TFiltros& Filtros, int Categoria, int Variante, bool PorClasses,
                                                      bool CoberturasRegulares);

    // The category expressions other farrowing graphs share (they read P, C, c1 and DAnt):
    // the duration of farrowing P ("Sem Duração" without both hours; one-hour classes up to
    // "Acima de 6h" when asked, the whole hours otherwise) ...
    static QString DescricaoDuracaoParto(bool PorClasses);
    // ... the hour band of its start ("Sem hora" without it; the four bands when asked, the
    // two-digit hour otherwise) ...
    static QString DescricaoHorarioParto(bool PorClasses);
    // ... the weekday of a date column: its name, and its number 1 (Sunday) to 7 as the order ...
    static ConvencoesGraficos::TClassesGrafico DiaSemana(const QString& Data);
    // ... and the weaning-to-covering interval of covering C (the days, or their "IDC" class
    // with "1º Parto" and -99 outside every class), re-coverings, gilts and sows covered while
    // nursing in groups of their own.
    static ConvencoesGraficos::TClassesGrafico IntervaloDesmameCobertura(TvdQuery& Auxiliar, bool PorClasses);
};
