// Stock at a date and the stock report blocks, read from what the last rebuild left.
#include "EstoqueTeste.h"

namespace {

class EstoqueData : public TTesteEstoque {
protected:
    // One row per product of the open query, by the key column.
    static std::map<int, int> linhasPorProduto(TvdQuery& c, const QString& chave) {
        std::map<int, int> r;
        for (c.First(); !c.Eof(); c.Next()) r[static_cast<int>(c.FieldByName(chave).AsInteger())] = c.RecNo() - 1;
        return r;
    }
};

// The stock at a date is that of the last day with launches up to it, in purchase and in
// consumption units; an item without launches up to the date is not listed.
TEST_F(EstoqueData, EstoqueVacinaNaData) {
    vacina(821, QStringLiteral("Parvovirose"), 10);
    vacina(822, QStringLiteral("Antibiótico"), 1, QLatin1Char('M'));
    vac(821, QDate(2026, 1, 10), "C", 4, 20.00);
    vac(821, QDate(2026, 1, 20), "U", -15);
    vac(822, QDate(2026, 2, 1), "C", 2, 8.00);
    mrSQLFirebird.RecalculaCustoVacina(q, {});

    mrSQLFirebird.AbreEstoqueVacinaData(q, {}, QDate(2026, 1, 25), {}, QStringLiteral("VA.cdVacina"), true);
    auto linhas = linhasPorProduto(q, QStringLiteral("cdVacina"));
    EXPECT_EQ(linhas.count(822), 0u) << "sem lançamento até a data";
    ASSERT_EQ(linhas.count(821), 1u);
    q.MoveTo(linhas[821]);
    EXPECT_EQ(q.FieldByName(QStringLiteral("dtLancamento")).AsDate(), QDate(2026, 1, 20));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("qtEstoqueCompra")).AsFloat(), 2.5);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("qtEstoqueConsumo")).AsFloat(), 25.0);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("CustoTotal")).AsFloat(), 50.0);

    // kind and code filter; before the first launch nothing is listed
    mrSQLFirebird.AbreEstoqueVacinaData(q, {}, QDate(2026, 3, 1), QStringLiteral("M"), QStringLiteral("VA.cdVacina"), false);
    linhas = linhasPorProduto(q, QStringLiteral("cdVacina"));
    EXPECT_EQ(linhas.count(821), 0u);
    EXPECT_EQ(linhas.count(822), 1u);
    mrSQLFirebird.AbreEstoqueVacinaData(q, QStringLiteral("821"), QDate(2026, 1, 9), {}, {}, false);
    EXPECT_TRUE(q.IsEmpty());
}

// The report block: opening stock at the end of the day before the first date (NULL for an
// item not yet launched), the period's entries and exits, and the closing stock.
TEST_F(EstoqueData, BlocoDoRelatorioDeVacinas) {
    vacina(823, QStringLiteral("Leptospirose"), 10);
    vacina(824, QStringLiteral("Nova"), 1);
    vac(823, QDate(2026, 3, 1), "C", 10, 2.00);
    vac(823, QDate(2026, 3, 31), "U", -20);   // the day before the period
    vac(823, QDate(2026, 4, 1), "C", 10, 4.00);
    vac(823, QDate(2026, 4, 15), "U", -30);
    vac(824, QDate(2026, 4, 10), "C", 3, 5.00);
    mrSQLFirebird.RecalculaCustoVacina(q, {});

    mrSQLFirebird.AbreEstoqueVacinas(q, 7, QDate(2026, 4, 1), QDate(2026, 4, 30), true);
    std::map<QString, int> porNome;
    for (q.First(); !q.Eof(); q.Next()) porNome[q.FieldByName(QStringLiteral("nmCategoria")).AsString().trimmed()] = q.RecNo() - 1;
    ASSERT_EQ(porNome.count(QStringLiteral("Leptospirose")), 1u);
    ASSERT_EQ(porNome.count(QStringLiteral("Nova")), 1u);

    q.MoveTo(porNome[QStringLiteral("Leptospirose")]);
    EXPECT_EQ(q.FieldByName(QStringLiteral("lbCategoria")).AsString().trimmed(), QStringLiteral("Vacina/Medicamento"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 7);
    EXPECT_EQ(q.FieldByName(QStringLiteral("DataEstInicial")).AsDate(), QDate(2026, 3, 31));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DataEstFinal")).AsDate(), QDate(2026, 4, 30));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("EstoqueInicial")).AsFloat(), 80.0);  // 8 flasks of 10 doses
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("CustoInicial")).AsFloat(), 2.0);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("EntCompraOuProducao")).AsFloat(), 10.0);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("EstoqueFinal")).AsFloat(), 150.0);
    EXPECT_NEAR(q.FieldByName(QStringLiteral("CustoFinal")).AsFloat(), 3.11111, 1e-9);  // (40 + 16) / 18

    q.MoveTo(porNome[QStringLiteral("Nova")]);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("EstoqueInicial")).IsNull());
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("EstoqueFinal")).AsFloat(), 3.0);
}

TEST_F(EstoqueData, BlocoDoRelatorioDeMateriais) {
    material(825, QStringLiteral("Seringa"));
    material(826, QStringLiteral("Inativo"), QLatin1Char('I'));
    mat(825, QDate(2026, 3, 1), "C", 100, 0.50);
    mat(825, QDate(2026, 4, 2), "U", -40);
    mat(826, QDate(2026, 4, 2), "C", 1, 1.00);
    mrSQLFirebird.CalculaEstoqueCustoMaterial(q, {});

    mrSQLFirebird.AbreEstoqueMateriais(q, 3, QDate(2026, 4, 1), QDate(2026, 4, 30), true);
    ASSERT_EQ(q.RecordCount(), 1) << "só os ativos";
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmCategoria")).AsString().trimmed(), QStringLiteral("Seringa"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("lbCategoria")).AsString().trimmed(), QStringLiteral("Material"));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("EstoqueInicial")).AsFloat(), 100.0);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("SaiConsumoOuVenda")).AsFloat(), 40.0);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("EstoqueFinal")).AsFloat(), 60.0);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("CustoFinal")).AsFloat(), 0.5);

    mrSQLFirebird.AbreEstoqueMaterialData(q, QStringLiteral("825"), QDate(2026, 3, 15), QStringLiteral("M.cdMaterial"), false);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("qtEstoqueAtual")).AsFloat(), 100.0);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("CustoTotal")).AsFloat(), 50.0);
}

}  // namespace
