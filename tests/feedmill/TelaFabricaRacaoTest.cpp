// What the feed-mill screen decides without a window, on the feed-mill fixture: the tree per
// settings, the guards' refusals, the saved filter and its caption, the settings writes with
// their change-log rows, and the formula palette.
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/util/Cores.h"
#include "core/util/Excecoes.h"
#include "data/herd/FabricaRacaoTeste.h"
#include "feedmill/TelaFabricaRacao.h"
#include "ui/graficos/PaletaFormula.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Flattens tree items to "grupo › caption", so a whole branch compares as one ordered list. An
// item that keeps its caption but changes group, such as Ração moved from Compra to Venda, still
// shows as a difference.
QStringList captions(const QList<TItemFabrica>& itens) {
    QStringList r;
    for (const TItemFabrica& i : itens) r << i.grupo + QStringLiteral(" › ") + i.caption;
    return r;
}

// Fixture for the tests that need the database. vdAplicacao is global, so each test works on it
// only between a copy taken in SetUp and the restore in TearDown; otherwise the company, user and
// connection set here would leak into later tests.
class TelaFabrica : public TTesteFabrica {
protected:
    void SetUp() override {
        // The base is set up first because r, whose connection is handed to vdAplicacao below,
        // comes from it.
        TTesteFabrica::SetUp();
        salvo = vdAplicacao;
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SetUsuario(QStringLiteral("0"));
    }
    void TearDown() override {
        // Restored before the base tears down, so the global object no longer points at this
        // test's connection when the fixture goes.
        vdAplicacao = salvo;
        TTesteFabrica::TearDown();
    }
    // Reads a single value as text. The trim keeps padding blanks out of the comparisons, which
    // also means that a check made through texto cannot prove that a stored value has no outer
    // spaces.
    QString texto(const QString& sql) { return valor(sql).toString().trimmed(); }
    TvdAplicacao salvo;
};

// ---- tree ------------------------------------------------------------------------------------

TEST_F(TelaFabrica, SemNucleoENadaVendidoNaoHaNucleoNemVenda) {
    // The settings stay as constructed. Three groups in two variants give six lists, and none of
    // them may hold the caption Núcleo or the group Venda.
    TConfiguracaoFabrica c;
    for (int g : {GrupoFabrica::Operacao, GrupoFabrica::Cadastros, GrupoFabrica::Configuracoes})
        for (bool fazenda : {false, true})
            for (const TItemFabrica& i : ItensFabrica(g, fazenda, c)) {
                EXPECT_NE(i.caption, QStringLiteral("Núcleo")) << i.Linha().toStdString();
                EXPECT_NE(i.grupo, QStringLiteral("Venda")) << i.Linha().toStdString();
            }
}

TEST_F(TelaFabrica, NucleoEVendasAcrescentamSeusItens) {
    TConfiguracaoFabrica c;
    c.UtilizaNucleo = c.VendeIngrediente = c.VendeRacao = true;
    // VendeNucleo is still off here, so Núcleo appears under Fórmula and Produção but not under
    // Venda. Comparing whole lists also fixes the order of the nine items, not just their
    // presence.
    EXPECT_EQ(captions(ItensFabrica(GrupoFabrica::Operacao, true, c)),
              (QStringList{"Fórmula › Núcleo", "Fórmula › Ração", "Compra › Ingrediente", "Compra › Ração", "Produção › Núcleo",
                           "Produção › Ração", "Venda › Ingrediente", "Venda › Ração", "Estoque › Acerto de Estoque"}));
    // Selling the núcleo hangs on its own setting: using it, as above, is not enough to bring
    // Venda › Núcleo into the tree.
    c.VendeNucleo = true;
    EXPECT_TRUE(captions(ItensFabrica(GrupoFabrica::Operacao, true, c)).contains(QStringLiteral("Venda › Núcleo")));
    EXPECT_TRUE(captions(ItensFabrica(GrupoFabrica::Cadastros, true, c)).contains(QStringLiteral("Principais cadastros › Núcleo")));
}

