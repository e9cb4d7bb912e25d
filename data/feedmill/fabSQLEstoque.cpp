// Stock positions and stock movement of ingredients, nuclei and rations: the count form for all
// kinds, the stock report with its costs (one farm or every farm), the valued and the quantity
// movement of a period and the daily stock history.
#include "data/feedmill/fabSQLFirebird.h"

#include "core/app/EscopoGranja.h"
#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLComum.h"

using namespace fabSQL;

namespace {

// One product kind and how the movement statements name it.
struct TKindEstoque {
    // False leaves the kind out of the statement altogether; its mode and code are then not looked
    // at.
    bool pede;
    // modo says whether codigo is a product's own code or its group's. A codigo that is not a
    // whole number above zero means no filter on the kind.
    QString modo, codigo;
};

// The movement and history methods ask this before writing anything: with no kind chosen their
// outer select would wrap an empty "from ( )". They then return with the query closed and its text
// empty.
bool algum(const TKindEstoque (&k)[3]) { return k[0].pede || k[1].pede || k[2].pede; }

// The stock report's result columns, the only names a caller's order may use.
const QStringList& colunasEstoqueCusto() {
    // Built once and handed out by reference. The names must stay equal to the columns of the
    // outer select in SelecionaEstoqueCusto and of the final select in
    // SelecionaEstoqueCustoTodasGranjas, since both write an accepted order straight after ORDER
    // BY Tipo.
    static const QStringList c{QStringLiteral("Tipo"),    QStringLiteral("cdProduto"),       QStringLiteral("nmProduto"),
                               QStringLiteral("nmGrupo"), QStringLiteral("qtEstoqueMinimo"), QStringLiteral("qtEstoqueAtual"),
                               QStringLiteral("vlCusto"), QStringLiteral("vlCustoTotal")};
    return c;
}

// Only "G" means a group; an empty or unknown mode falls back to the product's own code.
// SelecionaHistoricoEstoque does not use this test and falls back the other way.
bool porGrupo(const QString& modo) { return modo.trimmed().toUpper() == QLatin1String("G"); }

// The cost procedures take the date as a 'mm/dd/yyyy' text.
QString dataTexto(const QDate& d) { return TextoSQL(d.toString(QStringLiteral("MM/dd/yyyy"))); }

// The kind's word, the caller's tag after it ("Ingrediente   1 - Granja"), as one quoted text.
QString tipoRotulado(const QString& palavra, const QString& sufixo) {
    // The word and the tag are quoted separately and joined by the database, so a quote inside a
    // farm name stays within its own literal. An empty tag leaves the word followed by three
    // spaces.
    return TextoSQL(Traduz(palavra)) + QStringLiteral("||") + TextoSQL(QStringLiteral("   ") + sufixo);
}

}  // namespace

// Wraps one select per chosen kind in a common outer select. SelecionaEstoqueTipo gets the query
// between two appended pieces of text and has to add its own select at that point, so the order of
// the calls is the order of the statement.
void TfabSQLFirebird::SelecionaContagemEstoque(TvdQuery& query, const QString& cdIngrediente, const QDate& data,
                                               const QString& modoIngrediente, const QString& cdNucleo, const QString& modoNucleo,
                                               const QString& cdRacao, const QString& modoRacao, const QString& ordem, bool ingredientes,
                                               bool nucleos, bool racoes, bool somenteAtivos) {
    query.Close();
    query.SQL().clear();
    // The query has already been closed and cleared, so a call with no kind leaves it closed and
    // without text instead of showing the previous result.
    if (!ingredientes && !nucleos && !racoes) return;
    query.SQL() << QStringLiteral(" SELECT Tipo, cdProduto, nmProduto, nmGrupo, qtEstoqueAtual ") << QStringLiteral(" FROM (");
    if (ingredientes) {
        SelecionaEstoqueTipo(query, cdIngrediente, data, modoIngrediente, QStringLiteral("I"), {}, somenteAtivos, false);
        // The separator is written only when a later kind follows. Ingredients and rations without
        // nuclei give one UNION ALL here and none from the nucleus branch, so the union never ends
        // in a dangling separator.
        if (nucleos || racoes) query.SQL() << QStringLiteral("UNION ALL");
    }
    if (nucleos) {
        SelecionaEstoqueTipo(query, cdNucleo, data, modoNucleo, QStringLiteral("N"), {}, somenteAtivos, false);
        if (racoes) query.SQL() << QStringLiteral("UNION ALL");
    }
    if (racoes) SelecionaEstoqueTipo(query, cdRacao, data, modoRacao, QStringLiteral("R"), {}, somenteAtivos, false);
    query.SQL() << QStringLiteral(")");
    // Kinds stay together whatever the caller asks; "C" then sorts by code and "N" by name within
    // each kind. Another value adds nothing, and since only these two letters are recognised the
    // caller's text never reaches the statement.
    QString ordemSQL = QStringLiteral("ORDER BY Tipo");
    const QString o = ordem.trimmed().toUpper();
    if (o == QLatin1String("C")) ordemSQL += QStringLiteral(", cdProduto");
    else if (o == QLatin1String("N")) ordemSQL += QStringLiteral(", nmProduto");
    query.SQL() << ordemSQL;
    query.Open();
}

