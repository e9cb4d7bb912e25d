// Lot balances by phase, lot and room under the three hospital modes, the hospital and
// usable-carcass balances, mean birth date and entry age, deaths by cause and the sow
// herd composition.
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "TesteRebanhoBase.h"

namespace {

// Fixture with two ordinary lots, one hospital lot and two rooms. Tests add movements through mov,
// which goes through InsereMovimentoAnimais, or as ready rows through r.InsereMovimento; the
// balances are then read under different settings of farm and hospital mode.
class SaldosLote : public TTesteRebanho {
protected:
    void SetUp() override {
        // The base class prepares the data first; the lots and rooms are added to it and the
        // movements below refer to them.
        TTesteRebanho::SetUp();
        r.InsereLote(10, QStringLiteral("A"));
        r.InsereLote(11, QStringLiteral("A"));
        // The hospital lot has a negative code and type 'H'. The queries have to tell it from
        // ordinary lots such as 10.
        r.InsereLote(-1, QStringLiteral("H"));
        r.InsereSala(51, 4);
        r.InsereSala(52, 4);
    }
    // Records a movement through the production method. Quantities are given as positive numbers
    // even for deaths and transfers, and the text NULL stands for a missing lot, room or cause.
    // The birth date is counted back from the movement, so idade is the age in days on that date.
    qint64 mov(char tipo, const QString& lote, int fase, int qt, const QString& lote2 = QStringLiteral("NULL"),
               const QDate& data = QDate(2025, 3, 1), const QString& sala = QStringLiteral("NULL"), const QString& causa = QStringLiteral("NULL"),
               int idade = 60) {
        TMovimentoAnimais m;
        m.flTipo = QString(QLatin1Char(tipo));
        m.cdLote = lote;
        m.cdLote2 = lote2;
        m.cdFase = QString::number(fase);
        m.qtAnimais = qt;
        m.dtMovimentacao = data;
        m.dtNascimento = data.addDays(-idade);
        m.cdSalaLote = sala;
        m.cdCausa = causa;
        return mrSQLFirebird.InsereMovimentoAnimais(q, m);
    }
};

TEST_F(SaldosLote, SaldoPorFaseLoteESalaNosTresModosDeHospital) {
    // lot 10: 20 in room 51 of phase 4, 8 in phase 6; 3 and 2 of them to the single hospital;
    // lot 11: 7 in phase 4; 5 piglets adjusted into maternity (phase 0 rows)
    mov('C', QStringLiteral("10"), 4, 20, QStringLiteral("NULL"), QDate(2025, 3, 1), QStringLiteral("51"));
    mov('C', QStringLiteral("10"), 6, 8);
    // One transfer call changes two lots: lot 10 goes from 20 to 17 in phase 4, and the hospital
    // lot gains 3 in the same phase.
    mov('L', QStringLiteral("10"), 4, 3, QStringLiteral("-1"));
    mov('L', QStringLiteral("10"), 6, 2, QStringLiteral("-1"));
    mov('C', QStringLiteral("11"), 4, 7);
    mov('X', QStringLiteral("NULL"), 0, 5);
    // One question with its answer for each mode. Phase 4 without a lot gives 17 + 7 + 3 = 27
    // while hospital animals count in their own phase; with the single hospital its whole balance
    // of 5 is taken, 17 + 7 + 5 = 29. Phase 6 goes from 6 + 2 = 8 to 6 + 5 = 11 in the same way.
    // Naming lot 10 leaves the hospital out, so the mode makes no difference there.
    struct Caso {
        QString fase, lote, sala;
        qint64 semHospital, porFase, unico;
    } casos[] = {
        {QStringLiteral("4"), {}, {}, 27, 27, 29},   // the single hospital's rows count in every phase
        {QStringLiteral("6"), {}, {}, 8, 8, 11},
        {QStringLiteral("4"), QStringLiteral("10"), {}, 17, 17, 17},
        {QStringLiteral("6"), QStringLiteral("10"), {}, 6, 6, 6},
        {QStringLiteral("4"), QStringLiteral("-1"), {}, 3, 3, 5},
        {QStringLiteral("2"), {}, {}, 5, 5, 10},     // maternity reads phase 0
        {QStringLiteral("4"), QStringLiteral("10"), QStringLiteral("51"), 20, 20, 20},  // the transfers left without a room
        {QStringLiteral("4"), QStringLiteral("10"), QStringLiteral("52"), 0, 0, 0},
        {QStringLiteral("4"), QStringLiteral("12"), {}, 0, 0, 0},
    };
    // Each mode letter is paired with a pointer to the member that holds its expected value, so
    // one table of cases serves the three modes.
    for (const auto& [modo, campo] : {std::pair{"N", &Caso::semHospital}, std::pair{"V", &Caso::porFase}, std::pair{"U", &Caso::unico}}) {
        ContextoGranja.flHospital = QString::fromLatin1(modo);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(modo) + " fase " + c.fase.toStdString() + " lote " + c.lote.toStdString() + " sala " +
                         c.sala.toStdString());
            EXPECT_EQ(mrSQLFirebird.RetornaSaldoLoteSala(q, c.fase, c.lote, c.sala), c.*campo);
        }
        // the hospital balance does not depend on the mode
        EXPECT_EQ(mrSQLFirebird.RetornaSaldoHospital(q), 5);
        // By phase, the hospital counts the animals under the phase they were transferred in: 3 in
        // phase 4 and none in phase 5.
        EXPECT_EQ(mrSQLFirebird.RetornaSaldoHospital(q, QStringLiteral("4")), 3);
        EXPECT_EQ(mrSQLFirebird.RetornaSaldoHospital(q, QStringLiteral("5")), 0);
    }
    // cdAux: the highest movement counted, NULL when none
    ContextoGranja.flHospital = QStringLiteral("N");
    // Called for what it leaves in q, not for its return value. A lot without movements still
    // yields a row, with a balance of 0 and a NULL cdAux.
    mrSQLFirebird.RetornaSaldoLoteSala(q, QStringLiteral("4"), QStringLiteral("12"));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("cdAux")).IsNull());
    mrSQLFirebird.RetornaSaldoLoteSala(q, QStringLiteral("4"), QStringLiteral("11"));
    EXPECT_FALSE(q.FieldByName(QStringLiteral("cdAux")).IsNull());
}

