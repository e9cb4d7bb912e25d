// The lot performance table over a small set of lots on a one-site farm, with every expected
// value counted by hand from the rows written here:
//   lot 50, nursery, sold out: 100 weaned in at 21 days with 600 kg on 01/03/2024, 5 deaths,
//     95 sold at 63 days with 2 375 kg on 12/04/2024, 3 000 kg of feed; closed;
//   lot 51, nursery, open: 50 weaned in at 21 days on 01/05/2024;
//   lot 52, nursery, open, in two rooms: 30 in room 1 and 20 in room 2;
//   lot -4, a hospital lot with 3 animals in the nursery.
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "core/util/Excecoes.h"
#include "data/reports/mrSQLDesempenhoFase.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "data/reports/mrSQLIndicesDesempenho.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using TDL = TmrSQLDesempenhoLote;
const QString C = QStringLiteral("C"), D = QStringLiteral("D"), O = QStringLiteral("O"), V = QStringLiteral("V");

class DesempenhoLote : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        ContextoGranja.flHospital = QStringLiteral("V");
        r.InsereLoteComDatas(50, QStringLiteral("L50"), QStringLiteral("F"), {}, QDate(2024, 2, 9));
        r.InsereLoteComDatas(51, QStringLiteral("L51"), QStringLiteral("4"), {}, QDate(2024, 4, 10));
        r.InsereLoteComDatas(52, QStringLiteral("L52"), QStringLiteral("4"), {}, QDate(2024, 4, 10));
        r.InsereLoteComDatas(-4, QStringLiteral("A HOSPITAL"), QStringLiteral("H"), {}, QDate(2024, 4, 10));
        r.InsereSala(1, 4);
        r.InsereSala(2, 4);
        grava({50, 4, D, QDate(2024, 3, 1), 100, QDate(2024, 2, 9), 0, 0, 0, 0, 0, {}, 0, 600});
        grava({50, 4, O, QDate(2024, 3, 15), -5, QDate(2024, 2, 9)});
        grava({50, 4, V, QDate(2024, 4, 12), -95, QDate(2024, 2, 9), 0, 0, 0, 0, 0, QStringLiteral("N"), 0, 2375});
        racao(50, 4, QDate(2024, 3, 20), 1800);
        racao(50, 4, QDate(2024, 4, 5), 1200);
        historico(50, 4, QDate(2024, 3, 1), QDate(2024, 4, 12));
        grava({51, 4, D, QDate(2024, 5, 1), 50, QDate(2024, 4, 10), 0, 0, 0, 0, 0, {}, 0, 300});
        historico(51, 4, QDate(2024, 5, 1), {});
        grava({52, 4, D, QDate(2024, 5, 1), 30, QDate(2024, 4, 10), 0, 0, 0, 1, 0, {}, 0, 180});
        grava({52, 4, D, QDate(2024, 5, 1), 20, QDate(2024, 4, 10), 0, 0, 0, 2, 0, {}, 0, 120});
        historico(52, 4, QDate(2024, 5, 1), {});
        grava({-4, 4, C, QDate(2024, 5, 2), 3, QDate(2024, 4, 10), 0, 0, 0, 0, 0, {}, 0, 20});
    }
    void racao(int lote, int fase, const QDate& dia, double kg) {
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, dtLancamento, flTipoLancamento, qtRacao, "
                                 "cdFase, cdLote) VALUES (%1, 1, %2, 'U', %3, %4, %5)")
                      .arg(++m_racao)
                      .arg(mrSQLFirebird.getFormatedDate(dia))
                      .arg(-kg)
                      .arg(fase)
                      .arg(lote));
    }
    void historico(int lote, int fase, const QDate& entrada, const QDate& saida) {
        r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada, dtSaida) "
                                 "VALUES (%1, 1, %2, %3, %4, %5)")
                      .arg(++m_historico + 900)
                      .arg(lote)
                      .arg(fase)
                      .arg(mrSQLFirebird.getFormatedDate(entrada))
                      .arg(mrSQLFirebird.getFormatedDate(saida)));
    }
    // The nursery's projection settings: age 63, weight 24 kg, discount 5 per 100.
    void comProjecao() { ContextoGranja.conversao.insert(QStringLiteral("C"), TParametrosConversao{63, 24, 5}); }
    void semProjecao() { ContextoGranja.conversao.insert(QStringLiteral("C"), TParametrosConversao{63, 0, 5}); }

    TArgumentosDesempenhoLote porLote(int tipo = 0) const {
        TArgumentosDesempenhoLote a;
        a.Fases = QStringLiteral("4");
        a.Situacao = QStringLiteral("T");
        a.Tipo = tipo;
        a.LimpaTabela = true;
        return a;
    }
    // The rows of a work table, one map of columns per key column value.
    std::map<int, std::map<QString, QVariant>> linhas(const QString& tabela, const QString& chave) {
        Abre(QStringLiteral("SELECT * FROM ") + RetornaTabelaTemp(tabela));
        std::map<int, std::map<QString, QVariant>> m;
        for (; !q.Eof(); q.Next()) {
            std::map<QString, QVariant> linha;
            for (const QString& c : {QStringLiteral("TotalEntradas"), QStringLiteral("TotalSaidas"), QStringLiteral("PercMortalidade"),
                                     QStringLiteral("DiasFase"), QStringLiteral("GPD"), QStringLiteral("ConvAlimentar"),
                                     QStringLiteral("eficiencia"), QStringLiteral("ConvAosXDias"), QStringLiteral("agregacao1"),
                                     QStringLiteral("nmCampoEficiencia"), QStringLiteral("Saldo"), QStringLiteral("TotalRacao"),
                                     QStringLiteral("cdSalaLote"), QStringLiteral("IdadeAtual"), QStringLiteral("PesoAosXDias_PS")})
                linha[c] = Coluna(c);
            m[Coluna(chave).toInt() * (tabela == QLatin1String("DesempenhoLote") ? 10 : 1) +
              (tabela == QLatin1String("DesempenhoLote") ? Coluna(QStringLiteral("cdSalaLote")).toInt() : 0)] = linha;
        }
        return m;
    }
    int m_racao = 0, m_historico = 0;
};

