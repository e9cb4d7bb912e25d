/*
 * Builds the pharmacy reports form and turns its fields into a printed report. Choosing an item in
 * the tree runs TreeView1Change, which shows, hides and relabels the fields that report uses. On
 * execution, Parametros reads those fields back, relying on which ones are hidden, and the result
 * picks the template, the query and the texts handed to the print callback. TreeView1Change must
 * therefore have run for the chosen report before Parametros is read, and a change to one usually
 * needs a matching change to the other.
 */
#include "finance/TfmrRelFarmacia.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/FiltroRelEstoqueProdutos.h"
#include "finance/Farmacia.h"
#include "finance/PesquisasFarmacia.h"
#include "reportengine/base/RelatorioBase.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormBase2002.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"

#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {


// A label beside its field, one row of a grid.
void linha(QGridLayout* g, int row, QWidget* rotulo, QWidget* campo) {
    // The fixed label width lines up the fields of separate rows, and the left alignment keeps a
    // field at its own width when column 1 stretches.
    rotulo->setFixedWidth(130);
    g->addWidget(rotulo, row, 0);
    g->addWidget(campo, row, 1, Qt::AlignLeft);
}

// The radio group's height for its items in two columns.
void alturaGrupo(TvdRadioGroup* g) {
    // Adding Columns() - 1 rounds the division up, so a partly filled row still counts: 3 items in
    // 2 columns give (3 + 1) / 2 = 2 rows and a height of 24 + 2 * 22 = 68. The two max calls
    // prevent a division by zero and keep room for one row when the group is empty.
    const int linhas = (int(g->Items().size()) + g->Columns() - 1) / std::max(1, g->Columns());
    g->setFixedHeight(24 + 22 * std::max(1, linhas));
}

}  // namespace

