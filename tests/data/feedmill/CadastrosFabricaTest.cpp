// The writes and checks of the mill's production and registration forms: nucleus productions
// and the exclusion of productions, ingredients with every farm's rows and their quality
// items, nuclei and their exclusion, quality items in use.
#include "FabricaModuloTeste.h"

#include "core/db/EscopoTransacao.h"
#include "core/text/Mensagem.h"
#include "data/feedmill/CadastrosFabrica.h"
#include "data/herd/IngredientesSemEstoque.h"

namespace {

// Adds to the base data a third farm, a second ingredient and a composition for nucleus 1, so that
// productions have something to deduct. Tests compare movement totals before and after a write to
// find rows left over or missing.
class CadastrosFabrica : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        // The current message handler is kept here, since some tests install their own; TearDown
        // puts it back.
        m_resposta = RespostaMensagens();
        // These settings are global and some tests change them, so the ones the tests rely on are
        // set again before each test.
        ConfiguracaoFabrica.ProduzRacaoPeloConsumo = false;
        ConfiguracaoFabrica.UtilizaNucleo = true;
        // With three farms, the tests can tell a write that reaches every farm from one that
        // touches the current farm 1.
        r.InsereGranja(3);
        // B, and N's current composition: A 200 and B 800 for 1000
        r.Executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (2, 'SOJA', 1)"));
        r.Executa(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) VALUES (2, 1, 'A', 0)"));
        lancaIngrediente(2, QDate(2024, 1, 2), QStringLiteral("C"), 1000, 1);
        r.Executa(QStringLiteral("INSERT INTO efabComposicaoNucleo (cdComposicaoNucleo, cdNucleo, dtComposicao, qtPesoTotal, flUnidade, "
                                 "cdEmpresa) VALUES (40, 1, '1900-01-01', 1000, 'K', 1)"));
        r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) "
                                 "VALUES (1, 40, 1, 200)"));
        r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) "
                                 "VALUES (2, 40, 2, 800)"));
        // Composition 40 has to be made the current one: a nucleus production is given no
        // composition and takes the one marked here.
        r.Executa(QStringLiteral("UPDATE efabTipoNucleo SET cdComposicaoNucleoAtual = 40 WHERE cdNucleo = 1 AND cdEmpresa = 1"));
        // The rows above carry keys written by hand. Each "table|key" text is split and handed to
        // AlcancaMaiorChave, so that keys taken later do not collide with them.
        for (const char* t : {"efabIngrediente|cdIngrediente", "efabNucleo|cdNucleo", "efabItemQualidade|cdItemQualidade",
                              "efabIngredienteQualidade|IDREGISTRO"}) {
            const QStringList p = QString::fromLatin1(t).split(QLatin1Char('|'));
            mrSQLFirebird.AlcancaMaiorChave(q, p[0], p[1]);
        }
    }
    void TearDown() override {
        // The handlers set by the tests capture local variables by reference, so one left
        // installed would point to a variable that no longer exists.
        DefineRespostaMensagens(m_resposta);
        TTesteFabricaRacao::TearDown();
    }
    TRespostaMensagem m_resposta;
    QString novaChave(const char* tabela, const char* campo) {
        return QString::number(mrSQLFirebird.GetMaxField(q, QLatin1String(tabela), QLatin1String(campo)) + 1);
    }
    // Adds up the entries of ingredients, nuclei and rations. A production and its deductions fall
    // in different tables, so the total catches a stray row in any of the three.
    int movimentos() {
        return conta(QStringLiteral("efabLancamentoIngrediente")) + conta(QStringLiteral("efabLancamentoNucleo")) +
               conta(QStringLiteral("efabLancamentoRacao"));
    }
    // Writes a quality item measured in % and returns its key. The row is written before the
    // return, so two calls in a row give different keys.
    QString itemQualidade(const QString& nome) {
        const QString cd = novaChave("efabItemQualidade", "cdItemQualidade");
        GravaItemQualidade(q, QLatin1Char('I'), cd, nome, QStringLiteral("%"));
        return cd;
    }
};

