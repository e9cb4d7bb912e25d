// The Access rebuild of the vaccine stock and cost, checked as text (Access cannot run here).
#include "core/app/vdAplicacao.h"
#include "core/sql/listas/CustoVacinaAccess.h"

#include <gtest/gtest.h>

using namespace ListaSQL;

namespace {

// Fixture that puts the global vdAplicacao in the Access dialect with company 3. The SQL builders
// take no arguments, so the WHERE clauses checked below get their company number from here.
class CustoVacinaAccess : public ::testing::Test {
protected:
    void SetUp() override {
        salvo = vdAplicacao;
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
        vdAplicacao.SetEmpresa("3");
    }
    void TearDown() override { vdAplicacao = salvo; }
    TvdAplicacao salvo;
};

// Steps 3, 5 and 6 are compared with the builders' own output, so this test fixes only their place
// in the sequence; the tests below check their text. The size is asserted because the indexes up
// to 6 depend on it.
TEST_F(CustoVacinaAccess, PassosNaOrdemComContadorReiniciadoAntesDaInsercao) {
    const QStringList passos = SQLRecalculaCustoVacinaAccess();
    ASSERT_EQ(passos.size(), 7);
    EXPECT_EQ(passos[0], "DELETE * FROM evdAuxEstoqueCustoVacina");
    EXPECT_EQ(passos[1], "ALTER TABLE evdAuxEstoqueCustoVacina DROP COLUMN cdAuto INTEGER");
    EXPECT_EQ(passos[2], "ALTER TABLE evdAuxEstoqueCustoVacina ADD COLUMN cdAuto COUNTER");
    EXPECT_EQ(passos[3], SQLInsereAuxEstoqueCustoVacina());
    // Rows dated up to 1 January 1900 take their own day's quantity as stock. The next step adds
    // each row to the one before it, so a starting value must exist first.
    EXPECT_EQ(passos[4], "UPDATE evdAuxEstoqueCustoVacina\nSET qtEstoqueAtual = qtEstoqueDia\nWHERE dtLancamento <= #01/01/1900#");
    EXPECT_EQ(passos[5], SQLAcumulaAuxEstoqueCustoVacina());
    EXPECT_EQ(passos[6], SQLAtualizaCustoLancamentoVacina());
}

TEST_F(CustoVacinaAccess, InsercaoAgrupaPorVacinaEDiaNaGranja) {
    const QStringList l = SQLInsereAuxEstoqueCustoVacina().split('\n');
    ASSERT_EQ(l.size(), 13);
    EXPECT_EQ(l[0], "INSERT INTO evdAuxEstoqueCustoVacina");
    // Purchases and openings count in purchase units; consumption is divided by the unit ratio.
    EXPECT_EQ(l[4], " FORMAT(SUM(IIF(flTipoLancamento IN (\"C\", \"S\"), qtVacina, qtVacina/relacaoUnidade)), \"0.0000\") AS qtEstoqueDia,");
    EXPECT_EQ(l[11], " WHERE cdEmpresa = 3");
    EXPECT_EQ(l[12], " GROUP BY LA.cdVacina, dtLancamento, relacaoUnidade");
}

// The self-join pairs neighbours by counter: the row numbered 8 reads the stock of row 7, provided
// both have the same vaccine. A vaccine's first row finds no partner and is left as it was, which
// is why the counter must follow the insertion order without old numbers.
TEST_F(CustoVacinaAccess, AcumuloLeOAnteriorPeloContador) {
    const QString s = SQLAcumulaAuxEstoqueCustoVacina();
    EXPECT_TRUE(s.startsWith("UPDATE evdAuxEstoqueCustoVacina AS A\nINNER JOIN evdAuxEstoqueCustoVacina AS B\n"
                             "ON (A.cdAuto=B.cdAuto-1) AND (A.cdVacina=B.cdVacina)\n"));
    EXPECT_TRUE(s.contains("SET B.qtEstoqueAtual = FORMAT((A.qtEstoqueAtual + B.qtEstoqueDia), \"0.000\")"));
    EXPECT_TRUE(s.endsWith("(A.qtEstoqueAtual+B.qtCompra), B.qtCompra)), \"0.0000\"), A.vlCustoAtual)"));
    EXPECT_EQ(SQLAtualizaCustoLancamentoVacina(),
              "UPDATE evdLancamentoVacina AS MP INNER JOIN evdAuxEstoqueCustoVacina AS AX\n"
              "ON MP.cdVacina=AX.cdVacina AND MP.dtLancamento=AX.dtLancamento\n"
              "SET MP.vlCustoAtual = Ax.vlCustoAtual\n"
              "WHERE cdEmpresa = 3");
}

}  // namespace
