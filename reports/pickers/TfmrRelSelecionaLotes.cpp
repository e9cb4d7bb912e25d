#include "reports/pickers/TfmrRelSelecionaLotes.h"

#include "core/db/TabelasTemp.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLCartaoLote.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QLabel>
#include <QVariant>

namespace {
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 8;
constexpr int kAlturaCaixa = 56;
}  // namespace

TfmrRelSelecionaLotes::TfmrRelSelecionaLotes(QWidget* parent, TvdConnection* conexao) : TfvdFormSeleciona(parent, conexao) {
    setObjectName(QStringLiteral("fmrRelSelecionaLotes"));
    setWindowTitle(Traduz(QStringLiteral("Lotes")));
    if (stOperacaoTela) stOperacaoTela->setText(windowTitle());
    QWidget* p = vdPanel1;
    pnEntradaTitulo->setText(Traduz(QStringLiteral("Lotes disponíveis")));
    pnSelecionadas->setText(Traduz(QStringLiteral("Lotes selecionados")));
    gbLote = new TGroupBox(Traduz(QStringLiteral(" Selecione o lote ")), p);
    gbLote->setObjectName(QStringLiteral("gbLote"));
    gbLote->setGeometry(10, kTopo, 300, kAlturaCaixa);
    seLote = CriaControle<TvdSearch>(gbLote, "seLote", 180);
    stLote = CriaRotulo(gbLote, "stLote", QStringLiteral("&Lote"), seLote, 10, 24, 50, 64);
    seLote->vdAfterLookup = [this](QObject*) { Executa([this] { seLoteAfterLookup(); }); };
    Grid1->AddColumn(QStringLiteral("nmLote"), Traduz(QStringLiteral("Lote")), 200);
    Grid1->AddColumn(QStringLiteral("Selecionada"), QStringLiteral(">"), 24);
    PosicionaListas(kTopo + kAlturaCaixa + 6, 440 - kTopo - kAlturaCaixa - 6 - 50);
}

void TfmrRelSelecionaLotes::ConfiguraTabelas() {
    // the closed-lot page declares and fills the work table; opened without it, the picker
    // starts an empty list of its own
    if (!SessaoTabTemp().Localiza(RetornaTabelaTemp(QStringLiteral("GrupoLotes")))) TmrSQLCartaoLote::DeclaraGrupoLotes();
    SetTabelaOrigem(QStringLiteral("emrLote"));
    SetTabelaSelecao(RetornaTabelaTemp(QStringLiteral("GrupoLotes")));
    SetCampoCodigo(QStringLiteral("cdLote"));
    SetCampoDescricao(QStringLiteral("nmLote"));
    SetCampoCodigoSelecao(QStringLiteral("cdLote"));
    SetCampoDescricaoSelecao(QStringLiteral("Lote"));
    SetLimiteSelecao(0);
}

void TfmrRelSelecionaLotes::CarregaDisponiveis(TvdQuery& query) {
    TmrSQLCartaoLote::RetornaSelecaoLotes(query, QString::number(Fase));
}

void TfmrRelSelecionaLotes::EnviaTodos() { TmrSQLCartaoLote::InsereLotesGrupo(qyAux, QString::number(Fase)); }

void TfmrRelSelecionaLotes::FormShow() {
    const QVariant fase = property("cdFase");
    if (fase.isValid()) Fase = fase.toInt();
    TfvdFormSeleciona::FormShow();
    Executa([this] {
        TPresetPesquisa lote;
        ConfiguraPesquisaLote(lote);
        AplicaPresetPesquisa(seLote, lote);
        seLote->SetvdFormName(QString());
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, Fase < 0 ? QString() : QString::number(Fase), QStringLiteral("F"),
                                                {}, false, TipoLista);
        seLote->SetvdConnection(Conexao());
    });
    seLote->setFocus(Qt::OtherFocusReason);
}

void TfmrRelSelecionaLotes::seLoteAfterLookup() {
    const QString nome = seLote->text().trimmed();
    if (nome.isEmpty() || !PosicionaGrade(QStringLiteral("nmLote"), nome)) return;
    Grid1->setCurrentIndex(Grid1->model()->index(Query.RecNo() - 1, 0));
    btEnviarClick();
}
