// The material store's rules on the stock fixture (farms 1 and 2, farm 3 where a test adds it):
// the material registration's writes and checks, the stock adjustment row of both families, and
// the store screen's tree, settings, saved filter with its caption and guards.
#include "core/db/EscopoTransacao.h"
#include "core/text/MensagensMr.h"
#include "core/text/MensagensVd.h"
#include "data/herd/EstoqueTeste.h"
#include "finance/AcertoEstoque.h"
#include "finance/Almoxarifado.h"
#include "finance/CompraMaterial.h"
#include "registrations/CadMaterial.h"
#include "core/herd/Fases.h"

namespace {

// Adds to the stock fixture one material, 501 "Luva", tied to expense account 31 and marked for
// the nursery through flCreche. The tests below depend on that name, account and flag.
class Almoxarifado : public TTesteEstoque {
protected:
    // The base runs first because the connection and the `material` helper are used right after
    // it. Account 31 is inserted before material 501 is linked to it.
    void SetUp() override {
        TTesteEstoque::SetUp();
        vdAplicacao.SetADOConnection(&r.Conexao());
        r.Executa(QStringLiteral("INSERT INTO evdConta (cdConta, nuConta, nmConta, flOperacao) VALUES (31, 31, 'MATERIAL DE LIMPEZA', 'S')"));
        material(501, QStringLiteral("Luva"));
        r.Executa(QStringLiteral("UPDATE emrMaterial SET cdConta = 31, flCreche = 'S' WHERE cdMaterial = 501"));
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, so the global application object no longer points
        // at the connection while the base tears down.
        vdAplicacao.SetADOConnection(nullptr);
        TTesteEstoque::TearDown();
    }
    double numero(const QString& sql) { return valor(sql).toDouble(); }
    QString texto(const QString& sql) { return valor(sql).toString().trimmed(); }
    // Takes what follows FROM, so the argument starts with a table name and may go on with a WHERE
    // clause.
    int conta(const QString& sql) { return valor(QStringLiteral("SELECT COUNT(*) FROM ") + sql).toInt(); }
    // Builds a material that passes the phase check, since phase 3 is set, and that has account
    // 31. An empty `codigo` stands for a material not registered yet.
    TMaterial novo(const QString& codigo, const QString& nome, double estoque, double custo, double minimo = 0) {
        TMaterial m;
        m.cdMaterial = codigo;
        m.nmMaterial = nome;
        m.cdConta = QStringLiteral("31");
        m.fases[3] = true;
        m.qtEstoqueInicial = estoque;
        m.vlCustoInicial = custo;
        m.qtEstoqueMinimo = minimo;
        return m;
    }
    // InsereMaterial writes the material, its opening rows and its minimum stock rows, so the call
    // is wrapped in one transaction and committed at the end.
    void insere(const TMaterial& m) {
        TEscopoTransacao t(r.Conexao());
        InsereMaterial(r.Conexao(), m);
        t.Commit();
    }
    // MIN over an empty table still returns one row holding NULL, which turns into empty text; in
    // that case user 7 is created and its key returned.
    QString usuario() {
        const QString u = texto(QStringLiteral("SELECT MIN(cdUsuario) FROM evdUsuario"));
        if (!u.isEmpty()) return u;
        r.Executa(QStringLiteral("INSERT INTO evdUsuario (cdUsuario, nmUsuario) VALUES (7, 'TESTE')"));
        return QStringLiteral("7");
    }
};

// ---- material registration ----------------------------------------------------------------

TEST_F(Almoxarifado, MaterialNovoGravaEstoqueInicialNaGranjaEZerosNasOutras) {
    // Added before the material, because the opening and minimum rows are made for the farms that
    // exist at that moment.
    r.InsereGranja(3);
    insere(novo(QStringLiteral("601"), QStringLiteral("Desinfetante"), 10, 2.5, 4));
    EXPECT_EQ(conta(QStringLiteral("emrMaterial WHERE cdMaterial = 601")), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT cdConta FROM emrMaterial WHERE cdMaterial = 601")), QStringLiteral("31"));
    EXPECT_EQ(texto(QStringLiteral("SELECT flSituacao FROM emrMaterial WHERE cdMaterial = 601")), QStringLiteral("A"));
    // Starts at FROM and ends at "cdEmpresa = ", so a column goes in front and a farm number
    // behind.
    const QString s = QStringLiteral(" FROM emrLancamentoMaterial WHERE cdMaterial = 601 AND flTipoLancamento = 'S' AND cdEmpresa = ");
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtMaterial") + s + QStringLiteral("1")), 10);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT vlUnitario") + s + QStringLiteral("1")), 2.5);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT vlCustoAtual") + s + QStringLiteral("1")), 2.5);
    for (const char* outra : {"2", "3"}) {
        EXPECT_EQ(conta(QStringLiteral("emrLancamentoMaterial WHERE cdMaterial = 601 AND flTipoLancamento = 'S' AND cdEmpresa = ") +
                        QLatin1String(outra)),
                  1)
            << outra;
        EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtMaterial") + s + QLatin1String(outra)), 0) << outra;
    }
    // Counted without the type filter: three farms give three rows, so nothing besides the opening
    // rows was written.
    EXPECT_EQ(conta(QStringLiteral("emrLancamentoMaterial WHERE cdMaterial = 601")), 3);
    EXPECT_EQ(conta(QStringLiteral("emrEstoqueMinimoMaterial WHERE cdMaterial = 601")), 3);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtEstoqueMinimo FROM emrEstoqueMinimoMaterial WHERE cdMaterial = 601 AND cdEmpresa = 1")), 4);
    // The sum over three farms equals the 4 of farm 1, which shows the minimum was not copied to
    // the others.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT SUM(qtEstoqueMinimo) FROM emrEstoqueMinimoMaterial WHERE cdMaterial = 601")), 4);
}

