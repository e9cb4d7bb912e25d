#pragma once
// The herd fixture with the herd management screen: the entry forms of the breeding herd are
// opened as the user opens them, from a phase, a tree item and a button of the screen, and
// used while the screen waits for them.
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "data/herd/TesteRebanhoBase.h"
#include "events/hub/TfmrManejo.h"
#include "programs/mirel/FormulariosMirel.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/vdComum.h"

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

class TTesteManejoFormulario : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        salvo = vdAplicacao;
        vdAplicacao.SetADOConnection(&r.Conexao());
        RegistraFormulariosMirel();
        vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
        vdAplicacao.SetCheckSeguranca(false);
        vdAplicacao.SetListaAutorizacaoUsuario({});
        TGlobaisGranja& g = ContextoGranja;
        g.flSPS = QStringLiteral("C");
        g.flReproducao = g.flMaternidade = g.flPreCreche = g.flCreche = g.flRecria = g.flTerminacao = QStringLiteral("S");
        g.flHospital = QStringLiteral("N");
        g.flLocalizacao = QStringLiteral("A");
        g.UltimaFaseManejo = 0;
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return 1;
        });
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "mensagens: " << mensagens.join(QLatin1Char('|')).toStdString() << "\n";
        DefineRespostaMensagens(nullptr);
        vdAplicacao = salvo;
        TTesteRebanho::TearDown();
    }
    static void processa() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    std::unique_ptr<TfmrManejo> manejo(int fase, int item) {
        auto f = std::make_unique<TfmrManejo>();
        f->show();
        processa();
        f->PressionaFase(f->BotaoFase(fase));
        f->PressionaPeriodo(f->btTodos);
        f->ListEsq->SelecionaItem(item);
        processa();
        return f;
    }
    // Puts the hub's list on the row whose column holds the value.
    static bool posiciona(TfmrManejo& f, TvdDBGrid* grade, const QString& coluna, int valor) {
        TvdQuery& q = *f.qyDados;
        const int c = q.IndiceCampo(coluna);
        for (int i = 0; c >= 0 && i < q.RecordCount(); ++i)
            if (q.Valor(i, c).toInt() == valor) {
                grade->setCurrentIndex(grade->model()->index(i, 0));
                q.MoveTo(i);
                return true;
            }
        return false;
    }
    // Clicks the hub's button and, once the form of class T shows, hands it to `usa`; the
    // form is closed afterwards when `usa` left it open. False when no such form showed.
    template <typename T>
    bool usa(TvdBitBtn* botao, const std::function<void(T&)>& usa) {
        bool visto = false;
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* f = qobject_cast<T*>(w);
                if (!f || !f->isVisible() || visto) continue;
                visto = true;
                vigia.stop();
                try {
                    usa(*f);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << e.what();
                }
                if (f->isVisible()) f->close();
            }
        });
        vigia.start();
        botao->click();
        vigia.stop();
        processa();
        return visto;
    }
    QVariant valor(const QString& sql) {
        q.Close();
        q.SQL() = QStringList{sql};
        q.Open();
        return q.IsEmpty() || q.Fields(0).IsNull() ? QVariant() : q.Fields(0).Value();
    }

    TvdAplicacao salvo;
    QStringList mensagens;
};
