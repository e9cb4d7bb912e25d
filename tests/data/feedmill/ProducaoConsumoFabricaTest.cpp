// What production used up: MILHO bought at 2,00 and NUCLEO A at 3,00 on 01/03/2025, 100 kg
// of NUCLEO A made of MILHO only on 10/03/2025 and 500 kg of FABRICADA (MILHO 600 and
// NUCLEO A 400 in a batch of 1000) on 15/03/2025, each deduction valued at its day's balance.
#include "FabricaModuloTeste.h"

#include "core/app/EscopoGranja.h"

#include "data/feedmill/CadastrosFabrica.h"

namespace {

// These tests check the production and consumption listings of the feed mill against amounts
// worked out by hand. The fixture leaves a farm with two purchases, one nucleus production and one
// ration production, and the tests add rows, run a listing into the shared query q and compare its
// rows as text or field by field. The prices differ per product and per day, so a deduction valued
// with the wrong balance shows up in the totals. Two parameterized fixtures run the same setup for
// a table of filters and for a table of layouts.
const QDate kNucleoFeito{2025, 3, 10}, kRacaoFeita{2025, 3, 15};

// Purchases come before productions in SetUp, because a deduction takes its value from the balance
// of its own day. The helpers work on the r and q inherited from the base fixture, so a listing
// opened in q is replaced by the next call that uses q.
class ProducaoConsumoFabrica : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        // Keeps production apart from consumption, so the production entries here are the ones the
        // tests record themselves.
        ConfiguracaoFabrica.ProduzRacaoPeloConsumo = false;
        // The purchases already in place would mix their prices into the balances; with them gone,
        // MILHO costs exactly 2,00 and NUCLEO A exactly 3,00.
        r.Executa(QStringLiteral("DELETE FROM efabLancamentoIngrediente WHERE flTipoLancamento = 'C'"));
        r.Executa(QStringLiteral("DELETE FROM efabLancamentoNucleo WHERE flTipoLancamento = 'C'"));
        compra("Ingrediente", kMilho, 2.0);
        compra("Nucleo", kNucleo, 3.0);
        // NUCLEO A: 1000 kg of MILHO in a batch of 1000
        r.Executa(QStringLiteral("INSERT INTO efabComposicaoNucleo (cdComposicaoNucleo, cdNucleo, dtComposicao, qtPesoTotal, cdEmpresa) "
                                 "VALUES (20, 1, '1900-01-01', 1000, 1)"));
        // The formula line refers to composition 20, and the nucleus's farm row is pointed at that
        // composition next. Both must be in place before produzNucleo, or the 100 kg would have no
        // MILHO formula to deduct.
        r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) "
                                 "VALUES (1, 20, 1, 1000)"));
        r.Executa(QStringLiteral("UPDATE efabTipoNucleo SET cdComposicaoNucleoAtual = 20 WHERE cdNucleo = 1 AND cdEmpresa = 1"));
        produzNucleo(kNucleoFeito, 100);
        // Half a batch of 1000: 600 x 500 / 1000 = 300 kg of MILHO and 400 x 500 / 1000 = 200 kg
        // of NUCLEO A.
        producao = produz(kFabricada, kRacaoFeita, 500);
    }
    // The type text fills every %1, so one statement serves both tables, whose columns differ just
    // in that part of their names. The 5000 kg bought exceed what the tests deduct, and the date
    // comes before every production.
    void compra(const char* tipo, int codigo, double unitario) {
        r.Executa(QStringLiteral("INSERT INTO efabLancamento%1 (cdLancamento%1, cdEmpresa, cd%1, dtLancamento, flTipoLancamento, qt%1, vlUnitario) "
                                 "VALUES (GEN_ID(SEQ_efabLancamento%1, 1), 1, %2, '2025-03-01', 'C', 5000, %3)")
                      .arg(QLatin1String(tipo))
                      .arg(codigo)
                      .arg(NumeroSQL(unitario, 5)));
    }
    // Records through the same call as the production code, with 'I' for a new entry, and returns
    // the entry's code so a test can find its row. The entry belongs to the farm current at the
    // time of the call.
    QString produz(int racao, const QDate& data, double quantidade) {
        const QString codigo = novaProducao();
        fabSQLFirebird.GravaProducaoRacao(q, QLatin1Char('I'), codigo, {}, QString::number(racao), data, quantidade);
        return codigo;
    }
    void produzNucleo(const QDate& data, double quantidade) {
        // The code is the highest one in the table plus 1, while compra draws its codes from the
        // table's sequence. That is why alcancaChaves is called after the row is written.
        const QString codigo =
            QString::number(mrSQLFirebird.GetMaxField(q, QStringLiteral("efabLancamentoNucleo"), QStringLiteral("cdLancamentoNucleo")) + 1);
        GravaProducaoNucleo(q, QLatin1Char('I'), codigo, QString::number(kNucleo), data, quantidade);
        alcancaChaves();
    }
    // A production entry of the ration written by hand on 15/03/2025 with a deduction of 10 kg of MILHO.
    int lancaRacaoProduzida(int racao) {
        // Written by SQL and not through GravaProducaoRacao, so the entry has no composition and
        // its deductions are just the one inserted below.
        const int codigo = novaProducao().toInt();
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, "
                                 "qtRacao) VALUES (%1, 1, %2, '2025-03-15', 'P', 10)")
                      .arg(codigo)
                      .arg(racao));
        // Deductions are stored negative and tied to their production by cdLancamentoRacao;
        // without that link the listing could not join the 10 kg to the ration.
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                                 "flTipoLancamento, qtIngrediente, cdLancamentoRacao) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), 1, "
                                 "1, '2025-03-15', 'R', -10, %1)")
                      .arg(codigo));
        alcancaChaves();
        return codigo;
    }
    // Each row as "column=value" texts of the columns asked, numbers with 2 decimals.
    QStringList linhas(const QStringList& campos) {
        // Walks q from its first row to its end, so a test that wants to read fields afterwards
        // has to reopen or reposition the query. The order of the rows is kept, and the
        // comparisons therefore check the sorting too.
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList c;
            for (const QString& n : campos) {
                const QVariant v = q.FieldByName(n).Value();
                // A text also counts as convertible to double in QVariant, so it is excluded by
                // type; otherwise a name such as MILHO would print as 0.00. A quantity of 300
                // gives "300.00", 10 March gives "10/03" without its year, and texts lose the
                // padding of fixed-width columns.
                c << (v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM"))
                      : v.canConvert<double>() && v.typeId() != QMetaType::QString
                          ? QString::number(v.toDouble(), 'f', 2)
                          : v.toString().trimmed());
            }
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }

    // Code of the 500 kg production of FABRICADA that SetUp records on 15/03.
    QString producao;
};

