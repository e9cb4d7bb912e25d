// The gilt selection of the gilt worksheet (see mrSQLSelecaoMarras.h).
#include "data/reports/mrSQLSelecaoMarras.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"

// Each piece begins with its own keyword and is only appended, so the caller's list must be empty
// or end where a SELECT may start. EstadoReprodutivo can be a fixed text because the rows come
// from the empty-sow subquery alone; the nuCiclos condition then narrows them to gilts.
void TmrSQLSelecaoMarras::RetornaSelecaoMarrasFormulario(QStringList& sql, bool somenteChaves) {
    TmrCustomSQL& s = mrSQLFirebird;
    sql << QStringLiteral("SELECT M.cdMatriz");
    if (!somenteChaves)
        sql << QStringLiteral(", ") + s.RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("M")) + QStringLiteral(" AS ID1,")
            << QStringLiteral("M.Id2, M.nuCiclos, ") + TmrCustomSQL::ComoTexto(s.TextoTraduzido(QStringLiteral("Vazia")), 30) +
                   QStringLiteral(" AS EstadoReprodutivo,")
            << QStringLiteral("IIF(X.cdMarra IS NOT NULL, CAST('>' AS VARCHAR(1)), CAST('' AS VARCHAR(1))) AS Selecionada, M.Dias, M.cdEmpresa");
    // a gilt entered twice in the group is still one row
    sql << QStringLiteral("FROM ") + s.RetornaSubconsultaMatrizesVazias() + QStringLiteral(" AS M")
        << QStringLiteral("LEFT JOIN (SELECT DISTINCT cdMarra FROM emrGrupoFormularioMarra) AS X ON M.cdMatriz = X.cdMarra")
        << QStringLiteral("WHERE M.") + FiltroEmpresa() << QStringLiteral("AND M.flSituacao = 'A'") << QStringLiteral("AND M.nuCiclos = 0")
        << QStringLiteral("ORDER BY M.Dias DESC, M.ID1");
}

// The list is emptied first because the builder only appends: without the clear, a second opening
// on the same query would hold two statements in a row.
void TmrSQLSelecaoMarras::AbreSelecaoMarrasFormulario(TvdQuery& query) {
    query.Close();
    query.SQL().clear();
    RetornaSelecaoMarrasFormulario(query.SQL(), false);
    query.Open();
}
