// Cost columns, suggested sale prices, the purchase price alert and the formula lines with
// their current cost.
#include "data/feedmill/fabSQLFirebird.h"

#include "core/app/GlobaisGranja.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Numeros.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLComum.h"

#include <cmath>

using namespace fabSQL;

// Builds SQL text for feed mill costs and runs some of it to work out sale prices and purchase
// price variations. The column helpers return fragments for a larger SELECT, while the formula
// builders append whole statements to the caller's query. A price starts from either the cost of
// the product itself or the average cost of its current formula, and the formula route wraps the
// same builders that list formula lines. The settings in ConfiguracaoFabrica choose cost method,
// markups and decimals, and the current company limits what is read. Methods that take a query
// reuse that one object, so each new statement replaces the result before it.
QString TfabSQLFirebird::RetornaCampoCustoSaldo(const QString& alias, const QString& metodo) {
    ExigeIdentificadorSQL(alias);
    return QStringLiteral("cast(") + alias +
           (metodo == QLatin1String("U") ? QStringLiteral(".vlCustoUltimaCompra") : QStringLiteral(".vlCustoMediaPonderada")) +
           QStringLiteral(" as double precision)");
}

// The suffix picks the column for the cost method, so alias SP with method U gives
// SP.s_vlExtraUltimaCompra. An unlisted method leaves plain s_vlExtra, and an empty alias gives
// the column without a prefix.
QString TfabSQLFirebird::RetornaCampoCustoExtra(const QString& alias, const QString& metodo) {
    QString r;
    if (!alias.isEmpty()) r = ExigeIdentificadorSQL(alias) + QLatin1Char('.');
    r += QStringLiteral("s_vlExtra");
    if (metodo == QLatin1String("D")) r += QStringLiteral("DataBase");
    else if (metodo == QLatin1String("P")) r += QStringLiteral("MediaPonderada");
    else if (metodo == QLatin1String("U")) r += QStringLiteral("UltimaCompra");
    else if (metodo == QLatin1String("X")) r += QStringLiteral("XMeses");
    return r;
}

// Wraps the expression in a scalar subselect so that it can stand as one column of a SELECT. The
// expression goes in as it is, so it must already be valid SQL; only the optional alias is checked
// as an identifier.
QString TfabSQLFirebird::RetornaCampoFloatToStr(int decimais, const QString& expressao, const QString& nome) {
    QString r = QStringLiteral("(SELECT STRVALUE FROM SP_FloatToStr(") + expressao + QStringLiteral(", ") + QString::number(decimais) +
                QStringLiteral("))");
    if (!nome.isEmpty()) r += QStringLiteral(" AS ") + ExigeIdentificadorSQL(nome);
    return r;
}

// Returns true only when a cost was found. The date affects the stock figure alone, since costs
// are taken as of today.
bool TfabSQLFirebird::RetornaPrecoVenda(TvdQuery& query, const QString& tipo, const QString& cdProduto, const QString& modo,
                                        QString& preco, double& estoque, const QDate& data) {
    const QString palavra = PalavraProduto(tipo);
    const QString produto = codigo(cdProduto);
    // Stock is filled in before any return, so the caller gets it even when no price can be given.
    estoque = arredonda(RetornaEstoqueAtual(query, palavra, produto, data), ConfiguracaoFabrica.CasasQuantidade());
    const QString empresa = codigo(empresaAtual());
    if (modo != QLatin1String("C")) {
        // An ingredient has no formula to average. This exit comes before preco is assigned, so
        // the caller's text stays as it was.
        if (palavra == QLatin1String("Ingrediente")) return false;
        const bool racao = palavra == QLatin1String("Racao");
        query.Close();
        query.SQL().clear();
        // Average cost weighted by quantity: 60 at 2.00 and 40 at 3.00 give 240 / 100 = 2.40. The
        // formula SELECT appended next becomes the derived table, so its quantity and vlCusto
        // column names must match the ones used here.
        query.SQL() << (racao ? QStringLiteral("SELECT SUM(qtformula * vlCusto)/SUM(qtFormula) as vlCusto")
                              : QStringLiteral("SELECT SUM(qtIngrediente * vlCusto)/SUM(qtIngrediente) as vlCusto"))
                    << QStringLiteral("FROM(");
        // A subselect in parentheses, not a code, finds the product's current composition for this
        // company. That is why the internal builders are called here: the public ones pass their
        // argument through codigo().
        const QString atual = racao ? QStringLiteral("(SELECT TR.cdComposicaoRacaoAtual FROM efabTipoRacao TR WHERE TR.cdracao = ") + produto +
                                          QStringLiteral(" AND TR.cdEmpresa = ") + empresa + QStringLiteral(") ")
                                    : QStringLiteral("(SELECT TN.cdComposicaoNucleoAtual FROM efabTipoNucleo TN WHERE TN.cdnucleo = ") + produto +
                                          QStringLiteral(" AND TN.cdEmpresa = ") + empresa + QStringLiteral(") ");
        // False makes the builder only append, which keeps the opening SELECT already in the
        // query; the bracket is closed and the query opened afterwards.
        if (racao) formulaRacaoCusto(query, atual, false);
        else formulaNucleoCusto(query, atual, false);
        query.SQL() << QStringLiteral(")");
        query.Open();
    } else {
        // Mode C reads the cost from the product's own stored procedure. The result must expose a
        // vlCusto column, because both branches are read by the same code below.
        abre(query, {QStringLiteral(" SELECT s_cd") + palavra +
                         RetornaCamposCusto(query, QStringLiteral("SP"), ConfiguracaoFabrica.MetodoCusto, true, false,
                                            ConfiguracaoFabrica.UsaCustosExtras, QDate()),
                     QStringLiteral(" FROM  "),
                     QStringLiteral(" SP_Custo") + palavra + QStringLiteral("(") + produto + QStringLiteral(", ") + empresa + QStringLiteral(", ") +
                         getFormatedDate(QDate::currentDate()) + QStringLiteral(") SP ")});
    }
    preco = QStringLiteral("0");
    // The null test matters as much as the empty one: SUM over no formula lines still returns one
    // row, holding null. Either way preco is "0" and the result is false.
    if (query.IsEmpty() || query.FieldByName(QStringLiteral("vlCusto")).IsNull()) return false;
    double custo = query.FieldByName(QStringLiteral("vlCusto")).AsFloat();
    const TConfiguracaoFabrica& c = ConfiguracaoFabrica;
    // The markup applies only if this kind of product is flagged as sold; otherwise the price is
    // the bare cost and the method still succeeds.
    if (palavra == QLatin1String("Ingrediente") && c.VendeIngrediente) custo *= c.PeVendaIngrediente / 100 + 1;
    else if (palavra == QLatin1String("Nucleo") && c.VendeNucleo) custo *= c.PeVendaNucleo / 100 + 1;
    else if (palavra == QLatin1String("Racao") && c.VendeRacao) custo *= c.PeVendaRacao / 100 + 1;
    preco = FormataFloat(c.CasasValor(), custo);
    return true;
}

