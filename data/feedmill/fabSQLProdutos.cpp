// Product and composition listings, the questions the registration and formula forms ask,
// the weekly nucleus need, and the rows a product registered at one farm gets at the others.
#include "data/feedmill/fabSQLFirebird.h"

#include "core/app/GlobaisGranja.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/fabSQLComum.h"

using namespace fabSQL;

namespace {
// The two kinds a composition belongs to.
QString palavraComposicao(const QString& tipo) {
    // The word returned is pasted into table and column names such as efabComposicaoNucleo and
    // cdComposicaoNucleo. Ingredients have no composition, so that word is refused here, before a
    // statement on such a table could be built.
    const QString p = TfabSQLFirebird::PalavraProduto(tipo);
    if (p == QLatin1String("Ingrediente")) throw EvdErro(QStringLiteral("Tipo de composição inválido: %1.").arg(tipo));
    return p;
}
// Opens the select in the caller's query, replacing what it held, and tells whether it returned at
// least one row. The query is not closed afterwards.
bool temLinha(TvdQuery& q, const QStringList& linhas) {
    abre(q, linhas);
    return !q.IsEmpty();
}
}  // namespace

void TfabSQLFirebird::SelecionaRacoesAtivas(TvdQuery& query, const QString& tipoEntrada, bool somenteAtivas, const QString& ordem,
                                            const QString& cdGrupo, const QString& cdRacao) {
    // SelecionaRacoes takes the ration code, the group and the order in another sequence than this
    // method does. They are all strings, so a mix-up would compile. An empty situation stands for
    // no restriction to active rations.
    SelecionaRacoes(query, tipoEntrada, cdRacao, cdGrupo, ordem, somenteAtivas ? QStringLiteral("A") : QString());
}

// Lists ingredients with their stock, price and situation at the current farm. In the consolidated
// view those columns belong to no single farm and are left out, and what remains is the ingredient
// with its group.
void TfabSQLFirebird::SelecionaIngredientes(TvdQuery& query, const QString& situacao, const QString& ordem, const QString& cdIngrediente,
                                            const QString& cdGrupo, bool grupoPrimeiro) {
    const bool consolidado = ContextoGranja.Consolidado();
    // Once the columns of a single farm are gone, DISTINCT folds an ingredient that was joined to
    // the rows of several farms into one row.
    QStringList l{QStringLiteral("SELECT distinct I.*, GI.nmGrupoIngrediente")};
    // These columns read from the alias CI, which is joined further down only under the same
    // condition. The two blocks have to stay tied to the same test, or the select names an alias
    // that does not exist.
    if (!consolidado)
        l << QStringLiteral(",LI.vlUnitario, ") + RetornaCampoCustoUnitario(QStringLiteral("CI"), QStringLiteral("P")) +
                 QStringLiteral(" as vlCustoAtual, coalesce(LI.qtIngrediente,0) as qtIngrediente , ")
          << QStringLiteral("IIF(TI.flSituacao = 'I',") + getFormatedString(Traduz(QStringLiteral("INATIVO"))) + QStringLiteral(",") +
                 getFormatedString(Traduz(QStringLiteral("ATIVO"))) + QStringLiteral(") AS Situacao,TI.qtEstoqueMinimo,TI.flSituacao,")
          << RetornaCampoFloatToStr(ConfiguracaoFabrica.CasasQuantidade(), QStringLiteral("TI.qtEstoqueMinimo"), QStringLiteral("qtEstoqueMinimoF")) +
                 QStringLiteral(",")
          << QStringLiteral(" CI.S_qtEstoqueAtual as qtEstoqueAtual ");
    // These joins are inner, so an ingredient appears only if it has a type row and an entry at
    // the farm. InsereProdutoOutrasEmpresas writes both for the other farms when a product is
    // registered.
    l << QStringLiteral("FROM efabIngrediente I")
      << QStringLiteral("INNER JOIN efabTipoIngrediente TI ON TI.cdIngrediente = I.cdIngrediente AND TI.") + FiltroEmpresa()
      << QStringLiteral("INNER JOIN efabGrupoIngrediente GI ON GI.cdGrupoIngrediente = I.cdGrupoIngrediente")
      << QStringLiteral("INNER JOIN efabLancamentoIngrediente LI ON LI.cdIngrediente = I.cdIngrediente");
    // The stored procedure is called once per ingredient with the farm and today's date, so cost
    // and stock are those of today. The left join keeps an ingredient for which it returns no row,
    // with NULL in those columns.
    if (!consolidado)
        l << QStringLiteral("LEFT JOIN SP_CustoIngrediente(I.cdIngrediente, ") + codigo(empresaAtual()) + QStringLiteral(", ") +
                 getFormatedDate(QDate::currentDate()) + QStringLiteral(") AS CI ON CI.s_cdIngrediente = I.cdIngrediente");
    // one row per ingredient: its opening-stock entry
    l << QStringLiteral(" WHERE LI.flTipoLancamento = 'S'") << QStringLiteral(" AND LI.") + FiltroEmpresa();
    if (!situacao.trimmed().isEmpty()) l << QStringLiteral("AND TI.flSituacao = ") + TextoSQL(situacao.trimmed());
    if (codigoPositivo(cdIngrediente)) l << QStringLiteral("AND I.cdIngrediente = ") + codigo(cdIngrediente);
    if (codigoPositivo(cdGrupo)) l << QStringLiteral("AND I.cdGrupoIngrediente = ") + codigo(cdGrupo);
    // with all farms the situation is not selected, and DISTINCT orders only by what it selects
    const QString situacaoOrdem = consolidado ? QString() : QStringLiteral("TI.flSituacao, ");
    const QString o = ordem.trimmed().toUpper();
    // The situation is put before the name or code, so active ingredients (A) come before inactive
    // ones (I). Order N with the group first gives group, situation, name; order G without it
    // gives situation, group, name. An order other than C, N or G adds no ORDER BY at all, and the
    // rows then come in no defined sequence.
    if (grupoPrimeiro) {
        if (o == QLatin1String("C")) l << QStringLiteral("ORDER BY GI.nmGrupoIngrediente, ") + situacaoOrdem + QStringLiteral("I.cdIngrediente");
        else if (o == QLatin1String("N") || o == QLatin1String("G"))
            l << QStringLiteral("ORDER BY GI.nmGrupoIngrediente, ") + situacaoOrdem + QStringLiteral("I.nmIngrediente");
    } else if (o == QLatin1String("C")) {
        l << QStringLiteral("ORDER BY ") + situacaoOrdem + QStringLiteral("I.cdIngrediente");
    } else if (o == QLatin1String("N")) {
        l << QStringLiteral("ORDER BY ") + situacaoOrdem + QStringLiteral("I.nmIngrediente");
    } else if (o == QLatin1String("G")) {
        l << QStringLiteral("ORDER BY ") + situacaoOrdem + QStringLiteral("GI.nmGrupoIngrediente, I.nmIngrediente");
    }
    preparaOuAbre(query, l);
}

