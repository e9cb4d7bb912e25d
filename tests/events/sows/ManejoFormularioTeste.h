/*
 * Sets the application globals before a test and puts them back afterwards, so that a form opened
 * by a button finds a connection, its registration, a calendar type and security checking turned
 * off. Opening the screen, placing a grid on a row and catching the form a button opens are passed
 * on to ManejoTeste. Messages raised on the way are answered with 1 and kept, and their texts are
 * printed if the test has failed.
 */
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
#include "tests/events/hub/ManejoTeste.h"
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
        // The application object is copied before the setters below touch it; TearDown assigns the
        // copy back, so these settings do not reach the next test.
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
        // The handler captures this fixture, so it has to go before the fixture does.
        DefineRespostaMensagens(nullptr);
        vdAplicacao = salvo;
        TTesteRebanho::TearDown();
    }
    static void processa() { ManejoTeste::Processa(); }
    std::unique_ptr<TfmrManejo> manejo(int fase, int item) { return ManejoTeste::Abre(fase, item); }
    static bool posiciona(TfmrManejo& f, TvdDBGrid* grade, const QString& coluna, int valor) {
        return ManejoTeste::Posiciona(f, grade, coluna, valor);
    }
    template <typename T>
    bool usa(TvdBitBtn* botao, const std::function<void(T&)>& usa) {
        return ManejoTeste::AoAbrir<T>(botao, usa);
    }
    // An invalid QVariant stands both for no row and for a NULL first field; a test cannot tell
    // the two apart here.
    QVariant valor(const QString& sql) {
        q.Close();
        q.SQL() = QStringList{sql};
        q.Open();
        return q.IsEmpty() || q.Fields(0).IsNull() ? QVariant() : q.Fields(0).Value();
    }

    TvdAplicacao salvo;
    QStringList mensagens;
};
