/*
 * Handles the entry, change and removal of one vaccine or medicine sale on top of the shared sale
 * form. Choosing a product loads its purchase unit and decimal places into m_produto, then the
 * suggested price and the stock. The arrows beside quantity and price change the number of
 * decimals and save it for that unit. On confirmation the note question comes first, then
 * validation, and GravaDados passes what Dados collects to GravaVendaVacina. The form relies on
 * each field, its count box and its arrows holding the same number of decimals.
 */
#include "finance/TfmrCadVendaVacinaIAE.h"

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
#include "events/lots/ValidaMovimentacao.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdUpDown.h"
#include "ui/forms/CriaControle.h"
#include "finance/PesquisasFarmacia.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/reports/ItensNota.h"
#include "ui/util/AlertaEstoque.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>

namespace {
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;
constexpr int kLinha = 27;
constexpr int kCampo = 150;

QString codigo(TvdSearch* s, const char* campo) { return CodigoEscolhido(s, campo); }

// Builds one decimal-places selector and returns its three controls through the reference
// arguments. It only displays the starting count; the Click handlers in the constructor do the
// work.
void casasDecimais(QWidget* pai, const char* rotulo, const char* nome, QLabel*& lb, TvdMoney*& mo, TvdUpDown*& ud, TvdMoney* /*valor: scaled by the form*/,
                   int minimo, int inicial) {
    lb = new QLabel(Traduz(QStringLiteral("Casas decimais")), pai);
    lb->setObjectName(QString::fromLatin1(rotulo));
    lb->resize(100, 18);
    mo = CriaNumero(pai, nome, 0, 30);
    // The count changes through the arrows alone, which keep it between the minimum and 5.
    mo->setReadOnly(true);
    mo->SetValor(inicial);
    ud = new TvdUpDown(pai);
    ud->Min = minimo;
    ud->Max = 5;
    // beside the box, not over it: the box shows the count, the form steps it
    ud->SetPosition(inicial);
    ud->resize(16, 21);
}
}  // namespace

