// The mill's link to finance: ingredient entries by counterpart, the pending list rebuilt per
// connection and limited to the current farm, the financial movements with their notes, the
// note detail and the items of notes.
#include "FabricaModuloTeste.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"

#include <set>

namespace {

// Fixture for the tests below: its helpers write rows straight into the tables by SQL, so each
// test controls farm, note, counterpart and sign exactly, then reads back through fabSQLFirebird.
// Optional columns are passed as SQL text that goes in unquoted, which is why the default is the
// word NULL and a code is given as "60".
class NotasFabrica : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        // nota and movimento write entity 901 in their rows, and several tests expect this name
        // back in the nmEntidade column, so the code and the name must stay in step with them.
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (901, 'FORNECEDOR UM')"));
    }
    // An ingredient entry with its counterpart and note; answers its code.
    int ingrediente(const QString& tipo, double quantidade, double unitario, const QString& entidade = QStringLiteral("NULL"),
                    const QString& outraEmpresa = QStringLiteral("NULL"), const QString& nota = QStringLiteral("NULL"), int empresa = 1,
                    const QString& total = QStringLiteral("NULL")) {
        const int codigo = ++m_ingrediente;
        // Each arg call fills the lowest marker still left, so the calls must keep the order of
        // the columns. The quantity goes in with the sign given: callers pass sales as negative,
        // such as -5, and the listing is expected to show them positive. The date is fixed at 10
        // March 2025, one day before the feed entries.
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                                 "flTipoLancamento, qtIngrediente, vlUnitario, vlTotal, cdEntidade, cdOutraEmpresa, cdNota) "
                                 "VALUES (%1, %2, 1, '2025-03-10', '%3', %4, %5, %6, %7, %8, %9)")
                      .arg(codigo)
                      .arg(empresa)
                      .arg(tipo)
                      .arg(NumeroSQL(quantidade, 5))
                      .arg(NumeroSQL(unitario, 5))
                      .arg(total)
                      .arg(entidade)
                      .arg(outraEmpresa)
                      .arg(nota));
        return codigo;
    }
    // Same idea for feed, with two fixed values the tests lean on: the unit price is 2, so 4 kg on
    // a note is expected as an item worth 8, and the date is 11 March, so a period starting that
    // day keeps these rows and drops the ingredient entries.
    int racaoNota(const QString& tipo, double quantidade, const QString& nota = QStringLiteral("NULL"), int empresa = 1,
                  const QString& outraEmpresa = QStringLiteral("NULL")) {
        const int codigo = ++m_racao;
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, "
                                 "qtRacao, vlUnitario, cdNota, cdOutraEmpresa) VALUES (%1, %2, 1, '2025-03-11', '%3', %4, 2, %5, %6)")
                      .arg(codigo)
                      .arg(empresa)
                      .arg(tipo)
                      .arg(NumeroSQL(quantidade, 5))
                      .arg(nota)
                      .arg(outraEmpresa));
        return codigo;
    }
    // The default payment type X is what makes a note pending; a test that wants a settled note
    // passes another one, such as V. The total is fixed at 30, which the detail test matches with
    // a purchase of 25 plus an account line of 5.
    void nota(int codigo, const QString& numero, int empresa = 1, const QString& pagamento = QStringLiteral("X"),
              const QString& tipo = QStringLiteral("S")) {
        // The three texts go in through a single arg call, which replaces them in one pass, so a
        // percent sign inside one of them could not be taken for the marker of the next.
        r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, cdEntidade, flTipoPagamento, flTipoNota) "
                                 "VALUES (%1, %2, '%3', '2025-03-10', 30, 901, '%4', '%5')")
                      .arg(codigo)
                      .arg(empresa)
                      .arg(numero, pagamento, tipo));
    }
    // The caller chooses the code because its sign matters: a negative one, as -5 below, marks the
    // note as taken out of the pending list. The sign of the value gives the direction, negative
    // for money out (S) and positive for money in (E). Account 3 is fixed, and its name is
    // expected where a movement has no note.
    void movimento(int codigo, int empresa, double valor, const QString& nota = QStringLiteral("NULL"),
                   const QString& peso = QStringLiteral("NULL")) {
        r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdConta, cdEntidade, cdEmpresa, vlMovimento, PesoMovimento, "
                                 "dtMovimento, flSituacao, cdNota) VALUES (%1, 3, 901, %2, %3, %4, '2025-03-12', 'A', %5)")
                      .arg(codigo)
                      .arg(empresa)
                      .arg(NumeroSQL(valor, 5))
                      .arg(peso)
                      .arg(nota));
    }
    // The rows listed as "option:code".
    static std::set<QString> itens(TvdQuery& c) {
        std::set<QString> s;
        // Starts from First, so it can be called whatever row an earlier read left the query on.
        // Option and code are joined because codes repeat between options: the first ingredient
        // entry and the first feed entry of a test are both 101.
        for (c.First(); !c.Eof(); c.Next())
            s.insert(c.FieldByName(QStringLiteral("Opcao")).AsString().trimmed() + QLatin1Char(':') +
                     c.FieldByName(QStringLiteral("Codigo")).AsString().trimmed());
        return s;
    }
    // Collects one integer column as a set, so the comparisons ignore the order of the rows and do
    // not notice a code listed twice. A test that cares about order or repetition has to check the
    // rows itself.
    static std::set<int> codigos(TvdQuery& c, const char* coluna) {
        std::set<int> s;
        for (c.First(); !c.Eof(); c.Next()) s.insert(int(c.FieldByName(QLatin1String(coluna)).AsInteger()));
        return s;
    }
    // Looks up the row by the same "option:code" key that itens builds and reads one column of it.
    // A missing row gives a text no column is expected to hold, so the failure shows that the row
    // was absent and not that the column was empty.
    QString linha(TvdQuery& c, const QString& chave, const char* coluna) {
        for (c.First(); !c.Eof(); c.Next())
            if (c.FieldByName(QStringLiteral("Opcao")).AsString().trimmed() + QLatin1Char(':') +
                    c.FieldByName(QStringLiteral("Codigo")).AsString().trimmed() ==
                chave)
                return c.FieldByName(QLatin1String(coluna)).AsString().trimmed();
        return QStringLiteral("<sem linha>");
    }

    // googletest builds a new fixture object for each test, so both counters restart and the first
    // code is 101 every time. Starting at 100 keeps them clear of the fixture's own entry 1.
    int m_ingrediente = 100, m_racao = 100;
};

