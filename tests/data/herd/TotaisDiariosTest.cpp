// Values per day computed inside the database: a lot's stock day by day, the sow counts and
// the boar stock of every day, the running total of Datas and the worksheet days.
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "TesteRebanhoBase.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

// Compares daily figures calculated in the database with the same figures worked out independently
// in C++. Each test writes movements, events or boars, calls one or two mrSQLFirebird calculations
// that fill the work tables Datas or EstoqueLote, and reads the rows back in code order, which is
// date order. The expected side keeps a running total in step with the rows, so a wrong day shows
// up at that day and not only at the end. The base fixture supplies the farm settings, the
// declared work tables and the query q.
class TotaisDiarios : public TTesteRebanho {
protected:
    void SetUp() override {
        // Must run first: it chooses the farm and declares the work tables whose physical names
        // are looked up next.
        TTesteRebanho::SetUp();
        datas = RetornaTabelaTemp(QStringLiteral("Datas"));
        estoque = RetornaTabelaTemp(QStringLiteral("EstoqueLote"));
        eventos = RetornaTabelaTemp(QStringLiteral("xEstoqueMatrizNOVO"));
        r.InsereLote(10, QStringLiteral("A"));
        r.InsereLote(11, QStringLiteral("A"));
        r.InsereLote(-1, QStringLiteral("H"));
    }
    // Writes through the product's own insert, with a positive quantity whose direction follows
    // from the type. A lot2 of 0 becomes the literal NULL, meaning no other lot. Unlike grava, it
    // does not remember the row, so saldo() does not see what is written here.
    qint64 mov(char tipo, int lote, int fase, int qt, const QDate& data, const QDate& nascimento = {}, int lote2 = 0) {
        TMovimentoAnimais m;
        m.flTipo = QString(QLatin1Char(tipo));
        m.cdLote = QString::number(lote);
        m.cdLote2 = lote2 ? QString::number(lote2) : QStringLiteral("NULL");
        m.cdFase = QString::number(fase);
        m.qtAnimais = qt;
        m.dtMovimentacao = data;
        m.dtNascimento = nascimento;
        return mrSQLFirebird.InsereMovimentoAnimais(q, m);
    }
    // One row per day of the period for farm 1, codes 1..n in date order, counts zeroed.
    void preencheDatas(const QDate& inicio, int dias, int empresa = 1, int primeiroCodigo = 1) {
        // Codes run on from primeiroCodigo, so a second call can append another farm's days after
        // the first farm's without repeating a code.
        for (int i = 0; i < dias; ++i)
            r.Executa(QStringLiteral("INSERT INTO %1 (Codigo, cdEmpresa, Data, Valor, MovDiaMatrizes, SaldoMatrizes, SaldoMarras, "
                                     "SaldoVazias, SaldoGestantes, SaldoLactantes) VALUES (%2, %3, %4, 0, 0, 0, 0, 0, 0, 0)")
                          .arg(datas)
                          .arg(primeiroCodigo + i)
                          .arg(empresa)
                          .arg(TextoSQL(inicio.addDays(i).toString(Qt::ISODate))));
    }
    QString datas, estoque, eventos;
};

