/*
 * Builds and runs the entry form that takes piglets out of an origin lot and puts them in a
 * destination lot of the same phase. The constructor adds the destination, weight and age controls
 * to the inherited panel; PreparaTela then writes the lookup queries for the current operation
 * before the base fills a stored record. Choosing a destination lot refreshes its rooms, its
 * balance and the average age, and PegaValoresMovimento turns the fields into the values of the
 * movement. GravaDados and ExcluiDados let the base write first and test the destination's stock
 * afterwards, leaving by EAbortSilencioso on a refusal. Several methods share the one query
 * returned by qyGeral, so values are copied out of it before another method is called.
 */
#include "events/lots/TfmrCadTransfLoteIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/Fases.h"
#include "core/herd/LimitesValidacao.h"
#include "core/herd/TextosRebanho.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Validacao.h"
#include "data/herd/ReposicaoInterna.h"
#include "data/herd/mrCustomSQL.h"
#include "events/lots/TfmrCadCompraVendaBaseIAE.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"

#include <QLabel>
#include <cmath>

namespace {
const TLimiteLido kPesoMedioTransfLote{{QStringLiteral("fmrCadTransfLoteIAE")}, {3, 4, 5, 6}, QStringLiteral("PesoMedio")};
// kCampo is the x that separates labels, which start to its left, from fields, which start at it
// or beyond. The constructor tells the two apart by that limit when it widens the label column by
// kAlargaRotulo, so a control created at another x changes the group it falls in.
constexpr int kCampo = 150, kAlturaPainel = 27, kAlargaRotulo = 20;
}  // namespace

// The average is the total weight over the quantity, rounded to two decimals: 250.5 kg over 12
// animals gives 20.875, shown as 20.88. The label is cleared before anything else, so a zero
// weight, a zero quantity or a limit check that throws leaves it empty instead of showing the
// previous average. The early return also keeps the division away from a zero quantity.
void ValidaPesoMedioTransferencia(TfmrCadMovimentacaoBaseIAE& f, TvdMoney* peso, TvdStaticText* stPeso, QLabel* lbPeso) {
    lbPeso->clear();
    const double total = peso->GetValor();
    const qint64 quantidade = f.qtAnimais->GetValorInteiro();
    if (total <= 0 || quantidade <= 0) return;
    const double media = std::round(total / double(quantidade) * 100.0) / 100.0;
    // Limits are compared only when a parameter row was found; without one the average is still
    // shown, just not checked.
    if (f.PosicionaParametro(kPesoMedioTransfLote))
        ValidaLimitesEdicao(LimitesDoRegistro(f.qyParam), peso, stPeso, media, Traduz(QStringLiteral("Peso médio dos leitões")),
                            QStringLiteral("Kg"), 2);
    lbPeso->setText(TfmrCadCompraVendaBaseIAE::TextoPesoMedio(media));
}

