/*
 * Runs the part of a sale form that says who buys: an outside buyer, with or without a note, or
 * another farm. Choices flow downwards: the sale kind shows or hides the fields, the farm decides
 * whether a phase is needed, and the phase decides whether a lot is offered. Whether a field is
 * hidden is itself state, read by the layout, by the loading of a stored row and by
 * DestinoEscolhido. The subclass must call CriaParteVenda before any layout and PreparaParteVenda
 * before loading a row. It supplies the product, the phases and the final layout through virtual
 * methods.
 */
#include "finance/TfmrCadVendaProdutoIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/text/Mensagem.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/CompraMaterial.h"
#include "finance/Farmacia.h"
#include "finance/PesquisasFarmacia.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/reports/ItensNota.h"
#include "ui/util/FormHelpers.h"

namespace {
constexpr int kLinha = 27;
constexpr int kCampo = 150;

QString codigo(TvdSearch* s, const char* campo) { return CodigoEscolhido(s, campo); }
}  // namespace

// Creates no controls: the pointers stay null until the subclass calls CriaParteVenda.
TfmrCadVendaProdutoIAE::TfmrCadVendaProdutoIAE(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {}

// The two arguments fit the group to the subclass's form: its width and the left edge of the
// second radio button.
void TfmrCadVendaProdutoIAE::CriaParteVenda(int larguraGrupo, int xGranjaMirel) {
    QWidget* p = vdPanel1;
    gbTipoVenda = new TGroupBox(QStringLiteral(" Selecione o tipo de venda "), p);
    gbTipoVenda->setObjectName(QStringLiteral("gbTipoVenda"));
    gbTipoVenda->resize(larguraGrupo, 48);
    rbVendaExterna = new TvdRadioButton(QStringLiteral("Venda para clientes externos"), gbTipoVenda);
    rbVendaExterna->setObjectName(QStringLiteral("rbVendaExterna"));
    // The width follows from the second button's position so that they do not overlap. With
    // xGranjaMirel at 220 this one runs from 16 to 216.
    rbVendaExterna->setGeometry(16, 20, xGranjaMirel - 20, 21);
    rbVendaGranjaMirel = new TvdRadioButton(QStringLiteral("Venda para outra granja cadastrada no Mirel"), gbTipoVenda);
    rbVendaGranjaMirel->setObjectName(QStringLiteral("rbVendaGranjaMirel"));
    rbVendaGranjaMirel->setGeometry(xGranjaMirel, 20, 336, 21);
    rbVendaExterna->setChecked(true);
    // Qt emits clicked for the user's action but not for setChecked, so code that selects a kind
    // itself must also call the matching handler.
    connect(rbVendaExterna, &QAbstractButton::clicked, this, [this] {
        // The fields change only if gbTipoVendaClick lets the choice stand.
        if (gbTipoVendaClick(false)) rbVendaExternaClick();
    });
    connect(rbVendaGranjaMirel, &QAbstractButton::clicked, this, [this] {
        if (gbTipoVendaClick(true)) rbVendaGranjaMirelClick();
    });

    seNota = CriaControle<TvdSearch>(p, "seNota", 170);
    stNota = CriaRotulo(p, "stNota", QStringLiteral("&Número da nota"), seNota, 12, 0, 135, kCampo);
    btFichaNota = CriaControle<TvdBitBtn>(p, "btFichaNota", 24);
    btFichaNota->setText(QStringLiteral("..."));
    btFichaNota->setToolTip(QStringLiteral("Clique aqui para visualizar os itens da nota"));
    btFichaNota->OnClick = [this] { btFichaNotaClick(); };
    seEntidade = CriaControle<TvdSearch>(p, "seEntidade", 320);
    stEntidade = CriaRotulo(p, "stEntidade", QStringLiteral("&Comprador"), seEntidade, 12, 0, 135, kCampo);
    seGranja = CriaControle<TvdSearch>(p, "seGranja", 320);
    stGranja = CriaRotulo(p, "stGranja", QStringLiteral("&Granja"), seGranja, 12, 0, 135, kCampo, true);
    seFase = CriaControle<TvdSearch>(p, "seFase", 200);
    stFase = CriaRotulo(p, "stFase", QStringLiteral("&Fase do consumo"), seFase, 12, 0, 135, kCampo, true);
    seLote = CriaControle<TvdSearch>(p, "seLote", 320);
    stLote = CriaRotulo(p, "stLote", QStringLiteral("&Lote"), seLote, 12, 0, 135, kCampo);

    seNota->SetvdFormName(QStringLiteral("fmrCadNotaIAE"));
    seNota->vdAfterLookup = [this](QObject*) { seNotavdAfterLookup(); };
    // Clearing the note goes through the same handler, which then unlocks the buyer.
    seNota->vdOnClear = [this](QObject*) { seNotavdAfterLookup(); };
    seEntidade->SetvdFormName(QStringLiteral("fmrCadEntidadeIAE"));
    for (TvdSearch* s : {seNota, seEntidade}) {
        s->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) { eventoOnAfterCreateForm(o, f); };
        s->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    }
    seGranja->vdAfterLookup = [this](QObject*) { seGranjavdAfterLookup(); };
    // Clearing the farm must also withdraw the phase and lot that depended on it.
    seGranja->vdOnClear = [this](QObject*) { seGranjavdAfterLookup(); };
    seFase->vdAfterLookup = [this](QObject*) { seFasevdAfterLookup(); };
    seFase->vdOnClear = [this](QObject*) { seFasevdAfterLookup(); };

    // Presets are applied once here. The lists of farms and phases are set in PreparaParteVenda,
    // and the lots when a phase is known.
    TPresetPesquisa granja;
    ConfiguraPesquisaGranja(granja);
    AplicaPresetPesquisa(seGranja, granja);
    TPresetPesquisa lote;
    ConfiguraPesquisaLote(lote);
    AplicaPresetPesquisa(seLote, lote);
    ConfiguraPesquisaFaseFarmacia(seFase);
}

