// The checks and lot situations a phase transfer or declassification adds to the movement
// writer's: the destination side's stock, and the maternity lots of a segregated-weaning farm.
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/mrCustomSQL.h"

// Handles lot stock and situation by phase, on the caller's query, which it closes between
// statements. The destination check trusts segundaFase when the caller sets it; otherwise it
// compares the lot's flSituacao2 with the phase, so a lot not found counts as first phase. The
// origin update works on ordinary lots only and rewrites flSituacao while clearing flSituacao2.
bool TmrCustomSQL::VerificaEstoqueDestinoLote(TvdQuery& query, const QString& lote, const QString& fase, const QString& sala,
                                              bool segundaFase) {
    const QString l = CodigoSQL(lote), f = CodigoSQL(fase);
    if (!segundaFase) {
        AbreTexto(query, {QStringLiteral("SELECT flSituacao2 FROM emrLote WHERE cdLote = ") + l});
        segundaFase = !query.IsEmpty() && query.Fields(0).AsString().trimmed() == f;
        query.Close();
    }
    return VerificaEstoqueLote(query, l, f, sala, segundaFase);
}

void TmrCustomSQL::AtualizaSituacaoOrigemSegregado(TvdQuery& query, const QString& lote, const QString& fase, bool aposExcluir) {
    // hospital and fixed lots keep their own situation
    if (!EhLoteComum(lote)) return;
    const QString l = CodigoSQL(lote);
    const QString empresa = CodigoSQL(vdAplicacao.GetEmpresa());
    // After a deletion the balance is not read: the condition on flSituacao '0' limits the change
    // to lots in that situation, and one already at '2' or 'F' stays as it is.
    if (aposExcluir) {
        SQLUpdate(query, QStringLiteral("emrLote"), {{QStringLiteral("flSituacao"), getFormatedString(QStringLiteral("2"))},
                                                     {QStringLiteral("flSituacao2"), QStringLiteral("NULL")}},
                  {{QStringLiteral("cdEmpresa"), empresa}, {QStringLiteral("cdLote"), l},
                   {QStringLiteral("flSituacao"), getFormatedString(QStringLiteral("0"))}});
        return;
    }
    // What is left in the phase decides the situation: a balance of 12 gives '2', a balance of 0
    // gives 'F'.
    const qint64 saldo = RetornaSaldoLoteSala(query, fase, l);
    query.Close();
    SQLUpdate(query, QStringLiteral("emrLote"),
              {{QStringLiteral("flSituacao"), getFormatedString(saldo > 0 ? QStringLiteral("2") : QStringLiteral("F"))},
               {QStringLiteral("flSituacao2"), QStringLiteral("NULL")}},
              {{QStringLiteral("cdEmpresa"), empresa}, {QStringLiteral("cdLote"), l}});
}
