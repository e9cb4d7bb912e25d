// Production-calendar weeks: both week rules on known years, the list's limits, the SQL
// builders, and the refresh of emrDatas on a farm database.
#include "ApoioRebanho.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/CalendarDates.h"
#include "core/util/Excecoes.h"
#include "support/BancoFazenda.h"

#include <ostream>

namespace {

using R = TCalendarConfig;
// Weekday indices run from Sunday as 0 to Saturday as 6, as the w argument of the week rules
// expects.
constexpr int Domingo = 0, Segunda = 1;

// One expected week number: the rule, the weekday on which weeks start, the date and the result,
// where -1 means the date is not in the list. nome becomes the test's name, so it has to be unique
// and made of letters, digits and underscores.
struct CasoSemana {
    const char* nome;
    R regra;
    int w;
    QDate data;
    int semana;
};
void PrintTo(const CasoSemana& c, std::ostream* os) { *os << c.nome; }

class SemanaDoDia : public ::testing::TestWithParam<CasoSemana> {
protected:
    static void SetUpTestSuite() { lista().CarregaAnos(2024, 2026); }
    static TCalendarInfoList& lista() {
        // Kept across the cases: SetUpTestSuite fills it once before the first of them, and the
        // cases only read it.
        static TCalendarInfoList l;
        return l;
    }
};

// 1 January 2025 is a Wednesday; 1 January 2024 a Monday.
INSTANTIATE_TEST_SUITE_P(
    Calendario, SemanaDoDia,
    ::testing::Values(
        CasoSemana{"SemanaCompletaSegunda_1Jan2025_UltimaDe2024", R::FirstFullWeek, Segunda, QDate(2025, 1, 1), 53},
        CasoSemana{"SemanaCompletaSegunda_5Jan2025_UltimaDe2024", R::FirstFullWeek, Segunda, QDate(2025, 1, 5), 53},
        CasoSemana{"SemanaCompletaSegunda_6Jan2025_Semana1", R::FirstFullWeek, Segunda, QDate(2025, 1, 6), 1},
        CasoSemana{"SemanaCompletaSegunda_12Jan2025_Semana1", R::FirstFullWeek, Segunda, QDate(2025, 1, 12), 1},
        CasoSemana{"SemanaCompletaSegunda_13Jan2025_Semana2", R::FirstFullWeek, Segunda, QDate(2025, 1, 13), 2},
        CasoSemana{"SemanaCompletaDomingo_4Jan2025_UltimaDe2024", R::FirstFullWeek, Domingo, QDate(2025, 1, 4), 52},
        CasoSemana{"SemanaCompletaDomingo_5Jan2025_Semana1", R::FirstFullWeek, Domingo, QDate(2025, 1, 5), 1},
        CasoSemana{"PrimeiroDiaSegunda_29Dez2024_UltimaDe2024", R::FirstYearWeek, Segunda, QDate(2024, 12, 29), 52},
        CasoSemana{"PrimeiroDiaSegunda_30Dez2024_Semana1De2025", R::FirstYearWeek, Segunda, QDate(2024, 12, 30), 1},
        CasoSemana{"PrimeiroDiaSegunda_5Jan2025_Semana1", R::FirstYearWeek, Segunda, QDate(2025, 1, 5), 1},
        CasoSemana{"PrimeiroDiaSegunda_6Jan2025_Semana2", R::FirstYearWeek, Segunda, QDate(2025, 1, 6), 2},
        CasoSemana{"PrimeiroDiaDomingo_1Jan2024_Semana1", R::FirstYearWeek, Domingo, QDate(2024, 1, 1), 1},
        CasoSemana{"ForaDaLista_2027", R::FirstYearWeek, Segunda, QDate(2027, 1, 1), -1},
        CasoSemana{"ForaDaLista_2022", R::FirstFullWeek, Segunda, QDate(2022, 6, 1), -1}),
    [](const ::testing::TestParamInfo<CasoSemana>& i) { return std::string(i.param.nome); });

// FirstFullWeek counts from the first start weekday on or after 1 January, so with Monday 2025
// begins on 6 January and the days before belong to 2024, whose 371 days reach week 53.
// FirstYearWeek counts from the week that contains 1 January, so with Monday 30 December 2024 is
// already week 1.
TEST_P(SemanaDoDia, NumeroDaSemana) {
    const CasoSemana& c = GetParam();
    EXPECT_EQ(lista().RetornaSemana(c.regra, c.w, c.data), c.semana);
}

TEST(Calendario, Semana53SoNumAnoDe371Dias) {
    TCalendarInfoList lista;
    // One year more than the loop covers is loaded, because the production year 2030 can end in
    // January 2031 and the day after its end is looked up too.
    lista.CarregaAnos(2000, 2031);
    const TCalendarControllerFirstFullWeek completa;
    int anos53 = 0;
    for (int ano = 2000; ano <= 2030; ++ano) {
        for (int w = 0; w < 7; ++w) {
            TYearLimit l;
            completa.FillYearLimit(ano, w, l);
            // Both limits belong to the year, hence the + 1. A production year is made of whole
            // weeks: 364 days are 52 of them and 371 are 53.
            const qint64 dias = l.StartDate.daysTo(l.EndDate) + 1;
            ASSERT_TRUE(dias == 364 || dias == 371) << ano << " w" << w;
            const int ultima = lista.RetornaSemana(R::FirstFullWeek, w, l.EndDate);
            EXPECT_EQ(ultima, dias == 371 ? 53 : 52) << ano << " w" << w;
            EXPECT_EQ(lista.RetornaSemana(R::FirstFullWeek, w, l.EndDate.addDays(1)), 1) << ano << " w" << w;
            if (ultima == 53) ++anos53;
        }
    }
    // Guards against the loop passing without ever meeting a 53-week year.
    EXPECT_GT(anos53, 0);
}

TEST(Calendario, CarregaAnosComecaNaSemana1EAcabaNoFimDoAno) {
    TCalendarInfoList lista;
    lista.CarregaAnos(2025, 2026);
    ASSERT_GT(lista.Count(), 0);
    // The list opens with the earliest day that can be week 1 of its first year. Under the
    // first-day rule the week holding 1 January starts at most six days before it, and one of the
    // seven start weekdays does reach 26 December.
    EXPECT_EQ(lista[0].Date, QDate(2024, 12, 26));
    EXPECT_EQ(lista[lista.Count() - 1].Date, QDate(2026, 12, 31));
    EXPECT_EQ(lista.Count(), QDate(2024, 12, 26).daysTo(QDate(2026, 12, 31)) + 1);
    // 26 December is week 1 of 2025 for the week starting on Thursday (w 4): 26/12 .. 01/01.
    EXPECT_EQ(lista.RetornaSemana(R::FirstYearWeek, 4, QDate(2024, 12, 26)), 1);
    EXPECT_EQ(lista.RetornaIndiceData(QDate(2024, 12, 25)), -1);
    // Every day kept has a number under every configuration.
    for (int i = 0; i < lista.Count(); ++i)
        for (int s : lista[i].Semanas()) ASSERT_GT(s, 0) << lista[i].Date.toString(Qt::ISODate).toStdString();
}

TEST(Calendario, DiaDaSemanaELimitesDoMes) {
    // Wednesday 1 January 2025 lies in the week Sunday 29/12/2024 .. Saturday 04/01/2025.
    EXPECT_EQ(TCalendarInfoList::RetornaDiaDaSemana(0, QDate(2025, 1, 1)), QDate(2024, 12, 29));
    EXPECT_EQ(TCalendarInfoList::RetornaDiaDaSemana(3, QDate(2025, 1, 1)), QDate(2025, 1, 1));
    EXPECT_EQ(TCalendarInfoList::RetornaDiaDaSemana(6, QDate(2025, 1, 1)), QDate(2025, 1, 4));
    QDate a, b;
    TCalendarInfoList::RetornaLimitesMes(2024, 2, a, b);
    EXPECT_EQ(a, QDate(2024, 2, 1));
    EXPECT_EQ(b, QDate(2024, 2, 29));
    TCalendarInfoList::RetornaLimitesMes(2025, 12, a, b);
    EXPECT_EQ(b, QDate(2025, 12, 31));
}

TEST(Calendario, RegraDesconhecidaRecusada) {
    TCalendarInfo dia(QDate(2025, 1, 1), 2025);
    EXPECT_EQ(dia.GetWeekDaysArray(R::FirstFullWeek, 0), -1);  // not computed yet
    try {
        // A value outside the two rules must throw and not return the -1 that stands for a number
        // not yet computed.
        dia.GetWeekDaysArray(static_cast<R>(2), 0);
        FAIL();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("[GetWeekDaysArray]: TCalendarConfig not mapped"));
    }
    EXPECT_THROW(dia.SetYearLimitArray(static_cast<R>(5), 0, TYearLimit()), EvdErro);
}