void TfabSQLFirebird::SelecionaGruposIngrediente(TvdQuery& query, const QString& cdGrupo) {
    // The select has no fixed condition, so the WHERE has to come from the connector and appears
    // only when a group is asked for.
    TConectorSQL conector = IniciaConector();
    QStringList l{QStringLiteral("SELECT G.*"), QStringLiteral("FROM efabGrupoIngrediente G")};
    if (codigoPositivo(cdGrupo)) l << ProximoConector(conector) + QStringLiteral("G.cdGrupoIngrediente = ") + codigo(cdGrupo);
    l << QStringLiteral("ORDER BY G.nmGrupoIngrediente");
    preparaOuAbre(query, l);
}

// Lists the nuclei of the current farm together with their current composition and today's stock.
// The composition is an inner join through the farm's type row, so a nucleus without a current
// composition is not listed.
void TfabSQLFirebird::SelecionaNucleos(TvdQuery& query, const QString& cdNucleo, const QString& cdGrupo, const QString& ordem,
                                       bool somenteAtivos) {
    const int casas = ConfiguracaoFabrica.CasasQuantidade();
    // SP is here the result of the stored procedure SP_CustoNucleo, called per nucleus with farm
    // and today's date, and not a balance table as in the production listings. Being a left join,
    // it leaves the stock empty rather than dropping the nucleus.
    QStringList l{QStringLiteral("SELECT N.*, GR.nmGrupoRacao, TN.cdComposicaoNucleoAtual,TN.flSituacao, TN.ProducaoSemanal, TN.VendaSemanal,"),
                  RetornaCampoFloatToStr(casas, QStringLiteral("SP.s_qtEstoqueAtual"), QStringLiteral("total")) + QStringLiteral(","),
                  RetornaCampoFloatToStr(casas, QStringLiteral("SP.s_qtEstoqueAtual"), QStringLiteral("totalF")) + QStringLiteral(","),
                  QStringLiteral("CN.dtComposicao, CN.qtPesoTotal, CN.cdFuncionario"),
                  QStringLiteral("FROM efabNucleo N"),
                  QStringLiteral("INNER JOIN efabGrupoRacao GR ON GR.cdGrupoRacao = N.cdGrupoRacao"),
                  QStringLiteral("INNER JOIN efabTipoNucleo TN ON TN.cdNucleo = N.cdNucleo AND TN.") + FiltroEmpresa(),
                  QStringLiteral("INNER JOIN efabComposicaoNucleo CN ON TN.cdComposicaoNucleoAtual = CN.cdComposicaoNucleo"),
                  QStringLiteral("LEFT JOIN SP_CustoNucleo(N.cdnucleo, ") + codigo(empresaAtual()) + QStringLiteral(", ") +
                      getFormatedDate(QDate::currentDate()) + QStringLiteral(") AS SP ON SP.s_cdNucleo = N.cdNucleo"),
                  QStringLiteral("WHERE TN.cdComposicaoNucleoAtual IS NOT NULL"),
                  QStringLiteral("  AND CN.") + FiltroEmpresa()};
    if (codigoPositivo(cdNucleo)) l << QStringLiteral(" AND N.cdNucleo = ") + codigo(cdNucleo);
    if (codigoPositivo(cdGrupo)) l << QStringLiteral(" AND N.cdGrupoRacao = ") + codigo(cdGrupo);
    if (somenteAtivos) l << QStringLiteral(" AND TN.flSituacao = 'A'");
    // Active nuclei come first whatever order is asked for. The order is text from the caller that
    // becomes part of the statement and cannot be quoted like a value, so it passes through
    // OrdemVerificada; an empty one falls back to the name.
    l << QStringLiteral("ORDER BY TN.flSituacao, ") +
             (ordem.trimmed().isEmpty() ? QStringLiteral("N.nmNucleo") : ListaSQL::OrdemVerificada(ordem.trimmed()));
    preparaOuAbre(query, l);
}

