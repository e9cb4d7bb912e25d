// Cull, death and replacement rates of the sow herd (see mrSQLGraficosTaxasRebanho.h).
#include "data/reports/mrSQLGraficosTaxasRebanho.h"
#include "core/sql/RotuloSQL.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/herd/GranjaRebanho.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

using namespace ConvencoesGraficos;

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }

// Translates first, so RotuloSQL receives the wording that finally goes into the query.
QString texto(const QString& t) { return RotuloSQL(TraduzSemAtalho(t)); }


// The days counted in a group, with 1 in place of 0 because it is used as a divisor. The alias AD
// must be the table of dates in each query that uses it.
const QString Intervalo = QStringLiteral("IIF(COUNT(AD.Data)>0,COUNT(AD.Data),1)");

// The days of the range up to today, by year and period.
QStringList rodapeDatas(const QDate& DataInicial, const QDate& DataFinal, int TipoPeriodo) {
    // The conditions are on AD and not on the joined counts, so days without an event stay in.
    // Cutting at today stops the stock and the day count together: on the 10th, the current month
    // has an Intervalo of 10, not 30.
    return {QStringLiteral("WHERE AD.") + FiltroEmpresa(), QStringLiteral("AND AD.Data >= ") + s().getFormatedDate(DataInicial),
            QStringLiteral("AND AD.Data <= ") + s().getFormatedDate(DataFinal), QStringLiteral("AND AD.Data <= CURRENT_DATE"),
            QStringLiteral("GROUP BY ") + AgrupamentoPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, TipoPeriodo == tpGrupo)};
}

// The rate of a count over the average stock S/I and its projection to a year.
QStringList colunasTaxa(const QString& soma, const QString& quantidade, const QString& colQuantidade, const QString& colPerc) {
    // With a stock sum of 6000 over 30 days the average is 200, 10 events give a rate of 5, and 5
    // * 365 / 30 projects about 60.83 a year. The factor 1.00 keeps whole numbers from being
    // divided as integers.
    const QString media = QStringLiteral("(") + soma + QStringLiteral(" * 1.00 / ") + Intervalo + QStringLiteral(")");
    // An average of 0 or null gives a rate of 0 instead of a division by zero.
    const QString perc = QStringLiteral("IIF(") + media + QStringLiteral(" > 0, (") + quantidade + QStringLiteral(" * 100.00 / ") + media +
                         QStringLiteral("), 0)");
    // The last entry ends in a comma, so ColunasPeriodo has to follow. soma and quantidade must be
    // aggregates, because the query is grouped by period.
    return {soma + QStringLiteral(" AS SomaAnimais,"),
            Intervalo + QStringLiteral(" AS Intervalo,"),
            media + QStringLiteral(" AS TotalAnimais,"),
            quantidade + QStringLiteral(" AS ") + colQuantidade + QLatin1Char(','),
            perc + QStringLiteral(" AS ") + colPerc + QLatin1Char(','),
            QStringLiteral("(") + perc + QStringLiteral(" * 365 / ") + Intervalo + QStringLiteral(") AS ") + colPerc +
                QStringLiteral("AnoProj,")};
}

}  // namespace

QString TmrSQLGraficosTaxasRebanho::CondicaoEntradaMarra() {
    // The outer parentheses hold the OR together when the callers put it after an AND. The table
    // has to carry the alias M.
    return QStringLiteral("((M.CicloEntrada = 0) OR ((M.CicloEntrada = 1) AND (M.flCompraGestante = 'S')))");
}