TEST_F(TelaFabrica, VarianteDaGranjaTemMenosCadastrosEConfiguracoes) {
    TConfiguracaoFabrica c;
    EXPECT_EQ(captions(ItensFabrica(GrupoFabrica::Cadastros, true, c)),
              (QStringList{"Principais cadastros › Ingrediente", "Principais cadastros › Ração"}));
    c.ControlaQualidade = true;
    // The quality item is expected at the end of the list, hence last() rather than a search.
    EXPECT_EQ(captions(ItensFabrica(GrupoFabrica::Cadastros, true, c)).last(), QStringLiteral("Outros cadastros › Item de Qualidade"));
    QStringList config;
    for (const TItemFabrica& i : ItensFabrica(GrupoFabrica::Configuracoes, true, c)) config << QString::number(i.id);
    // These are item ids in display order, which is not numeric order: 47 opens the list and 45
    // closes it. Sorting the items by id would break this check.
    EXPECT_EQ(config, (QStringList{"47", "43", "42", "44", "48", "45"}));
    // Linha() gives a tab name and the item id joined by '#'. With the flag false the list runs
    // from 41 to 46, two ids that the farm variant above does not offer.
    EXPECT_EQ(ItensFabrica(GrupoFabrica::Configuracoes, false, c).first().Linha(), QStringLiteral("tabNomeFabrica#41"));
    EXPECT_EQ(ItensFabrica(GrupoFabrica::Configuracoes, false, c).last().Linha(), QStringLiteral("tabConfigRel#46"));
}

TEST_F(TelaFabrica, FormulariosEColetivaPorItem) {
    // The flag chooses between two forms for the same item: the ration purchase opens the
    // ConsumoAuto form with true and the IAE form with false.
    EXPECT_EQ(FormularioFabrica(ItemFabrica::CompraRacao, true), QStringLiteral("ffabCadCompraRacaoConsumoAuto"));
    EXPECT_EQ(FormularioFabrica(ItemFabrica::CompraRacao, false), QStringLiteral("ffabCadCompraRacaoIAE"));
    EXPECT_EQ(FormularioFabrica(ItemFabrica::Ingrediente, true), QStringLiteral("fmrfabCadIngredienteIAE"));
    EXPECT_EQ(FormularioFabrica(ItemFabrica::ProducaoRacao, true), QStringLiteral("ffabProducaoRacao"));
    // The two purchases, 2 and 22, give "S", while 3, 14 and 23 give "E". An empty text is the
    // answer for items that have neither letter, so a caller has to expect it. The streamed number
    // tells which item of the loop failed.
    for (int i : {2, 22}) EXPECT_EQ(TipoColetivaFabrica(i), QStringLiteral("S")) << i;
    for (int i : {3, 14, 23}) EXPECT_EQ(TipoColetivaFabrica(i), QStringLiteral("E")) << i;
    for (int i : {1, 5, 24, 26}) EXPECT_TRUE(TipoColetivaFabrica(i).isEmpty()) << i;
    // Wrapping the first letter in a QString makes each + append text, so the letters of items 2,
    // 5, 15 and 26 read together as "IANR".
    const QString letras = QString(LetraFiltroFabrica(2)) + LetraFiltroFabrica(5) + LetraFiltroFabrica(15) + LetraFiltroFabrica(26);
    EXPECT_EQ(letras, QStringLiteral("IANR"));
    EXPECT_FALSE(UsaFiltroPeriodoFabrica(24));
    EXPECT_TRUE(UsaFiltroPeriodoFabrica(26));
}

