/*
 * Builds the entry form for a feed mill sale and its ingredient, nucleus and ration variants.
 * Choosing a product or date reads price and stock into the form, the exit handlers keep the
 * values in step, and Dados collects them for GravaDados. A sale goes either to an outside buyer,
 * with an optional note, or to another registered farm, and the radio buttons switch the fields
 * between the two. The ration variant can also write the production behind the sale, using the
 * code left in CodigoVenda. ItemColetivo must be set between FormCreate, which resets it, and
 * PreparaTela, which reads it.
 */
#include "feedmill/forms/TffabFormCadVenda.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Numeros.h"
#include "core/util/Validacao.h"
#include "data/feedmill/MetodosFabrica.h"
#include "data/feedmill/CadastrosFabrica.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "feedmill/PesquisasFabrica.h"
#include "data/herd/mrCustomSQL.h"
#include "events/lots/RelIngredientesSemEstoque.h"
#include "feedmill/ItensNotaFabrica.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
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

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;
constexpr int kLinha = 27;
constexpr int kCampo = 150;

// These unaccented words are arguments for RetornaPrecoVenda, so they stay untranslated; the text
// shown to the user is NomeTipoProduto. A kind other than 'I' or 'N' counts as ration.
QString palavraProduto(QChar tipo) {
    return tipo == QLatin1Char('I') ? QStringLiteral("Ingrediente") : tipo == QLatin1Char('N') ? QStringLiteral("Nucleo") : QStringLiteral("Racao");
}

