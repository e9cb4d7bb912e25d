/*
 * Runs the entry form of a material purchase, and a variant that also records the consumption of
 * what was bought. The base prepares the material, supplier and note lookups, ties the supplier to
 * the chosen note and puts the change in the purchase's total to a confirmation before saving.
 * Dados packs the controls for the insert or the update. In the variant the material decides the
 * phases and the phase decides the lots, so these fields must be filled in that order. Its
 * consumption is written after the purchase, whose key it needs, and deleted before it.
 */
#include "finance/TfmrCadCompraMaterialIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/FormHelpers.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "data/herd/mrCustomSQL.h"
#include "events/lots/LotesFase.h"
#include "events/lots/ValidaMovimentacao.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdUpDown.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/reports/ItensNota.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>

namespace {
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;
constexpr int kLinha = 27;
constexpr int kCampo = 140;
// Six rows of 27 pixels plus 70 below them: 232 pixels under kTopo. The variant adds its own rows
// to this height.
constexpr int kAltura = kTopo + 6 * kLinha + 70;
}  // namespace

TfmrCadCompraMaterialIAE::TfmrCadCompraMaterialIAE(QWidget* parent) : TfmrFormConfirmarCancelarCad(parent) {
    setObjectName(QStringLiteral("fmrCadCompraMaterialIAE"));
    setWindowTitle(QStringLiteral("Compra de Material"));
    resize(520, kAltura);
    QWidget* p = vdPanel1;
    dtMovMaterial = CriaControle<TvdDate>(p, "dtMovMaterial", 110);
    stData = CriaRotulo(p, "stData", QStringLiteral("&Data da compra"), dtMovMaterial, 12, kTopo, 125, kCampo, true);
    stData->SetvdRequiredField(true);
    dtMovMaterial->OnExit = [this](QObject*) { dtMovMaterialExit(); };
    seMaterial = CriaControle<TvdSearch>(p, "seMaterial", 330);
    stMaterial = CriaRotulo(p, "stMaterial", QStringLiteral("Material"), seMaterial, 12, kTopo + kLinha, 125, kCampo);
    stMaterial->SetvdRequiredField(true);
    qtMovMaterial = CriaNumero(p, "qtMovMaterial", 0, 130, 9);
    qtMovMaterial->SetvdSufix(QStringLiteral("unidades"));
    stQuantidade = CriaRotulo(p, "stQuantidade", QStringLiteral("&Quantidade"), qtMovMaterial, 12, kTopo + 2 * kLinha, 125, kCampo, true);
    stQuantidade->SetvdRequiredField(true);
    moUnitario = CriaNumero(p, "moUnitario", 2, 130, 15);
    moUnitario->SetvdSufix(QStringLiteral("R$"));
    stUnitario = CriaRotulo(p, "stUnitario", QStringLiteral("&Valor unitário"), moUnitario, 12, kTopo + 3 * kLinha, 125, kCampo);
    stUnitario->SetvdRequiredField(true);
    // Hidden counter with the number of decimals of the unit price; the up-down buttons change it
    // and UpDown1Click carries it over to moUnitario.
    moCasasDecimaisValor = CriaNumero(p, "moCasasDecimaisValor", 0, 30);
    moCasasDecimaisValor->setReadOnly(true);
    moCasasDecimaisValor->hide();
    UpDown1 = new TvdUpDown(p);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    // The range 2 to 5 is repeated in PreparaTela, moCasasDecimaisValorChange and FormClose; a
    // change has to reach all of them.
    UpDown1->Min = 2;
    UpDown1->Max = 5;
    UpDown1->SetAssociate(moCasasDecimaisValor);
    UpDown1->SetvdLinkedEdit(moUnitario);
    UpDown1->setGeometry(kCampo + 132, kTopo + 3 * kLinha, 16, 21);
    LigaUpDown(UpDown1);
    connect(UpDown1, &TvdUpDown::Click, this, [this](bool c) { UpDown1Click(c); });
    seNota = CriaControle<TvdSearch>(p, "seNota", 150);
    stNota = CriaRotulo(p, "stNota", QStringLiteral("&Número da nota"), seNota, 12, kTopo + 4 * kLinha, 125, kCampo);
    seNota->vdAfterLookup = [this](QObject*) { seNotavdAfterLookup(); };
    btFichaNota = CriaControle<TvdBitBtn>(p, "btFichaNota", 24);
    btFichaNota->setText(QStringLiteral("..."));
    btFichaNota->setToolTip(QStringLiteral("Clique aqui para visualizar os itens da nota"));
    btFichaNota->move(kCampo + 154, kTopo + 4 * kLinha);
    btFichaNota->OnClick = [this] { btFichaNotaClick(); };
    seEntidade = CriaControle<TvdSearch>(p, "seEntidade", 330);
    stEntidade = CriaRotulo(p, "stEntidade", QStringLiteral("&Fornecedor"), seEntidade, 12, kTopo + 5 * kLinha, 125, kCampo);
    seMaterial->SetvdFormName(QStringLiteral("fmrCadMaterialIAE"));
    seEntidade->SetvdFormName(QStringLiteral("fmrCadEntidadeIAE"));
    seNota->SetvdFormName(QStringLiteral("fmrCadNotaIAE"));
    for (TvdSearch* s : {seMaterial, seEntidade, seNota}) {
        s->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) { eventoOnAfterCreateForm(o, f); };
        s->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    }
    PrimeiroControle = dtMovMaterial;
    // The height with all rows showing; the variant's constructor replaces it with its own.
    m_alturaCheia = kAltura;
}

