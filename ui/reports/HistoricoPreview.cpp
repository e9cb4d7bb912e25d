/*
 * Reopens a stored report by its id in a non-modal preview, which deletes itself on closing since
 * no caller gets its pointer.
 */
#include "ui/reports/HistoricoPreview.h"

#include "reportengine/base/HistoricoRelatorio.h"
#include "ui/reports/fvdFormPreview2002.h"

bool MostraRelatorioGuardado(TvdConnection& conexao, int id, QWidget* dono) {
    const auto doc = THistoricoRelatorio(conexao).AbreRelatorio(id);
    if (!doc) return false;
    auto* p = new TfvdFormPreview2002(*doc, {}, dono);
    p->setAttribute(Qt::WA_DeleteOnClose);
    p->show();
    return true;
}