// The hourglass while the sale and its production are written.
struct TCursorVenda {
    // Qt stacks override cursors, so each set needs its own restore. Tying the pair to an object's
    // lifetime restores the cursor even when the writing throws.
    TCursorVenda() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorVenda() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

TffabFormCadVenda::TffabFormCadVenda(QWidget* parent) : TffabFormCadVenda(parent, QLatin1Char('R')) {}

// Controls are created in row order, which gives Qt's default Tab order, and Posiciona sets their
// final tops. The three kinds replace the name, title and product caption in their own
// constructors.
TffabFormCadVenda::TffabFormCadVenda(QWidget* parent, QChar tipo)
    : TfvdFormConfirmarCancelarCad2002(parent), m_tabela(TabelaLancamentoFabrica(tipo)), m_tipo(tipo) {
    setObjectName(QStringLiteral("ffabFormCadVenda"));
    setWindowTitle(QStringLiteral("Venda"));
    resize(600, 400);
    QWidget* p = vdPanel1;
    dtLancamento = CriaControle<TvdDate>(p, "dtLancamento", 110);
    stData = CriaRotulo(p, "stData", QStringLiteral("&Data da venda"), dtLancamento, 12, kTopo, 135, kCampo, true);
    stData->SetvdRequiredField(true);
    dtLancamento->OnExit = [this](QObject*) { dtLancamentoExit(); };
    seProduto = CriaControle<TvdSearch>(p, "seProduto", 320);
    stProduto = CriaRotulo(p, "stProduto", QStringLiteral("&Produto"), seProduto, 12, 0, 135, kCampo);
    stProduto->SetvdRequiredField(true);
    seProduto->vdAfterLookup = [this](QObject*) { seProdutovdAfterLookup(); };
    seProduto->vdOnClear = [this](QObject*) { seProdutovdAfterLookup(); };
    qtProduto = CriaNumero(p, "qtProduto", 3, 130, 15);
    qtProduto->SetvdSufix(QStringLiteral("Kg"));
    stQuantidade = CriaRotulo(p, "stQuantidade", QStringLiteral("&Quantidade"), qtProduto, 12, 0, 135, kCampo, true);
    stQuantidade->SetvdRequiredField(true);
    qtProduto->OnExit = [this](QObject*) { qtProdutoExit(); };
    connect(qtProduto, &QLineEdit::textEdited, this, [this] { RecalculaTotal = true; });
    moUnitario = CriaNumero(p, "moUnitario", 2, 130, 15);
    moUnitario->SetvdSufix(QStringLiteral("R$"));
    stUnitario = CriaRotulo(p, "stUnitario", QStringLiteral("&Valor unitário"), moUnitario, 12, 0, 135, kCampo);
    stUnitario->SetvdRequiredField(true);
    moUnitario->OnExit = [this](QObject*) { eventoCalculaVlTotal(); };
    // A price typed by the user is no longer the suggested one, so the hint goes away. The lambda
    // reads lbPrecoSugerido when it runs, which is why the label may be created after this
    // connection.
    connect(moUnitario, &QLineEdit::textEdited, this, [this] {
        RecalculaTotal = true;
        lbPrecoSugerido->hide();
    });
    lbPrecoSugerido = new QLabel(QStringLiteral("<-- Preço sugerido"), p);
    lbPrecoSugerido->setObjectName(QStringLiteral("lbPrecoSugerido"));
    lbPrecoSugerido->resize(130, 18);
    lbPrecoSugerido->hide();
    moValorTotal = CriaNumero(p, "moValorTotal", 2, 130, 15);
    moValorTotal->SetvdSufix(QStringLiteral("R$"));
    stValorTotal = CriaRotulo(p, "stValorTotal", QStringLiteral("Valor &total"), moValorTotal, 12, 0, 135, kCampo);
    stValorTotal->SetvdRequiredField(true);
    moValorTotal->OnExit = [this](QObject*) { eventoCalculaVlUnitario(); };
    edtObservacao = CriaControle<TvdEdit>(p, "edtObservacao", 400);
    edtObservacao->setToolTip(QStringLiteral("Informe observações sobre a venda"));
    edtObservacao->setMaxLength(255);
    stObservacao = CriaRotulo(p, "stObservacao", QStringLiteral("&Observação"), edtObservacao, 12, 0, 135, kCampo, true);

    gbTipoVenda = new TGroupBox(QStringLiteral(" Selecione o tipo de venda "), p);
    gbTipoVenda->setObjectName(QStringLiteral("gbTipoVenda"));
    gbTipoVenda->resize(564, 48);
    rbVendaExterna = new TvdRadioButton(QStringLiteral("Venda para clientes externos"), gbTipoVenda);
    rbVendaExterna->setObjectName(QStringLiteral("rbVendaExterna"));
    rbVendaExterna->setGeometry(16, 20, 200, 21);
    rbVendaGranjaMirel = new TvdRadioButton(QStringLiteral("Venda para outra granja cadastrada no Mirel"), gbTipoVenda);
    rbVendaGranjaMirel->setObjectName(QStringLiteral("rbVendaGranjaMirel"));
    rbVendaGranjaMirel->setGeometry(220, 20, 336, 21);
    rbVendaExterna->setChecked(true);
    // clicked comes from the user's click, not from setChecked, so code that changes the choice
    // has to call the matching handler itself.
    connect(rbVendaExterna, &QAbstractButton::clicked, this, [this] { rbVendaExternaClick(); });
    connect(rbVendaGranjaMirel, &QAbstractButton::clicked, this, [this] { rbVendaGranjaMirelClick(); });

    seNota = CriaControle<TvdSearch>(p, "seNota", 170);
    stNota = CriaRotulo(p, "stNota", QStringLiteral("&Número da nota"), seNota, 12, 0, 135, kCampo);
    seNota->vdAfterLookup = [this](QObject*) { seNotavdAfterLookup(); };
    seNota->vdOnClear = [this](QObject*) { seNotavdAfterLookup(); };
    btFichaNota = CriaControle<TvdBitBtn>(p, "btFichaNota", 24);
    btFichaNota->setText(QStringLiteral("..."));
    btFichaNota->setToolTip(QStringLiteral("Clique aqui para visualizar os itens da nota"));
    btFichaNota->OnClick = [this] { btFichaNotaClick(); };
    seGranja = CriaControle<TvdSearch>(p, "seGranja", 320);
    stGranja = CriaRotulo(p, "stGranja", QStringLiteral("&Granja"), seGranja, 12, 0, 135, kCampo, true);
    seEntidade = CriaControle<TvdSearch>(p, "seEntidade", 320);
    stEntidade = CriaRotulo(p, "stEntidade", QStringLiteral("&Comprador"), seEntidade, 12, 0, 135, kCampo);
    seEntidade->SetvdFormName(QStringLiteral("ffabCadEntidadeIAE"));
    seNota->SetvdFormName(QStringLiteral("ffabCadNotaIAE"));
    for (TvdSearch* s : {seEntidade, seNota}) {
        // The type is set by method name at run time, so the note form must keep an invokable
        // SetTipoNota taking a QString. 'E' matches the type used for the note and buyer lookups
        // in PreparaTela.
        s->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) {
            // a note registered from here is a sale note
            if (o == seNota && f) QMetaObject::invokeMethod(f, "SetTipoNota", Q_ARG(QString, QStringLiteral("E")));
            eventoOnAfterCreateForm(o, f);
        };
        s->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    }
    // Kept as a replaceable callback so the ration form can report missing ingredients without
    // depending on this dialog; GravaDados skips the report when it is empty.
    MostraIngredientesSemEstoque = [this](const QList<TItemSemEstoque>& itens) {
        PerguntaIngredientesSemEstoque(this, Ciclo.Conexao(), itens);
    };
    PrimeiroControle = dtLancamento;
}

