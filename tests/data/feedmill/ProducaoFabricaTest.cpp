// Ration and nucleus productions: the deductions of their formulas, the composition an altered
// production keeps, and the stock a controlled item may never go below.
#include "FabricaModuloTeste.h"

#include "core/db/EscopoTransacao.h"

namespace {

// These tests record ration and nucleus productions and read the tables back to check what was
// deducted, which composition was used and when a production is refused. SetUp adds a ration R3
// with two dated compositions, and cemDeMilho prepares a controlled stock of 100 kg for the tests
// of the limit. Productions go through the same SQL calls as the application, while small helpers
// sum or count the rows tied to a production's code. Stock control is switched on after the
// opening entries are in place, and the tests that meet it work inside a transaction.
class ProducaoFabrica : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        // the production form's farm: production and sale recorded apart
        ConfiguracaoFabrica.ProduzRacaoPeloConsumo = false;
        // R3, a second mill ration: an old composition and a later current one
        racao(3, QStringLiteral("R3"), QLatin1Char('P'), QStringLiteral("31"), {});
        // R3 is pure MILHO here and pure NUCLEO A in composition 31, so the table that holds the
        // deduction tells which composition was used. On 01/03/2025 only composition 30 had begun,
        // although 31 is the ration's current one.
        composicaoRacao(30, 3, QStringLiteral("2024-01-01"), 1000, {{kMilho, 0, 1000}});
        composicaoRacao(31, 3, QStringLiteral("2025-06-01"), 500, {{0, kNucleo, 500}});
    }
    // Records a new production and returns its code. A refusal leaves as EvdErro, so no code is
    // returned and the caller decides what to undo.
    QString produz(int racao, const QDate& data, double quantidade) {
        const QString codigo = novaProducao();
        fabSQLFirebird.GravaProducaoRacao(q, QLatin1Char('I'), codigo, {}, QString::number(racao), data, quantidade);
        return codigo;
    }
    // Sums one kind of deduction of a production. The result is negative, as stored, and a
    // production without such rows gives 0 because the SUM is then null.
    double deducao(const char* tabela, const char* coluna, const QString& producao, const char* tipo = "R") {
        return valor(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE cdLancamentoRacao = %3 AND flTipoLancamento = '%4'")
                         .arg(QLatin1String(coluna), QLatin1String(tabela), producao, QLatin1String(tipo)))
            .toDouble();
    }
    // Adds the rows of both tables, since a formula may deduct ingredients, nuclei or both.
    int linhas(const QString& producao) {
        return conta(QStringLiteral("efabLancamentoIngrediente WHERE cdLancamentoRacao = ") + producao) +
               conta(QStringLiteral("efabLancamentoNucleo WHERE cdLancamentoRacao = ") + producao);
    }
    // A null composition reads as 0 here; a test that has to tell the two apart reads the value
    // itself.
    int composicaoDe(const QString& producao) {
        return valor(QStringLiteral("SELECT cdComposicaoRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + producao).toInt();
    }
    // MILHO left with 100 kg (a counted loss of 900) and an only-MILHO ration R4.
    void cemDeMilho() {
        // The entry carries its own sign: -900 leaves 100 of the 1000 kg there were.
        lancaIngrediente(kMilho, QDate(2024, 1, 3), QStringLiteral("0"), -900);
        racao(4, QStringLiteral("SO MILHO"), QLatin1Char('P'), QStringLiteral("40"), {});
        // 1000 kg of MILHO in a batch of 1000, so each kg of R4 takes one kg of MILHO and the
        // quantity produced can be compared directly with the stock.
        composicaoRacao(40, 4, QStringLiteral("1900-01-01"), 1000, {{kMilho, 0, 1000}});
        ConfiguracaoFabrica.ControlaEstoqueIngrediente = true;
        // Three decimals make the gram the smallest quantity that counts, which the cases around
        // 100 kg depend on.
        ConfiguracaoFabrica.DecimaisQtdade = QStringLiteral("3");
    }
};

TEST_F(ProducaoFabrica, ProducaoDeduzIngredientesENucleos) {
    const QString p = produz(kFabricada, QDate(2025, 3, 1), 500);
    // Three columns in one text: type P, not automatic, no origin. COALESCE is needed because a
    // null joined by || makes the whole text null.
    EXPECT_EQ(valor(QStringLiteral("SELECT flTipoLancamento || flGeradoAutomatico || COALESCE(cdOrigemLancamento, 0) FROM efabLancamentoRacao "
                                   "WHERE cdLancamentoRacao = ") +
                    p)
                  .toString(),
              QStringLiteral("PN0"));
    EXPECT_EQ(composicaoDe(p), 10);
    // Half a batch of 1000: 600 x 0.5 = 300 kg of MILHO and 400 x 0.5 = 200 kg of NUCLEO A, both
    // stored negative.
    EXPECT_NEAR(deducao("efabLancamentoIngrediente", "qtIngrediente", p), -300, 1e-9);
    EXPECT_NEAR(deducao("efabLancamentoNucleo", "qtNucleo", p), -200, 1e-9);
    EXPECT_EQ(linhas(p), 2);
    // The deduction carries the production's date as its own, while dtRegistro holds the day on
    // which it was written.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE cdLancamentoRacao = %1 AND dtLancamento = '2025-03-01' "
                                   "AND dtRegistro = CURRENT_DATE AND cdEmpresa = 1")
                        .arg(p)),
              1);
    // With false the code is that of a production, and the lines are its deductions with the sign
    // turned, hence 300 and not -300.
    fabSQLFirebird.CarregaFormulaRacao(q, p, false);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_NEAR(q.FieldByName(QStringLiteral("qtFormula")).AsFloat(), 300, 1e-9);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nome")).AsString().trimmed(), QStringLiteral("MILHO"));
    q.Next();
    EXPECT_NEAR(q.FieldByName(QStringLiteral("qtFormula")).AsFloat(), 200, 1e-9);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nome")).AsString().trimmed(), QStringLiteral("NUCLEO A"));
}

