// The formula editor's lines, totals, checks and composition writes without its window.
#include "FabricaModuloTeste.h"

#include "data/feedmill/FormulaFabrica.h"

#include <gtest/gtest.h>

namespace {

// The farm's quantity and value decimals for a test, put back after it.
class TCasasFabrica {
public:
    // Saves the whole configuration before the two fields change, so the destructor can put
    // everything back even when an assertion ends the test early.
    TCasasFabrica(const QString& quantidade, const QString& valor) : m_antes(ConfiguracaoFabrica) {
        ConfiguracaoFabrica.DecimaisQtdade = quantidade;
        ConfiguracaoFabrica.DecimaisValor = valor;
    }
    ~TCasasFabrica() { ConfiguracaoFabrica = m_antes; }

private:
    TConfiguracaoFabrica m_antes;
};

// Builds an open table from {quantity, cost} pairs. The simulated price starts equal to the cost,
// so the two totals differ only after a test changes one of them.
TTabelaFormula tabela(const QList<std::pair<double, double>>& linhas) {
    TTabelaFormula t;
    // Insere refuses a line unless this flag is up, so it is raised for the loop and lowered again
    // before the table is handed to the test.
    t.IncluindoItem = true;
    int i = 0;
    for (const auto& [quant, custo] : linhas) {
        TLinhaFormula l;
        l.descricao = QStringLiteral("I");
        // Both %1 take the same number, so the first pair becomes "1 - ITEM 1" although its line
        // index is 0.
        l.ingredientes = QStringLiteral("%1 - ITEM %1").arg(++i);
        l.quant = quant;
        l.custo = custo;
        l.simul = custo;
        t.Insere(l);
    }
    t.IncluindoItem = false;
    return t;
}

// One set of quantities with the refusal text expected; an empty text means that the formula is
// accepted.
struct TCasoTotal {
    const char* nome;
    bool percentual;
    QList<double> quantidades;
    const char* batida;  // the batch edit's text
    const char* recusa;
};
class TotalDaFormula : public ::testing::TestWithParam<TCasoTotal> {};

TEST_P(TotalDaFormula, ComparaOsTextosComoAMascaraMostra) {
    const TCasasFabrica casas(QStringLiteral("3"), QStringLiteral("2"));
    const TCasoTotal& c = GetParam();
    QList<std::pair<double, double>> linhas;
    // The cost has no part in this check, so every line gets the same one.
    for (double q : c.quantidades) linhas << std::pair{q, 1.0};
    const TRecusaFormula r = RecusaTotalFormula(tabela(linhas), c.percentual, QString::fromUtf8(c.batida));
    QString texto = r.mensagem;
    // The message carries a %p mark and its value comes apart from it, so the two are joined
    // before comparing with the text a user would read.
    if (!r.parametros.isEmpty()) texto.replace(QStringLiteral("%p"), r.parametros.first());
    EXPECT_EQ(texto, QString::fromUtf8(c.recusa));
    // The flag must be up for the null-quantity refusal and down for a wrong sum or an accepted
    // formula.
    EXPECT_EQ(r.quantidadeNula, texto == MensagensFormula::QuantidadesNulas);
}

// With three decimals, 50 + 30 + 19.999 shows 99,999 and is refused, while 50 + 30 + 19.9999 is
// 99.9999, shows 100,000 and passes. The zeroed line is refused even though 1000 + 0 equals the
// batch.
INSTANTIATE_TEST_SUITE_P(
    Casos, TotalDaFormula,
    ::testing::Values(TCasoTotal{"PercentualCem", true, {50, 30, 20}, "1.000,000", ""},
                      TCasoTotal{"PercentualFaltaUmMilesimo", true, {50, 30, 19.999}, "1.000,000",
                                 "Erro na fórmula. A soma das quantidades tem que ser igual a 100%"},
                      TCasoTotal{"PercentualAbaixoDaUltimaCasa", true, {50, 30, 19.9999}, "1.000,000", ""},
                      TCasoTotal{"QuilosIguaisABatida", false, {600, 400}, "1.000,000", ""},
                      TCasoTotal{"QuilosForaDaBatida", false, {600, 399}, "1.000,000",
                                 "Erro na fórmula. A soma das quantidades tem que ser igual a 1.000,000 Kg."},
                      TCasoTotal{"LinhaZerada", false, {1000, 0}, "1.000,000", "Não é possível salvar uma fórmula com quantidades nulas."}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(TabelaFormula, LinhaSoEntraPeloProgramaEConversaoArredonda) {
    TTabelaFormula t;
    EXPECT_FALSE(t.Aberta());
    TLinhaFormula l;
    l.ingredientes = QStringLiteral("7 - MILHO");
    EXPECT_THROW(t.Insere(l), EvdErro) << "the grid never inserts";
    EXPECT_EQ(l.Codigo(), QStringLiteral("7"));
    t = tabela({{333.3333, 1}, {666.6667, 2}});
    EXPECT_TRUE(t.Aberta());
    // The blanks around the text are deliberate: the search must match without them.
    EXPECT_TRUE(t.Contem(QStringLiteral(" 1 - ITEM 1 ")));
    // The factor 0.1 turns 333.3333 into 33.33333, kept as 33.3333 at four places, and 666.6667
    // into 66.6667. The weighted cost below is taken from these rounded quantities.
    t.Converte(100.0 / 1000, 4);
    EXPECT_DOUBLE_EQ(t.Linha(0).quant, 33.3333);
    EXPECT_DOUBLE_EQ(t.Linha(1).quant, 66.6667);
    EXPECT_DOUBLE_EQ(t.CustoPonderadoT(), 33.3333 + 2 * 66.6667);
}

// In percent mode each 50 % line stands for 500 kg of the 1000 kg batch, so the cost is 500 x 1 +
// 500 x 3 = 2000, or 2,00 per kg.
TEST(TotaisFormula, PercentualCustaABatidaEOQuiloECorPassandoDoAlvo) {
    const TCasasFabrica casas(QStringLiteral("3"), QStringLiteral("2"));
    TTabelaFormula t = tabela({{50, 1}, {50, 3}});
    // Only the second line's simulated price moves, which makes the simulated total 500 x 1 + 500
    // x 5 = 3000 and leaves the real cost alone.
    t.DefineSimul(1, 5);
    const TTotaisFormula p = CalculaTotaisFormula(t, true, true, 1000);
    EXPECT_EQ(p.custoTotal, QStringLiteral("  Custo Total: 2.000,00"));
    EXPECT_EQ(p.custoUnitario, QStringLiteral("  R$/Kg: 2,00"));
    EXPECT_EQ(p.simulTotal, QStringLiteral("  Custo Total: 3.000,00"));
    EXPECT_EQ(p.simulUnitario, QStringLiteral("  R$/Kg: 3,00"));
    EXPECT_EQ(p.linhaTotais, QStringLiteral("Restante: 0,000 %          Quantidade informada: 100,000 % "));
    EXPECT_EQ(p.corTotais, kCorTotalNormal);
    // The lines now add up to 110 %, above the target of 100 %, and the colour must change.
    t.DefineQuant(0, 60);
    EXPECT_EQ(CalculaTotaisFormula(t, true, true, 1000).corTotais, kCorTotalExcedido);
    // a batch not fixed follows the lines, and no "Restante" is shown
    const TTotaisFormula k = CalculaTotaisFormula(tabela({{700, 1}, {400, 1}}), false, false, 1000);
    // The 1000 passed in gives way to 700 + 400.
    EXPECT_DOUBLE_EQ(k.batida, 1100);
    EXPECT_EQ(k.linhaTotais, QStringLiteral("Quantidade informada: 1.100,000 Kg "));
    EXPECT_EQ(k.corTotais, kCorTotalNormal);
    // no line: no cost per kg
    EXPECT_EQ(CalculaTotaisFormula(TTabelaFormula(), false, true, 1000).custoUnitario, QStringLiteral("  R$/Kg: "));
}

// ---- the writes on the feed-mill fixture ------------------------------------------------------------

class GravacaoFormula : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        for (const char* t : {"efabComposicaoRacao|cdComposicaoRacao", "efabFormulaRacao|cdFormulaRacao"}) {
            // Each text pairs a table with its key column; the split gives the two arguments of
            // the call.
            const QStringList p = QString::fromLatin1(t).split(QLatin1Char('|'));
            mrSQLFirebird.AlcancaMaiorChave(q, p[0], p[1]);
        }
    }
    // A change to FABRICADA, whose stored composition 10 holds 600 of MILHO and 400 of NUCLEO A.
    // The lines offered here are two ingredients of 500, so stored lines and offered lines can be
    // told apart.
    TGravacaoFormula alteracaoR2(bool alterada, const QDate& data) {
        TGravacaoFormula g;
        g.tipo = QStringLiteral("Racao");
        g.operacao = QLatin1Char('A');
        g.cdProduto = QString::number(kFabricada);
        g.cdComposicaoAtual = QStringLiteral("10");
        g.dataComposicaoAtual = QDate(1900, 1, 1);
        g.formulaAlterada = alterada;
        g.data = data;
        g.pesoTotal = 1000;
        g.linhasKg = tabela({{500, 1}, {500, 1}}).Linhas();
        return g;
    }
};

TEST_F(GravacaoFormula, SemMudarAsLinhasSoDataAComposicaoAtual) {
    const int composicoes = conta(QStringLiteral("efabComposicaoRacao"));
    // The answer is the code of the composition in force, not a new one, because the lines are
    // marked as unchanged.
    EXPECT_EQ(GravaFormulaFabrica(q, alteracaoR2(false, QDate(2025, 3, 1))), QStringLiteral("10"));
    EXPECT_EQ(conta(QStringLiteral("efabComposicaoRacao")), composicoes);
    EXPECT_EQ(valor(QStringLiteral("SELECT dtComposicao FROM efabComposicaoRacao WHERE cdComposicaoRacao = 10")).toDate(), QDate(2025, 3, 1));
    EXPECT_EQ(valor(QStringLiteral("SELECT flUnidade FROM efabComposicaoRacao WHERE cdComposicaoRacao = 10")).toString(), QStringLiteral("K"));
    // The sum alone proves little, since 600 + 400 and the offered 500 + 500 both give 1000. The
    // nucleus line checked next is what shows that the offered lines were not written.
    EXPECT_NEAR(valor(QStringLiteral("SELECT SUM(qtFormula) FROM efabFormulaRacao WHERE cdComposicaoRacao = 10")).toDouble(), 1000, 1e-9);
    EXPECT_EQ(conta(QStringLiteral("efabFormulaRacao WHERE cdComposicaoRacao = 10 AND cdNucleo = 1")), 1) << "the lines stay";
}

// The product type is swapped in an otherwise filled request with the formula marked as changed,
// and the write must refuse it with EvdErro.
TEST_F(GravacaoFormula, IngredienteNaoTemFormula) {
    TGravacaoFormula g = alteracaoR2(true, QDate(2025, 3, 1));
    g.tipo = QStringLiteral("Ingrediente");
    EXPECT_THROW(GravaFormulaFabrica(q, g), EvdErro);
}

}  // namespace
