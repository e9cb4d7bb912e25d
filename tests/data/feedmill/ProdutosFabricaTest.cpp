// Product and composition listings and questions, the weekly nucleus need, and the rows new
// farms and newly registered products get.
#include "FabricaModuloTeste.h"

namespace {

// Fixture for the product listings. textoDe reads one column of one ration from a query that is
// already open, while segundaComposicaoR2 changes farm 1's data and so has to run before the call
// under test.
class ProdutosFabrica : public TTesteFabricaRacao {
protected:
    // Starts from the first row, so it can be called repeatedly on one open query in whatever
    // order of rations. A NULL column and an absent ration come back as two different markers, so
    // a failed comparison shows which of the two happened.
    QString textoDe(TvdQuery& c, int racao, const char* coluna) {
        for (c.First(); !c.Eof(); c.Next())
            if (c.FieldByName(QStringLiteral("cdRacao")).AsInteger() == racao) {
                const TvdField f = c.FieldByName(QLatin1String(coluna));
                return f.IsNull() ? QStringLiteral("<NULL>") : f.AsString().trimmed();
            }
        return QStringLiteral("<sem linha>");
    }
    // R2 gets a second composition dated 01/03/2025, the current one
    void segundaComposicaoR2() {
        // Each formula line is ingredient, nucleus, quantity, with 0 on the side that does not
        // apply: 500 of maize and 500 of the nucleus make up the total of 1000.
        composicaoRacao(11, kFabricada, QStringLiteral("2025-03-01"), 1000, {{kMilho, 0, 500}, {0, kNucleo, 500}});
        // Which composition is current is a column of the farm's own efabTipoRacao row, so this
        // moves the pointer for farm 1 alone.
        r.Executa(QStringLiteral("UPDATE efabTipoRacao SET cdComposicaoRacaoAtual = 11 WHERE cdRacao = 2 AND cdEmpresa = 1"));
    }
};

TEST_F(ProdutosFabrica, RacoesComFasesPrimeiraComposicaoETextos) {
    // A ration with neither phases nor a composition; it must still get a row in the listing, with
    // NULL phases instead of an empty text.
    racao(3, QStringLiteral("SEM FASE"), QLatin1Char('P'), {}, {});
    fabSQLFirebird.SelecionaRacoes(qDono, {}, {}, {}, {}, {});
    // Two phases are joined by a hyphen in one text, so the ration keeps to a single row.
    EXPECT_EQ(textoDe(qDono, kPronta, "Fases"), QStringLiteral("Maternidade-Terminação"));
    EXPECT_EQ(textoDe(qDono, kFabricada, "Fases"), QStringLiteral("Creche"));
    EXPECT_EQ(textoDe(qDono, 3, "Fases"), QStringLiteral("<NULL>"));
    EXPECT_EQ(textoDe(qDono, kFabricada, "dtComposicaoAtual"), QStringLiteral("Primeira"));
    EXPECT_EQ(textoDe(qDono, kPronta, "Tipo"), QStringLiteral("Comprada Pronta"));
    EXPECT_EQ(textoDe(qDono, kFabricada, "Tipo"), QStringLiteral("Produzida na Fábrica"));
    EXPECT_EQ(textoDe(qDono, kFabricada, "Situacao"), QStringLiteral("ATIVO"));
    // the active ones only
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flSituacao = 'I' WHERE cdRacao = 3"));
    // The third argument asks for active rations only: of the three, ration 3 has just been made
    // inactive, which leaves 2. With false below it returns, marked INATIVO.
    fabSQLFirebird.SelecionaRacoesAtivas(qDono, {}, true, QStringLiteral("N"), {}, {});
    EXPECT_EQ(qDono.RecordCount(), 2);
    fabSQLFirebird.SelecionaRacoesAtivas(qDono, {}, false, QStringLiteral("N"), {}, {});
    EXPECT_EQ(qDono.RecordCount(), 3);
    EXPECT_EQ(textoDe(qDono, 3, "Situacao"), QStringLiteral("INATIVO"));
    // a query without an owner is only filled
    TvdQuery semDono(&r.Conexao());
    fabSQLFirebird.SelecionaRacoes(semDono, {}, {}, {}, {}, {});
    // The SQL is left in the query unopened, so such a caller has to call Open itself.
    EXPECT_FALSE(semDono.Active());
    EXPECT_FALSE(semDono.SQL().isEmpty());
}

TEST_F(ProdutosFabrica, RacoesDeTodasAsGranjasSoComAsColunasDaRacao) {
    // Farm "0" stands for all farms together. The listing then has no single farm's status or
    // current composition to show, which is why only the ration's own columns are expected.
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    // The empty order code is tried along with the three letters, so a listing without a chosen
    // order must also yield valid SQL.
    for (const char* ordem : {"C", "N", "G", ""}) {
        SCOPED_TRACE(ordem);
        fabSQLFirebird.SelecionaRacoes(qDono, {}, {}, {}, QLatin1String(ordem), {});
        // Declared inside the loop because SQL() << appends: a query kept across turns would
        // gather a second SELECT.
        TvdQuery tabela(&r.Conexao());
        tabela.SQL() << QStringLiteral("SELECT * FROM efabRacao");
        tabela.Open();
        // Compared with the table itself and not a fixed list, so a column added to efabRacao
        // needs no change here, while an extra joined column fails.
        EXPECT_EQ(colunas(qDono), colunas(tabela));
        EXPECT_EQ(qDono.RecordCount(), 2);
    }
}

TEST_F(ProdutosFabrica, IngredientesUmaVezCadaENucleosComEstoque) {
    // Two movements besides the opening entry. A listing that joined all the entries, and not just
    // the opening one, would repeat the ingredient.
    lancaIngrediente(kMilho, QDate(2025, 1, 1), QStringLiteral("C"), 10, 2);
    lancaIngrediente(kMilho, QDate(2025, 1, 2), QStringLiteral("0"), -5);
    for (const char* ordem : {"C", "N", "G", ""}) {
        for (bool grupo : {false, true}) {
            SCOPED_TRACE(std::string(ordem) + (grupo ? " grupo" : ""));
            fabSQLFirebird.SelecionaIngredientes(qDono, {}, QLatin1String(ordem), {}, {}, grupo);
            ASSERT_EQ(qDono.RecordCount(), 1) << "once, through its opening entry";
            EXPECT_EQ(qDono.FieldByName(QStringLiteral("Situacao")).AsString().trimmed(), QStringLiteral("ATIVO"));
            // The balance is the 1000 the ingredient starts with, plus 10, minus 5. Both movements
            // count although their entry types differ.
            EXPECT_NEAR(qDono.FieldByName(QStringLiteral("qtEstoqueAtual")).AsFloat(), 1005, 1e-9);
            // The minimum stock comes as text already formatted by the query, with three decimals
            // and a point, so it is compared as text.
            EXPECT_EQ(qDono.FieldByName(QStringLiteral("qtEstoqueMinimoF")).AsString().trimmed(), QStringLiteral("0.000"));
        }
    }
    // The only ingredient is active, so asking for the inactive ones must give an empty result,
    // not an error.
    fabSQLFirebird.SelecionaIngredientes(qDono, QStringLiteral("I"), QStringLiteral("C"), {}, {}, false);
    EXPECT_TRUE(qDono.IsEmpty());
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    fabSQLFirebird.SelecionaIngredientes(qDono, {}, QStringLiteral("N"), {}, {}, true);
    EXPECT_EQ(qDono.RecordCount(), 1);
    // Back to farm 1 before the nucleus part, whose composition and update are written for that
    // farm.
    vdAplicacao.SetEmpresa(QStringLiteral("1"));

    r.Executa(QStringLiteral("INSERT INTO efabComposicaoNucleo (cdComposicaoNucleo, cdNucleo, dtComposicao, qtPesoTotal, flUnidade, cdEmpresa) "
                             "VALUES (40, 1, '1900-01-01', 100, 'K', 1)"));
    // Makes composition 40 the nucleus's current one before the listing is asked for.
    r.Executa(QStringLiteral("UPDATE efabTipoNucleo SET cdComposicaoNucleoAtual = 40 WHERE cdNucleo = 1 AND cdEmpresa = 1"));
    fabSQLFirebird.SelecionaNucleos(qDono, {}, {}, {}, true);
    ASSERT_EQ(qDono.RecordCount(), 1);
    EXPECT_EQ(qDono.FieldByName(QStringLiteral("totalF")).AsString().trimmed(), QStringLiteral("5000.000"));
    // The third text is an ORDER BY expression, not a code: a column with a direction is accepted,
    // whereas the one below, carrying a second statement, must raise EvdErro.
    fabSQLFirebird.SelecionaNucleos(qDono, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("N.cdNucleo DESC"), false);
    EXPECT_EQ(qDono.RecordCount(), 1);
    EXPECT_THROW(fabSQLFirebird.SelecionaNucleos(qDono, {}, {}, QStringLiteral("1; DROP TABLE efabNucleo"), false), EvdErro);
}

TEST_F(ProdutosFabrica, PerguntasSobreComposicoes) {
    segundaComposicaoR2();
    // Later means strictly later. The second composition is dated 1 March: asked from 1 February
    // it is found, asked from 1 March itself it is not.
    EXPECT_TRUE(fabSQLFirebird.ExisteComposicaoPosterior(q, QDate(2025, 2, 1), QStringLiteral("Racao"), QStringLiteral("2")));
    EXPECT_FALSE(fabSQLFirebird.ExisteComposicaoPosterior(q, QDate(2025, 3, 1), QStringLiteral("Racao"), QStringLiteral("2")));
    // A composition without any production gives an invalid QDate, so callers must test isValid()
    // before using the result.
    EXPECT_FALSE(fabSQLFirebird.RetornaUltimoLancamentoComposicao(q, QStringLiteral("11"), QStringLiteral("Racao")).isValid())
        << "never used";
    // The product kind is matched regardless of case: this test passes it as racao, Racao and
    // NUCLEO.
    EXPECT_FALSE(fabSQLFirebird.ComposicaoEmUso(q, QStringLiteral("racao"), QStringLiteral("11")));
    ConfiguracaoFabrica.ProduzRacaoPeloConsumo = false;
    // Both productions are recorded while composition 11 is current and after its date, so both
    // are tied to it. The later one, 9 April, is the last use expected below.
    fabSQLFirebird.GravaProducaoRacao(q, QLatin1Char('I'), novaProducao(), {}, QStringLiteral("2"), QDate(2025, 4, 2), 100);
    fabSQLFirebird.GravaProducaoRacao(q, QLatin1Char('I'), novaProducao(), {}, QStringLiteral("2"), QDate(2025, 4, 9), 100);
    EXPECT_TRUE(fabSQLFirebird.ComposicaoEmUso(q, QStringLiteral("racao"), QStringLiteral("11")));
    // Same number, other kind: the kind selects which tables are searched, so a ration composition
    // in use must not make nucleus composition 11 look used.
    EXPECT_FALSE(fabSQLFirebird.ComposicaoEmUso(q, QStringLiteral("NUCLEO"), QStringLiteral("11")));
    EXPECT_EQ(fabSQLFirebird.RetornaUltimoLancamentoComposicao(q, QStringLiteral("11"), QStringLiteral("Racao")), QDate(2025, 4, 9));
    // Strict again: from 5 April the production of the 9th is later, from the 9th nothing is.
    EXPECT_TRUE(fabSQLFirebird.ExisteLancamentoPosterior(q, QDate(2025, 4, 5), QStringLiteral("Racao"), QStringLiteral("11")));
    EXPECT_FALSE(fabSQLFirebird.ExisteLancamentoPosterior(q, QDate(2025, 4, 9), QStringLiteral("Racao"), QStringLiteral("11")));
    // Written with try and catch because the message is checked too; ADD_FAILURE covers the case
    // where nothing is thrown.
    try {
        fabSQLFirebird.ComposicaoEmUso(q, QStringLiteral("Ingrediente"), QStringLiteral("11"));
        ADD_FAILURE() << "no exception";
    } catch (const EvdErro& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Tabela indefinida."));
    }
    EXPECT_TRUE(fabSQLFirebird.ExisteNucleoEmFormula(q, QStringLiteral("1")));
    EXPECT_FALSE(fabSQLFirebird.ExisteNucleoEmFormula(q, QStringLiteral("9")));
    EXPECT_TRUE(fabSQLFirebird.ExisteIngredienteEmFormula(q, QStringLiteral("1")));
    EXPECT_FALSE(fabSQLFirebird.ExisteIngredienteEmFormula(q, QStringLiteral("9")));

    // An invalid QDate leaves that end of the period open, so this asks for everything from 1
    // January 2025 on.
    fabSQLFirebird.SelecionaComposicoesRacao(q, {}, QDate(2025, 1, 1), QDate(), QStringLiteral("2"));
    ASSERT_EQ(q.RecordCount(), 2) << "the lines of the 2025 composition";
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdComposicaoRacao")).AsInteger(), 11);
    fabSQLFirebird.SelecionaComposicoesRacao(q, {}, QDate(), QDate(), {});
    // The listing has one row per formula line, not per composition: two lines of composition 11
    // and two of the earlier one.
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdComposicaoRacao")).AsInteger(), 11) << "the latest first";
    r.Executa(QStringLiteral("INSERT INTO efabComposicaoNucleo (cdComposicaoNucleo, cdNucleo, dtComposicao, qtPesoTotal, flUnidade, cdEmpresa) "
                             "VALUES (40, 1, '2025-01-01', 100, 'K', 1)"));
    // The formula line gives the listing its row; the ingredient's name is then looked up through
    // it.
    r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) VALUES (1, 40, 1, 100)"));
    fabSQLFirebird.SelecionaComposicoesNucleo(q, {}, {}, {}, QStringLiteral("1"));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmIngrediente")).AsString().trimmed(), QStringLiteral("MILHO"));
}