// Returns one row per formula line, so a composition with eight ingredients appears eight times
// with the same head data. The employee is a left join and may be empty, whereas a composition
// without formula lines does not appear.
void TfabSQLFirebird::SelecionaComposicoesNucleo(TvdQuery& query, const QString& cdFuncionario, const QDate& inicio, const QDate& fim,
                                                 const QString& cdNucleo) {
    QStringList l{QStringLiteral(" SELECT CN.cdComposicaoNucleo, N.nmnucleo, N.cdNucleo, CN.dtComposicao, F.nmFuncionario, I.nmIngrediente, FN.qtIngrediente "),
                  QStringLiteral(" FROM efabComposicaoNucleo CN"),
                  QStringLiteral(" INNER JOIN efabNucleo N ON N.cdNucleo = CN.cdNucleo"),
                  QStringLiteral(" LEFT JOIN ") + ExigeIdentificadorSQL(fabTabelaFuncionario) + QStringLiteral(" F ON F.cdFuncionario = CN.cdFuncionario"),
                  QStringLiteral(" INNER JOIN efabFormulaNucleo FN ON FN.cdComposicaoNucleo = CN.cdComposicaoNucleo"),
                  QStringLiteral(" LEFT JOIN efabIngrediente I ON I.cdIngrediente = FN.cdIngrediente"),
                  QStringLiteral(" WHERE CN.") + FiltroEmpresa()};
    if (codigoPositivo(cdNucleo)) l << QStringLiteral(" AND N.cdNucleo = ") + codigo(cdNucleo);
    if (inicio.isValid()) l << QStringLiteral(" AND CN.dtComposicao >= ") + getFormatedDate(inicio);
    if (fim.isValid()) l << QStringLiteral(" AND CN.dtComposicao <= ") + getFormatedDate(fim);
    if (codigoPositivo(cdFuncionario)) l << QStringLiteral(" AND CN.cdFuncionario = ") + codigo(cdFuncionario);
    // The composition code after the date keeps the lines of two compositions made on the same day
    // from mixing. Within a composition the largest quantity comes first.
    l << QStringLiteral(" ORDER BY N.nmNucleo, CN.dtComposicao DESC,CN.cdComposicaoNucleo, FN.qtIngrediente DESC ");
    abre(query, l);
}

