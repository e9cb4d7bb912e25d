/*
 * Runs the purchase form for a vaccine or medicine, and a variant that also carries the phase and
 * lot where the purchase is consumed. PreparaTela sets up lists, decimals and permissions,
 * PreencheCampos shows an existing row, and Dados() gathers the controls for GravaDados to write.
 * Dados() and seVacinavdAfterLookup() are virtual, so the variant joins the same write and the
 * same product lookup. The chosen product stays in m_produto, which decides the unit label and
 * where a change of decimals is stored. m_totalInicial keeps the loaded total, so confirming
 * compares the note with the difference alone.
 */
#include "finance/TfmrCadCompraVacinaIAE.h"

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
#include "events/lots/LotesFase.h"
#include "events/lots/ValidaMovimentacao.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdUpDown.h"
#include "ui/forms/CriaControle.h"
#include "finance/PesquisasFarmacia.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/reports/ItensNota.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>

namespace {
// Rows start at kTopo and sit kLinha apart. The base form uses rows 0 to 5 and the variant goes on
// from row 6, so a new row here means moving the variant's rows and both heights.
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;
constexpr int kLinha = 27;
constexpr int kCampo = 150;
constexpr int kAltura = 290;

// Shortens CodigoEscolhido for the many reads below; callers treat an empty result as nothing
// chosen.
QString codigo(TvdSearch* s, const char* campo) { return CodigoEscolhido(s, campo); }

// The label, box and stepper are created here and handed back through the reference parameters, so
// the caller's members are set once this returns. The stepping itself is connected by the
// constructor, because it also has to change the field that the count belongs to.
void casasDecimais(QWidget* pai, const char* rotulo, const char* nome, QLabel*& lb, TvdMoney*& mo, TvdUpDown*& ud, TvdMoney* /*valor: scaled by the form*/,
                   int x, int y, int minimo, int inicial) {
    lb = new QLabel(Traduz(QStringLiteral("Casas decimais")), pai);
    lb->setObjectName(QString::fromLatin1(rotulo));
    lb->setGeometry(x, y + 2, 100, 18);
    mo = CriaNumero(pai, nome, 0, 30);
    mo->move(x + 102, y);
    // Read-only, so the count moves through the stepper and its limits and is not typed in.
    mo->setReadOnly(true);
    mo->SetValor(inicial);
    ud = new TvdUpDown(pai);
    // The ceiling is 5 for both fields while the floor comes from the caller: 0 for the quantity,
    // 2 for the price.
    ud->Min = minimo;
    ud->Max = 5;
    // beside the box, not over it: the box shows the count, the form steps it
    ud->SetPosition(inicial);
    ud->setGeometry(x + 132, y, 16, 21);
}
}  // namespace

