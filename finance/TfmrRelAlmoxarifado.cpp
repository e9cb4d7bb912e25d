/*
 * Lets the user pick a warehouse report, fits the filter fields to it and prints it. The
 * constructor builds two pages of fields, one for the stock adjustment listing and one shared by
 * the other reports, whose layout TreeView1Change redoes on each change of the tree's current
 * item. On printing, Parametros turns the fields into one parameter record, from which
 * ExecutaRelatorio takes the template, the title, the period text and the query. Whether a control
 * is hidden is part of the state: Parametros tests it to decide what counts, so a change of layout
 * can also change what is printed.
 */
#include "finance/TfmrRelAlmoxarifado.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/FiltroRelEstoqueProdutos.h"
#include "finance/Almoxarifado.h"
#include "finance/Farmacia.h"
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

#include <QLabel>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {
// Left edge of the fields. Captions start at 16 and are 100 wide, so they end at 116, just before
// it. TreeView1Change moves fields back to this same edge.
constexpr int kCampo = 120;

// Builds the warning and the check box for inactive materials at height y and hands the two labels
// back through the references. The offsets 16 and 50 are repeated in empilha, which moves the
// first page's set, so both places must change together.
TvdCheckBox* caixaInativos(QWidget* pai, const char* nome, QLabel*& atencao, QLabel*& aviso, int y) {
    atencao = new QLabel(QStringLiteral("ATENÇÃO"), pai);
    atencao->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    atencao->setGeometry(12, y, 460, 16);
    aviso = new QLabel(QStringLiteral("Os materiais inativos não serão considerados nos cálculos do relatório se a opção abaixo estiver "
                                      "desmarcada."),
                       pai);
    aviso->setWordWrap(true);
    aviso->setGeometry(12, y + 16, 460, 32);
    auto* ck = new TvdCheckBox(QStringLiteral("&Listar materiais marcados como inativos"), pai);
    ck->setObjectName(QString::fromLatin1(nome));
    ck->setGeometry(12, y + 50, 320, 21);
    return ck;
}

}  // namespace

