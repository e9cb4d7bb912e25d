#pragma once
// The program started by its own start code on the test's fresh data folder, and its first run
// answered as a new user answers it: a farm of his own, the administrator's password, the login.
#include "core/app/EnvioDadosInstalacao.h"
#include "core/app/ThreadEnvioPadrao.h"
#include "core/app/VersaoBanco.h"
#include "core/app/vdAplicacao.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/PreparaBanco.h"
#include "core/text/Mensagem.h"
#include "programs/mirel/EtapasMirel.h"
#include "support/AmbienteTeste.h"
#include "support/CriacaoBancoTeste.h"
#include "ui/main/SenhaAdministrador.h"
#include "maintenance/TfmrCadGranjaIAE.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"
#include "core/app/ExportadorCentralPadrao.h"
#include "ui/main/ImportacaoCadastrosMenu.h"
#include "ui/main/fmrEntradaSistema.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"
#include "ui/controls/vdAbreFormulario.h"
#include "core/app/RegistroFormularios.h"
#include "ui/forms/TfvdFormBase2002.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"
#include "ui/util/FormPrincipal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace ProgramaTeste {

inline const QString kSenha = QStringLiteral("Pr1meira!Senha");

inline void Processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A registered form opened as its menu entry or button opens it: created by name, an entry form
// prepared to include on the program's connection, then shown; `ativa` makes it the window the
// keys go to. What its creation throws reaches the caller, the half-made form deleted.
inline QPointer<QWidget> CriaFormularioDeInclusao(const QString& classe, bool ativa = false) {
    QPointer<QWidget> f;
    try {
        f = TRegistroFormularios::Cria(classe, FormPrincipal());
        if (auto* b = qobject_cast<TfvdFormBase2002*>(f.data())) b->GaranteCriacao();
        TfvdFormConfirmarCancelarCad2002::PreparaInclusaoPelaPesquisa(f, vdAplicacao.GetADOConnection());
        if (f) {
            f->show();
            if (ativa) {
                QApplication::setActiveWindow(f);
                f->activateWindow();
                QTest::qWaitForWindowActive(f);
            }
        }
        Processa();
    } catch (...) {
        delete f.data();
        throw;
    }
    return f;
}

// The farm's code once logged in to it; 0 when a step of the first run did not show.
// `aoIdentificar` sees the login as it shows, before anything is typed or chosen.
inline int RespondePrimeiraExecucao(TfmrMenu& menu, const QString& nomeGranja = QStringLiteral("Granja Primeira"),
                                    const std::function<void(TfmrLogin&)>& aoIdentificar = {}) {
    Processa();
    if (auto* opcoes = menu.findChild<TfmrEntradaSistema*>(); opcoes && opcoes->isVisible())
        opcoes->Escolhe(TOpcaoEntradaSistema::NovaGranja);
    Processa();
    auto* granja = menu.findChild<TfmrCadGranjaIAE*>();
    if (!granja) return 0;
    // A complete-cycle farm: reproduction, nursery and finishing, as the model farm's phases.
    granja->edGranja->setText(nomeGranja);
    granja->raSPS->BotaoClicado(granja->raSPS->Botoes().value(SistemaCicloCompleto));
    granja->btConfirmarClick();
    const int cdEmpresa = granja->property("cdEmpresa").toInt();
    if (cdEmpresa <= 0) return 0;
    Processa();
    auto* senha = menu.findChild<TfmrSenhaAdministrador*>();
    if (!senha) return 0;
    senha->ebSenha->setText(kSenha);
    senha->ebConfirmacao->setText(kSenha);
    senha->accept();
    Processa();
    auto* login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
    if (!login) return 0;
    if (aoIdentificar) aoIdentificar(*login);
    login->ebUsuario->setText(QStringLiteral("ADMINISTRADOR"));
    login->ebSenha->setText(kSenha);
    login->SelecionaGranja(QString::number(cdEmpresa));
    login->btConfirmarClick();
    Processa();
    return menu.FormLoginAberto() == nullptr && !menu.LoginPendente() ? cdEmpresa : 0;
}

// Starts the program as its main does and runs `verifica` once the main window shows; the
// program's start hooks are put back afterwards. A new database is made by the release scripts
// once per test program and copied for the later starts (support/CriacaoBancoTeste.h).
inline int Executa(const std::function<void(TfmrMenu&)>& verifica) {
    TEtapasInicio etapas = EtapasMirel();
    ReaproveitaCriacaoDoBanco();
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
    DefineTraducaoBanco(nullptr);
    DefineImportacaoCadastrosCentral(nullptr);
    DefineCriaExportadorCentral(nullptr);
    DefineModuloFabrica({});
    DefineRestauracaoGeral(nullptr);
    DefinePainelMenu(nullptr);
    DefineProcessaRespostaAtualizacaoPadrao(nullptr);
    DefineCriaThreadEnvioPadrao(nullptr);
    DefinePerguntaAtualizarVersao(nullptr);
    return r;
}

// Opens a registered form by its name, as its button opens it: `prepara` runs once it is created,
// `usa` once it shows, then it is closed. True when a form of class F opened.
template <typename F>
bool AbrePeloNome(TfmrMenu& menu, const char* nome, const std::function<void(F&)>& prepara, const std::function<void(F&)>& usa) {
    bool aberto = false;
    TvdEventosFormulario ev;
    ev.vdOnAfterCreateForm = [&](QObject*, QWidget* w) {
        auto* f = qobject_cast<F*>(w);
        if (!f) return;
        aberto = true;
        if (prepara) prepara(*f);
        QTimer::singleShot(0, f, [f, &usa] {
            usa(*f);
            if (f->isVisible()) f->close();
        });
    };
    QString n = QString::fromLatin1(nome);
    AbreFormulario(&menu, n, ev);
    Processa();
    return aberto;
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
    int Executa(const std::function<void(TfmrMenu&)>& verifica) { return ProgramaTeste::Executa(verifica); }
    // Starts the program, answers the first run and runs the check on the logged-in main window.
    void ExecutaAposPrimeiraExecucao(const std::function<void(TfmrMenu&)>& verifica) {
        bool entrou = false;
        EXPECT_EQ(Executa([&](TfmrMenu& menu) {
                      entrou = RespondePrimeiraExecucao(menu) != 0;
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
