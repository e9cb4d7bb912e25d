/*
 * Turns raw sow event rows, held in memory, into the rows from which a herd timeline is built. The
 * feeding methods store sows, coverings and events; ultimos then takes the kinds one after
 * another, drops rows outside the dates and filters, looks up sow and covering by code, sets flag,
 * state and priority, and for most kinds lets agrupa merge rows of equal key. Feed all rows and
 * set the filters before asking for results, since sows and coverings are resolved at that moment.
 * Situacoes asks twice, once for the eve and once for the period.
 */
#include "data/analytics/UltimosEventosMatriz.h"

#include <algorithm>
#include <tuple>

namespace {
quint16 flagLetra(char c) { return quint16(quint16(quint8(c)) << 8); }

// Sow in the upper 32 bits, cycle in the lower: sow 3, cycle 2 gives 12884901890. The quint32 cast
// keeps a negative cycle from overwriting the sow's half with sign bits.
qint64 chaveParto(qint32 matriz, qint32 ciclo) { return qint64(matriz) << 32 | quint32(ciclo); }

// Both ends are inclusive. The missing day is INT_MIN, so it is tested by itself and cannot slip
// in under a very low start.
bool naFaixa(qint32 dia, qint32 de, qint32 ate) { return dia != TUltimosEventosMatriz::SemData && dia >= de && dia <= ate; }
}  // namespace

// A single character outside Latin-1 also comes out as 0, because toLatin1 has no value for it.
char TUltimosEventosMatriz::LetraSituacao(const QString& texto) {
    const QString t = texto.trimmed();
    return t.size() == 1 ? char(t.at(0).toLatin1()) : t.isEmpty() ? char(0) : '?';
}

char TUltimosEventosMatriz::LetraEstado(const QString& texto) {
    const QString t = texto.trimmed();
    return t.size() == 1 ? char(t.at(0).toLatin1()) : char(0);
}

void TUltimosEventosMatriz::Matriz(qint32 matriz, qint32 diaEntrada, qint32 cicloEntrada, bool compraGestante, qint32 ciclos, char estado,
                                   bool daGranja, bool passa) {
    // A repeated sow replaces her record here but would add a second entry row below, so feed each
    // sow once.
    matrizes_[matriz] = {ciclos, estado, daGranja, passa};
    if (daGranja && passa) entradas_.push_back({matriz, diaEntrada, cicloEntrada, compraGestante});
}

void TUltimosEventosMatriz::Cobertura(qint32 codigo, qint32 matriz, qint32 dia, qint32 ciclo, TMarcaMaeDeLeite mae, bool naoComprada,
                                      bool daGranja) {
    coberturas_[codigo] = {matriz, dia, ciclo, mae, naoComprada, daGranja};
}

void TUltimosEventosMatriz::Ocorrencia(qint32 matriz, qint32 dia, qint32 codigo, qint32 tipo, qint32 cobertura) {
    // The kind travels in the cycle field; an occurrence's real cycle is worked out in ultimos.
    // The two trailing flags are read for farrowings alone.
    ocorrencias_.push_back({matriz, dia, codigo, tipo, cobertura, true, true});
}

void TUltimosEventosMatriz::Parto(qint32 matriz, qint32 dia, qint32 codigo, qint32 ciclo, qint32 cobertura, bool daGranja, bool naSala) {
    partos_.push_back({matriz, dia, codigo, ciclo, cobertura, daGranja, naSala});
}

void TUltimosEventosMatriz::Desmame(qint32 matriz, qint32 dia, qint32 codigo, qint32 ciclo, qint32 cobertura, bool parcial) {
    if (!parcial) desmames_.push_back({matriz, dia, codigo, ciclo, cobertura, true, true});
}

void TUltimosEventosMatriz::Venda(qint32 matriz, qint32 dia, qint32 codigo) { vendas_.push_back({matriz, dia, codigo, SemCiclo, SemCodigo, true, true}); }

const TUltimosEventosMatriz::TMatriz* TUltimosEventosMatriz::matriz(qint32 codigo) const {
    const auto i = matrizes_.find(codigo);
    return i == matrizes_.end() ? nullptr : &i->second;
}

const TUltimosEventosMatriz::TCobertura* TUltimosEventosMatriz::cobertura(qint32 codigo) const {
    if (codigo == SemCodigo) return nullptr;
    const auto i = coberturas_.find(codigo);
    return i == coberturas_.end() ? nullptr : &i->second;
}