void TfmrCadVendaProdutoIAE::FormCreate() {
    TfvdFormConfirmarCancelarCad2002::FormCreate();
    // If the image is not among the resources, the button keeps its "..." text and remains
    // recognisable.
    if (!ImagemRecurso(QStringLiteral("BT_FICHA_NOTA_UP")).isNull()) {
        btFichaNota->setText(QString());
        CarregaBitmapsBotao(btFichaNota, QStringLiteral("BT_FICHA_NOTA_UP"), QStringLiteral("BT_FICHA_NOTA_OVER"),
                            QStringLiteral("BT_FICHA_NOTA_DOWN"));
    }
}

// Works on its own copy of y, so the caller's value is unchanged. Hidden fields take no space,
// which is why the handlers call posiciona after changing what is shown.
void TfmrCadVendaProdutoIAE::PosicionaParteVenda(int y) {
    const auto linha = [&](TvdStaticText* st, QWidget* campo) {
        if (campo->isHidden()) return;
        st->move(12, y);
        campo->move(kCampo, y);
        y += kLinha;
    };
    if (!gbTipoVenda->isHidden()) {
        // The group takes its height plus 12: 4 pixels above and 8 below. At 48 high it moves the
        // next row down by 60.
        gbTipoVenda->move(12, y + 4);
        y += gbTipoVenda->height() + 12;
    }
    // Placed before the note row advances y, so that it stands on the same line, just right of the
    // search.
    btFichaNota->move(kCampo + seNota->width() + 4, y);
    linha(stNota, seNota);
    linha(stGranja, seGranja);
    linha(stEntidade, seEntidade);
    linha(stFase, seFase);
    linha(stLote, seLote);
    // The rows above only move the labels, so their visibility is matched here to the field each
    // one focuses.
    for (TvdStaticText* st : {stNota, stGranja, stEntidade, stFase, stLote}) {
        QWidget* campo = st->FocusControl();
        if (campo) st->setVisible(!campo->isHidden());
    }
    btFichaNota->setVisible(!seNota->isHidden());
    // Leaves 56 pixels below the last row and keeps the width. For an outside sale with the group
    // showing, starting at y, the group takes 60 and two rows take 54, so the height becomes y +
    // 170.
    resize(width(), y + 56);
}

