/*
 * Builds a farm's economic result in a temporary work table and opens the query that prints it.
 * The fillers write account rows under the group letters A, B, D, F and H, and derive the subtotal
 * rows C, E, G and L from rows already there, so their order matters. AbreResultadoEconomico then
 * reads the table joined to its own totals, folds the twelve months into period columns and
 * converts them to the chosen unit. The table name, the report kind, the unit and the factor pass
 * between the steps as members. The table's rows belong to one connection, so the filling and the
 * reading query must share it.
 */
#include "customers/ulmbrook/UlmbrookResultadoEconomico.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"

namespace {

// The 24 columns every filler writes, in the order of their selection lists.
QString colunasInsercao() {
    // The inserts match these columns by position: a column added here needs its value at the same
    // place in both insereContas and insereSubtotal. The weight and piglet columns are not in the
    // list; atualizaMeses fills them afterwards.
    QString c = QStringLiteral("Grupo, flTipo, nmGrupoRodape, cdGrupoConta, nmGrupoConta, cdConta, nmConta, flImprimeTopico, "
                               "flImprimeSubTopico, flImprimeDetalhe, flImprimeColorido, Valor");
    for (int m = 1; m <= 12; ++m) c += QStringLiteral(", vlMes%1").arg(m, 2, 10, QLatin1Char('0'));
    return c;
}

QString mes2(int m) { return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')); }

QString data(const QDate& d) { return vdCustomSQL.getFormatedDate(d); }

// The entry's day (dtLancamento holds a time too).
QString diaLancamento() { return vdCustomSQL.GetSQLDateTimeToDate(QStringLiteral("dtLancamento")); }

void executa(TvdQuery& q, const QStringList& sql) {
    // The same query object serves one statement after another, so it is closed before its text is
    // replaced.
    q.Close();
    q.SQL() = sql;
    q.ExecSQL();
}

QString flag(bool s) { return s ? QStringLiteral("'S'") : QStringLiteral("'N'"); }

// The months each period column adds up, per period kind.
struct TPeriodo {
    QString conta, grupoConta, grupo;  // column name prefixes
    int meses;                         // months per column
    int colunas;
};

// Kinds run from "1" to "4", whereas the period in TFiltroResultadoUlmbrook counts from 0. In each
// kind `meses` times `colunas` is 12, so the columns cover the year without gap or overlap. The
// "%1" takes the two-digit column number: kind "2", column 3 gives vlBi03, vlBiTotal03 and
// vlBiGrupo03.
TPeriodo periodoDoTipo(const QString& periodo) {
    const QString p = periodo.trimmed();
    if (p == QLatin1String("1")) return {QStringLiteral("vlMes%1t"), QStringLiteral("vlMesTotal%1"), QStringLiteral("vlMesGrupo%1"), 1, 12};
    if (p == QLatin1String("2")) return {QStringLiteral("vlBi%1"), QStringLiteral("vlBiTotal%1"), QStringLiteral("vlBiGrupo%1"), 2, 6};
    if (p == QLatin1String("3")) return {QStringLiteral("vlTri%1"), QStringLiteral("vlTriTotal%1"), QStringLiteral("vlTriGrupo%1"), 3, 4};
    if (p == QLatin1String("4")) return {QStringLiteral("vlSem%1"), QStringLiteral("vlSemTotal%1"), QStringLiteral("vlSemGrupo%1"), 6, 2};
    throw EvdErro(QStringLiteral("Período do resultado econômico não previsto: %1").arg(periodo));
}

// "A.x01 + A.x02 ..." over the months of one period column.
QString somaMeses(const QString& prefixo, int primeiro, int meses) {
    QStringList partes;
    // Prefix "T.vlMes" from month 3 over 2 months gives "T.vlMes03 + T.vlMes04". In SQL such a sum
    // is NULL as soon as one of its months is NULL.
    for (int m = primeiro; m < primeiro + meses; ++m) partes << prefixo + mes2(m);
    return partes.join(QStringLiteral(" + "));
}

}  // namespace

// An unknown kind falls back to the monthly template here, whereas periodoDoTipo throws for it.
QString ModeloResultadoEconomicoUlmbrook(const QString& periodo) {
    const QString p = periodo.trimmed();
    if (p == QLatin1String("2")) return QStringLiteral("cusUlmbrookResultadoEcononBi.rtm");
    if (p == QLatin1String("3")) return QStringLiteral("cusUlmbrookResultadoEcononTri.rtm");
    if (p == QLatin1String("4")) return QStringLiteral("cusUlmbrookResultadoEcononSe.rtm");
    return QStringLiteral("cusUlmbrookResultadoEconon.rtm");
}

void TResultadoEconomicoUlmbrook::GeraResultadoEconomico(TvdQuery& relatorio, TvdQuery& auxiliar, const QString& periodo,
                                                         const QDate& inicio, const QDate& fim, TUnidadeResultadoUlmbrook unidade,
                                                         bool sintetico, double fator) {
    periodoDoTipo(periodo);  // an unknown kind fails before anything runs
    m_sintetico = sintetico;
    m_progresso.Inicia(12, 1);
    const auto passo = [&] {
        // A cancel leaves through this exception between two steps. Rows inserted so far are not
        // removed here; the next run starts by emptying the table.
        if (!m_progresso.Avanca()) throw EAbortSilencioso();
    };
    passo();
    RegistraTabelaCustoProducao(auxiliar);
    passo();
    // From here the order is fixed, because each subtotal reads groups written before it: C = A -
    // B, E = C - D, G = E - F, L = G + H. With A 1000, B 100, D 420, F 150 and H -30 the results
    // are C 900, E 480, G 330 and L 300.
    InsereReceitaBruta(auxiliar, inicio, fim);
    passo();
    InsereDeducaoReceitaLiquida(auxiliar, inicio, fim);
    passo();
    InsereCustosDiretosMargem1(auxiliar, inicio, fim);
    passo();
    InsereDespesasMargem2(auxiliar, inicio, fim);
    passo();
    InsereResultadoFinanceiroFinal(auxiliar, inicio, fim);
    passo();
    AbreResultadoEconomico(relatorio, periodo, unidade, fim, fator);
}

// Must run before the fillers, which use m_tabela without testing that it is set. Without the
// DELETE, rows of an earlier run would be added to the new sums.
QString TResultadoEconomicoUlmbrook::RegistraTabelaCustoProducao(TvdQuery& auxiliar) {
    // Declared with every work table (made at first use when the database lacks it); its rows
    // are the connection's own, emptied here on the connection that fills it.
    m_tabela = RetornaTabelaTemp(kTabelaCustoProducaoUlmbrook);
    executa(auxiliar, {QStringLiteral("DELETE FROM ") + m_tabela});
    return m_tabela;
}

// Inserts one row per account of `gruposConta`, all under the letter `grupo`. The entries are
// summed per account in a subquery that holds the farm and date filters, and the LEFT JOIN keeps
// accounts without entries, with NULL amounts. `codigoGrupo` and `codigoConta` are SQL expressions
// placed in the select list, so a caller can change the code a row is listed under while the join
// still uses the real account.
void TResultadoEconomicoUlmbrook::insereContas(TvdQuery& q, const QDate& inicio, const QDate& fim, QChar grupo, const QString& rodape,
                                               const QString& gruposConta, const QString& tipoConta, Agregacao agregacao,
                                               const QString& codigoGrupo, const QString& codigoConta, const char* flags,
                                               bool detalhe) {
    // For entries of -100 and 30, AbsolutoDaSoma gives 70, MenosSomaAbsolutos gives -130 and
    // SomaComSinal gives -70.
    const auto agrega = [&](const QString& v) {
        switch (agregacao) {
            case Agregacao::AbsolutoDaSoma: return QStringLiteral("ABS(SUM(") + v + QStringLiteral("))");
            case Agregacao::MenosSomaAbsolutos: return QStringLiteral("-SUM(ABS(") + v + QStringLiteral("))");
            case Agregacao::SomaComSinal: break;
        }
        return QStringLiteral("SUM(") + v + QStringLiteral(")");
    };
    // The total is aggregated apart from the months. Under AbsolutoDaSoma, -100 in January and 30
    // in February give a Valor of 70 beside month columns of 100 and 30.
    QString somas = agrega(QStringLiteral("ValorTotal")) + QStringLiteral(" AS Valor");
    // Month columns are chosen by month number without the year, so the date range has to stay
    // within one calendar year. An entry of 200 in March adds 200 to vlMes03 and 0 to the other
    // eleven.
    const QString mes = vdCustomSQL.GetSQLMonth(diaLancamento());
    for (int m = 1; m <= 12; ++m)
        somas += QStringLiteral(", ") + agrega(QStringLiteral("IIF(") + mes + QStringLiteral(" = %1, ValorTotal, 0)").arg(m)) +
                 QStringLiteral(" AS vlMes") + mes2(m);
    QString valores = QStringLiteral("S.Valor");
    for (int m = 1; m <= 12; ++m) valores += QStringLiteral(", S.vlMes") + mes2(m);
    // flags: Topico, SubTopico, Colorido; the detail follows the report kind where it prints at all
    QStringList sql{
        QStringLiteral("INSERT INTO ") + m_tabela + QStringLiteral(" (") + colunasInsercao() + QStringLiteral(")"),
        QStringLiteral("SELECT ") + TextoSQL(QString(grupo)) + QStringLiteral(", 'E', ") + TextoSQL(rodape) + QStringLiteral(", ") +
            codigoGrupo + QStringLiteral(", G.nmGrupoConta, ") + codigoConta + QStringLiteral(", C.nmConta, ") +
            flag(flags[0] == 'S') + QStringLiteral(", ") + flag(flags[1] == 'S') + QStringLiteral(", ") +
            flag(detalhe && !m_sintetico) + QStringLiteral(", ") + flag(flags[2] == 'S') + QStringLiteral(", ") + valores,
        QStringLiteral("FROM (ecusUlmbrookConta C INNER JOIN ecusUlmbrookGrupoConta G ON C.cdGrupoConta = G.cdGrupoConta)"),
        QStringLiteral("LEFT JOIN (SELECT cdContaFinanceira, ") + somas,
        QStringLiteral("  FROM ecusUlmbrookFinanceiro WHERE ") + FiltroEmpresa() + QStringLiteral(" AND ") + diaLancamento() +
            QStringLiteral(" BETWEEN ") + data(inicio) + QStringLiteral(" AND ") + data(fim),
        QStringLiteral("  GROUP BY cdContaFinanceira) S ON S.cdContaFinanceira = C.cdConta"),
        QStringLiteral("WHERE C.cdGrupoConta IN (") + gruposConta + QStringLiteral(")")};
    // An empty type takes the accounts of the groups whatever their flTipoConta.
    if (!tipoConta.isEmpty()) sql << QStringLiteral("AND C.flTipoConta = ") + TextoSQL(tipoConta);
    executa(q, sql);
}

// Adds one row that combines two groups already in the table; with no GROUP BY, the aggregate
// select yields exactly one row. Its flTipo 'S' keeps it apart from the 'E' account rows, so the
// cost total that the report query joins by flTipo does not reach it.
void TResultadoEconomicoUlmbrook::insereSubtotal(TvdQuery& q, QChar grupo, const QString& rodape, QChar primeiro, QChar segundo,
                                                 bool soma) {
    const QString a = TextoSQL(QString(primeiro)), b = TextoSQL(QString(segundo));
    // Just the second operand falls back to 0. With 1000 in the first group and no amounts in the
    // second, the result is 1000; with no amounts in the first, it is NULL, and that NULL carries
    // on into the subtotals built on this one.
    const auto coluna = [&](const QString& c) {
        return QStringLiteral("SUM(IIF(Grupo = ") + a + QStringLiteral(", ") + c + QStringLiteral(", NULL)) ") +
               (soma ? QStringLiteral("+") : QStringLiteral("-")) + QStringLiteral(" COALESCE(SUM(IIF(Grupo = ") + b +
               QStringLiteral(", ") + c + QStringLiteral(", NULL)), 0)");
    };
    QString valores = coluna(QStringLiteral("Valor"));
    for (int m = 1; m <= 12; ++m) valores += QStringLiteral(", ") + coluna(QStringLiteral("vlMes") + mes2(m));
    executa(
        q, {QStringLiteral("INSERT INTO ") + m_tabela + QStringLiteral(" (") + colunasInsercao() + QStringLiteral(")"),
            QStringLiteral("SELECT ") + TextoSQL(QString(grupo)) + QStringLiteral(", 'S', ") + TextoSQL(rodape) +
                QStringLiteral(", 999, '', 999, '', 'S', 'N', 'N', 'S', ") + valores,
            QStringLiteral("FROM ") + m_tabela + QStringLiteral(" WHERE Grupo IN (") + a + QStringLiteral(", ") + b + QStringLiteral(")")});
}

void TResultadoEconomicoUlmbrook::InsereReceitaBruta(TvdQuery& q, const QDate& inicio, const QDate& fim) {
    // The absolute value makes revenue positive whatever sign the entries have, which the
    // subtraction of the deductions relies on.
    insereContas(q, inicio, fim, QLatin1Char('A'), QStringLiteral("RECEITA OPER. BRUTA"), QStringLiteral("1, 2"), {},
                 Agregacao::AbsolutoDaSoma, QStringLiteral("C.cdGrupoConta"), QStringLiteral("C.cdConta"), "SSS", true);
}

void TResultadoEconomicoUlmbrook::InsereDeducaoReceitaLiquida(TvdQuery& q, const QDate& inicio, const QDate& fim) {
    // Deductions are also stored as positive amounts and lowered from revenue by the subtotal
    // below: entries adding up to -100 become 100 in B, and A 1000 gives C 900.
    insereContas(q, inicio, fim, QLatin1Char('B'), QStringLiteral("DEDUÇÃO DAS VENDAS"), QStringLiteral("3"), {},
                 Agregacao::AbsolutoDaSoma, QStringLiteral("C.cdGrupoConta"), QStringLiteral("C.cdConta"), "SNN", true);
    insereSubtotal(q, QLatin1Char('C'), QStringLiteral("RECEITA OPER. LÍQUIDA"), QLatin1Char('A'), QLatin1Char('B'), false);
}

void TResultadoEconomicoUlmbrook::InsereCustosDiretosMargem1(TvdQuery& q, const QDate& inicio, const QDate& fim) {
    // group account 9 sorts after 14 to 21
    const QString grupo = QStringLiteral("IIF(C.cdGrupoConta = 9, 99, C.cdGrupoConta)");
    const QString rodape = QStringLiteral("CUSTOS E DESPESAS DIRETOS");
    const QString diretos = QStringLiteral("4, 5, 6, 7, 8, 9"), outros = QStringLiteral("14, 15, 16, 17, 18, 19, 20, 21");
    const QString conta = QStringLiteral("C.cdConta");
    // Accounts of type 'D' enter as positive costs and those of type 'R' as negative ones, so
    // income booked in these groups reduces the cost: 500 of costs and 80 of income leave 420 in
    // group D. The calls for the `outros` groups pass `detalhe` false, so their accounts get no
    // detail line in either report kind but still count in the totals.
    insereContas(q, inicio, fim, QLatin1Char('D'), rodape, diretos, QStringLiteral("D"), Agregacao::AbsolutoDaSoma, grupo, conta, "SSN", true);
    insereContas(q, inicio, fim, QLatin1Char('D'), rodape, outros, QStringLiteral("D"), Agregacao::AbsolutoDaSoma, grupo, conta, "SSN", false);
    insereContas(q, inicio, fim, QLatin1Char('D'), rodape, diretos, QStringLiteral("R"), Agregacao::MenosSomaAbsolutos, grupo, conta, "SSN",
                 true);
    insereContas(q, inicio, fim, QLatin1Char('D'), rodape, outros, QStringLiteral("R"), Agregacao::MenosSomaAbsolutos, grupo, conta, "SSN",
                 false);
    insereSubtotal(q, QLatin1Char('E'), QStringLiteral("MARGEM DE CONTRIBUIÇÃO 1"), QLatin1Char('C'), QLatin1Char('D'), false);
}

void TResultadoEconomicoUlmbrook::InsereDespesasMargem2(TvdQuery& q, const QDate& inicio, const QDate& fim) {
    insereContas(q, inicio, fim, QLatin1Char('F'), QStringLiteral("TOTAL DE DESPESAS"), QStringLiteral("10, 11"), {},
                 Agregacao::AbsolutoDaSoma, QStringLiteral("C.cdGrupoConta"), QStringLiteral("C.cdConta"), "NSN", true);
    // Reads the E row, so InsereCustosDiretosMargem1 must have run before.
    insereSubtotal(q, QLatin1Char('G'), QStringLiteral("MARGEM DE CONTRIBUIÇÃO 2"), QLatin1Char('E'), QLatin1Char('F'), false);
}

// Group H keeps the sign of its entries, since a financial result can go either way, and the final
// row therefore adds it: G 330 and H -30 give L 300. The changed code for account 53 affects the
// listed code and its place in the sort; the name and the amounts are still those of account 53.
void TResultadoEconomicoUlmbrook::InsereResultadoFinanceiroFinal(TvdQuery& q, const QDate& inicio, const QDate& fim) {
    const QString rodape = QStringLiteral("RESULTADO FINANCEIRO");
    const QString grupo = QStringLiteral("C.cdGrupoConta");
    insereContas(q, inicio, fim, QLatin1Char('H'), rodape, QStringLiteral("12"), {}, Agregacao::SomaComSinal, grupo,
                 QStringLiteral("C.cdConta"), "NSN", true);
    // account 53 of group account 22 is listed as 55
    insereContas(q, inicio, fim, QLatin1Char('H'), rodape, QStringLiteral("22"), {}, Agregacao::SomaComSinal, grupo,
                 QStringLiteral("IIF(C.cdConta = 53, 55, C.cdConta)"), "NSN", true);
    insereContas(q, inicio, fim, QLatin1Char('H'), rodape, QStringLiteral("23"), {}, Agregacao::SomaComSinal, grupo,
                 QStringLiteral("C.cdConta"), "NSN", false);
    insereSubtotal(q, QLatin1Char('L'), QStringLiteral("RESULTADO FINAL"), QLatin1Char('G'), QLatin1Char('H'), true);
}

// Writes the sold weight, or the piglet count when `leitoes` is true, of each month and of the
// year into the work table as divisors for MontaColunaUnidade. The months cover the whole calendar
// year of `dataAno`, whatever start date the amounts had. A month without financial entries of the
// farm stays at 0 and is left out of the total, even if animals moved in it.
void TResultadoEconomicoUlmbrook::atualizaMeses(TvdQuery& relatorio, const QDate& dataAno, bool leitoes) {
    // Lets this method run without a fill in the same object, as the table name is then still
    // empty.
    if (m_tabela.isEmpty()) m_tabela = RetornaTabelaTemp(kTabelaCustoProducaoUlmbrook);
    const QString empresa = TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa());
    const int ano = dataAno.year();
    auto meses = TvdCustomSQL::CriaQueryMesmaConexao(relatorio);
    meses->SQL() = QStringList{QStringLiteral("SELECT DISTINCT ") + vdCustomSQL.GetSQLMonth(diaLancamento()) + QStringLiteral(" AS Mes"),
                               QStringLiteral("FROM ecusUlmbrookFinanceiro WHERE cdEmpresa = ") + empresa + QStringLiteral(" AND ") +
                                   diaLancamento() + QStringLiteral(" BETWEEN ") + data(QDate(ano, 1, 1)) + QStringLiteral(" AND ") +
                                   data(QDate(ano, 12, 31))};
    meses->Open();
    // Thirteen places let the month number serve as the index; place 0 is not used.
    double valores[13] = {};
    double total = 0;
    // A second query object is needed because `meses` stays open while the loop runs one sum per
    // month.
    auto soma = TvdCustomSQL::CriaQueryMesmaConexao(relatorio);
    for (meses->First(); !meses->Eof(); meses->Next()) {
        const int m = meses->FieldByName(QStringLiteral("Mes")).AsInteger();
        // Keeps a NULL or unexpected month from indexing outside the array or forming an invalid
        // date.
        if (m < 1 || m > 12) continue;
        const QDate primeiro(ano, m, 1);
        const QString periodo = QStringLiteral(" AND dtMovimentacao BETWEEN ") + data(primeiro) + QStringLiteral(" AND ") +
                                data(QDate(ano, m, primeiro.daysInMonth()));
        soma->Close();
        soma->SQL() = leitoes ? QStringList{QStringLiteral("SELECT SUM(ABS(qtAnimais)) AS Total FROM emrMovAnimais"),
                                            QStringLiteral("WHERE cdEmpresa = ") + empresa +
                                                QStringLiteral(" AND flTipo IN ('V', 'F') AND cdFase = 4") + periodo}
                              : QStringList{QStringLiteral("SELECT SUM(Peso) AS Total FROM emrMovAnimais"),
                                            QStringLiteral("WHERE cdEmpresa = ") + empresa + QStringLiteral(" AND flTipo = 'V'") + periodo};
        soma->Open();
        const TvdField t = soma->FieldByName(QStringLiteral("Total"));
        // SUM over no rows gives NULL, which counts as 0 here.
        valores[m] = t.IsNull() ? 0 : t.AsFloat();
        total += valores[m];
    }
    const QString prefixo = leitoes ? QStringLiteral("qtdCre") : QStringLiteral("Peso");
    QStringList atribuicoes;
    // All twelve months are assigned, zeros included, so values from an earlier unit choice are
    // overwritten and the divisors are numbers rather than NULL.
    for (int m = 1; m <= 12; ++m) atribuicoes << prefixo + mes2(m) + QStringLiteral(" = ") + vdCustomSQL.getFormatedFloat(valores[m]);
    atribuicoes << prefixo + QStringLiteral("Total = ") + vdCustomSQL.getFormatedFloat(total);
    // There is no WHERE: each row receives the same divisors, so the report query can divide any
    // amount by columns of its own row.
    executa(relatorio, {QStringLiteral("UPDATE ") + m_tabela + QStringLiteral(" SET ") + atribuicoes.join(QStringLiteral(", "))});
}