TfmrCadCompraVacinaIAE::TfmrCadCompraVacinaIAE(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    setObjectName(QStringLiteral("fmrCadCompraVacinaIAE"));
    setWindowTitle(QStringLiteral("Compra de Vacina/Medicamento"));
    resize(680, kAltura);
    m_alturaCheia = kAltura;
    QWidget* p = vdPanel1;
    dtMovVacina = CriaControle<TvdDate>(p, "dtMovVacina", 110);
    stData = CriaRotulo(p, "stData", QStringLiteral("&Data da compra"), dtMovVacina, 12, kTopo, 135, kCampo, true);
    stData->SetvdRequiredField(true);
    seVacina = CriaControle<TvdSearch>(p, "seVacina", 320);
    stVacina = CriaRotulo(p, "stVacina", QStringLiteral("Va&cina/Medicamento"), seVacina, 12, kTopo + kLinha, 135, kCampo, true);
    stVacina->SetvdRequiredField(true);
    qtMovVacina = CriaNumero(p, "qtMovVacina", 1, 130, 12);
    qtMovVacina->SetValor(0);
    stQuantidade = CriaRotulo(p, "stQuantidade", QStringLiteral("&Quantidade"), qtMovVacina, 12, kTopo + 2 * kLinha, 135, kCampo, true);
    stQuantidade->SetvdRequiredField(true);
    lbUnidade = new QLabel(p);
    lbUnidade->setObjectName(QStringLiteral("lbUnidade"));
    lbUnidade->setGeometry(kCampo + 140, kTopo + 2 * kLinha + 2, 110, 18);
    moUnitario = CriaNumero(p, "moUnitario", 2, 130, 15);
    moUnitario->SetValor(0);
    moUnitario->SetvdSufix(QStringLiteral("R$"));
    stUnitario = CriaRotulo(p, "stUnitario", QStringLiteral("&Valor unitário"), moUnitario, 12, kTopo + 3 * kLinha, 135, kCampo);
    stUnitario->SetvdRequiredField(true);
    casasDecimais(p, "lbCasasQuantidade", "moCasasDecimaisQuantidade", lbCasasQuantidade, moCasasDecimaisQuantidade, UpDown2,
                  qtMovVacina, 510, kTopo + 2 * kLinha, 0, 1);
    casasDecimais(p, "lbCasasValor", "moCasasDecimaisValor", lbCasasValor, moCasasDecimaisValor, UpDown1, moUnitario, 510,
                  kTopo + 3 * kLinha, 2, 2);
    // The new count is worked out from the box, not from the stepper's own position, and the box
    // is set before CasasDecimaisMudaram, which reads it back. At 5 decimals a further step up
    // gives qBound(2, 6, 5) = 5, equal to what the field has, so the handler returns and nothing
    // is written.
    connect(UpDown1, &TvdUpDown::Click, this, [this](bool paraCima) {
        const int n = qBound(UpDown1->Min, int(moCasasDecimaisValor->GetValor()) + (paraCima ? 1 : -1), UpDown1->Max);
        if (n == moUnitario->vdDecimals()) return;
        moCasasDecimaisValor->SetValor(n);
        UpDown1->SetPosition(n);
        AlteraCasasDecimais(moUnitario, paraCima, n);
        CasasDecimaisMudaram(true);
    });
    // Same path for the quantity, with a floor of 0: a step down from 0 gives -1, is held at 0 and
    // returns early.
    connect(UpDown2, &TvdUpDown::Click, this, [this](bool paraCima) {
        const int n = qBound(UpDown2->Min, int(moCasasDecimaisQuantidade->GetValor()) + (paraCima ? 1 : -1), UpDown2->Max);
        if (n == qtMovVacina->vdDecimals()) return;
        moCasasDecimaisQuantidade->SetValor(n);
        UpDown2->SetPosition(n);
        AlteraCasasDecimais(qtMovVacina, paraCima, n);
        CasasDecimaisMudaram(false);
    });
    seNota = CriaControle<TvdSearch>(p, "seNota", 170);
    stNota = CriaRotulo(p, "stNota", QStringLiteral("&Número da nota"), seNota, 12, kTopo + 4 * kLinha, 135, kCampo);
    btFichaNota = CriaControle<TvdBitBtn>(p, "btFichaNota", 24);
    btFichaNota->setText(QStringLiteral("..."));
    btFichaNota->setToolTip(QStringLiteral("Clique aqui para visualizar os itens da nota"));
    btFichaNota->move(kCampo + 174, kTopo + 4 * kLinha);
    btFichaNota->OnClick = [this] { btFichaNotaClick(); };
    seEntidade = CriaControle<TvdSearch>(p, "seEntidade", 320);
    stEntidade = CriaRotulo(p, "stEntidade", QStringLiteral("&Fornecedor"), seEntidade, 12, kTopo + 5 * kLinha, 135, kCampo);
    seVacina->SetvdFormName(QStringLiteral("fmrCadVacinaIAE"));
    // Choosing and clearing share one handler, which copes with an empty code. The call is made
    // through the virtual method when the event fires, so in the variant it reaches the override
    // that also sets the phases.
    seVacina->vdAfterLookup = [this](QObject*) { seVacinavdAfterLookup(); };
    seVacina->vdOnClear = [this](QObject*) { seVacinavdAfterLookup(); };
    seNota->SetvdFormName(QStringLiteral("fmrCadNotaIAE"));
    seNota->vdAfterLookup = [this](QObject*) { seNotavdAfterLookup(); };
    seNota->vdOnClear = [this](QObject*) { seNotavdAfterLookup(); };
    seEntidade->SetvdFormName(QStringLiteral("fmrCadEntidadeIAE"));
    for (TvdSearch* s : {seVacina, seNota, seEntidade}) {
        s->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) { eventoOnAfterCreateForm(o, f); };
        s->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    }
    // Replaces the handler that the loop above gave to seVacina. It therefore repeats the common
    // call first and then presets the phases on the product form.
    seVacina->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) {
        eventoOnAfterCreateForm(o, f);
        PresetaFasesProdutoFarmacia(f);
    };
    dtMovVacina->OnExit = [this](QObject*) { dtMovVacinaExit(); };
    PrimeiroControle = dtMovVacina;
}

void TfmrCadCompraVacinaIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrLancamentoVacina"));
    SetCampoChave(QStringLiteral("cdLancamentoVacina"));
}

void TfmrCadCompraVacinaIAE::PreparaTela() {
    TvdConnection* c = Ciclo.Conexao();
    // A new purchase and an existing one get different lists: the flag goes to both RetornaVacinas
    // and RetornaEntidades.
    const bool inclusao = Operacao() == QLatin1Char('I');
    moUnitario->SetvdSufix(Traduz(QStringLiteral("R$")));
    ConfiguraPesquisaVacinaFarmacia(seVacina);
    mrSQLFirebird.RetornaVacinas(seVacina->Config.vdSQL, QStringLiteral("A"), {}, {}, QStringLiteral("flTipo DESC, nmVacina"), false, inclusao);
    seVacina->SetvdConnection(c);
    ConfiguraPesquisaNota(seNota, QStringLiteral("S"));
    seNota->Config.vdSQL = ListaSQL::SQLNotas(QStringLiteral("S"), QStringLiteral("dtNota DESC, nuNota"), {}, {});
    seNota->SetvdConnection(c);
    QStringList entidades;
    mrSQLFirebird.RetornaEntidades(entidades, false, false, inclusao);
    seEntidade->Config.vdSQL = entidades;
    ConfiguraPesquisaEntidade(seEntidade, QStringLiteral("S"));
    // Assigned after ConfiguraPesquisaEntidade so that these names, qualified with E, are the ones
    // left in force for the supplier query.
    seEntidade->Config.vdSearchFields = {QStringLiteral("E.cdEntidade"), QStringLiteral("E.nmEntidade")};
    seEntidade->SetvdConnection(c);
    // The note is required only for the integrator that bills every purchase.
    stNota->SetvdRequiredField(EhIntegradora(Integradoras::Pollenta));
    // Box, stepper and field each hold the count, so the three are set together. If they drifted
    // apart, the test against vdDecimals() in the stepper handlers would compare the wrong
    // numbers.
    moCasasDecimaisQuantidade->SetValor(ContextoGranja.nuCasasDecQtCompraVacina);
    UpDown2->SetPosition(ContextoGranja.nuCasasDecQtCompraVacina);
    qtMovVacina->SetvdDecimals(ContextoGranja.nuCasasDecQtCompraVacina);
    moCasasDecimaisValor->SetValor(ContextoGranja.nuCasasDecVlCompraVacina);
    UpDown1->SetPosition(ContextoGranja.nuCasasDecVlCompraVacina);
    moUnitario->SetvdDecimals(ContextoGranja.nuCasasDecVlCompraVacina);
    // A new purchase starts from zero, so its whole value counts as the difference at
    // confirmation. PreencheCampos replaces this when a row is loaded.
    m_totalInicial = 0;
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
    // Both flags start as true and are filled by RetornaPermissaoTela, so without a connection the
    // registration forms stay available. They are reset before the second query so that the answer
    // for the product does not carry over to the supplier. Without permission to include, the
    // search loses its form name.
    bool incluir = true, alterar = true;
    if (c) RetornaPermissaoTela(*c, QStringLiteral("fmrCadVacinaIAE"), incluir, alterar);
    if (!incluir) seVacina->SetvdFormName(QString());
    incluir = alterar = true;
    if (c) RetornaPermissaoTela(*c, QStringLiteral("fmrCadEntidadeIAE"), incluir, alterar);
    if (!incluir) seEntidade->SetvdFormName(QString());
}

void TfmrCadCompraVacinaIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdQuery& d = *dsDadosCad;
    const TvdField data = d.FieldByName(QStringLiteral("dtLancamento"));
    if (!data.IsNull()) dtMovVacina->SetData(data.AsDate());
    const TvdField vacina = d.FieldByName(QStringLiteral("cdVacina"));
    // The product is looked up before the quantity and price are set. Its handler can change the
    // decimals of both fields, so the row's values go in afterwards.
    if (!vacina.IsNull()) seVacina->PesquisaCodigo(vacina.AsString().trimmed());
    const TvdField entidade = d.FieldByName(QStringLiteral("cdEntidade"));
    if (!entidade.IsNull()) seEntidade->PesquisaCodigo(entidade.AsString().trimmed());
    // The stored quantity may carry a sign; the form works with the absolute value.
    qtMovVacina->SetValor(qAbs(d.FieldByName(QStringLiteral("qtVacina")).AsFloat()));
    moUnitario->SetValor(d.FieldByName(QStringLiteral("vlUnitario")).AsFloat());
    const TvdField nota = d.FieldByName(QStringLiteral("cdNota"));
    if (!nota.IsNull()) {
        // The note's handler is taken off during this lookup and put back afterwards. Otherwise
        // seNotavdAfterLookup could replace the supplier just loaded from the row with the note's
        // own, and move the focus while the form is being filled.
        auto depois = std::move(seNota->vdAfterLookup);
        seNota->PesquisaCodigo(nota.AsString().trimmed());
        seNota->vdAfterLookup = std::move(depois);
    }
    // Does by hand the part of the skipped handler that is still needed: with a note chosen, the
    // supplier cannot be edited.
    seEntidade->setEnabled(seNota->text().trimmed().isEmpty());
    // Taken from the controls, not from the row, so that it is computed the same way as the total
    // in btConfirmarClick.
    m_totalInicial = qtMovVacina->GetValor() * moUnitario->GetValor();
}

TCompraVacina TfmrCadCompraVacinaIAE::Dados() const {
    TCompraVacina c;
    c.cdVacina = codigo(seVacina, "cdVacina");
    c.cdNota = codigo(seNota, "cdNota");
    c.cdEntidade = codigo(seEntidade, "cdEntidade");
    c.data = dtMovVacina->GetData();
    c.quantidade = qtMovVacina->GetValor();
    c.unitario = moUnitario->GetValor();
    return c;
}

// A new row is written under Codigo(), an existing one under the key it was opened with. Dados()
// is virtual, so this one method also saves the variant's phase and lot.
void TfmrCadCompraVacinaIAE::GravaDados() {
    TfvdFormConfirmarCancelarCad2002::GravaDados();
    const QString chave = Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave();
    GravaCompraVacina(*Ciclo.Conexao(), Operacao(), chave, Dados());
}

void TfmrCadCompraVacinaIAE::ExcluiDados() { ExcluiCompraVacina(*Ciclo.Conexao(), PegaValorChave()); }

void TfmrCadCompraVacinaIAE::LimpaCampos() {
    // Date, note and supplier stay for the next purchase of the same note.
    seVacina->Clear();
    qtMovVacina->Clear();
    moUnitario->Clear();
    lbUnidade->clear();
    // Forgetting the product matters for the steppers: with m_produto still filled, a change of
    // decimals before the next choice would be stored for the previous product's unit.
    m_produto = {};
}