// ---- ration production -------------------------------------------------------------------------

TEST_F(ProducaoConsumoFabrica, ProducaoDeRacaoSomaIngredientesENucleosNumaLinha) {
    // Two deductions in two tables must come out as a single row. If they were listed apart, the
    // record count would be 2 and the costs 600 each.
    fabSQLFirebird.SelecionaProducaoRacao(q, {}, QDate(2025, 3, 1), QDate(2025, 3, 31), {}, QStringLiteral("R"), true);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdLancamentoRacao")).AsString(), producao);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmRacao")).AsString().trimmed(), QStringLiteral("FABRICADA"));
    // 300 kg of MILHO and 200 kg of NUCLEO A
    EXPECT_NEAR(q.FieldByName(QStringLiteral("qtRacao")).AsFloat(), 500, 1e-9);
    // 300 x 2,00 + 200 x 3,00
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCustoProducao")).AsFloat(), 1200, 1e-6);
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCustoTotal")).AsFloat(), 1200, 1e-6);
    // Cost per kg: 1200 / 500 = 2,40.
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCusto")).AsFloat(), 2.4, 1e-9);

    // Empty dates leave the period open, so the same production is found without giving March.
    fabSQLFirebird.SelecionaProducaoRacaoAgrupada(q, {}, {}, {}, {}, true);
    EXPECT_EQ(linhas({QStringLiteral("nmRacao"), QStringLiteral("nmGrupoRacao"), QStringLiteral("qtRacao"), QStringLiteral("vlCustoTotal")}),
              QStringList{QStringLiteral("FABRICADA|RAÇÕES|500.00|1200.00")});

    // Here the production opens into one row per deduction, with quantities turned positive.
    // NUCLEO A stays at 3,00 although 100 kg of it were made from MILHO at 2,00 on 10/03, and the
    // two values of 600 add up to the 1200 of the grouped listing.
    fabSQLFirebird.SelecionaProducaoRacaoIngredientes(q, {}, {}, {}, {}, true);
    EXPECT_EQ(linhas({QStringLiteral("nmRacao"), QStringLiteral("nome"), QStringLiteral("Tipo"), QStringLiteral("qtFormula"),
                      QStringLiteral("vlFormula"), QStringLiteral("vlCustoAtual"), QStringLiteral("vlCustoTotal")}),
              (QStringList{QStringLiteral("FABRICADA (RAÇÕES)|MILHO|Ingrediente|300.00|600.00|2.00|600.00"),
                           QStringLiteral("FABRICADA (RAÇÕES)|NUCLEO A|Nucleo|200.00|600.00|3.00|600.00")}));
}