void TfmrCadCompraMaterialIAE::FormCreate() {
    TfmrFormConfirmarCancelarCad::FormCreate();
    // The button gets its pictures only when the resource exists; otherwise it keeps the "..."
    // caption from the constructor.
    if (!ImagemRecurso(QStringLiteral("BT_FICHA_NOTA_UP")).isNull()) {
        btFichaNota->setText(QString());
        CarregaBitmapsBotao(btFichaNota, QStringLiteral("BT_FICHA_NOTA_UP"), QStringLiteral("BT_FICHA_NOTA_OVER"),
                            QStringLiteral("BT_FICHA_NOTA_DOWN"));
    }
    // The note number is marked as required for a single integrator and optional for the others.
    stNota->SetvdRequiredField(EhIntegradora(Integradoras::Pollenta));
}

void TfmrCadCompraMaterialIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrLancamentoMaterial"));
    SetCampoChave(QStringLiteral("cdLancamentoMaterial"));
}

void TfmrCadCompraMaterialIAE::PreparaTela() {
    const bool inclusao = Operacao() == QLatin1Char('I');
    // A saved count outside the range is pulled to the nearest limit: 0 becomes 2 and 7 becomes 5.
    // The counter, the button position and the price field below must all receive the same number.
    const int casas = qBound(2, ContextoGranja.nuCasasDecVlCompraMaterial, 5);
    moCasasDecimaisValor->SetValor(casas);
    UpDown1->SetPosition(casas);
    moUnitario->SetvdDecimals(casas);
    moUnitario->SetvdSufix(Traduz(QStringLiteral("R$")));
    qtMovMaterial->SetvdSufix(Traduz(QStringLiteral("unidades")));
    for (TvdSearch* s : {seMaterial, seEntidade, seNota}) s->SetvdConnection(Ciclo.Conexao());
    ConfiguraPesquisaMaterial(seMaterial);
    // Replaces the lookup's query after its general setup; the last argument tells whether this is
    // an inclusion.
    mrSQLFirebird.RetornaMateriais(seMaterial->Config.vdSQL, {}, {}, QStringLiteral("nmMaterial"), false, inclusao);
    ConfiguraPesquisaNota(seNota, QStringLiteral("S"));
    seNota->Config.vdSQL = ListaSQL::SQLNotas(QStringLiteral("S"), QStringLiteral("dtNota DESC, nuNota"), {}, {}, {});
    TPresetPesquisa entidade;
    ConfiguraPesquisaEntidadeDocumento(entidade, QStringLiteral("S"));
    entidade.vdFormName = QStringLiteral("fmrCadEntidadeIAE");
    AplicaPresetPesquisa(seEntidade, entidade);
    mrSQLFirebird.RetornaEntidades(seEntidade->Config.vdSQL, false, false, inclusao);
    // Zeroed before the inherited preparation, so a total that PreencheCampos stores during or
    // after that step is not lost. A new purchase is compared against zero.
    m_totalCarregado = 0;
    TfmrFormConfirmarCancelarCad::PreparaTela();
    // The integrator's screen control may deny inclusions in the registrations behind the lookups.
    if (Ciclo.Conexao())
        for (auto [s, form] : {std::pair{seMaterial, "fmrCadMaterialIAE"}, std::pair{seEntidade, "fmrCadEntidadeIAE"}}) {
            // Both start as allowed; only the inclusion permission decides whether the lookup
            // keeps its registration form.
            bool inclui = true, altera = true;
            RetornaPermissaoTela(*Ciclo.Conexao(), QString::fromLatin1(form), inclui, altera);
            s->SetvdFormName(inclui ? QString::fromLatin1(form) : QString());
        }
}

void TfmrCadCompraMaterialIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const auto f = [this](const char* c) { return dsDadosCad->FindField(QLatin1String(c)); };
    if (!f("dtLancamento").IsNull()) dtMovMaterial->SetData(f("dtLancamento").AsDate());
    if (!f("cdMaterial").IsNull()) seMaterial->PesquisaCodigo(f("cdMaterial").AsString().trimmed());
    if (!f("cdEntidade").IsNull()) seEntidade->PesquisaCodigo(f("cdEntidade").AsString().trimmed());
    // Quantity and price are shown without their sign, whatever sign the row holds.
    qtMovMaterial->SetValor(qAbs(f("qtMaterial").AsFloat()));
    moUnitario->SetValor(qAbs(f("vlUnitario").AsFloat()));
    if (!f("cdNota").IsNull()) {
        // The note's handler is set aside while the saved note is looked up. Otherwise it would
        // replace the row's own supplier with the note's and move the focus to the confirm button.
        // The supplier is then locked by hand, as the handler would have done.
        auto evento = std::move(seNota->vdAfterLookup);
        seNota->vdAfterLookup = nullptr;
        seNota->PesquisaCodigo(f("cdNota").AsString().trimmed());
        seNota->vdAfterLookup = std::move(evento);
        seEntidade->setEnabled(false);
    }
    // Taken from the controls and not from the row, so btConfirmarClick later subtracts two totals
    // read in the same way.
    m_totalCarregado = qtMovMaterial->GetValor() * moUnitario->GetValor();
}

void TfmrCadCompraMaterialIAE::LimpaCampos() {
    // Date, note and supplier stay for the next item of the same note.
    seMaterial->clear();
    qtMovMaterial->Clear();
    moUnitario->Clear();
    // The date is kept, so typing goes on at the material.
    seMaterial->setFocus(Qt::OtherFocusReason);
}

TCompraMaterial TfmrCadCompraMaterialIAE::Dados() const {
    TCompraMaterial c;
    c.cdMaterial = CodigoEscolhido(seMaterial, "cdMaterial");
    c.cdEntidade = CodigoEscolhido(seEntidade, "cdEntidade");
    c.cdNota = CodigoEscolhido(seNota, "cdNota");
    c.data = dtMovMaterial->GetData();
    c.quantidade = qtMovMaterial->GetValor();
    c.unitario = moUnitario->GetValor();
    return c;
}

// The key of a new purchase is stored with SetCodigo; the variant reads it back through Codigo()
// right after this method.
void TfmrCadCompraMaterialIAE::GravaDados() {
    TfmrFormConfirmarCancelarCad::GravaDados();
    if (Operacao() == QLatin1Char('I')) SetCodigo(InsereCompraMaterial(*Ciclo.Conexao(), Dados()));
    else if (Operacao() == QLatin1Char('A')) AlteraCompraMaterial(*Ciclo.Conexao(), PegaValorChave(), Dados());
}

void TfmrCadCompraMaterialIAE::dtMovMaterialExit() {
    // An empty or incomplete date is let through here, so the user can leave the field without
    // filling it.
    if (dtMovMaterial->GetData().isValid()) ValidaDataFutura(dtMovMaterial);
}

// A chosen note brings its supplier and locks that field, so the two cannot be made to differ by
// hand. Clearing the note unlocks the supplier but keeps its value.
void TfmrCadCompraMaterialIAE::seNotavdAfterLookup() {
    const QString nota = CodigoEscolhido(seNota, "cdNota");
    seEntidade->setEnabled(nota.isEmpty());
    if (nota.isEmpty()) return;
    const QString entidade = CodigoEscolhido(seNota, "cdEntidade");
    if (!entidade.isEmpty()) seEntidade->PesquisaCodigo(entidade);
    // In a deletion the focus stays where it is.
    if (Operacao() != QLatin1Char('E')) btConfirmar->setFocus(Qt::OtherFocusReason);
}

void TfmrCadCompraMaterialIAE::btFichaNotaClick() { FichaNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, this); }

void TfmrCadCompraMaterialIAE::moCasasDecimaisValorChange() {
    const int n = int(moCasasDecimaisValor->GetValor());
    // A count outside 2 to 5 is ignored and the price keeps its current decimals.
    if (n >= 2 && n <= 5) moUnitario->SetvdDecimals(n);
}

void TfmrCadCompraMaterialIAE::UpDown1Click(bool) { moCasasDecimaisValorChange(); }