TfmrRelAlmoxarifado::TfmrRelAlmoxarifado(QWidget* dono, TvdConnection* conexao) : TfvdRel2ListBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fmrRelAlmoxarifado"));
    setWindowTitle(QStringLiteral("Relatórios do almoxarifado"));
    resize(820, 560);
    setMinimumSize(760, 520);
    TabSheet1 = new QWidget(vdPageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    // Room for the tallest layout, a sale with the type panel: the boxes take 5 to 276, the
    // warning starts at 282 and the check box ends at 353.
    TabSheet1->setMinimumHeight(420);
    vdPageControl1->addWidget(TabSheet1);
    TabSheet2 = new QWidget(vdPageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    vdPageControl1->addWidget(TabSheet2);

    gbPeriodo = new TGroupBox(QStringLiteral(" Defina o período "), TabSheet1);
    gbPeriodo->setObjectName(QStringLiteral("gbPeriodo"));
    gbPeriodo->setGeometry(12, 5, 470, 71);
    dtInicialPeriodo = CriaControle<TvdDate>(gbPeriodo, "dtInicialPeriodo", 100);
    stInicialPeriodo = CriaRotulo(gbPeriodo, "stInicialPeriodo", QStringLiteral("Data &inicial"), dtInicialPeriodo, 16, 18, 100, kCampo, true);
    stInicialPeriodo->SetvdRequiredField(true);
    dtFinalPeriodo = CriaControle<TvdDate>(gbPeriodo, "dtFinalPeriodo", 100);
    stFinalPeriodo = CriaRotulo(gbPeriodo, "stFinalPeriodo", QStringLiteral("Data &final"), dtFinalPeriodo, 16, 44, 100, kCampo, true);
    stFinalPeriodo->SetvdRequiredField(true);
    // The period starts as the last 30 days up to the program's date: on 31 March it opens as 1 to
    // 31 March.
    dtInicialPeriodo->SetData(HojePrograma().addDays(-30));
    dtFinalPeriodo->SetData(HojePrograma());

    gbFiltro = new TGroupBox(QStringLiteral(" Filtros para o relatório"), TabSheet1);
    gbFiltro->setObjectName(QStringLiteral("gbFiltro"));
    gbFiltro->setGeometry(12, 82, 470, 77);
    seMaterial = CriaControle<TvdSearch>(gbFiltro, "seMaterial", 320);
    stMaterial = CriaRotulo(gbFiltro, "stMaterial", QStringLiteral("&Material"), seMaterial, 16, 18, 100, kCampo);
    seFornecedor = CriaControle<TvdSearch>(gbFiltro, "seFornecedor", 320);
    stFornecedor = CriaRotulo(gbFiltro, "stFornecedor", QStringLiteral("Fornece&dor"), seFornecedor, 16, 44, 100, kCampo);
    gbTipoVenda = new TGroupBox(QStringLiteral(" Selecione o tipo de venda "), gbFiltro);
    gbTipoVenda->setObjectName(QStringLiteral("gbTipoVenda"));
    gbTipoVenda->setGeometry(12, 42, 446, 44);
    rbVendaExterna = new TvdRadioButton(QStringLiteral("Venda para clientes externos"), gbTipoVenda);
    rbVendaExterna->setObjectName(QStringLiteral("rbVendaExterna"));
    rbVendaExterna->setGeometry(8, 18, 180, 21);
    rbVendaGranjaMirel = new TvdRadioButton(QStringLiteral("Venda para outra granja cadastrada no Mirel"), gbTipoVenda);
    rbVendaGranjaMirel->setObjectName(QStringLiteral("rbVendaGranjaMirel"));
    rbVendaGranjaMirel->setGeometry(190, 18, 190, 21);
    rbTodos = new TvdRadioButton(QStringLiteral("Todos"), gbTipoVenda);
    rbTodos->setObjectName(QStringLiteral("rbTodos"));
    rbTodos->setGeometry(384, 18, 60, 21);
    rbTodos->setChecked(true);
    // The clicked signal comes from the user, not from setChecked, so checking rbTodos in code
    // does not run the handler. TreeView1Change therefore has to leave the partner fields in the
    // right state itself.
    for (TvdRadioButton* b : {rbVendaExterna, rbVendaGranjaMirel, rbTodos})
        connect(b, &QAbstractButton::clicked, this, [this] { rbVendaExternaClick(); });
    gbTipoVenda->hide();
    seGranjaVendaMaterial = CriaControle<TvdSearch>(gbFiltro, "seGranjaVendaMaterial", 320);
    stGranja = CriaRotulo(gbFiltro, "stGranja", QStringLiteral("&Granja"), seGranjaVendaMaterial, 16, 96, 100, kCampo);
    stGranja->hide();
    seGranjaVendaMaterial->hide();

    rgAgrupar = new TvdRadioGroup(TabSheet1);
    rgAgrupar->setObjectName(QStringLiteral("rgAgrupar"));
    rgAgrupar->SetCaption(QStringLiteral(" &Selecione como você deseja agrupar as informações "));
    rgAgrupar->SetColumns(2);
    rgAgrupar->setGeometry(12, 165, 470, 48);
    ckListarInativas = caixaInativos(TabSheet1, "ckListarInativas", lbAtencao, lbInativos, 220);

    dtInicialListagemAcertoMateriais = CriaControle<TvdDate>(TabSheet2, "dtInicialListagemAcertoMateriais", 100);
    stInicialAcerto = CriaRotulo(TabSheet2, "stInicialAcerto", QStringLiteral("Data &inicial"), dtInicialListagemAcertoMateriais, 16, 12,
                                 100, kCampo, true);
    stInicialAcerto->SetvdRequiredField(true);
    dtFinalListagemAcertoMateriais = CriaControle<TvdDate>(TabSheet2, "dtFinalListagemAcertoMateriais", 100);
    stFinalAcerto = CriaRotulo(TabSheet2, "stFinalAcerto", QStringLiteral("Data &final"), dtFinalListagemAcertoMateriais, 16, 39, 100,
                               kCampo, true);
    stFinalAcerto->SetvdRequiredField(true);
    dtInicialListagemAcertoMateriais->SetData(HojePrograma().addDays(-30));
    dtFinalListagemAcertoMateriais->SetData(HojePrograma());
    seMaterialListagemAcerto = CriaControle<TvdSearch>(TabSheet2, "seMaterialListagemAcerto", 320);
    stMaterialAcerto = CriaRotulo(TabSheet2, "stMaterialAcerto", QStringLiteral("Material"), seMaterialListagemAcerto, 16, 66, 100, kCampo);
    // These two labels are not kept in members because the second page is never restacked; the
    // page, as their parent, owns them.
    QLabel *atencao = nullptr, *aviso = nullptr;
    CkListarInativos = caixaInativos(TabSheet2, "CkListarInativos", atencao, aviso, 96);

    TvdConnection* c = &Base().Conexao();
    for (TvdSearch* s : {seMaterial, seFornecedor, seGranjaVendaMaterial, seMaterialListagemAcerto}) {
        s->SetvdConnection(c);
        s->SetvdFormName(QString());
    }
    for (TvdSearch* s : {seMaterial, seMaterialListagemAcerto}) {
        ConfiguraPesquisaMaterial(s);
        mrSQLFirebird.RetornaMateriais(s->Config.vdSQL, {}, {}, QStringLiteral("nmMaterial"), false, false);
        s->vdSearchFormCaption = Traduz(QStringLiteral("Material"));
    }
    ConfiguraPesquisaEntidade(seFornecedor, QStringLiteral("S"));
    mrSQLFirebird.RetornaEntidades(seFornecedor->Config.vdSQL, false, false, false);
    TPresetPesquisa granja;
    ConfiguraPesquisaGranja(granja);
    AplicaPresetPesquisa(seGranjaVendaMaterial, granja);
    seGranjaVendaMaterial->SetvdFormName(QString());
    // Set after the preset so that this query is the one that stands. It leaves out the current
    // farm, since a sale to another farm cannot name the seller: with farm 3 open, farm 3 is not
    // offered. The farm is read once, when the screen is built.
    seGranjaVendaMaterial->Config.vdSQL = {
        QStringLiteral("SELECT * FROM emrEmpresa"),
        QStringLiteral("WHERE cdEmpresa > 0 AND cdEmpresa <> ") + TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa())};
    // Read once here; TreeView1Change uses it to decide whether a sale offers the choice between
    // outside customers and other farms.
    m_outrasGranjas = ::HaOutrasGranjas(*c);

    AdicionaBotaoGrupo(QStringLiteral("Material"), 0);
    // Connected only now because the handler touches nearly every control of the first page, and
    // before the group is loaded so that a selection made during loading already sets the layout.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { ExecutaNoControle([&] { TreeView1Change(); }); });
    AtualizaGrupo();
    SelecionaGrupo(0);
}