// With every farm chosen, each farm's productions are listed once, joined to that farm's own
// ration rows (farm 2 makes 100 kg of FABRICADA on 16/03/2025 with its MILHO at 2,50 and its
// NUCLEO A at 3,50).
TEST_F(ProducaoConsumoFabrica, TodasAsGranjasListamAProducaoDeCadaGranja) {
    // Farm 2 gets its own rows for the ration, the ingredient and the nucleus, but shares
    // composition 10, so its 100 kg take 60 kg of MILHO and 40 kg of NUCLEO A.
    r.Executa(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada, cdComposicaoRacaoAtual) "
                             "VALUES (%1, 2, 'A', 'P', 10)").arg(kFabricada));
    r.Executa(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) VALUES (1, 2, 'A', 0)"));
    r.Executa(QStringLiteral("INSERT INTO efabTipoNucleo (cdNucleo, cdEmpresa, flSituacao) VALUES (1, 2, 'A')"));
    // MILHO and NUCLEO A both have code 1 in their own tables, so the type and the price are all
    // that change between the two purchases.
    for (const auto& [tipo, unitario] : {std::pair{"Ingrediente", 2.5}, std::pair{"Nucleo", 3.5}})
        r.Executa(QStringLiteral("INSERT INTO efabLancamento%1 (cdLancamento%1, cdEmpresa, cd%1, dtLancamento, flTipoLancamento, qt%1, vlUnitario) "
                                 "VALUES (GEN_ID(SEQ_efabLancamento%1, 1), 2, 1, '2025-03-01', 'C', 5000, %2)")
                      .arg(QLatin1String(tipo))
                      .arg(NumeroSQL(unitario, 5)));
    {
        // Farm 2 has to be current while its production is recorded. The block closes this scope
        // before the outer one selects farm 0, which stands for every farm.
        TEscopoGranja escopo;
        escopo.Troca(QStringLiteral("2"), QStringLiteral("U"));
        produz(kFabricada, QDate(2025, 3, 16), 100);
    }
    TEscopoGranja escopo;
    escopo.Troca(QStringLiteral("0"), QStringLiteral("U"));
    // Layout D lists the newest first. Farm 2 costs 60 x 2,50 + 40 x 3,50 = 290, valued at its own
    // purchases and not at farm 1's.
    fabSQLFirebird.SelecionaProducaoRacao(q, {}, QDate(2025, 3, 1), QDate(2025, 3, 31), {}, QStringLiteral("D"), true);
    EXPECT_EQ(linhas({QStringLiteral("dtLancamento"), QStringLiteral("qtRacao"), QStringLiteral("vlCustoTotal")}),
              (QStringList{QStringLiteral("16/03|100.00|290.00"), QStringLiteral("15/03|500.00|1200.00")}));
    // Both farms add up in one row: 500 + 100 = 600 kg and 1200 + 290 = 1490. A join on the
    // ration's code alone would match the rows of both farms and count each production twice.
    fabSQLFirebird.SelecionaProducaoRacaoAgrupada(q, {}, {}, {}, {}, true);
    EXPECT_EQ(linhas({QStringLiteral("nmRacao"), QStringLiteral("qtRacao"), QStringLiteral("vlCustoTotal")}),
              QStringList{QStringLiteral("FABRICADA|600.00|1490.00")});
    // MILHO: 300 + 60 = 360 kg and 600 + 150 = 750. NUCLEO A: 200 + 40 = 240 kg and 600 + 140 =
    // 740. Together they give the 1490 above.
    fabSQLFirebird.SelecionaProducaoRacaoIngredientes(q, {}, {}, {}, {}, true);
    EXPECT_EQ(linhas({QStringLiteral("nome"), QStringLiteral("qtFormula"), QStringLiteral("vlFormula")}),
              (QStringList{QStringLiteral("MILHO|360.00|750.00"), QStringLiteral("NUCLEO A|240.00|740.00")}));
}

