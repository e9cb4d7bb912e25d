/*
 * Shows the users in a grid and, below it, the access tree and permission grid of the selected
 * one. A change of user row leads to qyDadosAfterScroll, which loads ItensAcesso and rebuilds the
 * tree; a change of node leads to trHierarquiaChange, which opens that group's items in qyItems.
 * Ticking a permission goes through GravaCheck, which writes to the database first, then updates
 * ItensAcesso and reopens the items. ItensAcesso is thus the cache that decides whether a group's
 * items can be edited, and it must stay in step with what was written.
 */
#include "registrations/TfvdFormControleAcesso2002.h"

#include "ui/controls/ModeloGrade.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/Usuarios.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"
#include "ui/util/FormHelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The users grid's classification: "Normal" or "Super".
class TModeloUsuarios : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // The source model gives the field name under Qt::UserRole in its header. Upper case makes the
    // comparison in data() independent of how the query spells it; without a source model the name
    // is empty and matches nothing.
    QString campo(int secao) const {
        return sourceModel() ? sourceModel()->headerData(secao, Qt::Horizontal, Qt::UserRole).toString().toUpper() : QString();
    }
    // Changes the display text alone; other roles and the dataset keep the raw code, which
    // StatusAtual relies on. Any code other than "0", even an empty one, shows as "Super", in line
    // with qyDadosAfterScroll, which offers no editing for it.
    QVariant data(const QModelIndex& i, int papel) const override {
        const QVariant v = QIdentityProxyModel::data(i, papel);
        if (papel == Qt::DisplayRole && campo(i.column()) == QLatin1String("FLSTATUS"))
            return v.toString().trimmed() == QLatin1String("0") ? QStringLiteral("Normal") : QStringLiteral("Super");
        return v;
    }
};

}  // namespace

TfvdFormControleAcesso2002::TfvdFormControleAcesso2002(QWidget* parent) : TfvdFormCadGridListBase2002(parent) {
    setObjectName(QStringLiteral("fvdFormControleAcesso2002"));
    setWindowTitle(Traduz(QStringLiteral("Cadastro de Usuários")));
    resize(720, 560);
    Botao1->setText(QStringLiteral("Usuários"));
    if (!ImagemRecurso(QStringLiteral("USUARIOS_UP")).isNull())
        CarregaBitmapsBotao(Botao1, QStringLiteral("USUARIOS_UP"), QStringLiteral("USUARIOS_OVER"), QStringLiteral("USUARIOS_DOWN"));
    lbTitulo->setText(QStringLiteral("Usuários"));
    SetTituloTela(QStringLiteral("SEGURANÇA"));
    dsDados->DefineTitulo(QStringLiteral("nmUsuario"), Traduz(QStringLiteral("Nome do Usuário")));
    dsDados->DefineTitulo(QStringLiteral("flStatus"), Traduz(QStringLiteral("Classificação")));
    // An identity proxy keeps row and column numbers, so a grid row can be used directly as a row
    // of qyDados.
    auto* modelo = new TModeloUsuarios(this);
    modelo->setSourceModel(dsDados);
    gridDados->setModel(modelo);
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(gridDados->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { qyDadosAfterScroll(); });
    spVisualizar->hide();

    // The users above, the selected user's groups and items below.
    QWidget* pagina = gridDados->parentWidget();
    auto* layPagina = qobject_cast<QVBoxLayout*>(pagina->layout());
    spDivisor = new QSplitter(Qt::Vertical, pagina);
    spDivisor->setObjectName(QStringLiteral("spDivisor"));
    // The grid leaves the page layout and goes into the splitter, which is added to that layout in
    // its place at the end.
    if (layPagina) layPagina->removeWidget(gridDados);
    spDivisor->addWidget(gridDados);
    auto* baixo = new QWidget(spDivisor);
    auto* layBaixo = new QHBoxLayout(baixo);
    layBaixo->setContentsMargins(0, 4, 0, 0);
    auto* esquerda = new QWidget(baixo);
    auto* layEsquerda = new QVBoxLayout(esquerda);
    layEsquerda->setContentsMargins(0, 0, 0, 0);
    spExpandeTreeView = new TvdBitBtn(esquerda);
    spExpandeTreeView->setObjectName(QStringLiteral("spExpandeTreeView"));
    spExpandeTreeView->setFixedSize(22, 18);
    spExpandeTreeView->setToolTip(Traduz(QStringLiteral("Clique aqui para expandir/recolher os items de acesso")));
    spExpandeTreeView->OnClick = [this] { spExpandeTreeViewClick(); };
    layEsquerda->addWidget(spExpandeTreeView, 0, Qt::AlignLeft);
    trHierarquia = new TvdTreeView(esquerda);
    trHierarquia->setObjectName(QStringLiteral("trHierarquia"));
    trHierarquia->setHeaderHidden(true);
    trHierarquia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trHierarquia->setMouseTracking(true);
    trHierarquia->OnChange = [this] { trHierarquiaChange(); };
    layEsquerda->addWidget(trHierarquia);
    layBaixo->addWidget(esquerda, 1);
    // Created without a connection; AbreItensAcesso sets it before each opening.
    qyItems = new TvdQuery(nullptr, this);
    grPermissoes = new TvdDBGrid(baixo);
    grPermissoes->setObjectName(QStringLiteral("grPermissoes"));
    grPermissoes->AddColumn(QStringLiteral("deItemAcesso"), QStringLiteral("Item Acesso"), 232);
    grPermissoes->AddColumn(QStringLiteral("flPermissao"), QStringLiteral("Permissão"), 65).vdColStyle = vdcosCheckbox;
    grPermissoes->SetDataSet(qyItems);
    grPermissoes->setSelectionMode(QAbstractItemView::NoSelection);
    // The translation happens as the text is shown, so qyItems still holds the original.
    // grPermissoesDblClick therefore has to translate again before it compares.
    grPermissoes->OnGetText = [this](const QString& campo, int, QString& texto) {
        if (campo.compare(QLatin1String("deItemAcesso"), Qt::CaseInsensitive) == 0) texto = TraduzItem(texto);
    };
    grPermissoes->vdOnGravaCheck = [this](int linha, const QString&, const QString& valor) { GravaCheck(linha, valor); };
    // A double click opens a group from the item name column alone; on the permission column it
    // does nothing here.
    connect(grPermissoes, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        const TvdColumn* c = grPermissoes->ColunaDoModelo(i.column());
        if (c && c->FieldName.compare(QLatin1String("deItemAcesso"), Qt::CaseInsensitive) == 0) grPermissoesDblClick(i.row());
    });
    layBaixo->addWidget(grPermissoes, 1);
    spDivisor->addWidget(baixo);
    spDivisor->setStretchFactor(0, 1);
    spDivisor->setStretchFactor(1, 2);
    if (layPagina) layPagina->addWidget(spDivisor);
}

