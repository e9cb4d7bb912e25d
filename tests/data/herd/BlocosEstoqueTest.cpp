// The running stocks computed inside the database (lot per date and per movement,
// piglets per phase and day, sows per day, deaths against salvage sales), each compared
// with the same figures summed here from the rows the test wrote.
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "data/analytics/SituacoesMatrizes.h"
#include "TesteRebanhoBase.h"

#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

// Day 0 is 30 December 1899, so 1 January 1900 is day 2. The expected means are kept on this scale
// because confereEstoqueLote reads dtMediaEstoque as a number and compares the two directly.
double diaSerial(const QDate& d) { return QDate(1899, 12, 30).daysTo(d); }

// One step of the expected running stock.
struct Passo {
    QDate data;
    // Entries and exits are both positive counts for the step, and the stock is the one left after
    // both were applied.
    int entradas = 0, saidas = 0, estoque = 0;
    // Mean birth day of the stock as a serial day. It has a fraction whenever the weighted dates
    // do not divide evenly, so it is not kept as a date.
    double media = 0;
};

// Steps per group of movements (the test's own weighted running mean).
std::vector<Passo> estoqueCorrente(const std::vector<std::vector<TMovimentoTeste>>& grupos) {
    // Each group gives one step. The caller therefore chooses the grain: porData hands over one
    // group per date, while the test by movement hands over groups of a single row. The groups
    // must come in date order and none may be empty.
    std::vector<Passo> r;
    double media = 0;
    int estoque = 0;
    for (const auto& g : grupos) {
        int ent = 0, sai = 0;
        double somaNasc = 0;
        for (const auto& m : g) {
            if (m.quantidade > 0) {
                ent += m.quantidade;
                somaNasc += diaSerial(m.nascimento) * m.quantidade;
            } else {
                // Exits are stored as negative quantities, so subtracting them gives a positive
                // count. A quantity of zero also lands here and adds nothing.
                sai -= m.quantidade;
            }
        }
        // A group made of exits alone has no birth mean of its own. The 0 used here has no weight
        // below, because it is multiplied by zero entries.
        const double nasc = ent > 0 ? somaNasc / ent : 0;
        if (r.empty()) media = nasc;
        // Only entries move the mean, weighted against the stock before the group's exits: 10
        // animals of day 100 and 10 of day 120 give (100 * 10 + 120 * 10) / 20 = 110. With exits
        // alone the formula returns the old mean, and after the stock has run down to zero the
        // next entry's mean replaces it. The second condition keeps the divisor above zero.
        if ((ent > 0 || estoque > 0) && estoque + ent > 0) media = (media * estoque + nasc * ent) / (estoque + ent);
        // Exits are taken after the mean, so animals that enter and leave on the same date still
        // count in that date's weighting.
        estoque += ent - sai;
        r.push_back({g.front().data, ent, sai, estoque, media});
    }
    return r;
}