TEST_F(DesempenhoLote, LoteVendidoELoteAbertoComoContadosAMao) {
    comProjecao();
    TDL::GeraDesempenhoLote(q, porLote());
    auto t = linhas(QStringLiteral("DesempenhoLote"), QStringLiteral("cdLote"));
    ASSERT_TRUE(t.count(500) && t.count(510)) << t.size();
    auto& vendido = t[500];
    EXPECT_EQ(vendido[QStringLiteral("TotalEntradas")].toInt(), 100);
    EXPECT_EQ(vendido[QStringLiteral("TotalSaidas")].toInt(), 95);
    EXPECT_NEAR(vendido[QStringLiteral("PercMortalidade")].toDouble(), 5, 1e-9);
    EXPECT_NEAR(vendido[QStringLiteral("DiasFase")].toDouble(), 42, 1e-9);
    EXPECT_NEAR(vendido[QStringLiteral("GPD")].toDouble(), 19.0 / 42, 1e-9);
    EXPECT_NEAR(vendido[QStringLiteral("TotalRacao")].toDouble(), 3000, 1e-9);
    const double conversao = 3000.0 / 1775;
    EXPECT_NEAR(vendido[QStringLiteral("ConvAlimentar")].toDouble(), conversao, 1e-9);
    EXPECT_NEAR(vendido[QStringLiteral("eficiencia")].toDouble(), 95, 1e-9);
    // 25 kg out against the standard 24 kg: one kg over, 0.05 off the conversion per kg
    EXPECT_NEAR(vendido[QStringLiteral("ConvAosXDias")].toDouble(), conversao - 0.05, 1e-9);
    EXPECT_EQ(vendido[QStringLiteral("Saldo")].toInt(), 0);

    auto& aberto = t[510];
    EXPECT_TRUE(aberto[QStringLiteral("eficiencia")].isNull());
    const int idadeHoje = static_cast<int>(QDate(2024, 4, 10).daysTo(QDate::currentDate()));
    EXPECT_NEAR(aberto[QStringLiteral("DiasFase")].toDouble(), idadeHoje - 21, 1e-6);
    EXPECT_NEAR(aberto[QStringLiteral("IdadeAtual")].toDouble(), idadeHoje, 1e-6);
    EXPECT_EQ(aberto[QStringLiteral("Saldo")].toInt(), 50);

    // a position date of today is no position date
    TArgumentosDesempenhoLote hoje = porLote();
    hoje.DataPosicao = QDate::currentDate();
    TDL::GeraDesempenhoLote(q, hoje);
    EXPECT_EQ(linhas(QStringLiteral("DesempenhoLote"), QStringLiteral("cdLote")), t);
}

TEST_F(DesempenhoLote, SemUmaDasMetasDeProjecaoAsColunasFicamNulas) {
    semProjecao();
    TDL::GeraDesempenhoLote(q, porLote());
    auto t = linhas(QStringLiteral("DesempenhoLote"), QStringLiteral("cdLote"));
    ASSERT_TRUE(t.count(500));
    for (const char* c : {"ConvAosXDias", "eficiencia", "agregacao1", "nmCampoEficiencia", "PesoAosXDias_PS"})
        EXPECT_TRUE(t[500][QString::fromLatin1(c)].isNull()) << c;
    EXPECT_NEAR(t[500][QStringLiteral("GPD")].toDouble(), 19.0 / 42, 1e-9);
}

