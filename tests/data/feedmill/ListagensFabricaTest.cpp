// The mill's entry listings (nucleus and ration entries, ration productions, quality items)
// and the small lists of its screens, on farms 1 and 2 of the feed-mill fixture.
#include "FabricaModuloTeste.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"

#include <set>

namespace {

// The same codes stand as plain digits in the counterpart cases and in the expected SQL texts
// below, so a change here must be made there too.
constexpr int kComprador = 901, kOutroComprador = 902;

// Adds farms 2 and 3 and two buyers to the mill fixture, and gives the derived fixtures one way to
// write ration entries and to read listed codes back.
class ListagensFabrica : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        // MATCHING makes the statement work whether or not the farm already has a row.
        r.Executa(QStringLiteral("UPDATE OR INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (2, 'Granja Dois') MATCHING (cdEmpresa)"));
        r.Executa(QStringLiteral("UPDATE OR INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (3, 'Granja Tres') MATCHING (cdEmpresa)"));
        // One buyer is active and the other inactive, so a filter on the situation has something
        // to keep and something to drop.
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (%1, 'COMPRADOR UM', 'A')").arg(kComprador));
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (%1, 'COMPRADOR DOIS', 'I')")
                      .arg(kOutroComprador));
        // farm 2 has the ration bought ready and the nucleus too
        r.Executa(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada) VALUES (%1, 2, 'A', 'C')").arg(kPronta));
        // The nucleus needs its own row for farm 2, as the state of a product is kept per farm.
        r.Executa(QStringLiteral("INSERT INTO efabTipoNucleo (cdNucleo, cdEmpresa, flSituacao) VALUES (%1, 2, 'A')").arg(kNucleo));
    }

    // A ration entry with its counterpart; answers its code.
    int racao(int empresa, const QString& tipo, double quantidade, double unitario, const QString& entidade = QStringLiteral("NULL"),
              const QString& outraEmpresa = QStringLiteral("NULL"), const QString& total = QStringLiteral("NULL"),
              const QString& data = QStringLiteral("2025-03-10"), int racao = kPronta) {
        // The counterpart and the total arrive as SQL text and go in without quotes, so the
        // default NULL is a real null and a number is passed as its digits. Inside this method the
        // parameter racao hides the method's own name.
        const int codigo = novaProducao().toInt();
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, "
                                 "qtRacao, vlUnitario, vlTotal, cdEntidade, cdOutraEmpresa) VALUES (%1, %2, %3, '%4', '%5', %6, %7, %8, %9, %10)")
                      .arg(codigo)
                      .arg(empresa)
                      .arg(racao)
                      .arg(data, tipo, NumeroSQL(quantidade, 5), NumeroSQL(unitario, 5), total, entidade, outraEmpresa));
        return codigo;
    }
    // A set ignores order and folds repeated codes into one, so a test that cares about repeats
    // checks RecordCount as well. The query is left at its end.
    std::set<int> codigos(TvdQuery& c, const char* campo) {
        std::set<int> s;
        for (c.First(); !c.Eof(); c.Next()) s.insert(int(c.FieldByName(QLatin1String(campo)).AsInteger()));
        return s;
    }
    // The SQL of the query as one text, used to check conditions and shown when an assertion
    // fails.
    QString texto(const TvdQuery& c) const { return RetornaTextoSQL(c); }
};

// ---- ration entries ------------------------------------------------------------------------------

class LancamentosRacaoFabrica : public ListagensFabrica {
protected:
    // Three sales and one purchase, each placed to be left out by one filter: the sales differ by
    // counterpart or by farm, and the purchase by its type. All share the default date, so no
    // order among them can be taken for granted by date alone.
    void SetUp() override {
        ListagensFabrica::SetUp();
        vendaEntidade = racao(1, QStringLiteral("V"), -10, 2, QString::number(kComprador));
        vendaGranja = racao(1, QStringLiteral("V"), -5, 3, QStringLiteral("NULL"), QStringLiteral("2"));
        vendaOutraGranja = racao(2, QStringLiteral("V"), -7, 2, QString::number(kComprador));
        compra = racao(1, QStringLiteral("C"), 100, 1.5, QString::number(kOutroComprador));
    }
    // Only the filters these tests vary are parameters; dates, ration and the rest stay empty. An
    // empty text means no filter.
    void lista(const QString& cdLancamento, const QString& tipo, const QString& entidade = {}, const QString& outra = {},
               const QString& modo = {}, const QString& ordem = {}) {
        fabSQLFirebird.SelecionaLancamentosRacao(q, cdLancamento, {}, {}, {}, entidade, {}, tipo, outra, modo, ordem, false);
    }
    // Codes kept from SetUp, so that the tests compare with what was really written and not with
    // fixed numbers.
    int vendaEntidade = 0, vendaGranja = 0, vendaOutraGranja = 0, compra = 0;
};

