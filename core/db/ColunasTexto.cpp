#include "core/db/ColunasTexto.h"

#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"

#include <QSqlQuery>
#include <QVariant>

QHash<QString, int> TamanhosColunasTexto(TvdConnection& conexao, const QString& tabela) {
    QHash<QString, int> r;
    QSqlQuery q = conexao.Executa(
        QStringLiteral("SELECT TRIM(R.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                       "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = ") +
        TextoSQL(tabela.trimmed().toUpper()) + QStringLiteral(" AND F.RDB$CHARACTER_LENGTH IS NOT NULL"));
    while (q.next()) r.insert(q.value(0).toString().trimmed().toUpper(), q.value(1).toInt());
    return r;
}

int TamanhoColunaTexto(TvdConnection& conexao, const QString& tabela, const QString& coluna) {
    return TamanhosColunasTexto(conexao, tabela).value(coluna.trimmed().toUpper(), 0);
}
