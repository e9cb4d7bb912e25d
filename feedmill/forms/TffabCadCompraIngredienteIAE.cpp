/*
 * Builds the ingredient purchase form on top of TffabFormCadCompra, together with the table model
 * and cell editor of its quality grid. The gross and pre-cleaning fields drive qtProduto, and the
 * net amount then feeds the unit or total value and the price comparison label.
 * ConfiguracaoFabrica decides in PreparaTela which panels show, and the same two switches later
 * decide what is loaded, cleared and handed over for saving. Validation must pass before
 * GravaDados, which recomputes the net quantity, lets the base class save, and then passes the
 * ingredient details under the purchase key. Keys typed in the grid go through eventFilter, so the
 * model receives only text that was already filtered.
 */
#include "feedmill/forms/TffabCadCompraIngredienteIAE.h"

#include "core/db/vdQuery.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Validacao.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "feedmill/PesquisasFabrica.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/reports/ItensNota.h"
#include "ui/util/FormHelpers.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QLocale>
#include <QTableView>

namespace {
// Left edge of the input fields; the labels start at 12 and are 135 wide, so they end at 147, just
// short of it.
constexpr int kCampo = 150;
constexpr int kLinha = 27;
// Fixed panel heights: the constructor sizes the panels with them and PosicionaDepois advances by
// them, so both must use the same numbers.
constexpr int kAlturaQualidade = 130, kAlturaRastreabilidade = 84;

// A typed value: '.' is the decimal comma too; anything else than digits and one comma is no number.
bool leValor(const QString& texto, double& valor) {
    QString t = texto.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    // An emptied cell counts as zero, not as an error.
    if (t.isEmpty()) {
        valor = 0;
        return true;
    }
    for (const QChar c : t)
        if (!c.isDigit() && c != QLatin1Char(',')) return false;
    if (t.count(QLatin1Char(',')) > 1) return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}
}  // namespace

// ---- quality grid ----------------------------------------------------------------------------

QChar CaractereValorQualidade(QChar c) {
    if (c == QLatin1Char('.') || c == QLatin1Char(',')) return QLatin1Char(',');
    // isDigit also accepts digits of other scripts; the limit of 128 keeps only 0 to 9.
    return c.isDigit() && c.unicode() < 128 ? c : QChar();
}

namespace {
// The value's editor: the form filters its keys.
class TDelegadoValorQualidade : public QStyledItemDelegate {
public:
    TDelegadoValorQualidade(QObject* filtro, QObject* parent) : QStyledItemDelegate(parent), m_filtro(filtro) {}
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QWidget* w = QStyledItemDelegate::createEditor(pai, o, i);
        // The default editor is a QLineEdit because the model hands out the value as text; a
        // numeric QVariant would produce a spin box, and the key filter would not be attached.
        if (auto* le = qobject_cast<QLineEdit*>(w)) {
            le->setObjectName(QStringLiteral("edValorQualidade"));
            // The filter is the form, whose eventFilter recognises this editor by its being a
            // descendant of gridItens.
            le->installEventFilter(m_filtro);
        }
        return w;
    }

private:
    // Not owned; it is the form, which also owns the grid that is this delegate's parent.
    QObject* m_filtro;
};
}  // namespace

void TModeloQualidadeCompra::Define(const QList<TItemQualidadeCompra>& itens) {
    // A full reset, since the number of rows may change; it also drops the view's current cell, so
    // callers that want a cursor set it afterwards.
    beginResetModel();
    m_itens = itens;
    endResetModel();
}

QVariant TModeloQualidadeCompra::data(const QModelIndex& i, int role) const {
    if (!i.isValid() || i.row() >= m_itens.size()) return {};
    const TItemQualidadeCompra& it = m_itens[i.row()];
    // Grey marks the columns that cannot be edited.
    if (role == Qt::BackgroundRole && i.column() != Valor && i.column() != Ativo) return QColor(0xE8, 0xEC, 0xF0);
    if (i.column() == Ativo && role == Qt::CheckStateRole) return it.marcado ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    switch (i.column()) {
        case Item: return it.nmItemQualidade;
        case Unidade: return it.nmUnidade;
        // Display and editing share this text, with a decimal comma: with two places, 2.5 shows as
        // "2,50".
        case Valor: return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(it.valor, 'f', casasValor);
        default: return {};
    }
}

