// The stock and cost procedures' contracts and the cost builders: cost columns, suggested sale
// price, purchase price alert and the stock a deduction is checked against.
#include "FabricaModuloTeste.h"

#include "core/util/Numeros.h"

namespace {

// Each test posts dated stock entries on top of the base fixture's data and compares a procedure
// or a fabSQLFirebird call with figures worked out by hand. The expected values lean on the
// opening stock the fixture leaves: 1000 of kMilho and nothing of kPronta. Changing that data
// shifts most of the totals below.
class EstoqueCustoFabrica : public TTesteFabricaRacao {
protected:
    // Filled by position, so the order stock, weighted average, last purchase must match both the
    // return in custo() and the braces in the test cases.
    struct TCusto {
        double estoque, media, ultima;
    };
    // Reads the cost procedure of one product kind for farm 1. The kind is pasted into both the
    // procedure name and the returned code column, so it must be spelled as they are: Racao gives
    // SP_CUSTORacao and s_cdRacao.
    TCusto custo(const QString& tipo, int produto, const QDate& data) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT * FROM SP_CUSTO%1(%2, 1, %3)").arg(tipo).arg(produto).arg(fabSQLFirebird.getFormatedDate(data));
        c.Open();
        // EXPECT and not ASSERT: the fatal macros return without a value, which does not compile
        // in a function that returns TCusto.
        EXPECT_EQ(c.RecordCount(), 1);
        EXPECT_EQ(c.FieldByName(QStringLiteral("s_cd") + tipo).AsInteger(), produto);
        return {c.FieldByName(QStringLiteral("S_QTESTOQUEATUAL")).AsFloat(), c.FieldByName(QStringLiteral("s_vlMediaPonderada")).AsFloat(),
                c.FieldByName(QStringLiteral("s_vlUltimaCompra")).AsFloat()};
    }
    // For the tests whose SQL or calls work from the current date; their entries are dated
    // relative to it so that the expected values do not age.
    static QDate hoje() { return QDate::currentDate(); }
};

// On 20/03 the stock is 100 + 100 - 50 = 150 and the average (100 x 2 + 100 x 3) / 200 = 2.5; the
// sale at 4 lowers the stock but touches neither cost. On 05/03 only the first purchase exists, so
// later entries must not leak into an earlier date.
TEST_F(EstoqueCustoFabrica, RacaoCompradaEVendidaTemEstoqueMediaEUltimaCompra) {
    lancaRacao(kPronta, QDate(2025, 3, 1), QStringLiteral("C"), 100, 2);
    lancaRacao(kPronta, QDate(2025, 3, 10), QStringLiteral("C"), 100, 3);
    lancaRacao(kPronta, QDate(2025, 3, 15), QStringLiteral("V"), -50, 4);
    struct TCaso {
        QDate data;
        TCusto esperado;
    };
    for (const TCaso& c : {TCaso{QDate(2025, 3, 20), {150, 2.5, 3}}, TCaso{QDate(2025, 3, 5), {100, 2, 2}}}) {
        SCOPED_TRACE(c.data.toString().toStdString());
        const TCusto t = custo(QStringLiteral("Racao"), kPronta, c.data);
        EXPECT_NEAR(t.estoque, c.esperado.estoque, 1e-9);
        EXPECT_NEAR(t.media, c.esperado.media, 1e-9);
        EXPECT_NEAR(t.ultima, c.esperado.ultima, 1e-9);
    }
}