// Rows of one group share the sow, the kind's fields and `grupo` (and the day when per day);
// each group gives one row with its greatest day, cycle and code.
void TUltimosEventosMatriz::agrupa(std::vector<TLinha>& linhas, bool porDia, std::vector<TEventoMatriz>& saida) {
    // The day enters the key as a constant 0 when days are not kept apart, so rows of different
    // days then fall into one group.
    const auto chave = [porDia](const TLinha& l) {
        return std::make_tuple(l.e.matriz, l.e.flag, l.e.situacao, l.e.estado, l.e.prioridade, l.grupo, porDia ? l.e.dia : 0);
    };
    // Sorting brings equal keys together, so one forward pass finds each group. It reorders the
    // caller's vector.
    std::sort(linhas.begin(), linhas.end(), [&](const TLinha& a, const TLinha& b) { return chave(a) < chave(b); });
    for (size_t i = 0; i < linhas.size();) {
        TEventoMatriz e = linhas[i].e;
        size_t j = i + 1;
        for (; j < linhas.size() && chave(linhas[j]) == chave(linhas[i]); ++j) {
            const TEventoMatriz& o = linhas[j].e;
            // The three maxima are taken independently and may come from different rows: day 100
            // with code 9 and day 120 with code 7 merge into day 120 with code 9.
            e.dia = std::max(e.dia, o.dia);
            e.ciclo = std::max(e.ciclo, o.ciclo);
            e.codigo = std::max(e.codigo, o.codigo);
        }
        saida.push_back(e);
        i = j;
    }
}