// Reads the stock from the dates and joins the occurrences counted per day, then sums both by
// period.
void TmrSQLGraficosTaxasRebanho::RetornaGraficoTaxaDescarteMorte(TvdQuery& Query, const QString& TipoOcorrencia,
                                                                 const QDate& DataInicial, const QDate& DataFinal, const QString& Animal,
                                                                 int TipoPeriodo, const TFiltros& Filtros, bool SomenteMatrizes) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    // Has to change together with the M.nuCiclos condition below, so that the stock and the
    // occurrences cover the same females.
    const QString soma =
        SomenteMatrizes ? QStringLiteral("SUM(AD.Valor)") : QStringLiteral("(SUM(AD.Valor)+SUM(AD.SaldoMarras))");
    QStringList l{QStringLiteral("SELECT")};
    // A period without occurrences sums to null, shown here as 0.
    l << colunasTaxa(soma, QStringLiteral("IIF(SUM(QuantOcorrencia) IS NULL, 0, SUM(QuantOcorrencia))"),
                     QStringLiteral("TotalOcorrencias"), QStringLiteral("PercOco"));
    l << ColunasPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, true, TipoPeriodo == tpGrupo);
    // The dates lead the LEFT JOIN, so a period without occurrences keeps its row. The weaning
    // subquery has one row per sow and therefore does not multiply the occurrences counted.
    l << QStringLiteral("FROM ") + TabelaDatas() + QStringLiteral(" AD")
      << QStringLiteral("LEFT JOIN (SELECT O.dtOcorrencia, COUNT(O.cdOcorrencia) AS QuantOcorrencia")
      << QStringLiteral("  FROM emrOcorrencia O INNER JOIN emrMatriz M ON M.cdMatriz = O.cdMatriz")
      << QStringLiteral("  LEFT JOIN (SELECT cdMatriz, MAX(dtDesmame) AS dtUltDesmame FROM emrDesmame WHERE nuDesmamado=0 "
                        "GROUP BY cdMatriz) D ON D.cdMatriz = O.cdMatriz AND D.dtUltDesmame = O.dtOcorrencia")
      << QStringLiteral("  WHERE O.") + FiltroEmpresa()
      << QStringLiteral("  AND O.cdTipoOcorrencia = ") + CodigoTipoOcorrencia(TipoOcorrencia)
      << QStringLiteral("  AND O.flAnimal = ") + TextoSQL(Animal)
      << QStringLiteral("  AND O.dtOcorrencia >= ") + s().getFormatedDate(DataInicial)
      << QStringLiteral("  AND O.dtOcorrencia <= ") + s().getFormatedDate(DataFinal);
    if (SomenteMatrizes) l << QStringLiteral("  AND M.nuCiclos > 0");
    // The filters stand inside the subquery: they narrow the occurrences, while the stock they are
    // divided by stays that of the whole herd.
    l << LinhasFiltros(Filtros, TRegraFiltro::A);
    // Grouping by day gives at most one row per date, so the join repeats no stock value in the
    // sums. Outside the parentheses O is this subquery, no longer emrOcorrencia.
    l << QStringLiteral("  GROUP BY O.dtOcorrencia) O ON AD.Data = O.dtOcorrencia");
    l << rodapeDatas(DataInicial, DataFinal, TipoPeriodo);
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

// The same construction as the cull and death rate, with gilt entries counted by dtEntrada. Animal
// is not read.
void TmrSQLGraficosTaxasRebanho::RetornaGraficoTaxaReposicao(TvdQuery& Query, const QString& /*Animal*/, const QDate& DataInicial,
                                                             const QDate& DataFinal, int TipoPeriodo, const TFiltros& Filtros) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    QStringList l{QStringLiteral("SELECT")};
    // The stock is Valor alone: SaldoMarras is left out of the divisor although the entries
    // counted are gilts.
    l << colunasTaxa(QStringLiteral("SUM(AD.Valor)"), QStringLiteral("IIF(SUM(Femeas) IS NULL, 0, SUM(Femeas))"),
                     QStringLiteral("TotalReposicoes"), QStringLiteral("PercReposicao"));
    l << ColunasPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, true, TipoPeriodo == tpGrupo);
    l << QStringLiteral("FROM ") + TabelaDatas() + QStringLiteral(" AD")
      << QStringLiteral("LEFT JOIN (SELECT M.dtEntrada, COUNT(M.cdMatriz) AS Femeas FROM emrMatriz M")
      << QStringLiteral("  WHERE ") + FiltroEmpresa() << QStringLiteral("  AND ") + CondicaoEntradaMarra()
      << QStringLiteral("  AND M.dtEntrada >= ") + s().getFormatedDate(DataInicial)
      << QStringLiteral("  AND M.dtEntrada <= ") + s().getFormatedDate(DataFinal);
    // As with the occurrences, the filters limit the entries and not the stock.
    l << LinhasFiltros(Filtros, TRegraFiltro::A);
    l << QStringLiteral("  GROUP BY M.dtEntrada) M ON AD.Data = M.dtEntrada");
    l << rodapeDatas(DataInicial, DataFinal, TipoPeriodo);
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

