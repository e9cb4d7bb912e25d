/*
 * Keeps a tree widget and a parallel list of text lines in step, and paints a menu-styled variant
 * of it. A node finds its line by its position in a walk of the whole tree, so nodes and lines
 * must change together, as AdicionaItem and Limpa do. The line supplies an id after '#' and a tab
 * sheet name before it; when the current node changes, Change uses that name to switch pages. The
 * menu variant lets a click choose leaves only and leaves the drawing to a delegate, which reads
 * hover, current node and sizes back from the tree.
 */
#include "ui/controls/TvdTreeView.h"

#include "core/app/vdAplicacao.h"
#include "ui/controls/vdImagens.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolTip>

// ---------------------------------------------------------------- TvdTreeView

TvdTreeView::TvdTreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { Change(); });
}

// Without a set name the window is asked at each call, so the tree must already sit in its final
// window when nodes are added; otherwise the access keys start with another name.
QString TvdTreeView::NomeDono() const { return m_nomeDono.isEmpty() ? window()->objectName() : m_nomeDono; }

// "tabDados#12" gives 12, while "tabDados" and "tabDados#x" both give -1.
int TvdTreeView::IdDaLinha(const QString& linha) {
    const int p = linha.indexOf(QLatin1Char('#'));
    if (p < 0) return -1;
    bool ok = false;
    const int id = linha.mid(p + 1).trimmed().toInt(&ok);
    return ok ? id : -1;
}

// Counts nodes parent first, then children, and includes collapsed ones, so expanding or
// collapsing does not disturb the match with m_linhas. Each call walks the tree from the top.
int TvdTreeView::IndiceAbsoluto(const QTreeWidgetItem* item) const {
    int i = 0;
    for (QTreeWidgetItemIterator it(const_cast<TvdTreeView*>(this)); *it; ++it, ++i)
        if (*it == item) return i;
    return -1;
}

QString TvdTreeView::LinhaDoItem(const QTreeWidgetItem* item) const {
    const int i = item ? IndiceAbsoluto(item) : -1;
    return (i >= 0 && i < m_linhas.size()) ? m_linhas.at(i) : QString();
}

int TvdTreeView::vdItemID() const { return IdDaLinha(LinhaDoItem(currentItem())); }

// With owner "fMenu" and line "tabDados#12" the key asked for is "fMenu-12-T". A null `pai` means
// top level, so a caller that got null for a refused group must not pass it on for the children
// unless they belong at the top.
QTreeWidgetItem* TvdTreeView::AdicionaItem(QTreeWidgetItem* pai, const QString& caption, int selectedIndex, int imageIndex,
                                          const QString& linha) {
    const int p = linha.indexOf(QLatin1Char('#'));
    const QString id = p < 0 ? QString() : linha.mid(p + 1);
    const QString chave = NomeDono() + QLatin1Char('-') + id + QStringLiteral("-T");
    if (!vdAplicacao.UsuarioAutorizado(chave)) return nullptr;
    auto* item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(this);
    item->setText(0, caption);
    item->setData(0, Qt::UserRole, imageIndex);
    item->setData(0, Qt::UserRole + 1, selectedIndex);
    // The line goes to the node's display position, so a late child under an earlier
    // group does not shift the lines of the nodes after it.
    const int i = IndiceAbsoluto(item);
    m_linhas.insert(qBound(0, i, static_cast<int>(m_linhas.size())), linha);
    return item;
}

void TvdTreeView::SelecionaItem(int id) {
    int i = 0;
    for (QTreeWidgetItemIterator it(this); *it; ++it, ++i) {
        if (i >= m_linhas.size()) break;  // nodes without a line are not ours to choose
        // A line without '#' also yields -1, so the second test keeps a search for -1 from
        // stopping at such a line.
        if (IdDaLinha(m_linhas.at(i)) == id && m_linhas.at(i).contains(QLatin1Char('#'))) {
            setCurrentItem(*it);
            return;
        }
    }
}

void TvdTreeView::Limpa() {
    clear();
    m_linhas.clear();
}

