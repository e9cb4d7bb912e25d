// The dashboard's documents area: the reports, forms and graphs the user previewed last and those
// kept for good, reopened, renamed, deleted and moved to the saved group.
#include "graphs/dashboard/TfrmPainelMirel.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdDataModule.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "reportengine/base/HistoricoRelatorio.h"
#include "ui/controls/IconesFuncao.h"
#include "ui/controls/vdComum.h"
#include "ui/reports/HistoricoPreview.h"
#include "ui/util/FormHelpers.h"

#include <QAction>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

// Every drag handler below tests for this format, so a drag that lacks it is refused. The payload
// is the node's text, but no handler reads it back: the document being moved is taken from the
// tree's current row.
const QString kMimeDocumento = QStringLiteral("application/x-mirel-documento");

// The application's connection comes first and the data module's is the fallback. With neither the
// result is null, so callers test it before touching the history.
TvdConnection* conexao() {
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) return c;
    return vdDataModule ? &vdDataModule->ADOConnection() : nullptr;
}
// A user that is not a number converts to 0 rather than failing; empresa behaves the same way.
int usuario() { return vdAplicacao.GetUsuario().toInt(); }
int empresa() { return vdAplicacao.GetEmpresa().toInt(); }

// The tree's pictures, from the suite's icon set: a folder for each group, a sheet of the document's kind.
QIcon iconeDoTipo(const QString& tipo) {
    // Only F and G have their own picture. Every other kind, an empty one included, falls through
    // to the report sheet.
    if (tipo == QLatin1String("F")) return IconeFuncao(QStringLiteral("DOCUMENTO_FORMULARIO"));
    if (tipo == QLatin1String("G")) return IconeFuncao(QStringLiteral("DOCUMENTO_GRAFICO"));
    return IconeFuncao(QStringLiteral("DOCUMENTO_RELATORIO"));
}

// Renaming in place: at most 50 characters; the frame decides what is kept.
class TDelegadoDocumentos : public QStyledItemDelegate {
public:
    // The frame is the delegate's Qt parent and deletes it; the model is only referred to and must
    // outlive it.
    TDelegadoDocumentos(TfrmPainelMirel* painel, QStandardItemModel* modelo)
        : QStyledItemDelegate(painel), m_painel(painel), m_modelo(modelo) {}
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QWidget* w = QStyledItemDelegate::createEditor(pai, o, i);
        // The limit stops the typing at the same length that tvHistRelEdited cuts to, so the user
        // sees in the editor the name that will be stored.
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(TfrmPainelMirel::TamanhoNomeDocumento);
        return w;
    }
    // Nothing is written to the model here, although the base class would do so. The node's text
    // changes only once tvHistRelEdited accepts the name, so a refused one leaves the old name on
    // show.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& i) const override {
        auto* e = qobject_cast<QLineEdit*>(editor);
        if (!e) return;
        // The text is copied now because the view may have destroyed the editor by the time the
        // queued call runs.
        const QString texto = e->text();
        // the message box must not run inside the editor's commit
        QMetaObject::invokeMethod(
            m_painel,
            [p = m_painel, m = m_modelo, i = QPersistentModelIndex(i), texto] {
                // The persistent index follows its node when rows are inserted above it and turns
                // invalid when the row is removed, in which case the rename is dropped. With the
                // frame as context object, the call is also discarded if the frame is destroyed
                // first.
                if (i.isValid()) ExecutaNoControle([&] { p->tvHistRelEdited(m->itemFromIndex(i), texto); });
            },
            Qt::QueuedConnection);
    }

private:
    TfrmPainelMirel* m_painel;
    QStandardItemModel* m_modelo;
};

