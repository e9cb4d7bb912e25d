/*
 * Lets the user pick a lot and a classification, then saves or deletes that classification for the
 * phase held in cdFase. PreparaTela sets the lot query for the operation and decides whether the
 * side panel starts open. PreencheCampos narrows the same query to the lot of the record being
 * shown. Saving and deleting both identify the row through RetornaChaves. The side panel follows
 * the lot lookup, and m_loteMostrado remembers what it last showed so that reopening it reloads
 * only after a change.
 */
#include "events/sows/TfmrClassificacaoLoteIAE.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Ini.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"

namespace {
const QString kSecaoIni = QStringLiteral("Sistema");
const QString kChaveInfo = QStringLiteral("Info");
constexpr int kLarguraPainel = 300;

// A picture missing from the resources is skipped, so the button keeps the bitmaps it had.
void bitmaps(TvdBitBtn* b, const QString& nome) {
    if (!ImagemRecurso(nome).isNull()) CarregaBitmapsBotao(b, nome, nome, nome);
}
}  // namespace

TfmrClassificacaoLoteIAE::TfmrClassificacaoLoteIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadFase(parent) {
    setObjectName(QStringLiteral("fmrClassificacaoLoteIAE"));
    setWindowTitle(QStringLiteral("Classificação do Lote"));
    resize(330 + kLarguraPainel, 240);
    stLote = new TvdStaticText(QStringLiteral("&Lote"), vdPanel1);
    stLote->setObjectName(QStringLiteral("stLote"));
    stLote->SetvdRequiredField(true);
    stLote->setGeometry(20, 40, 90, 21);
    seLote = CriaControle<TvdSearch>(vdPanel1, "seLote", 170);
    seLote->move(115, 40);
    stLote->SetFocusControl(seLote);
    stClassificacao = new TvdStaticText(QStringLiteral("&Classificação"), vdPanel1);
    stClassificacao->setObjectName(QStringLiteral("stClassificacao"));
    stClassificacao->SetvdRequiredField(true);
    stClassificacao->vdGenero = geFeminino;
    stClassificacao->setGeometry(20, 66, 90, 21);
    seClassificacao = CriaControle<TvdSearch>(vdPanel1, "seClassificacao", 170);
    seClassificacao->move(115, 66);
    stClassificacao->SetFocusControl(seClassificacao);
    ConfiguraPesquisa(seClassificacao, QStringLiteral("Classificação de Lote"), QStringLiteral("cdClassificacaoLote"),
                      {QStringLiteral("cdClassificacaoLote;") + Traduz(QStringLiteral("Código")) + QStringLiteral(";50"),
                       QStringLiteral("nmClassificacaoLote;") + Traduz(QStringLiteral("Classificação")) + QStringLiteral(";150")},
                      {QStringLiteral("cdClassificacaoLote")}, {QStringLiteral("nmClassificacaoLote")},
                      {QStringLiteral("nmClassificacaoLote")}, QStringLiteral("emrClassificacaoLote"));
    btInfo = new TvdBitBtn(vdPanel1);
    btInfo->setObjectName(QStringLiteral("btInfo"));
    btInfo->resize(16, 40);
    pnInfoLote = new TvdPanel(vdPanel1);
    pnInfoLote->setObjectName(QStringLiteral("pnInfoLote"));
    pnInfoLote->setGeometry(320, 36, kLarguraPainel - 10, 130);
    lbTituloInfo = new TvdLabel(QString(), pnInfoLote);
    lbTituloInfo->setObjectName(QStringLiteral("lbTituloInfo"));
    lbTituloInfo->setGeometry(8, 6, kLarguraPainel - 30, 18);
    btInfo->OnClick = [this] { btInfoClick(); };
    for (TvdSearch* s : {seLote, seClassificacao}) {
        s->vdAfterLookup = [this](QObject*) { seLotevdAfterLookup(); };
        s->vdOnLookupError = [this](QObject*, bool& mostra) { seLotevdOnLookupError(mostra); };
    }
}

