/*
 * Builds the dashboard at the side of the main window and keeps it up to date. The constructor
 * creates the widgets; AtualizaPainel then loads the farm's period, turns it into bounds, hands
 * these to the calculator and fills the documents. A phase button starts the calculation of its
 * page, which draws on the bounds in m_parametros and the flags in m_calculados. A new period
 * therefore has to pass through ReiniciaCalculos, CalculaPeriodo and PreparaCalculo, in that
 * order, before a page is calculated. Broadcasts and the stock counters refresh single parts
 * without a full calculation.
 */
#include "graphs/dashboard/TfrmPainelMirel.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdDataModule.h"
#include "core/herd/Integradora.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Pastas.h"
#include "core/herd/Contadores.h"
#include "graphs/dashboard/CalculaFasesPainel.h"
#include "graphs/dashboard/CampeonatoPainel.h"
#include "graphs/dashboard/CalculaPainel.h"
#include "graphs/dashboard/GraficosPainel.h"
#include "graphs/dashboard/IndicesPainel.h"
#include "graphs/dashboard/NoticiasPainel.h"
#include "graphs/dashboard/TfmrPainelGrafico.h"
#include "core/herd/Fases.h"
#include "core/util/MascaraNumero.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/graficos/Grafico.h"
#include "graphs/dashboard/TfmrPainelPeriodo.h"
#include "reportengine/base/Broadcast.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/vdComum.h"
#include "ui/main/fvdFormMenu2002.h"
#include "ui/util/FormHelpers.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The functions that open reports are plugged in from outside. A static inside the function is
// built on first use, so DefineCentralRelatoriosPainel may run at any point of the start-up. A
// function that was not supplied stays empty, and the click handlers test for that before calling.
TCentralRelatoriosPainel& centralRelatorios() {
    static TCentralRelatoriosPainel central;
    return central;
}

const QColor kAzul(0x2A, 0x4B, 0xEE);       // the main window's top strip
const QColor kAzulEscuro(0x26, 0x34, 0x4F);
const QColor kCinzaLinha(0xD5, 0xDB, 0xE6);
const QColor kCinzaTexto(0x37, 0x37, 0x37);

// A child widget does not paint its palette's window colour by itself; without the auto fill the
// strips and the one-pixel lines made here would show the parent's background. The parent owns the
// widget.
QWidget* painel(QWidget* pai, const QString& nome, const QColor& cor = Qt::white) {
    auto* w = new QWidget(pai);
    w->setObjectName(nome);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
    return w;
}

// The font size is in pixels because the labels sit at fixed pixel positions; a size in points
// would grow with the screen's resolution and overflow them.
QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto, int pixels, bool negrito, const QColor& cor = kCinzaTexto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(negrito);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    return l;
}

// The bar's pictures: a rounded tile in the phase's colour with its mark.
QPixmap iconeBarra(const QString& marca, const QColor& cor, bool realce) {
    QPixmap px(20, 24);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(realce ? cor.lighter(125) : cor);
    p.drawRoundedRect(QRectF(1, 2, 18, 20), 4, 4);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Arial"));
    // Two-letter marks such as "PC" and "RC" take the smaller font so that they fit the 18-pixel
    // tile.
    f.setPixelSize(marca.size() > 1 ? 8 : 11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(1, 2, 18, 20), Qt::AlignCenter, marca);
    return px;
}

// The 22-pixel pictures of the size and documents buttons: 0 expand, 1 expand pressed, 2 collapse,
// 3 collapse pressed, 4/5 documents shown alone, 6/7 documents under the pages.
QPixmap imagem22(int indice) {
    QPixmap px(22, 22);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // The index holds two things: an odd one is the pressed look, and half of it picks the arrow.
    // Index 5 is pressed and 5 / 2 = 2, so it draws the downward arrow in the darker blue.
    const bool pressionado = indice % 2 == 1;
    p.setPen(Qt::NoPen);
    p.setBrush(pressionado ? kAzul.darker(120) : kAzul);
    p.drawRoundedRect(QRectF(1, 1, 20, 20), 4, 4);
    QPen caneta(Qt::white, 2);
    caneta.setCapStyle(Qt::RoundCap);
    caneta.setJoinStyle(Qt::RoundJoin);
    p.setPen(caneta);
    p.setBrush(Qt::NoBrush);
    QPainterPath seta;
    switch (indice / 2) {
    case 0:  // expand: points left
        seta.moveTo(13, 6); seta.lineTo(8, 11); seta.lineTo(13, 16);
        break;
    case 1:  // collapse: points right
        seta.moveTo(9, 6); seta.lineTo(14, 11); seta.lineTo(9, 16);
        break;
    case 2:  // documents alone: bring the pages back (down)
        seta.moveTo(6, 9); seta.lineTo(11, 14); seta.lineTo(16, 9);
        break;
    default:  // documents under the pages: take the whole frame (up)
        seta.moveTo(6, 13); seta.lineTo(11, 8); seta.lineTo(16, 13);
        break;
    }
    p.drawPath(seta);
    return px;
}

PainelMirel::TvdBitBtn* botao(QWidget* pai, const QString& nome, const QString& dica, const QSize& tamanho) {
    auto* b = new PainelMirel::TvdBitBtn(pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setFixedSize(tamanho);
    // A click on the dashboard must not take the keyboard focus away from the form the user is
    // working in.
    b->setFocusPolicy(Qt::NoFocus);
    b->Color = Qt::white;
    return b;
}

void imagens(::TvdBitBtn* b, const QPixmap& up, const QPixmap& over, const QPixmap& down) {
    b->SetvdBitmapUp(up);
    b->SetvdBitmapOver(over);
    b->SetvdBitmapDown(down);
    b->update();
}

// The application's connection comes first, then that of the data module. The result is null when
// neither exists, so callers test it before use.
TvdConnection* conexaoPainel() {
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) return c;
    return vdDataModule ? &vdDataModule->ADOConnection() : nullptr;
}

// The bar spreads its buttons in a row the first time it shows; the dashboard stacks them again.
class TBarraPainel : public TvdPanelBar {
public:
    using TvdPanelBar::TvdPanelBar;
    std::function<void()> aoMostrar;

protected:
    void showEvent(QShowEvent* e) override {
        // The base class has to run first: it is what spreads the buttons, and the callback then
        // puts them back in a column.
        TvdPanelBar::showEvent(e);
        if (aoMostrar) aoMostrar();
    }
};

// In page order, 0 to 5. PreparaAbas, ReiniciaCalculos and the page buttons rely on the same
// order, so a change here must be made in each of them.
constexpr const char* kFlagsFases[6] = {"flReproducao", "flMaternidade", "flPreCreche", "flCreche", "flRecria", "flTerminacao"};

}  // namespace

void DefineCentralRelatoriosPainel(TCentralRelatoriosPainel central) { centralRelatorios() = std::move(central); }
const TCentralRelatoriosPainel& CentralRelatoriosPainel() { return centralRelatorios(); }

// Gives the main menu a factory instead of the class itself. The widget passed in becomes the
// parent of the new dashboard and so its owner.
void RegistraPainelMirel() {
    DefinePainelMenu([](QWidget* dono) -> TPainelMenu* { return new TfrmPainelMirel(dono); });
}

