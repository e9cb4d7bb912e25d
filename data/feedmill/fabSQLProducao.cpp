// What production used up: the formula deductions of nucleus and ration productions per
// ingredient, nucleus and produced product, each valued at the balance cost of its own day.
// A deduction without a balance row for its day drops out (inner join on the balance table).
#include "data/feedmill/fabSQLFirebird.h"

#include "core/app/GlobaisGranja.h"
#include "core/sql/LiteralSQL.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLComum.h"

using namespace fabSQL;

namespace {

// The column comes back qualified with the alias SP, so a select that uses it has to join a
// balance table under exactly that alias. The cost method set in the configuration decides which
// cost column is read, and the builders pick it up anew on every call.
QString custoSaldo() { return TfabSQLFirebird::RetornaCampoCustoSaldo(QStringLiteral("SP"), ConfiguracaoFabrica.MetodoCusto); }

// The period, product and group filters shared by the builders below.
struct TFiltrosProducao {
    // The builders fill this struct by position: start, end, product code, group code, active
    // flag. The two dates and the two codes sit next to each other with the same type, so swapping
    // a pair, or reordering these fields, still compiles and silently filters on the wrong column.
    QDate inicio, fim;
    QString cdProduto, cdGrupo;
    bool somenteAtivos;

    // Appends one line per filter that is set and nothing for the others. Each line starts with
    // AND, so the caller must already have written a WHERE with at least one condition. The caller
    // names the columns, because the same filter falls on a different table alias in each select;
    // recuo is only the indentation put in front.
    void escreve(QStringList& l, const QString& data, const QString& produto, const QString& grupo, const QString& situacao,
                 const QString& recuo = {}) const {
        // Both ends of the period are inclusive. A missing date leaves that side open, so a start
        // without an end reads everything from that day on. The formatter is reached through the
        // global fabSQLFirebird because this struct is not a member of the class.
        if (dataInformada(inicio)) l << recuo + QStringLiteral("AND ") + data + QStringLiteral(" >= ") + fabSQLFirebird.getFormatedDate(inicio);
        if (dataInformada(fim)) l << recuo + QStringLiteral("AND ") + data + QStringLiteral(" <= ") + fabSQLFirebird.getFormatedDate(fim);
        if (codigoPositivo(cdProduto)) l << recuo + QStringLiteral("AND ") + produto + QStringLiteral(" = ") + codigo(cdProduto);
        if (codigoPositivo(cdGrupo)) l << recuo + QStringLiteral("AND ") + grupo + QStringLiteral(" = ") + codigo(cdGrupo);
        // When the situation column comes from a LEFT JOIN, this condition also removes the rows
        // that found no partner: their flSituacao is NULL, and NULL = 'A' is not true. The group
        // filter above acts the same way on a left-joined group table.
        if (somenteAtivos) l << recuo + QStringLiteral("AND ") + situacao + QStringLiteral(" = 'A'");
    }
};

}  // namespace

