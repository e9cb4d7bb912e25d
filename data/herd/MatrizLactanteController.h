#pragma once
// The litter of a lactating sow as the maternity forms see it (piglet death, nurse sow,
// collective and piglet movements): which of her operations comes before and after the one
// being entered, which farrowing is concerned, its mean birth date and weight, and how many
// piglets it holds. The controller keeps nothing: each call fills or reads the record the
// form owns (a form moving piglets between two sows holds two).
//
// Litter balance: born alive + received - donated - dead in maternity - already weaned
// (RetornaSaldoLeitoesParto, every date counted). An operation taking piglets may use at most
// SaldoDisponivel; no litter may go below zero on any day, which the litter replay
// (AtualizaNascimentoMedioParto) checks after each write.
#include "core/herd/LimitesValidacao.h"

#include <QChar>
#include <QDate>
#include <QString>

class TvdQuery;

struct THistoricoMatrizLactante {
    // 'O' piglet death, 'S' donation (the sow gives), 'R' reception, 'L' nurse sow.
    QChar Flag;
    // The sow's next operation after the record being edited (invalid date: none).
    QDate dtProximaOperacao;
    QChar FlagProximaOperacao;
    QString ProximaOperacao;
    // The operation before the one being entered (invalid date: none).
    QDate dtUltimaOperacao;
    QChar FlagUltimaOperacao;
    QString UltimaOperacao;
    int CodigoUltimaOperacao = -1;
    QString cdMatriz;  // empty: no sow chosen
    QString Matriz;    // her identification, for the messages
    QString cdParto, cdSala, cdCobertura;
    QDate dtMediaNascimento;  // invalid: the farrowing has none
    double PesoMedioNascimento = 0;
    bool flMaeDeLeite = false;  // the farrowing is a nurse sow's
    int SaldoDisponivel = 0;    // what the operation may use; the form adds the edited quantity in mode A
    int Saldo = 0;              // piglets on the litter now
};

class TmrMatrizLactanteController {
public:
    // Everything but Flag and Matriz back to "none".
    static void LimpaHistorico(THistoricoMatrizLactante& h);
    // Only the sow's latest operation, as the previous one (mode 'I'); other modes keep the
    // sow and flag only.
    static void CarregaUltimaOperacao(THistoricoMatrizLactante& h, TvdQuery& query, QChar modo, const QString& cdMatriz,
                                      const QString& matriz, QChar flag, const QDate& hoje);
    // The full load of a lactating-sow lookup. `codigo` is the edited record's key as the
    // history lists it (mode 'A'); `cdParto` its farrowing (modes 'A' and 'E'). In mode 'A'
    // a weaning just older than the record is passed over (the litter's operations are
    // measured from the operation before it), except for the nurse sow ('L').
    static void CarregaOperacoesVizinhas(THistoricoMatrizLactante& h, TvdQuery& query, QChar modo, const QString& cdMatriz,
                                         const QString& matriz, QChar flag, const QString& codigo, const QString& cdParto,
                                         const QDate& hoje);
    // The order checks of a date: on or after the previous operation, on or before the next.
    // The first refusal, with its message and values; an invalid date or no sow passes.
    static TResultadoValidacao AvaliaDataOperacao(const THistoricoMatrizLactante& h, const QDate& data);
    // "Matriz doadora" for 'S', "Matriz receptora" otherwise.
    static QString RetornaTipoMatriz(QChar flag);
    // The litter's mean age in whole days at the date (0 without a mean birth date).
    static int IdadeMedia(const THistoricoMatrizLactante& h, const QDate& data);
};
