#include "data/analytics/SituacoesMatrizes.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <tuple>

namespace {

const QDate kInicio(2025, 1, 1), kFim(2025, 1, 5);

TEventoMatriz ev(int matriz, int diaDoMes, char situacao, char estado, int ciclo, int prioridade, int codigo = 1, const char* flag = "C") {
    TEventoMatriz e;
    e.matriz = matriz;
    e.dia = qint32(QDate(2025, 1, 1).addDays(diaDoMes - 1).toJulianDay());
    e.situacao = situacao;
    e.estado = estado;
    e.ciclo = ciclo;
    e.prioridade = prioridade;
    e.codigo = codigo;
    e.flag = TEventoMatriz::Flag(QString::fromLatin1(flag));
    return e;
}

// The days' counts written as "marras/vazias/gestantes/lactantes" a day, days apart by spaces.
std::string contagens(const TSituacoesMatrizes& s) {
    std::string r;
    for (const auto& d : s.ContagemCategorias().Saldos()) {
        if (!r.empty()) r += ' ';
        r += std::to_string(d[CategoriaMarra]) + '/' + std::to_string(d[CategoriaVazia]) + '/' + std::to_string(d[CategoriaGestante]) + '/' +
             std::to_string(d[CategoriaLactante]);
    }
    return r;
}

struct Caso {
    const char* nome;
    std::vector<TEventoMatriz> vespera, eventos;
    const char* esperado;  // 1 to 5 January
};

TEST(SituacoesMatrizes, EstadoDeCadaDiaEOUltimoEventoAteEle) {
    const std::vector<Caso> casos{
        {"entrada no primeiro dia", {}, {ev(1, 1, 'A', 'V', 0, 1, 1, "E")}, "1/0/0/0 1/0/0/0 1/0/0/0 1/0/0/0 1/0/0/0"},
        {"cobertura no último dia", {ev(1, -30, 'A', 'V', 1, 5, 1, "D")}, {ev(1, 5, 'A', 'G', 1, 6)}, "0/1/0/0 0/1/0/0 0/1/0/0 0/1/0/0 0/0/1/0"},
        // the higher priority holds at the end of the day, whatever the reading order
        {"dois eventos no mesmo dia", {ev(1, -30, 'A', 'V', 1, 5, 1, "D")}, {ev(1, 2, 'A', 'G', 1, 6, 7), ev(1, 2, 'A', 'V', 1, 2, 9, "3")},
         "0/1/0/0 0/0/1/0 0/0/1/0 0/0/1/0 0/0/1/0"},
        // an exit that day leaves the herd whatever the priority of the other event
        {"saída e parto no mesmo dia", {ev(1, -100, 'A', 'G', 2, 6)}, {ev(1, 3, 'M', 'G', 2, 1, 4, "1"), ev(1, 3, 'A', 'L', 2, 3, 5, "P")},
         "0/0/1/0 0/0/1/0 0/0/0/0 0/0/0/0 0/0/0/0"},
        {"sai e volta", {ev(1, -10, 'A', 'V', 1, 5, 1, "D")}, {ev(1, 2, 'V', 'x', 1, 20, 3, "V"), ev(1, 4, 'A', 'V', 0, 1, 1, "E")},
         "0/1/0/0 0/0/0/0 0/0/0/0 1/0/0/0 1/0/0/0"},
        // rows outside the period are not its events: a departure after it changes none of its days
        {"saída depois do período", {ev(1, -10, 'A', 'L', 1, 3, 1, "P")}, {ev(1, 8, 'V', 'x', 1, 20, 2, "V"), ev(1, -2, 'V', 'x', 1, 20, 3, "V")},
         "0/0/0/1 0/0/0/1 0/0/0/1 0/0/0/1 0/0/0/1"},
        // on the eve the latest of the sow's rows holds; equal dates by priority
        {"véspera", {ev(1, -40, 'A', 'V', 0, 1, 1, "E"), ev(1, -5, 'A', 'G', 1, 6), ev(1, -5, 'A', 'V', 1, 2, 2, "3"), ev(2, -3, 'D', 'V', 1, 9, 4, "2")},
         {}, "0/0/1/0 0/0/1/0 0/0/1/0 0/0/1/0 0/0/1/0"},
        // a sow present in no known state is in the herd but in none of the four counts
        {"estado desconhecido", {}, {ev(1, 1, 'A', 0, 1, 1, 1, "E"), ev(1, 3, 'A', 'G', 1, 6)}, "0/0/0/0 0/0/0/0 0/0/1/0 0/0/1/0 0/0/1/0"},
    };
    for (const Caso& c : casos) {
        TSituacoesMatrizes s(kInicio, kFim);
        for (const auto& e : c.vespera) s.AdicionaVespera(e);
        for (const auto& e : c.eventos) s.AdicionaEvento(e);
        EXPECT_EQ(contagens(s), c.esperado) << c.nome;
    }
}

TEST(SituacoesMatrizes, OrdemCronologicaComparaFlagsComoTexto) {
    // same date, exit and priority: the code, then the kind as text ("10" after "1", before "2")
    EXPECT_TRUE(AntesNaCronologia(ev(1, 1, 'A', 'V', 1, 2, 5, "2"), ev(1, 1, 'A', 'V', 1, 2, 6, "1")));
    EXPECT_TRUE(AntesNaCronologia(ev(1, 1, 'A', 'V', 1, 2, 5, "1"), ev(1, 1, 'A', 'V', 1, 2, 5, "10")));
    EXPECT_TRUE(AntesNaCronologia(ev(1, 1, 'A', 'V', 1, 2, 5, "10"), ev(1, 1, 'A', 'V', 1, 2, 5, "2")));
    // a missing priority reads first
    TEventoMatriz sem = ev(1, 1, 'A', 'V', 1, 0);
    sem.prioridade = INT_MIN;
    EXPECT_TRUE(AntesNaCronologia(sem, ev(1, 1, 'A', 'V', 1, -5)));
    // an exit after a higher priority that day, a later day after both
    EXPECT_TRUE(AntesNaCronologia(ev(1, 1, 'A', 'V', 1, 99), ev(1, 1, 'M', 'V', 1, 1)));
    EXPECT_TRUE(AntesNaCronologia(ev(1, 1, 'M', 'V', 1, 1), ev(1, 2, 'A', 'V', 1, 0)));
}

TEST(SituacoesMatrizes, MuitasMatrizesContamSemSeMisturar) {
    // 1,000 sows with one covering each on a day of the period: every day counts those covered up to it
    TSituacoesMatrizes s(kInicio, kFim);
    for (int m = 1; m <= 1000; ++m) {
        s.AdicionaVespera(ev(m, -20, 'A', 'V', 1, 5, m, "D"));
        s.AdicionaEvento(ev(m, 1 + m % 5, 'A', 'G', 1, 6, 2000 + m));
    }
    const auto saldos = s.ContagemCategorias().Saldos();
    for (int d = 0; d < 5; ++d) EXPECT_EQ(saldos[size_t(d)][CategoriaGestante], 200 * (d + 1)) << d;
    EXPECT_EQ(s.EstadosVespera().size(), 1000u);
}

// A sow's stays written as "state cycle first-last from", days of January, apart by "; ".
std::string estadias(const TSituacoesMatrizes& s) {
    std::string r;
    const qint64 base = QDate(2025, 1, 1).toJulianDay() - 1;
    for (const TPermanenciaMatriz& p : s.Permanencias()) {
        if (!r.empty()) r += "; ";
        r += std::to_string(p.matriz) + ':' + (p.estado ? p.estado : '?') + std::to_string(p.ciclo) + ' ' + std::to_string(p.primeiro - base) + '-' +
             std::to_string(p.ultimo - base) + " de " + std::to_string(p.desde - base);
    }
    return r;
}

TEST(SituacoesMatrizes, PermanenciasDoPrimeiroAoUltimoDiaDeCadaEstado) {
    struct CasoEstadia {
        const char* nome;
        std::vector<TEventoMatriz> vespera, eventos;
        const char* esperado;  // from the last sow's last stay back
    };
    const std::vector<CasoEstadia> casos{
        // the state on the eve counts its days from the first day of the period
        {"só a véspera", {ev(1, -30, 'A', 'G', 2, 6)}, {}, "1:G2 1-5 de 1"},
        {"cobertura no meio", {ev(1, -30, 'A', 'V', 1, 5, 1, "D")}, {ev(1, 3, 'A', 'G', 1, 6)}, "1:G1 3-5 de 3; 1:V1 1-2 de 1"},
        // of two rows on one day the later in the chronology holds; the other holds no day
        {"dois no mesmo dia", {ev(1, -30, 'A', 'V', 1, 5, 1, "D")}, {ev(1, 2, 'A', 'G', 1, 6, 7), ev(1, 2, 'A', 'V', 1, 2, 9, "3")},
         "1:G1 2-5 de 2; 1:V1 1-1 de 1"},
        {"sai e volta", {ev(1, -10, 'A', 'V', 1, 5, 1, "D")}, {ev(1, 2, 'V', 'x', 1, 20, 3, "V"), ev(1, 4, 'A', 'V', 0, 1, 1, "E")},
         "1:V0 4-5 de 4; 1:V1 1-1 de 1"},
        // gone on the eve: in the herd only from her entry; an event on the first day replaces the eve
        {"fora na véspera", {ev(1, -10, 'M', 'V', 1, 20, 1, "1")}, {ev(1, 3, 'A', 'V', 0, 1, 2, "E")}, "1:V0 3-5 de 3"},
        {"evento no primeiro dia", {ev(1, -10, 'A', 'V', 1, 5, 1, "D")}, {ev(1, 1, 'A', 'G', 1, 6)}, "1:G1 1-5 de 1"},
        {"estado e ciclo desconhecidos", {}, {ev(1, 2, 'A', 0, -1, 1, 1, "E")}, "1:?-1 2-5 de 2"},
        {"duas matrizes", {ev(2, -3, 'A', 'L', 3, 3, 1, "P"), ev(1, -9, 'A', 'G', 1, 6)}, {ev(2, 4, 'A', 'V', 3, 5, 2, "D"), ev(1, 5, 'V', 'x', 1, 20, 3, "V")},
         "2:V3 4-5 de 4; 2:L3 1-3 de 1; 1:G1 1-4 de 1"},
    };
    for (const CasoEstadia& c : casos) {
        TSituacoesMatrizes s(kInicio, kFim);
        for (const auto& e : c.vespera) s.AdicionaVespera(e);
        for (const auto& e : c.eventos) s.AdicionaEvento(e);
        EXPECT_EQ(estadias(s), c.esperado) << c.nome;
    }
}

TEST(SituacoesMatrizes, PermanenciasCobremCadaDiaComOUltimoEventoAteEle) {
    // random herds, each day of each sow checked against her latest row up to that day
    std::mt19937 gerador(171);
    const QDate inicio(2024, 2, 1), fim(2024, 4, 30);
    const qint32 j0 = qint32(inicio.toJulianDay()), j1 = qint32(fim.toJulianDay());
    for (int rodada = 0; rodada < 20; ++rodada) {
        TSituacoesMatrizes s(inicio, fim);
        std::vector<TEventoMatriz> vespera, eventos;
        const char situacoes[] = {'A', 'A', 'A', 'A', 'V', 'M'};
        const char estados[] = {'G', 'L', 'V', 0};
        for (int m = 1; m <= 30; ++m) {
            const int nVespera = int(gerador() % 3), nEventos = int(gerador() % 8);
            for (int i = 0; i < nVespera + nEventos; ++i) {
                TEventoMatriz e;
                e.matriz = m;
                e.dia = i < nVespera ? j0 - 1 - qint32(gerador() % 50) : j0 - 3 + qint32(gerador() % (j1 - j0 + 7));
                e.situacao = situacoes[gerador() % 6];
                e.estado = estados[gerador() % 4];
                e.ciclo = int(gerador() % 4) - 1;
                e.prioridade = int(gerador() % 5);
                e.codigo = m * 100 + i;  // no two rows alike
                (i < nVespera ? vespera : eventos).push_back(e);
            }
        }
        for (const auto& e : vespera) s.AdicionaVespera(e);
        for (const auto& e : eventos) s.AdicionaEvento(e);

        using Dia = std::tuple<qint32, qint32, char, qint32, qint32>;  // sow, day, state, cycle, days in it
        std::set<Dia> esperado, obtido;
        for (int m = 1; m <= 30; ++m) {
            // her rows: the latest on the eve dated the first day, then the period's in their order
            std::vector<TEventoMatriz> dela;
            const TEventoMatriz* ultima = nullptr;
            for (const auto& e : vespera)
                if (e.matriz == m && (!ultima || AntesNaCronologia(*ultima, e))) ultima = &e;
            if (ultima) {
                dela.push_back(*ultima);
                dela.back().dia = j0;
            }
            std::vector<TEventoMatriz> doPeriodo;
            for (const auto& e : eventos)
                if (e.matriz == m && e.dia >= j0 && e.dia <= j1) doPeriodo.push_back(e);
            std::stable_sort(doPeriodo.begin(), doPeriodo.end(), AntesNaCronologia);
            dela.insert(dela.end(), doPeriodo.begin(), doPeriodo.end());
            for (qint32 d = j0; d <= j1; ++d) {
                const TEventoMatriz* vale = nullptr;
                for (const auto& e : dela)
                    if (e.dia <= d) vale = &e;
                if (vale && vale->situacao == 'A') esperado.insert({m, d, vale->estado, vale->ciclo, d - vale->dia + 1});
            }
        }
        for (const TPermanenciaMatriz& p : s.Permanencias())
            for (qint32 d = p.primeiro; d <= p.ultimo; ++d) {
                // a day covered twice would vanish in the set: count as we go
                EXPECT_TRUE(obtido.insert({p.matriz, d, p.estado, p.ciclo, d - p.desde + 1}).second) << p.matriz << ' ' << d;
                EXPECT_EQ(p.situacao, 'A');
            }
        EXPECT_EQ(obtido, esperado) << "rodada " << rodada;
    }
}

}  // namespace