TEST_F(ProducaoConsumoFabrica, ProducaoDeRacaoValorizaCadaDiaPeloSeuSaldo) {
    // by last purchase: MILHO bought again at 4,00 after the first production
    ConfiguracaoFabrica.MetodoCusto = QStringLiteral("U");
    // Dated between the two productions, so it may change the cost of the one on 25/03 but not of
    // the one on 15/03.
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                             "flTipoLancamento, qtIngrediente, vlUnitario) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), 1, 1, "
                             "'2025-03-20', 'C', 1000, 4)"));
    const QString segunda = produz(kFabricada, QDate(2025, 3, 25), 500);
    fabSQLFirebird.SelecionaProducaoRacao(q, QString::number(kFabricada), {}, {}, {}, QStringLiteral("D"), true);
    ASSERT_EQ(q.RecordCount(), 2);
    // newest first; the earlier production keeps its own day's cost
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdLancamentoRacao")).AsString(), segunda);
    // 300 x 4,00 + 200 x 3,00 = 1800; NUCLEO A had no newer purchase and keeps its price.
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCustoTotal")).AsFloat(), 300 * 4.0 + 200 * 3.0, 1e-6);
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdLancamentoRacao")).AsString(), producao);
    // Were the latest price applied to every row, this production would also show 1800.
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCustoTotal")).AsFloat(), 1200, 1e-6);
}

TEST_F(ProducaoConsumoFabrica, ProducaoDeRacaoListaSoRacoesFabricadas) {
    // a production entry of the ration bought ready, with a deduction written by hand
    const int pronta = lancaRacaoProduzida(kPronta);
    // Proves that the deduction exists, so the ration's absence from the listing below comes from
    // how it enters the farm and not from an entry without deductions.
    ASSERT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE cdLancamentoRacao = %1").arg(pronta)), 1);
    fabSQLFirebird.SelecionaProducaoRacao(q, {}, {}, {}, {}, QStringLiteral("R"), true);
    EXPECT_EQ(linhas({QStringLiteral("nmRacao")}), QStringList{QStringLiteral("FABRICADA")});
    fabSQLFirebird.SelecionaProducaoRacaoIngredientes(q, {}, {}, {}, {}, true);
    // The two rows are MILHO and NUCLEO A of FABRICADA; the hand-written deduction would have made
    // a third.
    EXPECT_EQ(q.RecordCount(), 2);
    // the same ration made at the mill is listed once its farm row says so
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flTipoEntrada = 'P' WHERE cdRacao = %1").arg(kPronta));
    // No entry was added in between: the same production shows up as soon as the farm's row has
    // entry type 'P'.
    fabSQLFirebird.SelecionaProducaoRacao(q, {}, {}, {}, {}, QStringLiteral("R"), true);
    EXPECT_EQ(linhas({QStringLiteral("nmRacao")}), (QStringList{QStringLiteral("FABRICADA"), QStringLiteral("PRONTA")}));
}

