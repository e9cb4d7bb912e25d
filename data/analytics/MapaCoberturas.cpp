/*
 * Computes the sums of coverings joined to their losses and farrowings without building the joined
 * rows. Linhas sorts copies of the added records by covering, finds each covering's own by binary
 * search, and weights every amount by the number of joined rows that would repeat it. Weanings are
 * first reduced to one result per covering, so they do not multiply rows. Records may be added in
 * any order.
 */
#include "data/analytics/MapaCoberturas.h"

#include <QDate>

#include <algorithm>
#include <map>
#include <type_traits>

namespace {

// An average as the database takes it over exact numbers: the sum divided by the count, cut.
struct TMedia {
    qint64 soma = 0, n = 0;
    void adiciona(qint64 v, qint64 vezes = 1) {
        soma += v * vezes;
        n += vezes;
    }
    // Integer division does the cutting, so 7 over 2 gives 3; with nothing added there is no value
    // instead of a division by zero.
    std::optional<qint64> valor() const { return n ? std::optional<qint64>(soma / n) : std::nullopt; }
};

// The total stays empty until a first value arrives, which keeps "no values" apart from a sum of
// 0.
void soma(std::optional<qint64>& total, qint64 v) { total = total.value_or(0) + v; }

// What a covering's weanings give each of its rows: whether it has any, the mean of their days
// (a missing day counting as 0) in thousandths, and the sum of the weaned piglets.
struct TDesmamesCobertura {
    bool existe = false;
    qint64 mediaMilesimos = 0;
    std::optional<qint64> desmamados;
};

// The vector must already be sorted by cobertura. The search compares with the code on either
// side, so the lambda chooses its branch by which argument is the plain qint32.
template <class T>
auto faixa(const std::vector<T>& v, qint32 cobertura) {
    return std::equal_range(v.begin(), v.end(), cobertura, [](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, qint32>)
            return a < b.cobertura;
        else
            return a.cobertura < b;
    });
}

struct TAcumulado {
    TLinhaMapaCoberturas linha;
    TMedia cobertura, parto, desmame;
    bool primeira = true;
};

}  // namespace

// Day 7 is still week 1, day 8 gives 7 / 7 + 1 = 2, day 105 gives 104 / 7 + 1 = 15, and day 106
// onwards falls in week 16.
int TMapaCoberturas::SemanaAposCobertura(int dias) {
    if (dias < 0 || dias > 999) return 0;
    if (dias <= 7) return 1;
    if (dias > 7 * (TLinhaMapaCoberturas::kSemanas - 1)) return TLinhaMapaCoberturas::kSemanas;
    return (dias - 1) / 7 + 1;
}

qint64 TMapaCoberturas::DiaSerial(qint32 juliano) {
    static const qint64 base = QDate(1899, 12, 30).toJulianDay();
    return qint64(juliano) - base;
}

