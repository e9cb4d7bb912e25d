// Buttons: panel-bar layout and access, opening forms by name, jet and page buttons.
#include "ApoioUI.h"
#include "core/app/RegistroFormularios.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdJetButton.h"
#include "ui/controls/TvdMenuItem.h"
#include "ui/controls/TvdPageBtn.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/TvdSpeedButton.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"
#include "ui/util/FormPrincipal.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTimer>

// Dialog that the button tests open through its registered class name. It adds nothing to its base
// except a count of constructions, which tells a test whether a click really built a new instance.
class TfrmTesteDialogo : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfrmTesteDialogo(QWidget* pai = nullptr) : TfvdFormConfirmarCancelarBase2002(pai) { ++criados; }
    // Static, so it outlives the instances and carries over between tests; a test that reads it
    // sets it to 0 first.
    static inline int criados = 0;
};
MIREL_REGISTRA_FORM(TfrmTesteDialogo);

class TfrmTesteMDI : public TfvdFormBase2002 {
    Q_OBJECT
public:
    explicit TfrmTesteMDI(QWidget* pai = nullptr) : TfvdFormBase2002(pai) {
        // The style decides how a button opens the form: this one ends up in a subwindow of the
        // main window's QMdiArea, while the dialog above runs modally.
        SetFormStyle(fsMDIChild);
        ++criados;
    }
    static inline int criados = 0;
};
MIREL_REGISTRA_FORM(TfrmTesteMDI);

