/*
 * Shows dataset records as text cells and writes the rows the user typed in back to the dataset.
 * Carrega ties columns to entry controls of the window, then CarregaDados fills the cells. A key
 * typed in a cell opens the column's control over it, or the delegate's own editor in a plain
 * column, and the row is noted in m_digitadas. When the current cell changes, CelulaMudou takes
 * the open editor's text and, if the row changed too, GravaLinha saves the row left behind.
 * Columns and dataset must be set before Carrega runs.
 */
#include "ui/controls/TvdStringGrid.h"

#include "core/util/Numeros.h"
#include "ui/controls/DataSetGrade.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdTime.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// Paints the cells from the grid's callbacks instead of the item's own colours and alignment, and
// reports each in-place editor it creates to the grid.
class TDelegadoGradeTexto : public QStyledItemDelegate {
public:
    explicit TDelegadoGradeTexto(TvdStringGrid* grade) : QStyledItemDelegate(grade), m_grade(grade) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override {
        const int col = i.column(), row = i.row();
        QColor fonte = Qt::black;
        if (m_grade->vdOnColorFont) m_grade->vdOnColorFont(col, row, fonte);
        bool aceita = true;
        // The same handler that allows editing is asked here for each painted cell, so it runs
        // often; a refused cell gets the button colour as background.
        if (m_grade->vdOnEditColumn) m_grade->vdOnEditColumn(col, row, aceita);
        const bool selecionada = opcao.state & QStyle::State_Selected;
        const QColor fundoFixo = m_grade->palette().color(QPalette::Button);
        p->save();
        if (m_grade->ColunaCheckBox(col)) {
            p->fillRect(opcao.rect, aceita ? QColor(Qt::white) : fundoFixo);
            const int cx = opcao.rect.center().x();
            // The box is 15 pixels wide and shrinks in height with the row: a 21 pixel row gives
            // 15, a 12 pixel row gives 10.
            const QRect caixa(cx - 7, opcao.rect.top() + 1, 15, qMin(15, opcao.rect.height() - 2));
            p->setPen(Qt::gray);
            p->drawRect(caixa);
            p->setPen(fonte);
            p->drawLine(caixa.topLeft() + QPoint(1, 1), caixa.topRight() + QPoint(-1, 1));
            p->drawLine(caixa.topLeft() + QPoint(1, 1), caixa.bottomLeft() + QPoint(1, -1));
            if (m_grade->Celula(col, row).trimmed().toUpper() == QLatin1String("X")) {
                p->setPen(QPen(fonte, 2));
                p->drawLine(caixa.topLeft() + QPoint(3, 3), caixa.bottomRight() - QPoint(3, 3));
                p->drawLine(caixa.topRight() + QPoint(-3, 3), caixa.bottomLeft() + QPoint(3, -3));
            }
            p->restore();
            return;
        }
        // Money columns start right-aligned and the others left-aligned; vdOnAlignColumn sees that
        // default and may replace it cell by cell.
        TvdColumnAlignment al = qobject_cast<TvdMoney*>(m_grade->ControleDaColuna(col)) ? tvdcaRight : tvdcaLeft;
        if (m_grade->vdOnAlignColumn) m_grade->vdOnAlignColumn(col, row, al);
        QColor fundo = aceita ? QColor(Qt::white) : fundoFixo;
        // Selection comes last, so its colours replace both the refused-cell background and the
        // colour from vdOnColorFont.
        if (selecionada) {
            fundo = opcao.palette.color(QPalette::Highlight);
            fonte = opcao.palette.color(QPalette::HighlightedText);
        }
        p->fillRect(opcao.rect, fundo);
        p->setPen(fonte);
        const QRect r = opcao.rect.adjusted(2, 2, -2, 0);
        p->setClipRect(opcao.rect);
        p->drawText(r, (al == tvdcaRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, m_grade->TextoFormatado(col, row));
        p->restore();
    }

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QWidget* e = QStyledItemDelegate::createEditor(pai, o, i);
        // CelulaMudou needs this pointer to commit a half-typed text before the row is saved.
        m_grade->RegistraEditorTexto(e);
        return e;
    }

private:
    TvdStringGrid* m_grade;
};

// Reads an entry control as cell text. A date up to 30/12/1899 counts as not filled in and gives
// an empty text; a control of no known type is read through its "text" property.
QString ValorDoControle(QWidget* c) {
    if (auto* d = qobject_cast<TvdDate*>(c)) {
        const QDate data = d->GetData();
        return data.isValid() && data > QDate(1899, 12, 30) ? d->text() : QString();
    }
    if (auto* cb = qobject_cast<QComboBox*>(c)) return cb->currentText();
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
    return c->property("text").toString();
}

}  // namespace

