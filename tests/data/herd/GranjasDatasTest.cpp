// Farm lists and export records, the date work table's weeks and cover groups, the import of
// rations, the occurrence graph and the upkeep helpers.
#include "MatrizesTeste.h"

#include "core/db/TabelasTemp.h"
#include "core/util/Excecoes.h"
#include "support/NomeCaso.h"

namespace {

// Exercises the farm, export, date, import, graph and stock routines of mrSQLFirebird against the
// herd fixture's database and compares the rows they produce. A test writes its rows with
// r.Executa, sets options in ContextoGranja or in the tables, calls the routine and then reads the
// answer from the shared query q or from a work table. Work tables are reached through
// RetornaTabelaTemp, since the name a routine takes is not the one SQL must use. A table has to be
// created or recreated before a test inserts into it. The two parameterized suites inherit the
// same helpers and repeat one body over several settings.
class Granjas : public TesteMatrizes {
protected:
    // Runs on a query of its own, so a result still open in q is left alone. Only the first column
    // is kept, trimmed because Firebird pads CHAR values with blanks. Row order is whatever the
    // SQL asks for, so callers that compare lists need an ORDER BY.
    QStringList coluna(const QString& sql) {
        TvdQuery c(&r.Conexao());
        c.SQL() << sql;
        c.Open();
        QStringList l;
        for (c.First(); !c.Eof(); c.Next()) l << c.Fields(0).AsString().trimmed();
        return l;
    }
    // The name sorts before "GRANJA 2" while the code sorts after it, which lets a test tell
    // ordering by name from ordering by code.
    void granja3() {
        r.Executa(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flMaternidade) VALUES (3, 'ALFA', 'S')"));
    }
};

TEST_F(Granjas, LotesHospitalDeTodasAsGranjas) {
    granja3();
    // Three farms give three codes, six apart and lowest first. The text already has its
    // parentheses, so it can stand directly behind an SQL IN.
    EXPECT_EQ(mrSQLFirebird.RetornaLotesHospitalGranjas(q), QStringLiteral("(-13,-7,-1)"));
}

TEST_F(Granjas, GranjasComFasesListaAsOutrasPorNome) {
    granja3();
    // Farms 2 and 3 get opposite values, so a filter on this phase must keep one and drop the
    // other.
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flTerminacao = 'N' WHERE cdEmpresa = 3"));
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flTerminacao = 'S' WHERE cdEmpresa = 2"));
    QStringList sql;
    mrSQLFirebird.RetornaGranjasFases(sql, false, false, false, false, false, false);
    // The routine hands back SQL lines rather than rows. Its "SELECT *" is swapped for the name
    // column because coluna reads only the first field. With all flags false no phase filters the
    // list, so both other farms appear in name order.
    EXPECT_EQ(coluna(sql.join('\n').replace(QStringLiteral("SELECT *"), QStringLiteral("SELECT nmEmpresa"))),
              (QStringList{QStringLiteral("ALFA"), QStringLiteral("GRANJA 2")}));
    // The last flag asks for farms with flTerminacao = 'S', so ALFA, set to 'N' above, drops out.
    // The list is passed again without clearing, so the routine has to replace the earlier lines.
    mrSQLFirebird.RetornaGranjasFases(sql, false, false, false, false, false, true);
    EXPECT_EQ(coluna(sql.join('\n').replace(QStringLiteral("SELECT *"), QStringLiteral("SELECT nmEmpresa"))),
              QStringList{QStringLiteral("GRANJA 2")});
    // The result sums up the farms in one row: farm 3's 'N' does not pull the flag down while farm
    // 2 has 'S'.
    mrSQLFirebird.RetornaFasesTodasGranjas(q);
    EXPECT_EQ(q.FieldByName(QStringLiteral("flTer")).AsString(), QStringLiteral("S"));
}

TEST_F(Granjas, RegistrosDeExportacao) {
    // With no export recorded the answers are an invalid date, false and -1. Callers must test for
    // these values, as no exception signals the empty case.
    EXPECT_FALSE(mrSQLFirebird.RetornaUltimaExportacao(q).isValid());
    EXPECT_FALSE(mrSQLFirebird.RetornaExportacoes(q, 0, 0));
    EXPECT_EQ(mrSQLFirebird.RetornaFrequenciaIntegracao(q, false), -1);

    mrSQLFirebird.InsereExportacao(q, 11, 2024, {}, true);
    // The second record has a smaller month but a later year than the first, so comparing months
    // alone would order the two wrongly.
    mrSQLFirebird.InsereExportacao(q, 2, 2025, QStringLiteral("X"), false);
    // COALESCE shows that the type left out is stored as NULL, and the 'S' comes from the final
    // argument, true. Without COALESCE the NULL would turn the whole concatenation into NULL.
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(flTipoExportacao, '-') || flFicticio FROM emrExportacao WHERE MesReferencia = '11'"))
                  .toString(),
              QStringLiteral("-S"));
    // Neither insert was given a date, so the day is stamped when the record is written. It is
    // independent of the reference month and year.
    EXPECT_EQ(mrSQLFirebird.RetornaUltimaExportacao(q), QDate::currentDate());
    // a later year counts whatever its month
    ASSERT_TRUE(mrSQLFirebird.RetornaExportacoes(q, 12, 2024));
    // Asking from 12/2024 leaves out 11/2024, an earlier month of the same year, and keeps 2/2025
    // although 2 is less than 12.
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("AnoReferencia")).AsString(), QStringLiteral("2025"));
    // Within the same year the month does decide: 2/2025 lies before 3/2025, so nothing is left
    // and the result is false.
    EXPECT_FALSE(mrSQLFirebird.RetornaExportacoes(q, 3, 2025));
}

