/*
 * Turns a lot sale movement already written into a salvage sale, deletes such a sale, and finds
 * the death or the lot a sale refers to. Each function closes the caller's query before using it,
 * and the lookups copy their values out before closing it again. Nothing here commits or rolls
 * back, so that stays with the caller.
 */
#include "data/herd/VendaAproveitamento.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"

// The sign is forced, so 5 and -5 both store -5. The stock check runs after the update in order to
// count this sale; on false the changed row is still there until the caller undoes it.
bool GravaItemVendaAproveitamentoLote(TmrCustomSQL& sql, TvdQuery& query, const QString& cdMovAnimais, int quantidade,
                                      const QString& cdLote, const QString& cdFase) {
    query.Close();
    sql.SQLUpdate(query, QStringLiteral("emrMovAnimais"),
                  {{QStringLiteral("qtAnimais"), QStringLiteral("0")}, {QStringLiteral("qtAnimaisPosAbate"), QString::number(-qAbs(quantidade))}},
                  {{QStringLiteral("cdMovAnimais"), TmrCustomSQL::CodigoSQL(cdMovAnimais)}});
    const bool ok = sql.VerificaEstoqueMortesAproveitamento(query, cdLote, cdFase);
    query.Close();
    return ok;
}

void ExcluiVendaAproveitamentoLote(TmrCustomSQL& sql, TvdQuery& query, const QString& cdMovAnimais) {
    const QString codigo = TmrCustomSQL::CodigoSQL(cdMovAnimais);
    query.Close();
    // Tied rows go first, so none is left pointing at a deleted movement.
    sql.SQLDelete(query, QStringLiteral("emrMovAnimais"), {{QStringLiteral("cdMovAnimais2"), codigo}});
    sql.SQLDelete(query, QStringLiteral("emrMovAnimais"), {{QStringLiteral("cdMovAnimais"), codigo}});
}

// Any flag other than 'R' is searched as a sow. Descending order makes the newest occurrence win
// when there are several.
TMorteRegistrada OcorrenciaMorteAnimal(TmrCustomSQL& sql, TvdQuery& query, QChar flAnimal, const QString& cdAnimal) {
    const bool reprodutor = flAnimal == QLatin1Char('R');
    query.Close();
    query.SQL() = QStringList{QStringLiteral("SELECT cdOcorrencia, cdCausa FROM emrOcorrencia"), QStringLiteral("WHERE cdTipoOcorrencia = 1"),
                              QStringLiteral("AND ") + (reprodutor ? QStringLiteral("cdReprodutor") : QStringLiteral("cdMatriz")) +
                                  QStringLiteral(" = ") + TmrCustomSQL::CodigoSQL(cdAnimal),
                              QStringLiteral("AND flAnimal = ") + sql.getFormatedString(QString(reprodutor ? QLatin1Char('R') : QLatin1Char('M'))),
                              QStringLiteral("ORDER BY cdOcorrencia DESC")};
    query.Open();
    TMorteRegistrada m;
    if (!query.IsEmpty()) {
        m.cdOcorrencia = query.Fields(0).AsString().trimmed();
        m.cdCausa = query.Fields(1).IsNull() ? QString() : query.Fields(1).AsString().trimmed();
    }
    query.Close();
    return m;
}

QString LoteDaFasePeloNome(TmrCustomSQL& sql, TvdQuery& query, const QString& nmLote, const QString& cdFase) {
    const QString fase = sql.getFormatedString(cdFase.trimmed());
    query.Close();
    // The brackets around the OR keep the farm, name and code conditions in force for both
    // situations.
    query.SQL() = QStringList{QStringLiteral("SELECT cdLote FROM emrLote"),
                              QStringLiteral("WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa()),
                              QStringLiteral("AND nmLote = ") + sql.getFormatedString(nmLote.trimmed()), QStringLiteral("AND cdLote > 0"),
                              QStringLiteral("AND (flSituacao = ") + fase + QStringLiteral(" OR flSituacao2 = ") + fase + QStringLiteral(")")};
    query.Open();
    const QString r = query.IsEmpty() ? QString() : query.Fields(0).AsString().trimmed();
    query.Close();
    return r;
}