// The need of a nucleus in a farm is the weekly production of that farm's active rations times the
// nucleus's share in their current compositions. AtualizaProducaoSemanalNucleo recomputes it for
// all farms at once, so each step changes one input and checks farms 1 and 2 apart.
TEST_F(ProdutosFabrica, ProducaoSemanalDoNucleoPorGranja) {
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET ProducaoSemanal = 1000 WHERE cdRacao = 2 AND cdEmpresa = 1"));
    // farm 2 has the nucleus and the ration, without a plan of its own
    r.Executa(QStringLiteral("INSERT INTO efabTipoNucleo (cdNucleo, cdEmpresa, flSituacao, ProducaoSemanal) VALUES (1, 2, 'A', 0)"));
    r.Executa(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada, cdComposicaoRacaoAtual) VALUES (2, 2, 'A', 'P', 10)"));
    // a nucleus no current composition uses
    r.Executa(QStringLiteral("INSERT INTO efabNucleo (cdNucleo, nmNucleo, cdGrupoRacao) VALUES (2, 'NUCLEO B', 1)"));
    // Starts at 50 so that the 0 expected later proves the old value was overwritten.
    r.Executa(QStringLiteral("INSERT INTO efabTipoNucleo (cdNucleo, cdEmpresa, flSituacao, ProducaoSemanal) VALUES (2, 1, 'A', 50)"));
    fabSQLFirebird.AtualizaProducaoSemanalNucleo(q);
    const QString semanal = QStringLiteral("SELECT ProducaoSemanal FROM efabTipoNucleo WHERE cdNucleo = %1 AND cdEmpresa = %2");
    // Composition 10 has 400 of the nucleus in 1000, so a weekly 1000 of the ration needs 400.
    EXPECT_NEAR(valor(semanal.arg(1).arg(1)).toDouble(), 400, 1e-9);
    EXPECT_NEAR(valor(semanal.arg(1).arg(2)).toDouble(), 0, 1e-9) << "farm 1's plan is not farm 2's need";
    EXPECT_NEAR(valor(semanal.arg(2).arg(1)).toDouble(), 0, 1e-9);
    // each farm's need is its own rations' need: farm 1's ration stops being made (inactive) or
    // stops using the nucleus while farm 2's current composition still uses it, and farm 1
    // needs none, where its old need used to stay
    r.Executa(QStringLiteral("UPDATE efabTipoNucleo SET ProducaoSemanal = 75 WHERE cdNucleo = 1 AND cdEmpresa = 2"));
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET ProducaoSemanal = 500 WHERE cdRacao = 2 AND cdEmpresa = 2"));
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flSituacao = 'I' WHERE cdRacao = 2 AND cdEmpresa = 1"));
    fabSQLFirebird.AtualizaProducaoSemanalNucleo(q);
    EXPECT_NEAR(valor(semanal.arg(1).arg(1)).toDouble(), 0, 1e-9) << "inactive ration";
    // Farm 2 makes 500 a week with the same share of 0.4, hence 200, unaffected by farm 1's
    // inactive ration.
    EXPECT_NEAR(valor(semanal.arg(1).arg(2)).toDouble(), 200, 1e-9);
    // The weekly 1000 stayed on the row while the ration was inactive, so making it active is
    // enough to bring the 400 back.
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flSituacao = 'A' WHERE cdRacao = 2 AND cdEmpresa = 1"));
    fabSQLFirebird.AtualizaProducaoSemanalNucleo(q);
    EXPECT_NEAR(valor(semanal.arg(1).arg(1)).toDouble(), 400, 1e-9);
    // farm 1's ration takes a composition without the nucleus
    r.Executa(QStringLiteral("INSERT INTO efabComposicaoRacao (cdComposicaoRacao, cdRacao, dtComposicao, qtPesoTotal, cdEmpresa) "
                             "VALUES (70, 2, '2025-06-01', 1000, 1)"));
    // Maize takes the whole 1000, leaving the nucleus no share.
    r.Executa(QStringLiteral("INSERT INTO efabFormulaRacao (cdFormulaRacao, cdComposicaoRacao, cdIngrediente, qtFormula) VALUES (770, 70, 1, 1000)"));
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET cdComposicaoRacaoAtual = 70 WHERE cdRacao = 2 AND cdEmpresa = 1"));
    fabSQLFirebird.AtualizaProducaoSemanalNucleo(q);
    EXPECT_NEAR(valor(semanal.arg(1).arg(1)).toDouble(), 0, 1e-9) << "composition without the nucleus";
    // Farm 2's row still points at composition 10, so its 200 stays.
    EXPECT_NEAR(valor(semanal.arg(1).arg(2)).toDouble(), 200, 1e-9);
}

