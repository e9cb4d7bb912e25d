#pragma once
// Common ground of the picker tests: a copy of the farm database with farm 1 chosen and only
// its registrations (no fixture sows, so every sow a test lists is one it wrote), the program's
// connection pointed at it, messages answered and kept, and helpers that read a selection
// table farm by farm on the pickers' own connection (so the dialog's open transaction is seen).
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/vdComum.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

// (key, position) of one chosen row.
using TLinhasGrupo = std::vector<std::pair<qint64, int>>;

class TTesteSeletores : public ::testing::Test {
protected:
    void SetUp() override {
        salvo = vdAplicacao;
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
        mrSQLFirebird.RegistraTabelasTemp();
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return 1;
        });
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
    }

    static void Processa() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    static void Mostra(QWidget* janela) {
        janela->show();
        QApplication::setActiveWindow(janela);
        janela->activateWindow();
        (void)QTest::qWaitForWindowActive(janela);
        Processa();
    }
    // Types into the edit and leaves it for `proximo`, as the user does.
    static void Digita(QLineEdit* campo, const QString& texto, QWidget* proximo) {
        campo->setFocus();
        Processa();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClicks(campo, texto);
        proximo->setFocus();
        Processa();
    }

    // The farm's rows of the selection table, by position.
    TLinhasGrupo Grupo(const QString& tabela, const QString& chave, int empresa) {
        TvdQuery q(&r.Conexao());
        q.SQL() << QStringLiteral("SELECT %1, Ordem FROM %2 WHERE cdEmpresa = %3 ORDER BY Ordem, %1").arg(chave, tabela).arg(empresa);
        q.Open();
        TLinhasGrupo l;
        for (; !q.Eof(); q.Next()) l.emplace_back(q.Fields(0).AsInteger(), static_cast<int>(q.Fields(1).AsInteger()));
        return l;
    }

    TvdAplicacao salvo;
    TAmbienteTeste amb;
    TRebanhoTeste r{amb, TRebanhoInicial::SoCadastros};
    QStringList mensagens;
};
