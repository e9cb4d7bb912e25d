/*
 * Builds the entry form for a feed mill purchase and carries one entry between the screen and the
 * movement table chosen by the product kind. PreparaTela sets up the lookups and decides from the
 * farm's setting whether the unit value or the total is typed. PreencheCampos loads a stored row,
 * the exit handlers keep quantity, unit value and total in step, and Dados gathers the fields for
 * GravaDados. ValorTotalOriginal holds what the stored row already counted, so the note check sees
 * only the difference. ItemColetivo must be set after FormCreate, which resets it, and before the
 * form is shown.
 */
#include "feedmill/forms/TffabFormCadCompra.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Validacao.h"
#include "data/feedmill/MetodosFabrica.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/herd/mrCustomSQL.h"
#include "feedmill/ItensNotaFabrica.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/reports/ItensNota.h"
#include "ui/util/FormHelpers.h"

#include <QLineEdit>

namespace {
// Rows are 27 pixels apart and fields start at x = 150. With the seven rows of this class visible
// and none added by a subclass, Posiciona makes the form AlturaFaixa + 12 + 7 * 27 + 56 =
// AlturaFaixa + 257 high.
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;
constexpr int kLinha = 27;
constexpr int kCampo = 150;
}  // namespace

TffabFormCadCompra::TffabFormCadCompra(QWidget* parent) : TffabFormCadCompra(parent, QLatin1Char('R')) {}

// The controls are created in row order, which Qt also uses as the default Tab order. Labels after
// the first get a top of 0, because Posiciona places the rows later, when it is known which ones
// are hidden. Name, title and product caption are general ones that a subclass replaces, as the
// ration form does.
TffabFormCadCompra::TffabFormCadCompra(QWidget* parent, QChar tipo)
    : TfvdFormConfirmarCancelarCad2002(parent), m_tabela(TabelaLancamentoFabrica(tipo)), m_tipo(tipo) {
    setObjectName(QStringLiteral("ffabFormCadCompra"));
    setWindowTitle(QStringLiteral("Compra"));
    resize(560, 330);
    QWidget* p = vdPanel1;
    dtLancamento = CriaControle<TvdDate>(p, "dtLancamento", 110);
    stData = CriaRotulo(p, "stData", QStringLiteral("&Data da compra"), dtLancamento, 12, kTopo, 135, kCampo, true);
    stData->SetvdRequiredField(true);
    dtLancamento->OnExit = [this](QObject*) { dtLancamentoExit(); };
    seProduto = CriaControle<TvdSearch>(p, "seProduto", 320);
    stProduto = CriaRotulo(p, "stProduto", QStringLiteral("&Produto"), seProduto, 12, 0, 135, kCampo);
    stProduto->SetvdRequiredField(true);
    qtProduto = CriaNumero(p, "qtProduto", 3, 130, 15);
    qtProduto->SetvdSufix(QStringLiteral("Kg"));
    stQuantidade = CriaRotulo(p, "stQuantidade", QStringLiteral("&Quantidade"), qtProduto, 12, 0, 135, kCampo, true);
    stQuantidade->SetvdRequiredField(true);
    qtProduto->OnExit = [this](QObject*) { eventoCalculaVlUnitario(); };
    // textEdited fires when the user types, not when code sets the text, so the flag marks typed
    // changes. eventoCalculaVlTotal clears it after use, so leaving the unit value again without
    // typing keeps the total.
    connect(qtProduto, &QLineEdit::textEdited, this, [this] { RecalculaTotal = true; });
    moUnitario = CriaNumero(p, "moUnitario", 2, 130, 15);
    moUnitario->SetvdSufix(QStringLiteral("R$"));
    stUnitario = CriaRotulo(p, "stUnitario", QStringLiteral("&Valor unitário"), moUnitario, 12, 0, 135, kCampo);
    stUnitario->SetvdRequiredField(true);
    moUnitario->OnExit = [this](QObject*) { eventoCalculaVlTotal(); };
    connect(moUnitario, &QLineEdit::textEdited, this, [this] { RecalculaTotal = true; });
    moValorTotal = CriaNumero(p, "moValorTotal", 2, 130, 15);
    moValorTotal->SetvdSufix(QStringLiteral("R$"));
    stValorTotal = CriaRotulo(p, "stValorTotal", QStringLiteral("Valor &total"), moValorTotal, 12, 0, 135, kCampo);
    stValorTotal->SetvdRequiredField(true);
    moValorTotal->OnExit = [this](QObject*) { eventoCalculaVlUnitario(); };
    seNota = CriaControle<TvdSearch>(p, "seNota", 150);
    stNota = CriaRotulo(p, "stNota", QStringLiteral("&Número da nota"), seNota, 12, 0, 135, kCampo);
    seNota->vdAfterLookup = [this](QObject*) { seNotavdAfterLookup(); };
    seNota->vdOnClear = [this](QObject*) { seNotavdAfterLookup(); };
    btFichaNota = CriaControle<TvdBitBtn>(p, "btFichaNota", 24);
    btFichaNota->setText(QStringLiteral("..."));
    btFichaNota->setToolTip(QStringLiteral("Clique aqui para visualizar os itens da nota"));
    btFichaNota->OnClick = [this] { btFichaNotaClick(); };
    seEntidade = CriaControle<TvdSearch>(p, "seEntidade", 320);
    stEntidade = CriaRotulo(p, "stEntidade", QStringLiteral("&Fornecedor"), seEntidade, 12, 0, 135, kCampo);
    seEntidade->SetvdFormName(QStringLiteral("ffabCadEntidadeIAE"));
    seNota->SetvdFormName(QStringLiteral("ffabCadNotaIAE"));
    for (TvdSearch* s : {seEntidade, seNota}) {
        // SetTipoNota is found by name at run time, so renaming it in the note form still compiles
        // but the note type is no longer set. The 'S' must match the note and supplier lookups in
        // PreparaTela.
        s->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) {
            // a note registered from here is a purchase note
            if (o == seNota && f) QMetaObject::invokeMethod(f, "SetTipoNota", Q_ARG(QString, QStringLiteral("S")));
            eventoOnAfterCreateForm(o, f);
        };
        s->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    }
    PrimeiroControle = dtLancamento;
}