// The tree's own drag: the dragged node's text, no drag image; the frame answers over and drop.
class TArvoreDocumentos : public QTreeView {
public:
    using QTreeView::QTreeView;
    // Both callbacks are set by criaDocumentos and tested before each call; while aceitaSobre is
    // empty every drop is refused.
    std::function<bool(const QModelIndex&)> aceitaSobre;
    std::function<void(const QModelIndex&)> solta;

protected:
    // Replaces the base version, which removes the dragged row itself after a completed move. Here
    // the result of exec is ignored, since MoveDocumento has already placed the node. Folders are
    // not filtered out at this point; tvHistRelDragOver refuses them.
    void startDrag(Qt::DropActions) override {
        const QModelIndex i = currentIndex();
        if (!i.isValid()) return;
        auto* dados = new QMimeData;
        dados->setData(kMimeDocumento, i.data().toString().toUtf8());
        auto* drag = new QDrag(this);
        drag->setMimeData(dados);
        // exec returns only when the drag ends, so dropEvent, and the move it starts, runs inside
        // this call.
        drag->exec(Qt::MoveAction);
    }
    void dragEnterEvent(QDragEnterEvent* e) override {
        // Entering checks the format alone; whether the node under the mouse may take the document
        // is judged on each move.
        if (e->mimeData()->hasFormat(kMimeDocumento)) e->acceptProposedAction();
        else e->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* e) override {
        // Over empty space the index is invalid, the model gives a null item for it, and
        // tvHistRelDragOver refuses null.
        const QModelIndex alvo = indexAt(e->position().toPoint());
        if (e->mimeData()->hasFormat(kMimeDocumento) && aceitaSobre && aceitaSobre(alvo)) e->acceptProposedAction();
        else e->ignore();
    }
    void dropEvent(QDropEvent* e) override {
        const QModelIndex alvo = indexAt(e->position().toPoint());
        // The target is judged again at the drop itself, with the same test as the moves, so solta
        // never receives a node that aceitaSobre refuses.
        if (!e->mimeData()->hasFormat(kMimeDocumento) || !aceitaSobre || !aceitaSobre(alvo)) {
            e->ignore();
            return;
        }
        e->setDropAction(Qt::IgnoreAction);  // the frame moves the node itself
        e->accept();
        if (solta) solta(alvo);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // a right click selects the node under the mouse
        if (e->button() == Qt::RightButton) {
            // The menu's actions work on the current row, so it has to change before the menu
            // opens. An invalid index is not passed on, as that would clear the current row.
            const QModelIndex i = indexAt(e->position().toPoint());
            if (i.isValid()) setCurrentIndex(i);
        }
        QTreeView::mousePressEvent(e);
    }
};

}  // namespace

// The tree has to be made here: criaDocumentos casts tvHistRel to TArvoreDocumentos without a
// check, and that class is invisible outside this unit.
QTreeView* CriaArvoreDocumentosPainel(QWidget* pai) { return new TArvoreDocumentos(pai); }

