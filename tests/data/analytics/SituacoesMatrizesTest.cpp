#include "data/analytics/SituacoesMatrizes.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
