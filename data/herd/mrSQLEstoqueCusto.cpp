// Stock and average cost of vaccines, medicines and materials. One EXECUTE BLOCK walks each
// product's launches grouped by day, keeps the running stock and the weighted average cost
// and writes one row per product and day into the connection's work table; a MERGE then
// copies each day's closing cost onto that day's launches. A day's purchases are averaged
// with the stock held before that day: the day's exits do not weigh the average.
#include "data/herd/mrCustomSQL.h"

#include "core/db/EscopoSavepoint.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"

namespace {

// Shared by both rebuilds; their savepoint scopes differ only in the name passed before it.
const QString rotuloCusto = QStringLiteral("umrSQLFirebird");

// What differs between the vaccine walk and the material walk.
struct TProdutoEstoque {
    // RetornaTabelaTemp must turn this into the physical name before it goes into SQL text;
    // LimpaTabelaTemp takes it as it stands.
    QString tabelaTrabalho;  // logical name
    QString lancamentos;     // launch table
    QString cadastro;        // registration table
    QString chave;           // product key column
    QString quantidade;      // launch quantity column
    // The five quantity and cost variables of the block share this one type, so a change here
    // affects the stock and the cost alike.
    QString tipoVariavel;    // type of the block's running values
    // A whole select column, with its alias and trailing comma. A line feed inside it is allowed:
    // textoCaminhada splits the text there.
    QString saldoDia;        // net movement of the day, in purchase units
    QString valorCompra;     // value of one purchase launch
    // This expression and the next are pasted into the block body, so the variables they name must
    // be spelled as textoCaminhada declares them.
    QString valorEstoque;    // value of the stock held before the day
    QString valorSemEstoque; // value of the day's purchases when no stock is held
};

// Built on the first call and kept for the life of the program, so the returned reference never
// dangles. Quantities are summed with their stored sign: with relacaoUnidade 10, a 'C' launch of 3
// and a launch of -5 of a type outside C, S and V give 3 - 0.5 = 2.5 purchase units. For those
// other types relacaoUnidade must not be zero, or the division fails and the whole block with it.
const TProdutoEstoque& vacinas() {
    static const TProdutoEstoque p{
        QStringLiteral("EstoqueCustoVacina"),
        QStringLiteral("emrLancamentoVacina"),
        QStringLiteral("emrVacina"),
        QStringLiteral("cdVacina"),
        QStringLiteral("qtVacina"),
        QStringLiteral("double precision"),
        // sales are counted in purchase units, consumptions and adjustments in doses
        QStringLiteral("ROUND(SUM(IIF(flTipoLancamento IN ('C','S','V'), qtVacina,\nqtVacina/relacaoUnidade)), 5) AS qtEstoqueDia,"),
        QStringLiteral("(qtVacina*vlUnitario)"),
        QStringLiteral("(:vqtEstoqueAtual*:vvlCustoAtual)"),
        QStringLiteral("(:vqtCompra*:vvlUnitarioCompra)")};
    return p;
}

// Materials have a single unit, so the day's movement is a plain sum with no relacaoUnidade. The
// running values are exact decimals with 5 places, which is why the products are cast explicitly.
const TProdutoEstoque& materiais() {
    static const TProdutoEstoque p{
        QStringLiteral("EstoqueCustoMaterial"),
        QStringLiteral("emrLancamentoMaterial"),
        QStringLiteral("emrMaterial"),
        QStringLiteral("cdMaterial"),
        QStringLiteral("qtMaterial"),
        QStringLiteral("numeric(18,5)"),
        QStringLiteral("ROUND(SUM(qtMaterial), 5) AS qtEstoqueDia,"),
        QStringLiteral("cast(qtMaterial*vlUnitario as numeric (18,5))"),
        // exact decimals multiplied keep 10 places: as a double the sum cannot overflow. Not
        // FLOAT: that is single precision and shifts the cost in the fifth decimal.
        QStringLiteral("cast((:vqtEstoqueAtual*:vvlCustoAtual) as double precision)"),
        QStringLiteral("cast((:vqtCompra*:vvlUnitarioCompra) as numeric(18,5))")};
    return p;
}

// Writes the block as a list of lines: declarations, a cursor query giving one row per product and
// day, and a body that carries stock and cost from row to row. Traced: 10 units held at 2.00, then
// a day with 5 bought at 3.50 and 4 taken out. The cost becomes (5*3.50 + 10*2.00) / 15 = 2.50 and
// the stock 10 + 1 = 11; the 4 taken out change the stock but not the average.
QStringList textoCaminhada(const TProdutoEstoque& p, const QString& codigo) {
    const QString tabela = RetornaTabelaTemp(p.tabelaTrabalho);
    // Only these two types feed the average cost. Other launches, even those that raise the stock,
    // count in the day's movement alone.
    const QString compra = QStringLiteral("flTipoLancamento IN ('C', 'S')");
    // An aggregate expression, not a column name: it is repeated in full wherever the cursor query
    // needs the purchased quantity, since a select alias cannot be used inside another column of
    // the same list.
    const QString qtCompra = QStringLiteral("SUM(IIF(") + compra + QStringLiteral(", ") + p.quantidade + QStringLiteral(", 0))");
    auto variavel = [&](const char* nome) {
        return QStringLiteral("declare variable ") + QLatin1String(nome) + QLatin1Char(' ') + p.tipoVariavel + QLatin1Char(';');
    };
    // Starting vcdProdutoAnterior at 0 is harmless even for a product whose key is 0: it would
    // skip the reset when it comes first, but the running values are already zero. vcdAuto is not
    // reset between products, so it numbers the rows of the whole run from 1.
    QStringList l{QStringLiteral("EXECUTE BLOCK"),
                  QStringLiteral("AS"),
                  QStringLiteral("declare variable vcdAuto integer;"),
                  QStringLiteral("declare variable vcdProduto integer;"),
                  QStringLiteral("declare variable vcdProdutoAnterior integer;"),
                  QStringLiteral("declare variable vdtLancamento timestamp;"),
                  variavel("vqtEstoqueDia"),
                  variavel("vqtCompra"),
                  variavel("vqtEstoqueAtual"),
                  variavel("vvlUnitarioCompra"),
                  variavel("vvlCustoAtual"),
                  QStringLiteral("BEGIN"),
                  QStringLiteral("  vcdAuto = 0;"),
                  QStringLiteral("  vcdProdutoAnterior = 0;"),
                  QStringLiteral("  vqtEstoqueAtual = 0;"),
                  QStringLiteral("  vvlCustoAtual = 0;"),
                  QStringLiteral("  FOR"),
                  QStringLiteral("SELECT LA.") + p.chave + QStringLiteral(", dtLancamento,")};
    // Gives two lines for vaccines and one for materials. It has to stay the third column, because
    // INTO assigns by position.
    l << p.saldoDia.split(QLatin1Char('\n'));
    // The unit value is the day's purchase value over its purchased quantity: 3 units at 10 and 1
    // at 14 give 44 / 4 = 11. The IIF keeps a day without purchases from dividing by zero and
    // yields 0 instead. The inner join leaves out launches whose product has no registration row.
    l << QStringLiteral("ROUND(") + qtCompra + QStringLiteral(", 5) AS qtCompra,")
      << QStringLiteral("ROUND(IIF(") + qtCompra + QStringLiteral(">0,")
      << QStringLiteral("SUM(IIF(") + compra + QStringLiteral(",") + p.valorCompra + QStringLiteral(", 0))/")
      << QStringLiteral("(") + qtCompra + QStringLiteral("), 0), 5) AS vlUnitarioCompra")
      << QStringLiteral("FROM ") + p.lancamentos + QStringLiteral(" AS LA INNER JOIN ") + p.cadastro + QStringLiteral(" AS M")
      << QStringLiteral("ON LA.") + p.chave + QStringLiteral("=M.") + p.chave
      << QStringLiteral("WHERE ") + FiltroEmpresa();
    // A blank code walks every product of the company filter; otherwise the code passes through
    // CodigoSQL before it joins the text.
    if (!codigo.trimmed().isEmpty()) l << QStringLiteral("AND LA.") + p.chave + QStringLiteral("= ") + TmrCustomSQL::CodigoSQL(codigo);
    // Grouping is on the exact dtLancamento value, so launches differing in time of day would form
    // separate rows. In the body the order matters: the reset comes first so that no product
    // inherits another's stock, the average is taken while vqtEstoqueAtual still holds the
    // previous closing stock, and the row is inserted last so it carries the closing figures. A
    // day without purchases keeps the earlier cost. Zero or negative stock has no weight: from -2,
    // buying 5 at 3.00 gives cost 3.00 and stock 3.
    l << QStringLiteral("GROUP BY LA.") + p.chave + QStringLiteral(", dtLancamento")
      // the running values need the days in order: a grouping alone does not promise it
      << QStringLiteral("ORDER BY LA.") + p.chave + QStringLiteral(", dtLancamento")
      << QStringLiteral("  INTO :vcdProduto, :vdtLancamento, :vqtEstoqueDia, :vqtCompra, :vvlUnitarioCompra")
      << QStringLiteral("  DO")
      << QStringLiteral("  BEGIN")
      << QStringLiteral("    IF (vcdProduto <> vcdProdutoAnterior) THEN")
      << QStringLiteral("    BEGIN")
      << QStringLiteral("      vcdProdutoAnterior = vcdProduto;")
      << QStringLiteral("      vqtEstoqueAtual = 0;")
      << QStringLiteral("      vvlCustoAtual = 0;")
      << QStringLiteral("    END")
      << QStringLiteral("    vcdAuto = vcdAuto + 1;")
      << QStringLiteral("    IF (vqtCompra > 0) THEN")
      << QStringLiteral("    BEGIN")
      << QStringLiteral("      IF (vqtEstoqueAtual > 0) THEN")
      << QStringLiteral("        vvlCustoAtual = ROUND(((:vqtCompra*:vvlUnitarioCompra) + ") + p.valorEstoque +
             QStringLiteral(") / (:vqtCompra + :vqtEstoqueAtual), 5);")
      << QStringLiteral("      ELSE")
      << QStringLiteral("        vvlCustoAtual = ROUND(") + p.valorSemEstoque + QStringLiteral(" / :vqtCompra, 5);")
      << QStringLiteral("    END")
      << QStringLiteral("    vqtEstoqueAtual = ROUND(:vqtEstoqueAtual + :vqtEstoqueDia, 5);")
      << QStringLiteral("    INSERT INTO ") + tabela + QStringLiteral(" (cdAuto, ") + p.chave +
             QStringLiteral(", dtLancamento, qtEstoqueDia, qtEstoqueAtual, qtCompra, vlUnitarioCompra, vlCustoAtual)")
      << QStringLiteral("    VALUES (:vcdAuto, :vcdProduto, :vdtLancamento, :vqtEstoqueDia, :vqtEstoqueAtual, :vqtCompra,")
      << QStringLiteral("            :vvlUnitarioCompra, :vvlCustoAtual);")
      << QStringLiteral("  END")
      << QStringLiteral("END");
    return l;
}

// The walk writes one row per product and dtLancamento, so each launch finds at most one source
// row. Launches that already hold the right cost fail the ON condition and are not rewritten; the
// NULL test is separate because a comparison with NULL is never true. No product code is needed:
// the rows in the work table decide which products are touched. FiltroEmpresa is glued to "MP.",
// so its text must begin with a bare column name.
QStringList textoCopiaCusto(const TProdutoEstoque& p) {
    return {QStringLiteral("MERGE INTO ") + p.lancamentos + QStringLiteral(" MP USING ") + RetornaTabelaTemp(p.tabelaTrabalho) +
                QStringLiteral(" AX"),
            QStringLiteral("ON ((MP.") + p.chave + QStringLiteral("=AX.") + p.chave +
                QStringLiteral(") AND ((MP.vlCustoAtual <> Ax.vlCustoAtual) OR (MP.vlCustoAtual IS NULL)) AND "
                               "(MP.dtLancamento=AX.dtLancamento) and (MP.") +
                FiltroEmpresa() + QStringLiteral("))"),
            QStringLiteral("WHEN MATCHED THEN     UPDATE SET"), QStringLiteral("MP.vlCustoAtual = Ax.vlCustoAtual")};
}

// Turns a missing connection into a readable error before the reference is formed. Both rebuilds
// call it while opening their savepoint, after LimpaTabelaTemp has been called.
TvdConnection& conexaoDa(TvdQuery& query) {
    if (!query.Connection()) throw EvdErro(QStringLiteral("A consulta não tem conexão com o banco de dados."));
    return *query.Connection();
}

}  // namespace