void TfmrCadCompraVacinaIAE::seVacinavdAfterLookup() {
    // An empty code or a lack of connection must end in a product without a unit; that empties the
    // label and leaves the decimals as they are.
    m_produto = Ciclo.Conexao() ? LeProdutoFarmacia(*Ciclo.Conexao(), codigo(seVacina, "cdVacina")) : TProdutoFarmacia();
    if (m_produto.unidadeCompra.isEmpty()) {
        lbUnidade->clear();
        return;
    }
    // Outside multi-language mode the plural is made by adding an "s", so "Frasco" shows as
    // "Frascos"; in that mode the unit is shown as it is stored.
    lbUnidade->setText(m_produto.unidadeCompra + (vdAplicacao.GetMultiLanguage() ? QString() : QStringLiteral("s")));
    // A negative count means the product brings none, and the field keeps its own. The value is
    // read before the decimals change and set again after, so the number comes back under the new
    // count. This path does not go through CasasDecimaisMudaram, so applying a unit's counts does
    // not write them back.
    const auto aplica = [](TvdMoney* campo, TvdMoney* casas, TvdUpDown* ud, int n) {
        if (n < 0) return;
        const double v = campo->GetValor();
        campo->SetvdDecimals(n);
        campo->SetValor(v);
        casas->SetValor(n);
        ud->SetPosition(n);
    };
    aplica(qtMovVacina, moCasasDecimaisQuantidade, UpDown2, m_produto.casasQtCompra);
    aplica(moUnitario, moCasasDecimaisValor, UpDown1, m_produto.casasVlCompra);
}

// Takes the count from the box, which the caller must have updated first. It is stored for the
// unit when a product with a unit is chosen; without one the change affects the form, and
// FormClose still writes it as the general count.
void TfmrCadCompraVacinaIAE::CasasDecimaisMudaram(bool valor) {
    TvdMoney* campo = valor ? moUnitario : qtMovVacina;
    const int n = int((valor ? moCasasDecimaisValor : moCasasDecimaisQuantidade)->GetValor());
    campo->SetvdDecimals(n);
    if (!m_produto.unidadeCompra.isEmpty() && Ciclo.Conexao())
        GravaCasasDecimaisUnidade(*Ciclo.Conexao(), m_produto.unidadeCompra,
                                  valor ? QStringLiteral("nuCasasDecimaisValorCompra") : QStringLiteral("nuCasasDecimaisQuantidadeCompra"), n);
}

// With a note chosen the supplier follows the note and is locked; a note without a supplier leaves
// the present one in place, locked as well. Clearing the note unlocks the field and keeps its
// content.
void TfmrCadCompraVacinaIAE::seNotavdAfterLookup() {
    const bool semNota = seNota->text().trimmed().isEmpty();
    seEntidade->setEnabled(semNota);
    if (!semNota) {
        const QString entidade = codigo(seNota, "cdEntidade");
        if (!entidade.isEmpty()) seEntidade->PesquisaCodigo(entidade);
    }
    // On a deletion the focus is left alone. Otherwise it goes to the next field that can be used,
    // or to the confirm button when the supplier is locked.
    if (Operacao() == QLatin1Char('E')) return;
    if (seEntidade->isEnabled()) seEntidade->setFocus(Qt::OtherFocusReason);
    else btConfirmar->setFocus(Qt::OtherFocusReason);
}

void TfmrCadCompraVacinaIAE::dtMovVacinaExit() {
    if (dtMovVacina->text().trimmed().isEmpty()) return;
    try {
        // EAbortSilencioso raised by the date check ends here, so it does not escape from the exit
        // event. An empty date is not checked at this point.
        ValidaDataFutura(dtMovVacina->GetData(), dtMovVacina);
    } catch (const EAbortSilencioso&) {
    }
}

void TfmrCadCompraVacinaIAE::btFichaNotaClick() {
    // the note card; where it is missing, the note's items straight on screen
    if (ImprimeFichaNotaRegistrada(seNota, this)) return;
    FichaNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, this);
}

