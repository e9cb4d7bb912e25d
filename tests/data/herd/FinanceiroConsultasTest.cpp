// The finance queries: the document label, debts in kg, the situation against today, the note
// detail, the account tree and lists, an account's movements, the zero apportionment rows of a
// new account.
#include "TesteRebanhoBase.h"

#include "core/db/TabelasTemp.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"

#include <QMap>

namespace {

// The tests write entries with movimento(), run one finance query into the inherited q and compare
// whole columns read by porCodigo() or coluna(). Each query replaces the rows of the one before,
// so the columns are read in between. Entity 901 and note 50 come from SetUp because every entry
// names the entity and several are tied to the note.
class FinanceiroConsultas : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (901, 'Frigorífico')"));
        r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, flTipoNota, vlTotalNota) VALUES (50, 1, '123', 'S', 1000)"));
    }
    // ContextoGranja outlives the test, so the start date that one of the tests sets is cleared
    // here and does not reach the next.
    void TearDown() override {
        ContextoGranja.dtInicializacao = QDate();
        TTesteRebanho::TearDown();
    }
    // Account, value, note and weight come as SQL text so that a test can pass NULL for them. The
    // sign gives the kind, negative for an expense and positive for income, and a debt in kg has a
    // weight with a NULL value. Situation "A" is open and "F" is settled.
    void movimento(int cd, const QString& conta, const QString& valor, const QDate& data, const char* situacao,
                   const QString& nota = QStringLiteral("NULL"), const QString& peso = QStringLiteral("NULL"), int empresa = 1) {
        // Each arg() call fills the lowest marker still left, so the order of the calls matters:
        // code, account and farm take %1 to %3, and the last call fills %4 to %8 at once.
        r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdConta, cdEntidade, cdEmpresa, vlMovimento, "
                                 "PesoMovimento, dtMovimento, flSituacao, cdNota) VALUES (%1, %2, 901, %3, %4, %5, '%6', '%7', %8)")
                      .arg(cd)
                      .arg(conta)
                      .arg(empresa)
                      .arg(valor, peso, data.toString(Qt::ISODate), QLatin1String(situacao), nota));
    }
    // Column values by entry code.
    QMap<int, QString> porCodigo(const QString& chave, const QString& coluna) {
        // The map sorts by code, so a comparison does not depend on the order of the query's rows.
        // If a code came twice, the later row would replace the earlier one.
        QMap<int, QString> m;
        for (q.First(); !q.Eof(); q.Next()) {
            const TvdField f = q.FieldByName(coluna);
            // A NULL becomes "-", which keeps it apart from an empty text.
            m.insert(static_cast<int>(q.FieldByName(chave).AsInteger()), f.IsNull() ? QStringLiteral("-") : f.AsString().trimmed());
        }
        return m;
    }
    // Unlike porCodigo, this keeps the order of the rows and any repeated values. It goes back to
    // the first row on each call, so several columns can be read from one result, and it leaves q
    // at the end.
    QStringList coluna(const QString& nome) {
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) {
            const TvdField f = q.FieldByName(nome);
            l << (f.IsNull() ? QStringLiteral("-") : f.AsString().trimmed());
        }
        return l;
    }
};