void TResultadoEconomicoUlmbrook::AtualizaPesoVendas(TvdQuery& relatorio, const QDate& data) { atualizaMeses(relatorio, data, false); }

void TResultadoEconomicoUlmbrook::AtualizaLeitoesCreche(TvdQuery& relatorio, const QDate& data) { atualizaMeses(relatorio, data, true); }

// Gives one select column in the unit held by m_unidade, so that member and m_fator must be set
// first. With factor 2.5, an amount of 5000 over a weight of 2000 gives 6.25; over 400 piglets it
// gives 12.5, and the factor plays no part.
QString TResultadoEconomicoUlmbrook::MontaColunaUnidade(const QString& valor, const QString& peso, const QString& quantidade,
                                                        const QString& nome) const {
    // a floating-point column whatever the kind (numerics would overflow in the division); the
    // factor as a literal with a point, whatever the regional settings
    const QString v = vdCustomSQL.GetSQLFloat(valor);
    QString expressao;
    // In both divided units a divisor of 0, or an amount that is 0 or NULL, yields 0 and no
    // division takes place; the plain unit lets a NULL amount through. The parentheses matter
    // because the divisor may be a sum such as "T.Peso01 + T.Peso02".
    switch (m_unidade) {
        case TUnidadeResultadoUlmbrook::Valor: expressao = v; break;
        case TUnidadeResultadoUlmbrook::PesoVendas:
            expressao = QStringLiteral("IIF((") + peso + QStringLiteral(") > 0 AND (") + valor + QStringLiteral(") <> 0, (") +
                        vdCustomSQL.getFormatedFloat(m_fator) + QStringLiteral(" * ") + v + QStringLiteral(") / (") + peso +
                        QStringLiteral("), 0)");
            break;
        case TUnidadeResultadoUlmbrook::LeitoesCreche:
            expressao = QStringLiteral("IIF((") + quantidade + QStringLiteral(") > 0 AND (") + valor + QStringLiteral(") <> 0, ") + v +
                        QStringLiteral(" / (") + quantidade + QStringLiteral("), 0)");
            break;
    }
    return expressao + QStringLiteral(" AS ") + nome;
}