void TfvdFormControleAcesso2002::FormCreate() {
    TfvdFormCadGridListBase2002::FormCreate();
    setas(false);
    SetFormularioCadastro(QStringLiteral("fmrCadUsuarioIAE"));
    spVisualizar->hide();
    Visualizar1->setVisible(false);
}

void TfvdFormControleAcesso2002::FormShow() {
    TfvdFormCadGridListBase2002::FormShow();
    SemFiltro();
    spVisualizar->hide();
    // Moves the pages down only when they would touch the title. With the title ending at 60, a
    // top of 50 becomes 64, while a top of 80 stays.
    vdPageControl1->move(vdPageControl1->x(), qMax(vdPageControl1->y(), lbTitulo->geometry().bottom() + 4));
}

void TfvdFormControleAcesso2002::FormClose() {
    TfvdFormCadGridListBase2002::FormClose();
    ItensAcesso.clear();
}

// Uses the arrow images when the resource exists and a text arrow otherwise, so the button is
// never left blank for want of an image.
void TfvdFormControleAcesso2002::setas(bool paraCima) {
    const QString base = paraCima ? QStringLiteral("SETA_CIMA") : QStringLiteral("SETA_BAIXO");
    if (!ImagemRecurso(base).isNull())
        CarregaBitmapsBotao(spExpandeTreeView, base, base + QStringLiteral("_OVER"), base + QStringLiteral("_DOWN"));
    else
        spExpandeTreeView->setText(paraCima ? QStringLiteral("▲") : QStringLiteral("▼"));
}

bool TfvdFormControleAcesso2002::LePermissao(const QVariant& valor) const { return TvdDBGrid::ValorMarcado(valor); }

// Reopens the given query with the items under one parent for one user. The query is closed before
// its connection and text are replaced, so the rows of the previous group are gone once this
// returns.
void TfvdFormControleAcesso2002::AbreItensAcesso(TvdQuery& query, const QString& cdUsuario, bool contaFilhos,
                                                 const QString& filtro, const QString& cdItemPai) {
    query.Close();
    query.SetConnection(vdAplicacao.GetADOConnection());
    query.SQL() = SQLSelectAcessoUsuario(cdUsuario, cdItemPai, filtro, contaFilhos).split(QLatin1Char('\n'));
    query.Open();
}

