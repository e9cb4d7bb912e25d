#pragma once
// The program started by its own start code on the test's fresh data folder, and its first run
// answered as a new user answers it: a farm of his own, the administrator's password, the login.
#include <QPushButton>

#include "core/db/AtualizacaoBanco.h"
#include "programs/mirel/EtapasMirel.h"
#include "ui/main/SenhaAdministrador.h"
#include "ui/main/fmrEntradaSistema.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace ProgramaTeste {

inline const QString kSenha = QStringLiteral("Pr1meira!Senha");

inline void Processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The farm's code once logged in to it; 0 when a step of the first run did not show.
inline int RespondePrimeiraExecucao(TfmrMenu& menu, const QString& nomeGranja = QStringLiteral("Granja Primeira")) {
    Processa();
    if (auto* opcoes = menu.findChild<TfmrEntradaSistema*>(); opcoes && opcoes->isVisible())
        opcoes->Escolhe(TOpcaoEntradaSistema::NovaGranja);
    Processa();
    auto* granja = menu.findChild<TfmrNovaGranja*>();
    if (!granja) return 0;
    granja->ebNome->setText(nomeGranja);
    granja->btConfirmarClick();
    Processa();
    auto* senha = menu.findChild<TfmrSenhaAdministrador*>();
    if (!senha) return 0;
    senha->ebSenha->setText(kSenha);
    senha->ebConfirmacao->setText(kSenha);
    senha->accept();
    Processa();
    auto* login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
    if (!login) return 0;
    login->ebUsuario->setText(QStringLiteral("ADMINISTRADOR"));
    login->ebSenha->setText(kSenha);
    login->SelecionaGranja(QString::number(granja->cdEmpresa()));
    login->btConfirmarClick();
    Processa();
    return menu.FormLoginAberto() == nullptr && !menu.LoginPendente() ? granja->cdEmpresa() : 0;
}

// Starts the program as its main does and runs `verifica` once the main window shows; the
// program's start hooks are put back afterwards.
inline int Executa(const std::function<void(TfmrMenu&)>& verifica) {
    TEtapasInicio etapas = EtapasMirel();
    etapas.aposMostrar = [&](QWidget* w) {
        QTimer::singleShot(0, w, [&, w] {
            auto* menu = qobject_cast<TfmrMenu*>(w);
            if (menu) verifica(*menu);
            else ADD_FAILURE() << "a janela principal não é o menu do produto";
            w->close();
        });
    };
    const int r = ExecutaMirel(*qApp, {QStringLiteral("mirel")}, etapas);
    DefineAtualizacaoBanco(nullptr);
    DefinePreparoGranja(nullptr);
    return r;
}

}  // namespace ProgramaTeste