// A key drawn for the opening row never collides with launches written by hand above the generator.
TEST_F(Almoxarifado, EstoqueInicialNaoColideComLancamentosGravadosAMao) {
    mat(501, QDate(2025, 3, 1), "C", 5, 2);
    insere(novo(QStringLiteral("602"), QStringLiteral("Balde"), 1, 1));
    // One opening row for each of farms 1 and 2; a key clash with the purchase above would have
    // made the insert fail.
    EXPECT_EQ(conta(QStringLiteral("emrLancamentoMaterial WHERE cdMaterial = 602")), 2);
}

// One case of the validation table. `nome` becomes the suffix of the test name, `semFase` clears
// the phases, and an empty `mensagem` means the material must be accepted.
struct TCasoValidacao {
    const char* nome;
    const char* material;
    double estoque, custo;
    bool semFase;
    QString mensagem;
};

// Joins the database fixture with the parameter, so each case runs against a database where "Luva"
// is already registered.
class ValidacaoMaterial : public Almoxarifado, public ::testing::WithParamInterface<TCasoValidacao> {};

// The checks run in the order name, phases, cost, and the first one that fails supplies the
// message.
TEST_P(ValidacaoMaterial, RecusaNaOrdemDoFormulario) {
    const TCasoValidacao& c = GetParam();
    // The code is empty, as for a new material, so the registered 501 counts as somebody else's
    // name.
    TMaterial m = novo({}, QString::fromUtf8(c.material), c.estoque, c.custo);
    if (c.semFase) m.fases = {};
    EXPECT_EQ(ValidaMaterial(r.Conexao(), m).mensagem, c.mensagem);
}

// Two cases break two rules at once to fix the order: "Luva" without phases reports the duplicate
// name, and 10 units at cost 0 without phases reports the phases. Cost 0 is refused with a stock
// of 10 but accepted with a stock of 0. The case names become test names, so they must be unique
// and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValidacaoMaterial,
    ::testing::Values(TCasoValidacao{"EstoqueSemCusto", "Balde", 10, 0, false, msg_eCustoInicialZero},
                      TCasoValidacao{"EstoqueZeroSemCusto", "Balde", 0, 0, false, {}},
                      TCasoValidacao{"EstoqueComCusto", "Balde", 10, 2.5, false, {}},
                      TCasoValidacao{"NomeComBrancosJaCadastrado", " Luva ", 0, 0, false, msg_eJaCadastrado},
                      TCasoValidacao{"NomeEmMinusculasJaCadastrado", "luva", 0, 0, false, msg_eJaCadastrado},
                      TCasoValidacao{"NomeAntesDasFases", "Luva", 0, 0, true, msg_eJaCadastrado},
                      TCasoValidacao{"SemFase", "Balde", 0, 0, true, msg_eVinculoFase},
                      TCasoValidacao{"FaseAntesDoCusto", "Balde", 10, 0, true, msg_eVinculoFase}),
    [](const ::testing::TestParamInfo<TCasoValidacao>& i) { return std::string(i.param.nome); });

// Same name as the stored row but also the same code, 501, so the duplicate search must leave out
// the material being altered. A false result means no refusal.
TEST_F(Almoxarifado, OProprioMaterialNaoEDuplicadoNaAlteracao) {
    TMaterial m = novo(QStringLiteral("501"), QStringLiteral("Luva"), 0, 0);
    EXPECT_FALSE(ValidaMaterial(r.Conexao(), m));
}