// Builds both pages in code, then the lookups, and only then the report tree. The order matters
// because TreeView1Change touches controls of both pages and reads m_outrasGranjas, so all of
// these must be set before a tree selection can fire.
TfmrRelFarmacia::TfmrRelFarmacia(QWidget* dono, TvdConnection* conexao) : TfvdRel2ListBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fmrRelFarmacia"));
    setWindowTitle(QStringLiteral("Relatórios da farmácia"));
    resize(860, 600);
    setMinimumSize(780, 540);
    TabSheet1 = new QWidget(vdPageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    vdPageControl1->addWidget(TabSheet1);
    TabSheet2 = new QWidget(vdPageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    vdPageControl1->addWidget(TabSheet2);
    m_pagina1 = new QVBoxLayout(TabSheet1);
    m_pagina1->setSpacing(3);
    m_pagina2 = new QVBoxLayout(TabSheet2);
    m_pagina2->setSpacing(3);

    // ---- page 1: the period, the filters, the grouping and the unit
    gbPeriodo = new TGroupBox(QStringLiteral(" Defina o período "), TabSheet1);
    gbPeriodo->setObjectName(QStringLiteral("gbPeriodo"));
    auto* gp = new QHBoxLayout(gbPeriodo);
    // The field is created before its label because CriaRotulo receives the field the label
    // belongs to. The pairs below follow the same order.
    dtInicialPeriodo = CriaControle<TvdDate>(gbPeriodo, "dtInicialPeriodo", 100);
    stInicialPeriodo = CriaRotulo(gbPeriodo, "stInicialPeriodo", QStringLiteral("Data &inicial"), dtInicialPeriodo, 0, 0, 90, 0, true);
    stInicialPeriodo->SetvdRequiredField(true);
    dtFinalPeriodo = CriaControle<TvdDate>(gbPeriodo, "dtFinalPeriodo", 100);
    stFinalPeriodo = CriaRotulo(gbPeriodo, "stFinalPeriodo", QStringLiteral("Data &final"), dtFinalPeriodo, 0, 0, 90, 0, true);
    stFinalPeriodo->SetvdRequiredField(true);
    for (QWidget* w : {static_cast<QWidget*>(stInicialPeriodo), static_cast<QWidget*>(dtInicialPeriodo),
                       static_cast<QWidget*>(stFinalPeriodo), static_cast<QWidget*>(dtFinalPeriodo)})
        gp->addWidget(w);
    for (TvdDate* d : {dtInicialPeriodo, dtFinalPeriodo}) d->setFixedWidth(100);
    gp->addStretch();
    // The period starts as the last 30 days counted from HojePrograma: on 31 March it runs from 1
    // March to 31 March.
    dtInicialPeriodo->SetData(HojePrograma().addDays(-30));
    dtFinalPeriodo->SetData(HojePrograma());

    gbFiltro = new TGroupBox(QStringLiteral(" Filtros para o relatório"), TabSheet1);
    gbFiltro->setObjectName(QStringLiteral("gbFiltro"));
    auto* gf = new QGridLayout(gbFiltro);
    gf->setColumnStretch(1, 1);
    seVacina = CriaControle<TvdSearch>(gbFiltro, "seVacina", 340);
    stVacina = CriaRotulo(gbFiltro, "stVacina", QStringLiteral("V&acina/medicamento"), seVacina, 0, 0, 130, 0, true);
    // The type buttons get a parent of their own because Qt makes radio buttons exclusive among
    // siblings. Under the same parent as the sale buttons, choosing a type would uncheck the kind
    // of sale.
    pnTipo = new QWidget(gbFiltro);
    pnTipo->setObjectName(QStringLiteral("pnTipo"));
    auto* lt = new QHBoxLayout(pnTipo);
    lt->setContentsMargins(0, 0, 0, 0);
    rbVacina = new TvdRadioButton(QStringLiteral("Vacina"), pnTipo);
    rbVacina->setObjectName(QStringLiteral("rbVacina"));
    rbMedicamento = new TvdRadioButton(QStringLiteral("Medicamento"), pnTipo);
    rbMedicamento->setObjectName(QStringLiteral("rbMedicamento"));
    rbAmbos = new TvdRadioButton(QStringLiteral("Ambos"), pnTipo);
    rbAmbos->setObjectName(QStringLiteral("rbAmbos"));
    // With this default neither rbVacina nor rbMedicamento is checked, which Parametros reports as
    // an empty tipoVacina.
    rbAmbos->setChecked(true);
    for (TvdRadioButton* b : {rbVacina, rbMedicamento, rbAmbos}) lt->addWidget(b);
    lt->addStretch();
    gbTipoVenda = new TGroupBox(QStringLiteral(" Selecione o tipo de venda "), gbFiltro);
    gbTipoVenda->setObjectName(QStringLiteral("gbTipoVenda"));
    auto* lv = new QHBoxLayout(gbTipoVenda);
    rbVendaExterna = new TvdRadioButton(QStringLiteral("Venda para clientes externos"), gbTipoVenda);
    rbVendaExterna->setObjectName(QStringLiteral("rbVendaExterna"));
    rbVendaGranjaMirel = new TvdRadioButton(QStringLiteral("Venda para outra granja cadastrada no Mirel"), gbTipoVenda);
    rbVendaGranjaMirel->setObjectName(QStringLiteral("rbVendaGranjaMirel"));
    rbTodos = new TvdRadioButton(QStringLiteral("Todos"), gbTipoVenda);
    rbTodos->setObjectName(QStringLiteral("rbTodos"));
    rbTodos->setChecked(true);
    for (TvdRadioButton* b : {rbVendaExterna, rbVendaGranjaMirel, rbTodos}) {
        lv->addWidget(b);
        // The clicked signal comes from the user and not from setChecked, so TreeView1Change has
        // to call rbVendaExternaClick itself when it shows this group.
        connect(b, &QAbstractButton::clicked, this, [this] { rbVendaExternaClick(); });
    }
    // The hidden state is also data: Parametros reads the sale partner through LeParceiroVenda
    // only while this group is not hidden.
    gbTipoVenda->hide();
    seFornecedor = CriaControle<TvdSearch>(gbFiltro, "seFornecedor", 340);
    stFornecedor = CriaRotulo(gbFiltro, "stFornecedor", QStringLiteral("Fornece&dor"), seFornecedor, 0, 0, 130, 0);
    seGranjaVendaVacina = CriaControle<TvdSearch>(gbFiltro, "seGranjaVendaVacina", 340);
    stGranja = CriaRotulo(gbFiltro, "stGranja", QStringLiteral("&Granja"), seGranjaVendaVacina, 0, 0, 130, 0, true);
    seLote = CriaControle<TvdSearch>(gbFiltro, "seLote", 340);
    stLote = CriaRotulo(gbFiltro, "stLote", QStringLiteral("&Lote"), seLote, 0, 0, 130, 0);
    linha(gf, 0, stVacina, seVacina);
    gf->addWidget(pnTipo, 1, 1);
    gf->addWidget(gbTipoVenda, 2, 0, 1, 2);
    linha(gf, 3, stFornecedor, seFornecedor);
    linha(gf, 4, stGranja, seGranjaVendaVacina);
    linha(gf, 5, stLote, seLote);
    for (TvdSearch* s : {seVacina, seFornecedor, seGranjaVendaVacina, seLote}) s->setFixedWidth(340);
    for (QWidget* w : {static_cast<QWidget*>(stGranja), static_cast<QWidget*>(seGranjaVendaVacina), static_cast<QWidget*>(stLote),
                       static_cast<QWidget*>(seLote)})
        w->hide();

    rgAgrupar = new TvdRadioGroup(TabSheet1);
    rgAgrupar->setObjectName(QStringLiteral("rgAgrupar"));
    rgAgrupar->SetCaption(QStringLiteral(" &Selecione como você deseja agrupar as informações "));
    rgAgrupar->SetColumns(2);
    rgCompraOuConsumo = new TvdRadioGroup(TabSheet1);
    rgCompraOuConsumo->setObjectName(QStringLiteral("rgCompraOuConsumo"));
    rgCompraOuConsumo->SetCaption(QStringLiteral(" S&elecione a unidade que representa a quantidade em estoque "));
    rgCompraOuConsumo->SetColumns(2);
    rgCompraOuConsumo->SetItems({QStringLiteral("Unidade de compra"), QStringLiteral("Unidade de consumo")});
    // Index 0 is the purchase unit and index 1 the consumption unit. ExecutaRelatorio compares
    // with 1, so the order of the two items must stay.
    rgCompraOuConsumo->SetItemIndex(0);
    alturaGrupo(rgCompraOuConsumo);
    rgCompraOuConsumo->hide();
    // These four take positions 0 to 3 of the page layout. TreeView1Change inserts pnInativos at
    // position 4, so adding or removing a box here means changing that number too.
    for (QWidget* w : {static_cast<QWidget*>(gbPeriodo), static_cast<QWidget*>(gbFiltro), static_cast<QWidget*>(rgAgrupar),
                       static_cast<QWidget*>(rgCompraOuConsumo)}) {
        w->setFixedWidth(520);
        m_pagina1->addWidget(w);
    }

    // ---- page 2: the adjustments
    auto* gAcerto = new QGridLayout;
    dtInicialListagemAcertoVacinaMedicamento = CriaControle<TvdDate>(TabSheet2, "dtInicialListagemAcertoVacinaMedicamento", 100);
    stInicialAcerto = CriaRotulo(TabSheet2, "stInicialAcerto", QStringLiteral("Data &inicial"), dtInicialListagemAcertoVacinaMedicamento, 0, 0,
                                 130, 0, true);
    stInicialAcerto->SetvdRequiredField(true);
    dtFinalListagemAcertoVacinaMedicamento = CriaControle<TvdDate>(TabSheet2, "dtFinalListagemAcertoVacinaMedicamento", 100);
    stFinalAcerto =
        CriaRotulo(TabSheet2, "stFinalAcerto", QStringLiteral("Data &final"), dtFinalListagemAcertoVacinaMedicamento, 0, 0, 130, 0, true);
    stFinalAcerto->SetvdRequiredField(true);
    seVacinaMedicamentoListagemAcerto = CriaControle<TvdSearch>(TabSheet2, "seVacinaMedicamentoListagemAcerto", 340);
    stVacinaAcerto = CriaRotulo(TabSheet2, "stVacinaAcerto", QStringLiteral("Vacina/Medicamento"), seVacinaMedicamentoListagemAcerto, 0, 0,
                                130, 0, true);
    dtInicialListagemAcertoVacinaMedicamento->setFixedWidth(100);
    dtFinalListagemAcertoVacinaMedicamento->setFixedWidth(100);
    seVacinaMedicamentoListagemAcerto->setFixedWidth(340);
    linha(gAcerto, 0, stInicialAcerto, dtInicialListagemAcertoVacinaMedicamento);
    linha(gAcerto, 1, stFinalAcerto, dtFinalListagemAcertoVacinaMedicamento);
    linha(gAcerto, 2, stVacinaAcerto, seVacinaMedicamentoListagemAcerto);
    gAcerto->setColumnStretch(1, 1);
    // The grid is item 0 of the second page, which is why TreeView1Change inserts pnInativos there
    // at position 1, between the grid and the stretch.
    m_pagina2->addLayout(gAcerto);
    dtInicialListagemAcertoVacinaMedicamento->SetData(HojePrograma().addDays(-30));
    dtFinalListagemAcertoVacinaMedicamento->SetData(HojePrograma());

    // ---- the warning and the inactive box, under whichever page shows
    pnInativos = new QWidget(TabSheet1);
    pnInativos->setObjectName(QStringLiteral("pnInativos"));
    auto* li = new QVBoxLayout(pnInativos);
    li->setContentsMargins(0, 6, 0, 0);
    lbAtencao = new QLabel(QStringLiteral("ATENÇÃO"), pnInativos);
    lbAtencao->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lbInativos = new QLabel(QStringLiteral("As vacinas e os medicamentos inativos não serão considerados nos cálculos do relatório se a "
                                           "opção abaixo estiver desmarcada."),
                            pnInativos);
    lbInativos->setWordWrap(true);
    ckListarInativas = new TvdCheckBox(QStringLiteral("&Listar vacinas e medicamentos marcados como inativos"), pnInativos);
    ckListarInativas->setObjectName(QStringLiteral("ckListarInativas"));
    ckListarInativas->setFixedSize(420, 21);
    for (QWidget* w : {static_cast<QWidget*>(lbAtencao), static_cast<QWidget*>(lbInativos), static_cast<QWidget*>(ckListarInativas)})
        li->addWidget(w);
    pnInativos->setFixedWidth(520);
    m_pagina1->addWidget(pnInativos);
    m_pagina1->addStretch();
    m_pagina2->addStretch();

    // ---- the lookups
    TvdConnection* c = &Base().Conexao();
    for (TvdSearch* s : {seVacina, seFornecedor, seGranjaVendaVacina, seLote, seVacinaMedicamentoListagemAcerto}) s->SetvdConnection(c);
    for (TvdSearch* s : {seVacina, seVacinaMedicamentoListagemAcerto}) {
        ConfiguraPesquisaVacinaFarmacia(s);
        s->SetvdFormName(QString());
    }
    ConfiguraPesquisaEntidade(seFornecedor, QStringLiteral("T"));
    mrSQLFirebird.RetornaEntidades(seFornecedor->Config.vdSQL, false, false, false);
    seFornecedor->SetvdFormName(QString());
    TPresetPesquisa granja;
    ConfiguraPesquisaGranja(granja);
    AplicaPresetPesquisa(seGranjaVendaVacina, granja);
    seGranjaVendaVacina->SetvdFormName(QString());
    mrSQLFirebird.RetornaGranjas(seGranjaVendaVacina->Config.vdSQL, false, false);
    TPresetPesquisa lote;
    ConfiguraPesquisaLote(lote);
    AplicaPresetPesquisa(seLote, lote);
    seLote->SetvdFormName(QString());
    mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, {}, QStringLiteral("3,4,5,6,F"), {}, true, 0);
    // Read once and kept, since it decides for each sale report whether the kind of sale is
    // offered. The leading :: selects the free function and skips any class member of the same
    // name.
    m_outrasGranjas = ::HaOutrasGranjas(*c);

    AdicionaBotaoGrupo(QStringLiteral("Vacina/Medic."), 0);
    // Connected after the controls exist, so a selection made from here on, including one made
    // while the group is being filled, finds them ready.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { ExecutaNoControle([&] { TreeView1Change(); }); });
    AtualizaGrupo();
    SelecionaGrupo(0);
}

