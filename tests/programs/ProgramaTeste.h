#pragma once
// The real program started by its own start steps on a fresh data folder, the first run
// answered as a new user answers it (a farm of his own, the administrator's password, the login).
#include "core/app/vdAplicacao.h"
#include "core/db/PreparaBanco.h"
#include "core/text/Mensagem.h"
#include "programs/mirel/EtapasMirel.h"
#include "support/AmbienteTeste.h"
#include "ui/main/SenhaAdministrador.h"
#include "ui/main/fmrEntradaSistema.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace ProgramaTeste {

inline const QString kSenha = QStringLiteral("Pr1meira!Senha");

inline void Processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

inline bool RespondePrimeiraExecucao(TfmrMenu& menu) {
    Processa();
    if (auto* opcoes = menu.findChild<TfmrEntradaSistema*>(); opcoes && opcoes->isVisible())
        opcoes->Escolhe(TOpcaoEntradaSistema::NovaGranja);
    Processa();
    auto* granja = menu.findChild<TfmrNovaGranja*>();
    if (!granja) return false;
    granja->ebNome->setText(QStringLiteral("Granja Primeira"));
    granja->btConfirmarClick();
    Processa();
    auto* senha = menu.findChild<TfmrSenhaAdministrador*>();
    if (!senha) return false;
    senha->ebSenha->setText(kSenha);
    senha->ebConfirmacao->setText(kSenha);
    senha->accept();
    Processa();
    auto* login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
    if (!login) return false;
    login->ebUsuario->setText(QStringLiteral("ADMINISTRADOR"));
    login->ebSenha->setText(kSenha);
    login->SelecionaGranja(QString::number(granja->cdEmpresa()));
    login->btConfirmarClick();
    Processa();
    return menu.FormLoginAberto() == nullptr && !menu.LoginPendente();
}

// Starts the program as its main does and runs the check once the main window shows; the
// messages shown meanwhile are answered with the first button and kept.
class TProgramaIniciado : public ::testing::Test {
protected:
    void SetUp() override {
        salvo = vdAplicacao;
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        DefineAtualizacaoBanco(nullptr);
        vdAplicacao = salvo;
    }
    int Executa(const std::function<void(TfmrMenu&)>& verifica) {
        TEtapasInicio etapas = EtapasMirel();
        etapas.aposMostrar = [&](QWidget* w) {
            QTimer::singleShot(0, w, [&, w] {
                auto* menu = qobject_cast<TfmrMenu*>(w);
                if (menu) verifica(*menu);
                else ADD_FAILURE() << "a janela principal não é o menu do produto";
                w->close();
            });
        };
        return ExecutaMirel(*qApp, {QStringLiteral("mirel")}, etapas);
    }
    // Starts the program, answers the first run and runs the check on the logged-in main window.
    void ExecutaAposPrimeiraExecucao(const std::function<void(TfmrMenu&)>& verifica) {
        bool entrou = false;
        EXPECT_EQ(Executa([&](TfmrMenu& menu) {
                      entrou = RespondePrimeiraExecucao(menu);
                      if (entrou) verifica(menu);
                  }),
                  0);
        ASSERT_TRUE(entrou) << mensagens.join(" | ").toStdString();
    }

    TvdAplicacao salvo;
    TAmbienteTeste amb;
    QStringList mensagens;
};

}  // namespace ProgramaTeste
