// Listings and lookups of the pharmacy and the material store: movements with their linked
// launches, the report rows, vaccinations with their withdrawal period, the vaccine list with
// its phases, the suggested sale price, the lot's withdrawal and the use checks.
#include "EstoqueTeste.h"

#include "core/util/Excecoes.h"

namespace {

// Fixture for the listing tests: it adds mark-up rows, links between launches and partner rows to
// what TTesteEstoque can insert. Most tests reopen the shared query q with a further call, so the
// values of one listing have to be checked before the next one is opened.
class EstoqueListas : public TTesteEstoque {
protected:
    // MATCHING on farm and type makes a second call for the same type overwrite the row instead of
    // adding one, which lets a test switch the cost basis halfway. The farm is fixed at 1.
    void percentual(QChar tipo, const QString& calculo, double valor) {
        r.Executa(QStringLiteral("UPDATE OR INSERT INTO emrPercentualVenda (cdEmpresa, flTipo, flTipoCalculo, percentual) "
                                 "VALUES (1, '%1', '%2', %3) MATCHING (cdEmpresa, flTipo)")
                      .arg(tipo)
                      .arg(calculo)
                      .arg(NumeroSQL(valor, 2)));
    }
    // Writes all three columns at once, so a second call on the same launch replaces its earlier
    // lot and phase as well. A lot or phase of 0 becomes NULL, while an origin of 0 is stored as
    // the number 0.
    void liga(int lancamento, int origem, int lote = 0, int fase = 0) {
        r.Executa(QStringLiteral("UPDATE emrLancamentoVacina SET cdLancamentoVacinaOrigem = %1, cdLote = %2, cdFase = %3 "
                                 "WHERE cdLancamentoVacina = %4")
                      .arg(origem)
                      .arg(lote ? QString::number(lote) : QStringLiteral("NULL"), fase ? QString::number(fase) : QStringLiteral("NULL"))
                      .arg(lancamento));
    }
    // The partner row a farm of this database has under its code negated; its own name is
    // not what the listings show.
    void entidadeGranja(int empresa) {
        // Farm 2 gets partner code -2, so a launch sold to it must carry cdEntidade = -2. The
        // different name shows up in a test if a listing takes the partner's name instead of the
        // farm's.
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (%1, 'OUTRO NOME')").arg(-empresa));
    }
    // Column values of the open query, one per row.
    static QStringList coluna(TvdQuery& c, const QString& nome) {
        // This local list hides the fixture's r, which a static method could not reach anyway.
        QStringList r;
        // The loop leaves the query past its last row, so a caller that reads fields afterwards
        // has to move to a row first. Values are trimmed so that padding does not affect the
        // comparisons.
        for (c.First(); !c.Eof(); c.Next()) r << c.FieldByName(nome).AsString().trimmed();
        return r;
    }
};

// ---- sale price, stock and cost lookups -----------------------------------------------------------

TEST_F(EstoqueListas, PrecoSugeridoSobreOCustoOuAUltimaCompra) {
    // Two units bought at 10.00 and one used leave a stock of 1 at a cost of 10.00; the 25 percent
    // mark-up gives 10.00 * 1.25 = 12.50. No cost rebuild is run beforehand.
    vacina(831, QStringLiteral("Mycoplasma"), 1);
    vac(831, QDate(2026, 1, 5), "C", 2, 10.00);
    vac(831, QDate(2026, 1, 6), "U", -1);
    percentual(QLatin1Char('V'), QStringLiteral("M"), 25);
    // Starting at -1 makes the checks fail if the call leaves either output untouched.
    double preco = -1, estoque = -1;
    EXPECT_TRUE(mrSQLFirebird.RetornaPercentualVenda(q, QStringLiteral("Vacina"), QStringLiteral("831"), {}, QDate(2026, 2, 1), preco, estoque));
    EXPECT_DOUBLE_EQ(preco, 12.5);
    EXPECT_DOUBLE_EQ(estoque, 1.0);

    // cost basis "C": the last purchase up to the date, marked up; the stock is the work table's
    vac(831, QDate(2026, 1, 20), "C", 1, 8.00);
    // This purchase is later than the date asked for, 1 February. If it counted, the price would
    // be 50.00 * 1.25 = 62.50 and the stock 3 instead of 2.
    vac(831, QDate(2026, 3, 1), "C", 1, 50.00);
    // Replaces the "M" row written above. The two bases give different results here: the last
    // purchase gives 8.00 * 1.25 = 10.00, while the average of the unit left at 10.00 and the new
    // one at 8.00 is 9.00, which would give 11.25.
    percentual(QLatin1Char('V'), QStringLiteral("C"), 25);
    EXPECT_TRUE(mrSQLFirebird.RetornaPercentualVenda(q, QStringLiteral("Vacina"), QStringLiteral("831"), {}, QDate(2026, 2, 1), preco, estoque));
    EXPECT_DOUBLE_EQ(preco, 10.0);
    EXPECT_DOUBLE_EQ(estoque, 2.0);

    // without a mark-up row the suggestion is the plain cost
    material(832, QStringLiteral("Agulha"));
    mat(832, QDate(2026, 1, 5), "C", 10, 3.00);
    // Removes the material mark-up of every farm, so the expected price is the bare 3.00. The call
    // below also passes no date, and the whole purchase of 10 is still expected as stock.
    r.Executa(QStringLiteral("DELETE FROM emrPercentualVenda WHERE flTipo = 'M'"));
    EXPECT_TRUE(mrSQLFirebird.RetornaPercentualVenda(q, QStringLiteral("Material"), QStringLiteral("832"), {}, {}, preco, estoque));
    EXPECT_DOUBLE_EQ(preco, 3.0);
    EXPECT_DOUBLE_EQ(estoque, 10.0);
}

// A vaccine with a mark-up but no launches has no cost to start from, so the answer is false and
// the price is set to 0 rather than left at its old value. The stock output is not checked.
TEST_F(EstoqueListas, SemPrecoRespondeFalsoEZero) {
    vacina(833, QStringLiteral("Sem movimento"), 1);
    percentual(QLatin1Char('V'), QStringLiteral("C"), 25);
    double preco = -1, estoque = 0;
    EXPECT_FALSE(mrSQLFirebird.RetornaPercentualVenda(q, QStringLiteral("Vacina"), QStringLiteral("833"), {}, QDate(2026, 2, 1), preco, estoque));
    EXPECT_EQ(preco, 0.0);
    for (const char* tipo : {"Racao", "Produto", "Mistura"}) {
        // Reset on each pass, otherwise the zero left by the previous type would satisfy the check
        // for this one.
        preco = -1;
        EXPECT_FALSE(mrSQLFirebird.RetornaPercentualVenda(q, QString::fromLatin1(tipo), QStringLiteral("1"), QStringLiteral("P"),
                                                          QDate(2026, 2, 1), preco, estoque))
            << tipo;
        EXPECT_EQ(preco, 0.0) << tipo;
    }
}

// ---- the lot's withdrawal period and the vaccination listings ------------------------------------

TEST_F(EstoqueListas, CarenciaDoLote) {
    // With 30 withdrawal days, the use on 1 March gives 1 March + 30 = 31 March. Vaccine 835 takes
    // the helper's default of -1, which is stored as NULL.
    vacina(834, QStringLiteral("Com carência"), 1, QLatin1Char('M'), 30);
    vacina(835, QStringLiteral("Sem carência"), 1, QLatin1Char('V'));
    liga(vac(834, QDate(2026, 3, 1), "U", -2), 0, r.Lote1, 4);
    liga(vac(835, QDate(2026, 3, 20), "U", -2), 0, r.Lote2, 4);
    EXPECT_EQ(mrSQLFirebird.RetornaCarenciaLote(q, {}, QDate(2026, 3, 15), QString::number(r.Lote1)), QDate(2026, 3, 31));
    // The same date is expected with the phase given, and on the last day still inside the period.
    EXPECT_EQ(mrSQLFirebird.RetornaCarenciaLote(q, QStringLiteral("4"), QDate(2026, 3, 30), QString::number(r.Lote1)), QDate(2026, 3, 31));
    // The date returned is the first free day: asked on 31 March itself, the lot has no withdrawal
    // left and the result is an invalid date.
    EXPECT_FALSE(mrSQLFirebird.RetornaCarenciaLote(q, {}, QDate(2026, 3, 31), QString::number(r.Lote1)).isValid());
    EXPECT_FALSE(mrSQLFirebird.RetornaCarenciaLote(q, {}, QDate(2026, 3, 1), QString::number(r.Lote2)).isValid());
}

// One calendar setting to run the listing test under. The name becomes part of the test's name, so
// it may hold letters and digits but no spaces or punctuation.
struct CasoCalendario {
    const char* nome;
    const char* calendario;
};
// googletest finds this function by argument-dependent lookup, so it must stay in the namespace of
// CasoCalendario. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const CasoCalendario& c, std::ostream* os) { *os << c.nome; }

// Joins the fixture's helpers with the test parameter, which TEST_P needs for GetParam().
class CarenciaNaListagem : public EstoqueListas, public ::testing::WithParamInterface<CasoCalendario> {};

// 01/03 plus 30 withdrawal days: the date with its year on a Gregorian farm, the running-day
// number otherwise; a vaccine without withdrawal days shows an empty text.
TEST_P(CarenciaNaListagem, TextoDaCarencia) {
    // Set before the listings are opened, because the expected text below is chosen from the same
    // setting.
    ContextoGranja.flCalendario = QString::fromLatin1(GetParam().calendario);
    vacina(836, QStringLiteral("Erisipela"), 1, QLatin1Char('V'), 30);
    vacina(837, QStringLiteral("Vermífugo"), 1, QLatin1Char('M'));
    const int comCarencia = vac(836, QDate(2026, 3, 1), "U", -2);
    liga(comCarencia, 0, r.Lote1, 4);
    liga(vac(837, QDate(2026, 3, 2), "U", -2), 0, r.Lote1, 4);
    // The launch gets a row for sow M2 with type 'A' and is itself marked 'M' by the next update.
    // The animal listing further down is expected to show the pair as "(Leitões + Matriz)".
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacinaAnimal (cdLancamentoVacina, cdMatriz, qtVacina, flMaternidadeTipoVacina) "
                             "VALUES (%1, %2, 2, 'A')").arg(comCarencia).arg(r.M2));
    r.Executa(QStringLiteral("UPDATE emrLancamentoVacina SET flTipoAnimal = 'M' WHERE cdLancamentoVacina = %1").arg(comCarencia));

    // Both forms end on 31 March 2026, 30 days after the use. The running-day form keeps the last
    // three digits of the day number once 25203 is taken off.
    const QString esperado =
        ContextoGranja.flCalendario == QLatin1String("G")
            ? QStringLiteral("30 dias - 31/03/26")
            : QStringLiteral("30 dias - ") + QString::number(static_cast<int>(DiaSerial(QDate(2026, 3, 31))) - 25203).right(3);

    mrSQLFirebird.RetornaLancamentosVacina(q, QStringLiteral("4"), QDate(2026, 3, 1), QDate(2026, 3, 31), QString::number(r.Lote1), {}, {}, 1);
    EXPECT_EQ(coluna(q, QStringLiteral("nmVacina")), (QStringList{QStringLiteral("Erisipela"), QStringLiteral("Vermífugo")}));
    // The second vaccine has no withdrawal days. A null QString equals an empty one in Qt, so
    // QString() matches the empty text read from the row.
    EXPECT_EQ(coluna(q, QStringLiteral("Carencia")), (QStringList{esperado, QString()}));

    // Filtered by vaccine instead of by lot, so the launch of 837 drops out and one row remains.
    mrSQLFirebird.RetornaLancamentosVacinaAnimais(q, {}, QDate(2026, 3, 1), QDate(2026, 3, 31), {}, QStringLiteral("836"), {}, 0);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Carencia")).AsString().trimmed(), esperado);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Animal")).AsString().trimmed(), QStringLiteral("(Leitões + Matriz)"));
}

