// The filter pages of the report centre: the controls the set-up adds with the farm's terms,
// the layouts by the pages' options and the checks run on leaving the edits. What is decided
// lives in FiltrosRelManejo, testable without this window.
#include "reports/centre/ConfiguracoesRelManejo.h"
#include "reports/centre/ControlesPaginaRelManejo.h"
#include "reports/centre/FiltrosRelManejo.h"
#include "reports/centre/TfmrRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/TfmrFormConfirmarCancelarCad.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Finds a page by object name anywhere under the page stack, or gives null when there is none.
// Callers test the result in an `if`, so a window without that page skips the page's whole block,
// and the handlers later test one member of the page before touching the rest.
QWidget* paginaFiltro(QWidget* paginas, const char* nome) {
    auto* p = paginas->findChild<QWidget*>(QLatin1String(nome));
    return p;
}

// Places `w` in the parent's layout if it has one. With no layout the widget is still a child of
// `pai` but gets no position, so a container must receive its layout before its children are made,
// as `linha` and `coluna` do.
void poe(QWidget* pai, QWidget* w) {
    if (pai->layout()) pai->layout()->addWidget(w);
}

// Makes a row container: a plain widget with a horizontal layout and no margins, already placed in
// `pai`. It adds no stretch, because callers still append edits or clear buttons; they close the
// row with addStretch once its last control is in, which keeps the controls packed to the left.
QWidget* linha(QWidget* pai, const char* nome) {
    auto* w = new QWidget(pai);
    w->setObjectName(QLatin1String(nome));
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    poe(pai, w);
    return w;
}

// The title decides the class: with text the result is a QGroupBox that keeps its style's margins,
// without it a plain widget with none. A title of a single blank still counts as text, and callers
// use that to get a frame whose title can be set later through a cast to QGroupBox.
QWidget* coluna(QWidget* pai, const char* nome, const QString& titulo = {}) {
    QWidget* w = titulo.isEmpty() ? new QWidget(pai) : new QGroupBox(titulo, pai);
    w->setObjectName(QLatin1String(nome));
    auto* l = new QVBoxLayout(w);
    if (titulo.isEmpty()) l->setContentsMargins(0, 0, 0, 0);
    poe(pai, w);
    return w;
}

QLabel* rotulo(const QString& texto, QWidget* pai, const char* nome = "") {
    auto* l = new QLabel(texto, pai);
    if (*nome) l->setObjectName(QLatin1String(nome));
    poe(pai, l);
    return l;
}

// A link-like label: the accelerator "&" of the caption is not drawn.
QLabel* link(const QString& texto, QWidget* pai, const char* nome = "") {
    QString t = texto;
    // The accelerator mark has to go before the text is escaped: toHtmlEscaped would turn "&" into
    // "&amp;", and removing the mark afterwards would leave "amp;" in the caption. The anchor
    // around the text is what makes the label emit linkActivated.
    t.remove(QLatin1Char('&'));
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">") + t.toHtmlEscaped() + QStringLiteral("</a>"), pai);
    if (*nome) l->setObjectName(QLatin1String(nome));
    poe(pai, l);
    return l;
}

TvdCheckBox* caixaMarcar(const QString& texto, QWidget* pai, const char* nome, bool marcada = false) {
    auto* c = new TvdCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    // The initial tick is set here, before the caller can attach an OnClick handler, so creating a
    // box that starts ticked does not run the page's handler while its other controls may still be
    // missing.
    c->SetChecked(marcada);
    c->setMinimumHeight(18);
    poe(pai, c);
    return c;
}

TvdRadioGroup* grupoRadio(const QString& titulo, const QStringList& itens, QWidget* pai, const char* nome, int indice = 0) {
    auto* r = new TvdRadioGroup(pai);
    r->setObjectName(QLatin1String(nome));
    r->SetCaption(titulo);
    r->SetItems(itens);
    r->SetItemIndex(indice);
    // Room for the caption plus one line per item in a single column: four items give 22 + 20 * 4
    // = 102. A caller that fills the items or changes the columns afterwards has to set the height
    // again, as the order groups that start empty do.
    r->setMinimumHeight(22 + 20 * int(itens.size()));
    poe(pai, r);
    return r;
}

// `largura` is a maximum, so the layout may shrink the edit but does not stretch it across the
// row. The validation on exit is attached by the caller.
TvdEdit* edicao(QWidget* pai, const char* nome, int largura = 50) {
    auto* e = new TvdEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaximumWidth(largura);
    poe(pai, e);
    return e;
}

TvdSearch* pesquisa(const QString& titulo, QWidget* pai, const char* nome) {
    // The caption and the lookup share a row of their own, and only the lookup is returned. Code
    // that must show or hide both reaches the row through the lookup's parentWidget(), as the room
    // panel of the sow list and the breed panel of the performance page do, so the lookup must
    // stay a direct child of that row.
    QWidget* l = linha(pai, "");
    auto* lb = new QLabel(titulo, l);
    l->layout()->addWidget(lb);
    auto* s = new TvdSearch(l);
    s->setObjectName(QLatin1String(nome));
    s->setMaximumWidth(260);
    l->layout()->addWidget(s);
    static_cast<QHBoxLayout*>(l->layout())->addStretch();
    return s;
}

// Items, default and columns of a radio group, keeping the choice when the items stay.
void itensGrupo(TvdRadioGroup* r, const QStringList& itens, int padrao, int colunas = 1) {
    // New items would leave the old index pointing at a different option, so they bring the
    // default with them. Unchanged items keep the index, unless nothing is chosen (below 0), when
    // the default is applied as well.
    if (r->Items() != itens) {
        r->SetItems(itens);
        r->SetItemIndex(padrao);
    } else if (r->ItemIndex() < 0) {
        r->SetItemIndex(padrao);
    }
    r->SetColumns(colunas);
    // Rows are the items divided by the columns, rounded up: five items in two columns give (5 + 2
    // - 1) / 2 = 3 rows, so 22 + 60 = 82. `colunas` must be at least 1, since it is the divisor.
    r->setMinimumHeight(22 + 20 * ((int(itens.size()) + colunas - 1) / colunas));
}

// Runs `sair` when the focus leaves `painel` for a control outside it.
void aoSairDoPainel(QObject* dono, QWidget* painel, std::function<void()> sair) {
    // `dono` is the context of the connection, which ends with it; `painel` is held as a bare
    // pointer and so must live as long as `dono`. Moving between two edits of the panel does
    // nothing. A null `depois`, as when the window loses the focus to another one, counts as
    // leaving, and `sair` runs then too.
    QObject::connect(qApp, &QApplication::focusChanged, dono, [painel, sair](QWidget* antes, QWidget* depois) {
        if (!antes || !painel->isAncestorOf(antes)) return;
        if (depois && painel->isAncestorOf(depois)) return;
        sair();
    });
}
}  // namespace

namespace {
TvdDate* data(QWidget* pai, const char* nome) {
    auto* d = new TvdDate(pai);
    d->setObjectName(QLatin1String(nome));
    d->setMaximumWidth(100);
    poe(pai, d);
    return d;
}

// Two dates "from" .. "to" in a row.
void periodo(QWidget* pai, const char* nome, TvdDate*& inicio, TvdDate*& fim, const char* nomeInicio, const char* nomeFim) {
    QWidget* l = linha(pai, nome);
    // The two edits are handed back through the reference parameters, so the caller passes the
    // window's members and finds them filled on return. The row is already closed with a stretch,
    // so nothing should be appended after it.
    inicio = data(l, nomeInicio);
    rotulo(Traduz(QStringLiteral("a")), l);
    fim = data(l, nomeFim);
    static_cast<QHBoxLayout*>(l->layout())->addStretch();
}

// A range caption "… %p … %p …" laid out around its two edits.
QWidget* faixaRotulo(QWidget* pai, const char* nome, const QString& legenda, TvdEdit*& inicial, TvdEdit*& final_,
                     const char* nomeI, const char* nomeF) {
    QWidget* l = linha(pai, nome);
    // The caption is cut at its "%p" marks: "I&dade entre %p e %p dias" gives "I&dade entre", "e"
    // and "dias", placed before, between and after the edits. QStringList::value returns an empty
    // string past the end, so a caption or translation with fewer parts simply gets fewer labels.
    const QStringList partes = legenda.split(QStringLiteral("%p"));
    auto* primeiro = rotulo(partes.value(0).trimmed(), l);
    inicial = edicao(l, nomeI);
    // The accelerator in the first part of the caption, such as the "d" of "I&dade", moves the
    // focus to the first edit, because a QLabel passes its shortcut on to its buddy.
    primeiro->setBuddy(inicial);
    if (!partes.value(1).trimmed().isEmpty()) rotulo(partes.value(1).trimmed(), l);
    final_ = edicao(l, nomeF);
    if (!partes.value(2).trimmed().isEmpty()) rotulo(partes.value(2).trimmed(), l);
    return l;
}

TvdBitBtn* botaoLimpar(QWidget* linhaPai, const char* nome) {
    auto* b = new TvdBitBtn(linhaPai);
    b->setObjectName(QLatin1String(nome));
    b->setText(QStringLiteral("X"));
    b->setToolTip(Traduz(QStringLiteral("Limpar")));
    linhaPai->layout()->addWidget(b);
    CarregaBitmapsLimpar(b);
    return b;
}

// A radio button with its lookup beside it, in a row.
TvdSearch* radioPesquisa(QWidget* pai, const char* nomeLinha, const QString& legenda, QRadioButton*& radio, const char* nomeRadio,
                         const char* nomePesquisa) {
    QWidget* l = linha(pai, nomeLinha);
    radio = new QRadioButton(legenda, l);
    radio->setObjectName(QLatin1String(nomeRadio));
    // The minimum width lets the lookups of two rows, one under the other, begin at the same place
    // as long as both captions fit within 200 pixels.
    radio->setMinimumWidth(200);
    l->layout()->addWidget(radio);
    auto* s = new TvdSearch(l);
    s->setObjectName(QLatin1String(nomePesquisa));
    s->setMaximumWidth(260);
    l->layout()->addWidget(s);
    static_cast<QHBoxLayout*>(l->layout())->addStretch();
    return s;
}

// Two radio buttons in different rows, one of them on.
void exclusivos(QRadioButton* a, QRadioButton* b) {
    // Qt makes radio buttons exclusive among the children of one parent, and these two sit in
    // different rows, so without a common group both could be on at once. The group is owned by
    // the container of the first button's row, so each button has to be inside a row that already
    // has a parent.
    auto* g = new QButtonGroup(a->parentWidget()->parentWidget());
    g->addButton(a);
    g->addButton(b);
}

void poeNoTopo(QWidget* pagina, QWidget* w) {
    // Moves a widget that may already be in the page to the first position. Successive calls stack
    // upwards, the last one ending on top, so callers go from the lower control to the upper one.
    // A page whose layout is not a box layout is left alone.
    if (auto* l = qobject_cast<QBoxLayout*>(pagina->layout())) {
        l->removeWidget(w);
        l->insertWidget(0, w);
    }
}
}  // namespace

static void criaPaginaChecagens(TfmrRelManejo& f, QWidget* p, const TTermosFiltro& t);
static void criaControlesListas(TfmrRelManejo& f, const TTermosFiltro& t);
static void configuraPesquisas(TfmrRelManejo& f, const TTermosFiltro& t);