namespace {

class TBotoesTeste : public TTesteUI {
protected:
    // The mapping lists and the main form are application-wide. A mapping left behind would
    // redirect form names in the next test, so they are cleared before the base teardown.
    void TearDown() override {
        vdAplicacao.ListaMapeamentoOriginal.clear();
        vdAplicacao.ListaMapeamentoNovo.clear();
        DefineFormPrincipal(nullptr);
        TTesteUI::TearDown();
    }
    // Turns the security check on and loads the list of items. Listing an item takes access away:
    // with "fmrMenu-6-P" in it, the button tagged 6 on fmrMenu is hidden.
    void Nega(const QStringList& itens) {
        vdAplicacao.SetCheckSeguranca(true);
        vdAplicacao.SetListaAutorizacaoUsuario(itens);
    }
};

// One bar layout: the bar's width and settings, the button widths from left to right, and the
// expected left edge per button. larguras and esquerdas must have the same length, since the test
// indexes esquerdas by button.
struct TCasoBarra {
    int largura;
    QList<int> larguras;
    int margem;
    bool automatico;
    int espaco;
    QList<int> esquerdas;
};

void PrintTo(const TCasoBarra& c, std::ostream* os) {
    *os << "barra de " << c.largura << " px com " << c.larguras.size() << " botões";
}

class TBarraTeste : public TBotoesTeste, public ::testing::WithParamInterface<TCasoBarra> {};

TEST_P(TBarraTeste, PosicoesDosBotoes) {
    const TCasoBarra& c = GetParam();
    QWidget form;
    form.setObjectName("fmrTeste");
    auto* barra = new TvdPanelBar(&form);
    barra->setGeometry(0, 0, c.largura, 40);
    barra->vdMargin = c.margem;
    barra->vdAutoSpacing = c.automatico;
    barra->vdSpacing = c.espaco;
    QList<TvdBitBtn*> botoes;
    for (int w : c.larguras) {
        auto* b = new TvdBitBtn(barra);
        // Starts at y 7, away from the 1 expected later, so the vertical check proves that the bar
        // moved the button.
        b->setGeometry(0, 7, w, 30);
        botoes << b;
    }
    barra->OrganizaBotoes();
    for (int i = 0; i < botoes.size(); ++i) EXPECT_EQ(botoes[i]->x(), c.esquerdas[i]) << "botão " << i;
    if (!c.automatico)
        for (auto* b : botoes) EXPECT_EQ(b->y(), 1);
    EXPECT_EQ(barra->Color(), CorTColor(0x00F0EBE8));
}

// With automatic spacing the ends are pinned. First case: left 1 + 10 = 11, right 600 - 100 - 1 -
// 10 = 489, middle 11 + 100 + (600 - 280 - 20) / 2 = 261. A lone button is centred, (600 - 100) /
// 2 = 250. With fixed spacing the margin does not count: 1, then 1 + 100 + 5 = 106, then 106 + 80
// + 5 = 191.
INSTANTIATE_TEST_SUITE_P(Layout, TBarraTeste,
                         ::testing::Values(TCasoBarra{600, {100, 80, 100}, 10, true, 0, {11, 261, 489}},
                                           TCasoBarra{600, {100}, 10, true, 0, {250}},
                                           TCasoBarra{500, {95, 95}, 40, true, 0, {41, 364}},
                                           TCasoBarra{600, {100, 80, 100}, 10, false, 5, {1, 106, 191}}),
                         [](const ::testing::TestParamInfo<TCasoBarra>& i) { return "caso" + std::to_string(i.index); });

TEST_F(TBotoesTeste, BarraEscondeBotoesNegados) {
    Nega({"fmrMenu-6-P"});
    QWidget form;
    form.setObjectName("fmrMenu");
    auto* barra = new TvdPanelBar(&form);
    barra->setGeometry(0, 0, 600, 40);
    QList<TvdBitBtn*> botoes;
    for (int tag : {5, 6, 7}) {
        auto* b = new TvdBitBtn(barra);
        b->SetTag(tag);
        b->resize(100, 30);
        botoes << b;
    }
    barra->OrganizaBotoes();
    // isHidden is used because the form is not shown: isVisible would be false for all three
    // buttons.
    EXPECT_FALSE(botoes[0]->isHidden());
    EXPECT_TRUE(botoes[1]->isHidden());
    EXPECT_FALSE(botoes[2]->isHidden());
    // The two visible buttons take the ends.
    EXPECT_EQ(botoes[0]->x(), 1);
    EXPECT_EQ(botoes[2]->x(), 600 - 100 - 1);
}

// A window shrunk to fit the screen after it showed: its bar spreads the buttons again, the
// last one still whole at the right end.
TEST_F(TBotoesTeste, BarraRedistribuiBotoesAoMudarDeLargura) {
    QWidget form;
    form.setObjectName("fmrTeste");
    auto* barra = new TvdPanelBar(&form);
    barra->setGeometry(0, 0, 1100, 40);
    QList<TvdBitBtn*> botoes;
    for (int w : {100, 100, 150}) {
        auto* b = new TvdBitBtn(barra);
        b->resize(w, 30);
        botoes << b;
    }
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(botoes[2]->x(), 1100 - 150 - 1);
    // No call to OrganizaBotoes here: the resize alone has to trigger the new layout.
    barra->resize(1024, 40);
    EXPECT_EQ(botoes[0]->x(), 1);
    EXPECT_EQ(botoes[2]->x(), 1024 - 150 - 1);
    // The gap is half of what the 350 pixels of buttons leave free, 674 / 2 = 337, so the middle
    // button lands at 438.
    EXPECT_EQ(botoes[1]->x(), 1 + 100 + (1024 - 350) / 2);
}

// A page button reported as focused does not become the selection and raises no change event; the
// plain button does both, which is why the count ends at 1.
TEST_F(TBotoesTeste, BarraSoSelecionaTvdBitBtnExato) {
    QWidget form;
    auto* barra = new TvdPanelBar(&form);
    auto* normal = new TvdBitBtn(barra);
    auto* pagina = new TvdPageBtn(barra);
    int mudancas = 0;
    barra->vdOnChange = [&] { ++mudancas; };
    barra->BotaoRecebeuFoco(pagina);
    EXPECT_EQ(barra->GetSelecionado(), nullptr);
    barra->BotaoRecebeuFoco(normal);
    EXPECT_EQ(barra->GetSelecionado(), normal);
    EXPECT_EQ(mudancas, 1);
}

TEST_F(TBotoesTeste, BotaoComFormularioNegadoFicaEscondido) {
    QWidget form;
    auto* b = new TvdBitBtn(&form);
    // The denial has to be in place before the name is set, because SetvdFormName is what applies
    // it to the button.
    Nega({"fmrCadSalaIAE-B"});
    b->SetvdFormName("fmrCadSalaIAE");
    EXPECT_TRUE(b->isHidden());
    auto* b2 = new TvdBitBtn(&form);
    vdAplicacao.SetCheckSeguranca(false);
    b2->SetvdFormName("fmrCadSalaIAE");
    EXPECT_FALSE(b2->isHidden());
}

TEST_F(TBotoesTeste, ClasseNaoRegistrada) {
    TvdBitBtn b;
    // The lookup puts a T before the form name, so the message speaks of TfrmNaoExiste. A failed
    // lookup ends in one recorded message and the click returns.
    b.SetvdFormName("frmNaoExiste");
    b.click();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].texto, "Classe de Fomulário (TfrmNaoExiste) não registrada!");
}