// ---- pending items ------------------------------------------------------------------------------

TEST_F(NotasFabrica, PendenciasPorOpcaoSoNotasEComprasEVendasSemNota) {
    nota(60, QStringLiteral("NF-60"));
    nota(61, QStringLiteral("NF-61"), 1, QStringLiteral("V"));  // a payment form: not pending
    const int compra = ingrediente(QStringLiteral("C"), 10, 2);
    const int venda = ingrediente(QStringLiteral("V"), -5, 3);
    ingrediente(QStringLiteral("C"), 10, 2, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("60"));  // has a note
    const int compraRacao = racaoNota(QStringLiteral("C"), 100);
    const int vendaRacao = racaoNota(QStringLiteral("V"), -20);
    racaoNota(QStringLiteral("U"), -20);  // a consumption is never pending
    // the fixture's opening purchase of MILHO (entry 1) has no note either
    const QString c4 = QStringLiteral("4:%1"), c5 = QStringLiteral("5:%1"), c6 = QStringLiteral("6:%1"), c7 = QStringLiteral("7:%1");
    struct TCaso {
        int opcao;
        std::set<QString> esperado;
    };
    // The sets are exact, so rows left over from the previous call would fail the next case:
    // option 1 right after option 0 must show the note alone. Options 2, 8 and 11 have no matching
    // rows here and must give an empty list without an error.
    const TCaso casos[] = {
        {0, {QStringLiteral("1:60"), c4.arg(1), c4.arg(compra), c5.arg(venda), c6.arg(compraRacao), c7.arg(vendaRacao)}},
        {1, {QStringLiteral("1:60")}},
        {4, {c4.arg(1), c4.arg(compra)}},
        {5, {c5.arg(venda)}},
        {6, {c6.arg(compraRacao)}},
        {7, {c7.arg(vendaRacao)}},
        {2, {}},
        {8, {}},
        {11, {}},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.opcao);
        fabSQLFirebird.CarregaPendencias(q, c.opcao, {}, {}, false, QStringLiteral("Data DESC, Codigo Desc"));
        EXPECT_EQ(itens(q), c.esperado);
    }
    // Builds the full list again, because the last case of the loop left it empty and the texts
    // below are read from several options.
    fabSQLFirebird.CarregaPendencias(q, 0, {}, {}, false, QStringLiteral("Data DESC, Codigo Desc"));
    EXPECT_EQ(linha(q, QStringLiteral("1:60"), "Identificacao"), QStringLiteral("Número da Nota: NF-60"));
    EXPECT_EQ(linha(q, QStringLiteral("1:60"), "Pendencia"), QStringLiteral("Registrar a forma de pagamento"));
    EXPECT_EQ(linha(q, QStringLiteral("1:60"), "TipoPendencia2"), QStringLiteral("Tipo: Nota Fiscal"));
    EXPECT_EQ(linha(q, c5.arg(venda), "Identificacao"), QStringLiteral("Ingrediente MILHO"));
    EXPECT_EQ(linha(q, c5.arg(venda), "Pendencia"), QStringLiteral("Vincular a uma nota"));
    EXPECT_EQ(linha(q, c5.arg(venda), "TipoPendencia"), QStringLiteral("Venda de Ingrediente"));
    EXPECT_EQ(linha(q, c7.arg(vendaRacao), "Identificacao"), QStringLiteral("Ração PRONTA"));
    EXPECT_EQ(linha(q, c7.arg(vendaRacao), "TipoPendencia2"), QStringLiteral("Tipo: Venda de Ração"));
    // the dates bound the entries and notes
    fabSQLFirebird.CarregaPendencias(q, 0, QDate(2025, 3, 11), QDate(2025, 3, 31), false, {});
    // The lower bound is inclusive: feed entries of 11 March stay, while the note and the
    // ingredient entries of 10 March fall out, along with the fixture's older purchase.
    EXPECT_EQ(itens(q), (std::set<QString>{c6.arg(compraRacao), c7.arg(vendaRacao)}));
}

