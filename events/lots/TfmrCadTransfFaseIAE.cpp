/*
 * Builds and drives the entry form that moves piglets of a lot into the next phase or declassifies
 * them. PreparaTela chooses between the two modes and configures the searches; the lot lookup then
 * proposes remarks, quantity and destination room, and PegaValoresMovimento turns the fields into
 * the movement. Saving and deleting run the base class first and then check the stock at the
 * destination, leaving through EAbortSilencioso when the check fails. FaseDestino and LoteDestino
 * decide where the piglets go for queries, values and checks alike; they depend on cdFase and
 * Desclassificacao, so PreparaTela has to run before their answer counts.
 */
#include "events/lots/TfmrCadTransfFaseIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/Fases.h"
#include "core/herd/LimitesValidacao.h"
#include "core/herd/NomesEventos.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Numeros.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/mrCustomSQL.h"
#include "registrations/TfmrCadSalaIAE.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMemo.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>
#include <cmath>

namespace {
// PesoExit looks up the weight limits with this key and compares them with the average per piglet,
// not with the total typed in Peso.
const TLimiteLido kPesoLeitaoTransfFase{{QStringLiteral("fmrCadTransfFaseIAE")}, {0, 3, 4, 5}, QStringLiteral("PesoLeitao")};
constexpr int kRotulo = 20, kCampo = 150, kLinha = 27, kAlturaObs = 48;

// The cause flag of the animals declassified in the phase.
QString colunaCausa(int fase) {
    // Phases 2 and 6 have flags of their own; the other phases share flLeitao.
    if (fase == 2) return QStringLiteral("flLeitaoLactante");
    if (fase == 6) return QStringLiteral("flTerminado");
    return QStringLiteral("flLeitao");
}

qint64 empresaAtual() { return vdAplicacao.GetEmpresa().toLongLong(); }

// Only the first character of the trimmed setting counts, and the comparison is case-sensitive.
// The empty test has to come before at(0), which needs at least one character.
bool sistemaSPS(const char* letras) {
    const QString s = ContextoGranja.flSPS.trimmed();
    return !s.isEmpty() && QString::fromLatin1(letras).contains(s.at(0));
}
}  // namespace

