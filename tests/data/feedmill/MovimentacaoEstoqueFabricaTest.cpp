// Stock positions and movement of the mill: the count form's stock of every kind, the stock
// report with its costs (one farm and every farm), the valued and quantity movement of a
// period and the daily stock history, on one month of MILHO at farm 1.
#include "FabricaModuloTeste.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"

#include <QMap>

namespace {

// The entries made in SetUp give the figures used throughout: 0 + 1000 + 500 - 300 - 20 - 100 =
// 1080 in stock. The purchases are worth 1000 x 2.0 + 500 x 2.6 = 3300, so the average cost is
// 3300 / 1500 = 2.2. Changing one entry means recalculating most expectations below.
class MovimentacaoEstoqueFabrica : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        // The base fixture comes first, because it provides the database and the rows that are
        // deleted next.
        TTesteFabricaRacao::SetUp();
        // MILHO starts from its zero opening entry alone: the fixture's purchase of 2024 goes
        r.Executa(QStringLiteral("DELETE FROM efabLancamentoIngrediente WHERE cdIngrediente = 1 AND flTipoLancamento = 'C'"));
        // Quantities carry their sign: purchases are stored positive, and consumption, losses and
        // sales negative. The reports show exits as positive numbers.
        lanca(QDate(2025, 3, 1), "C", 1000, 2.0);
        lanca(QDate(2025, 3, 10), "C", 500, 2.6);
        lanca(QDate(2025, 3, 15), "R", -300);  // deducted by a ration production
        lanca(QDate(2025, 3, 20), "0", -20);   // adjustment loss
        lanca(QDate(2025, 3, 25), "V", -100);
    }
    // A price of zero or less is written as NULL, so the exits above carry no price and the
    // reports must work out their cost. The defaults aim at MILHO, code 1, at farm 1.
    void lanca(const QDate& data, const char* tipo, double quantidade, double unitario = 0, int ingrediente = 1, int empresa = 1) {
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                                 "flTipoLancamento, qtIngrediente, vlUnitario) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), %1, %2, %3, "
                                 "'%4', %5, %6)")
                      .arg(empresa)
                      .arg(ingrediente)
                      .arg(mrSQLFirebird.getFormatedDate(data))
                      .arg(QLatin1String(tipo))
                      .arg(NumeroSQL(quantidade, 5))
                      .arg(unitario > 0 ? NumeroSQL(unitario, 5) : QStringLiteral("NULL")));
    }
    // A second ingredient used by no ration formula.
    void soja() {
        r.Executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (2, 'SOJA', 1)"));
        // The ingredient also needs its row for farm 1, active and with a minimum stock of zero,
        // besides the general one.
        r.Executa(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) VALUES (2, 1, 'A', 0)"));
        lanca(QDate(2025, 3, 2), "C", 200, 3.0, 2);
    }
    // Reads the current record of q, so the caller must have placed the cursor on a row first.
    double campo(const char* nome) { return q.FieldByName(QLatin1String(nome)).AsFloat(); }
    // Trimmed, so that padding from fixed-length columns does not reach the comparisons.
    QString texto(const char* nome) { return q.FieldByName(QLatin1String(nome)).AsString().trimmed(); }
    // Counts the lines of the statement that contain UNION ALL. With one block per kind of item, n
    // blocks give n - 1, and a single block gives 0.
    int unioes() const { return int(q.SQL().filter(QStringLiteral("UNION ALL")).size()); }

    // The flags choose ingredients, nuclei and rations, with ingredients alone by default. The
    // empty arguments leave the other filters out.
    void quantitativa(const QDate& inicio, const QDate& fim, bool i = true, bool n = false, bool rac = false) {
        fabSQLFirebird.SelecionaMovimentacaoQuantitativa(q, {}, inicio, fim, {}, {}, {}, {}, {}, i, n, rac, false);
    }
    // "date|before|after" of every history row
    QStringList historico(const QDate& inicio, const QString& layout, bool i = true, bool n = false) {
        // The end is fixed at 31 March, so callers vary only the start. An empty layout gives one
        // row per movement, and "C" one row per day.
        fabSQLFirebird.SelecionaHistoricoEstoque(q, QStringLiteral("1"), inicio, QDate(2025, 3, 31), QStringLiteral("1"), {}, QStringLiteral("I"),
                                                 QStringLiteral("I"), {}, layout, i, n, false, false);
        QStringList l;
        // The loop leaves q past its last row, so a test that reads a field afterwards must call
        // q.First() again.
        for (q.First(); !q.Eof(); q.Next())
            l << QStringLiteral("%1 %2|%3|%4")
                     .arg(texto("Tipo"), q.FieldByName(QStringLiteral("dtLancamento")).AsDate().toString(QStringLiteral("dd/MM")))
                     .arg(campo("qtAnterior"))
                     .arg(campo("qtAtual"));
        return l;
    }
};