TEST_F(TelaFabrica, RelatorioRecebeTipoItemEFiltroDoProduto) {
    TFiltroFabrica f;
    // The product codes differ on purpose, 1 for the ingredient, 3 for the núcleo and 2 for the
    // ration, so the result reveals which field of the filter the report took.
    f.cdIngrediente = QStringLiteral("1");
    f.cdNucleo = QStringLiteral("3");
    f.cdRacao = QStringLiteral("2");
    f.ativo = QStringLiteral("S");
    f.cdEntidade = QStringLiteral("9");
    // Writes a report request as table letter and report item, then product, active flag and
    // entity. Item 24 gives "R1/2/S/9": table R, report item 1, ration 2, active S, entity 9. A
    // request that is not valido becomes "-", whatever its other fields hold.
    const auto linha = [&](int item) {
        const TRelatorioFabrica r = RelatorioFabrica(item, f);
        return r.valido ? r.flagTabela + QString::number(r.itemRelatorio) + QLatin1Char('/') + r.produto + QLatin1Char('/') + r.ativo +
                              QLatin1Char('/') + r.entidade
                        : QStringLiteral("-");
    };
    // The active part is empty for the ingredient and the núcleo although f.ativo is "S"; of the
    // items checked here, only the ration ones carry that field. The entity 9 goes along in both
    // cases.
    EXPECT_EQ(linha(2), QStringLiteral("I2/1//9"));
    EXPECT_EQ(linha(12), QStringLiteral("N12/3//9"));
    EXPECT_EQ(linha(24), QStringLiteral("R1/2/S/9"));
    EXPECT_EQ(linha(26), QStringLiteral("R6/2/S/9"));
    EXPECT_EQ(linha(22), QStringLiteral("R2/2/S/9"));
    EXPECT_EQ(linha(5), QStringLiteral("-"));
    EXPECT_EQ(linha(31), QStringLiteral("-"));
}

// ---- guards -----------------------------------------------------------------------------------

struct TCasoGuarda {
    // Becomes the end of the test's name through the generator below, so it must be unique among
    // the cases and hold only letters and digits.
    const char* nome;
    int item;
    TLinhaFabrica linha;
    // True for altering, false for excluding. It picks the verb in the purchase and integradora
    // refusals, "alterar" or "excluir"; the account and production refusals name both actions
    // whatever the flag.
    bool alterar;
    const char* mensagem;  // empty: allowed
};

// Needs no database fixture: the guard is called with nothing but the item, the row's texts and
// the action.
class GuardaFabricaCasos : public ::testing::TestWithParam<TCasoGuarda> {};

TEST_P(GuardaFabricaCasos, RecusaComATextoDoItem) {
    const TCasoGuarda& c = GetParam();
    // The full text is compared, with its \r\r breaks. Qt treats a null and an empty QString as
    // equal, so either one passes for the cases that expect no refusal.
    EXPECT_EQ(GuardaFabrica(c.item, c.linha, c.alterar), QString::fromUtf8(c.mensagem));
}

// The eight texts go into TLinhaFabrica by position and all have the same type, so two swapped
// arguments would still compile and only show as a wrong message. auto_ ends in an underscore
// because auto is a keyword.
TLinhaFabrica linha(const char* ident, const char* conta, const char* tipo, const char* nome, const char* auto_, const char* origem,
                    const char* entidade, const char* integradora) {
    return {QString::fromUtf8(ident),  QString::fromUtf8(conta),    QString::fromUtf8(tipo),      QString::fromUtf8(nome),
            QString::fromUtf8(auto_),  QString::fromUtf8(origem),   QString::fromUtf8(entidade), QString::fromUtf8(integradora)};
}

