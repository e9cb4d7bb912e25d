// Lot lists (situation filters, orders, balances, ages), lot balances and the stock
// check the movement forms run before they accept a change.
#include "core/db/vdConnection.h"
#include "core/herd/Contadores.h"
#include "core/util/Excecoes.h"
#include "TesteRebanhoBase.h"

#include <map>
#include <set>
#include <vector>

namespace {

// Read once when the program loads, so the mean birth dates stored by SetUp and the dates the
// tests expect count from the same day.
const QDate hoje = QDate::currentDate();

// Each test starts from the lots and movements of SetUp, lets mrSQLFirebird build or run a query
// on q, and compares the rows with values worked out from the movements by saldo(lot, phase).
// Since many tests share this data, adding a lot or changing a situation, date or quantity here
// alters the expected sets, orders and balances in several of them.
class ListasLote : public TTesteRebanho {
protected:
    // The base SetUp runs first because r and the fixture's own lots must exist before rows are
    // added beside them. The lots differ in situation, second situation, dates, sign of the code
    // and farm, so that each filter has something to keep and something to leave out.
    void SetUp() override {
        TTesteRebanho::SetUp();
        // lots of farm 1 beside the fixture's LOTE 1 (open) and LOTE 2 (closed)
        r.InsereLoteComDatas(10, QStringLiteral("LOTE 10"), QStringLiteral("4"), {}, hoje.addDays(-40));
        // LOTE 11 is the lot split over two phases: situation 3 with mean birth date 50 days back,
        // second situation 4 with its own date 60 days back. The two dates differ so a test can
        // tell which one a query returned.
        r.InsereLoteComDatas(11, QStringLiteral("LOTE 11"), QStringLiteral("3"), QStringLiteral("4"), hoje.addDays(-50), hoje.addDays(-60));
        r.InsereLoteComDatas(12, QStringLiteral("LOTE 12"), QStringLiteral("6"), {}, hoje.addDays(-100));
        r.InsereLoteComDatas(13, QStringLiteral("LOTE 13"), QStringLiteral("0"));
        // The name and the code disagree on purpose of sorting: "LOTE 05" comes before "LOTE 1" as
        // text, while its code 14 is the highest of the farm's listed lots. An order by name and
        // an order by code therefore give different results.
        r.InsereLoteComDatas(14, QStringLiteral("LOTE 05"), QStringLiteral("F"));
        r.InsereLoteComDatas(-1, QStringLiteral("HOSPITAL DA GRANJA"), QStringLiteral("H"));
        r.InsereLoteComDatas(-2001, QStringLiteral("DESCLASSIFICADOS"), QStringLiteral("7"));
        r.InsereLoteComDatas(20, QStringLiteral("LOTE 20"), QStringLiteral("4"), {}, {}, {}, 2);

        // Balances that follow from these rows: LOTE 10 has 30 - 2 - 5 = 23 in phase 4; LOTE 11
        // has 20 - 8 = 12 in phase 3 and 8 in phase 4; LOTE 12 has 10 in phase 6; lot -1 has 3 in
        // phase 4 and 1 in phase 6, so 4 over both.
        grava({10, 4, QStringLiteral("D"), QDate(2024, 3, 1), 30, QDate(2024, 2, 5)});
        grava({10, 4, QStringLiteral("O"), QDate(2024, 3, 10), -2, QDate(2024, 1, 1)});
        grava({10, 4, QStringLiteral("V"), QDate(2024, 3, 20), -5, QDate(2024, 1, 1)});
        grava({11, 3, QStringLiteral("D"), QDate(2024, 3, 1), 20, QDate(2024, 2, 1)});
        // A phase transfer is two rows: this exit of 8 from phase 3 and the entry of 8 into phase
        // 4 below. The exit goes in first because the entry stores its code in par, along with the
        // phase the animals came from.
        const int saida = grava({11, 3, QStringLiteral("F"), QDate(2024, 3, 15), -8, QDate(2024, 2, 1)});
        TMovimentoTeste e{11, 4, QStringLiteral("F"), QDate(2024, 3, 15), 8, QDate(2024, 2, 1)};
        e.par = saida;
        e.relacionado = 3;
        grava(e);
        grava({12, 6, QStringLiteral("C"), QDate(2024, 4, 1), 10, QDate(2023, 12, 1)});
        grava({-1, 4, QStringLiteral("L"), QDate(2024, 3, 12), 3, QDate(2024, 2, 5)});
        grava({-1, 6, QStringLiteral("L"), QDate(2024, 4, 5), 1, QDate(2023, 12, 1)});
        TMovimentoTeste outra{20, 4, QStringLiteral("C"), QDate(2024, 3, 1), 50, QDate(2024, 2, 1)};
        outra.empresa = 2;
        grava(outra);
    }