// There are two marks for an item taken out of the list: an entry carries -1 as its note, and a
// note has a movement with a negative code. The fifth argument of CarregaPendencias brings both
// back, flagged S in ForaPendencia. Sales to another farm carry no such mark and stay out with
// either value.
TEST_F(NotasFabrica, PendenciaRetiradaSoQuandoPedidaEVendaAOutraGranjaNunca) {
    const int retirada = ingrediente(QStringLiteral("C"), 10, 2, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("-1"));
    ingrediente(QStringLiteral("V"), -5, 3, QStringLiteral("NULL"), QStringLiteral("2"));
    racaoNota(QStringLiteral("V"), -20, QStringLiteral("NULL"), 1, QStringLiteral("2"));
    nota(62, QStringLiteral("NF-62"));
    movimento(-5, 1, -30, QStringLiteral("62"));  // taken out of the pending list
    const QString chave = QStringLiteral("4:%1").arg(retirada);
    fabSQLFirebird.CarregaPendencias(q, 0, {}, {}, false, {});
    EXPECT_EQ(itens(q), (std::set<QString>{QStringLiteral("4:1")}));
    EXPECT_EQ(linha(q, QStringLiteral("4:1"), "ForaPendencia"), QStringLiteral("N"));
    fabSQLFirebird.CarregaPendencias(q, 0, {}, {}, true, {});
    // The two retired items join the one that was already there, while the sales to farm 2 are
    // still missing, so asking for retired items does not lift that exclusion.
    EXPECT_EQ(itens(q), (std::set<QString>{QStringLiteral("1:62"), QStringLiteral("4:1"), chave}));
    EXPECT_EQ(linha(q, chave, "ForaPendencia"), QStringLiteral("S"));
    EXPECT_EQ(linha(q, QStringLiteral("1:62"), "ForaPendencia"), QStringLiteral("S"));
}