void TfvdFormControleAcesso2002::AbreUsuarios() {
    qyDados->Close();
    qyDados->SetConnection(vdAplicacao.GetADOConnection());
    // Without a connection the list stays closed, and the column setup below is skipped.
    if (!qyDados->Connection()) return;
    qyDados->SQL() = SQLSelectUsuarios(vdAplicacao.GetSistema(), {}, {}, {}, QStringLiteral("S")).split(QLatin1Char('\n'));
    qyDados->Open();
    const QStringList nomes = qyDados->FieldNames();
    for (int c = 0; c < nomes.size(); ++c) {
        const bool nome = nomes.at(c).compare(QLatin1String("nmUsuario"), Qt::CaseInsensitive) == 0;
        const bool status = nomes.at(c).compare(QLatin1String("flStatus"), Qt::CaseInsensitive) == 0;
        // The other fields, such as the key, stay in the dataset for the code to read but are
        // hidden from the grid.
        gridDados->setColumnHidden(c, !nome && !status);
        if (nome) gridDados->setColumnWidth(c, 300);
        if (status) gridDados->setColumnWidth(c, 100);
    }
    // The status column after the name, as the grid shows them.
    const int iNome = qyDados->IndiceCampo(QStringLiteral("nmUsuario")), iStatus = qyDados->IndiceCampo(QStringLiteral("flStatus"));
    QHeaderView* h = gridDados->horizontalHeader();
    // Visual positions are compared because sections may already have been moved by an earlier
    // opening. With the status at 1 and the name at 2, the status moves to 2 and the name slides
    // to 1; if the status is already behind, nothing moves.
    if (iNome >= 0 && iStatus >= 0 && h->visualIndex(iStatus) < h->visualIndex(iNome)) h->moveSection(h->visualIndex(iStatus), h->visualIndex(iNome));
}

void TfvdFormControleAcesso2002::AtualizaDados() {
    CampoChave = QStringLiteral("cdUsuario");
    NomeTabela = QStringLiteral("evdUsuario");
    TfvdFormCadGridListBase2002::AtualizaDados();
    AbreUsuarios();
    if (qyDados->RecordCount() > 0) {
        gridDados->setCurrentIndex(gridDados->model()->index(0, 0));
        gridDados->selectRow(0);
    }
    // Selecting a row may already have refreshed the lower half, but an empty list selects
    // nothing, and the previous user's tree would remain without this call.
    qyDadosAfterScroll();
}

QString TfvdFormControleAcesso2002::UsuarioAtual() const { return ChaveLinhaAtual(QStringLiteral("cdUsuario")); }

// Reads the raw code from the dataset, not the grid's "Normal" or "Super". With no current row or
// no such field it returns an empty text, which callers treat as not being a normal user.
QString TfvdFormControleAcesso2002::StatusAtual() const {
    const int linha = gridDados->currentIndex().row();
    const int c = qyDados->IndiceCampo(QStringLiteral("flStatus"));
    if (linha < 0 || c < 0 || linha >= qyDados->RecordCount()) return {};
    return qyDados->Valor(linha, c).toString().trimmed();
}

void TfvdFormControleAcesso2002::habilitaPermissoes(bool habilita) {
    grPermissoes->setEnabled(habilita);
    grPermissoes->setStyleSheet(habilita ? QStringLiteral("QTableView { background: white; }")
                                         : QStringLiteral("QTableView { background: #E8EBF0; }"));
    grPermissoes->SetColunaVisivel(QStringLiteral("flPermissao"), habilita);
    // Column 0 is the item name. When the permission column is hidden the name takes over its
    // width, 232 + 65 = 297, so the grid's total width stays the same.
    grPermissoes->Columns()[0].Width = habilita ? 232 : 297;
    grPermissoes->AplicaColunas();
}

bool TfvdFormControleAcesso2002::GradeHabilitada() const { return grPermissoes->isEnabled(); }

// Signals are blocked so that no change of current node is reported while the nodes are being
// removed.
void TfvdFormControleAcesso2002::limpaArvore() {
    trHierarquia->blockSignals(true);
    trHierarquia->Limpa();
    trHierarquia->blockSignals(false);
}