    // Closes q before its SQL is replaced, so a test can call this repeatedly on the same query.
    // An empty empresa lists the current farm. The arguments go to the builder in another order
    // than they are received here, with the phase ahead of the situations.
    void abre(const QString& situacoes, const QString& situacoes2, bool hospital, const QString& fase, int ordem,
              const QString& empresa = {}) {
        q.Close();
        mrSQLFirebird.RetornaSaldoLote(q.SQL(), empresa, {}, fase, situacoes, situacoes2, hospital, ordem);
        q.Open();
    }
    // Keeps row order and repeated names, so comparing the result checks the sort and also fails
    // if a lot is listed twice.
    std::vector<QString> nomes() {
        std::vector<QString> r;
        for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldByName(QStringLiteral("nmLote")).AsString());
        return r;
    }
    // A set drops order and repeats: tests that use it check which lots are listed, not how often
    // or in what sequence.
    std::set<int> codigos() {
        std::set<int> r;
        for (q.First(); !q.Eof(); q.Next()) r.insert(static_cast<int>(q.FieldByName(QStringLiteral("cdLote")).AsInteger()));
        return r;
    }
    // On success the cursor stays on the lot's row, so the caller can read its fields straight
    // away. On failure q is at the end, which is why callers assert the result before reading.
    bool localiza(int lote) {
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(QStringLiteral("cdLote")).AsInteger() == lote) return true;
        return false;
    }
};

TEST_F(ListasLote, FiltrosDeSituacao) {
    struct Caso {
        QString situacoes, situacoes2;
        bool hospital;
        QString fase;
        std::set<int> esperado;
    };
    // The two lists are joined by OR: '4' alone finds lot 10, and '4' in the second list adds lot
    // 11 through its second situation. With both lists empty, lot 13 (situation 0) still stays
    // out, and negative codes appear only through the hospital flag or phase 7.
    const std::vector<Caso> casos{
        {QStringLiteral("'4'"), {}, false, QStringLiteral("4"), {10}},
        {QStringLiteral("'4'"), QStringLiteral("'4'"), false, QStringLiteral("4"), {10, 11}},
        {QStringLiteral("4"), {}, true, QStringLiteral("4"), {10, -1}},  // codes may come unquoted
        {QStringLiteral("'A','F'"), {}, false, {}, {1, 2, 14}},
        {{}, QStringLiteral("'4'"), false, QStringLiteral("4"), {11}},
        {{}, {}, false, {}, {1, 2, 10, 11, 12, 14}},
        // the declassified phase brings the declassified lots with negative codes
        {{}, {}, false, QStringLiteral("7"), {1, 2, 10, 11, 12, 14, -2001}},
        {QStringLiteral("'7'"), {}, false, QStringLiteral("7"), {-2001}},
        {{}, {}, true, {}, {1, 2, 10, 11, 12, 14, -1, -2001}},
    };
    for (const auto& c : casos) {
        abre(c.situacoes, c.situacoes2, c.hospital, c.fase, 4);
        EXPECT_EQ(codigos(), c.esperado) << c.situacoes.toStdString() << " / " << c.situacoes2.toStdString() << " / " << c.hospital
                                         << " / " << c.fase.toStdString();
    }
    // another farm by its code
    abre({}, {}, false, {}, 4, QStringLiteral("2"));
    // Lot 20 is the only one of farm 2, so a single row also proves that the current farm's lots
    // are not mixed in.
    EXPECT_EQ(codigos(), std::set<int>{20});
    // a quote inside a code cannot leave its literal
    abre(QStringLiteral("'4'') OR (1=1'"), {}, false, QStringLiteral("4"), 4);
    // The whole text is compared as one situation code, which no lot has. Were the OR read as SQL,
    // lots would come back.
    EXPECT_TRUE(codigos().empty());
    // The phase is used as a bare number in the SQL, not as a quoted code, so text that is not a
    // number raises EvdErro instead of giving an empty list.
    EXPECT_THROW(abre({}, {}, false, QStringLiteral("4 OR 1=1"), 4), EvdErro);
}