void TfmrCadCompraVacinaIAE::btConfirmarClick() {
    // The note is checked against the change in value, not the whole purchase. A row loaded as 10
    // x 2.50 and edited to 12 x 2.50 gives 30 - 25 = 5; a new one gives its full total. A refusal
    // returns before the inherited confirmation, so the form stays open with nothing saved.
    const double diferenca = qtMovVacina->GetValor() * moUnitario->GetValor() - m_totalInicial;
    if (!ConfirmaValorNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, diferenca)) return;
    TfvdFormConfirmarCancelarCad2002::btConfirmarClick();
}

void TfmrCadCompraVacinaIAE::FormClose() {
    TfvdFormConfirmarCancelarCad2002::FormClose();
    // The counts are taken from the boxes at closing, without regard to whether the purchase was
    // confirmed. A chosen product's own counts are in those boxes too, so they can become the
    // starting counts written here.
    if (Ciclo.Conexao())
        GravaCasasDecimaisCompraVacina(*Ciclo.Conexao(), int(moCasasDecimaisQuantidade->GetValor()), int(moCasasDecimaisValor->GetValor()));
}

// ---- the variant that books the consumption ---------------------------------------------

TfmrCadCompraVacinaConsumoAuto::TfmrCadCompraVacinaConsumoAuto(QWidget* parent) : TfmrCadCompraVacinaIAE(parent) {
    setObjectName(QStringLiteral("fmrCadCompraVacinaConsumoAuto"));
    QWidget* p = vdPanel1;
    pnTitulo = new TvdPanel(p);
    pnTitulo->setObjectName(QStringLiteral("pnTitulo"));
    pnTitulo->SetCaption(QStringLiteral("Consumo automático pela compra"));
    pnTitulo->setGeometry(12, kTopo + 6 * kLinha + 4, 650, 22);
    seFase = CriaControle<TvdSearch>(p, "seFase", 200);
    stFase = CriaRotulo(p, "stFase", QStringLiteral("&Fase do consumo"), seFase, 12, kTopo + 7 * kLinha + 4, 135, kCampo, true);
    stFase->SetvdRequiredField(true);
    seLote = CriaControle<TvdSearch>(p, "seLote", 320);
    stLote = CriaRotulo(p, "stLote", QStringLiteral("&Lote"), seLote, 12, kTopo + 8 * kLinha + 4, 135, kCampo);
    // Overwrites the base height: 290 + 3 * 27 + 8 = 379. This is the height with the lot row
    // showing; the reduced layouts subtract from it.
    m_alturaCheia = kAltura + 3 * kLinha + 8;
    resize(width(), m_alturaCheia);
    ConfiguraPesquisaFaseFarmacia(seFase);
    mrSQLFirebird.RetornaFases(seFase->Config.vdSQL);
    seFase->vdAfterLookup = [this](QObject*) { seFasevdAfterLookup(); };
    seFase->vdOnClear = [this](QObject*) { seFasevdAfterLookup(); };
}

// Starting state for the consumption block: no phase, phase locked, lot row hidden. The height is
// computed from m_alturaCheia and not from the current one, so repeated calls do not shrink the
// form further. With a lot search 22 high it is 379 - 22 - 5 = 352.
void TfmrCadCompraVacinaConsumoAuto::LayoutReduzido() {
    seLote->Clear();
    seLote->hide();
    stLote->hide();
    seFase->Clear();
    seFase->setEnabled(false);
    resize(width(), m_alturaCheia - seLote->height() - 5);
}

void TfmrCadCompraVacinaConsumoAuto::PreparaTela() {
    TPresetPesquisa lote;
    ConfiguraPesquisaLote(lote);
    AplicaPresetPesquisa(seLote, lote);
    seLote->SetvdConnection(Ciclo.Conexao());
    seFase->SetvdConnection(Ciclo.Conexao());
    // Clears the phase and lot, so it runs before the inherited preparation and not on top of what
    // that leaves behind.
    LayoutReduzido();
    TfmrCadCompraVacinaIAE::PreparaTela();
}

