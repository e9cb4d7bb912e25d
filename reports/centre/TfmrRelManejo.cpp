/*
 * Builds the report centre window, fills its tree by herd phase, readies the options of the chosen
 * item and launches its report. Construction follows a fixed order: queries and farm conditions,
 * pages, default and stored values, launchers, and last the tree signal. After that
 * TreeView1Change reacts to each new item, first saving the forecast filter being left.
 * ExecutaRelatorio turns the item's id into a call and finds the launcher by name. Closing the
 * window clears the sow card work tables and writes the options back to Sistema.ini.
 */
#include "reports/centre/TfmrRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "core/util/SistemaIni.h"
#include "data/herd/mrCustomSQL.h"
#include "reports/centre/FavoritosRelManejo.h"
#include "reports/centre/LancadoresListas.h"
#include "reports/centre/LancadoresLotes.h"
#include "reports/centre/LancadoresLotesFase.h"
#include "reports/centre/LancadoresPrevisoes.h"
#include "reports/centre/LancadoresVendas.h"
#include "reports/centre/SelecaoLotesFechados.h"
#include "reports/centre/LancadoresRebanho2.h"
#include "reports/centre/OpcoesRelManejo.h"
#include "reports/pickers/TfmrRelSelecionaMatrizes.h"
#include "ui/controls/IconesFuncao.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/vdImagens.h"
#include "ui/herd/PresetsPesquisa.h"
#include "core/herd/Fases.h"
#include "ui/main/fmrMenu.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Called in the base class initialiser, before this form's own members exist, so it reads the
// phase flags straight from ContextoGranja.
TFasesGranja fasesDaGranja() {
    const TGlobaisGranja& g = ContextoGranja;
    TFasesGranja f;
    f.flReproducao = g.flReproducao;
    f.flMaternidade = g.flMaternidade;
    f.flPreCreche = g.flPreCreche;
    f.flCreche = g.flCreche;
    f.flRecria = g.flRecria;
    f.flTerminacao = g.flTerminacao;
    f.flSPS = g.flSPS;
    return f;
}

// The box appends itself to the parent's layout, as the other helpers here do, so the order of
// calls in criaPaginas is the order on screen. The value of marcada is the design state, which
// stays when Sistema.ini gives nothing for the box.
TvdCheckBox* marca(const QString& texto, QWidget* pai, const char* nome, bool marcada = false) {
    auto* c = new TvdCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    c->SetChecked(marcada);
    c->setMinimumHeight(18);
    if (pai->layout()) pai->layout()->addWidget(c);
    return c;
}

// The minimum height allows 22 pixels for the frame and 20 per item: 102 for four items, 62 for
// two.
TvdRadioGroup* grupo(const QString& titulo, const QStringList& itens, QWidget* pai, const char* nome, int indice = 0) {
    auto* r = new TvdRadioGroup(pai);
    r->setObjectName(QLatin1String(nome));
    r->SetCaption(titulo);
    r->SetItems(itens);
    r->SetItemIndex(indice);
    r->setMinimumHeight(22 + 20 * int(itens.size()));
    if (pai->layout()) pai->layout()->addWidget(r);
    return r;
}

// Label and edit share a small row widget, and the edit is returned, so parentWidget() of the
// result is that row and not pai. criaPaginas uses this to get the cycle filter's panel, and
// rbPrevisaoPeriodoClick to find the caption, which works because the row holds a single label.
TvdEdit* campo(const QString& rotulo, QWidget* pai, const char* nome, const QString& texto = {}) {
    auto* linha = new QWidget(pai);
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    auto* lb = new QLabel(rotulo, linha);
    l->addWidget(lb);
    auto* e = new TvdEdit(linha);
    lb->setBuddy(e);
    e->setObjectName(QLatin1String(nome));
    e->setText(texto);
    e->setMaximumWidth(90);
    l->addWidget(e);
    l->addStretch();
    if (pai->layout()) pai->layout()->addWidget(linha);
    return e;
}

// Same row arrangement as campo: hiding only the returned date edit would leave its caption on the
// page.
TvdDate* campoData(const QString& rotulo, QWidget* pai, const char* nome) {
    auto* linha = new QWidget(pai);
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    auto* lb = new QLabel(rotulo, linha);
    l->addWidget(lb);
    auto* e = new TvdDate(linha);
    lb->setBuddy(e);
    e->setObjectName(QLatin1String(nome));
    e->setMaximumWidth(110);
    l->addWidget(e);
    l->addStretch();
    if (pai->layout()) pai->layout()->addWidget(linha);
    return e;
}

// The box gets its own vertical layout at once. Without it the other helpers would create their
// controls inside the box but place none of them.
QWidget* caixa(const QString& titulo, QWidget* pai, const char* nome) {
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QLatin1String(nome));
    new QVBoxLayout(g);
    if (pai->layout()) pai->layout()->addWidget(g);
    return g;
}

// The box layout, at any depth, that holds the widget.
QBoxLayout* layoutCom(QLayout* l, QWidget* w) {
    if (!l) return nullptr;
    // indexOf sees only the direct entries of a layout, so nested layouts are searched by
    // recursion. An entry that is a widget or a spacer gives a null layout(), which the first
    // check turns away.
    if (auto* b = qobject_cast<QBoxLayout*>(l); b && b->indexOf(w) >= 0) return b;
    for (int i = 0; i < l->count(); ++i)
        if (QBoxLayout* r = layoutCom(l->itemAt(i)->layout(), w)) return r;
    return nullptr;
}

// Each %p becomes a line break and ten spaces, so the text "terão %p dias" goes on two lines, with
// the second one indented before "dias".
QString textoPrevisao(const QString& texto) {
    QString t = Traduz(texto);
    return QStringLiteral("* ") + t.replace(QLatin1String("%p"), QStringLiteral("\n") + QString(10, QLatin1Char(' ')));
}
}  // namespace

// Returns the seven days that start on the first date, from hoje on, whose weekday is
// inicioSemana; hoje itself counts. A start outside 1 to 7 becomes 1, because no day would match
// it and the loop would not end. If hoje is weekday 6 and the week starts on 2, the loop steps
// three days and the span runs from hoje + 3 to hoje + 9.
QPair<QDate, QDate> PeriodoPadraoListaTarefas(const QDate& hoje, int inicioSemana) {
    if (inicioSemana < 1 || inicioSemana > 7) inicioSemana = 1;
    QDate d = hoje;
    while (DiaSemana(d) != inicioSemana) d = d.addDays(1);
    return {d, d.addDays(6)};
}

// The index is zero-based, for a combo filled from NomesMeses: March (3) gives 1, which is
// February. January would give -1 and is sent to 11, December.
int IndiceMesAnterior(const QDate& hoje) { return hoje.month() == 1 ? 11 : hoje.month() - 2; }

// A window made without an owner is remembered in m_semDono, and setVisible then refuses to show
// it.
TfmrRelManejo::TfmrRelManejo(QWidget* dono, TvdConnection* conexao)
    : TfmrRelBase(fasesDaGranja(), dono, conexao), m_semDono(dono == nullptr) {
    setObjectName(QStringLiteral("fmrRelManejo"));
    setWindowTitle(QStringLiteral("Relatórios"));
    resize(1000, 640);
    SetTituloTela(QStringLiteral("Relatórios"));
    m_consolidado = ContextoGranja.Consolidado();
    TvdConnection& c = Base().Conexao();
    // The queries get the form as parent. They must exist before criaPaginas, which binds the farm
    // grid to qyGranja, and before FormCreate, which opens qyPlanilha and qyGranja.
    for (TvdQuery** q : {&qyGeral, &qyAux, &qyAux2, &qyAux3, &qyAux4, &qyAux5, &qyAux6, &qyPlanilha, &qyGranja, &qyLotes,
                         &qyLotesVendas})
        *q = new TvdQuery(&c, this);
    // criaPaginas takes words for its captions from these conditions, so they are worked out
    // before the pages.
    m_condicoes = CondicoesDaGranja(ContextoGranja, c);
    nomeiaBotoesFase();
    criaPaginas();
    ConfiguraFiltros();
    ConfiguraBotoes();
    FormCreate();
    CarregaChecagens();
    if (QWidget* check = vdPageControl1->findChild<QWidget*>(QStringLiteral("tabCheck"))) {
        // currentChanged tells only the new page, so the page being left is kept in a shared
        // pointer that the lambda can update. tabCheckExit then runs when tabCheck stops being the
        // current page, and not on moves between other pages.
        auto anterior = std::make_shared<QWidget*>(vdPageControl1->currentWidget());
        connect(vdPageControl1, &QStackedWidget::currentChanged, this, [this, check, anterior] {
            if (*anterior == check && vdPageControl1->currentWidget() != check) tabCheckExit();
            *anterior = vdPageControl1->currentWidget();
        });
    }
    LigaEventosRelatorio();
    AtualizaGrupo();  // the tree of the pressed phase, now that the builders are reachable
    // These calls fill the table of launchers that ExecutaRelatorio searches by name. An item
    // whose launcher is not in it ends in the message that the function is unavailable.
    RegistraLancadoresListas(*this);
    RegistraLancadoresPrevisoes(*this);
    RegistraLancadoresVendas(*this);
    RegistraLancadoresRebanho2(*this);
    RegistraLancadoresLotes(*this);
    RegistraLancadoresLotesFase(*this);
    CriaControlesDesempenho();
    CriaSelecaoLotesFechados(*this);
    RegistraLancador(QStringLiteral("ImprimeInconsistencias"), [this](const TChamadaRelatorio&) { ImprimeInconsistencias(); });
    // Connected only once the tree is filled and the launchers are registered. The direct call to
    // TreeView1Change further down then readies the page of the item that is already current.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
    // The farm grid is shown for one report type only, so a change in either group has to decide
    // its visibility again.
    for (TvdRadioGroup* tipo : {rgTipoRelatorioDesempRep, rgTipoRelDesempFase})
        connect(tipo, &TvdRadioGroup::Alterado, this, [this] { mostraGradeGranjas(); });
    TreeView1Change();
    CriaOpcoesPeriodo();
    CarregaOpcoesPeriodo();
    ConfiguraBandas();
}

TfmrRelManejo::~TfmrRelManejo() = default;

void TfmrRelManejo::nomeiaBotoesFase() {
    struct Botao {
        QAbstractButton** campo;
        const char* nome;
        const char* legenda;
    } botoes[] = {{&btPrimeiro, "btPrimeiro", "Plantel"},     {&btReproducao, "btReproducao", "Reprodução"},
                  {&btMaternidade, "btMaternidade", "Maternidade"}, {&btPreCreche, "btPreCreche", "Pré-Creche"},
                  {&btCreche, "btCreche", "Creche"},          {&btRecria, "btRecria", "Recria"},
                  {&btTerminacao, "btTerminacao", "Terminação"}, {&btGeral, "btGeral", "Geral"}};
    // The table follows the button tags 0 to 7, in the same order as the phase codes
    // CarregaRelatorios switches on. A tag without a button leaves null in the field, which is why
    // FormShow tests each button before use.
    for (int tag = 0; tag < 8; ++tag) {
        QAbstractButton* b = BotaoGrupo(tag);
        *botoes[tag].campo = b;
        if (!b) continue;
        b->setObjectName(QLatin1String(botoes[tag].nome));
        // The captions hold accented letters as UTF-8 bytes, so they need fromUtf8; QLatin1String
        // would garble "Reprodução".
        b->setText(Traduz(QString::fromUtf8(botoes[tag].legenda)));
    }
    // The bar's margin by the production system.
    if (auto* l = pnBotoes->layout()) {
        QMargins m = l->contentsMargins();
        m.setLeft(MargemBarraFases(ContextoGranja));
        l->setContentsMargins(m);
        l->invalidate();
    }
}

