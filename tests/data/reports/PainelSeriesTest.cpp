// The dashboard's monthly series over a small nursery lot and the fixture's sows. Every expected
// value is counted by hand from the rows below.
//
// Nursery lot 10 of farm 1, 2025: 10/01 100 weaned in at 21 days, 600 kg; 25/01 3 deaths; 05/02
//   2 deaths; 21/02 90 sold at 63 days, 2 250 kg; a transfer of 10 from lot 11 to lot 12 in March
//   (kind 'L', lots without a history row); feed 1 200 kg on 31/01 and 800 kg on 20/02; the lot left the nursery on 21/02.
#include "TesteRelatoriosBase.h"
#include "core/app/GlobaisGranja.h"
#include "core/util/Excecoes.h"
#include "data/reports/mrSQLPainel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using P = TmrSQLPainel;
const QDate Inicio(2025, 1, 1), Fim(2025, 12, 31);
const QDate Nasc(2024, 12, 20);

class PainelSeries : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        r.InsereLoteComDatas(10, QStringLiteral("LOTE A"), QStringLiteral("4"), {}, Nasc);
        r.InsereLoteComDatas(11, QStringLiteral("LOTE B"), QStringLiteral("4"), {}, Nasc);
        r.InsereLoteComDatas(12, QStringLiteral("LOTE C"), QStringLiteral("4"), {}, Nasc);
        const QString D = QStringLiteral("D"), O = QStringLiteral("O"), V = QStringLiteral("V"), L = QStringLiteral("L");
        grava({10, 4, D, QDate(2025, 1, 10), 100, Nasc, 0, 0, 0, 0, 0, {}, 0, 600});
        grava({10, 4, O, QDate(2025, 1, 25), -3, Nasc});
        grava({10, 4, O, QDate(2025, 2, 5), -2, Nasc});
        grava({10, 4, V, QDate(2025, 2, 21), -90, Nasc, 0, 0, 0, 0, 0, QStringLiteral("N"), 0, 2250});
        const int saida = grava({11, 4, L, QDate(2025, 3, 3), -10, Nasc, 0, 0, 12, 0, 0, {}, 0, 100});
        grava({12, 4, L, QDate(2025, 3, 3), 10, Nasc, saida, 0, 11, 0, 0, {}, 0, 100});
        racao(QDate(2025, 1, 31), 1200);
        racao(QDate(2025, 2, 20), 800);
        r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada, dtSaida) "
                                 "VALUES (10, 1, 10, 4, '2025-01-10', '2025-02-21')"));
    }
    void racao(const QDate& dia, double kg) {
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, dtLancamento, flTipoLancamento, qtRacao, "
                                 "cdLote, cdFase) VALUES (%1, 1, '%2', 'U', %3, 10, 4)")
                      .arg(++m_racao)
                      .arg(dia.toString(Qt::ISODate))
                      .arg(-kg));
    }
    // The column by month of the open query.
    std::map<int, double> porMes(const char* coluna) {
        std::map<int, double> m;
        for (q.First(); !q.Eof(); q.Next()) {
            EXPECT_EQ(q.FieldByName(QStringLiteral("Ano")).AsInteger(), 2025);
            m[int(q.FieldByName(QStringLiteral("Periodo")).AsInteger())] = q.FieldByName(QString::fromLatin1(coluna)).AsFloat();
        }
        return m;
    }
    int m_racao = 9000;
};