void TfmrCadCompraVacinaConsumoAuto::PreencheCampos() {
    // Must come first: the product lookup in it narrows the phases and goes back to the reduced
    // layout, which would wipe a phase or lot filled earlier.
    TfmrCadCompraVacinaIAE::PreencheCampos();
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdField fase = dsDadosCad->FindField(QStringLiteral("cdFase"));
    if (!fase.IsNull() && !fase.AsString().trimmed().isEmpty()) {
        seFase->PesquisaCodigo(fase.AsString().trimmed());
        // Called directly so that the lot row is settled for this phase before the test on seLote
        // below.
        seFasevdAfterLookup();
    }
    const TvdField lote = dsDadosCad->FindField(QStringLiteral("cdLote"));
    if (!lote.IsNull() && !seLote->isHidden()) {
        // the row's lot shows even when it has left the situations offered
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, lote.AsString().trimmed(), {}, {}, {}, true, 0);
        seLote->PesquisaCodigo(lote.AsString().trimmed());
    }
}

void TfmrCadCompraVacinaConsumoAuto::LimpaCampos() {
    TfmrCadCompraVacinaIAE::LimpaCampos();
    LayoutReduzido();
}

void TfmrCadCompraVacinaConsumoAuto::ValidaCamposObrigatorios() {
    TfmrCadCompraVacinaIAE::ValidaCamposObrigatorios();
    // Runs after the inherited required-field checks and tests product, phase, lot and date
    // together for the current company.
    ValidaMovimentacaoProduto(seVacina, seFase, seLote, &qyGeral(), dtMovVacina, vdAplicacao.GetEmpresa());
}

TCompraVacina TfmrCadCompraVacinaConsumoAuto::Dados() const {
    TCompraVacina c = TfmrCadCompraVacinaIAE::Dados();
    c.consumo = true;
    c.cdFase = codigo(seFase, "cdFase");
    // A hidden lot counts as no lot. isHidden() looks at the control's own state, so it does not
    // depend on the form being on screen, as isVisible() would.
    c.cdLote = seLote->isHidden() ? QString() : codigo(seLote, "cdLote");
    return c;
}

void TfmrCadCompraVacinaConsumoAuto::seVacinavdAfterLookup() {
    TfmrCadCompraVacinaIAE::seVacinavdAfterLookup();
    const QString vacina = codigo(seVacina, "cdVacina");
    if (vacina.isEmpty() || !Ciclo.Conexao()) {
        LayoutReduzido();
        return;
    }
    const QString fases = FasesProdutoGranja(*Ciclo.Conexao(), vacina, vdAplicacao.GetEmpresa());
    // The phase list is narrowed to the product's phases before the search is cleared and one of
    // them is looked up.
    mrSQLFirebird.RetornaFases(seFase->Config.vdSQL, fases);
    LayoutReduzido();
    const QStringList lista = fases.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Must follow LayoutReduzido, which locks the phase. A list "3,5" unlocks it for the user to
    // choose; "3" keeps it locked and fills in phase 3, which also settles the lot; a lone "-1" or
    // an empty list leaves it locked and blank.
    seFase->setEnabled(lista.size() > 1);
    if (lista.size() == 1 && lista.first().trimmed() != QLatin1String("-1")) {
        seFase->PesquisaCodigo(lista.first().trimmed());
        seFasevdAfterLookup();
    }
}

// With a phase, PreencheLotesDaFase receives the full height to lay out the lot row. Without one,
// the lot is hidden here and LayoutReduzido is not used, because that would also lock the phase
// and stop the user from choosing another.
void TfmrCadCompraVacinaConsumoAuto::seFasevdAfterLookup() {
    if (!codigo(seFase, "cdFase").isEmpty()) {
        PreencheLotesDaFase(this, seFase, stLote, {}, m_alturaCheia);
        return;
    }
    seLote->Clear();
    seLote->hide();
    stLote->hide();
    resize(width(), m_alturaCheia - seLote->height() - 5);
}
