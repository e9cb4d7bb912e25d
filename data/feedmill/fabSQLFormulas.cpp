// Where an ingredient or a nucleus is used, the formulas of nuclei and rations as in force at a
// date, and the history of the compositions of a period with today's costs.
#include "data/feedmill/fabSQLFirebird.h"

#include "core/app/GlobaisGranja.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "data/feedmill/fabSQLComum.h"

using namespace fabSQL;

namespace {

// The loop over the active rations whose current composition uses the product `coluna`.
QStringList lacoRacoes(const QString& empresa, const QString& coluna, const QString& quantidade) {
    // These lines are a fragment of a block, not a whole statement. The caller's block has to
    // declare vcdI, cdNouR, nmNouR, dtComposicao, qtPesoTotal, percFormula and the variable named
    // by `quantidade`, and to fill vcdI before the loop runs. `coluna` decides whether the formula
    // rows are matched by ingredient or by nucleus. The percentage is the product's share of the
    // composition's total weight: 25 in a total of 1000 gives 2.5. The suspend returns one row for
    // each pass of the loop.
    return {QStringLiteral("     for select distinct R.cdracao, nmRacao, FR.qtformula,"),
            QStringLiteral("         CR.dtcomposicao, CR.qtpesototal, (FR.qtformula/CR.qtpesototal)*100 from efabtiporacao TR"),
            QStringLiteral("     inner join efabformulaRacao FR on TR.cdcomposicaoRacaoatual = FR.cdcomposicaoRacao"),
            QStringLiteral("     inner join efabRacao R on R.cdRacao = TR.cdRacao"),
            QStringLiteral("     inner join efabcomposicaoracao CR on CR.cdcomposicaoracao = TR.cdcomposicaoRacaoatual"),
            QStringLiteral("     where TR.cdempresa = ") + empresa,
            QStringLiteral("     and TR.flSituacao = 'A'"),
            QStringLiteral("     and FR.") + coluna + QStringLiteral(" = :vcdI"),
            QStringLiteral("     order by FR.qtformula DESC"),
            QStringLiteral("     into :cdNouR,:nmNouR,:") + quantidade + QStringLiteral(",:dtComposicao,:qtPesoTotal,:percFormula do"),
            QStringLiteral("       suspend;")};
}

// The first composition of a product is dated 01/01/1900 and shows as "Primeira".
QString dataComposicao(const QString& alias) {
    // `alias` must name a composition table in the caller's FROM. The literal '1/1/1900' reads the
    // same with day or month first, so the comparison does not depend on the date format. As one
    // branch is a word, the column comes out as text and is for display, not for sorting by date.
    return QStringLiteral("IIF(") + alias + QStringLiteral(".dtComposicao = '1/1/1900', 'Primeira', ") + QStringLiteral("\n    (select * from SP_FORMATDATE(") +
           alias + QStringLiteral(".dtComposicao,'dd/mm/yy')))");
}

}  // namespace