// The work table is emptied before any transaction of the rebuild: a table used for the
// first time cannot be created inside one.
void TmrCustomSQL::RecalculaCustoVacina(TvdQuery& query, const QString& cdVacina) {
    // The returned text is dropped, so the call can only serve to fail early: an exception here
    // leaves the work table as it was.
    if (!cdVacina.trimmed().isEmpty()) CodigoSQL(cdVacina);
    LimpaTabelaTemp(vacinas().tabelaTrabalho);
    // Commit is the last step, so an exception in any step between skips it and the scope ends
    // through its destructor.
    TEscopoSavepoint escopo(conexaoDa(query), QStringLiteral("CUSTO_VACINA"), rotuloCusto);
    InsereAuxEstoqueCustoVacina(query, cdVacina);
    // The stock and cost are already accumulated when this runs, because the block computes them
    // as it inserts each row.
    AcumulaAuxEstoqueCustoVacina(query);
    AtualizaCustoLancamentoVacina(query);
    escopo.Commit();
}

// Adds rows without clearing any, and cdAuto starts again at 1 on each run, so the work table has
// to be empty beforehand.
void TmrCustomSQL::InsereAuxEstoqueCustoVacina(TvdQuery& query, const QString& cdVacina) {
    ExecutaTexto(query, textoCaminhada(vacinas(), cdVacina));
}