TEST_F(PainelSeries, DesempenhoDaFasePorMovimentoOuLoteFechado) {
    P::RetornaPainelDesempenhoFase(q, 4, false, 12, 0, Inicio, Fim);
    // transfers between lots stay out of the movements' mode; deaths are never exits
    EXPECT_EQ(porMes("TotalEntrada"), (std::map<int, double>{{1, 100}, {2, 0}}));
    EXPECT_EQ(porMes("TotalSaida"), (std::map<int, double>{{1, 0}, {2, 90}}));
    EXPECT_EQ(porMes("TotalPesoSaida"), (std::map<int, double>{{1, 0}, {2, 2250}}));
    EXPECT_EQ(porMes("SomaIdadeSaida"), (std::map<int, double>{{1, 0}, {2, 63 * 90}}));
    EXPECT_EQ(porMes("SomaIdadeEntrada"), (std::map<int, double>{{1, 21 * 100}, {2, 0}}));
    EXPECT_EQ(porMes("PesoMedioSaida"), (std::map<int, double>{{1, 0}, {2, 25}}));
    // closed lots: the lot's whole stay by its exit date, transfers included
    P::RetornaPainelDesempenhoFase(q, 4, true, 12, 0, Inicio, Fim);
    EXPECT_EQ(porMes("TotalEntrada"), (std::map<int, double>{{2, 100}}));
    EXPECT_EQ(porMes("IdadeMediaSaida"), (std::map<int, double>{{2, 63}}));
    EXPECT_NEAR(porMes("GPD")[2], (25.0 - 6.0) / (63 - 21), 1e-9);
    // the period number keeps its month only
    P::RetornaPainelDesempenhoFase(q, 4, false, 12, 2, Inicio, Fim);
    EXPECT_EQ(porMes("TotalSaida"), (std::map<int, double>{{2, 90}}));
}

TEST_F(PainelSeries, MortalidadeDaFase) {
    P::RetornaPainelMortalidadeFase(q, {}, 4, false, 12, 0, Inicio, Fim);
    EXPECT_EQ(porMes("TotalMortos"), (std::map<int, double>{{1, 3}, {2, 2}}));
    EXPECT_EQ(porMes("PercMortalidade"), (std::map<int, double>{{1, 3}, {2, 0}}));
    P::RetornaPainelMortalidadeFase(q, QStringLiteral("   "), 4, true, 12, 0, Inicio, Fim);
    EXPECT_EQ(porMes("PercMortalidade"), (std::map<int, double>{{2, 5}}));
}

TEST_F(PainelSeries, ConversaoAlimentar) {
    // a purchase of feed booked on the phase is no feed eaten
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, dtLancamento, flTipoLancamento, qtRacao, "
                             "cdLote, cdFase) VALUES (9900, 1, '2025-01-15', 'C', 5000, 10, 4)"));
    P::RetornaPainelConversaoAlimentar(q, 4, false, 12, 0, Inicio, Fim);
    // Each month gained what left less what came in and what the stock grew by, the stock weighed
    // from the lot's entry weight (6 kg at 21 days) and the model farm's growth curve since: 97 pigs
    // of 42 days at the end of January, 5 of 70 days at the end of February.
    const auto peso = [&](int dias) { return PesoLoteModelo(6, 21, dias); };
    const double janeiro = 97 * peso(42) - 600, fevereiro = 2250 + 5 * peso(70) - 97 * peso(42);
    ASSERT_GT(janeiro, 0);
    const auto conv = porMes("Conversao");
    EXPECT_NEAR(conv.at(1), 1200 / janeiro, 1e-9);
    EXPECT_NEAR(conv.at(2), 800 / fevereiro, 1e-9);
    EXPECT_EQ(porMes("QtdeRacao"), (std::map<int, double>{{1, 1200}, {2, 800}}));
    P::RetornaPainelConversaoAlimentar(q, 4, true, 12, 0, Inicio, Fim);
    EXPECT_EQ(porMes("Ganho"), (std::map<int, double>{{2, 1650}}));
    EXPECT_NEAR(porMes("Conversao")[2], 2000.0 / 1650, 1e-9);
}