// The ration counterpart of SelecionaComposicoesNucleo. A ration formula line may point to an
// ingredient or to a nucleus, which is why both tables are left joins: an inner join on either
// would drop the lines of the other kind.
void TfabSQLFirebird::SelecionaComposicoesRacao(TvdQuery& query, const QString& cdFuncionario, const QDate& inicio, const QDate& fim,
                                                const QString& cdRacao) {
    // Takes the ingredient's name when the line has an ingredient code and the nucleus name
    // otherwise. The expression is used for the column and again for sorting, so it is kept in one
    // place.
    const QString produto = QStringLiteral("IIF(FR.cdingrediente IS NOT NULL, I.nmIngrediente, N.nmNucleo)");
    QStringList l{QStringLiteral(" SELECT R.nmRacao, CR.cdComposicaoRacao, CR.dtComposicao, F.nmFuncionario, "),
                  produto + QStringLiteral(" AS Produto, FR.qtFormula "),
                  QStringLiteral(" FROM efabComposicaoRacao CR"),
                  QStringLiteral(" INNER JOIN efabRacao R ON R.cdRacao = CR.cdRacao"),
                  QStringLiteral(" LEFT JOIN ") + ExigeIdentificadorSQL(fabTabelaFuncionario) + QStringLiteral(" F ON F.cdFuncionario = CR.cdFuncionario"),
                  QStringLiteral(" INNER JOIN efabFormulaRacao FR ON FR.cdComposicaoRacao = CR.cdComposicaoRacao"),
                  QStringLiteral(" LEFT JOIN efabIngrediente I ON I.cdIngrediente = FR.cdIngrediente"),
                  QStringLiteral(" LEFT JOIN efabnucleo N ON N.cdNucleo = FR.cdNucleo"),
                  QStringLiteral(" WHERE CR.") + FiltroEmpresa()};
    if (codigoPositivo(cdRacao)) l << QStringLiteral(" AND R.cdRacao = ") + codigo(cdRacao);
    if (inicio.isValid()) l << QStringLiteral(" AND CR.dtComposicao >= ") + getFormatedDate(inicio);
    if (fim.isValid()) l << QStringLiteral(" AND CR.dtComposicao <= ") + getFormatedDate(fim);
    if (codigoPositivo(cdFuncionario)) l << QStringLiteral(" AND CR.cdFuncionario = ") + codigo(cdFuncionario);
    l << QStringLiteral(" ORDER BY R.nmRacao, CR.dtComposicao DESC, CR.cdComposicaoRacao DESC, ") + produto + QStringLiteral(", FR.qtFormula DESC");
    abre(query, l);
}

// Asks whether the product's newest composition is later than the given day. With compositions on
// 1 and 10 March the answer is true for 5 March and false for 10 March, as the same day does not
// count. A product without compositions gives no rows and therefore false. There is no farm
// filter, so compositions of any farm count.
bool TfabSQLFirebird::ExisteComposicaoPosterior(TvdQuery& query, const QDate& data, const QString& tipo, const QString& cdProduto) {
    const QString p = palavraComposicao(tipo);
    const QString produto = codigo(cdProduto);
    return temLinha(query, {QStringLiteral("SELECT cdComposicao") + p, QStringLiteral("FROM efabComposicao") + p,
                            QStringLiteral(" WHERE ( SELECT MAX(dtComposicao) FROM efabComposicao") + p + QStringLiteral(" WHERE cd") + p +
                                QStringLiteral(" = ") + produto + QStringLiteral(") > ") + getFormatedDate(data),
                            QStringLiteral(" AND cd") + p + QStringLiteral(" = ") + produto});
}

// Looks for entries that used this composition after the given day; one made on that very day does
// not count. The type selects the table and both column names.
bool TfabSQLFirebird::ExisteLancamentoPosterior(TvdQuery& query, const QDate& data, const QString& tipo, const QString& cdComposicao) {
    const QString p = palavraComposicao(tipo);
    return temLinha(query, {QStringLiteral(" SELECT cdLancamento") + p, QStringLiteral(" FROM efabLancamento") + p,
                            QStringLiteral(" WHERE dtlancamento > ") + getFormatedDate(data),
                            QStringLiteral(" AND cdComposicao") + p + QStringLiteral(" = ") + codigo(cdComposicao)});
}

