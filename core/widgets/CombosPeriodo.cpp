/*
 * Refills combos with the month and weekday names, doing nothing for a null combo.
 */
#include "core/widgets/CombosPeriodo.h"

#include "core/util/Datas.h"

#include <QComboBox>

void PreencheMeses(QComboBox* combo) {
    if (!combo) return;
    combo->clear();
    combo->addItems(NomesMeses());
}

void PreencheDiasSemana(QComboBox* combo) {
    if (!combo) return;
    // Saved before clear(), which loses the selection; -1, meaning none, is restored as it was.
    const int indice = combo->currentIndex();
    combo->clear();
    combo->addItems(NomesDiasSemana());
    combo->setCurrentIndex(indice < combo->count() ? indice : -1);
}