// Expects tvHistRel with its model, btSalvarHist and btExcluirHist to exist already. It wires them
// up and leaves the two groups empty; the documents come later, with CarregaDocumentos.
void TfrmPainelMirel::criaDocumentos() {
    auto* modelo = ModeloDocumentos();
    tvHistRel->setIndentation(21);
    {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(11);
        tvHistRel->setFont(f);
    }
    tvHistRel->setRootIsDecorated(false);
    tvHistRel->setItemsExpandable(false);  // collapsing is never allowed
    tvHistRel->setExpandsOnDoubleClick(false);
    // With no triggers, editing starts only through the explicit edit call of
    // itemPopupRenomearClick, which leaves the double click free to open the document.
    tvHistRel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvHistRel->setItemDelegate(new TDelegadoDocumentos(this, modelo));
    tvHistRel->setDragEnabled(true);
    tvHistRel->setAcceptDrops(true);
    tvHistRel->viewport()->setAcceptDrops(true);
    tvHistRel->setDropIndicatorShown(true);
    tvHistRel->setDragDropMode(QAbstractItemView::DragDrop);
    tvHistRel->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* arvore = static_cast<TArvoreDocumentos*>(tvHistRel);
    arvore->aceitaSobre = [this, modelo](const QModelIndex& i) { return tvHistRelDragOver(modelo->itemFromIndex(i)); };
    arvore->solta = [this, modelo](const QModelIndex& i) {
        QStandardItem* alvo = modelo->itemFromIndex(i);
        ExecutaNoControle([&] { tvHistRelDragDrop(alvo); });
    };

    ppTvHistRel = new QMenu(this);
    ppTvHistRel->setObjectName(QStringLiteral("ppTvHistRel"));
    itemPopupVisualizar1 = ppTvHistRel->addAction(QStringLiteral("&Visualizar"));
    itemPopupVisualizar1->setObjectName(QStringLiteral("itemPopupVisualizar1"));
    itemPopupRenomear = ppTvHistRel->addAction(Traduz(QStringLiteral("Renomear")));
    itemPopupRenomear->setObjectName(QStringLiteral("itemPopupRenomear"));
    itemPopupLixeira = ppTvHistRel->addAction(Traduz(QStringLiteral("Excluir")));
    itemPopupLixeira->setObjectName(QStringLiteral("itemPopupLixeira"));
    itemPopupDocumentosSalvos = ppTvHistRel->addAction(Traduz(QStringLiteral("Salvar")));
    itemPopupDocumentosSalvos->setObjectName(QStringLiteral("itemPopupDocumentosSalvos"));
    connect(itemPopupVisualizar1, &QAction::triggered, this, [this] { ExecutaNoControle([this] { tvHistRelDblClick(); }); });
    // This action only opens the editor. The work on the database comes later, in the call that
    // setModelData queues and wraps in ExecutaNoControle itself.
    connect(itemPopupRenomear, &QAction::triggered, this, [this] { itemPopupRenomearClick(); });
    connect(itemPopupLixeira, &QAction::triggered, this, [this] { ExecutaNoControle([this] { itemPopupLixeiraClick(); }); });
    connect(itemPopupDocumentosSalvos, &QAction::triggered, this, [this] { ExecutaNoControle([this] { itemPopupSalvosClick(); }); });
    connect(tvHistRel, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The signal gives the position in viewport coordinates, hence the mapping through the
        // viewport and not the tree. ppTvHistRelPopup also sets the state of the save action, so
        // it must run before the menu shows.
        if (ppTvHistRelPopup()) ppTvHistRel->popup(tvHistRel->viewport()->mapToGlobal(pos));
    });
    connect(tvHistRel, &QAbstractItemView::doubleClicked, this, [this] { ExecutaNoControle([this] { tvHistRelDblClick(); }); });
    btSalvarHist->OnClick = [this] { ExecutaNoControle([this] { itemPopupSalvosClick(); }); };
    btExcluirHist->OnClick = [this] { ExecutaNoControle([this] { itemPopupLixeiraClick(); }); };
    LimpaDocumentos();
    PreparaRaizes();
}

QStandardItemModel* TfrmPainelMirel::ModeloDocumentos() const { return static_cast<QStandardItemModel*>(tvHistRel->model()); }
// The groups are found by position: row 0 is the recent one, row 1 the saved one. Both lookups
// give null until PreparaRaizes has created the rows, and sorting or inserting at the top level
// would break them.
QStandardItem* TfrmPainelMirel::NoRecentes() const { return ModeloDocumentos()->item(0); }
QStandardItem* TfrmPainelMirel::NoSalvos() const { return ModeloDocumentos()->item(1); }

QStandardItem* TfrmPainelMirel::NoSelecionado() const {
    const QModelIndex i = tvHistRel->currentIndex();
    return i.isValid() ? ModeloDocumentos()->itemFromIndex(i) : nullptr;
}

// A null node counts as no folder, so callers must test for null on their own before relying on a
// false answer.
bool TfrmPainelMirel::EhPasta(const QStandardItem* no) { return no && no->data(PapelPasta).toBool(); }
int TfrmPainelMirel::GrupoDoNo(const QStandardItem* no) { return no ? no->data(PapelGrupo).toInt() : 0; }

// Only the children of the two groups are compared, so the -1 held by the group nodes is never
// matched. Returns null when the code is not in the tree.
QStandardItem* TfrmPainelMirel::NoDoDocumento(int codigo) const {
    for (QStandardItem* grupo : {NoRecentes(), NoSalvos()})
        for (int i = 0; grupo && i < grupo->rowCount(); ++i)
            if (grupo->child(i)->data(PapelCodigo).toInt() == codigo) return grupo->child(i);
    return nullptr;
}

