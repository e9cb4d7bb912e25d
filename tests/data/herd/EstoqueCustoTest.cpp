// The stock and average-cost rebuild of vaccines and materials: the database's walk and
// copy-back against the same computation done here over the launches the test wrote, the
// cases a farm meets, and the rebuild inside or outside a caller's transaction.
#include "EstoqueTeste.h"

#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"

#include <map>
#include <random>

namespace {

struct TDiaEstoque {
    double saldoDia = 0, estoque = 0, compra = 0, precoCompra = 0, custo = 0;
};
using TChaveDia = std::pair<int, QDate>;

// The walk written out in plain C++: per product and day the net movement (vaccine doses
// brought to purchase units), the purchases and their mean price, then stock and weighted
// average cost day after day. Only farm 1's launches count.
std::map<TChaveDia, TDiaEstoque> calculaEstoque(const std::vector<TLancamentoEstoque>& lancamentos,
                                                const std::map<int, double>& relacao, bool material) {
    struct TSomas {
        double saldo = 0, compra = 0, valorCompra = 0;
    };
    std::map<TChaveDia, TSomas> somas;
    for (const auto& l : lancamentos) {
        if (l.empresa != 1) continue;
        TSomas& s = somas[{l.produto, l.data}];
        const bool emUnidadeCompra = material || l.tipo == QLatin1String("C") || l.tipo == QLatin1String("S") || l.tipo == QLatin1String("V");
        s.saldo += emUnidadeCompra ? l.quantidade : l.quantidade / relacao.at(l.produto);
        if (l.tipo == QLatin1String("C") || l.tipo == QLatin1String("S")) {
            s.compra += l.quantidade;
            s.valorCompra += material ? Arredonda5(l.quantidade * l.unitario) : l.quantidade * l.unitario;
        }
    }
    std::map<TChaveDia, TDiaEstoque> dias;
    int anterior = 0;
    double estoque = 0, custo = 0;
    for (const auto& [chave, s] : somas) {
        if (chave.first != anterior) {
            anterior = chave.first;
            estoque = custo = 0;
        }
        TDiaEstoque d;
        d.saldoDia = Arredonda5(s.saldo);
        d.compra = Arredonda5(s.compra);
        d.precoCompra = s.compra > 0 ? Arredonda5(s.valorCompra / s.compra) : 0;
        if (d.compra > 0) {
            const double valorCompra = material ? Arredonda5(d.compra * d.precoCompra) : d.compra * d.precoCompra;
            custo = estoque > 0 ? Arredonda5((d.compra * d.precoCompra + estoque * custo) / (d.compra + estoque))
                                : Arredonda5(valorCompra / d.compra);
        }
        estoque = Arredonda5(estoque + d.saldoDia);
        d.estoque = estoque;
        d.custo = custo;
        dias[chave] = d;
    }
    return dias;
}

class EstoqueCusto : public TTesteEstoque {
protected:
    QString tabelaVacinas() { return RetornaTabelaTemp(QStringLiteral("EstoqueCustoVacina")); }
    QString tabelaMateriais() { return RetornaTabelaTemp(QStringLiteral("EstoqueCustoMaterial")); }
    // The work-table row of the product and day.
    QVariant dia(bool material, int produto, const QDate& d, const QString& coluna) {
        return valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4 AND dtLancamento = %5")
                         .arg(coluna, material ? tabelaMateriais() : tabelaVacinas(),
                              material ? QStringLiteral("cdMaterial") : QStringLiteral("cdVacina"))
                         .arg(produto)
                         .arg(data(d)));
    }
    QVariant custoLancamento(int codigo, bool material = false) {
        return valor(material ? QStringLiteral("SELECT vlCustoAtual FROM emrLancamentoMaterial WHERE cdLancamentoMaterial = %1").arg(codigo)
                              : QStringLiteral("SELECT vlCustoAtual FROM emrLancamentoVacina WHERE cdLancamentoVacina = %1").arg(codigo));
    }
};