bool TModeloQualidadeCompra::setData(const QModelIndex& i, const QVariant& v, int role) {
    if (!i.isValid() || i.row() >= m_itens.size()) return false;
    TItemQualidadeCompra& it = m_itens[i.row()];
    if (i.column() == Ativo && role == Qt::CheckStateRole) {
        // The check state arrives as an int, so it is compared with Qt::Checked; a partial state
        // would count as unmarked.
        it.marcado = v.toInt() == Qt::Checked;
    } else if (i.column() == Valor && role == Qt::EditRole) {
        double valor = 0;
        // Refused text leaves the stored value as it was, and the view is told that nothing
        // changed.
        if (!leValor(v.toString(), valor)) return false;
        it.valor = valor;
    } else {
        return false;
    }
    // The view repaints a cell only on this signal, and the Delete key in eventFilter also relies
    // on it, because it calls setData directly.
    emit dataChanged(i, i);
    return true;
}

Qt::ItemFlags TModeloQualidadeCompra::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    // Editing and checking are separate flags: the value opens the delegate's editor, while the
    // mark is only a check box and never opens one.
    if (i.column() == Valor) return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    if (i.column() == Ativo) return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled;
}

QVariant TModeloQualidadeCompra::headerData(int secao, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (secao) {
        case Item: return TraduzSemAtalho(QStringLiteral("Item"));
        case Unidade: return TraduzSemAtalho(QStringLiteral("Unidade"));
        case Valor: return TraduzSemAtalho(QStringLiteral("Valor"));
        case Ativo: return TraduzSemAtalho(QStringLiteral("Marcar?"));
        default: return {};
    }
}

// ---- form ------------------------------------------------------------------------------------

