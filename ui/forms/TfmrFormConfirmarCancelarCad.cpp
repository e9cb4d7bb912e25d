/*
 * Adds to the base entry form a query of validation parameters, key generation by range, a
 * calendar menu and a refusal of future dates. PreparaTela drives the opening: it forces creation,
 * loads the parameters and only then lets the base prepare the screen. The calendar items write
 * the session's calendar kind, and FormCreate reads it back to tick the right item.
 */
#include "ui/forms/TfmrFormConfirmarCancelarCad.h"

#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdBitBtn.h"
#include <QApplication>

#include "core/app/vdAplicacao.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CadastroProduto.h"
#include "ui/forms/MenuCalendario.h"

#include <QAction>

TfmrFormConfirmarCancelarCad::TfmrFormConfirmarCancelarCad(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    qyParam.setParent(this);  // follows SetConexao with the form's other queries
    qyParam.SetConnection(Ciclo.Conexao());
    const TMenuCalendario menu = CriaMenuCalendario(this, vdPanel1);
    PopupMenu2 = menu.menu;
    calGregoriano = menu.calGregoriano;
    calCorrido = menu.calCorrido;
    connect(calGregoriano, &QAction::triggered, this, [this] { calGregorianoClick(); });
    connect(calCorrido, &QAction::triggered, this, [this] { calCorridoClick(); });
}

void TfmrFormConfirmarCancelarCad::FormCreate() {
    TfvdFormConfirmarCancelarCad2002::FormCreate();
    m_permiteAlterar = true;
    // Rebuilds the helper from the three stored pointers in the field order of the struct;
    // swapping the last two would tick the wrong item.
    TMenuCalendario{PopupMenu2, calGregoriano, calCorrido}.MarcaTipoAtual();
}

QString TfmrFormConfirmarCancelarCad::PegaNomeTela() { return objectName(); }

void TfmrFormConfirmarCancelarCad::CarregaParametrosValidacao() {
    qyParam.SetConnection(Ciclo.Conexao());
    ::CarregaParametrosValidacao(qyParam, PegaNomeTela(), cdFase, Operacao(), PegaFaseValidacao());
}

void TfmrFormConfirmarCancelarCad::LocalizaParametroValidacao(const TLimiteLido& campo) {
    ::LocalizaParametroValidacao(qyParam, campo);
}

TfmrFormConfirmarCancelarCad* TfmrFormConfirmarCancelarCad::HabilitaAlteracao() {
    m_permiteAlterar = true;
    return this;
}

// Only operation 'A' is checked. HabilitaAlteracao is virtual and this class's version grants the
// change, so the blocking steps run only when an override leaves m_permiteAlterar false.
void TfmrFormConfirmarCancelarCad::VerificaPermiteAlterar() {
    if (Operacao() != QLatin1Char('A')) return;
    HabilitaAlteracao();
    if (m_permiteAlterar) return;
    DesabilitaPainel();
    SetMotivoBloqueio({});
    MostraBloqueio();
}

QString TfmrFormConfirmarCancelarCad::ProximoCodigo() {
    // The range lookup needs both a table and a key column, so without either one the standard
    // routine takes over.
    if (NomeTabela().isEmpty() || CampoChave().isEmpty()) return Ciclo.ProximoCodigoPadrao();  // raises its message
    const QString faixa = ProximoCodigoFaixaIntegradora(*Ciclo.Conexao(), objectName(), NomeTabela(), CampoChave());
    return faixa.isEmpty() ? Ciclo.ProximoCodigoPadrao() : faixa;
}

void TfmrFormConfirmarCancelarCad::PreparaTela() {
    // Creation has to come first: it fills in an empty objectName, which PegaNomeTela hands to the
    // parameter query.
    GaranteCriacao();
    CarregaParametrosValidacao();
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
}

void TfmrFormConfirmarCancelarCad::ValidaDataFutura(TvdDate* data) {
    if (!data) return;
    const QDate hoje = HojePrograma();
    // A null control or a date that is not in the future passes silently. Otherwise the message
    // quotes today's date, and focus moves before the throw because nothing after it runs.
    if (!DataFutura(data->GetData(), hoje)) return;
    ::MensagemErro(msg_eDataAcimaDaAtual, {FormataDataCalendario(false, hoje)});
    FocaControle(data);
    throw EAbortSilencioso();
}

void TfmrFormConfirmarCancelarCad::LimpaAlertas() {
    for (TvdStaticText* st : findChildren<TvdStaticText*>())
        if (st->isEnabled()) st->SetvdMostraAlerta(false);
}

void TfmrFormConfirmarCancelarCad::DesabilitaPainel() {
    // Direct children are enough, since Qt disables whatever is nested inside a disabled widget.
    for (QWidget* w : vdPanel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setEnabled(false);
}

void TfmrFormConfirmarCancelarCad::calGregorianoClick() {
    vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
    calGregoriano->setChecked(true);
}

void TfmrFormConfirmarCancelarCad::calCorridoClick() {
    vdAplicacao.SetTipoCalendario(QLatin1Char('S'));
    calCorrido->setChecked(true);
}

void TfmrFormConfirmarCancelarCad::eventoSaidaPeloBotaoCancelar(QObject* sender) {
    auto* pesquisa = qobject_cast<TvdSearch*>(sender);
    // Focus has already moved when the exit handler runs, so the focused widget tells where the
    // user went.
    if (pesquisa && btCancelar && QApplication::focusWidget() == btCancelar) pesquisa->Clear();
}