void TffabFormCadVenda::FormCreate() {
    TfvdFormConfirmarCancelarCad2002::FormCreate();
    ItemColetivo = false;
    // -1 means that no stock has been read yet. EstoqueSuficiente treats it as too little, even
    // for a quantity of 0.
    EstoqueDisponivel = -1;
    RecalculaTotal = true;
    if (!ImagemRecurso(QStringLiteral("BT_FICHA_NOTA_UP")).isNull()) {
        btFichaNota->setText(QString());
        CarregaBitmapsBotao(btFichaNota, QStringLiteral("BT_FICHA_NOTA_UP"), QStringLiteral("BT_FICHA_NOTA_OVER"),
                            QStringLiteral("BT_FICHA_NOTA_DOWN"));
    }
}

void TffabFormCadVenda::SetaInfoTabela() {
    SetNomeTabela(m_tabela.tabela);
    SetCampoChave(m_tabela.chave);
}

// Places the visible rows from top to bottom and fits the height to them. It must run again after
// each change of visible fields, since a hidden row gives up its space.
void TffabFormCadVenda::Posiciona() {
    int y = kTopo;
    const auto linha = [&](TvdStaticText* st, QWidget* campo) {
        st->setVisible(!campo->isHidden());
        if (campo->isHidden()) return;
        st->move(12, y);
        campo->move(kCampo, y);
        y += kLinha;
    };
    linha(stData, dtLancamento);
    linha(stProduto, seProduto);
    linha(stQuantidade, qtProduto);
    // Placed while y still points at the unit value's row, at x = 150 + 140 = 290, to the right of
    // the field.
    lbPrecoSugerido->move(kCampo + 140, y + 2);
    linha(stUnitario, moUnitario);
    linha(stValorTotal, moValorTotal);
    linha(stObservacao, edtObservacao);
    // The group takes its height plus 6 pixels: at 48 high that is 54, the same as two rows of 27,
    // so the rows below stay on the grid.
    if (!gbTipoVenda->isHidden()) {
        gbTipoVenda->move(12, y + 2);
        y += gbTipoVenda->height() + 6;
    }
    btFichaNota->move(kCampo + seNota->width() + 4, y);
    btFichaNota->setVisible(!seNota->isHidden());
    linha(stNota, seNota);
    linha(stGranja, seGranja);
    // A subclass can put its own rows between farm and buyer here and returns the next free top.
    y = PosicionaAposGranja(y);
    linha(stEntidade, seEntidade);
    resize(width(), y + 56);
}

// The leading :: is needed because this method has the same name as the free function and would
// hide it. The SQL is set after the preset and leaves out the current company, so a farm cannot be
// chosen as its own buyer.
void TffabFormCadVenda::ConfiguraPesquisaGranja() {
    TPresetPesquisa granja;
    ::ConfiguraPesquisaGranja(granja);
    AplicaPresetPesquisa(seGranja, granja);
    seGranja->vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Granjas"));
    seGranja->Config.vdSQL = {QStringLiteral("SELECT * FROM emrEmpresa"),
                              QStringLiteral("WHERE cdEmpresa > 0 AND cdEmpresa <> ") + ListaSQL::Codigo(vdAplicacao.GetEmpresa()),
                              QStringLiteral("ORDER BY nmEmpresa")};
}

// Clears what the previous sale left, sets up the lookups and only then calls the base. The type
// of sale is settled after that call, because it depends on what PreencheCampos found in the
// stored row.
void TffabFormCadVenda::PreparaTela() {
    TvdConnection* c = Ciclo.Conexao();
    const bool inclusao = Operacao() == QLatin1Char('I');
    const TConfiguracaoFabrica& cfg = ConfiguracaoFabrica;
    EstoqueDisponivel = -1;
    ValorTotalOriginal = 0;
    CodigoVenda.clear();
    m_granjaCarregada = false;
    ConfiguraPesquisaNota(seNota, QStringLiteral("E"));
    seNota->Config.vdSQL = ListaSQL::SQLNotas(QStringLiteral("E"), QStringLiteral("dtNota DESC, nuNota"), {}, {}, {});
    TPresetPesquisa entidade;
    ConfiguraPesquisaEntidadeDocumento(entidade, QStringLiteral("E"));
    entidade.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Compradores"));
    entidade.vdFormName = QStringLiteral("ffabCadEntidadeIAE");
    AplicaPresetPesquisa(seEntidade, entidade);
    mrSQLFirebird.RetornaEntidades(seEntidade->Config.vdSQL, false, false, inclusao);
    ConfiguraPesquisaProduto();
    qtProduto->SetvdDecimals(cfg.CasasQuantidade());
    moUnitario->SetvdDecimals(cfg.CasasValor());
    moValorTotal->SetvdDecimals(2);
    // Only one of the two values is open for typing: the unit value with "U", the total with any
    // other setting.
    const bool porUnidade = cfg.MostraValor.trimmed().toUpper() == QLatin1String("U");
    moValorTotal->setEnabled(!porUnidade);
    stValorTotal->setEnabled(!porUnidade);
    moUnitario->setEnabled(porUnidade);
    stUnitario->setEnabled(porUnidade);
    {
        TvdQuery q(c);
        // Sales to another farm need a connection and more than two companies. Without a
        // connection the test stops before the query is used.
        VendaParaGranja = c && QuantidadeEmpresas(q) > 2;
    }
    if (VendaParaGranja) ConfiguraPesquisaGranja();
    for (TvdSearch* s : {seProduto, seNota, seEntidade, seGranja}) s->SetvdConnection(c);
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
    // The choice of sale type appears only if the farm sale is possible, the kind accepts it and
    // the sale is not an item of a collective note. Otherwise the farm is emptied and no longer
    // required, so it cannot block the saving.
    const bool grupo = VendaParaGranja && !ItemColetivo && AceitaVendaGranja();
    gbTipoVenda->setVisible(grupo);
    if (!grupo) {
        seGranja->Clear();
        seGranja->hide();
        stGranja->SetvdRequiredField(false);
    } else if (inclusao || !m_granjaCarregada) {
        // A new sale, or a stored one without a farm, starts as an outside sale. When
        // PreencheCampos has loaded a farm this is skipped, because it would hide the farm again.
        rbVendaExterna->setChecked(true);
        rbVendaExternaClick();
    }
    Posiciona();
    // These two come from the kind: whether a shortage blocks the sale, and the product word used
    // in that message.
    ConfiguraControleEstoque();
    ConfiguraNomeTipoProduto();
}

