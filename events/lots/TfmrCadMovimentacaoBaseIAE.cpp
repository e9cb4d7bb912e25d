/*
 * Builds and drives the entry form shared by the animal movements of a lot, which are stored in
 * emrMovAnimais. The constructor lays out the controls, PreparaTela binds the searches and
 * PreencheCampos copies a stored row into Armazenado, the reference for later comparisons. Looking
 * up a lot or room refreshes m_saldo, which the exit and confirmation checks compare with the
 * typed quantity. GravaDados writes the row first, then checks the lot's stock and finally calls
 * the hook for inclusion or alteration. A refusal shows a message and throws EAbortSilencioso. The
 * query from qyGeral() is shared by almost every step, so each one closes it before another uses
 * it.
 */
#include "events/lots/TfmrCadMovimentacaoBaseIAE.h"

#include "core/herd/LimitesValidacao.h"
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/Fases.h"
#include "core/herd/NomesEventos.h"
#include "core/herd/TextosRebanho.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Validacao.h"
#include "core/herd/DataRelatorio.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/graficos/GraficoBarras.h"
#include "ui/graficos/Grafico.h"
#include "ui/graficos/JanelaGrafico.h"
#include "ui/herd/BotaoCalculadora.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"
#include "ui/main/fmrMenu.h"
#include "ui/reports/fvdFormCustomRelGrafBase.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>
#include <QStyle>

namespace {
// The batch's age at a movement, per screen and lot phase; the internal replacement moves
// breeding animals (phase 0).
const TLimiteLido kIdadeMediaLotes{{QStringLiteral("fmrCadCompraLoteIAE"), QStringLiteral("fmrCadMorteIAE"),
                                    QStringLiteral("fmrCadOutrasSaidasLoteIAE"), QStringLiteral("fmrCadTransfFaseIAE"),
                                    QStringLiteral("fmrCadTransfLoteIAE"), QStringLiteral("fmrCadTransfSalaIAE"),
                                    QStringLiteral("fmrCadVendaLoteIAE")},
                                   {3, 4, 5, 6},
                                   QStringLiteral("IdadeMedia")};
const TLimiteLido kIdadeMediaReposicao{{QStringLiteral("fmrCadReposicaoInternaIAE")}, {0}, QStringLiteral("IdadeMedia")};
// The form's grid in pixels: labels start at x 20, fields at x 150, and each row is 27 below the
// previous one. The last value is the height of the room panel, and so the distance the rows move
// when that panel appears.
constexpr int kRotulo = 20, kCampo = 150, kLinha = 27, kAlturaLocalizacao = 27;
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 18;

QLabel* etiqueta(QWidget* p, const char* nome) {
    auto* l = new QLabel(p);
    l->setObjectName(QString::fromLatin1(nome));
    l->resize(150, 16);
    return l;
}

QString campoTexto(TvdSearch* s, const char* nome) { return CodigoEscolhido(s, nome); }
}  // namespace

// Rows are stacked in the order they are created, because AdicionaLinha places each at m_y and
// moves it on. The callbacks hold this and call members, so the controls must not outlive the
// form; parenting them to the form or its panel ensures that.
TfmrCadMovimentacaoBaseIAE::TfmrCadMovimentacaoBaseIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadFase(parent) {
    QWidget* p = vdPanel1;
    m_y = kTopo;
    seLote = CriaControle<TvdSearch>(p, "seLote", 220);
    stLote = AdicionaLinha("stLote", QStringLiteral("&Lote"), seLote);
    stLote->SetvdRequiredField(true);
    seLote->vdAfterLookup = [this](QObject*) { seLotevdAfterLookup(); };
    seLote->vdOnLookupError = [this](QObject*, bool& mostra) { seLotevdOnLookupError(mostra); };

    btRel = CriaControle<TvdBitBtn>(p, "btRel", 24);
    btRel->setToolTip(QStringLiteral("Clique aqui para visualizar o relatório do lote"));
    btRel->OnClick = [this] { btRelClick(); };
    btGrafico = CriaControle<TvdBitBtn>(p, "btGrafico", 24);
    btGrafico->setToolTip(QStringLiteral("Clique aqui para visualizar as causas de mortalidade do lote"));
    btGrafico->OnClick = [this] { btGraficoClick(); };
    // The lot search ends at 150 + 220 = 370. The buttons start at 402 and 428, so the 24 pixel
    // wide report button ends at 426, just before the chart button.
    btRel->move(kCampo + 252, kTopo - 1);
    btGrafico->move(kCampo + 278, kTopo - 1);
    btRel->hide();
    btGrafico->hide();

    lbSaldo = etiqueta(p, "lbSaldo");
    lbSaldo2 = etiqueta(p, "lbSaldo2");
    lbSaldo3 = etiqueta(p, "lbSaldo3");
    lbSaldo2->setText(QStringLiteral("|"));
    lbSaldo3->setText(QStringLiteral("_|"));

    pnLocalizacaoLote = new TvdPanel(p);
    pnLocalizacaoLote->setObjectName(QStringLiteral("pnLocalizacaoLote"));
    // The panel lies over the row that the date takes next and m_y is not advanced for it, so a
    // farm without rooms sees no gap. ConfiguraLocalizacaoLote opens the space when the panel is
    // needed.
    pnLocalizacaoLote->setGeometry(0, kTopo + kLinha - 2, 400, kAlturaLocalizacao);
    seSalaLote = CriaControle<TvdSearch>(pnLocalizacaoLote, "seSalaLote", 220);
    seSalaLote->move(kCampo, 2);
    stLocalizacao = new TvdStaticText(QStringLiteral("Localização"), pnLocalizacaoLote);
    stLocalizacao->setObjectName(QStringLiteral("stLocalizacao"));
    stLocalizacao->setGeometry(kRotulo, 2, 125, 21);
    stLocalizacao->SetFocusControl(seSalaLote);
    seSalaLote->vdAfterLookup = [this](QObject*) { seSalaLotevdAfterLookup(); };
    seSalaLote->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) {
        eventoOnAfterCreateForm(o, f);
    };
    pnLocalizacaoLote->hide();

    daMovimentacao = CriaControle<TvdDate>(p, "daMovimentacao", 100);
    stData = AdicionaLinha("stData", QStringLiteral("&Data"), daMovimentacao);
    stData->setToolTip(QStringLiteral("Informe a data"));
    stData->vdGenero = geFeminino;
    stData->SetvdRequiredField(true);
    daMovimentacao->OnExit = [this](QObject*) { daMovimentacaoExit(); };

    qtAnimais = CriaNumero(p, "qtAnimais", 0, 70, 6);
    qtAnimais->setToolTip(QStringLiteral("Informe a quantidade de animais"));
    stQuantidade = AdicionaLinha("stQuantidade", QStringLiteral("&Quantidade"), qtAnimais);
    stQuantidade->vdGenero = geFeminino;
    stQuantidade->SetvdRequiredField(true);
    qtAnimais->OnExit = [this](QObject*) { qtAnimaisExit(); };

    // Parented to the form and not to vdPanel1, so it is left out when ConfiguraLocalizacaoLote
    // moves the panel's children. posicionaCalc places it instead.
    btCalc = new TvdBitBtn(this);
    btCalc->setObjectName(QStringLiteral("btCalc"));
    btCalc->setFixedSize(32, 26);
    btCalc->setToolTip(QStringLiteral("Pressione este botão para abrir a calculadora"));
    // A click must not take the focus from the field being filled in, since losing it would run
    // that field's exit check.
    btCalc->setFocusPolicy(Qt::NoFocus);
    PrimeiroControle = seLote;
}

