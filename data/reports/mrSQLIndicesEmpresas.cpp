// The reproductive figures of each farm as a derived table, for reports that turn their own
// results into figures per sow and year.
#include "data/reports/mrSQLIndicesDesempenho.h"

#include "core/app/GlobaisGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

// Builds one parenthesised SELECT that the caller can join like a table, with one row for each
// farm key. The derived columns name the aliases C, O, P, D and O1, so the five blocks have to be
// joined under exactly these names.
void TmrSQLIndicesDesempenho::RetornaIndicesEmpresas(TvdQuery& QueryAux, QStringList& Linhas, const QDate& DataInicial,
                                                     const QDate& DataFinal) {
    const QString campo = ConvencoesSQL::CampoEmpresa(), chave = ConvencoesSQL::ChaveEmpresa(mrSQLFirebird);
    const QString S = mrSQLFirebird.getFormatedDate(DataInicial), E = mrSQLFirebird.getFormatedDate(DataFinal);
    Linhas << QStringLiteral("(") << QStringLiteral("SELECT emp.CdEmpresa, D.nuTotalDesmamados,");
    // False selects the figures worked out from cycle length, since no average stock block (EstM)
    // is joined here. The last derived column ends without a comma, so FROM can follow directly.
    RetornaIndicesDerivados(Linhas, false, false);
    // Five parentheses are left open for five blocks. Adding or dropping a block means changing
    // this number too.
    Linhas << QStringLiteral("FROM (((((") + QStringLiteral(" (SELECT ") + ConvencoesSQL::SubstituiMarcadorChave(campo, QStringLiteral("emp")) +
                  QStringLiteral(" FROM emrEmpresa AS emp WHERE emp.") + FiltroEmpresa() + QStringLiteral(" GROUP BY ") +
                  ConvencoesSQL::SubstituiMarcadorChave(chave, QStringLiteral("emp")) + QStringLiteral(" ) ") + QStringLiteral(" as Emp");
    QString j;
    RetornaIndicesCobertura(QStringLiteral("C"), {}, {}, campo, chave, {}, {}, {}, {}, {}, {}, S, E, QueryAux, j);
    Linhas << j;
    RetornaIndicesOcorrencia(QueryAux, QStringLiteral("O"), {}, {}, campo, chave, {}, {}, {}, {}, {}, {}, S, E, j);
    Linhas << j;
    RetornaIndicesParto(QueryAux, QStringLiteral("P"), {}, {}, campo, chave, {}, {}, {}, {}, {}, {}, {}, S, E, j);
    Linhas << j;
    RetornaIndicesDesmame(QueryAux, QStringLiteral("D"), {}, {}, campo, chave, {}, {}, {}, {}, {}, {}, {}, S, E, j);
    Linhas << j;
    RetornaIndicesDNP(QueryAux, QStringLiteral("O1"), {}, {}, campo, chave, {}, {}, {}, {}, {}, S, E, j);
    Linhas << j;
    Linhas << QStringLiteral(")");
}