TEST_F(ListasLote, Ordens) {
    using V = std::vector<QString>;
    const QString L1 = QStringLiteral("LOTE 1"), L2 = QStringLiteral("LOTE 2"), L5 = QStringLiteral("LOTE 05"),
                  L10 = QStringLiteral("LOTE 10"), L11 = QStringLiteral("LOTE 11"), L12 = QStringLiteral("LOTE 12");
    struct Caso {
        int ordem;
        QString fase;
        V esperado;
    };
    // Names sort as text, so order 4 gives 05, 1, 10, 11, 12, 2, and order 7 is its exact reverse
    // apart from where situations or ties are not involved in the name. Order 3 with phase 4 puts
    // only LOTE 10 ahead: LOTE 11 has 4 just as its second situation. Orders 9 and 10 drop lots
    // without movements in the phase.
    const std::vector<Caso> casos{
        {1, {}, V{L1, L10, L11, L12, L5, L2}},  // closed lots last
        {2, {}, V{L10, L11, L12, L1, L2, L5}},  // youngest first, closed last
        {3, QStringLiteral("4"), V{L10, L5, L1, L11, L12, L2}},  // the phase's lots first
        {4, {}, V{L5, L1, L10, L11, L12, L2}},
        {42, {}, V{L5, L1, L10, L11, L12, L2}},
        {5, {}, V{L11, L10, L12, L1, L2, L5}},
        {6, {}, V{L10, L11, L12, L1, L5, L2}},  // in a phase, open, closed
        {7, {}, V{L2, L12, L11, L10, L1, L5}},
        {8, {}, V{L11, L10, L12, L1, L5, L2}},
        {9, QStringLiteral("4"), V{L10, L11}},  // one row per lot, latest movement in the phase first
        {10, QStringLiteral("4"), V{L10, L11}},
    };
    for (const auto& c : casos) {
        abre({}, {}, false, c.fase, c.ordem);
        EXPECT_EQ(nomes(), c.esperado) << "ordem " << c.ordem;
    }
    // a later movement in the phase moves LOTE 11 ahead
    grava({11, 4, QStringLiteral("O"), QDate(2024, 3, 25), -1, QDate(2024, 2, 1)});
    abre({}, {}, false, QStringLiteral("4"), 9);
    // Before the new row the latest phase 4 movements were 20/03 for LOTE 10 and 15/03 for LOTE
    // 11; the one on 25/03 reverses them.
    EXPECT_EQ(nomes(), (V{L11, L10}));
}

TEST_F(ListasLote, SaldosDatasEIdades) {
    struct Caso {
        int lote;
        QString fase;
        int saldo;
        QDate media;
        QString idade;
        QString situacao;
    };
    // The situation text comes from the lot's first situation even when it is listed for its
    // second phase, so LOTE 11 shows the same text in all three rows. With no phase given, its
    // balance is the 8 of phase 4, not the 12 of phase 3 or the sum of 20.
    const std::vector<Caso> casos{
        {10, QStringLiteral("4"), saldo(10, 4), hoje.addDays(-40), QStringLiteral("40.0"), QStringLiteral("Creche")},
        // listed for its second phase, the lot shows its second mean birth date; the age
        // follows the first one unless the second phase is the maternity
        {11, QStringLiteral("4"), saldo(11, 4), hoje.addDays(-60), QStringLiteral("50.0"), QStringLiteral("Pré-Creche")},
        {11, QStringLiteral("3"), saldo(11, 3), hoje.addDays(-50), QStringLiteral("50.0"), QStringLiteral("Pré-Creche")},
        {11, {}, saldo(11, 4), hoje.addDays(-50), QStringLiteral("50.0"), QStringLiteral("Pré-Creche")},  // highest phase
        {12, {}, saldo(12, 6), hoje.addDays(-100), QStringLiteral("100.0"), QStringLiteral("Terminação")},
        {1, {}, 0, {}, QStringLiteral("-"), QStringLiteral("Aberto")},
        {2, {}, 0, {}, QStringLiteral("-"), QStringLiteral("Fechado")},
    };
    for (const auto& c : casos) {
        abre({}, {}, false, c.fase, 4);
        ASSERT_TRUE(localiza(c.lote)) << c.lote;
        const TvdField s = q.FieldByName(QStringLiteral("SaldoLote"));
        // A saldo of 0 in the table stands for a lot with no movements, where the joined balance
        // is null rather than zero.
        if (c.saldo == 0)
            EXPECT_TRUE(s.IsNull()) << c.lote;  // no movements: no balance
        else
            EXPECT_EQ(s.AsInteger(), c.saldo) << c.lote << " fase " << c.fase.toStdString();
        EXPECT_EQ(q.FieldByName(QStringLiteral("DataMediaNasc")).AsDate(), c.media) << c.lote;
        EXPECT_EQ(q.FieldByName(QStringLiteral("Idade")).AsString().trimmed(), c.idade) << c.lote;
        EXPECT_EQ(q.FieldByName(QStringLiteral("Situacao")).AsString(), c.situacao) << c.lote;
    }
    // a lot in a phase without a mean birth date has no age
    r.Executa(QStringLiteral("UPDATE emrLote SET dtMediaNascimento = NULL WHERE cdLote = 12"));
    abre({}, {}, false, {}, 4);
    ASSERT_TRUE(localiza(12));
    // The lot still has its phase and its 10 animals; without the date alone the age falls back to
    // the dash shown for lots outside a phase.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Idade")).AsString().trimmed(), QStringLiteral("-"));
}