// Creates the controls of both modes once; which of them show is decided later by PreparaTela and
// mostraIdadeMedia, and organizaLinhas then closes the gaps.
TfmrCadTransfFaseIAE::TfmrCadTransfFaseIAE(QWidget* parent) : TfmrCadMovimentacaoBaseIAE(parent) {
    setObjectName(QStringLiteral("fmrCadTransfFaseIAE"));
    setWindowTitle(QStringLiteral("Transferência entre Fases"));
    QWidget* p = vdPanel1;

    Peso = CriaNumero(p, "Peso", 2, 100, 12);
    Peso->SetvdSufix(QStringLiteral("kg"));
    Peso->setToolTip(QStringLiteral("Informe o peso total dos animais"));
    stPeso = AdicionaLinha("stPeso", QStringLiteral("&Peso total"), Peso);
    Peso->OnExit = [this](QObject*) { PesoExit(); };
    lbPeso = new QLabel(p);
    lbPeso->setObjectName(QStringLiteral("lbPeso"));
    lbPeso->resize(200, 16);

    seCausa = CriaControle<TvdSearch>(p, "seCausa", 220);
    stCausa = AdicionaLinha("stCausa", QStringLiteral("Cau&sa"), seCausa);
    stCausa->vdGenero = geFeminino;
    // The base handler runs first, then the boxes are found by object name; a box the form does
    // not have is skipped.
    seCausa->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) {
        eventoOnAfterCreateForm(o, f);
        // the new cause is a declassification cause of the phase's piglets
        auto caixa = [f](const char* nome, bool marcada, bool livre) {
            if (auto* c = f->findChild<TvdCheckBox*>(QString::fromLatin1(nome))) {
                c->SetChecked(marcada);
                c->setEnabled(livre);
            }
        };
        // Flags the current phase requires are ticked and locked, the others start unticked but
        // free. In phase 2, ckLeitaoMat and ckLeitaoCresc are locked on and ckTerminado is free;
        // in phase 6 only ckTerminado is locked on and the other two are free.
        const bool maternidade = cdFase == 0 || cdFase == 2;
        caixa("cbDesclassificacao", true, false);
        caixa("ckLeitaoMat", maternidade, !maternidade);
        caixa("ckLeitaoCresc", cdFase != 6, cdFase == 6);
        caixa("ckTerminado", cdFase == 6, cdFase != 6);
    };

    IdadeMedia = CriaNumero(p, "IdadeMedia", 0, 70, 4);
    IdadeMedia->SetvdSufix(QStringLiteral("dias"));
    stIdadeMedia = AdicionaLinha("stIdadeMedia", QStringLiteral("Idade média"), IdadeMedia);
    stIdadeMedia->vdGenero = geFeminino;

    obs = new TvdMemo(p);
    obs->setObjectName(QStringLiteral("obs"));
    obs->resize(280, kAlturaObs);
    obs->setToolTip(QStringLiteral("Informe as observações do lote"));
    // 48 - 27 + 6 = 27 pixels, the amount by which the memo's row is taller than a normal one.
    stObs = AdicionaLinha("stObs", QStringLiteral("Obser&vações do lote"), obs, kAlturaObs - kLinha + 6);
    stObs->setWordWrap(true);
    stObs->resize(125, 34);

    pnLocalizacaoLote2 = new TvdPanel(p);
    pnLocalizacaoLote2->setObjectName(QStringLiteral("pnLocalizacaoLote2"));
    pnLocalizacaoLote2->setGeometry(0, ProximaLinha(), 420, kLinha);
    seSalaLote2 = CriaControle<TvdSearch>(pnLocalizacaoLote2, "seSalaLote2", 220);
    seSalaLote2->move(kCampo, 2);
    stSalaLote2 = new TvdStaticText(QStringLiteral("Localização destino"), pnLocalizacaoLote2);
    stSalaLote2->setObjectName(QStringLiteral("stSalaLote2"));
    stSalaLote2->setGeometry(kRotulo, 2, 125, 21);
    stSalaLote2->SetFocusControl(seSalaLote2);
    seSalaLote2->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) {
        // the new room belongs to the phase the piglets go to
        const int fase = cdFase;
        // Puts the origin phase back into cdFase on leaving the handler, even when creating the
        // room form throws; otherwise the transfer would go on with the destination taken for the
        // origin.
        struct TRestaura {
            int& fase;
            int valor;
            ~TRestaura() { fase = valor; }
        } restaura{cdFase, fase};
        // FaseDestino reads cdFase, so it is evaluated while cdFase still holds the origin.
        // Calling it again after this assignment would start from the destination phase, which is
        // why MarcaFase receives cdFase.
        cdFase = FaseDestino();
        eventoOnAfterCreateForm(o, f);
        if (auto* sala = qobject_cast<TfmrCadSalaIAE*>(f)) sala->MarcaFase(cdFase);
    };
    stLocalizacao->setText(QStringLiteral("Localização origem"));

    // These handlers call the base class's own lookup handlers first, so the base behaviour is
    // kept and the transfer's steps follow it.
    seLote->vdAfterLookup = [this](QObject*) { seLotevdAfterLookupTransf(); };
    seSalaLote->vdAfterLookup = [this](QObject*) { seSalaLotevdAfterLookupTransf(); };
    pnLocalizacaoLote2->hide();
    resize(qMax(width(), 520), height());
}

void TfmrCadTransfFaseIAE::FormCreate() {
    TfmrCadMovimentacaoBaseIAE::FormCreate();
    lbPeso->clear();
}

void TfmrCadTransfFaseIAE::FormShow() {
    TfmrCadMovimentacaoBaseIAE::FormShow();
    lbPeso->move(Peso->x() + Peso->width() + 30, stPeso->y() + 4);
}

// m_ultimaEntrada is filled only by a successful insert, so it is still empty here when nothing
// was inserted.
void TfmrCadTransfFaseIAE::FormClose() {
    // the herd screen finds the transfer by its exit row
    PosicionaNaSaida(m_ultimaEntrada);
    TfmrCadMovimentacaoBaseIAE::FormClose();
}

bool TfmrCadTransfFaseIAE::ultimaFase() const { return cdFase == RetornaUltimaFaseLote(); }