TEST_F(EstoqueCustoFabrica, PerdaDeAcertoESaidasNaoEntramNoCusto) {
    // a purchase, then a counted loss, a consumption and a production without a value
    lancaIngrediente(kMilho, QDate(2025, 3, 1), QStringLiteral("C"), 100, 2);
    // The loss carries a value of 9, unlike any purchase, so counting it would move the average or
    // the last purchase away from 2.
    lancaIngrediente(kMilho, QDate(2025, 3, 2), QStringLiteral("0"), -10, 9);
    lancaIngrediente(kMilho, QDate(2025, 3, 3), QStringLiteral("R"), -20);
    lancaRacao(kPronta, QDate(2025, 3, 1), QStringLiteral("C"), 100, 2);
    // Stock becomes 100 + 100 + 5 = 205. Were the 100 produced averaged in at zero, the cost would
    // fall to (200 + 0) / 200 = 1.
    lancaRacao(kPronta, QDate(2025, 3, 2), QStringLiteral("P"), 100);
    lancaRacao(kPronta, QDate(2025, 3, 3), QStringLiteral("1"), 5);
    const TCusto milho = custo(QStringLiteral("Ingrediente"), kMilho, QDate(2025, 3, 20));
    EXPECT_NEAR(milho.estoque, 1000 + 100 - 10 - 20, 1e-9);
    EXPECT_NEAR(milho.media, 2, 1e-9) << "the loss's value is no purchase";
    EXPECT_NEAR(milho.ultima, 2, 1e-9);
    const TCusto pronta = custo(QStringLiteral("Racao"), kPronta, QDate(2025, 3, 20));
    EXPECT_NEAR(pronta.estoque, 205, 1e-9);
    EXPECT_NEAR(pronta.media, 2, 1e-9) << "a production without a value does not dilute the cost";
}

// Products reach a farm by two routes here: the ration types copied to the new farm 3, and an
// ingredient created in farm 1 and then spread to the other farms. Both must leave one opening
// entry, kind 'S', per product and farm.
TEST_F(EstoqueCustoFabrica, CadaProdutoDeCadaGranjaTemUmaEntradaInicial) {
    r.InsereGranja(3);
    TProgressoDados progresso;
    mrSQLFirebird.CopiaTiposRacaoGranja(q, QStringLiteral("3"), progresso);
    r.Executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (2, 'SOJA', 1)"));
    r.Executa(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) VALUES (2, 1, 'A', 0)"));
    // The ingredient is inserted by plain SQL, so its farm 1 opening entry is written by hand too;
    // the check below would otherwise find none for it.
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                             "flTipoLancamento, qtIngrediente) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), 1, 2, '1900-01-01', 'S', 0)"));
    fabSQLFirebird.InsereProdutoOutrasEmpresas(q, QStringLiteral("2"), TfabSQLFirebird::Ingrediente);
    for (const char* t : {"Ingrediente", "Nucleo", "Racao"}) {
        SCOPED_TRACE(t);
        const QString p = QLatin1String(t);
        // Without this the next check would pass on an empty table.
        EXPECT_GT(conta(QStringLiteral("efabTipo") + p), 0);
        // Counts the products whose number of opening entries differs from 1, so a missing entry
        // and a duplicated one both fail.
        EXPECT_EQ(conta(QStringLiteral("efabTipo%1 T WHERE (SELECT COUNT(*) FROM efabLancamento%1 L WHERE L.cd%1 = T.cd%1 "
                                       "AND L.cdEmpresa = T.cdEmpresa AND L.flTipoLancamento = 'S') <> 1")
                            .arg(p)),
                  0);
    }
}

TEST_F(EstoqueCustoFabrica, PrevisaoDeCompraConsomePelasProducoes) {
    ConfiguracaoFabrica.ProduzRacaoPeloConsumo = false;
    // Half a batch of ration 2: 500 of the 1000 formula takes 600 x 0.5 = 300 of MILHO.
    fabSQLFirebird.GravaProducaoRacao(q, QLatin1Char('I'), novaProducao(), {}, QStringLiteral("2"), hoje().addDays(-1), 500);
    lancaIngrediente(kMilho, hoje().addDays(-2), QStringLiteral("N"), -60);
    // The loss lowers the stock, 1000 - 300 - 60 - 40 = 600, but stays out of the consumption,
    // which is 300 + 60 = 360.
    lancaIngrediente(kMilho, hoje().addDays(-3), QStringLiteral("0"), -40);
    TvdQuery c(&r.Conexao());
    c.SQL() << QStringLiteral("SELECT qtdeEstoque, qtdeConsumo FROM SP_INGREDIENTE_PREVISAO_COMPRA(1, 1, CURRENT_DATE, 30, 1, 'I', 'S', 'I', 'I')");
    c.Open();
    ASSERT_EQ(c.RecordCount(), 1);
    EXPECT_NEAR(c.FieldByName(QStringLiteral("qtdeEstoque")).AsFloat(), 1000 - 300 - 60 - 40, 1e-9);
    EXPECT_NEAR(c.FieldByName(QStringLiteral("qtdeConsumo")).AsFloat(), 360, 1e-9) << "the deductions of the productions, not the loss";
}

