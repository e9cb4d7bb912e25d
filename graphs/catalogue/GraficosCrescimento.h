#pragma once
// The growing-phase graphs of the analysis centre, one set for each of the phases 3
// "Pré-Creche" to 6 "Terminação" (id 10 × phase + rank): "Entradas" (1), "Saídas" (2), "G.P.D."
// (3), "Conversão Alimentar" (4), "Mortalidade" (6) and "Estoque" (7). Each is computed from the
// movements dated in the period or from the whole history of the lots that left the phase in
// it; the "Lote" lists open the lot card (FichasGraficos). They hang on the centre through
// RegistraGraficosCrescimento, which the centre calls once.
#include "graphs/catalogue/CatalogoGraficosManejo.h"

#include <QString>

namespace GraficosCrescimento {

// Hangs the builders of the six graphs on the centre (phase 3 stands for 3 to 6) and the period
// complement the centre sets before a growing-phase period graph.
void RegistraGraficosCrescimento();

// "Lotes do Período" when the graphs count the lots that left the phase, else "Lançamentos do
// Período" (untranslated).
QString ComplementoPeriodo(bool lotesQueSairam);

// The goal kind of a growing-phase index: 10 × phase + 0 G.P.D., 1 exit age, 2 exit weight,
// 3 mortality, 4 feed conversion, 5 exits a month.
enum TIndiceMeta { MetaGPD = 0, MetaIdadeSaida = 1, MetaPesoSaida = 2, MetaMortalidade = 3, MetaConversao = 4, MetaSaidas = 5 };
int TipoMeta(int fase, TIndiceMeta indice);

// The monthly exits goal scaled to a bucket: × 12 / periods per year (weeks count 53 a year).
double MetaSaidasPeriodo(double metaMensal, int periodosPorAno);

// The mean daily gain from the mean weights and the mean ages (each age rounded to one decimal
// first); 0 when the rounded exit age does not exceed the entry age.
double GPDMedio(double pesoEntrada, double pesoSaida, double idadeEntrada, double idadeSaida);

// ---- drill-down conditions (the row values checked as numbers or quoted) ----------------------
// Entries (`saidas` false) or exits by 1 movement type ("ordem", "ordem2"), 2 age or 3 mean
// weight: the other direction of the movements always passes. Empty when the row cannot be read.
QString CondicaoMovimentacao(bool saidas, int categoria, const CatalogoGraficosManejo::TLinhaCategoria& l, const QVariant& ordem2 = {});
// Deaths by 1 cause (`causa`, null for the deaths without one) or 2 age (by ranges the bounds
// from "OrdemIdade" and "Descricao"): every movement that is not a death passes.
QString CondicaoMortalidade(int categoria, const QVariant& causa, const CatalogoGraficosManejo::TLinhaCategoria& l);

}  // namespace GraficosCrescimento