TfmrCadTransfLoteIAE::TfmrCadTransfLoteIAE(QWidget* parent) : TfmrCadMovimentacaoBaseIAE(parent) {
    setObjectName(QStringLiteral("fmrCadTransfLoteIAE"));
    setWindowTitle(QStringLiteral("Transferência entre Lotes"));
    QWidget* p = vdPanel1;
    stLote->setText(QStringLiteral("Lote de ori&gem"));
    seLote->setToolTip(QStringLiteral("Informe o lote de origem"));
    stLocalizacao->setText(QStringLiteral("Localização origem"));
    stData->setText(QStringLiteral("&Data da transferência"));
    // The handler reaches this class's method, which starts by running the base's own. Pointing it
    // straight at the base would leave the average age field out of date when the origin changes.
    seLote->vdAfterLookup = [this](QObject*) { seLotevdAfterLookup(); };

    seLote2 = CriaControle<TvdSearch>(p, "seLote2", 220);
    seLote2->setToolTip(QStringLiteral("Informe o lote de destino"));
    stLote2 = AdicionaLinha("stLote2", QStringLiteral("Lote de des&tino"), seLote2);
    stLote2->SetvdRequiredField(true);
    seLote2->vdAfterLookup = [this](QObject*) { seLote2vdAfterLookup(); };
    lbSaldoDestino = new QLabel(p);
    lbSaldoDestino->setObjectName(QStringLiteral("lbSaldoDestino"));
    lbSaldoDestino->resize(150, 16);

    pnLocalizacaoLote2 = new TvdPanel(p);
    pnLocalizacaoLote2->setObjectName(QStringLiteral("pnLocalizacaoLote2"));
    // The panel starts two pixels above the next row and its controls sit at y 2 inside it, so
    // they fall on the row grid: with stLote2 at y 100 the panel is at 125 and its field at 127,
    // one 27 pixel row below.
    pnLocalizacaoLote2->setGeometry(0, stLote2->y() + kAlturaPainel - 2, 400, kAlturaPainel);
    seSalaLote2 = CriaControle<TvdSearch>(pnLocalizacaoLote2, "seSalaLote2", 220);
    seSalaLote2->move(kCampo, 2);  // widened with the other fields below
    stSalaLote2 = new TvdStaticText(QStringLiteral("Localização destino"), pnLocalizacaoLote2);
    stSalaLote2->setObjectName(QStringLiteral("stSalaLote2"));
    stSalaLote2->setGeometry(20, 2, 125, 21);
    stSalaLote2->SetFocusControl(seSalaLote2);
    seSalaLote2->vdAfterLookup = [this](QObject*) { seSalaLote2vdAfterLookup(); };
    pnLocalizacaoLote2->hide();

    Peso = CriaNumero(p, "Peso", 2, 100, 12);
    Peso->SetvdSufix(QStringLiteral("kg"));
    Peso->setToolTip(QStringLiteral("Informe o peso total dos animais"));
    stPeso = AdicionaLinha("stPeso", QStringLiteral("&Peso total"), Peso);
    Peso->OnExit = [this](QObject*) { PesoExit(); };
    lbPeso = new QLabel(p);
    lbPeso->setObjectName(QStringLiteral("lbPeso"));
    lbPeso->resize(170, 16);

    IdadeMedia = CriaNumero(p, "IdadeMedia", 0, 70, 4);
    IdadeMedia->SetvdSufix(QStringLiteral("dias"));
    stIdadeMedia = AdicionaLinha("stIdadeMedia", QStringLiteral("Idade média"), IdadeMedia);

    // "Data da transferência" needs a wider label column than the base gives
    const auto alarga = [](QWidget* pai) {
        // Only direct children are visited, because positions are relative to the parent: a field
        // inside a room panel belongs to that panel's own pass and would otherwise be moved twice.
        // Labels left of kCampo grow by 20, whatever starts at kCampo or beyond moves by 20 (150
        // becomes 170), and a panel starting at the left grows so that its shifted contents still
        // fit.
        for (QWidget* w : pai->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<TvdStaticText*>(w) && w->x() < kCampo)
                w->resize(w->width() + kAlargaRotulo, w->height());
            else if (w->x() >= kCampo)
                w->move(w->x() + kAlargaRotulo, w->y());
            else if (qobject_cast<TvdPanel*>(w))
                w->resize(w->width() + kAlargaRotulo, w->height());
        }
    };
    alarga(p);
    alarga(pnLocalizacaoLote);
    alarga(pnLocalizacaoLote2);
    resize(width() + kAlargaRotulo, height());
}

void TfmrCadTransfLoteIAE::FormCreate() {
    TfmrCadMovimentacaoBaseIAE::FormCreate();
    lbPeso->clear();
}

void TfmrCadTransfLoteIAE::FormShow() {
    TfmrCadMovimentacaoBaseIAE::FormShow();
    // Taken from where the weight row stands now, since PreparaTela may have pushed it down by one
    // row to make place for the destination room.
    lbPeso->move(Peso->x() + Peso->width() + 30, stPeso->y() + 4);
}

// The form's height changes by 30 only on a real switch. The first test makes repeated calls
// harmless; without it each lookup of an origin lot would grow or shrink the window again. It
// reads isHidden because isVisible also answers false for a field whose form is not on screen yet.
void TfmrCadTransfLoteIAE::mostraIdadeMedia(bool visivel) {
    if (visivel == !IdadeMedia->isHidden()) return;
    stIdadeMedia->setVisible(visivel);
    IdadeMedia->setVisible(visivel);
    resize(width(), height() + (visivel ? 30 : -30));
}

// The room list depends on the destination lot, so this has to run again whenever that lot changes
// and before a room code is looked up.
void TfmrCadTransfLoteIAE::configuraSalasDestino() {
    mrSQLFirebird.RetornaSalasSaldo(seSalaLote2->Config.vdSQL, faseTexto(), PegaCodigoLoteDestino(), vdAplicacao.GetEmpresa(), false);
}