// Codes from -1999 to -1 count, both ends included. With no lot chosen the empty code converts to
// 0, which lies outside the range and gives false.
bool TfmrCadTransfFaseIAE::loteHospital() const {
    const qint64 lote = CodigoEscolhido(seLote, "cdLote").toLongLong();
    return lote >= -1999 && lote <= -1;
}

// The declassification flag wins over the phase sequence. Phase 2 is turned into 0 before the next
// phase is asked for, because the two stand for the same maternity stage here.
int TfmrCadTransfFaseIAE::FaseDestino() const {
    if (Desclassificacao) return Fase::Desclassificados;
    return RetornaProximaFase(cdFase == 2 ? 0 : cdFase);
}

// The second condition also covers a transfer whose next phase is already the declassified one
// while the flag is off. In the remaining cases the piglets keep their lot and only the phase
// changes.
QString TfmrCadTransfFaseIAE::LoteDestino(const QString& loteOrigem) const {
    if (Desclassificacao || FaseDestino() == Fase::Desclassificados) return QString::number(LoteDesclassificadosDaGranja(empresaAtual()));
    return loteOrigem;
}

// The order matters: the mode is settled first, because title, cause, lot list and destination
// rooms depend on it; the searches are configured next; the base preparation comes after them, and
// the room is fixed or locked last.
void TfmrCadTransfFaseIAE::PreparaTela() {
    GaranteCriacao();
    Desclassificacao = false;
    mostraIdadeMedia(false);
    const bool insercao = Operacao() == QLatin1Char('I');
    TvdConnection* conexao = Ciclo.Conexao();
    seCausa->SetvdConnection(conexao);
    seSalaLote2->SetvdConnection(conexao);

    // the farm's last lot phase, and every phase of a segregated-weaning farm, declassify
    const bool transferencia = cdFase != RetornaUltimaFaseLote() && !sistemaSPS("D");
    // With 6 as the last lot phase, a form opened in phase 6 declassifies, while one opened in
    // phase 4 transfers unless flSPS begins with D.
    Desclassificacao = !transferencia;
    const QString titulo = transferencia ? QStringLiteral("Transferência entre Fases") : QStringLiteral("Desclassificação de Leitão");
    setWindowTitle(Traduz(titulo));
    stCausa->setVisible(Desclassificacao);
    seCausa->setVisible(Desclassificacao);
    stCausa->SetvdRequiredField(Desclassificacao);
    if (Desclassificacao) {
        TPresetPesquisa causa;
        causa.vdFormName = QStringLiteral("fmrCadCausaIAE");
        ConfiguraPesquisaCausa(causa, conexao);
        causa.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Causa de Desclassificação"));
        causa.vdPrimaryKeyName = QStringLiteral("CA.cdCausa");
        AplicaPresetPesquisa(seCausa, causa);
        // Written after the preset has been applied, so the list restricted to the phase's cause
        // flag is the one that stands.
        mrSQLFirebird.RetornaCausasTipoOcorrencia(seCausa->Config.vdSQL, QStringLiteral("6"), colunaCausa(cdFase), QLatin1Char('S'),
                                                  insercao, {});
    }

    // The movement type stays 'F' in both modes; only the name shown to the user differs.
    TipoMovimento = QLatin1Char('F');
    NomeOperacao = Desclassificacao ? Traduz(QStringLiteral("Desclassificação de Leitão"))
                                    : RetornaNomeMovimentoLote(QLatin1Char('F'), QString::number(cdFase));

    // the lots standing in the phase (maternity lots stand in '2'), with their balance
    const int fase = cdFase == 2 ? 0 : cdFase;
    // Declassification turns this on whatever the farm's hospital setting says.
    const bool hospital = Desclassificacao || ContextoGranja.flHospital.trimmed() == QLatin1String("V");
    const QString situacao = fase == 0 ? QStringLiteral("2") : QString::number(fase);
    seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    // An insert filters by situation and names no lot; the other operations name the stored lot
    // and drop the situation filter, so the lot does not have to stand in the phase any more.
    mrSQLFirebird.RetornaSaldoLote(seLote->Config.vdSQL, {}, insercao ? QString() : LoteArmazenado(), QString::number(fase),
                                   insercao ? situacao : QString(), {}, hospital, 0);

    // the rooms of the phase the piglets go to (the stored record reads them while it loads)
    const bool salas = TipoGranjaAL();
    pnLocalizacaoLote2->setVisible(salas);
    if (salas) {
        TPresetPesquisa sala;
        ConfiguraPesquisaSalaSaldo(sala, RetornaNomeFase(FaseDestino()), true);
        AplicaPresetPesquisa(seSalaLote2, sala);
        configuraSalasDestino();
    }
    TfmrCadMovimentacaoBaseIAE::PreparaTela();
    if (salas) {
        seSalaLote2->PosicionaBotoes();
        if (insercao) {
            FixaSalaDesclassificados();
            if (!m_salaFixa) {
                // Locked until a lot is chosen, since the list of rooms depends on it;
                // seLotevdAfterLookupTransf unlocks it.
                stSalaLote2->setEnabled(false);
                seSalaLote2->setEnabled(false);
            }
        }
    } else {
        AjustaTelaSemLocalizacao();
    }
    organizaLinhas();
}