std::vector<TEventoMatriz> TUltimosEventosMatriz::ultimos(qint32 de, qint32 ate, bool porDia) const {
    std::vector<TEventoMatriz> r;
    std::vector<TLinha> linhas;
    const auto evento = [](const TBruto& b, char flag, char situacao, char estado, qint32 prioridade) {
        TEventoMatriz e;
        e.matriz = b.matriz;
        e.dia = b.dia;
        e.codigo = b.codigo;
        e.ciclo = b.ciclo;
        e.flag = flagLetra(flag);
        e.situacao = situacao;
        e.estado = estado;
        e.prioridade = prioridade;
        return e;
    };

    // entries are one row each
    for (const TEntrada& b : entradas_) {
        if (!naFaixa(b.dia, de, ate)) continue;
        TEventoMatriz e;
        e.matriz = b.matriz;
        e.dia = b.dia;
        e.ciclo = b.ciclo;
        // An entry has no code of its own, so the sow's code stands in for it.
        e.codigo = b.matriz;
        e.prioridade = 1;
        e.flag = flagLetra('E');
        e.situacao = 'A';
        e.estado = b.compraGestante ? 'G' : 'V';
        r.push_back(e);
    }

    for (const TBruto& b : ocorrencias_) {
        const auto t = tipos_.find(b.ciclo);  // the kind, kept in the cycle's place
        if (t == tipos_.end() || !naFaixa(b.dia, de, ate)) continue;
        const TMatriz* m = matriz(b.matriz);
        // With no breed or supplier filter, an occurrence of a sow not on record stays in, so m
        // can still be null below.
        if (filtroMatrizes_ && (!m || !m->passa)) continue;
        const TCobertura* c = cobertura(b.cobertura);
        const qint32 ciclo = c ? c->ciclo : m ? m->ciclos : SemCiclo;
        if (!passaCiclo(ciclo)) continue;
        const qint32 tipo = b.ciclo;
        TEventoMatriz e;
        e.matriz = b.matriz;
        e.dia = b.dia;
        e.codigo = b.codigo;
        e.ciclo = ciclo;
        // a death after a cull is not a second exit
        e.flag = tipo == 1 && descartadas_.count(b.matriz) ? flagLetra('V') : TEventoMatriz::Flag(QString::number(tipo));
        e.situacao = t->second.situacao;
        e.estado = t->second.semEstado ? (m ? m->estado : char(0)) : t->second.estado;
        e.prioridade = t->second.prioridade;
        // one row per cycle and kind
        linhas.push_back({e, qint64(ciclo) << 32 | quint32(tipo)});
    }
    // The group holds cycle and kind, so occurrences of one kind in cycles 2 and 3 stay two rows
    // even when days are merged.
    agrupa(linhas, porDia, r);

    // the first covering of the first cycle, among all of the farms' coverings
    std::unordered_map<qint32, qint32> primeira;
    linhas.clear();
    for (const auto& [codigo, c] : coberturas_) {
        if (!c.daGranja || c.mae != MarcaNao || !c.naoComprada) continue;
        if (c.ciclo == 1) {
            // Recorded before the date, sow and cycle filters, so these cannot change which
            // covering counts as first. The map has no order, hence the minimum: the lowest code
            // wins, not the earliest day.
            auto [i, nova] = primeira.try_emplace(c.matriz, codigo);
            if (!nova) i->second = std::min(i->second, codigo);
        }
        const TMatriz* m = matriz(c.matriz);
        if (!m || !m->passa || !passaCiclo(c.ciclo) || !naFaixa(c.dia, de, ate)) continue;
        const bool atualGestante = m->ciclos != SemCiclo && c.ciclo == m->ciclos && m->estado == 'G';
        // Priority is part of the grouping key, so a gestating sow in cycle 3 can give two rows up
        // to a date: one at 7 for cycle 3 and one at 6 for her earlier cycles together.
        linhas.push_back({evento({c.matriz, c.dia, codigo, c.ciclo, SemCodigo, true, true}, 'C', 'A', 'G', atualGestante ? 7 : 6), 0});
    }
    const size_t antes = r.size();
    agrupa(linhas, porDia, r);
    for (size_t i = antes; i < r.size(); ++i) {
        const auto p = primeira.find(r[i].matriz);
        // The merged code is compared. With cycle 1 coverings 10 and 12 on different days, the
        // merged row carries 12 and is not marked, while day by day the row of covering 10 is.
        r[i].primeiraCobertura = r[i].ciclo == 1 && p != primeira.end() && p->second == r[i].codigo;
    }

    // the latest farrowing of each cycle, among all of the farms' farrowings
    std::unordered_map<qint64, qint32> ultimoParto;
    for (const TBruto& b : partos_) {
        if (!b.daGranja || b.ciclo == SemCiclo) continue;
        auto [i, novo] = ultimoParto.try_emplace(chaveParto(b.matriz, b.ciclo), b.codigo);
        // The greatest code decides which farrowing is latest, not the day.
        if (!novo) i->second = std::max(i->second, b.codigo);
    }
    linhas.clear();
    for (const TBruto& b : partos_) {
        if (!b.naSala || !naFaixa(b.dia, de, ate) || !passaCiclo(b.ciclo)) continue;
        const TMatriz* m = matriz(b.matriz);
        const TCobertura* c = cobertura(b.cobertura);
        // The covering is needed for its wet-nurse mark, so a farrowing without a known one is
        // left out.
        if (!m || !m->daGranja || !m->passa || !c) continue;
        const bool mae = c->mae == MarcaSim;
        qint32 prioridade = 3;
        if (mae) {
            // a wet-nurse farrowing that is the latest of its cycle outranks the sow's own
            const auto u = b.ciclo == SemCiclo ? ultimoParto.end() : ultimoParto.find(chaveParto(b.matriz, b.ciclo));
            prioridade = u != ultimoParto.end() && u->second == b.codigo ? 10 : 7;
        }
        linhas.push_back({evento(b, mae ? 'L' : 'P', 'A', 'L', prioridade), c->mae});
    }
    agrupa(linhas, porDia, r);

    linhas.clear();
    for (const TBruto& b : desmames_) {
        if (!naFaixa(b.dia, de, ate) || !passaCiclo(b.ciclo)) continue;
        const TMatriz* m = matriz(b.matriz);
        const TCobertura* c = cobertura(b.cobertura);
        if (!m || !m->passa || !c) continue;
        linhas.push_back({evento(b, 'D', 'A', 'V', c->mae == MarcaSim ? 8 : 5), c->mae});
    }
    agrupa(linhas, porDia, r);

    // sales are one row each, in the sow's current cycle
    for (const TBruto& b : vendas_) {
        if (!naFaixa(b.dia, de, ate)) continue;
        const TMatriz* m = matriz(b.matriz);
        if (!m || !m->daGranja || !m->passa || !passaCiclo(m->ciclos)) continue;
        TBruto v = b;
        // The stored sale has no cycle, so a copy takes the one on the sow's record.
        v.ciclo = m->ciclos;
        r.push_back(evento(v, 'V', 'V', 'x', 20));
    }
    return r;
}

TSituacoesMatrizes TUltimosEventosMatriz::Situacoes(const QDate& inicio, const QDate& fim) const {
    TSituacoesMatrizes s(inicio, fim);
    const qint32 de = qint32(inicio.toJulianDay()), ate = qint32(fim.toJulianDay());
    // Stopping at the day before the start keeps a row of the first day from being added both as
    // eve and as event. The daily rows below arrive kind by kind, not in order of date.
    for (const TEventoMatriz& e : UltimosAte(de - 1)) s.AdicionaVespera(e);
    for (const TEventoMatriz& e : UltimosPorDia(de, ate)) s.AdicionaEvento(e);
    return s;
}
