/*
 * Builds and runs the form that changes the room of a lot's animals while the lot stays the same.
 * The inherited fields give the lot and the origin room, and the constructor adds the destination
 * room and the weight. Choosing the lot reloads the destination rooms, and choosing the origin
 * room proposes the quantity. On saving, the movement carries the same lot on both sides, and the
 * stock of the destination room is tested after the base has written or deleted. PreencheCampos
 * keeps the stored destination room in m_salaDestinoArmazenada, which ExcluiDados needs later.
 */
#include "events/lots/TfmrCadTransfSalaIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/Fases.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Validacao.h"
#include "data/herd/mrCustomSQL.h"
#include "events/lots/TfmrCadTransfLoteIAE.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QLabel>

namespace {
constexpr int kCampo = 150, kAlturaPainel = 27;
}  // namespace

TfmrCadTransfSalaIAE::TfmrCadTransfSalaIAE(QWidget* parent) : TfmrCadMovimentacaoBaseIAE(parent) {
    setObjectName(QStringLiteral("fmrCadTransfSalaIAE"));
    setWindowTitle(QStringLiteral("Alteração de Localização"));
    QWidget* p = vdPanel1;
    stLocalizacao->setText(QStringLiteral("Localização origem"));
    seLote->vdAfterLookup = [this](QObject*) { seLotevdAfterLookup(); };
    seSalaLote->vdAfterLookup = [this](QObject*) { seSalaLotevdAfterLookup(); };

    Peso = CriaNumero(p, "Peso", 2, 100, 12);
    Peso->SetvdSufix(QStringLiteral("kg"));
    Peso->setToolTip(QStringLiteral("Informe o peso total dos animais"));
    stPeso = AdicionaLinha("stPeso", QStringLiteral("&Peso total"), Peso);
    Peso->OnExit = [this](QObject*) { PesoExit(); };
    lbPeso = new QLabel(p);
    lbPeso->setObjectName(QStringLiteral("lbPeso"));
    lbPeso->resize(170, 16);

    // the destination room takes the weight's row, the weight goes one row down
    pnLocalizacaoLote2 = new TvdPanel(p);
    pnLocalizacaoLote2->setObjectName(QStringLiteral("pnLocalizacaoLote2"));
    // Read while stPeso is still on its original row, which is the row the panel takes. The moves
    // at the end of the constructor push the weight down, so this line cannot go after them.
    pnLocalizacaoLote2->setGeometry(0, stPeso->y() - 2, 400, kAlturaPainel);
    seSalaLote2 = CriaControle<TvdSearch>(pnLocalizacaoLote2, "seSalaLote2", 220);
    seSalaLote2->move(kCampo, 2);
    seSalaLote2->setToolTip(QStringLiteral("Informe a localização"));
    stSalaLote2 = new TvdStaticText(QStringLiteral("Localização destino"), pnLocalizacaoLote2);
    stSalaLote2->setObjectName(QStringLiteral("stSalaLote2"));
    stSalaLote2->setGeometry(20, 2, 125, 21);
    stSalaLote2->SetFocusControl(seSalaLote2);
    stSalaLote2->SetvdRequiredField(true);
    stPeso->move(stPeso->x(), stPeso->y() + kAlturaPainel);
    Peso->move(Peso->x(), Peso->y() + kAlturaPainel);
    resize(width(), height() + kAlturaPainel);
}

void TfmrCadTransfSalaIAE::FormShow() {
    TfmrCadMovimentacaoBaseIAE::FormShow();
    lbPeso->clear();
    lbPeso->move(Peso->x() + Peso->width() + 30, stPeso->y() + 4);
}

// The rooms are listed for the chosen lot, or with an empty code while there is none. It is called
// again when the lot changes and when a stored record is filled.
void TfmrCadTransfSalaIAE::configuraSalasDestino() {
    const QString lote = TemLote() ? PegaCodigoLote() : QString();
    mrSQLFirebird.RetornaSalasSaldo(seSalaLote2->Config.vdSQL, faseTexto(), lote, vdAplicacao.GetEmpresa(), false);
}