// Puts matching rows in farms 1 and 2 and checks that each list follows the farm set in
// vdAplicacao at the moment of the call, with no farm passed as an argument.
TEST_F(NotasFabrica, PendenciasEMovimentosSoDaGranjaAtual) {
    nota(60, QStringLiteral("NF-60"));
    nota(70, QStringLiteral("NF-70"), 2);
    ingrediente(QStringLiteral("C"), 10, 2, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), 2);
    racaoNota(QStringLiteral("V"), -20, QStringLiteral("NULL"), 2);
    movimento(11, 1, -30, QStringLiteral("60"));
    movimento(12, 1, 40);
    movimento(21, 2, -30, QStringLiteral("70"));
    movimento(22, 2, 15);
    fabSQLFirebird.CarregaPendencias(q, 0, {}, {}, true, {});
    EXPECT_EQ(itens(q), (std::set<QString>{QStringLiteral("1:60"), QStringLiteral("4:1")}));

    // Empty filters mean no restriction by that field, but the current farm still applies, so
    // movements 21 and 22 must not appear.
    fabSQLFirebird.SelectMovFinanceiraNota(q, {}, {}, {}, {}, {}, {}, {}, {});
    EXPECT_EQ(codigos(q, "cdMovFinanceira"), (std::set<int>{11, 12}));
    // The value is listed without its sign, -30 as 30. A movement with a note gets the asterisk
    // and the note's number as its type; one without falls back to the name of its account.
    for (q.First(); !q.Eof(); q.Next()) {
        const bool comNota = q.FieldByName(QStringLiteral("cdMovFinanceira")).AsInteger() == 11;
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("vlmovimento")).AsFloat(), comNota ? 30 : 40);
        EXPECT_EQ(q.FieldByName(QStringLiteral("Flag")).AsString(), comNota ? QStringLiteral("*") : QString());
        EXPECT_EQ(q.FieldByName(QStringLiteral("TipoMovimentacao")).AsString().trimmed(),
                  comNota ? QStringLiteral("Nota NF-60") : QStringLiteral("COMPRA DE LEITÕES"));
    }
    // direction, note and the checked codes
    fabSQLFirebird.SelectMovFinanceiraNota(q, {}, {}, {}, {}, {}, QStringLiteral("E"), {}, {});
    EXPECT_EQ(codigos(q, "cdMovFinanceira"), (std::set<int>{12}));
    fabSQLFirebird.SelectMovFinanceiraNota(q, {}, {}, {}, QStringLiteral("60"), {}, QStringLiteral("S"), QStringLiteral("A"), {});
    EXPECT_EQ(codigos(q, "cdMovFinanceira"), (std::set<int>{11}));
    // A code that is not a plain list of numbers is refused with an exception before any result is
    // used.
    EXPECT_THROW(fabSQLFirebird.SelectMovFinanceiraNota(q, QStringLiteral("1 OR 1=1"), {}, {}, {}, {}, {}, {}, {}), EvdErro);
    // on farm 2, farm 2's
    vdAplicacao.SetEmpresa(QStringLiteral("2"));
    fabSQLFirebird.SelectMovFinanceiraNota(q, {}, {}, {}, {}, {}, {}, {}, {});
    EXPECT_EQ(codigos(q, "cdMovFinanceira"), (std::set<int>{21, 22}));
    fabSQLFirebird.CarregaPendencias(q, 0, {}, {}, true, {});
    // Farm 2 also holds the purchase and the feed sale inserted above, so only the presence of its
    // note and the absence of farm 1's note are checked, not the whole set.
    EXPECT_EQ(itens(q).count(QStringLiteral("1:70")), 1u);
    EXPECT_EQ(itens(q).count(QStringLiteral("1:60")), 0u);
}

// Both users fill the same table efabAuxPendencias, and cdEmUso tells their rows apart.
// CarregaPendencias returns that number, which must differ between connections and stay the same
// across calls on one connection.
TEST_F(NotasFabrica, DoisUsuariosReconstroemAoMesmoTempoCadaUmVeASuaListaInteira) {
    nota(60, QStringLiteral("NF-60"));
    const int venda = ingrediente(QStringLiteral("V"), -5, 3);
    // The connection is owned here and q2 only borrows it, so it has to be declared first: locals
    // are destroyed in reverse order, and the query goes before its connection.
    auto outro = r.Banco().NovaConexao(QStringLiteral("outro-usuario-pendencias"));
    TvdQuery q2(outro.get());
    const std::set<QString> todos{QStringLiteral("1:60"), QStringLiteral("4:1"), QStringLiteral("5:%1").arg(venda)};
    // Declared outside the block because the number is compared again after the transaction has
    // ended.
    int meu = 0;
    {
        // this user's rebuild is still open while the other one rebuilds and lists
        TEscopoTransacao t(r.Conexao());
        meu = fabSQLFirebird.CarregaPendencias(q, 0, {}, {}, false, {});
        EXPECT_EQ(itens(q), todos);
        // A separate object, used with a query on the other connection, so neither the object nor
        // the query is shared with the first user.
        TfabSQLFirebird outroSQL;
        const int dele = outroSQL.CarregaPendencias(q2, 5, {}, {}, false, {});
        EXPECT_NE(dele, meu);
        EXPECT_EQ(itens(q2), (std::set<QString>{QStringLiteral("5:%1").arg(venda)}));
        // The second rebuild replaces the list of option 5 with that of option 1 under the same
        // number; it neither adds to the old rows nor takes a new number.
        EXPECT_EQ(outroSQL.CarregaPendencias(q2, 1, {}, {}, false, {}), dele) << "one number per connection";
        EXPECT_EQ(itens(q2), (std::set<QString>{QStringLiteral("1:60")}));
        t.Commit();
    }
    // Rebuilding after the commit must reuse the number obtained inside the transaction, since it
    // belongs to the connection and not to the transaction.
    EXPECT_EQ(fabSQLFirebird.CarregaPendencias(q, 0, {}, {}, false, {}), meu);
    EXPECT_EQ(itens(q), todos);
    EXPECT_EQ(conta(QStringLiteral("efabAuxPendencias WHERE cdEmUso = %1").arg(meu)), 3);
    EXPECT_EQ(conta(QStringLiteral("efabAuxPendencias WHERE cdEmUso <> %1").arg(meu)), 1) << "the other user's list stays whole";
}