TffabCadCompraIngredienteIAE::TffabCadCompraIngredienteIAE(QWidget* parent) : TffabFormCadCompra(parent, QLatin1Char('I')) {
    setObjectName(QStringLiteral("ffabCadCompraIngredienteIAE"));
    setWindowTitle(QStringLiteral("Compra de Ingrediente"));
    resize(600, height());
    stProduto->setText(QStringLiteral("&Ingrediente"));
    stQuantidade->setText(QStringLiteral("Quantidade liquida"));
    // the net quantity follows gross and pre-cleaning
    stQuantidade->SetvdRequiredField(false);
    QWidget* p = vdPanel1;
    moQtBruta = CriaNumero(p, "moQtBruta", 3, 130, 15);
    moQtBruta->SetvdSufix(QStringLiteral("Kg"));
    stQtBruta = CriaRotulo(p, "stQtBruta", QStringLiteral("&Quantidade bruta"), moQtBruta, 12, 0, 135, kCampo, true);
    stQtBruta->SetvdRequiredField(true);
    moPreLimpeza = CriaNumero(p, "moPreLimpeza", 3, 130, 15);
    moPreLimpeza->SetvdSufix(QStringLiteral("Kg"));
    stPreLimpeza = CriaRotulo(p, "stPreLimpeza", QStringLiteral("&Pré-Limpeza"), moPreLimpeza, 12, 0, 135, kCampo, true);
    // Leaving either field recomputes the net quantity, so the net field needs no input of its
    // own.
    for (TvdMoney* m : {moQtBruta, moPreLimpeza}) m->OnExit = [this](QObject*) { eventoCalculaQdeLiquida(); };
    lbVariacao = new QLabel(p);
    lbVariacao->setObjectName(QStringLiteral("lbVariacao"));
    lbVariacao->setStyleSheet(QStringLiteral("color: #C00000"));
    lbVariacao->resize(420, 18);
    // Stays hidden until VerificaVariacaoPreco has a text to show.
    lbVariacao->hide();

    pnItemQualidade = new TvdPanel(p);
    pnItemQualidade->setObjectName(QStringLiteral("pnItemQualidade"));
    pnItemQualidade->resize(560, kAlturaQualidade);
    auto* tituloQ = new QLabel(TraduzSemAtalho(QStringLiteral("Itens de Qualidade")), pnItemQualidade);
    tituloQ->setGeometry(6, 2, 300, 18);
    gridItens = new QTableView(pnItemQualidade);
    gridItens->setObjectName(QStringLiteral("gridItens"));
    // The grid starts below the title at 22 and is 130 - 26 = 104 high, so it ends at 126 and
    // leaves 4 pixels at the bottom of the panel.
    gridItens->setGeometry(6, 22, 548, kAlturaQualidade - 26);
    cDataSet = new TModeloQualidadeCompra(this);
    gridItens->setModel(cDataSet);
    gridItens->verticalHeader()->hide();
    gridItens->horizontalHeader()->setStretchLastSection(true);
    gridItens->setColumnWidth(TModeloQualidadeCompra::Item, 220);
    gridItens->setEditTriggers(QAbstractItemView::AllEditTriggers);
    gridItens->setItemDelegateForColumn(TModeloQualidadeCompra::Valor, new TDelegadoValorQualidade(this, gridItens));
    // The grid itself is filtered as well as its editor: Tab, Delete and typing on the mark arrive
    // here when no editor is open.
    gridItens->installEventFilter(this);
    // only the value and the mark take the cursor
    connect(gridItens->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual) {
        // Moving the cursor fires this handler a second time, now with the value column, so the
        // redirect ends after one step.
        if (atual.isValid() && atual.column() != TModeloQualidadeCompra::Valor && atual.column() != TModeloQualidadeCompra::Ativo)
            gridItens->setCurrentIndex(cDataSet->index(atual.row(), TModeloQualidadeCompra::Valor));
    });

    pnRastreabilidade = new TvdPanel(p);
    pnRastreabilidade->setObjectName(QStringLiteral("pnRastreabilidade"));
    pnRastreabilidade->resize(560, kAlturaRastreabilidade);
    auto* tituloR = new QLabel(TraduzSemAtalho(QStringLiteral("Rastreabilidade")), pnRastreabilidade);
    tituloR->setGeometry(6, 2, 300, 18);
    dtFabricacao = CriaControle<TvdDate>(pnRastreabilidade, "dtFabricacao", 110);
    stFabricacao = CriaRotulo(pnRastreabilidade, "stFabricacao", QStringLiteral("Data de &Fabricação"), dtFabricacao, 6, 24, 130, kCampo - 12, true);
    dtValidade = CriaControle<TvdDate>(pnRastreabilidade, "dtValidade", 110);
    stValidade = CriaRotulo(pnRastreabilidade, "stValidade", QStringLiteral("Data de &Validade"), dtValidade, 270, 24, 110, 390, true);
    edLote = CriaControle<TvdEdit>(pnRastreabilidade, "edLote", 200);
    stLote = CriaRotulo(pnRastreabilidade, "stLote", QStringLiteral("&Lote"), edLote, 6, 24 + kLinha, 130, kCampo - 12);
    for (TvdStaticText* s : {stFabricacao, stValidade, stLote}) s->SetvdRequiredField(true);
    dtFabricacao->OnExit = [this](QObject*) { dtFabricacaoExit(); };
    dtValidade->OnExit = [this](QObject*) { dtFabricacaoExit(); };
    // Choosing and clearing the ingredient share one handler, because in both cases the quality
    // items and the price comparison of the previous ingredient no longer apply.
    seProduto->vdAfterLookup = [this](QObject*) { seProdutovdAfterLookup(); };
    seProduto->vdOnClear = [this](QObject*) { seProdutovdAfterLookup(); };
    btFichaNota->OnClick = [this] { btFichaNotaIngredienteClick(); };
}

void TffabCadCompraIngredienteIAE::ConfiguraPesquisaProduto() {
    // The flag is true only while a purchase is being inserted; the other operations pass false.
    ConfiguraPesquisaIngredienteFabrica(seProduto, Operacao() == QLatin1Char('I'));
}