TEST_F(ProducaoConsumoFabrica, ProducaoSemQuantidadeDeduzidaCustaZeroEORelatorioAbre) {
    // A production of 0 kg has no cost per kg to compute, and Firebird raises an error on a
    // division by zero, so the listing has to handle the case for the whole report to open.
    const QString vazia = novaProducao();
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, cdComposicaoRacao, dtLancamento, "
                             "flTipoLancamento, qtRacao) VALUES (%1, 1, %2, 10, '2025-03-16', 'P', 0)")
                  .arg(vazia)
                  .arg(kFabricada));
    // The deduction of 0 kg gives the empty production a row in the deductions, so it reaches the
    // cost calculation instead of dropping out for want of one.
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                             "flTipoLancamento, qtIngrediente, cdLancamentoRacao) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), 1, 1, "
                             "'2025-03-16', 'R', 0, %1)")
                  .arg(vazia));
    ASSERT_NO_THROW(fabSQLFirebird.SelecionaProducaoRacao(q, {}, {}, {}, {}, QStringLiteral("D"), true));
    ASSERT_EQ(q.RecordCount(), 2);
    // The empty production is of 16/03, a day after the other, and so comes first in layout D.
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdLancamentoRacao")).AsString(), vazia);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("vlCusto")).AsFloat(), 0);
    q.Next();
    // The zero of the first row does not spread to the next: 1200 / 500 is still 2,40.
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCusto")).AsFloat(), 2.4, 1e-9);
    ASSERT_NO_THROW(fabSQLFirebird.SelecionaProducaoRacaoIngredientes(q, QString::number(kFabricada), {}, {}, {}, true));
}

TEST_F(ProducaoConsumoFabrica, MontaProducaoRacaoCustoSoAcrescentaOTexto) {
    TvdQuery t(&r.Conexao());
    // Something is placed in the text beforehand, to show that the call adds to it and does not
    // start it anew.
    t.SQL() << QStringLiteral("SELECT * FROM (");
    fabSQLFirebird.MontaProducaoRacaoCusto(t, QStringLiteral("2"), kRacaoFeita, kRacaoFeita, QStringLiteral("2"), true);
    // The query is still closed here, since the caller decides when the finished text is run.
    EXPECT_FALSE(t.Active());
    const QStringList texto = t.SQL();
    EXPECT_EQ(texto.first(), QStringLiteral("SELECT * FROM ("));
    // QStringList::count compares whole elements, so each filter has to be a line of its own with
    // exactly these two leading spaces, and to stand in the text twice.
    EXPECT_EQ(texto.count(QStringLiteral("  AND LR.cdRacao = 2")), 2);
    EXPECT_EQ(texto.count(QStringLiteral("  AND GR.cdGrupoRacao = 2")), 2);
    EXPECT_EQ(texto.count(QStringLiteral("  AND TR.flSituacao = 'A'")), 2);
    // the wrapped text opens
    t.SQL() << QStringLiteral(")");
    t.Open();
    // The one row is SetUp's production, which lies inside the one-day period and matches the
    // ration, the group and the situation.
    EXPECT_EQ(t.RecordCount(), 1);
}

// The period, product, group and situation filters of the ration production, each case with
// the rows it leaves.
struct TFiltroRacao {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores, as GoogleTest requires.
    const char* nome;
    // Passed on as text; an empty one means no filter by ration.
    const char* racao;
    // A default QDate is null and leaves its side of the period open; a date given is itself
    // inside the period.
    QDate inicio, fim;
    const char* grupo;
    const char* inativa;  // the farm's row of FABRICADA made inactive when set
    bool somenteAtivos;
    // Rows expected of the grouped listing; the listing by ingredient is checked against twice
    // this number.
    int linhas;
};

// GoogleTest runs the inherited SetUp before every case, so a case that makes the ration inactive
// prepares its rows anew.
class FiltrosProducaoRacao : public ProducaoConsumoFabrica, public ::testing::WithParamInterface<TFiltroRacao> {};

