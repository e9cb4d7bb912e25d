// The graphs of the growing-pig phases over a small nursery: two lots, a hospital lot, deaths
// with and without a cause, feed launches and a days table with the farm's weeks and batches.
// Every expected value is counted by hand from the rows below.
//
// Nursery (phase 4) of farm 1, 2024:
//   lot 10 "LOTE A": 10/01 weaned in, 100 at 21 days, 600 kg; 25/01 3 deaths (cause 950, 36 days);
//     05/02 2 deaths without cause (47 days); 21/02 90 sold at 63 days, 2 250 kg.
//     Feed 1 200 kg on 31/01 and 800 kg on 20/02.
//   lot 11 "LOTE B": 02/04 50 bought at 28 days, 350 kg; 16/04 4 moved into the hospital lot -1
//     (40 kg); 06/05 20 moved between rooms (300 kg); 20/05 1 death (cause 950, 76 days).
//     Feed 500 kg on 10/04; the hospital lot 100 kg on 20/04.
// Weeks of the days table: 10/01 w2, 25/01 w4, 05/02 w6, 21/02 w8, 02/04 w14, 20/05 w21;
// batches: 10/01 b1, 25/01 and 05/02 b2, 21/02 b3, 02/04 b5, 20/05 b7.
#include "DatasGraficosTeste.h"
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "core/util/Excecoes.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLDesempenhoFase.h"
#include "data/reports/mrSQLGraficosLoteFase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace {

using G = TmrSQLGraficosLoteFase;
using namespace ConvencoesGraficos;
using TPeriodo = std::pair<int, int>;
using TValores = std::tuple<int, int, int>;  // entries, exits, deaths

const QDate Inicio(2024, 1, 1), Fim(2024, 6, 30);
const QDate Nasc10(2023, 12, 20), Nasc11(2024, 3, 5);
constexpr int Causa = 950;

class GraficosLoteFase : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        ContextoGranja.flHospital = QStringLiteral("N");
        ContextoGranja.flNome4 = QStringLiteral("H");
        r.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa) VALUES (950, 'DIARREIA')"));
        r.InsereLoteComDatas(10, QStringLiteral("LOTE A"), QStringLiteral("4"), {}, Nasc10);
        r.InsereLoteComDatas(11, QStringLiteral("LOTE B"), QStringLiteral("4"), {}, Nasc11);
        r.InsereLoteComDatas(-1, QStringLiteral("HOSPITAL"), QStringLiteral("H"));
        r.InsereSala(71, 4);
        r.InsereSala(72, 4);
        const QString D = QStringLiteral("D"), O = QStringLiteral("O"), V = QStringLiteral("V"), C = QStringLiteral("C"),
                      L = QStringLiteral("L"), S = QStringLiteral("S");
        grava({10, 4, D, QDate(2024, 1, 10), 100, Nasc10, 0, 0, 0, 0, 0, {}, 0, 600});
        grava({10, 4, O, QDate(2024, 1, 25), -3, Nasc10, 0, 0, 0, 0, 0, {}, 0, 0, 1, Causa});
        grava({10, 4, O, QDate(2024, 2, 5), -2, Nasc10});
        grava({10, 4, V, QDate(2024, 2, 21), -90, Nasc10, 0, 0, 0, 0, 0, QStringLiteral("N"), 0, 2250});
        grava({11, 4, C, QDate(2024, 4, 2), 50, Nasc11, 0, 0, 0, 0, 0, {}, 0, 350});
        const int saida = grava({11, 4, L, QDate(2024, 4, 16), -4, Nasc11, 0, 0, -1, 0, 0, {}, 0, 40});
        grava({-1, 4, L, QDate(2024, 4, 16), 4, Nasc11, saida, 0, 11, 0, 0, {}, 0, 40});
        const int sala = grava({11, 4, S, QDate(2024, 5, 6), -20, Nasc11, 0, 0, 11, 71, 72, {}, 0, 300});
        grava({11, 4, S, QDate(2024, 5, 6), 20, Nasc11, sala, 0, 11, 72, 71, {}, 0, 300});
        grava({11, 4, O, QDate(2024, 5, 20), -1, Nasc11, 0, 0, 0, 0, 0, {}, 0, 0, 1, Causa});
        racao(10, QDate(2024, 1, 31), 1200);
        racao(10, QDate(2024, 2, 20), 800);
        racao(11, QDate(2024, 4, 10), 500);
        racao(-1, QDate(2024, 4, 20), 100);
        PreencheDatasAno(r, 2024);
    }

    void racao(int lote, const QDate& dia, double kg) {
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, dtLancamento, flTipoLancamento, qtRacao, "
                                 "cdLote, cdFase) VALUES (%1, 1, '%2', 'U', %3, %4, 4)")
                      .arg(++m_racao)
                      .arg(dia.toString(Qt::ISODate))
                      .arg(-kg)
                      .arg(lote));
    }
    // The lot left the nursery on the day (its history row).
    void saiDaFase(int lote, const QDate& entrada, const QDate& saida) {
        r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada, dtSaida) "
                                 "VALUES (%1, 1, %2, 4, '%3', '%4')")
                      .arg(lote)
                      .arg(lote)
                      .arg(entrada.toString(Qt::ISODate), saida.toString(Qt::ISODate)));
    }

    // Entries, exits and deaths of the performance series by (year, period).
    std::map<TPeriodo, TValores> desempenho(int tipo, const TFiltros& filtros = {}, bool sairam = false, bool hospital = false) {
        G::RetornaGraficoDesempenhoFase(q, tipo, Inicio, Fim, 4, filtros, sairam, hospital);
        std::map<TPeriodo, TValores> m;
        for (; !q.Eof(); q.Next())
            m[{num("Ano"), num("Periodo")}] = {num("TotalEntrada"), num("TotalSaida"), num("TotalMortos")};
        return m;
    }
    // The single row of the performance of one lot over the year.
    void desempenhoDoLote(int lote, bool hospital = false) {
        G::RetornaGraficoDesempenhoFase(q, tpAno, Inicio, Fim, 4, {FiltroCategoria(4, QStringLiteral("M.cdLote"), lote)}, false, hospital);
        ASSERT_FALSE(q.Eof());
    }
    int num(const char* c) { return Coluna(QString::fromLatin1(c)).toInt(); }
    double dbl(const char* c) { return Coluna(QString::fromLatin1(c)).toDouble(); }
    QString txt(const char* c) { return Coluna(QString::fromLatin1(c)).toString().trimmed(); }
    int linhas() {
        int n = 0;
        for (q.First(); !q.Eof(); q.Next()) ++n;
        q.First();
        return n;
    }

    int m_racao = 9000;
};

