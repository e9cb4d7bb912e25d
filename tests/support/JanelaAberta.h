#pragma once
// Tests that drive windows the way a user opens them: `dispara` clicks or triggers; the first
// visible window of class T that shows (modal or not) is handed to `usa`, then closed when `usa`
// left it open. False when no such window showed.
#include "core/util/Excecoes.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

template <typename T>
bool AoMostrar(const std::function<void()>& dispara, const std::function<void(T&)>& usa) {
    const auto processa = [] {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    // a window of an earlier step still on screen is not the one this click opens
    QList<QPointer<QWidget>> antes;
    for (QWidget* w : QApplication::allWidgets())
        if (qobject_cast<T*>(w) && w->isVisible()) antes << w;
    bool visto = false;
    const auto procura = [&] {
        if (visto) return;
        T* janela = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<T*>(w); f && f->isVisible() && !antes.contains(w)) janela = f;
        if (!janela) return;
        visto = true;
        QPointer<QWidget> guarda = janela;
        try {
            usa(*janela);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exceção na janela: " << MensagemDaExcecao(e).toStdString();
        }
        processa();
        if (guarda && guarda->isVisible()) guarda->close();
    };
    // A modal window runs its own loop inside the click: a zero timer fires on that loop's
    // first pass, whatever the machine's speed. A free window is there once the click
    // returned.
    QTimer vigia;
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (visto) return;
        procura();
        if (visto) vigia.stop();
    });
    vigia.start();
    dispara();
    vigia.stop();
    procura();
    // a window shown by an event the click posted
    for (int i = 0; i < 10 && !visto; ++i) {
        processa();
        procura();
    }
    processa();
    return visto;
}