TEST_F(LancamentosRacaoFabrica, UmLancamentoDeQualquerGranjaSemCodigoSoOsDaGranjaAtual) {
    lista(QString::number(vendaOutraGranja), {});
    // Given an entry code, the listing must not also ask for the current farm, which is still farm
    // 1 here.
    EXPECT_EQ(codigos(q, "cdLancamentoRacao"), (std::set<int>{vendaOutraGranja})) << "the finance view of a farm-2 entry from farm 1";
    lista({}, QStringLiteral("V"));
    EXPECT_EQ(codigos(q, "cdLancamentoRacao"), (std::set<int>{vendaEntidade, vendaGranja}));
    // The same call lists other rows after the farm is switched, so the filter follows the
    // application's current farm.
    vdAplicacao.SetEmpresa(QStringLiteral("2"));
    lista({}, QStringLiteral("V"));
    EXPECT_EQ(codigos(q, "cdLancamentoRacao"), (std::set<int>{vendaOutraGranja}));
    // Farm 0 stands for every farm, and the three sales come together. The type is passed with its
    // apostrophes this time and must mean the same.
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    lista({}, QStringLiteral("'V'"));
    EXPECT_EQ(codigos(q, "cdLancamentoRacao"), (std::set<int>{vendaEntidade, vendaGranja, vendaOutraGranja}));
    // the one entry carries its counterpart, quantity and value as the grid shows them
    vdAplicacao.SetEmpresa(QStringLiteral("1"));
    lista(QString::number(vendaGranja), {});
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmEntidade")).AsString().trimmed(), QStringLiteral("Granja Dois"));
    // The sale is stored as -5 at 3 with a null total; the listing shows the quantity without its
    // sign and works out 5 x 3 = 15.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("qtRacao")).AsFloat(), 5);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("vlTotal")).AsFloat(), 15);
    EXPECT_EQ(q.FieldByName(QStringLiteral("qtRacaoF")).AsString().trimmed(), QStringLiteral("5.000"));
    // An entry code picks out a single record, so a bad one raises an error, unlike a bad entity
    // code, which is left out of the conditions.
    EXPECT_THROW(lista(QStringLiteral("1 OR 1=1"), {}), EvdErro) << "an entry code is a number or nothing is listed";
}

// One choice of mode and counterpart codes. The text NULL stands for no code, as distinct from an
// empty text.
struct TCasoContraparte {
    const char* nome;
    const char* modo;
    const char* entidade;
    const char* outra;
    bool entidadeVenda, granjaVenda;  // which farm-1 sales are listed
};

// Joins the prepared entries with the parameter, so SetUp writes the four entries anew for each
// case.
class ContraparteRacaoFabrica : public LancamentosRacaoFabrica, public ::testing::WithParamInterface<TCasoContraparte> {};

TEST_P(ContraparteRacaoFabrica, ListaSoAContrapartePedida) {
    const TCasoContraparte& c = GetParam();
    lista({}, QStringLiteral("V"), QLatin1String(c.entidade), QLatin1String(c.outra), QLatin1String(c.modo));
    // Built from the two flags because the codes are only known once SetUp has run.
    std::set<int> esperado;
    if (c.entidadeVenda) esperado.insert(vendaEntidade);
    if (c.granjaVenda) esperado.insert(vendaGranja);
    EXPECT_EQ(codigos(q, "cdLancamentoRacao"), esperado) << texto(q).toStdString();
}

// Mode T takes every counterpart until a valid entity narrows it, E keeps entities and O other
// farms. Buyer 902 has only a purchase, so no sale is listed for it. With no mode at all, the
// codes 901 and 2 are both ignored and the two sales appear.
INSTANTIATE_TEST_SUITE_P(
    Casos, ContraparteRacaoFabrica,
    ::testing::Values(TCasoContraparte{"Todas", "T", "NULL", "NULL", true, true},
                      TCasoContraparte{"TodasComEntidade", "T", "901", "NULL", true, false},
                      TCasoContraparte{"QualquerEntidade", "E", "NULL", "NULL", true, false},
                      TCasoContraparte{"EntidadeSemVenda", "E", "902", "NULL", false, false},
                      TCasoContraparte{"QualquerOutraGranja", "O", "NULL", "NULL", false, true},
                      TCasoContraparte{"OutraGranjaDois", "O", "NULL", "2", false, true},
                      TCasoContraparte{"OutraGranjaTres", "O", "NULL", "3", false, false},
                      TCasoContraparte{"EntidadeComSQLNaoFiltra", "T", "1 OR 1=1", "NULL", true, true},
                      TCasoContraparte{"SemModo", "", "901", "2", true, true}),
    [](const ::testing::TestParamInfo<TCasoContraparte>& i) { return std::string(i.param.nome); });

