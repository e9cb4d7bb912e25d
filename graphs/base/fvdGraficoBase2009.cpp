/*
 * Runs a screen with two graphs, one by period above and one grouped below, for the chosen phase
 * button and tree item. A new tree item refills the grouped bar, restores that screen's
 * TObjetoTela and clicks the remembered button on each bar. The click creates a TObjetoGrafico,
 * loads its stored settings and calls its panel's Monta method. Controls set from code have their
 * signals blocked, or m_botaoAutomatico set, so that they do not count as the user's choice. The
 * charts point to series the graphs own, so the series leave the charts before Libera, on a new
 * selection and on closing alike.
 */
#include "graphs/base/fvdGraficoBase2009.h"

#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "graphs/base/ConfiguraGrafico.h"
#include "graphs/base/DialogosGrafico.h"
#include "reportengine/base/LogPerformance.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPageBtn.h"
#include "ui/graficos/Grafico.h"
#include "ui/main/ErroBanco.h"
#include "ui/util/FormPrincipal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace {

// The arrow half of a popup button carries this tag in place of a graph code, so a search by graph
// code in SelecionaBotaoPadrao passes it over. No graph may use 99 as its own code.
constexpr int kTagPopup = 99;
// One dynamic property with three uses: the panel number of a button bar (1 period, 2 grouped),
// the same number on the button that adds to the print queue, and the subgraph code of a popup
// menu's action.
const char* kTagBarra = "Tag";

QToolButton* CriaBotaoFerramenta(QWidget* pai, const char* nome, const QString& texto, const QString& dica) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    return b;
}

QLabel* CriaRotuloTela(QWidget* pai, const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QCheckBox* CriaCaixa(QWidget* pai, const char* nome, const QString& texto) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QRadioButton* CriaRadio(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {}) {
    auto* r = new QRadioButton(texto, pai);
    r->setObjectName(QString::fromLatin1(nome));
    r->setToolTip(dica);
    return r;
}

// The object name matters beyond lookup: the style sheet of the filter panel selects
// QFrame#pnPainelFiltro, so a changed name would lose its background and border.
QFrame* CriaPainel(QWidget* pai, const char* nome) {
    auto* f = new QFrame(pai);
    f->setObjectName(QString::fromLatin1(nome));
    return f;
}

// a chart fills its page to the edge
QVBoxLayout* semMargens(QVBoxLayout* l) {
    l->setContentsMargins(0, 0, 0, 0);
    return l;
}

// A QStackedWidget makes the first page it receives the current one, which is why both panels
// choose their empty page explicitly once the pages are made.
QWidget* CriaPagina(QStackedWidget* pagina, const char* nome) {
    auto* w = new QWidget(pagina);
    w->setObjectName(QString::fromLatin1(nome));
    pagina->addWidget(w);
    return w;
}

QLabel* CriaPaginaVazia(QWidget* pagina) {
    auto* l = new QLabel(QStringLiteral("Não foram encontrados informações para os parâmetros informados"), pagina);
    l->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(pagina))->addWidget(l);
    return l;
}

// Only the page buttons of a bar, in their order on it.
QList<TvdPageBtn*> BotoesDaBarra(QWidget* barra) {
    // children() follows the order of creation, so a button's place on the bar is decided by when
    // it was made; reorganizaBarra and SelecionaBotaoPadrao both rely on this.
    QList<TvdPageBtn*> r;
    for (QObject* o : barra->children())
        if (auto* b = qobject_cast<TvdPageBtn*>(o)) r << b;
    return r;
}

// The :disabled rule draws nothing, which keeps the closing marker of FinalizaBarraBotoes out of
// sight. The font here must agree with the Arial 8 that criaBotao and mostraSubGrafico measure, or
// captions would not fit their buttons.
const QString kEstiloBotaoGrafico = QStringLiteral(
    "TvdPageBtn{background:#E6E9EE;color:#787878;border:1px solid #C8CDD5;border-bottom:none;border-top-left-radius:4px;"
    "border-top-right-radius:4px;font:8pt 'Arial';padding:0 4px}"
    "TvdPageBtn:hover{color:#2BABE2}"
    "TvdPageBtn:checked{background:white;color:#373737;font-weight:bold}"
    "TvdPageBtn:disabled{background:transparent;border:none}");

}  // namespace

TfvdGraficoBase2009::TfvdGraficoBase2009(QWidget* dono, TvdConnection* conexao) : TfvdRel2ListBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fvdGraficoBase2009"));
    SetTituloTela(QStringLiteral("GRÁFICOS"));
    // Both queries are children of the form, which frees them, and run on the connection of the
    // base data module.
    qyGrafPeriodo = new TvdQuery(&Base().Conexao(), this);
    qyGrafPeriodo->setObjectName(QStringLiteral("qyGrafPeriodo"));
    qyGrafAgrupado = new TvdQuery(&Base().Conexao(), this);
    qyGrafAgrupado->setObjectName(QStringLiteral("qyGrafAgrupado"));
    criaComponentes();
    // without a printer the queue prints to a PDF file
    PdfSemImpressora = true;
    // A double-click on the tree prints nothing here.
    disconnect(TreeView1, &QTreeWidget::itemDoubleClicked, nullptr, nullptr);
    // Connected after criaComponentes, because the handler goes on to fill the button bars and the
    // combo box made there.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
}

TfvdGraficoBase2009::~TfvdGraficoBase2009() = default;