// Fills the tree from the list of reports, which depends on whether the farm sells material. A
// heading is created when its first report turns up, so a group without reports gets none.
void TfmrRelAlmoxarifado::CarregaRelatorios() {
    const bool vende = LeConfigAlmoxarifado(Base().Conexao(), vdAplicacao.GetEmpresa()).vendeMaterial;
    QTreeWidgetItem* listagens = nullptr;
    QTreeWidgetItem* gerenciais = nullptr;
    for (const TItemRelAlmoxarifado& i : ItensRelAlmoxarifado(vende, ContextoGranja.nmIntegradora)) {
        // A reference to the pointer, so that the heading created below is remembered for the next
        // item of the same group. Whatever is not "Listagens" goes under the second heading, which
        // takes its caption from the first such item.
        QTreeWidgetItem*& g = i.grupo == QLatin1String("Listagens") ? listagens : gerenciais;
        if (!g) g = AdicionaItem(TraduzSemAtalho(i.grupo), nullptr);
        AdicionaItem(i.caption, g, i.pagina, i.id);
    }
}

void TfmrRelAlmoxarifado::showEvent(QShowEvent* e) {
    TfvdRel2ListBase2002::showEvent(e);
    // The preselection belongs to the first showing only; hiding and showing the window again
    // keeps the user's report. A report already selected before the first showing is kept too.
    if (m_mostrado) return;
    m_mostrado = true;
    if (ItemID() < 0) SelecionaItem(RelAlmoxarifado::Compra);
}

