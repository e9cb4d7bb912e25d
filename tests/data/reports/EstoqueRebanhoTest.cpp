// The herd at a past date rebuilt from the events of the herd fixture, and the stock
// questions asked of it. Every expected value is read by hand off the fixture's calendar
// (support/RebanhoTeste.h) and the rows each test adds.
#include "TesteEstoqueRebanhoBase.h"
#include "core/util/Excecoes.h"
#include "data/reports/mrSQLEstoqueRebanho.h"
#include "support/NomeCaso.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using TER = TmrSQLEstoqueRebanho;

class EstoqueMatrizes : public TTesteEstoqueRebanho {};

struct CasoData {
    const char* nome;
    QDate data;
    // 101, 102 and 103 as situation, state and cycle; empty: no row
    const char *m1, *m2, *m3;
};
void PrintTo(const CasoData& c, std::ostream* os) { *os << c.nome; }

class EstoqueNaData : public TTesteEstoqueRebanho, public ::testing::WithParamInterface<CasoData> {};

TEST_P(EstoqueNaData, CadaMatrizNoEstadoDoSeuUltimoEvento) {
    const CasoData& c = GetParam();
    TER::GeraEstoqueMatrizesData(q, c.data);
    std::map<int, QString> esperado;
    for (const auto& [k, v] : {std::pair{r.M1, c.m1}, std::pair{r.M2, c.m2}, std::pair{r.M3, c.m3}})
        if (*v) esperado[k] = QString::fromLatin1(v);
    const auto e = estoque();
    EXPECT_EQ(e, esperado);
    EXPECT_EQ(e.count(r.M201), 0u);  // another farm's sow
}

INSTANTIATE_TEST_SUITE_P(
    Calendario, EstoqueNaData,
    ::testing::Values(
        // 103 enters on 01/03: no row before that, even though her bought covering is older
        CasoData{"gestantes antes da entrada da 103", QDate(2024, 2, 28), "AG1", "AG1", ""},
        // both farrowed in June; 103 entered pregnant with no cycle yet
        CasoData{"lactantes no ciclo 1", QDate(2024, 6, 30), "AL1", "AL1", "AG0"},
        CasoData{"101 vazia depois do desmame de 05/07", QDate(2024, 7, 6), "AV1", "AL1", "AG0"},
        // 102 weaned her nurse litter on 30/07; 101 weaned her second litter on 14/12
        CasoData{"vespera do descarte e da venda", QDate(2025, 1, 1), "AV2", "AV1", "AG0"},
        // culled and sold the same day: the sale takes her out of the herd
        CasoData{"vendida em 10/01", QDate(2025, 1, 15), "Vx2", "AV1", "AG0"}),
    [](const auto& i) { return NomeCaso(i.param.nome); });

TEST_F(EstoqueMatrizes, VendidaForaDaContagemPorSituacaoEContadaAntesDaVenda) {
    TER::GeraEstoqueMatrizesData(q, QDate(2025, 1, 15));
    EXPECT_EQ(TER::RetornaEstoqueMatrizesSituacao(q, {}, QDate(2025, 1, 15), {}), 2);
    EXPECT_EQ(Coluna(QStringLiteral("TotalMatrizes")).toInt(), 2);
    const auto rotulos = porRotulo(QStringLiteral("Situacao"), QStringLiteral("Quantidade"));
    EXPECT_EQ(rotulos, (std::map<QString, QVariant>{{QStringLiteral("Marrãs Ativas"), 1}, {QStringLiteral("Matrizes Ativas"), 1}}));
    q.First();
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("perc")).toDouble(), 50);
    // only her situation: nobody is sold and still counted among 'A' and 'D'
    EXPECT_EQ(TER::RetornaEstoqueMatrizesSituacao(q, QStringLiteral("D"), QDate(2025, 1, 15), {}), 0);

    TER::GeraEstoqueMatrizesData(q, QDate(2025, 1, 1));
    EXPECT_EQ(TER::RetornaEstoqueMatrizesSituacao(q, {}, QDate(2025, 1, 1), {}), 3);
    EXPECT_EQ(porRotulo(QStringLiteral("Situacao"), QStringLiteral("Quantidade")),
              (std::map<QString, QVariant>{{QStringLiteral("Marrãs Ativas"), 1}, {QStringLiteral("Matrizes Ativas"), 2}}));
    // by cycle: only the sows of cycle 2
    EXPECT_EQ(TER::RetornaEstoqueMatrizesSituacao(q, {}, QDate(2025, 1, 1), QStringLiteral("2")), 1);
    // by state, on the same snapshot: 101 and 102 empty, 103 gestating
    EXPECT_EQ(TER::RetornaEstoqueMatrizesEstado(q, 1, QDate(2025, 1, 1)), 3);
    EXPECT_EQ(porRotulo(QStringLiteral("EstadoReprodutivo"), QStringLiteral("Quantidade")),
              (std::map<QString, QVariant>{{QStringLiteral("Gestantes"), 1}, {QStringLiteral("Vazias"), 2}}));

    EXPECT_THROW(TER::RetornaEstoqueMatrizesSituacao(q, QStringLiteral("A' OR 'x'='x"), QDate(2025, 1, 1), {}), EvdErro);
    EXPECT_THROW(TER::RetornaEstoqueMatrizesSituacao(q, {}, QDate(2025, 1, 1), QStringLiteral("1 OR 1=1")), EvdErro);
}