// Sorting by date descending and taking the first row gives the latest day the composition was
// used. If it was never used the result is an invalid QDate, which the caller has to test with
// isValid before comparing or formatting it.
QDate TfabSQLFirebird::RetornaUltimoLancamentoComposicao(TvdQuery& query, const QString& cdComposicao, const QString& tipo) {
    const QString p = palavraComposicao(tipo);
    abre(query, {QStringLiteral("select first 1 dtLancamento "), QStringLiteral("from efabLancamento") + p,
                 QStringLiteral("where cdComposicao") + p + QStringLiteral(" = ") + codigo(cdComposicao), QStringLiteral("order by dtLancamento desc")});
    return query.IsEmpty() ? QDate() : query.Fields(0).AsDate();
}

// This method compares the type itself, ignoring case and outer blanks, and accepts only RACAO and
// NUCLEO. Anything else throws before a statement is run.
bool TfabSQLFirebird::ComposicaoEmUso(TvdQuery& query, const QString& tipo, const QString& cdComposicao) {
    const QString t = tipo.trimmed().toUpper();
    QString tabela, chave;
    if (t == QLatin1String("RACAO")) {
        tabela = QStringLiteral("efabLancamentoRacao");
        chave = QStringLiteral("cdComposicaoRacao");
    } else if (t == QLatin1String("NUCLEO")) {
        tabela = QStringLiteral("efabLancamentoNucleo");
        chave = QStringLiteral("cdComposicaoNucleo");
    } else {
        throw EvdErro(QStringLiteral("Tabela indefinida."));
    }
    // A count returns exactly one row even when nothing matches, so the field can be read without
    // testing for an empty result; an unused composition gives 0 and thus false.
    abre(query, {QStringLiteral("select count(") + chave + QStringLiteral(") from ") + tabela + QStringLiteral(" where ") + chave +
                 QStringLiteral(" = ") + codigo(cdComposicao)});
    return query.Fields(0).AsInteger() > 0;
}

// Searches every ration formula, not only those of current compositions, so a nucleus used just in
// a superseded formula is still reported.
bool TfabSQLFirebird::ExisteNucleoEmFormula(TvdQuery& query, const QString& cdNucleo) {
    return temLinha(query, {QStringLiteral("SELECT cdNucleo"), QStringLiteral("FROM efabFormulaRacao"),
                            QStringLiteral("WHERE cdNucleo=") + codigo(cdNucleo)});
}

// An ingredient can be part of a nucleus or go directly into a ration, so both formula tables are
// searched and one hit in either is enough. As above, older compositions count too.
bool TfabSQLFirebird::ExisteIngredienteEmFormula(TvdQuery& query, const QString& cdIngrediente) {
    const QString c = codigo(cdIngrediente);
    return temLinha(query, {QStringLiteral("SELECT cdIngrediente"), QStringLiteral("FROM efabFormulaNucleo"), QStringLiteral("WHERE cdIngrediente=") + c,
                            QStringLiteral("UNION ALL"), QStringLiteral("SELECT cdIngrediente"), QStringLiteral("FROM efabFormulaRacao"),
                            QStringLiteral("WHERE cdIngrediente=") + c});
}

// Recalculates the weekly need of each nucleus row from the ration plans. The nucleus share of the
// formula is multiplied by the ration's weekly production and summed: 50 kg in a composition of
// 1000 kg is 0.05, and a plan of 20000 kg then needs 1000 kg. A composition with a total weight of
// 0 becomes NULL through NULLIF and counts as 0 instead of failing the update.
void TfabSQLFirebird::AtualizaProducaoSemanalNucleo(TvdQuery& query) {
    // Each farm's row takes the plans of that farm's own active rations whose current composition
    // uses the nucleus, and nothing when none does: a farm whose rations stopped using it needs
    // none, whatever another farm's rations still need.
    executa(query, {QStringLiteral("UPDATE efabtiponucleo f"),
                    QStringLiteral("SET producaoSemanal = COALESCE((SELECT"),
                    QStringLiteral("         SUM(CAST(COALESCE(CAST(fr.qtFormula / NULLIF(cr.qtpesototal, 0) AS NUMERIC(18,5)), 0) *"),
                    QStringLiteral("             COALESCE(tr.producaosemanal, 0) * 1 AS NUMERIC(18,5)))"),
                    QStringLiteral("       FROM efabformularacao fr"),
                    QStringLiteral("       INNER JOIN efabcomposicaoracao cr ON cr.cdComposicaoRacao = fr.cdComposicaoRacao"),
                    QStringLiteral("       INNER JOIN efabtiporacao tr ON tr.cdcomposicaoracaoatual = cr.cdComposicaoRacao AND tr.cdEmpresa = f.cdEmpresa"),
                    QStringLiteral("       WHERE fr.cdNucleo = f.cdNucleo AND tr.flSituacao = 'A'), 0)")});
}