TEST_F(Almoxarifado, AlteracaoReescreveEstoqueInicialSoQuandoMudou) {
    insere(novo(QStringLiteral("603"), QStringLiteral("Vassoura"), 10, 2.5, 4));
    // Holds the table name and the condition in one text. The UPDATE below takes it apart with
    // section(): the part before the first blank is the table, the part after WHERE the condition.
    const QString s = QStringLiteral("emrLancamentoMaterial WHERE cdMaterial = 603 AND flTipoLancamento = 'S' AND cdEmpresa = 1");
    // Changed elsewhere: an alteration that leaves the values as loaded keeps the row as it is.
    r.Executa(QStringLiteral("UPDATE ") + s.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" SET qtMaterial = 99 WHERE") +
              s.section(QStringLiteral("WHERE"), 1));
    // The values as the form loaded them. AlteraMaterial compares the material with these and not
    // with the database, which now holds 99.
    const TMaterialCarregado carregado{10, 2.5, 4};
    TMaterial m = novo(QStringLiteral("603"), QStringLiteral("Vassoura Grande"), 10, 2.5, 4);
    m.inativo = true;
    // Stock, cost and minimum equal the loaded values, so the 99 must survive, while the name and
    // the inactive status are still written.
    AlteraMaterial(r.Conexao(), m, carregado);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtMaterial FROM ") + s), 99);
    EXPECT_EQ(texto(QStringLiteral("SELECT nmMaterial FROM emrMaterial WHERE cdMaterial = 603")), QStringLiteral("Vassoura Grande"));
    EXPECT_EQ(texto(QStringLiteral("SELECT flSituacao FROM emrMaterial WHERE cdMaterial = 603")), QStringLiteral("I"));
    // Now 12 differs from the loaded 10 and 6 from the loaded 4, so the opening row goes from 99
    // to 12 and the minimum of farm 1 to 6. The cost is unchanged and stays 2.5.
    m.qtEstoqueInicial = 12;
    m.qtEstoqueMinimo = 6;
    AlteraMaterial(r.Conexao(), m, carregado);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtMaterial FROM ") + s), 12);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT vlUnitario FROM ") + s), 2.5);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtEstoqueMinimo FROM emrEstoqueMinimoMaterial WHERE cdMaterial = 603 AND cdEmpresa = 1")), 6);
    // The minimum belongs to the farm in use; farm 2 keeps the zero it got at registration.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtEstoqueMinimo FROM emrEstoqueMinimoMaterial WHERE cdMaterial = 603 AND cdEmpresa = 2")), 0);
}

TEST_F(Almoxarifado, ExclusaoRecusadaComCompraEmOutraGranjaELivreSoComAbertura) {
    insere(novo(QStringLiteral("604"), QStringLiteral("Rodo"), 0, 0));
    insere(novo(QStringLiteral("605"), QStringLiteral("Pano"), 3, 1));
    // The last argument puts the purchase in farm 2 while the session is in farm 1, so a check
    // limited to the current farm would miss it.
    mat(604, QDate(2025, 3, 1), "C", 5, 2, 2);
    EXPECT_TRUE(MaterialEmUso(r.Conexao(), QStringLiteral("604")));
    // Material 605 has just its opening rows, type 'S', and those do not count as use even with 3
    // units in stock.
    EXPECT_FALSE(MaterialEmUso(r.Conexao(), QStringLiteral("605")));
    EXPECT_EQ(OperacoesMaterialEmUso(), QStringLiteral("(Compra, Venda, Consumo)"));
    ExcluiLancamentosMaterial(r.Conexao(), QStringLiteral("605"));
    EXPECT_EQ(conta(QStringLiteral("emrLancamentoMaterial WHERE cdMaterial = 605")), 0);
    EXPECT_EQ(conta(QStringLiteral("emrEstoqueMinimoMaterial WHERE cdMaterial = 605")), 0);
    // Two opening rows plus the purchase: clearing 605 left the launches of 604 alone.
    EXPECT_EQ(conta(QStringLiteral("emrLancamentoMaterial WHERE cdMaterial = 604")), 3);
}

// ---- stock adjustment ------------------------------------------------------------------------