TvdStringGrid::TvdStringGrid(QWidget* parent) : QTableWidget(parent) {
    verticalHeader()->setDefaultSectionSize(21);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new TDelegadoGradeTexto(this));
    setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));
    connect(this, &QTableWidget::currentCellChanged, this, &TvdStringGrid::CelulaMudou);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        // Reacts only to a cell emptied outside SetCelula, which holds m_movendo while it writes.
        // FechaEditor raises the same event itself, so without the flag clearing a cell through
        // its control would raise it twice.
        if (!m_movendo && it->text().isEmpty() && ControleDaColuna(it->column()) && vdAfterChangeColumnValue)
            vdAfterChangeColumnValue();
    });
}

QString TvdStringGrid::LinhaColuna(int col, int campo) const {
    if (col < 0 || col >= m_colunas.size()) return {};
    // Field numbers start at 0: in "Valor;edValor;VALOR", field 1 is "edValor" and field 2 is
    // "VALOR". A missing part, such as field 3 here, comes back empty.
    return m_colunas.at(col).section(QLatin1Char(';'), campo, campo).trimmed();
}

QWidget* TvdStringGrid::ControleDaColuna(int col) const {
    // Null for a column without a control, and also once the form has destroyed the control,
    // because the list holds QPointers.
    return (col >= 0 && col < static_cast<int>(m_controles.size())) ? m_controles[col].data() : nullptr;
}
QString TvdStringGrid::CampoDaColuna(int col) const { return LinhaColuna(col, 2); }
bool TvdStringGrid::ColunaCheckBox(int col) const { return LinhaColuna(col, 3).toUpper() == QLatin1String("VDCOSCHECKBOX"); }

QString TvdStringGrid::Celula(int col, int row) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void TvdStringGrid::SetCelula(int col, int row, const QString& texto) {
    // The earlier value is restored rather than false, so a call made while m_movendo is already
    // set does not end the silence early.
    const bool antes = m_movendo;
    m_movendo = true;
    if (QTableWidgetItem* it = item(row, col)) it->setText(texto);
    else setItem(row, col, new QTableWidgetItem(texto));
    m_movendo = antes;
}

QString TvdStringGrid::TextoFormatado(int col, int row) const {
    const QString texto = Celula(col, row);
    if (auto* m = qobject_cast<TvdMoney*>(ControleDaColuna(col))) {
        bool ok = false;
        // This copy only tests whether the text is a number: "1.234,5" becomes "1234.5", which
        // parses, and the original text is then converted and formatted with the edit's decimals.
        // Text that fails the test, such as an empty cell, is returned unchanged.
        const QString limpo = QString(texto).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
        limpo.toDouble(&ok);
        if (ok) return FormataFloat(m->vdDecimals(), ConverteFloat(texto));
    }
    return texto;
}

void TvdStringGrid::Carrega() {
    if (columnCount() < m_colunas.size()) setColumnCount(static_cast<int>(m_colunas.size()));
    QStringList titulos;
    // All links start null, so a column whose control has no name or is not found is edited as
    // plain text.
    m_controles.assign(columnCount(), nullptr);
    for (int c = 0; c < columnCount(); ++c) {
        titulos << LinhaColuna(c, 0);
        const QString nome = LinhaColuna(c, 1);
        QWidget* controle = nome.isEmpty() ? nullptr : window()->findChild<QWidget*>(nome);
        if (!controle) continue;
        controle->hide();
        // The filter lets the grid see Enter, typing and loss of focus inside the control, which
        // would otherwise stay there.
        controle->installEventFilter(this);
        if (auto* m = qobject_cast<TvdMoney*>(controle)) m->SetEditorDeGrade(true);
        // a refused value names the column it was typed in
        if (controle->accessibleName().isEmpty()) controle->setAccessibleName(LinhaColuna(c, 0));
        m_controles[c] = controle;
    }
    setHorizontalHeaderLabels(titulos);
    CarregaDados();
}

void TvdStringGrid::CarregaDados() {
    if (!m_dataSet || !m_dataSet->Ativo()) return;
    const int n = m_dataSet->Registros();
    if (rowCount() < n) setRowCount(n);  // the grid grows with the data; nothing is cut off
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < m_colunas.size(); ++c) {
            const QString campo = CampoDaColuna(c);
            if (!campo.isEmpty()) SetCelula(c, r, m_dataSet->Texto(r, campo));
        }
        // Marks the row as backed by a record, so GravaLinha overwrites that record. Rows beyond
        // the loaded ones are unmarked and are appended when saved.
        m_carregadas.insert(r);
        m_registroDaLinha[r] = r;
    }
}

bool TvdStringGrid::PodeEditar(int col, int row) const {
    bool aceita = true;
    if (vdOnEditColumn) vdOnEditColumn(col, row, aceita);
    return aceita;
}

