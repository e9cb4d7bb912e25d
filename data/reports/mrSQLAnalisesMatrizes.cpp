#include "data/reports/mrSQLAnalisesMatrizes.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"
#include "data/reports/mrSQLIndicesDesempenho.h"

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }
QString tabela(const char* nome) { return RetornaTabelaTemp(QString::fromLatin1(nome)); }
QString doisDigitos(const QString& x) { return QStringLiteral("LPAD(") + s().GetSQLIntToStr(x, 10) + QStringLiteral(", 2, '0')"); }

}  // namespace

void TmrSQLAnalisesMatrizes::RetornaVariacaoCorporal(TvdQuery& query, const QDate& inicio, const QDate& fim) {
    const bool comInicio = TmrCustomSQL::DataInformada(inicio), comFim = TmrCustomSQL::DataInformada(fim);
    // The per-cycle tables cover the period; an open side reaches every event of the herd.
    TmrSQLIndicesDesempenho::PreparaTabelasIndices(query, s().getFormatedDate(comInicio ? inicio : QDate(1900, 1, 1)),
                                                   s().getFormatedDate(comFim ? fim : QDate(2999, 12, 31)), true);

    s().LimpaTabelaTemp(QStringLiteral("FichaMatrizResumo"));
    const QString K = QStringLiteral("C.flMaeDeLeite = 'N' AND P.cdParto IS NOT NULL AND (D.flDesmameParcial = 'N' OR D.flDesmameParcial IS NULL)");
    auto total = [&](const char* coluna, const char* nome) {
        return QStringLiteral("SUM(IIF(") + K + QStringLiteral(", P.") + QLatin1String(coluna) + QStringLiteral(", 0)) AS ") +
               QLatin1String(nome) + QStringLiteral(",\n");
    };
    ConvencoesSQL::InsereEmMassa(
        s(), query, QStringLiteral("FichaMatrizResumo"),
        QStringLiteral("INSERT INTO ") + tabela("FichaMatrizResumo") +
            QStringLiteral(" (cdMatriz, TotalLeitoes, TotalNatimortos, TotalMumificados, TotalMortosAoNascer, TotalDesmamados, TotalPartos,"
                           " TotalDesmames)\nSELECT C.cdMatriz,\n") +
            total("nuVivo", "TotalLeitoes") + total("nuNatimorto", "TotalNatimortos") + total("nuMumificado", "TotalMumificados") +
            total("nuMortoAoNascer", "TotalMortosAoNascer") +
            QStringLiteral("SUM(D.nuDesmamado) AS TotalDesmamados,\nSUM(IIF(") + K +
            QStringLiteral(", 1, 0)) AS TotalPartos,\nSUM(IIF(D.flDesmameParcial = 'N', 1, 0)) AS TotalDesmames\n"
                           "FROM emrCobertura AS C\nINNER JOIN emrParto AS P ON C.cdCobertura = P.cdCobertura\n"
                           "INNER JOIN emrDesmame AS D ON C.cdCobertura = D.cdCobertura\nWHERE C.") +
            FiltroEmpresa() + QStringLiteral("\nGROUP BY C.cdMatriz"));

    const QString desmamados = QStringLiteral("(D.nuDesmamado + IIF(DP.nuDesmamadosParc > 0, DP.nuDesmamadosParc, 0))");
    QStringList l{
        QStringLiteral("SELECT ") + s().RetornaIdentificacaoAnimal(QStringLiteral("MA"), QStringLiteral("R")) +
            QStringLiteral(" AS IDMatriz, MA.cdMatriz,"),
        QStringLiteral("R.nmRaca, C.Ciclo, C.PesoMatriz AS PesoMatrizCob, C.dtCobertura, TC.Tentativas,"),
        doisDigitos(QStringLiteral("C.Ciclo")) + QStringLiteral(" || '/' || ") + doisDigitos(QStringLiteral("TC.Tentativas")) +
            QStringLiteral(" AS CicloMatriz,"),
        s().GetSQLDiferencaDias(QStringLiteral("CR.dtPrimeiraCobertura"), QStringLiteral("D.dtDesmame")) + QStringLiteral(" AS IDC,"),
        s().GetSQLDiferencaDias(QStringLiteral("CR.dtUltimaCobCiclo"), QStringLiteral("D.dtDesmame")) + QStringLiteral(" AS IDP,"),
        QStringLiteral("P.PesoMatriz AS PesoMatrizParto, P.nuVivo,"),
        QStringLiteral("(P.nuVivo + P.nuNatimorto + P.nuMumificado + P.nuMortoAoNascer) AS nuTotalNascidos,"),
        QStringLiteral("P.PesoLeitegada / IIF(P.nuVivo > 0, P.nuVivo, 1) AS PesoLeitaoParto,"),
        desmamados + QStringLiteral(" AS nuDesmamados, D.PesoMatriz AS PesoMatrizDesm,"),
        QStringLiteral("D.PesoLeitegada / IIF(") + desmamados + QStringLiteral(" > 0, ") + desmamados + QStringLiteral(", 1) AS PesoLeitaoDesm,"),
        QStringLiteral("100.00000 * ((P.PesoMatriz - CA.PesoMatriz) / CA.PesoMatriz) AS VariacaoParto,"),
        QStringLiteral("100.00000 * ((D.PesoMatriz - P.PesoMatriz) / P.PesoMatriz) AS VariacaoDesmame,"),
        QStringLiteral("CAST(FM.TotalLeitoes AS DOUBLE PRECISION) / IIF(FM.TotalPartos > 0, FM.TotalPartos, 1) AS MediaVivos,"),
        QStringLiteral("CAST(FM.TotalDesmamados AS DOUBLE PRECISION) / IIF(FM.TotalDesmames > 0, FM.TotalDesmames, 1) AS MediaDesmamados,"),
        QStringLiteral("CAST(FM.TotalLeitoes + FM.TotalNatimortos + FM.TotalMumificados + FM.TotalMortosAoNascer AS DOUBLE PRECISION)"
                       " / IIF(FM.TotalPartos > 0, FM.TotalPartos, 1) AS MediaNascidos"),
        QStringLiteral("FROM emrCobertura AS C"),
        QStringLiteral("INNER JOIN emrMatriz AS MA ON C.cdMatriz = MA.cdMatriz"),
        QStringLiteral("LEFT JOIN emrRaca AS R ON MA.cdRaca = R.cdRaca"),
        QStringLiteral("INNER JOIN ") + tabela("CobRelCompleto") + QStringLiteral(" AS CR ON C.cdCobertura = CR.cdUltimaCobCiclo"),
        QStringLiteral("INNER JOIN ") + s().RetornaTentativasCobertura({}) + QStringLiteral(" AS TC ON TC.cdMatriz = C.cdMatriz AND TC.Ciclo = C.Ciclo"),
        QStringLiteral("INNER JOIN ") + tabela("DesmameRelatorio") + QStringLiteral(" AS D2 ON D2.cdMatriz = CR.cdMatriz AND (D2.Ciclo + 1) = CR.Ciclo"),
        QStringLiteral("INNER JOIN emrDesmame AS D ON D.cdDesmame = D2.cdDesm"),
        QStringLiteral("INNER JOIN emrParto AS P ON P.cdCobertura = D.cdCobertura"),
        QStringLiteral("INNER JOIN emrCobertura AS CA ON CA.cdCobertura = D.cdCobertura"),
        QStringLiteral("LEFT JOIN ") + tabela("DesmParcialRel") + QStringLiteral(" AS DP ON D.cdCobertura = DP.cdCobertura"),
        QStringLiteral("LEFT JOIN ") + tabela("FichaMatrizResumo") + QStringLiteral(" AS FM ON MA.cdMatriz = FM.cdMatriz"),
        QStringLiteral("WHERE MA.") + FiltroEmpresa() + QStringLiteral(" AND C.flMaeDeLeite = 'N'"),
        QStringLiteral("AND ((CA.PesoMatriz > 0) AND (P.PesoMatriz > 0) AND (D.PesoMatriz > 0))")};
    if (comInicio) l << QStringLiteral("AND C.dtCobertura >= ") + s().getFormatedDate(inicio);
    if (comFim) l << QStringLiteral("AND C.dtCobertura <= ") + s().getFormatedDate(fim);
    l << QStringLiteral("ORDER BY C.dtCobertura, C.cdCobertura, MA.ID1, C.Ciclo");
    ConvencoesSQL::Abre(query, l.join(QLatin1Char('\n')));
}
