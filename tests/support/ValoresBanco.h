#pragma once
// One value read back from the database, for the assertions of a test.
#include "core/db/vdConnection.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

// The first column of the statement's first row as text ("<nenhuma linha>" when there is none).
inline QString ValorTexto(TvdConnection& c, const QString& sql) {
    QSqlQuery q = c.Executa(sql);
    return q.next() ? q.value(0).toString().trimmed() : QStringLiteral("<nenhuma linha>");
}

// The first column of the statement's first row as a number (0 when there is none).
inline qint64 ValorInteiro(TvdConnection& c, const QString& sql) {
    QSqlQuery q = c.Executa(sql);
    return q.next() ? q.value(0).toLongLong() : 0;
}