TEST_F(TotaisDiarios, EstoqueDoLoteDiaADiaIgualASomaIndependente) {
    // a month of movements of lot 10 in nursery, several on some days
    const QDate d0(2025, 5, 1);
    struct Dia {
        int dia;
        char tipo;
        int qt;
    };
    // This local list hides the fixture's member of the same name; the rows are written by mov and
    // summed only within this test.
    std::vector<Dia> movimentos;
    int estoqueAtual = 0;
    // Exits are generated only while the stock at the end of the previous day is above a floor.
    // Day 0 brings in 10, day 1 takes out 2, day 2 finds exactly 8 and skips its sale, day 3
    // transfers 2, and day 4 brings in 12 and takes out 2, leaving 16.
    for (int i = 0; i < 30; ++i) {
        if (i % 4 == 0) movimentos.push_back({i, 'C', 10 + (i * 7) % 13});
        if (i % 3 == 1 && estoqueAtual > 4) movimentos.push_back({i, 'O', 1 + i % 3});
        if (i % 5 == 2 && estoqueAtual > 8) movimentos.push_back({i, 'V', 3 + i % 4});
        if (i % 7 == 3 && estoqueAtual > 6) movimentos.push_back({i, 'L', 2});
        estoqueAtual = 0;
        for (const Dia& m : movimentos) estoqueAtual += m.tipo == 'C' ? m.qt : -m.qt;
    }
    // Each birth date lies 40 days before the movement. Only the transfer type L names a second
    // lot, 11.
    for (const Dia& m : movimentos) mov(m.tipo, 10, 4, m.qt, d0.addDays(m.dia), d0.addDays(m.dia - 40), m.tipo == 'L' ? 11 : 0);

    // the independent sum: entries and exits by day, then the running stock
    std::map<QDate, std::pair<qint64, qint64>> porDia;
    // The pair holds a day's entries and exits. The map keeps its days sorted, which lets the loop
    // below walk it side by side with the rows.
    for (const Dia& m : movimentos) (m.tipo == 'C' ? porDia[d0.addDays(m.dia)].first : porDia[d0.addDays(m.dia)].second) += m.qt;

    // Emptied first, so the row count covers only this calculation.
    r.Executa(QStringLiteral("DELETE FROM ") + estoque);
    mrSQLFirebird.CalculaEstoqueLote(q, QStringLiteral("10"), QStringLiteral("4"), {});
    TvdQuery s(&r.Conexao());
    s.SQL() << QStringLiteral("SELECT * FROM ") + estoque + QStringLiteral(" ORDER BY codigo");
    s.Open();
    // One row is expected per day with movements, however many that day has, and none for quiet
    // days. The assertion stops the test here because the loop reads a row for each day.
    ASSERT_EQ(s.RecordCount(), static_cast<int>(porDia.size()));
    qint64 acumulado = 0;
    int codigo = 1;
    for (const auto& [dia, es] : porDia) {
        SCOPED_TRACE(dia.toString(Qt::ISODate).toStdString());
        acumulado += es.first - es.second;
        EXPECT_EQ(s.FieldByName(QStringLiteral("codigo")).AsInteger(), codigo++);
        EXPECT_EQ(s.FieldByName(QStringLiteral("dtMovimentacao")).AsDate(), dia);
        EXPECT_EQ(s.FieldByName(QStringLiteral("qtEntrada")).AsInteger(), es.first);
        EXPECT_EQ(s.FieldByName(QStringLiteral("qtSaida")).AsInteger(), es.second);
        EXPECT_EQ(s.FieldByName(QStringLiteral("qtEstoque")).AsInteger(), acumulado);
        s.Next();
    }
    // The closing stock must equal the balance found by a separate method. Mind the arguments:
    // this one takes the phase before the lot, while CalculaEstoqueLote takes the lot first, and
    // both are strings.
    EXPECT_EQ(acumulado, mrSQLFirebird.RetornaSaldoLoteSala(q, QStringLiteral("4"), QStringLiteral("10")));
}

TEST_F(TotaisDiarios, DataMediaDoEstoquePonderadaPelasEntradas) {
    // 10 born on day 100 entering on day 110, 10 born on day 120 entering on day 125
    const QDate base = DataDoDiaSerial(45000);
    mov('C', 10, 4, 10, base.addDays(110), base.addDays(100));
    mov('C', 10, 4, 10, base.addDays(125), base.addDays(120));
    mov('O', 10, 4, 5, base.addDays(130));
    mrSQLFirebird.CalculaEstoqueLote(q, QStringLiteral("10"), QStringLiteral("4"), {});
    TvdQuery s(&r.Conexao());
    s.SQL() << QStringLiteral("SELECT * FROM ") + estoque + QStringLiteral(" ORDER BY codigo");
    s.Open();
    ASSERT_EQ(s.RecordCount(), 3);
    const double dia0 = 45000;
    // After the first entry the stock's average birth day is simply that group's, 100.
    EXPECT_DOUBLE_EQ(s.FieldByName(QStringLiteral("dtMediaEstoque")).AsFloat(), dia0 + 100);
    s.Next();
    EXPECT_DOUBLE_EQ(s.FieldByName(QStringLiteral("dtMediaNascimento")).AsFloat(), dia0 + 120);
    // dtMediaNascimento covers only the animals entering that day, hence 120, while dtMediaEstoque
    // covers the stock so far: (10 x 100 + 10 x 120) / 20 = 110.
    EXPECT_DOUBLE_EQ(s.FieldByName(QStringLiteral("dtMediaEstoque")).AsFloat(), dia0 + 110);
    s.Next();  // exits leave it unchanged
    EXPECT_DOUBLE_EQ(s.FieldByName(QStringLiteral("dtMediaEstoque")).AsFloat(), dia0 + 110);
    EXPECT_EQ(s.FieldByName(QStringLiteral("qtEstoque")).AsInteger(), 15);
}