int TffabCadCompraIngredienteIAE::PosicionaAntesQuantidade(int y) {
    // Each LinhaCampos call returns the position for the next row, so the order of the calls is
    // the order on screen: gross, pre-cleaning, then the quantity that follows.
    y = LinhaCampos(y, stQtBruta, moQtBruta);
    return LinhaCampos(y, stPreLimpeza, moPreLimpeza);
}

int TffabCadCompraIngredienteIAE::PosicionaDepois(int y) {
    // The label's 22 pixels are reserved even while it is hidden, so the panels do not jump when a
    // price warning appears.
    lbVariacao->move(12, y);
    y += 22;
    // isHidden reads the panel's own setting; isVisible would also be false while the form is not
    // yet on screen, and the panel would be left out. With y at 200 and both panels on, the
    // quality panel sits at 222, the other at 357, and 446 is returned.
    if (!pnItemQualidade->isHidden()) {
        pnItemQualidade->move(12, y);
        y += kAlturaQualidade + 5;
    }
    if (!pnRastreabilidade->isHidden()) {
        pnRastreabilidade->move(12, y);
        y += kAlturaRastreabilidade + 5;
    }
    return y;
}

void TffabCadCompraIngredienteIAE::PreparaTela() {
    const TConfiguracaoFabrica& cfg = ConfiguracaoFabrica;
    moQtBruta->SetvdDecimals(cfg.CasasQuantidade());
    moPreLimpeza->SetvdDecimals(cfg.CasasQuantidade());
    // Set before the model is given rows, because data() formats every value with this number of
    // places.
    cDataSet->casasValor = cfg.CasasValor();
    cDataSet->Define({});
    // These two settings are what PosicionaDepois and ValidaCamposObrigatorios later read back
    // through isHidden, so they are applied before the base class prepares the screen.
    pnItemQualidade->setVisible(cfg.ControlaQualidade);
    pnRastreabilidade->setVisible(cfg.ControlaRastreabilidade);
    lbVariacao->hide();
    TffabFormCadCompra::PreparaTela();
}

void TffabCadCompraIngredienteIAE::PreencheCampos() {
    // The base class goes first: the ingredient code and the net quantity read below come from the
    // fields it fills.
    TffabFormCadCompra::PreencheCampos();
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const auto f = [this](const char* c) { return dsDadosCad->FindField(QLatin1String(c)); };
    if (ConfiguracaoFabrica.ControlaRastreabilidade) {
        if (!f("nmLote").IsNull()) edLote->setText(f("nmLote").AsString().trimmed());
        if (!f("dtFabricacao").IsNull()) dtFabricacao->SetData(f("dtFabricacao").AsDate());
        if (!f("dtValidade").IsNull()) dtValidade->SetData(f("dtValidade").AsDate());
    }
    if (ConfiguracaoFabrica.ControlaQualidade) {
        TvdQuery q(Ciclo.Conexao());
        // The purchase key is passed here, unlike in seProdutovdAfterLookup, and the result
        // replaces any list that the ingredient lookup may have put in the grid.
        cDataSet->Define(ItensQualidadeCompra(q, CodigoEscolhido(seProduto, "cdIngrediente"), PegaValorChave()));
        if (cDataSet->rowCount() > 0) gridItens->setCurrentIndex(cDataSet->index(0, TModeloQualidadeCompra::Valor));
    }
    const double liquida = qtProduto->GetValor();
    // qAbs drops the sign of a stored quantity, as the fields show amounts without one.
    const double preLimpeza = f("qtPreLimpeza").IsNull() ? 0 : qAbs(f("qtPreLimpeza").AsFloat());
    // the gross quantity is net plus pre-cleaning when the row keeps none
    const double bruta = f("qtIngredienteBruto").IsNull() || f("qtIngredienteBruto").AsFloat() == 0 ? liquida + preLimpeza
                                                                                                     : qAbs(f("qtIngredienteBruto").AsFloat());
    // With a net of 980, a pre-cleaning of 20 and no stored gross, the field gets 1000; a gross
    // stored as 0 is treated the same way as a null one.
    moQtBruta->SetValor(bruta);
    moPreLimpeza->SetValor(preLimpeza);
}

