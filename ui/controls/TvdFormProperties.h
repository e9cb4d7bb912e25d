#pragma once
// Two settings every base form carries: Enter acting as Tab, and a background bitmap tiled over the form.
#include "ui/controls/vdComum.h"

#include <QObject>
#include <QPixmap>

class TvdFormProperties : public QObject {
    Q_OBJECT
    MIREL_VDAUTOR
public:
    explicit TvdFormProperties(QObject* parent = nullptr) : QObject(parent) {}
    bool vdEnterLikeTab = true;
    QPixmap vdBitmap;
};
