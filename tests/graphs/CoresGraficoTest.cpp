/*
 * Checks the colour rules of the graphs against a palette of six colours. Each case pairs a colour
 * obtained from the palette or from CorClara with the one expected, and a single parameterised
 * test compares their RGB values. The expected lightened slices come from a separate integer
 * formula, so rounding is compared too.
 */
#include "graphs/base/CoresGrafico.h"

#include "support/NomeCaso.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Six distinct colours, so a wrong number shows.
TCoresGrafico Cores() {
    return TCoresGrafico({QColor(200, 10, 20), QColor(10, 150, 30), QColor(20, 30, 180), QColor(250, 200, 0), QColor(0, 200, 200),
                          QColor(120, 0, 120)});
}

// Moves each channel p percent of the way to 255, with integer division. For 1 at 36: 36 * 254 /
// 100 = 91, so the result is 92, as the "slice 6 truncates" case states in plain numbers.
QColor Para(const QColor& c, int p) {
    return QColor(c.red() + p * (255 - c.red()) / 100, c.green() + p * (255 - c.green()) / 100, c.blue() + p * (255 - c.blue()) / 100);
}

struct CasoCor {
    const char* nome;
    QColor obtida;
    QColor esperada;
};

// GoogleTest finds this by argument lookup and shows the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const CasoCor& c, std::ostream* os) { *os << c.nome; }

class CoresGrafico : public ::testing::TestWithParam<CasoCor> {};

TEST_P(CoresGrafico, FollowsTheColourRules) {
    const CasoCor& c = GetParam();
    EXPECT_EQ(c.obtida.rgb(), c.esperada.rgb()) << c.obtida.name().toStdString() << " / " << c.esperada.name().toStdString();
}

const TCoresGrafico k = Cores();

// Slices count from 0 and colours from 1. Slice n takes colour n % 6 + 1, lightened by 36 percent
// per full round and held at 90: slice 12 gets 72, slice 18 would get 108 and gets 90. Period
// fields start three colours later: field 8 gives (8 + 3) % 6 + 1 = 6.
INSTANTIATE_TEST_SUITE_P(
    Regras, CoresGrafico,
    ::testing::Values(CasoCor{"slice 0 colour 1", k.CorFatia(0), k.Cor(1)}, CasoCor{"slice 5 colour 6", k.CorFatia(5), k.Cor(6)},
                      CasoCor{"slice 6 colour 1 at 36", k.CorFatia(6), Para(k.Cor(1), 36)},
                      CasoCor{"slice 7 colour 2 at 36", k.CorFatia(7), Para(k.Cor(2), 36)},
                      CasoCor{"slice 12 colour 1 at 72", k.CorFatia(12), Para(k.Cor(1), 72)},
                      CasoCor{"slice 18 colour 1 at 90", k.CorFatia(18), Para(k.Cor(1), 90)},
                      CasoCor{"slice 24 colour 1 at 90", k.CorFatia(24), Para(k.Cor(1), 90)},
                      CasoCor{"slice 6 truncates", TCoresGrafico({QColor(1, 2, 3)}).CorFatia(6), QColor(92, 93, 93)},
                      CasoCor{"light of black", CorClara(Qt::black), QColor(204, 204, 204)},
                      CasoCor{"light of white", CorClara(Qt::white), QColor(255, 255, 255)},
                      CasoCor{"light truncates", CorClara(QColor(1, 2, 3)), QColor(204, 204, 204)},
                      CasoCor{"light of red", CorClara(QColor(255, 0, 0)), QColor(255, 204, 204)},
                      CasoCor{"first field colour 4", k.CorSeriePeriodo(0), k.Cor(4)},
                      CasoCor{"third field colour 6", k.CorSeriePeriodo(2), k.Cor(6)},
                      CasoCor{"fourth field colour 1", k.CorSeriePeriodo(3), k.Cor(1)},
                      CasoCor{"sixth field colour 3", k.CorSeriePeriodo(5), k.Cor(3)},
                      CasoCor{"seventh field colour 4 again", k.CorSeriePeriodo(6), k.Cor(4)},
                      CasoCor{"ninth field colour 6", k.CorSeriePeriodo(8), k.Cor(6)},
                      CasoCor{"first year colour 1", k.CorAno(0), k.Cor(1)},
                      CasoCor{"second year colour 2", k.CorAno(1), k.Cor(2)}),
    [](const ::testing::TestParamInfo<CasoCor>& i) { return NomeCaso(i.param.nome); });

}  // namespace
