/*
 * Turns the lot picked for an internal replacement into a phase and a mean birth date.
 * CalculaDataNascimento drives the others: the phase comes first because the date lookup filters
 * by it, and `nascimento` keeps its value whenever a step declines.
 */
#include "data/herd/CadReposicaoInternaIAEController.h"

#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"

namespace {
bool semFase(const QString& s) { return s.trimmed().isEmpty() || s.trimmed() == QLatin1String("F"); }
}  // namespace

bool TmrCadReposicaoInternaIAEController::RetornaFaseLote(const QString& cdLote, QChar modo, int& fase, int fasePadrao,
                                                          const QString& situacao2, const QString& situacao) {
    if (cdLote.trimmed().isEmpty()) return false;
    if (semFase(situacao) && semFase(situacao2)) return false;
    // Set first, so a text that is no number leaves it standing: with default 3, situacao "5"
    // gives 5 and "H" gives 3. A situacao2 of "F" beside situacao "5" also gives 3, as the first
    // non-blank text is the one read.
    fase = fasePadrao;
    if (modo != QLatin1Char('I')) return true;
    const QString escolhida = situacao2.trimmed().isEmpty() ? situacao.trimmed() : situacao2.trimmed();
    bool numero = false;
    const int f = escolhida.toInt(&numero);
    if (numero) fase = f;
    return true;
}

QDate TmrCadReposicaoInternaIAEController::RetornaNascimentoMedioLote(TvdQuery& query, const QString& cdLote, const QDate& padrao,
                                                                     int fase, const QDate& data) {
    if (cdLote.trimmed().isEmpty()) return padrao;
    const QDate media = mrSQLFirebird.RetornaDataNascimentoMediaLote(query, {}, cdLote, QString::number(fase), data);
    query.Close();
    // CalculaDataNascimento passes the current birth date as `padrao`, so a lot without a mean
    // changes nothing.
    return media.isValid() ? media : padrao;
}

bool TmrCadReposicaoInternaIAEController::DataNascimentoValida(const QString& cdLote, const QDate& data) {
    return cdLote.trimmed().isEmpty() || data.isValid();
}

void TmrCadReposicaoInternaIAEController::CalculaDataNascimento(const QString& cdLote, const QString& situacao2,
                                                                const QString& situacao, QChar modo, int& fase, int fasePadrao,
                                                                TvdQuery& query, QDate& nascimento, const QDate& data) {
    if (modo != QLatin1Char('I')) return;
    if (!RetornaFaseLote(cdLote, modo, fase, fasePadrao, situacao2, situacao)) return;
    if (DataNascimentoValida(cdLote, data)) nascimento = RetornaNascimentoMedioLote(query, cdLote, nascimento, fase, data);
}