TfmrCadVendaVacinaIAE::TfmrCadVendaVacinaIAE(QWidget* parent) : TfmrCadVendaProdutoIAE(parent) {
    setObjectName(QStringLiteral("fmrCadVendaVacinaIAE"));
    setWindowTitle(QStringLiteral("Venda de Vacina/Medicamento"));
    resize(680, 420);
    QWidget* p = vdPanel1;
    dtMovVacina = CriaControle<TvdDate>(p, "dtMovVacina", 110);
    stData = CriaRotulo(p, "stData", QStringLiteral("&Data da venda"), dtMovVacina, 12, kTopo, 135, kCampo, true);
    stData->SetvdRequiredField(true);
    seVacina = CriaControle<TvdSearch>(p, "seVacina", 320);
    // As with the following rows, the top of 0 lasts only until posiciona runs.
    stVacinaMedicamento = CriaRotulo(p, "stVacinaMedicamento", QStringLiteral("Va&cina/Medicamento"), seVacina, 12, 0, 135, kCampo, true);
    stVacinaMedicamento->SetvdRequiredField(true);
    qtMovVacina = CriaNumero(p, "qtMovVacina", 1, 130, 12);
    Statictext5 = CriaRotulo(p, "Statictext5", QStringLiteral("&Quantidade"), qtMovVacina, 12, 0, 135, kCampo, true);
    Statictext5->SetvdRequiredField(true);
    lbUnidade = new QLabel(p);
    lbUnidade->setObjectName(QStringLiteral("lbUnidade"));
    lbUnidade->resize(110, 18);
    moUnitario = CriaNumero(p, "moUnitario", 2, 130, 15);
    moUnitario->SetvdSufix(QStringLiteral("R$"));
    stUnitario = CriaRotulo(p, "stUnitario", QStringLiteral("&Valor unitário"), moUnitario, 12, 0, 135, kCampo);
    stUnitario->SetvdRequiredField(true);
    lbPrecoSugerido = new QLabel(QStringLiteral("<-- Preço sugerido"), p);
    lbPrecoSugerido->setObjectName(QStringLiteral("lbPrecoSugerido"));
    lbPrecoSugerido->resize(120, 18);
    lbPrecoSugerido->hide();
    // The quantity may go down to whole numbers, while the price selector below does not go under
    // two places. The starting counts, 1 and 2, match those given to the two fields above.
    casasDecimais(p, "lbCasasQuantidade", "moCasasDecimaisQuantidade", lbCasasQuantidade, moCasasDecimaisQuantidade, UpDown2, qtMovVacina,
                  0, 1);
    casasDecimais(p, "lbCasasValor", "moCasasDecimaisValor", lbCasasValor, moCasasDecimaisValor, UpDown1, moUnitario, 2, 2);
    connect(UpDown1, &TvdUpDown::Click, this, [this](bool paraCima) {
        // Steps from the count in the box and keeps it within the limits. At 2, a click down gives
        // 1, which qBound raises back to 2.
        const int n = qBound(UpDown1->Min, int(moCasasDecimaisValor->GetValor()) + (paraCima ? 1 : -1), UpDown1->Max);
        // At a limit nothing has changed, so the field is not rescaled and nothing is saved.
        if (n == moUnitario->vdDecimals()) return;
        moCasasDecimaisValor->SetValor(n);
        UpDown1->SetPosition(n);
        AlteraCasasDecimais(moUnitario, paraCima, n);
        // Comes after the box is updated, because CasasDecimaisMudaram reads the new count from
        // it.
        CasasDecimaisMudaram(true);
    });
    connect(UpDown2, &TvdUpDown::Click, this, [this](bool paraCima) {
        // Same steps for the quantity, whose lower limit is 0: from 1 a click down gives 0, and
        // another one changes nothing.
        const int n = qBound(UpDown2->Min, int(moCasasDecimaisQuantidade->GetValor()) + (paraCima ? 1 : -1), UpDown2->Max);
        if (n == qtMovVacina->vdDecimals()) return;
        moCasasDecimaisQuantidade->SetValor(n);
        UpDown2->SetPosition(n);
        AlteraCasasDecimais(qtMovVacina, paraCima, n);
        CasasDecimaisMudaram(false);
    });

    // Needs to precede the posiciona call below, which moves these controls too.
    CriaParteVenda(644, 250);

    seVacina->SetvdFormName(QStringLiteral("fmrCadVacinaIAE"));
    seVacina->vdAfterLookup = [this](QObject*) { seVacinavdAfterLookup(); };
    // An emptied search runs the same handler, which clears the unit, the suggestion and the
    // stock.
    seVacina->vdOnClear = [this](QObject*) { seVacinavdAfterLookup(); };
    seVacina->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    // Besides the shared handling, the product form opened from here has its phases preset.
    seVacina->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) {
        eventoOnAfterCreateForm(o, f);
        PresetaFasesProdutoFarmacia(f);
    };
    dtMovVacina->OnExit = [this](QObject*) { dtMovVacinaExit(); };
    qtMovVacina->OnExit = [this](QObject*) { qtMovVacinaExit(); };
    PrimeiroControle = dtMovVacina;
    posiciona();
}

// Lays out the product rows and hands the next free height to the sale part. Companions of a row
// are moved before linha advances y, so they land on the line of the field they belong to.
void TfmrCadVendaVacinaIAE::posiciona() {
    int y = kTopo;
    const auto linha = [&](TvdStaticText* st, QWidget* campo, int altura = kLinha) {
        if (campo->isHidden()) return;
        st->move(12, y);
        campo->move(kCampo, y);
        y += altura;
    };
    linha(stData, dtMovVacina);
    linha(stVacinaMedicamento, seVacina);
    // The quantity box ends at 280, so the unit starts 10 pixels after it.
    lbUnidade->move(kCampo + 140, y + 2);
    lbCasasQuantidade->move(510, y + 2);
    moCasasDecimaisQuantidade->move(612, y);
    UpDown2->move(642, y);
    linha(Statictext5, qtMovVacina);
    lbPrecoSugerido->move(kCampo + 152, y + 2);
    lbCasasValor->move(510, y + 2);
    moCasasDecimaisValor->move(612, y);
    UpDown1->move(642, y);
    linha(stUnitario, moUnitario);
    PosicionaParteVenda(y);
}

void TfmrCadVendaVacinaIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrLancamentoVacina"));
    SetCampoChave(QStringLiteral("cdLancamentoVacina"));
}