// The order is text from the caller, so it is checked against the columns of the list before use.
// Accepted texts may have a direction in either case, or none; an unknown column, a second
// statement or a subquery must raise EvdErro.
TEST_F(NotasFabrica, PendenciasRecusamOrdemForaDasColunas) {
    for (const char* ordem : {"Data DESC, Codigo Desc", "TipoPendencia2", "Identificacao ASC"}) {
        SCOPED_TRACE(ordem);
        EXPECT_NO_THROW(fabSQLFirebird.CarregaPendencias(q, 0, {}, {}, false, QLatin1String(ordem)));
        EXPECT_TRUE(q.Active());
    }
    for (const char* ordem : {"Senha", "Data; DELETE FROM evdNota", "(SELECT 1 FROM RDB$DATABASE)"}) {
        SCOPED_TRACE(ordem);
        EXPECT_THROW(fabSQLFirebird.CarregaPendencias(q, 0, {}, {}, false, QLatin1String(ordem)), EvdErro);
    }
}

// ---- ingredient entries -------------------------------------------------------------------------

struct TCasoContraparte {
    // Becomes the suffix of the test's name through the generator passed to
    // INSTANTIATE_TEST_SUITE_P, so it has to be unique and made of letters and digits only.
    const char* nome;
    // Which counterpart to filter by: E looks at the entity, O at the other farm, T is tried with
    // a given entity, and empty applies neither filter.
    const char* modo;
    // The text NULL, here and in outraEmpresa, asks for any counterpart of that kind; it does not
    // ask for entries without one. EntidadeQualquer, for example, expects the entry with entity
    // 901 and not the fixture's purchase.
    const char* entidade;
    const char* outraEmpresa;
    std::set<int> esperado;  // 0 the fixture's purchase, 1 with an entity, 2 with another farm, 3 the opening stock
};

class LancamentosIngredienteContraparte : public NotasFabrica, public ::testing::WithParamInterface<TCasoContraparte> {};

TEST_P(LancamentosIngredienteContraparte, ListaAsEntradasDaContraparte) {
    const TCasoContraparte& c = GetParam();
    const int comEntidade = ingrediente(QStringLiteral("C"), 10, 2, QStringLiteral("901"));
    const int comGranja = ingrediente(QStringLiteral("V"), -4, 3, QStringLiteral("NULL"), QStringLiteral("2"));
    // Has the same entity as comEntidade but belongs to farm 2, so it would show up in the entity
    // cases if the listing lost its farm filter.
    ingrediente(QStringLiteral("C"), 10, 2, QStringLiteral("901"), QStringLiteral("NULL"), QStringLiteral("NULL"), 2);  // farm 2
    fabSQLFirebird.SelecionaLancamentosIngrediente(q, {}, {}, {}, {}, {}, QLatin1String(c.entidade), {}, QLatin1String(c.outraEmpresa),
                                                   QLatin1String(c.modo), QStringLiteral("D"), false);
    // The code of the opening stock entry comes from the fixture, so it is looked up by its type S
    // instead of being written here.
    const int abertura =
        valor(QStringLiteral("SELECT cdLancamentoIngrediente FROM efabLancamentoIngrediente WHERE flTipoLancamento = 'S' AND cdEmpresa = 1")).toInt();
    // The parameters are built before any test runs and cannot know the codes, so they hold
    // positions in this array. With {0, 2}, for instance, the expected codes would be 1 and that
    // of comGranja.
    const int codigo[] = {1, comEntidade, comGranja, abertura};
    std::set<int> esperado;
    for (int i : c.esperado) esperado.insert(codigo[i]);
    EXPECT_EQ(codigos(q, "cdLancamentoIngrediente"), esperado);
}