TEST_F(LancamentosRacaoFabrica, ResumoPorContraparteComValorUnitarioDoTotal) {
    // a sale without quantity but with a value: no unit value
    racao(1, QStringLiteral("V"), 0, 0, QString::number(kOutroComprador), QStringLiteral("NULL"), QStringLiteral("50"));
    // A second sale to the first buyer, so that its row has something to add up: 10 + 30 = 40 in
    // quantity and 20 + 60 = 80 in value.
    racao(1, QStringLiteral("V"), -30, 2, QString::number(kComprador));
    fabSQLFirebird.SelecionaResumoLancamentosRacao(q, {}, {}, {}, {}, {}, {}, QStringLiteral("V"), QStringLiteral("NULL"),
                                                   QStringLiteral("T"), false);
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << QStringLiteral("%1|%2|%3|%4")
                      .arg(q.FieldByName(QStringLiteral("nmEntidade")).AsString().trimmed())
                      .arg(q.FieldByName(QStringLiteral("qtRacao")).AsFloat())
                      .arg(q.FieldByName(QStringLiteral("vlTotal")).AsFloat())
                      .arg(q.FieldByName(QStringLiteral("vlUnitario")).AsFloat());
    // The unit value is the total divided by the quantity: 80 / 40 = 2 and 15 / 5 = 3. For the
    // buyer with a value of 50 and no quantity it is 0 and not a division by zero. Farm 2's sale
    // of 7 would make the 40 a 47, so the sum also shows the farm filter at work.
    EXPECT_EQ(linhas, (QStringList{"COMPRADOR DOIS|0|50|0", "COMPRADOR UM|40|80|2", "Granja Dois|5|15|3"}));
    // another farm as counterpart: only that row, as in the listing
    fabSQLFirebird.SelecionaResumoLancamentosRacao(q, {}, {}, {}, {}, {}, {}, QStringLiteral("V"), QStringLiteral("NULL"),
                                                   QStringLiteral("O"), false);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmEntidade")).AsString().trimmed(), QStringLiteral("Granja Dois"));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("qtRacao")).AsFloat(), 5);
    // an entity code that is no number adds no condition
    fabSQLFirebird.SelecionaResumoLancamentosRacao(q, {}, {}, {}, {}, QStringLiteral("1 OR 1=1"), {}, QStringLiteral("V"),
                                                   QStringLiteral("NULL"), QStringLiteral("T"), false);
    // The same three rows as without a filter.
    EXPECT_EQ(q.RecordCount(), 3);
}

TEST_F(LancamentosRacaoFabrica, OrdemPorLetraExataDataDecrescenteSenao) {
    // Dated nine months before the two sales of SetUp. Those two share one day, so only the place
    // of this entry is certain in a listing by date.
    const int antiga = racao(1, QStringLiteral("V"), -1, 2, QString::number(kComprador), QStringLiteral("NULL"), QStringLiteral("NULL"),
                             QStringLiteral("2024-06-01"));
    lista({}, QStringLiteral("V"), {}, {}, {}, QStringLiteral("D"));
    ASSERT_FALSE(q.IsEmpty());
    // The capital D sorts by rising date, which puts the oldest entry first.
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdLancamentoRacao")).AsInteger(), antiga);
    lista({}, QStringLiteral("V"), {}, {}, {}, QStringLiteral("d"));
    // The letter is matched exactly: the small d is unknown and falls back to the newest first,
    // which moves the old entry to the end.
    EXPECT_NE(q.FieldByName(QStringLiteral("cdLancamentoRacao")).AsInteger(), antiga);
    q.Last();
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdLancamentoRacao")).AsInteger(), antiga);
}

TEST_F(ListagensFabrica, ProducoesSoDasRacoesFeitasNaFabricaComCustoDoDia) {
    alcancaChaves();
    // Kept in a variable because the next call of novaProducao, made inside racao, answers another
    // code once this one is written.
    const QString producao = novaProducao();
    // Written through the module and not by hand, so that the day's balance row with its cost,
    // read further down, is there to compare with.
    fabSQLFirebird.GravaProducaoRacao(q, QLatin1Char('I'), producao, {}, QString::number(kFabricada), QDate(2024, 2, 1), 500);
    racao(1, QStringLiteral("P"), 10, 0);  // a "production" of the ration bought ready is not the mill's
    fabSQLFirebird.SelecionaProducoesRacao(q, {}, {}, {}, {}, QStringLiteral("R"), true);
    EXPECT_EQ(codigos(q, "cdLancamentoRacao"), (std::set<int>{producao.toInt()}));
    ASSERT_EQ(q.RecordCount(), 1);
    const double custo = q.FieldByName(QStringLiteral("vlCusto")).AsFloat();
    // The listed cost must be the weighted mean of the production's own day, read here straight
    // from the balance table.
    EXPECT_NEAR(custo, valor(QStringLiteral("SELECT vlCustoMediaPonderada FROM efabSaldoRacao WHERE cdRacao = 2 AND cdEmpresa = 1 "
                                            "AND data = '2024-02-01'")).toDouble(), 1e-9);
    // The tolerance is wider than above because a small difference in the unit cost grows 500
    // times in the total.
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCustoTotal")).AsFloat(), custo * 500, 1e-4);
    fabSQLFirebird.SelecionaProducoesRacao(q, {}, QDate(2024, 3, 1), {}, {}, {}, false);
    // The production of 1 February lies before the start date. The entry of the ration bought
    // ready is dated 2025 and lies after it, yet it stays out here too.
    EXPECT_TRUE(q.IsEmpty());
}

// ---- nucleus entries -----------------------------------------------------------------------------