// Rebuilds the first page for the current report. It first returns the shared controls to a common
// state and then applies what the report needs, because the previous report may have hidden, moved
// or renamed them. A negative id means no report is current, and the layout stays as it was.
void TfmrRelAlmoxarifado::TreeView1Change() {
    const int id = ItemID();
    if (id < 0) return;
    rgAgrupar->SetItems({QStringLiteral("Por nome do material")});
    // Back to grouping by material, so that grouping by entity chosen in an earlier report does
    // not carry over; Parametros reads index 1 as grouping by entity.
    rgAgrupar->SetItemIndex(0);
    gbPeriodo->setTitle(QStringLiteral(" Defina o período "));
    stFinalPeriodo->SetvdRequiredField(true);
    const bool movimentacao = id == RelAlmoxarifado::Movimentacao;
    gbFiltro->setVisible(!movimentacao);
    rgAgrupar->setVisible(!movimentacao);
    gbTipoVenda->hide();
    stFornecedor->hide();
    seFornecedor->hide();
    stGranja->hide();
    seGranjaVendaMaterial->hide();
    // The same field searches suppliers in a purchase and buyers in a sale, so a code kept from
    // one would filter the other wrongly. The chosen material is kept.
    seFornecedor->Clear();
    seGranjaVendaMaterial->Clear();
    stFornecedor->move(16, 44);
    seFornecedor->move(kCampo, 44);
    stMaterial->move(16, 18);
    seMaterial->move(kCampo, 18);
    if (id == RelAlmoxarifado::Compra || id == RelAlmoxarifado::Venda) {
        gbFiltro->resize(gbFiltro->width(), 77);
        if (id == RelAlmoxarifado::Compra) {
            stFornecedor->setText(QStringLiteral("Fornece&dor"));
            rgAgrupar->SetItems({QStringLiteral("Por nome do material"), QStringLiteral("Por fornecedor")});
            ConfiguraPesquisaEntidade(seFornecedor, QStringLiteral("S"));
            stFornecedor->show();
            seFornecedor->show();
        } else {
            stFornecedor->setText(QStringLiteral("Compra&dor"));
            rgAgrupar->SetItems({QStringLiteral("Por nome do material"), QStringLiteral("Por comprador")});
            ConfiguraPesquisaEntidade(seFornecedor, QStringLiteral("E"));
            if (m_outrasGranjas) {
                // The type panel ends at 42 + 44 = 86 inside the box, so the partner row goes to
                // 94 and the box grows to 140. The entity and farm rows share that place, so they
                // must not be visible together. Both stay hidden here because rbTodos is checked;
                // a click on a type goes through rbVendaExternaClick.
                gbFiltro->resize(gbFiltro->width(), 140);
                gbTipoVenda->show();
                rbTodos->setChecked(true);
                stFornecedor->move(16, 94);
                seFornecedor->move(kCampo, 94);
                stGranja->move(16, 94);
                seGranjaVendaMaterial->move(kCampo, 94);
            } else {
                stFornecedor->show();
                seFornecedor->show();
            }
        }
        // Runs after either branch has configured the search, so it fills in the query for
        // suppliers and buyers alike.
        mrSQLFirebird.RetornaEntidades(seFornecedor->Config.vdSQL, false, false, false);
        rgAgrupar->SetItemIndex(0);
        // The search window takes the caption without its shortcut mark: "Fornece&dor" becomes
        // "Fornecedor".
        seFornecedor->vdSearchFormCaption = QString(stFornecedor->text()).remove(QLatin1Char('&'));
        // Undoes what the stock report does to the period box, in case it was the previous one.
        stInicialPeriodo->show();
        dtInicialPeriodo->show();
        stFinalPeriodo->setText(QStringLiteral("Data &final"));
        stFinalPeriodo->move(16, 44);
        dtFinalPeriodo->move(kCampo, 44);
        gbPeriodo->resize(gbPeriodo->width(), 71);
    } else {
        gbFiltro->resize(gbFiltro->width(), 50);
        rgAgrupar->hide();
        // Stock is a position on one date: the start date disappears, and the end date moves up to
        // the first row, is renamed and becomes optional. Hiding the start date is also what makes
        // Parametros send a null start.
        if (id == RelAlmoxarifado::Estoque) {
            stInicialPeriodo->hide();
            dtInicialPeriodo->hide();
            stFinalPeriodo->setText(QStringLiteral("Da&ta"));
            stFinalPeriodo->SetvdRequiredField(false);
            stFinalPeriodo->move(16, 18);
            dtFinalPeriodo->move(kCampo, 18);
            gbPeriodo->setTitle(QStringLiteral(" Defina a data "));
            gbPeriodo->resize(gbPeriodo->width(), 48);
        } else {
            stInicialPeriodo->show();
            dtInicialPeriodo->show();
            stFinalPeriodo->setText(QStringLiteral("Data &final"));
            stFinalPeriodo->move(16, 44);
            dtFinalPeriodo->move(kCampo, 44);
            gbPeriodo->resize(gbPeriodo->width(), 71);
        }
    }
    // Last, because it depends on the final heights and on which boxes are hidden.
    empilha();
}

