#pragma once
// Tells the active form when a popup menu opens and closes: the form receives the events
// EventoMenuFechou, EventoEntrouMenu and EventoSaiuMenu (its event() sees them).
#include <QEvent>
#include <QObject>

class TvdPopupList : public QObject {
    Q_OBJECT
public:
    static constexpr QEvent::Type EventoMenuFechou = QEvent::Type(QEvent::User + 1001);
    static constexpr QEvent::Type EventoEntrouMenu = QEvent::Type(QEvent::User + 1002);
    static constexpr QEvent::Type EventoSaiuMenu = QEvent::Type(QEvent::User + 1003);
    // Installs the one instance on the application (idempotent).
    static void Instala();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