TEST_F(TotaisDiarios, FiltrosDeFaseDoEstoqueDoLote) {
    const QDate d(2025, 6, 1);
    mov('C', 10, 4, 20, d, d.addDays(-30));
    mov('C', 10, 6, 9, d, d.addDays(-90));
    // A transfer writes both sides: it lowers lot 10 and appears as an entry in lot -1.
    mov('L', 10, 4, 3, d.addDays(1), {}, -1);
    mov('L', 10, 6, 2, d.addDays(1), {}, -1);
    // Lot 10 holds 20 - 3 = 17 in phase 4 and 9 - 2 = 7 in phase 6; phase "9" takes both together,
    // 24. The hospital receives 3 and 2, so it shows 3 for phase 4 alone and 5 when every phase
    // counts. Lot 11 has no movements and must produce no rows at all.
    struct Caso {
        QString hospital, lote, fase;
        int linhas;
        qint64 ultimo;
    } casos[] = {
        {QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("4"), 2, 17},
        {QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("6"), 2, 7},
        {QStringLiteral("N"), QStringLiteral("-1"), QStringLiteral("4"), 1, 3},
        {QStringLiteral("N"), QStringLiteral("-1"), QStringLiteral("H"), 1, 5},  // the hospital: every phase
        {QStringLiteral("U"), QStringLiteral("-1"), QStringLiteral("4"), 1, 5},  // the single hospital: every phase
        {QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("9"), 2, 24},
        {QStringLiteral("N"), QStringLiteral("11"), QStringLiteral("4"), 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.hospital + " " + c.lote + " " + c.fase).toStdString());
        // The hospital mode is set before the calculation because the same lot and phase give 3
        // with mode N and 5 with mode U.
        ContextoGranja.flHospital = c.hospital;
        r.Executa(QStringLiteral("DELETE FROM ") + estoque);
        mrSQLFirebird.CalculaEstoqueLote(q, c.lote, c.fase, {});
        TvdQuery s(&r.Conexao());
        // Sorted backwards so that the first row read is the last day, which holds the final
        // stock.
        s.SQL() << QStringLiteral("SELECT * FROM ") + estoque + QStringLiteral(" ORDER BY codigo DESC");
        s.Open();
        ASSERT_EQ(s.RecordCount(), c.linhas);
        // Without rows there is no field to read, so the value is compared only when some are
        // expected.
        if (c.linhas) EXPECT_EQ(s.FieldByName(QStringLiteral("qtEstoque")).AsInteger(), c.ultimo);
    }
}

