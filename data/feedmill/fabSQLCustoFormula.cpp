// The cost of every ration's or nucleus's formula at a date: each line valued at its
// component's unit cost, the rations' extra cost as a line of its own; one row per product or
// every line with its share of the product's cost (work table CustoRACAOCompleto).
#include "data/feedmill/fabSQLFirebird.h"

#include "core/db/TabelasTemp.h"
#include "core/sql/LiteralSQL.h"
#include "data/feedmill/fabSQLComum.h"

using namespace fabSQL;

// Appends up to three selects, joined by UNION ALL, to the text already in query, and neither
// clears nor runs it: the two callers below write the opening "from (" first and the closing ")"
// afterwards. The first select gives the ingredient lines; for rations a second adds the nucleus
// lines and a third the extra cost. The selects share the same eleven columns in the same order,
// and the insert in SelecionaCustoFormulaCompleto depends on that order.
void TfabSQLFirebird::MontaCustoFormula(TvdQuery& query, const QString& meses, const QDate& data, const QString& metodo, const QString& cdProduto,
                                        const QString& tipo, bool somenteAtivos, bool custoExtra) {
    // "N" in either case, with outer spaces ignored, means nuclei. Any other text, an empty one
    // included, is handled as rations.
    const bool racao = tipo.trimmed().toUpper() != QLatin1String("N");
    const QString k = racao ? QStringLiteral("Racao") : QStringLiteral("Nucleo");
    // The two formula tables name their quantity column differently; both come out as qtFormula,
    // so the wrappers need not know the kind.
    const QString qt = racao ? QStringLiteral("qtFormula") : QStringLiteral("qtIngrediente");
    const QString empresa = codigo(empresaAtual());
    // the cost procedures take the farm and the date as texts
    const QString empresaTexto = TextoSQL(empresa), dia = TextoSQL(data.toString(QStringLiteral("MM/dd/yyyy")));
    // The expression refers to the alias SPI, so each select that uses it must give its own cost
    // procedure exactly that alias.
    const QString u = RetornaCampoCustoUnitario(QStringLiteral("SPI"), metodo);
    const bool temProduto = codigoPositivo(cdProduto);
    // the product first, then the situation of its per-farm row
    const auto condicoes = [&](const QString& alias) {
        // Whichever condition comes first has to open the WHERE. Code 5 with active rows only
        // gives "WHERE R.cdRacao = 5 AND TR.flSituacao = 'A'"; active rows only gives "WHERE
        // TR.flSituacao = 'A'"; neither leaves the select unfiltered.
        QStringList c;
        if (temProduto) c << QStringLiteral("  WHERE R.cd") + (racao ? QStringLiteral("Racao") : k) + QStringLiteral(" = ") + codigo(cdProduto);
        if (somenteAtivos) c << (temProduto ? QStringLiteral("AND") : QStringLiteral("WHERE")) + QStringLiteral(" ") + alias + QStringLiteral(".flSituacao = 'A' ");
        return c;
    };
    QStringList& l = query.SQL();
    // With a formula weight of 1000 and 600 of an ingredient costing 2, vlPercqtFormula is 60,
    // vlTotal is 1.2 (cost per unit of weight) and vlFormula is 1200 (cost of the whole formula).
    // The six parentheses opened before the product table are closed one by each join, so adding
    // or removing a join means changing both ends.
    l << QStringLiteral("  SELECT R.cd") + k + QStringLiteral(" as cdRacao, R.nm") + k + QStringLiteral(" as nmRacao, R.cd") + k +
             QStringLiteral("|| ' - ' || R.nm") + k + QStringLiteral(" AS Racao, ")
      << QStringLiteral("    FR.") + qt + QStringLiteral(" as qtFormula, FR.") + qt + QStringLiteral("/CR.qtPesoTotal*100 AS vlPercqtFormula, CR.qtPesoTotal, ")
      << QStringLiteral("    'Ingrediente' as tipo, I.nmIngrediente as nome,") << QStringLiteral("     ") + u + QStringLiteral(" as vlCusto,")
      << QStringLiteral("   ((") + u + QStringLiteral(" * FR.") + qt + QStringLiteral(")/CR.qtPesoTotal) AS vlTotal,")
      << QStringLiteral("    (") + u + QStringLiteral(" * FR.") + qt + QStringLiteral(") AS vlFormula") << QStringLiteral("  FROM  ((((((efab") + k + QStringLiteral(" R")
      << QStringLiteral("    INNER JOIN efabTipo") + k + QStringLiteral(" TR ON TR.cdEmpresa = ") + empresa + QStringLiteral(" and TR.cd") + k +
             QStringLiteral(" = R.cd") + k + QStringLiteral(" )")
      << QStringLiteral("INNER JOIN (")
      << QStringLiteral("SELECT cd") + k + QStringLiteral(" , max(cdComposicao") + k + QStringLiteral(") as cdComposicao") + k +
             QStringLiteral(" FROM efabComposicao") + k + QStringLiteral(" AS Y")
      << QStringLiteral("WHERE Y.cdEmpresa = ") + empresa << QStringLiteral("and Y.dtComposicao <= ") + dia;
    // The outer WHERE filters by the same code; repeating it here keeps the grouping from running
    // over the compositions of other products.
    if (temProduto) l << QStringLiteral("and Y.cd") + k + QStringLiteral(" = ") + codigo(cdProduto);
    // C holds the highest composition number dated up to the given day, not the latest date. With
    // composition 7 of 1 March and 9 of 10 March, a cost at 5 March uses 7. The cost procedure
    // comes in by a left join, so an ingredient it returns nothing for keeps its line, with a null
    // cost.
    l << QStringLiteral("group by cd") + k + QStringLiteral(") as C ON C.CD") + k + QStringLiteral(" = R.CD") + k + QStringLiteral(")")
      << QStringLiteral("inner join efabComposicao") + k + QStringLiteral(" as CR on c.cdComposicao") + k + QStringLiteral(" = CR.cdComposicao") + k +
             QStringLiteral(")")
      << QStringLiteral("    INNER JOIN efabFormula") + k + QStringLiteral(" FR ON FR.cdComposicao") + k + QStringLiteral(" = C.cdComposicao") + k +
             QStringLiteral(")   ")
      << QStringLiteral("    INNER JOIN efabIngrediente I ON FR.cdIngrediente = I.cdIngrediente)")
      << QStringLiteral("   left  JOIN sp_custoIngrediente(FR.cdIngrediente, ") + empresaTexto + QStringLiteral(", ") + dia << QStringLiteral(") SPI")
      << QStringLiteral("               ON FR.cdIngrediente = SPI.s_cdIngrediente)");
    l << condicoes(QStringLiteral("TR"));
    // Nuclei end here: their lines are ingredients only, and custoExtra has no effect on them.
    if (!racao) return;
    // the nucleus lines come from the ration's current composition
    l << QStringLiteral("union all") << QStringLiteral("  SELECT R.cdRacao, R.nmRacao, R.cdRacao|| ' - ' || R.nmRacao AS Racao,")
      << QStringLiteral("    FR.qtFormula, FR.qtFormula/C.qtPesoTotal*100 AS vlPercqtFormula, C.qtPesoTotal,")
      << QStringLiteral("    'Núcleo' as tipo, I.nmnucleo as nome,") << QStringLiteral("     ") + u + QStringLiteral(" as vlCusto,")
      << QStringLiteral("   ((") + u + QStringLiteral(" * FR.qtFormula)/C.qtPesoTotal) AS vlTotal,")
      << QStringLiteral("    (") + u + QStringLiteral(" * FR.qtFormula) AS vlFormula") << QStringLiteral("  FROM  (((((efabRacao R")
      << QStringLiteral("    INNER JOIN efabTipoRacao TR ON TR.cdEmpresa = ") + empresa + QStringLiteral(" and TR.cdRacao = R.cdRacao )")
      << QStringLiteral("    INNER JOIN efabComposicaoRacao C ON C.cdEmpresa = ") + empresa +
             QStringLiteral(" and TR.cdComposicaoRacaoAtual = C.cdComposicaoRacao)")
      << QStringLiteral("    INNER JOIN efabFormulaRacao FR ON FR.cdComposicaoRacao = C.cdComposicaoRacao)")
      << QStringLiteral("    INNER JOIN efabnucleo I ON FR.cdnucleo = I.cdnucleo)")
      << QStringLiteral("    left JOIN sp_custonucleo(i.cdnucleo, ") + empresaTexto + QStringLiteral(", ") + dia << QStringLiteral(") SPI")
      << QStringLiteral("               ON FR.cdnucleo = SPI.s_cdnucleo)");
    l << condicoes(QStringLiteral("TR"));
    if (!custoExtra) return;
    const QString x = RetornaCampoCustoExtra(QStringLiteral("SPI"), metodo);
    // An empty text and the word NULL in any case both become an SQL NULL; other text goes in
    // quoted. The same value fills two arguments of the procedure.
    const QString mesesSQL = meses.trimmed().isEmpty() || meses.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0
                                 ? QStringLiteral("NULL")
                                 : TextoSQL(meses.trimmed());
    // The procedure is listed with a comma and no join condition, so each row it returns is paired
    // with each ration that passes the filter. Its value is already per unit of weight: it goes
    // unchanged into vlTotal and is multiplied by the formula weight only for vlFormula.
    l << QStringLiteral("union all") << QStringLiteral("   select R.cdRacao, R.nmRacao, R.cdRacao|| ' - ' || R.nmRacao AS Racao,")
      << QStringLiteral("    NULL as qtFormula, NULL as vlPercqtFormula, NULL as qtPesoTotal,") << QStringLiteral("    'Custo Extra' as tipo, '' as nome,")
      << QStringLiteral("     ") + x + QStringLiteral(" as vlCusto,") << QStringLiteral("    (") + x + QStringLiteral(" ) AS vlTotal,")
      << QStringLiteral("    (") + x + QStringLiteral(" * C.qtPesoTotal) AS vlFormula")
      << QStringLiteral("   FROM sp_CustosExtras(") + empresaTexto + QStringLiteral(", ") + dia + QStringLiteral(", ") + mesesSQL + QStringLiteral(", null, ") +
             mesesSQL + QStringLiteral(") SPI, ((efabracao R")
      << QStringLiteral("     INNER JOIN efabTipoRacao TR ON TR.cdEmpresa = ") + empresa + QStringLiteral(" and TR.cdRacao = R.cdRacao )")
      << QStringLiteral("     INNER JOIN efabComposicaoRacao C ON C.cdEmpresa = ") + empresa +
             QStringLiteral(" and TR.cdComposicaoRacaoAtual = C.cdComposicaoRacao)");
    l << condicoes(QStringLiteral("TR"));
}

