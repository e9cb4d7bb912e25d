/*
 * Pins down the date rules of the herd module: stepping back by months, printing dates in the
 * farm's calendar, period and weekday texts, and finding weeks and groups in a table of days. The
 * text tests and the group switch work through the globals vdAplicacao and ContextoGranja, which
 * must be set before the call they influence. The last test fills its own day table in a test
 * database and passes connection and table name to each lookup.
 */
#include "ApoioRebanho.h"
#include "core/db/vdConnection.h"
#include "core/herd/DatasRebanho.h"
#include "core/util/Excecoes.h"
#include "support/BancoFazenda.h"

namespace {

TEST_F(TesteRebanho, MesesAntesNoDia31) {
    // The count n includes the starting month, so the target lies n - 1 months back: n = 4 from
    // March 2024 gives December 2023, and n = 13 gives March 2023.
    struct {
        int n, ano, mes, dia;
        QDate esperada;  // invalid: the day does not exist in the target month
    } casos[] = {
        {1, 2024, 3, 31, QDate(2024, 3, 31)},  // n = 1 is the month itself
        {3, 2024, 3, 31, QDate(2024, 1, 31)},
        {4, 2024, 3, 31, QDate(2023, 12, 31)},  // across the year
        {13, 2024, 3, 31, QDate(2023, 3, 31)},
        {2, 2024, 3, 31, QDate()},              // 31 February
        {2, 2024, 5, 31, QDate()},              // 31 April
        {2, 2023, 3, 29, QDate()},              // 29 February of a common year
        {2, 2024, 3, 29, QDate(2024, 2, 29)},
    };
    for (const auto& k : casos) {
        // A day missing from the target month is not moved to the month's last day. 31 March with
        // n = 2 throws EvdErro instead of giving 29 February, so the invalid date in the table
        // only selects this branch.
        if (k.esperada.isValid())
            EXPECT_EQ(RetornaDataMesesAntes(quint8(k.n), k.ano, k.mes, k.dia), k.esperada) << k.n << " " << k.mes;
        else
            EXPECT_THROW(RetornaDataMesesAntes(quint8(k.n), k.ano, k.mes, k.dia), EvdErro) << k.n << " " << k.mes;
    }
}

TEST_F(TesteRebanho, DatasPeloCalendarioDaGranja) {
    const QDate d(2024, 3, 5);
    EXPECT_EQ(FormataData(false, d), QStringLiteral("05/03/2024"));
    EXPECT_EQ(FormataData(true, d), QStringLiteral("05/03/24"));
    // With 'S' the same function prints a running day number in which 01/01/1969 is day 1, so the
    // checks for dd/mm/yyyy have to come before this switch.
    vdAplicacao.SetTipoCalendario(QLatin1Char('S'));
    EXPECT_EQ(FormataData(false, QDate(1969, 1, 1)), QStringLiteral("1"));
    // 1 March 1969 is day 31 + 28 + 1 = 60, too small for the short form, which comes back empty.
    EXPECT_TRUE(FormataData(true, QDate(1969, 3, 1)).isEmpty());  // below 100
    EXPECT_EQ(FormataData(false, QDate(1969, 1, 1).addDays(20123)), QStringLiteral("20124"));
    // The short form of day 20124 keeps just the last three digits, 124.
    EXPECT_EQ(FormataData(true, QDate(1969, 1, 1).addDays(20123)), QStringLiteral("124"));
}

TEST_F(TesteRebanho, TextosDePeriodoEDiasDaSemana) {
    const QDate a(2024, 1, 1), b(2024, 1, 31);
    EXPECT_EQ(RetornaTextoPeriodoRebanho(a, b), QStringLiteral("Período: 01/01/2024 - 31/01/2024"));
    EXPECT_EQ(RetornaTextoPeriodoRebanho(a, QDate()), QStringLiteral("A partir de 01/01/2024"));
    EXPECT_EQ(RetornaTextoPeriodoRebanho(QDate(), b), QStringLiteral("Até 31/01/2024"));
    EXPECT_TRUE(RetornaTextoPeriodoRebanho(QDate(), QDate()).isEmpty());
    // Unlike the herd text above, this one prints two-digit years. The first argument is a number
    // of days as text; when it is filled, as with "7" below, a suffix is added after the period.
    EXPECT_EQ(RetornaTextoPeriodoCalendario({}, a, b), QStringLiteral("Lançamentos entre 01/01/24 e 31/01/24"));
    EXPECT_EQ(RetornaTextoPeriodoCalendario({}, QDate(), b), QStringLiteral("Lançamentos até 31/01/24"));
    EXPECT_TRUE(RetornaTextoPeriodoCalendario("7", a, b).endsWith(QStringLiteral(" (últimos 7 dias)")));
    // Days count from Sunday = 1, so 4 is Wednesday, and a number past 7 gives an empty text.
    EXPECT_EQ(RetornaNomeDiaSemana("1"), QStringLiteral("Domingo"));
    EXPECT_EQ(RetornaNomeDiaSemana("4"), QStringLiteral("4ª-feira"));
    EXPECT_TRUE(RetornaNomeDiaSemana("8").isEmpty());
}

TEST_F(TesteRebanho, UsaGruposPrecisaDeIntervaloEBase) {
    auto& g = ContextoGranja;
    // Groups need both a day interval other than zero and a valid base date; each of the two is
    // removed in turn here. The interval is held as text.
    g.nuDiasBanda = QStringLiteral("7");
    g.daBaseBanda = QDate();
    EXPECT_FALSE(UsaGrupos());
    g.daBaseBanda = QDate(2024, 1, 1);
    EXPECT_TRUE(UsaGrupos());
    g.nuDiasBanda = QStringLiteral("0");
    EXPECT_FALSE(UsaGrupos());
}

TEST_F(TesteRebanho, SemanasEGruposNaTabelaDeDias) {
    TAmbienteTeste amb;
    TBancoFazenda banco(amb);
    auto& c = banco.Conexao();
    c.ExecutaComando(QStringLiteral("CREATE TABLE AUXT_Datas_T (data DATE NOT NULL PRIMARY KEY, Semana INTEGER, AnoSemana INTEGER, "
                                    "NuGrupo INTEGER, AnoGrupo INTEGER, dataInicioGrupo DATE)"));
    // Week 52 of 2023 runs into 2024; groups of 7 days from 28/12/2023.
    for (int i = 0; i < 10; ++i) {
        // The ten rows run from 28/12/2023 to 06/01/2024. Integer division makes i = 0 to 6 group
        // 1, starting on 28/12, and i = 7 to 9 group 2, starting on 04/01.
        const QDate d = QDate(2023, 12, 28).addDays(i);
        const int semana = d < QDate(2024, 1, 1) ? 52 : 1, anoSemana = d < QDate(2024, 1, 1) ? 2023 : 2024;
        const QDate inicio = QDate(2023, 12, 28).addDays((i / 7) * 7);
        // The group year is 2024 even on the December rows, while their week year is 2023, so a
        // lookup that mixed up the two years would show.
        c.ExecutaComando(QStringLiteral("INSERT INTO AUXT_Datas_T VALUES ('%1', %2, %3, %4, 2024, '%5')")
                             .arg(d.toString(Qt::ISODate)).arg(semana).arg(anoSemana).arg(1 + i / 7)
                             .arg(inicio.toString(Qt::ISODate)));
    }
    const QString t = QStringLiteral("AUXT_Datas_T");
    int numero = -1, ano = -1;
    RetornaSemanaAno(c, t, QDate(2023, 12, 30), numero, ano);
    EXPECT_EQ(numero, 52);
    EXPECT_EQ(ano, 2023);
    // A date without a row gives number 0 and the date's own year, not the 52 and 2023 left in the
    // variables by the previous call.
    RetornaSemanaAno(c, t, QDate(2025, 6, 1), numero, ano);
    EXPECT_EQ(numero, 0);
    EXPECT_EQ(ano, 2025);
    RetornaGrupoAno(c, t, QDate(2024, 1, 4), numero, ano);
    EXPECT_EQ(numero, 2);
    EXPECT_EQ(ano, 2024);
    QDate p, u;
    RetornaPeriodoSemana(c, t, 52, 2023, p, u);
    EXPECT_EQ(p, QDate(2023, 12, 28));
    EXPECT_EQ(u, QDate(2023, 12, 31));
    // p and u still hold the dates of week 52, so this also proves that an unmatched group clears
    // both.
    RetornaPeriodoGrupo(c, t, 9, 2024, p, u);
    EXPECT_FALSE(p.isValid());
    EXPECT_FALSE(u.isValid());
    ContextoGranja.nuDiasBanda = QStringLiteral("7");
    EXPECT_EQ(RetornaInicioGrupo(c, t, QDate(2024, 1, 5)), QDate(2024, 1, 4));
    // The end is the group's start plus the interval less one day: 04/01 + 7 - 1 = 10/01. The
    // table stops at 06/01, so the end cannot be the last row of the group.
    EXPECT_EQ(RetornaFimGrupo(c, t, QDate(2024, 1, 5)), QDate(2024, 1, 10));
    EXPECT_FALSE(RetornaFimGrupo(c, t, QDate(2020, 1, 1)).isValid());
}

}  // namespace