TEST_F(CadastrosFabrica, ProducaoDeNucleoDeduzIngredientesEExclusaoSoDela) {
    const int antes = movimentos();
    const QString p = novaChave("efabLancamentoNucleo", "cdLancamentoNucleo");
    // 250 kg is a quarter of the 1000 of composition 40, so the deductions are 200 / 4 = 50 of A
    // and 800 / 4 = 200 of B.
    GravaProducaoNucleo(q, QLatin1Char('I'), p, QStringLiteral("1"), QDate(2025, 3, 1), 250);
    EXPECT_EQ(valor(QStringLiteral("SELECT flTipoLancamento || '/' || qtNucleo || '/' || cdComposicaoNucleo FROM efabLancamentoNucleo "
                                   "WHERE cdLancamentoNucleo = ") + p).toString(),
              QStringLiteral("P/250.0000000000000/40"));
    // Placeholder %1 is the production and %2 the ingredient. Type 'N' marks an ingredient used up
    // by a nucleus production.
    const QString ded = QStringLiteral("SELECT SUM(qtIngrediente) FROM efabLancamentoIngrediente WHERE cdLancamentoNucleo = %1 "
                                       "AND flTipoLancamento = 'N' AND cdIngrediente = %2");
    EXPECT_NEAR(valor(ded.arg(p).arg(1)).toDouble(), -50, 1e-9);
    EXPECT_NEAR(valor(ded.arg(p).arg(2)).toDouble(), -200, 1e-9);
    // Three new rows: the production itself and one deduction for each of the two ingredients.
    EXPECT_EQ(movimentos(), antes + 3);
    // an alteration writes the deductions again, not beside the old ones
    GravaProducaoNucleo(q, QLatin1Char('A'), p, QStringLiteral("1"), QDate(2025, 3, 1), 500);
    // At 500 kg half the composition is used, 800 / 2 = 400 of B. Had the old deduction stayed,
    // the sum would be -600.
    EXPECT_NEAR(valor(ded.arg(p).arg(2)).toDouble(), -400, 1e-9);
    EXPECT_EQ(movimentos(), antes + 3);
    ExcluiProducaoNucleo(q, p);
    EXPECT_EQ(movimentos(), antes);
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE cdLancamentoNucleo = ") + p), 0);
}

TEST_F(CadastrosFabrica, ExclusaoDaProducaoDeRacaoLevaSoSuasDeducoes) {
    const int antes = movimentos();
    const QString p = novaProducao();
    // The 500 kg take 300 of ingredient 1 and 200 of nucleus 1. The ration deducts the nucleus as
    // such; what went into the nucleus is not deducted a second time, as the total of three rows
    // below confirms.
    fabSQLFirebird.GravaProducaoRacao(q, QLatin1Char('I'), p, {}, QStringLiteral("2"), QDate(2025, 3, 1), 500);
    EXPECT_NEAR(valor(QStringLiteral("SELECT SUM(qtIngrediente) FROM efabLancamentoIngrediente WHERE cdLancamentoRacao = %1 AND "
                                     "flTipoLancamento = 'R'").arg(p)).toDouble(), -300, 1e-9);
    EXPECT_NEAR(valor(QStringLiteral("SELECT SUM(qtNucleo) FROM efabLancamentoNucleo WHERE cdLancamentoRacao = %1 AND "
                                     "flTipoLancamento = 'R'").arg(p)).toDouble(), -200, 1e-9);
    EXPECT_EQ(movimentos(), antes + 3);
    ExcluiProducaoRacao(q, p);
    // The total returns to its starting value, so the production and its two deductions are gone
    // and entries of other origin are untouched.
    EXPECT_EQ(movimentos(), antes);
}