// Pages are found again by object name, for instance tabCheck in the constructor, tabDesempenho in
// preparaGradeGranjas and tabDesempLotesFechados in the closed-lot selection, so a rename has to
// be carried to those places. The top alignment keeps a few controls from spreading over the whole
// height.
QWidget* TfmrRelManejo::pagina(const QString& nome) {
    auto* p = new QWidget(vdPageControl1);
    p->setObjectName(nome);
    auto* l = new QVBoxLayout(p);
    l->setAlignment(Qt::AlignTop);
    vdPageControl1->addWidget(p);
    return p;
}

// Creates the controls in their design state and, at the end, ties the stored ones to their
// Sistema.ini keys. The binding lambdas copy the control pointers, so a control has to be created
// above its binding. Nothing is read from the file here; FormCreate does that later.
void TfmrRelManejo::criaPaginas() {
    const QString marras = m_condicoes.marras, hospital = m_condicoes.hospital;
    vdPageControl1->setStyleSheet(QStringLiteral("QGroupBox{font-weight:bold}"));

    QWidget* p = pagina(QStringLiteral("TabSheet1"));
    rgMatrizes = grupo(QStringLiteral(" Tipo da lista "), {QStringLiteral("Todas as matrizes"), QStringLiteral("Matrizes vazias"),
                                                           QStringLiteral("Matrizes gestantes"), QStringLiteral("Matrizes lactantes")},
                       p, "rgMatrizes");
    // The caption keeps its %p until FormActivate puts the farm's word in its place.
    ckMarras = marca(QStringLiteral("Incluir as %p no relatório"), p, "ckMarras");

    p = pagina(QStringLiteral("tabMarras"));
    rgOrdemMarra = grupo(QStringLiteral(" Ordenação "), {QStringLiteral("Brinco "), QStringLiteral("Idade"), QStringLiteral("Data de Entrada")},
                         p, "rgOrdemMarra", 1);
    pagina(QStringLiteral("tabMachos"));

    p = pagina(QStringLiteral("tabFichaMatriz"));
    lbSelecionarMatrizes = new QLabel(QStringLiteral("<a href=\"#\">Clique aqui para selecionar</a>"), p);
    lbSelecionarMatrizes->setObjectName(QStringLiteral("lbSelecionarMatrizes"));
    p->layout()->addWidget(lbSelecionarMatrizes);
    connect(lbSelecionarMatrizes, &QLabel::linkActivated, this, [this] { SelecionaMatrizesFicha(); });
    ListaMatrizes = new QListWidget(p);
    ListaMatrizes->setObjectName(QStringLiteral("ListaMatrizes"));
    ListaMatrizes->setMaximumHeight(90);
    p->layout()->addWidget(ListaMatrizes);
    QWidget* opcoes = caixa(QStringLiteral(" Opções "), p, "gbOpcoesFichaMatriz");
    ckEspacoManejo = marca(QStringLiteral("Espaço para registro do próximo manejo da matriz"), opcoes, "ckEspacoManejo", true);
    ckEspacoLeitoes = marca(QStringLiteral("Espaço para registro dos leitões nascidos (só para gestantes)"), opcoes, "ckEspacoLeitoes");
    ckHistoricoVacinacao = marca(QStringLiteral("Mostrar histórico de vacinação da matriz"), opcoes, "ckHistoricoVacinacao");
    ckPrevisaoVacinacao = marca(QStringLiteral("Mostrar previsão de vacinação da matriz"), opcoes, "ckPrevisaoVacinacao");
    ck2UltimosPartos = marca(QStringLiteral("Mostrar apenas os 2 últimos partos da matriz"), opcoes, "ck2UltimosPartos");
    ckMorteMaternidade = marca(QStringLiteral("Mostrar as causas de mortes na maternidade"), opcoes, "ckMorteMaternidade");
    ckInfoAdicionalMatriz = marca(QStringLiteral("Mostrar informações adicionais"), opcoes, "ckInfoAdicionalMatriz");
    rgFichaMatrizPagina = grupo(QString(), {QStringLiteral("&Uma ficha de matriz por folha"), QStringLiteral("&Duas fichas de matriz por folha"),
                                            QStringLiteral("&Quantas fichas couberem na folha")},
                                p, "rgFichaMatrizPagina");

    p = pagina(QStringLiteral("tabFichaMacho"));
    rgFichaMacho = grupo(QStringLiteral(" Tipo "), {QStringLiteral("Resumida"), QStringLiteral("Completa")}, p, "rgFichaMacho");
    ckMostrarFuncionarioObs = marca(QStringLiteral("Mostrar os funcionários e as observações nas coberturas e partos"), p,
                                    "ckMostrarFuncionarioObs");
    ckInfoAdicionalMacho = marca(QStringLiteral("Mostrar informações adicionais"), p, "ckInfoAdicionalMacho");
    // The staff and remarks box belongs to the complete card only, index 1. The same lambda serves
    // OnClick and Alterado and is run once by hand, so the box is already right before the first
    // click.
    auto fichaMacho = [this] { ckMostrarFuncionarioObs->setVisible(rgFichaMacho->ItemIndex() == 1); };
    rgFichaMacho->OnClick = fichaMacho;
    connect(rgFichaMacho, &TvdRadioGroup::Alterado, this, fichaMacho);
    fichaMacho();

    p = pagina(QStringLiteral("tabAnestro"));
    edIdadeLimiteAnestro = campo(QStringLiteral("Idade limite:"), p, "edIdadeLimiteAnestro");
    edIdadeCoberturaAnestro = campo(QStringLiteral("Idade à primeira cobertura:"), p, "edIdadeCoberturaAnestro");
    p = pagina(QStringLiteral("tabPrevCioMarra"));
    // The heat filter: by period or by age; its panels are placed per report (TreeView1Change).
    gbCioMarra = new QGroupBox(QStringLiteral(" Filtro "), p);
    gbCioMarra->setObjectName(QStringLiteral("gbCioMarra"));
    gbCioMarra->setMinimumWidth(360);
    p->layout()->addWidget(gbCioMarra);
    rbFiltrarPeriodo = new QRadioButton(QStringLiteral("Filtrar por período"), gbCioMarra);
    rbFiltrarPeriodo->setObjectName(QStringLiteral("rbFiltrarPeriodo"));
    rbFiltrarPeriodo->setChecked(true);
    rbFiltrarIdade = new QRadioButton(QStringLiteral("Filtrar por idade"), gbCioMarra);
    rbFiltrarIdade->setObjectName(QStringLiteral("rbFiltrarIdade"));
    pnPeriodoCio = new QWidget(gbCioMarra);
    pnPeriodoCio->setObjectName(QStringLiteral("pnPeriodoCio"));
    pnIdadeCio = new QWidget(gbCioMarra);
    pnIdadeCio->setObjectName(QStringLiteral("pnIdadeCio"));
    for (QWidget* w : {pnPeriodoCio, pnIdadeCio}) {
        w->setFixedSize(320, 24);
        new QHBoxLayout(w);
        w->layout()->setContentsMargins(0, 0, 0, 0);
    }
    pnPeriodoCio->layout()->addWidget(new QLabel(QStringLiteral("Período do relatório"), pnPeriodoCio));
    pnIdadeCio->layout()->addWidget(new QLabel(QStringLiteral("Idade das %1 (dias)").arg(marras.toLower()), pnIdadeCio));
    // gbCioMarra has no layout, so its children are placed by hand. ArrumaFiltroCioMarra works out
    // the panels' places from these two positions, while the height of the box is a fixed number
    // there; moving a button here may call for a new height.
    rbFiltrarPeriodo->setGeometry(12, 18, 200, 18);
    rbFiltrarIdade->setGeometry(12, 72, 200, 18);
    pagina(QStringLiteral("tabMapaDeMarras"));

    p = pagina(QStringLiteral("tabProdutividade"));
    rgProdutividadeSelecionar = grupo(QString(), {QStringLiteral("Melhores matrizes"), QStringLiteral("Piores matrizes")}, p,
                                      "rgProdutividadeSelecionar");
    rgProdutividadeOrdenar = grupo(QString(), {QStringLiteral("Média de nascidos "), QStringLiteral("Média de desmamados"),
                                               QStringLiteral("Vivos/Fêmea/Ano"), QStringLiteral("Desmamados/Fêmea/Ano")},
                                   p, "rgProdutividadeOrdenar");
    nuMatrizes = campo(QStringLiteral("Número de matrizes:"), p, "nuMatrizes");
    // The two radio buttons exclude each other because they share the page as parent. The binding
    // of the option "Tipo" relies on this: it checks rbPercentual when loading and reads only
    // rbQuantidade when saving.
    rbQuantidade = new QRadioButton(QStringLiteral("Quantidade"), p);
    rbQuantidade->setObjectName(QStringLiteral("rbQuantidade"));
    rbQuantidade->setChecked(true);
    rbPercentual = new QRadioButton(QStringLiteral("Percentual"), p);
    rbPercentual->setObjectName(QStringLiteral("rbPercentual"));
    p->layout()->addWidget(rbQuantidade);
    p->layout()->addWidget(rbPercentual);
    ck3ouMaisPartos = marca(QStringLiteral("Considerar apenas as matrizes com &três ou mais partos"), p, "ck3ouMaisPartos", true);

    pagina(QStringLiteral("tabProdutividadeRep"));
    pagina(QStringLiteral("tabRetencoes"));

    p = pagina(QStringLiteral("tabPlanilhaTrabalho"));
    edInicioPlanilha = campoData(QStringLiteral("Data inicial:"), p, "edInicioPlanilha");
    edFimPlanilha = campoData(QStringLiteral("Data final:"), p, "edFimPlanilha");
    rgOrdemPlanilha = grupo(QStringLiteral(" &Ordenar relatório por "), {QStringLiteral("Data"), QStringLiteral("Brinco")}, p, "rgOrdemPlanilha");
    gbOpcoesPlanilha = caixa(QStringLiteral(" Animais "), p, "gbOpcoesPlanilha");

    p = pagina(QStringLiteral("tabDesempenho"));
    rgTipoRelatorioDesempRep = grupo(QStringLiteral(" &Selecione o tipo de desempenho "),
                                     {QStringLiteral("Geral"), QStringLiteral("Por grupo"), QStringLiteral("Por período")}, p,
                                     "rgTipoRelatorioDesempRep");
    cbLegendaDesempRep = marca(QStringLiteral("Mostrar legenda"), p, "cbLegendaDesempRep");
    // The covering group and, for the maternity, the room of the performance report.
    seGrupoCoberturaDesempenho = new TvdSearch(p);
    seGrupoCoberturaDesempenho->setObjectName(QStringLiteral("seGrupoCoberturaDesempenho"));
    seGrupoCoberturaDesempenho->setMaximumWidth(260);
    p->layout()->addWidget(seGrupoCoberturaDesempenho);
    seSalaDesempenho = new TvdSearch(p);
    seSalaDesempenho->setObjectName(QStringLiteral("seSalaDesempenho"));
    seSalaDesempenho->setMaximumWidth(260);
    p->layout()->addWidget(seSalaDesempenho);
    edAnoDesempenho = campo(QStringLiteral("A&no:"), p, "edAnoDesempenho");
    cbMesDesempenho = new TvdComboBox(p);
    cbMesDesempenho->setObjectName(QStringLiteral("cbMesDesempenho"));
    cbMesDesempenho->setMaximumWidth(160);
    p->layout()->addWidget(cbMesDesempenho);

    p = pagina(QStringLiteral("tabMapaCoberturas"));
    edInicioMapaCob = campoData(QStringLiteral("Data inicial:"), p, "edInicioMapaCob");
    edFimMapaCob = campoData(QStringLiteral("Data final:"), p, "edFimMapaCob");
    cbDiaSemana1 = new TvdComboBox(p);
    cbDiaSemana1->setObjectName(QStringLiteral("cbDiaSemana1"));
    cbDiaSemana2 = new TvdComboBox(p);
    cbDiaSemana2->setObjectName(QStringLiteral("cbDiaSemana2"));
    for (TvdComboBox* c : {cbDiaSemana1, cbDiaSemana2}) {
        c->setMaximumWidth(160);
        p->layout()->addWidget(c);
    }
    ckMatrizesCobertas = marca(QStringLiteral("Mostrar apenas as matrizes cobertas"), p, "ckMatrizesCobertas");
    cbMapaCobLegenda = marca(QStringLiteral("Mostrar legenda"), p, "cbMapaCobLegenda");

    pagina(QStringLiteral("tabVariacaoCorporal"));

    p = pagina(QStringLiteral("tabRepCioAborto"));
    gbFiltroRepCio = caixa(QStringLiteral(" Filtros para o relatório "), p, "gbFiltroRepCio");
    rgOrdemRepCio = grupo(QStringLiteral(" Ordenação "), {QStringLiteral("Data"), QStringLiteral("Matriz")}, gbFiltroRepCio, "rgOrdemRepCio");
    pnFuncionarioRepCio = new QWidget(gbFiltroRepCio);
    pnFuncionarioRepCio->setObjectName(QStringLiteral("pnFuncionarioRepCio"));
    auto* lf = new QHBoxLayout(pnFuncionarioRepCio);
    lbFuncionarioRepCio = new QLabel(QStringLiteral("Funcionário:"), pnFuncionarioRepCio);
    lf->addWidget(lbFuncionarioRepCio);
    gbFiltroRepCio->layout()->addWidget(pnFuncionarioRepCio);

    pagina(QStringLiteral("tabDesempenhoPrimiparas"));
    pagina(QStringLiteral("tabVendasLotes"));
    pagina(QStringLiteral("tabMapaMaternidade"));

    p = pagina(QStringLiteral("tabPrevPartos"));
    // The filter: by period (with the minimum days of the sentence) or by days.
    gbFiltroPrevisao = caixa(QStringLiteral(" Filtro "), p, "gbFiltroPrevisao");
    rbPrevisaoPeriodo = new QRadioButton(QStringLiteral("Filtrar por período"), gbFiltroPrevisao);
    rbPrevisaoPeriodo->setObjectName(QStringLiteral("rbPrevisaoPeriodo"));
    rbPrevisaoPeriodo->setChecked(true);
    gbFiltroPrevisao->layout()->addWidget(rbPrevisaoPeriodo);
    edInicioPrevisao = campoData(QStringLiteral("Data inicial:"), gbFiltroPrevisao, "edInicioPrevisao");
    edFimPrevisao = campoData(QStringLiteral("Data final:"), gbFiltroPrevisao, "edFimPrevisao");
    {
        // The sentence is split over two labels with the days edit between them, and
        // preparaPrevisao fills both halves. The equal stretch shares the spare width between the
        // labels and leaves the edit narrow.
        auto* linha = new QWidget(gbFiltroPrevisao);
        auto* l = new QHBoxLayout(linha);
        l->setContentsMargins(0, 0, 0, 0);
        lbTextoPrevisao = new QLabel(linha);
        lbTextoPrevisao->setObjectName(QStringLiteral("lbTextoPrevisao"));
        edDiasMinimoPrevisao = new TvdEdit(linha);
        edDiasMinimoPrevisao->setObjectName(QStringLiteral("edDiasMinimoPrevisao"));
        edDiasMinimoPrevisao->setMaximumWidth(45);
        lbTextoPrevisaoFim = new QLabel(linha);
        lbTextoPrevisaoFim->setObjectName(QStringLiteral("lbTextoPrevisaoFim"));
        for (QLabel* lb : {lbTextoPrevisao, lbTextoPrevisaoFim}) lb->setWordWrap(true);  // long sentences wrap
        l->addWidget(lbTextoPrevisao, 1);
        l->addWidget(edDiasMinimoPrevisao);
        l->addWidget(lbTextoPrevisaoFim, 1);
        gbFiltroPrevisao->layout()->addWidget(linha);
    }
    rbPrevisaoDias = new QRadioButton(gbFiltroPrevisao);
    rbPrevisaoDias->setObjectName(QStringLiteral("rbPrevisaoDias"));
    gbFiltroPrevisao->layout()->addWidget(rbPrevisaoDias);
    edDiasDe = campo(QStringLiteral("De:"), gbFiltroPrevisao, "edDiasDe");
    edDiasAte = campo(QStringLiteral("Até:"), gbFiltroPrevisao, "edDiasAte");
    nuCiclosPrevisaoDePartos = campo(QStringLiteral("Cic&lo"), gbFiltroPrevisao, "nuCiclosPrevisaoDePartos");
    nuCiclosPrevisaoDePartos->setMaxLength(2);
    // This is the row made by campo, so hiding it takes the caption away together with the edit.
    pnCicloPrevisao = nuCiclosPrevisaoDePartos->parentWidget();
    pnCicloPrevisao->setObjectName(QStringLiteral("pnCicloPrevisao"));
    lbRacaMatrizPrevisao = new QLabel(QStringLiteral("&Raça da Matriz"), gbFiltroPrevisao);
    gbFiltroPrevisao->layout()->addWidget(lbRacaMatrizPrevisao);
    seRacaMatrizPrevisao = new TvdSearch(gbFiltroPrevisao);
    seRacaMatrizPrevisao->setObjectName(QStringLiteral("seRacaMatrizPrevisao"));
    seRacaMatrizPrevisao->setMaximumWidth(260);
    lbRacaMatrizPrevisao->setBuddy(seRacaMatrizPrevisao);
    gbFiltroPrevisao->layout()->addWidget(seRacaMatrizPrevisao);
    lbRacaPrevisao = new QLabel(gbFiltroPrevisao);
    lbRacaPrevisao->setObjectName(QStringLiteral("lbRacaPrevisao"));
    gbFiltroPrevisao->layout()->addWidget(lbRacaPrevisao);
    seRacaReprodutorPrevisao = new TvdSearch(gbFiltroPrevisao);
    seRacaReprodutorPrevisao->setObjectName(QStringLiteral("seRacaReprodutorPrevisao"));
    seRacaReprodutorPrevisao->setMaximumWidth(260);
    lbRacaPrevisao->setBuddy(seRacaReprodutorPrevisao);
    gbFiltroPrevisao->layout()->addWidget(seRacaReprodutorPrevisao);
    gbAnaliseCobertura = caixa(QStringLiteral(" Análise de cobertura "), p, "gbAnaliseCobertura");
    // Created without a caption, because the page serves two forecasts; preparaPrevisao writes the
    // one for farrowings or for weanings.
    ckMostrarRealizados = marca(QString(), p, "ckMostrarRealizados");
    rgPrevisao = grupo(QStringLiteral(" &Selecione o tipo de relatório "), {QStringLiteral("Resumido"), QStringLiteral("Completo")}, p,
                       "rgPrevisao");
    rgOrdemPrevisao = grupo(QStringLiteral(" &Ordenar relatório por "), {QStringLiteral("Data"), QStringLiteral("Brinco")}, p, "rgOrdemPrevisao");

    p = pagina(QStringLiteral("tabFichaLote"));
    rgFicha = grupo(QStringLiteral(" Tipo "), {QStringLiteral("Resumida"), QStringLiteral("Completa"), QStringLiteral("De Movimentação")},
                    p, "rgFicha");
    ckInformacoesFinanceiras = marca(QStringLiteral("Mostrar informações financeiras"), p, "ckInformacoesFinanceiras");
    ckListarTarefasPlanilha = marca(QStringLiteral("Listar tarefas da planilha de trabalho"), p, "ckListarTarefasPlanilha");
    ckInfoAdicionalLote = marca(QStringLiteral("Mostrar informações adicionais"), p, "ckInfoAdicionalLote");

    p = pagina(QStringLiteral("tabDesempenhoFase"));
    rgTipoRelDesempFase = grupo(QStringLiteral(" &Selecione o tipo de desempenho "), {QStringLiteral("Geral"), QStringLiteral("Por período")},
                                p, "rgTipoRelDesempFase");
    pnHospital2 = new QWidget(p);
    pnHospital2->setObjectName(QStringLiteral("pnHospital2"));
    new QVBoxLayout(pnHospital2);
    p->layout()->addWidget(pnHospital2);
    cbHospital2 = marca(QStringLiteral("Considerar &%p no desempenho").replace(QLatin1String("%p"), hospital), pnHospital2, "cbHospital2");
    edAnoFase = campo(QStringLiteral("A&no:"), p, "edAnoFase");
    cbMesFase = new TvdComboBox(p);
    cbMesFase->setObjectName(QStringLiteral("cbMesFase"));
    cbMesFase->setMaximumWidth(160);
    p->layout()->addWidget(cbMesFase);

    p = pagina(QStringLiteral("tabDesempLotesFechados"));
    rgLotesFechados = grupo(QStringLiteral(" Tipo "), {QStringLiteral("Resumido"), QStringLiteral("Completo")}, p, "rgLotesFechados");
    gbParceiro = caixa(QStringLiteral(" Parceiro "), p, "gbParceiro");

    p = pagina(QStringLiteral("tabFichaHospital"));
    ckInfoAdicionalHospital = marca(QStringLiteral("Mostrar informações adicionais"), p, "ckInfoAdicionalHospital");

    p = pagina(QStringLiteral("tabVendaGlobal"));
    pnBotoesFaseVG = new QWidget(p);
    pnBotoesFaseVG->setObjectName(QStringLiteral("pnBotoesFaseVG"));
    p->layout()->addWidget(pnBotoesFaseVG);
    ckHospitalVendas = marca(QStringLiteral("Listar também as vendas do hospital"), p, "ckHospitalVendas");

    p = pagina(QStringLiteral("tabLotesFase"));
    gbDatasLotes = caixa(QStringLiteral(" Período "), p, "gbDatasLotes");
    edDataLotes = campoData(QStringLiteral("Data:"), gbDatasLotes, "edDataLotes");
    gbPrevisaoLotes = caixa(QStringLiteral(" Previsão "), p, "gbPrevisaoLotes");
    edIdadeMinimaLotes = campo(QStringLiteral("Idade:"), gbPrevisaoLotes, "edIdadeMinimaLotes");
    lbTextoPrevLotes = new QLabel(gbPrevisaoLotes);
    lbTextoPrevLotes->setObjectName(QStringLiteral("lbTextoPrevLotes"));
    gbPrevisaoLotes->layout()->addWidget(lbTextoPrevLotes);
    rgTipoLotesFase = grupo(QStringLiteral(" Tipo "), {QStringLiteral("Resumido"), QStringLiteral("Completo")}, p, "rgTipoLotesFase");
    rgOrdemLotesFase = grupo(QStringLiteral(" Ordenação "), {QStringLiteral("Lote"), QStringLiteral("Data")}, p, "rgOrdemLotesFase");
    ckMostrarHospital = marca(QStringLiteral("Mostrar também o lote de &%p").replace(QLatin1String("%p"), hospital), p, "ckMostrarHospital");
    ckAgruparParceiro = marca(QStringLiteral("Agrupar as informações por parceiro"), p, "ckAgruparParceiro");

    p = pagina(QStringLiteral("tabCustoProducao"));
    moTaxaRetorno = campo(QStringLiteral("Taxa de retorno:"), p, "moTaxaRetorno", QStringLiteral("0,00"));
    rgCustoOpcao = grupo(QStringLiteral(" Ca&lcular o custo de produção considerando o peso de venda "),
                         {QStringLiteral("de todos os animais (inclusive matrizes e %p)").replace(QLatin1String("%p"), marras.toLower()),
                          QStringLiteral("apenas dos leitões%p").replace(QLatin1String("%p"), QString())},
                         p, "rgCustoOpcao");
    edAnoCusto = campo(QStringLiteral("A&no:"), p, "edAnoCusto");

    p = pagina(QStringLiteral("tabEstoque"));
    gbEstoque = caixa(QStringLiteral(" Estoque "), p, "gbEstoque");
    pagina(QStringLiteral("tabCheck"));

    p = pagina(QStringLiteral("tabMirelGeral"));
    gbFases = caixa(QStringLiteral(" Fases "), p, "gbFases");
    pnBotoesFase = new QWidget(gbFases);
    pnBotoesFase->setObjectName(QStringLiteral("pnBotoesFase"));
    gbFases->layout()->addWidget(pnBotoesFase);
    pnHospital = new QWidget(p);
    pnHospital->setObjectName(QStringLiteral("pnHospital"));
    new QVBoxLayout(pnHospital);
    p->layout()->addWidget(pnHospital);
    cbHospital = marca(QStringLiteral("Considerar &%p no desempenho").replace(QLatin1String("%p"), hospital), pnHospital, "cbHospital");
    rgOpcaoMirelGeral = grupo(QStringLiteral(" Calcular índices de &desempenho (%p) ").replace(QLatin1String("%p"), QStringLiteral("Mirel - Geral")),
                              {QStringLiteral("dos lançamentos realizados no período"), QStringLiteral("dos lotes que saíram da fase no período")},
                              p, "rgOpcaoMirelGeral");
    rgTipoMirelGeral = grupo(QStringLiteral(" Tipo "), {QStringLiteral("Geral"), QStringLiteral("Por período")}, p, "rgTipoMirelGeral");
    cbMirelGeralLegenda = marca(QStringLiteral("Mostrar legenda"), p, "cbMirelGeralLegenda");

    pagina(QStringLiteral("tabMovAnimais"));
    pagina(QStringLiteral("tabMapaRacao"));

    // The phase check-box bars: a button and its box per phase.
    struct Fase {
        QAbstractButton** bt;
        TvdCheckBox** ck;
        const char* nomeBt;
        const char* nomeCk;
        const char* legenda;
    };
    // Builds a button above a check box for each phase and hands both back through the addresses
    // in Fase, so those form fields must not be used before this has run. SincronizaCheckFases
    // lists the same pairs again; a phase added here has to be added there too, or its box will
    // not follow its button.
    const auto barra = [](QWidget* pn, std::initializer_list<Fase> fases) {
        auto* l = new QHBoxLayout(pn);
        l->setContentsMargins(0, 0, 0, 0);
        for (const Fase& f : fases) {
            auto* coluna = new QWidget(pn);
            auto* lc = new QVBoxLayout(coluna);
            lc->setContentsMargins(0, 0, 0, 0);
            auto* b = new QToolButton(coluna);
            b->setObjectName(QLatin1String(f.nomeBt));
            b->setText(QString::fromUtf8(f.legenda));
            b->setMinimumSize(70, 30);
            auto* c = new TvdCheckBox(QString(), coluna);
            c->setObjectName(QLatin1String(f.nomeCk));
            c->setFixedSize(16, 16);
            lc->addWidget(b);
            lc->addWidget(c, 0, Qt::AlignHCenter);
            l->addWidget(coluna);
            *f.bt = b;
            *f.ck = c;
        }
        l->addStretch();
    };
    barra(pnBotoesFase, {{&btReproducao2, &ckReproducao, "btReproducao2", "ckReproducao", "Reprodução"},
                         {&btMaternidade2, &ckMaternidade, "btMaternidade2", "ckMaternidade", "Maternidade"},
                         {&btPreCreche2, &ckPreCreche, "btPreCreche2", "ckPreCreche", "Pré-Creche"},
                         {&btCreche2, &ckCreche, "btCreche2", "ckCreche", "Creche"},
                         {&btRecria2, &ckRecria, "btRecria2", "ckRecria", "Recria"},
                         {&btTerminacao2, &ckTerminacao, "btTerminacao2", "ckTerminacao", "Terminação"},
                         {&btHospital, &ckHospital, "btHospital", "ckHospital", "Hospital"}});
    barra(pnBotoesFaseVG, {{&btReproducaoVG, &ckReproducaoVG, "btReproducaoVG", "ckReproducaoVG", "Reprodução"},
                           {&btMaternidadeVG, &ckMaternidadeVG, "btMaternidadeVG", "ckMaternidadeVG", "Maternidade"},
                           {&btPreCrecheVG, &ckPreCrecheVG, "btPreCrecheVG", "ckPreCrecheVG", "Pré-Creche"},
                           {&btCrecheVG, &ckCrecheVG, "btCrecheVG", "ckCrecheVG", "Creche"},
                           {&btRecriaVG, &ckRecriaVG, "btRecriaVG", "ckRecriaVG", "Recria"},
                           {&btTerminacaoVG, &ckTerminacaoVG, "btTerminacaoVG", "ckTerminacaoVG", "Terminação"}});

    // The farm grid of the consolidated view, moved onto the page of the chosen report.
    gbGranjas = new TvdDBGrid(vdPageControl1);
    gbGranjas->setObjectName(QStringLiteral("gbGranjas"));
    // The grid stays bound to this one query. preparaGradeGranjas later changes the query's SQL
    // and moves the grid to another page.
    gbGranjas->SetDataSet(qyGranja);
    gbGranjas->hide();

    // The favourite star beside the report's title: the icon set's star, its grey copy while the
    // report is no favourite.
    const QPixmap estrela = ImagemIconeFuncao(QStringLiteral("FAVORITO"), 22);
    imEstrelaNormal = new QLabel(this);
    imEstrelaNormal->setObjectName(QStringLiteral("imEstrelaNormal"));
    imEstrelaNormal->setPixmap(GeraBitmapDesabilitado(estrela, 0.5));
    imEstrelaFavorita = new QLabel(this);
    imEstrelaFavorita->setObjectName(QStringLiteral("imEstrelaFavorita"));
    imEstrelaFavorita->setPixmap(estrela);
    for (QLabel* e : {imEstrelaNormal, imEstrelaFavorita}) {
        e->setCursor(Qt::PointingHandCursor);
        e->installEventFilter(this);
        // Both stars start hidden, and mostraFavorito shows at most one of them.
        e->hide();
    }
    if (QBoxLayout* topo = layoutCom(layout(), lbRelatorioSelecionado)) {
        // Both stars go in at index 0, so the second insertion pushes the first one to the right.
        // As only one is visible at a time, the star seems to stay in place and just change its
        // look.
        topo->insertWidget(0, imEstrelaFavorita);
        topo->insertWidget(0, imEstrelaNormal);
    }

    // The options of Sistema.ini and their controls.
    const auto ck = [this](const char* s, const char* k, TvdCheckBox* c) {
        // The pointer is captured by value because c is a parameter of this lambda; a reference to
        // it would dangle by the time the option is loaded or saved.
        ligaOpcao(s, k, [c] { return QVariant(c->Checked()); }, [c](const QVariant& v) { c->SetChecked(v.toBool()); });
    };
    const auto rg = [this](const char* s, const char* k, TvdRadioGroup* r) {
        // A stored index is applied only when the group has such an item. With three items, 2
        // selects the last one, while 3 or -1 leaves the current choice as it is.
        ligaOpcao(s, k, [r] { return QVariant(r->ItemIndex()); }, [r](const QVariant& v) {
            if (v.toInt() >= 0 && v.toInt() < r->Items().size()) r->SetItemIndex(v.toInt());
        });
    };
    rg("RelMarras", "Ordenacao", rgOrdemMarra);
    // On loading, one stored value sets the hospital boxes of both the general page and the phase
    // page.
    ligaOpcao("RelManejo", "DesempenhoHospital", [this] { return QVariant(cbHospital->Checked()); },
              [this](const QVariant& v) {
                  cbHospital->SetChecked(v.toBool());
                  cbHospital2->SetChecked(v.toBool());
              });
    rg("RelManejo", "OpcaoMirelGeral", rgOpcaoMirelGeral);
    ck("RelLegenda", "Desempenho", cbLegendaDesempRep);
    ck("RelLegenda", "MirelGeral", cbMirelGeralLegenda);
    ck("RelLegenda", "MapaCoberturas", cbMapaCobLegenda);
    ck("RelManejoFichaMatriz", "EspacoManejo", ckEspacoManejo);
    ck("RelManejoFichaMatriz", "EspacoLeitoes", ckEspacoLeitoes);
    ck("RelManejoFichaMatriz", "HistoricoVacinacao", ckHistoricoVacinacao);
    ck("RelManejoFichaMatriz", "PrevisaoVacinacao", ckPrevisaoVacinacao);
    ck("RelManejoFichaMatriz", "2UltimosPartos", ck2UltimosPartos);
    rg("RelManejoFichaMatriz", "FichasPorPagina", rgFichaMatrizPagina);
    ck("RelManejoFichaMatriz", "MorteMaternidade", ckMorteMaternidade);
    ck("RelManejoFichaMatriz", "InfoAdicional", ckInfoAdicionalMatriz);
    rg("RelManejoFichaMacho", "TipoVisualizacao", rgFichaMacho);
    ck("RelManejoFichaMacho", "MostrarFuncionarioObs", ckMostrarFuncionarioObs);
    ck("RelManejoFichaMacho", "InfoAdicional", ckInfoAdicionalMacho);
    ck("RelManejoFichaLote", "InformacoesFinanceiras", ckInformacoesFinanceiras);
    ck("RelManejoFichaLote", "ListarTarefasPlanilha", ckListarTarefasPlanilha);
    ck("RelManejoFichaLote", "InfoAdicional", ckInfoAdicionalLote);
    ck("RelManejoFichaLote", "InfoAdicionalHospital", ckInfoAdicionalHospital);
    rg("RelManejoFichaLote", "TipoVisualizacao", rgFicha);
    ck("RelManejoLotesFase", "MostrarHospital", ckMostrarHospital);
    ck("RelManejoLotesFase", "AgruparParceiro", ckAgruparParceiro);
    rg("RelManejoDesempLotesFechados", "TipoVisualizacao", rgLotesFechados);
    rg("RelAnaliseProdutividade", "Selecionar", rgProdutividadeSelecionar);
    rg("RelAnaliseProdutividade", "Ordenar", rgProdutividadeOrdenar);
    // Text that is no whole number gives an invalid QVariant rather than 0, so an empty edit is
    // not taken for a count of zero.
    ligaOpcao("RelAnaliseProdutividade", "Quantidade",
              [this] {
                  bool ok = false;
                  const int n = nuMatrizes->text().trimmed().toInt(&ok);
                  return ok ? QVariant(n) : QVariant();
              },
              [this](const QVariant& v) { nuMatrizes->setText(QString::number(v.toInt())); });
    // True stands for the percentage. Loading only ever switches to rbPercentual; a false value
    // leaves the design choice, which is rbQuantidade.
    ligaOpcao("RelAnaliseProdutividade", "Tipo", [this] { return QVariant(!rbQuantidade->isChecked()); },
              [this](const QVariant& v) {
                  if (v.toBool()) rbPercentual->setChecked(true);
              });
    ck("RelAnaliseProdutividade", "3ouMaisPartos", ck3ouMaisPartos);
    // The edit shows the rate with a decimal comma, so both directions use the converters of the
    // options module; 12.5 is shown as "12,50".
    ligaOpcao("RelCustoProducao", "TaxaRetorno",
              [this] {
                  double d = 0;
                  LeDecimalVirgula(moTaxaRetorno->text(), d);
                  return QVariant(d);
              },
              [this](const QVariant& v) { moTaxaRetorno->setText(TextoOpcao(TTipoOpcaoRel::Decimal, v)); });
    rg("RelCustoProducao", "PesoVenda", rgCustoOpcao);
}

