// Covering graphs (see mrSQLGraficosCoberturas.h).
#include "data/reports/mrSQLGraficosCoberturas.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

using namespace ConvencoesGraficos;

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }

}  // namespace

void TmrSQLGraficosCoberturas::RetornaGraficoTaxaOcorrencia(TvdQuery& Query, const QString& TipoOcorrencia, const QDate& DataInicial,
                                                            const QDate& DataFinal, int TipoPeriodo, const TFiltros& Filtros) {
    ExigeTipoPeriodo(TipoPeriodo);
    const QString tipo = CodigoTipoOcorrencia(TipoOcorrencia);
    const QString de = s().getFormatedDate(DataInicial), ate = s().getFormatedDate(DataFinal);
    const QString taxa = QStringLiteral("IIF((QtdeCoberturas > 0), (QtdeOcorrencias * 100.00 / QtdeCoberturas), 0)");
    QStringList l{QStringLiteral("SELECT Ext.*, ") + taxa + QStringLiteral(" AS PercOcoAux,"),
                  QStringLiteral("IIF(") + taxa + QStringLiteral(">100,100,") + taxa + QStringLiteral(") AS PercOco"),
                  QStringLiteral("FROM (SELECT COALESCE(SUM(C.TotalCoberturas), 0) AS QtdeCoberturas,"),
                  QStringLiteral("COALESCE(SUM(O.TotalOCorrencias), 0) AS QtdeOcorrencias,"),
                  ColunasPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, true, TipoPeriodo == tpGrupo),
                  QStringLiteral("FROM ") + TabelaDatas() + QStringLiteral(" AD"),
                  // DISTINCT: the join to the occurrences would count a covering once per occurrence
                  QStringLiteral("LEFT JOIN (SELECT C.dtCobertura, COUNT(DISTINCT C.cdCobertura) as TotalCoberturas FROM emrCobertura C"),
                  QStringLiteral("  LEFT JOIN emrOcorrencia O ON ((C.cdCobertura = O.cdCobertura) AND (O.cdTipoOcorrencia=") + tipo +
                      QStringLiteral("))"),
                  QStringLiteral("  INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz"),
                  QStringLiteral("  WHERE C.") + FiltroEmpresa(),
                  QStringLiteral("  AND C.flMaeDeLeite = 'N'")};
    l << LinhasFiltros(Filtros, TRegraFiltro::A);
    l << QStringLiteral("  AND C.dtCobertura >= ") + de << QStringLiteral("  AND C.dtCobertura <= ") + ate
      << QStringLiteral("  GROUP BY C.dtCobertura) C ON C.dtCobertura = AD.Data")
      << QStringLiteral("LEFT JOIN (SELECT O.dtOCorrencia, COUNT(O.cdOcorrencia) as TotalOCorrencias FROM emrCobertura C")
      << QStringLiteral("  INNER JOIN emrOcorrencia O ON O.cdCobertura = C.cdCobertura")
      << QStringLiteral("  INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz") << QStringLiteral("  WHERE O.") + FiltroEmpresa()
      << QStringLiteral("  AND O.cdTipoOcorrencia = ") + tipo;
    l << LinhasFiltros(Filtros, TRegraFiltro::A);
    l << QStringLiteral("  AND O.dtOcorrencia >= ") + de << QStringLiteral("  AND O.dtOcorrencia <= ") + ate
      << QStringLiteral("  GROUP BY O.dtOcorrencia) O ON O.dtOcorrencia = AD.Data")
      << QStringLiteral("WHERE AD.Data >= ") + de << QStringLiteral("AND AD.Data <= ") + ate
      << QStringLiteral("GROUP BY ") + AgrupamentoPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, TipoPeriodo == tpGrupo)
      << QStringLiteral(") Ext");
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}