// Builds one select over two halves joined by UNION ALL: ingredients deducted by nucleus
// productions and ingredients deducted by ration productions. Layout A gives one row per
// ingredient and production without dates, R one row per ingredient over both halves, and the
// others one row per day, ingredient and production. The layout decides the outer columns, the
// inner columns, the grouping and the sorting, so a new layout has to be handled in all of those
// places.
void TfabSQLFirebird::SelecionaAbatimentoIngredientes(TvdQuery& query, const QString& cdIngrediente, const QDate& inicio, const QDate& fim,
                                                      const QString& cdGrupo, const QString& layout, bool somenteAtivos) {
    // Works on the same query object that later receives the report, so it has to come before the
    // select is opened in it.
    CalculaPendencias(query);
    const QString lay = layout.trimmed().toUpper();
    const bool agrupado = lay == QLatin1String("A"), resumido = lay == QLatin1String("R");
    const QString sp = custoSaldo();
    const TFiltrosProducao f{inicio, fim, cdIngrediente, cdGrupo, somenteAtivos};
    QStringList l;
    // The unit cost is worked out here from the summed value and quantity, which makes it an
    // average weighted by kilograms. For 10 kg at 2.00 and 30 kg at 4.00 it is 140 / 40 = 3.50,
    // not the plain mean of 3.00. The IIF returns 0 where the quantity is 0, so the division is
    // never reached with a zero divisor.
    if (agrupado)
        l << QStringLiteral("SELECT Trim(nmIngrediente) as nmIngrediente, Tipo, producao, qtIngrediente, vlCustoTotal,")
          << QStringLiteral("IIF(qtIngrediente>0, ABS( CAST( CAST(vlCustoTotal as NUMERIC(18,5)) / CAST(qtIngrediente as NUMERIC(18,5)) as "
                            "numeric (18,5)) ),0) as vlCustoAtual FROM (");
    else if (resumido)
        l << QStringLiteral("SELECT Trim(nmIngrediente) as nmIngrediente, SUM(qtIngrediente) as qtIngrediente, SUM(vlCustoTotal) as vlCustoTotal,")
          << QStringLiteral("IIF(sum(qtIngrediente)>0, CAST(ABS(sum(vlCustoTotal) /sum(qtIngrediente)) as numeric (18,5)),0) as vlCustoAtual FROM (");
    else
        l << QStringLiteral("SELECT dtLancamento, Trim(nmIngrediente) as nmIngrediente, Tipo, producao, qtIngrediente, vlCustoTotal,")
          << QStringLiteral("IIF(qtIngrediente>0, ABS( CAST( CAST(vlCustoTotal as NUMERIC(18,5)) / CAST(qtIngrediente as NUMERIC(18,5)) as "
                            "NUMERIC(18,5)) ),0) as vlCustoAtual FROM (");
    // the joins both parts share after their production entry
    const auto juncoes = [&] {
        // These joins refer to the entry only through LI, which both halves define, so the same
        // text fits after either production join. The balance row must match ingredient, farm and
        // day; leaving one of the three out would pair a deduction with several balance rows and
        // multiply its quantity. Group and type are left joins, so an ingredient without them
        // stays in the report unless a filter asks for them.
        l << QStringLiteral("INNER JOIN efabIngrediente AS I ON LI.cdIngrediente = I.cdIngrediente")
          << QStringLiteral("INNER join efabsaldoingrediente as SP on ((SP.cdIngrediente = LI.cdIngrediente) and (SP.cdEmpresa = LI.cdEmpresa) "
                            "and (SP.data = LI.dtLancamento))")
          << QStringLiteral("LEFT JOIN efabgrupoingrediente GI ON I.cdGrupoIngrediente = GI.cdGrupoIngrediente")
          << QStringLiteral("LEFT JOIN efabtipoingrediente TI ON TI.cdingrediente = I.cdIngrediente and TI.cdEmpresa = LI.cdEmpresa");
    };
    // deductions by nucleus production
    l << (agrupado || resumido ? QStringLiteral("SELECT I.nmIngrediente, ") : QStringLiteral("SELECT LI.dtLancamento, I.nmIngrediente, ")) +
             TextoSQL(QStringLiteral("Nucleo")) + QStringLiteral(" AS Tipo, ");
    // The summary layout has no production column, and the ration half repeats the same test. Both
    // halves of a UNION must have the same number of columns in the same order, so the two
    // conditions have to change together.
    if (!resumido) l << QStringLiteral("M.nmNucleo as producao, ");
    // ABS makes the quantity positive whatever sign the deduction is stored with. The value is
    // rounded per deduction before it is summed: 0.125 kg at 1.23457 is 0.15432125 and enters the
    // total as 0.15432.
    l << QStringLiteral("SUM(ABS(LI.qtIngrediente)) AS qtIngrediente,")
      << QStringLiteral("sum(round(ABS(LI.qtIngrediente)*") + sp + QStringLiteral(", 5)) as vlCustoTotal,")
      << QStringLiteral("SUM(") + sp + QStringLiteral(") AS vlCustoAtual, count(LI.cdLancamentoIngrediente) as qtLancamentos")
      << QStringLiteral("FROM efabLancamentoIngrediente AS LI INNER JOIN")
      << QStringLiteral("efabLancamentoNucleo AS LM ON LI.cdLancamentoNucleo = LM.cdLancamentoNucleo");
    // Has to follow the FROM with the production entry and precede the WHERE, as the lambda adds
    // only join lines to the list.
    juncoes();
    // The farm condition starts with a bare column name, so the alias and dot are put in front of
    // it. Several joined tables have a cdEmpresa column, and an unqualified one would be
    // ambiguous.
    l << QStringLiteral("LEFT JOIN efabNucleo AS M ON LM.cdNucleo = M.cdNucleo") << QStringLiteral("WHERE LI.flTipoLancamento = 'N'")
      << QStringLiteral("AND LM.") + FiltroEmpresa();
    f.escreve(l, QStringLiteral("LI.dtLancamento"), QStringLiteral("LI.cdIngrediente"), QStringLiteral("GI.cdgrupoingrediente"),
              QStringLiteral("TI.flSituacao"));
    // The grouping follows the columns chosen for this half: the date is grouped only where it is
    // selected, and the nucleus name is left out in the summary, where a row covers all nuclei
    // that used the ingredient.
    if (agrupado) l << QStringLiteral("GROUP BY I.nmIngrediente, M.nmNucleo");
    else if (resumido) l << QStringLiteral("GROUP BY I.nmIngrediente");
    else l << QStringLiteral("GROUP BY LI.dtLancamento, I.nmIngrediente, M.nmNucleo");
    // The names the outer select reads, such as producao and qtIngrediente, come from the first
    // half; the second half is matched to them by position.
    l << QStringLiteral("UNION ALL");
    // deductions by ration production
    l << (agrupado || resumido ? QStringLiteral("SELECT I.nmIngrediente, ") : QStringLiteral("SELECT LI.dtLancamento, I.nmIngrediente, ")) +
             TextoSQL(QStringLiteral("Ração")) + QStringLiteral(" AS Tipo, ");
    if (!resumido) l << QStringLiteral("R.nmRacao as producao, ");
    l << QStringLiteral("SUM(ABS(LI.qtIngrediente)) as qtIngrediente,")
      << QStringLiteral("sum(round(ABS(LI.qtIngrediente)*") + sp + QStringLiteral(" , 5)) as vlCustoTotal, SUM(") + sp +
             QStringLiteral(") AS vlCustoAtual,")
      << QStringLiteral("count(LI.cdLancamentoIngrediente) as qtLancamentos") << QStringLiteral("FROM efabLancamentoIngrediente AS LI")
      << QStringLiteral("INNER JOIN efabLancamentoRacao AS LR ON LI.cdLancamentoRacao = LR.cdLancamentoRacao");
    juncoes();
    // Type R marks the ingredients taken directly by a ration. Those that reached it inside a
    // nucleus were deducted under type N when the nucleus was produced, and are counted in the
    // first half.
    l << QStringLiteral("LEFT JOIN efabRacao AS R ON LR.cdRacao = R.cdRacao") << QStringLiteral("WHERE LI.flTipoLancamento = 'R'")
      << QStringLiteral("AND LR.") + FiltroEmpresa();
    f.escreve(l, QStringLiteral("LI.dtLancamento"), QStringLiteral("LI.cdIngrediente"), QStringLiteral("GI.cdgrupoingrediente"),
              QStringLiteral("TI.flSituacao"));
    if (agrupado) l << QStringLiteral("GROUP BY nmIngrediente, nmRacao");
    else if (resumido) l << QStringLiteral("GROUP BY nmIngrediente");
    else l << QStringLiteral("GROUP BY LI.dtLancamento, nmIngrediente, R.nmRacao");
    if (lay == QLatin1String("I")) l << QStringLiteral(") ORDER BY Trim(nmIngrediente), dtLancamento, producao");
    else if (agrupado) l << QStringLiteral(") ORDER BY Trim(nmIngrediente), producao");
    else if (resumido) l << QStringLiteral(") GROUP BY nmIngrediente ORDER BY Trim(nmIngrediente)");
    else l << QStringLiteral(") ORDER BY dtLancamento Desc, Trim(nmIngrediente), producao");
    abre(query, l);
}