// ---- performance and the period kinds ---------------------------------------------------------

struct TCasoPeriodo {
    const char* nome;
    int tipo;
    std::map<TPeriodo, TValores> esperado;
};
void PrintTo(const TCasoPeriodo& c, std::ostream* os) { *os << c.nome; }

class PeriodosDesempenho : public GraficosLoteFase, public ::testing::WithParamInterface<TCasoPeriodo> {};

TEST_P(PeriodosDesempenho, SomamPorPeriodoAsContagensFeitasAMao) {
    EXPECT_EQ(desempenho(GetParam().tipo), GetParam().esperado);
}

// Farm without hospital: transfers between lots and rooms are left out, the hospital lot too.
INSTANTIATE_TEST_SUITE_P(
    Tipos, PeriodosDesempenho,
    ::testing::Values(
        TCasoPeriodo{"Mes", tpMes, {{{2024, 1}, {100, 0, 3}}, {{2024, 2}, {0, 90, 2}}, {{2024, 4}, {50, 0, 0}}, {{2024, 5}, {0, 0, 1}}}},
        TCasoPeriodo{"Trimestre", tpTrimestre, {{{2024, 1}, {100, 90, 5}}, {{2024, 2}, {50, 0, 1}}}},
        TCasoPeriodo{"Semestre", tpSemestre, {{{2024, 1}, {150, 90, 6}}}},
        TCasoPeriodo{"Ano", tpAno, {{{2024, 2024}, {150, 90, 6}}}},
        TCasoPeriodo{"Semana",
                     tpSemana,
                     {{{2024, 2}, {100, 0, 0}},
                      {{2024, 4}, {0, 0, 3}},
                      {{2024, 6}, {0, 0, 2}},
                      {{2024, 8}, {0, 90, 0}},
                      {{2024, 14}, {50, 0, 0}},
                      {{2024, 21}, {0, 0, 1}}}},
        TCasoPeriodo{"Grupo",
                     tpGrupo,
                     {{{2024, 1}, {100, 0, 0}}, {{2024, 2}, {0, 0, 5}}, {{2024, 3}, {0, 90, 0}}, {{2024, 5}, {50, 0, 0}}, {{2024, 7}, {0, 0, 1}}}}),
    [](const ::testing::TestParamInfo<TCasoPeriodo>& i) { return std::string(i.param.nome); });

