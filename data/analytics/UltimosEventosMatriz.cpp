#include "data/analytics/UltimosEventosMatriz.h"

#include <algorithm>
#include <tuple>

namespace {
constexpr qint32 semCiclo = -1;

quint16 flagLetra(char c) { return quint16(quint16(quint8(c)) << 8); }

qint64 chaveParto(qint32 matriz, qint32 ciclo) { return qint64(matriz) << 32 | quint32(ciclo); }

bool naFaixa(qint32 dia, qint32 de, qint32 ate) { return dia != TUltimosEventosMatriz::SemData && dia >= de && dia <= ate; }
}  // namespace

char TUltimosEventosMatriz::LetraSituacao(const QString& texto) {
    const QString t = texto.trimmed();
    return t.size() == 1 ? char(t.at(0).toLatin1()) : t.isEmpty() ? char(0) : '?';
}

char TUltimosEventosMatriz::LetraEstado(const QString& texto) {
    const QString t = texto.trimmed();
    return t.size() == 1 ? char(t.at(0).toLatin1()) : char(0);
}

void TUltimosEventosMatriz::Entrada(qint32 matriz, qint32 dia, qint32 cicloEntrada, bool compraGestante) {
    TEventoMatriz e;
    e.matriz = matriz;
    e.dia = dia;
    e.ciclo = cicloEntrada;
    e.codigo = matriz;
    e.prioridade = 1;
    e.flag = flagLetra('E');
    e.situacao = 'A';
    e.estado = compraGestante ? 'G' : 'V';
    entradas_.push_back(e);
}

void TUltimosEventosMatriz::Ocorrencia(qint32 matriz, qint32 dia, qint32 codigo, qint32 tipo, qint32 ciclo, char estadoMatriz) {
    ocorrencias_.push_back({matriz, dia, codigo, ciclo, tipo});
    estadosOcorrencias_.push_back(estadoMatriz);
}

void TUltimosEventosMatriz::Cobertura(qint32 matriz, qint32 dia, qint32 codigo, qint32 ciclo, bool cicloAtualGestante, bool conta) {
    if (ciclo == 1) {
        auto [i, novo] = primeiraCobertura_.try_emplace(matriz, codigo);
        if (!novo) i->second = std::min(i->second, codigo);
    }
    if (conta) coberturas_.push_back({matriz, dia, codigo, ciclo, cicloAtualGestante ? 7 : 6});
}

void TUltimosEventosMatriz::Parto(qint32 matriz, qint32 dia, qint32 codigo, qint32 ciclo, TMarcaMaeDeLeite mae, bool conta,
                                  bool daGranja) {
    // a missing cycle matches no cycle
    if (daGranja && ciclo != semCiclo) {
        auto [i, novo] = ultimoParto_.try_emplace(chaveParto(matriz, ciclo), codigo);
        if (!novo) i->second = std::max(i->second, codigo);
    }
    if (conta) partos_.push_back({matriz, dia, codigo, ciclo, mae});
}

void TUltimosEventosMatriz::Desmame(qint32 matriz, qint32 dia, qint32 codigo, qint32 ciclo, TMarcaMaeDeLeite mae) {
    desmames_.push_back({matriz, dia, codigo, ciclo, mae});
}

void TUltimosEventosMatriz::Venda(qint32 matriz, qint32 dia, qint32 codigo, qint32 ciclo) {
    TEventoMatriz e;
    e.matriz = matriz;
    e.dia = dia;
    e.ciclo = ciclo;
    e.codigo = codigo;
    e.prioridade = 20;
    e.flag = flagLetra('V');
    e.situacao = 'V';
    e.estado = 'x';
    vendas_.push_back(e);
}

