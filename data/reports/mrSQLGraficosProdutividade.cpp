// Productivity per sow and year for the analysis centre (see mrSQLGraficosProdutividade.h).
#include "data/reports/mrSQLGraficosProdutividade.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"
#include "data/reports/mrSQLIndicesDesempenho.h"

using namespace ConvencoesGraficos;
using namespace ConvencoesSQL;

void TmrSQLGraficosProdutividade::RetornaGraficoPartosFemeaAno(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                               const QDate& DataFinal, int TipoPeriodo, int Agrupamento,
                                                               const TFiltros& Filtros) {
    if (Agrupamento != 0 && Agrupamento != 1) throw EvdErro(QStringLiteral("Agrupamento inválido: %1.").arg(Agrupamento));
    TmrCustomSQL& s = mrSQLFirebird;
    const QString campo = CampoEmpresa(), chave = ChaveEmpresa(s);
    const QString S = s.getFormatedDate(DataInicial), E = s.getFormatedDate(DataFinal);
    const QString campoEmp = SubstituiMarcadorChave(campo, QStringLiteral("emp")), chaveEmp = SubstituiMarcadorChave(chave, QStringLiteral("emp"));
    QString camposGrupo, selectGrupo, groupByGrupo, joinGrupo, fonte, colunas;
    if (Agrupamento == 0) {
        ExigeTipoPeriodo(TipoPeriodo);
        // each block puts its own date column in place of "%.$"
        const QString ano = ExpressaoAno(QStringLiteral("%.$"), TipoPeriodo), per = ExpressaoPeriodo(QStringLiteral("%.$"), TipoPeriodo);
        camposGrupo = QStringLiteral("ANO,PERIODO,");
        selectGrupo = ano + QStringLiteral(" AS Ano, ") + per + QStringLiteral(" AS Periodo,");
        groupByGrupo = QStringLiteral(", ") + ano + QStringLiteral(", ") + per;
        joinGrupo = QStringLiteral(" AND ((%.Ano = Emp.Ano) AND (%.Periodo = Emp.Periodo))");
        fonte = QStringLiteral(" (SELECT ") + campoEmp + QStringLiteral(", ") + ExpressaoAno(QStringLiteral("A.Data"), TipoPeriodo) +
                QStringLiteral(" AS Ano, ") + ExpressaoPeriodo(QStringLiteral("A.Data"), TipoPeriodo) + QStringLiteral(" AS Periodo") +
                QStringLiteral(" FROM emrEmpresa AS emp, ") + TabelaDatas() + QStringLiteral(" AS A WHERE emp.") + FiltroEmpresa() +
                QStringLiteral(" AND A.Data >= ") + S + QStringLiteral(" AND A.Data <= ") + E + QStringLiteral(" AND A.Data <= CURRENT_DATE") +
                QStringLiteral(" GROUP BY ") + chaveEmp + QStringLiteral(", ") + AgrupamentoPeriodo(QStringLiteral("A.Data"), TipoPeriodo) +
                QStringLiteral(" ) ");
        colunas = QStringLiteral("Emp.Ano, 1 AS ContPeriodo, Emp.Periodo,");
    } else {
        fonte = QStringLiteral(" (SELECT ") + campoEmp + QStringLiteral(" FROM emrEmpresa AS emp WHERE emp.") + FiltroEmpresa() +
                QStringLiteral(" GROUP BY ") + chaveEmp + QStringLiteral(" ) ");
    }
    const QStringList linhasFiltro = LinhasFiltros(Filtros, Agrupamento == 0 ? TRegraFiltro::A : TRegraFiltro::C);
    const QString filtro = linhasFiltro.isEmpty() ? QString() : QLatin1Char(' ') + linhasFiltro.join(QLatin1Char(' '));
    QString filtroMatriz = filtro;
    filtroMatriz.replace(QStringLiteral("C.ciclo"), QStringLiteral("M.nuCiclos"), Qt::CaseInsensitive);
    QString selectMatriz = selectGrupo, groupByMatriz = groupByGrupo;

    PreparaTabelasTemp({QStringLiteral("CoberturasPeriodoRel"), QStringLiteral("PartosPeriodoRel"), QStringLiteral("DesmamePeriodoRel"),
                        QStringLiteral("OcorrenciaPeriodoRel"), QStringLiteral("DNPRel"), QStringLiteral("ProblemaReprodutivo")});
    QStringList l{QStringLiteral("SELECT * FROM ("), QStringLiteral("SELECT ") + colunas,
                  QStringLiteral("P.PeriodoMedioGestacao, D.DiasLactacaoMatriz, D.MediaDesmamados,")};
    TmrSQLIndicesDesempenho::RetornaIndicesDerivados(l, false, false);
    l << QStringLiteral("FROM (((((") + fonte + QStringLiteral(" as Emp");
    {
        TEscopoTransacao transacao(*Auxiliar.Connection());
        QString j;
        TmrSQLIndicesDesempenho::RetornaIndicesCobertura(QStringLiteral("C"), camposGrupo, joinGrupo, campo, chave, selectGrupo, groupByGrupo, filtro,
                                                         {}, {}, {}, S, E, Auxiliar, j);
        l << j;
        TmrSQLIndicesDesempenho::RetornaIndicesOcorrencia(Auxiliar, QStringLiteral("O"), camposGrupo, joinGrupo, campo, chave, selectGrupo,
                                                          groupByGrupo, filtro, {}, {}, {}, S, E, j);
        l << j;
        TmrSQLIndicesDesempenho::RetornaIndicesParto(Auxiliar, QStringLiteral("P"), camposGrupo, joinGrupo, campo, chave, selectGrupo, groupByGrupo,
                                                     filtro, {}, {}, {}, {}, S, E, j);
        l << j;
        TmrSQLIndicesDesempenho::RetornaIndicesDesmame(Auxiliar, QStringLiteral("D"), camposGrupo, joinGrupo, campo, chave, selectGrupo,
                                                       groupByGrupo, filtro, {}, {}, {}, {}, S, E, j);
        l << j;
        TmrSQLIndicesDesempenho::RetornaIndicesDNP(Auxiliar, QStringLiteral("O1"), camposGrupo, joinGrupo, campo, chave, selectMatriz, groupByMatriz,
                                                   filtroMatriz, {}, {}, S, E, j);
        l << j;
        transacao.Commit();
    }
    l << QStringLiteral(") AS X") << QStringLiteral("WHERE X.PartosFemeaAno > 0 AND X.DesmamadosFemeaAno > 0");
    if (Agrupamento == 0) l << QStringLiteral("ORDER BY X.Ano, X.Periodo");
    Abre(Query, l.join(QLatin1Char('\n')));
}