// Brings the part to a known state each time the form is prepared: no stock, no earlier total, no
// previous farm, outside sale.
void TfmrCadVendaProdutoIAE::PreparaParteVenda() {
    TvdConnection* c = Ciclo.Conexao();
    m_estoque = -1;
    m_totalInicial = 0;
    m_granjaAnterior.clear();
    // Without a connection this is false, and the form then offers outside sales only.
    m_outrasGranjas = c && ::HaOutrasGranjas(*c);
    ConfiguraPesquisaNota(seNota, QStringLiteral("E"));
    seNota->Config.vdSQL = ListaSQL::SQLNotas(QStringLiteral("E"), QStringLiteral("dtNota DESC, nuNota"), {}, {}, {});
    // The current farm is left out of the list, so a farm cannot be chosen as the buyer of its own
    // sale.
    seGranja->Config.vdSQL = {QStringLiteral("SELECT * FROM emrEmpresa"),
                              QStringLiteral("WHERE cdEmpresa > 0 AND cdEmpresa <> ") + TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa())};
    mrSQLFirebird.RetornaFases(seFase->Config.vdSQL);
    for (TvdSearch* s : {seNota, seEntidade, seGranja, seFase, seLote}) s->SetvdConnection(c);
    // The note is compulsory for one integrator and optional otherwise.
    stNota->SetvdRequiredField(EhIntegradora(Integradoras::Pollenta));
    // With no other farm to sell to there is nothing to choose, so the group disappears and the
    // outside sale set below remains.
    gbTipoVenda->setVisible(m_outrasGranjas);
    rbVendaExterna->setChecked(true);
    // Called directly because setChecked does not emit clicked; it hides the farm fields and lays
    // the form out.
    rbVendaExternaClick();
}

// Returns whether the caller may go on to switch the fields. The message names the product by its
// own label without the accelerator mark, so "M&aterial" is shown as "Material".
bool TfmrCadVendaProdutoIAE::gbTipoVendaClick(bool granja) {
    if (!ProdutoEscolhido().isEmpty()) return true;
    // Qt has already checked the clicked button by the time this runs, so a refusal has to set the
    // pair itself. The blockers keep that change from sending signals.
    const QSignalBlocker b1(rbVendaExterna), b2(rbVendaGranjaMirel);
    (granja ? rbVendaExterna : rbVendaGranjaMirel)->setChecked(true);
    ::MensagemErro(QStringLiteral("O campo \"%p\" deve ser selecionado."), {RotuloProduto()->text().remove(QLatin1Char('&'))});
    PesquisaProduto()->setFocus(Qt::OtherFocusReason);
    return false;
}

// Clears the farm, phase and lot as well as hiding them, so that an old choice does not reappear
// if the user returns to the farm kind.
void TfmrCadVendaProdutoIAE::rbVendaExternaClick() {
    seGranja->Clear();
    seGranja->hide();
    stGranja->SetvdRequiredField(false);
    seNota->show();
    seEntidade->show();
    seFase->Clear();
    seFase->hide();
    seLote->Clear();
    seLote->hide();
    // A phase that is no longer shown must not remain marked as required.
    stFase->SetvdRequiredField(false);
    posiciona();
}

// The reverse switch: the note and buyer are emptied and hidden, and the farm becomes required.
void TfmrCadVendaProdutoIAE::rbVendaGranjaMirelClick() {
    seNota->Clear();
    seNota->hide();
    seEntidade->Clear();
    seEntidade->hide();
    seGranja->show();
    stGranja->SetvdRequiredField(true);
    seFase->hide();
    seLote->hide();
    posiciona();
    // Lets the farm field decide about phase and lot. With no farm chosen yet, both stay hidden.
    seGranjavdAfterLookup();
}