// These strings are spliced into larger queries, so the exact text matters, casts included. Method
// D shares the unit and balance columns of P and differs only in the extra cost; an empty method
// also falls back to the weighted average.
TEST_F(EstoqueCustoFabrica, CamposDeCusto) {
    struct TCaso {
        const char* metodo;
        const char* unitario;
        const char* saldo;
        const char* extra;
    };
    for (const TCaso c : {TCaso{"U", "cast(SP.s_vlUltimaCompra as double precision)", "cast(SP.vlCustoUltimaCompra as double precision)",
                                "SP.s_vlExtraUltimaCompra"},
                          TCaso{"P", "cast(SP.s_vlMediaPonderada as double precision)", "cast(SP.vlCustoMediaPonderada as double precision)",
                                "SP.s_vlExtraMediaPonderada"},
                          TCaso{"D", "cast(SP.s_vlMediaPonderada as double precision)", "cast(SP.vlCustoMediaPonderada as double precision)",
                                "SP.s_vlExtraDataBase"},
                          TCaso{"", "cast(SP.s_vlMediaPonderada as double precision)", "cast(SP.vlCustoMediaPonderada as double precision)",
                                "SP.s_vlExtra"}}) {
        SCOPED_TRACE(c.metodo);
        const QString m = QLatin1String(c.metodo);
        EXPECT_EQ(TfabSQLFirebird::RetornaCampoCustoUnitario(QStringLiteral("SP"), m), QLatin1String(c.unitario));
        EXPECT_EQ(TfabSQLFirebird::RetornaCampoCustoSaldo(QStringLiteral("SP"), m), QLatin1String(c.saldo));
        EXPECT_EQ(TfabSQLFirebird::RetornaCampoCustoExtra(QStringLiteral("SP"), m), QLatin1String(c.extra));
    }
    // With an empty alias the column must come out bare, without a leading dot.
    EXPECT_EQ(TfabSQLFirebird::RetornaCampoCustoExtra({}, QStringLiteral("X")), QStringLiteral("s_vlExtraXMeses"));
    const QString texto = TfabSQLFirebird::RetornaCampoFloatToStr(3, QStringLiteral("SP.s_qtEstoqueAtual"), QStringLiteral("total"));
    EXPECT_EQ(texto, QStringLiteral("(SELECT STRVALUE FROM SP_FloatToStr(SP.s_qtEstoqueAtual, 3)) AS total"));
    // Runs the generated column against the database as well, since matching text alone does not
    // show that it is valid SQL. The 1000 in stock comes back with three decimals and a point.
    EXPECT_EQ(valor(QStringLiteral("SELECT ") + TfabSQLFirebird::RetornaCampoFloatToStr(3, QStringLiteral("SP.s_qtEstoqueAtual"), QStringLiteral("total")) +
                    QStringLiteral(" FROM SP_CustoIngrediente(1, 1, CURRENT_DATE) SP"))
                  .toString(),
              QStringLiteral("1000.000"));
}

