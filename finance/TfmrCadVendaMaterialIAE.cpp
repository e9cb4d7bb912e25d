/*
 * Handles the entry, change and removal of one material sale on top of the shared sale form. The
 * constructor builds the date, material, quantity and price rows and then asks the base for the
 * sale part; PreparaTela loads the lists and resets the state. Finding a material sets the
 * suggested price, the stock figure and, for a farm buyer, the phases. On confirmation the note
 * question comes first, then the required fields, and GravaDados hands the values collected by
 * Dados to GravaVendaMaterial. The stock, the initial total and the previous farm are base members
 * that this class fills or reads, with -1 standing for an unknown stock.
 */
#include "finance/TfmrCadVendaMaterialIAE.h"

#include "core/app/EscopoGranja.h"
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/FormHelpers.h"
#include "core/util/Validacao.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/CompraMaterial.h"
#include "finance/Farmacia.h"
#include "finance/PesquisasFarmacia.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/reports/ItensNota.h"
#include "ui/util/AlertaEstoque.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>

namespace {
// The first row starts 12 pixels below the form's header band.
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;
constexpr int kLinha = 27;
constexpr int kCampo = 150;

// An empty result is how the methods below recognise that nothing is chosen.
QString codigo(TvdSearch* s, const char* campo) { return CodigoEscolhido(s, campo); }
}  // namespace

TfmrCadVendaMaterialIAE::TfmrCadVendaMaterialIAE(QWidget* parent) : TfmrCadVendaProdutoIAE(parent) {
    setObjectName(QStringLiteral("fmrCadVendaMaterialIAE"));
    setWindowTitle(QStringLiteral("Venda de Material"));
    resize(600, 400);
    QWidget* p = vdPanel1;
    dtMovMaterial = CriaControle<TvdDate>(p, "dtMovMaterial", 110);
    stData = CriaRotulo(p, "stData", QStringLiteral("&Data da venda"), dtMovMaterial, 12, kTopo, 135, kCampo, true);
    stData->SetvdRequiredField(true);
    seMaterial = CriaControle<TvdSearch>(p, "seMaterial", 320);
    // The top of 0 is provisional: posiciona gives this row and the ones after it their real
    // height on the form.
    stMaterial = CriaRotulo(p, "stMaterial", QStringLiteral("M&aterial"), seMaterial, 12, 0, 135, kCampo, true);
    stMaterial->SetvdRequiredField(true);
    qtMovMaterial = CriaNumero(p, "qtMovMaterial", 0, 130, 13);
    qtMovMaterial->SetvdSufix(QStringLiteral("unidades"));
    stQuantidade = CriaRotulo(p, "stQuantidade", QStringLiteral("&Quantidade"), qtMovMaterial, 12, 0, 135, kCampo, true);
    stQuantidade->SetvdRequiredField(true);
    moUnitario = CriaNumero(p, "moUnitario", 2, 130, 14);
    moUnitario->SetvdSufix(QStringLiteral("R$"));
    stUnitario = CriaRotulo(p, "stUnitario", QStringLiteral("&Valor unitário"), moUnitario, 12, 0, 135, kCampo);
    stUnitario->SetvdRequiredField(true);
    lbPrecoSugerido = new QLabel(QStringLiteral("<-- Preço sugerido"), p);
    lbPrecoSugerido->setObjectName(QStringLiteral("lbPrecoSugerido"));
    lbPrecoSugerido->resize(120, 18);
    // Stays hidden until seMaterialvdAfterLookup puts a suggested price in the box beside it.
    lbPrecoSugerido->hide();

    // Must come before posiciona below, which reaches through PosicionaParteVenda into the
    // controls created here.
    CriaParteVenda(564, 220);

    seMaterial->SetvdFormName(QStringLiteral("fmrCadMaterialIAE"));
    seMaterial->vdAfterLookup = [this](QObject*) { seMaterialvdAfterLookup(); };
    // Clearing shares the look-up handler, which then finds an empty code and drops the suggestion
    // and the stock of the former material.
    seMaterial->vdOnClear = [this](QObject*) { seMaterialvdAfterLookup(); };
    seMaterial->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) { eventoOnAfterCreateForm(o, f); };
    seMaterial->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    dtMovMaterial->OnExit = [this](QObject*) { dtMovMaterialExit(); };
    qtMovMaterial->OnExit = [this](QObject*) { qtMovMaterialExit(); };
    PrimeiroControle = dtMovMaterial;
    posiciona();
}

