// Hour bands: the condition a band caption selects, in both dialects as text and run on the
// database over a handful of times (a record without a time included).
#include "TesteRelatoriosBase.h"
#include "core/util/Excecoes.h"
#include "data/reports/FaixasHorario.h"

#include <gtest/gtest.h>

namespace {

// One caption with the exact text expected in each dialect; the same row also drives the database
// run, so the Firebird text and the row count must be changed together.
struct CasoFaixa {
    const char* nome;
    const char* faixa;
    const char* firebird;
    const char* access;
    int linhas;  // rows of the fixture below the Firebird text selects
};
// GoogleTest picks this up by argument-dependent lookup and prints the case name in failures
// instead of the struct's raw bytes.
void PrintTo(const CasoFaixa& c, std::ostream* os) { *os << c.nome; }

// Times 05:59, 06:00, 11:59, 12:00, 18:30, 23:59 and one without a time.
const CasoFaixa kCasos[] = {
    {"Madrugada", "00:00 às 05:59", "EXTRACT(hour FROM T.Hora) BETWEEN 00 and 05",
     "IIF(T.Hora IS NOT NULL,FORMAT(T.Hora, 'hh'),-99) BETWEEN 00 and 05", 1},
    {"Manha", " 06:00 às 11:59 ", "EXTRACT(hour FROM T.Hora) BETWEEN 06 and 11",
     "IIF(T.Hora IS NOT NULL,FORMAT(T.Hora, 'hh'),-99) BETWEEN 06 and 11", 2},
    {"Tarde", "12:00 às 17:59", "EXTRACT(hour FROM T.Hora) BETWEEN 12 and 17",
     "IIF(T.Hora IS NOT NULL,FORMAT(T.Hora, 'hh'),-99) BETWEEN 12 and 17", 1},
    {"Noite", "18:00 às 23:59", "EXTRACT(hour FROM T.Hora) BETWEEN 18 and 23",
     "IIF(T.Hora IS NOT NULL,FORMAT(T.Hora, 'hh'),-99) BETWEEN 18 and 23", 2},
    {"SemHora", "Sem hora", "T.Hora is null ", "IIF(T.Hora IS NOT NULL,0,1) = 1", 1},
    {"OutraLegendaSelecionaTudo", "Não identificado", "((T.Hora IS NOT NULL) or (T.Hora is null))",
     "IIF(T.Hora IS NOT NULL,1,1) = 1", 7},
    {"LegendaVaziaSelecionaTudo", "", "((T.Hora IS NOT NULL) or (T.Hora is null))", "IIF(T.Hora IS NOT NULL,1,1) = 1", 7},
};

// The tests overwrite the session's database type, which is shared state, so the fixture saves it
// and puts it back after each case.
class FaixaHorario : public TTesteRelatorios, public ::testing::WithParamInterface<CasoFaixa> {
protected:
    void TearDown() override {
        // Restored before the base teardown, so that the base and later tests see the original
        // dialect.
        Sessao().tipoBanco = m_tipo;
        TTesteRelatorios::TearDown();
    }
    // Read while the fixture is constructed, hence before a test body can change it.
    TvdDBType m_tipo = Sessao().tipoBanco;
};

// The dialect is not an argument here: only the session's type changes between the calls, and the
// text follows it.
TEST_P(FaixaHorario, LegendaViraCondicaoNosDoisDialetos) {
    const auto& c = GetParam();
    const QString faixa = QString::fromUtf8(c.faixa);
    Sessao().tipoBanco = TvdDBType::vddbtypeFirebird;
    EXPECT_EQ(RetornaFaixaHorario(QStringLiteral("T.Hora"), faixa), QString::fromUtf8(c.firebird));
    Sessao().tipoBanco = TvdDBType::vddbtypeMSAccess;
    EXPECT_EQ(RetornaFaixaHorario(QStringLiteral("T.Hora"), faixa), QString::fromUtf8(c.access));
    // For Oracle the result is an empty string, not an exception.
    Sessao().tipoBanco = TvdDBType::vddbtypeOracle;
    EXPECT_TRUE(RetornaFaixaHorario(QStringLiteral("T.Hora"), faixa).isEmpty());
}

// Only the hour is compared, so 11:59 counts as 11: "Manha" (06 to 11) takes 06:00 and 11:59 but
// not 12:00, giving 2. The NULL time fails every BETWEEN and is counted only by "Sem hora" and the
// select-all captions.
TEST_P(FaixaHorario, CondicaoSelecionaAsHorasDaFaixaNoBanco) {
    const auto& c = GetParam();
    Sessao().tipoBanco = TvdDBType::vddbtypeFirebird;
    QStringList horas;
    for (const char* h : {"'05:59'", "'06:00'", "'11:59'", "'12:00'", "'18:30'", "'23:59'", "NULL"})
        horas << QStringLiteral("SELECT CAST(%1 AS TIME) AS Hora FROM RDB$DATABASE").arg(QLatin1String(h));
    // The derived table must be called T, because the condition names its column T.Hora.
    Abre(QStringLiteral("SELECT COUNT(*) FROM (%1) T WHERE %2")
             .arg(horas.join(QStringLiteral(" UNION ALL ")), RetornaFaixaHorario(QStringLiteral("T.Hora"), QString::fromUtf8(c.faixa))));
    EXPECT_EQ(q.Fields(0).AsInteger(), c.linhas);
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// accents.
INSTANTIATE_TEST_SUITE_P(Faixas, FaixaHorario, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoFaixa>& i) { return std::string(i.param.nome); });

// This function takes the dialect as an argument, so no fixture or session change is needed.
TEST(CondicaoFaixaHora, SoIntervalosDeHorasEColunasEntramNoTexto) {
    // Outer blanks are trimmed, but the hours stay as written: 6 is not padded to 06.
    EXPECT_EQ(RetornaCondicaoFaixaHora(QStringLiteral("M.Hora"), QStringLiteral(" 6 and 9 "), TvdDBType::vddbtypeFirebird),
              QStringLiteral("EXTRACT(hour FROM M.Hora) BETWEEN 6 and 9"));
    EXPECT_THROW(RetornaCondicaoFaixaHora(QStringLiteral("M.Hora"), QStringLiteral("1 and 2) OR (1=1"), TvdDBType::vddbtypeFirebird),
                 EvdErro);
    EXPECT_THROW(RetornaCondicaoFaixaHora(QStringLiteral("M.Hora OR 1=1"), QStringLiteral("Sem hora"), TvdDBType::vddbtypeFirebird),
                 EvdErro);
}

}  // namespace