// Depends on the rows of the walk: run against an empty work table it matches nothing and changes
// no launch.
void TmrCustomSQL::AtualizaCustoLancamentoVacina(TvdQuery& query) { ExecutaTexto(query, textoCopiaCusto(vacinas())); }

// Same sequence as the vaccine rebuild: check the code, empty the table, then walk and copy back
// inside one savepoint scope.
void TmrCustomSQL::CalculaEstoqueCustoMaterial(TvdQuery& query, const QString& cdMaterial) {
    if (!cdMaterial.trimmed().isEmpty()) CodigoSQL(cdMaterial);
    LimpaTabelaTemp(materiais().tabelaTrabalho);
    TEscopoSavepoint escopo(conexaoDa(query), QStringLiteral("CUSTO_MATERIAL"), rotuloCusto);
    PreparaEstoqueCustoMaterial();
    // Has to come before GravaCustoMaterial, which reads the rows this step writes.
    CalculaEstoqueMaterialDia(query, cdMaterial);
    GravaCustoMaterial(query);
    escopo.Commit();
}

void TmrCustomSQL::CalculaEstoqueMaterialDia(TvdQuery& query, const QString& cdMaterial) {
    ExecutaTexto(query, textoCaminhada(materiais(), cdMaterial));
}

void TmrCustomSQL::GravaCustoMaterial(TvdQuery& query) { ExecutaTexto(query, textoCopiaCusto(materiais())); }