TEST_P(FiltrosProducaoRacao, DeixamAsLinhasEsperadas) {
    const TFiltroRacao& c = GetParam();
    // Done after SetUp has recorded the production, so the case tests how the listing treats an
    // existing entry of a ration that became inactive.
    if (c.inativa) r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flSituacao = 'I' WHERE cdRacao = %1").arg(kFabricada));
    fabSQLFirebird.SelecionaProducaoRacaoAgrupada(q, QLatin1String(c.racao), c.inicio, c.fim, QLatin1String(c.grupo), c.somenteAtivos);
    EXPECT_EQ(q.RecordCount(), c.linhas);
    fabSQLFirebird.SelecionaProducaoRacaoIngredientes(q, QLatin1String(c.racao), c.inicio, c.fim, QLatin1String(c.grupo), c.somenteAtivos);
    // FABRICADA has two deductions, MILHO and NUCLEO A, hence two rows for its one grouped row,
    // and none when it is filtered out.
    EXPECT_EQ(q.RecordCount(), 2 * c.linhas);
}

// With the production on 15/03, a period from 15/03 to 15/03 keeps it, while one starting on 16/03
// or ending on 14/03 leaves nothing. An inactive ration returns as soon as somenteAtivos is false.
INSTANTIATE_TEST_SUITE_P(
    Producao, FiltrosProducaoRacao,
    ::testing::Values(TFiltroRacao{"SemFiltro", "", {}, {}, "", nullptr, true, 1},
                      TFiltroRacao{"PeriodoComADia", "", kRacaoFeita, kRacaoFeita, "", nullptr, true, 1},
                      TFiltroRacao{"PeriodoDepois", "", QDate(2025, 3, 16), {}, "", nullptr, true, 0},
                      TFiltroRacao{"PeriodoAntes", "", {}, QDate(2025, 3, 14), "", nullptr, true, 0},
                      TFiltroRacao{"OutraRacao", "1", {}, {}, "", nullptr, true, 0},
                      TFiltroRacao{"GrupoDaRacao", "", {}, {}, "2", nullptr, true, 1},
                      TFiltroRacao{"OutroGrupo", "", {}, {}, "1", nullptr, true, 0},
                      TFiltroRacao{"CodigoNaoNumericoNaoFiltra", "2 OR 1=1", {}, {}, "", nullptr, true, 1},
                      TFiltroRacao{"InativaSomenteAtivas", "", {}, {}, "", "I", true, 0},
                      TFiltroRacao{"InativaComInativas", "", {}, {}, "", "I", false, 1}),
    [](const ::testing::TestParamInfo<TFiltroRacao>& i) { return std::string(i.param.nome); });

// ---- ingredient use ------------------------------------------------------------------------------

struct TLayoutAbatimento {
    const char* nome;
    const char* layout;
    // Columns to read, in the order in which their values appear in each expected row.
    QStringList campos;
    QStringList linhas;
};

class LayoutsAbatimentoIngredientes : public ProducaoConsumoFabrica, public ::testing::WithParamInterface<TLayoutAbatimento> {};

TEST_P(LayoutsAbatimentoIngredientes, ListamAsDeducoesDeNucleoERacao) {
    const TLayoutAbatimento& c = GetParam();
    // a second ration production two days later
    produz(kFabricada, QDate(2025, 3, 17), 100);
    // The 100 kg produced on 17/03 deduct another 60 kg of MILHO, so FABRICADA has two dates for
    // the layouts to add up or to keep apart.
    fabSQLFirebird.SelecionaAbatimentoIngredientes(q, {}, QDate(2025, 3, 1), QDate(2025, 3, 31), {}, QLatin1String(c.layout), true);
    EXPECT_EQ(linhas(c.campos), c.linhas);
}