// Most refusals are paired with a row that passes. Account 19 of type S is fixed while 20 of type
// S is free; a production marked "S" is refused and one marked "N" is not; a purchase with origin
// "7" is refused with the other farm's name in the message, while one with an empty origin is
// allowed even though its entity is filled in.
INSTANTIATE_TEST_SUITE_P(
    Casos, GuardaFabricaCasos,
    ::testing::Values(
        TCasoGuarda{"GrupoDeContas", 33, linha("2", "", "", "", "", "", "", ""), true,
                    "Você só pode alterar/excluir as contas financeiras.\r\rOs grupos de contas (registros em azul) não podem ser "
                    "alterados/excluídos."},
        TCasoGuarda{"ReceitaFixa", 33, linha("3", "4", "E", "VENDA", "", "", "", ""), false,
                    "A receita \"VENDA\" é fixa e não pode ser alterada / excluída."},
        TCasoGuarda{"DespesaFixa", 33, linha("3", "19", "S", "LUZ", "", "", "", ""), true,
                    "A despesa \"LUZ\" é fixa e não pode ser alterada / excluída."},
        TCasoGuarda{"ContaLivre", 33, linha("3", "20", "S", "AGUA", "", "", "", ""), true, ""},
        TCasoGuarda{"ProducaoAutomatica", 26, linha("", "", "", "", "S", "", "", ""), false,
                    "Esta produção não pode ser alterada/excluída porque foi gerada automaticamente por um lançamento de saída."},
        TCasoGuarda{"ProducaoManual", 26, linha("", "", "", "", "N", "", "", ""), true, ""},
        TCasoGuarda{"CompraIngredienteGeradaAlterar", 2, linha("", "", "", "", "", "7", "GRANJA DOIS", ""), true,
                    "Essa compra de ingrediente foi gerada automaticamente pela venda a partir de outra granja do Mirel: \"GRANJA "
                    "DOIS\".\r\rPara alterar essa compra, você precisa entrar na outra granja e excluir a venda do ingrediente."},
        TCasoGuarda{"CompraRacaoGeradaExcluir", 22, linha("", "", "", "", "", "7", "GRANJA DOIS", ""), false,
                    "Essa compra de ração foi gerada automaticamente pela venda a partir de outra granja do Mirel: \"GRANJA DOIS\".\r\rPara "
                    "excluir essa compra, você precisa entrar na outra granja e excluir a venda da ração."},
        TCasoGuarda{"CompraComum", 22, linha("", "", "", "", "", "", "FORNECEDOR", ""), true, ""},
        TCasoGuarda{"RacaoDaIntegradora", 21, linha("", "", "", "", "", "", "", "S"), true,
                    "Você não pode alterar o registro selecionado.\r\rOs dados pré-definidos no Mirel não podem ser alterados/excluídos."},
        TCasoGuarda{"IngredienteDaIntegradora", 1, linha("", "", "", "", "", "", "", "S"), false,
                    "Você não pode excluir o registro selecionado.\r\rOs dados pré-definidos no Mirel não podem ser alterados/excluídos."}),
    [](const ::testing::TestParamInfo<TCasoGuarda>& i) { return std::string(i.param.nome); });

// ---- saved filter ------------------------------------------------------------------------------

TEST_F(TelaFabrica, PrimeiraLeituraCriaALinhaDoUsuarioUmaVez) {
    // conta takes what follows FROM, so the same text serves to count the user's rows before and
    // after each step.
    const QString linhas = QStringLiteral("efabFiltroBasico WHERE cdEmpresa = 1 AND cdUsuario = 0");
    EXPECT_EQ(conta(linhas), 0);
    // Reading is what creates the row: the count goes from 0 to 1 here and the filter comes back
    // without codes. The second read must find that row and add none.
    const TFiltroFabrica f = LeFiltroFabrica(r.Conexao(), QStringLiteral("1"), QStringLiteral("0"));
    EXPECT_EQ(conta(linhas), 1);
    EXPECT_FALSE(f.TemCodigo());
    LeFiltroFabrica(r.Conexao(), QStringLiteral("1"), QStringLiteral("0"));
    EXPECT_EQ(conta(linhas), 1);
    // Two stations of the same user cannot leave two rows: the database refuses the second.
    EXPECT_ANY_THROW(r.Executa(QStringLiteral("INSERT INTO efabFiltroBasico (cdFiltroBasico, cdEmpresa, cdUsuario) VALUES (999, 1, 0)")));
    EXPECT_EQ(conta(linhas), 1);
    // Another user of the farm gets a row of their own, with another key.
    LeFiltroFabrica(r.Conexao(), QStringLiteral("1"), QStringLiteral("5"));
    EXPECT_EQ(conta(QStringLiteral("efabFiltroBasico")), 2);
    // Distinct keys are counted because two rows sharing one cdFiltroBasico would pass the plain
    // count above.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(DISTINCT cdFiltroBasico) FROM efabFiltroBasico")).toInt(), 2);
}