TEST_F(MovimentacaoEstoqueFabrica, QuantitativaDeMarcoSeparaCadaMovimento) {
    quantitativa(QDate(2025, 3, 1), QDate(2025, 3, 31));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(texto("nmItem"), QStringLiteral("MILHO"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdItem")).AsInteger(), 1);
    EXPECT_DOUBLE_EQ(campo("qtInicial"), 0);
    // The two purchases together, 1000 + 500.
    EXPECT_DOUBLE_EQ(campo("qtCompra"), 1500);
    // Stored as -300 and shown as 300: the column already says that it is an exit.
    EXPECT_DOUBLE_EQ(campo("qtProducaoR"), 300);
    EXPECT_DOUBLE_EQ(campo("qtAcertoSai"), 20);
    EXPECT_DOUBLE_EQ(campo("qtVenda"), 100);
    // The loss is measured against consumption plus sales: 20 / (300 + 100) = 5%.
    EXPECT_DOUBLE_EQ(campo("percQuebra"), 5);  // 20 of 400 used
    EXPECT_DOUBLE_EQ(campo("percAcrescimo"), 0);
    // 0 + 1500 - 300 - 20 - 100 = 1080.
    EXPECT_DOUBLE_EQ(campo("qtFinal"), 1080);

    // April sees March as its opening and nothing moved
    quantitativa(QDate(2025, 4, 1), QDate(2025, 4, 30));
    // An item that did not move in the period is left out, even with 1080 in stock at its opening.
    EXPECT_TRUE(q.IsEmpty());
}

TEST_F(MovimentacaoEstoqueFabrica, QuantitativaSemUsoDaPercentuaisZeroEIgnoraSoEstoqueInicial) {
    // nuclei: NUCLEO A's only entries of the period are opening-stock rows
    r.Executa(QStringLiteral("UPDATE efabLancamentoNucleo SET dtLancamento = '2025-03-05', flTipoLancamento = 'S' WHERE cdNucleo = 1"));
    // Only nuclei are asked for, so the movements of MILHO in the same month cannot fill the
    // result.
    quantitativa(QDate(2025, 3, 1), QDate(2025, 3, 31), false, true, false);
    // Rows of type S count towards the balance but are not movement, so alone they do not bring
    // the item into the report.
    EXPECT_TRUE(q.IsEmpty());
    // a gain with nothing used gives both percentages 0
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoNucleo (cdLancamentoNucleo, cdEmpresa, cdNucleo, dtLancamento, flTipoLancamento, qtNucleo) "
                             "VALUES (GEN_ID(SEQ_efabLancamentoNucleo, 1), 1, 1, '2025-03-06', '1', 40)"));
    quantitativa(QDate(2025, 3, 1), QDate(2025, 3, 31), false, true, false);
    ASSERT_EQ(q.RecordCount(), 1);
    // Type 1 is an adjustment gain, the counterpart of the loss of type 0 used in SetUp.
    EXPECT_DOUBLE_EQ(campo("qtAcertoEnt"), 40);
    // Nothing was consumed or sold, so the divisor would be 0 (40 / 0); the report gives 0 instead
    // of failing.
    EXPECT_DOUBLE_EQ(campo("percAcrescimo"), 0);
    EXPECT_DOUBLE_EQ(campo("percQuebra"), 0);
    // The 5000 of the opening-stock rows plus the gain of 40.
    EXPECT_DOUBLE_EQ(campo("qtFinal"), 5040);
}