// The produced quantity is not read from the production entry but added up from its ingredient
// deductions. A production that used 60 kg at 1.50 and 40 kg at 2.00 counts as 100 kg worth
// 170.00. As the deductions, the balance and the farm's nucleus type are inner joins, whatever
// lacks one of them adds neither quantity nor value.
void TfabSQLFirebird::SelecionaProducaoNucleoAgrupada(TvdQuery& query, const QString& cdNucleo, const QDate& inicio, const QDate& fim,
                                                      const QString& cdGrupo, bool somenteAtivos) {
    CalculaPendencias(query);
    // Type P selects the entries that record a nucleus being produced. The same table also holds
    // type R entries, the nuclei used up by rations, which SelecionaAbatimentoNucleos reads.
    QStringList l{QStringLiteral("SELECT M.nmNucleo, GR.nmGrupoRacao, sum(ABS(LI.qtIngrediente)) as qtNucleo,"),
                  QStringLiteral("SUM(") + custoSaldo() + QStringLiteral(" * ABS(LI.qtIngrediente)) AS vlCustoTotal"),
                  QStringLiteral("FROM "),
                  QStringLiteral("efabLancamentoNucleo AS LM"),
                  QStringLiteral("INNER JOIN efabLancamentoIngrediente AS LI ON LM.cdLancamentoNucleo = LI.cdLancamentoNucleo"),
                  QStringLiteral("INNER JOIN efabNucleo AS M ON LM.cdNucleo = M.cdNucleo"),
                  QStringLiteral("INNER JOIN efabGrupoRacao GR ON M.cdGrupoRacao = Gr.cdGrupoRacao "),
                  QStringLiteral("INNER JOIN efabtiponucleo TN ON TN.cdnucleo = M.cdnucleo and TN.cdEmpresa = LM.cdEmpresa"),
                  QStringLiteral("LEFT JOIN evdNota AS N ON LM.cdNota = N.cdNota"),
                  QStringLiteral("LEFT JOIN evdEntidade E ON LM.cdEntidade = E.cdEntidade"),
                  QStringLiteral("INNER JOIN efabsaldoingrediente AS sp ON (sp.cdIngrediente = Li.cdIngrediente AND sp.data = Li.dtLancamento "
                                 "and sp.cdEMpresa = Li.cdEmpresa)"),
                  QStringLiteral("WHERE LM.") + FiltroEmpresa(),
                  QStringLiteral("AND LM.flTipoLancamento = 'P' ")};
    // The product filter tests the produced nucleus and the group filter its ration group, whereas
    // in SelecionaAbatimentoIngredientes the same two fields hold an ingredient and an ingredient
    // group.
    TFiltrosProducao{inicio, fim, cdNucleo, cdGrupo, somenteAtivos}.escreve(l, QStringLiteral("LM.dtLancamento"), QStringLiteral("LM.cdNucleo"),
                                                                            QStringLiteral("GR.cdGrupoRacao"), QStringLiteral("TN.flSituacao"));
    l << QStringLiteral("GROUP BY M.nmNucleo, GR.nmGrupoRacao");
    abre(query, l);
}