void TfmrRelManejo::ligaOpcao(const char* secao, const char* chave, std::function<QVariant()> le,
                              std::function<void(const QVariant&)> poe) {
    // The map key joins section and key with a slash, as in "RelMarras/Ordenacao". CarregaOpcoes
    // and GravaOpcoes build the same text, so the three places must agree. The section has to be
    // part of it because a key such as TipoVisualizacao occurs in several sections.
    const QString k = QLatin1String(secao) + QLatin1Char('/') + QLatin1String(chave);
    m_leOpcao.insert(k, std::move(le));
    m_poeOpcao.insert(k, std::move(poe));
}

// Needs the bindings made in criaPaginas. Only the values that LeSecaoOpcoes returns are applied,
// so a control whose key is left out keeps its design state. A section that cannot be read is
// skipped and the following ones are still tried.
void TfmrRelManejo::CarregaOpcoes() {
    for (const QString& secao : SecoesOpcoesRelManejo()) {
        QStringList linhas;
        try {
            linhas = IniSistema().ReadSectionValues(secao);
        } catch (const std::exception&) {
            continue;  // an unreadable file never stops the window
        }
        for (const TValorOpcaoLido& v : LeSecaoOpcoes(secao, linhas)) {
            const auto it = m_poeOpcao.constFind(secao + QLatin1Char('/') + v.chave);
            // A value without a bound control is passed over, so an option may be listed before a
            // control exists for it.
            if (it != m_poeOpcao.constEnd()) (*it)(v.valor);
        }
    }
}