void TfvdFormControleAcesso2002::qyDadosAfterScroll() {
    const QString usuario = UsuarioAtual();
    if (usuario.isEmpty() || StatusAtual() != QLatin1String("0")) {
        // Super users have every item: nothing to edit.
        limpaArvore();
        ItensAcesso.clear();
        qyItems->Close();
        trHierarquia->setEnabled(false);
        trHierarquia->setStyleSheet(QStringLiteral("QTreeWidget { background: #E8EBF0; }"));
        habilitaPermissoes(false);
        return;
    }
    trHierarquia->setEnabled(true);
    trHierarquia->setStyleSheet(QStringLiteral("QTreeWidget { background: white; }"));
    qyAux->SetConnection(vdAplicacao.GetADOConnection());
    // Fills the cache for this user, including the permission of each group, which
    // trHierarquiaChange looks up later.
    ItensAcesso = LeItensAcesso(*qyAux->Connection(), usuario, FiltroControle, [this](const QString& t) { return TraduzItem(t); });
    limpaArvore();
    // Maps an item id to its node so that children can find their parent. A parent therefore has
    // to come before its children in the list. If group 5 has no node, its child 12 is skipped and
    // never entered here, so a group 30 under 12 is skipped too.
    QHash<int, QTreeWidgetItem*> nos;
    trHierarquia->blockSignals(true);
    for (const TNoArvoreAcesso& no : MontaArvoreAcesso(ItensAcesso)) {
        QTreeWidgetItem* pai = nullptr;
        if (no.cdItemPai != 0) {
            pai = nos.value(no.cdItemPai);
            if (!pai) continue;  // a group the logged-in user may not see hides its subgroups
        }
        // The node carries its item id as text, "#12" for item 12; trHierarquiaChange gets the
        // current id back through vdItemID.
        if (QTreeWidgetItem* item =
                trHierarquia->AdicionaItem(pai, no.texto, -1, -1, QStringLiteral("#") + QString::number(no.cdItemAcesso)))
            nos.insert(no.cdItemAcesso, item);
    }
    trHierarquia->blockSignals(false);
    if (trHierarquia->topLevelItemCount() > 0) trHierarquia->setCurrentItem(trHierarquia->topLevelItem(0));
    // Called directly as well, so that the permission grid is refreshed even when the tree came
    // out empty and no node could be selected.
    trHierarquiaChange();
}

void TfvdFormControleAcesso2002::trHierarquiaChange() {
    if (trHierarquia->topLevelItemCount() == 0) {
        // With no tree, the query is reopened with "-1" as both user and parent, replacing the
        // items of the previous selection.
        AbreItensAcesso(*qyItems, QStringLiteral("-1"), true, FiltroControle, QStringLiteral("-1"));
        grPermissoes->AplicaColunas();
        habilitaPermissoes(false);
        return;
    }
    if (!trHierarquia->currentItem()) {
        // Blocked because this code is itself the handler for a node change; selecting the first
        // node would otherwise call it again.
        trHierarquia->blockSignals(true);
        trHierarquia->setCurrentItem(trHierarquia->topLevelItem(0));
        trHierarquia->blockSignals(false);
    }
    const int id = trHierarquia->vdItemID();
    AbreItensAcesso(*qyItems, UsuarioAtual(), true, FiltroControle, QString::number(id));
    grPermissoes->AplicaColunas();
    const int i = IndiceItem(ItensAcesso, id);
    // Items can be edited only when the user holds the group itself. An id that is not in the
    // cache gives a negative index and leaves the grid disabled.
    habilitaPermissoes(i >= 0 && ItensAcesso[size_t(i)].flPermissao);
}

// Writes one ticked or cleared permission. The row is turned into an item id first, since
// reopening qyItems below replaces its rows; "S" grants and any other value revokes.
void TfvdFormControleAcesso2002::GravaCheck(int linha, const QString& valor) {
    if (!qyItems->MoveTo(linha)) return;
    const int item = qyItems->FieldByName(QStringLiteral("cdItemAcesso")).AsString().toInt();
    const bool permitido = valor == QLatin1String("S");
    try {
        if (!GravaPermissao(*vdAplicacao.GetADOConnection(), UsuarioAtual(), item, permitido)) return;
    } catch (const EvdErro& e) {
        // Nothing written: the cached permission stays.
        MensagemErro(e.Mensagem());
        return;
    }
    // The cache changes only after the write succeeded. If the item is itself a group, selecting
    // its node later uses this new value to enable or disable its items.
    const int i = IndiceItem(ItensAcesso, item);
    if (i >= 0) ItensAcesso[size_t(i)].flPermissao = permitido;
    const int id = trHierarquia->vdItemID();
    // Reads the group again so the grid shows what is stored. The tree is not rebuilt, so its
    // selection and open nodes stay as they were.
    AbreItensAcesso(*qyItems, UsuarioAtual(), true, FiltroControle, QString::number(id));
    grPermissoes->AplicaColunas();
}