// ---- stock at a date and the stock report blocks ------------------------------------------------

namespace {

// Returns a parenthesised subselect without an alias, which the caller adds. It finds each
// product's last day with a row up to the date: with rows on 1, 5 and 9 March and the date 7
// March, it gives 5 March. When the date is not informed, the newest row counts. A product whose
// first row is later than the date gives no row at all.
QString ultimoEstoque(const TmrCustomSQL& s, const QString& tabelaLogica, const QString& chave, const QDate& data) {
    QString r = QStringLiteral("(SELECT MAX(dtLancamento) AS dtEstoque, ") + chave + QStringLiteral("  FROM ") + RetornaTabelaTemp(tabelaLogica);
    if (TmrCustomSQL::DataInformada(data)) r += QStringLiteral(" WHERE dtLancamento <= ") + s.getFormatedDate(data);
    return r + QStringLiteral(" GROUP BY ") + chave + QLatin1Char(')');
}

// "WHERE" for the first condition written, "AND" after it.
class TCondicoes {
public:
    // Keeps a reference to the caller's list and appends to it directly, so the list must outlive
    // this object.
    explicit TCondicoes(QStringList& sql) : m_sql(sql) {}
    // The keyword is joined with nothing in between, so the condition must bring its own leading
    // space.
    void acrescenta(const QString& condicao) {
        m_sql << (m_primeira ? QStringLiteral("WHERE") : QStringLiteral("AND")) + condicao;
        m_primeira = false;
    }

private:
    QStringList& m_sql;
    // Holds for one statement only: each SELECT needs a new object, or its first condition would
    // start with AND.
    bool m_primeira = true;
};

}  // namespace