TEST_F(CadastrosFabrica, FaltaDeEstoqueNaoDeixaNadaEMostraOQueFalta) {
    // 250 kg of A and 1000 kg of N in stock
    lancaIngrediente(kMilho, QDate(2024, 1, 3), QStringLiteral("0"), -750);
    lancaNucleo(kNucleo, QDate(2024, 1, 3), QStringLiteral("0"), -4000, 0);
    // Both controls are on, so a shortage of either kind could refuse the production; here the
    // ingredient is the one that falls short.
    ConfiguracaoFabrica.ControlaEstoqueIngrediente = true;
    ConfiguracaoFabrica.ControlaEstoqueNucleo = true;
    const int antes = movimentos();
    QList<TItemSemEstoque> falta;
    {
        // The scope has no Commit, so whatever the refused production wrote is undone when it
        // closes. The shortage list is read before that, while the scope is still open.
        TEscopoTransacao t(r.Conexao());
        const QString p = novaProducao();
        try {
            fabSQLFirebird.GravaProducaoRacao(q, QLatin1Char('I'), p, {}, QStringLiteral("2"), QDate(2025, 3, 1), 500);
            FAIL() << "the production should be refused";
        } catch (const EvdErro& e) {
            // The message is asserted first because EvdErro can carry other errors, and a shortage
            // list read after one of those would prove nothing.
            ASSERT_EQ(QString::fromUtf8(e.what()), MensagemEstoqueNegativo);
            // The production's own key goes along so that its deductions are not held against it:
            // the stock reported for ingredient 1 is the 250 from before, not 250 - 300 = -50.
            falta = RetornaIngredientesSemEstoque(q, QStringLiteral("10"), 500, QDate(2025, 3, 1), p);
        }
    }
    EXPECT_EQ(movimentos(), antes);
    // The checks sit inside a loop and would pass on an empty list; the flags prove that both
    // items were met.
    bool viuMilho = false, viuNucleo = false;
    for (const TItemSemEstoque& i : falta) {
        if (i.tipo == QLatin1String("Ingrediente") && i.codigo == QLatin1String("1")) {
            viuMilho = true;
            // The need is the deduction of a 500 kg production, 300, against 1000 - 750 = 250 in
            // stock.
            EXPECT_NEAR(i.necessario, 300, 1e-9);
            EXPECT_NEAR(i.estoque, 250, 1e-9);
            EXPECT_TRUE(i.falta);
        }
        if (i.tipo == QLatin1String("Nucleo") && i.codigo == QLatin1String("1")) {
            viuNucleo = true;
            EXPECT_NEAR(i.necessario, 200, 1e-9);
            // The stock of N is 5000 - 4000 = 1000, well above the 200 needed, so the item is
            // listed without being marked as missing.
            EXPECT_GE(i.estoque, i.necessario);
            EXPECT_FALSE(i.falta) << "nothing of N is missing";
        }
    }
    EXPECT_TRUE(viuMilho);
    EXPECT_TRUE(viuNucleo) << "a sufficient item is listed too";
    EXPECT_EQ(falta.size(), 2);
}

TEST_F(CadastrosFabrica, FaltaNaProducaoDeNucleoContaOQueElaJaTirou) {
    // B left with 100 kg: 250 kg of N need 200 of it
    lancaIngrediente(2, QDate(2024, 1, 3), QStringLiteral("0"), -900);
    // Control of ingredients is enough here, since a nucleus production takes nothing but
    // ingredients from the stock.
    ConfiguracaoFabrica.ControlaEstoqueIngrediente = true;
    const int antes = movimentos();
    QList<TItemSemEstoque> falta;
    {
        TEscopoTransacao t(r.Conexao());
        const QString p = QString::number(mrSQLFirebird.GetMaxField(q, QStringLiteral("efabLancamentoNucleo"), QStringLiteral("cdLancamentoNucleo")) + 1);
        try {
            GravaProducaoNucleo(q, QLatin1Char('I'), p, QStringLiteral("1"), QDate(2025, 3, 1), 250);
            FAIL() << "the production should be refused";
        } catch (const EvdErro& e) {
            ASSERT_EQ(QString::fromUtf8(e.what()), MensagemEstoqueNegativo);
            // The list is built from the nucleus composition and the quantity, again inside the
            // open scope and with the key of the refused production.
            falta = RetornaIngredientesSemEstoqueNucleo(q, ComposicaoAtualNucleo(q, QStringLiteral("1")), 250, QDate(2025, 3, 1), p);
        }
    }
    EXPECT_EQ(movimentos(), antes);
    // The list holds sufficient items as well, so the short ones are picked out by their flag
    // before being counted.
    QList<TItemSemEstoque> curtos;
    for (const TItemSemEstoque& i : falta)
        if (i.falta) curtos << i;
    EXPECT_GT(falta.size(), curtos.size()) << "A has enough and is listed as such";
    ASSERT_EQ(curtos.size(), 1);
    EXPECT_EQ(curtos[0].nome, QStringLiteral("SOJA"));
    EXPECT_NEAR(curtos[0].necessario, 200, 1e-9);
    // The stock is the 1000 - 900 = 100 from before the production. Counting what it had already
    // taken would give 100 - 200 = -100.
    EXPECT_NEAR(curtos[0].estoque, 100, 1e-9);
}

