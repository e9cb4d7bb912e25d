// Sow event rows and the per-day sow stock built from them, on the herd fixture with the
// entry cycles and purchase marks the entry forms would have written.
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "TesteRebanhoBase.h"

#include <map>
#include <tuple>
#include <vector>

namespace {

// Gives a date as an ISO text literal that can be spliced straight into a statement.
// preencheDatas() puts it unquoted into its VALUES list, so the quoting has to come from here.
QString dataSQL(const QDate& d) { return TextoSQL(d.toString(Qt::ISODate)); }

// Common ground for the sow event tests. Each test empties the work table, lets one or more of the
// Preenche calls add rows through the header from cab(), and reads the result back with linhas()
// or a query of its own. SetUp() puts the entry cycles and purchase marks on the fixture's animals
// first, because the expected flags depend on them.
class EventosMatriz : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        // The SELECTs in these tests need the resolved table name, while LimpaTabelaTemp is given
        // the logical one. Both must mean the same table, or the tests would read rows they never
        // emptied.
        eventos = RetornaTabelaTemp(QStringLiteral("xEstoqueMatrizNOVO"));
        // gilts enter in cycle 0; sow 103 was bought pregnant in her first cycle
        r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 0"));
        // Has to come after the update that puts every sow in entry cycle 0; the other way round
        // M3 would be sent back to 0 and lose her bought-pregnant case.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 1, nuCiclos = 1, flEstadoReprodutivo = 'G' WHERE cdMatriz = %1").arg(r.M3));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 2 WHERE cdMatriz = %1").arg(r.M1));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1 WHERE cdMatriz = %1").arg(r.M2));
        // Leaves each covering of the fixture marked S or N, with only CobM3 as S. Coverings that
        // a test inserts later miss this update, which is why those tests set N themselves.
        r.Executa(QStringLiteral("UPDATE emrCobertura SET flCompraGestante = IIF(cdCobertura = %1, 'S', 'N')").arg(r.CobM3));
    }
    // The event rows of the work table as (sow, flag, code), sorted.
    std::vector<std::tuple<int, QString, int>> linhas(const QString& condicao = {}) {
        // Runs on the fixture's own connection, so it also sees rows written by a transaction
        // still open there. The test about the caller's transaction counts rows that way.
        TvdQuery s(&r.Conexao());
        // The condition is given without its WHERE and goes in as it stands. Rows sort by sow and
        // then by code before flag, so an expected list has to follow the order of the event
        // codes: for M1 flag 3 comes before flag 2.
        s.SQL() << QStringLiteral("SELECT cdMatriz, Flag, Codigo FROM ") + eventos + (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao) +
                       QStringLiteral(" ORDER BY cdMatriz, Codigo, Flag");
        s.Open();
        std::vector<std::tuple<int, QString, int>> v;
        // The flag is trimmed so that a blank-padded column still compares equal to the one-letter
        // text in the expected rows.
        for (; !s.Eof(); s.Next())
            v.emplace_back(static_cast<int>(s.Fields(0).AsInteger()), s.Fields(1).AsString().trimmed(), static_cast<int>(s.Fields(2).AsInteger()));
        return v;
    }
    // Built from the same resolved name that linhas() reads, so the rows the Preenche calls write
    // land where the tests look for them.
    QString cab() const { return TmrCustomSQL::CabecalhoEventosMatriz(eventos); }
    QString eventos;
};

