// The stock count of the mill without a window: the stock of each product at the count date,
// the counted list with its rules, and what saving, altering and excluding a count write.
#include "FabricaModuloTeste.h"

#include "data/feedmill/ContagemEstoque.h"

#include <gtest/gtest.h>

namespace {

// The count date falls between the entries of 01/03 and 20/03, so the tests can see that stock is
// taken up to this day and no further.
const QDate kDia(2025, 3, 10);

// Holds the steps shared by the tests: load the list, set counted values by product name, save the
// count, and read the entries and the stock back from the database. The list works in memory until
// it is saved.
class ContagemEstoqueFabrica : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        // B: 500 kg; R1 PRONTA: 200 kg; A (MILHO) has the fixture's 1000 kg
        r.Executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (2, 'SOJA', 1)"));
        r.Executa(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) VALUES (2, 1, 'A', 0)"));
        // This key comes from the sequence, unlike the fixed ones of the two rows above.
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                                 "flTipoLancamento, qtIngrediente) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), 1, 2, '2025-03-01', 'C', 500)"));
        lancaRacao(kPronta, QDate(2025, 3, 1), QStringLiteral("C"), 200, 2);
        // after the count date: not in its stock
        lancaRacao(kPronta, QDate(2025, 3, 20), QStringLiteral("C"), 70, 2);
        alcancaChaves();
    }
    TFiltroInsumo todos() { return {true, {}, {}}; }
    // Builds a filter for each kind that is merely ticked or not, with no selector, and loads the
    // list at the given day.
    TListaContagem carrega(bool i, bool n, bool rac, const QDate& dia = kDia) {
        TListaContagem l;
        TFiltroInsumo fi{i, {}, {}}, fn{n, {}, {}}, fr{rac, {}, {}};
        CarregaEstoqueContagem(q, l, fi, fn, fr, dia);
        return l;
    }
    // Writes each item as "kind|product|stock|count", so stock and count can be compared side by
    // side.
    static QStringList linhas(const QList<TItemContagem>& itens) {
        QStringList r;
        for (const TItemContagem& i : itens)
            r << QStringLiteral("%1|%2|%3|%4").arg(i.tipo, i.nmProduto).arg(i.estoqueAtual).arg(i.contagem);
        return r;
    }
    // Searches the lines currently shown, so with the difference filter on a hidden product would
    // not be found. A name that is missing fails the test instead of being passed over.
    static void contaProduto(TListaContagem& l, const QString& nome, double valor) {
        for (int i = 0; i < l.NumLinhas(); ++i)
            if (l.Linha(i).nmProduto == nome) return l.DefineContagem(i, valor);
        ADD_FAILURE() << nome.toStdString();
    }
    // Asks for one product at the count date, active or not, and takes no row as a stock of 0.
    double estoque(const char* tipo, int codigo) {
        fabSQLFirebird.SelecionaEstoqueTipo(q, QString::number(codigo), kDia, QStringLiteral("I"), QLatin1String(tipo), {}, false, true);
        return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("qtEstoqueAtual")).AsFloat();
    }
    // Entries of the count: "kind|product|quantity|type" by kind and product.
    QStringList lancamentos(const QString& acerto) {
        // Uses a query of its own so that q keeps whatever the test has open. The casts drop the
        // decimals, and the order by the text itself gives a fixed sequence.
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT 'I' || '|' || cdIngrediente || '|' || CAST(qtIngrediente AS INTEGER) || '|' || flTipoLancamento "
                                  "FROM efabLancamentoIngrediente WHERE cdAcertoEstoque = %1 UNION ALL "
                                  "SELECT 'N' || '|' || cdNucleo || '|' || CAST(qtNucleo AS INTEGER) || '|' || flTipoLancamento "
                                  "FROM efabLancamentoNucleo WHERE cdAcertoEstoque = %1 UNION ALL "
                                  "SELECT 'R' || '|' || cdRacao || '|' || CAST(qtRacao AS INTEGER) || '|' || flTipoLancamento "
                                  "FROM efabLancamentoRacao WHERE cdAcertoEstoque = %1 ORDER BY 1")
                           .arg(acerto);
        c.Open();
        QStringList l;
        for (c.First(); !c.Eof(); c.Next()) l << c.Fields(0).AsString();
        return l;
    }
    // Saves on the fixed count date. It passes every item of the list, including those a filter
    // hides, and opens no transaction: a test that wants one puts it around the call.
    TContagemEstoque grava(QChar modo, const QString& codigo, const TListaContagem& l, const QString& funcionario = {}) {
        TContagemEstoque c;
        c.cdAcertoEstoque = codigo;
        c.data = kDia;
        c.cdFuncionario = funcionario;
        c.itens = l.Todas();
        GravaContagemEstoque(q, modo, c);
        return c;
    }
};