// Builds the work area from top to bottom: period and queue line, filter panel, analysis choice,
// then the splitter with both graph panels. The signals are connected after the controls have
// their first values, so setting up the screen triggers no drawing.
void TfvdGraficoBase2009::criaComponentes() {
    m_areaTrabalho = new QWidget(vdPageControl1);
    m_areaTrabalho->setObjectName(QStringLiteral("tabGraficos"));
    vdPageControl1->addWidget(m_areaTrabalho);
    vdPageControl1->setCurrentWidget(m_areaTrabalho);
    auto* l = new QVBoxLayout(m_areaTrabalho);
    l->setContentsMargins(0, 0, 0, 3);
    l->setSpacing(2);

    auto* topo = new QHBoxLayout;
    lbPeriodoGrafico = CriaRotuloTela(m_areaTrabalho, "lbPeriodoGrafico", QString());
    lbPeriodoGrafico->setStyleSheet(QStringLiteral("font-weight:bold"));
    btPeriodo = CriaBotaoFerramenta(m_areaTrabalho, "btPeriodo", QStringLiteral("..."), QStringLiteral("Clique aqui para trocar o período selecionado"));
    lbFilaDeImpressao = CriaRotuloTela(m_areaTrabalho, "lbFilaDeImpressao", QString());
    btLimpaFila = CriaBotaoFerramenta(m_areaTrabalho, "btLimpaFila", QStringLiteral("x"), QString());
    topo->addWidget(lbPeriodoGrafico);
    topo->addWidget(btPeriodo);
    topo->addStretch();
    topo->addWidget(lbFilaDeImpressao);
    topo->addWidget(btLimpaFila);
    l->addLayout(topo);

    pnPainelFiltro = CriaPainel(m_areaTrabalho, "pnPainelFiltro");
    pnPainelFiltro->setStyleSheet(QStringLiteral("QFrame#pnPainelFiltro{background:#F3F5F8;border:1px solid #D5DAE1}"));
    auto* lf = new QHBoxLayout(pnPainelFiltro);
    lf->setContentsMargins(6, 2, 6, 2);
    lbNenhumFiltro = CriaRotuloTela(pnPainelFiltro, "lbNenhumFiltro", QStringLiteral("Nenhum filtro aplicado"));
    Label8 = CriaRotuloTela(pnPainelFiltro, "Label8", QStringLiteral("Filtro:"));
    lbFiltroCampo1 = CriaRotuloTela(pnPainelFiltro, "lbFiltroCampo1", QString());
    lbSeparador2 = CriaRotuloTela(pnPainelFiltro, "lbSeparador2", QStringLiteral(" > "));
    lbFiltroCampo2 = CriaRotuloTela(pnPainelFiltro, "lbFiltroCampo2", QString());
    btLimpaFiltro = CriaBotaoFerramenta(pnPainelFiltro, "btLimpaFiltro", QStringLiteral("x"), QString());
    btVoltaFiltro = CriaBotaoFerramenta(pnPainelFiltro, "btVoltaFiltro", QStringLiteral("<"), QString());
    // The order of this list is the order on screen; the two filter captions have the separator
    // between them and the buttons come last.
    for (QWidget* w : std::initializer_list<QWidget*>{lbNenhumFiltro, Label8, lbFiltroCampo1, lbSeparador2, lbFiltroCampo2, btVoltaFiltro, btLimpaFiltro})
        lf->addWidget(w);
    lf->addStretch();
    l->addWidget(pnPainelFiltro);

    pnPainelConfiguracao = CriaPainel(m_areaTrabalho, "pnPainelConfiguracao");
    auto* lc = new QHBoxLayout(pnPainelConfiguracao);
    lc->setContentsMargins(6, 0, 6, 0);
    lbTipoAnalise = CriaRotuloTela(pnPainelConfiguracao, "lbTipoAnalise", QStringLiteral("Analisar:"));
    cbOpcoesIndices = new QComboBox(pnPainelConfiguracao);
    cbOpcoesIndices->setObjectName(QStringLiteral("cbOpcoesIndices"));
    // Filling an empty combo box moves its index from -1 to 0. The handler is connected further
    // down, so this change does not reach it.
    cbOpcoesIndices->addItems({QStringLiteral("Mortalidade (%)"), QStringLiteral("Mortalidade (Qtd.)")});
    cbOpcoesIndices->setMinimumWidth(220);
    lc->addWidget(lbTipoAnalise);
    lc->addWidget(cbOpcoesIndices);
    lc->addStretch();
    l->addWidget(pnPainelConfiguracao);

    Splitter1 = new QSplitter(Qt::Vertical, m_areaTrabalho);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // Neither panel can be dragged down to nothing; it stops at its minimum height.
    Splitter1->setChildrenCollapsible(false);
    // The three divider lines are drawn 3, 5 and 7 pixels below the handle's top, so they need a
    // handle of at least 8 pixels.
    Splitter1->setHandleWidth(9);
    Splitter1->addWidget(criaPainelPeriodo());
    Splitter1->addWidget(criaPainelAgrupado());
    l->addWidget(Splitter1, 1);
    // The lines belong to the work area and to no layout; posicionaLinhasDivisor gives them their
    // place each time the panels move.
    lbLinhaDivisor = CriaPainel(m_areaTrabalho, "lbLinhaDivisor");
    lbLinhaDivisorUp = CriaPainel(m_areaTrabalho, "lbLinhaDivisorUp");
    lbLinhaDivisorDown = CriaPainel(m_areaTrabalho, "lbLinhaDivisorDown");
    for (QFrame* f : {lbLinhaDivisor, lbLinhaDivisorUp, lbLinhaDivisorDown}) {
        f->setFrameShape(QFrame::HLine);
        f->setStyleSheet(QStringLiteral("color:#C8CDD5"));
        // The lines lie over the splitter's handle. Without this attribute they would take the
        // mouse presses meant for dragging it.
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // QSplitter sends this signal for a drag and not for setSizes, so the automatic split made by
    // repartePaineis does not switch itself off.
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] {
        m_divisorMovido = true;  // from here on the user's split holds
        posicionaLinhasDivisor();
    });
    pnPainelGrafAgrupado->installEventFilter(this);  // also when the sizes are set in code
    pgControlPeriodo->installEventFilter(this);      // its bars grow when a graph's buttons are made

    // Belongs to the form and to no layout, so that it can float over the panels; MostraAvisoFila
    // sizes and places it.
    pnAvisoAddGrafico = CriaRotuloTela(this, "pnAvisoAddGrafico", QStringLiteral("Aguarde.. adicionando o gráfico a fila de impressão"));
    pnAvisoAddGrafico->setAlignment(Qt::AlignCenter);
    pnAvisoAddGrafico->setStyleSheet(QStringLiteral("background:#404B5F;color:white;font-weight:bold;padding:12px"));
    pnAvisoAddGrafico->hide();

    AtualizaTextoFila();
    connect(btPeriodo, &QToolButton::clicked, this, [this] { abrePeriodo(); });
    connect(btLimpaFila, &QToolButton::clicked, this, [this] { btLimpaFilaClick(); });
    connect(btAddGrafPeriodo, &QToolButton::clicked, this, [this] { btAddGraficoClick(btAddGrafPeriodo); });
    connect(btAddGraficoAgrupado, &QToolButton::clicked, this, [this] { btAddGraficoClick(btAddGraficoAgrupado); });
    // These captions act as buttons: eventFilter passes a click on one of them to the tool button
    // beside it.
    for (QLabel* l : {lbFilaDeImpressao, lbAddGrafPeriodo, lbAddGraficoAgrupado}) {
        l->installEventFilter(this);
        l->setCursor(Qt::PointingHandCursor);
    }
    // The choice goes into the screen's state before the graphs are rebuilt, so coming back to
    // this tree item finds it again. Before a tree item has been selected there is no state and
    // the change is ignored.
    connect(cbOpcoesIndices, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_objetoTela) return;
        m_objetoTela->OpcaoAnalise = i;
        MontaGraficoPeriodo();
        MontaGraficoAgrupado();
    });
    // What the user changes on a panel is kept for its phase and tree item; the period graph is
    // drawn again from its open query, the grouped one queried again.
    auto vistaPeriodo = [this](QToolButton* b, QChar tipo) {
        connect(b, &QToolButton::clicked, this, [this, tipo] {
            // ClicaBotao also presses these buttons to mark the view being shown; the flag keeps
            // such a press from being taken as a new choice and drawing again.
            if (m_botaoAutomatico || !m_graficoPeriodo) return;
            m_tipoSeriePeriodo = tipo;
            AtualizaGraficoPeriodo();
        });
    };
    vistaPeriodo(btBarra1, QLatin1Char('B'));
    vistaPeriodo(btLinha1, QLatin1Char('L'));
    vistaPeriodo(btTabela1, QLatin1Char('T'));
    // The type is put into the graph before GravaConfigAgrupado, which stores what the graph
    // holds; in the other order the previous type would be saved.
    auto vistaAgrupado = [this](QToolButton* b, QChar tipo) {
        connect(b, &QToolButton::clicked, this, [this, tipo] {
            if (m_botaoAutomatico || !m_graficoAgrupado) return;
            m_tipoSerieAgrupado = tipo;
            m_graficoAgrupado->TipoSerie = tipo;
            GravaConfigAgrupado();
            MontaGraficoAgrupado();
        });
    };
    vistaAgrupado(btbarra2, QLatin1Char('B'));
    vistaAgrupado(btPizza2, QLatin1Char('P'));
    vistaAgrupado(btTabela2, QLatin1Char('T'));
    for (QCheckBox* c : {cbLinhaMeta, cbLinhaMedia, cbMostrarRotulos})
        connect(c, &QCheckBox::toggled, this, [this] {
            // The boxes can be ticked before a graph exists; there is nothing to redraw then.
            if (m_graficoPeriodo) AtualizaGraficoPeriodo();
        });
    lbMeta->installEventFilter(this);  // a click on the caption ticks its box
    lbMedia->installEventFilter(this);
    connect(cbEscalaFixa, &QCheckBox::toggled, this, [this](bool fixa) { escalaFixaMudou(fixa); });
    connect(btConfigEscala, &QToolButton::clicked, this, [this] { configuraEscala(); });
    // The two radio buttons share a parent and exclude each other, so choosing rbPorTodas unticks
    // this one and also arrives here. One connection therefore covers both choices.
    connect(rbPorFaixas, &QRadioButton::toggled, this, [this] {
        if (!m_graficoAgrupado) return;
        m_graficoAgrupado->PorFaixa = rbPorFaixas->isChecked();
        GravaConfigAgrupado();
        MontaGraficoAgrupado();
    });
    // Choosing rbSequencia unticks this button and arrives here with false, so it needs no handler
    // of its own. The value is the user's wish; EhComparativo decides whether it applies to the
    // graph.
    connect(rbComparativo, &QRadioButton::toggled, this, [this](bool v) {
        m_comparativo = v;
        if (m_graficoPeriodo) AtualizaGraficoPeriodo();
    });
    // The tooltip text is worked out at the moment the mouse passes a point, from its series and
    // point index, so it follows the graph shown at that time.
    ChartPeriodo->aoPassarMouse = [this](int serie, int ponto) { ChartPeriodo->MostraDica(DicaPeriodo(serie, ponto)); };
    ChartPeriodo->aoDuploClique = [this](int serie, int ponto) { pontoPeriodoClicado(serie, ponto); };
    connect(gridTabelaPeriodo, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { linhaPeriodoClicada(i.row()); });
    configuraBotaoConfig();
    conectaAgrupado();
}