TEST_F(FinanceiroConsultas, DocumentoDaNotaOuNomeDaContaEValoresSemSinal) {
    movimento(1, QStringLiteral("14"), QStringLiteral("-250"), QDate(2024, 3, 1), "F", QStringLiteral("50"));
    movimento(2, QStringLiteral("15"), QStringLiteral("-80"), QDate(2024, 3, 2), "A");
    movimento(3, QStringLiteral("15"), QStringLiteral("NULL"), QDate(2024, 3, 3), "A", QStringLiteral("NULL"), QStringLiteral("-100"));
    // An entry of farm 2: it must be missing from all the maps below.
    movimento(4, QStringLiteral("15"), QStringLiteral("-5"), QDate(2024, 3, 3), "A", QStringLiteral("NULL"), QStringLiteral("NULL"), 2);
    mrSQLFirebird.SelectMovFinanceiraNota(q, {}, {}, {}, {}, {}, {}, {}, {}, false);
    EXPECT_EQ(porCodigo(QStringLiteral("cdMovFinanceira"), QStringLiteral("TipoMovimentacao")),
              (QMap<int, QString>{{1, QStringLiteral("Nota 123")}, {2, QStringLiteral("ENERGIA ELÉTRICA")},
                                  {3, QStringLiteral("ENERGIA ELÉTRICA")}}));
    // This query gives values without their sign, -250 as 250, and the same holds for the weight
    // in DividaKg. Entry 3 has no value, so its amount stays NULL and only the weight is shown.
    EXPECT_EQ(porCodigo(QStringLiteral("cdMovFinanceira"), QStringLiteral("vlMovimento")),
              (QMap<int, QString>{{1, QStringLiteral("250")}, {2, QStringLiteral("80")}, {3, QStringLiteral("-")}}));
    EXPECT_EQ(porCodigo(QStringLiteral("cdMovFinanceira"), QStringLiteral("DividaKg")),
              (QMap<int, QString>{{1, QStringLiteral("-")}, {2, QStringLiteral("-")}, {3, QStringLiteral("100")}}));
    EXPECT_EQ(porCodigo(QStringLiteral("cdMovFinanceira"), QStringLiteral("Flag")),
              (QMap<int, QString>{{1, QStringLiteral("*")}, {2, QStringLiteral("-")}, {3, QStringLiteral("-")}}));

    // Filters: an expense in kg counts as an expense; the note; the account.
    mrSQLFirebird.SelectMovFinanceiraNota(q, QStringLiteral("15"), QDate(2024, 3, 3), QDate(2024, 3, 3), {}, QStringLiteral("901"),
                                          QStringLiteral("S"), QStringLiteral("A"), {}, false);
    EXPECT_EQ(coluna(QStringLiteral("cdMovFinanceira")), QStringList{QStringLiteral("3")});
    mrSQLFirebird.SelectMovFinanceiraNota(q, {}, {}, {}, QStringLiteral("50"), {}, {}, {}, {}, false);
    EXPECT_EQ(coluna(QStringLiteral("cdMovFinanceira")), QStringList{QStringLiteral("1")});
    // All the entries of farm 1 are expenses, the one in kg included, so asking for income leaves
    // nothing.
    mrSQLFirebird.SelectMovFinanceiraNota(q, {}, {}, {}, {}, {}, QStringLiteral("E"), {}, {}, false);
    EXPECT_TRUE(q.IsEmpty());
    // The account must be a plain code; text with a condition in it raises an error instead of
    // reaching the statement.
    EXPECT_THROW(mrSQLFirebird.SelectMovFinanceiraNota(q, QStringLiteral("1 OR 1=1"), {}, {}, {}, {}, {}, {}, {}, false), EvdErro);

    mrSQLFirebird.SelectRelMovFinanceira(q, {}, {}, {}, {}, {}, false, false, false, false, 0, 0);
    EXPECT_EQ(porCodigo(QStringLiteral("cdNota"), QStringLiteral("TipoMovimentacao")).value(50), QStringLiteral("Nota 123"));
    EXPECT_TRUE(coluna(QStringLiteral("TipoMovimentacao")).contains(QStringLiteral("ENERGIA ELÉTRICA")));
}

