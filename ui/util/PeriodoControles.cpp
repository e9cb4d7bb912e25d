/*
 * Gives the start or end date to a container's empty date fields, telling them apart by the
 * caption of the label whose buddy each field is. A field without a matching visible label is left
 * alone.
 */
#include "ui/util/PeriodoControles.h"

#include "ui/controls/TvdDate.h"

#include <QLabel>
#include <QList>

namespace {
// The date fields inside the container in tab order; those outside the focus chain after them.
QList<TvdDate*> datasEmOrdem(QWidget* container) {
    QList<TvdDate*> l;
    // The focus chain is circular, so the walk ends on coming back to the container.
    for (QWidget* w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain())
        if (auto* d = qobject_cast<TvdDate*>(w); d && container->isAncestorOf(d) && !l.contains(d)) l.append(d);
    for (TvdDate* d : container->findChildren<TvdDate*>())
        if (!l.contains(d)) l.append(d);
    return l;
}
}  // namespace

void ValidaPeriodoControles(QWidget* container, const QDate& inicio, const QDate& fim) {
    if (!container) return;
    const QList<QLabel*> rotulos = container->findChildren<QLabel*>();
    for (TvdDate* d : datasEmOrdem(container)) {
        try {
            if (d->GetData().isValid()) continue;
        } catch (const std::exception&) {
            continue;  // a half-typed date is the user's, not empty
        }
        for (QLabel* l : rotulos) {
            // isVisibleTo ignores whether the container itself is showing, so a page still hidden
            // can be filled.
            if (l->buddy() != d || !l->isVisibleTo(container)) continue;
            const QString legenda = l->text().toUpper();
            if (legenda.contains(QLatin1String("INICIAL"))) d->SetData(inicio);
            else if (legenda.contains(QLatin1String("FINAL"))) d->SetData(fim);
            else continue;
            break;
        }
    }
}