// A non-numeric entity such as 9x drops the filter and lists all four entries, unlike a bad entry
// code, which throws in the next test. Farm 3 has no entries, so its case expects an empty list,
// and with no mode the NULL texts are ignored.
INSTANTIATE_TEST_SUITE_P(
    Contrapartes, LancamentosIngredienteContraparte,
    ::testing::Values(TCasoContraparte{"EntidadeQualquer", "E", "NULL", "", {1}}, TCasoContraparte{"EntidadeDada", "E", "901", "", {1}},
                      TCasoContraparte{"TodasComEntidadeDada", "T", "901", "", {1}},
                      TCasoContraparte{"EntidadeNaoNumerica", "E", "9x", "", {0, 1, 2, 3}},
                      TCasoContraparte{"OutraGranjaQualquer", "O", "", "NULL", {2}},
                      TCasoContraparte{"OutraGranjaDada", "O", "", "2", {2}}, TCasoContraparte{"OutraGranjaOutra", "O", "", "3", {}},
                      TCasoContraparte{"SemModo", "", "NULL", "NULL", {0, 1, 2, 3}}),
    [](const ::testing::TestParamInfo<TCasoContraparte>& i) { return std::string(i.param.nome); });

// Covers the derived columns: the counterpart's name, the total, the formatted quantity and the
// cost on the entry's day.
TEST_F(NotasFabrica, LancamentosIngredienteComContraparteValoresECustoDoDia) {
    const int comGranja = ingrediente(QStringLiteral("V"), -4, 3, QStringLiteral("NULL"), QStringLiteral("2"));
    // The total typed, 21, differs on purpose from 10 x 2 = 20, so the checks can tell whether it
    // or the product was used.
    const int comTotal = ingrediente(QStringLiteral("C"), 10, 2, QStringLiteral("901"), QStringLiteral("NULL"), QStringLiteral("NULL"), 1,
                                     QStringLiteral("21"));
    fabSQLFirebird.SelecionaLancamentosIngrediente(q, {}, {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("I"), true);
    // The purchase of the fixture, the opening stock and the two entries above. It is an ASSERT
    // because the loop below would check little on a short list.
    ASSERT_EQ(q.RecordCount(), 4);  // with the opening stock
    for (q.First(); !q.Eof(); q.Next()) {
        const int codigo = int(q.FieldByName(QStringLiteral("cdLancamentoIngrediente")).AsInteger());
        SCOPED_TRACE(codigo);
        // Read from the table so that the test does not depend on the name the fixture gives to
        // farm 2. When the counterpart is a farm, its name comes out in nmEntidade, the same
        // column used for entities.
        const QString nomeGranja2 = valor(QStringLiteral("SELECT nmEmpresa FROM emrEmpresa WHERE cdEmpresa = 2")).toString().trimmed();
        if (codigo == comGranja) {
            EXPECT_EQ(q.FieldByName(QStringLiteral("nmEntidade")).AsString().trimmed(), nomeGranja2);
            // Stored as -4 and listed as 4; with no total typed, vlTotal is 4 x 3 = 12, also
            // positive.
            EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("qtIngrediente")).AsFloat(), 4);
            EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("vlTotal")).AsFloat(), 12) << "quantity x unit when no total";
        } else if (codigo == comTotal) {
            EXPECT_EQ(q.FieldByName(QStringLiteral("nmEntidade")).AsString().trimmed(), QStringLiteral("FORNECEDOR UM"));
            EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("vlTotal")).AsFloat(), 21) << "the total typed";
            EXPECT_EQ(q.FieldByName(QStringLiteral("qtIngredienteF")).AsString().trimmed(), QStringLiteral("10.000"));
        }
        EXPECT_FALSE(q.FieldByName(QStringLiteral("vlCustoAtual")).IsNull());
    }
    // the cost of the entry's day: the weighted mean of the farm's months of cost (the opening
    // purchase of 2024 is outside them), 21 paid for 10 kg
    q.First();
    while (!q.Eof() && q.FieldByName(QStringLiteral("cdLancamentoIngrediente")).AsInteger() != comTotal) q.Next();
    // 21 / 10 = 2.1 per kg; had the unit price been used instead of the typed total, it would be
    // 2.0. The comparison has a tolerance because the cost comes from a division.
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCustoAtual")).AsFloat(), 2.1, 1e-9);
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCustoTotal")).AsFloat(), 21, 1e-9);
    // one entry by its code, whatever the farm filters
    fabSQLFirebird.SelecionaLancamentosIngrediente(q, QString::number(comGranja), {}, {}, {}, {}, {}, {}, {}, {}, {}, false);
    EXPECT_EQ(codigos(q, "cdLancamentoIngrediente"), (std::set<int>{comGranja}));
    EXPECT_THROW(fabSQLFirebird.SelecionaLancamentosIngrediente(q, QStringLiteral("1 OR 1=1"), {}, {}, {}, {}, {}, {}, {}, {}, {}, false),
                 EvdErro);
}