// The grouped 360 kg of FABRICADA are 300 + 60, at 2,00 = 720, and with the nucleus's 100 kg they
// make the 460 of the summary. The NUCLEO A used in the rations does not count as MILHO again:
// just the direct deductions are listed.
INSTANTIATE_TEST_SUITE_P(
    Abatimento, LayoutsAbatimentoIngredientes,
    ::testing::Values(
        // one row per ingredient, nucleus and ration deductions added: 100 + 300 + 60 kg at 2,00
        TLayoutAbatimento{"Resumido",
                          "R",
                          {"nmIngrediente", "qtIngrediente", "vlCustoTotal", "vlCustoAtual"},
                          {"MILHO|460.00|920.00|2.00"}},
        TLayoutAbatimento{"Agrupado",
                          "A",
                          {"nmIngrediente", "Tipo", "producao", "qtIngrediente", "vlCustoTotal", "vlCustoAtual"},
                          {"MILHO|Ração|FABRICADA|360.00|720.00|2.00", "MILHO|Nucleo|NUCLEO A|100.00|200.00|2.00"}},
        TLayoutAbatimento{"PorIngrediente",
                          "I",
                          {"dtLancamento", "nmIngrediente", "Tipo", "producao", "qtIngrediente"},
                          {"10/03|MILHO|Nucleo|NUCLEO A|100.00", "15/03|MILHO|Ração|FABRICADA|300.00", "17/03|MILHO|Ração|FABRICADA|60.00"}},
        TLayoutAbatimento{"PorData",
                          "D",
                          {"dtLancamento", "nmIngrediente", "Tipo", "producao", "qtIngrediente"},
                          {"17/03|MILHO|Ração|FABRICADA|60.00", "15/03|MILHO|Ração|FABRICADA|300.00", "10/03|MILHO|Nucleo|NUCLEO A|100.00"}}),
    [](const ::testing::TestParamInfo<TLayoutAbatimento>& i) { return std::string(i.param.nome); });

TEST_F(ProducaoConsumoFabrica, AbatimentoIngredientesFiltraIngredienteGrupoESituacao) {
    // Counts the rows of the grouped layout without a period. MILHO gives two of them, one for its
    // use in FABRICADA and one for its use in NUCLEO A.
    const auto quantas = [&](const QString& ingrediente, const QString& grupo, bool ativos) {
        fabSQLFirebird.SelecionaAbatimentoIngredientes(q, ingrediente, {}, {}, grupo, QStringLiteral("A"), ativos);
        return q.RecordCount();
    };
    EXPECT_EQ(quantas(QStringLiteral("1"), QStringLiteral("1"), true), 2);
    EXPECT_EQ(quantas(QStringLiteral("2"), {}, true), 0);
    EXPECT_EQ(quantas({}, QStringLiteral("2"), true), 0);
    r.Executa(QStringLiteral("UPDATE efabTipoIngrediente SET flSituacao = 'I' WHERE cdIngrediente = 1"));
    EXPECT_EQ(quantas({}, {}, true), 0);
    // Being inactive hides the ingredient but does not lose its deductions: both rows return when
    // inactive items are accepted.
    EXPECT_EQ(quantas({}, {}, false), 2);
    // a deduction of a day without balance row drops out
    r.Executa(QStringLiteral("DELETE FROM efabSaldoIngrediente WHERE data = '2025-03-10'"));
    // The balance of 10/03 valued the MILHO of the nucleus production, so that row goes and the
    // ration's of 15/03 stays. The ingredient is still inactive, hence the false.
    fabSQLFirebird.SelecionaAbatimentoIngredientes(q, {}, {}, {}, {}, QStringLiteral("A"), false);
    EXPECT_EQ(linhas({QStringLiteral("producao")}), QStringList{QStringLiteral("FABRICADA")});
}

// ---- nuclei --------------------------------------------------------------------------------------