// Builds the controls page by page, then wires them. The order matters: criaControlesListas fills
// the members of several pages first, the blocks below add the rest and run each layout handler
// once its controls exist, and configuraPesquisas comes last because it connects lookups created
// by both. It is meant for one call per window, since a second would add every control and
// connection again.
void TfmrRelManejo::ConfiguraFiltros() {
    const TTermosFiltro t = TermosFiltroDaGranja(ContextoGranja);
    criaControlesListas(*this, t);

    // The sow list.
    if (QWidget* p = paginaFiltro(vdPageControl1, "TabSheet1")) {
        rgMatrizes->SetCaption(Traduz(QStringLiteral(" &Selecione o tipo de relatório ")));
        rgMatrizes->SetItems(ItensTipoListaMatrizes());
        rgMatrizes->SetItemIndex(0);
        // Space for seven options of one line: 22 + 20 * 7 = 162. The figure is fixed rather than
        // taken from the items, so it has to follow if the list of report types grows past seven.
        rgMatrizes->setMinimumHeight(22 + 20 * 7);
        pnOpcoesMatrizes = coluna(p, "pnOpcoesMatrizes");
        // The box already exists on the page, so it leaves the page's layout before being given to
        // the options panel. Being moved first, it also stands first there, above the boxes
        // created next, and is hidden with them when ArrumaTelaListaMatrizes hides the panel.
        if (QBoxLayout* l = qobject_cast<QBoxLayout*>(p->layout())) l->removeWidget(ckMarras);
        ckMarras->setParent(pnOpcoesMatrizes);
        pnOpcoesMatrizes->layout()->addWidget(ckMarras);
        ckResumoMatrizes = caixaMarcar(Traduz(QStringLiteral("Visualizar relatório resumido")), pnOpcoesMatrizes, "ckResumoMatrizes");
        ckOcultarFornecedor = caixaMarcar(Traduz(QStringLiteral("Não mostrar o fornecedor")), pnOpcoesMatrizes, "ckOcultarFornecedor");
        ckTentativasCobertura = caixaMarcar(Traduz(QStringLiteral("Só listar as matrizes com mais de uma tentativa de cobertura")),
                                            pnOpcoesMatrizes, "ckTentativasCobertura");
        pnDiasMatrizes = linha(p, "pnDiasMatrizes");
        lbDiasMatrizes = rotulo(QString(), pnDiasMatrizes, "lbDiasMatrizes");
        edDiasMatrizesI = edicao(pnDiasMatrizes, "edDiasMatrizesI");
        rotulo(Traduz(QStringLiteral("a")), pnDiasMatrizes);
        edDiasMatrizesF = edicao(pnDiasMatrizes, "edDiasMatrizesF");
        lbDiasRotulo = rotulo(QString(), pnDiasMatrizes, "lbDiasRotulo");
        lbDiasMatrizes->setBuddy(edDiasMatrizesI);
        static_cast<QHBoxLayout*>(pnDiasMatrizes->layout())->addStretch();
        QWidget* ciclo = linha(p, "pnCicloMatrizes");
        auto* lbCiclo = rotulo(Traduz(QStringLiteral("Cic&lo")), ciclo);
        ednuCiclos = edicao(ciclo, "ednuCiclos", 40);
        // Two characters at most, so a cycle typed here cannot exceed 99; what is accepted within
        // that is decided by ValidarNumeroDeCiclosMatriz on exit.
        ednuCiclos->setMaxLength(2);
        lbCiclo->setBuddy(ednuCiclos);
        static_cast<QHBoxLayout*>(ciclo->layout())->addStretch();
        seRacaMatrizes = pesquisa(Traduz(QStringLiteral("Raça")), p, "seRacaMatrizes");
        seFornecedorMatrizes = pesquisa(Traduz(QStringLiteral("Fornecedor")), p, "seFornecedorMatrizes");
        seSalaMatrizes = pesquisa(Traduz(QStringLiteral("Localização")), p, "seSalaMatrizes");
        pnSalaMatrizes = seSalaMatrizes->parentWidget();
        pnSalaMatrizes->setObjectName(QStringLiteral("pnSalaMatrizes"));
        // Created without items, because the orders depend on the report type and are filled in by
        // ArrumaTelaListaMatrizes. It is also the last control made for this page, and that method
        // tests it to know that the others are there.
        rgOrdemMatrizes = grupoRadio(Traduz(QStringLiteral(" &Ordenar relatório por ")), {}, p, "rgOrdemMatrizes");
        connect(rgMatrizes, &TvdRadioGroup::Alterado, this, [this] { ArrumaTelaListaMatrizes(); });
        ednuCiclos->OnExit = [this](QObject*) { ValidarNumeroDeCiclosMatriz(ednuCiclos); };
    }

    // Gilts in anoestrus and the gilt list.
    if (QWidget* p = paginaFiltro(vdPageControl1, "tabAnestro")) {
        lbAnestro = rotulo(LegendaAnestro(t), p, "lbAnestro");
        rgOrdemAnestro = grupoRadio(Traduz(QStringLiteral(" Ordenação ")), ItensOrdemAnestro(t), p, "rgOrdemAnestro", 1);
        seRacaAnestro = pesquisa(Traduz(QStringLiteral("Raça")), p, "seRacaAnestro");
    }
    // The group was on the page before this set-up, so it gets the farm's wording through
    // itensGrupo, which leaves an existing choice alone if the items are the same and otherwise
    // selects the second one, index 1.
    itensGrupo(rgOrdemMarra, ItensOrdemListaMarras(t), 1);

    // The boar list.
    if (QWidget* p = paginaFiltro(vdPageControl1, "tabMachos")) {
        rgMachos = grupoRadio(Traduz(QStringLiteral(" &Selecione o tipo de relatório ")), ItensTipoListaMachos(t), p, "rgMachos");
        ckNaoListarSemens = caixaMarcar(Traduz(QStringLiteral("Não listar os sêmens")), p, "ckNaoListarSemens");
        ckNaoListarRufioes = caixaMarcar(Traduz(QStringLiteral("Não listar rufiões")), p, "ckNaoListarRufioes");
        pnResumoMachos = coluna(p, "pnResumoMachos");
        ckResumoMachos = caixaMarcar(Traduz(QStringLiteral("Visualizar relatório resumido")), pnResumoMachos, "ckResumoMachos");
        ckOcultarFornecedorMachos = caixaMarcar(Traduz(QStringLiteral("Não mostrar o fornecedor")), pnResumoMachos, "ckOcultarFornecedorMachos");
        seRacaMachos = pesquisa(Traduz(QStringLiteral("Raça")), p, "seRacaMachos");
        seFornecedorMachos = pesquisa(Traduz(QStringLiteral("Fornecedor")), p, "seFornecedorMachos");
        pnIntervaloIdade = faixaRotulo(p, "pnIntervaloIdade", Traduz(QStringLiteral("I&dade entre %p e %p dias"), QStringLiteral("IDADE ENTRE")),
                                       edIdadeMachoI, edIdadeMachoF, "edIdadeMachoI", "edIdadeMachoF");
        static_cast<QHBoxLayout*>(pnIntervaloIdade->layout())->addStretch();
        rgOrdemMachos = grupoRadio(Traduz(QStringLiteral(" &Ordenar relatório por ")), {}, p, "rgOrdemMachos");
        connect(rgMachos, &TvdRadioGroup::Alterado, this, [this] { rgMachosClick(); });
        // The two ages are compared when the focus leaves the whole row and not at each edit, so
        // the user can fill in the first and go on to the second without being told that the
        // interval is incomplete or reversed.
        aoSairDoPainel(this, pnIntervaloIdade, [this] { ValidaIntervalo(edIdadeMachoI, edIdadeMachoF, QStringLiteral("Idade")); });
        // Run once by hand: no change signal has been sent since the connection was made, and the
        // order group is still empty until this call gives it the items of the selected type.
        rgMachosClick();
    }

    // Hospital boxes and the production-cost and general-report options.
    cbHospital->SetCaption(LegendaHospitalDesempenho(t));
    cbHospital2->SetCaption(LegendaHospitalDesempenho(t));
    ckMostrarHospital->SetCaption(LegendaLoteHospital(t));
    {
        // The index is saved before the items are replaced and put back after, so rewording the
        // options with the farm's terms does not lose the choice. With nothing selected, -1, the
        // first option is taken.
        const int escolhido = rgCustoOpcao->ItemIndex();
        rgCustoOpcao->SetItems(ItensCustoProducao(t));
        rgCustoOpcao->SetItemIndex(escolhido < 0 ? 0 : escolhido);
    }
    rgOpcaoMirelGeral->SetCaption(LegendaOpcaoMirelGeral(t));

    // Sow productivity: the selection, its interval and the wording of the quantity.
    if (QWidget* p = paginaFiltro(vdPageControl1, "tabProdutividade")) {
        rgProdutividadeMatrizes = grupoRadio(Traduz(QStringLiteral(" Selecionar ")),
                                             {Traduz(QStringLiteral("Todas as matrizes")), Traduz(QStringLiteral("Apenas as gestantes")),
                                              Traduz(QStringLiteral("Apenas as lactantes")), Traduz(QStringLiteral("Apenas as vazias"))},
                                             p, "rgProdutividadeMatrizes");
        pnIntervaloCiclos = linha(p, "pnIntervaloCiclos");
        lbIntervaloProdutividade = rotulo(Traduz(QStringLiteral("Ciclo")), pnIntervaloCiclos, "lbIntervaloProdutividade");
        moDiasProdutividadeI = edicao(pnIntervaloCiclos, "moDiasProdutividadeI");
        rotulo(Traduz(QStringLiteral("a")), pnIntervaloCiclos);
        moDiasProdutividadeF = edicao(pnIntervaloCiclos, "moDiasProdutividadeF");
        static_cast<QHBoxLayout*>(pnIntervaloCiclos->layout())->addStretch();
        // The blank title makes this a group box and not a plain widget, which
        // rgProdutividadeSelecionarClick relies on when it casts the container to QGroupBox to
        // write its title.
        gbQuantidadeProdutividade = coluna(p, "gbQuantidadeProdutividade", QStringLiteral(" "));
        lbFraseProdutividade = rotulo(QString(), gbQuantidadeProdutividade, "lbFraseProdutividade");
        lbSufixoProdutividade = rotulo(QString(), gbQuantidadeProdutividade, "lbSufixoProdutividade");
        connect(rgProdutividadeMatrizes, &TvdRadioGroup::Alterado, this, [this] {
            static const char* const rotulos[] = {"Ciclo", "Dias gestante", "Dias lactante", "Dias vazias"};
            // The interval's label follows the selected group of sows by index: 2, the lactating
            // ones, shows "Dias lactante". The clamp to 0..3 maps "nothing selected", -1, to
            // "Ciclo" and keeps the read inside the array, so a fifth option would need both a new
            // label and a new upper bound.
            const int i = qBound(0, rgProdutividadeMatrizes->ItemIndex(), 3);
            lbIntervaloProdutividade->setText(Traduz(QString::fromUtf8(rotulos[i])));
        });
        // Two checks cover these edits: each value by itself when its edit is left, and the pair
        // when the focus leaves the row. The loop variable is captured by value, so each handler
        // keeps its own edit.
        for (TvdEdit* e : {moDiasProdutividadeI, moDiasProdutividadeF})
            e->OnExit = [this, e](QObject*) { ValidarNumeroDeCiclosMatriz(e); };
        aoSairDoPainel(this, pnIntervaloCiclos,
                       [this] { ValidaIntervalo(moDiasProdutividadeI, moDiasProdutividadeF, QStringLiteral("Ciclo")); });
        connect(rgProdutividadeSelecionar, &TvdRadioGroup::Alterado, this, [this] { rgProdutividadeSelecionarClick(); });
        for (QRadioButton* b : {rbQuantidade, rbPercentual})
            connect(b, &QRadioButton::toggled, this, [this] { rgProdutividadeSelecionarClick(); });
        // Writes the initial title and sentence, which were created blank. The labels exist by
        // now, and the method returns at once if they do not.
        rgProdutividadeSelecionarClick();
    }

    // The performance page.
    if (QWidget* p = paginaFiltro(vdPageControl1, "tabDesempenho")) {
        rgGrupoDesempenho = grupoRadio(Traduz(QStringLiteral(" Grupo ")),
                                       {Traduz(QStringLiteral("Raça")), Traduz(QStringLiteral("Ciclo")),
                                        Traduz(QStringLiteral("IA/Monta Natural"))},
                                       p, "rgGrupoDesempenho");
        rgPeriodoDesempenho = grupoRadio(Traduz(QStringLiteral(" Período ")),
                                         {Traduz(QStringLiteral("Mensal")), Traduz(QStringLiteral("Trimestral")),
                                          Traduz(QStringLiteral("Semestral")), Traduz(QStringLiteral("Anual"))},
                                         p, "rgPeriodoDesempenho");
        pnCicloDesempenho = linha(p, "pnCicloDesempenho");
        auto* lbCicloDesempenho = rotulo(Traduz(QStringLiteral("Cic&lo")), pnCicloDesempenho);
        nuCiclo = edicao(pnCicloDesempenho, "nuCiclo", 40);
        lbCicloDesempenho->setBuddy(nuCiclo);
        nuCiclo->setMaxLength(2);
        static_cast<QHBoxLayout*>(pnCicloDesempenho->layout())->addStretch();
        nuCiclo->OnExit = [this](QObject*) { ValidarNumeroDeCiclosMatriz(nuCiclo); };
        seRacaDesempenho = pesquisa(Traduz(QStringLiteral("Raça")), p, "seRacaDesempenho");
        pnRacaDesempenho = seRacaDesempenho->parentWidget();
        pnRacaDesempenho->setObjectName(QStringLiteral("pnRacaDesempenho"));
        seProcedenciaDesempenho = pesquisa(Traduz(QStringLiteral("Procedência")), p, "seProcedenciaDesempenho");
        QWidget* idade = faixaRotulo(p, "pnIdade1Cio", Traduz(QStringLiteral("I&dade de 1o cio entre %p e %p dias"), QStringLiteral("* IDADE_1_CIO")),
                                     edIdade1CioI, edIdade1CioF, "edIdade1CioI", "edIdade1CioF");
        // The clear button has to be added before the stretch of the next line; after it, the
        // button would be pushed to the right edge, away from the edits it empties.
        btLimparIdadeCio = botaoLimpar(idade, "btLimparIdadeCio");
        static_cast<QHBoxLayout*>(idade->layout())->addStretch();
        QWidget* cio = linha(p, "pnCioCobertura");
        auto* lbCio = rotulo(Traduz(QStringLiteral("Cio de cobertura")), cio);
        edCioCobertura = edicao(cio, "edCioCobertura", 40);
        lbCio->setBuddy(edCioCobertura);
        btLimparNuCio = botaoLimpar(cio, "btLimparNuCio");
        static_cast<QHBoxLayout*>(cio->layout())->addStretch();
        connect(btLimparIdadeCio, &QAbstractButton::clicked, this, [this] {
            edIdade1CioI->clear();
            edIdade1CioF->clear();
        });
        connect(btLimparNuCio, &QAbstractButton::clicked, this, [this] { edCioCobertura->clear(); });
        gbComparaRacas = coluna(p, "gbComparaRacas", Traduz(QStringLiteral(" Raças ")));
        QLabel* lbRacas = link(Traduz(QStringLiteral("&Clique aqui para selecionar as raças")), gbComparaRacas, "lbSelecionarRacas");
        ListaRacasComparadas = new QListWidget(gbComparaRacas);
        ListaRacasComparadas->setObjectName(QStringLiteral("ListaRacasComparadas"));
        ListaRacasComparadas->setMaximumHeight(90);
        gbComparaRacas->layout()->addWidget(ListaRacasComparadas);
        connect(lbRacas, &QLabel::linkActivated, this, [this] {
            // A false result leaves both the screen and this handler's work untouched. Otherwise
            // the picker has filled the codes and the names, and the list on screen is rebuilt
            // from the names, so it shows the new selection and not an addition to the old one.
            if (!SelecionaRacasComparacao(this, CodigosRacasComparadas, RacasComparadas)) return;
            ListaRacasComparadas->clear();
            ListaRacasComparadas->addItems(RacasComparadas);
        });
        QWidget* limpaRacas = linha(gbComparaRacas, "pnLimparRacas");
        btLimparRacas = botaoLimpar(limpaRacas, "btLimparRacas");
        btLimparRacas->setText(Traduz(QStringLiteral("Limpar")));
        static_cast<QHBoxLayout*>(limpaRacas->layout())->addStretch();
        connect(btLimparRacas, &QAbstractButton::clicked, this, [this] {
            // Codes, names and visible list describe the same selection and are emptied together;
            // clearing the visible list alone would leave breeds in the comparison that the user
            // no longer sees.
            CodigosRacasComparadas.clear();
            RacasComparadas.clear();
            ListaRacasComparadas->clear();
        });
        gbLinhasExtras = coluna(p, "gbLinhasExtras", Traduz(QStringLiteral(" Selecione as colunas adicionais que deseja visualizar no relatório ")));
        gbConfigIndices = coluna(p, "gbConfigIndices", QStringLiteral(" "));
        QLabel* lbConfigRel = link(Traduz(QStringLiteral("Clique aqui para configurar os índices que você deseja que apareçam no relatório"),
                                          QStringLiteral("CONFIGRELATORIO")),
                                   gbConfigIndices, "lbConfigRel");
        // The phase is read when the link is clicked, not when it is created, because the same
        // page serves whichever phase is current at that moment.
        connect(lbConfigRel, &QLabel::linkActivated, this, [this] { ConfiguraIndicesDesempenho(this, QString::number(CodigoFase())); });
        lbFaixas = link(Traduz(QStringLiteral("Clique aqui para configurar as faixas")), p, "lbFaixas");
        connect(lbFaixas, &QLabel::linkActivated, this, [this] { ConfiguraFaixasCiclo(this, Base().Conexao()); });
        for (TvdRadioGroup* r : {rgTipoRelatorioDesempRep, rgGrupoDesempenho, rgPeriodoDesempenho})
            connect(r, &TvdRadioGroup::Alterado, this, [this] { ArrumaTelaDesempenho(); });
        // The first layout is made by hand, after the breeds box, the extra columns, the indices
        // and the bands link have all been created, since the method touches every one of them
        // without testing it.
        ArrumaTelaDesempenho();
        // Laid out again each time the page shows (phase and type may have changed meanwhile).
        connect(vdPageControl1, &QStackedWidget::currentChanged, this, [this, p] {
            if (vdPageControl1->currentWidget() == p) ArrumaTelaDesempenho();
        });
    }

    // The general report's indices: every phase, through the picker's own phase bar.
    if (QWidget* p = paginaFiltro(vdPageControl1, "tabMirelGeral")) {
        QLabel* l = link(Traduz(QStringLiteral("Clique aqui para configurar os índices que você deseja que apareçam no relatório"),
                                QStringLiteral("CONFIGRELATORIO")),
                         p, "lbConfigRelGeral");
        connect(l, &QLabel::linkActivated, this, [this] { ConfiguraIndicesDesempenho(this, {}); });
    }

    // The closed-lot report's columns: only the complete report has them.
    if (QWidget* p = paginaFiltro(vdPageControl1, "tabDesempLotesFechados")) {
        QWidget* caixa = coluna(p, "gbConfigLotesFechados", QStringLiteral(" "));
        QLabel* l = link(Traduz(QStringLiteral("Clique aqui para configurar os índices que você deseja que apareçam no relatório"),
                                QStringLiteral("CONFIGRELATORIO")),
                         caixa, "lbConfigRelLotesFechados");
        connect(l, &QLabel::linkActivated, this, [this] { ConfiguraIndicesLotesFechados(this, CodigoFase()); });
        // One lambda serves three moments: a change of the report type, the page being shown and
        // the end of this block. The columns' box is visible with the second option, index 1, and
        // hidden with any other.
        const auto mostra = [this, caixa] { caixa->setVisible(rgLotesFechados->ItemIndex() == 1); };
        connect(rgLotesFechados, &TvdRadioGroup::Alterado, this, mostra);
        // the stored type is put back without a click
        connect(vdPageControl1, &QStackedWidget::currentChanged, this, [this, p, mostra] {
            if (vdPageControl1->currentWidget() == p) mostra();
        });
        mostra();
    }

    // The lot card.
    if (QWidget* p = paginaFiltro(vdPageControl1, "tabFichaLote")) {
        gbOpcoesFichaLote = coluna(p, "gbOpcoesFichaLote", Traduz(QStringLiteral(" Opções ")));
        for (TvdCheckBox* c : {ckInformacoesFinanceiras, ckListarTarefasPlanilha, ckInfoAdicionalLote}) {
            // The three boxes are already on the page, so each leaves the page's layout before it
            // moves into the options box. ArrumaTelaFichaLote can then hide the whole box or
            // single entries of it.
            if (QBoxLayout* l = qobject_cast<QBoxLayout*>(p->layout())) l->removeWidget(c);
            c->setParent(gbOpcoesFichaLote);
            gbOpcoesFichaLote->layout()->addWidget(c);
        }
        seLoteFicha = pesquisa(Traduz(QStringLiteral("Lote")), p, "seLoteFicha");
        TPresetPesquisa lote;
        ConfiguraPesquisaLote(lote);
        AplicaPresetPesquisa(seLoteFicha, lote);
        // The lookup hands over its own "show the message" flag by reference, and
        // seLotevdOnLookupError turns it off once it has found a reason of its own to give.
        seLoteFicha->vdOnLookupError = [this](QObject*, bool& mostra) { seLotevdOnLookupError(mostra); };
        lbConfigFichaLote = link(Traduz(QStringLiteral("Clique aqui para configurar a ficha do lote completa"), QStringLiteral("CONFIGFICHACOMP")),
                                   p, "lbConfigFichaLote");
        connect(lbConfigFichaLote, &QLabel::linkActivated, this, [this] { ConfiguraOperacoesFichaLote(this, CodigoFase()); });
        connect(vdPageControl1, &QStackedWidget::currentChanged, this, [this, p] {
            if (vdPageControl1->currentWidget() == p) ArrumaTelaFichaLote(CodigoFase());
        });
    }

    if (QWidget* p = paginaFiltro(vdPageControl1, "tabCheck")) {
        // The page is built once here, but the two adjustments below wait until it is the current
        // page: they depend on the farm and on the width of its boxes, and on a narrow screen
        // AjustaTelaChecagens passes over boxes that are not visible.
        criaPaginaChecagens(*this, p, t);
        connect(vdPageControl1, &QStackedWidget::currentChanged, this, [this, p] {
            if (vdPageControl1->currentWidget() != p) return;
            tabCheckShow();
            if (QScreen* tela = screen()) AjustaTelaChecagens(tela->geometry().width());
        });
    }

    // Year edits: digits only, four at most.
    for (TvdEdit* e : {edAnoDesempenho, edAnoFase, edAnoCusto}) {
        e->setMaxLength(4);
        // A QRegularExpressionValidator compares the entire text, so letters and signs are refused
        // while typing. The lower bound of 0 digits lets the edit be left blank. The validator is
        // a child of its edit and is deleted with it.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), e));
    }

    // The task list: the animals, the grid and the change-task link.
    if (gbOpcoesPlanilha) {
        if (auto* g = qobject_cast<QGroupBox*>(gbOpcoesPlanilha))
            g->setTitle(Traduz(QStringLiteral(" Selecione os animais que você deseja visualizar nas tarefas ")));
        // each animal's button above its box toggles it, as the stock page's
        QWidget* animais = linha(gbOpcoesPlanilha, "pnBotoesPlanilha");
        // The table holds the addresses of the window's pointers, so the loop can fill the members
        // themselves. The captions are UTF-8 literals and are read with fromUtf8, which "Leitões"
        // needs, while the object names are plain Latin-1.
        const struct {
            TvdCheckBox** ck;
            const char *legenda, *nomeCk, *nomeBt;
        } caixas[] = {{&ckPlanilhaMarrasVazias, "Vazias", "ckPlanilhaMarrasVazias", "btPlanilhaMarrasVazias"},
                      {&ckPlanilhaGestantes, "Gestantes", "ckPlanilhaGestantes", "btPlanilhaGestantes"},
                      {&ckPlanilhaLactantes, "Lactantes", "ckPlanilhaLactantes", "btPlanilhaLactantes"},
                      {&ckPlanilhaLeitoes, "Leitões", "ckPlanilhaLeitoes", "btPlanilhaLeitoes"}};
        for (const auto& c : caixas) {
            QWidget* col = coluna(animais, "");
            const QString legenda = Traduz(QString::fromUtf8(c.legenda));
            auto* b = new QToolButton(col);
            b->setObjectName(QLatin1String(c.nomeBt));
            b->setText(legenda);
            b->setMinimumSize(90, 30);
            col->layout()->addWidget(b);
            *c.ck = caixaMarcar(legenda, col, c.nomeCk, true);
            (*c.ck)->setMinimumWidth((*c.ck)->LarguraAtiva() + 8);
            // The pointer is copied to a local for the click handler: `c` refers to an entry of a
            // table that is gone when this method returns, whereas the box itself lives on with
            // the window.
            TvdCheckBox* ck = *c.ck;
            connect(b, &QToolButton::clicked, this, [ck] { ck->SetChecked(!ck->Checked()); });  // the box reloads the tasks
        }
        static_cast<QHBoxLayout*>(animais->layout())->addStretch();
        QWidget* p = gbOpcoesPlanilha->parentWidget();
        grdPlanilha = new TvdDBGrid(p);
        grdPlanilha->setObjectName(QStringLiteral("grdPlanilha"));
        grdPlanilha->SetDataSet(qyPlanilha);
        grdPlanilha->setMinimumHeight(140);
        poe(p, grdPlanilha);
        QWidget* l = linha(p, "pnTarefa");
        auto* bt = new TvdBitBtn(l);
        bt->setObjectName(QStringLiteral("btTarefa"));
        bt->setText(Traduz(QStringLiteral("Alterar")));
        l->layout()->addWidget(bt);
        btTarefa = bt;
        lbAlterarTarefa = new QLabel(QStringLiteral("<a href=\"#\">") + Traduz(QStringLiteral("Clique aqui para alterar a tarefa")) +
                                         QStringLiteral("</a>"),
                                     l);
        lbAlterarTarefa->setObjectName(QStringLiteral("lbAlterarTarefa"));
        l->layout()->addWidget(lbAlterarTarefa);
        static_cast<QHBoxLayout*>(l->layout())->addStretch();
        connect(bt, &QAbstractButton::clicked, this, [this] { btTarefaClick(); });
        // The link and the double click on the grid go through the button rather than calling
        // btTarefaClick, so disabling the button stops all three ways in, because
        // QAbstractButton::click does nothing on a disabled button.
        connect(lbAlterarTarefa, &QLabel::linkActivated, this, [this] { btTarefa->click(); });
        connect(grdPlanilha, &QAbstractItemView::doubleClicked, this, [this] { btTarefa->click(); });
        // The reload is attached after all four boxes exist, because AtualizaPlanilhaSituacoes
        // reads the four together and tests just the first for null.
        for (TvdCheckBox* c : {ckPlanilhaMarrasVazias, ckPlanilhaGestantes, ckPlanilhaLactantes, ckPlanilhaLeitoes})
            c->OnClick = [this] { AtualizaPlanilhaSituacoes(); };
    }
    // The forecasts: the filter modes, the done-events box and the checks on leaving the filter.
    if (gbFiltroPrevisao) {
        // Both buttons are connected, so one change of mode runs the handler twice, for the button
        // going off and the one going on. The handler must therefore depend on the state it finds
        // and not on the number of calls.
        for (QRadioButton* rb : {rbPrevisaoPeriodo, rbPrevisaoDias})
            connect(rb, &QRadioButton::toggled, this, [this] { rbPrevisaoPeriodoClick(); });
        ckMostrarRealizados->OnClick = [this] { cbAnaliseCoberturasClick(); };
        aoSairDoPainel(this, gbFiltroPrevisao, [this] { gbPrevisaoExit(); });
        nuCiclosPrevisaoDePartos->OnExit = [this](QObject*) { ValidarNumeroDeCiclosMatriz(nuCiclosPrevisaoDePartos); };
        // The forecast page is recognised as the parent of the filter box, not by name. Its two
        // handlers run again on each visit, because the state they depend on may have been put
        // back without a click.
        connect(vdPageControl1, &QStackedWidget::currentChanged, this, [this] {
            if (vdPageControl1->currentWidget() != gbFiltroPrevisao->parentWidget()) return;
            cbAnaliseCoberturasClick();
            rbPrevisaoPeriodoClick();
        });
        rbPrevisaoPeriodoClick();
    }
    // The phase buttons of the general report and the global sales toggle their boxes.
    const std::pair<QAbstractButton*, TvdCheckBox*> fases[] = {
        {btReproducao2, ckReproducao},   {btMaternidade2, ckMaternidade},   {btPreCreche2, ckPreCreche},
        {btCreche2, ckCreche},           {btRecria2, ckRecria},             {btTerminacao2, ckTerminacao},
        {btHospital, ckHospital},        {btReproducaoVG, ckReproducaoVG},  {btMaternidadeVG, ckMaternidadeVG},
        {btPreCrecheVG, ckPreCrecheVG},  {btCrecheVG, ckCrecheVG},          {btRecriaVG, ckRecriaVG},
        {btTerminacaoVG, ckTerminacaoVG}};
    for (const auto& [b, c] : fases) {
        // The table lists every phase of both pages, and a window without one of the buttons or
        // boxes leaves a null here. Such a pair is skipped whole, since the toggle needs both.
        if (!b || !c) continue;
        // `c` is a structured binding, which a lambda cannot capture in standard C++ before C++20,
        // so it is copied to an ordinary variable first.
        TvdCheckBox* caixa = c;
        connect(b, &QAbstractButton::clicked, this, [this, caixa] {
            caixa->SetChecked(!caixa->Checked());
            // Called explicitly because the click handlers given to boxes in configuraPesquisas
            // cover just four of the phases; this way each button also brings the visibility of
            // the hospital panel up to date.
            pnBotoesFasevdOnChange();
        });
    }
    // The hospital boxes of the general and phase performance mirror each other.
    cbHospital->OnClick = [this] { cbHospital2->SetChecked(cbHospital->Checked()); };
    cbHospital2->OnClick = [this] { cbHospital->SetChecked(cbHospital2->Checked()); };
    // A farm of system 'Q' keeps no piglets: the stock and task pages offer none.
    connect(vdPageControl1, &QStackedWidget::currentChanged, this, [this] {
        // The farm's system is read again at every page change, not once at set-up. The controls
        // are hidden and this handler does not show them again, so they stay hidden for the life
        // of the window unless other code brings them back. The piglet button of the task page has
        // no member and is found by name.
        const bool semLeitoes = ContextoGranja.flSPS == QLatin1String("Q");
        for (QWidget* w : {static_cast<QWidget*>(btLeitao), static_cast<QWidget*>(ckEstoqueLeitoes),
                           static_cast<QWidget*>(ckPlanilhaLeitoes), findChild<QWidget*>(QStringLiteral("btPlanilhaLeitoes"))})
            if (w && semLeitoes) w->hide();
    });
    // Has to follow every block above: a lookup that does not exist yet is null, is passed over
    // without a message and would stay without connection and statement.
    configuraPesquisas(*this, t);
}