// For an item of a collective note, buyer, note and farm are hidden and disabled. A hidden seNota
// also turns off the note value check in btConfirmarClick.
void TffabFormCadVenda::FormShow() {
    TfvdFormConfirmarCancelarCad2002::FormShow();
    if (!ItemColetivo) return;
    for (QWidget* w : std::initializer_list<QWidget*>{seEntidade, stEntidade, seNota, stNota, btFichaNota, gbTipoVenda, seGranja, stGranja}) {
        w->hide();
        w->setEnabled(false);
    }
    Posiciona();
}

// Reads stock and price for the chosen product on the sale date. It runs after a lookup, on
// clearing, when the date is left and while a stored sale is loaded, so it has to cope with an
// empty product: the price becomes 0 and the stock unknown.
void TffabFormCadVenda::seProdutovdAfterLookup() {
    const QString produto = CodigoEscolhido(seProduto, m_tabela.produto.toLatin1().constData());
    if (produto.isEmpty()) {
        lbPrecoSugerido->hide();
        moUnitario->SetValor(0);
        EstoqueDisponivel = -1;
        return;
    }
    if (Operacao() == QLatin1Char('E') || !Ciclo.Conexao()) return;
    // Stock and price depend on the day, so an empty date falls back to today.
    const QDate data = dtLancamento->text().trimmed().isEmpty() ? QDate::currentDate() : dtLancamento->GetData();
    TvdQuery q(Ciclo.Conexao());
    QString preco;
    double estoque = 0;
    // Fills both preco and estoque; the answer only tells whether the price can be used. The stock
    // is taken over in either case.
    const bool temCusto = fabSQLFirebird.RetornaPrecoVenda(q, palavraProduto(m_tipo), produto, ModoPreco(), preco, estoque, data);
    EstoqueDisponivel = estoque;
    // With 300 kg in stock and 200 kg in the stored row, 500 kg are available. Returning here
    // keeps the recorded price from being replaced by a suggestion.
    if (Operacao() == QLatin1Char('A')) {
        // the row being altered is available again to this sale
        if (dsDadosCad && !dsDadosCad->IsEmpty()) EstoqueDisponivel += qAbs(dsDadosCad->FieldByName(m_tabela.quantidade).AsFloat());
        return;
    }
    if (ConfiguracaoFabrica.SugerirCusto.trimmed().toUpper() != QLatin1String("S")) return;
    double valor = 0;
    try {
        // The price arrives as text. One that cannot be converted counts as 0, so the user types
        // the price instead of seeing an error.
        valor = temCusto ? ConverteFloat(preco) : 0;
    } catch (const EvdErro&) {
        valor = 0;
    }
    moUnitario->SetValor(valor);
    // A price set by code does not raise textEdited, so the flag is set by hand to make the total
    // follow: 1.80 suggested for 100 kg gives 180.
    RecalculaTotal = true;
    eventoCalculaVlTotal();
    lbPrecoSugerido->setVisible(valor > 0);
}

// Selling exactly what is left is allowed: 500 available minus 500 sold is 0 and passes, while 501
// gives -1 and does not.
bool TffabFormCadVenda::EstoqueSuficiente() { return EstoqueDisponivel - qtProduto->GetValor() >= 0; }