// Farm "0" asks for the farms together. The cases check which hospital lots join a phase when one
// farm or all of them are chosen, and that an ordinary lot is not taken for a hospital.
TEST_F(SaldosLote, SaldosComTodasAsGranjas) {
    // farm 1: ordinary lots 5 and 10, its single hospital -1 and -3, a hospital of phase 3
    // left from when the farm had one per phase; farm 2: lot 30 and its single hospital -7
    r.InsereLote(5, QStringLiteral("4"));
    r.InsereLote(-3, QStringLiteral("H"));
    r.InsereLote(30, QStringLiteral("4"), {}, 2);
    r.InsereLote(-7, QStringLiteral("H"), {}, 2);
    // These rows are written one by one, not through mov, so the hospital's animals are not
    // deducted from another lot and each balance is the plain sum of the quantities listed.
    const TMovimentoTeste linhas[] = {
        {5, 4, QStringLiteral("C"), QDate(2025, 3, 1), 7},  {5, 6, QStringLiteral("C"), QDate(2025, 3, 1), 4},
        {10, 4, QStringLiteral("C"), QDate(2025, 3, 1), 20}, {-1, 6, QStringLiteral("L"), QDate(2025, 3, 2), 3},
        {-3, 3, QStringLiteral("L"), QDate(2025, 3, 2), 1},
    };
    for (const auto& m : linhas) r.InsereMovimento(m);
    // The loop takes copies because the farm is not among the values in braces and has to be set
    // before the row is inserted.
    for (TMovimentoTeste m : {TMovimentoTeste{30, 4, QStringLiteral("C"), QDate(2025, 3, 1), 6},
                              TMovimentoTeste{-7, 5, QStringLiteral("L"), QDate(2025, 3, 2), 2}}) {
        m.empresa = 2;
        r.InsereMovimento(m);
    }
    // With the farms together in mode U, phase 4 is lots 5, 10 and 30 plus the hospitals: 7 + 20 +
    // 6 + (3 + 1 + 2) = 39. For farm 1 alone, lot -3 does not count as the single hospital: it
    // adds nothing to phase 4 and shows its 1 animal under phase 3, where it was recorded.
    struct Caso {
        QString empresa, modo, fase, lote;
        qint64 saldo;
    } casos[] = {
        // all farms: every hospital lot (-1, -3, -7: 6 animals) counts in every phase; 5 is a lot
        {QStringLiteral("0"), QStringLiteral("U"), QStringLiteral("4"), {}, 7 + 20 + 6 + 6},
        {QStringLiteral("0"), QStringLiteral("U"), QStringLiteral("4"), QStringLiteral("5"), 7},
        {QStringLiteral("0"), QStringLiteral("U"), QStringLiteral("6"), QStringLiteral("5"), 4},
        {QStringLiteral("0"), QStringLiteral("U"), QStringLiteral("4"), QStringLiteral("-7"), 2},
        {QStringLiteral("0"), QStringLiteral("U"), QStringLiteral("4"), QStringLiteral("-3"), 1},
        {QStringLiteral("0"), QStringLiteral("V"), QStringLiteral("4"), {}, 7 + 20 + 6},
        {QStringLiteral("0"), QStringLiteral("N"), QStringLiteral("5"), {}, 2},
        // one farm: only its own single hospital joins the phase
        {QStringLiteral("1"), QStringLiteral("U"), QStringLiteral("4"), {}, 7 + 20 + 3},
        {QStringLiteral("1"), QStringLiteral("U"), QStringLiteral("4"), QStringLiteral("-3"), 0},
        {QStringLiteral("1"), QStringLiteral("U"), QStringLiteral("3"), QStringLiteral("-3"), 1},
        {QStringLiteral("2"), QStringLiteral("U"), QStringLiteral("4"), {}, 6 + 2},
        {QStringLiteral("2"), QStringLiteral("U"), QStringLiteral("6"), {}, 2},
        {QStringLiteral("2"), QStringLiteral("U"), QStringLiteral("4"), QStringLiteral("-1"), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(("granja " + c.empresa + " " + c.modo + " fase " + c.fase + " lote " + c.lote).toStdString());
        // Farm and hospital mode are read from shared objects, not passed as arguments, so both
        // must be set before each query.
        vdAplicacao.SetEmpresa(c.empresa);
        ContextoGranja.flHospital = c.modo;
        EXPECT_EQ(mrSQLFirebird.RetornaSaldoLoteSala(q, c.fase, c.lote), c.saldo);
    }
    // the hospital balance takes every hospital lot of the farms chosen
    const std::pair<const char*, qint64> hospital[] = {{"0", 3 + 1 + 2}, {"1", 3 + 1}, {"2", 2}};
    for (const auto& [empresa, saldo] : hospital) {
        vdAplicacao.SetEmpresa(QString::fromLatin1(empresa));
        EXPECT_EQ(mrSQLFirebird.RetornaSaldoHospital(q), saldo) << empresa;
    }
}

TEST_F(SaldosLote, MortosParaAproveitamentoComTodasAsGranjas) {
    // deaths of lot 5 (an ordinary lot of farm 1) in phase 6, of farm 1's single hospital in
    // phase 6 and of farm 2's single hospital (-7) in phase 5
    r.InsereLote(5, QStringLiteral("4"));
    r.InsereLote(-7, QStringLiteral("H"), {}, 2);
    // Rows inserted directly need the sign themselves: a death takes animals out, so it is
    // negative here, whereas the balance of carcasses comes back positive.
    TMovimentoTeste mortes[] = {
        {5, 6, QStringLiteral("O"), QDate(2025, 3, 2), -1}, {-1, 6, QStringLiteral("O"), QDate(2025, 3, 2), -3},
        {-7, 5, QStringLiteral("O"), QDate(2025, 3, 2), -2},
    };
    // The third row belongs to farm 2, like its lot -7.
    mortes[2].empresa = 2;
    for (const auto& m : mortes) r.InsereMovimento(m);
    // In mode U the deaths in a hospital count for whichever phase is asked, 3 + 2 = 5 in phase 4,
    // and lot 5 joins in its own phase 6 for 1 + 3 + 2 = 6. In mode V phase 6 loses farm 2's
    // deaths, recorded in phase 5, leaving 4. Mode N gives farm 2 nothing in phase 4 for the same
    // reason.
    struct Caso {
        QString empresa, modo, fase;
        qint64 mortos;
    } casos[] = {
        {QStringLiteral("0"), QStringLiteral("U"), QStringLiteral("4"), 3 + 2},  // every hospital lot, never lot 5
        {QStringLiteral("0"), QStringLiteral("U"), QStringLiteral("6"), 1 + 3 + 2},
        {QStringLiteral("0"), QStringLiteral("V"), QStringLiteral("6"), 1 + 3},
        {QStringLiteral("1"), QStringLiteral("U"), QStringLiteral("4"), 3},
        {QStringLiteral("2"), QStringLiteral("U"), QStringLiteral("4"), 2},
        {QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("4"), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(("granja " + c.empresa + " " + c.modo + " fase " + c.fase).toStdString());
        vdAplicacao.SetEmpresa(c.empresa);
        ContextoGranja.flHospital = c.modo;
        EXPECT_EQ(mrSQLFirebird.RetornaSaldoLoteAproveitamento(q, c.fase), c.mortos);
    }
}

// Carcasses available are the deaths less the carcasses already sold, so the balance depends on
// deaths and sales, not on the animals alive in the lot.
TEST_F(SaldosLote, MortosDisponiveisParaAproveitamento) {
    mov('C', QStringLiteral("10"), 4, 20);
    mov('O', QStringLiteral("10"), 4, 5, QStringLiteral("NULL"), QDate(2025, 3, 2), QStringLiteral("NULL"), QStringLiteral("5"));
    // Lot 11 has deaths but no entry in this test, and its 4 carcasses still count.
    mov('O', QStringLiteral("11"), 4, 4, QStringLiteral("NULL"), QDate(2025, 3, 2), QStringLiteral("NULL"), QStringLiteral("5"));
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoLoteAproveitamento(q, QStringLiteral("4"), QStringLiteral("10")), 5);
    // 3 carcasses of lot 10 sold
    r.Executa(QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdLote, cdFase, flTipo, flTipoVenda, dtMovimentacao, "
                             "qtAnimais, qtAnimaisPosAbate) VALUES (9001, 1, 10, 4, 'V', 'O', '2025-03-03', 0, -3)"));
    // The sale has 0 in qtAnimais, since the death already took the animals out, and -3 in
    // qtAnimaisPosAbate. That leaves 5 - 3 = 2 for lot 10, and 2 + 4 = 6 with lot 11.
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoLoteAproveitamento(q, QStringLiteral("4"), QStringLiteral("10")), 2);
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoLoteAproveitamento(q, QStringLiteral("4")), 6);
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoLoteAproveitamento(q, QStringLiteral("6")), 0);
}