TEST_F(DesempenhoLote, PorSalaUmaLinhaPorSalaSemAgregacao) {
    comProjecao();
    TArgumentosDesempenhoLote a = porLote(3);
    a.Lotes = QStringLiteral("52");
    TDL::GeraDesempenhoLote(q, a);
    auto t = linhas(QStringLiteral("DesempenhoLote"), QStringLiteral("cdLote"));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[521][QStringLiteral("Saldo")].toInt(), 30);
    EXPECT_EQ(t[522][QStringLiteral("Saldo")].toInt(), 20);
    for (auto& [k, linha] : t) EXPECT_TRUE(linha[QStringLiteral("agregacao1")].isNull()) << k;
}

TEST_F(DesempenhoLote, FaseDeTodasAsGranjasSemGrupoEhUmaLinhaDaGranjaZero) {
    EscolheGranja(QStringLiteral("0"));
    TArgumentosDesempenhoLote a = porLote(1);
    a.Situacao = QStringLiteral("L");
    a.DataInicial = QDate(2024, 1, 1);
    a.DataFinal = QDate(2024, 12, 31);
    TDL::GeraDesempenhoLote(q, a);
    Abre(QStringLiteral("SELECT cdEmpresa, TotalEntradas, SaiMorte FROM ") + RetornaTabelaTemp(QStringLiteral("DesempenhoFase")));
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(Coluna(QStringLiteral("cdEmpresa")).toInt(), 0);
    EXPECT_EQ(Coluna(QStringLiteral("TotalEntradas")).toInt(), 100 + 50 + 50);  // the hospital lot stays out
    EXPECT_EQ(Coluna(QStringLiteral("SaiMorte")).toInt(), 5);
    q.Next();
    EXPECT_TRUE(q.Eof());
}

TEST_F(DesempenhoLote, LotesDaFaseComPrevisaoDeixamOsFixosPorUltimo) {
    comProjecao();
    TDL::RetornaLotesFase(q, false, true, false, false, true, 1, 1, {});
    std::vector<int> ordem;
    for (; !q.Eof(); q.Next()) ordem.push_back(Coluna(QStringLiteral("cdLote")).toInt());
    EXPECT_EQ(ordem, (std::vector<int>{51, 52, -4}));
    TDL::RetornaPrevisaoSaidaLotes(q, false, {}, {}, {}, {}, 0, 0);
    ordem.clear();
    for (; !q.Eof(); q.Next()) ordem.push_back(Coluna(QStringLiteral("cdLote")).toInt());
    EXPECT_EQ(ordem.front(), -4);  // by name: "A HOSPITAL" first
}

TEST_F(DesempenhoLote, FichasDaCentralListamOsLotesAbertosDaSelecao) {
    auto lotes = [&](const TOpcoesFichaLoteCompleta& o) {
        TDL::AbreFichaLoteCompleta(q, o);
        QList<int> l;
        for (; !q.Eof(); q.Next()) l << Coluna(QStringLiteral("cdLote")).toInt();
        std::sort(l.begin(), l.end());
        return l;
    };
    TOpcoesFichaLoteCompleta o;
    o.Fases = QStringLiteral("4");
    // lot 50 left the nursery: only the open ones (the fixed hospital lot is not a card's)
    EXPECT_EQ(lotes(o), (QList<int>{51, 52}));
    o.Lotes = QStringLiteral("51,50");
    EXPECT_EQ(lotes(o), QList<int>{51});
    o.Lotes.clear();
    o.TipoFicha = 1;
    TDL::AbreFichaLoteCompleta(q, o);
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_TRUE(q.FindField(QStringLiteral("PesoTotalEstimado")).Existe());  // the forecast columns
}

TEST_F(DesempenhoLote, FichaDoLoteMostraAsSalasOndeEleTemAnimais) {
    ContextoGranja.flLocalizacao = QStringLiteral("L");
    TDL::RetornaFichaLote(q, QStringLiteral("52"), QStringLiteral("4"));
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.Fields(0).AsString().trimmed(), QStringLiteral("Localização:"));
    EXPECT_EQ(q.Fields(1).AsString().trimmed(), QStringLiteral("SALA 1,SALA 2"));
    EXPECT_EQ(Coluna(QStringLiteral("TotalEntradas")).toInt(), 50);

    ContextoGranja.flLocalizacao = QStringLiteral("N");
    TDL::RetornaFichaLote(q, QStringLiteral("50"), QStringLiteral("4"));
    EXPECT_TRUE(Coluna(QStringLiteral("TextoLocalizacao")).isNull());
    EXPECT_EQ(Coluna(QStringLiteral("TotalSaidas")).toInt(), 95);
}