void TffabCadCompraIngredienteIAE::seProdutovdAfterLookup() {
    if (ConfiguracaoFabrica.ControlaQualidade) {
        TvdQuery q(Ciclo.Conexao());
        // No purchase key is given, so values typed for the previous ingredient are discarded with
        // the old list.
        cDataSet->Define(ItensQualidadeCompra(q, CodigoEscolhido(seProduto, "cdIngrediente")));
    }
    VerificaVariacaoPreco();
}

void TffabCadCompraIngredienteIAE::eventoCalculaQdeLiquida() {
    const double bruta = moQtBruta->GetValor();
    const double liquida = bruta - moPreLimpeza->GetValor();
    // With 1000 gross and 20 pre-cleaning the net is 980. In mode "U" a unit value of 2 gives a
    // total of 1960; in the other modes a total of 1960 gives a unit value of 2.
    qtProduto->SetValor(liquida);
    if (ConfiguracaoFabrica.MostraValor.trimmed().toUpper() == QLatin1String("U")) moValorTotal->SetValor(moUnitario->GetValor() * liquida);
    else moUnitario->SetValor(bruta != 0 && liquida != 0 ? moValorTotal->GetValor() / liquida : 0);
    VerificaVariacaoPreco();
}

void TffabCadCompraIngredienteIAE::VerificaVariacaoPreco() {
    // Hidden first, so that an early return never leaves the warning of an earlier price on
    // screen.
    lbVariacao->hide();
    const QString ingrediente = CodigoEscolhido(seProduto, "cdIngrediente");
    // Without an ingredient, a positive unit value and a connection there is nothing to compare.
    if (ingrediente.isEmpty() || moUnitario->GetValor() <= 0 || !Ciclo.Conexao()) return;
    TvdQuery q(Ciclo.Conexao());
    const QString texto =
        TextoVariacaoPreco(fabSQLFirebird.RetornaVariacaoPrecoCompra(q, ingrediente, moUnitario->GetValor()), ConfiguracaoFabrica.CasasValor());
    // An empty text means there is nothing to report, and the label then stays hidden.
    lbVariacao->setText(texto);
    lbVariacao->setVisible(!texto.isEmpty());
}

bool TffabCadCompraIngredienteIAE::dtFabricacaoExit() {
    // An empty date is accepted at this point, so the user can pass through the field without
    // filling it.
    if (dtFabricacao->text().trimmed().isEmpty()) return true;
    try {
        ValidaDataFutura(dtFabricacao->GetData(), dtFabricacao);
    } catch (const EAbortSilencioso&) {
        return false;
    }
    const QString recusa = RecusaDataFabricacao(dtFabricacao->GetData(), dtLancamento->GetData(), dtLancamento->text().trimmed());
    if (recusa.isEmpty()) return true;
    ::MensagemErro(recusa);
    dtFabricacao->setFocus(Qt::OtherFocusReason);
    return false;
}

void TffabCadCompraIngredienteIAE::ValidaCamposObrigatorios() {
    TffabFormCadCompra::ValidaCamposObrigatorios();
    // The helper returns the text of the refusal, or an empty string when the two quantities
    // agree, judged with the configured number of decimals.
    const QString recusa = RecusaPreLimpeza(moQtBruta->GetValor(), moPreLimpeza->GetValor(), ConfiguracaoFabrica.CasasQuantidade());
    if (!recusa.isEmpty()) {
        ::MensagemErro(recusa);
        FocaControle(moPreLimpeza);
        // The message has already been shown, so the silent abort only stops the save.
        throw EAbortSilencioso();
    }
    // The date check is repeated on saving, because the purchase date may have changed after the
    // user left the manufacture field. It runs only when the panel is in use.
    if (!pnRastreabilidade->isHidden() && !dtFabricacaoExit()) throw EAbortSilencioso();
}