TEST_F(EstoqueMatrizes, DataDeHojeLeOCadastroESemFotografia) {
    TER::GeraEstoqueMatrizesData(q, QDate(2024, 6, 30));
    const auto foto = estoque();
    ASSERT_EQ(foto.size(), 3u);
    TER::GeraEstoqueMatrizesData(q, QDate::currentDate());
    EXPECT_EQ(estoque(), foto);  // no snapshot for today: the one of 30/06 is still there
    // the live register: 101 is sold, 102 an active sow, 103 an active gilt
    EXPECT_EQ(TER::RetornaEstoqueMatrizesSituacao(q, {}, QDate::currentDate(), {}), 2);
    EXPECT_EQ(porRotulo(QStringLiteral("Situacao"), QStringLiteral("Quantidade")),
              (std::map<QString, QVariant>{{QStringLiteral("Marrãs Ativas"), 1}, {QStringLiteral("Matrizes Ativas"), 1}}));
    EXPECT_EQ(TER::RetornaEstoqueMatrizesEstado(q, 1, QDate::currentDate().addDays(3)), 2);
}

TEST_F(EstoqueMatrizes, RefazerDuasVezesDaOMesmoEstoque) {
    // a second sow culled and sold on one day, plus a cull on the day of another event
    const int m4 = r.InsereMatriz(QStringLiteral("104"), QDate(2024, 3, 1));
    matriz(m4, 0, QStringLiteral("V"), QStringLiteral("V"), {});
    r.InsereOcorrencia(m4, 2, QDate(2024, 9, 1));
    r.InsereVenda(m4, QDate(2024, 9, 1));
    r.InsereOcorrencia(r.M2, 2, QDate(2024, 7, 30));
    auto completo = [&] {
        TvdQuery s(&r.Conexao());
        s.SQL() << QStringLiteral("SELECT cdMatriz, flSituacao, flEstadoReprodutivo, nuCiclos, Operacao, Data FROM ") +
                       RetornaTabelaTemp(QStringLiteral("Estoque")) + QStringLiteral(" ORDER BY cdMatriz");
        s.Open();
        QStringList linhas;
        for (; !s.Eof(); s.Next()) {
            QStringList l;
            for (int i = 0; i < 6; ++i) l << s.Fields(i).AsString().trimmed();
            linhas << l.join(QLatin1Char('|'));
        }
        return linhas;
    };
    TER::GeraEstoqueMatrizesData(q, QDate(2024, 12, 31));
    const QStringList primeira = completo();
    TER::GeraEstoqueMatrizesData(q, QDate(2024, 12, 31));
    EXPECT_EQ(completo(), primeira);
    const auto e = estoque();
    EXPECT_EQ(e.at(m4).left(1), QStringLiteral("V"));
    // 102's cull outranks her nurse weaning of the same day
    EXPECT_EQ(e.at(r.M2), QStringLiteral("DV1"));
}

TEST_F(EstoqueMatrizes, IndicesDaCronologiaReligadosMesmoQuandoARefeituraFalha) {
    const QDate data(2024, 6, 30);
    TER::GeraEstoqueMatrizesData(q, data);
    // the cycle filter is refused while the chronology's indexes are switched off
    EXPECT_THROW(mrSQLFirebird.GeraEstoqueMatrizesFiltro(q, QStringLiteral("1 OR 1=1"), data, {}, {}, {}), EvdErro);
    const std::pair<const char*, const char*> indices[] = {{"xEstoqueMatriz", "cdMatriz"},   {"xEstoqueMatriz", "cdContador"},
                                                           {"xEstoqueMatriz2", "cdContador"}, {"xEstoqueMatriz2", "cdMatriz"},
                                                           {"xEstoqueMatriz2", "Data,Prioridade"}};
    for (const auto& [tabela, colunas] : indices) {
        const QString nome = mrSQLFirebird.NomeObjetoTemporario(QString::fromLatin1(tabela), QString::fromLatin1(colunas), {});
        TvdQuery i(&r.Conexao());
        i.SQL() << QStringLiteral("SELECT COALESCE(RDB$INDEX_INACTIVE, 0) FROM RDB$INDICES WHERE RDB$INDEX_NAME = UPPER('%1')").arg(nome);
        i.Open();
        ASSERT_FALSE(i.IsEmpty()) << nome.toStdString();
        EXPECT_EQ(i.Fields(0).AsInteger(), 0) << nome.toStdString();
    }
}