// The same occurrence type 1 gives flag V for a sow that already has a cull and flag 1 for one
// that has none. Types that are no event of their own must leave no row at all, so the whole table
// is compared and not just single rows.
TEST_F(EventosMatriz, OcorrenciasMarcamMorteAposDescarteEDeixamDeForaCioDeMarraEPreDescarte) {
    const int morteM1 = r.InsereOcorrencia(r.M1, 1, QDate(2025, 1, 11));  // died after her cull
    const int morteM2 = r.InsereOcorrencia(r.M2, 1, QDate(2025, 2, 1));   // only died
    // The code is not kept, since no row may carry it; an extra row would break the full
    // comparison below.
    r.InsereOcorrencia(r.M2, 9, QDate(2025, 1, 20));                       // a pre-cull note
    mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("xEstoqueMatrizNOVO"));
    // The detailed form, with both dates given. The range runs to the end of 2025 so that it takes
    // in both deaths.
    mrSQLFirebird.PreencheDadosMatrizOcorrencias(q, cab(), {}, {}, QDate(2024, 1, 1), QDate(2025, 12, 31), true);
    const std::vector<std::tuple<int, QString, int>> esperado = {
        {r.M1, QStringLiteral("3"), r.OcoRepCioM1},
        {r.M1, QStringLiteral("2"), r.OcoDescarteM1},
        {r.M1, QStringLiteral("V"), morteM1},
        {r.M2, QStringLiteral("1"), morteM2},
    };
    EXPECT_EQ(linhas(), esperado);  // the gilt heat of 101 and the pre-cull of 102 give no row

    // the latest-only form keeps one row per sow and type; a cycle filter on the outer rows
    mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("xEstoqueMatrizNOVO"));
    // Without a start date and with 10/01/2025 as the end, the death of M1 on 11/01 falls outside,
    // so her V row is gone here although the first part had it. The death of M2 on 01/02 is out as
    // well, which leaves two rows of M1 only.
    mrSQLFirebird.PreencheDadosMatrizOcorrencias(q, cab(), {}, QStringLiteral(" AND %.Ciclo = 2"), {}, QDate(2025, 1, 10), false);
    const std::vector<std::tuple<int, QString, int>> ciclo2 = {{r.M1, QStringLiteral("3"), r.OcoRepCioM1},
                                                               {r.M1, QStringLiteral("2"), r.OcoDescarteM1}};
    EXPECT_EQ(linhas(), ciclo2);
}

// Two marks are told apart: the first covering of a sow on the farm's count, and the first
// covering of a sow that was bought. The detailed form fills both columns, the latest-only form
// leaves the second one NULL.
TEST_F(EventosMatriz, PrimeiraCoberturaDaMarraEDaMatrizComprada) {
    // a sow bought in her second cycle whose first covering on the farm is registered in cycle 1
    const int comprada = r.InsereMatriz(QStringLiteral("106"), QDate(2024, 3, 1));
    // Entry cycle 2 with a covering in cycle 1 puts the covering below her entry cycle, the case
    // that parts the two marks.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 2 WHERE cdMatriz = %1").arg(comprada));
    const int cob = r.InsereCobertura(comprada, 1, QDate(2024, 3, 10));
    // This covering was inserted after SetUp() had marked the others, so it needs its own N to
    // count as made on the farm.
    r.Executa(QStringLiteral("UPDATE emrCobertura SET flCompraGestante = 'N' WHERE cdCobertura = %1").arg(cob));

    // Joins the two marks of one covering as first/second, with a dash for NULL. A covering that
    // gave no event row returns its own text, so a missing row cannot be mistaken for a row with
    // empty marks.
    auto marcas = [&](int codigo) {
        TvdQuery s(&r.Conexao());
        s.SQL() << QStringLiteral("SELECT flPrimeiraCobertura, flPrimeiraCoberturaMatriz FROM ") + eventos +
                       QStringLiteral(" WHERE Flag = 'C' AND Codigo = ") + QString::number(codigo);
        s.Open();
        // Has to be asked before the fields are read, since an empty result has no row to read the
        // marks from.
        if (s.IsEmpty()) return QStringLiteral("sem linha");
        return (s.Fields(0).IsNull() ? QStringLiteral("-") : s.Fields(0).AsString()) + QLatin1Char('/') +
               (s.Fields(1).IsNull() ? QStringLiteral("-") : s.Fields(1).AsString());
    };

    mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("xEstoqueMatrizNOVO"));
    mrSQLFirebird.PreencheDadosMatrizCoberturas(q, cab(), {}, {}, QDate(2024, 1, 1), QDate(2024, 12, 31), true);
    EXPECT_EQ(marcas(r.CobM1C1), QStringLiteral("S/N"));   // the gilt's first covering of cycle 1
    // A covering of cycle 2 is not a first covering, even where it is the first one of that cycle.
    EXPECT_EQ(marcas(r.CobM1C2a), QStringLiteral("N/N"));
    EXPECT_EQ(marcas(cob), QStringLiteral("N/S"));         // the bought sow's first one
    EXPECT_EQ(marcas(r.CobM2Ama), QStringLiteral("sem linha"));  // wet-nurse coverings are no events

    mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("xEstoqueMatrizNOVO"));
    // The latest-only form works with just an end date; the same open start in the detailed form
    // further down yields no rows.
    mrSQLFirebird.PreencheDadosMatrizCoberturas(q, cab(), {}, {}, {}, QDate(2024, 12, 31), false);
    EXPECT_EQ(marcas(cob), QStringLiteral("S/-"));  // only the detailed form tells the bought sow apart
    // For M1 the row kept is that of the later covering of cycle 2, the one of 01/08 that followed
    // her return to heat.
    EXPECT_EQ(marcas(r.CobM1C2b), QStringLiteral("N/-"));
    EXPECT_EQ(marcas(r.CobM3), QStringLiteral("sem linha"));  // covered before she was bought

    // the detailed rows need both bounds: a missing one selects nothing
    mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("xEstoqueMatrizNOVO"));
    mrSQLFirebird.PreencheDadosMatrizCoberturas(q, cab(), {}, {}, {}, QDate(2024, 12, 31), true);
    EXPECT_TRUE(linhas().empty());
}