// The lookups, edits and boxes of the list, card, stock, heat and retention pages.
static void criaControlesListas(TfmrRelManejo& f, const TTermosFiltro& t) {
    QWidget* const paginas = f.vdPageControl1;
    // The gilt list.
    if (QWidget* p = paginaFiltro(paginas, "tabMarras")) {
        QWidget* idade = linha(p, "pnIdadeMarras");
        auto* lb = rotulo(Traduz(QStringLiteral("&Idade")), idade);
        f.edIdadeMarraI = edicao(idade, "edIdadeMarraI");
        lb->setBuddy(f.edIdadeMarraI);
        rotulo(Traduz(QStringLiteral("até")), idade);
        f.edIdadeMarraF = edicao(idade, "edIdadeMarraF");
        rotulo(Traduz(QStringLiteral("dias")), idade);
        static_cast<QHBoxLayout*>(idade->layout())->addStretch();
        // The panel is checked as a unit, so the ages are compared once both can have been typed.
        // The lambda holds the window by reference, and the window is also the context of the
        // connection, so the two end together.
        aoSairDoPainel(&f, idade, [&f] { f.ValidaIntervalo(f.edIdadeMarraI, f.edIdadeMarraF, QStringLiteral("Idade")); });
        f.seRacaMarras = pesquisa(Traduz(QStringLiteral("Raça")), p, "seRacaMarras");
        f.seFornecedorMarras = pesquisa(Traduz(QStringLiteral("Fornecedor")), p, "seFornecedorMarras");
        f.ckResumoMarras = caixaMarcar(Traduz(QStringLiteral("Visualizar relatório resumido")), p, "ckResumoMarras");
        f.ckOcultarFornecedorMarras = caixaMarcar(Traduz(QStringLiteral("Não mostrar o fornecedor")), p, "ckOcultarFornecedorMarras");
    }

    // The sow card: one sow, in or out of the herd, or the group of the picker.
    if (QWidget* p = paginaFiltro(paginas, "tabFichaMatriz")) {
        f.gbFichaMatrizUnica = coluna(p, "gbFichaMatrizUnica");
        f.seMatriz = radioPesquisa(f.gbFichaMatrizUnica, "pnMatrizPlantel", Traduz(QStringLiteral("Matriz &ativa no plantel")),
                                   f.rbMatrizPlantel, "rbMatrizPlantel", "seMatriz");
        f.seMatrizForaPlantel = radioPesquisa(f.gbFichaMatrizUnica, "pnMatrizForaPlantel",
                                              Traduz(QStringLiteral("Matriz que &já saiu do plantel")), f.rbMatrizForaPlantel,
                                              "rbMatrizForaPlantel", "seMatrizForaPlantel");
        exclusivos(f.rbMatrizPlantel, f.rbMatrizForaPlantel);
        f.rbMatrizPlantel->setChecked(true);
        // First of two moves to the top: this box goes up now, and the choice between one sow and
        // a group goes above it a few lines below, which gives the order choice, then single sow.
        poeNoTopo(p, f.gbFichaMatrizUnica);
        f.rgFichaMatrizModo = grupoRadio(Traduz(QStringLiteral(" Você deseja visualizar a ficha de ")),
                                         {Traduz(QStringLiteral("Uma &matriz")), Traduz(QStringLiteral("Um &grupo de matrizes"))}, p,
                                         "rgFichaMatrizModo");
        f.rgFichaMatrizModo->SetColumns(2);
        f.rgFichaMatrizModo->setMinimumHeight(42);
        poeNoTopo(p, f.rgFichaMatrizModo);
        // The group: its list and the clear button beside the picker's link.
        if (f.lbSelecionarMatrizes) {
            QWidget* l = linha(p, "pnGrupoMatrizes");
            // The link moves into a row with the clear button. rgFichaMatrizPaginaClick later
            // hides this row through the link's parentWidget(), so if the link stayed directly on
            // the page, that call would hide the page's own container instead.
            f.lbSelecionarMatrizes->setParent(l);
            l->layout()->addWidget(f.lbSelecionarMatrizes);
            auto* limpar = new TvdBitBtn(l);
            limpar->setObjectName(QStringLiteral("btLimparMatrizes"));
            limpar->setText(Traduz(QStringLiteral("Limpar")));
            l->layout()->addWidget(limpar);
            static_cast<QHBoxLayout*>(l->layout())->addStretch();
            f.btLimparMatrizes = limpar;
            if (auto* b = qobject_cast<QBoxLayout*>(p->layout())) {
                b->removeWidget(l);
                // Position 2 is right below the mode group and the single-sow box, which the two
                // calls of poeNoTopo have left at 0 and 1. Changing the number of controls moved
                // to the top means changing this index.
                b->insertWidget(2, l);
            }
        }
        if (QWidget* opcoes = p->findChild<QWidget*>(QStringLiteral("gbOpcoesFichaMatriz"))) {
            f.ckFichaMatriz2UltPartos2 = caixaMarcar(Traduz(QStringLiteral("Mostrar apenas os 2 últimos partos da matriz")), opcoes,
                                                     "ckFichaMatriz2UltPartos2", true);
            f.ckFichaMatriz2UltPartos2->setEnabled(false);  // forced on two cards a sheet
        }
    }

    // The boar card: one boar in or out of the herd, over a period.
    if (QWidget* p = paginaFiltro(paginas, "tabFichaMacho")) {
        QWidget* caixa = coluna(p, "gbReprodutorFicha", QLatin1Char(' ') + Traduz(QStringLiteral("Selecione o %p")).replace(QLatin1String("%p"), t.macho) +
                                                            QLatin1Char(' '));
        f.seReprodutor = radioPesquisa(caixa, "pnReprodutorPlantel",
                                       Traduz(QStringLiteral("%p ativo no plantel")).replace(QLatin1String("%p"), t.macho), f.rbReprodutorPlantel,
                                       "rbReprodutorPlantel", "seReprodutor");
        f.seReprodutorForaPlantel = radioPesquisa(
            caixa, "pnReprodutorForaPlantel", Traduz(QStringLiteral("%p que já saiu do plantel")).replace(QLatin1String("%p"), t.macho),
            f.rbReprodutorForaPlantel, "rbReprodutorForaPlantel", "seReprodutorForaPlantel");
        exclusivos(f.rbReprodutorPlantel, f.rbReprodutorForaPlantel);
        f.rbReprodutorPlantel->setChecked(true);
        // The boar term before each lookup, Alt + its first letter for the one in the herd and
        // Alt + its second for the other.
        const auto rotulo = [&t](TvdSearch* s, const char* nome, int letra) {
            QString termo = t.macho;
            // The mark goes before the letter at index `letra`: for a term such as "Macho", 0
            // gives "&Macho" and 1 gives "M&acho", so the two labels do not claim the same
            // shortcut. The position is limited to the length of the term, so a very short term
            // does not get an insertion past its end.
            termo.insert(qMin(letra, int(termo.size())), QLatin1Char('&'));
            auto* lb = new QLabel(termo, s->parentWidget());
            lb->setObjectName(QLatin1String(nome));
            lb->setBuddy(s);
            // The label takes the lookup's present position in the row, which pushes the lookup
            // one place to the right and leaves the radio button in front of both.
            if (auto* l = qobject_cast<QBoxLayout*>(s->parentWidget()->layout())) l->insertWidget(l->indexOf(s), lb);
            return lb;
        };
        f.lbReprodutorPlantel = rotulo(f.seReprodutor, "lbReprodutorPlantel", 0);
        f.lbReprodutorForaPlantel = rotulo(f.seReprodutorForaPlantel, "lbReprodutorForaPlantel", 1);
        poeNoTopo(p, caixa);
        QWidget* datas = coluna(p, "gbPeriodoFichaMacho", Traduz(QStringLiteral(" Período ")));
        periodo(datas, "pnPeriodoFichaMacho", f.edInicioFichaMacho, f.edFimFichaMacho, "edInicioFichaMacho", "edFimFichaMacho");
    }

    // The stock: the three boxes, each toggled by the button beside it, and the date.
    if (f.gbEstoque) {
        // The pointers to pointers let one loop fill the window's box and button members in pairs.
        // The strings are translated while the table is built, so the second entry carries the
        // farm's own term for the boars.
        struct Caixa {
            TvdCheckBox** ck;
            QAbstractButton** bt;
            QString legenda;
            const char *nomeCk, *nomeBt;
        } caixas[] = {{&f.ckEstoqueMatrizes, &f.btMatriz, Traduz(QStringLiteral("Fêmeas")), "ckEstoqueMatrizes", "btMatriz"},
                      {&f.ckEstoqueReprodutores, &f.btReprodutor, Traduz(t.machos), "ckEstoqueReprodutores", "btReprodutor"},
                      {&f.ckEstoqueLeitoes, &f.btLeitao, Traduz(QStringLiteral("Leitões")), "ckEstoqueLeitoes", "btLeitao"}};
        QWidget* barra = linha(f.gbEstoque, "pnBotoesEstoque");
        for (const Caixa& c : caixas) {
            QWidget* col = coluna(barra, "");
            auto* b = new QToolButton(col);
            b->setObjectName(QLatin1String(c.nomeBt));
            b->setText(c.legenda);
            b->setMinimumSize(90, 30);
            col->layout()->addWidget(b);
            *c.ck = caixaMarcar(c.legenda, col, c.nomeCk, true);
            // the box draws its caption 17 px in and has no size of its own: room for all of it
            (*c.ck)->setMinimumWidth((*c.ck)->LarguraAtiva() + 8);
            *c.bt = b;
            TvdCheckBox* ck = *c.ck;
            QObject::connect(b, &QToolButton::clicked, &f, [ck] { ck->SetChecked(!ck->Checked()); });
        }
        static_cast<QHBoxLayout*>(barra->layout())->addStretch();
        QWidget* datas = coluna(f.gbEstoque->parentWidget(), "gbDataEstoque",
                                Traduz(QStringLiteral(" Defina a data para a conferência de estoque ")));
        f.edDataEstoque = data(datas, "edDataEstoque");
    }

    // Gilt heats: the period and age edits in their panels, the heats asked.
    if (f.pnPeriodoCio && f.pnIdadeCio) {
        // From here on the heat controls are used without further tests: finding the two panels is
        // taken as proof that the group box and the forecast's radio buttons are there too.
        f.gbCioMarra->setMinimumWidth(420);
        for (QWidget* w : {f.pnPeriodoCio, f.pnIdadeCio}) w->setFixedSize(380, 26);
        f.edInicioCio = data(f.pnPeriodoCio, "edInicioCio");
        rotulo(Traduz(QStringLiteral("a")), f.pnPeriodoCio);
        f.edFimCio = data(f.pnPeriodoCio, "edFimCio");
        f.edIdadeCioI = edicao(f.pnIdadeCio, "edIdadeCioI");
        rotulo(Traduz(QStringLiteral("a")), f.pnIdadeCio);
        f.edIdadeCioF = edicao(f.pnIdadeCio, "edIdadeCioF");
        for (QWidget* w : {f.pnPeriodoCio, f.pnIdadeCio}) static_cast<QHBoxLayout*>(w->layout())->addStretch();
        aoSairDoPainel(&f, f.pnIdadeCio, [&f] { f.ValidaIntervalo(f.edIdadeCioI, f.edIdadeCioF, QStringLiteral("Idade")); });
        QWidget* p = f.gbCioMarra->parentWidget();
        f.gbCiosSelecionados = coluna(p, "gbCiosSelecionados", Traduz(QStringLiteral(" &Qual cio você deseja visualizar? ")));
        QWidget* modos = linha(f.gbCiosSelecionados, "pnModoCios");
        f.rbCioTodos = new QRadioButton(Traduz(QStringLiteral("Todos")), modos);
        f.rbCioTodos->setObjectName(QStringLiteral("rbCioTodos"));
        f.rbCioSelecionados = new QRadioButton(Traduz(QStringLiteral("Apenas os selecionados abaixo")), modos);
        f.rbCioSelecionados->setObjectName(QStringLiteral("rbCioSelecionados"));
        modos->layout()->addWidget(f.rbCioTodos);
        modos->layout()->addWidget(f.rbCioSelecionados);
        static_cast<QHBoxLayout*>(modos->layout())->addStretch();
        f.rbCioTodos->setChecked(true);
        QWidget* cios = linha(f.gbCiosSelecionados, "pnCios");
        static const char* const nomes[] = {"Primeiro", "Segundo", "Terceiro", "Quarto", "Quinto"};
        for (int i = 0; i < 5; ++i) {
            // The name is built from the index, "ckCio1" for i = 0 up to "ckCio5" for i = 4. The
            // temporary byte array lives until the end of the full expression, so the pointer is
            // still valid while caixaMarcar copies the name into the box.
            f.ckCios[i] = caixaMarcar(Traduz(QString::fromLatin1(nomes[i])), cios, QStringLiteral("ckCio%1").arg(i + 1).toLatin1().constData());
            TvdCheckBox* ck = f.ckCios[i];
            // Ticking a heat asks for the chosen heats only.
            ck->OnClick = [&f, ck] {
                // Unticking a heat does not go back to "all": the mode stays on the chosen heats
                // even when the last box is cleared, and it is the user who selects the other
                // button.
                if (ck->Checked()) f.rbCioSelecionados->setChecked(true);
            };
        }
        static_cast<QHBoxLayout*>(cios->layout())->addStretch();
        // Each filter of the forecast clears the other pair.
        QObject::connect(f.rbFiltrarPeriodo, &QRadioButton::clicked, &f, [&f] {
            f.edIdadeCioI->clear();
            f.edIdadeCioF->clear();
        });
        QObject::connect(f.rbFiltrarIdade, &QRadioButton::clicked, &f, [&f] {
            f.edInicioCio->clear();
            f.edFimCio->clear();
        });
    }

    // Gilt retention: the entry period, supplier, breed and grouping.
    if (QWidget* p = paginaFiltro(paginas, "tabRetencoes")) {
        QWidget* datas = coluna(p, "gbPeriodoRetencao", Traduz(QStringLiteral(" Defina o período da entrada das fêmeas ")));
        periodo(datas, "pnPeriodoRetencao", f.edInicioRetencao, f.edFimRetencao, "edInicioRetencao", "edFimRetencao");
        f.seFornecedorRetencao = pesquisa(Traduz(QStringLiteral("Fornecedor")), p, "seFornecedorRetencao");
        f.seRacaRetencao = pesquisa(Traduz(QStringLiteral("Raça")), p, "seRacaRetencao");
        f.rgAgrupamentoRetencao = grupoRadio(Traduz(QStringLiteral("Selecione como você deseja agrupar as  informações")),
                                             {Traduz(QStringLiteral("Por dia")), Traduz(QStringLiteral("Por semana"))}, p,
                                             "rgAgrupamentoRetencao");
    }

    // The maternity map and the sow productivity: lactation days and rooms.
    if (QWidget* p = paginaFiltro(paginas, "tabMapaMaternidade")) {
        QWidget* lactacao = faixaRotulo(p, "pnDiasLactacao", Traduz(QStringLiteral("Dias de lactação entre %p e %p")), f.edDiasLactacaoI,
                                        f.edDiasLactacaoF, "edDiasLactacaoI", "edDiasLactacaoF");
        aoSairDoPainel(&f, lactacao,
                       [&f] { f.ValidaIntervalo(f.edDiasLactacaoI, f.edDiasLactacaoF, QStringLiteral("Lactação")); });
        f.seSalaMapaMaternidade = pesquisa(Traduz(QStringLiteral("Localização")), p, "seSalaMapaMaternidade");
    }
    if (QWidget* p = paginaFiltro(paginas, "tabProdutividade")) {
        f.seRacaProdutividade = pesquisa(Traduz(QStringLiteral("Raça")), p, "seRacaProdutividade");
        f.seSalaProdutividade = pesquisa(Traduz(QStringLiteral("Localização")), p, "seSalaProdutividade");
    }

    // The repeat-heat employee.
    if (f.pnFuncionarioRepCio) {
        // The panel and its caption were on the page already; the lookup is added to their layout
        // here and becomes the caption's buddy. Its connection and statement come later, in
        // configuraPesquisas.
        auto* s = new TvdSearch(f.pnFuncionarioRepCio);
        s->setObjectName(QStringLiteral("seFuncionarioRepCio"));
        s->setMaximumWidth(260);
        f.pnFuncionarioRepCio->layout()->addWidget(s);
        f.lbFuncionarioRepCio->setBuddy(s);
        f.seFuncionarioRepCio = s;
    }
}

