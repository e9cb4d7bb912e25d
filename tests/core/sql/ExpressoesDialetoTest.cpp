// The dialect expressions: the same request gives each database's spelling.
#include "core/app/vdAplicacao.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using T = TvdDBType;
// An alias for the shared builder. It holds no dialect chosen here: the text of a call depends on
// the kind set in vdAplicacao at the moment of that call.
const TvdCustomSQL& S = vdCustomSQL;

// One request with its expected spellings. The request is kept as a function, not as a finished
// text, because it has to be built again after each change of database kind.
struct Caso {
    const char* nome;
    std::function<QString()> expressao;
    const char* access;
    const char* firebird;
    const char* erro;  // message on the other kinds ("" = no refusal checked)
};

class ExpressoesDialeto : public ::testing::Test {
protected:
    // The kind and the message responder are global, so both are put back after each test. The
    // responder installed further down captures a local list by reference and must not outlive its
    // test.
    void TearDown() override {
        vdAplicacao.SeTvdDBType(T::vddbtypeFirebird);
        DefineRespostaMensagens({});
    }
};

// Runs each request under Access, then Firebird, then, where a message is given, under SQL Server,
// which is expected to refuse it. The comparison is character by character, so leading blanks and
// double spaces in the expected texts count too.
TEST_F(ExpressoesDialeto, AccessEFirebird) {
    // A column with its alias, captured by copy in the lambdas. Being a column matters for
    // DateToInt: Firebird subtracts a TIMESTAMP base from it, but a DATE base when the argument is
    // current_date or the flag is true.
    const QString x = QStringLiteral("M.dtMovimento");
    // Dates become numbers by counting days from 30.12.1899. The minimum date shows it: Access
    // gets 2.00000, two days after that base, and Firebird gets 01/01/1900, the same day. Firebird
    // numbers weekdays from 0 for Sunday, so 1 is added to match the 1 that Access gives.
    // DiferencaDias swaps its operands in Firebird because DATEDIFF takes the start first: a - b
    // becomes DATEDIFF(DAY, b,a). The average of dates turns a day number of 0 into NULL in
    // Firebird, since AVG skips NULL but would count a zero.
    const Caso casos[] = {
        {"DataCorrente", [] { return S.GetSQLDataCorrente(); }, "DATE()", "CURRENT_DATE", "Banco nao definido [GetSQLDataCorrente]"},
        {"DataHoraCorrente", [] { return S.GetSQLDataHoraCorrente(); }, "NOW", "CURRENT_TIMESTAMP", "Banco nao definido [GetSQLDataCorrente]"},
        {"FormatFloat", [] { return S.GetSQLFormatFloat(QStringLiteral("vlTotalNota"), QStringLiteral("#,0.00")); },
         "FORMAT(vlTotalNota,'#,0.00')", "(SELECT RVALOR FROM SP_FORMATFLOAT(CAST (vlTotalNota AS Double PRECISION),'#,0.00'))",
         "Banco nao definido [GetSQLFormatFloat]"},
        {"FormatDate", [] { return S.GetSQLFormatDate(QStringLiteral("hrTrabalhoDia"), QStringLiteral("HH:NN")); },
         "FORMAT(hrTrabalhoDia,'HH:NN')", "(select rdata from SP_FORMATDATE(hrTrabalhoDia,'HH:NN'))", "Banco nao definido [GetSQLFormatDate]"},
        {"DateToInt", [=] { return S.GetSQLDateToInt(x); }, "INT(M.dtMovimento)", "(M.dtMovimento - cast('30.12.1899' as TIMESTAMP))",
         "Banco nao definido [GetSQLDateToInt]"},
        {"DateToIntHoje", [] { return S.GetSQLDateToInt(QStringLiteral("current_date")); }, "INT(current_date)",
         "(current_date - cast('30.12.1899' as DATE))", ""},
        {"DateToIntFlag", [=] { return S.GetSQLDateToInt(x, true); }, "INT(M.dtMovimento)", "(M.dtMovimento - cast('30.12.1899' as DATE))", ""},
        {"IntToDate", [] { return S.GetSQLIntToDate(QStringLiteral("n")); }, "CDATE(INT(n))",
         "( cast( '30.12.1899' as timestamp ) + CAST( FLOOR( n) AS INTEGER ) )", "Banco nao definido [GetSQLIntToDate]"},
        {"DateToFloat", [=] { return S.GetSQLDateToFloat(x); }, "CDbl(M.dtMovimento)",
         "( -1 * cast( (cast( '30.12.1899 00:00:00' as timestamp ) - cast( (M.dtMovimento) as TIMESTAMP)) as numeric(18,3) ) )",
         "Banco nao definido [GetSQLDateToInt]"},
        {"FloatToDate", [] { return S.GetSQLFloatToDate(QStringLiteral("f")); }, "CDATE(f)",
         "( cast( '30.12.1899 00:00:00' as timestamp) + CAST( f AS Double PRECISION) )", "Banco nao definido [GetSQLFloatToDate]"},
        {"DataMinima", [] { return S.GetSQLDataMinima(); }, "2.00000", "Cast( '01/01/1900 00:00:00' as timestamp)", ""},
        {"Year", [=] { return S.GetSQLYear(x); }, "YEAR(M.dtMovimento)", "EXTRACT(YEAR FROM M.dtMovimento)", "Banco nao definido [GetSQLYear]"},
        {"Month", [=] { return S.GetSQLMonth(x); }, "MONTH(M.dtMovimento)", "EXTRACT(MONTH FROM M.dtMovimento)", "Banco nao definido [GetSQLMonth]"},
        {"WeekDay", [=] { return S.GetSQLWeekDay(x); }, "FORMAT(M.dtMovimento,'w')", "(EXTRACT(WEEKDAY FROM M.dtMovimento)+1)",
         "Banco nao definido [GetSQLWeekDay]"},
        {"WeekYear", [=] { return S.GetSQLWeekYear(x); }, " DATEPART('ww',M.dtMovimento) ",
         " (EXTRACT(YEARDAY FROM M.dtMovimento )-EXTRACT(WEEKDAY FROM M.dtMovimento-1)+7)/7 ", "Banco nao definido [GetSQLWeekYear]"},
        {"Hour", [=] { return S.GetSQLHour(x); }, "Hour(M.dtMovimento)", "EXTRACT(Hour FROM M.dtMovimento)", "Banco nao definido [GetSQLHour]"},
        {"Minute", [=] { return S.GetSQLMinute(x); }, "Minute(M.dtMovimento)", "EXTRACT(Minute FROM M.dtMovimento)", "Banco nao definido [GetSQLMinute]"},
        {"Mod", [] { return S.GetSQLMod(QStringLiteral("a"), QStringLiteral("7")); }, "a mod 7", "mod(a,7)", "Banco nao definido [GetSQLMod]"},
        {"AVG", [] { return S.GetSQLAVG(QStringLiteral("p")); }, "AVG(p)", "AVG(CAST(p AS Double PRECISION))", "Banco nao definido [GetSQLAVG]"},
        {"AVGDate", [] { return S.GetSQLAVGDate(QStringLiteral("d")); }, "AVG(d)",
         "AVG(IIF(( -1 * cast( (cast( '30.12.1899 00:00:00' as timestamp ) - cast( (d) as TIMESTAMP)) as numeric(18,3) ) ) = 0 ,NULL,"
         "( -1 * cast( (cast( '30.12.1899 00:00:00' as timestamp ) - cast( (d) as TIMESTAMP)) as numeric(18,3) ) )))",
         "Banco nao definido [GetSQLAVGDate]"},
        {"DiasAdd", [=] { return S.GetSQLDiasAdd(x, 114); }, "(M.dtMovimento + 114)", "DATEADD( DAY, 114,M.dtMovimento)", "Banco nao definido [GetSQLDiasAdd]"},
        {"Int", [] { return S.GetSQLInt(QStringLiteral("v")); }, "INT(v)", "CAST(FLOOR(v) AS INTEGER)", "Banco nao definido [GetSQLInt]"},
        {"IntCast", [] { return S.GetSQLIntCast(QStringLiteral("v")); }, "INT(v)", "CAST(v AS INTEGER)", "Banco nao definido [GetSQLInt]"},
        {"Float", [] { return S.GetSQLFloat(QStringLiteral("v")); }, "v", "CAST(v AS Double PRECISION)", "Banco nao definido [GetSQLFloat]"},
        {"DateTimeToDate", [] { return S.GetSQLDateTimeToDate(QStringLiteral("v")); }, "INT(v)", "CAST(v AS DATE)",
         "Banco nao definido [GetSQLDateTimeToDate]"},
        {"DateToDateTime", [] { return S.GetSQLDateToDateTime(QStringLiteral("v")); }, "v", "CAST(v AS TIMESTAMP)",
         "Banco nao definido [GetSQLDateToDateTime]"},
        {"Coalesce", [] { return S.GetSQLCoalesce(QStringLiteral("a"), QStringLiteral("0")); }, "IIF(a is not null,a,0)", "Coalesce(a,0)",
         "Banco nao definido [GetSQLCoalesce]"},
        {"Upper", [] { return S.GetSQLUpper(QStringLiteral("n")); }, "UCASE(n)", "UPPER(n)", "Cláusula não definida para o banco de dados selecionado"},
        {"Contem", [] { return S.GetSQLContem(QStringLiteral("nm"), QStringLiteral("d'Ávila")); }, "InStr(1,nm,'d''Ávila') >= 1",
         "nm CONTAINING 'd''Ávila'", "Banco nao definido [GetSQLTop]"},
        {"Top", [] { return S.GetSQLTop(); }, " TOP ", " FIRST ", "Banco nao definido [GetSQLTop]"},
        {"Concat", [] { return S.GetSQLConcat(); }, "+", "||", ""},
        {"NomeLength", [] { return S.GetNomeFuncaoLength(); }, "LEN", "CHAR_LENGTH", ""},
        {"Length", [] { return S.GetSQLLength(QStringLiteral("n")); }, "LEN(n)", "CHAR_LENGTH(n)", ""},
        {"IntToStr", [] { return S.GetSQLIntToStr(QStringLiteral("n"), 10); }, "Trim(Str(n))", "Trim(Cast(n AS VarChar(10)))", ""},
        {"Substring", [] { return S.GetSQLSubstring(QStringLiteral("n"), 2, 5); }, "Trim(MID(n,2,5))", "Trim(SUBSTRING(n from 2 for 5))", ""},
        {"DiasAteHoje", [] { return S.GetSQLDiasAteHoje(QStringLiteral("d")); }, " IIF(d IS NOT NULL, (Date() - d), NULL) ",
         " IIF(d IS NOT NULL, DATEDIFF(DAY, d,CURRENT_DATE), NULL) ", ""},
        {"DiferencaDias", [] { return S.GetSQLDiferencaDias(QStringLiteral("a"), QStringLiteral("b")); }, "(a - b)", " DATEDIFF(DAY, b,a)", ""},
        {"Concatena", [] { return S.GetSQLConcatena({QStringLiteral("N.nuNota"), QStringLiteral("' - '")}); }, "N.nuNota+' - '",
         "N.nuNota||' - '", ""},
        {"AnoCampo53", [] { return S.GetSQLAnoCampo(QStringLiteral("M.dtData"), QStringLiteral("D"), 53); }, "D.AnoSemana", "D.AnoSemana", ""},
        {"AnoCampo53SemAlias", [] { return S.GetSQLAnoCampo(QStringLiteral("M.dtData"), QString(), 53); }, "AnoSemana", "AnoSemana", ""},
        {"AnoCampo99", [] { return S.GetSQLAnoCampo(QStringLiteral("M.dtData"), QStringLiteral("D"), 99); }, "D.AnoGrupo", "D.AnoGrupo", ""},
        {"AnoCampo12", [] { return S.GetSQLAnoCampo(QStringLiteral("M.dtData"), QStringLiteral("D"), 12); }, "YEAR(M.dtData)",
         "EXTRACT(YEAR FROM M.dtData)", ""},
        {"CalendarioS", [] { return S.GetSQLDataCalendario(QStringLiteral("P.dtParto"), QLatin1Char('S')); },
         "Trim(Str(Right((INT(CDbl(P.dtParto))-25203),3)))",
         "Trim(Cast(Right((CAST(FLOOR(( -1 * cast( (cast( '30.12.1899 00:00:00' as timestamp ) - cast( (P.dtParto) as TIMESTAMP)) as "
         "numeric(18,3) ) )) AS INTEGER)-25203),3) AS VarChar(3)))",
         ""},
        {"CalendarioG", [] { return S.GetSQLDataCalendario(QStringLiteral("P.dtParto"), QLatin1Char('G')); }, "FORMAT(P.dtParto,'dd/mm/yy')",
         "(select rdata from SP_FORMATDATE(P.dtParto,'dd/mm/yy'))", ""},
    };
    // For CalendarioS both dialects subtract 25203 from the day number and keep the last three
    // characters: day 45415 gives 20212 and so 212. For AnoCampo the last argument picks the
    // source of the year: 53 reads AnoSemana and 99 reads AnoGrupo, with the alias in front if
    // there is one, while 12 takes the year from the date itself.
    for (const Caso& c : casos) {
        // The kind has to be set before the function is called, since the call builds the text.
        // The case name is added to each failure because all the cases share these few lines.
        vdAplicacao.SeTvdDBType(T::vddbtypeMSAccess);
        EXPECT_EQ(c.expressao(), QString::fromUtf8(c.access)) << c.nome;
        vdAplicacao.SeTvdDBType(T::vddbtypeFirebird);
        EXPECT_EQ(c.expressao(), QString::fromUtf8(c.firebird)) << c.nome;
        // An empty message means that the refusal is not checked for this case. It says nothing
        // about what the call does on other databases.
        if (*c.erro) {
            vdAplicacao.SeTvdDBType(T::vddbtypeSQLServer);
            try {
                // The returned text is dropped, as only the exception counts here. When none
                // comes, the next line records a failure without leaving the loop, so the
                // remaining cases still run.
                c.expressao();
                ADD_FAILURE() << c.nome << ": sem recusa";
            } catch (const EvdErro& e) {
                EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.erro)) << c.nome;
            }
        }
    }
}