// Stacks three blocks from top to bottom: the greeting, the centre with pages and button bar, and
// the documents. The first two have fixed heights, 63 and 425 pixels, and the documents take the
// rest. The widgets must exist before the calls near the end that set pictures and texts on them,
// and the dashboard registers for broadcasts only after they have been created.
TfrmPainelMirel::TfrmPainelMirel(QWidget* dono) : QWidget(dono) {
    m_posicaoNoticia1 = 1;
    m_posicaoNoticia2 = 2;
    setObjectName(QStringLiteral("frmPainelMirel"));
    setFixedWidth(LarguraExpandido);
    setMinimumHeight(400);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // ---- top: greeting, date, farm, collapse button
    pnTopo = painel(this, QStringLiteral("pnTopo"));
    pnTopo->setFixedHeight(63);
    btTamanhoPainel = botao(pnTopo, QStringLiteral("btTamanhoPainel"), QStringLiteral("Recolher / expandir o painel"), QSize(22, 22));
    btTamanhoPainel->move(4, 7);
    lbBemVindo = rotulo(pnTopo, QStringLiteral("lbBemVindo"), QStringLiteral("Bem Vindo,"), 13, true, kAzul);
    lbBemVindo->setGeometry(32, 4, 186, 16);
    lbDataAtual = rotulo(pnTopo, QStringLiteral("lbDataAtual"), QString(), 11, false);
    lbDataAtual->setGeometry(32, 20, 186, 14);
    Panel11 = painel(pnTopo, QStringLiteral("Panel11"), kCinzaLinha);
    Panel11->setGeometry(0, 36, LarguraExpandido, 1);
    lbNomeGranja = rotulo(pnTopo, QStringLiteral("lbNomeGranja"), QString(), 12, true, kAzulEscuro);
    lbNomeGranja->setGeometry(27, 40, 168, 20);
    lbNomeGranja->setAlignment(Qt::AlignCenter);
    pnLinhaData = painel(pnTopo, QStringLiteral("pnLinhaData"), kCinzaLinha);
    pnLinhaData->setGeometry(0, 62, LarguraExpandido, 1);
    raiz->addWidget(pnTopo);

    // ---- centre: left line, pages, button bar
    pnCentral = painel(this, QStringLiteral("pnCentral"));
    pnCentral->setFixedHeight(425);
    auto* centro = new QHBoxLayout(pnCentral);
    centro->setContentsMargins(0, 0, 0, 0);
    centro->setSpacing(0);
    pnEsquerda = painel(pnCentral, QStringLiteral("pnEsquerda"), kCinzaLinha);
    pnEsquerda->setFixedWidth(1);
    centro->addWidget(pnEsquerda);
    pnPageControl = painel(pnCentral, QStringLiteral("pnPageControl"));
    centro->addWidget(pnPageControl, 1);
    pnDireita = painel(pnCentral, QStringLiteral("pnDireita"), QColor(0xF2, 0xF2, 0xF2));
    pnDireita->setFixedWidth(30);
    centro->addWidget(pnDireita);
    auto* barra = new TBarraPainel(pnDireita);
    // The callback runs when the bar is shown, which is after the constructor has filled in the
    // button members that empilhaBotoes walks through.
    barra->aoMostrar = [this] { empilhaBotoes(); };
    pnlTabControlBotoes = barra;
    pnlTabControlBotoes->setObjectName(QStringLiteral("pnlTabControlBotoes"));
    pnlTabControlBotoes->setGeometry(2, 0, 25, 425);
    pnlTabControlBotoes->vdAutoSpacing = false;

    auto* paginas = new QVBoxLayout(pnPageControl);
    paginas->setContentsMargins(0, 0, 0, 0);
    paginas->setSpacing(0);
    pnPortalConteudo = painel(pnPageControl, QStringLiteral("pnPortalConteudo"), kAzulEscuro);
    pnPortalConteudo->setFixedHeight(25);
    lbTextoPortal = rotulo(pnPortalConteudo, QStringLiteral("lbTextoPortal"), QString(), 11, true, Qt::white);
    lbTextoPortal->setGeometry(6, 5, 180, 15);
    paginas->addWidget(pnPortalConteudo);
    pnPeriodo = painel(pnPageControl, QStringLiteral("pnPeriodo"), QColor(0xF4, 0xF7, 0xFC));
    pnPeriodo->setFixedHeight(25);
    btPeriodo = botao(pnPeriodo, QStringLiteral("btPeriodo"), QStringLiteral("Alterar o período dos índices"), QSize(22, 22));
    btPeriodo->move(2, 1);
    {
        QPixmap px(22, 22);
        px.fill(Qt::transparent);
        QPainter p(&px);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kAzul, 1.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3, 5, 16, 14), 2, 2);
        p.fillRect(QRectF(3, 5, 16, 4), kAzul);
        for (int i = 0; i < 3; ++i) p.fillRect(QRectF(6 + 4 * i, 12, 2, 2), kAzul);
        for (int i = 0; i < 2; ++i) p.fillRect(QRectF(6 + 4 * i, 15, 2, 2), kAzul);
        imagens(btPeriodo, px, px, px);
    }
    // The button opens the dialog by this name. The first event loads the current period into it,
    // the second takes the confirmed one back.
    btPeriodo->SetvdFormName(QStringLiteral("fmrPainelPeriodo"));
    btPeriodo->vdEventos.vdOnAfterCreateForm = [this](QObject* s, QWidget* f) { btPeriodovdOnAfterCreateForm(s, f); };
    btPeriodo->vdEventos.vdOnAfterCloseForm = [this](QObject* s, QWidget* f, int r) { btPeriodovdOnAfterCloseForm(s, f, r); };
    lbPeriodoPainel = rotulo(pnPeriodo, QStringLiteral("lbPeriodoPainel"), QStringLiteral("Período:"), 11, true);
    lbPeriodoPainel->setGeometry(28, 5, 54, 15);
    lbPeriodo = rotulo(pnPeriodo, QStringLiteral("lbPeriodo"), QString(), 10, false);
    lbPeriodo->setGeometry(83, 6, 106, 14);
    paginas->addWidget(pnPeriodo);
    // The wait strip lies in the same column as the pages, so while it is visible it pushes them
    // down by its 48 pixels.
    pnAguarde = painel(pnPageControl, QStringLiteral("pnAguarde"));
    pnAguarde->setFixedHeight(48);
    AnimateAguarde = new QLabel(pnAguarde);
    AnimateAguarde->setObjectName(QStringLiteral("AnimateAguarde"));
    AnimateAguarde->setGeometry(8, 8, 32, 32);
    lbAguarde1 = rotulo(pnAguarde, QStringLiteral("lbAguarde1"), QStringLiteral("Aguarde,"), 12, true, kAzul);
    lbAguarde1->setGeometry(48, 8, 140, 16);
    lbAguarde2 = rotulo(pnAguarde, QStringLiteral("lbAguarde2"), QStringLiteral("Calculando os índices.."), 11, false);
    lbAguarde2->setGeometry(48, 25, 140, 15);
    paginas->addWidget(pnAguarde);
    PageControl1 = new QTabWidget(pnPageControl);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The button bar stands in for the tabs. Pages are addressed by their widget, so their
    // position in the tab widget carries no meaning.
    PageControl1->tabBar()->hide();
    PageControl1->setDocumentMode(true);
    PageControl1->setStyleSheet(QStringLiteral("QTabWidget::pane { border: 0; background: white; }"));
    paginas->addWidget(PageControl1, 1);

    // ---- pages and their buttons, in the bar's order
    const auto pagina = [this](const QString& nome) {
        auto* w = painel(PageControl1, nome);
        PageControl1->addTab(w, nome);
        return w;
    };
    tabPortal = pagina(QStringLiteral("tabPortal"));
    tabPremiale = pagina(QStringLiteral("tabPremiale"));
    // The first number is the page index used by the arrays and the last is the tag handed to the
    // report centre when printing. They differ from the third phase on: page 2 prints with tag 3
    // and page 5 with tag 6.
    tabReproducao = criaPaginaFase(0, QStringLiteral("tabReproducao"), 0);
    tabMaternidade = criaPaginaFase(1, QStringLiteral("tabMaternidade"), 1);
    tabPreCreche = criaPaginaFase(2, QStringLiteral("tabPreCreche"), 3);
    tabCreche = criaPaginaFase(3, QStringLiteral("tabCreche"), 4);
    tabRecria = criaPaginaFase(4, QStringLiteral("tabRecria"), 5);
    tabTerminacao = criaPaginaFase(5, QStringLiteral("tabTerminacao"), 6);
    tabFavoritos = pagina(QStringLiteral("tabFavoritos"));
    tabEntrada = pagina(QStringLiteral("tabEntrada"));

    // The first number is the item that a click passes to the report centre; the second is the row
    // under the chart, counted from 0. Reproduction has four rows and the other phases one.
    lbEstoqueVazia = criaRotuloEstoque(tabReproducao, QStringLiteral("lbEstoqueVazia"), 2, 0);
    lbEstoqueLeitoas = criaRotuloEstoque(tabReproducao, QStringLiteral("lbEstoqueLeitoas"), 3, 1);
    lbEstoqueGestante = criaRotuloEstoque(tabReproducao, QStringLiteral("lbEstoqueGestante"), 22, 2);
    lbEstoqueLactante = criaRotuloEstoque(tabReproducao, QStringLiteral("lbEstoqueLactante"), 26, 3);
    lbEstoqueMaternidade = criaRotuloEstoque(tabMaternidade, QStringLiteral("lbEstoqueMaternidade"), 25, 0);
    lbEstoquePreCreche = criaRotuloEstoque(tabPreCreche, QStringLiteral("lbEstoquePreCreche"), 32, 0);
    lbEstoqueCreche = criaRotuloEstoque(tabCreche, QStringLiteral("lbEstoqueCreche"), 42, 0);
    lbEstoqueRecria = criaRotuloEstoque(tabRecria, QStringLiteral("lbEstoqueRecria"), 52, 0);
    lbEstoqueTerminacao = criaRotuloEstoque(tabTerminacao, QStringLiteral("lbEstoqueTerminacao"), 62, 0);

    // The favourites page keeps its task-list link; the rest of the page comes with the favourites.
    lbListaTarefas = rotulo(tabFavoritos, QStringLiteral("lbListaTarefas"), QStringLiteral("Visualizar a lista de tarefas"), 11,
                            false, kAzul);
    lbListaTarefas->setGeometry(30, 10, 150, 16);
    // QLabel has no click signal, so the event filter watches for the mouse release. It treats a
    // label as a link when this property is set, and lbEstoqueTerminacaoClick reads the item
    // number from it.
    lbListaTarefas->setProperty("Tag", 71);
    lbListaTarefas->setCursor(Qt::PointingHandCursor);
    lbListaTarefas->installEventFilter(this);
    Image5 = new PainelMirel::TImage(tabFavoritos);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setGeometry(8, 9, 18, 18);
    // The image keeps its item in a field and has its own click callback, so it needs neither the
    // property nor the event filter.
    Image5->Tag = 71;  // the task list, like its link
    Image5->setToolTip(QStringLiteral("Visualizar a lista de tarefas"));
    Image5->setCursor(Qt::PointingHandCursor);
    {
        QPixmap px(18, 18);
        px.fill(Qt::transparent);
        QPainter p(&px);
        p.setPen(QPen(kAzul, 1.5));
        p.drawRect(QRectF(3, 2, 12, 14));
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(6, 6 + 3.5 * i), QPointF(12, 6 + 3.5 * i));
        Image5->setPixmap(px);
    }
    Image5->OnClick = [this] { ExecutaNoControle([this] { lbEstoqueTerminacaoClick(Image5); }); };

    // The welcome page.
    auto* entrada = new QVBoxLayout(tabEntrada);
    entrada->setContentsMargins(6, 8, 6, 6);
    const auto memo = [this](const QString& nome) {
        auto* m = new QTextEdit(tabEntrada);
        m->setObjectName(nome);
        m->setReadOnly(true);
        m->setFrameShape(QFrame::NoFrame);
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Without wrapping, the texts keep the line breaks they were written with; a line wider
        // than the page is cut, since there is no vertical bar and the frame stays fixed.
        m->setLineWrapMode(QTextEdit::NoWrap);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(10);
        m->setFont(f);
        return m;
    };
    mmEntrada = memo(QStringLiteral("mmEntrada"));
    mmDica = memo(QStringLiteral("mmDica"));
    mmDica->setStyleSheet(QStringLiteral("QTextEdit { background: #F4F7FC; color: #26344F; }"));
    lbPortalVandorel = rotulo(tabEntrada, QStringLiteral("lbPortalVandorel"), QString(), 11, true, kAzul);
    lbPortalVandorel->setTextFormat(Qt::RichText);
    {
        const QUrl portal = EnderecoPortalVandorel(false);
        // The label is rich text, so both parts of the link are escaped. The whole address goes
        // into the target and the host alone is displayed.
        lbPortalVandorel->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(portal.toString().toHtmlEscaped(), portal.host().toHtmlEscaped()));
        connect(lbPortalVandorel, &QLabel::linkActivated, this, [] { AbreEnderecoPainel(EnderecoPortalVandorel(false)); });
    }
    entrada->addWidget(mmEntrada, 3);
    entrada->addWidget(mmDica, 2);
    entrada->addWidget(lbPortalVandorel);

    const auto botaoBarra = [this](const QString& nome, const QString& dica, QWidget* aba, const QString& marca, const QColor& cor) {
        auto* b = botao(pnlTabControlBotoes, nome, dica, QSize(20, 24));
        b->vdTabSheet = aba;
        imagens(b, iconeBarra(marca, cor, false), iconeBarra(marca, cor, true), iconeBarra(marca, cor.darker(130), false));
        // The button is selected before its page is shown, because selecting also expands a
        // collapsed dashboard. The captures are copies: the handler runs long after this lambda
        // and its arguments are gone.
        b->OnClick = [this, b, aba] {
            SelecionaBotao(b);
            MostraAba(aba);
        };
        return b;
    };
    btPortal = botaoBarra(QStringLiteral("btPortal"), QStringLiteral("Portal"), tabPortal, QStringLiteral("i"), kAzulEscuro);
    btPremiale = botaoBarra(QStringLiteral("btPremiale"), QStringLiteral("Premiale"), tabPremiale, QStringLiteral("P"), QColor(0xC8, 0x9B, 0x1E));
    // Taking botaoBarra by reference is fine here, as both lambdas are called within the
    // constructor. The click handler inside captures by value because it outlives them.
    const auto botaoFase = [this, &botaoBarra](const QString& nome, const QString& dica, QWidget* aba, const QString& marca,
                                              const QColor& cor, int pagina) {
        PainelMirel::TvdBitBtn* b = botaoBarra(nome, dica, aba, marca, cor);
        // Replaces the handler botaoBarra has just set: a phase button starts the page's
        // calculation instead of merely showing the page.
        b->OnClick = [this, b, pagina] {
            SelecionaBotao(b);
            CalculaPagina(pagina);
        };
        return b;
    };
    btReproducao = botaoFase(QStringLiteral("btReproducao"), QStringLiteral("Reprodução"), tabReproducao, QStringLiteral("R"), QColor(0xC2, 0x3B, 0x6E), 0);
    btMaternidade = botaoFase(QStringLiteral("btMaternidade"), QStringLiteral("Maternidade"), tabMaternidade, QStringLiteral("M"), QColor(0xE0, 0x6C, 0x2B), 1);
    btPreCreche = botaoFase(QStringLiteral("btPreCreche"), QStringLiteral("Pré-Creche"), tabPreCreche, QStringLiteral("PC"), QColor(0x2E, 0x9E, 0x8F), 2);
    btCreche = botaoFase(QStringLiteral("btCreche"), QStringLiteral("Creche"), tabCreche, QStringLiteral("C"), QColor(0x2F, 0x8F, 0x3F), 3);
    btRecria = botaoFase(QStringLiteral("btRecria"), QStringLiteral("Recria"), tabRecria, QStringLiteral("RC"), QColor(0x5B, 0x6E, 0xC9), 4);
    btTerminacao = botaoFase(QStringLiteral("btTerminacao"), QStringLiteral("Terminação"), tabTerminacao, QStringLiteral("T"), QColor(0x7A, 0x4A, 0xB5), 5);
    // These two pages need more than a change of tab, so their plain handlers are replaced by the
    // methods that fill them.
    btPremiale->OnClick = [this] { ExecutaNoControle([this] { btPremialeClick(); }); };
    btPortal->OnClick = [this] { ExecutaNoControle([this] { MostraNoticias(); }); };
    btFavoritos = botaoBarra(QStringLiteral("btFavoritos"), QStringLiteral("Favoritos"), tabFavoritos, QStringLiteral("★"), QColor(0xE5, 0xA9, 0x12));
    raiz->addWidget(pnCentral);

    // ---- documents
    pnHistRel = painel(this, QStringLiteral("pnHistRel"));
    auto* hist = new QVBoxLayout(pnHistRel);
    hist->setContentsMargins(0, 0, 0, 0);
    hist->setSpacing(0);
    pnlTituloHistRel = painel(pnHistRel, QStringLiteral("pnlTituloHistRel"), kAzulEscuro);
    pnlTituloHistRel->setFixedHeight(28);
    lbDocumentos = rotulo(pnlTituloHistRel, QStringLiteral("lbDocumentos"), QStringLiteral("DOCUMENTOS"), 11, true, Qt::white);
    lbDocumentos->setGeometry(8, 7, 90, 15);
    const QString estiloTitulo = QStringLiteral(
        "QPushButton { color: white; background: transparent; border: 1px solid #5A6B8C; border-radius: 3px;"
        " font: bold 10px 'Arial'; } QPushButton:hover { background: #34466A; }");
    btSalvarHist = botao(pnlTituloHistRel, QStringLiteral("btSalvarHist"), QStringLiteral("Salvar"), QSize(44, 20));
    btSalvarHist->setText(QStringLiteral("Salvar"));
    btSalvarHist->move(100, 4);
    btSalvarHist->setStyleSheet(estiloTitulo);
    // the bin's picture alone on the title bar's colour; "Excluir" stays as its hint
    btExcluirHist = botao(pnlTituloHistRel, QStringLiteral("btExcluirHist"), QStringLiteral("Excluir"), QSize(22, 20));
    btExcluirHist->move(148, 4);
    btExcluirHist->Color = kAzulEscuro;
    CarregaFiguraBotao(btExcluirHist, QStringLiteral("LIXEIRA"));
    btRelatoriosVisualizados = botao(pnlTituloHistRel, QStringLiteral("btRelatoriosVisualizados"),
                                     QStringLiteral("Relatórios visualizados"), QSize(22, 22));
    btRelatoriosVisualizados->move(LarguraExpandido - 26, 3);
    hist->addWidget(pnlTituloHistRel);
    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    pnlHistResumido = new PainelMirel::TvdPanel(pnHistRel);
    pnlHistResumido->setObjectName(QStringLiteral("pnlHistResumido"));
    pnlHistResumido->setFixedWidth(29);
    pnlHistResumido->SetColor(kAzulEscuro);
    {
        QPalette p = pnlHistResumido->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        pnlHistResumido->setPalette(p);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(12);
        f.setBold(true);
        pnlHistResumido->setFont(f);
    }
    pnlHistResumido->SetTitulo(QStringLiteral("Documentos"));
    pnlHistResumido->hide();
    linha->addWidget(pnlHistResumido);
    tvHistRel = CriaArvoreDocumentosPainel(pnHistRel);
    tvHistRel->setObjectName(QStringLiteral("tvHistRel"));
    tvHistRel->setHeaderHidden(true);
    tvHistRel->setFrameShape(QFrame::NoFrame);
    // A view does not own its model, so the tree is made the model's parent and deletes it with
    // itself.
    tvHistRel->setModel(new QStandardItemModel(tvHistRel));
    linha->addWidget(tvHistRel, 1);
    hist->addLayout(linha, 1);
    raiz->addWidget(pnHistRel, 1);
    criaDocumentos();
    criaFavoritos();
    criaNoticias();
    criaCampeonato();

    connect(btTamanhoPainel, &QPushButton::clicked, this, [this] { ExecutaNoControle([this] { btTamanhoPainelClick(); }); });
    connect(btRelatoriosVisualizados, &QPushButton::clicked, this,
            [this] { ExecutaNoControle([this] { btRelatoriosVisualizadosClick(); }); });
    aplicaImagensTamanho();
    aplicaImagensRelatorios();

    // Creation, in its order: the animation, the wait strip hidden, the welcome texts, the broadcasts.
    const QString animacao = Pastas::ArquivoCompartilhado(QStringLiteral("imagens/aguarde.gif"));
    // The animation is optional. Without the file no movie is attached, and the wait strip works
    // with its two texts.
    if (QFileInfo::exists(animacao)) {
        m_animacao = new QMovie(animacao, QByteArray(), this);
        AnimateAguarde->setMovie(m_animacao);
    }
    pnAguarde->hide();
    m_recolhido = false;
    mmEntrada->setPlainText(msg_EntradaPainel);
    mmDica->setPlainText(msg_DicaPainel);
    Broadcast().Registra(this);
    // the stock counters the entry forms keep: the captions follow without a new calculation
    connect(&TContadoresPainel::Instancia(), &TContadoresPainel::Mensagem, this, [this](int numero) {
        const int pagina = numero == kMensagemComposicaoRebanho ? 0 : numero - 1126;
        if (numero < 1127 || numero > kMensagemComposicaoRebanho) return;
        if (auto c = CriaCalculoPainel(*this, pagina)) c->AtualizaEstoque();
    });
    lbTextoPortal->setText(Traduz(QStringLiteral("Conteúdos e Notícias"), QStringLiteral("CONTEUDOS_NOTICIAS")));
    // The welcome page stands until AtualizaPainel decides between it and the news.
    PageControl1->setCurrentWidget(tabEntrada);
}

