// Farrowings, weaned and kilograms weaned per sow and year and the non-productive days of the
// analysis centre, over the eighteen-month farm (support/GranjaDezoitoMeses.h). The whole-year
// figures are those the performance indices give for the same year, worked by hand there:
// farm 1, 01/07/2025-30/06/2026, 15 farrowings, 178 piglets weaned by 16 weanings, a cycle of
// 115 days of gestation, 21 of lactation and 204 / 15 = 13,6 non-productive days.
#include "support/GranjaDezoitoMeses.h"

#include "core/util/Excecoes.h"
#include "data/reports/mrSQLGraficosProdutividade.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using G = TmrSQLGraficosProdutividade;

class GraficosProdutividade : public TGranjaDezoitoMeses {
protected:
    // The centre's recomputation for the year: the days, the sows' daily stock and the index tables.
    void prepara(const QString& granja) {
        abreIndices(granja, 0);
        resultado.Close();
    }
    double em(const char* coluna) { return g.FieldByName(QString::fromLatin1(coluna)).Value().toDouble(); }
    // Descricao -> column, row by row.
    std::map<std::string, double> porDescricao(const char* coluna) {
        std::map<std::string, double> m;
        for (g.First(); !g.Eof(); g.Next())
            m[g.FieldByName(QStringLiteral("Descricao")).AsString().trimmed().toStdString()] = em(coluna);
        return m;
    }
    void classeCiclo(int codigo, int de, int ate, const char* texto) {
        r.Executa(QStringLiteral("INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('CCO', %1, %2, %3, '%4')")
                      .arg(codigo)
                      .arg(de)
                      .arg(ate)
                      .arg(QString::fromLatin1(texto)));
    }
    static TFiltro componente(int n) { return TFiltro{1, {}, QString::number(n)}; }

    TvdQuery g{&r.Conexao()};
    TvdQuery aux{&r.Conexao()};
    static constexpr double kCiclo = 115 + 21 + 13.6;
};

TEST_F(GraficosProdutividade, OAnoInteiroIgualAoDosIndices) {
    abreIndices(QStringLiteral("1"), 0);
    const double desmamadosIndices = valor("DesmamadosFemeaAno"), dnpIndices = valor("MediaDNP");
    resultado.Close();
    G::RetornaGraficoPartosFemeaAno(g, aux, kInicio, kFim, 0, 1, {});
    ASSERT_EQ(g.RecordCount(), 1);
    EXPECT_NEAR(em("PartosFemeaAno"), 365.25 / kCiclo, 1e-9);
    EXPECT_NEAR(em("DesmamadosFemeaAno"), 178 / 16.0 * 365.25 / kCiclo, 1e-9);
    EXPECT_NEAR(em("DesmamadosFemeaAno"), desmamadosIndices, 1e-9);
    // every litter weaned at 6 kg a piglet
    EXPECT_NEAR(em("KgDesmamadosFemeaAno"), 6 * 178 / 16.0 * 365.25 / kCiclo, 1e-6);
    EXPECT_NEAR(em("VivosFemeaAno"), 171 / 15.0 * 365.25 / kCiclo, 1e-9);
    // the DNP graph adds up to the days the performance report shows
    G::RetornaGraficoDNP(g, aux, kInicio, kFim, 0, 1, {});
    ASSERT_EQ(g.RecordCount(), 1);
    EXPECT_EQ(em("SomaDNP"), 204);
    EXPECT_EQ(em("TotalDNP"), 15);
    EXPECT_NEAR(em("MediaDNP"), dnpIndices, 1e-9);
    EXPECT_NEAR(em("MediaDNP"), 13.6, 1e-9);
}

