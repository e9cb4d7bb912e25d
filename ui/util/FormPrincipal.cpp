#include "ui/util/FormPrincipal.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

static QPointer<QWidget>& principal() {
    static QPointer<QWidget> p;
    return p;
}

void DefineFormPrincipal(QWidget* form) { principal() = form; }

QWidget* FormPrincipal() {
    if (principal()) return principal();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w)) return w;
    return nullptr;
}

QMdiArea* AreaMDIPrincipal() {
    QWidget* p = FormPrincipal();
    if (!p) return nullptr;
    if (auto* mw = qobject_cast<QMainWindow*>(p))
        if (auto* a = qobject_cast<QMdiArea*>(mw->centralWidget())) return a;
    return p->findChild<QMdiArea*>();
}