class LancamentosNucleoFabrica : public ListagensFabrica {
protected:
    // The purchase of 5000 at 9 falls between the sales of January and March, so each sale has its
    // own cost for the day. The dates also give the order tests a certain first and last row.
    void SetUp() override {
        ListagensFabrica::SetUp();
        // a dearer purchase between the two sales moves the day's cost
        lancaNucleo(kNucleo, QDate(2024, 1, 10), QStringLiteral("V"), -100, 5);
        lancaNucleo(kNucleo, QDate(2024, 2, 1), QStringLiteral("C"), 5000, 9);
        lancaNucleo(kNucleo, QDate(2024, 3, 1), QStringLiteral("V"), -200, 6);
        // The helper writes no counterpart, so the buyer is set afterwards on every sale in the
        // table, which here means the two above.
        r.Executa(QStringLiteral("UPDATE efabLancamentoNucleo SET cdEntidade = %1 WHERE flTipoLancamento = 'V'").arg(kComprador));
    }
    // Asks the database procedure directly, so the expected cost does not come from the listing
    // under test.
    double custoDoDia(const QDate& d) {
        return valor(QStringLiteral("SELECT s_vlMediaPonderada FROM SP_CustoNucleo(1, 1, %1)").arg(mrSQLFirebird.getFormatedDate(d))).toDouble();
    }
};

TEST_F(LancamentosNucleoFabrica, TipoComOuSemApostrofosDaAMesmaCondicao) {
    fabSQLFirebird.SelecionaLancamentosNucleo(q, {}, {}, {}, {}, {}, {}, QStringLiteral("'V'"), {}, false, false);
    // Taken before the next call, which gives q a new SQL text.
    const QString comApostrofos = texto(q);
    const std::set<int> vendas = codigos(q, "cdLancamentoNucleo");
    fabSQLFirebird.SelecionaLancamentosNucleo(q, {}, {}, {}, {}, {}, {}, QStringLiteral("V"), {}, false, false);
    // Equal texts are a stronger check than equal rows, since two different conditions could
    // happen to list the same entries.
    EXPECT_EQ(texto(q), comApostrofos);
    EXPECT_TRUE(texto(q).contains(QStringLiteral("AND LM.flTipoLancamento = 'V'")));
    EXPECT_EQ(codigos(q, "cdLancamentoNucleo"), vendas);
    EXPECT_EQ(vendas.size(), 2u);
}

TEST_F(LancamentosNucleoFabrica, OrdemMinusculaCaiNaDataDecrescente) {
    // Returns the dates in the order listed; a set would hide what this test is about.
    const auto datas = [&](const QString& ordem) {
        fabSQLFirebird.SelecionaLancamentosNucleo(q, {}, {}, {}, {}, {}, {}, QStringLiteral("V"), ordem, false, false);
        QList<QDate> l;
        for (q.First(); !q.Eof(); q.Next()) l << q.FieldByName(QStringLiteral("dtLancamento")).AsDate();
        return l;
    };
    EXPECT_EQ(datas(QStringLiteral("D")), (QList<QDate>{QDate(2024, 1, 10), QDate(2024, 3, 1)}));
    EXPECT_EQ(datas(QStringLiteral("d")), (QList<QDate>{QDate(2024, 3, 1), QDate(2024, 1, 10)}));
    // An empty order and an unknown letter end in the same default.
    EXPECT_EQ(datas({}), datas(QStringLiteral("d")));
}

TEST_F(LancamentosNucleoFabrica, CustoDoProprioDiaDeCadaLancamento) {
    const double janeiro = custoDoDia(QDate(2024, 1, 10)), marco = custoDoDia(QDate(2024, 3, 1));
    // If both days had the same cost, the checks below would pass even with the cost of the wrong
    // day, so the test stops here in that case.
    ASSERT_GT(std::abs(marco - janeiro), 0.01) << "the purchase between the sales must move the cost";
    fabSQLFirebird.SelecionaLancamentosNucleoCusto(q, {}, {}, {}, {}, {}, {}, QStringLiteral("V"), QStringLiteral("D"), false);
    // Also keeps the Next below from reading past the only row.
    ASSERT_EQ(q.RecordCount(), 2);
    q.First();
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCusto")).AsFloat(), janeiro, 1e-6);
    // The sale is stored as -100, but this listing gives its total cost as a positive amount.
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCustoTotal")).AsFloat(), janeiro * 100, 1e-4);
    q.Next();
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCusto")).AsFloat(), marco, 1e-6);
    // The value of the sale itself, 200 x 6, which the cost of the day does not touch.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("vlTotal")).AsFloat(), 1200);
    // the plain listing values every entry at its end date, the total signed
    fabSQLFirebird.SelecionaLancamentosNucleo(q, {}, {}, QDate(2024, 3, 1), {}, {}, {}, QStringLiteral("V"), QStringLiteral("D"), false, true);
    ASSERT_EQ(q.RecordCount(), 2);
    q.First();
    // The first row is still the January sale, yet it carries the March cost, because this listing
    // takes one cost, that of the end date, for all its rows.
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCusto")).AsFloat(), marco, 1e-6);
    // Here the sign of the stored quantity stays, so a sale of 100 gives a negative total.
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCustoTotal")).AsFloat(), -100 * marco, 1e-4);
}