class BlocosEstoque : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        r.InsereLoteComDatas(40, QStringLiteral("LOTE 40"), QStringLiteral("4"));
        r.InsereLoteComDatas(41, QStringLiteral("LOTE 41"), QStringLiteral("4"));
        // Entity 77 is the supplier that the test by movement links to its purchase and expects to
        // read back by name.
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (77, 'FORNECEDOR TESTE')"));
    }
    // The movements of one lot and phase grouped by date, in date order.
    std::vector<std::vector<TMovimentoTeste>> porData(int lote, int fase) const {
        // The map key puts the dates in order whatever the order of writing, and rows of one date
        // keep the order in which they were written.
        std::map<QDate, std::vector<TMovimentoTeste>> g;
        for (const auto& m : movimentos)
            if (m.lote == lote && m.fase == fase) g[m.data].push_back(m);
        // This local list hides the fixture's r, the herd helper, for the rest of the method.
        std::vector<std::vector<TMovimentoTeste>> r;
        for (auto& [d, v] : g) r.push_back(v);
        return r;
    }
    // Closes q before its text is replaced and leaves it open on the first row, which the test of
    // the phase filters reads without calling First. The order is pasted into the SQL as it is, so
    // it may name several columns, such as "cdMatriz, Data".
    void abreTabela(const QString& logico, const QString& ordem) {
        q.Close();
        q.SQL() = QStringList{QStringLiteral("SELECT * FROM ") + RetornaTabelaTemp(logico) + QStringLiteral(" ORDER BY ") + ordem};
        q.Open();
    }
    void confereEstoqueLote(const std::vector<Passo>& esperado) {
        abreTabela(QStringLiteral("EstoqueLote"), QStringLiteral("codigo"));
        // A different row count ends this helper at once, which keeps esperado[i] below within
        // range. It returns to the test, which goes on with its next statement.
        ASSERT_EQ(q.RecordCount(), static_cast<int>(esperado.size()));
        int i = 0;
        for (q.First(); !q.Eof(); q.Next(), ++i) {
            const Passo& p = esperado[i];
            // The codes must run 1, 2, 3 without gaps and start again at 1 with each refill, since
            // rows are matched to steps by their position in code order.
            EXPECT_EQ(q.FieldByName(QStringLiteral("codigo")).AsInteger(), i + 1);
            EXPECT_EQ(q.FieldByName(QStringLiteral("dtMovimentacao")).AsDate(), p.data) << i;
            EXPECT_EQ(q.FieldByName(QStringLiteral("qtEntrada")).AsInteger(), p.entradas) << i;
            EXPECT_EQ(q.FieldByName(QStringLiteral("qtSaida")).AsInteger(), p.saidas) << i;
            EXPECT_EQ(q.FieldByName(QStringLiteral("qtEstoque")).AsInteger(), p.estoque) << i;
            // The tolerance of 0.002 day is a little under three minutes. It leaves room for the
            // rounding of a stored date and time, while a wrong weight in these tests moves the
            // mean by far more.
            EXPECT_NEAR(q.FieldByName(QStringLiteral("dtMediaEstoque")).AsFloat(), p.media, 2e-3) << i;
        }
    }
};

// Covers a day with two entries of different birth dates, a day with an entry and an exit
// together, days with exits alone, and a stock that ends at exactly zero.
TEST_F(BlocosEstoque, EstoqueDoLotePorDataIgualASomaIndependente) {
    const QString C = QStringLiteral("C"), O = QStringLiteral("O"), V = QStringLiteral("V");
    const std::vector<TMovimentoTeste> lote40{
        {40, 4, C, QDate(2024, 5, 1), 10, QDate(2024, 4, 10)}, {40, 4, C, QDate(2024, 5, 1), 6, QDate(2024, 4, 20)},
        {40, 4, O, QDate(2024, 5, 3), -3, QDate(2024, 4, 10)}, {40, 4, C, QDate(2024, 5, 6), 4, QDate(2024, 4, 25)},
        {40, 4, O, QDate(2024, 5, 6), -1, QDate(2024, 4, 10)}, {40, 4, V, QDate(2024, 5, 10), -5, QDate(2024, 4, 10)},
        {40, 4, V, QDate(2024, 5, 14), -11, QDate(2024, 4, 10)},
        // other phases and lots stay out
        {40, 5, C, QDate(2024, 5, 4), 7, QDate(2024, 4, 1)}, {41, 4, C, QDate(2024, 5, 2), 9, QDate(2024, 4, 1)},
    };
    for (const auto& m : lote40) grava(m);
    // For lot 40 the five dates give entries 16, 0, 4, 0, 0, exits 0, 3, 1, 5, 11 and stock 16,
    // 13, 16, 11, 0. The mean starts at 13.75 April, from (10 * 10 + 20 * 6) / 16, and moves to
    // about 16.4 April when the 4 born on the 25th join the 13 present.
    mrSQLFirebird.LimpaEstoqueLote(q, QStringLiteral("40"), QStringLiteral("4"), {});
    confereEstoqueLote(estoqueCorrente(porData(40, 4)));

    // refilling empties the table first: the other lot alone
    mrSQLFirebird.LimpaEstoqueLote(q, QStringLiteral("41"), QStringLiteral("4"), {});
    // Lot 41 has a single date with 9 entries. Had the five rows of lot 40 stayed in the table,
    // the count would be 6 instead of 1.
    confereEstoqueLote(estoqueCorrente(porData(41, 4)));
}