// Must run again whenever the lot changes. A declassification asks for the rooms of the receiving
// lot instead of the origin's; without a lot the query is built with an empty lot code.
void TfmrCadTransfFaseIAE::configuraSalasDestino() {
    QString lote = TemLote() ? PegaCodigoLote() : QString();
    if (!lote.isEmpty() && FaseDestino() == Fase::Desclassificados) lote = LoteDestino(lote);
    mrSQLFirebird.RetornaSalasSaldo(seSalaLote2->Config.vdSQL, QString::number(FaseDestino()), lote, vdAplicacao.GetEmpresa(), false);
}

// The declassified lot's code is also tried as a room code. If the search does not land on exactly
// that room, m_salaFixa stays false and the user chooses the room as in a transfer.
void TfmrCadTransfFaseIAE::FixaSalaDesclassificados() {
    m_salaFixa = false;
    if (!Desclassificacao || pnLocalizacaoLote2->isHidden()) return;
    const QString sala = QString::number(LoteDesclassificadosDaGranja(empresaAtual()));
    seSalaLote2->PesquisaCodigo(sala);
    if (CodigoEscolhido(seSalaLote2, "cdSala") != sala) return;
    m_salaFixa = true;
    stSalaLote2->setEnabled(false);
    seSalaLote2->setEnabled(false);
}

void TfmrCadTransfFaseIAE::AjustaTelaSemLocalizacao() {
    // the rows under the lot close up over both room panels
    pnLocalizacaoLote->hide();
    pnLocalizacaoLote2->hide();
    organizaLinhas();
}

// The age and remarks rows replace each other. The visibility of IdadeMedia is also state:
// PegaValoresMovimento reads it to decide where the birth date comes from.
void TfmrCadTransfFaseIAE::mostraIdadeMedia(bool hospital) {
    stIdadeMedia->setVisible(hospital);
    IdadeMedia->setVisible(hospital);
    stObs->setVisible(!hospital);
    obs->setVisible(!hospital);
    organizaLinhas();
}

// Rows under the quantity, in order, the hidden ones leaving no gap.
void TfmrCadTransfFaseIAE::organizaLinhas() {
    // Counting from the quantity row, with weight, remarks and room panel showing: weight at +27,
    // remarks at +54, panel at +106, form height +205.
    int y = stQuantidade->y() + kLinha;
    auto linha = [&](QWidget* rotulo, QWidget* campo, int altura) {
        // isHidden reflects the control's own state, not that of a parent not yet shown, so the
        // layout also works before the form appears.
        if (campo->isHidden()) return;
        rotulo->move(rotulo->x(), y);
        campo->move(campo->x(), y);
        y += altura;
    };
    linha(stPeso, Peso, kLinha);
    lbPeso->move(Peso->x() + Peso->width() + 30, stPeso->y() + 4);
    linha(stCausa, seCausa, kLinha);
    linha(stIdadeMedia, IdadeMedia, kLinha);
    linha(stObs, obs, kAlturaObs + 6);
    if (!pnLocalizacaoLote2->isHidden()) {
        pnLocalizacaoLote2->move(0, y - 2);
        y += kLinha;
    }
    // The search buttons are placed separately from their fields and have to follow them after
    // each move.
    seCausa->PosicionaBotoes();
    seSalaLote2->PosicionaBotoes();
    resize(width(), y + 70);
}