// Configures the searches, applies the farm's default decimals, resets the sale part, runs the
// inherited preparation and finally applies the permissions.
void TfmrCadVendaVacinaIAE::PreparaTela() {
    TvdConnection* c = Ciclo.Conexao();
    const bool inclusao = Operacao() == QLatin1Char('I');
    moUnitario->SetvdSufix(Traduz(QStringLiteral("R$")));
    ConfiguraPesquisaVacinaFarmacia(seVacina);
    // Both conditions are needed: the current farm consumes by purchase and its flSPS is "H" or
    // "T". Any other combination passes false to the product list.
    const bool soCrescimento = ContextoGranja.flConsumoVacinaPelaCompra &&
                               (ContextoGranja.flSPS == QLatin1String("H") || ContextoGranja.flSPS == QLatin1String("T"));
    mrSQLFirebird.RetornaVacinas(seVacina->Config.vdSQL, QStringLiteral("A"), {}, {}, QStringLiteral("flTipo DESC, nmVacina"),
                                 soCrescimento, inclusao);
    QStringList entidades;
    mrSQLFirebird.RetornaEntidades(entidades, false, false, inclusao);
    seEntidade->Config.vdSQL = entidades;
    ConfiguraPesquisaEntidade(seEntidade, QStringLiteral("E"));
    // Set after ConfiguraPesquisaEntidade so that these fields are the ones that stay. Their
    // prefix is the "E" passed to that call.
    seEntidade->Config.vdSearchFields = {QStringLiteral("E.cdEntidade"), QStringLiteral("E.nmEntidade")};
    seVacina->SetvdConnection(c);
    // Changes the field, the count box and the arrows together. The Click handlers count from the
    // box and compare with the field, so a mismatch would make a click skip or repeat a step.
    const auto casas = [](TvdMoney* campo, TvdMoney* mo, TvdUpDown* ud, int n) {
        campo->SetvdDecimals(n);
        mo->SetValor(n);
        ud->SetPosition(n);
    };
    // These are the current farm's defaults; a product with its own counts replaces them when it
    // is chosen.
    casas(qtMovVacina, moCasasDecimaisQuantidade, UpDown2, ContextoGranja.nuCasasDecQtVendaVacina);
    casas(moUnitario, moCasasDecimaisValor, UpDown1, ContextoGranja.nuCasasDecVlVendaVacina);
    // Must precede the loading of a stored row, since it wipes the initial total, the previous
    // farm and the sale kind.
    PreparaParteVenda();
    TfmrCadVendaProdutoIAE::PreparaTela();
    bool incluir = true, alterar = true;
    if (c) RetornaPermissaoTela(*c, QStringLiteral("fmrCadVacinaIAE"), incluir, alterar);
    if (!incluir) seVacina->SetvdFormName(QString());
    // Reset before the second query, so that a refusal for products is not carried over to buyers.
    // Without a connection both stay true and the form names are kept.
    incluir = alterar = true;
    if (c) RetornaPermissaoTela(*c, QStringLiteral("fmrCadEntidadeIAE"), incluir, alterar);
    if (!incluir) seEntidade->SetvdFormName(QString());
}

void TfmrCadVendaVacinaIAE::FormShow() {
    TfmrCadVendaProdutoIAE::FormShow();
    // For operation 'E' the date does not take the focus.
    if (Operacao() != QLatin1Char('E')) dtMovVacina->setFocus(Qt::OtherFocusReason);
}

