/*
 * Offers a choice of language, runs the translation of a database into it and keeps the log of the
 * run. Both ways in end at Traduz, which hands the work to the free function ::TraduzBanco with a
 * callback that appends to mmLog. IniciaTraducao goes through TraduzDados, which opens the
 * window's own connection and stores the language before the run. The static TraduzBanco instead
 * takes the caller's connection and a window that lives only for the call.
 */
#include "maintenance/TfmrQuillet.h"

#include "core/app/vdAplicacao.h"
#include "core/db/MetodosBanco.h"
#include "core/db/PreparaBanco.h"
#include "core/db/vdConnection.h"
#include "core/text/ControleTraducao.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressBar>

TfmrQuillet::TfmrQuillet(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fmrQuillet"));
    setWindowTitle(QStringLiteral("TRADUÇÃO DO BANCO DE DADOS"));
    resize(520, 420);
    rgOpcao = new TvdRadioGroup(vdPanel1);
    rgOpcao->setObjectName(QStringLiteral("rgOpcao"));
    rgOpcao->SetCaption(QStringLiteral(" Tipo de conversao "));
    rgOpcao->setGeometry(10, AlturaFaixa + 8, 200, 300);
    // The controller is local and serves only to list the languages, so its lookup answers "0" to
    // everything.
    const TControlerTraducao lista(TFabricaIdioma::GetInstance(TipoIdioma::PT), [](const QString&) { return QStringLiteral("0"); });
    rgOpcao->SetItems(lista.ListaIdiomas());
    // Starts on the language in use, or on the configured one when oTraducao is null. The item
    // index doubles as the TipoIdioma value, here and in Traduz, so the list must keep the order
    // of that enum.
    const IIdiomaPtr idioma = oTraducao ? oTraducao->Idioma() : TFabricaIdioma::GetInstance(GetTipoIdioma(GetIdiomaConfigurado()));
    rgOpcao->SetItemIndex(int(idioma->Tipo()));
    mmLog = new QPlainTextEdit(vdPanel1);
    mmLog->setObjectName(QStringLiteral("mmLog"));
    mmLog->setReadOnly(true);
    mmLog->setGeometry(220, AlturaFaixa + 8, 290, 300);
    ProgressBar1 = new QProgressBar(vdPanel1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(10, AlturaFaixa + 316, 500, 16);
}

TfmrQuillet::~TfmrQuillet() = default;

void TfmrQuillet::GravaLog(const QString& linha) { mmLog->appendPlainText(linha); }

// The parameters come by value, so the language filled in here does not reach the caller's copy. A
// language already set there wins over the radio group.
bool TfmrQuillet::Traduz(TvdConnection& conexao, TParametrosTraducaoBanco p) {
    // The utility runs in the chosen language even when none is chosen (-1: every text its fallback).
    if (!p.idioma && (rgOpcao->ItemIndex() >= 0 || p.sempre))
        p.idioma = TFabricaIdioma::GetInstance(TipoIdioma(rgOpcao->ItemIndex()));
    // The :: is needed: without it the name would find the static member of this class.
    return ::TraduzBanco(conexao, p, [this](const QString& linha) { GravaLog(linha); });
}

bool TfmrQuillet::ConectaBanco() {
    if (!m_conexao) m_conexao = std::make_unique<TvdConnection>(QStringLiteral("fmrQuillet"));
    try {
        // The throws inside this block land in its own catch, so a missing hook and a failed
        // opening are reported the same way.
        if (!vdAplicacao.OnConfigurarConexao || !vdAplicacao.OnAbrirConexao)
            throw EErroConexao(QStringLiteral("O banco de dados não está configurado."));
        // The connection object is kept between calls; closing it first lets the settings be
        // applied again before it reopens.
        if (m_conexao->Connected()) m_conexao->Close();
        vdAplicacao.OnConfigurarConexao(*m_conexao);
        vdAplicacao.OnAbrirConexao(*m_conexao);
        if (!m_conexao->Connected()) throw EErroConexao(QStringLiteral("O banco de dados não abriu."));
    } catch (const std::exception& e) {
        MensagemErro(MensagemFalhaConexao(MensagemDaExcecao(e)));
        return false;
    }
    GravaLog(QStringLiteral("Conectou com o Banco.."));
    return true;
}

bool TfmrQuillet::TraduzDados(const QString& idioma, const TOpcoesTraducaoBanco& opcoes) {
    if (!ConectaBanco()) return false;
    GravaIniSistema(ChaveSistemaIni::Idioma, idioma);
    TParametrosTraducaoBanco p;
    // The language travels as a number in text: "2" gives TipoIdioma(2), and text that is no
    // number gives 0.
    p.idioma = TFabricaIdioma::GetInstance(TipoIdioma(idioma.toInt()));
    p.opcoes = opcoes;
    p.sempre = true;
    // The result of the run is not passed on: true from this method means that the database opened
    // and the run came back.
    Traduz(*m_conexao, p);
    m_conexao->Close();
    return true;
}

bool TfmrQuillet::IniciaTraducao(const TOpcoesTraducaoBanco& opcoes) {
    return TraduzDados(QString::number(rgOpcao->ItemIndex()), opcoes);
}

bool TfmrQuillet::TraduzBanco(TvdConnection& conexao, const TParametrosTraducaoBanco& parametros) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool traduziu = false;
    {
        // The inner block destroys the window before the cursor is restored.
        TfmrQuillet form;
        traduziu = form.Traduz(conexao, parametros);
    }
    QApplication::restoreOverrideCursor();
    return traduziu;
}
