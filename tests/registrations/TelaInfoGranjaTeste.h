#pragma once
// "Dados da Granja" offscreen on farm 1 of the herd fixture: the application set for farm 1 and
// put back afterwards, the farm's settings loaded as at login, messages answered by `resposta`
// and kept in `mensagens`, the window opened by its name as the main menu opens it.
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "registrations/TfmrInfoGranja.h"
#include "support/RebanhoTeste.h"
#include "support/RestauraAplicacao.h"
#include "ui/main/fmrMenu.h"

#include <QApplication>
#include <QSqlQuery>
#include <gtest/gtest.h>

class TTelaInfoGranjaTeste : public ::testing::Test {
protected:
    static void processa() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    void SetUp() override {
        m_globais = ContextoGranja;
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        vdAplicacao.SetNomeEmpresa(QStringLiteral("GRANJA 1"));
        vdAplicacao.SetADOConnection(&c());
        vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return resposta;
        });
    }
    void TearDown() override {
        if (tela) {
            tela->setAttribute(Qt::WA_DeleteOnClose, false);
            delete tela;
        }
        DefineRespostaMensagens(nullptr);
        ContextoGranja = m_globais;
        vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
    }
    // The farm's settings as the login loads them.
    void carrega() {
        const QString empresa = vdAplicacao.GetEmpresa();  // read from the settings about to be cleared
        ContextoGranja = TGlobaisGranja();
        DefineEmpresaGlobais(ContextoGranja, empresa);
        CarregaDadosGranja(c(), ContextoGranja, false);
    }
    TvdConnection& c() { return rebanho.Conexao(); }
    QString valor(const QString& sql) {
        QSqlQuery q = c().Executa(sql);
        return q.next() ? q.value(0).toString().trimmed() : QStringLiteral("<nenhum>");
    }
    // Created by its name; `antes` runs before the window is built and shown.
    TfmrInfoGranja& abreTela(const std::function<void(TfmrInfoGranja&)>& antes = {}) {
        QWidget* w = TRegistroFormularios::Cria(QStringLiteral("T") + RetornaNomeFormMapeado(QStringLiteral("fmrInfoGranja")), nullptr);
        tela = qobject_cast<TfmrInfoGranja*>(w);
        EXPECT_NE(tela, nullptr);
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
        if (antes) antes(*tela);
        tela->GaranteCriacao();
        tela->show();
        processa();
        return *tela;
    }
    // With MIREL_CAPTURA set, the window as a picture in /tmp.
    void captura(const char* nome) {
        if (qEnvironmentVariableIsEmpty("MIREL_CAPTURA")) return;
        tela->grab().save(QStringLiteral("/tmp/%1.png").arg(QLatin1String(nome)));
    }

    TAmbienteTeste ambiente;
    TRebanhoTeste rebanho{ambiente};
    TRestauraAplicacao restaura;
    TGlobaisGranja m_globais;
    TfmrInfoGranja* tela = nullptr;
    QStringList mensagens;
    int resposta = 6;
};