// Makes the upper panel: a row with the graph buttons and view buttons, a stack with chart, table
// and empty page, and a foot with the line, label and scale options. The stack starts on the empty
// page, as nothing has been queried yet.
QWidget* TfvdGraficoBase2009::criaPainelPeriodo() {
    pnPainelGrafPeriodo = CriaPainel(Splitter1, "pnPainelGrafPeriodo");
    pnPainelGrafPeriodo->setMinimumHeight(AlturaMinimaPainel);
    auto* l = new QVBoxLayout(pnPainelGrafPeriodo);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* topo = new QHBoxLayout;
    topo->setSpacing(2);
    PageScrollerGrafPeriodo = new QScrollArea(pnPainelGrafPeriodo);
    PageScrollerGrafPeriodo->setObjectName(QStringLiteral("PageScrollerGrafPeriodo"));
    PageScrollerGrafPeriodo->setFrameShape(QFrame::NoFrame);
    PageScrollerGrafPeriodo->setFixedHeight(26);
    PageScrollerGrafPeriodo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vdPanelBarGrafPeriodo = new QWidget;
    vdPanelBarGrafPeriodo->setObjectName(QStringLiteral("vdPanelBarGrafPeriodo"));
    // botaoClicado reads this number from the clicked button's parent to know which panel the
    // graph belongs to.
    vdPanelBarGrafPeriodo->setProperty(kTagBarra, 1);
    vdPanelBarGrafPeriodo->setStyleSheet(kEstiloBotaoGrafico);
    // The scroll area leaves the bar at its own size, so a bar wider than the panel scrolls.
    // setWidget also places the bar inside the area's viewport, two parents below the area itself,
    // and reorganizaBarra counts on that depth.
    PageScrollerGrafPeriodo->setWidget(vdPanelBarGrafPeriodo);
    topo->addWidget(PageScrollerGrafPeriodo, 1);
    btBarra1 = CriaBotaoFerramenta(pnPainelGrafPeriodo, "btBarra1", QStringLiteral("▮"), QStringLiteral("Mostrar o gráfico em Barra Vertical"));
    btLinha1 = CriaBotaoFerramenta(pnPainelGrafPeriodo, "btLinha1", QStringLiteral("╱"), QStringLiteral("Mostrar o gráfico em Linha"));
    btTabela1 = CriaBotaoFerramenta(pnPainelGrafPeriodo, "btTabela1", QStringLiteral("▦"), QStringLiteral("Mostrar o gráfico em Tabela"));
    rbSequencia = CriaRadio(pnPainelGrafPeriodo, "rbSequencia", QStringLiteral("Seq."), QStringLiteral("Mostrar os períodos em sequência"));
    rbComparativo = CriaRadio(pnPainelGrafPeriodo, "rbComparativo", QStringLiteral("Comp."), QStringLiteral("Mostrar o gráfico comparando os períodos"));
    beDivisorPainel = CriaPainel(pnPainelGrafPeriodo, "beDivisorPainel");
    beDivisorPainel->setFrameShape(QFrame::VLine);
    for (QWidget* w : std::initializer_list<QWidget*>{rbSequencia, rbComparativo, beDivisorPainel, btBarra1, btLinha1, btTabela1}) topo->addWidget(w);
    // The group is exclusive, so marking one view clears the other two without any code in the
    // handlers.
    m_vistasPeriodo = new QButtonGroup(this);
    for (QToolButton* v : {btBarra1, btLinha1, btTabela1}) {
        v->setCheckable(true);
        m_vistasPeriodo->addButton(v);
    }
    l->addLayout(topo);

    pgControlPeriodo = new QStackedWidget(pnPainelGrafPeriodo);
    pgControlPeriodo->setObjectName(QStringLiteral("pgControlPeriodo"));
    tabChartPeriodo = CriaPagina(pgControlPeriodo, "tabChartPeriodo");
    ChartPeriodo = new TGrafico(tabChartPeriodo);
    ChartPeriodo->setObjectName(QStringLiteral("ChartPeriodo"));
    semMargens(new QVBoxLayout(tabChartPeriodo))->addWidget(ChartPeriodo);
    tabTabelaPeriodo = CriaPagina(pgControlPeriodo, "tabTabelaPeriodo");
    gridTabelaPeriodo = new TvdDBGrid(tabTabelaPeriodo);
    gridTabelaPeriodo->setObjectName(QStringLiteral("gridTabelaPeriodo"));
    (new QVBoxLayout(tabTabelaPeriodo))->addWidget(gridTabelaPeriodo);
    tabVazioPeriodo = CriaPagina(pgControlPeriodo, "tabVazioPeriodo");
    CriaPaginaVazia(tabVazioPeriodo);
    pgControlPeriodo->setCurrentWidget(tabVazioPeriodo);
    l->addWidget(pgControlPeriodo, 1);

    pnPainelBaseGrafPeriodo = CriaPainel(pnPainelGrafPeriodo, "pnPainelBaseGrafPeriodo");
    auto* b = new QHBoxLayout(pnPainelBaseGrafPeriodo);
    b->setContentsMargins(0, 0, 4, 0);
    // the controls of the left part stand where the drawing places them
    m_opcoesPeriodo = new QWidget(pnPainelBaseGrafPeriodo);
    m_opcoesPeriodo->setFixedHeight(24);
    QWidget* o = m_opcoesPeriodo;
    cbLinhaMeta = CriaCaixa(o, "cbLinhaMeta", QString());
    spMeta = CriaRotuloTela(o, "spMeta", QString());
    spMeta->setFixedSize(12, 3);
    spMeta->setStyleSheet(QStringLiteral("background:black"));  // the goal line's colour
    lbMeta = CriaRotuloTela(o, "lbMeta", QStringLiteral("Meta"));
    cbLinhaMedia = CriaCaixa(o, "cbLinhaMedia", QString());
    spMedia = CriaRotuloTela(o, "spMedia", QString());
    spMedia->setFixedSize(12, 3);
    lbMedia = CriaRotuloTela(o, "lbMedia", QStringLiteral("Média"));
    cbMostrarRotulos = CriaCaixa(o, "cbMostrarRotulos", QStringLiteral("Mostrar rótulos"));
    cbEscalaFixa = CriaCaixa(o, "cbEscalaFixa", QStringLiteral("Escala fixa"));
    btConfigEscala = CriaBotaoFerramenta(o, "btConfigEscala", QStringLiteral("..."),
                                         QStringLiteral("Clique aqui para configurar a escala do gráfico"));
    pnEscalaErro = CriaRotuloTela(o, "pnEscalaErro", QStringLiteral("Os valores excederam os limites da escala do gráfico"));
    pnEscalaErro->setStyleSheet(QStringLiteral("color:white;background:#C00000;padding:0 6px"));
    // Starts hidden; it is a warning for values that lie outside the fixed limits.
    pnEscalaErro->hide();
    // Done before posicionaRodapePeriodo, since without a layout nothing else gives the controls
    // their natural size. The two colour samples keep the fixed 12 by 3 set above.
    for (QWidget* w : std::initializer_list<QWidget*>{cbLinhaMeta, spMeta, lbMeta, cbLinhaMedia, spMedia, lbMedia, cbMostrarRotulos, cbEscalaFixa,
                                                     btConfigEscala, pnEscalaErro})
        w->adjustSize();
    posicionaRodapePeriodo(false);
    lbAddGrafPeriodo = CriaRotuloTela(pnPainelBaseGrafPeriodo, "lbAddGrafPeriodo", QStringLiteral("Adicionar a impressão"));
    btAddGrafPeriodo = CriaBotaoFerramenta(pnPainelBaseGrafPeriodo, "btAddGrafPeriodo", QStringLiteral("+"),
                                           QStringLiteral("Clique aqui para adicionar o gráfico a impressão"));
    // The same number as the panel's bar, so the button handed to btAddGraficoClick tells which
    // panel it stands on.
    btAddGrafPeriodo->setProperty(kTagBarra, 1);
    b->addWidget(m_opcoesPeriodo, 1);
    b->addWidget(lbAddGrafPeriodo);
    b->addWidget(btAddGrafPeriodo);
    l->addWidget(pnPainelBaseGrafPeriodo);
    return pnPainelGrafPeriodo;
}