TEST_F(CadastrosFabrica, IngredienteNovoTemAsLinhasDeTodasAsGranjas) {
    // Both keys are kept in variables because the order of the quality items is compared further
    // on, and UMIDADE is the first in the list.
    const QString umidade = itemQualidade(QStringLiteral("UMIDADE")), proteina = itemQualidade(QStringLiteral("PROTEINA"));
    TIngrediente i;
    // The spaces around the name are there to show that it is trimmed on saving.
    i.nmIngrediente = QStringLiteral("  Farelo  ");
    i.cdGrupoIngrediente = QStringLiteral("1");
    i.qtEstoqueMinimo = 10;
    i.itensQualidade = {umidade, proteina};
    const QString cd = novaChave("efabIngrediente", "cdIngrediente");
    GravaIngrediente(q, QLatin1Char('I'), cd, i);
    // COALESCE is needed because joining text with NULL gives NULL, which would hide the other two
    // fields. An ingredient without an active principle stores NULL and 0 days.
    EXPECT_EQ(valor(QStringLiteral("SELECT nmIngrediente || '/' || COALESCE(nmPrincipioAtivo, '<NULL>') || '/' || nuDiasCarencia FROM "
                                   "efabIngrediente WHERE cdIngrediente = ") + cd).toString(),
              QStringLiteral("Farelo/<NULL>/0"));
    // The new ingredient gets a row for each farm, active in all three. The inner query sorts by
    // farm so that the joined text has a known order.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(cdEmpresa || flSituacao, ',') FROM (SELECT cdEmpresa, flSituacao FROM efabTipoIngrediente "
                                   "WHERE cdIngrediente = %1 ORDER BY cdEmpresa)").arg(cd)).toString(),
              QStringLiteral("1A,2A,3A"));
    // Each farm also gets an opening entry, type 'S' with zero quantity and dated 1900-01-01, so
    // that it precedes real movements.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE cdIngrediente = %1 AND flTipoLancamento = 'S' AND "
                                   "dtLancamento = '1900-01-01' AND COALESCE(qtIngrediente, 0) = 0").arg(cd)),
              3);
    // The same total without the type filter shows that the openings are the sole entries, and
    // that the ingredient starts with no stock.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE cdIngrediente = ") + cd), 3);
    // the quality rows in list order, rewritten by an alteration
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(cdItemQualidade, ',') FROM (SELECT cdItemQualidade FROM efabIngredienteQualidade WHERE "
                                   "cdIngrediente = %1 ORDER BY IDREGISTRO)").arg(cd)).toString(),
              umidade + QLatin1Char(',') + proteina);
    i.itensQualidade = {proteina};
    i.desativado = true;
    // The alteration replaces the quality rows with the list given, so UMIDADE goes and one row is
    // left.
    GravaIngrediente(q, QLatin1Char('A'), cd, i);
    EXPECT_EQ(conta(QStringLiteral("efabIngredienteQualidade WHERE cdIngrediente = ") + cd), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(cdEmpresa || flSituacao, ',') FROM (SELECT cdEmpresa, flSituacao FROM efabTipoIngrediente "
                                   "WHERE cdIngrediente = %1 ORDER BY cdEmpresa)").arg(cd)).toString(),
              QStringLiteral("1I,2A,3A"));
    // Asserted and not merely expected, because first() on an empty list in the next line would be
    // invalid.
    ASSERT_EQ(ItensQualidadeIngrediente(q, cd).size(), 1);
    EXPECT_EQ(ItensQualidadeIngrediente(q, cd).first().nmItemQualidade, QStringLiteral("PROTEINA"));
}