TEST(Calendario, ComandosFirebirdEmLotesDe126Dias) {
    TCalendarInfoList lista;
    lista.CarregaAnos(2025, 2025);
    const TFirebirdInsertCommand ins;
    // The end index is inclusive, so the batch size is passed as the last index: 0 to 125 gives
    // 126 rows, framed by the INSERT line and the closing semicolon.
    const QStringList c = ins.BuildCommand(lista, 0, ins.GetBatchSize());
    ASSERT_EQ(c.size(), 1 + 126 + 1);
    EXPECT_TRUE(c.first().startsWith(QStringLiteral("INSERT INTO emrdatas(data, semcom1, ")));
    EXPECT_EQ(c.last(), QStringLiteral(";"));
    // 26/12/2024, a Thursday, is week 1 only under the first-day rule starting on Thursday.
    QStringList n;
    for (int s : lista[0].Semanas()) n << QString::number(s);
    EXPECT_EQ(c[1], QStringLiteral("select '2024-12-26',") + n.join(',') + QStringLiteral(",1 from rdb$database"));
    // Semanas() holds the seven numbers of the full-week rule first and then the seven of the
    // first-day rule, each ordered by start weekday; Thursday under the second rule sits at 7 + 4
    // = 11.
    EXPECT_EQ(n.indexOf(QStringLiteral("1")), 7 + 4);
    EXPECT_EQ(n.count(QStringLiteral("1")), 1);
    EXPECT_TRUE(c[2].startsWith(QStringLiteral("UNION select '2024-12-27',")));
    // The last window is cut at the end; past the end nothing is left to do.
    const int resto = lista.Count() - 2 * 126;
    // The list for 2025 runs from 26/12/2024 to 31/12/2025, 371 days, so the window 252 to 377
    // asks for more than there is: 119 rows remain, and the two framing lines bring the size to
    // 121.
    EXPECT_EQ(ins.BuildCommand(lista, 2 * 126, 3 * 126 - 1).size(), (resto > 126 ? 126 : resto) + 2);
    EXPECT_TRUE(ins.BuildCommand(lista, lista.Count(), lista.Count() + 125).isEmpty());

    const TFirebirdDeleteCommand del;
    // One DELETE covers the window as a date range, with the requested end of 1000 cut to the last
    // day; a window that starts beyond the list gives no command.
    EXPECT_EQ(del.BuildCommand(lista, 0, 1000).join(QString()),
              QStringLiteral("DELETE FROM emrdatas WHERE lpad(extract(year from data), 4, '0') || '-' || "
                             "lpad(extract(month from data), 2, '0') || '-' || lpad(extract(day from data), 2, '0') "
                             "BETWEEN '2024-12-26' AND '2025-12-31';"));
    EXPECT_TRUE(del.BuildCommand(lista, 1001, 2001).isEmpty());
}