void TffabFormCadCompra::FormCreate() {
    TfvdFormConfirmarCancelarCad2002::FormCreate();
    ItemColetivo = false;
    RecalculaTotal = true;
    // The picture replaces the "..." caption only when the image resource exists; without it the
    // button keeps its text and can still be recognised.
    if (!ImagemRecurso(QStringLiteral("BT_FICHA_NOTA_UP")).isNull()) {
        btFichaNota->setText(QString());
        CarregaBitmapsBotao(btFichaNota, QStringLiteral("BT_FICHA_NOTA_UP"), QStringLiteral("BT_FICHA_NOTA_OVER"),
                            QStringLiteral("BT_FICHA_NOTA_DOWN"));
    }
}

// Both names come from m_tabela, so a subclass picks its table through the kind passed to the
// constructor and needs no override here.
void TffabFormCadCompra::SetaInfoTabela() {
    SetNomeTabela(m_tabela.tabela);
    SetCampoChave(m_tabela.chave);
}

// Tests isHidden rather than isVisible, because isVisible is false for each child until the form
// itself is on screen. A hidden field takes its label with it and returns y unchanged, so the next
// row closes the gap.
int TffabFormCadCompra::LinhaCampos(int y, TvdStaticText* st, QWidget* campo) {
    st->setVisible(!campo->isHidden());
    if (campo->isHidden()) return y;
    st->move(12, y);
    campo->move(kCampo, y);
    return y + kLinha;
}

int TffabFormCadCompra::Posiciona() {
    int y = kTopo;
    y = LinhaCampos(y, stData, dtLancamento);
    y = LinhaCampos(y, stProduto, seProduto);
    y = PosicionaAntesQuantidade(y);
    y = LinhaCampos(y, stQuantidade, qtProduto);
    y = LinhaCampos(y, stUnitario, moUnitario);
    y = LinhaCampos(y, stValorTotal, moValorTotal);
    // The button shares the note's row, so it has to be placed before LinhaCampos moves y on to
    // the supplier.
    btFichaNota->move(kCampo + seNota->width() + 4, y);
    btFichaNota->setVisible(!seNota->isHidden());
    y = LinhaCampos(y, stNota, seNota);
    y = LinhaCampos(y, stEntidade, seEntidade);
    y = PosicionaDepois(y);
    resize(width(), y + 56);
    return y;
}