// ---- boars ---------------------------------------------------------------------------------

class EstoqueReprodutores : public TTesteEstoqueRebanho {
protected:
    void SetUp() override {
        TTesteEstoqueRebanho::SetUp();
        // a teaser culled on 01/03, a natural-mating boar, a semen record discarded on
        // 01/08, a boar sold on 01/05 and one that entered in July
        rufiao = r.InsereReprodutor(QStringLiteral("RUF"), QDate(2024, 2, 1));
        reprodutor(rufiao, QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("D"));
        r.InsereOcorrencia(0, 2, QDate(2024, 3, 1), {}, rufiao);
        const int monta = r.InsereReprodutor(QStringLiteral("MN"), QDate(2024, 2, 1));
        reprodutor(monta, QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("A"));
        semen = r.InsereReprodutor(QStringLiteral("SEM"), QDate(2024, 1, 1));
        reprodutor(semen, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("V"), QDate(2024, 8, 1));
        const int vendido = r.InsereReprodutor(QStringLiteral("VEN"), QDate(2024, 2, 1));
        reprodutor(vendido, QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("V"));
        r.InsereVenda(0, QDate(2024, 5, 1), {}, vendido);
        r.Executa(QStringLiteral("UPDATE emrVenda SET flTipo = 'N'"));
        const int novo = r.InsereReprodutor(QStringLiteral("NOV"), QDate(2024, 7, 1));
        reprodutor(novo, QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("A"));
    }
    std::map<QString, QVariant> categorias(const QString& situacoes, const QDate& data, bool semen, int& total) {
        TER::GeraEstoqueReprodutores(q, data);
        total = TER::RetornaEstoqueReprodutores(q, situacoes, data, semen);
        return porRotulo(QStringLiteral("Reprodutores"), QStringLiteral("Quantidade"));
    }
    int rufiao = 0, semen = 0;
};

TEST_F(EstoqueReprodutores, CategoriasNaDataComSemenSoQuandoPedido) {
    const QString ad = QStringLiteral("'A','D'");
    const QDate junho(2024, 6, 30);
    int total = 0;
    // the teaser is culled, so "Descartados no Rebanho"; the sold boar and the July one are out
    EXPECT_EQ(categorias(ad, junho, false, total),
              (std::map<QString, QVariant>{{QStringLiteral("Descartados no Rebanho"), 1},
                                           {QStringLiteral("Utilizados em inseminação artificial"), 1},
                                           {QStringLiteral("Utilizados em monta natural"), 1}}));
    EXPECT_EQ(total, 3);
    // alphabetical order of the labels
    q.First();
    EXPECT_EQ(Coluna(QStringLiteral("Reprodutores")).toString().trimmed(), QStringLiteral("Descartados no Rebanho"));
    EXPECT_NEAR(Coluna(QStringLiteral("perc")).toDouble(), 100.0 / 3, 1e-9);

    // the semen record is discarded only on 01/08: still in stock on 30/06
    const auto comSemen = categorias(ad, junho, true, total);
    EXPECT_EQ(total, 4);
    EXPECT_EQ(comSemen.at(QStringLiteral("Sêmens")), QVariant(1));
    for (q.First(); !q.Eof(); q.Next()) EXPECT_EQ(Coluna(QStringLiteral("TotalReprodutores")).toInt(), 3);  // never the semen

    // after its discard it is out
    EXPECT_EQ(categorias(ad, QDate(2024, 9, 1), true, total).count(QStringLiteral("Sêmens")), 0u);

    // the active ones only, while perc still divides by the active and the culled
    const auto ativos = categorias(QStringLiteral("'A'"), junho, false, total);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(ativos.count(QStringLiteral("Descartados no Rebanho")), 0u);
    for (q.First(); !q.Eof(); q.Next()) EXPECT_NEAR(Coluna(QStringLiteral("perc")).toDouble(), 100.0 / 3, 1e-9);

    EXPECT_THROW(TER::RetornaEstoqueReprodutores(q, QStringLiteral("'A') OR (1=1"), junho, false), EvdErro);
}