TEST(Calendario, ComandosAccessSoComoTexto) {
    TCalendarInfoList lista;
    lista.CarregaAnos(2025, 2025);
    const TAccessInsertCommand ins;
    EXPECT_EQ(ins.GetBatchSize(), 44);
    const QStringList c = ins.BuildCommand(lista, 0, 44);
    // Three lines open the command, then come 45 rows for the inclusive 0 to 44, and one line
    // closes it.
    ASSERT_EQ(c.size(), 3 + 45 + 1);
    EXPECT_EQ(c[2], QStringLiteral("from ("));
    EXPECT_TRUE(c[3].startsWith(QStringLiteral("select CDate('2024-12-26') as data,")));
    EXPECT_TRUE(c[3].endsWith(QStringLiteral(" as col14,1 as flSemAtualizada from emrConfig")));
    EXPECT_TRUE(c[4].startsWith(QStringLiteral("UNION select CDate('2024-12-27')")));
    EXPECT_EQ(c.last(), QStringLiteral(") as x;"));
    const QStringList d = TAccessDeleteCommand().BuildCommand(lista, 0, 1000);
    EXPECT_EQ(d.last(), QStringLiteral("BETWEEN cDate('12/26/2024') AND cDate('12/31/2025');"));
}

class TabelaDatas : public TesteRebanho {
protected:
    // amb has to stay above banco: members are built in declaration order, and banco takes amb in
    // its initialiser.
    TAmbienteTeste amb;
    TBancoFazenda banco{amb};