// Makes the lower panel. Its stack has one page more than the period one, for the related cross
// table, and its foot holds three groups of options that start hidden: pie slices, kind of
// percentage, and ranges.
QWidget* TfvdGraficoBase2009::criaPainelAgrupado() {
    pnPainelGrafAgrupado = CriaPainel(Splitter1, "pnPainelGrafAgrupado");
    pnPainelGrafAgrupado->setMinimumHeight(AlturaMinimaPainel);
    auto* l = new QVBoxLayout(pnPainelGrafAgrupado);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* topo = new QHBoxLayout;
    PageScrollerGrafAgrupado = new QScrollArea(pnPainelGrafAgrupado);
    PageScrollerGrafAgrupado->setObjectName(QStringLiteral("PageScrollerGrafAgrupado"));
    PageScrollerGrafAgrupado->setFrameShape(QFrame::NoFrame);
    // A first height only; reorganizaBarra replaces it with the height of the tallest button plus
    // 2.
    PageScrollerGrafAgrupado->setFixedHeight(40);
    PageScrollerGrafAgrupado->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vdPanelBarGrafAgrupado = new QWidget;
    vdPanelBarGrafAgrupado->setObjectName(QStringLiteral("vdPanelBarGrafAgrupado"));
    vdPanelBarGrafAgrupado->setProperty(kTagBarra, 2);
    vdPanelBarGrafAgrupado->setStyleSheet(kEstiloBotaoGrafico);
    PageScrollerGrafAgrupado->setWidget(vdPanelBarGrafAgrupado);
    topo->addWidget(PageScrollerGrafAgrupado, 1);
    btbarra2 = CriaBotaoFerramenta(pnPainelGrafAgrupado, "btbarra2", QStringLiteral("▮"), QStringLiteral("Mostrar o gráfico em Barra Vertical"));
    btPizza2 = CriaBotaoFerramenta(pnPainelGrafAgrupado, "btPizza2", QStringLiteral("◔"), QStringLiteral("Mostrar o gráfico em Pizza"));
    btTabela2 = CriaBotaoFerramenta(pnPainelGrafAgrupado, "btTabela2", QStringLiteral("▦"), QStringLiteral("Mostrar o gráfico em Tabela"));
    for (QWidget* w : std::initializer_list<QWidget*>{btbarra2, btPizza2, btTabela2}) topo->addWidget(w);
    m_vistasAgrupado = new QButtonGroup(this);
    for (QToolButton* v : {btbarra2, btPizza2, btTabela2}) {
        v->setCheckable(true);
        m_vistasAgrupado->addButton(v);
    }
    l->addLayout(topo);

    pgControlAgrupado = new QStackedWidget(pnPainelGrafAgrupado);
    pgControlAgrupado->setObjectName(QStringLiteral("pgControlAgrupado"));
    tabChartAgrupado = CriaPagina(pgControlAgrupado, "tabChartAgrupado");
    ChartAgrupado = new TGrafico(tabChartAgrupado);
    ChartAgrupado->setObjectName(QStringLiteral("ChartAgrupado"));
    semMargens(new QVBoxLayout(tabChartAgrupado))->addWidget(ChartAgrupado);
    tabTabelaAgrupado = CriaPagina(pgControlAgrupado, "tabTabelaAgrupado");
    gridTabelaAgrupada = new TvdDBGrid(tabTabelaAgrupado);
    gridTabelaAgrupada->setObjectName(QStringLiteral("gridTabelaAgrupada"));
    gridTabelaAgrupada->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);  // no column resizing
    // This pie shares the page with the table and stays hidden until it is wanted; resizeEvent
    // asks for it to be placed again only while it is shown.
    ChartPizzaAgrupado = new TGrafico(tabTabelaAgrupado);
    ChartPizzaAgrupado->setObjectName(QStringLiteral("ChartPizzaAgrupado"));
    ChartPizzaAgrupado->hide();
    auto* lt = new QHBoxLayout(tabTabelaAgrupado);
    lt->addWidget(gridTabelaAgrupada, 1);
    lt->addWidget(ChartPizzaAgrupado);
    tabVazioAgrupado = CriaPagina(pgControlAgrupado, "tabVazioAgrupado");
    CriaPaginaVazia(tabVazioAgrupado);
    tabRelacaoAgrupado = CriaPagina(pgControlAgrupado, "tabRelacaoAgrupado");
    gridRelacionado = new QTableView(tabRelacaoAgrupado);
    gridRelacionado->setObjectName(QStringLiteral("gridRelacionado"));
    (new QVBoxLayout(tabRelacaoAgrupado))->addWidget(gridRelacionado);
    pgControlAgrupado->setCurrentWidget(tabVazioAgrupado);
    l->addWidget(pgControlAgrupado, 1);

    pnPainelBaseGrafAgrupado = CriaPainel(pnPainelGrafAgrupado, "pnPainelBaseGrafAgrupado");
    auto* b = new QHBoxLayout(pnPainelBaseGrafAgrupado);
    b->setContentsMargins(4, 0, 4, 0);
    pnConfigNuFatiasPizza = CriaPainel(pnPainelBaseGrafAgrupado, "pnConfigNuFatiasPizza");
    auto* lp = new QHBoxLayout(pnConfigNuFatiasPizza);
    lp->setContentsMargins(0, 0, 0, 0);
    lbNumDeFatias = CriaRotuloTela(pnConfigNuFatiasPizza, "lbNumDeFatias", QStringLiteral("Número de fatias (2-16):"));
    lbNuFatiaAtual = CriaRotuloTela(pnConfigNuFatiasPizza, "lbNuFatiaAtual", QString());
    TrackBarPizza = new QSlider(Qt::Horizontal, pnConfigNuFatiasPizza);
    TrackBarPizza->setObjectName(QStringLiteral("TrackBarPizza"));
    TrackBarPizza->setRange(2, 18);
    lp->addWidget(lbNumDeFatias);
    lp->addWidget(lbNuFatiaAtual);
    lp->addWidget(TrackBarPizza);
    pnConfigNuFatiasPizza->hide();
    pnConfigTipoPercentual = CriaPainel(pnPainelBaseGrafAgrupado, "pnConfigTipoPercentual");
    auto* lpc = new QHBoxLayout(pnConfigTipoPercentual);
    lpc->setContentsMargins(0, 0, 0, 0);
    cbRelColuna = CriaCaixa(pnConfigTipoPercentual, "cbRelColuna", QStringLiteral("da coluna"));
    cbRelLinha = CriaCaixa(pnConfigTipoPercentual, "cbRelLinha", QStringLiteral("da linha"));
    cbRelAmbos = CriaCaixa(pnConfigTipoPercentual, "cbRelAmbos", QStringLiteral("Ambos"));
    cbRelAmbos->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{cbRelColuna, cbRelLinha, cbRelAmbos}) lpc->addWidget(w);
    pnConfigTipoPercentual->hide();
    // The two radio buttons get a panel of their own because Qt makes radio buttons with the same
    // parent exclude each other; the panel is also what shows or hides the group as a whole.
    pnConfigFaixas = CriaPainel(pnPainelBaseGrafAgrupado, "pnConfigFaixas");
    auto* lfx = new QHBoxLayout(pnConfigFaixas);
    lfx->setContentsMargins(0, 0, 0, 0);
    rbPorTodas = CriaRadio(pnConfigFaixas, "rbPorTodas", QStringLiteral("Tudo"));
    rbPorFaixas = CriaRadio(pnConfigFaixas, "rbPorFaixas", QStringLiteral("Por faixa"));
    // Ticked while nothing is connected yet, so this first value neither saves a setting nor
    // builds a graph.
    rbPorFaixas->setChecked(true);
    btConfigFaixas = CriaBotaoFerramenta(pnConfigFaixas, "btConfigFaixas", QStringLiteral("..."), QStringLiteral("Clique aqui para configurar as faixas"));
    for (QWidget* w : std::initializer_list<QWidget*>{rbPorTodas, rbPorFaixas, btConfigFaixas}) lfx->addWidget(w);
    pnConfigFaixas->hide();
    lbAddGraficoAgrupado = CriaRotuloTela(pnPainelBaseGrafAgrupado, "lbAddGraficoAgrupado", QStringLiteral("Adicionar a impressão"));
    btAddGraficoAgrupado = CriaBotaoFerramenta(pnPainelBaseGrafAgrupado, "btAddGraficoAgrupado", QStringLiteral("+"),
                                               QStringLiteral("Clique aqui para adicionar o gráfico a impressão"));
    btAddGraficoAgrupado->setProperty(kTagBarra, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{pnConfigNuFatiasPizza, pnConfigTipoPercentual, pnConfigFaixas}) b->addWidget(w);
    b->addStretch();
    b->addWidget(lbAddGraficoAgrupado);
    b->addWidget(btAddGraficoAgrupado);
    l->addWidget(pnPainelBaseGrafAgrupado);
    return pnPainelGrafAgrupado;
}

// Reacts to events of the watched widgets without consuming them: whatever happens above, the base
// class still receives the event and its answer is returned.
bool TfvdGraficoBase2009::eventFilter(QObject* o, QEvent* e) {
    if (o == pnPainelGrafAgrupado && (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show ||
                                      e->type() == QEvent::Hide))
        posicionaLinhasDivisor();
    // Put off to the next turn of the event loop, because setting the splitter's sizes inside a
    // resize would start another layout in the middle of this one. The chain ends when
    // repartePaineis finds the split already right.
    if (o == pgControlPeriodo && e->type() == QEvent::Resize) QTimer::singleShot(0, this, [this] { repartePaineis(); });
    // The caption toggles its box, which sends the box's own signal, so the graph is redrawn as if
    // the box itself had been clicked.
    if (e->type() == QEvent::MouseButtonRelease && (o == lbMeta || o == lbMedia)) (o == lbMeta ? cbLinhaMeta : cbLinhaMedia)->toggle();
    // Uses click() on the matching button, so a disabled button also makes its caption do nothing.
    // The queue caption leads to the button that clears the queue.
    if (e->type() == QEvent::MouseButtonRelease && (o == lbAddGrafPeriodo || o == lbAddGraficoAgrupado || o == lbFilaDeImpressao))
        (o == lbAddGrafPeriodo ? btAddGrafPeriodo : o == lbAddGraficoAgrupado ? btAddGraficoAgrupado : btLimpaFila)->click();
    return TfvdRel2ListBase2002::eventFilter(o, e);
}

void TfvdGraficoBase2009::resizeEvent(QResizeEvent* e) {
    TfvdRel2ListBase2002::resizeEvent(e);
    QTimer::singleShot(0, this, [this] {  // once the layout has placed the splitter
        repartePaineis();
        posicionaLinhasDivisor();
        if (!ChartPizzaAgrupado->isHidden()) posicionaPizza();
    });
}

void TfvdGraficoBase2009::showEvent(QShowEvent* e) {
    // the charts grow with the window: on its first showing it takes the screen the main window leaves
    if (!m_ocupouArea && isWindow() && FormPrincipal()) {
        // Marked once and kept, so a window hidden and shown again retains the size it had.
        m_ocupouArea = true;
        OcupaAreaJanelas(this);
    }
    TfvdRel2ListBase2002::showEvent(e);
    // Waits for the layout to run after the showing; the panel heights that repartePaineis
    // measures are not settled before that.
    QTimer::singleShot(0, this, [this] {
        repartePaineis();
        posicionaLinhasDivisor();
    });
}

// Shares the splitter's height between the panels until the user drags the divider. With a total
// of 600, a window 720 high, 80 of period borders and a lower panel needing 250: the larger of 300
// and 80 + 240 is 320, below the ceiling of 600 - 250 = 350, so the sizes become 320 and 280. Were
// 300 needed below, the upper panel would get 300.
void TfvdGraficoBase2009::repartePaineis() {
    if (m_divisorMovido || !Splitter1 || pnPainelGrafAgrupado->isHidden() || pnPainelGrafPeriodo->isHidden()) return;
    const QList<int> tamanhos = Splitter1->sizes();
    if (tamanhos.size() < 2) return;
    const int total = tamanhos[0] + tamanhos[1];
    // the period chart is the one read first: at least a third of the window, the grouped one the rest
    const int bordasPeriodo = pnPainelGrafPeriodo->height() - pgControlPeriodo->height();
    // Borders here means all of a panel outside its stack of pages, that is the button row and the
    // foot. They are measured on the live widgets because the button row grows with two-line
    // captions.
    const int bordasAgrupado = pnPainelGrafAgrupado->height() - pgControlAgrupado->height();
    // Reserves AlturaMinimaPainel for the page area itself and not just for the whole panel, so
    // the lower chart keeps that height when its bar becomes taller.
    const int minimoAgrupado = std::max(pnPainelGrafAgrupado->minimumHeight(), bordasAgrupado + AlturaMinimaPainel);
    const int periodo = std::min(std::max(total / 2, bordasPeriodo + height() / 3), total - minimoAgrupado);
    // Leaving when the split is already right is what stops the cycle of resize, timer and
    // setSizes. A result of zero or less means the window has no room for both panels yet.
    if (periodo <= 0 || periodo == tamanhos[0]) return;
    Splitter1->setSizes({periodo, total - periodo});
}