TEST_F(TelaFabrica, LimparFiltroDeixaAsQuinzeColunasNulas) {
    TFiltroFabrica f;
    f.dias = QStringLiteral("30");
    f.ativo = f.IngredienteAtivo = f.NucleoAtivo = QStringLiteral("S");
    f.cdRacao = QStringLiteral("2");
    f.cdEntidade = f.cdIngrediente = f.cdNucleo = f.cdFuncionario = QStringLiteral("1");
    f.cdGrupoIngrediente = f.cdGrupoNucleo = f.cdGrupoRacao = QStringLiteral("1");
    // No read comes before this save, so the save itself has to leave a row for the user. The
    // UPDATE below depends on it, since an UPDATE that finds no row changes nothing and raises no
    // error.
    GravaFiltroFabrica(r.Conexao(), QStringLiteral("1"), QStringLiteral("0"), f);
    // The filter above fills twelve of the fifteen columns; these are the other three. Left out,
    // they would be null before the clearing and the last check would prove nothing about them.
    r.Executa(QStringLiteral("UPDATE efabFiltroBasico SET dtInicial = '2024-01-01', dtFinal = '2024-02-01', Tipo = 'X'"));
    const TFiltroFabrica lido = LeFiltroFabrica(r.Conexao(), QStringLiteral("1"), QStringLiteral("0"));
    EXPECT_EQ(lido.cdRacao, QStringLiteral("2"));
    EXPECT_EQ(lido.dias, QStringLiteral("30"));
    EXPECT_TRUE(lido.TemCodigo());
    LimpaFiltroFabrica(r.Conexao(), QStringLiteral("1"), QStringLiteral("0"));
    const QString nulas = QStringLiteral(
        "efabFiltroBasico WHERE dtInicial IS NULL AND dtFinal IS NULL AND dias IS NULL AND Ativo IS NULL AND cdEntidade IS NULL AND "
        "cdRacao IS NULL AND cdIngrediente IS NULL AND cdNucleo IS NULL AND IngredienteAtivo IS NULL AND NucleoAtivo IS NULL AND "
        "Tipo IS NULL AND cdGrupoIngrediente IS NULL AND cdGrupoNucleo IS NULL AND cdGrupoRacao IS NULL AND cdFuncionario IS NULL");
    // A count of 1 shows that the row survives with its columns emptied; had the clearing deleted
    // it, the count would be 0.
    EXPECT_EQ(conta(nulas), 1);
    EXPECT_FALSE(LeFiltroFabrica(r.Conexao(), QStringLiteral("1"), QStringLiteral("0")).TemCodigo());
}

TEST_F(TelaFabrica, LegendaDoFiltroJuntaPecasComOPeriodoNaFrente) {
    // The caption shows names looked up in the database, so the entity must exist for code 901 to
    // turn into AGRO UM.
    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (901, 'AGRO UM')"));
    TFiltroFabrica f;
    f.ativo = QStringLiteral("S");
    f.cdRacao = QString::number(kFabricada);
    EXPECT_EQ(TextoFiltroFabrica(r.Conexao(), ItemFabrica::ProducaoRacao, f, QStringLiteral("Últimos 7 dias")),
              QStringLiteral("Últimos 7 dias  -  Somente Rações Ativas  -  Ração: FABRICADA"));
    // The formulas and registrations carry no period.
    EXPECT_EQ(TextoFiltroFabrica(r.Conexao(), ItemFabrica::FormulaRacao, f, QStringLiteral("Últimos 7 dias")),
              QStringLiteral("Somente Rações Ativas  -  Ração: FABRICADA"));
    // Starts again from an empty filter, so the active flag and the ration do not carry over into
    // the purchase caption.
    f = {};
    f.cdEntidade = QStringLiteral("901");
    f.cdIngrediente = QString::number(kMilho);
    EXPECT_EQ(TextoFiltroFabrica(r.Conexao(), ItemFabrica::CompraIngrediente, f, {}),
              QStringLiteral("Ingrediente: MILHO  -  Fornecedor: AGRO UM"));
    // Entity 901 is the Fornecedor on a purchase and the Cliente on a sale. The ingredient code is
    // still in f, but a ration sale leaves it out of its caption.
    EXPECT_EQ(TextoFiltroFabrica(r.Conexao(), ItemFabrica::VendaRacao, f, {}), QStringLiteral("Cliente: AGRO UM"));
    EXPECT_TRUE(TextoFiltroFabrica(r.Conexao(), ItemFabrica::Ingrediente, {}, QStringLiteral("Últimos 7 dias")).isEmpty());
}