void TfmrCadTransfFaseIAE::preencheSaldoLote() {
    // Applies to inserts only, so a stored movement's quantity is not overwritten. Hospital lots
    // have negative codes and are left out as well.
    if (Operacao() != QLatin1Char('I') || !TemLote() || PegaCodigoLote().toLongLong() <= 0) return;
    // the save writes the remarks back to the lot: they start as the lot's own, in every
    // phase, so that a declassification does not wipe them
    const TvdField o = seLote->RetornaCampo(QStringLiteral("Obs"));
    obs->setPlainText(o.IsNull() ? QString() : o.AsString());
    // Proposes the whole balance, except in the last lot phase, where the user types the quantity.
    // The test is on the phase and not on the mode, so a segregated farm still gets the proposal
    // in earlier phases.
    if (!ultimaFase()) qtAnimais->SetValor(GetSaldo());
}

void TfmrCadTransfFaseIAE::seLotevdAfterLookupTransf() {
    seLotevdAfterLookup();
    if (!TemLote()) {
        // Clears what the previous lot left behind, so its quantity cannot stay on screen without
        // a lot.
        qtAnimais->SetValor(0);
        mostraIdadeMedia(false);
        return;
    }
    preencheSaldoLote();
    mostraIdadeMedia(loteHospital());
    if (Operacao() == QLatin1Char('I') && !pnLocalizacaoLote2->isHidden()) {
        // The previous lot's room may not be valid for the new one; a fixed room does not depend
        // on the lot chosen and is kept.
        if (!m_salaFixa) seSalaLote2->Clear();
        configuraSalasDestino();
        if (m_salaFixa) return;
        // Runs the search's own SQL to see whether exactly one room is possible and, if so,
        // selects it. The code is copied out and the shared query closed before the search is
        // used.
        TvdQuery& q = qyGeral();
        q.Close();
        q.SQL() = seSalaLote2->Config.vdSQL;
        q.Open();
        const QString unica = q.RecordCount() == 1 ? q.FieldByName(QStringLiteral("cdSala")).AsString().trimmed() : QString();
        q.Close();
        if (!unica.isEmpty()) seSalaLote2->PesquisaCodigo(unica);
        stSalaLote2->setEnabled(true);
        seSalaLote2->setEnabled(true);
    }
}

void TfmrCadTransfFaseIAE::seSalaLotevdAfterLookupTransf() {
    seSalaLotevdAfterLookup();
    preencheSaldoLote();
}

// The average depends on the quantity too, so a change here repeats the weight check.
void TfmrCadTransfFaseIAE::qtAnimaisExit() {
    TfmrCadMovimentacaoBaseIAE::qtAnimaisExit();
    if (qtAnimais->GetValorInteiro() > 0) PesoExit();
}

// Rounded to three decimals: 250.5 kg for 36 piglets gives 6.958. A missing weight or quantity
// clears the label and returns 0, which also avoids dividing by zero and tells PesoExit there is
// nothing to check.
double TfmrCadTransfFaseIAE::mostraPesoMedio() {
    lbPeso->clear();
    const double peso = Peso->GetValor();
    const qint64 quantidade = qtAnimais->GetValorInteiro();
    if (peso == 0 || quantidade == 0) return 0;
    const double media = std::round(peso / double(quantidade) * 1000.0) / 1000.0;
    lbPeso->setText(Traduz(QStringLiteral("Peso médio")) + QStringLiteral(": ") + FormataFloat(3, media) + QStringLiteral(" Kg"));
    return media;
}

void TfmrCadTransfFaseIAE::PesoExit() {
    // Leaving the field in order to cancel must not raise a limit message.
    if (saindoParaCancelar()) return;
    const double media = mostraPesoMedio();
    if (media == 0) return;
    // qyParam is read only after it has been positioned on the limits row; when no row is found,
    // the weight is not checked.
    if (PosicionaParametro(kPesoLeitaoTransfFase))
        ValidaLimitesEdicao(LimitesDoRegistro(qyParam), Peso, stPeso, media, Traduz(QStringLiteral("Peso médio dos leitões")),
                            QStringLiteral("Kg"), 3);
}

