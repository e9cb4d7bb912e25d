// The installation's date format from Sistema.ini: what each setting becomes, and that
// dates written in it are read back the same.
#include "core/util/Datas.h"
#include "core/util/FormatoRegional.h"
#include "core/util/SistemaIni.h"
#include "support/AmbienteTeste.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct CasoFormato {
    const char* nome;
    const char* ini;         // [Geral] FormatoData
    // The value LeFormatoData must return: true when the setting replaced the format, false when
    // it was empty or had no year, so that dd/MM/yyyy stays in force.
    bool aplica;
    const char* formatoQt;   // the short format afterwards
    const char* escrito;     // 15 March 2024 written in it
};
void PrintTo(const CasoFormato& c, std::ostream* os) { *os << c.nome; }

const CasoFormato kCasos[] = {
    {"vazio_mantem_padrao", "", false, "dd/MM/yyyy", "15/03/2024"},
    {"dia_mes_ano", "dd/mm/yyyy", true, "dd/MM/yyyy", "15/03/2024"},
    {"mes_dia_ano_maiusculas", "MM/DD/YYYY", true, "MM/dd/yyyy", "03/15/2024"},
    {"ano_mes_dia_com_traco", "yyyy-mm-dd", true, "yyyy-MM-dd", "2024-03-15"},
    {"ano_de_dois_digitos", "dd.mm.yy", true, "dd.MM.yy", "15.03.24"},
    {"sem_ano_ignorado", "dd/mm", false, "dd/MM/yyyy", "15/03/2024"},
};

class FormatoData : public testing::TestWithParam<CasoFormato> {
protected:
    void SetUp() override { ConfiguraFormatoRegional(); }
    // The format is one object shared by the whole process. Without this reset, a case such as
    // yyyy-MM-dd would leak into later tests that expect dd/MM/yyyy.
    void TearDown() override { ConfiguraFormatoRegional(); }
    TAmbienteTeste ambiente;
};

TEST_P(FormatoData, SistemaIniDefineOFormatoEAsDatasVoltamIguais) {
    const CasoFormato& c = GetParam();
    GravaIniSistema(QStringLiteral("Geral"), QStringLiteral("FormatoData"), QString::fromLatin1(c.ini));
    EXPECT_EQ(LeFormatoData(), c.aplica);
    EXPECT_EQ(FormatoRegional().formatoDataCurta, QString::fromLatin1(c.formatoQt));
    // Day 15 cannot be a month, so a swap of day and month gives an invalid date instead of
    // passing unnoticed.
    const QDate d(2024, 3, 15);
    EXPECT_EQ(DataParaTexto(d), QString::fromLatin1(c.escrito));
    EXPECT_EQ(TextoParaData(QString::fromLatin1(c.escrito)), d);
}

INSTANTIATE_TEST_SUITE_P(Formatos, FormatoData, testing::ValuesIn(kCasos),
                         [](const testing::TestParamInfo<CasoFormato>& i) { return std::string(i.param.nome); });

TEST(FormatoDataLeitura, DiaEMesSemAnoSeguemAOrdemDoFormato) {
    TAmbienteTeste ambiente;
    ConfiguraFormatoRegional();
    // A date typed without a year takes the current one, so the expected year is read from the
    // clock rather than fixed.
    const int ano = QDate::currentDate().year();
    EXPECT_EQ(TextoParaData(QStringLiteral("15/03")), QDate(ano, 3, 15));
    GravaIniSistema(QStringLiteral("Geral"), QStringLiteral("FormatoData"), QStringLiteral("mm/dd/yyyy"));
    ASSERT_TRUE(LeFormatoData());
    // The same day as above with its parts swapped: under mm/dd/yyyy the first number is the
    // month, so 03/15 is 15 March.
    EXPECT_EQ(TextoParaData(QStringLiteral("03/15")), QDate(ano, 3, 15));
    EXPECT_FALSE(TextoParaData(QStringLiteral("15/03/2024")).isValid());  // month 15
    GravaIniSistema(QStringLiteral("Geral"), QStringLiteral("FormatoData"), QStringLiteral("yyyy-mm-dd"));
    ASSERT_TRUE(LeFormatoData());
    EXPECT_FALSE(TextoParaData(QStringLiteral("2024-03")).isValid());  // a year-first date needs its day
    // This test has no fixture to reset the shared format, and the last setting left it as
    // yyyy-MM-dd.
    ConfiguraFormatoRegional();
}

}  // namespace