TEST_F(TotaisDiarios, EstoqueDoLoteComTodasAsGranjas) {
    // with one hospital per farm its lot's stock takes every phase; with all farms chosen
    // that holds for every hospital lot, while lot 5 keeps its phase filter
    r.InsereLote(5, QStringLiteral("4"));
    // Lot -3 is a phase hospital of farm 1, and -7 is the single hospital of farm 2, which the
    // last argument assigns it to.
    r.InsereLote(-3, QStringLiteral("H"));
    r.InsereLote(-7, QStringLiteral("H"), {}, 2);
    const QDate d(2025, 6, 1);
    // Quantities carry their sign here, -2 for the loss, because these rows go through grava and
    // are summed as they stand.
    const TMovimentoTeste linhas[] = {
        {5, 4, QStringLiteral("C"), d, 7, d.addDays(-30)},           {5, 6, QStringLiteral("C"), d.addDays(1), 4, d.addDays(-60)},
        {5, 4, QStringLiteral("O"), d.addDays(2), -2, d.addDays(-30)}, {-1, 4, QStringLiteral("L"), d.addDays(1), 3, d.addDays(-30)},
        {-1, 6, QStringLiteral("L"), d.addDays(3), 2, d.addDays(-60)}, {-3, 3, QStringLiteral("L"), d, 1, d.addDays(-20)},
        {-3, 4, QStringLiteral("L"), d.addDays(2), 5, d.addDays(-30)},
    };
    for (const auto& m : linhas) grava(m);
    // The loop variable is a copy because the farm still has to be set on it before it is written.
    for (TMovimentoTeste m : {TMovimentoTeste{-7, 5, QStringLiteral("L"), d.addDays(1), 2, d.addDays(-50)},
                              TMovimentoTeste{-7, 4, QStringLiteral("L"), d.addDays(2), 4, d.addDays(-30)}}) {
        m.empresa = 2;
        grava(m);
    }
    // Every case asks for phase 4. Lot -3 gives 1 + 5 = 6 with all farms chosen, where it counts
    // as a single hospital, but only 5 for farm 1, whose single hospital is -1. Lot -7 gives 6 in
    // mode U and 4 in mode V.
    struct Caso {
        QString empresa, modo;
        int lote;
        bool todasAsFases;
    } casos[] = {
        {QStringLiteral("0"), QStringLiteral("U"), 5, false},  {QStringLiteral("0"), QStringLiteral("U"), -1, true},
        {QStringLiteral("0"), QStringLiteral("U"), -3, true},  {QStringLiteral("0"), QStringLiteral("U"), -7, true},
        {QStringLiteral("0"), QStringLiteral("V"), -7, false}, {QStringLiteral("1"), QStringLiteral("U"), 5, false},
        {QStringLiteral("1"), QStringLiteral("U"), -1, true},  {QStringLiteral("1"), QStringLiteral("U"), -3, false},
        {QStringLiteral("2"), QStringLiteral("U"), -7, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(("granja " + c.empresa + " " + c.modo + " lote ").toStdString() + std::to_string(c.lote));
        vdAplicacao.SetEmpresa(c.empresa);
        ContextoGranja.flHospital = c.modo;
        r.Executa(QStringLiteral("DELETE FROM ") + estoque);
        mrSQLFirebird.CalculaEstoqueLote(q, QString::number(c.lote), QStringLiteral("4"), {});
        // the test's own running stock over the rows the case takes
        std::map<QDate, int> porDia;
        for (const auto& m : movimentos)
            if (m.lote == c.lote && (c.todasAsFases || m.fase == 4)) porDia[m.data] += m.quantidade;
        TvdQuery s(&r.Conexao());
        s.SQL() << QStringLiteral("SELECT dtMovimentacao, qtEstoque FROM ") + estoque + QStringLiteral(" ORDER BY codigo");
        s.Open();
        ASSERT_EQ(s.RecordCount(), static_cast<int>(porDia.size()));
        int estoqueCorrente = 0;
        for (const auto& [dia, variacao] : porDia) {
            estoqueCorrente += variacao;
            EXPECT_EQ(s.FieldByName(QStringLiteral("dtMovimentacao")).AsDate(), dia);
            EXPECT_EQ(s.FieldByName(QStringLiteral("qtEstoque")).AsInteger(), estoqueCorrente) << dia.toString(Qt::ISODate).toStdString();
            s.Next();
        }
        // Checks the test's own running stock against the fixture's sum, so a mistake in the
        // expected side shows up as well.
        EXPECT_EQ(estoqueCorrente, saldo(c.lote, 4, c.todasAsFases));
    }
}

// The day's change of each event, in words: what the sow counts should do.
struct Evento {
    // Counted from 1, the first day of the period; the insert subtracts 1 to get the date.
    int dia;
    QString flag;
    // Cycle 0 marks a gilt, which is counted apart from the sows.
    int ciclo;
    QString estado;  // the state before the event
    bool maeDeLeite = false, parcial = false, primeira = false;
};
struct Delta {
    int marras = 0, matrizes = 0, vazias = 0, gestantes = 0, lactantes = 0;
};
// States the expected effect of an event without using the SQL under test. For the events listed
// below, the empty, gestating and lactating counts keep adding up to the sow count, because a
// change of state moves one animal from one to another. An event that matches no branch changes
// nothing.
Delta efeito(const Evento& e) {
    Delta d;
    if (e.flag == QLatin1String("E")) {
        // A gilt goes only into the gilt count; any other animal enters as a sow and as empty.
        if (e.ciclo == 0) d.marras = 1;
        else d.matrizes = d.vazias = 1;
    } else if (e.flag == QLatin1String("C") && !e.maeDeLeite) {
        d.gestantes = 1;
        // The first covering turns a gilt into a sow, so she leaves the gilts and not the empty
        // sows.
        if (e.primeira) { d.marras = -1; d.matrizes = 1; }
        else d.vazias = -1;
    } else if (e.flag == QLatin1String("P")) {
        d.lactantes = 1;
        // A wet nurse was not counted as gestating, so nothing is taken from there; she leaves the
        // empty count only if her earlier state was L.
        if (!e.maeDeLeite) d.gestantes = -1;
        else if (e.estado == QLatin1String("L")) d.vazias = -1;
    } else if (e.flag == QLatin1String("D") && !e.parcial) {
        // A partial weaning never gets here: the sow still nurses, and no later branch takes D, so
        // her change stays zero.
        d.lactantes = -1;
        d.vazias = 1;
    } else if ((e.flag == QLatin1String("3") || e.flag == QLatin1String("4")) && !e.maeDeLeite) {
        d.gestantes = -1;
        d.vazias = 1;
    } else if (e.flag == QLatin1String("1") || e.flag == QLatin1String("2")) {
        // On leaving the herd, the state before the event decides which count loses the animal
        // along with the sow count.
        if (e.ciclo == 0) d.marras = -1;
        else {
            d.matrizes = -1;
            if (e.estado == QLatin1String("G")) d.gestantes = -1;
            if (e.estado == QLatin1String("L")) d.lactantes = -1;
            if (e.estado == QLatin1String("V")) d.vazias = -1;
        }
    }
    return d;
}

TEST_F(TotaisDiarios, SaldoDeMatrizesPorDiaIgualAoAcumuladoDosEventos) {
    const QDate inicio(2025, 1, 1);
    const int dias = 130;
    preencheDatas(inicio, dias);
    const std::vector<Evento> ev = {
        {3, QStringLiteral("C"), 2, QStringLiteral("V")},                  // covered on day 3 ...
        {117, QStringLiteral("P"), 2, QStringLiteral("G")},                // ... farrowing on day 117
        {5, QStringLiteral("C"), 0, QStringLiteral("V"), false, false, true},  // a gilt's first covering
        {5, QStringLiteral("E"), 0, QStringLiteral("V")},                  // a gilt enters the same day
        {8, QStringLiteral("E"), 3, QStringLiteral("V")},
        {20, QStringLiteral("D"), 4, QStringLiteral("L")},
        {25, QStringLiteral("D"), 4, QStringLiteral("L"), false, true},    // partial weaning: nothing
        {40, QStringLiteral("3"), 2, QStringLiteral("G")},
        {60, QStringLiteral("2"), 5, QStringLiteral("V")},
        {61, QStringLiteral("1"), 0, QStringLiteral("V")},
        {70, QStringLiteral("C"), 1, QStringLiteral("V"), true},           // a wet-nurse covering leaves the gestating count
    };
    int n = 0;
    // The state written is the one before the event. Each arg call fills the lowest marker left,
    // so the calls must keep the order of the columns.
    for (const Evento& e : ev)
        r.Executa(QStringLiteral("INSERT INTO %1 (cdContador, Data, Flag, Ciclo, EstadoReprodutivo, flMaeDeLeite, flDesmameParcial, "
                                 "flPrimeiraCobertura) VALUES (%2, %3, '%4', %5, '%6', '%7', '%8', '%9')")
                      .arg(eventos)
                      .arg(++n)
                      .arg(TextoSQL(inicio.addDays(e.dia - 1).toString(Qt::ISODate)))
                      .arg(e.flag)
                      .arg(e.ciclo)
                      .arg(e.estado)
                      .arg(e.maeDeLeite ? 'S' : 'N')
                      .arg(e.parcial ? 'S' : 'N')
                      .arg(e.primeira ? 'S' : 'N'));
    // The Delta type doubles as the opening balance: 2 gilts and 10 sows, the sows made up of 4
    // empty, 3 gestating and 3 lactating.
    const Delta abertura{2, 10, 4, 3, 3};
    const QDate fim = inicio.addDays(dias - 1);
    // The argument order differs between the two calls and from the fields of Delta: the sows come
    // first, and here the dates stand before the gilts. All the counts are integers, so a swap
    // would still compile.
    mrSQLFirebird.CalculaSaldoMatrizesDia(q, abertura.matrizes, inicio, fim, abertura.marras, abertura.vazias, abertura.gestantes,
                                          abertura.lactantes, inicio);
    mrSQLFirebird.CalculaSaldoDiarioValores(q, abertura.matrizes, abertura.marras, abertura.vazias, abertura.gestantes,
                                            abertura.lactantes, inicio);

    TvdQuery s(&r.Conexao());
    s.SQL() << QStringLiteral("SELECT * FROM ") + datas + QStringLiteral(" ORDER BY Codigo");
    s.Open();
    ASSERT_EQ(s.RecordCount(), dias);
    // The expected balance starts from the opening and is carried from day to day. On day 5 a gilt
    // is covered and another enters, so the gilts stay at 2 while the sows rise to 11.
    Delta soma = abertura;
    for (int dia = 1; dia <= dias; ++dia, s.Next()) {
        SCOPED_TRACE(dia);
        int movDia = 0;
        for (const Evento& e : ev) {
            // An event counts from its own day on, so that day's balance already includes it.
            if (e.dia != dia) continue;
            const Delta d = efeito(e);
            soma.marras += d.marras;
            soma.matrizes += d.matrizes;
            soma.vazias += d.vazias;
            soma.gestantes += d.gestantes;
            soma.lactantes += d.lactantes;
            movDia += d.matrizes;
        }
        EXPECT_EQ(s.FieldByName(QStringLiteral("SaldoMarras")).AsInteger(), soma.marras);
        EXPECT_EQ(s.FieldByName(QStringLiteral("SaldoMatrizes")).AsInteger(), soma.matrizes);
        // Valor must follow the sow balance, not any of the other counts.
        EXPECT_EQ(s.FieldByName(QStringLiteral("Valor")).AsInteger(), soma.matrizes);
        EXPECT_EQ(s.FieldByName(QStringLiteral("SaldoVazias")).AsInteger(), soma.vazias);
        EXPECT_EQ(s.FieldByName(QStringLiteral("SaldoGestantes")).AsInteger(), soma.gestantes);
        EXPECT_EQ(s.FieldByName(QStringLiteral("SaldoLactantes")).AsInteger(), soma.lactantes);
        EXPECT_EQ(s.FieldByName(QStringLiteral("MovDiaMatrizes")).AsInteger(), movDia);  // not accumulated
    }
}

TEST_F(TotaisDiarios, PeriodoSemEventosMantemAAbertura) {
    const QDate inicio(2025, 2, 1);
    preencheDatas(inicio, 10);
    mrSQLFirebird.CalculaSaldoMatrizesDia(q, 7, inicio, inicio.addDays(9), 1, 2, 3, 1, inicio);
    mrSQLFirebird.CalculaSaldoDiarioValores(q, 7, 1, 2, 3, 1, inicio);
    TvdQuery s(&r.Conexao());
    s.SQL() << QStringLiteral("SELECT MIN(SaldoMatrizes), MAX(SaldoMatrizes), MIN(SaldoGestantes), MAX(SaldoGestantes), "
                              "MIN(SaldoMarras), MAX(SaldoLactantes), COUNT(*) FROM ") + datas;
    s.Open();
    // An equal minimum and maximum show that the opening stayed level over all ten days, with no
    // day skipped or left at zero.
    EXPECT_EQ(s.Fields(0).AsInteger(), 7);
    EXPECT_EQ(s.Fields(1).AsInteger(), 7);
    EXPECT_EQ(s.Fields(2).AsInteger(), 3);
    EXPECT_EQ(s.Fields(3).AsInteger(), 3);
    EXPECT_EQ(s.Fields(4).AsInteger(), 1);
    EXPECT_EQ(s.Fields(5).AsInteger(), 1);
    EXPECT_EQ(s.Fields(6).AsInteger(), 10);
}

TEST_F(TotaisDiarios, EstoqueDeReprodutoresPorDia) {
    const QDate inicio(2025, 5, 1);
    preencheDatas(inicio, 8);
    // besides R1 (entered 2024): two more before the period, one of them gone before it
    const int r2 = r.InsereReprodutor(QStringLiteral("R02"), QDate(2025, 1, 1));
    // R03 never leaves, so together with the fixture's boar it makes the opening 2.
    r.InsereReprodutor(QStringLiteral("R03"), QDate(2025, 2, 1));
    const int r4 = r.InsereReprodutor(QStringLiteral("R04"), inicio.addDays(2));
    const int r5 = r.InsereReprodutor(QStringLiteral("R05"), inicio.addDays(2));
    const int semen = r.InsereReprodutor(QStringLiteral("S01"), inicio.addDays(1));
    // Every boar, the fixture's included, is first marked as a live animal; then only S01 is
    // marked as semen, which keeps it out of the count.
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'N'"));
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'S' WHERE cdReprodutor = %1").arg(semen));
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET dtSaida = '2025-03-01' WHERE cdReprodutor = %1").arg(r2));
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET dtSaida = '2025-05-06' WHERE cdReprodutor = %1").arg(r4));
    (void)r5;
    mrSQLFirebird.CalculaSaldoInicialReprodutores(q, inicio, inicio.addDays(7));
    // R04 and R05 arrive on day 3 and raise the count from 2 to 4. R04 leaves on day 6 and is
    // already missing that day, hence 3. S01 arrives on day 2 and changes nothing.
    const std::vector<qint64> esperado{2, 2, 4, 4, 4, 3, 3, 3};
    TvdQuery s(&r.Conexao());
    s.SQL() << QStringLiteral("SELECT Valor FROM ") + datas + QStringLiteral(" ORDER BY Codigo");
    s.Open();
    ASSERT_EQ(s.RecordCount(), 8);
    for (size_t i = 0; i < esperado.size(); ++i, s.Next()) EXPECT_EQ(s.Fields(0).AsInteger(), esperado[i]) << "dia " << i + 1;
}

TEST_F(TotaisDiarios, EstoqueDeReprodutoresComAberturaNulaOuNegativa) {
    // Each case's boars, as day offsets from the first day of the period (no exit: none).
    // An opening difference of 0 or below starts the period at 0; the days then follow the
    // entries and exits inside the period.
    struct Reprodutor {
        // An offset of 0 is the first day of the period, and negative offsets lie before it.
        int entrada;
        std::optional<int> saida;
    };
    struct Caso {
        const char* nome;
        std::vector<Reprodutor> reprodutores;
    } casos[] = {
        {"abertura negativa", {{2, -3}, {4, {}}}},           // left before it entered: -1 at the opening
        {"abertura zero", {{-10, -5}, {1, 3}}},
        {"abertura zero sem ninguem antes", {{0, {}}, {2, 5}}},
        {"abertura positiva", {{-10, {}}, {-5, 2}, {-8, -1}}},
    };
    const QDate inicio(2025, 5, 1);
    const int dias = 7;
    preencheDatas(inicio, dias);
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'S'"));  // the fixture's boar stays out of the count
    // Runs on across the cases, because the boars of earlier cases stay in the table and each
    // needs a name of its own.
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'S'"));  // and so do the earlier cases' boars
        // The opening difference: entries before the period less exits before it. It can drop
        // below zero, as in the first case.
        int antes = 0;
        std::vector<int> variacao(dias, 0);
        for (const Reprodutor& b : c.reprodutores) {
            const int cd = r.InsereReprodutor(QStringLiteral("RA%1").arg(++numero), inicio.addDays(b.entrada));
            r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'N' WHERE cdReprodutor = %1").arg(cd));
            if (b.saida)
                r.Executa(QStringLiteral("UPDATE emrReprodutor SET dtSaida = %1 WHERE cdReprodutor = %2")
                              .arg(TextoSQL(inicio.addDays(*b.saida).toString(Qt::ISODate)))
                              .arg(cd));
            // Entries on the first day count as movement inside the period, not as opening stock.
            // Offsets past the last day are ignored, and exits follow the same limits.
            if (b.entrada < 0) ++antes;
            else if (b.entrada < dias) ++variacao[b.entrada];
            if (b.saida && *b.saida < 0) --antes;
            else if (b.saida && *b.saida < dias) --variacao[*b.saida];
        }
        // Datas is filled only once, before the loop, so each calculation must replace the values
        // the previous case left there.
        mrSQLFirebird.CalculaSaldoInicialReprodutores(q, inicio, inicio.addDays(dias - 1));
        TvdQuery s(&r.Conexao());
        s.SQL() << QStringLiteral("SELECT Valor FROM ") + datas + QStringLiteral(" ORDER BY Codigo");
        s.Open();
        ASSERT_EQ(s.RecordCount(), dias);
        // The floor applies to the opening alone. The first case opens at -1, which becomes 0, and
        // its entries on offsets 2 and 4 then give 0, 0, 1, 1, 2, 2, 2.
        int valor = std::max(antes, 0);
        for (int i = 0; i < dias; ++i, s.Next()) {
            valor += variacao[i];
            EXPECT_EQ(s.Fields(0).AsInteger(), valor) << "dia " << i + 1;
        }
    }
}