// Fills the tree with the reports that ItensRelFarmacia returns for this company, given whether
// its pharmacy settings allow sales and the current nmIntegradora.
void TfmrRelFarmacia::CarregaRelatorios() {
    const bool vende = LeConfigFarmacia(Base().Conexao(), vdAplicacao.GetEmpresa()).vende;
    QTreeWidgetItem* listagens = nullptr;
    QTreeWidgetItem* gerenciais = nullptr;
    for (const TItemRelFarmacia& i : ItensRelFarmacia(vende, ContextoGranja.nmIntegradora)) {
        // The reference to the pointer lets the next line create the group node the first time an
        // item needs it, so a group without items gets no node. Any grupo other than "Listagens"
        // lands in the second node, which takes the caption of the first item that reached it.
        QTreeWidgetItem*& g = i.grupo == QLatin1String("Listagens") ? listagens : gerenciais;
        if (!g) g = AdicionaItem(TraduzSemAtalho(i.grupo), nullptr);
        AdicionaItem(i.caption, g, i.pagina, i.id);
    }
    // the active products; the listings' own lookup offers the inactive ones as well once shown
    for (TvdSearch* s : {seVacina, seVacinaMedicamentoListagemAcerto})
        mrSQLFirebird.RetornaVacinas(s->Config.vdSQL, QStringLiteral("A"), {}, {}, QStringLiteral("flTipo DESC, nmVacina"), false, true);
}

