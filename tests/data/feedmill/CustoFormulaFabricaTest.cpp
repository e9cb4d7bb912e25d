// The formula cost of the mill's rations and nuclei at a date: FABRICADA (MILHO 600 and
// NUCLEO A 400 in a batch of 1000) with MILHO at 2,00, NUCLEO A at 3,00 and an extra cost of
// 0,05 per kilogram.
#include "FabricaModuloTeste.h"

#include <QMap>

namespace {

class CustoFormulaFabrica : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        r.Executa(QStringLiteral("DELETE FROM efabLancamentoIngrediente WHERE flTipoLancamento = 'C'"));
        r.Executa(QStringLiteral("DELETE FROM efabLancamentoNucleo WHERE flTipoLancamento = 'C'"));
        compra("Ingrediente", 1, 2.0);
        compra("Nucleo", 1, 3.0);
        // the farm's extra cost: the average of its extra entries of the last months
        r.Executa(QStringLiteral("UPDATE efabConfig SET flUsaCustosExtras = 'S' WHERE cdEmpresa = 1"));
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                                 "flTipoLancamento, qtIngrediente, vlUnitario) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), 1, 1, "
                                 "'2025-03-02', 'S', 0, 0.05)"));
    }
    void compra(const char* tipo, int codigo, double unitario) {
        r.Executa(QStringLiteral("INSERT INTO efabLancamento%1 (cdLancamento%1, cdEmpresa, cd%1, dtLancamento, flTipoLancamento, qt%1, vlUnitario) "
                                 "VALUES (GEN_ID(SEQ_efabLancamento%1, 1), 1, %2, '2025-03-01', 'C', 100, %3)")
                      .arg(QLatin1String(tipo))
                      .arg(codigo)
                      .arg(NumeroSQL(unitario, 5)));
    }
    void completo(const QString& produto, const QString& tipo = QStringLiteral("R"), bool extra = true) {
        fabSQLFirebird.SelecionaCustoFormulaCompleto(q, QStringLiteral("6"), kData, QStringLiteral("P"), produto, tipo, true, extra);
    }
    // "kind name" -> row of the complete report
    struct TLinha {
        QVariant custo;
        double total, formula, parte;
    };
    QMap<QString, TLinha> linhas() {
        QMap<QString, TLinha> m;
        for (q.First(); !q.Eof(); q.Next())
            m.insert((q.FieldByName(QStringLiteral("tipo")).AsString().trimmed() + QLatin1Char(' ') + q.FieldByName(QStringLiteral("nome")).AsString()).trimmed(),
                     {q.FieldByName(QStringLiteral("vlCusto")).Value(), q.FieldByName(QStringLiteral("vlTotal")).AsFloat(),
                      q.FieldByName(QStringLiteral("vlFormula")).AsFloat(), q.FieldByName(QStringLiteral("vlPercvlTotal")).AsFloat()});
        return m;
    }
    static inline const QDate kData{2025, 3, 31};
};

TEST_F(CustoFormulaFabrica, CompletoValorizaCadaLinhaESuaParte) {
    completo(QStringLiteral("2"));
    const auto m = linhas();
    ASSERT_EQ(m.keys(), (QStringList{QStringLiteral("Custo Extra"), QStringLiteral("Ingrediente MILHO"), QStringLiteral("Núcleo NUCLEO A")}));
    EXPECT_NEAR(m[QStringLiteral("Ingrediente MILHO")].total, 1.2, 1e-9);
    EXPECT_NEAR(m[QStringLiteral("Ingrediente MILHO")].formula, 1200, 1e-6);
    EXPECT_NEAR(m[QStringLiteral("Núcleo NUCLEO A")].total, 1.2, 1e-9);
    EXPECT_NEAR(m[QStringLiteral("Núcleo NUCLEO A")].formula, 1200, 1e-6);
    EXPECT_NEAR(m[QStringLiteral("Custo Extra")].total, 0.05, 1e-9);
    EXPECT_NEAR(m[QStringLiteral("Custo Extra")].formula, 50, 1e-6);
    EXPECT_NEAR(m[QStringLiteral("Ingrediente MILHO")].parte, 48.98, 0.005);
    EXPECT_NEAR(m[QStringLiteral("Núcleo NUCLEO A")].parte, 48.98, 0.005);
    EXPECT_NEAR(m[QStringLiteral("Custo Extra")].parte, 2.04, 0.005);

    // the summary's cost per kilogram is the sum of the lines
    fabSQLFirebird.SelecionaCustoFormulaResumido(q, QStringLiteral("6"), kData, QStringLiteral("P"), QStringLiteral("2"), QStringLiteral("R"), true, true);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("codigo")).AsInteger(), 2);
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCusto")).AsFloat(), 2.45, 1e-9);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("qtPesoTotal")).AsFloat(), 1000);
}