TEST_F(Almoxarifado, AcertoDeSaidaGravaNegativoEAlteradoParaEntradaPositivo) {
    // The quantity is given without a sign; `entrada` decides it. False stores -5 with type '0',
    // true stores 5 with type '1'.
    TAcertoEstoque a{QStringLiteral("501"), QDate(2025, 4, 2), 5, false, QStringLiteral("Perda por umidade")};
    QString chave;
    {
        TEscopoTransacao t(r.Conexao());
        chave = InsereAcertoEstoque(r.Conexao(), FamiliaAcertoMaterial(), a);
        t.Commit();
    }
    const QString linha = QStringLiteral(" FROM emrLancamentoMaterial WHERE cdLancamentoMaterial = ") + chave;
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtMaterial") + linha), -5);
    EXPECT_EQ(texto(QStringLiteral("SELECT flTipoLancamento") + linha), QStringLiteral("0"));
    // An adjustment has no price of its own, so the unit value is written as 0.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT vlUnitario") + linha), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT cdEmpresa") + linha), QStringLiteral("1"));
    EXPECT_EQ(texto(QStringLiteral("SELECT deObsAcerto") + linha), QStringLiteral("Perda por umidade"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtLancamento") + linha).toDate(), QDate(2025, 4, 2));

    // The movement list undoes the stored sign: the row holding -5 is shown as 5 with the kind
    // "Saída".
    TvdQuery lista(&r.Conexao());
    mrSQLFirebird.RetornaMovimentosMaterial(lista, {}, {}, {}, {}, {}, {}, QStringLiteral("A"), true);
    // ASSERT stops the test here, since the field reads below need a current row.
    ASSERT_EQ(lista.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(lista.FieldByName(QStringLiteral("qtMaterial")).AsFloat(), 5);
    EXPECT_EQ(lista.FieldByName(QStringLiteral("tipoMovimento")).AsString().trimmed(), QStringLiteral("Saída"));

    a.entrada = true;
    // Moves the row to farm 2 by hand while the session stays in farm 1; an alteration that
    // rewrote the farm would bring it back to 1.
    r.Executa(QStringLiteral("UPDATE emrLancamentoMaterial SET cdEmpresa = 2 WHERE cdLancamentoMaterial = ") + chave);
    AlteraAcertoEstoque(r.Conexao(), FamiliaAcertoMaterial(), chave, a);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtMaterial") + linha), 5);
    EXPECT_EQ(texto(QStringLiteral("SELECT flTipoLancamento") + linha), QStringLiteral("1"));
    EXPECT_EQ(texto(QStringLiteral("SELECT cdEmpresa") + linha), QStringLiteral("2"));  // not rewritten
    // Still one adjustment after the change of direction, so the row was updated in place and not
    // written a second time.
    EXPECT_EQ(conta(QStringLiteral("emrLancamentoMaterial WHERE flTipoLancamento IN ('0', '1')")), 1);
}

// The family object passed in selects the table, key and quantity column, so the same insert
// serves materials and vaccines.
TEST_F(Almoxarifado, AcertoDeVacinaGravaNaSuaTabelaComMotivoDeCinquentaCaracteres) {
    vacina(701, QStringLiteral("Vacina Teste"), 10);
    // Ten characters over the limit: the reason is cut to 50 when written, where the column would
    // otherwise have to take 60.
    const QString motivo = QString(60, QLatin1Char('x'));
    TAcertoEstoque a{QStringLiteral("701"), QDate(2025, 4, 2), 2.5, true, motivo};
    const QString chave = InsereAcertoEstoque(r.Conexao(), FamiliaAcertoVacina(), a);
    const QString linha = QStringLiteral(" FROM emrLancamentoVacina WHERE cdLancamentoVacina = ") + chave;
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtVacina") + linha), 2.5);
    EXPECT_EQ(texto(QStringLiteral("SELECT flTipoLancamento") + linha), QStringLiteral("1"));
    EXPECT_EQ(texto(QStringLiteral("SELECT deObsAcerto") + linha), motivo.left(50));
    // Holds because the fixture registers material 501 without launches; a row here would mean the
    // vaccine adjustment went to the wrong table.
    EXPECT_EQ(conta(QStringLiteral("emrLancamentoMaterial")), 0);
}

// The unit is trimmed, put in lower case and given an "s", so " ML " becomes "mls". A blank unit
// gives empty text and not a lone "s".
TEST_F(Almoxarifado, RotuloDaUnidadeDaVacinaNoPluralEmMinusculas) {
    EXPECT_EQ(RotuloUnidadeAcerto(QStringLiteral("Dose")), QStringLiteral("doses"));
    EXPECT_EQ(RotuloUnidadeAcerto(QStringLiteral(" ML ")), QStringLiteral("mls"));
    EXPECT_EQ(RotuloUnidadeAcerto(QStringLiteral("  ")), QString());
}

// ---- store screen ------------------------------------------------------------------------------

TEST_F(Almoxarifado, ArvoreTemVendaSoQuemVendeEAcertoNuncaNaPollenta) {
    // Flattens a list of items into one text, in tree order, so one comparison covers which items
    // are there, their tab and number, and their sequence.
    const auto linhas = [](const QList<TItemAlmoxarifado>& itens) {
        QStringList l;
        for (const TItemAlmoxarifado& i : itens) l << i.Linha();
        return l.join(QLatin1Char(' '));
    };
    EXPECT_EQ(linhas(ItensAlmoxarifado(GrupoAlmoxarifado::Material, false, {})), QStringLiteral("tabCompraVenda#1 tabAcertoEstoque#3"));
    EXPECT_EQ(linhas(ItensAlmoxarifado(GrupoAlmoxarifado::Material, true, {})),
              QStringLiteral("tabCompraVenda#1 tabCompraVenda#2 tabAcertoEstoque#3"));
    // This value of the last argument removes the adjustment item even when sales are on; the two
    // sale and purchase items are unaffected.
    EXPECT_EQ(linhas(ItensAlmoxarifado(GrupoAlmoxarifado::Material, true, QStringLiteral("POLLENTA"))),
              QStringLiteral("tabCompraVenda#1 tabCompraVenda#2"));
    EXPECT_EQ(linhas(ItensAlmoxarifado(GrupoAlmoxarifado::Configuracoes, true, {})), QStringLiteral("tabConfig#21"));
    // The flag chooses between the two purchase forms: the one with automatic consumption when
    // true, the plain one when false.
    EXPECT_EQ(FormularioAlmoxarifado(ItemAlmoxarifado::Compra, true), QStringLiteral("fmrCadCompraMaterialConsumoAuto"));
    EXPECT_EQ(FormularioAlmoxarifado(ItemAlmoxarifado::Compra, false), QStringLiteral("fmrCadCompraMaterialIAE"));
    EXPECT_EQ(FormularioAlmoxarifado(ItemAlmoxarifado::Acerto, false), QStringLiteral("fmrAcertoEstoqueAlmoxarifado"));
}

TEST_F(Almoxarifado, ConfiguracaoGravaGranjaPercentualELogSoQuandoOConsumoMudou) {
    const QString u = usuario();
    // Inserted before the settings are read, because `temPercentual` reports whether the farm has
    // such a row.
    r.Executa(QStringLiteral("INSERT INTO emrPercentualVenda (cdEmpresa, flTipo, flTipoCalculo, percentual) VALUES (1, 'M', 'C', 0)"));
    TConfigAlmoxarifado c = LeConfigAlmoxarifado(r.Conexao(), QStringLiteral("1"));
    EXPECT_FALSE(c.vendeMaterial);
    EXPECT_TRUE(c.temPercentual);
    c.vendeMaterial = true;
    c.consumoPelaCompra = true;
    c.percentual = 12.5;
    c.ultimaCompra = false;
    // Taken just before saving, so log rows that already exist do not matter.
    const int logs = conta(QStringLiteral("evdLog"));
    // The last argument tells the function whether the consumption option changed. The option does
    // differ from what was stored, yet nothing is logged with false: the caller's flag decides,
    // not a comparison.
    GravaConfigAlmoxarifado(r.Conexao(), QStringLiteral("1"), u, c, false);
    EXPECT_EQ(conta(QStringLiteral("evdLog")), logs);
    GravaConfigAlmoxarifado(r.Conexao(), QStringLiteral("1"), u, c, true);
    EXPECT_EQ(conta(QStringLiteral("evdLog WHERE deInfo = 'flConsumoMaterialPelaCompra=S' AND nmTabela = 'emrEmpresa'")), 1);
    // Read afresh from the database, so the checks cover what was stored and not the structure
    // that was passed in.
    const TConfigAlmoxarifado lida = LeConfigAlmoxarifado(r.Conexao(), QStringLiteral("1"));
    EXPECT_TRUE(lida.vendeMaterial);
    EXPECT_TRUE(lida.consumoPelaCompra);
    EXPECT_DOUBLE_EQ(lida.percentual, 12.5);
    EXPECT_FALSE(lida.ultimaCompra);
    // Farm 2 has no mark-up row: none is made.
    GravaConfigAlmoxarifado(r.Conexao(), QStringLiteral("2"), u, c, false);
    EXPECT_EQ(conta(QStringLiteral("emrPercentualVenda WHERE cdEmpresa = 2")), 0);
    // The farm's own settings are saved even though it has no mark-up row to update.
    EXPECT_EQ(texto(QStringLiteral("SELECT flVendeMaterial FROM emrEmpresa WHERE cdEmpresa = 2")), QStringLiteral("S"));
}

// Turning the option off is refused when an open lot has consumption that came from a purchase;
// the third argument selects which lot situations count as open.
TEST_F(Almoxarifado, ConsumoPelaCompraNaoDesligaComLoteAbertoQueOTem) {
    const int compra = mat(501, QDate(2025, 3, 1), "C", 10, 2.5);
    r.Executa(QStringLiteral("INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao) VALUES (31, 1, 'LOTE CRECHE', '3')"));
    // The open lot alone does not block: no consumption is tied to it yet.
    EXPECT_TRUE(PodeDesligarConsumoMaterial(r.Conexao(), QStringLiteral("1"), QStringLiteral("U")));
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                             "flTipoLancamento, qtMaterial, vlUnitario, cdFase, cdLote, cdLancamentoMaterialOrigem) "
                             "VALUES (95001, 1, 501, '2025-03-01', 'U', -10, 0, 3, 31, %1)")
                  .arg(compra));
    // The new 'U' row names lot 31 and points back to the purchase through
    // cdLancamentoMaterialOrigem; lot 31 is in situation '3', which counts for "U".
    EXPECT_FALSE(PodeDesligarConsumoMaterial(r.Conexao(), QStringLiteral("1"), QStringLiteral("U")));
    // A finishing farm looks at lots in '4', '5' and '6' only.
    EXPECT_TRUE(PodeDesligarConsumoMaterial(r.Conexao(), QStringLiteral("1"), QStringLiteral("T")));
}

TEST_F(Almoxarifado, FiltroSalvoCriadoUmaVezELegendaSemPeriodoSemSeparador) {
    const QString u = usuario();
    // The first read creates the row for this farm and user and returns an empty filter. The
    // second read must find that row, hence the count of 1.
    const TFiltroMovMaterial vazio = LeFiltroMovMaterial(r.Conexao(), QStringLiteral("1"), u);
    EXPECT_TRUE(vazio.cdMaterial.isEmpty());
    LeFiltroMovMaterial(r.Conexao(), QStringLiteral("1"), u);
    EXPECT_EQ(conta(QStringLiteral("emrFiltroMovMaterial WHERE cdEmpresa = 1 AND cdUsuario = ") + u), 1);

    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flTipoPessoa, flSituacao) VALUES (41, 'CASA DO CAMPO', '2', 'A')"));
    TFiltroMovMaterial f;
    f.cdMaterial = QStringLiteral("501");
    f.cdEntidade = QStringLiteral("41");
    GravaFiltroMovMaterial(r.Conexao(), QStringLiteral("1"), u, f);
    const TFiltroMovMaterial lido = LeFiltroMovMaterial(r.Conexao(), QStringLiteral("1"), u);
    EXPECT_EQ(lido.cdMaterial, QStringLiteral("501"));
    EXPECT_TRUE(lido.cdLote.isEmpty());
    // The caption depends on the item: an adjustment leaves the entity out, a purchase calls it
    // "Fornecedor" and a sale "Cliente". The separator stands just between parts that have text,
    // so an empty period leaves none at the start.
    EXPECT_EQ(TextoFiltroAlmoxarifado(r.Conexao(), {}, lido, ItemAlmoxarifado::Acerto), QStringLiteral("Material: Luva"));
    EXPECT_EQ(TextoFiltroAlmoxarifado(r.Conexao(), {}, lido, ItemAlmoxarifado::Compra),
              QStringLiteral("Material: Luva  -  Fornecedor: CASA DO CAMPO"));
    EXPECT_EQ(TextoFiltroAlmoxarifado(r.Conexao(), QStringLiteral("Últimos 7 dias"), lido, ItemAlmoxarifado::Venda),
              QStringLiteral("Últimos 7 dias  -  Material: Luva  -  Cliente: CASA DO CAMPO"));
    LimpaFiltroMovMaterial(r.Conexao(), QStringLiteral("1"), u);
    EXPECT_TRUE(valor(QStringLiteral("SELECT cdMaterial FROM emrFiltroMovMaterial WHERE cdEmpresa = 1")).isNull());
    // With neither period nor filter the caption is empty text.
    EXPECT_EQ(TextoFiltroAlmoxarifado(r.Conexao(), {}, {}, ItemAlmoxarifado::Compra), QString());
}