// Each lookup gets its preset first and its own SQL after it, so the preset cannot replace the
// list. Posiciona comes last, after the base has prepared the form and the hidden fields are
// known.
void TffabFormCadCompra::PreparaTela() {
    TvdConnection* c = Ciclo.Conexao();
    const bool inclusao = Operacao() == QLatin1Char('I');
    const TConfiguracaoFabrica& cfg = ConfiguracaoFabrica;
    // Cleared before the base call, so that a total recorded by PreencheCampos for a stored row is
    // not wiped afterwards.
    ValorTotalOriginal = 0;
    ConfiguraPesquisaNota(seNota, QStringLiteral("S"));
    seNota->Config.vdSQL = ListaSQL::SQLNotas(QStringLiteral("S"), QStringLiteral("dtNota DESC, nuNota"), {}, {}, {});
    TPresetPesquisa entidade;
    ConfiguraPesquisaEntidadeDocumento(entidade, QStringLiteral("S"));
    entidade.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Fornecedores"));
    entidade.vdFormName = QStringLiteral("ffabCadEntidadeIAE");
    AplicaPresetPesquisa(seEntidade, entidade);
    mrSQLFirebird.RetornaEntidades(seEntidade->Config.vdSQL, false, false, inclusao);
    ConfiguraPesquisaProduto();
    for (TvdSearch* s : {seProduto, seNota, seEntidade}) s->SetvdConnection(c);
    qtProduto->SetvdDecimals(cfg.CasasQuantidade());
    moUnitario->SetvdDecimals(cfg.CasasValor());
    moValorTotal->SetvdDecimals(2);
    // Exactly one of the two values can be typed: with "U", in either case and with blanks
    // ignored, the unit value; with any other setting, the total.
    const bool porUnidade = cfg.MostraValor.trimmed().toUpper() == QLatin1String("U");
    moValorTotal->setEnabled(!porUnidade);
    stValorTotal->setEnabled(!porUnidade);
    moUnitario->setEnabled(porUnidade);
    stUnitario->setEnabled(porUnidade);
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
    Posiciona();
}

void TffabFormCadCompra::FormShow() {
    TfvdFormConfirmarCancelarCad2002::FormShow();
    OcultaDadosNota();
}

// Does nothing for an ordinary purchase. For a collective item, hiding seNota also makes
// btConfirmarClick skip the note value check, and the second Posiciona closes the two rows left
// empty.
void TffabFormCadCompra::OcultaDadosNota() {
    if (!ItemColetivo) return;
    for (QWidget* w : std::initializer_list<QWidget*>{seEntidade, stEntidade, seNota, stNota, btFichaNota}) {
        w->hide();
        w->setEnabled(false);
    }
    Posiciona();
}