// ---- note detail and items --------------------------------------------------------------------------

TEST_F(NotasFabrica, DetalhamentoDaNotaTemACompraDeIngredienteEALinhaDeConta) {
    nota(60, QStringLiteral("NF-60"));
    nota(70, QStringLiteral("NF-70"), 2);
    // 10 x 2.5 gives the 25 typed as the total; with the account line of 5 below it makes up the
    // note's 30.
    ingrediente(QStringLiteral("C"), 10, 2.5, QStringLiteral("901"), QStringLiteral("NULL"), QStringLiteral("60"), 1, QStringLiteral("25"));
    ingrediente(QStringLiteral("C"), 3, 1, QStringLiteral("901"), QStringLiteral("NULL"), QStringLiteral("70"), 2, QStringLiteral("3"));
    r.Executa(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) VALUES (1, 1, 60, 3, 5)"));
    // Value and weight are both stored negative, and the detail is expected to show them unsigned
    // and formatted, as R$20,00 paid and 100,00 Kg of debt.
    movimento(11, 1, -20, QStringLiteral("60"), QStringLiteral("-100"));
    // The temporary table's real name is obtained from its base name, so that the rows can be read
    // straight from it after the detail is generated.
    const QString tabela = RetornaTabelaTemp(QStringLiteral("DetalhamentoNota"));
    // Both settings of MostraValor must give the same detail for this note. The second pass also
    // shows that the table is refilled and not appended to, since it still has two rows and not
    // four.
    for (const char* mostra : {"U", "T"}) {
        SCOPED_TRACE(mostra);
        ConfiguracaoFabrica.MostraValor = QLatin1String(mostra);
        fabSQLFirebird.GeraDetalhamentoNotas(q, {}, QStringLiteral("60"), -1, -1);
        ASSERT_TRUE(q.Active());
        // One row per line of the note, with the note's own fields available on the row the query
        // opens at.
        EXPECT_EQ(q.RecordCount(), 2);
        EXPECT_EQ(q.FieldByName(QStringLiteral("nuNota")).AsString().trimmed(), QStringLiteral("NF-60"));
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("vlTotal")).AsFloat(), 30);
        EXPECT_EQ(q.FieldByName(QStringLiteral("nmCampoEntidade")).AsString().trimmed(), QStringLiteral("Fornecedor"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("DividaKg")).AsString().trimmed(), QStringLiteral("100,00 Kg"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("lbDividaKg")).AsString().trimmed(), QStringLiteral("Dívida em Kg:"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("ValorPago")).AsString().trimmed(), QStringLiteral("R$20,00"));
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT cdNota, Ordem, Tipo, Descricao, Valor FROM ") + tabela + QStringLiteral(" ORDER BY Ordem");
        c.Open();
        ASSERT_EQ(c.RecordCount(), 2);
        EXPECT_EQ(c.FieldByName(QStringLiteral("Ordem")).AsInteger(), 7);
        EXPECT_EQ(c.FieldByName(QStringLiteral("Tipo")).AsString().trimmed(), QStringLiteral("Compra de ingrediente"));
        EXPECT_EQ(c.FieldByName(QStringLiteral("Descricao")).AsString().trimmed(), QStringLiteral("Ingrediente MILHO"));
        EXPECT_DOUBLE_EQ(c.FieldByName(QStringLiteral("Valor")).AsFloat(), 25);
        c.Next();
        EXPECT_EQ(c.FieldByName(QStringLiteral("Ordem")).AsInteger(), 15);
        EXPECT_EQ(c.FieldByName(QStringLiteral("Tipo")).AsString().trimmed(), QStringLiteral("COMPRA DE LEITÕES"));
        EXPECT_DOUBLE_EQ(c.FieldByName(QStringLiteral("Valor")).AsFloat(), 5);
    }
    // every note of the current farm, in the caller's order
    fabSQLFirebird.GeraDetalhamentoNota(q, {}, {}, {}, QStringLiteral("N.nuNota, N.dtNota DESC"), {}, {});
    for (q.First(); !q.Eof(); q.Next()) EXPECT_EQ(q.FieldByName(QStringLiteral("cdNota")).AsInteger(), 60);
    // As with the pending list, an order by a column outside the accepted ones raises EvdErro.
    EXPECT_THROW(fabSQLFirebird.GeraDetalhamentoNota(q, {}, {}, {}, QStringLiteral("Obs"), {}, {}), EvdErro);
}

