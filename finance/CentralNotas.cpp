/*
 * Reads a user's saved invoice filter and supplies the labels and sort order of the invoice
 * listing. LeFiltroCentralNotas creates the farm and user's row when it is missing, then checks
 * the saved invoice through NumeroNota before handing the filter over. The remaining functions
 * each answer from their arguments, or from one query on the caller's connection.
 */
#include "finance/CentralNotas.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"

namespace {
QString cod(const QString& c) { return TmrCustomSQL::CodigoSQL(c); }

QString texto(const TvdQuery& q, const char* campo) {
    const TvdField f = q.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}
}  // namespace

TFiltroCentralNotas LeFiltroCentralNotas(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario) {
    const QString onde = QStringLiteral(" WHERE cdEmpresa = ") + cod(cdEmpresa) + QStringLiteral(" AND cdUsuario = ") + cod(cdUsuario);
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT * FROM evdFiltroCentralNotas") + onde;
    q.Open();
    if (q.IsEmpty()) {
        TEscopoTransacao t(conexao);
        // The insert has its own query so that q keeps its SELECT and can simply be closed and
        // opened again to read the new row.
        TvdQuery i(&conexao);
        mrSQLFirebird.SQLInsert(i, QStringLiteral("evdFiltroCentralNotas"),
                                {{QStringLiteral("cdFiltroCentralNotas"), QStringLiteral("GEN_ID(SEQ_EVDFILTROCENTRALNOTAS, 1)")},
                                 {QStringLiteral("cdEmpresa"), cod(cdEmpresa)},
                                 {QStringLiteral("cdUsuario"), cod(cdUsuario)}});
        t.Commit();
        q.Close();
        q.Open();
    }
    TFiltroCentralNotas f;
    if (q.IsEmpty()) return f;
    f.dias = texto(q, "dias");
    f.inicio = q.FieldByName(QStringLiteral("dtInicial")).IsNull() ? QDate() : q.FieldByName(QStringLiteral("dtInicial")).AsDate();
    f.fim = q.FieldByName(QStringLiteral("dtFinal")).IsNull() ? QDate() : q.FieldByName(QStringLiteral("dtFinal")).AsDate();
    f.cdNota = texto(q, "cdNota");
    // A saved invoice that no longer exists, or has no number, is dropped from the result. The
    // stored row is not changed, so the test repeats on each read.
    if (!f.cdNota.isEmpty() && NumeroNota(conexao, f.cdNota).isEmpty()) f.cdNota.clear();
    return f;
}

QString NumeroNota(TvdConnection& conexao, const QString& cdNota) {
    if (cdNota.trimmed().isEmpty()) return {};
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT nuNota FROM evdNota WHERE cdNota = ") + cod(cdNota);
    q.Open();
    // Empty stands for a missing invoice as well as a blank number; LeFiltroCentralNotas relies on
    // this.
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

bool NotaReparcelada(TvdConnection& conexao, const QString& cdNota) {
    if (cdNota.trimmed().isEmpty()) return false;
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceiraConfigParcelas WHERE cdNota = ") + cod(cdNota);
    q.Open();
    // One row does not count as rescheduled; it takes two or more.
    return !q.IsEmpty() && q.Fields(0).AsInteger() > 1;
}

// The type is trimmed and upper-cased first, so " e " selects the same labels as "E". Types other
// than E and S get the combined buyer and supplier labels.
TRotulosListagemNotas RotulosListagemNotas(const QString& tipo) {
    const QString t = tipo.trimmed().toUpper();
    TRotulosListagemNotas r;
    if (t == QLatin1String("E")) {
        r = {QStringLiteral(" - ") + Traduz(QStringLiteral("Venda")), QStringLiteral("&Comprador"), QStringLiteral("Compradores"),
             QStringLiteral("Comprador"), {}};
    } else if (t == QLatin1String("S")) {
        r = {QStringLiteral(" - ") + Traduz(QStringLiteral("Compra")), QStringLiteral("&Fornecedor"), QStringLiteral("Fornecedores"),
             QStringLiteral("Fornecedor"), {}};
    } else {
        r = {{}, QStringLiteral("&Comprador/Fornecedor"), QStringLiteral("Compradores/Fornecedores"), QStringLiteral("Comprador/Fornecedor"), {}};
    }
    r.titulo = Traduz(t == QLatin1String("E") ? QStringLiteral("Notas de Venda") : QStringLiteral("Notas de Compra"));
    return r;
}

QString OrdemListagemNotas(int ordem) {
    // Order 1 sorts by number, with the newest first among equal numbers; any other value sorts by
    // date, newest first. The query that takes this text must call its invoice table N.
    return ordem == 1 ? QStringLiteral("N.nuNota, N.dtNota DESC") : QStringLiteral("N.dtNota DESC, N.nuNota");
}