// Qt can send a show event more than once, for instance when a minimized window is restored. The
// flag limits the setup to the first one, so later events leave the user's selection alone.
void TfmrRelFarmacia::showEvent(QShowEvent* e) {
    TfvdRel2ListBase2002::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    mrSQLFirebird.RetornaVacinas(seVacina->Config.vdSQL, QStringLiteral("A"), {}, {}, QStringLiteral("flTipo DESC, nmVacina"), false, false);
    // Purchases become the default only if no report is selected yet, so a selection made before
    // the form was shown is kept.
    if (ItemID() < 0) SelecionaItem(RelFarmacia::Compra);
}

// Must run after the last SetItems, because the height is computed from the current number of
// items.
void TfmrRelFarmacia::ajustaAgrupar() {
    alturaGrupo(rgAgrupar);
}

// Prepares the page for the selected report. It first puts page 1 back to a common state and then
// applies what the report needs, so the result does not depend on which report was selected
// before. The product, the type and the dates are not reset and carry over between the reports of
// that page.
void TfmrRelFarmacia::TreeView1Change() {
    const int id = ItemID();
    // A negative id means the current node is not a report, so the page stays as it was.
    if (id < 0) return;
    // the warning and the box go under the page shown
    if (QLayout* l = pnInativos->parentWidget()->layout()) l->removeWidget(pnInativos);
    // The panel has already left its old layout, so the positions count only the fixed items: 4
    // puts it after the four boxes of page 1, and 1 after the date grid of page 2. Both land
    // before the stretch.
    if (id == RelFarmacia::Acerto) {
        pnInativos->setParent(TabSheet2);
        m_pagina2->insertWidget(1, pnInativos);
    } else {
        pnInativos->setParent(TabSheet1);
        m_pagina1->insertWidget(4, pnInativos);
    }
    // Qt hides a widget when it gets a new parent, so without this call the panel would vanish
    // after moving between pages.
    pnInativos->show();
    // The adjustments use only their own page, so the setup of page 1 below does not apply to
    // them.
    if (id == RelFarmacia::Acerto) return;

    // The position of each item is its meaning, because Parametros passes the selected index on as
    // agrupamento. Purchases and sales append a third item, which is always index 2.
    rgAgrupar->SetItems({QStringLiteral("Por nome de vacina/medicamento"), QStringLiteral("Por tipo (vacina ou medicamento)")});
    gbPeriodo->setTitle(QStringLiteral(" Defina o período "));
    stFinalPeriodo->SetvdRequiredField(true);
    gbTipoVenda->hide();
    for (QWidget* w : {static_cast<QWidget*>(stFornecedor), static_cast<QWidget*>(seFornecedor), static_cast<QWidget*>(stGranja),
                       static_cast<QWidget*>(seGranjaVendaVacina), static_cast<QWidget*>(stLote), static_cast<QWidget*>(seLote)})
        w->hide();
    // Clearing keeps a partner or lote chosen for one report from reappearing in the next. It
    // matters most for seFornecedor, which holds a supplier for purchases and a buyer for sales.
    seFornecedor->Clear();
    seGranjaVendaVacina->Clear();
    seLote->Clear();
    stInicialPeriodo->show();
    dtInicialPeriodo->show();
    stFinalPeriodo->setText(QStringLiteral("Data &final"));

    if (id == RelFarmacia::Compra || id == RelFarmacia::Venda) {
        if (id == RelFarmacia::Compra) {
            stFornecedor->setText(QStringLiteral("Fornece&dor"));
            rgAgrupar->SetItems(rgAgrupar->Items() << QStringLiteral("Por fornecedor"));
            stFornecedor->show();
            seFornecedor->show();
            // Both conditions must hold for the lote filter to appear. Otherwise it stays hidden
            // and Parametros leaves cdLote unset.
            const bool lote = ContextoGranja.flConsumoVacinaPelaCompra && ContextoGranja.flSPS != QLatin1String("I");
            stLote->setVisible(lote);
            seLote->setVisible(lote);
        } else {
            stFornecedor->setText(QStringLiteral("Compra&dor"));
            rgAgrupar->SetItems(rgAgrupar->Items() << QStringLiteral("Por comprador"));
            if (m_outrasGranjas) {
                gbTipoVenda->show();
                // The radio choice survives from an earlier visit while the partner fields were
                // just hidden above, so the choice is applied again here.
                rbVendaExternaClick();
            } else {
                stFornecedor->show();
                seFornecedor->show();
            }
        }
        // The search window takes its caption from the label without the shortcut mark:
        // "Fornece&dor" becomes "Fornecedor".
        seFornecedor->vdSearchFormCaption = QString(stFornecedor->text()).remove(QLatin1Char('&'));
    } else if (id == RelFarmacia::Estoque) {
        // Stock is asked for at a single date, so the final date field is reused as that date, no
        // longer marked as required. Hiding the initial date also makes Parametros return a null
        // start.
        stInicialPeriodo->hide();
        dtInicialPeriodo->hide();
        gbPeriodo->setTitle(QStringLiteral(" Defina a data "));
        stFinalPeriodo->setText(QStringLiteral("Da&ta"));
        stFinalPeriodo->SetvdRequiredField(false);
    }
    // Set after the last SetItems so that the index refers to the final list. Each change of
    // report therefore goes back to the first grouping.
    rgAgrupar->SetItemIndex(0);
    ajustaAgrupar();
    rgCompraOuConsumo->setVisible(id == RelFarmacia::Estoque);
    const bool movimentacao = id == RelFarmacia::Movimentacao;
    // The movement report takes only the period, which matches the early return in Parametros. For
    // other reports the boxes must be shown again here.
    gbFiltro->setVisible(!movimentacao);
    rgAgrupar->setVisible(!movimentacao);
}

