// Rows made in the program written in blocks of bound values.
#include "core/db/GravacaoEmBlocos.h"
#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"
#include "support/AmbienteTeste.h"

#include <QDate>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Rows pushed through a TGravacaoEmBlocos must come back from a plain SELECT with the same values,
// and bad names, types or row widths must raise EvdErro. The fixture creates TESTE_BLOCOS before
// each test, and both tests hand its column list to the writer. Rows go in through Adiciona,
// Conclui ends the writing, and only then are the count and the table checked.
class GravacaoEmBlocosTest : public ::testing::Test {
protected:
    void SetUp() override {
        banco.Conexao().ExecutaComando(QStringLiteral("CREATE TABLE TESTE_BLOCOS (ID INTEGER, DIA DATE, ESTADO CHAR(1), VALOR DOUBLE PRECISION)"));
    }
    // Name and type pairs in the order of the CREATE TABLE above; Adiciona takes its values by
    // position in this same order.
    const std::vector<TGravacaoEmBlocos::TColuna> colunas{{QStringLiteral("ID"), QStringLiteral("INTEGER")},
                                                          {QStringLiteral("DIA"), QStringLiteral("DATE")},
                                                          {QStringLiteral("ESTADO"), QStringLiteral("CHAR(1)")},
                                                          {QStringLiteral("VALOR"), QStringLiteral("DOUBLE PRECISION")}};
    // Declared before banco, which is built from it and so is destroyed first.
    TAmbienteTeste ambiente;
    TBancoTeste banco{ambiente};
};

// Every row written once whatever the number of rows against the block's, a NULL as NULL, a
// quote as a value.
TEST_F(GravacaoEmBlocosTest, CadaLinhaUmaVezComSeusValores) {
    // The counts sit around the block size of 8: nothing, part of a block, one short, exactly one,
    // one over, and 23 = 2 x 8 + 7, which leaves a partial block for the end.
    for (const int linhas : {0, 1, 7, 8, 9, 23}) {
        SCOPED_TRACE(linhas);
        banco.Conexao().ExecutaComando(QStringLiteral("DELETE FROM TESTE_BLOCOS"));
        TGravacaoEmBlocos g(banco.Conexao(), QStringLiteral("TESTE_BLOCOS"), colunas, QStringLiteral("Teste"), 8);
        for (int i = 1; i <= linhas; ++i)
            g.Adiciona({i, QDate(2025, 1, 1).addDays(i), i % 3 ? QVariant(QStringLiteral("'")) : QVariant(QMetaType(QMetaType::QString)), i * 0.5});
        g.Conclui();
        EXPECT_EQ(g.Linhas(), linhas);
        QSqlQuery q = banco.Conexao().Executa(QStringLiteral("SELECT ID, DIA, ESTADO, VALOR FROM TESTE_BLOCOS ORDER BY ID"));
        int n = 0;
        while (q.next()) {
            ++n;
            EXPECT_EQ(q.value(0).toInt(), n);
            EXPECT_EQ(q.value(1).toDate(), QDate(2025, 1, 1).addDays(n));
            if (n % 3)
                EXPECT_EQ(q.value(2).toString().trimmed(), QStringLiteral("'"));  // CHAR(1) read padded
            else
                EXPECT_TRUE(q.value(2).isNull());
            EXPECT_DOUBLE_EQ(q.value(3).toDouble(), n * 0.5);
        }
        EXPECT_EQ(n, linhas);
    }
}

// Names and types are checked in the constructor, the row's width in Adiciona: two values against
// four columns.
TEST_F(GravacaoEmBlocosTest, NomesTiposELinhasErradosSaoRecusados) {
    EXPECT_THROW(TGravacaoEmBlocos(banco.Conexao(), QStringLiteral("TESTE_BLOCOS; DROP TABLE X"), colunas, {}), EvdErro);
    EXPECT_THROW(TGravacaoEmBlocos(banco.Conexao(), QStringLiteral("TESTE_BLOCOS"), {{QStringLiteral("ID"), QStringLiteral("INTEGER) AS BEGIN END --")}}, {}),
                 EvdErro);
    TGravacaoEmBlocos g(banco.Conexao(), QStringLiteral("TESTE_BLOCOS"), colunas, {});
    EXPECT_THROW(g.Adiciona({1, 2}), EvdErro);
}

}  // namespace