TEST_F(TotaisDiarios, AcumulaValoresCobreATabelaInteira) {
    preencheDatas(QDate(2025, 1, 1), 3);
    preencheDatas(QDate(2025, 1, 4), 2, 2, 4);  // another farm's rows are part of the run
    // From an opening of 5 the rows must read 6, 6, 8, 8 and 7: zeros repeat the total, and a
    // negative value lowers it.
    const std::vector<double> valores{1, 0, 2, 0, -1};
    for (size_t i = 0; i < valores.size(); ++i)
        r.Executa(QStringLiteral("UPDATE %1 SET Valor = %2 WHERE Codigo = %3").arg(datas).arg(valores[i]).arg(i + 1));
    // The total runs by code over both farms, so the second farm's first row continues from 8
    // instead of starting again at 5.
    mrSQLFirebird.AcumulaValoresDatas(q, 5, QDate(2025, 1, 1));
    TvdQuery s(&r.Conexao());
    s.SQL() << QStringLiteral("SELECT Valor FROM ") + datas + QStringLiteral(" ORDER BY Codigo");
    s.Open();
    double total = 5;
    for (size_t i = 0; i < valores.size(); ++i, s.Next()) {
        total += valores[i];
        EXPECT_DOUBLE_EQ(s.Fields(0).AsFloat(), total) << i;
    }
}