TEST_F(ContagemEstoqueFabrica, EstoquePorTipoSomaLancamentosAteADataDosAtivos) {
    EXPECT_DOUBLE_EQ(estoque("I", 1), 1000);
    EXPECT_DOUBLE_EQ(estoque("R", kPronta), 200) << "the purchase of 20/03 comes after the date";
    // With selector "G" the code is a group, so both ingredients of group 1 come in one call.
    fabSQLFirebird.SelecionaEstoqueTipo(q, QStringLiteral("1"), kDia, QStringLiteral("G"), QStringLiteral("I"), QStringLiteral("P"), true, true);
    QStringList nomes;
    for (q.First(); !q.Eof(); q.Next()) nomes << q.FieldByName(QStringLiteral("nmProduto")).AsString().trimmed();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("MILHO"), QStringLiteral("SOJA")})) << "group 1, by name";
    r.Executa(QStringLiteral("UPDATE efabTipoIngrediente SET flSituacao = 'I' WHERE cdIngrediente = 2"));
    fabSQLFirebird.SelecionaEstoqueTipo(q, {}, kDia, {}, QStringLiteral("I"), QStringLiteral("P"), true, true);
    EXPECT_EQ(q.RecordCount(), 1) << "the inactive SOJA is left out";
    // without filling, the lines are only appended for a caller to wrap
    TvdQuery t(&r.Conexao());
    // The caller opens the bracket, the call adds its SELECT without running it, and the caller
    // closes the bracket and opens the query. If the call ran the query or cleared the lines, this
    // wrapping would break.
    t.SQL() << QStringLiteral("SELECT * FROM (");
    fabSQLFirebird.SelecionaEstoqueTipo(t, {}, kDia, {}, QStringLiteral("N"), {}, true, false);
    EXPECT_FALSE(t.Active());
    t.SQL() << QStringLiteral(")");
    t.Open();
    EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("qtEstoqueAtual")).AsFloat(), 5000);
    EXPECT_EQ(t.FieldByName(QStringLiteral("Tipo")).AsString().trimmed(), QStringLiteral("N"));
}

TEST_F(ContagemEstoqueFabrica, ListaDosTiposMarcadosComContagemIgualAoEstoque) {
    TListaContagem l = carrega(true, false, true);
    // FABRICADA has no stock and is still listed, since a count may find some. Each count starts
    // equal to the stock, so a product nobody touches produces no difference.
    EXPECT_EQ(linhas(l.Todas()), (QStringList{QStringLiteral("I|MILHO|1000|1000"), QStringLiteral("I|SOJA|500|500"),
                                               QStringLiteral("R|FABRICADA|0|0"), QStringLiteral("R|PRONTA|200|200")}));
    l.SetFiltro(true);
    EXPECT_EQ(l.NumLinhas(), 0) << "nothing counted differently";
    EXPECT_TRUE(carrega(false, false, false).Todas().isEmpty()) << "no kind ticked: no row";
    // a group filter narrows one kind
    TListaContagem g;
    // Selector "I" with code 2 keeps the one ingredient with that code, and the two default
    // filters leave nuclei and rations unticked.
    CarregaEstoqueContagem(q, g, {true, QStringLiteral("I"), QStringLiteral("2")}, {}, {}, kDia);
    EXPECT_EQ(linhas(g.Todas()), (QStringList{QStringLiteral("I|SOJA|500|500")}));
}

TEST_F(ContagemEstoqueFabrica, FiltroDaConfirmacaoMostraSoAsDiferencasEEnderecaPelaLinhaMostrada) {
    TListaContagem l = carrega(true, false, true);
    contaProduto(l, QStringLiteral("MILHO"), 950);
    contaProduto(l, QStringLiteral("PRONTA"), 250);
    l.SetFiltro(true);
    ASSERT_EQ(l.NumLinhas(), 2);
    // With the filter on, index 1 is the second line shown. PRONTA is the fourth in the full list,
    // so an index must not be carried from one view to the other.
    EXPECT_EQ(l.Linha(1).nmProduto, QStringLiteral("PRONTA"));
    EXPECT_DOUBLE_EQ(l.Linha(1).Diferenca(), 50);
    // Sets the count through the shown index, back to the stock of 200. The difference becomes 0
    // and the view shrinks at once, so indexes after this one may shift.
    l.DefineContagem(1, 200);
    EXPECT_EQ(l.NumLinhas(), 1) << "counted back to the stock: it leaves the page";
    l.SetFiltro(false);
    // The filter hides lines and does not remove them: all four are back.
    EXPECT_EQ(l.NumLinhas(), 4);
}

