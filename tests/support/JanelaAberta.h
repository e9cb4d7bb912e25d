#pragma once
// Tests that drive windows the way a user opens them: `dispara` clicks or triggers; the first
// visible window of class T that shows (modal or not) is handed to `usa`, then closed when `usa`
// left it open. False when no such window showed.
#include "core/util/Excecoes.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

template <typename T>
bool AoMostrar(const std::function<void()>& dispara, const std::function<void(T&)>& usa) {
    const auto processa = [] {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    bool visto = false;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (visto) return;
        T* janela = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<T*>(w); f && f->isVisible()) janela = f;
        if (!janela) return;
        visto = true;
        vigia.stop();
        try {
            usa(*janela);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exceção na janela: " << MensagemDaExcecao(e).toStdString();
        }
        processa();
        if (janela->isVisible()) janela->close();
    });
    vigia.start();
    dispara();
    // a window that is not modal shows after the click returned
    for (int i = 0; i < 50 && !visto; ++i) processa();
    vigia.stop();
    processa();
    return visto;
}