// Writes in the order given by the options module, not in the order of the bindings.
void TfmrRelManejo::GravaOpcoes() {
    for (const TOpcaoRel& o : OrdemGravacaoOpcoesRelManejo()) {
        const QString k = QLatin1String(o.secao) + QLatin1Char('/') + QLatin1String(o.chave);
        const auto it = m_leOpcao.constFind(k);
        // A key without a control is not written, so whatever text the file holds for it stays.
        if (it == m_leOpcao.constEnd()) continue;
        IniSistema().WriteString(QLatin1String(o.secao), QLatin1String(o.chave), TextoOpcao(o.tipo, (*it)()));
    }
}

void TfmrRelManejo::FormCreate() {
    const TGlobaisGranja& g = ContextoGranja;
    const QString sps = g.flSPS;
    // 2
    GanhoPesoRebanho = 0;
    ConversaoAlimentarRebanho = 0;
    // 3
    FiltroRelatorio.clear();
    for (TvdQuery* q : {qyPlanilha, qyGranja}) {
        q->Close();
        // The filter on farm code -1 opens both queries on the columns of emrEmpresa before any
        // real SQL is set. A database error here is logged and the window still opens.
        q->SQL() = QStringList{QStringLiteral("SELECT * FROM emrEmpresa WHERE cdEmpresa = -1")};
        try {
            q->Open();
        } catch (const EvdErro& e) {
            GravaLogSQL(QStringLiteral("fmrRelManejo: ") + MensagemDaExcecao(e));
        }
    }
    gbGranjas->hide();
    SessaoFichaMatriz.clear();
    GrupoFichaMatrizGravado = false;
    CustosRecalculados = false;
    // 4: default filter values
    const QDate hoje = DataReferencia();
    // The covering map starts with the last 140 days up to the reference date.
    edInicioMapaCob->SetData(hoje.addDays(-140));
    edFimMapaCob->SetData(hoje);
    // A flag that is empty or not a number reads as 0, which PeriodoPadraoListaTarefas turns into
    // weekday 1.
    const QPair<QDate, QDate> planilha = PeriodoPadraoListaTarefas(hoje, g.Flag(QStringLiteral("flInicioSemana")).toInt());
    edInicioPlanilha->SetData(planilha.first);
    edFimPlanilha->SetData(planilha.second);
    for (TvdEdit* ano : {edAnoDesempenho, edAnoFase, edAnoCusto}) ano->setText(QString::number(hoje.year()));
    for (TvdComboBox* mes : {cbMesDesempenho, cbMesFase}) {
        mes->clear();
        mes->addItems(NomesMeses());
        mes->setCurrentIndex(IndiceMesAnterior(hoje));
    }
    edIdadeLimiteAnestro->setText(QString::number(g.Meta(QStringLiteral("IdadeSelecaoLeitoa_R"))));
    edIdadeCoberturaAnestro->setText(QString::number(g.IdadeCoberturaLeitoa_R));
    // 5: production-system rules
    rgCustoOpcao->setVisible(sps == QLatin1String("C") || sps == QLatin1String("D") || sps == QLatin1String("U"));
    gbParceiro->setVisible(sps == QLatin1String("T"));
    gbEstoque->setVisible(!(sps == QLatin1String("H") || sps == QLatin1String("T")));
    // 6
    CarregaOpcoes();
    // 7
    PrevisaoPartos = {};
    PrevisaoDesmames = {};
    // 8
    if (sps == QLatin1String("D")) {
        // The general tree is built here for what it does besides the tree, such as arranging the
        // lot card page and ticking the phase boxes, and its items are then thrown away. The
        // blocker keeps the tree from signalling item changes while it is filled and cleared.
        const QSignalBlocker b(TreeView1);
        MontaArvoreGeral();
        TreeView1->clear();
    }
    // 9
    TituloHiperlink.clear();
    // 10: consolidated mode offers the farm comparison
    if (m_consolidado) {
        // The new item goes last, so its index is 3 here and 2 in the two groups below.
        // mostraGradeGranjas compares with these numbers, so an item inserted before it would
        // shift the test.
        rgTipoRelatorioDesempRep->SetItems(rgTipoRelatorioDesempRep->Items() << Traduz(QStringLiteral("Por granja")));
        rgTipoRelatorioDesempRep->SetColumns(2);
        rgTipoRelatorioDesempRep->setMinimumHeight(rgTipoRelatorioDesempRep->minimumHeight() + 21);
        for (TvdRadioGroup* r : {rgTipoRelDesempFase, rgTipoMirelGeral}) {
            r->SetItems(r->Items() << Traduz(QStringLiteral("Por granja")));
            r->SetColumns(3);
        }
    }
    // 11: weekdays of the covering map
    for (TvdComboBox* c : {cbDiaSemana1, cbDiaSemana2}) {
        c->clear();
        c->addItems(NomesDiasSemana());
    }
    const int inicio = g.Flag(QStringLiteral("flInicioSemana")).toInt();
    // Weekdays count from 1 and combo entries from 0, hence the minus one; a start outside 1 to 7
    // falls back to the first entry.
    cbDiaSemana1->setCurrentIndex(inicio >= 1 && inicio <= 7 ? inicio - 1 : 0);
    // The last day is six days after the first, wrapping around the week: index 1 gives 7 % 7 = 0,
    // the day before the start, so the two combos span a full week.
    cbDiaSemana2->setCurrentIndex((cbDiaSemana1->currentIndex() + 6) % 7);
}

