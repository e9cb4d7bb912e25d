/*
 * Edits, in a grid, the benchmark code of each registration of one kind. The caller runs
 * ConfiguraMapeamento to load the rows and the code list before the window is used. A change
 * travels from the combo box of TDelegadoCodigo into the cell, where itemChanged notes the row in
 * m_alteradas; leaving the row or confirming then has qyCadastrosBeforePost turn the text into a
 * listed code and write it. m_carregando is raised around the window's own cell writes so that
 * they are not taken for the user's.
 */
#include "customers/bdporc/forms/TfmrMapeamentosBDPORC.h"

#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

enum { colCodigo = 0, colNome = 1, colBDPorc = 2 };

// The code column's editor: the list's entries, and any text typed.
class TDelegadoCodigo : public QStyledItemDelegate {
public:
    // Holds a pointer to the window's list, not a copy: PreencheListaCodigos can refill it and the
    // next editor shows the new entries.
    TDelegadoCodigo(const QStringList* entradas, QObject* pai) : QStyledItemDelegate(pai), m_entradas(entradas) {}
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* c = new QComboBox(pai);
        c->setObjectName(QStringLiteral("cbCodigoBDPORC"));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMaxVisibleItems(10);
        c->addItems(*m_entradas);
        m_editor = c;
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override {
        auto* c = static_cast<QComboBox*>(editor);
        const QString atual = indice.data().toString();
        // The separator is part of the search, so code "1" looks for "1 - " and does not stop at
        // "10 - ...". Filling the combo box made its first entry current, so when nothing matches
        // the cell's own text must replace it, or leaving an unmapped row would store that first
        // code.
        const int i = c->findText(atual + QStringLiteral(" - "), Qt::MatchStartsWith);
        if (i >= 0) c->setCurrentIndex(i);
        else c->setEditText(atual);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override {
        // an entry picked keeps only its code
        QString texto = static_cast<QComboBox*>(editor)->currentText();
        // An entry such as "12 - Large" becomes "12"; typed text without the separator is kept
        // whole and checked later, when the row is written.
        const int separador = texto.indexOf(QStringLiteral(" - "));
        if (separador >= 0) texto = texto.left(separador);
        modelo->setData(indice, texto);
    }

    void destroyEditor(QWidget* editor, const QModelIndex& indice) const override {
        // The base class deletes the editor later, not at once, so the pointer is cleared here;
        // the comparison spares a newer editor that is already open.
        if (editor == m_editor) m_editor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, indice);
    }
    QComboBox* Editor() const { return m_editor; }

private:
    const QStringList* m_entradas;
    mutable QPointer<QComboBox> m_editor;
};

}  // namespace

TfmrMapeamentosBDPORC::TfmrMapeamentosBDPORC(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fmrMapeamentosBDPORC"));
    setWindowTitle(QStringLiteral("Mapeamentos BDPORC "));
    resize(520, 420);
    QWidget* p = vdPanel1;
    auto* rotulo = new TvdLabel(QStringLiteral("Preencher apenas os itens que tem correspondência nos cadastros:"), p);
    rotulo->setObjectName(QStringLiteral("lbInstrucao"));
    rotulo->setGeometry(10, AlturaFaixa + 8, 490, 18);
    gridCadastros = new QTableWidget(0, 3, p);
    gridCadastros->setObjectName(QStringLiteral("gridCadastros"));
    gridCadastros->setGeometry(10, AlturaFaixa + 30, 496, 290);
    gridCadastros->setHorizontalHeaderLabels({QStringLiteral("Código Mirel"), QStringLiteral("Nome"), QStringLiteral("Código BDPORC")});
    gridCadastros->verticalHeader()->hide();
    gridCadastros->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridCadastros->setSelectionMode(QAbstractItemView::SingleSelection);
    gridCadastros->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    gridCadastros->setColumnWidth(colCodigo, 75);
    gridCadastros->setColumnWidth(colNome, 260);
    gridCadastros->setColumnWidth(colBDPorc, 140);
    gridCadastros->setShowGrid(true);
    m_delegado = new TDelegadoCodigo(&m_entradas, gridCadastros);
    gridCadastros->setItemDelegateForColumn(colBDPorc, m_delegado);
    for (int c : {colCodigo, colBDPorc}) gridCadastros->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
    gridCadastros->installEventFilter(this);
}