// The result is SQL text, so a caller that needs a plain code has to turn "NULL" back into an
// empty string, as VerificaDestinoAposGravar does.
QString TfmrCadTransfFaseIAE::PegaCodigoSalaDestino() {
    if (pnLocalizacaoLote2->isHidden()) return QStringLiteral("NULL");
    const QString sala = CodigoEscolhido(seSalaLote2, "cdSala");
    return sala.isEmpty() ? QStringLiteral("NULL") : sala;
}

void TfmrCadTransfFaseIAE::PegaValoresMovimento(TValoresMovimento& v) {
    TfmrCadMovimentacaoBaseIAE::PegaValoresMovimento(v);
    // Starts out invalid, so no birth date is passed on when the lot or movement date is missing
    // or no average is found.
    v.dtNascimento = QDate();
    if (TemLote() && v.dtMovimentacao.isValid()) {
        if (!IdadeMedia->isHidden()) {
            // A movement on 31 May with an age of 30 days gives a birth date of 1 May;
            // PreencheCampos does the reverse to show the age again.
            v.dtNascimento = v.dtMovimentacao.addDays(-IdadeMedia->GetValorInteiro());
        } else {
            // The average comes back as a serial day number; zero or less means there is none.
            const double media = mrSQLFirebird.RetornaDataMediaEstoque(qyGeral(), v.cdEmpresa, v.dtMovimentacao, v.cdLote, v.cdFase, {});
            if (media > 0) v.dtNascimento = DataDoDiaSerial(media);
        }
    }
    if (Peso->GetValor() > 0) v.Peso = Peso->GetValor();
    v.Obs = obs->toPlainText();
    const int destino = FaseDestino();
    // The second lot is set only for the declassified destination, because an ordinary transfer
    // stays in its lot. The destination phase travels in cdRelacionado either way.
    if (destino == Fase::Desclassificados) v.cdLote2 = LoteDestino(v.cdLote);
    v.cdRelacionado = QString::number(destino);
    if (Desclassificacao) {
        const QString causa = CodigoEscolhido(seCausa, "cdCausa");
        if (!causa.isEmpty()) v.cdCausa = causa;
    }
    v.cdSalaLote2 = PegaCodigoSalaDestino();
}

// The check needs the movement already written, so it follows the base save. If it throws,
// m_ultimaEntrada keeps its earlier value and the refused entry is not remembered.
void TfmrCadTransfFaseIAE::GravaDados() {
    TfmrCadMovimentacaoBaseIAE::GravaDados();
    VerificaDestinoAposGravar();
    if (Operacao() == QLatin1Char('I')) m_ultimaEntrada = Codigo();
}

void TfmrCadTransfFaseIAE::ExcluiDados() {
    TfmrCadMovimentacaoBaseIAE::ExcluiDados();
    VerificaDestinoAposExcluir();
}

void TfmrCadTransfFaseIAE::VerificaDestinoAposGravar() {
    const QString origem = PegaCodigoLote();
    const QString lote = LoteDestino(origem);
    const QString fase = QString::number(FaseDestino());
    const QString sala = PegaCodigoSalaDestino();
    // "NULL" is turned back into an empty room code, since this call takes a code and not SQL
    // text.
    const bool ok = mrSQLFirebird.VerificaEstoqueDestinoLote(qyGeral(), lote, fase, sala == QLatin1String("NULL") ? QString() : sala, false);
    qyGeral().Close();
    if (!ok) {
        ::MensagemErro(SubstituiParametros(msg_eMovimentacaoNaoPermitida,
                                           {QString::number(qtAnimais->GetValorInteiro()), FormataData(true, daMovimentacao->GetData()),
                                            QLatin1Char('"') + NomeOperacao + QLatin1Char('"')}));
        // The focus goes to the date when it differs from the stored one and can be edited,
        // otherwise to the quantity.
        if (daMovimentacao->GetData() != Armazenado.dtMovimentacao && daMovimentacao->isEnabled())
            daMovimentacao->setFocus(Qt::OtherFocusReason);
        else if (qtAnimais->isEnabled() && !qtAnimais->isHidden())
            qtAnimais->setFocus(Qt::OtherFocusReason);
        // The user has already seen the message, so this exception only has to stop the save.
        throw EAbortSilencioso();
    }
    // Reached only after the destination check has passed; the last argument is false for a save
    // and true for a delete.
    if (sistemaSPS("D")) {
        mrSQLFirebird.AtualizaSituacaoOrigemSegregado(qyGeral(), origem, faseTexto(), false);
        qyGeral().Close();
    }
}