// Covers the second way of refusing: the user sees a message box and the call then ends with
// EAbortSilencioso, which carries no text for this test to compare. Both halves are checked, the
// box through the responder and the stop through the exception type.
TEST_F(ExpressoesDialeto, ClausulaSemTextoMostraACaixaEParaEmSilencio) {
    QStringList mostradas;
    // Stands in for the message box: it records the text and answers 0 at once, so that no dialog
    // waits for a user. It writes to the local list by reference, so the list has to be declared
    // first.
    DefineRespostaMensagens([&](TvdMsgType, const QString& t) {
        mostradas << t;
        return 0;
    });
    vdAplicacao.SeTvdDBType(T::vddbtypeOracle);
    // Kept as functions so that each one runs inside its own EXPECT_THROW. The first refusal
    // therefore does not prevent the other two from being tried.
    const std::function<QString()> recusam[] = {
        [] { return S.GetSQLLength(QStringLiteral("n")); },
        [] { return S.GetSQLIntToStr(QStringLiteral("n"), 3); },
        [] { return S.GetSQLSubstring(QStringLiteral("n"), 1, 2); },
    };
    for (const auto& f : recusam) EXPECT_THROW(f(), EAbortSilencioso);
    // Three refusals must give exactly three equal messages. A call that showed its box twice, or
    // threw without showing it, would change the length of the list.
    EXPECT_EQ(mostradas, QStringList(3, QStringLiteral("Cláusula não definida para o banco de dados selecionado")));
    // Oracle has its own texts for the day counts
    EXPECT_EQ(S.GetSQLDiferencaDias(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a - b"));
    EXPECT_EQ(S.GetSQLDiasAteHoje(QStringLiteral("d")), QStringLiteral(" CASE WHEN d IS NOT NULL THEN SYSDATE() - d ELSE NULL END "));
    EXPECT_EQ(S.GetSQLConcat(), QStringLiteral("||"));
    // Asking only for the name of the length function does not refuse: on Oracle it returns an
    // empty text, while GetSQLLength above stops with a message. A caller that builds its own
    // expression from the name has to allow for the empty result.
    EXPECT_EQ(S.GetNomeFuncaoLength(), QString());
}

// An empty list has no expression to stand for, so it is refused with a message instead of
// returning an empty text that would break the surrounding statement. The check does not depend on
// a kind chosen here; the test runs under whichever one is in force.
TEST_F(ExpressoesDialeto, ConcatenaSemPartesRecusa) {
    try {
        S.GetSQLConcatena({});
        FAIL();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Defina os campos..."));
    }
}

}  // namespace