TEST_F(BlocosEstoque, MediaDeNascimentoPonderadaEAtualizada) {
    // 10 born on day 100 entering on day 110 and 10 born on day 120 entering on day 125:
    // the stock's mean birth day is 110 from day 125 on, and exits leave it there
    const QDate base(2024, 1, 1);
    const QString C = QStringLiteral("C");
    grava({40, 4, C, base.addDays(110), 10, base.addDays(100)});
    grava({40, 4, C, base.addDays(125), 10, base.addDays(120)});
    // The exit is written with day 0 as its birth date, far from the stock's mean of day 110, so
    // the later check can tell that the update really replaced it.
    grava({40, 4, QStringLiteral("O"), base.addDays(130), -4, base});
    mrSQLFirebird.LimpaEstoqueLote(q, QStringLiteral("40"), QStringLiteral("4"), {});
    const auto esperado = estoqueCorrente(porData(40, 4));
    confereEstoqueLote(esperado);
    // Holds the test's own calculation against a mean worked out by hand. Without this, the same
    // error in estoqueCorrente and in the database would go unnoticed.
    EXPECT_DOUBLE_EQ(esperado.back().media, diaSerial(base.addDays(110)));

    // The update works from the EstoqueLote rows filled just above, so the fill has to come first.
    // The second half of the test shows what the same call does when the table holds nothing.
    mrSQLFirebird.AtualizaNascimentoMedioLote(q, QStringLiteral("40"), QStringLiteral("4"), false);
    q.Close();
    // The join on negative quantities picks out the one exit, so a single row brings both the
    // lot's mean and the birth date now on the exit.
    q.SQL() = QStringList{QStringLiteral("SELECT L.dtMediaNascimento, M.dtNascimento FROM emrLote L "
                                         "JOIN emrMovAnimais M ON M.cdLote = L.cdLote AND M.qtAnimais < 0 WHERE L.cdLote = 40")};
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Fields(0).AsDate(), base.addDays(110));
    EXPECT_EQ(q.Fields(1).AsDate(), base.addDays(110));  // the exit takes the stock's mean on its date

    // with the table empty the lot's mean birth date becomes NULL
    q.Close();
    // Empties the table but leaves the lot and its movements as they are. The NULL expected below
    // can then come only from the lack of stock rows, and it has to overwrite the day 110 stored
    // by the first update.
    q.SQL() = QStringList{QStringLiteral("DELETE FROM ") + RetornaTabelaTemp(QStringLiteral("EstoqueLote"))};
    q.ExecSQL();
    mrSQLFirebird.AtualizaNascimentoMedioLote(q, QStringLiteral("40"), QStringLiteral("4"), false);
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT dtMediaNascimento FROM emrLote WHERE cdLote = 40")};
    q.Open();
    EXPECT_TRUE(q.Fields(0).IsNull());
}