// Pairs the two week settings with the one emrDatas column they must lead to, so a case fails if
// either setting is read wrongly.
struct CasoSemana {
    const char* nome;
    const char* semana1Ano;
    // Weekday number as text: one test passes it as an argument, the other stores it in the
    // flInicioSemana flag.
    const char* inicio;
    const char* coluna;  // the emrDatas column that rule and weekday read
};
// GoogleTest finds this overload by argument-dependent lookup. Without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const CasoSemana& c, std::ostream* os) { *os << c.nome; }

class SemanasDatas : public Granjas, public ::testing::WithParamInterface<CasoSemana> {
protected:
    void SetUp() override {
        Granjas::SetUp();
        // Weeks must come only from the rows that dia writes. Calendar rows left by the fixture
        // would add days to the results and could clash with the inserted ones.
        r.Executa(QStringLiteral("DELETE FROM emrDatas"));
    }
    // a day whose week is `semana` in the column read, and 30 in every other column
    void dia(const QDate& d, int semana) {
        QStringList colunas, valores;
        // Builds the fourteen names semcom1 to semcom7 and semdia1 to semdia7. For the case with
        // coluna "semdia1" and semana 53, semdia1 gets 53 and the other thirteen get 30, so
        // reading a wrong column shows up as week 30.
        for (const char* base : {"semcom", "semdia"})
            for (int k = 1; k <= 7; ++k) {
                const QString c = QLatin1String(base) + QString::number(k);
                colunas << c;
                valores << QString::number(c.compare(QLatin1String(GetParam().coluna), Qt::CaseInsensitive) == 0 ? semana : 30);
            }
        // The three-argument form of arg replaces the markers in a single pass, so text already
        // inserted is not searched for markers again.
        r.Executa(QStringLiteral("INSERT INTO emrDatas (data, %1) VALUES ('%2', %3)")
                      .arg(colunas.join(','), d.toString(Qt::ISODate), valores.join(',')));
    }
};

TEST_P(SemanasDatas, SemanaEAnoDaSemana) {
    ContextoGranja.DefineFlag(QStringLiteral("flsemana1ano"), QLatin1String(GetParam().semana1Ano));
    // The year of a week can differ from the year of the day. Week 53 on 2 January 2021 belongs to
    // 2020, while week 1 on 30 December 2024 belongs to 2025; the days of June and 1 January keep
    // their own year.
    dia(QDate(2021, 1, 2), 53);
    dia(QDate(2024, 12, 30), 1);
    dia(QDate(2024, 6, 10), 24);
    dia(QDate(2025, 1, 1), 1);
    // Nothing in this test inserts into Datas: the four rows read below come from emrDatas through
    // this call, one for each day stored there.
    mrSQLFirebird.PreencheDatasSemanas(q, QLatin1String(GetParam().inicio));
    EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(Data AS VARCHAR(10)) || ' ' || Semana || '/' || AnoSemana FROM ") +
                     RetornaTabelaTemp(QStringLiteral("Datas")) + QStringLiteral(" ORDER BY Data")),
              (QStringList{QStringLiteral("2021-01-02 53/2020"), QStringLiteral("2024-06-10 24/2024"),
                           QStringLiteral("2024-12-30 1/2025"), QStringLiteral("2025-01-01 1/2025")}));
}

