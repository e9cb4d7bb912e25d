// Stock counts: the adjustments of the farm, the stock at each count and the counted products
// with the stock before the count, the count and the difference.
#include "FabricaModuloTeste.h"

#include "core/db/TabelasTemp.h"

namespace {

// Each test starts with two counts, 1 of farm 1 and 2 of farm 2. The adjustments belong to count 1
// through cdAcertoEstoque, and their signed quantity is the count less the stock before it.
class AcertoEstoqueFabrica : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        // The base SetUp comes first, because the inserts below use its connection and adjust
        // products it already holds.
        TTesteFabricaRacao::SetUp();
        // 01/02/2024: MILHO counted at 950 (stock 1000, unit cost 1), NUCLEO A at 5100 (stock 5000)
        r.Executa(QStringLiteral("INSERT INTO efabAcertoEstoque (cdAcertoEstoque, cdEmpresa, dtAcerto, cdFuncionario) VALUES (1, 1, '2024-02-01', NULL)"));
        // The row stores the difference and not the counted value: 950 - 1000 = -50. Here type '0'
        // goes with stock taken out.
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                                 "flTipoLancamento, qtIngrediente, vlCustoAtual, cdAcertoEstoque) VALUES (201, 1, 1, '2024-02-01', '0', -50, 1, 1)"));
        // The surplus is 5100 - 5000 = 100, under type '1'. With the -50 above, the tests have one
        // adjustment of each sign.
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoNucleo (cdLancamentoNucleo, cdEmpresa, cdNucleo, dtLancamento, "
                                 "flTipoLancamento, qtNucleo, vlCustoAtual, cdAcertoEstoque) VALUES (201, 1, 1, '2024-02-01', '1', 100, 3, 1)"));
        // another farm's count of the same day is not this farm's
        r.Executa(QStringLiteral("INSERT INTO efabAcertoEstoque (cdAcertoEstoque, cdEmpresa, dtAcerto, cdFuncionario) VALUES (2, 2, '2024-02-01', NULL)"));
    }
    // Narrows the long parameter list to the count, the order and the three kinds. The last
    // argument stays false so that inactive products are listed too; the tests that want the
    // active ones alone call the query directly with true.
    void seleciona(const QString& acerto, const QString& ordem, bool i = true, bool n = true, bool rac = true) {
        fabSQLFirebird.SelecionaItensAcertoEstoque(q, acerto, {}, {}, {}, {}, {}, {}, {}, {}, ordem, i, n, rac, false);
    }
    // Turns the open result into "kind|product|count|stock|difference" lines in result order, so
    // one comparison checks both values and sorting. Names are trimmed, which keeps column padding
    // out of the expected text.
    QStringList linhas() {
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(q.FieldByName(QStringLiteral("tipo")).AsString().trimmed(), q.FieldByName(QStringLiteral("nmProduto")).AsString().trimmed())
                     .arg(q.FieldByName(QStringLiteral("Contagem")).AsFloat())
                     .arg(q.FieldByName(QStringLiteral("Estoque")).AsFloat())
                     .arg(q.FieldByName(QStringLiteral("qtDiferenca")).AsFloat());
        return l;
    }
    // The balance lives in a temporary table whose real name has to be asked for; the tests append
    // a WHERE to it and pass it to conta.
    QString saldo() { return RetornaTabelaTemp(QStringLiteral("SaldoAcertoEstoque")); }
};

TEST_F(AcertoEstoqueFabrica, AcertosDaGranjaAtualDoMaisRecente) {
    r.Executa(QStringLiteral("INSERT INTO efabAcertoEstoque (cdAcertoEstoque, cdEmpresa, dtAcerto, cdFuncionario) VALUES (3, 1, '2024-03-01', NULL)"));
    fabSQLFirebird.SelecionaAcertosEstoque(q, {}, {}, {});
    QList<int> codigos;
    for (q.First(); !q.Eof(); q.Next()) codigos << int(q.FieldByName(QStringLiteral("cdAcertoEstoque")).AsInteger());
    EXPECT_EQ(codigos, (QList<int>{3, 1}));
    // 15/02 lies between the counts of 01/02 and 01/03, so the date limit leaves one of the two.
    fabSQLFirebird.SelecionaAcertosEstoque(q, {}, QDate(2024, 2, 15), {});
    EXPECT_EQ(q.RecordCount(), 1);
    fabSQLFirebird.SelecionaAcertosEstoque(q, QStringLiteral("77"), {}, {});
    EXPECT_TRUE(q.IsEmpty());
}