void TfmrCadTransfLoteIAE::PreparaTela() {
    GaranteCriacao();
    AjustaFaseMaternidade();
    // The age field starts hidden and comes back from seLotevdAfterLookup when the origin turns
    // out to be a hospital lot. It goes before the base call below, which may already run that
    // handler for a stored record.
    mostraIdadeMedia(false);
    const bool hospital = cdFase > 2;
    const QString fase = faseTexto();
    TvdConnection* conexao = Ciclo.Conexao();
    seLote2->SetvdConnection(conexao);
    seSalaLote2->SetvdConnection(conexao);
    seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    QStringList destino;
    // A new transfer lists lots by situation, and the destination accepts one more than the
    // origin: in phase 3 the origin gets "3,H" and the destination "3,A,H". For a stored movement
    // the origin query is tied to the stored lot and both lists drop the situation filter, so lots
    // that have moved on since can still be found.
    if (Operacao() == QLatin1Char('I')) {
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, fase, fase + QStringLiteral(",H"), fase, hospital, 0);
        mrSQLFirebird.RetornaDataNascimentoLote(destino, {}, fase, fase + QStringLiteral(",A,H"), fase, hospital, 0);
        // A room means nothing before its lot is known; seLote2vdAfterLookup enables the field
        // again.
        stSalaLote2->setEnabled(false);
        seSalaLote2->setEnabled(false);
    } else {
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, LoteArmazenado(), fase, {}, {}, hospital, 0);
        // transfers keep no related code: every lot of the farm filter
        mrSQLFirebird.RetornaDataNascimentoLote(destino, {}, fase, {}, {}, hospital, 0);
    }
    TipoMovimento = QLatin1Char('L');
    NomeOperacao = Traduz(QStringLiteral("Transferência entre Lotes"));
    // the destination lookups are ready before the base fills a stored record
    TPresetPesquisa lote;
    ConfiguraPesquisaLote(lote);
    AplicaPresetPesquisa(seLote2, lote);
    // Written after the preset is applied, so that the query built above is the one left in the
    // lookup. The same holds for the key name on the next line.
    seLote2->Config.vdSQL = destino;
    seLote2->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    const bool salas = TipoGranjaAL();
    pnLocalizacaoLote2->setVisible(salas);
    if (salas) {
        TPresetPesquisa sala;
        ConfiguraPesquisaSalaSaldo(sala, RetornaNomeFase(cdFase), false);
        AplicaPresetPesquisa(seSalaLote2, sala);
        configuraSalasDestino();
    }
    TfmrCadMovimentacaoBaseIAE::PreparaTela();
    seLote2->PosicionaBotoes();
    if (salas) {
        seSalaLote2->PosicionaBotoes();
        // The rows are shifted once in the life of the form. A second PreparaTela without this
        // flag would push everything down another 27 pixels and grow the window again.
        if (!m_salasDestinoConfiguradas) {
            m_salasDestinoConfiguradas = true;
            // the destination room panel opens under the destination lot
            const int topo = stLote2->y() + kAlturaPainel - 2;
            // Everything lower than the destination lot's row goes down by one row. The margin of
            // 5 spares controls of that same row that sit slightly lower, such as the balance
            // label at 3 pixels, and the two room panels are left out because the destination
            // panel is placed by its own move below.
            for (QWidget* w : vdPanel1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (w != pnLocalizacaoLote2 && w != pnLocalizacaoLote && w->y() > stLote2->y() + 5)
                    w->move(w->x(), w->y() + kAlturaPainel);
            pnLocalizacaoLote2->move(0, topo);
            resize(width(), height() + kAlturaPainel);
        }
    } else {
        AjustaTelaSemLocalizacao();
    }
    // Comes last because the balance labels are placed from the final positions of the rows and
    // from whether the room panel is hidden.
    PosicionaSaldo();
}

void TfmrCadTransfLoteIAE::AjustaTelaSemLocalizacao() { pnLocalizacaoLote2->hide(); }

