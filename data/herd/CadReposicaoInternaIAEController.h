#pragma once
// The internal replacement's reading of the lot chosen: the phase its animal leaves from and
// the birth date it brings along. No state: everything comes as arguments.
#include <QChar>
#include <QDate>
#include <QString>

class TvdQuery;

class TmrCadReposicaoInternaIAEController {
public:
    // False with no lot, or when both situations are 'F' or empty. Otherwise true with, in
    // mode I, the second situation when set, else the situation, read as a phase number; a
    // situation that is no phase (a hospital lot's 'H') keeps the default phase, which is
    // the phase of the lot's lookup row. In the other modes the default phase.
    static bool RetornaFaseLote(const QString& cdLote, QChar modo, int& fase, int fasePadrao, const QString& situacao2,
                                const QString& situacao);
    // The lot's mean birth date in the phase up to the date; the default without a lot or a date.
    static QDate RetornaNascimentoMedioLote(TvdQuery& query, const QString& cdLote, const QDate& padrao, int fase,
                                            const QDate& data);
    // True when no lot is chosen or the date is set.
    static bool DataNascimentoValida(const QString& cdLote, const QDate& data);
    // In mode I, a lot with a phase puts its mean birth date into `nascimento`.
    static void CalculaDataNascimento(const QString& cdLote, const QString& situacao2, const QString& situacao, QChar modo,
                                      int& fase, int fasePadrao, TvdQuery& query, QDate& nascimento, const QDate& data);
};
