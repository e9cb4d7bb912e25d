// The herd's weight gain and feed conversion over plain values: each case sets only what it
// changes, the expected figures worked out by hand beside it.
#include "data/reports/GanhoPesoRebanho.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using E = TEntradaGanhoPeso;

struct CasoGanho {
    const char* nome;
    std::function<void(E&)> monta;
    long double ganho, conversao;
};
void PrintTo(const CasoGanho& c, std::ostream* os) { *os << c.nome; }

E::TEstoque estoque(long double inicial, long double final_) {
    E::TEstoque l;
    l.estoqueInicial = inicial;
    l.estoqueFinal = final_;
    return l;
}
// Goals of every case: sows 230 kg, gilts 140 kg, boars 280 kg; 920 kg of feed.
E base() {
    E e;
    e.pesoMatriz = 230;
    e.pesoLeitoa = 140;
    e.pesoMacho = 280;
    e.flHospital = QStringLiteral("N");
    e.geral.insert(QStringLiteral("ConsumoTotalRacao"), 920);
    return e;
}
// The hospital: 5 -> 7 head, 4 in with 80 kg (20 each), 2 out with 60 kg (30 each): 2 x 25 = 50.
void hospital(E& e, const char* tipo) {
    E::TEstoque h = estoque(5, 7);
    h.entrada = 4;
    h.pesoEntrada = 80;
    h.saida = 2;
    h.pesoSaida = 60;
    e.estoque.insert(99, h);
    e.flHospital = QString::fromLatin1(tipo);
}

class GanhoPesoRebanho : public ::testing::TestWithParam<CasoGanho> {};

TEST_P(GanhoPesoRebanho, CalculadoAMao) {
    E e = base();
    GetParam().monta(e);
    const TGanhoPesoRebanho r = CalculaGanhoPeso(e);
    EXPECT_NEAR(double(r.ganho), double(GetParam().ganho), 1e-9);
    EXPECT_NEAR(double(r.conversao), double(GetParam().conversao), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, GanhoPesoRebanho,
    ::testing::Values(
        CasoGanho{"sem_variacao_nem_vendas", [](E& e) { for (int o : {0, 2, 4, 92, 93}) e.estoque.insert(o, estoque(10, 10)); }, 0, 0},
        // one sow weight of zero: the goal, 2 x 230
        CasoGanho{"peso_matriz_zero_usa_meta",
                  [](E& e) {
                      e.estoque.insert(2, estoque(10, 12));
                      e.geral.insert(QStringLiteral("PesoMatrizCobertura"), 200);
                      e.geral.insert(QStringLiteral("PesoMatrizDesmame"), 240);
                  },
                  460, 2},
        // the three sow weights: (200 + 220 + 240) / 3 = 220, for active and culled sows: 2 x 220
        CasoGanho{"peso_matriz_medio_dos_tres",
                  [](E& e) {
                      e.estoque.insert(2, estoque(10, 11));
                      e.estoque.insert(3, estoque(0, 1));
                      e.geral.insert(QStringLiteral("PesoMatrizCobertura"), 200);
                      e.geral.insert(QStringLiteral("PesoMatrizParto"), 220);
                      e.geral.insert(QStringLiteral("PesoMatrizDesmame"), 240);
                  },
                  440, 920 / 440.0L},
        // gilts 1 x 140, boars -1 x 280, hospital by its mean weight 50: 140 - 280 + 50
        CasoGanho{"hospital_unico_conta", [](E& e) {
                      e.estoque.insert(0, estoque(3, 4));
                      e.estoque.insert(5, estoque(2, 1));
                      e.estoque.insert(1, estoque(0, 0));
                      hospital(e, "U");
                      e.geral.insert(QStringLiteral("PesoTotalAnimaisVendidosRebanho"), 1000);
                  }, 910, 920 / 910.0L},
        CasoGanho{"hospital_por_fase_ignorado", [](E& e) { hospital(e, "V"); }, 0, 0},
        CasoGanho{"sem_hospital_ignorado", [](E& e) { hospital(e, "N"); }, 0, 0},
        // two sows fewer at the end: -460, no conversion
        CasoGanho{"rebanho_mais_leve_conversao_zero", [](E& e) { e.estoque.insert(2, estoque(12, 10)); }, -460, 0},
        // maternity 20 x (1.5 + 6.5) / 2 = 80; nursery 10 x (6 + 24) / 2 = 150; finishing -5 x (25 + 115) / 2 = -350;
        // sales 600, entries 100: 80 + 150 - 350 + 600 - 100
        CasoGanho{"fases_vendas_e_entradas",
                  [](E& e) {
                      e.estoque.insert(92, estoque(100, 120));
                      e.geral.insert(QStringLiteral("PesoMedioNascimento"), 1.5);
                      e.geral.insert(QStringLiteral("PesoMedioDesmame"), 6.5);
                      e.estoque.insert(93, estoque(200, 210));
                      e.fases.insert(3, E::TFase{6, 24, 0, 0});
                      e.estoque.insert(96, estoque(50, 45));
                      e.fases.insert(6, E::TFase{25, 115, 0, 0});
                      e.geral.insert(QStringLiteral("PesoTotalAnimaisVendidosRebanho"), 600);
                      e.pesoEntradaAnimais = 100;
                  },
                  380, 920 / 380.0L},
        // estimated balances: the phases count their estimated weight change (300 - 40), not head x mean weight
        CasoGanho{"saldo_estimado_das_fases",
                  [](E& e) {
                      e.saldoEstimado = true;
                      e.estoque.insert(93, estoque(200, 210));
                      e.fases.insert(3, E::TFase{6, 24, 1000, 1300});
                      e.fases.insert(5, E::TFase{30, 70, 500, 460});
                  },
                  260, 920 / 260.0L}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(ValorOuPadrao, NuloOuInvalidoDaOPadrao) {
    EXPECT_EQ(ValorOuPadrao(QVariant(), 7), 7);
    EXPECT_EQ(ValorOuPadrao(QVariant(QMetaType::fromType<double>()), 3), 3);
    EXPECT_EQ(ValorOuPadrao(QVariant(QStringLiteral("x")), 2), 2);
    EXPECT_EQ(ValorOuPadrao(QVariant(4.5)), 4.5);
}

}  // namespace