// The alert only warns while typing. Whether a shortage stops the sale is decided later, in
// ValidaCamposObrigatorios.
void TffabFormCadVenda::qtProdutoExit() {
    MostraAlertaEstoque(stQuantidade, !EstoqueSuficiente(), EstoqueDisponivel);
    eventoCalculaVlTotal();
}

// The flag keeps an existing total when a field is left without typing. A unit value of 0 always
// forces the product, which is then 0.
void TffabFormCadVenda::eventoCalculaVlTotal() {
    if (RecalculaTotal || moUnitario->GetValor() == 0) moValorTotal->SetValor(moUnitario->GetValor() * qtProduto->GetValor());
    RecalculaTotal = false;
}

// Both values are passed in and may both be changed, so both go back to the fields.
void TffabFormCadVenda::eventoCalculaVlUnitario() {
    const double q = qtProduto->GetValor();
    // the typed value stays: with the unit value typed, a new quantity changes the total
    double total = moValorTotal->GetValor(), unitario = moUnitario->GetValor();
    CalculaValorUnitarioTotal(total, unitario, q);
    moValorTotal->SetValor(total);
    moUnitario->SetValor(unitario);
}

// A refused date ends here, before price and stock are read for it. An accepted one repeats the
// product lookup, because both belong to the date.
void TffabFormCadVenda::dtLancamentoExit() {
    if (dtLancamento->text().trimmed().isEmpty()) return;
    try {
        ValidaDataFutura(dtLancamento->GetData(), dtLancamento);
    } catch (const EAbortSilencioso&) {
        return;
    }
    seProdutovdAfterLookup();
}

// A chosen note decides the buyer, so the field is locked and emptied before the note's buyer is
// searched; a note without one leaves it blank. Clearing the note frees the field but keeps the
// buyer already there. In mode 'E' the focus is not moved.
void TffabFormCadVenda::seNotavdAfterLookup() {
    const bool semNota = seNota->text().trimmed().isEmpty();
    seEntidade->setEnabled(semNota);
    if (!semNota) {
        const QString entidade = CodigoEscolhido(seNota, "cdEntidade");
        seEntidade->Clear();
        if (!entidade.isEmpty()) seEntidade->PesquisaCodigo(entidade);
    }
    if (Operacao() == QLatin1Char('E')) return;
    if (seEntidade->isEnabled()) seEntidade->setFocus(Qt::OtherFocusReason);
    else btConfirmar->setFocus(Qt::OtherFocusReason);
}

// The farm is emptied only when inserting. In the other modes it is just hidden, and Dados ignores
// a hidden farm.
void TffabFormCadVenda::rbVendaExternaClick() {
    seNota->show();
    seEntidade->show();
    seGranja->hide();
    stGranja->SetvdRequiredField(false);
    if (Operacao() == QLatin1Char('I')) seGranja->Clear();
    Posiciona();
}

// Note and buyer are emptied as well as hidden, since a sale to a farm carries neither. The buyer
// is enabled again because a note may have locked it, and it must be usable when the user switches
// back.
void TffabFormCadVenda::rbVendaGranjaMirelClick() {
    seNota->Clear();
    seNota->hide();
    seEntidade->Clear();
    seEntidade->hide();
    seEntidade->setEnabled(true);
    seGranja->show();
    stGranja->SetvdRequiredField(true);
    Posiciona();
}

void TffabFormCadVenda::btFichaNotaClick() {
    TvdQuery q(Ciclo.Conexao());
    ImprimeItensNota(q, seNota, this);
}