TEST_F(EstoqueCustoFabrica, PrecoDeVendaComAMargemDeQuemVende) {
    lancaRacao(kPronta, hoje().addDays(-10), QStringLiteral("C"), 100, 2);
    lancaIngrediente(kMilho, hoje().addDays(-10), QStringLiteral("C"), 100, 1);
    lancaNucleo(kNucleo, hoje().addDays(-10), QStringLiteral("C"), 100, 3);
    ConfiguracaoFabrica.PeVendaRacao = 10;
    ConfiguracaoFabrica.DecimaisValor = QStringLiteral("3");
    // Keeps extra costs out of the price, so that cost and margin alone explain the expected
    // values.
    ConfiguracaoFabrica.UsaCustosExtras = false;
    struct TCaso {
        const char* nome;
        int racao;
        const char* modo;
        bool vende;
        double preco;
    };
    // R2 by its formula: (600 x 1,00 + 400 x 3,00) / 1000
    for (const TCaso c : {TCaso{"custo, vende", kPronta, "C", true, 2.2}, TCaso{"custo, não vende", kPronta, "C", false, 2.0},
                          TCaso{"fórmula, vende", kFabricada, "F", true, 1.98}, TCaso{"fórmula, não vende", kFabricada, "F", false, 1.8}}) {
        SCOPED_TRACE(c.nome);
        // The margin of 10% applies only when the farm sells ration: 2.00 becomes 2.2 and 1.80
        // becomes 1.98, otherwise the price is the plain cost.
        ConfiguracaoFabrica.VendeRacao = c.vende;
        // Start values that no case expects, so an output the call leaves untouched fails the
        // checks.
        QString preco = QStringLiteral("x");
        double estoque = -1;
        EXPECT_TRUE(fabSQLFirebird.RetornaPrecoVenda(q, QStringLiteral("racao"), QString::number(c.racao), QLatin1String(c.modo), preco,
                                                     estoque, QDate()));
        EXPECT_EQ(preco, FormataFloat(3, c.preco));
        EXPECT_NEAR(ConverteFloat(preco), c.preco, 1e-9);
        EXPECT_DOUBLE_EQ(estoque, c.racao == kPronta ? 100 : 0);
    }
    EXPECT_EQ(FormataFloat(3, 2.2).size(), 5) << "three value decimals";
    QString preco;
    double estoque = 0;
    // The formula mode has no price for an ingredient, and the call reports that by returning
    // false.
    EXPECT_FALSE(fabSQLFirebird.RetornaPrecoVenda(q, QStringLiteral("INGREDIENTE"), QStringLiteral("1"), QStringLiteral("F"), preco, estoque, QDate()));
}

// The variation is a signed percentage of the last purchase price, 100 here, and is reported only
// beyond the alert: 105 is within 10% and gives 0, 111 gives 11 and 89 gives -11. An alert of "0"
// or an empty one turns the check off, whatever the price.
TEST_F(EstoqueCustoFabrica, VariacaoDoPrecoDeCompra) {
    lancaIngrediente(kMilho, QDate(2025, 1, 1), QStringLiteral("C"), 10, 100);
    struct TCaso {
        const char* alerta;
        double preco, variacao;
    };
    for (const TCaso c : {TCaso{"10", 105, 0}, TCaso{"10", 111, 11}, TCaso{"10", 89, -11}, TCaso{"10", 100, 0}, TCaso{"0", 111, 0},
                          TCaso{"0", 1, 0}, TCaso{"", 500, 0}}) {
        SCOPED_TRACE(std::string(c.alerta) + " " + std::to_string(c.preco));
        ConfiguracaoFabrica.PercVariacaoCompra = QLatin1String(c.alerta);
        EXPECT_NEAR(fabSQLFirebird.RetornaVariacaoPrecoCompra(q, QStringLiteral("1"), c.preco), c.variacao, 1e-9);
    }
    // the last purchase was free: no percentage of it
    lancaIngrediente(kMilho, QDate(2025, 2, 1), QStringLiteral("C"), 10, 0);
    // The last case left the alert empty, which gives 0 by itself; it has to be on again for the
    // zero price to be what is tested.
    ConfiguracaoFabrica.PercVariacaoCompra = QStringLiteral("10");
    EXPECT_DOUBLE_EQ(fabSQLFirebird.RetornaVariacaoPrecoCompra(q, QStringLiteral("1"), 50), 0);
}