// Closes the gaps left by hidden or resized boxes, 6 pixels apart. For stock, the period box is at
// 5 and 48 high, the filter box goes to 59 and is 50 high, grouping is skipped, the warning lands
// at 115 and the check box at 165.
void TfmrRelAlmoxarifado::empilha() {
    int y = 5;
    for (QWidget* w : {static_cast<QWidget*>(gbPeriodo), static_cast<QWidget*>(gbFiltro), static_cast<QWidget*>(rgAgrupar)}) {
        // isHidden tells what was hidden on purpose. isVisible would also be false for every box
        // while the window or the page is not yet on screen, and nothing would be stacked.
        if (w->isHidden()) continue;
        w->move(w->x(), y);
        y += w->height() + 6;
    }
    lbAtencao->move(12, y);
    lbInativos->move(12, y + 16);
    ckListarInativas->move(12, y + 50);
}

void TfmrRelAlmoxarifado::rbVendaExternaClick() { MostraParceiroVenda(parceiroVenda()); }

// The one set of controls used both to show the partner fields and to read them, so that what is
// displayed and what is sent to the report cannot refer to different controls.
TParceiroVenda TfmrRelAlmoxarifado::parceiroVenda() const {
    return {rbVendaExterna, rbVendaGranjaMirel, stFornecedor, seFornecedor, stGranja, seGranjaVendaMaterial};
}

// Checks the dates of the page in use only, so a date emptied on the other page does not hold up
// the report.
bool TfmrRelAlmoxarifado::ValidaCamposObrigatorios() {
    const bool acerto = ItemID() == RelAlmoxarifado::Acerto;
    const QList<std::pair<TvdStaticText*, TvdDate*>> datas =
        acerto ? QList<std::pair<TvdStaticText*, TvdDate*>>{{stInicialAcerto, dtInicialListagemAcertoMateriais},
                                                           {stFinalAcerto, dtFinalListagemAcertoMateriais}}
               : QList<std::pair<TvdStaticText*, TvdDate*>>{{stInicialPeriodo, dtInicialPeriodo}, {stFinalPeriodo, dtFinalPeriodo}};
    return DatasObrigatoriasPreenchidas(datas);
}

