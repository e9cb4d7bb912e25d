#pragma once
// The live-weight gain of the whole herd over a report's period and its feed conversion (feed
// consumed per kilogram gained), for the general herd report. The arithmetic runs over plain
// values (TEntradaGanhoPeso), so it is tested without a database; CalculaGanhoPesoConversao
// reads them from the report's three data sets and the entry-weight query.
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

class TvdQuery;

struct TEntradaGanhoPeso {
    // The main row: PesoMedioNascimento, PesoMedioDesmame, PesoMatrizCobertura, PesoMatrizParto,
    // PesoMatrizDesmame, PesoTotalAnimaisVendidosRebanho, ConsumoTotalRacao.
    QHash<QString, long double> geral;
    // The stock rows by category (ordem2): 0/1 gilts, 2/3 sows, 4/5 boars, 92 maternity piglets,
    // 93..96 the lot phases 3..6, 99 the hospital (the only one with entries and exits).
    struct TEstoque {
        long double estoqueInicial = 0, estoqueFinal = 0, entrada = 0, pesoEntrada = 0, saida = 0, pesoSaida = 0;
    };
    QHash<int, TEstoque> estoque;
    // The lot phases by cdFase (3..6): mean entry and exit weights, the estimated live weight of
    // the phase's balance at the start and the end.
    struct TFase {
        long double pesoEntrada = 0, pesoSaida = 0, pesoEstimadoSaldoI = 0, pesoEstimadoSaldoF = 0;
    };
    QHash<int, TFase> fases;
    // The farm's goals: mean weights of sows, gilts and boars.
    long double pesoMatriz = 0, pesoLeitoa = 0, pesoMacho = 0;
    QString flHospital;          // only "U" (one hospital for the farm) counts its row
    bool saldoEstimado = false;  // the phases' gain from their estimated balance weights
    long double pesoEntradaAnimais = 0;  // sows, boars and purchases that entered in the period
};

struct TGanhoPesoRebanho {
    long double ganho = 0, conversao = 0;
};

// A variant's number, or the default when null or invalid.
long double ValorOuPadrao(const QVariant& v, long double padrao = 0);
long double VariacaoEstoque(const TEntradaGanhoPeso& e, int ordem2);
long double PesoMedioFase(const TEntradaGanhoPeso& e, int fase);
long double VariacaoPesoEstimadoFase(const TEntradaGanhoPeso& e, int fase);
long double ValorCampo(const TEntradaGanhoPeso& e, const QString& campo);

TGanhoPesoRebanho CalculaGanhoPeso(const TEntradaGanhoPeso& e);

// The estimated-balance mode: the cooperative Ulmbrook on Firebird.
bool UsaSaldoEstimadoGanhoPeso();

// From the report's data sets: the main row, the stock rows (ordem2) and the phase rows (cdFase);
// the entry weights read for the period on the main data set's connection. Every data set is
// left on its first row.
TGanhoPesoRebanho CalculaGanhoPesoConversao(TvdQuery& geral, TvdQuery& estoque, TvdQuery& fases, const QDate& inicio, const QDate& fim,
                                           long double pesoMatriz, long double pesoLeitoa, long double pesoMacho,
                                           const QString& flHospital);
