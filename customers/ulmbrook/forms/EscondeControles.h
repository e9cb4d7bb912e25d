#pragma once
// The cooperative's entry forms hide the invoice and value controls its farms never fill.
#include <QWidget>
#include <initializer_list>

inline void EscondeControlesUlmbrook(std::initializer_list<QWidget*> controles) {
    for (QWidget* w : controles)
        if (w) w->hide();
}