TEST_F(DesempenhoLote, LotesFechadosUmaLinhaPorFasePedida) {
    struct {
        const char* fases;
        std::vector<int> esperadas;
    } const casos[] = {{"35", {3, 5}}, {"", {3, 4, 5, 6}}, {"4", {4}}};
    for (const auto& c : casos) {
        TDL::GeraDesempenhoLotesFechados(q, QString::fromLatin1(c.fases), {}, {}, QDate(2024, 1, 1), QDate(2024, 12, 31));
        std::vector<int> fases;
        std::map<int, int> lotes, entradas;
        for (; !q.Eof(); q.Next()) {
            const int f = Coluna(QStringLiteral("cdFase")).toInt();
            fases.push_back(f);
            lotes[f] = Coluna(QStringLiteral("TotalLotes")).toInt();
            entradas[f] = Coluna(QStringLiteral("TotalEntradas")).toInt();
        }
        EXPECT_EQ(fases, c.esperadas) << c.fases;
        if (lotes.count(4)) {
            EXPECT_EQ(lotes[4], 1) << c.fases;  // only lot 50 left the nursery in the period
            EXPECT_EQ(entradas[4], 100) << c.fases;
        }
    }
    TDL::RetornaDesempenhoLotesFechados(q, QStringLiteral("4"), {}, {}, QDate(2024, 1, 1), QDate(2024, 12, 31));
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(Coluna(QStringLiteral("cdLote")).toInt(), 50);
    q.Next();
    EXPECT_TRUE(q.Eof());
}