TEST_F(CadastrosFabrica, PrincipioAtivoSoComOsCamposDoMedicamento) {
    // the medicines' group comes from the database's own data, not from this writer
    r.Executa(QStringLiteral("UPDATE OR INSERT INTO efabGrupoIngrediente (cdGrupoIngrediente, nmGrupoIngrediente) VALUES (9, 'MEDICAMENTOS 9') "
                             "MATCHING (cdGrupoIngrediente)"));
    TIngrediente i;
    i.nmIngrediente = QStringLiteral("Antibiotico");
    i.cdGrupoIngrediente = GrupoIngredienteMedicamento;
    // The flag decides whether the two fields below are stored; the values by themselves are not
    // enough.
    i.comPrincipioAtivo = true;
    i.nmPrincipioAtivo = QStringLiteral(" Tilosina ");
    i.nuDiasCarencia = 7;
    const QString cd = novaChave("efabIngrediente", "cdIngrediente");
    GravaIngrediente(q, QLatin1Char('I'), cd, i);
    const QString sql = QStringLiteral("SELECT COALESCE(nmPrincipioAtivo, '<NULL>') || '/' || nuDiasCarencia FROM efabIngrediente WHERE "
                                       "cdIngrediente = ") + cd;
    EXPECT_EQ(valor(sql).toString(), QStringLiteral("Tilosina/7"));
    // another group hides the fields: NULL and 0 whatever they held
    i.cdGrupoIngrediente = QStringLiteral("1");
    // The name and the 7 days are still in the structure, so the NULL and 0 read back come from
    // this flag and not from emptied fields.
    i.comPrincipioAtivo = false;
    GravaIngrediente(q, QLatin1Char('A'), cd, i);
    EXPECT_EQ(valor(sql).toString(), QStringLiteral("<NULL>/0"));
}

TEST_F(CadastrosFabrica, IngredienteEmUsoERecusasDaExclusao) {
    EXPECT_TRUE(IngredienteEmUsoAtivo(q, QStringLiteral("1"))) << "A is a line of the active R2 and N";
    EXPECT_EQ(ComposicoesDaGranja(), QStringLiteral("ração/núcleo"));
    // The wording follows this setting, but the checks further down do not: with it off, a nucleus
    // formula still counts as use.
    ConfiguracaoFabrica.UtilizaNucleo = false;
    EXPECT_EQ(ComposicoesDaGranja(), QStringLiteral("ração"));
    // only inactive users: it may go inactive
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flSituacao = 'I' WHERE cdRacao = 2"));
    EXPECT_TRUE(IngredienteEmUsoAtivo(q, QStringLiteral("1"))) << "still in N";
    // With the ration and the nucleus both inactive, no active formula uses ingredient 1 any more
    // and it may be deactivated.
    r.Executa(QStringLiteral("UPDATE efabTipoNucleo SET flSituacao = 'I' WHERE cdNucleo = 1"));
    EXPECT_FALSE(IngredienteEmUsoAtivo(q, QStringLiteral("1")));

    // Exclusion is stricter than deactivation: a formula blocks it even when its ration or nucleus
    // is inactive, as both are by now.
    EXPECT_EQ(RecusaExclusaoIngrediente(q, QStringLiteral("1")),
              QStringLiteral("Operação não permitida. Item não pode ser excluído.\r\rEstá vinculado a fórmula de Núcleo e/ou Ração."));
    // in no formula, but bought
    r.Executa(QStringLiteral("DELETE FROM efabFormulaNucleo WHERE cdIngrediente = 2"));
    // SOJA has left the formula but keeps the purchase of 1000 made in SetUp, so the reason given
    // changes from formula to movement.
    EXPECT_EQ(RecusaExclusaoIngrediente(q, QStringLiteral("2")), MensagensCadastroFabrica::ExisteMovimento);
}

TEST_F(CadastrosFabrica, IngredienteSoComAberturasSaiDeTodasAsGranjas) {
    const QString item = itemQualidade(QStringLiteral("UMIDADE"));
    TIngrediente i;
    i.nmIngrediente = QStringLiteral("Calcario");
    i.cdGrupoIngrediente = QStringLiteral("1");
    i.itensQualidade = {item};
    const QString cd = novaChave("efabIngrediente", "cdIngrediente");
    GravaIngrediente(q, QLatin1Char('I'), cd, i);
    // Taken after the ingredient is written, so the total already includes its three opening
    // entries.
    const int outros = movimentos();
    // An empty text means no objection. The opening entries do not count as movement, otherwise no
    // ingredient could be excluded once created.
    ASSERT_EQ(RecusaExclusaoIngrediente(q, cd), QString());
    EXPECT_TRUE(ItemQualidadeEmUso(q, item));
    ExcluiIngrediente(q, cd);
    EXPECT_EQ(conta(QStringLiteral("efabIngrediente WHERE cdIngrediente = ") + cd), 0);
    EXPECT_EQ(conta(QStringLiteral("efabTipoIngrediente WHERE cdIngrediente = ") + cd), 0);
    // Exactly the three openings leave, one for each farm; no other product loses an entry.
    EXPECT_EQ(movimentos(), outros - 3);
    EXPECT_FALSE(ItemQualidadeEmUso(q, item)) << "its quality links go with it";
}