// Loads the stored row, showing quantity and values without their sign. The steps depend on each
// other: product and quantity come before the stock lookup, the stored values after it, and the
// buyer or farm once the note is known.
void TffabFormCadVenda::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const auto f = [this](const QString& c) { return dsDadosCad->FindField(c); };
    if (!f(QStringLiteral("dtLancamento")).IsNull()) dtLancamento->SetData(f(QStringLiteral("dtLancamento")).AsDate());
    if (!f(m_tabela.produto).IsNull()) seProduto->PesquisaCodigo(f(m_tabela.produto).AsString().trimmed());
    qtProduto->SetValor(qAbs(f(m_tabela.quantidade).AsFloat()));
    // Called before the unit value is filled in, because with no product found it sets the price
    // to 0 and would wipe the stored one.
    seProdutovdAfterLookup();
    moUnitario->SetValor(qAbs(f(QStringLiteral("vlUnitario")).AsFloat()));
    edtObservacao->setText(f(QStringLiteral("deObservacao")).AsString().trimmed());
    const QString nota = f(QStringLiteral("cdNota")).IsNull() ? QString() : f(QStringLiteral("cdNota")).AsString().trimmed();
    if (!nota.isEmpty() && nota != QLatin1String("-1")) {
        // With the handler in place, loading the note would overwrite the stored buyer and move
        // the focus, so it is detached for this one lookup and then put back.
        auto depois = std::move(seNota->vdAfterLookup);
        seNota->vdAfterLookup = nullptr;
        seNota->PesquisaCodigo(nota);
        seNota->vdAfterLookup = std::move(depois);
    }
    if (!f(QStringLiteral("vlTotal")).IsNull()) moValorTotal->SetValor(qAbs(f(QStringLiteral("vlTotal")).AsFloat()));
    seEntidade->setEnabled(seNota->text().trimmed().isEmpty());
    const QString chave = PegaValorChave();
    // A row without a buyer may be a sale to another farm, so the farm is looked up by the sale's
    // key. It is shown only where this kind and the number of companies allow such sales.
    if (f(QStringLiteral("cdEntidade")).IsNull()) {
        TvdQuery q(Ciclo.Conexao());
        const QString granja = GranjaCompraOutraGranjaFabrica(q, m_tabela, chave);
        if (!granja.isEmpty() && VendaParaGranja && AceitaVendaGranja()) {
            m_granjaCarregada = true;
            rbVendaGranjaMirel->setChecked(true);
            // setChecked does not raise clicked, so the handler is called directly to show the
            // farm field before it is filled.
            rbVendaGranjaMirelClick();
            seGranja->PesquisaCodigo(granja);
        }
    } else {
        seEntidade->PesquisaCodigo(f(QStringLiteral("cdEntidade")).AsString().trimmed());
    }
    // Uses quantity times unit value, as btConfirmarClick does. Mixing in the total field would
    // show a false change: 3 kg at 33.33 is 99.99, while the stored total may be 100.00.
    ValorTotalOriginal = qtProduto->GetValor() * moUnitario->GetValor();
}

void TffabFormCadVenda::ValidaCamposObrigatorios() {
    TfvdFormConfirmarCancelarCad2002::ValidaCamposObrigatorios();
    // Only kinds with stock control are blocked. The message has already told the user the reason,
    // so the abort that follows is silent.
    if (ControlaEstoque && !EstoqueSuficiente()) {
        ::MensagemErro(Traduz(MsgEstoqueInsuficienteVenda), {NomeTipoProduto, dtLancamento->GetData().toString(QStringLiteral("dd/MM/yyyy"))});
        throw EAbortSilencioso();
    }
    const QString nota = CodigoEscolhido(seNota, "cdNota");
    if (!ConfirmaItemRepetidoNota(qyGeral(), Operacao(), ItemColetivo, m_tabela, CodigoEscolhido(seProduto, m_tabela.produto.toLatin1().constData()), nota,
                                  seProduto->text().trimmed(), seNota->text().trimmed()))
        throw EAbortSilencioso();
}

// Buyer with note and farm exclude each other: the branch not taken leaves its codes empty. The
// final adjustment changes the copies in l, not the fields on screen.
TLancamentoFabrica TffabFormCadVenda::Dados() const {
    TLancamentoFabrica l;
    l.cdProduto = CodigoEscolhido(seProduto, m_tabela.produto.toLatin1().constData());
    l.data = dtLancamento->GetData();
    l.quantidade = qtProduto->GetValor();
    l.unitario = moUnitario->GetValor();
    l.total = moValorTotal->GetValor();
    l.deObservacao = edtObservacao->text();
    // The radio button alone is not enough, because the farm field is also hidden when this kind
    // of sale is not offered.
    if (!seGranja->isHidden() && rbVendaGranjaMirel->isChecked()) {
        l.cdOutraEmpresa = CodigoEscolhido(seGranja, "cdEmpresa");
    } else {
        l.cdEntidade = CodigoEscolhido(seEntidade, "cdEntidade");
        l.cdNota = CodigoEscolhido(seNota, "cdNota");
    }
    AjustaValoresLancamento(ConfiguracaoFabrica.MostraValor, l.quantidade, l.unitario, l.total);
    return l;
}

// AceitaVendaGranja has two effects: it decides here whether the base runs, and in PreparaTela
// whether the sale type can be chosen. Changing its answer changes both.
void TffabFormCadVenda::GravaDados() {
    // the nucleus sale skips the exported-row check of the base
    if (AceitaVendaGranja()) TfvdFormConfirmarCancelarCad2002::GravaDados();
    // Kept in a member because the ration form needs the same code afterwards to tie the
    // production to this sale.
    CodigoVenda = Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave();
    GravaVendaFabrica(qyGeral(), m_tabela, Operacao(), CodigoVenda, Dados());
}

// The deletion goes to ExcluiVendaFabrica alone, with the loaded row's key; the base version is
// not called.
void TffabFormCadVenda::ExcluiDados() { ExcluiVendaFabrica(qyGeral(), m_tabela, PegaValorChave()); }

