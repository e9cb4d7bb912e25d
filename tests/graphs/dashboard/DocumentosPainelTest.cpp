// The dashboard's documents tree and favourites page as a logged-in user meets them on the herd
// fixture: previews landing in the recent group, saving within the limit, dragging to the saved
// group, renaming, deleting and reopening; the favourite links and the data-check light.
#include "graphs/dashboard/TfrmPainelMirel.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/util/SenhaUsuario.h"
#include "programs/mirel/EtapasMirel.h"
#include "reportengine/base/Broadcast.h"
#include "reportengine/base/HistoricoRelatorio.h"
#include "reports/centre/FavoritosRelManejo.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/vdComum.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSqlQuery>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Handling one event may post others, so several rounds are run to let a chain of them settle. It
// does not wait for anything that comes later.
void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Fixture that logs in through the real menu and works on the dashboard the menu creates, so the
// history, the favourites and the user's rights come from the database as in the program. Tests
// act through previa, seleciona, solta and renomeia, and then compare the tree with the stored
// rows, since either could be right while the other is wrong.
class DocumentosPainel : public ::testing::Test {
protected:
    // The order matters: connection, hooks and stored data must be ready before the login, because
    // confirming it is what brings up the dashboard with whatever it finds.
    void SetUp() override {
        salvo = vdAplicacao;
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetNomeSistema(QStringLiteral("VANDOREL Mirel"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        DefineFalhaLeituraAcessos(false);
        // Messages are recorded and answered with 1 instead of being shown, so no dialog waits for
        // a user.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        DefineHojePrograma([] { return QDate(2026, 3, 15); });
        DefineWebPainel({[] { return false; }, {}});
        // Must come before the login, which looks to the registered dashboard to fill the menu's
        // central panel.
        RegistraPainelMirel();
        // Stores the hash of the same password that is typed into the login form below; the two
        // texts must stay equal.
        GravaHashSenhaUsuario(r.Conexao(), QStringLiteral("0"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000));
        // The tests compare exact lists and counts, so rows already in the fixture's history,
        // favourites and period tables would break them.
        r.Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrPainelPeriodo"));
        r.Conexao().ExecutaComando(QStringLiteral("DELETE FROM EMRHISTORICORELATORIO"));
        r.Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrRelatorioFavoritos"));
        r.Conexao().ExecutaComando(QStringLiteral("UPDATE emrConfig SET flPainelVisivel = 'S'"));
        // Replaces the menu's closing action with one that does nothing, since TearDown closes the
        // menu inside the running test process.
        menu.OnEncerrar = [] {};
        menu.resize(1280, 800);
        menu.show();
        // The login form is looked up only after pending events have run.
        processa();
        auto* login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
        ASSERT_NE(login, nullptr);
        login->ebUsuario->setText(QStringLiteral("ADMINISTRADOR"));
        login->ebSenha->setText(QStringLiteral("Adm!n2024"));
        ASSERT_TRUE(login->SelecionaGranja(QStringLiteral("1")));
        login->btConfirmarClick();
        processa();
        // The dashboard hangs somewhere below the menu's central panel and belongs to it; the test
        // only borrows the pointer.
        p = menu.pnPainelCentral->findChild<TfrmPainelMirel*>();
        ASSERT_NE(p, nullptr);
    }
    // Previews are windows of their own, so closing the menu would leave them alive, and a later
    // test that scans the top-level windows would find them.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfvdFormPreview2002*>(w)) delete w;
        menu.close();
        // The message hook captures this fixture, and a report centre set by a test captures that
        // test's local variables, so none of them may outlive the test.
        DefineRespostaMensagens(nullptr);
        DefineHojePrograma(nullptr);
        DefinePainelMenu(nullptr);
        DefineCentralRelatoriosPainel({});
        DefineWebPainel({});
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
    }

    // A report previewed by the user: the preview keeps it in the history.
    void previa(const QString& nome) {
        // The single page holds the document's name as its text, so a reopened preview can be
        // matched to its document by content, not only by title.
        TDocumentoRelatorio d;
        d.titulo = nome;
        TPaginaRelatorio pg;
        TItemPagina i;
        i.texto = nome;
        i.ret = QRectF(10, 10, 50, 5);
        pg.itens << i;
        d.paginas << pg;
        TCacheReport cache;
        cache.Guarda(d);
        THistoricoRelatorio::SalvaRelatorio(r.Conexao(), cache, nome, 0);
        // The dashboard's tree picks up the new row while events are processed; without this the
        // node would not be there yet.
        processa();
    }
    // Texts in tree order, from top to bottom, so a comparison checks the order as well as the
    // content.
    static QStringList textos(QStandardItem* grupo) {
        QStringList l;
        for (int i = 0; i < grupo->rowCount(); ++i) l << grupo->child(i)->text();
        return l;
    }
    // Looks in the recent group first, then in the saved one, and gives null when neither has the
    // name. The node belongs to the tree, so fetch it again after a step that may rebuild or move
    // it.
    QStandardItem* documento(const QString& nome) {
        for (QStandardItem* g : {p->NoRecentes(), p->NoSalvos()})
            for (int i = 0; i < g->rowCount(); ++i)
                if (g->child(i)->text() == nome) return g->child(i);
        return nullptr;
    }
    // Needs a real node: a null from documento would be dereferenced here.
    void seleciona(QStandardItem* no) { p->tvHistRel->setCurrentIndex(no->index()); }
    // First column of the first row. Trimming removes the padding of fixed-width columns, and
    // "<nenhuma>" tells a missing row from an empty value.
    QString valor(const QString& sql) {
        QSqlQuery q = r.Conexao().Executa(sql);
        return q.next() ? q.value(0).toString().trimmed() : QStringLiteral("<nenhuma>");
    }
    // Finds the row by the code kept in the node, not by its name, because the callers have just
    // changed the name.
    QString nomeGravado(QStandardItem* no) {
        return valor(QStringLiteral("SELECT NMRELATORIO FROM EMRHISTORICORELATORIO WHERE CDHISTORICORELATORIO = %1")
                         .arg(no->data(TfrmPainelMirel::PapelCodigo).toInt()));
    }
    // Drags the selected node over `alvo` and drops it there, as the mouse would.
    bool solta(QStandardItem* alvo) {
        // Brings the target into view first; the rectangle of a node that is scrolled away lies
        // outside the viewport.
        p->tvHistRel->scrollTo(alvo->index());
        const QPoint ponto = p->tvHistRel->visualRect(alvo->index()).center();
        QMimeData dados;
        // Reads the selected node, so something must be selected before a drag.
        dados.setData(QStringLiteral("application/x-mirel-documento"), p->NoSelecionado()->text().toUtf8());
        // the drag enters the tree, moves over the target, then drops or leaves
        QDragEnterEvent entra(ponto, Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
        // Drag events go to the viewport, the widget in which a scroll area receives them, and the
        // position is in its coordinates.
        QApplication::sendEvent(p->tvHistRel->viewport(), &entra);
        QDragMoveEvent sobre(ponto, Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p->tvHistRel->viewport(), &sobre);
        // The answer to the move event decides. A refused target gets a leave and no drop, as in a
        // real drag, and the result is false. True means that the drop was delivered, so callers
        // still check where the document ended up.
        if (!sobre.isAccepted()) {
            QDragLeaveEvent sai;
            QApplication::sendEvent(p->tvHistRel->viewport(), &sai);
            return false;
        }
        QDropEvent soltura(QPointF(ponto), Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p->tvHistRel->viewport(), &soltura);
        processa();
        return true;
    }
    // Renames the selected document through the popup and the edit box.
    void renomeia(const QString& texto) {
        p->itemPopupRenomear->trigger();
        processa();
        // Item views create their editors as children of the viewport, so the box is found there
        // once the action has opened it.
        auto* editor = p->tvHistRel->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(texto);
        // Return is what confirms the text; the processing after it lets the editor close and the
        // new name reach node and row.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        processa();
    }

    TvdAplicacao salvo;
    TAmbienteTeste amb;
    // Built on amb and declared before the menu, so the menu is destroyed first, while the
    // database connection still exists.
    TRebanhoTeste r{amb};
    QStringList mensagens;
    TfmrMenu menu;
    TfrmPainelMirel* p = nullptr;
};

// Fills the recent group past its limit of five through real previews, then changes a row directly
// to check that the list is filtered by user.
TEST_F(DocumentosPainel, SeisPreviasDeixamCincoRecentesAMaisNovaPrimeiro) {
    EXPECT_EQ(p->NoRecentes()->text(), "Documentos Recentes (últimos 5)");
    EXPECT_EQ(p->NoSalvos()->text(), "Documentos Salvos (últimos 5)");
    EXPECT_EQ(p->NoRecentes()->rowCount(), 0);
    for (int i = 1; i <= 5; ++i) previa(QStringLiteral("Relatório %1").arg(i));
    EXPECT_EQ(textos(p->NoRecentes()), (QStringList{"Relatório 5", "Relatório 4", "Relatório 3", "Relatório 2", "Relatório 1"}));
    // the sixth: the history drops the oldest (1125) and keeps the new one (1124)
    previa(QStringLiteral("Relatório 6"));
    // "Relatório 1" is the one dropped, and the order stays newest first.
    EXPECT_EQ(textos(p->NoRecentes()), (QStringList{"Relatório 6", "Relatório 5", "Relatório 4", "Relatório 3", "Relatório 2"}));
    EXPECT_EQ(p->NoSalvos()->rowCount(), 0);
    // A group whose children vanished from view could not be opened again by the user, so it must
    // stay expanded after reloads.
    EXPECT_TRUE(p->tvHistRel->isExpanded(p->NoRecentes()->index()));
    // the user cannot collapse a group
    EXPECT_FALSE(p->tvHistRel->itemsExpandable());
    // a document of another user stays out
    r.Conexao().ExecutaComando(QStringLiteral("UPDATE EMRHISTORICORELATORIO SET CDUSUARIO = 77 WHERE NMRELATORIO = 'Relatório 2'"));
    // The row was changed straight in the database, so nothing told the dashboard; it has to be
    // emptied and loaded by hand. Four documents remain, and the gap is not filled.
    p->LimpaDocumentos();
    p->CarregaDocumentos();
    EXPECT_EQ(textos(p->NoRecentes()), (QStringList{"Relatório 6", "Relatório 5", "Relatório 4", "Relatório 3"}));
}

// Saves five documents one by one, so the saved group is exactly full when the sixth is tried.
TEST_F(DocumentosPainel, SalvarOSextoRecusaComAMensagemEOSalvoNaoVoltaAoGrupo) {
    for (int i = 1; i <= 5; ++i) {
        previa(QStringLiteral("Salvo %1").arg(i));
        seleciona(documento(QStringLiteral("Salvo %1").arg(i)));
        // The call reports whether a popup may open for the selection and, on the way, sets which
        // of its items are enabled. The checks on the save item are valid only after it.
        ASSERT_TRUE(p->ppTvHistRelPopup());
        EXPECT_TRUE(p->itemPopupDocumentosSalvos->isEnabled());
        // Saved here by the button, and further down by the popup item, so both ways are
        // exercised.
        p->btSalvarHist->Click();
    }
    EXPECT_EQ(textos(p->NoSalvos()), (QStringList{"Salvo 5", "Salvo 4", "Salvo 3", "Salvo 2", "Salvo 1"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM EMRHISTORICORELATORIO WHERE FLPERMANENTE = 'S'"), "5");
    previa(QStringLiteral("Sexto"));
    seleciona(documento(QStringLiteral("Sexto")));
    mensagens.clear();
    // The refusal must leave everything as it was: the document stays in the recent group and its
    // row keeps N.
    p->itemPopupDocumentosSalvos->trigger();
    EXPECT_EQ(mensagens, QStringList{"O limite máximo de documentos salvos é 5. Exclua um documento salvo e tente novamente."});
    EXPECT_EQ(textos(p->NoRecentes()), QStringList{"Sexto"});
    EXPECT_EQ(valor("SELECT FLPERMANENTE FROM EMRHISTORICORELATORIO WHERE NMRELATORIO = 'Sexto'"), "N");
    // a saved document: "Salvar" disabled, no drop on its own group
    seleciona(documento(QStringLiteral("Salvo 3")));
    ASSERT_TRUE(p->ppTvHistRelPopup());
    EXPECT_FALSE(p->itemPopupDocumentosSalvos->isEnabled());
    // The drag carries "Salvo 3", the selected node. A document that is already saved is refused
    // on the group node and on another saved document alike, so the order cannot be changed by
    // dragging.
    EXPECT_FALSE(solta(p->NoSalvos()));
    EXPECT_FALSE(solta(documento(QStringLiteral("Salvo 1"))));
    EXPECT_EQ(textos(p->NoSalvos()), (QStringList{"Salvo 5", "Salvo 4", "Salvo 3", "Salvo 2", "Salvo 1"}));
    // no popup on a group node nor without a selection
    seleciona(p->NoRecentes());
    EXPECT_FALSE(p->ppTvHistRelPopup());
    // An empty index clears the current node, the state of a tree where nothing was clicked.
    p->tvHistRel->setCurrentIndex({});
    EXPECT_FALSE(p->ppTvHistRelPopup());
}

// A saved document serves as a target on behalf of its group: the drop saves the dragged one, and
// the place where it falls has no effect on the order.
TEST_F(DocumentosPainel, SoltarUmRecenteSobreUmSalvoLevaAoTopoDosSalvos) {
    previa(QStringLiteral("Primeiro"));
    previa(QStringLiteral("Segundo"));
    previa(QStringLiteral("Terceiro"));
    seleciona(documento(QStringLiteral("Primeiro")));
    p->itemPopupDocumentosSalvos->trigger();
    seleciona(documento(QStringLiteral("Segundo")));
    // a recent document is no target
    EXPECT_FALSE(solta(documento(QStringLiteral("Terceiro"))));
    // "Segundo" lands above "Primeiro" although it was dropped on it: the newest saved always goes
    // to the top.
    ASSERT_TRUE(solta(documento(QStringLiteral("Primeiro"))));
    EXPECT_EQ(textos(p->NoSalvos()), (QStringList{"Segundo", "Primeiro"}));
    EXPECT_EQ(textos(p->NoRecentes()), QStringList{"Terceiro"});
    // The node carries its group as data besides its place in the tree, and a move has to update
    // both, or later checks on the node would still treat it as recent.
    EXPECT_EQ(documento(QStringLiteral("Segundo"))->data(TfrmPainelMirel::PapelGrupo).toInt(), TfrmPainelMirel::GrupoSalvos);
    EXPECT_EQ(valor("SELECT FLPERMANENTE FROM EMRHISTORICORELATORIO WHERE NMRELATORIO = 'Segundo'"), "S");
    // the group node itself takes a drop too
    seleciona(documento(QStringLiteral("Terceiro")));
    ASSERT_TRUE(solta(p->NoSalvos()));
    EXPECT_EQ(textos(p->NoSalvos()), (QStringList{"Terceiro", "Segundo", "Primeiro"}));
}

// One document is renamed and survives, the other is reopened and deleted, so each step can be
// told from the other by name.
TEST_F(DocumentosPainel, RenomearExcluirEReabrir) {
    previa(QStringLiteral("Fichas"));
    previa(QStringLiteral("Estoque"));
    // Kept across the renames: these change the text of the same node and do not rebuild the tree.
    QStandardItem* fichas = documento(QStringLiteral("Fichas"));
    seleciona(fichas);
    mensagens.clear();
    // Spaces alone count as blank. Node and row must both keep the old name.
    renomeia(QStringLiteral("   "));
    EXPECT_EQ(mensagens, QStringList{"O novo nome do documento não pode ser em branco."});
    EXPECT_EQ(fichas->text(), "Fichas");
    EXPECT_EQ(nomeGravado(fichas), "Fichas");
    const QString sessenta = QString(60, QLatin1Char('x'));
    renomeia(sessenta);
    // Of the 60 characters typed, the first 50 are kept, and the node shows the same cut text as
    // the row instead of the longer one.
    EXPECT_EQ(fichas->text(), sessenta.left(50));
    EXPECT_EQ(nomeGravado(fichas), sessenta.left(50));
    // a group node is not renamed
    seleciona(p->NoSalvos());
    // Triggers the action directly, past the popup that would not open on a group, so the action
    // itself has to refuse.
    p->itemPopupRenomear->trigger();
    processa();
    EXPECT_EQ(p->tvHistRel->viewport()->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(p->NoSalvos()->text(), "Documentos Salvos (últimos 5)");

    // reopening shows the archived pages
    seleciona(documento(QStringLiteral("Estoque")));
    p->itemPopupVisualizar1->trigger();
    processa();
    TfvdFormPreview2002* previa = nullptr;
    // The reopened preview has no parent to search from, so it is found among the visible
    // top-level windows. None was open before, as previa stores a document without showing it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TfvdFormPreview2002*>(w); f && f->isVisible()) previa = f;
    ASSERT_NE(previa, nullptr);
    EXPECT_EQ(previa->Documento().titulo, "Estoque");
    // An assert, because the next line indexes the first page.
    ASSERT_EQ(previa->Documento().paginas.size(), 1);
    EXPECT_EQ(previa->Documento().paginas[0].itens[0].texto, "Estoque");
    // The window is removed at once, so it does not stay open over the deletion that follows.
    delete previa;

    // deleting: no question, row and node gone, the recent group selected
    seleciona(documento(QStringLiteral("Estoque")));
    mensagens.clear();
    p->btExcluirHist->Click();
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(documento(QStringLiteral("Estoque")), nullptr);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM EMRHISTORICORELATORIO WHERE NMRELATORIO = 'Estoque'"), "0");
    // The selection moves to the group node, so a second delete in a row has no document to act
    // on.
    EXPECT_EQ(p->NoSelecionado(), p->NoRecentes());
    // with a group selected nothing is deleted
    p->itemPopupLixeira->trigger();
    // The renamed document is still there: the delete action ignored the group node.
    EXPECT_EQ(p->NoRecentes()->rowCount(), 1);
}

// ---- favourites and data checks

class FavoritosPainel : public DocumentosPainel {
protected:
    // Stores a favourite for farm 1 and the user who logged in, the pair chosen in SetUp. It only
    // writes the row; the page shows it on its next load.
    void favorito(int item, const QString& nome, int botao, int arvore) {
        ASSERT_TRUE(MarcaFavoritoRelManejo(r.Conexao(), 1, vdAplicacao.GetcdUsuario().toInt(), {item, nome, botao, arvore}));
    }
};

// The page has six fixed places, filled from the top in order of name. The unused ones must be
// empty, without icon and without the hand cursor, so they do not look like links.
TEST_F(FavoritosPainel, DoisFavoritosMostramDuasLigacoesEQuatroVazias) {
    favorito(71, QStringLiteral("Lista de Tarefas"), 7, 0);
    favorito(2, QStringLiteral("Matrizes Vazias"), 0, 1);
    QList<std::tuple<int, int, int, QDate, QDate>> abertos;
    TCentralRelatoriosPainel central;
    // Stands in for the report centre and records what it is asked to open, which lets the test
    // check the arguments without running a report.
    central.abreFavorito = [&](int item, int botao, int arvore, const QDate& i, const QDate& f) { abertos << std::make_tuple(item, botao, arvore, i, f); };
    DefineCentralRelatoriosPainel(central);
    p->btFavoritos->Click();
    processa();
    EXPECT_EQ(p->PageControl1->currentWidget(), p->tabFavoritos);
    EXPECT_EQ(p->BotaoAtual(), p->btFavoritos);
    EXPECT_FALSE(p->Calculando());
    QStringList texto;
    QList<bool> icones;
    for (int i = 0; i < 6; ++i) {
        texto << p->lbRelatorio[size_t(i)]->text();
        // isVisible is usable here because the menu, and with it the page, is really on screen.
        icones << p->imgRel[size_t(i)]->isVisible();
    }
    EXPECT_EQ(texto, (QStringList{"Lista de Tarefas", "Matrizes Vazias", "", "", "", ""}));
    EXPECT_EQ(icones, (QList<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(p->lbRelatorio[0]->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(p->lbRelatorio[2]->cursor().shape(), Qt::ArrowCursor);

    // a click opens the favourite for the period's start and today; an empty label opens nothing
    for (int i : {1, 3}) {
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(p->lbRelatorio[size_t(i)], &solta);
    }
    // Two places were clicked, index 1 with a favourite and index 3 without, so a single call
    // proves that the empty one did nothing.
    ASSERT_EQ(abertos.size(), 1);
    // The second favourite was stored as item 2, button 0, tree 1, and these come back unchanged.
    // The dates are 12 February, 31 days before the fixed day, and 15 March 2026 itself.
    EXPECT_EQ(abertos[0], std::make_tuple(2, 0, 1, QDate(2026, 2, 12), QDate(2026, 3, 15)));

    // a favourite toggled in the report centre (1126) reloads the list, by name
    const auto lista = [&] {
        QStringList l;
        for (int i = 0; i < 6; ++i) l << (p->imgRel[size_t(i)]->isVisible() ? QStringLiteral("* ") : QString()) + p->lbRelatorio[size_t(i)]->text();
        return l;
    };
    favorito(25, QStringLiteral("Mapa da Maternidade"), 1, 4);
    // Writing the row does not tell the page anything; the broadcast makes it load the list again.
    // The new name falls between the other two, so the order by name is checked as well.
    Broadcast().Envia(kMsgFavoritosAlterados);
    processa();
    EXPECT_EQ(lista(), (QStringList{"* Lista de Tarefas", "* Mapa da Maternidade", "* Matrizes Vazias", "", "", ""}));
    DesmarcaFavoritoRelManejo(r.Conexao(), 1, vdAplicacao.GetcdUsuario().toInt(), 71);
    Broadcast().Envia(kMsgFavoritosAlterados);
    processa();
    EXPECT_EQ(lista(), (QStringList{"* Mapa da Maternidade", "* Matrizes Vazias", "", "", "", ""}));
}

// Checks a favourite whose row still exists but whose report the centre no longer offers: it is
// listed under its stored name, and only the click finds out.
TEST_F(FavoritosPainel, FavoritoQueOUsuarioNaoPodeMaisAbrirNaoAbreNada) {
    // the program's own links into the report centre
    DefineCentralRelatoriosPainelMirel();
    favorito(999, QStringLiteral("Relatório retirado"), 0, 3);
    p->btFavoritos->Click();
    processa();
    ASSERT_EQ(p->lbRelatorio[0]->text(), "Relatório retirado");
    mensagens.clear();
    // The handler takes the place's index, counted from 0, so 0 is the first label.
    p->lbRelatorio1Click(0);
    processa();
    EXPECT_EQ(mensagens, QStringList{"Este relatório favorito não está mais disponível."});
    // No preview may exist at all, not even a hidden one, so visibility is not asked.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TfvdFormPreview2002*>(w), nullptr);
}

// Drives the light through three states, each after a click on the favourites button, which runs
// the checks again: consistent with no animals, inconsistent with an overdue gilt, and consistent
// once she is covered.
TEST_F(FavoritosPainel, MarraPassadaDaIdadeAcendeAsInconsistenciasAteSerCoberta) {
    // only the gilt check on, the fixture's animals gone
    r.Conexao().ExecutaComando(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'V'"));
    r.Conexao().ExecutaComando(QStringLiteral("UPDATE emrReprodutor SET flSituacao = 'V'"));
    // The row for this farm is replaced, so exactly one set of switches applies: gilts S with an
    // age limit of 240, all others N.
    r.Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrChecagensGranja WHERE cdEmpresa = 1"));
    r.Conexao().ExecutaComando(QStringLiteral(
        "INSERT INTO emrChecagensGranja (cdChecagensGranja, cdEmpresa, flMarras, flVazias, flGestantes, flLactantes, flDescartadas, "
        "flDescartados, flReprodutoresParados, flSaidaLotes, flEstoqueIngrediente, flEstoqueRacao, flEstoqueVacina, flEstoqueMaterial, "
        "IdadeMarra) VALUES (71, 1, 'S', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 240)"));
    p->btFavoritos->Click();
    processa();
    EXPECT_TRUE(p->lbConsistente->isVisible());
    EXPECT_FALSE(p->lbInconsistente->isVisible());
    EXPECT_FALSE(p->lbRelatorioInconsistencia->isVisible());

    // The animal's dates hang on the machine's clock, not on the day fixed in SetUp, so the ages
    // hold whenever the test runs.
    const QDate hoje = QDate::currentDate();
    const int marra = r.InsereMatriz(QStringLiteral("L77"), hoje.addDays(-60));
    // Born 300 days ago, she is 60 days past the limit of 240.
    r.Conexao().ExecutaComando(QStringLiteral("UPDATE emrMatriz SET dtNascimento = '%1' WHERE cdMatriz = %2")
                                   .arg(hoje.addDays(-300).toString(Qt::ISODate))
                                   .arg(marra));
    p->btFavoritos->Click();
    processa();
    EXPECT_FALSE(p->lbConsistente->isVisible());
    EXPECT_TRUE(p->lbInconsistente->isVisible());
    EXPECT_EQ(p->lbInconsistente->text(), "INCONSISTÊNCIAS");
    EXPECT_TRUE(p->lbRelatorioInconsistencia->isVisible());
    EXPECT_TRUE(p->imgRelIncosistente->isVisible());
    EXPECT_EQ(p->lbRelatorioInconsistencia->text(), "Relatório de Inconsistências");

    // the link has the report printed
    int impressos = 0;
    TCentralRelatoriosPainel central;
    central.imprimeInconsistencias = [&] { ++impressos; };
    DefineCentralRelatoriosPainel(central);
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(p->lbRelatorioInconsistencia, &solta);
    // The icon's handler is called directly, after the click on the label, so the count of 2 shows
    // that both lead to the report.
    p->imgRelIncosistente->OnClick();
    EXPECT_EQ(impressos, 2);

    // covered: a sow of one cycle
    r.InsereCobertura(marra, 1, hoje.addDays(-1));
    // The cycle count is set along with the service, so she no longer counts as a gilt. Her age is
    // still 300 days: the light goes out because of her state, not her date of birth.
    r.Conexao().ExecutaComando(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1 WHERE cdMatriz = %1").arg(marra));
    p->btFavoritos->Click();
    processa();
    EXPECT_TRUE(p->lbConsistente->isVisible());
    EXPECT_EQ(p->lbConsistente->text(), "CONSISTENTE");
    EXPECT_FALSE(p->lbInconsistente->isVisible());
    EXPECT_FALSE(p->lbRelatorioInconsistencia->isVisible());
    EXPECT_FALSE(p->imgRelIncosistente->isVisible());
}

}  // namespace