TfrmPainelMirel::~TfrmPainelMirel() = default;

// Creates one phase page with its title, print button, index rows and chart. The object names come
// from the page's own name without its first three letters: tabCreche yields lbTituloCreche and
// btImprimePainelCreche. The index must be from 0 to 5, as it addresses the arrays of every part
// created here.
QWidget* TfrmPainelMirel::criaPaginaFase(int indice, const QString& nome, int tagImpressao) {
    auto* w = painel(PageControl1, nome);
    PageControl1->addTab(w, nome);
    lbTituloFase[indice] = rotulo(w, QStringLiteral("lbTitulo") + nome.mid(3), QString(), 13, true, kAzulEscuro);
    lbTituloFase[indice]->setGeometry(8, 8, 150, 18);
    auto* b = botao(w, QStringLiteral("btImprimePainel") + nome.mid(3), QStringLiteral("Imprimir o desempenho da fase"), QSize(22, 22));
    b->move(164, 5);
    b->SetTag(tagImpressao);
    {
        QPixmap px(22, 22);
        px.fill(Qt::transparent);
        QPainter p(&px);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kAzulEscuro, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 3, 10, 6));
        p.setBrush(kAzulEscuro);
        p.drawRoundedRect(QRectF(3, 9, 16, 7), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 14, 10, 5));
        imagens(b, px, px, px);
    }
    b->OnClick = [this, b] { btImprimePainelClick(b); };
    btImprimePainel[indice] = b;
    criaIndicesPagina(indice, w);
    criaGraficoPagina(indice, w);
    return w;
}