// The same hospital lot is listed for phase 4 under each setting of flHospital. Modes N and V
// count only its 3 animals of that phase, while U adds the one in phase 6 and gives 4.
TEST_F(ListasLote, HospitalNosTresModos) {
    struct Caso {
        QString modo;
        int saldo;
    };
    // with one hospital for the farm, its lot counts its movements in every phase
    const std::vector<Caso> casos{{QStringLiteral("N"), saldo(-1, 4)}, {QStringLiteral("V"), saldo(-1, 4)},
                                  {QStringLiteral("U"), saldo(-1, 0, true)}};
    for (const auto& c : casos) {
        ContextoGranja.flHospital = c.modo;
        abre(QStringLiteral("'4'"), {}, true, QStringLiteral("4"), 4);
        ASSERT_TRUE(localiza(-1));
        EXPECT_EQ(q.FieldByName(QStringLiteral("SaldoLote")).AsInteger(), c.saldo) << c.modo.toStdString();
        // hospital lots show their name cut to the hospital term
        EXPECT_EQ(q.FieldByName(QStringLiteral("nmLote")).AsString(), QStringLiteral("HOSPITAL"));
        // This balance call keeps to the phase it is given: it returns 3 even in mode U, where the
        // list shows 4.
        EXPECT_EQ(mrSQLFirebird.RetornaSaldoFasesLote(q, QStringLiteral("4"), QStringLiteral("-1"), {}), saldo(-1, 4));
    }
}

TEST_F(ListasLote, HospitalUnicoComTodasAsGranjas) {
    // with all farms chosen the farm code is 0, whose "single hospital" code (5) is an
    // ordinary lot: it keeps its phase balance, while the hospital lots count every phase
    r.InsereLoteComDatas(5, QStringLiteral("LOTE 5"), QStringLiteral("4"));
    grava({5, 4, QStringLiteral("C"), QDate(2024, 3, 1), 7, QDate(2024, 2, 1)});
    // This second row makes the two rules differ for lot 5: 7 if only phase 4 counts, 11 if every
    // phase did.
    grava({5, 6, QStringLiteral("C"), QDate(2024, 3, 2), 4, QDate(2024, 2, 1)});
    ContextoGranja.flHospital = QStringLiteral("U");
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    abre(QStringLiteral("'4'"), {}, true, QStringLiteral("4"), 4);
    std::map<int, qint64> saldos;
    for (q.First(); !q.Eof(); q.Next())
        saldos[static_cast<int>(q.FieldByName(QStringLiteral("cdLote")).AsInteger())] = q.FieldByName(QStringLiteral("SaldoLote")).AsInteger();
    // The chosen farm is application state that outlives q, so farm 1 is put back as soon as the
    // rows have been read, before the comparison.
    vdAplicacao.SetEmpresa(QStringLiteral("1"));
    // The expected values are 7, 23, 50 and 4. Lot 20 of farm 2 is among them because farm code 0
    // does not limit the list to one farm.
    const std::map<int, qint64> esperado{{5, saldo(5, 4)}, {10, saldo(10, 4)}, {20, saldo(20, 4)}, {-1, saldo(-1, 0, true)}};
    EXPECT_EQ(saldos, esperado);
}

// Only the generated text is checked for Access; it is never run. The database type is application
// state, so it is switched for the builder calls and set back to Firebird before the checks on the
// text.
TEST_F(ListasLote, TextoAccessEOutrosBancos) {
    QStringList sql;
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
    mrSQLFirebird.RetornaSaldoLote(sql, {}, {}, QStringLiteral("4"), QStringLiteral("'4'"), {}, false, 4);
    // The text is copied out here because the next call is given the same list.
    const QString texto = sql.join(QLatin1Char('\n'));
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeOracle);
    try {
        mrSQLFirebird.RetornaSaldoLote(sql, {}, {}, QStringLiteral("4"), {}, {}, false, 4);
        // ADD_FAILURE records the failure without leaving the test, so the database type is still
        // set back below.
        ADD_FAILURE() << "no exception";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Banco nao definido [RetornaSaldoLote]"));
    }
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    // the balance comes from one grouped table of the farm's movements in the phase
    for (const char* parte : {"SL.SaldoLote,", "LEFT JOIN (SELECT M.cdLote, SUM(M.qtAnimais) AS SaldoLote", "AND M.cdFase = IIF(4=2,0,4)",
                              "AND NOT M.cdLote IS NULL", "GROUP BY M.cdLote) AS SL ON SL.cdLote = L.cdLote)", "FORMAT(", "'#,#0.0'"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte;
    // This is the condition of a balance subquery run once per lot. It must be absent, since the
    // grouped join already supplies one balance row for each lot.
    EXPECT_FALSE(texto.contains(QStringLiteral("AND M.cdLote = L.cdLote)")));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("SELECT L.cdLote")));
    EXPECT_TRUE(texto.contains(QStringLiteral("FROM ( emrLote AS L")));
}

