// Farrowing-rate graphs (see mrSQLGraficosParicao.h).
#include "data/reports/mrSQLGraficosParicao.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

#include <cmath>

using namespace ConvencoesGraficos;

namespace {

// Gives the shared mrSQLFirebird through its TmrCustomSQL base; the SQL builders below use it to
// write their date literals.
TmrCustomSQL& s() { return mrSQLFirebird; }

}  // namespace

// The goal is a whole number of days; a fraction is dropped.
int TmrSQLGraficosParicao::DiasGestacao() { return static_cast<int>(std::trunc(ContextoGranja.DiasGestacao_R)); }

// The lines assume the covering table is already in the FROM as C. The AD join is inner, so a
// covering whose due date has no row in the dates table drops out. C1 and DAnt are left joins, so
// a covering without a match there stays. The counts built on these joins are not DISTINCT, so a
// second C1 or DAnt row for the same sow and cycle would count its covering twice.
QStringList TmrSQLGraficosParicao::JuncoesCoberturasPrevistas() {
    return {QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD ON (C.dtCobertura+") + QString::number(DiasGestacao()) +
                QStringLiteral(") = AD.Data"),
            QStringLiteral("  INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz"),
            QStringLiteral("  LEFT JOIN ") + RetornaTabelaTemp(QStringLiteral("CobRelCompleto")) +
                QStringLiteral(" C1 ON C1.cdMatriz = C.cdMatriz AND C1.Ciclo = C.Ciclo"),
            QStringLiteral("  LEFT JOIN ") + RetornaTabelaTemp(QStringLiteral("DesmAntRel")) +
                QStringLiteral(" DAnt ON DAnt.cdMatriz = C.cdMatriz AND C.Ciclo = DAnt.CicloAux")};
}
// The first line carries the WHERE, so the list must follow the joins directly and every condition
// added later has to start with AND.
QStringList TmrSQLGraficosParicao::CondicoesCoberturasPrevistas(const QDate& DataInicial, const QDate& DataFinal) {
    const int n = DiasGestacao();
    // Due dates are turned back into covering dates by subtracting n from both ends, which are
    // inclusive. With a goal of 114 days, the range 1 to 31 May of a non-leap year selects
    // coverings from 7 January to 6 February. This must use the same n as the AD join, or the
    // range and the period of a covering would disagree.
    return {QStringLiteral("WHERE C.") + FiltroEmpresa(), QStringLiteral("AND C.flMaeDeLeite = 'N'"),
            QStringLiteral("AND C.dtCobertura >= ") + s().getFormatedDate(DataInicial.addDays(-n)),
            QStringLiteral("AND C.dtCobertura <= ") + s().getFormatedDate(DataFinal.addDays(-n)),
            QStringLiteral("AND C.dtCobertura <= CURRENT_DATE - ") + QString::number(n)};
}

// Each covering is one row with its farrowing, if any, beside it. COUNT(P.cdParto) skips the NULL
// of a covering that did not farrow, so 50 coverings with 45 farrowings give 5 in Perdas and 90 in
// TaxaParicao.
void TmrSQLGraficosParicao::RetornaGraficoTaxaParicaoPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial,
                                                             const QDate& DataFinal, const TFiltros& Filtros) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    QStringList l{QStringLiteral(" SELECT Partos, Coberturas, PartosPrevistos, PartosRealizados, Perdas,"),
                  QStringLiteral("        TaxaParicao, Ano, Periodo "),
                  QStringLiteral("FROM (SELECT COUNT(P.cdParto) AS Partos, COUNT(C.cdCobertura) AS Coberturas,"),
                  QStringLiteral("COUNT(C.cdCobertura) AS PartosPrevistos, COUNT(P.cdParto) AS PartosRealizados,"),
                  QStringLiteral("COUNT(C.cdCobertura) - COUNT(P.cdParto) AS Perdas,"),
                  QStringLiteral("COUNT(P.cdParto) * 100.00 / IIF(COUNT(C.cdCobertura)>0, COUNT(C.cdCobertura),1) AS TaxaParicao,"),
                  ColunasPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, false, TipoPeriodo == tpGrupo),
                  QStringLiteral("FROM emrCobertura C")};
    // The left join keeps coverings without a farrowing; an inner join would remove them from the
    // divisor too and the rate would always be 100.
    l << JuncoesCoberturasPrevistas() << QStringLiteral("  LEFT JOIN emrParto P ON P.cdCobertura = C.cdCobertura");
    l << CondicoesCoberturasPrevistas(DataInicial, DataFinal);
    l << LinhasFiltros(Filtros, TRegraFiltro::B);
    // The grouping takes the same date column, period type and tpGrupo flag as ColunasPeriodo
    // above, because Firebird rejects a selected column that is neither aggregated nor grouped.
    l << QStringLiteral("GROUP BY ") + AgrupamentoPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, TipoPeriodo == tpGrupo)
      << QStringLiteral(") T");
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