TEST_F(FinanceiroConsultas, DividaEmKgValoradaPeloPreco) {
    movimento(3, QStringLiteral("15"), QStringLiteral("NULL"), QDate(2024, 3, 3), "A", QStringLiteral("NULL"), QStringLiteral("-100"));
    movimento(5, QStringLiteral("1"), QStringLiteral("NULL"), QDate(2024, 3, 4), "A", QStringLiteral("NULL"), QStringLiteral("100"));
    movimento(6, QStringLiteral("1"), QStringLiteral("70"), QDate(2024, 3, 5), "F");
    // The 5.0 is the price per kg: -100 kg becomes -500 and 100 kg becomes 500, while the 70
    // already in money is left as it is. The value keeps its sign here, unlike in
    // SelectMovFinanceiraNota.
    mrSQLFirebird.SelectRelMovFinanceira(q, {}, {}, {}, {}, {}, false, false, false, false, 5.0, 3);
    EXPECT_EQ(coluna(QStringLiteral("vlMovimento")), (QStringList{QStringLiteral("-500"), QStringLiteral("500"), QStringLiteral("70")}))
        << "open before settled, income before expense within each";
    // The entry in money has an empty mark, not a NULL one, or coluna() would show "-"; its
    // DividaKg, on the other hand, is NULL.
    EXPECT_EQ(coluna(QStringLiteral("flDividaKg")), (QStringList{QStringLiteral("*"), QStringLiteral("*"), QString()}));
    EXPECT_EQ(coluna(QStringLiteral("DividaKg")), (QStringList{QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("-")}));
    // Income is judged by the weight's sign when there is no value, so entry 5 stays with entry 6
    // and the -100 kg goes.
    mrSQLFirebird.SelectRelMovFinanceira(q, {}, {}, {}, {}, QStringLiteral("E"), false, false, false, false, 5.0, 0);
    EXPECT_EQ(coluna(QStringLiteral("vlMovimento")), (QStringList{QStringLiteral("500"), QStringLiteral("70")}));
}