TEST_F(AcertoEstoqueFabrica, IngredienteContadoMostraContagemEstoqueEDiferencaValorizada) {
    // The balance table is filled before the items are selected, as in the other tests that list
    // items; the stock shown depends on this order.
    fabSQLFirebird.AtualizaSaldoAcertoEstoque(q, true, true, true);
    seleciona(QStringLiteral("1"), {});
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("I|MILHO|950|1000|-50"), QStringLiteral("N|NUCLEO A|5100|5000|100")}));
    q.First();
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("vlCustoAtual")).AsFloat(), 1);
    // The total keeps the sign of the difference: -50 at unit cost 1 gives -50, a loss.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("vlCustoTotal")).AsFloat(), -50);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmGrupo")).AsString().trimmed(), QStringLiteral("MACROINGREDIENTES"));
    // a product by its selector, a group, the kinds asked
    fabSQLFirebird.SelecionaItensAcertoEstoque(q, {}, {}, {}, QStringLiteral("G"), {}, {}, QStringLiteral("2"), {}, {}, {}, true, false,
                                               false, false);
    EXPECT_TRUE(q.IsEmpty()) << "MILHO is of group 1";
    // The selector is still "G", but the text "NULL" in place of a code switches the group filter
    // off, so MILHO of group 1 comes back.
    fabSQLFirebird.SelecionaItensAcertoEstoque(q, {}, {}, {}, QStringLiteral("G"), {}, {}, QStringLiteral("NULL"), {}, {}, {}, true, false,
                                               false, false);
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("I|MILHO|950|1000|-50")})) << "no selector: every group";
    // Selector "P" reads the code as a product. The last argument asks for active products, and
    // MILHO still is one at this point.
    fabSQLFirebird.SelecionaItensAcertoEstoque(q, {}, {}, {}, QStringLiteral("P"), {}, {}, QStringLiteral("1"), {}, {}, {}, true, false,
                                               false, true);
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("I|MILHO|950|1000|-50")}));
    r.Executa(QStringLiteral("UPDATE efabTipoIngrediente SET flSituacao = 'I' WHERE cdIngrediente = 1"));
    // Count 1 still holds the MILHO adjustment, yet the row disappears because the active filter
    // looks at the product's present status and not at its status on the count date.
    fabSQLFirebird.SelecionaItensAcertoEstoque(q, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, true, true, false, true);
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("N|NUCLEO A|5100|5000|100")})) << "the active ones only";
}

TEST_F(AcertoEstoqueFabrica, AcertoMenosUmAbreListaVaziaComTodasAsColunasESemTipoFicaFechada) {
    fabSQLFirebird.AtualizaSaldoAcertoEstoque(q, true, true, true);
    // No count has code -1, but the query is still opened, which gives the caller a list with its
    // columns and no rows.
    seleciona(QStringLiteral("-1"), {});
    ASSERT_TRUE(q.Active());
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(colunas(q), (QStringList{"TIPO", "DTACERTO", "CDFUNCIONARIO", "CDPRODUTO", "NMPRODUTO", "NMGRUPO", "QTDIFERENCA", "ESTOQUE",
                                       "CONTAGEM", "FLSITUACAO", "VLCUSTOATUAL", "VLCUSTOTOTAL"}));
    // The query is open from the call before, so this also shows that asking for no kind closes it
    // and clears its SQL instead of leaving the earlier list in place.
    seleciona(QStringLiteral("1"), {}, false, false, false);
    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(q.SQL().isEmpty());
}