// Rows of one group share the sow, the kind's fields and `grupo` (and the day when per day);
// each group gives one row with its greatest day, cycle and code.
void TUltimosEventosMatriz::agrupa(std::vector<TLinha>& linhas, bool porDia, std::vector<TEventoMatriz>& saida) const {
    const auto chave = [porDia](const TLinha& l) {
        return std::make_tuple(l.e.matriz, l.e.flag, l.e.situacao, l.e.estado, l.e.prioridade, l.grupo, porDia ? l.e.dia : 0);
    };
    std::sort(linhas.begin(), linhas.end(), [&](const TLinha& a, const TLinha& b) { return chave(a) < chave(b); });
    for (size_t i = 0; i < linhas.size();) {
        TEventoMatriz e = linhas[i].e;
        size_t j = i + 1;
        for (; j < linhas.size() && chave(linhas[j]) == chave(linhas[i]); ++j) {
            const TEventoMatriz& o = linhas[j].e;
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
    // entries and sales are one row each
    for (const TEventoMatriz& e : entradas_)
        if (naFaixa(e.dia, de, ate)) r.push_back(e);

    linhas.clear();
    for (size_t i = 0; i < ocorrencias_.size(); ++i) {
        const TBruto& b = ocorrencias_[i];
        const auto t = tipos_.find(b.chave);
        if (t == tipos_.end() || !naFaixa(b.dia, de, ate)) continue;
        TEventoMatriz e;
        e.matriz = b.matriz;
        e.dia = b.dia;
        e.codigo = b.codigo;
        e.ciclo = b.ciclo;
        // a death after a cull is not a second exit
        e.flag = b.chave == 1 && descartadas_.count(b.matriz) ? flagLetra('V') : TEventoMatriz::Flag(QString::number(b.chave));
        e.situacao = t->second.situacao;
        e.estado = t->second.semEstado ? estadosOcorrencias_[i] : t->second.estado;
        e.prioridade = t->second.prioridade;
        // grouped by cycle and kind: one row per cycle
        linhas.push_back({e, qint64(b.ciclo) << 32 | quint32(b.chave)});
    }
    agrupa(linhas, porDia, r);

    linhas.clear();
    for (const TBruto& b : coberturas_) {
        if (!naFaixa(b.dia, de, ate)) continue;
        TEventoMatriz e;
        e.matriz = b.matriz;
        e.dia = b.dia;
        e.codigo = b.codigo;
        e.ciclo = b.ciclo;
        e.flag = flagLetra('C');
        e.situacao = 'A';
        e.estado = 'G';
        e.prioridade = b.chave;
        linhas.push_back({e, 0});
    }
    const size_t antes = r.size();
    agrupa(linhas, porDia, r);
    for (size_t i = antes; i < r.size(); ++i) {
        const auto p = primeiraCobertura_.find(r[i].matriz);
        r[i].primeiraCobertura = r[i].ciclo == 1 && p != primeiraCobertura_.end() && p->second == r[i].codigo;
    }

    linhas.clear();
    for (const TBruto& b : partos_) {
        if (!naFaixa(b.dia, de, ate)) continue;
        const bool mae = b.chave == MarcaSim;
        TEventoMatriz e;
        e.matriz = b.matriz;
        e.dia = b.dia;
        e.codigo = b.codigo;
        e.ciclo = b.ciclo;
        e.flag = flagLetra(mae ? 'L' : 'P');
        e.situacao = 'A';
        e.estado = 'L';
        if (mae) {
            // a wet-nurse farrowing that is the latest of its cycle outranks the sow's own
            const auto u = b.ciclo == semCiclo ? ultimoParto_.end() : ultimoParto_.find(chaveParto(b.matriz, b.ciclo));
            e.prioridade = u != ultimoParto_.end() && u->second == b.codigo ? 10 : 7;
        } else {
            e.prioridade = 3;
        }
        linhas.push_back({e, b.chave});
    }
    agrupa(linhas, porDia, r);

    linhas.clear();
    for (const TBruto& b : desmames_) {
        if (!naFaixa(b.dia, de, ate)) continue;
        TEventoMatriz e;
        e.matriz = b.matriz;
        e.dia = b.dia;
        e.codigo = b.codigo;
        e.ciclo = b.ciclo;
        e.flag = flagLetra('D');
        e.situacao = 'A';
        e.estado = 'V';
        e.prioridade = b.chave == MarcaSim ? 8 : 5;
        linhas.push_back({e, b.chave});
    }
    agrupa(linhas, porDia, r);

    for (const TEventoMatriz& e : vendas_)
        if (naFaixa(e.dia, de, ate)) r.push_back(e);
    return r;
}

TSituacoesMatrizes TUltimosEventosMatriz::Situacoes(const QDate& inicio, const QDate& fim) const {
    TSituacoesMatrizes s(inicio, fim);
    const qint32 de = qint32(inicio.toJulianDay()), ate = qint32(fim.toJulianDay());
    for (const TEventoMatriz& e : UltimosAte(de - 1)) s.AdicionaVespera(e);
    for (const TEventoMatriz& e : UltimosPorDia(de, ate)) s.AdicionaEvento(e);
    return s;
}
