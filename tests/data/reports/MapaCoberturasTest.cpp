// The covering map over a few weeks of coverings written on new sows of the herd fixture, with
// the farm's goals set by the test; every expected value is worked out by hand below.
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "core/herd/DatasRebanho.h"
#include "core/util/Excecoes.h"
#include "data/reports/mrSQLMapaCoberturas.h"
#include "support/NomeCaso.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using TM = TmrSQLMapaCoberturas;

const QDate kInicioDatas(2026, 1, 5);  // a Monday: week 1 of the test's numbering
const QDate kFimDatas(2026, 9, 30);

struct CasoReposicao {
    const char* nome;
    double peReposicao, saldo;
    int agrupamento, diasBanda;
    double esperado;
};
void PrintTo(const CasoReposicao& c, std::ostream* os) { *os << c.nome; }

class ReposicaoEsperada : public ::testing::TestWithParam<CasoReposicao> {};

TEST_P(ReposicaoEsperada, ArredondaMetadesParaOPar) {
    const CasoReposicao& c = GetParam();
    EXPECT_DOUBLE_EQ(TM::ReposicaoEsperada(c.peReposicao, c.saldo, c.agrupamento, c.diasBanda), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    MapaCoberturas, ReposicaoEsperada,
    ::testing::Values(CasoReposicao{"semana 12 por cento de 530", 12, 530, TM::PorSemana, 0, 1},
                      CasoReposicao{"banda de 21 dias 12 por cento de 530", 12, 530, TM::PorBanda, 21, 3},
                      CasoReposicao{"grupo de cobertura", 12, 530, TM::PorGrupoCobertura, 0, 0},
                      CasoReposicao{"meia unidade vai para 2", 100, 2.5 * 53, TM::PorSemana, 0, 2},
                      CasoReposicao{"tres e meio vai para 4", 100, 3.5 * 53, TM::PorSemana, 0, 4}),
    [](const auto& info) { return NomeCaso(info.param.nome); });

TEST(MetasMapaCoberturas, CoberturasMetaPorPeriodo) {
    EXPECT_DOUBLE_EQ(TM::CoberturasMeta(10, TM::PorSemana, 0), 10);
    EXPECT_DOUBLE_EQ(TM::CoberturasMeta(10, TM::PorBanda, 21), 30);
    EXPECT_DOUBLE_EQ(TM::CoberturasMeta(10, TM::PorGrupoCobertura, 21), 0);
}

class MapaCoberturas : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        ContextoGranja.flRecria = QStringLiteral("N");
        ContextoGranja.flPreCreche = QStringLiteral("N");
        for (const auto& [coluna, valor] : std::map<QString, double>{{QStringLiteral("peParicao_R"), 85},
                                                                      {QStringLiteral("DiasGestacao_R"), 114},
                                                                      {QStringLiteral("DiasLactacao_R"), 21},
                                                                      {QStringLiteral("IDCio_R"), 5},
                                                                      {QStringLiteral("TotalNascidoVivo_M"), 12},
                                                                      {QStringLiteral("peMortalidade_M"), 10},
                                                                      {QStringLiteral("peMortalidade_PC"), 1},
                                                                      {QStringLiteral("peMortalidade_C"), 2},
                                                                      {QStringLiteral("peMortalidade_RC"), 10},
                                                                      {QStringLiteral("peMortalidade_T"), 3},
                                                                      {QStringLiteral("IdadeSaida_C"), 63},
                                                                      {QStringLiteral("IdadeSaida_T"), 150},
                                                                      {QStringLiteral("IdadeSelecaoLeitoa_R"), 150},
                                                                      {QStringLiteral("IdadeCoberturaLeitoa_R"), 220},
                                                                      {QStringLiteral("peReposicao_R"), 0},
                                                                      {QStringLiteral("nuCoberturaSemana_R"), 10}})
            ContextoGranja.DefineMeta(coluna, valor);
        preencheDatas();

        // week 1: five coverings on 06/01 with nothing after them yet
        for (int i = 0; i < 5; ++i) cobre(QStringLiteral("S1-%1").arg(i), QDate(2026, 1, 6));
        // week 2 (13/01): a return to heat 3 days after and a cull 6 days after the same covering,
        // a covering without events, and an abortion 120 days after covering
        const auto [x, cx] = cobre(QStringLiteral("S2-X"), QDate(2026, 1, 13));
        ocorre(x, cx, 3, QDate(2026, 1, 16));
        ocorre(x, cx, 2, QDate(2026, 1, 19));
        cobre(QStringLiteral("S2-Y"), QDate(2026, 1, 13));
        const auto [z, cz] = cobre(QStringLiteral("S2-Z"), QDate(2026, 1, 13));
        ocorre(z, cz, 4, QDate(2026, 5, 13));
        // week 3 (20/01): a false pregnancy on the covering day, and a covering that farrowed and weaned
        const auto [w, cw] = cobre(QStringLiteral("S3-W"), QDate(2026, 1, 20));
        ocorre(w, cw, 7, QDate(2026, 1, 20));
        const auto [v, cv] = cobre(QStringLiteral("S3-V"), QDate(2026, 1, 20));
        r.InserePartos(v, cv, 1, QDate(2026, 5, 15), 13);
        r.InsereDesmame(v, cv, 1, QDate(2026, 6, 5), 11);
        // its projected farrowing (12/10) falls after the last day the fixture writes into Datas
        cobre(QStringLiteral("S4-U"), QDate(2026, 6, 20));
    }

    void preencheDatas() {
        RecriaTabelaTemp(QStringLiteral("Datas"));
        const QString t = RetornaTabelaTemp(QStringLiteral("Datas"));
        int codigo = 0;
        for (QDate d = kInicioDatas; d <= kFimDatas; d = d.addDays(1)) {
            const qint64 n = kInicioDatas.daysTo(d);
            r.Executa(QStringLiteral("INSERT INTO %1 (Codigo, cdEmpresa, Data, Semana, AnoSemana, nuGrupo, AnoGrupo) "
                                     "VALUES (%2, 1, '%3', %4, 2026, %5, 2026)")
                          .arg(t)
                          .arg(++codigo)
                          .arg(d.toString(Qt::ISODate))
                          .arg(n / 7 + 1)
                          .arg(n / 21 + 1));
        }
    }
    std::pair<int, int> cobre(const QString& id, const QDate& dia) {
        const int m = r.InsereMatriz(id, QDate(2025, 12, 1));
        return {m, r.InsereCobertura(m, 1, dia)};
    }
    void ocorre(int matriz, int cobertura, int tipo, const QDate& dia) {
        const int o = r.InsereOcorrencia(matriz, tipo, dia);
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = %1 WHERE cdOcorrencia = %2").arg(cobertura).arg(o));
    }

    // The map's rows by their period ("1" to "n" by week or batch, the group's name by group).
    using Linha = std::map<QString, QVariant>;
    std::map<QString, Linha> mapa(int agrupamento, const QDate& fim = QDate(2026, 6, 30)) {
        TM::RetornaMapaCoberturas(q, {}, QDate(2026, 1, 5), fim, {}, agrupamento);
        std::map<QString, Linha> linhas;
        for (; !q.Eof(); q.Next()) {
            Linha l;
            for (const char* c : {"TotalCoberturas", "TotalOcorrencias", "TotalRealCoberturas", "Ocorrencias1", "TipoOcorrencia1",
                                  "Ocorrencias16", "TipoOcorrencia16", "Coberturas1", "Coberturas15", "Coberturas16", "Coberturas16Rel",
                                  "TotalPartos", "TotalRealPartos", "TaxaParicaoReal", "TaxaParicao", "DataCoberturas", "DataPartos",
                                  "TotalVivos", "TotalDesmames", "DataDesmames", "TotalDesmamados", "DataProximaCobertura",
                                  "DataSelecaoLeitoas", "DataSaidaCreche", "TotalSaidaCreche", "TotalSaidaTerminacao",
                                  "DescartesMatrizes", "ReposicaoAux", "ReposicaoReal", "Reposicao", "ReposicaoEsperada",
                                  "TextoReposicaoEsperada", "CobSemanaMeta", "SemanaCobParicao", "DataDiaSemana", "TotalRealDesmames",
                                  "SomaDesmamadosAux"}) {
                const TvdField f = q.FindField(QLatin1String(c));
                if (f.Existe()) l[QLatin1String(c)] = f.Value();
            }
            const TvdField periodo = q.FindField(agrupamento == TM::PorGrupoCobertura ? QStringLiteral("nmGrupoCobertura")
                                                                                       : QStringLiteral("SemanaAno"));
            linhas[periodo.AsString().trimmed()] = l;
        }
        return linhas;
    }
    static QDate dia(const QVariant& v) { return v.toDateTime().date(); }
};