void TfmrRelFarmacia::rbVendaExternaClick() { MostraParceiroVenda(parceiroVenda()); }

// Bundles the sale controls for the helpers that show and read the partner. The initializer is
// positional and several members share a type, so two swapped entries would still compile. rbTodos
// is not passed, so "all" reaches the helpers as neither button being checked.
TParceiroVenda TfmrRelFarmacia::parceiroVenda() const {
    return {rbVendaExterna, rbVendaGranjaMirel, stFornecedor, seFornecedor, stGranja, seGranjaVendaVacina};
}

// Passes on only the dates of the page in use, so an empty date on the other page cannot stop the
// report.
bool TfmrRelFarmacia::ValidaCamposObrigatorios() {
    const bool acerto = ItemID() == RelFarmacia::Acerto;
    const QList<std::pair<TvdStaticText*, TvdDate*>> datas =
        acerto ? QList<std::pair<TvdStaticText*, TvdDate*>>{{stInicialAcerto, dtInicialListagemAcertoVacinaMedicamento},
                                                           {stFinalAcerto, dtFinalListagemAcertoVacinaMedicamento}}
               : QList<std::pair<TvdStaticText*, TvdDate*>>{{stInicialPeriodo, dtInicialPeriodo}, {stFinalPeriodo, dtFinalPeriodo}};
    return DatasObrigatoriasPreenchidas(datas);
}