// ---- settings -----------------------------------------------------------------------------------

TEST_F(TelaFabrica, GravaConfiguracaoEscreveALinhaEOsRegistrosDeMudanca) {
    // Copies the settings in force instead of building new ones, so that the fields not changed
    // below are written back with their present values.
    TConfiguracaoFabrica c = ConfiguracaoFabrica;
    c.ProduzRacaoPeloConsumo = false;
    c.VendeRacao = true;
    c.PeVendaRacao = 12.5;
    c.DecimaisValor = QStringLiteral("4");
    c.MostraValor = QStringLiteral("T");
    c.PercVariacaoCompra = QStringLiteral("7,5");
    // Counted beforehand, so that the check after saving holds whatever rows the log already has.
    const int logs = conta(QStringLiteral("evdLog"));
    // The two closing flags control the change log. With both false the settings are written and
    // evdLog keeps its count; with both true, further down, the log rows appear.
    GravaConfiguracaoFabrica(r.Conexao(), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("fmrfabFabricaRacao"), c, false, false);
    // Six columns are read as one text: N, S, 4, T, then 12.5 times 10 as 125 and 7.5 times 10 as
    // 75. Scaling to integers keeps the database's way of printing decimals out of the result. The
    // variation was given as the text "7,5", so its comma has to be understood on saving.
    EXPECT_EQ(texto(QStringLiteral("SELECT flProduzRacaoPeloConsumo || flVendeR || nuDecimaisValor || flMostraValor || "
                                   "CAST(vlPeVendaR * 10 AS INTEGER) || '/' || CAST(vlPercVariacaoCompra * 10 AS INTEGER) FROM efabConfig WHERE cdEmpresa = 1")),
              QStringLiteral("NS4T125/75"));
    EXPECT_EQ(conta(QStringLiteral("evdLog")), logs);
    c.ProduzRacaoPeloConsumo = true;
    c.ControlaEstoqueIngrediente = true;
    c.ControlaEstoqueRacao = false;
    c.ControlaEstoqueNucleo = false;
    GravaConfiguracaoFabrica(r.Conexao(), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("fmrfabFabricaRacao"), c, true, true);
    EXPECT_EQ(conta(QStringLiteral("evdLog WHERE deInfo = 'flProduzRacaoPeloConsumo=S' AND nmTabela = 'efabConfig' AND "
                                   "flOperacao = 'C'")),
              1);
    // The three stock settings share a single log row, separated by semicolons in the order I, R,
    // N. The order counts, as deInfo is compared whole.
    EXPECT_EQ(conta(QStringLiteral("evdLog WHERE deInfo = 'flControlaEstoqueI=S;flControlaEstoqueR=N;flControlaEstoqueN=N'")), 1);
}