TEST_F(EstoqueReprodutores, SemLinhasSomaZeroESemDivisaoPorZero) {
    int total = -1;
    // before every entry nothing is in stock
    EXPECT_TRUE(categorias(QStringLiteral("'A','D'"), QDate(2023, 12, 1), true, total).empty());
    EXPECT_EQ(total, 0);
    // on 02/01/2024 only the semen record: no boar to divide by, so perc divides by 1
    EXPECT_EQ(categorias(QStringLiteral("'A','D'"), QDate(2024, 1, 2), false, total).size(), 0u);
    EXPECT_EQ(total, 0);
    categorias(QStringLiteral("'A','D'"), QDate(2024, 1, 2), true, total);
    EXPECT_EQ(total, 1);
    q.First();
    EXPECT_EQ(Coluna(QStringLiteral("TotalReprodutores")).toInt(), 0);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("perc")).toDouble(), 100);
}

TEST_F(EstoqueReprodutores, SemMarcaDeSemenEUmMachoVivo) {
    // a register brought from an older database carries no semen flag: R01 is a live boar,
    // counted at a past date (with his sale in the chronology) and today
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = NULL WHERE cdReprodutor = %1").arg(r.R1));
    const QString ad = QStringLiteral("'A','D'");
    int total = 0;
    EXPECT_EQ(categorias(ad, QDate(2024, 6, 30), false, total).at(QStringLiteral("Utilizados em inseminação artificial")), QVariant(1));
    EXPECT_EQ(total, 3);
    for (q.First(); !q.Eof(); q.Next()) EXPECT_EQ(Coluna(QStringLiteral("TotalReprodutores")).toInt(), 3);
    EXPECT_EQ(categorias(ad, QDate::currentDate(), false, total).at(QStringLiteral("Utilizados em inseminação artificial")), QVariant(2));
    EXPECT_EQ(total, 4);
    for (q.First(); !q.Eof(); q.Next()) EXPECT_EQ(Coluna(QStringLiteral("TotalReprodutores")).toInt(), 4);
    // sold on 01/09/2024: out of the stock after that day, the July boar left alone
    r.InsereVenda(0, QDate(2024, 9, 1), {}, r.R1);
    r.Executa(QStringLiteral("UPDATE emrVenda SET flTipo = 'N'"));
    EXPECT_EQ(categorias(ad, QDate(2024, 9, 2), false, total).at(QStringLiteral("Utilizados em inseminação artificial")), QVariant(1));
    EXPECT_EQ(total, 3);
}

TEST_F(EstoqueReprodutores, HojeLeOCadastro) {
    int total = 0;
    // live situations: R01, the natural-mating boar and the July boar active, the teaser culled
    EXPECT_EQ(categorias(QStringLiteral("'A','D'"), QDate::currentDate(), false, total),
              (std::map<QString, QVariant>{{QStringLiteral("Descartados no Rebanho"), 1},
                                           {QStringLiteral("Utilizados em inseminação artificial"), 2},
                                           {QStringLiteral("Utilizados em monta natural"), 1}}));
    EXPECT_EQ(total, 4);
}

// ---- crossings -----------------------------------------------------------------------------

TEST_F(EstoqueMatrizes, CruzamentosDasUltimasCoberturas) {
    r.Executa(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (902, 'F1 TESTE', 'A')"));
    r.Executa(QStringLiteral("INSERT INTO emrCruzamentoMULT (cdCruzamento, cdRacaFemea, cdRacaMacho, cdProduto, cdEmpresa) "
                             "VALUES (1, 901, 901, 902, 1)"));
    r.Executa(QStringLiteral("UPDATE emrCobertura SET cdCruzamento = 1 WHERE cdCobertura = %1").arg(r.CobM2C1));
    TER::GeraEstoqueMatrizesData(q, QDate(2024, 6, 30));
    TER::RetornaCruzamentosEstoque(q, {}, QDate(2024, 6, 30), {}, {});
    // 101 and 103 by crossings without a product, 102 by the F1 crossing
    EXPECT_EQ(porRotulo(QStringLiteral("Produto"), QStringLiteral("Qtde")),
              (std::map<QString, QVariant>{{QStringLiteral("ABATE"), 2}, {QStringLiteral("F1 TESTE"), 1}}));
    q.First();
    EXPECT_EQ(Coluna(QStringLiteral("DataSelecionada")).toString(), QStringLiteral("30/06/2024"));
    EXPECT_EQ(Coluna(QStringLiteral("RacaFemea")).toString().trimmed(), QStringLiteral("LANDRACE TESTE"));
    // a breed no boar has
    TER::RetornaCruzamentosEstoque(q, {}, QDate(2024, 6, 30), QStringLiteral("902"), {});
    EXPECT_TRUE(q.IsEmpty());
}

}  // namespace