// The partner column belongs to the query only when flSPS is T. With U the column itself is
// missing rather than empty, so it is looked up with FindField and Existe instead of being read.
TEST_F(ListasLote, ParceiroNaTerminacao) {
    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (77, 'PARCEIRO TESTE')"));
    r.Executa(QStringLiteral("UPDATE emrLote SET cdEntidade = 77 WHERE cdLote = 12"));
    ContextoGranja.flSPS = QStringLiteral("T");
    abre(QStringLiteral("'6'"), {}, false, QStringLiteral("6"), 4);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmParceiro")).AsString(), QStringLiteral("PARCEIRO TESTE"));
    ContextoGranja.flSPS = QStringLiteral("U");
    abre(QStringLiteral("'6'"), {}, false, QStringLiteral("6"), 4);
    EXPECT_FALSE(q.FindField(QStringLiteral("nmParceiro")).Existe());
    // the opener gives the same rows as the builder on the current farm
    mrSQLFirebird.AbreDataNascimentoLote(q, QStringLiteral("10"), QStringLiteral("4"), {}, {}, false, 4);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("SaldoLote")).AsInteger(), saldo(10, 4));
}

// LOTE 11 carries most of the cases: 8 animals in phase 4, 12 in phase 3, and none in phase 5,
// which gives 0 and not an error. Its situation is the first one, 3, although it also has a
// second.
TEST_F(ListasLote, SaldosPorFaseSituacaoEDesmames) {
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoFasesLote(q, QStringLiteral("4"), QStringLiteral("11"), {}), saldo(11, 4));
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoFasesLote(q, {}, QStringLiteral("11"), {}), saldo(11, 3));  // the first phase with animals
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoFasesLote(q, QStringLiteral("5"), QStringLiteral("11"), {}), 0);
    EXPECT_EQ(mrSQLFirebird.RetornaSituacaoLote(q, QStringLiteral("11")), QStringLiteral("3"));
    EXPECT_EQ(mrSQLFirebird.RetornaSituacaoLote(q, QStringLiteral("20")), QString());  // another farm's lot
    EXPECT_EQ(mrSQLFirebird.RetornaSituacaoLote(q, {}), QString());
    // the fixture weans 9 + 12 + 10 + 8 piglets into LOTE 1
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoDesmameLote(q, QString::number(r.Lote1)), 9 + 12 + 10 + 8);
    // LOTE 10 has a type D movement of 30 animals but no weaning record, so this total comes from
    // the weanings and not from the movements.
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoDesmameLote(q, QStringLiteral("10")), 0);
    QStringList textos;
    mrSQLFirebird.RetornaFasesTexto({3, 4}, textos);
    QString lista;
    TmrCustomSQL::RetornaListaSeparadaVirgula(textos, lista);
    // Each phase is quoted and the items are joined by commas, the same form the situation filters
    // of the lot list accept.
    EXPECT_EQ(lista, QStringLiteral("'3','4'"));
}

// The rows are keyed by lot and phase because LOTE 11 must appear twice, with 12 animals in phase
// 3 and 8 in phase 4. The hospital lot has animals in phases 4 and 6 but is expected to stay out,
// as is lot 20 of the other farm.
TEST_F(ListasLote, ReposicaoInternaUmaLinhaPorFaseComAnimais) {
    QStringList sql;
    mrSQLFirebird.RetornaLotesReposicaoInterna(sql, QStringLiteral("4"), {3, 4, 6}, {4}, false);
    q.SQL() = sql;
    q.Open();
    std::map<std::pair<int, int>, int> lido;
    for (q.First(); !q.Eof(); q.Next())
        lido[{static_cast<int>(q.FieldByName(QStringLiteral("cdLote")).AsInteger()),
              static_cast<int>(q.FieldByName(QStringLiteral("cdFase")).AsInteger())}] =
            static_cast<int>(q.FieldByName(QStringLiteral("SaldoLote")).AsInteger());
    const std::map<std::pair<int, int>, int> esperado{
        {{10, 4}, saldo(10, 4)}, {{11, 3}, saldo(11, 3)}, {{11, 4}, saldo(11, 4)}, {{12, 6}, saldo(12, 6)}};
    EXPECT_EQ(lido, esperado);
}