TEST_F(GraficosLoteFase, DesempenhoDoLoteComMortalidadeDiasEGanho) {
    desempenhoDoLote(10);
    EXPECT_EQ(num("TotalEntrada"), 100);
    EXPECT_EQ(num("TotalSaida"), 90);
    EXPECT_EQ(num("TotalMortos"), 5);
    EXPECT_DOUBLE_EQ(dbl("PesoMedioEntrada"), 6);
    EXPECT_DOUBLE_EQ(dbl("PesoMedioSaida"), 25);
    EXPECT_DOUBLE_EQ(dbl("IdadeMediaEntrada"), 21);
    EXPECT_DOUBLE_EQ(dbl("IdadeMediaSaida"), 63);
    EXPECT_DOUBLE_EQ(dbl("PercMortalidade"), 5);
    EXPECT_DOUBLE_EQ(dbl("DiasFase"), 42);
    EXPECT_NEAR(dbl("GPD"), 19.0 / 42, 1e-9);
    EXPECT_EQ(num("ContPeriodo"), 1);

    // lot 11 has no exit on a farm without hospital: no gain, and one day for the phase
    desempenhoDoLote(11);
    EXPECT_EQ(num("TotalSaida"), 0);
    EXPECT_DOUBLE_EQ(dbl("GPD"), 0);
    EXPECT_DOUBLE_EQ(dbl("DiasFase"), 1);
    EXPECT_DOUBLE_EQ(dbl("PercMortalidade"), 2);
}

TEST_F(GraficosLoteFase, TransferenciaParaOHospitalConformeOModoDaGranja) {
    const struct {
        const char* modo;
        bool incluiHospital;
        int saidas, entradasDoAno;
    } casos[] = {
        {"N", false, 0, 150},
        {"U", false, 4, 150},  // an exit of the phase into the farm's hospital
        {"V", false, 4, 150},  // hospital left out of the figures: the same
        {"V", true, 0, 150},   // hospital lots counted: a move between lots of the phase
    };
    for (const auto& c : casos) {
        ContextoGranja.flHospital = QString::fromLatin1(c.modo);
        desempenhoDoLote(11, c.incluiHospital);
        EXPECT_EQ(num("TotalSaida"), c.saidas) << c.modo << c.incluiHospital;
        if (c.incluiHospital) {
            G::RetornaGraficoDesempenhoFase(q, tpAno, Inicio, Fim, 4, {}, false, true);
            EXPECT_EQ(num("TotalEntrada"), c.entradasDoAno) << c.modo;
            EXPECT_EQ(num("TotalSaida"), 90) << c.modo;
        }
    }
}

TEST_F(GraficosLoteFase, FiltroSoDoAnoIgnoradoPelaSerie) {
    // a year with no movement: were it applied, nothing would come
    const TFiltros ano{FiltroAno(QStringLiteral("AD.Data"), tpMes, 2023)};
    EXPECT_EQ(desempenho(tpTrimestre, ano), desempenho(tpTrimestre));
    EXPECT_EQ(desempenho(tpTrimestre).size(), 2u);
}

TEST_F(GraficosLoteFase, LotesQueSairamDatadosPelaSaidaDaFase) {
    saiDaFase(10, QDate(2024, 1, 10), QDate(2024, 2, 21));
    // lot 11 never left: it is not counted
    EXPECT_EQ(desempenho(tpMes, {}, true), (std::map<TPeriodo, TValores>{{{2024, 2}, {100, 90, 5}}}));

    G::RetornaGraficoConversaoAlimentar(q, tpMes, Inicio, Fim, 4, {}, true, false);
    ASSERT_EQ(linhas(), 1);
    EXPECT_DOUBLE_EQ(dbl("TotalRacao"), 2000);
    EXPECT_DOUBLE_EQ(dbl("GanhoPesoTotal"), 2250 - 600);
    EXPECT_NEAR(dbl("Conversao"), 2000.0 / 1650, 1e-9);
}

// ---- feed conversion ---------------------------------------------------------------------------