// A lot's card counts the animals still in it at their projected weight, beside what left and
// what came in. The farm's growth curve here has weekly rows only: 1.5 kg at birth, 6 kg at 21
// days, 9 at 35, 14 at 49, 20 at 63 and 24 from 70 days on. Worked by hand:
//   lot 54, nursery, partly sold: born 11/05/2024, 100 weaned in on 01/06 at 21 days with 600 kg
//     (6 kg each), 2 deaths on 20/06, 40 sold on 13/07 at 63 days with 880 kg (22 kg each),
//     3 000 kg of feed (1 800 on 15/06, 1 200 on 05/07). On 20/07 the 58 left are 70 days old:
//     6 kg at entry plus the curve's 24 - 6 kg since, 24 kg each, 1 392 kg.
//     Gain 880 + 1 392 - 600 = 1 672 kg; conversion 3 000 / 1 672 = 1.7943 (the exits alone:
//     3 000 / 280 = 10.7). The animals end at (880 + 1 392) / 98 = 23.184 kg and at
//     (63 x 40 + 70 x 58) / 98 = 67.143 days: 17.184 kg gained in 46.143 days, 0.3724 kg a day.
//     To the standard 24 kg (0.05 a kg): 1.7943 + (24 - 23.184) x 0.05 = 1.8351.
//   lot 51, nursery, no exit yet: 50 in on 01/05 at 21 days with 300 kg, 1 050 kg of feed on 20/05;
//     on 12/06 the 50 are 63 days old, 6 + 20 - 6 = 20 kg each, 1 000 kg: gain 700 kg, conversion
//     1 050 / 700 = 1.5, 14 kg in 42 days, 0.3333 kg a day.
TEST_F(DesempenhoLote, LoteComAnimaisContaOPesoProjetadoDoEstoque) {
    comProjecao();
    r.Executa(QStringLiteral("DELETE FROM emrTabelaCrescimento WHERE cdEmpresa = 1"));
    r.Executa(QStringLiteral("DELETE FROM emrTabelaCrescimentoPorDia WHERE cdEmpresa = 1"));
    const std::pair<int, double> curva[] = {{0, 1.5}, {21, 6}, {35, 9}, {49, 14}, {63, 20}, {70, 24}};
    int k = 9100;
    for (const auto& [dias, peso] : curva)
        r.Executa(QStringLiteral("INSERT INTO emrTabelaCrescimento (cdTabelaCrescimento, cdEmpresa, Dias, Peso) VALUES (%1, 1, %2, %3)")
                      .arg(++k)
                      .arg(dias)
                      .arg(peso));
    const QDate nascimento(2024, 5, 11);
    r.InsereLoteComDatas(54, QStringLiteral("L54"), QStringLiteral("4"), {}, nascimento);
    grava({54, 4, D, QDate(2024, 6, 1), 100, nascimento, 0, 0, 0, 0, 0, {}, 0, 600});
    grava({54, 4, O, QDate(2024, 6, 20), -2, nascimento});
    grava({54, 4, V, QDate(2024, 7, 13), -40, nascimento, 0, 0, 0, 0, 0, QStringLiteral("N"), 0, 880});
    racao(54, 4, QDate(2024, 6, 15), 1800);
    racao(54, 4, QDate(2024, 7, 5), 1200);
    historico(54, 4, QDate(2024, 6, 1), {});
    racao(51, 4, QDate(2024, 5, 20), 1050);

    struct Caso {
        int lote;
        QDate dia;
        int saldo;
        double estoque, conversao, ganho, gpd;
    } const casos[] = {{54, QDate(2024, 7, 20), 58, 58 * 24.0, 3000.0 / 1672, 2272.0 / 98 - 6, (2272.0 / 98 - 6) / (6580.0 / 98 - 21)},
                       {51, QDate(2024, 6, 12), 50, 1000, 1.5, 14, 14.0 / 42}};
    for (const Caso& c : casos) {
        TArgumentosDesempenhoLote a = porLote();
        a.Situacao = QStringLiteral("A");
        a.Lotes = QString::number(c.lote);
        a.DataPosicao = c.dia;
        TDL::GeraDesempenhoLote(q, a);
        Abre(QStringLiteral("SELECT * FROM ") + RetornaTabelaTemp(QStringLiteral("DesempenhoLote")));
        ASSERT_FALSE(q.IsEmpty()) << c.lote;
        EXPECT_EQ(Coluna(QStringLiteral("Saldo")).toInt(), c.saldo) << c.lote;
        EXPECT_NEAR(Coluna(QStringLiteral("GanhoPesoLeitao")).toDouble(), c.ganho, 1e-9) << c.lote;
        EXPECT_NEAR(Coluna(QStringLiteral("GPD")).toDouble(), c.gpd, 1e-9) << c.lote;
        EXPECT_NEAR(Coluna(QStringLiteral("ConvAlimentar")).toDouble(), c.conversao, 1e-9) << c.lote;
        // the same projection as the phase's stock: one lot's share of it
        Abre(QStringLiteral("SELECT QTANIMAIS, PESOTOTAL FROM SP_CALCULA_PESOPROJETADOLOTE(1, %1, 4, '%2')")
                 .arg(c.lote)
                 .arg(c.dia.toString(Qt::ISODate)));
        EXPECT_EQ(Coluna(QStringLiteral("QTANIMAIS")).toInt(), c.saldo) << c.lote;
        EXPECT_NEAR(Coluna(QStringLiteral("PESOTOTAL")).toDouble(), c.estoque, 1e-9) << c.lote;
    }
    // the partly sold lot's conversion brought to the standard 24 kg from the weight it ends at
    TArgumentosDesempenhoLote a = porLote();
    a.Situacao = QStringLiteral("A");
    a.Lotes = QStringLiteral("54");
    a.DataPosicao = QDate(2024, 7, 20);
    TDL::GeraDesempenhoLote(q, a);
    Abre(QStringLiteral("SELECT ConvAosXDias FROM ") + RetornaTabelaTemp(QStringLiteral("DesempenhoLote")));
    EXPECT_NEAR(Coluna(QStringLiteral("ConvAosXDias")).toDouble(), 3000.0 / 1672 + (24 - 2272.0 / 98) * 0.05, 1e-9);
    // the phase's stock on that day is the sum of its lots' (51 and 52 at 101 days: 24 kg each)
    Abre(QStringLiteral("SELECT PESOTOTAL FROM SP_CALCULA_PESOPROJETADOESTOQUE(1, 4, '2024-07-20', 'N')"));
    EXPECT_NEAR(Coluna(QStringLiteral("PESOTOTAL")).toDouble(), 58 * 24.0 + 50 * 24.0 + 50 * 24.0, 1e-9);

    // the card as the herd hub opens it (no date: today): the curve has ended, the 58 weigh 24 kg
    // each whatever today is, so the conversion is the same; the age is today's
    TDL::RetornaFichaLote(q, QStringLiteral("54"), QStringLiteral("4"));
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_NEAR(Coluna(QStringLiteral("ConvAlimentar")).toDouble(), 3000.0 / 1672, 1e-9);
    const double idadeHoje = nascimento.daysTo(QDate::currentDate());
    EXPECT_NEAR(Coluna(QStringLiteral("IdadeAtual")).toDouble(), idadeHoje, 1e-6);
    EXPECT_NEAR(Coluna(QStringLiteral("GPD")).toDouble(), (2272.0 / 98 - 6) / ((63 * 40 + idadeHoje * 58) / 98 - 21), 1e-9);
    // a lot sold out counts its exits alone, as before
    TDL::RetornaFichaLote(q, QStringLiteral("50"), QStringLiteral("4"));
    EXPECT_NEAR(Coluna(QStringLiteral("ConvAlimentar")).toDouble(), 3000.0 / 1775, 1e-9);
    EXPECT_NEAR(Coluna(QStringLiteral("GPD")).toDouble(), 19.0 / 42, 1e-9);
}

