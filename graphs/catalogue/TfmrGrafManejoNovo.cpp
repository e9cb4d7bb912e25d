/*
 * Builds the herd analysis window: a row of phase buttons, a tree of graphs for the chosen phase,
 * and a period graph and a grouped graph for the chosen leaf. The window draws no graph itself. It
 * looks up a set of builder functions in a registry keyed by phase and graph id, filled during
 * static initialisation, and calls them in turn: set-up when a graph is chosen, then period and
 * grouped, and the filter builder when a category is drilled into. Options handlers store the
 * choice on the screen's graph object or in the grouped settings and run the builders again.
 * Recomputing the work tables is a separate step, done behind a progress dialog that closes even
 * when the work throws.
 */
#include "graphs/catalogue/TfmrGrafManejoNovo.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/Fases.h"
#include "core/herd/Integradora.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "graphs/catalogue/CatalogoGraficosManejo.h"
#include "graphs/catalogue/FichasGraficos.h"
#include "graphs/catalogue/GraficosCrescimento.h"
#include "graphs/catalogue/GraficosMaternidade.h"
#include "graphs/catalogue/GraficosPlantel.h"
#include "graphs/catalogue/GraficosReproducao.h"
#include "ui/controls/TvdPageBtn.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/main/ErroBanco.h"
#include "ui/main/fmrMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <map>
#include <utility>

using namespace CatalogoGraficosManejo;