TEST_F(GraficosLoteFase, ConversaoPorMovimentosContaAsSalasENaoOHospital) {
    G::RetornaGraficoConversaoAlimentar(q, tpTrimestre, Inicio, Fim, 4, {}, false, false);
    ASSERT_EQ(linhas(), 2);
    std::map<int, std::tuple<int, int, double, double>> m;  // quarter -> entries, exits, feed, conversion
    for (; !q.Eof(); q.Next()) m[num("Periodo")] = {num("TotalEntradas"), num("TotalSaidas"), dbl("TotalRacao"), dbl("Conversao")};
    // Each period gained what left less what came in and what its stock grew by, the stock weighed
    // from each lot's entry weight and the model farm's growth curve since (lot 10 born 20/12/2023,
    // weaned in at 6 kg and 21 days; lot 11 born 05/03/2024, bought at 7 kg and 28 days).
    const auto peso = [&](int dias) { return PesoLoteModelo(6, 21, dias); };
    const auto pesoB = [&](int dias) { return PesoLoteModelo(7, 28, dias); };
    // Q1: 2 250 kg out less 600 kg in (the 5 dead came in with their weight too) and the 5 pigs of
    // 102 days left on 31/03: the dashboard's figure for the quarter
    const double estoqueMarco = 5 * peso(102);
    EXPECT_EQ(std::get<0>(m[1]), 100);
    EXPECT_EQ(std::get<1>(m[1]), 90);
    EXPECT_DOUBLE_EQ(std::get<2>(m[1]), 2000);
    EXPECT_NEAR(std::get<3>(m[1]), 2000.0 / (2250 - 600 + estoqueMarco), 1e-9);
    TvdQuery painel(&r.Conexao()), aux(&r.Conexao());
    TmrSQLDesempenhoFase::GeraDesempenhoFase(painel, aux, QStringLiteral("4"), QDate(2024, 1, 1), QDate(2024, 3, 31), false, 0, 0, false);
    EXPECT_NEAR(painel.FieldByName(QStringLiteral("ConvAlimentar")).AsFloat(), std::get<3>(m[1]), 1e-9) << "one conversion for one lot";
    // Q2: the room transfer is 20 in and 20 out (300 kg each way; the performance leaves it out);
    // the hospital's feed is left out: 500 kg over 300 kg out less 650 kg in, and a stock grown
    // from the 5 of March to lot 10's 5 of 193 days and lot 11's 45 of 117 days (the hospital lot's
    // 4 stay out with its movements)
    EXPECT_EQ(std::get<0>(m[2]), 70);
    EXPECT_EQ(std::get<1>(m[2]), 20);
    EXPECT_DOUBLE_EQ(std::get<2>(m[2]), 500);
    EXPECT_NEAR(std::get<3>(m[2]), 500.0 / (300 - 650 + 5 * peso(193) + 45 * pesoB(117) - estoqueMarco), 1e-9);

    // April: no exit, but the lots grew (lot 10 to 132 days, lot 11's 46 bought at 28 days to 56)
    G::RetornaGraficoConversaoAlimentar(q, tpMes, Inicio, Fim, 4, {}, false, false);
    bool abril = false;
    for (; !q.Eof(); q.Next())
        if (num("Periodo") == 4) {
            abril = true;
            EXPECT_EQ(num("TotalSaidas"), 0);
            EXPECT_DOUBLE_EQ(dbl("TotalRacao"), 500);
            EXPECT_NEAR(dbl("Conversao"), 500.0 / (5 * peso(132) + 46 * pesoB(56) - estoqueMarco - 350), 1e-9);
        }
    EXPECT_TRUE(abril);

    // one hospital per phase, counted: the hospital lot's feed joins the quarter's, and the
    // moves between lots are no entries or exits
    ContextoGranja.flHospital = QStringLiteral("V");
    G::RetornaGraficoConversaoAlimentar(q, tpTrimestre, Inicio, Fim, 4, {}, false, true);
    ASSERT_EQ(linhas(), 2);
    q.Next();
    EXPECT_DOUBLE_EQ(dbl("TotalRacao"), 600);
    EXPECT_EQ(num("TotalEntradas"), 70);
    EXPECT_EQ(num("TotalSaidas"), 20);
}

