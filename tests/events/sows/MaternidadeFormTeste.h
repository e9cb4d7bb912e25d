#pragma once
// Ground of the maternity entry-form tests: the herd fixture with the program's forms
// registered, a fixed "today", messages answered and kept, litters of their own, and the
// forms handed over as the herd management screen hands them (mode, list, connection, phase).
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "data/herd/TesteRebanhoBase.h"
#include "programs/mirel/FormulariosMirel.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

#include <QDir>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

class TTesteFormMaternidade : public TTesteRebanho {
protected:
    static inline const QDate kHoje{2025, 6, 1};

    void SetUp() override {
        TTesteRebanho::SetUp();
        RegistraFormulariosMirel();
        vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
        vdAplicacao.SetCheckSeguranca(false);
        vdAplicacao.SetListaAutorizacaoUsuario({});
        DefineHojePrograma([] { return kHoje; });
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return resposta;
        });
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "mensagens: " << mensagens.join(QLatin1Char('|')).toStdString() << "\n";
        DefineRespostaMensagens(nullptr);
        DefineHojePrograma(nullptr);
        TTesteRebanho::TearDown();
    }

    // A lactating sow of her own with one farrowing of `vivos` piglets (counters at 0).
    struct TNinhada {
        int matriz = 0, cobertura = 0, parto = 0;
        QString id;
    };
    TNinhada ninhada(const QString& id, const QDate& data, int vivos) {
        TNinhada n;
        n.id = id;
        n.matriz = r.InsereMatriz(id, QDate(2024, 1, 2));
        n.cobertura = r.InsereCobertura(n.matriz, 1, data.addDays(-115));
        n.parto = r.InserePartos(n.matriz, n.cobertura, 1, data, vivos);
        r.Executa(QStringLiteral("UPDATE emrParto SET nuDoado = 0, nuRecebido = 0, dtMediaNascimento = '%1' WHERE cdParto = %2")
                      .arg(data.toString(Qt::ISODate))
                      .arg(n.parto));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'L', nuCiclos = 1 WHERE cdMatriz = %1").arg(n.matriz));
        r.InsereResumoMatriz(n.matriz, n.cobertura, n.parto, 1);
        return n;
    }

    // Created by name and handed over as the herd screen does: `dados` is the list whose
    // current row is altered or excluded (null in mode I gives an empty one).
    template <typename F>
    std::unique_ptr<F> Abre(const char* classe, QChar modo, const QString& sqlLista = {}, int fase = 2) {
        QWidget* w = TRegistroFormularios::Cria(QString::fromLatin1(classe), nullptr);
        auto* f = qobject_cast<F*>(w);
        EXPECT_NE(f, nullptr) << classe;
        if (!f) {
            delete w;
            return {};
        }
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        lista = std::make_unique<TvdQuery>(&r.Conexao());
        lista->SQL() << (sqlLista.isEmpty() ? QStringLiteral("SELECT * FROM emrMovAnimais WHERE 1 = 0") : sqlLista);
        lista->Open();
        f->cdFase = fase;
        f->SetOperacao(modo);
        f->dsDadosCad = lista.get();
        f->SetConexao(&r.Conexao());
        f->PreparaTela();
        f->show();
        return std::unique_ptr<F>(f);
    }
    // Leaves a control as the user does.
    static void sai(TvdEdit* e) {
        if (e->OnExit) e->OnExit(e);
    }
    QVariant valor(const QString& sql) {
        TvdQuery c(&r.Conexao());
        c.SQL() << sql;
        c.Open();
        return c.IsEmpty() || c.Fields(0).IsNull() ? QVariant() : c.Fields(0).Value();
    }
    int inteiro(const QString& sql) { return valor(sql).toInt(); }
    QString texto(const QString& sql) { return valor(sql).toString().trimmed(); }
    // With MIREL_CAPTURA set, a picture of the window in that folder.
    static void captura(QWidget* w, const QString& nome) {
        const QString pasta = qEnvironmentVariable("MIREL_CAPTURA");
        if (pasta.isEmpty()) return;
        QDir().mkpath(pasta);
        EXPECT_TRUE(w->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png")));
    }

    std::unique_ptr<TvdQuery> lista;
    QStringList mensagens;
    int resposta = 1;
};
