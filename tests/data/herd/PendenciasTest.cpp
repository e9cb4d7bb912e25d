// Pending finance items and note detail on the herd fixture, farm 1: which kinds each option
// lists, the records taken out of the list, the entity rules, the fill numbers, the cut of
// long translations, and the item lines of one note.
#include "TesteRebanhoBase.h"

#include "core/db/TabelasTemp.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"

#include <QMap>

namespace {

// Checks the pending list and the note detail by inserting rows through r, calling mrSQLFirebird
// to fill a temporary table, and reading the result from q or straight from that table. SetUp
// links the rows it inherits to a note, so what the tests then find pending comes from what they
// insert themselves. The helpers leave cdNota unset, or take it as a parameter, and preenche must
// run before linhas, because linhas only walks whatever list q has open.
class Pendencias : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        // The fixture's own animals and movements count as linked to a note.
        for (const char* t : {"emrMatriz", "emrReprodutor", "emrVenda", "emrMovAnimais"})
            r.Executa(QStringLiteral("UPDATE %1 SET cdNota = 999").arg(QLatin1String(t)));
        // Entity 901 is the one that tests link to by code, and its name is read back from the
        // note detail.
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (901, 'AGROPECUÁRIA SUL')"));
        // flTipo separates the two products: V is shown as "Vacina" and M as "Medicamento" in the
        // texts checked below.
        r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo) VALUES (9001, 'PARVOVIROSE', 'V')"));
        r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo) VALUES (9002, 'AMOXICILINA', 'M')"));
        r.Executa(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial) VALUES (9001, 'SERINGA')"));
    }
    void TearDown() override {
        // The hook outlives the test that installs it, so it is cleared here. TearDown also runs
        // after a failed ASSERT has left the test body early, so a translation cannot leak into
        // the next test.
        DefineGanchoTraducao(nullptr);
        TTesteRebanho::TearDown();
    }
    // A sow bought on farm 1 with the given note and entity literals.
    void matriz(int cd, const QString& id, const QString& nota, const QString& entidade, const QString& data = QStringLiteral("2024-03-01")) {
        // nota and entidade go in without quotes, so a caller can pass NULL, 0 or -1 as SQL
        // literals, while id and data are quoted. The second arg call fills %2 to %5 in its own
        // order, with data ahead of nota, unlike the parameter list.
        r.Executa(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, ID1, dtEntrada, cdNota, cdEntidade, flSituacao) "
                                 "VALUES (%1, 1, '%2', '%3', %4, %5, 'A')")
                      .arg(cd)
                      .arg(id, data, nota, entidade));
    }
    // tipo is C for a purchase and V for a sale. Quantity 2 at 7.5 gives the value 15 that the
    // note detail expects.
    void vacina(int cd, int vacina, const char* tipo) {
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, "
                                 "flTipoLancamento, qtVacina, vlUnitario) VALUES (%1, 1, %2, '2024-03-05', '%3', 2, 7.5)")
                      .arg(cd)
                      .arg(vacina)
                      .arg(QLatin1String(tipo)));
    }
    void material(int cd, const char* tipo) {
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                                 "flTipoLancamento, qtMaterial, vlUnitario) VALUES (%1, 1, 9001, '2024-03-06', '%2', 10, 1)")
                      .arg(cd)
                      .arg(QLatin1String(tipo)));
    }
    // "Opcao:Codigo" of the open list, ordered.
    QStringList linhas() {
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << q.FieldByName(QStringLiteral("Opcao")).AsString() + QLatin1Char(':') + q.FieldByName(QStringLiteral("Codigo")).AsString();
        // The sort is by text, not by number: "11:601" comes before "1:501" because the digit 1
        // sorts below the colon. Expected lists must be written in that order. The loop leaves q
        // past its last row, so tests that read a field afterwards do so on a list of one row.
        l.sort();
        return l;
    }
    int preenche(int opcao, bool fora = false) {
        // Both dates are null, so no period is applied. The return value is the number of this
        // fill, and fora also brings in the records taken out of the list.
        return mrSQLFirebird.PreenchePendencias(q, opcao, {}, {}, fora, QStringLiteral("Data DESC, Codigo DESC"));
    }
};