// A note's items come from three tables: ingredient entries, feed entries and account lines. Note
// 60 gets some of each, and note 70 belongs to farm 2 so that it must stay out.
TEST_F(NotasFabrica, ItensDaNotaDeCadaTipoENota) {
    nota(60, QStringLiteral("NF-60"));
    nota(70, QStringLiteral("NF-70"), 2);
    ingrediente(QStringLiteral("C"), 10, 2.5, QStringLiteral("901"), QStringLiteral("NULL"), QStringLiteral("60"));
    racaoNota(QStringLiteral("C"), 4, QStringLiteral("60"));
    r.Executa(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) VALUES (1, 1, 60, 3, 5)"));
    // Account 1 is a revenue and account 3 an expense, so the two lines must come out under
    // different types although they sit in the same table.
    r.Executa(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) VALUES (2, 1, 60, 1, 7)"));
    r.Executa(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) VALUES (3, 2, 70, 1, 9)"));
    fabSQLFirebird.SelecionaItensNota(q, QStringLiteral("60"), {}, {}, {}, {}, {});
    // A list and not a set, because the order of the kinds is part of what is checked: ingredient,
    // feed, expenses, then revenues.
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << QStringLiteral("%1|%2|%3|%4")
                      .arg(q.FieldByName(QStringLiteral("Tipo")).AsString().trimmed(), q.FieldByName(QStringLiteral("Nome")).AsString().trimmed())
                      .arg(q.FieldByName(QStringLiteral("qtItem")).AsFloat())
                      .arg(q.FieldByName(QStringLiteral("vlItem")).AsFloat());
    // No total was typed for the entries, so the values are products, 10 x 2.5 = 25 and 4 x 2 = 8.
    // Account lines have no quantity and show 0.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Ingrediente|MILHO|10|25"), QStringLiteral("Ração|PRONTA|4|8"),
                                   QStringLiteral("Despesas|COMPRA DE LEITÕES|0|5"), QStringLiteral("Receitas|VENDA DE TERMINADOS|0|7")}));
    q.First();
    // The label ends in a colon here, while GeraDetalhamentoNotas gives the same label without
    // one.
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmCampoEntidade")).AsString().trimmed(), QStringLiteral("Fornecedor:"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmentidade")).AsString().trimmed(), QStringLiteral("FORNECEDOR UM"));
    // without a note: every note of the current farm that has items
    fabSQLFirebird.SelecionaItensNota(q, {}, {}, {}, QStringLiteral("901"), QStringLiteral("S"), QStringLiteral("F"));
    EXPECT_EQ(codigos(q, "cdNota"), (std::set<int>{60}));
    // Note 61 is not inserted in this test; an unknown note gives an empty result and no
    // exception.
    fabSQLFirebird.SelecionaItensNota(q, QStringLiteral("61"), {}, {}, {}, {}, QStringLiteral("D"));
    EXPECT_TRUE(q.IsEmpty());
    fabSQLFirebird.SelecionaNota(q, QStringLiteral("60"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmEntidade")).AsString().trimmed(), QStringLiteral("FORNECEDOR UM"));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("vlTotalNota")).AsFloat(), 30);
}

}  // namespace
