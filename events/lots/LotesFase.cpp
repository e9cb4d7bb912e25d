/*
 * Fills the lot lookup under a phase lookup from the phase just chosen. The phase code gives a
 * list of lot situations; if that list admits lots, the lookup gets its SQL and the row is shown,
 * otherwise the row is hidden and the form shrinks.
 */
#include "events/lots/LotesFase.h"

#include "core/herd/LotesFase.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"

void PreencheLotesDaFase(QWidget* formulario, TvdSearch* pesquisaFase, TvdStaticText* rotuloLote, const QString& cdGranja, int alturaBase,
                         int limite) {
    if (!formulario || !pesquisaFase || !rotuloLote || pesquisaFase->text().trimmed().isEmpty()) return;
    auto* lote = qobject_cast<TvdSearch*>(rotuloLote->FocusControl());
    if (!lote) return;
    bool ok = false;
    // A code that is not a number ends here, before anything is cleared or resized.
    const int fase = CodigoEscolhido(pesquisaFase, "cdFase").toInt(&ok);
    if (!ok) return;
    const QString situacoes = ListaSituacoesLotesFase(fase, limite);
    lote->Clear();
    if (ListaSituacoesTemLotes(situacoes)) {
        // the lots above 0 in those situations, with balance, age and partner, of that farm
        mrSQLFirebird.RetornaSaldoLote(lote->Config.vdSQL, cdGranja.trimmed(), {}, {}, situacoes, {}, true, 0);
        lote->show();
        rotuloLote->show();
        lote->PosicionaBotoes();
        formulario->resize(formulario->width(), alturaBase);
    } else {
        lote->hide();
        rotuloLote->hide();
        // With a base of 300 and a lookup 21 high, the form becomes 274.
        formulario->resize(formulario->width(), alturaBase - lote->height() - 5);
    }
}