// May be called again on a filled tree: rows are added only until there are two, and after that
// just the texts, roles and looks of the groups are set anew, with their documents kept.
void TfrmPainelMirel::PreparaRaizes() {
    QStandardItemModel* m = ModeloDocumentos();
    while (m->rowCount() < 2) m->appendRow(new QStandardItem);
    const auto raiz = [](QStandardItem* no, const QString& texto, const QString& chave, int grupo) {
        // The translation is looked up with the %s still in place and the number goes in
        // afterwards; untranslated, the first title ends in "(últimos 5)".
        no->setText(Traduz(texto, chave).replace(QStringLiteral("%s"), QStringLiteral("5")));
        no->setData(-1, PapelCodigo);
        no->setData(grupo, PapelGrupo);
        no->setData(true, PapelPasta);
        no->setIcon(IconeFuncao(grupo == GrupoRecentes ? QStringLiteral("DOCUMENTOS_RECENTES") : QStringLiteral("DOCUMENTOS_SALVOS")));
        // Without the editable and drag flags a group can be neither renamed nor dragged, only
        // selected and dropped on.
        no->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(10);
        f.setBold(true);
        no->setFont(f);
        no->setForeground(QColor(0x26, 0x34, 0x4F));
    };
    raiz(NoRecentes(), QString::fromUtf8("Documentos Recentes (últimos %s)"), QStringLiteral("DOCUMENTOS RECENTES"), GrupoRecentes);
    raiz(NoSalvos(), QString::fromUtf8("Documentos Salvos (últimos %s)"), QStringLiteral("DOCUMENTOS SALVOS"), GrupoSalvos);
}

void TfrmPainelMirel::LimpaDocumentos() {
    for (QStandardItem* grupo : {NoRecentes(), NoSalvos()})
        if (grupo) grupo->removeRows(0, grupo->rowCount());
}

// Adds to what the tree already holds: a code that is present is skipped and keeps its name and
// group, so repeated calls make no duplicates. Call LimpaDocumentos first for a full reload.
void TfrmPainelMirel::CarregaDocumentos() {
    pnHistRel->show();
    TvdConnection* c = conexao();
    if (!c) return;
    QSqlQuery q = THistoricoRelatorio(*c).SelectHistorico(usuario(), empresa());
    while (q.next()) {
        const int codigo = q.value(0).toInt();
        if (NoDoDocumento(codigo)) continue;
        // The columns are read by position: code, name, permanent flag, kind. Flag and kind are
        // trimmed, so an "S" padded with blanks still counts as saved.
        AdicionaDocumento(codigo, q.value(1).toString(), q.value(2).toString().trimmed() == QLatin1String("S"), q.value(3).toString().trimmed());
    }
    tvHistRel->expandAll();
}

// The group nodes must exist, as the chosen one is used without a null test. Its number is copied
// to the document so that GrupoDoNo can answer from the node alone.
void TfrmPainelMirel::AdicionaDocumento(int codigo, const QString& nome, bool permanente, const QString& tipo) {
    QStandardItem* grupo = permanente ? NoSalvos() : NoRecentes();
    auto* no = new QStandardItem(iconeDoTipo(tipo), nome);
    no->setData(codigo, PapelCodigo);
    no->setData(GrupoDoNo(grupo), PapelGrupo);
    no->setData(false, PapelPasta);
    // Documents accept drops as well, so dropping on a saved document counts as dropping on its
    // group.
    no->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    // Each document goes on top, so the last one added comes first: codes 7, 8, 9 added in that
    // order show as 9, 8, 7.
    grupo->insertRow(0, no);  // the newest first
}

// Takes the node out of the tree only; the stored document is not touched, and an unknown code is
// ignored.
void TfrmPainelMirel::RemoveDocumento(int codigo) {
    if (QStandardItem* no = NoDoDocumento(codigo)) no->parent()->removeRow(no->row());
}