void TfmrCadTransfSalaIAE::PreparaTela() {
    GaranteCriacao();
    AjustaFaseMaternidade();
    TipoMovimento = QLatin1Char('S');
    NomeOperacao = Traduz(QStringLiteral("Alteração de Localização"));
    const QString fase = faseTexto();
    // Phase 0 looks for lots in situation "2"; in the other phases the situation is the phase's
    // own number, so phase 3 looks for "3".
    const QString situacao = cdFase == 0 ? QStringLiteral("2") : fase;
    seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    if (Operacao() == QLatin1Char('I'))
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, fase, situacao, situacao, false, 0);
    else
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, LoteArmazenado(), fase, {}, {}, false, 0);
    // the destination room is ready before the base fills a stored record
    seSalaLote2->SetvdConnection(Ciclo.Conexao());
    TPresetPesquisa sala;
    ConfiguraPesquisaSalaSaldo(sala, RetornaNomeFase(cdFase), false);
    AplicaPresetPesquisa(seSalaLote2, sala);
    configuraSalasDestino();
    pnLocalizacaoLote2->setVisible(TipoGranjaAL());
    // The base may fill a stored record in this call, so the destination lookup has its
    // connection, preset and room query before it.
    TfmrCadMovimentacaoBaseIAE::PreparaTela();
    seSalaLote2->PosicionaBotoes();
}

QString TfmrCadTransfSalaIAE::PegaCodigoSalaDestino() { return CodigoEscolhido(seSalaLote2, "cdSala"); }

// Without a lot the quantity goes back to 0, so a number proposed for the previous lot does not
// stay on the form.
void TfmrCadTransfSalaIAE::seLotevdAfterLookup() {
    TfmrCadMovimentacaoBaseIAE::seLotevdAfterLookup();
    if (TemLote())
        configuraSalasDestino();
    else
        qtAnimais->SetValor(0);
}

// Proposes the balance of the chosen origin room as the quantity. This is for insertion only: on a
// stored movement it would write the balance over the saved quantity. Looking up the room again
// replaces a quantity typed by hand.
void TfmrCadTransfSalaIAE::seSalaLotevdAfterLookup() {
    TfmrCadMovimentacaoBaseIAE::seSalaLotevdAfterLookup();
    if (Operacao() != QLatin1Char('I')) return;
    const bool escolhidos = TemLote() && !seSalaLote->text().trimmed().isEmpty();
    if (!escolhidos) {
        qtAnimais->SetValor(0);
        return;
    }
    // the whole room moves unless this is the last phase, where lots leave by sale
    if (cdFase != ContextoGranja.UltimaFaseLote() && PegaCodigoLote().toLongLong() > 0) qtAnimais->SetValor(GetSaldo());
}

void TfmrCadTransfSalaIAE::PesoExit() {
    if (saindoParaCancelar()) return;
    ValidaPesoMedioTransferencia(*this, Peso, stPeso, lbPeso);
}

void TfmrCadTransfSalaIAE::PegaValoresMovimento(TValoresMovimento& v) {
    TfmrCadMovimentacaoBaseIAE::PegaValoresMovimento(v);
    if (TemLote() && v.dtMovimentacao.isValid()) {
        // The animals keep the average age of their lot: the birth date comes from the lot on the
        // day of the movement, and needs both a lot and a valid date.
        v.dtNascimento = mrSQLFirebird.RetornaDataNascimentoMediaLote(qyGeral(), v.cdEmpresa, v.cdLote, v.cdFase, v.dtMovimentacao);
        qyGeral().Close();
    }
    if (Peso->GetValor() > 0) v.Peso = Peso->GetValor();
    // The lot does not change, so it stands on both sides of the movement; only the rooms differ.
    // The related code is written as an explicit NULL.
    v.cdLote2 = v.cdLote;
    v.cdRelacionado = QStringLiteral("NULL");
    const QString sala = PegaCodigoSalaDestino();
    if (!sala.isEmpty()) v.cdSalaLote2 = sala;
}

void TfmrCadTransfSalaIAE::btConfirmarClick() {
    // The comparison is on the displayed texts, so two empty rooms count as equal and are refused
    // as well. It stands before the base's confirm, so nothing has been validated or written when
    // it returns.
    if (seSalaLote->text().trimmed() == seSalaLote2->text().trimmed()) {
        ::MensagemErro(Traduz(QStringLiteral("A localização de destino, deve ser diferente da localização atual do lote.")));
        return;
    }
    TfmrCadMovimentacaoBaseIAE::btConfirmarClick();
}