TEST_F(PainelSeries, MortalidadeDaMaternidadeLimitadaA100) {
    const int m = r.InsereMatriz(QStringLiteral("S9"), QDate(2024, 10, 1));
    const int c = r.InsereCobertura(m, 1, QDate(2024, 11, 1));
    const int parto = r.InserePartos(m, c, 1, QDate(2025, 2, 23), 5);
    r.InsereDesmame(m, c, 1, QDate(2025, 3, 16), 0);
    r.Executa(QStringLiteral("UPDATE OR INSERT INTO ECONMORTESPARTOS (cdParto, Mortes) VALUES (%1, 9) MATCHING (cdParto)").arg(parto));
    P::RetornaPainelMortalidadeMaternidade(q, 12, 0, Inicio, Fim);
    EXPECT_EQ(porMes("QdeMorteMater"), (std::map<int, double>{{3, 9}}));
    EXPECT_EQ(porMes("PercMorteMater"), (std::map<int, double>{{3, 100}}));
}

TEST_F(PainelSeries, DesmamadosPorLeitegada) {
    const auto desmame = [&](const QString& id, const QDate& dia, int desmamados) {
        const int m = r.InsereMatriz(id, dia.addDays(-200));
        const int c = r.InsereCobertura(m, 1, dia.addDays(-135));
        r.InserePartos(m, c, 1, dia.addDays(-21), desmamados + 1);
        r.InsereDesmame(m, c, 1, dia, desmamados);
    };
    desmame(QStringLiteral("D1"), QDate(2025, 5, 5), 11);
    desmame(QStringLiteral("D2"), QDate(2025, 5, 20), 10);
    desmame(QStringLiteral("D3"), QDate(2025, 7, 10), 12);
    P::RetornaPainelDesmamados(q, {}, 12, 0, Inicio, Fim);
    EXPECT_EQ(porMes("MediaDesmamados"), (std::map<int, double>{{5, 10.5}, {7, 12}}));
    EXPECT_EQ(porMes("NPartos"), (std::map<int, double>{{5, 2}, {7, 1}}));
    EXPECT_EQ(porMes("MediaVivos"), (std::map<int, double>{{5, 11.5}, {7, 13}}));
}

TEST_F(PainelSeries, TaxaDeParicaoPelaDataPrevista) {
    ContextoGranja.DiasGestacao_R = 114;
    P::RetornaPainelTaxaParicao(q, {}, 12, 0, QDate(2024, 1, 1), QDate(2024, 12, 31));
    for (q.First(); !q.Eof(); q.Next()) {
        // periods without a farrowing are left out; the rate is the farrowings over the coverings
        EXPECT_GT(q.FieldByName(QStringLiteral("Partos")).AsInteger(), 0);
        EXPECT_NEAR(q.FieldByName(QStringLiteral("TaxaParicao")).AsFloat(),
                    100.0 * double(q.FieldByName(QStringLiteral("Partos")).AsInteger()) / double(q.FieldByName(QStringLiteral("Coberturas")).AsInteger()),
                    1e-9);
    }
    q.First();
    ASSERT_FALSE(q.IsEmpty());
    // sow 101's covering of 20/02 and sow 102's of 25/02 are due in June; both farrowed
    std::map<int, std::pair<qint64, qint64>> m;
    for (q.First(); !q.Eof(); q.Next())
        m[int(q.FieldByName(QStringLiteral("Periodo")).AsInteger())] = {q.FieldByName(QStringLiteral("Partos")).AsInteger(),
                                                                        q.FieldByName(QStringLiteral("Coberturas")).AsInteger()};
    EXPECT_EQ(m[6], std::make_pair(qint64(2), qint64(2)));
}