TEST_F(MapaCoberturas, SemanaSemEventosProjetaPelasMetas) {
    auto m = mapa(TM::PorSemana);
    ASSERT_EQ(m.count(QStringLiteral("1")), 1u);
    const Linha& l = m[QStringLiteral("1")];
    EXPECT_EQ(l.at(QStringLiteral("TotalCoberturas")).toInt(), 5);
    EXPECT_EQ(l.at(QStringLiteral("TotalPartos")).toInt(), 4);  // whole part of 5 x 85 %
    EXPECT_TRUE(l.at(QStringLiteral("TaxaParicaoReal")).isNull());
    EXPECT_DOUBLE_EQ(l.at(QStringLiteral("TaxaParicao")).toDouble(), 85);
    EXPECT_EQ(dia(l.at(QStringLiteral("DataCoberturas"))), QDate(2026, 1, 6));
    EXPECT_EQ(dia(l.at(QStringLiteral("DataPartos"))), QDate(2026, 4, 30));             // + 114
    EXPECT_EQ(dia(l.at(QStringLiteral("DataDesmames"))), QDate(2026, 5, 21));           // + 21
    EXPECT_EQ(dia(l.at(QStringLiteral("DataProximaCobertura"))), QDate(2026, 5, 26));   // + 5
    EXPECT_EQ(dia(l.at(QStringLiteral("DataSelecaoLeitoas"))), QDate(2026, 3, 17));     // - (220 - 150)
    EXPECT_EQ(dia(l.at(QStringLiteral("DataSaidaCreche"))), QDate(2026, 7, 2));         // farrowing + 63
    EXPECT_EQ(l.at(QStringLiteral("TotalVivos")).toInt(), 48);                           // 4 x 12
    EXPECT_EQ(l.at(QStringLiteral("TotalDesmames")).toInt(), 4);
    EXPECT_EQ(l.at(QStringLiteral("TotalDesmamados")).toInt(), 43);                      // 48 - 4.8
    EXPECT_EQ(l.at(QStringLiteral("TotalSaidaCreche")).toInt(), 42);                     // 43 - 2 %
    EXPECT_EQ(l.at(QStringLiteral("TotalSaidaTerminacao")).toInt(), 40);                 // 42 - 3 %, no rearing
    EXPECT_EQ(l.at(QStringLiteral("CobSemanaMeta")).toDouble(), 10);
    EXPECT_EQ(l.at(QStringLiteral("ReposicaoReal")).toDouble(), 5);                      // 10 - 5 coverings
    EXPECT_EQ(l.at(QStringLiteral("SemanaCobParicao")).toString().trimmed(), QStringLiteral("1 / 17"));
    EXPECT_EQ(dia(l.at(QStringLiteral("DataDiaSemana"))), kInicioDatas);
    EXPECT_TRUE(l.at(QStringLiteral("TipoOcorrencia1")).isNull());

    // with a rearing phase the rearing losses come off the finishing output too
    ContextoGranja.flRecria = QStringLiteral("S");
    m = mapa(TM::PorSemana);
    EXPECT_EQ(m[QStringLiteral("1")].at(QStringLiteral("TotalSaidaTerminacao")).toInt(), 36);  // 42 - 13 %
}