// The generator turns the case name into the suffix, giving for example
// Calendarios/CarenciaNaListagem.TextoDaCarencia/Gregoriano.
INSTANTIATE_TEST_SUITE_P(Calendarios, CarenciaNaListagem,
                         ::testing::Values(CasoCalendario{"Gregoriano", "G"}, CasoCalendario{"DiasCorridos", "J"}),
                         [](const ::testing::TestParamInfo<CasoCalendario>& i) { return std::string(i.param.nome); });

// ---- movements with their linked launches ------------------------------------------------------------

// A sale to farm 2 of this database, which records consumption at purchase: the sale lists
// the buying farm's lot and phase, and the partner text is the farm and the phase.
TEST_F(EstoqueListas, VendaParaOutraGranjaMostraLoteEFaseDeDestino) {
    ContextoGranja.flConsumoVacinaPelaCompra = true;
    r.InsereLote(9201, QStringLiteral("A"), {}, 2);
    vacina(838, QStringLiteral("Vendida"), 1);
    const int venda = vac(838, QDate(2026, 5, 2), "V", -10, 12.00);
    entidadeGranja(2);
    r.Executa(QStringLiteral("UPDATE emrLancamentoVacina SET cdEntidade = -2 WHERE cdLancamentoVacina = %1").arg(venda));
    // The launches form a chain: the use in farm 2 points to this purchase, and the purchase
    // points to farm 1's sale. Lot 9201 and phase 4 are stored on the use, two links away from the
    // sale that has to show them.
    const int compra = vac(838, QDate(2026, 5, 2), "C", 10, 12.00, 2);
    liga(compra, venda);
    liga(vac(838, QDate(2026, 5, 3), "U", -10, 0, 2), compra, 9201, 4);

    mrSQLFirebird.RetornaMovimentosVacina(q, {}, {}, {}, QStringLiteral("838"), {}, {}, QStringLiteral("V"), false);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdLoteDestino")).AsInteger(), 9201);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdFaseDestino")).AsInteger(), 4);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmEntidadeAUX")).AsString().trimmed(), QStringLiteral("GRANJA 2 (CRECHE)"));
    // The movement listing gives the quantity without its sign and states the direction in
    // tipoMovimento, whereas SelectLancamentoVacina below returns the stored -10.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("qtVacina")).AsFloat(), 10.0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("tipoMovimento")).AsString(), QStringLiteral("Saída"));

    mrSQLFirebird.SelectLancamentoVacina(q, QString::number(venda), {}, {}, {}, {}, QStringLiteral("V"), false);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdLoteDestino")).AsInteger(), 9201);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("qtVacina")).AsFloat(), -10.0);
    // No cost rebuild runs in this test, and the total cost is expected as 0 although the sale has
    // a unit price of 12.00.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("vlCustoTotal")).AsFloat(), 0.0);
}