TEST_F(ProducaoFabrica, AlteracaoPorRacaoEPorQuantidade) {
    const QString p = produz(kFabricada, QDate(2025, 3, 1), 500);
    // to R3: its latest composition on or before the date, not its current one
    fabSQLFirebird.GravaProducaoRacao(q, QLatin1Char('A'), p, {}, QStringLiteral("3"), QDate(2025, 3, 1), 200);
    // Composition 30 dates from 01/01/2024 and 31 from 01/06/2025, so on 01/03/2025 the first one
    // applies.
    EXPECT_EQ(composicaoDe(p), 30);
    EXPECT_NEAR(deducao("efabLancamentoIngrediente", "qtIngrediente", p), -200, 1e-9);
    // The production had two deductions as FABRICADA; as pure MILHO it keeps one, so the nucleus's
    // row must be gone.
    EXPECT_EQ(linhas(p), 1);
    // only the quantity: the production's own composition, although R3's current one is 31
    fabSQLFirebird.GravaProducaoRacao(q, QLatin1Char('A'), p, {}, QStringLiteral("3"), QDate(2025, 3, 1), 50);
    EXPECT_EQ(composicaoDe(p), 30);
    EXPECT_NEAR(deducao("efabLancamentoIngrediente", "qtIngrediente", p), -50, 1e-9);
    EXPECT_EQ(linhas(p), 1) << "the old deductions are written again, not added";
    EXPECT_NEAR(valor(QStringLiteral("SELECT qtRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + p).toDouble(), 50, 1e-9);
}

struct TCasoEstoque {
    const char* nome;
    // Kg of R4 to produce, which equals the kg of MILHO deducted from the 100 in stock.
    double quantidade;
    bool recusa;
};

class EstoqueDaProducao : public ProducaoFabrica, public ::testing::WithParamInterface<TCasoEstoque> {};

TEST_P(EstoqueDaProducao, NuncaAbaixoDeZero) {
    cemDeMilho();
    const TCasoEstoque& c = GetParam();
    // Counted after cemDeMilho, whose own loss entry is thus part of the starting number.
    const int antes = conta(QStringLiteral("efabLancamentoIngrediente"));
    bool recusada = false;
    {
        // Commit is reached only when produz returns. After a refusal the block ends without it,
        // and the counts below expect no trace of the ration or of its deduction.
        TEscopoTransacao t(r.Conexao());
        try {
            produz(4, QDate::currentDate(), c.quantidade);
            t.Commit();
        } catch (const EvdErro& e) {
            recusada = true;
            // Comparing the text makes sure that the refusal is about the stock and not another
            // database error.
            EXPECT_EQ(QString::fromUtf8(e.what()), MensagemEstoqueNegativo);
        }
    }
    EXPECT_EQ(recusada, c.recusa);
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdRacao = 4")), c.recusa ? 0 : 1);
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente")), antes + (c.recusa ? 0 : 1));
}

// 100 leaves exactly zero and is accepted. 100.0004 rounds to 100.000 at three decimals and is
// accepted too, while 100.001 would leave -0.001 and is refused.
INSTANTIATE_TEST_SUITE_P(Casos, EstoqueDaProducao,
                         ::testing::Values(TCasoEstoque{"Exato", 100, false}, TCasoEstoque{"ArredondaParaZero", 100.0004, false},
                                           TCasoEstoque{"UmGramaAMais", 100.001, true}, TCasoEstoque{"Muito", 150, true}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(ProducaoFabrica, ProducaoRetroativaQueZeraOPassadoRecusada) {
    cemDeMilho();
    const QDate mesPassado = QDate::currentDate().addMonths(-1);
    // Bought yesterday, so the balance is 600 today but still 100 a month ago.
    lancaIngrediente(kMilho, QDate::currentDate().addDays(-1), QStringLiteral("C"), 500, 1);
    TEscopoTransacao t(r.Conexao());
    // The balance must hold on the production's own date as well: 100 - 200 would leave -100 last
    // month.
    EXPECT_THROW(produz(4, mesPassado, 200), EvdErro) << "today's 600 cover it, last month's 100 do not";
    EXPECT_NO_THROW(produz(4, QDate::currentDate(), 200));
}

TEST_F(ProducaoFabrica, SemComposicaoOuSemPesoOuSemProducao) {
    racao(5, QStringLiteral("SEM FORMULA"), QLatin1Char('P'), {}, {});
    const QString p = produz(5, QDate(2025, 3, 1), 100);
    // Read without composicaoDe, which would turn the null into 0.
    EXPECT_TRUE(valor(QStringLiteral("SELECT cdComposicaoRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + p).isNull());
    EXPECT_EQ(linhas(p), 0);

    racao(6, QStringLiteral("SEM PESO"), QLatin1Char('P'), QStringLiteral("60"), {});
    // The deductions are scaled by quantity / batch weight, which has no value for a weight of 0,
    // so the production is refused.
    composicaoRacao(60, 6, QStringLiteral("1900-01-01"), 0, {{kMilho, 0, 100}});
    const int ingredientes = conta(QStringLiteral("efabLancamentoIngrediente"));
    try {
        produz(6, QDate(2025, 3, 1), 100);
        ADD_FAILURE() << "no refusal";
    } catch (const EvdErro& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), MensagemComposicaoSemPeso);
    }
    // There is no transaction around this call, so the refusal itself must leave neither the
    // ration's entry nor a deduction behind.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdRacao = 6")), 0);
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente")), ingredientes);

    // A consumption that generated no production: asking to delete its automatic production must
    // change nothing. The rations are counted after this entry, so it is included in the number.
    const int consumo = lancaRacao(kPronta, QDate(2025, 3, 1), QStringLiteral("U"), -10);
    const int racoes = conta(QStringLiteral("efabLancamentoRacao"));
    fabSQLFirebird.ExcluiProducaoAutomaticaRacao(q, QString::number(consumo));
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao")), racoes);
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente")), ingredientes);
}

TEST_F(ProducaoFabrica, DeducaoDeNucleoEDasLinhasDeIngredienteDaRacao) {
    r.Executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (2, 'SOJA', 1)"));
    lancaIngrediente(2, QDate(2024, 1, 2), QStringLiteral("C"), 100, 1);
    r.Executa(QStringLiteral("INSERT INTO efabComposicaoNucleo (cdComposicaoNucleo, cdNucleo, dtComposicao, qtPesoTotal, flUnidade, cdEmpresa) "
                             "VALUES (40, 1, '1900-01-01', 100, 'K', 1)"));
    r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) VALUES (1, 40, 1, 60)"));
    r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) VALUES (2, 40, 2, 40)"));
    lancaNucleo(kNucleo, QDate(2025, 3, 1), QStringLiteral("P"), 50, 0);
    // The helper's entry brings no deductions, and its code is found as the highest production
    // code, since the row was just inserted.
    const QString producaoNucleo =
        valor(QStringLiteral("SELECT MAX(cdLancamentoNucleo) FROM efabLancamentoNucleo WHERE flTipoLancamento = 'P'")).toString();
    // 50 kg of a batch of 100 take half of each line: 60 x 50 / 100 = 30 kg of MILHO and 40 x 50 /
    // 100 = 20 kg of SOJA.
    fabSQLFirebird.DeduzFormulaNucleo(q, producaoNucleo, QDate(2025, 3, 1), QStringLiteral("40"), QLatin1Char('N'), 50, 100);
    EXPECT_NEAR(valor(QStringLiteral("SELECT SUM(qtIngrediente) FROM efabLancamentoIngrediente WHERE cdLancamentoNucleo = %1 "
                                     "AND flTipoLancamento = 'N' AND cdIngrediente = 1")
                          .arg(producaoNucleo))
                    .toDouble(),
                -30, 1e-9);
    fabSQLFirebird.CarregaFormulaNucleo(q, producaoNucleo, false);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_NEAR(q.FieldByName(QStringLiteral("qtIngrediente")).AsFloat(), 30, 1e-9) << "the largest deduction first";
    q.Next();
    EXPECT_NEAR(q.FieldByName(QStringLiteral("qtIngrediente")).AsFloat(), 20, 1e-9);
    // With true the code is that of a composition and the lines are those of the formula, in the
    // opposite order: SOJA with 40 before MILHO with 60.
    fabSQLFirebird.CarregaFormulaNucleo(q, QStringLiteral("40"), true);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmIngrediente")).AsString().trimmed(), QStringLiteral("SOJA")) << "smallest line first";
    fabSQLFirebird.SelecionaFormulaNucleo(q, QStringLiteral("40"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmIngrediente")).AsString().trimmed(), QStringLiteral("MILHO"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("flUnidade")).AsString().trimmed(), QStringLiteral("K"));

    // a ration's ingredient lines only: its nucleus line writes nothing
    const QString p = novaProducao();
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, qtRacao) "
                             "VALUES (%1, 1, 2, '2025-03-01', 'P', 500)")
                  .arg(p));
    // Type 'R' makes the same call read a ration's composition: 600 x 500 / 1000 = 300 kg of
    // MILHO.
    fabSQLFirebird.DeduzFormulaNucleo(q, p, QDate(2025, 3, 1), QStringLiteral("10"), QLatin1Char('R'), 500, 1000);
    EXPECT_NEAR(deducao("efabLancamentoIngrediente", "qtIngrediente", p), -300, 1e-9);
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoNucleo WHERE cdLancamentoRacao = ") + p), 0);
}

TEST_F(ProducaoFabrica, ConsumoDoRebanhoProduzARacaoNaGranjaQueProduzPeloConsumo) {
    // Reverses what SetUp chose, so that recording a consumption also records the production
    // behind it.
    ConfiguracaoFabrica.ProduzRacaoPeloConsumo = true;
    const int consumo = consome(kFabricada, 100, QDate(2025, 3, 1), r.Lote1);
    // The automatic production points back to its consumption through cdOrigemLancamento, which is
    // how it can be found and deleted together with it.
    const QString producao = valor(QStringLiteral("SELECT cdLancamentoRacao FROM efabLancamentoRacao WHERE cdOrigemLancamento = %1 "
                                                  "AND flTipoLancamento = 'P' AND flGeradoAutomatico = 'S'")
                                       .arg(consumo))
                                 .toString();
    // Stops the test here, because linhas appends the code to its SQL and an empty one would leave
    // the condition unfinished.
    ASSERT_FALSE(producao.isEmpty());
    EXPECT_EQ(linhas(producao), 2);
    // Deleting the consumption must take along both the production and its two deductions.
    mrSQLFirebird.ExcluiLancamentoRacao(q, QString::number(consumo));
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdLancamentoRacao = ") + producao), 0);
    EXPECT_EQ(linhas(producao), 0);
    // a consumption generated from another entry produces nothing
    const int antes = conta(QStringLiteral("efabLancamentoRacao WHERE flTipoLancamento = 'P'"));
    // The last argument names an originating entry, and that alone must keep the same ration and
    // quantity from being produced again.
    consome(kFabricada, 100, QDate(2025, 3, 1), r.Lote1, 4, QString::number(consumo));
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE flTipoLancamento = 'P'")), antes);
}

}  // namespace