namespace {

// A static inside a function, not a global: registration runs during static initialisation, and
// this way the map is built on first use, whichever source file registers first.
std::map<std::pair<int, int>, TConstrutoresGrafico>& construtores() {
    static std::map<std::pair<int, int>, TConstrutoresGrafico> m;
    return m;
}
// A single slot for the whole program, empty until DefineComplementoPeriodo fills it;
// MontaGraficoPeriodo tests it for emptiness before calling.
std::function<void(TfmrGrafManejoNovo&)>& complementoPeriodo() {
    static std::function<void(TfmrGrafManejoNovo&)> f;
    return f;
}
// Phases 3 to 6 share one set of builders, so they fold into phase 3 with the reduced id; the
// others keep their own pair. Registration and lookup both go through here, so a builder
// registered under phase 3 is also found from phase 5. A key made by hand would miss that folding.
std::pair<int, int> chave(int fase, int id) {
    if (fase >= 3 && fase <= 6) return {3, IdDespacho(fase, id)};
    return {fase, id};
}

// The phase pictures: a disc in the phase's colour with a simple figure, drawn here.
QIcon IconeFase(int fase) {
    // One colour per phase, 0 to 6 in order; the index is clamped below, so a phase outside the
    // range takes the first or last colour instead of reading past the array.
    static const QColor cores[] = {QColor(0x8E, 0x44, 0xAD), QColor(0xC0, 0x39, 0x2B), QColor(0xD3, 0x54, 0x00), QColor(0x16, 0xA0, 0x85),
                                   QColor(0x27, 0xAE, 0x60), QColor(0x29, 0x80, 0xB9), QColor(0x2C, 0x3E, 0x50)};
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(cores[qBound(0, fase, 6)]);
    g.drawEllipse(1, 1, 30, 30);
    g.setBrush(Qt::white);
    // a body growing with the phase, and its snout
    const int largura = 10 + 2 * qBound(0, fase, 6);
    // The body is 10 pixels wide for phase 0 and 22 for phase 6. At 22 it spans x 5 to 27 and the
    // snout, centred on 27 with radius 3, ends at 30, still inside the 32-pixel picture. Widening
    // the growth step would push the snout out of the disc.
    g.drawRoundedRect(QRectF(16 - largura / 2.0, 11, largura, 11), 5, 5);
    g.drawEllipse(QPointF(16 + largura / 2.0, 15), 3, 3);
    // Painting has to end before the pixmap is handed to the icon; a pixmap still being painted on
    // should not be copied.
    g.end();
    return QIcon(p);
}

QCheckBox* caixa(QWidget* pai, const char* nome, const QString& texto) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QMenu* menu(QWidget* pai, const char* nome, std::initializer_list<std::pair<const char*, int>> itens) {
    auto* m = new QMenu(pai);
    m->setObjectName(QLatin1String(nome));
    for (const auto& [texto, tag] : itens) {
        QAction* a = m->addAction(QString::fromUtf8(texto));
        // The tag is what tells the entries apart, not their position: "Efetivo" is 2 in
        // PopupMenuRepCio but 1 in PopupMenuNasc, so a tag means something only together with its
        // menu.
        a->setProperty("Tag", tag);
        // The untranslated text is kept beside the visible one because TraduzMenus finds its
        // actions by it; after a first translation the visible text would no longer match.
        a->setProperty("TextoOriginal", QString::fromUtf8(texto));
    }
    return m;
}

// The hourglass and the progress dialog of a recomputation, put away on every exit.
struct TCarregamento {
    TfmrGrafManejoNovo& janela;
    // Needs the window to have no progress dialog of its own yet, since it overwrites
    // FormPercentual. `etapas` sets the end of the gauge, and one step is counted here before the
    // work starts.
    explicit TCarregamento(TfmrGrafManejoNovo& j, int etapas) : janela(j) {
        auto* f = new TfvdFormPercentual2002(&janela);
        f->setWindowModality(Qt::ApplicationModal);
        f->stTitulo->setText(Traduz(QStringLiteral("CARREGANDO DADOS DA CENTRAL")));
        f->btCancelar->hide();
        f->SetMaximo(etapas);
        f->show();
        // The recomputation runs in this same thread without returning to the event loop, so the
        // dialog is painted at once; a normal update would wait until the work was over.
        f->repaint();
        f->IncrementaGauge();
        janela.FormPercentual = f;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TCarregamento() {
        if (TfvdFormPercentual2002* f = janela.FormPercentual) {
            // Cleared before the dialog is closed, so that code testing FormPercentual no longer
            // sees a dialog on its way out. The object itself goes later, with deleteLater, once
            // control is back in the event loop.
            janela.FormPercentual = nullptr;
            f->close();
            f->deleteLater();
        }
        // Outside the test on purpose: the override cursors form a stack, and the one pushed by
        // the constructor has to be popped even if the dialog has already been destroyed.
        QApplication::restoreOverrideCursor();
    }
};

}  // namespace

TConstrutoresGrafico RegistraConstrutoresGrafico(int fase, int id, TConstrutoresGrafico c) {
    // The first registration of a key returns four empty functions, because the map creates the
    // entry on access. A caller that replaces part of a set can copy the missing functions from
    // what is returned and register again.
    return std::exchange(construtores()[chave(fase, id)], std::move(c));
}

// The pointer stays valid while other graphs are registered, since map nodes do not move, but a
// new registration of the same key changes the set it points to in place.
const TConstrutoresGrafico* ConstrutoresGrafico(int fase, int id) {
    const auto it = construtores().find(chave(fase, id));
    return it == construtores().end() ? nullptr : &it->second;
}

std::function<void(TfmrGrafManejoNovo&)> DefineComplementoPeriodo(std::function<void(TfmrGrafManejoNovo&)> complemento) {
    // Passing an empty function removes the complement, and putting back the returned one restores
    // the earlier state.
    return std::exchange(complementoPeriodo(), std::move(complemento));
}

namespace {
// The set-ups told with the catalogue; their builders come with the productivity graphs.
void configuraDiasNaoProdutivos(TfmrGrafManejoNovo& j) {
    j.ConfiguraPainelOpcoes();
    j.DefineOpcoesIndices({Traduz(QStringLiteral("Dias não produtivos"))});
    // Called before the other category buttons so that "Granja", when the farm is consolidated, is
    // created first.
    j.AdicionaCategoriaGranja();
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Tipo"), 1);
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Ciclo"), 2);
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Raça"), 3);
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Matriz"), 100);
}
void configuraPartosFemeaAno(TfmrGrafManejoNovo& j) {
    j.ConfiguraPainelOpcoes();
    j.DefineOpcoesIndices({Traduz(QStringLiteral("Partos/Fêmea/Ano"))});
    j.AdicionaCategoriaGranja();
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Ciclo"), 2);
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Raça"), 3);
}
// A family's registration keeps what it does not give of these.
const bool kConfiguracoesProprias = [] {
    // These two come before the family registrations because a family can keep an existing set-up
    // only if it is already in the map when it registers. The set-ups are merely stored here;
    // their translations and widget calls run later, when a graph is opened, as no window exists
    // during static initialisation.
    RegistraConstrutoresGrafico(0, 5, {configuraDiasNaoProdutivos, {}, {}, {}});
    RegistraConstrutoresGrafico(1, 15, {configuraPartosFemeaAno, {}, {}, {}});
    GraficosReproducao::RegistraGraficosReproducao();
    GraficosMaternidade::RegistraGraficosMaternidade();
    GraficosCrescimento::RegistraGraficosCrescimento();
    GraficosPlantel::RegistraGraficosPlantel();
    return true;
}();
}  // namespace

TfmrGrafManejoNovo::TfmrGrafManejoNovo(QWidget* dono, TvdConnection* conexao) : TfvdGraficoBase2009(dono, conexao) {
    setObjectName(QStringLiteral("fmrGrafManejoNovo"));
    setWindowTitle(QStringLiteral("Central de Análise"));
    SetTituloTela(QStringLiteral("CENTRAL DE ANÁLISE"));
    resize(1180, 720);
    qyAux = new TvdQuery(&Base().Conexao(), this);
    qyAux->setObjectName(QStringLiteral("qyAux"));
    qyAux2 = new TvdQuery(&Base().Conexao(), this);
    qyAux2->setObjectName(QStringLiteral("qyAux2"));
    DiasBanda = ContextoGranja.nuDiasBanda;
    // Emptying the combo can signal a change of index, and that change would reach a window whose
    // own controls do not exist yet.
    cbOpcoesIndices->blockSignals(true);
    cbOpcoesIndices->clear();
    cbOpcoesIndices->blockSignals(false);
    criaBotoesFase();
    criaOpcoes();
    criaMenus();
    TextoMedia = Traduz(QStringLiteral("Média"), QStringLiteral("MEDIA"));
    TextoTotal = Traduz(QStringLiteral("Total"), QStringLiteral("TOTAL"));
    // Has to follow criaOpcoes, which creates the box. The farm's own term replaces %p before the
    // translation is looked up, so the text searched for already contains it; the & makes the
    // term's first letter the keyboard shortcut.
    cbHospital->setText(Traduz(QStringLiteral("Considerar &%p no desempenho").replace(QLatin1String("%p"), ContextoGranja.TermoHospital().toLower())));
    TraduzMenus();
}

TfmrGrafManejoNovo::~TfmrGrafManejoNovo() = default;

void TfmrGrafManejoNovo::criaBotoesFase() {
    // The fields, the object names and the phase numbers run in parallel: position 3 is
    // btPreCreche, its name and tag 3. A phase inserted in one list has to go into the other at
    // the same place, and the loop bound has to follow.
    QAbstractButton** campos[] = {&btPrimeiro, &btReproducao, &btMaternidade, &btPreCreche, &btCreche, &btRecria, &btTerminacao};
    const char* nomes[] = {"btPrimeiro", "btReproducao", "btMaternidade", "btPreCreche", "btCreche", "btRecria", "btTerminacao"};
    const QList<int> visiveis = FasesVisiveis(ContextoGranja);
    for (int fase = 0; fase <= 6; ++fase) {
        QAbstractButton* b = AdicionaBotaoGrupo(Traduz(LegendaFase(fase)), fase);
        b->setObjectName(QLatin1String(nomes[fase]));
        b->setProperty("Tag", fase);
        if (auto* t = qobject_cast<QToolButton*>(b)) {
            t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            t->setIcon(IconeFase(fase));
            t->setIconSize(QSize(32, 32));
            t->setMinimumSize(86, 56);
            t->setAutoRaise(true);
        }
        if (fase > 0) b->setStyleSheet(QStringLiteral("QToolButton{color:#C00000;font-weight:bold}QToolButton:checked{background:#FCE4E4}"));
        else b->setStyleSheet(QStringLiteral("QToolButton{font-weight:bold}QToolButton:checked{background:#FCE4E4}"));
        // Buttons of phases the farm does not use are created all the same and just hidden, so the
        // seven fields are set whatever the farm and BotaoFase keeps its tags.
        b->setVisible(visiveis.contains(fase));
        *campos[fase] = b;
    }
    if (auto* l = pnBotoes->layout()) {
        QMargins m = l->contentsMargins();
        // A margin of zero or less means the farm asks for none of its own, and the layout's
        // present left margin stays.
        if (const int margem = MargemBarraFases(ContextoGranja); margem > 0) m.setLeft(margem);
        l->setContentsMargins(m);
        l->invalidate();
    }
}

void TfmrGrafManejoNovo::criaOpcoes() {
    auto* lc = qobject_cast<QHBoxLayout*>(pnPainelConfiguracao->layout());
    rgOpcaoEstoque = new TvdRadioGroup(pnPainelConfiguracao);
    rgOpcaoEstoque->setObjectName(QStringLiteral("rgOpcaoEstoque"));
    rgOpcaoEstoque->SetCaption(QStringLiteral(" Estoque "));
    rgOpcaoEstoque->SetItems({QStringLiteral("resumido"), QStringLiteral("completo (Esse gráfico levará alguns minutos para ser gerado)")});
    rgOpcaoEstoque->SetColumns(2);
    rgOpcaoEstoque->SetItemIndex(0);
    rgOpcaoEstoque->setMinimumSize(520, 40);
    rgOpcaoEstoque->hide();
    rgOpcaoDesempenho = new TvdRadioGroup(pnPainelConfiguracao);
    rgOpcaoDesempenho->setObjectName(QStringLiteral("rgOpcaoDesempenho"));
    rgOpcaoDesempenho->SetCaption(QStringLiteral(" Calcular índices de desempenho "));
    rgOpcaoDesempenho->SetItems({QStringLiteral("dos lançamentos realizados no período"), QStringLiteral("dos lotes que saíram da fase no período")});
    rgOpcaoDesempenho->SetItemIndex(0);
    rgOpcaoDesempenho->setMinimumSize(300, 56);
    rgOpcaoDesempenho->hide();
    cbHospital = caixa(pnPainelConfiguracao, "cbHospital", QStringLiteral("Considerar &%p no desempenho"));
    cbHospital->setChecked(true);
    cbHospital->hide();
    if (lc) {
        const int fim = lc->count() - 1;  // before the stretch
        // Each insertion at the same index pushes the earlier ones to the right, so the order on
        // screen is the reverse of the calls: stock, performance, hospital, then the stretch.
        lc->insertWidget(fim, cbHospital);
        lc->insertWidget(fim, rgOpcaoDesempenho);
        lc->insertWidget(fim, rgOpcaoEstoque);
    }
    // Connected after the default items are chosen, so setting up the groups does not start a
    // rebuild.
    connect(rgOpcaoDesempenho, &TvdRadioGroup::Alterado, this, [this] { rgOpcaoDesempenhoClick(); });
    connect(rgOpcaoEstoque, &TvdRadioGroup::Alterado, this, [this] { rgOpcaoEstoqueClick(); });
    connect(cbHospital, &QCheckBox::clicked, this, [this] { cbHospitalClick(); });

    // over the grouped graph and in its bottom strip
    pnEstoque = new QLabel(QStringLiteral("(ESTOQUE ATUAL)"), pnPainelGrafAgrupado);
    pnEstoque->setObjectName(QStringLiteral("pnEstoque"));
    pnEstoque->setStyleSheet(QStringLiteral("color:white;background:#404B5F;font-weight:bold;padding:2px 8px"));
    pnEstoque->adjustSize();
    pnEstoque->hide();
    auto* lb = qobject_cast<QHBoxLayout*>(pnPainelBaseGrafAgrupado->layout());
    pnFuncionario = new QWidget(pnPainelBaseGrafAgrupado);
    pnFuncionario->setObjectName(QStringLiteral("pnFuncionario"));
    auto* lf = new QHBoxLayout(pnFuncionario);
    lf->setContentsMargins(0, 0, 0, 0);
    rbParticipExclusiva = new QRadioButton(QStringLiteral("Participação exclusiva"), pnFuncionario);
    rbParticipExclusiva->setObjectName(QStringLiteral("rbParticipExclusiva"));
    rbParticipMista = new QRadioButton(QStringLiteral("Participação Mista"), pnFuncionario);
    rbParticipMista->setObjectName(QStringLiteral("rbParticipMista"));
    rbParticipMista->setChecked(true);
    lf->addWidget(rbParticipExclusiva);
    lf->addWidget(rbParticipMista);
    pnFuncionario->hide();
    cbIDCExclusivo = caixa(pnPainelBaseGrafAgrupado, "cbIDCExclusivo", QStringLiteral("Incluir as primíparas e recoberturas"));
    cbIDCExclusivo->hide();
    if (lb) {
        // Same index twice again: pnFuncionario, inserted last, ends up to the left of
        // cbIDCExclusivo.
        lb->insertWidget(3, cbIDCExclusivo);
        lb->insertWidget(3, pnFuncionario);
    }
    for (QRadioButton* r : {rbParticipExclusiva, rbParticipMista})
        connect(r, &QRadioButton::clicked, this, [this] {
            // The choice is saved before the grouped graph is rebuilt. `clicked` comes from the
            // user's click and not from setChecked, so restoring a saved choice in code does not
            // rebuild anything.
            GravaConfigAgrupado();
            MontaGraficoAgrupado();
        });
    connect(cbIDCExclusivo, &QCheckBox::clicked, this, [this] { cbIDCExclusivoClick(); });
}

void TfmrGrafManejoNovo::criaMenus() {
    PopupMenuRepCio = menu(this, "PopupMenuRepCio", {{"Efetivo", 2}, {"Distribuição", 1}, {"Comparativo", 3}});
    PopupMenuNasc = menu(this, "PopupMenuNasc", {{"Efetivo", 1}, {"Distribuição", 2}, {"x Nº Nasc.", 3}});
    PopupMenuPrimiparas = menu(this, "PopupMenuPrimiparas", {{"Idade 1º Cob.", 1}, {"Cio", 2}, {"Peso", 3}});
    PopupMenuSegundoParto = menu(this, "PopupMenuSegundoParto", {{"Idade 1º Cob.", 1}, {"Cio", 2}, {"Peso", 3}});
    PopupMenuFuncionario = menu(this, "PopupMenuFuncionario", {{"Cobertura", 1}, {"Parto", 2}});
}

void TfmrGrafManejoNovo::TraduzMenus() {
    // Changes the actions whose original text equals `texto`; a text the menu does not have does
    // nothing. `chave` is an optional translation key for labels looked up by key rather than by
    // their wording. It can be called again at any time, since the original text is never
    // overwritten.
    const auto traduz = [](QMenu* m, const char* texto, const QString& chave = {}) {
        for (QAction* a : m->actions())
            if (a->property("TextoOriginal").toString() == QString::fromUtf8(texto)) a->setText(Traduz(QString::fromUtf8(texto), chave));
    };
    for (QMenu* m : {PopupMenuRepCio, PopupMenuNasc}) {
        traduz(m, "Efetivo");
        traduz(m, "Distribuição");
    }
    traduz(PopupMenuNasc, "x Nº Nasc.", QStringLiteral("NUM_NASCIDOS"));
    for (QMenu* m : {PopupMenuPrimiparas, PopupMenuSegundoParto}) {
        traduz(m, "Idade 1º Cob.", QStringLiteral("IDADE_PRIM_COB"));
        traduz(m, "Cio");
    }
    traduz(PopupMenuFuncionario, "Cobertura");
}

QAbstractButton* TfmrGrafManejoNovo::BotaoFase(int fase) const { return BotaoGrupo(fase); }

int TfmrGrafManejoNovo::MargemFases() const { return pnBotoes->layout() ? pnBotoes->layout()->contentsMargins().left() : 0; }

// ---- the tree -------------------------------------------------------------------------------

void TfmrGrafManejoNovo::GrupoMudou() {
    // CarregaRelatorios builds the tree from FaseSelecionada, so the phase is taken before the
    // base handling runs.
    FaseSelecionada = GrupoSelecionado();
    NomeFase = RetornaNomeFase(FaseSelecionada);
    setUpdatesEnabled(false);
    try {
        TfvdGraficoBase2009::GrupoMudou();
    } catch (...) {
        // Painting is given back before the exception goes on; otherwise the window would stay
        // frozen while the caller reports it.
        setUpdatesEnabled(true);
        throw;
    }
    setUpdatesEnabled(true);
    // Before FormShow has finished, the phase is not remembered here. The test for a negative
    // phase matters because -1 would become 255 in a quint8.
    if (TelaCarregada && FaseSelecionada >= 0) UltimaFaseEscolhida() = quint8(FaseSelecionada);
}

void TfmrGrafManejoNovo::CarregaRelatorios() {
    const bool pollenta = EhIntegradora(Integradoras::Pollenta);
    for (const TGrupoGraficos& g : ArvoreFase(FaseSelecionada, pollenta)) {
        // A group node gets neither page nor id, while its leaves carry the page with the two
        // graphs and the graph id by which the builders are found.
        QTreeWidgetItem* no = AdicionaItem(g.titulo, nullptr);
        for (const TFolhaGrafico& f : g.folhas) AdicionaItem(f.titulo, no, QStringLiteral("tabDoisGraficos"), f.id);
    }
}

void TfmrGrafManejoNovo::TreeView1Change() {
    // painting held while the panels and both graphs are rebuilt, given back on every exit
    setUpdatesEnabled(false);
    try {
        TfvdGraficoBase2009::TreeView1Change();
    } catch (const std::exception& e) {
        // Painting comes back before the message, so the window behind the message box can be
        // drawn. Unlike GrupoMudou, the error stops here and is shown under the selected report's
        // title.
        setUpdatesEnabled(true);
        MensagemErro(TextoErroParaUsuario(e, lbRelatorioSelecionado->text()));
        return;
    }
    setUpdatesEnabled(true);
    update();
}

// ---- dispatch -------------------------------------------------------------------------------

void TfmrGrafManejoNovo::ConfiguraTelaGrafico() {
    TfvdGraficoBase2009::ConfiguraTelaGrafico();
    for (QWidget* w : std::initializer_list<QWidget*>{pnPainelFiltro, pnPainelConfiguracao, pnPainelGrafAgrupado}) w->show();
    // Whatever the previous graph switched on is hidden first; the set-up called at the end shows
    // again what its graph needs. Calling the set-up earlier would undo its choices.
    for (QWidget* w : std::initializer_list<QWidget*>{pnConfigTipoPercentual, pnConfigNuFatiasPizza, pnConfigFaixas, pnEstoque, pnFuncionario,
                                                     rgOpcaoEstoque, cbIDCExclusivo})
        w->hide();
    const int id = ItemID();
    // the buttons of the previous graph are gone; a set-up that has a "Lote" button sets it again
    BotaoLote = nullptr;
    MontaBarraPeriodo(TemSemanaBanda(id));
    ConfiguraPainelOpcoes();
    {
        // Without the blocker, emptying the list could signal a change of option and rebuild the
        // graphs halfway through the set-up.
        const QSignalBlocker b(cbOpcoesIndices);
        cbOpcoesIndices->clear();
    }
    const int fase = GrupoSelecionado();
    // A graph without a set-up keeps the reset state: an empty option list and no category buttons
    // added from here.
    if (const TConstrutoresGrafico* c = ConstrutoresGrafico(fase, id); c && c->configura) c->configura(*this);
}

void TfmrGrafManejoNovo::MontaGraficoPeriodo() {
    TfvdGraficoBase2009::MontaGraficoPeriodo();
    if (!GraficoPeriodo()) return;
    // Phase and id come from the graph object rather than from the tree, so the builder matches
    // the graph being drawn.
    const TObjetoGrafico& g = *GraficoPeriodo();
    const TConstrutoresGrafico* c = ConstrutoresGrafico(g.cdBotaoFase, g.cdItemId);
    if (!c || !c->periodo) {
        // a graph whose family is not built yet shows the empty page
        pgControlPeriodo->setCurrentWidget(tabVazioPeriodo);
        return;
    }
    // Runs before the builder, which relies on what it prepares, and just for the phases that
    // share the growing builders.
    if (g.cdBotaoFase >= 3 && g.cdBotaoFase <= 6 && complementoPeriodo()) complementoPeriodo()(*this);
    c->periodo(*this);
}

void TfmrGrafManejoNovo::MontaGraficoAgrupado() {
    TfvdGraficoBase2009::MontaGraficoAgrupado();
    if (!GraficoAgrupado()) return;
    const TObjetoGrafico& g = *GraficoAgrupado();
    // Two conditions have to hold: the catalogue gives the graph a grouped half, and a builder is
    // registered. A registered builder is ignored when the catalogue says there is none, and the
    // empty page is shown.
    const TConstrutoresGrafico* c = TemGraficoAgrupado(g.cdBotaoFase, g.cdItemId) ? ConstrutoresGrafico(g.cdBotaoFase, g.cdItemId) : nullptr;
    if (!c || !c->agrupado) {
        pgControlAgrupado->setCurrentWidget(tabVazioAgrupado);
        return;
    }
    c->agrupado(*this);
}

void TfmrGrafManejoNovo::MontaFiltroCategoria() {
    TfvdGraficoBase2009::MontaFiltroCategoria();
    if (!GraficoAgrupado()) return;
    const TObjetoGrafico& g = *GraficoAgrupado();
    // The base call comes first because it adds the filter whose condition this builder then
    // writes. Without a builder the filter stays as the base left it.
    if (const TConstrutoresGrafico* c = ConstrutoresGrafico(g.cdBotaoFase, g.cdItemId); c && c->filtro) c->filtro(*this);
}

void TfmrGrafManejoNovo::FiltraCategoria(TSerieGrafico* serie, int indice) {
    // True means a card was opened, and the click ends there with no filter added.
    if (FichasGraficos::AbreFichaDaCategoria(*this, serie, indice)) return;
    TfvdGraficoBase2009::FiltraCategoria(serie, indice);
}

void TfmrGrafManejoNovo::MontaBarraPeriodo(bool comSemanaBanda) {
    LimpaBarraBotoes(vdPanelBarGrafPeriodo);
    // a farm that never set its first weekday counts its weeks from Sunday
    QString dia = ContextoGranja.Flag(QStringLiteral("flInicioSemana")).trimmed();
    // The default has to be set before the weekday name is looked up, since the name goes into the
    // button texts.
    if (dia.isEmpty()) dia = QStringLiteral("1");
    const QString inicio = RetornaNomeDiaSemana(dia);
    for (const TBotaoPeriodo& b : BotoesPeriodo(comSemanaBanda, UsaGrupos(), inicio, ContextoGranja.nuDiasBanda)) {
        // An empty text means the button's name serves as its caption as well; otherwise the two
        // are given separately.
        if (b.texto.isEmpty()) CriaBotaoGrafico(vdPanelBarGrafPeriodo, b.nome, b.tag);
        else CriaBotaoGraficoNome(vdPanelBarGrafPeriodo, b.nome, b.texto, b.tag);
    }
    FinalizaBarraBotoes(vdPanelBarGrafPeriodo);
}

void TfmrGrafManejoNovo::SelecionaBotaoPadrao(QWidget* barra, int tag) {
    if (barra == vdPanelBarGrafPeriodo) {
        int controles = 0;
        for (QObject* o : barra->children())
            if (qobject_cast<TvdPageBtn*>(o)) ++controles;
        // The period bar does not have a fixed number of buttons, because it depends on the week
        // button and on the use of groups, so the default tag is worked out from how many there
        // are. Other bars use the tag as given.
        tag = TagPadraoPeriodo(controles, tag);
    }
    TfvdGraficoBase2009::SelecionaBotaoPadrao(barra, tag);
}

void TfmrGrafManejoNovo::AdicionaCamposPeriodo() {
    // The namespace has to be written out: the unqualified name would find this method, which
    // hides the catalogue's function.
    if (GraficoPeriodo()) CatalogoGraficosManejo::AdicionaCamposPeriodo(*GraficoPeriodo());
}

void TfmrGrafManejoNovo::ConfiguraPainelOpcoes() {
    pnPainelConfiguracao->setFixedHeight(31);
    rgOpcaoDesempenho->hide();
    cbHospital->hide();
}

void TfmrGrafManejoNovo::ConfiguraPainelDesempenho(bool mostra) {
    // The taller panel makes room for the two-line radio group, whose minimum height is 56; the 31
    // set by ConfiguraPainelOpcoes would cut it off.
    pnPainelConfiguracao->setFixedHeight(59);
    rgOpcaoDesempenho->setVisible(mostra);
    // The hospital choice applies to the first performance option, the entries made in the period,
    // and to farms with the hospital flag at "V". rgOpcaoDesempenhoClick repeats this rule, so the
    // two have to change together.
    cbHospital->setVisible(mostra && rgOpcaoDesempenho->ItemIndex() == 0 && ContextoGranja.flHospital == QLatin1String("V"));
}

// A hidden box counts as not considered, even if still checked. isHidden looks at the box's own
// state; isVisible would also be false while the window or a parent panel is not on screen, and
// would give a wrong answer then.
bool TfmrGrafManejoNovo::ConsideraHospital() const { return !cbHospital->isHidden() && cbHospital->isChecked(); }

void TfmrGrafManejoNovo::AdicionaCategoriaGranja() {
    if (ContextoGranja.Consolidado()) CriaBotaoGrafico(vdPanelBarGrafAgrupado, QStringLiteral("Granja"), ConvencoesGraficos::CategoriaGranja);
}

void TfmrGrafManejoNovo::DefineOpcoesIndices(const QStringList& opcoes) {
    // Adding items to an empty combo selects the first and signals it, which would build the
    // graphs before the set-up has finished.
    const QSignalBlocker b(cbOpcoesIndices);
    cbOpcoesIndices->clear();
    cbOpcoesIndices->addItems(opcoes);
    cbOpcoesIndices->setCurrentIndex(opcoes.isEmpty() ? -1 : 0);
}

QColor TfmrGrafManejoNovo::RetornaCorMedia(int tipoMeta, bool menorMelhor, double valor) const {
    const TGlobaisGranja& g = ContextoGranja;
    // Lower-is-better is handled by swapping the two farm colours; the goal type and the value are
    // passed on unchanged.
    return menorMelhor ? CorMedia(tipoMeta, g.CorAbaixoMeta, g.CorAcimaMeta, valor) : CorMedia(tipoMeta, g.CorAcimaMeta, g.CorAbaixoMeta, valor);
}

// ---- option handlers ----------------------------------------------------------------------

void TfmrGrafManejoNovo::cbOpcoesIndicesChange() {
    // With no graph on screen there is nothing to store the option in and nothing to rebuild.
    if (!ObjetoTela()) return;
    ObjetoTela()->OpcaoAnalise = cbOpcoesIndices->currentIndex();
    MontaGraficoPeriodo();
    MontaGraficoAgrupado();
}

void TfmrGrafManejoNovo::rgOpcaoDesempenhoClick() {
    const bool lotes = rgOpcaoDesempenho->ItemIndex() == 1;
    if (BotaoLote) BotaoLote->setVisible(lotes);
    // Called after the "Lote" button is shown or hidden, so the bar is finished with its current
    // buttons.
    FinalizaBarraBotoes(vdPanelBarGrafAgrupado);
    // Leaving the lots option has just hidden "Lote", so for this graph type the selection moves
    // to tag 1 before the rebuild below.
    if (GraficoAgrupado() && GraficoAgrupado()->cdGrafico == 4 && !lotes) SelecionaBotaoPadrao(vdPanelBarGrafAgrupado, 1);
    // Must precede the rebuild, because ConsideraHospital reads whether the box is hidden.
    cbHospital->setVisible(!rgOpcaoDesempenho->isHidden() && !lotes && ContextoGranja.flHospital == QLatin1String("V"));
    cbOpcoesIndicesChange();
}

void TfmrGrafManejoNovo::rgOpcaoEstoqueClick() {
    // The grouped panel belongs to the "completo" choice, index 1; with "resumido" it is hidden.
    // ConfiguraTelaGrafico shows it again for the next graph.
    pnPainelGrafAgrupado->setVisible(rgOpcaoEstoque->ItemIndex() == 1);
    FinalizaBarraBotoes(vdPanelBarGrafAgrupado);
    cbOpcoesIndicesChange();
}

void TfmrGrafManejoNovo::cbIDCExclusivoClick() {
    // Only the grouped graph is rebuilt; the period graph is left as it is.
    GravaConfigAgrupado();
    MontaGraficoAgrupado();
}

void TfmrGrafManejoNovo::cbHospitalClick() { cbOpcoesIndicesChange(); }

// ---- data loading, show and close -----------------------------------------------------------

int TfmrGrafManejoNovo::RetornaNumeroEtapas() const { return NumeroEtapas; }

void TfmrGrafManejoNovo::AtualizaGraficos() {
    try {
        // Declared inside the try so that, on an error, its destructor closes the modal dialog and
        // restores the cursor before the catch block opens the message box.
        TCarregamento carregamento(*this, RetornaNumeroEtapas());
        TfvdGraficoBase2009::AtualizaGraficos();
        RecalculaDadosCentral();
    } catch (const std::exception& e) {
        MensagemErro(TextoErroParaUsuario(e, Traduz(QStringLiteral("Central de Análise"))));
    }
}

void TfmrGrafManejoNovo::RecalculaDadosCentral() {
    // A full stock generated for the previous period no longer applies once the tables are
    // recomputed.
    EstoqueCompletoGerado = false;
    CatalogoGraficosManejo::RecalculaDadosCentral(*qyAux, DataInicial(), DataFinal(), [this] {
        // The recomputation can also run without a dialog, hence the test at each step.
        if (FormPercentual) FormPercentual->IncrementaGauge();
    });
}

void TfmrGrafManejoNovo::showEvent(QShowEvent* e) {
    TfvdGraficoBase2009::showEvent(e);
    // Show events come again whenever the window is hidden and shown; the loading below is done
    // once.
    if (m_mostrada) return;
    m_mostrada = true;
    // the centre takes the whole work area
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
    // Deferred to the event loop so that the window is shown before the loading starts. With
    // `this` as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TfmrGrafManejoNovo::FormShow() {
    CarregaPeriodoPadrao();
    const int fase = FaseInicial(FasesVisiveis(ContextoGranja), UltimaFaseEscolhida());
    // The click goes through the normal group change, with the default period already loaded.
    // TelaCarregada is still false, so GrupoMudou does not store the phase and the next line does.
    if (QAbstractButton* b = BotaoFase(fase)) b->click();
    if (fase >= 0) UltimaFaseEscolhida() = quint8(fase);
    TelaCarregada = true;
}

void TfmrGrafManejoNovo::closeEvent(QCloseEvent* e) {
    TfvdGraficoBase2009::closeEvent(e);
    // The base can refuse to close; the closing is announced only when the event is still
    // accepted.
    if (e->isAccepted()) GraficosFechados();
}
