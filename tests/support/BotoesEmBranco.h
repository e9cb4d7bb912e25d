#pragma once
// The buttons of a window a user sees with neither a text nor a picture: nothing tells what they do.
#include "ui/controls/TvdBitBtn.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

// "objectName (class)" of each such button shown in `janela` (check boxes and radio buttons
// show their box; a sliver of a few pixels is a divider, not a button).
inline QStringList BotoesEmBranco(QWidget* janela) {
    QStringList r;
    if (!janela) return r;
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(janela) || b->width() < 4 || b->height() < 4) continue;
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) continue;
        if (!QString(b->text()).remove(QLatin1Char('&')).trimmed().isEmpty() || !b->icon().isNull()) continue;
        if (auto* bb = qobject_cast<TvdBitBtn*>(b); bb && !bb->vdBitmapUp().isNull()) continue;
        if (auto* t = qobject_cast<QToolButton*>(b); t && t->arrowType() != Qt::NoArrow) continue;
        r << b->objectName() + QStringLiteral(" (") + QString::fromLatin1(b->metaObject()->className()) + QLatin1Char(')');
    }
    return r;
}