// The one fill of Datas: the days asked that are missing get their row and week; rows already
// there keep what their filler wrote; a second call changes nothing.
TEST_P(SemanasDatas, PreparaDatasAcrescentaSoOsDiasQueFaltam) {
    ContextoGranja.DefineFlag(QStringLiteral("flsemana1ano"), QLatin1String(GetParam().semana1Ano));
    // PreparaDatas has no weekday parameter, so both week settings have to be in ContextoGranja
    // before it is called.
    ContextoGranja.DefineFlag(QStringLiteral("flInicioSemana"), QLatin1String(GetParam().inicio));
    // The calendar runs one day beyond the requested period at each end, 28 December and 3
    // January. Neither may appear in the result, which shows that the period limits the fill and
    // not the calendar.
    for (QDate d(2024, 12, 28); d <= QDate(2025, 1, 3); d = d.addDays(1)) dia(d, d.year() == 2025 ? 1 : 52);
    RecriaTabelaTemp(QStringLiteral("Datas"));
    const QString t = RetornaTabelaTemp(QStringLiteral("Datas"));
    // a caller's own rows: two days with their balance and a week of their own
    r.Executa(QStringLiteral("INSERT INTO %1 (cdEmpresa, Data, SaldoMatrizes, Semana, AnoSemana) VALUES (1, '2024-12-30', 20, 9, 1999)").arg(t));
    // This row has a balance but no week. The fill must add 52/2024 and leave the 21 in place,
    // whereas the row before it already has a week, 9/1999, and keeps it.
    r.Executa(QStringLiteral("INSERT INTO %1 (cdEmpresa, Data, SaldoMatrizes) VALUES (1, '2024-12-31', 21)").arg(t));
    // A single NULL would make the whole concatenated line NULL. The substitutes keep gaps
    // visible: -1 for a missing farm or balance, 0 for a missing week or year.
    const QString leitura = QStringLiteral("SELECT CAST(Data AS VARCHAR(10)) || ' ' || COALESCE(cdEmpresa, -1) || ' ' || COALESCE(SaldoMatrizes, -1) "
                                           "|| ' ' || COALESCE(Semana, 0) || '/' || COALESCE(AnoSemana, 0) FROM ") +
                            t + QStringLiteral(" ORDER BY Data");
    // Of the five days requested, 29 December, 1 January and 2 January are new. They get farm 1,
    // the week from the calendar and no balance, hence the -1.
    const QStringList esperado{QStringLiteral("2024-12-29 1 -1 52/2024"), QStringLiteral("2024-12-30 1 20 9/1999"),
                               QStringLiteral("2024-12-31 1 21 52/2024"), QStringLiteral("2025-01-01 1 -1 1/2025"),
                               QStringLiteral("2025-01-02 1 -1 1/2025")};
    mrSQLFirebird.PreparaDatas(q, QDate(2024, 12, 29), QDate(2025, 1, 2));
    EXPECT_EQ(coluna(leitura), esperado);
    // The codes are noted after the first fill. Comparing them again later catches a fill that
    // deletes and reinserts rows, which the visible values alone would not reveal.
    const QStringList codigos = coluna(QStringLiteral("SELECT Codigo FROM ") + t + QStringLiteral(" ORDER BY Codigo"));
    mrSQLFirebird.PreparaDatas(q, QDate(2024, 12, 29), QDate(2025, 1, 2));
    // A period lying wholly inside the filled one must not trim the table down to those two days.
    mrSQLFirebird.PreparaDatas(q, QDate(2024, 12, 30), QDate(2024, 12, 31));
    EXPECT_EQ(coluna(leitura), esperado);
    EXPECT_EQ(coluna(QStringLiteral("SELECT Codigo FROM ") + t + QStringLiteral(" ORDER BY Codigo")), codigos);
    // no period: nothing to add
    mrSQLFirebird.PreparaDatas(q, QDate(), QDate(2025, 1, 2));
    // A start after the end counts as an empty period, just like the invalid start date above. The
    // rows already present have to survive both calls.
    mrSQLFirebird.PreparaDatas(q, QDate(2025, 1, 3), QDate(2025, 1, 2));
    EXPECT_EQ(coluna(leitura), esperado);
}

// The flag picks the column family and the weekday picks the digit: "1" with day 1 reads semdia1,
// "0" with day 3 reads semcom3. The case names contain blanks, which GoogleTest does not accept in
// test names, so NomeCaso converts them.
INSTANTIATE_TEST_SUITE_P(Granjas, SemanasDatas,
                         ::testing::Values(CasoSemana{"semana 1 com o dia 1 comecando no domingo", "1", "1", "semdia1"},
                                           CasoSemana{"semana 1 completa comecando na terca", "0", "3", "semcom3"}),
                         [](const auto& info) { return NomeCaso(info.param.nome); });

// The weekday selects a column by its digit, and a column name cannot be a bound parameter. Text
// that is not a day number therefore has to raise EvdErro instead of becoming part of the
// statement.
TEST_F(Granjas, DiaDeInicioInvalidoERejeitado) {
    EXPECT_THROW(mrSQLFirebird.PreencheDatasSemanas(q, QStringLiteral("0 OR 1=1")), EvdErro);
}

