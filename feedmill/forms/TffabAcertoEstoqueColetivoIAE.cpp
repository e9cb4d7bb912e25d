/*
 * Lets the user count the stock of many products at once and saves the differences as one stock
 * adjustment. The first page loads products by kind and takes the counts; the second lists what
 * differs, for confirmation. Both grids show one model over the same Lista, and mostraPagina
 * switches the list's filter together with the page, so row numbers mean different items on each
 * page. For that reason a count still being typed must be posted before the filter changes. Saving
 * takes the visible rows, which makes the filter part of the result and not just of the display.
 */
#include "feedmill/forms/TffabAcertoEstoqueColetivoIAE.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/MascaraNumero.h"
#include "core/util/Validacao.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/FabricaRacao.h"
#include "feedmill/RelContagemEstoque.h"
#include "feedmill/forms/TfrmInsumos.h"
#include "reportengine/ConjuntoDados.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/reports/fvdFormCustomRelGrafBase.h"
#include "ui/util/FormHelpers.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 10;
// Background of the cells that are not counted; the count column stays white to show where to
// type.
const QColor kCorCelula(0xE8, 0xEC, 0xF0);

// Builds the mask from the configured decimals: 3 gives "#,0.000" and 0 gives "#,0", without a
// dangling decimal point.
QString mascaraQuantidade() {
    const int casas = ConfiguracaoFabrica.CasasQuantidade();
    return casas > 0 ? QStringLiteral("#,0.") + QString(casas, QLatin1Char('0')) : QStringLiteral("#,0");
}

// The count's editor: "." becomes ","; only digits, "," and backspace are typed.
class TFiltroTeclaContagem : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Backspace arrives as a control character, which is not printable, so it leaves here and
        // never reaches TeclaContagem.
        if (t.size() != 1 || !t[0].isPrint()) return false;  // navigation and editing keys pass
        const QChar c = TeclaContagem(t[0]);
        if (c.isNull()) return true;
        // The key was translated, as "." into ",": the replacement is inserted by hand and the
        // event swallowed, otherwise the original character would be typed as well.
        if (c != t[0]) {
            if (auto* ed = qobject_cast<QLineEdit*>(o)) ed->insert(QString(c));
            return true;
        }
        return false;
    }
};

class TDelegadoContagem : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QWidget* w = QStyledItemDelegate::createEditor(pai, o, i);
        if (auto* ed = qobject_cast<QLineEdit*>(w)) {
            ed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The filter is a child of the editor, so it is destroyed with it when the cell
            // closes.
            ed->installEventFilter(new TFiltroTeclaContagem(ed));
        }
        return w;
    }
    // Hands over the raw text; the model's setData turns it into a number, so typing and the
    // Delete key share one conversion.
    void setModelData(QWidget* w, QAbstractItemModel* m, const QModelIndex& i) const override {
        // an empty count becomes 0 when the cell is left
        if (auto* ed = qobject_cast<QLineEdit*>(w)) m->setData(i, ed->text(), Qt::EditRole);
    }
};

// The counting grid's keys: the selection stays in Contagem; Delete outside editing counts 0;
// Tab goes to the next row; Enter is consumed.
class TFiltroGradeContagem : public QObject {
public:
    TFiltroGradeContagem(QTableView* grade, TModeloContagem* modelo) : QObject(grade), m_grade(grade), m_modelo(modelo) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QModelIndex atual = m_grade->currentIndex();
        // While a cell is being edited the focus is in its editor, so Delete erases characters
        // there and does not come through here. On a read-only list the key goes on to the grid.
        if (k->key() == Qt::Key_Delete && atual.isValid() && m_modelo->Editavel) {
            m_modelo->setData(m_modelo->index(atual.row(), TModeloContagem::ColContagem), QStringLiteral("0"), Qt::EditRole);
            return true;
        }
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            // Without a current cell row() is -1, so the move lands on row 0. On the last row
            // nothing moves, yet the key is still consumed and the focus stays in the grid.
            const int linha = atual.row() + 1;
            if (linha < m_modelo->rowCount()) m_grade->setCurrentIndex(m_modelo->index(linha, TModeloContagem::ColContagem));
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter opens the editor of the current count when the list can be edited.
            if (m_modelo->Editavel && atual.isValid()) m_grade->edit(atual);
            return true;
        }
        return false;
    }

private:
    QTableView* m_grade;
    TModeloContagem* m_modelo;
};

