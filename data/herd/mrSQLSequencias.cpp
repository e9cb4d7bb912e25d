// Sequences private to this run's connection (their names carry the connection number) and
// the numbering of a work table's column.
#include "data/herd/mrCustomSQL.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"

void TmrSQLFirebird::CriaSequence(TvdQuery& query, const QString& objeto, qint64 inicio) {
    const QString nome = ExigeIdentificadorSQL(RetornaNomeSequencia(objeto));
    const bool existia = ExisteGenerator(query, nome);
    if (!existia) {
        query.Close();
        query.SQL().clear();
        // DDL takes effect at commit: it runs in a transaction of its own
        ExecutaDDLTransacaoPropria(*query.Connection(), QStringLiteral("CREATE SEQUENCE ") + nome);
    }
    if (existia || inicio != 0) ReiniciaSequence(query, objeto, inicio);
}

void TmrSQLFirebird::ReiniciaSequence(TvdQuery& query, const QString& objeto, qint64 valor) {
    const QString nome = ExigeIdentificadorSQL(RetornaNomeSequencia(objeto));
    query.Close();
    query.SQL().clear();
    query.SQL() << QStringLiteral("ALTER SEQUENCE ") + nome + QStringLiteral(" RESTART WITH ") + QString::number(valor);
    query.ExecSQL();
}

void TmrSQLFirebird::CriaAutoIncremento(TvdQuery& query, const QString& tabela, const QString& coluna) {
    const QString fisico = ExigeIdentificadorSQL(RetornaTabelaTemp(tabela));
    query.Close();
    query.SQL().clear();
    // numbered by a counter of this connection: the table is shared, its numbers are not
    SessaoTabTemp().CriaNumeracao(fisico, ExigeIdentificadorSQL(coluna));
}

void TmrSQLFirebird::ApagaSequence(TvdQuery& query, const QString& objeto) {
    try {
        query.Close();
        query.SQL().clear();
        ExecutaDDLTransacaoPropria(*query.Connection(), QStringLiteral("DROP SEQUENCE ") + ExigeIdentificadorSQL(RetornaNomeSequencia(objeto)));
    } catch (const EvdErro&) {
    }
}