TEST_F(ListasLote, EntradasDeDesmamePorMatriz) {
    // two sows weaned into LOTE 10: exit rows of the maternity point to the weanings
    const int d1 = r.InsereDesmame(r.M1, r.CobM1C1, 1, QDate(2024, 7, 5), 9);
    const int d2 = r.InsereDesmame(r.M2, r.CobM2C1, 1, QDate(2024, 7, 9), 11);
    // peso is the weight of the whole group, not of one piglet: 54 for 9 animals gives 6 each, and
    // 77 for 11 gives 7.
    TMovimentoTeste a{10, 2, QStringLiteral("D"), QDate(2024, 7, 5), -9, QDate(2024, 6, 14)};
    a.peso = 54;
    TMovimentoTeste b{10, 2, QStringLiteral("D"), QDate(2024, 7, 9), -11, QDate(2024, 6, 18)};
    b.peso = 77;
    // The movement is inserted first because its code is what the weaning record stores; %1 is
    // that code and %2 the weaning.
    r.Executa(QStringLiteral("UPDATE emrDesmame SET cdMovAnimais = %1 WHERE cdDesmame = %2").arg(r.InsereMovimento(a)).arg(d1));
    r.Executa(QStringLiteral("UPDATE emrDesmame SET cdMovAnimais = %1 WHERE cdDesmame = %2").arg(r.InsereMovimento(b)).arg(d2));
    mrSQLFirebird.RetornaEntradasMatrizesLote(q, QStringLiteral("10"), false);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Matriz")).AsString(), QStringLiteral("101"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Quantidade")).AsInteger(), 9);
    EXPECT_EQ(q.FieldByName(QStringLiteral("IdadeMedia")).AsInteger(), QDate(2024, 6, 14).daysTo(QDate(2024, 7, 5)));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("PesoMedio")).AsFloat(), 54.0 / 9);
    // With the last argument true the rows per sow become one summary row: 2 sows, 9 + 11 = 20
    // piglets, 10 per sow.
    mrSQLFirebird.RetornaEntradasMatrizesLote(q, QStringLiteral("10"), true);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Matrizes")).AsInteger(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Quantidade")).AsInteger(), 20);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("QuantidadeMedia")).AsFloat(), 10.0);
    // Means are weighted by animals. Both groups were weaned at 21 days, so the age is 21 either
    // way, but the weight shows the difference: 131 / 20 = 6.55, where the plain mean of 6 and 7
    // would be 6.5.
    const double idade = (9.0 * QDate(2024, 6, 14).daysTo(QDate(2024, 7, 5)) + 11.0 * QDate(2024, 6, 18).daysTo(QDate(2024, 7, 9))) / 20;
    EXPECT_NEAR(q.FieldByName(QStringLiteral("IdadeMedia")).AsFloat(), idade, 1e-9);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("PesoMedio")).AsFloat(), (54.0 + 77.0) / 20);
}

TEST_F(ListasLote, MortesParaAproveitamento) {
    // LOTE 10: 2 dead on 10/03; LOTE 12: 3 dead on 02/04, 3 sold for salvage on 04/04
    TMovimentoTeste morte{12, 6, QStringLiteral("O"), QDate(2024, 4, 2), -3};
    grava(morte);
    // A salvage sale leaves qtAnimais at 0, because the deaths have already taken these animals
    // out of the live stock. The number sold goes in posAbate, as a negative.
    TMovimentoTeste venda{12, 6, QStringLiteral("V"), QDate(2024, 4, 4), 0};
    venda.tipoVenda = QStringLiteral("O");
    venda.posAbate = -3;
    grava(venda);
    QStringList sql;
    mrSQLFirebird.RetornaLotesAproveitamento(sql, {}, {}, {}, false, false);
    q.SQL() = sql;
    q.Open();
    EXPECT_EQ(codigos(), std::set<int>{10});  // LOTE 12 has sold all its dead
    // The ordinary sale of 5 from LOTE 10 has no posAbate, so it does not reduce the 2 dead still
    // available.
    EXPECT_EQ(q.FieldByName(QStringLiteral("SaldoLote")).AsInteger(), 2);
    // the date filter keeps lots whose last death is at most 100 days old
    mrSQLFirebird.RetornaLotesAproveitamento(sql, {}, QStringLiteral("4"), QDate(2024, 6, 18), true, false);
    q.SQL() = sql;
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    // The last death was on 10/03. Up to 18/06 that is 21 + 30 + 31 + 18 = 100 days, still listed;
    // 19/06 makes 101 and drops the lot.
    mrSQLFirebird.RetornaLotesAproveitamento(sql, {}, QStringLiteral("4"), QDate(2024, 6, 19), true, false);
    q.SQL() = sql;
    q.Open();
    EXPECT_EQ(q.RecordCount(), 0);

    EXPECT_TRUE(mrSQLFirebird.VerificaEstoqueMortesAproveitamento(q, QStringLiteral("12"), QStringLiteral("6")));
    // selling for salvage before the deaths leaves a negative balance on that date
    venda.data = QDate(2024, 4, 1);
    venda.posAbate = -1;
    // This adds a second sale and leaves the first in place. On 01/04 nothing had died yet, so the
    // balance there is 0 - 1 = -1.
    grava(venda);
    EXPECT_FALSE(mrSQLFirebird.VerificaEstoqueMortesAproveitamento(q, QStringLiteral("12"), QStringLiteral("6")));
}