TEST_F(Almoxarifado, CompraGeradaPorOutraGranjaOuComConsumoAutomaticoEGuardada) {
    const int gerada = mat(501, QDate(2025, 3, 1), "C", 10, 2.5);
    // A filled cdGranja marks the purchase as the counterpart of a sale made in that farm.
    r.Executa(QStringLiteral("UPDATE emrLancamentoMaterial SET cdGranja = 2 WHERE cdLancamentoMaterial = %1").arg(gerada));
    // An empty result means the operation may go on; otherwise it is the message to show. The last
    // argument picks the wording, true for altering and false for deleting. The consumption option
    // is on here, so the refusal comes from the other farm alone.
    const QString alterar = GuardaCompraMaterial(r.Conexao(), QString::number(gerada), QStringLiteral("2"), QStringLiteral("GRANJA 2"), true, true);
    EXPECT_TRUE(alterar.contains(QStringLiteral("\"GRANJA 2\""))) << alterar.toStdString();
    EXPECT_TRUE(alterar.contains(QStringLiteral("Para alterar essa compra, você precisa entrar na outra granja e alterar a venda")));
    const QString excluir = GuardaCompraMaterial(r.Conexao(), QString::number(gerada), QStringLiteral("2"), QStringLiteral("GRANJA 2"), true, false);
    EXPECT_TRUE(excluir.contains(QStringLiteral("Para excluir essa compra, você precisa entrar na outra granja e excluir a venda")));

    const int compra = mat(501, QDate(2025, 3, 2), "C", 4, 2);
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                             "flTipoLancamento, qtMaterial, vlUnitario, cdFase, cdLancamentoMaterialOrigem) "
                             "VALUES (95002, 1, 501, '2025-03-02', 'U', -4, 0, 4, %1)")
                  .arg(compra));
    // The purchase has generated a consumption in phase 4, which is accepted while the option is
    // on.
    EXPECT_TRUE(GuardaCompraMaterial(r.Conexao(), QString::number(compra), {}, {}, true, true).isEmpty());
    // With the option off the same purchase is refused, and the message names the phase of the
    // consumption.
    const QString desligado = GuardaCompraMaterial(r.Conexao(), QString::number(compra), {}, {}, false, true);
    EXPECT_TRUE(desligado.startsWith(QStringLiteral("Essa compra de material gerou um consumo automático na fase \"") +
                                     RetornaNomeFase(4) + QStringLiteral("\"")))
        << desligado.toStdString();
    // A key that this test does not write: a purchase that cannot be found gives no refusal.
    EXPECT_TRUE(GuardaCompraMaterial(r.Conexao(), QString::number(gerada - 1000), {}, {}, false, false).isEmpty());
}