TEST_F(DesempenhoLote, RacasDaSelecaoMarcadas) {
    for (int raca : {1, 2})
        r.Executa(QStringLiteral("UPDATE OR INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (%1, 'RACA %1', 'A') MATCHING (cdRaca)").arg(raca));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET cdRaca = 1 WHERE cdMatriz = %1").arg(r.M1));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET cdRaca = 2 WHERE cdMatriz = %1").arg(r.M2));
    auto marcadas = [&](const QString& selecao) {
        TDL::RetornaRacasSelecao(q, selecao);
        std::map<int, QString> m;
        for (; !q.Eof(); q.Next()) m[Coluna(QStringLiteral("cdRaca")).toInt()] = Coluna(QStringLiteral("Selecionada")).toString().trimmed();
        return m;
    };
    const auto nenhuma = marcadas({});
    ASSERT_TRUE(nenhuma.count(1) && nenhuma.count(2) && nenhuma.count(901));
    for (const auto& [raca, marca] : nenhuma) EXPECT_TRUE(marca.isEmpty()) << raca;
    const auto duas = marcadas(QStringLiteral(" 1,  2, "));
    EXPECT_EQ(duas.at(1), QStringLiteral(">"));
    EXPECT_EQ(duas.at(2), QStringLiteral(">"));
    EXPECT_TRUE(duas.at(901).isEmpty());
}

TEST_F(DesempenhoLote, IndicesDeTodasAsGranjasNumaLinhaDeChave100) {
    EscolheGranja(QStringLiteral("0"));
    const QDate de(2024, 1, 1), ate(2024, 12, 31);
    TmrSQLIndicesDesempenho::PreparaTabelasIndices(q, mrSQLFirebird.getFormatedDate(de), mrSQLFirebird.getFormatedDate(ate), false);
    QStringList linhas;
    TmrSQLIndicesDesempenho::RetornaIndicesEmpresas(q, linhas, de, ate);
    Abre(QStringLiteral("SELECT X.* FROM ") + linhas.join(QLatin1Char('\n')) + QStringLiteral(" AS X"));
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(Coluna(QStringLiteral("cdEmpresa")).toInt(), 100);
    EXPECT_GT(Coluna(QStringLiteral("nuTotalDesmamados")).toInt(), 0);
    q.Next();
    EXPECT_TRUE(q.Eof());
}

TEST_F(DesempenhoLote, HospitalUnicoJuntaARacaoSoPeloLote) {
    // one hospital for the whole farm: lot -1 of farm 1, with animals from nursery and rearing
    // and feed launched in the nursery only
    ContextoGranja.flHospital = QStringLiteral("U");
    r.InsereLoteComDatas(-1, QStringLiteral("HOSPITAL"), QStringLiteral("H"), {}, QDate(2024, 4, 10));
    grava({-1, 4, C, QDate(2024, 5, 3), 4, QDate(2024, 4, 10)});
    grava({-1, 5, C, QDate(2024, 5, 4), 2, QDate(2024, 4, 10)});
    racao(-1, 4, QDate(2024, 5, 10), 100);
    TArgumentosDesempenhoLote a = porLote();
    a.Fases = QStringLiteral("9");
    a.Situacao = QStringLiteral("A");
    a.Lotes = QStringLiteral("-1");  // the fixture's other hospital lot stays out
    a.IncluiHospital = true;
    TDL::GeraDesempenhoLote(q, a);
    auto t = linhas(QStringLiteral("DesempenhoLote"), QStringLiteral("cdLote"));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t.begin()->first, -10);
    EXPECT_EQ(t.begin()->second[QStringLiteral("TotalEntradas")].toInt(), 6);
    EXPECT_NEAR(t.begin()->second[QStringLiteral("TotalRacao")].toDouble(), 100, 1e-9);
}