// Stacks the rows from kTopo down, 27 pixels each, and passes the next free height to the sale
// part. With the four product rows showing, they sit at kTopo, +27, +54 and +81, and the sale part
// starts at +108.
void TfmrCadVendaMaterialIAE::posiciona() {
    int y = kTopo;
    const auto linha = [&](TvdStaticText* st, QWidget* campo) {
        // isHidden is used rather than isVisible because Qt reports the children of a form not yet
        // shown as not visible, and this already runs in the constructor.
        if (campo->isHidden()) return;
        st->move(12, y);
        campo->move(kCampo, y);
        y += kLinha;
    };
    linha(stData, dtMovMaterial);
    linha(stMaterial, seMaterial);
    linha(stQuantidade, qtMovMaterial);
    // Placed before the price row advances y, so that both share a line. The price box spans 150
    // to 280 and the label starts at 310.
    lbPrecoSugerido->move(kCampo + 160, y + 2);
    linha(stUnitario, moUnitario);
    PosicionaParteVenda(y);
}

void TfmrCadVendaMaterialIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrLancamentoMaterial"));
    SetCampoChave(QStringLiteral("cdLancamentoMaterial"));
}

// The searches are configured first, then the sale part is reset, then the inherited preparation
// runs, and the permissions come last.
void TfmrCadVendaMaterialIAE::PreparaTela() {
    TvdConnection* c = Ciclo.Conexao();
    const bool inclusao = Operacao() == QLatin1Char('I');
    moUnitario->SetvdSufix(Traduz(QStringLiteral("R$")));
    qtMovMaterial->SetvdSufix(Traduz(QStringLiteral("unidades")));
    ConfiguraPesquisaMaterial(seMaterial);
    // The list is written after ConfiguraPesquisaMaterial so that this SQL is the one that stays
    // in the search.
    mrSQLFirebird.RetornaMateriais(seMaterial->Config.vdSQL, {}, {}, QStringLiteral("nmMaterial"), false, inclusao);
    TPresetPesquisa entidade;
    ConfiguraPesquisaEntidadeDocumento(entidade, QStringLiteral("E"));
    entidade.vdFormName = QStringLiteral("fmrCadEntidadeIAE");
    AplicaPresetPesquisa(seEntidade, entidade);
    mrSQLFirebird.RetornaEntidades(seEntidade->Config.vdSQL, false, false, inclusao);
    seMaterial->SetvdConnection(c);
    // Zeroes the initial total and the previous farm and returns to an outside sale, so it has to
    // run before PreencheCampos loads those from a stored row.
    PreparaParteVenda();
    TfmrCadVendaProdutoIAE::PreparaTela();
    if (c)
        for (auto [s, form] : {std::pair{seMaterial, "fmrCadMaterialIAE"}, std::pair{seEntidade, "fmrCadEntidadeIAE"}}) {
            bool inclui = true, altera = true;
            RetornaPermissaoTela(*c, QString::fromLatin1(form), inclui, altera);
            // Without permission to add records the search loses its form name. This is done after
            // the presets, which would otherwise put a name back. The altera flag is filled by the
            // call but not used here.
            if (!inclui) s->SetvdFormName(QString());
        }
}

void TfmrCadVendaMaterialIAE::FormShow() {
    TfmrCadVendaProdutoIAE::FormShow();
    // Operation 'E' leaves the focus where the base form put it.
    if (Operacao() != QLatin1Char('E')) dtMovMaterial->setFocus(Qt::OtherFocusReason);
}