// Makes the five rows of a page, each with a title, a value, a goal caption and a goal. The titles
// and goal captions stay empty until TraduzTextos; values and goals start as a dash, the same
// state LimpaIndicesPagina restores.
void TfrmPainelMirel::criaIndicesPagina(int pagina, QWidget* w) {
    TRotulosIndices& r = m_rotulosIndices[size_t(pagina)];
    const auto& indices = IndicesPaginaPainel(pagina);
    for (int i = 0; i < 5; ++i) {
        const TIndicePainel& d = indices[size_t(i)];
        const QString nome = QString::fromLatin1(d.rotulo);
        // The rows are 32 pixels apart, from 30 to 158. The last value ends at 158 + 14 + 16 =
        // 188, just above the chart's legend at 192, so a sixth row would need the chart moved.
        const int y = 30 + 32 * i;
        // Dropping the two letters "lb" lets the title, goal caption and goal take names built on
        // that of the value label.
        r.titulo[size_t(i)] = rotulo(w, QStringLiteral("lbTitulo") + nome.mid(2), QString(), 10, true, kAzulEscuro);
        r.titulo[size_t(i)]->setGeometry(8, y, 180, 13);
        r.valor[size_t(i)] = rotulo(w, nome, QStringLiteral("-"), 13, true);
        r.valor[size_t(i)]->setGeometry(8, y + 14, 82, 16);
        r.tituloMeta[size_t(i)] = rotulo(w, QStringLiteral("lbTituloMeta") + nome.mid(2), QString(), 10, false, QColor(0x70, 0x70, 0x70));
        r.tituloMeta[size_t(i)]->setGeometry(94, y + 16, 34, 13);
        r.meta[size_t(i)] = rotulo(w, QStringLiteral("lbMeta") + nome.mid(2), QStringLiteral("-"), 10, false, QColor(0x70, 0x70, 0x70));
        r.meta[size_t(i)]->setGeometry(128, y + 16, 60, 13);
    }
}