TEST_F(LancamentosNucleoFabrica, CodigosSoComoNumerosInteirosPositivos) {
    fabSQLFirebird.SelecionaLancamentosNucleo(q, {}, {}, {}, {}, {}, QStringLiteral("1 OR 1=1"), QStringLiteral("V"), {}, false, false);
    // Both sales are still listed, so the unusable code has neither narrowed nor emptied the
    // result.
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_FALSE(texto(q).contains(QStringLiteral("AND LM.cdEntidade")));
    // The counter-check: a valid code does filter, and buyer 902 has no nucleus entry of any type.
    fabSQLFirebird.SelecionaLancamentosNucleo(q, {}, {}, {}, {}, {}, QString::number(kOutroComprador), {}, {}, false, false);
    EXPECT_TRUE(q.IsEmpty());
    // A negative number, a letter and zero are three ways for a code to be unusable, and none of
    // them may add a condition.
    fabSQLFirebird.SelecionaLancamentosNucleoCusto(q, {}, {}, {}, QStringLiteral("-1"), QStringLiteral("x"), QStringLiteral("0"),
                                                   QStringLiteral("V"), {}, true);
    EXPECT_EQ(q.RecordCount(), 2);
    // The entry code is the strict one among the codes: it is refused with an error where the
    // others are passed over.
    EXPECT_THROW(fabSQLFirebird.SelecionaLancamentosNucleo(q, QStringLiteral("1; DELETE FROM efabNucleo"), {}, {}, {}, {}, {}, {}, {},
                                                           false, false),
                 EvdErro);
}

// ---- quality ---------------------------------------------------------------------------------------

class QualidadeFabrica : public ListagensFabrica {
protected:
    // MILHO gets two quality items, and only the first purchase is measured, for UMIDADE alone.
    // That leaves one purchase half measured and one not measured at all.
    void SetUp() override {
        ListagensFabrica::SetUp();
        r.Executa(QStringLiteral("INSERT INTO efabItemQualidade (cdItemQualidade, nmItemQualidade, nmUnidade) VALUES (1, 'UMIDADE', '%')"));
        r.Executa(QStringLiteral("INSERT INTO efabItemQualidade (cdItemQualidade, nmItemQualidade, nmUnidade) VALUES (2, 'PROTEINA', '%')"));
        // The item number serves as the record key as well, since %1 stands twice in the
        // statement.
        for (int item : {1, 2})
            r.Executa(QStringLiteral("INSERT INTO efabIngredienteQualidade (IDREGISTRO, cdIngrediente, cdItemQualidade) VALUES (%1, %2, %1)")
                          .arg(item)
                          .arg(kMilho));
        // The code is kept because the tests link a note, a supplier and measures to this
        // purchase.
        segunda = lancaIngrediente(kMilho, QDate(2024, 2, 5), QStringLiteral("C"), 500, 1.2);
        mede(1, 1, 13.5);
    }
    // Writes one measured value for an entry and an item, with a record key counted up by the
    // fixture.
    void mede(int lancamento, int item, double valor) {
        r.Executa(QStringLiteral("INSERT INTO efabLancIngredItemQualid (IDREGISTRO, cdLancamentoIngrediente, cdItemQualidade, qtItemQualidade) "
                                 "VALUES (%1, %2, %3, %4)")
                      .arg(++m_medida)
                      .arg(lancamento)
                      .arg(item)
                      .arg(NumeroSQL(valor, 5)));
    }
    int segunda = 0;

private:
    int m_medida = 0;
};

// Two purchases and two items give four rows, of which one has a value. The opening-stock entry of
// the same ingredient is no purchase and gives no row.
TEST_F(QualidadeFabrica, ItensDeCadaCompraComNuloOndeNadaFoiMedido) {
    fabSQLFirebird.SelecionaQualidadeLancamento(qDono, {});
    QStringList linhas;
    for (qDono.First(); !qDono.Eof(); qDono.Next())
        linhas << QStringLiteral("%1|%2|%3")
                      .arg(qDono.FieldByName(QStringLiteral("cdLancamentoIngrediente")).AsInteger())
                      .arg(qDono.FieldByName(QStringLiteral("nmItemQualidade")).AsString().trimmed())
                      .arg(qDono.FieldByName(QStringLiteral("qtItemQualidade")).IsNull()
                               ? QStringLiteral("-")
                               : QString::number(qDono.FieldByName(QStringLiteral("qtItemQualidade")).AsFloat()));
    // Sorted here, so the test does not depend on the order in which the query returns the rows.
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{"1|PROTEINA|-", "1|UMIDADE|13.5", QStringLiteral("%1|PROTEINA|-").arg(segunda),
                                   QStringLiteral("%1|UMIDADE|-").arg(segunda)}));
    fabSQLFirebird.SelecionaQualidadeLancamento(qDono, QString::number(segunda));
    // The code narrows the list to one purchase, which still brings both its items although
    // neither was measured.
    EXPECT_EQ(qDono.RecordCount(), 2);
    fabSQLFirebird.SelecionaItensQualidadeIngrediente(qDono, QString::number(kMilho));
    EXPECT_EQ(qDono.RecordCount(), 2);
    // The items come by name: PROTEINA is first although its code is 2.
    EXPECT_EQ(qDono.FieldByName(QStringLiteral("nmItemQualidade")).AsString().trimmed(), QStringLiteral("PROTEINA"));
}