TEST_F(Granjas, GruposDeCoberturaRecomecamNoAnoNovo) {
    RecriaTabelaTemp(QStringLiteral("Datas"));
    const QString t = RetornaTabelaTemp(QStringLiteral("Datas"));
    // Fills 28 days, exactly four groups of seven counted from the base date, with the change of
    // year inside the third group.
    for (QDate d(2024, 12, 16); d <= QDate(2025, 1, 12); d = d.addDays(1))
        r.Executa(QStringLiteral("INSERT INTO %1 (Data) VALUES ('%2')").arg(t, d.toString(Qt::ISODate)));
    const QString leitura = QStringLiteral("SELECT CAST(Data AS VARCHAR(10)) || ' ' || COALESCE(nuGrupo, 0) || '/' || COALESCE(AnoGrupo, 0) "
                                           "|| ' ' || COALESCE(CAST(DataInicioGrupo AS VARCHAR(10)), '-') FROM ") +
                            t + QStringLiteral(" WHERE Data IN ('2024-12-16', '2024-12-29', '2025-01-05', '2025-01-06') ORDER BY Data");
    // not configured: nothing is written
    ContextoGranja.nuDiasBanda = QStringLiteral("0");
    // The base date is valid, so the length of zero is by itself enough to switch the grouping
    // off.
    ContextoGranja.daBaseBanda = QDate(2024, 12, 16);
    mrSQLFirebird.PreencheDatasGrupos(q);
    EXPECT_EQ(coluna(leitura), (QStringList{QStringLiteral("2024-12-16 0/0 -"), QStringLiteral("2024-12-29 0/0 -"),
                                            QStringLiteral("2025-01-05 0/0 -"), QStringLiteral("2025-01-06 0/0 -")}));
    ContextoGranja.nuDiasBanda = QStringLiteral("7");
    mrSQLFirebird.PreencheDatasGrupos(q);
    // A group belongs to the year in which it starts. Counting sevens from 16 December, the third
    // group runs from 30 December to 5 January and stays 3/2024. The next one starts on 6 January,
    // so its number goes back to 1, in 2025.
    EXPECT_EQ(coluna(leitura), (QStringList{QStringLiteral("2024-12-16 1/2024 2024-12-16"), QStringLiteral("2024-12-29 2/2024 2024-12-23"),
                                            QStringLiteral("2025-01-05 3/2024 2024-12-30"), QStringLiteral("2025-01-06 1/2025 2025-01-06")}));
}

