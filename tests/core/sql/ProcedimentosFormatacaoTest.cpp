// The two formatting procedures, run on a real database with the masks the queries use.
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/ProcedimentosFormatacao.h"
#include "core/sql/vdCustomSQL.h"
#include "support/AmbienteTeste.h"

#include <gtest/gtest.h>

namespace {

// Installs the two formatting procedures in a Firebird database and compares their text with what
// the masks should give. gtest builds a new fixture object for each test, so the installation is
// repeated every time. The first tests call the procedures directly through abreTexto or a query,
// and the last goes through the expressions of vdCustomSQL, which depend on the dialect set in
// SetUp.
class ProcedimentosFormatacao : public ::testing::Test {
protected:
    void SetUp() override {
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        InstalaProcedimentosFormatacao(banco.Conexao());
    }
    QString abreTexto(const QString& sql) {
        TvdQuery q(&banco.Conexao());
        q.SQL() << sql;
        q.Open();
        // EXPECT is used because gtest's ASSERT macros need a function returning void.
        EXPECT_EQ(q.RecordCount(), 1) << sql.toStdString();
        return q.Fields(0).AsString();
    }
    // Must stay declared before banco: members are initialized in declaration order, and banco is
    // built from this one.
    TAmbienteTeste ambiente;
    TBancoTeste banco{ambiente};
};

struct CasoNumero {
    // Pasted into the SQL as a bare number, not as a quoted text.
    const char* valor;
    const char* mascara;
    const char* esperado;
};

TEST_F(ProcedimentosFormatacao, NumerosPelasMascarasDoPrograma) {
    // The cases cover rounding, padding and mask sections. 2.675 must give 2,68 although its
    // nearest double lies just below the half, 999.999 carries into a new thousands group, and
    // -0.004 loses its sign once it rounds to zero. Zeros in the mask set a minimum width and
    // never cut digits, so 12345 passes through 0000 whole. After a semicolon come the forms for
    // negative numbers and for zero.
    const CasoNumero casos[] = {
        {"1234.5", "#,0.00", "1.234,50"},
        {"-1234.567", "#,0.00", "-1.234,57"},
        {"0", "#,0.00", "0,00"},
        {"0.004", "#,0.00", "0,00"},
        {"-0.004", "#,0.00", "0,00"},
        {"2.675", "#,0.00", "2,68"},
        {"1234567.891", "#,0.00", "1.234.567,89"},
        {"999.999", "#,0.00", "1.000,00"},
        {"7", "0000", "0007"},
        {"12345", "0000", "12345"},
        {"41.6", "0000", "0042"},
        {"5", "##00", "05"},
        {"123", "##00", "123"},
        {"42", "##00000000", "00000042"},
        {"0.5", "#,0.000", "0,500"},
        {"3.5", "#0", "4"},
        {"12.5", "0.##", "12,5"},
        {"0.25", "#.##", ",25"},
        {"15", "0 %", "15 %"},
        {"-3", "0;(0)", "(3)"},
        {"0", "0.00;(0.00);zero", "zero"},
    };
    for (const CasoNumero& c : casos) {
        const QString sql = QStringLiteral("SELECT RVALOR FROM SP_FORMATFLOAT(%1, '%2')").arg(QLatin1String(c.valor), QLatin1String(c.mascara));
        EXPECT_EQ(abreTexto(sql), QLatin1String(c.esperado)) << c.valor << " " << c.mascara;
    }
}

struct CasoData {
    // A complete SQL expression with its cast, so that the procedure is tried with DATE, TIME and
    // TIMESTAMP values.
    const char* valor;
    const char* mascara;
    const char* esperado;
};

TEST_F(ProcedimentosFormatacao, DatasEHorasPelasMascarasDoPrograma) {
    // mm is the month in dd/mm/yy but the minutes after hh, so hh:mm:ss gives 14:07:09 and not
    // 14:05:09. Quoted text such as 'de' is copied as it stands.
    const CasoData casos[] = {
        {"CAST('2024-05-03 14:07:09' AS TIMESTAMP)", "dd/mm/yy", "03/05/24"},
        {"CAST('2024-05-03 14:07:09' AS TIMESTAMP)", "MM/DD/YYYY", "05/03/2024"},
        {"CAST('2024-05-03 14:07:09' AS TIMESTAMP)", "HH:NN", "14:07"},
        {"CAST('2024-05-03 14:07:09' AS TIMESTAMP)", "dd/mm/yyyy", "03/05/2024"},
        {"CAST('2024-05-03 14:07:09' AS TIMESTAMP)", "hh", "14"},
        {"CAST('2024-05-03 14:07:09' AS TIMESTAMP)", "hh:mm:ss", "14:07:09"},
        {"CAST('2024-05-03 14:07:09' AS TIMESTAMP)", "d/m/yyyy", "3/5/2024"},
        {"CAST('2024-05-03 14:07:09' AS TIMESTAMP)", "dd 'de' mmmm", "03 de maio"},
        {"CAST('2024-03-01' AS DATE)", "dddd, d mmm", "sexta-feira, 1 mar"},
        {"CAST('2009-12-31' AS DATE)", "dd/mm/yy", "31/12/09"},
        {"CAST('08:05:00' AS TIME)", "HH:NN", "08:05"},
    };
    for (const CasoData& c : casos) {
        const QString sql =
            QStringLiteral("SELECT RDATA FROM SP_FORMATDATE(%1, %2)").arg(QLatin1String(c.valor), TextoSQL(QLatin1String(c.mascara)));
        EXPECT_EQ(abreTexto(sql), QString::fromUtf8(c.esperado)) << c.valor << " " << c.mascara;
    }
}

TEST_F(ProcedimentosFormatacao, NuloDaNulo) {
    TvdQuery q(&banco.Conexao());
    // RDB$DATABASE is Firebird's one-row system table, used here to select expressions without a
    // table of one's own.
    q.SQL() << QStringLiteral("SELECT (SELECT RVALOR FROM SP_FORMATFLOAT(NULL, '0')) AS A,")
            << QStringLiteral("       (SELECT RDATA FROM SP_FORMATDATE(NULL, 'dd/mm/yy')) AS B FROM RDB$DATABASE");
    q.Open();
    EXPECT_TRUE(q.FieldByName(QStringLiteral("A")).IsNull());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("B")).IsNull());
}

