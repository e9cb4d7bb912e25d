// The sows' chronology rows computed from the raw rows of each event kind, read once: a sow's
// latest row of each kind (and priority) up to a date, and the latest of each kind day by day
// within a period. These are the rows the herd at a date reads, and from which the state
// timeline (SituacoesMatrizes) is built.
//
// A row a filter (cycle, breeds, suppliers, room) leaves out still counts for the farm-wide
// rules: a sow's first covering of her first cycle and the latest farrowing of each cycle.
#pragma once

#include "data/analytics/SituacoesMatrizes.h"

#include <QString>

#include <climits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// A kind of occurrence as its register gives it.
struct TTipoOcorrenciaMatriz {
    char situacao = 0;
    char estado = 0;
    bool semEstado = true;  // no state of its own: the sow's applies
    qint32 prioridade = INT_MIN;
};

class TUltimosEventosMatriz {
public:
    static constexpr qint32 SemData = INT_MIN;

    // The covering's wet-nurse mark: the rows of a kind are grouped by it, a missing mark apart.
    enum TMarcaMaeDeLeite : qint32 { MarcaNao = 0, MarcaSim = 1, MarcaNula = 2, MarcaOutra = 3 };

    // A one-letter situation; empty (or missing) 0, longer '?'.
    static char LetraSituacao(const QString& texto);
    // A one-letter state; anything else 0.
    static char LetraEstado(const QString& texto);

    void Entrada(qint32 matriz, qint32 dia, qint32 cicloEntrada, bool compraGestante);
    void TipoOcorrencia(qint32 tipo, const TTipoOcorrenciaMatriz& t) { tipos_[tipo] = t; }
    // The sow has a cull on record (any date): a later death is not a second exit.
    void Descarte(qint32 matriz) { descartadas_.insert(matriz); }
    // An occurrence of an unknown kind is left out. ciclo: her covering's, else the sow's.
    void Ocorrencia(qint32 matriz, qint32 dia, qint32 codigo, qint32 tipo, qint32 ciclo, char estadoMatriz);
    // A covering of the farm (no wet nurse, not bought gestating); cicloAtualGestante: the sow's
    // current cycle and she is gestating; conta: it passes the filters.
    void Cobertura(qint32 matriz, qint32 dia, qint32 codigo, qint32 ciclo, bool cicloAtualGestante, bool conta);
    // A farrowing; conta: it passes the filters; daGranja: one of the farms chosen, whatever
    // the filters (these decide the latest farrowing of a cycle).
    void Parto(qint32 matriz, qint32 dia, qint32 codigo, qint32 ciclo, TMarcaMaeDeLeite mae, bool conta, bool daGranja);
    // A full weaning (partial ones do not change the sow's state).
    void Desmame(qint32 matriz, qint32 dia, qint32 codigo, qint32 ciclo, TMarcaMaeDeLeite mae);
    void Venda(qint32 matriz, qint32 dia, qint32 codigo, qint32 ciclo);

    // Of each kind the latest row per sow dated up to `ate`, in the order of the kinds (entries,
    // occurrences, coverings, farrowings, weanings, sales). Each row's day, cycle and code are
    // the greatest of its group.
    std::vector<TEventoMatriz> UltimosAte(qint32 ate) const { return ultimos(SemData, ate, false); }
    // The same per day from `de` through `ate`.
    std::vector<TEventoMatriz> UltimosPorDia(qint32 de, qint32 ate) const { return ultimos(de, ate, true); }

    // The timeline of a period: the rows up to its eve and the period's rows day by day.
    TSituacoesMatrizes Situacoes(const QDate& inicio, const QDate& fim) const;

private:
    struct TBruto {
        qint32 matriz, dia, codigo, ciclo, chave;
    };
    // A row with what, besides the sow and the row's own fields, groups it.
    struct TLinha {
        TEventoMatriz e;
        qint64 grupo;
    };
    std::vector<TEventoMatriz> ultimos(qint32 de, qint32 ate, bool porDia) const;
    void agrupa(std::vector<TLinha>& linhas, bool porDia, std::vector<TEventoMatriz>& saida) const;

    std::vector<TEventoMatriz> entradas_, vendas_;
    std::vector<TBruto> ocorrencias_, coberturas_, partos_, desmames_;
    std::vector<char> estadosOcorrencias_;
    std::unordered_map<qint32, TTipoOcorrenciaMatriz> tipos_;
    std::unordered_set<qint32> descartadas_;
    std::unordered_map<qint32, qint32> primeiraCobertura_;  // sow: her first cycle's lowest covering code
    std::unordered_map<qint64, qint32> ultimoParto_;        // (sow, cycle): the highest farrowing code
};