TEST_F(MovimentacaoEstoqueFabrica, HistoricoLevaOSaldoAnteriorACadaMovimento) {
    // Each row starts from the balance the previous one ended with: 1500 - 300 = 1200, then 1200 -
    // 20 = 1180, then 1180 - 100 = 1080.
    EXPECT_EQ(historico(QDate(2025, 1, 1), {}),
              (QStringList{QStringLiteral("Ingrediente: 01/03|0|1000"), QStringLiteral("Ingrediente: 10/03|1000|1500"),
                           QStringLiteral("Ingrediente: 15/03|1500|1200"), QStringLiteral("Ingrediente: 20/03|1200|1180"),
                           QStringLiteral("Ingrediente: 25/03|1180|1080")}));
    // rows before the start only build the opening balance
    EXPECT_EQ(historico(QDate(2025, 3, 12), {}).value(0), QStringLiteral("Ingrediente: 15/03|1500|1200"));
    // historico has left the cursor at the end, and the first row is now the production entry of
    // the 15th.
    q.First();
    // A type R entry of an ingredient is shown as consumption.
    EXPECT_EQ(texto("TipoOperacao"), QStringLiteral("Consumo"));
}

TEST_F(MovimentacaoEstoqueFabrica, HistoricoPorDiaSomaOsMovimentosDoDia) {
    // Falls on the same day as the sale of 100, so the day has one entry and one exit to add up.
    lanca(QDate(2025, 3, 25), "C", 40, 2.5);
    const QStringList l = historico(QDate(2025, 3, 25), QStringLiteral("C"));
    // One row for two movements: 1180 + 40 - 100 = 1120. The opening of 1180 comes from the rows
    // before the 25th.
    ASSERT_EQ(l, QStringList{QStringLiteral("Ingrediente: 25/03|1180|1120")});
    q.First();
    EXPECT_DOUBLE_EQ(campo("qtEntrada"), 40);
    EXPECT_DOUBLE_EQ(campo("qtSaida"), 100);
    // A row that adds up a whole day has no single operation to name, so the column is blank.
    EXPECT_TRUE(texto("TipoOperacao").isEmpty());
}

TEST_F(MovimentacaoEstoqueFabrica, HistoricoRecomecaOSaldoNoNucleoDeMesmoCodigo) {
    // The start lies before all the entries, so no row is folded into an opening balance and both
    // items begin at 0.
    const QStringList l = historico(QDate(1900, 1, 1), {}, true, true);
    ASSERT_FALSE(l.isEmpty());
    // MILHO (code 1) ends at 1080; NUCLEO A (code 1 too) starts from nothing
    EXPECT_TRUE(l.contains(QStringLiteral("Ingrediente: 25/03|1180|1080")));
    const QStringList nucleo = l.filter(QStringLiteral("Núcleo:"));
    ASSERT_EQ(nucleo.size(), 2);
    // If the balance were restarted on a change of code alone, this row would begin at the 1080 of
    // MILHO, since both items have code 1. The kind has to count as well.
    EXPECT_EQ(nucleo[0], QStringLiteral("Núcleo: 01/01|0|0"));
    EXPECT_EQ(nucleo[1], QStringLiteral("Núcleo: 02/01|0|5000"));
}