TEST_F(Granjas, ImportacaoDeRacoes) {
    // Rations created by the import land in this group: 902 ends up with group 7, while the
    // existing 901 stays in group 2.
    r.Executa(QStringLiteral("INSERT INTO efabGrupoRacao (cdGrupoRacao, nmGrupoRacao) VALUES (7, 'INTEGRADORA')"));
    r.Executa(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao, flIntegradora) VALUES (901, 'ANTIGA', 2, 'N')"));
    r.Executa(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada) VALUES (901, 1, 'A', 'C')"));
    mrSQLFirebird.CriaTabelaImportacao(QStringLiteral("tblAUX"));
    const QString t = RetornaTabelaTemp(QStringLiteral("tblAUX"));
    // The two rows cover both paths: 901 exists and is updated, 902 is created. The blank in '
    // 902' must not keep the code from being read as 902.
    for (const QString& linha : {QStringLiteral("'901', 'NOVO NOME', 'P', 'A', 'S', 'S', 'N', 'N', 'N', 'N', 'S', 'L'"),
                                 QStringLiteral("' 902', 'INICIAL', 'P', 'A', 'S', 'N', 'N', 'N', 'N', 'S', 'S', NULL")})
        r.Executa(QStringLiteral("INSERT INTO %1 (Campo1, Campo2, Campo4, Campo9, Campo10, Campo11, Campo12, Campo13, Campo14, Campo15, "
                                 "Campo16, Campo17) VALUES (%2)")
                      .arg(t, linha));
    mrSQLFirebird.ImportaTiposRacao(q, t);
    // For 901 the import replaces the name and turns flIntegradora from 'N' to 'S', but does not
    // touch its group.
    EXPECT_EQ(coluna(QStringLiteral("SELECT cdRacao || ' ' || nmRacao || ' ' || cdGrupoRacao || ' ' || flIntegradora FROM efabRacao "
                                    "WHERE cdRacao IN (901, 902) ORDER BY cdRacao")),
              (QStringList{QStringLiteral("901 NOVO NOME 2 S"), QStringLiteral("902 INICIAL 7 S")}));
    // farm 1 keeps its own entry type; farm 0 gets no settings
    EXPECT_EQ(coluna(QStringLiteral("SELECT cdRacao || ' ' || cdEmpresa || ' ' || flTipoEntrada || ' ' || flReproducao FROM efabTipoRacao "
                                    "WHERE cdRacao IN (901, 902) ORDER BY cdRacao, cdEmpresa")),
              (QStringList{QStringLiteral("901 1 C S"), QStringLiteral("901 2 P S"), QStringLiteral("902 1 P S"), QStringLiteral("902 2 P S")}));
    // active mill rations got an empty composition, made current
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM efabTipoRacao T INNER JOIN efabComposicaoRacao C ON "
                                   "C.cdComposicaoRacao = T.cdComposicaoRacaoAtual WHERE T.cdRacao IN (901, 902) AND T.flTipoEntrada = 'P'"))
                  .toInt(),
              3);

    // vaccines of the import: zero minimum stock and opening stock where missing, once
    r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina) VALUES (71, 'AFTOSA')"));
    r.Executa(QStringLiteral("INSERT INTO emrEstoqueMinimoVacina (cdVacina, cdEmpresa, qtEstoqueMinimo) VALUES (71, 1, 5)"));
    // Creating the table again removes the ration rows, whose codes would otherwise be taken for
    // vaccines. The variable t remains usable because the same name resolves to the same table.
    mrSQLFirebird.CriaTabelaImportacao(QStringLiteral("tblAUX"));
    r.Executa(QStringLiteral("INSERT INTO %1 (Campo1) VALUES ('71')").arg(t));
    mrSQLFirebird.InsereEstoqueMinimoVacina(q, t);
    // The repeated call must find the rows of the first one and add nothing; a second set would
    // show up as duplicate farms in both lists below.
    mrSQLFirebird.InsereEstoqueMinimoVacina(q, t);
    // Farm 1 keeps its minimum of 5 and only farm 2 receives the zero. The fifteen decimals are
    // how Firebird writes a double when it is joined to text.
    EXPECT_EQ(coluna(QStringLiteral("SELECT cdEmpresa || ':' || qtEstoqueMinimo FROM emrEstoqueMinimoVacina WHERE cdVacina = 71 ORDER BY cdEmpresa")),
              (QStringList{QStringLiteral("1:5.000000000000000"), QStringLiteral("2:0.000000000000000")}));
    // Farm 1 gets its opening entry although its minimum stock already existed, so the two gaps
    // are checked separately.
    EXPECT_EQ(coluna(QStringLiteral("SELECT cdEmpresa FROM emrLancamentoVacina WHERE cdVacina = 71 AND flTipoLancamento = 'S' ORDER BY cdEmpresa")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(Granjas, CampoAuxiliarNumeraAsLinhas) {
    mrSQLFirebird.CriaTabelaImportacao(QStringLiteral("tblAUX"));
    // This call takes the logical table name, unlike the inserts below, which need the resolved
    // one. It comes before the rows so that each is numbered as it is inserted.
    mrSQLFirebird.AdicionaCampoAuxiliar(q, QStringLiteral("tblAUX"));
    const QString t = RetornaTabelaTemp(QStringLiteral("tblAUX"));
    r.Executa(QStringLiteral("INSERT INTO %1 (Campo1) VALUES ('a')").arg(t));
    r.Executa(QStringLiteral("INSERT INTO %1 (Campo1) VALUES ('b')").arg(t));
    // The inserts supply only Campo1, so the 1 and the 2 come from the added column itself.
    EXPECT_EQ(coluna(QStringLiteral("SELECT Campo1 || cdAux FROM %1 ORDER BY cdAux").arg(t)), (QStringList{QStringLiteral("a1"), QStringLiteral("b2")}));
}

TEST_F(Granjas, GraficoDeOcorrenciasPorEstado) {
    RecriaTabelaTemp(QStringLiteral("Datas"));
    const QString t = RetornaTabelaTemp(QStringLiteral("Datas"));
    // Both ends are included in the loop below, so Datas receives 61 days.
    const QDate inicio = hoje(-60), fim = hoje();
    for (QDate d = inicio; d <= fim; d = d.addDays(1))
        r.Executa(QStringLiteral("INSERT INTO %1 (Data) VALUES ('%2')").arg(t, d.toString(Qt::ISODate)));
    // a sow discarded on the day her litter was zeroed by a null weaning
    const int a = matriz(QStringLiteral("A1"), QLatin1Char('V'), 1);
    const int c = r.InsereCobertura(a, 1, hoje(-150));
    parto(a, c, 1, hoje(-30), 10);
    // Zero piglets weaned on the day of the discard would already leave her empty. She must still
    // be counted as Lactante, the state she was in when that day began.
    r.InsereDesmame(a, c, 1, hoje(-20), 0);
    r.InsereOcorrencia(a, 2, hoje(-20));
    const int b = vazia(QStringLiteral("B1"), 40);
    r.InsereOcorrencia(b, 2, hoje(-10));
    const int g = gestante(QStringLiteral("G1"), 30);
    r.InsereOcorrencia(g, 2, hoje(-5));
    r.InsereOcorrencia(gestante(QStringLiteral("G2"), 40), 2, hoje(-100));  // outside the period
    TvdQuery intervalos(&r.Conexao());
    // Grouping 4 splits by the sow's state. The "2" is the occurrence type inserted above, and
    // intervalos is a separate query because q carries the rows of the graph.
    mrSQLFirebird.RetornaGraficoOcorrencias(q, intervalos, inicio, fim, {}, 0, 12, 4, false, QStringLiteral("2"), QStringLiteral("M"), false);
    QStringList linhas;
    double soma = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        linhas << q.FieldByName(QStringLiteral("descricao")).AsString().trimmed() + ' ' +
                      q.FieldByName(QStringLiteral("QuantOcorrencia")).AsString() + '/' +
                      q.FieldByName(QStringLiteral("TotalOcorrencia")).AsString();
        soma += q.FieldByName(QStringLiteral("PercDistribOcorrencia")).AsFloat();
    }
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Vazia 1/3"), QStringLiteral("Gestante 1/3"), QStringLiteral("Lactante 1/3")}));
    // Three shares of 33.33333 add up to 99.99999, so an exact comparison with 100 would fail
    // while this tolerance still accepts the rounding.
    EXPECT_NEAR(soma, 100.0, 1e-4);  // each share carries five decimals

    // a drill-down condition restricts the total too
    const QString ultimaSemana = QStringLiteral("AD.DATA >= '") + hoje(-12).toString(Qt::ISODate) + '\'';
    // The condition uses AD, an alias inside the routine's own SQL, so renaming it there breaks
    // callers. Starting 12 days back it keeps the discards of 10 and 5 days ago and drops the one
    // of 20, so each share is taken over 2 instead of 3.
    mrSQLFirebird.RetornaGraficoOcorrencias(q, intervalos, inicio, fim, {ultimaSemana}, 0, 12, 4, false, QStringLiteral("2"),
                                            QStringLiteral("M"), false);
    soma = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        EXPECT_EQ(q.FieldByName(QStringLiteral("TotalOcorrencia")).AsInteger(), 2);
        soma += q.FieldByName(QStringLiteral("PercDistribOcorrencia")).AsFloat();
    }
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_NEAR(soma, 100.0, 1e-4);
}