// Chooses the columns, grouping and order for the category, then counts the entries per group
// beside a total under the same conditions. Auxiliar, PorClasses and Animal are not read.
void TmrSQLGraficosTaxasRebanho::RetornaGraficoDistribuicaoReposicao(TvdQuery& Query, TvdQuery& /*Auxiliar*/, const QDate& DataInicial,
                                                                     const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                                                                     int TipoPeriodo, int Categoria, bool /*PorClasses*/,
                                                                     const QString& /*Animal*/) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    QString colunas, grupo, ordem;
    switch (Categoria) {
    case 2:
        // emrRaca is joined with LEFT JOIN below, so gilts without a breed form a group with a
        // null description.
        colunas = QStringLiteral("R.nmRaca as descricao, R.cdRaca as ordem,");
        grupo = QStringLiteral("R.cdRaca, R.nmRaca");
        ordem = QStringLiteral("COUNT(M.cdMatriz) DESC");
        break;
    case 3: {
        // Tested before flMotivoEntrada, so a female bought pregnant counts as such even when her
        // reason is 'R'.
        const QString gestante = QStringLiteral("(M.CicloEntrada = 1) AND (M.flCompraGestante = 'S')");
        const QString desc = QStringLiteral("IIF(") + gestante + QStringLiteral(", ") + texto(QStringLiteral("Compra de Gestante")) +
                             QStringLiteral(", IIF(M.flMotivoEntrada = 'R', ") + texto(QStringLiteral("Reposição Interna")) +
                             QStringLiteral(", ") + texto(QStringLiteral("Compra de ") + TermoMarra()) + QStringLiteral("))");
        // Must branch exactly like the description above, since both are grouped together;
        // otherwise one origin would split into several rows.
        const QString ord = QStringLiteral("IIF(") + gestante + QStringLiteral(", 2, IIF(M.flMotivoEntrada = 'R', 1, 0))");
        colunas = desc + QStringLiteral(" as descricao, ") + ord + QStringLiteral(" as ordem,");
        grupo = desc + QStringLiteral(", ") + ord;
        // A column position: the second column is ordem, which lists bought gilts (0), internal
        // replacement (1) and pregnant purchases (2). A column placed before it would change the
        // sort.
        ordem = QStringLiteral("2");
        break;
    }
    case CategoriaGranja:
        colunas = QStringLiteral("E.nmEmpresa as Descricao, E.cdEmpresa as ordem,");
        grupo = QStringLiteral("E.nmEmpresa, E.cdEmpresa");
        ordem = QStringLiteral("E.cdEmpresa");
        break;
    default: throw EvdErro(QStringLiteral("Agrupamento inválido: %1.").arg(Categoria));
    }
    // Used twice, in the subquery of the total and in the grouped query, so that the shares refer
    // to the same gilts. A condition added here can name M and AD but not the breed or the farm
    // table, which the subquery does not join.
    QStringList condicoes{QStringLiteral("  WHERE M.") + FiltroEmpresa(), QStringLiteral("  AND ") + CondicaoEntradaMarra(),
                          QStringLiteral("  AND M.dtEntrada >= ") + s().getFormatedDate(DataInicial),
                          QStringLiteral("  AND M.dtEntrada <= ") + s().getFormatedDate(DataFinal)};
    const QString periodo = CondicaoPeriodoSelecionado(QStringLiteral("AD.Data"), TipoPeriodo, NumeroPeriodo);
    if (!periodo.isEmpty()) condicoes << QStringLiteral("  ") + periodo;
    condicoes << LinhasFiltros(Filtros, TRegraFiltro::C);
    // An entry counts when its day is in the table of dates; the join also supplies AD.Data for
    // the chosen period.
    const QString datas = QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD ON AD.Data = M.dtEntrada");

    // The outer SELECT is needed because the share uses two columns named inside EXT: 5 entries
    // out of 20 give 25. The total has its own M inside its subquery, so it is the same for each
    // group.
    QStringList l{QStringLiteral("SELECT EXT.*,"),
                  QStringLiteral("(QuantOcorrencia * 100.00 / IIF(TotalOcorrencia>0,TotalOcorrencia,QuantOcorrencia)) AS PercDistribOcorrencia,"),
                  ColunaLegenda(),
                  QStringLiteral("FROM (SELECT"),
                  colunas,
                  QStringLiteral("COUNT(M.cdMatriz) AS QuantOcorrencia,"),
                  QStringLiteral("(SELECT COUNT(M.cdMatriz) FROM emrMatriz M") + datas};
    l << condicoes << QStringLiteral(") AS TotalOcorrencia");
    l << QStringLiteral("FROM emrMatriz M") << datas << JuncaoEmpresa(QStringLiteral("M.cdEmpresa"))
      << QStringLiteral("  LEFT JOIN emrRaca R ON R.cdRaca = M.cdRaca");
    l << condicoes;
    l << QStringLiteral("GROUP BY ") + grupo << QStringLiteral("ORDER BY ") + ordem << QStringLiteral(") EXT");
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}
