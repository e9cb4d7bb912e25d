// The find over a table model, without a window.
#include "ui/forms/BuscaGrade.h"

#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

// Built on the first call and then shared by all cases, which only read it. The cells equal to
// "porca", ignoring case, are (0,1), (1,2) and (2,2).
QStandardItemModel* Modelo() {
    static QStandardItemModel m(3, 3);
    static bool pronto = false;
    if (!pronto) {
        const char* celulas[3][3] = {{"1", "porca", "x"}, {"2", "leitao", "porca"}, {"3", "cacho", "Porca"}};
        for (int l = 0; l < 3; ++l)
            for (int c = 0; c < 3; ++c) m.setItem(l, c, new QStandardItem(QString::fromUtf8(celulas[l][c])));
        pronto = true;
    }
    return &m;
}

// The search starts at linha and coluna, and coluna may be one past the last column. The expected
// cell is checked only when achou is true.
struct Caso {
    const char* texto;
    int linha, coluna;
    TDirecaoBusca direcao;
    bool achou;
    int linhaEsperada, colunaEsperada;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << '"' << c.texto << "\" de (" << c.linha << ',' << c.coluna << ")" << (c.direcao == TDirecaoBusca::Acima ? " acima" : " abaixo");
}

class BuscaGrade : public ::testing::TestWithParam<Caso> {};

TEST_P(BuscaGrade, Encontra) {
    const Caso& c = GetParam();
    const TResultadoBusca r = BuscaNaGrade(*Modelo(), QString::fromUtf8(c.texto), c.linha, c.coluna, c.direcao);
    EXPECT_EQ(r.encontrado, c.achou);
    if (c.achou) {
        EXPECT_EQ(r.linha, c.linhaEsperada);
        EXPECT_EQ(r.coluna, c.colunaEsperada);
    }
}

// From (0,2) downward, "x" is no hit, so row 1 is read from column 0 and "porca" turns up at
// (1,2). "cach" finds "cacho", so part of a cell is enough, while an empty text finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Casos, BuscaGrade,
    ::testing::Values(Caso{"PORCA", 0, 0, TDirecaoBusca::Abaixo, true, 0, 1},   // case ignored
                      Caso{"porca", 0, 2, TDirecaoBusca::Abaixo, true, 1, 2},   // next row from its first column
                      Caso{"porca", 1, 3, TDirecaoBusca::Abaixo, true, 2, 2},   // past the row's last column
                      Caso{"porca", 2, 3, TDirecaoBusca::Abaixo, false, 0, 0},  // after the last hit
                      Caso{"porca", 2, 1, TDirecaoBusca::Acima, true, 1, 2},    // upward: previous row from its last column
                      Caso{"porca", 0, 0, TDirecaoBusca::Acima, false, 0, 0},
                      Caso{"", 0, 0, TDirecaoBusca::Abaixo, false, 0, 0},
                      Caso{"cach", 0, 0, TDirecaoBusca::Abaixo, true, 2, 1}));

// The first search begins at column 0 whatever the current column. Later ones step off the current
// cell, from 4 to 5 going down or to 3 going up, so the same hit isn't found again. This is how a
// start past the row's end arises.
TEST(EstadoBusca, ColunaInicialDependeDaPrimeiraBuscaEDaDirecao) {
    TEstadoBusca e;
    EXPECT_EQ(e.ColunaInicial(4), 0);
    e.primeiraBusca = false;
    EXPECT_EQ(e.ColunaInicial(4), 5);
    e.direcao = TDirecaoBusca::Acima;
    EXPECT_EQ(e.ColunaInicial(4), 3);
}

}  // namespace