// Adds farm 3, whose product rows serve as the model, and farm 4, which gets its rows from
// criaGranja4. The tests set the farm in use first, because the copy takes the statuses from it.
class NovaGranjaFabrica : public ProdutosFabrica {
protected:
    void SetUp() override {
        // The base setup comes first, since the farms and rows below refer to products it creates.
        ProdutosFabrica::SetUp();
        r.InsereGranja(3);
        r.InsereGranja(4);
        // farm 3 has MILHO inactive and R1 active; it has no row of R2
        r.Executa(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) VALUES (1, 3, 'I', 0)"));
        r.Executa(QStringLiteral("INSERT INTO efabTipoNucleo (cdNucleo, cdEmpresa, flSituacao) VALUES (1, 3, 'A')"));
        r.Executa(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada) VALUES (1, 3, 'A', 'C')"));
    }
    // Status of a product in farm 4. The kind fills both the table name and the key column, as in
    // efabTipoRacao and cdRacao, so it must be spelled as the tables spell it. COALESCE makes a
    // NULL status visible as text.
    QString situacao(const char* tipo, int produto) {
        return valor(QStringLiteral("SELECT COALESCE(flSituacao, '<NULL>') FROM efabTipo%1 WHERE cd%1 = %2 AND cdEmpresa = 4")
                         .arg(QLatin1String(tipo))
                         .arg(produto))
            .toString();
    }
    void criaGranja4() {
        TProgressoDados progresso;
        mrSQLFirebird.CopiaTiposRacaoGranja(q, QStringLiteral("4"), progresso);
    }
};