// Inserts purchases and sales side by side, then shows that the vaccine sale 602 and both material
// entries are missing under option 1 and appear only when their own option is asked for.
TEST_F(Pendencias, OpcaoUmDeixaVendasDeVacinaEMateriaisDeFora) {
    matriz(501, QStringLiteral("M501"), QStringLiteral("NULL"), QStringLiteral("NULL"));
    vacina(601, 9001, "C");
    vacina(602, 9001, "V");
    material(701, "C");
    material(702, "V");
    r.Executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente) VALUES (9001, 'MILHO')"));
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                             "flTipoLancamento, qtIngrediente) VALUES (801, 1, 9001, '2024-03-07', 'C', 1000)"));
    // No note is missing here; the pending matter is the payment type X, which yields the text
    // about registering the form of payment.
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, flTipoPagamento, vlTotalNota) "
                             "VALUES (51, 1, '77', '2024-03-02', 'X', 10)"));

    preenche(1);
    // The number before the colon is the kind of the row, not the option passed: option 1 gathers
    // kinds 1, 3, 7 and 11.
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("11:601"), QStringLiteral("1:501"), QStringLiteral("3:51"), QStringLiteral("7:801")}));
    preenche(12);
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("12:602")});
    preenche(13);
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("13:701")});
    preenche(14);
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("14:702")});

    // Texts of the rows.
    preenche(11);
    // Stops the test here if the list is empty, since the field checks below need a row.
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Identificacao")).AsString(), QStringLiteral("Vacina PARVOVIROSE"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Pendencia")).AsString(), QStringLiteral("Vincular a uma nota"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("TipoPendencia2")).AsString(), QStringLiteral("Tipo: Compra de Vacina/Medicamento"));
    preenche(3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Identificacao")).AsString(), QStringLiteral("Número da Nota: 77"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Pendencia")).AsString(), QStringLiteral("Registrar a forma de pagamento"));
}

TEST_F(Pendencias, RetiradosDaListaSoComOIndicador) {
    // A note code of -1 marks the sow as taken out of the list, while NULL on the next one leaves
    // it pending.
    matriz(501, QStringLiteral("M501"), QStringLiteral("-1"), QStringLiteral("NULL"));
    matriz(502, QStringLiteral("M502"), QStringLiteral("NULL"), QStringLiteral("NULL"));
    // A note with a negative entry is out of the list too.
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, flTipoPagamento, vlTotalNota) "
                             "VALUES (52, 1, '78', '2024-03-02', 'X', 10)"));
    // The negative key -5 is what takes note 52 out; the note row itself carries no mark.
    r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, cdNota) VALUES (-5, 1, 52)"));

    preenche(2);
    // Option 2 returns sows under kind 1, so the option and the kind differ here, unlike options 3
    // and 10 to 14, where they match.
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("1:502")});
    preenche(3);
    EXPECT_TRUE(q.IsEmpty());

    preenche(2, true);
    // Keyed by code so that the comparison doesn't depend on the order of the rows.
    QMap<QString, QString> fora;
    for (q.First(); !q.Eof(); q.Next())
        fora.insert(q.FieldByName(QStringLiteral("Codigo")).AsString(), q.FieldByName(QStringLiteral("ForaPendencia")).AsString());
    EXPECT_EQ(fora, (QMap<QString, QString>{{QStringLiteral("501"), QStringLiteral("S")}, {QStringLiteral("502"), QStringLiteral("N")}}));
    preenche(3, true);
    ASSERT_EQ(linhas(), QStringList{QStringLiteral("3:52")});
    EXPECT_EQ(q.FieldByName(QStringLiteral("ForaPendencia")).AsString(), QStringLiteral("S"));
}

TEST_F(Pendencias, EntidadeZeroNuncaSemEntidadeSim) {
    matriz(501, QStringLiteral("M501"), QStringLiteral("NULL"), QStringLiteral("0"));
    matriz(502, QStringLiteral("M502"), QStringLiteral("NULL"), QStringLiteral("NULL"));
    matriz(503, QStringLiteral("M503"), QStringLiteral("NULL"), QStringLiteral("901"));
    // Asked with the records taken out included, so 501 is missing because of its entity 0 and not
    // because it was withdrawn. NULL and a real entity are both listed.
    preenche(2, true);
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1:502"), QStringLiteral("1:503")}));
}