// OnChange also runs when no node is current. The node is read after it, so a selection changed by
// the handler is the one that decides the page.
void TvdTreeView::Change() {
    if (OnChange) OnChange();
    QTreeWidgetItem* atual = currentItem();
    if (!atual) return;
    const QString linha = LinhaDoItem(atual);
    const QString nome = linha.section(QLatin1Char('#'), 0, 0).trimmed();
    if (nome.isEmpty()) return;
    auto* folha = window()->findChild<QWidget*>(nome);
    if (!folha) return;
    QTabWidget* paginas = nullptr;
    // QTabWidget keeps its pages inside an inner stacked widget, so the direct parent of a sheet
    // is not the tab widget and the search has to climb. The indexOf test makes sure the sheet is
    // a page of the one found.
    for (QWidget* w = folha->parentWidget(); w; w = w->parentWidget()) {
        if (auto* t = qobject_cast<QTabWidget*>(w); t && t->indexOf(folha) >= 0) {
            paginas = t;
            break;
        }
    }
    if (!paginas) return;
    // A refusal keeps the old page but does not move the tree back: the new node stays current.
    if (OnPaginaMudando && !OnPaginaMudando(paginas, folha)) return;
    paginas->setCurrentWidget(folha);
}

// ---------------------------------------------------------------- TvdTreeViewMenu

class TDelegadoMenu : public QStyledItemDelegate {
public:
    explicit TDelegadoMenu(TvdTreeViewMenu* arvore) : QStyledItemDelegate(arvore), m_arvore(arvore) {}

    // The height comes from the tree alone, so a new item height takes effect only after a fresh
    // layout.
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        return {QStyledItemDelegate::sizeHint(o, i).width(), m_arvore->vdItemHeight()};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        QTreeWidgetItem* item = m_arvore->itemFromIndex(indice);
        if (!item) return;
        p->save();
        // The row spans the whole width, whatever the indentation.
        QRect linha(0, opcao.rect.top(), m_arvore->viewport()->width(), opcao.rect.height());
        QFont f = m_arvore->font();
        QColor texto = Qt::white;
        int x;
        // A node is a heading because it has children, not because of its level; a group left
        // without children is drawn, hovered and chosen like an entry.
        const bool grupo = item->childCount() > 0;
        if (grupo) {
            p->fillRect(linha, QColor(TvdTreeViewMenu::CorGrupo));
            f.setBold(true);
            f.setPointSize(10);
            x = m_arvore->vdParentNodeIdent();
        } else {
            p->fillRect(linha, QColor(TvdTreeViewMenu::CorFundo));
            const bool escolhido = item == m_arvore->currentItem();
            f.setBold(escolhido);
            f.setPointSize(9);
            if (escolhido || item == m_arvore->ItemQuente()) texto = QColor(TvdTreeViewMenu::CorEscolhido);
            x = m_arvore->indentation();
            if (escolhido) {
                const QPixmap seta = ImagemRecurso(QStringLiteral("SETA_FUNDO"));
                // QRect::right() is left + width - 1, hence the + 1: in a row 200 wide, an arrow
                // of 16 starts at 184 and ends flush with the edge.
                p->drawPixmap(linha.right() + 1 - seta.width(), linha.center().y() - seta.height() / 2, seta);
            }
        }
        p->setFont(f);
        p->setPen(texto);
        // In a viewport of 300 with no scroll bar the limit is 290, so a heading indented by 25
        // keeps its full text while it is narrower than 265.
        const QString t = TvdTreeViewMenu::TextoEncurtado(item->text(0), QFontMetrics(f), x, m_arvore->viewport()->width() - 10 - ReservaDireita());
        p->drawText(QRect(x, linha.top(), linha.width() - x, linha.height()), Qt::AlignVCenter | Qt::AlignLeft, t);
        p->restore();
    }

    int ReservaDireita() const {
        return m_arvore->verticalScrollBar()->isVisible() ? 8 + m_arvore->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    }

private:
    TvdTreeViewMenu* m_arvore;
};

TvdTreeViewMenu::TvdTreeViewMenu(QWidget* parent) : TvdTreeView(parent) {
    setItemDelegate(new TDelegadoMenu(this));
    setRootIsDecorated(false);
    setIndentation(50);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    // Without tracking, moves arrive only while a button is held, and the highlight would not
    // follow the pointer.
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformRowHeights(true);
    setContextMenuPolicy(Qt::PreventContextMenu);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor(CorFundo));
    pal.setColor(QPalette::Window, QColor(CorFundo));
    setPalette(pal);
    setAutoFillBackground(true);
}