// The data-consistency page: the group buttons, the four boxes and their checks.
static void criaPaginaChecagens(TfmrRelManejo& f, QWidget* p, const TTermosFiltro& t) {
    auto* barra = coluna(p, "gbConfiguracaoFases", Traduz(QStringLiteral("   Configuração das Fases   ")));
    QWidget* botoes = linha(barra, "pnBotoesChecagem");
    // Only swaps the order of the arguments, so that the four boxes read title first. All of them
    // are placed in the page itself, one below the other, and the buttons decide which one is
    // visible.
    const auto caixaGrupo = [p](const QString& titulo, const char* nome) { return coluna(p, nome, titulo); };
    f.gbChecaMatrizes = caixaGrupo(QLatin1Char(' ') + Traduz(t.marras) + QLatin1Char('/') + Traduz(QStringLiteral("Matrizes")) + QLatin1Char(' '),
                                   "gbChecaMatrizes");
    f.gbChecaMachos = caixaGrupo(QLatin1Char(' ') + Traduz(t.machos) + QLatin1Char(' '), "gbChecaMachos");
    f.gbChecaLotes = caixaGrupo(Traduz(QStringLiteral(" Lotes ")), "gbChecaLotes");
    f.gbChecaEstoque = caixaGrupo(Traduz(QStringLiteral(" Verificar se há estoques abaixo do mínimo de ")), "gbChecaEstoque");
    struct Pergunta {
        QWidget* caixa;
        QString legenda;
        const char* nome;
        bool comDias;
    };
    // The terms appear in the middle of a sentence in the questions below, so they are lowered
    // once here, while the group titles above keep their capitals.
    const QString marras = t.marras.toLower(), machos = t.machos.toLower();
    // The order of this table is the order of LinhasChecagem, and tabCheckShow counts on it: the
    // four stock questions must stay together at the end. The flag says whether the question has a
    // number of days; those that do get a row with an edit, and the others are placed straight in
    // their box.
    const Pergunta perguntas[] = {
        {f.gbChecaMatrizes, QStringLiteral("Verificar se há %p não cobertas com idade maior que").replace(QLatin1String("%p"), marras), "ckChecaMarras", true},
        {f.gbChecaMatrizes, QStringLiteral("Verificar se há matrizes vazias há mais de"), "ckChecaVazias", true},
        {f.gbChecaMatrizes, QStringLiteral("Verificar se há matrizes gestantes há mais de"), "ckChecaGestantes", true},
        {f.gbChecaMatrizes, QStringLiteral("Verificar se há matrizes com leitões com idade a mais de"), "ckChecaLactantes", true},
        {f.gbChecaMatrizes, QStringLiteral("Verificar se há fêmeas descartadas há mais de"), "ckChecaDescartadas", true},
        {f.gbChecaMachos, QStringLiteral("Verificar se há no sistema %p descartados há mais de").replace(QLatin1String("%p"), machos), "ckChecaDescartados", true},
        {f.gbChecaMachos, QStringLiteral("Verificar se há %p parados há mais de").replace(QLatin1String("%p"), machos), "ckChecaParados", true},
        {f.gbChecaLotes, QStringLiteral("Verificar se há lotes que já passaram da previsão de saída em"), "ckChecaSaidaLotes", true},
        {f.gbChecaEstoque, QStringLiteral("Ingrediente"), "ckEstoqueIngrediente", false},
        {f.gbChecaEstoque, QStringLiteral("Ração"), "ckEstoqueRacao", false},
        {f.gbChecaEstoque, QStringLiteral("Vacina/Medicamento"), "ckEstoqueVacina", false},
        {f.gbChecaEstoque, QStringLiteral("Material"), "ckEstoqueMaterial", false},
    };
    for (const Pergunta& q : perguntas) {
        TfmrRelManejo::TLinhaChecagem l;
        if (q.comDias) {
            QWidget* w = linha(q.caixa, "");
            l.marca = caixaMarcar(Traduz(q.legenda), w, q.nome);
            l.marca->setMinimumWidth(l.marca->LarguraAtiva() + 20);  // the caption is drawn bold
            l.dias = edicao(w, (QByteArray(q.nome) + "Dias").constData(), 50);
            // Replaces the name given a line earlier with one derived from the box's:
            // "ckChecaMarras" gives "edChecaMarras". The replacement is case-sensitive, so the
            // "Ch" in the middle of the name is left alone.
            l.dias->setObjectName(QString::fromLatin1(q.nome).replace(QLatin1String("ck"), QLatin1String("ed")));
            rotulo(Traduz(QStringLiteral("dias")), w);
            static_cast<QHBoxLayout*>(w->layout())->addStretch();
        } else {
            l.marca = caixaMarcar(Traduz(q.legenda), q.caixa, q.nome);
        }
        // Kept for all questions, with `dias` filled just for those that have an edit. Code that
        // walks the list has to test it before use, as AjustaTelaChecagens does.
        f.LinhasChecagem << l;
    }
    // The group buttons: each shows its box and hides the others.
    const QList<QWidget*> caixas{f.gbChecaMatrizes, f.gbChecaMachos, f.gbChecaLotes, f.gbChecaEstoque};
    const char* const legendas[] = {"Matrizes", "Reprodutor", "Lotes", "Fábrica"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(botoes);
        b->setObjectName(QStringLiteral("btChecagem%1").arg(i));
        b->setText(Traduz(QString::fromUtf8(legendas[i])));
        b->setMinimumSize(80, 28);
        botoes->layout()->addWidget(b);
        QObject::connect(b, &QToolButton::clicked, &f, [caixas, i] {
            // Button i shows box i, so the captions above must follow the order of `caixas`. The
            // list is captured by value, because the local one is gone when the button is clicked.
            for (int j = 0; j < caixas.size(); ++j) caixas[j]->setVisible(j == i);
        });
        if (i == 3) f.btChecaFabrica = b;
    }
    static_cast<QHBoxLayout*>(botoes->layout())->addStretch();
    for (int j = 1; j < caixas.size(); ++j) caixas[j]->hide();
}