// The target only tells the group; the document always lands on the group's top row, not beside
// the node it was dropped on. Both callers in this unit pass a target from the saved group.
void TfrmPainelMirel::MoveDocumento(QStandardItem* no, QStandardItem* alvo) {
    if (!no || !alvo || EhPasta(no)) return;
    if (GrupoDoNo(no) == GrupoSalvos && GrupoDoNo(alvo) == GrupoSalvos) return;
    TvdConnection* c = conexao();
    if (!c) return;
    const bool paraSalvos = GrupoDoNo(alvo) == GrupoSalvos;
    THistoricoRelatorio historico(*c);
    // When the limit is reached the move ends here, before the database or the tree has changed.
    if (historico.LimitePermanentesAtingido(usuario(), empresa())) return;
    const int codigo = no->data(PapelCodigo).toInt();
    historico.MarcaPermanente(codigo, paraSalvos ? QStringLiteral("S") : QStringLiteral("N"));
    QStandardItem* grupo = paraSalvos ? NoSalvos() : NoRecentes();
    // takeRow detaches the row without deleting it, so the same node, with its code, name and
    // picture, can be inserted again. removeRow would destroy it.
    const QList<QStandardItem*> linha = no->parent()->takeRow(no->row());
    // The stored group has to follow the move: it decides whether the node may be dragged and
    // whether the save action is enabled.
    linha.first()->setData(GrupoDoNo(grupo), PapelGrupo);
    grupo->insertRow(0, linha);
    tvHistRel->expandAll();
    // Taking the row out moves the tree's current row elsewhere, so the moved document is selected
    // again.
    tvHistRel->setCurrentIndex(linha.first()->index());
}

void TfrmPainelMirel::tvHistRelDblClick() {
    QStandardItem* no = NoSelecionado();
    TvdConnection* c = conexao();
    if (!no || EhPasta(no) || !c) return;
    MostraRelatorioGuardado(*c, no->data(PapelCodigo).toInt());
}

void TfrmPainelMirel::itemPopupRenomearClick() {
    QStandardItem* no = NoSelecionado();
    if (!no || EhPasta(no)) return;
    tvHistRel->edit(no->index());
}

QString MensagemNomeDocumentoEmBranco() { return QStringLiteral("O novo nome do documento não pode ser em branco."); }

// Reached from the delegate's queued call, after the editor has committed. Three blanks trim to
// nothing and are refused with a message, while " Lote" passes and keeps its leading blank, as the
// trimmed text serves only for the test.
void TfrmPainelMirel::tvHistRelEdited(QStandardItem* no, const QString& texto) {
    if (!no || EhPasta(no)) return;
    if (texto.trimmed().isEmpty()) {
        MensagemInformacao(MensagemNomeDocumentoEmBranco());
        return;
    }
    TvdConnection* c = conexao();
    if (!c) return;
    const QString nome = texto.left(TamanhoNomeDocumento);
    // The stored name changes first and the node after it, so an exception on the way leaves the
    // old name showing.
    THistoricoRelatorio(*c).Renomeia(no->data(PapelCodigo).toInt(), nome);
    no->setText(nome);
}

void TfrmPainelMirel::itemPopupLixeiraClick() {
    QStandardItem* no = NoSelecionado();
    TvdConnection* c = conexao();
    if (!no || EhPasta(no) || !c) return;
    // The code is read and used before removeRow, which deletes the node.
    THistoricoRelatorio(*c).Exclui(no->data(PapelCodigo).toInt());
    no->parent()->removeRow(no->row());
    // The selection goes to a folder, so pressing delete again does nothing instead of removing
    // the neighbouring document.
    tvHistRel->setCurrentIndex(NoRecentes()->index());
}

void TfrmPainelMirel::itemPopupSalvosClick() { MoveDocumento(NoSelecionado(), NoSalvos()); }

// The dragged node is the current row, not something read from the drag. Only a recent document
// over the saved group, or over a document inside it, is accepted.
bool TfrmPainelMirel::tvHistRelDragOver(QStandardItem* alvo) const {
    QStandardItem* arrastado = NoSelecionado();
    // a saved document has nowhere to go: the drop is refused at once rather than doing nothing
    return alvo && arrastado && !EhPasta(arrastado) && GrupoDoNo(arrastado) != GrupoSalvos && GrupoDoNo(alvo) == GrupoSalvos &&
           alvo != arrastado;
}

void TfrmPainelMirel::tvHistRelDragDrop(QStandardItem* alvo) {
    if (alvo && GrupoDoNo(alvo) == GrupoSalvos) MoveDocumento(NoSelecionado(), alvo);
}

// False keeps the menu closed, for a folder or when nothing is selected. Saving is enabled for
// recent documents only, as a saved one has no further group to go to.
bool TfrmPainelMirel::ppTvHistRelPopup() {
    QStandardItem* no = NoSelecionado();
    if (!no || EhPasta(no)) return false;
    itemPopupDocumentosSalvos->setEnabled(GrupoDoNo(no) == GrupoRecentes);
    return true;
}