TEST_F(Pendencias, NumerosDePreenchimentoEOpcaoZero) {
    matriz(501, QStringLiteral("M501"), QStringLiteral("NULL"), QStringLiteral("NULL"));
    const int n = preenche(2);
    // Each fill takes the next number, even when the option changes.
    EXPECT_EQ(preenche(1), n + 1);
    const QString tabela = RetornaTabelaTemp(QStringLiteral("Pendencias"));
    // A second query on the same connection reads the table without disturbing the list open in q.
    TvdQuery c(&r.Conexao());
    c.SQL() << QStringLiteral("SELECT DISTINCT cdEmUso FROM ") + tabela;
    c.Open();
    // A single distinct number means that the rows of fill n were removed before those of n + 1
    // went in.
    ASSERT_EQ(c.RecordCount(), 1);
    EXPECT_EQ(c.Fields(0).AsInteger(), n + 1);

    // Option 0 matches no kind: it empties the table but still leaves q open, so callers can read
    // it without a special case.
    preenche(0);
    EXPECT_TRUE(q.Active());
    EXPECT_TRUE(q.IsEmpty());
    c.Close();
    // The stream operator appends to the statement, so the old text has to go before the new one
    // is added.
    c.SQL().clear();
    c.SQL() << QStringLiteral("SELECT COUNT(*) FROM ") + tabela;
    c.Open();
    EXPECT_EQ(c.Fields(0).AsInteger(), 0);
}

TEST_F(Pendencias, PeriodoEOrdemVerificada) {
    matriz(501, QStringLiteral("M501"), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("2024-01-10"));
    matriz(502, QStringLiteral("M502"), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("2024-02-10"));
    // Called directly because preenche passes no dates. The entry of 10 January falls before the
    // period and that of 10 February inside it.
    mrSQLFirebird.PreenchePendencias(q, 2, QDate(2024, 2, 1), QDate(2024, 2, 28), false, QStringLiteral("Data DESC, Codigo DESC"));
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("1:502")});
    // The order text is checked before use, and one that carries a second statement raises
    // EvdErro.
    EXPECT_THROW(mrSQLFirebird.PreenchePendencias(q, 2, {}, {}, false, QStringLiteral("Data; DELETE FROM emrMatriz")), EvdErro);
}

TEST_F(Pendencias, TraducaoLongaCortadaNaColuna) {
    vacina(601, 9001, "C");
    // Other texts leave resultado untouched. The hook is set before the fill so that the fill sees
    // it.
    DefineGanchoTraducao([](const QString& texto, const QString&, QString& resultado) {
        if (texto == QLatin1String("Compra de Vacina/Medicamento")) resultado = QStringLiteral("Adquisición de vacunas o medicamentos veterinarios");
    });
    preenche(11);
    ASSERT_EQ(linhas(), QStringList{QStringLiteral("11:601")});
    // The translation has 50 characters and the column keeps the first 30. The cut counts
    // characters, not bytes: the accented letter counts once.
    EXPECT_EQ(q.FieldByName(QStringLiteral("TipoPendencia")).AsString(), QStringLiteral("Adquisición de vacunas o medic"));
}