// Fits the captions of the questions to the screen. At 1024 pixels or less the caption is squeezed
// so that the edit and the word after it remain in the box; on wider screens it gets its full
// width back. It can be called repeatedly, as each branch sets all the width limits that the other
// one may have changed.
void TfmrRelManejo::AjustaTelaChecagens(int larguraTela) {
    for (const TLinhaChecagem& l : LinhasChecagem) {
        // The stock questions have no days edit and sit one level higher, directly in their box.
        // The two parentWidget() steps below would reach the page for them, and their parent's
        // layout is not the horizontal one that the cast expects.
        if (!l.dias) continue;
        QWidget* caixa = l.marca->parentWidget()->parentWidget();
        if (larguraTela <= 1024 && caixa->isVisible()) {
            // What is left of the box after the edit and 70 pixels for the rest of the row: a box
            // 500 wide with an edit of 50 leaves 380. The lower limit of 0 covers a box that is
            // still narrower than that. A hidden box does not reach this branch, and is fitted on
            // a later call made while it is visible.
            l.marca->setFixedWidth(qMax(0, caixa->width() - l.dias->width() - 70));
            static_cast<QHBoxLayout*>(l.marca->parentWidget()->layout())->setSpacing(2);
        } else if (larguraTela > 1024) {
            l.marca->setMinimumWidth(l.marca->LarguraAtiva() + 20);  // the caption is drawn bold
            // Undoes the fixed width of the narrow branch, which had set the minimum and the
            // maximum to the same value; raising just the minimum would leave the old maximum in
            // force.
            l.marca->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
}

void TfmrRelManejo::tabCheckShow() {
    if (ContextoGranja.nmIntegradora.toUpper() != QLatin1String("ULMBROOK") || !btChecaFabrica) return;
    btChecaFabrica->hide();
    // The last four entries are the stock questions of criaPaginaChecagens. They are unticked
    // because the button that opens their box is now hidden, and a tick left there could not be
    // seen or removed. With fewer than four entries the index starts below zero and the loop does
    // not run.
    for (int i = LinhasChecagem.size() - 4; i >= 0 && i < LinhasChecagem.size(); ++i) LinhasChecagem[i].marca->SetChecked(false);
}

void TfmrRelManejo::ConfiguraBotoes() {
    if (auto* b = qobject_cast<TvdBitBtn*>(btTarefa))
        CarregaBitmapsBotao(b, QStringLiteral("ALTERAR"), QStringLiteral("ALTERAR_OVER"), QStringLiteral("ALTERAR_DOWN"));
    for (QAbstractButton* b : {btLimparIdadeCio, btLimparNuCio}) CarregaBitmapsLimparQuadrado(qobject_cast<TvdBitBtn*>(b));
    for (QAbstractButton* b : {btLimparMatrizes, btLimparRacas}) CarregaBitmapsLimpar(qobject_cast<TvdBitBtn*>(b));
    // a clear button with its picture is the picture alone, at its size (the caption stays as the hint)
    const std::pair<QAbstractButton*, const char*> limpar[] = {{btLimparIdadeCio, "LIMPAR_QUADRADO"}, {btLimparNuCio, "LIMPAR_QUADRADO"},
                                                               {btLimparMatrizes, "BT_LIMPAR_UP"}, {btLimparRacas, "BT_LIMPAR_UP"}};
    for (const auto& [b, nome] : limpar) {
        const QPixmap imagem = ImagemRecurso(QLatin1String(nome));
        // With no picture the button keeps its text, so it is still recognisable; the caption is
        // removed only when there is an image to take its place. Buttons of pages that were not
        // built are null and are passed over.
        if (!b || imagem.isNull()) continue;
        b->setText(QString());
        b->setToolTip(Traduz(QStringLiteral("Limpar")));
        b->setFixedSize(imagem.size());
    }
    // toggle buttons: the up image only; a name the program has no image for leaves the button as it is
    const std::pair<QAbstractButton*, const char*> alternam[] = {
        {btMatriz, "MATRIZES"}, {btReprodutor, "REPRODUTORES"}, {btLeitao, "LEITOES"},
        {findChild<QAbstractButton*>(QStringLiteral("btPlanilhaMarrasVazias")), "VAZIAS"},
        {findChild<QAbstractButton*>(QStringLiteral("btPlanilhaGestantes")), "GESTANTES"},
        {findChild<QAbstractButton*>(QStringLiteral("btPlanilhaLactantes")), "LACTANTES"},
        {findChild<QAbstractButton*>(QStringLiteral("btPlanilhaLeitoes")), "LEITOES"}};
    for (const auto& [b, nome] : alternam) {
        if (!b) continue;
        const QPixmap imagem = ImagemRecurso(QLatin1String(nome));
        if (imagem.isNull()) continue;
        // The icon size is set to the picture's own, because a button otherwise scales its icon
        // down to the style's default. The caption stays, and a QToolButton has to be told to draw
        // it below the icon, as by default it shows the icon alone.
        b->setIcon(imagem);
        b->setIconSize(imagem.size());
        if (auto* t = qobject_cast<QToolButton*>(b)) t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
}

// Applies the layout that LayoutListaMatrizes works out from the chosen report type, the farm's
// terms and its location flag. The decisions are all in that function; this method copies them to
// the controls, so a new rule belongs there. It runs whenever the type changes.
void TfmrRelManejo::ArrumaTelaListaMatrizes() {
    if (!rgOrdemMatrizes) return;
    const TLayoutListaMatrizes l = LayoutListaMatrizes(rgMatrizes->ItemIndex(), TermosFiltroDaGranja(ContextoGranja),
                                                       ContextoGranja.flLocalizacao);
    ckMarras->setVisible(l.incluirMarras);
    ckResumoMatrizes->setVisible(l.resumo);
    ckOcultarFornecedor->setVisible(l.ocultarFornecedor);
    ckTentativasCobertura->setVisible(l.tentativasCobertura);
    pnOpcoesMatrizes->setVisible(l.painelOpcoes);
    pnDiasMatrizes->setVisible(l.painelDias);
    lbDiasMatrizes->setText(l.legendaDias);
    lbDiasRotulo->setText(l.rotuloDias);
    lbDiasRotulo->setVisible(!l.rotuloDias.isEmpty());
    pnSalaMatrizes->setVisible(l.sala);
    // Different items: the type's default; the same items keep the choice.
    rgOrdemMatrizes->SetItems(l.ordem);
    rgOrdemMatrizes->SetItemIndex(l.ordemPadrao);
    rgOrdemMatrizes->SetColumns(l.ordemColunas);
    // The rows are rounded up as the columns share the items: seven orders in two columns take (7
    // + 1) / 2 = 4 rows, which gives 22 + 80 = 102.
    rgOrdemMatrizes->setMinimumHeight(22 + 20 * ((int(l.ordem.size()) + l.ordemColunas - 1) / l.ordemColunas));
    // Breed, supplier and room are emptied with every change of type. A room chosen for one type
    // would otherwise stay in a lookup that the next type may hide.
    for (TvdSearch* s : {seRacaMatrizes, seFornecedorMatrizes, seSalaMatrizes}) s->Clear();
}

// Shows, hides and enables the filters for the pair of report type and grouping. Filters hidden
// here do not all lose their value: the cycle and the mating group are cleared explicitly, while
// the breed and the list of compared breeds keep theirs for when the combination comes back.
void TfmrRelManejo::ArrumaTelaDesempenho() {
    if (!rgGrupoDesempenho) return;
    const int tipo = rgTipoRelatorioDesempRep->ItemIndex(), grupo = rgGrupoDesempenho->ItemIndex();
    const TLayoutDesempenho l = LayoutDesempenho(tipo, grupo);
    // the page asks for a period of dates; its year and month are the dashboard's
    if (edInicioDesempenho) edInicioDesempenho->parentWidget()->show();
    edAnoDesempenho->parentWidget()->hide();
    cbMesDesempenho->hide();
    pnCicloDesempenho->setVisible(l.ciclo);
    // A cycle left in the hidden edit would still be there to be read, with nothing on screen to
    // show it; the mating group below is cleared for the same reason.
    if (!l.ciclo) nuCiclo->clear();
    pnRacaDesempenho->setVisible(l.raca);
    gbComparaRacas->setVisible(l.comparaRacas);
    seGrupoCoberturaDesempenho->setVisible(l.grupoCobertura);
    if (!l.grupoCobertura) seGrupoCoberturaDesempenho->Clear();
    // Grouping and period are greyed out and not hidden, so they keep their place and their
    // choice, and the index read at the top of this method is still available when they do not
    // apply.
    rgGrupoDesempenho->setEnabled(l.listaGrupos);
    rgPeriodoDesempenho->setEnabled(l.listaPeriodos);
    gbLinhasExtras->setVisible(l.linhasExtras);
    gbConfigIndices->setVisible(l.configIndices);
    cbLegendaDesempRep->setVisible(l.legenda);
    lbFaixas->setVisible(l.faixas);
    // Stacked as read: period, filters, legend, extra columns, indices, compared breeds, farms.
    if (auto* b = qobject_cast<QBoxLayout*>(cbLegendaDesempRep->parentWidget()->layout())) {
        QWidget* const finais[] = {cbLegendaDesempRep, gbLinhasExtras, gbConfigIndices, gbComparaRacas, lbFaixas, gbGranjas};
        for (QWidget* w : finais)
            if (w && b->indexOf(w) >= 0) {
                // Taking a widget out and adding it again sends it to the end, so after the loop
                // the listed ones close the page in the order of the array, whatever order they
                // had before. Those that are null or belong to another layout are left where they
                // are; the position test is what prevents pulling them into this one.
                b->removeWidget(w);
                b->addWidget(w);
            }
    }
}

// Adapts the lot card to the farm's system and the phase. When the layout says that nothing
// changes, the method leaves before touching any control, so the state set by an earlier call
// stays as it is.
void TfmrRelManejo::ArrumaTelaFichaLote(int fase) {
    if (!gbOpcoesFichaLote) return;
    const TLayoutFichaLote l = LayoutFichaLote(ContextoGranja.flSPS, fase);
    if (!l.muda) return;
    // Lot card 0, sales 1: the sales also list the hospital lots.
    const auto todasFases = [](TvdSearch* s, bool vendas) {
        if (!s) return;
        // The lookup's statement is emptied before the builder receives the list, so lines of the
        // previous statement do not end up in the new one. The lookups of the other two pages have
        // no member here and are found by name; a window without them gives null, which is tested
        // first.
        s->Config.vdSQL.clear();
        mrSQLFirebird.RetornaDataNascimentoLote(s->Config.vdSQL, {}, {}, {}, {}, vendas, 2);
    };
    if (l.lotesTodasFases) {
        todasFases(seLoteFicha, false);
        todasFases(findChild<TvdSearch*>(QStringLiteral("seLoteVendas")), true);
    }
    if (l.lotesTodasFases || l.vendaGlobalTodasFases) todasFases(findChild<TvdSearch*>(QStringLiteral("seLoteVG")), true);
    ckListarTarefasPlanilha->setVisible(l.tarefas);
    ckInfoAdicionalLote->setVisible(l.infoAdicional);
    rgFicha->setVisible(l.tipoFicha);
    // The box must stay visible if either kind of option is wanted, because a child cannot appear
    // inside a hidden parent. Its entries are then shown or hidden one by one.
    gbOpcoesFichaLote->setVisible(l.opcoes || l.infoAdicional);
    ckInformacoesFinanceiras->setVisible(l.opcoes);
    lbConfigFichaLote->setVisible(l.linkConfiguracao);
}

// Exit check for an edit that holds a cycle or a number of days. The selected group of sows goes
// along, since the same edits serve for cycles and for days; without that control the selection
// counts as 0. A refused value is cleared before the message, so the edit is already empty when
// the focus comes back to it.
void TfmrRelManejo::ValidarNumeroDeCiclosMatriz(TvdEdit* edicao) {
    const int selecao = rgProdutividadeMatrizes ? rgProdutividadeMatrizes->ItemIndex() : 0;
    const TChecagemValor r = ChecaCicloMatriz(edicao->text(), selecao);
    if (!r.Erro()) return;
    edicao->clear();
    MensagemErro(r.mensagem);
    // The edit may have disappeared in the meantime, if the user left it by changing the page, and
    // then the focus is left where it is.
    if (edicao->isVisible()) edicao->setFocus();
}

// Compares the two ends of an interval when their panel is left. ChecaIntervalo decides
// everything: whether there is an error, its text, whether the first value is to be cleared and
// which edit gets the focus. The name of the quantity in `legenda` is passed for the message.
void TfmrRelManejo::ValidaIntervalo(TvdEdit* inicial, TvdEdit* final_, const QString& legenda) {
    const TChecagemValor r = ChecaIntervalo(inicial->text(), final_->text(), legenda);
    if (!r.Erro()) return;
    if (r.limpaInicial) inicial->clear();
    MensagemErro(r.mensagem);
    TvdEdit* foco = r.foco == TChecagemValor::Final ? final_ : inicial;
    if (foco->isVisible() && foco->isEnabled()) foco->setFocus();
}

void TfmrRelManejo::AtualizaPlanilhaSituacoes() {
    if (!ckPlanilhaMarrasVazias) return;
    // The chosen situations are kept in a member in their original form, "99" included; the
    // replacement made below for the case of no animal goes into a local and affects this query
    // alone.
    SituacoesPlanilhaAtual = SituacoesPlanilha(ckPlanilhaMarrasVazias->Checked(), ckPlanilhaGestantes->Checked(),
                                               ckPlanilhaLactantes->Checked(), ckPlanilhaLeitoes->Checked());
    // The task query reads "99" as every phase; no animal ticked asks for none, a code no phase has.
    const QString fases = SituacoesPlanilhaAtual == QLatin1String("99") ? QStringLiteral("-1") : SituacoesPlanilhaAtual;
    // A failing query is logged and goes no further, so ticking a box cannot bring an exception
    // out through the event loop.
    try {
        mrSQLFirebird.RetornaTarefasPlanilha(*qyPlanilha, fases);
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("fmrRelManejo: ") + MensagemDaExcecao(e));
    }
}

void TfmrRelManejo::btTarefaClick() {
    if (!qyPlanilha->Active() || qyPlanilha->IsEmpty()) {
        MensagemErro(Traduz(QStringLiteral("Não existem informações para alterar")));
        if (grdPlanilha && grdPlanilha->isVisible()) grdPlanilha->setFocus();
        return;
    }
    ++TarefasAbertas;
    // The task of the chosen row, altered in the schedule's own form.
    const int linha = grdPlanilha ? grdPlanilha->currentIndex().row() : -1;
    // Brings the query to the row selected in the grid before any field is read, because the key,
    // the phase and the form that opens all work on the query's current record. With no row
    // selected, -1, the query stays where it is.
    if (linha >= 0) qyPlanilha->MoveTo(linha);
    // The key is taken before the form opens, as the reload after saving loses the position. If
    // the query has no such field the key is empty, and the search for the task afterwards is
    // skipped.
    const QString chave = qyPlanilha->IndiceCampo(QStringLiteral("cdPlanilhaTrabalho")) >= 0
                              ? qyPlanilha->FieldByName(QStringLiteral("cdPlanilhaTrabalho")).AsString().trimmed()
                              : QString();
    TvdEventosFormulario eventos;
    eventos.vdOnAfterCreateForm = [this](QObject*, QWidget* form) {
        if (grdPlanilha) grdPlanilha->setFocus();
        auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(form);
        if (!cad) return;
        if (auto* comFase = qobject_cast<TfmrFormConfirmarCancelarCad*>(form)) {
            // A missing field, an empty value and text that is not a number all end up as 0 here,
            // since toInt returns 0 when it fails, and 0 is replaced by phase 1 below.
            const int fase = qyPlanilha->IndiceCampo(QStringLiteral("cdFase")) >= 0
                                 ? qyPlanilha->FieldByName(QStringLiteral("cdFase")).AsString().trimmed().toInt()
                                 : 0;
            comFase->cdFase = fase == 0 ? 1 : fase;  // the herd's tasks are the reproduction's
        }
        cad->SetOperacao(QLatin1Char('A'));
        cad->dsDadosCad = qyPlanilha;
        cad->SetConexao(qyPlanilha->Connection());
        // Comes last because the form needs to know the operation, the data and the connection
        // before it prepares its screen. The data is the page's own query, positioned on the
        // chosen task, and not a copy.
        cad->PreparaTela();
    };
    eventos.vdOnAfterCloseForm = [this, chave](QObject*, QWidget* form, int) {
        auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(form);
        // Closing the form without confirming leaves the grid as it was, on the same row, with no
        // new query; the grid is enabled again in both cases.
        if (cad && cad->Confirmou()) {
            // Reloaded, and back on the altered task.
            AtualizaPlanilhaSituacoes();
            // Moves row by row until the key matches or MoveTo reports that there is no such row.
            // A task that no longer meets the filter after the change is therefore not found, and
            // the grid's selection is not set.
            for (int i = 0; grdPlanilha && grdPlanilha->model() && !chave.isEmpty() && qyPlanilha->MoveTo(i); ++i)
                if (qyPlanilha->FieldByName(QStringLiteral("cdPlanilhaTrabalho")).AsString().trimmed() == chave) {
                    grdPlanilha->setCurrentIndex(grdPlanilha->model()->index(i, 0));
                    break;
                }
        }
        if (grdPlanilha) grdPlanilha->setEnabled(true);
    };
    QString nome = QStringLiteral("fmrCadPlanilhaTrabalhoIAE");
    try {
        // A failure while opening ends here, after being logged, so the report window stays usable
        // and the events above, which may not have run, are not relied upon by any later step.
        AbreFormulario(this, nome, eventos);
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("fmrRelManejo: ") + MensagemDaExcecao(e));  // the opener has told the user
    }
}

void TfmrRelManejo::seLotevdOnLookupError(bool& mostraMensagem) {
    QString erro;
    try {
        erro = ErroLoteDigitadoNaGranja(Base().Conexao(), seLoteFicha->text().trimmed());
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("fmrRelManejo: ") + MensagemDaExcecao(e));
        // Leaves the flag as it came, so when the lot cannot be looked up the lookup's own message
        // still appears. The flag is turned off just after a successful query.
        return;
    }
    // From here this method speaks for the lookup. An empty `erro` means there is nothing to tell
    // the user, and then no message appears at all.
    mostraMensagem = false;
    if (!erro.isEmpty()) MensagemErro(erro);
}