// The same productions as in SelecionaProducaoNucleoAgrupada, split by ingredient: a group is now
// nucleus, ration group and ingredient, so the quantities of one nucleus add up to its row in the
// grouped listing. That holds only while both keep the same joins and filters.
void TfabSQLFirebird::SelecionaProducaoNucleoIngredientes(TvdQuery& query, const QString& cdNucleo, const QDate& inicio, const QDate& fim,
                                                          const QString& cdGrupo, bool somenteAtivos) {
    CalculaPendencias(query);
    const QString sp = custoSaldo();
    // Quantity and value use ABS, while the unit cost divides two signed sums. With deductions
    // stored as -10 kg at 2.00 and -30 kg at 4.00 it is -140 / -40 = 3.50, so the sign cancels out
    // and the result is still the weighted average.
    QStringList l{QStringLiteral("SELECT M.nmNucleo, GR.nmGrupoRacao, I.nmIngrediente, "),
                  QStringLiteral("sum(ABS(LI.qtIngrediente)) as qtIngrediente,"),
                  QStringLiteral("sum(ABS(LI.qtIngrediente)*") + sp + QStringLiteral(") as vlIngrediente,"),
                  // deductions of 0 kg must not make the division fail
                  QStringLiteral("IIF(sum(LI.qtIngrediente) = 0, 0, (sum(LI.qtIngrediente* ") + sp +
                      QStringLiteral(")/sum(LI.qtIngrediente))) as vlCustoAtual"),
                  QStringLiteral("FROM efabLancamentoNucleo AS LM "),
                  QStringLiteral("  INNER JOIN efabNucleo M ON LM.cdNucleo = M.cdNucleo"),
                  QStringLiteral("  INNER JOIN efabGrupoRacao GR ON M.cdGrupoRacao = GR.cdGrupoRacao"),
                  QStringLiteral("  INNER JOIN efabTipoNucleo TN ON TN.cdnucleo = M.cdNucleo and TN.cdEmpresa = LM.cdEmpresa"),
                  QStringLiteral("  INNER JOIN efabLancamentoIngrediente AS LI ON LI.cdLancamentoNucleo = LM.cdLancamentoNucleo"),
                  QStringLiteral("  INNER JOIN efabIngrediente AS I  ON LI.cdIngrediente = I.cdIngrediente"),
                  QStringLiteral("  INNER JOIN efabsaldoingrediente AS sp ON (sp.cdIngrediente = Li.cdIngrediente AND sp.data = Li.dtLancamento "
                                 "and sp.cdEMpresa = Li.cdEmpresa)"),
                  QStringLiteral("WHERE LM.") + FiltroEmpresa(),
                  QStringLiteral("AND LM.flTipoLancamento = 'P' ")};
    TFiltrosProducao{inicio, fim, cdNucleo, cdGrupo, somenteAtivos}.escreve(l, QStringLiteral("LM.dtLancamento"), QStringLiteral("LM.cdNucleo"),
                                                                            QStringLiteral("GR.cdGrupoRacao"), QStringLiteral("TN.flSituacao"));
    // Within a nucleus the ingredients run from the smallest quantity to the largest.
    l << QStringLiteral("GROUP BY M.nmNucleo, GR.nmGrupoRacao, I.nmIngrediente") << QStringLiteral("ORDER BY M.nmNucleo, qtIngrediente");
    abre(query, l);
}