TEST_F(ProducaoConsumoFabrica, ConsumoDeNucleoAgrupadoSemDatas) {
    produz(kFabricada, QDate(2025, 3, 17), 100);
    // R3, a mill ration of NUCLEO A only
    racao(3, QStringLiteral("R3"), QLatin1Char('P'), QStringLiteral("30"), {});
    // All of the batch is NUCLEO A, so the 50 kg of R3 produced next deduct 50 kg of it.
    composicaoRacao(30, 3, QStringLiteral("1900-01-01"), 1000, {{0, kNucleo, 1000}});
    produz(3, QDate(2025, 3, 18), 50);
    fabSQLFirebird.SelecionaAbatimentoNucleos(q, {}, {}, {}, {}, QStringLiteral("A"), true);
    // Firebird returns unquoted column names in upper case. A date in this layout would split the
    // 240 kg of FABRICADA into 200 and 40.
    EXPECT_FALSE(colunas(q).contains(QStringLiteral("DTLANCAMENTO")));
    EXPECT_EQ(linhas({QStringLiteral("nmNucleo"), QStringLiteral("nmRacao"), QStringLiteral("qtNucleo")}),
              (QStringList{QStringLiteral("NUCLEO A|FABRICADA|240.00"), QStringLiteral("NUCLEO A|R3|50.00")}));
    fabSQLFirebird.SelecionaAbatimentoNucleos(q, {}, {}, {}, {}, QStringLiteral("M"), true);
    EXPECT_EQ(linhas({QStringLiteral("dtLancamento"), QStringLiteral("nmNucleo"), QStringLiteral("nmRacao"), QStringLiteral("qtNucleo")}),
              (QStringList{QStringLiteral("15/03|NUCLEO A|FABRICADA|200.00"), QStringLiteral("17/03|NUCLEO A|FABRICADA|40.00"),
                           QStringLiteral("18/03|NUCLEO A|R3|50.00")}));
    // The period starts on 16/03, which leaves out the 200 kg of 15/03, and the empty layout lists
    // the newest first.
    fabSQLFirebird.SelecionaAbatimentoNucleos(q, QStringLiteral("1"), QDate(2025, 3, 16), {}, QStringLiteral("1"), {}, true);
    EXPECT_EQ(linhas({QStringLiteral("dtLancamento"), QStringLiteral("qtNucleo")}),
              (QStringList{QStringLiteral("18/03|50.00"), QStringLiteral("17/03|40.00")}));
    // the nucleus's group is NÚCLEOS, not RAÇÕES
    fabSQLFirebird.SelecionaAbatimentoNucleos(q, {}, {}, {}, QStringLiteral("2"), QStringLiteral("A"), true);
    EXPECT_TRUE(q.IsEmpty());
    // The situation that counts here is the nucleus's own; both rations that used it are still
    // active.
    r.Executa(QStringLiteral("UPDATE efabTipoNucleo SET flSituacao = 'I' WHERE cdNucleo = 1"));
    fabSQLFirebird.SelecionaAbatimentoNucleos(q, {}, {}, {}, {}, QStringLiteral("A"), true);
    EXPECT_TRUE(q.IsEmpty());
}

TEST_F(ProducaoConsumoFabrica, ProducaoDeNucleoComSeusIngredientes) {
    // 100 kg made of MILHO alone at 2,00 cost 200, and the nucleus's group comes out in the column
    // nmGrupoRacao.
    fabSQLFirebird.SelecionaProducaoNucleoAgrupada(q, {}, {}, {}, {}, true);
    EXPECT_EQ(linhas({QStringLiteral("nmNucleo"), QStringLiteral("nmGrupoRacao"), QStringLiteral("qtNucleo"), QStringLiteral("vlCustoTotal")}),
              QStringList{QStringLiteral("NUCLEO A|NÚCLEOS|100.00|200.00")});
    fabSQLFirebird.SelecionaProducaoNucleoIngredientes(q, {}, {}, {}, {}, true);
    EXPECT_EQ(linhas({QStringLiteral("nmNucleo"), QStringLiteral("nmIngrediente"), QStringLiteral("qtIngrediente"), QStringLiteral("vlIngrediente"),
                      QStringLiteral("vlCustoAtual")}),
              QStringList{QStringLiteral("NUCLEO A|MILHO|100.00|200.00|2.00")});
    // filters: another nucleus, a period without it, another group
    fabSQLFirebird.SelecionaProducaoNucleoAgrupada(q, QStringLiteral("2"), {}, {}, {}, true);
    EXPECT_TRUE(q.IsEmpty());
    // The period starts one day after the nucleus was made.
    fabSQLFirebird.SelecionaProducaoNucleoIngredientes(q, {}, QDate(2025, 3, 11), {}, {}, true);
    EXPECT_TRUE(q.IsEmpty());
    fabSQLFirebird.SelecionaProducaoNucleoAgrupada(q, {}, {}, {}, QStringLiteral("2"), true);
    EXPECT_TRUE(q.IsEmpty());
}

}  // namespace