// Runs as one Firebird block with nested loops: the outer one walks the farm's active ingredients,
// and two inner ones find the active nuclei and then the active rations whose current composition
// holds that ingredient. Rows are returned just by the inner loops, so an ingredient that is used
// nowhere gives no row. They arrive by ingredient name, nuclei before rations, with the largest
// quantity first inside each kind.
void TfabSQLFirebird::SelecionaUsoIngrediente(TvdQuery& query, const QString& cdIngrediente, const QString& cdGrupo) {
    // The same farm code goes into the outer loop and both inner loops. If one of them lost it,
    // active products of other farms would mix into the listing.
    const QString empresa = codigo(empresaAtual());
    // The names under "returns" are the columns that the caller reads, and also the variables that
    // the INTO clauses fill. Renaming one means changing its INTO as well, including the one built
    // by lacoRacoes. vcdI is declared apart because it just carries the ingredient code from the
    // outer loop to the inner ones.
    QStringList l{QStringLiteral("execute block"),
                  QStringLiteral("returns ("),
                  QStringLiteral("  nmIngrediente varchar(60),"),
                  QStringLiteral("  cdNouR        varchar(60),"),
                  QStringLiteral("  nmNouR        varchar(60),"),
                  QStringLiteral("  TipoMist      varchar(60),"),
                  QStringLiteral("  nmGrupo       varchar(60),"),
                  QStringLiteral("  qtIngrediente numeric(18, 5 ),"),
                  QStringLiteral("  qtPesoTotal   numeric(18, 5 ),"),
                  QStringLiteral("  percFormula   numeric(18, 2 ),"),
                  QStringLiteral("  dtComposicao  date"),
                  QStringLiteral(") as"),
                  QStringLiteral("declare variable vcdI int;"),
                  QStringLiteral("begin"),
                  QStringLiteral("  for select I.cdIngrediente || ' - ' || nmIngrediente, nmGrupoIngrediente,"),
                  QStringLiteral("       I.cdIngrediente from efabingrediente I"),
                  QStringLiteral("  inner join efabtipoingrediente TI on i.cdIngrediente = TI.cdIngrediente"),
                  QStringLiteral("  inner join efabgrupoingrediente GI on i.cdgrupoingrediente = GI.cdgrupoingrediente"),
                  QStringLiteral("  where TI.cdempresa = ") + empresa,
                  QStringLiteral("  and TI.flSituacao = 'A'")};
    // Both filters are optional and add up: with a code and a group given, an ingredient outside
    // that group gives an empty listing. With neither, the block covers the farm's active
    // ingredients.
    if (codigoPositivo(cdIngrediente)) l << QStringLiteral("  and I.cdIngrediente = ") + codigo(cdIngrediente);
    if (codigoPositivo(cdGrupo)) l << QStringLiteral("  and I.cdgrupoingrediente = ") + codigo(cdGrupo);
    // TipoMist is set before each inner loop and keeps its value for the rows of that loop, which
    // is how a nucleus row is told from a ration row. The ingredient and group names likewise stay
    // as the outer loop left them. Both inner loops fill the same variables, so their select lists
    // must keep the same order: code, name, quantity, date, total weight, percentage.
    l << QStringLiteral("  order by nmIngrediente") << QStringLiteral("  into :nmIngrediente, :nmGrupo, :vcdI do")
      << QStringLiteral("  begin") << QStringLiteral("     TipoMist = 'Núcleo';")
      << QStringLiteral("     for select distinct N.cdNucleo, nmNucleo, FN.qtingrediente,")
      << QStringLiteral("         CN.dtcomposicao, CN.qtpesototal,(FN.qtingrediente/CN.qtpesototal)*100 from efabtiponucleo TN")
      << QStringLiteral("     inner join efabformulanucleo FN on TN.cdcomposicaonucleoatual = FN.cdcomposicaonucleo")
      << QStringLiteral("     inner join efabnucleo N on N.cdnucleo = TN.cdnucleo")
      << QStringLiteral("     inner join efabcomposicaoNucleo CN on CN.cdcomposicaoNucleo = TN.cdcomposicaoNucleoatual")
      << QStringLiteral("     where TN.cdempresa = ") + empresa << QStringLiteral("     and TN.flSituacao = 'A'")
      << QStringLiteral("     and FN.cdingrediente = :vcdI") << QStringLiteral("     order by FN.qtingrediente DESC")
      << QStringLiteral("     into :cdNouR,:nmNouR,:qtIngrediente,:dtComposicao,:qtPesoTotal,:percFormula do") << QStringLiteral("       suspend;")
      << QStringLiteral("     TipoMist = 'Ração';") << lacoRacoes(empresa, QStringLiteral("cdingrediente"), QStringLiteral("qtIngrediente"))
      << QStringLiteral("  end") << QStringLiteral("end");
    abre(query, l);
}