void TfmrCadCompraMaterialIAE::btConfirmarClick() {
    // Only the change against the loaded total counts: a purchase loaded as 10 at 2.50 and altered
    // to 12 at 2.50 gives 30 - 25 = 5. In an inclusion the loaded total is zero, so the full value
    // is passed.
    const double diferenca = qtMovMaterial->GetValor() * moUnitario->GetValor() - m_totalCarregado;
    // A refusal returns before the inherited confirmation, so nothing is saved.
    if (!ConfirmaValorNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, diferenca)) return;
    TfmrFormConfirmarCancelarCad::btConfirmarClick();
}

void TfmrCadCompraMaterialIAE::FormClose() {
    // Whatever was done, the decimals chosen stay for the next time.
    const int casas = qBound(2, int(moCasasDecimaisValor->GetValor()), 5);
    try {
        if (Ciclo.Conexao()) GravaCasasDecimaisCompraMaterial(*Ciclo.Conexao(), casas);
        // Reached only when the write above did not throw, so the value in memory does not run
        // ahead of the saved one. PreparaTela reads it at the next opening.
        ContextoGranja.nuCasasDecVlCompraMaterial = casas;
    } catch (const std::exception& e) {
        ::MensagemErro(MensagemDaExcecao(e));
    }
    // Outside the try block, so the form still closes after a failed write has been reported.
    TfmrFormConfirmarCancelarCad::FormClose();
}

// ---- purchase with its consumption ------------------------------------------------------------

TfmrCadCompraMaterialConsumoAuto::TfmrCadCompraMaterialConsumoAuto(QWidget* parent) : TfmrCadCompraMaterialIAE(parent) {
    setObjectName(QStringLiteral("fmrCadCompraMaterialConsumoAuto"));
    QWidget* p = vdPanel1;
    lbConsumo = new QLabel(QStringLiteral("Consumo automático pela compra"), p);
    lbConsumo->setObjectName(QStringLiteral("lbConsumo"));
    lbConsumo->setGeometry(12, kTopo + 6 * kLinha + 4, 300, 18);
    lbConsumo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    seFase = CriaControle<TvdSearch>(p, "seFase", 200);
    stFase = CriaRotulo(p, "stFase", QStringLiteral("&Fase do consumo"), seFase, 12, kTopo + 7 * kLinha, 125, kCampo, true);
    stFase->SetvdRequiredField(true);
    ConfiguraPesquisa(seFase, QStringLiteral("Fases"), QStringLiteral("cdFase"), {QStringLiteral("nmFase;Fase;200")},
                      {QStringLiteral("cdFase")}, {QStringLiteral("nmFase")}, {QStringLiteral("nmFase")}, QStringLiteral("emrFase"));
    seFase->vdAfterLookup = [this](QObject*) { seFasevdAfterLookup(); };
    seLote = CriaControle<TvdSearch>(p, "seLote", 250);
    stLote = CriaRotulo(p, "stLote", QStringLiteral("&Lote"), seLote, 12, kTopo + 8 * kLinha, 125, kCampo);
    seMaterial->vdAfterLookup = [this](QObject*) { seMaterialvdAfterLookup(); };
    // Three more rows and 8 pixels: 89 pixels taller than the base form.
    m_alturaCheia = kAltura + 3 * kLinha + 8;
    resize(width(), m_alturaCheia);
}

// Hiding the row also clears the lot, so one chosen for an earlier phase does not linger. The
// height is worked out from m_alturaCheia and not from the current height, so repeated calls do
// not keep shrinking the form; a lot field 21 pixels high takes off 26.
void TfmrCadCompraMaterialConsumoAuto::mostraLote(bool mostra) {
    stLote->setVisible(mostra);
    seLote->setVisible(mostra);
    if (!mostra) seLote->clear();
    resize(width(), mostra ? m_alturaCheia : m_alturaCheia - seLote->height() - 5);
}

// The phase and lot lookups get their connection and queries before the base prepares the screen,
// and the phase stays locked and the lot hidden until a material is chosen.
void TfmrCadCompraMaterialConsumoAuto::PreparaTela() {
    for (TvdSearch* s : {seFase, seLote}) s->SetvdConnection(Ciclo.Conexao());
    TPresetPesquisa lote;
    ConfiguraPesquisaLote(lote);
    AplicaPresetPesquisa(seLote, lote);
    mrSQLFirebird.RetornaFases(seFase->Config.vdSQL, QStringLiteral("-1"));
    seFase->clear();
    seFase->setEnabled(false);
    mostraLote(false);
    TfmrCadCompraMaterialIAE::PreparaTela();
}