// In the latest-only form a sow keeps one row for her own farrowings and another for wet-nurse
// litters. M1 farrowed twice and shows only the second; M2 shows both kinds, because one does not
// displace the other.
TEST_F(EventosMatriz, PartoDeMaeDeLeiteNaFormaDoUltimoEvento) {
    mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("xEstoqueMatrizNOVO"));
    mrSQLFirebird.PreencheDadosMatrizPartos(q, cab(), {}, {}, {}, {}, QDate(2024, 12, 31), false);
    TvdQuery s(&r.Conexao());
    // Sorting by flag within the sow puts L before P, so the expected list gives the wet-nurse row
    // of M2 ahead of her real farrowing although that one is older.
    s.SQL() << QStringLiteral("SELECT cdMatriz, Flag, Operacao, Prioridade, Codigo FROM ") + eventos + QStringLiteral(" ORDER BY cdMatriz, Flag");
    s.Open();
    std::vector<QString> v;
    // Flag and operation are compared untrimmed, so padding in either column would show up as a
    // difference. The two texts fill %2 and %3 in a single arg call, between the numbers before
    // and after them.
    for (; !s.Eof(); s.Next())
        v.push_back(QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(s.Fields(0).AsInteger())
                 .arg(s.Fields(1).AsString(), s.Fields(2).AsString())
                 .arg(s.Fields(3).AsInteger())
                 .arg(s.Fields(4).AsInteger()));
    const std::vector<QString> esperado = {
        QStringLiteral("%1 P Parto 3 %2").arg(r.M1).arg(r.PartoM1C2),
        QStringLiteral("%1 L Mãe de leite 10 %2").arg(r.M2).arg(r.PartoM2Ama),  // the latest of her cycle
        QStringLiteral("%1 P Parto 3 %2").arg(r.M2).arg(r.PartoM2C1),
    };
    EXPECT_EQ(v, esperado);
}

