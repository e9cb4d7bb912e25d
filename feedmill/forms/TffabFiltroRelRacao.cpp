/*
 * Filter windows for the mill's listings, and the step from a chosen filter to a printed report.
 * On first show the caller's properties give the list id, and the settings for that id decide the
 * title, orders, types and visible controls. When the report runs, the period and filter codes are
 * read into members, the list id picks the template and the select, and the opened query goes to
 * the report engine. Just before printing, handlers are attached to the template for titles,
 * totals, lots and calendar dates. Layout is recomputed whenever the filter frame changes size,
 * because everything below it is placed from its height.
 */
#include "feedmill/forms/TffabFiltroRelRacao.h"

#include "core/db/vdQuery.h"
#include "core/herd/DataRelatorio.h"
#include "core/text/Traduz.h"
#include "core/util/Validacao.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "feedmill/FiltrosFabrica.h"
#include "feedmill/ImpressaoRelFabrica.h"
#include "feedmill/forms/MetodosTelaFabrica.h"
#include "feedmill/forms/TfrmFiltrosRel.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"

#include <QGroupBox>
#include <QVariant>

namespace {
// Width of the listing windows. Frames and groups take 24 less, 456, which leaves 12 pixels on
// each side.
constexpr int kLargura = 480;
// Parent for new controls: the base form's panel, or the form itself when it has none.
QWidget* painel(TfvdFormCustomRelGrafBase* f) { return f->vdPanel1 ? f->vdPanel1 : f; }
}  // namespace

// ---------------------------------------------------------------------- TffabFiltroRelBasicos

TffabFiltroRelBasicos::TffabFiltroRelBasicos(QWidget* dono, TvdConnection* conexao) : TfmrFiltroRelBasicos(dono, conexao) {
    setObjectName(QStringLiteral("ffabFiltroRelBasicos"));
    rgOrdenarPor->SetCaption(Traduz(QStringLiteral(" Ordenar listagem por ")));
}

// Configuration runs once, at the first show, because the caller sets the properties after
// construction. Later shows keep what the user chose. vdItemID wins over vdItemIDRelatorio, and
// ids of zero or less are ignored.
void TffabFiltroRelBasicos::showEvent(QShowEvent* e) {
    if (!m_configurada) {
        m_configurada = true;
        // the list id, and the frame's report id when the caller gives one of its own
        if (const QVariant id = property("vdItemID"); id.isValid() && id.toInt() > 0) SetIdRelatorio(id.toInt());
        else if (const QVariant rel = property("vdItemIDRelatorio"); rel.isValid() && rel.toInt() > 0) SetIdRelatorio(rel.toInt());
        ConfiguraTela();
    }
    TfmrFiltroRelBasicos::showEvent(e);
}

// Runs from the ImprimeConsulta callback with the template loaded. The window title stands in when
// no report title was set. Subclasses call this version first and then add their own handlers.
void TffabFiltroRelBasicos::AntesDeImprimir(TRelatorio& r) {
    TImpressaoFabrica imp;
    imp.id = m_id;
    imp.titulo = TituloRelatorio.isEmpty() ? windowTitle() : TituloRelatorio;
    imp.periodo = TextoPeriodo;
    PreparaImpressaoFabrica(r, imp);
    TModeloRelatorio& m = r.Modelo();
    // the sum's unit value: total over quantity, 0 when nothing was counted
    if (m.Componente(QStringLiteral("SomaQuantidade")) && m.Componente(QStringLiteral("SomaValorTotal")))
        if (TComponenteModelo* c = m.Componente(QStringLiteral("SomaValorUnitario"))) {
            r.RegistraEventoTexto(QStringLiteral("SomaValorUnitarioGetText"), [](TComponenteImpresso& ci, QString& t) {
                // The handler works from the texts the two sum components show, not from the data,
                // so it follows whatever group or page they sum. A text that cannot be read as a
                // number counts as 0.
                const double q = LeNumeroFabrica(ci.contexto.TextoComponente(QStringLiteral("SomaQuantidade"))).value_or(0.0);
                const double v = LeNumeroFabrica(ci.contexto.TextoComponente(QStringLiteral("SomaValorTotal"))).value_or(0.0);
                t = TextoMediaUnitariaFabrica(v, q);
            });
            // Registering the event is not enough: the component runs it because its aoObterTexto
            // carries the same name.
            c->aoObterTexto = QStringLiteral("SomaValorUnitarioGetText");
        }
}