// A count being typed is posted (an empty one as 0) before the page changes.
void postaEdicao(QTableView* grade) {
    QAbstractItemDelegate* d = grade->itemDelegateForColumn(TModeloContagem::ColContagem);
    if (!d) return;
    for (QLineEdit* ed : grade->viewport()->findChildren<QLineEdit*>()) {
        // A closed editor is hidden first and deleted later, so it can still be found among the
        // children; committing it again would write an old text.
        if (!ed->isVisible()) continue;
        // The commit has to come before the close, because closing alone discards what was typed.
        emit d->commitData(ed);
        emit d->closeEditor(ed);
    }
}

// Builds either grid over the shared model: with `contagem` the count can be edited and has its
// own keys, without it the grid is read-only. The widths follow the model's column order and need
// one entry per column.
QTableView* criaGrade(QWidget* pai, const char* nome, TModeloContagem* modelo, bool contagem) {
    auto* g = new QTableView(pai);
    g->setObjectName(QLatin1String(nome));
    g->setModel(modelo);
    g->verticalHeader()->hide();
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    const int larguras[] = {40, 55, 200, 130, 95, 95, 95};
    for (int c = 0; c < TModeloContagem::NumColunas; ++c) g->setColumnWidth(c, larguras[c]);
    if (!contagem) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return g;
    }
    // The view does not take ownership of a column delegate, so the grid is made its parent.
    g->setItemDelegateForColumn(TModeloContagem::ColContagem, new TDelegadoContagem(g));
    g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    g->installEventFilter(new TFiltroGradeContagem(g, modelo));
    // the selection always comes back to the count
    QObject::connect(g->selectionModel(), &QItemSelectionModel::currentChanged, g, [g, modelo](const QModelIndex& i) {
        // Setting the current cell raises this signal again; the second time the column is already
        // the count, which ends the recursion.
        if (i.isValid() && i.column() != TModeloContagem::ColContagem)
            g->setCurrentIndex(modelo->index(i.row(), TModeloContagem::ColContagem));
    });
    return g;
}
}  // namespace

// ---- the model -------------------------------------------------------------------------------

QVariant TModeloContagem::data(const QModelIndex& i, int papel) const {
    // Rows are numbered within the list as currently filtered. The bound check covers an index
    // that outlived a change of that filter.
    if (!i.isValid() || i.row() >= m_lista.NumLinhas()) return {};
    const TItemContagem& l = m_lista.Linha(i.row());
    if (papel == Qt::BackgroundRole) return QVariant::fromValue(i.column() == ColContagem ? QColor(Qt::white) : kCorCelula);
    // Relies on the column order: the stock and the columns after it are the numeric ones.
    if (papel == Qt::TextAlignmentRole && i.column() >= ColEstoque) return int(Qt::AlignRight | Qt::AlignVCenter);
    // The editor gets the number without thousands dots, since a typed dot means a comma there:
    // with two decimals, a count shown as 1.234,50 is edited as 1234,50.
    if (papel == Qt::EditRole && i.column() == ColContagem) return FormataMascara(l.contagem, mascaraQuantidade()).remove(QLatin1Char('.'));
    if (papel != Qt::DisplayRole) return {};
    switch (i.column()) {
        case ColTipo: return l.tipo;
        case ColCodigo: return l.cdProduto;
        case ColProduto: return l.nmProduto;
        case ColGrupo: return l.nmGrupo;
        case ColEstoque: return FormataMascara(l.estoqueAtual, mascaraQuantidade());
        case ColContagem: return FormataMascara(l.contagem, mascaraQuantidade());
        case ColDiferenca: return FormataMascara(l.Diferenca(), mascaraQuantidade());
    }
    return {};
}

QVariant TModeloContagem::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    // The titles are indexed by column number, so their order must match the column constants.
    static const char* titulos[] = {"Tipo", "Código", "Produto", "Grupo", "Estoque Atual", "Contagem", "Diferença"};
    return secao >= 0 && secao < NumColunas ? Traduz(QString::fromUtf8(titulos[secao])) : QVariant();
}

// The count is the one editable column, and just while Editavel is set; setData checks the same
// conditions again because the Delete key calls it directly.
Qt::ItemFlags TModeloContagem::flags(const QModelIndex& i) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (Editavel && i.column() == ColContagem) f |= Qt::ItemIsEditable;
    return f;
}

bool TModeloContagem::setData(const QModelIndex& i, const QVariant& valor, int papel) {
    if (!i.isValid() || papel != Qt::EditRole || i.column() != ColContagem || !Editavel) return false;
    m_lista.DefineContagem(i.row(), ValorContagem(valor.toString()));
    // The whole row is announced, not just the count, because the difference shown beside it is
    // computed from the count.
    emit dataChanged(index(i.row(), 0), index(i.row(), NumColunas - 1));
    return true;
}