// Returns the signed percentage by which preco differs from the latest purchase, or 0 when there
// is no earlier purchase, no alert set or too small a change. The code in the ORDER BY settles
// purchases with the same date.
double TfabSQLFirebird::RetornaVariacaoPrecoCompra(TvdQuery& query, const QString& cdIngrediente, double preco) {
    abre(query, {QStringLiteral(" SELECT FIRST 1 vlUnitario "), QStringLiteral(" FROM efabLancamentoIngrediente LI"),
                 QStringLiteral(" WHERE LI.") + FiltroEmpresa(), QStringLiteral(" AND flTipoLancamento = 'C'"),
                 QStringLiteral(" AND cdIngrediente = ") + codigo(cdIngrediente),
                 QStringLiteral(" ORDER BY dtLancamento DESC, cdLancamentoIngrediente DESC")});
    if (query.IsEmpty()) return 0;
    const double ultimo = query.FieldByName(QStringLiteral("vlUnitario")).AsFloat();
    // no alert set (an empty setting is no number), and no percentage of a free purchase
    const QString texto = ConfiguracaoFabrica.PercVariacaoCompra.trimmed();
    double alerta = 0;
    // Text that ConverteFloat rejects with EvdErro switches the alert off instead of stopping the
    // caller.
    try {
        if (!texto.isEmpty()) alerta = ConverteFloat(texto);
    } catch (const EvdErro&) {
        alerta = 0;
    }
    if (alerta <= 0 || ultimo == 0) return 0;
    // The limit is inclusive and works in both directions. With a last price of 2.00 and an alert
    // of 10, the limit is 0.20: 2.30 returns 15, 1.70 returns -15, and 2.10 returns 0.
    if (ultimo * (alerta / 100 + 1) - ultimo <= std::fabs(ultimo - preco)) return preco * 100 / ultimo - 100;
    return 0;
}

// A blank code becomes an empty filter, which lists the lines of every composition.
void TfabSQLFirebird::SelecionaFormulaNucleoCusto(TvdQuery& query, const QString& cdComposicao, bool limpaEAbre) {
    formulaNucleoCusto(query, cdComposicao.trimmed().isEmpty() ? QString() : codigo(cdComposicao), limpaEAbre);
}

void TfabSQLFirebird::SelecionaFormulaRacaoCusto(TvdQuery& query, const QString& cdComposicao, bool limpaEAbre) {
    formulaRacaoCusto(query, cdComposicao.trimmed().isEmpty() ? QString() : codigo(cdComposicao), limpaEAbre);
}