// The phase performance over the same lots: nursery rows of March, April and May 2024.
class DesempenhoFase : public DesempenhoLote {
protected:
    void SetUp() override {
        DesempenhoLote::SetUp();
        r.InsereLote(53, QStringLiteral("4"));
        grava({53, 4, C, QDate(2024, 2, 10), 10, QDate(2024, 1, 20)});  // the stock before the period
    }
    struct Linha {
        QString grupo;
        int entradas, saidas, mortes, saldoInicial, saldoFinal;
    };
    std::vector<Linha> gera(int agrupamento, const QDate& de, const QDate& ate, const QString& fases = QStringLiteral("4")) {
        TvdQuery aux(&r.Conexao());
        TmrSQLDesempenhoFase::GeraDesempenhoFase(q, aux, fases, de, ate, false, 0, agrupamento, false);
        std::vector<Linha> v;
        for (; !q.Eof(); q.Next())
            v.push_back({Coluna(QStringLiteral("cdGrupo")).toString().trimmed(), Coluna(QStringLiteral("TotalEntradas")).toInt(),
                         Coluna(QStringLiteral("TotalSaidas")).toInt(), Coluna(QStringLiteral("SaiMorte")).toInt(),
                         Coluna(QStringLiteral("SaldoInicial")).toInt(), Coluna(QStringLiteral("SaldoFinal")).toInt()});
        return v;
    }
    const QDate marco{2024, 3, 1}, maio{2024, 5, 31};
};

TEST_F(DesempenhoFase, TrimestrePorMes) {
    const auto v = gera(11, marco, maio);
    ASSERT_EQ(v.size(), 3u);
    // March: 100 weaned in, 5 deaths; April: 95 sold; May: 50 + 50 weaned in (the hospital lot stays out)
    EXPECT_EQ(v[0].grupo, QStringLiteral("2024/03"));
    EXPECT_EQ(v[0].entradas, 100);
    EXPECT_EQ(v[0].mortes, 5);
    EXPECT_EQ(v[1].grupo, QStringLiteral("2024/04"));
    EXPECT_EQ(v[1].saidas, 95);
    EXPECT_EQ(v[2].grupo, QStringLiteral("2024/05"));
    EXPECT_EQ(v[2].entradas, 100);
    // the phase held 10 before the period; each row closes on it plus the month's net movement
    for (const auto& l : v) EXPECT_EQ(l.saldoInicial, 10) << l.grupo.toStdString();
    EXPECT_EQ(v[0].saldoFinal, 10 + 95);
    EXPECT_EQ(v[1].saldoFinal, 10 - 95);
    EXPECT_EQ(v[2].saldoFinal, 10 + 100);

    // a negative stock before the period opens at 0
    grava({53, 4, O, QDate(2024, 2, 20), -12, QDate(2024, 1, 20)});
    for (const auto& l : gera(11, marco, maio)) EXPECT_EQ(l.saldoInicial, 0) << l.grupo.toStdString();
}

TEST_F(DesempenhoFase, JanelasContamOUltimoMesEmTodas) {
    const auto v = gera(1, QDate(2024, 5, 1), maio);
    ASSERT_EQ(v.size(), 4u);
    std::map<QString, int> entradas;
    for (const auto& l : v) entradas[l.grupo] = l.entradas;
    EXPECT_EQ(entradas[QStringLiteral("1")], 100);        // May only
    EXPECT_EQ(entradas[QStringLiteral("3")], 200);        // March to May
    EXPECT_EQ(entradas[QStringLiteral("6")], 210);        // December to May: the February purchase too
    EXPECT_EQ(entradas[QStringLiteral("9")], 210);        // twelve months
}

TEST_F(DesempenhoFase, SemanasSeguemONumeroDaSemana) {
    const auto v = gera(10, marco, maio);
    ASSERT_GE(v.size(), 3u);
    for (size_t i = 1; i < v.size(); ++i) EXPECT_LT(v[i - 1].grupo.toInt(), v[i].grupo.toInt());
    int entradas = 0;
    for (const auto& l : v) entradas += l.entradas;
    EXPECT_EQ(entradas, 200);
}

TEST_F(DesempenhoFase, ColunasPorMatrizSoComReproducaoEAgrupamentoGeral) {
    struct {
        const char* nome;
        QString reproducao;
        int agrupamento;
        bool pollenta, nulas;
    } const casos[] = {{"sem reproducao", QStringLiteral("N"), 0, false, true},
                       {"agrupado por mes", QStringLiteral("S"), 11, false, true},
                       {"pollenta sem matrizes", QStringLiteral("S"), 0, true, false}};
    for (const auto& c : casos) {
        ContextoGranja.flReproducao = c.reproducao;
        Integradora(c.pollenta ? QStringLiteral("Pollenta") : QString());
        gera(c.agrupamento, marco, maio);
        ASSERT_FALSE(q.IsEmpty()) << c.nome;
        if (c.nulas) {
            for (const char* col : {"LeitoesFemeaAno", "VendidosFemeaAno", "KGLeitoesFemeaAno", "lbLeitoesFemeaAno"})
                EXPECT_TRUE(Coluna(QString::fromLatin1(col)).isNull()) << c.nome << " " << col;
        } else {
            EXPECT_FALSE(Coluna(QStringLiteral("LeitoesFemeaAno")).isNull()) << c.nome;
            EXPECT_EQ(Coluna(QStringLiteral("LeitoesFemeaAno")).toDouble(), 0) << c.nome;
        }
    }
}