// show() also ends up here, since QWidget calls this virtual method. Hiding still goes to the base
// class. A window kept from showing gets no show event, so FormShow and FormActivate do not run
// for it.
void TfmrRelManejo::setVisible(bool visivel) {
    // A window without owner prints in the background: it is never shown.
    if (visivel && m_semDono) return;
    TfmrRelBase::setVisible(visivel);
}

void TfmrRelManejo::showEvent(QShowEvent* e) {
    TfmrRelBase::showEvent(e);
    // FormShow runs on the first show only, FormActivate on each one. The flag is set before the
    // call, so a show event raised from inside FormShow would not start it again.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
    FormActivate();
}

bool TfmrRelManejo::event(QEvent* e) {
    // Activations before the first show are ignored. Showing and activating the window can both
    // lead to FormActivate, so that method has to bear being run twice in a row.
    if (e->type() == QEvent::WindowActivate && m_mostrado) FormActivate();
    return TfmrRelBase::event(e);
}

void TfmrRelManejo::FormShow() {
    // The focus goes to the first phase the farm uses. isVisible is true only while the window
    // itself is on screen, so this search would find nothing if it ran in the constructor.
    for (QAbstractButton* b : {btPrimeiro, btReproducao, btMaternidade, btPreCreche, btCreche, btRecria, btTerminacao, btGeral})
        if (b && b->isVisible()) {
            b->setFocus();
            break;
        }
    ConfiguraBotoesFases();
}