// ---- the walk against the plain computation ----------------------------------------------------

struct CasoGerado {
    const char* nome;
    bool material;
};
void PrintTo(const CasoGerado& c, std::ostream* os) { *os << c.nome; }

class EstoqueCustoGerado : public EstoqueCusto, public ::testing::WithParamInterface<CasoGerado> {
protected:
    // A few hundred days of purchases, sales, consumptions and adjustments for each product,
    // with an opening stock (sometimes zero), some products starting with exits, and a
    // launch of farm 2 now and then (it is never walked).
    void gera(bool material, const std::map<int, double>& produtos) {
        std::mt19937 gerador(20261213u + (material ? 1u : 0u));
        auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gerador); };
        const QDate inicio(2025, 1, 1);
        TEscopoTransacao t(r.Conexao());
        for (const auto& [produto, relacaoUnidade] : produtos) {
            const bool comecaComSaida = produto % 2 == 0;
            const double abertura_ = comecaComSaida ? 0 : entre(0, 1) * entre(5, 20);
            lanca({produto, abertura(), QStringLiteral("S"), abertura_, entre(100, 900) / 100.0}, material);
            for (int d = 0; d < 320; ++d) {
                const QDate dia = inicio.addDays(d);
                if (entre(0, 99) >= 40) continue;
                for (int n = entre(1, 3); n > 0; --n) {
                    const int sorteio = entre(0, 99);
                    const bool antesDaCompra = comecaComSaida && d < 30;
                    if (sorteio < 30 && !antesDaCompra)
                        lanca({produto, dia, QStringLiteral("C"), entre(2, 80) / 2.0, entre(100, 3000) / 100.0}, material);
                    else if (sorteio < 65)
                        lanca({produto, dia, QStringLiteral("U"), -entre(1, 60) * (material ? 0.5 : 1.0), 0}, material);
                    else if (sorteio < 80)
                        lanca({produto, dia, QStringLiteral("V"), -entre(1, 8) / 2.0, entre(100, 3000) / 100.0}, material);
                    else if (sorteio < 90)
                        lanca({produto, dia, sorteio % 2 ? QStringLiteral("0") : QStringLiteral("1"),
                               (sorteio % 2 ? 1 : -1) * entre(1, 10) * 1.0, 0},
                              material);
                    else
                        lanca({produto, dia, QStringLiteral("C"), entre(1, 20) * 1.0, entre(100, 900) / 100.0, 2}, material);
                }
            }
        }
        t.Commit();
    }
};