bool TvdStringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // AllEditTriggers is what Qt passes when code calls edit(index), and that call skips these
    // checks. For the user, check boxes change by double click and entry controls open by key, so
    // neither gets the in-place editor.
    if (index.isValid() && trigger != QAbstractItemView::AllEditTriggers) {
        if (ColunaCheckBox(index.column()) || ControleDaColuna(index.column()) || !PodeEditar(index.column(), index.row()))
            return false;
    }
    if (index.isValid() && (trigger & (QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed)))
        m_digitadas.insert(index.row());
    return QTableWidget::edit(index, trigger, event);
}

void TvdStringGrid::MostraEditor(int col, int row, const QString& texto) {
    QWidget* c = ControleDaColuna(col);
    if (!c || c->isVisible()) return;
    // visualRect answers in viewport coordinates, so the control must be the viewport's child
    // before it is placed. Changing the parent leaves a widget hidden, hence the show afterwards.
    c->setParent(viewport());
    c->setGeometry(visualRect(model()->index(row, col)));
    c->show();
    c->setFocus();
    c->raise();
    m_colunaEditor = col;
    m_linhaEditor = row;
    if (auto* m = qobject_cast<TvdMoney*>(c)) {
        m->Clear();
        m->setText(texto);
    } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
        // A text that is not in the list gives -1, which leaves the combo with nothing selected.
        cb->setCurrentIndex(cb->findText(texto));
    } else if (auto* e = qobject_cast<QLineEdit*>(c)) {
        e->clear();
        e->setText(texto);
    }
    // When a typed character opened the control, the cursor must stand after it for the next one
    // to follow.
    if (auto* e = qobject_cast<QLineEdit*>(c)) e->setCursorPosition(e->text().size());
    // a number cell behaves as a number field: its value selected, so typing replaces it
    if (auto* m = qobject_cast<TvdMoney*>(c)) m->selectAll();
}

void TvdStringGrid::FechaEditor() {
    if (m_colunaEditor < 0) return;
    QWidget* c = ControleDaColuna(m_colunaEditor);
    const int col = m_colunaEditor, row = m_linhaEditor;
    // Cleared before the callbacks and the focus change below, so if either leads back here the
    // second call returns at once.
    m_colunaEditor = m_linhaEditor = -1;
    if (!c) return;
    const QString valor = ValorDoControle(c);
    if (valor != Celula(col, row)) {
        bool confirma = true;
        if (vdBeforeChangeColumnValue) vdBeforeChangeColumnValue(confirma);
        if (confirma) SetCelula(col, row, valor);
        // Runs even when vdBeforeChangeColumnValue refused the value and the cell kept its old
        // text; an unchanged value raises neither event.
        if (vdAfterChangeColumnValue) vdAfterChangeColumnValue();
    }
    // The grid takes the focus first: a focused widget that hides hands the focus on with a
    // Tab, which the grid would take as a move to the next column.
    if (c->hasFocus()) setFocus();
    c->hide();
    viewport()->update();
}

void TvdStringGrid::CelulaMudou(int row, int, int rowAnterior, int) {
    // GravaLinha reads the cells, not the editors, so the in-place editor and then the entry
    // control must deliver their text first. Moving within a row saves nothing.
    if (m_editorTexto && state() == QAbstractItemView::EditingState) commitData(m_editorTexto);
    FechaEditor();
    if (row != rowAnterior && rowAnterior >= 0) GravaLinha(rowAnterior);
}

void TvdStringGrid::GravaLinha(int row) {
    if (!m_dataSet || !LinhaDigitada(row)) return;
    int registro;
    if (!LinhaCarregada(row)) {
        // A new row gets its record only now. If grid row 5 is appended as record 3, the map keeps
        // 5 -> 3 and later saves of row 5 go to record 3 instead of appending again.
        registro = m_dataSet->Acrescenta();
    } else {
        registro = m_registroDaLinha.count(row) ? m_registroDaLinha[row] : row;
    }
    QMap<QString, QString> campos;
    for (int c = 0; c < m_colunas.size(); ++c) {
        const QString campo = CampoDaColuna(c);
        // Columns without a dataset field are left out; when two columns name the same field, the
        // later one wins.
        if (!campo.isEmpty()) campos[campo] = TextoFormatado(c, row);
    }
    m_dataSet->Grava(registro, campos);
    m_carregadas.insert(row);
    m_registroDaLinha[row] = registro;
}

