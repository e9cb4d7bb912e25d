/*
 * Keeps a user's favourite reports on a farm as rows of emrRelatorioFavoritos, found by farm, user
 * and report id. The reads and the limit count share one WHERE clause, while the insert and the
 * delete pass the same keys as column and value pairs. Marking looks for an existing row, then
 * counts, then inserts, all within one transaction scope, and a false result is the caller's cue
 * for the limit message.
 */
#include "reports/centre/FavoritosRelManejo.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"

#include <QSqlQuery>

namespace {
QString n(int v) { return NumeroSQL(v, 0); }
QString doUsuario(int empresa, int usuario) {
    return QStringLiteral(" WHERE cdEmpresa = ") + n(empresa) + QStringLiteral(" AND cdUsuario = ") + n(usuario);
}
}  // namespace

// The 6 is written into the text, so it has to change together with kMaxFavoritosRelManejo.
QString MensagemLimiteFavoritos() {
    return QStringLiteral("É permitido no máximo 6 relatórios favoritos. Você já atingiu esse limite.");
}

QList<TFavoritoRelManejo> LeFavoritosRelManejo(TvdConnection& c, int empresa, int usuario) {
    // The columns stand in the field order of TFavoritoRelManejo, which the positional append
    // below relies on; cdRelatorio settles the order of equal names.
    QSqlQuery q = c.Executa(QStringLiteral("SELECT cdRelatorio, nomeRelatorio, botaoTag, itemTree FROM emrRelatorioFavoritos") +
                            doUsuario(empresa, usuario) + QStringLiteral(" ORDER BY nomeRelatorio, cdRelatorio"));
    QList<TFavoritoRelManejo> l;
    while (q.next()) l.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()});
    return l;
}

bool EhFavoritoRelManejo(TvdConnection& c, int empresa, int usuario, int item) {
    return c.Executa(QStringLiteral("SELECT 1 FROM emrRelatorioFavoritos") + doUsuario(empresa, usuario) +
                     QStringLiteral(" AND cdRelatorio = ") + n(item))
        .next();
}

bool MarcaFavoritoRelManejo(TvdConnection& c, int empresa, int usuario, const TFavoritoRelManejo& f) {
    TEscopoTransacao t(c, QStringLiteral("MarcaFavoritoRelManejo"));
    // This comes before the count so that marking an existing favourite again succeeds even when
    // the list is full.
    if (EhFavoritoRelManejo(c, empresa, usuario, f.cdRelatorio)) return true;
    QSqlQuery q = c.Executa(QStringLiteral("SELECT COUNT(*) FROM emrRelatorioFavoritos") + doUsuario(empresa, usuario));
    // With five rows stored the sixth still goes in; with six the function leaves before the
    // insert and the Commit.
    if (q.next() && q.value(0).toInt() >= kMaxFavoritosRelManejo) return false;
    TvdQuery ins(&c);
    vdCustomSQL.SQLInsert(ins, QStringLiteral("emrRelatorioFavoritos"),
                          {{QStringLiteral("cdEmpresa"), n(empresa)},
                           {QStringLiteral("cdUsuario"), n(usuario)},
                           {QStringLiteral("cdRelatorio"), n(f.cdRelatorio)},
                           {QStringLiteral("nomeRelatorio"), TextoSQL(f.nomeRelatorio.left(100))},
                           {QStringLiteral("botaoTag"), n(f.botaoTag)},
                           {QStringLiteral("itemTree"), n(f.itemTree)}});
    t.Commit();
    return true;
}

void DesmarcaFavoritoRelManejo(TvdConnection& c, int empresa, int usuario, int item) {
    TEscopoTransacao t(c, QStringLiteral("DesmarcaFavoritoRelManejo"));
    TvdQuery del(&c);
    vdCustomSQL.SQLDelete(del, QStringLiteral("emrRelatorioFavoritos"),
                          {{QStringLiteral("cdEmpresa"), n(empresa)},
                           {QStringLiteral("cdUsuario"), n(usuario)},
                           {QStringLiteral("cdRelatorio"), n(item)}});
    t.Commit();
}
