#pragma once
// What the performance reports and "Mirel - Geral" decide before they print, without a window:
// which sections the report carries, the section list of the phase queries, the grouping codes,
// and the checks of the farms, phases and periods chosen (each a message, empty when it passes).
#include <QChar>
#include <QList>
#include <QStringList>
#include <QString>

struct TSecoesDesempenho {
    bool plantel = false, reproducaoGeral = false, reproducao = false, maternidade = false, preCreche = false, creche = false,
         recria = false, terminacao = false, indicesMatrizes = false, hospital = false;
    bool Matrizes() const { return reproducao || maternidade; }
    bool FasesLote() const { return preCreche || creche || recria || terminacao; }
    bool Fase(int fase) const;  // 3..6
};

// What the sections read of the window.
struct TEntradaSecoes {
    QChar tipo;           // 'R', 'M', 'L' or 'G'
    QString flSPS;        // production system
    int faseBotao = 0;    // the phase button down (kind 'L')
    // the general tab's phase boxes, each visible and checked; the hospital box the same
    bool reproducao = false, maternidade = false, preCreche = false, creche = false, recria = false, terminacao = false,
         hospital = false;
};
TSecoesDesempenho DefineSecoes(const TEntradaSecoes& e);

// "1,2,3,9": reproduction, maternity, the lot phases that are on and the hospital, in this order;
// 1, 2 and 9 only when `incluiMatrizesHospital`.
QString ListaFasesSelecionadas(const TSecoesDesempenho& s, bool incluiMatrizesHospital);

// The sow grouping of the reproduction/maternity tab: type 0 "Geral" 0; 1 "Por grupo" the group
// item + 1 (1 breed, 2 cycle, 3 mating kind); 2 "Por período" the period item + 10 (10 week,
// 11 month, 12 quarter, 13 semester, 14 year, 15 the farm batch); 3 "Por granja" 20.
int CodigoAgrupamentoDesempenho(int tipo, int grupo, int periodo);

// The most periods a grouped report shows: 12, or 10 by farm batch (code 15).
int LimitePeriodosDesempenho(int agrupamentoMatrizes, int agrupamentoFase);
// The period-limit message when `periodos` is above the limit; empty otherwise.
QString VerificaLimitePeriodos(int periodos, int agrupamentoMatrizes, int agrupamentoFase);

// The checks before the queries run (step order): the phases of a grouped general report, the
// breeds of a breed comparison, the farms of the consolidated farm list. Empty when all pass.
struct TChecagemDesempenho {
    QChar tipo;
    bool agrupado = false;
    QString fasesComMatrizes;         // ListaFasesSelecionadas(..., true)
    bool comparaRacas = false;        // type "Por grupo" with the group "Raça"
    bool racasEscolhidas = false;
    bool listaGranjas = false;        // consolidated mode with the farm list shown
    int granjasSelecionadas = 0;
};
struct TFalhaDesempenho {
    QString mensagem;
    bool erro = true;  // false: a warning
    bool Vazia() const { return mensagem.isEmpty(); }
};
TFalhaDesempenho ValidaDesempenho(const TChecagemDesempenho& c);

// The no-data rules after the queries: a reproduction report without coverings, a maternity
// report with neither farrowings nor weanings (each flag: no count of the period).
bool SemDadosDesempenho(QChar tipo, bool semCoberturas, bool semPartos, bool semDesmames);

QString MensagemSemDadosDesempenho();  // "Não foram encontradas informações para os parâmetros informados."

// The templates of the performance reports, "Mirel - Geral" and the herd movement with the data
// sets their launchers open, and the callbacks those launchers bind themselves.
struct TModeloRelManejo;
QList<TModeloRelManejo> ModelosDesempenho();
QStringList EventosLancadoresDesempenho();