// Prepares the form for the next sale and keeps the date. The focus is set last, so that a handler
// run while clearing cannot leave it on another field.
void TffabFormCadVenda::LimpaCampos() {
    seProduto->Clear();
    qtProduto->Clear();
    moUnitario->Clear();
    moValorTotal->Clear();
    edtObservacao->clear();
    stQuantidade->SetvdMostraAlerta(false);
    lbPrecoSugerido->hide();
    seEntidade->setEnabled(true);
    dtLancamento->setEnabled(true);
    EstoqueDisponivel = -1;
    RecalculaTotal = true;
    ValorTotalOriginal = 0;
    // Goes back to the outside sale, and the handler has to be called because setChecked does not
    // raise clicked. When the group is hidden there is no choice to reset.
    if (!gbTipoVenda->isHidden()) {
        rbVendaExterna->setChecked(true);
        rbVendaExternaClick();
    }
    // Items of a collective note keep their buyer and note from one item to the next.
    if (!ItemColetivo) {
        seEntidade->Clear();
        seNota->Clear();
    }
    Posiciona();
    FocaControle(dtLancamento);
}

// Only the change is checked against the note: 100 kg at 2.00 altered to 120 kg adds 40, not 240.
// With the note hidden, as in a sale to a farm, there is nothing to compare. A refusal leaves the
// form as it is.
void TffabFormCadVenda::btConfirmarClick() {
    const double diferenca = qtProduto->GetValor() * moUnitario->GetValor() - ValorTotalOriginal;
    if (!seNota->isHidden() && Ciclo.Conexao() && !ConfirmaValorNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, diferenca)) return;
    TfvdFormConfirmarCancelarCad2002::btConfirmarClick();
}

// ---- the three kinds ---------------------------------------------------------------------------

TffabCadVendaIngredienteIAE::TffabCadVendaIngredienteIAE(QWidget* parent) : TffabFormCadVenda(parent, QLatin1Char('I')) {
    setObjectName(QStringLiteral("ffabCadVendaIngredienteIAE"));
    setWindowTitle(QStringLiteral("Venda de Ingrediente"));
    stProduto->setText(QStringLiteral("&Ingrediente"));
}

void TffabCadVendaIngredienteIAE::ConfiguraPesquisaProduto() {
    ConfiguraPesquisaIngredienteFabrica(seProduto, Operacao() == QLatin1Char('I'));
}

// Each kind has its own setting, read again each time PreparaTela runs.
void TffabCadVendaIngredienteIAE::ConfiguraControleEstoque() { ControlaEstoque = ConfiguracaoFabrica.ControlaEstoqueIngrediente; }
void TffabCadVendaIngredienteIAE::ConfiguraNomeTipoProduto() { NomeTipoProduto = Traduz(QStringLiteral("Ingrediente")); }

TffabCadVendaMisturaIAE::TffabCadVendaMisturaIAE(QWidget* parent) : TffabFormCadVenda(parent, QLatin1Char('N')) {
    setObjectName(QStringLiteral("ffabCadVendaMisturaIAE"));
    setWindowTitle(QStringLiteral("Venda de Núcleo"));
    stProduto->setText(QStringLiteral("&Núcleo"));
}

// The general setup comes first and the SQL after it, so the list of nuclei, which depends on
// whether a sale is being inserted, is the one that stays.
void TffabCadVendaMisturaIAE::ConfiguraPesquisaProduto() {
    const QString n = QStringLiteral("N.nmNucleo");
    ConfiguraPesquisa(seProduto, QStringLiteral("Núcleo"), QStringLiteral("N.cdNucleo"),
                      {QStringLiteral("cdNucleo;Código;50"), QStringLiteral("nmNucleo;Nome;200"), QStringLiteral("qtPesoTotal;Total Fórmula (kg);120")},
                      {n}, {QStringLiteral("nmNucleo")}, {QStringLiteral("N.cdNucleo"), n}, QStringLiteral("efabNucleo"));
    seProduto->Config.vdSQL = SQLNucleosProduzidos(Operacao() == QLatin1Char('I'));
}

void TffabCadVendaMisturaIAE::ConfiguraControleEstoque() { ControlaEstoque = ConfiguracaoFabrica.ControlaEstoqueNucleo; }
void TffabCadVendaMisturaIAE::ConfiguraNomeTipoProduto() { NomeTipoProduto = Traduz(QStringLiteral("Núcleo")); }

TffabCadVendaRacaoIAE::TffabCadVendaRacaoIAE(QWidget* parent) : TffabFormCadVenda(parent, QLatin1Char('R')) {
    setObjectName(QStringLiteral("ffabCadVendaRacaoIAE"));
    setWindowTitle(QStringLiteral("Venda de Ração"));
    stProduto->setText(QStringLiteral("&Ração"));
    qtProduto->OnExit = [this](QObject*) { qtProdutoExit(); };
}

