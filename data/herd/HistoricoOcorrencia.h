#pragma once
// The event history of a sow or boar as the occurrence forms (death, discard, pre-cull,
// reproductive losses, heats) read it: the animal's history for the form's operation code,
// the events around the one entered (mode I) or edited (modes A and E), and the date checks
// in their order, each saying whether the refused date is emptied or kept. No window here.
#include "core/herd/OrdemEventos.h"
#include "data/herd/PercursoHistorico.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

class TvdConnection;
class TvdQuery;

// A refused date: the message, and whether the date field is emptied (else left as typed).
struct TRecusaDataOcorrencia {
    bool recusado = false;
    bool limpaData = false;
    TResultadoValidacao resultado;
};

// The limits of the screen's field: of the phase given, or (cdFase -1) the first row of any
// phase. False when there is none.
bool LeLimitesOcorrencia(TvdConnection& conexao, const QString& nmTela, int cdFase, const TLimiteLido& campo,
                         TLimitesValidacao& limites);

class THistoricoOcorrencia {
public:
    // Reads the history: a sow ('M') through DadosMatriz, a boar through its own history,
    // events up to `limite`, newest first.
    void Carrega(TvdConnection& conexao, QChar flAnimal, const QString& cdAnimal, QChar operacao, const QDate& limite);
    // The rows of an open history query (columns Data, Flag, Operacao, Situacao, Codigo).
    void Le(TvdQuery& query);
    // Rows given directly (tests, or a history read elsewhere); situacoes one per row.
    void Define(const QList<TLinhaHistorico>& linhas, const QList<QChar>& situacoes);
    void Limpa();

    // Mode I: the newest row is the previous event. Modes A and E: the row of the record
    // (its occurrence type and key); the newer row next to it is the next event, the older
    // one the previous event. A record not found leaves both empty.
    void Localiza(QChar modo, QChar flagRegistro, int codigoRegistro);

    // The previous event: invalid date when none. Its code (Flag) is the template key.
    const TEventoVizinho& Anterior() const { return m_anterior; }
    const TEventoVizinho& Proximo() const { return m_proximo; }
    QChar FlagAnterior() const { return m_anterior.codigo.isEmpty() ? QChar() : m_anterior.codigo.at(0); }
    QChar SituacaoAnterior() const { return m_situacaoAnterior; }
    int CodigoAnterior() const { return m_codigoAnterior; }
    const THistoricoMatriz& Historico() const { return m_historico; }

    // The checks in order: not after today (kept); for a sow whose entry is later than the
    // previous event, not before her entry (emptied); not before the previous event, by the
    // template of its Flag (emptied); in mode A not after the next event (kept). A date equal
    // to a neighbour's is accepted. An invalid date is not checked.
    TRecusaDataOcorrencia AvaliaData(const QDate& data, QChar modo, const QString& nomeEvento,
                                     const QDate& dtEntrada = {}) const;

private:
    THistoricoMatriz m_historico;
    QList<QChar> m_situacoes;
    TEventoVizinho m_anterior, m_proximo;
    QChar m_situacaoAnterior;
    int m_codigoAnterior = -1;
};