// Runs when a material is found and also when it is cleared. It refreshes the suggested price and
// m_estoque, then the phases of the buying farm, because both depend on the material.
void TfmrCadVendaMaterialIAE::seMaterialvdAfterLookup() {
    const QString material = codigo(seMaterial, "cdMaterial");
    if (material.isEmpty()) {
        lbPrecoSugerido->hide();
        // A negative stock turns off the comparison in qtMovMaterialExit, so no alert is raised
        // against an unknown figure.
        m_estoque = -1;
        return;
    }
    double preco = 0, estoque = -1;
    // A blank date must not be read as a date, so the program's current day stands in for the
    // price query.
    const QDate data = dtMovMaterial->text().trimmed().isEmpty() ? HojePrograma() : dtMovMaterial->GetData();
    if (Ciclo.Conexao() && mrSQLFirebird.RetornaPercentualVenda(qyGeral(), QStringLiteral("Material"), material, {}, data, preco, estoque)) {
        // The suggestion overwrites the price box on a new sale only; an altered sale keeps its
        // own price.
        if (Operacao() == QLatin1Char('I')) {
            moUnitario->SetValor(preco);
            lbPrecoSugerido->show();
        } else if (Operacao() == QLatin1Char('A') && dsDadosCad && !dsDadosCad->IsEmpty()) {
            // the row being altered is available again to this sale
            estoque += qAbs(dsDadosCad->FieldByName(QStringLiteral("qtMaterial")).AsFloat());
        }
        // When altering, the stored quantity has been added back whatever its sign. With 40 in
        // stock and a stored sale of 10, m_estoque becomes 50, and typing 45 raises no alert.
        m_estoque = estoque;
    } else {
        lbPrecoSugerido->hide();
        m_estoque = -1;
    }
    // Reached whether or not a price was found, so the form's general query is not left open for
    // its next use.
    qyGeral().Close();
    // The phases belong to the pair of product and farm, so a new material needs them listed again
    // if a farm is already chosen.
    if (!seFase->isHidden() && !codigo(seGranja, "cdEmpresa").isEmpty()) PreencheFasesConsumo();
}

// Compares strictly: with 50 in stock, 50 is accepted quietly and 51 marks the label. A known
// stock of 0 marks any positive quantity.
void TfmrCadVendaMaterialIAE::qtMovMaterialExit() {
    const bool alerta = m_estoque >= 0 && qtMovMaterial->GetValor() > m_estoque;
    MostraAlertaEstoque(stQuantidade, alerta, m_estoque);
}

void TfmrCadVendaMaterialIAE::dtMovMaterialExit() {
    // A blank date is left to the required-field check at confirmation.
    if (dtMovMaterial->text().trimmed().isEmpty()) return;
    // Leaving the field has no operation to abort, so the silent abort ends here; other exceptions
    // still go up.
    try {
        ValidaDataFutura(dtMovMaterial->GetData(), dtMovMaterial);
    } catch (const EAbortSilencioso&) {
    }
}

// Loads the stored row in an order that matters: quantity and price, material, sale kind, then
// note. An absent or empty row leaves the form as it is.
void TfmrCadVendaMaterialIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdQuery& d = *dsDadosCad;
    const TvdField data = d.FieldByName(QStringLiteral("dtLancamento"));
    if (!data.IsNull()) dtMovMaterial->SetData(data.AsDate());
    qtMovMaterial->SetValor(qAbs(d.FieldByName(QStringLiteral("qtMaterial")).AsFloat()));
    moUnitario->SetValor(d.FieldByName(QStringLiteral("vlUnitario")).AsFloat());
    // The total before editing, which ConfirmaValorNota subtracts later. A stored sale of 10 units
    // at 5.00 gives 50, so a change to 12 units puts only 10 more on the note.
    m_totalInicial = qtMovMaterial->GetValor() * moUnitario->GetValor();
    const TvdField material = d.FieldByName(QStringLiteral("cdMaterial"));
    // The material must be in place before PreencheTipoVenda, because the phases of a farm buyer
    // are listed only when a product is chosen.
    if (!material.IsNull()) seMaterial->PesquisaCodigo(material.AsString().trimmed());
    PreencheTipoVenda();
    // the stored price, never the suggestion
    moUnitario->SetValor(d.FieldByName(QStringLiteral("vlUnitario")).AsFloat());
    // Comes after the sale kind, which clears or shows the note field and restores the stored
    // buyer.
    PreencheNota();
}