// First a sale to a farm with no linked purchase or use, where the partner text is the farm's name
// alone; then the "A" filter, which must pick out the adjustments from the other launches.
TEST_F(EstoqueListas, ParceiroNegativoEAjustes) {
    r.Executa(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (7, 'GRANJA SETE')"));
    vacina(839, QStringLiteral("Ajustada"), 1);
    const int venda = vac(839, QDate(2026, 6, 1), "V", -1, 3.00);
    entidadeGranja(7);
    r.Executa(QStringLiteral("UPDATE emrLancamentoVacina SET cdEntidade = -7 WHERE cdLancamentoVacina = %1").arg(venda));
    mrSQLFirebird.RetornaMovimentosVacina(q, {}, {}, {}, QStringLiteral("839"), {}, {}, QStringLiteral("V"), false);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmEntidadeAUX")).AsString().trimmed(), QStringLiteral("GRANJA SETE"));

    const int mais = vac(839, QDate(2026, 6, 2), "0", 2);
    const int menos = vac(839, QDate(2026, 6, 3), "1", -1);
    vac(839, QDate(2026, 6, 4), "U", -1);
    mrSQLFirebird.RetornaMovimentosVacina(q, {}, QDate(2026, 6, 1), QDate(2026, 6, 30), {}, {}, {}, QStringLiteral("A"), false);
    // Types "0" (in) and "1" (out) both count as adjustments; the sale of 1 June and the use of 4
    // June lie in the period but are left out. The newest comes first.
    EXPECT_EQ(coluna(q, QStringLiteral("cdLancamentoVacina")), (QStringList{QString::number(menos), QString::number(mais)}));

    material(840, QStringLiteral("Ajuste material"));
    const int m0 = mat(840, QDate(2026, 6, 2), "0", 2);
    const int m1 = mat(840, QDate(2026, 6, 3), "1", -1);
    mat(840, QDate(2026, 6, 4), "U", -1);
    // The material listing must follow the same rule and order as the vaccine one.
    mrSQLFirebird.RetornaMovimentosMaterial(q, {}, QDate(2026, 6, 1), QDate(2026, 6, 30), QStringLiteral("840"), {}, {}, QStringLiteral("A"), false);
    EXPECT_EQ(coluna(q, QStringLiteral("cdLancamentoMaterial")), (QStringList{QString::number(m1), QString::number(m0)}));
}

// ---- report rows -------------------------------------------------------------------------------------

TEST_F(EstoqueListas, OrdemInvalidaNaoAcrescentaNada) {
    // The list starts with a line of the caller's, so the last check can tell that a rejected call
    // neither added to it nor cleared it.
    QStringList sql{QStringLiteral("linha do chamador")};
    try {
        mrSQLFirebird.SelectRelMovMaterial(sql, {}, QDate(2026, 1, 1), QDate(2026, 1, 31), {}, {}, {}, QStringLiteral("T"), QStringLiteral("Q"), false);
        // Reached when nothing was thrown. ADD_FAILURE records the failure and lets the test go on
        // to the vaccine variant.
        ADD_FAILURE() << "sem exceção";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Flag Inválido para o parâmetro 'Ordem', em 'SelectRelMovMaterial'"));
    }
    try {
        // Here the order is left empty, which must be refused just like the unknown "Q" above.
        mrSQLFirebird.SelectRelMovVacina(sql, {}, QDate(2026, 1, 1), QDate(2026, 1, 31), {}, {}, {}, {}, {}, QStringLiteral("T"), {}, false);
        ADD_FAILURE() << "sem exceção";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Flag Inválido para o parâmetro 'Ordem', em 'SelectRelMovVacina'"));
    }
    EXPECT_EQ(sql, QStringList{QStringLiteral("linha do chamador")});
}

// Rows come by vaccine name and then by date, so "A remédio" is first although it was launched
// last. Entries are marked E and exits S.
TEST_F(EstoqueListas, LinhasDoRelatorioDeMovimentos) {
    vacina(841, QStringLiteral("B vacina"), 10);
    vacina(842, QStringLiteral("A remédio"), 1, QLatin1Char('M'));
    // A flask of 10 doses at 30.00 costs 3.00 per dose, so the use of 5 doses on the next day is
    // worth 15.00.
    vac(841, QDate(2026, 7, 1), "C", 2, 30.00);
    vac(841, QDate(2026, 7, 2), "U", -5);
    vac(842, QDate(2026, 7, 3), "C", 1, 4.00);
    vac(842, QDate(2026, 8, 3), "C", 1, 4.00);  // after the period
    mrSQLFirebird.RecalculaCustoVacina(q, {});
    mrSQLFirebird.AbreRelMovVacina(q, {}, QDate(2026, 7, 1), QDate(2026, 7, 31), {}, {}, {}, {}, {}, QStringLiteral("T"), QStringLiteral("V"), true);
    EXPECT_EQ(coluna(q, QStringLiteral("nmVacina")),
              (QStringList{QStringLiteral("A remédio"), QStringLiteral("B vacina"), QStringLiteral("B vacina")}));
    EXPECT_EQ(coluna(q, QStringLiteral("flTipoMovimentacao")), (QStringList{QStringLiteral("E"), QStringLiteral("E"), QStringLiteral("S")}));
    // Needed because coluna left the query past the end; the last row is the use of 841.
    q.Last();
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("vlCusto")).AsFloat(), 3.0);  // per dose
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("ValorTotalConsumo")).AsFloat(), 15.0);

    material(843, QStringLiteral("Material relatório"));
    mat(843, QDate(2026, 7, 1), "C", 4, 2.50);
    mrSQLFirebird.AbreRelMovMaterial(q, QStringLiteral("C"), QDate(2026, 7, 1), QDate(2026, 7, 31), QStringLiteral("843"), {}, {}, QStringLiteral("T"),
                                     QStringLiteral("M"), true);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("ValorTotalCompra")).AsFloat(), 10.0);
}