void TvdTreeViewMenu::SetvdItemHeight(int h) {
    m_alturaItem = h;
    doItemsLayout();
}

void TvdTreeViewMenu::SetvdParentNodeIdent(int v) {
    m_recuoGrupo = v;
    viewport()->update();
}

// Caps the row height at 3.24 % of the screen height: 1080 gives 34, so the default 35 shrinks to
// 34, while 1440 gives 46 and leaves 35. It only ever lowers the value, so a height set afterwards
// is not capped.
void TvdTreeViewMenu::Carregado() {
    expandAll();
    if (QScreen* tela = QGuiApplication::primaryScreen())
        m_alturaItem = qMin(m_alturaItem, static_cast<int>(tela->geometry().height() * 3.24 / 100));
    doItemsLayout();
    viewport()->update();
}

// The fit is strict: x plus the text width must stay below `largura`. With 7 pixels a character, x
// = 25 and largura = 100, a 12-character text is cut to 7 characters plus "...", since 25 + 70
// fits and 25 + 77 does not. If nothing fits, "..." alone is returned.
QString TvdTreeViewMenu::TextoEncurtado(const QString& texto, const QFontMetrics& fm, int x, int largura) {
    QString t = texto.trimmed();
    if (fm.horizontalAdvance(t) + x < largura) return t;
    while (!t.isEmpty() && fm.horizontalAdvance(t + QStringLiteral("...")) + x >= largura) t.chop(1);
    return t + QStringLiteral("...");
}

void TvdTreeViewMenu::mouseMoveEvent(QMouseEvent* e) {
    QTreeWidgetItem* sob = itemAt(e->position().toPoint());
    // Headings count as no hover, and the repaint below happens only when the hovered entry
    // changes, not on each move.
    if (sob && sob->childCount() > 0) sob = nullptr;
    if (sob != m_quente) {
        m_quente = sob;
        viewport()->update();
    }
}

void TvdTreeViewMenu::leaveEvent(QEvent* e) {
    m_quente = nullptr;
    viewport()->update();
    TvdTreeView::leaveEvent(e);
}

void TvdTreeViewMenu::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;  // no selection and no menu from the right button
    QTreeWidgetItem* sob = itemAt(e->position().toPoint());
    // Runs before the selection moves, so the handler still sees the previous node; it also runs
    // for a click on a heading or on empty space.
    if (OnClick) OnClick();
    if (sob && sob->childCount() == 0) setCurrentItem(sob);  // group headings are not chosen
}

void TvdTreeViewMenu::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
}

void TvdTreeViewMenu::mouseDoubleClickEvent(QMouseEvent* e) {
    QTreeWidgetItem* sob = itemAt(e->position().toPoint());
    if (!sob || sob->childCount() > 0) return;
    // The node is made current first, so OnDblClick can read it through vdItemID().
    setCurrentItem(sob);
    if (OnDblClick) OnDblClick();
}

void TvdTreeViewMenu::keyPressEvent(QKeyEvent* e) {
    // Matches Alt alone; Alt together with another modifier still reaches the tree.
    if (e->modifiers() == Qt::AltModifier) return;
    TvdTreeView::keyPressEvent(e);
}

bool TvdTreeViewMenu::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        QTreeWidgetItem* item = itemAt(h->pos());
        if (item) {
            QFont f = font();
            // Font and indentation must repeat those of the delegate's paint, since the text is
            // measured again here to learn whether it was cut.
            f.setPointSize(item->childCount() > 0 ? 10 : 9);
            f.setBold(item->childCount() > 0 || item == currentItem());
            const int x = item->childCount() > 0 ? m_recuoGrupo : indentation();
            const QString inteiro = item->text(0).trimmed();
            if (TextoEncurtado(inteiro, QFontMetrics(f), x, viewport()->width() - 10) != inteiro) {
                QToolTip::showText(h->globalPos(), inteiro, viewport());
                return true;
            }
        }
        QToolTip::hideText();
        e->ignore();
        // Returning true keeps the base view from handling the tooltip request itself.
        return true;
    }
    return TvdTreeView::viewportEvent(e);
}