void TfvdGraficoBase2009::posicionaLinhasDivisor() {
    // May be called while the screen is still being built, when the splitter does not have both
    // panels.
    if (!Splitter1 || Splitter1->count() < 2) return;
    // with one panel there is no divider: its lines would cross the chart left alone
    const bool divisor = !pnPainelGrafAgrupado->isHidden() && !pnPainelGrafPeriodo->isHidden();
    for (QFrame* f : {lbLinhaDivisor, lbLinhaDivisorUp, lbLinhaDivisorDown}) f->setVisible(divisor);
    if (!divisor) return;
    // from the lower panel, which may be moved before its handle is
    const int topo = Splitter1->mapTo(m_areaTrabalho, QPoint(0, pnPainelGrafAgrupado->y() - Splitter1->handleWidth())).y();
    const int largura = m_areaTrabalho->width();
    // For a splitter at y 60 in the work area and a lower panel at y 309 inside it, the 9-pixel
    // handle starts at 60 + 300 = 360, and the lines fall at 363, 365 and 367, within it.
    lbLinhaDivisor->setGeometry(0, topo + 5, largura, 1);
    lbLinhaDivisorUp->setGeometry(0, topo + 3, largura, 1);
    lbLinhaDivisorDown->setGeometry(0, topo + 7, largura, 1);
    for (QFrame* f : {lbLinhaDivisor, lbLinhaDivisorUp, lbLinhaDivisorDown}) f->raise();
}

// ---- the button bars -------------------------------------------------------------------

TvdPageBtn* TfvdGraficoBase2009::CriaBotaoGrafico(QWidget* barra, const QString& titulo, int tag) {
    // The title serves as both name and caption; only the caption is passed translated, as
    // criaBotao translates the name itself.
    return criaBotao(barra, titulo, Traduz(titulo), tag, 16);
}

// For a caption that differs from the name, such as one of two lines. The caption is shown as
// given, without translation, while the width still comes from the name.
TvdPageBtn* TfvdGraficoBase2009::CriaBotaoGraficoNome(QWidget* barra, const QString& nome, const QString& texto, int tag) {
    return criaBotao(barra, nome, texto, tag, 24);
}

// The width is that of the translated name plus the margin, never below 45: a name 60 pixels wide
// with margin 16 gives 76, one of 20 gives 45. A line break in the caption makes the button 36
// high, otherwise it is 22.
TvdPageBtn* TfvdGraficoBase2009::criaBotao(QWidget* barra, const QString& nome, const QString& texto, int tag, int margem) {
    auto* b = new TvdPageBtn(barra);
    b->setText(texto);
    // Kept apart from the visible text because mostraSubGrafico writes a second line under it and
    // later needs the plain name again.
    b->vdCaptionBase = Traduz(nome);
    b->SetTag(tag);
    b->setCheckable(true);
    // The button does not manage its neighbours; botaoClicado sets the checks of the whole bar in
    // one place.
    b->setAutoExclusive(false);
    b->setFocusPolicy(Qt::NoFocus);
    const QFontMetrics fm(QFont(QStringLiteral("Arial"), 8));
    b->setFixedSize(qMax(45, fm.horizontalAdvance(Traduz(nome)) + margem), texto.contains(QLatin1Char('\n')) ? 36 : 22);
    connect(b, &QAbstractButton::clicked, this, [this, b] { botaoClicado(b); });
    // A child added to a bar already on screen stays hidden until it is shown, and
    // SelecionaBotaoPadrao passes over hidden buttons.
    b->show();
    return b;
}

// Makes a graph button and, right after it, a narrow arrow that opens the menu; being created next
// is what puts the arrow beside its button. The two are linked in both directions. The menu must
// not be null, and the button keeps a bare pointer to it, so it has to live as long as the button.
TvdPageBtn* TfvdGraficoBase2009::CriaBotaoGraficoPopup(QWidget* barra, const QString& titulo, int tag, QMenu* popup) {
    TvdPageBtn* b = CriaBotaoGrafico(barra, titulo, tag);
    auto* seta = new TvdPageBtn(barra);
    seta->SetTag(kTagPopup);
    seta->setText(QStringLiteral("▾"));
    seta->setFixedSize(16, 22);
    seta->setFocusPolicy(Qt::NoFocus);
    seta->setToolTip(QString());
    // legendaSubGrafico reads the menu back from here to find the caption of the chosen subgraph.
    b->setProperty("PopupGrafico", QVariant::fromValue(static_cast<QObject*>(popup)));
    b->vdPageBtnFilho = seta;
    seta->vdPageBtnPai = b;
    // The arrow is not connected to botaoClicado, so opening the menu changes no graph. The menu
    // drops from the left edge of the main button, at the bottom of the bar.
    connect(seta, &QAbstractButton::clicked, this, [seta, barra, popup] {
        popup->popup(barra->mapToGlobal(QPoint(seta->vdPageBtnPai ? seta->vdPageBtnPai->x() : seta->x(), barra->height())));
    });
    // A menu is connected once, however often the subclass rebuilds its buttons.
    if (!popup->property("LigadoGrafico").toBool()) {
        // The actions must carry their subgraph code in the "Tag" property; an action without it
        // would count as code 0. The choice is applied to the current grouped graph.
        connect(popup, &QMenu::triggered, this, [this](QAction* a) { SelecionaSubGrafico(a->property(kTagBarra).toInt()); });
        popup->setProperty("LigadoGrafico", true);
    }
    seta->show();
    return b;
}

// Ends a bar once its buttons are made, and must come after them to stand last. The marker is
// disabled, so SelecionaBotaoPadrao never picks it, and its 24 pixels give a bar of one-line
// buttons its height.
void TfvdGraficoBase2009::FinalizaBarraBotoes(QWidget* barra) {
    auto* fim = new TvdPageBtn(barra);
    fim->setObjectName(QStringLiteral("FechaBarra"));
    fim->setEnabled(false);
    fim->setFixedSize(1, 24);
    fim->show();
    reorganizaBarra(barra);
}

// Places the buttons by hand, since the bar has no layout. It has to run again whenever a button
// changes its size.
void TfvdGraficoBase2009::reorganizaBarra(QWidget* barra) {
    const QList<TvdPageBtn*> botoes = BotoesDaBarra(barra);
    int largura = 0, altura = 22;
    for (TvdPageBtn* b : botoes) {
        largura += b->width();
        altura = qMax(altura, b->height());
    }
    // side by side, standing on the bar's bottom like tabs
    int x = 0;
    for (TvdPageBtn* b : botoes) {
        // Aligned at the bottom: on a bar 36 high, a button of 22 starts at y 14 and one of 36 at
        // y 0.
        b->move(x, altura - b->height());
        x += b->width();
    }
    barra->setFixedSize(largura + 1, altura);
    // The bar's parent is the viewport and the viewport's parent the scroll area. A bar that
    // stands elsewhere fails the cast and only its own size is set.
    if (auto* rolagem = qobject_cast<QScrollArea*>(barra->parentWidget() ? barra->parentWidget()->parentWidget() : nullptr))
        rolagem->setFixedHeight(altura + 2);
}

// Writes the subgraph's caption under the button's name, or takes it away when it is empty. The
// button becomes as wide as the longer line plus 16, at least 45, and the whole bar is laid out
// again because its neighbours must move.
void TfvdGraficoBase2009::mostraSubGrafico(TvdPageBtn* botao, const QString& sub) {
    botao->setText(sub.isEmpty() ? botao->vdCaptionBase : botao->vdCaptionBase + '\n' + sub);
    const QFontMetrics fm(QFont(QStringLiteral("Arial"), 8));
    int largura = fm.horizontalAdvance(botao->vdCaptionBase) + 16;
    if (!sub.isEmpty()) largura = qMax(largura, fm.horizontalAdvance(sub) + 16);
    botao->setFixedSize(qMax(45, largura), sub.isEmpty() ? 22 : 36);
    // The arrow follows its button's height; with both standing on the bottom of the bar, they
    // would otherwise have different tops.
    if (botao->vdPageBtnFilho) botao->vdPageBtnFilho->setFixedSize(16, botao->height());
    reorganizaBarra(botao->parentWidget());
}

// Empties a bar at once but destroys its widgets later, as an event of one of them may still be
// running. Taking away the parent removes them from the bar immediately, so buttons made next are
// not mixed with old ones.
void TfvdGraficoBase2009::LimpaBarraBotoes(QWidget* barra) {
    for (QWidget* w : barra->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->hide();
        w->deleteLater();
        w->setParent(nullptr);
    }
}

// Clicks the first usable button with this tag; -1 accepts the first usable one of any tag. When
// none matches nothing is clicked. A button counts as disabled while the whole window is, so this
// finds nothing during the building of a graph.
void TfvdGraficoBase2009::SelecionaBotaoPadrao(QWidget* barra, int tag) {
    for (TvdPageBtn* b : BotoesDaBarra(barra)) {
        if (b->isHidden() || !b->isEnabled()) continue;
        if (tag != -1 && b->Tag() != tag) continue;
        ClicaBotao(b);
        return;
    }
}