// Can also run alone on a table already filled, for instance to show the same amounts by another
// period or unit. The unit and factor are stored, and the divisors updated, before the query text
// is built and opened.
void TResultadoEconomicoUlmbrook::AbreResultadoEconomico(TvdQuery& relatorio, const QString& periodo, TUnidadeResultadoUlmbrook unidade,
                                                         const QDate& fim, double fator) {
    const TPeriodo p = periodoDoTipo(periodo);
    if (m_tabela.isEmpty()) m_tabela = RetornaTabelaTemp(kTabelaCustoProducaoUlmbrook);
    m_unidade = unidade;
    m_fator = fator;
    if (unidade == TUnidadeResultadoUlmbrook::PesoVendas) AtualizaPesoVendas(relatorio, fim);
    else if (unidade == TUnidadeResultadoUlmbrook::LeitoesCreche) AtualizaLeitoesCreche(relatorio, fim);

    // the period columns of one level: the value columns of `origem` month by month
    const auto periodos = [&](const QString& nome, const QString& origem) {
        QStringList c;
        for (int i = 0; i < p.colunas; ++i) {
            // In the quarterly kind, column i = 1 starts at month 4 and covers months 04 to 06
            // under the number 02. Amounts and divisors are each added over the period before
            // dividing, so the column is a weighted average and not a mean of monthly quotients.
            const int primeiro = 1 + i * p.meses;
            c << MontaColunaUnidade(somaMeses(origem, primeiro, p.meses), somaMeses(QStringLiteral("T.Peso"), primeiro, p.meses),
                                    somaMeses(QStringLiteral("T.qtdCre"), primeiro, p.meses), nome.arg(mes2(i + 1)));
        }
        return c.join(QStringLiteral(", "));
    };
    // The aliases vlMesGrupo and vlMesTotal must match the prefixes handed to `periodos` for the
    // group and account group levels below.
    QString somasGrupo = QStringLiteral("SUM(Valor) AS ValorGrupo"), somasGrupoConta = QStringLiteral("SUM(Valor) AS ValorGrupoConta");
    for (int m = 1; m <= 12; ++m) {
        somasGrupo += QStringLiteral(", SUM(vlMes%1) AS vlMesGrupo%1").arg(mes2(m));
        somasGrupoConta += QStringLiteral(", SUM(vlMes%1) AS vlMesTotal%1").arg(mes2(m));
    }
    const QString concat = vdCustomSQL.GetSQLConcat();
    // Keeps a "%1" open for the column name, which `sobre` fills in: 250 of a group total of 1000
    // becomes 25. The conversion to floating point applies to both operands of the division.
    const QString f = vdCustomSQL.GetSQLFloat(QStringLiteral("X.%1"));
    const QString cem = QStringLiteral("100.00 * ");
    const auto sobre = [&](const QString& a, const QString& b) { return cem + f.arg(a) + QStringLiteral(" / ") + f.arg(b); };
    relatorio.Close();
    // The inner select joins each row to the totals of its group letter (GR), of its account group
    // within the letter (GC) and of B, D and F together (D). The shares use the unconverted
    // columns ending in T, so they do not change with the unit. With B 100, D 420 and F 150 the
    // cost total is 670, and group D gets about 62.7 percent. Sorting starts with the group
    // letter, so a new section needs a letter that falls at its place.
    relatorio.SQL() = QStringList{
        QStringLiteral("SELECT ") + TextoSQL(QStringLiteral("    ")) + QStringLiteral(" ") + concat + QStringLiteral(" X.nmGrupoConta AS nmGrupoConta, ") +
            TextoSQL(QStringLiteral("        ")) + QStringLiteral(" ") + concat + QStringLiteral(" X.nmConta AS ContaAux, ") +
            TextoSQL(QStringLiteral("        ")) + QStringLiteral(" ") + concat + QStringLiteral(" X.nmConta AS Conta, X.*,"),
        // shares of the line: of revenue in group A, of costs and deductions elsewhere, none in H
        QStringLiteral("CASE WHEN X.grupo = 'H' THEN NULL WHEN X.grupo = 'A' AND X.ValorGrupoT > 0 THEN ") +
            sobre(QStringLiteral("ValorContaT"), QStringLiteral("ValorGrupoT")) +
            QStringLiteral(" WHEN X.TotalGrupoDespesa > 0 AND X.ValorContaT IS NOT NULL THEN ") +
            sobre(QStringLiteral("ValorContaT"), QStringLiteral("TotalGrupoDespesa")) + QStringLiteral(" ELSE 0 END AS PercentualConta,"),
        QStringLiteral("CASE WHEN X.grupo = 'H' THEN NULL WHEN X.grupo = 'A' AND X.ValorGrupoT > 0 THEN ") +
            sobre(QStringLiteral("ValorGrupoContaT"), QStringLiteral("ValorGrupoT")) + QStringLiteral(" WHEN X.TotalGrupoDespesa > 0 THEN ") +
            sobre(QStringLiteral("ValorGrupoContaT"), QStringLiteral("TotalGrupoDespesa")) +
            QStringLiteral(" ELSE 0 END AS PercentualGrupoConta,"),
        QStringLiteral("CASE WHEN X.grupo IN ('A', 'G') THEN 100 WHEN X.grupo IN ('C', 'E', 'H') THEN NULL WHEN X.TotalGrupoDespesa > 0 THEN ") +
            sobre(QStringLiteral("ValorGrupoT"), QStringLiteral("TotalGrupoDespesa")) + QStringLiteral(" ELSE 0 END AS PercentualGrupo"),
        QStringLiteral("FROM (SELECT T.Grupo AS grupo, T.nmGrupoRodape, T.nmGrupoConta, T.nmConta, T.cdConta, D.TotalGrupoDespesa,"),
        QStringLiteral("  T.flImprimeTopico, T.flImprimeSubTopico, T.flImprimeDetalhe, T.flImprimeColorido,"),
        QStringLiteral("  T.Valor AS ValorContaT, GR.ValorGrupo AS ValorGrupoT, GC.ValorGrupoConta AS ValorGrupoContaT,"),
        QStringLiteral("  ") + MontaColunaUnidade(QStringLiteral("T.Valor"), QStringLiteral("T.PesoTotal"), QStringLiteral("T.qtdCreTotal"),
                                                  QStringLiteral("ValorConta")) +
            QStringLiteral(", ") + periodos(p.conta, QStringLiteral("T.vlMes")) + QStringLiteral(","),
        QStringLiteral("  ") + MontaColunaUnidade(QStringLiteral("GC.ValorGrupoConta"), QStringLiteral("T.PesoTotal"),
                                                  QStringLiteral("T.qtdCreTotal"), QStringLiteral("ValorGrupoConta")) +
            QStringLiteral(", ") + periodos(p.grupoConta, QStringLiteral("GC.vlMesTotal")) + QStringLiteral(","),
        QStringLiteral("  ") + MontaColunaUnidade(QStringLiteral("GR.ValorGrupo"), QStringLiteral("T.PesoTotal"), QStringLiteral("T.qtdCreTotal"),
                                                  QStringLiteral("ValorGrupo")) +
            QStringLiteral(", ") + periodos(p.grupo, QStringLiteral("GR.vlMesGrupo")) + QStringLiteral(","),
        QStringLiteral("  ") + vdCustomSQL.GetSQLYear(data(fim)) + QStringLiteral(" AS ano"),
        QStringLiteral("  FROM ((") + m_tabela + QStringLiteral(" T"),
        QStringLiteral("  INNER JOIN (SELECT Grupo, ") + somasGrupo + QStringLiteral(" FROM ") + m_tabela +
            QStringLiteral(" GROUP BY Grupo) GR ON GR.Grupo = T.Grupo)"),
        QStringLiteral("  LEFT JOIN (SELECT Grupo, cdGrupoConta, ") + somasGrupoConta + QStringLiteral(" FROM ") + m_tabela +
            QStringLiteral(" GROUP BY Grupo, cdGrupoConta) GC ON GC.Grupo = T.Grupo AND GC.cdGrupoConta = T.cdGrupoConta)"),
        QStringLiteral("  LEFT JOIN (SELECT flTipo, SUM(Valor) AS TotalGrupoDespesa FROM ") + m_tabela +
            QStringLiteral(" WHERE Grupo IN ('B', 'D', 'F') GROUP BY flTipo) D ON D.flTipo = T.flTipo"),
        QStringLiteral("  ORDER BY T.Grupo, T.cdGrupoConta, T.nmGrupoConta, T.cdConta, T.nmConta) X")};
    relatorio.Open();
}