// A query that is not open is replaced by an empty data set. The callback holds this pointer, so
// the window must stay alive until ImprimeDataSet has used it.
void TffabFiltroRelBasicos::ImprimeConsulta(TvdQuery& q) {
    auto dados = q.Active() ? ConjuntoDaConsulta(q) : std::make_shared<TConjuntoDadosMemoria>();
    Base().DescricaoFiltro = TextoPeriodo;
    Base().ImprimeDataSet(dados, ArquivoRelatorio, [this](TRelatorio& r) { AntesDeImprimir(r); });
}

// ------------------------------------------------------------------ TffabFiltroRelLancamentos

TffabFiltroRelLancamentos::TffabFiltroRelLancamentos(QWidget* dono, TvdConnection* conexao) : TffabFiltroRelBasicos(dono, conexao) {
    setObjectName(QStringLiteral("ffabFiltroRelLancamentos"));
    QWidget* p = painel(this);
    daInicial = CriaControle<TvdDate>(p, "daInicial", 100);
    stData = CriaRotulo(p, "stData", QStringLiteral("&Data"), daInicial, 12, 40, 60, 100, true);
    lbAte = new TvdLabel(QStringLiteral("→"), p);
    lbAte->setObjectName(QStringLiteral("lbAte"));
    lbAte->setGeometry(206, 40, 20, 21);
    daFinal = CriaControle<TvdDate>(p, "daFinal", 100);
    daFinal->move(230, 40);
    frmFiltrosRel = new TfrmFiltrosRel(p);
    frmFiltrosRel->setObjectName(QStringLiteral("frmFiltrosRel"));
    frmFiltrosRel->resize(kLargura - 24, frmFiltrosRel->height());
    frmFiltrosRel->move(12, 68);
    // Has no height of its own, so it adds just its 5 pixel gap to the stack; the controls below
    // are placed from its bottom edge.
    pnTitulo = new QWidget(p);
    pnTitulo->setObjectName(QStringLiteral("pnTitulo"));
    pnTitulo->resize(kLargura - 24, 0);
    rgTipoRel = new TvdRadioGroup(p);
    rgTipoRel->setObjectName(QStringLiteral("rgTipoRel"));
    rgTipoRel->SetCaption(Traduz(QStringLiteral(" Tipo de relatório ")));
    rgTipoRel->SetColumns(2);
    rgTipoRel->SetItems({Traduz(QStringLiteral("Normal")), Traduz(QStringLiteral("Agrupado"))});
    rgTipoRel->SetItemIndex(0);
    rgTipoRel->resize(kLargura - 24, 44);
    // m_tipoSemClique is set for listings whose types are ways of grouping; there a change of type
    // leaves the order group alone.
    rgTipoRel->OnClick = [this] {
        if (!m_tipoSemClique) rgTipoRelClick();
    };
    rgOrdenarPor->resize(kLargura - 24, 44);
    btLimparFiltro = new TvdBitBtn(this);
    btLimparFiltro->setObjectName(QStringLiteral("btLimparFiltro"));
    btLimparFiltro->setText(Traduz(QStringLiteral("&Limpar Filtro")));
    btLimparFiltro->OnClick = [this] { LimpaFiltro(); };
    findChild<QWidget*>(QStringLiteral("shpCinzaEscurro"))->resize(kLargura, 30);
    // During construction this runs this class's own layout, not a subclass's. The resize hook is
    // connected afterwards, when the controls the layout moves all exist.
    PosicionaControles();
    frmFiltrosRel->OnResize = [this] { frmFiltroRelResize(); };
}

