#pragma once
// A check list box drawn with the set's own check-box images.
#include "ui/controls/vdComum.h"

#include <QListWidget>

class TvdCheckListBox : public QListWidget {
    Q_OBJECT
    MIREL_VDAUTOR
public:
    explicit TvdCheckListBox(QWidget* parent = nullptr);
    void AddItem(const QString& texto, bool marcado = false);
    bool Checked(int i) const;
    void SetChecked(int i, bool v);
};