// Follows a chain of two links through cdLancamentoMaterialOrigem: the sale in farm 1, the
// purchase it made in farm 2, and the consumption that purchase made there.
TEST_F(Almoxarifado, VendaCujaCompraGerouConsumoNaOutraGranjaSemAOpcaoEGuardada) {
    const int venda = mat(501, QDate(2025, 3, 1), "V", -6, 3);
    const int compra = mat(501, QDate(2025, 3, 1), "C", 6, 3, 2);
    r.Executa(QStringLiteral("UPDATE emrLancamentoMaterial SET cdLancamentoMaterialOrigem = %1, cdGranja = 1 WHERE cdLancamentoMaterial = %2")
                  .arg(venda)
                  .arg(compra));
    // The chain ends at the purchase so far; without consumption in farm 2 the sale is free.
    EXPECT_TRUE(GuardaVendaMaterial(r.Conexao(), QString::number(venda), true).isEmpty());
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                             "flTipoLancamento, qtMaterial, vlUnitario, cdFase, cdLancamentoMaterialOrigem) "
                             "VALUES (95003, 2, 501, '2025-03-01', 'U', -6, 0, 4, %1)")
                  .arg(compra));
    // Refused because farm 2 now has the consumption while its own option is off. False asks for
    // the wording about deleting.
    const QString recusa = GuardaVendaMaterial(r.Conexao(), QString::number(venda), false);
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("Essa venda de material gerou uma compra na granja \"GRANJA 2\"."))) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("Para excluir esta venda")));
    // The option is read from the farm that received the purchase, so switching it on in farm 2
    // frees the sale again.
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flConsumoMaterialPelaCompra = 'S' WHERE cdEmpresa = 2"));
    EXPECT_TRUE(GuardaVendaMaterial(r.Conexao(), QString::number(venda), true).isEmpty());
}

}  // namespace