// Makes the legend, the choice button and the chart of one page. The three tables are in page
// order; the last four phases share one dialog, which learns its phase from the button that opened
// it.
void TfrmPainelMirel::criaGraficoPagina(int pagina, QWidget* w) {
    static const char* const nomes[6] = {"Reprod", "Matern", "PreCreche", "Creche", "Recria", "Terminacao"};
    static const char* const botoes[6] = {"vdBitBtn11", "vdBitBtn15", "vdBitBtn17", "vdBitBtn7", "vdBitBtn21", "vdBitBtn5"};
    static const char* const formularios[6] = {"fvdPainelGraficoReprod", "fmrPainelGrafico", "fmrPainelGraficoFase",
                                               "fmrPainelGraficoFase", "fmrPainelGraficoFase", "fmrPainelGraficoFase"};
    const QString n = QString::fromLatin1(nomes[pagina]);
    TGraficoPagina& g = m_graficos[size_t(pagina)];
    g.pnMeta = painel(w, QStringLiteral("pnMeta") + n + QStringLiteral("Graf1"));
    g.pnMeta->setGeometry(4, 192, 185, 16);
    const auto quadrado = [&](const QString& nome, int x) {
        auto* q = new QLabel(g.pnMeta);
        q->setObjectName(nome);
        q->setGeometry(x, 4, 8, 8);
        q->setAutoFillBackground(true);
        return q;
    };
    g.spMeta = quadrado(QStringLiteral("spMeta") + n + QStringLiteral("1"), 4);
    {
        QPalette p = g.spMeta->palette();
        p.setColor(QPalette::Window, Qt::black);
        g.spMeta->setPalette(p);
    }
    g.lbMeta = rotulo(g.pnMeta, QStringLiteral("lbMeta") + n + QStringLiteral("1"), QString(), 10, false);
    g.lbMeta->setGeometry(15, 1, 70, 14);
    g.spMedia = quadrado(QStringLiteral("spMedia") + n + QStringLiteral("1"), 88);
    g.lbMedia = rotulo(g.pnMeta, QStringLiteral("lbMedia") + n + QStringLiteral("1"), QString(), 10, false);
    g.lbMedia->setGeometry(99, 1, 66, 14);
    g.btGrafico = botao(w, QString::fromLatin1(botoes[pagina]), QStringLiteral("Escolher o índice do gráfico"), QSize(16, 16));
    g.btGrafico->move(172, 192);
    // The tag is the phase, 1 to 6, and not the page, 0 to 5. Both dialog events read it, and
    // MontaGrafico takes 1 off again.
    g.btGrafico->SetTag(pagina + 1);
    {
        QPixmap px(16, 16);
        px.fill(Qt::transparent);
        QPainter p(&px);
        p.fillRect(QRectF(2, 9, 3, 5), kAzul);
        p.fillRect(QRectF(6, 5, 3, 9), kAzul);
        p.fillRect(QRectF(10, 2, 3, 12), kAzul);
        imagens(g.btGrafico, px, px, px);
    }
    g.btGrafico->SetvdFormName(QString::fromLatin1(formularios[pagina]));
    g.btGrafico->vdEventos.vdOnAfterCreateForm = [this](QObject* s, QWidget* f) { btGrafico1vdOnAfterCreateForm(s, f); };
    g.btGrafico->vdEventos.vdOnAfterCloseForm = [this](QObject* s, QWidget* f, int r) { btGrafico1vdOnAfterCloseForm(s, f, r); };
    g.chart = new TGrafico(w);
    g.chart->setObjectName(QStringLiteral("Chart") + n + QStringLiteral("1"));
    // The chart ends at 208 + 102 = 310, two pixels above the first stock label.
    g.chart->setGeometry(4, 208, 185, 102);
    g.chart->SetLegendaVisivel(false);
    g.chart->SetMargens(QMargins(2, 2, 2, 2));
    g.chart->SetDicasAtivas(true);
    g.chart->aoPassarMouse = [this, pagina](int serie, int ponto) { ChartTerminacao1MouseMove(pagina, serie, ponto); };
    g.pnMeta->hide();
    // An empty description and series stand in until the first chart is drawn, so that
    // DescricaoGrafico and the mouse handler never meet a null pointer.
    m_descricoes[size_t(pagina)] = std::make_shared<TGraficoPainel>();
    m_series[size_t(pagina)] = std::make_shared<TSerieGrafico>(QLatin1Char('B'));
}

// The index is checked: a page outside the array throws instead of reading past it.
const TGraficoPainel& TfrmPainelMirel::DescricaoGrafico(int pagina) const { return *m_descricoes.at(size_t(pagina)); }

void TfrmPainelMirel::MontaGraficoFase(int fase) { MontaGrafico(fase, TipoGrafico(fase)); }

// Draws the chart of a phase for the bounds in m_parametros. A new description and a new series
// are filled first, then put on the chart, and only at the end stored in the members. Without a
// connection the previous chart stays as it is. A kind the table does not know still reaches the
// chart, as an empty series without title or goal.
void TfrmPainelMirel::MontaGrafico(int fase, int tipo) {
    TCursorEspera espera;
    const int pagina = fase - 1;
    TGraficoPagina& g = m_graficos.at(size_t(pagina));
    TvdConnection* c = conexaoPainel();
    if (!c) return;
    auto d = std::make_shared<TGraficoPainel>();
    const bool conhecido = DescricaoGraficoPainel(tipo, *d);
    // Style 'P' becomes series kind 'H' with small percentage marks; the other styles become kind
    // 'B' and keep the series' own settings for marks.
    auto serie = std::make_shared<TSerieGrafico>(d->estilo == QLatin1Char('P') ? QLatin1Char('H') : QLatin1Char('B'));
    if (d->estilo == QLatin1Char('P')) {
        serie->marcasVisiveis = true;
        serie->marcasPercentuais = true;
        serie->tamanhoFonteMarcas = 6;
    }
    serie->cor = d->cor.isValid() ? d->cor : kAzul;
    // a kind outside the table: an empty chart without its legend
    if (conhecido) PreencheGraficoPainel(*c, *d, *serie, HojePrograma(), m_parametros.inicio, m_parametros.fim,
                                         m_parametros.loteFechado == QLatin1Char('S'));
    // A goal of zero or less counts as no goal. The legend strip is then still visible but its
    // four parts are hidden, and no lines are drawn.
    const bool comMeta = conhecido && d->meta > 0;
    g.pnMeta->setVisible(true);
    for (QWidget* x : {static_cast<QWidget*>(g.spMeta), static_cast<QWidget*>(g.lbMeta), static_cast<QWidget*>(g.spMedia),
                       static_cast<QWidget*>(g.lbMedia)})
        x->setVisible(comMeta);
    // The old series leaves the chart before the new one enters. The chart receives a plain
    // pointer, so the series it shows has to be kept alive by m_series.
    g.chart->RemoveSeries();
    g.chart->AdicionaSerie(serie.get());
    g.chart->SetTitulo({conhecido ? Traduz(d->titulo).remove(QLatin1Char('&')) : QString()});
    g.chart->SetTitulosEixos(Traduz(d->titulo), Traduz(d->categorias));
    g.chart->SetEixoValor({});
    // the automatic maximum is the highest bar; a goal above it widens the axis so its line shows
    double maior = 0;
    // The search starts at 0, so an empty series, or one with negative values alone, gives 0 as
    // its highest bar.
    for (const TPontoGrafico& pt : serie->Pontos()) maior = qMax(maior, pt.valor);
    const double maximo = MaximoEixoGraficoPainel(maior, d->meta);
    // The axis is widened for style 'B' and only when the computed maximum differs from the
    // highest bar; otherwise the chart's automatic axis is left alone.
    const bool elevaMeta = d->estilo == QLatin1Char('B') && maximo != maior;
    // The chart keeps this function and calls it later, so it holds copies of the two values. The
    // lower end is 0 or the automatic minimum if that is negative, which keeps negative bars in
    // view.
    g.chart->SetAjusteEixoValor([elevaMeta, maximo](const TEixoValor& e) {
        if (!elevaMeta) return e;
        // left to the axis' own ticks: six fixed ones do not fit the small chart
        return TEixoValor{true, qMin(0.0, e.minimo), maximo};
    });
    const QString mascara = MascaraGraficoPainel(d->casas);
    QList<TLinhaHorizontal> linhas;
    if (comMeta) {
        const QColor corMedia = CorMediaGraficoPainel(*d);
        g.chart->SetFormatoEixoValor(mascara);
        g.lbMeta->setText(Traduz(QStringLiteral("Meta")) + QLatin1Char(' ') + FormataMascara(d->meta, mascara));
        g.lbMedia->setText(Traduz(QStringLiteral("Média")) + QLatin1Char(' ') + FormataMascara(d->media, mascara));
        QPalette p = g.lbMedia->palette();
        p.setColor(QPalette::WindowText, corMedia);
        g.lbMedia->setPalette(p);
        QPalette q = g.spMedia->palette();
        q.setColor(QPalette::Window, corMedia);
        g.spMedia->setPalette(q);
        // both lines at their values on the value axis
        linhas = {{d->meta, Qt::black, 2}, {d->media, corMedia, 2}};
    }
    // Passed on even when empty: that is what removes the goal and average lines of the previous
    // chart.
    g.chart->SetLinhasHorizontais(linhas);
    g.chart->Atualiza();
    // Replacing the members may release the previous series. By now the chart has let go of it, so
    // this has to stay after RemoveSeries.
    m_descricoes[size_t(pagina)] = d;
    m_series[size_t(pagina)] = serie;
}

