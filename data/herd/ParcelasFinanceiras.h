#pragma once
// An instalment plan without its window: the split of the amount (the rounding remainder
// on the first instalment), the due dates, the reading of a note's plan and the writes of
// the down payment, the instalments and the plan row. The plan dialog shows and edits it.
#include "data/herd/Financeiro.h"

#include <QDate>
#include <QList>
#include <QString>

struct TParcela {
    QDate data;
    double valor = 0;  // unsigned: the sign comes from the plan's kind
};

// How the instalments after the first fall due (the index of the dialog's choice).
namespace FormaParcelas {
constexpr int Nenhuma = -1, MesmoDiaDoMes = 0, ACadaNDias = 1;
}

struct TPlanoParcelas {
    TPresetsParcelas documento;  // what the engine handed over
    QDate dtEntrada;             // down payment, settled at once
    double vlEntrada = 0;
    int divida = 0;  // 0 money (R$), 1 live weight (kg)
    double vlAPagar = 0;
    int nuParcelas = 0;
    QDate dtPrimeiraParcela;
    int formaDemais = FormaParcelas::Nenhuma;
    int nuDias = 0;
    QString obs;
    QList<TParcela> parcelas;  // the instalments only (no down payment)
};

// `valor` split in `n` shares of two decimals; what rounding leaves over goes to the first.
QList<double> ValoresParcelas(double valor, int n);
// The due date after `data`: the same day next month (its last day when the month is
// shorter), `nuDias` days later, or the same date when no way is chosen.
QDate ProximaDataParcela(const QDate& data, int forma, int nuDias);
// The instalments of the plan from its amount, count, first due date and way.
QList<TParcela> GeraParcelasPlano(const TPlanoParcelas& plano);

// Reads the note's plan row into `plano` (false when there is none) and its instalments
// into plano.parcelas; the down payment stays in its own fields.
bool CarregaPlanoParcelas(TvdConnection& conexao, const QString& cdNota, TPlanoParcelas& plano);

// Writes the plan inside the caller's transaction: in mode 'A' the note's entries and plan
// rows are replaced. The down payment is a settled entry ('F') without plan code; each
// instalment an open entry ('A') with it, negative for a payment ('S'). The swine variant
// puts the lot on every entry and writes the plan row only for notes.
void GravaParcelas(TvdConnection& conexao, const TPlanoParcelas& plano);
