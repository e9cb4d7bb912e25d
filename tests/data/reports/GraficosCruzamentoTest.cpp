// The related table of a cross table: a 2 x 2 table written out of order, read back with its
// totals and percentages worked out by hand; empty and all-zero tables; a caption with an
// apostrophe.
//   cells (A, 1) = 3, (A, 2) = 1, (B, 2) = 4, grand total 8; (B, 1) is missing.
#include "TesteRelatoriosBase.h"
#include "core/sql/LiteralSQL.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLGraficosCruzamento.h"

#include <gtest/gtest.h>

namespace {

using G = TmrSQLGraficosCruzamento;

// Checks how long-form cells, one record per row and column pair, come back pivoted into numbered
// column groups on each result row. SetUp finds the name of the input table, celula inserts into
// it, and RetornaGraficoCruzamento then leaves its result open in q and returns how many columns
// it built. The tests walk q forward, reading the current row through texto and numero, so cells
// must be written before the call and fields read before the next q.Next().
class GraficosCruzamento : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        // The 3 must match the last argument of the RetornaGraficoCruzamento calls below, or the
        // cells would land in a table the query does not read.
        tabela = ConvencoesGraficos::RetornaGraficoTotaisReproducao(3, QLatin1Char('I'));
    }
    // The caller passes total, the grand total of the whole table, with each cell; it is not
    // summed here. The chained arg calls fill the lowest marker left, so a caption holding a
    // percent sign and a digit would be taken for a marker.
    void celula(const QString& linha, int ordem, const QString& coluna, int cdColuna, double quantidade, double total) {
        r.Executa(QStringLiteral("INSERT INTO %1 (nmVariavel, ordemVariavel, nmTituloColuna, cdTituloColuna, Quantidade, Total) "
                                 "VALUES (%2, %3, %4, %5, %6, %7)")
                      .arg(tabela, TextoSQL(linha))
                      .arg(ordem)
                      .arg(TextoSQL(coluna))
                      .arg(cdColuna)
                      .arg(NumeroSQL(quantidade, 2), NumeroSQL(total, 2)));
    }
    // B and Dois go in first, so a result kept in insertion order would put B on top and Dois in
    // column 0. The total of 8 is 3 + 1 + 4.
    void tabelaDoisPorDois() {
        celula(QStringLiteral("B"), 2, QStringLiteral("Dois"), 2, 4, 8);
        celula(QStringLiteral("A"), 1, QStringLiteral("Dois"), 2, 1, 8);
        celula(QStringLiteral("A"), 1, QStringLiteral("Um"), 1, 3, 8);
    }
    QString texto(const QString& coluna) { return q.FieldByName(coluna).AsString().trimmed(); }
    double numero(const QString& coluna) { return q.FieldByName(coluna).AsFloat(); }
    QString tabela;
};