// Works from the stored lot, not from the one on screen, because the deleted movement belongs to
// the stored one. Here the origin's situation is updated before the destination is checked.
void TfmrCadTransfFaseIAE::VerificaDestinoAposExcluir() {
    const QString origem = Armazenado.cdLote;
    const QString lote = LoteDestino(origem);
    const QString fase = QString::number(FaseDestino());
    if (sistemaSPS("D")) {
        mrSQLFirebird.AtualizaSituacaoOrigemSegregado(qyGeral(), origem, faseTexto(), true);
        qyGeral().Close();
    }
    if (lote.isEmpty()) return;
    // the destination room of the deleted transfer, as it was stored
    TvdQuery& q = qyGeral();
    q.Close();
    const bool ok = mrSQLFirebird.VerificaEstoqueDestinoLote(q, lote, fase, m_salaDestinoArmazenada, true);
    q.Close();
    if (ok) return;
    MensagemLeitoesUsados(true, Armazenado.dtMovimentacao, PegaNomeLote());
    throw EAbortSilencioso();
}

void TfmrCadTransfFaseIAE::PreencheCampos() {
    TfmrCadMovimentacaoBaseIAE::PreencheCampos();
    if (Armazenado.cdMovAnimais.isEmpty()) return;
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT MV.Peso, MV.cdCausa, MV.dtNascimento, MV.cdSalaLote2, L.Obs FROM emrMovAnimais MV "
                                         "LEFT JOIN emrLote L ON L.cdLote = MV.cdLote WHERE MV.cdMovAnimais = ") +
                          TmrCustomSQL::CodigoSQL(Armazenado.cdMovAnimais)};
    q.Open();
    if (q.IsEmpty()) {
        q.Close();
        return;
    }
    auto texto = [&](const char* c) {
        const TvdField f = q.FieldByName(QString::fromLatin1(c));
        return f.IsNull() ? QString() : f.AsString().trimmed();
    };
    const TvdField peso = q.FieldByName(QStringLiteral("Peso"));
    // The values are copied out before the query is closed, because qyGeral is shared and the
    // lookups further down may use it again.
    const QString causa = texto("cdCausa"), sala = texto("cdSalaLote2"), observacao = texto("Obs");
    const TvdField nascimento = q.FieldByName(QStringLiteral("dtNascimento"));
    const QDate dtNascimento = nascimento.IsNull() ? QDate() : nascimento.AsDate();
    if (!peso.IsNull()) Peso->SetValor(peso.AsFloat());
    q.Close();
    m_salaDestinoArmazenada = sala;
    obs->setPlainText(observacao);
    if (!seCausa->isHidden() && !causa.isEmpty()) seCausa->PesquisaCodigo(causa);
    // Has to come before the age is filled in, as the next test relies on the row's visibility.
    mostraIdadeMedia(loteHospital());
    if (!IdadeMedia->isHidden() && dtNascimento.isValid())
        IdadeMedia->SetValor(double(dtNascimento.daysTo(Armazenado.dtMovimentacao)));
    if (!sala.isEmpty() && !pnLocalizacaoLote2->isHidden()) {
        // The room list is rebuilt for the stored lot first, so that the stored code is searched
        // in the right list.
        configuraSalasDestino();
        seSalaLote2->PesquisaCodigo(sala);
    }
    // Once a stored transfer is loaded, its destination room can no longer be changed.
    stSalaLote2->setEnabled(false);
    seSalaLote2->setEnabled(false);
    mostraPesoMedio();
}

void TfmrCadTransfFaseIAE::LimpaCampos() {
    TfmrCadMovimentacaoBaseIAE::LimpaCampos();
    // A fixed room survives the clearing between entries: it is set only by PreparaTela and its
    // field is disabled, so the user could not fill it in again.
    if (!m_salaFixa) seSalaLote2->Clear();
    lbPeso->clear();
    Peso->Clear();
    IdadeMedia->Clear();
    obs->clear();
    seCausa->Clear();
}
