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
#include <QVBoxLayout>

namespace {

TCentralRelatoriosPainel& centralRelatorios() {
    static TCentralRelatoriosPainel central;
    return central;
}

const QColor kAzul(0x2A, 0x4B, 0xEE);       // the main window's top strip
const QColor kAzulEscuro(0x26, 0x34, 0x4F);
const QColor kCinzaLinha(0xD5, 0xDB, 0xE6);
const QColor kCinzaTexto(0x37, 0x37, 0x37);

QWidget* painel(QWidget* pai, const QString& nome, const QColor& cor = Qt::white) {
    auto* w = new QWidget(pai);
    w->setObjectName(nome);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
    return w;
}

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
        TvdPanelBar::showEvent(e);
        if (aoMostrar) aoMostrar();
    }
};

constexpr const char* kFlagsFases[6] = {"flReproducao", "flMaternidade", "flPreCreche", "flCreche", "flRecria", "flTerminacao"};

}  // namespace

void DefineCentralRelatoriosPainel(TCentralRelatoriosPainel central) { centralRelatorios() = std::move(central); }

void RegistraPainelMirel() {
    DefinePainelMenu([](QWidget* dono) -> TPainelMenu* { return new TfrmPainelMirel(dono); });
}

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
    btPeriodo->SetvdFormName(QStringLiteral("fmrPainelPeriodo"));
    btPeriodo->vdEventos.vdOnAfterCreateForm = [this](QObject* s, QWidget* f) { btPeriodovdOnAfterCreateForm(s, f); };
    btPeriodo->vdEventos.vdOnAfterCloseForm = [this](QObject* s, QWidget* f, int r) { btPeriodovdOnAfterCloseForm(s, f, r); };
    lbPeriodoPainel = rotulo(pnPeriodo, QStringLiteral("lbPeriodoPainel"), QStringLiteral("Período:"), 11, true);
    lbPeriodoPainel->setGeometry(28, 5, 54, 15);
    lbPeriodo = rotulo(pnPeriodo, QStringLiteral("lbPeriodo"), QString(), 10, false);
    lbPeriodo->setGeometry(83, 6, 106, 14);
    paginas->addWidget(pnPeriodo);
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
    tabReproducao = criaPaginaFase(0, QStringLiteral("tabReproducao"), 0);
    tabMaternidade = criaPaginaFase(1, QStringLiteral("tabMaternidade"), 1);
    tabPreCreche = criaPaginaFase(2, QStringLiteral("tabPreCreche"), 3);
    tabCreche = criaPaginaFase(3, QStringLiteral("tabCreche"), 4);
    tabRecria = criaPaginaFase(4, QStringLiteral("tabRecria"), 5);
    tabTerminacao = criaPaginaFase(5, QStringLiteral("tabTerminacao"), 6);
    tabFavoritos = pagina(QStringLiteral("tabFavoritos"));
    tabEntrada = pagina(QStringLiteral("tabEntrada"));

    lbEstoqueVazia = criaRotuloEstoque(tabReproducao, QStringLiteral("lbEstoqueVazia"), 2, 0);
    lbEstoqueLeitoas = criaRotuloEstoque(tabReproducao, QStringLiteral("lbEstoqueLeitoas"), 3, 1);
    lbEstoqueGestante = criaRotuloEstoque(tabReproducao, QStringLiteral("lbEstoqueGestante"), 22, 2);
    lbEstoqueLactante = criaRotuloEstoque(tabReproducao, QStringLiteral("lbEstoqueLactante"), 26, 3);
    lbEstoqueMaternidade = criaRotuloEstoque(tabMaternidade, QStringLiteral("lbEstoqueMaternidade"), 25, 3);
    lbEstoquePreCreche = criaRotuloEstoque(tabPreCreche, QStringLiteral("lbEstoquePreCreche"), 32, 3);
    lbEstoqueCreche = criaRotuloEstoque(tabCreche, QStringLiteral("lbEstoqueCreche"), 42, 3);
    lbEstoqueRecria = criaRotuloEstoque(tabRecria, QStringLiteral("lbEstoqueRecria"), 52, 3);
    lbEstoqueTerminacao = criaRotuloEstoque(tabTerminacao, QStringLiteral("lbEstoqueTerminacao"), 62, 3);

    // The favourites page keeps its task-list link; the rest of the page comes with the favourites.
    lbListaTarefas = rotulo(tabFavoritos, QStringLiteral("lbListaTarefas"), QStringLiteral("Visualizar a lista de tarefas"), 11,
                            false, kAzul);
    lbListaTarefas->setGeometry(30, 10, 150, 16);
    lbListaTarefas->setProperty("Tag", 71);
    lbListaTarefas->setCursor(Qt::PointingHandCursor);
    lbListaTarefas->installEventFilter(this);
    Image5 = new PainelMirel::TImage(tabFavoritos);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setGeometry(8, 9, 18, 18);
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
    lbPortalVandorel->setOpenExternalLinks(true);
    lbPortalVandorel->setText(QStringLiteral("<a href=\"https://www.vandorel.com.br\">www.vandorel.com.br</a>"));
    entrada->addWidget(mmEntrada, 3);
    entrada->addWidget(mmDica, 2);
    entrada->addWidget(lbPortalVandorel);

    const auto botaoBarra = [this](const QString& nome, const QString& dica, QWidget* aba, const QString& marca, const QColor& cor) {
        auto* b = botao(pnlTabControlBotoes, nome, dica, QSize(20, 24));
        b->vdTabSheet = aba;
        imagens(b, iconeBarra(marca, cor, false), iconeBarra(marca, cor, true), iconeBarra(marca, cor.darker(130), false));
        b->OnClick = [this, b, aba] {
            SelecionaBotao(b);
            MostraAba(aba);
        };
        return b;
    };
    btPortal = botaoBarra(QStringLiteral("btPortal"), QStringLiteral("Portal"), tabPortal, QStringLiteral("i"), kAzulEscuro);
    btPremiale = botaoBarra(QStringLiteral("btPremiale"), QStringLiteral("Premiale"), tabPremiale, QStringLiteral("P"), QColor(0xC8, 0x9B, 0x1E));
    btReproducao = botaoBarra(QStringLiteral("btReproducao"), QStringLiteral("Reprodução"), tabReproducao, QStringLiteral("R"), QColor(0xC2, 0x3B, 0x6E));
    btMaternidade = botaoBarra(QStringLiteral("btMaternidade"), QStringLiteral("Maternidade"), tabMaternidade, QStringLiteral("M"), QColor(0xE0, 0x6C, 0x2B));
    btPreCreche = botaoBarra(QStringLiteral("btPreCreche"), QStringLiteral("Pré-Creche"), tabPreCreche, QStringLiteral("PC"), QColor(0x2E, 0x9E, 0x8F));
    btCreche = botaoBarra(QStringLiteral("btCreche"), QStringLiteral("Creche"), tabCreche, QStringLiteral("C"), QColor(0x2F, 0x8F, 0x3F));
    btRecria = botaoBarra(QStringLiteral("btRecria"), QStringLiteral("Recria"), tabRecria, QStringLiteral("RC"), QColor(0x5B, 0x6E, 0xC9));
    btTerminacao = botaoBarra(QStringLiteral("btTerminacao"), QStringLiteral("Terminação"), tabTerminacao, QStringLiteral("T"), QColor(0x7A, 0x4A, 0xB5));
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
    btExcluirHist = botao(pnlTituloHistRel, QStringLiteral("btExcluirHist"), QStringLiteral("Excluir"), QSize(44, 20));
    btExcluirHist->setText(QStringLiteral("Excluir"));
    btExcluirHist->move(146, 4);
    btExcluirHist->setStyleSheet(estiloTitulo);
    CarregaBitmapsBotao(btExcluirHist, QStringLiteral("LIXEIRA_UP"), QStringLiteral("LIXEIRA_OVER"), QStringLiteral("LIXEIRA_DOWN"));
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
    tvHistRel = new QTreeView(pnHistRel);
    tvHistRel->setObjectName(QStringLiteral("tvHistRel"));
    tvHistRel->setHeaderHidden(true);
    tvHistRel->setFrameShape(QFrame::NoFrame);
    tvHistRel->setModel(new QStandardItemModel(tvHistRel));
    linha->addWidget(tvHistRel, 1);
    hist->addLayout(linha, 1);
    raiz->addWidget(pnHistRel, 1);

    connect(btTamanhoPainel, &QPushButton::clicked, this, [this] { ExecutaNoControle([this] { btTamanhoPainelClick(); }); });
    connect(btRelatoriosVisualizados, &QPushButton::clicked, this,
            [this] { ExecutaNoControle([this] { btRelatoriosVisualizadosClick(); }); });
    aplicaImagensTamanho();
    aplicaImagensRelatorios();

    // Creation, in its order: the animation, the wait strip hidden, the welcome texts, the broadcasts.
    const QString animacao = Pastas::ArquivoCompartilhado(QStringLiteral("imagens/aguarde.gif"));
    if (QFileInfo::exists(animacao)) {
        m_animacao = new QMovie(animacao, QByteArray(), this);
        AnimateAguarde->setMovie(m_animacao);
    }
    pnAguarde->hide();
    m_recolhido = false;
    mmEntrada->setPlainText(msg_EntradaPainel);
    mmDica->setPlainText(msg_DicaPainel);
    Broadcast().Registra(this);
    lbTextoPortal->setText(Traduz(QStringLiteral("Conteúdos e Notícias"), QStringLiteral("CONTEUDOS_NOTICIAS")));
    PageControl1->setCurrentWidget(tabEntrada);
}

