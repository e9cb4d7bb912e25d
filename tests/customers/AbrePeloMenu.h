#pragma once
// Opens a window from its menu entry in the started program, as the user does, and runs `usa`
// on it once it shows; the window is closed afterwards when `usa` left it open. True when a
// visible window of class F showed within ten seconds.
#include "tests/programs/ProgramaTeste.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

template <typename F>
bool AbrePeloMenu(TfmrMenu& menu, QAction* item, const std::function<void(F&)>& usa) {
    bool aberta = false;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        F* j = nullptr;
        for (F* f : menu.findChildren<F*>())
            if (f->isVisible()) j = f;
        if (!j || aberta) return;
        aberta = true;
        vigia.stop();
        usa(*j);
        if (j->isVisible()) j->close();
    });
    vigia.start();
    item->trigger();
    QElapsedTimer espera;
    espera.start();
    while (!aberta && espera.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    vigia.stop();
    ProgramaTeste::Processa();
    return aberta;
}