void TfabSQLFirebird::SelecionaUsoNucleo(TvdQuery& query, const QString& cdNucleo, const QString& cdGrupo) {
    const QString empresa = codigo(empresaAtual());
    QStringList l{QStringLiteral("execute block"),
                  QStringLiteral("returns ("),
                  QStringLiteral("  nmNucleo      varchar(60),"),
                  QStringLiteral("  cdNouR        varchar(60),"),
                  QStringLiteral("  nmNouR        varchar(60),"),
                  QStringLiteral("  nmGrupo       varchar(60),"),
                  QStringLiteral("  qtNucleo      numeric(18, 5 ),"),
                  QStringLiteral("  qtPesoTotal   numeric(18, 5 ),"),
                  QStringLiteral("  percFormula   numeric(18, 2 ),"),
                  QStringLiteral("  dtComposicao  date"),
                  QStringLiteral(") as"),
                  QStringLiteral("declare variable vcdI int;"),
                  QStringLiteral("begin"),
                  QStringLiteral("  for select I.cdNucleo || ' - ' || nmNucleo, nmGrupoRacao,"),
                  QStringLiteral("       I.cdNucleo from efabNucleo I"),
                  QStringLiteral("  inner join efabtipoNucleo TI on i.cdNucleo = TI.cdNucleo"),
                  QStringLiteral("  inner join efabgrupoRacao GI on i.cdgrupoRacao = GI.cdgrupoRacao"),
                  QStringLiteral("  where TI.cdempresa = ") + empresa,
                  QStringLiteral("  and TI.flSituacao = 'A'")};
    // Both tests apply to the nucleus itself. The group is the nucleus's own cdgrupoRacao, not the
    // group of the rations that use it, and it is also the group shown in nmGrupo.
    if (codigoPositivo(cdNucleo)) l << QStringLiteral("  and I.cdNucleo = ") + codigo(cdNucleo);
    if (codigoPositivo(cdGrupo)) l << QStringLiteral("  and I.cdgrupoRacao = ") + codigo(cdGrupo);
    // The third argument has to be the output variable declared above, qtNucleo, because
    // lacoRacoes writes it into its INTO clause.
    l << QStringLiteral("  order by nmNucleo") << QStringLiteral("  into :nmNucleo, :nmGrupo, :vcdI do") << QStringLiteral("  begin")
      << lacoRacoes(empresa, QStringLiteral("cdNucleo"), QStringLiteral("qtNucleo")) << QStringLiteral("  end") << QStringLiteral("end");
    abre(query, l);
}

// Returns one row per ingredient of a nucleus formula, with the nucleus, its group and the date
// and total weight of the composition repeated on each row. The composition is the one in force at
// `data`, or the current one when no date is given.
void TfabSQLFirebird::SelecionaFormulasNucleos(TvdQuery& query, const QString& cdNucleo, const QDate& data, const QString& cdGrupo,
                                               const QString& ordem, const QString& situacao) {
    QStringList l{QStringLiteral("SELECT FLOOR(N.cdNucleo) || ' - ' || N.nmNucleo as nmNucleo, GR.nmGrupoRacao,  "),
                  QStringLiteral("I.nmIngrediente, FN.qtIngrediente, ") + dataComposicao(QStringLiteral("CN")) +
                      QStringLiteral(" AS dtComposicao , CN.qtPesoTotal"),
                  QStringLiteral("FROM ((efabNucleo N "),
                  QStringLiteral("     INNER JOIN efabTipoNucleo TN ON N.cdNucleo = TN.cdNucleo) "),
                  QStringLiteral("     INNER JOIN efabGrupoRacao GR ON N.cdGrupoRacao = GR.cdGrupoRacao), "),
                  QStringLiteral("     efabComposicaoNucleo CN, efabFormulaNucleo FN, efabIngrediente I"),
                  QStringLiteral("WHERE TN.") + FiltroEmpresa(),
                  QStringLiteral("AND CN.cdComposicaoNucleo = FN.cdComposicaoNucleo"),
                  QStringLiteral("AND FN.cdIngrediente = I.cdIngrediente")};
    if (codigoPositivo(cdNucleo)) l << QStringLiteral("AND N.cdNucleo = ") + codigo(cdNucleo);
    if (codigoPositivo(cdGrupo)) l << QStringLiteral("AND N.cdGrupoRacao = ") + codigo(cdGrupo);
    // A blank situation leaves this test out, so active and inactive nuclei are both listed.
    if (!situacao.trimmed().isEmpty()) l << QStringLiteral("AND TN.flSituacao = ") + TextoSQL(situacao.trimmed());
    // One of the two branches has to run, as they hold the only link between CN and N; without it
    // each nucleus would be paired with the compositions of the others. With composition 10 dated
    // 1 January and 12 dated 1 March, 15 February picks 10 and 1 March already picks 12. A nucleus
    // with no composition up to the date gives no rows, because the subselect is null.
    if (dataInformada(data)) {
        // the composition in force: the highest code dated on or before the date
        l << QStringLiteral("AND CN.cdComposicaoNucleo = (select first 1 cdComposicaoNucleo")
          << QStringLiteral("FROM efabComposicaoNucleo WHERE dtComposicao <= ") + getFormatedDate(data)
          << QStringLiteral("AND cdNucleo = N.cdNucleo order by cdComposicaoNucleo desc)");
    } else {
        // With no date, the nucleus's row for the farm points to its current composition, so no
        // search by date is needed.
        l << QStringLiteral("AND TN.cdComposicaoNucleoAtual = CN.cdComposicaoNucleo");
    }
    // The letter may come in lower case or with spaces around it. C sorts by code, N by name and G
    // by group and then name, with the largest quantities first inside a nucleus. Another value
    // adds no ORDER BY, and the row order is then left to the database.
    const QString o = ordem.trimmed().toUpper();
    if (o == QLatin1String("C")) l << QStringLiteral("ORDER BY N.cdNucleo, FN.qtIngrediente DESC, nmIngrediente");
    else if (o == QLatin1String("N")) l << QStringLiteral("ORDER BY N.nmNucleo, FN.qtIngrediente DESC, nmIngrediente");
    else if (o == QLatin1String("G")) l << QStringLiteral("ORDER BY GR.nmGrupoRacao, N.nmNucleo, FN.qtIngrediente DESC, nmIngrediente");
    abre(query, l);
}

