#pragma once
// The report centre window on the herd fixture of a full-cycle farm, shared by the window tests:
// the farm's context loaded, the messages collected instead of shown, and every piece of
// program-wide state the window touches put back afterwards.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/util/Datas.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "reports/centre/TfmrRelManejo.h"
#include "support/RebanhoTeste.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

inline void ProcessaJanelaRelManejo() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Runs the action that opens an entry form (modal or not), lets `le` look at the form and
// closes it; the class of the form that opened, empty when none did.
inline QString FechaFormularioAberto(const std::function<void()>& acao, const std::function<void(QWidget*)>& le = {}) {
    QString classe;
    const auto fecha = [&](QWidget* w) {
        if (!w || !w->isVisible() || !w->inherits("TfvdFormConfirmarCancelarCad2002")) return false;
        classe = QString::fromLatin1(w->metaObject()->className());
        if (le) le(w);
        w->close();
        return true;
    };
    QTimer::singleShot(0, [&] { fecha(QApplication::activeModalWidget()); });
    acao();
    ProcessaJanelaRelManejo();
    if (classe.isEmpty())
        for (QWidget* w : QApplication::topLevelWidgets())
            if (fecha(w)) break;
    return classe;
}

class TJanelaRelManejoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        salvo = vdAplicacao;
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetNomeSistema(QStringLiteral("Mirel"));
        mrSQLFirebird.RegistraTabelasTemp();
        TGlobaisGranja& g = ContextoGranja;
        g.flSPS = QStringLiteral("C");
        g.flReproducao = g.flMaternidade = g.flPreCreche = g.flCreche = g.flRecria = g.flTerminacao = QStringLiteral("S");
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        UltimaFaseEscolhida() = 0;
    }
    void TearDown() override {
        dono.reset();
        DefineRespostaMensagens(nullptr);
        DefineDataReferencia(QDate());
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
        UltimaFaseEscolhida() = 0;
    }
    // The window inside an owner of the given size, shown.
    TfmrRelManejo& abre(int largura = 1100, int altura = 700) {
        dono = std::make_unique<QWidget>();
        dono->resize(largura, altura);
        janela = new TfmrRelManejo(dono.get());
        janela->resize(largura, altura);
        dono->show();
        ProcessaJanelaRelManejo();
        return *janela;
    }

    TvdAplicacao salvo;
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    QStringList mensagens;
    std::unique_ptr<QWidget> dono;
    TfmrRelManejo* janela = nullptr;
};