TEST_F(SaldosLote, NascimentoMedioEIdadeDeEntrada) {
    // 10 born 100 days and 10 born 40 days before their entries
    mov('C', QStringLiteral("10"), 4, 10, QStringLiteral("NULL"), QDate(2025, 3, 1), QStringLiteral("NULL"), QStringLiteral("NULL"), 100);
    mov('C', QStringLiteral("10"), 4, 10, QStringLiteral("NULL"), QDate(2025, 3, 21), QStringLiteral("NULL"), QStringLiteral("NULL"), 40);
    // These deaths carry a birth date of their own, 60 days before 25 March. The mean must come
    // from the entries alone, so they must not move it.
    mov('O', QStringLiteral("10"), 4, 3, QStringLiteral("NULL"), QDate(2025, 3, 25));
    const QDate n1 = QDate(2025, 3, 1).addDays(-100), n2 = QDate(2025, 3, 21).addDays(-40);
    // The births fall on 21 November 2024 and 9 February 2025, 80 days apart. As both entries have
    // 10 animals, the mean is the midpoint, 40 days after the first: 31 December 2024.
    const QDate media = n1.addDays(n1.daysTo(n2) / 2);
    EXPECT_EQ(mrSQLFirebird.RetornaDataNascimentoMediaLote(q, {}, QStringLiteral("10"), QStringLiteral("4"), {}), media);
    // The limit of 10 March leaves out the entry of 21 March, so the mean is the first group's
    // birth date.
    EXPECT_EQ(mrSQLFirebird.RetornaDataNascimentoMediaLote(q, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("4"),
                                                           QDate(2025, 3, 10)),
              n1);
    EXPECT_FALSE(mrSQLFirebird.RetornaDataNascimentoMediaLote(q, {}, QStringLiteral("11"), QStringLiteral("4"), {}).isValid());
    // The ages at entry, 100 and 40 days, are averaged over equal groups: (100 + 40) / 2 = 70. A
    // lot without entries gives 0, while its mean birth date is invalid.
    EXPECT_EQ(mrSQLFirebird.RetornaIdadeEntradaLote(q, QStringLiteral("10"), QStringLiteral("4")), 70);
    EXPECT_EQ(mrSQLFirebird.RetornaIdadeEntradaLote(q, QStringLiteral("11"), QStringLiteral("4")), 0);
}