TEST_F(CustoFormulaFabrica, NucleoSoTemLinhasDeIngrediente) {
    r.Executa(QStringLiteral("INSERT INTO efabComposicaoNucleo (cdComposicaoNucleo, cdNucleo, dtComposicao, qtPesoTotal, cdEmpresa) "
                             "VALUES (20, 1, '1900-01-01', 1000, 1)"));
    r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) VALUES (1, 20, 1, 1000)"));
    completo({}, QStringLiteral("N"), true);
    const auto m = linhas();
    ASSERT_EQ(m.keys(), QStringList{QStringLiteral("Ingrediente MILHO")});
    EXPECT_NEAR(m.first().total, 2.0, 1e-9);
    EXPECT_NEAR(m.first().parte, 100, 1e-9);
}

TEST_F(CustoFormulaFabrica, LinhaSemCustoContaUmNaSomaDasPartes) {
    // R3: MILHO 500 and SOJA 500, SOJA never bought
    r.Executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (2, 'SOJA', 1)"));
    racao(3, QStringLiteral("TERCEIRA"), QLatin1Char('P'), QStringLiteral("30"), {});
    r.Executa(QStringLiteral("INSERT INTO efabComposicaoRacao (cdComposicaoRacao, cdRacao, dtComposicao, qtPesoTotal, cdEmpresa) "
                             "VALUES (30, 3, '2025-01-01', 1000, 1)"));
    r.Executa(QStringLiteral("INSERT INTO efabFormulaRacao (cdFormulaRacao, cdComposicaoRacao, cdIngrediente, cdNucleo, qtFormula) VALUES (31, 30, 1, NULL, 500)"));
    r.Executa(QStringLiteral("INSERT INTO efabFormulaRacao (cdFormulaRacao, cdComposicaoRacao, cdIngrediente, cdNucleo, qtFormula) VALUES (32, 30, 2, NULL, 500)"));
    completo(QStringLiteral("3"), QStringLiteral("R"), false);
    const auto m = linhas();
    ASSERT_EQ(m.keys(), (QStringList{QStringLiteral("Ingrediente MILHO"), QStringLiteral("Ingrediente SOJA")}));
    EXPECT_NEAR(m[QStringLiteral("Ingrediente SOJA")].custo.toDouble(), 0, 1e-12);
    // MILHO 1,00 per kilogram over 1,00 + 1 for the line without a cost
    EXPECT_NEAR(m[QStringLiteral("Ingrediente MILHO")].parte, 50, 1e-9);
    EXPECT_NEAR(m[QStringLiteral("Ingrediente SOJA")].parte, 0, 1e-9);

    // a composition dated after the date is not the one in force: no ingredient lines
    fabSQLFirebird.SelecionaCustoFormulaResumido(q, QStringLiteral("6"), QDate(2024, 12, 31), QStringLiteral("P"), QStringLiteral("3"), QStringLiteral("R"), true,
                                                  false);
    EXPECT_TRUE(q.IsEmpty());
}

TEST_F(CustoFormulaFabrica, SoAtivosEProdutoEscrevemWhereEAnd) {
    const auto texto = [&](const QString& produto, bool ativos) {
        TvdQuery t(&r.Conexao());
        fabSQLFirebird.MontaCustoFormula(t, QStringLiteral("6"), kData, QStringLiteral("P"), produto, QStringLiteral("N"), ativos, false);
        return t.SQL();
    };
    EXPECT_TRUE(texto(QStringLiteral("1"), true).contains(QStringLiteral("AND TR.flSituacao = 'A' ")));
    EXPECT_TRUE(texto(QStringLiteral("1"), true).contains(QStringLiteral("  WHERE R.cdNucleo = 1")));
    EXPECT_TRUE(texto({}, true).contains(QStringLiteral("WHERE TR.flSituacao = 'A' ")));
    // an inactive ration leaves the summary
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flSituacao = 'I' WHERE cdRacao = 2"));
    fabSQLFirebird.SelecionaCustoFormulaResumido(q, QStringLiteral("6"), kData, QStringLiteral("P"), {}, QStringLiteral("R"), true, false);
    EXPECT_TRUE(q.IsEmpty());
    fabSQLFirebird.SelecionaCustoFormulaResumido(q, QStringLiteral("6"), kData, QStringLiteral("P"), {}, QStringLiteral("R"), false, false);
    EXPECT_EQ(q.RecordCount(), 1);
}

}  // namespace