TEST_F(MovimentacaoEstoqueFabrica, ValorizadaAbreNaVesperaEFechaNoDiaSeguinte) {
    fabSQLFirebird.SelecionaMovimentacaoEstoque(q, QStringLiteral("P"), QDate(2025, 3, 1), QDate(2025, 3, 31), QStringLiteral("NULL"), {}, {}, {},
                                                {}, {}, {}, true, false, true, false, false);
    // Ingredients and rations are asked for, which makes two blocks joined by one UNION ALL.
    EXPECT_EQ(unioes(), 1);
    ASSERT_EQ(q.RecordCount(), 1);  // the rations moved nothing in March
    EXPECT_EQ(texto("nmItem"), QStringLiteral("MILHO"));
    EXPECT_EQ(texto("nmTipo"), QStringLiteral("Ingrediente"));
    EXPECT_DOUBLE_EQ(campo("qtInicial"), 0);
    EXPECT_DOUBLE_EQ(campo("vlInicial"), 0);
    EXPECT_DOUBLE_EQ(campo("qtEntrada"), 1500);
    // 1000 x 2.0 + 500 x 2.6.
    EXPECT_DOUBLE_EQ(campo("vlEntrada"), 3300);
    // All exits together: 300 consumed, 20 lost and 100 sold. They all come after the second
    // purchase, so one average cost serves for the three.
    EXPECT_DOUBLE_EQ(campo("qtSaida"), 420);
    // exits at each day's weighted average: 3300 / 1500 = 2,20
    EXPECT_NEAR(campo("vlSaida"), 420 * 2.2, 1e-6);
    EXPECT_DOUBLE_EQ(campo("qtFinal"), 1080);
    EXPECT_NEAR(campo("vlCustoFim"), 2.2, 1e-9);
    // The values agree with each other: 3300 in, less 420 x 2.2 = 924 out, leaves 2376, which is
    // 1080 x 2.2.
    EXPECT_NEAR(campo("vlFinal"), 1080 * 2.2, 1e-6);

    // the opening of a period that starts on the 11th is the stock of the 10th
    fabSQLFirebird.SelecionaMovimentacaoEstoque(q, QStringLiteral("P"), QDate(2025, 3, 11), QDate(2025, 3, 31), QStringLiteral("NULL"), {}, {},
                                                {}, {}, {}, {}, true, false, false, false, false);
    ASSERT_EQ(q.RecordCount(), 1);
    // The purchase of the 10th belongs to the opening, so the period itself has no entries.
    EXPECT_DOUBLE_EQ(campo("qtInicial"), 1500);
    EXPECT_NEAR(campo("vlCustoIni"), 2.2, 1e-9);
    EXPECT_DOUBLE_EQ(campo("qtEntrada"), 0);
}

TEST_F(MovimentacaoEstoqueFabrica, NenhumTipoDeixaAConsultaFechada) {
    fabSQLFirebird.SelecionaContagemEstoque(q, {}, QDate(2025, 3, 31), {}, {}, {}, {}, {}, QStringLiteral("C"), false, false, false, false);
    // With no kind chosen there is no statement to run, so q stays closed. Callers must check
    // Active() before reading rows.
    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(q.SQL().isEmpty());
    quantitativa(QDate(2025, 3, 1), QDate(2025, 3, 31), false, false, false);
    EXPECT_FALSE(q.Active());
    fabSQLFirebird.SelecionaMovimentacaoEstoque(q, QStringLiteral("P"), QDate(2025, 3, 1), QDate(2025, 3, 31), {}, {}, {}, {}, {}, {}, {}, false,
                                                false, false, false, false);
    EXPECT_FALSE(q.Active());
}