// The fills empty and refill work tables, and doing so must not commit what the caller has
// pending. A breed row inserted first serves as the marker: if it is still there once the scope
// has closed without Commit, something inside ended the caller's transaction.
TEST_F(EventosMatriz, RefazerTabelasAuxiliaresNaoEncerraATransacaoDoChamador) {
    // Meant to be asked after the transaction scope has closed, when only a committed row can
    // still be found.
    auto racaGravada = [&] {
        TvdQuery s(&r.Conexao());
        s.SQL() << QStringLiteral("SELECT COUNT(*) FROM emrRaca WHERE cdRaca = 950");
        s.Open();
        return s.Fields(0).AsInteger() > 0;
    };
    mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("xEstoqueMatrizNOVO"));
    {
        // first use of the run inside a transaction: the update made the table, so it is only
        // emptied and filled there, the caller's work still pending (a database without the
        // table refuses this use: TabelasTemp.DentroDeUmaTransacaoSoEsvaziaNuncaCria)
        TEscopoTransacao t(r.Conexao());
        r.Executa(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (950, 'RACA DA TRANSACAO', 'A')"));
        EXPECT_NO_THROW(mrSQLFirebird.PreencheDadosMatrizCoberturas(q, cab(), {}, {}, {}, QDate(2024, 12, 31), false));
        // Checked while the scope is still open: a commit or rollback made inside the fill would
        // show here even before the marker row is looked up.
        EXPECT_TRUE(r.Conexao().InTransaction());
    }
    // The scope was left without Commit, so the marker must be gone with it.
    EXPECT_FALSE(racaGravada());
    // Emptied before the loop opens its transactions, because the passes below count on the work
    // tables being there already.
    mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("PartoRel"));
    // The second pass meets tables filled by the first one. It inserts breed 950 again, which
    // relies on the first pass having been undone.
    for (int vez = 1; vez <= 2; ++vez) {  // the tables now exist: emptied and refilled, twice
        SCOPED_TRACE(vez);
        {
            TEscopoTransacao t(r.Conexao());
            r.Executa(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (950, 'RACA DA TRANSACAO', 'A')"));
            mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("xEstoqueMatrizNOVO"));
            mrSQLFirebird.PreencheDadosMatrizCoberturas(q, cab(), {}, {}, {}, QDate(2024, 12, 31), false);
            mrSQLFirebird.PreencheDadosMatrizPartos(q, cab(), {}, {}, {}, {}, QDate(2024, 12, 31), false);
            EXPECT_TRUE(r.Conexao().InTransaction());
            EXPECT_EQ(linhas(QStringLiteral("Flag = 'C'")).size(), 2u);  // one per sow; 103 was covered before she was bought
            // The same three rows as in the farrowing test: one for M1 and two for M2.
            EXPECT_EQ(linhas(QStringLiteral("Flag IN ('P', 'L')")).size(), 3u);
            // leaving without Commit undoes the caller's row
        }
        EXPECT_FALSE(racaGravada());
    }
}

// A later adjustment is looked up from a date onwards, that date included, and the movement being
// edited can be left out by its code. An invalid date is the answer when there is none. The
// listing of adjustments is checked on the same two movements.
TEST_F(EventosMatriz, AjusteDeEstoqueDaMaternidadePosterior) {
    const QDate d(2024, 8, 1);
    // Asked before any adjustment exists, to pin down the empty answer.
    EXPECT_FALSE(mrSQLFirebird.RetornaAjusteEstoquePosterior(q, {}, d).isValid());
    TMovimentoTeste m;
    m.tipo = QStringLiteral("X");
    m.fase = 2;
    m.data = QDate(2024, 8, 20);
    // The sign tells the direction: a negative quantity is an exit, and the listing shows it below
    // as 3 with the type Saída.
    m.quantidade = -3;
    // The code is kept so that this movement can be named as the one being edited.
    const int saida = r.InsereMovimento(m);
    m.data = QDate(2024, 7, 1);  // before the date: never counts
    m.quantidade = 2;
    r.InsereMovimento(m);
    EXPECT_EQ(mrSQLFirebird.RetornaAjusteEstoquePosterior(q, {}, d), QDate(2024, 8, 20));
    EXPECT_EQ(mrSQLFirebird.RetornaAjusteEstoquePosterior(q, {}, QDate(2024, 8, 20)), QDate(2024, 8, 20));  // on the date
    // the movement being edited is not its own later adjustment
    EXPECT_FALSE(mrSQLFirebird.RetornaAjusteEstoquePosterior(q, QString::number(saida), d).isValid());
    // The code arrives as text, so anything other than a plain code must end in EvdErro instead of
    // reaching the statement.
    EXPECT_THROW(mrSQLFirebird.RetornaAjusteEstoquePosterior(q, QStringLiteral("1 OR 1=1"), d), EvdErro);

    // Asking for exits only leaves the entry of 01/07 out, so one row remains of the two
    // movements.
    mrSQLFirebird.RetornaAjustesEstoqueMaternidade(q, QStringLiteral("S"), {}, {}, 1);
    // An ASSERT, since the field checks that follow need a current row.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QuantAnimais")).AsInteger(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("tipoAcerto")).AsString(), QStringLiteral("Saída"));
    // An empty type takes entries and exits alike. The first row is the one of 01/07, so this call
    // lists the older date first.
    mrSQLFirebird.RetornaAjustesEstoqueMaternidade(q, QString(), {}, {}, 2);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("dtMovimentacao")).AsDate(), QDate(2024, 7, 1));
}