TEST_F(NovaGranjaFabrica, GranjaCriadaComAGranja3EmUso) {
    vdAplicacao.SetEmpresa(QStringLiteral("3"));
    criaGranja4();
    for (const char* t : {"Ingrediente", "Nucleo", "Racao"}) {
        SCOPED_TRACE(t);
        const QString p = QLatin1String(t);
        // One opening entry of quantity 0 is expected per registered product; comparing the counts
        // reveals both missing and repeated entries.
        EXPECT_EQ(conta(QStringLiteral("efabLancamento%1 WHERE cdEmpresa = 4 AND flTipoLancamento = 'S' AND qt%1 = 0").arg(p)),
                  conta(QStringLiteral("efab") + p));
    }
    // Farm 3's inactive status is carried over, not reset to active.
    EXPECT_EQ(situacao("Ingrediente", kMilho), QStringLiteral("I"));
    EXPECT_EQ(situacao("Racao", kPronta), QStringLiteral("A"));
    EXPECT_EQ(situacao("Racao", kFabricada), QStringLiteral("A")) << "farm 3 has no row of it: active, not NULL";
}

TEST_F(NovaGranjaFabrica, GranjaCriadaSemGranjaEmUsoTemTudoAtivo) {
    vdAplicacao.SetEmpresa(QString());
    // Checks the premise: if a farm were still in use, the results below would say nothing about
    // this case.
    ASSERT_TRUE(vdAplicacao.GetEmpresa().trimmed().isEmpty());
    criaGranja4();
    // Farm 3 has this ingredient inactive, so an A here shows that no other farm's status was
    // borrowed.
    EXPECT_EQ(situacao("Ingrediente", kMilho), QStringLiteral("A"));
    EXPECT_EQ(situacao("Racao", kFabricada), QStringLiteral("A"));
    EXPECT_EQ(conta(QStringLiteral("efabTipoRacao WHERE cdEmpresa = 4 AND flSituacao = 'A'")), conta(QStringLiteral("efabRacao")));
}