TEST_F(MovimentacaoEstoqueFabrica, ContagemDeTodosOsTiposPorCodigo) {
    // The flag for nuclei is off, so NUCLEO A must not appear in the list below.
    fabSQLFirebird.SelecionaContagemEstoque(q, {}, QDate(2025, 3, 31), {}, {}, {}, {}, {}, QStringLiteral("C"), true, false, true, true);
    EXPECT_EQ(unioes(), 1);
    QStringList l;
    for (q.First(); !q.Eof(); q.Next()) l << QStringLiteral("%1 %2 %3").arg(texto("Tipo"), texto("nmProduto")).arg(campo("qtEstoqueAtual"));
    // The order is checked too: ingredients first, then rations. Items with zero stock are kept,
    // since a count form must list them.
    EXPECT_EQ(l, (QStringList{QStringLiteral("I MILHO 1080"), QStringLiteral("R PRONTA 0"), QStringLiteral("R FABRICADA 0")}));
}

TEST_F(MovimentacaoEstoqueFabrica, EstoqueSoComSaldoESoForaDasFormulas) {
    soja();
    // Runs the report and returns stock by product name, leaving q open but past its last row. The
    // two first flags keep only items with stock and only items outside the formulas.
    const auto estoque = [&](bool comEstoque, bool foraDeFormulas, bool i, bool n, bool rac) {
        fabSQLFirebird.SelecionaEstoqueCusto(q, QStringLiteral("NULL"), QDate(2025, 3, 31), QStringLiteral("P"), {}, {}, {}, {}, {}, {}, {},
                                             QStringLiteral("nmProduto"), i, n, rac, false, comEstoque, true, foraDeFormulas, false);
        // QMap sorts by name, so the key lists below do not depend on the order of the report. A
        // product returned twice would show up as one key.
        QMap<QString, double> m;
        for (q.First(); !q.Eof(); q.Next()) m.insert(texto("nmProduto"), campo("qtEstoqueAtual"));
        return m;
    };
    const auto todos = estoque(false, false, true, true, true);
    EXPECT_EQ(todos.keys(), (QStringList{QStringLiteral("FABRICADA"), QStringLiteral("MILHO"), QStringLiteral("NUCLEO A"),
                                         QStringLiteral("PRONTA"), QStringLiteral("SOJA")}));
    // The two rations have zero stock and drop out; the three items with a balance stay.
    EXPECT_EQ(estoque(true, false, true, true, true).keys(),
              (QStringList{QStringLiteral("MILHO"), QStringLiteral("NUCLEO A"), QStringLiteral("SOJA")}));
    // MILHO is in FABRICADA's current formula
    EXPECT_EQ(estoque(false, true, true, false, false).keys(), QStringList{QStringLiteral("SOJA")});
    // cost columns and the kind's word with its tag
    estoque(false, false, true, false, false);
    // The call above was made only to fill q with ingredients. Ordered by name, MILHO comes before
    // SOJA.
    q.First();
    EXPECT_EQ(texto("nmProduto"), QStringLiteral("MILHO"));
    EXPECT_NEAR(campo("vlCusto"), 2.2, 1e-9);
    EXPECT_NEAR(campo("vlCustoTotal"), 1080 * 2.2, 1e-6);
    EXPECT_EQ(texto("Tipo"), QStringLiteral("Ingrediente"));
    // an order that is no column of the report is refused before anything runs
    EXPECT_THROW(fabSQLFirebird.SelecionaEstoqueCusto(q, {}, QDate(2025, 3, 31), QStringLiteral("P"), {}, {}, {}, {}, {}, {}, {},
                                                      QStringLiteral("1; DELETE FROM efabRacao"), true, false, false, false, false, true,
                                                      false, false),
                 EvdErro);
}