// Reads what the last rebuild left in the work table. After a rebuild for a single product, only
// that product has a date here.
QString TmrCustomSQL::RetornaUltimoEstoqueVacina(const QDate& data) const {
    return ultimoEstoque(*this, vacinas().tabelaTrabalho, QStringLiteral("cdVacina"), data);
}

QString TmrCustomSQL::RetornaUltimoEstoqueMaterial(const QDate& data) const {
    return ultimoEstoque(*this, materiais().tabelaTrabalho, QStringLiteral("cdMaterial"), data);
}

// Appends one SELECT to the list without clearing it, so the same text serves as a query of its
// own and as a subselect of the stock report. Stock and cost are kept in purchase units: 2.5 units
// at 40.00 with relacaoUnidade 10 show 25 in qtEstoqueConsumo and 100.00 in CustoTotal. The inner
// joins leave out products with no row up to the date.
void TmrCustomSQL::RetornaEstoqueVacinaData(QStringList& sql, const QString& cdVacina, const QDate& data, const QString& tipo,
                                            const QString& ordem, bool somenteAtivos) const {
    sql << QStringLiteral("SELECT VA.cdVacina, VA.nmVacina, VA.unidadeConsumo, ") << QStringLiteral("VA.unidadeCompra,  VA.relacaoUnidade, VA.flTipo,")
        << QStringLiteral("AX.dtLancamento, AX.qtEstoqueAtual AS qtEstoqueCompra, AX.vlCustoAtual,")
        << QStringLiteral("(AX.qtEstoqueAtual * VA.relacaoUnidade) AS qtEstoqueConsumo,")
        << QStringLiteral("(AX.qtEstoqueAtual * AX.vlCustoAtual) AS CustoTotal")
        << QStringLiteral("FROM ") + RetornaTabelaTemp(vacinas().tabelaTrabalho) + QStringLiteral(" AS AX")
        << QStringLiteral("INNER JOIN ") + RetornaUltimoEstoqueVacina(data) + QStringLiteral(" AS UO")
        << QStringLiteral("ON AX.dtLancamento=UO.dtEstoque AND AX.cdVacina=UO.cdVacina")
        << QStringLiteral("INNER JOIN emrVacina AS VA ON AX.cdVacina=VA.cdVacina");
    // Each filter is optional, so any of the three may be the first one written; the object picks
    // the keyword.
    TCondicoes onde(sql);
    if (!tipo.trimmed().isEmpty()) onde.acrescenta(QStringLiteral(" VA.flTipo = ") + getFormatedString(tipo.trimmed()));
    if (!cdVacina.trimmed().isEmpty()) onde.acrescenta(QStringLiteral(" VA.cdVacina = ") + CodigoSQL(cdVacina));
    if (somenteAtivos) onde.acrescenta(QStringLiteral(" VA.flSituacao = 'A'"));
    // The type always sorts first and the caller's order only refines it. That order is SQL text
    // rather than a value, hence its passage through OrdemVerificada.
    sql << QStringLiteral("ORDER BY VA.flTipo") +
               (ordem.trimmed().isEmpty() ? QString() : QStringLiteral(", ") + ListaSQL::OrdemVerificada(ordem));
}

void TmrCustomSQL::AbreEstoqueVacinaData(TvdQuery& query, const QString& cdVacina, const QDate& data, const QString& tipo,
                                         const QString& ordem, bool somenteAtivos) {
    QStringList l;
    RetornaEstoqueVacinaData(l, cdVacina, data, tipo, ordem, somenteAtivos);
    AbreTexto(query, l);
}

