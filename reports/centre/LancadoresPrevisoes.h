#pragma once
// The report centre's launchers of the week's action lists: the task lists, the farrowing and
// weaning forecasts, the sow productivity analysis (with the pre-cull marks of the worst sows),
// the covered sows and the covering map, the returns to heat, abortions and false pregnancies,
// and the maternity map. What they decide (template, quantities, periods, orders, checks) is in
// the free functions here, testable without a window.
#include "data/reports/mrSQLPlanilhaTrabalho.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TfmrRelManejo;
struct TModeloRelManejo;

// Task lists: with a phase ("0" .. "6") only the piglet flag is read, on for the maternity and
// the lot phases; without one the four boxes of the page decide.
TmrSQLPlanilhaTrabalho::TGruposPlanilha GruposListaTarefas(const QString& fase, bool vazias, bool gestantes, bool lactantes,
                                                            bool leitoes);
QString MensagemNenhumAnimalTarefas();  // "Ao menos um tipo de animal deve ser marcado."

// Forecasts: the minimum days the statement gets. In period mode the edit's text (maybe empty),
// in days mode the farm's goal (gestation for farrowings, lactation for weanings).
QString DiasMinimosPrevisao(bool porPeriodo, const QString& textoEdicao, double metaDias);
QString ModeloPrevisaoPartos(bool realizados, bool completo);
QString ModeloPrevisaoDesmames(bool realizados, bool traducao);

// Sow productivity: the state filter of " Selecionar " (0 all, 1 "G", 2 "L", 3 "V").
QString EstadoProdutividade(int selecao);
// The sows to list: the typed number, or in percent of the qualifying sows (1 when none),
// rounded to the nearest whole number with halves to even.
int QuantidadeProdutividade(bool percentual, int numero, int qualificadas);
QString MensagemNumeroMatrizesProdutividade();  // "O número de matrizes deve ser maior que zero."
QString PerguntaPreDescarte();  // "Você deseja confirmar as operações de inclusão/exclusão de pré-descarte?"

// Covered sows (mode 1) and covering map (mode 5): the template by mode and grouping
// (0 by week, 1 by covering group, 2 by batch).
QString ModeloCoberturas(int modo, int agrupamento);
// The map's period after alignment: by week from the week start day on or before the start to
// the last day of the week of the end (with the farm's week start day, 1 Sunday .. 7 Saturday);
// by group the dates as typed; by batch from the start of the batch of the start to the last
// day of the batch of the end (the two look-ups given).
struct TPeriodoMapa {
    QDate inicio, fim;
};
TPeriodoMapa PeriodoMapaCoberturas(int agrupamento, const QDate& inicio, const QDate& fim, int inicioSemanaGranja,
                                   const std::function<QDate(const QDate&)>& inicioBanda,
                                   const std::function<QDate(const QDate&)>& fimBanda);

// Returns to heat, abortions, false pregnancies: the order code of " &Ordenar relatório por "
// (0 date, 1 sow, 2 cycle -> 0, 1, 4).
int OrdemOcorrenciasMatrizes(int indice);

// The maternity map's template: the integrator's own for Galdren (by name, any case).
QString ModeloMapaMaternidade(const QString& integradora);

// The templates these launchers print with the data sets they open, for the template contract.
QList<TModeloRelManejo> ModelosPrevisoes();

// Adds the controls these launchers read that the pages lack and registers the launchers.
void RegistraLancadoresPrevisoes(TfmrRelManejo& janela);
