// The production and consumption reports of the feed mill on the database the program's first
// start made: a ration made at the mill through the production writer, then every report
// opened over it with the farm's own settings.
#include "core/app/ListasMapeamento.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/main/fmrMenu.h"

namespace {

// Seeds one ration with its ingredient, nucleus, formula and purchases, records a production of
// 500 through fabSQLFirebird, then runs the seven selections of March 2025 on a single query
// object. Results leave the program's callback through local variables and are asserted after the
// run ends. The fixture saves the mill's global table names and creation flags before the test and
// puts them back afterwards, so that other tests in the same process find them unchanged.
class ProducaoFabricaPrograma : public ProgramaTeste::TProgramaIniciado {
protected:
    void SetUp() override {
        // The base goes first here and last in TearDown, so the globals are saved and restored
        // while the base's setup is in force.
        TProgramaIniciado::SetUp();
        tabelas = {TabelaRacao, fabTabelaEmpresa, fabTabelaFuncionario};
        criado = fabSQLFirebirdCriado;
        listas = ListasMapeamentoCriadas();
    }
    void TearDown() override {
        // The indexes follow the order in which SetUp filled the list. value() gives an empty
        // string for a missing index instead of asserting.
        TabelaRacao = tabelas.value(0);
        fabTabelaEmpresa = tabelas.value(1);
        fabTabelaFuncionario = tabelas.value(2);
        fabSQLFirebirdCriado = criado;
        DefineListasMapeamentoCriadas(listas);
        // The configuration is not saved by SetUp; it goes back to a default-constructed one,
        // which drops whatever the run loaded into it.
        ConfiguracaoFabrica = TConfiguracaoFabrica();
        TProgramaIniciado::TearDown();
    }
    QStringList tabelas;
    bool criado = false, listas = false;
};

TEST_F(ProducaoFabricaPrograma, RelatoriosDeProducaoNoBancoDaPrimeiraPartida) {
    QString erro;
    // The counts start at -1, which no report can return. If the callback leaves early for want of
    // a connection, erro stays empty but the count checks still fail.
    int producao = -1, ingredientes = -1, agrupada = -1, abatimento = -1, nucleos = -1;
    double custo = -1;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu&) {
        TvdConnection* c = vdAplicacao.GetADOConnection();
        if (!c) return;
        const QString empresa = vdAplicacao.GetEmpresa();
        try {
            // Statements without the %1 marker go through untouched, because QString::arg warns
            // when there is no marker to replace.
            const auto executa = [&](const QString& sql) { c->ExecutaComando(sql.contains(QLatin1String("%1")) ? sql.arg(empresa) : sql); };
            // The rows go in with referenced codes first: ingredient and nucleus before the
            // formula lines, and the composition before the efabTipoRacao row that names it as
            // current.
            executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (990001, 'MILHO DA PARTIDA', 1)"));
            executa(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao) VALUES (990001, %1, 'A')"));
            executa(QStringLiteral("INSERT INTO efabNucleo (cdNucleo, nmNucleo, cdGrupoRacao) VALUES (990001, 'NUCLEO DA PARTIDA', 1)"));
            executa(QStringLiteral("INSERT INTO efabTipoNucleo (cdNucleo, cdEmpresa, flSituacao) VALUES (990001, %1, 'A')"));
            executa(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao, flTipoEntrada) VALUES (990001, 'RACAO DA PARTIDA', 2, 'P')"));
            // The formula is written for a total of 1000, so a production of 500 takes half of
            // each line: 600 becomes 300 and 400 becomes 200.
            executa(QStringLiteral("INSERT INTO efabComposicaoRacao (cdComposicaoRacao, cdRacao, dtComposicao, qtPesoTotal, cdEmpresa) "
                                   "VALUES (990001, 990001, '1900-01-01', 1000, %1)"));
            executa(QStringLiteral("INSERT INTO efabFormulaRacao (cdFormulaRacao, cdComposicaoRacao, cdIngrediente, cdNucleo, qtFormula) "
                                   "VALUES (990001, 990001, 990001, NULL, 600)"));
            executa(QStringLiteral("INSERT INTO efabFormulaRacao (cdFormulaRacao, cdComposicaoRacao, cdIngrediente, cdNucleo, qtFormula) "
                                   "VALUES (990002, 990001, NULL, 990001, 400)"));
            executa(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada, cdComposicaoRacaoAtual) "
                                   "VALUES (990001, %1, 'A', 'P', 990001)"));
            // Dated before the production of 15 March and inside the report period. The 5000
            // bought covers the 300 needed, and the unit value 2 enters the expected cost.
            executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                                   "flTipoLancamento, qtIngrediente, vlUnitario) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), %1, 990001, "
                                   "'2025-03-01', 'C', 5000, 2)"));
            executa(QStringLiteral("INSERT INTO efabLancamentoNucleo (cdLancamentoNucleo, cdEmpresa, cdNucleo, dtLancamento, "
                                   "flTipoLancamento, qtNucleo, vlUnitario) VALUES (GEN_ID(SEQ_efabLancamentoNucleo, 1), %1, 990001, "
                                   "'2025-03-01', 'C', 5000, 3)"));
            TvdQuery q(c);
            // The production code is one above the highest in the table, unlike the two purchases,
            // whose codes come from their generators.
            const QString codigo =
                QString::number(fabSQLFirebird.GetMaxField(q, QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao")) + 1);
            fabSQLFirebird.GravaProducaoRacao(q, QLatin1Char('I'), codigo, {}, QStringLiteral("990001"), QDate(2025, 3, 15), 500);

            const QDate inicio(2025, 3, 1), fim(2025, 3, 31);
            fabSQLFirebird.SelecionaProducaoRacao(q, {}, inicio, fim, {}, QStringLiteral("R"), true);
            producao = q.RecordCount();
            // The cost must be read now, since the next selection reuses q and replaces this row.
            custo = q.IsEmpty() ? -1 : q.FieldByName(QStringLiteral("vlCusto")).AsFloat();
            fabSQLFirebird.SelecionaProducaoRacaoIngredientes(q, {}, inicio, fim, {}, true);
            ingredientes = q.RecordCount();
            fabSQLFirebird.SelecionaProducaoRacaoAgrupada(q, {}, inicio, fim, {}, true);
            agrupada = q.RecordCount();
            fabSQLFirebird.SelecionaAbatimentoIngredientes(q, {}, inicio, fim, {}, QStringLiteral("R"), true);
            abatimento = q.RecordCount();
            fabSQLFirebird.SelecionaAbatimentoNucleos(q, {}, inicio, fim, {}, QStringLiteral("A"), true);
            nucleos = q.RecordCount();
            // These two selections are not counted; they pass if neither throws.
            fabSQLFirebird.SelecionaProducaoNucleoAgrupada(q, {}, inicio, fim, {}, true);
            fabSQLFirebird.SelecionaProducaoNucleoIngredientes(q, {}, inicio, fim, {}, true);
        } catch (const std::exception& e) {
            // The message is kept so that the failure is reported by the expectation after the
            // run.
            erro = QString::fromUtf8(e.what());
        }
    });
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(producao, 1);
    // 300 x 2,00 + 200 x 3,00 over 500 kg, at the new farm's cost method
    EXPECT_NEAR(custo, 2.4, 1e-9);
    // One row for each formula line, the ingredient and the nucleus, while the two consumption
    // reports below find one row each.
    EXPECT_EQ(ingredientes, 2);
    EXPECT_EQ(agrupada, 1);
    EXPECT_EQ(abatimento, 1);
    EXPECT_EQ(nucleos, 1);
}

}  // namespace
