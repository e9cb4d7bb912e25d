// The related table of a cross table (see mrSQLGraficosCruzamento.h).
#include "data/reports/mrSQLGraficosCruzamento.h"
#include "core/sql/RotuloSQL.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/ConvencoesSQL.h"

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }

const QString kMascara = QStringLiteral("#,#0.0");

// x / IIF(d > 0, d, 1) with x in double precision: a total of 0 gives 0 %, never a division error.
QString razao(const QString& x, const QString& d) {
    // A NULL or negative d also ends up with the divisor 1, because the test is then not true.
    // Converting x before the division keeps the fraction: with integers, 1 / 3 would give 0.
    return s().GetSQLFloat(x) + QStringLiteral(" / IIF(") + d + QStringLiteral(" > 0, ") + d + QStringLiteral(", 1)");
}
// The ratio as text with one decimal and "%".
QString percentualTexto(const QString& x, const QString& d) {
    return s().GetSQLFormatFloat(razao(x, d), kMascara) + s().GetSQLConcat() + QStringLiteral("'%'");
}

// The six expressions of every column, each kind collected over all columns in order.
struct TColunas {
    // Entry n of each list belongs to column n. The first three lists go into the inner SELECT;
    // the percentages go into the outer one, since they use the aliases the inner one defines.
    QStringList titulos, celulas, totais, percColuna, percLinha, percTotal;
};

}  // namespace

// Works in two passes on the same Query: the first reads the distinct columns and builds their
// expressions, the second opens the cross table with one set of fields per column. Returns the
// number of columns, so the caller can address quantidade0 up to quantidade(k-1); Query stays open
// on the result.
int TmrSQLGraficosCruzamento::RetornaGraficoCruzamento(TvdQuery& Query, bool ComTotal, int NumeroTabela) {
    if (NumeroTabela < 0) throw EvdErro(QStringLiteral("Número de tabela de cruzamento inválido: %1.").arg(NumeroTabela));
    const QString tabela = RetornaTabelaTemp(ConvencoesGraficos::NomeTabelaCruzamento(NumeroTabela));

    // The cells below filter by the key alone, so each key needs a single title: a key stored with
    // two titles would give two columns with the same figures.
    ConvencoesSQL::Abre(Query, QStringLiteral("SELECT cdTituloColuna, nmTituloColuna FROM ") + tabela +
                                   QStringLiteral("\nGROUP BY cdTituloColuna, nmTituloColuna\nORDER BY cdTituloColuna"));
    TColunas c;
    int k = 0;
    // The field suffix is the position in key order, not the key: keys 3 and 7 become columns 0
    // and 1.
    for (; !Query.Eof(); Query.Next(), ++k) {
        const QString i = QString::number(k);
        const QString titulo = Query.Fields(1).AsString().trimmed();
        // The key is an integer column: written back as a number (or IS NULL), never as raw text.
        const QString chave = Query.Fields(0).IsNull() ? QString() : QString::number(Query.Fields(0).AsInteger());
        const QString igual = chave.isEmpty() ? QStringLiteral(" IS NULL") : QStringLiteral(" = ") + chave;
        const QString celula = QStringLiteral("quantidade") + i, total = QStringLiteral("TotalColuna") + i;
        // The caption goes through the quoting helper: an apostrophe is doubled, not lost.
        c.titulos << TextoSQL(titulo) + QStringLiteral(" AS nmTituloColuna") + i;
        // Rows of other columns add 0, so a line without entries in this column shows 0.
        c.celulas << QStringLiteral("SUM(IIF(A.cdTituloColuna") + igual + QStringLiteral(", A.Quantidade, 0)) AS ") + celula;
        // Sums the column over the whole table, whatever the line, so each line carries the same
        // divisor.
        c.totais << QStringLiteral("(SELECT SUM(A1.Quantidade) FROM ") + tabela + QStringLiteral(" A1 WHERE A1.cdTituloColuna") + igual +
                        QStringLiteral(") AS ") + total;
        // A cell of 5 in a column totalling 20 gives 100 * 5 / 20 = 25 %.
        c.percColuna << percentualTexto(QStringLiteral("100 * ") + celula, total) + QStringLiteral(" AS PercColuna") + i;
        c.percLinha << percentualTexto(QStringLiteral("100 * ") + celula, QStringLiteral("TotalLinha")) + QStringLiteral(" AS PercLinha") + i;
        c.percTotal << QStringLiteral("(") + razao(celula, QStringLiteral("Total")) + QStringLiteral(") * 100 AS PercTotal") + i;
    }
    Query.Close();

    const QStringList totaisLinha{
        QStringLiteral("(") + razao(QStringLiteral("TotalLinha"), QStringLiteral("Total")) + QStringLiteral(") * 100 AS PercTotalColunaAux"),
        percentualTexto(QStringLiteral("TotalLinha * 100"), QStringLiteral("Total")) + QStringLiteral(" AS PercTotalColuna"),
        percentualTexto(QStringLiteral("TotalLinha * 100"), QStringLiteral("TotalLinha")) + QStringLiteral(" AS PercTotalLinha")};
    auto bloco = [&](int tipo) {
        const QString sub = QStringLiteral("Sub") + QString::number(tipo);
        QStringList externas{sub + QStringLiteral(".*")};
        externas << c.percColuna << c.percLinha << c.percTotal << totaisLinha;
        QStringList internas;
        if (tipo == 0) internas << QStringLiteral("0 AS tipo, A.nmVariavel, A.ordemVariavel");
        else internas << QStringLiteral("1 AS tipo, ") + RotuloSQL(Traduz(QStringLiteral("Total"))) + QStringLiteral(" AS nmVariavel, NULL AS ordemVariavel");
        // Total is read from the table and grouped on, so it must be equal in all rows; differing
        // values would split a line.
        internas << c.titulos << c.celulas << c.totais << QStringLiteral("SUM(A.Quantidade) AS TotalLinha, A.Total");
        return QStringList{QStringLiteral("SELECT ") + externas.join(QStringLiteral(",\n  ")),
                           QStringLiteral("FROM (SELECT ") + internas.join(QStringLiteral(",\n    ")),
                           QStringLiteral("  FROM ") + tabela + QStringLiteral(" A"),
                           tipo == 0 ? QStringLiteral("  GROUP BY A.nmVariavel, A.ordemVariavel, A.Total) ") + sub
                                     : QStringLiteral("  GROUP BY A.Total) ") + sub};
    };
    QStringList l{QStringLiteral("SELECT * FROM (")};
    l << bloco(0);
    // Both blocks list the same fields in the same order, as UNION requires, and the differing
    // tipo keeps the total line from merging with a detail line.
    if (ComTotal) l << QStringLiteral("UNION") << bloco(1);
    l << QStringLiteral(") T") << QStringLiteral("ORDER BY tipo, ordemVariavel");
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
    // Zero for an empty table; the statement is still valid then and returns no rows.
    return k;
}