// With rooms the destination balance stands to the right of the room field; adding the panel's x
// and y turns that field's coordinates into those of the outer panel, where the label lives.
// Without rooms it lines up with the origin's balance, on the destination lot's row.
void TfmrCadTransfLoteIAE::PosicionaSaldo() {
    TfmrCadMovimentacaoBaseIAE::PosicionaSaldo();
    if (!lbSaldoDestino) return;
    if (!pnLocalizacaoLote2->isHidden())
        lbSaldoDestino->move(pnLocalizacaoLote2->x() + seSalaLote2->x() + seSalaLote2->width() + 55, pnLocalizacaoLote2->y() + 5);
    else
        lbSaldoDestino->move(lbSaldo->x(), stLote2->y() + 3);
}

QString TfmrCadTransfLoteIAE::PegaCodigoLoteDestino() { return CodigoEscolhido(seLote2, "cdLote"); }

// A hidden room panel answers empty, so a code left over in the field cannot reach the saved
// movement.
QString TfmrCadTransfLoteIAE::PegaCodigoSalaDestino() {
    if (pnLocalizacaoLote2->isHidden()) return {};
    return CodigoEscolhido(seSalaLote2, "cdSala");
}

// The order matters: the base settles the origin lot first, the hospital test then shows or hides
// the age field, and CalculaIdadeMedia reads that visibility to decide whether there is an age to
// compute.
void TfmrCadTransfLoteIAE::seLotevdAfterLookup() {
    TfmrCadMovimentacaoBaseIAE::seLotevdAfterLookup();
    mostraIdadeMedia(TemLote() && EhLoteHospital(PegaCodigoLote()));
    CalculaIdadeMedia();
}

// Three outcomes: no lot empties and locks the room and zeroes the balance; a lot on a form with
// rooms reloads the room list and leaves the balance to the room's handler; a lot without rooms
// reads the balance of the whole lot in the phase. Each of them ends by recomputing the average
// age.
void TfmrCadTransfLoteIAE::seLote2vdAfterLookup() {
    const QString destino = PegaCodigoLoteDestino();
    if (destino.isEmpty()) {
        SaldoDestino = 0;
        lbSaldoDestino->clear();
        seSalaLote2->Clear();
        stSalaLote2->setEnabled(false);
        seSalaLote2->setEnabled(false);
        CalculaIdadeMedia();
        return;
    }
    if (!pnLocalizacaoLote2->isHidden()) {
        // The room and balance shown belong to the previous lot and must go before the new room
        // list is loaded.
        seSalaLote2->Clear();
        SaldoDestino = 0;
        lbSaldoDestino->clear();
        configuraSalasDestino();
        TvdQuery& q = qyGeral();
        q.Close();
        q.SQL() = seSalaLote2->Config.vdSQL;
        q.Open();
        // A lot with a single room has it chosen at once; with none or several the user decides.
        // The code is copied and the query closed first because choosing the room runs
        // seSalaLote2vdAfterLookup, which uses the same shared query.
        const QString unica = q.RecordCount() == 1 ? q.FieldByName(QStringLiteral("cdSala")).AsString().trimmed() : QString();
        q.Close();
        if (!unica.isEmpty()) seSalaLote2->PesquisaCodigo(unica);
        const bool hospital = destino.toLongLong() == LoteHospitalDaGranja(vdAplicacao.GetEmpresa().toLongLong());
        // For the farm's hospital lot the room stays locked, with whatever the single-room choice
        // above filled in.
        stSalaLote2->setEnabled(!hospital);
        seSalaLote2->setEnabled(!hospital);
        // Focus moves only on a form already on screen, so filling a stored record beforehand does
        // not pull it here.
        if (!hospital && isVisible()) seSalaLote2->setFocus(Qt::OtherFocusReason);
    } else {
        SaldoDestino = int(mrSQLFirebird.RetornaSaldoLoteSala(qyGeral(), faseTexto(), destino));
        qyGeral().Close();
        lbSaldoDestino->setText(FormataQuantidadeLeitoes(SaldoDestino));
    }
    CalculaIdadeMedia();
}

// Reads the balance of one room of the destination lot. When either code is missing it returns
// without touching the label, since the lot's handler has already cleared it.
void TfmrCadTransfLoteIAE::seSalaLote2vdAfterLookup() {
    const QString destino = PegaCodigoLoteDestino(), sala = PegaCodigoSalaDestino();
    if (destino.isEmpty() || sala.isEmpty()) return;
    SaldoDestino = int(mrSQLFirebird.RetornaSaldoLoteSala(qyGeral(), faseTexto(), destino, sala));
    qyGeral().Close();
    lbSaldoDestino->setText(FormataQuantidadeLeitoes(SaldoDestino));
}

