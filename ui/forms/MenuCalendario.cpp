/*
 * Builds a context menu with two mutually exclusive calendar items and ties it to a right click on
 * a target widget. CriaMenuCalendario returns plain pointers owned by the menu, and MarcaTipoAtual
 * later ticks the item that matches the session.
 */
#include "ui/forms/MenuCalendario.h"

#include "core/app/vdAplicacao.h"

#include <QActionGroup>
#include <QMenu>
#include <QWidget>

void TMenuCalendario::MarcaTipoAtual() const {
    (vdAplicacao.TipoCalendario() == QLatin1Char('S') ? calCorrido : calGregoriano)->setChecked(true);
}

TMenuCalendario CriaMenuCalendario(QWidget* dono, QWidget* alvo) {
    TMenuCalendario m;
    m.menu = new QMenu(dono);
    m.menu->setObjectName(QStringLiteral("PopupMenu2"));
    // The group is exclusive by default, so checking one item unchecks the other.
    auto* grupo = new QActionGroup(m.menu);
    m.calGregoriano = m.menu->addAction(QStringLiteral("Calendário Gregoriano"));
    m.calGregoriano->setObjectName(QStringLiteral("calGregoriano"));
    m.calCorrido = m.menu->addAction(QStringLiteral("Calendário Corrido"));
    m.calCorrido->setObjectName(QStringLiteral("calCorrido"));
    for (QAction* a : {m.calGregoriano, m.calCorrido}) {
        a->setCheckable(true);
        grupo->addAction(a);
    }
    m.calGregoriano->setChecked(true);
    alvo->setContextMenuPolicy(Qt::CustomContextMenu);
    // The lambda copies this pointer because m is a local that ends with the function.
    QMenu* menu = m.menu;
    QObject::connect(alvo, &QWidget::customContextMenuRequested, menu,
                     [menu, alvo](const QPoint& p) { menu->popup(alvo->mapToGlobal(p)); });
    return m;
}