// Unlike the vaccine version there is no unit conversion and no type filter, and without an order
// given the rows come in no defined order.
void TmrCustomSQL::RetornaEstoqueMaterialData(QStringList& sql, const QString& cdMaterial, const QDate& data, const QString& ordem,
                                              bool somenteAtivos) const {
    // The parenthesis opened before the work table closes after the ON condition, so the
    // latest-day join is complete before the registration table is added.
    sql << QStringLiteral("SELECT M.cdMaterial, M.nmMaterial, ") << QStringLiteral("AX.dtLancamento, AX.vlCustoAtual,")
        << QStringLiteral("AX.qtEstoqueAtual,") << QStringLiteral("(AX.qtEstoqueAtual * AX.vlCustoAtual) AS CustoTotal")
        << QStringLiteral("FROM (") + RetornaTabelaTemp(materiais().tabelaTrabalho) + QStringLiteral(" AS AX")
        << QStringLiteral("INNER JOIN ") + RetornaUltimoEstoqueMaterial(data) + QStringLiteral(" AS UO")
        << QStringLiteral("ON (AX.dtLancamento=UO.dtEstoque AND AX.cdMaterial=UO.cdMaterial))")
        << QStringLiteral("INNER JOIN emrMaterial AS M ON AX.cdMaterial=M.cdMaterial");
    TCondicoes onde(sql);
    if (!cdMaterial.trimmed().isEmpty()) onde.acrescenta(QStringLiteral(" M.cdMaterial = ") + CodigoSQL(cdMaterial));
    if (somenteAtivos) onde.acrescenta(QStringLiteral(" M.flSituacao = 'A'"));
    // No fixed first column here, so the ORDER BY keyword itself has to depend on the caller's
    // order.
    if (!ordem.trimmed().isEmpty()) sql << QStringLiteral("ORDER BY ") + ListaSQL::OrdemVerificada(ordem);
}

void TmrCustomSQL::AbreEstoqueMaterialData(TvdQuery& query, const QString& cdMaterial, const QDate& data, const QString& ordem,
                                           bool somenteAtivos) {
    QStringList l;
    RetornaEstoqueMaterialData(l, cdMaterial, data, ordem, somenteAtivos);
    AbreTexto(query, l);
}

namespace {

// The entries and exits of the period per product, over the movement report rows: each value
// only over the rows of its direction (an entry's cost is no exit).
void blocoEntradasSaidas(QStringList& sql, const QString& chave, const QString& nome, const QString& quantidade,
                         const QString& custoEntrada, const QString& custoSaida, const QStringList& movimentos) {
    // Rows of the other direction add 0 instead of being filtered out, which lets entries and
    // exits share one grouped row per product.
    auto soma = [&](const QString& tipo, const QString& coluna) {
        return QStringLiteral("SUM(IIF(flTipoMovimentacao='") + tipo + QStringLiteral("',") + coluna + QStringLiteral(",0))");
    };
    // Divides the direction's summed value by its summed quantity: 50 over 4 units gives 12.5. The
    // divisor becomes 1 when the quantity is not above zero, so a product with no rows in that
    // direction gets 0 / 1 = 0 rather than a division error.
    auto custoMedio = [&](const QString& tipo, const QString& coluna) {
        return soma(tipo, coluna) + QStringLiteral("/IIF(") + soma(tipo, quantidade) + QStringLiteral(">0,") + soma(tipo, quantidade) +
               QStringLiteral(",1)");
    };
    // Both reports read these aliases through EntSai, so a rename has to be made in their column
    // lists too.
    sql << QStringLiteral("SELECT V.") + chave + QStringLiteral(", V.") + nome + QLatin1Char(',')
        << soma(QStringLiteral("E"), quantidade) + QStringLiteral(" AS EntCompraOuProducao,")
        << custoMedio(QStringLiteral("E"), custoEntrada) + QStringLiteral(" AS EntCusto,")
        << soma(QStringLiteral("E"), QStringLiteral("ValorTotalCompra")) + QStringLiteral(" AS EntSaldoFinanceiro,")
        << soma(QStringLiteral("S"), quantidade) + QStringLiteral(" AS SaiConsumoOuVenda,")
        << custoMedio(QStringLiteral("S"), custoSaida) + QStringLiteral(" AS SaiCusto,")
        << soma(QStringLiteral("S"), QStringLiteral("ValorTotalConsumo")) + QStringLiteral(" AS SaiSaldoFinanceiro") << QStringLiteral("FROM (");
    // The movement SELECT becomes the derived table V. It must supply flTipoMovimentacao,
    // ValorTotalCompra and ValorTotalConsumo besides the columns named by the parameters.
    sql << movimentos;
    sql << QStringLiteral(") AS V") << QStringLiteral("GROUP BY V.") + chave + QStringLiteral(", V.") + nome;
}

// The first columns of both reports. The opening date is the day before the period, since opening
// stock is the previous day's closing stock: a period from 10 to 20 March shows 9 and 20 March.
// categoria goes in as a text value, nomeCategoria as a column expression. The last line ends in a
// comma, so the caller must add further columns.
QStringList cabecalhoRelatorio(const TmrCustomSQL& s, const QString& categoria, int ordemRelatorio, const QString& nomeCategoria,
                               const QDate& inicio, const QDate& fim) {
    return {QStringLiteral("SELECT ") + s.getFormatedString(categoria) + QStringLiteral(" AS lbCategoria,"),
            QString::number(ordemRelatorio) + QStringLiteral(" AS Ordem, 0 AS Ordem2, ") + nomeCategoria + QStringLiteral(" AS nmCategoria,"),
            s.getFormatedDate(inicio.addDays(-1)) + QStringLiteral(" AS DataEstInicial,"),
            s.getFormatedDate(fim) + QStringLiteral(" AS DataEstFinal,"),
            QStringLiteral("2 AS nuCasasDecimaisEstoque, 3 AS nuCasasDecimaisCusto, 2 AS nuCasasDecimaisSaldo,")};
}

}  // namespace

