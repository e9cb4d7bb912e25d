// The validation rows and codes of each phase button and the goal range messages, without a window.
#include "registrations/ConfiguracaoGranja.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Each case pairs a phase and production system with the text expected from LinhasIntervalo, so
// row order counts as much as content. sps matters in maternity: "U" gives the single row 38,
// while "D" adds row 80.
struct CasoCodigos {
    const char* nome;
    int fase;
    const char* sps;
    const char* lidos;     // the code read by each row
    const char* gravados;  // the codes each row writes, rows split by "|"
};
// googletest finds this overload through the type's namespace, so a failing case prints its name
// instead of the raw bytes of the struct.
void PrintTo(const CasoCodigos& c, std::ostream* os) { *os << c.nome; }

class CodigosIntervalo : public ::testing::TestWithParam<CasoCodigos> {};

TEST_P(CodigosIntervalo, LidosEGravadosPorLinha) {
    const auto linhas = LinhasIntervalo(GetParam().fase, QLatin1String(GetParam().sps), QStringLiteral("Marrã"));
    QStringList lidos, gravados;
    for (const TLinhaIntervalo& l : linhas) {
        lidos << QString::number(l.codigoLido);
        // Commas join the codes inside a row and bars join the rows, so "13,18,17|22,19" reads as
        // two rows, of three and two codes. A code that slips into the neighbouring row therefore
        // fails the comparison.
        QStringList g;
        for (int c : l.codigosGravados) g << QString::number(c);
        gravados << g.join(',');
    }
    EXPECT_EQ(lidos.join(','), QLatin1String(GetParam().lidos));
    EXPECT_EQ(gravados.join('|'), QLatin1String(GetParam().gravados));
}

// In these cases the code a row reads is also the first one it writes. The later phases add
// copies: a creche row reads 51 and writes 51, 59 and 65.
INSTANTIATE_TEST_SUITE_P(
    Intervalos, CodigosIntervalo,
    ::testing::Values(CasoCodigos{"reproducao", FaseIntervalo::Reproducao, "U", "2,3,14,13,22,23,97", "2|3|14|13,18,17|22,19|23|97"},
                      CasoCodigos{"maternidade_upl", FaseIntervalo::Maternidade, "U", "38", "38"},
                      CasoCodigos{"maternidade_desmame_segregado", FaseIntervalo::Maternidade, "D", "38,80", "38|80"},
                      CasoCodigos{"pre_creche", FaseIntervalo::PreCreche, "C", "39,40,49,50", "39|40|49,57,63|50,58,64"},
                      CasoCodigos{"creche", FaseIntervalo::Creche, "C", "41,42,51,52", "41|42|51,59,65|52,60,66"},
                      CasoCodigos{"recria", FaseIntervalo::Recria, "C", "43,44,53,54", "43|44|53,61,67|54,62,68"},
                      CasoCodigos{"terminacao", FaseIntervalo::Terminacao, "C", "45,46,55,56", "45|46|55,69|56,70"}),
    [](const auto& i) { return std::string(i.param.nome); });

// Both ends of the range are accepted, so 10 and 110 give an empty message. The "&" of the label
// is dropped from the text.
TEST(FaixaMeta, LimitesPassamEOsDoisTiposDeMensagem) {
    EXPECT_TRUE(ValidaFaixaMeta(10, QStringLiteral("&Aborto"), 0, 10, 110).isEmpty());
    EXPECT_TRUE(ValidaFaixaMeta(110, QStringLiteral("&Aborto"), 0, 10, 110).isEmpty());
    EXPECT_EQ(ValidaFaixaMeta(111, QStringLiteral("&Aborto"), 0, 10, 110),
              QStringLiteral("A meta que você informou para \"Aborto\" está acima do esperado para uma suinocultura tecnificada.\r"
                             "O valor esperado está entre 10 e 110."));
    EXPECT_EQ(ValidaFaixaMeta(0.5, QStringLiteral("Peso"), 1, 1, 2),
              QStringLiteral("A meta que você informou para \"Peso\" está abaixo do esperado para uma suinocultura tecnificada.\r"
                             "O valor esperado está entre 1 e 2."));
    // With 1 as third argument, a value above the maximum gets the other wording, while 0.5 below
    // the minimum keeps the usual one. Limits are written with a decimal comma, 1.5 as "1,5".
    EXPECT_EQ(ValidaFaixaMeta(2.5, QStringLiteral("Peso"), 1, 1.5, 2),
              QStringLiteral("A meta que você informou para \"Peso\" está acima da realidade da suinocultura.\r"
                             "O valor esperado está entre 1,5 e 2."));
}

}  // namespace