TEST_F(NovaGranjaFabrica, IngredienteNovoNasOutrasGranjas) {
    vdAplicacao.SetEmpresa(QStringLiteral("2"));
    r.Executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (2, 'SOJA', 1)"));
    // The registering farm already has its own row; the call below must fill in only the others.
    r.Executa(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) VALUES (2, 2, 'A', 0)"));
    fabSQLFirebird.InsereProdutoOutrasEmpresas(q, QStringLiteral("2"), TfabSQLFirebird::Ingrediente);
    TvdQuery c(&r.Conexao());
    // The inner ORDER BY fixes the order in which LIST joins the farms, which lets the result be
    // compared as one text. A repeated row would show as a repeated number.
    c.SQL() << QStringLiteral("SELECT LIST(cdEmpresa, ',') FROM (SELECT cdEmpresa FROM efabTipoIngrediente WHERE cdIngrediente = 2 "
                              "AND cdEmpresa <> 2 ORDER BY cdEmpresa)");
    c.Open();
    EXPECT_EQ(c.Fields(0).AsString(), QStringLiteral("1,3,4"));
    // Unlike the entries of a new farm, which carry 0, the opening entry of a new product has a
    // NULL quantity.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE cdIngrediente = 2 AND flTipoLancamento = 'S' AND qtIngrediente IS NULL "
                                   "AND dtLancamento = '1900-01-01' AND cdEmpresa IN (1, 3, 4)")),
              3);
    // Neither the all-farms code 0 nor the registering farm 2 may receive an entry from this call.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE cdIngrediente = 2 AND cdEmpresa IN (0, 2)")), 0);
    EXPECT_EQ(conta(QStringLiteral("efabTipoIngrediente WHERE cdIngrediente = 2 AND cdEmpresa IN (1, 3, 4) AND flSituacao = 'A' "
                                   "AND qtEstoqueMinimo = 0")),
              3);
}