// ---- the reproduction and maternity series over the herd fixture's 2024 -------------------
//
// Farm 1 in 2024 (tests/support/RebanhoTeste.h), with the weights this fixture adds:
//   farrowings (not a nurse's): M1 14/06 12 alive (1,5 kg each, litter 18 kg), M2 18/06 10 alive
//     (1,4 kg, litter 14 kg), M1 23/11 13 alive (1,5 kg, litter 19,5 kg); M2's nurse farrowing
//     of 09/07 (0 alive) is a nurse's;
//   final weanings: M1 05/07 9 (54 kg, its movement at 21 days), M2 09/07 10 (65 kg, 21 days),
//     M2's nurse litter 30/07 8 (48 kg, no weaning movement), M1 14/12 12 (78 kg, 21 days);
//     M2 weaned 2 piglets early on 02/07 (10 kg, at 14 days);
//   one piglet of M1's first litter died on 20/06;
//   coverings: M1 20/02, M2 25/02, M3 01/02 (never farrowed), M1 10/07 (back on heat) and
//     01/08, M2's nurse covering 09/07.
// Farm 2: sow 201 farrowed 9 alive on 05/06/2024 (no weaning).
class PainelSeries2024 : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        ContextoGranja.DiasGestacao_R = 114;
        pesoParto(r.PartoM1C1, 1.5, 18);
        pesoParto(r.PartoM2C1, 1.4, 14);
        pesoParto(r.PartoM1C2, 1.5, 19.5);
        pesoDesmame(r.DesmM1C1, QDate(2024, 7, 5), 9, 54, QDate(2024, 6, 14));
        pesoDesmame(r.DesmM2C1, QDate(2024, 7, 9), 10, 65, QDate(2024, 6, 18));
        pesoDesmame(r.DesmM2Ama, QDate(2024, 7, 30), 8, 48, {});
        pesoDesmame(r.DesmM1C2, QDate(2024, 12, 14), 12, 78, QDate(2024, 11, 23));
        const int parcial = r.InsereDesmame(r.M2, r.CobM2C1, 1, QDate(2024, 7, 2), 2, true);
        r.Executa(QStringLiteral("UPDATE emrDesmame SET PesoLeitegada = 10 WHERE cdDesmame = %1").arg(parcial));
        const int c201 = r.InsereCobertura(r.M201, 1, QDate(2024, 2, 10));
        r.InserePartos(r.M201, c201, 1, QDate(2024, 6, 5), 9);
    }
    void pesoParto(int parto, double medio, double leitegada) {
        r.Executa(QStringLiteral("UPDATE emrParto SET PesoMedioNascimento = %1, PesoLeitegada = %2 WHERE cdParto = %3")
                      .arg(medio)
                      .arg(leitegada)
                      .arg(parto));
    }
    // The weaning's weight and, when the litter's birth is given, its weaning movement.
    void pesoDesmame(int desmame, const QDate& dia, int desmamados, double peso, const QDate& nascimento) {
        QString mov = QStringLiteral("NULL");
        if (nascimento.isValid()) {
            const int m = r.InsereMovDesmame(desmame, dia, desmamados);
            r.Executa(QStringLiteral("UPDATE emrMovAnimais SET dtNascimento = '%1' WHERE cdMovAnimais = %2").arg(nascimento.toString(Qt::ISODate)).arg(m));
            mov = QString::number(m);
        }
        r.Executa(QStringLiteral("UPDATE emrDesmame SET PesoLeitegada = %1, cdMovAnimais = %2 WHERE cdDesmame = %3").arg(peso).arg(mov).arg(desmame));
    }
    // Column -> value for each period of the open query (every row of 2024).
    std::map<int, std::map<std::string, double>> linhas(std::initializer_list<const char*> colunas) {
        std::map<int, std::map<std::string, double>> m;
        for (q.First(); !q.Eof(); q.Next()) {
            EXPECT_EQ(q.FieldByName(QStringLiteral("Ano")).AsInteger(), 2024);
            auto& l = m[int(q.FieldByName(QStringLiteral("Periodo")).AsInteger())];
            for (const char* c : colunas) l[c] = q.FieldByName(QString::fromLatin1(c)).AsFloat();
        }
        return m;
    }
    // The dashboard's value of the whole period: the first column's sum over the second's.
    double razao(const char* a, const char* b) {
        double x = 0, y = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            x += q.FieldByName(QString::fromLatin1(a)).AsFloat();
            y += q.FieldByName(QString::fromLatin1(b)).AsFloat();
        }
        return y == 0 ? 0 : x / y;
    }
    using L = std::map<int, std::map<std::string, double>>;
    const QDate De{2024, 1, 1}, Ate{2024, 12, 31};
};