TEST_F(Granjas, ListaDeGranjasComGranja0VisivelOuNao) {
    // The current farm has to be set first, because the last argument of AbreGranjas decides
    // whether that farm is listed.
    vdAplicacao.SetEmpresa(QStringLiteral("1"));
    // Codes are sorted here, so these checks concern which farms are listed and not the order in
    // which they come.
    auto codigos = [&](bool granja0, bool atual) {
        mrSQLFirebird.AbreGranjas(q, granja0, atual);
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) l << q.FieldByName(QStringLiteral("cdEmpresa")).AsString();
        l.sort();
        return l;
    };
    r.Executa(QStringLiteral("UPDATE emrConfig SET flEmpresaGlobalVisivel = 'N'"));
    // Asking for farm 0 is not enough: the setting in emrConfig also has to allow it.
    EXPECT_EQ(codigos(true, true), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    r.Executa(QStringLiteral("UPDATE emrConfig SET flEmpresaGlobalVisivel = 'S'"));
    EXPECT_EQ(codigos(true, true), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    // The reverse holds too. With the setting at 'S' a caller that passes false does not get farm
    // 0, and the second false removes farm 1, the current one.
    EXPECT_EQ(codigos(false, false), QStringList{QStringLiteral("2")});
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flSPS = 'T' WHERE cdEmpresa = 2"));
    EXPECT_EQ(mrSQLFirebird.RetornaSPSGranja(q, QStringLiteral("2")), QStringLiteral("T"));
    r.Executa(QStringLiteral("UPDATE emrConfig SET nuSerie = 'AB-12'"));
    EXPECT_EQ(mrSQLFirebird.RetornaNumeroSerie(q), QStringLiteral("AB-12"));
}

TEST_F(Granjas, PartosNormaisECoberturaDoCiclo) {
    EXPECT_EQ(mrSQLFirebird.ContaPartosNormais(q, s(r.M1)), 2);
    EXPECT_EQ(mrSQLFirebird.ContaPartosNormais(q, s(r.M2)), 1) << "the nurse-sow farrowing does not count";
    EXPECT_EQ(mrSQLFirebird.ContaPartosNormais(q, s(r.M3)), 0);
    // True needs two things at once in the cycle asked for: a covering, and no weaning that closes
    // it. The two false cases below each lack one of them.
    EXPECT_TRUE(mrSQLFirebird.RetornaCoberturaCiclo(q, QStringLiteral("1"), s(r.M3))) << "covered, not weaned";
    EXPECT_FALSE(mrSQLFirebird.RetornaCoberturaCiclo(q, QStringLiteral("2"), s(r.M1))) << "weaned";
    EXPECT_FALSE(mrSQLFirebird.RetornaCoberturaCiclo(q, QStringLiteral("5"), s(r.M1))) << "no covering";
}

TEST_F(Granjas, LancamentosDeMaterialNasQuatroOrdens) {
    for (const auto& [codigo, nome] : {std::pair{81, "AGULHA"}, std::pair{82, "SERINGA"}, std::pair{83, "LUVA"}})
        r.Executa(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial) VALUES (%1, '%2')").arg(codigo).arg(QLatin1String(nome)));
    // Consumption is stored as a negative quantity, here -2. Only the code, material, lot and date
    // vary, as these are what the orders and filters work on.
    const auto lanca = [&](int k, int material, int lote, const char* data) {
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, flTipoLancamento, "
                                 "dtLancamento, qtMaterial, cdFase, cdLote) VALUES (%1, 1, %2, 'U', '%3', -2, 4, %4)")
                      .arg(k)
                      .arg(material)
                      .arg(QLatin1String(data))
                      .arg(lote));
    };
    lanca(9001, 82, r.Lote2, "2024-03-01");
    lanca(9002, 81, r.Lote1, "2024-03-02");
    lanca(9003, 83, r.Lote2, "2024-03-03");
    // Indexed by the order number. Order 0 follows the dates, 1 puts the entry of Lote1 before the
    // two of Lote2, 2 is alphabetical and 3 runs from the newest date to the oldest.
    const QStringList esperado[] = {{"SERINGA", "AGULHA", "LUVA"}, {"AGULHA", "SERINGA", "LUVA"}, {"AGULHA", "LUVA", "SERINGA"},
                                    {"LUVA", "AGULHA", "SERINGA"}};
    for (int ordem = 0; ordem < 4; ++ordem) {
        mrSQLFirebird.RetornaLancamentosMaterial(q, QStringLiteral("4"), ordem, QStringLiteral("U"), {}, {}, QDate(2024, 1, 1),
                                                 QDate(2024, 12, 31));
        QStringList nomes;
        for (q.First(); !q.Eof(); q.Next()) {
            nomes << q.FieldByName(QStringLiteral("nmMaterial")).AsString();
            // The listing turns the stored -2 into a positive amount.
            EXPECT_EQ(q.FieldByName(QStringLiteral("Quant")).AsInteger(), 2);
        }
        EXPECT_EQ(nomes, esperado[ordem]) << "order " << ordem;
    }
    // A type or date left out does not filter. Lote2 also holds the entry of material 82, so the
    // single row shows that material and lot are applied together.
    mrSQLFirebird.RetornaLancamentosMaterial(q, QStringLiteral("4"), 0, {}, QStringLiteral("83"), s(r.Lote2), {}, {});
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(Granjas, TabelasDeTrabalhoComColunasDoBanco) {
    // MATCHING makes the statement work whether or not the database already has the field. The
    // rows must be there before the table is registered, because its CAMPO columns are derived
    // from them.
    r.Executa(QStringLiteral("UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, descricao) VALUES (93, 'GPD') MATCHING (cdCampo)"));
    r.Executa(QStringLiteral("UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, descricao) VALUES (95, 'CA') MATCHING (cdCampo)"));
    mrSQLFirebird.RegistraTabelaMirelGeralAgrupado(q);
    const QString t = RetornaTabelaTemp(QStringLiteral("MirelGeralAgrupado"));
    // Firebird stores unquoted identifiers in upper case and pads them, hence toUpper on the table
    // name and TRIM on the columns.
    const QStringList colunas = coluna(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '") +
                                       t.toUpper() + QStringLiteral("' ORDER BY RDB$FIELD_POSITION"));
    EXPECT_TRUE(colunas.contains(QStringLiteral("CAMPO93")) && colunas.contains(QStringLiteral("CAMPO95"))) << qPrintable(colunas.join(','));
    EXPECT_EQ(colunas.first(), QStringLiteral("CDGRUPO"));
    EXPECT_EQ(colunas.last(), QStringLiteral("ORDEM"));

    mrSQLFirebird.RegistraTabelaDadosCruzamentos(QStringLiteral("Raca"), QLatin1Char('S'));
    const QString c = RetornaTabelaTemp(QStringLiteral("DadosCruzamentosRaca"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '") + c.toUpper() + '\'').toInt(), 30);
    // The insert is itself the check that these columns exist and accept text and a fractional
    // total.
    r.Executa(QStringLiteral("INSERT INTO %1 (nmVariavel, ordemVariavel, Total) VALUES ('LANDRACE', 'L1', 2.5)").arg(c));
}

