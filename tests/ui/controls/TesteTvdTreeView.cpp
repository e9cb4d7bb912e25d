// Tree views: nodes with ids, the "-T" access filter, page switching that may be refused,
// and the menu tree's group headings and shortened texts.
#include "../ApoioUI.h"

#include "ui/controls/TvdTreeView.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Each test gets a fresh tree and a page set under one window. A node's string has two parts, as
// in "tabOutro#6": the object name of the page it leads to, then the node's id. The window and the
// pages therefore need their object names before any node is added.
class TesteArvore : public TTesteUI {
protected:
    void SetUp() override {
        TTesteUI::SetUp();
        // This name is the first part of the denied keys used below: "fmrRelManejo-5-T" is the key
        // of the node with id 5 in this window.
        janela.setObjectName(QStringLiteral("fmrRelManejo"));
        arvore = new TvdTreeView(&janela);
        paginas = new QTabWidget(&janela);
        for (const char* nome : {"tabInicio", "tabFichaMatriz", "tabOutro"}) {
            auto* p = new QWidget;
            p->setObjectName(QString::fromLatin1(nome));
            paginas->addTab(p, QString::fromLatin1(nome));
        }
    }
    // One group without a string of its own, then ids 5 and 6 and an id that is no number. When
    // nothing is denied, vdTabSheets holds four lines, the first of them empty for the group.
    void MontaMenu() {
        QTreeWidgetItem* g = arvore->AdicionaItem(nullptr, QStringLiteral("Gerenciais"), 2, 2, QString());
        arvore->AdicionaItem(g, QStringLiteral("Ficha da Matriz"), 0, 0, QStringLiteral("tabFichaMatriz#5"));
        arvore->AdicionaItem(g, QStringLiteral("Outro"), 0, 0, QStringLiteral("tabOutro#6"));
        arvore->AdicionaItem(g, QStringLiteral("Sem id"), 0, 0, QStringLiteral("tabOutro#x"));
    }
    QWidget janela;
    TvdTreeView* arvore = nullptr;
    QTabWidget* paginas = nullptr;
};

TEST_F(TesteArvore, EscondeNosCujaChaveFoiNegada) {
    // The second case writes its key in other letter cases and still hides node 6. The third
    // repeats the first one's denial with the check switched off, so all four lines stay.
    struct Caso {
        bool checagem;
        QStringList negados;
        QStringList linhas;
    } casos[] = {
        {true, {QStringLiteral("fmrRelManejo-5-T")}, {QString(), QStringLiteral("tabOutro#6"), QStringLiteral("tabOutro#x")}},
        {true, {QStringLiteral("FMRRELMANEJO-6-t")}, {QString(), QStringLiteral("tabFichaMatriz#5"), QStringLiteral("tabOutro#x")}},
        {false, {QStringLiteral("fmrRelManejo-5-T")},
         {QString(), QStringLiteral("tabFichaMatriz#5"), QStringLiteral("tabOutro#6"), QStringLiteral("tabOutro#x")}},
    };
    for (const Caso& c : casos) {
        // The cases share one tree, so it is emptied first. The access settings must come before
        // MontaMenu, because the filter acts while nodes are being added.
        arvore->Limpa();
        vdAplicacao.SetCheckSeguranca(c.checagem);
        vdAplicacao.SetListaAutorizacaoUsuario(c.negados);
        MontaMenu();
        EXPECT_EQ(arvore->vdTabSheets(), c.linhas) << c.negados.join(',').toStdString();
        // A denied node must be missing from the widget as well as from the list, or the lines
        // would no longer match the nodes one to one.
        int nos = 0;
        for (QTreeWidgetItemIterator it(arvore); *it; ++it) ++nos;
        EXPECT_EQ(nos, c.linhas.size());
    }
}

TEST_F(TesteArvore, GrupoNegadoNaoRecebeFilhosEAChaveDoGrupoNaoTemId) {
    vdAplicacao.SetCheckSeguranca(true);
    // A group passes an empty string, so nothing stands between the two hyphens of its key.
    vdAplicacao.SetListaAutorizacaoUsuario({QStringLiteral("fmrRelManejo--T")});
    EXPECT_EQ(arvore->AdicionaItem(nullptr, QStringLiteral("Gerenciais"), 2, 2, QString()), nullptr);
    EXPECT_TRUE(arvore->vdTabSheets().isEmpty());
}

TEST_F(TesteArvore, IdDoNoSelecionado) {
    MontaMenu();
    EXPECT_EQ(arvore->vdItemID(), -1);  // nothing selected
    arvore->SelecionaItem(6);
    EXPECT_EQ(arvore->currentItem()->text(0), QStringLiteral("Outro"));
    EXPECT_EQ(arvore->vdItemID(), 6);
    arvore->setCurrentItem(arvore->topLevelItem(0));
    EXPECT_EQ(arvore->vdItemID(), -1);  // group node
    // The third child is "tabOutro#x". No selection, a group and an unreadable id all give -1, so
    // -1 can't tell them apart.
    arvore->setCurrentItem(arvore->topLevelItem(0)->child(2));
    EXPECT_EQ(arvore->vdItemID(), -1);  // id that is no integer
    arvore->SelecionaItem(-1);          // the non-integer line is skipped, not taken as -1
    EXPECT_EQ(arvore->currentItem()->text(0), QStringLiteral("Sem id"));
}