// Fields that are null in the row are left as they are, and quantities and values are shown
// without their sign. The note is loaded before the supplier is locked or freed, since that
// depends on the note's text.
void TffabFormCadCompra::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const auto f = [this](const QString& c) { return dsDadosCad->FindField(c); };
    if (!f(QStringLiteral("dtLancamento")).IsNull()) dtLancamento->SetData(f(QStringLiteral("dtLancamento")).AsDate());
    if (!f(m_tabela.produto).IsNull()) seProduto->PesquisaCodigo(f(m_tabela.produto).AsString().trimmed());
    if (!f(m_tabela.quantidade).IsNull()) qtProduto->SetValor(qAbs(f(m_tabela.quantidade).AsFloat()));
    if (!f(QStringLiteral("cdEntidade")).IsNull()) seEntidade->PesquisaCodigo(f(QStringLiteral("cdEntidade")).AsString().trimmed());
    if (!f(QStringLiteral("vlUnitario")).IsNull()) moUnitario->SetValor(qAbs(f(QStringLiteral("vlUnitario")).AsFloat()));
    const QString nota = f(QStringLiteral("cdNota")).IsNull() ? QString() : f(QStringLiteral("cdNota")).AsString().trimmed();
    // a stored -1 is no note
    if (!nota.isEmpty() && nota != QLatin1String("-1")) {
        // The handler is taken off during this lookup because it would replace the supplier stored
        // in the row with the note's own and move the focus. It must be put back, or later note
        // choices would no longer fill the supplier.
        auto depois = std::move(seNota->vdAfterLookup);
        seNota->vdAfterLookup = nullptr;
        seNota->PesquisaCodigo(nota);
        seNota->vdAfterLookup = std::move(depois);
    }
    if (!f(QStringLiteral("vlTotal")).IsNull()) moValorTotal->SetValor(qAbs(f(QStringLiteral("vlTotal")).AsFloat()));
    seEntidade->setEnabled(seNota->text().trimmed().isEmpty());
    // Taken last, because TotalItem reads the quantity and values just filled in.
    ValorTotalOriginal = TotalItem();
}

// With "U" the total field is only derived, so the product is used: 100 kg at 2.50 counts 250.
// Otherwise the typed total is the authority.
double TffabFormCadCompra::TotalItem() const {
    if (ConfiguracaoFabrica.MostraValor.trimmed().toUpper() == QLatin1String("U")) return qtProduto->GetValor() * moUnitario->GetValor();
    return moValorTotal->GetValor();
}

// Rebuilds the total only after typing or when the unit value is 0, which makes the total 0 as
// well. For example, 40 kg at 1.50 gives 60.
void TffabFormCadCompra::eventoCalculaVlTotal() {
    if (RecalculaTotal || moUnitario->GetValor() == 0) moValorTotal->SetValor(moUnitario->GetValor() * qtProduto->GetValor());
    RecalculaTotal = false;
    ValoresMudaram();
}

// Total and unit value go in together and may both come back changed, so both are written to the
// screen.
void TffabFormCadCompra::eventoCalculaVlUnitario() {
    const double q = qtProduto->GetValor();
    // the typed value stays: with the unit value typed, a new quantity changes the total
    double total = moValorTotal->GetValor(), unitario = moUnitario->GetValor();
    CalculaValorUnitarioTotal(total, unitario, q);
    moValorTotal->SetValor(total);
    moUnitario->SetValor(unitario);
    ValoresMudaram();
}

// The date check refuses by throwing. Leaving a field has no operation to abort, so the exception
// ends here instead of escaping through the event handler.
void TffabFormCadCompra::dtLancamentoExit() {
    if (dtLancamento->text().trimmed().isEmpty()) return;
    try {
        ValidaDataFutura(dtLancamento->GetData(), dtLancamento);
    } catch (const EAbortSilencioso&) {
    }
}

