#pragma once
// The Tab order of fields a form placed away from where it made them: each after the one before
// (a missing one is passed over).
#include <QWidget>

#include <initializer_list>

inline void OrdemTabulacao(std::initializer_list<QWidget*> campos) {
    QWidget* anterior = nullptr;
    for (QWidget* w : campos) {
        if (!w) continue;
        if (anterior) QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}
