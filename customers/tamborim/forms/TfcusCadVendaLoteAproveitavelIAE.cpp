/*
 * Turns the lot sale form into one that sells the carcasses of a lot's dead. PreparaTela reshapes
 * the window, and the lookup, balance and stored values are switched to the salvage queries. The
 * sale date drives the lots offered, so leaving the date field rebuilds the lookup and may empty
 * the grid. During a save, AposGravarItemVenda tests each written row and collects the failures in
 * m_mensagemPendente, and GravaDados reports them together and aborts.
 */
#include "customers/tamborim/forms/TfcusCadVendaLoteAproveitavelIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/NomesEventos.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/VendaAproveitamento.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

#include <QLabel>
#include <QTableView>

TfcusCadVendaLoteAproveitavelIAE::TfcusCadVendaLoteAproveitavelIAE(QWidget* parent) : TfmrCadVendaLoteIAE(parent) {
    setObjectName(QStringLiteral("fcusCadVendaLoteAproveitavelIAE"));
    setWindowTitle(QStringLiteral("Venda de Aproveitamento"));
    seLote->vdOnLookupError = [this](QObject*, bool& mostra) { seLoteAproveitamentoLookupError(mostra); };
}

void TfcusCadVendaLoteAproveitavelIAE::FormCreate() {
    TfmrCadVendaLoteIAE::FormCreate();
    // a stored row's quantity is what it took from the dead
    m_contaAbate = true;
    m_erroPendente = false;
    m_mensagemPendente.clear();
}

void TfcusCadVendaLoteAproveitavelIAE::PreparaTela() {
    // The kind is set before the standard preparation, which then runs with it, and again
    // afterwards in case that preparation resets it.
    m_tipoVenda = QLatin1Char(VendaAproveitamento);
    TfmrCadVendaLoteIAE::PreparaTela();
    m_tipoVenda = QLatin1Char(VendaAproveitamento);
    // no sale kind, GTA or other farm: the date and the values move up to where the kind was
    rgTipoVenda->hide();
    gbTipoVenda->hide();
    // Hiding a check box does not clear it, so it is unchecked first.
    cbGTA->SetChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cbGTA, gbGTA, stdaCarrega, daCarrega, gbRetiradaRacao, stCausa, seCausa}) w->hide();
    // The shift is the distance from the kind to the date: with the kind at y 40 and the date at y
    // 100, controls from the date down move up 60 and the window loses 60. m_subiu lets this
    // happen once, however often the form is prepared.
    const int subida = stData->y() - rgTipoVenda->y();
    if (subida > 0 && !m_subiu) {
        m_subiu = true;
        // Direct children are enough, since nested controls move with their parent.
        for (QWidget* w : stData->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w != btConfirmar && w != btCancelar && w->y() >= stData->y()) w->move(w->x(), w->y() - subida);
        // the window shrinks by the rows gone; the grid takes the room the carcass typing left
        resize(width(), height() - subida);
        EstendeGrade();
    }
    gridLote->setColumnHidden(TModeloLinhasVendaLote::Coluna(QStringLiteral("nmCausa")), true);
    // the lots are offered for their dead in the phase, wherever they stand now
    seLote->Config.vdGridFields.removeIf(
        [](const QString& linha) { return linha.section(QLatin1Char(';'), 0, 0).compare(QLatin1String("Situacao"), Qt::CaseInsensitive) == 0; });
    // With no remembered date, the next exit from the date field just records the date and asks
    // nothing.
    m_temData = false;
    m_dataLembrada = QDate();
}

void TfcusCadVendaLoteAproveitavelIAE::EstendeGrade() {
    // Before the rows have moved up, or when grid and buttons have different parents, the
    // positions below cannot be compared, so nothing is done.
    if (!m_subiu || !gridLote || !btConfirmar || btConfirmar->parentWidget() != gridLote->parentWidget()) return;
    // the load's totals just above the buttons, the grid down to them
    const int totais = btConfirmar->y() - 12 - lqtAnimais->height();
    // With the button at y 500 and a label 16 high, the totals go to y 472 and the grid ends at y
    // 468. A window that would leave the grid less than 150 high keeps its present layout.
    if (totais - 4 - gridLote->y() < 150) return;
    lqtAnimais->move(lqtAnimais->x(), totais);
    lbPesoTotal->move(lbPesoTotal->x(), totais);
    gridLote->resize(gridLote->width(), totais - 4 - gridLote->y());
}