// Called by the chart with the series and point under the mouse. Anything but an existing point of
// the first series clears both the tool tip and the chart's own hint; otherwise the last hint
// would linger over empty space.
void TfrmPainelMirel::ChartTerminacao1MouseMove(int pagina, int serie, int ponto) {
    TGrafico* chart = m_graficos.at(size_t(pagina)).chart;
    const TSerieGrafico* s = m_series.at(size_t(pagina)).get();
    if (serie != 0 || ponto < 0 || !s || ponto >= s->Quantidade()) {
        chart->setToolTip(QString());
        chart->MostraDica(QString());
        return;
    }
    const TPontoGrafico& p = s->Ponto(ponto);
    const QString dica = DicaGraficoPainel(*m_descricoes.at(size_t(pagina)), p.rotulo, p.valor);
    chart->setToolTip(dica);
    chart->MostraDica(dica);
}

// The defaults are set for all six phases before the database is asked. Without a connection they
// remain, and if reading fails midway the phases not yet reached keep them: an error at phase 4
// leaves 1 to 3 as stored and 4 to 6 at their defaults.
void TfrmPainelMirel::CarregaGraficos() {
    for (int f = 1; f <= 6; ++f) m_tiposGrafico[size_t(f - 1)] = GraficosPadraoPainel(f);
    TvdConnection* c = conexaoPainel();
    if (!c) return;
    for (int f = 1; f <= 6; ++f)
        m_tiposGrafico[size_t(f - 1)] = CarregaGraficoFasePainel(*c, vdAplicacao.GetEmpresa(), vdAplicacao.GetcdUsuario(), f);
}

// Without a connection the choice lasts only as long as the dashboard does, because nothing is
// written.
void TfrmPainelMirel::GravaGraficoFase(int fase, int tipo) {
    if (TvdConnection* c = conexaoPainel()) GravaGraficoFasePainel(*c, vdAplicacao.GetEmpresa(), vdAplicacao.GetcdUsuario(), fase, tipo);
}

// Prepares the dialog before the user sees it: the phase comes from the tag of the button, and the
// chart kind in use is turned into a position in the radio group. The close event does the reverse
// conversion, so the two mapping functions must agree on each phase's list.
void TfrmPainelMirel::btGrafico1vdOnAfterCreateForm(QObject* sender, QWidget* form) {
    auto* b = qobject_cast<::TvdBitBtn*>(sender);
    auto* f = qobject_cast<TfmrPainelGraficoBase*>(form);
    if (!b || !f) return;
    const int fase = b->Tag();
    if (f->stOperacaoTela) f->stOperacaoTela->setText(Traduz(QStringLiteral("Gráfico")) + QStringLiteral(" - ") + RetornaNomeFase(fase));
    f->rgGrafico1->SetItemIndex(IndiceRadioGraficoPainel(fase, TipoGrafico(fase)));
}

// Anything but a confirmed dialog changes nothing. The new kind is kept in memory first, then
// drawn, then written, so the user already sees the new chart if the writing fails.
void TfrmPainelMirel::btGrafico1vdOnAfterCloseForm(QObject* sender, QWidget* form, int resultado) {
    auto* b = qobject_cast<::TvdBitBtn*>(sender);
    auto* f = qobject_cast<TfmrPainelGraficoBase*>(form);
    if (resultado != mrOk || !b || !f) return;
    const int fase = b->Tag();
    const int tipo = TipoDoIndiceRadioPainel(fase, f->rgGrafico1->ItemIndex());
    m_tiposGrafico[size_t(fase - 1)].first = tipo;
    MontaGrafico(fase, tipo);
    GravaGraficoFase(fase, tipo);
}

// Puts a page back to its state before a calculation. The values take the palette of the page
// again, which drops a colour set on them, and the page is marked as not calculated.
void TfrmPainelMirel::LimpaIndicesPagina(int pagina) {
    const TRotulosIndices& r = m_rotulosIndices.at(size_t(pagina));
    for (int i = 0; i < 5; ++i) {
        r.valor[size_t(i)]->setText(QStringLiteral("-"));
        r.valor[size_t(i)]->setPalette(r.titulo[size_t(i)]->parentWidget()->palette());
        r.meta[size_t(i)]->setText(QStringLiteral("-"));
    }
    SetCalculadoPagina(pagina, false);
    // reproduction and maternity share one calculation
    if (pagina <= 1) SetCalculadoPagina(1 - pagina, false);
}

QWidget* TfrmPainelMirel::AbaPagina(int pagina) const {
    const std::array<QWidget*, 6> abas{tabReproducao, tabMaternidade, tabPreCreche, tabCreche, tabRecria, tabTerminacao};
    return abas.at(size_t(pagina));
}

// Creates the calculator on first use and keeps it until LiberaCalculoPainel. A new one starts
// with the bounds in m_parametros; an existing one is returned as it is, so a changed period has
// to be set on it by PreparaCalculo. It throws without a connection, and callers that can do
// without a calculation must test for one first.
TCalculaPainelDentro& TfrmPainelMirel::Calculador() {
    if (!m_calculador) {
        TvdConnection* c = conexaoPainel();
        if (!c) throw EvdErro(QStringLiteral("O painel não tem conexão com o banco de dados."));
        m_calculador = std::make_unique<TCalculaPainelDentro>(*c);
        m_calculador->SetDataInicial(m_parametros.inicio);
        m_calculador->SetDataFinal(m_parametros.fim);
        m_calculador->SetLoteFechado(QString(m_parametros.loteFechado));
    }
    return *m_calculador;
}

void TfrmPainelMirel::CalculaPagina(int pagina) {
    // A page for which no calculation is created is skipped silently.
    if (auto c = CriaCalculoPainel(*this, pagina)) c->Executa();
}


QLabel* TfrmPainelMirel::criaRotuloEstoque(QWidget* pai, const QString& nome, int tag, int linha) {
    auto* l = rotulo(pai, nome, QString(), 11, false, kAzul);
    // The rows follow below the chart at 312, 327, 342 and 357 pixels.
    l->setGeometry(8, 312 + 15 * linha, 180, 15);
    l->setProperty("Tag", tag);
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
    return l;
}

// This is the order from top to bottom in which empilhaBotoes stacks the buttons; hidden ones are
// left out there, not here.
QList<PainelMirel::TvdBitBtn*> TfrmPainelMirel::botoesBarra() const {
    return {btPortal, btPremiale, btReproducao, btMaternidade, btPreCreche, btCreche, btRecria, btTerminacao, btFavoritos};
}

// Gives click behaviour to labels. The named links are looked up first and have handlers of their
// own; after them, a label with the "Tag" property opens its report item. Returning true ends the
// treatment of the release there, and other events go on to the base class.
bool TfrmPainelMirel::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 6; ++i)
            if (o == lbRelatorio[size_t(i)]) {
                ExecutaNoControle([this, i] { lbRelatorio1Click(i); });
                return true;
            }
        if (o == lbMsgPremiale || o == lbLinkPremiale_1 || o == lbLinkPremiale || o == lbLinkAcessoPremiale) {
            ExecutaNoControle([this] { lbLinkAcessoPremialeClick(); });
            return true;
        }
        if (o == lbEnvieSeusDados) {
            ExecutaNoControle([this] { lbEnvieSeusDadosClick(); });
            return true;
        }
        if (o == lbEnviouEmailPremiale) {
            ExecutaNoControle([this] { lbEnviouEmailPremialeClick(); });
            return true;
        }
        if (o == lbVandorel) {
            ExecutaNoControle([this] { lbVandorelClick(); });
            return true;
        }
        if (o == lbRelatorioInconsistencia) {
            ExecutaNoControle([this] { lbRelatorioInconsistenciaClick(); });
            return true;
        }
    }
    // The test for QLabel matters because the filter may see other objects; only labels take their
    // item number from this property.
    if (e->type() == QEvent::MouseButtonRelease && o->property("Tag").isValid() && qobject_cast<QLabel*>(o)) {
        ExecutaNoControle([this, o] { lbEstoqueTerminacaoClick(o); });
        return true;
    }
    return QWidget::eventFilter(o, e);
}

bool TfrmPainelMirel::event(QEvent* e) {
    if (e->type() == TMensagemBroadcast::Tipo()) {
        // 1124/1125 a document kept/deleted, 1126 the favourites, 1127..1131 the stock of phases
        // 2..6, 1132 the herd counters.
        const auto* m = static_cast<TMensagemBroadcast*>(e);
        const int numero = m->Mensagem;
        if (numero == kMsgHistoricoInserido) ExecutaNoControle([this] { CarregaDocumentos(); });
        // A deletion takes out the one entry whose number comes with the message, while an
        // insertion reloads the list.
        if (numero == kMsgHistoricoExcluido) RemoveDocumento(int(m->Parametro1));
        if (numero == kMsgFavoritosAlterados) ExecutaNoControle([this] { CarregaFavoritos(); });
        if (numero >= 1127 && numero <= kMensagemComposicaoRebanho) {
            // The herd message would give 1132 - 1126 = 6, one past the last page, so it is mapped
            // to page 0. The others fit directly: 1127 is page 1 and 1131 page 5.
            const int pagina = numero == kMensagemComposicaoRebanho ? 0 : numero - 1126;
            if (auto c = CriaCalculoPainel(*this, pagina)) c->AtualizaEstoque();
        }
        return true;
    }
    return QWidget::event(e);
}