// The herd on a given date comes from the latest event of each sow up to then, and when several
// fall on one day their priority decides. The dates are picked so that each rule has a sow to show
// it.
TEST_F(EventosMatriz, RebanhoNumaDataPeloUltimoEventoEPrioridade) {
    // Rebuilds the stock for one date and returns it by sow as situation, state and cycle run
    // together: AG1 is situation A, state G, cycle 1. A second row for the same sow would
    // overwrite the first one in the map.
    auto estoque = [&](const QDate& data) {
        mrSQLFirebird.GeraEstoqueMatrizesFiltro(q, {}, data, {}, {}, {});
        TvdQuery s(&r.Conexao());
        s.SQL() << QStringLiteral("SELECT cdMatriz, flSituacao, flEstadoReprodutivo, nuCiclos FROM ") +
                       RetornaTabelaTemp(QStringLiteral("Estoque")) + QStringLiteral(" ORDER BY cdMatriz");
        s.Open();
        std::map<int, QString> m;
        for (; !s.Eof(); s.Next())
            m[static_cast<int>(s.Fields(0).AsInteger())] =
                s.Fields(1).AsString().trimmed() + s.Fields(2).AsString().trimmed() + QString::number(s.Fields(3).AsInteger());
        return m;
    };
    // 103 was covered before she was bought: no row until she enters
    EXPECT_EQ(estoque(QDate(2024, 2, 28)), (std::map<int, QString>{{r.M1, QStringLiteral("AG1")}, {r.M2, QStringLiteral("AG1")}}));
    // 102 weaned and took a wet-nurse litter the same day: the nurse farrowing ranks higher
    const auto julho = estoque(QDate(2024, 7, 20));
    // Her wet-nurse litter began on 09/07 and was weaned on 30/07, so on 20/07 she is still
    // lactating.
    EXPECT_EQ(julho.at(r.M2), QStringLiteral("AL1"));
    EXPECT_EQ(julho.at(r.M3), QStringLiteral("AG1"));  // entered pregnant
    // Covered again on 10/07 in cycle 2; her return to heat came only on 31/07, after the date
    // asked for.
    EXPECT_EQ(julho.at(r.M1), QStringLiteral("AG2"));
    // culled and sold the same day: the sale takes her out of the herd, whatever the cull's priority
    EXPECT_EQ(estoque(QDate(2025, 2, 1)).at(r.M1), QStringLiteral("Vx2"));
    EXPECT_THROW(mrSQLFirebird.GeraEstoqueMatrizesFiltro(q, QStringLiteral("1 OR 1=1"), QDate(2025, 2, 1), {}, {}, {}), EvdErro);
}

// The mark flOcorrenciaAnterior is S only when no covering follows the occurrence. The abortion of
// M2 stands after her last covering, while the return to heat of M1 was followed by another one.
TEST_F(EventosMatriz, OcorrenciaAnteriorSoDepoisDaUltimaCobertura) {
    // 102 aborts after her last covering (the wet-nurse one of 09/07)
    const int aborto = r.InsereOcorrencia(r.M2, 4, QDate(2024, 8, 15));
    mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("xEstoqueMatrizNOVO"));
    mrSQLFirebird.PreencheDadosMatrizOcorrencias(q, cab(), {}, {}, QDate(2024, 1, 1), QDate(2025, 12, 31), true);
    TvdQuery s(&r.Conexao());
    s.SQL() << QStringLiteral("SELECT Codigo, flOcorrenciaAnterior FROM ") + eventos + QStringLiteral(" ORDER BY Codigo");
    s.Open();
    std::map<int, QString> m;
    // The code alone serves as key because the table was emptied and then filled with occurrences
    // only.
    for (; !s.Eof(); s.Next()) m[static_cast<int>(s.Fields(0).AsInteger())] = s.Fields(1).AsString();
    EXPECT_EQ(m.at(aborto), QStringLiteral("S"));
    EXPECT_EQ(m.at(r.OcoRepCioM1), QStringLiteral("N"));  // 101 was covered again after it
}