void TffabFiltroRelLancamentos::SetIdRelatorio(int id) {
    TffabFiltroRelBasicos::SetIdRelatorio(id);
    frmFiltrosRel->SetvdItemIDRelatorio(id);
}

// Applies what the caller handed over: report id for the frame, period, product kind, then codes.
// MostraPeriodoRel must already be set when this runs.
void TffabFiltroRelLancamentos::ConfiguraTela() {
    // Changes the frame's id but not m_id, so a caller can give the frame a different layout while
    // the report is still chosen by the list id.
    if (const QVariant rel = property("vdItemIDRelatorio"); rel.isValid() && rel.toInt() > 0) frmFiltrosRel->SetvdItemIDRelatorio(rel.toInt());
    // the caller's period and filter
    if (const QVariant v = property("dtInicial"); v.isValid() && v.toDate().isValid()) daInicial->SetData(v.toDate());
    if (const QVariant v = property("dtFinal"); v.isValid() && v.toDate().isValid()) daFinal->SetData(v.toDate());
    if (const QVariant t = property("vdFlagTabela"); t.isValid() && !t.toString().trimmed().isEmpty()) {
        const QChar flag = t.toString().trimmed().at(0).toUpper();
        // 'I' reads cdIngrediente and 'N' reads cdNucleo; any other letter falls to cdRacao.
        // Nuclei share the group column of the feeds, so only 'I' has its own.
        CampoProduto = flag == QLatin1Char('I') ? QStringLiteral("cdIngrediente") : flag == QLatin1Char('N') ? QStringLiteral("cdNucleo") : QStringLiteral("cdRacao");
        CampoGrupo = flag == QLatin1Char('I') ? QStringLiteral("cdGrupoIngrediente") : QStringLiteral("cdGrupoRacao");
        frmFiltrosRel->SetvdFlagTabela(flag);
    }
    // Comes after the kind is set, because the codes belong to that kind's table. A property that
    // was not given reads as empty text.
    frmFiltrosRel->AplicaCodigos(property("cdProduto").toString(), property("cdEntidade").toString(), property("flAtivo").toString());
    // A listing without a period also drops the dates the caller passed, so they cannot narrow the
    // result unseen.
    if (!MostraPeriodoRel) {
        for (QWidget* w : std::initializer_list<QWidget*>{stData, daInicial, lbAte, daFinal}) w->hide();
        daInicial->SetData({});
        daFinal->SetData({});
    }
    PosicionaControles();
}

void TffabFiltroRelLancamentos::frmFiltroRelResize() { PosicionaControles(); }

// Stacks the controls from top to bottom and fits the window to them. With the dates shown and a
// frame 100 high, the frame spans 68 to 168, the type group 178 to 222 and the order group 227 to
// 271; the buttons start at 285 and the window is 325 high. It tests isHidden rather than
// isVisible, since it also runs before the window is on screen.
void TffabFiltroRelLancamentos::PosicionaControles() {
    int y = daInicial->isHidden() ? 40 : 68;
    frmFiltrosRel->move(12, y);
    y = frmFiltrosRel->y() + frmFiltrosRel->height();
    pnTitulo->move(12, y + 5);
    y = pnTitulo->y() + pnTitulo->height();
    if (!rgTipoRel->isHidden()) {
        rgTipoRel->move(12, y + 5);
        y = rgTipoRel->y() + rgTipoRel->height();
    }
    if (!rgOrdenarPor->isHidden()) {
        rgOrdenarPor->move(12, y + 5);
        y = rgOrdenarPor->y() + rgOrdenarPor->height();
    }
    const int botoes = y + 14;
    btLimparFiltro->setGeometry(12, botoes, 110, 28);
    // Three columns of 95 pixels counted from the right edge: 195, 290 and 385.
    btVisualizar->move(kLargura - 3 * 95, botoes);
    btImprimir->move(kLargura - 2 * 95, botoes);
    btCancelar->move(kLargura - 95, botoes);
    resize(kLargura, botoes + 40);
}