TfrmPainelMirel::~TfrmPainelMirel() = default;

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
    return w;
}

QLabel* TfrmPainelMirel::criaRotuloEstoque(QWidget* pai, const QString& nome, int tag, int linha) {
    auto* l = rotulo(pai, nome, QString(), 11, false, kAzul);
    l->setGeometry(8, 300 + 18 * linha, 180, 16);
    l->setProperty("Tag", tag);
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
    return l;
}

QList<PainelMirel::TvdBitBtn*> TfrmPainelMirel::botoesBarra() const {
    return {btPortal, btPremiale, btReproducao, btMaternidade, btPreCreche, btCreche, btRecria, btTerminacao, btFavoritos};
}

bool TfrmPainelMirel::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && o->property("Tag").isValid() && qobject_cast<QLabel*>(o)) {
        ExecutaNoControle([this, o] { lbEstoqueTerminacaoClick(o); });
        return true;
    }
    return QWidget::eventFilter(o, e);
}

bool TfrmPainelMirel::event(QEvent* e) {
    if (e->type() == TMensagemBroadcast::Tipo()) {
        // The documents, favourites and stock figures answer these once their pages are filled.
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
    PreparaAbas();
    ReiniciaCalculos();
    CarregaPeriodo();
    CalculaPeriodo();
    PreparaCalculo();
    TraduzTextos();
    // The news page comes with the news; until then the welcome page.
    if (!btPortal->isHidden()) {
        SelecionaBotao(btPortal);
        MostraAba(tabPortal);
    } else {
        MostraAba(tabEntrada);
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmPainelMirel::MostraDataAtual() {
    const bool galdren = ContextoGranja.nmIntegradora.trimmed().toUpper() == Integradoras::Galdren.toUpper() &&
                         vdAplicacao.GetMultiLanguage();
    const QString padrao = galdren ? QStringLiteral("dd'   'MMMM'   'yyyy") : QStringLiteral("dd 'de' MMMM 'de' yyyy");
    lbDataAtual->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(HojePrograma(), padrao));
}

void TfrmPainelMirel::MostraNomeGranja() { AjustaTextoRotulo(vdAplicacao.GetNomeEmpresa(), lbNomeGranja, 125); }

void TfrmPainelMirel::PreparaAbas() {
    PageControl1->tabBar()->hide();
    // news and championship come with their own pages
    btPortal->hide();
    btPremiale->hide();
    const std::array<PainelMirel::TvdBitBtn*, 6> fases{btReproducao, btMaternidade, btPreCreche, btCreche, btRecria, btTerminacao};
    for (int i = 0; i < 6; ++i) fases[i]->setVisible(ContextoGranja.FlagS(QLatin1String(kFlagsFases[i])));
    btFavoritos->show();
    PosicionaBotoes();
}

void TfrmPainelMirel::PosicionaBotoes() {
    pnlTabControlBotoes->SetvdBitmap(QPixmap());
    pnlTabControlBotoes->OrganizaBotoes();
    empilhaBotoes();
}

void TfrmPainelMirel::empilhaBotoes() {
    int k = 0;
    for (PainelMirel::TvdBitBtn* b : botoesBarra()) {
        if (b->isHidden()) continue;
        b->move(4, 2 + 26 * k++);
        b->vdTransparent = false;
    }
}

void TfrmPainelMirel::ReiniciaCalculos() {
    m_campeonatoConsultado = false;
    for (int i = 0; i < 6; ++i) m_calculados[i] = !ContextoGranja.FlagS(QLatin1String(kFlagsFases[i]));
}

void TfrmPainelMirel::CarregaPeriodo() {
    TvdConnection* c = conexaoPainel();
    if (!c) return;
    try {
        m_periodo = CarregaPeriodoPainel(*c, vdAplicacao.GetEmpresa(), vdAplicacao.GetcdUsuario());
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("CarregaPeriodo: ") + MensagemDaExcecao(e));
    }
}

void TfrmPainelMirel::GravaPeriodo() {
    TvdConnection* c = conexaoPainel();
    if (!c) return;
    GravaPeriodoPainel(*c, vdAplicacao.GetEmpresa(), vdAplicacao.GetcdUsuario(), m_periodo);
}

void TfrmPainelMirel::CalculaPeriodo() {
    m_limites = CalculaPeriodoPainel(m_periodo, HojePrograma(), m_limites);
    lbPeriodo->setText(TextoPeriodoPainel(m_limites));
}

void TfrmPainelMirel::PreparaCalculo() {
    m_calculadorCriado = true;
    m_parametros = {m_limites.inicio, m_limites.fim, m_periodo.loteFechado};
}

void TfrmPainelMirel::LiberaCalculoPainel() {
    m_calculadorCriado = false;
    EscondeAguarde();
}

bool TfrmPainelMirel::Calculando() const { return !pnAguarde->isHidden(); }

void TfrmPainelMirel::TraduzTextos() {
    lbBemVindo->setText(Traduz(QStringLiteral("Bem Vindo")) + QStringLiteral(","));
    lbPeriodoPainel->setText(Traduz(QStringLiteral("Período")) + QStringLiteral(":"));
    const char* const titulos[6] = {"REPRODUÇÃO", "MATERNIDADE", "PRÉ-CRECHE", "CRECHE", "RECRIA", "TERMINAÇÃO"};
    for (int i = 0; i < 6; ++i) lbTituloFase[i]->setText(Traduz(QString::fromUtf8(titulos[i])));
    lbListaTarefas->setText(Traduz(QStringLiteral("Visualizar a lista de tarefas")));
    const QString estoque = Traduz(QStringLiteral("Estoque"));
    lbEstoqueVazia->setText(Traduz(QStringLiteral("Vazias")));
    lbEstoqueLeitoas->setText(Traduz(ContextoGranja.Nome1.plural.isEmpty() ? QStringLiteral("Leitoas") : ContextoGranja.Nome1.plural));
    lbEstoqueGestante->setText(Traduz(QStringLiteral("Gestantes")));
    lbEstoqueLactante->setText(Traduz(QStringLiteral("Lactantes")));
    for (QLabel* l : {lbEstoqueMaternidade, lbEstoquePreCreche, lbEstoqueCreche, lbEstoqueRecria, lbEstoqueTerminacao}) l->setText(estoque);
}

// ---- pages --------------------------------------------------------------------------------

void TfrmPainelMirel::MostraAba(QWidget* aba) {
    PageControl1->show();
    PageControl1->setCurrentWidget(aba);
    PageControl1Change();
}

void TfrmPainelMirel::PageControl1Change() {
    QWidget* atual = PageControl1->currentWidget();
    pnPeriodo->setVisible(atual != tabPremiale && atual != tabFavoritos && atual != tabPortal && atual != tabEntrada);
    pnPortalConteudo->setVisible(atual == tabPortal);
}

void TfrmPainelMirel::MostraAguarde() {
    pnAguarde->show();
    if (m_animacao) m_animacao->start();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmPainelMirel::EscondeAguarde() {
    if (m_animacao) m_animacao->stop();
    pnAguarde->hide();
}

void TfrmPainelMirel::SelecionaBotao(TvdBitBtn* botao) {
    if (m_recolhido) SetPainelRecolhido(false);
    m_botaoAtual = botao;
}

// ---- period -------------------------------------------------------------------------------

void TfrmPainelMirel::btPeriodovdOnAfterCreateForm(QObject*, QWidget* form) {
    if (auto* f = qobject_cast<TfmrPainelPeriodo*>(form)) f->MostraEscolha(EscolhaDoPeriodo(m_periodo));
}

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

void TfrmPainelMirel::SetPainelRecolhido(bool recolhido) {
    m_recolhido = recolhido;
    imagens(btTamanhoPainel, QPixmap(), QPixmap(), QPixmap());
    auto* centro = static_cast<QHBoxLayout*>(pnCentral->layout());
    centro->removeWidget(pnDireita);
    tvHistRel->setVisible(!recolhido);
    pnlHistResumido->setVisible(recolhido);
    pnEsquerda->setVisible(!recolhido);
    pnPageControl->setVisible(!recolhido);
    // the documents' title bar does not fit the strip; the vertical caption stands for it
    pnlTituloHistRel->setVisible(!recolhido);
    centro->insertWidget(recolhido ? 0 : centro->count(), pnDireita);
    pnHistRel->setEnabled(true);
    Panel11->setVisible(!recolhido);
    aplicaImagensTamanho();
    const int largura = recolhido ? LarguraRecolhido : LarguraExpandido;
    setFixedWidth(largura);
    TfvdFormMenu2002::DefineLarguraPainel(largura);
    if (QWidget* pai = parentWidget()) pai->setFixedWidth(largura);
    if (auto* menu = qobject_cast<TfvdFormMenu2002*>(window())) menu->AjustaTelaFilha();
}

void TfrmPainelMirel::btTamanhoPainelClick() { SetPainelRecolhido(!m_recolhido); }

void TfrmPainelMirel::btRelatoriosVisualizadosClick() {
    const bool mostra = pnCentral->isHidden();
    pnCentral->setVisible(mostra);
    pnLinhaData->setVisible(mostra);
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
    TCursorEspera espera;
    centralRelatorios().visualizaDesempenho(b->Tag(), m_limites.inicio, m_limites.fim, m_periodo.loteFechado == QLatin1Char('S'));
}

void TfrmPainelMirel::lbEstoqueTerminacaoClick(QObject* sender) {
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
