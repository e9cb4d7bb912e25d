// Sow and boar histories on the small test farm: order, same-day priorities, the kinds
// each operation gathers, wet-nurse cycles and the farm condition.
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "support/RebanhoTeste.h"
#include "support/RestauraAplicacao.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Equality covers all three columns, so comparing two vectors of rows checks a whole history at
// once: which events are there, their priorities and their order.
struct Linha {
    QString flag;
    int codigo;
    int prioridade;
    bool operator==(const Linha& o) const { return flag == o.flag && codigo == o.codigo && prioridade == o.prioridade; }
};

// GoogleTest picks this operator up when an assertion fails, so a row prints as flag, code and
// priority, such as D:12/5.
std::ostream& operator<<(std::ostream& os, const Linha& l) {
    return os << l.flag.toStdString() << ':' << l.codigo << '/' << l.prioridade;
}

// Walks the query from its first row to Eof, so the cursor ends past the last row. A test that
// reads more columns afterwards must call First or Last before it does. The flag is trimmed so
// that padding blanks do not break the comparisons.
std::vector<Linha> Linhas(TvdQuery& q) {
    std::vector<Linha> r;
    for (q.First(); !q.Eof(); q.Next())
        r.push_back({q.FieldByName(QStringLiteral("Flag")).AsString().trimmed(),
                     static_cast<int>(q.FieldByName(QStringLiteral("Codigo")).AsInteger()),
                     static_cast<int>(q.FieldByName(QStringLiteral("Prioridade")).AsInteger())});
    return r;
}

// Looks for the flag together with the code, because rows of different kinds carry the keys of
// different tables and a code alone would be ambiguous. The priority is ignored.
bool Contem(const std::vector<Linha>& l, const QString& flag, int codigo) {
    for (const Linha& x : l)
        if (x.flag == flag && x.codigo == codigo) return true;
    return false;
}

class Historico : public ::testing::Test {
protected:
    // ContextoGranja is a global, so it is emptied before farm 1 is loaded and nothing stays from
    // an earlier test. The temporary tables are registered here, before the first history is
    // filled.
    void SetUp() override {
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
        mrSQLFirebird.RegistraTabelasTemp();
    }
    // Fills q and returns its rows in compact form. Sow 0 is turned into an empty string, which
    // asks for every sow of the farm. The default limit is later than the event dates these tests
    // insert, so it cuts nothing off. Each call refills the same q, so fields read from it belong
    // to the latest call.
    std::vector<Linha> Matriz(int matriz, QChar op, const QString& mov = {}, const QString& parto = {},
                              const QDate& limite = QDate(2025, 12, 31)) {
        mrSQLFirebird.PreencheDadosMatriz(q, matriz ? QString::number(matriz) : QString(), limite, op, mov, parto);
        return Linhas(q);
    }
    // The order of these three members matters: r is built on amb and q on the connection of r,
    // and they are destroyed in the reverse order.
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    TvdQuery q{&r.Conexao()};
};

TEST_F(Historico, VidaDaMatrizNaOrdemMaisRecentePrimeiro) {
    // Read from the end, this is the life of the sow: entry, gilt heat, first covering, farrowing,
    // piglet death, donation and weaning, then a second cycle whose first covering is followed by
    // occurrence 3 and covered again, and last the sale and the discard. Occurrences use their
    // type number as the flag.
    const std::vector<Linha> esperado{
        {"2", r.OcoDescarteM1, 21}, {"V", r.VendaM1, 11},    {"D", r.DesmM1C2, 5},     {"P", r.PartoM1C2, 3},
        {"C", r.CobM1C2b, 9},       {"3", r.OcoRepCioM1, 12}, {"C", r.CobM1C2a, 9},    {"D", r.DesmM1C1, 5},
        {"S", r.DoacaoM1M2, 4},     {"O", r.MorteLeitaoM1, 4}, {"P", r.PartoM1C1, 3},  {"C", r.CobM1C1, 9},
        {"5", r.OcoCioM1, 10},      {"E", r.M1, 1}};
    EXPECT_EQ(Matriz(r.M1, '2'), esperado);

    // what the forms read of the latest event and of the gilt heat
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Situacao")).AsString(), QStringLiteral("D"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdMatriz")).AsInteger(), r.M1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Data")).AsDate(), QDate(2025, 1, 10));
    q.Last();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Operacao")).AsString(), QStringLiteral("Entrada na Granja"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("EstadoReprodutivo")).AsString(), QStringLiteral("V"));
    // One step back from the entry, the last row, reaches the gilt heat, the oldest event after
    // it.
    q.Prior();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Operacao")).AsString(), QStringLiteral("Cio de Marrã"));
}