// Lot 10 has two stays and lot 11 has none, so the unfiltered list gives 2 + 1 rows. A phase
// filter acts on the history itself and thereby drops the lot without any.
TEST_F(EventosMatriz, HistoricoDosLotes) {
    r.InsereLote(10, QStringLiteral("A"));
    r.InsereLote(11, QStringLiteral("F"));
    r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) VALUES (901, 1, 10, 4, '2024-05-01')"));
    r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) VALUES (902, 1, 10, 6, '2024-07-01')"));
    mrSQLFirebird.RetornaHistoricoLotes(q, QStringLiteral("10,11"), {});
    EXPECT_EQ(q.RecordCount(), 3);  // the lot without history still listed
    mrSQLFirebird.RetornaHistoricoLotes(q, QStringLiteral("10,11"), QStringLiteral("6"));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdHistoricoLote")).AsInteger(), 902);
    // The lists of codes are checked before use, so text that closes the bracket raises EvdErro.
    EXPECT_THROW(mrSQLFirebird.RetornaHistoricoLotes(q, QStringLiteral("10) OR (1=1"), {}), EvdErro);
}

// ---- the per-day sow stock against the test's own walk through the events -------------------

enum class Ev { EntraMarra, EntraGestante, Cobre, Pare, Desmama, RepeteCio, MaeDeLeite, Sai };
// Fora must stay the first value: contaAte() reads new sows through the map's operator[], which
// starts them at zero, and that has to mean not in the herd.
enum class Estado { Fora, Marra, Gestante, Lactante, Vazia };

// One step of the model. Only the day is stored, so the order of events within a day is given by
// their place in the list.
struct EventoModelo {
    int matriz;
    QDate data;
    Ev ev;
};