// The movements of phase 4 each fall on a day of their own, from d to d + 4. That fixes the row
// order, lets the texts be matched by position, and lets a movement be found again by its date.
TEST_F(BlocosEstoque, EstoquePorMovimentoComEventos) {
    r.Executa(QStringLiteral("INSERT INTO emrSala (cdSala, nmSala, cdEmpresa, cdFase) VALUES (601, 'SALA NOVA', 1, 4)"));
    const QDate d(2024, 5, 1);
    TMovimentoTeste compra{40, 4, QStringLiteral("C"), d, 10, QDate(2024, 4, 1)};
    compra.causa = 0;
    grava(compra);
    // The supplier is set by a direct update after the row is written. The condition on type 'C'
    // touches just the purchase, the one such row of lot 40.
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdEntidade = 77 WHERE cdLote = 40 AND flTipo = 'C'"));
    // a weaning: the exit of the maternity points to the weaning, the entry to the exit
    TMovimentoTeste saidaMat{40, 2, QStringLiteral("D"), d.addDays(1), -8, QDate(2024, 4, 10)};
    saidaMat.relacionado = r.DesmM1C1;
    // grava returns the key of the row it wrote, so the maternity's exit has to be written before
    // the entry that names it as its pair.
    const int k = grava(saidaMat);
    TMovimentoTeste desmame{40, 4, QStringLiteral("D"), d.addDays(1), 8, QDate(2024, 4, 10)};
    desmame.par = k;
    desmame.relacionado = 2;
    grava(desmame);
    TMovimentoTeste morte{40, 4, QStringLiteral("O"), d.addDays(2), -3, QDate(2024, 4, 1)};
    morte.causa = 3;
    grava(morte);
    TMovimentoTeste sala{40, 4, QStringLiteral("S"), d.addDays(3), -2, QDate(2024, 4, 1)};
    sala.sala2 = 601;
    grava(sala);
    TMovimentoTeste venda{40, 4, QStringLiteral("V"), d.addDays(4), -5, QDate(2024, 4, 1)};
    venda.tipoVenda = QStringLiteral("A");
    grava(venda);
    // A movement of phase 5 on the last day. It must be absent when phase 4 is asked for and must
    // appear, as the final row, when no phase is given.
    grava({40, 5, QStringLiteral("L"), d.addDays(5), 1, QDate(2024, 4, 1)});

    struct Linha {
        QString evento, relacao;
    };
    // One pair per expected row in date order. The second text depends on the event: supplier for
    // the purchase, sow 101 for the weaning, cause for the death, target room for the room
    // transfer, and nothing for the sale of type A.
    const std::vector<Linha> textos{{QStringLiteral("Compra"), QStringLiteral("FORNECEDOR TESTE")},
                                    {QStringLiteral("Desmame"), QStringLiteral("101")},
                                    {QStringLiteral("Morte"), QStringLiteral("IDADE AVANÇADA")},
                                    {QStringLiteral("Transf. de sala"), QStringLiteral("SALA NOVA")},
                                    {QStringLiteral("Auto-consumo"), QString()}};
    mrSQLFirebird.LimpaEstoqueLoteData(q, QStringLiteral("40"), QStringLiteral("4"));
    // one step per movement: the running stock and mean birth day as summed here
    std::vector<std::vector<TMovimentoTeste>> passos;
    // Each movement becomes a group of its own, in the order of writing, which here is also date
    // order. The stock runs 10, 18, 15, 13, 8.
    for (const auto& m : movimentos)
        if (m.fase == 4) passos.push_back({m});
    confereEstoqueLote(estoqueCorrente(passos));
    abreTabela(QStringLiteral("EstoqueLote"), QStringLiteral("codigo"));
    // Stops the test on a different row count, so that textos[i] stays within range in the loop.
    ASSERT_EQ(q.RecordCount(), static_cast<int>(textos.size()));  // the maternity and the rearing stay out
    int estoque = 0, i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i) {
        int mov = 0;
        // The phase condition matters on d + 1, when the maternity loses 8 and phase 4 gains 8.
        // Without it the date alone would match both movements.
        for (const auto& m : movimentos)
            if (m.fase == 4 && m.data == q.FieldByName(QStringLiteral("dtMovimentacao")).AsDate()) mov = m.quantidade;
        estoque += mov;
        EXPECT_EQ(q.FieldByName(QStringLiteral("qtEstoque")).AsInteger(), estoque) << i;
        EXPECT_EQ(q.FieldByName(QStringLiteral("cdFase")).AsInteger(), 4);
        EXPECT_EQ(q.FieldByName(QStringLiteral("evento")).AsString(), textos[i].evento) << i;
        EXPECT_EQ(q.FieldByName(QStringLiteral("relacao")).AsString(), textos[i].relacao) << i;
        // The room caption stays NULL until the location setting is switched on further down.
        EXPECT_TRUE(q.FieldByName(QStringLiteral("nmCampo1")).IsNull());
    }
    // without a phase every row carries 9 and the lot's phases above the maternity come in
    // one date order; with the room setting the room is shown
    ContextoGranja.flLocalizacao = QStringLiteral("L");
    mrSQLFirebird.LimpaEstoqueLoteData(q, QStringLiteral("40"), {});
    abreTabela(QStringLiteral("EstoqueLote"), QStringLiteral("codigo"));
    // Five rows of phase 4 and one of phase 5. The maternity's exit of 8 stays out, otherwise
    // there would be seven.
    ASSERT_EQ(q.RecordCount(), 6);
    std::set<qint64> fases;
    for (q.First(); !q.Eof(); q.Next()) fases.insert(q.FieldByName(QStringLiteral("cdFase")).AsInteger());
    EXPECT_EQ(fases, std::set<qint64>{9});
    q.Last();
    // The phases share one running stock here: the 8 left over from phase 4 plus the single
    // transfer into phase 5 give 9.
    EXPECT_EQ(q.FieldByName(QStringLiteral("qtEstoque")).AsInteger(), 10 + 8 - 3 - 2 - 5 + 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("evento")).AsString(), QStringLiteral("Transf. lote"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmCampo1")).AsString(), QStringLiteral("Localização"));
}