// Unlike the rate, this starts from the farrowings and places each on its real start date, so the
// gestation goal plays no part.
void TmrSQLGraficosParicao::RetornaGraficoPartosPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial,
                                                        const QDate& DataFinal, const TFiltros& Filtros) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    const bool porGranja = !ContextoGranja.Consolidado();
    QStringList l{QStringLiteral("SELECT COUNT(P.cdParto) AS QtdePartos,"),
                  ColunasPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, true, TipoPeriodo == tpGrupo),
                  QStringLiteral("FROM emrParto P"),
                  QStringLiteral("  INNER JOIN emrMatriz M ON M.cdMatriz = P.cdMatriz"),
                  QStringLiteral("  INNER JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura"),
                  QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD ON AD.Data = P.dtInicioParto"),
                  QStringLiteral("WHERE P.") + FiltroEmpresa(),
                  QStringLiteral("AND P.dtInicioParto >= ") + s().getFormatedDate(DataInicial),
                  QStringLiteral("AND P.dtInicioParto <= ") + s().getFormatedDate(DataFinal),
                  QStringLiteral("AND C.flMaeDeLeite = 'N'")};
    l << LinhasFiltros(Filtros, TRegraFiltro::A);
    // Outside the consolidated context the farm joins the grouping, giving one row per farm and
    // period; when consolidated, the farms are added together in one row per period.
    l << QStringLiteral("GROUP BY ") + (porGranja ? QStringLiteral("P.cdEmpresa, ") : QString()) +
             AgrupamentoPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, TipoPeriodo == tpGrupo);
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