void TvdStringGrid::ProximaCelula(int col, int row) {
    const int ultimaCol = columnCount() - 1, ultimaLin = rowCount() - 1;
    if (ultimaCol < 0 || ultimaLin < 0) return;
    int c, r;
    // In a grid of 3 columns and 2 rows, (2, 0) leads to (0, 1), skipping refused cells. The last
    // cell (2, 1) wraps to (0, 0), which is taken without asking whether it can be edited.
    bool pula = true;
    if (col < ultimaCol) {
        c = col + 1;
        r = row;
    } else if (row < ultimaLin) {
        c = 0;
        r = row + 1;
    } else {
        c = 0;
        r = 0;
        pula = false;
    }
    if (pula && vdOnEditColumn) {
        int voltas = 0;
        while (!PodeEditar(c, r)) {
            if (++c > ultimaCol) {
                c = 0;
                if (++r > ultimaLin) {
                    r = 0;
                    // Ends the search on passing the last row a second time; a grid whose cells
                    // are all refused would otherwise loop forever.
                    if (++voltas >= 2) break;
                }
            }
        }
    }
    setCurrentCell(r, c);
    setFocus();
    // Reaching the first cell counts as the end of the grid. The move there has already closed the
    // editor and, if the row changed, saved it, so the focus can go on and the current cell return
    // to where the user was.
    if (vdGotoNextCtrl && c == 0 && r == 0 && window()) {
        QWidget::focusNextPrevChild(true);  // out of the grid, not the grid's own Tab walk
        const bool antes = m_movendo;
        m_movendo = true;
        setCurrentCell(row, col);
        m_movendo = antes;
    }
}

void TvdStringGrid::keyPressEvent(QKeyEvent* e) {
    const int col = currentColumn(), row = currentRow();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        ProximaCelula(col, row);
        return;
    }
    if (e->key() == Qt::Key_F2 && ControleDaColuna(col)) {
        MostraEditor(col, row, Celula(col, row));
        return;
    }
    // Dropped here, so Backspace on a selected cell neither opens an editor nor changes the text.
    if (e->key() == Qt::Key_Backspace) return;
    const QString t = e->text();
    // Ctrl and Alt combinations are not typing; they go on to the base class with the arrows and
    // other keys that have no printable text.
    if (!t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (row < 0 || col < 0) return;
        if (ColunaCheckBox(col) || !PodeEditar(col, row)) return;
        m_digitadas.insert(row);
        if (QWidget* c = ControleDaColuna(col)) {
            if (qobject_cast<TvdMoney*>(c)) {
                // the key goes to the number field, which reads it as in any form
                if (!t.at(0).isDigit() && t != LocalePrograma().decimalPoint()) return;
                // MostraEditor selects the old value, so it has to run before the key is sent: the
                // digit then replaces the number instead of being added to it.
                MostraEditor(col, row, Celula(col, row));
                QKeyEvent tecla(QEvent::KeyPress, e->key(), e->modifiers(), e->text());
                QApplication::sendEvent(c, &tecla);
                return;
            }
            // The typed character becomes the control's whole starting text: typing "x" over "abc"
            // opens it with "x".
            MostraEditor(col, row, t);
            return;
        }
    }
    QTableWidget::keyPressEvent(e);
}

bool TvdStringGrid::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    const bool controle = w && std::find(m_controles.begin(), m_controles.end(), w) != m_controles.end();
    if (controle && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The plus of the numeric keypad works as Enter, so numbers can be entered without leaving
        // the keypad; the plus of the main keyboard is ordinary typing.
        const bool maisNumerico = k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (!enter && !maisNumerico) {
            if (currentRow() >= 0) m_digitadas.insert(currentRow());
        } else {
            // Moving on changes the current cell, and CelulaMudou then takes the control's value.
            ProximaCelula(currentColumn(), currentRow());
            return true;
        }
    }
    if (controle && e->type() == QEvent::FocusOut && w->isVisible()) {
        // Leaving the entry control for another control takes its value into the cell.
        QTimer::singleShot(0, this, [this] {
            // Checked after the focus has settled: by then a cell change may have closed the
            // editor already, or the control may have the focus back, and in both cases nothing is
            // left to do.
            if (m_colunaEditor >= 0) {
                QWidget* c = ControleDaColuna(m_colunaEditor);
                if (c && !c->hasFocus()) FechaEditor();
            }
        });
    }
    return QTableWidget::eventFilter(o, e);
}

void TvdStringGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    const QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid() && ColunaCheckBox(i.column())) {
        const bool marcado = Celula(i.column(), i.row()).trimmed().toUpper() == QLatin1String("X");
        // Any "X" in either case, with or without spaces, counts as checked and becomes empty;
        // anything else becomes "X". SetCelula writes it, so vdAfterChangeColumnValue does not
        // run.
        SetCelula(i.column(), i.row(), marcado ? QString() : QStringLiteral("X"));
        // A changed check is a change of the row like typing, so it is saved too.
        m_digitadas.insert(i.row());
        viewport()->update();
    } else {
        QTableWidget::mouseDoubleClickEvent(e);
    }
    // Also runs for a double click outside the cells, so the handler cannot assume that one was
    // hit.
    if (vdAfterDblClick) vdAfterDblClick();
}