// The builder's expressions call the procedures inside ordinary queries.
TEST_F(ProcedimentosFormatacao, ExpressoesDoConstrutorNumaConsulta) {
    banco.Conexao().ExecutaComando(QStringLiteral("CREATE TABLE NOTA (VL DOUBLE PRECISION, DT DATE, HR TIME)"));
    banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO NOTA VALUES (98765.432, '2024-05-03', '14:07:09')"));
    TvdQuery q(&banco.Conexao());
    // The expressions stand in a select list next to each other, which shows that they can be used
    // like plain columns.
    q.SQL() << QStringLiteral("SELECT ") + vdCustomSQL.GetSQLFormatFloat(QStringLiteral("VL"), QStringLiteral("#,0.00")) + QStringLiteral(" AS V,")
            << vdCustomSQL.GetSQLFormatDate(QStringLiteral("DT"), QStringLiteral("dd/mm/yy")) + QStringLiteral(" AS D,")
            << vdCustomSQL.GetSQLFormatDate(QStringLiteral("HR"), QStringLiteral("HH:NN")) + QStringLiteral(" AS H,")
            << vdCustomSQL.GetSQLDataCalendario(QStringLiteral("DT"), QLatin1Char('S')) + QStringLiteral(" AS S")
            << QStringLiteral("FROM NOTA");
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("V")).AsString(), QStringLiteral("98.765,43"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("D")).AsString(), QStringLiteral("03/05/24"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("H")).AsString(), QStringLiteral("14:07"));
    // running day: 45415 - 25203 = 20212, last three digits
    EXPECT_EQ(q.FieldByName(QStringLiteral("S")).AsString(), QStringLiteral("212"));
    // Assigning replaces the earlier lines, whereas << would append to them. 1 January 2000 is day
    // 36526, and 36526 - 25203 = 11323, which leaves 323.
    q.SQL() = QStringList{QStringLiteral("SELECT ") + vdCustomSQL.GetSQLDataCalendario(QStringLiteral("CAST('2000-01-01' AS DATE)"), QLatin1Char('S')) +
                          QStringLiteral(" AS S FROM RDB$DATABASE")};
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("S")).AsString(), QStringLiteral("323"));
}

}  // namespace