TEST_F(TesteArvore, FilhoTardioNaoDesalinhaAsLinhas) {
    QTreeWidgetItem* a = arvore->AdicionaItem(nullptr, QStringLiteral("A"), 2, 2, QString());
    arvore->AdicionaItem(nullptr, QStringLiteral("B"), 2, 2, QString());
    // A1 is added last but sits between A and B in the tree. The lines have to follow tree order
    // (A, A1, B), which puts its line at index 1; appended at index 2 it would be taken for B.
    arvore->AdicionaItem(a, QStringLiteral("A1"), 0, 0, QStringLiteral("tabOutro#9"));
    arvore->SelecionaItem(9);
    EXPECT_EQ(arvore->currentItem()->text(0), QStringLiteral("A1"));
    EXPECT_EQ(arvore->vdTabSheets().at(1), QStringLiteral("tabOutro#9"));
}

TEST_F(TesteArvore, TrocaDePaginaPodeSerRecusada) {
    MontaMenu();
    bool recusa = true;
    int consultas = 0;
    // The return value decides: true lets the page change, false refuses it. recusa is captured by
    // reference, so changing it later changes the answer.
    arvore->OnPaginaMudando = [&](QTabWidget* p, QWidget* nova) {
        ++consultas;
        EXPECT_EQ(p, paginas);
        EXPECT_EQ(nova->objectName(), QStringLiteral("tabOutro"));
        return !recusa;
    };
    arvore->SelecionaItem(6);
    EXPECT_EQ(consultas, 1);
    EXPECT_EQ(paginas->currentWidget()->objectName(), QStringLiteral("tabInicio"));
    EXPECT_EQ(arvore->vdItemID(), 6);  // the tree's selection moved all the same
    recusa = false;
    // Going to the group also leaves node 6, so the next SelecionaItem(6) is a real change of the
    // current node.
    arvore->setCurrentItem(arvore->topLevelItem(0));  // a group switches nothing
    EXPECT_EQ(consultas, 1);
    arvore->SelecionaItem(6);
    EXPECT_EQ(paginas->currentWidget()->objectName(), QStringLiteral("tabOutro"));
}

TEST_F(TesteArvore, MenuEscuroGrupoNaoDisparaDuploCliqueETextoLongoECortado) {
    auto* menu = new TvdTreeViewMenu(&janela);
    menu->setGeometry(0, 0, 160, 300);
    int duplos = 0;
    menu->OnDblClick = [&] { ++duplos; };
    QTreeWidgetItem* g = menu->AdicionaItem(nullptr, QStringLiteral("Gerenciais"), 2, 2, QString());
    menu->AdicionaItem(g, QStringLiteral("Ficha da Matriz com um nome longo"), 0, 0, QStringLiteral("tabFichaMatriz#5"));
    menu->Carregado();
    Mostra(&janela);
    Processa();
    // Row rectangles are read only after the window is shown and its events have run, when the
    // layout is in place.
    const QRect rGrupo = menu->visualItemRect(g);
    QTest::mouseDClick(menu->viewport(), Qt::LeftButton, {}, rGrupo.center());
    EXPECT_EQ(duplos, 0);
    EXPECT_NE(menu->currentItem(), g);
    const QRect rItem = menu->visualItemRect(g->child(0));
    QTest::mouseDClick(menu->viewport(), Qt::LeftButton, {}, QPoint(60, rItem.center().y()));
    EXPECT_EQ(duplos, 1);
    EXPECT_EQ(menu->vdItemID(), 5);

    const QFontMetrics fm(menu->font());
    // The text starts at 50 and must end before 150, so the shortened text, dots included, has to
    // measure under 100 pixels. Without its three dots it must be a beginning of the trimmed text.
    const QString curto = TvdTreeViewMenu::TextoEncurtado(QStringLiteral("  Ficha da Matriz com um nome longo "), fm, 50, 150);
    EXPECT_TRUE(curto.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(QStringLiteral("Ficha da Matriz com um nome longo").startsWith(curto.chopped(3)));
    EXPECT_LT(fm.horizontalAdvance(curto) + 50, 150);
    // With 350 pixels of room nothing is cut, and only the outer blanks go.
    EXPECT_EQ(TvdTreeViewMenu::TextoEncurtado(QStringLiteral(" Curto "), fm, 50, 400), QStringLiteral("Curto"));
    janela.hide();
}

}  // namespace