void TfcusCadVendaLoteAproveitavelIAE::resizeEvent(QResizeEvent* e) {
    TfmrCadVendaLoteIAE::resizeEvent(e);
    EstendeGrade();
}

void TfcusCadVendaLoteAproveitavelIAE::ConfiguraPesquisaLote(bool paraInclusao) {
    // hospital lots for the hospital, or for every phase but 7 when each phase keeps its own;
    // other lots only while their last death or salvage sale is recent
    const bool especiais = cdFase == 9 || (cdFase != 7 && ContextoGranja.flHospital == QLatin1String("V"));
    QString lote;
    if (!paraInclusao) {
        // When editing, the query also receives the lot of the current row, or the stored lot when
        // no row is current.
        const int l = LinhaAtual();
        lote = l < 0 ? LoteArmazenado() : cdsGLote.Visivel(l).cdLote;
    }
    seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    mrSQLFirebird.RetornaLotesAproveitamento(seLote->Config.vdSQL, lote, QString::number(cdFase), daMovimentacao->GetData(), !especiais,
                                             especiais);
}

void TfcusCadVendaLoteAproveitavelIAE::CalculaSaldoLote() {
    // No lot chosen means a balance of 0. What the grid's rows already take is then discounted, so
    // one lot in several rows cannot count the same carcasses twice.
    const QString lote = PegaCodigoLote();
    SetSaldo(lote.isEmpty() ? 0 : int(mrSQLFirebird.RetornaSaldoLoteAproveitamento(qyGeral(), QString::number(cdFase), lote)));
    qyGeral().Close();
    DescontaQuantidadesGrid();
}

bool TfcusCadVendaLoteAproveitavelIAE::VerificaOutrasGranjas() {
    m_outrasGranjas = false;
    return false;
}

QString TfcusCadVendaLoteAproveitavelIAE::MontaNomeOperacao() { return Traduz(QStringLiteral("Venda de Aproveitamento")); }

void TfcusCadVendaLoteAproveitavelIAE::PegaValoresMovimento(TValoresMovimento& v) {
    TfmrCadVendaLoteIAE::PegaValoresMovimento(v);
    v.flTipoVenda = QString(QLatin1Char(VendaAproveitamento));
}

void TfcusCadVendaLoteAproveitavelIAE::AposGravarItemVenda() {
    // m_linhaGravando indexes all the rows, not just the visible ones, hence Todas() here.
    if (m_linhaGravando < 0 || m_linhaGravando >= int(cdsGLote.Todas().size())) return;
    const TLinhaVendaLote l = cdsGLote.Todas()[size_t(m_linhaGravando)];
    if (GravaItemVendaAproveitamentoLote(mrSQLFirebird, qyGeral(), m_chaveLog, l.Qtd, l.cdLote, QString::number(cdFase))) return;
    // every lot short of carcasses is named before the load is refused
    m_erroPendente = true;
    m_mensagemPendente += Traduz(QStringLiteral("Lote")) + QStringLiteral(": ") + l.nmLote + QStringLiteral("\r\n") +
                          SubstituiParametros(msg_eMovimentacaoNaoPermitida,
                                              {QString::number(l.Qtd), FormataData(true, daMovimentacao->GetData()),
                                               QLatin1Char('"') + Traduz(QStringLiteral("Venda de Aproveitamento")) + QLatin1Char('"')}) +
                          QStringLiteral("\r\n");
}