// Farm 1 is in use, so it appears only when the current farm is asked for. The 0 for all farms
// needs both the request and the configuration flag: the last case asks for it with the flag at N
// and does not get it.
TEST_F(NovaGranjaFabrica, EmpresasSelecionaveis) {
    struct TCaso {
        const char* nome;
        bool todas, atual;
        const char* global;
        const char* esperado;
    };
    for (const TCaso c : {TCaso{"sem todas nem a atual", false, false, "S", "2,3,4"}, TCaso{"com a atual", false, true, "S", "1,2,3,4"},
                          TCaso{"todas visível", true, true, "S", "0,1,2,3,4"}, TCaso{"todas escondida", true, false, "N", "2,3,4"}}) {
        SCOPED_TRACE(c.nome);
        r.Executa(QStringLiteral("UPDATE emrConfig SET flEmpresaGlobalVisivel = '%1'").arg(QLatin1String(c.global)));
        QStringList sql;
        fabSQLFirebird.RetornaSQLEmpresas(sql, c.todas, c.atual);
        TvdQuery e(&r.Conexao());
        // The returned lines are wrapped as a subquery, so they must form a complete SELECT whose
        // text still accepts an ORDER BY at its end.
        e.SQL() << QStringLiteral("SELECT LIST(cdEmpresa, ',') FROM (") + sql.join(QLatin1Char('\n')) + QStringLiteral(" ORDER BY cdEmpresa)");
        e.Open();
        EXPECT_EQ(e.Fields(0).AsString(), QLatin1String(c.esperado));
    }
}

}  // namespace