TEST_F(PainelSeries2024, PartosPorMesUmaVezCadaSemAAma) {
    P::RetornaPainelPartos(q, {}, {}, QStringLiteral("V"), 12, 0, De, Ate);
    EXPECT_EQ(linhas({"TotalPartos", "TotalVivos", "Media"}),
              (L{{6, {{"TotalPartos", 2}, {"TotalVivos", 22}, {"Media", 11}}}, {11, {{"TotalPartos", 1}, {"TotalVivos", 13}, {"Media", 13}}}}));
    EXPECT_DOUBLE_EQ(razao("TotalVivos", "TotalPartos"), 35.0 / 3);
    // the detail kind: four means per litter
    P::RetornaPainelPartos(q, {}, QStringLiteral(" 901 "), QStringLiteral("D"), 12, 0, De, Ate);
    EXPECT_EQ(linhas({"MediaVivo", "MediaNatimorto"}), (L{{6, {{"MediaVivo", 11}, {"MediaNatimorto", 0}}}, {11, {{"MediaVivo", 13}, {"MediaNatimorto", 0}}}}));
    // another covering employee, or a farrowing employee nobody recorded: nothing
    P::RetornaPainelPartos(q, {}, QStringLiteral("902"), QStringLiteral("V"), 12, 0, De, Ate);
    EXPECT_TRUE(q.IsEmpty());
    P::RetornaPainelPartos(q, QStringLiteral("901"), QStringLiteral("   "), QStringLiteral("T"), 12, 0, De, Ate);
    EXPECT_TRUE(q.IsEmpty());
    // every farm: farm 2's June farrowing joins
    EscolheGranja(QStringLiteral("0"));
    P::RetornaPainelPartos(q, {}, {}, QStringLiteral("V"), 12, 0, De, Ate);
    EXPECT_EQ(linhas({"TotalPartos", "TotalVivos"}), (L{{6, {{"TotalPartos", 3}, {"TotalVivos", 31}}}, {11, {{"TotalPartos", 1}, {"TotalVivos", 13}}}}));
}

TEST_F(PainelSeries2024, NumeroETipoDePeriodo) {
    // June alone of the months; the quarters, and the second alone
    P::RetornaPainelPartos(q, {}, {}, QStringLiteral("V"), 12, 6, De, Ate);
    EXPECT_EQ(linhas({"TotalPartos"}), (L{{6, {{"TotalPartos", 2}}}}));
    P::RetornaPainelPartos(q, {}, {}, QStringLiteral("V"), 4, 0, De, Ate);
    EXPECT_EQ(linhas({"TotalPartos", "TotalVivos"}), (L{{2, {{"TotalPartos", 2}, {"TotalVivos", 22}}}, {4, {{"TotalPartos", 1}, {"TotalVivos", 13}}}}));
    P::RetornaPainelPartos(q, {}, {}, QStringLiteral("V"), 4, 2, De, Ate);
    EXPECT_EQ(linhas({"TotalPartos"}), (L{{2, {{"TotalPartos", 2}}}}));
    P::RetornaPainelPartos(q, {}, {}, QStringLiteral("V"), 1, 0, De, Ate);
    EXPECT_EQ(linhas({"TotalPartos"}), (L{{2024, {{"TotalPartos", 3}}}}));
}