std::vector<TLinhaMapaCoberturas> TMapaCoberturas::Linhas() const {
    const auto porCobertura = [](const auto& a, const auto& b) { return a.cobertura < b.cobertura; };
    std::vector<TOcorrenciaMapa> ocorrencias;
    ocorrencias.reserve(ocorrencias_.size());
    for (const TOcorrenciaMapa& o : ocorrencias_)
        if (!o.relacionada) ocorrencias.push_back(o);
    std::vector<TPartoMapa> partos = partos_;
    std::vector<TDesmameMapa> desmames = desmames_;
    std::stable_sort(ocorrencias.begin(), ocorrencias.end(), porCobertura);
    std::stable_sort(partos.begin(), partos.end(), porCobertura);
    std::stable_sort(desmames.begin(), desmames.end(), porCobertura);
    // a covering that has losses, all of them following others, gives no row
    std::vector<qint32> comPerdas;
    // Taken from the unfiltered losses, so that a covering whose losses were all filtered out can
    // be told from one that had none.
    for (const TOcorrenciaMapa& o : ocorrencias_) comPerdas.push_back(o.cobertura);
    std::sort(comPerdas.begin(), comPerdas.end());

    // null keys first, as the database orders them
    const auto chave = [](const TCoberturaMapa& c) { return std::pair{c.chave1, c.chave2}; };
    std::map<std::pair<qint32, qint32>, TAcumulado> linhas;
    for (const TCoberturaMapa& c : coberturas_) {
        const auto [o0, o1] = faixa(ocorrencias, c.codigo);
        if (o0 == o1 && std::binary_search(comPerdas.begin(), comPerdas.end(), c.codigo)) continue;
        const auto [p0, p1] = faixa(partos, c.codigo);
        const auto [d0, d1] = faixa(desmames, c.codigo);
        TDesmamesCobertura d;
        if (d0 != d1) {
            TMedia media;
            for (auto i = d0; i != d1; ++i) {
                media.adiciona(i->dia == kNuloMapa ? 0 : DiaSerial(i->dia) * 1000);
                if (i->desmamados != kNuloMapa) soma(d.desmamados, i->desmamados);
            }
            d.existe = true;
            d.mediaMilesimos = *media.valor();
        }

        TAcumulado& a = linhas[chave(c)];
        TLinhaMapaCoberturas& l = a.linha;
        // The first covering sets the date outright; a minimum taken against the initial 0 would
        // stay at 0.
        if (a.primeira) {
            l.chave1 = c.chave1;
            l.chave2 = c.chave2;
            l.primeiraCobertura = c.dia;
            a.primeira = false;
        }
        l.primeiraCobertura = std::min(l.primeiraCobertura, c.dia);
        // The floor of 1 keeps a covering without losses or farrowings in the sums. With 2 losses
        // and 3 farrowings n is 6: each farrowing then weighs 2 and each loss 3.
        const qint64 nPerdas = std::max<qint64>(1, o1 - o0), nPartos = std::max<qint64>(1, p1 - p0);
        const qint64 n = nPerdas * nPartos;
        l.coberturas += n;
        a.cobertura.adiciona(DiaSerial(c.dia) * 1000, n);
        if (d.existe) {
            l.desmamesReais += n;
            // A mean of 0, as when all the weanings lack a day, stays out of the average, though
            // the covering still counts in desmamesReais.
            if (d.mediaMilesimos != 0) a.desmame.adiciona(d.mediaMilesimos, n);
            if (d.desmamados) soma(l.somaDesmamados, *d.desmamados * n);
        }
        for (auto p = p0; p != p1; ++p) {
            l.partosReais += nPerdas;
            soma(l.somaPartos, qint64(p->codigo) * nPerdas);
            if (p->vivos != kNuloMapa) soma(l.somaVivos, qint64(p->vivos) * nPerdas);
            if (p->dia != kNuloMapa) {
                l.primeiroParto = std::min(l.primeiroParto.value_or(p->dia), p->dia);
                const qint64 serial = DiaSerial(p->dia);
                if (serial != 0) a.parto.adiciona(serial * 1000, nPerdas);
            }
        }
        for (auto o = o0; o != o1; ++o) {
            l.ocorrencias += nPartos;
            const bool daMatriz = o->daMatriz && (o->tipo == 1 || o->tipo == 2);
            if (daMatriz && o->tipo == 2) l.descartesMatrizes += nPartos;
            if (daMatriz && o->tipo == 1) l.mortesMatrizes += nPartos;
            if (daMatriz) l.descartesMortesMatrizes += nPartos;
            if (o->dia == kNuloMapa) continue;
            const int semana = SemanaAposCobertura(o->dia - c.dia);
            // A loss without a week, dated before the covering or over 999 days after it, remains
            // in the totals above.
            if (semana == 0) continue;
            l.ocorrenciasSemana[size_t(semana - 1)] += nPartos;
            if (o->tipo != kNuloMapa) {
                std::optional<qint32>& t = l.tipoSemana[size_t(semana - 1)];
                t = std::max(t.value_or(o->tipo), o->tipo);
            }
        }
    }

    std::vector<TLinhaMapaCoberturas> r;
    r.reserve(linhas.size());
    for (auto& [k, a] : linhas) {
        // Each row was created by a covering that added at least 1 to this count, so the value
        // exists; the other two means may be missing.
        a.linha.mediaCoberturaMilesimos = *a.cobertura.valor();
        a.linha.mediaPartoMilesimos = a.parto.valor();
        a.linha.mediaDesmameMilesimos = a.desmame.valor();
        r.push_back(a.linha);
    }
    return r;
}