// Reads the chosen report's fields without changing the form. Filters that do not apply keep the
// defaults of TParametrosRelFarmacia. For example, a purchase listing with "Medicamento" checked
// and "Por fornecedor" selected gives tipoVacina "M" and agrupamento 2.
TParametrosRelFarmacia TfmrRelFarmacia::Parametros() const {
    TParametrosRelFarmacia p;
    p.id = ItemID();
    p.inativos = ckListarInativas->Checked();
    if (p.id == RelFarmacia::Acerto) {
        p.inicio = DataDoCampo(dtInicialListagemAcertoVacinaMedicamento);
        p.fim = DataDoCampo(dtFinalListagemAcertoVacinaMedicamento);
        p.cdVacina = CodigoEscolhido(seVacinaMedicamentoListagemAcerto, "cdVacina");
        return p;
    }
    // isHidden tests the field's own state, unlike isVisible, which is also false whenever the
    // form or page is not showing. The start is thus null only because the report hides the field.
    p.inicio = dtInicialPeriodo->isHidden() ? QDate() : DataDoCampo(dtInicialPeriodo);
    p.fim = DataDoCampo(dtFinalPeriodo);
    if (p.id == RelFarmacia::Movimentacao) return p;
    p.cdVacina = CodigoEscolhido(seVacina, "cdVacina");
    p.tipoVacina = rbVacina->isChecked() ? QStringLiteral("V") : rbMedicamento->isChecked() ? QStringLiteral("M") : QString();
    p.agrupamento = rgAgrupar->isHidden() ? RelFarmacia::PorVacina : rgAgrupar->ItemIndex();
    if (!seLote->isHidden()) p.cdLote = CodigoEscolhido(seLote, "cdLote");
    // The order of the tests matters: while the kind of sale is offered, the radio buttons decide
    // whether an entity or a granja is read, and seFornecedor is read directly only without that
    // group.
    if (!gbTipoVenda->isHidden()) {
        LeParceiroVenda(parceiroVenda(), p.tipoParceiro, p.cdEntidade, p.cdGranja);
    } else if (!seFornecedor->isHidden()) {
        p.cdEntidade = CodigoEscolhido(seFornecedor, "cdEntidade");
    }
    return p;
}