struct CasoAgrupamento {
    const char* nome;
    int agrupamento;
    bool classes;
};
void PrintTo(const CasoAgrupamento& c, std::ostream* os) { *os << c.nome; }

// Adds only the parameter to the fixture; the rows are created in the test body and are the same
// for each grouping.
class AgrupamentosOcorrencias : public Granjas, public ::testing::WithParamInterface<CasoAgrupamento> {};

TEST_P(AgrupamentosOcorrencias, PartesSomamCem) {
    RecriaTabelaTemp(QStringLiteral("Datas"));
    const QString t = RetornaTabelaTemp(QStringLiteral("Datas"));
    for (QDate d = hoje(-60); d <= hoje(); d = d.addDays(1))
        r.Executa(QStringLiteral("INSERT INTO %1 (Data) VALUES ('%2')").arg(t, d.toString(Qt::ISODate)));
    r.InsereOcorrencia(vazia(QStringLiteral("V1"), 40), 2, hoje(-10));
    r.InsereOcorrencia(gestante(QStringLiteral("G1"), 30), 2, hoje(-5));
    r.InsereOcorrencia(gestante(QStringLiteral("G2"), 50), 2, hoje(-3));
    TvdQuery intervalos(&r.Conexao());
    mrSQLFirebird.RetornaGraficoOcorrencias(q, intervalos, hoje(-60), hoje(), {}, 0, 12, GetParam().agrupamento, GetParam().classes,
                                            QStringLiteral("2"), QStringLiteral("M"), false);
    double soma = 0;
    int quantidade = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        soma += q.FieldByName(QStringLiteral("PercDistribOcorrencia")).AsFloat();
        // Adding up the counts catches a grouping whose joins lose a discard or repeat it, which
        // percentages alone might hide.
        quantidade += int(q.FieldByName(QStringLiteral("QuantOcorrencia")).AsInteger());
        EXPECT_EQ(q.FieldByName(QStringLiteral("TotalOcorrencia")).AsInteger(), 3);
    }
    EXPECT_EQ(quantidade, 3);
    EXPECT_NEAR(soma, 100.0, 1e-4);
}