// Joins three subselects to the registration table: opening stock, movements of the period and
// closing stock. They are left joins, so a product with no stock row or no movement still appears,
// with NULL in those columns. The three parentheses opened after FROM are closed one by one after
// each ON, so adding or removing a join means changing both ends.
void TmrCustomSQL::RetornaEstoqueVacinas(QStringList& sql, int ordemRelatorio, const QDate& inicio, const QDate& fim,
                                         bool somenteAtivos) const {
    sql << cabecalhoRelatorio(*this, TraduzSemAtalho(QStringLiteral("Vacina")) + QLatin1Char('/') +
                                         TraduzSemAtalho(QStringLiteral("Medicamento")),
                              ordemRelatorio, QStringLiteral("V.nmVacina"), inicio, fim);
    // Quantities are shown in consumption units while vlCustoAtual is per purchase unit. The
    // balances therefore come from CustoTotal and not from multiplying the two columns shown.
    sql << QStringLiteral("EstIni.qtEstoqueConsumo AS EstoqueInicial, EstIni.vlCustoAtual AS CustoInicial, EstIni.CustoTotal AS SaldoInicialFinanceiro,")
        << QStringLiteral("EntSai.EntCompraOuProducao, EntSai.EntCusto, EntSai.EntSaldoFinanceiro,")
        << QStringLiteral("EntSai.SaiConsumoOuVenda, EntSai.SaiCusto, EntSai.SaiSaldoFinanceiro,")
        << QStringLiteral("EstFim.qtEstoqueConsumo AS EstoqueFinal, EstFim.vlCustoAtual AS CustoFinal, EstFim.CustoTotal AS SaldoFinalFinanceiro")
        << QStringLiteral("FROM (((emrVacina AS V LEFT JOIN (");
    QStringList movimentos;
    SelectRelMovVacina(movimentos, {}, inicio, fim, {}, {}, {}, {}, {}, {}, QStringLiteral("V"), somenteAtivos);
    // Entries and exits take their cost from the same column here; the material report uses a
    // different one for each direction.
    blocoEntradasSaidas(sql, QStringLiteral("cdVacina"), QStringLiteral("nmVacina"), QStringLiteral("qtVacina"), QStringLiteral("vlCusto"),
                        QStringLiteral("vlCusto"), movimentos);
    sql << QStringLiteral(") AS EntSai ON V.cdVacina = EntSai.cdVacina)") << QStringLiteral("LEFT JOIN (");
    // The date must stay the same as DataEstInicial in the header, or the opening figures would
    // belong to another day than the one printed.
    RetornaEstoqueVacinaData(sql, {}, inicio.addDays(-1), {}, QStringLiteral("VA.cdVacina"), somenteAtivos);
    sql << QStringLiteral(") AS EstIni ON V.cdVacina = EstIni.cdVacina)") << QStringLiteral("LEFT JOIN (");
    RetornaEstoqueVacinaData(sql, {}, fim, {}, QStringLiteral("VA.cdVacina"), somenteAtivos);
    // The condition gives the optional AND below a WHERE to attach to.
    sql << QStringLiteral(") AS EstFim ON V.cdVacina = EstFim.cdVacina)") << QStringLiteral("WHERE V.cdVacina IS NOT NULL");
    // The filters inside the subselects are not enough: with left joins, an inactive product would
    // still be listed with empty figures.
    if (somenteAtivos) sql << QStringLiteral("AND V.flSituacao = 'A'");
    // The orders inside the subselects do not fix the order of the result; this one does.
    sql << QStringLiteral("ORDER BY V.nmVacina");
}