TEST_F(BlocosEstoque, EstoquePorMovimentoFiltrosDeFase) {
    r.InsereLoteComDatas(-1, QStringLiteral("HOSPITAL"), QStringLiteral("H"));
    const QString L = QStringLiteral("L");
    // One transfer of 2 animals for each of phases 0, 4 and 6, dated 1, 5 and 7 May. Phase 0 is
    // there to be left out, which is why the cases without a phase filter expect two rows and not
    // three.
    for (int fase : {0, 4, 6}) grava({-1, fase, L, QDate(2024, 5, fase + 1), 2, QDate(2024, 4, 1)});
    struct Caso {
        QString sps, hospital, fase;
        int linhas;
        QString evento;  // of the first row
    };
    // Phase 4 matches one row, while H, 9 and an empty phase all bring phases 4 and 6. The last
    // case asks for phase 2 and expects no row, although a movement of phase 0 exists.
    const std::vector<Caso> casos{
        {QStringLiteral("U"), QStringLiteral("N"), QStringLiteral("4"), 1, QStringLiteral("Transf. lote")},
        {QStringLiteral("U"), QStringLiteral("N"), QStringLiteral("H"), 2, QStringLiteral("Transf. lote")},  // no phase filter
        {QStringLiteral("U"), QStringLiteral("N"), QStringLiteral("9"), 2, QStringLiteral("Transf. lote")},
        {QStringLiteral("U"), QStringLiteral("N"), {}, 2, QStringLiteral("Transf. lote")},
        // the farm's single hospital names the phase of each transfer
        {QStringLiteral("U"), QStringLiteral("U"), QStringLiteral("4"), 1, QStringLiteral("Transf. lote - CRECHE")},
        // weaning-segregated farms read the maternity from phase 0, which the fill never takes
        {QStringLiteral("D"), QStringLiteral("N"), QStringLiteral("2"), 0, {}},
    };
    for (const auto& c : casos) {
        // Both settings are written for each case, so none depends on what the case before it left
        // in the shared context.
        ContextoGranja.flSPS = c.sps;
        ContextoGranja.flHospital = c.hospital;
        mrSQLFirebird.LimpaEstoqueLoteData(q, QStringLiteral("-1"), c.fase);
        abreTabela(QStringLiteral("EstoqueLote"), QStringLiteral("codigo"));
        ASSERT_EQ(q.RecordCount(), c.linhas) << c.sps.toStdString() << c.hospital.toStdString() << c.fase.toStdString();
        // The event is read from the row the table opens on, so a case that expects no rows skips
        // it.
        if (c.linhas) EXPECT_EQ(q.FieldByName(QStringLiteral("evento")).AsString(), c.evento) << c.fase.toStdString();
    }
}