// Late is judged against the day of the report (today, given here), as the finance list judges
// it: the program may have been started days before.
TEST_F(FinanceiroConsultas, SituacaoContraODiaDeHoje) {
    // Sets the report's day for this test and clears it in the destructor, so it is undone even
    // when an assertion or an exception ends the test early.
    struct THoje {
        THoje() { DefineDataReferencia(QDate(2024, 6, 10)); }
        ~THoje() { DefineDataReferencia({}); }
    } hoje;
    // Nine days before the report's day: judged against this date, the entries of 05/06 and 09/06
    // would not be late.
    ContextoGranja.dtInicializacao = QDate(2024, 6, 1);
    movimento(1, QStringLiteral("15"), QStringLiteral("-10"), QDate(2024, 6, 9), "A");
    // Due on the day itself, which is not yet late; the entry of 09/06 is.
    movimento(2, QStringLiteral("15"), QStringLiteral("-20"), QDate(2024, 6, 10), "A");
    movimento(3, QStringLiteral("15"), QStringLiteral("-30"), QDate(2024, 6, 1), "F");
    movimento(4, QStringLiteral("15"), QStringLiteral("-40"), QDate(2024, 6, 5), "A");
    mrSQLFirebird.SelectRelMovFinanceira(q, {}, {}, {}, {}, {}, false, false, false, false, 0, 0);
    // The four amounts differ, so the amount serves as the key that tells the entries apart.
    QMap<QString, QString> situacao;
    for (q.First(); !q.Eof(); q.Next())
        situacao.insert(q.FieldByName(QStringLiteral("vlMovimento")).AsString(), q.FieldByName(QStringLiteral("Situacao")).AsString());
    EXPECT_EQ(situacao, (QMap<QString, QString>{{QStringLiteral("-10"), QStringLiteral("Em aberto atrasado")},
                                                {QStringLiteral("-20"), QStringLiteral("Em aberto não atrasado")},
                                                {QStringLiteral("-30"), QStringLiteral("Quitado")},
                                                {QStringLiteral("-40"), QStringLiteral("Em aberto atrasado")}}));
    struct Caso {
        const char* nome;
        bool vencidas, aVencer, quitadas;
        QStringList valores;
    };
    // The flags add up: each one lets in its own situation. With none set, as in the call above,
    // nothing is filtered, which gives the same four entries as setting all three.
    const Caso casos[] = {
        {"so atrasadas", true, false, false, {QStringLiteral("-10"), QStringLiteral("-40")}},
        {"so a vencer", false, true, false, {QStringLiteral("-20")}},
        {"quitadas e atrasadas", true, false, true, {QStringLiteral("-10"), QStringLiteral("-30"), QStringLiteral("-40")}},
        {"todas marcadas", true, true, true, {QStringLiteral("-10"), QStringLiteral("-20"), QStringLiteral("-30"), QStringLiteral("-40")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mrSQLFirebird.SelectRelMovFinanceira(q, {}, {}, {}, {}, {}, c.vencidas, c.aVencer, c.quitadas, false, 0, 2);
        QStringList v = coluna(QStringLiteral("vlMovimento"));
        // The order of the report is not what is tested here, so the values are sorted as text;
        // the lists in the cases have to be written in that same order.
        std::sort(v.begin(), v.end());
        EXPECT_EQ(v, c.valores);
    }
}

TEST_F(FinanceiroConsultas, DetalheDaNotaListaANotaPelaContaDaLinha) {
    // The note's entry has no account; the note has an account line of account 14, which the
    // note detail lists.
    movimento(1, QStringLiteral("NULL"), QStringLiteral("-250"), QDate(2024, 3, 1), "F", QStringLiteral("50"));
    // An entry on another account, which must stay out when account 14 is asked for.
    movimento(2, QStringLiteral("15"), QStringLiteral("-80"), QDate(2024, 3, 2), "F");
    r.Executa(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) VALUES (1, 1, 50, 14, 250)"));
    // The last flag turns on the note detail: the filter then looks at the note's account lines
    // and finds entry 1 through its line of account 14. Without it the filter looks at the entry's
    // own account, which is NULL, and the result is empty.
    mrSQLFirebird.SelectRelMovFinanceira(q, QStringLiteral("14"), {}, {}, {}, {}, false, false, false, true, 0, 0);
    EXPECT_EQ(coluna(QStringLiteral("TipoMovimentacao")), QStringList{QStringLiteral("Nota 123")});
    mrSQLFirebird.SelectRelMovFinanceira(q, QStringLiteral("14"), {}, {}, {}, {}, false, false, false, false, 0, 0);
    EXPECT_TRUE(q.IsEmpty());
    mrSQLFirebird.SelectMovFinanceiraNota(q, QStringLiteral("14"), {}, {}, {}, {}, {}, {}, {}, true);
    EXPECT_EQ(coluna(QStringLiteral("cdMovFinanceira")), QStringList{QStringLiteral("1")});
}

TEST_F(FinanceiroConsultas, ArvoreDeContas) {
    // Account 12 joins account 9's group: "09" sorts before "12".
    r.Executa(QStringLiteral("UPDATE evdConta SET cdGrupoConta = 4 WHERE cdConta = 12"));
    mrSQLFirebird.RetornaContasFinanceiras(q);
    // Each row is flattened to "level kind name", level 1 being the kind, 2 a group and 3 an
    // account, so the place of a row in the tree can be checked by its position in the list.
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << q.FieldByName(QStringLiteral("Identacao")).AsString() + QLatin1Char(' ') +
                      q.FieldByName(QStringLiteral("Tipo")).AsString().trimmed() + QLatin1Char(' ') +
                      q.FieldByName(QStringLiteral("Nome")).AsString().trimmed();
    ASSERT_GE(linhas.size(), 4);
    EXPECT_EQ(linhas.first(), QStringLiteral("1 E RECEITAS"));
    const int alimentacao = linhas.indexOf(QStringLiteral("2 S >>  Grupo: ALIMENTAÇÃO"));
    // A row not found gives -1, and the mid() below would then read from the top of the list, so
    // the test stops here.
    ASSERT_GE(alimentacao, 0) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(linhas.mid(alimentacao + 1, 2),
              (QStringList{QStringLiteral("3 S .          Conta: 9 - COMPRA DE RAÇÃO"),
                           QStringLiteral("3 S .          Conta: 12 - COMPRA DE SÊMEN")}));
    EXPECT_LT(linhas.indexOf(QStringLiteral("1 S DESPESAS")), alimentacao);
    // A group without accounts still has its row, followed by the next group.
    const int transporte = linhas.indexOf(QStringLiteral("2 S >>  Grupo: IMPOSTOS E TAXAS"));
    ASSERT_GE(transporte, 0);
    ASSERT_LT(transporte + 1, linhas.size());
    EXPECT_TRUE(linhas.at(transporte + 1).startsWith(QStringLiteral("2 S"))) << linhas.at(transporte + 1).toStdString();
    EXPECT_EQ(q.IndiceCampo(QStringLiteral("flIntegradora")) >= 0, true);
    // the feed mill's group has no letter: its row stands under both kinds
    EXPECT_EQ(linhas.count(QStringLiteral("2 E >>  Grupo: FÁBRICA DE RAÇÃO")), 1) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(linhas.count(QStringLiteral("2 S >>  Grupo: FÁBRICA DE RAÇÃO")), 1);
}

TEST_F(FinanceiroConsultas, ListaDeContasPelaColunaConhecida) {
    // The sort column is given by name; whatever it is, the income accounts are expected before
    // the expense ones.
    mrSQLFirebird.RetornaContasReceitaDespesa(q, QStringLiteral("nuConta"));
    const QStringList tipos = coluna(QStringLiteral("Tipo"));
    ASSERT_FALSE(tipos.isEmpty());
    EXPECT_EQ(tipos.first(), QStringLiteral("Receitas"));
    EXPECT_EQ(tipos.last(), QStringLiteral("Despesas"));
    EXPECT_EQ(coluna(QStringLiteral("nmColunaTipo")).last(), QStringLiteral("Despesa"));
    // Only the bare name of a known column is taken. An added statement, a sort direction and an
    // empty text are each refused, so there is no default order to fall back on.
    for (const char* ordem : {"nmConta; DELETE FROM evdConta", "flOperacao DESC", ""}) {
        SCOPED_TRACE(ordem);
        EXPECT_THROW(mrSQLFirebird.RetornaContasReceitaDespesa(q, QString::fromLatin1(ordem)), EvdErro);
    }
}

// An account's movements come from three sources, numbered by Ordem: 1 its own settled entries, 2
// its lines in settled notes, 3 the materials used that are charged to it. The note's entry of
// -1000 has no account, so it reaches accounts 14 and 15 only through their lines of 600 and 400.
TEST_F(FinanceiroConsultas, MovimentosDaContaRepartemANotaPelasLinhas) {
    r.Executa(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) VALUES (1, 1, 50, 14, 600)"));
    r.Executa(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) VALUES (2, 1, 50, 15, 400)"));
    movimento(1, QStringLiteral("NULL"), QStringLiteral("-1000"), QDate(2024, 3, 1), "F", QStringLiteral("50"));
    movimento(2, QStringLiteral("14"), QStringLiteral("-30"), QDate(2024, 3, 5), "F");
    movimento(3, QStringLiteral("14"), QStringLiteral("-99"), QDate(2024, 3, 5), "A");  // open: not money moved yet
    movimento(4, QStringLiteral("14"), QStringLiteral("-7"), QDate(2024, 4, 1), "F");   // after the period
    // The material is tied to account 14, so its use is a cost of that account: 2 units at 3 give
    // the 6 expected in the third row.
    r.Executa(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial, cdConta) VALUES (901, 'Lâmpada', 14)"));
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, flTipoLancamento, "
                             "dtLancamento, qtMaterial, vlCustoAtual) VALUES (901, 1, 901, 'U', '2024-03-10', -2, 3)"));
    // Obs is joined without trimming, so a row with no remark ends in a space after the value, as
    // in "1 S 30 ".
    const auto valores = [this] {
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << q.FieldByName(QStringLiteral("Ordem")).AsString() + QLatin1Char(' ') +
                     q.FieldByName(QStringLiteral("Grupo")).AsString().trimmed() + QLatin1Char(' ') +
                     QString::number(q.FieldByName(QStringLiteral("Valor")).AsFloat()) + QLatin1Char(' ') +
                     q.FieldByName(QStringLiteral("Obs")).AsString();
        return l;
    };
    mrSQLFirebird.RetornaMovimentosContaPeriodo(q, QStringLiteral("14"), QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(valores(), (QStringList{QStringLiteral("1 S 30 "), QStringLiteral("2 S 600 "), QStringLiteral("3 S 6 Material: Lâmpada")}));
    mrSQLFirebird.RetornaMovimentosContaPeriodo(q, QStringLiteral("15"), QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(valores(), QStringList{QStringLiteral("2 S 400 ")});
}

TEST_F(FinanceiroConsultas, LinhasDeContaDasNotas) {
    // SetUp writes the note without a date or an entity; the date is what puts it in the period
    // asked for below.
    r.Executa(QStringLiteral("UPDATE evdNota SET dtNota = '2024-03-01', cdEntidade = 901 WHERE cdNota = 50"));
    // The lot's label ends with the name of its entity, so lot 1 is given one here.
    r.Executa(QStringLiteral("UPDATE emrLote SET cdEntidade = 901 WHERE cdLote = ") + QString::number(r.Lote1));
    r.Executa(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota, cdLote) VALUES (1, 1, 50, 14, 600, %1)")
                  .arg(r.Lote1));
    r.Executa(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) VALUES (2, 1, 50, 9, 400)"));
    // The period is a single day, equal to the note's date, so both ends are included.
    mrSQLFirebird.RetornaContasNota(q, QStringLiteral("S"), {}, QDate(2024, 3, 1), QDate(2024, 3, 1));
    EXPECT_EQ(coluna(QStringLiteral("cdConta")), QStringList{QStringLiteral("14")}) << "system accounts are left out";
    EXPECT_EQ(coluna(QStringLiteral("Tipo")), QStringList{QStringLiteral("Nota de Compra")});
    EXPECT_TRUE(coluna(QStringLiteral("Lote")).first().endsWith(QStringLiteral(" - Frigorífico")));
    // Without dates or any other filter, the type alone empties the result, as the only note is of
    // type "S".
    mrSQLFirebird.RetornaContasNota(q, QStringLiteral("E"), {}, {}, {});
    EXPECT_TRUE(q.IsEmpty());
}

TEST_F(FinanceiroConsultas, RateioZeradoDaNovaContaNasOutrasGranjas) {
    // The farm in use is the one the method leaves out, so the rows are expected for all the
    // others.
    vdAplicacao.SetEmpresa(QStringLiteral("2"));
    mrSQLFirebird.InsereRateioContaGranjas(q, QStringLiteral("14"));
    q.Close();
    // In SQL a sum with a NULL in it is NULL, which coluna() would show as "-". A "0" therefore
    // also proves that none of the six columns was left unfilled.
    q.SQL() = QStringList{QStringLiteral("SELECT cdEmpresa, rateioReproducao + rateioMaternidade + rateioPreCreche + rateioCreche + "
                                         "rateioRecria + rateioTerminacao AS Soma FROM emrContaRateioFase WHERE cdConta = 14 ORDER BY cdEmpresa")};
    q.Open();
    QStringList empresas;
    TvdQuery todas(&r.Conexao());
    // The farms expected are read from the table, so the test does not depend on how many the base
    // herd has. Both lists are ordered by farm, so a missing or repeated row makes them differ.
    todas.SQL() << QStringLiteral("SELECT cdEmpresa FROM emrEmpresa WHERE cdEmpresa <> 2 ORDER BY cdEmpresa");
    todas.Open();
    for (todas.First(); !todas.Eof(); todas.Next()) empresas << todas.Fields(0).AsString();
    // Farm 0 has to be in the list, otherwise the comparison below would not show that it gets a
    // row too.
    EXPECT_TRUE(empresas.contains(QStringLiteral("0")));
    EXPECT_EQ(coluna(QStringLiteral("cdEmpresa")), empresas);
    for (const QString& s : coluna(QStringLiteral("Soma"))) EXPECT_EQ(s, QStringLiteral("0"));
}

}  // namespace