TEST_F(GraficosProdutividade, DNPPorComponenteDoMaiorParaOMenor) {
    prepara(QStringLiteral("1"));
    G::RetornaGraficoDNP(g, aux, kInicio, kFim, 0, 4, {});
    // weaning to covering 79, C's abortion 71 days after her covering, B's return to heat 21,
    // C idle 16 between her abortion and her next covering, B culled 9 days after weaning,
    // D dead 8 days after weaning; none of the other three
    struct L {
        int ordem;
        std::string nome;
        double dias;
    };
    const std::vector<L> esperado{{5, "IDC", 79},          {4, "Aborto", 71},        {3, "Rep. de cio", 21},
                                  {9, "Paradas", 16},      {8, "Descarte vazia", 9}, {6, "Morte vazia", 8}};
    ASSERT_EQ(g.RecordCount(), 9);
    double soma = 0;
    g.First();
    for (const L& l : esperado) {
        SCOPED_TRACE(l.nome);
        EXPECT_EQ(g.FieldByName(QStringLiteral("Ordem")).AsInteger(), l.ordem);
        EXPECT_EQ(g.FieldByName(QStringLiteral("Descricao")).AsString().trimmed().toStdString(), l.nome);
        EXPECT_EQ(em("TotalDNP"), l.dias);
        EXPECT_NEAR(em("MediaDNP"), l.dias / 15, 1e-9);
        EXPECT_NEAR(em("PercDNP"), 100 * l.dias / 204, 1e-9);
        soma += em("TotalDNP");
        g.Next();
    }
    for (; !g.Eof(); g.Next()) EXPECT_EQ(em("TotalDNP"), 0) << g.FieldByName(QStringLiteral("Descricao")).AsString().toStdString();
    EXPECT_EQ(soma, 204);
}

TEST_F(GraficosProdutividade, ComponenteEscolhidoNoTipo) {
    prepara(QStringLiteral("1"));
    // the IDC alone: its days in the other groupings, its row alone by component
    G::RetornaGraficoDNP(g, aux, kInicio, kFim, 0, 1, {componente(5)});
    EXPECT_EQ(em("SomaDNP"), 79);
    EXPECT_NEAR(em("MediaDNP"), 79 / 15.0, 1e-9);
    G::RetornaGraficoDNP(g, aux, kInicio, kFim, 0, 4, {componente(5)});
    ASSERT_EQ(g.RecordCount(), 1);
    EXPECT_EQ(g.FieldByName(QStringLiteral("Ordem")).AsInteger(), 5);
    G::RetornaGraficoDNP(g, aux, kInicio, kFim, 0, 100, {componente(5)});
    // the sows by their weaning-to-covering days, most first: A 15, E, F, G, H 10 ...
    ASSERT_FALSE(g.IsEmpty());
    EXPECT_EQ(g.FieldByName(QStringLiteral("Descricao")).AsString().trimmed(), QStringLiteral("1001"));
    EXPECT_EQ(em("SomaDNP"), 15);
    double soma = 0;
    for (g.First(); !g.Eof(); g.Next()) soma += em("SomaDNP");
    EXPECT_EQ(soma, 79);
}

TEST_F(GraficosProdutividade, PorCicloRacaEGranja) {
    prepara(QStringLiteral("0"));
    EscolheGranja(QStringLiteral("0"));
    // every farm: one row per farm, its name and code
    G::RetornaGraficoPartosFemeaAno(g, aux, kInicio, kFim, 0, 99, {});
    std::map<int, std::string> granjas;
    for (g.First(); !g.Eof(); g.Next())
        granjas[int(g.FieldByName(QStringLiteral("Ordem")).AsInteger())] = g.FieldByName(QStringLiteral("Descricao")).AsString().trimmed().toStdString();
    EXPECT_EQ(granjas.size(), 3u);
    EXPECT_TRUE(granjas.count(1) && granjas.count(2) && granjas.count(150));
    // one breed in the herd
    G::RetornaGraficoPartosFemeaAno(g, aux, kInicio, kFim, 0, 3, {});
    ASSERT_EQ(g.RecordCount(), 1);
    EXPECT_EQ(g.FieldByName(QStringLiteral("Descricao")).AsString().trimmed(), QStringLiteral("LANDRACE TESTE"));
    // cycle by cycle, numbers only, in order
    G::RetornaGraficoPartosFemeaAno(g, aux, kInicio, kFim, 0, 2, {});
    ASSERT_FALSE(g.IsEmpty());
    int anterior = 0;
    for (g.First(); !g.Eof(); g.Next()) {
        const int ciclo = int(g.FieldByName(QStringLiteral("Ordem")).AsInteger());
        EXPECT_GT(ciclo, anterior);
        EXPECT_LE(ciclo, 31);
        anterior = ciclo;
    }
}

