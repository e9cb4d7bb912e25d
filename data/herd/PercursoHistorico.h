#pragma once
// The walks of the sow-event forms over a sow's history (the DadosMatriz rows, newest
// first): the event a new record is measured from, and the events just before and just
// after a record being edited. The plain neighbours come from VizinhosDoEvento; here are
// the farrowing's and the mating's walks back to the sow's last mating.
#include "core/herd/OrdemEventos.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

class TvdQuery;

// One row of the history: date, event code (Flag), the event's name as the history wrote
// it, and the key of the event's own record.
struct TLinhaHistorico {
    QDate data;
    QChar flag;
    QString operacao;
    int codigo = -1;
};

// What a walk found: the previous and next events (an invalid date: none) and the key of
// the previous event's record (-1: none).
struct TOperacoesVizinhas {
    TEventoVizinho anterior, proximo;
    int codigoAnterior = -1;
};

// Where the edited record sits in the history.
struct TLocalizacaoRegistro {
    int indice = -1;         // its row, newest first; -1 when it is not in the history
    bool posteriores = false;  // rows were passed before it was reached (later events exist)
    bool anteriores = false;   // a row follows it (earlier events exist)
};

class THistoricoMatriz {
public:
    THistoricoMatriz() = default;
    explicit THistoricoMatriz(QList<TLinhaHistorico> linhas) : m_linhas(std::move(linhas)) {}
    // The rows of an open history query, in the order the query holds them.
    static THistoricoMatriz Le(TvdQuery& query);

    const QList<TLinhaHistorico>& Linhas() const { return m_linhas; }
    bool Vazio() const { return m_linhas.isEmpty(); }
    // The code of the most recent event; none for an empty history.
    QChar FlagMaisRecente() const { return m_linhas.isEmpty() ? QChar() : m_linhas.first().flag; }

    // A new event of kind `operacao` ("C", "P", "O", "D") of a sow in reproductive state
    // `estado`: measured from her latest event, except a farrowing, and a mating of a
    // gestating sow whose latest event is a weaning, which are measured from her last mating.
    TOperacoesVizinhas VizinhosInclusao(QChar operacao, QChar estado) const;

    // Walks from the newest row to the record's row (event code and key).
    TLocalizacaoRegistro LocalizaRegistroHistorico(QChar operacao, int codigo) const;
    // The events around the record being edited. A farrowing whose previous row is a
    // weaning or a piglet movement is measured from the last mating before it. A record
    // that is not in the history has no neighbours.
    TOperacoesVizinhas VizinhosAlteracao(QChar operacao, int codigo) const;

private:
    // The first mating at or after row `inicio` (older rows); -1 when none is left.
    int primeiraCobertura(int inicio) const;
    TOperacoesVizinhas vizinhos(int indiceAscendente) const;
    void tomaComoAnterior(TOperacoesVizinhas& v, int indice) const;

    QList<TLinhaHistorico> m_linhas;
};