// The second type, grouped, hides the order group and selects the third order when there is one.
// Going back to the first type shows the group again with that selection still in place, unless
// the listing has no orders.
void TffabFiltroRelLancamentos::rgTipoRelClick() {
    if (rgTipoRel->ItemIndex() == 1) {
        rgOrdenarPor->hide();
        if (rgOrdenarPor->Items().size() >= 3) rgOrdenarPor->SetItemIndex(2);
    } else {
        rgOrdenarPor->setVisible(!rgOrdenarPor->Items().isEmpty());
    }
    PosicionaControles();
}

// Dates are left alone when the listing has no period, as they are already empty and hidden.
void TffabFiltroRelLancamentos::LimpaFiltro() {
    if (MostraPeriodoRel) {
        daInicial->SetData({});
        daFinal->SetData({});
    }
    frmFiltrosRel->LimpaFiltros();
}

// Reads the screen into the m_ members that the subclass builds its select from, so it has to run
// before them. Hidden dates count as no date, and the period is checked only when both ends are
// given.
void TffabFiltroRelLancamentos::ExecutaRelatorio() {
    TfvdFormCustomRelGrafBase::ExecutaRelatorio();  // the printer check
    m_inicio = daInicial->isHidden() ? QDate() : daInicial->GetData();
    m_fim = daFinal->isHidden() ? QDate() : daFinal->GetData();
    if (m_inicio.isValid() && m_fim.isValid()) ValidaPeriodo(m_inicio, m_fim);
    frmFiltrosRel->RetornaFiltros(m_produto, m_entidade, m_grupo, m_ativo, CampoProduto, CampoGrupo, QString());
    // a preset product stays when its lookup is hidden (the ingredient listing)
    if (frmFiltrosRel->seProduto->isHidden()) m_produto = property("cdProduto").toString().trimmed();
    // The column's own name in place of a code stands for no entity chosen; it is cleared here so
    // that empty text is the one form subclasses test for.
    if (m_entidade == QLatin1String("cdEntidade")) m_entidade.clear();
}

// ------------------------------------------------------------------------ TffabFiltroRelRacao

TffabFiltroRelRacao::TffabFiltroRelRacao(QWidget* dono, TvdConnection* conexao) : TffabFiltroRelLancamentos(dono, conexao) {
    setObjectName(QStringLiteral("ffabFiltroRelRacao"));
    rgSituacao = new TvdRadioGroup(painel(this));
    rgSituacao->setObjectName(QStringLiteral("rgSituacao"));
    rgSituacao->SetCaption(Traduz(QStringLiteral(" Mostrar ")));
    rgSituacao->SetColumns(3);
    rgSituacao->SetItems({Traduz(QStringLiteral("Todos")), Traduz(QStringLiteral("Ativos")), Traduz(QStringLiteral("Inativos"))});
    rgSituacao->SetItemIndex(0);
    rgSituacao->resize(kLargura - 24, 44);
    // Starts hidden; ConfiguraTela shows it for the listings whose settings ask for a situation.
    rgSituacao->hide();
}

