/*
 * Opens one list of sows by place, joining the rows of the empty-sow subquery and the covered-sow
 * subquery, each with its room looked up from emrSala. Both halves come from one lambda, so their
 * columns match as UNION requires.
 */
#include "data/herd/mrCustomSQL.h"

#include "core/db/vdQuery.h"

void TmrCustomSQL::RetornaMatrizesLocalizacao(TvdQuery& query, const QString& cdMatriz) {
    const QString matriz = cdMatriz.trimmed().isEmpty() ? QString() : QStringLiteral(" AND M.cdMatriz = ") + CodigoSQL(cdMatriz);
    const auto membro = [&](const QString& estado, const QString& data, const QString& cobertura, const QString& fonte) {
        return QStringList{
            QStringLiteral("SELECT M.cdMatriz, M.ID1, M.nuCiclos AS Ciclo, M.flEstadoReprodutivo,"),
            ComoTexto(TextoTraduzido(estado), 30) + QStringLiteral(" AS EstadoReprodutivo,"),
            QStringLiteral("M.cdSala, M.nuBaia, S.nmSala, ") + data + QStringLiteral(" AS Data, ") + cobertura +
                QStringLiteral(" AS cdCobertura"),
            QStringLiteral("FROM ") + fonte + QStringLiteral(" M LEFT JOIN emrSala S ON M.cdSala = S.cdSala"),
            QStringLiteral("WHERE M.") + FiltroEmpresa() + matriz};
    };
    QStringList l{QStringLiteral("SELECT * FROM (")};
    // This half has no covering, so a constant -1 fills the cdCobertura column.
    l << membro(QStringLiteral("Vazia"), QStringLiteral("M.DataUltimaOperacao"), QStringLiteral("-1"), RetornaSubconsultaMatrizesVazias());
    l << QStringLiteral("UNION");
    l << membro(QStringLiteral("Gestação"), QStringLiteral("M.dtCobertura"), QStringLiteral("M.cdCobertura"),
                RetornaSubconsultaMatrizesCobertas());
    // Rows with 'G' come first, then 'V', then the rest; within each group the newest Data leads.
    l << QStringLiteral(") ORDER BY IIF(flEstadoReprodutivo='G',1,IIF(flEstadoReprodutivo='V',2,3)), Data DESC, Id1");
    AbreTexto(query, l);
}