void TfmrCadVendaProdutoIAE::seGranjavdAfterLookup() {
    const QString granja = codigo(seGranja, "cdEmpresa");
    // The connection is tested before ConsomePelaCompra because the subclasses dereference it
    // there.
    const bool consome = !granja.isEmpty() && Ciclo.Conexao() && ConsomePelaCompra(granja);
    // A lot belongs to one farm and phase, so it is dropped before anything else is decided.
    seLote->Clear();
    seLote->hide();
    if (!consome) {
        seFase->Clear();
        seFase->hide();
        stFase->SetvdRequiredField(false);
        posiciona();
        return;
    }
    seFase->show();
    // The phase is shown but locked until its list is known; PreencheFasesConsumo unlocks it when
    // there is a real choice.
    seFase->setEnabled(false);
    stFase->SetvdRequiredField(true);
    posiciona();
    // With no product yet the phase waits empty, and the subclass's product look-up fills it
    // later.
    if (!ProdutoEscolhido().isEmpty()) PreencheFasesConsumo();
}

// Takes the subclass's comma-separated list and has three main outcomes: "-1" rejects the farm,
// "3" selects phase 3 and locks the field, and "3,5" leaves the user to choose between the two.
void TfmrCadVendaProdutoIAE::PreencheFasesConsumo() {
    const QString fases = Ciclo.Conexao() ? FasesConsumo(codigo(seGranja, "cdEmpresa")) : QStringLiteral("-1");
    seFase->Clear();
    if (fases == QLatin1String("-1")) {
        ::MensagemErro(MensagemSemFase());
        seFase->setEnabled(false);
        // The product cannot be consumed on this farm, so the farm is removed and another has to
        // be chosen.
        seGranja->Clear();
        seLote->Clear();
        seLote->hide();
        posiciona();
        return;
    }
    // Narrows the search to the phases just returned, replacing the general list set in
    // PreparaParteVenda.
    mrSQLFirebird.RetornaFases(seFase->Config.vdSQL, fases);
    const QStringList lista = fases.split(QLatin1Char(','), Qt::SkipEmptyParts);
    seFase->setEnabled(lista.size() > 1);
    if (lista.size() == 1) {
        seFase->PesquisaCodigo(lista.first().trimmed());
        // Called directly so that the lot row is settled for the phase chosen by code. A repeated
        // call does no harm, as the handler begins by clearing the lot.
        seFasevdAfterLookup();
    }
}

void TfmrCadVendaProdutoIAE::seFasevdAfterLookup() {
    const QString fase = codigo(seFase, "cdFase");
    // The former lot may not belong to the new phase, so it goes even when the lot field remains
    // visible.
    seLote->Clear();
    if (seFase->isHidden() || !FaseComLote(fase)) {
        seLote->hide();
        posiciona();
        return;
    }
    // the buying farm's lots of that phase, read with that farm current
    const QStringList sql = SQLLotesFaseOutraGranja(*Ciclo.Conexao(), codigo(seGranja, "cdEmpresa"), fase);
    seLote->Config.vdSQL = sql;
    // Offered but not marked as required in this class.
    seLote->show();
    posiciona();
}

// A note brings its own buyer, so the buyer field is locked while the note field has text and
// freed when it is empty.
void TfmrCadVendaProdutoIAE::seNotavdAfterLookup() {
    const bool semNota = seNota->text().trimmed().isEmpty();
    seEntidade->setEnabled(semNota);
    if (!semNota) {
        seEntidade->Clear();
        // A note without a buyer leaves the field empty, not with the buyer typed earlier.
        const QString entidade = codigo(seNota, "cdEntidade");
        if (!entidade.isEmpty()) seEntidade->PesquisaCodigo(entidade);
    }
    if (Operacao() == QLatin1Char('E')) return;
    // Moves the user on to the next thing to fill: the buyer if it is open, otherwise the confirm
    // button.
    if (seEntidade->isEnabled()) seEntidade->setFocus(Qt::OtherFocusReason);
    else btConfirmar->setFocus(Qt::OtherFocusReason);
}