// Turns the settings of the list id into captions, choices and visible controls. The base version
// comes last because it reads MostraPeriodoRel and lays out the window from what is hidden by
// then.
void TffabFiltroRelRacao::ConfiguraTela() {
    const TConfigRelFabrica c = ConfiguracaoRelFabrica(m_id);
    TituloRelatorio = c.titulo;
    MostraPeriodoRel = c.periodo;
    QStringList ordens;
    for (const TOrdemRelFabrica& o : c.ordens) ordens << Traduz(o.caption);
    rgOrdenarPor->SetCaption(Traduz(c.tituloOrdem));
    rgOrdenarPor->SetColumns(c.colunasOrdem);
    rgOrdenarPor->SetItems(ordens);
    // Index -1 means no order, for listings that offer none; their order group is hidden as well.
    rgOrdenarPor->SetItemIndex(ordens.isEmpty() ? -1 : 0);
    rgOrdenarPor->setVisible(!ordens.isEmpty());
    QStringList tipos;
    for (const QString& t : c.tipos) tipos << Traduz(t);
    // Set before the types are filled in, so a click event raised from here on already sees the
    // right mode.
    m_tipoSemClique = c.tipoAgrupamento;
    rgTipoRel->SetItems(tipos);
    rgTipoRel->SetItemIndex(0);
    if (c.tipoAgrupamento) {
        rgTipoRel->SetCaption(Traduz(QStringLiteral("Agrupar as informações..")));
        rgTipoRel->SetColumns(1);
        // 20 pixels for the caption and 20 for each type in a single column: three types give 80.
        rgTipoRel->resize(rgTipoRel->width(), 20 + 20 * int(tipos.size()));
    }
    // ids 6, 13, 14, 22 and 23 show the type too; the listings choose situation in place of the active box
    rgSituacao->setVisible(c.situacao);
    // The situation group and the active box are two forms of the same choice, so exactly one of
    // them is enabled for a listing.
    frmFiltrosRel->pnAtiva->setVisible(!c.situacao);
    if (!c.produto) {
        frmFiltrosRel->lbProduto->hide();
        frmFiltrosRel->seProduto->hide();
        // The frame closes the gap left by the hidden product row. ExecutaRelatorio later sees the
        // lookup hidden and uses the caller's cdProduto instead.
        frmFiltrosRel->Reposiciona();
    }
    const QString titulo = Traduz(c.titulo);
    setWindowTitle(QStringLiteral("%1 --> %2").arg(Traduz(QStringLiteral("Listagem")), titulo));
    stOperacaoTela->setText(windowTitle());
    TffabFiltroRelLancamentos::ConfiguraTela();
}

// Lets the base stack everything, then makes room for the situation group right under the filter
// box and pushes the rest by d. With the frame at 68 and 120 high, its box 90 high, the title
// panel stands at 193; the situation group spans 168 to 212, so d is 212 + 5 - 193 = 24, and the
// window grows by 24. While the group is missing or hidden, the base layout stands.
void TffabFiltroRelRacao::PosicionaControles() {
    TffabFiltroRelLancamentos::PosicionaControles();
    if (!rgSituacao || rgSituacao->isHidden()) return;
    rgSituacao->move(12, frmFiltrosRel->y() + frmFiltrosRel->gbFiltro->height() + 10);
    const int d = rgSituacao->y() + rgSituacao->height() + 5 - pnTitulo->y();
    for (QWidget* w : std::initializer_list<QWidget*>{pnTitulo, rgTipoRel, rgOrdenarPor, btLimparFiltro, btVisualizar, btImprimir, btCancelar})
        w->move(w->x(), w->y() + d);
    resize(width(), height() + d);
}

// The label depends on the chosen order as well as on the list, so it is worked out when the
// report runs and not when the window is configured.
QString TffabFiltroRelRacao::TextoEntidade() const { return TextoEntidadeRelFabrica(m_id, rgOrdenarPor->ItemIndex()); }

