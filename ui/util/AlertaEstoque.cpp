/*
 * Shows or clears the stock alert on a field's caption; the hint uses the linked TvdMoney field's
 * decimals, or 0 when there is none.
 */
#include "ui/util/AlertaEstoque.h"

#include "core/util/AlertasNota.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdStaticText.h"

void MostraAlertaEstoque(TvdStaticText* texto, bool mostra, double quantidade) {
    if (!texto) return;
    texto->SetvdMostraAlerta(false);
    if (!mostra) return;
    const auto* campo = qobject_cast<const TvdMoney*>(texto->FocusControl());
    texto->SetvdHintAlerta(TextoAlertaEstoque(quantidade, campo ? campo->vdDecimals() : 0));
    texto->SetvdMostraAlerta(true);
}