TParametrosRelAlmoxarifado TfmrRelAlmoxarifado::Parametros() const {
    TParametrosRelAlmoxarifado p;
    p.id = ItemID();
    // The adjustment listing has its own page and returns early; grouping and partner keep the
    // defaults of the record.
    if (p.id == RelAlmoxarifado::Acerto) {
        p.inicio = DataDoCampo(dtInicialListagemAcertoMateriais);
        p.fim = DataDoCampo(dtFinalListagemAcertoMateriais);
        p.cdMaterial = CodigoEscolhido(seMaterialListagemAcerto, "cdMaterial");
        p.inativos = CkListarInativos->Checked();
        return p;
    }
    p.inicio = dtInicialPeriodo->isHidden() ? QDate() : DataDoCampo(dtInicialPeriodo);
    p.fim = DataDoCampo(dtFinalPeriodo);
    p.cdMaterial = CodigoEscolhido(seMaterial, "cdMaterial");
    p.inativos = ckListarInativas->Checked();
    // Index 1 is "Por fornecedor" or "Por comprador". With the group hidden the answer is false
    // whatever index it holds.
    p.porEntidade = !rgAgrupar->isHidden() && rgAgrupar->ItemIndex() == 1;
    // With the type panel showing, the sale's partner may be a customer, another farm or neither,
    // so three values are read together. Otherwise the entity counts only while its field is
    // shown.
    if (p.id == RelAlmoxarifado::Venda && !gbTipoVenda->isHidden()) {
        LeParceiroVenda(parceiroVenda(), p.tipoParceiro, p.cdEntidade, p.cdGranja);
    } else if (!seFornecedor->isHidden()) {
        p.cdEntidade = CodigoEscolhido(seFornecedor, "cdEntidade");
    }
    return p;
}

// Prints the current report. Without a template for the chosen id and grouping it stops before any
// recalculation or query.
void TfmrRelAlmoxarifado::ExecutaRelatorio() {
    TfvdRel2ListBase2002::ExecutaRelatorio();
    const TParametrosRelAlmoxarifado p = Parametros();
    const QString modelo = ModeloRelAlmoxarifado(p.id, p.porEntidade);
    if (modelo.isEmpty()) return;
    TCursorEspera espera;
    // Recalculating is done once per screen, and only for reports that use stock or cost. The flag
    // is set after the call, so an exception leaves it false and the next print tries again.
    if (RelatorioUsaEstoqueCusto(p.id) && !m_recalculado) {
        RecalculaEstoqueCustoMateriais(Base().Conexao());
        m_recalculado = true;
    }
    // Cleared so that nothing from the previous print remains. It is a member because the print
    // callback below reads it through this, so it must be filled before ImprimeDataSet.
    m_eventos = {};
    m_eventos.id = p.id;
    switch (p.id) {
    case RelAlmoxarifado::Estoque: m_eventos.titulo = QStringLiteral("Estoque de Material"); break;
    case RelAlmoxarifado::Movimentacao: m_eventos.titulo = QStringLiteral("Movimentação de Material"); break;
    case RelAlmoxarifado::Acerto: m_eventos.titulo = QStringLiteral("Acerto de Estoque"); break;
    // Purchase and sale build the title from their own word: "Compra" would give "Compra de
    // Material".
    default: m_eventos.titulo = PalavraRelAlmoxarifado(p.id) + QStringLiteral(" de Material"); break;
    }
    // Stock has no start date and its end date may be left empty, so the text is made from the
    // date DataEstoqueRelAlmoxarifado returns. The other reports show the period as typed.
    m_eventos.periodo = p.id == RelAlmoxarifado::Estoque
                            ? TRelatorioBase::MontaTextoPeriodo({}, DataEstoqueRelAlmoxarifado(p.fim))
                            : TRelatorioBase::MontaTextoPeriodo(p.inicio, p.fim);
    TRelatorioBase* base = &Base();
    // The colour is worked out at each call, so it follows the report's destination at that
    // moment. The pointer is captured by value, and the report base must outlive the callback.
    m_eventos.cor = [base](const QColor& c) { return base->CorConformeDestino(c); };
    Base().TituloRelatorio = m_eventos.titulo;
    Base().ImprimeDataSet(ConsultaRelAlmoxarifado(Base().Conexao(), p), modelo,
                          [this](TRelatorio& r) { AntesDeImprimirRelAlmoxarifado(r, m_eventos); });
}