// Puts the label and its field on the current row, then advances m_y by 27 plus alturaExtra. The
// form never gets narrower than 470 here, and its height follows m_y with 70 left below for the
// last row and the buttons. With three plain rows m_y ends 81 below kTopo.
TvdStaticText* TfmrCadMovimentacaoBaseIAE::AdicionaLinha(const char* nome, const QString& texto, QWidget* campo, int alturaExtra) {
    auto* s = new TvdStaticText(texto, vdPanel1);
    s->setObjectName(QString::fromLatin1(nome));
    s->setGeometry(kRotulo, m_y, 125, 21);
    s->SetFocusControl(campo);
    campo->move(kCampo, m_y);
    m_y += kLinha + alturaExtra;
    resize(qMax(width(), 470), m_y + 70);
    return s;
}

void TfmrCadMovimentacaoBaseIAE::FormCreate() {
    TfmrFormConfirmarCancelarCadFase::FormCreate();
    CarregaBitmapsBotao(btRel, QStringLiteral("FICHA_LOTE3"), QStringLiteral("FICHA_LOTE_OVER3"), QStringLiteral("FICHA_LOTE_DOWN3"));
    CarregaBitmapsBotao(btGrafico, QStringLiteral("GRAFICO_LOTE3"), QStringLiteral("GRAFICO_LOTE_OVER3"),
                        QStringLiteral("GRAFICO_LOTE_DOWN3"));
    CarregaBitmapsBotao(btCalc, QStringLiteral("CALC_UP"), QStringLiteral("CALC_OVER"), QStringLiteral("CALC_DOWN"));
    ConfiguraBotaoCalculadora(btCalc);
    lbSaldo->clear();
    lbSaldo2->hide();
    lbSaldo3->hide();
    // Allows seLotevdAfterLookup to pick the room by itself when the lot has a single one. A value
    // given before this point is overwritten.
    m_salaUnica = true;
    posicionaCalc();
}

void TfmrCadMovimentacaoBaseIAE::FormShow() {
    TfmrFormConfirmarCancelarCadFase::FormShow();
    PosicionaSaldo();
    posicionaCalc();
}

void TfmrCadMovimentacaoBaseIAE::resizeEvent(QResizeEvent* e) {
    TfmrFormConfirmarCancelarCadFase::resizeEvent(e);
    // A resize event may come while btCalc is still null, and posicionaCalc uses the button
    // without testing it.
    if (btCalc) posicionaCalc();
}

// Keeps the calculator 12 pixels to the left of the confirm button and above its siblings. It has
// to run again whenever the confirm button may have moved, hence the calls on creation, show and
// resize.
void TfmrCadMovimentacaoBaseIAE::posicionaCalc() {
    if (btConfirmar) btCalc->move(btConfirmar->x() - btCalc->width() - 12, btConfirmar->y() + 2);
    btCalc->raise();
}

// Tells the exit handlers that the focus went to the cancel button. Without this test a user with
// an invalid date or quantity would be sent back to the field instead of being able to give up.
bool TfmrCadMovimentacaoBaseIAE::saindoParaCancelar() const { return btCancelar && btCancelar->hasFocus(); }

// The key has no control on the screen; the code travels through SetCodigo and PegaValorChave.
void TfmrCadMovimentacaoBaseIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrMovAnimais"));
    SetCampoChave(QStringLiteral("cdMovAnimais"));
    ControleChave = nullptr;
}

// Phases 7 and 9 work with one lot for the current company, so the user does not choose it. An
// empty result means that the lot is free to choose, and callers test for exactly that.
QString TfmrCadMovimentacaoBaseIAE::LoteFixoDaFase() const {
    const qint64 empresa = vdAplicacao.GetEmpresa().toLongLong();
    if (cdFase == 7) return QString::number(LoteDesclassificadosDaGranja(empresa));
    if (cdFase == 9) return QString::number(LoteHospitalDaGranja(empresa));
    return {};
}