// Turns the flag into the situation text of SelecionaFormulasNucleos. False passes a null string,
// which that method takes as blank and so does not filter.
void TfabSQLFirebird::SelecionaFormulasNucleosAtivos(TvdQuery& query, const QString& cdNucleo, const QDate& data, const QString& cdGrupo,
                                                     const QString& ordem, bool somenteAtivos) {
    SelecionaFormulasNucleos(query, cdNucleo, data, cdGrupo, ordem, somenteAtivos ? QStringLiteral("A") : QString());
}

// Returns one row per item of a ration formula. An item is either an ingredient or a nucleus, and
// both kinds come out of one select: Tipo tells which it is and nome holds its name.
void TfabSQLFirebird::SelecionaFormulasRacoes(TvdQuery& query, const QString& cdRacao, const QDate& data, const QString& cdGrupo,
                                              const QString& ordem, bool somenteAtivos) {
    // A row with a positive cdIngrediente is an ingredient; zero or null fails the test and is
    // taken as a nucleus, so cdIngrediente 0 and cdNucleo 7 show the name of nucleus 7. The name
    // comes from a subselect instead of a join, so an item whose name is not found stays in the
    // list with a null name. The two translated words pass through TextoSQL because they are
    // written into the statement as literals.
    QStringList l{QStringLiteral("SELECT FLOOR(R.cdRacao) || ' - ' || R.nmRacao as nmRacao,"),
                  QStringLiteral("FR.qtFormula, ") + dataComposicao(QStringLiteral("CR")) + QStringLiteral(" AS dtComposicao,"),
                  QStringLiteral("CR.qtPesoTotal,GR.nmGrupoRacao, "),
                  QStringLiteral("IIF(FR.cdIngrediente > 0,") + TextoSQL(Traduz(QStringLiteral("Ingrediente"))) + QLatin1Char(',') +
                      TextoSQL(Traduz(QStringLiteral("Nucleo"))) + QStringLiteral(") AS Tipo,"),
                  QStringLiteral("IIF(FR.cdIngrediente > 0,"),
                  QStringLiteral("(SELECT I.nmIngrediente FROM efabIngrediente AS I WHERE FR.cdIngrediente = I.cdIngrediente),"),
                  QStringLiteral("(SELECT M.nmNucleo FROM efabNucleo AS M WHERE FR.cdNucleo = M.cdNucleo)) as nome"),
                  QStringLiteral("FROM ((efabRacao R "),
                  QStringLiteral("   INNER JOIN efabtipoRacao TR ON R.cdracao = TR.cdRacao) "),
                  QStringLiteral("   INNER JOIN efabGrupoRacao GR ON R.cdgruporacao = GR.cdGrupoRacao), efabComposicaoRacao CR, efabFormulaRacao FR"),
                  QStringLiteral(" WHERE TR.") + FiltroEmpresa(),
                  QStringLiteral(" AND CR.cdComposicaoRacao = FR.cdComposicaoRacao")};
    // The group tested is the ration's own, reached through GR, not the group of a nucleus in its
    // formula.
    if (codigoPositivo(cdRacao)) l << QStringLiteral("AND R.cdRacao = ") + codigo(cdRacao);
    if (codigoPositivo(cdGrupo)) l << QStringLiteral("AND GR.cdGrupoRacao = ") + codigo(cdGrupo);
    if (somenteAtivos) l << QStringLiteral("AND TR.flSituacao = 'A'");
    // As in the nucleus listing, the chosen branch is what ties CR to the ration, so one of them
    // must always be added.
    if (dataInformada(data)) {
        // The highest code dated up to `data` wins, and the date in the ordering would only decide
        // between equal codes. A ration whose first composition is later than `data` drops out.
        l << QStringLiteral("AND CR.cdComposicaoRacao = (select first 1 cdComposicaoRacao")
          << QStringLiteral("FROM efabComposicaoRacao WHERE dtComposicao <= ") + getFormatedDate(data)
          << QStringLiteral("AND cdRacao = R.cdRacao ORDER BY cdComposicaoRacao desc, dtComposicao desc)");
    } else {
        l << QStringLiteral(" AND TR.cdComposicaoRacaoAtual = CR.cdComposicaoRacao");
    }
    // `nome` is the output alias of the IIF above, so it can be used for sorting without repeating
    // the subselects. Order G ends at the quantity, and items with equal quantities then have no
    // fixed order.
    const QString o = ordem.trimmed().toUpper();
    if (o == QLatin1String("C")) l << QStringLiteral("ORDER BY R.cdRacao, FR.qtFormula DESC, nome");
    else if (o == QLatin1String("N")) l << QStringLiteral("ORDER BY R.nmRacao, FR.qtFormula DESC, nome");
    else if (o == QLatin1String("G")) l << QStringLiteral("ORDER BY GR.nmGrupoRacao, R.nmRacao, FR.qtFormula DESC");
    abre(query, l);
}

