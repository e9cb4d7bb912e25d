#pragma once
// The rows of one SELECT handed one by one to the program, read forward once: for readers
// that compute from raw rows and keep nothing of the query.
#include "core/db/vdConnection.h"

#include <QSqlQuery>
#include <QString>

// `linha(const QSqlQuery&)` for every row; a row the database failed to give throws (see
// TvdConnection::VerificaLeitura), and the connection hears the statement's end with the count.
template <class F>
void ParaCadaLinha(TvdConnection& c, const QString& sql, const QString& operacao, F&& linha) {
    QSqlQuery q = c.ExecutaLeitura(sql, operacao);
    int n = 0;
    for (; q.next(); ++n) linha(q);
    c.VerificaLeitura(q, operacao);
    c.NotificaFim(n);
}