// Phase and lot depend on the material, so both are reset before the new phases are fetched;
// without a material the phase is locked as well.
void TfmrCadCompraMaterialConsumoAuto::seMaterialvdAfterLookup() {
    seFase->clear();
    mostraLote(false);
    const QString material = CodigoEscolhido(seMaterial, "cdMaterial");
    if (material.isEmpty()) {
        seFase->setEnabled(false);
        return;
    }
    m_fases = FasesMaterialGranja(*Ciclo.Conexao(), material);
    mrSQLFirebird.RetornaFases(seFase->Config.vdSQL, m_fases);
    const QStringList fases = m_fases.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // The phase opens for choice only when there is more than one. With "3,5" the user picks; with
    // "3" the field stays locked and is filled with 3 below; with "-1" it stays locked and empty.
    seFase->setEnabled(fases.size() > 1);
    if (fases.size() == 1 && fases.first().trimmed() != QLatin1String("-1")) {
        seFase->PesquisaCodigo(fases.first().trimmed());
        // Run directly so that the lot row follows the phase just filled in.
        seFasevdAfterLookup();
    }
}

void TfmrCadCompraMaterialConsumoAuto::seFasevdAfterLookup() {
    if (CodigoEscolhido(seFase, "cdFase").isEmpty()) {
        mostraLote(false);
        return;
    }
    // The helper receives the full height, the same one mostraLote measures from.
    PreencheLotesDaFase(this, seFase, stLote, {}, m_alturaCheia);
}

void TfmrCadCompraMaterialConsumoAuto::PreencheCampos() {
    TfmrCadCompraMaterialIAE::PreencheCampos();
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    // Rebuilds the phase list for the loaded material. It clears the phase and the lot, so it must
    // come before the saved ones are put back, and the phase in turn must come before the lot.
    seMaterialvdAfterLookup();
    const TvdField fase = dsDadosCad->FindField(QStringLiteral("cdFase"));
    if (fase.Existe() && !fase.IsNull()) {
        seFase->PesquisaCodigo(fase.AsString().trimmed());
        seFasevdAfterLookup();
    }
    const TvdField lote = dsDadosCad->FindField(QStringLiteral("cdLote"));
    // isHidden() tells whether the field itself was hidden, even while the form is not yet on
    // screen; isVisible() would be false until then and the saved lot would be skipped.
    if (lote.Existe() && !lote.IsNull() && !seLote->isHidden()) seLote->PesquisaCodigo(lote.AsString().trimmed());
}

// A hidden lot row yields an empty lot.
TConsumoCompraMaterial TfmrCadCompraMaterialConsumoAuto::Consumo() const {
    return {CodigoEscolhido(seFase, "cdFase"), seLote->isHidden() ? QString() : CodigoEscolhido(seLote, "cdLote")};
}

void TfmrCadCompraMaterialConsumoAuto::ValidaCamposObrigatorios() {
    // The required fields are checked first, and the movement check then works on the material,
    // phase, lot and date.
    TfmrCadCompraMaterialIAE::ValidaCamposObrigatorios();
    TvdQuery q(Ciclo.Conexao());
    ValidaMovimentacaoProduto(seMaterial, seFase, seLote, &q, dtMovMaterial, vdAplicacao.GetEmpresa());
}

// The purchase is written first because a new consumption is tied to the key that the insert has
// just stored in Codigo(). An alteration uses the existing key for both rows.
void TfmrCadCompraMaterialConsumoAuto::GravaDados() {
    TfmrCadCompraMaterialIAE::GravaDados();
    if (Operacao() == QLatin1Char('I')) InsereConsumoCompraMaterial(*Ciclo.Conexao(), Codigo(), Dados(), Consumo());
    else if (Operacao() == QLatin1Char('A')) AlteraConsumoCompraMaterial(*Ciclo.Conexao(), PegaValorChave(), Dados(), Consumo());
}

void TfmrCadCompraMaterialConsumoAuto::ExcluiDados() {
    // The key is read before anything is deleted; the consumption goes first and the purchase it
    // belongs to last.
    const QString chave = PegaValorChave();
    ExcluiConsumoCompraMaterial(*Ciclo.Conexao(), chave);
    TfmrCadCompraMaterialIAE::ExcluiDados();
}

// The base has emptied the material, so the phase and the lot go with it, and the phase stays
// locked until the next material is looked up.
void TfmrCadCompraMaterialConsumoAuto::LimpaCampos() {
    TfmrCadCompraMaterialIAE::LimpaCampos();
    mostraLote(false);
    seFase->clear();
    seFase->setEnabled(false);
}