// ---- the form --------------------------------------------------------------------------------

TffabAcertoEstoqueColetivoIAE::TffabAcertoEstoqueColetivoIAE(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    setObjectName(QStringLiteral("ffabAcertoEstoqueColetivoIAE"));
    setWindowTitle(QStringLiteral("Acerto de Estoque"));
    resize(800, 620);
    // The model works on the form's Lista, and both grids receive this same model; after changing
    // Lista directly, call Recarrega so that they follow.
    m_modelo = new TModeloContagem(Lista, this);
    pcPaginas = new QStackedWidget(vdPanel1);
    pcPaginas->setObjectName(QStringLiteral("pcPaginas"));
    pcPaginas->setGeometry(8, kTopo, 784, 520);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    pcPaginas->addWidget(TabSheet1);
    pcPaginas->addWidget(TabSheet2);

    // page 1: date, employee, the kinds, the counting grid
    dtAcerto = CriaControle<TvdDate>(TabSheet1, "dtAcerto", 100);
    stData = CriaRotulo(TabSheet1, "stData", QStringLiteral("Data &Acerto"), dtAcerto, 4, 4, 90, 100, true);
    stData->SetvdRequiredField(true);
    seFuncionario = CriaControle<TvdSearch>(TabSheet1, "seFuncionario", 260);
    stFuncionario = CriaRotulo(TabSheet1, "stFuncionario", QStringLiteral("Funcionário"), seFuncionario, 240, 4, 90, 330);
    frmInsumos = new TfrmInsumos(TabSheet1);
    frmInsumos->move(4, 32);
    btLocalizar = new TvdBitBtn(TabSheet1);
    btLocalizar->setObjectName(QStringLiteral("btLocalizar"));
    btLocalizar->setText(Traduz(QStringLiteral("Aplicar filtros")));
    btLocalizar->setGeometry(620, 32 + 2 * TfrmInsumos::AlturaLinha + 10, 140, 28);
    btLocalizar->OnClick = [this] { btLocalizarClick(); };
    dbGrid = criaGrade(TabSheet1, "dbGrid", m_modelo, true);
    // The top depends on the height of the three filter rows and the height takes up the rest:
    // whatever AlturaLinha is, the grid ends at 516, 4 pixels above the bottom of the 520-pixel
    // page.
    dbGrid->setGeometry(4, 32 + 3 * TfrmInsumos::AlturaLinha + 8, 776, 520 - (32 + 3 * TfrmInsumos::AlturaLinha + 12));

    // page 2: what differs, to confirm
    lbConfirmacao = new QLabel(Traduz(QStringLiteral("Você tem certeza que deseja fazer o acerto dos itens abaixo? Se sim então pressione "
                                                     "o botão confirmar, senão clique em voltar.")),
                               TabSheet2);
    lbConfirmacao->setObjectName(QStringLiteral("lbConfirmacao"));
    lbConfirmacao->setWordWrap(true);
    lbConfirmacao->setGeometry(4, 4, 776, 36);
    dbGrid2 = criaGrade(TabSheet2, "dbGrid2", m_modelo, false);
    dbGrid2->setGeometry(4, 44, 776, 470);

    // These buttons belong to the form and not to a page, so they survive the page change;
    // mostraPagina sets their visibility and position, and the caption of btTroca.
    btTroca = new TvdBitBtn(this);
    btTroca->setObjectName(QStringLiteral("btTroca"));
    btTroca->resize(110, 30);
    btTroca->OnClick = [this] { btTrocaClick(); };
    btVisualizar = new TvdBitBtn(this);
    btVisualizar->setObjectName(QStringLiteral("btVisualizar"));
    btVisualizar->setText(Traduz(QStringLiteral("&Visualizar")));
    btVisualizar->resize(110, 30);
    btVisualizar->OnClick = [this] { btVisualizarClick(); };
    PrimeiroControle = dtAcerto;
    dtAcerto->OnExit = [this](QObject*) {
        // An empty date is let through so that the user can leave the field; the date is checked
        // again in ValidaCamposObrigatorios.
        if (!dtAcerto->text().trimmed().isEmpty()) ValidaDataFutura(dtAcerto->GetData(), dtAcerto);
    };
}

void TffabAcertoEstoqueColetivoIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("efabAcertoEstoque"));
    SetCampoChave(QStringLiteral("cdAcertoEstoque"));
}

bool TffabAcertoEstoqueColetivoIAE::NaConfirmacao() const { return pcPaginas->currentWidget() == TabSheet2; }