// Fits the boar page to the report type. The two "do not list" boxes belong to types 0 and 1, and
// the summary options to every type but 2. The orders are replaced on each change along with the
// default that ItensOrdemListaMachos returns through the pointer, so an order chosen for the
// previous type is not carried over.
void TfmrRelManejo::rgMachosClick() {
    if (!rgMachos) return;
    const int tipo = rgMachos->ItemIndex();
    ckNaoListarSemens->setVisible(tipo == 0 || tipo == 1);
    ckNaoListarRufioes->setVisible(tipo == 0 || tipo == 1);
    pnResumoMachos->setVisible(tipo != 2);
    int padrao = 0;
    const QStringList itens = ItensOrdemListaMachos(TermosFiltroDaGranja(ContextoGranja), tipo, &padrao);
    rgOrdemMachos->SetItems(itens);
    rgOrdemMachos->SetItemIndex(padrao);
    rgOrdemMachos->setMinimumHeight(22 + 20 * int(itens.size()));
}

void TfmrRelManejo::rgProdutividadeSelecionarClick() {
    if (!lbFraseProdutividade) return;
    // The wording depends on two things: whether the second option of the selection is on, and
    // whether the quantity is a percentage. The radio buttons are wired to this method as well, so
    // the sentence changes as soon as either of them does.
    const TTextosProdutividade t = TextosProdutividade(rgProdutividadeSelecionar->ItemIndex() == 1, rbPercentual->isChecked());
    if (auto* g = qobject_cast<QGroupBox*>(gbQuantidadeProdutividade)) g->setTitle(t.caixa);
    // The number is typed where the sentence says %p: the label holds the words before it.
    lbFraseProdutividade->setText(t.frase.section(QStringLiteral("%p"), 0, 0).trimmed());
    lbSufixoProdutividade->setText(t.sufixo);
}