TEST_F(GraficosCruzamento, ColunasEmOrdemDeCodigoComTotaisEPercentuais) {
    tabelaDoisPorDois();
    // The result is the number of columns, not of rows: this call gives 2 and yields three rows.
    ASSERT_EQ(G::RetornaGraficoCruzamento(q, true, 3), 2);

    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("tipo")).AsInteger(), 0);
    EXPECT_EQ(texto(QStringLiteral("nmVariavel")), QStringLiteral("A"));
    // The suffix is the column's position by ascending code, counted from 0: Um has code 1 and
    // takes suffix 0 although it was written last.
    EXPECT_EQ(texto(QStringLiteral("nmTituloColuna0")), QStringLiteral("Um"));
    EXPECT_EQ(texto(QStringLiteral("nmTituloColuna1")), QStringLiteral("Dois"));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("quantidade0")), 3);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("quantidade1")), 1);
    // Column totals repeat on each category row: 3 + 0 for Um and 1 + 4 for Dois.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("TotalColuna0")), 3);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("TotalColuna1")), 5);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("TotalLinha")), 4);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("Total")), 8);
    // Column shares divide by the column total (3/3 and 1/5), row shares by the row total (3/4 and
    // 1/4). They are texts with a decimal comma, so they cannot be compared as numbers.
    EXPECT_EQ(texto(QStringLiteral("PercColuna0")), QStringLiteral("100,0%"));
    EXPECT_EQ(texto(QStringLiteral("PercColuna1")), QStringLiteral("20,0%"));
    EXPECT_EQ(texto(QStringLiteral("PercLinha0")), QStringLiteral("75,0%"));
    EXPECT_EQ(texto(QStringLiteral("PercLinha1")), QStringLiteral("25,0%"));
    // Shares of the grand total are numeric: 3/8 and 1/8, then 4/8 for the whole row.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("PercTotal0")), 37.5);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("PercTotal1")), 12.5);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("PercTotalColunaAux")), 50);
    EXPECT_EQ(texto(QStringLiteral("PercTotalColuna")), QStringLiteral("50,0%"));
    EXPECT_EQ(texto(QStringLiteral("PercTotalLinha")), QStringLiteral("100,0%"));

    q.Next();  // B: the missing cell (B, 1) counts 0
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(texto(QStringLiteral("nmVariavel")), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("quantidade0")), 0);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("quantidade1")), 4);
    EXPECT_EQ(texto(QStringLiteral("PercColuna0")), QStringLiteral("0,0%"));
    EXPECT_EQ(texto(QStringLiteral("PercLinha1")), QStringLiteral("100,0%"));

    q.Next();  // the total row: the column totals as cells
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("tipo")).AsInteger(), 1);
    EXPECT_EQ(texto(QStringLiteral("nmVariavel")), QStringLiteral("Total"));
    // The total row has no place among the categories, so its order is null; tipo 1 tells it
    // apart.
    EXPECT_TRUE(q.FieldByName(QStringLiteral("ordemVariavel")).IsNull());
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("quantidade0")), 3);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("quantidade1")), 5);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("TotalLinha")), 8);
    // On this row the row total is the grand total, hence 5/8.
    EXPECT_EQ(texto(QStringLiteral("PercLinha1")), QStringLiteral("62,5%"));
    EXPECT_EQ(texto(QStringLiteral("PercTotalColuna")), QStringLiteral("100,0%"));
    q.Next();
    EXPECT_TRUE(q.Eof());
}

TEST_F(GraficosCruzamento, SemLinhaDeTotalSoAsCategorias) {
    tabelaDoisPorDois();
    ASSERT_EQ(G::RetornaGraficoCruzamento(q, false, 3), 2);
    int linhas = 0;
    for (; !q.Eof(); q.Next()) {
        EXPECT_EQ(q.FieldByName(QStringLiteral("tipo")).AsInteger(), 0);
        ++linhas;
    }
    EXPECT_EQ(linhas, 2);
}

// Asking for the total row must not produce one when there is no cell to add up.
TEST_F(GraficosCruzamento, TabelaVaziaNaoTemColunasNemLinhas) {
    for (bool comTotal : {false, true}) {
        EXPECT_EQ(G::RetornaGraficoCruzamento(q, comTotal, 3), 0) << comTotal;
        EXPECT_TRUE(q.Eof()) << comTotal;
    }
}

// Every divisor is 0 here, and the shares must come back as zero instead of null or an error.
TEST_F(GraficosCruzamento, TotaisZeradosDaoZeroPorCento) {
    celula(QStringLiteral("A"), 1, QStringLiteral("Um"), 1, 0, 0);
    ASSERT_EQ(G::RetornaGraficoCruzamento(q, true, 3), 1);
    // Two passes cover category A and the total row; the loop header moves q on, so Eof is
    // expected right after it.
    for (int linha = 0; linha < 2; ++linha, q.Next()) {
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(texto(QStringLiteral("PercColuna0")), QStringLiteral("0,0%"));
        EXPECT_EQ(texto(QStringLiteral("PercLinha0")), QStringLiteral("0,0%"));
        EXPECT_DOUBLE_EQ(numero(QStringLiteral("PercTotal0")), 0);
        EXPECT_DOUBLE_EQ(numero(QStringLiteral("PercTotalColunaAux")), 0);
        EXPECT_EQ(texto(QStringLiteral("PercTotalColuna")), QStringLiteral("0,0%"));
        EXPECT_EQ(texto(QStringLiteral("PercTotalLinha")), QStringLiteral("0,0%"));
    }
    EXPECT_TRUE(q.Eof());
}

TEST_F(GraficosCruzamento, LegendaComApostrofoVoltaComoEstava) {
    // Column code 4 still comes back under suffix 0, because the suffix counts positions and not
    // codes.
    celula(QStringLiteral("A"), 1, QStringLiteral("Leitões d'água"), 4, 2, 2);
    ASSERT_EQ(G::RetornaGraficoCruzamento(q, false, 3), 1);
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(texto(QStringLiteral("nmTituloColuna0")), QStringLiteral("Leitões d'água"));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("quantidade0")), 2);
}

}  // namespace