// Runs two queries over the same coverings: Auxiliar first counts them all, then Query groups
// their losses and sets each group against that count.
void TmrSQLGraficosParicao::RetornaGraficoPerdasReprodutivas(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                             const QDate& DataFinal, int NumeroPeriodo, int TipoPeriodo,
                                                             const TFiltros& Filtros, int Categoria, bool PorClasses,
                                                             int NumeroCruzamento) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    // Rejecting other categories here is what lets the default branch of the switch below stand
    // for category 6 alone.
    if (Categoria != 1 && Categoria != 5 && Categoria != 6) throw EvdErro(QStringLiteral("Agrupamento inválido: %1.").arg(Categoria));
    // Both queries share this list, so the losses and the total they are divided by refer to the
    // same coverings. Only conditions on tables joined in both may go in.
    QStringList condicoes = CondicoesCoberturasPrevistas(DataInicial, DataFinal);
    const QString periodo = CondicaoPeriodoSelecionado(QStringLiteral("AD.Data"), TipoPeriodo, NumeroPeriodo);
    if (!periodo.isEmpty()) condicoes << periodo;
    condicoes << LinhasFiltros(Filtros, TRegraFiltro::C);

    // Days from covering to loss: a covering on 1 March lost on 31 March gives 30. Without classes
    // this expression serves as both label and order, so each day is its own group.
    const QString dias = QStringLiteral("(O.dtOcorrencia - C.dtCobertura)");
    TClassesGrafico classes{dias, dias};
    if (PorClasses || Categoria == 6) classes = Classes(Auxiliar, QStringLiteral("DGT"), QStringLiteral("(") + dias + QStringLiteral(")"));

    // No loss table is joined here, so coverings that lost nothing are counted as well.
    QStringList total{QStringLiteral("  SELECT COUNT(c.cdCobertura) AS TotalCobertura"), QStringLiteral("FROM emrCobertura C")};
    total << JuncoesCoberturasPrevistas() << condicoes;
    ConvencoesSQL::Abre(Auxiliar, total.join(QLatin1Char('\n')));
    // The total goes into the next query as a literal number, which needs no place in its GROUP
    // BY.
    const QString totalCoberturas = Auxiliar.Eof() || Auxiliar.Fields(0).IsNull() ? QStringLiteral("0") : QString::number(Auxiliar.Fields(0).AsInteger());
    Auxiliar.Close();

    QString colunas, grupo, ordem;
    switch (Categoria) {
    case 1:
        colunas = classes.descricao + QStringLiteral(" AS Descricao, ") + classes.ordem + QStringLiteral(" AS Ordem,");
        grupo = PorClasses ? classes.descricao + QStringLiteral(", ") + classes.ordem : dias;
        // Position 2 is Ordem, so a column put before it would change the sorting.
        ordem = QStringLiteral(" ORDER BY 2");
        break;
    case 5:
        colunas = QStringLiteral("T.nmTipoOcorrencia as Descricao, O.cdTipoOcorrencia as Ordem,");
        grupo = QStringLiteral("O.cdTipoOcorrencia, T.nmTipoOcorrencia");
        break;
    default:
        colunas = QStringLiteral("T.nmTipoOcorrencia as nmTituloColuna,O.cdTipoOcorrencia as cdTituloColuna, ") + classes.descricao +
                  QStringLiteral(" AS nmVariavel, ") + classes.ordem + QStringLiteral(" AS ordemVariavel,");
        grupo = classes.descricao + QStringLiteral(", ") + classes.ordem + QStringLiteral(", O.cdTipoOcorrencia, T.nmTipoOcorrencia");
        break;
    }

    QStringList l;
    if (Categoria == 6) {
        const QString tabela = RetornaGraficoTotaisReproducao(NumeroCruzamento, QLatin1Char('I'));
        // Values are matched by position: the seven columns selected here, then the percentage and
        // the two totals appended below, must keep the order of the ten in the insert list.
        l << QStringLiteral("INSERT INTO ") + tabela
          << QStringLiteral("(NMTITULOCOLUNA, CDTITULOCOLUNA, NMVARIAVEL, ORDEMVARIAVEL, QUANTOCORRENCIAs, "
                            " TOTALCOBERTURAs, NMLEGENDA, PERCOCORRENCIA, QUANTIDADE, TOTAL)")
          << QStringLiteral("SELECT nmTituloColuna, cdTituloColuna, nmVariavel, ordemVariavel, QuantOcorrencias,  TotalCoberturas, nmLegenda,");
    } else {
        l << QStringLiteral("SELECT EXT.*,");
    }
    // 6 losses over 120 coverings give 5 percent. With a zero total the group is divided by its
    // own count, which is at least 1, giving 100 instead of a division by zero.
    l << QStringLiteral("(QuantOcorrencias * 100.00 / IIF(TotalCoberturas>0,TotalCoberturas,QuantOcorrencias)) AS PercOcorrencia,")
      << QStringLiteral("QuantOcorrencias as Quantidade, TotalCoberturas as Total") << QStringLiteral("FROM (SELECT ") + colunas
      << QStringLiteral(" COUNT(C.cdCobertura) AS QuantOcorrencias,") << totalCoberturas + QStringLiteral(" AS TotalCoberturas,")
      << ColunaLegenda() << QStringLiteral("FROM emrCobertura C");
    // The inner join makes one row per loss, so QuantOcorrencias counts losses, and a covering
    // with two of them counts twice.
    l << JuncoesCoberturasPrevistas() << QStringLiteral("  INNER JOIN emrOcorrencia O ON O.cdCobertura = C.cdCobertura")
      << QStringLiteral("  INNER JOIN emrTipoOcorrencia T ON T.cdTipoOcorrencia = O.cdTipoOcorrencia");
    // Added only now because O does not exist in the total query.
    l << condicoes << QStringLiteral("AND O.cdPerdaReprodRelacionada IS NULL");
    l << QStringLiteral("GROUP BY ") + grupo + ordem << QStringLiteral(") EXT");
    if (Categoria == 6) ConvencoesSQL::Executa(Query, l.join(QLatin1Char('\n')));
    else ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}