// Writes one select per kind, with stock and costs read from the kind's cost procedure at the
// given date, inside an outer select that filters and sorts. With preenche it starts from an empty
// query and opens it; without it, it appends to the text already there and leaves running it to
// the caller, which is how SelecionaEstoqueCustoTodasGranjas puts an INSERT in front.
void TfabSQLFirebird::SelecionaEstoqueCusto(TvdQuery& query, const QString& meses, const QDate& data, const QString& metodo,
                                            const QString& cdIngrediente, const QString& modoIngrediente, const QString& cdNucleo,
                                            const QString& modoNucleo, const QString& cdRacao, const QString& modoRacao,
                                            const QString& sufixo, const QString& ordem, bool ingredientes, bool nucleos, bool racoes,
                                            bool somenteAtivos, bool somenteComEstoque, bool preenche, bool foraDeFormulas,
                                            bool custoExtra) {
    // the caller's order is checked before anything is written
    const QString ordemSQL = ordem.trimmed().isEmpty() ? QString() : ordemColunas(ordem, colunasEstoqueCusto());
    // When preenche is false the text must survive, as it already holds the caller's INSERT
    // header.
    if (preenche) {
        query.Close();
        query.SQL().clear();
    }
    // The farm is read when the text is built, not when it runs, so a caller that changes the
    // current farm has to do so before calling.
    const QString empresa = codigo(empresaAtual());
    const QString dia = dataTexto(data);
    // The two true flags ask for both the unit cost and the stock value. The returned text brings
    // its own leading comma, which is why it is glued straight after qtEstoqueAtual with none
    // written there.
    const auto custos = [&](bool extra) {
        return RetornaCamposCusto(query, QStringLiteral("SP"), metodo, true, true, extra, data, meses, meses);
    };
    // mode "I" with a code narrows to one product; a group changes nothing here
    const auto produto = [](const QString& modo, const QString& cd) { return modo.trimmed().toUpper() == QLatin1String("I") && codigoPositivo(cd); };
    // A reference to the query's own text: each line added below goes directly into the statement.
    QStringList& l = query.SQL();
    // These eight columns, in this order, are also the column list of the INSERT that
    // SelecionaEstoqueCustoTodasGranjas writes before this text; the two must change together.
    l << QStringLiteral(" SELECT Tipo, cdProduto, nmProduto, nmGrupo, qtEstoqueMinimo,  ")
      << QStringLiteral("   qtEstoqueAtual, vlCusto, vlCustoTotal") << QStringLiteral(" FROM (");
    // NU lists the ingredients found in the current composition of some ration. It has no farm
    // condition, so use by one farm counts for all of them, and it does not look at nucleus
    // formulas. Being a left join, it leaves the result unchanged until foraDeFormulas tests it.
    if (ingredientes) {
        l << QStringLiteral("SELECT DISTINCT ") + tipoRotulado(QStringLiteral("Ingrediente"), sufixo) +
                 QStringLiteral(" as Tipo, I.cdIngrediente AS cdProduto, I.nmIngrediente AS nmProduto, ")
          << QStringLiteral("nmGrupoIngrediente as nmGrupo, TI.qtEstoqueMinimo as qtEstoqueMinimo, ")
          << QStringLiteral("   SP.s_qtEstoqueAtual AS qtEstoqueAtual ") + custos(false) << QStringLiteral(" FROM efabIngrediente AS I ")
          << QStringLiteral("   INNER JOIN efabgrupoingrediente GI on GI.cdgrupoingrediente = I.cdgrupoingrediente")
          << QStringLiteral("   INNER JOIN efabTipoIngrediente TI on I.cdIngrediente = TI.cdIngrediente")
          << QStringLiteral("   LEFT  JOIN sp_custoIngrediente(I.cdIngrediente, ") + empresa + QStringLiteral(", ") + dia +
                 QStringLiteral(") SP ON I.cdIngrediente = SP.s_cdIngrediente")
          << QStringLiteral(" LEFT JOIN ( SELECT DISTINCT I.cdIngrediente ") << QStringLiteral("             FROM (efabIngrediente I ")
          << QStringLiteral("               INNER JOIN (efabFormulaRacao F ")
          << QStringLiteral("                 INNER JOIN (efabComposicaoRacao C ")
          << QStringLiteral("                   INNER JOIN efabtiporacao TR ON C.cdcomposicaoracao = TR.cdcomposicaoracaoatual) ")
          << QStringLiteral("                 ON F.cdcomposicaoracao = C.cdcomposicaoracao) ")
          << QStringLiteral("               ON F.cdingrediente = I.cdIngrediente) ") << QStringLiteral("             ) AS NU ")
          << QStringLiteral(" ON I.cdIngrediente = NU.cdIngrediente ") << QStringLiteral(" WHERE TI.") + FiltroEmpresa();
        if (produto(modoIngrediente, cdIngrediente)) l << QStringLiteral("   and I.cdIngrediente = ") + codigo(cdIngrediente);
        // An ingredient without a match in NU has a null code there, so this keeps just the ones
        // outside the current ration formulas. If ingredient 5 is in a current formula and 8 is
        // not, 8 stays and 5 goes.
        if (foraDeFormulas) l << QStringLiteral("AND NU.cdIngrediente IS NULL ");
        if (somenteAtivos) l << QStringLiteral("AND TI.flSituacao = 'A'");
        // Written only if another kind follows, as an ending UNION ALL would break the statement.
        if (nucleos || racoes) l << QStringLiteral("UNION ALL");
    }
    // Nuclei take no minimum stock from their tables, so a constant 0 fills the column: the
    // selects of a union need the same number of columns in the same places. The extra cost is
    // switched off here, as it is for ingredients.
    if (nucleos) {
        l << QStringLiteral(" SELECT ") + tipoRotulado(QStringLiteral("Núcleo"), sufixo) +
                 QStringLiteral(" as Tipo, N.cdNucleo as cdProduto, N.nmNucleo as nmProduto, ")
          << QStringLiteral("   nmGrupoRacao as nmGrupo, 0 as qtEstoqueMinimo, ")
          << QStringLiteral("   SP.s_qtEstoqueAtual AS qtEstoqueAtual ") + custos(false) << QStringLiteral(" FROM efabNucleo AS N ")
          << QStringLiteral("   INNER JOIN efabGrupoRacao GR ON GR.cdGrupoRacao = N.cdGrupoRacao ")
          << QStringLiteral("   INNER JOIN efabTipoNucleo TN ON N.cdNucleo = TN.cdNucleo ")
          << QStringLiteral("   LEFT JOIN SP_CustoNucleo(N.cdNucleo, ") + empresa + QStringLiteral(", ") + dia +
                 QStringLiteral(") SP ON SP.s_cdNucleo=N.cdNucleo ")
          << QStringLiteral(" WHERE TN.") + FiltroEmpresa();
        if (produto(modoNucleo, cdNucleo)) l << QStringLiteral("  and N.cdNucleo = ") + codigo(cdNucleo);
        if (somenteAtivos) l << QStringLiteral("AND TN.flSituacao = 'A'");
        if (racoes) l << QStringLiteral("UNION ALL");
    }
    // The one kind that passes custoExtra on, so the flag changes the cost of ration rows and
    // nothing else. The minimum stock is again a constant 0 to match the union.
    if (racoes) {
        l << QStringLiteral(" SELECT ") + tipoRotulado(QStringLiteral("Ração"), sufixo) +
                 QStringLiteral(" as Tipo, R.cdRacao as cdProduto, R.nmRacao as nmProduto, ")
          << QStringLiteral("   nmGrupoRacao as nmGrupo, 0 as qtEstoqueMinimo, ")
          << QStringLiteral("   SP.s_qtEstoqueAtual AS qtEstoqueAtual ") + custos(custoExtra) << QStringLiteral(" FROM efabRacao AS R ")
          << QStringLiteral("   INNER JOIN efabGrupoRacao GR ON GR.cdGrupoRacao = R.cdGrupoRacao")
          << QStringLiteral("   INNER JOIN efabTipoRacao TR ON R.cdRacao = TR.cdRacao")
          << QStringLiteral("   left JOIN SP_CustoRacao(R.cdRacao, ") + empresa + QStringLiteral(", ") + dia +
                 QStringLiteral(") SP ON SP.s_cdRacao=R.cdRacao")
          << QStringLiteral(" WHERE TR.") + FiltroEmpresa();
        if (produto(modoRacao, cdRacao)) l << QStringLiteral(" and R.cdRacao = ") + codigo(cdRacao);
        if (somenteAtivos) l << QStringLiteral("AND TR.flSituacao = 'A'");
    }
    l << QStringLiteral(")");
    // Rounding comes before the comparison, so a remainder too small to show counts as no stock:
    // with two decimals 0.004 becomes 0.00 and is dropped, while 0.006 becomes 0.01 and stays.
    // Negative stock is dropped too, and so is the null left when the cost procedure returned no
    // row.
    if (somenteComEstoque)
        l << QStringLiteral("where round(qtEstoqueAtual,") + QString::number(ConfiguracaoFabrica.CasasQuantidade()) + QStringLiteral(") > 0");
    // The kind leads the order, and the caller's checked columns can only refine it after the
    // comma.
    l << QStringLiteral("ORDER BY TIPO");
    if (!ordemSQL.isEmpty()) l << QStringLiteral(",") + ordemSQL;
    // With no kind chosen the outer select has nothing between its parentheses, so it is left
    // unopened.
    if (preenche && (ingredientes || nucleos || racoes)) query.Open();
}