// The new state depends on the event alone, not on the state before it. Of two events on one day
// the later in the list therefore decides.
Estado aplica(Estado e, Ev ev) {
    switch (ev) {
    case Ev::EntraMarra: return Estado::Marra;
    case Ev::EntraGestante: return Estado::Gestante;
    case Ev::Cobre: return Estado::Gestante;
    case Ev::Pare: return Estado::Lactante;
    case Ev::MaeDeLeite: return Estado::Lactante;
    case Ev::Desmama: return Estado::Vazia;
    case Ev::RepeteCio: return Estado::Vazia;
    case Ev::Sai: return Estado::Fora;
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return e;
}

// The balances of one day. The order of the fields matters, as leDatas() fills them by position
// from its column list.
struct Contagem {
    int marras = 0, matrizes = 0, gestantes = 0, lactantes = 0, vazias = 0;
    // Compares all five numbers; the map comparison of the two runs uses it too.
    bool operator==(const Contagem&) const = default;
};

// GoogleTest finds this by its name and the argument's type, so it has to stay in the namespace of
// Contagem. Without it a failed comparison would print raw bytes.
void PrintTo(const Contagem& c, std::ostream* os) {
    *os << "marras " << c.marras << ", matrizes " << c.matrizes << ", gestantes " << c.gestantes << ", lactantes " << c.lactantes
        << ", vazias " << c.vazias;
}

// Checks the daily balances against a second, independent count: contaAte() replays the events in
// modelo, while the tested call works from the database rows. Both sides must describe the same
// events, so a change to the animals in SetUp() needs the matching change in modelo.
class EstoqueMatrizDia : public EventosMatriz {
protected:
    void SetUp() override {
        EventosMatriz::SetUp();
        datas = RetornaTabelaTemp(QStringLiteral("Datas"));
        // a gilt covered in the period that dies gestating, and a gilt never covered
        const int m4 = r.InsereMatriz(QStringLiteral("104"), QDate(2024, 4, 15));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 0, nuCiclos = 1, flEstadoReprodutivo = 'G' WHERE cdMatriz = %1").arg(m4));
        // Has no step in modelo, so it must not move her balance: she counts as a gilt up to 09/05
        // and as gestating from the covering on 10/05.
        r.InsereOcorrencia(m4, 5, QDate(2024, 5, 1));
        const int cob4 = r.InsereCobertura(m4, 1, QDate(2024, 5, 10));
        r.Executa(QStringLiteral("UPDATE emrCobertura SET flCompraGestante = 'N' WHERE cdCobertura = %1").arg(cob4));
        const int morte = r.InsereOcorrencia(m4, 1, QDate(2024, 9, 1));
        // Ties the death to the covering she was carrying, as she dies while gestating.
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = %1 WHERE cdOcorrencia = %2").arg(cob4).arg(morte));
        // With no covering at all she stays among the gilts from 01/06 to the end of the period.
        const int m5 = r.InsereMatriz(QStringLiteral("105"), QDate(2024, 6, 1));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 0 WHERE cdMatriz = %1").arg(m5));

        // the same events as the fixture holds them, in the order of each day
        modelo = {
            {r.M1, QDate(2024, 1, 10), Ev::EntraMarra},  {r.M2, QDate(2024, 1, 15), Ev::EntraMarra},
            {r.M1, QDate(2024, 2, 20), Ev::Cobre},       {r.M2, QDate(2024, 2, 25), Ev::Cobre},
            {r.M3, QDate(2024, 3, 1), Ev::EntraGestante}, {m4, QDate(2024, 4, 15), Ev::EntraMarra},
            {m4, QDate(2024, 5, 10), Ev::Cobre},         {m5, QDate(2024, 6, 1), Ev::EntraMarra},
            {r.M1, QDate(2024, 6, 14), Ev::Pare},        {r.M2, QDate(2024, 6, 18), Ev::Pare},
            {r.M1, QDate(2024, 7, 5), Ev::Desmama},      {r.M2, QDate(2024, 7, 9), Ev::Desmama},
            {r.M2, QDate(2024, 7, 9), Ev::MaeDeLeite},   {r.M1, QDate(2024, 7, 10), Ev::Cobre},
            {r.M2, QDate(2024, 7, 30), Ev::Desmama},     {r.M1, QDate(2024, 7, 31), Ev::RepeteCio},
            {r.M1, QDate(2024, 8, 1), Ev::Cobre},        {m4, QDate(2024, 9, 1), Ev::Sai},
            {r.M1, QDate(2024, 11, 23), Ev::Pare},       {r.M1, QDate(2024, 12, 14), Ev::Desmama},
            {r.M1, QDate(2025, 1, 10), Ev::Sai},
        };
    }
    // Replays the model from its start up to and including the day. On 20/07/2024 M1, M3 and 104
    // are gestating, M2 is lactating and 105 is a gilt, which gives 1 gilt, 3 gestating, 1
    // lactating, 0 empty and 4 sows.
    Contagem contaAte(const QDate& dia) const {
        std::map<int, Estado> estado;
        // Relies on the list being in date order with the events of a day in sequence. On 09/07 M2
        // is weaned and then takes a litter, so she ends the day lactating; swapped, she would end
        // it empty.
        for (const EventoModelo& e : modelo)
            if (e.data <= dia) estado[e.matriz] = aplica(estado[e.matriz], e.ev);
        Contagem c;
        // Each comparison adds 0 or 1. A sow that has left is Fora and matches none of the four.
        for (const auto& [m, e] : estado) {
            c.marras += e == Estado::Marra;
            c.gestantes += e == Estado::Gestante;
            c.lactantes += e == Estado::Lactante;
            c.vazias += e == Estado::Vazia;
        }
        // Gilts are kept out of the sow total until their first covering.
        c.matrizes = c.gestantes + c.lactantes + c.vazias;
        return c;
    }
    // Writes one row for each day, both ends included, numbered from 1 in date order. It must run
    // before PreencheEstoqueMatrizDia, and it does not empty the table first.
    void preencheDatas(const QDate& inicio, const QDate& fim) {
        int codigo = 0;
        for (QDate d = inicio; d <= fim; d = d.addDays(1))
            r.Executa(QStringLiteral("INSERT INTO %1 (Codigo, cdEmpresa, Data) VALUES (%2, 1, %3)").arg(datas).arg(++codigo).arg(dataSQL(d)));
    }
    // Reads the balances back by day and checks on the way that Valor repeats the sow total.
    std::map<QDate, Contagem> leDatas() {
        TvdQuery s(&r.Conexao());
        s.SQL() << QStringLiteral("SELECT Data, SaldoMarras, SaldoMatrizes, SaldoGestantes, SaldoLactantes, SaldoVazias, Valor FROM ") +
                       datas + QStringLiteral(" ORDER BY Codigo");
        s.Open();
        std::map<QDate, Contagem> m;
        for (; !s.Eof(); s.Next()) {
            Contagem c{static_cast<int>(s.Fields(1).AsInteger()), static_cast<int>(s.Fields(2).AsInteger()),
                       static_cast<int>(s.Fields(3).AsInteger()), static_cast<int>(s.Fields(4).AsInteger()),
                       static_cast<int>(s.Fields(5).AsInteger())};
            // An EXPECT and not an ASSERT, because a function that returns a value cannot hold an
            // ASSERT.
            EXPECT_EQ(s.Fields(6).AsInteger(), c.matrizes) << s.Fields(0).AsDate().toString(Qt::ISODate).toStdString();
            m[s.Fields(0).AsDate()] = c;
        }
        return m;
    }
    // In date order, and within a day in the order the events took effect; contaAte() does not
    // sort it.
    std::vector<EventoModelo> modelo;
    QString datas;
};

// The period starts after five events have already happened, so the balances must carry over what
// came before: 01/04/2024 opens with three gestating sows and no gilt.
TEST_F(EstoqueMatrizDia, CadaDiaIgualAContagemDosEventos) {
    const QDate inicio(2024, 4, 1), fim(2025, 1, 31);
    preencheDatas(inicio, fim);
    mrSQLFirebird.PreencheEstoqueMatrizDia(q, {}, inicio, fim, {}, {}, {});
    const std::map<QDate, Contagem> primeira = leDatas();
    // From 01/04/2024 to 31/01/2025 there are 305 steps, so 306 days. A day lost or read twice
    // would show here before the balances are compared.
    ASSERT_EQ(static_cast<qint64>(primeira.size()), inicio.daysTo(fim) + 1);
    for (const auto& [dia, c] : primeira) EXPECT_EQ(c, contaAte(dia)) << dia.toString(Qt::ISODate).toStdString();

    // rebuilt for the same period: the same table
    mrSQLFirebird.PreencheEstoqueMatrizDia(q, {}, inicio, fim, {}, {}, {});
    // A run that added to the old balances instead of replacing them would differ from the first
    // one.
    EXPECT_EQ(leDatas(), primeira);
}

// June has farrowings and an entry in the fixture, so the zeros can only come from the breed
// filter, which has to act on the opening balance as well as on the events.
TEST_F(EstoqueMatrizDia, FiltroDeRacaSemMatrizesDeixaTudoZerado) {
    r.Executa(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (902, 'OUTRA', 'A')"));
    const QDate inicio(2024, 6, 1), fim(2024, 6, 30);
    preencheDatas(inicio, fim);
    mrSQLFirebird.PreencheEstoqueMatrizDia(q, {}, inicio, fim, QStringLiteral("902"), {}, {});
    for (const auto& [dia, c] : leDatas()) EXPECT_EQ(c, Contagem{}) << dia.toString(Qt::ISODate).toStdString();
    EXPECT_THROW(mrSQLFirebird.PreencheEstoqueMatrizDia(q, {}, inicio, fim, QStringLiteral("902) OR (1=1"), {}, {}), EvdErro);
}

}  // namespace
