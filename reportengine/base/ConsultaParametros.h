#pragma once
// Statements with bound parameters on the shared connection: values never enter the SQL
// text. Reported to the connection's listeners like every other command.
#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

class TvdConnection;

using TParametros = QList<QPair<QString, QVariant>>;

// Throws EvdErroBanco with the database's message.
QSqlQuery ExecutaComParametros(TvdConnection& conexao, const QString& sql, const TParametros& parametros = {});