TEST_F(QualidadeFabrica, ConsultaSemDonoRecebeSoOTexto) {
    // The whole test rests on q having no owner, so this is made certain first.
    ASSERT_TRUE(q.parent() == nullptr);
    for (int i = 0; i < 2; ++i) {
        // Names the round in a failure message, as both builders run through the same checks.
        SCOPED_TRACE(i);
        if (i == 0) fabSQLFirebird.SelecionaQualidadeLancamento(q, QString::number(segunda));
        else fabSQLFirebird.SelecionaItensQualidadeIngrediente(q, QString::number(kMilho));
        // Without an owner the builder only puts the SQL into the query and does not open it, so
        // the text is all there is to check.
        EXPECT_FALSE(q.Active());
        EXPECT_TRUE(texto(q).contains(i == 0 ? QStringLiteral("AND LI.cdLancamentoIngrediente = %1").arg(segunda)
                                             : QStringLiteral("WHERE IQ.cdIngrediente = 1")))
            << texto(q).toStdString();
    }
}

// The supplier may stand on the entry or on its note, and that choice must stay within the
// conditions on farm, type and date. The test gives one supplier both kinds of purchase and three
// further entries that break one condition each.
TEST_F(QualidadeFabrica, FornecedorNaoAlargaGranjaTipoEData) {
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, cdEntidade, flTipoPagamento, flTipoNota) "
                             "VALUES (70, 1, 'NF-70', '2024-02-05', 600, %1, 'X', 'E')")
                  .arg(kComprador));
    // This purchase gets the supplier only through the note, while entry 1 below carries it on its
    // own row.
    r.Executa(QStringLiteral("UPDATE efabLancamentoIngrediente SET cdNota = 70 WHERE cdLancamentoIngrediente = %1").arg(segunda));
    r.Executa(QStringLiteral("UPDATE efabLancamentoIngrediente SET cdEntidade = %1 WHERE cdLancamentoIngrediente = 1").arg(kComprador));
    // Both purchases now have a measured value, as the entries meant to stay out will have too.
    mede(segunda, 2, 8);
    // the same supplier's measured entries that must stay out: a sale, another farm's purchase, an older purchase
    const int venda = lancaIngrediente(kMilho, QDate(2024, 2, 6), QStringLiteral("V"), -10, 2);
    const int outraGranja = lancaIngrediente(kMilho, QDate(2024, 2, 6), QStringLiteral("C"), 10, 2);
    // The helper writes for farm 1 only, so the entry is moved to farm 2 afterwards.
    r.Executa(QStringLiteral("UPDATE efabLancamentoIngrediente SET cdEmpresa = 2 WHERE cdLancamentoIngrediente = %1").arg(outraGranja));
    const int antiga = lancaIngrediente(kMilho, QDate(2023, 12, 1), QStringLiteral("C"), 10, 2);
    // Supplier and measure are the same for all three, so only type, farm or date can keep them
    // out.
    for (int l : {venda, outraGranja, antiga}) {
        r.Executa(QStringLiteral("UPDATE efabLancamentoIngrediente SET cdEntidade = %1 WHERE cdLancamentoIngrediente = %2").arg(kComprador).arg(l));
        mede(l, 1, 11);
    }
    fabSQLFirebird.SelecionaQualidadeCompras(q, QString::number(kComprador), QDate(2024, 1, 1), {}, {},
                                             TfabSQLFirebird::OrdensQualidadeCompras().at(0));
    EXPECT_EQ(codigos(q, "cdLancamentoIngrediente"), (std::set<int>{1, segunda})) << texto(q).toStdString();
    // The brackets matter: AND binds tighter than OR, so without them an entry matching by its
    // note would pass with any farm, type or date.
    EXPECT_TRUE(texto(q).contains(QStringLiteral(" AND (LI.cdEntidade = 901 OR N.cdEntidade = 901)")));
    // The supplier's name must be filled in by either route, the entry or the note.
    for (q.First(); !q.Eof(); q.Next()) EXPECT_EQ(q.FieldByName(QStringLiteral("nmFornecedor")).AsString().trimmed(), QStringLiteral("COMPRADOR UM"));
    // a note narrows to its entries; each of the report's orders runs
    for (const QString& ordem : TfabSQLFirebird::OrdensQualidadeCompras()) {
        // Takes every order the module offers, so an order added there is run here without
        // touching the test.
        fabSQLFirebird.SelecionaQualidadeCompras(q, {}, {}, {}, QStringLiteral("70"), ordem);
        EXPECT_EQ(codigos(q, "cdLancamentoIngrediente"), (std::set<int>{segunda})) << ordem.toStdString();
    }
    // codes that are no numbers add nothing; an order of its own is refused
    fabSQLFirebird.SelecionaQualidadeCompras(q, QStringLiteral("1 OR 1=1"), {}, {}, QStringLiteral("x"), {});
    // With no supplier and no start date in force, the purchase of 2023 comes in, while the sale
    // and the purchase of farm 2 stay out.
    EXPECT_EQ(codigos(q, "cdLancamentoIngrediente"), (std::set<int>{1, segunda, antiga}));
    // The order is compared with the list the module offers, and a text outside it raises an error
    // instead of reaching the SQL.
    EXPECT_THROW(fabSQLFirebird.SelecionaQualidadeCompras(q, {}, {}, {}, {}, QStringLiteral("1; DELETE FROM evdNota")), EvdErro);
}