// Called after the write or the deletion, to see whether the room's stock still holds. An
// insertion takes the lot from the field; an alteration or a deletion takes the stored one. The
// room comes from the caller because saving tests the chosen room and deleting tests the stored
// one.
bool TfmrCadTransfSalaIAE::destinoValido(const QString& sala) {
    const QString lote = Operacao() == QLatin1Char('I') ? PegaCodigoLote() : Armazenado.cdLote;
    if (lote.isEmpty()) return true;
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT flSituacao2 FROM emrLote WHERE cdLote = ") + TmrCustomSQL::CodigoSQL(lote)};
    q.Open();
    const bool segunda = !q.IsEmpty() && q.Fields(0).AsString().trimmed() == faseTexto();
    q.Close();
    const bool ok = mrSQLFirebird.VerificaEstoqueLote(q, lote, faseTexto(), sala, segunda);
    q.Close();
    return ok;
}

void TfmrCadTransfSalaIAE::GravaDados() {
    TfmrCadMovimentacaoBaseIAE::GravaDados();
    if (destinoValido(PegaCodigoSalaDestino())) return;
    // An alteration is reported with the date the movement was stored with, not the one just
    // typed.
    const QDate data = Operacao() == QLatin1Char('A') ? Armazenado.dtMovimentacao : daMovimentacao->GetData();
    MensagemLeitoesUsados(false, data, PegaNomeLote());
    // If the date was changed, focus goes to it, or to the quantity when the date is locked. The
    // exception that follows stops the save in either case.
    if (Operacao() == QLatin1Char('A') && daMovimentacao->GetData() != Armazenado.dtMovimentacao) {
        if (daMovimentacao->isEnabled())
            daMovimentacao->setFocus(Qt::OtherFocusReason);
        else if (qtAnimais->isEnabled())
            qtAnimais->setFocus(Qt::OtherFocusReason);
    }
    throw EAbortSilencioso();
}

void TfmrCadTransfSalaIAE::ExcluiDados() {
    TfmrCadMovimentacaoBaseIAE::ExcluiDados();
    // Uses the room remembered by PreencheCampos, so that method must have loaded the record
    // before the deletion.
    if (destinoValido(m_salaDestinoArmazenada)) return;
    MensagemLeitoesUsados(true, Armazenado.dtMovimentacao, PegaNomeLote());
    throw EAbortSilencioso();
}

void TfmrCadTransfSalaIAE::AposIncluirMovimento(const QString& codigo) {
    // the hub lists room changes by their exit row
    PosicionaNaSaida(codigo);
}

void TfmrCadTransfSalaIAE::PreencheCampos() {
    const QString chave = PegaValorChave();
    if (!chave.isEmpty()) {
        // the stored lot alone, whatever its situation now
        seLote->Config.vdSQL.clear();
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, LoteArmazenado(), faseTexto(), {}, {}, false, 0);
    }
    TfmrCadMovimentacaoBaseIAE::PreencheCampos();
    if (Armazenado.cdMovAnimais.isEmpty()) return;
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT Peso, cdSalaLote2 FROM emrMovAnimais WHERE cdMovAnimais = ") +
                          TmrCustomSQL::CodigoSQL(Armazenado.cdMovAnimais)};
    q.Open();
    if (q.IsEmpty()) return;
    const double peso = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
    // Kept in a member for ExcluiDados. The query is closed right after because the lookups below
    // may use it again.
    m_salaDestinoArmazenada = q.Fields(1).IsNull() ? QString() : q.Fields(1).AsString().trimmed();
    q.Close();
    if (peso > 0) Peso->SetValor(peso);
    // The lot is known only now, so the room list is rebuilt before the stored room is searched in
    // it. Filled first, the lookup would search the list made for the earlier state of the form.
    configuraSalasDestino();
    if (!m_salaDestinoArmazenada.isEmpty()) seSalaLote2->PesquisaCodigo(m_salaDestinoArmazenada);
    // The destination room of a stored movement cannot be changed here; the weight stays open.
    seSalaLote2->setEnabled(false);
}

void TfmrCadTransfSalaIAE::LimpaCampos() {
    TfmrCadMovimentacaoBaseIAE::LimpaCampos();
    seSalaLote2->Clear();
    Peso->Clear();
    lbPeso->clear();
}
