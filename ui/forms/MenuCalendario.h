#pragma once
// The calendar-kind pop-up of the herd forms ("Calendário Gregoriano" / "Calendário Corrido").
// The caller connects the two items to its handlers, which switch the session's kind; every
// date edit follows the kind when it next paints.
class QAction;
class QMenu;
class QWidget;

struct TMenuCalendario {
    QMenu* menu = nullptr;
    QAction* calGregoriano = nullptr;
    QAction* calCorrido = nullptr;
    // Checks the item of the session's current kind ('S' running days, else Gregorian).
    void MarcaTipoAtual() const;
};

// The menu, owned by dono, opened by a right click on alvo.
TMenuCalendario CriaMenuCalendario(QWidget* dono, QWidget* alvo);