TEST_F(GraficosProdutividade, CiclosPorFaixas) {
    prepara(QStringLiteral("1"));
    // without any class every cycle is "Não identificado"
    r.Executa(QStringLiteral("DELETE FROM evdConfigIntervalo WHERE tipo = 'CCO'"));
    G::RetornaGraficoDNP(g, aux, kInicio, kFim, 0, 2, {}, 0, true);
    ASSERT_EQ(g.RecordCount(), 1);
    EXPECT_EQ(g.FieldByName(QStringLiteral("Ordem")).AsInteger(), 9999);
    EXPECT_EQ(g.FieldByName(QStringLiteral("Descricao")).AsString().trimmed(), QStringLiteral("Não identificado"));
    EXPECT_EQ(em("SomaDNP"), 204);
    classeCiclo(1, 1, 1, "Primeiro");
    classeCiclo(2, 2, 31, "Demais");
    G::RetornaGraficoDNP(g, aux, kInicio, kFim, 0, 2, {}, 0, true);
    const auto dias = porDescricao("SomaDNP");
    ASSERT_EQ(dias.size(), 2u);
    EXPECT_EQ(dias.at("Primeiro") + dias.at("Demais"), 204);
    G::RetornaGraficoPartosFemeaAno(g, aux, kInicio, kFim, 0, 2, {}, 0, true);
    const auto partos = porDescricao("PartosFemeaAno");
    EXPECT_TRUE(partos.count("Primeiro") || partos.count("Demais"));
}

TEST_F(GraficosProdutividade, PorPeriodoEPeriodoEscolhido) {
    prepara(QStringLiteral("1"));
    // DNP by quarter: the farrowings of the year by quarter (7, 2 and 6, none in Jul-Sep) and
    // the quarters' days adding up to the year's
    G::RetornaGraficoDNP(g, aux, kInicio, kFim, 4, 0, {});
    std::map<std::string, double> partos;
    double dias = 0;
    for (g.First(); !g.Eof(); g.Next()) {
        partos[std::to_string(g.FieldByName(QStringLiteral("Ano")).AsInteger()) + "/" +
               std::to_string(g.FieldByName(QStringLiteral("Periodo")).AsInteger())] = em("TotalDNP");
        dias += em("SomaDNP");
    }
    EXPECT_EQ(partos, (std::map<std::string, double>{{"2025/3", 0}, {"2025/4", 7}, {"2026/1", 2}, {"2026/2", 6}}));
    EXPECT_EQ(dias, 204);
    // a quarter chosen on the period graph: the grouped graphs count only that quarter's events,
    // the same as its bar (each quarter falls in one year here)
    std::map<int, std::pair<double, double>> porTrimestre;
    for (g.First(); !g.Eof(); g.Next())
        porTrimestre[int(g.FieldByName(QStringLiteral("Periodo")).AsInteger())] = {em("SomaDNP"), em("TotalDNP")};
    G::RetornaGraficoPartosFemeaAno(g, aux, kInicio, kFim, 4, 0, {});
    std::map<int, double> partosFemeaAno;
    for (g.First(); !g.Eof(); g.Next()) partosFemeaAno[int(g.FieldByName(QStringLiteral("Periodo")).AsInteger())] = em("PartosFemeaAno");
    for (int trimestre = 1; trimestre <= 4; ++trimestre) {
        SCOPED_TRACE(trimestre);
        G::RetornaGraficoDNP(g, aux, kInicio, kFim, 4, 1, {}, trimestre);
        const auto [soma, total] = porTrimestre[trimestre];
        if (soma == 0 && total == 0) {
            EXPECT_TRUE(g.IsEmpty());
        } else {
            ASSERT_EQ(g.RecordCount(), 1);
            EXPECT_EQ(em("SomaDNP"), soma);
            EXPECT_EQ(em("TotalDNP"), total);
        }
        // the component grouping under the same quarter adds up to it
        G::RetornaGraficoDNP(g, aux, kInicio, kFim, 4, 4, {}, trimestre);
        double componentes = 0;
        for (g.First(); !g.Eof(); g.Next()) componentes += em("TotalDNP");
        EXPECT_EQ(componentes, soma);
        G::RetornaGraficoPartosFemeaAno(g, aux, kInicio, kFim, 4, 1, {}, trimestre);
        if (partosFemeaAno.count(trimestre)) {
            ASSERT_EQ(g.RecordCount(), 1);
            EXPECT_NEAR(em("PartosFemeaAno"), partosFemeaAno[trimestre], 1e-9);
        } else {
            EXPECT_TRUE(g.IsEmpty());
        }
    }
    EXPECT_EQ(porTrimestre[4].second, 7);
}