// The flag classes is varied only for grouping 1, where it gathers cycles into classes. The codes
// 99 and 100 must satisfy the same totals as the low ones.
INSTANTIATE_TEST_SUITE_P(Granjas, AgrupamentosOcorrencias,
                         ::testing::Values(CasoAgrupamento{"ciclo", 1, false}, CasoAgrupamento{"classes de ciclo", 1, true},
                                           CasoAgrupamento{"raca", 2, false}, CasoAgrupamento{"causa", 3, false},
                                           CasoAgrupamento{"granja", 99, false}, CasoAgrupamento{"lista", 100, false}),
                         [](const auto& info) { return NomeCaso(info.param.nome); });

TEST_F(Granjas, SincronizaSequenciasSoAvanca) {
    // One sequence is placed behind its table and the other far ahead, to cover both directions.
    // The DDL runs in a transaction of its own because Firebird applies such changes at commit.
    ExecutaDDLTransacaoPropria(r.Conexao(), QStringLiteral("ALTER SEQUENCE SEQ_EMRLOTE RESTART WITH 0"));
    ExecutaDDLTransacaoPropria(r.Conexao(), QStringLiteral("ALTER SEQUENCE SEQ_EMRRACA RESTART WITH 5000"));
    mrSQLFirebird.SincronizaSequencias(q);
    // GEN_ID with a step of 0 reads the sequence without advancing it. Left at 0, it would hand
    // out lot codes already in use; 5000, being ahead, must not be lowered.
    EXPECT_EQ(valor(QStringLiteral("SELECT GEN_ID(SEQ_EMRLOTE, 0) FROM RDB$DATABASE")).toInt(),
              valor(QStringLiteral("SELECT MAX(cdLote) FROM emrLote")).toInt());
    EXPECT_EQ(valor(QStringLiteral("SELECT GEN_ID(SEQ_EMRRACA, 0) FROM RDB$DATABASE")).toInt(), 5000);
}

TEST_F(Granjas, ReleaseDoBancoETriggersConsolidadas) {
    r.Executa(QStringLiteral("DELETE FROM emrRelease"));
    // An empty table yields the fallback release, and further down so does a table that has been
    // dropped, so callers get a usable number in both cases.
    EXPECT_EQ(mrSQLFirebird.RetornaNumeroRelease(q), QStringLiteral("7.2.5.3"));
    r.Executa(QStringLiteral("INSERT INTO emrRelease (nuRelease) VALUES ('7.3.0.1')"));
    EXPECT_EQ(mrSQLFirebird.RetornaNumeroRelease(q), QStringLiteral("7.3.0.1"));
    ExecutaDDLTransacaoPropria(r.Conexao(), QStringLiteral("DROP TABLE emrRelease"));
    EXPECT_EQ(mrSQLFirebird.RetornaNumeroRelease(q), QStringLiteral("7.2.5.3"));
    // Dropping a procedure that does not exist is an error in Firebird, so its presence is looked
    // up first. Either way the last call runs without the procedure and must not throw.
    const bool existe = valor(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = "
                                             "'SP_CONTROLA_TRIGGER_CONSOLIDADA'"))
                            .toInt() > 0;
    if (existe) ExecutaDDLTransacaoPropria(r.Conexao(), QStringLiteral("DROP PROCEDURE SP_CONTROLA_TRIGGER_CONSOLIDADA"));
    EXPECT_NO_THROW(mrSQLFirebird.ControlaTriggersConsolidados(q, QLatin1Char('N')));
}

}  // namespace