// ---- material purchase ---------------------------------------------------------------------------

namespace {

class CompraMaterial : public Almoxarifado {
protected:
    // Gives a purchase and the rows made from it as one text: type, quantity, price times 100,
    // phase, lot, account and origin. In Firebird a NULL makes the whole concatenation NULL, so
    // the columns that may be empty go through COALESCE. The price is scaled to avoid decimals,
    // 2.5 showing as 250, and the inner ORDER BY puts 'C' before 'U'.
    QString linhas(const QString& compra) {
        return texto(QStringLiteral("SELECT LIST(flTipoLancamento || ' ' || CAST(qtMaterial AS INTEGER) || ' ' || CAST(vlUnitario * 100 AS INTEGER) || ' ' || "
                                    "COALESCE(cdFase, '-') || ' ' || COALESCE(cdLote, '-') || ' ' || COALESCE(cdConta, '-') || ' ' || "
                                    "COALESCE(cdLancamentoMaterialOrigem, 0), '; ') FROM (SELECT * FROM emrLancamentoMaterial "
                                    "WHERE cdLancamentoMaterial = ") +
                     compra + QStringLiteral(" OR cdLancamentoMaterialOrigem = ") + compra + QStringLiteral(" ORDER BY flTipoLancamento)"));
    }
};

TEST_F(CompraMaterial, ConsumoGravadoReescritoRefeitoEExcluidoComACompra) {
    const TCompraMaterial compra{QStringLiteral("501"), {}, {}, QDate(2025, 5, 2), 10, 2.5};
    const TConsumoCompraMaterial consumo{QStringLiteral("4"), QStringLiteral("1")};
    QString chave;
    {
        TEscopoTransacao t(r.Conexao());
        // The purchase goes in first because its key becomes the origin of the consumption; one
        // transaction covers both rows.
        chave = InsereCompraMaterial(r.Conexao(), compra);
        const QString chaveConsumo = InsereConsumoCompraMaterial(r.Conexao(), chave, compra, consumo);
        EXPECT_NE(chaveConsumo, chave);
        t.Commit();
    }
    const QString origem = chave;
    // The consumption mirrors the purchase: -10 for 10 bought, price 0, phase 4 and lot 1 as
    // asked. Account 31 was not passed in; it is the account of material 501.
    EXPECT_EQ(linhas(chave), QStringLiteral("C 10 250 - - - 0; U -10 0 4 1 31 ") + origem);
    EXPECT_EQ(texto(QStringLiteral("SELECT cdEmpresa FROM emrLancamentoMaterial WHERE cdLancamentoMaterialOrigem = ") + chave), QStringLiteral("1"));

    TCompraMaterial alterada = compra;
    alterada.quantidade = 12;
    AlteraCompraMaterial(r.Conexao(), chave, alterada);
    // Takes the altered purchase too, so the 12 bought becomes -12 consumed on the existing row.
    AlteraConsumoCompraMaterial(r.Conexao(), chave, alterada, consumo);
    EXPECT_EQ(linhas(chave), QStringLiteral("C 12 250 - - - 0; U -12 0 4 1 31 ") + origem);

    // Deleted elsewhere: the alteration makes it again.
    r.Executa(QStringLiteral("DELETE FROM emrLancamentoMaterial WHERE cdLancamentoMaterialOrigem = ") + chave);
    // No consumption row is left to update, so one is inserted with the new phase 2 and, as the
    // lot is empty, without a lot.
    AlteraConsumoCompraMaterial(r.Conexao(), chave, alterada, {QStringLiteral("2"), {}});
    EXPECT_EQ(linhas(chave), QStringLiteral("C 12 250 - - - 0; U -12 0 2 - 31 ") + origem);

    // Removes the consumption alone; the purchase stays, and deleting it is a separate step for
    // the caller.
    ExcluiConsumoCompraMaterial(r.Conexao(), chave);
    EXPECT_EQ(conta(QStringLiteral("emrLancamentoMaterial WHERE cdLancamentoMaterialOrigem = ") + chave), 0);
    EXPECT_EQ(conta(QStringLiteral("emrLancamentoMaterial WHERE cdLancamentoMaterial = ") + chave), 1);
}

TEST_F(CompraMaterial, FasesOndeMaterialEGranjaSeEncontramEFasesComLote) {
    // Leaves the material marked for finishing and no longer for the nursery, so phase 4 must drop
    // out of the list and phase 6 may appear.
    r.Executa(QStringLiteral("UPDATE emrMaterial SET flCreche = 'N', flTerminacao = 'S' WHERE cdMaterial = 501"));
    const QString fases = FasesMaterialGranja(r.Conexao(), QStringLiteral("501"));
    const QString terminacao = texto(QStringLiteral("SELECT flTerminacao FROM emrEmpresa WHERE cdEmpresa = 1"));
    // Phase 6 needs both sides, the material and the farm. The farm's flag is read and not
    // assumed, so the test holds for either setting. The list is split at the commas to compare
    // whole numbers.
    EXPECT_EQ(fases.split(QLatin1Char(',')).contains(QStringLiteral("6")), terminacao == QLatin1String("S")) << fases.toStdString();
    EXPECT_FALSE(fases.split(QLatin1Char(',')).contains(QStringLiteral("4"))) << fases.toStdString();
    r.Executa(QStringLiteral("UPDATE emrMaterial SET flTerminacao = 'N' WHERE cdMaterial = 501"));
    const QString nenhuma = FasesMaterialGranja(r.Conexao(), QStringLiteral("501"));
    EXPECT_TRUE(nenhuma == QLatin1String("-1") || nenhuma == QLatin1String("7")) << nenhuma.toStdString();
    // Without a material the answer is "-1" and not an empty text.
    EXPECT_EQ(FasesMaterialGranja(r.Conexao(), {}), QStringLiteral("-1"));
    for (const char* f : {"3", "4", "5", "6"}) EXPECT_TRUE(FaseComLote(QString::fromLatin1(f))) << f;
    // Covers the numbers next to the range 3 to 6 as well as empty and non-numeric text, which
    // must count as a phase without lots.
    for (const char* f : {"", "0", "1", "2", "7", "x"}) EXPECT_FALSE(FaseComLote(QString::fromLatin1(f))) << f;
}

TEST_F(CompraMaterial, CasasDecimaisDoPrecoFicamEntreDuasECinco) {
    // Pairs of requested and stored value: 3 lies within the limits and is kept, 1 is raised to 2
    // and 9 is lowered to 5.
    for (auto [pedido, gravado] : {std::pair{3, 3}, std::pair{1, 2}, std::pair{9, 5}}) {
        GravaCasasDecimaisCompraMaterial(r.Conexao(), pedido);
        // MIN and MAX are joined as text, so 3 gives "33"; equal halves show that no configuration
        // row was left with another value.
        EXPECT_EQ(texto(QStringLiteral("SELECT MIN(nuCasasDecVlCompraMaterial) || MAX(nuCasasDecVlCompraMaterial) FROM emrConfig")),
                  QString::number(gravado) + QString::number(gravado))
            << pedido;
    }
}

}  // namespace