TEST_F(Pendencias, DetalhamentoDeUmaNota) {
    // The current total 110 against the original 100 gives the adjustment checked below: 10 / 100
    // = 10%, shown as interest.
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, flTipoNota, vlTotalNota, vlTotalAtual, cdEntidade) "
                             "VALUES (60, 1, '900', '2024-03-01', 'S', 100, 110, 901)"));
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, flTipoNota, vlTotalNota) "
                             "VALUES (61, 1, '901', '2024-03-01', 'S', 50)"));
    matriz(501, QStringLiteral("M501"), QStringLiteral("60"), QStringLiteral("901"));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET vlCompra = 800 WHERE cdMatriz = 501"));
    vacina(601, 9001, "C");
    vacina(602, 9002, "C");
    // There is no WHERE, so every entry in the table moves to note 60. A further vacina call above
    // would add a line and break the count of four.
    r.Executa(QStringLiteral("UPDATE emrLancamentoVacina SET cdNota = 60"));
    // MAX picks an existing account, so the test needs no fixed account code.
    r.Executa(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) "
                             "SELECT 1, 1, 60, MAX(cdConta), 40 FROM evdConta"));
    r.Executa(QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdLote, cdFase, dtMovimentacao, flTipo, "
                             "qtAnimais, qtAnimaisPosAbate, Valor, cdNota) VALUES (9701, 1, NULL, 4, '2024-03-01', 'V', 0, 0, 300, 61)"));

    mrSQLFirebird.GeraDetalhamentoNotas(q, {}, QStringLiteral("60"), -1, -1);
    QStringList itens;
    QString ajuste;
    for (q.First(); !q.Eof(); q.Next()) {
        itens << q.FieldByName(QStringLiteral("Ordem")).AsString() + QLatin1Char('|') + q.FieldByName(QStringLiteral("Descricao")).AsString() +
                     QLatin1Char('|') + q.FieldByName(QStringLiteral("Valor")).AsString() + QLatin1Char('|') +
                     q.FieldByName(QStringLiteral("Quantidade")).AsString();
        EXPECT_EQ(q.FieldByName(QStringLiteral("cdNota")).AsInteger(), 60);
        // Overwritten on each pass, so the value checked after the loop is the one on the last
        // line.
        ajuste = q.FieldByName(QStringLiteral("DividaKg")).AsString();
    }
    ASSERT_EQ(itens.size(), 4) << itens.join(QLatin1Char(';')).toStdString();
    EXPECT_TRUE(itens.contains(QStringLiteral("1|Brinco M501|800|1"))) << itens.join(QLatin1Char(';')).toStdString();
    // The value is 2 x 7.5 = 15. Entries show their quantity with a decimal comma, while the sow
    // counts as a plain 1.
    EXPECT_TRUE(itens.contains(QStringLiteral("8|Vacina PARVOVIROSE|15|2,0")));
    EXPECT_TRUE(itens.contains(QStringLiteral("9|Medicamento AMOXICILINA|15|2,0")));
    // Found by its empty description and value 40, since the number at its start depends on which
    // account MAX picked.
    EXPECT_EQ(itens.filter(QStringLiteral("||40|")).size(), 1) << itens.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(ajuste, QStringLiteral("+ 10,00% (Juros)"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmEntidade")).AsString(), QStringLiteral("AGROPECUÁRIA SUL"));

    // A lot movement with no animals before or after slaughter: full value, quantity 0.
    mrSQLFirebird.GeraDetalhamentoNotas(q, {}, QStringLiteral("61"), -1, -1);
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 6);
    // With both animal counts at 0 there is nothing to divide by, so the unit value is the whole
    // 300.
    EXPECT_EQ(q.FieldByName(QStringLiteral("ValorUnitario")).AsString(), QStringLiteral("300,00"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Quantidade")).AsString(), QStringLiteral("0"));
    // Note 61 was inserted without a current total, so no adjustment is shown.
    EXPECT_EQ(q.FieldByName(QStringLiteral("DividaKg")).AsString(), QString());
}

TEST_F(Pendencias, FiltroDeContaSoListaMateriaisELinhasDaConta) {
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, flTipoNota, vlTotalNota) "
                             "VALUES (60, 1, '900', '2024-03-01', 'S', 100)"));
    matriz(501, QStringLiteral("M501"), QStringLiteral("60"), QStringLiteral("NULL"));
    r.Executa(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) "
                             "SELECT 1, 1, 60, MAX(cdConta), 40 FROM evdConta"));
    // Uses the same MAX as the insert above, so it names the account that the line was booked on.
    const QString conta = [&] {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT MAX(cdConta) FROM evdConta");
        c.Open();
        return c.Fields(0).AsString();
    }();
    mrSQLFirebird.GeraDetalhamentoNota(q, {}, -1, -1, conta, {});
    TvdQuery c(&r.Conexao());
    c.SQL() << QStringLiteral("SELECT Ordem FROM ") + RetornaTabelaTemp(QStringLiteral("DetalhamentoNota"));
    c.Open();
    QStringList ordens;
    for (c.First(); !c.Eof(); c.Next()) ordens << c.Fields(0).AsString();
    // The sow on note 60 is left out by the account filter, and the one line that remains carries
    // the account code as its Ordem.
    EXPECT_EQ(ordens, QStringList{conta});
    EXPECT_THROW(mrSQLFirebird.GeraDetalhamentoNota(q, {}, -1, -1, QStringLiteral("1 OR 1=1"), {}), EvdErro);
}

TEST_F(Pendencias, NotaDeTotalZeroNaoMostraAjuste) {
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, flTipoNota, vlTotalNota, vlTotalAtual) "
                             "VALUES (62, 1, '902', '2024-03-01', 'S', 0, 50)"));
    // A percentage of a total of 0 would divide 50 by 0, so both texts stay blank. The note still
    // gives a row although it has no items.
    mrSQLFirebird.GeraDetalhamentoNotas(q, {}, QStringLiteral("62"), -1, -1);
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName(QStringLiteral("DividaKg")).AsString(), QString());
    EXPECT_EQ(q.FieldByName(QStringLiteral("lbValorPago")).AsString(), QString());
}