void TfmrRelManejo::FormActivate() {
    ckMarras->SetCaption(Traduz(QStringLiteral("Incluir as %p no relatório")).replace(QLatin1String("%p"), m_condicoes.marras.toLower()));
    // The list type goes back to all sows at every activation, so a choice made earlier does not
    // survive a switch to another window and back.
    rgMatrizes->SetItemIndex(0);
    ArrumaTelaListaMatrizes();
    TPresetPesquisa grupo;
    ConfiguraPesquisaGrupoCobertura(grupo);
    AplicaPresetPesquisa(seGrupoCoberturaDesempenho, grupo);
    // The preset is applied first, and its SQL is then emptied and replaced, so the search runs
    // the query of RetornaGruposCobertura.
    seGrupoCoberturaDesempenho->Config.vdSQL.clear();
    mrSQLFirebird.RetornaGruposCobertura(seGrupoCoberturaDesempenho->Config.vdSQL);
}

// The checks are saved before FormClose removes the work rows and writes the options; the base
// class handles the event last.
void TfmrRelManejo::closeEvent(QCloseEvent* e) {
    GravaChecagens();  // closing is not prevented
    FormClose();
    TfmrRelBase::closeEvent(e);
}

// The database cleanup and the options each have their own try block, so a failed delete does not
// keep the options from being saved. Errors go to the log only, since the window closes in any
// case.
void TfmrRelManejo::FormClose() {
    TvdConnection& c = Base().Conexao();
    try {
        TEscopoTransacao t(c, QStringLiteral("fmrRelManejo: fichas de matriz"));
        TvdQuery q(&c);
        // The group rows are deleted only if this window wrote them, and only for the current
        // farm.
        if (GrupoFichaMatrizGravado)
            mrSQLFirebird.SQLDelete(q, QStringLiteral("emrGrupoFichaMatriz"),
                                    {{QStringLiteral("cdEmpresa"), NumeroSQL(ContextoGranja.cdEmpresa.toInt(), 0)}});
        if (!SessaoFichaMatriz.isEmpty()) {
            bool ok = false;
            const int chave = SessaoFichaMatriz.toInt(&ok);
            // The card rows are removed by the session key, and only when that key is a whole
            // number.
            if (ok) mrSQLFirebird.SQLDelete(q, RetornaTabelaTemp(QStringLiteral("FichaMatriz")), {{QStringLiteral("cdEmUso"), NumeroSQL(chave, 0)}});
            c.Executa(QStringLiteral("DELETE FROM ") + ExigeIdentificadorSQL(RetornaTabelaTemp(QStringLiteral("FichaMatrizRegistros"))));
        }
        t.Commit();
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("fmrRelManejo: ") + MensagemDaExcecao(e));
    }
    // Resetting both marks makes a later FormClose skip the deletes, also when the first attempt
    // failed.
    GrupoFichaMatrizGravado = false;
    SessaoFichaMatriz.clear();
    try {
        GravaOpcoes();
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("fmrRelManejo: ") + MensagemDaExcecao(e));
    }
}

// ---------------------------------------------------------------- tree

void TfmrRelManejo::adicionaGrupo(TGrupoRelManejo grupo) {
    // The same group holds other items in another phase, so the phase code and the farm's
    // conditions go into the choice. Each child carries its page and its id, and that id is what
    // the rest of the form decides by.
    const int fase = CodigoFase();
    QTreeWidgetItem* no = AdicionaItem(NomeGrupoRelManejo(grupo), nullptr);
    for (const TItemArvoreRel& i : ItensDoGrupo(fase, grupo, m_condicoes)) AdicionaItem(i.legenda, no, i.pagina, i.id);
}

// A failing query is logged and swallowed, so the tree is still built when the task list cannot be
// loaded.
void TfmrRelManejo::defineListaPlanilha(const QString& fase) {
    try {
        mrSQLFirebird.RetornaTarefasPlanilha(*qyPlanilha, fase);
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("fmrRelManejo: ") + MensagemDaExcecao(e));
    }
}

void TfmrRelManejo::AbreListaLotesFase(int fase) {
    // The searches list the lots of the phase that are still open or went on to a later phase.
    QStringList situacoes{QStringLiteral("'F'")};
    // Collects the given phase and the later ones up to 6: phase 4 gives 'F','4','5','6', and
    // phase 6 gives 'F','6'.
    for (int f = fase; f <= 6; ++f) situacoes << QLatin1Char('\'') + QString::number(f) + QLatin1Char('\'');
    const QString s = situacoes.join(QLatin1Char(','));
    qyLotes->Close();
    qyLotesVendas->Close();
    qyLotes->SQL().clear();
    qyLotesVendas->SQL().clear();
    // Both texts are only prepared here and not opened. MontaArvoreFase copies them into the lot
    // searches, the first for the lot card and the second, which differs in one argument, for the
    // sales.
    mrSQLFirebird.RetornaDataNascimentoLote(qyLotes->SQL(), {}, QString::number(fase), s, {}, false, 2);
    mrSQLFirebird.RetornaDataNascimentoLote(qyLotesVendas->SQL(), {}, QString::number(fase), s, {}, true, 2);
}

void TfmrRelManejo::CarregaRelatorios() {
    const int fase = CodigoFase();
    // The conditions are worked out again from the current farm globals, but the financial
    // permission already found is passed on, so this call is not given the connection.
    m_condicoes = CondicoesDaGranja(ContextoGranja, m_condicoes.financeiroPermitido);
    gbFases->setVisible(fase == 7);
    rgOpcaoMirelGeral->setVisible(fase == 7);
    gbOpcoesPlanilha->setVisible(fase == 7);
    pnHospital->setVisible(ContextoGranja.flHospital == QLatin1String("V"));
    pnHospital2->setVisible(ContextoGranja.flHospital == QLatin1String("V"));
    // The phase codes match the button tags: 0 is Plantel, 1 Reprodução, 2 Maternidade and 7
    // Geral. Phases 3 to 6 share one builder, which reads the code itself. Another code leaves the
    // tree without groups.
    switch (fase) {
    case 0: MontaArvorePlantel(); break;
    case 1: MontaArvoreReproducao(); break;
    case 2: MontaArvoreMaternidade(); break;
    case 3:
    case 4:
    case 5:
    case 6: MontaArvoreFase(); break;
    case 7: MontaArvoreGeral(); break;
    default: break;
    }
}

void TfmrRelManejo::MontaArvorePlantel() {
    defineListaPlanilha(QStringLiteral("0"));
    MontaGerenciaisPlantel();
    MontaOperacionaisPlantel();
}
void TfmrRelManejo::MontaGerenciaisPlantel() { adicionaGrupo(TGrupoRelManejo::Gerenciais); }
void TfmrRelManejo::MontaOperacionaisPlantel() { adicionaGrupo(TGrupoRelManejo::Operacionais); }

void TfmrRelManejo::MontaArvoreReproducao() {
    MontaGerenciaisReproducao();
    MontaOperacionaisReproducao();
}
void TfmrRelManejo::MontaGerenciaisReproducao() {
    defineListaPlanilha(QStringLiteral("1"));
    adicionaGrupo(TGrupoRelManejo::Gerenciais);
}
void TfmrRelManejo::MontaOperacionaisReproducao() { adicionaGrupo(TGrupoRelManejo::Operacionais); }

void TfmrRelManejo::MontaArvoreMaternidade() {
    ArrumaTelaFichaLote(2);
    MontaGerenciaisMaternidade();
    MontaOperacionaisMaternidade();
}
void TfmrRelManejo::MontaGerenciaisMaternidade() {
    defineListaPlanilha(QStringLiteral("2"));
    adicionaGrupo(TGrupoRelManejo::Gerenciais);
}
void TfmrRelManejo::MontaOperacionaisMaternidade() {
    adicionaGrupo(TGrupoRelManejo::Operacionais);
    // With system D the maternity also offers a search of lots, so its lot card search gets the
    // phase 2 list.
    if (ContextoGranja.flSPS == QLatin1String("D")) {
        AbreListaLotesFase(2);
        // The search may not exist when the tree is first built, hence the test.
        if (seLoteFicha) seLoteFicha->Config.vdSQL = qyLotes->SQL();
    }
}

void TfmrRelManejo::MontaArvoreFase() {
    const int fase = CodigoFase();
    // This must come before the two assignments below, because they copy the SQL texts it
    // prepares.
    AbreListaLotesFase(fase);
    if (seLoteFicha) seLoteFicha->Config.vdSQL = qyLotes->SQL();
    // Looked up by name at every rebuild; when the control does not exist the sales list is simply
    // not assigned.
    if (auto* vendas = findChild<TvdSearch*>(QStringLiteral("seLoteVendas"))) vendas->Config.vdSQL = qyLotesVendas->SQL();
    defineListaPlanilha(QString::number(fase));
    ArrumaTelaFichaLote(fase);
    MontaGerenciaisFase();
    MontaOperacionaisFase();
}
void TfmrRelManejo::MontaGerenciaisFase() {
    adicionaGrupo(TGrupoRelManejo::Gerenciais);
    // The phases show the general group as well when this condition holds, so the phase boxes must
    // be in step with their buttons here too.
    if (m_condicoes.GeralNasFases()) SincronizaCheckFases();
}
void TfmrRelManejo::MontaOperacionaisFase() {
    adicionaGrupo(TGrupoRelManejo::Operacionais);
    if (m_condicoes.GeralNasFases()) adicionaGrupo(TGrupoRelManejo::Geral);
}

void TfmrRelManejo::MontaArvoreGeral() {
    ArrumaTelaFichaLote(7);
    MontaGerenciaisGeral();
    MontaOperacionaisGeral();
}
void TfmrRelManejo::MontaGerenciaisGeral() { adicionaGrupo(TGrupoRelManejo::Gerenciais); }
void TfmrRelManejo::MontaOperacionaisGeral() {
    adicionaGrupo(TGrupoRelManejo::Operacionais);
    // The boxes are ticked first, because the task list on the next line is made from the ticked
    // ones.
    SincronizaCheckFases();
    AtualizaPlanilhaSituacoes();  // the general task list lists the ticked animals' tasks
}

void TfmrRelManejo::ConfiguraBotoesFases() {
    const TGlobaisGranja& g = ContextoGranja;
    // One farm flag decides for the button on the general page and for its twin on the sales page.
    // The explicit setVisible matters: SincronizaCheckFases later reads that state to tick the
    // boxes.
    const auto mostra = [](QAbstractButton* a, QAbstractButton* b, const QString& flag) {
        a->setVisible(flag == QLatin1String("S"));
        if (b) b->setVisible(flag == QLatin1String("S"));
    };
    mostra(btReproducao2, btReproducaoVG, g.flReproducao);
    mostra(btMaternidade2, btMaternidadeVG, g.flMaternidade);
    mostra(btPreCreche2, btPreCrecheVG, g.flPreCreche);
    mostra(btCreche2, btCrecheVG, g.flCreche);
    mostra(btRecria2, btRecriaVG, g.flRecria);
    mostra(btTerminacao2, btTerminacaoVG, g.flTerminacao);
    // On the sales page the first two buttons stand for animals and not for phases, so their
    // captions are replaced.
    btReproducaoVG->setText(m_condicoes.macho);
    btMaternidadeVG->setText(Traduz(QStringLiteral("Matriz")) + QLatin1Char('/') + Traduz(m_condicoes.marra));
    btHospital->setVisible(g.flHospital == QLatin1String("U"));
    btHospital->setText(m_condicoes.hospital);
    // Has to come last, since the boxes copy the visibility just given to the buttons.
    SincronizaCheckFases();
}