// Runs on finding and on clearing a product. The unit and decimals are settled before the price is
// written, so the suggestion goes into a field that already has its final format.
void TfmrCadVendaVacinaIAE::seVacinavdAfterLookup() {
    TvdConnection* c = Ciclo.Conexao();
    const QString vacina = codigo(seVacina, "cdVacina");
    // Replaced on each run, including with an empty product when there is no connection, because
    // CasasDecimaisMudaram saves under whatever unit is held here.
    m_produto = c ? LeProdutoFarmacia(*c, vacina) : TProdutoFarmacia();
    if (vacina.isEmpty()) {
        lbUnidade->clear();
        lbPrecoSugerido->hide();
        // An unknown stock is negative, which keeps qtMovVacinaExit from raising an alert.
        m_estoque = -1;
        return;
    }
    if (m_produto.unidadeCompra.isEmpty()) {
        lbUnidade->clear();
    } else {
        // The plural is made by adding "s", so "Frasco" becomes "Frascos". With multi-language on,
        // the unit is shown unchanged, as that ending does not suit other languages.
        lbUnidade->setText(m_produto.unidadeCompra + (vdAplicacao.GetMultiLanguage() ? QString() : QStringLiteral("s")));
        const auto aplica = [](TvdMoney* campo, TvdMoney* casas, TvdUpDown* ud, int n) {
            // A negative count means there is none to apply, so the decimals already in use
            // remain.
            if (n < 0) return;
            // The value is taken before the format changes and written back afterwards, so that
            // going from 1 to 3 places still leaves 2.5 as 2.5.
            const double v = campo->GetValor();
            campo->SetvdDecimals(n);
            campo->SetValor(v);
            casas->SetValor(n);
            ud->SetPosition(n);
        };
        aplica(qtMovVacina, moCasasDecimaisQuantidade, UpDown2, m_produto.casasQtVenda);
        aplica(moUnitario, moCasasDecimaisValor, UpDown1, m_produto.casasVlVenda);
    }
    double preco = 0, estoque = -1;
    // With the date still blank, the price is sought for the program's current day.
    const QDate data = dtMovVacina->text().trimmed().isEmpty() ? HojePrograma() : dtMovVacina->GetData();
    if (c && mrSQLFirebird.RetornaPercentualVenda(qyGeral(), QStringLiteral("Vacina"), vacina, {}, data, preco, estoque)) {
        // Only a new sale receives the suggested price; in the other operations the price box is
        // left alone.
        if (Operacao() == QLatin1Char('I')) {
            moUnitario->SetValor(preco);
            lbPrecoSugerido->show();
        } else {
            // the row being altered is in the stock figure already
            if (Operacao() == QLatin1Char('A') && dsDadosCad && !dsDadosCad->IsEmpty())
                estoque += qAbs(dsDadosCad->FieldByName(QStringLiteral("qtVacina")).AsFloat());
        }
        // For an altered sale this already includes the row's own quantity, taken without its
        // sign. With 30 in stock and a stored sale of 5 the limit is 35, so 33 passes quietly.
        m_estoque = estoque;
    } else {
        lbPrecoSugerido->hide();
        m_estoque = -1;
    }
    // Runs on both outcomes, releasing the general query before other code borrows it.
    qyGeral().Close();
    // A different product may have different phases on the farm already chosen, so the list is
    // rebuilt.
    if (!seFase->isHidden() && !codigo(seGranja, "cdEmpresa").isEmpty()) PreencheFasesConsumo();
}

// Marks the label when the quantity exceeds a known stock. Equality is accepted: with 35
// available, 35 is quiet and 35.1 is marked.
void TfmrCadVendaVacinaIAE::qtMovVacinaExit() {
    const bool alerta = m_estoque >= 0 && qtMovVacina->GetValor() > m_estoque;
    MostraAlertaEstoque(Statictext5, alerta, m_estoque);
}

void TfmrCadVendaVacinaIAE::dtMovVacinaExit() {
    if (dtMovVacina->text().trimmed().isEmpty()) return;
    // The date check may end in a silent abort, which has nothing to cancel when the user is only
    // leaving the field.
    try {
        ValidaDataFutura(dtMovVacina->GetData(), dtMovVacina);
    } catch (const EAbortSilencioso&) {
    }
}

// Applies a new count to the price (true) or the quantity (false) and remembers it. It is saved
// under the purchase unit rather than the product code; with no unit or no connection it affects
// only the screen.
void TfmrCadVendaVacinaIAE::CasasDecimaisMudaram(bool valor) {
    TvdMoney* campo = valor ? moUnitario : qtMovVacina;
    const int n = int((valor ? moCasasDecimaisValor : moCasasDecimaisQuantidade)->GetValor());
    campo->SetvdDecimals(n);
    if (!m_produto.unidadeCompra.isEmpty() && Ciclo.Conexao())
        GravaCasasDecimaisUnidade(*Ciclo.Conexao(), m_produto.unidadeCompra,
                                  valor ? QStringLiteral("nuCasasDecimaisValorVenda") : QStringLiteral("nuCasasDecimaisQuantidadeVenda"), n);
}