// All five events fall on one day, so the date cannot order them. The higher priority comes first
// (11, 9, 9, 4, 3), and the time of registration decides only between the two coverings, which tie
// at 9.
TEST_F(Historico, MesmoDiaPorPrioridadeEDepoisPorRegistro) {
    const int m = r.InsereMatriz(QStringLiteral("301"), QDate(2024, 1, 1));
    const QDate dia(2024, 5, 10);
    const int parto0 = r.InserePartos(m, r.InsereCobertura(m, 1, QDate(2024, 1, 20)), 1, dia, 10, QDateTime(dia, QTime(6, 0)));
    // two coverings on the day of the farrowing: the one registered later comes first
    const int cedo = r.InsereCobertura(m, 2, dia, false, QDateTime(dia, QTime(9, 0)));
    const int tarde = r.InsereCobertura(m, 2, dia, false, QDateTime(dia, QTime(15, 0)));
    const int morte = r.InsereMorteLeitao(parto0, dia, 1);
    // Registered at 5:00, before everything else with a given time on that day, and still expected
    // on top: priority outranks the time.
    const int venda = r.InsereVenda(m, dia, QDateTime(dia, QTime(5, 0)));
    const std::vector<Linha> l = Matriz(m, '2');
    // A fatal check, since the lines below index up to l[4]. Older rows may follow, so only a
    // minimum is asked for.
    ASSERT_GE(l.size(), 5u);
    EXPECT_EQ(l[0], (Linha{"V", venda, 11}));
    EXPECT_EQ(l[1], (Linha{"C", tarde, 9}));
    EXPECT_EQ(l[2], (Linha{"C", cedo, 9}));
    EXPECT_EQ(l[3], (Linha{"O", morte, 4}));
    EXPECT_EQ(l[4], (Linha{"P", parto0, 3}));
}

TEST_F(Historico, AmaDeLeiteNaoEhCoberturaESeuPartoTemPrioridadePropria) {
    // A normal cycle shows as C 9, P 3 and D 5. In the nurse cycle the farrowing becomes L with
    // priority 8 and its weaning has 7, while the covering that carries the cycle does not appear.
    const std::vector<Linha> l = Matriz(r.M2, 'P');
    const std::vector<Linha> esperado{{"D", r.DesmM2Ama, 7}, {"L", r.PartoM2Ama, 8}, {"D", r.DesmM2C1, 5},
                                      {"R", r.DoacaoM1M2, 4}, {"P", r.PartoM2C1, 3}, {"C", r.CobM2C1, 9}};
    EXPECT_EQ(l, esperado);
    EXPECT_FALSE(Contem(l, QStringLiteral("C"), r.CobM2Ama));

    // a second nurse litter in the same cycle: only the newest keeps priority 8
    const int outra = r.InserePartos(r.M2, r.InsereCobertura(r.M2, 1, QDate(2024, 8, 1), true), 1, QDate(2024, 8, 1), 0);
    const std::vector<Linha> l2 = Matriz(r.M2, 'P');
    EXPECT_TRUE(std::find(l2.begin(), l2.end(), Linha{"L", outra, 8}) != l2.end());
    // The earlier nurse litter is still listed, but falls from 8 to 6 once a newer one exists.
    EXPECT_TRUE(std::find(l2.begin(), l2.end(), Linha{"L", r.PartoM2Ama, 6}) != l2.end());
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Operacao")).AsString(), QStringLiteral("Mãe de leite"));
}

TEST_F(Historico, MatrizVaziaSignificaTodasAsMatrizesDaGranja) {
    const TRestauraAplicacao restaura;  // whatever way the test ends
    std::set<int> entradas;
    // Operation E also brings coverings and other kinds, so the entries are picked out by flag. A
    // set is used because the order between sows is not what is tested here.
    for (const Linha& l : Matriz(0, 'E'))
        if (l.flag == QLatin1String("E")) entradas.insert(l.codigo);
    EXPECT_EQ(entradas, (std::set<int>{r.M1, r.M2, r.M3}));  // 201 is on farm 2

    // farm 0 is every farm
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    // Emptied so that the second result has to bring all four sows by itself, not just add 201 to
    // the first.
    entradas.clear();
    for (const Linha& l : Matriz(0, 'E'))
        if (l.flag == QLatin1String("E")) entradas.insert(l.codigo);
    EXPECT_EQ(entradas, (std::set<int>{r.M1, r.M2, r.M3, r.M201}));
}

// What each operation gathers, on sow 101 (and the movement codes it is given).
struct CasoOperacao {
    char op;
    bool comMovimento;
    bool entrada, venda, morteLeitao, doacao;
    // Priority expected on each O row. Where no deaths are gathered it is 0 and is never compared.
    int prioridadeMorte;
};
// GoogleTest calls this to show the parameter of a failing case in readable form.
void PrintTo(const CasoOperacao& c, std::ostream* os) { *os << c.op << (c.comMovimento ? "+movimento" : ""); }

