// The dashboard's monthly series over a small nursery lot and the fixture's sows. Every expected
// value is counted by hand from the rows below.
//
// Nursery lot 10 of farm 1, 2025: 10/01 100 weaned in at 21 days, 600 kg; 25/01 3 deaths; 05/02
//   2 deaths; 21/02 90 sold at 63 days, 2 250 kg; a transfer of 10 from lot 11 to lot 12 in March
//   (kind 'L', lots without a history row); feed 1 200 kg on 31/01 and 800 kg on 20/02; the lot left the nursery on 21/02.
#include "TesteRelatoriosBase.h"
#include "core/app/GlobaisGranja.h"
#include "data/reports/mrSQLPainel.h"

#include <gtest/gtest.h>

#include <map>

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
    P::RetornaPainelConversaoAlimentar(q, 4, false, 12, 0, Inicio, Fim);
    // January gained nothing by exits: no conversion; February's exits against February's feed
    const auto conv = porMes("Conversao");
    EXPECT_EQ(conv.at(1), 0);
    EXPECT_NEAR(conv.at(2), 800.0 / 2250, 1e-9);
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

}  // namespace
