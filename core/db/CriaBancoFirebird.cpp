/*
 * Runs a CREATE DATABASE statement through the Firebird client API and detaches at once, leaving
 * the caller to open the new database through its own connection.
 */
#include "core/db/CriaBancoFirebird.h"
#include "core/db/ServicoFirebird.h"
#include "core/sql/LiteralSQL.h"

#include "core/util/Excecoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ibase.h>

void CriaBancoFirebird(const QString& caminho, const QString& usuario, const QString& senha) {
    // A colon marks a server path such as "srv/3050:/dados/x.fdb", whose folder is not created
    // here. A leading '/' means a local path even if it contains a colon.
    if (!caminho.contains(':') || caminho.startsWith('/')) QDir().mkpath(QFileInfo(caminho).absolutePath());
    const QByteArray sql = (QStringLiteral("CREATE DATABASE ") + TextoSQL(caminho) + QStringLiteral(" USER ") +
                            TextoSQL(usuario) + QStringLiteral(" PASSWORD ") + TextoSQL(senha) +
                            QStringLiteral(" PAGE_SIZE 16384 DEFAULT CHARACTER SET WIN1252"))
                               .toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // Both handles start at zero because no database exists yet; the statement itself fills db.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr)) {
        throw EvdErroBanco(QStringLiteral("Não foi possível criar o banco de dados: ") + MensagemStatusFirebird(status));
    }
    isc_detach_database(status, &db);
    // The engine creates the file readable by its group; the farm's data is its owner's only.
    if (QFileInfo::exists(caminho)) QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
}
