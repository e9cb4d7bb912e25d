/*
 * Feeds the shared dashboard counters from the database. The alert counters are either counted in
 * full or moved by one sow's change, and they are stored with their origin, the connection string
 * plus farm filter, so that a change is not applied to figures of another farm or database. Phase
 * counters are recounted each time. The overloads without an SQL object use mrSQLFirebird.
 */
#include "data/herd/ContadoresPainel.h"

#include "core/herd/Contadores.h"
#include "core/app/GlobaisGranja.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"

namespace {

// What the counters are counted on: the database and the farm filter.
QString origemAlertas(TvdQuery& query) { return query.Connection()->ConnectionString() + QLatin1Char('|') + FiltroEmpresa(); }

}  // namespace

void AtualizaContadoresAlerta(TmrCustomSQL& sql, TvdQuery& query) {
    int marras = 0, matrizes = 0, vazias = 0, gestantes = 0, lactantes = 0;
    sql.RetornaComposicaoRebanho(query, 1, QDate::currentDate(), marras, matrizes, vazias, gestantes, lactantes);
    // The order is that of classes 0 to 3 in ContadorAlertaMatriz; the total of sows is not passed
    // on.
    TContadoresPainel::Instancia().AtualizaAlertas({marras, vazias, gestantes, lactantes}, origemAlertas(query));
}

// The classes of the herd composition: active sows of the farm filter, gestating, lactating,
// and the empty ones split into gilts (no cycle) and the rest.
int ContadorAlertaMatriz(TvdQuery& query, const QString& cdMatriz) {
    query.Close();
    query.SQL() = QStringList{QStringLiteral("SELECT flEstadoReprodutivo, nuCiclos FROM emrMatriz WHERE cdMatriz = ") +
                              TmrCustomSQL::CodigoSQL(cdMatriz) + QStringLiteral(" AND ") + FiltroEmpresa() +
                              QStringLiteral(" AND flSituacao = 'A'")};
    query.Open();
    int classe = -1;
    if (!query.IsEmpty()) {
        const QString e = query.FieldByName(QStringLiteral("flEstadoReprodutivo")).AsString().trimmed();
        const TvdField ciclos = query.FieldByName(QStringLiteral("nuCiclos"));
        // A NULL cycle count is not a gilt: "V" with 0 cycles gives 0, "V" with NULL or 2 gives 1.
        if (e == QLatin1String("V")) classe = !ciclos.IsNull() && ciclos.AsInteger() == 0 ? 0 : 1;
        else if (e == QLatin1String("G")) classe = 2;
        else if (e == QLatin1String("L")) classe = 3;
    }
    query.Close();
    return classe;
}

// Call after the sow's change is written, with `antes` read before it: a served empty sow comes as
// 1 and is read here as 2.
void AjustaContadoresAlerta(TmrCustomSQL& sql, TvdQuery& query, const QString& cdMatriz, int antes) {
    const int depois = ContadorAlertaMatriz(query, cdMatriz);
    if (!TContadoresPainel::Instancia().AjustaAlertas(origemAlertas(query), antes, depois)) AtualizaContadoresAlerta(sql, query);
}

void AtualizaContadoresAlerta(TvdQuery& query) { AtualizaContadoresAlerta(mrSQLFirebird, query); }

void AtualizaContadorPainel(TmrCustomSQL& sql, TvdQuery& query, int tipo) {
    // A kind without a message number has no counter, so the count is not even run.
    if (NumeroMensagemFase(tipo) == 0) return;
    TContadoresPainel::Instancia().AtualizaFase(tipo, sql.RetornaTotalAnimaisFase(query, QString::number(tipo), {}));
}

void AtualizaContadorPainel(TvdQuery& query, int tipo) { AtualizaContadorPainel(mrSQLFirebird, query, tipo); }