// Restores the stored row: quantity and price, then the product, then the sale kind, which needs
// the product to list phases, and the note at the end.
void TfmrCadVendaVacinaIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdQuery& d = *dsDadosCad;
    const TvdField data = d.FieldByName(QStringLiteral("dtLancamento"));
    if (!data.IsNull()) dtMovVacina->SetData(data.AsDate());
    // The sign of the stored quantity is dropped, so the user sees and edits a positive number.
    qtMovVacina->SetValor(qAbs(d.FieldByName(QStringLiteral("qtVacina")).AsFloat()));
    moUnitario->SetValor(d.FieldByName(QStringLiteral("vlUnitario")).AsFloat());
    // Kept so that the note question deals only with the difference. A stored 4 at 2.50 gives 10,
    // and raising it to 6 later asks about 5.
    m_totalInicial = qtMovVacina->GetValor() * moUnitario->GetValor();
    const TvdField vacina = d.FieldByName(QStringLiteral("cdVacina"));
    if (!vacina.IsNull()) seVacina->PesquisaCodigo(vacina.AsString().trimmed());
    PreencheTipoVenda();
    // Written again because the product look-up may have changed the decimals of this field, and
    // the row's own price has to prevail.
    moUnitario->SetValor(d.FieldByName(QStringLiteral("vlUnitario")).AsFloat());
    PreencheNota();
}

void TfmrCadVendaVacinaIAE::ValidaCamposObrigatorios() {
    TfmrCadVendaProdutoIAE::ValidaCamposObrigatorios();
    // Only a farm sale is checked here, against the buying farm's code and not the current farm. A
    // hidden farm field means an outside buyer.
    if (!seGranja->isHidden())
        ValidaMovimentacaoProduto(seVacina, seFase, seLote, &qyGeral(), dtMovVacina, codigo(seGranja, "cdEmpresa"));
}

// Starts from an empty structure because DestinoEscolhido writes just the farm side or the buyer
// side.
TVendaVacina TfmrCadVendaVacinaIAE::Dados() const {
    TVendaVacina v;
    v.cdVacina = codigo(seVacina, "cdVacina");
    v.data = dtMovVacina->GetData();
    v.quantidade = qtMovVacina->GetValor();
    v.unitario = moUnitario->GetValor();
    DestinoEscolhido(v.cdGranja, v.cdFase, v.cdLote, v.cdNota, v.cdEntidade);
    return v;
}

void TfmrCadVendaVacinaIAE::GravaDados() {
    TfmrCadVendaProdutoIAE::GravaDados();
    // Codigo gives the key of a new row; otherwise the key of the row being edited is used.
    const QString chave = Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave();
    // Carries both the new destination and the one loaded earlier, so a sale moved from farm 2 to
    // an outside buyer arrives with an empty farm and "2" as the previous one.
    GravaVendaVacina(*Ciclo.Conexao(), Operacao(), chave, Dados(), m_granjaAnterior);
}

// The previous farm comes from the loaded row, so PreencheCampos must have run before the
// deletion.
void TfmrCadVendaVacinaIAE::ExcluiDados() { ExcluiVendaVacina(*Ciclo.Conexao(), PegaValorChave(), m_granjaAnterior); }

void TfmrCadVendaVacinaIAE::LimpaCampos() {
    m_estoque = -1;
    seVacina->Clear();
    qtMovVacina->Clear();
    moUnitario->Clear();
    lbUnidade->clear();
    lbPrecoSugerido->hide();
    // Leaving the quantity field is what normally updates this mark, and clearing by code does not
    // pass through there.
    Statictext5->SetvdMostraAlerta(false);
    // Forgets the unit as well, so that a later click on the arrows is not saved under the former
    // product's unit.
    m_produto = {};
}

void TfmrCadVendaVacinaIAE::btConfirmarClick() {
    // Refusing the note question returns before the inherited confirmation, with the typed values
    // still on the form.
    if (!ConfirmaValorNota(qtMovVacina->GetValor() * moUnitario->GetValor())) return;
    TfmrCadVendaProdutoIAE::btConfirmarClick();
}

QString TfmrCadVendaVacinaIAE::ProdutoEscolhido() const { return codigo(seVacina, "cdVacina"); }

// Reads the setting of the buying farm, which may differ from the current farm's flag used in
// PreparaTela.
bool TfmrCadVendaVacinaIAE::ConsomePelaCompra(const QString& granja) const {
    return LeConfigFarmacia(*Ciclo.Conexao(), granja).consumoPelaCompra;
}

// Depends on the chosen product, so the base calls it only once ProdutoEscolhido is filled.
QString TfmrCadVendaVacinaIAE::FasesConsumo(const QString& granja) const {
    return FasesProdutoGranja(*Ciclo.Conexao(), ProdutoEscolhido(), granja);
}

QString TfmrCadVendaVacinaIAE::MensagemSemFase() const {
    return QStringLiteral("Não há fase para consumo desta vacina/medicamento nesta granja");
}
