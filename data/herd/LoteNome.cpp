/*
 * Finds a lot by name or creates it while holding a lock on the farm's row. The optional question
 * to the user comes first, outside the lock, and the lookup is repeated once the lock is held.
 */
#include "data/herd/LoteNome.h"

#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"

bool GaranteLoteNome(TmrCustomSQL& sql, TvdQuery& query, const QString& nmLote, QString& cdLote, QString& situacao,
                     const std::function<bool(const QString& nmLote)>& confirmaCriacao) {
    if (!query.Connection()) throw EvdErro(QStringLiteral("A consulta não tem uma conexão com o banco de dados."));
    // the question comes before the lock: nobody waits on the farm's row while the user reads it
    if (confirmaCriacao) {
        if (sql.RetornaLoteNome(query, nmLote, cdLote, situacao)) return true;
        if (!confirmaCriacao(nmLote)) throw EAbortSilencioso();
    }
    TEscopoTransacao escopo(*query.Connection(), QStringLiteral("GaranteLoteNome"));
    query.Close();
    query.SQL().clear();
    // Locking the farm's row serialises creators of lots in the same farm, as a lot that does not
    // exist yet has no row to lock.
    query.SQL() << QStringLiteral("SELECT cdEmpresa FROM emrEmpresa WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa())
                << QStringLiteral("WITH LOCK");
    query.Open();
    query.Close();
    // The earlier lookup may be out of date by now: another user can have created the lot while
    // the question was open.
    if (sql.RetornaLoteNome(query, nmLote, cdLote, situacao)) {
        escopo.Commit();
        return true;
    }
    cdLote = QString::number(sql.InsereLote(query, nmLote));
    situacao = QStringLiteral("A");
    escopo.Commit();
    return false;
}