TEST_F(TBotoesTeste, DialogoAbreModalEEhLiberado) {
    TfrmTesteDialogo::criados = 0;
    TvdBitBtn b;
    b.SetvdFormName("frmTesteDialogo");
    QStringList eventos;
    QPointer<QWidget> aberto;
    int resultado = -1;
    b.vdEventos.vdOnAfterCreateForm = [&](QObject* s, QWidget* f) {
        EXPECT_EQ(s, &b);
        eventos << "criou";
        aberto = f;
    };
    b.vdEventos.vdOnBeforeShowForm = [&](QObject*, QWidget* f) {
        eventos << "vai mostrar";
        // click() does not return until the modal dialog closes, so the closing is queued before
        // the dialog shows and runs inside its event loop; without it the test would hang.
        QTimer::singleShot(0, f, [f] { static_cast<QDialog*>(f)->done(mrOk); });
    };
    b.vdEventos.vdOnAfterCloseForm = [&](QObject*, QWidget*, int r) {
        eventos << "fechou";
        resultado = r;
    };
    b.click();
    EXPECT_EQ(eventos, QStringList({"criou", "vai mostrar", "fechou"}));
    EXPECT_EQ(resultado, mrOk);
    EXPECT_EQ(TfrmTesteDialogo::criados, 1);
    EXPECT_TRUE(aberto.isNull());  // freed after closing
}