TEST_F(Pendencias, FiltroDeUmTipoListaSeusItensAoLadoDosDaConta) {
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, flTipoNota, vlTotalNota) "
                             "VALUES (63, 1, '903', '2024-03-01', 'E', 900)"));
    // The sow has no purchase note of its own, so only the sale 7001 ties it to note 63.
    matriz(502, QStringLiteral("M502"), QStringLiteral("NULL"), QStringLiteral("NULL"));
    r.Executa(QStringLiteral("INSERT INTO emrVenda (cdVenda, cdMatriz, dtVenda, flAnimal, Valor, cdNota, cdEmpresa) "
                             "VALUES (7001, 502, '2024-03-01', 'M', 900, 63, 1)"));
    matriz(503, QStringLiteral("M503"), QStringLiteral("63"), QStringLiteral("NULL"));  // a purchase on the same note
    // Filter 4 selects the sow sale. The purchase of 503 on the same note would come out as Ordem
    // 1, as in the full detail, and must not appear.
    mrSQLFirebird.GeraDetalhamentoNota(q, {}, -1, -1, QStringLiteral("4"), {});
    TvdQuery c(&r.Conexao());
    c.SQL() << QStringLiteral("SELECT Ordem, Descricao FROM ") + RetornaTabelaTemp(QStringLiteral("DetalhamentoNota"));
    c.Open();
    // This local list hides the fixture method of the same name for the rest of the test.
    QStringList linhas;
    for (c.First(); !c.Eof(); c.Next()) linhas << c.Fields(0).AsString() + QLatin1Char('|') + c.Fields(1).AsString();
    EXPECT_EQ(linhas, QStringList{QStringLiteral("4|Brinco M502")});
}

TEST_F(Pendencias, MovimentosDasTabelasAntigasDeEstoque) {
    // These tables don't exist in every database, so the test is skipped rather than failed when
    // either is absent.
    if (!mrSQLFirebird.ExisteTabela(q, QStringLiteral("efarMovRacao")) || !mrSQLFirebird.ExisteTabela(q, QStringLiteral("efarMovProduto")))
        GTEST_SKIP() << "database without the legacy stock tables";
    r.Executa(QStringLiteral("INSERT INTO efarProduto (cdProduto, nmProduto) VALUES (1, 'CAL')"));
    // The quantity is stored as -4 but must be reported as 4, giving a total of 4 x 2.5 = 10.
    r.Executa(QStringLiteral("INSERT INTO efarMovProduto (cdMovProduto, dtMovProduto, flMovProduto, qtMovProduto, vlUnitario, cdEntidade, "
                             "cdProduto) VALUES (31, '2024-04-01', 'C', -4, 2.5, 901, 1)"));
    mrSQLFirebird.RetornaMovimentoProduto(q, QStringLiteral("31"));
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Qtde")).AsFloat(), 4);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ValorTotal")).AsFloat(), 10);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmProduto")).AsString(), QStringLiteral("CAL"));

    // A feed sale to farm 2, received there by lot 77 in phase 4.
    r.Executa(QStringLiteral("INSERT INTO emrRacao (cdRacao, nmRacao) VALUES (1, 'INICIAL')"));
    r.Executa(QStringLiteral("INSERT INTO efarMovRacao (cdMovRacao, dtMovRacao, flMovRacao, qtMovRacao, vlUnitario, cdEmpresa, cdRacao, "
                             "cdEntidade) VALUES (41, '2024-04-02', 'V', -100, 1.5, 1, 1, 901)"));
    // cdOrigem 41 ties this receipt to the sale. The destination is found along that chain: sale
    // 41, receipt 42, then the feed entry that names movement 42 and holds lot 77 and phase 4.
    r.Executa(QStringLiteral("INSERT INTO efarMovRacao (cdMovRacao, dtMovRacao, flMovRacao, qtMovRacao, cdEmpresa, cdRacao, cdOrigem) "
                             "VALUES (42, '2024-04-02', 'C', 100, 2, 1, 41)"));
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoRacao (cdLancamentoRacao, cdRacao, cdFase, cdLote, cdMovRacao) VALUES (1, 1, 4, 77, 42)"));
    // The type is passed as an SQL literal with its quotes, and the total is 100 x 1.5 = 150
    // despite the negative stored quantity. Text after the literal raises EvdErro, as checked
    // below.
    mrSQLFirebird.RetornaMovimentoRacaoFarmacia(q, QStringLiteral("41"), QStringLiteral("'V'"));
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName(QStringLiteral("ValorTotal")).AsFloat(), 150);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdLoteDestino")).AsInteger(), 77);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdFaseDestino")).AsInteger(), 4);
    EXPECT_THROW(mrSQLFirebird.RetornaMovimentoRacaoFarmacia(q, QStringLiteral("41"), QStringLiteral("'V' OR 1=1")), EvdErro);

    // The sale is pending as kind 10.
    preenche(10);
    // Only the sale is listed; the receipt 42 is a purchase on farm 2 and stays out.
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("10:41")});
    EXPECT_EQ(q.FieldByName(QStringLiteral("Identificacao")).AsString(), QStringLiteral("Ração INICIAL"));
}

}  // namespace