// Runs the base first for the filter members, then picks template and select by list id, order and
// type. The template and the select must agree on these three, so a change to one case usually
// means checking ModeloRelFabrica and LetraOrdemRelFabrica too.
void TffabFiltroRelRacao::ExecutaRelatorio() {
    TffabFiltroRelLancamentos::ExecutaRelatorio();
    const bool ativos = m_ativo == QLatin1String("S");
    const QString situacao = SituacaoRelFabrica(!rgSituacao->isHidden(), rgSituacao->ItemIndex(), ativos);
    const int ordem = rgOrdenarPor->ItemIndex(), tipo = rgTipoRel->ItemIndex();
    const QString letra = LetraOrdemRelFabrica(m_id, ordem, tipo);
    // The selects that filter by entity receive the word NULL when none was chosen, not empty
    // text.
    const QString entidade = m_entidade.isEmpty() ? QStringLiteral("NULL") : m_entidade;
    SetModelo(ModeloRelFabrica(m_id, ordem, tipo));
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        switch (m_id) {
        case 1: fabSQLFirebird.SelecionaIngredientes(q, situacao, letra, m_produto, m_grupo, tipo == 1); break;
        case 2:
        case 3:
            // Lists 2 and 3 share one select and differ in the movement letter, "C" for 2 and "V"
            // for 3. Lists 22 and 23 follow the same pair for feeds.
            fabSQLFirebird.SelecionaLancamentosIngrediente(q, {}, m_inicio, m_fim, m_produto, m_grupo, entidade,
                                                           m_id == 2 ? QStringLiteral("C") : QStringLiteral("V"), QStringLiteral("NULL"),
                                                           QStringLiteral("T"), letra, ativos);
            break;
        case 6: fabSQLFirebird.SelecionaAbatimentoIngredientes(q, m_produto, m_inicio, m_fim, m_grupo, letra, ativos); break;
        // Formula lists 11 and 24 take just the end date, so the start date has no effect on them.
        case 11: fabSQLFirebird.SelecionaFormulasNucleosAtivos(q, m_produto, m_fim, m_grupo, letra, ativos); break;
        case 12:
            // by nucleus, then date: the daily template groups by nucleus
            if (tipo == 0)
                fabSQLFirebird.SelecionaLancamentosNucleoCusto(q, {}, m_inicio, m_fim, m_produto, m_grupo, QStringLiteral("NULL"), QStringLiteral("P"),
                                                               QStringLiteral("N"), ativos);
            else if (tipo == 1) fabSQLFirebird.SelecionaProducaoNucleoAgrupada(q, m_produto, m_inicio, m_fim, m_grupo, ativos);
            else fabSQLFirebird.SelecionaProducaoNucleoIngredientes(q, m_produto, m_inicio, m_fim, m_grupo, ativos);
            break;
        case 13: fabSQLFirebird.SelecionaAbatimentoNucleos(q, m_produto, m_inicio, m_fim, m_grupo, letra, ativos); break;
        case 14:
            fabSQLFirebird.SelecionaLancamentosNucleoCusto(q, {}, m_inicio, m_fim, m_produto, m_grupo, entidade, QStringLiteral("V"), letra, ativos);
            break;
        // Passes a null date and the situation text, where list 11 passes the end date and the
        // active flag.
        case 15: fabSQLFirebird.SelecionaFormulasNucleos(q, m_produto, QDate(), m_grupo, letra, situacao); break;
        case 21: fabSQLFirebird.SelecionaRacoes(q, {}, m_produto, m_grupo, letra, situacao); break;
        case 22:
        case 23:
            fabSQLFirebird.SelecionaLancamentosRacao(q, {}, m_inicio, m_fim, m_produto, entidade, m_grupo,
                                                     m_id == 22 ? QStringLiteral("C") : QStringLiteral("V"), QStringLiteral("NULL"),
                                                     QStringLiteral("T"), letra, ativos);
            break;
        case 24: fabSQLFirebird.SelecionaFormulasRacoes(q, m_produto, m_fim, m_grupo, letra, ativos); break;
        case 26:
            // The type chooses between three selects: 0 for the productions, 1 for the grouped
            // ones and 2 for the ingredients. List 12 is split in the same way.
            if (tipo == 0) fabSQLFirebird.SelecionaProducaoRacao(q, m_produto, m_inicio, m_fim, m_grupo, QStringLiteral("R"), ativos);
            else if (tipo == 1) fabSQLFirebird.SelecionaProducaoRacaoAgrupada(q, m_produto, m_inicio, m_fim, m_grupo, ativos);
            else fabSQLFirebird.SelecionaProducaoRacaoIngredientes(q, m_produto, m_inicio, m_fim, m_grupo, ativos);
            break;
        // An id without a case leaves before printing, so nothing comes out.
        default: return;
        }
        // Covers a select that left its SQL in the query without opening it. One that is already
        // open is not run a second time.
        if (!q.Active() && !q.SQL().isEmpty()) q.Open();
    }
    TextoPeriodo = TRelatorioBase::MontaTextoPeriodo(m_inicio, m_fim);
    ImprimeConsulta(q);
}

