#include "data/analytics/UltimosEventosMatriz.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using U = TUltimosEventosMatriz;

const QDate kBase(2025, 3, 1);
qint32 dia(int d) { return qint32(kBase.addDays(d).toJulianDay()); }

// A row as "sow day flag priority cycle code situation state", the day counted from kBase, a
// first covering marked with "*".
std::vector<std::string> texto(const std::vector<TEventoMatriz>& v) {
    std::vector<std::string> r;
    for (const TEventoMatriz& e : v) {
        std::string flag{char(e.flag >> 8)};
        if (e.flag & 0xFF) flag += char(e.flag & 0xFF);
        std::string s = std::to_string(e.matriz) + ' ' + std::to_string(e.dia - dia(0)) + ' ' + flag + ' ' +
                        (e.prioridade == INT_MIN ? std::string("-") : std::to_string(e.prioridade)) + ' ' + std::to_string(e.ciclo) + ' ' +
                        std::to_string(e.codigo) + ' ' + std::string{e.situacao ? e.situacao : '0'} + ' ' + std::string{e.estado ? e.estado : '0'};
        if (e.primeiraCobertura) s += " *";
        r.push_back(s);
    }
    return r;
}

// The farm of every case: kinds of occurrence 1 death, 2 cull, 3 return to heat (no state of
// its own, no priority); sows 1 and 2 on record, sow 2 of another breed.
void granja(U& u) {
    u.TipoOcorrencia(1, {'M', 'x', false, 30});
    u.TipoOcorrencia(2, {'V', 'x', false, 25});
    u.TipoOcorrencia(3, {'A', 0, true, INT_MIN});
    u.Matriz(1, dia(-100), 0, false, 2, 'G', true, true);
    u.Matriz(2, dia(-100), 0, false, 1, 'V', true, false);
}

struct Caso {
    const char* nome;
    std::function<void(U&)> eventos;
    bool porDia;  // the period's rows day by day (days 0..30), else the latest up to day 30
    std::vector<std::string> esperado;
};

