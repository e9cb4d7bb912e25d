// Whether the database is used by this connection alone, and every user trigger switched
// off and on around bulk work (the farm removal).
#include "data/herd/mrCustomSQL.h"

#include "core/db/AtualizacaoBanco.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"

#include <exception>

bool TmrSQLFirebird::UsoExclusivo(TvdQuery& query) {
    // every user's attachment counts, not only the administrator's: another user's open
    // program must be seen before the release script runs
    try {
        TvdConnection* conexao = query.Connection();
        return conexao && ::UsoExclusivo(*conexao);
    } catch (const std::exception&) {
        return false;
    }
}

// System tables are read-only on Firebird 3: each trigger is switched with ALTER TRIGGER,
// all in one block committed on its own.
static bool ativaTodas(TvdQuery& query, bool ativo) {
    try {
        query.Close();
        query.SQL().clear();
        query.SQL() << QStringLiteral("select TRIM(RDB$TRIGGER_NAME) from RDB$TRIGGERS") << QStringLiteral("where RDB$TRIGGER_SOURCE is not null")
                    << QStringLiteral("  and (coalesce(RDB$SYSTEM_FLAG,0) = 0)") << QStringLiteral("order by RDB$TRIGGER_NAME");
        query.Open();
        QStringList comandos;
        for (query.First(); !query.Eof(); query.Next())
            comandos << QStringLiteral("  EXECUTE STATEMENT ") +
                            TextoSQL(QStringLiteral("ALTER TRIGGER ") + IdentificadorCitadoSQL(query.Fields(0).AsString()) +
                                     (ativo ? QStringLiteral(" ACTIVE") : QStringLiteral(" INACTIVE"))) +
                            QLatin1Char(';');
        query.Close();
        if (comandos.isEmpty()) return true;
        ExecutaDDLTransacaoPropria(*query.Connection(),
                                   QStringLiteral("EXECUTE BLOCK AS\nBEGIN\n") + comandos.join(QLatin1Char('\n')) + QStringLiteral("\nEND"));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TmrSQLFirebird::AtivaTodasTriggers(TvdQuery& query) { return ativaTodas(query, true); }

bool TmrSQLFirebird::DesativaTodasTriggers(TvdQuery& query) { return ativaTodas(query, false); }