// ---- refresh ------------------------------------------------------------------------------

void TfrmPainelMirel::AtualizaPainel() {
    pnlHistResumido->SetTituloVertical(true);
    MostraDataAtual();
    MostraNomeGranja();
    PageControl1Change();
    // The visibility of the buttons is settled here, before the choice at the end between news and
    // welcome page, which asks whether the portal button is hidden.
    PreparaAbas();
    ReiniciaCalculos();
    // Each of the next three steps uses the result of the one before: the stored period, the
    // bounds it gives today, and the calculator set to those bounds.
    CarregaPeriodo();
    CalculaPeriodo();
    PreparaCalculo();
    TraduzTextos();
    // The tree is emptied and given its roots before the documents are loaded, so a repeated
    // refresh does not list them twice.
    LimpaDocumentos();
    PreparaRaizes();
    CarregaDocumentos();
    // The news when the feed is there, else the welcome page.
    if (btPortal->isHidden()) MostraAba(tabEntrada);
    else MostraNoticias();
    // Lets the new content be painted at once. User input is held back so that a click cannot
    // start something else in the middle of the refresh.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmPainelMirel::MostraDataAtual() {
    const bool galdren = ContextoGranja.nmIntegradora.trimmed().toUpper() == Integradoras::Galdren.toUpper() &&
                         vdAplicacao.GetMultiLanguage();
    // The quotes make "de" plain text; unquoted, its "d" would be read as the day. The locale is
    // fixed, so the month is in Brazilian Portuguese whatever the language of the interface.
    const QString padrao = galdren ? QStringLiteral("dd'   'MMMM'   'yyyy") : QStringLiteral("dd 'de' MMMM 'de' yyyy");
    lbDataAtual->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(HojePrograma(), padrao));
}

void TfrmPainelMirel::MostraNomeGranja() { AjustaTextoRotulo(vdAplicacao.GetNomeEmpresa(), lbNomeGranja, 125); }

void TfrmPainelMirel::PreparaAbas() {
    PageControl1->tabBar()->hide();
    btPortal->setVisible(NoticiasDisponiveis());
    btPremiale->setVisible(CampeonatoDisponivel());
    const std::array<PainelMirel::TvdBitBtn*, 6> fases{btReproducao, btMaternidade, btPreCreche, btCreche, btRecria, btTerminacao};
    // A phase the farm does not work has no button, which also keeps its page out of reach from
    // the bar.
    for (int i = 0; i < 6; ++i) fases[i]->setVisible(ContextoGranja.FlagS(QLatin1String(kFlagsFases[i])));
    btFavoritos->show();
    // Has to come last: the positions depend on which buttons are hidden.
    PosicionaBotoes();
}

void TfrmPainelMirel::PosicionaBotoes() {
    pnlTabControlBotoes->SetvdBitmap(QPixmap());
    pnlTabControlBotoes->OrganizaBotoes();
    // OrganizaBotoes applies the bar's own arrangement, so the column has to be rebuilt after it.
    empilhaBotoes();
}

void TfrmPainelMirel::empilhaBotoes() {
    int k = 0;
    for (PainelMirel::TvdBitBtn* b : botoesBarra()) {
        // isHidden tells whether the button itself was hidden. isVisible would be false for each
        // button while the dashboard is not on screen, and nothing would be placed.
        if (b->isHidden()) continue;
        // A button is 24 pixels high and gets a gap of 2. The counter moves on for shown buttons
        // only, so there are no holes: with the first two hidden, reproduction stands at 2 and
        // maternity at 28.
        b->move(4, 2 + 26 * k++);
        b->vdTransparent = false;
    }
}

void TfrmPainelMirel::ReiniciaCalculos() {
    m_campeonatoConsultado = false;
    // A phase the farm does not work is marked as already calculated, so the flag really means
    // that nothing is pending. The farm's own phases are set to false and wait for a calculation.
    for (int i = 0; i < 6; ++i) m_calculados[i] = !ContextoGranja.FlagS(QLatin1String(kFlagsFases[i]));
}

// A failure to read is logged and does not stop the refresh; m_periodo then keeps the period it
// had.
void TfrmPainelMirel::CarregaPeriodo() {
    TvdConnection* c = conexaoPainel();
    if (!c) return;
    try {
        m_periodo = CarregaPeriodoPainel(*c, vdAplicacao.GetEmpresa(), vdAplicacao.GetcdUsuario());
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("CarregaPeriodo: ") + MensagemDaExcecao(e));
    }
}

// Unlike the loading, an error while writing is not caught here and reaches the caller.
void TfrmPainelMirel::GravaPeriodo() {
    TvdConnection* c = conexaoPainel();
    if (!c) return;
    GravaPeriodoPainel(*c, vdAplicacao.GetEmpresa(), vdAplicacao.GetcdUsuario(), m_periodo);
}

void TfrmPainelMirel::CalculaPeriodo() {
    // The current bounds go in as the fallback, so a period type that is not recognised leaves
    // them unchanged.
    m_limites = CalculaPeriodoPainel(m_periodo, HojePrograma(), m_limites);
    lbPeriodo->setText(TextoPeriodoPainel(m_limites));
}

void TfrmPainelMirel::PreparaCalculo() {
    // The bounds are copied before the connection is tested. If the calculator can only be created
    // later, Calculador still finds the right ones.
    m_parametros = {m_limites.inicio, m_limites.fim, m_periodo.loteFechado};
    if (!conexaoPainel()) return;
    TCalculaPainelDentro& c = Calculador();
    // Repeats what Calculador does for a new object, because here it may have returned an existing
    // one that still holds the previous period.
    c.SetDataInicial(m_parametros.inicio);
    c.SetDataFinal(m_parametros.fim);
    c.SetLoteFechado(QString(m_parametros.loteFechado));
    // An error in the stored chart choices is logged and the rest goes on, since CarregaGraficos
    // has set its defaults beforehand.
    try {
        CarregaGraficos();
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("CarregaGraficos: ") + MensagemDaExcecao(e));
    }
}

void TfrmPainelMirel::LiberaCalculoPainel() {
    // The next call of Calculador builds a new one from the last parameters, so nothing needs to
    // be prepared again.
    m_calculador.reset();
    EscondeAguarde();
}

// There is no separate flag: the wait strip is the state. MostraAguarde and EscondeAguarde must
// therefore stay in pairs around a calculation, also when it fails.
bool TfrmPainelMirel::Calculando() const { return !pnAguarde->isHidden(); }

// Writes the translated captions again at each refresh, so a change of language reaches labels
// made once in the constructor. The stock labels get their bare captions here, without figures.
void TfrmPainelMirel::TraduzTextos() {
    lbBemVindo->setText(Traduz(QStringLiteral("Bem Vindo")) + QStringLiteral(","));
    lbPeriodoPainel->setText(Traduz(QStringLiteral("Período")) + QStringLiteral(":"));
    const char* const titulos[6] = {"REPRODUÇÃO", "MATERNIDADE", "PRÉ-CRECHE", "CRECHE", "RECRIA", "TERMINAÇÃO"};
    for (int i = 0; i < 6; ++i) lbTituloFase[i]->setText(Traduz(QString::fromUtf8(titulos[i])));
    lbListaTarefas->setText(Traduz(QStringLiteral("Visualizar a lista de tarefas")));
    lbTituloFavoritos->setText(Traduz(QString::fromUtf8("Relatórios Favoritos")));
    lbInconsistente->setText(Traduz(QString::fromUtf8("INCONSISTÊNCIAS")));
    lbSituacaoColetaDados->setText(Traduz(QString::fromUtf8("Situação da Coleta de Dados")));
    lbRelatorioInconsistencia->setText(Traduz(QString::fromUtf8("Relatório de Inconsistências")));
    lbLinkPremiale_1->setText(SitePremiale().toString());
    lbLinkPremiale->setText(SitePremiale().toString());
    lbMsgPremiale->setText(msg_ErroAcessoBasePremiale);
    const QString estoque = Traduz(QStringLiteral("Estoque"));
    lbEstoqueVazia->setText(Traduz(QStringLiteral("Vazias")));
    // The farm may have its own word for this category; its plural is used when it is filled in.
    lbEstoqueLeitoas->setText(Traduz(ContextoGranja.Nome1.plural.isEmpty() ? QStringLiteral("Leitoas") : ContextoGranja.Nome1.plural));
    lbEstoqueGestante->setText(Traduz(QStringLiteral("Gestantes")));
    lbEstoqueLactante->setText(Traduz(QStringLiteral("Lactantes")));
    for (QLabel* l : {lbEstoqueMaternidade, lbEstoquePreCreche, lbEstoqueCreche, lbEstoqueRecria, lbEstoqueTerminacao}) l->setText(estoque);
    for (int p = 0; p < 6; ++p) {
        const auto& indices = IndicesPaginaPainel(p);
        for (int i = 0; i < 5; ++i) {
            const TIndicePainel& d = indices[size_t(i)];
            // The unit is added after the translation, so the text looked up is the title alone.
            m_rotulosIndices[size_t(p)].titulo[size_t(i)]->setText(Traduz(QString::fromUtf8(d.titulo)) + QString::fromUtf8(d.unidade));
            m_rotulosIndices[size_t(p)].tituloMeta[size_t(i)]->setText(Traduz(QStringLiteral("Meta")) + QStringLiteral(":"));
        }
    }
}