// Every farm's conversion by movements counts the stock's projected weight, whatever its integrator.
TEST_F(GraficosLoteFase, ConversaoComEstoqueProjetado) {
    // the farm's growth curve: 10 kg from birth, 50 kg from 100 days (weekly rows only, no daily gains)
    r.Executa(QStringLiteral("INSERT INTO emrTabelaCrescimento (cdTabelaCrescimento, cdEmpresa, Dias, Peso) VALUES (9001, 1, 0, 10)"));
    r.Executa(QStringLiteral("INSERT INTO emrTabelaCrescimento (cdTabelaCrescimento, cdEmpresa, Dias, Peso) VALUES (9002, 1, 100, 50)"));
    G::RetornaGraficoConversaoAlimentar(q, tpTrimestre, Inicio, Fim, 4, {}, false, false);
    ASSERT_EQ(linhas(), 2);
    // Q1: nothing in stock on 31/12/2023; on 31/03 the 5 left in lot 10 are 102 days old: weaned
    // in at 6 kg and 21 days (10 kg on the curve), they weigh 6 + 50 - 10 = 46 kg
    EXPECT_EQ(num("Periodo"), 1);
    EXPECT_EQ(Coluna(QStringLiteral("DataInicialEstoque")).toDate(), QDate(2024, 1, 1));
    EXPECT_EQ(Coluna(QStringLiteral("DataFinalEstoque")).toDate(), QDate(2024, 3, 31));
    EXPECT_DOUBLE_EQ(dbl("PesoEstimadoSaldoI"), 0);
    EXPECT_DOUBLE_EQ(dbl("PesoEstimadoSaldoF"), 5 * 46);
    EXPECT_DOUBLE_EQ(dbl("GanhoPesoTotal"), 2250 + 5 * 46 - 600);
    EXPECT_NEAR(dbl("Conversao"), 2000.0 / (2250 + 5 * 46 - 600), 1e-9);
    // Q2 starts from that stock: lot 10's 5 and on 30/06 lot 10's 5 and lot 11's 45 (bought at 7 kg
    // and 28 days, 117 days old: 7 + 40 kg); the hospital lot's 4 stay out, as its movements and its
    // feed do
    q.Next();
    EXPECT_DOUBLE_EQ(dbl("PesoEstimadoSaldoI"), 5 * 46);
    EXPECT_DOUBLE_EQ(dbl("PesoEstimadoSaldoF"), 5 * 46 + 45 * 47);
    // with the hospital counted, its 4 join the stock, weighed at day 0 of the curve (10 kg): the
    // lot has no mean birth date
    G::RetornaGraficoConversaoAlimentar(q, tpTrimestre, Inicio, Fim, 4, {}, false, true);
    q.Next();
    EXPECT_DOUBLE_EQ(dbl("PesoEstimadoSaldoF"), 5 * 46 + 45 * 47 + 4 * 10);
}

// ---- mean stock and lot balances ---------------------------------------------------------------

TEST_F(GraficosLoteFase, EstoqueMedioSemDiasFuturosNemPeriodosVazios) {
    const QDate hoje = QDate::currentDate();
    RecriaTabelaTemp(QStringLiteral("EstoqueLeitaoFase"));
    AcrescentaDia(r, hoje.addDays(1), 1, hoje.year() + 1, 1);
    AcrescentaDia(r, hoje.addDays(2), 1, hoje.year() + 1, 1);
    const QString t = RetornaTabelaTemp(QStringLiteral("EstoqueLeitaoFase"));
    const std::tuple<int, QDate, int> estoque[] = {
        {4, QDate(2024, 1, 10), 100}, {4, QDate(2024, 1, 11), 97}, {4, QDate(2024, 3, 1), 40},
        {5, QDate(2024, 2, 1), 500},   // another phase
        {4, hoje.addDays(1), 1000}, {4, hoje.addDays(2), 1000},  // after today
    };
    int ordem = 0;
    for (const auto& [fase, dia, qt] : estoque)
        r.Executa(QStringLiteral("INSERT INTO %1 (cdFase, ordem, dtMovimentacao, qtOperacao, qtEstoque) VALUES (%2, %3, '%4', 0, %5)")
                      .arg(t)
                      .arg(fase)
                      .arg(++ordem)
                      .arg(dia.toString(Qt::ISODate))
                      .arg(qt));
    G::RetornaGraficoEstoqueMedioLeitoes(q, tpMes, Inicio, hoje.addDays(5), 4, {});
    std::map<TPeriodo, double> m;
    for (; !q.Eof(); q.Next()) m[{num("Ano"), num("Periodo")}] = dbl("EstoqueMedioLeitao");
    EXPECT_EQ(m, (std::map<TPeriodo, double>{{{2024, 1}, 98.5}, {{2024, 3}, 40}}));
}