// click() runs the connected handlers before it returns, so the flag is set for just as long as
// they run.
void TfvdGraficoBase2009::ClicaBotao(QAbstractButton* botao) {
    m_botaoAutomatico = true;
    botao->click();
    // while a graph is built the window is disabled and a click does nothing: the view shown
    // is still marked
    if (botao->isCheckable() && !botao->isEnabled()) botao->setChecked(true);
    m_botaoAutomatico = false;
}

// Stores the settings of the ranges and draws nothing; they count from the next time a graph is
// built with them.
void TfvdGraficoBase2009::DefineFaixas(const QString& tipo, const QString& descricao, const QString& filtro, int tipoNumero) {
    FaixaTipo = tipo;
    FaixaDescricao = descricao;
    FaixaFiltro = filtro;
    FaixaTipoNumero = tipoNumero;
}

// ---- phase and tree item ----------------------------------------------------------------

void TfvdGraficoBase2009::GrupoMudou() {
    {
        // Without the block, each change of current item while the tree is refilled would build
        // the graphs of an item that is only passing by.
        const QSignalBlocker b(TreeView1);
        MontaArvore();
    }
    // Lists the nodes in the order they are displayed, parents before children, and selects the
    // second: the first child of the first node when it has one. A tree with fewer than two nodes
    // leaves the selection alone.
    QList<QTreeWidgetItem*> nos;
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) nos << *it;
    if (nos.size() >= 2) TreeView1->setCurrentItem(nos.at(1));
}

void TfvdGraficoBase2009::TreeView1Change() {
    // A negative code marks a node that has no graphs of its own; the screen then stays as it was.
    if (ItemID() >= 0) itemMudou();
}

// Identifies a screen by phase and tree item; the stored settings are read and written under this
// key.
TChaveTela TfvdGraficoBase2009::chaveTela() const { return {GrupoSelecionado(), ItemID()}; }

// Switches the screen to another tree item. The grouped bar is refilled first, since the
// remembered button can be clicked only once it exists, and the screen's state is set before the
// clicks, since the graphs read it.
void TfvdGraficoBase2009::itemMudou() {
    LimpaBarraBotoes(vdPanelBarGrafAgrupado);
    ConfiguraTelaGrafico();
    FinalizaBarraBotoes(vdPanelBarGrafAgrupado);
    const TChaveTela t = chaveTela();
    // Phase 2 with item 15 gives "2015". Keys stay distinct as long as item codes are below 1000.
    const QString chave = QString::number(t.cdBotaoFase * 1000 + t.cdItemId);
    // The map owns the state and makes it on the first visit; m_objetoTela only points into the
    // map, so closeEvent must clear that pointer before the map.
    auto& estado = m_estadosTela[chave];
    if (!estado) estado = std::make_unique<TObjetoTela>();
    m_objetoTela = estado.get();
    {
        // The combo box's handler would rebuild the graphs of the item being left, under the state
        // of the new one.
        const QSignalBlocker b(cbOpcoesIndices);
        cbOpcoesIndices->setCurrentIndex(m_objetoTela->OpcaoAnalise);
    }
    // Copied before the period button is clicked, so the grouped button chosen below is the one
    // remembered on entering. On a first visit both codes are -1 and each bar takes its first
    // usable button.
    const int agrupado = m_objetoTela->GraficoAgrupadoSelecionado;
    SelecionaBotaoPadrao(vdPanelBarGrafPeriodo, m_objetoTela->GraficoPeriodoSelecionado);
    SelecionaBotaoPadrao(vdPanelBarGrafAgrupado, agrupado);
    atualizaBarraFiltro();
    m_itemAnterior = t.cdItemId;
}

void TfvdGraficoBase2009::atualizaBarraFiltro() { AtualizaPainelFiltro(false, false); }

// ---- graph buttons ------------------------------------------------------------------------

void TfvdGraficoBase2009::botaoClicado(TvdPageBtn* botao) {
    QWidget* barra = botao->parentWidget();
    // A click toggles a checkable button, so clicking the selected one would clear it. Setting the
    // checks of the whole bar again keeps the selected graph marked.
    for (TvdPageBtn* b : BotoesDaBarra(barra)) b->setChecked(b == botao || b == botao->vdPageBtnFilho);
    const int painel = barra->property(kTagBarra).toInt();
    // An exception must not pass through a Qt signal. By the time the message is shown, the
    // destructor of TEsperaGrafico has already given back the cursor and enabled the window, so
    // the user can answer it.
    try {
        if (painel == 1) selecionaGraficoPeriodo(botao);
        if (painel == 2) selecionaGraficoAgrupado(botao);
    } catch (const std::exception& e) {
        MensagemErro(TextoErroParaUsuario(e, botao->vdCaptionBase));
    }
}

namespace {
// Hourglass and a disabled window while a graph is built, put back on every exit.
struct TEsperaGrafico {
    QWidget* janela;
    // Qt keeps override cursors on a stack, so each construction must be matched by one
    // destruction. As a local object this also holds when a query throws.
    explicit TEsperaGrafico(QWidget* j) : janela(j) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        janela->setEnabled(false);
    }
    ~TEsperaGrafico() {
        QApplication::restoreOverrideCursor();
        janela->setEnabled(true);
    }
};
}  // namespace

// Finds the caption of a subgraph in the button's menu. Without an arrow, without a menu or with
// an unknown code the result is empty, which mostraSubGrafico turns into a one-line button.
QString TfvdGraficoBase2009::legendaSubGrafico(TvdPageBtn* botao, int cdSubGrafico) const {
    if (!botao->vdPageBtnFilho) return {};
    const auto* menu = qobject_cast<QMenu*>(botao->property("PopupGrafico").value<QObject*>());
    if (!menu) return {};
    for (QAction* a : menu->actions())
        if (a->property(kTagBarra).toInt() == cdSubGrafico) return a->text();
    return {};
}

// Replaces the period graph by the one of the clicked button: releases the old one, fills in the
// keys, loads the settings, sets the periods and builds. Settings are stored by screen, so the
// phase and item must be known first.
void TfvdGraficoBase2009::selecionaGraficoPeriodo(TvdPageBtn* botao) {
    m_destino = QStringLiteral("TELA");
    TEsperaGrafico espera(this);
    // The grid lets go of the query before it is closed, so that it does not show a data set
    // without rows behind it.
    gridTabelaPeriodo->SetDataSet(nullptr);
    qyGrafPeriodo->Close();
    const TChaveTela t = chaveTela();
    if (m_graficoPeriodo) {
        // After a change of tree item, m_objetoTela is already the new screen's state while
        // m_graficoPeriodo is still the old graph. This test keeps the filter remembered for the
        // new screen from being removed as if it belonged to the old graph.
        const bool mesmoItem = m_graficoPeriodo->cdItemId == t.cdItemId && m_graficoPeriodo->cdBotaoFase == t.cdBotaoFase;
        bool filtroPeriodo = m_objetoTela && m_objetoTela->PeriodoFiltro != 0;
        if (m_objetoTela)
            for (const TFiltro& f : m_objetoTela->Filtros) filtroPeriodo = filtroPeriodo || f.chave == ConvencoesGraficos::ChaveFiltroAno;
        // A period picked on one graph means nothing on another with different periods, so another
        // button drops it. The grouped graph was filtered by it and is built again without it;
        // clicking the same button keeps the filter.
        if (mesmoItem && botao->Tag() != m_graficoPeriodo->cdGrafico && filtroPeriodo) {
            m_objetoTela->RemoveFiltroPeriodo();
            MontaGraficoAgrupado();
            atualizaBarraFiltro();
        }
        soltaSeriesPeriodo();
        m_graficoPeriodo->Libera();
        m_graficoPeriodo.reset();
    }
    m_graficoPeriodo = std::make_unique<TObjetoGrafico>();
    TObjetoGrafico& g = *m_graficoPeriodo;
    g.Agrupado = false;
    g.cdBotaoFase = t.cdBotaoFase;
    g.cdItemId = t.cdItemId;
    g.cdGrafico = botao->Tag();
    g.cdSubGrafico = 1;
    g.Nome = Traduz(botao->vdCaptionBase.trimmed());
    // Comes after the graph's code is set, because it also records that code as the screen's
    // selection, and before EhComparativo, which needs the stored choice it loads.
    carregaConfigPeriodo();
    if (botao->vdPageBtnFilho) mostraSubGrafico(botao, legendaSubGrafico(botao, g.cdSubGrafico));
    g.CampoAno = QStringLiteral("Ano");
    DefinePeriodosGrafico(g, botao->Tag(), m_dataInicial, m_dataFinal, DiasBanda);
    // Holds the effective mode, worked out from the loaded choice, the graph and the dates;
    // m_comparativo keeps the user's wish unchanged.
    g.Comparativo = EhComparativo();
    MontaGraficoPeriodo();
    // the builder has named its value fields by now
    aplicaVisibilidadeSeqComp();
}

