#pragma once
// Shared set-up of the UI tests: a fresh data folder, every dialog answered and recorded,
// the application object back to its defaults, and a fixed "today".
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "support/AmbienteTeste.h"
#include "ui/controls/vdComum.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

struct TMensagemVista {
    TvdMsgType tipo;
    QString texto;
};

class TTesteUI : public ::testing::Test {
protected:
    void SetUp() override {
        vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
        vdAplicacao.SetCheckSeguranca(false);
        vdAplicacao.SetListaAutorizacaoUsuario({});
        vdAplicacao.SetMultiLanguage(false);
        vdAplicacao.OnTraduzComponente = nullptr;
        vdAplicacao.OnTraduzTexto = nullptr;
        DefineHojePrograma([] { return QDate(2026, 6, 10); });
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& texto) {
            mensagens.push_back({tipo, texto});
            return resposta;
        });
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        DefineHojePrograma(nullptr);
        vdAplicacao.SetCheckSeguranca(false);
        vdAplicacao.SetListaAutorizacaoUsuario({});
        vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
    }
    // Shows a window and waits until it holds the keyboard focus.
    static void Mostra(QWidget* janela) {
        janela->show();
        QApplication::setActiveWindow(janela);
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    }
    // Lets queued work (messages after a refused exit) run.
    static void Processa() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    QStringList Textos() const {
        QStringList r;
        for (const auto& m : mensagens) r << m.texto;
        return r;
    }

    TAmbienteTeste ambiente;
    std::vector<TMensagemVista> mensagens;
    int resposta = 1;
};