// ---- lists and look-ups ----------------------------------------------------------------------------

TEST_F(ListagensFabrica, UltimoLancamentoIgnoraOEstoqueInicialEContaOutrasGranjas) {
    // The ration has its opening-stock entry from SetUp and nothing else, so there is no last
    // entry yet.
    EXPECT_FALSE(fabSQLFirebird.RetornaUltimoLancamento(q, QStringLiteral("Racao"), QStringLiteral("cdRacao"), QString::number(kPronta)));
    // The later date is written first and for another farm, so the answer must come from the date
    // and not from the highest code or the current farm.
    racao(2, QStringLiteral("V"), -4, 2, QString::number(kComprador), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("2025-05-01"));
    racao(1, QStringLiteral("C"), 4, 2, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("2025-04-01"));
    EXPECT_TRUE(fabSQLFirebird.RetornaUltimoLancamento(q, QStringLiteral("Racao"), QStringLiteral("cdRacao"), QString::number(kPronta)));
    // The query is left on the entry found, with the farm's name beside it.
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmEmpresa")).AsString().trimmed(), QStringLiteral("Granja Dois"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("dtLancamento")).AsDate(), QDate(2025, 5, 1));
    EXPECT_FALSE(fabSQLFirebird.RetornaUltimoLancamento(q, QStringLiteral("Racao"), QStringLiteral("cdRacao"), QString::number(kFabricada)));
    EXPECT_TRUE(fabSQLFirebird.RetornaUltimoLancamento(q, QStringLiteral("Nucleo"), QStringLiteral("cdNucleo"), QString::number(kNucleo)))
        << "the fixture's purchase";
    // The column name becomes part of the SQL just as the code does, so both are checked and each
    // is refused by itself.
    EXPECT_THROW(fabSQLFirebird.RetornaUltimoLancamento(q, QStringLiteral("Racao"), QStringLiteral("1=1 OR cdRacao"), QStringLiteral("1")),
                 EvdErro);
    EXPECT_THROW(fabSQLFirebird.RetornaUltimoLancamento(q, QStringLiteral("Racao"), QStringLiteral("cdRacao"), QStringLiteral("1 OR 1=1")),
                 EvdErro);
}

TEST_F(ListagensFabrica, PlanoDeContasGrupoSemContaSoSuaLinhaEContaSeteAntesDeDez) {
    // Accounts go before groups because they refer to them by cdGrupoConta.
    r.Executa(QStringLiteral("DELETE FROM evdConta"));
    r.Executa(QStringLiteral("DELETE FROM evdGrupoConta"));
    r.Executa(QStringLiteral("INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (1, 'VAZIO', 'E')"));
    r.Executa(QStringLiteral("INSERT INTO evdGrupoConta (cdGrupoConta, nmGrupoConta, flOperacao) VALUES (2, 'CUSTOS', 'S')"));
    // Account 10 is written before account 7, so the order of insertion can't produce the expected
    // list.
    r.Executa(QStringLiteral("INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (10, 100, 'LUZ', 2, 'S')"));
    r.Executa(QStringLiteral("INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (7, 70, 'AGUA', 2, 'S')"));
    fabSQLFirebird.SelecionaPlanoContas(q);
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << QStringLiteral("%1|%2|%3")
                      .arg(q.FieldByName(QStringLiteral("Identacao")).AsInteger())
                      .arg(q.FieldByName(QStringLiteral("Nome")).AsString().trimmed(), q.FieldByName(QStringLiteral("NomeAUX")).AsString().trimmed());
    // The levels are 1 for the side of the plan, 2 for a group and 3 for an account. NomeAUX pads
    // the account code to two digits, so 07 comes before 10, where the plain texts would put 10
    // before 7. The empty group gives its own line and no account line.
    EXPECT_EQ(linhas, (QStringList{"1|RECEITAS|ENTRADAS", "2|>>  Grupo: VAZIO|_VAZIO", "1|DESPESAS|SAÍDAS",
                                   "2|>>  Grupo: CUSTOS|_CUSTOS", "3|.          Conta:  70 - AGUA|__07",
                                   "3|.          Conta:  100 - LUZ|__10"}))
        << linhas.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ListagensFabrica, EntidadesComMunicipioAbremComWhereESeguemComAnd) {
    fabSQLFirebird.SelecionaEntidadesMunicipio(q, true, QString::number(kComprador));
    // The first condition present opens with WHERE and the next follows with AND. Here the
    // situation is first.
    EXPECT_TRUE(texto(q).contains(QStringLiteral(" WHERE E.flSituacao = 'A'"))) << texto(q).toStdString();
    EXPECT_TRUE(texto(q).contains(QStringLiteral(" AND E.cdEntidade = 901")));
    EXPECT_EQ(codigos(q, "cdEntidade"), (std::set<int>{kComprador}));
    fabSQLFirebird.SelecionaEntidadesMunicipio(q, false, QString::number(kOutroComprador));
    // Without the situation the entity becomes the first condition and must take the WHERE itself.
    // This buyer is inactive and is found because active ones are not asked for.
    EXPECT_TRUE(texto(q).contains(QStringLiteral(" WHERE E.cdEntidade = 902")));
    EXPECT_EQ(codigos(q, "cdEntidade"), (std::set<int>{kOutroComprador}));
    fabSQLFirebird.SelecionaEntidadesMunicipio(q, false, QStringLiteral("1 OR 1=1"));
    // An unusable code leaves no condition at all, so the lower bound allows for other entities
    // already in the table.
    EXPECT_GE(q.RecordCount(), 3) << "the seed entity and both buyers";
    fabSQLFirebird.SelecionaEntidades(qDono, true);
    // The plain entity list, opened with an owned query, drops the inactive buyer and keeps the
    // active one.
    EXPECT_EQ(codigos(qDono, "cdEntidade").count(kOutroComprador), 0u);
    EXPECT_EQ(codigos(qDono, "cdEntidade").count(kComprador), 1u);
}