void TfmrCadVendaMaterialIAE::ValidaCamposObrigatorios() {
    TfmrCadVendaProdutoIAE::ValidaCamposObrigatorios();
    const QString granja = codigo(seGranja, "cdEmpresa");
    // The check below concerns a farm buyer, so an outside sale ends here with the inherited
    // checks alone.
    if (seGranja->isHidden() || granja.isEmpty() || !Ciclo.Conexao()) return;
    // An empty answer means accepted; otherwise it is the text shown to the user. A hidden phase
    // is passed as empty.
    const QString recusa = ValidaFaseConsumo(*Ciclo.Conexao(), codigo(seMaterial, "cdMaterial"), granja,
                                             seFase->isHidden() ? QString() : codigo(seFase, "cdFase"));
    if (recusa.isEmpty()) return;
    ::MensagemErro(recusa);
    (seFase->isHidden() || !seFase->isEnabled() ? static_cast<QWidget*>(seGranja) : seFase)->setFocus(Qt::OtherFocusReason);
    // The user has already read the reason, so the exception only has to stop the confirmation.
    // The focus went to the farm if the phase was hidden or disabled, since such a control cannot
    // take it.
    throw EAbortSilencioso();
}

// The quantity goes out as typed, without a change of sign. DestinoEscolhido fills either the farm
// side or the buyer side, and the other stays empty in the new structure.
TVendaMaterial TfmrCadVendaMaterialIAE::Dados() const {
    TVendaMaterial v;
    v.cdMaterial = codigo(seMaterial, "cdMaterial");
    v.data = dtMovMaterial->GetData();
    v.quantidade = qtMovMaterial->GetValor();
    v.unitario = moUnitario->GetValor();
    DestinoEscolhido(v.cdGranja, v.cdFase, v.cdLote, v.cdNota, v.cdEntidade);
    return v;
}

void TfmrCadVendaMaterialIAE::GravaDados() {
    TfmrCadVendaProdutoIAE::GravaDados();
    // A new row takes its key from Codigo, while an existing one keeps the key it was opened with.
    const QString chave = Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave();
    // The previous farm travels with the new data because the buyer may have changed. If the sale
    // moves from farm 3 to farm 5, Dados carries 5 and m_granjaAnterior carries 3.
    GravaVendaMaterial(*Ciclo.Conexao(), Operacao(), chave, Dados(), m_granjaAnterior);
}

// Relies on PreencheTipoVenda having set the previous farm, which is empty for a sale to an
// outside buyer.
void TfmrCadVendaMaterialIAE::ExcluiDados() { ExcluiVendaMaterial(*Ciclo.Conexao(), PegaValorChave(), m_granjaAnterior); }

// Resets the product rows and what was derived from them. The date and the sale part are not
// touched here.
void TfmrCadVendaMaterialIAE::LimpaCampos() {
    m_estoque = -1;
    seMaterial->Clear();
    qtMovMaterial->Clear();
    moUnitario->Clear();
    lbPrecoSugerido->hide();
    // The mark is otherwise updated only on leaving the quantity, so it would outlive the cleared
    // value.
    stQuantidade->SetvdMostraAlerta(false);
}

// The note question precedes the inherited confirmation, so a refusal returns to the form before
// anything is validated or written.
void TfmrCadVendaMaterialIAE::btConfirmarClick() {
    if (!ConfirmaValorNota(qtMovMaterial->GetValor() * moUnitario->GetValor())) return;
    TfmrCadVendaProdutoIAE::btConfirmarClick();
}

QString TfmrCadVendaMaterialIAE::ProdutoEscolhido() const { return codigo(seMaterial, "cdMaterial"); }

// Asks about the buying farm passed in, not the farm currently open.
bool TfmrCadVendaMaterialIAE::ConsomePelaCompra(const QString& granja) const {
    return ConsomeMaterialPelaCompra(*Ciclo.Conexao(), granja);
}

// Answers for the chosen material on the buying farm, as the comma-separated list that
// PreencheFasesConsumo splits.
QString TfmrCadVendaMaterialIAE::FasesConsumo(const QString& granja) const {
    return FasesMaterialGranja(*Ciclo.Conexao(), ProdutoEscolhido(), granja);
}

QString TfmrCadVendaMaterialIAE::MensagemSemFase() const { return MsgSemFaseConsumoMaterial; }
