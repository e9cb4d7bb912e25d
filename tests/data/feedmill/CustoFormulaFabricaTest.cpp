// The formula cost of the mill's rations and nuclei at a date: FABRICADA (MILHO 600 and
// NUCLEO A 400 in a batch of 1000) with MILHO at 2,00, NUCLEO A at 3,00 and an extra cost of
// 0,05 per kilogram (freight of 5,00 on the note of the 100 kg of MILHO bought).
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
        // the farm's extra cost: the feed mill's expenses on its ingredient purchase notes over the kilograms bought
        r.Executa(QStringLiteral("UPDATE efabConfig SET flUsaCustosExtras = 'S' WHERE cdEmpresa = 1"));
        nota(900, QStringLiteral("2025-03-01"), 5.0);
        r.Executa(QStringLiteral("UPDATE efabLancamentoIngrediente SET cdNota = 900 WHERE flTipoLancamento = 'C'"));
    }
    // A purchase note of farm 1 with a freight line (a feed-mill expense account) of the value.
    void nota(int codigo, const QString& data, double frete) {
        r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, flTipoNota) VALUES (%1, 1, '%1', '%2', 'S')")
                      .arg(codigo)
                      .arg(data));
        r.Executa(QStringLiteral("UPDATE OR INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) "
                                 "VALUES (950, 950, 'FRETE', 31, 'S') MATCHING (cdConta)"));
        r.Executa(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) VALUES (%1, 1, %1, 950, %2)")
                      .arg(codigo)
                      .arg(NumeroSQL(frete, 5)));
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

// The extra costs per kilogram by method, at a date: the feed mill's expense lines (group 31,
// kind 'S') of the notes on which the farm bought ingredients, over the kilograms bought on them.
// Beside the fixture's note (100 kg of MILHO, freight 5,00 on 01/03/2025): 300 kg on 20/03/2025
// with freight 9,00, a discount (income of the group) and a salary (another group) on the note,
// neither of which is an extra; 1000 kg on 01/06/2024 with freight 100,00, more than the farm's 6
// months before the end of March 2025; and an opening entry of 7,00 a kilogram, which is no
// purchase.
struct CasoExtra {
    const char* nome;
    const char* coluna;
    QDate data;
    const char* dataBase;  // the farm's base date of cost (NULL: none)
    double esperado;
};
void PrintTo(const CasoExtra& c, std::ostream* os) { *os << c.nome; }

class CustosExtras : public CustoFormulaFabrica, public ::testing::WithParamInterface<CasoExtra> {};

TEST_P(CustosExtras, PorQuiloDeIngredienteComprado) {
    const CasoExtra& c = GetParam();
    nota(901, QStringLiteral("2025-03-20"), 9.0);
    r.Executa(QStringLiteral("INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (951, 951, 'DESCONTO', 31, 'E')"));
    r.Executa(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) VALUES (9011, 1, 901, 951, 40)"));
    r.Executa(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) VALUES (9012, 1, 901, 14, 70)"));
    lancaIngrediente(1, QDate(2025, 3, 20), QStringLiteral("C"), 300, 2.0);
    nota(902, QStringLiteral("2024-06-01"), 100.0);
    lancaIngrediente(1, QDate(2024, 6, 1), QStringLiteral("C"), 1000, 1.8);
    r.Executa(QStringLiteral("UPDATE efabLancamentoIngrediente SET cdNota = 901 WHERE dtLancamento = '2025-03-20'"));
    r.Executa(QStringLiteral("UPDATE efabLancamentoIngrediente SET cdNota = 902 WHERE dtLancamento = '2024-06-01'"));
    lancaIngrediente(1, QDate(2025, 3, 2), QStringLiteral("S"), 0, 7.0);
    r.Executa(QStringLiteral("UPDATE efabConfig SET xMesesCustosExtras = 6, dtBaseCusto = %1 WHERE cdEmpresa = 1")
                  .arg(c.dataBase ? QStringLiteral("'%1'").arg(QLatin1String(c.dataBase)) : QStringLiteral("NULL")));
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT * FROM sp_CustosExtras(1, %1, NULL, NULL, NULL)").arg(mrSQLFirebird.getFormatedDate(c.data))};
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_NEAR(q.FieldByName(QLatin1String(c.coluna)).AsFloat(), c.esperado, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Metodos, CustosExtras,
    ::testing::Values(CasoExtra{"meses", "s_vlExtraXMeses", QDate(2025, 3, 31), nullptr, (5.0 + 9.0) / (100 + 300)},
                      CasoExtra{"media_ponderada", "s_vlExtraMediaPonderada", QDate(2025, 3, 31), nullptr, (5.0 + 9.0) / (100 + 300)},
                      CasoExtra{"ultima_compra", "s_vlExtraUltimaCompra", QDate(2025, 3, 31), nullptr, 9.0 / 300},
                      CasoExtra{"ultima_compra_na_data", "s_vlExtraUltimaCompra", QDate(2025, 3, 10), nullptr, 5.0 / 100},
                      CasoExtra{"data_base", "s_vlExtraDataBase", QDate(2025, 3, 31), "2024-01-01", (5.0 + 9.0 + 100.0) / (100 + 300 + 1000)},
                      CasoExtra{"data_base_sem_data", "s_vlExtraDataBase", QDate(2025, 3, 31), nullptr, (5.0 + 9.0) / (100 + 300)},
                      CasoExtra{"sem_compras_no_periodo", "s_vlExtraXMeses", QDate(2024, 1, 1), nullptr, 0.0},
                      CasoExtra{"so_compra_antiga", "s_vlExtraXMeses", QDate(2024, 11, 30), nullptr, 100.0 / 1000}),
    [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