// Joins the farm and the helpers of Historico with GetParam, so each case runs on a freshly built
// farm.
class OperacoesHistorico : public Historico, public ::testing::WithParamInterface<CasoOperacao> {};

TEST_P(OperacoesHistorico, TiposReunidos) {
    const CasoOperacao c = GetParam();
    const std::vector<Linha> l = Matriz(r.M1, QLatin1Char(c.op), c.comMovimento ? QString::number(r.MorteLeitaoM1) : QString());
    EXPECT_EQ(Contem(l, QStringLiteral("E"), r.M1), c.entrada);
    EXPECT_EQ(Contem(l, QStringLiteral("V"), r.VendaM1), c.venda);
    EXPECT_EQ(Contem(l, QStringLiteral("O"), r.MorteLeitaoM1), c.morteLeitao);
    EXPECT_EQ(Contem(l, QStringLiteral("S"), r.DoacaoM1M2), c.doacao);
    // Runs over every death found, not just the one looked up above, and does nothing when the
    // operation gathers none.
    for (const Linha& x : l)
        if (x.flag == QLatin1String("O")) EXPECT_EQ(x.prioridade, c.prioridadeMorte);
}

// Operation O shows what the movement code changes: without it no piglet death is gathered, with
// it deaths come in and their priority rises from 4 to 11. X gives the same kinds as E.
INSTANTIATE_TEST_SUITE_P(Operacoes, OperacoesHistorico,
                         ::testing::Values(CasoOperacao{'1', false, true, false, false, false, 0},
                                           CasoOperacao{'2', false, true, true, true, true, 4},
                                           CasoOperacao{'3', false, false, true, false, false, 0},
                                           CasoOperacao{'E', false, true, true, false, false, 0},
                                           CasoOperacao{'A', false, false, true, false, false, 0},
                                           // a covering is checked against the whole litter
                                           CasoOperacao{'C', true, true, true, true, true, 4},
                                           CasoOperacao{'M', false, false, false, true, false, 4},
                                           CasoOperacao{'O', false, false, true, false, false, 0},
                                           CasoOperacao{'O', true, false, true, true, false, 11},
                                           CasoOperacao{'X', false, true, true, false, false, 0}),
                         [](const ::testing::TestParamInfo<CasoOperacao>& i) {
                             // Test names may hold only letters, digits and underscores, so the
                             // plus sign of PrintTo cannot be used here. They must also be unique,
                             // so two cases cannot share both the operation and the movement
                             // switch.
                             return std::string("Operacao_") + i.param.op + (i.param.comMovimento ? "_ComMovimento" : "");
                         });

// Each event is looked up twice, once with an operation that leaves it out and once with one that
// shows it. The second lookup proves the row exists, so its absence from the first comes from the
// filter.
TEST_F(Historico, FiltrosDasOperacoes) {
    // bought pregnant: no entry where only sows not bought pregnant count
    EXPECT_FALSE(Contem(Matriz(r.M3, '1'), QStringLiteral("E"), r.M3));
    EXPECT_TRUE(Contem(Matriz(r.M3, 'E'), QStringLiteral("E"), r.M3));

    // an automatically generated reproductive loss is left out of sale and discard checks
    const int perda = r.InsereOcorrencia(r.M1, 4, QDate(2024, 9, 1));
    r.Executa(QStringLiteral("UPDATE emrOcorrencia SET flGeradoAutomatico = 'S' WHERE cdOcorrencia = %1").arg(perda));
    EXPECT_FALSE(Contem(Matriz(r.M1, 'V'), QStringLiteral("4"), perda));
    EXPECT_TRUE(Contem(Matriz(r.M1, '9'), QStringLiteral("4"), perda));

    // pre-discard is seen only by the operations that take every type
    const int pre = r.InsereOcorrencia(r.M1, 9, QDate(2024, 9, 2));
    EXPECT_FALSE(Contem(Matriz(r.M1, 'P'), QStringLiteral("9"), pre));
    EXPECT_TRUE(Contem(Matriz(r.M1, '1'), QStringLiteral("9"), pre));

    // an occurrence generated from a covering is not checked by the covering form
    r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCoberturaRelacionada = %1 WHERE cdOcorrencia = %2").arg(r.CobM1C2a).arg(r.OcoRepCioM1));
    EXPECT_FALSE(Contem(Matriz(r.M1, 'C'), QStringLiteral("3"), r.OcoRepCioM1));
    EXPECT_TRUE(Contem(Matriz(r.M1, 'D'), QStringLiteral("3"), r.OcoRepCioM1));

    // generated and partial weanings
    const int gerado = r.InsereDesmame(r.M1, r.CobM1C2b, 2, QDate(2024, 12, 1), 1, false, true);
    // The two kinds are filtered in opposite ways: operation D takes partial weanings and leaves
    // out generated ones, while M takes generated ones and leaves out partial ones.
    const int parcial = r.InsereDesmame(r.M1, r.CobM1C2b, 2, QDate(2024, 12, 2), 1, true);
    EXPECT_FALSE(Contem(Matriz(r.M1, 'D'), QStringLiteral("D"), gerado));
    EXPECT_TRUE(Contem(Matriz(r.M1, 'M'), QStringLiteral("D"), gerado));
    EXPECT_FALSE(Contem(Matriz(r.M1, 'M'), QStringLiteral("D"), parcial));
    EXPECT_TRUE(Contem(Matriz(r.M1, 'D'), QStringLiteral("D"), parcial));
}

