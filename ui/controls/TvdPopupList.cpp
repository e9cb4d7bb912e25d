/*
 * Watches the whole application for popup menus showing and hiding, and passes that on to the
 * active window as custom events. They are sent synchronously, and on hiding the closed event
 * comes before the left event.
 */
#include "ui/controls/TvdPopupList.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

void TvdPopupList::Instala() {
    static TvdPopupList* instancia = nullptr;
    // Without an application object nothing is installed, and a later call can still succeed.
    if (instancia || !qApp) return;
    instancia = new TvdPopupList;
    instancia->setParent(qApp);
    qApp->installEventFilter(instancia);
}

bool TvdPopupList::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::Show && e->type() != QEvent::Hide) return false;
    auto* menu = qobject_cast<QMenu*>(o);
    if (!menu || qobject_cast<QMenu*>(menu->parentWidget())) return false;  // only the top popup
    QWidget* ativo = QApplication::activeWindow();
    if (!ativo || ativo == menu) return false;
    if (e->type() == QEvent::Show) {
        QEvent ev(EventoEntrouMenu);
        QApplication::sendEvent(ativo, &ev);
    } else {
        QEvent fechou(EventoMenuFechou);
        QApplication::sendEvent(ativo, &fechou);
        QEvent saiu(EventoSaiuMenu);
        QApplication::sendEvent(ativo, &saiu);
    }
    return false;
}
