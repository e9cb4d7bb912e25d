#pragma once
// The occurrence forms of sows and boars as a user meets them: the herd management screen
// on the herd fixture, an item of its tree chosen, and Incluir, Alterar or Excluir pressed;
// the form that opens is handed to the test, which fills it in and confirms or closes it.
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "ui/controls/vdComum.h"
#include "core/text/Mensagem.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "events/hub/TfmrManejo.h"
#include "tests/events/hub/ManejoTeste.h"
#include "programs/mirel/FormulariosMirel.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdTreeView.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

class TManejoOcorrencias : public ::testing::Test {
protected:
    static inline const QDate kHoje{2025, 6, 1};

    void SetUp() override {
        salvo = vdAplicacao;
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
        vdAplicacao.SetCheckSeguranca(false);
        vdAplicacao.SetListaAutorizacaoUsuario({});
        mrSQLFirebird.RegistraTabelasTemp();
        TGlobaisGranja& g = ContextoGranja;
        g.flSPS = QStringLiteral("C");
        g.flReproducao = g.flMaternidade = g.flCreche = g.flTerminacao = QStringLiteral("S");
        g.flHospital = g.flLocalizacao = QStringLiteral("N");
        g.UltimaFaseManejo = 0;
        RegistraFormulariosMirel();
        DefineHojePrograma([] { return kHoje; });
        DefineDataReferencia(kHoje);
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    void TearDown() override {
        if (HasFailure())
            std::cerr << "mensagens: " << mensagens.join(QStringLiteral(" | ")).toStdString()
                      << "\nerros: " << erros.join(QStringLiteral(" | ")).toStdString() << "\n";
        DefineRespostaMensagens(nullptr);
        DefineHojePrograma(nullptr);
        DefineDataReferencia(QDate());
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
    }
    static void processa() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    // Opens the hub on the phase and tree item, puts its list on the row whose column
    // cdOcorrencia holds `chave` (modes A and E), presses the button of the mode and hands
    // the form that opens to `usa`; the form is closed afterwards if `usa` left it open.
    // False when no form of the class opened.
    template <class F>
    bool NoManejo(int fase, int item, QChar modo, int chave, const std::function<void(F&)>& usa) {
        auto hub = ManejoTeste::Abre(fase, item);
        if (modo != QLatin1Char('I')) {
            const bool listado = ManejoTeste::Posiciona(*hub, hub->gridOcorrencia, QStringLiteral("cdOcorrencia"), chave);
            EXPECT_TRUE(listado) << "registro " << chave << " fora da lista";
            if (!listado) return false;
        }
        return ManejoTeste::AoAbrir<F>(ManejoTeste::Botao(*hub, modo), usa);
    }

    // Types into a lookup and leaves it, as the user does; false when the lookup refused.
    // The lookup's own not-found error joins the messages.
    bool digita(TvdSearch* s, const QString& texto) {
        s->setText(texto);
        try {
            return s->ExecutaLookup(texto) == 0 && !s->text().isEmpty();
        } catch (const EAbortSilencioso&) {
            return false;
        } catch (const EvdErro& e) {
            erros << QString::fromUtf8(e.what());
            return false;
        }
    }
    // Sets the date and leaves it; false when a check refused it.
    static bool dataSai(TvdDate* d, const QDate& data) {
        d->SetData(data);
        try {
            if (d->OnExit) d->OnExit(d);
            return true;
        } catch (const EAbortSilencioso&) {
            return false;
        }
    }
    // Confirmar; false when the form refused.
    template <class F>
    bool confirma(F& f) {
        try {
            f.Confirma();
            return true;
        } catch (const EAbortSilencioso&) {
            return false;
        } catch (const std::exception& e) {
            mensagens << QString::fromUtf8(e.what());
            return false;
        }
    }
    // Saves a picture of the form in /tmp when MIREL_CAPTURA is set.
    static void captura(QWidget& w, const QString& nome) {
        if (qEnvironmentVariableIsEmpty("MIREL_CAPTURA")) return;
        processa();
        w.grab().save(QDir::temp().filePath(nome + QStringLiteral(".png")));
    }

    QVariant valor(const QString& sql) {
        TvdQuery c(&r.Conexao());
        c.SQL() << sql;
        c.Open();
        return c.IsEmpty() || c.Fields(0).IsNull() ? QVariant() : c.Fields(0).Value();
    }
    QString texto(const QString& sql) { return valor(sql).toString().trimmed(); }
    QString matriz(const char* coluna, int cd) {
        return texto(QStringLiteral("SELECT %1 FROM emrMatriz WHERE cdMatriz = %2").arg(QLatin1String(coluna)).arg(cd));
    }
    QString reprodutor(const char* coluna, int cd) {
        return texto(QStringLiteral("SELECT %1 FROM emrReprodutor WHERE cdReprodutor = %2").arg(QLatin1String(coluna)).arg(cd));
    }
    // The newest occurrence of the type (of the sow, when given); 0 when none.
    int ultimaOcorrencia(int tipo, int cdMatriz = 0) {
        QString sql = QStringLiteral("SELECT MAX(cdOcorrencia) FROM emrOcorrencia WHERE cdTipoOcorrencia = %1").arg(tipo);
        if (cdMatriz) sql += QStringLiteral(" AND cdMatriz = %1").arg(cdMatriz);
        return valor(sql).toInt();
    }
    QString ocorrencia(const char* coluna, int cd) {
        return texto(QStringLiteral("SELECT %1 FROM emrOcorrencia WHERE cdOcorrencia = %2").arg(QLatin1String(coluna)).arg(cd));
    }
    // A row of validation limits of a screen's field and phase.
    void limites(const QString& tela, const QString& campo, int minP, int maxP, int minA, int maxA, int fase = 1) {
        // the test's row takes the place of a shipped one
        r.Executa(QStringLiteral("DELETE FROM emrParamValidacao WHERE nmTela = '%1' AND nmCampo = '%2' AND cdFase = %3")
                      .arg(tela, campo)
                      .arg(fase));
        r.Executa(QStringLiteral("INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, "
                                 "minAceitavel, maxAceitavel) VALUES (%1, '%2', %8, '%3', %4, %5, %6, %7)")
                      .arg(++m_limites)
                      .arg(tela, campo)
                      .arg(minP)
                      .arg(maxP)
                      .arg(minA)
                      .arg(maxA)
                      .arg(fase));
    }
    // A live boar as its registration writes it (not a semen record).
    int novoReprodutor(const QString& id, const QDate& entrada) {
        const int k = r.InsereReprodutor(id, entrada);
        r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'N' WHERE cdReprodutor = %1").arg(k));
        return k;
    }
    // A gestating sow with one covering on `cobertura`.
    int gestante(const QString& id, const QDate& entrada, const QDate& cobertura, int* cdCobertura = nullptr) {
        const int m = r.InsereMatriz(id, entrada);
        const int c = r.InsereCobertura(m, 1, cobertura);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'G', nuCiclos = 1 WHERE cdMatriz = %1").arg(m));
        if (cdCobertura) *cdCobertura = c;
        return m;
    }

    TvdAplicacao salvo;
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    QStringList mensagens;
    QStringList erros;  // errors raised by the lookups

private:
    int m_limites = 900;
};