TEST_F(GraficosLoteFase, SaldoDosLotesComIdadeDaSegundaSituacao) {
    ContextoGranja.flHospital = QStringLiteral("U");
    // lot 12 is in rearing with part still in the nursery: its age comes from the second date
    r.InsereLoteComDatas(12, QStringLiteral("LOTE C"), QStringLiteral("5"), QStringLiteral("4"), QDate(2023, 11, 1), QDate(2024, 1, 1));
    grava({12, 4, QStringLiteral("C"), QDate(2024, 1, 20), 30, QDate(2024, 1, 1)});
    G::RetornaGraficoSaldoLotes(q, 4, QDate(2024, 2, 10));
    std::map<int, std::pair<int, int>> m;  // lot -> balance, age
    for (; !q.Eof(); q.Next()) m[num("cdLote")] = {num("SaldoLote"), num("Idade")};
    EXPECT_EQ(m, (std::map<int, std::pair<int, int>>{{10, {95, 52}}, {12, {30, 40}}}));

    // on 20/04 five stay in lot 10, and the farm's hospital lot is no lot of the phase
    G::RetornaGraficoSaldoLotes(q, 4, QDate(2024, 4, 20));
    m.clear();
    for (; !q.Eof(); q.Next()) m[num("cdLote")] = {num("SaldoLote"), num("Idade")};
    EXPECT_EQ(m.count(-1), 0u);
    EXPECT_EQ(m.at(11).first, 46);
    EXPECT_EQ(m.at(10).first, 5);
}

TEST_F(GraficosLoteFase, SaldoDeTodasAsGranjasUmaLinhaPorGranja) {
    r.InsereLote(20, QStringLiteral("4"), {}, 2);
    grava({20, 4, QStringLiteral("C"), QDate(2024, 1, 5), 70, QDate(2023, 12, 1), 0, 0, 0, 0, 0, {}, 0, 0, 2});
    EscolheGranja(QStringLiteral("0"));
    G::RetornaGraficoSaldoLotes(q, 4, QDate(2024, 2, 10));
    ASSERT_EQ(linhas(), 2);
    EXPECT_EQ(txt("DESCRICAO"), QStringLiteral("GRANJA 1"));
    EXPECT_EQ(num("SaldoLote"), 95);
    q.Next();
    EXPECT_EQ(txt("DESCRICAO"), QStringLiteral("GRANJA 2"));
    EXPECT_EQ(num("SaldoLote"), 70);
}

// ---- distributions -----------------------------------------------------------------------------

class DistribuicaoLoteFase : public GraficosLoteFase {
protected:
    // Descricao, Quantidade and PercDistrib (hundredths) of the distribution, in the order it came.
    std::vector<std::tuple<QString, int, int>> distribui(int categoria, const QString& direcao, const TFiltros& filtros = {},
                                                            int tipo = tpAno, int periodo = 0, bool classes = false, int fase = 4) {
        G::RetornaGraficoDistribuicaoMovimentacao(q, aux, Inicio, Fim, filtros, periodo, tipo, categoria, fase, classes, false, false,
                                                  direcao);
        std::vector<std::tuple<QString, int, int>> v;
        for (; !q.Eof(); q.Next()) {
            EXPECT_EQ(txt("nmLegenda"), QStringLiteral("legenda"));
            v.emplace_back(Coluna(QStringLiteral("Descricao")).isNull() ? QStringLiteral("<nulo>") : txt("Descricao"), num("Quantidade"),
                           qRound(dbl("PercDistrib") * 100));
        }
        return v;
    }
    void classe(const char* tipo, int codigo, int de, int ate, const char* nome) {
        r.Executa(QStringLiteral("INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('%1', %2, %3, %4, '%5')")
                      .arg(QLatin1String(tipo))
                      .arg(codigo)
                      .arg(de)
                      .arg(ate)
                      .arg(QString::fromUtf8(nome)));
    }
    TvdQuery aux{&r.Conexao()};
};
using TLinhas = std::vector<std::tuple<QString, int, int>>;