void TfmrMapeamentosBDPORC::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    connect(gridCadastros, &QTableWidget::cellClicked, this, [this](int l, int c) { gridCadastrosCellClick(l, c); });
    connect(gridCadastros, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_carregando && item->column() == colBDPorc) m_alteradas.insert(item->row());
    });
    connect(gridCadastros, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        // Moving between cells of one row writes nothing; -1 means there was no previous row.
        if (anterior >= 0 && anterior != linha) qyCadastrosBeforePost(anterior);
    });
}

TvdConnection* TfmrMapeamentosBDPORC::conexao() const { return vdAplicacao.GetADOConnection(); }

void TfmrMapeamentosBDPORC::ConfiguraMapeamento(int tipo) {
    GaranteCriacao();
    m_tipo = tipo;
    stOperacaoTela->setText(TituloMapeamentoBDPORC(tipo));
    TvdConnection* c = conexao();
    if (!c) return;
    m_carregando = true;
    const std::vector<TLinhaMapeamentoBDPORC> linhas = LinhasMapeamentoBDPORC(*c, tipo);
    gridCadastros->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        // Code and name are shown but locked, which leaves the third column as the one the user
        // can edit.
        const auto fixo = [](const QString& t) {
            auto* item = new QTableWidgetItem(t);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            return item;
        };
        gridCadastros->setItem(i, colCodigo, fixo(linhas[i].codigoMirel));
        gridCadastros->setItem(i, colNome, fixo(linhas[i].descricao));
        gridCadastros->setItem(i, colBDPorc, new QTableWidgetItem(linhas[i].cdBdPorc));
    }
    m_alteradas.clear();
    m_carregando = false;
    m_lista = CodigosBDPORC(*c, tipo);
    PreencheListaCodigos();
}

void TfmrMapeamentosBDPORC::PreencheListaCodigos() {
    m_entradas.clear();
    for (const TCodigoBDPORC& codigo : m_lista) m_entradas << codigo.Entrada();
}

void TfmrMapeamentosBDPORC::gridCadastrosCellClick(int linha, int coluna) {
    if (coluna != colBDPorc || linha < 0 || linha >= gridCadastros->rowCount()) return;
    gridCadastros->setCurrentCell(linha, coluna);
    // One click is enough to open the list: editItem has the delegate create the combo box, which
    // EditorCodigo then returns.
    gridCadastros->editItem(gridCadastros->item(linha, coluna));
    if (QComboBox* c = EditorCodigo()) c->showPopup();
}

QComboBox* TfmrMapeamentosBDPORC::EditorCodigo() const {
    return static_cast<TDelegadoCodigo*>(m_delegado)->Editor();
}

void TfmrMapeamentosBDPORC::qyCadastrosBeforePost(int linha) {
    if (!m_alteradas.contains(linha)) return;
    TvdConnection* c = conexao();
    QTableWidgetItem* item = gridCadastros->item(linha, colBDPorc);
    if (!c || !item) return;
    // Text outside the list comes back empty, so the cell is blanked and NULL is stored. The row
    // leaves m_alteradas after the write, so an exception there keeps it marked.
    const QString codigo = CodigoMapeamentoBDPORC(m_lista, item->text());
    GravaMapeamentoBDPORC(*c, m_tipo, gridCadastros->item(linha, colCodigo)->text(), codigo);
    m_alteradas.remove(linha);
    m_carregando = true;
    item->setText(codigo);
    m_carregando = false;
}

void TfmrMapeamentosBDPORC::btConfirmarClick() {
    // the row still being edited is written too
    gridCadastros->setCurrentCell(-1, -1);
    // Goes over a copy, because qyCadastrosBeforePost removes rows from m_alteradas. Clearing the
    // current cell above has already written the row the user was on; this takes whatever is still
    // marked.
    for (int linha : QList<int>(m_alteradas.begin(), m_alteradas.end())) qyCadastrosBeforePost(linha);
    TfvdFormConfirmarCancelarBase2002::btConfirmarClick();
}

bool TfmrMapeamentosBDPORC::eventFilter(QObject* o, QEvent* e) {
    // rows are neither added nor deleted here
    if (o == gridCadastros && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Returning true swallows the key before the grid sees it.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) return true;
        if (k->key() == Qt::Key_Insert) return true;
    }
    return TfvdFormConfirmarCancelarBase2002::eventFilter(o, e);
}