TEST_F(BlocosEstoque, EstoqueDeLeitoesPorFaseEDia) {
    const QDate inicio(2024, 6, 1), fim(2024, 6, 10);
    const QString C = QStringLiteral("C"), O = QStringLiteral("O");
    // The rows fall before, within and after the period. Phase 4 opens with 12 + 5 = 17, goes to
    // 19 on 2 June, where two lots move on the same day, and to 17 on 5 June. Phase 5 opens with
    // 9, then has 5 and 11. The 50 animals of 12 June must not count.
    const std::vector<TMovimentoTeste> lista{
        {40, 4, C, QDate(2024, 5, 20), 12}, {41, 4, C, QDate(2024, 5, 25), 5},  {40, 5, C, QDate(2024, 5, 28), 9},
        {40, 4, O, QDate(2024, 6, 2), -1},  {41, 4, C, QDate(2024, 6, 2), 3},   {40, 4, O, QDate(2024, 6, 5), -2},
        {40, 5, O, QDate(2024, 6, 5), -4},  {41, 5, C, QDate(2024, 6, 8), 6},   {40, 4, C, QDate(2024, 6, 12), 50},
    };
    for (const auto& m : lista) grava(m);
    // the caller's SELECT: one opening row per phase, then the day's movements
    q.Close();
    // The first column puts the opening row of a phase ahead of its movements, and the sort goes
    // by phase, then that column, then date. Opening rows carry a stock and no operation, movement
    // rows the reverse, so a running sum that starts over at each phase can be taken in a single
    // pass.
    q.SQL() = QStringList{
        QStringLiteral("SELECT 1 AS ordem, F.cdFase, CAST('2024-06-01' AS DATE) AS dtMovimentacao, 0 AS qtOperacao,"),
        QStringLiteral("  COALESCE((SELECT SUM(M.qtAnimais) FROM emrMovAnimais M WHERE M.cdEmpresa = 1 AND M.cdFase = F.cdFase"),
        QStringLiteral("    AND M.dtMovimentacao < '2024-06-01'), 0) AS qtEstoque"),
        QStringLiteral("FROM emrFase F WHERE F.cdFase IN (4, 5)"), QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT 2, M.cdFase, M.dtMovimentacao, SUM(M.qtAnimais), 0 FROM emrMovAnimais M"),
        QStringLiteral("WHERE M.cdEmpresa = 1 AND M.cdFase IN (4, 5) AND M.dtMovimentacao BETWEEN '2024-06-01' AND '2024-06-10'"),
        QStringLiteral("GROUP BY M.cdFase, M.dtMovimentacao"), QStringLiteral("ORDER BY 2, 1, 3;")};
    // The query is handed over closed with its text set, and the call gets no period or phases
    // apart from it. Both limits are therefore those written in the SELECT.
    mrSQLFirebird.CalculaEstoqueFases(q);

    // the test's own running sum per phase
    std::map<std::pair<int, QDate>, int> esperado;
    for (int fase : {4, 5}) {
        int estoque = 0;
        std::map<QDate, int> dia;
        for (const auto& m : movimentos)
            if (m.fase == fase) {
                if (m.data < inicio)
                    estoque += m.quantidade;
                else if (m.data <= fim)
                    dia[m.data] += m.quantidade;
            }
        // The opening stock is filed under the start date. A movement on that same date would
        // replace it with the stock at the end of the day, and the map read from the table behaves
        // alike by keeping the last row of a key.
        esperado[{fase, inicio}] = estoque;
        // The running stock is advanced first and then stored, so each date holds its closing
        // figure.
        for (const auto& [d, mov] : dia) esperado[{fase, d}] = estoque += mov;
    }
    abreTabela(QStringLiteral("EstoqueLeitaoFase"), QStringLiteral("codigo"));
    std::map<std::pair<int, QDate>, int> lido;
    for (q.First(); !q.Eof(); q.Next())
        lido[{static_cast<int>(q.FieldByName(QStringLiteral("cdFase")).AsInteger()), q.FieldByName(QStringLiteral("dtMovimentacao")).AsDate()}] =
            static_cast<int>(q.FieldByName(QStringLiteral("qtEstoque")).AsInteger());
    EXPECT_EQ(lido, esperado);
}

TEST_F(BlocosEstoque, SituacaoDasMatrizesDiaADia) {
    const QDate fim(2024, 5, 15);
    struct Evento {
        int matriz;
        QDate data;
        QString situacao, estado;
        int ciclo;
    };
    // 101 sold on 10/05; 102 farrows on 12/05; 103 dies after the end date
    const std::vector<Evento> eventos{
        {r.M1, QDate(2024, 5, 1), QStringLiteral("A"), QStringLiteral("V"), 1},
        {r.M2, QDate(2024, 5, 3), QStringLiteral("A"), QStringLiteral("G"), 2},
        {r.M1, QDate(2024, 5, 5), QStringLiteral("A"), QStringLiteral("G"), 2},
        {r.M3, QDate(2024, 5, 2), QStringLiteral("A"), QStringLiteral("V"), 1},
        {r.M1, QDate(2024, 5, 10), QStringLiteral("V"), QStringLiteral("G"), 2},
        {r.M2, QDate(2024, 5, 12), QStringLiteral("A"), QStringLiteral("L"), 2},
        {r.M3, QDate(2024, 6, 10), QStringLiteral("M"), QStringLiteral("V"), 1},
    };
    const QString fonte = RetornaTabelaTemp(QStringLiteral("MatrizSituacaoDia"));
    int auto_ = 0;
    for (const auto& e : eventos)
        r.Executa(QStringLiteral("INSERT INTO %1 (cdAuto, cdMatriz, Data, flSituacao, flEstadoReprodutivo, Ciclo) "
                                 "VALUES (%2, %3, '%4', '%5', '%6', %7)")
                      .arg(fonte)
                      .arg(++auto_)
                      .arg(e.matriz)
                      .arg(e.data.toString(Qt::ISODate), e.situacao, e.estado)
                      .arg(e.ciclo));
    // Expected are 9 rows for 101 (four empty, five pregnant), 13 for 102 from 3 May on, and 14
    // for 103 from 2 May on, whose death in June lies past the end date: 36 in all.
    mrSQLFirebird.PreencheEstoqueDiaADia(q, QDate(2024, 5, 1), fim);

    // each day from a sow's event up to the end carries its latest event, while present
    using Linha = std::tuple<int, QDate, QString, int, int>;
    std::set<Linha> esperado;
    for (int matriz : {r.M1, r.M2, r.M3})
        for (QDate d(2024, 5, 1); d <= fim; d = d.addDays(1)) {
            const Evento* ultimo = nullptr;
            for (const auto& e : eventos)
                if (e.matriz == matriz && e.data <= d) ultimo = &e;
            // The day of the event itself counts as 1. For 101, pregnant since 5 May, the row of 9
            // May says 5, and from the sale on the 10th there are no more rows.
            if (ultimo && ultimo->situacao == QLatin1String("A"))
                esperado.insert({matriz, d, ultimo->estado, static_cast<int>(ultimo->data.daysTo(d)) + 1, ultimo->ciclo});
        }
    abreTabela(QStringLiteral("EstoqueDiaADia"), QStringLiteral("cdMatriz, Data"));
    std::set<Linha> lido;
    for (q.First(); !q.Eof(); q.Next()) {
        lido.insert({static_cast<int>(q.FieldByName(QStringLiteral("cdMatriz")).AsInteger()), q.FieldByName(QStringLiteral("Data")).AsDate(),
                     q.FieldByName(QStringLiteral("flEstadoReprodutivo")).AsString().trimmed(),
                     static_cast<int>(q.FieldByName(QStringLiteral("dias")).AsInteger()),
                     static_cast<int>(q.FieldByName(QStringLiteral("Ciclo")).AsInteger())});
        // The events were inserted without a breed, so the fill has to supply it for each row.
        EXPECT_EQ(q.FieldByName(QStringLiteral("cdRaca")).AsInteger(), 901);
    }
    EXPECT_EQ(lido, esperado);
}

