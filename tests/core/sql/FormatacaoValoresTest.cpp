// Values as SQL literals, per database kind.
#include "core/app/vdAplicacao.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

namespace {

using T = TvdDBType;

// Fixture for the formatters that depend on the database kind. The kind is global, so it goes back
// to Firebird after each test. The LiteralSQL tests do without the fixture because they never set
// a kind.
class FormatacaoValores : public ::testing::Test {
protected:
    void TearDown() override { vdAplicacao.SeTvdDBType(T::vddbtypeFirebird); }
    // Sets the kind first and only then builds the text, which is why the expression arrives as a
    // function. The kind stays set after the return, until the next call or TearDown.
    static QString com(T tipo, const std::function<QString()>& f) {
        vdAplicacao.SeTvdDBType(tipo);
        return f();
    }
};

TEST(LiteralSQL, ApostrofosSaoDobradosNuncaPerdidos) {
    // Doubling keeps the whole input inside one literal. In the third case the apostrophe after x
    // becomes two, so the semicolon and what follows remain part of the text. A lone apostrophe
    // gives four: the two delimiters around the doubled one.
    const std::pair<const char*, const char*> casos[] = {
        {"O'Brien", "'O''Brien'"},
        {"'", "''''"},
        {"x'; DROP TABLE evdUsuario; --", "'x''; DROP TABLE evdUsuario; --'"},
        {"sem aspas", "'sem aspas'"},
        {"", "''"},
    };
    for (const auto& [entrada, esperado] : casos) EXPECT_EQ(TextoSQL(QString::fromUtf8(entrada)), QString::fromUtf8(esperado)) << entrada;
}

// A NUL would cut the statement short at the engine, and a text silently shortened is not what was
// typed: a control character is refused with a message, while tab and line breaks (notes of several
// lines) are text.
TEST(LiteralSQL, CaracteresDeControleSaoRecusados) {
    // The inputs are QString and not char pointers because a pointer text would end at the first
    // NUL, and the two NUL cases would lose the very character they test. Other control characters
    // are reported by their decimal code, so 0x1B appears as 27 and 0x7F as 127.
    const struct {
        const char* nome;
        QString entrada;
        QString mensagem;
    } recusados[] = {
        {"NUL no meio", QStringLiteral("LOTE") + QChar(0) + QStringLiteral("'; DELETE FROM emrLote; --"),
         QStringLiteral("O texto contém o caractere nulo (NUL), que não pode ser gravado. Retire-o e grave novamente.")},
        {"NUL no fim", QStringLiteral("A") + QChar(0),
         QStringLiteral("O texto contém o caractere nulo (NUL), que não pode ser gravado. Retire-o e grave novamente.")},
        {"ESC", QStringLiteral("A") + QChar(0x1B) + QStringLiteral("B"),
         QStringLiteral("O texto contém um caractere de controle (código 27), que não pode ser gravado. Retire-o e grave novamente.")},
        {"DEL", QStringLiteral("A") + QChar(0x7F),
         QStringLiteral("O texto contém um caractere de controle (código 127), que não pode ser gravado. Retire-o e grave novamente.")},
    };
    for (const auto& c : recusados) {
        SCOPED_TRACE(c.nome);
        try {
            TextoSQL(c.entrada);
            ADD_FAILURE() << "o texto devia ser recusado";
        } catch (const EvdErro& e) {
            EXPECT_EQ(e.Mensagem(), c.mensagem);
        }
    }
    // Tab, carriage return and line feed are control codes too, but they pass unchanged between
    // the quotes. The next check gives a field name, which changes the opening of the message from
    // "O texto" to the named field.
    EXPECT_EQ(TextoSQL(QStringLiteral("a\tb\r\nc")), QStringLiteral("'a\tb\r\nc'"));
    EXPECT_EQ(MensagemCaractereDeControle(QStringLiteral("Nome do lote"), 0),
              QStringLiteral("O campo \"Nome do lote\" contém o caractere nulo (NUL), que não pode ser gravado. Retire-o e grave novamente."));
}

TEST(LiteralSQL, NumerosIgnoramORegionalDaMaquina) {
    // Qt and the C library keep separate locales, and both are switched to one with a decimal
    // comma, so a conversion through either would show. If the machine lacks pt_BR.UTF-8,
    // setlocale changes nothing and only the Qt half is exercised.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    std::setlocale(LC_NUMERIC, "pt_BR.UTF-8");
    EXPECT_EQ(NumeroSQL(2.5, 5), QStringLiteral("2.50000"));
    // The fraction .125 is exact in binary, so this is a true tie at two decimals. The expected
    // .13 fixes rounding away from zero; rounding to even would give .12. No thousands separator
    // may appear either.
    EXPECT_EQ(NumeroSQL(-1234567.125, 2), QStringLiteral("-1234567.13"));
    // Both locales are process-wide and go back to neutral before the last check, so that later
    // tests do not inherit the comma.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");
    // NaN has no SQL literal, so it must raise an error instead of putting the letters nan into a
    // statement.
    EXPECT_THROW(NumeroSQL(std::nan(""), 2), EvdErro);
}

TEST(LiteralSQL, NomesDeColunaSaoVerificados) {
    // Accepted are a plain name, one qualifier before a dot, a dollar sign, a leading underscore,
    // a quoted name with a space, and a bracketed file name as qualifier of a table.
    for (const char* valido : {"cdMatriz", "M.cdMatriz", "RDB$DATABASE", "\"Nome Estranho\"", "_x1", "[bdAuxiliar.mdb].AUXT_Datas_7"})
        EXPECT_TRUE(IdentificadorSQLValido(QString::fromUtf8(valido))) << valido;
    // Refused are the empty name, a leading digit, a third dotted part, and anything that is an
    // expression rather than a name, such as max(x). A bracketed start does not exempt what
    // follows it, as the last case shows.
    for (const char* invalido : {"", "a b", "cd;DROP", "x'y", "a--", "1abc", "a.b.c", "max(x)", "a=1", "[x];DROP.y"})
        EXPECT_FALSE(IdentificadorSQLValido(QString::fromUtf8(invalido))) << invalido;
    EXPECT_THROW(ExigeIdentificadorSQL(QStringLiteral("a;b")), EvdErro);
    EXPECT_NO_THROW(ExigeTabelaComAliasSQL(QStringLiteral("emrParto P")));
    EXPECT_NO_THROW(ExigeTabelaComAliasSQL(QStringLiteral("emrParto AS P")));
    EXPECT_THROW(ExigeTabelaComAliasSQL(QStringLiteral("emrParto P; DELETE")), EvdErro);
}

TEST_F(FormatacaoValores, TextoPorBanco) {
    struct Caso {
        T tipo;
        const char* entrada;
        const char* esperado;
    };
    // An apostrophe is doubled the same way in each kind tried, but the empty text differs:
    // Access, Oracle and Interbase write NULL, whereas Firebird and MySQL write an empty literal.
    // A filter on an empty field therefore cannot be written the same way for all of them.
    const Caso casos[] = {
        {T::vddbtypeMSAccess, "O'Brien", "'O''Brien'"}, {T::vddbtypeFirebird, "O'Brien", "'O''Brien'"},
        {T::vddbtypeOracle, "O'Brien", "'O''Brien'"},   {T::vddbtypePostgreSQL, "O'Brien", "'O''Brien'"},
        {T::vddbtypeMySQL, "O'Brien", "'O''Brien'"},    {T::vddbtypeInterbase, "abc", "'abc'"},
        {T::vddbtypeMSAccess, "", "NULL"},              {T::vddbtypeFirebird, "", "''"},
        {T::vddbtypeOracle, "", "NULL"},                {T::vddbtypePostgreSQL, "", ""},
        {T::vddbtypeMySQL, "", "''"},                   {T::vddbtypeInterbase, "", "NULL"},
        {T::vddbtypeSQLServer, "", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(com(c.tipo, [&] { return vdCustomSQL.getFormatedString(QString::fromUtf8(c.entrada)); }), QString::fromUtf8(c.esperado))
            << static_cast<int>(c.tipo) << " " << c.entrada;
    // SQL Server is also in the table above: with an empty text it returns without an exception,
    // and only a filled one is refused. The time formatter must refuse these three kinds as well.
    for (T t : {T::vddbtypeParadox, T::vddbtypeSybase, T::vddbtypeSQLServer}) {
        vdAplicacao.SeTvdDBType(t);
        try {
            vdCustomSQL.getFormatedString(QStringLiteral("x"));
            FAIL() << "sem exceção";
        } catch (const EvdErro& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Banco nao definido [getFormatedString]"));
        }
        EXPECT_THROW(vdCustomSQL.getFormatedTime(QTime(1, 2, 3)), EvdErro);
    }
}

TEST_F(FormatacaoValores, DatasPorBanco) {
    // Day and month are both single digits and differ, so the expected texts reveal the order of
    // the parts and any zero padding: 5/3/2024 is month first without padding, 05/03/2024 is
    // padded.
    const QDate d(2024, 5, 3);
    const QDateTime dh(d, QTime(14, 7, 9));
    struct Caso {
        T tipo;
        const char* data;
        const char* dataHora;
        const char* dataStr;
    };
    // Access receives date and time as a day number. 3 May 2024 is day 45415 counted from
    // 30.12.1899, and 14:07:09 is 50829 of the day's 86400 seconds, or 0.58830, which together
    // give 45415.58830.
    const Caso casos[] = {
        {T::vddbtypeMSAccess, "#5/3/2024#", "45415.58830", "#05/03/2024#"},
        {T::vddbtypeFirebird, " Cast('5/3/2024' AS Date)", "Cast( '05/03/2024 14:07:09' as timestamp)", "Cast( '05/03/2024' AS Date)"},
        {T::vddbtypeOracle, "TO_DATE( '5/3/2024', 'MM/DD/YYYY' )", "TO_DATE( '05/03/2024 14:07:09', 'MM/DD/YYYY HH24:MI:SS' )",
         "TO_DATE( '05/03/2024', 'MM/DD/YYYY' )"},
        {T::vddbtypePostgreSQL, "'5/3/2024'", "Cast( '05/03/2024 14:07:09' as timestamp)", "'05/03/2024'"},
        {T::vddbtypeMySQL, "'2024-5-3'", "'2024-5-3 14:7:9'", "05/03/2024"},
        {T::vddbtypeSQLServer, "5/3/2024", "", "05/03/2024"},
    };
    for (const Caso& c : casos) {
        vdAplicacao.SeTvdDBType(c.tipo);
        EXPECT_EQ(vdCustomSQL.getFormatedDate(d), QLatin1String(c.data)) << static_cast<int>(c.tipo);
        EXPECT_EQ(vdCustomSQL.getFormatedDateTime(dh), QLatin1String(c.dataHora)) << static_cast<int>(c.tipo);
        // The typed text is read as day, month, year and written with the month first, so
        // 03/05/2024 comes out as 05/03/2024.
        EXPECT_EQ(vdCustomSQL.getFormatedDateStr(QStringLiteral("03/05/2024")), QLatin1String(c.dataStr)) << static_cast<int>(c.tipo);
        EXPECT_EQ(vdCustomSQL.getFormatedDate(QDate()), QStringLiteral("NULL"));
        // 30 December 1899 is day zero of the count and stands for no date, so it gives NULL just
        // as an invalid QDate does. A typed text made only of blanks is treated the same way.
        EXPECT_EQ(vdCustomSQL.getFormatedDate(QDate(1899, 12, 30)), QStringLiteral("NULL"));
        EXPECT_EQ(vdCustomSQL.getFormatedDateTime(QDateTime()), QStringLiteral("NULL"));
        EXPECT_EQ(vdCustomSQL.getFormatedDateStr(QStringLiteral("  ")), QStringLiteral("NULL"));
    }
}

TEST_F(FormatacaoValores, DataDigitadaSoAceitaDigitos) {
    vdAplicacao.SeTvdDBType(T::vddbtypeFirebird);
    // The four texts fail for different reasons: a missing year, extra characters after the year,
    // letters in place of digits, and an empty month between the slashes.
    for (const char* ruim : {"03/05", "3/5/2024') OR (1=1", "aa/bb/cccc", "3//2024"})
        EXPECT_THROW(vdCustomSQL.getFormatedDateStr(QString::fromUtf8(ruim)), EvdErro) << ruim;
}

TEST_F(FormatacaoValores, HoraPorBanco) {
    const QTime h(14, 7, 9);
    EXPECT_EQ(com(T::vddbtypeMSAccess, [&] { return vdCustomSQL.getFormatedTime(h); }), QStringLiteral("'14:07:09'"));
    // Firebird gets the time attached to 12/30/1899, the zero day, whereas Access and Oracle get
    // the bare time.
    EXPECT_EQ(com(T::vddbtypeFirebird, [&] { return vdCustomSQL.getFormatedTime(h); }), QStringLiteral("'12/30/1899 14:07:09'"));
    EXPECT_EQ(com(T::vddbtypeOracle, [&] { return vdCustomSQL.getFormatedTime(h); }), QStringLiteral("'14:07:09'"));
}

TEST_F(FormatacaoValores, NumerosInteirosEBooleanos) {
    // The Brazilian locale is set so that the outputs prove to keep the decimal point even where
    // the input uses a comma: 1.234,56 is read with the point as thousands separator and written
    // as 1234.56000.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    for (T t : {T::vddbtypeMSAccess, T::vddbtypeFirebird, T::vddbtypeMySQL}) {
        vdAplicacao.SeTvdDBType(t);
        EXPECT_EQ(vdCustomSQL.getFormatedFloat(2.5), QStringLiteral("2.50000"));
        // Rounding to five decimals leaves only zeros, yet the minus sign is kept. Code that
        // compares these texts must not expect 0.00000 here.
        EXPECT_EQ(vdCustomSQL.getFormatedFloat(-0.000004), QStringLiteral("-0.00000"));
        EXPECT_EQ(vdCustomSQL.getFormatedFloatStr(QStringLiteral("1.234,56")), QStringLiteral("1234.56000"));
        EXPECT_EQ(vdCustomSQL.getFormatedFloatStr(QStringLiteral("abc")), QStringLiteral("0.00000"));
        // A text that is not a whole number becomes 0 without an exception, while an empty one
        // becomes NULL. The 12 at the start of 12a is not kept.
        EXPECT_EQ(vdCustomSQL.getFormatedIntegerStr(QStringLiteral("12a")), QStringLiteral("0"));
        EXPECT_EQ(vdCustomSQL.getFormatedIntegerStr(QStringLiteral("")), QStringLiteral("NULL"));
        EXPECT_EQ(vdCustomSQL.getFormatedIntegerStr(QStringLiteral("42")), QStringLiteral("42"));
        EXPECT_EQ(vdCustomSQL.getFormatedInteger(-7), QStringLiteral("-7"));
    }
    QLocale::setDefault(QLocale::c());
    struct Caso {
        T tipo;
        const char* verdadeiro;
        const char* falso;
    };
    const Caso casos[] = {{T::vddbtypeMSAccess, "TRUE", "FALSE"}, {T::vddbtypeFirebird, "'S'", "'N'"}, {T::vddbtypeOracle, "'S'", "'N'"},
                          {T::vddbtypePostgreSQL, "", ""}};
    for (const Caso& c : casos) {
        vdAplicacao.SeTvdDBType(c.tipo);
        EXPECT_EQ(vdCustomSQL.getFormatedBoolean(true), QLatin1String(c.verdadeiro));
        EXPECT_EQ(vdCustomSQL.getFormatedBoolean(false), QLatin1String(c.falso));
    }
    // Reading a stored boolean back also depends on the kind. Firebird accepts S in either case;
    // Access accepts the word true and does not take S as true.
    vdAplicacao.SeTvdDBType(T::vddbtypeFirebird);
    EXPECT_TRUE(vdCustomSQL.EhVerdadeiro(QStringLiteral("S")));
    EXPECT_TRUE(vdCustomSQL.EhVerdadeiro(QStringLiteral("s")));
    EXPECT_FALSE(vdCustomSQL.EhVerdadeiro(QStringLiteral("N")));
    vdAplicacao.SeTvdDBType(T::vddbtypeMSAccess);
    EXPECT_TRUE(vdCustomSQL.EhVerdadeiro(QStringLiteral("true")));
    EXPECT_FALSE(vdCustomSQL.EhVerdadeiro(QStringLiteral("S")));
}

TEST_F(FormatacaoValores, UpperDeTexto) {
    // The argument is already an SQL expression, here a quoted literal, and is wrapped as it
    // stands. No quotes are added or doubled.
    EXPECT_EQ(com(T::vddbtypeMSAccess, [] { return vdCustomSQL.getFormatedUpper(QStringLiteral("'a'")); }), QStringLiteral("ucase('a')"));
    EXPECT_EQ(com(T::vddbtypeMySQL, [] { return vdCustomSQL.getFormatedUpper(QStringLiteral("'a'")); }), QStringLiteral("upper('a')"));
    // An empty argument gives NULL even for Sybase, which refuses a filled one just below. The
    // empty case is thus settled without needing a function name for the kind.
    EXPECT_EQ(com(T::vddbtypeSybase, [] { return vdCustomSQL.getFormatedUpper(QString()); }), QStringLiteral("NULL"));
    vdAplicacao.SeTvdDBType(T::vddbtypeSybase);
    EXPECT_THROW(vdCustomSQL.getFormatedUpper(QStringLiteral("x")), EvdErro);
}

}  // namespace