// The lookups of the pages: sows and boars in and out of the herd, breeds, suppliers, rooms and
// the employee, each over the current farm's rows.
static void configuraPesquisas(TfmrRelManejo& f, const TTermosFiltro& t) {
    TvdConnection* conexao = &f.Base().Conexao();
    const auto liga = [conexao](TvdSearch* s) {
        // Gives the lookup its connection and tells the caller whether it exists. The lambdas
        // below return on false, which is how lookups of pages that were not built are passed over
        // without a test in every call.
        if (s) s->SetvdConnection(conexao);
        return s != nullptr;
    };
    // Sows: A and D in the herd, V and M out of it, by the first identification.
    const auto matriz = [&](TvdSearch* s, bool plantel) {
        if (!liga(s)) return;
        TPresetPesquisa p;
        p.vdTableName = QStringLiteral("emrMatriz");
        p.vdPrimaryKeyName = QStringLiteral("cdMatriz");
        ConfiguraPesquisaMatriz(p, Traduz(plantel ? QStringLiteral("Matrizes no plantel") : QStringLiteral("Matrizes fora do plantel")), {},
                                true,
                                {QStringLiteral("nuCiclos;") + Traduz(QStringLiteral("Ciclo")) + QStringLiteral(";40"),
                                 plantel ? QStringLiteral("EstadoReprodutivo;") + Traduz(QStringLiteral("Estado Reprodutivo")) + QStringLiteral(";120")
                                         : QStringLiteral("Situacao;") + Traduz(QStringLiteral("Situação")) + QStringLiteral(";120")});
        AplicaPresetPesquisa(s, p);
        TmrCustomSQL::TFiltroMatrizesSelecao filtro;
        filtro.situacoes = plantel ? QStringLiteral("'A','D'") : QStringLiteral("'V','M'");
        filtro.ordem = QStringLiteral("M.ID1");
        filtro.marras = true;  // a gilt has her card too
        // The statement is set after the preset has been applied, so that nothing the preset
        // writes to the lookup's configuration can replace it. The other kinds of lookup below
        // follow the same order.
        s->Config.vdSQL.clear();
        mrSQLFirebird.RetornaMatrizesSelecao(s->Config.vdSQL, filtro);
    };
    matriz(f.seMatriz, true);
    matriz(f.seMatrizForaPlantel, false);
    // Boars: A and D (semen records A) in the herd, M and V (semen D) out of it.
    const auto reprodutor = [&](TvdSearch* s, bool plantel) {
        if (!liga(s)) return;
        TPresetPesquisa p;
        p.vdTableName = QStringLiteral("emrReprodutor");
        p.vdPrimaryKeyName = QStringLiteral("cdReprodutor");
        ConfiguraPesquisaMatriz(p, Traduz(t.machos) + Traduz(plantel ? QStringLiteral(" no plantel") : QStringLiteral(" fora do plantel")), {},
                                true, {QStringLiteral("Semen;") + Traduz(QStringLiteral("Tipo")) + QStringLiteral(";50")});
        AplicaPresetPesquisa(s, p);
        TFiltroReprodutores filtro;
        filtro.situacoes = plantel ? QStringLiteral("'A','D'") : QStringLiteral("'M','V'");
        filtro.ordem = 2;
        // Semen records have their own situation code, so the filter carries two: for the boars
        // out of the herd, 'M' and 'V' for the animals and 'D' for the semen. Both have to change
        // together when the meaning of "in the herd" changes.
        filtro.situacaoSemen = plantel ? QStringLiteral("'A'") : QStringLiteral("'D'");
        s->Config.vdSQL.clear();
        mrSQLFirebird.RetornaReprodutores(s->Config.vdSQL, filtro);
    };
    reprodutor(f.seReprodutor, true);
    reprodutor(f.seReprodutorForaPlantel, false);
    // Breeds.
    QStringList racas;
    // The breeds' statement is built once and handed to every breed lookup, including the two of
    // the forecast page, so they all offer the same list in the same order.
    mrSQLFirebird.RetornaRacas(racas, QStringLiteral("cdRaca"));
    for (TvdSearch* s : {f.seRacaMatrizes, f.seRacaMarras, f.seRacaMachos, f.seRacaAnestro, f.seRacaDesempenho, f.seRacaRetencao,
                         f.seRacaProdutividade, f.seRacaMatrizPrevisao, f.seRacaReprodutorPrevisao}) {
        if (liga(s)) PaginaRelManejo::configuraRaca(s, racas);
    }
    // Suppliers (entity 0 included).
    QStringList fornecedores;
    mrSQLFirebird.RetornaEntidades(fornecedores, true, false, false);
    for (TvdSearch* s : {f.seFornecedorMatrizes, f.seFornecedorMarras, f.seFornecedorMachos, f.seProcedenciaDesempenho,
                         f.seFornecedorRetencao}) {
        if (!liga(s)) continue;
        TPresetPesquisa p;
        ConfiguraPesquisaEntidadeDocumento(p, QStringLiteral("S"));
        AplicaPresetPesquisa(s, p);
        // Replaces whatever the preset put there with the list built above. The list is assigned,
        // not appended to, so no clear is needed.
        s->Config.vdSQL = fornecedores;
    }
    // Rooms: the sow list's of phases 1 and 2, the maternity's of phase 2.
    const auto sala = [&](TvdSearch* s, const QString& fases, const QString& titulo) {
        if (!liga(s)) return;
        TPresetPesquisa p;
        ConfiguraPesquisaSala(p, titulo);
        AplicaPresetPesquisa(s, p);
        s->Config.vdSQL.clear();
        mrSQLFirebird.RetornaSalasFase(s->Config.vdSQL, fases);
    };
    sala(f.seSalaMatrizes, QStringLiteral("1,2"), QString());
    sala(f.seSalaMapaMaternidade, QStringLiteral("2"), RetornaNomeFase(2));
    sala(f.seSalaProdutividade, QStringLiteral("2"), RetornaNomeFase(2));
    // The repeat-heat employee: the farm's employees by name.
    if (liga(f.seFuncionarioRepCio)) {
        TPresetPesquisa p;
        p.vdSearchFormCaption = Traduz(QStringLiteral("Funcionários"));
        p.vdTableName = QStringLiteral("emrFuncionario");
        p.vdPrimaryKeyName = QStringLiteral("cdFuncionario");
        p.colunas = {{QStringLiteral("cdFuncionario"), Traduz(QStringLiteral("Código")), 45},
                     {QStringLiteral("nmFuncionario"), Traduz(QStringLiteral("Nome")), 250}};
        p.vdSearchFields = {QStringLiteral("cdFuncionario"), QStringLiteral("nmFuncionario")};
        p.vdTextFields = {QStringLiteral("nmFuncionario")};
        p.vdOrderFields = {QStringLiteral("nmFuncionario")};
        AplicaPresetPesquisa(f.seFuncionarioRepCio, p);
        // The statement is given as separate lines. The company filter must stay in it, because
        // the table is read directly here and not through a builder that would add the condition.
        f.seFuncionarioRepCio->Config.vdSQL = {QStringLiteral("SELECT * FROM emrFuncionario"), QStringLiteral("WHERE ") + FiltroEmpresa(),
                                               QStringLiteral("ORDER BY nmFuncionario")};
    }

    // A filled sow or boar lookup turns its radio button on; a chosen boar clears the other lookup.
    const auto marcaAoSair = [](TvdSearch* s, QRadioButton* rb) {
        if (!s || !rb) return;
        s->OnExit = [s, rb](QObject*) {
            // Leaving an empty lookup changes nothing, so passing through it with the Tab key does
            // not switch the choice. Turning one button on turns the other off through their
            // group, and the toggled signals then refresh the page.
            if (!s->text().trimmed().isEmpty()) rb->setChecked(true);
        };
    };
    marcaAoSair(f.seMatriz, f.rbMatrizPlantel);
    marcaAoSair(f.seMatrizForaPlantel, f.rbMatrizForaPlantel);
    marcaAoSair(f.seReprodutor, f.rbReprodutorPlantel);
    marcaAoSair(f.seReprodutorForaPlantel, f.rbReprodutorForaPlantel);
    if (f.seReprodutor && f.seReprodutorForaPlantel) {
        f.seReprodutor->vdAfterLookup = [&f](QObject*) {
            f.seReprodutorForaPlantel->Clear();
            exclusivos(f.rbReprodutorPlantel, f.rbReprodutorForaPlantel);
        f.rbReprodutorPlantel->setChecked(true);
        };
        // Choosing a boar out of the herd empties the lookup of the active ones, so the two do not
        // hold different animals at the same time. The radio button follows the lookup, and the
        // focus is returned to the lookup that was used.
        f.seReprodutorForaPlantel->vdAfterLookup = [&f](QObject*) {
            f.seReprodutor->Clear();
            f.rbReprodutorForaPlantel->setChecked(true);
            f.seReprodutorForaPlantel->setFocus();
        };
    }
    if (f.rbMatrizPlantel) {
        for (QRadioButton* rb : {f.rbMatrizPlantel, f.rbMatrizForaPlantel})
            QObject::connect(rb, &QRadioButton::toggled, &f, [&f] { f.rbMatrizPlantelClick(); });
        QObject::connect(f.rgFichaMatrizModo, &TvdRadioGroup::Alterado, &f, [&f] { f.rgFichaMatrizPaginaClick(); });
        QObject::connect(f.rgFichaMatrizPagina, &TvdRadioGroup::Alterado, &f, [&f] { f.rgFichaMatrizPaginaClick(); });
        QObject::connect(f.btLimparMatrizes, &QAbstractButton::clicked, &f, [&f] { f.LimpaListaMatrizes(); });
        // First state of the page: connecting the signals does not send any, and the buttons were
        // checked before they were connected. The second call also loads the group if that mode is
        // on, and ends by running this method again.
        f.rbMatrizPlantelClick();
        f.rgFichaMatrizPaginaClick();
    }
    if (f.rbReprodutorPlantel) {
        for (QRadioButton* rb : {f.rbReprodutorPlantel, f.rbReprodutorForaPlantel})
            QObject::connect(rb, &QRadioButton::toggled, &f, [&f] { f.rbReprodutorPlantelClick(); });
        f.rbReprodutorPlantelClick();
    }
    // The phase boxes of the general report decide whether the hospital box applies.
    for (TvdCheckBox* c : {f.ckPreCreche, f.ckCreche, f.ckRecria, f.ckTerminacao})
        if (c) c->OnClick = [&f] { f.pnBotoesFasevdOnChange(); };
    // The hospital panel depends on this option as well as on the phases, so a change in either
    // goes through the same method.
    if (f.rgOpcaoMirelGeral) QObject::connect(f.rgOpcaoMirelGeral, &TvdRadioGroup::Alterado, &f, [&f] { f.pnBotoesFasevdOnChange(); });
}

