// The sows' chronology rows computed from the raw rows of each event kind, each table read
// once without joins: a sow's latest row of each kind (and priority) up to a date, and the
// latest of each kind day by day within a period. These are the rows the herd at a date reads,
// and from which the state timeline (SituacoesMatrizes) is built.
//
// The rules: an occurrence takes its covering's cycle, else the sow's; a death after a cull is
// not a second exit; a covering of the sow's current cycle while she gestates outranks her
// others; a wet-nurse farrowing that is the latest of its cycle (among the farms' farrowings,
// whatever the filters) outranks the sow's own; partial weanings and coverings of wet nurses or
// of sows bought gestating do not change a state; a missing priority reads before every other.
#pragma once

#include "data/analytics/SituacoesMatrizes.h"

#include <QString>

#include <climits>
#include <optional>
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
    static constexpr qint32 SemCodigo = INT_MIN;
    static constexpr qint32 SemCiclo = -1;

    // The covering's wet-nurse mark: the rows of a kind are grouped by it, a missing mark apart.
    enum TMarcaMaeDeLeite : qint32 { MarcaNao = 0, MarcaSim = 1, MarcaNula = 2, MarcaOutra = 3 };

    // A one-letter situation; empty (or missing) 0, longer '?'.
    static char LetraSituacao(const QString& texto);
    // A one-letter state; anything else 0.
    static char LetraEstado(const QString& texto);

    // The filters: whether breeds or suppliers are chosen (a sow not on record then passes
    // none), and the cycle (a missing cycle passes none).
    void Filtros(bool filtroMatrizes, std::optional<qint64> ciclo) {
        filtroMatrizes_ = filtroMatrizes;
        ciclo_ = ciclo;
    }

    // A sow on record: her entry, cycles and state; daGranja: of the farms chosen; passa: of the
    // breeds and suppliers chosen.
    void Matriz(qint32 matriz, qint32 diaEntrada, qint32 cicloEntrada, bool compraGestante, qint32 ciclos, char estado, bool daGranja,
                bool passa);
    void TipoOcorrencia(qint32 tipo, const TTipoOcorrenciaMatriz& t) { tipos_[tipo] = t; }
    // The sow has a cull on record in the farms chosen, whatever its date.
    void Descarte(qint32 matriz) { descartadas_.insert(matriz); }
    // Every covering on record (the farrowings, weanings and occurrences find theirs here).
    // daGranja: of the farms chosen; naoComprada: not bought gestating.
    void Cobertura(qint32 codigo, qint32 matriz, qint32 dia, qint32 ciclo, TMarcaMaeDeLeite mae, bool naoComprada, bool daGranja);
    // A sow occurrence of the farms chosen (neither kind 5 nor 9); an unknown kind is left out.
    void Ocorrencia(qint32 matriz, qint32 dia, qint32 codigo, qint32 tipo, qint32 cobertura);
    // Every farrowing on record; daGranja: its own farm is chosen; naSala: in the room chosen.
    void Parto(qint32 matriz, qint32 dia, qint32 codigo, qint32 ciclo, qint32 cobertura, bool daGranja, bool naSala);
    // A weaning of the farms chosen; a partial one leaves the sow's state as it was.
    void Desmame(qint32 matriz, qint32 dia, qint32 codigo, qint32 ciclo, qint32 cobertura, bool parcial);
    // A sow's sale.
    void Venda(qint32 matriz, qint32 dia, qint32 codigo);

    // Of each kind the latest row per sow dated up to `ate`, in the order of the kinds (entries,
    // occurrences, coverings, farrowings, weanings, sales). Each row's day, cycle and code are
    // the greatest of its group.
    std::vector<TEventoMatriz> UltimosAte(qint32 ate) const { return ultimos(SemData + 1, ate, false); }
    // The same per day from `de` through `ate`.
    std::vector<TEventoMatriz> UltimosPorDia(qint32 de, qint32 ate) const { return ultimos(de, ate, true); }

    // The timeline of a period: the rows up to its eve and the period's rows day by day.
    TSituacoesMatrizes Situacoes(const QDate& inicio, const QDate& fim) const;

private:
    struct TMatriz {
        qint32 ciclos;
        char estado;
        bool daGranja, passa;
    };
    struct TCobertura {
        qint32 matriz, dia, ciclo;
        TMarcaMaeDeLeite mae;
        bool naoComprada, daGranja;
    };
    struct TBruto {
        qint32 matriz, dia, codigo, ciclo, cobertura;  // an occurrence keeps its kind in `ciclo`
        bool daGranja, naSala;
    };
    struct TEntrada {
        qint32 matriz, dia, ciclo;
        bool compraGestante;
    };
    // A row with what, besides the sow and the row's own fields, groups it.
    struct TLinha {
        TEventoMatriz e;
        qint64 grupo;
    };
    std::vector<TEventoMatriz> ultimos(qint32 de, qint32 ate, bool porDia) const;
    static void agrupa(std::vector<TLinha>& linhas, bool porDia, std::vector<TEventoMatriz>& saida);
    const TMatriz* matriz(qint32 codigo) const;
    const TCobertura* cobertura(qint32 codigo) const;
    bool passaCiclo(qint32 ciclo) const { return !ciclo_ || (ciclo != SemCiclo && ciclo == *ciclo_); }

    bool filtroMatrizes_ = false;
    std::optional<qint64> ciclo_;
    std::unordered_map<qint32, TMatriz> matrizes_;
    std::unordered_map<qint32, TCobertura> coberturas_;
    std::vector<TEntrada> entradas_;
    std::vector<TBruto> ocorrencias_, partos_, desmames_, vendas_;
    std::unordered_map<qint32, TTipoOcorrenciaMatriz> tipos_;
    std::unordered_set<qint32> descartadas_;
};