void TfmrClassificacaoLoteIAE::FormCreate() {
    TfmrFormConfirmarCancelarCadFase::FormCreate();
    // The full width is taken once here, and colapsa and expande both work from it instead of the
    // current width, so collapsing twice does not shrink the form twice. With the constructor's
    // sizes, 330 + 300 = 630 open and 630 - 290 = 340 collapsed.
    m_larguraCheia = width();
    bitmaps(btInfo, QStringLiteral("REDUZIR"));
    TPresetPesquisa p;
    ConfiguraPesquisaLote(p);
    p.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Lote"));
    p.vdSearchFields = p.vdTextFields = {QStringLiteral("L.nmLote")};
    p.vdOrderFields = {QStringLiteral("L.nmLote")};
    AplicaPresetPesquisa(seLote, p);
    seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
}

void TfmrClassificacaoLoteIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrHistoricoClassificacaoLote"));
    SetCampoChave(QStringLiteral("cdLote"));
    // No control on the screen holds the key: the lot code is read from the lookup when
    // RetornaChaves needs it.
    ControleChave = nullptr;
}

// With no lot chosen the key carries the word NULL, so the lot part is never an empty string.
TChavesClassificacao TfmrClassificacaoLoteIAE::RetornaChaves() {
    const QString lote = CodigoEscolhido(seLote, "cdLote");
    return {vdAplicacao.GetEmpresa(), QString::number(cdFase), lote.isEmpty() ? QStringLiteral("NULL") : lote};
}

void TfmrClassificacaoLoteIAE::colapsa() {
    pnInfoLote->hide();
    bitmaps(btInfo, QStringLiteral("EXPANDIR"));
    btInfo->setToolTip(Traduz(QStringLiteral("Clique aqui para expandir a tela")));
    resize(m_larguraCheia - pnInfoLote->width(), height());
}

void TfmrClassificacaoLoteIAE::expande() {
    pnInfoLote->show();
    bitmaps(btInfo, QStringLiteral("REDUZIR"));
    btInfo->setToolTip(Traduz(QStringLiteral("Clique aqui para reduzir a tela")));
    resize(m_larguraCheia, height());
}

void TfmrClassificacaoLoteIAE::PreparaTela() {
    GaranteCriacao();
    for (TvdSearch* s : {seLote, seClassificacao}) s->SetvdConnection(Ciclo.Conexao());
    btInfo->setToolTip(Traduz(QStringLiteral("Clique aqui para reduzir a tela")));
    const bool insercao = Operacao() == QLatin1Char('I');
    // The button sits just left of the panel, centred on its height: x = 320 - 16 - 1 = 303 and y
    // = 36 + (130 - 40) / 2 = 81. It ends before x = 320, so it stays in view when the form is
    // collapsed to 340.
    btInfo->move(pnInfoLote->x() - btInfo->width() - 1, pnInfoLote->y() + (pnInfoLote->height() - btInfo->height()) / 2);
    // An insertion starts with no lot to describe, so the panel is closed and the button stays
    // hidden until a lookup succeeds in seLotevdAfterLookup.
    if (insercao) {
        pnInfoLote->show();
        btInfo->hide();
        colapsa();
    } else {
        btInfo->show();
        // Other operations reopen the panel as FormClose left it; a missing entry or one other
        // than "S" collapses it.
        if (LeValorINI(kSecaoIni, objectName(), kChaveInfo) == QLatin1String("S")) expande();
        else colapsa();
    }
    // For phase 7 an insertion passes "A,7" and "7" as filters, while the other operations leave
    // both empty and pass true instead.
    const QString fase = QString::number(cdFase);
    // The lots open to this phase; alteration and exclusion show only the record's lot.
    mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, fase, insercao ? QStringLiteral("A,") + fase : QString(),
                                            insercao ? fase : QString(), !insercao, 0);
    TfmrFormConfirmarCancelarCadFase::PreparaTela();
    // The lot is read after the base has prepared the screen, and only for an open panel; a closed
    // one is loaded when btInfoClick opens it.
    if (!pnInfoLote->isHidden() && !insercao) CarregaInfoLote(CodigoEscolhido(seLote, "cdLote"), fase);
}

void TfmrClassificacaoLoteIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const QString lote = dsDadosCad->FieldByName(QStringLiteral("cdLote")).AsString().trimmed();
    // The query is narrowed to the record's own lot before the search by code, without the phase
    // filters used for an insertion, so those cannot hide a lot that already has a record.
    mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, lote, {}, {}, {}, true, 0);
    seLote->PesquisaCodigo(lote);
    const TvdField c = dsDadosCad->FieldByName(QStringLiteral("cdClassificacaoLote"));
    if (!c.IsNull()) seClassificacao->PesquisaCodigo(c.AsString().trimmed());
}

void TfmrClassificacaoLoteIAE::CarregaInfoLote(const QString& cdLote, const QString& fase) {
    Q_UNUSED(fase);
    // The code is kept before the early return, so "-9999" is remembered too and the next real lot
    // counts as a change.
    m_loteMostrado = cdLote;
    lbTituloInfo->clear();
    if (cdLote.isEmpty() || cdLote == QLatin1String("-9999")) return;
    // The lot's figures in the phase come from the lot card queries, not built yet: the panel
    // names the lot only.
    lbTituloInfo->setText(Traduz(QStringLiteral("Informações do Lote:")) + QLatin1Char(' ') + seLote->text().trimmed());
}

void TfmrClassificacaoLoteIAE::btInfoClick() {
    if (!pnInfoLote->isHidden()) {
        colapsa();
    } else {
        const QString lote = CodigoEscolhido(seLote, "cdLote");
        if (lote.isEmpty()) CarregaInfoLote(QStringLiteral("-9999"), QString::number(cdFase));
        else if (lote != m_loteMostrado) CarregaInfoLote(lote, QString::number(cdFase));
        expande();
    }
    // The width has just changed, so the form is centred again. In a parent 1000 wide, 630 gives x
    // = 187 and 340 gives x = 332; qMax keeps the left edge in view when the parent is narrower
    // than the form.
    if (QWidget* w = parentWidget()) move(qMax(0, (w->width() - width()) / 2 + 2), y());
    update();
}

void TfmrClassificacaoLoteIAE::seLotevdAfterLookup() {
    if (seLote->text().trimmed().isEmpty()) return;
    btInfo->show();
    if (!pnInfoLote->isHidden()) CarregaInfoLote(CodigoEscolhido(seLote, "cdLote"), QString::number(cdFase));
}

void TfmrClassificacaoLoteIAE::seLotevdOnLookupError(bool& mostraMensagem) {
    const QString recusa = RecusaLoteClassificacao(*Ciclo.Conexao(), vdAplicacao.GetEmpresa(), seLote->text());
    // An empty answer leaves the flag alone and the lookup handles the message; otherwise the text
    // found here replaces it, so the user does not get two messages.
    if (recusa.isEmpty()) return;
    mostraMensagem = false;
    ::MensagemErro(recusa);
}

void TfmrClassificacaoLoteIAE::LimpaCampos() {
    TfmrFormConfirmarCancelarCadFase::LimpaCampos();
    LimpaAlertas();
    if (!pnInfoLote->isHidden()) CarregaInfoLote(QStringLiteral("-9999"), QString::number(cdFase));
}

void TfmrClassificacaoLoteIAE::GravaDados() {
    TfmrFormConfirmarCancelarCadFase::GravaDados();
    GravaClassificacaoLote(*Ciclo.Conexao(), Operacao(), RetornaChaves(), CodigoEscolhido(seClassificacao, "cdClassificacaoLote"));
}

void TfmrClassificacaoLoteIAE::ExcluiDados() {
    // This check runs before the delete, so an exception raised by it leaves the row in place.
    Ciclo.VerificaLancamentoExportado();
    ExcluiClassificacaoLote(*Ciclo.Conexao(), RetornaChaves());
}

void TfmrClassificacaoLoteIAE::FormClose() {
    TfmrFormConfirmarCancelarCadFase::FormClose();
    // isHidden gives the panel's own state, where isVisible would also be false whenever the form
    // itself is hidden, as it may be while closing.
    GravaValorINI(kSecaoIni, objectName(), kChaveInfo, pnInfoLote->isHidden() ? QStringLiteral("N") : QStringLiteral("S"));
}