void TfmrCadVendaProdutoIAE::btFichaNotaClick() { FichaNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, this); }

// Needs a loaded, non-empty row, which the subclasses check first, and the product already chosen,
// or the phases would not be listed.
void TfmrCadVendaProdutoIAE::PreencheTipoVenda() {
    const TvdQuery& d = *dsDadosCad;
    const TvdField granja = d.FieldByName(QStringLiteral("cdGranja"));
    // A row without a farm is an outside sale. The same path is taken when the database has no
    // other farm to show.
    if (granja.IsNull() || !m_outrasGranjas) {
        rbVendaExterna->setChecked(true);
        rbVendaExternaClick();
        const TvdField entidade = d.FieldByName(QStringLiteral("cdEntidade"));
        if (!entidade.IsNull()) seEntidade->PesquisaCodigo(entidade.AsString().trimmed());
        return;
    }
    // The sign of the stored code is dropped, so -3 and 3 both give "3". The value is kept for the
    // later write or deletion.
    m_granjaAnterior = QString::number(qAbs(granja.AsInteger()));
    rbVendaGranjaMirel->setChecked(true);
    rbVendaGranjaMirelClick();
    seGranja->PesquisaCodigo(m_granjaAnterior);
    // Shows the phase field and its list for the farm just found, which the stored phase below
    // needs.
    seGranjavdAfterLookup();
    const TvdField fase = d.FindField(QStringLiteral("cdFaseDestino"));
    // The stored phase is restored only if the farm still consumes by purchase; otherwise the
    // field is hidden.
    if (!seFase->isHidden() && !fase.IsNull()) {
        seFase->PesquisaCodigo(fase.AsString().trimmed());
        seFasevdAfterLookup();
    }
    const TvdField lote = d.FindField(QStringLiteral("cdLoteDestino"));
    // Comes last because seFasevdAfterLookup clears the lot and sets the list in which this code
    // is searched.
    if (!seLote->isHidden() && !lote.IsNull()) seLote->PesquisaCodigo(lote.AsString().trimmed());
}

void TfmrCadVendaProdutoIAE::PreencheNota() {
    const TvdField nota = dsDadosCad->FieldByName(QStringLiteral("cdNota"));
    if (!nota.IsNull() && !seNota->isHidden()) {
        // the stored buyer stays: the note's own buyer is not looked up again
        auto depois = std::move(seNota->vdAfterLookup);
        // A std::function that was moved from has an unspecified state, so it is emptied
        // explicitly to make sure no handler runs during the search.
        seNota->vdAfterLookup = nullptr;
        seNota->PesquisaCodigo(nota.AsString().trimmed());
        seNota->vdAfterLookup = std::move(depois);
    }
    // The skipped handler would have set this lock, so it is repeated here without touching the
    // buyer.
    seEntidade->setEnabled(seNota->text().trimmed().isEmpty());
}

// Writes one side and leaves the other arguments alone, so the caller must pass them empty. Hidden
// phase and lot fields give empty codes whatever they last held.
void TfmrCadVendaProdutoIAE::DestinoEscolhido(QString& granja, QString& fase, QString& lote, QString& nota, QString& entidade) const {
    if (!seGranja->isHidden()) {
        granja = codigo(seGranja, "cdEmpresa");
        fase = seFase->isHidden() ? QString() : codigo(seFase, "cdFase");
        lote = seLote->isHidden() ? QString() : codigo(seLote, "cdLote");
    } else {
        nota = codigo(seNota, "cdNota");
        entidade = codigo(seEntidade, "cdEntidade");
    }
}

// Asks about the change in value, not the whole sale. A row loaded at 50 and now worth 60 passes
// 10, while a new sale passes its full total because m_totalInicial is 0. A farm sale has no note
// and is accepted without a question.
bool TfmrCadVendaProdutoIAE::ConfirmaValorNota(double totalAtual) {
    return seNota->isHidden() || ConfirmaValorNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, totalAtual - m_totalInicial);
}