// The age is worked out only for a new movement with the field showing and both lots chosen; in
// the other cases it is set to 0. PreencheCampos counts on this and writes the stored age after
// looking up the destination, not before.
void TfmrCadTransfLoteIAE::CalculaIdadeMedia() {
    int idade = 0;
    if (Operacao() == QLatin1Char('I') && !IdadeMedia->isHidden() && TemLote() && !PegaCodigoLoteDestino().isEmpty()) {
        idade = mrSQLFirebird.RetornaIdadeEntradaLote(qyGeral(), PegaCodigoLoteDestino(), faseTexto());
        qyGeral().Close();
    }
    IdadeMedia->SetValor(idade);
}

void TfmrCadTransfLoteIAE::qtAnimaisExit() {
    // with rooms the balance is known once the origin room is chosen
    if (pnLocalizacaoLote->isHidden() || !seSalaLote->text().trimmed().isEmpty()) TfmrCadMovimentacaoBaseIAE::qtAnimaisExit();
}

void TfmrCadTransfLoteIAE::PesoExit() {
    if (saindoParaCancelar()) return;
    ValidaPesoMedioTransferencia(*this, Peso, stPeso, lbPeso);
}

void TfmrCadTransfLoteIAE::PegaValoresMovimento(TValoresMovimento& v) {
    TfmrCadMovimentacaoBaseIAE::PegaValoresMovimento(v);
    if (v.dtMovimentacao.isValid()) {
        if (!IdadeMedia->isHidden()) {
            // The birth date is the transfer date less the typed age: 30 March with 25 days gives
            // 5 March. When the age field is hidden the lot's own average birth date is used
            // instead.
            v.dtNascimento = v.dtMovimentacao.addDays(-IdadeMedia->GetValorInteiro());
        } else if (TemLote()) {
            v.dtNascimento = mrSQLFirebird.RetornaDataNascimentoMediaLote(qyGeral(), v.cdEmpresa, v.cdLote, v.cdFase, v.dtMovimentacao);
            qyGeral().Close();
        }
    }
    // Empty weight, destination and room are not copied, so the values the base prepared for them
    // stay in v.
    if (Peso->GetValor() > 0) v.Peso = Peso->GetValor();
    const QString destino = PegaCodigoLoteDestino();
    if (!destino.isEmpty()) v.cdLote2 = destino;
    const QString sala = PegaCodigoSalaDestino();
    if (!sala.isEmpty()) v.cdSalaLote2 = sala;
}

// Runs after the base's checks. Two empty lots are not reported as equal, because the comparison
// asks for an origin code first.
void TfmrCadTransfLoteIAE::ValidaCamposObrigatorios() {
    TfmrCadMovimentacaoBaseIAE::ValidaCamposObrigatorios();
    const QString origem = PegaCodigoLote(), destino = PegaCodigoLoteDestino();
    if (!origem.isEmpty() && origem == destino) {
        ::MensagemErro(Traduz(QStringLiteral("O lote de destino não pode ser igual ao lote de origem.")));
        if (seLote2->isEnabled()) seLote2->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    }
    const QDate data = daMovimentacao->GetData();
    // Refuses a date later than the day the lot left the phase. The comparison is strict: a lot
    // that left on the 10th accepts a transfer on the 10th and refuses one on the 11th. A lot with
    // no exit date on record passes.
    const auto foraDoPeriodo = [&](const QString& lote, const QString& nome) {
        const QDate saida = ReposicaoInterna::SaidaHistoricoLote(qyGeral(), lote, faseTexto());
        if (!saida.isValid() || !data.isValid() || !(saida < data)) return;
        ::MensagemErro(Traduz(QStringLiteral("A data informada está fora do período em que o lote \"%p\" esteve na fase.")), {nome});
        if (daMovimentacao->isEnabled()) daMovimentacao->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    };
    foraDoPeriodo(origem, PegaNomeLote());
    foraDoPeriodo(destino, CodigoEscolhido(seLote2, "nmLote"));
}

