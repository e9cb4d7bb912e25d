#include "ui/reports/fmrFormPreview.h"

#include <QLabel>
#include <QLayout>
#include <QSlider>
#include <QToolButton>

TfmrFormPreview::TfmrFormPreview(const TDocumentoRelatorio& doc, std::function<TDocumentoRelatorio(const QString&)> regenera,
                                 QWidget* dono)
    : TfvdFormPreview2002(doc, std::move(regenera), dono) {
    setObjectName(QStringLiteral("fmrFormPreview"));
    for (QWidget* w : std::initializer_list<QWidget*>{trkZoom, spbPreviewWhole, spbPreviewWidth, spbPreview100Percent}) w->hide();
    for (const char* nome : {"vdLabel1", "vdLabel3"})
        if (QLabel* l = findChild<QLabel*>(QString::fromLatin1(nome))) l->hide();
    // A tighter tool strip, so the window keeps its small designed size.
    if (QWidget* barra = findChild<QWidget*>(QStringLiteral("vdPanel2"))) {
        if (QLayout* l = barra->layout()) {
            l->setSpacing(1);
            l->setContentsMargins(2, 2, 2, 2);
            for (int i = 0; i < l->count(); ++i)
                if (QSpacerItem* e = l->itemAt(i)->spacerItem(); e && !(e->expandingDirections() & Qt::Horizontal))
                    e->changeSize(0, 0);
            l->invalidate();
        }
        for (QToolButton* b : barra->findChildren<QToolButton*>())
            b->setStyleSheet(QStringLiteral("QToolButton{color:white;font-weight:bold;padding:1px 2px}"));
    }
    resize(476, 435);
    ZoomLarguraPagina();
}
