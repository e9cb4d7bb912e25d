/*
 * Turns the full preview window into a compact one after the base constructor has built it. It
 * looks up the base's widgets by object name, hides the zoom group, tightens the strip and then
 * sets size and zoom. A widget that is not found by name is skipped, so a renamed one would simply
 * stay as the base made it.
 */
#include "ui/reports/fmrFormPreview.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

TfmrFormPreview::TfmrFormPreview(const TDocumentoRelatorio& doc, std::function<TDocumentoRelatorio(const QString&)> regenera,
                                 QWidget* dono)
    : TfvdFormPreview2002(doc, std::move(regenera), dono) {
    setObjectName(QStringLiteral("fmrFormPreview"));
    if (QLabel* l = findChild<QLabel*>(QStringLiteral("vdLabel1"))) l->hide();
    // On the tool strip an item is hidden through its action (the strip shows its widgets itself).
    if (auto* barra = findChild<QToolBar*>(QStringLiteral("tbPreview"))) {
        QList<QWidget*> ocultos{trkZoom, spbPreviewWhole, spbPreviewWidth, spbPreview100Percent};
        if (QLabel* l = barra->findChild<QLabel*>(QStringLiteral("vdLabel3"))) ocultos << l;
        const QList<QAction*> acoes = barra->actions();
        for (int i = 0; i < acoes.size(); ++i) {
            QWidget* w = barra->widgetForAction(acoes.at(i));
            // the zoom group's separator goes with it
            const bool antesDoZoom = i + 1 < acoes.size() && barra->widgetForAction(acoes.at(i + 1)) &&
                                     barra->widgetForAction(acoes.at(i + 1))->objectName() == QLatin1String("vdLabel3");
            // The separator is recognised by its neighbour: it is hidden when the next action
            // carries vdLabel3, and the bounds test covers the last action.
            if (ocultos.contains(w) || (acoes.at(i)->isSeparator() && antesDoZoom)) acoes.at(i)->setVisible(false);
        }
    }
    // A tighter tool strip, so the window keeps its small designed size.
    if (QWidget* faixa = findChild<QWidget*>(QStringLiteral("vdPanel2"))) {
        if (QLayout* l = faixa->layout()) {
            l->setSpacing(1);
            l->setContentsMargins(2, 2, 2, 2);
            // Fixed gaps shrink to nothing, while spacers that expand horizontally stay and keep
            // pushing the items apart.
            for (int i = 0; i < l->count(); ++i)
                if (QSpacerItem* e = l->itemAt(i)->spacerItem(); e && !(e->expandingDirections() & Qt::Horizontal))
                    e->changeSize(0, 0);
            // changeSize does not make the layout recalculate by itself.
            l->invalidate();
        }
        for (QToolButton* b : faixa->findChildren<QToolButton*>())
            b->setStyleSheet(QStringLiteral("QToolButton{color:white;font-weight:bold;padding:1px 2px}"));
    }
    resize(476, 435);
    // Asked for after the resize, so that it works from the final window size.
    ZoomLarguraPagina();
}