TEST_F(AcertoEstoqueFabrica, OrdemDoChamadorDaDiferencaOuDoEstoque) {
    fabSQLFirebird.AtualizaSaldoAcertoEstoque(q, true, true, false);
    // Pairs the order text a caller passes with the text that must be found in the resulting SQL.
    struct TCaso {
        const char* ordem;
        const char* trecho;
    };
    // A full ORDER BY of known columns is kept, with its keyword put in upper case. A capital D
    // sorts by difference; "d" and the empty text both fall back to sorting by stock, so the
    // letter is case sensitive.
    for (const TCaso& c : {TCaso{"ORDER BY nmProduto, dtAcerto, Estoque", "ORDER BY nmProduto, dtAcerto, Estoque"},
                           TCaso{"d", " ORDER BY Tipo, dtAcerto, Estoque, nmProduto "},
                           TCaso{"", " ORDER BY Tipo, dtAcerto, Estoque, nmProduto "},
                           TCaso{"D", " ORDER BY Tipo, dtAcerto, Diferenca, nmProduto "},
                           TCaso{"order by qtDiferenca DESC", "ORDER BY qtDiferenca DESC"}}) {
        SCOPED_TRACE(c.ordem);
        seleciona(QStringLiteral("1"), QLatin1String(c.ordem));
        EXPECT_TRUE(RetornaTextoSQL(q).contains(QLatin1String(c.trecho))) << RetornaTextoSQL(q).toStdString();
        // Sorting must not change which rows come: MILHO and NUCLEO A are listed in each case.
        EXPECT_EQ(q.RecordCount(), 2);
    }
    // The text check alone would not show that the order is applied: descending, 100 comes before
    // -50, so NUCLEO A leads.
    seleciona(QStringLiteral("1"), QStringLiteral("ORDER BY qtDiferenca DESC"));
    EXPECT_EQ(linhas().value(0), QStringLiteral("N|NUCLEO A|5100|5000|100"));
    // The order text becomes part of the statement, so anything beyond a list of known columns
    // raises EvdErro: an unknown column, a second statement, words before ORDER BY, and a
    // subselect.
    for (const char* ordem : {"ORDER BY Senha", "ORDER BY nmProduto; DELETE FROM efabAcertoEstoque", "x ORDER BY nmProduto",
                              "ORDER BY (SELECT 1 FROM RDB$DATABASE)"}) {
        SCOPED_TRACE(ordem);
        EXPECT_THROW(seleciona(QStringLiteral("1"), QLatin1String(ordem)), EvdErro);
    }
}

TEST_F(AcertoEstoqueFabrica, SaldoSoDosTiposPedidos) {
    fabSQLFirebird.AtualizaSaldoAcertoEstoque(q, true, false, false);
    // Each kind asked is passed to the procedure as its letter and each one left out as an empty
    // text.
    EXPECT_TRUE(RetornaTextoSQL(q).contains(QStringLiteral("from SP_SaldoAcertoEstoque(1,'I','','')"))) << RetornaTextoSQL(q).toStdString();
    // Equal counts with and without the filter mean that no row of another kind was written.
    EXPECT_EQ(conta(saldo()), conta(saldo() + QStringLiteral(" WHERE tipo = 'I'")));
    // The balance on the count date already includes the adjustment, 1000 - 50 = 950, whereas the
    // item list shows the 1000 from before it.
    EXPECT_EQ(conta(saldo() + QStringLiteral(" WHERE tipo = 'I' AND cdProduto = 1 AND dtAcerto = '2024-02-01' AND estoque = 950")), 1);
    fabSQLFirebird.AtualizaSaldoAcertoEstoque(q, false, true, true);
    EXPECT_EQ(conta(saldo() + QStringLiteral(" WHERE tipo = 'I'")), 0) << "refilled, not added to";
    EXPECT_GT(conta(saldo() + QStringLiteral(" WHERE tipo = 'N'")), 0);
    EXPECT_GT(conta(saldo() + QStringLiteral(" WHERE tipo = 'R'")), 0);
    // no kind: the table stays as it was
    fabSQLFirebird.AtualizaSaldoAcertoEstoque(q, false, false, false);
    EXPECT_GT(conta(saldo()), 0);
}

}  // namespace