    int linhas() {
        TvdQuery q(&banco.Conexao());
        q.SQL() << QStringLiteral("SELECT COUNT(*) AS N FROM emrDatas");
        q.Open();
        return int(q.FieldByName(QStringLiteral("N")).AsInteger());
    }
    // Every row of the table against the list of the same years.
    void ConfereComLista(int primeiroAno, int ultimoAno) {
        TCalendarInfoList lista;
        lista.CarregaAnos(primeiroAno, ultimoAno);
        TvdQuery q(&banco.Conexao());
        q.SQL() << QStringLiteral("SELECT * FROM emrDatas WHERE data BETWEEN '") + lista[0].Date.toString(Qt::ISODate) +
                       QStringLiteral("' AND '") + lista[lista.Count() - 1].Date.toString(Qt::ISODate) +
                       QStringLiteral("' ORDER BY data");
        q.Open();
        // The counts are compared first, since the loop walks rows and list in step and lista[i]
        // would run past its end on a surplus row.
        ASSERT_EQ(q.RecordCount(), lista.Count());
        int i = 0;
        for (q.First(); !q.Eof(); q.Next(), ++i) {
            const TCalendarInfo& dia = lista[i];
            ASSERT_EQ(q.FieldByName(QStringLiteral("data")).AsDate(), dia.Date);
            const auto s = dia.Semanas();
            for (int k = 0; k < 7; ++k) {
                // semcom1 to semcom7 match entries 0 to 6, the full-week rule, and semdia1 to
                // semdia7 match entries 7 to 13, the first-day rule.
                ASSERT_EQ(q.FieldByName(QStringLiteral("semcom%1").arg(k + 1)).AsInteger(), s[size_t(k)])
                    << dia.Date.toString(Qt::ISODate).toStdString() << " semcom" << k + 1;
                ASSERT_EQ(q.FieldByName(QStringLiteral("semdia%1").arg(k + 1)).AsInteger(), s[size_t(k + 7)])
                    << dia.Date.toString(Qt::ISODate).toStdString() << " semdia" << k + 1;
            }
            ASSERT_EQ(q.FieldByName(QStringLiteral("flSemAtualizada")).AsInteger(), 1);
        }
    }
};