// Adds the handlers of these listings to the base ones. They are registered by name, and a
// template component uses one when its event property holds that name.
void TffabFiltroRelRacao::AntesDeImprimir(TRelatorio& r) {
    TffabFiltroRelLancamentos::AntesDeImprimir(r);
    TModeloRelatorio& m = r.Modelo();
    const QString entidade = TextoEntidade();
    // With no entity text for this list and order, the label keeps what the template says.
    r.RegistraEventoTexto(QStringLiteral("LabelEntidadeGetText"), [entidade](TComponenteImpresso&, QString& t) {
        if (!entidade.isEmpty()) t = Traduz(entidade);
    });
    if (m.Componente(QStringLiteral("Periodo"))) m.Componente(QStringLiteral("Periodo"))->fonte.tamanho = 8;
    // the totals no handler formats (the group totals) take their column's mask, so a report
    // never prints one column in two sets of decimals
    for (TBandaModelo* b : m.Bandas())
        for (TComponenteModelo& c : b->componentes)
            if (c.tipo == TTipoComponente::Calculo && c.aoObterTexto.isEmpty() && c.aoImprimir.isEmpty())
                c.aoImprimir = QStringLiteral("ppDBTextPrint");
    r.RegistraEvento(QStringLiteral("ppDBTextPrint"), [](TComponenteImpresso& c) { FormataCampoRelatorio(c, QColor(Qt::black)); });
    // batch lots mean something only where the mill traces them and produces by consumption
    const bool lote = ConfiguracaoFabrica.ControlaRastreabilidade && ConfiguracaoFabrica.ProduzRacaoPeloConsumo;
    // With lots in use the components print as designed. Otherwise each component tied to this
    // event is hidden, except the ppdeObservacao field, which is given a new width instead.
    r.RegistraEvento(QStringLiteral("ppDBTextPrintLote"), [lote](TComponenteImpresso& c) {
        if (lote) return;
        if (c.modelo.tipo == TTipoComponente::Campo && c.Nome().compare(QLatin1String("ppdeObservacao"), Qt::CaseInsensitive) == 0)
            c.largura = 85.725;
        else
            c.visivel = false;
    });
    // Dashes become slashes before the date is converted, so "10-05" is handed on as "10/05". The
    // component's name goes along with it, and blank texts are left as they are.
    r.RegistraEventoTexto(QStringLiteral("eventoFormataDataCalendario"), [](TComponenteImpresso& c, QString& t) {
        if (!t.trimmed().isEmpty()) t = FormataDataCalendarioRelatorio(QString(t).replace(QLatin1Char('-'), QLatin1Char('/')), c.Nome());
    });
}

// ------------------------------------------------------------------------- TffabFiltroRelData

TffabFiltroRelData::TffabFiltroRelData(QWidget* dono, TvdConnection* conexao) : TffabFiltroRelBasicos(dono, conexao) {
    // A window with nothing but a period: no order group, no product frame.
    setObjectName(QStringLiteral("ffabFiltroRelData"));
    rgOrdenarPor->hide();
    gbData = new QGroupBox(Traduz(QStringLiteral(" Filtros para a listagem ")), painel(this));
    gbData->setObjectName(QStringLiteral("gbData"));
    gbData->setGeometry(12, 40, 356, 60);
    daInicial = CriaControle<TvdDate>(gbData, "daInicial", 100);
    CriaRotulo(gbData, "stData", QStringLiteral("&Data"), daInicial, 10, 24, 50, 60, true);
    auto* ate = new TvdLabel(QStringLiteral("→"), gbData);
    ate->setGeometry(166, 24, 20, 21);
    daFinal = CriaControle<TvdDate>(gbData, "daFinal", 100);
    daFinal->move(190, 24);
    // The group box is 356 wide with 12 on each side, which gives 380. It ends at 100, so the
    // buttons at 118 leave a gap of 18.
    resize(380, 160);
    for (TvdBitBtn* b : {btVisualizar, btImprimir, btCancelar}) b->move(b->x(), 118);
}