TEST_F(DistribuicaoLoteFase, TipoDeMovimentoDasEntradasESaidas) {
    EXPECT_EQ(distribui(1, QStringLiteral("E")),
              (TLinhas{{QStringLiteral("Desmame"), 100, 6666}, {QStringLiteral("Compra"), 50, 3333}}));
    // no hospital: only the sale leaves the phase
    EXPECT_EQ(distribui(1, QStringLiteral("S")), (TLinhas{{QStringLiteral("Venda - Normal"), 90, 10000}}));
    // one hospital for the farm: the move into it is an exit, named by the farm's term
    ContextoGranja.flHospital = QStringLiteral("U");
    EXPECT_EQ(distribui(1, QStringLiteral("S")),
              (TLinhas{{QStringLiteral("Venda - Normal"), 90, 9574}, {QStringLiteral("Hospital"), 4, 425}}));
    // a sale of an unknown kind
    grava({11, 4, QStringLiteral("V"), QDate(2024, 5, 25), -2, Nasc11, 0, 0, 0, 0, 0, QStringLiteral("Z"), 0, 6000});
    ContextoGranja.flHospital = QStringLiteral("N");
    EXPECT_EQ(distribui(1, QStringLiteral("S")),
              (TLinhas{{QStringLiteral("Venda - Normal"), 90, 9782}, {QStringLiteral("Não Identificado"), 2, 217}}));
}

TEST_F(DistribuicaoLoteFase, IdadeEPesoComClassesOuValores) {
    EXPECT_EQ(distribui(2, QStringLiteral("E")), (TLinhas{{QStringLiteral("21"), 100, 6666}, {QStringLiteral("28"), 50, 3333}}));
    // entries take the classes of the previous phase's exits
    classe("IS3", 1, 0, 25, "Até 25 dias");
    classe("IS4", 1, 0, 30, "Não usar");
    EXPECT_EQ(distribui(2, QStringLiteral("E"), {}, tpAno, 0, true),
              (TLinhas{{QStringLiteral("Até 25 dias"), 100, 6666}, {QStringLiteral("Não identificado"), 50, 3333}}));
    // weights: 600/100 and 350/50; an entry without weight forms its own group
    EXPECT_EQ(distribui(3, QStringLiteral("E")), (TLinhas{{QStringLiteral("6"), 100, 6666}, {QStringLiteral("7"), 50, 3333}}));
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET Peso = NULL WHERE cdLote = 11 AND flTipo = 'C'"));
    const TLinhas pesos = distribui(3, QStringLiteral("E"));
    ASSERT_EQ(pesos.size(), 2u);
    EXPECT_TRUE(std::find(pesos.begin(), pesos.end(), std::make_tuple(QStringLiteral("<nulo>"), 50, 3333)) != pesos.end());
}

TEST_F(DistribuicaoLoteFase, LoteComMortesEGranja) {
    G::RetornaGraficoDistribuicaoMovimentacao(q, aux, Inicio, Fim, {}, 0, tpAno, 4, 4, false, false, false, QStringLiteral("S"));
    std::map<int, std::tuple<QString, int, int, double>> m;  // lot -> name, exits, deaths, mortality
    for (; !q.Eof(); q.Next()) m[num("Ordem")] = {txt("Descricao"), num("TotalSaida"), num("TotalMortos"), dbl("PercMortalidade")};
    EXPECT_EQ(m, (std::map<int, std::tuple<QString, int, int, double>>{{10, {QStringLiteral("LOTE A"), 90, 5, 5}},
                                                                        {11, {QStringLiteral("LOTE B"), 0, 1, 2}}}));
    EscolheGranja(QStringLiteral("0"));
    G::RetornaGraficoDistribuicaoMovimentacao(q, aux, Inicio, Fim, {}, 0, tpAno, 99, 4, false, false, false, QStringLiteral("S"));
    ASSERT_EQ(linhas(), 1);
    EXPECT_EQ(txt("Descricao"), QStringLiteral("GRANJA 1"));
    EXPECT_EQ(num("Ordem"), 1);
    EXPECT_EQ(num("TotalMortos"), 6);
}

TEST_F(DistribuicaoLoteFase, FiltroDoAnoEPeriodoEscolhido) {
    // the grouped graph applies the year filter
    EXPECT_TRUE(distribui(1, QStringLiteral("E"), {FiltroAno(QStringLiteral("AD.Data"), tpTrimestre, 2023)}, tpTrimestre).empty());
    EXPECT_EQ(distribui(1, QStringLiteral("E"), {FiltroAno(QStringLiteral("AD.Data"), tpTrimestre, 2024)}, tpTrimestre).size(), 2u);
    // quarter 2 chosen: only the purchase
    EXPECT_EQ(distribui(1, QStringLiteral("E"), {}, tpTrimestre, 2), (TLinhas{{QStringLiteral("Compra"), 50, 10000}}));
    // with years the period number adds nothing (a condition "year = 3" would empty it)
    EXPECT_EQ(distribui(1, QStringLiteral("E"), {}, tpAno, 3).size(), 2u);
    // no movement of the rearing phase in the range
    EXPECT_TRUE(distribui(1, QStringLiteral("E"), {}, tpAno, 0, false, 5).empty());
    EXPECT_THROW(distribui(7, QStringLiteral("E")), EvdErro);
}