TEST_F(PainelSeries2024, SemanasLotesEPeriodosForaDoAnoRecusados) {
    q.Close();
    q.SQL().clear();
    const std::vector<std::pair<int, int>> recusados{{53, 0}, {99, 0}, {5, 0}, {0, 0}, {12, 13}, {4, -1}};
    for (const auto& [k, n] : recusados) {
        SCOPED_TRACE(std::to_string(k) + "/" + std::to_string(n));
        EXPECT_THROW(P::RetornaPainelPartos(q, {}, {}, QStringLiteral("V"), k, n, De, Ate), EvdErro);
        EXPECT_THROW(P::RetornaPainelDesmamados(q, {}, k, n, De, Ate), EvdErro);
        EXPECT_THROW(P::RetornaPainelConversaoAlimentar(q, 4, false, k, n, De, Ate), EvdErro);
        EXPECT_FALSE(q.Active());
        EXPECT_TRUE(q.SQL().isEmpty()) << "nothing written before the refusal";
    }
    try {
        P::RetornaPainelMortalidadeMaternidade(q, 53, 0, De, Ate);
        ADD_FAILURE();
    } catch (const EvdErro& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("meses"))) << e.Mensagem().toStdString();
    }
    // an employee code is a code: anything else is refused, not written into the statement
    EXPECT_THROW(P::RetornaPainelPartos(q, QStringLiteral("1 OR 1=1"), {}, QStringLiteral("V"), 12, 0, De, Ate), EvdErro);
    EXPECT_THROW(P::RetornaPainelPartos(q, {}, {}, QStringLiteral("X"), 12, 0, De, Ate), EvdErro);
}

TEST_F(PainelSeries2024, TaxaDeParicaoSoDosMesesComParto) {
    // due (+114 days): M3's 01/02 on 25/05 (never farrowed: no May row), M1's and M2's of
    // February in June, M1's of 10/07 and 01/08 in November (one farrowed); the nurse's left out
    P::RetornaPainelTaxaParicao(q, {}, 12, 0, De, Ate);
    EXPECT_EQ(linhas({"Partos", "Coberturas", "TaxaParicao"}),
              (L{{6, {{"Partos", 2}, {"Coberturas", 2}, {"TaxaParicao", 100}}}, {11, {{"Partos", 1}, {"Coberturas", 2}, {"TaxaParicao", 50}}}}));
    EXPECT_DOUBLE_EQ(100 * razao("Partos", "Coberturas"), 75);
    // a goal with decimals goes in as a plain number
    ContextoGranja.DiasGestacao_R = 114.5;
    P::RetornaPainelTaxaParicao(q, {}, 12, 0, De, Ate);
    EXPECT_EQ(linhas({"Partos"}).size(), 2u);
}

TEST_F(PainelSeries2024, PesoAoNascer) {
    P::RetornaPainelPesoNascimento(q, {}, 12, 0, De, Ate);
    const L l = linhas({"PesoTotalLeitegada", "TotalVivos", "Media"});
    ASSERT_EQ(l.size(), 2u);
    EXPECT_DOUBLE_EQ(l.at(6).at("PesoTotalLeitegada"), 32);
    EXPECT_DOUBLE_EQ(l.at(6).at("Media"), 32.0 / 22);
    EXPECT_DOUBLE_EQ(l.at(11).at("Media"), 1.5);
    EXPECT_DOUBLE_EQ(razao("PesoTotalLeitegada", "TotalVivos"), 51.5 / 35);
}

TEST_F(PainelSeries2024, DesmamadosComOsParciais) {
    // July: 9 + 10 + the nurse's 8 + M2's 2 weaned early, over the two litters that are not a
    // nurse's (the nurse's 0 alive counted among the born alive)
    P::RetornaPainelDesmamados(q, {}, 12, 0, De, Ate);
    EXPECT_EQ(linhas({"NPartos", "NVivos", "Desmamados", "Parciais", "NDesmamados", "MediaDesmamados"}),
              (L{{7, {{"NPartos", 2}, {"NVivos", 22}, {"Desmamados", 27}, {"Parciais", 2}, {"NDesmamados", 29}, {"MediaDesmamados", 14.5}}},
                 {12, {{"NPartos", 1}, {"NVivos", 13}, {"Desmamados", 12}, {"Parciais", 0}, {"NDesmamados", 12}, {"MediaDesmamados", 12}}}}));
    EXPECT_DOUBLE_EQ(razao("NDesmamados", "NPartos"), 41.0 / 3);
}

