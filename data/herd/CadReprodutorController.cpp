/*
 * Reads three codes from the current row as text, through one helper that treats a missing field,
 * a NULL and a non-numeric text alike.
 */
#include "data/herd/CadReprodutorController.h"

#include "core/db/vdQuery.h"
#include "core/herd/TextosRebanho.h"

namespace {
QString campo(const TvdQuery& q, const char* nome) {
    const TvdField f = q.FindField(QString::fromLatin1(nome));
    if (!f.Existe() || f.IsNull()) return RetornaValorOuNull({});
    bool numero = false;
    const QString v = f.AsString().trimmed();
    // Only the flag is used; "007" is passed on as written, not as 7.
    v.toLongLong(&numero);
    return numero ? RetornaValorOuNull(v) : RetornaValorOuNull({});
}
}  // namespace

void TMrCadReprodutorIAEController::RetornaDadosReposicao(const TvdQuery& query, QString& cdSalaLote, QString& cdFase,
                                                          QString& cdLote) {
    cdSalaLote = campo(query, "cdSalaLote");
    cdFase = campo(query, "cdFase");
    cdLote = campo(query, "cdLote");
}