TEST_F(DistribuicaoLoteFase, MortesPorCausaEIdade) {
    G::RetornaGraficoMortalidadeCausaIdade(q, aux, Inicio, Fim, {}, 0, tpAno, 4, 1, false, 0, false, false);
    ASSERT_EQ(linhas(), 2);
    EXPECT_EQ(txt("Descricao"), QStringLiteral("DIARREIA"));
    EXPECT_EQ(num("Quantidade"), 4);
    EXPECT_EQ(num("Total"), 6);
    EXPECT_DOUBLE_EQ(dbl("PercMorte"), 66.66);
    q.Next();
    EXPECT_TRUE(Coluna(QStringLiteral("Descricao")).isNull());  // deaths without cause
    EXPECT_EQ(num("Quantidade"), 2);

    G::RetornaGraficoMortalidadeCausaIdade(q, aux, Inicio, Fim, {}, 0, tpAno, 4, 2, false, 0, false, false);
    std::map<int, int> idades;
    for (; !q.Eof(); q.Next()) idades[num("OrdemIdade")] = num("Quantidade");
    EXPECT_EQ(idades, (std::map<int, int>{{36, 3}, {47, 2}, {76, 1}}));

    classe("IM4", 1, 0, 40, "Até 40 dias");
    classe("IM4", 2, 41, 60, "41 a 60 dias");
    G::RetornaGraficoMortalidadeCausaIdade(q, aux, Inicio, Fim, {}, 0, tpAno, 4, 2, true, 0, false, false);
    std::map<QString, int> classes;
    for (; !q.Eof(); q.Next()) classes[txt("Descricao")] = num("Quantidade");
    EXPECT_EQ(classes, (std::map<QString, int>{{QStringLiteral("Até 40 dias"), 3}, {QStringLiteral("41 a 60 dias"), 2},
                                               {QStringLiteral("Não identificado"), 1}}));

    // no death of the rearing phase in the range
    G::RetornaGraficoMortalidadeCausaIdade(q, aux, Inicio, Fim, {}, 0, tpAno, 5, 1, false, 0, false, false);
    EXPECT_TRUE(q.Eof());
}

TEST_F(DistribuicaoLoteFase, CausaPorIdadeNaTabelaDeCruzamento) {
    classe("IM4", 1, 0, 40, "Até 40 dias");
    classe("IM4", 2, 41, 60, "41 a 60 dias");
    classe("IM4", 3, 61, 100, "Acima de 60 dias");
    G::RetornaGraficoMortalidadeCausaIdade(q, aux, Inicio, Fim, {}, 0, tpAno, 4, 3, false, 3, false, false);
    Abre(QStringLiteral("SELECT * FROM ") + RetornaTabelaTemp(QStringLiteral("DadosCruzamentos3")) + QStringLiteral(" ORDER BY cdTituloColuna"));
    std::vector<std::tuple<QString, QString, int, int, int, int>> v;  // cause, column, column order, deaths, total, %
    for (; !q.Eof(); q.Next())
        v.emplace_back(Coluna(QStringLiteral("nmVariavel")).isNull() ? QStringLiteral("<nulo>") : txt("nmVariavel"), txt("nmTituloColuna"),
                       num("cdTituloColuna"), num("Quantidade"), num("Total"), num("PercMorte"));
    // 3/6 = 50 %, 2/6 = 33.33 %, 1/6 = 16.66 % (the table keeps whole percentages)
    EXPECT_EQ(v, (std::vector<std::tuple<QString, QString, int, int, int, int>>{
                     {QStringLiteral("DIARREIA"), QStringLiteral("<= 40"), 1, 3, 6, 50},
                     {QStringLiteral("<nulo>"), QStringLiteral("41 a 60"), 2, 2, 6, 33},
                     {QStringLiteral("DIARREIA"), QStringLiteral(">= 61"), 3, 1, 6, 17}}));
}

}  // namespace