// ---- pages --------------------------------------------------------------------------------

void TfrmPainelMirel::MostraAba(QWidget* aba) {
    PageControl1->show();
    PageControl1->setCurrentWidget(aba);
    // The constructor connects nothing to the tab widget's change signal, so code that switches
    // pages has to update the strips itself.
    PageControl1Change();
}

void TfrmPainelMirel::PageControl1Change() {
    QWidget* atual = PageControl1->currentWidget();
    // The period concerns the six phase pages; the portal, championship, favourites and welcome
    // pages hide it.
    pnPeriodo->setVisible(atual != tabPremiale && atual != tabFavoritos && atual != tabPortal && atual != tabEntrada);
    pnPortalConteudo->setVisible(atual == tabPortal);
}

void TfrmPainelMirel::MostraAguarde() {
    pnAguarde->show();
    if (m_animacao) m_animacao->start();
    // A calculation that follows keeps the thread busy, so the strip is painted now. Leaving out
    // user input keeps a second click from starting another calculation from inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmPainelMirel::EscondeAguarde() {
    if (m_animacao) m_animacao->stop();
    pnAguarde->hide();
}

void TfrmPainelMirel::SelecionaBotao(TvdBitBtn* botao) {
    // A collapsed dashboard hides its pages, so it is expanded before one is chosen.
    if (m_recolhido) SetPainelRecolhido(false);
    // Remembered so that a change of period can click the same button again.
    m_botaoAtual = botao;
}

// ---- period -------------------------------------------------------------------------------

void TfrmPainelMirel::btPeriodovdOnAfterCreateForm(QObject*, QWidget* form) {
    if (auto* f = qobject_cast<TfmrPainelPeriodo*>(form)) f->MostraEscolha(EscolhaDoPeriodo(m_periodo));
}

// Only a confirmed dialog has an effect. The previous period is passed along with the choice. The
// new one is saved first; the flags, bounds and calculator then follow before the page is
// requested again, since a click made earlier would still work with the old bounds.
void TfrmPainelMirel::btPeriodovdOnAfterCloseForm(QObject*, QWidget* form, int resultado) {
    auto* f = qobject_cast<TfmrPainelPeriodo*>(form);
    if (resultado != mrOk || !f) return;
    m_periodo = PeriodoDaEscolha(f->Escolha(), m_periodo);
    GravaPeriodo();
    ReiniciaCalculos();
    CalculaPeriodo();
    PreparaCalculo();
    // the page in view is calculated again for the new period
    if (m_botaoAtual) m_botaoAtual->Click();
}

// ---- collapsing ---------------------------------------------------------------------------

void TfrmPainelMirel::aplicaImagensTamanho() {
    if (m_recolhido) imagens(btTamanhoPainel, imagem22(0), imagem22(1), imagem22(1));
    else imagens(btTamanhoPainel, imagem22(2), imagem22(3), imagem22(3));
    btTamanhoPainel->setToolTip(m_recolhido ? QStringLiteral("Expandir o painel") : QStringLiteral("Recolher o painel"));
}

void TfrmPainelMirel::aplicaImagensRelatorios() {
    if (!pnCentral->isHidden()) imagens(btRelatoriosVisualizados, imagem22(6), imagem22(7), imagem22(7));
    else imagens(btRelatoriosVisualizados, imagem22(4), imagem22(5), imagem22(5));
}

// Switches between the full width and a narrow strip with the button bar and a vertical caption.
// The pages, the document tree and the title bar are hidden, not destroyed, so their contents
// survive. The new width has to reach the dashboard, the menu and the parent widget before the
// child window is adjusted to the remaining space.
void TfrmPainelMirel::SetPainelRecolhido(bool recolhido) {
    m_recolhido = recolhido;
    imagens(btTamanhoPainel, QPixmap(), QPixmap(), QPixmap());
    // The cast relies on the constructor giving pnCentral a horizontal layout.
    auto* centro = static_cast<QHBoxLayout*>(pnCentral->layout());
    centro->removeWidget(pnDireita);
    tvHistRel->setVisible(!recolhido);
    pnlHistResumido->setVisible(recolhido);
    pnEsquerda->setVisible(!recolhido);
    pnPageControl->setVisible(!recolhido);
    // the documents' title bar does not fit the strip; the vertical caption stands for it
    pnlTituloHistRel->setVisible(!recolhido);
    // Collapsed, the bar goes to the left end. Expanded, it goes to the back: with the bar taken
    // out, the line and the pages remain, count() is 2, and the bar lands after them.
    centro->insertWidget(recolhido ? 0 : centro->count(), pnDireita);
    pnHistRel->setEnabled(true);
    Panel11->setVisible(!recolhido);
    aplicaImagensTamanho();
    const int largura = recolhido ? LarguraRecolhido : LarguraExpandido;
    setFixedWidth(largura);
    TfvdFormMenu2002::DefineLarguraPainel(largura);
    // The parent is narrowed as well; otherwise it would keep the old width and leave an empty
    // strip beside the dashboard.
    if (QWidget* pai = parentWidget()) pai->setFixedWidth(largura);
    if (auto* menu = qobject_cast<TfvdFormMenu2002*>(window())) menu->AjustaTelaFilha();
}

void TfrmPainelMirel::btTamanhoPainelClick() { SetPainelRecolhido(!m_recolhido); }

void TfrmPainelMirel::btRelatoriosVisualizadosClick() {
    // With the centre hidden, the documents, which hold the layout's stretch, take over its 425
    // pixels. A second click brings it back.
    const bool mostra = pnCentral->isHidden();
    pnCentral->setVisible(mostra);
    pnLinhaData->setVisible(mostra);
    // The pictures depend on whether the centre is hidden, so they are set after the change.
    aplicaImagensRelatorios();
}

// ---- report centre ------------------------------------------------------------------------

void TfrmPainelMirel::btImprimePainelClick(QObject* sender) {
    auto* b = qobject_cast<::TvdBitBtn*>(sender);
    if (!b) return;
    if (!centralRelatorios().visualizaDesempenho) {
        MensagemInformacao(MensagemFuncaoIndisponivel());
        return;
    }
    // The wait cursor starts after the check, so it does not cover the message that the function
    // is unavailable. It lasts until the method returns.
    TCursorEspera espera;
    centralRelatorios().visualizaDesempenho(b->Tag(), m_limites.inicio, m_limites.fim, m_periodo.loteFechado == QLatin1Char('S'));
}

void TfrmPainelMirel::lbEstoqueTerminacaoClick(QObject* sender) {
    // The item comes from the field of an image or from the property of a label: the task-list
    // image gives 71, the pregnant-stock label 22. A missing property converts to 0, and a number
    // below 1 ends the method without a message.
    int tag = 0;
    if (auto* img = qobject_cast<PainelMirel::TImage*>(sender)) tag = img->Tag;
    else if (sender) tag = sender->property("Tag").toInt();
    if (tag <= 0) return;
    if (!centralRelatorios().abrePorItem) {
        MensagemInformacao(MensagemFuncaoIndisponivel());
        return;
    }
    TCursorEspera espera;
    centralRelatorios().abrePorItem(tag);
}