void TfmrRelManejo::SincronizaCheckFases() {
    const std::pair<QAbstractButton*, TvdCheckBox*> pares[] = {
        {btReproducao2, ckReproducao},     {btMaternidade2, ckMaternidade},     {btPreCreche2, ckPreCreche},
        {btCreche2, ckCreche},             {btRecria2, ckRecria},               {btTerminacao2, ckTerminacao},
        {btHospital, ckHospital},          {btReproducaoVG, ckReproducaoVG},    {btMaternidadeVG, ckMaternidadeVG},
        {btPreCrecheVG, ckPreCrecheVG},    {btCrecheVG, ckCrecheVG},            {btRecriaVG, ckRecriaVG},
        {btTerminacaoVG, ckTerminacaoVG}};
    for (const auto& [b, c] : pares) {
        // isHidden tells whether the button itself was hidden, even while its page is not the
        // current one. isVisible would be false for each button on a page in the background and
        // would clear all its boxes.
        const bool visivel = !b->isHidden();
        // Each call ticks the box of every available phase again, so boxes the user has cleared
        // come back.
        c->SetChecked(visivel);
        c->setVisible(visivel);
    }
}

// ---------------------------------------------------------------- selection

void TfmrRelManejo::preparaGradeGranjas(int id) {
    // A single farm has nothing to compare, so the grid and its work table are left alone.
    if (!m_consolidado) return;
    QWidget* destino = nullptr;
    QString condicao;
    // The last digit 3 marks the performance item and the tens digit the phase: 13 is phase 1, 33
    // is phase 3, 73 the general report. Other items leave before any query runs.
    if (id == 13 || id == 23) {
        destino = vdPageControl1->findChild<QWidget*>(QStringLiteral("tabDesempenho"));
        condicao = QStringLiteral("E.flReproducao = 'S'");
    } else if (id == 33 || id == 43 || id == 53 || id == 63) {
        static const char* flags[] = {"flPreCreche", "flCreche", "flRecria", "flTerminacao"};
        destino = vdPageControl1->findChild<QWidget*>(QStringLiteral("tabDesempenhoFase"));
        // The phases start at 3 in this table: id 33 gives 33 / 10 - 3 = 0, flPreCreche, and id 63
        // gives 3, flTerminacao.
        condicao = QStringLiteral("E.") + QLatin1String(flags[id / 10 - 3]) + QStringLiteral(" = 'S'");
    } else if (id == 73) {
        destino = vdPageControl1->findChild<QWidget*>(QStringLiteral("tabMirelGeral"));
    } else {
        return;
    }
    try {
        TvdConnection& c = Base().Conexao();
        const QString tabela = ExigeIdentificadorSQL(RetornaTabelaTemp(QStringLiteral("Empresa")));
        // The work table of farms is filled once per session.
        if (!c.Executa(QStringLiteral("SELECT FIRST 1 1 FROM ") + tabela).next()) {
            TvdQuery q(&c);
            mrSQLFirebird.PreencheEmpresasSelecionadas(q);
        }
        // The selection starts over at each choice of such an item: the general report begins with
        // all farms selected, the others with none.
        c.Executa(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET flSelecionada = ") +
                  TextoSQL(id == 73 ? QStringLiteral("S") : QStringLiteral("N")));
        qyGranja->Close();
        qyGranja->SQL().clear();
        if (id == 73) {
            qyGranja->SQL() << QStringLiteral("SELECT * FROM ") + tabela;
        } else {
            // Only farms that work with the phase of the report are offered, which takes a join
            // because the flag is in emrEmpresa and not in the work table.
            qyGranja->SQL() << QStringLiteral("SELECT a.* FROM ") + tabela +
                                   QStringLiteral(" AS A INNER JOIN emrEmpresa as E on E.cdEmpresa = A.cdEmpresa")
                            << QStringLiteral("WHERE ") + condicao;
        }
        qyGranja->SQL() << QStringLiteral("ORDER BY 1");
        qyGranja->Open();
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("fmrRelManejo: ") + MensagemDaExcecao(e));
    }
    // Qt hides a widget when its parent changes. The grid is therefore shown again only by
    // mostraGradeGranjas, after it has joined the new page's layout. This also happens when the
    // query above failed.
    gbGranjas->setParent(destino);
    if (destino && destino->layout()) destino->layout()->addWidget(gbGranjas);
    mostraGradeGranjas();
}

void TfmrRelManejo::mostraGradeGranjas() {
    // The grid follows the report type: "Por granja" of the performance pages, always on the general report.
    const int id = ItemID();
    bool visivel = false;
    if (m_consolidado) {
        // Index 3 is the added entry behind general, by group and by period; the phase group has
        // no entry by group, so there the index is 2.
        if (id == 13 || id == 23) visivel = rgTipoRelatorioDesempRep->ItemIndex() == 3;
        else if (id == 33 || id == 43 || id == 53 || id == 63) visivel = rgTipoRelDesempFase->ItemIndex() == 2;
        else visivel = id == 73;
    }
    gbGranjas->setVisible(visivel);
}

void TfmrRelManejo::ArrumaFiltroCioMarra(int id) {
    // The registered heats (9) are filtered by period and age together; the forecast by either.
    const bool registrados = id == 9;
    rbFiltrarPeriodo->setVisible(!registrados);
    rbFiltrarIdade->setVisible(!registrados);
    if (registrados) {
        // Without the radio buttons the panels move up: the first sits at y 20 with height 24, so
        // the second lands at 20 + 24 + 15 = 59 and ends at 83, inside the box of 125.
        pnPeriodoCio->move(15, 20);
        pnIdadeCio->move(15, pnPeriodoCio->y() + pnPeriodoCio->height() + 15);
        gbCioMarra->setFixedHeight(125);
    } else {
        // Each panel sits 12 pixels under its radio button: 18 + 18 + 12 = 48 for the period and
        // 72 + 18 + 12 = 102 for the age. The second one ends at 126, inside the box of 141.
        pnPeriodoCio->move(29, rbFiltrarPeriodo->y() + rbFiltrarPeriodo->height() + 12);
        pnIdadeCio->move(29, rbFiltrarIdade->y() + rbFiltrarIdade->height() + 12);
        gbCioMarra->setFixedHeight(141);
    }
}

void TfmrRelManejo::guardaPrevisao(int id) {
    // Farrowings (22) and weanings (26) share one set of edits, so each keeps its own remembered
    // values. Another id gives null and nothing is saved.
    TPrevisaoLembrada* p = id == 22 ? &PrevisaoPartos : id == 26 ? &PrevisaoDesmames : nullptr;
    if (!p) return;
    p->inicio = edInicioPrevisao->GetData();
    p->fim = edFimPrevisao->GetData();
    // Text that is no number is kept as 0, which preparaPrevisao shows as an empty edit again.
    p->de = edDiasDe->text().toInt();
    p->ate = edDiasAte->text().toInt();
}

void TfmrRelManejo::preparaPrevisao(int id) {
    const TGlobaisGranja& g = ContextoGranja;
    const bool partos = id == 22;
    gbAnaliseCobertura->setVisible(partos);
    rgPrevisao->setVisible(partos);
    // The captions are written at every call because the same controls serve both forecasts and
    // still hold the words of the other one.
    lbRacaPrevisao->setText(Traduz(QStringLiteral("&Raça do ")) + m_condicoes.macho);
    ckMostrarRealizados->SetCaption(Traduz(partos ? QStringLiteral("Mostrar as ocorrências e os partos já realizados")
                                                  : QStringLiteral("Mostrar os desmames já realizados")));
    // The minimum days sit where the sentence says %p.
    const QString frase = partos ? Traduz(QStringLiteral("Serão listadas as matrizes que terão %p dias de gestação no período do relatório"),
                                          QStringLiteral("LBTEXTOPREVPARTOS"))
                                 : Traduz(QStringLiteral("Serão listadas as matrizes com leitões que terão %p dias de idade no período do relatório"),
                                          QStringLiteral("LBTEXTOPREVDESMAMES"));
    // The part before %p goes to the left label and the rest to the right one: "que terão" ends
    // the first, and "dias de gestação no período do relatório" is the second. A translation
    // without %p puts the whole sentence on the left and leaves the right label empty.
    lbTextoPrevisao->setText(QStringLiteral("* ") + frase.section(QStringLiteral("%p"), 0, 0).trimmed());
    lbTextoPrevisaoFim->setText(frase.section(QStringLiteral("%p"), 1).trimmed());
    // The farm's standard is put back at each selection, so days typed earlier are not remembered,
    // unlike the dates and the range of days. The conversion to int drops any fraction.
    edDiasMinimoPrevisao->setText(QString::number(int(partos ? g.DiasGestacao_R : g.DiasLactacao_R)));
    rbPrevisaoDias->setText(Traduz(partos ? QStringLiteral("Filtrar por dias de gestação") : QStringLiteral("Filtrar por dias de lactação")));
    ConfiguraOrdenacaoRelatorio({2}, partos ? QStringLiteral("Data de previsão do parto") : QStringLiteral("Data de previsão do desmame"),
                                rgOrdemPrevisao);
    // Brings back what guardaPrevisao stored when the item was last left. TreeView1Change saves
    // the old item before it gets here; the other way round, going from 22 to 26 would store
    // weaning values as farrowing ones.
    const TPrevisaoLembrada& p = partos ? PrevisaoPartos : PrevisaoDesmames;
    edInicioPrevisao->SetData(p.inicio);
    edFimPrevisao->SetData(p.fim);
    edDiasDe->setText(p.de ? QString::number(p.de) : QString());
    edDiasAte->setText(p.ate ? QString::number(p.ate) : QString());
    ArrumaFiltroPrevisao(id);
    // Runs after the visibility set above and may hide rgPrevisao again, when the box for events
    // already done is ticked.
    cbAnaliseCoberturasClick();
    rbPrevisaoPeriodoClick();
}