TEST_F(TelaFabrica, CustosSemMesesENomeVazioSaoRecusadosSemGravar) {
    TConfiguracaoFabrica c = ConfiguracaoFabrica;
    c.MesesCusto.clear();
    // The method changes together with the missing months, so a refusal that came after a partial
    // write would show up in flCusto.
    c.MetodoCusto = QStringLiteral("U");
    try {
        GravaCustosFabrica(r.Conexao(), QStringLiteral("1"), c);
        // Reached only when nothing was thrown; without it a save that wrongly succeeds would pass
        // through the try block unnoticed.
        ADD_FAILURE() << "gravou sem meses";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O campo \"Qtde. meses\" deve ser preenchido."));
    }
    // Still the previous "P" and not "U": the months are checked before anything is written.
    EXPECT_EQ(texto(QStringLiteral("SELECT flCusto FROM efabConfig WHERE cdEmpresa = 1")), QStringLiteral("P"));
    c.MesesCusto = QStringLiteral("4");
    GravaCustosFabrica(r.Conexao(), QStringLiteral("1"), c);
    EXPECT_EQ(texto(QStringLiteral("SELECT flCusto || xMesesCusto FROM efabConfig WHERE cdEmpresa = 1")), QStringLiteral("U4"));

    r.Executa(QStringLiteral("INSERT INTO efabEmpresa (cdEmpresa, nmEmpresa) VALUES (1, 'MOINHO')"));
    try {
        // Three spaces count as an empty name, and the MOINHO inserted above has to stay.
        GravaNomeFabrica(r.Conexao(), QStringLiteral("1"), QStringLiteral("   "));
        ADD_FAILURE() << "gravou nome vazio";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O campo \"Nome da Fábrica\" deve ser preenchido."));
    }
    EXPECT_EQ(texto(QStringLiteral("SELECT nmEmpresa FROM efabEmpresa WHERE cdEmpresa = 1")), QStringLiteral("MOINHO"));
    // The outer spaces test the trimming and the apostrophe tests that the name reaches the
    // database without breaking the statement.
    GravaNomeFabrica(r.Conexao(), QStringLiteral("1"), QStringLiteral(" MOINHO D'AGUA "));
    EXPECT_EQ(texto(QStringLiteral("SELECT nmEmpresa FROM efabEmpresa WHERE cdEmpresa = 1")), QStringLiteral("MOINHO D'AGUA"));
    // Saving also renews the name held by the application object. This check is the one that
    // proves the trimming, because texto trims what it reads.
    EXPECT_EQ(vdAplicacao.GetNomeEmpresa(), QStringLiteral("MOINHO D'AGUA"));
}

TEST_F(TelaFabrica, ConsumoPelaCompraGravaAGranjaEOLog) {
    GravaConsumoRacaoPelaCompra(r.Conexao(), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("fmrfabFabricaRacao"), true);
    // The setting is kept on the farm's row in emrEmpresa, while its log row names efabConfig as
    // the table; a search of the log has to use the latter.
    EXPECT_EQ(texto(QStringLiteral("SELECT flConsumoRacaoPelaCompra FROM emrEmpresa WHERE cdEmpresa = 1")), QStringLiteral("S"));
    EXPECT_EQ(conta(QStringLiteral("evdLog WHERE deInfo = 'flConsumoRacaoPelaCompra=S' AND nmTabela = 'efabConfig'")), 1);
}

// ---- palette -------------------------------------------------------------------------------------

TEST(PaletaFormula, VinteCoresComDuasRepetidas) {
    const QList<unsigned int>& p = PaletaFormulaTColor();
    // An assertion rather than an expectation, because the at() calls below need the list to be
    // long enough.
    ASSERT_EQ(p.size(), 20);
    EXPECT_EQ(p.at(0), 0x00FF00u);
    EXPECT_EQ(p.at(1), 0x0000FFu);
    EXPECT_EQ(CorLinhaFormula(1), QColor(255, 0, 0)) << "$0000FF is red";
    EXPECT_EQ(CorLinhaFormula(5), CorLinhaFormula(14));
    EXPECT_EQ(CorLinhaFormula(8), CorLinhaFormula(16));
    EXPECT_EQ(CorLinhaFormula(5), CorTColor(0x008080));
    EXPECT_EQ(CorLinhaFormula(8), CorTColor(0xFFFF00));
    QSet<unsigned int> distintas(p.begin(), p.end());
    // Twenty entries less the two repeats leave 18, which also proves that no other colour occurs
    // twice.
    EXPECT_EQ(distintas.size(), 18);
}

}  // namespace