// Runs SelecionaEstoqueCusto once per farm as the source of an INSERT into a work table, then
// opens query on that table. Going through the table lets one final order cover the rows of every
// farm read.
void TfabSQLFirebird::SelecionaEstoqueCustoTodasGranjas(TvdQuery& query, const QString& meses, const QDate& data, const QString& metodo,
                                                        const QString& cdIngrediente, const QString& modoIngrediente,
                                                        const QString& cdNucleo, const QString& modoNucleo, const QString& cdRacao,
                                                        const QString& modoRacao, const QString& ordem, bool ingredientes, bool nucleos,
                                                        bool racoes, bool somenteAtivos, bool somenteComEstoque, bool foraDeFormulas,
                                                        bool custoExtra) {
    const QString tabela = RetornaTabelaTemp(QStringLiteral("RelEstoqueCusto"));
    // The closing select reads the table without a filter, so rows of an earlier run have to go
    // before the first insert.
    SQLDelete(query, tabela, {});
    // The farm list needs a query of its own because query is closed and rewritten for each insert
    // while the list is still being read.
    auto granjas = CriaQueryMesmaConexao(query);
    abre(*granjas, {QStringLiteral("SELECT cdEmpresa, nmEmpresa, flSPS FROM emrEmpresa WHERE cdEmpresa > 0 ORDER BY cdEmpresa")});
    {
        // each farm's run sees only that farm; the farm as it was comes back on every way out
        TEscopoGranja escopo;
        for (granjas->First(); !granjas->Eof(); granjas->Next()) {
            const QString cd = QString::number(granjas->FieldByName(QStringLiteral("cdEmpresa")).AsInteger());
            // The switch has to come before the statement is built: SelecionaEstoqueCusto takes
            // the current farm while it writes the text, both for the cost procedures and for the
            // farm filters.
            escopo.Troca(cd, granjas->FieldByName(QStringLiteral("flSPS")).AsString());
            query.Close();
            // Assigning the list replaces the previous farm's whole statement, so each pass starts
            // again from the INSERT header alone.
            query.SQL() = QStringList{QStringLiteral("INSERT INTO ") + tabela,
                                      QStringLiteral("(Tipo, cdProduto, nmProduto, nmGrupo, qtEstoqueMinimo, qtEstoqueAtual, vlCusto, vlCustoTotal)")};
            // The farm's code and name go in as the tag after the kind, for example "3 - Norte",
            // and so become part of Tipo; that is what tells the farms apart in the work table.
            // The order is left empty because sorting belongs to the final select, and preenche is
            // false so that the header above is kept.
            SelecionaEstoqueCusto(query, meses, data, metodo, cdIngrediente, modoIngrediente, cdNucleo, modoNucleo, cdRacao, modoRacao,
                                  cd + QStringLiteral(" - ") + granjas->FieldByName(QStringLiteral("nmEmpresa")).AsString().trimmed(), {},
                                  ingredientes, nucleos, racoes, somenteAtivos, somenteComEstoque, false, foraDeFormulas, custoExtra);
            // Same guard as inside SelecionaEstoqueCusto: without a kind there is no inner select
            // to insert from.
            if (ingredientes || nucleos || racoes) query.ExecSQL();
        }
    }
    // The caller's order is added to the last line of the list, so ORDER BY has to remain the last
    // element.
    QStringList l{QStringLiteral("SELECT Tipo, cdProduto, nmProduto, nmGrupo, qtEstoqueMinimo, qtEstoqueAtual, vlCusto, vlCustoTotal"),
                  QStringLiteral("FROM ") + tabela, QStringLiteral("ORDER BY Tipo")};
    if (!ordem.trimmed().isEmpty()) l.last() += QStringLiteral(", ") + ordemColunas(ordem, colunasEstoqueCusto());
    abre(query, l);
}