TEST_F(GraficosProdutividade, CadaTrimestreIgualAosIndicesDoTrimestre) {
    prepara(QStringLiteral("1"));
    // each quarter's bar is what the performance report gives over that quarter's dates
    G::RetornaGraficoPartosFemeaAno(g, aux, kInicio, kFim, 4, 0, {});
    std::map<std::pair<int, int>, std::pair<double, double>> barras;
    for (g.First(); !g.Eof(); g.Next())
        barras[{int(g.FieldByName(QStringLiteral("Ano")).AsInteger()), int(g.FieldByName(QStringLiteral("Periodo")).AsInteger())}] = {
            em("PartosFemeaAno"), em("DesmamadosFemeaAno")};
    ASSERT_FALSE(barras.empty());
    for (const auto& [chave, valores] : barras) {
        const auto [ano, trimestre] = chave;
        SCOPED_TRACE(std::to_string(ano) + "/" + std::to_string(trimestre));
        const QDate de(ano, 3 * trimestre - 2, 1), ate = de.addMonths(3).addDays(-1);
        TmrSQLIndicesDesempenho::PreparaTabelasIndices(q, mrSQLFirebird.getFormatedDate(de), mrSQLFirebird.getFormatedDate(ate), false);
        TmrSQLIndicesDesempenho::RetornaIndicesDesempenho(resultado, q, de, ate, 0, false, false, false, true, false, {}, {}, {}, {}, {}, {},
                                                          {}, {}, {});
        EXPECT_NEAR(valores.first, valor("PartosFemeaAno"), 1e-9);
        EXPECT_NEAR(valores.second, valor("DesmamadosFemeaAno"), 1e-9);
        resultado.Close();
    }
}

TEST_F(GraficosProdutividade, SemanasELotesRecusados) {
    prepara(QStringLiteral("1"));
    for (int k : {53, 99}) {
        SCOPED_TRACE(k);
        EXPECT_THROW(G::RetornaGraficoPartosFemeaAno(g, aux, kInicio, kFim, k, 0, {}), EvdErro);
        EXPECT_THROW(G::RetornaGraficoDNP(g, aux, kInicio, kFim, k, 0, {}), EvdErro);
        EXPECT_THROW(G::RetornaGraficoDNP(g, aux, kInicio, kFim, k, 2, {}, 3), EvdErro);
        EXPECT_FALSE(g.Active());
    }
    EXPECT_THROW(G::RetornaGraficoDNP(g, aux, kInicio, kFim, 12, 7, {}), EvdErro);
    EXPECT_THROW(G::RetornaGraficoDNP(g, aux, kInicio, kFim, 4, 2, {}, 5), EvdErro);
    // without a period asked for, the grouped graphs run whatever the period buttons say
    G::RetornaGraficoDNP(g, aux, kInicio, kFim, 53, 1, {});
    EXPECT_EQ(em("SomaDNP"), 204);
}

TEST_F(GraficosProdutividade, GranjaSemDesmamadoNaoApareceEPeriodoFuturoNao) {
    prepara(QStringLiteral("1"));
    // farm 1 by month up to the end of the data: no month after today, none without weaned piglets
    G::RetornaGraficoPartosFemeaAno(g, aux, kInicio, QDate::currentDate().addYears(2), 12, 0, {});
    for (g.First(); !g.Eof(); g.Next()) {
        const QDate mes(int(g.FieldByName(QStringLiteral("Ano")).AsInteger()), int(g.FieldByName(QStringLiteral("Periodo")).AsInteger()), 1);
        EXPECT_LE(mes, QDate::currentDate());
        EXPECT_GT(em("DesmamadosFemeaAno"), 0);
    }
}

}  // namespace