// Does for the grouped panel what selecionaGraficoPeriodo does for the other, with settings stored
// for each graph and not only for the screen.
void TfvdGraficoBase2009::selecionaGraficoAgrupado(TvdPageBtn* botao) {
    m_destino = QStringLiteral("TELA");
    TEsperaGrafico espera(this);
    gridTabelaAgrupada->SetDataSet(nullptr);
    qyGrafAgrupado->Close();
    if (m_graficoAgrupado) {
        // the charts keep no pointer to series the graph is about to free
        soltaSeriesAgrupado();
        m_graficoAgrupado->Libera();
        m_graficoAgrupado.reset();
    }
    const TChaveTela t = chaveTela();
    m_graficoAgrupado = std::make_unique<TObjetoGrafico>();
    TObjetoGrafico& g = *m_graficoAgrupado;
    g.Agrupado = true;
    g.cdBotaoFase = t.cdBotaoFase;
    g.cdItemId = t.cdItemId;
    g.cdGrafico = botao->Tag();
    g.cdSubGrafico = 1;
    // Loads the chosen subgraph, replacing the 1 set above; the button's caption is written from
    // it next.
    carregaConfigAgrupado();
    if (botao->vdPageBtnFilho) mostraSubGrafico(botao, legendaSubGrafico(botao, g.cdSubGrafico));
    g.Nome = Traduz(botao->vdCaptionBase.trimmed());
    // Taken after mostraSubGrafico, so with a subgraph it holds both lines, the button's name and
    // the subgraph's caption, while Nome holds the first alone.
    g.NomeCompleto = Traduz(botao->text().trimmed());
    MontaGraficoAgrupado();
}

// Stores the choice and clicks the graph's button again; the click makes a new graph, which reads
// the choice back with its settings. The present graph is destroyed on the way, so its code is
// handed over by value.
void TfvdGraficoBase2009::SelecionaSubGrafico(int cdSubGrafico) {
    if (!m_graficoAgrupado) return;
    ::SelecionaSubGrafico(Base().Conexao(), chaveTela(), m_graficoAgrupado->cdGrafico, cdSubGrafico);
    SelecionaBotaoPadrao(vdPanelBarGrafAgrupado, m_graficoAgrupado->cdGrafico);
}

// ---- settings --------------------------------------------------------------------------------

void TfvdGraficoBase2009::carregaConfigPeriodo() {
    // Needs an existing period graph with its code already set.
    TObjetoGrafico& g = *m_graficoPeriodo;
    if (m_objetoTela) m_objetoTela->GraficoPeriodoSelecionado = g.cdGrafico;
    const TConfigPeriodo c = CarregaConfigPeriodo(Base().Conexao(), chaveTela());
    // Each setChecked below would otherwise redraw a graph whose query is still closed. Blocking
    // the signals does not stop the radio buttons from excluding each other.
    const QSignalBlocker b1(cbLinhaMeta), b2(cbLinhaMedia), b3(cbMostrarRotulos), b4(rbSequencia), b5(rbComparativo);
    m_tipoSeriePeriodo = c.tipoSerie;
    cbLinhaMeta->setChecked(c.mostraLinhaMeta);
    cbLinhaMedia->setChecked(c.mostraLinhaMedia);
    cbMostrarRotulos->setChecked(c.mostraRotulos);
    m_comparativo = c.comparativo;
    g.TipoSerie = c.tipoSerie;
    g.Meta.MostraLinhaMeta = c.mostraLinhaMeta;
    g.Meta.MostraLinhaMedia = c.mostraLinhaMedia;
    g.MostraRotulos = c.mostraRotulos;
    g.cdSubGrafico = 1;
    // A starting value only; carregaConfigEscala puts the stored scale in its place when
    // MontaGraficoPeriodo runs.
    g.EscalaAutomatica = true;
    (m_comparativo ? rbComparativo : rbSequencia)->setChecked(true);
    aplicaVisibilidadeSeqComp();
}

// Stores what the graph holds, not what the boxes show, so a changed box must reach the graph
// before this is called. For the comparison the user's wish is stored, not the effective mode, so
// it survives a period in which it does not apply.
void TfvdGraficoBase2009::GravaConfigPeriodo() {
    if (!m_graficoPeriodo) return;
    const TObjetoGrafico& g = *m_graficoPeriodo;
    ::GravaConfigPeriodo(Base().Conexao(), chaveTela(), {g.TipoSerie, g.Meta.MostraLinhaMeta, g.Meta.MostraLinhaMedia, g.MostraRotulos, m_comparativo});
    GravaConfigEscala();
}

void TfvdGraficoBase2009::carregaConfigAgrupado() {
    TObjetoGrafico& g = *m_graficoAgrupado;
    if (m_objetoTela) m_objetoTela->GraficoAgrupadoSelecionado = g.cdGrafico;
    const TConfigAgrupado c = CarregaConfigAgrupado(Base().Conexao(), chaveTela(), g.cdGrafico);
    g.cdSubGrafico = c.cdSubGrafico;
    m_tipoSerieAgrupado = c.tipoSerie;
    g.TipoSerie = c.tipoSerie;
    g.PorFaixa = c.porFaixa;
    // Ticking rbPorFaixas would run its handler, which saves the settings and builds the graph
    // before it is ready.
    const QSignalBlocker b1(rbPorFaixas), b2(rbPorTodas);
    rbPorFaixas->setChecked(g.PorFaixa);
    rbPorTodas->setChecked(!g.PorFaixa);
}

// The choice by range is stored as true only when its button is offered for this graph.
// isVisibleTo asks whether the button would show with the form, so the answer does not depend on
// the form being on screen.
void TfvdGraficoBase2009::GravaConfigAgrupado() {
    if (!m_graficoAgrupado) return;
    const TObjetoGrafico& g = *m_graficoAgrupado;
    ::GravaConfigAgrupado(Base().Conexao(), chaveTela(), g.cdGrafico, g.cdSubGrafico, g.TipoSerie,
                        rbPorFaixas->isVisibleTo(this) && rbPorFaixas->isChecked());
}

// The limits are stored for each screen and analysis option, since a percentage and a count need
// different scales. That is why they are read again every time MontaGraficoPeriodo runs.
void TfvdGraficoBase2009::carregaConfigEscala() {
    TObjetoGrafico& g = *m_graficoPeriodo;
    const TConfigEscala c = CarregaConfigEscala(Base().Conexao(), chaveTela(), cbOpcoesIndices->currentIndex());
    // Without the block, ticking the box here would run escalaFixaMudou, which could open the
    // limits dialog while a graph is being built.
    const QSignalBlocker b(cbEscalaFixa);
    g.EscalaAutomatica = c.automatica;
    g.LimiteMinimo = c.limiteMinimo;
    g.LimiteMaximo = c.limiteMaximo;
    cbEscalaFixa->setToolTip(DicaEscalaFixa(c.limiteMinimo, c.limiteMaximo));
    cbEscalaFixa->setChecked(!c.automatica);
}

void TfvdGraficoBase2009::GravaConfigEscala() {
    if (!m_graficoPeriodo) return;
    const TObjetoGrafico& g = *m_graficoPeriodo;
    ::GravaConfigEscala(Base().Conexao(), chaveTela(), cbOpcoesIndices->currentIndex(),
                      {g.EscalaAutomatica, double(g.LimiteMinimo), double(g.LimiteMaximo)});
}

// Shows or hides the choice between sequence and comparison, from the view, the dates and the
// number of value fields. That number is 0 until the graph has been built, so
// selecionaGraficoPeriodo asks again afterwards.
void TfvdGraficoBase2009::aplicaVisibilidadeSeqComp() {
    const int campos = m_graficoPeriodo ? int(m_graficoPeriodo->CamposSeries.size()) : 0;
    const bool mostra = MostraSequenciaComparativo(m_tipoSeriePeriodo, m_dataInicial, m_dataFinal, campos);
    rbSequencia->setVisible(mostra);
    rbComparativo->setVisible(mostra);
    beDivisorPainel->setVisible(mostra);
}

// Tells whether the period graph is really drawn as a comparison; the user's choice is only one of
// the conditions, and without a graph the answer is false.
bool TfvdGraficoBase2009::EhComparativo() const {
    return m_graficoPeriodo && ::EhComparativo(*m_graficoPeriodo, m_dataInicial, m_dataFinal, m_comparativo);
}

// ---- drawing frame ---------------------------------------------------------------------------

void TfvdGraficoBase2009::AtualizaGraficos() {
    // Renews the caption of the period and the buttons that depend on the dates; no query is run
    // and no chart is drawn here.
    lbPeriodoGrafico->setText(TextoPeriodoGrafico(m_dataInicial, m_dataFinal));
    if (m_graficoPeriodo) aplicaVisibilidadeSeqComp();
}

// Prepares the graph for its query: start of the time measurement, title, scale and, for yearly
// graphs, the period limits.
void TfvdGraficoBase2009::MontaGraficoPeriodo() {
    m_inicioMedicao = QDateTime::currentDateTime();
    if (!m_graficoPeriodo) return;
    TObjetoGrafico& g = *m_graficoPeriodo;
    const QAbstractButton* fase = BotaoGrupo(GrupoSelecionado());
    // A phase button reading A, the option "Mortalidade (%)" and a graph named B give "A -
    // Mortalidade (%) - B", each part translated by itself. Without a selected phase button the
    // first part is empty.
    g.Titulo = Traduz(fase ? fase->text() : QString()) + QStringLiteral(" - ") + Traduz(cbOpcoesIndices->currentText()) + QStringLiteral(" - ") +
               Traduz(g.Nome);
    carregaConfigEscala();
    // With one period a year the period number is the year itself: dates from May 2021 to February
    // 2023 give periods 2021 to 2023. Set here because AplicaPeriodo changes the dates without
    // selecting the graph again.
    if (g.PeriodosPorAno == 1) {
        g.PeriodoInicial = m_dataInicial.year();
        g.PeriodoFinal = m_dataFinal.year();
    }
}