TEST_F(TabelaDatas, TabelaVaziaEnchidaDesde2000ComProgresso) {
    QList<int> passos;
    QStringList titulos;
    // The date matters for its year: the table is filled through 31 December 2026, not just to 1
    // March.
    ASSERT_TRUE(AtualizaTabelaDatas(banco.Conexao(), QDate(2026, 3, 1), [&](int p, int total, const QString& t) {
        EXPECT_EQ(total, 4);
        passos << p;
        titulos << t;
    }));
    EXPECT_EQ(passos, (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(titulos.first(), QStringLiteral("Atualizando dados..."));
    // The first row is 26 December 1999, because week 1 of 2000 can start that early under the
    // first-day rule.
    EXPECT_EQ(linhas(), QDate(1999, 12, 26).daysTo(QDate(2026, 12, 31)) + 1);
    ConfereComLista(2000, 2026);
    EXPECT_FALSE(banco.Conexao().InTransaction());
    // The same year again: nothing to do.
    EXPECT_FALSE(AtualizaTabelaDatas(banco.Conexao(), QDate(2026, 12, 31)));
}

TEST_F(TabelaDatas, LinhasMarcadasRefeitasDesdeOAnoDelas) {
    ASSERT_TRUE(AtualizaTabelaDatas(banco.Conexao(), QDate(2021, 1, 1)));
    auto& c = banco.Conexao();
    // Two rows are spoiled: the 2015 one is flagged and sets where the rebuild starts, while the
    // 2010 one keeps its flag of 1 and goes unnoticed.
    c.ExecutaComando(QStringLiteral("UPDATE emrDatas SET semcom1 = 99, flSemAtualizada = 0 WHERE data = '2015-03-10'"));
    c.ExecutaComando(QStringLiteral("UPDATE emrDatas SET semcom1 = 98 WHERE data = '2010-03-10'"));
    ASSERT_TRUE(AtualizaTabelaDatas(c, QDate(2022, 5, 1)));
    ConfereComLista(2015, 2022);
    // Rows before the rebuilt years are left as they were.
    TvdQuery q(&c);
    q.SQL() << QStringLiteral("SELECT semcom1 FROM emrDatas WHERE data = '2010-03-10'");
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("semcom1")).AsInteger(), 98);
}

TEST_F(TabelaDatas, FalhaNoMeioDeixaAsLinhasAnteriores) {
    ASSERT_TRUE(AtualizaTabelaDatas(banco.Conexao(), QDate(2020, 1, 1)));
    auto& c = banco.Conexao();
    c.ExecutaComando(QStringLiteral("UPDATE emrDatas SET flSemAtualizada = 0 WHERE data = '2012-01-02'"));
    const int antes = linhas();
    // An insert refused halfway through the rebuild.
    c.ExecutaComando(QStringLiteral("ALTER TABLE emrDatas ADD CONSTRAINT CK_TESTE_DATAS CHECK (data <> '2019-06-01')"));
    // 2019-06-01 is already stored from the first fill, so the constraint bites when the rebuild,
    // begun at 2012, inserts that day again.
    EXPECT_THROW(AtualizaTabelaDatas(c, QDate(2021, 1, 1)), EvdErroBanco);
    EXPECT_FALSE(c.InTransaction());
    // The same count shows that the deletes were undone together with the inserts, and the flag
    // still at 0 leaves the rebuild due for a later call.
    EXPECT_EQ(linhas(), antes);
    TvdQuery q(&c);
    q.SQL() << QStringLiteral("SELECT COUNT(*) AS N FROM emrDatas WHERE flSemAtualizada = 0");
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 1);
}

TEST_F(TabelaDatas, BancoSemSuporteRecusadoAntesDoSQL) {
    TCalendarInfoList lista;
    lista.CarregaAnos(2025, 2025);
    // The connection is still the farm database and only the type argument is unsupported, so the
    // refusal comes from the choice of commands and not from the server.
    TCalendarSqlController sql(banco.Conexao(), TvdDBType::vddbtypeMySQL);
    try {
        sql.InsertDates(lista);
        FAIL();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("[InsertDates] vdDBType nao suportado"));
    }
    try {
        sql.DeleteDates(lista);
        FAIL();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("[DeleteDates] vdDBType nao suportado"));
    }
    EXPECT_EQ(linhas(), 0);
}

}  // namespace
