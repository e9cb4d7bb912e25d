#pragma once
// The related table of the graph centre: a cross table DadosCruzamentos<n>, filled just before
// by a distribution that crosses two categories, read back as one row per row category and one
// group of columns per column category, with the row, column and grand totals and three kinds
// of percentage.
class TvdQuery;

class TmrSQLGraficosCruzamento {
public:
    // Opens Query on cross table NumeroTabela and returns the number k of column categories
    // found. Columns, the suffix i = 0..k-1 written behind each name, column groups in
    // ascending cdTituloColuna:
    //   tipo (0 a row category, 1 the total row), nmVariavel, ordemVariavel,
    //   nmTituloColuna<i>, quantidade<i>, TotalColuna<i>, TotalLinha, Total,
    //   PercColuna<i>, PercLinha<i> (texts "75,0%"), PercTotal<i> (number),
    //   PercTotalColunaAux (number), PercTotalColuna, PercTotalLinha (texts).
    // Rows in ordemVariavel order; with ComTotal a last row with the translated "Total" whose
    // cells are the column totals. A table without rows gives k = 0 and no row.
    static int RetornaGraficoCruzamento(TvdQuery& Query, bool ComTotal, int NumeroTabela);
};