// Runs the chosen report: parameters, template, costs if needed, then the texts and the query for
// printing.
void TfmrRelFarmacia::ExecutaRelatorio() {
    TfvdRel2ListBase2002::ExecutaRelatorio();
    const TParametrosRelFarmacia p = Parametros();
    const QString modelo = ModeloRelFarmacia(p.id, p.agrupamento);
    // Without a template there is nothing to print, and leaving here avoids the cost
    // recalculation.
    if (modelo.isEmpty()) return;
    TCursorEspera espera;
    // The recalculation is done at most once per form, and only for reports that use the cost. The
    // flag is set after the call returns, so if an exception leaves the call, the next report
    // tries again.
    if (RelatorioUsaCustoVacina(p.id) && !m_recalculado) {
        RecalculaCustosVacinas(Base().Conexao());
        m_recalculado = true;
    }
    // Reset so that nothing from the previous report reaches this one. It is a member because the
    // print callback receives it by reference through the captured this.
    m_eventos = {};
    m_eventos.id = p.id;
    m_eventos.titulo = TituloRelFarmacia(p.id, p.tipoVacina);
    // Stock has one date and no start, and DataEstoqueRelFarmacia derives the date shown from the
    // field's value. The other reports show the period as entered.
    m_eventos.periodo = p.id == RelFarmacia::Estoque ? TRelatorioBase::MontaTextoPeriodo({}, DataEstoqueRelFarmacia(p.fim))
                                                     : TRelatorioBase::MontaTextoPeriodo(p.inicio, p.fim);
    m_eventos.unidadeConsumo = rgCompraOuConsumo->ItemIndex() == 1;
    TRelatorioBase* base = &Base();
    // The function keeps a plain pointer to the report base, so it can be called only while that
    // base exists.
    m_eventos.cor = [base](const QColor& c) { return base->CorConformeDestino(c); };
    Base().TituloRelatorio = m_eventos.titulo;
    // The callback runs with m_eventos already filled, so the fields above must be set before this
    // call.
    Base().ImprimeDataSet(ConsultaRelFarmacia(Base().Conexao(), p), modelo,
                          [this](TRelatorio& r) { AntesDeImprimirRelFarmacia(r, m_eventos); });
}