// Lists how much of each nucleus the rations took. It carries quantities only and joins no balance
// table, so unlike in the valued listings a deduction without a balance row for its day stays in.
// Layout A adds up the whole period, M sorts by nucleus before day, and anything else puts the
// newest day first.
void TfabSQLFirebird::SelecionaAbatimentoNucleos(TvdQuery& query, const QString& cdNucleo, const QDate& inicio, const QDate& fim,
                                                 const QString& cdGrupo, const QString& layout, bool somenteAtivos) {
    const QString lay = layout.trimmed().toUpper();
    const bool agrupado = lay == QLatin1String("A");
    // The join chain is nested: each of the five opening brackets after FROM is closed at the end
    // of one join line below. A join added to or taken from the chain needs its bracket changed
    // here as well.
    QStringList l{agrupado ? QStringLiteral("SELECT M.nmNucleo,") : QStringLiteral("SELECT LM.dtLancamento, M.nmNucleo,"),
                  QStringLiteral("R.nmRacao, SUM(ABS(LM.qtNucleo)) as qtNucleo"),
                  QStringLiteral("FROM (((((efabLancamentoNucleo AS LM INNER JOIN"),
                  QStringLiteral("efabLancamentoRacao AS LR ON LM.cdLancamentoRacao = LR.cdLancamentoRacao)"),
                  QStringLiteral("LEFT JOIN efabNucleo AS M ON LM.cdNucleo = M.cdNucleo)"),
                  QStringLiteral("LEFT JOIN efabtiponucleo TN ON TN.cdnucleo = M.cdnucleo and tn.cdEmpresa = Lm.cdEmpresa)"),
                  QStringLiteral("left join efabGrupoRacao GR ON GR.cdgrupoRacao = M.cdgrupoRacao)"),
                  QStringLiteral("LEFT JOIN efabRacao AS R ON LR.cdRacao = R.cdRacao)"),
                  QStringLiteral("WHERE LM.flTipoLancamento = 'R'"),
                  QStringLiteral("AND lm.") + FiltroEmpresa()};
    TFiltrosProducao{inicio, fim, cdNucleo, cdGrupo, somenteAtivos}.escreve(l, QStringLiteral("LM.dtLancamento"), QStringLiteral("LM.cdNucleo"),
                                                                            QStringLiteral("GR.cdgrupoRacao"), QStringLiteral("TN.flSituacao"));
    // The grouped layout selects no date, so it can neither group nor sort by one.
    if (agrupado) l << QStringLiteral("GROUP BY M.nmNucleo, R.nmRacao") << QStringLiteral("ORDER BY M.nmNucleo, R.nmRacao");
    else {
        l << QStringLiteral("GROUP BY LM.dtLancamento, M.nmNucleo, R.nmRacao");
        if (lay == QLatin1String("M")) l << QStringLiteral("ORDER BY M.nmNucleo, LM.dtLancamento, R.nmRacao");
        else l << QStringLiteral("ORDER BY LM.dtLancamento Desc, M.nmNucleo, R.nmRacao");
    }
    abre(query, l);
}