// ---- the stock check of a lot ------------------------------------------------------------

TEST_F(ListasLote, VerificaEstoqueRecusaSaidaMaiorQueOEstoqueDaData) {
    struct Caso {
        QDate data;
        int quantidade;
        bool aceita;
    };
    // LOTE 10 in the nursery: +30 on 01/03, -2 on 10/03, -5 on 20/03
    const std::vector<Caso> casos{
        {QDate(2024, 2, 20), 1, false},  // before any animal entered
        {QDate(2024, 3, 5), 23, true},   // 7, 5, 0
        {QDate(2024, 3, 5), 24, false},  // 6, 4, -1
        {QDate(2024, 3, 25), 23, true},
        {QDate(2024, 3, 25), 24, false},
    };
    for (const auto& c : casos) {
        // A date no movement could produce is set before each case, so a written mean can be told
        // from an untouched field.
        r.Executa(QStringLiteral("UPDATE emrLote SET dtMediaNascimento = '2020-01-01' WHERE cdLote = 10"));
        TMovimentoTeste saida{10, 4, QStringLiteral("V"), c.data, -c.quantidade, QDate(2024, 1, 1)};
        const int k = r.InsereMovimento(saida);
        EXPECT_EQ(mrSQLFirebird.VerificaEstoqueLote(q, QStringLiteral("10"), QStringLiteral("4"), {}, false), c.aceita)
            << c.data.toString(Qt::ISODate).toStdString() << " " << c.quantidade;
        q.Close();
        q.SQL() = QStringList{QStringLiteral("SELECT dtMediaNascimento FROM emrLote WHERE cdLote = 10")};
        q.Open();
        // accepted: the lot's mean birth date is written back; refused: nothing changes
        EXPECT_EQ(q.Fields(0).AsDate(), c.aceita ? QDate(2024, 2, 5) : QDate(2020, 1, 1));
        // The row is removed whether accepted or refused, so each case starts again from the same
        // 23 animals.
        r.Executa(QStringLiteral("DELETE FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k));
    }
}

// An accepted check also writes: the two exits stored with birth date 01/01 take the lot's mean of
// 05/02, and the dashboard counter of the phase is refreshed. The counter covers the whole farm,
// so the rows of LOTE 11 and of the hospital lot count too, but not those of farm 2.
TEST_F(ListasLote, VerificaEstoqueAtualizaNascimentoDasSaidasEPainel) {
    ASSERT_TRUE(mrSQLFirebird.VerificaEstoqueLote(q, QStringLiteral("10"), QStringLiteral("4"), {}, false));
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT dtNascimento FROM emrMovAnimais WHERE cdLote = 10 AND qtAnimais < 0")};
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    for (q.First(); !q.Eof(); q.Next()) EXPECT_EQ(q.Fields(0).AsDate(), QDate(2024, 2, 5));
    // the nursery counter holds the farm's animals in the phase
    int total = 0;
    for (const auto& m : movimentos)
        if (m.fase == 4 && m.empresa == 1) total += m.quantidade;
    EXPECT_EQ(TContadoresPainel::Instancia().Fase(4), total);
}

TEST_F(ListasLote, VerificaEstoquePorSalaESegundaFase) {
    r.Executa(QStringLiteral("INSERT INTO emrSala (cdSala, nmSala, cdEmpresa, cdFase) VALUES (501, 'SALA A', 1, 4)"));
    r.Executa(QStringLiteral("INSERT INTO emrSala (cdSala, nmSala, cdEmpresa, cdFase) VALUES (502, 'SALA B', 1, 4)"));
    r.InsereLoteComDatas(30, QStringLiteral("LOTE 30"), QStringLiteral("4"));
    TMovimentoTeste e{30, 4, QStringLiteral("C"), QDate(2024, 5, 1), 10, QDate(2024, 4, 1)};
    e.sala = 501;
    r.InsereMovimento(e);
    TMovimentoTeste s{30, 4, QStringLiteral("O"), QDate(2024, 5, 2), -4, QDate(2024, 4, 1)};
    s.sala = 502;
    r.InsereMovimento(s);
    struct Caso {
        QString sala;
        bool aceita;
    };
    // the lot has 6 animals, but room B lost animals it never had
    for (const auto& c : std::vector<Caso>{{{}, true}, {QStringLiteral("501"), true}, {QStringLiteral("502"), false}})
        EXPECT_EQ(mrSQLFirebird.VerificaEstoqueLote(q, QStringLiteral("30"), QStringLiteral("4"), c.sala, false), c.aceita)
            << c.sala.toStdString();

    // a lot split over two phases must have reached the second one by a phase transfer
    r.Executa(QStringLiteral("UPDATE emrLote SET flSituacao = '3', flSituacao2 = '4' WHERE cdLote = 30"));
    // LOTE 30 entered phase 4 by a type C movement, so it fails the rule; LOTE 11 passes because
    // its 8 animals came by the type F pair.
    EXPECT_FALSE(mrSQLFirebird.VerificaEstoqueLote(q, QStringLiteral("30"), QStringLiteral("4"), {}, true));
    EXPECT_TRUE(mrSQLFirebird.VerificaEstoqueLote(q, QStringLiteral("11"), QStringLiteral("4"), {}, true));
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT dtMediaNascimento2 FROM emrLote WHERE cdLote = 11")};
    q.Open();
    // With the last argument true the mean goes to the second date field, here replacing the date
    // 60 days back that SetUp stored.
    EXPECT_EQ(q.Fields(0).AsDate(), QDate(2024, 2, 1));
    // weaning-segregated farms skip that rule
    ContextoGranja.flSPS = QStringLiteral("D");
    EXPECT_TRUE(mrSQLFirebird.VerificaEstoqueLote(q, QStringLiteral("30"), QStringLiteral("4"), {}, true));
}

TEST_F(ListasLote, VerificaEstoqueDepoisDosMovimentosGravados) {
    // movements written by the movement writer, checked the way the movement forms check them
    r.InsereLoteComDatas(50, QStringLiteral("LOTE 50"), QStringLiteral("A"));
    // This lambda hides the fixture's grava inside the test and goes through
    // InsereMovimentoAnimais instead. Quantities are passed as positive numbers for exits too; the
    // type decides the direction.
    auto grava = [&](const QString& tipo, const QDate& data, int quantidade, const QDate& nascimento) {
        TMovimentoAnimais m;
        m.cdLote = QStringLiteral("50");
        m.cdFase = QStringLiteral("4");
        m.flTipo = tipo;
        m.dtMovimentacao = data;
        m.qtAnimais = quantidade;
        m.dtNascimento = nascimento;
        return mrSQLFirebird.InsereMovimentoAnimais(q, m);
    };
    grava(QStringLiteral("C"), QDate(2024, 6, 1), 12, QDate(2024, 5, 1));
    grava(QStringLiteral("C"), QDate(2024, 6, 3), 8, QDate(2024, 5, 11));
    grava(QStringLiteral("F"), QDate(2024, 6, 10), 5, QDate(2024, 5, 1));
    // part of the lot moved on: it stays in the nursery with a second phase
    ASSERT_EQ(mrSQLFirebird.RetornaSituacaoLote(q, QStringLiteral("50")), QStringLiteral("4"));
    ASSERT_TRUE(mrSQLFirebird.VerificaEstoqueLote(q, QStringLiteral("50"), QStringLiteral("4"), {}, false));
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT dtMediaNascimento, flSituacao2 FROM emrLote WHERE cdLote = 50")};
    q.Open();
    // (12 born on day 1/5 and 8 on 11/5): mean 5/5, kept by the exit
    EXPECT_EQ(q.Fields(0).AsDate(), QDate(2024, 5, 5));
    // the second phase was reached by a phase transfer
    const QString fase2 = q.Fields(1).AsString().trimmed();
    // The second phase is read from the lot, not assumed, so it must be filled before it is passed
    // on to the two calls below.
    ASSERT_FALSE(fase2.isEmpty());
    EXPECT_TRUE(mrSQLFirebird.VerificaEstoqueLote(q, QStringLiteral("50"), fase2, {}, true));
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoFasesLote(q, fase2, QStringLiteral("50"), {}), 5);
    // a death of more animals than the phase held on its date is refused
    grava(QStringLiteral("O"), QDate(2024, 6, 2), 13, QDate(2024, 5, 1));
    // On 02/06 only the first 12 animals were there, so 12 - 13 = -1. The final balance would be
    // 12 - 13 + 8 - 5 = 2, which shows that the check looks at each date and not just at the end.
    EXPECT_FALSE(mrSQLFirebird.VerificaEstoqueLote(q, QStringLiteral("50"), QStringLiteral("4"), {}, false));
}

}  // namespace