TEST_F(TotaisDiarios, DiasDoFormulario) {
    preencheDatas(QDate(2000, 1, 1), 3);
    struct Caso {
        QString calendario;
        // A null date leaves that end of the period open, so the first case returns all three
        // days.
        QDate de, ate;
        QStringList dias;
    } casos[] = {
        {QStringLiteral("G"), {}, {}, {QStringLiteral("2000-01-01"), QStringLiteral("2000-01-02"), QStringLiteral("2000-01-03")}},
        {QStringLiteral("G"), QDate(2000, 1, 2), {}, {QStringLiteral("2000-01-02"), QStringLiteral("2000-01-03")}},
        {QStringLiteral("J"), {}, QDate(2000, 1, 2), {QStringLiteral("323"), QStringLiteral("324")}},
    };
    for (const Caso& c : casos) {
        // The calendar decides the form of the result: G gives real dates, J a day number as text,
        // such as 323 for the first day here.
        ContextoGranja.flCalendario = c.calendario;
        mrSQLFirebird.RetornaDatasFormulario(q, c.de, c.ate);
        QStringList lidos;
        // The method leaves its result open in the query passed to it, so the rows are read from q
        // itself.
        for (q.First(); !q.Eof(); q.Next()) {
            const TvdField f = q.FieldByName(QStringLiteral("Data"));
            lidos << (c.calendario == QLatin1String("G") ? f.AsDate().toString(Qt::ISODate) : f.AsString().trimmed());
        }
        // Sorting makes the comparison independent of row order; ISO dates and numbers of equal
        // length sort as text in day order.
        lidos.sort();
        EXPECT_EQ(lidos, c.dias) << c.calendario.toStdString();
    }
}

}  // namespace