// The grouped counterpart, whose title uses NomeCompleto so that the chosen subgraph appears in
// it.
void TfvdGraficoBase2009::MontaGraficoAgrupado() {
    m_inicioMedicao = QDateTime::currentDateTime();
    if (!m_graficoAgrupado) return;
    TObjetoGrafico& g = *m_graficoAgrupado;
    const QAbstractButton* fase = BotaoGrupo(GrupoSelecionado());
    g.Titulo = Traduz(fase ? fase->text() : QString()) + QStringLiteral(" - ") + Traduz(cbOpcoesIndices->currentText()) + QStringLiteral(" - ") +
               Traduz(g.NomeCompleto);
    aplicaVisibilidadeSeqComp();
}

// Reads the stored dates into the two members and logs the step as -102. The caption must be
// renewed before the logging, which takes the period's text from it.
void TfvdGraficoBase2009::CarregaPeriodoPadrao() {
    LePeriodoPadrao(Base().Conexao(), m_dataInicial, m_dataFinal);
    m_inicioMedicao = QDateTime::currentDateTime();
    AtualizaGraficos();
    RegistraDesempenho(-102);
}

void TfvdGraficoBase2009::GravaPeriodoPadrao() { ::GravaPeriodoPadrao(Base().Conexao(), m_dataInicial, m_dataFinal); }

// The new dates are stored and shown first, then the filter on a single period is removed, as it
// may lie outside them, and both graphs are built last so that they see the new dates without that
// filter.
void TfvdGraficoBase2009::AplicaPeriodo(const QDate& inicial, const QDate& final) {
    m_dataInicial = inicial;
    m_dataFinal = final;
    GravaPeriodoPadrao();
    AtualizaGraficos();
    if (m_objetoTela) m_objetoTela->RemoveFiltroPeriodo();
    atualizaBarraFiltro();
    MontaGraficoPeriodo();
    MontaGraficoAgrupado();
}

// Lets the user set the limits of the fixed scale. Returns true when they were accepted and the
// graph redrawn; a cancelled dialog changes nothing in the graph. escalaFixaMudou relies on this
// answer.
bool TfvdGraficoBase2009::configuraEscala() {
    if (!m_graficoPeriodo) return false;
    TObjetoGrafico& g = *m_graficoPeriodo;
    TfvdConfigLimitesGraf d(this);
    // -1 tells the dialog that the graph has no goal.
    d.ValorMetaEscala = g.Meta.TemMeta ? g.Meta.ValorMeta : -1;
    // The limits are typed with as many decimals as the graph's value format calls for.
    const int casas = CasasDecimaisEscala(g.FormatoValor);
    d.moLimiteMinimo->SetvdDecimals(casas);
    d.moLimiteMaximo->SetvdDecimals(casas);
    d.moLimiteMinimo->SetValor(double(g.LimiteMinimo));
    d.moLimiteMaximo->SetValor(double(g.LimiteMaximo));
    if (d.exec() != QDialog::Accepted) return false;
    g.LimiteMinimo = d.moLimiteMinimo->GetValor();
    g.LimiteMaximo = d.moLimiteMaximo->GetValor();
    {
        // ticked without its handler: limits of 0 and 0 would open this dialog again
        const QSignalBlocker b(cbEscalaFixa);
        cbEscalaFixa->setChecked(true);
    }
    AtualizaGraficoPeriodo();
    return true;
}

// Limits of 0 and 0 count as not yet given. Ticking the box then opens the dialog, and after an
// accepted dialog the graph is already redrawn, so the method ends without drawing it again.
void TfvdGraficoBase2009::escalaFixaMudou(bool fixa) {
    if (!m_graficoPeriodo) return;
    const TObjetoGrafico& g = *m_graficoPeriodo;
    if (fixa && g.LimiteMinimo == 0 && g.LimiteMaximo == 0) {
        // no limits yet: the user gives them first; a cancelled dialog leaves the box as it was
        if (!configuraEscala()) {
            const QSignalBlocker b(cbEscalaFixa);
            cbEscalaFixa->setChecked(false);
        }
        return;
    }
    AtualizaGraficoPeriodo();
}

void TfvdGraficoBase2009::configuraBotaoConfig() {
    // the graph settings: colours, draft and palette; on OK the graphs are drawn again in them
    disconnect(btConfig, &QPushButton::clicked, nullptr, nullptr);
    // The handler connected by the base class has just been removed; otherwise one click would run
    // both.
    connect(btConfig, &QPushButton::clicked, this, [this] {
        if (!EditaConfiguracaoGrafico(Base().Conexao(), Base().Config, this)) return;
        // There is nothing to show before a graph is selected, nor while its query is closed.
        if (m_graficoPeriodo && qyGrafPeriodo->Active()) MostraGraficoPeriodo();
    });
}

// The dialog starts from the dates in use, and cancelling it leaves the period and the graphs as
// they are.
void TfvdGraficoBase2009::abrePeriodo() {
    TfvdGraficoConfPeriodo d(this);
    d.dtInicial->SetData(m_dataInicial);
    d.dtFinal->SetData(m_dataFinal);
    if (d.exec() == QDialog::Accepted) AplicaPeriodo(d.dtInicial->GetData(), d.dtFinal->GetData());
}

// Writes one line of the performance log, timed from m_inicioMedicao, which the Monta methods and
// CarregaPeriodoPadrao set. The code decides the content: -100 names the period graph, -101 the
// grouped graph, and -102 logs the period's text as the filter.
void TfvdGraficoBase2009::RegistraDesempenho(int codigo) {
    TLogPerformanceInfo info;
    info.cdRelatorio = codigo;
    info.nmArquivoRTM = lbRelatorioSelecionado->text() + ';' + cbOpcoesIndices->currentText();
    if (codigo == -100 && m_graficoPeriodo) info.nmRelatorio = m_graficoPeriodo->Nome;
    if (codigo == -101 && m_graficoAgrupado) info.nmRelatorio = m_graficoAgrupado->NomeCompleto;
    // With both filter captions in view the text is "first;second", with one it is the first
    // alone, and with none it stays empty. The second is tested first because the test of the
    // first would also be true with both shown.
    if (codigo == -102) {
        info.deFiltro = lbPeriodoGrafico->text();
    } else if (lbFiltroCampo2->isVisibleTo(this)) {
        info.deFiltro = lbFiltroCampo1->text() + ';' + lbFiltroCampo2->text();
    } else if (lbFiltroCampo1->isVisibleTo(this)) {
        info.deFiltro = lbFiltroCampo1->text();
    }
    TLogPerformanceBanco(Base().Conexao()).Grava(info, m_inicioMedicao);
}

// Three queued graphs read "Limpar fila (3)", with the words translated. The number is not kept up
// by itself, so this must be called after each change of the queue.
void TfvdGraficoBase2009::AtualizaTextoFila() {
    lbFilaDeImpressao->setText(Traduz(QStringLiteral("Limpar fila")) + QStringLiteral(" (") + QString::number(FilaImpressao.size()) + ')');
}

// The queued graphs are copies with their own series, so emptying the queue leaves the charts on
// screen as they are.
void TfvdGraficoBase2009::LimpaFila() {
    for (auto& g : FilaImpressao) g->Libera();
    FilaImpressao.clear();
    AtualizaTextoFila();
}

void TfvdGraficoBase2009::MostraAvisoFila() {
    // The label gets its final size first, as the centring below uses it.
    pnAvisoAddGrafico->adjustSize();
    // centred over the panel of the button (the window without one)
    const QRect sobre = m_painelAviso ? QRect(m_painelAviso->mapTo(this, QPoint(0, 0)), m_painelAviso->size()) : rect();
    // Half the label's size is taken off the centre: around a centre of (400, 300), a label of 200
    // by 40 goes to (300, 280).
    pnAvisoAddGrafico->move(sobre.center() - QPoint(pnAvisoAddGrafico->width() / 2, pnAvisoAddGrafico->height() / 2));
    pnAvisoAddGrafico->show();
    pnAvisoAddGrafico->raise();
    // Paints the label now; the work that follows would keep the event loop from doing it. Hiding
    // the label again is left to the caller.
    QApplication::processEvents();
}

// Frees the graphs, the screen states and the print queue once the closing is accepted. The
// handlers that test for a graph or a screen state find none afterwards and do nothing.
void TfvdGraficoBase2009::closeEvent(QCloseEvent* e) {
    // Lets pending events, such as the delayed layout calls, run while the graphs still exist.
    QApplication::processEvents();
    TfvdRel2ListBase2002::closeEvent(e);
    // The base class may refuse to close; the screen then stays open and needs all of its data.
    if (!e->isAccepted()) return;
    // Cleared first, because it points into the map emptied on the next line.
    m_objetoTela = nullptr;
    m_estadosTela.clear();
    // All three charts give up their series before Libera destroys them, or they would be left
    // with pointers to freed series.
    soltaSeriesPeriodo();
    ChartAgrupado->RemoveSeries();
    ChartPizzaAgrupado->RemoveSeries();
    if (m_graficoPeriodo) m_graficoPeriodo->Libera();
    if (m_graficoAgrupado) m_graficoAgrupado->Libera();
    m_graficoPeriodo.reset();
    m_graficoAgrupado.reset();
    for (auto& g : FilaImpressao) g->Libera();
    FilaImpressao.clear();
}