TEST_F(MovimentacaoEstoqueFabrica, EstoqueDeTodasAsGranjasMarcaCadaGranjaEDevolveAAtual) {
    // UPDATE OR INSERT with MATCHING works whether or not the base data already has the farm.
    r.Executa(QStringLiteral("UPDATE OR INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (2, 'Granja Dois') MATCHING (cdEmpresa)"));
    // The doubled quote is SQL's way to write one apostrophe. The report must carry such a name
    // through to its tag unharmed.
    r.Executa(QStringLiteral("UPDATE OR INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (3, 'Granja D''Ajuda') MATCHING (cdEmpresa)"));
    // The report covers all farms, so any beyond these three would upset the count checked below.
    r.Executa(QStringLiteral("DELETE FROM emrEmpresa WHERE cdEmpresa > 3"));
    for (int empresa : {2, 3}) {
        r.Executa(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) VALUES (1, %1, 'A', 0)")
                      .arg(empresa));
        // Farm 2 gets 200 and farm 3 gets 300, so a balance credited to the wrong farm would be
        // noticed.
        lanca(QDate(2025, 3, 3), "C", 100.0 * empresa, 2.0, 1, empresa);
    }
    // The report has to visit each farm in turn, so the current one is kept here for comparison
    // afterwards.
    const QString antes = ContextoGranja.cdEmpresa;
    const auto todas = [&] {
        fabSQLFirebird.SelecionaEstoqueCustoTodasGranjas(q, QStringLiteral("NULL"), QDate(2025, 3, 31), QStringLiteral("P"), {}, {}, {}, {}, {},
                                                         {}, QStringLiteral("cdProduto"), true, false, false, false, true, false, false);
    };
    todas();
    // All rows are for MILHO, so the key is Tipo, which holds the kind followed by the farm's code
    // and name.
    QMap<QString, double> m;
    for (q.First(); !q.Eof(); q.Next()) m.insert(texto("Tipo"), campo("qtEstoqueAtual"));
    // The name of farm 1 comes from the base data and is read rather than written here. The spaces
    // before the code are part of the tag and must match exactly.
    const QString granja1 = QStringLiteral("Ingrediente   1 - ") + valor(QStringLiteral("SELECT nmEmpresa FROM emrEmpresa WHERE cdEmpresa = 1")).toString().trimmed();
    EXPECT_DOUBLE_EQ(m.value(granja1), 1080) << m.keys().join(QLatin1Char(',')).toStdString();
    EXPECT_DOUBLE_EQ(m.value(QStringLiteral("Ingrediente   2 - Granja Dois")), 200);
    EXPECT_DOUBLE_EQ(m.value(QStringLiteral("Ingrediente   3 - Granja D'Ajuda")), 300);
    EXPECT_EQ(m.size(), 3);
    EXPECT_EQ(ContextoGranja.cdEmpresa, antes);

    // a farm whose run fails leaves the farm as it was
    const QString tabela = RetornaTabelaTemp(QStringLiteral("RelEstoqueCusto"));
    r.Executa(QStringLiteral("CREATE EXCEPTION E_TESTE_ESTOQUE 'falha da granja 3'"));
    // The trigger rejects work-table rows tagged with farm 3, so the failure comes from inside the
    // run and not from its arguments. In the LIKE pattern, % followed by a space is not a
    // placeholder for arg(), so only %1 is replaced.
    r.Executa(QStringLiteral("CREATE TRIGGER TRG_TESTE_ESTOQUE FOR %1 BEFORE INSERT AS BEGIN "
                             "IF (NEW.Tipo LIKE '%   3 - %') THEN EXCEPTION E_TESTE_ESTOQUE; END")
                  .arg(tabela));
    EXPECT_THROW(todas(), std::exception);
    EXPECT_EQ(ContextoGranja.cdEmpresa, antes);
    // The filter that other statements use must name the original farm again, not just the context
    // field.
    EXPECT_EQ(FiltroEmpresa(), QStringLiteral("cdEmpresa = ") + antes);
    // The trigger goes first: Firebird does not drop an exception that a trigger still uses.
    r.Executa(QStringLiteral("DROP TRIGGER TRG_TESTE_ESTOQUE"));
    r.Executa(QStringLiteral("DROP EXCEPTION E_TESTE_ESTOQUE"));
}

}  // namespace