namespace {

// How the movement statements name one kind.
struct TNomesKind {
    // Goes through Traduz before it is quoted, unlike the label in TFonteBloco, which is written
    // as it stands.
    const char* palavra;     // the translated word of the kind
    const char* sp;          // its cost procedure
    const char* produto;     // product alias, table, key and name
    const char* tabela;
    const char* chave;
    const char* nome;
    const char* tipo;        // per-farm row alias and table
    const char* tabelaTipo;
    const char* lanc;        // entry alias, table and quantity
    const char* tabelaLanc;
    // The quantity is signed: the statements count values above zero as entries and values below
    // zero as exits.
    const char* qt;
    // Its row for the entry's product, farm and day supplies the average cost at which exits are
    // valued.
    const char* saldo;       // balance table and its key
    const char* chaveSaldo;
    const char* grupo;       // the product's group column
};

// The rows stand in the order ingredient, nucleus, ration, and are picked with the same index as
// the kinds array of the calling method; reordering one without the other would pair a kind's
// filter with another kind's tables.
const TNomesKind kNomes[3] = {
    {"Ingrediente", "sp_custoIngrediente", "I", "efabIngrediente", "cdIngrediente", "nmIngrediente", "TI", "efabtipoingrediente", "LI",
     "efablancamentoingrediente", "qtIngrediente", "efabsaldoingrediente", "cdingrediente", "cdGrupoIngrediente"},
    {"Núcleo", "sp_custonucleo", "M", "efabNucleo", "cdNucleo", "nmNucleo", "TM", "efabtiponucleo", "LM", "efablancamentonucleo",
     "qtNucleo", "efabsaldonucleo", "cdnucleo", "cdGrupoRacao"},
    {"Ração", "sp_custoracao", "R", "efabracao", "cdracao", "nmRacao", "TR", "efabtiporacao", "LR", "efablancamentoracao", "qtRacao",
     "efabsaldoracao", "cdracao", "cdGrupoRacao"}};

// Decodes UTF-8 because some of the words carry accents, such as "Núcleo"; reading them as Latin-1
// would garble these.
QString l1(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// Builds one select per kind. The inner part, X, sums the entries of the period per product; the
// outer part asks the kind's cost procedure for the quantity, value and unit cost before and after
// the period. X comes from inner joins on the entries, so a product without an entry in the period
// does not appear, even if it has stock.
void TfabSQLFirebird::SelecionaMovimentacaoEstoque(TvdQuery& query, const QString& metodo, const QDate& inicio, const QDate& fim,
                                                   const QString& /*meses*/, const QString& modoIngrediente, const QString& modoNucleo,
                                                   const QString& modoRacao, const QString& cdIngrediente, const QString& cdNucleo,
                                                   const QString& cdRacao, bool ingredientes, bool nucleos, bool racoes, bool custoExtra,
                                                   bool somenteAtivos) {
    // "(unit) as vlCusto" and "(SP.s_qtEstoqueAtual * (unit)) AS vlCustoTotal" without their commas
    const auto semVirgula = [](QString t) {
        t = t.trimmed();
        if (t.startsWith(QLatin1Char(','))) t.remove(0, 1);
        return t.trimmed();
    };
    // The two calls differ only in their flags: the first asks for the unit cost alone, the second
    // for the stock value alone. Each is used as the single column of a subselect, where a leading
    // comma would be a syntax error, so it is stripped.
    const QString u = semVirgula(RetornaCamposCusto(query, QStringLiteral("SP"), metodo, true, false, custoExtra, QDate(), QStringLiteral("NULL"),
                                                    QStringLiteral("NULL")));
    const QString v = semVirgula(RetornaCamposCusto(query, QStringLiteral("SP"), metodo, false, true, custoExtra, QDate(), QStringLiteral("NULL"),
                                                    QStringLiteral("NULL")));
    // Called with the same query, so closing and clearing come after it: whatever text it may
    // leave must not end up in front of this statement. It runs even when no kind was chosen, as
    // that test comes later.
    CalculaPendencias(query);
    query.Close();
    query.SQL().clear();
    const TKindEstoque kinds[3] = {{ingredientes, modoIngrediente, cdIngrediente}, {nucleos, modoNucleo, cdNucleo}, {racoes, modoRacao, cdRacao}};
    if (!algum(kinds)) return;
    const QString empresa = codigo(empresaAtual());
    // For a period from 10 to 20 March, a is 9 March and b is 21 March; a goes to the opening
    // figures and b to the closing ones.
    const QString a = getFormatedDate(inicio.addDays(-1)), b = getFormatedDate(fim.addDays(1));
    QStringList& l = query.SQL();
    // Puts the separator before each chosen kind but the first. With nuclei and rations only, the
    // nucleus select starts the statement and the ration select is preceded by UNION ALL.
    bool primeiro = true;
    for (int k = 0; k < 3; ++k) {
        if (!kinds[k].pede) continue;
        if (!primeiro) l << QStringLiteral("      UNION ALL");
        primeiro = false;
        const TNomesKind& n = kNomes[k];
        // The call is left open after its second comma; each use below adds a or b and the closing
        // parenthesis. X.codigo ties it to the product of the outer row, so it works only inside a
        // subselect over X.
        const QString sp = l1(n.sp) + QStringLiteral("(X.codigo, ") + empresa + QLatin1Char(',');
        const QString p = l1(n.produto), la = l1(n.lanc), qt = la + QLatin1Char('.') + l1(n.qt), t = l1(n.tipo);
        // Opening and closing figures are subselects, each returning one value for the row's
        // product. The alias SP here is the cost procedure; within X the same alias names the
        // balance table, and the two don't meet because X is a nested select.
        l << QStringLiteral("select nmTipo,nmItem,")
          << QStringLiteral("  (select S_QTESTOQUEATUAL from ") + sp + a + QStringLiteral(") as SP) as qtInicial,")
          << QStringLiteral("  (select ") + v + QStringLiteral(" from ") + sp + a + QStringLiteral(") as SP) as vlInicial,")
          << QStringLiteral("  (select ") + u + QStringLiteral(" from ") + sp + a + QStringLiteral(") as SP) as vlCustoIni,")
          << QStringLiteral("  qtEntrada,vlEntrada,qtSaida,vlSaida,")
          << QStringLiteral("  (select S_QTESTOQUEATUAL from ") + sp + b + QStringLiteral(") as SP) as qtFinal,")
          << QStringLiteral("  (select ") + v + QStringLiteral(" from ") + sp + b + QStringLiteral(") as SP) as vlFinal,")
          << QStringLiteral("  (select ") + u + QStringLiteral(" from ") + sp + b + QStringLiteral(") as SP) as vlCustoFim")
          << QStringLiteral("from (")
          << QStringLiteral("      select ") + TextoSQL(Traduz(l1(n.palavra))) + QStringLiteral(" nmTipo,") + p + QLatin1Char('.') + l1(n.chave) +
                 QStringLiteral(" codigo,") + p + QLatin1Char('.') + l1(n.nome) + QStringLiteral(" nmItem,")
          << QStringLiteral("        SUM(IIF(") + qt + QStringLiteral(">0,") + qt + QStringLiteral(",0)) qtEntrada,");
        // Only types C and S are valued for ingredients, at the entry's unit price. A purchase of
        // 100 at 2 with a type 1 entry of 10 gives qtEntrada 110 but vlEntrada 200, since the
        // quantity column counts each positive entry whatever its type.
        if (k == 0) {
            l << QStringLiteral("        SUM(IIF(LI.flTipoLancamento in ('C', 'S'),ABS(LI.qtIngrediente*LI.vlUnitario),0)) vlEntrada,");
        } else {
            // a production enters at its own production cost
            l << QStringLiteral("        SUM(IIF(") + la + QStringLiteral(".flTipoLancamento in ('C', 'S'),ABS(") + qt + QLatin1Char('*') + la +
                     QStringLiteral(".vlUnitario),")
              << QStringLiteral("            IIF(") + la + QStringLiteral(".flTipoLancamento in ('P'),ABS(") + qt + QLatin1Char('*') + la +
                     QStringLiteral(".VLPRODUCAOMEDIAPONDERADA),0))) vlEntrada,");
        }
        // Exits are stored as negatives and reported as positives: an entry of -40 on a day whose
        // average cost is 2.5 adds 40 to qtSaida and 100 to vlSaida. The balance table is an inner
        // join on product, farm and day, so an entry without a balance row for its day drops out
        // of the four sums. Product and entry are joined by code alone, which is why both the
        // per-farm row and the entry carry the farm filter.
        l << QStringLiteral("        SUM(IIF(") + qt + QStringLiteral("<0,ABS(") + qt + QStringLiteral("),0)) qtSaida,")
          << QStringLiteral("        SUM(IIF(") + qt + QStringLiteral("<0,ABS(") + qt + QStringLiteral("*SP.vlCustoMediaPonderada),0)) vlSaida")
          << QStringLiteral("      from ") + l1(n.tabela) + QLatin1Char(' ') + p
          << QStringLiteral("          inner join ") + l1(n.tabelaTipo) + QLatin1Char(' ') + t + QStringLiteral(" on ") + p + QLatin1Char('.') +
                 l1(n.chave) + QStringLiteral(" = ") + t + QLatin1Char('.') + l1(n.chave) + QStringLiteral(" AND ") + t + QLatin1Char('.') + FiltroEmpresa()
          << QStringLiteral("          inner join ") + l1(n.tabelaLanc) + QLatin1Char(' ') + la + QStringLiteral(" on ") + la + QLatin1Char('.') +
                 l1(n.chave) + QStringLiteral(" = ") + t + QLatin1Char('.') + l1(n.chave)
          << QStringLiteral("          inner join ") + l1(n.saldo) + QStringLiteral(" SP on ((") + la + QLatin1Char('.') + l1(n.chave) +
                 QStringLiteral(" = SP.") + l1(n.chaveSaldo) + QStringLiteral(") and (") + la + QStringLiteral(".cdEmpresa = SP.cdEmpresa) and (") + la +
                 QStringLiteral(".dtLancamento = SP.data))")
          << QStringLiteral("      where   ") + la + QLatin1Char('.') + FiltroEmpresa()
          << QStringLiteral("        and ") + la + QStringLiteral(".dtLancamento between ") + getFormatedDate(inicio) + QStringLiteral(" and ") +
                 getFormatedDate(fim);
        if (somenteAtivos) l << QStringLiteral("        and ") + t + QStringLiteral(".flsituacao = 'A'");
        // "G" compares the code with the product's group column, any other mode with the product's
        // own key. The group columns differ: ingredients have one of their own, while nuclei and
        // rations both use cdGrupoRacao.
        if (codigoPositivo(kinds[k].codigo))
            l << QStringLiteral("        and ") + p + QLatin1Char('.') + (porGrupo(kinds[k].modo) ? l1(n.grupo) : l1(n.chave)) + QStringLiteral(" = ") +
                     codigo(kinds[k].codigo);
        // The name is grouped along with the key because both stand beside the sums in the select
        // list. The last line closes the parenthesis opened after "from" and names the result X,
        // the name the subselects above refer to.
        l << QStringLiteral("      group by ") + p + QLatin1Char('.') + l1(n.chave) + QStringLiteral(", ") + p + QLatin1Char('.') + l1(n.nome)
          << QStringLiteral("order by ") + p + QLatin1Char('.') + l1(n.nome) << QStringLiteral(") as X");
    }
    query.Open();
}

namespace {

// The source rows of the two stock blocks, one kind each.
struct TFonteBloco {
    // Written untranslated into the rows. The statements also sort by it and compare it to notice
    // a change of kind, so it must differ between the three entries.
    const char* rotulo;  // the kind as the block's rows carry it
    const char* produto;
    const char* tabela;
    const char* chave;
    const char* nome;
    const char* tipo;
    const char* tabelaTipo;
    const char* lanc;
    const char* tabelaLanc;
    const char* qt;
    const char* grupo;  // the product's group column
};

// Same order as the kinds arrays, ingredient, nucleus, ration, because the methods below index
// both with k.
const TFonteBloco kFontes[3] = {
    {"Ingrediente", "I", "efabIngrediente", "cdingrediente", "nmIngrediente", "TI", "efabtipoingrediente", "LI", "efablancamentoingrediente",
     "qtIngrediente", "cdGrupoIngrediente"},
    {"Núcleo", "N", "efabnucleo", "cdnucleo", "nmnucleo", "TN", "efabtiponucleo", "LN", "efablancamentonucleo", "qtnucleo", "cdGrupoRacao"},
    {"Ração", "R", "efabracao", "cdracao", "nmracao", "TR", "efabtiporacao", "LR", "efablancamentoracao", "qtracao", "cdGrupoRacao"}};

}  // namespace

// Sends a Firebird EXECUTE BLOCK that reads the entries up to the end date in product order, adds
// them into one set of counters and returns a row whenever the product changes. Opening stock is
// not read from a balance: it is the sum of the entries before the start date, so the inner
// selects have no lower date limit.
void TfabSQLFirebird::SelecionaMovimentacaoQuantitativa(TvdQuery& query, const QString& modoIngrediente, const QDate& inicio, const QDate& fim,
                                                        const QString& modoNucleo, const QString& modoRacao, const QString& cdIngrediente,
                                                        const QString& cdNucleo, const QString& cdRacao, bool ingredientes, bool nucleos,
                                                        bool racoes, bool somenteAtivos) {
    query.Close();
    query.SQL().clear();
    const TKindEstoque kinds[3] = {{ingredientes, modoIngrediente, cdIngrediente}, {nucleos, modoNucleo, cdNucleo}, {racoes, modoRacao, cdRacao}};
    if (!algum(kinds)) return;
    QStringList& l = query.SQL();
    l << QStringLiteral("  execute block returns (") << QStringLiteral("      nmItem   varchar(60),") << QStringLiteral("      cdItem   INTEGER,")
      << QStringLiteral("      nmTipo   varchar(30),") << QStringLiteral("      DataInicial     Date,") << QStringLiteral("      DataFinal       Date,");
    // These columns end in a comma because qtFinal always follows as the last one. The negative
    // width only pads the names so that the generated text lines up.
    for (const char* c : {"qtInicial", "qtCompra", "qtProducaoP", "percAcrescimo", "qtAcertoEnt", "qtAcertoSai", "qtProducaoR", "qtProducaoN",
                          "qtVenda", "qtConsumo", "percQuebra"})
        l << QStringLiteral("      %1 numeric(18,  5  ),").arg(QLatin1String(c), -17);
    // The start value -1 of vcdIAnt stands for "no product read yet" and keeps the block from
    // returning a row before the first product. The two dates are set before the loop because the
    // inner selects use :DataFinal.
    l << QStringLiteral("      qtFinal           numeric(18,  5  )") << QStringLiteral("  )") << QStringLiteral("  as")
      << QStringLiteral("  declare variable vcdIAnt    integer;") << QStringLiteral("  declare variable vcdI       integer;")
      << QStringLiteral("  declare variable vqtI       numeric(18,  5  );") << QStringLiteral("  declare variable vdtLanc    timestamp;")
      << QStringLiteral("  declare variable vflTipo    char(1);") << QStringLiteral("  declare variable vnmItem   varchar(60);")
      << QStringLiteral("  declare variable vnmTipo   varchar(30);") << QStringLiteral("  begin")
      << QStringLiteral("    DataInicial   = ") + getFormatedDate(inicio) + QLatin1Char(';')
      << QStringLiteral("    DataFinal     = ") + getFormatedDate(fim) + QLatin1Char(';') << QStringLiteral("    vcdIAnt = -1;")
      << QStringLiteral("    nmTipo = '';") << QStringLiteral("    for") << QStringLiteral("      select cd,nm,dtLanc,qt,flTipo,Tipo from (");
    bool primeiro = true;
    for (int k = 0; k < 3; ++k) {
        if (!kinds[k].pede) continue;
        if (!primeiro) l << QStringLiteral("      UNION ALL");
        primeiro = false;
        const TFonteBloco& f = kFontes[k];
        const QString p = l1(f.produto), t = l1(f.tipo), la = l1(f.lanc);
        // A null quantity is turned into 0, since adding a null would make the running totals null
        // for the rest of the product. The entry is joined by code alone, so the farm filter is
        // applied to both the per-farm row and the entry.
        l << QStringLiteral("        select ") + TextoSQL(l1(f.rotulo)) + QStringLiteral(" tipo,") + p + QLatin1Char('.') + l1(f.chave) +
                 QStringLiteral(" cd,") + p + QLatin1Char('.') + l1(f.nome) + QStringLiteral(" nm,coalesce(") + la + QLatin1Char('.') + l1(f.qt) +
                 QStringLiteral(",0) qt,")
          << QStringLiteral("               ") + la + QStringLiteral(".dtlancamento dtLanc,") + la + QStringLiteral(".fltipolancamento fltipo")
          << QStringLiteral("        from ") + l1(f.tabela) + QLatin1Char(' ') + p
          << QStringLiteral("        inner join ") + l1(f.tabelaTipo) + QLatin1Char(' ') + t + QStringLiteral(" on ") + p + QLatin1Char('.') +
                 l1(f.chave) + QStringLiteral(" = ") + t + QLatin1Char('.') + l1(f.chave)
          << QStringLiteral("        inner join ") + l1(f.tabelaLanc) + QLatin1Char(' ') + la + QStringLiteral(" on ") + la + QLatin1Char('.') +
                 l1(f.chave) + QStringLiteral(" = ") + t + QLatin1Char('.') + l1(f.chave)
          << QStringLiteral("        where ") + t + QLatin1Char('.') + FiltroEmpresa() + QStringLiteral(" and ") + la + QLatin1Char('.') +
                 FiltroEmpresa() + QStringLiteral(" and ") + la + QStringLiteral(".dtlancamento <= :DataFinal");
        if (somenteAtivos) l << QStringLiteral("        and ") + t + QStringLiteral(".flsituacao = 'A'");
        // The group column for mode "G", the product's own key otherwise; a code that is not above
        // zero adds no condition.
        if (codigoPositivo(kinds[k].codigo))
            l << QStringLiteral("        and ") + p + QLatin1Char('.') + (porGrupo(kinds[k].modo) ? l1(f.grupo) : l1(f.chave)) + QStringLiteral(" = ") +
                     codigo(kinds[k].codigo);
    }
    // Used twice, at a change of product and after the loop. A product whose period counters are
    // all zero gives no row, even if it has opening stock. The percentages relate the adjustments
    // to what went out: 50 sold and 150 consumed make 200, so an entry adjustment of 10 gives 5
    // and an exit adjustment of 4 gives 2. Without outflow both are set to 0, which avoids a
    // division by zero.
    const QStringList emissao{
        QStringLiteral("    if ((qtcompra <> 0) or (qtvenda <> 0) or (qtproducaoR <> 0) or (qtProducaoP <> 0) or"),
        QStringLiteral("    (qtConsumo <> 0) or (qtproducaoN <> 0) or (qtacertoEnt <> 0) or (qtacertoSai <> 0)) then"),
        QStringLiteral("    begin"),
        QStringLiteral("      if ((:qtvenda + :qtConsumo + :qtproducaoR + :qtproducaoN) > 0) then"),
        QStringLiteral("      begin"),
        QStringLiteral("        percAcrescimo = :qtacertoEnt * 100/(:qtvenda + :qtConsumo + :qtproducaoR + :qtproducaoN);"),
        QStringLiteral("        percQuebra = :qtacertoSai * 100/(:qtvenda + :qtConsumo + :qtproducaoR + :qtproducaoN);"),
        QStringLiteral("      end else"),
        QStringLiteral("        begin"),
        QStringLiteral("          percAcrescimo = 0;"),
        QStringLiteral("          percQuebra = 0;"),
        QStringLiteral("        end"),
        QStringLiteral("      suspend;"),
        QStringLiteral("    end")};
    // The change test compares a row with the one before it, so the rows of a product must arrive
    // together; the order by kind, name and code sees to that. Kind and code are compared together
    // because the three tables number their products separately.
    l << QStringLiteral("      )order by tipo,nm,cd,dtLanc") << QStringLiteral("    into :vcdI,:vnmItem,:vdtLanc,:vqtI,:vflTipo,:vnmTipo do")
      << QStringLiteral("    begin") << QStringLiteral("      if ( (vcdIAnt <> vcdI) or (nmTipo <> vnmTipo) ) then") << QStringLiteral("      begin")
      << QStringLiteral("        if (vcdIAnt <> -1) then") << QStringLiteral("        begin");
    // The row goes out before the lines below overwrite the name, code and kind and zero the
    // counters: until then the output variables still hold the finished product.
    for (const QString& e : emissao) l << QStringLiteral("      ") + e;
    l << QStringLiteral("        end") << QStringLiteral("        nmTipo = :vnmTipo;") << QStringLiteral("        cdItem = :vcdI;")
      << QStringLiteral("        nmItem = :vnmItem;");
    // The two percentages are missing from this list because both branches of the emission text
    // set them anew.
    for (const char* c : {"qtinicial", "qtfinal", "qtcompra", "qtProducaoP", "qtvenda", "qtConsumo", "qtproducaoR", "qtproducaoN", "qtacertoEnt",
                          "qtacertoSai"})
        l << QStringLiteral("        %1 = 0;").arg(QLatin1String(c), -13);
    // With 100 from before the start, then a purchase of 50 and a consumption of -30, qtinicial is
    // 100, qtcompra 50, qtConsumo 30 and qtfinal 120. The signed quantity goes into qtfinal first;
    // only then does ABS overwrite vqtI for the outgoing types, so moving that line up would turn
    // exits into additions. A type that matches none of the tests changes just qtfinal.
    l << QStringLiteral("        vcdIAnt   =  vcdI;") << QStringLiteral("      end") << QStringLiteral("      qtfinal = :qtfinal + :vqtI;")
      << QStringLiteral("      if (vdtLanc < DataInicial) then") << QStringLiteral("         qtinicial = :qtinicial + :vqtI;")
      << QStringLiteral("      else") << QStringLiteral("        if ((vdtLanc >= DataInicial)") << QStringLiteral("        and (vdtLanc <= DataFinal)) then")
      << QStringLiteral("        begin") << QStringLiteral("          if (vflTipo = 'C') then") << QStringLiteral("             qtcompra = :qtcompra + :vqtI;")
      << QStringLiteral("          else") << QStringLiteral("          if (vflTipo = '1') then")
      << QStringLiteral("             qtacertoEnt = :qtacertoEnt + :vqtI;") << QStringLiteral("          else")
      << QStringLiteral("          if (vflTipo = 'P') then") << QStringLiteral("             qtProducaoP = :qtProducaoP + :vqtI;")
      << QStringLiteral("          else") << QStringLiteral("          begin") << QStringLiteral("            vqtI = ABS(vqtI);")
      << QStringLiteral("            if (vflTipo = '0') then") << QStringLiteral("               qtacertoSai = :qtacertoSai + :vqtI;")
      << QStringLiteral("            else") << QStringLiteral("            if (vflTipo = 'V') then")
      << QStringLiteral("               qtvenda = :qtvenda + :vqtI;") << QStringLiteral("            else")
      << QStringLiteral("            if (vflTipo = 'U') then") << QStringLiteral("               qtConsumo = :qtConsumo + :vqtI;")
      << QStringLiteral("            else") << QStringLiteral("            if (vflTipo = 'R') then")
      << QStringLiteral("               qtproducaoR = :qtproducaoR + :vqtI;") << QStringLiteral("            else")
      << QStringLiteral("            if (vflTipo = 'N') then") << QStringLiteral("               qtproducaoN = :qtproducaoN + :vqtI;")
      << QStringLiteral("          end") << QStringLiteral("        end") << QStringLiteral("    end");
    // the last product read
    l << QStringLiteral("    if (vcdIAnt <> -1) then") << QStringLiteral("    begin");
    // A row is sent when the next product shows up, and the last product has no next, so it is
    // sent here. If nothing was read vcdIAnt is still -1 and the result is empty.
    for (const QString& e : emissao) l << QStringLiteral("  ") + e;
    l << QStringLiteral("    end") << QStringLiteral("  end");
    query.Open();
}

// Sends an EXECUTE BLOCK that walks through each product's entries by date and carries a running
// balance, returning the stock before and after each step. The end date is a filter on the rows
// read, but the start date only decides which rows are returned, because earlier entries are
// needed to build the balance.
void TfabSQLFirebird::SelecionaHistoricoEstoque(TvdQuery& query, const QString& cdIngrediente, const QDate& inicio, const QDate& fim,
                                                const QString& cdNucleo, const QString& cdRacao, const QString& modoIngrediente,
                                                const QString& modoNucleo, const QString& modoRacao, const QString& layout, bool ingredientes,
                                                bool nucleos, bool racoes, bool somenteAtivos) {
    query.Close();
    query.SQL().clear();
    const TKindEstoque kinds[3] = {{ingredientes, modoIngrediente, cdIngrediente}, {nucleos, modoNucleo, cdNucleo}, {racoes, modoRacao, cdRacao}};
    if (!algum(kinds)) return;
    // "C" gives one row per product and date with entries and exits summed; any other layout gives
    // one row per entry, with its operation.
    const bool porDia = layout.trimmed().toUpper() == QLatin1String("C");
    QStringList& l = query.SQL();
    // vcdAtual starts at a value meant to match no product, so the first row read already counts
    // as a change and sets the balance to 0. The select list ends differently in the two layouts,
    // and the INTO list further down has to follow it.
    l << QStringLiteral(" execute block") << QStringLiteral(" returns (") << QStringLiteral("   Tipo         varchar (30),")
      << QStringLiteral("   nmProduto    varchar (60),") << QStringLiteral("   nmGrupo      varchar (40),")
      << QStringLiteral("   TipoOperacao varchar (40),") << QStringLiteral("   dtLancamento Date,") << QStringLiteral("   qtEntrada    numeric(18,5),")
      << QStringLiteral("   qtSaida      numeric(18,5),") << QStringLiteral("   qtAnterior   numeric(18,5),")
      << QStringLiteral("   qtAtual      numeric(18,5))") << QStringLiteral(" as") << QStringLiteral(" declare variable vcdAtual int;")
      << QStringLiteral(" declare variable vTipoAtual varchar (30);") << QStringLiteral(" declare variable vcdProduto int;")
      << QStringLiteral(" declare variable vcdEmpresa int;") << QStringLiteral(" begin") << QStringLiteral("     vcdAtual = -999999;")
      << QStringLiteral("     vTipoAtual = '';") << QStringLiteral("     for") << QStringLiteral("       select Tipo, cdP, nmP, cdEmpresa, nmGP, dtP,")
      << (porDia ? QStringLiteral("              sum(entrada),sum(saida)") : QStringLiteral("              flTipo,entrada,saida"))
      << QStringLiteral("        from (");
    // Group alias, table and name column for each kind, in the order of the kinds array. Nuclei
    // and rations share one group table under different aliases.
    static const char* const grupos[3][3] = {{"GI", "efabgrupoingrediente", "nmgrupoingrediente"},
                                             {"GN", "efabgruporacao", "nmgruporacao"},
                                             {"GR", "efabgruporacao", "nmgruporacao"}};
    bool primeiro = true;
    for (int k = 0; k < 3; ++k) {
        if (!kinds[k].pede) continue;
        if (!primeiro) l << QStringLiteral("       UNION ALL");
        primeiro = false;
        const TFonteBloco& f = kFontes[k];
        const QString p = l1(f.produto), t = l1(f.tipo), la = l1(f.lanc), g = l1(grupos[k][0]), q = la + QLatin1Char('.') + l1(f.qt);
        const QString chaveGrupo = k == 0 ? QStringLiteral("cdgrupoingrediente") : QStringLiteral("cdgruporacao");
        // The signed quantity is split into two positive columns: -30 becomes entrada 0 and saida
        // 30, and a null fails both tests and gives 0 in each. The entry is joined on the farm as
        // well as the code, so filtering the per-farm row is enough to restrict both. cdEmpresa
        // and flSit are selected because the outer WHERE tests them.
        l << QStringLiteral("         select ") + TextoSQL(l1(f.rotulo) + QLatin1Char(':')) + QStringLiteral(" Tipo, ") + p + QLatin1Char('.') +
                 l1(f.chave) + QStringLiteral(" cdP, ") + p + QLatin1Char('.') + l1(f.nome) + QStringLiteral(" nmP, ") + la + QStringLiteral(".cdEmpresa,")
          << QStringLiteral("                ") + g + QLatin1Char('.') + l1(grupos[k][2]) + QStringLiteral(" nmGP, ") + la +
                 QStringLiteral(".dtlancamento dtP, ") + t + QStringLiteral(".flSituacao flSit, ") + la + QStringLiteral(".flTipoLancamento flTipo,")
          << QStringLiteral("                IIF(") + q + QStringLiteral(" > 0,") + q + QStringLiteral(",0) entrada,")
          << QStringLiteral("                IIF(") + q + QStringLiteral(" < 0,-1*") + q + QStringLiteral(",0) saida")
          << QStringLiteral("         from ( ( (") + l1(f.tabela) + QLatin1Char(' ') + p
          << QStringLiteral("               inner join ") + l1(grupos[k][1]) + QLatin1Char(' ') + g
          << QStringLiteral("               on ") + p + QLatin1Char('.') + chaveGrupo + QStringLiteral(" = ") + g + QLatin1Char('.') + chaveGrupo +
                 QLatin1Char(')')
          << QStringLiteral("                 inner join ") + l1(f.tabelaTipo) + QLatin1Char(' ') + t
          << QStringLiteral("                 on ") + t + QLatin1Char('.') + l1(f.chave) + QStringLiteral(" = ") + p + QLatin1Char('.') + l1(f.chave) +
                 QLatin1Char(')')
          << QStringLiteral("                   inner join ") + l1(f.tabelaLanc) + QLatin1Char(' ') + la
          << QStringLiteral("                   on ") + la + QLatin1Char('.') + l1(f.chave) + QStringLiteral(" = ") + p + QLatin1Char('.') +
                 l1(f.chave)
          << QStringLiteral("                   and ") + la + QStringLiteral(".cdempresa = ") + t + QStringLiteral(".cdempresa)")
          << QStringLiteral("         where ") + t + QLatin1Char('.') + FiltroEmpresa();
        // Only mode "I" compares the product's own key; any other mode, an empty one included,
        // compares the group. The movement methods default the other way round.
        if (codigoPositivo(kinds[k].codigo))
            l << QStringLiteral("         and ") +
                     (kinds[k].modo.trimmed().toUpper() == QLatin1String("I") ? p + QLatin1Char('.') + l1(f.chave) : g + QLatin1Char('.') + chaveGrupo) +
                     QStringLiteral(" = ") + codigo(kinds[k].codigo);
    }
    // This condition is always written, so the optional ones after it can start with "and". It
    // uses the farm column without an alias, and therefore relies on the inner selects returning
    // it as cdEmpresa.
    l << QStringLiteral("       )") << QStringLiteral("         where ") + FiltroEmpresa();
    if (somenteAtivos) l << QStringLiteral("         and flSit = 'A'");
    // An invalid date, or one not after 30/12/1899, sets no limit, and the entries are read to the
    // last one.
    if (dataInformada(fim)) l << QStringLiteral("       and dtP <= ") + getFormatedDate(fim);
    // Each plain column in the select list has to be named here, since the two quantities are now
    // sums.
    if (porDia) l << QStringLiteral("       group by dtP,cdP,nmP,nmGP,Tipo,cdEmpresa,flSit");
    // Dates must rise within a product, as the balance of each row is carried over from the row
    // before.
    l << QStringLiteral("        order by Tipo,nmP,dtP") << QStringLiteral("     into :Tipo,:vcdProduto,:nmProduto,:vcdEmpresa,:nmGrupo,:dtLancamento,");
    // INTO fills its variables by position, so this one appears only when the select list has
    // flTipo. In the daily layout TipoOperacao stays null, and the case below, which has no else,
    // keeps it null.
    if (!porDia) l << QStringLiteral("          :TipoOperacao,");
    // The balance before the entry is saved before the new one is computed: with qtAtual at 100,
    // an exit of 30 returns qtAnterior 100 and qtAtual 70. Types U, R and N share the word
    // "Consumo", and 0 and 1 share "Acerto de Estoque", so the quantity columns tell the direction
    // of an adjustment.
    l << QStringLiteral("          :qtEntrada,:qtSaida do") << QStringLiteral("     begin")
      // a product is its kind and code together: an ingredient and a nucleus may share a code
      << QStringLiteral("       if ((vcdAtual <> vcdProduto) or (vTipoAtual <> Tipo)) then") << QStringLiteral("       begin")
      << QStringLiteral("         qtAnterior = 0;") << QStringLiteral("         qtAtual = 0;") << QStringLiteral("         vcdAtual = vcdProduto;")
      << QStringLiteral("         vTipoAtual = Tipo;") << QStringLiteral("       end") << QStringLiteral("       TipoOperacao = case")
      << QStringLiteral("         when TipoOperacao = 'U' then 'Consumo'") << QStringLiteral("         when TipoOperacao = 'C' then 'Compra'")
      << QStringLiteral("         when TipoOperacao = 'V' then 'Venda'") << QStringLiteral("         when TipoOperacao = 'S' then 'Estoque Inicial'")
      << QStringLiteral("         when (TipoOperacao = '0') or") << QStringLiteral("              (TipoOperacao = '1') then 'Acerto de Estoque'")
      << QStringLiteral("         when TipoOperacao = 'R' then 'Consumo'") << QStringLiteral("         when TipoOperacao = 'N' then 'Consumo'")
      << QStringLiteral("         when TipoOperacao = 'P' then 'Produção'") << QStringLiteral("       end;")
      << QStringLiteral("       qtAnterior = qtAtual;") << QStringLiteral("       qtAtual = qtAtual + qtEntrada - qtSaida;");
    // The IF governs only the suspend that must follow it directly; the balance above has already
    // been updated. With a start of 10 March, +100 on 5 March and -30 on 12 March, one row comes
    // out, for 12 March, with 100 before and 70 after. Without a start date each row read is
    // returned.
    if (dataInformada(inicio)) l << QStringLiteral("       IF ( dtLancamento >= ") + getFormatedDate(inicio) + QStringLiteral(") THEN");
    l << QStringLiteral("       suspend;") << QStringLiteral("     end") << QStringLiteral(" end");
    query.Open();
}
