#pragma once
// The main window as a user meets it in tests: the administrator logs in through the login
// window (user, password, farm, Confirmar), and a menu entry is found by the form it opens.
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

// True when the login window took the user, the password and the farm and closed.
inline bool EntraComoAdministrador(TfmrMenu& menu, const QString& senha = QStringLiteral("Adm!n2024"),
                                   const QString& granja = QStringLiteral("1")) {
    auto* login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
    if (!login) return false;
    login->ebUsuario->setText(QStringLiteral("ADMINISTRADOR"));
    login->ebSenha->setText(senha);
    if (!login->SelecionaGranja(granja)) return false;
    login->btConfirmarClick();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    return menu.FormLoginAberto() == nullptr;
}

// The menu entry that opens the form of that name; null when the menu has none.
inline QAction* AcaoDoMenu(TfmrMenu& menu, const QString& nomeForm) {
    QAction* achada = nullptr;
    for (QAction* a : menu.findChildren<QAction*>())
        if (a->property("vdFormName").toString() == nomeForm) achada = a;
    return achada;
}