// Runs after a note is chosen and after it is cleared. A note fixes the supplier: the field is
// locked and emptied first, so a note without a supplier does not keep the previous one. Without a
// note the supplier is free again and receives the focus; otherwise the focus goes straight to the
// confirm button.
void TffabFormCadCompra::seNotavdAfterLookup() {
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

void TffabFormCadCompra::btFichaNotaClick() {
    TvdQuery q(Ciclo.Conexao());
    ImprimeItensNota(q, seNota, this);
}

// The base checks run first. If the repeated-item check answers false, the silent abort stops the
// saving without a further message here.
void TffabFormCadCompra::ValidaCamposObrigatorios() {
    TfvdFormConfirmarCancelarCad2002::ValidaCamposObrigatorios();
    const QString nota = CodigoEscolhido(seNota, "cdNota");
    if (!ConfirmaItemRepetidoNota(qyGeral(), Operacao(), ItemColetivo, m_tabela, CodigoEscolhido(seProduto, m_tabela.produto.toLatin1().constData()), nota,
                                  seProduto->text().trimmed(), seNota->text().trimmed()))
        throw EAbortSilencioso();
}

// The adjustment works on the copies in l, so the screen keeps what was typed while the saved
// values follow the farm's setting.
TLancamentoFabrica TffabFormCadCompra::Dados() const {
    TLancamentoFabrica l;
    l.cdProduto = CodigoEscolhido(seProduto, m_tabela.produto.toLatin1().constData());
    l.cdEntidade = CodigoEscolhido(seEntidade, "cdEntidade");
    l.cdNota = CodigoEscolhido(seNota, "cdNota");
    l.data = dtLancamento->GetData();
    l.quantidade = qtProduto->GetValor();
    l.unitario = moUnitario->GetValor();
    l.total = moValorTotal->GetValor();
    AjustaValoresLancamento(ConfiguracaoFabrica.MostraValor, l.quantidade, l.unitario, l.total);
    return l;
}

void TffabFormCadCompra::GravaDados() {
    TfvdFormConfirmarCancelarCad2002::GravaDados();
    // A new purchase is written under the form's new code, an existing one under the key of the
    // loaded row.
    const QString chave = Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave();
    GravaCompraFabrica(qyGeral(), m_tabela, Operacao(), chave, Dados());
}

// The date is kept for the next entry. A collective item returns early, so its supplier and note
// stay as they were and only the product and values are emptied.
void TffabFormCadCompra::LimpaCampos() {
    seProduto->Clear();
    qtProduto->Clear();
    moUnitario->Clear();
    moValorTotal->Clear();
    RecalculaTotal = true;
    ValorTotalOriginal = 0;
    if (ItemColetivo) {
        OcultaDadosNota();
        return;
    }
    seEntidade->Clear();
    seNota->Clear();
    seEntidade->setEnabled(true);
    FocaControle(dtLancamento);
}

// Only the change counts against the note: a purchase stored at 500 and altered to 650 is checked
// for 150, while a new one counts in full because ValorTotalOriginal is 0. A refusal returns
// before the base, so nothing is saved.
void TffabFormCadCompra::btConfirmarClick() {
    if (!seNota->isHidden() && Ciclo.Conexao() &&
        !ConfirmaValorNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, TotalItem() - ValorTotalOriginal))
        return;
    TfvdFormConfirmarCancelarCad2002::btConfirmarClick();
}

// ---- ration ----------------------------------------------------------------------------------

TffabCadCompraRacaoIAE::TffabCadCompraRacaoIAE(QWidget* parent) : TffabFormCadCompra(parent, QLatin1Char('R')) {
    setObjectName(QStringLiteral("ffabCadCompraRacaoIAE"));
    setWindowTitle(QStringLiteral("Compra de Ração"));
    stProduto->setText(QStringLiteral("&Ração"));
}

// The join limits the list to rations registered for the current company. The filter applies to
// insertion only, so that a stored purchase can still find its ration after it became inactive.
void TffabCadCompraRacaoIAE::ConfiguraPesquisaProduto() {
    const bool inclusao = Operacao() == QLatin1Char('I');
    ConfiguraPesquisa(seProduto, QStringLiteral("Ração"), QStringLiteral("R.cdRacao"),
                      {QStringLiteral("cdRacao;Código;45"), QStringLiteral("nmRacao;Nome;200")}, {QStringLiteral("R.nmRacao")},
                      {QStringLiteral("nmRacao")}, {QStringLiteral("R.cdRacao"), QStringLiteral("R.nmRacao")}, QStringLiteral("efabRacao"));
    // inserting: the active rations bought ready; otherwise every ration
    QStringList sql{QStringLiteral("SELECT R.cdRacao, R.nmRacao FROM efabRacao R"),
                    QStringLiteral("INNER JOIN efabTipoRacao TR ON TR.cdRacao = R.cdRacao AND TR.cdEmpresa = ") +
                        ListaSQL::Codigo(vdAplicacao.GetEmpresa())};
    if (inclusao) sql << QStringLiteral("WHERE TR.flSituacao = 'A' AND TR.flTipoEntrada = 'C'");
    sql << QStringLiteral("ORDER BY R.nmRacao");
    seProduto->Config.vdSQL = sql;
}