TEST_F(MapaCoberturas, OcorrenciasCaemNaSemanaAposACobertura) {
    auto m = mapa(TM::PorSemana);
    const Linha& s2 = m[QStringLiteral("2")];
    EXPECT_EQ(s2.at(QStringLiteral("Ocorrencias1")).toInt(), 2);
    EXPECT_EQ(s2.at(QStringLiteral("TipoOcorrencia1")).toString(), QStringLiteral("v"));
    EXPECT_EQ(s2.at(QStringLiteral("Ocorrencias16")).toInt(), 1);  // 120 days after
    EXPECT_EQ(s2.at(QStringLiteral("TipoOcorrencia16")).toString(), QStringLiteral("a"));
    // a row per occurrence: 4 rows of 3 coverings, 3 occurrences
    EXPECT_EQ(s2.at(QStringLiteral("TotalCoberturas")).toInt(), 4);
    EXPECT_EQ(s2.at(QStringLiteral("Coberturas1")).toInt(), 2);
    EXPECT_EQ(s2.at(QStringLiteral("Coberturas15")).toInt(), 2);
    EXPECT_EQ(s2.at(QStringLiteral("Coberturas16")).toInt(), 1);
    EXPECT_EQ(s2.at(QStringLiteral("Coberturas16Rel")).toInt(), 1);  // covered long ago
    EXPECT_EQ(s2.at(QStringLiteral("TotalRealCoberturas")).toInt(), 1);
    EXPECT_EQ(s2.at(QStringLiteral("TotalPartos")).toInt(), 1);  // no farrowing yet: coverings left
    EXPECT_DOUBLE_EQ(s2.at(QStringLiteral("TaxaParicaoReal")).toDouble(), 25);

    const Linha& s3 = m[QStringLiteral("3")];
    EXPECT_EQ(s3.at(QStringLiteral("Ocorrencias1")).toInt(), 1);  // on the covering day
    EXPECT_EQ(s3.at(QStringLiteral("TipoOcorrencia1")).toString(), QStringLiteral("f"));
    EXPECT_EQ(s3.at(QStringLiteral("TotalRealPartos")).toInt(), 1);
    EXPECT_EQ(s3.at(QStringLiteral("TotalPartos")).toInt(), 1);
    EXPECT_EQ(s3.at(QStringLiteral("TotalVivos")).toInt(), 13);
    EXPECT_EQ(dia(s3.at(QStringLiteral("DataPartos"))), QDate(2026, 5, 15));
    EXPECT_EQ(dia(s3.at(QStringLiteral("DataDesmames"))), QDate(2026, 6, 5));
    EXPECT_EQ(s3.at(QStringLiteral("TotalDesmamados")).toInt(), 11);
    EXPECT_DOUBLE_EQ(s3.at(QStringLiteral("TaxaParicaoReal")).toDouble(), 50);

    // a projected farrowing past the days the caller filled: the map adds the days it reads
    ASSERT_EQ(m.count(QStringLiteral("24")), 1u);
    EXPECT_EQ(dia(m[QStringLiteral("24")].at(QStringLiteral("DataPartos"))), QDate(2026, 10, 12));
}