struct TCasoTecla {
    // Becomes part of the test's name, where the test library accepts letters, digits and
    // underscores but no spaces.
    const char* nome;
    // A null QChar as the result means that the key is refused.
    QChar tecla, resultado;
};
class TeclaContagemCasos : public ::testing::TestWithParam<TCasoTecla> {};
TEST_P(TeclaContagemCasos, Aceita) { EXPECT_EQ(TeclaContagem(GetParam().tecla), GetParam().resultado); }
// The dot turns into the decimal comma and the backspace passes, or typing could not be corrected.
// The minus is refused, so a negative count cannot be typed.
INSTANTIATE_TEST_SUITE_P(ContagemEstoque, TeclaContagemCasos,
                         ::testing::Values(TCasoTecla{"PontoViraVirgula", QLatin1Char('.'), QLatin1Char(',')},
                                           TCasoTecla{"Virgula", QLatin1Char(','), QLatin1Char(',')},
                                           TCasoTecla{"Digito", QLatin1Char('7'), QLatin1Char('7')},
                                           TCasoTecla{"Retrocesso", QChar(8), QChar(8)}, TCasoTecla{"Letra", QLatin1Char('a'), QChar()},
                                           TCasoTecla{"Menos", QLatin1Char('-'), QChar()}, TCasoTecla{"Espaco", QLatin1Char(' '), QChar()}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST(ContagemEstoque, ValorDaCelulaVaziaEZeroEAVirgulaSeparaDecimais) {
    EXPECT_DOUBLE_EQ(ValorContagem({}), 0);
    EXPECT_DOUBLE_EQ(ValorContagem(QStringLiteral("  ")), 0);
    EXPECT_DOUBLE_EQ(ValorContagem(QStringLiteral("950,5")), 950.5);
    // The dot groups thousands and the comma starts the decimals, so "1.250,25" is 1250.25 and not
    // 1.25.
    EXPECT_DOUBLE_EQ(ValorContagem(QStringLiteral("1.250,25")), 1250.25);
}

TEST_F(ContagemEstoqueFabrica, GravaUmAcertoComUmLancamentoPorDiferencaEOEstoqueFicaOContado) {
    TListaContagem l = carrega(true, false, true);
    contaProduto(l, QStringLiteral("MILHO"), 950);
    // SOJA is counted at exactly its stock of 500, a product checked and found right, and must not
    // produce an entry.
    contaProduto(l, QStringLiteral("SOJA"), 500);
    contaProduto(l, QStringLiteral("PRONTA"), 250);
    l.SetFiltro(true);
    {
        TEscopoTransacao t(r.Conexao());
        // The filter is on, but the whole list is handed over; leaving out the equal lines is the
        // work of the save.
        grava(QLatin1Char('I'), QStringLiteral("7"), l);
        t.Commit();
    }
    // The empty employee is stored as NULL and not as an empty code.
    EXPECT_EQ(conta(QStringLiteral("efabAcertoEstoque WHERE cdAcertoEstoque = 7 AND cdEmpresa = 1 AND dtAcerto = '2025-03-10' AND "
                                   "cdFuncionario IS NULL")),
              1);
    // Two differences give two entries: 950 - 1000 = -50 with type 0, and 250 - 200 = 50 with type
    // 1.
    EXPECT_EQ(lancamentos(QStringLiteral("7")), (QStringList{QStringLiteral("I|1|-50|0"), QStringLiteral("R|1|50|1")}));
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE cdAcertoEstoque = 7 AND dtLancamento = '2025-03-10' AND cdEmpresa = 1")), 1);
    EXPECT_DOUBLE_EQ(estoque("I", 1), 950);
    EXPECT_DOUBLE_EQ(estoque("R", kPronta), 250);
    // a count of 0 takes the whole stock out
    TListaContagem z = carrega(true, false, false);
    // Zero is a count like any other and not a sign of "not counted": 0 - 500 = -500.
    contaProduto(z, QStringLiteral("SOJA"), 0);
    grava(QLatin1Char('I'), QStringLiteral("8"), z);
    EXPECT_EQ(lancamentos(QStringLiteral("8")), (QStringList{QStringLiteral("I|2|-500|0")}));
}

TEST_F(ContagemEstoqueFabrica, AlteracaoReescreveSobOMesmoCodigoComChavesNovasEExclusaoLevaOsLancamentos) {
    TListaContagem l = carrega(true, false, true);
    contaProduto(l, QStringLiteral("MILHO"), 950);
    contaProduto(l, QStringLiteral("PRONTA"), 250);
    grava(QLatin1Char('I'), QStringLiteral("7"), l);
    // Ends in an open comparison, and the entry key is appended when it is used.
    const QString chaves = QStringLiteral("efabLancamentoIngrediente WHERE cdAcertoEstoque = 7 AND cdLancamentoIngrediente = ");
    // MILHO is the one ingredient that differs, so the count has a single ingredient entry and
    // this reads its key.
    const int antiga = valor(QStringLiteral("SELECT cdLancamentoIngrediente FROM efabLancamentoIngrediente WHERE cdAcertoEstoque = 7")).toInt();
    // the stored count comes back with the stock before it and the count
    TContagemEstoque c = CarregaContagemEstoque(q, QStringLiteral("7"));
    EXPECT_EQ(c.data, kDia);
    // The stock has to be the 1000 from before the count. Had the stored adjustment been included,
    // it would show 950, and the new difference would be measured from the wrong base.
    EXPECT_EQ(linhas(c.itens), (QStringList{QStringLiteral("I|MILHO|1000|950"), QStringLiteral("R|PRONTA|200|250")}));
    TListaContagem a;
    for (const TItemContagem& i : c.itens) a.Adiciona(i);
    contaProduto(a, QStringLiteral("MILHO"), 900);
    {
        TEscopoTransacao t(r.Conexao());
        grava(QLatin1Char('A'), QStringLiteral("7"), a, QStringLiteral("901"));
        t.Commit();
    }
    EXPECT_EQ(conta(QStringLiteral("efabAcertoEstoque WHERE cdAcertoEstoque = 7 AND cdFuncionario = 901")), 1);
    // The entry of MILHO is now 900 - 1000 = -100 in place of the -50, not in addition to it;
    // PRONTA was not touched and is written again as it was.
    EXPECT_EQ(lancamentos(QStringLiteral("7")), (QStringList{QStringLiteral("I|1|-100|0"), QStringLiteral("R|1|50|1")}));
    EXPECT_EQ(conta(chaves + QString::number(antiga)), 0) << "a new entry key";
    EXPECT_DOUBLE_EQ(estoque("I", 1), 900);
    {
        TEscopoTransacao t(r.Conexao());
        ExcluiContagemEstoque(q, QStringLiteral("7"), true);
        t.Commit();
    }
    EXPECT_EQ(conta(QStringLiteral("efabAcertoEstoque WHERE cdAcertoEstoque = 7")), 0);
    EXPECT_TRUE(lancamentos(QStringLiteral("7")).isEmpty());
    // With its entries gone the count has no effect left, and both stocks return to the values
    // from before it.
    EXPECT_DOUBLE_EQ(estoque("I", 1), 1000);
    EXPECT_DOUBLE_EQ(estoque("R", kPronta), 200);
}

TEST_F(ContagemEstoqueFabrica, FalhaNoMeioNaoDeixaMetadeDoAcerto) {
    TListaContagem l = carrega(true, false, true);
    contaProduto(l, QStringLiteral("MILHO"), 950);
    TContagemEstoque c;
    c.cdAcertoEstoque = QStringLiteral("7");
    c.data = kDia;
    c.itens = l.Todas();
    c.itens[0].tipo = QStringLiteral("X");  // a kind no table answers to
    // A count of 1 against a stock of 1000 keeps the line a difference. An equal line writes no
    // entry, so the unknown kind would never be reached.
    c.itens[0].contagem = 1;
    EXPECT_THROW(
        {
            TEscopoTransacao t(r.Conexao());
            GravaContagemEstoque(q, QLatin1Char('I'), c);
            t.Commit();
        },
        EvdErro);
    // The error skips the Commit, so the scope closes by undoing its writes and no header of count
    // 7 remains without its entries.
    EXPECT_EQ(conta(QStringLiteral("efabAcertoEstoque WHERE cdAcertoEstoque = 7")), 0);
}

}  // namespace