void TffabCadCompraIngredienteIAE::GravaDados() {
    // the net quantity as the gross and pre-cleaning give it, whatever was left in the edit
    qtProduto->SetValor(moQtBruta->GetValor() - moPreLimpeza->GetValor());
    // Must come after the net quantity is set and before the details below, which belong to the
    // purchase the base class saves.
    TffabFormCadCompra::GravaDados();
    // An insert takes its key from Codigo(); any other operation uses the key of the row being
    // worked on.
    const QString chave = Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave();
    TCompraIngrediente c;
    c.preLimpeza = moPreLimpeza->GetValor();
    // The two switches travel with the data, so the receiver can tell a setting that is off from
    // fields left empty.
    c.rastreabilidade = ConfiguracaoFabrica.ControlaRastreabilidade;
    c.lote = edLote->text();
    // An empty field is passed as a null QDate rather than whatever GetData would give for blank
    // text.
    c.fabricacao = dtFabricacao->text().trimmed().isEmpty() ? QDate() : dtFabricacao->GetData();
    c.validade = dtValidade->text().trimmed().isEmpty() ? QDate() : dtValidade->GetData();
    c.qualidade = ConfiguracaoFabrica.ControlaQualidade;
    c.itens = cDataSet->Itens();
    GravaDadosCompraIngrediente(qyGeral(), chave, c);
}

void TffabCadCompraIngredienteIAE::LimpaCampos() {
    TffabFormCadCompra::LimpaCampos();
    moQtBruta->Clear();
    moPreLimpeza->Clear();
    lbVariacao->hide();
    if (ConfiguracaoFabrica.ControlaRastreabilidade) {
        edLote->clear();
        dtFabricacao->clear();
        dtValidade->clear();
    }
    if (ConfiguracaoFabrica.ControlaQualidade) cDataSet->Define({});
}

void TffabCadCompraIngredienteIAE::btFichaNotaIngredienteClick() {
    // this suite shows the note card; without it in the program, the mill's items of the note
    if (ImprimeFichaNotaRegistrada(seNota, this)) return;
    btFichaNotaClick();
}

bool TffabCadCompraIngredienteIAE::eventFilter(QObject* o, QEvent* e) {
    // Everything but key presses goes to the base class, whose own filtering must keep working.
    if (e->type() != QEvent::KeyPress) return TffabFormCadCompra::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // only the quality grid's value editor: the form's own fields (this filter sees every key of
    // the program) keep their own typing, the date's separators and the numbers' right-to-left entry
    if (auto* le = qobject_cast<QLineEdit*>(o); le && gridItens->isAncestorOf(le)) {
        const QString t = k->text();
        // Returning false lets the editor handle its control keys itself; returning true here
        // would block erasing and moving within the text.
        if (t.isEmpty() || !t.at(0).isPrint()) return false;  // backspace, arrows, Tab, Enter
        const QChar c = CaractereValorQualidade(t.at(0));
        // insert() also replaces the selected text, as normal typing does. A typed '.' enters ','
        // and an 'a' enters nothing, but both are consumed so that the editor does not add the raw
        // character.
        if (!c.isNull()) le->insert(QString(c));
        return true;
    }
    if (o != gridItens) return TffabFormCadCompra::eventFilter(o, e);
    const QModelIndex atual = gridItens->currentIndex();
    // With no current cell, as in an empty grid, the key takes its normal course.
    if (!atual.isValid()) return false;
    if (k->key() == Qt::Key_Tab) {
        // the next row's value; from the last row the focus leaves the grid
        if (atual.row() + 1 >= cDataSet->rowCount()) return false;
        gridItens->setCurrentIndex(cDataSet->index(atual.row() + 1, TModeloQualidadeCompra::Valor));
        return true;
    }
    if (k->key() == Qt::Key_Delete && atual.column() == TModeloQualidadeCompra::Valor) {
        // Goes through setData as typed text would, so the value is parsed and the view is
        // notified in the same way.
        cDataSet->setData(atual, QStringLiteral("0"), Qt::EditRole);
        return true;
    }
    // Printable keys are swallowed on the mark column, and a space counts as printable too; arrows
    // and other keys without text still pass.
    if (atual.column() == TModeloQualidadeCompra::Ativo && !k->text().isEmpty() && k->text().at(0).isPrint()) return true;
    return false;
}