TEST_F(ListagensFabrica, IngredientesComSituacaoSoComUmaGranja) {
    // The same ingredient is now active on farm 1 and inactive on farm 2, so the answer shows
    // which farm's row was read.
    r.Executa(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) VALUES (1, 2, 'I', 0)"));
    fabSQLFirebird.SelecionaIngredientesSituacao(qDono, {});
    ASSERT_EQ(qDono.RecordCount(), 1);
    EXPECT_EQ(qDono.FieldByName(QStringLiteral("Situacao")).AsString().trimmed(), QStringLiteral("ATIVO"));
    fabSQLFirebird.SelecionaIngredientesSituacao(qDono, QStringLiteral("I"));
    // On farm 1 the inactive row of farm 2 must not count.
    EXPECT_TRUE(qDono.IsEmpty());
    vdAplicacao.SetEmpresa(QStringLiteral("2"));
    fabSQLFirebird.SelecionaIngredientesSituacao(qDono, QStringLiteral("'I'"));
    ASSERT_EQ(qDono.RecordCount(), 1);
    EXPECT_EQ(qDono.FieldByName(QStringLiteral("Situacao")).AsString().trimmed(), QStringLiteral("INATIVO"));
    // With every farm chosen there is no single situation to show, so the column itself is absent
    // and the ingredient's two farm rows don't double it.
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    fabSQLFirebird.SelecionaIngredientesSituacao(qDono, {});
    EXPECT_EQ(qDono.RecordCount(), 1) << "one row per ingredient with every farm";
    EXPECT_FALSE(colunas(qDono).contains(QStringLiteral("SITUACAO")));
}

TEST_F(ListagensFabrica, RacoesProduzidasMarcamAsSelecionadas) {
    // A second ration made by the mill, named to come before FABRICADA, so the list has a marked
    // and an unmarked row in a known order.
    r.Executa(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao, flTipoEntrada) VALUES (3, 'ABC FABRICADA', 2, 'P')"));
    r.Executa(QStringLiteral("INSERT INTO %1 (cdRacao, cdEmpresa) VALUES (%2, 1)").arg(RetornaTabelaTemp(QStringLiteral("RacaoSelecionada"))).arg(kFabricada));
    // another farm's choice of the other ration marks nothing here
    r.Executa(QStringLiteral("INSERT INTO %1 (cdRacao, cdEmpresa) VALUES (3, 2)").arg(RetornaTabelaTemp(QStringLiteral("RacaoSelecionada"))));
    fabSQLFirebird.SelecionaRacoesProduzidas(q);
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << q.FieldByName(QStringLiteral("nmRacao")).AsString().trimmed() + QLatin1Char('|') +
                      q.FieldByName(QStringLiteral("Selecionada")).AsString().trimmed();
    // The mark > stands only on FABRICADA, chosen for farm 1; the choice made for farm 2 leaves
    // the other ration's column empty.
    EXPECT_EQ(linhas, (QStringList{"ABC FABRICADA|", "FABRICADA|>"})) << "the ration bought ready is not listed";
}

TEST_F(ListagensFabrica, GruposELotesDeProducao) {
    fabSQLFirebird.SelecionaGruposRacao(qDono, QStringLiteral("2"));
    EXPECT_EQ(codigos(qDono, "cdGrupoRacao"), (std::set<int>{2}));
    fabSQLFirebird.SelecionaGruposRacao(qDono, QStringLiteral("2 OR 1=1"));
    // The text is no number, so it is ignored and the groups are listed without a filter; taken as
    // group 2 it would give one row.
    EXPECT_GE(qDono.RecordCount(), 2);
    // Written on farm 2 while the current farm is 1, so finding its lot shows that the farm is not
    // asked for.
    const int lote = racao(2, QStringLiteral("P"), 10, 0, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"),
                           QStringLiteral("2025-01-01"), kFabricada);
    r.Executa(QStringLiteral("UPDATE efabLancamentoRacao SET cdLoteProducao = 55 WHERE cdLancamentoRacao = %1").arg(lote));
    fabSQLFirebird.SelecionaLotesProducao(qDono);
    EXPECT_EQ(codigos(qDono, "cdLoteProducao"), (std::set<int>{55})) << "lots of every farm";
    fabSQLFirebird.SelecionaLotesProducao(q);
    // This builder too leaves a query without an owner closed.
    EXPECT_FALSE(q.Active());
}

}  // namespace
