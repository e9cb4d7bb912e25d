/*
 * Marks only where each stay begins and ends, then runs a balance over the marks to get the counts
 * between them. One sweep goes along the calendar days of each group, the other along the days
 * spent in a state. Both first drop sows absent from the register and cut the stays to the asked
 * period, so the stays may come in any order.
 */
#include "data/analytics/EstoqueFemeasDia.h"

#include <algorithm>
#include <map>
#include <tuple>

std::vector<TGrupoFemeasDia> FemeasPorDia(const std::vector<TPermanenciaMatriz>& estadias, const TCadastroFemeas& cadastro, qint32 primeiro,
                                          qint32 ultimo) {
    std::vector<TGrupoFemeasDia> r;
    if (ultimo < primeiro) return r;
    const int dias = ultimo - primeiro + 1;
    // each group's changes: +1 on a stay's first day, -1 the day after its last
    using Chave = std::tuple<qint32, qint32, qint32, char>;
    std::map<Chave, std::vector<qint32>> mudancas;
    for (const TPermanenciaMatriz& e : estadias) {
        const auto c = cadastro.constFind(e.matriz);
        if (c == cadastro.cend()) continue;
        const qint32 de = std::max(e.primeiro, primeiro), ate = std::min(e.ultimo, ultimo);
        if (de > ate) continue;
        std::vector<qint32>& m = mudancas[Chave{c->empresa, c->raca, e.ciclo < 0 ? -1 : e.ciclo, e.estado}];
        // The extra slot takes the -1 of a stay that reaches ultimo. For days 100 to 104, a stay
        // from 102 to 110 adds at index 2 and subtracts at index 5, which the sweep does not read.
        if (m.empty()) m.assign(size_t(dias) + 1, 0);
        ++m[size_t(de - primeiro)];
        --m[size_t(ate - primeiro) + 1];
    }
    // Balances pair with groups by position, which holds because the map no longer changes.
    std::vector<qint32> saldo(mudancas.size(), 0);
    for (int d = 0; d < dias; ++d) {
        size_t g = 0;
        for (const auto& [chave, m] : mudancas) {
            saldo[g] += m[size_t(d)];
            if (saldo[g] > 0)
                r.push_back({primeiro + d, std::get<0>(chave), std::get<1>(chave), std::get<2>(chave), std::get<3>(chave), saldo[g]});
            ++g;
        }
    }
    return r;
}

std::vector<TDiasNoEstado> DiasNoEstado(const std::vector<TPermanenciaMatriz>& estadias, const TCadastroFemeas& cadastro, qint32 primeiro,
                                        qint32 ultimo) {
    std::vector<TDiasNoEstado> r;
    // per state, the changes along the days in the state: a stay's days d..d' are its
    // (d - desde + 1)-th to (d' - desde + 1)-th
    std::map<char, std::map<qint32, qint64>> mudancas;
    for (const TPermanenciaMatriz& e : estadias) {
        if (!cadastro.contains(e.matriz)) continue;
        const qint32 de = std::max(e.primeiro, primeiro), ate = std::min(e.ultimo, ultimo);
        if (de > ate) continue;
        std::map<qint32, qint64>& m = mudancas[e.estado];
        // Days count from desde even when the period cuts the start: desde 95, cut to 100..102,
        // marks +1 at 6 and -1 at 9, giving days 6, 7 and 8.
        ++m[de - e.desde + 1];
        --m[ate - e.desde + 2];
    }
    for (const auto& [estado, m] : mudancas) {
        qint64 n = 0;
        for (auto i = m.cbegin(); i != m.cend(); ++i) {
            n += i->second;
            const auto proxima = std::next(i);
            if (n > 0 && proxima != m.cend())
                for (qint32 d = i->first; d < proxima->first; ++d) r.push_back({estado, d, n});
        }
    }
    return r;
}