// Refreshes what depends on the sow being in or out of the herd. For a group the handling space is
// offered whatever the radio button says, as that button belongs to the single card. It is called
// for both buttons on each change and depends solely on their state, so the repetition has no
// effect.
void TfmrRelManejo::rbMatrizPlantelClick() {
    if (!rbMatrizPlantel) return;
    const bool plantel = rbMatrizPlantel->isChecked();
    const bool grupo = rgFichaMatrizModo->ItemIndex() == 1;
    // The next-handling space is for a sow still in the herd.
    ckEspacoManejo->setVisible(grupo || plantel);
    for (QRadioButton* rb : {rbMatrizPlantel, rbMatrizForaPlantel}) {
        QFont fonte = rb->font();
        fonte.setBold(rb->isChecked());  // the required one
        rb->setFont(fonte);
    }
}

void TfmrRelManejo::rbReprodutorPlantelClick() {
    if (!rbReprodutorPlantel) return;
    for (QRadioButton* rb : {rbReprodutorPlantel, rbReprodutorForaPlantel}) {
        QFont fonte = rb->font();
        // The font is copied, changed and set again, which alters the weight alone and keeps
        // family and size. Both buttons are gone through, so the one that was bold before returns
        // to normal.
        fonte.setBold(rb->isChecked());
        rb->setFont(fonte);
    }
    // the active one's label marked as the field to fill
    const std::pair<QLabel*, bool> rotulos[] = {{lbReprodutorPlantel, rbReprodutorPlantel->isChecked()},
                                                 {lbReprodutorForaPlantel, rbReprodutorForaPlantel->isChecked()}};
    for (const auto& [lb, ativo] : rotulos) {
        if (!lb) continue;
        QFont fonte = lb->font();
        fonte.setBold(ativo);
        lb->setFont(fonte);
    }
}

// Switches the page between the single card and the group, and within the group between one and
// two cards a sheet. It serves both radio groups, so it reads the two of them afresh and sets
// every dependent control, whichever one was changed.
void TfmrRelManejo::rgFichaMatrizPaginaClick() {
    if (!rgFichaMatrizModo) return;
    const bool grupo = rgFichaMatrizModo->ItemIndex() == 1;
    gbFichaMatrizUnica->setVisible(!grupo);
    for (QWidget* w : {static_cast<QWidget*>(ListaMatrizes), lbSelecionarMatrizes->parentWidget(), static_cast<QWidget*>(rgFichaMatrizPagina)})
        w->setVisible(grupo);
    // Two cards a sheet exist for the group alone. The page option keeps its index while it is
    // hidden, so without the test for `grupo` an earlier choice would go on hiding the options of
    // the single card.
    const bool duasPorFolha = grupo && rgFichaMatrizPagina->ItemIndex() == 1;
    for (TvdCheckBox* c : {ckPrevisaoVacinacao, ckEspacoLeitoes, ckHistoricoVacinacao, ck2UltimosPartos, ckInfoAdicionalMatriz})
        c->setVisible(!duasPorFolha);
    ckFichaMatriz2UltPartos2->setVisible(duasPorFolha);
    ckFichaMatriz2UltPartos2->SetChecked(true);
    if (grupo) CarregaListaMatrizes();
    // The handling space depends on the mode as well as on the radio buttons, so its rule is
    // applied again after the mode has changed.
    rbMatrizPlantelClick();
}

void TfmrRelManejo::CarregaListaMatrizes() {
    // Emptied before the query, so if reading fails the list is blank and does not show the sows
    // of an earlier group.
    ListaMatrizes->clear();
    try {
        ListaMatrizes->addItems(LinhasGrupoFichaMatriz(Base().Conexao()));
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("fmrRelManejo: ") + MensagemDaExcecao(e));
    }
}

void TfmrRelManejo::LimpaListaMatrizes() {
    ListaMatrizes->clear();
    try {
        // The stored group is cleared too, not just the list on screen: rgFichaMatrizPaginaClick
        // reads the group from the database again each time the mode is shown, and the sows would
        // come back.
        LimpaGrupoFichaMatriz(Base().Conexao());
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("fmrRelManejo: ") + MensagemDaExcecao(e));
    }
}

void TfmrRelManejo::pnBotoesFasevdOnChange() {
    if (!pnHospital) return;
    // The farm's flag is the first condition, and a farm without it does not see the panel in any
    // report. Item 73 has further conditions: the first option must be selected and at least one
    // of four phases ticked, so with "Creche" alone ticked the panel shows, and it goes away when
    // that is unticked.
    bool mostra = ContextoGranja.flHospital == QLatin1String("V");
    if (mostra && ItemID() == 73) {
        bool algumaFase = false;
        // isVisibleTo asks whether the box would show if its parent did, so a phase counts
        // correctly even while the page is not the current one; isVisible would be false then. A
        // phase box that has been hidden does not count, although it may still be ticked.
        for (TvdCheckBox* c : {ckPreCreche, ckCreche, ckRecria, ckTerminacao}) algumaFase = algumaFase || (c->isVisibleTo(c->parentWidget()) && c->Checked());
        mostra = rgOpcaoMirelGeral->ItemIndex() == 0 && algumaFase;
    }
    pnHospital->setVisible(mostra);
}