// Writes the inner select that both ration production listings wrap: one row per ration production
// with its quantity, value and cost per kilogram. It only appends to the text in the query,
// without clearing or opening it. The caller must first write a head that ends in an open FROM
// bracket, and afterwards close the bracket and give it an alias.
void TfabSQLFirebird::MontaProducaoRacaoCusto(TvdQuery& query, const QString& cdRacao, const QDate& inicio, const QDate& fim,
                                              const QString& cdGrupo, bool somenteAtivos) {
    const QString sp = custoSaldo();
    const TFiltrosProducao f{inicio, fim, cdRacao, cdGrupo, somenteAtivos};
    // A reference to the query's own list, so the lines land behind the head the caller wrote. A
    // copy would be thrown away on return.
    QStringList& l = query.SQL();
    // The quantity is the sum of everything the production consumed, ingredients and nuclei
    // together. With 900 kg of ingredients at 1.00 and 100 kg of nucleus at 3.00 the row shows
    // 1000 kg, a total of 1200.00 and 1.20 per kilogram. The plain columns have to match the GROUP
    // BY at the end.
    l << QStringLiteral("SELECT") << QStringLiteral("  X.cdLancamentoRacao,") << QStringLiteral("  X.dtLancamento,")
      << QStringLiteral("  X.cdComposicaoRacao,") << QStringLiteral("  X.flGeradoAutomatico,") << QStringLiteral("  X.cdRacao,")
      << QStringLiteral("  X.nmRacao,") << QStringLiteral("  X.nmGrupoRacao,") << QStringLiteral("  X.cdLoteProducao,")
      << QStringLiteral(" SUM(X.qtRacao) AS qtRacao,") << QStringLiteral(" SUM(X.vlCustoTotal) AS vlCustoProducao,")
      // a production whose deductions add up to 0 costs 0 per kilogram instead of failing the whole report
      << QStringLiteral("IIF(sum(X.qtRacao) = 0, 0, round(SUM(X.vlCustoTotal) / sum(X.qtRacao),5)) as vlCustoAtual,")
      << QStringLiteral("round(SUM(X.vlCustoTotal), 5) as vlCustoTotal") << QStringLiteral("FROM (");
    // one deduction kind: its item, quantity and balance joins
    const auto parte = [&](const QString& item, const QString& quantidade, const QStringList& juncoes) {
        // Yields one row per deduction, not yet summed. The joins passed in must define the
        // aliases that item and quantidade use, and must bring in the balance table as sp, because
        // the cost column refers to it.
        l << QStringLiteral("SELECT ") << QStringLiteral("  LR.cdLancamentoRacao,") << QStringLiteral("  LR.dtLancamento,")
          << QStringLiteral("  ") + item + QStringLiteral(" as cdItem,") << QStringLiteral("  LR.cdComposicaoRacao,")
          << QStringLiteral("  LR.flGeradoAutomatico,") << QStringLiteral("  R.cdRacao,") << QStringLiteral("  R.nmRacao,")
          << QStringLiteral("  GR.nmGrupoRacao,") << QStringLiteral("  LR.cdLoteProducao,")
          << QStringLiteral("  ABS(") + quantidade + QStringLiteral(") as qtRacao,")
          << QStringLiteral("  round(ABS(") + quantidade + QStringLiteral(")* ") + sp + QStringLiteral(", 5) as vlCustoTotal")
          << QStringLiteral("FROM efabLancamentoRacao AS LR") << QStringLiteral("  INNER JOIN efabRacao R ON LR.cdRacao = R.cdRacao")
          << QStringLiteral("  INNER JOIN efabGrupoRacao GR ON R.cdGrupoRacao = GR.cdGrupoRacao")
          << QStringLiteral("  INNER JOIN efabtiporacao TR ON R.cdracao = TR.cdracao and TR.cdEmpresa = LR.cdEmpresa") << juncoes
          << QStringLiteral("WHERE LR.") + FiltroEmpresa() << QStringLiteral("  AND LR.flTipoLancamento = 'P'");
        // The filters are repeated inside each half, where the aliases LR, GR and TR exist;
        // outside the bracket only the columns of X can be seen.
        f.escreve(l, QStringLiteral("LR.dtLancamento"), QStringLiteral("LR.cdRacao"), QStringLiteral("GR.cdGrupoRacao"), QStringLiteral("TR.flSituacao"),
                  QStringLiteral("  "));
        // Keeps only rations whose type row at the producing farm has entry kind P.
        // InsereProdutoOutrasEmpresas creates that row with C, so a ration stays out of these
        // listings at such a farm while the value is C.
        l << QStringLiteral("  AND TR.flTipoEntrada = 'P'");
    };
    parte(QStringLiteral("I.cdingrediente"), QStringLiteral("LI.qtIngrediente"),
          {QStringLiteral("  INNER JOIN efabLancamentoIngrediente AS LI ON LI.cdLancamentoRacao = LR.cdLancamentoRacao"),
           QStringLiteral("  INNER JOIN efabIngrediente AS I ON LI.cdIngrediente = I.cdIngrediente"),
           QStringLiteral("  INNER JOIN efabsaldoingrediente AS sp ON (sp.cdIngrediente = Li.cdIngrediente AND sp.data = Li.dtLancamento "
                          "and sp.cdEMpresa = Li.cdEmpresa)")});
    // ALL is essential, because the halves deliver single deductions. An ingredient and a nucleus
    // that share code 5, quantity and cost give two identical rows, and a plain UNION would drop
    // one of them together with its kilograms.
    l << QStringLiteral("UNION ALL");
    // A nucleus is valued at its own balance cost from efabsaldonucleo, not through the
    // ingredients it was made of. Those were deducted when the nucleus was produced, so they do
    // not appear in this ration's rows.
    parte(QStringLiteral("M.cdNucleo"), QStringLiteral("LM.qtNucleo"),
          {QStringLiteral("  INNER JOIN efabLancamentoNucleo AS LM ON LM.cdLancamentoRacao = LR.cdLancamentoRacao"),
           QStringLiteral("  INNER JOIN efabNucleo AS M ON LM.cdNucleo = M.cdNucleo"),
           QStringLiteral("  INNER JOIN efabsaldonucleo AS sp ON (sp.cdnucleo = LM.cdnucleo AND sp.data = LM.dtLancamento and sp.cdEMpresa = "
                          "LM.cdEmpresa)")});
    l << QStringLiteral(") as X") << QStringLiteral("GROUP BY X.cdLancamentoRacao,") << QStringLiteral("  X.dtLancamento,")
      << QStringLiteral("  X.cdComposicaoRacao,") << QStringLiteral("  X.flGeradoAutomatico,") << QStringLiteral("  X.cdRacao,")
      << QStringLiteral("  X.nmRacao,") << QStringLiteral("  X.nmGrupoRacao,") << QStringLiteral("  X.cdLoteProducao");
}