// Deaths are summed by cause and filtered by lot, date, age range or period of the year. Cause 3
// reaches 2 + 1 + 1 = 4 and cause 4 has 5, so an unfiltered query puts cause 4 first.
TEST_F(SaldosLote, MortesPorCausa) {
    mov('C', QStringLiteral("10"), 4, 50);
    mov('C', QStringLiteral("11"), 4, 50);
    struct Morte {
        QString lote;
        int qt, causa, dia, idade;
    } mortes[] = {{QStringLiteral("10"), 2, 3, 5, 60}, {QStringLiteral("10"), 5, 4, 6, 60}, {QStringLiteral("11"), 1, 3, 7, 90},
                  {QStringLiteral("10"), 1, 3, 20, 30}};
    for (const Morte& m : mortes)
        mov('O', m.lote, 4, m.qt, QStringLiteral("NULL"), QDate(2025, 3, m.dia), QStringLiteral("NULL"), QString::number(m.causa), m.idade);
    // The dates 6 to 10 March keep the 5 deaths of cause 4 and the single death in lot 11. The
    // range 50 a 70 keeps the deaths aged 60 days and drops those at 90 and 30, so cause 3 falls
    // to 2. An empty range and Todas both mean no age filter.
    struct Caso {
        QString lote, faixa;
        QDate de, ate;
        std::vector<std::pair<QString, int>> esperado;  // most deaths first
    } casos[] = {
        {{}, {}, {}, {}, {{QStringLiteral("BAIXA PRODUTIVIDADE"), 5}, {QStringLiteral("IDADE AVANÇADA"), 4}}},
        {QStringLiteral("10"), {}, {}, {}, {{QStringLiteral("BAIXA PRODUTIVIDADE"), 5}, {QStringLiteral("IDADE AVANÇADA"), 3}}},
        {{}, {}, QDate(2025, 3, 6), QDate(2025, 3, 10), {{QStringLiteral("BAIXA PRODUTIVIDADE"), 5}, {QStringLiteral("IDADE AVANÇADA"), 1}}},
        {{}, QStringLiteral("50 a 70"), {}, {}, {{QStringLiteral("BAIXA PRODUTIVIDADE"), 5}, {QStringLiteral("IDADE AVANÇADA"), 2}}},
        {{}, QStringLiteral("Todas"), {}, {}, {{QStringLiteral("BAIXA PRODUTIVIDADE"), 5}, {QStringLiteral("IDADE AVANÇADA"), 4}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lote.toStdString() + " " + c.faixa.toStdString());
        mrSQLFirebird.RetornaMortesLoteCausa(q, c.lote, c.de, c.ate, {}, c.faixa, QStringLiteral("4"), 0, 12, false);
        // Stops before the loop if the number of rows differs, since the loop uses the row
        // position as an index into the expected list.
        ASSERT_EQ(q.RecordCount(), static_cast<int>(c.esperado.size()));
        int i = 0;
        // Rows are compared by position, so this checks the order as well as the totals.
        for (q.First(); !q.Eof(); q.Next(), ++i) {
            EXPECT_EQ(q.FieldByName(QStringLiteral("nmCausa")).AsString().trimmed(), c.esperado[i].first);
            EXPECT_EQ(q.FieldByName(QStringLiteral("Quantidade")).AsInteger(), c.esperado[i].second);
        }
    }
    // by period of the year: March is the first quarter, nothing in the second
    mrSQLFirebird.RetornaMortesLoteCausa(q, {}, {}, {}, {}, {}, QStringLiteral("4"), 1, 4, false);
    EXPECT_EQ(q.RecordCount(), 2);
    // Four periods a year means three months each, so period 2 covers April to June and none of
    // the deaths in March.
    mrSQLFirebird.RetornaMortesLoteCausa(q, {}, {}, {}, {}, {}, QStringLiteral("4"), 2, 4, false);
    EXPECT_EQ(q.RecordCount(), 0);
    // The text holds the months of the period in brackets, followed by the period's number.
    EXPECT_EQ(TmrCustomSQL::RetornaMesesPeriodo(2, 4), QStringLiteral("(4,5,6), 2"));
}

// Checks the two groupings, by reproductive state (1) and by cycle (2), and the two sources: the
// sow table for today or no date, the work table for a past date.
TEST_F(SaldosLote, ComposicaoDoRebanho) {
    // 101 a gilt, 102 gestating in cycle 2, 103 lactating in cycle 1, a fourth empty in cycle 3, one dead
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'A', flEstadoReprodutivo = 'V', nuCiclos = 0 WHERE cdMatriz = %1").arg(r.M1));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'A', flEstadoReprodutivo = 'G', nuCiclos = 2 WHERE cdMatriz = %1").arg(r.M2));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'A', flEstadoReprodutivo = 'L', nuCiclos = 1 WHERE cdMatriz = %1").arg(r.M3));
    const int m4 = r.InsereMatriz(QStringLiteral("104"), QDate(2024, 1, 1));
    // Only the cycle is changed; this sow is counted as empty below. It is the cycle that
    // separates it from the gilt, whose state is 'V' too but whose nuCiclos is 0.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 3 WHERE cdMatriz = %1").arg(m4));
    const int m5 = r.InsereMatriz(QStringLiteral("105"), QDate(2024, 1, 1));
    // The dead sow must stay out of the total, which is why the composition returns 4 and not 5.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'M' WHERE cdMatriz = %1").arg(m5));
    // The counts start at -1, a value no count can have, so one that the call leaves unset fails
    // its check.
    int marras = -1, matrizes = -1, vazias = -1, gestantes = -1, lactantes = -1;
    EXPECT_EQ(mrSQLFirebird.RetornaComposicaoRebanho(q, 1, QDate::currentDate(), marras, matrizes, vazias, gestantes, lactantes), 4);
    EXPECT_EQ(marras, 1);
    EXPECT_EQ(vazias, 1);
    EXPECT_EQ(gestantes, 1);
    EXPECT_EQ(lactantes, 1);
    // Gilts are counted apart: 1 empty + 1 gestating + 1 lactating = 3, while the return value and
    // TotalMatrizes include the gilt and give 4. Her share is therefore 1 / 4 = 25%.
    EXPECT_EQ(matrizes, 3);
    ASSERT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Prioridade")).AsInteger(), 1);  // left on the first row, gilts first
    EXPECT_EQ(q.FieldByName(QStringLiteral("EstadoReprodutivo")).AsString(), QStringLiteral("Marrãs"));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("perc")).AsFloat(), 25.0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("TotalMatrizes")).AsInteger(), 4);

    // By cycle, the four living sows fall into cycles 0, 1, 2 and 3, one row each.
    EXPECT_EQ(mrSQLFirebird.RetornaComposicaoRebanho(q, 2, {}, marras, matrizes, vazias, gestantes, lactantes), 4);
    ASSERT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ciclo")).AsString().trimmed(), QStringLiteral("Ciclo 0"));
    // The variable held 1 from the call before, so 0 shows that this grouping resets the count
    // instead of leaving it alone.
    EXPECT_EQ(marras, 0);  // only the state composition fills the counts

    // a past date reads the work table the caller filled; empty, the share divides by 1
    const QString estoque = RetornaTabelaTemp(QStringLiteral("Estoque"));
    // Empties the work table first, so that the next call sees no sows and the one after it sees
    // exactly the two inserted here.
    r.Executa(QStringLiteral("DELETE FROM ") + estoque);
    EXPECT_EQ(mrSQLFirebird.RetornaComposicaoRebanho(q, 1, QDate(2024, 6, 1), marras, matrizes, vazias, gestantes, lactantes), 0);
    r.Executa(QStringLiteral("INSERT INTO ") + estoque + QStringLiteral(" (cdMatriz, flSituacao, flEstadoReprodutivo, nuCiclos) VALUES (1, 'A', 'G', 1)"));
    r.Executa(QStringLiteral("INSERT INTO ") + estoque + QStringLiteral(" (cdMatriz, flSituacao, flEstadoReprodutivo, nuCiclos) VALUES (2, 'A', 'V', 0)"));
    // The total is now 2, not the 4 living in emrMatriz, which shows that the past date was
    // answered from the work table. The sow in state 'V' with no cycles is again the gilt, leaving
    // 1 in matrizes.
    EXPECT_EQ(mrSQLFirebird.RetornaComposicaoRebanho(q, 1, QDate(2024, 6, 1), marras, matrizes, vazias, gestantes, lactantes), 2);
    EXPECT_EQ(gestantes, 1);
    EXPECT_EQ(marras, 1);
    EXPECT_EQ(matrizes, 1);
}

}  // namespace