// Wraps the lines in a grouping, so a product's cost is the sum of its vlTotal values. max() picks
// up the name and weight repeated on the lines and skips the null weight of the extra-cost line.
void TfabSQLFirebird::SelecionaCustoFormulaResumido(TvdQuery& query, const QString& meses, const QDate& data, const QString& metodo,
                                                    const QString& cdProduto, const QString& tipo, bool somenteAtivos, bool custoExtra) {
    query.Close();
    query.SQL() = QStringList{QStringLiteral("select cdRacao as codigo, max(nmRacao) as nome, max(qtPesoTotal) as qtPesoTotal, "),
                              QStringLiteral("sum(vlTotal) as vlCusto                FROM ( ")};
    MontaCustoFormula(query, meses, data, metodo, cdProduto, tipo, somenteAtivos, custoExtra);
    query.SQL() << QStringLiteral(")group by cdRacao  ") << QStringLiteral("order by cdRacao   ");
    query.Open();
}

// Works in three steps on the work table: insert the lines, compute each line's share, then leave
// query open on the result. The final select has no filter, so the table must hold this run's rows
// only; hence it is recreated first.
void TfabSQLFirebird::SelecionaCustoFormulaCompleto(TvdQuery& query, const QString& meses, const QDate& data, const QString& metodo,
                                                    const QString& cdProduto, const QString& tipo, bool somenteAtivos, bool custoExtra) {
    RecriaTabelaTemp(QStringLiteral("CustoRACAOCompleto"));
    const QString tabela = RetornaTabelaTemp(QStringLiteral("CustoRACAOCompleto"));
    query.Close();
    // The insert matches the inner columns by position. vlPercvlTotal is left out because it needs
    // the product's total, known only once the lines are stored.
    query.SQL() = QStringList{QStringLiteral("insert INTO ") + tabela + QStringLiteral(" ( cdRacao, nmRacao, Racao, qtFormula, "),
                              QStringLiteral("                    vlPercqtFormula, qtPesoTotal, tipo, nome, vlCusto, vlTotal, vlFormula)"),
                              QStringLiteral("select * from (")};
    MontaCustoFormula(query, meses, data, metodo, cdProduto, tipo, somenteAtivos, custoExtra);
    // Firebird puts nulls last in a descending order, so the extra-cost line, whose qtFormula is
    // null, follows the product's other lines.
    query.SQL() << QStringLiteral(")order by cdRacao,qtFormula desc");
    // The lines must be stored before the update, which sums them per product. Lines of 3, 1 and 0
    // give a divisor of 3 + 1 + 1 = 5 and shares of 60, 20 and 0; as each line adds a positive
    // amount, the divisor can't be zero.
    query.ExecSQL();
    // a line without a positive cost counts 1 in its product's total
    executa(query, {QStringLiteral("update ") + tabela + QStringLiteral(" aux set vlPercvlTotal = vlTotal * 100 /        "),
                    QStringLiteral("(select SUM(IIF(vlTotal > 0, vlTotal, 1)) from ") + tabela + QStringLiteral(" sub where sub.cdRacao = aux.cdRacao)  ")});
    abre(query, {QStringLiteral("select * from ") + tabela});
}
