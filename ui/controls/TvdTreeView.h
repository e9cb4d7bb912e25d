#pragma once
// Navigation trees. TvdTreeView: nodes carry an id in their line of vdTabSheets
// ("tabSheet#id"), a node the user may not see ("<form>-<id>-T") is never added, and
// choosing a node can show the tab sheet named for it. TvdTreeViewMenu: the dark menu
// tree of the hub screens (group headings across the width, the chosen entry in blue with
// an arrow, long texts cut with "..." and shown whole in a tooltip).
#include "ui/controls/vdComum.h"

#include <QStringList>
#include <QTreeWidget>
#include <functional>

class QTabWidget;

class TvdTreeView : public QTreeWidget {
    Q_OBJECT
    MIREL_VDAUTOR
public:
    explicit TvdTreeView(QWidget* parent = nullptr);

    // One line per node in display order: "<component>#<id>" or empty.
    const QStringList& vdTabSheets() const { return m_linhas; }
    void SetvdTabSheets(const QStringList& linhas) { m_linhas = linhas; }
    // The id of the selected node; -1 when none, without a line, or not an integer.
    int vdItemID() const;
    // The id of a line (-1 when it has none).
    static int IdDaLinha(const QString& linha);

    // The owner whose name makes the access keys (the window by default).
    void SetNomeDono(const QString& nome) { m_nomeDono = nome; }
    QString NomeDono() const;

    // Adds the node when the user may see it; null otherwise. Nodes are added top-down.
    QTreeWidgetItem* AdicionaItem(QTreeWidgetItem* pai, const QString& caption, int selectedIndex, int imageIndex,
                                  const QString& linha);
    void SelecionaItem(int id);
    // Clears the nodes and their lines together.
    void Limpa();
    int IndiceAbsoluto(const QTreeWidgetItem* item) const;
    QString LinhaDoItem(const QTreeWidgetItem* item) const;

    // Runs before a node's tab sheet becomes the active page: false refuses the change.
    std::function<bool(QTabWidget* pagina, QWidget* novaPagina)> OnPaginaMudando;
    // The node change as the form sees it (fired before the page switch).
    std::function<void()> OnChange;

protected:
    virtual void Change();

private:
    QStringList m_linhas;
    QString m_nomeDono;
};

class TvdTreeViewMenu : public TvdTreeView {
    Q_OBJECT
public:
    explicit TvdTreeViewMenu(QWidget* parent = nullptr);

    int vdItemHeight() const { return m_alturaItem; }
    void SetvdItemHeight(int h);
    int vdParentNodeIdent() const { return m_recuoGrupo; }
    void SetvdParentNodeIdent(int v);
    QTreeWidgetItem* ItemQuente() const { return m_quente; }

    // The text as drawn in `largura` pixels from `x` (cut with "..." when it does not fit).
    static QString TextoEncurtado(const QString& texto, const QFontMetrics& fm, int x, int largura);
    // Expands every node and applies the item height (after the form filled the tree).
    void Carregado();

    std::function<void()> OnDblClick;
    std::function<void()> OnClick;

    static constexpr QRgb CorFundo = 0x404B5F;       // $005F4B40
    static constexpr QRgb CorGrupo = 0x323E4E;       // $004E3E32
    static constexpr QRgb CorEscolhido = 0x2BABE2;   // $00E2AB2B

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    friend class TDelegadoMenu;
    int m_alturaItem = 35;
    int m_recuoGrupo = 25;
    QTreeWidgetItem* m_quente = nullptr;
};