TEST_F(TBotoesTeste, NomePassaPeloFormCustom) {
    vdAplicacao.ListaMapeamentoOriginal = {"frmPadrao"};
    vdAplicacao.ListaMapeamentoNovo = {"frmTesteDialogo"};
    TvdSpeedButton b;
    b.vdFormName = "frmPadrao";
    b.vdEventos.vdOnBeforeShowForm = [](QObject*, QWidget* f) {
        QTimer::singleShot(0, f, [f] { static_cast<QDialog*>(f)->done(mrCancel); });
    };
    int resultado = -1;
    b.vdEventos.vdOnAfterCloseForm = [&](QObject*, QWidget*, int r) { resultado = r; };
    b.click();
    // The click writes the mapped name back into the button's own property.
    EXPECT_EQ(b.vdFormName, "frmTesteDialogo");
    EXPECT_EQ(resultado, mrCancel);
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(TBotoesTeste, FilhoMDIVemParaFrente) {
    QMainWindow principal;
    auto* mdi = new QMdiArea;
    principal.setCentralWidget(mdi);
    DefineFormPrincipal(&principal);
    TfrmTesteMDI::criados = 0;
    TvdBitBtn b;
    b.SetvdFormName("frmTesteMDI");
    b.click();
    // The second click finds the open child and brings it forward in place of building another, so
    // the count stays at 1.
    b.click();
    EXPECT_EQ(TfrmTesteMDI::criados, 1);
    ASSERT_EQ(mdi->subWindowList().size(), 1);
    EXPECT_STREQ(mdi->subWindowList()[0]->widget()->metaObject()->className(), "TfrmTesteMDI");
    // opened again: a maximised window stays maximised, a minimised one comes back
    QMdiSubWindow* sub = mdi->subWindowList()[0];
    sub->showMaximized();
    b.click();
    EXPECT_TRUE(sub->isMaximized());
    sub->showMinimized();
    b.click();
    EXPECT_FALSE(sub->isMinimized());
}

TEST_F(TBotoesTeste, ItemDeMenu) {
    QMainWindow principal;
    principal.setCentralWidget(new QMdiArea);
    DefineFormPrincipal(&principal);
    TfrmTesteMDI::criados = 0;
    QMenu menu;
    auto* item = new TvdMenuItem("Salas", &menu);
    item->SetvdFormName("frmTesteMDI");
    auto* grupo = new TvdMenuItem("Grupo", &menu);
    // The group gets a valid form name too, to show that having a submenu wins over it.
    grupo->SetvdFormName("frmTesteMDI");
    auto* sub = new QMenu(&menu);
    auto* negado = new TvdMenuItem("Negado", sub);
    negado->SetvdFormName("frmNegado");
    sub->addAction(negado);
    grupo->setMenu(sub);
    auto* semNome = new TvdMenuItem("Sem nome", &menu);
    menu.addActions({item, grupo, semNome});
    int cliques = 0;
    grupo->OnClick = [&] { ++cliques; };

    grupo->trigger();  // has sub-items: only its click handler
    EXPECT_EQ(cliques, 1);
    EXPECT_EQ(TfrmTesteMDI::criados, 0);
    item->trigger();
    EXPECT_EQ(TfrmTesteMDI::criados, 1);

    // The bare "-M" matches semNome, which has no form name to put before the suffix.
    Nega({"frmNegado-M", "-M"});
    // Both start hidden, so the result shows that AplicaAcessoMenu sets visibility itself: it
    // turns item back on and, inside the submenu, leaves negado off.
    negado->setVisible(false);
    item->setVisible(false);
    AplicaAcessoMenu(&menu);
    EXPECT_TRUE(item->isVisible());  // allowed items become visible
    EXPECT_FALSE(negado->isVisible());
    EXPECT_FALSE(semNome->isVisible());
}

TEST_F(TBotoesTeste, JetButtonReageSoAosPixelsOpacos) {
    QPixmap img(20, 20);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.fillRect(5, 5, 10, 10, Qt::black);
    }
    TvdJetButton j;
    j.SetBitmapUp(img);
    EXPECT_EQ(j.size(), QSize(20, 20));
    int cliques = 0;
    j.OnClick = [&] { ++cliques; };
    // (1, 1) lies in the white border, which counts as see-through; the black square covers 5 to
    // 14 in both directions, so (10, 10) hits it.
    QTest::mouseClick(&j, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(cliques, 0);
    QTest::mouseClick(&j, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(cliques, 1);
    j.vdActionOverBitmap = false;
    QTest::mouseClick(&j, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(cliques, 2);
    j.SetEnabled(false);
    QTest::mouseClick(&j, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(cliques, 2);
}

TEST_F(TBotoesTeste, JetButtonSoComImagemDeHoverTomaOTamanhoDela) {
    QPixmap img(33, 17);
    img.fill(Qt::red);
    TvdJetButton j;
    j.SetBitmapOver(img);
    EXPECT_EQ(j.size(), QSize(33, 17));
}

TEST_F(TBotoesTeste, PageBtnEsticaOMeioDaImagem) {
    // A 60-pixel image with a distinct colour per column, drawn 100 pixels wide.
    QImage origem(60, 4, QImage::Format_RGB32);
    // Red holds the source column times 4, so a drawn pixel tells which column it came from; the
    // largest, 59 * 4 = 236, still fits a byte.
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 4; ++y) origem.setPixel(x, y, qRgb(x * 4, 0, 0));
    QImage destino(100, 4, QImage::Format_RGB32);
    destino.fill(Qt::black);
    {
        QPainter p(&destino);
        TvdPageBtn::DesenhaTresFatias(p, QPixmap::fromImage(origem), destino.rect());
    }
    for (int x : {0, 15}) EXPECT_EQ(qRed(destino.pixel(x, 1)), x * 4);
    // The right 16 columns keep their width, like the left 16, and shift by 100 - 60 = 40: column
    // 84 shows source column 44.
    for (int x : {84, 99}) EXPECT_EQ(qRed(destino.pixel(x, 1)), (x - 40) * 4);
    // The 28 middle columns (16..43) cover 68 pixels (16..83).
    EXPECT_EQ(qRed(destino.pixel(16, 1)), 16 * 4);
    EXPECT_EQ(qRed(destino.pixel(83, 1)), 43 * 4);
    // For x 50: 34 * 28 / 68 = 14, so source column 30 and red 120.
    EXPECT_EQ(qRed(destino.pixel(50, 1)), (16 + (50 - 16) * 28 / 68) * 4);
}

TEST_F(TBotoesTeste, EstadosDoBitBtn) {
    QWidget form;
    auto* b = new TvdBitBtn(&form);
    EXPECT_EQ(b->GetEstado(), "up");
    b->Seleciona();  // without images the state stays
    EXPECT_EQ(b->GetEstado(), "up");
    b->SetvdBitmapUp(QPixmap(10, 10));
    b->SetvdBitmapOver(QPixmap(10, 10));
    b->SetvdBitmapDown(QPixmap(10, 10));
    b->Seleciona();
    EXPECT_EQ(b->GetEstado(), "over");
    // A selected button inside a bar goes to "down", where the free-standing one above went to
    // "over".
    auto* barra = new TvdPanelBar(&form);
    auto* b1 = new TvdBitBtn(barra);
    auto* b2 = new TvdBitBtn(barra);
    for (auto* x : {b1, b2}) {
        x->SetvdBitmapUp(QPixmap(10, 10));
        x->SetvdBitmapDown(QPixmap(10, 10));
    }
    b1->Seleciona();
    EXPECT_EQ(b1->GetEstado(), "down");
    // Selecting b2 releases b1, which returns to "up" without a call of its own: the bar keeps one
    // selection.
    b2->Seleciona();
    EXPECT_EQ(b2->GetEstado(), "down");
    EXPECT_EQ(b1->GetEstado(), "up");
    EXPECT_FALSE(b1->Selecionado());
}

}  // namespace

#include "TesteBotoes.moc"