void TffabAcertoEstoqueColetivoIAE::PreparaTela() {
    TvdConnection* c = Ciclo.Conexao();
    // the farm's active employees
    ConfiguraPesquisa(seFuncionario, QStringLiteral("Funcionários"), QStringLiteral("cdFuncionario"),
                      {QStringLiteral("cdFuncionario;Código;50"), QStringLiteral("nmFuncionario;Nome;200")}, {QStringLiteral("nmFuncionario")},
                      {QStringLiteral("nmFuncionario")}, {QStringLiteral("cdFuncionario"), QStringLiteral("nmFuncionario")}, fabTabelaFuncionario);
    seFuncionario->Config.vdSQL = {QStringLiteral("SELECT cdFuncionario, nmFuncionario FROM ") + ExigeIdentificadorSQL(fabTabelaFuncionario),
                                   QStringLiteral("WHERE cdEmpresa = ") + ListaSQL::Codigo(vdAplicacao.GetEmpresa()) +
                                       QStringLiteral(" AND flAtivo = 'S'"),
                                   QStringLiteral("ORDER BY nmFuncionario")};
    seFuncionario->SetvdConnection(c);
    seFuncionario->SetvdFormName(QStringLiteral("ffabCadFuncionarioIAE"));
    frmInsumos->ProduzNucleo = ConfiguracaoFabrica.UtilizaNucleo;
    frmInsumos->MostraLinhas(true, true, true);
    frmInsumos->SetConexao(c);
    const bool insercao = Operacao() == QLatin1Char('I');
    // The kinds of product can be chosen just when including; an existing adjustment brings its
    // own items.
    for (const TfrmInsumos::TLinha& l : frmInsumos->Linhas) l.caixa->setEnabled(insercao);
    // When excluding, the counts are shown but cannot be changed.
    m_modelo->Editavel = Operacao() != QLatin1Char('E');
    mostraPagina(0);
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
}

void TffabAcertoEstoqueColetivoIAE::PreencheCampos() {
    // With no record loaded, as there is nothing to show, the fields and the list stay as they
    // are.
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    TvdQuery q(Ciclo.Conexao());
    const TContagemEstoque c = CarregaContagemEstoque(q, PegaValorChave());
    dtAcerto->SetData(c.data);
    if (!c.cdFuncionario.isEmpty()) seFuncionario->PesquisaCodigo(c.cdFuncionario);
    Lista.Limpa();
    // The filter is turned off so that the stored items all appear on the first page, whatever
    // page was shown before.
    Lista.SetFiltro(false);
    for (const TItemContagem& i : c.itens) Lista.Adiciona(i);
    recarregaGrades();
}

void TffabAcertoEstoqueColetivoIAE::recarregaGrades() {
    m_modelo->Recarrega();
    // Puts the current cell on the first count, so typing can start without a click. An empty list
    // has no cell to choose.
    if (m_modelo->rowCount() > 0) dbGrid->setCurrentIndex(m_modelo->index(0, TModeloContagem::ColContagem));
}

void TffabAcertoEstoqueColetivoIAE::btLocalizarClick() {
    TCursorEspera espera;
    TvdQuery q(Ciclo.Conexao());
    // Loads the list from one filter per kind, I, N and R, together with the adjustment date.
    CarregaEstoqueContagem(q, Lista, frmInsumos->RetornaFiltro(QStringLiteral("I")), frmInsumos->RetornaFiltro(QStringLiteral("N")),
                           frmInsumos->RetornaFiltro(QStringLiteral("R")), dtAcerto->GetData());
    recarregaGrades();
}

void TffabAcertoEstoqueColetivoIAE::ValidaCamposObrigatorios() {
    TfvdFormConfirmarCancelarCad2002::ValidaCamposObrigatorios();
    // only what differs is saved: a list without a difference has nothing to confirm
    bool difere = false;
    // Goes through all items and not just the visible ones, so the answer is the same on either
    // page.
    for (const TItemContagem& i : Lista.Todas()) difere = difere || i.Difere();
    if (!difere) {
        ::MensagemErro(MsgContagemSemDiferenca);
        // The user has already seen the message, so the abort itself is silent; it also keeps
        // btTrocaClick from reaching the confirmation page.
        throw EAbortSilencioso();
    }
    ValidaDataFutura(dtAcerto->GetData(), dtAcerto);
}

void TffabAcertoEstoqueColetivoIAE::btTrocaClick() {
    // Validation reads Lista, so a count still in its editor has to be posted first, or it would
    // be judged by its old value.
    postaEdicao(dbGrid);
    if (!NaConfirmacao()) {
        ValidaCamposObrigatorios();
        mostraPagina(1);
    } else {
        mostraPagina(0);
    }
}