// Lists the formulas of the period's compositions, item by item, for nuclei, rations or both. The
// statement is written straight into the query's own text: each kind is a select with the same
// eight columns, and an outer select sorts them together.
void TfabSQLFirebird::SelecionaHistoricoComposicoes(TvdQuery& query, const QString& meses, const QDate& inicio, const QDate& fimInformado,
                                                    const QString& metodo, const QString& modoNucleo, const QString& modoRacao,
                                                    const QString& cdNucleo, const QString& cdRacao, const QString& situacao, bool nucleos,
                                                    bool racoes, bool custoExtra) {
    // The query is closed and emptied before the flags are looked at. With `nucleos` and `racoes`
    // both false it stays closed and without text, so a caller must not read fields from it in
    // that case.
    query.Close();
    query.SQL().clear();
    // Without an end date the period stops today, which leaves out compositions dated ahead. Pass
    // an explicit end to see those.
    const QDate fim = dataInformada(fimInformado) ? fimInformado : QDate::currentDate();
    if (!nucleos && !racoes) return;
    const QString empresaTexto = TextoSQL(codigo(empresaAtual()));
    // Today's date goes to the cost procedures whatever the composition's own date, so old and new
    // formulas are compared at the same prices.
    const QString hoje = getFormatedDate(QDate::currentDate());
    // This cost text serves the ingredients of nuclei and the nuclei used in rations. It is
    // appended after the last column with no comma in between, so it has to bring its own comma
    // and to name its result vlCusto, the column that the outer selects read.
    const QString semExtra = RetornaCamposCusto(query, QStringLiteral("SP"), metodo, true, false, false, QDate());
    // the period, the product or group and the situation, on a composition alias, product and per-farm row
    const auto filtros = [&](const QString& c, const QString& p, const QString& t, const QString& k, const QString& modo, const QString& cd) {
        QStringList f;
        if (dataInformada(inicio)) f << QStringLiteral(" AND ") + c + QStringLiteral(".dtComposicao >= ") + getFormatedDate(inicio);
        f << QStringLiteral(" AND ") + c + QStringLiteral(".dtComposicao <= ") + getFormatedDate(fim);
        if (codigoPositivo(cd)) {
            const QString m = modo.trimmed().toUpper();
            if (m == QLatin1String("I")) f << QStringLiteral("AND ") + p + QStringLiteral(".cd") + k + QStringLiteral(" = ") + codigo(cd);
            else if (m == QLatin1String("G")) f << QStringLiteral("AND ") + p + QStringLiteral(".cdGrupoRacao = ") + codigo(cd);
        }
        // A blank situation does not filter. Otherwise the text is reduced to two values: A in
        // either case gives 'A', and anything else gives 'I'.
        if (!situacao.trimmed().isEmpty())
            f << QStringLiteral("AND ") + t + QStringLiteral(".flSituacao = ") +
                     (situacao.trimmed().toUpper() == QLatin1String("A") ? QStringLiteral("'A'") : QStringLiteral("'I'"));
        return f;
    };
    // `l` is a reference to the query's own list, not a copy, so each line added below is already
    // part of the statement that Open runs.
    QStringList& l = query.SQL();
    l << QStringLiteral(" SELECT Tipo, Nome, nmGrupoRacao, nmProduto, qtProduto, dtComposicao, cdComposicao, vlCusto ") << QStringLiteral(" FROM ( ");
    if (nucleos) {
        // The parentheses set the order of the joins: each ingredient is first joined to its cost,
        // then to the formula, and then to the composition. The procedure takes the ingredient's
        // code as argument, so it runs per ingredient. The LEFT JOIN keeps the ingredient in the
        // formula when the procedure returns no row for it.
        l << QStringLiteral("   SELECT 'N' AS Tipo, N.cdNucleo ||' - '||N.nmNucleo AS Nome, GR.nmGrupoRacao, ")
          << QStringLiteral("     I.nmIngrediente AS nmProduto, FN.qtIngrediente AS qtProduto, CN.dtComposicao, CN.cdComposicaoNucleo AS cdComposicao  ") +
                 semExtra
          << QStringLiteral("   FROM (( efabComposicaoNucleo AS CN ") << QStringLiteral("     INNER JOIN ((efabNucleo N ")
          << QStringLiteral("       INNER JOIN efabTipoNucleo TN ON N.cdNucleo = TN.cdNucleo) ")
          << QStringLiteral("       INNER JOIN efabGrupoRacao GR ON N.cdGrupoRacao = GR.cdGrupoRacao) ") << QStringLiteral("     ON N.cdNucleo = CN.cdNucleo) ")
          << QStringLiteral("       INNER JOIN efabFormulaNucleo FN ") << QStringLiteral("       INNER JOIN ( efabIngrediente I ")
          << QStringLiteral("         LEFT JOIN SP_CustoIngrediente(I.cdIngrediente, ") + empresaTexto + QStringLiteral(", ") + hoje +
                 QStringLiteral(") AS SP ON I.cdIngrediente = SP.s_cdIngrediente) ")
          << QStringLiteral("       ON FN.cdIngrediente = I.cdIngrediente ") << QStringLiteral("     ON FN.cdComposicaoNucleo = CN.cdComposicaoNucleo) ")
          << QStringLiteral("   WHERE TN.") + FiltroEmpresa()
          << filtros(QStringLiteral("CN"), QStringLiteral("N"), QStringLiteral("TN"), QStringLiteral("Nucleo"), modoNucleo, cdNucleo);
        // The connector is needed just when a ration part follows; a nucleus part alone has to end
        // without it.
        if (racoes) l << QStringLiteral(" UNION ALL ");
    }
    if (racoes) {
        // The ingredients of rations are the one place where `custoExtra`, the period's end and
        // `meses` reach the cost text. The nuclei inside rations use semExtra.
        const QString comExtra = RetornaCamposCusto(query, QStringLiteral("SP"), metodo, true, false, custoExtra, fim, meses, meses);
        // Built once and used in both halves of the ration part, which works because both use the
        // aliases CR, R and TR.
        const QStringList f = filtros(QStringLiteral("CR"), QStringLiteral("R"), QStringLiteral("TR"), QStringLiteral("Racao"), modoRacao, cdRacao);
        // The two halves differ in the product's name column alone. Their columns must keep the
        // same number and order, as UNION ALL matches them by position.
        const auto cabeca = [](const QString& produto) {
            return QStringList{QStringLiteral("       SELECT R.cdRacao, R.nmRacao, GR.nmGrupoRacao, ") + produto + QStringLiteral(" as nmProduto, FR.qtFormula AS qtProduto, "),
                               QStringLiteral("         CR.dtComposicao, CR.cdComposicaoRacao As cdComposicao ")};
        };
        // This fragment leaves one parenthesis open and its last INNER JOIN without an ON. Each
        // half completes it with its own product join and then with "ON FR.cdComposicaoRacao =
        // CR.cdComposicaoRacao)".
        const QStringList composicao{QStringLiteral("       FROM (( efabComposicaoRacao AS CR "), QStringLiteral("         INNER JOIN ((efabRacao R "),
                                     QStringLiteral("           INNER JOIN efabTipoRacao TR ON R.cdRacao = TR.cdRacao) "),
                                     QStringLiteral("           INNER JOIN efabGrupoRacao GR ON R.cdGrupoRacao = GR.cdGrupoRacao) "),
                                     QStringLiteral("         ON R.cdRacao = CR.cdRacao) "), QStringLiteral("         INNER JOIN efabFormulaRacao FR ")};
        // The first half takes the formula rows that match an ingredient and the second those that
        // match a nucleus. UNION ALL keeps rows that happen to be equal, which UNION would merge.
        // The code and name are joined into Nome once, in the select around both halves. In the
        // second half N is the nucleus used as an item, while the filters still act on the ration,
        // R.
        l << QStringLiteral("   SELECT 'R' AS Tipo, cdRacao ||' - '||nmRacao AS Nome, nmGrupoRacao, ") << QStringLiteral("     nmProduto, qtProduto, dtComposicao, cdComposicao,  ")
          << QStringLiteral("     vlCusto ") << QStringLiteral("   FROM ( ")
          << QStringLiteral("       SELECT cdRacao, nmRacao, nmGrupoRacao, nmProduto, qtProduto, dtComposicao, cdComposicao, vlCusto") << QStringLiteral("       FROM (")
          << cabeca(QStringLiteral("I.nmIngrediente")) << comExtra << composicao << QStringLiteral("           INNER JOIN ( efabIngrediente I ")
          << QStringLiteral("             LEFT JOIN SP_CustoIngrediente(I.CDINGREDIENTE, ") + empresaTexto + QStringLiteral(", ") + hoje +
                 QStringLiteral(") AS SP ON I.cdIngrediente = SP.s_cdIngrediente) ")
          << QStringLiteral("           ON FR.cdIngrediente = I.cdIngrediente ") << QStringLiteral("         ON FR.cdComposicaoRacao = CR.cdComposicaoRacao) ")
          << QStringLiteral("       WHERE TR.") + FiltroEmpresa() << f << QStringLiteral("     ) ") << QStringLiteral("     UNION ALL ")
          << QStringLiteral("       SELECT cdRacao, nmRacao, nmGrupoRacao, nmProduto, qtProduto, dtComposicao, cdComposicao, vlCusto") << QStringLiteral("       FROM (")
          << cabeca(QStringLiteral("N.nmNucleo")) << semExtra << composicao << QStringLiteral("             INNER JOIN ( efabNucleo N ")
          << QStringLiteral("               LEFT JOIN SP_CustoNucleo(N.cdnucleo, ") + empresaTexto + QStringLiteral(", ") + hoje +
                 QStringLiteral(") AS SP ON N.cdNucleo = SP.s_cdNucleo) ")
          << QStringLiteral("             ON FR.cdNucleo = N.cdNucleo ") << QStringLiteral("           ON FR.cdComposicaoRacao = CR.cdComposicaoRacao) ")
          << QStringLiteral("         WHERE TR.") + FiltroEmpresa() << f << QStringLiteral("        ) ") << QStringLiteral("   ) ");
    }
    // N sorts before R, so nuclei come first. Nome is text that starts with the code, so "10 -
    // ..." comes before "2 - ...". Within a product the newest composition is first, and the
    // higher code decides between two of the same date.
    l << QStringLiteral(" ) ") << QStringLiteral(" ORDER BY Tipo, Nome, dtComposicao DESC, cdComposicao DESC, qtProduto DESC");
    query.Open();
}