void TfmrRelManejo::preparaLotesFase(int id) {
    const TGlobaisGranja& g = ContextoGranja;
    const int n = id % 10;
    // The last digit tells the item's kind: 35, 45, 55 and 65 are the forecasts, while 32 to 62
    // list the lots of the phase.
    const bool previsao = id != 80 && n == 5;
    gbDatasLotes->setVisible(!previsao);
    gbPrevisaoLotes->setVisible(previsao);
    const bool localizacao = !previsao && (g.flLocalizacao == QLatin1String("A") || g.flLocalizacao == QLatin1String("L"));
    // the item's index is the report type: 3, by location, only where the farm keeps lots in rooms
    QStringList itens{QStringLiteral("Resumido"), QStringLiteral("Completo"), Traduz(QStringLiteral("Somente saldos"))};
    if (localizacao) itens << Traduz(QStringLiteral("Localização"));
    // The items are set again each time because the location entry comes and goes with the item
    // and the farm. It is added last, so the indices 0 to 2 keep their meaning without it.
    rgTipoLotesFase->SetItems(itens);
    rgTipoLotesFase->SetColumns(int(itens.size()));
    if (id == 80) {
        // Item 80 offers the hospital lot unless the flag is N, whereas the phase lists below
        // offer it only for V.
        ckMostrarHospital->setVisible(g.flHospital != QLatin1String("N"));
        ckAgruparParceiro->setVisible(false);
        return;
    }
    ckMostrarHospital->setVisible(!previsao && g.flHospital == QLatin1String("V"));
    ckAgruparParceiro->setVisible(g.flSPS == QLatin1String("T"));
    if (previsao) {
        static const char* metas[] = {"IdadeSaida_PC", "IdadeSaida_C", "IdadeSaida_RC", "IdadeSaida_T"};
        lbTextoPrevLotes->setText(textoPrevisao(QStringLiteral("Serão listados os lotes que terão %p dias de idade no período do relatório")));
        const int fase = id / 10;
        // The tens digit is the phase, and the table starts at phase 3: id 35 reads IdadeSaida_PC
        // and id 65 reads IdadeSaida_T.
        if (fase >= 3 && fase <= 6) edIdadeMinimaLotes->setText(QString::number(g.Meta(QLatin1String(metas[fase - 3]))));
    }
}

// A negative id means there is no report to mark, and both stars are hidden. If the lookup fails
// the error is logged and the grey star shows, as for a report that is no favourite.
void TfmrRelManejo::mostraFavorito(int id) {
    bool favorito = false;
    if (id >= 0) {
        try {
            bool ok = false;
            const int empresa = ContextoGranja.cdEmpresa.toInt(&ok);
            // A favourite belongs to a farm, a user and an item together, so a farm code that is
            // no number skips the lookup.
            if (ok) favorito = EhFavoritoRelManejo(Base().Conexao(), empresa, vdAplicacao.GetcdUsuario().toInt(), id);
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("fmrRelManejo: ") + MensagemDaExcecao(e));
        }
    }
    imEstrelaFavorita->setVisible(id >= 0 && favorito);
    imEstrelaNormal->setVisible(id >= 0 && !favorito);
}

void TfmrRelManejo::TreeView1Change() {
    const int id = ItemID();
    // Must be the first step: the edits still hold the values of the item being left, and
    // preparaPrevisao below overwrites them.
    guardaPrevisao(m_itemAnterior);
    m_itemAnterior = id;
    // 1
    gbGranjas->hide();
    // The heat filter belongs to phase 0, so its panels are not moved for the other phases.
    if (CodigoFase() == 0) ArrumaFiltroCioMarra(id);
    // 3
    preparaGradeGranjas(id);
    switch (id) {
    case 15:
    case 16:
    case 18: {
        const bool cio = id == 15;
        rgOrdemRepCio->setVisible(true);
        pnFuncionarioRepCio->setVisible(cio);
        // caixa returns a plain QWidget pointer to the QGroupBox it makes, so the cast is needed
        // to reach the title. The spaces around the text match the titles given in criaPaginas.
        static_cast<QGroupBox*>(gbFiltroRepCio)
            ->setTitle(QLatin1Char(' ') + Traduz(cio ? QStringLiteral("Filtros para o relatório") : QStringLiteral("Filtro para o relatório")) +
                       QLatin1Char(' '));
        break;
    }
    case 22:
    case 26: preparaPrevisao(id); break;
    case 32:
    case 42:
    case 52:
    case 62:
    case 35:
    case 45:
    case 55:
    case 65:
    case 80: preparaLotesFase(id); break;
    case 78:
        ckHospitalVendas->setVisible(ContextoGranja.flHospital == QLatin1String("U"));
        break;
    default: break;
    }
    // These items use the worksheet page with its ordering group. Item 71 belongs to phase 7,
    // which is not in the list, but ConfiguraOrdenacaoRelatorio lets it through by its id.
    if (id == 1 || id == 11 || id == 13 || id == 21 || id == 71) ConfiguraOrdenacaoRelatorio({0, 1, 2}, QStringLiteral("Data"), rgOrdemPlanilha);
    // 4
    pnBotoesFasevdOnChange();
    ckMatrizesCobertas->setVisible(id == 12);
    cbMapaCobLegenda->setVisible(id == 14);
    // 5
    mostraFavorito(id);
    // 6: the maternity performance may be limited to a room
    seSalaDesempenho->setVisible(id == 23);
    if (id == 23) {
        TPresetPesquisa sala;
        ConfiguraPesquisaSala(sala, RetornaNomeFase(2));
        AplicaPresetPesquisa(seSalaDesempenho, sala);
        // As with the covering group, the preset's SQL is emptied and replaced, here by the rooms
        // of phase 2.
        seSalaDesempenho->Config.vdSQL.clear();
        mrSQLFirebird.RetornaSalasFase(seSalaDesempenho->Config.vdSQL, QStringLiteral("2"));
    }
}

// ---------------------------------------------------------------- dispatch

void TfmrRelManejo::ExecutaRelatorio() {
    TfmrRelBase::ExecutaRelatorio();  // no default printer: the base's message, nothing dispatched
    // A launch asked for by name goes ahead of the tree, so the selected item plays no part; the
    // second value of the pair stands in as the printed item. The name must already be registered
    // in m_lancadores.
    if (m_lancadorNomeado) {
        ItemImpresso = m_lancadorNomeado->second;
        GravaLogSQL(QStringLiteral("fmrRelManejo: ") + m_lancadorNomeado->first + QStringLiteral("()"));
        m_lancadores.value(m_lancadorNomeado->first)(TChamadaRelatorio{m_lancadorNomeado->first, {}});
        return;
    }
    const int id = ItemID();
    ItemImpresso = id;
    // The closed-lot type goes into the choice as well, because the same item can lead to a
    // different call for the short and the complete report. An item without a call, such as a
    // group heading, ends quietly.
    const std::optional<TChamadaRelatorio> chamada = ChamadaDoItem(id, CodigoFase(), rgLotesFechados->ItemIndex());
    if (!chamada) return;
    GravaLogSQL(QStringLiteral("fmrRelManejo: ") + chamada->Texto());
    const auto it = m_lancadores.constFind(chamada->lancador);
    // Covers both a name that was not registered and one registered with an empty function, which
    // could not be called.
    if (it == m_lancadores.constEnd() || !*it) {
        MensagemInformacao(MensagemFuncaoIndisponivel());
        return;
    }
    (*it)(*chamada);
}

void TfmrRelManejo::SelecionaMatrizesFicha() {
    QStringList lista;
    // When the picker reports no choice, the list already on the page stays.
    if (TfmrRelSelecionaMatrizes::SelecionaParaFicha(this, lista)) RecebeMatrizesSelecionadas(lista);
}

void TfmrRelManejo::RecebeMatrizesSelecionadas(const QStringList& itens) {
    // The new choice replaces the former one; the two are not merged.
    ListaMatrizes->clear();
    ListaMatrizes->addItems(itens);
}

// ---------------------------------------------------------------- forecasts and ordering

void TfmrRelManejo::ConfiguraOrdenacaoRelatorio(const QList<int>& fases, const QString& legenda, TvdRadioGroup* grupo) {
    const int fase = CodigoFase();
    // The order is offered in the phases the caller lists. The general task list, item 71, is let
    // through on its own in phase 7.
    const bool visivel = fases.contains(fase) || (ItemID() == 71 && fase == 7);
    grupo->setVisible(visivel);
    if (!visivel) {
        // A hidden group goes back to its first entry, so an order chosen earlier cannot act on a
        // report that does not offer it.
        grupo->SetItemIndex(0);
        return;
    }
    QString id = ContextoGranja.ID1.nome;
    // The second entry is the name the farm gives its animal identification, without the
    // accelerator mark.
    id.remove(QLatin1Char('&'));
    const QStringList itens{Traduz(legenda), id};
    // The entries are replaced only when the texts differ, and the choice is then put back. A
    // repeated call with the same caption therefore leaves the user's order alone.
    if (grupo->Items() != itens) {
        const int escolhido = grupo->ItemIndex();
        grupo->SetItems(itens);
        grupo->SetItemIndex(escolhido >= 0 && escolhido < itens.size() ? escolhido : 0);
    }
    if (grupo->ItemIndex() < 0) grupo->SetItemIndex(0);
}

void TfmrRelManejo::ArrumaFiltroPrevisao(int id) {
    // The cycle filter is the farrowing forecast's only.
    pnCicloPrevisao->setVisible(id == 22);
    // Clears the hidden edit, so a cycle typed for the farrowings does not stay behind for another
    // item.
    if (id != 22) nuCiclosPrevisaoDePartos->clear();
}

void TfmrRelManejo::rbPrevisaoPeriodoClick() {
    // The two modes exclude each other: the period enables the dates and the sentence with its
    // minimum days, the other mode only the range of days. Disabled edits keep their text, so
    // switching back loses nothing.
    const bool periodo = rbPrevisaoPeriodo->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(edInicioPrevisao), static_cast<QWidget*>(edFimPrevisao),
                       static_cast<QWidget*>(edDiasMinimoPrevisao), static_cast<QWidget*>(lbTextoPrevisao),
                       static_cast<QWidget*>(lbTextoPrevisaoFim)})
        w->setEnabled(periodo);
    // The caption is found through the row widget that campo creates around each edit; an edit
    // placed outside such a row could turn up another label.
    for (TvdEdit* e : {edDiasDe, edDiasAte}) {
        e->setEnabled(!periodo);
        // the days are required in days mode: their captions in bold
        if (auto* lb = e->parentWidget()->findChild<QLabel*>()) {
            QFont fonte = lb->font();
            fonte.setBold(!periodo);
            lb->setFont(fonte);
        }
    }
}

void TfmrRelManejo::cbAnaliseCoberturasClick() {
    // The choice between short and complete is offered only for the farrowing forecast, and only
    // while events already done are left out.
    rgPrevisao->setVisible(ItemID() == 22 && !ckMostrarRealizados->Checked());
}

void TfmrRelManejo::gbPrevisaoExit() {
    const int id = ItemID();
    // Any item other than 22 is saved under the weanings, so this must run only while one of the
    // two forecasts is selected.
    guardaPrevisao(id == 22 ? 22 : 26);
    // The radio button's text names the range for ValidaIntervalo, so its accelerator mark is
    // removed first. The values are saved before the check, even if the range turns out to be
    // refused.
    QString legenda = rbPrevisaoDias->text();
    legenda.remove(QLatin1Char('&'));
    ValidaIntervalo(edDiasDe, edDiasAte, legenda);
}