// composicaoSQL is spliced in as SQL, so it may be a code or a subselect. With limpaEAbre false
// the caller must clear, complete and open the query itself.
void TfabSQLFirebird::formulaNucleoCusto(TvdQuery& query, const QString& composicaoSQL, bool limpaEAbre) {
    if (limpaEAbre) {
        query.Close();
        query.SQL().clear();
    }
    const QString empresa = codigo(empresaAtual());
    // The procedure takes its argument from FM, so it has to be joined after that table. The left
    // joins keep a formula line whose cost is missing, with a null vlCusto.
    query.SQL() << QStringLiteral("SELECT I.cdIngrediente, I.nmIngrediente, FM.qtIngrediente, CN.flUnidade, ") +
                       RetornaCampoCustoUnitario(QStringLiteral("SP"), ConfiguracaoFabrica.MetodoCusto) + QStringLiteral(" as vlCusto")
                << QStringLiteral("FROM efabFormulaNucleo FM")
                << QStringLiteral("LEFT JOIN efabIngrediente I ON FM.cdIngrediente = I.cdIngrediente")
                << QStringLiteral("LEFT JOIN efabComposicaoNucleo CN ON FM.cdComposicaoNucleo = CN.cdComposicaoNucleo")
                << QStringLiteral("LEFT JOIN SP_CUSTOINGREDIENTE(FM.cdIngrediente,") + empresa + QStringLiteral(", ") +
                       getFormatedDate(QDate::currentDate()) + QStringLiteral(") SP ON FM.cdIngrediente = SP.s_cdingrediente");
    if (!composicaoSQL.isEmpty()) query.SQL() << QStringLiteral("WHERE FM.cdComposicaoNucleo = ") + composicaoSQL;
    query.SQL() << QStringLiteral("ORDER BY FM.qtIngrediente DESC, I.nmIngrediente");
    if (limpaEAbre) query.Open();
}

// Feed formulas mix ingredients and nuclei, so each kind is selected with its own name table and
// cost procedure and the two halves are joined. limpaEAbre works as in formulaNucleoCusto.
void TfabSQLFirebird::formulaRacaoCusto(TvdQuery& query, const QString& composicaoSQL, bool limpaEAbre) {
    if (limpaEAbre) {
        query.Close();
        query.SQL().clear();
    }
    const QString empresa = codigo(empresaAtual());
    const QString hoje = getFormatedDate(QDate::currentDate());
    // Goes into both halves, as each SELECT of the union needs its own WHERE.
    const QString filtro = composicaoSQL.isEmpty() ? QString() : QStringLiteral("WHERE FR.cdComposicaoRacao = ") + composicaoSQL;
    const QString metodo = ConfiguracaoFabrica.MetodoCusto;
    // A null or zero cdIngrediente fails the test and is labelled as a nucleus. Tipo holds
    // translated text, so use the code columns to tell the kinds apart. UNION ALL keeps identical
    // lines, which a plain UNION would merge, losing their quantity from the average.
    query.SQL() << QStringLiteral("select cdIngrediente, cdNucleo, qtFormula, flUnidade, nome, vlCusto,")
                << QStringLiteral("IIF(cdIngrediente > 0, ") + getFormatedString(Traduz(QStringLiteral("Ingrediente"))) + QStringLiteral(", ") +
                       getFormatedString(Traduz(QStringLiteral("Nucleo"))) + QStringLiteral(") AS Tipo")
                << QStringLiteral("FROM (")
                << QStringLiteral("  SELECT FR.cdIngrediente, FR.cdNucleo, FR.qtFormula, CR.flUnidade, I.nmIngrediente AS nome, ") +
                       RetornaCampoCustoUnitario(QStringLiteral("SPI"), metodo) + QStringLiteral(" AS vlCusto")
                << QStringLiteral("  FROM efabFormulaRacao FR")
                << QStringLiteral("  INNER JOIN efabIngrediente I ON FR.cdIngrediente = I.cdIngrediente")
                << QStringLiteral("  LEFT JOIN efabComposicaoRacao CR ON FR.cdComposicaoRacao = CR.cdComposicaoRacao")
                << QStringLiteral("  LEFT JOIN SP_CUSTOINGREDIENTE(FR.cdIngrediente, ") + empresa + QStringLiteral(", ") + hoje +
                       QStringLiteral(") SPI ON FR.cdIngrediente = SPI.s_cdIngrediente")
                << QStringLiteral("  ") + filtro << QStringLiteral("  UNION ALL")
                << QStringLiteral("  SELECT FR.cdIngrediente, FR.cdNucleo, FR.qtFormula, CR.flUnidade, N.nmNucleo AS nome, ") +
                       RetornaCampoCustoUnitario(QStringLiteral("SPN"), metodo) + QStringLiteral(" AS vlCusto")
                << QStringLiteral("  FROM efabFormulaRacao FR")
                << QStringLiteral("  INNER JOIN efabNucleo N ON FR.cdNucleo = N.cdNucleo")
                << QStringLiteral("  LEFT JOIN efabComposicaoRacao CR ON FR.cdComposicaoRacao = CR.cdComposicaoRacao")
                << QStringLiteral("  LEFT JOIN sp_custonucleo(FR.cdNucleo, ") + empresa + QStringLiteral(", ") + hoje +
                       QStringLiteral(") SPN ON FR.cdNucleo = SPN.s_cdNucleo")
                << QStringLiteral("  ") + filtro << QStringLiteral(") UNI")
                << QStringLiteral("ORDER BY qtFormula DESC, cdNucleo, cdIngrediente");
    if (limpaEAbre) query.Open();
}