// A covering of the period keeps its weanings when they fall after the period's end.
TEST_F(MapaCoberturas, DesmameDepoisDoFimContaNaSuaCobertura) {
    auto m = mapa(TM::PorSemana, QDate(2026, 3, 31));
    ASSERT_EQ(m.count(QStringLiteral("3")), 1u);
    const Linha& s3 = m[QStringLiteral("3")];
    // the real weaning, not the goals' projection (which here gives the same 11 on 05/06)
    EXPECT_EQ(s3.at(QStringLiteral("TotalRealDesmames")).toInt(), 1);
    EXPECT_EQ(s3.at(QStringLiteral("SomaDesmamadosAux")).toInt(), 11);
    EXPECT_EQ(s3.at(QStringLiteral("TotalDesmamados")).toInt(), 11);
}

TEST_F(MapaCoberturas, ReposicaoPelaMetaAnualEEstoqueDeMatrizes) {
    // the stock of the end date, not of the start: one sow culled in between
    const double antes = TM::RetornaSaldoMatrizesData(q, QDate(2026, 1, 5), QDate(2026, 1, 5));
    const double saldo = TM::RetornaSaldoMatrizesData(q, QDate(2026, 1, 5), QDate(2026, 6, 30));
    ASSERT_GT(saldo, 0);
    EXPECT_DOUBLE_EQ(saldo - antes, -1);

    // the yearly share that makes exactly 3 gilts a week
    ContextoGranja.DefineMeta(QStringLiteral("peReposicao_R"), 3.0 * 53 * 100 / saldo);
    auto m = mapa(TM::PorSemana);
    const Linha& s2 = m[QStringLiteral("2")];  // one cull, nothing farrowed
    EXPECT_DOUBLE_EQ(s2.at(QStringLiteral("ReposicaoEsperada")).toDouble(), 3);
    EXPECT_EQ(s2.at(QStringLiteral("TextoReposicaoEsperada")).toString(), QStringLiteral("3 por semana"));
    EXPECT_EQ(s2.at(QStringLiteral("DescartesMatrizes")).toString(), QStringLiteral("1+2*"));
    EXPECT_DOUBLE_EQ(s2.at(QStringLiteral("ReposicaoAux")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(s2.at(QStringLiteral("ReposicaoReal")).toDouble(), 11);  // 10 - (4 - 3) + 2
    EXPECT_DOUBLE_EQ(s2.at(QStringLiteral("Reposicao")).toDouble(), 11);
    // a week that farrowed needs no replacement of its own
    EXPECT_EQ(m[QStringLiteral("3")].at(QStringLiteral("DescartesMatrizes")).toString(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(m[QStringLiteral("3")].at(QStringLiteral("ReposicaoAux")).toDouble(), 0);
    // no cull: the whole target, marked as expected
    EXPECT_EQ(m[QStringLiteral("1")].at(QStringLiteral("DescartesMatrizes")).toString(), QStringLiteral("3*"));
}

TEST_F(MapaCoberturas, PorBandaEPorGrupoDeCobertura) {
    ContextoGranja.nuDiasBanda = QStringLiteral("21");
    ContextoGranja.daBaseBanda = kInicioDatas;
    auto b = mapa(TM::PorBanda);
    ASSERT_EQ(b.count(QStringLiteral("1")), 1u);  // 06/01, 13/01 and 20/01 in the first 21 days
    EXPECT_EQ(b[QStringLiteral("1")].at(QStringLiteral("TotalCoberturas")).toInt(), 5 + 4 + 2);
    EXPECT_DOUBLE_EQ(b[QStringLiteral("1")].at(QStringLiteral("CobSemanaMeta")).toDouble(), 30);

    r.Executa(QStringLiteral("INSERT INTO emrGrupoCobertura (cdGrupoCobertura, cdEmpresa, nmGrupoCobertura) VALUES (77, 1, 'GRUPO A')"));
    r.Executa(QStringLiteral("UPDATE emrCobertura SET cdGrupoCobertura = 77 WHERE dtCobertura = '2026-01-13'"));
    auto g = mapa(TM::PorGrupoCobertura);
    ASSERT_EQ(g.count(QStringLiteral("GRUPO A")), 1u);
    const Linha& l = g[QStringLiteral("GRUPO A")];
    EXPECT_EQ(l.at(QStringLiteral("TotalCoberturas")).toInt(), 4);
    EXPECT_DOUBLE_EQ(l.at(QStringLiteral("CobSemanaMeta")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(l.at(QStringLiteral("ReposicaoEsperada")).toDouble(), 0);
    EXPECT_EQ(l.count(QStringLiteral("SemanaCobParicao")), 0u);
    EXPECT_EQ(l.count(QStringLiteral("DataDiaSemana")), 0u);
}

// A farm in batches whose day table holds nothing yet: the map fills the days it reads, from the
// period's first to its last farrowing, with their batches, and gives what a full table gives.
TEST_F(MapaCoberturas, BandaComDatasVaziaDaOQueDatasCheiaDa) {
    ContextoGranja.nuDiasBanda = QStringLiteral("21");
    ContextoGranja.daBaseBanda = kInicioDatas;
    const auto cheia = mapa(TM::PorBanda);
    RecriaTabelaTemp(QStringLiteral("Datas"));
    const auto vazia = mapa(TM::PorBanda);
    ASSERT_EQ(vazia.count(QStringLiteral("1")), 1u);
    EXPECT_EQ(vazia.at(QStringLiteral("1")).at(QStringLiteral("TotalCoberturas")).toInt(), 11);
    // S4-U's batch (20/06), its farrowing projected to 12/10, in the batch of that day
    ASSERT_EQ(vazia.count(QStringLiteral("8")), 1u);
    EXPECT_FALSE(vazia.at(QStringLiteral("8")).at(QStringLiteral("SemanaCobParicao")).toString().trimmed().isEmpty());
    EXPECT_EQ(vazia, cheia);
    // without its base date the farm has no batches: said, not an empty map
    ContextoGranja.daBaseBanda = QDate();
    try {
        mapa(TM::PorBanda);
        ADD_FAILURE() << "mapa por banda sem bandas na granja";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), MensagemGranjaSemBandas());
    }
}

TEST_F(MapaCoberturas, BandaSemDiasValidosParaComMensagem) {
    for (const char* dias : {"0", "abc", "7,5", ""}) {
        ContextoGranja.nuDiasBanda = QLatin1String(dias);
        try {
            mapa(TM::PorBanda);
            ADD_FAILURE() << "aceitou " << dias;
        } catch (const EvdErro& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("dias da banda"))) << e.what();
        }
    }
}

}  // namespace