// ---- the vaccine list ------------------------------------------------------------------------------

TEST_F(EstoqueListas, VacinasComTextoDasFases) {
    vacina(844, QStringLiteral("Fases"), 1);
    // Sets every phase flag, so the phase text depends on these values and not on column defaults.
    // Type 'A' for maternity is what yields "(Matriz/Leitões)".
    r.Executa(QStringLiteral("UPDATE emrVacina SET flReproducao = 'S', flMaternidade = 'S', flMaternidadeTipoVacina = 'A', "
                             "flPreCreche = 'N', flCreche = 'N', flRecria = 'N', flTerminacao = 'N' WHERE cdVacina = 844"));
    vac(844, abertura(), "S", 0);
    QStringList sql;
    mrSQLFirebird.RetornaVacinas(sql, QStringLiteral("A"), {}, {}, QStringLiteral("V.nmVacina"), false, true);
    // RetornaVacinas fills a list of SQL lines and opens nothing, so the test runs the text in a
    // query of its own. The same list is handed to the later calls uncleared, which relies on each
    // call replacing its contents.
    TvdQuery c(&r.Conexao());
    c.SQL() = sql;
    c.Open();
    ASSERT_EQ(c.RecordCount(), 1);
    EXPECT_EQ(c.FieldByName(QStringLiteral("Fases")).AsString().trimmed(), QStringLiteral("Reprodução,Maternidade(Matriz/Leitões)"));
    EXPECT_TRUE(c.FindField(QStringLiteral("qtEstoqueMinimo")).Existe());
    EXPECT_EQ(c.FieldByName(QStringLiteral("flDuasFases")).AsString(), QStringLiteral("N"));

    // a nursery vaccine of both nursery phases on a farm that runs both: two phases, and the
    // only one left when the list keeps the nursery vaccines
    ContextoGranja.flSPS = QStringLiteral("U");
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flPreCreche = 'S', flCreche = 'S' WHERE cdEmpresa = 1"));
    vacina(847, QStringLiteral("Creches"), 1);
    r.Executa(QStringLiteral("UPDATE emrVacina SET flPreCreche = 'S', flCreche = 'S' WHERE cdVacina = 847"));
    vac(847, abertura(), "S", 0);
    mrSQLFirebird.RetornaVacinas(sql, QStringLiteral("V"), {}, {}, {}, true, true);
    c.SQL() = sql;
    c.Open();
    ASSERT_EQ(c.RecordCount(), 1);
    EXPECT_EQ(c.FieldByName(QStringLiteral("nmVacina")).AsString(), QStringLiteral("Creches"));
    EXPECT_EQ(c.FieldByName(QStringLiteral("flDuasFases")).AsString(), QStringLiteral("S"));

    // all farms: no unit, stock or phase columns
    DefineEmpresaGlobais(ContextoGranja, QStringLiteral("0"));
    mrSQLFirebird.RetornaVacinas(sql, QStringLiteral("V"), {}, {}, {}, false, true);
    c.SQL() = sql;
    c.Open();
    ASSERT_FALSE(c.IsEmpty());
    // These columns must be missing from the result altogether, not just empty, hence the lookup
    // by name with Existe().
    for (const char* ausente : {"cdUnidadeCompra", "qtEstoqueMinimo", "Fases", "flDuasFases"})
        EXPECT_FALSE(c.FindField(QString::fromLatin1(ausente)).Existe()) << ausente;
}