// The pending error is cleared before the standard save and read after it, so a message from an
// earlier attempt cannot refuse this one.
void TfcusCadVendaLoteAproveitavelIAE::GravaDados() {
    m_erroPendente = false;
    m_mensagemPendente.clear();
    TfmrCadVendaLoteIAE::GravaDados();
    if (!m_erroPendente) return;
    // The text is copied because the pending state is cleared before the message appears.
    const QString mensagem = m_mensagemPendente;
    m_erroPendente = false;
    m_mensagemPendente.clear();
    // A refused new load gives up its code, so the next attempt does not start with it.
    if (m_operacaoAbertura == QLatin1Char('I')) m_cdCargaAnimal.clear();
    ::MensagemErro(mensagem);
    // The focus goes to the likely cause: the date for a new load or a changed date, otherwise the
    // quantity.
    if ((m_operacaoAbertura == QLatin1Char('I') || daMovimentacao->GetData() != m_dataCarregada) && daMovimentacao->isEnabled())
        daMovimentacao->setFocus(Qt::OtherFocusReason);
    else if (qtAnimais->isEnabled())
        qtAnimais->setFocus(Qt::OtherFocusReason);
    // The user has already seen the message, so the save is stopped with the silent exception.
    throw EAbortSilencioso();
}

void TfcusCadVendaLoteAproveitavelIAE::ExcluiMovimento() {
    ExcluiVendaAproveitamentoLote(mrSQLFirebird, qyGeral(), Armazenado.cdMovAnimais);
    qyGeral().Close();
    AposExcluirMovimento(Armazenado.cdMovAnimais);
}

void TfcusCadVendaLoteAproveitavelIAE::daMovimentacaoExit() {
    if (saindoParaCancelar()) return;
    const QDate data = daMovimentacao->GetData();
    // The first exit only records the date. Later exits compare with it, so leaving the field
    // unchanged never touches the rows.
    if (!m_temData) {
        m_temData = true;
        m_dataLembrada = data;
    } else if (data != m_dataLembrada) {
        bool troca = true;
        if (cdsGLote.Visiveis() > 0) {
            ::MensagemAtencao(Traduz(QStringLiteral("Ao modificar a data da venda todos os lotes já incluídos nesta venda serão apagados.")));
            troca = ::MensagemConfirmacao(Traduz(QStringLiteral("Confirmar a alteração na data da venda?"))) == 6;
        }
        if (!troca) {
            // A refused change puts the remembered date back, and the lots stay.
            daMovimentacao->SetData(m_dataLembrada);
        } else {
            // the carcasses offered depend on the date: every listed lot goes
            while (cdsGLote.Visiveis() > 0) {
                // Row 0 is taken each time, because the next row moves into its place.
                PosicionaLinha(0);
                RemoveLinhaLote();
            }
            seLote->Clear();
            m_dataLembrada = data;
        }
    }
    // The lookup's SQL contains the date, so it is rebuilt on each completed exit, even when the
    // date was kept.
    ConfiguraPesquisaLote(m_operacaoAbertura == QLatin1Char('I'));
    TfmrCadVendaLoteIAE::daMovimentacaoExit();
}

void TfcusCadVendaLoteAproveitavelIAE::seLoteAproveitamentoLookupError(bool& mostraMensagem) {
    const QString nome = seLote->text().trimmed();
    const QString fase = QString::number(cdFase);
    const QString lote = nome.isEmpty() ? QString() : LoteDaFasePeloNome(mrSQLFirebird, qyGeral(), nome, fase);
    // A name that is empty or matches no lot of the phase gets the standard treatment. The
    // messages below are for lots that exist but are not offered.
    if (lote.isEmpty()) return seLotevdOnLookupError(mostraMensagem);
    mostraMensagem = false;
    const QString nomeFase = RetornaNomeFaseCodigo(fase.at(0)).trimmed();
    // A positive balance means the lot has carcasses in this phase but the date rules them out, so
    // the first message names the date. Without a balance the date does not matter and is left
    // out.
    const bool comMortos = mrSQLFirebird.RetornaSaldoLoteAproveitamento(qyGeral(), fase, lote) > 0;
    qyGeral().Close();
    if (comMortos)
        ::MensagemAtencao(Traduz(QStringLiteral("Não há mortes aproveitáveis para o lote \"%p\" na fase \"%p\" para a data da venda \"%p\".")),
                          {nome, nomeFase, FormataData(true, daMovimentacao->GetData())});
    else
        ::MensagemAtencao(Traduz(QStringLiteral("Não há mortes aproveitáveis para este o lote \"%p\" na fase \"%p\".")), {nome, nomeFase});
}
