#pragma once
// A feed consumption of a phase or lot as the feed launch form hands it to the herd SQL
// object, and what the form reads back after the save.
#include <QDate>
#include <QString>

struct TLancamentoRacao {
    QString cdLancamentoRacao;  // the new (or altered) launch's code
    QString cdEmpresa, cdRacao, cdLote, cdFase;  // empty ration or lot: NULL
    QDate data;                                  // invalid: NULL
    double quantidade = 0;                       // as typed, positive; 0 or less is stored as 0
    QString cdOrigem;                            // the launch it came from; empty when typed by hand
};

// The feed launch form's context: the code of the last production written automatically for
// a consumption, which the form reads (and clears) to show the shortage of that production
// when the save raised "EstoqueNegativo".
struct TContextoLancamentoRacao {
    QString cdUltimaProducaoAutomatica;
};
extern TContextoLancamentoRacao ContextoLancamentoRacao;