// Wraps the rows of MontaProducaoRacaoCusto to sort them and to offer the unit cost a second time
// under the name vlCusto. Order R sorts by ration name and then day; any other value, including an
// empty one, shows the newest production first. The last parameter has no effect.
void TfabSQLFirebird::SelecionaProducaoRacao(TvdQuery& query, const QString& cdRacao, const QDate& inicio, const QDate& fim,
                                             const QString& cdGrupo, const QString& ordem, bool somenteAtivos, bool /*naoLido*/) {
    CalculaPendencias(query);
    query.Close();
    // Assigning a new list discards the earlier text of the query, which is needed because the
    // next call only appends. The head must end with the open bracket that the lines after that
    // call close.
    query.SQL() = QStringList{QStringLiteral("SELECT  Y.*,"), QStringLiteral("vlCustoAtual as vlCusto FROM(")};
    MontaProducaoRacaoCusto(query, cdRacao, inicio, fim, cdGrupo, somenteAtivos);
    query.SQL() << QStringLiteral(") AS Y")
                << (ordem.trimmed().toUpper() == QLatin1String("R") ? QStringLiteral("ORDER BY Y.nmRacao, Y.dtLancamento")
                                                                     : QStringLiteral("ORDER BY Y.dtLancamento DESC, Y.nmRacao"));
    query.Open();
}

// Adds the productions of the period up to one row per ration and ration group. The values summed
// were already rounded to five decimals per production, so the total agrees with the sum of the
// rows of SelecionaProducaoRacao for the same filters.
void TfabSQLFirebird::SelecionaProducaoRacaoAgrupada(TvdQuery& query, const QString& cdRacao, const QDate& inicio, const QDate& fim,
                                                     const QString& cdGrupo, bool somenteAtivos) {
    CalculaPendencias(query);
    query.Close();
    query.SQL() = QStringList{QStringLiteral("SELECT"), QStringLiteral("  Y.nmRacao,"), QStringLiteral("  Y.nmGrupoRacao,"),
                              QStringLiteral("  SUM(Y.qtRacao) AS qtRacao,"), QStringLiteral("  SUM(Y.vlCustoTotal) AS vlCustoTotal"),
                              QStringLiteral("FROM (")};
    MontaProducaoRacaoCusto(query, cdRacao, inicio, fim, cdGrupo, somenteAtivos);
    query.SQL() << QStringLiteral(") AS Y") << QStringLiteral("GROUP BY ") << QStringLiteral("  Y.nmRacao,") << QStringLiteral("  Y.nmGrupoRacao");
    query.Open();
}