TEST_F(CadastrosFabrica, NucleoNovoCanceladoNaoDeixaNada) {
    // Three separate totals, because creating a nucleus writes to three tables and each one has to
    // return to its value.
    const int nucleos = conta(QStringLiteral("efabNucleo")), tipos = conta(QStringLiteral("efabTipoNucleo")), antes = movimentos();
    QString cd;
    {
        TEscopoTransacao t(r.Conexao());
        cd = novaChave("efabNucleo", "cdNucleo");
        GravaNucleo(q, QLatin1Char('I'), cd, TNucleo{QStringLiteral("Nucleo B"), QStringLiteral("1"), 12.5, false});
        // Inside the open scope the rows are visible, one per farm, both here and in the openings
        // below. Without this the totals at the end could match simply because nothing was
        // written.
        EXPECT_EQ(conta(QStringLiteral("efabTipoNucleo WHERE cdNucleo = ") + cd), 3);
        EXPECT_EQ(conta(QStringLiteral("efabLancamentoNucleo WHERE flTipoLancamento = 'S' AND cdNucleo = ") + cd), 3);
        // Starting from -1, a value the read left untouched would not pass for a stored one.
        double producao = -1, venda = -1;
        EXPECT_TRUE(LeSemanaNucleo(q, cd, producao, venda));
        EXPECT_NEAR(venda, 12.5, 1e-9);
        // the formula editor cancelled: the scope is left without Commit
    }
    EXPECT_EQ(conta(QStringLiteral("efabNucleo")), nucleos);
    EXPECT_EQ(conta(QStringLiteral("efabTipoNucleo")), tipos);
    EXPECT_EQ(movimentos(), antes);
}

TEST_F(CadastrosFabrica, NucleoComMovimentoNoutraGranjaSoFicaInativoAqui) {
    const QString cd = novaChave("efabNucleo", "cdNucleo");
    GravaNucleo(q, QLatin1Char('I'), cd, TNucleo{QStringLiteral("Nucleo C"), QStringLiteral("1"), 0, false});
    // The entry belongs to farm 2 and is of type 'C', a real movement, unlike the openings, which
    // would not stand in the way of an exclusion.
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoNucleo (cdLancamentoNucleo, cdEmpresa, cdNucleo, dtLancamento, flTipoLancamento, "
                             "qtNucleo) VALUES (%1, 2, %2, '2025-02-03', 'C', 10)")
                  .arg(novaChave("efabLancamentoNucleo", "cdLancamentoNucleo"), cd));
    TUltimoMovimento visto;
    // Builds the question callback with a fixed answer and records the movement it was shown. The
    // answer is captured by value because the parameter is gone by the time the callback runs.
    auto pergunta = [&](bool resposta) {
        return [&visto, resposta](const TUltimoMovimento& m) {
            visto = m;
            return resposta;
        };
    };
    // Answering no leaves the nucleus as it was, still active, but the question must already have
    // named the last movement: its date and the farm where it happened.
    EXPECT_EQ(ExcluiNucleo(q, cd, pergunta(false)), TResultadoExclusao::Mantido);
    EXPECT_EQ(visto.data, QDate(2025, 2, 3));
    EXPECT_EQ(visto.nmEmpresa, valor(QStringLiteral("SELECT nmEmpresa FROM emrEmpresa WHERE cdEmpresa = 2")).toString());
    EXPECT_FALSE(visto.nmEmpresa.isEmpty());
    EXPECT_TRUE(NucleoAtivoNaGranja(q, cd));
    // Answering yes does not exclude either, since farm 2 has history; it turns the nucleus
    // inactive in farm 1 and leaves farms 2 and 3 active.
    EXPECT_EQ(ExcluiNucleo(q, cd, pergunta(true)), TResultadoExclusao::Inativado);
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(cdEmpresa || flSituacao, ',') FROM (SELECT cdEmpresa, flSituacao FROM efabTipoNucleo "
                                   "WHERE cdNucleo = %1 ORDER BY cdEmpresa)").arg(cd)).toString(),
              QStringLiteral("1I,2A,3A"));
    // already inactive: refused
    QStringList mensagens;
    DefineRespostaMensagens([&](TvdMsgType, const QString& texto) {
        mensagens << texto;
        return 0;
    });
    // The answer would be yes, but there is nothing left to deactivate here, so the result is a
    // refusal with a message.
    EXPECT_EQ(ExcluiNucleo(q, cd, pergunta(true)), TResultadoExclusao::Recusado);
    EXPECT_EQ(mensagens, QStringList{MensagensCadastroFabrica::ExisteMovimento});
}