// Has to be called after the movement is written or deleted, as it asks whether the stock that
// results still holds. A deletion takes the destination from the stored record, the other
// operations from the field; with no destination there is nothing to test.
bool TfmrCadTransfLoteIAE::destinoValido() {
    const QString destino = Operacao() == QLatin1Char('E') ? Armazenado.cdLote2 : PegaCodigoLoteDestino();
    if (destino.isEmpty()) return true;
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT flSituacao2 FROM emrLote WHERE cdLote = ") + TmrCustomSQL::CodigoSQL(destino)};
    q.Open();
    // Tells the stock check whether the lot's second situation is the phase of this form.
    const bool segunda = !q.IsEmpty() && q.Fields(0).AsString().trimmed() == faseTexto();
    q.Close();
    QString sala = PegaCodigoSalaDestino();
    if (Operacao() == QLatin1Char('E')) {
        q.SQL() = QStringList{QStringLiteral("SELECT cdSalaLote2 FROM emrMovAnimais WHERE cdMovAnimais = ") +
                              TmrCustomSQL::CodigoSQL(Armazenado.cdMovAnimais)};
        q.Open();
        sala = q.IsEmpty() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
        q.Close();
    }
    const bool ok = mrSQLFirebird.VerificaEstoqueLote(q, destino, faseTexto(), sala, segunda);
    q.Close();
    return ok;
}

void TfmrCadTransfLoteIAE::GravaDados() {
    // The base writes first because the stock check reads the result. A refusal shows its message
    // and throws instead of returning, so the caller cannot take the save as finished.
    TfmrCadMovimentacaoBaseIAE::GravaDados();
    if (destinoValido()) return;
    ::MensagemErro(SubstituiParametros(msg_eMovimentacaoNaoPermitida,
                                     {QString::number(qtAnimais->GetValorInteiro()), FormataData(true, daMovimentacao->GetData()),
                                      QLatin1Char('"') + NomeOperacao + QLatin1Char('"')}));
    throw EAbortSilencioso();
}

void TfmrCadTransfLoteIAE::ExcluiDados() {
    // The destination may have used the animals already; that shows only once the movement is
    // gone, so the test follows the base's deletion.
    TfmrCadMovimentacaoBaseIAE::ExcluiDados();
    if (destinoValido()) return;
    MensagemLeitoesUsados(true, Armazenado.dtMovimentacao, CodigoEscolhido(seLote2, "nmLote"));
    throw EAbortSilencioso();
}

void TfmrCadTransfLoteIAE::AposIncluirMovimento(const QString& codigo) {
    // the hub lists transfers by their exit row
    PosicionaNaSaida(codigo);
}

// Completes what the base loaded with the weight, birth date and destination room of the same
// movement. The three values are copied and the query closed before the lookups, whose handlers
// run on the same query.
void TfmrCadTransfLoteIAE::PreencheCampos() {
    TfmrCadMovimentacaoBaseIAE::PreencheCampos();
    if (Armazenado.cdMovAnimais.isEmpty()) return;
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT Peso, dtNascimento, cdSalaLote2 FROM emrMovAnimais WHERE cdMovAnimais = ") +
                          TmrCustomSQL::CodigoSQL(Armazenado.cdMovAnimais)};
    q.Open();
    if (q.IsEmpty()) return;
    const double peso = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
    const QDate nascimento = q.Fields(1).IsNull() ? QDate() : q.Fields(1).AsDate();
    const QString sala2 = q.Fields(2).IsNull() ? QString() : q.Fields(2).AsString().trimmed();
    q.Close();
    if (peso > 0) Peso->SetValor(peso);
    // The lot goes before the room: its handler clears the room field and rebuilds the room list,
    // so the stored room would be lost in the opposite order. Both fields are then locked, leaving
    // a stored transfer with its destination.
    if (!Armazenado.cdLote2.isEmpty()) seLote2->PesquisaCodigo(Armazenado.cdLote2);
    seLote2->setEnabled(false);
    // The reverse of the saving rule: 5 March to 30 March gives back 25 days. It stands after the
    // destination lookup, which resets the age to 0 outside an insertion.
    if (!IdadeMedia->isHidden() && nascimento.isValid()) IdadeMedia->SetValor(nascimento.daysTo(Armazenado.dtMovimentacao));
    if (!sala2.isEmpty() && !pnLocalizacaoLote2->isHidden()) seSalaLote2->PesquisaCodigo(sala2);
    seSalaLote2->setEnabled(false);
}

void TfmrCadTransfLoteIAE::LimpaCampos() {
    TfmrCadMovimentacaoBaseIAE::LimpaCampos();
    SaldoDestino = 0;
    lbSaldoDestino->clear();
    seLote2->Clear();
    seSalaLote2->Clear();
    Peso->Clear();
    lbPeso->clear();
}
