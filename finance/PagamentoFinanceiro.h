#pragma once
// The payment or receipt of an open entry, without a window: the discount or interest on a
// note's instalment, the confirmation ("Completo": paid on a date with the amount paid, the
// note's current total following the adjustment) and the re-scheduling ("Reparcelar": the
// open row replaced by a new instalment plan), each in one transaction.
#include "registrations/CadNota.h"

#include <QChar>
#include <QDate>
#include <QString>

class TvdConnection;

// The warnings of the discount and interest computation.
inline const QString MsgValorNotaZero = QStringLiteral("O valor da nota tem que ser maior que zero");
inline const QString MsgDescontoMaiorQueNota = QStringLiteral("O valor de desconto tem que ser menor que o valor da nota");

enum class TAvisoAjuste { Nenhum, ValorZero, DescontoMaiorQueValor };
struct TResultadoAjuste {
    double montante = 0;    // the amount of discount or interest
    double percentual = 0;  // its percentage of the value
    double valorAtual = 0;  // "Valor Atual"
    TAvisoAjuste aviso = TAvisoAjuste::Nenhum;
    // The warning's text; empty without one.
    QString Mensagem() const;
};
// The amount (`porPercentual` false) or the percentage edited on `valor`. A warning resets
// amount and percentage to 0 and leaves the value as it is.
TResultadoAjuste CalculaAjustePagamento(double valor, TAjusteNota ajuste, bool porPercentual, double montante,
                                        double percentual);

// What the payment form holds for the caller's open row.
struct TPagamentoFinanceiro {
    QChar tipo = QLatin1Char('S');  // 'E' receipt, 'S' payment
    QString cdMovFinanceira;
    QString cdNota;  // a note's instalment; empty otherwise
    QString cdConta, cdEntidade, cdLote;
    QDate data;      // the payment date
    double valor = 0;  // the open amount as shown, without sign
    QString obs;
    TAjusteNota ajuste = TAjusteNota::Nenhum;  // a note's instalment only
    double montanteAjuste = 0;
    double valorAtual = 0;  // the value after discount or interest
    bool reparcelar = false;
};

// The amount written: the value (or "Valor Atual" with a discount or interest) with the sign.
double ValorPagoFinanceiro(const TPagamentoFinanceiro& p);
// What a discount (-) or interest (+) changes in the note's current total; 0 otherwise.
double AjusteTotalNota(const TPagamentoFinanceiro& p);

// "Completo" updates the row (date, amount paid, observation, 'F'; the entity, or the lot in
// the swine variant) and moves the note's current total by the adjustment (started from its
// total when empty); "Reparcelar" deletes the row and hands the amount to the engine's plan
// (document "N" for a note's instalment, else "L"). One transaction: a cancelled plan raises
// the silent abort and the row stays.
void ConfirmaPagamentoFinanceiro(TvdConnection& conexao, const TPagamentoFinanceiro& p, bool suino);

// The swine form asks before confirming a payment dated after today.
bool PerguntaPagamentoFuturo(const TPagamentoFinanceiro& p, const QDate& hoje);
inline const QString MsgPagamentoFuturo =
    QStringLiteral("Você está confirmando essa operação em data futura. Tem certeza que deseja confirmar?");

// "Dívida: 1.500,00 Kg".
QString TextoDividaKg(double kg);