TEST_F(Historico, DataLimiteEMatrizSemEventos) {
    for (const Linha& l : Matriz(r.M1, '2', {}, {}, QDate(2024, 6, 30))) EXPECT_NE(l.flag, QStringLiteral("D"));
    // The limit falls between the donation and the first weaning, so the donation becomes the
    // newest row.
    EXPECT_EQ(Matriz(r.M1, '2', {}, {}, QDate(2024, 6, 30)).front(), (Linha{"S", r.DoacaoM1M2, 4}));
    // Before the entry there is nothing at all, not even an entry row. The boar history behaves
    // differently, as its test below shows.
    EXPECT_TRUE(Matriz(r.M1, '2', {}, {}, QDate(2023, 12, 31)).empty());
    // each call replaces the table's rows
    EXPECT_EQ(Matriz(r.M2, 'E').size(), 2u);  // entry and her real covering
    // a farrowing code names the litter whose piglet movements count
    const std::vector<Linha> l = Matriz(r.M1, 'S', QString::number(r.DoacaoM1M2), QString::number(r.PartoM1C2));
    // The donation belongs to the first litter, while the farrowing code given is that of the
    // second, so it is not gathered.
    EXPECT_FALSE(Contem(l, QStringLiteral("S"), r.DoacaoM1M2));
}

TEST_F(Historico, CodigoQueNaoEhNumeroEhRecusado) {
    // An empty code is valid and means every sow, so the refusal has to tell an empty text from
    // one that is not a number.
    EXPECT_THROW(mrSQLFirebird.PreencheDadosMatriz(q, QStringLiteral("1 OR 1=1"), QDate(2025, 1, 1), 'E'), EvdErro);
}

TEST_F(Historico, HistoricoDoReprodutor) {
    const QDate limite(2025, 12, 31);
    mrSQLFirebird.RetornaHistoricoReprodutor(q, QString::number(r.R1), limite, 'C');
    std::vector<Linha> l = Linhas(q);
    // Fatal, because front and back below need rows. Coverings have priority 3 in a boar's
    // history, against 9 in a sow's.
    ASSERT_EQ(l.size(), 6u);  // entry and five services
    EXPECT_EQ(l.back(), (Linha{"E", r.R1, 1}));
    EXPECT_EQ(l.front().flag, QStringLiteral("C"));
    EXPECT_EQ(l.front().prioridade, 3);

    // Sow 0 with the boar in the last argument makes the event belong to the boar.
    const int morte = r.InsereOcorrencia(0, 1, QDate(2025, 2, 1), {}, r.R1);
    const int venda = r.InsereVenda(0, QDate(2025, 1, 20), {}, r.R1);
    mrSQLFirebird.RetornaHistoricoReprodutor(q, QString::number(r.R1), limite, 'A');
    // Operation A leaves out the entry and the services. Death and sale share priority 5, and the
    // later date puts the death of 1 February before the sale of 20 January.
    EXPECT_EQ(Linhas(q), (std::vector<Linha>{{"1", morte, 5}, {"V", venda, 5}}));
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Situacao")).AsString(), QStringLiteral("M"));
    mrSQLFirebird.RetornaHistoricoReprodutor(q, QString::number(r.R1), limite, '1');
    EXPECT_FALSE(Contem(Linhas(q), QStringLiteral("V"), venda));

    // entered after the limit: one entry row with no date and no key
    mrSQLFirebird.RetornaHistoricoReprodutor(q, QString::number(r.R1), QDate(2023, 1, 1), 'V');
    // A caller cannot take a row count above zero as proof that the boar was on the farm by the
    // limit; it has to test the date or the key for null.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("Data")).IsNull());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("Codigo")).IsNull());
}

}  // namespace