TEST_P(EstoqueCustoGerado, CaminhadaECopiaIguaisAoCalculoIndependente) {
    const bool material = GetParam().material;
    const std::map<int, double> produtos = material ? std::map<int, double>{{801, 1}, {802, 1}, {803, 1}}
                                                    : std::map<int, double>{{801, 10}, {802, 1}, {803, 3}};
    for (const auto& [produto, relacaoUnidade] : produtos) {
        if (material)
            this->material(produto, QStringLiteral("Material %1").arg(produto));
        else
            vacina(produto, QStringLiteral("Vacina %1").arg(produto), relacaoUnidade);
    }
    gera(material, produtos);
    if (material)
        mrSQLFirebird.CalculaEstoqueCustoMaterial(q, {});
    else
        mrSQLFirebird.RecalculaCustoVacina(q, {});

    const auto& lancamentos = material ? lancamentosMaterial : lancamentosVacina;
    const auto esperado = calculaEstoque(lancamentos, produtos, material);
    ASSERT_GT(esperado.size(), 300u);

    TvdQuery c(&r.Conexao());
    c.SQL() << QStringLiteral("SELECT cdAuto, %1 AS produto, dtLancamento, qtEstoqueDia, qtEstoqueAtual, qtCompra, vlUnitarioCompra, "
                              "vlCustoAtual FROM %2 WHERE %1 BETWEEN 801 AND 803 ORDER BY cdAuto")
                   .arg(material ? QStringLiteral("cdMaterial") : QStringLiteral("cdVacina"),
                        material ? tabelaMateriais() : tabelaVacinas());
    c.Open();
    ASSERT_EQ(c.RecordCount(), static_cast<int>(esperado.size()));
    auto e = esperado.begin();
    int autoAnterior = 0;
    for (c.First(); !c.Eof(); c.Next(), ++e) {
        const TChaveDia chave{static_cast<int>(c.FieldByName(QStringLiteral("produto")).AsInteger()),
                              c.FieldByName(QStringLiteral("dtLancamento")).AsDate()};
        ASSERT_EQ(chave, e->first) << "os dias saem na ordem de produto e data";
        SCOPED_TRACE(QStringLiteral("produto %1, dia %2").arg(chave.first).arg(chave.second.toString(QStringLiteral("dd/MM/yyyy"))).toStdString());
        const int cdAuto = static_cast<int>(c.FieldByName(QStringLiteral("cdAuto")).AsInteger());
        EXPECT_GT(cdAuto, autoAnterior);
        autoAnterior = cdAuto;
        EXPECT_EQ(Em5Casas(c.FieldByName(QStringLiteral("qtEstoqueDia")).AsFloat()), Em5Casas(e->second.saldoDia));
        EXPECT_EQ(Em5Casas(c.FieldByName(QStringLiteral("qtEstoqueAtual")).AsFloat()), Em5Casas(e->second.estoque));
        EXPECT_EQ(Em5Casas(c.FieldByName(QStringLiteral("qtCompra")).AsFloat()), Em5Casas(e->second.compra));
        EXPECT_EQ(Em5Casas(c.FieldByName(QStringLiteral("vlUnitarioCompra")).AsFloat()), Em5Casas(e->second.precoCompra));
        EXPECT_EQ(Em5Casas(c.FieldByName(QStringLiteral("vlCustoAtual")).AsFloat()), Em5Casas(e->second.custo));
        if (HasFailure()) break;
    }

    // every launch of farm 1 carries its day's closing cost; farm 2's were never walked
    for (const auto& l : lancamentos) {
        const QVariant custo = custoLancamento(l.codigo, material);
        if (l.empresa != 1) {
            EXPECT_TRUE(custo.isNull()) << l.codigo;
            continue;
        }
        ASSERT_FALSE(custo.isNull()) << l.codigo;
        EXPECT_EQ(Em5Casas(custo.toDouble()), Em5Casas(esperado.at({l.produto, l.data}).custo)) << l.codigo;
    }
}

INSTANTIATE_TEST_SUITE_P(Produtos, EstoqueCustoGerado,
                         ::testing::Values(CasoGerado{"Vacinas", false}, CasoGerado{"Materiais", true}),
                         [](const ::testing::TestParamInfo<CasoGerado>& i) { return std::string(i.param.nome); });

// ---- the cases a farm meets ------------------------------------------------------------------