// Breaks the rations of the period down into what they consumed, one row per ration and ingredient
// or nucleus. Both halves share their head and conditions through the two lambdas and differ only
// in the deduction table, the item name and the balance table.
void TfabSQLFirebird::SelecionaProducaoRacaoIngredientes(TvdQuery& query, const QString& cdRacao, const QDate& inicio, const QDate& fim,
                                                         const QString& cdGrupo, bool somenteAtivos) {
    CalculaPendencias(query);
    const QString sp = custoSaldo();
    const TFiltrosProducao f{inicio, fim, cdRacao, cdGrupo, somenteAtivos};
    // The inner total is summed with the sign of the stored deduction and turned positive only
    // here: -10 kg at 2.00 arrives as -20.00 and is shown as 20.00. The group is appended to the
    // ration name in brackets, so rations of the same name in different groups can be told apart.
    QStringList l{QStringLiteral("SELECT nome, Tipo, qtFormula, vlFormula, vlCustoAtual, abs(vlCustoTotal) as vlCustoTotal,"),
                  QStringLiteral(" nmRacao || ' (' || nmGrupoRacao || ')' as nmRacao"), QStringLiteral(" FROM (")};
    // Stops before the deduction joins, which each half adds itself. The order has to be this
    // head, the half's own joins, then the conditions, or the statement is not valid SQL.
    const auto cabeca = [&] {
        l << QStringLiteral("FROM efabLancamentoRacao AS LR ") << QStringLiteral("  INNER JOIN efabRacao R ON LR.cdRacao = R.cdRacao")
          << QStringLiteral("  INNER JOIN efabGrupoRacao GR ON R.cdGrupoRacao = GR.cdGrupoRacao")
          << QStringLiteral("  INNER JOIN efabtiporacao TR ON R.cdracao = TR.cdracao and TR.cdEmpresa = LR.cdEmpresa");
    };
    const auto condicoes = [&] {
        l << QStringLiteral("WHERE LR.") + FiltroEmpresa() << QStringLiteral("AND LR.flTipoLancamento = 'P' ");
        f.escreve(l, QStringLiteral("LR.dtLancamento"), QStringLiteral("LR.cdRacao"), QStringLiteral("GR.cdGrupoRacao"), QStringLiteral("TR.flSituacao"));
        l << QStringLiteral(" AND TR.flTipoEntrada = 'P'");
    };
    // vlFormula adds the unrounded products, while vlCustoTotal rounds each deduction first. Two
    // deductions of 0.125 kg at 1.23457 give 0.3086425 in the former and 0.30864 in the latter, so
    // the two columns may differ slightly.
    l << QStringLiteral("SELECT R.nmRacao, GR.nmGrupoRacao, I.nmIngrediente as nome, 'Ingrediente' as Tipo, ")
      << QStringLiteral("SUM(ABS(LI.qtIngrediente)) as qtFormula,") << QStringLiteral("SUM(ABS(LI.qtIngrediente)*") + sp + QStringLiteral(") as vlFormula,")
      << QStringLiteral("IIF(sum(LI.qtIngrediente)=0,0,( cast( SUM( cast(LI.qtIngrediente as numeric(18,5)) * cast(") + sp +
             QStringLiteral(" as numeric(18,5))) as numeric(18,5)) / cast(sum(LI.qtIngrediente) as numeric(18,5)) ))  as vlCustoAtual,")
      << QStringLiteral("sum(round(LI.qtIngrediente * ") + sp + QStringLiteral(", 5)) as vlCustoTotal");
    cabeca();
    l << QStringLiteral("  INNER JOIN efabLancamentoIngrediente AS LI ON LI.cdLancamentoRacao = LR.cdLancamentoRacao")
      << QStringLiteral("  INNER JOIN efabIngrediente AS I  ON LI.cdIngrediente = I.cdIngrediente")
      << QStringLiteral("  INNER JOIN efabsaldoingrediente AS sp ON (sp.cdIngrediente = Li.cdIngrediente AND sp.data = Li.dtLancamento "
                        "and sp.cdEMpresa = Li.cdEmpresa)");
    condicoes();
    // The nucleus half must deliver the same columns in the same order as the ingredient half. The
    // literal in Tipo keeps an ingredient and a nucleus of the same name apart.
    l << QStringLiteral("GROUP BY R.nmRacao, GR.nmGrupoRacao, I.nmIngrediente") << QStringLiteral("  UNION ALL ")
      << QStringLiteral("SELECT DISTINCT R.nmRacao, GR.nmGrupoRacao, M.nmNucleo as nome, 'Nucleo' as Tipo, ")
      << QStringLiteral("sum(ABS(LM.qtNucleo)) as qtFormula,") << QStringLiteral("sum(ABS(LM.qtNucleo)* ") + sp + QStringLiteral(") as vlFormula,")
      << QStringLiteral("IIF(sum(LM.qtNucleo)=0,0,( cast( sum( cast( LM.qtNucleo as numeric(18,5) ) * cast(") + sp +
             QStringLiteral(" as numeric(18,5))) as numeric(18,5)) / cast(sum(LM.qtNucleo) as numeric(18,5)) )) as vlCustoAtual,")
      << QStringLiteral("sum(round(LM.qtNucleo * ") + sp + QStringLiteral(", 5)) as vlCustoTotal");
    cabeca();
    l << QStringLiteral("  INNER JOIN efabLancamentoNucleo AS LM ON LM.cdLancamentoRacao = LR.cdLancamentoRacao")
      << QStringLiteral("  INNER JOIN efabNucleo AS M ON LM.cdNucleo = M.cdNucleo")
      << QStringLiteral("  INNER JOIN efabsaldonucleo AS sp ON (sp.cdnucleo = LM.cdnucleo AND sp.data = LM.dtLancamento and sp.cdEMpresa = "
                        "LM.cdEmpresa)");
    condicoes();
    // Sorting after the union mixes ingredients and nuclei by name within each ration.
    l << QStringLiteral("GROUP BY R.nmRacao, GR.nmGrupoRacao, M.nmNucleo") << QStringLiteral(") ORDER BY nmRacao, nome");
    abre(query, l);
}