// Goes from a row of the grid to the child node of the same group. The row text has to contain the
// node text, not equal it, and the first match wins. Blank node texts are left out because every
// text contains an empty one.
void TfvdFormControleAcesso2002::grPermissoesDblClick(int linha) {
    QTreeWidgetItem* atual = trHierarquia->currentItem();
    if (!atual || linha < 0 || linha >= qyItems->RecordCount()) return;
    const QString texto = TraduzItem(qyItems->Valor(linha, qyItems->IndiceCampo(QStringLiteral("deItemAcesso"))).toString().trimmed());
    for (int i = 0; i < atual->childCount(); ++i) {
        QTreeWidgetItem* filho = atual->child(i);
        if (!filho->text(0).isEmpty() && texto.contains(filho->text(0))) {
            atual->setExpanded(true);
            trHierarquia->setCurrentItem(filho);
            return;
        }
    }
}

void TfvdFormControleAcesso2002::spExpandeTreeViewClick() {
    if (qyDados->IsEmpty() || trHierarquia->topLevelItemCount() == 0) {
        setas(true);
        return;
    }
    // Any node from the second level down open: collapse; else open everything.
    bool aberto = false;
    // Held in a std::function because the lambda calls itself. nivel is the level of `no`: top
    // nodes are 0, their children 1 and do not count, and an open node at level 2 or deeper sets
    // aberto, which ends the search.
    std::function<void(QTreeWidgetItem*, int)> procura = [&](QTreeWidgetItem* no, int nivel) {
        for (int i = 0; i < no->childCount() && !aberto; ++i) {
            QTreeWidgetItem* f = no->child(i);
            if (nivel + 1 >= 2 && f->isExpanded()) aberto = true;
            procura(f, nivel + 1);
        }
    };
    for (int i = 0; i < trHierarquia->topLevelItemCount() && !aberto; ++i) procura(trHierarquia->topLevelItem(i), 0);
    if (aberto) {
        // setExpanded acts on a single node, so the descendants are closed one by one; otherwise
        // they would show open again as soon as their parent is reopened.
        std::function<void(QTreeWidgetItem*)> fecha = [&](QTreeWidgetItem* no) {
            for (int i = 0; i < no->childCount(); ++i) fecha(no->child(i));
            no->setExpanded(false);
        };
        QTreeWidgetItem* raiz = trHierarquia->topLevelItem(0);
        // The top node itself is not collapsed, so its direct children remain in view.
        for (int i = 0; i < raiz->childCount(); ++i) fecha(raiz->child(i));
        setas(false);
    } else {
        trHierarquia->expandAll();
        if (trHierarquia->currentItem()) trHierarquia->scrollToItem(trHierarquia->currentItem());
        setas(true);
    }
}

// Vets the deletion and removes nothing itself. An empty grid is handled first, so the status is
// read from a real row; the refusal is thrown, not returned, so that the caller stops as well.
void TfvdFormControleAcesso2002::spExcluirClick() {
    VerificaGridVazio(MsgSemExcluir);
    if (StatusAtual() == QLatin1String("1")) {
        MensagemErro(Traduz(QStringLiteral("Não é possível excluir o Super Usuário!")));
        throw EAbortSilencioso();
    }
}

void TfvdFormControleAcesso2002::PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) {
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(formCadastro);
    if (!cad) return TfvdFormCadGridListBase2002::PreparaFormCadastro(sender, formCadastro, modo);
    const int linha = gridDados->currentIndex().row();
    // Places the dataset on the selected user, because the form's PreencheCampos reads the current
    // record. An insertion has no record to load.
    if (modo != QLatin1Char('I') && linha >= 0) qyDados->MoveTo(linha);
    cad->SetOperacao(modo);
    cad->SetConexao(qyDados->Connection());
    cad->dsDadosCad = qyDados;
    // Comes last: PreparaTela reads the operation set above to decide on the password fields.
    cad->PreparaTela();
}

void TfvdFormControleAcesso2002::AtualizaGrid(QObject*, QWidget* formCadastro, int resultado) {
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(formCadastro);
    // The key is taken before AbreUsuarios, since reopening the list loses the current row. After
    // an insertion it is the new user's code, otherwise the selected user.
    const QString chave = cad && cad->Operacao() == QLatin1Char('I') ? cad->Codigo() : UsuarioAtual();
    // The list is left alone when the dialog was not confirmed and has no code. A form that holds
    // a code causes a reload even if the result is not mrOk.
    if (resultado != mrOk && !(cad && !cad->Codigo().isEmpty())) return;
    AbreUsuarios();
    // When the key is no longer listed, as after an exclusion, the first row is selected instead.
    if (!LocalizaLinha(QStringLiteral("cdUsuario"), chave) && qyDados->RecordCount() > 0) gridDados->selectRow(0);
    qyDadosAfterScroll();
}