TEST_F(PainelSeries2024, PesoIdadeEGanhoAoDesmame) {
    P::RetornaPainelPesoDesmame(q, 12, 0, De, Ate);
    const L l = linhas({"TotalDesmamados", "SomaIdadeDesmame2", "TotalPesoLeitegada", "PesoTotalNascimento", "TotalNascidos",
                        "IdadeMediaDesm", "PesoMedioDesm", "GPD"});
    ASSERT_EQ(l.size(), 2u);
    // July: ages 21 × 9 + 21 × 10 (the nurse's weaning has no movement, so no age) + the
    // early 2 at 14 days; weights 54 + 65 + 48 + 10; birth 1,5 × 12 + 1,4 × 10
    const auto& jul = l.at(7);
    EXPECT_EQ(jul.at("TotalDesmamados"), 29);
    EXPECT_EQ(jul.at("SomaIdadeDesmame2"), 427);
    EXPECT_EQ(jul.at("TotalPesoLeitegada"), 177);
    EXPECT_NEAR(jul.at("PesoTotalNascimento"), 32, 1e-9);
    EXPECT_EQ(jul.at("TotalNascidos"), 22);
    EXPECT_NEAR(jul.at("IdadeMediaDesm"), 427.0 / 29, 1e-9);
    EXPECT_NEAR(jul.at("GPD"), (177.0 / 29 - 32.0 / 22) / (427.0 / 29), 1e-9);
    const auto& dez = l.at(12);
    EXPECT_EQ(dez.at("SomaIdadeDesmame2"), 252);
    EXPECT_NEAR(dez.at("PesoMedioDesm"), 6.5, 1e-9);
    EXPECT_NEAR(dez.at("GPD"), (6.5 - 1.5) / 21, 1e-9);
    // the dashboard's period values of charts 14, 15 and 16
    EXPECT_NEAR(razao("TotalPesoLeitegada", "TotalDesmamados"), 255.0 / 41, 1e-9);
    EXPECT_NEAR(razao("SomaIdadeDesmame2", "TotalDesmamados"), 679.0 / 41, 1e-9);
    EXPECT_NEAR(razao("PesoTotalNascimento", "TotalNascidos"), 51.5 / 35, 1e-9);
}

TEST_F(PainelSeries2024, MortalidadeNaMaternidade) {
    // July: M1's piglet over the piglets at risk 12 + 10 + 0 (no recorded gifts); a litter
    // weaned in September with none alive has no percentage
    const int m = r.InsereMatriz(QStringLiteral("S8"), QDate(2024, 3, 1));
    const int c = r.InsereCobertura(m, 1, QDate(2024, 4, 1));
    r.InserePartos(m, c, 1, QDate(2024, 8, 24), 0);
    r.InsereDesmame(m, c, 1, QDate(2024, 9, 14), 0);
    P::RetornaPainelMortalidadeMaternidade(q, 12, 0, De, Ate);
    std::map<int, QVariant> perc;
    for (q.First(); !q.Eof(); q.Next()) perc[int(q.FieldByName(QStringLiteral("Periodo")).AsInteger())] = q.FieldByName(QStringLiteral("PercMorteMater")).Value();
    ASSERT_EQ(perc.size(), 3u);
    EXPECT_NEAR(perc.at(7).toDouble(), 100.0 / 22, 1e-9);
    EXPECT_TRUE(perc.at(9).isNull());
    EXPECT_EQ(perc.at(12).toDouble(), 0);
    EXPECT_NEAR(100 * razao("QdeMorteMater", "TotalVivos"), 100.0 / 35, 1e-9);
}

}  // namespace
