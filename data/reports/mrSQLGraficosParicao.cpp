// Farrowing-rate graphs (see mrSQLGraficosParicao.h).
#include "data/reports/mrSQLGraficosParicao.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

#include <cmath>

using namespace ConvencoesGraficos;

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }

}  // namespace

void TmrSQLGraficosParicao::RetornaGraficoTaxaParicaoPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial,
                                                             const QDate& DataFinal, const TFiltros& Filtros) {
    ExigeTipoPeriodo(TipoPeriodo);
    // the goal is a whole number of days; a fraction is dropped
    const int n = static_cast<int>(std::trunc(ContextoGranja.DiasGestacao_R));
    const QString dias = QString::number(n);
    QStringList l{QStringLiteral(" SELECT Partos, Coberturas, PartosPrevistos, PartosRealizados, Perdas,"),
                  QStringLiteral("        TaxaParicao, Ano, Periodo "),
                  QStringLiteral("FROM (SELECT COUNT(P.cdParto) AS Partos, COUNT(C.cdCobertura) AS Coberturas,"),
                  QStringLiteral("COUNT(C.cdCobertura) AS PartosPrevistos, COUNT(P.cdParto) AS PartosRealizados,"),
                  QStringLiteral("COUNT(C.cdCobertura) - COUNT(P.cdParto) AS Perdas,"),
                  QStringLiteral("COUNT(P.cdParto) * 100.00 / IIF(COUNT(C.cdCobertura)>0, COUNT(C.cdCobertura),1) AS TaxaParicao,"),
                  ColunasPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, false, TipoPeriodo == tpGrupo),
                  QStringLiteral("FROM emrCobertura C"),
                  QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD ON (C.dtCobertura+") + dias +
                      QStringLiteral(") = AD.Data"),
                  QStringLiteral("  INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz"),
                  QStringLiteral("  LEFT JOIN emrParto P ON P.cdCobertura = C.cdCobertura"),
                  QStringLiteral("  LEFT JOIN ") + RetornaTabelaTemp(QStringLiteral("CobRelCompleto")) +
                      QStringLiteral(" C1 ON C1.cdMatriz = C.cdMatriz AND C1.Ciclo = C.Ciclo"),
                  QStringLiteral("  LEFT JOIN ") + RetornaTabelaTemp(QStringLiteral("DesmAntRel")) +
                      QStringLiteral(" DAnt ON DAnt.cdMatriz = C.cdMatriz AND C.Ciclo = DAnt.CicloAux"),
                  QStringLiteral("WHERE C.") + FiltroEmpresa(),
                  QStringLiteral("AND C.flMaeDeLeite = 'N'"),
                  QStringLiteral("AND C.dtCobertura >= ") + s().getFormatedDate(DataInicial.addDays(-n)),
                  QStringLiteral("AND C.dtCobertura <= ") + s().getFormatedDate(DataFinal.addDays(-n)),
                  QStringLiteral("AND C.dtCobertura <= CURRENT_DATE - ") + dias};
    l << LinhasFiltros(Filtros, TRegraFiltro::B);
    l << QStringLiteral("GROUP BY ") + AgrupamentoPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, TipoPeriodo == tpGrupo)
      << QStringLiteral(") T");
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

void TmrSQLGraficosParicao::RetornaGraficoPartosPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial,
                                                        const QDate& DataFinal, const TFiltros& Filtros) {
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
    l << QStringLiteral("GROUP BY ") + (porGranja ? QStringLiteral("P.cdEmpresa, ") : QString()) +
             AgrupamentoPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, TipoPeriodo == tpGrupo);
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}
