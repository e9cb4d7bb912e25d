#include "data/analytics/EstoqueFemeasDia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>

namespace {

qint32 dia(int ano, int mes, int d) { return qint32(QDate(ano, mes, d).toJulianDay()); }
qint32 jan(int d) { return dia(2025, 1, d); }

TPermanenciaMatriz estadia(qint32 matriz, qint32 desde, qint32 primeiro, qint32 ultimo, int ciclo, char estado) {
    return {matriz, desde, primeiro, ultimo, ciclo, 'A', estado};
}

// A group's day written "dd farm breed cycle state n" (no state: '-').
std::string texto(const TGrupoFemeasDia& g) {
    return std::to_string(QDate::fromJulianDay(g.dia).day()) + ' ' + std::to_string(g.empresa) + ' ' + std::to_string(g.raca) + ' ' +
           std::to_string(g.ciclo) + ' ' + (g.estado ? g.estado : '-') + ' ' + std::to_string(g.quantidade);
}
std::string texto(const TDiasNoEstado& d) {
    return std::string(1, d.estado ? d.estado : '-') + ' ' + std::to_string(d.dias) + ' ' + std::to_string(d.quantidade);
}
template <class T> std::vector<std::string> textos(const std::vector<T>& v) {
    std::vector<std::string> r;
    for (const T& x : v) r.push_back(texto(x));
    return r;
}

// Farms 1 and 2; sow 2 without breed; sow 4 not in the register.
const TCadastroFemeas kCadastro{{1, {1, 7}}, {2, {1, -1}}, {3, {2, 7}}, {5, {1, 7}}, {6, {1, 7}}};

// Hand-worked stays over 01-05/01/2025.
std::vector<TPermanenciaMatriz> estadias() {
    return {
        // sow 1 gestating since 30/12 (the period starts inside her stay), farrows on 03/01
        estadia(1, dia(2024, 12, 30), dia(2024, 12, 30), jan(2), 2, 'G'),
        estadia(1, jan(3), jan(3), jan(5), 2, 'L'),
        // sow 2, a gilt without breed, leaves the herd on 03/01
        estadia(2, jan(1), jan(1), jan(2), 0, 'V'),
        // sow 3 of farm 2 gestating since 01/12, past the end
        estadia(3, dia(2024, 12, 1), dia(2024, 12, 1), jan(9), 1, 'G'),
        // sow 4 is not in the register: not in the stock
        estadia(4, jan(1), jan(1), jan(5), 1, 'G'),
        // sow 5 in no known state and cycle on 04/01 only
        estadia(5, jan(4), jan(4), jan(4), -1, 0),
        // sow 6 joins sow 1's group on 04/01
        estadia(6, jan(4), jan(4), jan(5), 2, 'L'),
    };
}

TEST(EstoqueFemeasDia, FemalesOfEachDayByFarmBreedCycleAndState) {
    struct Caso {
        const char* nome;
        qint32 primeiro, ultimo;
        std::vector<std::string> esperado;
    };
    const std::vector<Caso> casos{
        {"the whole period",
         jan(1),
         jan(5),
         {"1 1 -1 0 V 1", "1 1 7 2 G 1", "1 2 7 1 G 1",  //
          "2 1 -1 0 V 1", "2 1 7 2 G 1", "2 2 7 1 G 1",  //
          "3 1 7 2 L 1", "3 2 7 1 G 1",                  //
          "4 1 7 -1 - 1", "4 1 7 2 L 2", "4 2 7 1 G 1",  //
          "5 1 7 2 L 2", "5 2 7 1 G 1"}},
        {"one day", jan(4), jan(4), {"4 1 7 -1 - 1", "4 1 7 2 L 2", "4 2 7 1 G 1"}},
        {"a day without females", jan(20), jan(20), {}},
        {"an empty range", jan(5), jan(4), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(textos(FemeasPorDia(estadias(), kCadastro, c.primeiro, c.ultimo)), c.esperado);
    }
}

TEST(EstoqueFemeasDia, SowDaysByStateAndDaysInTheState) {
    struct Caso {
        const char* nome;
        qint32 primeiro, ultimo;
        std::vector<std::string> esperado;
    };
    const std::vector<Caso> casos{
        // sow 1's gestation counts from 30/12: her 3rd and 4th days
        {"the whole period",
         jan(1),
         jan(5),
         {"- 1 1", "G 3 1", "G 4 1", "G 32 1", "G 33 1", "G 34 1", "G 35 1", "G 36 1", "L 1 2", "L 2 2", "L 3 1", "V 1 1", "V 2 1"}},
        // from 03/01: sow 1's gestation and sow 2 are before it, sow 3's days go on counting
        {"written from the 3rd", jan(3), jan(5), {"- 1 1", "G 34 1", "G 35 1", "G 36 1", "L 1 2", "L 2 2", "L 3 1"}},
        {"an empty range", jan(5), jan(4), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(textos(DiasNoEstado(estadias(), kCadastro, c.primeiro, c.ultimo)), c.esperado);
    }
}

// Random stays against each sow's days written one by one.
TEST(EstoqueFemeasDia, SweepEqualsTheDaysOfEachSow) {
    std::mt19937 gerador(171);
    const auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gerador); };
    const char estados[] = {0, 'G', 'L', 'V'};
    for (int rodada = 0; rodada < 20; ++rodada) {
        SCOPED_TRACE(rodada);
        TCadastroFemeas cadastro;
        std::vector<TPermanenciaMatriz> v;
        for (int m = 1; m <= 60; ++m) {
            if (entre(0, 9) > 0) cadastro.insert(m, {entre(1, 3), entre(-1, 2)});
            int d = jan(1) - entre(0, 40);
            while (d < jan(31) + 10) {
                const int fim = d + entre(0, 30);
                v.push_back(estadia(m, d - entre(0, 3), d, fim, entre(-1, 4), estados[entre(0, 3)]));
                d = fim + 1 + entre(0, 5);
            }
        }
        const qint32 primeiro = jan(entre(1, 10)), ultimo = jan(entre(5, 31));
        std::map<std::tuple<qint32, qint32, qint32, qint32, char>, qint32> grupos;
        std::map<std::pair<char, qint32>, qint64> dias;
        for (const auto& e : v) {
            if (!cadastro.contains(e.matriz)) continue;
            for (qint32 d = std::max(e.primeiro, primeiro); d <= std::min(e.ultimo, ultimo); ++d) {
                const TCadastroFemea c = cadastro.value(e.matriz);
                ++grupos[{d, c.empresa, c.raca, e.ciclo, e.estado}];
                ++dias[{e.estado, d - e.desde + 1}];
            }
        }
        std::vector<std::string> esperado, esperadoDias;
        for (const auto& [k, n] : grupos)
            esperado.push_back(texto(TGrupoFemeasDia{std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k), n}));
        for (const auto& [k, n] : dias) esperadoDias.push_back(texto(TDiasNoEstado{k.first, k.second, n}));
        std::vector<std::string> lido = textos(FemeasPorDia(v, cadastro, primeiro, ultimo));
        // the sweep's groups come in another order within a day
        std::vector<std::string> ordenado = lido;
        std::sort(ordenado.begin(), ordenado.end());
        std::sort(esperado.begin(), esperado.end());
        EXPECT_EQ(ordenado, esperado);
        EXPECT_EQ(textos(DiasNoEstado(v, cadastro, primeiro, ultimo)), esperadoDias);
    }
}

}  // namespace