TEST_F(CadastrosFabrica, NucleoEmFormulaDeRacaoRecusadoESemUsoExcluido) {
    QStringList mensagens;
    // Collects the messages so that the text of the refusal can be compared; returning 0 stands
    // for the user's reply.
    DefineRespostaMensagens([&](TvdMsgType, const QString& texto) {
        mensagens << texto;
        return 0;
    });
    // Nucleus 1 is a line of a ration formula, which refuses the exclusion outright. No question
    // callback is given, here or in the exclusion below.
    EXPECT_EQ(ExcluiNucleo(q, QStringLiteral("1"), {}), TResultadoExclusao::Recusado);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Operação não permitida. Item não pode ser excluído.\rEstá vinculado a fórmula de Ração.")});
    // a nucleus with only opening entries and a formula of its own goes entirely
    const QString cd = novaChave("efabNucleo", "cdNucleo");
    GravaNucleo(q, QLatin1Char('I'), cd, TNucleo{QStringLiteral("Nucleo D"), QStringLiteral("1"), 0, false});
    r.Executa(QStringLiteral("INSERT INTO efabComposicaoNucleo (cdComposicaoNucleo, cdNucleo, dtComposicao, qtPesoTotal, flUnidade, "
                             "cdEmpresa) VALUES (41, %1, '2025-01-01', 100, 'K', 1)").arg(cd));
    // The formula hangs on composition 41 and not on the nucleus directly, so both levels exist
    // when the exclusion runs.
    r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) "
                             "VALUES (3, 41, 1, 100)"));
    EXPECT_EQ(ExcluiNucleo(q, cd, {}), TResultadoExclusao::Excluido);
    // The four tables that carry cdNucleo are checked, and the table name is printed on failure to
    // tell which one kept a row.
    for (const char* t : {"efabNucleo", "efabTipoNucleo", "efabLancamentoNucleo", "efabComposicaoNucleo"})
        EXPECT_EQ(conta(QLatin1String(t) + QStringLiteral(" WHERE cdNucleo = ") + cd), 0) << t;
}

TEST_F(CadastrosFabrica, ItemDeQualidadeVinculadoSoSaiDepoisDeDeixarOIngrediente) {
    const QString item = itemQualidade(QStringLiteral("UMIDADE"));
    EXPECT_FALSE(ItemQualidadeEmUso(q, item));
    TIngrediente i;
    i.nmIngrediente = QStringLiteral("MILHO");
    i.cdGrupoIngrediente = QStringLiteral("1");
    i.itensQualidade = {item};
    // Alters the existing ingredient 1 and not a new one, so the link appears on a product already
    // in use by formulas.
    GravaIngrediente(q, QLatin1Char('A'), QStringLiteral("1"), i);
    EXPECT_TRUE(ItemQualidadeEmUso(q, item));
    // Saving with an empty list removes the links; it is not read as "leave them as they are".
    i.itensQualidade.clear();
    GravaIngrediente(q, QLatin1Char('A'), QStringLiteral("1"), i);
    EXPECT_FALSE(ItemQualidadeEmUso(q, item));
    // An alteration keeps the key and trims both the name and the unit, as the values read back
    // show.
    GravaItemQualidade(q, QLatin1Char('A'), item, QStringLiteral(" Umidade "), QStringLiteral(" % "));
    const TItemQualidade lido = LeItemQualidade(q, item);
    EXPECT_EQ(lido.nmItemQualidade, QStringLiteral("Umidade"));
    EXPECT_EQ(lido.nmUnidade, QStringLiteral("%"));
}

}  // namespace