TEST_F(DesempenhoFase, BandaSemIntervaloValidoEhRecusada) {
    ContextoGranja.nuDiasBanda = QStringLiteral("0");
    try {
        gera(15, marco, maio);
        FAIL() << "no refusal";
    } catch (const EvdErro& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("nuDiasBanda"))) << e.what();
    }
}

TEST_F(DesempenhoFase, EntradasESaidasDoHospitalSemFaseNumaLinha) {
    // the hospital lot of farm 1 is -1
    r.InsereLote(-1, QStringLiteral("H"));
    grava({-1, 4, C, QDate(2024, 3, 5), 4, QDate(2024, 2, 1)});
    grava({-1, 5, C, QDate(2024, 3, 6), 3, QDate(2024, 2, 1)});
    grava({-1, 5, O, QDate(2024, 3, 7), -1, QDate(2024, 2, 1)});
    TmrSQLDesempenhoFase::RetornaEntradasSaidasFase(q, QStringLiteral("-1"), marco, maio, {});
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(Coluna(QStringLiteral("Saldo")).toInt(), 6);
    EXPECT_EQ(Coluna(QStringLiteral("Saida4")).toString().trimmed(), QStringLiteral("1"));
    q.Next();
    EXPECT_TRUE(q.Eof());
    TmrSQLDesempenhoFase::RetornaEntradasSaidasFase(q, QStringLiteral("-1"), marco, maio, QStringLiteral("5"));
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(Coluna(QStringLiteral("Saldo")).toInt(), 2);
}

TEST_F(DesempenhoFase, FichaAcumuladaDeCrecheETerminacao) {
    // lot 54: 100 weaned into the nursery (600 kg), 2 deaths, 98 to finishing (2 000 kg),
    // 3 deaths, 95 sold (10 000 kg); 2 500 kg of feed in the nursery, 20 000 in finishing
    r.InsereLote(54, QStringLiteral("F"));
    grava({54, 4, D, QDate(2024, 1, 1), 100, QDate(2023, 12, 10), 0, 0, 0, 0, 0, {}, 0, 600});
    grava({54, 4, O, QDate(2024, 1, 15), -2, QDate(2023, 12, 10)});
    grava({54, 4, QStringLiteral("F"), QDate(2024, 2, 10), -98, QDate(2023, 12, 10), 0, 0, 0, 0, 0, {}, 0, 2000});
    grava({54, 6, QStringLiteral("F"), QDate(2024, 2, 10), 98, QDate(2023, 12, 10), 0, 0, 0, 0, 0, {}, 0, 2000});
    grava({54, 6, O, QDate(2024, 3, 15), -3, QDate(2023, 12, 10)});
    grava({54, 6, V, QDate(2024, 5, 10), -95, QDate(2023, 12, 10), 0, 0, 0, 0, 0, QStringLiteral("N"), 0, 10000});
    racao(54, 4, QDate(2024, 1, 20), 2500);
    racao(54, 6, QDate(2024, 3, 20), 20000);
    TmrSQLDesempenhoFase::RetornaDesempenhoFaseAcumulado(q, QStringLiteral("54"), {}, QStringLiteral("40"), QStringLiteral("63"),
                                                         QStringLiteral("100"), QStringLiteral("150"));
    std::map<int, std::pair<double, double>> acumulado;
    for (; !q.Eof(); q.Next())
        acumulado[Coluna(QStringLiteral("cdFase")).toInt()] = {Coluna(QStringLiteral("ConvAlimentarAcumulada")).toDouble(),
                                                               Coluna(QStringLiteral("PercMortalidadeAcumulada")).toDouble()};
    ASSERT_EQ(acumulado.size(), 2u);
    EXPECT_NEAR(acumulado[4].first, 2500.0 / (2000 - 600), 1e-9);
    EXPECT_NEAR(acumulado[4].second, 2, 1e-9);
    EXPECT_NEAR(acumulado[6].first, 22500.0 / (12000 - 2600), 1e-9);
    EXPECT_NEAR(acumulado[6].second, 5, 1e-9);

    TmrSQLDesempenhoFase::RetornaDesempenhoFaseAcumulado(q, QStringLiteral("51"), {}, {}, {}, {}, {});
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(Coluna(QStringLiteral("GPDAcumulado")).toDouble(), 0);
}

}  // namespace