TEST_F(EstoqueCustoFabrica, EstoqueAtualLeOPassadoSoParaDataAnterior) {
    // last month 100 left; a purchase since then brings today's stock to 600
    lancaIngrediente(kMilho, hoje().addMonths(-1).addDays(-1), QStringLiteral("0"), -900);
    lancaIngrediente(kMilho, hoje().addDays(-3), QStringLiteral("C"), 500, 1);
    struct TCaso {
        const char* nome;
        QDate data;
        double estoque;
    };
    // No date and a future date both mean today's stock.
    for (const TCaso& c : {TCaso{"sem data", QDate(), 600}, TCaso{"amanhã", hoje().addDays(1), 600},
                           TCaso{"mês passado", hoje().addMonths(-1), 100}}) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(fabSQLFirebird.RetornaEstoqueAtual(q, QStringLiteral("Ingrediente"), QStringLiteral("1"), c.data), c.estoque);
    }
    // after a back-dated loss the past is lower than today: the lower one is the stock
    lancaIngrediente(kMilho, hoje().addDays(-20), QStringLiteral("0"), -50);
    // Ten days ago the stock was 100 - 50 = 50, while today it is 50 + 500 = 550. A deduction on
    // that date may therefore count on 50 only.
    EXPECT_DOUBLE_EQ(fabSQLFirebird.RetornaEstoqueAtual(q, QStringLiteral("Ingrediente"), QStringLiteral("1"), hoje().addDays(-10)), 50);
    EXPECT_DOUBLE_EQ(fabSQLFirebird.RetornaEstoqueAtual(q, QStringLiteral("Nucleo"), QStringLiteral("99"), QDate()), 0) << "no product, no stock";
}

// With false the call only appends its SELECT to the text already in the query, so a caller can
// wrap it; with true it opens the query itself.
TEST_F(EstoqueCustoFabrica, FormulaComCustoAcrescentadaSemAbrir) {
    lancaIngrediente(kMilho, hoje().addDays(-1), QStringLiteral("C"), 100, 1.5);
    qDono.Close();
    // The parenthesis is left open on purpose. The formula's SELECT goes inside it and the closing
    // one is added afterwards, so opening the query any earlier would fail.
    qDono.SQL() = QStringList{QStringLiteral("SELECT COUNT(*) AS linhas, SUM(vlCusto) AS custo FROM (")};
    fabSQLFirebird.SelecionaFormulaRacaoCusto(qDono, QStringLiteral("10"), false);
    EXPECT_FALSE(qDono.Active());
    EXPECT_EQ(qDono.SQL().first(), QStringLiteral("SELECT COUNT(*) AS linhas, SUM(vlCusto) AS custo FROM ("));
    qDono.SQL() << QStringLiteral(")");
    qDono.Open();
    EXPECT_EQ(qDono.FieldByName(QStringLiteral("linhas")).AsInteger(), 2);
    fabSQLFirebird.SelecionaFormulaRacaoCusto(q, QStringLiteral("10"), true);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nome")).AsString().trimmed(), QStringLiteral("MILHO")) << "the largest line first";
    // The cost is per unit of the ingredient, the 1.5 of its purchase, not multiplied by the 600
    // of the line.
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCusto")).AsFloat(), 1.5, 1e-9);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Tipo")).AsString().trimmed(), QStringLiteral("Ingrediente"));
    r.Executa(QStringLiteral("INSERT INTO efabComposicaoNucleo (cdComposicaoNucleo, cdNucleo, dtComposicao, qtPesoTotal, flUnidade, cdEmpresa) "
                             "VALUES (40, 1, '1900-01-01', 100, 'K', 1)"));
    r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) VALUES (1, 40, 1, 100)"));
    fabSQLFirebird.SelecionaFormulaNucleoCusto(q, QStringLiteral("40"), true);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCusto")).AsFloat(), 1.5, 1e-9);
    EXPECT_EQ(q.FieldByName(QStringLiteral("flUnidade")).AsString().trimmed(), QStringLiteral("K"));
}

}  // namespace