// Stock 10 at 2.00 plus 10 bought at 4.00 on a day with exits: 3.00000, the exits do not
// weigh the average; a day without purchase carries it; every launch of the day gets it.
TEST_F(EstoqueCusto, CompraMediaComEstoqueAnteriorSemAsSaidasDoDia) {
    vacina(811, QStringLiteral("Aftosa"), 1);
    vac(811, abertura(), "S", 10, 2.00);
    const int compra = vac(811, QDate(2026, 3, 2), "C", 10, 4.00);
    const int saida = vac(811, QDate(2026, 3, 2), "U", -6);
    const int venda = vac(811, QDate(2026, 3, 2), "V", -2, 9.00);
    const int depois = vac(811, QDate(2026, 3, 9), "U", -1);
    mrSQLFirebird.RecalculaCustoVacina(q, QStringLiteral("811"));

    EXPECT_DOUBLE_EQ(dia(false, 811, QDate(2026, 3, 2), QStringLiteral("vlCustoAtual")).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(dia(false, 811, QDate(2026, 3, 2), QStringLiteral("qtEstoqueAtual")).toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(dia(false, 811, QDate(2026, 3, 2), QStringLiteral("vlUnitarioCompra")).toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(dia(false, 811, QDate(2026, 3, 9), QStringLiteral("vlCustoAtual")).toDouble(), 3.0);
    for (int l : {compra, saida, venda, depois}) EXPECT_DOUBLE_EQ(custoLancamento(l).toDouble(), 3.0) << l;
}

// Exits before the first purchase: the stock goes negative at cost 0, and the purchase day
// takes that day's mean purchase price. A zero opening stock changes nothing.
TEST_F(EstoqueCusto, SaidasAntesDaPrimeiraCompraEAberturaZerada) {
    material(812, QStringLiteral("Luva"));
    mat(812, abertura(), "S", 0, 0);
    mat(812, QDate(2026, 1, 5), "U", -4);
    mat(812, QDate(2026, 1, 10), "C", 6, 5.00);
    mat(812, QDate(2026, 1, 10), "C", 2, 9.00);
    mrSQLFirebird.CalculaEstoqueCustoMaterial(q, QStringLiteral("812"));

    EXPECT_DOUBLE_EQ(dia(true, 812, abertura(), QStringLiteral("vlUnitarioCompra")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(dia(true, 812, abertura(), QStringLiteral("vlCustoAtual")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(dia(true, 812, QDate(2026, 1, 5), QStringLiteral("qtEstoqueAtual")).toDouble(), -4.0);
    EXPECT_DOUBLE_EQ(dia(true, 812, QDate(2026, 1, 5), QStringLiteral("vlCustoAtual")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(dia(true, 812, QDate(2026, 1, 10), QStringLiteral("vlCustoAtual")).toDouble(), 6.0);  // (30+18)/8
    EXPECT_DOUBLE_EQ(dia(true, 812, QDate(2026, 1, 10), QStringLiteral("qtEstoqueAtual")).toDouble(), 4.0);

    // a zero opening stock of a product already costed leaves its cost as it was
    vacina(813, QStringLiteral("Ferro"), 1);
    vac(813, QDate(2026, 1, 2), "C", 5, 7.00);
    vac(813, QDate(2026, 1, 3), "S", 0, 0);
    mrSQLFirebird.RecalculaCustoVacina(q, QStringLiteral("813"));
    EXPECT_DOUBLE_EQ(dia(false, 813, QDate(2026, 1, 3), QStringLiteral("vlCustoAtual")).toDouble(), 7.0);
    EXPECT_DOUBLE_EQ(dia(false, 813, QDate(2026, 1, 3), QStringLiteral("vlUnitarioCompra")).toDouble(), 0.0);
}

// Consumption is counted in doses: 5 doses of a flask of 10 are half a flask; sales stay in
// flasks. The rebuild of one vaccine leaves the others' launches alone.
TEST_F(EstoqueCusto, DosesConvertidasEmUnidadeDeCompra) {
    vacina(814, QStringLiteral("Circovírus"), 10);
    vacina(815, QStringLiteral("Outra"), 1);
    vac(814, QDate(2026, 2, 1), "C", 3, 50.00);
    vac(814, QDate(2026, 2, 3), "U", -5);
    vac(814, QDate(2026, 2, 4), "V", -1, 60.00);
    const int outra = vac(815, QDate(2026, 2, 1), "C", 1, 1.00);
    mrSQLFirebird.RecalculaCustoVacina(q, QStringLiteral("814"));

    EXPECT_DOUBLE_EQ(dia(false, 814, QDate(2026, 2, 3), QStringLiteral("qtEstoqueDia")).toDouble(), -0.5);
    EXPECT_DOUBLE_EQ(dia(false, 814, QDate(2026, 2, 3), QStringLiteral("qtEstoqueAtual")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(dia(false, 814, QDate(2026, 2, 4), QStringLiteral("qtEstoqueAtual")).toDouble(), 1.5);
    EXPECT_TRUE(custoLancamento(outra).isNull());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabelaVacinas())).toInt(), 3);
}

// With every farm chosen the launches of all farms are walked together per product and day.
TEST_F(EstoqueCusto, TodasAsGranjasCaminhamJuntas) {
    vacina(819, QStringLiteral("Compartilhada"), 1);
    const int granja1 = vac(819, QDate(2026, 6, 1), "C", 10, 2.00);
    const int granja2 = vac(819, QDate(2026, 6, 2), "C", 10, 4.00, 2);
    DefineEmpresaGlobais(ContextoGranja, QStringLiteral("0"));
    mrSQLFirebird.RecalculaCustoVacina(q, QStringLiteral("819"));
    EXPECT_DOUBLE_EQ(dia(false, 819, QDate(2026, 6, 2), QStringLiteral("qtEstoqueAtual")).toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(custoLancamento(granja1).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(custoLancamento(granja2).toDouble(), 3.0);
}

// ---- the rebuild and the caller's transaction -------------------------------------------------

// Inside a caller's transaction the rebuild neither commits nor ends it: the caller's undo
// takes the new costs back too.
TEST_F(EstoqueCusto, DentroDaTransacaoDoChamadorNaoConfirma) {
    vacina(816, QStringLiteral("Rinite"), 1);
    const int compra = vac(816, QDate(2026, 4, 1), "C", 4, 2.50);
    // the session's work table exists before the caller's transaction begins: it cannot be
    // created inside one
    RetornaTabelaTemp(QStringLiteral("EstoqueCustoVacina"));
    {
        TEscopoTransacao chamador(r.Conexao());
        mrSQLFirebird.RecalculaCustoVacina(q, QStringLiteral("816"));
        EXPECT_TRUE(r.Conexao().InTransaction());
        EXPECT_DOUBLE_EQ(custoLancamento(compra).toDouble(), 2.5);
    }  // the caller gives up
    EXPECT_FALSE(r.Conexao().InTransaction());
    EXPECT_TRUE(custoLancamento(compra).isNull());
}

// A failing copy-back undoes only the rebuild: inside the caller's transaction its earlier
// statements stay and the transaction goes on; on its own nothing is left open. Either way
// the error reaches the caller and the launches keep their former costs.
TEST_F(EstoqueCusto, FalhaDesfazSoOQueORecalculoFez) {
    r.Executa(QStringLiteral("ALTER TABLE emrLancamentoVacina ADD CONSTRAINT CK_CUSTO_TESTE CHECK (vlCustoAtual IS NULL OR vlCustoAtual < 1000)"));
    vacina(817, QStringLiteral("Cara"), 1);
    const int barata = vac(817, QDate(2026, 5, 1), "C", 1, 10.00);
    mrSQLFirebird.RecalculaCustoVacina(q, QStringLiteral("817"));
    ASSERT_DOUBLE_EQ(custoLancamento(barata).toDouble(), 10.0);
    const int cara = vac(817, QDate(2026, 5, 2), "C", 1, 5000.00);

    {
        TEscopoTransacao chamador(r.Conexao());
        vacina(818, QStringLiteral("Do chamador"), 1);
        EXPECT_THROW(mrSQLFirebird.RecalculaCustoVacina(q, QStringLiteral("817")), EvdErroBanco);
        ASSERT_TRUE(r.Conexao().InTransaction());
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabelaVacinas())).toInt(), 0);  // the walk's rows undone
        chamador.Commit();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT nmVacina FROM emrVacina WHERE cdVacina = 818")).toString(), QStringLiteral("Do chamador"));
    EXPECT_DOUBLE_EQ(custoLancamento(barata).toDouble(), 10.0);
    EXPECT_TRUE(custoLancamento(cara).isNull());

    EXPECT_THROW(mrSQLFirebird.RecalculaCustoVacina(q, QStringLiteral("817")), EvdErroBanco);
    EXPECT_FALSE(r.Conexao().InTransaction());
    EXPECT_DOUBLE_EQ(custoLancamento(barata).toDouble(), 10.0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabelaVacinas())).toInt(), 0);
}

}  // namespace