// On success the cursor of qyParam stays on the row found, so the caller can read its other fields
// straight away. The name is compared trimmed and without regard to case; false is returned when
// the query is closed or no row matches.
bool TfmrCadMovimentacaoBaseIAE::PosicionaParametro(const TLimiteLido& campo) {
    if (!qyParam.Active()) return false;
    for (qyParam.First(); !qyParam.Eof(); qyParam.Next())
        if (qyParam.FieldByName(QStringLiteral("nmCampo")).AsString().trimmed().compare(campo.nmCampo, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Reads the lot straight from the table, so it works before PreencheCampos has filled Armazenado.
// A missing key, a missing row and a null lot all give "-1", which can go into SQL as a number.
QString TfmrCadMovimentacaoBaseIAE::LoteArmazenado() {
    SetaInfoTabela();  // the key column is known before the inherited preparation sets it
    const QString chave = PegaValorChave();
    if (chave.isEmpty()) return QStringLiteral("-1");
    TvdQuery q(Ciclo.Conexao());
    q.SQL() << QStringLiteral("SELECT cdLote FROM emrMovAnimais WHERE cdMovAnimais = ") + TmrCustomSQL::CodigoSQL(chave);
    q.Open();
    return q.IsEmpty() || q.Fields(0).IsNull() ? QStringLiteral("-1") : q.Fields(0).AsString().trimmed();
}

// Phase 2 is handled as phase 0 from here on. daMovimentacaoExit turns it back into 2 for the age
// limits of types F and V.
void TfmrCadMovimentacaoBaseIAE::AjustaFaseMaternidade() {
    if (cdFase == 2) cdFase = 0;
}

// Rebuilds the SQL of the room list for the current lot, or with an empty lot code when none is
// typed. It must be called again whenever the lot changes, because the SQL is made for one lot.
void TfmrCadMovimentacaoBaseIAE::configuraSalas(bool somentePositivos) {
    const QString lote = TemLote() ? PegaCodigoLote() : QString();
    mrSQLFirebird.RetornaSalasSaldo(seSalaLote->Config.vdSQL, faseTexto(), lote, vdAplicacao.GetEmpresa(), somentePositivos);
}

// The order matters: the phase is settled first because the presets and the room list depend on
// it, and the room panel is configured before a fixed lot is looked up because that lookup tests
// whether the panel is hidden. A subclass must have set the SQL of seLote before calling this.
void TfmrCadMovimentacaoBaseIAE::PreparaTela() {
    GaranteCriacao();
    // With flSPS "D" a sale in phase 2 keeps that phase while the form is in use, so lists and
    // balances are taken for phase 2. GravaDados changes it to "0" when it inserts the row.
    const bool mantemMaternidade = ContextoGranja.flSPS == QLatin1String("D") && cdFase == 2 && TipoMovimento == QLatin1Char('V');
    if (!mantemMaternidade) AjustaFaseMaternidade();
    TvdConnection* conexao = Ciclo.Conexao();
    seLote->SetvdConnection(conexao);
    seSalaLote->SetvdConnection(conexao);
    // the subclass built the lot list; the preset brings the rest
    const QStringList sqlLote = seLote->Config.vdSQL;
    // Key and SQL are saved because applying the preset may replace both. They are put back
    // afterwards, with L.cdLote as the key if the subclass gave none.
    const QString chaveLote = seLote->Config.vdPrimaryKeyName;
    TPresetPesquisa lote;
    ConfiguraPesquisaLote(lote);
    AplicaPresetPesquisa(seLote, lote);
    seLote->Config.vdSQL = sqlLote;
    seLote->Config.vdPrimaryKeyName = chaveLote.isEmpty() ? QStringLiteral("L.cdLote") : chaveLote;
    TPresetPesquisa sala;
    ConfiguraPesquisaSalaSaldo(sala, RetornaNomeFase(cdFase), TipoMovimento == QLatin1Char('C'));
    AplicaPresetPesquisa(seSalaLote, sala);
    // Comes after the preset so that this SQL is the one left in the search.
    configuraSalas(false);
    TfmrFormConfirmarCancelarCadFase::PreparaTela();
    seLote->PosicionaBotoes();
    seSalaLote->PosicionaBotoes();
    // Done after the inherited preparation, so nothing it registered remains. For a deletion the
    // decision rests on the stock check in ExcluiMovimento.
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity.clear();
    // A new movement has no lot yet, so there are no rooms to offer; seLotevdAfterLookup enables
    // the field once a lot is found.
    if (Operacao() == QLatin1Char('I')) {
        stLocalizacao->setEnabled(false);
        seSalaLote->setEnabled(false);
    }
    ConfiguraLocalizacaoLote();
    const QString fixo = LoteFixoDaFase();
    if (!fixo.isEmpty()) {
        if (Operacao() == QLatin1Char('I')) {
            // The handler is detached during the search and then called by hand, so it runs
            // exactly once here, whether or not PesquisaCodigo fires it.
            const auto evento = std::exchange(seLote->vdAfterLookup, nullptr);
            seLote->PesquisaCodigo(fixo);
            seLotevdAfterLookup();
            seLote->vdAfterLookup = evento;
        }
        seLote->setEnabled(false);
    }
}

// Visibility is set on each call but the rows are moved once, guarded by m_localizacaoConfigurada;
// otherwise each new preparation would push them down by another 27 pixels. The margin of 5 keeps
// the lot's own row in place, including its buttons, which sit one pixel higher than the label.
void TfmrCadMovimentacaoBaseIAE::ConfiguraLocalizacaoLote() {
    const bool visivel = TipoGranjaAL();
    pnLocalizacaoLote->setVisible(visivel);
    if (!visivel || m_localizacaoConfigurada) return;
    m_localizacaoConfigurada = true;
    // every row under the lot moves down by the panel's height
    for (QWidget* w : vdPanel1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != pnLocalizacaoLote && w->y() > stLote->y() + 5) w->move(w->x(), w->y() + kAlturaLocalizacao);
    pnLocalizacaoLote->move(0, stLote->y() + kLinha - 2);
    // Rows added later with AdicionaLinha then land below the shifted ones.
    m_y += kAlturaLocalizacao;
    resize(width(), height() + kAlturaLocalizacao);
    PosicionaSaldo();
}

void TfmrCadMovimentacaoBaseIAE::PosicionaSaldo() {
    // isHidden() is used because it reflects what was set on the panel itself. isVisible() would
    // be false until the form is on screen, and this also runs during preparation.
    if (!pnLocalizacaoLote->isHidden()) {
        lbSaldo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        lbSaldo->move(pnLocalizacaoLote->x() + seSalaLote->x() + seSalaLote->width() + 55, pnLocalizacaoLote->y() + 5);
        // Once these two labels are empty, the show() calls in AtualizaSaldo display nothing
        // beside the balance.
        lbSaldo2->clear();
        lbSaldo3->clear();
        return;
    }
    // beside the lot's buttons, on the lot's row
    lbSaldo2->clear();
    lbSaldo3->clear();
    lbSaldo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbSaldo->setGeometry(btGrafico->x() + btGrafico->width() + 8, stLote->y() + 3, 150, 16);
}

// Looks at the typed text and not at the record chosen, so a code can still be empty when this is
// true. PegaValoresMovimento tests the code again for that reason.
bool TfmrCadMovimentacaoBaseIAE::TemLote() { return !seLote->text().trimmed().isEmpty(); }
QString TfmrCadMovimentacaoBaseIAE::PegaCodigoLote() { return campoTexto(seLote, "cdLote"); }
QString TfmrCadMovimentacaoBaseIAE::PegaNomeLote() { return campoTexto(seLote, "nmLote"); }

// The flag chooses how "no room" is written: "NULL" for the values saved by GravaDados, an empty
// string for balance queries and comparisons. MovimentoAlterado needs the empty form because
// Armazenado keeps a null room as an empty string. A hidden panel counts as no room, whatever the
// search holds.
QString TfmrCadMovimentacaoBaseIAE::PegaCodigoSalaLote(bool padraoNulo) {
    QString r = padraoNulo ? QStringLiteral("NULL") : QString();
    if (!pnLocalizacaoLote->isHidden() && !seSalaLote->text().trimmed().isEmpty()) {
        const QString sala = campoTexto(seSalaLote, "cdSala");
        if (!sala.isEmpty()) r = sala;
    }
    return r;
}

// A zero balance also makes the quantity checks refuse any positive number for types F, L, O and
// V.
void TfmrCadMovimentacaoBaseIAE::LimpaSaldo() {
    m_saldo = 0;
    lbSaldo->clear();
    lbSaldo2->hide();
    lbSaldo3->hide();
}

// Sets the balance of the lot in the chosen room; an empty room code is passed when there is no
// panel or no room. The value comes straight from the database, without the correction
// AtualizaSaldo makes for an alteration.
void TfmrCadMovimentacaoBaseIAE::CalculaSaldoLote() {
    const QString lote = TemLote() ? PegaCodigoLote() : QString();
    SetSaldo(int(mrSQLFirebird.RetornaSaldoLoteSala(qyGeral(), faseTexto(), lote, PegaCodigoSalaLote(false))));
    qyGeral().Close();
}

// Where rooms are in use, no balance is shown until a room is chosen. The balance is read afresh
// each time, so the correction at the end is applied once and does not add up over repeated calls.
void TfmrCadMovimentacaoBaseIAE::AtualizaSaldo() {
    if (!pnLocalizacaoLote->isHidden() && seSalaLote->text().trimmed().isEmpty()) {
        LimpaSaldo();
        return;
    }
    CalculaSaldoLote();
    lbSaldo->setText(FormataQuantidadeLeitoes(m_saldo));
    lbSaldo2->show();
    lbSaldo3->show();
    AposBloquearAlteracao();
    // The stored quantity is signed, and its effect is taken out of the balance so that the user
    // can type a new one. With a balance of 80 and a stored quantity of -20, m_saldo becomes 80 -
    // (-20) = 100, while the label still shows 80.
    if (Operacao() == QLatin1Char('A')) m_saldo -= Armazenado.qtAnimais;
}

// Warns on a new outgoing movement from a lot with no animals and sends the focus to the first
// usable field. It does not throw, so the caller carries on; refusing the movement is left to the
// quantity checks.
void TfmrCadMovimentacaoBaseIAE::AposBloquearAlteracao() {
    if (Operacao() != QLatin1Char('I') || !ESaida(TipoMovimento) || m_saldo > 0) return;
    ::MensagemErro(Traduz(QStringLiteral("Não há leitões no lote \"%p\" para que você possa registrar a operação de \"%p\".")),
                 {PegaNomeLote(), RetornaNomeMovimentoLote(TipoMovimento, faseTexto())});
    if (seLote->isEnabled() && !seLote->isHidden())
        seLote->setFocus(Qt::OtherFocusReason);
    else if (qtAnimais->isEnabled() && !qtAnimais->isHidden())
        qtAnimais->setFocus(Qt::OtherFocusReason);
}

// Everything that depends on the lot is renewed here: the report buttons, the room list, the
// balance and the average birth date. Without a lot all of it is reset, so nothing from the
// previous lot remains.
void TfmrCadMovimentacaoBaseIAE::seLotevdAfterLookup() {
    const bool temLote = TemLote();
    btRel->setVisible(temLote);
    btGrafico->setVisible(temLote);
    if (!temLote) {
        LimpaSaldo();
        seSalaLote->Clear();
        stLocalizacao->setEnabled(false);
        seSalaLote->setEnabled(false);
        // An invalid date makes daMovimentacaoExit skip the age limits.
        DataMediaNascimento = QDate();
        return;
    }
    // Becomes true when the single room was chosen here. The balance call below is then skipped,
    // as the room search has a lookup handler of its own.
    bool automatica = false;
    if (!pnLocalizacaoLote->isHidden()) {
        if (Operacao() != QLatin1Char('I')) {
            configuraSalas(false);
        } else if (m_salaUnica) {
            seSalaLote->Clear();
            // Asks for rooms with a positive balance when animals leave. When they enter, a room
            // without animals is also a valid destination.
            configuraSalas(ESaida(TipoMovimento));
            // Runs the room list's own SQL to count its rows, so the automatic choice agrees with
            // what the user would see in the list. With two or more rooms, or none, the field
            // stays empty.
            TvdQuery& q = qyGeral();
            q.Close();
            q.SQL() = seSalaLote->Config.vdSQL;
            q.Open();
            if (q.RecordCount() == 1) {
                const QString sala = q.FieldByName(QStringLiteral("cdSala")).AsString().trimmed();
                // The code has been copied and the shared query is closed before the search, whose
                // handler may need that query.
                q.Close();
                seSalaLote->PesquisaCodigo(sala);
                automatica = true;
            }
            q.Close();
        }
        const qint64 lote = PegaCodigoLote().toLongLong();
        // The fixed, hospital and disqualified lots do not let the user choose a room. For other
        // lots the room can be edited on inclusion, but not afterwards.
        const bool fixo = QString::number(lote) == LoteFixoDaFase() || EhLoteHospital(lote) || EhLoteDesclassificados(lote);
        stLocalizacao->setEnabled(!fixo);
        seSalaLote->setEnabled(!fixo && Operacao() == QLatin1Char('I'));
    }
    if (!automatica) AtualizaSaldo();
    const TvdField media = seLote->RetornaCampo(QStringLiteral("DataMediaNasc"));
    DataMediaNascimento = media.IsNull() ? QDate() : media.AsDate();
}

// Replaces the search's general message when the typed name belongs to an existing lot that the
// list leaves out. For an empty or unknown name mostraMensagem is left as it came, and the search
// decides what to show.
void TfmrCadMovimentacaoBaseIAE::seLotevdOnLookupError(bool& mostraMensagem) {
    const QString nome = seLote->text().trimmed();
    if (nome.isEmpty()) return;
    QString codigo, situacao;
    if (!mrSQLFirebird.RetornaLoteNome(qyGeral(), nome, codigo, situacao)) return;
    qyGeral().Close();
    mostraMensagem = false;
    // Lots with a negative code are refused without naming a situation; the others have their
    // current phase added to the message.
    if (codigo.toLongLong() < 0) {
        ::MensagemErro(Traduz(QStringLiteral("O lote \"%p\" não pode registrar operações de \"%p\".")), {nome, NomeOperacao});
        return;
    }
    const QString nomeSituacao = situacao.isEmpty() ? QString() : RetornaNomeFaseCodigo(situacao.at(0)).trimmed().toLower();
    ::MensagemErro(Traduz(QStringLiteral("O lote \"%p\" não pode registrar essa operação de \"%p\".\rSituação atual do lote: %p.")),
                 {nome, NomeOperacao, nomeSituacao});
}

void TfmrCadMovimentacaoBaseIAE::MensagemLeitoesUsados(bool exclusao, const QDate& data, const QString& nomeLote) {
    const QString texto =
        exclusao ? Traduz(QStringLiteral("Você não pode excluir a \"%p\" feita em %p porque os leitões já foram usados em "
                                         "movimentações seguintes do lote.\r\rVerifique a ficha do lote \"%p\" para ver todas as "
                                         "movimentações."))
                 : Traduz(QStringLiteral("Você não pode alterar a \"%p\" feita em %p porque os leitões já foram usados em "
                                         "movimentações seguintes do lote.\r\rVerifique a ficha do lote \"%p\" para ver todas as "
                                         "movimentações."));
    ::MensagemErro(texto, {NomeOperacao, FormataData(true, data), nomeLote});
}

// Moves the form from the entry half of a paired movement to its exit half, whose code the entry
// keeps in cdMovAnimais2. With no entry code, no row or a null link, the current code is kept.
void TfmrCadMovimentacaoBaseIAE::PosicionaNaSaida(const QString& cdEntrada) {
    if (cdEntrada.isEmpty()) return;
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT cdMovAnimais2 FROM emrMovAnimais WHERE cdMovAnimais = ") + TmrCustomSQL::CodigoSQL(cdEntrada)};
    q.Open();
    const QString saida = q.IsEmpty() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
    q.Close();
    if (!saida.isEmpty()) SetCodigo(saida);
}

// Does not return: both paths end by throwing. naSaida is true when the user leaves the quantity
// field, where a missing lot is reported first and the quantity is cleared. On confirmation the
// message always states the balance, even when it is zero.
void TfmrCadMovimentacaoBaseIAE::recusaQuantidade(bool naSaida) {
    if (naSaida && !TemLote()) {
        ::MensagemErro(msg_eCampoSelecionado, {SemAtalho(stLote->text())});
        qtAnimais->Clear();
        if (seLote->isEnabled()) seLote->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    }
    if (!naSaida || m_saldo > 0)
        ::MensagemErro(Traduz(QStringLiteral("A quantidade deve ser menor ou igual ao saldo do lote (%p leitões).")),
                     {QString::number(m_saldo)});
    else
        ::MensagemErro(Traduz(QStringLiteral("Não há leitões no lote \"%p\" para que você possa registrar a operação de \"%p\".")),
                     {PegaNomeLote(), RetornaNomeMovimentoLote(TipoMovimento, faseTexto())});
    if (qtAnimais->isEnabled()) qtAnimais->setFocus(Qt::OtherFocusReason);
    throw EAbortSilencioso();
}

// Applies to types F, L, O and V. On alteration m_saldo already has the stored quantity given
// back, so with 100 available 100 passes and 101 is refused.
void TfmrCadMovimentacaoBaseIAE::qtAnimaisExit() {
    if (saindoParaCancelar() || !QStringLiteral("FLOV").contains(TipoMovimento)) return;
    if (m_saldo < qtAnimais->GetValorInteiro()) recusaQuantidade(true);
}

// The test on leaving the field is not enough, because the lot or room can change after the
// quantity was typed. ConfereSaldoNaConfirmacao can switch this one off; GravaDados still checks
// the stock in the database.
void TfmrCadMovimentacaoBaseIAE::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCadFase::ValidaCamposObrigatorios();
    if (QStringLiteral("FLOV").contains(TipoMovimento) && ConfereSaldoNaConfirmacao() && m_saldo < qtAnimais->GetValorInteiro())
        recusaQuantidade(false);
}

// Checks run from the cheapest to the most specific: date tolerance, first movement of the lot,
// then age of the animals. An invalid date passes quietly here and is refused in GravaDados.
void TfmrCadMovimentacaoBaseIAE::daMovimentacaoExit() {
    if (saindoParaCancelar()) return;
    const QDate data = daMovimentacao->GetData();
    if (!data.isValid()) return;
    ValidaDataTolerancia(data, TipoMovimento == QLatin1Char('V') ? 5 : 0, daMovimentacao);
    if (TemLote() && ESaida(TipoMovimento)) {
        const QDate primeira = mrSQLFirebird.RetornaPrimeiraMovimentacaoLote(
            qyGeral(), PegaCodigoLote(), faseTexto(), Operacao() == QLatin1Char('A') ? Armazenado.cdMovAnimais : QString());
        // The day of the first movement itself is accepted; a date before it is refused.
        if (primeira.isValid() && data < primeira) {
            ::MensagemErro(Traduz(QStringLiteral("A data de entrada do lote \"%p\" na %p foi %p.\r\rVocê está tentando registrar uma "
                                               "operação com data anterior.")),
                         {PegaNomeLote(), RetornaNomeFase(cdFase).toLower(), FormataData(true, primeira)});
            daMovimentacao->setFocus(Qt::OtherFocusReason);
            throw EAbortSilencioso();
        }
    }
    if (DataMediaNascimento.isValid()) {
        // Age in days: a mean birth date of March 1 and a movement on March 25 give 24. Zero or
        // negative ages skip the limits.
        const int idade = int(DataMediaNascimento.daysTo(data));
        if (idade > 0) {
            // Types F and V in phase 0 are measured against the limits of phase 2, because
            // AjustaFaseMaternidade had turned 2 into 0.
            const int fase = (QStringLiteral("FV").contains(TipoMovimento) && cdFase == 0) ? 2 : cdFase;
            const TLimiteLido& limite =
                PegaNomeTela() == kIdadeMediaReposicao.nmTelas.first() ? kIdadeMediaReposicao : kIdadeMediaLotes;
            ValidaLimitesDesmame(*Ciclo.Conexao(), daMovimentacao, stData, seLote->text().trimmed(), idade, TipoMovimento, fase,
                                 DataMediaNascimento, PegaCodigoLote().toLongLong() <= 0, PegaNomeTela(), limite);
        }
    }
}

// Starts from a clean structure, so an override has to call this before adding its own values. The
// birth date is not filled in here, yet GravaDados demands it for types C, F and L. The quantity
// goes on as typed, without a sign for outgoing movements.
void TfmrCadMovimentacaoBaseIAE::PegaValoresMovimento(TValoresMovimento& v) {
    v = TValoresMovimento();
    v.cdEmpresa = vdAplicacao.GetEmpresa();
    v.cdFase = faseTexto();
    if (TemLote()) {
        const QString lote = PegaCodigoLote();
        if (!lote.isEmpty()) v.cdLote = lote;
    }
    v.dtMovimentacao = daMovimentacao->GetData();
    v.qtAnimais = int(qtAnimais->GetValorInteiro());
    v.flTipo = QString(TipoMovimento);
    v.Obs = std::nullopt;
    v.PrecoKg = PrecoKg;
}

// Asks for confirmation when a sale falls before the end of the lot's withdrawal period. If the
// period ends on May 10, a sale on May 9 asks and one on May 10 does not. "NULL" is tested as text
// because codes here may already be in the form used in SQL.
void TfmrCadMovimentacaoBaseIAE::VerificaPeriodoCarenciaVacina(const QString& cdFase, const QString& cdLote, const QDate& data) {
    if (cdLote.isEmpty() || cdLote == QLatin1String("NULL")) return;
    const QDate fim = mrSQLFirebird.RetornaCarenciaLote(qyGeral(), cdFase, data, cdLote);
    qyGeral().Close();
    if (!fim.isValid() || !(data < fim)) return;
    // Any answer other than 6 stops the save before anything is written.
    if (MensagemConfirmacao(Traduz(QStringLiteral("O período de carência para esse lote ainda não venceu (%p).\r\rDeseja registrar a "
                                                  "venda mesmo assim?")),
                            {FormataData(true, fim)}) != 6)
        throw EAbortSilencioso();
}

// Anything but an alteration counts as changed, since there is no stored row to compare with.
bool TfmrCadMovimentacaoBaseIAE::MovimentoAlterado() {
    return Operacao() != QLatin1Char('A') || PegaCodigoLote() != Armazenado.cdLote ||
           PegaCodigoSalaLote(false) != Armazenado.cdSalaLote || daMovimentacao->GetData() != Armazenado.dtMovimentacao;
}

// The checks that need no stock run before the write, so a refusal there leaves the table
// untouched. The stock check comes after it, because it has to see the lot with this movement
// included.
void TfmrCadMovimentacaoBaseIAE::GravaDados() {
    TfmrFormConfirmarCancelarCadFase::GravaDados();
    if (!daMovimentacao->GetData().isValid()) {
        ::MensagemErro(Traduz(QStringLiteral("A data da venda é informação obrigatória.")));
        throw EAbortSilencioso();
    }
    TValoresMovimento v;
    PegaValoresMovimento(v);
    // Set after PegaValoresMovimento, so the room on the form replaces any value an override put
    // there.
    v.cdSalaLote = PegaCodigoSalaLote(true);
    if (TipoMovimento == QLatin1Char('V')) VerificaPeriodoCarenciaVacina(v.cdFase, v.cdLote, v.dtMovimentacao);
    if (QStringLiteral("CFL").contains(TipoMovimento) && !v.dtNascimento.isValid()) {
        ::MensagemErro(Traduz(QStringLiteral("Não foi possível definir a data de nascimento dos animais. Operação não realizada.")));
        throw EAbortSilencioso();
    }
    QString codigo;
    if (Operacao() == QLatin1Char('I')) {
        // Completes the exception made in PreparaTela: the form worked with phase 2, but the new
        // row is stored in phase 0.
        if (ContextoGranja.flSPS == QLatin1String("D") && v.cdFase == QLatin1String("2") && TipoMovimento == QLatin1Char('V'))
            v.cdFase = QStringLiteral("0");
        codigo = QString::number(mrSQLFirebird.InsereMovimentoAnimais(qyGeral(), v));
    } else {
        // The key comes from Armazenado, so PreencheCampos must have run before an alteration is
        // saved.
        codigo = Armazenado.cdMovAnimais;
        mrSQLFirebird.AtualizaMovimentoAnimais(qyGeral(), codigo, v);
    }
    qyGeral().Close();
    // The code is set before the hooks run, so they can already rely on it for the new row.
    SetCodigo(codigo);
    // The row is already written at this point and is not undone here; the exception relies on the
    // caller to discard the transaction. The hooks come later, so their own records are not
    // written for a refused movement.
    if (!ValidaQuantidadeDisponivel(v.cdLote, v.cdFase)) throw EAbortSilencioso();
    if (Operacao() == QLatin1Char('I'))
        AposIncluirMovimento(codigo);
    else
        AposAlterarMovimento(codigo);
}

namespace {
// True when the lot's second situation is the phase being checked; a missing lot gives false. The
// stock check receives this result as a separate argument.
bool segundaFase(TvdQuery& q, const QString& lote, const QString& fase) {
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT flSituacao2 FROM emrLote WHERE cdLote = ") + TmrCustomSQL::CodigoSQL(lote)};
    q.Open();
    const bool r = !q.IsEmpty() && q.Fields(0).AsString().trimmed() == fase.trimmed();
    q.Close();
    return r;
}
}  // namespace

// The minimum stock already includes the refused sale, so adding its quantity back gives what
// could have been sold. A sale of 50 that takes the minimum to -8 leaves 42 available. The
// temporary table must hold the stock of this lot, so call this after VerificaEstoqueLote.
QString TfmrCadMovimentacaoBaseIAE::AcrescentaQuantidadeDisponivel(const QString& mensagem, int quantidade) {
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT min(A.qtestoque) as QTMINIMA FROM ") + RetornaTabelaTemp(QStringLiteral("EstoqueLote")) +
                          QStringLiteral(" AS A")};
    q.Open();
    const double minimo = q.IsEmpty() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
    q.Close();
    // Rounding to four decimals removes floating point noise before the cut to a whole number
    // below: 41.99999999 would otherwise be shown as 41 instead of 42.
    const double disponivel = std::round((minimo + quantidade) * 10000.0) / 10000.0;
    if (disponivel <= 0) return mensagem;
    return mensagem + QStringLiteral("\r\n\r\n") + Traduz(QStringLiteral("Quantidade disponível para a data da venda: ")) +
           QString::number(qint64(disponivel)) + Traduz(QStringLiteral("\r\n\r\n* Verificar a Ficha do Lote"));
}

// Reports the refusal and returns false; throwing is left to the caller. A movement without a lot
// has no stock to check and passes.
bool TfmrCadMovimentacaoBaseIAE::ValidaQuantidadeDisponivel(const QString& cdLote, const QString& cdFase) {
    if (cdLote.isEmpty() || cdLote == QLatin1String("NULL")) return true;
    // The class is tested by its Qt name, so this base needs no include of its descendant. The
    // string must follow any renaming of that class, as the compiler cannot check it.
    if (inherits("TfmrCadReposicaoInternaIAE") && !MovimentoAlterado()) return true;
    const bool segunda = segundaFase(qyGeral(), cdLote, cdFase);
    const bool ok = mrSQLFirebird.VerificaEstoqueLote(qyGeral(), cdLote, cdFase, PegaCodigoSalaLote(false), segunda);
    qyGeral().Close();
    if (ok) return true;
    const int quantidade = int(qtAnimais->GetValorInteiro());
    QString mensagem = SubstituiParametros(msg_eMovimentacaoNaoPermitida,
                                           {QString::number(quantidade), FormataData(true, daMovimentacao->GetData()),
                                            QLatin1Char('"') + NomeOperacao + QLatin1Char('"')});
    if (TipoMovimento == QLatin1Char('V')) mensagem = AcrescentaQuantidadeDisponivel(mensagem, quantidade);
    ::MensagemErro(mensagem);
    // The focus goes to what probably caused the refusal: the date if it differs from the stored
    // one, otherwise the quantity.
    if (daMovimentacao->GetData() != Armazenado.dtMovimentacao && daMovimentacao->isEnabled())
        daMovimentacao->setFocus(Qt::OtherFocusReason);
    else if (qtAnimais->isEnabled())
        qtAnimais->setFocus(Qt::OtherFocusReason);
    return false;
}

// Uses a query of its own, because the lookups made while filling in the form use the shared one.
// Without a key or a row the form stays as it was.
void TfmrCadMovimentacaoBaseIAE::PreencheCampos() {
    const QString chave = PegaValorChave();
    if (chave.isEmpty()) return;
    TvdQuery q(Ciclo.Conexao());
    q.SQL() << QStringLiteral("SELECT * FROM emrMovAnimais WHERE cdMovAnimais = ") + TmrCustomSQL::CodigoSQL(chave);
    q.Open();
    if (q.IsEmpty()) return;
    const auto texto = [&](const char* c) {
        const TvdField f = q.FieldByName(QString::fromLatin1(c));
        return f.IsNull() ? QString() : f.AsString().trimmed();
    };
    // Armazenado has to be complete before the lookups below, since looking up the lot refreshes
    // the balance and that subtracts Armazenado.qtAnimais.
    Armazenado.cdMovAnimais = chave;
    Armazenado.cdLote = texto("cdLote");
    Armazenado.cdLote2 = texto("cdLote2");
    Armazenado.cdFase = texto("cdFase");
    Armazenado.cdNota = texto("cdNota");
    Armazenado.cdEntidade = texto("cdEntidade");
    Armazenado.cdSalaLote = texto("cdSalaLote");
    Armazenado.dtMovimentacao = q.FieldByName(QStringLiteral("dtMovimentacao")).AsDate();
    Armazenado.qtAnimais = int(q.FieldByName(QStringLiteral("qtAnimais")).AsInteger());
    TfmrFormConfirmarCancelarCadFase::PreencheCampos();
    daMovimentacao->SetData(Armazenado.dtMovimentacao);
    // The stored quantity may be negative, but the user sees and types it without a sign.
    // Armazenado keeps the sign for the balance.
    qtAnimais->SetValor(qAbs(Armazenado.qtAnimais));
    // The room goes in before the lot: the lot's handler updates the balance, and with the room
    // still empty that would clear it.
    if (!Armazenado.cdSalaLote.isEmpty() && !pnLocalizacaoLote->isHidden()) {
        configuraSalas(false);
        seSalaLote->PesquisaCodigo(Armazenado.cdSalaLote);
    }
    if (!Armazenado.cdLote.isEmpty()) seLote->PesquisaCodigo(Armazenado.cdLote);
    // The lot and room of a stored movement cannot be changed, so these come last, after the
    // lookup handlers that also set the enabled state.
    seLote->setEnabled(false);
    seSalaLote->setEnabled(false);
}

void TfmrCadMovimentacaoBaseIAE::ExcluiDados() { ExcluiMovimento(); }

// Works from Armazenado and not from the controls, apart from the lot name in the message, so
// PreencheCampos must have run. The lot's situation is updated before the stock check, and a
// failed check throws before the hook is called.
void TfmrCadMovimentacaoBaseIAE::ExcluiMovimento() {
    // Just type L passes a second lot, the other side of the transfer, whose situation has to be
    // updated too.
    const QString parceiro = TipoMovimento == QLatin1Char('L') ? Armazenado.cdLote2 : QString();
    mrSQLFirebird.AtualizaSituacaoLotes(qyGeral(), Armazenado.cdMovAnimais, Armazenado.cdLote, parceiro, Armazenado.cdFase,
                                        QString(TipoMovimento));
    qyGeral().Close();
    if (!Armazenado.cdLote.isEmpty()) {
        const bool segunda = segundaFase(qyGeral(), Armazenado.cdLote, Armazenado.cdFase);
        const bool ok = mrSQLFirebird.VerificaEstoqueLote(qyGeral(), Armazenado.cdLote, Armazenado.cdFase, Armazenado.cdSalaLote, segunda);
        qyGeral().Close();
        if (!ok) {
            MensagemLeitoesUsados(true, Armazenado.dtMovimentacao, PegaNomeLote());
            throw EAbortSilencioso();
        }
    }
    AposExcluirMovimento(Armazenado.cdMovAnimais);
}

// Prepares the form for another movement. A lot fixed by the phase stays in place, and its balance
// is read again because the movement just saved may have changed it. Otherwise the lot and
// everything derived from it are cleared.
void TfmrCadMovimentacaoBaseIAE::LimpaCampos() {
    TfmrFormConfirmarCancelarCadFase::LimpaCampos();
    const bool fixo = !LoteFixoDaFase().isEmpty();
    if (!fixo) {
        seLote->Clear();
        seSalaLote->Clear();
        btRel->hide();
        btGrafico->hide();
        DataMediaNascimento = QDate();
        LimpaSaldo();
    }
    qtAnimais->Clear();
    if (fixo) {
        AtualizaSaldo();
        daMovimentacao->setFocus(Qt::OtherFocusReason);
    }
}

// The phase chosen on the form comes first, then the stored one when not inserting, then
// FasePadrao if it is zero or more, and last the current cdFase. With FasePadrao 3 and nothing
// chosen, a new movement gets 3; choosing 5 gives 5. The result is also written to cdFase, so
// calling this changes the phase used by later queries.
int TfmrCadMovimentacaoBaseIAE::DefineFaseMovimento() {
    int fase = FasePadrao >= 0 ? FasePadrao : cdFase;
    if (PesquisaFase) {
        const QString escolhida = CodigoEscolhido(PesquisaFase, "cdFase");
        if (!escolhida.isEmpty())
            fase = escolhida.toInt();
        else if (Operacao() != QLatin1Char('I') && !Armazenado.cdFase.isEmpty())
            fase = Armazenado.cdFase.toInt();
    }
    cdFase = fase;
    return fase;
}

void TfmrCadMovimentacaoBaseIAE::ImprimeFichaLote(const QString& cdLote, const QString& cdFase) {
    TCursorEspera espera;
    TvdConnection* conexao = Ciclo.Conexao();
    TvdQuery qyLote(conexao);
    // The code -9999 means that no lot was chosen. The sheet is then fed by the company row with
    // code -1, which must exist or the check below ends the printing.
    if (cdLote == QLatin1String("-9999")) {
        qyLote.SQL() = QStringList{QStringLiteral("SELECT * FROM emrEmpresa WHERE cdEmpresa = -1")};
        qyLote.Open();
    } else
        TmrSQLDesempenhoLote::RetornaFichaLote(qyLote, cdLote, cdFase);
    if (qyLote.IsEmpty()) {
        MensagemAtencao(Traduz(QStringLiteral("Não há registro para visuarlizar o lote.")));
        throw EAbortSilencioso();
    }
    TfvdRelSimples janela(this, conexao);
    janela.MostraPreview = MostraPreviewFicha;
    janela.Visualiza(ConjuntoDaConsulta(qyLote), QStringLiteral("mrFichaLote.rtm"), [](TRelatorio& r) {
        // The report refers to these handlers by name, so the strings must match those used in
        // mrFichaLote.rtm.
        r.RegistraEventoTexto(QStringLiteral("eventoFormataDataCalendario"),
                              [](TComponenteImpresso& c, QString& t) { t = FormataDataCalendarioRelatorio(t, c.Nome()); });
        r.RegistraEvento(QStringLiteral("eventoMostraPrevisaoSaida"),
                         [](TComponenteImpresso& c) { c.visivel = c.Valor(QStringLiteral("cdLote")).toLongLong() >= 0; });
        r.RegistraEvento(QStringLiteral("eventoMostraPesoAosXDias"), [](TComponenteImpresso& c) {
            c.visivel = TmrSQLDesempenhoLote::MostraPesoAosXDias(c.Valor(QStringLiteral("PesoAosXDias_PS")));
        });
    });
}

void TfmrCadMovimentacaoBaseIAE::btRelClick() {
    if (TemLote())
        ImprimeFichaLote(PegaCodigoLote(), faseTexto());
    else
        ImprimeFichaLote(QStringLiteral("-9999"), QStringLiteral("-1"));
    if (daMovimentacao->isEnabled()) daMovimentacao->setFocus(Qt::OtherFocusReason);
}

// Shows deaths by cause for one lot and phase. When there are none it informs the user and throws,
// so code after the call does not run.
void TfmrCadMovimentacaoBaseIAE::MostraGraficoMortalidade(const QString& cdLote, const QString& cdFase, const QString& nmLote) {
    TvdQuery& q = qyGeral();
    mrSQLFirebird.RetornaMortesLoteCausa(q, cdLote, {}, {}, {}, {}, cdFase, 0, 0, false);
    if (q.IsEmpty()) {
        q.Close();
        MensagemAtencao(Traduz(QStringLiteral("Não há mortes registradas na %p para o lote \"%p\".")),
                        {RetornaNomeFase(cdFase.toInt()).toLower(), nmLote});
        throw EAbortSilencioso();
    }
    // one bar per cause, each in a colour of its own
    TSerieGrafico serie(u'H');
    serie.marcasVisiveis = true;
    serie.formatoValor = QStringLiteral("#0");
    serie.titulo = Traduz(QStringLiteral("Mortes"));
    const QList<QColor> paleta = TGraficoBarras::Paleta();
    // The number of bars is read before the new one is added, so the first takes colour 0. If
    // there are more causes than colours, the modulo starts the palette again instead of reading
    // past its end.
    for (q.First(); !q.Eof(); q.Next())
        serie.Adiciona(q.FieldByName(QStringLiteral("Quantidade")).AsFloat(), q.FieldByName(QStringLiteral("nmCausa")).AsString().trimmed(),
                       paleta.at(serie.Quantidade() % paleta.size()));
    // The values were copied into the series, so the shared query is free before the window opens.
    q.Close();
    TJanelaGrafico janela(this);
    janela.SetTitulo({Traduz(QStringLiteral("Causas de Mortalidade")), Traduz(QStringLiteral("Lote: ")) + nmLote});
    janela.Grafico()->SetMargens(QMargins(1, 4, 3, 1));
    // The chart receives a pointer to a local series. It is declared before the window, so it is
    // destroyed after it and stays valid while the window is open.
    janela.Grafico()->AdicionaSerie(&serie);
    janela.Grafico()->Atualiza();
    // When set, this function takes the place of the modal display; the window is local, so the
    // function must be finished with it before returning.
    if (MostraJanelaGrafico)
        MostraJanelaGrafico(janela);
    else
        janela.exec();
}

void TfmrCadMovimentacaoBaseIAE::btGraficoClick() {
    if (TemLote())
        MostraGraficoMortalidade(PegaCodigoLote(), faseTexto(), PegaNomeLote());
    else
        MostraGraficoMortalidade(QStringLiteral("-9999"), QStringLiteral("-1"), {});
}