// Shows a page and brings filter, buttons and positions in line with it. Entry offers next and
// cancel; confirmation offers back, view and confirm; an exclusion stays on the first page with
// confirm and cancel.
void TffabAcertoEstoqueColetivoIAE::mostraPagina(int pagina) {
    const bool confirmacao = pagina == 1;
    // Must stay ahead of SetFiltro: the open editor belongs to a row number, and after filtering
    // that number can stand for another product.
    postaEdicao(dbGrid);
    pcPaginas->setCurrentIndex(pagina);
    Lista.SetFiltro(confirmacao);
    // The filter changes the number of rows, so the model is reloaded right after it.
    m_modelo->Recarrega();
    const bool exclusao = Operacao() == QLatin1Char('E');
    btTroca->setText(Traduz(confirmacao ? QStringLiteral("&Voltar") : QStringLiteral("&Próximo")));
    btTroca->setVisible(confirmacao || !exclusao);
    btVisualizar->setVisible(confirmacao);
    btCancelar->setVisible(!confirmacao);
    btConfirmar->setVisible(confirmacao || exclusao);
    // the confirm button takes the cancel button's place on the confirmation page
    const QPoint cancelar(width() - btCancelar->width() - 15, height() - btCancelar->height() - 10);
    btCancelar->move(cancelar);
    btConfirmar->move(confirmacao ? cancelar : QPoint(cancelar.x() - btConfirmar->width() - 4, cancelar.y()));
    // Placed from right to left, each button against its neighbour. On the confirmation page
    // btTroca, 110 wide, starts 114 pixels left of the confirm button, and btVisualizar another
    // 114 further left; on the entry page the confirm button is hidden, so the cancel button is
    // the neighbour.
    btTroca->move((confirmacao || exclusao ? btConfirmar->x() : btCancelar->x()) - btTroca->width() - 4, cancelar.y());
    btVisualizar->move(btTroca->x() - btVisualizar->width() - 4, cancelar.y());
}

void TffabAcertoEstoqueColetivoIAE::btVisualizarClick() {
    TCursorEspera espera;
    TfvdRelSimples janela(this, Ciclo.Conexao());
    janela.setObjectName(QStringLiteral("fabContagemEstoque"));
    janela.Base().TituloRelatorio = windowTitle();
    // The view button shows just on the confirmation page, where the filter is on, so the report
    // holds the same rows as the grid beside it.
    janela.Visualiza(ConjuntoContagemEstoque(Lista.Visiveis(), dtAcerto->GetData()), kModeloContagemEstoque,
                     [](TRelatorio& r) { LigaEventosContagemEstoque(r); });
}

QDate TffabAcertoEstoqueColetivoIAE::PegaDataOperacao() { return dtAcerto->GetData(); }

void TffabAcertoEstoqueColetivoIAE::GravaDados() {
    TfvdFormConfirmarCancelarCad2002::GravaDados();
    TContagemEstoque c;
    // A new adjustment takes the code of this inclusion; an altered one keeps the key of the
    // record that was opened.
    c.cdAcertoEstoque = Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave();
    c.data = dtAcerto->GetData();
    c.cdFuncionario = CodigoEscolhido(seFuncionario, "cdFuncionario");
    // Confirming an inclusion or alteration happens on the confirmation page, so the visible rows
    // are those that differ.
    c.itens = Lista.Visiveis();
    TvdQuery q(Ciclo.Conexao());
    GravaContagemEstoque(q, Operacao(), c);
    // Going back to the first page turns the filter off, so it has to wait until the visible rows
    // have been collected above.
    mostraPagina(0);
}

void TffabAcertoEstoqueColetivoIAE::ExcluiDados() {
    // the entries go first: left behind they would keep the stock as counted
    Ciclo.VerificaLancamentoExportado();
    TvdQuery q(Ciclo.Conexao());
    ExcluiContagemEstoque(q, PegaValorChave(), false);
    // The adjustment's own record goes last, after the entries that hang on it.
    TfvdFormConfirmarCancelarCad2002::ExcluiDados();
}

void TffabAcertoEstoqueColetivoIAE::LimpaCampos() {
    TfvdFormConfirmarCancelarCad2002::LimpaCampos();
    Lista.Limpa();
    Lista.SetFiltro(false);
    m_modelo->Recarrega();
    frmInsumos->LimpaFiltros();
    // Ends on the entry page with its buttons, also when the form was cleared from the
    // confirmation page.
    mostraPagina(0);
}