// ---- consumptions of a lot and use of an item ----------------------------------------------------

TEST_F(EstoqueListas, ConsumoDoLoteEUsoDoItem) {
    vacina(845, QStringLiteral("Consumo"), 1);
    const int compra = vac(845, QDate(2026, 9, 1), "C", 5, 1.00);
    // The purchase belongs to no lot, so the lot has no consumption yet; the linked use below
    // turns the answer to true.
    EXPECT_FALSE(mrSQLFirebird.RetornaConsumoVacinaLote(q, QString::number(r.Lote1), {}));
    liga(vac(845, QDate(2026, 9, 1), "U", -5), compra, r.Lote1, 4);
    EXPECT_TRUE(mrSQLFirebird.RetornaConsumoVacinaLote(q, QString::number(r.Lote1), {}));
    // The third argument is passed with its own SQL quotes. With 'X' the use just found no longer
    // counts.
    EXPECT_FALSE(mrSQLFirebird.RetornaConsumoVacinaLote(q, QString::number(r.Lote1), QStringLiteral("'X'")));

    material(846, QStringLiteral("Uso"));
    // The opening launch with quantity 0 does not count as use, so a newly registered item is
    // still reported as unused.
    mat(846, abertura(), "S", 0);
    EXPECT_FALSE(mrSQLFirebird.RetornaLancamentosMaterialUso(q, QStringLiteral("846")));
    mat(846, QDate(2026, 9, 2), "C", 1, 1.00, 2);  // a launch of any farm counts
    EXPECT_TRUE(mrSQLFirebird.RetornaLancamentosMaterialUso(q, QStringLiteral("846")));
}

}  // namespace