TEST_F(BlocosEstoque, EstoqueDiaADiaDasMudancasDoPeriodo) {
    // on the start date: 101 empty in cycle 1, 102 pregnant in cycle 2, 103 already gone
    TSituacoesMatrizes linha(QDate(2024, 5, 1), QDate(2024, 5, 8));
    const auto evento = [](int matriz, const QDate& data, char situacao, char estado, int ciclo, int prioridade) {
        TEventoMatriz e;
        e.matriz = matriz;
        // Dates are handed over as Julian day numbers, the form in which Qt counts whole days.
        e.dia = qint32(data.toJulianDay());
        e.situacao = situacao;
        e.estado = estado;
        e.ciclo = ciclo;
        e.prioridade = prioridade;
        return e;
    };
    // The states on the eve come from events months back, yet their days are counted from the
    // start of the period: the row of 1 May says 1 for 101, not the days since 1 March.
    linha.AdicionaVespera(evento(r.M1, QDate(2024, 3, 1), 'A', 'V', 1, 5));
    linha.AdicionaVespera(evento(r.M2, QDate(2024, 2, 1), 'A', 'G', 2, 6));
    linha.AdicionaVespera(evento(r.M3, QDate(2024, 4, 1), 'V', 'V', 1, 20));
    // 101 covered and found empty again on 03/05: the covering has the higher priority, so it
    // holds at the end of that day although it was handed over first; 102 sold on 06/05
    linha.AdicionaEvento(evento(r.M1, QDate(2024, 5, 3), 'A', 'G', 1, 2));
    linha.AdicionaEvento(evento(r.M1, QDate(2024, 5, 3), 'A', 'V', 1, 1));
    linha.AdicionaEvento(evento(r.M2, QDate(2024, 5, 6), 'V', 'G', 2, 5));

    // the caller's query keeps the rows it was reading
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT cdMatriz FROM emrMatriz ORDER BY cdMatriz")};
    q.Open();
    // Moves off the first row on purpose. A call that closed and reopened the query would leave it
    // on the first sow, and the comparison of lida would show it.
    q.Next();
    const qint64 lida = q.FieldByName(QStringLiteral("cdMatriz")).AsInteger();
    mrSQLFirebird.GeraEstoqueDiaADia(q, linha);
    ASSERT_TRUE(q.Active());
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdMatriz")).AsInteger(), lida);

    using Linha = std::tuple<int, QDate, QString, int, int>;
    std::set<Linha> esperado;
    for (int d = 1; d <= 8; ++d) {
        const QDate dia(2024, 5, d);
        // Sow 101 is empty for days 1 and 2, then pregnant with the count starting again at 1 on
        // the 3rd and reaching 6 on the 8th. Sow 102 counts 1 to 5 and has no row on the day of
        // its sale.
        esperado.insert(d < 3 ? Linha{r.M1, dia, QStringLiteral("V"), d, 1} : Linha{r.M1, dia, QStringLiteral("G"), d - 2, 1});
        if (d < 6) esperado.insert({r.M2, dia, QStringLiteral("G"), d, 2});
    }
    abreTabela(QStringLiteral("EstoqueDiaADia"), QStringLiteral("cdMatriz, Data"));
    std::set<Linha> lido;
    for (q.First(); !q.Eof(); q.Next())
        lido.insert({static_cast<int>(q.FieldByName(QStringLiteral("cdMatriz")).AsInteger()), q.FieldByName(QStringLiteral("Data")).AsDate(),
                     q.FieldByName(QStringLiteral("flEstadoReprodutivo")).AsString().trimmed(),
                     static_cast<int>(q.FieldByName(QStringLiteral("dias")).AsInteger()),
                     static_cast<int>(q.FieldByName(QStringLiteral("Ciclo")).AsInteger())});
    EXPECT_EQ(lido, esperado);
}

