/*
 * Prepares a statement, binds its named values and runs it; the start notice to the connection is
 * matched by an end notice before the query is returned or the error thrown.
 */
#include "reportengine/base/ConsultaParametros.h"

#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"

#include <QSqlError>

QSqlQuery ExecutaComParametros(TvdConnection& conexao, const QString& sql, const TParametros& parametros) {
    QSqlQuery q(conexao.Database());
    // Set before prepare, as Qt requires; callers can read the rows once, in order.
    q.setForwardOnly(true);
    conexao.NotificaInicio(sql);
    if (!q.prepare(sql)) {
        conexao.NotificaFim(0);
        throw EvdErroBanco(q.lastError().text());
    }
    // Parameter names come without the colon, which is added here.
    for (const auto& p : parametros) q.bindValue(QLatin1Char(':') + p.first, p.second);
    if (!q.exec()) {
        conexao.NotificaFim(0);
        throw EvdErroBanco(q.lastError().text());
    }
    conexao.NotificaFim(q.isSelect() ? 0 : q.numRowsAffected());
    return q;
}