// Has the same shape as the vaccine report and the same output aliases, so the two results can be
// read alike.
void TmrCustomSQL::RetornaEstoqueMateriais(QStringList& sql, int ordemRelatorio, const QDate& inicio, const QDate& fim,
                                           bool somenteAtivos) const {
    sql << cabecalhoRelatorio(*this, TraduzSemAtalho(QStringLiteral("Material")), ordemRelatorio, QStringLiteral("M.nmMaterial"),
                              inicio, fim);
    // Takes qtEstoqueAtual directly, as materials are not converted to a consumption unit.
    sql << QStringLiteral("EstIni.qtEstoqueAtual AS EstoqueInicial, EstIni.vlCustoAtual AS CustoInicial, EstIni.CustoTotal AS SaldoInicialFinanceiro,")
        << QStringLiteral("EntSai.EntCompraOuProducao, EntSai.EntCusto, EntSai.EntSaldoFinanceiro,")
        << QStringLiteral("EntSai.SaiConsumoOuVenda, EntSai.SaiCusto, EntSai.SaiSaldoFinanceiro,")
        << QStringLiteral("EstFim.qtEstoqueAtual AS EstoqueFinal, EstFim.vlCustoAtual AS CustoFinal, EstFim.CustoTotal AS SaldoFinalFinanceiro")
        << QStringLiteral("FROM (((emrMaterial AS M LEFT JOIN (");
    QStringList movimentos;
    SelectRelMovMaterial(movimentos, {}, inicio, fim, {}, {}, {}, {}, QStringLiteral("M"), somenteAtivos);
    // the average unit values: the totals of the rows over their quantities
    blocoEntradasSaidas(sql, QStringLiteral("cdMaterial"), QStringLiteral("nmMaterial"), QStringLiteral("qtMaterial"),
                        QStringLiteral("ValorTotalCompra"), QStringLiteral("vlCustoTotal"), movimentos);
    sql << QStringLiteral(") AS EntSai ON M.cdMaterial = EntSai.cdMaterial)") << QStringLiteral("LEFT JOIN (");
    // Opening stock is the position at the close of the day before the period; the second call
    // below takes the period's last day.
    RetornaEstoqueMaterialData(sql, {}, inicio.addDays(-1), QStringLiteral("M.cdMaterial"), somenteAtivos);
    sql << QStringLiteral(") AS EstIni ON M.cdMaterial = EstIni.cdMaterial)") << QStringLiteral("LEFT JOIN (");
    RetornaEstoqueMaterialData(sql, {}, fim, QStringLiteral("M.cdMaterial"), somenteAtivos);
    sql << QStringLiteral(") AS EstFim ON M.cdMaterial = EstFim.cdMaterial)") << QStringLiteral("WHERE M.cdMaterial IS NOT NULL");
    // Needed besides the inner filters for the same reason as in the vaccine report: the left
    // joins keep every row of emrMaterial.
    if (somenteAtivos) sql << QStringLiteral("AND M.flSituacao = 'A'");
    sql << QStringLiteral("ORDER BY M.nmMaterial");
}

// Runs no rebuild of its own: the opening and closing stock come from the rows already in the work
// table, so the vaccine costs have to be calculated first.
void TmrCustomSQL::AbreEstoqueVacinas(TvdQuery& query, int ordemRelatorio, const QDate& inicio, const QDate& fim, bool somenteAtivos) {
    QStringList l;
    RetornaEstoqueVacinas(l, ordemRelatorio, inicio, fim, somenteAtivos);
    AbreTexto(query, l);
}

// Likewise relies on an earlier CalculaEstoqueCustoMaterial; with an empty work table the
// materials are listed without opening or closing stock.
void TmrCustomSQL::AbreEstoqueMateriais(TvdQuery& query, int ordemRelatorio, const QDate& inicio, const QDate& fim, bool somenteAtivos) {
    QStringList l;
    RetornaEstoqueMateriais(l, ordemRelatorio, inicio, fim, somenteAtivos);
    AbreTexto(query, l);
}