TEST_F(BlocosEstoque, MortesContraVendasDeAproveitamentoPorData) {
    // A salvage sale takes nothing from the living stock, so its quantity is 0 and the animals
    // sold stand in posAbate, negative like other exits.
    TMovimentoTeste venda{40, 4, QStringLiteral("V"), QDate(2024, 5, 4), 0};
    venda.tipoVenda = QStringLiteral("O");
    venda.posAbate = -2;
    grava({40, 4, QStringLiteral("O"), QDate(2024, 5, 1), -3});
    grava({40, 4, QStringLiteral("O"), QDate(2024, 5, 4), -1});
    grava(venda);
    venda.data = QDate(2024, 5, 7);
    venda.posAbate = -2;
    grava(venda);
    TMovimentoTeste normal{40, 4, QStringLiteral("V"), QDate(2024, 5, 5), -6};
    normal.tipoVenda = QStringLiteral("N");
    grava(normal);  // an ordinary sale is no salvage
    q.Close();
    // The test empties the table itself, so the row count below holds whether or not the
    // calculation clears it first.
    q.SQL() = QStringList{QStringLiteral("DELETE FROM ") + RetornaTabelaTemp(QStringLiteral("EstoqueLote"))};
    q.ExecSQL();
    mrSQLFirebird.CalculaEstoqueMortesAproveitamento(q, QStringLiteral("40"), QStringLiteral("4"));

    std::map<QDate, std::pair<int, int>> dia;  // dead, sold for salvage
    for (const auto& m : movimentos) {
        const bool salvamento = m.tipo == QLatin1String("V") && m.tipoVenda == QLatin1String("O");
        if (m.tipo == QLatin1String("O") || salvamento) {
            // Deaths come from the quantity and salvage from posAbate, each turned positive. The
            // balance is of dead animals not yet sold: 3 on 1 May, 3 + 1 - 2 = 2 on the 4th and 2
            // - 2 = 0 on the 7th. The ordinary sale of the 5th gives no date at all.
            dia[m.data].first += m.quantidade < 0 ? -m.quantidade : 0;
            dia[m.data].second += m.posAbate < 0 ? -m.posAbate : 0;
        }
    }
    abreTabela(QStringLiteral("EstoqueLote"), QStringLiteral("codigo"));
    ASSERT_EQ(q.RecordCount(), static_cast<int>(dia.size()));
    int saldo = 0;
    q.First();
    // The map and the table advance together, one row per date. The count checked above keeps this
    // from reading past the last row.
    for (const auto& [d, v] : dia) {
        saldo += v.first - v.second;
        EXPECT_EQ(q.FieldByName(QStringLiteral("dtMovimentacao")).AsDate(), d);
        EXPECT_EQ(q.FieldByName(QStringLiteral("qtEntrada")).AsInteger(), v.first);
        EXPECT_EQ(q.FieldByName(QStringLiteral("qtSaida")).AsInteger(), v.second);
        EXPECT_EQ(q.FieldByName(QStringLiteral("qtEstoque")).AsInteger(), saldo);
        q.Next();
    }
}

}  // namespace