// Insertion offers the company's active rations, bought or produced. The other modes drop the
// filter, so a stored sale still finds a ration that has since become inactive.
void TffabCadVendaRacaoIAE::ConfiguraPesquisaProduto() {
    ConfiguraPesquisa(seProduto, QStringLiteral("Ração"), QStringLiteral("R.cdRacao"),
                      {QStringLiteral("cdRacao;Código;45"), QStringLiteral("nmRacao;Nome;200")}, {QStringLiteral("R.nmRacao")},
                      {QStringLiteral("nmRacao")}, {QStringLiteral("R.cdRacao"), QStringLiteral("R.nmRacao")}, QStringLiteral("efabRacao"));
    QStringList sql{QStringLiteral("SELECT R.cdRacao, R.nmRacao, TR.flTipoEntrada, TR.cdComposicaoRacaoAtual FROM efabRacao R"),
                    QStringLiteral("INNER JOIN efabTipoRacao TR ON TR.cdRacao = R.cdRacao AND TR.cdEmpresa = ") +
                        ListaSQL::Codigo(vdAplicacao.GetEmpresa())};
    if (Operacao() == QLatin1Char('I')) sql << QStringLiteral("WHERE TR.flSituacao = 'A'");
    sql << QStringLiteral("ORDER BY R.nmRacao");
    seProduto->Config.vdSQL = sql;
}

void TffabCadVendaRacaoIAE::ConfiguraControleEstoque() { ControlaEstoque = ConfiguracaoFabrica.ControlaEstoqueRacao; }
void TffabCadVendaRacaoIAE::ConfiguraNomeTipoProduto() { NomeTipoProduto = Traduz(QStringLiteral("Ração")); }

// The price is looked up by how the ration enters the stock. A ration without an entry type is
// treated as bought, 'C'.
QString TffabCadVendaRacaoIAE::ModoPreco() {
    TvdQuery q(Ciclo.Conexao());
    const QString tipo = TipoEntradaRacao(q, CodigoEscolhido(seProduto, "cdRacao"));
    return tipo.isEmpty() ? QStringLiteral("C") : tipo;
}

// True only for a ration of type 'P' while the setting for production by consumption is on. Stock
// check and saving both ask this, so they agree on whether the sale makes its own ration.
bool TffabCadVendaRacaoIAE::ProduzidaPelaVenda() {
    if (!ConfiguracaoFabrica.ProduzRacaoPeloConsumo || !Ciclo.Conexao()) return false;
    TvdQuery q(Ciclo.Conexao());
    return TipoEntradaRacao(q, CodigoEscolhido(seProduto, "cdRacao")) == QLatin1String("P");
}

// A ration produced by the sale itself need not be in stock beforehand; its ingredients are
// checked when the production is written. With no product chosen there is nothing to warn about.
bool TffabCadVendaRacaoIAE::EstoqueSuficiente() {
    if (CodigoEscolhido(seProduto, "cdRacao").isEmpty() || ProduzidaPelaVenda()) return true;
    return TffabFormCadVenda::EstoqueSuficiente();
}

// The sale is written first, because the production needs its code. UltimoErro is cleared at the
// start, so that after a failure it cannot still hold the message of an earlier attempt.
void TffabCadVendaRacaoIAE::GravaDados() {
    TCursorVenda espera;
    UltimoErro.clear();
    TffabFormCadVenda::GravaDados();
    if (!ProduzidaPelaVenda()) return;
    const TLancamentoFabrica l = Dados();
    try {
        GravaProducaoPelaVenda(qyGeral(), Operacao(), CodigoVenda, l.cdProduto, l.data, l.quantidade);
    } catch (const EvdErro& e) {
        // Negative stock is recognised by its exact message text, so that text must stay the same
        // where it is thrown. Other errors are passed on unchanged.
        if (QString::fromUtf8(e.what()) != MensagemEstoqueNegativo) throw;
        UltimoErro = MensagemEstoqueNegativo;
        TvdQuery q(Ciclo.Conexao());
        const QString composicao = ComposicaoAtualRacao(q, l.cdProduto);
        // Works out the missing ingredients for the ration's current composition and the quantity
        // sold, so a sale of 1000 kg is judged by the needs of 1000 kg on the sale date.
        const QList<TItemSemEstoque> faltas = RetornaIngredientesSemEstoque(q, composicao, l.quantidade, l.data, {});
        if (MostraIngredientesSemEstoque) MostraIngredientesSemEstoque(faltas);
        // The user has seen the list by now, so the operation is stopped without a second message.
        // Returning normally would let the caller treat the sale as saved.
        throw EAbortSilencioso();
    }
}
