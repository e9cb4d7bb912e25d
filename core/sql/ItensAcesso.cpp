/*
 * Builds and runs a query for a limited number of access item codes in the "0000" format, with row
 * limit and number syntax supplied by vdCustomSQL.
 */
#include "core/db/vdConnection.h"
#include "core/sql/Usuarios.h"
#include "core/sql/vdCustomSQL.h"

QString SQLSelectCodigosItemAcesso(int quantidade) {
    // A negative quantity becomes 0.
    return QStringLiteral("SELECT ") + vdCustomSQL.GetSQLTop() + QLatin1Char(' ') + QString::number(qMax(0, quantidade)) +
           QLatin1Char(' ') + vdCustomSQL.GetSQLFormatFloat(QStringLiteral("cdItemAcesso"), QStringLiteral("0000")) +
           QStringLiteral(" AS Valor") + QLatin1Char('\n') + QStringLiteral("FROM evdItemAcesso");
}

QSqlQuery SelectCodigosItemAcesso(TvdConnection& conexao, int quantidade) {
    return conexao.Executa(SQLSelectCodigosItemAcesso(quantidade));
}