// ---- new products ----------------------------------------------------------------------------------

void TfabSQLFirebird::InsereProdutoOutrasEmpresas(TvdQuery& query, const QString& cdProduto, int tipo) {
    // Gives a product the two rows it needs at the other farms: an opening-stock entry and a type
    // row that marks it active. No existing rows are looked for, so it is meant for a product that
    // those farms do not have yet.
    const QString p = PalavraProduto(tipo);
    const QString produto = codigo(cdProduto);
    const QString empresas = ExigeIdentificadorSQL(fabTabelaEmpresa);
    const QString atual = empresaAtual();
    // Code 0 is not an ordinary farm (RetornaSQLEmpresas treats it as the global one) and gets no
    // rows. Without a current farm there is none to leave out, and every farm with a positive code
    // receives them.
    const QString outras = atual.isEmpty() ? QStringLiteral("WHERE cdEmpresa > 0")
                                           : QStringLiteral("WHERE cdEmpresa <> ") + codigo(atual) + QStringLiteral(" AND cdEmpresa > 0");
    // The select yields one row per farm, and GEN_ID runs for each of them, so every entry gets
    // its own key. Type S at the minimum date places the opening stock before any real movement;
    // SelecionaIngredientes joins on this entry and would not list an ingredient without it.
    executa(query, {QStringLiteral("INSERT INTO efabLancamento") + p,
                    QStringLiteral("(cdLancamento") + p + QStringLiteral(", cdEmpresa, cd") + p + QStringLiteral(", "),
                    QStringLiteral(" dtLancamento, flTipoLancamento)"),
                    QStringLiteral("SELECT GEN_ID(SEQ_efabLancamento") + p + QStringLiteral(", 1), cdEmpresa ,") + produto + QStringLiteral(", ") +
                        GetSQLDataMinima() + QStringLiteral(", 'S'"),
                    QStringLiteral("FROM ") + empresas, outras});
    // The extra column and its value are chosen by two matching expressions that must stay in
    // step, or the INSERT has a different number of columns and values. Ingredients start with a
    // minimum stock of 0 and rations with entry kind C, while a nucleus needs neither.
    const QString extraColuna = tipo == Ingrediente ? QStringLiteral(", qtEstoqueMinimo") : tipo == Racao ? QStringLiteral(", flTipoEntrada") : QString();
    const QString extraValor = tipo == Ingrediente ? QStringLiteral(", 0 ") : tipo == Racao ? QStringLiteral(", 'C' ") : QString();
    executa(query, {QStringLiteral("INSERT INTO efabTipo") + p + QStringLiteral("(cd") + p + QStringLiteral(", cdEmpresa, flSituacao") + extraColuna +
                        QStringLiteral(") "),
                    QStringLiteral("SELECT ") + produto + QStringLiteral(", cdEmpresa,  'A'") + extraValor, QStringLiteral("FROM ") + empresas, outras});
}

// Only fills the list and opens nothing; earlier content is discarded. Farm 0 is included on
// request, and even then only if the configuration makes the global farm visible.
void TfabSQLFirebird::RetornaSQLEmpresas(QStringList& sql, bool incluiTodas, bool incluiAtual) const {
    sql.clear();
    sql << QStringLiteral("SELECT *") << QStringLiteral("FROM ") + ExigeIdentificadorSQL(fabTabelaEmpresa);
    // The outer brackets around the OR are needed because another AND may follow. Without them
    // that AND would bind only to the farm 0 alternative, and the current farm would still be
    // returned through cdEmpresa > 0.
    if (incluiTodas)
        sql << QStringLiteral("WHERE") << QStringLiteral(" ( (cdEmpresa > 0) OR ")
            << QStringLiteral("(cdEmpresa = 0 AND (SELECT FIRST 1 flEmpresaGlobalVisivel FROM emrConfig) = 'S'))");
    else
        sql << QStringLiteral("WHERE cdEmpresa > 0");
    // With no current farm there is nothing to exclude, so the condition is skipped even when the
    // caller asked to leave the current one out.
    const QString atual = empresaAtual();
    if (!incluiAtual && !atual.isEmpty()) sql << QStringLiteral("AND cdEmpresa <> ") + codigo(atual);
}