TEST(UltimosEventosMatriz, RegrasDoEstadoDeCadaMatriz) {
    const std::vector<Caso> casos{
        {"a entrada", [](U&) {}, false, {"1 -100 E 1 0 1 A V"}},
        // of two coverings on one day the greatest code and cycle; the latest up to a date keeps one
        {"duas coberturas no mesmo dia",
         [](U& u) {
             u.Cobertura(11, 1, dia(5), 1, U::MarcaNao, true, true);
             u.Cobertura(12, 1, dia(5), 3, U::MarcaNao, true, true);
             u.Cobertura(13, 1, dia(9), 1, U::MarcaNao, true, true);
         },
         true, {"1 5 C 6 3 12 A G", "1 9 C 6 1 13 A G"}},
        {"a última cobertura até a data",
         [](U& u) {
             u.Cobertura(11, 1, dia(5), 1, U::MarcaNao, true, true);
             u.Cobertura(13, 1, dia(9), 1, U::MarcaNao, true, true);
             u.Cobertura(14, 1, dia(40), 1, U::MarcaNao, true, true);
         },
         false, {"1 -100 E 1 0 1 A V", "1 9 C 6 1 13 A G"}},
        // wet nurses' and bought sows' coverings change no state, yet the first covering is the farm's lowest code
        {"primeira cobertura e coberturas que não contam",
         [](U& u) {
             u.Cobertura(20, 1, dia(2), 1, U::MarcaSim, true, true);
             u.Cobertura(21, 1, dia(3), 1, U::MarcaNao, false, true);
             u.Cobertura(22, 1, dia(3), 1, U::MarcaNao, true, true);
             u.Cobertura(23, 1, dia(4), 1, U::MarcaNao, true, true);
         },
         true, {"1 3 C 6 1 22 A G *", "1 4 C 6 1 23 A G"}},
        // a sale, then an event dated after it: both rows are kept, the chronology decides
        {"saída e depois um evento tardio",
         [](U& u) {
             u.Venda(1, dia(3), 70);
             u.Cobertura(31, 1, dia(6), 2, U::MarcaNao, true, true);
         },
         true, {"1 6 C 7 2 31 A G", "1 3 V 20 2 70 V x"}},
        // the farrowing of a wet nurse: the latest of its cycle outranks (10), an earlier one not (7)
        {"mãe de leite",
         [](U& u) {
             u.Cobertura(40, 1, dia(-50), 2, U::MarcaSim, true, true);
             u.Cobertura(41, 1, dia(-120), 2, U::MarcaNao, true, true);
             u.Parto(1, dia(2), 50, 2, 40, true, true);
             u.Parto(1, dia(8), 51, 2, 40, true, true);
             u.Parto(1, dia(10), 52, 2, 41, true, true);
             u.Parto(1, dia(12), 53, 2, 41, false, true);  // of another farm: not the cycle's latest for the farms chosen
         },
         true, {"1 2 L 7 2 50 A L", "1 8 L 7 2 51 A L", "1 10 P 3 2 52 A L", "1 12 P 3 2 53 A L"}},
        {"a última mãe de leite do ciclo",
         [](U& u) {
             u.Cobertura(40, 1, dia(-50), 2, U::MarcaSim, true, true);
             u.Parto(1, dia(2), 50, 2, 40, true, true);
             u.Parto(1, dia(8), 51, 2, 40, true, true);
             u.Parto(1, dia(40), 54, 2, 40, false, true);  // of another farm
         },
         false, {"1 -100 E 1 0 1 A V", "1 2 L 7 2 50 A L", "1 8 L 10 2 51 A L"}},
        // a partial weaning leaves the sow lactating; a wet nurse's weaning outranks her own
        {"desmame parcial e desmame da mãe de leite",
         [](U& u) {
             u.Cobertura(40, 1, dia(-50), 2, U::MarcaSim, true, true);
             u.Cobertura(41, 1, dia(-120), 2, U::MarcaNao, true, true);
             u.Desmame(1, dia(3), 60, 2, 41, true);
             u.Desmame(1, dia(5), 61, 2, 41, false);
             u.Desmame(1, dia(7), 62, 2, 40, false);
         },
         true, {"1 5 D 5 2 61 A V", "1 7 D 8 2 62 A V"}},
        // a death after a cull is not a second exit; an occurrence takes its covering's cycle, else the sow's
        {"morte depois de descarte",
         [](U& u) {
             u.Descarte(1);
             u.Cobertura(41, 1, dia(-120), 1, U::MarcaNao, true, true);
             u.Ocorrencia(1, dia(4), 80, 2, 41);
             u.Ocorrencia(1, dia(6), 81, 1, U::SemCodigo);
         },
         true, {"1 4 2 25 1 80 V x", "1 6 V 30 2 81 M x"}},
        // without a priority of its own the row reads first; without a state the sow's holds;
        // grouped per cycle
        {"retorno sem prioridade nem estado",
         [](U& u) {
             u.Cobertura(41, 1, dia(-120), 1, U::MarcaNao, true, true);
             u.Ocorrencia(1, dia(2), 90, 3, 41);
             u.Ocorrencia(1, dia(3), 91, 3, U::SemCodigo);
             u.Ocorrencia(1, dia(4), 92, 7, U::SemCodigo);  // an unknown kind
         },
         false, {"1 -100 E 1 0 1 A V", "1 2 3 - 1 90 A G", "1 3 3 - 2 91 A G", "1 -120 C 6 1 41 A G *"}},
        // sow 2 is not of the breeds chosen: none of her rows
        {"filtro de raça",
         [](U& u) {
             u.Filtros(true, std::nullopt);
             u.Cobertura(11, 2, dia(5), 1, U::MarcaNao, true, true);
             u.Cobertura(12, 1, dia(5), 1, U::MarcaNao, true, true);
             u.Ocorrencia(2, dia(6), 80, 3, U::SemCodigo);
             u.Ocorrencia(3, dia(6), 81, 3, U::SemCodigo);  // a sow not on record passes no breed
         },
         true, {"1 5 C 6 1 12 A G *"}},
        {"filtro de ciclo",
         [](U& u) {
             u.Filtros(false, 2);
             u.Cobertura(11, 1, dia(5), 1, U::MarcaNao, true, true);
             u.Cobertura(12, 1, dia(6), 2, U::MarcaNao, true, true);
             u.Ocorrencia(1, dia(7), 81, 3, 11);              // her covering's cycle 1
             u.Ocorrencia(1, dia(8), 82, 3, U::SemCodigo);    // the sow's cycle 2
             u.Venda(1, dia(9), 70);
         },
         true, {"1 8 3 - 2 82 A G", "1 6 C 7 2 12 A G", "1 9 V 20 2 70 V x"}},
        {"filtro de sala",
         [](U& u) {
             u.Cobertura(41, 1, dia(-120), 2, U::MarcaNao, true, true);
             u.Parto(1, dia(2), 50, 2, 41, true, false);
             u.Parto(1, dia(3), 51, 2, 41, true, true);
             u.Parto(1, dia(4), 52, 2, 99, true, true);  // no covering on record
         },
         true, {"1 3 P 3 2 51 A L"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        U u;
        granja(u);
        c.eventos(u);
        EXPECT_EQ(texto(c.porDia ? u.UltimosPorDia(dia(0), dia(30)) : u.UltimosAte(dia(30))), c.esperado);
    }
}

// The period's timeline: the eve's rows up to the day before it, its events day by day.
TEST(UltimosEventosMatriz, SituacoesDoPeriodo) {
    U u;
    granja(u);
    u.Cobertura(11, 1, dia(-1), 1, U::MarcaNao, true, true);
    u.Cobertura(12, 1, dia(0), 2, U::MarcaNao, true, true);
    u.Venda(1, dia(3), 70);
    const TSituacoesMatrizes s = u.Situacoes(kBase, kBase.addDays(2));
    EXPECT_EQ(texto(s.EstadosVespera()), (std::vector<std::string>{"1 -1 C 6 1 11 A G *"}));
    EXPECT_EQ(texto(s.EventosOrdenados()), (std::vector<std::string>{"1 0 C 7 2 12 A G"}));
}

TEST(UltimosEventosMatriz, LetrasDaSituacaoEDoEstado) {
    EXPECT_EQ(U::LetraSituacao(QStringLiteral(" A ")), 'A');
    EXPECT_EQ(U::LetraSituacao(QString()), 0);
    EXPECT_EQ(U::LetraSituacao(QStringLiteral("AB")), '?');
    EXPECT_EQ(U::LetraEstado(QStringLiteral("G")), 'G');
    EXPECT_EQ(U::LetraEstado(QStringLiteral("GL")), 0);
}

}  // namespace
